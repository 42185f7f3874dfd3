/*
 * Shows one received invoice, read only, with its header in one grid and its items in another. The
 * constructor prepares the two queries, and CarregaFicha runs them for the id in FiID and fills
 * the grids. A click on the PDF or XML column of the header leads through CelulaClicada to
 * MostraPDF or MostraXML, which read the file's bytes from the open header record. The two windows
 * they open are held in guarded pointers, so at most one of each is kept, and both go away with
 * the sheet.
 */
#include "GXR_Ficha_CREC_Receb.h"

#include "KOVADBGrid.h"
#include "KOVA_Documento_Mostra.h"
#include "dmPrincipal.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The grid has no parent yet; the layout it is added to gives it one. Selection is by cell because
// the user clicks on single cells of the header, such as the PDF.
TkvGridDBTableView *Grade(const char *psNome)
{
    auto *LpGrade = new TkvGridDBTableView;
    LpGrade->setObjectName(QLatin1String(psNome));
    LpGrade->SetSomenteLeitura(true);
    LpGrade->Navegador()->setVisible(false);
    LpGrade->setSelectionBehavior(QAbstractItemView::SelectItems);
    return LpGrade;
}

}  // namespace

// Nothing is read here: the datasets get their SQL and their declared variable, while session and
// value come in CarregaFicha.
TTFicha_CREC_Receb::TTFicha_CREC_Receb(QWidget *pPai)
    : T_FormFicha(pPai)
    , tvNota(Grade("tvNota"))
    , tvItens(Grade("tvItens"))
    , QNota(new TkvOracleDataSet(this))
    , QItens(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("TFicha_CREC_Receb"));
    setWindowTitle(QStringLiteral("Ficha do recebimento"));
    auto *LpCaixa = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpCaixa);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpNota = new QGroupBox(QStringLiteral("Nota fiscal recebida"));
    (new QVBoxLayout(LpNota))->addWidget(tvNota);
    auto *LpItens = new QGroupBox(QStringLiteral("Itens"));
    (new QVBoxLayout(LpItens))->addWidget(tvItens);
    tvNota->setMaximumHeight(90);
    LpLayout->addWidget(LpNota);
    // The stretch of 1 gives the items the spare height, while the header is held to 90 pixels.
    LpLayout->addWidget(LpItens, 1);
    LayoutCadastro()->addWidget(LpCaixa, 1);
    QNota->setObjectName(QStringLiteral("QNota"));
    // The query takes c.* because MostraPDF and MostraXML need BLOBNFE and BLOBXML, which are not
    // among the columns defined for the grid.
    QNota->SetSQL(QStringLiteral("SELECT c.* FROM vw_crec_nf c WHERE c.CodNF = :CODNF"));
    QNota->DeclareVariable(QStringLiteral("CODNF"));
    QItens->setObjectName(QStringLiteral("QItens"));
    // The purchase orders come from a function called for each item with the invoice and product
    // codes; the cast limits the text to 200 characters.
    QItens->SetSQL(QStringLiteral("SELECT c.*, CAST(pkgcrec.pedidosnf(c.codnf, c.codproduto) AS varchar(200)) AS v_pedidos "
                                  "FROM vw_crec_nfitem c WHERE c.codnf = :CODNF ORDER BY c.item"));
    QItens->DeclareVariable(QStringLiteral("CODNF"));
    connect(tvNota, &QAbstractItemView::clicked, this, &TTFicha_CREC_Receb::CelulaClicada);
    resize(1100, 460);
}

// MostraPDF gives the viewer no parent, so without this delete it could outlive the sheet. A
// window already destroyed leaves its QPointer null, and deleting null does nothing.
TTFicha_CREC_Receb::~TTFicha_CREC_Receb()
{
    delete FpPDF.data();
    delete FpXML.data();
}

// For both datasets the session and the variable are set before Open, since the query needs them.
// A header without records ends the load with an exception before any grid is bound.
void TTFicha_CREC_Receb::CarregaFicha()
{
    for (TkvOracleDataSet *LpDados : {QNota, QItens}) {
        // Taken at load time, not in the constructor; without a main data module the session is
        // null.
        LpDados->SetSession(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr);
        LpDados->SetVariable(QStringLiteral("CODNF"), FiID);
        LpDados->Open();
    }
    if (QNota->IsEmpty())
        throw std::runtime_error(QStringLiteral("Recebimento %1 não encontrado.").arg(FiID).toStdString());
    setWindowTitle(QStringLiteral("Ficha do recebimento %1").arg(FiID));
    tvNota->SetDataSet(QNota);
    // CelulaClicada compares the field names PDFNOTAFISCAL and XML, so renaming either field here
    // or in the view would leave its click without effect.
    tvNota->DefineColunas({{QStringLiteral("CODNF"), QStringLiteral("ID Recebimento"), 90},
                           {QStringLiteral("CODEMPRESA"), QStringLiteral("ID Empresa"), 70},
                           {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 160},
                           {QStringLiteral("CODFORNECEDOR"), QStringLiteral("ID Fornecedor"), 80},
                           {QStringLiteral("FORNECEDOR"), QStringLiteral("Nome do fornecedor"), 160},
                           {QStringLiteral("DHREGISTRO"), QStringLiteral("Registrado em"), 120},
                           {QStringLiteral("USUARIO"), QStringLiteral("Registrado por"), 110},
                           {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 80},
                           {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Tipo do documento"), 90},
                           {QStringLiteral("MODELO"), QStringLiteral("Modelo"), 50},
                           {QStringLiteral("SERIE"), QStringLiteral("Série"), 45},
                           {QStringLiteral("NUMERO"), QStringLiteral("Número"), 60},
                           {QStringLiteral("DTEMISSAO"), QStringLiteral("Dt.Emissão"), 85},
                           {QStringLiteral("NATUREZAOPERACAO"), QStringLiteral("Natureza da operação"), 140},
                           {QStringLiteral("DTRECEBIMENTO"), QStringLiteral("Dt.Recebimento"), 95},
                           {QStringLiteral("OBSERVACAOFISCAL"), QStringLiteral("Observação fiscal"), 140},
                           {QStringLiteral("OBSERVACAORECEBIMENTO"), QStringLiteral("Observação de recebimento"), 160},
                           {QStringLiteral("SITUACAOFINANCEIRO"), QStringLiteral("Situação financeiro"), 110},
                           {QStringLiteral("PDFNOTAFISCAL"), QStringLiteral("PDF Nota fiscal"), 95},
                           {QStringLiteral("XML"), QStringLiteral("XML"), 70}});
    tvItens->SetDataSet(QItens);
    // The two money columns carry a format with a thousands separator and two decimals, so 1234.5
    // shows its cents as 50.
    tvItens->DefineColunas({{QStringLiteral("ITEM"), QStringLiteral("Item"), 45},
                            {QStringLiteral("CODPRODUTO"), QStringLiteral("ID Produto"), 75},
                            {QStringLiteral("CODMOVIMENTACAO"), QStringLiteral("ID Movimentação"), 100},
                            {QStringLiteral("CODIGOPRODUTO"), QStringLiteral("Código do produto"), 110},
                            {QStringLiteral("NOMEPRODUTO"), QStringLiteral("Nome do produto"), 170},
                            {QStringLiteral("NOMEPRODUTOFORNECEDOR"), QStringLiteral("Nome do produto no fornecedor"), 180},
                            {QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("Código no fornecedor"), 110},
                            {QStringLiteral("QTDE"), QStringLiteral("Qtde."), 60},
                            {QStringLiteral("UNIDADE"), QStringLiteral("Un."), 40},
                            {QStringLiteral("PRECOUNITARIO"), QStringLiteral("Preço Unitário"), 90, true, QStringLiteral("#,##0.00")},
                            {QStringLiteral("VALORTOTAL"), QStringLiteral("Valor Total"), 90, true, QStringLiteral("#,##0.00")},
                            {QStringLiteral("V_PEDIDOS"), QStringLiteral("Pedidos de compra"), 120}});
}

// Only the PDF and XML columns react. The row number serves to discard clicks outside a record;
// the content is then read from the current record of QNota.
void TTFicha_CREC_Receb::CelulaClicada(const QModelIndex &pIndice)
{
    const int LiLinha = tvNota->Modelo() ? tvNota->Modelo()->LinhaDataSet(pIndice) : -1;
    if (LiLinha < 0)
        return;
    // The grid column is used directly as a field index of QNota. This needs the model's columns
    // to follow the field order of the query, not the order given to DefineColunas.
    const QString LsCampo = QNota->Field(pIndice.column()).FieldName();
    if (LsCampo == QLatin1String("PDFNOTAFISCAL"))
        MostraPDF();
    else if (LsCampo == QLatin1String("XML"))
        MostraXML();
}

// A closed dataset and an invoice without a PDF both give empty bytes and so a null result, with
// any viewer opened earlier left as it was. The sheet keeps hold of the returned window, so the
// caller must not delete it.
TFKOVA_Documento_Mostra *TTFicha_CREC_Receb::MostraPDF()
{
    const QByteArray LConteudo = QNota->Active() ? QNota->FieldByName(QStringLiteral("BLOBNFE")).AsBytes() : QByteArray();
    if (LConteudo.isEmpty())
        return nullptr;
    // The former viewer goes first, because the assignment below would drop the only pointer to it
    // held here.
    delete FpPDF.data();
    FpPDF = TFKOVA_Documento_Mostra::MostraPDF(LConteudo, QStringLiteral("Nota fiscal do recebimento %1").arg(FiID));
    return FpPDF;
}

QDialog *TTFicha_CREC_Receb::MostraXML()
{
    // As with the PDF, a closed dataset or an empty field returns null before the previous dialog
    // is touched.
    const QByteArray LConteudo = QNota->Active() ? QNota->FieldByName(QStringLiteral("BLOBXML")).AsBytes() : QByteArray();
    if (LConteudo.isEmpty())
        return nullptr;
    delete FpXML.data();
    // The dialog belongs to the sheet and has no delete-on-close attribute, so closing it only
    // hides it; it is freed by the next call or with the sheet.
    auto *LpDialogo = new QDialog(this);
    LpDialogo->setObjectName(QStringLiteral("dlgXML"));
    LpDialogo->setWindowTitle(QStringLiteral("XML do recebimento %1").arg(FiID));
    // The bytes are read as UTF-8 whatever encoding the XML declares. The editor holds its own
    // text, so the dialog stays readable after the dataset closes.
    auto *LpTexto = new QPlainTextEdit(QString::fromUtf8(LConteudo), LpDialogo);
    LpTexto->setObjectName(QStringLiteral("txtXML"));
    LpTexto->setReadOnly(true);
    (new QVBoxLayout(LpDialogo))->addWidget(LpTexto);
    LpDialogo->resize(700, 460);
    // Shown without blocking, so the sheet stays usable and the caller gets the dialog at once.
    LpDialogo->show();
    FpXML = LpDialogo;
    return LpDialogo;
}

// Closes the queries before the base class handles the event. From then on MostraPDF and MostraXML
// find an inactive dataset and return null.
void TTFicha_CREC_Receb::closeEvent(QCloseEvent *pEvento)
{
    QNota->Close();
    QItens->Close();
    T_FormFicha::closeEvent(pEvento);
}
