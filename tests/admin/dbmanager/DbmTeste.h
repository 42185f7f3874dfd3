#pragma once
// The database manager on a fresh demo database, opened as a maker administrator ("admin",
// made one here) whose role owns a scratch schema "rascunho", first on his search path: the
// dictionary views show that schema. Messages are answered by script.
#include "PrincipalTeste.h"

#include "GXR_dbmanager.h"
#include "KOVAMensagem.h"
#include "kvRoteiroMensagens.h"

#include <QDir>
#include <QTabWidget>
#include <QWidget>

#include <memory>

class TDbmTeste {
public:
    explicit TDbmTeste(const QString &psUsuario = QStringLiteral("admin"))
    {
        P.Psql(QStringLiteral("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE login = 'admin';"
                              "CREATE SCHEMA rascunho AUTHORIZATION admin;"
                              "ALTER ROLE admin IN DATABASE %1 SET search_path = rascunho, gxr, compat, oracle, pg_catalog, public;")
                   .arg(P.Banco.Nome()));
        P.Aplicacao.FDados.Servidor = P.Banco.Conexao();
        P.Aplicacao.FDados.Nomelogon = psUsuario.toUpper();
        P.Aplicacao.FDados.AdminKOVA = psUsuario == QLatin1String("admin");
        dmPrincipal = P.dm.get();
        Painel = std::make_unique<QWidget>();
        Painel->resize(1280, 760);
    }
    ~TDbmTeste()
    {
        Painel.reset();
        dmPrincipal = nullptr;
    }

    // Runs SQL as the scratch schema's owner.
    QString ComoAdmin(const QString &psSQL) const
    {
        const TServidorTeste::TResultado LResultado = P.Banco.PsqlComo(QStringLiteral("admin"), psSQL);
        EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
        return LResultado.sSaida;
    }

    TFGXR_dbmanager *Abre()
    {
        EXPECT_TRUE(TFGXR_dbmanager::Execute(Painel.get()));
        Painel->show();
        return TFGXR_dbmanager::Instancia();
    }

    TPrincipalTeste P{QStringLiteral("admin")};
    TkvRoteiroMensagens Roteiro;
    std::unique_ptr<QWidget> Painel;
};

// Saves a screenshot of the widget for a look by eye.
inline void Captura(QWidget *poTela, const QString &psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    poTela->grab().save(QDir(QStringLiteral(CAPTURAS_DIR)).filePath(psNome + QStringLiteral(".png")));
}
