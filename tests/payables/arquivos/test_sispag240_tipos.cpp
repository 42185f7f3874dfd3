/*
 * Checks how the SISPAG 240 types turn enum values into the codes of the bank's file and back, and
 * how company data, letters and occurrence codes are written and read. The enum conversions are
 * free functions, tried with known and unknown codes. The company test fills one
 * TSISPAG240_Empresa and reads its fixed-width blocks, changing the bank or agency between reads.
 * TSISPAG240_Linha writes into a byte array supplied by the caller, which is then decoded again.
 * The tests share no state and can run in any order.
 */
#include "uTBANCO_SISPAG240_tipos.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

TEST(SISPAG240Tipos, TabelasDeCodigosNosDoisSentidos) {
    using F = tsispagFORMAPAGAMENTO;
    EXPECT_EQ(FormaPagamentoParaStr(F::fpTEDMESMOTITULAR), QStringLiteral("43"));
    EXPECT_EQ(FormaPagamentoParaStr(F::fpTRIBUTOSCOMCODIGODEBARRAS), QStringLiteral("91"));
    EXPECT_EQ(StrParaFormaPagamento(QStringLiteral("31")), F::fpPAGAMENTOCOBRANCAOUTROSBANCOS);
    // An unknown text does not fail: "99" yields fpCREDITOEMCONTA, just as "xx" below yields
    // tpDividendos. The result alone does not tell a fallback from a code that was really read.
    EXPECT_EQ(StrParaFormaPagamento(QStringLiteral("99")), F::fpCREDITOEMCONTA);
    // The other direction has no fallback value: a number outside the enum gives an empty text.
    EXPECT_EQ(FormaPagamentoParaStr(static_cast<F>(99)), QString());
    // A blank purpose is still two characters, so the field keeps its width in the line.
    EXPECT_EQ(FinalidadeLoteParaStr(tsispagFINALIDADELOTE::flBRANCOS), QStringLiteral("  "));
    EXPECT_EQ(StrParaFinalidadeLote(QStringLiteral("85")), tsispagFINALIDADELOTE::flDEBITOINVESTIMENTO);
    EXPECT_EQ(TipoPagamentoParaStr(tsispagTIPOPAGAMENTO::tpDiversos), QStringLiteral("98"));
    EXPECT_EQ(StrParaTipoPagamento(QStringLiteral("xx")), tsispagTIPOPAGAMENTO::tpDividendos);
    EXPECT_EQ(StrParaTipoMovimento(QStringLiteral("519")), tsispagTIPOMOVIMENTO::tmALTERACAODATAPAGAMENTO);
    EXPECT_EQ(TipoMovimentoParaStr(tsispagTIPOMOVIMENTO::tmEXCLUSAOPAGAMENTO), QStringLiteral("999"));
    EXPECT_EQ(StrParaCodigoArquivo(QStringLiteral("2")), tsispagCODARQUIVO::caRetorno);
    EXPECT_EQ(CodigoArquivoTexto(tsispagCODARQUIVO::caRetorno), QStringLiteral("Retorno"));
}

TEST(SISPAG240Tipos, BlocosDaEmpresaEDoFavorecido) {
    TSISPAG240_Empresa e;
    e.TipoInscricao = 2;
    e.NumInscricao = QStringLiteral("11222333000181");
    e.Agencia = 1500;
    e.Conta = 12345;
    e.ContaDig = QStringLiteral("6");
    e.Digito = QStringLiteral("7");
    e.NomeEmpresa = QStringLiteral("NOME COM MAIS DE QUARENTA CARACTERES PARA CORTAR");
    e.Banco = 341;
    // The name has 48 characters, so the size holds only if it is cut instead of pushing later
    // fields along.
    EXPECT_EQ(e.EmpresaParaLote().size(), 85);
    // Index 54 counts from 0 within the block, so position 72 means that the block starts at
    // position 18 of the line.
    EXPECT_EQ(e.EmpresaParaLote().mid(54, 1), QStringLiteral("7"));  // position 72 of the line
    e.Banco = 237;
    EXPECT_EQ(e.EmpresaParaLote().mid(54, 1), QStringLiteral(" "));
    EXPECT_EQ(e.FavorecidoDetA().size(), 53);
    // The pieces are "2", the registration number padded to 15 digits (011222333000181) and the
    // name cut to 40 characters, 56 in all.
    EXPECT_EQ(e.FavorecidoDetJ(),
              QStringLiteral("2011222333000181NOME COM MAIS DE QUARENTA CARACTERES PAR"));
    EXPECT_EQ(e.Endereco.ParaEmpresa().size(), 80);
    // Six digits do not fit the agency field. Unlike the name, a number is refused, since cutting
    // it would name another agency.
    e.Agencia = 123456;
    EXPECT_THROW(e.FavorecidoDetA(), ESISPAG240);
}

// Letters are written as stored, one Windows-1252 byte each; what the code page lacks is refused.
TEST(SISPAG240Tipos, LetrasEmWindows1252) {
    QByteArray LBytes;
    TSISPAG240_Linha(LBytes).Texto(u"JOSÉ Ç€Šœ", 10);
    // The nine characters fill a width of 10, so one blank is added at the end, and decoding keeps
    // it.
    EXPECT_EQ(LBytes, QByteArray("JOS\xC9 \xC7\x80\x8A\x9C "));
    EXPECT_EQ(DeWindows1252(LBytes), QStringLiteral("JOSÉ Ç€Šœ "));
    for (const char16_t *LTexto : {u"\u03A9", u"\u0081", u"\t", u"\u4E2D"})
        EXPECT_THROW(TSISPAG240_Linha().Texto(LTexto, 5), ESISPAG240);
}

// The bank's 110 codes, in its list's order; each has its text, and a code outside them none.
TEST(SISPAG240Tipos, OcorrenciasDoRetorno) {
    QStringList LCodigos = QStringLiteral(
        "00 AE AG AH AI AJ AL AM AN AO AP AQ AR BC BD BE BI BL CD CE CF CG CH CI CJ CK CL CM CN CO "
        "CP CQ CR CS DA DB DC DD DE DF DG DH DI DJ DK DL DM DV EM EX FC FD HA IX LA LC NR RJ SS TA "
        "TI").split(u' ');
    for (char c = '0'; c <= '9'; ++c)
        LCodigos << QStringLiteral("D") + QLatin1Char(c);
    for (char c = '0'; c <= '4'; ++c)
        LCodigos << QStringLiteral("E") + QLatin1Char(c);
    for (char c = 'B'; c <= 'V'; ++c)
        LCodigos << QStringLiteral("I") + QLatin1Char(c);
    for (char c = 'A'; c <= 'I'; ++c)
        LCodigos << QStringLiteral("N") + QLatin1Char(c);
    for (char c = '1'; c <= '4'; ++c)
        LCodigos << QStringLiteral("X") + QLatin1Char(c);
    // 61 typed codes + 10 + 5 + 21 + 9 + 4 from the loops = 110.
    ASSERT_EQ(LCodigos.size(), 110);
    for (const QString &LCodigo : LCodigos)
        EXPECT_FALSE(TextoOcorrencia(false, LCodigo).isEmpty()) << LCodigo.toStdString();

    // An occurrence field holds codes two by two.
    auto Textos = [](const QString &psOcorrencias) {
        QStringList LTextos;
        // An odd last character is left out, and an empty field gives an empty list.
        for (qsizetype i = 0; i + 1 < psOcorrencias.size(); i += 2)
            LTextos << TextoOcorrencia(false, psOcorrencias.mid(i, 2));
        return LTextos;
    };
    EXPECT_EQ(Textos(QStringLiteral("BDAE")),
              (QStringList{QStringLiteral("PAGAMENTO AGENDADO"), QStringLiteral("DATA DE PAGAMENTO ALTERADA")}));
    EXPECT_EQ(Textos(QStringLiteral("AGAH"))[1], QStringLiteral("NÚMERO SEQUENCIAL DO REGISTRO NO LOTE INVÁLIDO"));
    // "ce" shows that case does not matter. "ZZ" and "BW" have no text in this table.
    struct { const char *Codigo, *Texto; } LCitados[] = {
        {"00", "PAGAMENTO EFETUADO"},
        {"ce", "PAGAMENTO CANCELADO"},
        {"DV", "DOC / TED DEVOLVIDO PELO BANCO FAVORECIDO"},
        {"HA", "ERRO NO HEADER DE ARQUIVO HM ERRO NO HEADER DE LOTE"},
        {"RJ", "REGISTRO REJEITADO"},
        {"SS", "PAGAMENTO CANCELADO POR INSUFICIÊNCIA DE SALDO / LIMITE DIÁRIO DE PAGTO"},
        {"TA", "LOTE NÃO ACEITO - TOTAIS DO LOTE COM DIFERENÇA"},
        {"ZZ", ""},
        {"BW", ""},
    };
    for (const auto &c : LCitados)
        EXPECT_EQ(TextoOcorrencia(false, QLatin1String(c.Codigo)), QString::fromUtf8(c.Texto)) << c.Codigo;
    // The first argument chooses the table, and a code may mean something else in each: "HA" is a
    // header error with false and a scheduled payment with true, while "00" has a text only with
    // false.
    EXPECT_EQ(TextoOcorrencia(true, QStringLiteral("BW")), QStringLiteral("PAGAMENTO EFETUADO"));
    EXPECT_EQ(TextoOcorrencia(true, QStringLiteral("HA")), QStringLiteral("AGENDADO, DÉBITO SOB CONSULTA DE SALDO"));
    EXPECT_EQ(TextoOcorrencia(true, QStringLiteral("00")), QString());
}

} // namespace
