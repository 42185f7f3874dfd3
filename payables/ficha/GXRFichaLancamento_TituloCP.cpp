/*
 * Fills a read-only sheet for one payable title from two queries, one for the header row and one
 * for the instalments. The constructor builds one line edit per entry of CaCampos and keeps it in
 * FaCampos under the column name; CarregaFicha later walks the same table to fill them. FiID must
 * hold the title's code before CarregaFicha runs, as both queries take it as their parameter.
 */
#include "GXRFichaLancamento_TituloCP.h"

#include "KOVADBGrid.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The header's fields: column, caption, money.
struct TCampoFicha {
    // Also the key in FaCampos, so it is written in upper case: Texto converts the name it is
    // given to upper case before looking it up.
    const char *sCampo;
    const char *sTitulo;
    bool bDinheiro;
};
// The order here is the order on screen, two fields to a row from left to right. A column added
// here is read by name from the title's row, so vw_fin_titulo has to supply it.
constexpr TCampoFicha CaCampos[] = {
    {"CODIGODOCUMENTO", "Documento interno", false}, {"SITUACAO", "Situação", false},
    {"DOCUMENTO", "Tipo do documento", false},       {"NUMERODOCUMENTO", "Número", false},
    {"FORNECEDOR", "Favorecido", false},             {"V_CNPJCPF", "CNPJ/CPF", false},
    {"NOMINAL", "Nominal", false},                   {"DTEMISSAODOCUMENTO", "Emissão", false},
    {"USUARIO", "Cadastrado por", false},            {"DHCADASTRO", "Cadastrado em", false},
    {"VALORTITULO", "Valor do título", true},        {"VALORPAGTO", "Total a pagar", true},
    {"VALORPAGO", "Total pago", true},               {"SALDOAPAGAR", "Saldo a pagar", true},
    {"OBSERVACAO", "Observação", false},
};

// Asked for at each load and not kept in the form; gives null while dmPrincipal does not exist.
TkvOracleSession *Sessao()
{
    return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr;
}

// Chooses the text by case: null first, then money, then date and time, then the variant's own
// text. Because null is tested before money, a missing amount shows as blank and not as 0,00.
QString TextoDoValor(const QVariant &pvValor, bool pbDinheiro)
{
    if (pvValor.isNull())
        return QString();
    // Goes through text, so a number and a decimal string end alike: 1234.5 is shown as 1.234,50.
    if (pbDinheiro)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pvValor.toString().toDouble(), 'f', 2);
    if (pvValor.typeId() == QMetaType::QDateTime) {
        const QDateTime LdValor = pvValor.toDateTime();
        // A time of exactly 00:00 counts as a plain date and is left off; 14:30 is shown after the
        // date.
        return LdValor.toString(LdValor.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    return pvValor.toString();
}

// Opened by name where payables may not be included (a reimbursement's release history).
const bool GRegistrada = [] {
    // Runs with the static initialisation, so the class is registered without anyone calling into
    // it. The factory ignores the owner it receives and returns a form without a parent, so no
    // parent will delete it.
    TkvRegistroClasses::Registra(QStringLiteral("TFGXRFichaLancamento_TituloCP"),
                                 [](QObject *) -> QObject * { return new TFGXRFichaLancamento_TituloCP; });
    return true;
}();

}  // namespace

// Builds widgets and the instalments query only; nothing is read here, and the session is set when
// the sheet is loaded.
TFGXRFichaLancamento_TituloCP::TFGXRFichaLancamento_TituloCP(QWidget *pPai)
    : T_FormFicha(pPai), tvVencimentos(new TkvGridDBTableView), QVencimentos(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("FGXRFichaLancamento_TituloCP"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    auto *LpDados = new QGroupBox(QStringLiteral("Título"));
    LpDados->setObjectName(QStringLiteral("gbTitulo"));
    auto *LpGrade = new QGridLayout(LpDados);
    int LiItem = 0;
    for (const TCampoFicha &LCampo : CaCampos) {
        auto *LpEdit = new QLineEdit;
        LpEdit->setObjectName(QStringLiteral("ed") + QLatin1String(LCampo.sCampo));
        LpEdit->setReadOnly(true);
        if (LCampo.bDinheiro)
            LpEdit->setAlignment(Qt::AlignRight);
        // Each field takes two grid columns, caption and edit: item 5 goes to row 2, with its
        // caption in column 2 and its edit in column 3.
        const int LiLinha = LiItem / 2, LiColuna = (LiItem % 2) * 2;
        LpGrade->addWidget(new QLabel(QString::fromUtf8(LCampo.sTitulo) + QLatin1Char(':')), LiLinha, LiColuna, Qt::AlignRight);
        LpGrade->addWidget(LpEdit, LiLinha, LiColuna + 1);
        FaCampos.insert(QLatin1String(LCampo.sCampo), LpEdit);
        ++LiItem;
    }
    // Only the edit columns stretch; the captions keep their natural width.
    LpGrade->setColumnStretch(1, 1);
    LpGrade->setColumnStretch(3, 1);
    auto *LpParcelas = new QGroupBox(QStringLiteral("Vencimentos"));
    LpParcelas->setObjectName(QStringLiteral("gbVencimentos"));
    auto *LpLista = new QVBoxLayout(LpParcelas);
    tvVencimentos->setObjectName(QStringLiteral("tvVencimentos"));
    tvVencimentos->Navegador()->setVisible(false);
    tvVencimentos->SetSomenteLeitura(true);
    LpLista->addWidget(tvVencimentos);
    auto *LpColuna = new QVBoxLayout;
    LpColuna->addWidget(LpDados);
    LpColuna->addWidget(LpParcelas, 1);
    LayoutCadastro()->addLayout(LpColuna, 1);
    QVencimentos->setObjectName(QStringLiteral("QVencimentos"));
    QVencimentos->SetSQL(QStringLiteral("SELECT v.Parcela, v.DtVencimento, v.Valor, v.TotalExtra, v.TotalAPagar, v.Situacao, "
                                        "v.DtPagamento, v.NomeConta, v.CB_Barra FROM vw_fin_titulovencimento v "
                                        "WHERE v.CodTitulo = :CODTITULO ORDER BY v.Parcela"));
    QVencimentos->DeclareVariable(QStringLiteral("CODTITULO"));
    resize(900, 560);
}

// Accepts the name in either case. An unknown column gives an empty text, the same answer as a
// field without content.
QString TFGXRFichaLancamento_TituloCP::Texto(const QString &psCampo) const
{
    const QLineEdit *LpEdit = FaCampos.value(psCampo.toUpper());
    return LpEdit ? LpEdit->text() : QString();
}

void TFGXRFichaLancamento_TituloCP::CarregaFicha()
{
    // Local, since the header's values are copied into the edits; the instalments need a dataset
    // that lives with the form because the grid goes on showing it.
    TkvOracleDataSet LTitulo;
    LTitulo.SetSession(Sessao());
    LTitulo.SetSQL(QStringLiteral("SELECT t.* FROM vw_fin_titulo t WHERE t.CodTitulo = :CODTITULO"));
    LTitulo.SetVariable(QStringLiteral("CODTITULO"), FiID);
    LTitulo.Open();
    if (LTitulo.IsEmpty())
        throw std::runtime_error(QStringLiteral("Título a pagar %1 não encontrado.").arg(FiID).toStdString());
    // The constructor filled FaCampos from this same table, so the lookup finds an edit for each
    // entry.
    for (const TCampoFicha &LCampo : CaCampos)
        FaCampos.value(QLatin1String(LCampo.sCampo))
            ->setText(TextoDoValor(LTitulo.FieldByName(QLatin1String(LCampo.sCampo)).AsVariant(), LCampo.bDinheiro));
    // Built from the edits just filled, so it has to come after the loop.
    setWindowTitle(QStringLiteral("Título a Pagar ") + Texto(QStringLiteral("CODIGODOCUMENTO")) + QStringLiteral(" - ")
                   + Texto(QStringLiteral("FORNECEDOR")));
    QVencimentos->SetSession(Sessao());
    QVencimentos->SetVariable(QStringLiteral("CODTITULO"), FiID);
    QVencimentos->Open();
    tvVencimentos->SetDataSet(QVencimentos);
    tvVencimentos->DefineColunas({{QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 60},
                                  {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Vencimento"), 90},
                                  {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90},
                                  {QStringLiteral("TOTALEXTRA"), QStringLiteral("Extras"), 80},
                                  {QStringLiteral("TOTALAPAGAR"), QStringLiteral("Total a pagar"), 100},
                                  {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 120},
                                  {QStringLiteral("DTPAGAMENTO"), QStringLiteral("Pagamento"), 90},
                                  {QStringLiteral("NOMECONTA"), QStringLiteral("Conta"), 140},
                                  {QStringLiteral("CB_BARRA"), QStringLiteral("Código de barras"), 300}});
    for (const char *LsCampo : {"VALOR", "TOTALEXTRA", "TOTALAPAGAR"})
        tvVencimentos->DefineMascara(QLatin1String(LsCampo), QStringLiteral("#,##0.00"));
}
