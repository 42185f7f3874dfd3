// The prospecting management report over 100,000 visits of one year: the module's query read,
// crossed by the pivot (visits counted by who made them and their kind) and drawn by its chart,
// against bare libpq running the same query and reading every value, in the same run.
//
//   bench_gerencial "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds 100,000 visits dated 2019 (description "bench") to the demo's prospects and
// removes them at the end; use a copy of the demo database. It logs on as a superuser (an
// administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"
#include "Gerencial.h"
#include "Gerencial_Pesquisa.h"
#include "KOVAFiltros.h"
#include "KOVAOracle.h"
#include "kvGraficoPivo.h"
#include "kvPivoGrade.h"

#include <QAction>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, idtpatend, idrepresentante,"
                             " idrepresentantect, contatonocliente, descricao, custocontato, consrealizado)"
                             " SELECT (ARRAY[1, 51, 52, 53, 54])[1 + v % 5], timestamp '2019-01-01 08:00' + make_interval(mins => v * 5),"
                             " 1 + v % 2, 1, 1 + (v / 7) % 2, 'Contato ' || v % 97, 'bench', v % 50, 1"
                             " FROM generate_series(1, 100000) v"));
        Executa(LSessao, QStringLiteral("ANALYZE gxr.dvcl_prospeccaovisita"));
        auto *LpModulo = qobject_cast<TdmPRSP_Gerencial *>(
            T_DMBase::ExecuteDock(QStringLiteral("TdmPRSP_Gerencial"), 0, QString(), QString(), false, false));
        LpModulo->FinalizaApresentacao(false);
        auto *LpForm = qobject_cast<TFPRSP_Gerencial *>(LpModulo->FormPesq());
        LpForm->edPeriodo->DefineFiltroInicial(QDate(2019, 1, 1), QDate(2019, 12, 31));
        const QByteArray CsSQL = (TdmPRSP_Gerencial::CsSQL + QLatin1Char(' ') + QStringLiteral("WHERE (")
                                  + LpForm->edPeriodo->FiltroMontado() + QStringLiteral(") ORDER BY date_trunc('day', pc.DHCONTATO) DESC"))
                                     .toUtf8();
        std::vector<double> LaBruto, LaRelatorio;
        int LiLinhas = 0, LiVisitas = 0, LiCelulas = 0, LiConstrucoes = 0;
        for (int i = 0; i < LiRepeticoes; ++i) {
            LaBruto.push_back(Bruto(LpBruta, CsSQL.constData(), LiLinhas));
            const int LiAntes = LpForm->Grafico->Reconstrucoes();
            QElapsedTimer LRelogio;
            LRelogio.start();
            LpForm->ActionRemoverFiltro->trigger();
            LpForm->ActionFiltrar->trigger();
            LaRelatorio.push_back(LRelogio.nsecsElapsed() / 1e6);
            LiVisitas = LpModulo->QPesquisa->RecordCount();
            LiCelulas = LpForm->Pivo->Modelo()->rowCount() * LpForm->Pivo->Modelo()->columnCount();
            LiConstrucoes = LpForm->Grafico->Reconstrucoes() - LiAntes;
        }
        const double LnBruto = Mediana(LaBruto), LnRelatorio = Mediana(LaRelatorio);
        std::printf("prospecting report: %d visits (libpq %d rows), %d cells, %d chart rebuilds: libpq %.1f ms, "
                    "report %.1f ms, ratio %.2f\n",
                    LiVisitas, LiLinhas, LiCelulas, LiConstrucoes, LnBruto, LnRelatorio, LnRelatorio / LnBruto);
        delete LpModulo;
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.dvcl_prospeccaovisita WHERE descricao = 'bench'");
    return LiResultado;
}
