#pragma once
// The customers' register open on its list, read, on a fresh demo database, logged on as the
// demo user joão (group OPERAÇÕES, which holds the menu entry "Clientes"; no administrator,
// no menu code 336). The CNPJ lookup answers from the local HTTP stand-in with the fixtures
// of tests/fixtures/cnpj.
#include "PessoaTeste.h"
#include "RegistroTeste.h"

#include "ImprimeQt.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"

#include "FORMBaseCadastro.h"
#include "gxrcliente.h"
#include "gxrcliente_Cadastro.h"
#include "gxrcliente_Pesquisa.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// The CNPJ stand-in and the installation that names it: made before, and gone after, the
// session and the screens the register fixture holds.
struct TClientesServidores {
    TServidorHTTPLocal FServidor;
    TInstalacaoTeste FInstalacao;
};

class TClientesTeste : protected TClientesServidores, public TRegistroTeste<TdmCTCL_Cliente, TFCTCL_cliente> {
protected:
    // Unknown CNPJs the stand-in knows: a trade name, "********", an empty one.
    static constexpr const char *CsCompleto = "12.345.678/0001-95";
    static constexpr const char *CsAsteriscos = "45.723.174/0001-10";
    static constexpr const char *CsSemFantasia = "33.444.555/0001-81";

    void SetUp() override
    {
        ASSERT_TRUE(FServidor.Ok());
        FInstalacao.Define(QStringLiteral("CNPJ/Endereco"), FServidor.Endereco() + QLatin1Char('/'));
        FServidor.Publica(QStringLiteral("v1/cnpj/12345678000195"), Fixture("completo.json"));
        FServidor.Publica(QStringLiteral("v1/cnpj/45723174000110"), Fixture("asteriscos.json"));
        FServidor.Publica(QStringLiteral("v1/cnpj/33444555000181"), Fixture("fantasia-vazia.json"));
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        AbreLista(QStringLiteral("joao"), "TdmCTCL_Cliente", 68, QSize(1200, 420));
    }

    static QByteArray Fixture(const char *psNome)
    {
        QFile LArquivo(QStringLiteral(FIXTURES_DIR "/cnpj/") + QLatin1String(psNome));
        EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly)) << psNome;
        return LArquivo.readAll();
    }

    // Runs pNaForma in the edit form pAcao opens; a form left open is cancelled.
    void NaForma(const std::function<void(TFCTCL_cliente_Cadastro &)> &pNaForma, const std::function<void()> &pAcao)
    {
        TRegistroTeste::NaForma<TFCTCL_cliente_Cadastro>(pNaForma, pAcao);
    }
    // Types a document into a new customer's form and asks for its validation.
    static void Valida(TFCTCL_cliente_Cadastro &F, const QString &psDocumento)
    {
        F.edDocumento->clear();
        QTest::keyClicks(F.edDocumento, psDocumento);
        QTest::mouseClick(F.btnValidarDocumento, Qt::LeftButton);
    }
    // The offscreen screen is smaller than the form: the picture shows it at its own size.
    static void Foto(QWidget &F, const char *psNome)
    {
        if (qobject_cast<T_FormCadastro *>(&F)) {
            F.showNormal();
            F.resize(F.minimumSize());
        }
        TPessoaTeste::Foto(F, psNome);
    }
    bool Foca(qint64 piCodigo) { return Posiciona("CODCLIENTE", piCodigo); }
};
