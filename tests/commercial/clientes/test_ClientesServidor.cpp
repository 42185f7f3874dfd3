// The server's rules over psql: maria, without the menu entry "Clientes", may call none of
// the three writers; joão, without menu code 336, does not change a review date.
#include "ClientesTeste.h"

namespace {

using TClientesServidor = TClientesTeste;

TEST_F(TClientesServidor, EscritoresExigemOModulo)
{
    // Each call would leave a trace if it got through: another situation on customer 3, a person
    // named NOVO, or a logo of four bytes.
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
    // The logo length is NULL while there is no logo, and concat_ws skips it, leaving three parts.
    // A stored logo would show as "131|CONDOMÍNIO EDIFÍCIO AURORA|4|0".
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', c.conssituacao, c.v_nome, length(c.logotipo),"
                                   " (SELECT count(*) FROM gxr.glb_pessoa WHERE nome = 'NOVO')) FROM gxr.vw_glb_cliente c"
                                   " WHERE c.codcliente = 3")),
              "131|CONDOMÍNIO EDIFÍCIO AURORA|0");
    // joão holds the entry: the same call goes through.
    const TServidorTeste::TResultado LJoao = FpP->Banco.PsqlComo(QStringLiteral("joao"), QLatin1String(LaCasos[2].sChamada));
    // Index 2 is the logo call, so the order of LaCasos matters. This one does write, which is why
    // it comes after the check that nothing had changed.
    EXPECT_EQ(LJoao.iCodigo, 0) << LJoao.sErro.toStdString();
}

TEST_F(TClientesServidor, DataDeRevisaoSoComOCodigo336)
{
    // Role and date are the only things that vary between calls, so a different outcome for the
    // same date comes from the role's rights alone.
    auto Revisa = [this](const char *psPapel, const char *psData) {
        return FpP->Banco.PsqlComo(QLatin1String(psPapel),
                                   QStringLiteral("DO $$ DECLARE c numeric := 21; BEGIN CALL pkgpessoa.cadcliente('U', c, 131, 0,"
                                                  " 2, '%1', 'JOSÉ CARLOS PEREIRA', 'ZÉ CARLOS', '390.533.447-05', NULL,"
                                                  " 'PF-005', '1975-08-14', 190, 1, 2503); END $$")
                                       .arg(QLatin1String(psData)));
    };
    const TServidorTeste::TResultado LJoao = Revisa("joao", "2027-01-31");
    // The update itself is accepted. Without the code the new date is dropped silently and the
    // stored one kept, so only the query below reveals the difference.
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
    // The comparison is made in the server with its own current_date and expects midnight as the
    // time. psql prints a true boolean as "t". The row is found by name because its code is
    // assigned on insertion.
    EXPECT_EQ(Banco(QStringLiteral("SELECT to_char(dtrevisao, 'YYYY-MM-DD HH24:MI') = to_char(current_date, 'YYYY-MM-DD') || ' 00:00' FROM gxr.vw_glb_cliente WHERE v_nome = 'NOVA LTDA'")),
              "t");
}

// An imported row's default address and commercial contact, each only when given, land under
// its person: the customers' and the suppliers' imports share that part.
TEST_F(TClientesServidor, ImportacaoGravaEnderecoEContatoQuandoDados)
{
    // The two procedures take the address at different positions, so each call is written out
    // whole, yet the first two expect the same layout. In the third the street is only spaces,
    // which must count as not given.
    const struct {
        const char *sChamada, *sNome, *sEsperado;
    } LaCasos[] = {
        {"CALL pkgpessoa.clienteimporta(NULL, '27.182.818/0001-29', 'CLIENTE IMPORTADO', NULL, NULL, NULL, NULL,"
         " 'RUA DAS FLORES', '10', 'SALA 2', 'CENTRO', '13010-000', NULL, 'Campinas', 'SP', 'ANA COMPRAS',"
         " '(19) 3333-4444', 'ana@cliente.com.br')",
         "CLIENTE IMPORTADO", "1|10|SALA 2|Campinas|SP|13010-000|1|ANA COMPRAS|ana@cliente.com.br"},
        {"CALL pkgpessoa.fornecedorimporta(NULL, '31.415.926/0001-71', 'FORNECEDOR IMPORTADO', NULL, NULL, NULL, NULL,"
         " NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'RUA DAS FLORES', '10', 'SALA 2', 'CENTRO', '13010-000',"
         " 'Campinas', 'SP', 'ANA COMPRAS', '(19) 3333-4444', 'ana@fornecedor.com.br', NULL, NULL)",
         "FORNECEDOR IMPORTADO", "1|10|SALA 2|Campinas|SP|13010-000|1|ANA COMPRAS|ana@fornecedor.com.br"},
        {"CALL pkgpessoa.clienteimporta(NULL, '45.723.174/0001-10', 'CLIENTE SEM ENDERECO', NULL, NULL, NULL, NULL,"
         " '  ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '', NULL, NULL)",
         "CLIENTE SEM ENDERECO", "0|0"},
    };
    for (const auto &C : LaCasos) {
        const TServidorTeste::TResultado LResultado = FpP->Banco.PsqlComo(QStringLiteral("joao"), QLatin1String(C.sChamada));
        // A refused import ends the test here, as the query below would find no person to report
        // on.
        ASSERT_EQ(LResultado.iCodigo, 0) << C.sNome << ": " << LResultado.sErro.toStdString();
        // The result reads: address count, address parts, contact count, contact name and e-mail.
        // With no rows string_agg gives NULL, which concat_ws skips, so a person with neither
        // yields just "0|0". A duplicate would show twice, as a count of 2 and as a second group
        // after ";". The LEFT JOIN keeps a contact that has no internet entry.
        EXPECT_EQ(Banco(QStringLiteral(
                      "SELECT concat_ws('|', (SELECT count(*) FROM gxr.glb_pessoaendereco e WHERE e.codpessoa = p.codpessoa),"
                      " (SELECT string_agg(concat_ws('|', e.end_numero, e.end_complemento, e.end_cidade, e.end_estado,"
                      "    e.end_cep), ';') FROM gxr.vw_glb_pessoaendereco e WHERE e.codpessoa = p.codpessoa),"
                      " (SELECT count(*) FROM gxr.glb_contato c WHERE c.codpessoa = p.codpessoa),"
                      " (SELECT string_agg(concat_ws('|', c.nome, i.descinternet), ';' ORDER BY i.descinternet)"
                      "    FROM gxr.glb_contato c LEFT JOIN gxr.glb_contatointernet i ON i.codcontato = c.codcontato"
                      "   WHERE c.codpessoa = p.codpessoa))"
                      " FROM gxr.glb_pessoa p WHERE p.nome = '%1'")
                      .arg(QLatin1String(C.sNome))),
                  QLatin1String(C.sEsperado))
            << C.sNome;
    }
}

}  // namespace
