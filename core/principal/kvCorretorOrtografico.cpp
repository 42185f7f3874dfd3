#include "kvCorretorOrtografico.h"

#include <QFileInfo>

#include <hunspell.hxx>

TkvCorretorOrtografico::TkvCorretorOrtografico() = default;

TkvCorretorOrtografico::~TkvCorretorOrtografico() = default;

bool TkvCorretorOrtografico::Ativa()
{
    if (FoHunspell)
        return true;
    const QString LsAfixos = FsPasta + QStringLiteral("/pt_BR.aff");
    const QString LsDicionario = FsPasta + QStringLiteral("/pt_BR.dic");
    // Hunspell does not report a missing file: it just knows no word.
    if (!QFileInfo(LsAfixos).isReadable() || !QFileInfo(LsDicionario).isReadable())
        return false;
    FoHunspell = std::make_unique<Hunspell>(LsAfixos.toLocal8Bit().constData(), LsDicionario.toLocal8Bit().constData());
    return true;
}

void TkvCorretorOrtografico::Desativa() { FoHunspell.reset(); }

bool TkvCorretorOrtografico::Verifica(const QString &psPalavra) const
{
    if (!FoHunspell || psPalavra.trimmed().isEmpty())
        return true;
    return FoHunspell->spell(psPalavra.toStdString());
}

QStringList TkvCorretorOrtografico::Sugestoes(const QString &psPalavra) const
{
    QStringList LaSugestoes;
    if (!FoHunspell)
        return LaSugestoes;
    for (const std::string &LsSugestao : FoHunspell->suggest(psPalavra.toStdString()))
        LaSugestoes.append(QString::fromStdString(LsSugestao));
    return LaSugestoes;
}
