/*
 * Builds the entry form for a document received against a supplier contract, and the small dialog
 * that attaches one file to it. The datasets live in the contract data module, which the form
 * reaches through the parent of its own dataset; the grids and the computed boxes show what that
 * module holds. A new value or reference date is written to the module's record and the module
 * then recomputes what depends on it. Saving checks the fields and attachments, the apportionment
 * errors and the sum of the instalments, in that order, before the module records the receipt and
 * the base form finishes.
 */
#include "Contrato_RecebeDocumento.h"

#include "Contrato.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace FINContrato;

namespace {

// Sets the object name and hands back the same pointer, so a control can be created, named and
// stored in one expression of the initialiser list. The template keeps the concrete type, which
// spares a cast.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// One builder serves both kinds of money box. With pbLeitura true the box only displays a computed
// figure: it is read-only, has no arrows and takes no focus. With false it can be typed in and
// starts at zero.
TkvCurrencyEditDB *Dinheiro(const char *psNome, bool pbLeitura)
{
    auto *LpValor = Nomeia(new TkvCurrencyEditDB, psNome);
    LpValor->setMaximum(9999999999999.99);
    // A spin box clamps whatever falls outside its range, so a negative computed figure would show
    // as 0 if the display boxes kept the lower bound of the typed ones.
    LpValor->setMinimum(pbLeitura ? -9999999999999.99 : 0);
    LpValor->setFixedWidth(130);
    if (pbLeitura) {
        LpValor->setReadOnly(true);
        LpValor->setButtonSymbols(QAbstractSpinBox::NoButtons);
        LpValor->setFocusPolicy(Qt::NoFocus);
        LpValor->Validador().SetPodeVazio(true);
    }
    return LpValor;
}

// Reads a field of the current row, or gives an invalid QVariant when the dataset is null, closed
// or empty. Callers can therefore chain a conversion without testing first: toInt() gives 0,
// toDate() an invalid date and isNull() true.
QVariant Campo(const TkvOracleDataSet *poDados, const char *psCampo)
{
    return poDados && poDados->Active() && !poDados->IsEmpty() ? poDados->FieldByName(QLatin1String(psCampo)).AsVariant()
                                                                : QVariant();
}

double Numero(const QVariant &pvValor)
{
    return pvValor.isNull() ? 0 : pvValor.toString().toDouble();
}

// Each string serves as object name suffix ("ed" plus "IRRF" gives "edIRRF"), as row label and as
// the field name read by MostraValores. Index i means the same tax here and in edRetencao, and the
// loops run to edRetencao.size(), so the two must keep the same length.
const char *const CaRetencoes[] = {"IRRF", "INSS", "ISS", "PIS", "COFINS", "CSLL"};

}  // namespace

// Creates the controls in the initialiser list, then lays them out and connects them. The data
// module is used here only inside lambdas that run later; its datasets are bound to the grids in
// ProcedimentosIniciais.
TFFIN_Contrato_RecebeDocumento::TFFIN_Contrato_RecebeDocumento(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edNumeroDocumento(kvEmpresaControles::Texto("edNumeroDocumento", 10, false))
    , edSerieDocumento(kvEmpresaControles::Texto("edSerieDocumento", 10, true))
    , edDtEmissao(Nomeia(new TkvDateEdit, "edDtEmissao"))
    , edCodFilial(Nomeia(kvNovoLookup(QStringLiteral("SELECT e.CodEmpresa AS Codigo, e.Apelido AS \"MOST_Filial\" "
                                                     "FROM vw_glb_empresa e ORDER BY 2")),
                         "edCodFilial"))
    , edValor(Dinheiro("edValor", false))
    , edDtReferencia(Nomeia(new TkvDateEdit, "edDtReferencia"))
    , edCons13(Nomeia(new TkvSimNaoComboBoxDB, "edCons13"))
    , edConsFerias(Nomeia(new TkvSimNaoComboBoxDB, "edConsFerias"))
    , edOutros(Dinheiro("edOutros", true))
    , edValorLiquido(Dinheiro("edValorLiquido", true))
    , grVencimentos(nullptr)
    , grDocumentos(nullptr)
    , grRateio(Nomeia(new QGroupBox(QStringLiteral("Importação de arquivo de rateio")), "grRateio"))
    , edArquivoRateio(kvEmpresaControles::Texto("edArquivoRateio", 400, true))
    , buArquivoRateio(Nomeia(new QPushButton(QStringLiteral("...")), "buArquivoRateio"))
    , grRateioLinhas(Nomeia(new TkvGridDBTableView, "grRateioLinhas"))
{
    setObjectName(QStringLiteral("FFIN_Contrato_RecebeDocumento"));
    setWindowTitle(QStringLiteral("Recebimento de Documento de Contrato com Fornecedor"));
    SetNomeObjeto(QStringLiteral("Documento"));
    // The edit is the validator's parent, so the two are destroyed together. An empty box is
    // merely an intermediate state to QIntValidator, which is why GravaDataSet tests for emptiness
    // itself.
    edNumeroDocumento->setValidator(new QIntValidator(1, 999999999, edNumeroDocumento));
    edNumeroDocumento->setFixedWidth(120);
    edSerieDocumento->setFixedWidth(80);
    edCodFilial->setMinimumWidth(260);
    // Raises the zero minimum given by Dinheiro, so that an amount of nothing cannot be typed for
    // a received document.
    edValor->setMinimum(0.01);
    for (TkvDateEdit *LpData : {edDtEmissao, edDtReferencia})
        LpData->setFixedWidth(130);
    for (size_t i = 0; i < edRetencao.size(); ++i) {
        // Kept in a local because constData() points into its buffer, which must stay alive until
        // the object name has been copied.
        const QByteArray LsNome = QByteArray("ed") + CaRetencoes[i];
        edRetencao[i] = Dinheiro(LsNome.constData(), true);
    }

    // The document on the left, its retentions and net value on the right.
    auto *LpTopo = new QWidget;
    auto *LpColunas = new QHBoxLayout(LpTopo);
    LpColunas->setContentsMargins(0, 0, 0, 0);
    auto *LpDocumento = new QWidget;
    auto *LpItens = new QFormLayout(LpDocumento);
    kvAdicionaItens(LpItens, dsTemp,
                    {{QStringLiteral("Número do documento:"), edNumeroDocumento, "edNumeroDocumento", "NUMERODOCUMENTO"},
                     {QStringLiteral("Série:"), edSerieDocumento, "edSerieDocumento", "SERIEDOCUMENTO"},
                     {QStringLiteral("Data de emissão:"), edDtEmissao, "edDtEmissao", "DTEMISSAO"},
                     {QStringLiteral("Documento emitido para a filial:"), edCodFilial, "edCodFilial", "CODFILIAL"},
                     {QStringLiteral("Valor total:"), edValor, "edValor", "VALOR"},
                     {QStringLiteral("Referência:"), edDtReferencia, "edDtReferencia", "DTREFERENCIA"},
                     {QStringLiteral("13º Pagto.:"), edCons13, "edCons13", "CONS13"},
                     {QStringLiteral("Férias:"), edConsFerias, "edConsFerias", "CONSFERIAS"}});
    auto *LpRetencoes = Nomeia(new QGroupBox(QStringLiteral("Retenções")), "grRetencoes");
    auto *LpItensR = new QFormLayout(LpRetencoes);
    // These rows are added without a field binding: the figures come from the module's
    // calculation, and MostraValores puts them in the boxes.
    for (size_t i = 0; i < edRetencao.size(); ++i)
        LpItensR->addRow(QString::fromLatin1(CaRetencoes[i]) + QLatin1Char(':'), edRetencao[i]);
    LpItensR->addRow(QStringLiteral("Outros:"), edOutros);
    LpItensR->addRow(QStringLiteral("Valor líquido:"), edValorLiquido);
    LpColunas->addWidget(LpDocumento, 3);
    LpColunas->addWidget(LpRetencoes, 2);
    LayoutDados()->addRow(LpTopo);

    // Instalments and attachments side by side.
    auto *LpGrades = new QWidget;
    auto *LpLinhaGrades = new QHBoxLayout(LpGrades);
    LpLinhaGrades->setContentsMargins(0, 0, 0, 0);
    // Excluir deletes the current row and stops there. Incluir appends a row with a suggested date
    // and value, and then, like Alterar, gives the focus to the grid, since no dialog is opened
    // for instalments. The lambda reads grVencimentos through this when it runs, by which time the
    // member has been assigned.
    grVencimentos = new TkvGradeDetalhe(
        QStringLiteral("Vencimentos:"), "grVencimentos",
        {{QStringLiteral("DTVENCIMENTO"), QStringLiteral("Dt.Vencimento"), 110},
         {QStringLiteral("VALOR"), QStringLiteral("Valor a Pagar"), 120, true, QStringLiteral("#,##0.00")}},
        [this](TkvTipoAcaoCadastro peAcao) {
            TdmSPAG_Contrato *LpModulo = Modulo();
            if (!LpModulo || !LpModulo->memVencimentos->Active())
                return;
            TkvOracleDataSet *LpVencimentos = LpModulo->memVencimentos;
            if (peAcao == tacExcluir) {
                if (!LpVencimentos->IsEmpty())
                    LpVencimentos->Delete();
                return;
            }
            if (peAcao == tacIncluir) {
                // A new instalment a month after the last, for what the others leave.
                LpVencimentos->Last();
                // Read before Append moves to the new row. With no instalment yet the date is
                // invalid and today's date is used instead. addMonths stays within the target
                // month, so 31 January is followed by 28 or 29 February.
                const QDate LdUltima = Campo(LpVencimentos, "DTVENCIMENTO").toDate();
                // With a net value of 1000.00 and instalments of 400.00 and 350.00, the new one is
                // offered 250.00. The sum is taken before Append, while only the existing rows are
                // there. If it cannot be computed it counts as zero and the whole net value is
                // offered.
                const TkvCentavos LResto = FINDinheiro(Campo(LpModulo->QRecebeDocumento, "VALORLIQUIDO"))
                                           - LpModulo->SomaVencimentos().value_or(TkvCentavos());
                LpVencimentos->Append();
                LpVencimentos->FieldByName(QStringLiteral("DTVENCIMENTO"))
                    .SetValue(LdUltima.isValid() ? LdUltima.addMonths(1) : QDate::currentDate());
                LpVencimentos->FieldByName(QStringLiteral("VALOR")).SetValue(LResto.Decimal());
                LpVencimentos->Post();
            }
            grVencimentos->Grade()->setFocus();
        },
        {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Excluir")});
    // The footer with the total goes into the grade's own layout at position 1. If that layout is
    // not a QVBoxLayout, the footer is left where it was.
    if (auto *LpLayout = qobject_cast<QVBoxLayout *>(grVencimentos->layout()))
        LpLayout->insertWidget(1, grVencimentos->Grade()->Rodape());
    grVencimentos->Grade()->Rodape()->DefineResumos(
        {{QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
    grDocumentos = new TkvGradeDetalhe(
        QStringLiteral("Documentos anexados:"), "grDocumentos",
        {{QStringLiteral("NOMETIPO"), QStringLiteral("Documento"), 140},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
         {QStringLiteral("CAMINHOARQUIVO"), QStringLiteral("Arquivo"), 240}},
        [this](TkvTipoAcaoCadastro peAcao) {
            TdmSPAG_Contrato *LpModulo = Modulo();
            if (!LpModulo || !LpModulo->memDocumentos->Active() || LpModulo->memDocumentos->IsEmpty())
                return;
            TkvOracleDataSet *LpDocumentos = LpModulo->memDocumentos;
            const QString LsDescricao = Campo(LpDocumentos, "DESCRICAO").toString();
            if (peAcao == tacExcluir) {
                // A mandatory document may not be deleted, because ErroDocumentos can only demand
                // a file for a row that is still in the dataset. An optional one goes after
                // confirmation.
                if (Campo(LpDocumentos, "CONSOBRIGATORIO").toInt() == 1)
                    TFkvMensagem::Aviso(windowTitle(), QString(),
                                        QStringLiteral("O documento <b>") + LsDescricao
                                            + QStringLiteral("</b> é obrigatório para esse contrato."));
                else if (TFkvMensagem::Confirmar(windowTitle(),
                                                 QStringLiteral("Confirma eliminar o documento <b>") + LsDescricao
                                                     + QStringLiteral("</b> do recebimento atual?"),
                                                 QString()))
                    LpDocumentos->Delete();
                return;
            }
            if (peAcao == tacEditar)
                kvEditaDetalhe<TFFIN_Contrato_RecebeDocumento_Anexo>(grDocumentos, tacEditar, LpDocumentos);
        });
    // The callback has no branch for adding, so the action is hidden. The user works on the rows
    // the module supplies, giving them a file or deleting the optional ones.
    grDocumentos->acIncluir->setVisible(false);
    LpLinhaGrades->addWidget(grVencimentos, 2);
    LpLinhaGrades->addWidget(grDocumentos, 3);
    LayoutDados()->addRow(LpGrades);

    // The apportionment spreadsheet.
    auto *LpRateio = new QVBoxLayout(grRateio);
    auto *LpLegenda = new QLabel(QStringLiteral(
        "Arquivo de rateios (XLS ou XLSX): <small>o arquivo deve conter somente dados (sem macros nem referências "
        "externas); é lida a primeira planilha, que precisa das colunas <b>CODCC</b>, <b>CONTA</b> e <b>VALOR</b>.</small>"));
    LpLegenda->setWordWrap(true);
    LpRateio->addWidget(LpLegenda);
    auto *LpArquivo = new QHBoxLayout;
    LpArquivo->addWidget(edArquivoRateio, 1);
    LpArquivo->addWidget(buArquivoRateio);
    LpRateio->addLayout(LpArquivo);
    LpRateio->addWidget(grRateioLinhas);
    grRateioLinhas->setMinimumHeight(120);
    LayoutDados()->addRow(grRateio);
    connect(buArquivoRateio, &QPushButton::clicked, this, [this] {
        const QString LsArquivo =
            dmPrincipal ? dmPrincipal->BuscaArquivo(QStringLiteral("Arquivo de rateios"), QStringLiteral(".xls")) : QString();
        // An empty name, as when dmPrincipal is null, leaves the file already chosen and its rows
        // untouched.
        if (!LsArquivo.isEmpty())
            DefineArquivoRateio(LsArquivo);
    });
    connect(edArquivoRateio, &QLineEdit::editingFinished, this, [this] {
        // editingFinished can also fire when the focus leaves a box nobody changed. isModified is
        // true only after typing, so a path set by the program or merely tabbed through is not
        // loaded again.
        if (edArquivoRateio->isModified() && !edArquivoRateio->text().trimmed().isEmpty()) {
            // Cleared before the load because a refused file opens a message, which takes the
            // focus and could fire editingFinished again for the same text.
            edArquivoRateio->setModified(false);
            DefineArquivoRateio(edArquivoRateio->text().trimmed());
        }
    });
    connect(edValor, &QDoubleSpinBox::valueChanged, this, [this] { ValorMudou(); });
    connect(edDtReferencia, &QDateEdit::dateChanged, this, [this] {
        TdmSPAG_Contrato *LpModulo = Modulo();
        // FbCarregando stays true until the queued call in ProcedimentosIniciais has run. Without
        // this test, the date put in the box while the form loads would count as the user's change
        // and rebuild the instalments.
        if (FbCarregando || !LpModulo)
            return;
        // The reference is kept twice, as a date and as month and year in text: 15 March 2024
        // gives "03/2024". Both are set before RefazVencimentos so that it runs with the new
        // reference already in the record.
        LpModulo->QRecebeDocumento->FieldByName(QStringLiteral("DTREFERENCIA")).SetValue(edDtReferencia->Valor());
        LpModulo->QRecebeDocumento->FieldByName(QStringLiteral("REFERENCIA"))
            .SetValue(edDtReferencia->Data().toString(QStringLiteral("MM/yyyy")));
        LpModulo->RefazVencimentos();
    });
    setMinimumSize(1000, 720);
}

// The module is the parent of the form's dataset. The result is null when no dataset is set or
// when the parent is of another class, and the callers test for that before using it.
TdmSPAG_Contrato *TFFIN_Contrato_RecebeDocumento::Modulo() const
{
    return FDataSet ? qobject_cast<TdmSPAG_Contrato *>(FDataSet->parent()) : nullptr;
}

// Fits the form to the contract once the base class has prepared it. Items the contract does not
// use are hidden, the grids receive the module's datasets, and the computed figures are shown for
// the first time.
void TFFIN_Contrato_RecebeDocumento::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    TdmSPAG_Contrato *LpModulo = Modulo();
    if (!LpModulo)
        return;
    kvMostraItem(edCons13, LpModulo->Campo("CONSPAGAMENTO13").toInt() == 1);
    kvMostraItem(edConsFerias, LpModulo->Campo("CONSPAGAMENTOFERIAS").toInt() == 1);
    grRateio->setVisible(LpModulo->Campo("CONSFORMARATEIO").toInt() == RateioPlanilha);
    grVencimentos->SetDataSet(LpModulo->memVencimentos);
    // The instalments are typed in the grid's cells.
    if (TkvModeloGrade *LpModelo = grVencimentos->Grade()->Modelo())
        LpModelo->SetEditavel(true);
    grDocumentos->SetDataSet(LpModulo->memDocumentos);
    grRateioLinhas->SetDataSet(LpModulo->memRateio);
    grRateioLinhas->DefineColunas({{QStringLiteral("VALIDACAO"), QStringLiteral("Validacao"), 260},
                                   {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, true, QStringLiteral("#,##0.00")},
                                   {QStringLiteral("CODCC"), QStringLiteral("Centro de custo"), 90},
                                   {QStringLiteral("NOMECC"), QStringLiteral("Nome do centro de custo"), 180},
                                   {QStringLiteral("CONTA"), QStringLiteral("Conta contábil"), 90},
                                   {QStringLiteral("NOMECONTA"), QStringLiteral("Descrição da conta"), 200}});
    // The automatic debit pays on the title's own due date.
    grVencimentos->setEnabled(LpModulo->Campo("CONSDEBITOAUTOMATICO").toInt() == 0);
    // Queued so that it runs after control returns to the event loop, when the signals raised by
    // loading have passed. Until then ValorMudou and the date handler do nothing. As the form is
    // the context object, the call is dropped if the form is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        FbCarregando = false;
        MostraValores();
    }, Qt::QueuedConnection);
    // Shown at once as well, so the figures do not have to wait for the queued call.
    MostraValores();
}

// Copies the computed figures from the module's record to the boxes, with null shown as 0. It
// writes nothing to the record, so it can be called again after each recalculation.
void TFFIN_Contrato_RecebeDocumento::MostraValores()
{
    TdmSPAG_Contrato *LpModulo = Modulo();
    if (!LpModulo)
        return;
    TkvOracleDataSet *LpDoc = LpModulo->QRecebeDocumento;
    for (size_t i = 0; i < edRetencao.size(); ++i)
        edRetencao[i]->setValue(Numero(Campo(LpDoc, CaRetencoes[i])));
    edOutros->setValue(Numero(Campo(LpDoc, "V_VLESP")));
    edValorLiquido->setValue(Numero(Campo(LpDoc, "VALORLIQUIDO")));
    // Without the blocker, setValue would emit valueChanged, and ValorMudou would recalculate and
    // come back here. The boxes filled above have no such handler and need none. The signals
    // resume when LBloqueio goes out of scope.
    const QSignalBlocker LBloqueio(edValor);
    edValor->setValue(Numero(Campo(LpDoc, "VALOR")));
}

// Handles a change of the gross value by the user. The order matters: the value goes into the
// record, the module recalculates from it, and only then are the results shown.
void TFFIN_Contrato_RecebeDocumento::ValorMudou()
{
    TdmSPAG_Contrato *LpModulo = Modulo();
    if (FbCarregando || !LpModulo)
        return;
    // Passed as text with two decimals, so 1234.5 goes as "1234.50" and the binary noise of a
    // double does not reach the record. QString::number writes a point in any locale.
    LpModulo->QRecebeDocumento->FieldByName(QStringLiteral("VALOR")).SetValue(QString::number(edValor->value(), 'f', 2));
    LpModulo->RecalculaDocumento();
    MostraValores();
}

// Both the search button and the typed path end here. A refused file returns before the module is
// called, so the rows loaded earlier stay as they were.
void TFFIN_Contrato_RecebeDocumento::DefineArquivoRateio(const QString &psArquivo)
{
    if (!FINArquivoRateioAceito(psArquivo)) {
        TFkvMensagem::Validacao(windowTitle(), QStringLiteral("Formato de arquivo inválido"),
                                QStringLiteral("O formato do arquivo não é reconhecido pelo sistema.<br> É necessário que seja "
                                               "um arquivo padrão Excel (extensão XLS ou XLSX)"));
        return;
    }
    // setText clears the modified flag and does not emit editingFinished, so showing the path does
    // not start a second load.
    edArquivoRateio->setText(psArquivo);
    if (TdmSPAG_Contrato *LpModulo = Modulo()) {
        LpModulo->CarregaRateio(psArquivo);
        MostraValores();
    }
}

// Reads the cells by row and column number instead of stepping through the dataset, so the column
// indexes are looked up once before the loop. With no module or a closed dataset there is nothing
// to check and the result is empty.
QString TFFIN_Contrato_RecebeDocumento::ErroDocumentos() const
{
    TdmSPAG_Contrato *LpModulo = Modulo();
    if (!LpModulo || !LpModulo->memDocumentos->Active())
        return QString();
    TkvOracleDataSet *LpDocumentos = LpModulo->memDocumentos;
    const int LiDescricao = LpDocumentos->FieldByName(QStringLiteral("DESCRICAO")).Index();
    const int LiArquivo = LpDocumentos->FieldByName(QStringLiteral("CAMINHOARQUIVO")).Index();
    const int LiObrigatorio = LpDocumentos->FieldByName(QStringLiteral("CONSOBRIGATORIO")).Index();
    QString LsErro;
    for (int i = 0; i < LpDocumentos->RecordCount(); ++i) {
        const QString LsDescricao = LpDocumentos->TextoCelula(i, LiDescricao);
        const QString LsArquivo = LpDocumentos->TextoCelula(i, LiArquivo);
        // A row fails when it is mandatory and has no file, or when it names a path that does not
        // exist, even if it is optional. An optional row with no path passes.
        if (LsArquivo.isEmpty() && LpDocumentos->ValorCelula(i, LiObrigatorio).toInt() == 1)
            LsErro = QStringLiteral("<li>O documento ") + LsDescricao + QStringLiteral(" deve ser anexado.");
        else if (!LsArquivo.isEmpty() && !QFileInfo::exists(LsArquivo))
            LsErro = QStringLiteral("<li>O documento ") + LsDescricao + QStringLiteral(" não foi encontrado no caminho informado.");
    }
    return LsErro;
}

// Nothing is recorded until every check has passed, and each refusal returns false with the form's
// data unchanged. The cheap checks on the form come first; the module is asked to write last.
bool TFFIN_Contrato_RecebeDocumento::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    Q_UNUSED(AOnlyPost);
    TdmSPAG_Contrato *LpModulo = Modulo();
    if (!LpModulo)
        return false;
    TkvOracleDataSet *LpDoc = LpModulo->QRecebeDocumento;
    QStringList LaFaltas;
    // Adds to a list instead of returning at the first gap, so the user sees all the missing
    // fields in one message.
    const auto LExige = [&LaFaltas](bool pbFalta, const QString &psCampo) {
        if (pbFalta)
            LaFaltas << QStringLiteral("<li><b>%1</b> é obrigatório.").arg(psCampo);
    };
    LExige(edNumeroDocumento->text().trimmed().isEmpty(), QStringLiteral("Número do documento:"));
    LExige(edDtEmissao->Valor().isNull(), QStringLiteral("Data de emissão:"));
    LExige(edCodFilial->EditValue().isNull(), QStringLiteral("Documento emitido para a filial:"));
    LExige(edValor->value() < 0.01, QStringLiteral("Valor total:"));
    LExige(edDtReferencia->Valor().isNull(), QStringLiteral("Referência:"));
    const QString LsDocumentos = ErroDocumentos();
    if (!LsDocumentos.isEmpty())
        LaFaltas << LsDocumentos;
    if (!LaFaltas.isEmpty()) {
        TFkvMensagem::Validacao(windowTitle(), QStringLiteral("Verifique os dados informados"),
                                QStringLiteral("<ul>") + LaFaltas.join(QString()) + QStringLiteral("</ul>"));
        return false;
    }
    // The module's error count blocks the save even when the form itself is complete. The lines at
    // fault are found in the VALIDACAO column of the apportionment grid.
    if (LpModulo->FiErrosRateio != 0) {
        TFkvMensagem::Validacao(windowTitle(), QStringLiteral("Reteio importado é inválido"),
                                QStringLiteral("Verifique a planilha importada, analisando a coluna <i>Validação</i>."));
        return false;
    }
    const std::optional<TkvCentavos> LSoma = LpModulo->SomaVencimentos();
    if (!LSoma)
        return false;
    // The instalments are measured against the net value, not the gross: for a document of 1000.00
    // with a net value of 950.00, they are compared with 950.00. Both sides are TkvCentavos, which
    // avoids the rounding of doubles, where 0.10 plus 0.20 is not exactly 0.30.
    const TkvCentavos LLiquido = FINDinheiro(Campo(LpDoc, "VALORLIQUIDO"));
    if (!FINParcelasConferem(*LSoma, LLiquido)) {
        TFkvMensagem::Validacao(windowTitle(), QStringLiteral("Valor das parcelas deve ser o mesmo do valor líquido do documento"),
                                QStringLiteral("Confira a distribuição dos valores das parcelas e o valor do documento."));
        return false;
    }
    try {
        LpModulo->GravaRecebimento();
    } catch (const std::exception &E) {
        // The failure is shown and turned into false, so the base class does not go on with a
        // receipt that was not recorded.
        TFkvMensagem::ErroSistema(windowTitle(), E);
        return false;
    }
    // Reached only after GravaRecebimento has succeeded. The first argument is true whatever the
    // caller passed, while the choices of refresh and commit go through unchanged.
    return TFkvFormCadastro::GravaDataSet(true, ARefresh, ACommit);
}

// Edits one attachment row. Only the path can be changed, either by typing it or through the
// button beside it.
TFFIN_Contrato_RecebeDocumento_Anexo::TFFIN_Contrato_RecebeDocumento_Anexo(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edItem(kvEmpresaControles::Texto("edItem", 10, true))
    , edTipo(kvEmpresaControles::Texto("edTipo", 100, true))
    , edCaminhoArquivo(kvEmpresaControles::Texto("edCaminhoArquivo", 255, true))
    , buArquivo(Nomeia(new QPushButton(QStringLiteral("...")), "buArquivo"))
{
    setObjectName(QStringLiteral("FFIN_Contrato_RecebeDocumento_Anexo"));
    setWindowTitle(QStringLiteral("Anexar documento"));
    SetNomeObjeto(QStringLiteral("Anexo de contas a pagar"));
    // Item and type tell the user which row is open. They take no focus, so the keyboard goes past
    // them to the path.
    for (TkvTextEdit *LpLeitura : {edItem, edTipo}) {
        LpLeitura->setReadOnly(true);
        LpLeitura->setFocusPolicy(Qt::NoFocus);
    }
    edItem->setFixedWidth(60);
    edCaminhoArquivo->setMinimumWidth(380);
    auto *LpArquivo = new QWidget;
    auto *LpLinha = new QHBoxLayout(LpArquivo);
    LpLinha->setContentsMargins(0, 0, 0, 0);
    LpLinha->addWidget(edCaminhoArquivo, 1);
    LpLinha->addWidget(buArquivo);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Item:"), edItem, "edItem", "ITEM"},
                     {QStringLiteral("Tipo do documento:"), edTipo, "edTipo", "NOMETIPO"}});
    LayoutDados()->addRow(QStringLiteral("Documento a anexar:"), LpArquivo);
    // The path shares its row with a button inside a container widget, so it is not in the
    // kvAdicionaItens list and has to be linked to its field separately.
    dsTemp->Liga(edCaminhoArquivo, QStringLiteral("CAMINHOARQUIVO"));
    connect(buArquivo, &QPushButton::clicked, this, [this] {
        const QString LsArquivo =
            dmPrincipal ? dmPrincipal->BuscaArquivo(QStringLiteral("Documento a anexar"), QStringLiteral(".pdf")) : QString();
        if (!LsArquivo.isEmpty())
            edCaminhoArquivo->setText(LsArquivo);
    });
}
