// The component texts in Portuguese: Qt's standard buttons and menus, and the program's own
// table, where a text set twice keeps the later one and a kept English text changes nothing.
#include "TraducaoDevExpress.h"

#include "ImprimeQt.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Traducao, ComponentesCriadosDepoisMostramPortugues)
{
    TIdiomaDevExpress::TraduzParaPortugues();
    QDialogButtonBox LBotoes(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel
                             | QDialogButtonBox::Close);
    EXPECT_EQ(LBotoes.button(QDialogButtonBox::Yes)->text(), "&Sim");
    EXPECT_EQ(LBotoes.button(QDialogButtonBox::No)->text(), "&Não");
    EXPECT_EQ(LBotoes.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    EXPECT_EQ(LBotoes.button(QDialogButtonBox::Close)->text(), "Fechar");

    QLineEdit LEdit;
    std::unique_ptr<QMenu> LpMenu(LEdit.createStandardContextMenu());
    QStringList LslItens;
    for (QAction *LpAcao : LpMenu->actions())
        LslItens << LpAcao->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(LslItens.contains("&Copiar")) << LslItens.join('|').toStdString();
    EXPECT_TRUE(LslItens.contains("Selecionar tudo")) << LslItens.join('|').toStdString();
}

TEST(Traducao, TabelaDoPrograma)
{
    TIdiomaDevExpress::TraduzParaPortugues();
    struct TCaso {
        const char *sContexto, *sIngles, *sEsperado;
    } const CCasos[] = {
        {"kvGrade", "[RecordIndex] of [RecordCount]", "[RecordIndex] de [RecordCount]"},
        {"kvFiltro", "Is between", "Está entre"},
        {"kvImpressao", "Printing report: Completed %d page(s). Press Esc to cancel",
         "Imprimindo relatório: %d página(s) concluída(s). Pressione Esc para cancelar"},
        {"kvConstrutorFiltro", "Filters (*.flt)|*.flt", "Filtros (*.flt)|*.flt"},
        // Set by the spreadsheet family and again, later, by the printing family.
        {"kvFonte", "Bold", "Negrito"},
        {"kvFonte", "StrikeOut", "Riscado"},
        {"kvFonte", "True", "Sim"},
        // A row that keeps the English text, and a text the table does not hold.
        {"kvBarras", "Close", "Close"},
        {"kvGrade", "Texto que ninguém traduz", "Texto que ninguém traduz"},
    };
    for (const TCaso &LCaso : CCasos) {
        EXPECT_EQ(TIdiomaDevExpress::Texto(LCaso.sContexto, LCaso.sIngles), QString::fromUtf8(LCaso.sEsperado)) << LCaso.sIngles;
        EXPECT_EQ(QCoreApplication::translate(LCaso.sContexto, LCaso.sIngles), QString::fromUtf8(LCaso.sEsperado)) << LCaso.sIngles;
    }
}
