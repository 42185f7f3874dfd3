#pragma once

#include "KOVADMTela.h"

// The work posts of the example services: a module without forms of its own, listed and
// edited as the data dictionary describes its view.
class TdmDemoPosto : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmDemoPosto(QObject *AOwner = nullptr);
};
