// The received document of a supplier contract: retentions and net value, the instalments'
// check, and the apportionment spreadsheet read and validated row by row.
#include "FIN_ContratoRegras.h"
#include "PastaXlsxTeste.h"
#include "kvPlanilha.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// Dereferences the parse result unchecked, so each literal must be a valid amount in this
// notation: dot for thousands, comma for cents.
TkvCentavos R(const char *psTexto) { return *TkvCentavos::DeTexto(QString::fromUtf8(psTexto)); }

// Checks the retentions and the net value case by case. The special amount is added back, not
// withheld: 1.000,00 less 15,00 and 110,00, plus 50,00, gives 925,00.
TEST(ContratoValores, RetencoesPercentuaisOuFixasELiquido)
{
    struct TCaso {
        const char *sValor;
        // Read as percentages, or as amounts in money when bFixo is set. Texts use a dot for
        // decimals, unlike the money literals, and a plain 0 means no retention.
        std::array<QVariant, 6> aParametros;
        bool bFixo;
        const char *sEspeciais;
        // Same positions as aParametros, so the check below can pair them by index.
        std::array<const char *, 6> aRetencoes;
        const char *sLiquido;
    };
    const TCaso LaCasos[] = {
        {"1.000,00", {"1.5", "11", 0, 0, 0, 0}, false, "50,00", {"15,00", "110,00", "0,00", "0,00", "0,00", "0,00"}, "925,00"},
        // Fixed: the amount whatever the document's value.
        {"1.000,00", {"10", 0, 0, 0, 0, 0}, true, "0,00", {"10,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, "990,00"},
        {"37,00", {"10", 0, 0, 0, 0, 0}, true, "0,00", {"10,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, "27,00"},
        // Each retention rounded to the cent on its own: 0,65 % of 333,33 is 2,166645.
        {"333,33", {0, 0, "5", "0.65", "3", "1"}, false, "0,00", {"0,00", "0,00", "16,67", "2,17", "10,00", "3,33"}, "301,16"},
        {"0,01", {"1.5", "11", 0, 0, 0, 0}, false, "0,00", {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, "0,01"},
    };
    for (const TCaso &LCaso : LaCasos) {
        const TFINValoresDocumento LValores = FINValoresDocumento(R(LCaso.sValor), LCaso.aParametros, LCaso.bFixo, R(LCaso.sEspeciais));
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(LValores.aRetencoes[i], R(LCaso.aRetencoes[i])) << LCaso.sValor << " #" << i;
        EXPECT_EQ(LValores.Liquido, R(LCaso.sLiquido)) << LCaso.sValor;
    }
    // The instalments must add up to the net value: 500,00 + 425,00 matches 925,00, while 900,00
    // does not.
    EXPECT_TRUE(FINParcelasConferem(R("500,00") + R("425,00"), R("925,00")));
    EXPECT_FALSE(FINParcelasConferem(R("500,00") + R("400,00"), R("925,00")));
}

TEST(ContratoRateio, ArquivoAceitoPelaExtensao)
{
    // Letter case is ignored and a dot in a folder name does no harm.
    for (const char *LsArquivo : {"/tmp/r.xls", "/tmp/R.XLSX", "/tmp/a.b/rateio.xlsx", "/tmp/r.xlsm"})
        EXPECT_TRUE(FINArquivoRateioAceito(QString::fromUtf8(LsArquivo))) << LsArquivo;
    // The extension must belong to the file name itself: a name that is just "xls", or a folder
    // called r.xls, does not count.
    for (const char *LsArquivo : {"/tmp/r.csv", "/tmp/xls", "/tmp/r.xls/planilha", "/tmp/r.ods", ""})
        EXPECT_FALSE(FINArquivoRateioAceito(QString::fromUtf8(LsArquivo))) << LsArquivo;
}

TEST(ContratoRateio, LinhasValidadasSomaEColunasSemCaixa)
{
    QTemporaryDir LDir;
    const QString LsArquivo = LDir.filePath(QStringLiteral("rateio.xlsx"));
    QFile LArquivo(LsArquivo);
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    // The callback fills the workbook and the resulting bytes go to a real file, because
    // FINLeRateio takes a path.
    LArquivo.write(PastaXlsx([](lxw_workbook *poPasta) {
        lxw_worksheet *LpAba = workbook_add_worksheet(poPasta, "Rateio");
        workbook_add_worksheet(poPasta, "Outra");
        // Out of order and partly in lower case on purpose: columns must be found by their
        // heading, not by position or case.
        const char *LaCabecalho[] = {"Valor", "codcc", "Conta"};
        for (int c = 0; c < 3; ++c)
            worksheet_write_string(LpAba, 0, c, LaCabecalho[c], nullptr);
        // Same order as the headings: value, cost centre, account. The first row is good, the
        // second has a zero value and an unknown account, the third an unknown cost centre.
        const double LaLinhas[][3] = {{600.5, 101, 51}, {0, 101, 999}, {399.5, 777, 51}};
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c)
                worksheet_write_number(LpAba, l + 1, c, LaLinhas[l][c], nullptr);
    }));
    // Flushes the buffered bytes; without it the reader could open an incomplete file.
    LArquivo.close();
    // An unknown code yields a message instead of an empty name, and that text is what row
    // validation is expected to show.
    const auto LNomeCC = [](int piCodigo) {
        return piCodigo == 101 ? QStringLiteral("PORTARIA") : QStringLiteral("CENTRO DE CUSTO NÃO ENCONTRADO");
    };
    const auto LNomeConta = [](int piCodigo) {
        return piCodigo == 51 ? QStringLiteral("Despesas administrativas") : QStringLiteral("CONTA CONTÁBIL NÃO ENCONTRADA");
    };
    const TFINRateioLido LLido = FINLeRateio(LsArquivo, LNomeCC, LNomeConta);
    ASSERT_EQ(LLido.aLinhas.size(), 3);
    EXPECT_EQ(LLido.aLinhas[0].Validacao, QString());
    EXPECT_EQ(LLido.aLinhas[0].NomeCC, QStringLiteral("PORTARIA"));
    EXPECT_EQ(LLido.aLinhas[0].Valor, R("600,50"));
    // One row can gather several messages, each closed by a semicolon.
    EXPECT_EQ(LLido.aLinhas[1].Validacao, QStringLiteral("CONTA CONTÁBIL NÃO ENCONTRADA;VALOR NÃO PODE SER ZERO;"));
    EXPECT_EQ(LLido.aLinhas[1].NomeConta, QString());
    EXPECT_EQ(LLido.aLinhas[2].Validacao, QStringLiteral("CENTRO DE CUSTO NÃO ENCONTRADO;"));
    // Counts rows with errors, not messages: there are three messages in two rows.
    EXPECT_EQ(LLido.iErros, 2);
    // Rows with errors still enter the total: 600,50 + 0,00 + 399,50.
    EXPECT_EQ(LLido.Total, R("1.000,00"));

    // XLS is read too (by content); a sheet without the columns, or no file, is refused.
    const QString LsFixturas = QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/planilhas/");
    for (const char *LsOutro : {"tipos.xls", "tipos.xlsx"}) {
        // Caught by hand because the message matters too; reaching ADD_FAILURE means nothing was
        // thrown.
        try {
            FINLeRateio(LsFixturas + QLatin1String(LsOutro), LNomeCC, LNomeConta);
            ADD_FAILURE() << LsOutro;
        } catch (const EkvErroPlanilha &E) {
            EXPECT_STREQ(E.what(), "A planilha não tem a coluna CODCC.") << LsOutro;
        }
    }
    EXPECT_THROW(FINLeRateio(LDir.filePath(QStringLiteral("falta.xlsx")), LNomeCC, LNomeConta), EkvErroPlanilha);
}

}  // namespace
