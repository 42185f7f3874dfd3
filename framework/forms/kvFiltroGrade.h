#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

// Header role of the grid model: true when the column has a filter.
inline constexpr int CkvPapelColunaFiltrada = Qt::UserRole + 1;

// What a column filter of the grid leaves out: rows whose key (the grid model's ChaveFiltro)
// was unticked, and rows whose value lies outside a numeric range. Keeping the unticked keys
// rather than the ticked ones lets values hidden by other filters come back with them.
struct TkvFiltroColuna {
    QSet<QString> aExcluidos;
    std::optional<double> dDe;
    std::optional<double> dAte;

    bool Ativo() const { return !aExcluidos.isEmpty() || dDe || dAte; }
    bool Aceita(const QString &psChave, const QVariant &pvValor) const;
};
