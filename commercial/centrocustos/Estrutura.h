#pragma once

#include "KOVADMTela.h"

#include <QPointer>
#include <QVariant>

#include <functional>

class TkvOracleDataSet;
class TPkgctcl;

// "Estrutura Hierárquica": the nodes of one hierarchy (none until one is chosen: hierarchy
// 0), the cost centres allocated to the current node and those allocated nowhere. One
// structure module is reused by the hierarchy list.
class TdmCTCL_Estrutura : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Estrutura(QObject *AOwner = nullptr);
    ~TdmCTCL_Estrutura() override;

    // Shows the structure module (the existing one, or a new one) on that hierarchy.
    static TdmCTCL_Estrutura *ExecuteHierarquia(int piIDHierarquia);
    static TdmCTCL_Estrutura *Atual();

    TkvOracleDataSet *QCCHierarquia;   // allocations of the current node
    TkvOracleDataSet *QCCFora;         // cost centres in no hierarchy at all

    int IDHierarquia() const { return FiIDHierarquia; }
    void SetIDHierarquia(int pi) { FiIDHierarquia = pi; }
    QVariant NoAtual() const;
    // The parent remembered for the node being included.
    const QVariant &IDPai() const { return FaIDPai; }

    // Allocates cost centres to a node in one transaction; a refusal keeps none and is shown.
    bool AddCCustos(const QVariant &pvNo, const QList<QVariant> &paCCustos);
    // Removes allocations in one transaction.
    bool RemoveCCustos(const QList<QVariant> &paAlocacoes);
    // Reads the allocations of the current node again; the outside list when open.
    void AtualizaAlocacoes();
    void AbreFora(bool pbAbrir);
    // Where a typed cost-centre code sits: the node and its allocation, else the row of the
    // outside list; a text that is no code, or a code found nowhere, moves nothing. Whether
    // it was found.
    bool LocalizarHierarquia(const QString &psCodigo);

    void Inserir() override;

signals:
    // The nodes, allocations or outside list were (re)opened.
    void DetalhesAbertos();

protected:
    void PreencheParametros() override;
    void QPesquisaBeforeOpen() override;
    void AposAtualizar() override;

private:
    // The calls, committed together; a refusal rolls them back and is shown.
    bool NumaTransacao(const std::function<void(TPkgctcl &)> &pChamadas);
    int FiIDHierarquia = 0;
    QVariant FaIDPai;
};
