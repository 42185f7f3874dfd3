#pragma once

#include "KOVADMTela.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class QWidget;

// A module shown inside a layout item of another module's screen (a docked module): the
// host keeps a reference to it; it is reused while the master key stays the same and freed
// and created anew for another key. The read-only flag is set on every call. The module is
// freed with the layout item (the host's screen closing), or by the host itself.
class TkvModuloEmbutido {
public:
    // How the docked module keeps its master key.
    struct TChave {
        std::function<QVariant(const T_dmGeral &)> fLe;
        std::function<void(T_dmGeral &, const QVariant &)> fDefine;
    };

    // Shows the module of class psClasse for pvChave in poLocal; poOwner is the host's
    // reference. Returns the module (also in poOwner); nullptr when the class is unknown.
    static T_dmGeral *Embute(const QString &psClasse, T_dmGeral *poPrincipal, QWidget *poLocal, const QVariant &pvChave,
                             bool pbSomenteLeitura, QPointer<T_dmGeral> &poOwner, const TChave &pChave);

    // Takes the module's view out of poLocal and frees the module; poOwner becomes empty.
    static void Libera(QPointer<T_dmGeral> &poOwner);
};
