/*
 * Fills a read-only sheet for one invoice: a block of fields from a single row of vw_sfct_nota,
 * and three tabs with its items, instalments and sent e-mails. The CaCampos table drives the block
 * twice, in the constructor to build one edit per column and in CarregaFicha to fill them, so the
 * two steps agree on the set. The tab queries get their SQL in the constructor, but their session,
 * invoice number and grid only in Abre, at load time. The sheet also registers itself for two
 * entry kinds during static initialisation.
 */
#include "GXRFichaLancamento_NotaFiscal.h"

#include "GXRFichaLancamento.h"
#include "KOVADBGrid.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Valor does more than choose the conversion in Formata: the constructor also right-aligns the
// edits that have it.
enum class TFormato { Texto, Data, Valor };

// The column name serves as the key in FaCampos and, after "ed", as the object name of the edit.
// The title has accented letters and is read as UTF-8.
struct TCampoNota {
    const char *sCampo;
    const char *sTitulo;
    TFormato eFormato;
};
// The order here is the order on screen, three fields to a row. Names have to be in upper case,
// because Texto upper-cases what it looks up, and have to be columns of vw_sfct_nota, because
// CarregaFicha reads each of them.
constexpr TCampoNota CaCampos[] = {
    {"NOTAFISCAL", "Nota fiscal", TFormato::Texto},      {"DTEMISSAO", "Emissão", TFormato::Data},
    {"V_SITUACAO", "Situação", TFormato::Texto},         {"V_REFERENCIA", "Referência", TFormato::Texto},
    {"V_EMPRESA", "Empresa", TFormato::Texto},           {"V_CLIENTE", "Cliente", TFormato::Texto},
    {"V_DOCUMENTO", "CNPJ/CPF", TFormato::Texto},        {"V_CONTRATO", "Contrato", TFormato::Texto},
    {"V_PLANILHA", "Planilha", TFormato::Texto},         {"NUMRPS", "RPS", TFormato::Texto},
    {"NUMNFSE", "NFS-e", TFormato::Texto},               {"CODVERIFICACAO", "Código de verificação", TFormato::Texto},
    {"V_VALORBRUTO", "Valor bruto", TFormato::Valor},    {"V_DEDUCOES", "Deduções", TFormato::Valor},
    {"V_VALORISS", "ISS", TFormato::Valor},              {"V_VALORLIQUIDO", "Valor líquido", TFormato::Valor},
    {"DTCANCELA", "Cancelada em", TFormato::Data},
};

QString Formata(const QVariant &pvValor, TFormato peFormato)
{
    // A null leaves the edit blank, so a missing amount is not mistaken for 0,00.
    if (pvValor.isNull())
        return QString();
    switch (peFormato) {
    case TFormato::Valor:
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pvValor.toString().toDouble(), 'f', 2);
    case TFormato::Data:
        return pvValor.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    case TFormato::Texto:
        break;
    }
    return pvValor.toString();
}

TkvGridDBTableView *NovaGrade(const char *psNome)
{
    // Made without a parent; addTab in the constructor hands the grid over to pcDetalhes.
    auto *LpGrade = new TkvGridDBTableView;
    LpGrade->setObjectName(QLatin1String(psNome));
    LpGrade->Navegador()->setVisible(false);
    LpGrade->SetSomenteLeitura(true);
    return LpGrade;
}

TkvOracleDataSet *NovaConsulta(QObject *poDono, const char *psNome, const QString &psSQL)
{
    auto *LpConsulta = new TkvOracleDataSet(poDono);
    LpConsulta->setObjectName(QLatin1String(psNome));
    LpConsulta->SetSQL(psSQL);
    // This is the one variable declared, so each SQL text passed in has to filter by :CODNOTA. The
    // query is not opened here.
    LpConsulta->DeclareVariable(QStringLiteral("CODNOTA"));
    return LpConsulta;
}

void Abre(TkvOracleDataSet *poConsulta, int piCodNota, TkvGridDBTableView *poGrade, const QList<TkvColunaGrade> &paColunas)
{
    // The session is looked up at each load and not when the sheet is built; without dmPrincipal a
    // null session is set.
    poConsulta->SetSession(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr);
    poConsulta->SetVariable(QStringLiteral("CODNOTA"), piCodNota);
    poConsulta->Open();
    poGrade->SetDataSet(poConsulta);
    poGrade->DefineColunas(paColunas);
    // Masks refer to columns by name, so they are applied after the columns are defined. Columns
    // with an empty mask are skipped.
    for (const TkvColunaGrade &LColuna : paColunas)
        if (LColuna.sMascara.isEmpty() == false)
            poGrade->DefineMascara(LColuna.sCampo, LColuna.sMascara);
}

// The sheet of the invoice kinds, for the screens that cannot include billing.
const bool GRegistrada = [] {
    // This runs as the initialiser of GRegistrada, when no QApplication can be counted on, so it
    // only stores callbacks and builds no widget. Both kinds open the same sheet.
    for (int LiTipo : {TGXRFichaLancamento::CiNotaFiscal, TGXRFichaLancamento::CiNotaFiscalServico})
        TGXRFichaLancamento::Registra(LiTipo, [](int piID) { TFGXRFichaLancamento_NotaFiscal::MostraNota(piID); });
    return true;
}();

}  // namespace

TFGXRFichaLancamento_NotaFiscal::TFGXRFichaLancamento_NotaFiscal(QWidget *pPai)
    : T_FormFicha(pPai)
    , pcDetalhes(new QTabWidget)
    , tvItens(NovaGrade("tvItens"))
    , tvCobranca(NovaGrade("tvCobranca"))
    , tvEmails(NovaGrade("tvEmails"))
    , QItens(NovaConsulta(this, "QItens",
                          QStringLiteral("SELECT i.CodItem, i.v_Servico, i.Texto, i.ValorBruto, i.Deducoes, i.ValorDesc,"
                                         " i.PercISS, i.ValorISS FROM vw_sfct_notaitem i WHERE i.CodNota = :CODNOTA"
                                         " ORDER BY i.CodItem")))
    , QCobranca(NovaConsulta(this, "QCobranca",
                             QStringLiteral("SELECT c.Parcela, c.DtVencimento, c.Valor, c.v_Conta, c.NossoNumero,"
                                            " c.LinhaDigitavel, c.DtRecebimento, c.ValorRecebido FROM vw_sfct_cobranca c"
                                            " WHERE c.CodNota = :CODNOTA ORDER BY c.Parcela")))
    , QEmails(NovaConsulta(this, "QEmails",
                           QStringLiteral("SELECT e.Email, e.DhEnvio FROM vw_sfct_emailnota e WHERE e.CodNota = :CODNOTA"
                                          " ORDER BY e.Email")))
{
    setObjectName(QStringLiteral("FGXRFichaLancamento_NotaFiscal"));
    setWindowTitle(QStringLiteral("Nota Fiscal"));
    auto *LpDados = new QGroupBox(QStringLiteral("Nota fiscal"));
    LpDados->setObjectName(QStringLiteral("gbNota"));
    auto *LpGrade = new QGridLayout(LpDados);
    int LiItem = 0;
    for (const TCampoNota &LCampo : CaCampos) {
        auto *LpEdit = new QLineEdit;
        LpEdit->setObjectName(QStringLiteral("ed") + QLatin1String(LCampo.sCampo));
        LpEdit->setReadOnly(true);
        if (LCampo.eFormato == TFormato::Valor)
            LpEdit->setAlignment(Qt::AlignRight);
        // Each field takes two grid columns, label and edit. Item 4, V_EMPRESA, goes to row 1 with
        // its label in column 2 and its edit in column 3.
        const int LiLinha = LiItem / 3, LiColuna = (LiItem % 3) * 2;
        LpGrade->addWidget(new QLabel(QString::fromUtf8(LCampo.sTitulo) + QLatin1Char(':')), LiLinha, LiColuna, Qt::AlignRight);
        LpGrade->addWidget(LpEdit, LiLinha, LiColuna + 1);
        FaCampos.insert(QLatin1String(LCampo.sCampo), LpEdit);
        ++LiItem;
    }
    // Columns 1, 3 and 5 hold the edits, so they share the spare width and the labels stay narrow.
    for (int LiColuna : {1, 3, 5})
        LpGrade->setColumnStretch(LiColuna, 1);
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pcDetalhes->addTab(tvItens, QStringLiteral("Itens"));
    pcDetalhes->addTab(tvCobranca, QStringLiteral("Parcelas da cobrança"));
    pcDetalhes->addTab(tvEmails, QStringLiteral("E-mails enviados"));
    auto *LpColuna = new QVBoxLayout;
    LpColuna->addWidget(LpDados);
    LpColuna->addWidget(pcDetalhes, 1);
    LayoutCadastro()->addLayout(LpColuna, 1);
    resize(1000, 600);
}

void TFGXRFichaLancamento_NotaFiscal::MostraNota(int piCodNota)
{
    T_FormFicha::MostraFicha<TFGXRFichaLancamento_NotaFiscal>(piCodNota);
}

QString TFGXRFichaLancamento_NotaFiscal::Texto(const QString &psCampo) const
{
    // Any letter case is accepted. An unknown column gives an empty string, just as a null value
    // does.
    const QLineEdit *LpEdit = FaCampos.value(psCampo.toUpper());
    return LpEdit ? LpEdit->text() : QString();
}

void TFGXRFichaLancamento_NotaFiscal::CarregaFicha()
{
    TkvOracleDataSet LNota;
    LNota.SetSession(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr);
    LNota.SetSQL(QStringLiteral("SELECT n.* FROM vw_sfct_nota n WHERE n.CodNota = :CODNOTA"));
    LNota.SetVariable(QStringLiteral("CODNOTA"), FiID);
    LNota.Open();
    // The exception leaves before an edit, the title or a tab has been touched, so a missing
    // invoice never shows as a half-filled sheet.
    if (LNota.IsEmpty())
        throw std::runtime_error(QStringLiteral("Nota fiscal %1 não encontrada.").arg(FiID).toStdString());
    // The looked-up edit is used without a null check because the constructor inserted one for
    // each entry of this same table.
    for (const TCampoNota &LCampo : CaCampos)
        FaCampos.value(QLatin1String(LCampo.sCampo))
            ->setText(Formata(LNota.FieldByName(QLatin1String(LCampo.sCampo)).AsVariant(), LCampo.eFormato));
    // The title is read back from the edits, so it has to come after the loop that fills them.
    setWindowTitle(QStringLiteral("Nota Fiscal ") + Texto(QStringLiteral("NOTAFISCAL")) + QStringLiteral(" - ")
                   + Texto(QStringLiteral("V_CLIENTE")));
    const QString LsValor = QStringLiteral("#,##0.00");
    // The names here repeat the columns selected by QItens in the constructor, in upper case; a
    // column added to the tab needs both places. The same holds for the other two tabs.
    Abre(QItens, FiID, tvItens,
         {{QStringLiteral("CODITEM"), QStringLiteral("Item"), 50},
          {QStringLiteral("V_SERVICO"), QStringLiteral("Serviço"), 160},
          {QStringLiteral("TEXTO"), QStringLiteral("Discriminação"), 300},
          {QStringLiteral("VALORBRUTO"), QStringLiteral("Valor bruto"), 100, true, LsValor},
          {QStringLiteral("DEDUCOES"), QStringLiteral("Deduções"), 90, true, LsValor},
          {QStringLiteral("VALORDESC"), QStringLiteral("Desconto"), 90, true, LsValor},
          {QStringLiteral("PERCISS"), QStringLiteral("% ISS"), 60, true, QStringLiteral("#,##0.00")},
          {QStringLiteral("VALORISS"), QStringLiteral("ISS"), 90, true, LsValor}});
    Abre(QCobranca, FiID, tvCobranca,
         {{QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 60},
          {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Vencimento"), 90},
          {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, true, LsValor},
          {QStringLiteral("V_CONTA"), QStringLiteral("Conta"), 160},
          {QStringLiteral("NOSSONUMERO"), QStringLiteral("Nosso número"), 110},
          {QStringLiteral("LINHADIGITAVEL"), QStringLiteral("Linha digitável"), 200},
          {QStringLiteral("DTRECEBIMENTO"), QStringLiteral("Recebido em"), 90},
          {QStringLiteral("VALORRECEBIDO"), QStringLiteral("Valor recebido"), 100, true, LsValor}});
    // No column here has a mask, so the send time appears as the grid itself formats it.
    Abre(QEmails, FiID, tvEmails,
         {{QStringLiteral("EMAIL"), QStringLiteral("E-mail"), 320}, {QStringLiteral("DHENVIO"), QStringLiteral("Enviado em"), 140}});
}
