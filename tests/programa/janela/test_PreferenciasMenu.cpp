// The user's menu preferences text: read with its defaults, written back in the same form.
#include "GXRMenu.h"

#include "ImprimeQt.h"

#include <gtest/gtest.h>

// Each case runs one text through Le, compares the parsed fields, then compares what Texto builds
// from them. Two lookups with Rapido on a fixed text close the test.
TEST(PreferenciasMenu, LeComPadroesEEscreveDeVolta)
{
    struct TCaso {
        const char *sTexto;
        bool bRibbon;
        const char *sTema;
        // QList equality also compares order, so "#3##14#" must give 3 before 14.
        QList<int> aRapidos;
        // Kept apart from sTexto because the two can differ: "tipomenu:ribbon;tema:Caramel" comes
        // back with a closing semicolon.
        const char *sEscrito;
    } const CCasos[] = {
        {"", true, "MoneyTwins", {}, "tipomenu:ribbon;tema:MoneyTwins;"},
        // Without "tipomenu" the whole text gives way to the default.
        {"tema:Black;#4#", true, "MoneyTwins", {}, "tipomenu:ribbon;tema:MoneyTwins;"},
        {"tipomenu:lateral;tema:Black;#3##14#", false, "Black", {3, 14}, "tipomenu:lateral;tema:Black;#3##14#"},
        {"tipomenu:ribbon;tema:Caramel", true, "Caramel", {}, "tipomenu:ribbon;tema:Caramel;"},
    };
    for (const TCaso &LCaso : CCasos) {
        const TGXRPreferenciasMenu LPreferencias = TGXRPreferenciasMenu::Le(QString::fromUtf8(LCaso.sTexto));
        EXPECT_EQ(LPreferencias.bRibbon, LCaso.bRibbon) << LCaso.sTexto;
        EXPECT_EQ(LPreferencias.sTema, LCaso.sTema) << LCaso.sTexto;
        EXPECT_EQ(LPreferencias.aRapidos, LCaso.aRapidos) << LCaso.sTexto;
        EXPECT_EQ(LPreferencias.Texto(), LCaso.sEscrito) << LCaso.sTexto;
    }
    EXPECT_TRUE(TGXRPreferenciasMenu::Le("tipomenu:ribbon;tema:X;#14#").Rapido(14));
    // The digit 4 occurs inside "#14#", so a search for the bare number would wrongly match.
    EXPECT_FALSE(TGXRPreferenciasMenu::Le("tipomenu:ribbon;tema:X;#14#").Rapido(4)) << "whole codes only";
}
