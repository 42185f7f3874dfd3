/*
 * Builds three row editors over the fields of dsTemp and checks what was typed before the base
 * class saves it. What depends on the title reaches the first two through static contexts, which
 * must be set before an editor is created. Amounts are compared and added in whole cents, read
 * from the controls through one helper. In the instalment editor, what the other rows leave of the
 * title's value becomes the value offered, and saving either posts that one row or replaces it
 * with several. The extra value editor can hand its values back through static state instead of
 * saving a row.
 */
#include "FIN_Titulo_Detalhes.h"

#include "FIN_TituloRegras.h"
#include "FIN_Titulo_Consultas.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgglb.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Makes the amount control that the three editors share. A spin box clamps what it is given to its
// maximum, so a larger amount would be cut to this one.
TkvCurrencyEditDB *Valor()
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setMaximum(9999999999999.99);
    LpValor->setFixedWidth(140);
    return LpValor;
}

// Goes through text with two decimals so that the noise of a double never reaches a sum or a
// comparison: 0.30000000000000004 becomes "0.30", hence 30 cents.
TkvCentavos Centavos(const TkvCurrencyEditDB *poValor)
{
    return TkvCentavos::DeDecimal(QString::number(poValor->value(), 'f', 2)).value_or(TkvCentavos());
}

// Gives the dataset only while a row is being edited or inserted. Null tells the callers that
// there is no row to write to, which they take as a reason to do nothing or to leave the work to
// the base class.
TkvOracleDataSet *Editado(TkvFonteDados *poFonte)
{
    TkvOracleDataSet *LpDados = kvDataSetDaFonte(poFonte);
    return LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert) ? LpDados : nullptr;
}

// Writes a field of the row being edited (the dialog's own dataset).
void Define(TkvFonteDados *poFonte, const char *psCampo, const QVariant &pvValor)
{
    // Outside an edit the write is dropped silently, so a handler fired while the form is merely
    // being filled changes no field.
    if (TkvOracleDataSet *LpDados = Editado(poFonte))
        LpDados->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
}

// Reading needs just an open dataset, not a row in edit. A closed or absent one gives a null
// value, the same as an empty field.
QVariant Campo(TkvFonteDados *poFonte, const char *psCampo)
{
    TkvOracleDataSet *LpDados = kvDataSetDaFonte(poFonte);
    return LpDados && LpDados->Active() ? LpDados->FieldByName(QLatin1String(psCampo)).AsVariant() : QVariant();
}

// The items still missing, as the user is told them; empty when none.
bool Confere(QWidget *poJanela, const QStringList &paFaltas)
{
    // True lets the caller go on to save. The faults are gathered first and shown in one message,
    // so the user doesn't meet them one at a time.
    if (paFaltas.isEmpty())
        return true;
    TFkvMensagem::Validacao(poJanela->windowTitle(), QStringLiteral("Verifique os dados informados"),
                            QStringLiteral("<ul>") + paFaltas.join(QString()) + QStringLiteral("</ul>"));
    return false;
}

// One entry of the list that Confere wraps in its ul tags. Each entry closes its own tag, which is
// why they are joined there with no separator.
QString Item(const QString &psCampo, const QString &psTexto)
{
    return QStringLiteral("<li><b>%1</b> %2</li>").arg(psCampo, psTexto);
}

}  // namespace

// The context is read here for the lists and the visible fields, so DefineContexto has to run
// before the editor is constructed; a later call would not rebuild them.
TFFIN_Titulo_CadastroValores::TFFIN_Titulo_CadastroValores(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodClassificacao(kvNovoLookup(QString()))
    , edCodCCusto(kvNovoLookup(QString()))
    , edCodPlanoConta(kvNovoLookup(QString()))
    , edValor(Valor())
{
    setObjectName(QStringLiteral("FFIN_Titulo_CadastroValores"));
    setWindowTitle(QStringLiteral("Edição de Valor de Título a Pagar"));
    for (TkvComboBoxLookup *LpLookup : {edCodClassificacao, edCodCCusto, edCodPlanoConta})
        LpLookup->setMinimumWidth(320);
    // The lists of the title's payee and company.
    const QVariant LvFornecedor = SContexto.iTpFavorecido == 60 ? SContexto.vCodPessoa : QVariant();
    // The person's code narrows the lists only for payee kind 60. For another kind, such as 61,
    // the variable is null. The null is passed on as it is, because toLongLong would turn it into
    // 0, a code instead of "no supplier".
    for (TkvComboBoxLookup *LpLookup : {edCodClassificacao, edCodPlanoConta})
        LpLookup->DataSetPesquisa()->SetVariable(QStringLiteral("CodFornecedor"),
                                                 LvFornecedor.isNull() ? QVariant() : QVariant(LvFornecedor.toLongLong()));
    edCodCCusto->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), SContexto.vCodEmpresa.toLongLong());
    edCodClassificacao->SetSQLText(FINSQLClassificacaoTitulo());
    edCodCCusto->SetSQLText(FINSQLCCustoTitulo());
    edCodPlanoConta->SetSQLText(FINSQLContaTitulo());
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Classificação Financeira:"), edCodClassificacao, "edCodClassificacao", "CODCLASSIFICACAO",
                      "V_DESCRCLASSIFICACAO"},
                     {QStringLiteral("Centro de Custo:"), edCodCCusto, "edCodCCusto", "CODCCUSTO", "CCUSTO"},
                     {QStringLiteral("Conta Contábil:"), edCodPlanoConta, "edCodPlanoConta", "CODPLANOCONTA", "CONTACONTABIL"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"}});
    // Cost centre and ledger account only where the title is posted to accounting.
    kvMostraItem(edCodCCusto, SContexto.bContabiliza);
    kvMostraItem(edCodPlanoConta, SContexto.bContabiliza);
}

// Asks for the cost centre and the ledger account under the same condition that shows them,
// otherwise the user would be told to fill a field that is hidden. The base class is reached only
// when nothing is missing.
bool TFFIN_Titulo_CadastroValores::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    QStringList LaFaltas;
    if (edCodClassificacao->EditValue().isNull())
        LaFaltas << Item(QStringLiteral("Classificação Financeira:"), QStringLiteral("é obrigatório."));
    if (SContexto.bContabiliza && edCodCCusto->EditValue().isNull())
        LaFaltas << Item(QStringLiteral("Centro de Custo:"), QStringLiteral("é obrigatório."));
    if (SContexto.bContabiliza && edCodPlanoConta->EditValue().isNull())
        LaFaltas << Item(QStringLiteral("Conta Contábil:"), QStringLiteral("é obrigatório."));
    if (Centavos(edValor).Centavos() <= 0)
        LaFaltas << Item(QStringLiteral("Valor:"), QStringLiteral("deve ser maior que zero."));
    return Confere(this, LaFaltas) && TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}

// Ties the due date, value and slip controls to dsTemp. The "Parcelar" controls are tied to no
// field: they only steer GravaDataSet. What depends on the context waits for
// ProcedimentosIniciais.
TFFIN_Titulo_CadastroVencimento::TFFIN_Titulo_CadastroVencimento(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , grVencimento(new QGroupBox(QStringLiteral("Vencimento")))
    , edDtVencimento(new TkvDateEdit)
    , edPagarEm(new TkvDateEdit)
    , edValor(Valor())
    , lbTotalExtra(new QLabel)
    , lbValorPagar(new QLabel)
    , grBoleto(new QGroupBox(QStringLiteral("Boleto")))
    , edCodBarras(new TkvTextEdit)
    , edCBBarra(new TkvTextEdit)
    , grPagamento(new QGroupBox(QStringLiteral("Pagamento")))
    , grParcelar(new QGroupBox(QStringLiteral("Parcelar")))
    , edParcelas(new QSpinBox)
    , edIntervaloEm(new QComboBox)
    , edIntervalo(new QSpinBox)
{
    setObjectName(QStringLiteral("FFIN_Titulo_CadastroVencimento"));
    setWindowTitle(QStringLiteral("Edição de Vencimento de Contas a Pagar"));
    grVencimento->setObjectName(QStringLiteral("grVencimento"));
    grBoleto->setObjectName(QStringLiteral("grBoleto"));
    grParcelar->setObjectName(QStringLiteral("grParcelar"));
    for (TkvDateEdit *LpData : {edDtVencimento, edPagarEm})
        LpData->setFixedWidth(130);
    // The user can't type this date: AtualizaPagarEm derives it from the due date.
    edPagarEm->setReadOnly(true);
    edPagarEm->setFocusPolicy(Qt::NoFocus);
    edCodBarras->setMinimumWidth(380);
    edCBBarra->setMaxLength(44);
    edCBBarra->setMinimumWidth(380);

    auto *LpItensV = new QFormLayout(grVencimento);
    kvAdicionaItens(LpItensV, dsTemp,
                    {{QStringLiteral("Data de Vencimento:"), edDtVencimento, "edDtVencimento", "DTVENCIMENTO"},
                     {QStringLiteral("Pagar em:"), edPagarEm, "edPagarEm", "DTVENCIMENTOREAL"},
                     {QStringLiteral("Valor Original:"), edValor, "edValor", "VALOR"}});
    LpItensV->addRow(QStringLiteral("Total Extra:"), lbTotalExtra);
    LpItensV->addRow(QStringLiteral("Valor a Pagar:"), lbValorPagar);
    auto *LpItensB = new QFormLayout(grBoleto);
    kvAdicionaItens(LpItensB, dsTemp,
                    {{QStringLiteral("Linha digitável:"), edCodBarras, "edCodBarras", "CB_CODIGO"},
                     {QStringLiteral("Código de barras:"), edCBBarra, "edCBBarra", "CB_BARRA"}});
    auto *LpItensP = new QFormLayout(grPagamento);
    // These labels have no member of their own. Each is named after its column, so DTPAGAMENTO
    // gives lbDTPAGAMENTO and the label can be found by that name.
    for (const auto &[LsTitulo, LsCampo] : {std::pair{"Pago em:", "DTPAGAMENTO"}, std::pair{"Conta:", "NOMECONTA"},
                                          std::pair{"Forma:", "TIPOBAIXA"}, std::pair{"Documento:", "DOCUMENTOBAIXA"}}) {
        auto *LpRotulo = new QLabel;
        LpRotulo->setObjectName(QStringLiteral("lb") + QLatin1String(LsCampo));
        LpItensP->addRow(QString::fromUtf8(LsTitulo), LpRotulo);
    }
    edParcelas->setObjectName(QStringLiteral("edParcelas"));
    // The lower limit of 1 keeps a split from being asked for with no instalments.
    edParcelas->setRange(1, 360);
    edParcelas->setValue(2);
    edIntervaloEm->setObjectName(QStringLiteral("edIntervaloEm"));
    // The enum value travels as item data and GravaDataSet casts it back, so the captions and
    // their order can change without altering the split.
    edIntervaloEm->addItem(QStringLiteral("Meses"), int(EFINIntervalo::Meses));
    edIntervaloEm->addItem(QStringLiteral("Dias"), int(EFINIntervalo::Dias));
    edIntervalo->setObjectName(QStringLiteral("edIntervalo"));
    edIntervalo->setRange(1, 999);
    edIntervalo->setValue(1);
    grParcelar->setCheckable(true);
    // Splitting has to be chosen: while the group is unticked, Qt disables the controls inside it
    // and GravaDataSet saves a single row.
    grParcelar->setChecked(false);
    auto *LpItensParc = new QFormLayout(grParcelar);
    LpItensParc->addRow(QStringLiteral("Parcelas:"), edParcelas);
    LpItensParc->addRow(QStringLiteral("Intervalo em:"), edIntervaloEm);
    LpItensParc->addRow(QStringLiteral("Intervalo:"), edIntervalo);
    auto *LpDados = new QVBoxLayout;
    for (QGroupBox *LpGrupo : {grVencimento, grBoleto, grParcelar, grPagamento})
        LpDados->addWidget(LpGrupo);
    LayoutDados()->addRow(LpDados);

    // The signal also fires when code changes the date. No loop follows, since AtualizaPagarEm
    // writes to edPagarEm, which has no handler here.
    connect(edDtVencimento, &QDateEdit::dateChanged, this, [this] { AtualizaPagarEm(); });
    // The amount to pay follows the typed value: 100.00 with a TOTALEXTRA of 5.00 shows 105.00. A
    // total that can't be read counts as nothing.
    connect(edValor, &QDoubleSpinBox::valueChanged, this, [this] {
        const TkvCentavos LExtra = TkvCentavos::DeValor(Campo(dsTemp, "TOTALEXTRA")).value_or(TkvCentavos());
        lbValorPagar->setText((Centavos(edValor) + LExtra).Texto());
    });
}

// Fits the form to the context and the action: which slip fields show, whether the due date may
// change, and whether splitting or payment data is visible.
void TFFIN_Titulo_CadastroVencimento::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    // The slip's line as the title's payment type reads it; none for the other types.
    const QString LsMascara = FINMascaraLinha(SContexto.iTipoPagamento);
    // An empty mask hides the whole group, and GravaDataSet then stores no line for the row.
    grBoleto->setVisible(!LsMascara.isEmpty());
    edCodBarras->setInputMask(FINMascaraEdicao(LsMascara));
    kvMostraItem(edCBBarra, SContexto.iTipoPagamento == FINTitulo::PagamentoBoleto);
    // The row's caption belongs to the layout, so it is looked up from its field. Should either
    // cast fail, the caption given in the constructor stays.
    if (auto *LpItens = qobject_cast<QFormLayout *>(grBoleto->layout()))
        if (auto *LpRotulo = qobject_cast<QLabel *>(LpItens->labelForField(edCodBarras)))
            LpRotulo->setText(SContexto.iTipoPagamento == FINTitulo::PagamentoConcessionaria ? QStringLiteral("Concessionária:")
                                                                                          : QStringLiteral("Linha digitável:"));
    // The due date changes only while the title is open, partly settled or renegotiating.
    const QVariant LvSituacao = SContexto.vSituacaoTitulo;
    // A null situation also converts to 0, so the test below asks for null on its own and leaves
    // the group enabled. Disabling covers the date and value only; the slip group is not touched.
    const int LiSituacao = LvSituacao.toInt();
    grVencimento->setEnabled(LvSituacao.isNull() || LiSituacao == FINTitulo::SituacaoAberto || LiSituacao == 11
                             || LiSituacao == FINTitulo::SituacaoRenegociando || LiSituacao == FINTitulo::SituacaoPrestacaoContas);
    // Splitting needs both a row being inserted and a new title. The payment group is the opposite
    // case: it shows for rows that already exist.
    grParcelar->setVisible(FAcao == tacIncluir && SContexto.bTituloNovo);
    grPagamento->setVisible(FAcao != tacIncluir);
}

// Adds up the rows other than the current one, while piParcelas counts the current one too. With
// rows of 100.00, 200.00 and 300.00 and RecNo at 2, it returns 400.00 and sets piParcelas to 3. A
// closed dataset gives zero for both.
TkvCentavos TFFIN_Titulo_CadastroVencimento::OutrasParcelas(int &piParcelas) const
{
    TkvCentavos LTotal;
    piParcelas = 0;
    if (!FDataSet || !FDataSet->Active())
        return LTotal;
    piParcelas = FDataSet->RecordCount();
    // RecNo counts from 1 and ValorCelula from 0, hence the step back.
    const int LiAtual = FDataSet->RecNo() - 1;
    const int LiCampo = FDataSet->FieldByName(QStringLiteral("VALOR")).Index();
    // Cells are read by index, so the dataset's current row does not move while the user is
    // editing. A double is first written with two decimals, as in the Centavos helper, and a value
    // that can't be read adds nothing.
    for (int i = 0; i < FDataSet->RecordCount(); ++i)
        if (i != LiAtual)
            LTotal += TkvCentavos::DeValor(FDataSet->ValorCelula(i, LiCampo).typeId() == QMetaType::Double
                                               ? QVariant(QString::number(FDataSet->ValorCelula(i, LiCampo).toDouble(), 'f', 2))
                                               : FDataSet->ValorCelula(i, LiCampo))
                          .value_or(TkvCentavos());
    return LTotal;
}

// Fills in the value once, when a row being inserted is first shown. Showing the form again must
// not overwrite what the user has typed since.
void TFFIN_Titulo_CadastroVencimento::showEvent(QShowEvent *pEvento)
{
    TFkvFormCadastro::showEvent(pEvento);
    // A new instalment offers what the others leave of the title.
    if (FbMostrado || FAcao != tacIncluir || !Editado(dsTemp))
        return;
    FbMostrado = true;
    // For a title of 1000.00 whose other rows hold 600.00, 400.00 is offered. If they already
    // reach or pass the title's value, the offer is 0.
    int LiParcelas = 0;
    const TkvCentavos LFalta = SContexto.ValorTitulo - OutrasParcelas(LiParcelas);
    edValor->setValue(LFalta.Centavos() > 0 ? LFalta.Centavos() / 100.0 : 0.0);
}

// Derives the date to pay on from the due date and writes it to both the control and the field.
// Without a row in edit it does nothing.
void TFFIN_Titulo_CadastroVencimento::AtualizaPagarEm()
{
    TkvOracleDataSet *LpDados = Editado(dsTemp);
    if (!LpDados)
        return;
    QVariant LvPagarEm = edDtVencimento->Valor();
    // With no due date the result is empty too. With no session, or when the call throws,
    // LvPagarEm has not been reassigned and still holds the due date.
    if (!LvPagarEm.isNull() && LpDados->Session()) {
        try {
            LvPagarEm = TPkgglb(LpDados->Session()).Diautilposterior(LvPagarEm, {}, {}).toDate();
        } catch (const std::exception &) {
            // The due date itself, as the database would keep it.
        }
    }
    edPagarEm->SetData(LvPagarEm.toDate());
    Define(dsTemp, "DTVENCIMENTOREAL", LvPagarEm);
}

// The order matters: the value is completed first, because the checks, the slip and the split all
// read it from the control. Questions come next, and the row is touched for good only after the
// last of them. A false result saves nothing.
bool TFFIN_Titulo_CadastroVencimento::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    TkvOracleDataSet *LpDados = Editado(dsTemp);
    if (!LpDados)
        return TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
    // Left at 0 on a title of one instalment, it takes what is missing.
    int LiParcelas = 0;
    const TkvCentavos LOutras = OutrasParcelas(LiParcelas);
    const TkvCentavos LValor = FINValorAoPostar(Centavos(edValor), SContexto.ValorTitulo, LOutras, LiParcelas);
    // The completed value goes back into the control, since everything below reads edValor and not
    // LValor.
    if (LValor.Centavos() != Centavos(edValor).Centavos())
        edValor->setValue(LValor.Centavos() / 100.0);
    QStringList LaFaltas;
    if (edDtVencimento->Valor().isNull())
        LaFaltas << Item(QStringLiteral("Data de Vencimento:"), QStringLiteral("é obrigatório."));
    if (Centavos(edValor).Centavos() <= 0)
        LaFaltas << Item(QStringLiteral("Valor Original:"), QStringLiteral("deve ser maior que zero."));
    if (!Confere(this, LaFaltas))
        return false;
    // The mask's literals alone are no line.
    const bool LbLinha = grBoleto->isVisibleTo(this) && !FINDigitos(edCodBarras->text()).isEmpty();
    // The line is checked against the payment type, the due date and the value, so those must
    // already be settled. An error puts the cursor back on the line.
    if (LbLinha) {
        const QString LsErro = FINErroBoleto(edCodBarras->text(), SContexto.iTipoPagamento, edDtVencimento->Data(), Centavos(edValor));
        if (!LsErro.isEmpty()) {
            TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Boleto"), LsErro);
            edCodBarras->setFocus();
            return false;
        }
    }
    // Null is written when the group is hidden or no digit was typed, which keeps the mask's
    // literals out of the field and clears a line that no longer applies.
    Define(dsTemp, "CB_CODIGO", LbLinha ? QVariant(edCodBarras->text()) : QVariant());
    if (edCBBarra->text().trimmed().isEmpty())
        Define(dsTemp, "CB_BARRA", QVariant());
    // The date to pay on may still be empty if the due date never changed in this form; the test
    // that follows needs it.
    if (edPagarEm->Valor().isNull())
        AtualizaPagarEm();
    // Looks at the date to pay on, not at the due date, so a past due date that moves to today or
    // later raises no question.
    if (edPagarEm->Data() < QDate::currentDate()
        && !TFkvMensagem::Confirmar(QStringLiteral("Data de Vencimento do Título"), QStringLiteral("Data de vencimento"),
                                    QStringLiteral("A data de vencimento informada é passada, tem certeza que deseja "
                                                   "incluir um título já vencido?")))
        return false;
    // The usual way out: one row, saved by the base class. Splitting needs the group visible,
    // ticked and a row being inserted.
    if (!grParcelar->isVisibleTo(this) || !grParcelar->isChecked() || FAcao != tacIncluir)
        return TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);

    // The typed instalment becomes several: its value split, its date stepped.
    const std::vector<TFINParcela> LaParcelas =
        FINParcelar(Centavos(edValor), edDtVencimento->Data(), edParcelas->value(),
                    EFINIntervalo(edIntervaloEm->currentData().toInt()), edIntervalo->value());
    // Taken before the cancel, as were the instalments: cancelling drops the typed row and its
    // fields with it.
    const QVariant LvLinha = Campo(dsTemp, "CB_CODIGO");
    LpDados->Cancel();
    for (const TFINParcela &LParcela : LaParcelas) {
        LpDados->Append();
        // The control is set as well as the field because AtualizaPagarEm reads the date from the
        // control. It is also called outright: dateChanged stays silent when the control already
        // shows that date, and the new row would get no DTVENCIMENTOREAL.
        edDtVencimento->SetData(LParcela.DtVencimento);
        LpDados->FieldByName(QStringLiteral("DTVENCIMENTO")).SetValue(LParcela.DtVencimento);
        AtualizaPagarEm();
        LpDados->FieldByName(QStringLiteral("VALOR")).SetValue(LParcela.Valor.ParaPacote());
        // Comparing addresses picks out the first instalment, the only one to receive the slip's
        // line.
        if (&LParcela == &LaParcelas.front())
            LpDados->FieldByName(QStringLiteral("CB_CODIGO")).SetValue(LvLinha);
        LpDados->Post();
    }
    // This path does not go through the base class's save, so it marks the change and closes the
    // dialog itself; 1 is Qt's accepted result.
    FAlterado = true;
    done(1);
    return true;
}

// The list also fetches ConsDebito, which is not for display: the handler below derives FATOR from
// it, a field with no control of its own.
TFFIN_Titulo_CadastroVencimentoExtra::TFFIN_Titulo_CadastroVencimentoExtra(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodTipoValor(kvNovoLookup(QStringLiteral("SELECT v.CodTipoValor AS Codigo, v.NomeTipoValor AS \"MOST_Tipo de valor\", "
                                                 "v.ConsDebito FROM vw_fin_tipovalorextra v WHERE v.BoolAtivo = 1 ORDER BY 2")))
    , edDescricao(new TkvTextEdit)
    , edValor(Valor())
{
    setObjectName(QStringLiteral("FFIN_Titulo_CadastroVencimentoExtra"));
    setWindowTitle(QStringLiteral("Edição de Valor Extra"));
    edCodTipoValor->setMinimumWidth(260);
    edDescricao->setMaxLength(200);
    edDescricao->setMinimumWidth(320);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Tipo do Valor:"), edCodTipoValor, "edCodTipoValor", "CODTIPOVALOR", "TIPOVALOR"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"}});
    // The type decides whether the value adds to the debt or deducts from it, and names it.
    connect(edCodTipoValor, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        // Clearing the type leaves the factor and the description as they were; saving is refused
        // until a type is chosen.
        if (edCodTipoValor->EditValue().isNull())
            return;
        // An empty CONSDEBITO is passed on as no value. Converted directly it would become 0, and
        // FINFatorExtra could not tell the two apart.
        const QString LsDebito = edCodTipoValor->ConteudoString(QStringLiteral("CONSDEBITO"));
        Define(dsTemp, "FATOR", FINFatorExtra(LsDebito.isEmpty() ? std::optional<int>() : std::optional<int>(LsDebito.toInt())));
        // Only an empty description takes the type's name, so text already there survives a change
        // of type.
        if (edDescricao->text().isEmpty())
            edDescricao->setText(edCodTipoValor->ConteudoString(QStringLiteral("MOST_Tipo de valor")));
    });
}

// Static, because it is called before the editor exists. The reset keeps a value from an earlier
// lot from being returned by this one. TerminaLote must follow, or later ordinary edits would be
// kept in memory instead of saved.
void TFFIN_Titulo_CadastroVencimentoExtra::IniciaLote()
{
    SbLote = true;
    SValorLote.reset();
}

// The exchange hands the value over and empties the store in one step, so a second call returns
// nothing.
std::optional<TFINExtraLote> TFFIN_Titulo_CadastroVencimentoExtra::TerminaLote()
{
    SbLote = false;
    return std::exchange(SValorLote, std::nullopt);
}

// The checks are the same in both modes; only then does the lot part from the ordinary save. The
// factor kept for the lot is reduced to a sign: a negative FATOR gives -1, while 1 or an empty
// field gives 1.
bool TFFIN_Titulo_CadastroVencimentoExtra::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    QStringList LaFaltas;
    if (edCodTipoValor->EditValue().isNull())
        LaFaltas << Item(QStringLiteral("Tipo do Valor:"), QStringLiteral("é obrigatório."));
    if (edDescricao->text().trimmed().isEmpty())
        LaFaltas << Item(QStringLiteral("Descrição:"), QStringLiteral("é obrigatório."));
    if (Centavos(edValor).Centavos() <= 0)
        LaFaltas << Item(QStringLiteral("Valor:"), QStringLiteral("deve ser maior que zero."));
    if (!Confere(this, LaFaltas))
        return false;
    TkvOracleDataSet *LpDados = Editado(dsTemp);
    if (!SbLote || !LpDados)
        return TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
    // Kept for the instalments chosen; this row is not saved.
    SValorLote = TFINExtraLote{edCodTipoValor->EditValue(), edCodTipoValor->Texto(), edDescricao->text().trimmed(),
                               Centavos(edValor).ParaPacote().toString(), Campo(dsTemp, "FATOR").toInt() < 0 ? -1 : 1};
    // The values, FATOR included, were copied just above, because the cancel discards the row they
    // came from.
    LpDados->Cancel();
    FAlterado = true;
    done(1);
    return true;
}
