#pragma once

#include "kvRelDefinicao.h"
#include "kvRelDocumento.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

class IkvFonteExportacao;

// A print style of the grid printouts and record sheets: the page, and the heights of the
// page header (report logo at the left, the title in the centre) and of the page footer
// ("Emitido em …" at the left, "Página N / M" in the centre).
struct TkvEstiloImpressao {
    QString sNome;
    TkvRelPagina oPagina;
    double nCabecalho = 10;    // mm
    double nRodape = 10;

    // "Padrão Retrato", the current style, and "Padrão paisagem".
    static TkvEstiloImpressao Retrato();
    static TkvEstiloImpressao Paisagem();
};

// What a style prints around the content.
struct TkvCabecalhoImpressao {
    QString sTitulo;
    QImage oLogo;
    QDateTime dEmissao = QDateTime::currentDateTime();
};

// A group of a record sheet (a tab page, a group box) and its fields: caption and the text
// the control shows.
struct TkvSecaoFicha {
    QString sTitulo;
    std::vector<std::pair<QString, QString>> aCampos;
};

namespace kvRelImpressao {

// The grid as it shows it (visible columns scaled to the page width, the captions under the
// page header of every page, group rows with their footers, the grid's footer at the end),
// every group open, laid out by the report engine. Throws std::exception.
TkvRelDocumento Grade(const IkvFonteExportacao &pFonte, const TkvEstiloImpressao &pEstilo,
                     const TkvCabecalhoImpressao &pCabecalho);
// A record sheet: each section's caption, then its fields (caption, then the text, wrapped).
TkvRelDocumento Ficha(const std::vector<TkvSecaoFicha> &paSecoes, const TkvEstiloImpressao &pEstilo,
                      const TkvCabecalhoImpressao &pCabecalho);

}  // namespace kvRelImpressao
