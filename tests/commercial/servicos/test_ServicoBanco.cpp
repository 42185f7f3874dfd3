// Service types on the server: only their register's module writes them; a type that sheets,
// extras, models or invoice items use is kept, another is deleted with its details; the list
// shows the ledger account of each billing event.
#include "ErroBancoTeste.h"
#include "PrincipalTeste.h"

#include "Pkgctcl.h"
#include "kvPgConexao.h"

#include <gtest/gtest.h>

namespace {

// The text of the business error the call raised ("" when none).
QString Erro(const std::function<void()> &pChamada)
{
    QString LsTexto;
    CodigoDoErro(pChamada, &LsTexto);
    return LsTexto;
}

void Exclui(TPkgctcl &pPkg, qint64 piCodServico)
{
    QVariant LvCod = piCodServico;
    pPkg.Servicocad("D", LvCod, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
}

TEST(ServicoBanco, SoOModuloDosTiposDeServicoGrava)
{
    TPrincipalTeste P(QStringLiteral("maria"));
    TPkgctcl LPkg(P.dm->SessaoORCL);
    QVariant LvCod = -1;
    EXPECT_TRUE(Erro([&] {
                    LPkg.Servicocad("I", LvCod, "X", "X", 11, 1, 1, 0, 0, 1, 1, 710, {}, 0, 0, {}, {}, {}, {}, 300, 300);
                }).contains("somente a quem tem acesso ao módulo"));
    P.dm->SessaoORCL->Rollback();
    EXPECT_TRUE(Erro([&] { Exclui(LPkg, 3); }).contains("somente a quem tem acesso ao módulo"));
    P.dm->SessaoORCL->Rollback();
    EXPECT_EQ(P.Psql("SELECT count(*) FROM gxr.ctcl_servico").trimmed(), "3");
}

// Each use keeps the type, in Portuguese; the unused one goes with its details.
TEST(ServicoBanco, ExclusaoRecusaTipoEmUsoEGravaOsOutros)
{
    TPrincipalTeste P(QStringLiteral("admin"));
    TPkgctcl LPkg(P.dm->SessaoORCL);
    const char *LpUsos[] = {
        "INSERT INTO gxr.ctcl_planilha (codservico) VALUES (2)",
        "INSERT INTO gxr.prop_planilha (codservico) VALUES (2)",
        "INSERT INTO gxr.ctcl_contratofatextra (codservico) VALUES (2)",
        "INSERT INTO gxr.prop_modeloservico (codservico) VALUES (2)",
        "INSERT INTO gxr.sfct_notaitem (codnota, coditem, codservico) VALUES (1, 1, 2)",
    };
    for (const char *LpUso : LpUsos) {
        SCOPED_TRACE(LpUso);
        // The demo's proposals hold sheets of type 2 and its contract extras (one billed): they go
        // first, with their versions.
        P.Psql(QStringLiteral("BEGIN; DELETE FROM gxr.dvcl_propostaversao; DELETE FROM gxr.dvcl_proposta; "
                              "DELETE FROM gxr.ctcl_planilha; DELETE FROM gxr.prop_planilha; "
                              "UPDATE gxr.ctcl_contratofatextra SET codnota = NULL; DELETE FROM gxr.ctcl_contratofatextra; DELETE FROM gxr.prop_modeloservico; "
                              "DELETE FROM gxr.sfct_notaitem; ") +
               QString::fromUtf8(LpUso) + QStringLiteral("; COMMIT"));
        EXPECT_TRUE(Erro([&] { Exclui(LPkg, 2); })
                        .endsWith("O tipo de serviço 2 está em uso em planilhas, serviços extras, modelos ou itens de nota "
                                  "fiscal e não pode ser excluído."));
        P.dm->SessaoORCL->Rollback();
        EXPECT_EQ(P.Psql("SELECT count(*) FROM gxr.ctcl_servico WHERE codservico = 2").trimmed(), "1");
    }

    QVariant LvRowid, LvId;
    LPkg.Cadservicomunicipio("I", LvRowid, 3, 3550308, "8121400", "07.10", "7.10", "Portaria");
    LPkg.Servicoempresacad("I", LvId, 3, 1, 0);
    P.dm->SessaoORCL->Commit();
    Exclui(LPkg, 3);
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql("SELECT (SELECT count(*) FROM gxr.ctcl_servico WHERE codservico = 3) || '/' || "
                     "(SELECT count(*) FROM gxr.ctcl_servicomunicipio) || '/' || "
                     "(SELECT count(*) FROM gxr.ctcl_servicoempresa WHERE codservico = 3)")
                  .trimmed(),
              "0/0/0");
    // A municipality code alone is deleted by its row id.
    LPkg.Cadservicomunicipio("I", LvRowid, 1, 3550308, "8121400", "07.10", "7.10", "Limpeza");
    LPkg.Cadservicomunicipio("D", LvRowid, 1, {}, {}, {}, {}, {});
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql("SELECT count(*) FROM gxr.ctcl_servicomunicipio").trimmed(), "0");
}

TEST(ServicoBanco, ListaMostraItemEContaDeCadaEvento)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    const TkvPgResultado R = P.dm->SessaoORCL->Executa(
        QStringLiteral("SELECT concat_ws('|', v_codigolcp116, v_codigoreinf, ctb_fatd IS NOT NULL, ctb_fatd_resumido IS NOT NULL, "
                       "coalesce(ctb_extc::text, '-'), conscstpis, conscstcofins) FROM vw_ctcl_servico WHERE codservico = 1"),
        TkvVariaveis());
    ASSERT_EQ(R.Linhas(), 1);
    // "-": no account for an event without one
    EXPECT_EQ(QString::fromUtf8(R.Valor(0, 0)), "7.10|100000001|t|t|-|300|300");
    EXPECT_EQ(P.Psql("SELECT count(*) FROM gxr.vw_ctcl_constante WHERE codgrupo = 45").trimmed(), "12");
}

// A type's account per billing event: handed over without a row id it is stored whether the
// event had one or not, once per event; no account removes it; an account without a short
// code is refused. A company sells a type once, and a user sees only his companies' links.
TEST(ServicoBanco, ContaPorEventoEEmpresasDoTipo)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    TPkgctcl LPkg(P.dm->SessaoORCL);
    auto Conta = [&](const QVariant &pvConta) {
        QVariant LvRowid;
        LPkg.Cadservicoctb("U", LvRowid, 2, 4503, pvConta);
        P.dm->SessaoORCL->Commit();
        return LvRowid;
    };
    const QString LsContas = QStringLiteral("SELECT coalesce(string_agg(codplanoconta::text, ','), '-') FROM gxr.ctcl_servicoctb "
                                            "WHERE codservico = 2 AND constipoctb = 4503");
    const QVariant LvRowid = Conta(1004);
    EXPECT_FALSE(LvRowid.isNull());
    EXPECT_EQ(P.Psql(LsContas).trimmed(), "1004");
    EXPECT_EQ(Conta(1006), LvRowid) << "the event's row, changed";
    EXPECT_EQ(P.Psql(LsContas).trimmed(), "1006");
    EXPECT_TRUE(Conta({}).isNull());
    EXPECT_EQ(P.Psql(LsContas).trimmed(), "-");
    P.Psql(QStringLiteral("UPDATE gxr.ctb_planoconta SET codresumido = NULL WHERE codplanoconta = 1009"));
    EXPECT_TRUE(Erro([&] { Conta(1009); }).contains("não tem código reduzido")) << "an account without a short code";
    P.dm->SessaoORCL->Rollback();

    QVariant LvId;
    EXPECT_TRUE(Erro([&] { LPkg.Servicoempresacad("I", LvId, 1, 1, 0); })
                    .endsWith("A empresa 1 já está vinculada ao tipo de serviço 1."));
    P.dm->SessaoORCL->Rollback();
    P.Psql(QStringLiteral("INSERT INTO gxr.ctcl_servicoempresa (codservico, codempresa) VALUES (1, 2)"));
    const TkvPgResultado R = P.dm->SessaoORCL->Executa(
        QStringLiteral("SELECT string_agg(codempresa::text, ',') FROM vw_ctcl_servicoempresa WHERE codservico = 1"), TkvVariaveis());
    EXPECT_EQ(QString::fromUtf8(R.Valor(0, 0)), "1") << "company 2 is not joão's";

    TPrincipalTeste M(QStringLiteral("maria"));
    TPkgctcl LMaria(M.dm->SessaoORCL);
    QVariant LvNada;
    EXPECT_TRUE(Erro([&] { LMaria.Cadservicoctb("U", LvNada, 2, 4503, 1004); }).contains("somente a quem tem acesso ao módulo"));
}

}  // namespace
