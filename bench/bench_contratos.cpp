// The contract list on 5,000 contracts × 8 indicator titles: the menu path (open, Filtrar,
// grid filled and painted, each indicator a bound sum per contract) and, through libpq, the
// module's query with its titles in place, against the same list whose sums come from one
// grouped query of the cells (a pivot by title), in the same run.
//
//   bench_contratos "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds the contracts (codes from 100,001) with one approved sheet each, the sheets'
// pricing rows and cells, and the titles of one model, and removes them at the end; use a copy
// of the demo database. It logs on as a superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "contratoCliente.h"
#include "kvIndicadoresContrato.h"

#include <QRegularExpression>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmCTCL_Contratos::DiaFechaPonto;
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.prop_modeloindic (idmodelo, titulo, idcelula) "
                             "SELECT 9901, 'Indicador ' || t, 99000 + t FROM generate_series(1, 8) t"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) "
                             "SELECT 100000 + g, 1, 9901, 46 FROM generate_series(1, 5000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.ctcl_contrato (codcontrato, numerocontrato, nomecontrato, codccusto, conscarteira, "
                             "dtprevisaotermino) SELECT 100000 + g, 'B/' || g, 'CONTRATO ' || g, 1 + g % 2, 1, "
                             "timestamp '2030-01-01' FROM generate_series(1, 5000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, codmodelo, codplanilha, "
                             "conssituacao) SELECT 100000 + g, 'P ' || g, 100000 + g, 9901, 100000 + g, 141 "
                             "FROM generate_series(1, 5000) g"));
        // Each sheet: the 8 named cells and 8 others.
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, valorcalc) "
                             "SELECT 100000 + g, 99000 + t, g * t / 100.0 FROM generate_series(1, 5000) g, generate_series(1, 16) t"));
        for (const char *LsTabela : {"prop_modeloindic", "prop_planilha", "ctcl_contrato", "ctcl_planilha", "prop_planilhacelula"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        // The module's query as the server receives it, the titles in place of their variables.
        QStringList LaTitulos;
        for (int t = 1; t <= 8; ++t)
            LaTitulos << QStringLiteral("Indicador %1").arg(t);
        const auto LaColunas = kvIndicadoresContrato::Colunas(LaTitulos);
        const QString LsCampos = kvIndicadoresContrato::CamposExtras(LaColunas);
        QString LsJuncoes = kvIndicadoresContrato::Juncoes(LaColunas, QStringLiteral("c.CodContrato"));
        QString LsPivo;
        for (const auto &LColuna : LaColunas) {
            LsJuncoes.replace(QRegularExpression(QLatin1Char(':') + LColuna.sVariavel + QStringLiteral("\\b")),
                              QLatin1Char('\'') + LColuna.sTitulo + QLatin1Char('\''));
            LsPivo += QStringLiteral(", sum(pc.valorcalc) FILTER (WHERE mi.titulo = '%1') AS %2")
                          .arg(LColuna.sTitulo, kvIndicadoresContrato::Identificador(LColuna.sCampo));
        }
        const QString LsLista = QStringLiteral(
            "SELECT c.*, pp.EndCidade AS v_Cidade, 0 AS Editando%1 FROM vw_ctcl_contrato c"
            " LEFT JOIN (SELECT DISTINCT ON (p.CodContrato) p.CodContrato, p.EndCidade FROM vw_ctcl_planilha p"
            " ORDER BY p.CodContrato, p.CodProposta) pp ON pp.CodContrato = c.CodContrato%2 ORDER BY c.NumeroContrato");
        const QByteArray LsModulo = LsLista.arg(LsCampos, LsJuncoes).toUtf8();
        const QByteArray LsAgrupada =
            LsLista
                .arg(QStringLiteral(", s.*"),
                     QStringLiteral(" LEFT JOIN (SELECT pl.codcontrato AS cod_s%1 FROM gxr.ctcl_planilha pl"
                                    " JOIN gxr.prop_planilhacelula pc ON pc.codplanilha = pl.codplanilha"
                                    " JOIN gxr.prop_modeloindic mi ON mi.idmodelo = pl.codmodelo AND mi.idcelula = pc.codcelula"
                                    " WHERE pl.conssituacao = 141 GROUP BY pl.codcontrato) s ON s.cod_s = c.codcontrato")
                         .arg(LsPivo))
                .toUtf8();
        std::vector<double> LaModulo, LaTela, LaAgrupada;
        int LiModulo = 0, LiGrade = 0, LiAgrupada = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaModulo.push_back(Bruto(LpBruta, LsModulo.constData(), LiModulo));
            LaTela.push_back(AbreModulo(QStringLiteral("TdmCTCL_Contratos"), LiGrade));
            LaAgrupada.push_back(Bruto(LpBruta, LsAgrupada.constData(), LiAgrupada));
        }
        const double LnModulo = Mediana(LaModulo), LnTela = Mediana(LaTela), LnAgrupada = Mediana(LaAgrupada);
        std::printf("rows: module query %d, grid %d, grouped %d; repetitions %d (medians)\n", LiModulo, LiGrade, LiAgrupada,
                    LiRepeticoes);
        std::printf("libpq, one grouped query    %8.1f ms\n", LnAgrupada);
        std::printf("libpq, module query         %8.1f ms  (%.2fx the grouped query)\n", LnModulo, LnModulo / LnAgrupada);
        std::printf("module open+list (menu)     %8.1f ms  (%.2fx the grouped query)\n", LnTela, LnTela / LnAgrupada);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.prop_planilhacelula WHERE codplanilha > 100000;"
                        "DELETE FROM gxr.ctcl_planilha WHERE codproposta > 100000;"
                        "DELETE FROM gxr.ctcl_contrato WHERE codcontrato > 100000;"
                        "DELETE FROM gxr.prop_planilha WHERE codplanilha > 100000;"
                        "DELETE FROM gxr.prop_modeloindic WHERE idmodelo = 9901;");
    return LiResultado;
}
