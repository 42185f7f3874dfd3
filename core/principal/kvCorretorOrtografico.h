#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// The spelling checker of the text editors: Hunspell with the Brazilian Portuguese dictionary
// (language 1046). Off until activated; while off every word passes. The dictionary is
// Debian's (/usr/share/hunspell/pt_BR.dic and .aff), or the files named by DefinePasta.
// Reading it takes a third of a second and ~37 MiB: it is read when a word is first checked,
// not when the checker is switched on at start-up.
class TkvCorretorOrtografico {
public:
    TkvCorretorOrtografico();
    // Leaves a read dictionary to the end of the process: freeing its million small blocks
    // would add a sixth of a second to closing the program.
    ~TkvCorretorOrtografico();

    static constexpr int CiIdioma = 1046;
    // Folder holding pt_BR.dic and pt_BR.aff.
    void DefinePasta(const QString &psPasta) { FsPasta = psPasta; }
    // Switches checking on; false (and still off) when the dictionary files cannot be read.
    bool Ativa();
    // Switches checking off and frees the dictionary.
    void Desativa();
    bool Ativo() const { return FbAtivo; }
    // Whether the dictionary has been read (the first check reads it).
    bool Carregado() const { return FoHunspell != nullptr; }
    // Checks as the user types, with the usual corrections offered: both on by default.
    bool VerificarAoDigitar = true;
    bool AutoCorrecao = true;

    bool Verifica(const QString &psPalavra) const;
    QStringList Sugestoes(const QString &psPalavra) const;

private:
    Hunspell &Dicionario() const;

    QString FsPasta = QStringLiteral("/usr/share/hunspell");
    bool FbAtivo = false;
    mutable std::unique_ptr<Hunspell> FoHunspell;
};
