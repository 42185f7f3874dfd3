// The contract map on 5,000 active contracts whose sheets already have coordinates: the
// window's loading (the contracts read, a circle with its hint per contract, the list filled)
// against the bare libpq select of the same query, in the same run. No search may be made.
//
//   bench_mapa "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds the contracts (codes from 200,001) with one approved sheet each, priced and
// placed inside Brazil, and removes them at the end; use a copy of the demo database. It logs
// on as a superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "consContratoMapa.h"
#include "kvGeocodificador.h"
#include "kvMapa.h"
#include "kvMemDataOracle.h"

#include <cstdio>
#include <vector>

namespace {
// Counts the searches; answers none.
struct TGeoContado : IkvGeocodificador {
    static inline int Buscas = 0;
    using IkvGeocodificador::IkvGeocodificador;
    int Busca(const QString &) override
    {
        ++Buscas;
        return ProximaBusca();
    }
};
}  // namespace

int main(int argc, char **argv)
{
    kvGeocodificador::DefineFabrica([](QObject *poDono) { return new TGeoContado(poDono); });
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.prop_planilha (codplanilha, codempresa, latitude, longitude) "
                             "SELECT 200000 + g, 1, -30 + (g % 300) * 0.1, -70 + (g % 331) * 0.1 FROM generate_series(1, 5000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, codcelulapai, valorcalc) "
                             "SELECT 200000 + g, c, -1, CASE c WHEN 8 THEN 1000 + g * 7.5 ELSE g * 0.75 END "
                             "FROM generate_series(1, 5000) g, (VALUES (6), (8)) x (c)"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.prop_planilhaquadro (idplanilhaquadro, codplanilha, coditem, funcionarios) "
                             "SELECT 200000 + g, 200000 + g, 1, 1 + g % 40 FROM generate_series(1, 5000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.ctcl_contrato (codcontrato, numerocontrato, nomecontrato, codccusto, conscarteira, "
                             "dtprevisaotermino) SELECT 200000 + g, 'M/' || g, 'CONTRATO ' || g, 1 + g % 2, 1, "
                             "timestamp '2030-01-01' FROM generate_series(1, 5000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, codplanilha, conssituacao, "
                             "endtipo, endlogradouro, endereconum, endcidade, endestado, endcep) "
                             "SELECT 200000 + g, 'P ' || g, 200000 + g, 200000 + g, 141, 'RUA', 'DAS FLORES', g::text, "
                             "'São Paulo', 'SP', '01415-000' FROM generate_series(1, 5000) g"));
        for (const char *LsTabela : {"prop_planilha", "prop_planilhacelula", "prop_planilhaquadro", "ctcl_contrato", "ctcl_planilha"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        std::vector<double> LaBruto, LaTela;
        int LiBruto = 0, LiLinhas = 0, LiPinos = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            auto *LpMapa = new TFGXR_consContratoMapa;
            const QByteArray LsSQL = LpMapa->memContratos->SQL().toUtf8();
            LaBruto.push_back(Bruto(LpBruta, LsSQL.constData(), LiBruto));
            LpMapa->resize(1200, 800);
            QElapsedTimer LRelogio;
            LRelogio.start();
            LpMapa->Carrega();
            LaTela.push_back(LRelogio.nsecsElapsed() / 1e6);
            LiLinhas = LpMapa->memContratos->RecordCount();
            LiPinos = int(LpMapa->SearchPins().size());
            delete LpMapa;
        }
        const double LnBruto = Mediana(LaBruto), LnTela = Mediana(LaTela);
        std::printf("rows: libpq %d, window %d, pins %d, searches %d; repetitions %d (medians)\n", LiBruto, LiLinhas, LiPinos,
                    TGeoContado::Buscas, LiRepeticoes);
        std::printf("libpq, the map's query      %8.1f ms\n", LnBruto);
        std::printf("window's loading            %8.1f ms  (%.2fx libpq)\n", LnTela, LnTela / LnBruto);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.ctcl_planilha WHERE codproposta > 200000;"
                        "DELETE FROM gxr.ctcl_contrato WHERE codcontrato > 200000;"
                        "DELETE FROM gxr.prop_planilhaquadro WHERE codplanilha > 200000;"
                        "DELETE FROM gxr.prop_planilhacelula WHERE codplanilha > 200000;"
                        "DELETE FROM gxr.prop_planilha WHERE codplanilha > 200000;");
    return LiResultado;
}
