#pragma once

#include "FORMBasePesquisa.h"
#include "SRO_Solicitacao.h"

#include <QPointer>

// The list both kinds of request share: several rows selectable, "Alterar" and "Excluir"
// hidden, the four stage actions (each shown only with its menu right, enabled by the focused
// row's status) and "Analisar" in the actions and special menus; the report button hands the
// focused request's key to the variable psVariavel.
class TFSRO_Solicitacao : public T_FormPesquisa {
    Q_OBJECT
public:
    TFSRO_Solicitacao(QObject *poDono, const QString &psTitulo, const QString &psVariavel);

    // The stage actions in the stages' order.
    QList<QAction *> AcoesEtapa() const { return FaAcoesEtapa; }
    QAction *acAnalisar;
    // Enables and shows the actions for the focused row.
    virtual void AtualizaAcoesEtapa();

    bool PermiteAlterar(const QModelIndex &) override { return false; }
    bool PermiteApagar(const QModelIndex &) override { return false; }

protected:
    // Adds an action of the module to both menus.
    void AdicionaAcao(QAction *poAcao);
    TdmSRO_Solicitacao *Modulo() const { return FpModulo; }

private:
    QPointer<TdmSRO_Solicitacao> FpModulo;
    QList<QAction *> FaAcoesEtapa;
};
