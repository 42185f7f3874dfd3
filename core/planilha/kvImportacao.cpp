/*
 * Pairs sheet columns with target fields (MapeiaColunas) and converts single values for a typed
 * bind (ValorParaTipo). ValorParaTipo sifts out empty values first, then hands dates to Data,
 * numbers to Numero and the rest to Texto. Nothing is kept between calls: the one thing changed is
 * the field list the caller passes. A value that does not convert ends in EkvErroPlanilha.
 */
#include "kvImportacao.h"

#include "kvCampo.h"
#include "kvErroBanco.h"
#include "kvPlanilha.h"

#include <QDateTime>
#include <QLocale>

namespace kvImportacao {

// A field set to CsValorFixo counts as not mapped, so MapeiaColunas may still replace that choice
// with a column.
bool Mapeado(const TCampo &pCampo)
{
    return !pCampo.sPlanilha.isEmpty() && pCampo.sPlanilha != CsValorFixo;
}

void MapeiaColunas(const QStringList &paColunas, QList<TCampo> &paCampos)
{
    for (const QString &LsColuna : paColunas) {
        const QString LsNome = LsColuna.toUpper();
        // An empty name would match the first free field, since any text starts with "".
        if (LsNome.isEmpty())
            continue;
        for (TCampo &LCampo : paCampos) {
            if (Mapeado(LCampo))
                continue;
            if (LCampo.sCampo.toUpper().startsWith(LsNome)
                || LCampo.sNomes.toUpper().contains(QLatin1Char('#') + LsNome + QLatin1Char('#'))) {
                LCampo.sPlanilha = LsColuna;
                break;
            }
        }
    }
}

namespace {

QString Texto(const QVariant &pvValor)
{
    switch (pvValor.typeId()) {
    case QMetaType::Double: return QString::number(pvValor.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate: return pvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime LDataHora = pvValor.toDateTime();
        return LDataHora.time() == QTime(0, 0) ? LDataHora.toString(QStringLiteral("dd/MM/yyyy"))
                                                : LDataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime: return pvValor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return pvValor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return pvValor.toString();
    }
}

QVariant Data(const QVariant &pvValor)
{
    switch (pvValor.typeId()) {
    case QMetaType::QDate: return QDateTime(pvValor.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: return pvValor;
    case QMetaType::QString: {
        const QString LsTexto = pvValor.toString().trimmed();
        // Tried in order, and the whole text must fit: "05/03/2024 10:30" fails the first three
        // and is taken by the fourth.
        for (const char *LsFormato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd"}) {
            const QDateTime LDataHora = QDateTime::fromString(LsTexto, QLatin1String(LsFormato));
            if (LDataHora.isValid())
                return LDataHora;
        }
        throw EkvErroPlanilha(QStringLiteral("Data inválida: %1").arg(LsTexto));
    }
    default: throw EkvErroPlanilha(QStringLiteral("Valor não é uma data: %1").arg(Texto(pvValor)));
    }
}

QVariant Numero(const QVariant &pvValor)
{
    switch (pvValor.typeId()) {
    case QMetaType::Double: return pvValor;
    case QMetaType::Bool: return pvValor.toBool() ? 1.0 : 0.0;
    case QMetaType::QString:
        try {
            // Kept as digits, not turned into a double, so a decimal text loses nothing to binary
            // rounding.
            return QString::fromLatin1(kvConversao::ParaColuna(ftDecimal, pvValor.toString().trimmed()));
        } catch (const EkvErroDataSet &) {
            throw EkvErroPlanilha(QStringLiteral("Número inválido: %1").arg(pvValor.toString()));
        }
    default: throw EkvErroPlanilha(QStringLiteral("Valor não é um número: %1").arg(Texto(pvValor)));
    }
}

}  // namespace

QVariant ValorParaTipo(const QVariant &pvValor, const QString &psTipo)
{
    // Tested before the type, so a blank text for a DATE or NUMBER is null and not an error.
    if (!pvValor.isValid() || pvValor.isNull()
        || (pvValor.typeId() == QMetaType::QString && pvValor.toString().trimmed().isEmpty()))
        return QVariant();
    const QString LsTipo = psTipo.toUpper();
    if (LsTipo == QLatin1String("DATE"))
        return Data(pvValor);
    if (LsTipo == QLatin1String("NUMBER"))
        return Numero(pvValor);
    return Texto(pvValor);
}

}  // namespace kvImportacao
