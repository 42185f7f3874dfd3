/*
 * Runs the screen of the pricing models: a list in QPesquisa, five detail datasets bound to the
 * focused model by :CODMODELO, and QLinhaCel, bound to one cell by :CODCELULA. Each dataset is
 * written through a package member of its own. AbreDetalhes is the hub: it closes the details and
 * opens them for the current model, after a refresh and after a sub-form. The simple details are
 * edited through AcaoDetalhe and the cells through AcaoCelula, which keeps QLinhaCel open while
 * its editor shows so that LinhaCelulaAcao can work on it.
 */
#include "pacModelo.h"

#include "pacModelo_Cadastro.h"
#include "pacModelo_CadastroCelula.h"
#include "pacModelo_Detalhes.h"
#include "pacModelo_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgprop.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvGravacaoRegistro.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QColor>
#include <QPointer>

static TkvRegistraClasse<TdmPROP_Modelo> GRegistro;

namespace {

// A detail of the focused model: its statement bound to :CODMODELO, written by its package member.
TkvOracleDataSet *Detalhe(QObject *poDono, const char *psNome, const QString &psSQL, const char *psMembro)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(QStringLiteral("CODMODELO"));
    // The member is found by its name as text, so a misspelt psMembro is not caught by the
    // compiler.
    LpDados->SetOnApplyRecord(TkvGravacaoPacote(kvMembro(TPkgprop::Membros(), psMembro)).Evento());
    return LpDados;
}

}  // namespace

// The details are built in the initialiser list, owned by this object, and stay closed until
// AbreDetalhes gives them a session and a model. In QCelula, v_Arvore draws the tree by indenting
// the name four spaces a level, from (length - 3) / 4 of the classification: 3 characters give no
// indent, 7 give one level, 11 give two. Ordering by the same classification is what keeps each
// cell under its parent, so the two must change together.
TdmPROP_Modelo::TdmPROP_Modelo(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QServicos(Detalhe(this, "QServicos",
                        QStringLiteral("SELECT s.* FROM vw_prop_modeloservico s WHERE s.CodModelo = :CODMODELO ORDER BY s.v_NomeServico"),
                        "MODELOSERVICOCAD"))
    , QLinhas(Detalhe(this, "QLinhas",
                      QStringLiteral("SELECT l.* FROM vw_prop_modeloequipto l WHERE l.CodModelo = :CODMODELO ORDER BY l.v_NomeLinha"),
                      "MODELOEQUIPTOCAD"))
    , QRegiaoCompra(Detalhe(this, "QRegiaoCompra",
                            QStringLiteral("SELECT r.* FROM vw_prop_modeloregiao r WHERE r.CodModelo = :CODMODELO "
                                           "ORDER BY r.v_DescrRegiaoCompra"),
                            "CADMODELOREGIAO"))
    , QIndicadores(Detalhe(this, "QIndicadores",
                           QStringLiteral("SELECT IdModelo as CodModelo, c.* FROM vw_prop_modeloindic c WHERE IDModelo = :CODMODELO "
                                          "ORDER BY c.Titulo"),
                           "MODELOINDICCAD"))
    , QCelula(Detalhe(this, "QCelula",
                      QStringLiteral("SELECT c.*, repeat('    ', (length(c.v_Classificacao) - 3) / 4) || c.NomeCelula AS v_Arvore "
                                     "FROM vw_prop_celula c WHERE c.CodModelo = :CODMODELO ORDER BY c.v_Classificacao"),
                      "CELULACAD"))
    , QLinhaCel(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmPROP_Modelo"));
    // The problems, each ending "; ", empty when none applies.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT m.*, "
        "CASE WHEN m.QtdeServicos = 0 THEN 'Falta parametrizar os serviços autorizados; ' ELSE '' END || "
        "CASE WHEN m.QtdeCelulaMat > 0 AND m.QtdeRegiao = 0 "
        "THEN 'Falta parametrizar a região de compra para definição dos preços dos materiais; ' ELSE '' END || "
        "CASE WHEN m.consPermiteEquipto = 1 AND m.QtdeEqpto = 0 "
        "THEN 'Falta parametrizar as linhas de equipamento a utilizar nas propostas; ' ELSE '' END AS Problemas, "
        "0 AS Editando FROM vw_prop_modelo m :FiltroBase ORDER BY m.CodModelo"));
    // A substitution and not a bound value, because :FiltroBase stands where a whole WHERE clause
    // goes and a bound value can only stand for a single datum.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("PROP_MODELO"));
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(kvMembro(TPkgprop::Membros(), "MODELOCAD")).Evento());
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        const std::pair<const char *, int> LaPadroes[] = {
            {"CODMODELO", -1}, {"CONSPERMITEQUADRO", 1}, {"CONSPERMITEEQUIPTO", 1}, {"CONSATIVO", 1}, {"CONSFORMATXLC", 90}};
        for (const auto &[LpCampo, LiValor] : LaPadroes)
            poDados->FieldByName(QLatin1String(LpCampo)).SetValue(LiValor);
        // The text that goes with code 90 above is set by hand: the edit form binds its picker to
        // both CONSFORMATXLC and FORMATXLC, and a new row has not been read from the view that
        // supplies the text. Change one and the other must follow.
        poDados->FieldByName(QStringLiteral("FORMATXLC")).SetValue(QStringLiteral("Taxa e Lucro Sobre Custo"));
    });
    QLinhaCel->setObjectName(QStringLiteral("QLinhaCel"));
    QLinhaCel->SetSQL(QStringLiteral("SELECT c.* FROM vw_prop_celulamaterial c WHERE c.CodCelula = :CODCELULA ORDER BY c.v_NomeLinha"));
    QLinhaCel->DeclareVariable(QStringLiteral("CODCELULA"));
    QLinhaCel->SetOnApplyRecord(TkvGravacaoPacote(kvMembro(TPkgprop::Membros(), "CADCELULAMATERIAL")).Evento());
    QLinhaCel->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        // The cell comes from the variable the query was opened with, not from QCelula, so a new
        // line lands in the same cell as the lines on show. While a new cell is being included
        // that variable is 0, as AcaoCelula sets it.
        poDados->FieldByName(QStringLiteral("CODCELULA")).SetValue(QLinhaCel->GetVariable(QStringLiteral("CODCELULA")));
    });
    // A new cell: computed by its formula, printed, no INSS deduction, no emphasis, adjusted by the index.
    QCelula->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        const std::pair<const char *, int> LaPadroes[] = {{"CODCELULA", -1}, {"CONSFORMULA", 12}, {"CONSIMPRIMIR", 1},
                                                          {"CONSDEDUZINSS", 80}, {"CONSDESTAQUE", 40},
                                                          {"CONSFORMAREAJUSTE", 60}, {"CONSMOSTRAINVERTIDO", 0}};
        for (const auto &[LpCampo, LiValor] : LaPadroes)
            poDados->FieldByName(QLatin1String(LpCampo)).SetValue(LiValor);
        poDados->FieldByName(QStringLiteral("CODMODELO")).SetValue(QPesquisa->FieldByName(QStringLiteral("CODMODELO")).Value());
    });
    QIndicadores->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        const QVariant LvModelo = QPesquisa->FieldByName(QStringLiteral("CODMODELO")).Value();
        poDados->FieldByName(QStringLiteral("CODMODELO")).SetValue(LvModelo);
        // The query gives the model twice, as CODMODELO through the alias and as IDMODELO through
        // c.*, so a new row needs the same value in both.
        poDados->FieldByName(QStringLiteral("IDMODELO")).SetValue(LvModelo);
        poDados->FieldByName(QStringLiteral("IDMODELOINDIC")).SetValue(0);
    });
    // A detail row belongs to the focused model.
    for (TkvOracleDataSet *LpDetalhe : {QServicos, QLinhas, QRegiaoCompra})
        LpDetalhe->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
            // QIndicadores and QCelula are left out of this loop because their own handlers above
            // already set the model; a second SetOnNewRecord here would compete with those.
            poDados->FieldByName(QStringLiteral("CODMODELO")).SetValue(QPesquisa->FieldByName(QStringLiteral("CODMODELO")).Value());
        });
}

void TdmPROP_Modelo::PreencheParametros()
{
    // The base goes first, so that the values set below are the ones that remain.
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODMODELO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPROP_Modelo>());
    SetClasseFormCadastro(ClasseForm<TFPROP_CelulaGRP_Cadastro>());
    SetNomeObjeto(QStringLiteral("Modelo de PAC"));
    // The list's statement has no WHERE of its own at the place of :FiltroBase, so the filter must
    // bring the word with it.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
    FbFiltraEmpresa = false;
}

void TdmPROP_Modelo::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // The cast gives null when the list form is not there or is of another class, and then there
    // is no grid to set up.
    auto *LpForm = qobject_cast<TFPROP_Modelo *>(FoFormPesq.data());
    if (!LpForm)
        return;
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODMODELO", "Código", 60, true, {}},
                                                  {"DESCRMODELO", "Descrição", 240, true, {}},
                                                  {"CONSPERMITEQUADRO", "Permite Quadro", 90, true, {}},
                                                  {"CONSPERMITEEQUIPTO", "Permite Eqpto.", 90, true, {}},
                                                  {"CONSATIVO", "Ativo para uso", 90, true, {}},
                                                  {"EXPLICACAO", "Explicação", 220, true, {}},
                                                  {"PROBLEMAS", "Problemas", 320, true, {}},
                                                  {"FORMATXLC", "Forma de determinar taxa e lucro", 180, true, {}},
                                                  {"TPFORMULA", "Tipo das fórmulas", 140, true, {}},
                                                  {"FORMAQUADRO", "Forma de cálculo do quadro", 160, true, {}},
                                                  {"QTDESERVICOS", "Serviços", 60, false, {}},
                                                  {"QTDEEQPTO", "Linhas", 60, false, {}},
                                                  {"QTDEREGIAO", "Regiões", 60, false, {}},
                                                  {"QTDECELULAS", "Células", 60, false, {}},
                                                  {"QTDECELULAMAT", "Células com lista", 60, false, {}}},
                                {"CONSPERMITEQUADRO", "CONSPERMITEEQUIPTO", "CONSATIVO"});
    // A model with problems in red.
    TkvOracleDataSet *LpDados = QPesquisa;
    // The index is looked up once, outside the lambda, which is asked row by row. A row whose
    // three CASE parts are all empty has an empty text and gets the invalid QColor(), that is, no
    // colour of its own.
    const int LiProblemas = LpDados->FieldByName(QStringLiteral("PROBLEMAS")).Index();
    LpForm->Grade()->Modelo()->SetCorTexto([LpDados, LiProblemas](int piLinha) {
        return LpDados->TextoCelula(piLinha, LiProblemas).isEmpty() ? QColor() : QColor(Qt::red);
    });
}

void TdmPROP_Modelo::AbreDetalhes()
{
    // With no focused model each detail is still closed below but not opened again, so no rows of
    // an earlier model stay on show.
    const bool LbModelo = QPesquisa->Active() && !QPesquisa->IsEmpty();
    const QVariant LvModelo = LbModelo ? QPesquisa->FieldByName(QStringLiteral("CODMODELO")).Value() : QVariant();
    QList<TkvOracleDataSet *> LaDetalhes = {QServicos, QLinhas, QRegiaoCompra, QIndicadores};
    // The cells join the round only after AbreCelulas has been called; until then their query is
    // spared at every change of model.
    if (FbCelulasPedidas)
        LaDetalhes.append(QCelula);
    for (TkvOracleDataSet *LpDetalhe : LaDetalhes) {
        LpDetalhe->Close();
        if (!LbModelo)
            continue;
        // Session and variable must be in place before Open, which runs the statement with them.
        LpDetalhe->SetSession(QPesquisa->Session());
        LpDetalhe->SetVariable(QStringLiteral("CODMODELO"), LvModelo);
        // One try for each dataset: if the services fail to open, the error is reported and the
        // lines, regions and indicators are still read.
        try {
            LpDetalhe->Open();
        } catch (const std::exception &E) {
            TrataExcecao(E);
        }
    }
    if (auto *LpForm = qobject_cast<TFPROP_Modelo *>(FoFormPesq.data()))
        LpForm->MostraDetalhes();
}

void TdmPROP_Modelo::AbreCelulas()
{
    if (FbCelulasPedidas)
        return;
    // Set before the call, because AbreDetalhes reads it to decide whether QCelula takes part. It
    // is not cleared again in this class, so later rounds read the cells as well, and a further
    // call to AbreCelulas returns at once.
    FbCelulasPedidas = true;
    AbreDetalhes();
}

void TdmPROP_Modelo::Duplicar()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    const QVariant LvModelo = QPesquisa->FieldByName(QStringLiteral("CODMODELO")).Value();
    const QString LsDescricao = QPesquisa->FieldByName(QStringLiteral("DESCRMODELO")).AsString();
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QStringLiteral("Confirma duplicação do modelo <b>") + LsDescricao +
                                                       QStringLiteral("</b>?"),
                                 QString()))
        return;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    // The lambda holds local variables by reference, so it relies on ExecutaOcupado having run it
    // before returning. Copy and commit share one try: if either throws, the rollback undoes what
    // the copy had written so far.
    ExecutaOcupado([&] {
        try {
            TPkgprop(LpSessao).Modeloduplica(LvModelo);
            LpSessao->Commit();
        } catch (const std::exception &E) {
            try {
                LpSessao->Rollback();
            } catch (const std::exception &) {
                // The first error is the one to show.
            }
            TrataExcecao(E);
        }
    });
    // Reached after a failure too, so the list is read again in both cases; only a missing model
    // or a refused confirmation leaves earlier.
    Atualizar(false);
}

// Takes ownership of poForm: the callers pass a form just created, and it is deleted here on the
// early return as well as at the end. An empty dataset stops a change, a deletion or a view, which
// need a row, but not tacIncluir.
void TdmPROP_Modelo::AcaoDetalhe(T_FormCadastro *poForm, TkvOracleDataSet *poDados, TkvTipoAcaoCadastro piAcao,
                                 const QString &psNomeObjeto)
{
    // The pointer turns null if the form is destroyed while it is being shown, so the test after
    // Apresenta and the delete further down never reach a dead object; deleting null does nothing.
    QPointer<T_FormCadastro> LpForm(poForm);
    if (!QPesquisa->Active() || QPesquisa->IsEmpty() || !poDados->Active() || (piAcao != tacIncluir && poDados->IsEmpty())) {
        delete LpForm.data();
        return;
    }
    bool LbGravou = false;
    try {
        LpForm->CriaCadastro(this, poDados, piAcao, psNomeObjeto);
        LpForm->Apresenta();
        LbGravou = LpForm && (LpForm->GravouAlgum() || LpForm->Apagou());
    } catch (const std::exception &E) {
        // An error can leave the dataset halfway through an insertion or an edit. It is brought
        // back to browsing before the message, since the same dataset is closed and read again
        // below.
        if (poDados->State() != dsBrowse)
            poDados->Cancel();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
    }
    delete LpForm.data();
    // The list is read again only if something was saved or deleted, as its counts and problems
    // depend on the details; the details themselves are read again after a view or an error too.
    if (LbGravou)
        Atualizar(false);
    AbreDetalhes();
}

// This action and the three after it differ only in form class, dataset and title. None deletes
// the form it creates, because AcaoDetalhe does.
void TdmPROP_Modelo::ServicoAcao(TkvTipoAcaoCadastro piAcao)
{
    AcaoDetalhe(new TFPROP_Modelo_CadastroServico(this), QServicos, piAcao, QStringLiteral("Serviços que podem utilizar o modelo"));
}

void TdmPROP_Modelo::LinhaAcao(TkvTipoAcaoCadastro piAcao)
{
    AcaoDetalhe(new TFPROP_Modelo_CadastroLinha(this), QLinhas, piAcao, QStringLiteral("Linhas de produtos para equipamentos do modelo"));
}

void TdmPROP_Modelo::RegiaoAcao(TkvTipoAcaoCadastro piAcao)
{
    AcaoDetalhe(new TFPROP_Modelo_CadastroRegiao(this), QRegiaoCompra, piAcao,
                QStringLiteral("Região de compra para preços de equipamentos e produtos"));
}

void TdmPROP_Modelo::IndicadorAcao(TkvTipoAcaoCadastro piAcao)
{
    AcaoDetalhe(new TFPROP_Modelo_CadastroIndicadores(this), QIndicadores, piAcao, QStringLiteral("Indicadores de proposta do modelo"));
}

void TdmPROP_Modelo::AcaoCelula(TkvTipoAcaoCadastro piAcao)
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // The tree may not have been shown yet, so the cells are asked for here. If their query fails,
    // AbreDetalhes has reported it and QCelula stays closed, which the next test catches.
    AbreCelulas();
    if (!QCelula->Active() || (piAcao != tacIncluir && QCelula->IsEmpty()))
        return;
    QPointer<TFPROP_Modelo_CadastroCelula> LpForm(new TFPROP_Modelo_CadastroCelula(this));
    LpForm->grLinhas->SetDataSet(QLinhaCel);
    LpForm->MostraINSS(QPesquisa->FieldByName(QStringLiteral("CONSPERMITEQUADRO")).AsInteger() == 1);
    QLinhaCel->Close();
    QLinhaCel->SetSession(QPesquisa->Session());
    // A new cell has no code yet, and QCelula still stands on an existing one, whose lines would
    // otherwise show up in the new cell's editor. Code 0 is used in its place.
    QLinhaCel->SetVariable(QStringLiteral("CODCELULA"),
                           piAcao == tacIncluir ? QVariant(0) : QCelula->FieldByName(QStringLiteral("CODCELULA")).Value());
    try {
        // Inside the try, so that a failure to read the lines goes to the catch and the editor is
        // not shown without them.
        QLinhaCel->Open();
        LpForm->grLinhas->DefineColunas({{QStringLiteral("CODLINHA"), QStringLiteral("ID Linha"), 60, true, {}},
                                         {QStringLiteral("V_NOMELINHA"), QStringLiteral("Descrição"), 200, true, {}},
                                         {QStringLiteral("V_TPUSO"), QStringLiteral("Uso na planilha"), 140, true, {}},
                                         {QStringLiteral("V_PRECO"), QStringLiteral("Composição de preço"), 130, true, {}}});
        LpForm->CriaCadastro(this, QCelula, piAcao, QStringLiteral("Célula de modelo de planilha de custo"));
        LpForm->Apresenta();
    } catch (const std::exception &E) {
        if (QCelula->State() != dsBrowse)
            QCelula->Cancel();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
    }
    // The form goes before QLinhaCel is closed, because its grid is tied to that dataset.
    delete LpForm.data();
    QLinhaCel->Close();
    // Unlike AcaoDetalhe, this does not ask whether the form saved: LinhaCelulaAcao may have
    // changed the cell's lines while the editor was open, even if the cell itself was left alone.
    Atualizar(false);
    AbreDetalhes();
}

void TdmPROP_Modelo::LinhaCelulaAcao(TkvTipoAcaoCadastro piAcao)
{
    auto *LpForm = new TFPROP_Modelo_EditaLinha(this);
    LpForm->edLinha->SetGridRepeticao(QLinhaCel, QStringLiteral("CODLINHA"));
    // LpForm keeps the concrete type, needed to reach edLinha, while LpGuarda is the pointer used
    // for deletion, since it turns null if the form is destroyed while shown.
    QPointer<T_FormCadastro> LpGuarda(LpForm);
    // QLinhaCel is open only while AcaoCelula runs, so a call at another time ends here, with the
    // form just made deleted.
    if (!QLinhaCel->Active() || (piAcao != tacIncluir && QLinhaCel->IsEmpty())) {
        delete LpGuarda.data();
        return;
    }
    try {
        LpForm->CriaCadastro(this, QLinhaCel, piAcao, QStringLiteral("Linha de produto para célula de modelo"));
        LpForm->Apresenta();
    } catch (const std::exception &E) {
        if (QLinhaCel->State() != dsBrowse)
            QLinhaCel->Cancel();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
    }
    delete LpGuarda.data();
    // The lines are read again after a cancelled edit as well. This runs while the cell editor is
    // still open, so an error is reported here and not thrown into it.
    try {
        QLinhaCel->Refresh();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmPROP_Modelo::AoFecharPesquisa()
{
    // The datasets that depend on the list are closed first, starting with the lines, which depend
    // on a cell; the base class does its own closing last.
    QLinhaCel->Close();
    for (TkvOracleDataSet *LpDetalhe : {QServicos, QLinhas, QRegiaoCompra, QIndicadores, QCelula})
        LpDetalhe->Close();
    T_dmGeral::AoFecharPesquisa();
}
