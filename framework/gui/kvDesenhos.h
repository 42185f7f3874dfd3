#pragma once

#include <QColor>
#include <QIcon>

// The shared pictures, drawn by code so that they scale to every list size.
enum class TkvDesenho {
    Sim, Nao, Ligado, Desligado,
    Primeiro, Anterior, Proximo, Ultimo,
    Ponto, Menos, Cadeado, Ampulheta, Lapis, Validado,
    Estrela, Defeito,
    Pessoas, Moeda, Caixa, Engrenagem, Grafico,
    Programa
};

// pCor tints the pictures that come in several colours (Ponto); piNumero is the program
// number of Programa.
QIcon kvDesenha(TkvDesenho pDesenho, int piLado, const QColor &pCor = {}, int piNumero = 0);
