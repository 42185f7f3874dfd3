/*
 * Collects the user's answers for paying titles: a new lot, how titles join a lot, or a manual
 * settlement. Combos of accounts, kinds and cheques are filled by queries on the session passed
 * in, with the row's code as item data and its name as text. Confirming runs accept(), which in
 * three of the four dialogs warns and stays open while a required answer is missing. The bank-file
 * dialog also converts its answers into FParametros there; the others leave them in their public
 * widgets for the caller to read.
 */
#include "Pendente_Dialogos.h"

#include "FIN_Clas_CodBarras.h"
#include "gravaLotePagamento.h"
#include "uTBANCO_SISPAG240_tipos.h"

#include "KOVAMensagem.h"
#include "kvOracleSession.h"
#include "kvVariaveis.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Callable with this from a member initialiser list, because the QDialog base is already
// constructed at that point. The box has no parent until a layout takes it.
QDialogButtonBox *Botoes(QDialog *poDialogo)
{
    auto *LpBotoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    LpBotoes->setObjectName(QStringLiteral("btBotoes"));
    LpBotoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Gravar"));
    LpBotoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // accept() is virtual, so the click reaches the derived dialog's override and its checks
    // although the base member is named here.
    QObject::connect(LpBotoes, &QDialogButtonBox::accepted, poDialogo, &QDialog::accept);
    QObject::connect(LpBotoes, &QDialogButtonBox::rejected, poDialogo, &QDialog::reject);
    return LpBotoes;
}

// Fills a combo with the rows (code, text) of a query.
void Preenche(QComboBox *poCombo, TkvOracleSession *poSessao, const QString &psSQL, const TkvVariaveis &pVariaveis = {})
{
    // Without a session the combo stays empty and the dialog can still be built.
    if (!poSessao)
        return;
    // Column 0 becomes the item data as a 64-bit number and column 1 the visible text, so each
    // query must select the code first.
    const TkvPgResultado R = poSessao->Executa(psSQL, pVariaveis);
    for (int i = 0; i < R.Linhas(); ++i)
        poCombo->addItem(QString::fromUtf8(R.Valor(i, 1)), QByteArray(R.Valor(i, 0)).toLongLong());
}

// The active accounts of the company (of every company the user sees when none) that may pay.
void ContasQuePodemPagar(QComboBox *poConta, TkvOracleSession *poSessao, int piEmpresa)
{
    // EMPRESA at 0 or below makes the first condition true for every row and so switches the
    // company filter off; with 5, only accounts whose CodEmpresa is 5 remain.
    TkvVariaveis LEmpresa;
    LEmpresa.Define(QStringLiteral("EMPRESA"), piEmpresa);
    Preenche(poConta, poSessao,
             QStringLiteral("SELECT c.CodConta, c.ApelidoConta FROM vw_fin_conta c WHERE c.consAtiva = 1 AND c.boolPodePagar = 1 "
                            "AND (CAST(:EMPRESA AS integer) <= 0 OR c.CodEmpresa = :EMPRESA) ORDER BY c.ApelidoConta"),
             LEmpresa);
}

// The callers pass a valid date: today, or a due date they have tested first.
QDateEdit *Data(const char *psNome, const QDate &pdData)
{
    auto *LpData = new QDateEdit(pdData);
    LpData->setObjectName(QLatin1String(psNome));
    LpData->setCalendarPopup(true);
    LpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return LpData;
}

// The limit is applied after the value, so a longer initial value is cut to it: with piTamanho 1,
// "12" becomes "1".
QLineEdit *Texto(const char *psNome, const QString &psValor, int piTamanho)
{
    auto *LpTexto = new QLineEdit(psValor);
    LpTexto->setObjectName(QLatin1String(psNome));
    LpTexto->setMaxLength(piTamanho);
    return LpTexto;
}

// Purposes of a transfer, as the banks' layouts code them.
const QList<std::pair<int, const char *>> CaFinalidadesDOC = {
    {1, "Crédito em conta corrente"}, {3, "Pagamento de duplicatas / títulos"}, {5, "Pagamento a fornecedores"},
    {6, "Pagamento de salários"}, {99, "Outros"}};
// The same number means different things in the two lists: 1 is a credit to an account for a DOC
// but taxes for a TED. The list offered must therefore match the form of the transfer.
const QList<std::pair<int, const char *>> CaFinalidadesTED = {
    {1, "Pagamento de impostos"}, {5, "Pagamento a fornecedores"}, {6, "Pagamento de honorários"},
    {10, "Crédito em conta"}, {99999, "Outros"}};

}  // namespace

// Has no accept() of its own. Filling an empty combo selects its first row, so the dialog opens
// with an account and a kind already chosen when the queries return any.
TFPAGA_Pendente_Lote::TFPAGA_Pendente_Lote(TkvOracleSession *poSessao, int piEmpresa, QWidget *pPai)
    : QDialog(pPai), edCodConta(new QComboBox), edTipoBaixa(new QComboBox), edObservacao(Texto("edObservacao", {}, 200)),
      btBotoes(Botoes(this))
{
    setObjectName(QStringLiteral("FPAGA_Pendente_Lote"));
    setWindowTitle(QStringLiteral("Criação de Lote de Pagamento"));
    edCodConta->setObjectName(QStringLiteral("edCodConta"));
    edTipoBaixa->setObjectName(QStringLiteral("edTipoBaixa"));
    ContasQuePodemPagar(edCodConta, poSessao, piEmpresa);
    // A lot can only be of these four kinds of group 79; the manual settlement offers the whole
    // group.
    Preenche(edTipoBaixa, poSessao,
             QStringLiteral("SELECT k.codconstante, k.descricao FROM vw_fin_constante k WHERE k.codgrupo = 79 "
                            "AND k.codconstante IN (123, 126, 127, 129) ORDER BY k.codconstante"));
    auto *LpForm = new QFormLayout(this);
    LpForm->addRow(QStringLiteral("Conta a Utilizar:"), edCodConta);
    LpForm->addRow(QStringLiteral("Tipo da baixa:"), edTipoBaixa);
    LpForm->addRow(QStringLiteral("Observações:"), edObservacao);
    LpForm->addRow(btBotoes);
}

// Serves two kinds of lot with one set of widgets: piTipo 123 gives the cheque wording and the
// cheque combo, any other value the internet wording without it.
TFPAGA_Pendente_LoteCheque::TFPAGA_Pendente_LoteCheque(TkvOracleSession *poSessao, int piTipo, int piConta,
                                                       bool pbTemDestacada, QWidget *pPai)
    : QDialog(pPai), rbNovo(new QRadioButton), rbDestacado(new QRadioButton),
      edDtPagamento(Data("edDtPagamento", QDate::currentDate())), edCodCheque(new QComboBox), btBotoes(Botoes(this))
{
    const bool LbCheque = piTipo == 123;
    setObjectName(LbCheque ? QStringLiteral("Pagamento de títulos com cheque") : QStringLiteral("Parâmetros para pagamento"));
    setWindowTitle(LbCheque ? QStringLiteral("Parâmetros para Emissão de Cheque") : QStringLiteral("Internet - Pagamento Eletrônico"));
    rbNovo->setObjectName(QStringLiteral("rbNovo"));
    rbDestacado->setObjectName(QStringLiteral("rbDestacado"));
    rbNovo->setText(LbCheque ? QStringLiteral("Adicionar Título(s) a um novo cheque") : QStringLiteral("pagamento individual"));
    rbDestacado->setText(LbCheque ? QStringLiteral("Adicionar Título(s) ao cheque destacado") : QStringLiteral("grupo selecionado"));
    // Internet: joining the highlighted group is the default once the lot has instalments.
    (LbCheque || !pbTemDestacada ? rbNovo : rbDestacado)->setChecked(true);
    // Matches the choice above: with nothing highlighted rbNovo is the checked one, so the
    // disabled button is never the selected answer.
    rbDestacado->setEnabled(pbTemDestacada);
    edCodCheque->setObjectName(QStringLiteral("edCodCheque"));
    if (LbCheque) {
        TkvVariaveis LConta;
        LConta.Define(QStringLiteral("CONTA"), piConta);
        // Offers the account's cheques in situation 80 that no lot transaction refers to yet, so a
        // cheque already used in a lot is not proposed again. The lowest number comes first and is
        // preselected.
        Preenche(edCodCheque, poSessao,
                 QStringLiteral("SELECT q.CodCheque, q.NumCheque FROM vw_fin_cheque q WHERE q.CodConta = :CONTA "
                                "AND q.consSituacao = 80 AND NOT EXISTS (SELECT 1 FROM fin_lotepagtotrans t "
                                "WHERE t.codcheque = q.codcheque) ORDER BY q.NumCheque"),
                 LConta);
    }
    auto *LpForm = new QFormLayout(this);
    LpForm->addRow(rbNovo);
    LpForm->addRow(rbDestacado);
    LpForm->addRow(QStringLiteral("Data do Pagamento:"), edDtPagamento);
    if (LbCheque)
        LpForm->addRow(QStringLiteral("Cheque a Utilizar:"), edCodCheque);
    else
        edCodCheque->hide();
    LpForm->addRow(btBotoes);
    // In a cheque lot the date and the cheque can be edited only for a new cheque; joining the
    // highlighted one disables both. In an internet lot the date stays editable for either choice.
    auto LAjusta = [this, LbCheque] {
        edDtPagamento->setEnabled(!LbCheque || rbNovo->isChecked());
        edCodCheque->setEnabled(rbNovo->isChecked());
    };
    // Listening to rbNovo alone is enough: both buttons share the dialog as parent and exclude
    // each other, so checking rbDestacado also toggles rbNovo.
    connect(rbNovo, &QRadioButton::toggled, this, LAjusta);
    // The initial choice was made before the connection existed, so the state has to be set once
    // by hand.
    LAjusta();
}

// A cheque is required only when a new one is to be issued; titles joining the highlighted cheque
// need none.
void TFPAGA_Pendente_LoteCheque::accept()
{
    // isVisibleTo() is false for an internet lot, whose combo was hidden by the constructor, so no
    // cheque is demanded there.
    if (edCodCheque->isVisibleTo(this) && rbNovo->isChecked() && edCodCheque->currentIndex() < 0) {
        TFkvMensagem::Aviso(windowTitle(), QString(), QStringLiteral("Informe o cheque a utilizar."));
        return;
    }
    QDialog::accept();
}

bool TFPAGA_Pendente_LoteEletronico::EhTED(const TkvCentavos &pTotal)
{
    using F = tsispagFORMAPAGAMENTO;
    // Only the two DOC forms count as a DOC; whatever else FormaDOCTED returns is a TED. The
    // amount goes in as centavos, and the limit is the one TdmSPAG_gravaLote supplies.
    const F LForma = FormaDOCTED(pTotal.Centavos(), false, TdmSPAG_gravaLote::LimiteTED());
    return LForma != F::fpDOCC && LForma != F::fpDOCD;
}

// Starts from the payee's data and keeps its own copy of it, because AjustaTipo() and accept()
// still need the bank, the DDA flag and the kind of slip later. The payment date proposed is the
// due date, or today when there is none.
TFPAGA_Pendente_LoteEletronico::TFPAGA_Pendente_LoteEletronico(const TPAGA_Favorecido &pFavorecido, const QString &psBancoLote,
                                                               QWidget *pPai)
    : QDialog(pPai), edDtPagamento(Data("edDtPagamento", pFavorecido.dVencimento.isValid() ? pFavorecido.dVencimento
                                                                                          : QDate::currentDate())),
      edTpPagamento(new QComboBox), gbDeposito(new QGroupBox(QStringLiteral("Dados para Depósito"))),
      edAgencia(Texto("edAgencia", pFavorecido.sAgencia, 5)), edAgenciaDig(Texto("edAgenciaDig", pFavorecido.sAgenciaDig, 2)),
      edConta(Texto("edConta", pFavorecido.sConta, 12)), edContaDig(Texto("edContaDig", pFavorecido.sContaDig, 1)),
      gbBoleto(new QGroupBox(QStringLiteral("Boleto"))), edLinha(Texto("edLinha", pFavorecido.sLinha, 60)),
      gbFinalidade(new QGroupBox), edFinalidade(new QComboBox), btBotoes(Botoes(this)), FFavorecido(pFavorecido),
      FsBancoLote(psBancoLote)
{
    setObjectName(QStringLiteral("Adição de título ao lote"));
    setWindowTitle(QStringLiteral("Parâmetros para Pagamento Eletrônico"));
    edTpPagamento->setObjectName(QStringLiteral("edTpPagamento"));
    edTpPagamento->addItem(QStringLiteral("Crédito em conta"), 232);
    edTpPagamento->addItem(QStringLiteral("Código de barras"), 233);
    // Indexes 0 and 1 follow the order of the two addItem calls above. A payee with an account but
    // without bPagCarteira starts at 233 and can be switched to 232.
    edTpPagamento->setCurrentIndex(pFavorecido.bTemConta && pFavorecido.bPagCarteira ? 0 : 1);
    // Only a payee with an account not marked for payment to it may change the type.
    edTpPagamento->setEnabled(pFavorecido.bTemConta && !pFavorecido.bPagCarteira);
    gbDeposito->setObjectName(QStringLiteral("gbDeposito"));
    gbBoleto->setObjectName(QStringLiteral("gbBoleto"));
    gbFinalidade->setObjectName(QStringLiteral("gbFinalidade"));
    edFinalidade->setObjectName(QStringLiteral("edFinalidade"));
    // The masks hold 48 digits for a utility bill (four groups of 11 + 1) and 47 for a bank slip
    // (10 + 11 + 11 + 1 + 14). A 0 in a mask accepts a digit without requiring it, so an
    // incomplete line still reaches accept().
    edLinha->setInputMask(pFavorecido.bConcessionaria ? QStringLiteral("00000000000-0 00000000000-0 00000000000-0 00000000000-0;_")
                                                      : QStringLiteral("00000.00000 00000.000000 00000.000000 0 00000000000000;_"));
    auto *LpDeposito = new QFormLayout(gbDeposito);
    // Display only: accept() takes the bank from FFavorecido.vCodBanco, not from this text.
    auto *LpBanco = new QLineEdit(pFavorecido.sBanco);
    LpBanco->setObjectName(QStringLiteral("edBanco"));
    LpBanco->setReadOnly(true);
    LpDeposito->addRow(QStringLiteral("Banco:"), LpBanco);
    LpDeposito->addRow(QStringLiteral("Agência:"), edAgencia);
    LpDeposito->addRow(QStringLiteral("Dígito:"), edAgenciaDig);
    LpDeposito->addRow(QStringLiteral("Conta:"), edConta);
    LpDeposito->addRow(QStringLiteral("Dígito:"), edContaDig);
    auto *LpBoleto = new QFormLayout(gbBoleto);
    LpBoleto->addRow(pFavorecido.bConcessionaria ? QStringLiteral("Código:") : QStringLiteral("Linha digitável:"), edLinha);
    // DOC or TED as the remittance will be written.
    const bool LbTED = EhTED(pFavorecido.Total);
    gbFinalidade->setTitle(LbTED ? QStringLiteral("Finalidade da TED") : QStringLiteral("Finalidade do DOC"));
    for (const auto &[LiCodigo, LsNome] : LbTED ? CaFinalidadesTED : CaFinalidadesDOC)
        edFinalidade->addItem(QStringLiteral("%1 - %2").arg(LiCodigo).arg(QString::fromUtf8(LsNome)), LiCodigo);
    // Adding the items selected the first one; clearing it forces a deliberate choice, which
    // accept() checks through the index.
    edFinalidade->setCurrentIndex(-1);
    auto *LpFinalidade = new QFormLayout(gbFinalidade);
    LpFinalidade->addRow(QStringLiteral("Finalidade:"), edFinalidade);

    auto *LpTopo = new QFormLayout;
    auto *LpTotal = new QLabel(pFavorecido.Total.Texto());
    LpTotal->setObjectName(QStringLiteral("lbTotal"));
    LpTopo->addRow(QStringLiteral("Total a Pagar:"), LpTotal);
    LpTopo->addRow(QStringLiteral("Dt.Pagamento:"), edDtPagamento);
    LpTopo->addRow(QStringLiteral("Tipo do Pagamento"), edTpPagamento);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addLayout(LpTopo);
    LpLayout->addWidget(gbDeposito);
    LpLayout->addWidget(gbBoleto);
    LpLayout->addWidget(gbFinalidade);
    LpLayout->addStretch();
    LpLayout->addWidget(btBotoes);
    connect(edTpPagamento, &QComboBox::currentIndexChanged, this, &TFPAGA_Pendente_LoteEletronico::AjustaTipo);
    // The type was set before the connection, so the groups are adjusted once here.
    AjustaTipo();
}

// Shows only the groups the chosen type needs. A DDA payment by barcode shows none of them, since
// no typed line is used.
void TFPAGA_Pendente_LoteEletronico::AjustaTipo()
{
    const bool LbCredito = edTpPagamento->currentData().toInt() == 232;
    gbDeposito->setVisible(LbCredito);
    gbBoleto->setVisible(!LbCredito && !FFavorecido.bDDA);
    // A transfer to another bank carries its purpose.
    gbFinalidade->setVisible(LbCredito && FFavorecido.sNumeroBanco != FsBancoLote);
}

// Fills a local p and stores it only after the last check, so a refused attempt leaves FParametros
// as it was.
void TFPAGA_Pendente_LoteEletronico::accept()
{
    TSPAG_ParametrosLote p;
    p.dPagamento = edDtPagamento->date();
    p.iTpPagamento = edTpPagamento->currentData().toInt();
    // Returns nothing, so "return LRecusa(...)" warns and leaves accept() with the dialog still
    // open.
    auto LRecusa = [this](const QString &psTexto) { TFkvMensagem::Aviso(windowTitle(), QString(), psTexto); };
    if (p.iTpPagamento == 232) {
        // Only the branch and account numbers are required; their check digits may stay empty.
        if (edAgencia->text().trimmed().isEmpty() || edConta->text().trimmed().isEmpty())
            return LRecusa(QStringLiteral("Informe a agência e a conta do favorecido."));
        // The group's visibility is the rule itself: AjustaTipo() shows it only for a credit to a
        // bank other than the lot's.
        if (gbFinalidade->isVisibleTo(this) && edFinalidade->currentIndex() < 0)
            return LRecusa(QStringLiteral("Informe a finalidade."));
        p.vCodBanco = FFavorecido.vCodBanco;
        // Stored as a number, so leading zeros go: "0123" becomes 123. The digits stay text.
        p.vAgencia = edAgencia->text().trimmed().toLongLong();
        p.sAgenciaDig = edAgenciaDig->text().trimmed();
        p.vConta = edConta->text().trimmed().toLongLong();
        p.sContaDig = edContaDig->text().trimmed();
        p.sDigito = p.sContaDig;
        if (gbFinalidade->isVisibleTo(this))
            p.vFinalidade = edFinalidade->currentData();
    } else if (FFavorecido.bDDA) {
        p.bDDA = true;
    } else {
        // Removes the dots, spaces and hyphens that the input mask puts between the digits.
        const QString LsLinha = edLinha->text().remove(QRegularExpression(QStringLiteral("\\D")));
        try {
            // Both factories report a bad line by throwing EFINCodBarras; the handler then returns
            // the focus to the line and keeps the dialog open.
            const TFINCodBarras LCodigo = FFavorecido.bConcessionaria ? TFINCodBarras::CreateConcessionaria(LsLinha)
                                                                      : TFINCodBarras::Create_PorRepresNumerica(LsLinha);
            p.sCB_BANCO = LCodigo.CB_BANCO();
            p.sCB_MOEDA = LCodigo.CB_MOEDA();
            p.sCB_DAC = LCodigo.CB_DV();
            p.sCB_Vencimento = LCodigo.CB_FATORVENC();
            p.sCB_VALOR = LCodigo.CB_VALOR();
            p.sCB_CAMPOLIVRE = LCodigo.CB_CAMPOLIVRE();
            p.sCB_CODIGO = LsLinha;
        } catch (const EFINCodBarras &E) {
            edLinha->setFocus();
            return LRecusa(E.Mensagem());
        }
    }
    FParametros = p;
    QDialog::accept();
}

// The rows of paDados appear in the order given, above the fields to fill in.
TFPAGA_Pendente_BaixaManual::TFPAGA_Pendente_BaixaManual(TkvOracleSession *poSessao, int piEmpresa,
                                                         const QList<std::pair<QString, QString>> &paDados, QWidget *pPai)
    : QDialog(pPai), edDtPagamento(Data("edDtPagamento", QDate::currentDate())), edCodConta(new QComboBox),
      edDocumento(Texto("edDocumento", {}, 30)), edTipoBaixa(new QComboBox), edObservacao(Texto("edObservacao", {}, 200)),
      btBotoes(Botoes(this))
{
    setObjectName(QStringLiteral("FPAGA_Pendente_BaixaManual"));
    setWindowTitle(QStringLiteral("Baixa Manual de Contas a Pagar"));
    edCodConta->setObjectName(QStringLiteral("edCodConta"));
    edTipoBaixa->setObjectName(QStringLiteral("edTipoBaixa"));
    ContasQuePodemPagar(edCodConta, poSessao, piEmpresa);
    // Unlike in the lot dialog, no account is preselected, so accept() can tell that none was
    // chosen.
    edCodConta->setCurrentIndex(-1);
    Preenche(edTipoBaixa, poSessao,
             QStringLiteral("SELECT k.codconstante, k.descricao FROM vw_fin_constante k WHERE k.codgrupo = 79 ORDER BY k.codconstante"));
    auto *LpForm = new QFormLayout(this);
    for (const auto &[LsRotulo, LsValor] : paDados) {
        auto *LpValor = new QLineEdit(LsValor);
        LpValor->setReadOnly(true);
        LpForm->addRow(LsRotulo, LpValor);
    }
    LpForm->addRow(QStringLiteral("Pago em:"), edDtPagamento);
    LpForm->addRow(QStringLiteral("Conta:"), edCodConta);
    LpForm->addRow(QStringLiteral("Documento:"), edDocumento);
    LpForm->addRow(QStringLiteral("Tipo da Baixa:"), edTipoBaixa);
    LpForm->addRow(QStringLiteral("Observação:"), edObservacao);
    LpForm->addRow(btBotoes);
}

// The account and a document that is not just spaces are required. Trimming serves the test only;
// the field keeps its text as typed.
void TFPAGA_Pendente_BaixaManual::accept()
{
    if (edCodConta->currentIndex() < 0 || edDocumento->text().trimmed().isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QString(), QStringLiteral("Informe a conta e o documento."));
        return;
    }
    QDialog::accept();
}
