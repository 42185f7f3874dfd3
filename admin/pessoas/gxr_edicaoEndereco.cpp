/*
 * Shows a modal dialog that edits the address fields of a dataset's current row next to a map. The
 * controls are bound to the caller's dataset through dsEdicao, and address handling is delegated
 * to a TkvNucleoEndereco, which calls back to have the composed fields filled. Execute puts the
 * row into insert or edit state before the dialog appears, while ExecuteUnico takes it in whatever
 * state it is. FGravar decides whether the dialog posts or cancels the row itself; when it is
 * false, the row stays open for the caller to finish.
 */
#include "gxr_edicaoEndereco.h"

#include "gxr_SubEditorPessoa.h"
#include "gxr_edicaoEnderecoNucleo.h"
#include "KOVAAguarde.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvMapa.h"
#include "kvOracleDataSet.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

bool TFgxr_edicao_endereco::Execute(TkvOracleDataSet *ADataSet, bool AIncluindo, bool /*AUnico*/, bool AGravar)
{
    TFgxr_edicao_endereco LDialogo(QApplication::activeWindow(), ADataSet, AGravar);
    if (AIncluindo)
        ADataSet->Append();
    else if (ADataSet->State() == dsBrowse)
        ADataSet->Edit();
    // Covers ways of closing that bypass Cancelar, such as the reject after a failed start.
    // Cancelar leaves the dataset in browse state, so the state test prevents a second Cancel.
    if (LDialogo.exec() != QDialog::Accepted && AGravar && ADataSet->State() != dsBrowse)
        ADataSet->Cancel();
    return LDialogo.Alterado();
}

// Neither posts nor cancels. Even after the cancel button, the row keeps its state and the caller
// has to settle it.
bool TFgxr_edicao_endereco::ExecuteUnico(TkvOracleDataSet *ADataSet)
{
    TFgxr_edicao_endereco LDialogo(QApplication::activeWindow(), ADataSet, false);
    LDialogo.exec();
    return LDialogo.Alterado();
}

TFgxr_edicao_endereco::TFgxr_edicao_endereco(QWidget *poPai, TkvOracleDataSet *poDataSet, bool pbGravar)
    : QDialog(poPai)
    , edCEP(new TkvTextEdit)
    , edLogradouroTipo(new TkvComboBoxLookup)
    , edLogradouro(new TkvTextEdit)
    , edNumero(new TkvTextEdit)
    , edComplemento(new TkvTextEdit)
    , edBairro(new TkvTextEdit)
    , edUF(new TkvComboBoxLookup)
    , edCidade(new TkvComboBoxLookup)
    , mapa(new TkvMapa)
    , grpDados(new QGroupBox)
    , btnGravar(new QPushButton(QStringLiteral("&Gravar")))
    , btnCancelar(new QPushButton(QStringLiteral("&Cancelar")))
    , dsEdicao(new TkvFonteDados(this))
    , FGravar(pbGravar)
{
    setObjectName(QStringLiteral("Fgxr_edicao_endereco"));
    setWindowTitle(QStringLiteral("Alterando endereço..."));
    grpDados->setObjectName(QStringLiteral("grpDados"));
    btnGravar->setObjectName(QStringLiteral("acGravar"));
    btnCancelar->setObjectName(QStringLiteral("acCancelar"));
    auto *LpItens = new QFormLayout(grpDados);
    LpItens->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The mask asks for digits and shows _ for blanks. text() drops the blanks but keeps the
    // separator, so an empty CEP reads as "-", not as an empty string.
    edCEP->setInputMask(QStringLiteral("99999-999;_"));
    edCEP->setFixedWidth(100);
    // The columns are control, object name, label, bound field and, for lookups that store a code,
    // the field with the text to show. edCidade, for example, stores V_CODESTADOCIDADE and shows
    // END_CIDADE.
    const std::tuple<QWidget *, const char *, const char *, const char *, const char *> LaItens[] = {
        {edCEP, "edCEP", "CEP:", "END_CEP", nullptr},
        {edLogradouroTipo, "edLogradouroTipo", "Tipo logradouro:", "CODLOGRADOUROTIPO", "END_TIPO"},
        {edLogradouro, "edLogradouro", "Logradouro:", "END_LOGRADOURO", nullptr},
        {edNumero, "edNumero", "Nº:", "END_NUMERO", nullptr},
        {edComplemento, "edComplemento", "Complemento:", "END_COMPLEMENTO", nullptr},
        {edBairro, "edBairro", "Bairro:", "END_BAIRRO", nullptr},
        {edUF, "edUF", "UF:", "V_CODESTADO", nullptr},
        {edCidade, "edCidade", "Cidade:", "V_CODESTADOCIDADE", "END_CIDADE"}};
    for (const auto &[LpControle, LsNome, LsRotulo, LsCampo, LsMostra] : LaItens) {
        LpControle->setObjectName(QLatin1String(LsNome));
        // Labels go through UTF-8 because "Nº:" is not ASCII; the object and field names are.
        LpItens->addRow(QString::fromUtf8(LsRotulo), LpControle);
        dsEdicao->Liga(LpControle, QLatin1String(LsCampo), LsMostra ? QString::fromLatin1(LsMostra) : QString());
    }
    for (TkvTextEdit *LpEdit : {edLogradouro, edNumero, edComplemento, edBairro})
        kvControlesPessoa::Maiusculas(LpEdit);
    edLogradouro->setMinimumWidth(300);
    mapa->setMinimumSize(360, 300);
    auto *LpCorpo = new QHBoxLayout;
    LpCorpo->addWidget(grpDados);
    LpCorpo->addWidget(mapa, 1);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    for (QPushButton *LpBotao : {btnGravar, btnCancelar}) {
        LpBotao->setFixedWidth(90);
        // Push buttons in a QDialog are auto-default, so Enter could click one; here Enter is
        // meant to move between fields.
        LpBotao->setAutoDefault(false);
        LpBotoes->addWidget(LpBotao);
    }
    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addLayout(LpCorpo, 1);
    LpRaiz->addLayout(LpBotoes);
    connect(btnGravar, &QPushButton::clicked, this, &TFgxr_edicao_endereco::Gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFgxr_edicao_endereco::Cancelar);

    dsEdicao->SetDataSet(poDataSet);
    FpNucleo = new TkvNucleoEndereco(TkvNucleoEndereco::kvmeDialogo,
                                     {edCEP, edLogradouroTipo, edLogradouro, edNumero, edComplemento, edBairro, edUF,
                                      edCidade, edCidade, mapa, mapa},
                                     dsEdicao, this);
    FpNucleo->PreencheCamposCompostos = [this] { PreencheCamposCompostos(); };
    // QDialog's result is 0 until the dialog is accepted, so this turns true once it has been
    // accepted and hidden.
    FpNucleo->Fechando = [this] { return result() != 0 && !isVisible(); };
    // END_ESTADO has no control of its own and is filled from the SIGLA of the chosen state. The
    // guards skip a dataset that is not being edited or lacks the field.
    connect(edUF, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        TkvOracleDataSet *D = dsEdicao->DataSet();
        if (D && D->State() != dsBrowse && D->FindField(QStringLiteral("END_ESTADO")))
            D->FieldByName(QStringLiteral("END_ESTADO")).SetValue(edUF->ConteudoString(QStringLiteral("SIGLA")));
    });
}

// Builds the display texts from what the controls show. RUA, DAS FLORES, 10, AP 2 and CENTRO give
// "RUA DAS FLORES" in V_ENDERECO and "RUA DAS FLORES, 10 - AP 2 / CENTRO" in V_ENDERECO1; without
// a complement the " - " part is dropped. Does nothing unless the row is being edited.
void TFgxr_edicao_endereco::PreencheCamposCompostos()
{
    TkvOracleDataSet *D = dsEdicao->DataSet();
    if (!D || !D->Active() || D->State() == dsBrowse)
        return;
    const QString LsEndereco = edLogradouroTipo->Texto() + QLatin1Char(' ') + edLogradouro->text();
    QString LsEndereco1 = LsEndereco + QStringLiteral(", ") + edNumero->text();
    if (!edComplemento->text().isEmpty())
        LsEndereco1 += QStringLiteral(" - ") + edComplemento->text();
    // Passing both texts to one arg call substitutes them in a single pass, so a %1 or %2 typed in
    // the address is not expanded again.
    LsEndereco1 = QStringLiteral("%1 / %2").arg(LsEndereco1, edBairro->text());
    const QString LsEndereco2 = QStringLiteral("%1 / %2 / %3").arg(edCidade->Texto(), edUF->Texto(), edCEP->text());
    const std::pair<const char *, QString> LaCampos[] = {
        {"V_ENDERECO", LsEndereco}, {"V_ENDERECO1", LsEndereco1}, {"V_ENDERECO2", LsEndereco2},
        {"V_ENDERECOCOMPLETO", QStringLiteral("%1\r\n%2").arg(LsEndereco1, LsEndereco2)}};
    // Datasets may carry just some of these fields; the missing ones are skipped.
    for (const auto &[LsCampo, LsValor] : LaCampos)
        if (TkvCampo *LpCampo = D->FindField(QLatin1String(LsCampo)))
            LpCampo->SetValue(LsValor);
}

void TFgxr_edicao_endereco::showEvent(QShowEvent *poEvento)
{
    QDialog::showEvent(poEvento);
    if (FbAtivado)
        return;
    // A dialog can be shown more than once, but the preparation belongs to the first time. The
    // flag is set before the work so that another show event arriving meanwhile does not repeat
    // it.
    FbAtivado = true;
    FpNucleo->Prepara();
    FpNucleo->AtualizaMapa();
    PrimeiraAtivacao();
}

void TFgxr_edicao_endereco::PrimeiraAtivacao()
{
    try {
        TFkvAguarde::Aguarde(
            QStringLiteral("Obtendo endereço! Aguarde..."),
            [this](QObject *) {
                // A control inside a disabled group cannot take the focus.
                if (grpDados->isEnabled()) {
                    edCEP->setFocus();
                    const QString LsCEP = edCEP->text();
                    // Looks for a digit instead of testing for empty because of the mask:
                    // "12345-678" is passed on, while a bare "-" becomes an empty string.
                    FpNucleo->SetCEPInicial(LsCEP.contains(QRegularExpression(QStringLiteral("\\d"))) ? LsCEP : QString());
                }
            },
            kvamNenhum, true);
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Problema para iniciar edição de endereços"),
                                   QString::fromUtf8(E.what()));
        // This runs within showEvent, before exec has entered its event loop. The zero timer
        // delays the reject until that loop is running and can be ended by it.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TFgxr_edicao_endereco::Gravar()
{
    // Must come before Post, which returns the dataset to browse state, where the composed fields
    // are no longer written.
    PreencheCamposCompostos();
    if (FGravar && dsEdicao->DataSet()->State() != dsBrowse)
        dsEdicao->DataSet()->Post();
    // Reached only if Post did not throw, so a refused row is not reported as changed and the
    // dialog is not accepted.
    FAlterado = true;
    accept();
}

void TFgxr_edicao_endereco::Cancelar()
{
    // With FGravar false the typed values stay in the open row, and undoing them is up to the
    // caller.
    if (FGravar && dsEdicao->DataSet()->State() != dsBrowse)
        dsEdicao->DataSet()->Cancel();
    reject();
}

void TFgxr_edicao_endereco::keyPressEvent(QKeyEvent *poEvento)
{
    // An Enter that was turned into Tab stops here and does not reach QDialog's own handling;
    // other keys, such as Escape, go on to it.
    if (kvControlesPessoa::EnterComoTab(this, poEvento))
        return;
    QDialog::keyPressEvent(poEvento);
}
