// The filter language. The first byte picks the kind of edit (integer, text, date), the rest
// is the typed text. The property: the composed condition carries no NUL, and outside its
// literals no apostrophe left open, no comment and no statement separator.
#include "comum.h"
#include "kvFiltroSQL.h"

namespace {

void ConfereSQL(const QString &psSQL)
{
    bool LbLiteral = false;
    for (qsizetype i = 0; i < psSQL.size(); ++i) {
        const QChar c = psSQL[i];
        if (c.unicode() == 0)
            fuzz::Falha("NUL no SQL", psSQL);
        if (c == u'\'') {
            LbLiteral = !LbLiteral;
            continue;
        }
        if (LbLiteral)
            continue;
        const QChar LcProximo = i + 1 < psSQL.size() ? psSQL[i + 1] : QChar();
        if (c == u';' || (c == u'-' && LcProximo == u'-') || (c == u'/' && LcProximo == u'*') || c == u'"'
            || c == u'\\' || c.category() == QChar::Other_Control)
            fuzz::Falha("sintaxe fora dos literais", psSQL);
    }
    if (LbLiteral)
        fuzz::Falha("apóstrofo sem par", psSQL);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pDados, size_t piTamanho)
{
    if (piTamanho < 1 || piTamanho > 20000)
        return -1;
    const QString LsTexto = QString::fromUtf8(reinterpret_cast<const char *>(pDados + 1), qsizetype(piTamanho - 1));
    const QString LsCampo = QStringLiteral("T.CAMPO");
    try {
        QString LsSQL;
        switch (pDados[0] % 3) {
        case 0: LsSQL = kvFiltroSQL::MontaFiltro(LsTexto, LsCampo, kvFiltroSQL::ValorInteiro); break;
        case 1: LsSQL = kvFiltroSQL::MontaFiltro(LsTexto, LsCampo, kvFiltroSQL::ValorTexto); break;
        default: LsSQL = kvFiltroSQL::MontaFiltroData(LsTexto, LsCampo); break;
        }
        ConfereSQL(LsSQL);
    } catch (const std::runtime_error &) {
    }
    return 0;
}
