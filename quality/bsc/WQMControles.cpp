/*
 * Supplies the special editors of the scorecard forms: a picture, a colour and a formula, plus a
 * helper that suggests a value for a new row. The picture editor keeps its bytes itself and
 * announces user changes through Mudou, leaving the form to copy them into the row. The colour
 * editor keeps its state entirely in its text, so each change of text repaints it, whether it
 * comes from the dialog or from a data source. The formula editor changes only how the text looks.
 */
#include "WQMControles.h"

#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QColorDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// A value already in the field is kept, so calling it again for the same new row changes nothing.
// The value goes into the data set rather than the control, which is why Carrega must follow to
// show it.
void WQMSugereNaInclusao(TkvFonteDados *poFonte, const QString &psCampo, const QVariant &pvValor)
{
    TkvOracleDataSet *LpDados = poFonte->DataSet();
    if (!LpDados || LpDados->State() != dsInsert || !LpDados->FieldByName(psCampo).IsNull())
        return;
    LpDados->FieldByName(psCampo).SetValue(pvValor);
    poFonte->Carrega();
}

// The label and buttons are created without a parent; adding them to the layouts of this widget
// makes it their owner.
TWQMEditorFoto::TWQMEditorFoto(QWidget *poPai)
    : QWidget(poPai)
    , FlbImagem(new QLabel)
    , FbtCarregar(new QPushButton(QStringLiteral("Carregar...")))
    , FbtRemover(new QPushButton(QStringLiteral("Remover")))
{
    FlbImagem->setObjectName(QStringLiteral("lbFoto"));
    FbtCarregar->setObjectName(QStringLiteral("btCarregarFoto"));
    FbtRemover->setObjectName(QStringLiteral("btRemoverFoto"));
    FlbImagem->setFixedSize(160, 200);
    FlbImagem->setAlignment(Qt::AlignCenter);
    FlbImagem->setFrameShape(QFrame::StyledPanel);
    auto *LpBotoes = new QVBoxLayout;
    LpBotoes->addWidget(FbtCarregar);
    LpBotoes->addWidget(FbtRemover);
    LpBotoes->addStretch();
    auto *LpLayout = new QHBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(FlbImagem);
    LpLayout->addLayout(LpBotoes);
    LpLayout->addStretch();
    connect(FbtCarregar, &QPushButton::clicked, this, [this] {
        const QString LsArquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Foto do gestor"), QString(),
                                                               QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
        // A cancelled dialog returns an empty name, and the current picture stays.
        if (LsArquivo.isEmpty())
            return;
        QFile LArquivo(LsArquivo);
        if (LArquivo.open(QIODevice::ReadOnly))
            DefineImagem(LArquivo.readAll());
    });
    // Removal is a change like any other: the bytes become empty and Mudou lets the form write
    // that emptiness into the row.
    connect(FbtRemover, &QPushButton::clicked, this, [this] {
        FConteudo.clear();
        Atualiza();
        emit Mudou();
    });
    Atualiza();
}

// Must not emit Mudou. The form answers that signal by putting the row into edit, so merely
// displaying a record would start an edit.
void TWQMEditorFoto::Mostra(const QByteArray &pConteudo)
{
    FConteudo = pConteudo;
    Atualiza();
}

bool TWQMEditorFoto::DefineImagem(const QByteArray &pDados)
{
    QImage LImagem;
    // Decoding comes before FConteudo is touched, which is what keeps the old picture when the
    // bytes cannot be read as an image.
    if (!LImagem.loadFromData(pDados))
        return false;
    // JPEG bytes are kept as they are; any other picture is stored as JPEG.
    if (pDados.startsWith("\xFF\xD8")) {
        FConteudo = pDados;
    } else {
        // The buffer writes straight into FConteudo, so the old bytes are cleared before it is
        // opened. It goes out of scope at the end of this branch, before Atualiza reads the
        // result. The picture is encoded at quality 90 of 100.
        QBuffer LBuffer(&FConteudo);
        FConteudo.clear();
        LBuffer.open(QIODevice::WriteOnly);
        LImagem.save(&LBuffer, "JPG", 90);
    }
    Atualiza();
    emit Mudou();
    return true;
}

// The read-only state has no field of its own: the enabled state of FbtCarregar stands for it, and
// Atualiza reads it back there.
void TWQMEditorFoto::SetSomenteLeitura(bool pb)
{
    FbtCarregar->setEnabled(!pb);
    FbtRemover->setEnabled(!pb && !FConteudo.isEmpty());
}

// Scales to fit 160 by 200 without distortion: an 800 by 600 picture appears as 160 by 120. Bytes
// that cannot be decoded show the same text as no picture, yet can still be removed because the
// content is not empty.
void TWQMEditorFoto::Atualiza()
{
    QPixmap LImagem;
    if (!FConteudo.isEmpty() && LImagem.loadFromData(FConteudo))
        FlbImagem->setPixmap(LImagem.scaled(FlbImagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        FlbImagem->setText(QStringLiteral("(sem foto)"));
    FbtRemover->setEnabled(FbtCarregar->isEnabled() && !FConteudo.isEmpty());
}

// The text cannot be typed, only set by code. Painting hangs on textChanged, so a number loaded by
// a data source colours the edit just as DefineCor does; the last call paints the initial empty
// state.
TWQMEditorCor::TWQMEditorCor(QWidget *poPai) : QLineEdit(poPai)
{
    setReadOnly(true);
    setFixedWidth(140);
    setAlignment(Qt::AlignCenter);
    QAction *LpEscolher = addAction(QIcon(), QLineEdit::TrailingPosition);
    LpEscolher->setText(QStringLiteral("..."));
    LpEscolher->setToolTip(QStringLiteral("Escolher a cor"));
    LpEscolher->setObjectName(QStringLiteral("acEscolherCor"));
    connect(LpEscolher, &QAction::triggered, this, &TWQMEditorCor::EscolheCor);
    connect(this, &QLineEdit::textChanged, this, &TWQMEditorCor::Pinta);
    Pinta();
}

// For example 33023 is 0x0080FF: the low byte gives red 255, the next green 128 and the third blue
// 0. Bits above the third byte are ignored.
QColor TWQMEditorCor::CorDoNumero(qint64 piNumero)
{
    return QColor(int(piNumero & 0xFF), int((piNumero >> 8) & 0xFF), int((piNumero >> 16) & 0xFF));
}

qint64 TWQMEditorCor::NumeroDaCor(const QColor &pCor)
{
    return qint64(pCor.red()) | (qint64(pCor.green()) << 8) | (qint64(pCor.blue()) << 16);
}

void TWQMEditorCor::DefineCor(const QColor &pCor) { setText(QString::number(NumeroDaCor(pCor))); }

// An empty or non-numeric text gives an invalid colour, which callers must test for; it is not the
// same as 0, which is black.
QColor TWQMEditorCor::Cor() const
{
    bool LbOk = false;
    const qint64 LiNumero = text().toLongLong(&LbOk);
    return LbOk ? CorDoNumero(LiNumero) : QColor();
}

void TWQMEditorCor::EscolheCor()
{
    if (isEnabled() == false)
        return;
    // The dialog starts from white when there is no colour yet. Cancelling returns an invalid
    // colour, and the number is then left alone.
    const QColor LCor = QColorDialog::getColor(Cor().isValid() ? Cor() : QColor(Qt::white), this, QStringLiteral("Cor"));
    if (LCor.isValid())
        DefineCor(LCor);
}

// Picks a text colour that stays readable: 8388608, a dark blue of lightness 64, gets white text,
// while 16777215, white, gets black. Without a valid colour the palette is reset, or the colour of
// the previous row would remain.
void TWQMEditorCor::Pinta()
{
    const QColor LCor = Cor();
    QPalette LPaleta = palette();
    if (LCor.isValid()) {
        LPaleta.setColor(QPalette::Base, LCor);
        LPaleta.setColor(QPalette::Text, LCor.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
    } else {
        LPaleta = QPalette();
    }
    setPalette(LPaleta);
}

namespace {
// Works on one line of text at a time and carries nothing from one line to the next. In "M1*2,5"
// it marks M1 as a meter, the asterisk as an operator and 2,5 as a single number. The digit of M1
// is not taken for a number, as there is no word boundary between the letter and the digit.
class TRealceFormula : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &psTexto) override
    {
        static const QRegularExpression CMedidor(QStringLiteral("\\bM[0-9]+\\b"));
        static const QRegularExpression CNumero(QStringLiteral("\\b[0-9]+([.,][0-9]+)?\\b"));
        static const QRegularExpression COperador(QStringLiteral("[-+*/()]"));
        QTextCharFormat LMedidor;
        LMedidor.setForeground(QColor(0x1f, 0x4e, 0x79));
        LMedidor.setFontWeight(QFont::Bold);
        QTextCharFormat LNumero;
        LNumero.setForeground(QColor(0x8b, 0x45, 0x13));
        QTextCharFormat LOperador;
        LOperador.setForeground(QColor(0x80, 0x00, 0x80));
        for (auto [LpExpressao, LpFormato] : {std::pair{&CNumero, &LNumero}, std::pair{&CMedidor, &LMedidor},
                                             std::pair{&COperador, &LOperador}})
            for (auto LIt = LpExpressao->globalMatch(psTexto); LIt.hasNext();) {
                const auto LAchado = LIt.next();
                setFormat(int(LAchado.capturedStart()), int(LAchado.capturedLength()), *LpFormato);
            }
    }
};
}  // namespace

// The fixed-width font and the absence of wrapping are what give the margin column a meaning. The
// highlighter belongs to the document, which deletes it.
TWQMEditorFormula::TWQMEditorFormula(QWidget *poPai) : TkvMemo(poPai)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    new TRealceFormula(document());
}

// The base class paints first so that the line lies over the text. The position includes the
// content offset, so the line moves with horizontal scrolling: with characters 8 pixels wide and a
// margin of 4 it stands at 884, and at 784 after scrolling by 100.
void TWQMEditorFormula::paintEvent(QPaintEvent *pEvento)
{
    TkvMemo::paintEvent(pEvento);
    QPainter LPintor(viewport());
    const int LiX = int(contentOffset().x()) + int(document()->documentMargin())
                    + fontMetrics().horizontalAdvance(QString(CiMargem, QLatin1Char('x')));
    LPintor.setPen(QColor(0xc0, 0xc0, 0xc0));
    LPintor.drawLine(LiX, 0, LiX, viewport()->height());
}
