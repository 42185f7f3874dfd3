/*
 * Runs the list of pending issues with their comments and read marks. For a refresh,
 * AdicionaFiltro turns the ticked statuses into the base filter, and ExecutaAtualizacao lets the
 * base class run the query before it sets the columns, grouping and text colours. When an issue
 * enters edit state it is marked as read and committed at once, apart from the edit itself. Saving
 * a comment closes the edit window and refreshes the list. Issues and comments are written through
 * package routines.
 */
#include "GXR_CDP.h"

#include "GXR_CDP_Cadastro.h"
#include "KOVACheckComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgcdp.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvPendencias.h"
#include "kvRegistroClasses.h"
#include "kvRegistroSistema.h"

#include <QAction>

static TkvRegistraClasse<TdmGXR_CDP> GRegistro;

namespace {
// Selecao is 1 for codes 6001 to 6004 and 0 for the rest of the group: 6004 starts ticked, 6005
// doesn't. The same text serves the window's constructor and AdicionaFiltro.
const QString CsSituacoes = QStringLiteral(
    "SELECT c.CodConstante AS Codigo, c.Descricao, CASE WHEN c.CodConstante BETWEEN 6001 AND 6004 THEN 1 ELSE 0 END AS Selecao "
    "FROM vw_glb_constante c WHERE c.CodGrupo = 6001 ORDER BY c.CodConstante");

// A colour without a case of its own comes out black, so a new value of TCor needs a line here to
// be seen.
QColor Cor(kvPendencias::TCor peCor)
{
    switch (peCor) {
    case kvPendencias::TCor::Azul: return QColor(Qt::blue);
    case kvPendencias::TCor::Vermelha: return QColor(Qt::red);
    case kvPendencias::TCor::Fucsia: return QColor(Qt::magenta);
    case kvPendencias::TCor::Verde: return QColor(0, 128, 0);
    default: return QColor(Qt::black);
    }
}
}  // namespace

TdmGXR_CDP::TdmGXR_CDP(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QPesqComent(kvNovoDetalhe(this, "QPesqComent",
                                QStringLiteral("SELECT c.* FROM vw_cdp_pendenciacomentario c WHERE c.IDPendencia = :IDPENDENCIA "
                                               "ORDER BY c.DHComentario DESC, c.IDPendenciaComentario DESC"),
                                QStringLiteral("IDPENDENCIA")))
{
    setObjectName(QStringLiteral("dmGXR_CDP"));
    QPesquisa->SetSQL(kvPendencias::SQLLista());
    // The filter enters the SQL as text, since it is a condition and not a single value.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_CDP_PENDENCIA"));
    QPesquisa->SetCampoChave(QStringLiteral("IDPENDENCIA"));
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        // The key 0 stands for an issue not yet saved; MarcaLida skips such keys.
        Sender->FieldByName(QStringLiteral("IDPENDENCIA")).SetValue(0);
        Sender->FieldByName(QStringLiteral("CONSSTATUS")).SetValue(kvPendencias::CiStatusNova);
        Sender->FieldByName(QStringLiteral("CONSORIGEM")).SetValue(kvPendencias::CiOrigemCDP);
    });
    // A delete goes to the package too, which allows it only to the creator of an issue
    // without comments; acknowledged alone it came back at the next refresh.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgcdp::Membros(), "PENDENCIACAD")));
    // Reacts to edit state only, so inserting an issue marks nothing.
    connect(QPesquisa, &TkvOracleDataSet::EstadoMudou, this, [this](TkvEstadoDataSet peEstado) {
        if (peEstado == dsEdit)
            MarcaLida();
    });
    // The comment takes its issue's key from the list's current row at the moment of saving, so
    // that row must still be the issue being commented.
    QPesqComent->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgcdp::Membros(), "PENDENCIACOMENTARIOADD"),
                                                   [this](TkvLinhaSubstituida &pLinha) {
                                                       pLinha.Substitui(QStringLiteral("IDPENDENCIA"),
                                                                        QPesquisa->FieldByName(QStringLiteral("IDPENDENCIA")).AsVariant());
                                                   },
                                                   {}, QStringLiteral("I")));
}

void TdmGXR_CDP::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_CDP>());
    SetClasseFormCadastro(ClasseForm<TFGXR_CDP_Cadastro>());
    SetNomeObjeto(QStringLiteral("Controle Dinâmico de Pendências"));
    FsTipoPesquisa.clear();
}

void TdmGXR_CDP::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // The ticks live in the search window; without it the method ends with only what the base
    // class has set.
    auto *LpForm = qobject_cast<TFGXR_CDP *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // Filled only while empty, so the user's ticks survive later refreshes.
    if (LpForm->cbSituacoes->count() == 0)
        LpForm->cbSituacoes->PreencheCombo(CsSituacoes);
    MontaFiltroBase(LpForm->cbSituacoes->FiltroMontado());
    AjustaFiltroBase(QString());
}

void TdmGXR_CDP::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFGXR_CDP *>(FoFormPesq.data());
    // The field lookups below need an open dataset, and the layout needs a window, so the method
    // stops if either is missing.
    if (!LpForm || !QPesquisa->Active())
        return;
    LpForm->Grade()->DefineColunas({{"IDPENDENCIA", "Código", 60},
                                    {"DESCGRUPOASSUNTO", "Assunto", 150},
                                    {"DHSOLICITACAO", "Criada Em", 120},
                                    {"IDSOLICITANTE", "Cod. Solicitante", 60, false},
                                    {"NOMESOLICITANTE", "Solicitado Por", 130},
                                    {"DESCSTATUS", "Status", 130},
                                    {"DESCRICAOSOLICITACAO", "Descrição da Solicitação", 300},
                                    {"DTLIMITE", "Limite Atend.", 90},
                                    {"NOMERESPONSAVEL", "Responsável", 130},
                                    {"ORIGEM", "Origem", 50},
                                    {"IDGRUPOASSUNTO", "Cod. Assunto", 60, false},
                                    {"COMENTARIOLIDO", "Lido", 130},
                                    {"MENSAGEM", "Mensagem", 260},
                                    {"CLASSIFICACAO", "Classificação", 100},
                                    {"TIPOSOLICITACAO", "Tipo", 100, false}});
    LpForm->Grade()->AgrupaPor(QStringLiteral("TIPOSOLICITACAO"));
    // The description as a preview under each issue; the selected row on light grey, so that
    // its colour still shows.
    LpForm->Grade()->SetCampoPrevia(QStringLiteral("DESCRICAOSOLICITACAO"));
    QPalette LPaleta = LpForm->Grade()->palette();
    LPaleta.setColor(QPalette::Highlight, QColor(222, 222, 222));
    LPaleta.setColor(QPalette::HighlightedText, QColor(Qt::black));
    LpForm->Grade()->setPalette(LPaleta);
    TkvOracleDataSet *LpDados = QPesquisa;
    // The positions are looked up once per refresh, which spares the colour function a search by
    // name for every row it is asked about.
    const int LiStatus = LpDados->FieldByName(QStringLiteral("CONSSTATUS")).Index();
    const int LiLida = LpDados->FieldByName(QStringLiteral("CONSPENDENCIALIDA")).Index();
    const int LiComentario = LpDados->FieldByName(QStringLiteral("COMENTARIOLIDO")).Index();
    // The function keeps the dataset's pointer and reads cells by row number, so colouring follows
    // the loaded data and doesn't depend on the current record. Status, read mark and comment text
    // together decide the colour.
    LpForm->Grade()->Modelo()->SetCorTexto([LpDados, LiStatus, LiLida, LiComentario](int piLinha) {
        return Cor(kvPendencias::CorDaLinha(LpDados->ValorCelula(piLinha, LiStatus).toInt(),
                                            LpDados->ValorCelula(piLinha, LiLida).toInt(),
                                            LpDados->TextoCelula(piLinha, LiComentario)));
    });
}

// Opens the comments under the current issue's key, or under a null key when the list is closed or
// empty. Exceptions are not caught here and reach the caller.
void TdmGXR_CDP::AbreComentarios()
{
    const QVariant LvChave = QPesquisa->Active() && !QPesquisa->IsEmpty()
                                 ? QPesquisa->FieldByName(QStringLiteral("IDPENDENCIA")).AsVariant()
                                 : QVariant();
    kvAbreDetalhe(QPesqComent, QPesquisa, QStringLiteral("IDPENDENCIA"), LvChave);
}

void TdmGXR_CDP::MarcaLida()
{
    const QVariant LvChave = QPesquisa->FieldByName(QStringLiteral("IDPENDENCIA")).AsVariant();
    // A null key converts to 0, so this one test covers both an empty key and an issue not yet
    // saved.
    if (LvChave.toLongLong() <= 0)
        return;
    // Committed at once: the mark stays even when the change is then cancelled.
    try {
        TPkgcdp(QPesquisa->Session()).Pendencialida(LvChave);
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        // The failed mark is undone and the error handled here, so it doesn't travel back into the
        // state change that called this method.
        QPesquisa->Rollback();
        TrataExcecao(E);
    }
}

void TdmGXR_CDP::InserirComentario()
{
    // A comment needs its issue's rows open, which AbreComentarios does.
    if (!QPesqComent->Active())
        return;
    // The history grid exists only in the edit window; without that window the dialog gets a null
    // grid.
    auto *LpEdicao = qobject_cast<TFGXR_CDP_Cadastro *>(FoFormEdicao.data());
    // Ends here when the dialog doesn't report a saved comment, leaving the edit window and the
    // list as they were.
    if (!kvEditaDetalhe<TFGXR_CDP_CadastroComentario>(LpEdicao ? LpEdicao->grHistorico : nullptr, tacIncluir, QPesqComent))
        return;
    // Cancelar ends the open edit before the refresh, so the list isn't reloaded with a row still
    // in edit state.
    if (auto *LpForm = qobject_cast<T_FormCadastro *>(FoFormEdicao.data()); LpForm && LpForm->isVisible())
        LpForm->ActionCancelar->trigger();
    Atualizar(true);
}

TFGXR_CDP::TFGXR_CDP(QObject *poDono) : T_FormPesquisa(poDono), cbSituacoes(new TkvCheckBoxCombo)
{
    setObjectName(QStringLiteral("FGXR_CDP"));
    setWindowTitle(QStringLiteral("Pendências"));
    cbSituacoes->setObjectName(QStringLiteral("cbSituacoes"));
    // The filter is built on this name, so the alias sol has to exist in the query that
    // kvPendencias::SQLLista returns.
    cbSituacoes->SetCampoFiltro(QStringLiteral("sol.consStatus"));
    cbSituacoes->SetSQLFixa(CsSituacoes);
    AdicionaControleFiltro(QStringLiteral("Situações a consultar:"), cbSituacoes);
}
