// The payables return file read as the import reads it: the format by the first line's
// length, the company's CNPJ, the detail lines that answer for a payment, their occurrence
// texts and the instalment their reference names.
#include "PAGA_RetornoArquivo.h"
#include "uTBANCO_SISPAG240_tipos.h"

#include "LinhaRetornoTeste.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

using L = QLatin1String;

QString Cabecalho240() { return LinhaRetorno(240, {{1, L("34100000")}, {19, L("11222333000181")}, {143, L("2")}}); }
QString Trailer240() { return LinhaRetorno(240, {{1, L("34199999")}}); }

// A CNAB 240 detail line: segment, reference at its position, occurrences at 231.
QString Detalhe(const char *psSegmento, int piReferencia, const char *psReferencia, const char *psOcorrencias,
                const char *psPosicao15 = "0")
{
    return LinhaRetorno(240, {{1, L("34100013")}, {14, L(psSegmento)}, {15, L(psPosicao15)}, {piReferencia, L(psReferencia)},
                              {231, L(psOcorrencias)}});
}

QByteArray Arquivo(const QStringList &paLinhas)
{
    return (paLinhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QString Texto(const char *psCodigo) { return TextoOcorrencia(false, QLatin1String(psCodigo)) + QStringLiteral("; "); }

struct TEsperado {
    QString sOcorrencias;
    QString sTexto;
    std::optional<qint64> iVencimento;
};

TEST(TRetornoArquivo, UmDetalheDoCNAB240PorSegmento)
{
    const QString LsPrefixo = TPAGA_RetornoArquivo::CsNaoProcessado;
    const struct {
        const char *sCaso;
        QString sLinha;
        TEsperado Esperado;
    } CCasos[] = {
        {"agendado", Detalhe("A", 74, "GXR12345", "BD"), {"BD", Texto("BD"), 12345}},
        {"dois códigos", Detalhe("A", 74, "GXR12345", "00AE"), {"00AE", Texto("00") + Texto("AE"), 12345}},
        {"referência alheia", Detalhe("A", 74, "NF 998877", "00"), {"00", LsPrefixo + Texto("00"), std::nullopt}},
        {"GXR sem número", Detalhe("A", 74, "GXRX1", "00"), {"00", LsPrefixo + Texto("00"), std::nullopt}},
        {"GXR vazio", Detalhe("A", 74, "GXR", "00"), {"00", LsPrefixo + Texto("00"), std::nullopt}},
        {"boleto", Detalhe("J", 183, "GXR4", "RJ"), {"RJ", Texto("RJ"), 4}},
        // The J reference is read from 20 positions, as the remittance writes it.
        {"boleto com o resto preenchido", Detalhe("J", 183, "GXR4                BANCO-99", "00"), {"00", Texto("00"), 4}},
        {"conta de consumo", Detalhe("O", 175, "GXR77", "00"), {"00", Texto("00"), 77}},
        {"tributo", Detalhe("N", 196, "GXR78", "00"), {"00", Texto("00"), 78}},
        {"outro segmento", Detalhe("C", 74, "GXR12", "00"), {"00", LsPrefixo + Texto("00"), std::nullopt}},
        {"código desconhecido", Detalhe("A", 74, "GXR5", "ZZ"), {"ZZ", QStringLiteral("; "), 5}},
        {"sem ocorrência", Detalhe("A", 74, "GXR5", ""), {"", QString(), 5}},
    };
    for (const auto &LCaso : CCasos) {
        const TPAGA_RetornoArquivo A = TPAGA_RetornoArquivo::Le(Arquivo({Cabecalho240(), LCaso.sLinha, Trailer240()}));
        EXPECT_EQ(A.Formato(), 460) << LCaso.sCaso;
        ASSERT_EQ(A.Itens().size(), 1u) << LCaso.sCaso;
        const TPAGA_RetornoItem &I = A.Itens()[0];
        EXPECT_EQ(I.iLinha, 2) << LCaso.sCaso;
        EXPECT_EQ(I.sLinha, LCaso.sLinha) << LCaso.sCaso;
        EXPECT_EQ(I.sOcorrencias, LCaso.Esperado.sOcorrencias) << LCaso.sCaso;
        EXPECT_EQ(I.sTextoRetorno, LCaso.Esperado.sTexto) << LCaso.sCaso;
        EXPECT_EQ(I.iCodTituloVencimento, LCaso.Esperado.iVencimento) << LCaso.sCaso;
    }
    EXPECT_EQ(Texto("BD"), QStringLiteral("PAGAMENTO AGENDADO; "));
}

// Two slips, each with its J-52, a credit completed by its B, the lot's trailer (Z): two J
// items and the A, numbered in order with nothing skipped; the header's CNPJ.
TEST(TRetornoArquivo, SoOsPagamentosViramItens)
{
    const TPAGA_RetornoArquivo A = TPAGA_RetornoArquivo::Le(Arquivo({
        Cabecalho240(),
        Detalhe("J", 183, "GXR10", "00"), Detalhe("J", 183, "GXR10", "00", " "),
        Detalhe("J", 183, "GXR11", "00"), Detalhe("J", 183, "GXR11", "00", " "),
        Detalhe("A", 74, "GXR12", "00"), Detalhe("B", 74, "GXR12", "00"),
        Detalhe("Z", 74, "GXR13", "00"), Trailer240()}));
    EXPECT_EQ(A.CNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(A.Linhas().size(), 9);
    std::vector<std::pair<int, qint64>> LaItens;
    for (const TPAGA_RetornoItem &I : A.Itens())
        LaItens.emplace_back(I.iLinha, I.iCodTituloVencimento.value_or(-1));
    EXPECT_EQ(LaItens, (std::vector<std::pair<int, qint64>>{{2, 10}, {4, 11}, {6, 12}}));
}

// Any first line but one of exactly 240 characters is a 400-position return: its CNPJ at
// 12-25, details starting with "1", the reference at 120-135, the short occurrence table.
TEST(TRetornoArquivo, PrimeiraLinhaDe241EhDe400Posicoes)
{
    const QString LsCabecalho = LinhaRetorno(241, {{1, L("02RETORNO")}, {12, L("11222333000181")}});
    const QString LsDetalhe = LinhaRetorno(400, {{1, L("1")}, {120, L("GXR321")}, {279, L("BWHA")}});
    const QString LsOutra = LinhaRetorno(400, {{1, L("1")}, {120, L("PAGTO 7")}, {279, L("BW")}});
    const TPAGA_RetornoArquivo A =
        TPAGA_RetornoArquivo::Le(Arquivo({LsCabecalho, LsDetalhe, LsOutra, LinhaRetorno(400, {{1, L("9")}})}));
    EXPECT_EQ(A.Formato(), 461);
    EXPECT_EQ(A.CNPJ(), QStringLiteral("11222333000181"));
    ASSERT_EQ(A.Itens().size(), 2u);
    EXPECT_EQ(A.Itens()[0].iCodTituloVencimento, 321);
    EXPECT_EQ(A.Itens()[0].sTextoRetorno, QStringLiteral("PAGAMENTO EFETUADO; AGENDADO, DÉBITO SOB CONSULTA DE SALDO; "));
    EXPECT_EQ(A.Itens()[1].iCodTituloVencimento, std::nullopt);
    EXPECT_EQ(A.Itens()[1].sTextoRetorno, TPAGA_RetornoArquivo::CsNaoProcessado + QStringLiteral("PAGAMENTO EFETUADO; "));
    // A CNAB 240 first line of 240 characters read with LF only, and an empty file.
    EXPECT_EQ(TPAGA_RetornoArquivo::Le((Cabecalho240() + QLatin1Char('\n')).toLatin1()).Formato(), 460);
    const TPAGA_RetornoArquivo LVazio = TPAGA_RetornoArquivo::Le(QByteArray());
    EXPECT_TRUE(LVazio.Itens().empty());
    EXPECT_TRUE(LVazio.CNPJ().isEmpty());
}

TEST(TRetornoArquivo, ReferenciaDoSistema)
{
    const struct {
        const char *sReferencia;
        std::optional<qint64> iVencimento;
    } CCasos[] = {{"GXR1", 1}, {"GXR0012345", 12345}, {"GXR9999999999", 9999999999}, {"GXR99999999999", std::nullopt},
                  {"GXR-5", std::nullopt}, {"GXR 5", std::nullopt}, {"gxr5", std::nullopt}, {"GXR5A", std::nullopt},
                  {"XGXR5", std::nullopt}};
    for (const auto &LCaso : CCasos)
        EXPECT_EQ(TPAGA_RetornoArquivo::Vencimento(QLatin1String(LCaso.sReferencia)), LCaso.iVencimento) << LCaso.sReferencia;
}

}  // namespace
