// Report definitions: any XML reads or is refused with a Portuguese text; what reads saves and
// reads back the same, and runs once through the engine over rows held in memory (each
// statement's first digit says how many rows it returns).
#include "comum.h"
#include "kvRelDefinicao.h"
#include "kvRelExecucao.h"

#include <QDate>
#include <QGuiApplication>

#include <stdexcept>

namespace {

// Stands in for the database while a fuzzed report definition runs. The input is read by
// TkvRelDefinicao, saved, read and saved again, and the two saved texts must be equal. Only then
// does TkvRelExecucao run the definition, with TFonte answering its statements and a function
// answering its control values.
class TFonte : public IkvRelFonteDados {
public:
    TkvRelTabela Consulta(const QString &psSQL, const TkvRelBinds &) override
    {
        TkvRelTabela LTabela;
        LTabela.aColunas = {"A", "B", "C", "D", "E"};
        int LiLinhas = 2;
        for (const QChar c : psSQL)
            if (c.isDigit()) {
                // "SELECT 3 FROM T2" gives 3 rows, a 0 gives an empty table, and a text without
                // digits keeps the 2.
                LiLinhas = c.digitValue();
                break;
            }
        // A runs 0, 1, 2, 0 and C repeats in pairs, so groups can form; E is null in each row.
        for (int i = 0; i < LiLinhas; ++i)
            LTabela.aLinhas.push_back({qlonglong(i % 3), 1000.5 * i, QStringLiteral("linha %1").arg(i / 2),
                                       QDate(2026, 1, 1 + i), QVariant()});
        return LTabela;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Must be set before the application is built, which is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because Qt keeps references to argc and argv for as long as the application lives.
    static int LiArgc = 1;
    static char LsNome[] = "fuzz_relatorio";
    static char *LaArgv[] = {LsNome, nullptr};
    static QGuiApplication LApp(LiArgc, LaArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pDados, size_t piTamanho)
{
    if (piTamanho > 1000000)
        return -1;
    const QByteArray LsXML(reinterpret_cast<const char *>(pDados), qsizetype(piTamanho));
    TkvRelDefinicao LDef;
    try {
        LDef = TkvRelDefinicao::Le(LsXML);
    } catch (const std::runtime_error &) {
        return 0;
    }
    // The comparison is between two saved texts, since the input may be written differently and
    // still mean the same.
    const QByteArray LsGravado = LDef.Grava();
    QByteArray LsDeNovo;
    try {
        LsDeNovo = TkvRelDefinicao::Le(LsGravado).Grava();
    } catch (const std::runtime_error &E) {
        fuzz::Falha("a definição gravada não pode ser lida", QString::fromUtf8(E.what()));
    }
    if (LsDeNovo != LsGravado) {
        // Finds the first differing byte, to show up to 80 bytes before it in both texts.
        qsizetype i = 0;
        while (i < LsGravado.size() && i < LsDeNovo.size() && LsGravado[i] == LsDeNovo[i])
            ++i;
        fuzz::Falha("a definição gravada não é lida de volta igual",
                    QString::fromUtf8(LsGravado.mid(std::max<qsizetype>(0, i - 80), 160) + "\n---\n"
                                      + LsDeNovo.mid(std::max<qsizetype>(0, i - 80), 160)));
    }
    TFonte LFonte;
    TkvRelExecucao LExecucao(LDef, LFonte);
    LExecucao.fValorControle = [](const QString &psNome, QVariant &pvValor) {
        if (!psNome.endsWith(QLatin1String(".KOVAText"), Qt::CaseInsensitive))
            return false;
        pvValor = QStringLiteral("10");
        return true;
    };
    // A refusal while running is accepted, and one from a parameter also skips Executa.
    try {
        for (const TkvRelDados &LDados : LDef.aDados)
            for (const TkvRelParametro &LPar : LDados.aParametros)
                (void)LExecucao.ValorParametro(LPar);
        (void)LExecucao.Executa();
    } catch (const std::exception &) {
    }
    return 0;
}
