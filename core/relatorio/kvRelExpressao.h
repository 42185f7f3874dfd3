#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

// The expressions of a report: literals ('texto', "texto", 12, 1.5), names (a variable,
// Dados.CAMPO, Controle.KOVAText, PAGE, TOTALPAGES, LINE, DATE, TIME, NOW), arithmetic,
// comparisons, AND/OR/NOT, functions (IIF, UPPER, LOWER, TRIM, LENGTH, COPY, POS,
// FORMATFLOAT, FORMATDATETIME, STR, INT, ROUND, ABS, DAY, MONTH, YEAR, DATE, NOW) and the
// aggregates SUM, COUNT, AVG, MIN, MAX over the rows of the band being printed. They are
// the engine's own: nothing of them reaches the database as code.

// An expression that does not parse or cannot be evaluated.
class EkvRelExpressao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TkvRelNo;

enum class TkvRelAgregado { Soma, Conta, Media, Minimo, Maximo };

// What an expression is evaluated against.
class IkvRelContexto {
public:
    virtual ~IkvRelContexto() = default;
    // The value of a name (case-insensitive); false when the name is unknown.
    virtual bool Valor(const QString &psNome, QVariant &pvValor) = 0;
    // The aggregate of the argument over the rows in scope (pArgumento null for COUNT()).
    virtual QVariant Agrega(TkvRelAgregado peAgregado, const TkvRelNo *pArgumento) = 0;
};

// Folds the values of the rows in scope (nulls skipped; COUNT counts rows).
QVariant kvRelAgrega(TkvRelAgregado peAgregado, const std::vector<QVariant> &paValores);

class TkvRelExpressao {
public:
    TkvRelExpressao() = default;
    // Throws EkvRelExpressao.
    explicit TkvRelExpressao(const QString &psTexto);

    bool Vazia() const { return !FpRaiz; }
    const QString &Texto() const { return FsTexto; }
    QVariant Avalia(IkvRelContexto &pContexto) const;
    static QVariant Avalia(const TkvRelNo &pNo, IkvRelContexto &pContexto);

private:
    QString FsTexto;
    std::shared_ptr<const TkvRelNo> FpRaiz;
};

// A text with expressions in brackets: "Total: [SUM(Dados.VALOR)]". A text made of one
// expression alone keeps its value's type (for the spreadsheet).
class TkvRelTexto {
public:
    TkvRelTexto() = default;
    explicit TkvRelTexto(const QString &psTexto);

    // The text, each expression's value written with the mask.
    QString Avalia(IkvRelContexto &pContexto, const QString &psMascara) const;
    // When the whole text is one expression: its value; otherwise the text.
    QVariant AvaliaValor(IkvRelContexto &pContexto, const QString &psMascara) const;
    bool ExpressaoUnica() const { return FaPartes.size() == 1 && FaPartes[0].bExpressao; }
    bool Menciona(const QString &psNome) const;

private:
    struct TParte {
        bool bExpressao = false;
        QString sTexto;
        TkvRelExpressao oExpressao;
    };
    std::vector<TParte> FaPartes;
};
