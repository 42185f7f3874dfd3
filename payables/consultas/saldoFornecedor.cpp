/*
 * Lists the accounting balance of suppliers and, for the one opened, the entries behind it. The
 * data module owns both queries: memDados, grouped by supplier, feeds the list and the fields at
 * the top of the detail form, while QHistorico feeds that form's grid. The detail form drives
 * QHistorico: PreparaCampos reopens it for the current supplier and LiberaDados closes it. From
 * the grid, a button, the context menu or a double click leads to Detalhe, which opens the sheet
 * of the entry's origin.
 */
#include "saldoFornecedor.h"

#include "GXRFichaLancamento.h"

#include "KOVADBGrid.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvMemDataOracle.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

static TkvRegistraClasse<TdmSPAG_SaldoFornecedor> GRegistro;

namespace {
const QString CsDinheiro = QStringLiteral(",0.00;-,0.00");
// Zero shows blank.
const QString CsDebitoCredito = QStringLiteral(",0.00;-,0.00;#");
}  // namespace

TdmSPAG_SaldoFornecedor::TdmSPAG_SaldoFornecedor(QObject *AOwner) : T_DMMemoria(AOwner), QHistorico(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmSPAG_SaldoFornecedor"));
    // One row per supplier, with the sum computed by the database. Entries without a supplier are
    // left out before the grouping, and there is no condition on the total, so a supplier whose
    // entries cancel out still appears with a balance of zero.
    memDados->SetSQL(QStringLiteral(
        "SELECT l.CodFornecedor, f.v_Nome AS Nome, f.v_Apelido AS Apelido, f.v_Documento AS Documento, "
        "sum(l.Valor) AS Saldo FROM vw_ctb_lancamento l JOIN vw_glb_fornecedor f ON f.CodFornecedor = l.CodFornecedor "
        "WHERE l.CodFornecedor IS NOT NULL GROUP BY l.CodFornecedor, f.v_Nome, f.v_Apelido, f.v_Documento "
        "ORDER BY f.v_Documento, l.CodFornecedor"));
    QHistorico->setObjectName(QStringLiteral("QHistorico"));
    // The newest entries come first within each company. consLanca and CodModulo are not among the
    // grid's columns, but Detalhe reads them, so they must stay in the select list.
    QHistorico->SetSQL(QStringLiteral(
        "SELECT l.CodLancamento, l.CodEmpresa, l.Empresa, l.Ano, l.Mes, l.Lote, l.NomeLote, l.Item, l.DHLancamento, "
        "l.CodPlanoConta, l.Estrutura, l.DescrConta, l.DtDocumento, l.Documento, l.Historico, l.CodCCusto, l.CODCC, "
        "l.DescrCCusto, l.Debito, l.Credito, l.Valor, l.consLanca, l.FormaLancamento, l.CodModulo "
        "FROM vw_ctb_lancamento l WHERE l.CodFornecedor = :CODFORNECEDOR "
        "ORDER BY l.CodEmpresa, l.Ano DESC, l.Mes DESC, l.DtDocumento DESC, l.CodLancamento DESC"));
    QHistorico->DeclareVariable(QStringLiteral("CODFORNECEDOR"));
}

void TdmSPAG_SaldoFornecedor::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFSPAG_SaldoFornecedor>());
    // The detail form receives this module as its owner and finds QHistorico through it.
    SetClasseFormCadastro(ClasseForm<TFSPAG_SaldoFornecedor_Consulta>());
    SetNomeObjeto(QStringLiteral("Saldos por fornecedor"));
    SetTituloMensagem(QStringLiteral("Saldos por fornecedor"));
    SetBloqueiaEdicao(true);
    // QHistorico is this class's own dataset, so it is given the list's session here; it needs one
    // before PreparaCampos opens it.
    QHistorico->SetSession(memDados->Session());
}

void TdmSPAG_SaldoFornecedor::ExecutaAtualizacao()
{
    T_DMMemoria::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    // The columns need both the form's grid and an open dataset.
    if (!LpForm || !memDados->Active())
        return;
    LpForm->Grade()->DefineColunas({{"CODFORNECEDOR", "ID Fornecedor", 90, true, QStringLiteral("0")},
                                    {"NOME", "Nome do fornecedor", 260},
                                    {"APELIDO", "Nome fantasia / apelido", 180},
                                    {"DOCUMENTO", "CNPJ / CPF", 140},
                                    {"SALDO", "Saldo atual", 110, true, CsDinheiro}});
    LpForm->Grade()->Rodape()->DefineResumos(
        {{QStringLiteral("NOME"), TkvTipoResumo::Contagem, QStringLiteral("%1 fornecedor(es)")},
         {QStringLiteral("SALDO"), TkvTipoResumo::Soma, QString(), CsDinheiro}});
}

// Works on the current record of QHistorico, which is the row focused in the grid of the detail
// form.
void TdmSPAG_SaldoFornecedor::Detalhe()
{
    // The action stays enabled with an empty grid, so a click without any entry ends here.
    if (!QHistorico->Active() || QHistorico->IsEmpty())
        return;
    // The origin is identified by the pair of entry kind and module; a null in either becomes 0
    // through toInt.
    TGXRFichaLancamento::MostraFicha(QHistorico->FieldByName(QStringLiteral("CONSLANCA")).AsVariant().toInt(),
                                     QHistorico->FieldByName(QStringLiteral("CODMODULO")).AsVariant().toInt());
}

TFSPAG_SaldoFornecedor::TFSPAG_SaldoFornecedor(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FSPAG_SaldoFornecedor"));
    setWindowTitle(QStringLiteral("Saldos por fornecedor"));
    // ActionConsultar is not hidden, as it is the way from the list to the supplier's entries.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar})
        LpAcao->setVisible(false);
}

// Builds the form by hand: one line with the supplier's fields inside the base form's group, and
// below it a panel with the entries, connected to the module that owns the form.
TFSPAG_SaldoFornecedor_Consulta::TFSPAG_SaldoFornecedor_Consulta(QObject *poDono)
    : T_FormCadastro(poDono), edNome(new TkvTextEdit), edApelido(new TkvTextEdit), edDocumento(new TkvTextEdit),
      edSaldo(new TkvCurrencyEditDB), grHistorico(new TkvGridDBTableView),
      acDetalhe(NovaAcao(this, "acDetalhe", QStringLiteral("Detalhe"), QStringLiteral("Mostra a origem do lançamento destacado")))
{
    setObjectName(QStringLiteral("FSPAG_SaldoFornecedor_Consulta"));
    setWindowTitle(QStringLiteral("Saldo do fornecedor"));
    edNome->setObjectName(QStringLiteral("edNome"));
    edApelido->setObjectName(QStringLiteral("edApelido"));
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    edSaldo->setObjectName(QStringLiteral("edSaldo"));
    // The range extends below zero because credits above debits give a negative balance.
    edSaldo->setRange(-1e13, 1e13);
    auto *LpFornecedor = new QHBoxLayout;
    LpFornecedor->addWidget(new QLabel(QStringLiteral("Fornecedor:")));
    LpFornecedor->addWidget(edNome, 3);
    LpFornecedor->addWidget(edApelido, 2);
    LpFornecedor->addWidget(edDocumento, 1);
    LpFornecedor->addWidget(new QLabel(QStringLiteral("Saldo:")));
    LpFornecedor->addWidget(edSaldo, 1);
    LayoutCadastro()->addLayout(LpFornecedor);
    // The entries below the supplier's (read-only, disabled) group, so that they stay usable.
    auto *LpHistorico = new QWidget;
    auto *LpLayoutHistorico = new QVBoxLayout(LpHistorico);
    // Without margins of its own the panel lines up with the group above it.
    LpLayoutHistorico->setContentsMargins(0, 0, 0, 0);
    auto *LpBotoes = new QHBoxLayout;
    auto *LpDetalhe = new QToolButton;
    LpDetalhe->setObjectName(QStringLiteral("btDetalhe"));
    LpDetalhe->setDefaultAction(acDetalhe);
    LpDetalhe->setToolButtonStyle(Qt::ToolButtonTextOnly);
    LpBotoes->addWidget(new QLabel(QStringLiteral("<b>Lançamentos contábeis</b>")));
    LpBotoes->addStretch();
    LpBotoes->addWidget(LpDetalhe);
    LpLayoutHistorico->addLayout(LpBotoes);
    grHistorico->setObjectName(QStringLiteral("grHistorico"));
    grHistorico->SetSomenteLeitura(true);
    // With this policy Qt builds the context menu from the widget's own actions, so adding
    // acDetalhe to the grid is enough to offer it there.
    grHistorico->setContextMenuPolicy(Qt::ActionsContextMenu);
    grHistorico->addAction(acDetalhe);
    LpLayoutHistorico->addWidget(grHistorico, 1);
    if (auto *LpRaiz = qobject_cast<QVBoxLayout *>(layout())) {
        // The supplier's group keeps its height and the panel takes the rest, so enlarging the
        // window shows more entries.
        LpRaiz->setStretchFactor(GrupoCadastro(), 0);
        LpRaiz->insertWidget(LpRaiz->indexOf(GrupoCadastro()) + 1, LpHistorico, 1);
    }
    // The bound names are the aliases of the list query, so these fields show the current row of
    // memDados without another read.
    dsEdicao->Liga(edNome, QStringLiteral("NOME"));
    dsEdicao->Liga(edApelido, QStringLiteral("APELIDO"));
    dsEdicao->Liga(edDocumento, QStringLiteral("DOCUMENTO"));
    dsEdicao->Liga(edSaldo, QStringLiteral("SALDO"));
    // Held in a QPointer, which turns null if the module is destroyed before the form. With an
    // owner of another class it is null from the start and the grid gets no dataset.
    FpModulo = qobject_cast<TdmSPAG_SaldoFornecedor *>(poDono);
    if (TdmSPAG_SaldoFornecedor *LpModulo = FpModulo) {
        grHistorico->SetDataSet(LpModulo->QHistorico);
        // The button, the context menu and the double click all end in the same method, so its
        // guard covers the three.
        connect(acDetalhe, &QAction::triggered, LpModulo, &TdmSPAG_SaldoFornecedor::Detalhe);
        connect(grHistorico, &QAbstractItemView::doubleClicked, LpModulo, &TdmSPAG_SaldoFornecedor::Detalhe);
    }
    resize(1100, 600);
}

// Loads the entries of the supplier being shown, each time the form prepares its fields.
void TFSPAG_SaldoFornecedor_Consulta::PreparaCampos()
{
    T_FormCadastro::PreparaCampos();
    TdmSPAG_SaldoFornecedor *LpModulo = FpModulo;
    if (!LpModulo)
        return;
    // Closed first, so that Open runs the query again with the new supplier and does not keep the
    // previous one's rows.
    LpModulo->QHistorico->Close();
    LpModulo->QHistorico->SetVariable(QStringLiteral("CODFORNECEDOR"),
                                      LpModulo->memDados->FieldByName(QStringLiteral("CODFORNECEDOR")).AsVariant());
    LpModulo->QHistorico->Open();
    edSaldo->setButtonSymbols(QAbstractSpinBox::NoButtons);
    kvEmpresaControles::Colunas(grHistorico, {{"CODLANCAMENTO", "ID Lançamento", 85, true, QStringLiteral("0")},
                                {"CODEMPRESA", "ID Empresa", 70, true, QStringLiteral("0")},
                                {"EMPRESA", "Empresa", 160},
                                {"ANO", "Ano", 45, true, QStringLiteral("0")},
                                {"MES", "Mês", 35, true, QStringLiteral("0")},
                                {"LOTE", "Lote", 55, true, QStringLiteral("0")},
                                {"ITEM", "Item", 40, true, QStringLiteral("0")},
                                {"CODPLANOCONTA", "ID Conta", 65, true, QStringLiteral("0")},
                                {"ESTRUTURA", "Conta contábil", 95},
                                {"DESCRCONTA", "Nome da conta contábil", 150},
                                {"DTDOCUMENTO", "Dt.Documento", 85},
                                {"DOCUMENTO", "Documento", 90},
                                {"HISTORICO", "Histórico", 260},
                                {"CODCCUSTO", "ID C.Custo", 65, true, QStringLiteral("0")},
                                {"CODCC", "C.Custo", 55, true, QStringLiteral("0")},
                                {"DESCRCCUSTO", "Centro de custo", 120},
                                {"DEBITO", "Débito", 90, true, CsDebitoCredito},
                                {"CREDITO", "Crédito", 90, true, CsDebitoCredito},
                                {"NOMELOTE", "Nome do Lote", 110},
                                {"DHLANCAMENTO", "Lançado em", 120},
                                {"FORMALANCAMENTO", "Forma do lançamento", 120}});
    // The totals use the plain money format, so a total of zero is printed, whereas the cells
    // above leave a zero blank.
    grHistorico->Rodape()->DefineResumos({{QStringLiteral("DEBITO"), TkvTipoResumo::Soma, QString(), CsDinheiro},
                                          {QStringLiteral("CREDITO"), TkvTipoResumo::Soma, QString(), CsDinheiro}});
}

// The entries are closed before the base releases its own data; the test covers a module that is
// already gone.
void TFSPAG_SaldoFornecedor_Consulta::LiberaDados()
{
    if (FpModulo)
        FpModulo->QHistorico->Close();
    T_FormCadastro::LiberaDados();
}
