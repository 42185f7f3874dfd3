#pragma once

#include "FORMBasePesquisa.h"

class QComboBox;
class TkvAgendaSemana;

// The agenda's screen: no filter and no list in view, the week calendar of the open visits
// instead, with the row interval ("Intervalo do Diário") in the options box above it. Include,
// change and delete are hidden; a double click on an event, or "Consultar", shows its prospect.
class TFGXR_AgendaVisita : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_AgendaVisita(QObject *poDono);

    TkvAgendaSemana *Agenda;
    QComboBox *cbIntervalo;

    // Fills the calendar from the module's list.
    void MontaEventos();
};
