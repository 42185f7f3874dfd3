// The workbook view as a user meets it: sheets as tabs on the active one, letters over the
// columns, values by their formats, a value typed and recalculated by ssconvert, a formula's
// result not typed over, and an engine that fails leaving the workbook as it was.
#include "PastaXlsxTeste.h"
#include "kvPlanilhaCalculo.h"
#include "kvPlanilhaVisual.h"
#include "kvRoteiroMensagens.h"

#include <QFile>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// "Dados" (first) and "Cálculo" (active): B2 = B1 × 2 in money format.
QByteArray Pasta()
{
    return PastaXlsx([](lxw_workbook *W) {
        lxw_worksheet *LpDados = workbook_add_worksheet(W, "Dados");
        lxw_worksheet *LpCalculo = workbook_add_worksheet(W, "Cálculo");
        worksheet_activate(LpCalculo);
        lxw_format *LpMoeda = workbook_add_format(W);
        format_set_num_format(LpMoeda, "#,##0.00");
        worksheet_write_string(LpDados, 0, 0, "só nos dados", nullptr);
        worksheet_write_string(LpCalculo, 0, 0, "Entrada", nullptr);
        worksheet_write_number(LpCalculo, 0, 1, 1000, LpMoeda);
        worksheet_write_formula_num(LpCalculo, 1, 1, "=B1*2", LpMoeda, 2000);
    });
}

}  // namespace

TEST(PlanilhaVisual, ValorDigitado)
{
    const struct {
        const char *sTexto;
        QVariant vValor;
    } LaCasos[] = {
        {"1.234,5", 1234.5},
        {"12,5", 12.5},
        {"100", 100.0},
        {"1e3", 1000.0},
        {"08:00", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
        {"31/01/2024", QDate(2024, 1, 31)},
        {"Sim", QStringLiteral("Sim")},
        {"  ", QVariant()},
    };
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sTexto);
        EXPECT_EQ(TkvPlanilhaVisual::ValorDigitado(QString::fromUtf8(LCaso.sTexto)), LCaso.vValor);
    }
}

TEST(PlanilhaVisual, MostraEditaERecalcula)
{
    TkvPlanilhaCalculo LCalculo(TkvRecalculoPlanilha(QStringLiteral("ssconvert"), 30));
    LCalculo.Define(Pasta());
    TkvPlanilhaVisual LVisual;
    LVisual.resize(500, 300);
    LVisual.Define(&LCalculo);
    QTableWidget *G = LVisual.Grade();
    ASSERT_EQ(LVisual.Abas()->count(), 2);
    EXPECT_EQ(LVisual.AbaAtual(), QStringLiteral("Cálculo"));
    EXPECT_EQ(G->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(G->horizontalHeaderItem(1)->text(), QStringLiteral("B"));
    EXPECT_EQ(G->item(0, 1)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(G->item(1, 1)->text(), QStringLiteral("2.000,00"));
    EXPECT_TRUE(LVisual.SomenteLeitura());
    EXPECT_EQ(G->editTriggers(), QAbstractItemView::NoEditTriggers);

    LVisual.SetSomenteLeitura(false);
    EXPECT_FALSE(G->item(1, 1)->flags() & Qt::ItemIsEditable);     // the formula's result
    QSignalSpy LAlterada(&LVisual, &TkvPlanilhaVisual::Alterada);
    G->item(0, 1)->setText(QStringLiteral("1.500,25"));
    EXPECT_EQ(LAlterada.count(), 1);
    EXPECT_EQ(G->item(1, 1)->text(), QStringLiteral("3.000,50"));
    EXPECT_EQ(G->item(0, 1)->text(), QStringLiteral("1.500,25"));

    // The other sheet, by its tab.
    LVisual.Abas()->setCurrentIndex(0);
    EXPECT_EQ(G->item(0, 0)->text(), QStringLiteral("só nos dados"));
    LVisual.Abas()->setCurrentIndex(1);

    // Without the engine: the message, the value as it was, nothing signalled.
    LCalculo.Recalculo() = TkvRecalculoPlanilha(QStringLiteral("/nao/existe/ssconvert"), 30);
    const QByteArray LsAntes = LCalculo.Planilha();
    TkvRoteiroMensagens LRoteiro;
    G->item(0, 1)->setText(QStringLiteral("7"));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("o programa ssconvert (pacote gnumeric) não está instalado.")));
    EXPECT_EQ(G->item(0, 1)->text(), QStringLiteral("1.500,25"));
    EXPECT_EQ(LCalculo.Planilha(), LsAntes);
    EXPECT_EQ(LAlterada.count(), 1);
}
