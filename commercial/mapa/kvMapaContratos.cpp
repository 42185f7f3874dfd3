/*
 * Turns the figures of a contract's row into a circle size and hint text, and a list of failures
 * into one message. The functions keep no state between calls; numbers go through one shared
 * Brazilian locale, whatever the system's locale.
 */
#include "kvMapaContratos.h"

#include <QLocale>

#include <algorithm>

#include <cmath>

namespace kvMapaContratos {

namespace {
const QLocale &Brasil()
{
    static const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    return LLocal;
}

const char *const CsModeloDica =
    "<b>Faturamento:</b> %Faturamento%<br><b>Quadro:</b> %Quadro%<br><b>Resultado:</b> %Resultado%";

// Replaces the first occurrence only and leaves the text as it is when the mark is absent.
void TrocaPrimeiro(QString &psTexto, const QString &psMarca, const QString &psValor)
{
    const qsizetype LiPosicao = psTexto.indexOf(psMarca);
    if (LiPosicao >= 0)
        psTexto.replace(LiPosicao, psMarca.size(), psValor);
}
}  // namespace

// A Perc of 3.47 gives 34.7, so 35; 6.2 gives 62, cut to 60. Null, non-numeric and non-finite
// values leave early with 10, since rounding a NaN or an infinity has no defined result.
int Tamanho(const QVariant &pvPerc)
{
    bool LbOk = false;
    const double LdPerc = pvPerc.toDouble(&LbOk);
    if (!LbOk || pvPerc.isNull() || !std::isfinite(LdPerc))
        return 10;
    return std::clamp(int(std::lround(LdPerc * 10)), 10, 60);
}

QString Valor(double pdValor) { return Brasil().toString(pdValor, 'f', 2); }

// Halves round away from zero: 12.5 gives "13" and -12.5 gives "-13".
QString Inteiro(double pdValor) { return Brasil().toString(qlonglong(std::llround(pdValor))); }

QString CorpoDica(const QVariant &pvFaturamento, const QVariant &pvQuadro, const QVariant &pvResultado)
{
    // A null or non-numeric value becomes empty text, so a missing figure isn't shown as zero.
    auto Texto = [](const QVariant &pv, QString (*pFormata)(double)) {
        bool LbOk = false;
        const double Ld = pv.toDouble(&LbOk);
        return pv.isNull() || !LbOk ? QString() : pFormata(Ld);
    };
    QString LsCorpo = QString::fromLatin1(CsModeloDica);
    TrocaPrimeiro(LsCorpo, QStringLiteral("%Faturamento%"), Texto(pvFaturamento, &Valor));
    TrocaPrimeiro(LsCorpo, QStringLiteral("%Quadro%"), Texto(pvQuadro, &Inteiro));
    TrocaPrimeiro(LsCorpo, QStringLiteral("%Resultado%"), Texto(pvResultado, &Valor));
    return LsCorpo;
}

QString Dica(const QString &psTitulo, const QString &psCorpo, const QString &psRodape)
{
    // Title and footer are plain data and get escaped; the body is already HTML and goes in as it
    // is. The three-argument arg() replaces in a single pass, so a "%2" inside a contract's name
    // stays literal.
    return QStringLiteral("<p style='white-space:pre'><b style='font-size:large'>%1</b></p><p>%2</p>"
                          "<hr><p style='color:#555'>%3</p>")
        .arg(psTitulo.toHtmlEscaped(), psCorpo, psRodape.toHtmlEscaped());
}

QString TextoFalhas(const QList<TkvFalhaGeo> &paFalhas)
{
    // One failure gets the singular sentence and other counts the plural with the number; the
    // caller skips the message when the list is empty.
    QString LsTexto = paFalhas.size() == 1
                          ? QStringLiteral("O endereço de um contrato não pôde ser localizado:")
                          : QStringLiteral("Os endereços de %1 contratos não puderam ser localizados:").arg(paFalhas.size());
    for (const TkvFalhaGeo &LFalha : paFalhas)
        LsTexto += QStringLiteral("\n- ") + LFalha.sContrato + QStringLiteral(": ") + LFalha.sErro;
    return LsTexto;
}

}  // namespace kvMapaContratos
