#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// The spelling checker of the text editors: Hunspell with the Brazilian Portuguese dictionary
// (language 1046). Off until activated; while off every word passes. The dictionary is
// Debian's (/usr/share/hunspell/pt_BR.dic and .aff), or the files named by DefinePasta.
class TkvCorretorOrtografico {
public:
    TkvCorretorOrtografico();
    ~TkvCorretorOrtografico();

    static constexpr int CiIdioma = 1046;
    // Folder holding pt_BR.dic and pt_BR.aff.
    void DefinePasta(const QString &psPasta) { FsPasta = psPasta; }
    // Loads the dictionary; false (and still off) when it cannot be read.
    bool Ativa();
    void Desativa();
    bool Ativo() const { return FoHunspell != nullptr; }
    // Checks as the user types, with the usual corrections offered: both on by default.
    bool VerificarAoDigitar = true;
    bool AutoCorrecao = true;

    bool Verifica(const QString &psPalavra) const;
    QStringList Sugestoes(const QString &psPalavra) const;

private:
    QString FsPasta = QStringLiteral("/usr/share/hunspell");
    std::unique_ptr<Hunspell> FoHunspell;
};
