/*
 * Prepares, for each test, a temporary database with known rows and a logged-on session, or skips
 * the test when no server is available. The SQL script runs through the temporary database before
 * the session exists, and the session then connects to the result. Derived fixtures call this
 * SetUp first and must check how it ended before they use the session.
 */
#pragma once

#include "KOVAOracle.h"
#include "ErroBancoTeste.h"
#include "ServidorTeste.h"

#include "kvConfiguracaoRegional.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh copy of the demo database with a session logged on to it, and a small table of
// items with a writing procedure that behaves like the system's packages.
class TBancoDados : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP and the ASSERT below leave only this function, with FpSessao still null; a
        // derived SetUp goes on running unless it checks for that.
        if (!TServidorTeste::Disponivel())
            GTEST_SKIP();
        TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
        FpBanco = std::make_unique<TBancoTemporario>();
        const auto LResultado = FpBanco->Psql(R"SQL(
CREATE TABLE gxr.tst_item (
  coditem integer PRIMARY KEY,
  nome    varchar(60),
  valor   numeric(15,2),
  dtcad   timestamp(0),
  obs     text,
  rowid   text NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
INSERT INTO gxr.tst_item (coditem, nome, valor, dtcad, obs) VALUES
  (1, 'Caneta', 1234.56, '2024-03-01 08:30:00', 'azul'),
  (2, 'O''Brien; "Ltda"', 0.10, '2024-03-02 00:00:00', NULL),
  (3, 'Açúcar €', 99999999999.99, NULL, 'doce');
CREATE SEQUENCE gxr.seq_tst_item START 100;
CREATE PROCEDURE gxr.tst_itemcad(psacao text, INOUT picoditem integer, psnome text, pnvalor numeric)
LANGUAGE plpgsql AS $$
BEGIN
  IF psnome = 'proibido' THEN
    PERFORM compat.erro_negocio('Nome não permitido para o item.');
  END IF;
  IF psacao = 'I' THEN
    picoditem := nextval('gxr.seq_tst_item');
    INSERT INTO gxr.tst_item (coditem, nome, valor) VALUES (picoditem, psnome, pnvalor);
  ELSIF psacao = 'U' THEN
    UPDATE gxr.tst_item SET nome = psnome, valor = pnvalor WHERE coditem = picoditem;
  ELSIF psacao = 'D' THEN
    DELETE FROM gxr.tst_item WHERE coditem = picoditem;
  END IF;
END $$;
)SQL");
        ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
        FpSessao = std::make_unique<TkvOracleSession>();
        FpSessao->SetLogonDatabase(FpBanco->Conexao());
        FpSessao->LogOn();
    }

    // Goes through the temporary database and not through FpSessao, so tests use it to look at the
    // result from outside the session.
    QString Psql(const QString &psSQL) const { return FpBanco->Psql(psSQL).sSaida; }
    TkvOracleSession &Sessao() { return *FpSessao; }

    // Members are destroyed in reverse order, so the session goes away before the database it is
    // connected to.
    std::unique_ptr<TBancoTemporario> FpBanco;
    std::unique_ptr<TkvOracleSession> FpSessao;
};

