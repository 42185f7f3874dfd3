// A lookup over 100,000 rows, as a user meets it: the first drop-down (query, columns, list
// shown) and each key typed afterwards (seeking the row), against the same query with bare
// libpq on a connection of its own. After a warm-up round that is not counted, the lookup and
// the reference take turns, in an order that alternates from one round to the next. Prints
// the medians in milliseconds.
//
//   bench_lookup "host=/path/to/socket port=5432 dbname=scratch user=postgres" [repetitions]
//
// The program creates the table bench_lookup_linhas in that database and drops it at the end.
#include "KOVALookupComboBox.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Mediana(std::vector<double> paValores)
{
    std::sort(paValores.begin(), paValores.end());
    return paValores.empty() ? 0 : paValores[paValores.size() / 2];
}

void Tecla(QLineEdit *pEdit, QChar pC)
{
    QKeyEvent LPressiona(QEvent::KeyPress, 0, Qt::NoModifier, QString(pC));
    QApplication::sendEvent(pEdit, &LPressiona);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_lookup \"<libpq connection string>\" [repeticoes]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication LAplicacao(argc, argv);
    const int LiRepeticoes = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    TkvOracleSession LSessao;
    LSessao.SetLogonDatabase(QString::fromLocal8Bit(argv[1]));
    LSessao.LogOn();
    LSessao.ExecuteQuery("DROP TABLE IF EXISTS bench_lookup_linhas", true);
    LSessao.ExecuteQuery("CREATE TABLE bench_lookup_linhas AS SELECT i AS id, "
                         "'Funcionário ' || lpad(((i * 7919) % 100000)::text, 6, '0') AS nome, "
                         "'RE' || lpad(i::text, 6, '0') AS re FROM generate_series(1, 100000) i",
                         true);
    LSessao.Commit();
    TkvComboBoxLookupComum::DefineSessaoPadrao([&LSessao] { return &LSessao; });

    const QString LsSQL = "SELECT id codigo, nome \"DESC_Nome\", re \"DESC_RE\" FROM bench_lookup_linhas ORDER BY nome";
    PGconn *LpReferencia = PQconnectdb(argv[1]);
    if (PQstatus(LpReferencia) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(LpReferencia));
        return 1;
    }
    std::vector<double> LaConsulta, LaAbrir, LaTecla, LaPior, LaEscolha;
    // the reference: the same query with bare libpq, without any control
    auto LReferencia = [&](bool pbConta) {
        QElapsedTimer LConsulta;
        LConsulta.start();
        PGresult *LpResultado = PQexec(LpReferencia, LsSQL.toUtf8().constData());
        const double LnMs = LConsulta.nsecsElapsed() / 1e6;
        const bool LbOk = PQntuples(LpResultado) == 100000;
        PQclear(LpResultado);
        if (pbConta)
            LaConsulta.push_back(LnMs);
        return LbOk;
    };
    auto LLookup = [&](bool pbConta) {
        QWidget LForm;
        auto *LpLookup = new TkvComboBoxLookup(&LForm);
        LpLookup->SetSQLText(LsSQL);
        LForm.resize(400, 40);
        LForm.show();
        QLineEdit *LpEdit = LpLookup->EditTexto();
        LpEdit->setFocus();

        QElapsedTimer LRelogio;
        LRelogio.start();
        LpLookup->MostraLista();
        const double LnAbrir = LRelogio.nsecsElapsed() / 1e6;
        if (LpLookup->DataSetPesquisa()->RecordCount() != 100000) {
            std::fprintf(stderr, "lista com %d linhas\n", LpLookup->DataSetPesquisa()->RecordCount());
            return false;
        }
        // A name near the end of the list, typed key by key; then a text found only in the
        // second column (the whole first column is searched first) and one found nowhere.
        std::vector<double> LaTeclas;
        for (const QString &LsTexto : {QStringLiteral("Funcionário 0999"), QStringLiteral("RE0999"), QStringLiteral("zz")}) {
            LpEdit->clear();
            for (QChar C : LsTexto) {
                LRelogio.restart();
                Tecla(LpEdit, C);
                LaTeclas.push_back(LRelogio.nsecsElapsed() / 1e6);
            }
        }
        LpEdit->clear();
        for (QChar C : QStringLiteral("Funcionário 09999"))
            Tecla(LpEdit, C);
        LRelogio.restart();
        QKeyEvent LEnter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(LpEdit, &LEnter);
        const double LnEscolha = LRelogio.nsecsElapsed() / 1e6;
        if (LpLookup->ConteudoString("DESC_Nome") != QStringLiteral("Funcionário 099990")) {
            std::fprintf(stderr, "escolha inesperada: %s\n", qPrintable(LpLookup->ConteudoString("DESC_Nome")));
            return false;
        }
        if (pbConta) {
            LaAbrir.push_back(LnAbrir);
            LaTecla.insert(LaTecla.end(), LaTeclas.begin(), LaTeclas.end());
            LaPior.push_back(*std::max_element(LaTeclas.begin(), LaTeclas.end()));
            LaEscolha.push_back(LnEscolha);
        }
        return true;
    };
    for (int r = -1; r < LiRepeticoes; ++r) {
        const bool LbConta = r >= 0;
        const bool LbOk = r % 2 ? LLookup(LbConta) && LReferencia(LbConta) : LReferencia(LbConta) && LLookup(LbConta);
        if (!LbOk)
            return 1;
    }
    PQfinish(LpReferencia);
    LSessao.ExecuteQuery("DROP TABLE bench_lookup_linhas", true);
    LSessao.Commit();
    std::printf("lookup over 100000 rows, %d alternated rounds after a warm-up (median ms)\n", LiRepeticoes);
    std::printf("  the query alone, bare libpq (reference):           %8.1f\n", Mediana(LaConsulta));
    std::printf("  open (first drop-down: query, columns, list shown): %8.1f\n", Mediana(LaAbrir));
    std::printf("  narrow (one key typed, seek the row):              %8.1f\n", Mediana(LaTecla));
    std::printf("  narrow, slowest key of each run:                   %8.1f\n", Mediana(LaPior));
    std::printf("  choose (Enter: value set, its text shown):         %8.1f\n", Mediana(LaEscolha));
    std::printf("  ratio open / reference:                            %8.2f\n", Mediana(LaAbrir) / Mediana(LaConsulta));
    return 0;
}
