// The pricing view's refresh after a cell is saved, on a sheet of 2,000 cells (cells read
// again, the tree rebuilt, expanded and painted), against the bare libpq select of the same
// rows, in the same run.
//
//   bench_precificacao "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds model and sheet 9990 (200 cells with 9 children each) and removes them at
// the end; use a copy of the demo database.
#include "BenchLibpq.h"
#include "BenchModulo.h"
#include "precificacao.h"
#include "precificacao_Visao.h"

#include <QPointer>
#include <QTreeView>
#include <QVBoxLayout>

// Opens model and sheet 9990 through the pricing module inside a host window, then times the
// cells' refresh against libpq in alternating turns, so that both meet the server in a similar
// state.
int main(int argc, char **argv)
{
    return ExecutaBench(argc, argv, 9, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        // Runs several statements from one text. The split is made at every semicolon, inside
        // quotes too, so no literal in these scripts may contain one.
        const auto LExecuta = [&](const QString &psSQL) {
            for (const QString &LsComando : psSQL.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                Executa(LSessao, LsComando);
        };
        // Groups take codes 9990001 to 9990200 and their items 9991011 (g = 1, f = 1) to 9993009
        // (g = 200, f = 9), so the two ranges can't collide. Parents go in before their children.
        LExecuta(QStringLiteral(
                             "INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo) VALUES (9990, 'Bancada');"
                             "INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, "
                             "  consdestaque, nomevariavel, formula) "
                             "SELECT 9990000 + g, NULL, 9990, g, 'Grupo ' || g, 11, 42, 'G' || g, '1' FROM generate_series(1, 200) g;"
                             "INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, "
                             "  consdestaque, nomevariavel, formula) "
                             "SELECT 9991000 + g * 10 + f, 9990000 + g, 9990, f, 'Item ' || g || '.' || f, 12, 40, "
                             "  'I' || g || '_' || f, (g * f)::text FROM generate_series(1, 200) g, generate_series(1, 9) f;"
                             "INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES (9990, 1, 9990, 46)"));
        PGconn *LpBruta = ConectaBruta(argv[1]);
        QWidget LHost;
        LHost.resize(1000, 700);
        auto *LpLocal = new QWidget;
        (new QVBoxLayout(&LHost))->addWidget(LpLocal);
        QPointer<T_dmGeral> LpDono;
        TdmGXR_Precificacao::CriaProposta(nullptr, LpLocal, 9990, false, LpDono);
        auto *LpModulo = qobject_cast<TdmGXR_Precificacao *>(LpDono.data());
        // A null module gives a null view, so the single test below covers both failures.
        auto *LpVisao = LpModulo ? qobject_cast<TFGXR_Precificacao *>(LpModulo->FormPesq()) : nullptr;
        if (!LpVisao)
            throw std::runtime_error("a planilha 9990 não abriu");
        // The window must be visible, as repaint() does nothing on a hidden widget. Handling the
        // pending events here also keeps the first showing out of the timings.
        LHost.show();
        QApplication::processEvents();
        // Bare libpq knows no :CODPLANILHA variable, so the number is put into a copy of the text.
        // The match is case-sensitive: the query must spell the name in capitals.
        const QByteArray LsSQL = QString(LpModulo->QVersaoCelulas->SQL()).replace(QStringLiteral(":CODPLANILHA"), QStringLiteral("9990")).toUtf8();
        std::vector<double> LaBruto, LaVisao;
        int LiLinhas = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaBruto.push_back(Bruto(LpBruta, LsSQL.constData(), LiLinhas));
            QElapsedTimer LRelogio;
            LRelogio.start();
            LpModulo->QVersaoCelulas->Refresh();
            // repaint() paints before it returns; update() would only queue the painting, which
            // would then fall outside the clock.
            LpVisao->tlCelulas->viewport()->repaint();
            LaVisao.push_back(LRelogio.nsecsElapsed() / 1e6);
        }
        // Without a parent index, rowCount() counts top-level nodes only, not their children.
        const int LiArvore = LpVisao->tlCelulas->model()->rowCount();
        delete LpModulo;
        PQfinish(LpBruta);
        // Removal runs in the reverse order of the inserts; codmodelo catches groups and items in
        // one statement.
        LExecuta(QStringLiteral("DELETE FROM gxr.prop_planilha WHERE codplanilha = 9990;"
                                        "DELETE FROM gxr.prop_celula WHERE codmodelo = 9990;"
                                        "DELETE FROM gxr.prop_modelo WHERE codmodelo = 9990"));
        const double LnBruto = Mediana(LaBruto), LnVisao = Mediana(LaVisao);
        std::printf("cells %d, top-level nodes %d; repetitions %d (medians)\n", LiLinhas, LiArvore, LiRepeticoes);
        std::printf("libpq select           %8.1f ms\n", LnBruto);
        std::printf("view refresh+painted   %8.1f ms  (%.2fx libpq)\n", LnVisao, LnVisao / LnBruto);
    });
}
