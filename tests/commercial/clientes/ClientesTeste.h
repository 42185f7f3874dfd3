#pragma once
// The customers' register open on its list, read, on a fresh demo database, logged on as the
// demo user joão (group OPERAÇÕES, which holds the menu entry "Clientes"; no administrator,
// no menu code 336). The CNPJ lookup answers from the local HTTP stand-in with the fixtures
// of tests/fixtures/cnpj.
#include "PessoaTeste.h"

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

class TClientesTeste : public ::testing::Test {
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
        FpP->Aplicacao.FDados.CodUsuario =
            FpP->Psql(QStringLiteral("SELECT codusuario FROM gxr.glb_usuario WHERE login = 'joao'")).toInt();
        FpP->dm->SessaoORCL->LogOn();
        dmPrincipal = FpP->dm.get();
        Modulo = qobject_cast<TdmCTCL_Cliente *>(
            T_DMBase::ExecuteDock(QStringLiteral("TdmCTCL_Cliente"), 68, QString(), QString(), false, false));
        ASSERT_NE(Modulo, nullptr);
        Modulo->FinalizaApresentacao(true);
        Lista = qobject_cast<TFCTCL_cliente *>(Modulo->FormPesq());
        ASSERT_NE(Lista, nullptr);
        Lista->resize(1200, 420);
        Lista->ActionFiltrar->trigger();
    }
    void TearDown() override
    {
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }

    static QByteArray Fixture(const char *psNome)
    {
        QFile LArquivo(QStringLiteral(FIXTURES_DIR "/cnpj/") + QLatin1String(psNome));
        EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly)) << psNome;
        return LArquivo.readAll();
    }
    QString Banco(const QString &psSQL) const { return FpP->Psql(psSQL); }

    // Runs pNaForma in the edit form pAcao opens; a form left open is cancelled.
    void NaForma(const std::function<void(TFCTCL_cliente_Cadastro &)> &pNaForma, const std::function<void()> &pAcao)
    {
        TPessoaTeste::NaJanela<TFCTCL_cliente_Cadastro>(
            [&](TFCTCL_cliente_Cadastro &F) {
                const QPointer<TFCTCL_cliente_Cadastro> LpForm(&F);
                pNaForma(F);
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionCancelar->trigger();
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionRetornar->trigger();
            },
            pAcao);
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
    bool Foca(qint64 piCodigo)
    {
        TkvOracleDataSet &LDados = *Modulo->QPesquisa;
        for (LDados.First(); !LDados.Eof(); LDados.Next())
            if (LDados.FieldByName(QStringLiteral("CODCLIENTE")).AsInteger() == piCodigo)
                return true;
        return false;
    }

    TServidorHTTPLocal FServidor;
    TInstalacaoTeste FInstalacao;
    std::unique_ptr<TPrincipalTeste> FpP;
    TkvRoteiroMensagens Roteiro;
    TdmCTCL_Cliente *Modulo = nullptr;
    TFCTCL_cliente *Lista = nullptr;
};
