// Report expressions: any text parses or is refused with EkvRelExpressao, and evaluates to a
// value or the same refusal, against names that carry the extremes of each type.
#include "comum.h"
#include "kvRelExpressao.h"
#include "kvRelFormato.h"

#include <QDate>
#include <QDateTime>

#include <limits>

namespace {

// Gives the fuzzed expression its names and its aggregates. LLVMFuzzerTestOneInput evaluates the
// input twice against one TContexto, first as TkvRelExpressao and then as TkvRelTexto. The shared
// state is iLinha: Agrega moves it from row to row and evaluates the argument at each, and Valor
// reads D.VALOR at that row.
class TContexto : public IkvRelContexto {
public:
    int iLinha = -1;
    bool Valor(const QString &psNome, QVariant &pvValor) override
    {
        static const std::pair<const char *, QVariant> CaNomes[] = {
            {"MAIOR", std::numeric_limits<qlonglong>::max()},
            {"MENOR", std::numeric_limits<qlonglong>::min()},
            {"UM", qlonglong(1)},
            {"REAL", 1e300},
            {"MEIO", 0.5},
            {"TEXTO", QStringLiteral("texto")},
            {"NUMTEXTO", QStringLiteral("1,5")},
            {"DATA", QDate(2026, 3, 31)},
            {"MOMENTO", QDateTime(QDate(2026, 3, 31), QTime(8, 30))},
            {"NULO", QVariant()},
            {"LOGICO", true},
        };
        if (psNome.compare(QLatin1String("D.VALOR"), Qt::CaseInsensitive) == 0) {
            // Agrega's limit of 4 matches the length of this array; a row added here needs the
            // limit changed too.
            static const QVariant CaLinhas[] = {std::numeric_limits<qlonglong>::max(), 2.5, QVariant(), qlonglong(-7)};
            pvValor = iLinha >= 0 ? CaLinhas[iLinha] : QVariant();
            return true;
        }
        for (const auto &[LsNome, LvValor] : CaNomes)
            if (psNome.compare(QLatin1String(LsNome), Qt::CaseInsensitive) == 0) {
                pvValor = LvValor;
                return true;
            }
        return false;
    }
    QVariant Agrega(TkvRelAgregado peAgregado, const TkvRelNo *pArgumento) override
    {
        std::vector<QVariant> LaValores;
        // Without an argument each row counts as 1, so kvRelAgrega gets four ones.
        for (iLinha = 0; iLinha < 4; ++iLinha)
            LaValores.push_back(pArgumento ? TkvRelExpressao::Avalia(*pArgumento, *this) : QVariant(1));
        // No current row again: D.VALOR read after the aggregate is null.
        iLinha = -1;
        return kvRelAgrega(peAgregado, LaValores);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pDados, size_t piTamanho)
{
    // -1 tells libFuzzer to keep the input out of its corpus.
    if (piTamanho > 100000)
        return -1;
    const QString LsTexto = QString::fromUtf8(reinterpret_cast<const char *>(pDados), qsizetype(piTamanho));
    TContexto LContexto;
    try {
        const QVariant LvValor = TkvRelExpressao(LsTexto).Avalia(LContexto);
        (void)kvRelFormato::Texto(LvValor, QStringLiteral("#.##0,00"));
        (void)kvRelFormato::Texto(LvValor, QStringLiteral("dd/mm/yyyy hh:nn"));
    } catch (const EkvRelExpressao &) {
    }
    // A try of its own, so an input refused as an expression is still tried here.
    try {
        (void)TkvRelTexto(LsTexto).Avalia(LContexto, QStringLiteral("0,00"));
    } catch (const EkvRelExpressao &) {
    }
    return 0;
}
