#pragma once

#include "FORMBasePesquisa.h"

#include "VisitaTecnica.h"

#include <QPointer>

// "Solicitação de Visita Técnica": the requests of the user's companies, newest schedule first,
// without a filter panel; the four situation actions, enabled by the focused request's
// situation (none without one); a finished request is only consulted. The reports receive
// the focused request's code as PCODSOLICITACAO.
class TFPRSP_VisitaTecnica : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPRSP_VisitaTecnica(QObject *poDono);

    QAction *acCancelar;
    QAction *acRealizar;
    QAction *acFinalizar;
    QAction *acReiniciar;

    // The action of each situation action, in the module's order.
    QList<QAction *> AcoesSituacao() const { return {acCancelar, acRealizar, acFinalizar, acReiniciar}; }
    void AtualizaAcoesSituacao();

    bool PermiteApagar(const QModelIndex &pRegistro) override;

private:
    static QAction *Acao(QObject *poDono, TdmPRSP_VisitaTecnica::TAcaoSituacao peAcao);
    bool Finalizada(const QModelIndex &pRegistro) const;
    QPointer<TdmPRSP_VisitaTecnica> FpModulo;
};
