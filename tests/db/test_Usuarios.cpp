// What the users' and the menu's views show to whom: the system's own user rows, the maker's
// group, and every menu entry for administrators while ordinary users see their grants.
#include "ServidorTeste.h"

#include <gtest/gtest.h>

namespace {

TEST(VisaoUsuarios, LinhasDoSistemaOcultasEGrupoDoFabricanteSoParaSeusAdministradores)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    ASSERT_EQ(LBanco.Psql("INSERT INTO gxr.glb_usuario (codusuario, login, nome, consgrupo) VALUES"
                          " (-1, 'gxr_nenhum', 'NENHUM', 82), (-2, 'grupo.kova', 'KOVA', 82)").iCodigo, 0);
    const QString LsCodigos = "SELECT string_agg(codusuario::text, ',' ORDER BY codusuario) FROM vw_glb_usuario"
                              " WHERE codusuario < 1";
    EXPECT_EQ(LBanco.PsqlComo("maria", LsCodigos).sSaida, "");
    EXPECT_EQ(LBanco.PsqlComo("admin", LsCodigos).sSaida, "") << "an administrator of the customer";
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE codusuario = 1").iCodigo, 0);
    EXPECT_EQ(LBanco.PsqlComo("admin", LsCodigos).sSaida, "-2");
    EXPECT_EQ(LBanco.PsqlComo("maria", LsCodigos).sSaida, "");

    EXPECT_EQ(LBanco.PsqlComo("maria", "SELECT string_agg(concat_ws('|', apelidocompleto, situacao, tipogrupo, depto), ';'"
                                       " ORDER BY codusuario) FROM vw_glb_usuario WHERE codusuario IN (4, 10)").sSaida,
              "Pedro (PEDRO)|Inativo|Usuário|OPE;FINANCEIRO|Ativo|Grupo");
}

TEST(VisaoMenu, AdministradorVeTodaEntradaOUsuarioSoAsSuas)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // admin loses his own grant of "Constantes" (4) and keeps the group FINANCEIRO's; maria
    // gets "Usuários" (3) alone.
    ASSERT_EQ(LBanco.Psql("DELETE FROM gxr.glb_menuusuario WHERE codusuario IN (1, 10) AND codmenu = 4;"
                          "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (3, 2)").iCodigo, 0);
    const QString LsTodas = LBanco.Psql("SELECT count(*) FROM gxr.glb_menu WHERE codsistema IS NULL"
                                        " AND boolacessorestrito = 0").sSaida;
    const QString LsContagem = "SELECT count(*) || ' ' || count(*) FILTER (WHERE codmenu = 4) FROM vw_glb_menu";
    EXPECT_EQ(LBanco.PsqlComo("admin", LsContagem).sSaida, LsTodas + " 1") << "every unrestricted entry";
    EXPECT_EQ(LBanco.PsqlComo("maria", "SELECT string_agg(codmenu || ' ' || tipo || ' ' || v_apelidocompleto, ';')"
                                       " FROM vw_glb_menu").sSaida,
              "3 Módulo Administração > Cadastros > Usuários");
    EXPECT_EQ(LBanco.PsqlComo("joao", "SELECT count(*) FROM vw_glb_menu WHERE boolacessorestrito = 1").sSaida, "0");
}

}  // namespace
