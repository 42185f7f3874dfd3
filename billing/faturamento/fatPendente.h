#pragma once

#include "KOVADMTela.h"

#include <QVariant>

#include <memory>

class TPkgctcl;
class TPkgsfct_Processa;

// "Faturamento Pendente": the contract references and extra services of the user's
// companies due up to a limit date, with what each would bill (taxes from the database) and
// the actions that bill, block, release or skip them and register a measured value.
// Each row is its own transaction: a billed row is committed with its whole invoice before
// the next is sent; a refusal rolls its row back and stops the run.
class TdmSFCT_Pendente : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSFCT_Pendente(QObject *AOwner = nullptr);
    ~TdmSFCT_Pendente() override;
    // The list's query, with its variables :DtLimite and :FiltroBase.
    static QString ConsultaLista();

    void Faturar(const QVariant &piCodProposta, const QVariant &pdDtPeriodo, const QVariant &piconsContrato,
                 const QVariant &piCodContrato, const QVariant &piVersaoAtual);
    void FaturamentoBloqueia(const QVariant &piCodProposta, const QVariant &pdDtPeriodo);
    void FaturamentoLibera(const QVariant &piCodProposta, const QVariant &pdDtPeriodo);
    void FaturamentoInterrompe(const QVariant &piCodProposta, const QString &psJustificativa);
    void LancarMedicao();
    void Consultar() override;

    // The form's actions over the selected rows (selection order).
    void AcaoFaturar();
    void AcaoBloquear();
    void AcaoLiberar();
    void AcaoNaoFaturar();

    // Whether the user holds the measuring right.
    static bool DireitoMedicao();

    std::unique_ptr<TPkgsfct_Processa> oPKGFAT;
    std::unique_ptr<TPkgctcl> oPKGCTCL;
    QVariant FdDtLimite;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void LimpaFiltroBase() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;

private:
    // The dataset rows of the selection, in the order they were selected.
    QList<int> LinhasSelecionadas() const;
    QVariant Valor(int piLinha, const char *psCampo) const;
    // Runs pAcao on each row, committing each; a refusal rolls its row back, stops and is
    // shown. How many were done.
    int ProcessaLinhas(const QList<int> &paLinhas, const std::function<bool(int)> &pAcao, QString &psErro);
    // The selection once confirmed (psPergunta takes its size in %1); empty when there is none
    // (psSemLinha shown) or the user says no.
    QList<int> SelecaoConfirmada(const QString &psSemLinha, const QString &psPergunta);
    // Runs pAcao on each selected contract row; extra services are left out with one warning,
    // a refusal is shown; the list is read again.
    void ProcessaContratos(const QList<int> &paLinhas, const std::function<void(int)> &pAcao);
};
