/*
 * Checks the reading side of the SISPAG 240 files. The first test writes each fixture case, reads
 * it back through the constructor that takes a path, and compares the two objects field by field,
 * allowing for what the layout cuts or shifts. The others read stored bank returns and check the
 * payees, the dates and results, and the warnings collected in Avisos(). Unreadable lines and an
 * unsupported bank give warnings and reading goes on, while a file that cannot be found raises
 * ESISPAG240.
 */
#include "CasosSISPAG240.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

using namespace CasosSISPAG240;

namespace {

// Each remittance read back gives its company, lots and the payees of its segments A
// (segments J and O are not read).
TEST(SISPAG240Leitura, RemessasLidasDeVolta) {
    QTemporaryDir LPasta;
    for (const QString &LCaso : Casos()) {
        SCOPED_TRACE(LCaso.toStdString());
        // Kept as the reference for the comparisons: the object read back is checked against what
        // was written, not against the JSON.
        const auto LEscrito = Remessa(Le(LCaso));
        const QString LCaminho = LPasta.filePath(LCaso);
        LEscrito->Arquivo(LCaminho);
        const TSISPAG240_Arquivo LLido(LCaminho);
        EXPECT_TRUE(LLido.Avisos().isEmpty()) << LLido.Avisos().join(u'\n').toStdString();

        const TSISPAG240_Empresa &e = LEscrito->Empresa(), &l = LLido.Empresa();
        EXPECT_EQ(LLido.Banco(), LEscrito->Banco());
        EXPECT_EQ(l.TipoInscricao, e.TipoInscricao);
        EXPECT_EQ(l.NumInscricao, e.NumInscricao);
        EXPECT_EQ(l.CodigoConvenio, e.CodigoConvenio);
        EXPECT_EQ(l.Agencia, e.Agencia);
        EXPECT_EQ(l.AgenciaDig, e.AgenciaDig);
        if (LEscrito->Banco() == 33) {
            // The bank's header places the account one position to the left: 59-69 and 70.
            EXPECT_EQ(l.Conta, e.Conta / 10);
            // So account 12345 comes back as 1234 with digit "5", and the digit that was set on
            // the company is not the one read.
            EXPECT_EQ(l.ContaDig, QString::number(e.Conta % 10));
        } else {
            EXPECT_EQ(l.Conta, e.Conta);
            EXPECT_EQ(l.ContaDig, e.ContaDig);
        }
        // The name has 30 positions in the file; a longer one comes back cut, a shorter one whole.
        EXPECT_EQ(l.NomeEmpresa, e.NomeEmpresa.left(30));
        EXPECT_EQ(LLido.NomeBanco(), LEscrito->NomeBanco());
        EXPECT_EQ(LLido.Geracao(), LEscrito->Geracao());
        EXPECT_EQ(LLido.CodigoArquivo, tsispagCODARQUIVO::caRemessa);
        // The company's address is compared for these two banks alone.
        if (LEscrito->Banco() == 237 || LEscrito->Banco() == 341) {
            EXPECT_EQ(l.Endereco.Logradouro, e.Endereco.Logradouro);
            EXPECT_EQ(l.Endereco.Numero, e.Endereco.Numero);
            EXPECT_EQ(l.Endereco.CEP, e.Endereco.CEP);
            EXPECT_EQ(l.Endereco.CEPComp, e.Endereco.CEPComp);
            EXPECT_EQ(l.Endereco.Estado, e.Endereco.Estado);
        }

        ASSERT_EQ(LLido.Lotes().size(), LEscrito->Lotes().size());
        // Line indexes start at 0 with the file header, so the first lot is at 1. Registros()
        // counts the lot's header and trailer too, hence lots of 6, 4 and 3 records start at 1, 7
        // and 11.
        int LLinhaLote = 1;
        for (std::size_t i = 0; i < LLido.Lotes().size(); ++i) {
            const TSISPAG240_Lote &LE = *LEscrito->Lotes()[i], &LL = *LLido.Lotes()[i];
            EXPECT_EQ(LL.RegistroIni, LLinhaLote);
            LLinhaLote += LE.Registros();
            EXPECT_EQ(LL.FormaPagamento, LE.FormaPagamento);
            EXPECT_EQ(LL.TipoPagamento, LE.TipoPagamento);
            EXPECT_EQ(LL.VersaoLayOut, LE.VersaoLayOut);
            EXPECT_EQ(LL.Operacao, QStringLiteral("C"));
            // Tells segment A from the others by the written lot's first detail: a slip takes two
            // lines, and a utility bill takes one but has a bar code. Details of one lot share a
            // kind, so the first stands for all.
            const bool LSegmentoA = LE.Detalhes()[0]->Linhas == 1 && !LE.Detalhes()[0]->CB_CODIGO.size();
            // For slips and bills the lot itself is read but stays empty, and the loop below does
            // not run.
            ASSERT_EQ(LL.Detalhes().size(), LSegmentoA ? LE.Detalhes().size() : 0u);
            for (std::size_t j = 0; j < LL.Detalhes().size(); ++j) {
                const TSISPAG240_Detalhe &de = *LE.Detalhes()[j], &dl = *LL.Detalhes()[j];
                EXPECT_EQ(dl.Favorecido.NomeEmpresa, de.Favorecido.NomeEmpresa.left(30));
                EXPECT_EQ(dl.Favorecido.NumInscricao, de.Favorecido.NumInscricao);
                EXPECT_EQ(dl.Favorecido.Banco, de.Favorecido.Banco);
                EXPECT_EQ(dl.Favorecido.Agencia, de.Favorecido.Agencia);
                EXPECT_EQ(dl.Favorecido.Conta, de.Favorecido.Conta);
                EXPECT_EQ(dl.Favorecido.ContaDig, de.Favorecido.ContaDig);
                EXPECT_EQ(dl.SeuNumero, de.SeuNumero);
                EXPECT_EQ(dl.DtPagamento, de.DtPagamento);
                EXPECT_EQ(dl.ValorPagamento, de.ValorPagamento);
                EXPECT_EQ(dl.CodFinDOC, de.CodFinDOC);
                EXPECT_EQ(dl.CodFinTED, de.CodFinTED);
                // The detail read back carries its lot's payment form, so it is compared with the
                // written lot.
                EXPECT_EQ(dl.FormaPagamento, LE.FormaPagamento);
            }
        }
    }
}

// Path of a stored bank return. These files are read as they stand and are not produced by
// Remessa().
QString Arquivo(const char *psCaso) {
    return Pasta() + u'/' + QLatin1String(psCaso) + QStringLiteral("/retorno.ret");
}

// A bank return: lines that cannot be read are reported with their index and skipped; the
// segment B completes its payee.
TEST(SISPAG240Leitura, RetornoComSegmentosAEBEAvisos) {
    const TSISPAG240_Arquivo LRetorno(Arquivo("retorno_itau"));
    // The indexes in the warnings count from 0, so "linha 1" is the line just after the file
    // header. The amount with an X in it makes its whole line be skipped, and that payment is
    // missing from the lot below.
    EXPECT_EQ(LRetorno.Avisos(),
              (QStringList{QStringLiteral("Problema para processar a linha 1: segmento A fora de um lote"),
                           QStringLiteral("Problema para processar a linha 6: \"00000000001X000\" nas "
                                          "posições 120 a 134 não é um número")}));
    EXPECT_EQ(LRetorno.CodigoArquivo, tsispagCODARQUIVO::caRetorno);
    EXPECT_EQ(LRetorno.VersaoLayOut(), 81);
    EXPECT_EQ(LRetorno.Empresa().Conta, 12345);
    EXPECT_EQ(LRetorno.Empresa().ContaDig, QStringLiteral("6"));
    EXPECT_EQ(LRetorno.Empresa().NomeEmpresa, QStringLiteral("LIMPEZA EXEMPLO SERVIÇOS LTDA"));
    EXPECT_EQ(LRetorno.Empresa().Endereco.Cidade, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(LRetorno.Geracao(), QDateTime(QDate(2025, 3, 13), QTime(6, 15, 30)));

    ASSERT_EQ(LRetorno.Lotes().size(), 1u);
    const TSISPAG240_Lote &LLote = *LRetorno.Lotes()[0];
    // Index 1 is the stray segment A, so the lot header comes at 2: skipped lines still count.
    EXPECT_EQ(LLote.RegistroIni, 2);
    EXPECT_EQ(LLote.Informacao, QStringLiteral("INFO"));
    EXPECT_EQ(LLote.Ocorrencias, QStringLiteral("00"));
    ASSERT_EQ(LLote.Detalhes().size(), 2u);
    const TSISPAG240_Detalhe &LJose = *LLote.Detalhes()[0];
    EXPECT_EQ(LJose.Favorecido.NomeEmpresa, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(LJose.NossoNumero, QStringLiteral("NOSSO123"));
    EXPECT_EQ(LJose.DtRealPagto, QDate(2025, 3, 13));
    // In cents: R$ 100,00.
    EXPECT_EQ(LJose.ValorRealPagto, 10000);
    // Several result codes stay together in one string, in the order of the file.
    EXPECT_EQ(LJose.Ocorrencias, QStringLiteral("BDAE"));
    // The leading zeros that fill 14 positions are kept, so this text differs from the bare
    // 11-digit number.
    EXPECT_EQ(LJose.Favorecido.NumInscricao, QStringLiteral("00012345678909"));
    const TSISPAG240_Endereco &LEndereco = LJose.Favorecido.Endereco;
    EXPECT_EQ(LEndereco.Logradouro, QStringLiteral("RUA DOS PINHEIROS"));
    EXPECT_EQ(LEndereco.Numero, 1500);
    EXPECT_EQ(LEndereco.Complemento, QStringLiteral("APTO 12"));
    EXPECT_EQ(LEndereco.Bairro, QStringLiteral("PINHEIROS"));
    EXPECT_EQ(LEndereco.Cidade, QStringLiteral("SÃO PAULO"));
    // The postcode is held as two integers and loses its leading zeros: 05422-001 gives 5422 and
    // 1.
    EXPECT_EQ(LEndereco.CEP, 5422);
    EXPECT_EQ(LEndereco.CEPComp, 1);
    EXPECT_EQ(LEndereco.Estado, QStringLiteral("SP"));
    const TSISPAG240_Detalhe &LMaria = *LLote.Detalhes()[1];
    EXPECT_EQ(LMaria.Ocorrencias, QStringLiteral("AGAH"));
    // Without a real payment date the field is an invalid QDate, which callers must test before
    // using it.
    EXPECT_FALSE(LMaria.DtRealPagto.isValid());
    EXPECT_EQ(LMaria.ValorPagamento, 123456);
}

TEST(SISPAG240Leitura, BancoNaoValidadoAvisaELeOResto) {
    const TSISPAG240_Arquivo LRetorno(Arquivo("retorno_banco999"));
    // The warning has mark-up around the bank number, so plain-text output would show the tags.
    EXPECT_EQ(LRetorno.Avisos(), QStringList{QStringLiteral("Arquivo do banco <b>999</b> ainda não validado")});
    // The company's account stays 0 for this bank, yet the lot and its payment are read.
    EXPECT_EQ(LRetorno.Empresa().Conta, 0);
    ASSERT_EQ(LRetorno.Lotes().size(), 1u);
    ASSERT_EQ(LRetorno.Lotes()[0]->Detalhes().size(), 1u);
    EXPECT_EQ(LRetorno.Lotes()[0]->Detalhes()[0]->ValorPagamento, 500);
    // A missing file is an exception, not a warning, since there is nothing to go on reading.
    EXPECT_THROW(TSISPAG240_Arquivo(Pasta() + QStringLiteral("/nao_existe.ret")), ESISPAG240);
}

} // namespace
