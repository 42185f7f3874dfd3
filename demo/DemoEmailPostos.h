#pragma once

#include "mailBase.h"

// The demo's e-mail batch: the work posts of one example service (the batch code is the
// example's code), one message per post to its contact with letter template 1, each message
// sent recorded in demo_postoenvio.
class TdmDemoEmailPostos : public T_dmMailBase {
    Q_OBJECT
public:
    static constexpr int CiCarta = 1;

    explicit TdmDemoEmailPostos(QObject *AOwner = nullptr);

    void RegistraEnvio() override;
    void ProcessaLote(int piCodLote) override;
    QString Destinatarios() override;
};
