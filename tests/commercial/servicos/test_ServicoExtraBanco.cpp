// Extra services on the server: the writer derives the total (unrounded) and numbers the item
// per contract; a billed extra is neither changed nor deleted; EXTRADUPLICAR copies it without
// invoice under the next item, only for the extras' screen.
#include "ErroBancoTeste.h"
#include "PrincipalTeste.h"

#include "Pkgctcl.h"
#include "kvPacote.h"

#include <gtest/gtest.h>

namespace {

// Calls the extra-service package on a test database and reads the stored rows back with SQL. The
// fixture works as admin, and its SetUp adds the two contracts that the tests number items under.
// Extra builds the EXTRACAD argument list by position, runs it and commits, so each successful
// call is its own transaction. Erro turns a refusal into its text, and the test then rolls the
// session back before it goes on. The last test stands outside the fixture because it needs a user
// without the module.
class TServicoExtraBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Contract 900 of cost centre 101 (company 1), contract 901 of 201 (company 2).
        P.Psql(QStringLiteral("INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto) VALUES (900, 101), (901, 201)"));
    }
    // EXTRACAD with the action, key, contract, item, quantity and unit price; the rest empty.
    QVariant Extra(TPrincipalTeste &pP, const char *psAcao, const QVariant &pvCod, int piContrato, double prQtd, double prValor)
    {
        // Values go in by position, so a change in the order of EXTRACAD's parameters would shift
        // them without a compile error. Position 3 and those after 7 stay null.
        const TkvMembroPacote &LMembro = TkvChamadaPacote::Membro(TPkgctcl::Membros(), "EXTRACAD");
        QVariantList LaValores(qsizetype(LMembro.aArgumentos.size()));
        LaValores[0] = QString::fromLatin1(psAcao);
        LaValores[1] = pvCod;
        LaValores[2] = piContrato;
        LaValores[4] = 1;
        LaValores[5] = QStringLiteral("Limpeza pós-obra");
        LaValores[6] = prQtd;
        LaValores[7] = prValor;
        TkvChamadaPacote::Executa(*pP.dm->SessaoORCL, LMembro, LaValores);
        pP.dm->SessaoORCL->Commit();
        // Position 1 carries the key both ways: an insert passes it null and finds the new key
        // here after the call.
        return LaValores[1];
    }
    static QString Erro(const std::function<void()> &pChamada)
    {
        QString LsTexto;
        CodigoDoErro(pChamada, &LsTexto);
        return LsTexto;
    }
    TPrincipalTeste P{QStringLiteral("admin")};
};

TEST_F(TServicoExtraBanco, TotalSemArredondarEItemPorContrato)
{
    // 3 x 10.005 gives 30.015, a total that rounding to cents would change. The third insert is on
    // contract 901, so its item starts again at 1.
    const QVariant LvPrimeiro = Extra(P, "I", {}, 900, 3, 10.005);
    Extra(P, "I", {}, 900, 1, 5);
    Extra(P, "I", {}, 901, 2, 7);
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT string_agg(codcontrato || ':' || coditem || '=' || valortotal, ' ' "
                                    "ORDER BY codcontratofatextra) FROM gxr.ctcl_contratofatextra WHERE codcontrato >= 900"))
                  .trimmed(),
              "900:1=30.015 900:2=5 901:1=14");
    // The update takes the new quantity: 4 x 10.005 = 40.020.
    Extra(P, "U", LvPrimeiro, 900, 4, 10.005);
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT valortotal FROM gxr.ctcl_contratofatextra WHERE codcontratofatextra = ") +
                     LvPrimeiro.toString())
                  .trimmed(),
              "40.020");
}

TEST_F(TServicoExtraBanco, FaturadoSoSeCopia)
{
    // The invoice is set by plain SQL below, which marks the first extra as billed without
    // creating an invoice.
    const QVariant LvCod = Extra(P, "I", {}, 900, 3, 10.005);
    Extra(P, "I", {}, 900, 1, 5);
    P.Psql(QStringLiteral("UPDATE gxr.ctcl_contratofatextra SET codnota = 77 WHERE codcontratofatextra = ") + LvCod.toString());
    for (const char *LpAcao : {"U", "D"}) {
        EXPECT_TRUE(Erro([&] { Extra(P, LpAcao, LvCod, 900, 9, 9); })
                        .contains("Serviço extra já faturado (nota 77): não pode ser alterado nem excluído."))
            << LpAcao;
        // PostgreSQL refuses further statements in a failed transaction, so the next action needs
        // this rollback.
        P.dm->SessaoORCL->Rollback();
    }
    // Items 1 and 2 exist, so the copy becomes item 3, with the total 30.015 and no invoice, shown
    // as "-".
    TPkgctcl(P.dm->SessaoORCL).Extraduplicar(LvCod);
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT string_agg(coditem || '/' || coalesce(codnota::text, '-') || '/' || valortotal, ' ' "
                                    "ORDER BY coditem) FROM gxr.ctcl_contratofatextra WHERE codcontrato >= 900"))
                  .trimmed(),
              "1/77/30.015 2/-/5 3/-/30.015");
}

// maria has no extras' screen.
TEST(ServicoExtraBanco, CopiaPedeOModulo)
{
    TPrincipalTeste LMaria{QStringLiteral("maria")};
    LMaria.Psql(QStringLiteral("INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto) VALUES (900, 101);"
                               "INSERT INTO gxr.ctcl_contratofatextra (codcontratofatextra, codcontrato, quantidade, valor) "
                               "VALUES (901, 900, 1, 1)"));
    const QString LsErro = [&] {
        QString LsTexto;
        CodigoDoErro([&] { TPkgctcl(LMaria.dm->SessaoORCL).Extraduplicar(901); }, &LsTexto);
        return LsTexto;
    }();
    EXPECT_TRUE(LsErro.contains(QStringLiteral("Operação permitida somente a quem tem acesso ao módulo"))) << LsErro.toStdString();
    LMaria.dm->SessaoORCL->Rollback();
    // Still only the row inserted above, so the refused copy left nothing.
    EXPECT_EQ(LMaria.Psql(QStringLiteral("SELECT count(*) FROM gxr.ctcl_contratofatextra WHERE codcontrato = 900")).trimmed(), "1");
}

}  // namespace
