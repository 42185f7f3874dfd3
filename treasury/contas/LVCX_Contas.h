#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvTypes.h"

#include <QVariant>

#include <memory>

class QComboBox;
class TPkgfin;

// The help keyword of the accounts' screens.
constexpr int CiAjudaContas = 46;

// "Financeiro - Cadastro de Contas": the financial accounts of the companies released to the
// user (vw_fin_conta), written by PKGFIN.CONTACAD, with the users who may see each one in the
// cash book (Qusuarios), held until the account is saved and written with it through
// PKGFIN.CADUSUARIOCONTA in one transaction.
class TdmLVCX_Contas : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmLVCX_Contas(QObject *AOwner = nullptr);
    ~TdmLVCX_Contas() override;

    TkvOracleDataSet *Qusuarios;
    // The package, on the list's session, for the module's life.
    std::unique_ptr<TPkgfin> oPKG;

    // "Incluir Usuário" and "Excluir Usuário" of the edit form (cached until the save).
    void usuarioIncluir();
    void usuarioExcluir();

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    void AbreUsuarios();
    // The key of the account whose cached users are being written (a new one's too).
    QVariant FvCodContaGravando;
};

class TFLVCX_Contas : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFLVCX_Contas(QObject *poDono);
    // "Contas Ativas:": "Sim" 1 (default), "Não" 0, "Todas" -1.
    QComboBox *edFiltroAtiva;
    int FiltroAtiva() const;
};
