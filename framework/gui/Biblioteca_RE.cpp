#include "Biblioteca_RE.h"

#include "kvErros.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

namespace {

// Room for a list's number or bullet, left of the paragraph's own margins.
constexpr int CiRecuoMarcador = 18;

// The standard colour constants of the tag language, in red-green-blue.
const QHash<QString, QRgb> &CoresNomeadas()
{
    static const QHash<QString, QRgb> SCores = {
        {"clblack", 0x000000},      {"clmaroon", 0x800000},   {"clgreen", 0x008000},  {"clolive", 0x808000},
        {"clnavy", 0x000080},       {"clpurple", 0x800080},   {"clteal", 0x008080},   {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0},     {"clred", 0xFF0000},      {"cllime", 0x00FF00},   {"clyellow", 0xFFFF00},
        {"clblue", 0x0000FF},       {"clfuchsia", 0xFF00FF},  {"claqua", 0x00FFFF},   {"clltgray", 0xC0C0C0},
        {"cldkgray", 0x808080},     {"clwhite", 0xFFFFFF},    {"clmoneygreen", 0xC0DCC0},
        {"clskyblue", 0xA6CAF0},    {"clcream", 0xFFFBF0},    {"clmedgray", 0xA0A0A4},
    };
    return SCores;
}

// The system colours follow the skin: each is a role of the application's palette.
//   clWindow: Base; clWindowText: Text; clMenuText: WindowText; clBtnFace, clScrollBar: Button;
//   clBtnText: ButtonText; clBtnHighlight: Light; cl3DLight: Midlight; clBtnShadow,
//   clAppWorkSpace: Dark; cl3DDkShadow, clWindowFrame: Shadow; clHighlight, clActiveCaption,
//   clGradientActiveCaption, clMenuHighlight: Highlight; clHighlightText, clCaptionText:
//   HighlightedText; clInactiveCaption, clGradientInactiveCaption: Highlight of the inactive
//   group; clInactiveCaptionText: HighlightedText of the inactive group; clGrayText: Text of
//   the disabled group; clInfoBk: ToolTipBase; clInfoText: ToolTipText; clHotLight: Link;
//   clBackground, clMenu, clMenuBar, clActiveBorder, clInactiveBorder: Window. clDefault and
//   clNone, which name no colour of their own, take Text.
struct TCorSistema {
    QPalette::ColorGroup eGrupo;
    QPalette::ColorRole ePapel;
};

const QHash<QString, TCorSistema> &CoresSistema()
{
    using P = QPalette;
    static const QHash<QString, TCorSistema> SCores = {
        {"clwindow", {P::Active, P::Base}},
        {"clwindowtext", {P::Active, P::Text}},
        {"clmenutext", {P::Active, P::WindowText}},
        {"clbtnface", {P::Active, P::Button}},
        {"clscrollbar", {P::Active, P::Button}},
        {"clbtntext", {P::Active, P::ButtonText}},
        {"clbtnhighlight", {P::Active, P::Light}},
        {"cl3dlight", {P::Active, P::Midlight}},
        {"clbtnshadow", {P::Active, P::Dark}},
        {"clappworkspace", {P::Active, P::Dark}},
        {"cl3ddkshadow", {P::Active, P::Shadow}},
        {"clwindowframe", {P::Active, P::Shadow}},
        {"clhighlight", {P::Active, P::Highlight}},
        {"clactivecaption", {P::Active, P::Highlight}},
        {"clgradientactivecaption", {P::Active, P::Highlight}},
        {"clmenuhighlight", {P::Active, P::Highlight}},
        {"clhighlighttext", {P::Active, P::HighlightedText}},
        {"clcaptiontext", {P::Active, P::HighlightedText}},
        {"clinactivecaption", {P::Inactive, P::Highlight}},
        {"clgradientinactivecaption", {P::Inactive, P::Highlight}},
        {"clinactivecaptiontext", {P::Inactive, P::HighlightedText}},
        {"clgraytext", {P::Disabled, P::Text}},
        {"clinfobk", {P::Active, P::ToolTipBase}},
        {"clinfotext", {P::Active, P::ToolTipText}},
        {"clhotlight", {P::Active, P::Link}},
        {"clbackground", {P::Active, P::Window}},
        {"clmenu", {P::Active, P::Window}},
        {"clmenubar", {P::Active, P::Window}},
        {"clactiveborder", {P::Active, P::Window}},
        {"clinactiveborder", {P::Active, P::Window}},
        {"cldefault", {P::Active, P::Text}},
        {"clnone", {P::Active, P::Text}},
    };
    return SCores;
}

// The value of a tag word like color="clred": what follows the prefix up to the next quote.
QString ValorDoComando(const QString &psComando, int piPrefixo)
{
    const QString LsResto = psComando.mid(piPrefixo);
    const qsizetype LiAspas = LsResto.indexOf('"');
    return LiAspas < 0 ? LsResto : LsResto.left(LiAspas);
}

int InteiroDoTexto(const QString &psValor)
{
    bool LbOk = false;
    const int LiValor = psValor.trimmed().toInt(&LbOk);
    if (!LbOk)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(psValor));
    return LiValor;
}

}  // namespace

QColor TkvHtmlToRichText::CorDoTexto(const QString &psValor)
{
    const QString LsValor = psValor.trimmed();
    const QString LsNome = LsValor.toLower();
    const auto LItem = CoresNomeadas().constFind(LsNome);
    if (LItem != CoresNomeadas().constEnd())
        return QColor::fromRgb(*LItem);
    const auto LSistema = CoresSistema().constFind(LsNome);
    if (LSistema != CoresSistema().constEnd())
        return QGuiApplication::palette().color(LSistema->eGrupo, LSistema->ePapel);
    bool LbOk = false;
    const qlonglong LiValor = LsValor.startsWith('$') ? LsValor.mid(1).toLongLong(&LbOk, 16)
                                                      : LsValor.toLongLong(&LbOk, 10);
    if (!LbOk)
        throw EConvertError(QStringLiteral("'%1' não é uma cor válida").arg(psValor));
    // Red in the low byte, then green, then blue.
    return QColor(int(LiValor & 0xFF), int((LiValor >> 8) & 0xFF), int((LiValor >> 16) & 0xFF));
}

QString TkvHtmlToRichText::ColchetesParaHtml(const QString &psLegenda)
{
    QString LsTexto = psLegenda.toHtmlEscaped();
    static const struct { const char *sDe; const char *sPara; } SColchetes[] = {
        {"[B]", "<b>"}, {"[/B]", "</b>"}, {"[I]", "<i>"}, {"[/I]", "</i>"},
        {"[U]", "<u>"}, {"[/U]", "</u>"}, {"[/COLOR]", "</span>"},
    };
    for (const auto &LColchete : SColchetes)
        LsTexto.replace(QLatin1String(LColchete.sDe), QLatin1String(LColchete.sPara), Qt::CaseInsensitive);
    static const QRegularExpression SCor(QStringLiteral("\\[COLOR=(#[0-9A-Fa-f]{6})\\]"),
                                         QRegularExpression::CaseInsensitiveOption);
    return LsTexto.replace(SCor, QStringLiteral("<span style=\"color:\\1\">"));
}

TkvHtmlToRichText::TkvHtmlToRichText(QTextEdit *poRE, const QString &psTexto, bool pbInicio)
    : FbInicio(pbInicio), FoRichEdit(poRE), FsTextoOriginal(psTexto)
{
}

void TkvHtmlToRichText::PreencheTexto(QTextEdit *poRE, const QString &psTexto, bool pbInicio)
{
    TkvHtmlToRichText LRenderizador(poRE, psTexto, pbInicio);
    LRenderizador.Processa();
}

void TkvHtmlToRichText::Processa()
{
    FoFormato = FoRichEdit->currentCharFormat();
    FiSizePadrao = FoFormato.fontPointSize() > 0 ? qRound(FoFormato.fontPointSize())
                                                  : FoRichEdit->document()->defaultFont().pointSize();
    QString LsResto = FsTextoOriginal;
    try {
        while (!LsResto.isEmpty()) {
            const qsizetype LiAbre = LsResto.indexOf('<');
            const qsizetype LiFecha = LiAbre < 0 ? -1 : LsResto.indexOf('>', LiAbre);
            // A "<" that no ">" follows opens no tag: the rest is plain text.
            if (LiAbre < 0 || LiFecha < 0 || !FbAnalisarComandos) {
                InsereTexto(LsResto);
                break;
            }
            InsereTexto(LsResto.left(LiAbre));
            AplicaComando(LsResto.mid(LiAbre + 1, LiFecha - LiAbre - 1).toLower());
            LsResto.remove(0, LiFecha + 1);
        }
    } catch (...) {
        FoRichEdit->setCurrentCharFormat(FoFormato);
        throw;
    }
    // The formatting the text ends with is the insertion formatting of the next call.
    QTextCursor LCursor = FoRichEdit->textCursor();
    LCursor.movePosition(QTextCursor::End);
    FoRichEdit->setTextCursor(LCursor);
    FoRichEdit->setCurrentCharFormat(FoFormato);
}

void TkvHtmlToRichText::InsereTexto(const QString &psTexto)
{
    if (psTexto.isEmpty())
        return;
    QString LsTexto = psTexto;
    LsTexto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    QTextCursor LCursor(FoRichEdit->document());
    LCursor.movePosition(QTextCursor::End);
    LCursor.insertText(LsTexto, FoFormato);
}

void TkvHtmlToRichText::AplicaComando(const QString &psComando)
{
    if (psComando == QLatin1String("b"))
        FoFormato.setFontWeight(QFont::Bold);
    else if (psComando == QLatin1String("/b"))
        FoFormato.setFontWeight(QFont::Normal);
    else if (psComando == QLatin1String("u"))
        FoFormato.setFontUnderline(true);
    else if (psComando == QLatin1String("/u"))
        FoFormato.setFontUnderline(false);
    else if (psComando == QLatin1String("i"))
        FoFormato.setFontItalic(true);
    else if (psComando == QLatin1String("/i"))
        FoFormato.setFontItalic(false);
    else if (psComando == QLatin1String("ol") || psComando == QLatin1String("ul"))
        AjustaLista(true, psComando == QLatin1String("ol"));
    else if (psComando == QLatin1String("/ol") || psComando == QLatin1String("/ul"))
        AjustaLista(false, false);
    else if (psComando.startsWith(QLatin1String("color")))
        FoFormato.setForeground(CorDoTexto(ValorDoComando(psComando, 7)));
    else if (psComando == QLatin1String("/color"))
        FoFormato.setForeground(QColor(Qt::black));
    else if (psComando.startsWith(QLatin1String("size")))
        FoFormato.setFontPointSize(InteiroDoTexto(ValorDoComando(psComando, 6)));
    else if (psComando == QLatin1String("/size"))
        FoFormato.setFontPointSize(FiSizePadrao);
    else if (psComando.startsWith(QLatin1String("backgroundcolor")))
        FoFormato.setBackground(CorDoTexto(ValorDoComando(psComando, 17)));
    else if (psComando == QLatin1String("/backgroundcolor"))
        FoFormato.setBackground(QColor(Qt::white));
    else if (psComando == QLatin1String("parar"))
        FbAnalisarComandos = false;
    else if (psComando == QLatin1String("br")) {
        QTextCursor LCursor(FoRichEdit->document());
        LCursor.movePosition(QTextCursor::End);
        LCursor.insertBlock(LCursor.blockFormat(), FoFormato);
    }
    // Any other tag disappears.
}

void TkvHtmlToRichText::AjustaLista(bool pbAbre, bool pbNumerada)
{
    QTextCursor LCursor(FoRichEdit->document());
    LCursor.movePosition(QTextCursor::End);
    QTextBlockFormat LParagrafo = LCursor.blockFormat();
    // Following lines at leftMargin, the first line at leftMargin + textIndent: opening a list
    // moves the first by 5 and the others by 10; closing moves both back by 10.
    if (pbAbre) {
        LParagrafo.setLeftMargin(LParagrafo.leftMargin() + 10);
        LParagrafo.setTextIndent(LParagrafo.textIndent() - 5);
    } else {
        LParagrafo.setLeftMargin(LParagrafo.leftMargin() - 10);
    }
    LCursor.setBlockFormat(LParagrafo);

    if (QTextList *LLista = LCursor.currentList())
        LLista->remove(LCursor.block());
    if (pbAbre) {
        QTextListFormat LFormatoLista;
        LFormatoLista.setStyle(pbNumerada ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
        // The number or bullet is drawn in the list's own indent, left of the text.
        LFormatoLista.setIndent(1);
        FoRichEdit->document()->setIndentWidth(CiRecuoMarcador);
        LCursor.createList(LFormatoLista);
        // createList resets the block's margins to the list's own; keep ours.
        QTextBlockFormat LNaLista = LCursor.blockFormat();
        LNaLista.setLeftMargin(LParagrafo.leftMargin());
        LNaLista.setTextIndent(LParagrafo.textIndent());
        LCursor.setBlockFormat(LNaLista);
    }
}
