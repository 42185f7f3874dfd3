/*
 * Maintains the groups that classify pending issues, together with two details of the focused
 * group: its subjects and its classifiers. The data module holds the queries and writes through
 * the procedures of Pkgcdp, while the forms show the data and report the user's actions. A change
 * of focused row or a refresh leads to AbreDetalhes, which requeries both details with the current
 * key and hands them to the grids. Actions on a grid travel back through the static instance
 * pointer to DetalheAcao, which opens the matching dialog and requeries after a save.
 */
#include "GXR_CDPGrupo.h"

#include "KOVALookupComboBox.h"
#include "Pkgcdp.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>
#include <QSplitter>

static TkvRegistraClasse<TdmGXR_CDPGrupo> GRegistro;
// The list form reaches its module through this pointer, both in the grid callbacks and in the
// focus handler, so those test it for null before use.
TdmGXR_CDPGrupo *TdmGXR_CDPGrupo::dmGXR_CDPGrupo = nullptr;

TdmGXR_CDPGrupo::TdmGXR_CDPGrupo(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QAssunto(kvNovoDetalhe(this, "QAssunto",
                             QStringLiteral("SELECT c.* FROM vw_cdp_grupoassunto c WHERE c.IDGrupo = :IDGRUPO "
                                            "ORDER BY c.DescGrupoAssunto"),
                             QStringLiteral("IDGRUPO")))
    , QClassificador(kvNovoDetalhe(this, "QClassificador",
                                   QStringLiteral("SELECT c.* FROM vw_cdp_grupoclassificador c WHERE c.IDGrupo = :IDGRUPO "
                                                  "ORDER BY c.DescClassificador"),
                                   QStringLiteral("IDGRUPO")))
{
    setObjectName(QStringLiteral("dmGXR_CDPGrupo"));
    // The module built last owns the pointer; an earlier one that is still alive no longer
    // receives the form's actions.
    dmGXR_CDPGrupo = this;
    DefineLista(QStringLiteral("c.IDGrupo, c.DescGrupo"), QStringLiteral("vw_cdp_grupo"), QStringLiteral("c.DescGrupo"),
                QStringLiteral("IDGrupo"));
    SetColunas({{"IDGRUPO", "ID", 60}, {"DESCGRUPO", "Descrição", 320}});
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgcdp::Membros(), "GRUPOCAD")));
    // Neither detail dialog has a field for the group, so the key is put into the row at the
    // moment of writing. ChaveAtual() is read when the lambda runs, not here, so the row goes to
    // the group focused at the time of the save.
    const auto LGrupo = [this](TkvLinhaSubstituida &pLinha) { pLinha.Substitui(QStringLiteral("IDGRUPO"), ChaveAtual()); };
    QAssunto->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgcdp::Membros(), "GRUPOASSUNTOCAD"), LGrupo));
    // A new subject opens in the dialog already active and with a type chosen; the user may still
    // change both there.
    QAssunto->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CONSATIVO")).SetValue(1);
        Sender->FieldByName(QStringLiteral("CONSTPASSUNTO")).SetValue(6031);
    });
    QClassificador->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgcdp::Membros(), "GRUPOCLASSIFICADORCAD"), LGrupo));
}

TdmGXR_CDPGrupo::~TdmGXR_CDPGrupo()
{
    // Clears the pointer just when it is still this module's own. If A is built, then B,
    // destroying A leaves the pointer on B, and the form goes on working with B.
    if (dmGXR_CDPGrupo == this)
        dmGXR_CDPGrupo = nullptr;
}

void TdmGXR_CDPGrupo::PreencheParametros()
{
    // The base runs first, so the classes and the name set below have the last word.
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_cdpgrupo>());
    SetClasseFormCadastro(ClasseForm<TFGXR_cdpgrupo_Cadastro>());
    SetNomeObjeto(QStringLiteral("Grupo de assunto de pendência"));
    FiRegistroSoLe = -1;
}

void TdmGXR_CDPGrupo::AbreDetalhes()
{
    // While the list is closed, or its row is being inserted or changed, the details stay as they
    // are; they are requeried on a browsed row, whose key is settled.
    if (!QPesquisa->Active() || QPesquisa->State() != dsBrowse)
        return;
    // This runs from a signal handler too, and an exception must not escape into Qt's event loop,
    // so an error of either query is handed to TrataExcecao here.
    try {
        for (TkvOracleDataSet *LpDados : {QAssunto, QClassificador})
            kvAbreDetalhe(LpDados, QPesquisa, QStringLiteral("IDGRUPO"), ChaveAtual());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // The cast gives null when there is no list form or it is of another class; the details are
    // then open without a grid to show them.
    if (auto *LpForm = qobject_cast<TFGXR_cdpgrupo *>(FoFormPesq.data())) {
        LpForm->grAssuntos->SetDataSet(QAssunto);
        LpForm->grClassificadores->SetDataSet(QClassificador);
    }
}

void TdmGXR_CDPGrupo::AoFecharPesquisa()
{
    // The details are closed before the base ends the search. Once closed, they also make
    // DetalheAcao return at its first test.
    QAssunto->Close();
    QClassificador->Close();
    T_dmRegistroSistema::AoFecharPesquisa();
}

void TdmGXR_CDPGrupo::AssuntoAcao(TkvTipoAcaoCadastro piAcao) { DetalheAcao(QAssunto, piAcao); }
void TdmGXR_CDPGrupo::ClassificadorAcao(TkvTipoAcaoCadastro piAcao) { DetalheAcao(QClassificador, piAcao); }

// Common path of both details: checks that the action makes sense, runs the dialog for the given
// data set and reloads after a save.
void TdmGXR_CDPGrupo::DetalheAcao(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro piAcao)
{
    // An action needs an open detail and a group with a key. Including works on an empty detail,
    // while the other actions need a row: for a group without subjects, including the first one
    // passes and changing or deleting returns here.
    if (!poDados->Active() || ChaveAtual().isNull() || (piAcao != tacIncluir && poDados->IsEmpty()))
        return;
    auto *LpForm = qobject_cast<TFGXR_cdpgrupo *>(FoFormPesq.data());
    bool LbGravou;
    // The data set decides both the dialog class and the grid that goes with it. Without a list
    // form the grid is passed as null.
    if (poDados == QAssunto)
        LbGravou = kvEditaDetalhe<TFGXR_cdpgrupo_CadastroAssunto>(LpForm ? LpForm->grAssuntos : nullptr, piAcao, poDados);
    else
        LbGravou = kvEditaDetalhe<TFGXR_cdpgrupo_CadastroClassificador>(LpForm ? LpForm->grClassificadores : nullptr,
                                                                        piAcao, poDados);
    // A cancelled dialog changes nothing, so the queries are repeated after a save alone. That
    // brings in values the view computes, such as the attendant's name.
    if (LbGravou)
        AbreDetalhes();
}

TFGXR_cdpgrupo::TFGXR_cdpgrupo(QObject *poDono)
    : T_FormPesquisa(poDono)
    , grClassificadores(new TkvGradeDetalhe(
          QStringLiteral("Classificadores:"), "grClassificadores", {{"IDGRUPOCLASSIFICADOR", "ID", 60}, {"DESCCLASSIFICADOR", "Descrição", 260}},
          [](TkvTipoAcaoCadastro peAcao) {
              // The callback captures nothing and looks the module up at the click, so an action
              // that arrives after the module is gone is dropped.
              if (TdmGXR_CDPGrupo::dmGXR_CDPGrupo)
                  TdmGXR_CDPGrupo::dmGXR_CDPGrupo->ClassificadorAcao(peAcao);
          },
          {QStringLiteral("Incluir Classificador"), QStringLiteral("Editar Classificador"), QStringLiteral("Excluir Classificador")}))
    , grAssuntos(new TkvGradeDetalhe(
          QStringLiteral("Assuntos:"), "grAssuntos",
          {{"IDGRUPOASSUNTO", "ID", 60}, {"DESCGRUPOASSUNTO", "Descrição", 200}, {"USUARIOATEND", "Atendido por", 160},
           {"TPASSUNTO", "Tipo", 110}, {"EXPLICACAO", "Explicação", 260}, {"CONSATIVO", "Ativo", 50}},
          [](TkvTipoAcaoCadastro peAcao) {
              if (TdmGXR_CDPGrupo::dmGXR_CDPGrupo)
                  TdmGXR_CDPGrupo::dmGXR_CDPGrupo->AssuntoAcao(peAcao);
          },
          {QStringLiteral("Incluir Assunto"), QStringLiteral("Editar Assunto"), QStringLiteral("Excluir Assunto")}))
{
    setObjectName(QStringLiteral("FGXR_cdpgrupo"));
    auto *LpDetalhes = new QSplitter(Qt::Horizontal);
    LpDetalhes->addWidget(grClassificadores);
    LpDetalhes->addWidget(grAssuntos);
    // Index 1 is the subjects grid, added second; having more columns, it takes the larger share
    // of the width when the window grows.
    LpDetalhes->setStretchFactor(1, 2);
    LayoutPesquisa()->addWidget(LpDetalhes, 1);
    // Passing this as context ends the connection with the form. Moving through the list requeries
    // both details for the newly focused group.
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [] {
        if (TdmGXR_CDPGrupo::dmGXR_CDPGrupo)
            TdmGXR_CDPGrupo::dmGXR_CDPGrupo->AbreDetalhes();
    });
}

TFGXR_cdpgrupo_Cadastro::TFGXR_cdpgrupo_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edIDGrupo(new TkvTextEdit)
    , edDescGrupo(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FGXR_cdpgrupo_Cadastro"));
    // The key is for display: it can't be typed, is skipped by the keyboard and may be empty, so a
    // new group passes validation before it has one.
    edIDGrupo->setReadOnly(true);
    edIDGrupo->setFocusPolicy(Qt::NoFocus);
    edIDGrupo->Validador().SetPodeVazio(true);
    edIDGrupo->setFixedWidth(100);
    edDescGrupo->setMaxLength(100);
    edDescGrupo->setMinimumWidth(320);
    kvAdicionaItensCadastro(this, NovoLayoutItens(), {{QStringLiteral("ID:"), edIDGrupo, "edIDGrupo", "IDGRUPO"},
                                                      {QStringLiteral("Descrição:"), edDescGrupo, "edDescGrupo", "DESCGRUPO"}});
}

TFGXR_cdpgrupo_CadastroAssunto::TFGXR_cdpgrupo_CadastroAssunto(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edIDGrupoAssunto(new TkvTextEdit)
    , edDescGrupoAssunto(new TkvTextEdit)
    , edConsTpAssunto(kvNovoLookupConstante(6004))
    , edExplicacao(new TkvMemo)
    // Active users and groups: the short name and, in parentheses, which of the two.
    , edIDUsuarioAtend(kvNovoLookup(QStringLiteral(
          "SELECT u.CodUsuario AS Codigo, coalesce(u.Apelido, u.Nome) || ' (' || CASE WHEN u.consGrupo = 81 THEN 'Usuário' "
          "ELSE 'Grupo' END || ')' AS \"MOST_Atendedor\" FROM vw_glb_usuario u WHERE u.consSituacao = 31 AND u.CodUsuario > 0 "
          "ORDER BY 2")))
    , edConsAtivo(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FGXR_cdpgrupo_CadastroAssunto"));
    SetNomeObjeto(QStringLiteral("Assunto de pendência"));
    edIDGrupoAssunto->setReadOnly(true);
    edIDGrupoAssunto->setFocusPolicy(Qt::NoFocus);
    edIDGrupoAssunto->Validador().SetPodeVazio(true);
    edDescGrupoAssunto->setMaxLength(100);
    edDescGrupoAssunto->setMinimumWidth(320);
    edExplicacao->Validador().SetPodeVazio(true);
    edExplicacao->setFixedHeight(70);
    // A subject may go without a default attendant; the issue form then leaves the choice of
    // recipient to the user who opens the issue.
    edIDUsuarioAtend->Validador().SetPodeVazio(true);
    // Type and attendant are bound to two fields, the stored code and the readable text that the
    // subjects grid shows.
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("ID:"), edIDGrupoAssunto, "edIDGrupoAssunto", "IDGRUPOASSUNTO"},
                     {QStringLiteral("Descrição:"), edDescGrupoAssunto, "edDescGrupoAssunto", "DESCGRUPOASSUNTO"},
                     {QStringLiteral("Tipo:"), edConsTpAssunto, "edConsTpAssunto", "CONSTPASSUNTO", "TPASSUNTO"},
                     {QStringLiteral("Explicação:"), edExplicacao, "edExplicacao", "EXPLICACAO"},
                     {QStringLiteral("Atendedor padrão:"), edIDUsuarioAtend, "edIDUsuarioAtend", "IDUSUARIOATEND", "USUARIOATEND"},
                     {QStringLiteral("Ativo:"), edConsAtivo, "edConsAtivo", "CONSATIVO"}});
}

TFGXR_cdpgrupo_CadastroClassificador::TFGXR_cdpgrupo_CadastroClassificador(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edIDGrupoClassificador(new TkvTextEdit)
    , edDescClassificador(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FGXR_cdpgrupo_CadastroClassificador"));
    SetNomeObjeto(QStringLiteral("Classificador de pendência"));
    edIDGrupoClassificador->setReadOnly(true);
    edIDGrupoClassificador->setFocusPolicy(Qt::NoFocus);
    edIDGrupoClassificador->Validador().SetPodeVazio(true);
    // The same limit as the classification field of the issue form, where these descriptions are
    // offered as suggestions, so a suggestion fits there whole.
    edDescClassificador->setMaxLength(100);
    edDescClassificador->setMinimumWidth(280);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("ID:"), edIDGrupoClassificador, "edIDGrupoClassificador", "IDGRUPOCLASSIFICADOR"},
                     {QStringLiteral("Descrição:"), edDescClassificador, "edDescClassificador", "DESCCLASSIFICADOR"}});
}
