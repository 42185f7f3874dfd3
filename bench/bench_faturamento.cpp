// Contract billing over 2,000 contracts: the month billed row by row (one transaction per
// contract, FATURARCONTRATO making the invoice, its item, its instalment and closing the
// reference) against plain INSERTs of the same rows over bare libpq, a transaction per
// contract; and "Faturamento Pendente" listing 10,000 due references (open, Filtrar, grid
// painted) against a bare select of the same references, in the same run.
//
//   bench_faturamento "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds the cost centres, contracts and sheets (codes from 3,000,001) with five
// released references each (July to November 2026), and removes them at the end; use a copy of
// the demo database. It logs on as a superuser and works as the demo administrator.
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "fatPendente.h"

#include "KOVALookupComboBox.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int CiContratos = 2000;

void ExecutaBruto(PGconn *pConexao, const std::string &psSQL)
{
    PGresult *LpResultado = PQexec(pConexao, psSQL.c_str());
    const ExecStatusType LeEstado = PQresultStatus(LpResultado);
    const std::string LsErro = PQresultErrorMessage(LpResultado);
    PQclear(LpResultado);
    if (LeEstado != PGRES_COMMAND_OK && LeEstado != PGRES_TUPLES_OK)
        throw std::runtime_error(LsErro + psSQL);
}

// The November references billed one by one through the member: milliseconds.
double FaturaPeloMembro(PGconn *pConexao)
{
    QElapsedTimer LRelogio;
    LRelogio.start();
    for (int g = 1; g <= CiContratos; ++g)
        ExecutaBruto(pConexao, "BEGIN; CALL pkgsfct_processa.faturarcontrato(" + std::to_string(3000000 + g)
                                   + ", '2026-11-01'); COMMIT");
    return LRelogio.nsecsElapsed() / 1e6;
}

// The same rows written by plain statements: the invoice, its item, its instalment and the
// reference closed, a transaction per contract.
double FaturaPorInsert(PGconn *pConexao)
{
    QElapsedTimer LRelogio;
    LRelogio.start();
    for (int g = 1; g <= CiContratos; ++g) {
        const std::string LsProposta = std::to_string(3000000 + g);
        const std::string LsNota = std::to_string(900000000 + g);
        ExecutaBruto(pConexao,
                     "BEGIN;"
                     "INSERT INTO gxr.sfct_nota (codnota, codempresa, notafiscal, codcliente, codcontrato, codproposta, dtemissao,"
                     " dtref, constpemissao, codcontato) VALUES (" + LsNota + ", 1, " + LsNota + ", 3, " + LsProposta + ", "
                     + LsProposta + ", localtimestamp(0), '2026-11-01', 322, 1);"
                     "INSERT INTO gxr.sfct_notaitem (codnota, coditem, codservico, texto, valorbruto, deducoes, valormat, valorbenef,"
                     " baseinss, valordesc, dedinss, dedirrf, dedcofins, dedpis, dedcsll, valoriss, perciss, retiss, conscont,"
                     " codproposta, compl) VALUES (" + LsNota + ", 1, 1, 'Vigilância', 1000, 0, 0, 0, 1000, 0, 110, 10, 30, 6.5,"
                     " 10, 20, 2, 1, 1, " + LsProposta + ", 'Vigilância\nReferência: 11/2026');"
                     "INSERT INTO gxr.sfct_cobranca (codnota, parcela, dtvencimento, valor) VALUES (" + LsNota
                     + ", 1, '2027-01-04', 813.50);"
                     "UPDATE gxr.ctcl_planilharef SET conssituacao = 93, codnota = " + LsNota + " WHERE codproposta = "
                     + LsProposta + " AND dtperiodo = '2026-11-01';"
                     "COMMIT");
    }
    return LRelogio.nsecsElapsed() / 1e6;
}

void DesfazFaturamento(PGconn *pConexao)
{
    ExecutaBruto(pConexao, "DELETE FROM gxr.sfct_cobranca WHERE codnota IN (SELECT codnota FROM gxr.sfct_nota WHERE codproposta > 3000000);"
                           "DELETE FROM gxr.sfct_notaitem WHERE codproposta > 3000000;"
                           "DELETE FROM gxr.sfct_nota WHERE codproposta > 3000000;"
                           "UPDATE gxr.ctcl_planilharef SET conssituacao = 91, codnota = NULL WHERE codproposta > 3000000");
    ExecutaBruto(pConexao, "VACUUM ANALYZE gxr.sfct_nota");
    ExecutaBruto(pConexao, "VACUUM ANALYZE gxr.ctcl_planilharef");
}

}  // namespace

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmSFCT_Pendente::LancarMedicao;
    PGconn *LpSuper = nullptr;
    PGconn *LpAdmin = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 3, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        // The company filter's items come from the application's session, as in the program.
        TkvComboBoxLookupComum::DefineSessaoPadrao([&LSessao] { return &LSessao; });
        LpSuper = ConectaBruta(argv[1]);
        LpAdmin = ConectaBruta(argv[1]);
        const QString LsN = QString::number(CiContratos);
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.cct_ccusto (codccusto, codcc, constpccusto, codempresa, codcliente, descrccusto) "
                                        "SELECT 3000000 + g, 3000000 + g, 30, 1, 3, 'POSTO ' || g FROM generate_series(1, %1) g").arg(LsN));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto, nomecontrato, numerocontrato, constiponota,"
                                        " consformaiss, conscalcsocial, pisoretencaofederal, numparcelas, conscondpagto, intervaloparcela,"
                                        " diafaturamento, consformamesref) "
                                        "SELECT 3000000 + g, 3000000 + g, 'POSTO ' || g, 'B/' || g, 322, 20, 1, 0, 1, 61, 30, 5, 30"
                                        " FROM generate_series(1, %1) g").arg(LsN));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codservico,"
                                        " endcidade, endestado, textoparanota, codcontato) "
                                        "SELECT 3000000 + g, 'POSTO ' || g, 3000000 + g, 141, 1, 'São Paulo', 'SP', 'Vigilância', 1"
                                        " FROM generate_series(1, %1) g").arg(LsN));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.ctcl_planilharef (codproposta, dtperiodo, valorbruto, conssituacao, periodo) "
                                        "SELECT 3000000 + g, m, 1000, 91, to_char(m, 'MM/YYYY') FROM generate_series(1, %1) g,"
                                        " generate_series('2026-07-01'::timestamp, '2026-11-01', '1 month') m").arg(LsN));
        for (const char *LsTabela : {"cct_ccusto", "ctcl_contrato", "ctcl_planilha", "ctcl_planilharef"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));
        // The screen and the reference read as the demo administrator.
        Executa(LSessao, QStringLiteral("SET SESSION AUTHORIZATION admin"));
        ExecutaBruto(LpAdmin, "SET SESSION AUTHORIZATION admin");

        const char *const CsReferencias = "SELECT r.* FROM vw_ctcl_planilharef r WHERE r.conssituacao < 93";
        const char *const CsPendentes = "SELECT f.* FROM vw_ctcl_faturamentopendente f WHERE f.faturarem <= localtimestamp";
        // The list's own query, limit today and no other filter, as the screen sends it.
        const std::string LsLista = TdmSFCT_Pendente::ConsultaLista()
                                        .replace(QLatin1String(":FiltroBase"), QString())
                                        .replace(QLatin1String(":DtLimite"), QLatin1String("localtimestamp(0)"))
                                        .toStdString();
        std::vector<double> LaModulo, LaReferencias, LaPendentes, LaLista, LaMembro, LaInsert;
        int LiGrade = 0, LiReferencias = 0, LiPendentes = 0, LiLista = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaReferencias.push_back(Bruto(LpAdmin, CsReferencias, LiReferencias));
            LaPendentes.push_back(Bruto(LpAdmin, CsPendentes, LiPendentes));
            LaLista.push_back(Bruto(LpAdmin, LsLista.c_str(), LiLista));
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmSFCT_Pendente"), LiGrade));
        }
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaMembro.push_back(FaturaPeloMembro(LpAdmin));
            DesfazFaturamento(LpSuper);
            LaInsert.push_back(FaturaPorInsert(LpSuper));
            DesfazFaturamento(LpSuper);
        }
        const double LnModulo = Mediana(LaModulo), LnReferencias = Mediana(LaReferencias), LnPendentes = Mediana(LaPendentes);
        const double LnLista = Mediana(LaLista);
        const double LnMembro = Mediana(LaMembro), LnInsert = Mediana(LaInsert);
        std::printf("rows: grid %d, list query %d, pending view %d, references %d; contracts billed %d; repetitions %d (medians)\n",
                    LiGrade, LiLista, LiPendentes, LiReferencias, CiContratos, LiRepeticoes);
        std::printf("libpq, the references      %8.1f ms\n", LnReferencias);
        std::printf("libpq, the pending view    %8.1f ms  (%.2fx the references)\n", LnPendentes, LnPendentes / LnReferencias);
        std::printf("libpq, the list's query    %8.1f ms  (%.2fx the references)\n", LnLista, LnLista / LnReferencias);
        std::printf("module open+list           %8.1f ms  (%.2fx the references, %.2fx the list's query)\n", LnModulo,
                    LnModulo / LnReferencias, LnModulo / LnLista);
        std::printf("libpq, plain INSERTs       %8.1f ms  (%.2f ms a contract)\n", LnInsert, LnInsert / CiContratos);
        std::printf("libpq, FATURARCONTRATO     %8.1f ms  (%.2f ms a contract, %.2fx the INSERTs)\n", LnMembro,
                    LnMembro / CiContratos, LnMembro / LnInsert);
    });
    FechaBruta(LpAdmin, "");
    FechaBruta(LpSuper, "DELETE FROM gxr.sfct_cobranca WHERE codnota IN (SELECT codnota FROM gxr.sfct_nota WHERE codproposta > 3000000);"
                        "DELETE FROM gxr.sfct_notaitem WHERE codproposta > 3000000;"
                        "DELETE FROM gxr.sfct_nota WHERE codproposta > 3000000;"
                        "DELETE FROM gxr.ctcl_planilharef WHERE codproposta > 3000000;"
                        "DELETE FROM gxr.ctcl_planilhaversao WHERE codproposta > 3000000;"
                        "DELETE FROM gxr.ctcl_planilha WHERE codproposta > 3000000;"
                        "DELETE FROM gxr.ctcl_contrato WHERE codcontrato > 3000000;"
                        "DELETE FROM gxr.cct_ccusto WHERE codccusto > 3000000;");
    return LiResultado;
}
