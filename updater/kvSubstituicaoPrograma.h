#pragma once

#include <QString>

#include <functional>

// Replaces the installed program by the new build so that, whenever the process is killed,
// the program's place holds a whole runnable program, the old one or the new one: the old
// file is kept as a copy, the new one is written beside it and renamed over it in one step.
// A later run first puts back what an interrupted one left.
class TkvSubstituicaoPrograma {
public:
    enum TResultado { Substituido, NadaASubstituir };

    // psNovo: the downloaded build; psAtual: the installed program it replaces.
    TkvSubstituicaoPrograma(const QString &psNovo, const QString &psAtual);

    const QString &Novo() const { return FsNovo; }
    const QString &Atual() const { return FsAtual; }
    // The old program, kept until the new one is in place.
    QString CopiaAnterior() const;
    // The new program while it is being written, beside the installed one.
    QString CopiaEmGravacao() const;

    // Brings back the kept copy when the program is missing (else drops it) and drops a
    // half-written new copy.
    void Recupera();
    // Recupera, then the replacement. Throws EInOutError (the program stays as it was).
    TResultado Substitui();

    // Called after each step with its number (1 kept copy, 2 new copy written, 3 renamed
    // over the program, 4 download removed, 5 kept copy removed): a seam for tests that
    // interrupt the replacement.
    void DefineObservador(std::function<void(int)> pObservador) { FObservador = std::move(pObservador); }

private:
    void Passo(int piPasso) const;

    QString FsNovo;
    QString FsAtual;
    std::function<void(int)> FObservador;
};
