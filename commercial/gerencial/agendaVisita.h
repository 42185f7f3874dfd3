#pragma once

#include "KOVADMTela.h"

// "Agenda de Contatos": the visits and calls of prospects not yet done, one hour each, as a
// week calendar. An event opens its prospect read only (its ID is the prospect's code times
// 1000).
class TdmGXR_AgendaVisita : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_AgendaVisita(QObject *AOwner = nullptr);

    bool PermiteEdicao() override { return false; }
    // The prospect of the focused row.
    void Consultar() override;
    // The prospect of an event, read only.
    static void MostraProspeccao(qint64 piID);

protected:
    void PreencheParametros() override;
};
