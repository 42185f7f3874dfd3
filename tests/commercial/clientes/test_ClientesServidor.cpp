// The server's rules over psql: maria, without the menu entry "Clientes", may call none of
// the three writers; joão, without menu code 336, does not change a review date.
#include "ClientesTeste.h"

namespace {

using TClientesServidor = TClientesTeste;

TEST_F(TClientesServidor, EscritoresExigemOModulo)
{
    const struct {
        const char *sChamada;
    } LaCasos[] = {
        {"DO $$ DECLARE c numeric := 3; BEGIN CALL pkgpessoa.cadcliente('U', c, 132, 0, NULL, NULL, 'X', 'X',"
         " '44.555.666/0001-81', NULL, NULL, NULL, NULL, 1, NULL); END $$"},
        {"CALL pkgpessoa.clienteimporta(NULL, '12.345.678/0001-95', 'NOVO', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
         " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"},
        {"SELECT gxr.glb_clientelogograva(3, '\\x89504e47')"},
    };
    for (const auto &C : LaCasos) {
        const TServidorTeste::TResultado LResultado = FpP->Banco.PsqlComo(QStringLiteral("maria"), QLatin1String(C.sChamada));
        EXPECT_NE(LResultado.iCodigo, 0) << C.sChamada;
        EXPECT_TRUE(LResultado.sErro.contains("Operação permitida somente a quem tem acesso ao módulo \"Clientes\"."))
            << LResultado.sErro.toStdString();
    }
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', c.conssituacao, c.v_nome, length(c.logotipo),"
                                   " (SELECT count(*) FROM gxr.glb_pessoa WHERE nome = 'NOVO')) FROM gxr.vw_glb_cliente c"
                                   " WHERE c.codcliente = 3")),
              "131|CONDOMÍNIO EDIFÍCIO AURORA|0");
    // joão holds the entry: the same call goes through.
    const TServidorTeste::TResultado LJoao = FpP->Banco.PsqlComo(QStringLiteral("joao"), QLatin1String(LaCasos[2].sChamada));
    EXPECT_EQ(LJoao.iCodigo, 0) << LJoao.sErro.toStdString();
}

TEST_F(TClientesServidor, DataDeRevisaoSoComOCodigo336)
{
    auto Revisa = [this](const char *psPapel, const char *psData) {
        return FpP->Banco.PsqlComo(QLatin1String(psPapel),
                                   QStringLiteral("DO $$ DECLARE c numeric := 21; BEGIN CALL pkgpessoa.cadcliente('U', c, 131, 0,"
                                                  " 2, '%1', 'JOSÉ CARLOS PEREIRA', 'ZÉ CARLOS', '390.533.447-05', NULL,"
                                                  " 'PF-005', '1975-08-14', 190, 1, 2503); END $$")
                                       .arg(QLatin1String(psData)));
    };
    const TServidorTeste::TResultado LJoao = Revisa("joao", "2027-01-31");
    ASSERT_EQ(LJoao.iCodigo, 0) << LJoao.sErro.toStdString();
    EXPECT_EQ(Banco(QStringLiteral("SELECT to_char(dtrevisao, 'YYYY-MM-DD') FROM gxr.glb_cliente WHERE codcliente = 21")), "2026-11-20");
    // The administrator holds 336.
    const TServidorTeste::TResultado LAdmin = Revisa("admin", "2027-01-31");
    ASSERT_EQ(LAdmin.iCodigo, 0) << LAdmin.sErro.toStdString();
    EXPECT_EQ(Banco(QStringLiteral("SELECT to_char(dtrevisao, 'YYYY-MM-DD') FROM gxr.glb_cliente WHERE codcliente = 21")), "2027-01-31");
    // A new customer of joão's is revised today, whatever he sends.
    const TServidorTeste::TResultado LNovo = FpP->Banco.PsqlComo(
        QStringLiteral("joao"),
        QStringLiteral("DO $$ DECLARE c numeric := -1; BEGIN CALL pkgpessoa.cadcliente('I', c, 131, 0, NULL, '2001-01-01',"
                       " 'NOVA LTDA', NULL, '98.765.432/0001-98x', NULL, NULL, NULL, NULL, 0, NULL); END $$"));
    ASSERT_EQ(LNovo.iCodigo, 0) << LNovo.sErro.toStdString();
    EXPECT_EQ(Banco(QStringLiteral("SELECT to_char(dtrevisao, 'YYYY-MM-DD HH24:MI') = to_char(current_date, 'YYYY-MM-DD') || ' 00:00' FROM gxr.vw_glb_cliente WHERE v_nome = 'NOVA LTDA'")),
              "t");
}

}  // namespace
