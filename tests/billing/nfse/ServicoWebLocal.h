#pragma once

#include "CertificadosTeste.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The local municipal web service and a company that may call it: the service's authority
// trusted, the company's certificate ("Empresa NFS-e") in the installation's folder and
// chosen as the NFS-e certificate.
class TServicoWebLocal : public testing::Test {
protected:
    static void SetUpTestSuite() { SAutoridade = new TAutoridadeTeste; }
    static void TearDownTestSuite()
    {
        delete SAutoridade;
        SAutoridade = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(FServidor.Ok());
        SAutoridade->Grava(FPasta.filePath("ac.pem"));
        FsThumbprint = SAutoridade->GravaPKCS12(FPasta.filePath("empresa.p12"), {"Empresa NFS-e", "11222333000181"}, "s");
        FInstalacao.Define("TLS/ArquivoCA", FPasta.filePath("ac.pem"));
        FInstalacao.Define("Certificados/Pasta", FPasta.path());
        FInstalacao.Define("Certificados/Senha", "s");
        FInstalacao.Define("NFSE/Certificado", FsThumbprint);
    }

    static inline TAutoridadeTeste *SAutoridade = nullptr;
    TServidorSOAPLocal FServidor{*SAutoridade};
    QTemporaryDir FPasta;
    TInstalacaoTeste FInstalacao;
    QString FsThumbprint;
};
