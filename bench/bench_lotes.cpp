// Closing a bank-file payment lot of 5,000 transactions (remittance number, file written,
// approval, commit) against the bare select of its transactions through libpq plus the file
// model writing the same payments to bytes, in the same run.
//
//   bench_lotes "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds one lot per repetition (5,000 one-instalment transactions on account 5,
// credits at Itaú and transfers to Banco do Brasil by turns) and removes them at the end; use
// a copy of the demo database. It logs on as a superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "EncerraLote.h"
#include "gravaLotePagamento.h"

#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
constexpr int CiTransacoes = 5000;
constexpr int CiLoteBase = 900000;
}  // namespace

int main(int argc, char **argv)
{
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        const QString LsN = QString::number(CiTransacoes);
        const QString LsLotes = QString::number(LiRepeticoes);
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.fin_lotepagto (codlote, codconta, constipobaixa, codusuario) "
                                        "SELECT %1 + r, 5, 127, 1 FROM generate_series(1, %2) r").arg(CiLoteBase).arg(LsLotes));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.fin_titulo (codtitulo, codempresa, codusuario, codtipodocumento, numerodocumento, "
                             "dtemissaodocumento, codpessoa, conssituacao, consliberacao) "
                             "SELECT 3000000 + r * 10000 + g, 1, 3, 1, (r * 10000 + g)::text, timestamp '2026-12-01', 2 + g % 2, 10, 41 "
                             "FROM generate_series(1, %1) r, generate_series(1, %2) g").arg(LsLotes, LsN));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.fin_titulovencimento (codtitulovencimento, codtitulo, parcela, dtvencimento, "
                             "dtvencimentoreal, valor, conssituacao, codlote) SELECT 3000000 + r * 10000 + g, 3000000 + r * 10000 + g, 1, "
                             "timestamp '2026-12-20', timestamp '2026-12-20', 100 + g % 5000 + 0.37, 21, %3 + r "
                             "FROM generate_series(1, %1) r, generate_series(1, %2) g").arg(LsLotes, LsN).arg(CiLoteBase));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.fin_lotepagtotrans (codtransacao, codlote, dtpagamento, constppagamento, codbanco, "
                             "agencia, conta, contadig, digito, codfinalidade) SELECT 3000000 + r * 10000 + g, %3 + r, "
                             "timestamp '2026-12-18', 232, CASE WHEN g % 2 = 0 THEN 3 ELSE 1 END, 1000 + g % 900, 10000 + g, "
                             "(g % 10)::text, (g % 10)::text, '5' FROM generate_series(1, %1) r, generate_series(1, %2) g")
                             .arg(LsLotes, LsN).arg(CiLoteBase));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.fin_lotepagtotransit (codtransacao, codtitulovencimento) "
                                        "SELECT codtransacao, codtransacao FROM gxr.fin_lotepagtotrans WHERE codlote > %1")
                             .arg(CiLoteBase));
        for (const char *LsTabela : {"fin_titulo", "fin_titulovencimento", "fin_lotepagtotrans", "fin_lotepagtotransit"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        QTemporaryDir LPasta;
        std::vector<double> LaReferencia, LaEncerra;
        int LiLinhas = 0;
        qsizetype LiBytes = 0;
        for (int r = 1; r <= LiRepeticoes; ++r) {
            const int LiLote = CiLoteBase + r;
            // The file model's part of the reference: the same payments, read untimed.
            const TSPAG_LoteRemessa LLote = TdmSPAG_gravaLote::LeLote(LSessao, LiLote);
            const std::vector<TSPAG_LoteItem> LaItens = TdmSPAG_gravaLote::LeItens(LSessao, LiLote);
            const std::string LsSelect = QStringLiteral("SELECT a.* FROM vw_fin_lotepagtotrans a WHERE a.codlote = %1 "
                                                        "ORDER BY a.codtransacao, a.codtitulovencimento").arg(LiLote).toStdString();
            QElapsedTimer LRelogio;
            LRelogio.start();
            const double LnSelect = Bruto(LpBruta, LsSelect.c_str(), LiLinhas);
            LRelogio.restart();
            LiBytes = TdmSPAG_gravaLote::Monta(LLote, LaItens, r)->Conteudo().size();
            LaReferencia.push_back(LnSelect + LRelogio.nsecsElapsed() / 1e6);
            LRelogio.restart();
            TSPAG_EncerraLote::Encerra(LSessao, LiLote, LPasta.path());
            LaEncerra.push_back(LRelogio.nsecsElapsed() / 1e6);
        }
        const double LnReferencia = Mediana(LaReferencia), LnEncerra = Mediana(LaEncerra);
        std::printf("transactions %d, file %lld bytes; repetitions %d (medians)\n", LiLinhas, static_cast<long long>(LiBytes),
                    LiRepeticoes);
        std::printf("libpq select + file model %8.1f ms\n", LnReferencia);
        std::printf("closing the lot           %8.1f ms  (%.2fx the reference)\n", LnEncerra, LnEncerra / LnReferencia);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.fin_lotepagto WHERE codlote > 900000;"
                        "DELETE FROM gxr.fin_titulovencimento WHERE codtitulovencimento > 3000000;"
                        "DELETE FROM gxr.fin_titulo WHERE codtitulo > 3000000;");
    return LiResultado;
}
