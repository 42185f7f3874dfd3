#pragma once

#include "kvRelDefinicao.h"

#include <QTabWidget>

#include <functional>

// The designer's palette of dialog-page controls: one page, "KOVA FR Components", with a
// button per control in the order the engine registers them. A click hands the control's kind
// to the designer.
class TkvRelPaleta : public QTabWidget {
    Q_OBJECT
public:
    explicit TkvRelPaleta(std::function<void(TkvRelTipoControle)> pfEscolhe, QWidget *pPai = nullptr);

    // The kinds in palette order and the description the palette shows for each.
    static const std::vector<TkvRelTipoControle> &Ordem();
    static QString Descricao(TkvRelTipoControle peTipo);
    // A new control of that kind, named with the kind's prefix and the first free number
    // among the names already used, sized as the engine creates it.
    static TkvRelControle NovoControle(TkvRelTipoControle peTipo, const QStringList &paNomesUsados);
};
