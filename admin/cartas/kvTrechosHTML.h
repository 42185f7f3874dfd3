#pragma once

#include <QList>
#include <QString>

// The parts of one line of HTML source that the letter-template editors colour: tags,
// attribute names and values, comments, character entities and the templates' #variables#.
enum class TkvTipoTrechoHTML { Tag, Atributo, Valor, Comentario, Entidade, Variavel };

struct TkvTrechoHTML {
    int iInicio;
    int iTamanho;
    TkvTipoTrechoHTML eTipo;
    bool operator==(const TkvTrechoHTML &) const = default;
};

// What is still open at the end of a line and goes on in the next one.
enum TkvEstadoHTML { kehTexto = 0, kehComentario = 1, kehTag = 2 };

// The parts of psLinha, left to right; piEstado is the state at its start and receives the
// state at its end.
QList<TkvTrechoHTML> TrechosHTML(const QString &psLinha, int &piEstado);
