#pragma once

#include "KOVADMTela.h"
#include "kvDetalhesCache.h"

#include <QVariant>

class TkvOracleDataSet;

// "Serviços": the service types billing taxes invoices by, shared by every company. A new
// type starts with INSS 11 %, IRRF 1 %, PIS/COFINS situation 300, taxes computed and allowed
// in service orders. Saving is one transaction: SERVICOCAD, its code written back, then the
// companies, municipality codes, ledger accounts and union links edited in the form's caches,
// each under that code; a refusal rolls all back and the caches keep their pending changes.
// A type in use is not deleted (the server says why).
class TdmCTCL_Servico : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Servico(QObject *AOwner = nullptr);

    // The details of the type being edited (cached updates), open while its form shows.
    TkvOracleDataSet *QEmpresas;
    TkvOracleDataSet *QServCidade;
    TkvOracleDataSet *QCtbServ;
    TkvOracleDataSet *QSindicatos;

    // The detail forms on the focused row: "Incluir Empresa" 0, "Alterar" 1, "Excluir
    // Empresa" 2; unions "Incluir" 0, "Excluir" 2; municipality codes 0, 1, 2; the focused
    // event's ledger account.
    void EmpresaAcao(int piAcao);
    void SindicatoAcao(int piAcao);
    void MunicipioAcao(int piAcao);
    void ContaAcao();
    // After the commit: the details take their written rows.
    void ConfirmaDetalhes() { FDetalhes.Confirma(); }

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    // The form's action buttons' numbers (0 include, 1 change, 2 delete) as actions.
    static TkvTipoAcaoCadastro Acao(int piAcao);
    TkvDetalhesCache FDetalhes{QStringLiteral("CODSERVICO")};
};
