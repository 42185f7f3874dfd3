#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

class TkvComboBoxLookup;
class TkvGradeDetalhe;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Dicionarios": the data dictionary's entries (the base table of a module, its key and
// description columns and what its screens offer) and, in the entry's edit form, its columns.
// A new entry goes to DICIONARIOADD, which lists the table's columns; its flags are set by a
// later change.
class TdmGXR_Dicionarios : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Dicionarios(QObject *AOwner = nullptr);

    TkvOracleDataSet *QCampos;

    // Opens the column dialog for the action on the columns of the entry being edited.
    void camposAcao(TkvTipoAcaoCadastro piAcao);
    // The columns of the focused entry.
    void AbreCampos();

protected:
    void PreencheParametros() override;
};

class TFGXR_Dicionarios : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_Dicionarios(QObject *poDono);
};

class TFGXR_Dicionarios_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Dicionarios_Cadastro(QObject *poDono);

    TkvTextEdit *edCodDicionario;
    TkvTextEdit *edNomeTabela;
    TkvTextEdit *edNomeCampoChave;
    TkvComboBoxLookup *edCodTabelaSistema;
    TkvTextEdit *edCampoDescricao;
    TkvTextEdit *edDescricao;
    TkvSimNaoComboBoxDB *edConsPossuiFilha;
    TkvSimNaoComboBoxDB *edConsPossuiPai;
    TkvSimNaoComboBoxDB *edConsUsaRowID;
    TkvSimNaoComboBoxDB *edConsMostraLog;
    TkvSimNaoComboBoxDB *edConsMostraDoc;
    TkvSimNaoComboBoxDB *edConsMostraFup;
    TkvSimNaoComboBoxDB *edBoolEditavel;
    TkvGradeDetalhe *grCampos;

protected:
    void _preparaTela() override;
    void closeEvent(QCloseEvent *pEvento) override;
};

class TFGXR_Dicionarios_CadastroCampo : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Dicionarios_CadastroCampo(QWidget *pPai = nullptr);

    TkvTextEdit *edIDDicionarioCampo;
    TkvTextEdit *edCodItem;
    TkvTextEdit *edNomeColuna;
    TkvTextEdit *edDescricao;
    TkvSimNaoComboBoxDB *edConsLogar;
    TkvSimNaoComboBoxDB *edConsVisivel;
    TkvTextEdit *edLargura;
    TkvMemo *edEditor;
};
