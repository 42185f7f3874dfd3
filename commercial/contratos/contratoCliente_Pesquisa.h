#pragma once

#include "FORMBasePesquisa.h"

#include "KOVADBGrid.h"

class TkvCheckBoxCombo;
class TkvControleAcessoTela;
class TdmCTCL_Contratos;

// "Contratos com Clientes": the situation filter (every situation but "Encerrado" at first;
// none ticked lists them all), the contracts with their indicator columns and footer sums,
// and the contract's actions, enabled for the focused row and hidden without their grant.
class TFCTCL_Contratos : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_Contratos(QObject *poDono);

    // The condition of the situation filter (empty: every situation).
    QString FiltroSituacao() const;
    // The list's own columns; the indicator columns the module adds after them.
    void DefineColunasBase();
    bool TemColuna(const QString &psCampo) const;
    void AcrescentaColunas(const QList<TkvColunaGrade> &paColunas);
    int ColunasIndicadores() const { return FiColunasExtras; }
    void AtualizaAcoesContrato();

    TkvCheckBoxCombo *cbSituacao;
    QAction *acPlanilhas;
    QAction *acExtras;
    QAction *acEncerrar;
    QAction *acAtivar;
    TkvControleAcessoTela *caPlanilhas;
    TkvControleAcessoTela *caExtras;
    TkvControleAcessoTela *caEncerrar;
    TkvControleAcessoTela *caAtivar;

private:
    TdmCTCL_Contratos *Modulo() const;
    QList<TkvColunaGrade> FaColunas;
    int FiColunasExtras = 0;
};
