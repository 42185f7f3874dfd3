/*
 * Dresses the whole application, or one form, in a named skin taken from a constant table of
 * colours. MudaSkin stores the name, gives style, palette and font to the application, then hands
 * the form to aplicaSkin, which builds its style sheet. The sheet also takes the edit rules of
 * dmKOVAGlobal if that object exists at that moment, so a form styled earlier lacks them until it
 * is styled again. An unknown name raises no error: the lookup gives nullptr and each user of it
 * has a fallback.
 */
#include "KOVADataModule.h"

#include "Biblioteca_Utils.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>

TdmKOVA *dmKOVA = nullptr;

namespace {

// The colours of a skin, red-green-blue.
struct TCoresSkin {
    const char *sNome;
    // No alpha byte is needed: a QColor built from a QRgb ignores it and is opaque.
    QRgb Janela, TextoJanela, Base, BaseAlternada, Texto, Botao, TextoBotao, Destaque, TextoDestaque;
    QRgb FundoLayout, TextoDesabilitado, Dica, Link;
};

// Values follow the field order of TCoresSkin, so a field inserted there must be inserted in each
// row too. The row order is the order SkinsDisponiveis returns.
constexpr TCoresSkin CSkins[] = {
    {"MoneyTwins", 0xD9E4F2, 0x1B2838, 0xFFFFFF, 0xEEF3FA, 0x1B2838, 0xC6D7EC, 0x15283F, 0x3A6DB5, 0xFFFFFF,
     0xE3EBF6, 0x8593A6, 0xFFFBE0, 0x1F5FB0},
    {"Caramel", 0xEDDFC8, 0x3B2A18, 0xFFFBF3, 0xF6EBDA, 0x3B2A18, 0xDEC49C, 0x3B2A18, 0xA8672E, 0xFFFFFF,
     0xF3E8D6, 0x9C8A74, 0xFFF6DC, 0x8A4B12},
    {"Lilian", 0xE9E2F1, 0x2E2440, 0xFFFFFF, 0xF5F1FA, 0x2E2440, 0xD8CBE8, 0x2E2440, 0x7654A6, 0xFFFFFF,
     0xF0EBF6, 0x978BA8, 0xFBF7FF, 0x5E3C99},
    {"Black", 0x2B2B2B, 0xE8E8E8, 0x1C1C1C, 0x252525, 0xE8E8E8, 0x3C3C3C, 0xF0F0F0, 0x3F7FD8, 0xFFFFFF,
     0x333333, 0x7A7A7A, 0x3C3C3C, 0x7FB2FF},
    {"Whiteprint", 0xFBFBFB, 0x202020, 0xFFFFFF, 0xF4F4F4, 0x202020, 0xEDEDED, 0x202020, 0x5A5A5A, 0xFFFFFF,
     0xFFFFFF, 0xA0A0A0, 0xFFFFF0, 0x2A5DB0},
    // The logon dialog's defaults: plain grey for production databases, orange for tests.
    {"Basic", 0xEFEFEF, 0x1E1E1E, 0xFFFFFF, 0xF5F5F5, 0x1E1E1E, 0xE1E1E1, 0x1E1E1E, 0x2F6DB5, 0xFFFFFF,
     0xF4F4F4, 0x8C8C8C, 0xFFFFE1, 0x1F5FB0},
    {"Pumpkin", 0xF8DDBE, 0x3A2008, 0xFFF8F0, 0xFCEBD8, 0x3A2008, 0xF2B77A, 0x3A2008, 0xD2691E, 0xFFFFFF,
     0xFBE6CF, 0xA0846A, 0xFFF3E0, 0xA8480C},
};

// Matches the name case-blind. The pointer leads into the constant table, so it stays valid for
// the whole program.
const TCoresSkin *Skin(const QString &psNome)
{
    for (const TCoresSkin &LSkin : CSkins)
        if (psNome.compare(QLatin1String(LSkin.sNome), Qt::CaseInsensitive) == 0)
            return &LSkin;
    return nullptr;
}

QFont FonteVerdana(bool pbNegrito)
{
    QFont LFonte;
    // Verdana where installed; a sans-serif of the same width otherwise.
    LFonte.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    LFonte.setPixelSize(11);
    LFonte.setBold(pbNegrito);
    return LFonte;
}

QStyle *EstiloFusion()
{
    // QApplication owns its style and deletes the former one on setStyle, so a Fusion style
    // already in place is kept instead of being rebuilt at every skin change.
    if (QApplication::style() && QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        return QApplication::style();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return QApplication::style();
}

}  // namespace

TdmKOVA::TdmKOVA(QObject *paDono)
    : QObject(paDono),
      FcxImagensGlobais(new TkvListaImagens(QStringLiteral("cxImagensGlobais"), 16, this))
{
    setObjectName(QStringLiteral("dmKOVA"));
    // The fonts come before MudaSkin below, which hands FonteItem to the application.
    FllSkin.FonteGrupo = FonteVerdana(true);
    FllSkin.FonteItem = FonteVerdana(false);
    if (!dmKOVA)
        dmKOVA = this;
    MudaSkin(tkvParametros::Valor(QStringLiteral("skin"), QStringLiteral("MoneyTwins")), nullptr);
}

TdmKOVA::~TdmKOVA()
{
    if (dmKOVA == this)
        dmKOVA = nullptr;
}

QStringList TdmKOVA::SkinsDisponiveis()
{
    QStringList LslNomes;
    for (const TCoresSkin &LSkin : CSkins)
        LslNomes << QLatin1String(LSkin.sNome);
    return LslNomes;
}

QPalette TdmKOVA::PaletaSkin(const QString &psSkin)
{
    const TCoresSkin *LpSkin = Skin(psSkin);
    // QStyleFactory gives ownership to the caller, so the temporary style is destroyed once its
    // palette has been copied out.
    if (!LpSkin)
        return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")))->standardPalette();
    // This constructor derives roles such as Light, Dark and Mid from the button and window
    // colours; the lines below replace the roles the table names.
    QPalette LPaleta(QColor(LpSkin->Botao), QColor(LpSkin->Janela));
    LPaleta.setColor(QPalette::WindowText, QColor(LpSkin->TextoJanela));
    LPaleta.setColor(QPalette::Base, QColor(LpSkin->Base));
    LPaleta.setColor(QPalette::AlternateBase, QColor(LpSkin->BaseAlternada));
    LPaleta.setColor(QPalette::Text, QColor(LpSkin->Texto));
    LPaleta.setColor(QPalette::ButtonText, QColor(LpSkin->TextoBotao));
    LPaleta.setColor(QPalette::Highlight, QColor(LpSkin->Destaque));
    LPaleta.setColor(QPalette::HighlightedText, QColor(LpSkin->TextoDestaque));
    LPaleta.setColor(QPalette::ToolTipBase, QColor(LpSkin->Dica));
    LPaleta.setColor(QPalette::ToolTipText, QColor(LpSkin->TextoJanela));
    LPaleta.setColor(QPalette::PlaceholderText, QColor(LpSkin->TextoDesabilitado));
    LPaleta.setColor(QPalette::Link, QColor(LpSkin->Link));
    // setColor without a group writes all groups, so the disabled colours must come last or they
    // would be overwritten.
    for (QPalette::ColorRole LPapel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        LPaleta.setColor(QPalette::Disabled, LPapel, QColor(LpSkin->TextoDesabilitado));
    LPaleta.setColor(QPalette::Disabled, QPalette::Base, QColor(LpSkin->Janela));
    return LPaleta;
}

void TdmKOVA::MudaSkin(const QString &psSkin, QWidget *paForm)
{
    FNomeSkin = psSkin;
    const TCoresSkin *LpSkin = Skin(psSkin);
    // Invalid for an unknown skin, which makes aplicaSkin leave out the rule for group titles.
    FllSkin.CorLegenda = LpSkin ? QColor(LpSkin->TextoJanela) : QColor();
    // Style, palette and font need a QApplication; under a plain QCoreApplication, or none, only
    // the fields change.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        EstiloFusion();
        QApplication::setPalette(PaletaSkin(psSkin));
        QApplication::setFont(FllSkin.FonteItem);
    }
    aplicaSkin(paForm);
}

void TdmKOVA::aplicaSkin(QWidget *paForm) const
{
    if (!paForm)
        return;
    // Group captions in bold as the layout look asks; the font of a style sheet rule stays
    // with the group box and does not pass to the controls inside it.
    QString LsFolha = QStringLiteral("QGroupBox { font-weight: bold; }\n");
    if (FllSkin.CorLegenda.isValid())
        LsFolha += QStringLiteral("QGroupBox::title { color: %1; }\n").arg(FllSkin.CorLegenda.name());
    if (dmKOVAGlobal)
        LsFolha += dmKOVAGlobal->esGlobal().FolhaEstilo();
    // Replaces the form's previous sheet, so restyling after a skin change does not pile up rules,
    // and a sheet the form set before is lost.
    paForm->setStyleSheet(LsFolha);
    paForm->setFont(FllSkin.FonteItem);
}

QColor TdmKOVA::pegaCor() const
{
    const TCoresSkin *LpSkin = Skin(FNomeSkin);
    return LpSkin ? QColor(LpSkin->FundoLayout) : QColor();
}
