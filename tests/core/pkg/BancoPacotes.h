#pragma once

#include "KOVAOracle.h"
#include "ImprimeQt.h"
#include "ErroBancoTeste.h"
#include "ServidorTeste.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh copy of the demo database, the test package PKGTESTE, and a session logged on as
// a system user with the administrator flag (code 50, a login role of its own), as the
// program logs on. Nothing is committed unless a test commits.
class TBancoPacotes : public ::testing::Test {
protected:
    static constexpr int CiUsuario = 50;

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a database.
        ASSERT_TRUE(TServidorTeste::Disponivel());
        FpBanco = std::make_unique<TBancoTemporario>();
        FsPapel = FpBanco->Nome().toLower() + QStringLiteral("_ana");
        const auto LResultado = FpBanco->Psql(QStringLiteral(R"SQL(
CREATE ROLE %1 LOGIN IN ROLE gxr_usuario;
INSERT INTO gxr.glb_usuario (codusuario, login, nome, apelido, coddepto, consadminsistema, consadminkova, telefone,
                             email, codsetor, planadm, equivalente, mostrapend, limitafilial, empresapadrao, siglaspa,
                             codsol, email_host, suporte, email_portasmtp)
VALUES (50, '%1', 'ANA ADMINISTRADORA', 'Ana', 1, 1, 1, '11 5555-0000', 'ana@exemplo.com.br',
        'TI', 'PA1', 7, 'T', 'N', 3, 'SPA', 9, 'smtp.exemplo.com.br', 1, '587');
CREATE SCHEMA pkgteste AUTHORIZATION gxr_owner;
CREATE PROCEDURE pkgteste.tipos(pbflag boolean, INOUT pbvolta boolean, INOUT plconteudo bytea,
                                INOUT pctexto text, INOUT pddata timestamp(0), OUT psrecebido text)
  LANGUAGE plpgsql AS $$
BEGIN
  psrecebido := CASE WHEN pbflag IS NULL THEN 'nulo' WHEN pbflag THEN 'verdadeiro' ELSE 'falso' END;
  pbvolta := NOT pbvolta;
  plconteudo := plconteudo || '\x00ff'::bytea;
  pctexto := pctexto || '!';
  pddata := pddata + interval '1 day 2 hours';
END $$;
CREATE FUNCTION pkgteste.nega(pbvalor boolean) RETURNS boolean LANGUAGE sql AS $$ SELECT NOT pbvalor $$;
CREATE FUNCTION pkgteste.resposta() RETURNS numeric LANGUAGE sql AS $$ SELECT 42::numeric $$;
-- psvisto: what pndobro held on arrival and what pnvalor brought
CREATE PROCEDURE pkgteste.dobra(pnvalor numeric, OUT pndobro numeric, OUT psvisto text)
  LANGUAGE plpgsql AS $$
BEGIN
  psvisto := coalesce(pndobro::text, 'nulo') || '/' || coalesce(pnvalor::text, 'nulo');
  pndobro := pnvalor * 2;
END $$;
GRANT USAGE ON SCHEMA pkgteste TO gxr_usuario;
CREATE TABLE gxr.tst_itempadrao (codpessoa integer, item integer, conspadrao integer,
                                 rowid text NOT NULL UNIQUE DEFAULT compat.novo_rowid());
ALTER TABLE gxr.tst_itempadrao OWNER TO gxr_owner;
-- the tests read the tables to see what the packages wrote
GRANT SELECT ON ALL TABLES IN SCHEMA gxr TO %1;
INSERT INTO gxr.tst_itempadrao (codpessoa, item, conspadrao) VALUES (7, 1, 1), (7, 2, 0), (8, 1, 1);
INSERT INTO gxr.glb_empresaparam (codempresa, paramnome, paramvalor) VALUES (3, 'PORTA.SMTP', '465');
INSERT INTO gxr.cpro_produto (codproduto, descricao, codunidade, fatorunitario) VALUES (1, 'Detergente', 12, 5.5);
)SQL").arg(FsPapel));
        ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
        FpSessao = std::make_unique<TkvOracleSession>();
        FpSessao->SetLogonDatabase(FpBanco->Conexao());
        FpSessao->SetLogonUsername(FsPapel);
        FpSessao->LogOn();
    }

    void TearDown() override
    {
        FpSessao.reset();
        if (FpBanco) {
            FpBanco.reset();
            TServidorTeste::Psql(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS ") + FsPapel);
        }
    }

    TkvOracleSession &Sessao() { return *FpSessao; }
    // First column of the first row of a query run on the test's session (its transaction),
    // as text; "<null>" for null, "<none>" without rows.
    QString Valor(const QString &psSQL)
    {
        const auto LQuery = FpSessao->ExecuteQuery(psSQL, true);
        if (LQuery->Eof())
            return QStringLiteral("<none>");
        return LQuery->FieldIsNull(0) ? QStringLiteral("<null>") : LQuery->FieldAsString(0);
    }

    std::unique_ptr<TBancoTemporario> FpBanco;
    std::unique_ptr<TkvOracleSession> FpSessao;
    QString FsPapel;
};

