// The search form without a controller: it says so and stays usable without one.
#include "FORMBasePesquisa.h"
#include "KOVAMensagem.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(FormSemPesquisa, SemControladorAvisaECriacaoIncorreta)
{
    TkvRoteiroMensagens LRoteiro;
    QObject LDono;
    T_FormPesquisa LForm(&LDono);
    QApplication::processEvents();
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, QStringLiteral("T_FormPesquisa"));
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("A criação do formulário de pesquisa está incorreta.")));
    EXPECT_EQ(LForm.Dados(), nullptr);
    // Without a controller the actions do nothing and allow nothing.
    LForm.ActionFiltrar->trigger();
    EXPECT_TRUE(LForm.ActionFiltrar->isEnabled());
    EXPECT_FALSE(LForm.PermiteIncluir());
}

// Before any query the statistics say nothing: "buscando..." would read as a search under way.
TEST(FormSemPesquisa, EstatisticasVaziasAntesDaPrimeiraConsulta)
{
    TkvRoteiroMensagens LRoteiro;
    QObject LDono;
    T_FormPesquisa LForm(&LDono);
    LForm.show();
    for (const char *LsEdit : {"edEstatisticaTempoBD", "edEstatisticaRegistros", "edEstatisticaTempoCarga"}) {
        auto *LpEdit = LForm.findChild<QLineEdit *>(LsEdit);
        ASSERT_NE(LpEdit, nullptr) << LsEdit;
        EXPECT_TRUE(LpEdit->text().isEmpty()) << LsEdit << ": " << LpEdit->text().toStdString();
    }
    EXPECT_FALSE(LForm.findChild<QLineEdit *>("edEstatisticaTempoCarga")->isVisible()) << "no load time yet";
}
