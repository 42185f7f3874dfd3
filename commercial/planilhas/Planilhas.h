#pragma once

#include "KOVADMTela.h"
#include "kvPlanilhasContrato.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class TPkgctcl;
class TPkgprop;

// "Planilha de contrato": the priced services of one contract, opened from the contract list
// only (one module in the program). The list closes with the summary row of the contract;
// the focused row's sheet, its versions and its billing references are read beside it, with
// the pricing of the focused version. Sheets are written by PKGCTCL.CADPLANILHA; versions
// change only through the version members of PKGCTCL, which check the rights and the states.
class TdmCTCL_Planilhas : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Planilhas(QObject *AOwner = nullptr);
    ~TdmCTCL_Planilhas() override;

    static constexpr int CiCodMenu = 162;
    static constexpr int CiCodMenuExcluir = 125;
    static constexpr int CiCodMenuRelatorios = 163;
    static constexpr int CiCodMenuRetornar = 241;

    TkvOracleDataSet *QPlanilha;
    TkvOracleDataSet *QVersoes;
    TkvOracleDataSet *QReferencias;
    TkvOracleDataSet *QCopias;
    TkvOracleDataSet *QEnderecoPadrao;
    TkvOracleDataSet *QContatoPadrao;

    int FiContrato = -1;
    int FiIDEmpresa = -1;
    std::unique_ptr<TPkgctcl> oPKG;
    std::unique_ptr<TPkgprop> oPKGPROP;
    QPointer<T_dmGeral> FoPrecificacao;
    // The reference month a billing copy starts from (billing references' screen).
    QDate FdDtPeriodoCopia;

    // Shows the sheets of contract piContrato of company piIDEmpresa, the search screen
    // titled "Planilhas do contrato " + psTitulo; the list is read again.
    Q_INVOKABLE void ExecuteContrato(int piIDEmpresa, int piContrato, const QString &psTitulo);

    // The focused row's sheet, versions and references read again; then the pricing.
    void AtualizaPlanilhaSelecionada();
    // Docks the pricing of the focused version (frees it without a search screen).
    void AtualizaPrecificacao();
    // Reads the billing references of the selected sheet, or of the whole contract on the
    // summary row. The billing history's tab extends it.
    virtual void AtualizaReferencias();

    // The version operations; each asks first and changes nothing when refused or cancelled.
    void Aprovar();
    void NovaVersao();
    void TornarOperacional();
    void CancelarSimulacao();
    void GerarReajuste();
    void GerarSimulacao();
    void retornarVersao();
    void CopiaComercial();

    // What the screen stands on, and what it allows.
    kvPlanilhasContrato::TEstado Estado() const;
    kvPlanilhasContrato::THabilitacao Habilitacao() const;
    // The focused list row is the summary (told by its situation, not its code).
    bool ResumoFocado() const;
    // A report variable of the screen (invalid for others).
    QVariant VariavelRelatorio(const QString &psNome) const;

protected:
    void PreencheParametros() override;
    void QPesquisaBeforeOpen() override;
    void AbreConsulta() override;
    void ExecutaAtualizacao() override;
    void AoFecharPesquisa() override;

private:
    void NovaPlanilha(TkvOracleDataSet *poDados);
    void Grava(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
    // The focused row's sheet code (null on the summary row or an empty list).
    QVariant CodigoSelecionado() const;
    TPkgctcl &Pacote();
    // Runs a version member on the selected sheet and reads the list again, on the same row.
    bool ExecutaVersao(const std::function<void(TPkgctcl &, const QVariant &)> &pChamada);
    // The new-version dialog with its proposed start; on OK pChamada with its values.
    void DialogoVersao(const QDate &pdInicio,
                       const std::function<void(TPkgctcl &, const QVariant &, const QString &, const QDate &, const QString &)> &pChamada);
    QVariant FvChaveGravada;
    bool FbLendo = false;
};

extern TdmCTCL_Planilhas *dmCTCL_Planilhas;
