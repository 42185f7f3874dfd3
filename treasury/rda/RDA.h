#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "RDA_Regras.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class TPkgfin;

// "Reembolso de Despesas / Adiantamento": the requests of the chosen company (vw_fin_rda),
// their edit form, and the steps of each request through PKGFIN. The list shows the
// requests the server lets the user read; without an approval code (242, 195, 194, 193) the
// query asks only for his own.
class TdmSPAG_RDA : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSPAG_RDA(QObject *AOwner = nullptr);
    ~TdmSPAG_RDA() override;

    // The module its forms reach: the one whose parameters were filled last.
    static TdmSPAG_RDA *Atual();

    std::unique_ptr<TPkgfin> oPKG;
    int viPodeTudo = 1;
    // The focused request's expense items (vw_fin_rdaitem), cached while its form is open and
    // written with the request.
    TkvOracleDataSet *QItens;
    // Its release history (vw_fin_rdalib, newest first), read while its form is open.
    TkvOracleDataSet *QLib;

    // Include, change or delete of an item from the edit form's grid.
    void ItemAcao(TkvTipoAcaoCadastro peAcao);
    // The record sheet of the payable title the focused release created, when it has one.
    void ConsultaTitulo();

    QVariant Campo(const char *psCampo) const;
    // Runs the step on the focused request, after its confirmation.
    void Executa(kvRDARegras::TPasso pPasso);

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    QVariant FvIdGravando;
    void Aplica(QChar pcAcao, bool &pbAplicado, QString &psRowid);
    static QPointer<TdmSPAG_RDA> FoAtual;
};

class TFSPAG_RDA : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSPAG_RDA(QObject *poDono);
    void AtualizaAcoesRDA();

    QAction *acRDACancelar;
    QAction *acRDALiberarAdiantamento;
    QAction *acFinalizarPrestConta;
    QAction *acAprovarGastos;
    QAction *acReprovarGastos;
    QAction *acLiberarFinanceiro;

    // The action of each step, in the order of kvRDARegras::TPasso.
    QList<QPair<kvRDARegras::TPasso, QAction *>> Acoes() const;

private:
    QPointer<TdmSPAG_RDA> FpModulo;
};
