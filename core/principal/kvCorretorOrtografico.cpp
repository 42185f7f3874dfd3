/*
 * Wraps a Hunspell dictionary that is read late: Ativa only tests the two files, and the first
 * word checked or corrected while active makes Dicionario read them.
 */
#include "kvCorretorOrtografico.h"

#include <QFileInfo>

#include <hunspell.hxx>

namespace {

QString Afixos(const QString &psPasta) { return psPasta + QStringLiteral("/pt_BR.aff"); }
QString Palavras(const QString &psPasta) { return psPasta + QStringLiteral("/pt_BR.dic"); }

}  // namespace

// Defined here because the header only declares Hunspell, and unique_ptr needs the complete type.
TkvCorretorOrtografico::TkvCorretorOrtografico() = default;

TkvCorretorOrtografico::~TkvCorretorOrtografico() { static_cast<void>(FoHunspell.release()); }

bool TkvCorretorOrtografico::Ativa()
{
    // Hunspell does not report a missing file: it just knows no word.
    FbAtivo = QFileInfo(Afixos(FsPasta)).isReadable() && QFileInfo(Palavras(FsPasta)).isReadable();
    return FbAtivo;
}

void TkvCorretorOrtografico::Desativa()
{
    FbAtivo = false;
    // Unlike the destructor, this frees the dictionary. It is also what lets a new DefinePasta
    // take effect once a dictionary has been read.
    FoHunspell.reset();
}

Hunspell &TkvCorretorOrtografico::Dicionario() const
{
    // Possible in a const method because FoHunspell is mutable.
    if (!FoHunspell)
        FoHunspell = std::make_unique<Hunspell>(Afixos(FsPasta).toLocal8Bit().constData(),
                                                Palavras(FsPasta).toLocal8Bit().constData());
    return *FoHunspell;
}

bool TkvCorretorOrtografico::Verifica(const QString &psPalavra) const
{
    // Blank text passes without causing the dictionary to be read.
    if (!FbAtivo || psPalavra.trimmed().isEmpty())
        return true;
    return Dicionario().spell(psPalavra.toStdString());
}

QStringList TkvCorretorOrtografico::Sugestoes(const QString &psPalavra) const
{
    QStringList LaSugestoes;
    if (!FbAtivo)
        return LaSugestoes;
    for (const std::string &LsSugestao : Dicionario().suggest(psPalavra.toStdString()))
        LaSugestoes.append(QString::fromStdString(LsSugestao));
    return LaSugestoes;
}
