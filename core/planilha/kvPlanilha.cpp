#include "kvPlanilha.h"

#include "kvLeitoresPlanilha.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

std::unique_ptr<TkvPlanilha> TkvPlanilha::Abre(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw EkvErroPlanilha(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(psArquivo, LArquivo.errorString()));
    if (LArquivo.size() > pLimites.iBytesArquivo)
        throw EkvErroPlanilha(QStringLiteral("O arquivo %1 passa do tamanho máximo de %2 MB.")
                                  .arg(psArquivo).arg(pLimites.iBytesArquivo >> 20));
    const QByteArray LsInicio = LArquivo.read(8);
    LArquivo.close();
    if (LsInicio.startsWith("PK\x03\x04"))
        return kvAbreXlsx(psArquivo, pLimites);
    if (LsInicio == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return kvAbreXls(psArquivo, pLimites);
    throw EkvErroPlanilha(QStringLiteral("O arquivo %1 não é uma planilha Excel (XLS ou XLSX).").arg(QFileInfo(psArquivo).fileName()));
}

namespace kvPlanilha {

QVariant DataDoSerial(double pnSerial, bool pb1904, bool pbData, bool pbHora)
{
    if (!std::isfinite(pnSerial) || pnSerial < 0 || pnSerial >= 2958466)    // up to 31/12/9999
        return QVariant();
    qint64 LiDias = qint64(std::floor(pnSerial));
    qint64 LiMs = std::llround((pnSerial - double(LiDias)) * 86400000.0);
    if (LiMs >= 86400000) {
        ++LiDias;
        LiMs -= 86400000;
    }
    QDate LData;
    if (pb1904)
        LData = QDate(1904, 1, 1).addDays(LiDias);
    else if (LiDias < 60)
        LData = QDate(1899, 12, 31).addDays(LiDias);
    else if (LiDias == 60)
        LData = QDate(1900, 2, 28);    // the 29/02/1900 that the 1900 system counts
    else
        LData = QDate(1899, 12, 30).addDays(LiDias);
    const QTime LHora = QTime::fromMSecsSinceStartOfDay(int(LiMs));
    if (pbHora && !pbData)
        return LHora;
    if (pbHora)
        return QDateTime(LData, LHora);
    return LData;
}

bool FormatoDeData(int piCodigo, const QString &psFormato, bool &pbData, bool &pbHora)
{
    pbData = pbHora = false;
    if ((piCodigo >= 14 && piCodigo <= 17) || (piCodigo >= 27 && piCodigo <= 36) || (piCodigo >= 50 && piCodigo <= 58)) {
        pbData = true;
        return true;
    }
    if ((piCodigo >= 18 && piCodigo <= 21) || (piCodigo >= 45 && piCodigo <= 47)) {
        pbHora = true;
        return true;
    }
    if (piCodigo == 22) {
        pbData = pbHora = true;
        return true;
    }
    if (psFormato.isEmpty() || psFormato.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return false;
    bool LbMes = false;
    for (qsizetype LiI = 0; LiI < psFormato.size(); ++LiI) {
        const QChar LcLetra = psFormato.at(LiI).toLower();
        if (LcLetra == QLatin1Char('"')) {
            const qsizetype LiFim = psFormato.indexOf(QLatin1Char('"'), LiI + 1);
            LiI = LiFim < 0 ? psFormato.size() : LiFim;
        } else if (LcLetra == QLatin1Char('\\') || LcLetra == QLatin1Char('_') || LcLetra == QLatin1Char('*')) {
            ++LiI;
        } else if (LcLetra == QLatin1Char('[')) {
            // [h], [mm], [ss] are elapsed times; [Red], [$R$-416] and the like say nothing
            const qsizetype LiFim = psFormato.indexOf(QLatin1Char(']'), LiI + 1);
            const QString LsDentro = psFormato.mid(LiI + 1, LiFim < 0 ? -1 : LiFim - LiI - 1).toLower();
            if (!LsDentro.isEmpty() && (LsDentro.count(QLatin1Char('h')) == LsDentro.size()
                                        || LsDentro.count(QLatin1Char('m')) == LsDentro.size()
                                        || LsDentro.count(QLatin1Char('s')) == LsDentro.size()))
                pbHora = true;
            LiI = LiFim < 0 ? psFormato.size() : LiFim;
        } else if (LcLetra == QLatin1Char('y') || LcLetra == QLatin1Char('d')) {
            pbData = true;
        } else if (LcLetra == QLatin1Char('h') || LcLetra == QLatin1Char('s')) {
            pbHora = true;
        } else if (LcLetra == QLatin1Char('m')) {
            LbMes = true;
        } else if (psFormato.mid(LiI, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            pbHora = true;
            LiI += 4;
        }
    }
    // "m" is the month unless the format shows a time of day and no other date part
    if (LbMes && !pbHora)
        pbData = true;
    return pbData || pbHora;
}

namespace {

QString TextoCabecalho(const QVariant &pvValor)
{
    switch (pvValor.typeId()) {
    case QMetaType::Double: return QString::number(pvValor.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate: return pvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool: return pvValor.toBool() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    default: return pvValor.toString();
    }
}

}  // namespace

TkvAbaPlanilha MontaAba(const QString &psNome, std::vector<TkvLinhaLida> &&paLinhas, qint64 piCelulas)
{
    TkvAbaPlanilha LAba;
    LAba.sNome = psNome;
    qint64 LiLargura = 0, LiLinhas = 0;
    for (const TkvLinhaLida &LaLinha : paLinhas) {
        if (LaLinha.empty())
            continue;
        ++LiLinhas;
        for (const auto &[LiColuna, LvValor] : LaLinha)
            LiLargura = std::max<qint64>(LiLargura, LiColuna + 1);
    }
    auto LInicio = std::find_if(paLinhas.begin(), paLinhas.end(), [](const TkvLinhaLida &LaLinha) { return !LaLinha.empty(); });
    if (LInicio == paLinhas.end())
        return LAba;
    // Every row is padded to the widest: the padded table is what the limit bounds.
    if (LiLinhas * LiLargura > piCelulas)
        throw EkvErroPlanilha(QStringLiteral("A aba %1 passa de %2 células (%3 linhas de %4 colunas).")
                                  .arg(psNome).arg(piCelulas).arg(LiLinhas).arg(LiLargura));
    auto Expande = [LiLargura](TkvLinhaLida &paLida) {
        QVariantList LaLinha(LiLargura);
        for (auto &[LiColuna, LvValor] : paLida)
            LaLinha[LiColuna] = std::move(LvValor);
        paLida = {};
        return LaLinha;
    };
    const QVariantList LaCabecalho = Expande(*LInicio);
    // A repeated name takes the next free suffix; each base remembers where it stopped, so a
    // header of equal names is named in linear time.
    QSet<QString> LNomes;
    QHash<QString, int> LaProximo;
    for (qsizetype LiColuna = 0; LiColuna < LiLargura; ++LiColuna) {
        QString LsNome = TextoCabecalho(LaCabecalho.at(LiColuna));
        if (LsNome.trimmed().isEmpty())
            LsNome = QStringLiteral("F%1").arg(LiColuna + 1);
        if (LNomes.contains(LsNome.toUpper())) {
            const QString LsBase = LsNome;
            int &LiCopia = LaProximo[LsBase.toUpper()];
            LiCopia = std::max(LiCopia, 2);
            do
                LsNome = QStringLiteral("%1_%2").arg(LsBase).arg(LiCopia++);
            while (LNomes.contains(LsNome.toUpper()));
        }
        LNomes.insert(LsNome.toUpper());
        LAba.aColunas.append(LsNome);
    }
    for (auto LLinha = std::next(LInicio); LLinha != paLinhas.end(); ++LLinha)
        if (!LLinha->empty())
            LAba.aLinhas.push_back(Expande(*LLinha));
    return LAba;
}

}  // namespace kvPlanilha
