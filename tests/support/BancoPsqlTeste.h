#pragma once
// A fresh copy of the demo database driven over psql: as the superuser (Super, a failure
// when the script fails) and as a demo user (Como: what the script prints, or "ERRO " and
// the message that refused it, without the error code).
#include "ServidorTeste.h"

#include <gtest/gtest.h>

#include <memory>

class TBancoPsqlTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TServidorTeste::Disponivel());
        FpBanco = std::make_unique<TBancoTemporario>();
    }
    QString Super(const QString &psSQL)
    {
        const auto LResultado = FpBanco->Psql(psSQL);
        EXPECT_EQ(LResultado.iCodigo, 0) << psSQL.toStdString() << ": " << LResultado.sErro.toStdString();
        return LResultado.sSaida;
    }
    QString Como(const char *psPapel, const QString &psSQL)
    {
        const auto LResultado = FpBanco->PsqlComo(QLatin1String(psPapel), psSQL);
        if (LResultado.iCodigo == 0)
            return LResultado.sSaida;
        const QString LsErro = LResultado.sErro.section(QStringLiteral("ERROR:  "), 1).section(QLatin1Char('\n'), 0, 0);
        return QStringLiteral("ERRO ") + LsErro.section(QLatin1Char(' '), 1);
    }
    std::unique_ptr<TBancoTemporario> FpBanco;
};
