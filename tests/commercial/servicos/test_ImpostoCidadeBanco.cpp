// City ISS on the server: only "ISS por Cidade" writes a city's settings and its rates; a
// rate the city never had is stored by "U"; DEFINEISS gives a type's rate in a city, 0 when
// none.
#include "ErroBancoTeste.h"
#include "PrincipalTeste.h"

#include "Pkgctcl.h"
#include "Pkgglb.h"

#include <gtest/gtest.h>

namespace {

// The text of the business error the call raised ("" when none).
QString Erro(const std::function<void()> &pChamada)
{
    QString LsTexto;
    CodigoDoErro(pChamada, &LsTexto);
    return LsTexto;
}

TEST(ImpostoCidadeBanco, SoOModuloDoISSPorCidadeGrava)
{
    TPrincipalTeste P(QStringLiteral("maria"));
    TPkgctcl LPkg(P.dm->SessaoORCL);
    TPkgglb LGlb(P.dm->SessaoORCL);
    QVariant LvCidade = 3550308;
    const std::function<void()> LChamadas[] = {
        [&] { LGlb.Estadocidadecad(LvCidade, 1, 1, 5, QDateTime(QDate(2025, 1, 1), QTime()), {}); },
        [&] { LPkg.Cadissporcidadeserv("U", 3550308, 1703, 3); },
    };
    for (const auto &LChamada : LChamadas) {
        EXPECT_TRUE(Erro(LChamada).contains("somente a quem tem acesso ao módulo \"ISS por Cidade\"") ||
                    Erro(LChamada).contains("somente a quem tem acesso ao módulo \"TdmCTCL_ImpostoCidade\""))
            << Erro(LChamada).toStdString();
        P.dm->SessaoORCL->Rollback();
    }
    EXPECT_EQ(P.Psql("SELECT consimpostofixo || '/' || (SELECT count(*) FROM gxr.ctcl_issporcidadelcp116) "
                     "FROM gxr.glb_estadocidade WHERE codestadocidade = 3550308")
                  .trimmed(),
              "0/2");
}

TEST(ImpostoCidadeBanco, AliquotaNuncaGravadaEntraPeloU)
{
    TPrincipalTeste P(QStringLiteral("admin"));
    TPkgctcl LPkg(P.dm->SessaoORCL);
    const QString LsAliquota =
        QStringLiteral("SELECT coalesce(aliquotaiss::text, '-') FROM gxr.vw_ctcl_issporcidadeservico "
                       "WHERE codestadocidade = 3550308 AND codlcp116 = 1703");
    EXPECT_EQ(P.Psql(LsAliquota).trimmed(), "-") << "listed by the outer join, never stored";
    LPkg.Cadissporcidadeserv("U", 3550308, 1703, 3);
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql(LsAliquota).trimmed().toDouble(), 3.0);
    LPkg.Cadissporcidadeserv("U", 3550308, 1703, 2.5);
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql(LsAliquota).trimmed().toDouble(), 2.5);
    EXPECT_TRUE(Erro([&] { LPkg.Cadissporcidadeserv("U", 3550308, 1703, 101); }).contains("Alíquota de ISS inválida."));
    P.dm->SessaoORCL->Rollback();

    // The type's item in the city; none stored there gives 0.
    struct {
        int iCidade, iServico;
        double rAliquota;
    } const LCasos[] = {{3550308, 1, 2}, {3550308, 2, 5}, {3550308, 3, 2.5}, {3509502, 1, 0}};
    for (const auto &C : LCasos)
        EXPECT_EQ(LPkg.Defineiss(C.iCidade, C.iServico).toDouble(), C.rAliquota) << C.iCidade << "/" << C.iServico;
}

}  // namespace
