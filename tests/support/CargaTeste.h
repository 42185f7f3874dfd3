#pragma once

#include "ServidorTeste.h"

#include <gtest/gtest.h>

// A test on a throwaway copy of the demo database with the test file's own rows (SQL run as
// the superuser) loaded first; skipped without a test server.
class TTesteComCarga : public ::testing::Test {
protected:
    explicit TTesteComCarga(const char *psCarga) : FsCarga(psCarga) {}
    void SetUp() override
    {
        if (!TServidorTeste::Disponivel()) GTEST_SKIP();
        const auto LCarga = FBanco.Psql(QString::fromUtf8(FsCarga));
        ASSERT_EQ(LCarga.iCodigo, 0) << LCarga.sErro.toStdString();
    }
    TBancoTemporario FBanco;

private:
    const char *FsCarga;
};
