/*
 * Shows one payment lot as a heading above a grid of its instalments, and registers the sheets for
 * lots and payable titles by origin type. The constructor builds the widgets and prepares the
 * grid's query without running it. CarregaFicha then reads the lot numbered FiID, writes the
 * heading, and opens the grid's query for the same lot.
 */
#include "GXRFichaLancamento_Lote.h"

#include "GXRFichaLancamento.h"
#include "GXRFichaLancamento_TituloCP.h"

#include "KOVADBGrid.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRodapeGrade.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The sheets of the origins payables owns: a payment lot and a payable title.
const bool GRegistradas = [] {
    // Runs during static initialisation, before anything asks for a sheet through main;
    // GRegistradas exists only to trigger it. Registra must therefore not rely on a static object
    // of another source file being built already, as that order is not fixed.
    TGXRFichaLancamento::Registra(TGXRFichaLancamento::CiLotePagamento,
                                  [](int piID) { T_FormFicha::MostraFicha<TFGXRFichaLancamento_Lote>(piID); });
    TGXRFichaLancamento::Registra(TGXRFichaLancamento::CiTituloPagar,
                                  [](int piID) { T_FormFicha::MostraFicha<TFGXRFichaLancamento_TituloCP>(piID); });
    return true;
}();

}  // namespace

TFGXRFichaLancamento_Lote::TFGXRFichaLancamento_Lote(QWidget *pPai)
    : T_FormFicha(pPai), lbLote(new QLabel), tvTransacoes(new TkvGridDBTableView), QTransacoes(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("FGXRFichaLancamento_Lote"));
    setWindowTitle(QStringLiteral("Lote de Pagamento"));
    lbLote->setObjectName(QStringLiteral("lbLote"));
    lbLote->setTextFormat(Qt::RichText);
    tvTransacoes->setObjectName(QStringLiteral("tvTransacoes"));
    tvTransacoes->Navegador()->setVisible(false);
    tvTransacoes->SetSomenteLeitura(true);
    auto *LpColuna = new QVBoxLayout;
    LpColuna->addWidget(lbLote);
    LpColuna->addWidget(tvTransacoes, 1);
    LayoutCadastro()->addLayout(LpColuna, 1);
    QTransacoes->setObjectName(QStringLiteral("QTransacoes"));
    // Ordering by transaction first keeps the instalments of one transaction on adjacent rows.
    QTransacoes->SetSQL(QStringLiteral("SELECT t.* FROM vw_fin_lotepagtotrans t WHERE t.CodLote = :CODLOTE "
                                       "ORDER BY t.CodTransacao, t.CodTituloVencimento"));
    QTransacoes->DeclareVariable(QStringLiteral("CODLOTE"));
    resize(900, 500);
}

void TFGXRFichaLancamento_Lote::CarregaFicha()
{
    TkvOracleSession *LpSessao = dmPrincipal ? dmPrincipal->SessaoORCL : nullptr;
    TkvOracleDataSet LLote;
    LLote.SetSession(LpSessao);
    // The total is a subquery rather than a join, so a lot without instalments still returns its
    // row and IsEmpty means that the lot itself was not found.
    LLote.SetSQL(QStringLiteral("SELECT l.*, (SELECT sum(t.TotalAPagar) FROM vw_fin_lotepagtotrans t WHERE t.CodLote = l.CodLote) "
                                "AS v_TotalLote FROM vw_fin_lotepagto l WHERE l.CodLote = :CODLOTE"));
    LLote.SetVariable(QStringLiteral("CODLOTE"), FiID);
    LLote.Open();
    // Raised before the heading, title or grid is touched, so a failed load leaves no half-filled
    // sheet.
    if (LLote.IsEmpty())
        throw std::runtime_error(QStringLiteral("Lote de pagamento %1 não encontrado.").arg(FiID).toStdString());
    // The label shows rich text, so field values are escaped; a name containing a less-than sign
    // would otherwise be read as markup.
    auto Texto = [&LLote](const char *psCampo) {
        return LLote.FieldByName(QLatin1String(psCampo)).AsVariant().toString().toHtmlEscaped();
    };
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    // All values go into a single arg call, so a percent sign and number inside a name is not
    // taken for a later placeholder. The total is parsed with a decimal point and printed the
    // Brazilian way: 1234.5 becomes 1.234,50, and an empty text becomes 0,00.
    lbLote->setText(QStringLiteral("<b>Lote %1</b> — %2<br>Conta: %3 (%4)<br>Tipo: %5 — Situação: %6 em %7<br>Total do lote: %8")
                        .arg(QString::number(FiID), Texto("V_EMPRESA"), Texto("V_NOMECONTA"), Texto("V_CONTA"),
                             Texto("V_TIPOBAIXA"), Texto("V_SITUACAO"),
                             LLote.FieldByName(QStringLiteral("DHSITUACAO")).AsVariant().toDateTime().toString(
                                 QStringLiteral("dd/MM/yyyy HH:mm")),
                             LLocal.toString(LLote.FieldByName(QStringLiteral("V_TOTALLOTE")).AsVariant().toString().toDouble(),
                                             'f', 2)));
    setWindowTitle(QStringLiteral("Lote de Pagamento %1").arg(FiID));
    // Unlike LLote, whose values are copied into the label, this data set belongs to the form
    // because the grid still uses it after the method returns. The lot must be set before Open,
    // which runs the query.
    QTransacoes->SetSession(LpSessao);
    QTransacoes->SetVariable(QStringLiteral("CODLOTE"), FiID);
    QTransacoes->Open();
    tvTransacoes->SetDataSet(QTransacoes);
    // The query selects t.*, so these names depend on the columns of vw_fin_lotepagtotrans;
    // renaming one there affects this list. TOTALAPAGAR is the column summed in the heading.
    tvTransacoes->DefineColunas({{QStringLiteral("V_NOMETRANSACAO"), QStringLiteral("Transação"), 170},
                                 {QStringLiteral("CODIGODOCUMENTO"), QStringLiteral("Título"), 65},
                                 {QStringLiteral("NOMINAL"), QStringLiteral("Nominal"), 200},
                                 {QStringLiteral("DTVENCIMENTOREAL"), QStringLiteral("Vencimento"), 90},
                                 {QStringLiteral("TOTALAPAGAR"), QStringLiteral("Valor"), 100, true, QStringLiteral("#,##0.00")},
                                 {QStringLiteral("V_SITUACAO"), QStringLiteral("Situação"), 130},
                                 {QStringLiteral("DTPAGAMENTO"), QStringLiteral("Pagamento"), 90},
                                 {QStringLiteral("V_TPPAGAMENTO"), QStringLiteral("Forma do pagamento"), 130}});
}
