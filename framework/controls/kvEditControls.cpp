/*
 * Sets up the edit controls with shared defaults and connects them to validation. The validating
 * controls pass their validator a callback that reads the current value, so a check sees what the
 * control holds at that moment. Controls that can be empty map that state to a null or empty value
 * in Valor and back in their setter. The document edit filters typing through a validator built by
 * AplicaMascara, which has to run again after each change of kind; its validating form adds an
 * error text and a warning icon.
 */
#include "kvEditControls.h"

#include "Biblioteca_Utils.h"
#include "KOVAEditorTexto.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace kvEditControls {

QString LegendaDoControle(const QWidget *pControle)
{
    const QWidget *LpPai = pControle->parentWidget();
    if (!LpPai)
        return QString();
    // Searches all form layouts below the direct parent, nested ones included, but none further
    // up. labelForField gives null for a layout that does not hold the control, and the search
    // goes on.
    for (QFormLayout *LpLayout : LpPai->findChildren<QFormLayout *>())
        if (auto *LpRotulo = qobject_cast<QLabel *>(LpLayout->labelForField(const_cast<QWidget *>(pControle)))) {
            QString LsLegenda = LpRotulo->text();
            // Removes a single colon: "Nome:" becomes "Nome".
            if (LsLegenda.endsWith(QLatin1Char(':')))
                LsLegenda.chop(1);
            return LsLegenda;
        }
    return QString();
}

}  // namespace kvEditControls

TkvTextEdit::TkvTextEdit(QWidget *pPai)
    : QLineEdit(pPai), TkvValidacaoPropria(std::make_unique<TkvValidador>([this] { return QVariant(text()); }))
{
}

TkvEditNomeDB::TkvEditNomeDB(QWidget *pPai) : TkvTextEdit(pPai)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &psTexto) {
        const QString LsMaiusculas = psTexto.toUpper();
        // setText emits textChanged again; the second pass finds the text already in upper case
        // and ends the recursion.
        if (LsMaiusculas != psTexto) {
            // setText moves the cursor to the end, so it is put back to let the user type in the
            // middle of a name.
            const int LiCursor = cursorPosition();
            setText(LsMaiusculas);
            setCursorPosition(LiCursor);
        }
    });
}

void TkvEditNomeDB::keyPressEvent(QKeyEvent *pEvento)
{
    const QString LsTexto = pEvento->text();
    // Arrows and similar keys carry no text and pass through. A refused key is accepted, so it
    // does not travel on to the parent widget.
    if (LsTexto.size() == 1 && kvDocumento::TeclaRecusadaNome(LsTexto.at(0))) {
        pEvento->accept();
        return;
    }
    TkvTextEdit::keyPressEvent(pEvento);
}

TkvMemo::TkvMemo(QWidget *pPai)
    : QPlainTextEdit(pPai), TkvValidacaoPropria(std::make_unique<TkvValidador>([this] { return QVariant(toPlainText()); }))
{
}

namespace {
// The smallest date of the edit stands for "no date" and is shown blank.
const QDate CDataNula(1752, 9, 14);
}  // namespace

TkvDateEdit::TkvDateEdit(QWidget *pPai)
    : QDateEdit(pPai),
      TkvValidacaoPropria(std::make_unique<TkvValidadorDate>([this] { return Valor(); }, std::function<QString()>(),
                                                     [this] { return std::pair{FdMinima, FdMaxima}; }))
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // Qt shows the special text only while the date equals the minimum, so the minimum must remain
    // CDataNula. Limits for the user belong in FdMinima and FdMaxima.
    setMinimumDate(CDataNula);
    // A space rather than an empty string, because an empty one switches the special text off.
    setSpecialValueText(QStringLiteral(" "));
    setDate(CDataNula);
}

QVariant TkvDateEdit::Valor() const
{
    // The null date itself can therefore never be returned as a real value.
    return date() == CDataNula ? QVariant() : QVariant(date());
}

void TkvDateEdit::SetData(const QDate &pdData)
{
    setDate(pdData.isValid() ? pdData : CDataNula);
}

void TkvDateEdit::keyPressEvent(QKeyEvent *pEvento)
{
    // Delete empties the whole date instead of removing one digit.
    if (pEvento->key() == Qt::Key_Delete) {
        setDate(CDataNula);
        pEvento->accept();
        return;
    }
    QDateEdit::keyPressEvent(pEvento);
}

TkvCurrencyEditDB::TkvCurrencyEditDB(QWidget *pPai)
    : QDoubleSpinBox(pPai), TkvValidacaoPropria(std::make_unique<TkvValidador>([this] { return QVariant(value()); }))
{
    setDecimals(2);
    // The spin box's default range ends at 99.99 and would clamp larger amounts.
    setRange(-1e13, 1e13);
    setGroupSeparatorShown(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight);
}

TkvSimNaoComboBoxDB::TkvSimNaoComboBoxDB(QWidget *pPai)
    : QComboBox(pPai), TkvValidacaoPropria(std::make_unique<TkvValidador>([this] { return Valor(); }))
{
    QIcon LSim, LNao;
    // Without the global module the entries are added with no picture.
    if (dmKOVAGlobal) {
        LSim = dmKOVAGlobal->siGrid16()->Icone(4);
        LNao = dmKOVAGlobal->siGrid16()->Icone(5);
    }
    addItem(LSim, QStringLiteral("Sim"), 1);
    addItem(LNao, QStringLiteral("Não"), 0);
    // Adding the first item to an empty combo box selects it; this returns the control to "no
    // value".
    setCurrentIndex(-1);
}

QVariant TkvSimNaoComboBoxDB::Valor() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void TkvSimNaoComboBoxDB::SetValor(const QVariant &pvValor)
{
    // findData gives -1 for numbers other than 1 and 0, so those also leave nothing selected.
    setCurrentIndex(pvValor.isNull() ? -1 : findData(pvValor.toInt()));
}

TkvCheckBox::TkvCheckBox(QWidget *pPai) : QCheckBox(pPai)
{
    auto LLegenda = [this](int piEstado) {
        setText(piEstado == Qt::Checked ? QStringLiteral("Sim")
                                        : piEstado == Qt::Unchecked ? QStringLiteral("Não") : QStringLiteral("-.-"));
    };
    connect(this, &QCheckBox::stateChanged, this, LLegenda);
    setCheckState(Qt::Unchecked);
    // The box already starts unchecked, so the call above emits no signal and the first caption
    // has to be set by hand.
    LLegenda(Qt::Unchecked);
}

QString TkvCheckBox::Valor() const
{
    switch (checkState()) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::Unchecked:
        return QStringLiteral("0");
    default:
        return QString();
    }
}

void TkvCheckBox::SetValor(const QString &psValor)
{
    // Any other text, empty included, becomes grayed and is read back by Valor as empty.
    setCheckState(psValor == QLatin1String("1") ? Qt::Checked : psValor == QLatin1String("0") ? Qt::Unchecked : Qt::PartiallyChecked);
}

void TkvCheckBox::nextCheckState()
{
    // From the grayed state a click goes to "Sim". The inherited version would step through the
    // grayed state too once the box is tristate.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

TkvEditCPF_CNPJ::TkvEditCPF_CNPJ(QWidget *pPai) : QLineEdit(pPai)
{
    // During this constructor the virtual LimpaAoMudarTipo resolves to the plain form, even when a
    // derived object is being built.
    AplicaMascara();
}

void TkvEditCPF_CNPJ::AplicaMascara()
{
    const QString LsMascara = kvDocumento::Mascara(FTipoEdicao);
    // The mask is a regular expression for the whole text; text that could still grow into a match
    // remains typable.
    if (!LsMascara.isEmpty())
        setValidator(new QRegularExpressionValidator(QRegularExpression(LsMascara), this));
    else if (!LimpaAoMudarTipo())    // the data-aware form takes only the word
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("Estrangeiro")), this));
}

void TkvEditCPF_CNPJ::SetTipoEdicao(TkvCPF_CNPJTipoEdicao peTipo)
{
    // Setting the same kind again must not clear what the user typed.
    if (peTipo == FTipoEdicao)
        return;
    FTipoEdicao = peTipo;
    if (LimpaAoMudarTipo())
        clear();
    AplicaMascara();
}

bool TkvEditCPF_CNPJ::DocumentoValido() const
{
    // Whatever is not a CPF under the current kind is checked as a CNPJ. A point in the text
    // decides the second argument of both checks.
    if (PessoaFisica())
        return Biblioteca_Utils::ValidaCPF(text(), text().contains(QLatin1Char('.')));
    return kvDocumento::CNPJValido(text(), text().contains(QLatin1Char('.')));
}

// Inserts at the cursor, replacing any selection, and formats the text if it has no point. The
// kind is assigned directly, because SetTipoEdicao would clear the pasted text in the plain form.
void TkvEditCPF_CNPJ::Colar()
{
    if (isReadOnly())
        return;
    // Without the mask, so that a number with or without punctuation goes in whole.
    setValidator(nullptr);
    insert(QApplication::clipboard()->text().trimmed());
    if (!text().contains(QLatin1Char('.')))
        setText(kvDocumento::FormataColado(text()));
    // The pasted document stays: switching to either kind keeps the text here.
    FTipoEdicao = eteCPF_CNPJ;
    // Brings back the validator removed above, now for the combined kind.
    AplicaMascara();
}

void TkvEditCPF_CNPJ::CopiarFormatado()
{
    QApplication::clipboard()->setText(text());
}

void TkvEditCPF_CNPJ::CopiarSemFormato()
{
    // "111.222.333-44" is copied as "11122233344".
    QString LsDigitos;
    for (QChar C : text())
        if (C.isDigit())
            LsDigitos += C;
    QApplication::clipboard()->setText(LsDigitos);
}

void TkvEditCPF_CNPJ::keyPressEvent(QKeyEvent *pEvento)
{
    // The inherited paste would go through the validator, which can refuse a number with different
    // punctuation.
    if (pEvento == QKeySequence::Paste) {
        Colar();
        pEvento->accept();
        return;
    }
    // A digit where the mask wants punctuation: the punctuation goes in first.
    const QString LsTecla = pEvento->text();
    if (LsTecla.size() == 1 && LsTecla.at(0).isDigit() && validator() && !hasSelectedText() && !isReadOnly()) {
        const int LiCursor = cursorPosition();
        // The empty prefix comes first, so nothing is added when the digit already fits. If the
        // mask refuses "1112" but takes "111.2", the point is inserted here and the inherited
        // handler then types the 2. If no prefix fits, the validator decides there.
        for (const QString &LsAntes : {QString(), QStringLiteral("."), QStringLiteral("-"), QStringLiteral("/")}) {
            QString LsNovo = text();
            LsNovo.insert(LiCursor, LsAntes + LsTecla);
            // Reset for each attempt, because validate may change the position it receives.
            int LiPos = LiCursor;
            if (validator()->validate(LsNovo, LiPos) != QValidator::Invalid) {
                if (!LsAntes.isEmpty())
                    insert(LsAntes);
                break;
            }
        }
    }
    QLineEdit::keyPressEvent(pEvento);
}

void TkvEditCPF_CNPJ::contextMenuEvent(QContextMenuEvent *pEvento)
{
    QMenu LMenu(this);
    // Judged under the combined kind, whatever kind the edit is set to.
    const bool LbFormatado = kvDocumento::PessoaFisica(eteCPF_CNPJ, text()) || kvDocumento::PessoaJuridica(eteCPF_CNPJ, text());
    QAction *LpSem = LMenu.addAction(QStringLiteral("Copiar para área de transferência sem formatação"), this,
                                     &TkvEditCPF_CNPJ::CopiarSemFormato);
    QAction *LpCom = LMenu.addAction(QStringLiteral("Copiar para área de transferência formatado"), this,
                                     &TkvEditCPF_CNPJ::CopiarFormatado);
    LpSem->setEnabled(LbFormatado);
    LpCom->setEnabled(LbFormatado);
    LMenu.exec(pEvento->globalPos());
}

TkvEditCPF_CNPJDB::TkvEditCPF_CNPJDB(QWidget *pPai)
    : TkvEditCPF_CNPJ(pPai),
      TkvValidacaoPropria(std::make_unique<TkvValidador>([this] { return QVariant(text()); }, [this] { return ErroDocumento(); }))
{
    // Repeated because the base constructor could not yet see this class's LimpaAoMudarTipo.
    AplicaMascara();
    connect(this, &QLineEdit::editingFinished, this, &TkvEditCPF_CNPJDB::AtualizaIconeErro);
    // While typing, the icon can only disappear, as soon as the error is gone; a new one waits
    // until editing ends.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (FpIconeErro && ErroDocumento().isEmpty())
            AtualizaIconeErro();
    });
}

QString TkvEditCPF_CNPJDB::ErroDocumento() const
{
    // An empty document is not an error here.
    if (text().isEmpty() || DocumentoValido())
        return QString();
    return kvDocumento::MensagemInvalido(kvEditControls::LegendaDoControle(this), text());
}

void TkvEditCPF_CNPJDB::AtualizaIconeErro()
{
    const QString LsErro = ErroDocumento();
    if (LsErro.isEmpty()) {
        // Deleting the action also takes it off the edit. The pointer must become null, as it
        // tells whether an icon is shown.
        delete FpIconeErro;
        FpIconeErro = nullptr;
        return;
    }
    // An existing icon is reused, so repeated errors change only its tooltip and do not add more
    // icons.
    if (!FpIconeErro)
        FpIconeErro = addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
    FpIconeErro->setToolTip(LsErro);
}

TkvRichEdit::TkvRichEdit(QWidget *pPai) : QTextEdit(pPai) {}

void TkvRichEdit::mouseDoubleClickEvent(QMouseEvent *pEvento)
{
    // Also a read-only control takes what the editor returns.
    setHtml(TFKOVA_Editor::EditarHtml(toHtml()));
    pEvento->accept();
    // Emitted after the replacement, so receivers already read the new content.
    emit DuploClique();
}
