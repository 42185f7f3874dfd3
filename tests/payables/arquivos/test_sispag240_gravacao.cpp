/*
 * Checks the writing side of the SISPAG 240 files. Remittances built from the fixture cases are
 * written to disk or composed in memory, then compared with golden bytes and with the lots and
 * details held by the object. Further tests cover the choice between DOC and TED, the inputs that
 * must be refused with an exact message, amounts above 32 bits and the limit on record numbers.
 * Offsets into the bytes count 242 per line: 240 positions plus CR LF.
 */
#include "CasosSISPAG240.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

using namespace CasosSISPAG240;

namespace {

QByteArray Conteudo(const QString &psCaminho) {
    QFile LArquivo(psCaminho);
    // The marker text keeps a missing file apart from an empty one, and it shows up in the failure
    // message.
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray("(sem arquivo)");
}

QString Forma(const TSISPAG240_Lote &pLote) {
    return FormaPagamentoParaStr(pLote.FormaPagamento);
}

// Every case written to disk equals, byte for byte, the file composed from the layout tables.
TEST(SISPAG240Gravacao, ArquivosIguaisAosEsperados) {
    const QStringList LCasos = Casos();
    // A wrong fixture path would give an empty list and a loop that checks nothing; the fixed
    // count stops that. Change it when a case is added.
    ASSERT_EQ(LCasos.size(), 5);
    QTemporaryDir LPasta;
    for (const QString &LCaso : LCasos) {
        SCOPED_TRACE(LCaso.toStdString());
        const QByteArray LEsperado = Esperado(LCaso);
        // Esperado() returns empty bytes for a missing golden file, so this stops the test before
        // a misleading comparison.
        ASSERT_FALSE(LEsperado.isEmpty());
        // The split leaves an empty piece after the last line end, which mid() drops: three line
        // ends give four pieces, of which the first three are checked.
        for (const QByteArray &LLinha : LEsperado.split('\n').mid(0, LEsperado.count('\n'))) {
            // 240 positions plus the CR that the split on LF leaves in place.
            EXPECT_EQ(LLinha.size(), 241);
            EXPECT_TRUE(LLinha.endsWith('\r'));
        }
        EXPECT_TRUE(LEsperado.endsWith("\r\n"));
        const QString LCaminho = LPasta.filePath(LCaso + QStringLiteral(".rem"));
        Remessa(Le(LCaso))->Arquivo(LCaminho);
        const QByteArray LGravado = Conteudo(LCaminho);
        if (LGravado != LEsperado) {
            const QList<QByteArray> g = LGravado.split('\n'), e = LEsperado.split('\n');
            // Runs over the lines both files have. A missing or extra line is caught by the
            // unconditional failure after the loop, which reports both counts.
            for (qsizetype i = 0; i < std::min(g.size(), e.size()); ++i)
                if (g[i] != e[i])
                    ADD_FAILURE() << "linha " << i + 1 << "\n gravada:  " << g[i].toStdString()
                                  << "\n esperada: " << e[i].toStdString();
            ADD_FAILURE() << "linhas gravadas " << g.size() << ", esperadas " << e.size();
        }
    }
}

// The cases' grouping, numbering and dates, said plainly (the bytes are in the golden files).
TEST(SISPAG240Gravacao, LotesRegistrosEVencimentos) {
    auto LItau = Remessa(Le(QStringLiteral("itau_creditos_doc_ted")));
    ASSERT_EQ(LItau->Lotes().size(), 3u);
    EXPECT_EQ(Forma(*LItau->Lotes()[0]), QStringLiteral("01"));
    EXPECT_EQ(LItau->Lotes()[0]->Detalhes().size(), 3u);
    EXPECT_EQ(Forma(*LItau->Lotes()[1]), QStringLiteral("03"));
    EXPECT_EQ(LItau->Lotes()[1]->Detalhes().size(), 2u);
    EXPECT_EQ(Forma(*LItau->Lotes()[2]), QStringLiteral("43"));
    // For a TED the purpose code is held in CodFinTED and the DOC field stays empty.
    EXPECT_EQ(LItau->Lotes()[2]->Detalhes()[0]->CodFinTED, QStringLiteral("10"));
    EXPECT_TRUE(LItau->Lotes()[2]->Detalhes()[0]->CodFinDOC.isEmpty());

    auto LBB = Remessa(Le(QStringLiteral("bb_boletos_concessionaria")));
    ASSERT_EQ(LBB->Lotes().size(), 3u);
    const TSISPAG240_Lote &LOutros = *LBB->Lotes()[0];
    EXPECT_EQ(Forma(LOutros), QStringLiteral("31"));
    // Lot header, two slips of two records each and lot trailer: 1 + 2 * 2 + 1 = 6. The header and
    // trailer are not numbered among the details, so the slips start at records 1 and 3.
    EXPECT_EQ(LOutros.Registros(), 6);
    EXPECT_EQ(LOutros.Detalhes()[0]->Registro, 1);
    EXPECT_EQ(LOutros.Detalhes()[1]->Registro, 3);
    // Factor 1002 paid in 2025 is due 24/02/2025, not in 2000.
    EXPECT_EQ(LOutros.Detalhes()[0]->DtVencimento, QDate(2025, 2, 24));
    // A slip of the paying bank ("001" against bank 1).
    EXPECT_EQ(Forma(*LBB->Lotes()[1]), QStringLiteral("30"));
    EXPECT_EQ(Forma(*LBB->Lotes()[2]), QStringLiteral("13"));
    // A utility bill takes a single record, so header, bill and trailer make 3.
    EXPECT_EQ(LBB->Lotes()[2]->Registros(), 3);

    // A lot's text is its lines of the file.
    const QList<QByteArray> LLinhas = Esperado(QStringLiteral("bb_boletos_concessionaria")).split('\n');
    // Index 0 is the file header, 1 the lot header, 2 and 3 the first slip, 4 and 5 the second.
    // Each piece still ends in CR, so adding LF restores the line end.
    EXPECT_EQ(LOutros.Detalhes()[1]->DetalheJ().toLatin1(), LLinhas[4] + '\n' + LLinhas[5] + '\n');
    EXPECT_EQ(LBB->Lotes()[2]->Detalhes()[0]->DetalheO030().toLatin1(), LLinhas[12] + '\n');
    // The first lot fills indexes 1 to 6, so the second starts at 7 and has four lines: header,
    // one slip of two records, trailer.
    EXPECT_EQ(LBB->Lotes()[1]->Lote().toLatin1(),
              LLinhas.mid(7, 4).join('\n') + '\n');

    auto LSantander = Remessa(Le(QStringLiteral("santander_um_credito")));
    const QByteArray LArquivo = LSantander->Conteudo();
    // The smallest file: file header, lot header, one payment, lot trailer, file trailer.
    EXPECT_EQ(LArquivo.count("\r\n"), 5);
    // The fifth line is the file trailer; from position 18 it has two six-digit counts, 1 lot and
    // 5 records.
    EXPECT_EQ(LArquivo.mid(4 * 242 + 17, 12), QByteArray("000001000005"));
}

TEST(SISPAG240Gravacao, DOCAbaixoDeMilReaisTEDAPartirDeMil) {
    using F = tsispagFORMAPAGAMENTO;
    // Values are in cents and the limit itself is already a TED: 99999 (R$ 999,99) is a DOC,
    // 100000 a TED. The second argument says whether payer and payee are the same holder.
    EXPECT_EQ(FormaDOCTED(99999, false), F::fpDOCC);
    EXPECT_EQ(FormaDOCTED(99999, true), F::fpDOCD);
    EXPECT_EQ(FormaDOCTED(100000, false), F::fpTEDOUTROTITULAR);
    EXPECT_EQ(FormaDOCTED(100000, true), F::fpTEDMESMOTITULAR);
    // Another threshold; 0 makes every transfer a TED.
    EXPECT_EQ(FormaDOCTED(49999, false, 50000), F::fpDOCC);
    EXPECT_EQ(FormaDOCTED(50000, false, 50000), F::fpTEDOUTROTITULAR);
    EXPECT_EQ(FormaDOCTED(1, true, 0), F::fpTEDMESMOTITULAR);
}

// A file the bank would refuse or misread is not written; an older file stays as it was.
TEST(SISPAG240Gravacao, RecusasNaoTocamNoArquivoAnterior) {
    const QJsonObject LItau = Le(QStringLiteral("itau_creditos_doc_ted"));
    const QDate LDia(2025, 3, 12);
    // Each row spoils a good case in one of two places: Caso edits the JSON before the file object
    // is built, Prepara edits the object afterwards. Either may be left empty, and an empty
    // std::function tests as false. Mensagem is the whole expected text.
    struct {
        const char *Nome;
        std::function<void(QJsonObject &)> Caso;
        std::function<void(TSISPAG240_Arquivo &)> Prepara;
        const char *Mensagem;
    } LCasos[] = {
        {"remessa 1 000 000 no Bradesco", [](QJsonObject &c) { c[u"banco"] = 237; },
         [](TSISPAG240_Arquivo &a) { a.NumeroArquivo = 1000000; },
         "Empresa pagadora: Número da remessa: 1000000 não cabe em 6 posições do arquivo"},
        {"remessa 1 000 000 000 no Itaú", {}, [](TSISPAG240_Arquivo &a) { a.NumeroArquivo = 1000000000; },
         "Empresa pagadora: Número da remessa: 1000000000 não cabe em 9 posições do arquivo"},
        {"banco 104", [](QJsonObject &c) { c[u"banco"] = 104; }, {},
         "O arquivo de pagamentos do banco 104 não é gerado: só os bancos 1, 33, 237 e 341"},
        {"nome com Ω",
         {},
         [&](TSISPAG240_Arquivo &a) {
             // Added after the case's own payments, which are valid, so the message must name this
             // payment by its number and payee.
             a.AddCreditoConta(1, QStringLiteral("12345678909"), QStringLiteral("ΩMEGA SERVIÇOS"), 1500,
                               {}, 1, QStringLiteral("1"), {}, QStringLiteral("GXR9"), LDia, 100);
         },
         "Pagamento \"GXR9\" a ΩMEGA SERVIÇOS: o caractere \"Ω\" não existe na página de código do "
         "arquivo (Windows-1252)"},
        {"quebra de linha no nome",
         {},
         [&](TSISPAG240_Arquivo &a) {
             a.AddCreditoConta(1, QStringLiteral("12345678909"), QStringLiteral("ANA\nLUIZA"), 1500,
                               {}, 1, QStringLiteral("1"), {}, QStringLiteral("GXR8"), LDia, 100);
         },
         "Pagamento \"GXR8\" a ANA\nLUIZA: um caractere de controle (código 10) não pode ser gravado "
         "no arquivo"},
        {"valor além de 15 dígitos",
         {},
         [&](TSISPAG240_Arquivo &a) {
             // 10 to the 15th has 16 digits, one cent more than the largest value that fits in 15.
             a.AddCreditoConta(1, QStringLiteral("12345678909"), QStringLiteral("ANA"), 1500, {}, 1,
                               QStringLiteral("1"), {}, QStringLiteral("GXR7"), LDia, 1000000000000000);
         },
         "Pagamento \"GXR7\" a ANA: Valor do pagamento: 1000000000000000 não cabe em 15 posições do arquivo"},
        {"valor negativo",
         {},
         [&](TSISPAG240_Arquivo &a) {
             a.AddDOCTED(1, QStringLiteral("12345678909"), QStringLiteral("ANA"), 237, 1, {}, 1,
                         QStringLiteral("1"), {}, QStringLiteral("GXR6"), LDia, -500, 1);
         },
         "Pagamento \"GXR6\" a ANA: Valor do pagamento: -500 não cabe em 15 posições do arquivo"},
    };
    QTemporaryDir LPasta;
    const QString LCaminho = LPasta.filePath(QStringLiteral("L0000045.REM"));
    const QByteArray LAnterior = Esperado(QStringLiteral("santander_um_credito"));
    for (const auto &c : LCasos) {
        SCOPED_TRACE(c.Nome);
        // The earlier file is written anew for each row, so a row that damages it cannot affect
        // the next. Closing it flushes the bytes before the remittance uses the same path.
        QFile LArquivo(LCaminho);
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write(LAnterior);
        LArquivo.close();
        QJsonObject LCaso = LItau;
        if (c.Caso)
            c.Caso(LCaso);
        auto LRemessa = Remessa(LCaso);
        if (c.Prepara)
            c.Prepara(*LRemessa);
        // This text remains if nothing is thrown, so a row that is wrongly accepted fails the
        // comparison below.
        QString LMensagem = QStringLiteral("(sem erro)");
        try {
            LRemessa->Arquivo(LCaminho);
        } catch (const ESISPAG240 &e) {
            LMensagem = e.Mensagem();
        }
        EXPECT_EQ(LMensagem, QString::fromUtf8(c.Mensagem));
        EXPECT_EQ(Conteudo(LCaminho), LAnterior);
    }
    // No partial or helper file may be left beside the earlier one either.
    EXPECT_EQ(QDir(LPasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("L0000045.REM")});
    // A folder that does not exist is reported, not ignored.
    EXPECT_THROW(Remessa(LItau)->Arquivo(LPasta.filePath(QStringLiteral("falta/L0000046.REM"))), ESISPAG240);
}

// Amounts beyond a 32-bit count of cents are written exactly, in the lot and the file.
TEST(SISPAG240Gravacao, ValoresAcimaDe21MilhoesExatos) {
    auto LArquivo = Remessa(Le(QStringLiteral("bradesco_valores_grandes")));
    // 2147483648 is one more than the largest signed 32-bit integer.
    const QByteArray LBytes = LArquivo->Conteudo();
    // Segment A, 120-134: 15 digits of cents.
    EXPECT_EQ(LBytes.mid(2 * 242 + 119, 15), QByteArray("000002147483648"));
    EXPECT_EQ(LBytes.mid(3 * 242 + 119, 15), QByteArray("000002500000000"));
    const TSISPAG240_Lote &LTED = *LArquivo->Lotes()[0];
    EXPECT_EQ(FormaPagamentoParaStr(LTED.FormaPagamento), QStringLiteral("41"));
    // The sum, 4647483648, passes the unsigned 32-bit range too, so totals need 64 bits just as
    // single values do.
    EXPECT_EQ(LTED.ValorTotal(), 2147483648 + 2500000000);
    EXPECT_EQ(LBytes.mid(4 * 242 + 23, 18), QByteArray("000000004647483648"));  // lot trailer
    EXPECT_EQ(LArquivo->ValorTotal(), 2147483648 + 2500000000 + 80000 + 99999);
}

// A lot whose records pass 99 999 cannot be numbered; the file is refused.
TEST(SISPAG240Gravacao, LoteComMaisDe99999RegistrosRecusado) {
    TSISPAG240_Arquivo LArquivo(341);
    LArquivo.Empresa().TipoInscricao = 2;
    const QDate LDia(2025, 3, 12);
    // Each slip takes two records, so slip i starts at record 2 * i + 1. The last one, GXR49999,
    // starts at 99999, which still fits in five positions; its second record would be 100000.
    for (int i = 0; i < 50000; ++i)
        LArquivo.AddBoleto(1, QStringLiteral("12345678909"), QStringLiteral("ANA"), QStringLiteral("GXR%1").arg(i),
                           QStringLiteral("237"), QStringLiteral("9"), QStringLiteral("8"),
                           QStringLiteral("1002"), QStringLiteral("0000025000"),
                           QStringLiteral("3381260007827139500006330"),
                           QStringLiteral("23793381286000782713695000063305810020000025000"), LDia, 25000);
    // The slips are alike in form and date and so share one lot; split over several, the numbering
    // would never reach the limit.
    ASSERT_EQ(LArquivo.Lotes().size(), 1u);
    try {
        // Adding the slips raises nothing; the limit is met when the lines are composed.
        LArquivo.Conteudo();
        ADD_FAILURE() << "gravou";
    } catch (const ESISPAG240 &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Pagamento \"GXR49999\" a ANA: Número do registro no lote: "
                                               "100000 não cabe em 5 posições do arquivo"));
    }
}

} // namespace
