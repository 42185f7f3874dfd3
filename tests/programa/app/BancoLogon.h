#pragma once

#include "kvJanelaPrincipal.h"
#include "ImprimeQt.h"
#include "KOVAOracle.h"
#include "ServidorTeste.h"
#include "UsuarioDemo.h"
#include "kvControleAplicacao.h"
#include "Biblioteca_Utils.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A fresh copy of the demo database with users of its own, each a login role with a
// password (names prefixed with the database's, as roles are shared by the cluster):
// "adm" an administrator (code 60), "ana" an ordinary user (61), "ina" an inactive one (62).
// Settings, the service file, the installation file and the runtime folder point at empty
// private places, so what the user of the machine has configured plays no part.
class TBancoLogon : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TServidorTeste::Disponivel());
        ASSERT_TRUE(FPasta.isValid());
        // Test paths live under the home folder: one of its own per test, since tests run
        // in parallel processes and the logon dialog writes its settings there.
        FsHomeAnterior = qgetenv("HOME");
        QDir().mkpath(FPasta.path() + "/home");
        qputenv("HOME", (FPasta.path() + "/home").toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(tkvRegistroWindows::ArquivoRegistro());
        qputenv("PGSERVICEFILE", (FPasta.path() + "/pg_service.conf").toUtf8());
        qputenv("GXR_INSTALACAO", (FPasta.path() + "/instalacao.ini").toUtf8());
        QDir().mkpath(FPasta.path() + "/run");
        QFile::setPermissions(FPasta.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (FPasta.path() + "/run").toUtf8());

        FpBanco = std::make_unique<TBancoTemporario>();
        FsPrefixo = FpBanco->Nome().toLower() + QLatin1Char('_');
        const auto LResultado = FpBanco->Psql(QStringLiteral(R"SQL(
SET password_encryption = 'scram-sha-256';
CREATE ROLE %1adm LOGIN PASSWORD 'Senha-adm' IN ROLE gxr_usuario;
CREATE ROLE %1ana LOGIN PASSWORD 'Senha-ana' IN ROLE gxr_usuario;
CREATE ROLE %1ina LOGIN PASSWORD 'Senha-ina' IN ROLE gxr_usuario;
INSERT INTO gxr.glb_usuario (codusuario, login, nome, consadminsistema, conssituacao, intervalo) VALUES
  (60, '%1adm', 'ADA ADMINISTRADORA', 1, 31, 15),
  (61, '%1ana', 'ANA OPERADORA', 0, 33, NULL),
  (62, '%1ina', 'INÁCIO INATIVO', 0, 32, NULL);
)SQL").arg(FsPrefixo));
        ASSERT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
        tkvParametros::DefineArgumentos(QStringList{QStringLiteral("dc=") + ServidorTCP(), QStringLiteral("uc=") + FpBanco->Nome()});
    }

    void TearDown() override
    {
        delete FpPrincipal.data();
        FSessaoPrograma.LogOff();
        tkvParametros::DefineArgumentos(std::nullopt);
        if (FpBanco) {
            FpBanco.reset();
            TServidorTeste::Psql(QStringLiteral("postgres"),
                                 QStringLiteral("DROP ROLE IF EXISTS %1adm, %1ana, %1ina").arg(FsPrefixo));
        }
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", FsHomeAnterior);
    }

    // The main window and the controller on the program's session, as the start-up leaves them
    // before the logon.
    TkvControleAplicacao *CriaAplicacao()
    {
        FpPrincipal = NovaJanelaPrincipal();
        auto *LpControle = new TkvControleAplicacao(FpPrincipal);
        LpControle->SetSession(&FSessaoPrograma);
        return LpControle;
    }

    // A plain main window in the place of the program's, as the start-up sees it.
    static QMainWindow *NovaJanelaPrincipal()
    {
        auto *LpJanela = new QMainWindow;
        kvJanelaPrincipal::Define(LpJanela);
        return LpJanela;
    }

    QString Papel(const char *psNome) const { return FsPrefixo + QLatin1String(psNome); }
    static QString Senha(const char *psNome) { return QStringLiteral("Senha-") + QLatin1String(psNome); }
    static QString ServidorTCP() { return QStringLiteral("host=127.0.0.1 port=") + qEnvironmentVariable("GXR_TEST_PGPORT"); }
    QString Conexao() const { return ServidorTCP() + QStringLiteral(" dbname=") + FpBanco->Nome(); }

    // Logon data of a user of the test database, as a launch file or the dialog fills it.
    TDadosLogon Dados(const QString &psPapel, const QString &psSenha) const
    {
        TDadosLogon LDados;
        LDados.Servidor = Conexao();
        LDados.UsuarioConexao = FpBanco->Nome();
        LDados.Nomelogon = psPapel;
        LDados.SenhaDigitada = psSenha;
        LDados.Senha = psSenha;
        LDados.CodUsuario = -1;
        return LDados;
    }

    // Logon data of a demo user (admin, joao, maria) with the password ./test.sh gave him.
    TDadosLogon DadosDemo(const char *psLogin) const
    {
        return Dados(QLatin1String(psLogin), TUsuarioDemo::Senha());
    }

    // Runs pfAcao on the first visible top-level widget of class T once it appears (a modal
    // dialog opened by the code under test).
    template <typename T>
    static void QuandoAparecer(std::function<void(T *)> pfAcao)
    {
        auto *LpRelogio = new QTimer(qApp);
        QObject::connect(LpRelogio, &QTimer::timeout, LpRelogio, [LpRelogio, pfAcao] {
            for (QWidget *LpJanela : QApplication::topLevelWidgets())
                if (auto *LpAlvo = qobject_cast<T *>(LpJanela); LpAlvo && LpAlvo->isVisible()) {
                    LpRelogio->stop();
                    LpRelogio->deleteLater();
                    pfAcao(LpAlvo);
                    return;
                }
        });
        LpRelogio->start(20);
    }

    // The window as a person sees it: its title bar (which the offscreen grab leaves out)
    // above its content.
    static void Captura(QWidget *poJanela, const QString &psNome)
    {
        QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
        const QPixmap LConteudo = poJanela->grab();
        const int LiTitulo = 26;
        QImage LImagem(LConteudo.width(), LConteudo.height() + LiTitulo, QImage::Format_ARGB32);
        LImagem.fill(QColor(0x3C, 0x3C, 0x3C));
        QPainter LPintor(&LImagem);
        QFont LFonte = poJanela->font();
        LFonte.setBold(true);
        LPintor.setFont(LFonte);
        LPintor.setPen(Qt::white);
        LPintor.drawText(QRect(8, 0, LConteudo.width() - 16, LiTitulo), Qt::AlignVCenter | Qt::AlignLeft,
                         poJanela->windowTitle());
        LPintor.drawPixmap(0, LiTitulo, LConteudo);
        LPintor.end();
        EXPECT_TRUE(LImagem.save(QStringLiteral(CAPTURAS_DIR "/") + psNome + QStringLiteral(".png")));
    }

    // The program's session, as the start-up creates it.
    TkvOracleSession &SessaoPrograma() { return FSessaoPrograma; }

    QTemporaryDir FPasta;
    TkvOracleSession FSessaoPrograma;
    std::unique_ptr<TBancoTemporario> FpBanco;
    QString FsPrefixo;
    QByteArray FsHomeAnterior;
    QPointer<QMainWindow> FpPrincipal;
};
