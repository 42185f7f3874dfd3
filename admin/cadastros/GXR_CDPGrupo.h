/*
 * Joins one data module to the forms that show and edit it. The module holds the list of groups
 * and the two detail sets, and the list form shows them and calls back through the static pointer.
 * The group form edits the master row, and two dialogs edit a single subject or classifier.
 */
#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvGradeDetalhe;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Grupo de assunto de pendência": the groups of the pending issues with their classifiers and
// subjects (each subject may name the user or group that attends it by default).
class TdmGXR_CDPGrupo : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_CDPGrupo(QObject *AOwner = nullptr);
    ~TdmGXR_CDPGrupo() override;
    // Null while no module exists; set in the constructor and released in the destructor.
    static TdmGXR_CDPGrupo *dmGXR_CDPGrupo;

    // Both details follow the focused group: AbreDetalhes opens them with its key and
    // AoFecharPesquisa closes them.
    TkvOracleDataSet *QAssunto;
    TkvOracleDataSet *QClassificador;

    void AssuntoAcao(TkvTipoAcaoCadastro piAcao);
    void ClassificadorAcao(TkvTipoAcaoCadastro piAcao);
    // The subjects and classifiers of the focused group.
    void AbreDetalhes();
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    // A refresh may leave another row focused, so the details are read again after it.
    void AposAtualizar() override { AbreDetalhes(); }

private:
    // poDados must be one of the two sets above: whatever is not QAssunto is handled as
    // classifiers.
    void DetalheAcao(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro piAcao);
};

class TFGXR_cdpgrupo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_cdpgrupo(QObject *poDono);
    TkvGradeDetalhe *grClassificadores;
    TkvGradeDetalhe *grAssuntos;
};

class TFGXR_cdpgrupo_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_cdpgrupo_Cadastro(QObject *poDono);
    TkvTextEdit *edIDGrupo;
    TkvTextEdit *edDescGrupo;
};

class TFGXR_cdpgrupo_CadastroAssunto : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_cdpgrupo_CadastroAssunto(QWidget *pPai = nullptr);
    TkvTextEdit *edIDGrupoAssunto;
    TkvTextEdit *edDescGrupoAssunto;
    TkvComboBoxLookupConstante *edConsTpAssunto;
    TkvMemo *edExplicacao;
    TkvComboBoxLookup *edIDUsuarioAtend;
    TkvSimNaoComboBoxDB *edConsAtivo;
};

class TFGXR_cdpgrupo_CadastroClassificador : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_cdpgrupo_CadastroClassificador(QWidget *pPai = nullptr);
    TkvTextEdit *edIDGrupoClassificador;
    TkvTextEdit *edDescClassificador;
};
