#pragma once

#include "KOVADMTela.h"
#include "kvOracleDataSet.h"

// The work posts of the example services: a module without forms of its own, listed and
// edited as the data dictionary describes its view.
class TdmDemoPosto : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmDemoPosto(QObject *AOwner = nullptr);

    // The apply-record event that writes a post through pkgdemo.postocad.
    static TkvEventoApplyRecord EventoGravacao();
};
