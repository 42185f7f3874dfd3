#pragma once

#include "KOVATipos.h"
#include "kvRegistroSistema.h"

#include <QStringList>

class TkvComboBoxLookupCContabil;
class TkvComboBoxLookupConstante;
class QObject;

// The controller of a financial register: a system register whose 1/0 columns the list
// shows as "Sim" and "Não".
class T_dmRegistroFinanceiro : public T_dmRegistroSistema {
    Q_OBJECT
public:
    explicit T_dmRegistroFinanceiro(QObject *AOwner = nullptr) : T_dmRegistroSistema(AOwner) {}

protected:
    void SetColunasSimNao(const QStringList &pslCampos) { FslSimNao = pslCampos; }
    void ExecutaAtualizacao() override;

private:
    QStringList FslSimNao;
};

// Controls the financial registers' edit forms share: a picker of the treasury's constants
// (vw_fin_constante) and a ledger-account lookup, their lists read at once on the session of
// the form's controller (poDono).
TkvComboBoxLookupConstante *kvFinConstante(int piGrupo, QObject *poDono);
TkvComboBoxLookupCContabil *kvFinContaContabil(const TkvContaContabilTipo &pTipos, QObject *poDono);
