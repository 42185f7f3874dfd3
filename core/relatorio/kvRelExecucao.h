#pragma once

#include "kvRelDefinicao.h"
#include "kvRelDocumento.h"

#include <QImage>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

// The rows of a dataset as the statement returned them; column names in upper case.
struct TkvRelTabela {
    QStringList aColunas;
    std::vector<QVariantList> aLinhas;
    int Coluna(const QString &psNome) const;
};

using TkvRelBinds = std::vector<std::pair<QString, QVariant>>;

// Where the report's statements run. They may only read: an implementation makes sure the
// server refuses anything else.
class IkvRelFonteDados {
public:
    virtual ~IkvRelFonteDados() = default;
    // Throws std::exception with a Portuguese text.
    virtual TkvRelTabela Consulta(const QString &psSQL, const TkvRelBinds &paBinds) = 0;
};

// One run of a report: the datasets read (parameters bound as values), the bands laid out on
// pages once. Title, page header, group headers, detail (and the detail datasets of its
// rows), group footers, summary and page footer, with texts that wrap stretching their band.
class TkvRelExecucao {
public:
    TkvRelExecucao(const TkvRelDefinicao &pDefinicao, IkvRelFonteDados &pFonte);

    // Asked for every variable and every name the report does not know, with the value the
    // report has (null when none); the handler may replace it.
    std::function<void(const QString &psNome, QVariant &pvValor)> fValorVariavel;
    // Parameters of kind "variante": the caller's value for the name, given the current one.
    std::function<QVariant(const QString &psNome, const QVariant &pvAtual)> fParametroVariante;
    // Properties of the dialog page's controls ("edData.KOVADate"); false when unknown.
    std::function<bool(const QString &psNome, QVariant &pvValor)> fValorControle;
    QImage oLogo;

    // Throws std::exception (Portuguese text) when a statement or an object's expression fails.
    TkvRelDocumento Executa();

    // The value of a parameter: its expression evaluated by the engine; a parameter of kind
    // "desconhecido" whose expression fails gets "ERRO NA EXPRESSÃO \"…\"" and the report
    // goes on.
    QVariant ValorParametro(const TkvRelParametro &pParametro);

private:
    class TContexto;
    class TDiagramador;
    const TkvRelDefinicao &FDefinicao;
    IkvRelFonteDados &FFonte;
    TContexto *FpContexto = nullptr;    // of the run under way
};
