/*
 * Keeps edit controls and the fields of a dataset's current row in step, in both directions. The
 * dataset's signals lead through DataSetMudou to Carrega, which puts field values into the bound
 * controls; a control's change signal leads to Escreve, which puts its value into the field. Each
 * direction could set off the other, so FbCarregando and FbEscrevendo mark which one is running,
 * and both methods return early on them. A binding made with Liga holds its control weakly and may
 * outlive it.
 */
#include "kvFonteDados.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

TkvFonteDados::TkvFonteDados(QObject *poDono) : QObject(poDono) {}

// The former dataset's connections are cut first, or its signals would go on reloading the
// controls. With nullptr the controls keep what they last showed, as Carrega is not reached.
void TkvFonteDados::SetDataSet(TkvOracleDataSet *poDataSet)
{
    for (const QMetaObject::Connection &LConexao : std::as_const(FaConexoesDataSet))
        disconnect(LConexao);
    FaConexoesDataSet.clear();
    FpDataSet = poDataSet;
    if (!poDataSet)
        return;
    const auto LMudou = [this] { DataSetMudou(); };
    FaConexoesDataSet << connect(poDataSet, &TkvOracleDataSet::Aberto, this, LMudou)
                      << connect(poDataSet, &TkvOracleDataSet::EstadoMudou, this, LMudou)
                      << connect(poDataSet, &TkvOracleDataSet::DadosMudaram, this, LMudou)
                      << connect(poDataSet, &TkvOracleDataSet::RegistroAtualMudou, this, LMudou)
                      << connect(poDataSet, &TkvOracleDataSet::LinhaMudou, this, LMudou);
    Carrega();
}

void TkvFonteDados::SetEnabled(bool pbHabilitado)
{
    FbHabilitado = pbHabilitado;
    if (pbHabilitado)
        Carrega();
}

// Field names are stored in upper case. The load at the end can already send change signals, which
// FbCarregando keeps from being written back to the dataset.
void TkvFonteDados::Liga(QWidget *poControle, const QString &psCampo, const QString &psCampoMostra)
{
    FaLigacoes.append(TLigacao{poControle, psCampo.toUpper(), psCampoMostra.toUpper()});
    ConectaMudanca(poControle);
    Carrega();
}

// The pointer leads into FaLigacoes and holds only until the next Liga; of two bindings for one
// control the first is found.
const TkvFonteDados::TLigacao *TkvFonteDados::Ligacao(const QWidget *poControle) const
{
    for (const TLigacao &LLigacao : FaLigacoes)
        if (LLigacao.pControle == poControle)
            return &LLigacao;
    return nullptr;
}

QString TkvFonteDados::CampoDoControle(const QWidget *poControle) const
{
    const TLigacao *LpLigacao = Ligacao(poControle);
    return LpLigacao ? LpLigacao->sCampo : QString();
}

QString TkvFonteDados::CampoMostraDoControle(const QWidget *poControle) const
{
    const TLigacao *LpLigacao = Ligacao(poControle);
    return LpLigacao ? LpLigacao->sCampoMostra : QString();
}

QList<QWidget *> TkvFonteDados::Controles() const
{
    QList<QWidget *> LaControles;
    for (const TLigacao &LLigacao : FaLigacoes)
        if (LLigacao.pControle)
            LaControles.append(LLigacao.pControle);
    return LaControles;
}

// Each supported type announces changes through its own signal, so the casts pick one connection
// per control. A control of no listed type gets none and so never writes to its field.
void TkvFonteDados::ConectaMudanca(QWidget *poControle)
{
    const auto LEscreve = [this, poControle] { Escreve(poControle); };
    if (auto *LpLookup = qobject_cast<TkvComboBoxLookupComum *>(poControle))
        connect(LpLookup, &TkvComboBoxLookupComum::ValorMudou, this, LEscreve);
    else if (auto *LpSimNao = qobject_cast<TkvSimNaoComboBoxDB *>(poControle))
        connect(LpSimNao, &QComboBox::currentIndexChanged, this, LEscreve);
    else if (auto *LpCheck = qobject_cast<QCheckBox *>(poControle))
        connect(LpCheck, &QCheckBox::stateChanged, this, LEscreve);
    else if (auto *LpData = qobject_cast<QDateEdit *>(poControle))
        connect(LpData, &QDateEdit::dateChanged, this, LEscreve);
    else if (auto *LpReal = qobject_cast<QDoubleSpinBox *>(poControle))
        connect(LpReal, &QDoubleSpinBox::valueChanged, this, LEscreve);
    else if (auto *LpInteiro = qobject_cast<QSpinBox *>(poControle))
        connect(LpInteiro, &QSpinBox::valueChanged, this, LEscreve);
    else if (auto *LpMemo = qobject_cast<QPlainTextEdit *>(poControle))
        connect(LpMemo, &QPlainTextEdit::textChanged, this, LEscreve);
    else if (auto *LpEdit = qobject_cast<QLineEdit *>(poControle))
        connect(LpEdit, &QLineEdit::textChanged, this, LEscreve);
}

// TkvDateEdit must stay ahead of QDateEdit, so that its own Valor() is used instead of date().
// Text edits return their raw text, which the field has to convert; an unsupported control gives
// an empty QVariant.
QVariant TkvFonteDados::ValorDoControle(const QWidget *poControle)
{
    if (auto *LpLookup = qobject_cast<const TkvComboBoxLookupComum *>(poControle))
        return LpLookup->EditValue();
    if (auto *LpSimNao = qobject_cast<const TkvSimNaoComboBoxDB *>(poControle))
        return LpSimNao->Valor();
    if (auto *LpCheck = qobject_cast<const TkvCheckBox *>(poControle))
        return LpCheck->Valor();
    if (auto *LpDataKv = qobject_cast<const TkvDateEdit *>(poControle))
        return LpDataKv->Valor();
    if (auto *LpData = qobject_cast<const QDateEdit *>(poControle))
        return LpData->date();
    if (auto *LpReal = qobject_cast<const QDoubleSpinBox *>(poControle))
        return LpReal->value();
    if (auto *LpInteiro = qobject_cast<const QSpinBox *>(poControle))
        return LpInteiro->value();
    if (auto *LpMemo = qobject_cast<const QPlainTextEdit *>(poControle))
        return LpMemo->toPlainText();
    if (auto *LpEdit = qobject_cast<const QLineEdit *>(poControle))
        return LpEdit->text();
    return QVariant();
}

// pvValor serves the controls with a typed value, psTexto the two kinds of text edit. A null value
// reaches the check box as an empty string, but the spin boxes as 0, since QVariant converts null
// to 0.
void TkvFonteDados::MostraNoControle(QWidget *poControle, const QVariant &pvValor, const QString &psTexto)
{
    if (auto *LpLookup = qobject_cast<TkvComboBoxLookupComum *>(poControle))
        LpLookup->SetEditValue(pvValor);
    else if (auto *LpSimNao = qobject_cast<TkvSimNaoComboBoxDB *>(poControle))
        LpSimNao->SetValor(pvValor);
    else if (auto *LpCheck = qobject_cast<TkvCheckBox *>(poControle))
        LpCheck->SetValor(pvValor.isNull() ? QString() : QString::number(pvValor.toInt()));
    else if (auto *LpDataKv = qobject_cast<TkvDateEdit *>(poControle))
        LpDataKv->SetData(pvValor.toDate());
    else if (auto *LpData = qobject_cast<QDateEdit *>(poControle))
        LpData->setDate(pvValor.toDate());
    else if (auto *LpReal = qobject_cast<QDoubleSpinBox *>(poControle))
        LpReal->setValue(pvValor.toDouble());
    else if (auto *LpInteiro = qobject_cast<QSpinBox *>(poControle))
        LpInteiro->setValue(pvValor.toInt());
    else if (auto *LpMemo = qobject_cast<QPlainTextEdit *>(poControle))
        LpMemo->setPlainText(psTexto);
    else if (auto *LpEdit = qobject_cast<QLineEdit *>(poControle)) {
        // Setting equal text again would still move the cursor to the end.
        if (LpEdit->text() != psTexto)
            LpEdit->setText(psTexto);
    }
}

// While Escreve runs nothing is reloaded, or half-typed text would be replaced by the field's own
// form of the value. An inactive or empty dataset and an unknown field name all give the control a
// null value and empty text.
void TkvFonteDados::Carrega()
{
    if (!FbHabilitado || FbEscrevendo || !FpDataSet || FpDataSet->ControlsDisabled())
        return;
    FbCarregando = true;
    FaInvalidos.clear();
    for (const TLigacao &LLigacao : std::as_const(FaLigacoes)) {
        if (!LLigacao.pControle)
            continue;
        TkvCampo *LpCampo = FpDataSet->Active() ? FpDataSet->FindField(LLigacao.sCampo) : nullptr;
        const bool LbComLinha = LpCampo && !FpDataSet->IsEmpty();
        MostraNoControle(LLigacao.pControle, LbComLinha ? LpCampo->AsVariant() : QVariant(),
                         LbComLinha ? LpCampo->AsString() : QString());
    }
    FbCarregando = false;
}

void TkvFonteDados::DataSetMudou()
{
    Carrega();
}

// An empty dataset in browse state is not switched to edit, so typing there changes no field; the
// same holds for any row in browse state while AutoEdit is off.
void TkvFonteDados::Escreve(QWidget *poControle)
{
    if (!FbHabilitado || FbCarregando || FbEscrevendo || !FpDataSet || !FpDataSet->Active())
        return;
    const TLigacao *LpLigacao = Ligacao(poControle);
    if (!LpLigacao)
        return;
    // Set before Edit, because a reload set off by the state change would put the old value back
    // over the user's input before it is read.
    FbEscrevendo = true;
    try {
        if (FpDataSet->State() == dsBrowse && FbAutoEdit && !FpDataSet->IsEmpty())
            FpDataSet->Edit();
        if (FpDataSet->State() == dsEdit || FpDataSet->State() == dsInsert) {
            if (TkvCampo *LpCampo = FpDataSet->FindField(LpLigacao->sCampo))
                LpCampo->SetValue(ValorDoControle(poControle));
            // Reached only if the main field took its value, since a refusal jumps to the catch. A
            // null lookup value clears the display field, whatever text the lookup shows.
            auto *LpLookup = qobject_cast<TkvComboBoxLookupComum *>(poControle);
            if (LpLookup && !LpLigacao->sCampoMostra.isEmpty())
                if (TkvCampo *LpMostra = FpDataSet->FindField(LpLigacao->sCampoMostra))
                    LpMostra->SetValue(LpLookup->EditValue().isNull() ? QString() : LpLookup->Texto());
        }
        FaInvalidos.removeAll(poControle);
    } catch (const EkvErroDataSet &) {
        // Text that is not yet a value of the field's kind (a number half typed): the field
        // keeps its last value and the control its text, until it is valid or the save
        // refuses it.
        if (!FaInvalidos.contains(poControle))
            FaInvalidos.append(poControle);
    }
    FbEscrevendo = false;
}

QList<QWidget *> TkvFonteDados::TextosInvalidos() const
{
    QList<QWidget *> LaControles;
    for (const QPointer<QWidget> &LpControle : FaInvalidos)
        if (LpControle)
            LaControles.append(LpControle);
    return LaControles;
}
