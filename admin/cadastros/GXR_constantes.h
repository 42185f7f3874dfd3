#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

class TkvGradeDetalhe;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Constantes": the groups of the generic code table with their counts, and the constants of
// the focused group below them ("Contantes do grupo"), each edited in its own dialog.
class TdmGXR_constantes : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_constantes(QObject *AOwner = nullptr);

    TkvOracleDataSet *QConstante;

    // Opens the constant dialog for the action; the constants are read again after it.
    void constanteAcao(TkvTipoAcaoCadastro piAcao);
    // The constants of the focused group.
    void AbreConstantes();
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void AposAtualizar() override { AbreConstantes(); }
};

class TFGXR_constantes : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_constantes(QObject *poDono);
    TkvGradeDetalhe *grConstantes;
};

class TFGXR_constantes_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_constantes_Cadastro(QObject *poDono);
    TkvTextEdit *edCodGrupo;
    TkvTextEdit *edDescricao;
};

class TFGXR_constantes_CadastroConstante : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_constantes_CadastroConstante(QWidget *pPai = nullptr);
    TkvTextEdit *edCodConstante;
    TkvTextEdit *edAbrev;
    TkvTextEdit *edDescricao;
    TkvMemo *edExplicacao;
    TkvSimNaoComboBoxDB *edBoolAtivo;
};
