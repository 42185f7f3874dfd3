#pragma once

#include "KOVALookupComboBox.h"
#include "ServidorTeste.h"
#include "UsuarioDemo.h"
#include "kvOracleSession.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh copy of the demo database, a session on it as the demo administrator, and that
// session as the lookups' default (the application's).
class TLookupBanco : public testing::Test {
protected:
    void SetUp() override
    {
        if (!TServidorTeste::Disponivel())
            return;
        FpBanco = std::make_unique<TBancoTemporario>();
        TUsuarioDemo::Logon(FSessao, FpBanco->Nome());
        TkvComboBoxLookupComum::DefineSessaoPadrao([this] { return &FSessao; });
    }
    void TearDown() override
    {
        TkvComboBoxLookupComum::DefineSessaoPadrao({});
        TkvComboBoxLookupComum::DefineUsuarioPadrao({});
        if (FSessao.Connected())
            FSessao.LogOff();
    }
    bool Pronto() const { return FpBanco && FSessao.Connected(); }
    void Psql(const QString &psSQL)
    {
        const auto LResultado = FpBanco->Psql(psSQL);
        ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    }

    std::unique_ptr<TBancoTemporario> FpBanco;
    TkvOracleSession FSessao;
};
