/*
 * Answers the export interface from a fixed list of rows in memory, so exports can be checked
 * without a grid or a database. The constructor fills the columns and the rows, and each query
 * then looks up one row by its index, from 0 to Linhas() - 1, without checking it. Every cell
 * exists twice, as a typed value and as the text on the screen. A chosen row can be made to fail
 * when its cells are read.
 */
#pragma once
// A small grouped grid, as the exports and printouts read it: two groups (the first closed on
// the screen), their footers and the grid's footer.
#include "kvExportacao.h"

#include <QDate>

#include <stdexcept>

class TFonteTeste : public IkvFonteExportacao {
public:
    // aValores and aTextos follow the same column order and have to be changed together.
    struct TLinha {
        TkvTipoLinhaExportacao eTipo;
        int iNivel;
        bool bRecolhida;
        QVariantList aValores;
        QStringList aTextos;
    };
    TFonteTeste()
    {
        FaColunas = {{QStringLiteral("Código"), Qt::AlignRight, 60},
                     {QStringLiteral("Nome"), Qt::AlignLeft, 200},
                     {QStringLiteral("Valor"), Qt::AlignRight, 90},
                     {QStringLiteral("Início"), Qt::AlignLeft, 90}};
        using T = TkvTipoLinhaExportacao;
        // The footers are written out, not computed: 1234.5 + 10 = 1244.5, and with the 0.25 of
        // the second group 1244.75. A changed amount needs its footers changed too. Item 3 has
        // markup, a semicolon and quotes in its name, which an export must escape.
        aLinhas = {
            {T::Grupo, 0, true, {QStringLiteral("Empresa: Matriz")}, {QStringLiteral("Empresa: Matriz")}},
            {T::Dados, 1, false, {qlonglong(1), QStringLiteral("Limpeza"), 1234.5, QDate(2024, 3, 15)},
             {QStringLiteral("1"), QStringLiteral("Limpeza"), QStringLiteral("1.234,50"), QStringLiteral("15/03/2024")}},
            {T::Dados, 1, false, {qlonglong(2), QStringLiteral("Portaria"), 10.0, QVariant()},
             {QStringLiteral("2"), QStringLiteral("Portaria"), QStringLiteral("10,00"), QString()}},
            {T::Rodape, 1, false, {QVariant(), QVariant(), 1244.5, QVariant()},
             {QString(), QString(), QStringLiteral("1.244,50"), QString()}},
            {T::Grupo, 0, false, {QStringLiteral("Empresa: Filial")}, {QStringLiteral("Empresa: Filial")}},
            {T::Dados, 1, false, {qlonglong(3), QStringLiteral("<b>x</b> a;\"b\""), 0.25, QDate(2024, 12, 1)},
             {QStringLiteral("3"), QStringLiteral("<b>x</b> a;\"b\""), QStringLiteral("0,25"), QStringLiteral("01/12/2024")}},
            {T::Rodape, 1, false, {QVariant(), QVariant(), 0.25, QVariant()}, {QString(), QString(), QStringLiteral("0,25"), QString()}},
            {T::Rodape, 0, false, {QVariant(), QStringLiteral("Total"), 1244.75, QVariant()},
             {QString(), QStringLiteral("Total"), QStringLiteral("1.244,75"), QString()}},
        };
    }
    QString Titulo() const override { return QStringLiteral("Serviços"); }
    const std::vector<TkvColunaExportacao> &Colunas() const override { return FaColunas; }
    int Linhas() const override { return int(aLinhas.size()); }
    TkvTipoLinhaExportacao Tipo(int l) const override { return aLinhas[size_t(l)].eTipo; }
    int Nivel(int l) const override { return aLinhas[size_t(l)].iNivel; }
    bool Recolhida(int l) const override { return aLinhas[size_t(l)].bRecolhida; }
    QVariant Valor(int l, int c) const override
    {
        if (l == iFalhaNaLinha)
            throw std::runtime_error("falha de leitura");
        // value() gives an empty QVariant past the end of the list, so a group row with its single
        // entry can be asked for all four columns.
        return aLinhas[size_t(l)].aValores.value(c);
    }
    QString Texto(int l, int c) const override
    {
        if (l == iFalhaNaLinha)
            throw std::runtime_error("falha de leitura");
        return aLinhas[size_t(l)].aTextos.value(c);
    }

    std::vector<TLinha> aLinhas;
    // Index of the row whose Valor and Texto throw; -1 matches no row. Tipo, Nivel and Recolhida
    // still answer for it.
    int iFalhaNaLinha = -1;

private:
    std::vector<TkvColunaExportacao> FaColunas;
};
