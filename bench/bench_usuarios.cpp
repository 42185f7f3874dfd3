// The users' register on a large menu: the rights tree of one user over 2,000 menu entries
// (read and built into the tree) and the rights pivot over 100,000 (entry, user) pairs (read
// into the memory table and crossed), each against bare libpq running the same query and
// reading every value, in the same run.
//
//   bench_usuarios "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds 2,000 menu entries (codes from 100,001), 50 users (codes from 100,001) who
// hold every new entry and a group that holds every tenth, and removes them at the end; use a
// copy of the demo database. It logs on as a superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"
#include "ADM_ArvoreAcessos.h"
#include "ADM_Usuario.h"
#include "FRGERBase.h"
#include "GXRAcessos.h"
#include "KOVAOracle.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvMemDataOracle.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        const char *const CPreparo[] = {
            "INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu) "
            "SELECT 100000 + f, NULL, 100 + f, 58, 'Grupo de teste ' || f FROM generate_series(1, 20) f",
            "INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando) "
            "SELECT 100020 + g, 100001 + (g - 1) / 100, g, 55, 'Cadastro de teste número ' || g, 'TdmExemplo' "
            "FROM generate_series(1, 1980) g",
            "INSERT INTO gxr.glb_usuario (codusuario, login, nome, apelido, consgrupo) "
            "SELECT 100000 + u, 'bench.' || u, 'USUÁRIO DE TESTE ' || u, 'Teste ' || u, 81 FROM generate_series(1, 50) u",
            "INSERT INTO gxr.glb_usuario (codusuario, login, nome, consgrupo) VALUES (100051, 'bench.grupo', 'GRUPO DE TESTE', 83)",
            "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) "
            "SELECT m, u FROM generate_series(100001, 102000) m, generate_series(100001, 100050) u",
            "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) SELECT m, 100051 FROM generate_series(100001, 102000, 10) m",
            "INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) SELECT 100051, u FROM generate_series(100001, 100050) u",
            "ANALYZE gxr.glb_menu",
            "ANALYZE gxr.glb_menuusuario"};
        for (const char *LsComando : CPreparo)
            Executa(LSessao, QString::fromUtf8(LsComando));

        // The rights tree of one user: the module's query and the tree built from it.
        auto *LpUsuarios = T_DMBase::Criar<TdmADM_Usuario>();
        TADM_ArvoreAcessos LArvore(LpUsuarios);
        const QByteArray CsArvore = "SELECT a.CodMenu, a.CodMenuPai, a.DescrMenu, a.Sequencia, a.Icone, a.TemUsuario, "
                                    "a.TemGrupo, a.Situacao FROM glb_direitosacesso(100001) a";
        std::vector<double> LaArvoreBruta, LaArvore, LaPivoBruto, LaPivo;
        int LiNos = 0, LiLinhasArvore = 0, LiPares = 0, LiCelulas = 0;
        for (int i = 0; i < LiRepeticoes; ++i) {
            LaArvoreBruta.push_back(Bruto(LpBruta, CsArvore.constData(), LiLinhasArvore));
            QElapsedTimer LRelogio;
            LRelogio.start();
            LpUsuarios->QAcesso->Close();
            LpUsuarios->QAcesso->SetVariable(QStringLiteral("CODUSUARIO"), 100001);
            LpUsuarios->QAcesso->Open();
            LArvore.Carrega();
            LaArvore.push_back(LRelogio.nsecsElapsed() / 1e6);
            LiNos = LpUsuarios->QAcesso->RecordCount();
        }

        // The pivot: the module's memory table read and crossed by the pivot form.
        auto *LpAcessos = qobject_cast<TdmGXRAcessos *>(
            T_DMBase::ExecuteDock(QStringLiteral("TdmGXRAcessos"), 0, QString(), QString(), false, false));
        LpAcessos->FinalizaApresentacao(false);
        auto *LpPivo = qobject_cast<T_FRGER_Base *>(LpAcessos->FormPesq());
        const QByteArray CsPivo = LpAcessos->memDados->SQL().toUtf8();
        for (int i = 0; i < LiRepeticoes; ++i) {
            LaPivoBruto.push_back(Bruto(LpBruta, CsPivo.constData(), LiPares));
            QElapsedTimer LRelogio;
            LRelogio.start();
            LpAcessos->Atualizar(true);
            LaPivo.push_back(LRelogio.nsecsElapsed() / 1e6);
            LiCelulas = LpPivo->Modelo()->rowCount() * LpPivo->Modelo()->columnCount();
        }
        const double LnArvoreBruta = Mediana(LaArvoreBruta), LnArvore = Mediana(LaArvore);
        const double LnPivoBruto = Mediana(LaPivoBruto), LnPivo = Mediana(LaPivo);
        std::printf("rights tree: %d entries (libpq %d rows): libpq %.1f ms, tree %.1f ms, ratio %.2f\n", LiNos,
                    LiLinhasArvore, LnArvoreBruta, LnArvore, LnArvore / LnArvoreBruta);
        std::printf("rights pivot: %d pairs (libpq), %d cells: libpq %.1f ms, pivot %.1f ms, ratio %.2f\n", LiPares,
                    LiCelulas, LnPivoBruto, LnPivo, LnPivo / LnPivoBruto);
        delete LpAcessos;
        delete LpUsuarios;
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.glb_menuusuario WHERE codmenu > 100000 OR codusuario > 100000;"
                        "DELETE FROM gxr.glb_relusuariogrupo WHERE codusuario > 100000;"
                        "DELETE FROM gxr.glb_usuario WHERE codusuario > 100000;"
                        "DELETE FROM gxr.glb_menu WHERE codmenu > 100020; DELETE FROM gxr.glb_menu WHERE codmenu > 100000");
    return LiResultado;
}
