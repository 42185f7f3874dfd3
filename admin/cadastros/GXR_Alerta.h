#pragma once

#include "FORMBasePesquisa.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

class TkvComboBoxLookup;
class TkvGradeDetalhe;

// "Alerta de Pendência": the alerts the main window runs, only listed, and who sees each of
// them ("Apresentação liberada para:"), kept by the maker's administrators.
class TdmGXR_Alerta : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Alerta(QObject *AOwner = nullptr);
    ~TdmGXR_Alerta() override;
    static TdmGXR_Alerta *dmGXR_Alerta;

    TkvOracleDataSet *QAcesso;

    bool PermiteInclusao() override;
    bool PermiteEdicao() override;
    // Opens the access dialog for the action (no refresh afterwards).
    void AcessoAcao(TkvTipoAcaoCadastro piAcao);
    void AbreAcessos();
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void AposAtualizar() override { AbreAcessos(); }
};

class TFGXR_Alerta : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_Alerta(QObject *poDono);
    TkvGradeDetalhe *grAcesso;
};

class TFGXR_Alerta_CadastroAcesso : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Alerta_CadastroAcesso(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edIDUsuario;
};
