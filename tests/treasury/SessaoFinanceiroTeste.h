#pragma once
// A fresh copy of the demo database with João logged on (no administrator; company 1 only;
// the treasury's menu entries through his group), and the superuser's reads for checking.
#include "KOVAOracle.h"
#include "ServidorTeste.h"

#include <gtest/gtest.h>

#include <memory>

class TSessaoFinanceiroTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TServidorTeste::Disponivel());
        FpBanco = std::make_unique<TBancoTemporario>();
        FpSessao = std::make_unique<TkvOracleSession>();
        FpSessao->SetLogonDatabase(FpBanco->Conexao());
        FpSessao->SetLogonUsername(QStringLiteral("joao"));
        FpSessao->LogOn();
    }
    // A value read by the superuser (joão reads the views only), as psql prints it.
    QString Banco(const QString &psSQL)
    {
        const auto LResultado = FpBanco->Psql(psSQL);
        EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
        return LResultado.sSaida.trimmed();
    }

    std::unique_ptr<TBancoTemporario> FpBanco;
    std::unique_ptr<TkvOracleSession> FpSessao;
};
