#pragma once

#include "kvExportacao.h"

#include <QModelIndex>

class QAbstractItemView;
class QHeaderView;

// The rows of an item view as it shows them, for the exports and the printouts: the visible
// columns in their order and widths, group rows (rows with children) with their open or
// closed state, the grid's group footers and its footer row.
class TkvFonteGrade : public IkvFonteExportacao {
public:
    TkvFonteGrade(const QAbstractItemView &pVista, const QString &psTitulo);

    QString Titulo() const override { return FsTitulo; }
    const std::vector<TkvColunaExportacao> &Colunas() const override { return FaColunas; }
    int Linhas() const override { return int(FaLinhas.size()); }
    TkvTipoLinhaExportacao Tipo(int piLinha) const override { return FaLinhas[size_t(piLinha)].eTipo; }
    int Nivel(int piLinha) const override { return FaLinhas[size_t(piLinha)].iNivel; }
    bool Recolhida(int piLinha) const override { return FaLinhas[size_t(piLinha)].bRecolhida; }
    QVariant Valor(int piLinha, int piColuna) const override;
    QString Texto(int piLinha, int piColuna) const override;

private:
    struct TLinha {
        QModelIndex oIndice;    // invalid: the grid's footer
        TkvTipoLinhaExportacao eTipo;
        int iNivel;
        bool bRecolhida;
    };
    void Percorre(const QAbstractItemView &pVista, const QModelIndex &pPai, int piNivel);

    QString FsTitulo;
    std::vector<TkvColunaExportacao> FaColunas;
    std::vector<int> FaColunasModelo;    // by exported column
    std::vector<TLinha> FaLinhas;
    QStringList FaRodape;                // the grid's footer, by exported column
};
