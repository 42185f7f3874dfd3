#pragma once

#include "KOVADMTela.h"

#include <QPointer>

class QWidget;

// "Projetos de Propostas para Clientes": sales opportunities with a prospect, private or a public
// tender (modality 531) with its details; their proposal sheets hang under them. Opened from
// the menu or docked in a prospect's "Projetos" tab (CriaProjetos), where a new project starts
// with that prospect. Empty dates and numbers are stored as null.
class TdmPROP_Projetos : public T_dmGeral {
    Q_OBJECT
public:
    static constexpr int CiCodMenuPlanilhas = 277;
    static constexpr int CiModalidadePrivada = 530;
    static constexpr int CiModalidadeLicitacao = 531;

    Q_INVOKABLE explicit TdmPROP_Projetos(QObject *AOwner = nullptr);

    // Docks the projects of prospect piCodProspeccao in poLocal: another prospect's module in
    // poOwner is freed and a new one made; the same prospect's is kept, only its read-only flag
    // set again.
    static TdmPROP_Projetos *CriaProjetos(T_dmGeral *poPrincipal, QWidget *poLocal, int piCodProspeccao,
                                          bool pbSomenteLeitura, QPointer<T_dmGeral> &poOwner);

    int IDMaster() const { return FiIDMaster; }
    // The proposal sheets of the focused project (nothing on an empty list).
    void PlanilhasDoProjeto();

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;

private:
    int FiIDMaster = 0;
};
