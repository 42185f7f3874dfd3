// A dataset on rows the program made (no server): typed reads, edits through the
// apply-record event, and what a refusal of that event keeps.
#include "KOVAOracle.h"

#include "kvConfiguracaoRegional.h"

#include <gtest/gtest.h>

TEST(DataSetLocal, LinhasDoProgramaLidasEEditadasComoAsDoServidor)
{
    TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    TkvOracleDataSet LDados;
    std::vector<std::vector<QByteArray>> LaLinhas;
    LaLinhas.push_back({"Ana", kvConversao::ParaColuna(ftFloat, 1234.5678), kvConversao::ParaColuna(ftDate, QDate(2024, 2, 29))});
    LaLinhas.push_back({"Bruno", QByteArray(), QByteArray()});
    LaLinhas.push_back({"Carla"});    // short rows are filled with nulls
    LDados.AbreLocal({{"NOME", ftString}, {"VALOR", ftFloat}, {"DATA", ftDate}}, std::move(LaLinhas));
    ASSERT_TRUE(LDados.Active());
    EXPECT_EQ(LDados.RecordCount(), 3);
    EXPECT_EQ(LDados.FieldByName("valor").AsFloat(), 1234.5678);
    EXPECT_EQ(LDados.TextoCelula(0, 1), "1234,5678");
    EXPECT_EQ(LDados.ValorCelula(0, 2), QVariant(QDate(2024, 2, 29)));
    EXPECT_TRUE(LDados.ValorCelula(2, 2).isNull());

    // without an apply-record handler nothing is accepted, and the row keeps its value
    LDados.SetRecNo(2);
    LDados.Edit();
    LDados.FieldByName("NOME").SetValue("Beto");
    EXPECT_THROW(LDados.Post(), EkvErroDataSet);
    LDados.Cancel();
    EXPECT_EQ(LDados.FieldByName("NOME").AsString(), "Bruno");

    LDados.SetOnApplyRecord([](TkvOracleDataSet *, QChar, bool &pbAplicado, QString &) { pbAplicado = true; });
    LDados.Edit();
    LDados.FieldByName("NOME").SetValue("Beto");
    LDados.Post();
    LDados.Refresh();    // nothing to read again: the rows stay
    EXPECT_EQ(LDados.TextoCelula(1, 0), "Beto");
    EXPECT_EQ(LDados.RecNo(), 2);
}
