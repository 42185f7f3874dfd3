/*
 * Keeps the price sheet of a proposal: its cells with their materials, its staffing rows and its
 * equipment. The main query opens by FiCodPlanilha and the details follow in AposAtualizar. Edits
 * happen in the data sets, whose apply handlers call the database package instead of writing to
 * the views; PostaEComita then commits or rolls back. Values typed in the in-memory input list
 * flow back into the cell's formula and total, and reach the database when the cell is posted.
 * Materials wait in a cache for that same post. After a save or a closed editor the sheet is
 * normally read again.
 */
#include "precificacao.h"

#include "KOVAMensagem.h"
#include "Pkgprop.h"
#include "kvCartoes.h"
#include "kvEntradasFormula.h"
#include "kvModuloEmbutido.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"
#include "precificacao_EditaCelula.h"
#include "precificacao_EditaEqpto.h"
#include "precificacao_EditaQuadro.h"
#include "precificacao_Visao.h"

#include <QDateTime>
#include <QScopeGuard>
#include <cmath>

static TkvRegistraClasse<TdmGXR_Precificacao> GRegistro;

namespace {

const QString CsTituloMaterial = QStringLiteral("Formação de Preço de Proposta");

// The data set belongs to poDono, which deletes it. The sheet's key is declared here for all
// details; a query with a further variable declares it in the constructor.
TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(QStringLiteral("CODPLANILHA"));
    return LpDados;
}

// Insert, update and delete. The apply handlers may be called with other actions, which must not
// reach the package.
bool Escreve(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

bool EmEdicao(const TkvOracleDataSet *poDados)
{
    return poDados->State() == dsEdit || poDados->State() == dsInsert;
}

// For columns the query may not return: a missing one is skipped without an error.
void DefineSeExiste(TkvOracleDataSet *poDados, const char *psCampo, const QVariant &pvValor)
{
    if (TkvCampo *LpCampo = poDados->FindField(QLatin1String(psCampo)))
        LpCampo->SetValue(pvValor);
}

// The working columns of a staffing row that the row editor fills and the view does not keep.
const char *const CsColunasQuadro =
    "NULL::numeric AS horasnoturnas, NULL::numeric AS mediahe, NULL::numeric AS valorinsalubridade, "
    "NULL::numeric AS valorpericulosidade, NULL::numeric AS valoradcnoturno, NULL::numeric AS insalubridade, "
    "NULL::numeric AS periculosidade, NULL::numeric AS horassemana, NULL::numeric AS horasmes, "
    "NULL::numeric AS diasuteismes, NULL::numeric AS diasuteissemana, NULL::numeric AS constipocalc, "
    "NULL::numeric AS horassemanais, NULL::numeric AS perchoraextra, NULL::numeric AS rt_minintrajornada, "
    "NULL::numeric AS boolpadraosind";

}  // namespace

// Creates the data sets as children of the module and wires their handlers. The row handlers
// capture the module and read the current row from its members, so they depend on the data set
// standing on the row being applied.
TdmGXR_Precificacao::TdmGXR_Precificacao(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QVersaoCelulas(NovoDetalhe(this, "QVersaoCelulas",
                                 QStringLiteral("SELECT c.* FROM vw_prop_planilhacelula c WHERE c.codplanilha = :CODPLANILHA "
                                                "ORDER BY c.v_classificacao")))
    , QCelulaProdutos(NovoDetalhe(this, "QCelulaProdutos",
                                  QStringLiteral("SELECT m.* FROM vw_prop_planilhacelulamat m WHERE m.codplanilha = :CODPLANILHA "
                                                 "AND m.codcelula = :CODCELULA ORDER BY m.codproduto")))
    , QVersaoQuadro(NovoDetalhe(this, "QVersaoQuadro",
                                QStringLiteral("SELECT q.*, %1 FROM vw_prop_planilhaquadro q WHERE q.codplanilha = :CODPLANILHA "
                                               "ORDER BY q.coditem")
                                    .arg(QLatin1String(CsColunasQuadro))))
    , QVersaoEquip(NovoDetalhe(this, "QVersaoEquip",
                               QStringLiteral("SELECT e.*, e.rowid AS vwrowid FROM vw_prop_planilhaequip e "
                                              "WHERE e.codplanilha = :CODPLANILHA ORDER BY e.coditem, e.rowid")))
    , QPlanilhaExcel(NovoDetalhe(this, "QPlanilhaExcel",
                                 QStringLiteral("SELECT c.rowid, c.codplanilha, c.planilhaanexa FROM vw_prop_planilha c "
                                                "WHERE c.codplanilha = :CODPLANILHA")))
    , dxMemFormula(new TkvOracleDataSet(this))
    , dxmemFormulaOper(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmGXR_Precificacao"));
    // The subquery brings along the model's staffing template, which quadroAcao hands to the row
    // editor.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, (SELECT w.modeloquadro FROM vw_prop_modelo w WHERE w.codmodelo = c.codmodelo) "
                                     "AS modeloquadro FROM vw_prop_planilha c WHERE c.codplanilha = :CODPLANILHA"));
    QPesquisa->DeclareVariable(QStringLiteral("CODPLANILHA"));
    QCelulaProdutos->DeclareVariable(QStringLiteral("CODCELULA"));
    // Posted materials stay in memory until GravaCelulaBanco applies them, so they are written
    // together with their cell.
    QCelulaProdutos->SetCachedUpdates(true);
    dxMemFormula->setObjectName(QStringLiteral("dxMemFormula"));
    dxmemFormulaOper->setObjectName(QStringLiteral("dxmemFormulaOper"));
    // The details and the package object share the main query's session, so package calls made
    // while a row posts run on the session of the data set that PostaEComita commits or rolls
    // back.
    for (TkvOracleDataSet *LpDados : {QVersaoCelulas, QCelulaProdutos, QVersaoQuadro, QVersaoEquip, QPlanilhaExcel})
        LpDados->SetSession(QPesquisa->Session());
    FoPKG = std::make_unique<TPkgprop>(QPesquisa->Session());

    QVersaoCelulas->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &) {
        if (Escreve(pcAcao))
            GravaCelulaBanco(pcAcao);
        // Set for the other actions as well, and reached only when the package call did not throw.
        pbAplicado = true;
    });
    QCelulaProdutos->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &psNovoRowId) {
        if (Escreve(pcAcao))
            GravaMaterialBanco(pcAcao, psNovoRowId);
        pbAplicado = true;
    });
    // A new material belongs to the cell the list stands on, so the cell must be current before
    // the insert.
    QCelulaProdutos->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODPLANILHA")).SetValue(QVersaoCelulas->FieldByName(QStringLiteral("CODPLANILHA")).Value());
        poDados->FieldByName(QStringLiteral("CODCELULA")).SetValue(QVersaoCelulas->FieldByName(QStringLiteral("CODCELULA")).Value());
        poDados->FieldByName(QStringLiteral("QUANTIDADE")).SetValue(1);
    });
    QVersaoQuadro->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &) {
        if (Escreve(pcAcao))
            GravaQuadroBanco(pcAcao);
        pbAplicado = true;
    });
    // The handler's argument is not needed: NovoQuadro works on QVersaoQuadro itself.
    QVersaoQuadro->SetOnNewRecord([this](TkvOracleDataSet *) { NovoQuadro(); });
    QVersaoEquip->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &) {
        if (Escreve(pcAcao))
            GravaEquipamentoBanco(pcAcao);
        pbAplicado = true;
    });
    QVersaoEquip->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODPLANILHA")).SetValue(FiCodPlanilha);
    });
    // The input lists live in memory: the commercial one checks its bounds before a post (a
    // refused post raises the silent EkvAcaoInterrompida; the row keeps its edit).
    dxMemFormula->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &) {
        // PreencheEntradas posts rows too. Without this flag, loading a formula would raise the
        // bound messages and rewrite the formula being loaded.
        if (!FbPreenchendo && (pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U'))) {
            VerificaEntrada();
            // Reached only when VerificaEntrada did not throw. The write-back waits for the state
            // change, because the row is not yet posted here.
            FbEscreveEntrada = true;
        }
        pbAplicado = true;
    });
    // Once the row is posted (by the editor's cards, their navigation or GravaEntrada) its
    // value goes back into the cell's formula.
    connect(dxMemFormula, &TkvOracleDataSet::EstadoMudou, this, [this](TkvEstadoDataSet peEstado) {
        // A cancel also returns the list to browsing, so the state alone does not prove a post;
        // the flag does. It is cleared first so that a further state change during EscreveEntrada
        // cannot start a second write.
        if (peEstado == dsBrowse && FbEscreveEntrada) {
            FbEscreveEntrada = false;
            EscreveEntrada();
        }
    });
    // This list is accepted as it stands: no bounds are checked and nothing is written back to its
    // formula.
    dxmemFormulaOper->SetOnApplyRecord([](TkvOracleDataSet *, QChar, bool &pbAplicado, QString &) { pbAplicado = true; });
}

TdmGXR_Precificacao::~TdmGXR_Precificacao() = default;

void TdmGXR_Precificacao::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Precificacao>());
    SetClasseFormCadastro(TkvClasseForm());
    FsNomeObjeto = QStringLiteral("Precificação");
    FsTipoPesquisa.clear();
    FiCodPlanilha = -1;
    FbMostrarAguarde = false;
}

// Places the module inside poPrincipal's area. The two functions passed on let the shared
// embedding code read and set the sheet key without knowing this class; their casts hold because
// the module is requested by this class's own name.
void TdmGXR_Precificacao::CriaProposta(T_dmGeral *poPrincipal, QWidget *poLocal, int piCodPlanilha,
                                       bool pbSomenteLeitura, QPointer<T_dmGeral> &poOwner)
{
    TkvModuloEmbutido::Embute(
        QString::fromLatin1(staticMetaObject.className()), poPrincipal, poLocal, piCodPlanilha, pbSomenteLeitura, poOwner,
        {[](const T_dmGeral &pModulo) { return QVariant(static_cast<const TdmGXR_Precificacao &>(pModulo).FiCodPlanilha); },
         [](T_dmGeral &pModulo, const QVariant &pvChave) {
             static_cast<TdmGXR_Precificacao &>(pModulo).FiCodPlanilha = pvChave.toInt();
         }});
    // The same sheet kept may have changed between read only and editable.
    if (auto *LpModulo = qobject_cast<TdmGXR_Precificacao *>(poOwner.data()))
        if (auto *LpVisao = qobject_cast<TFGXR_Precificacao *>(LpModulo->FoFormPesq.data()))
            LpVisao->AtualizaControles();
}

void TdmGXR_Precificacao::QPesquisaBeforeOpen()
{
    IniciaEstatistica();
    // Set just before opening, so that a key changed through CriaProposta takes effect at the next
    // refresh.
    QPesquisa->SetVariable(QStringLiteral("CODPLANILHA"), FiCodPlanilha);
}

void TdmGXR_Precificacao::AposAtualizar()
{
    T_dmGeral::AposAtualizar();
    // The details are reopened before the view updates its workbook, so the view finds the data
    // sets of the new sheet.
    AbreDetalhes();
    if (auto *LpVisao = qobject_cast<TFGXR_Precificacao *>(FoFormPesq.data()))
        LpVisao->AtualizaPlanilhaExcel();
}

void TdmGXR_Precificacao::AbreDetalhes()
{
    for (TkvOracleDataSet *LpDados : {QVersaoCelulas, QVersaoQuadro, QVersaoEquip}) {
        LpDados->SetVariable(QStringLiteral("CODPLANILHA"), FiCodPlanilha);
        // A refresh serves an open set; the first time round the set still has to be opened.
        if (LpDados->Active())
            LpDados->Refresh();
        else
            LpDados->Open();
    }
    // These two are only closed. The materials depend on a cell, and PreparaCelula reopens them
    // for the current one; left open they could show another cell's rows.
    QCelulaProdutos->Close();
    QPlanilhaExcel->Close();
}

// ---- Input lists -------------------------------------------------------------------------

void TdmGXR_Precificacao::PreencheEntradas(TkvOracleDataSet *poLista, const QString &psFormula)
{
    if (!poLista)
        return;
    FbPreenchendo = true;
    // Resets the flag on every way out, including an exception from the package. Left set, it
    // would switch off the bound check for later edits.
    const auto LFim = qScopeGuard([this] { FbPreenchendo = false; });
    // Starts the list empty, with columns that exist only in memory.
    poLista->AbreLocal({{QStringLiteral("TITULO"), ftString},
                        {QStringLiteral("VALOR"), ftFloat},
                        {QStringLiteral("VALORMINIMO"), ftFloat},
                        {QStringLiteral("VALORMAXIMO"), ftFloat},
                        {QStringLiteral("CONSBLOQUEIA"), ftBoolean}},
                       {});
    TPkgprop LPkg(QPesquisa->Session());
    const QVariant LvPlanilha = QVersaoCelulas->FieldByName(QStringLiteral("CODPLANILHA")).Value();
    const QVariant LvCelula = QVersaoCelulas->FieldByName(QStringLiteral("CODCELULA")).Value();
    // Two steps: Analisaformula works the expression out in the context of the current cell, and
    // Resolveformula turns its result into the value. QVersaoCelulas must therefore stand on the
    // cell that owns the formula.
    const auto LValor = [&](const QString &psExpressao) {
        return LPkg.Resolveformula(LPkg.Analisaformula(LvPlanilha, LvCelula, psExpressao, 0));
    };
    // One row for each token, in token order. EscreveEntrada relies on this, since it derives the
    // token's position from the row number.
    for (const kvEntradasFormula::TkvEntrada &LEntrada : kvEntradasFormula::LeEntradas(psFormula)) {
        poLista->Append();
        // The shortened title is for display and messages; writing back goes by position, so the
        // full title in the formula is untouched.
        poLista->FieldByName(QStringLiteral("TITULO")).SetValue(LEntrada.sTitulo.left(30));
        poLista->FieldByName(QStringLiteral("VALOR")).SetValue(LValor(LEntrada.sValor));
        poLista->FieldByName(QStringLiteral("VALORMINIMO")).SetValue(LValor(LEntrada.sMinimo));
        poLista->FieldByName(QStringLiteral("VALORMAXIMO")).SetValue(LValor(LEntrada.sMaximo));
        poLista->FieldByName(QStringLiteral("CONSBLOQUEIA")).SetValue(LEntrada.bBloqueia);
        poLista->Post();
    }
    poLista->First();
}

void TdmGXR_Precificacao::EsvaziaEntradas()
{
    dxMemFormula->Close();
    dxmemFormulaOper->Close();
}

// Checks the row being posted against its bounds. Returning lets the post go on; throwing stops
// it. FbConfirmouBloqueio tells EscreveEntrada whether the user accepted a value outside a
// blocking bound.
void TdmGXR_Precificacao::VerificaEntrada()
{
    // An answer given for an earlier value must not count for this one.
    FbConfirmouBloqueio = false;
    const auto LCampo = [this](const char *psNome) -> TkvCampo & { return dxMemFormula->FieldByName(QLatin1String(psNome)); };
    const QVariant LvValor = LCampo("VALOR").IsNull() ? QVariant() : QVariant(LCampo("VALOR").AsFloat());
    const auto LaFora = kvEntradasFormula::VerificaLimites(LCampo("TITULO").AsString(), LvValor,
                                                           LCampo("VALORMINIMO").AsFloat(), LCampo("VALORMAXIMO").AsFloat(),
                                                           LCampo("CONSBLOQUEIA").AsBoolean());
    for (const kvEntradasFormula::TkvForaDoLimite &LFora : LaFora) {
        // Without blocking, the value is simply refused. With blocking, the user may keep it, at
        // the cost of the cell being counted as blocked.
        if (!LFora.bBloqueia) {
            TFkvMensagem::Aviso(TituloMensagem(), LFora.sTexto, QString());
            throw EkvAcaoInterrompida();
        }
        if (!TFkvMensagem::Confirmar(TituloMensagem(), QStringLiteral("Confirma valor informado?"), LFora.sPergunta))
            throw EkvAcaoInterrompida();
        FbConfirmouBloqueio = true;
    }
}

// Guards the saves: true means the sheet is read only, the pending edit was dropped and the caller
// must stop.
bool TdmGXR_Precificacao::Descarta(TkvOracleDataSet *poDados)
{
    if (!BloqueiaEdicao())
        return false;
    if (poDados->Active() && EmEdicao(poDados))
        poDados->Cancel();
    return true;
}

bool TdmGXR_Precificacao::GravaEntrada()
{
    // Nothing pending counts as success, so a caller can use this before moving on.
    if (!dxMemFormula->Active() || !EmEdicao(dxMemFormula))
        return true;
    if (Descarta(dxMemFormula))
        return false;
    try {
        dxMemFormula->Post();
    } catch (const EkvAcaoInterrompida &) {
        // The refusal was already shown to the user, so it ends here quietly, with no write-back
        // left pending.
        FbEscreveEntrada = false;
        return false;
    } catch (const std::exception &E) {
        TrataExcecao(E);
        return false;
    }
    return true;
}

// Carries the posted row into the cell: new formula text, its analysed form, then the total. The
// cell stays in edit, so the database changes only when GravaCelula posts it.
void TdmGXR_Precificacao::EscreveEntrada()
{
    const auto LCampo = [this](const char *psNome) -> TkvCampo & { return dxMemFormula->FieldByName(QLatin1String(psNome)); };
    const auto LCelula = [this](const char *psNome) -> TkvCampo & { return QVersaoCelulas->FieldByName(QLatin1String(psNome)); };
    // The edit mark is set only when the edit starts here; a cell already in edit is left as it
    // is.
    if (!EmEdicao(QVersaoCelulas)) {
        QVersaoCelulas->Edit();
        DefineSeExiste(QVersaoCelulas, "EDITOU", 1);
    }
    const QVariant LvValor = LCampo("VALOR").IsNull() ? QVariant() : QVariant(LCampo("VALOR").AsFloat());
    // RecNo counts from 1 and tokens from 0. Starting from the current FORMULAATUAL keeps the
    // inputs changed earlier in the same edit.
    const QString LsFormula = kvEntradasFormula::Reescreve(LCelula("FORMULAATUAL").AsString(), dxMemFormula->RecNo() - 1,
                                                           LvValor, LCampo("VALORMINIMO").AsFloat(),
                                                           LCampo("VALORMAXIMO").AsFloat(), LCampo("CONSBLOQUEIA").AsBoolean());
    // One confirmed input raises the count by one, even if the question was asked for both bounds.
    if (FbConfirmouBloqueio)
        LCelula("CONSBLOQUEADA").SetValue(LCelula("CONSBLOQUEADA").AsInteger() + 1);
    FbConfirmouBloqueio = false;
    LCelula("FORMULAATUAL").SetValue(LsFormula);
    // Works on the new text, not the stored one, so the total follows the typed value before
    // anything is saved.
    const QVariant LvCalc = FoPKG->Analisaformula(LCelula("CODPLANILHA").Value(), LCelula("CODCELULA").Value(), LsFormula, 0);
    LCelula("FORMULACALC").SetValue(LvCalc);
    const QVariant LvTotal = FoPKG->Resolveformula(LvCalc);
    // A formula without a result leaves the total null rather than 0.
    LCelula("TOTAL").SetValue(LvTotal.isNull() ? QVariant() : QVariant(LvTotal.toDouble()));
}

// ---- Cells and their materials -----------------------------------------------------------

void TdmGXR_Precificacao::celulaEditar()
{
    if (!QVersaoCelulas->Active() || QVersaoCelulas->IsEmpty())
        return;
    // The lists are filled before the editor opens, without putting the cell in edit.
    PreparaCelula(false);
    TFPROP_Planilhas_EditaCelula::Execute(this, QPesquisa, QVersaoCelulas, dxMemFormula, dxmemFormulaOper, QCelulaProdutos,
                                          !BloqueiaEdicao(), false);
}

// Loads what hangs on the current cell: its materials and both input lists. Call it again after
// moving to another cell. pbEdita also starts the edit, unless the sheet is read only or the cell
// is already being edited.
void TdmGXR_Precificacao::PreparaCelula(bool pbEdita)
{
    if (QVersaoCelulas->IsEmpty())
        return;
    QCelulaProdutos->SetVariable(QStringLiteral("CODPLANILHA"), QVersaoCelulas->FieldByName(QStringLiteral("CODPLANILHA")).Value());
    QCelulaProdutos->SetVariable(QStringLiteral("CODCELULA"), QVersaoCelulas->FieldByName(QStringLiteral("CODCELULA")).Value());
    // Closing and opening runs the query with the variables just set.
    QCelulaProdutos->Close();
    QCelulaProdutos->Open();
    PreencheEntradas(dxMemFormula, QVersaoCelulas->FieldByName(QStringLiteral("FORMULAATUAL")).AsString());
    PreencheEntradas(dxmemFormulaOper, QVersaoCelulas->FieldByName(QStringLiteral("FORMULAATUALOPER")).AsString());
    if (pbEdita && !BloqueiaEdicao() && !EmEdicao(QVersaoCelulas)) {
        QVersaoCelulas->Edit();
        DefineSeExiste(QVersaoCelulas, "EDITOU", 1);
    }
}

// Validates and posts the material being edited into the cache, not into the database. False
// leaves the row in edit for correction, except on a read-only sheet, where the edit is dropped.
bool TdmGXR_Precificacao::GravaMaterial()
{
    if (!QCelulaProdutos->Active() || !EmEdicao(QCelulaProdutos))
        return true;
    if (Descarta(QCelulaProdutos))
        return false;
    const auto LCampo = [this](const char *psNome) -> TkvCampo & { return QCelulaProdutos->FieldByName(QLatin1String(psNome)); };
    const double LnUnitario = LCampo("VALORUNIT").AsFloat();
    // A null floor is not checked and an equal price passes: with a floor of 10.50, a price of
    // 10.50 is accepted and 10.49 refused.
    if (!LCampo("VALORMKUPMI").IsNull() && LCampo("VALORMKUPMI").AsFloat() > LnUnitario) {
        TFkvMensagem::Aviso(CsTituloMaterial, QString(),
                            QStringLiteral("O valor informado é inferior ao valor mínimo parametrizado, favor corrigir o "
                                           "valor antes de gravar."));
        return false;
    }
    if (!LCampo("VALORMKUPIN").IsNull() && LCampo("VALORMKUPIN").AsFloat() > LnUnitario) {
        TFkvMensagem::Aviso(CsTituloMaterial, QString(),
                            QStringLiteral("O valor informado é inferior ao valor parametrizado, favor corrigir o valor "
                                           "antes de gravar."));
        return false;
    }
    // Rounded to four decimals: 3 units at 1.23456 give 3.70368, kept as 3.7037.
    LCampo("V_TOTAL").SetValue(std::round(LCampo("QUANTIDADE").AsFloat() * LnUnitario * 10000.0) / 10000.0);
    QCelulaProdutos->Post();
    // The cached materials are applied from the cell's own post. If the cell were not in edit,
    // PostaEComita would skip that post and the material would never be written.
    if (!EmEdicao(QVersaoCelulas)) {
        QVersaoCelulas->Edit();
        DefineSeExiste(QVersaoCelulas, "EDITOU", 1);
    }
    return true;
}

// Runs while the cell is being posted. The order matters: the cell and its materials are written
// first, so that Atualizaplanilha recalculates from the new figures. An exception here stops the
// post and leads PostaEComita to roll back.
void TdmGXR_Precificacao::GravaCelulaBanco(QChar pcAcao)
{
    const auto LCampo = [this](const char *psNome) { return QVersaoCelulas->FieldByName(QLatin1String(psNome)).Value(); };
    QVariant LvRowId = LCampo("VWROWID");
    FoPKG->Cadplanilhacelula(QString(pcAcao), LvRowId, LCampo("CODPLANILHA"), LCampo("CODCELULA"), LCampo("OBSERVACAO"),
                             LCampo("TOTAL"), LCampo("CONSMOSTRACLI"), LCampo("FORMULAORIGINAL"), LCampo("FORMULAATUAL"),
                             LCampo("CONSBLOQUEADA"), LCampo("CONSMOSTRAINVERTIDO"), LCampo("FORMULAATUAL"), LCampo("TOTAL"));
    // Each pending row goes through GravaMaterialBanco. The materials may be closed, as when
    // GravaTotal saves a cell that was not opened.
    if (QCelulaProdutos->Active() && QCelulaProdutos->UpdatesPending())
        QCelulaProdutos->ApplyUpdates();
    FoPKG->Atualizaplanilha(LCampo("CODPLANILHA"), LCampo("CODCELULA"));
}

void TdmGXR_Precificacao::GravaMaterialBanco(QChar pcAcao, QString &)
{
    const auto LCampo = [this](const char *psNome) { return QCelulaProdutos->FieldByName(QLatin1String(psNome)).Value(); };
    const auto LCelula = [this](const char *psNome) { return QVersaoCelulas->FieldByName(QLatin1String(psNome)).Value(); };
    QVariant LvRowId = LCampo("AROWID");
    // The keys come from the current cell rather than the material row, so QVersaoCelulas must not
    // move while the updates are applied.
    FoPKG->Cadplanilhacelulamat(QString(pcAcao), LvRowId, LCelula("CODPLANILHA"), LCelula("CODCELULA"), LCampo("CODPRODUTO"),
                                LCampo("QUANTIDADE"), LCampo("VALORUNIT"), LCampo("VALORMKUPID"), LCampo("VALORMKUPIN"),
                                LCampo("VALORMKUPMI"));
}

// Shared end of the saves: posts a pending edit, which runs the set's apply handler, and commits.
// On an error it rolls back, reports and returns false.
bool TdmGXR_Precificacao::PostaEComita(TkvOracleDataSet *poDados)
{
    if (Descarta(poDados))
        return false;
    try {
        // With no edit pending it still commits.
        if (EmEdicao(poDados))
            poDados->Post();
        poDados->Commit();
    } catch (const std::exception &E) {
        // Undone before the error is shown, so the transaction is not held open while the user
        // reads the message.
        poDados->Rollback();
        TrataExcecao(E);
        return false;
    }
    return true;
}

bool TdmGXR_Precificacao::GravaCelula()
{
    if (!PostaEComita(QVersaoCelulas))
        return false;
    // Only after the commit succeeded: on failure the cached changes remain and can be saved
    // again.
    if (QCelulaProdutos->Active())
        QCelulaProdutos->CommitUpdates();
    // A nonzero tag on the data set lets a caller hold back the refresh. An unset property reads
    // as 0, so refreshing is the default.
    if (QVersaoCelulas->property("tag").toInt() == 0)
        Atualizar(false);
    return true;
}

// Saves a total typed straight into the list. piLinha counts from 0 and the data set from 1. False
// means nothing was saved.
bool TdmGXR_Precificacao::GravaTotal(int piLinha, double pnTotal)
{
    if (!PermiteEdicao() || piLinha < 0 || piLinha >= QVersaoCelulas->RecordCount())
        return false;
    QVersaoCelulas->SetRecNo(piLinha + 1);
    // Only cells with CONSFORMULA 11 take a typed total; for the others the method stops before
    // starting an edit.
    if (QVersaoCelulas->FieldByName(QStringLiteral("CONSFORMULA")).AsInteger() != 11)
        return false;
    QVersaoCelulas->Edit();
    DefineSeExiste(QVersaoCelulas, "EDITOU", 1);
    QVersaoCelulas->FieldByName(QStringLiteral("TOTAL")).SetValue(pnTotal);
    if (GravaCelula())
        return true;
    // After a failed save the row may still be in edit. Cancelling restores the stored total,
    // since the list has no editor open to correct it in.
    if (EmEdicao(QVersaoCelulas))
        QVersaoCelulas->Cancel();
    return false;
}

// ---- Staffing rows and equipment ---------------------------------------------------------

void TdmGXR_Precificacao::NovoQuadro()
{
    TkvOracleDataSet *Q = QVersaoQuadro;
    // The same day kvQuadroModelo uses for times, so hours set here and hours read from a template
    // compare directly.
    const QDate LdHora(1899, 12, 30);
    DefineSeExiste(Q, "CODPLANILHA", FiCodPlanilha);
    DefineSeExiste(Q, "HRINICIO", QDateTime(LdHora, QTime(8, 0)));
    DefineSeExiste(Q, "HRTERMINO", QDateTime(LdHora, QTime(18, 0)));
    DefineSeExiste(Q, "INTERVALO", 1);
    DefineSeExiste(Q, "CONSARREDONDA", 70);
    DefineSeExiste(Q, "V_ARREDONDA", QStringLiteral("NÃO ARREDONDAR"));
    DefineSeExiste(Q, "QUANTIDADE", 1);
    DefineSeExiste(Q, "CARGAHORARIAMES", 220);
    DefineSeExiste(Q, "PERCADCNOTURNO", 20);
    // Zeros instead of nulls for the figures that start without a value.
    for (const char *LsCampo : {"PERCPERICULOSIDADE", "PERCINSALUBRIDADE", "PERCRISCODEVIDA", "PERCGRATIFICACAO",
                                "HORASREDUZIDAS", "HORASINTRAJORN", "ADICIONAIS", "HORAEXTRA", "CONSAMBCONTAM"})
        DefineSeExiste(Q, LsCampo, 0);
    for (const char *LsCampo : {"BOOLCONTAREFEICAO", "BOOLCONTATRANSP", "BOOLPADRAOSIND"})
        DefineSeExiste(Q, LsCampo, 1);
    // Without an open main query the city is null, and Getferiados is still called with it.
    const QVariant LvCidade = QPesquisa->Active() ? QPesquisa->FieldByName(QStringLiteral("V_CODESTADOCIDADE")).Value() : QVariant();
    DefineSeExiste(Q, "HORASFERIADOS", FoPKG->Getferiados(LvCidade));
}

void TdmGXR_Precificacao::GravaQuadroBanco(QChar pcAcao)
{
    // A column absent from the query is sent as null; the equipment version below uses FieldByName
    // instead.
    const auto V = [this](const char *psNome) {
        TkvCampo *LpCampo = QVersaoQuadro->FindField(QLatin1String(psNome));
        return LpCampo ? LpCampo->Value() : QVariant();
    };
    QVariant LvId = V("IDPLANILHAQUADRO");
    // The arguments go by position, so their order must follow the package procedure; the compiler
    // cannot notice two swapped columns, as they are all QVariant.
    FoPKG->Planilhaquadrocad(
        QString(pcAcao), LvId, FiCodPlanilha, V("CODITEM"), V("CODFUNCAO"), V("CODESCALA"), V("HRINICIO"), V("HRTERMINO"),
        V("INTERVALO"), V("CARGAHORARIA"), V("CARGAHORARIAMES"), V("V_HORAS"), V("QUANTIDADE"), V("FOLGUISTAS"),
        V("CONSARREDONDA"), V("FUNCTOTAL"), V("SALARIOBASE"), V("SALARIO"), V("PERCGRATIFICACAO"), V("V_GRATIFICACAO"),
        V("HORAEXTRA"), V("HORASEXTRASQT"), V("PERCHORAEXTRA"), V("V_HORASEXTRAS"), V("CONSAMBCONTAM"),
        V("PERCINSALUBRIDADE"), V("V_INSALUBRIDADE"), V("PERCPERICULOSIDADE"), V("V_PERICULOSIDADE"), V("CONSNOTURNO"),
        V("HORASADICNOTURNO"), V("PERCADCNOTURNO"), V("V_ADICIONALNOTURNO"), V("PERCRISCODEVIDA"), V("V_RISCODEVIDA"),
        V("ADICIONAIS"), V("HORASREDUZIDAS"), V("V_NONAHORA"), V("V_RVNONAHORA"), V("CONSPROVFERIADO"), V("HORASFERIADOS"),
        V("V_FERIADOS"), V("V_RVFERIADOS"), V("HORASINTRAJORN"), V("V_INTRAJORNADA"), V("V_DSR"), V("TOTALSALARIO"),
        V("BOOLCONTAREFEICAO"), V("BOOLCONTATRANSP"), V("OBSERVACAO"), V("DTINICIO"), V("DTTERMINO"), V("LISTADATAS"),
        V("CONSSEXO"), V("QDEDIAS"), V("DIASBENEFICIO"));
}

void TdmGXR_Precificacao::GravaEquipamentoBanco(QChar pcAcao)
{
    const auto V = [this](const char *psNome) { return QVersaoEquip->FieldByName(QLatin1String(psNome)).Value(); };
    QVariant LvRowId = V("VWROWID");
    // The sheet key comes from the module and not from the row, so the row is saved to the sheet
    // currently shown.
    FoPKG->Cadplanilhaequipto(QString(pcAcao), LvRowId, FiCodPlanilha, V("CODPRODUTO"), V("OBSERVACAO"),
                              V("DESCRICAOESPECIAL"), V("QUANTIDADE"), V("VALOR"), V("VALORMKUPID"), V("VALORMKUPIN"),
                              V("VALORMKUPMI"), V("CONSALIMENTACAO"), V("VALORALIMENTACAO"), V("MESESDEPRECIACAO"),
                              V("PERCMANUTENCAO"));
}

bool TdmGXR_Precificacao::GravaQuadro()
{
    if (!PostaEComita(QVersaoQuadro))
        return false;
    // Reads the sheet again, because a changed staffing row may alter figures held in the other
    // lists.
    Atualizar(false);
    return true;
}

bool TdmGXR_Precificacao::GravaEquipamento()
{
    if (!PostaEComita(QVersaoEquip))
        return false;
    Atualizar(false);
    return true;
}

void TdmGXR_Precificacao::quadroAcao(int piAcao)
{
    const auto LeAcao = static_cast<TkvTipoAcaoCadastro>(piAcao);
    // Only inserting is refused on a read-only sheet; the other actions go on, and ApresentaEditor
    // opens the form read only.
    if (LeAcao == tacIncluir && BloqueiaEdicao())
        return;
    // Anything but an insert needs a row to work on.
    if (LeAcao != tacIncluir && (!QVersaoQuadro->Active() || QVersaoQuadro->IsEmpty()))
        return;
    // Gives null when the main query is closed or lacks the column, so the editor can still open.
    const auto LCampo = [this](const char *psNome) {
        TkvCampo *LpCampo = QPesquisa->Active() ? QPesquisa->FindField(QLatin1String(psNome)) : nullptr;
        return LpCampo ? LpCampo->Value() : QVariant();
    };
    TkvQuadroPlanilha LPlanilha;
    LPlanilha.iTipoCalcInsalub = LCampo("CONSTIPOCALCINSALUB").toInt();
    LPlanilha.HorasMesSindicato = TkvDecimal::DeValor(LCampo("HORASMESSINDICATO"));
    QPointer<TFPROP_Planilhas_EditaQuadro> LpForm(new TFPROP_Planilhas_EditaQuadro(this));
    // The sheet's parameters go in before ApresentaEditor, which creates the form's contents and
    // shows it.
    LpForm->DefinePlanilha(LCampo("CODSINDICATO"), LCampo("CONSFORMAQUADRO").toInt(), LPlanilha);
    if (TkvCampo *LpModelo = QPesquisa->Active() ? QPesquisa->FindField(QStringLiteral("MODELOQUADRO")) : nullptr)
        LpForm->DefineModelo(LpModelo->AsBytes());
    ApresentaEditor(LpForm.data(), QVersaoQuadro, LeAcao, QStringLiteral("Quadro de PAC"));
}

// Takes over poEditor: shows it for one row and deletes it afterwards. Callers must not use the
// form once this returns.
void TdmGXR_Precificacao::ApresentaEditor(T_FormCadastro *poEditor, TkvOracleDataSet *poDados, TkvTipoAcaoCadastro peAcao,
                                          const QString &psObjeto)
{
    // Clears itself if the form is destroyed while shown; the delete below then gets a null
    // pointer, which does nothing.
    QPointer<T_FormCadastro> LpForm(poEditor);
    LpForm->SetSomenteLeitura(BloqueiaEdicao());
    try {
        LpForm->CriaCadastro(this, poDados, peAcao, psObjeto);
        LpForm->Apresenta();
    } catch (const std::exception &E) {
        // A failure must not leave the data set in edit, because the refresh below works on it
        // next.
        if (EmEdicao(poDados))
            poDados->Cancel();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
    }
    delete LpForm.data();
    // Runs after a cancelled or failed edit too, so the list shows what is stored. The enclosing
    // module is refreshed as well, when there is one.
    Atualizar(false);
    if (FoPrincipal)
        FoPrincipal->Atualizar(false);
}

void TdmGXR_Precificacao::eqptoAcao(int piAcao)
{
    const auto LeAcao = static_cast<TkvTipoAcaoCadastro>(piAcao);
    if (LeAcao == tacIncluir && BloqueiaEdicao())
        return;
    if (LeAcao != tacIncluir && (!QVersaoEquip->Active() || QVersaoEquip->IsEmpty()))
        return;
    QPointer<TFPROP_Planilhas_EditaEquip> LpForm(new TFPROP_Planilhas_EditaEquip(this, this));
    // Must be set before the form is shown by ApresentaEditor.
    LpForm->FbPodeEspecial = false;
    ApresentaEditor(LpForm.data(), QVersaoEquip, LeAcao, QStringLiteral("Equipamento de PAC"));
}
