#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvSimNaoComboBoxDB;
class TkvTextEdit;
class TWQMEditorFoto;

// "Gestores": the scorecard's managers, each with a photo for the reports. The row goes to
// PKGWQM.GESTORCAD and then, in the same transaction, the photo to its own checked function.
class TdmWQM_gestor : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_gestor(QObject *AOwner = nullptr);
    ~TdmWQM_gestor() override;

protected:
    void PreencheParametros() override;
};
extern TdmWQM_gestor *dmWQM_gestor;

class TFWQM_gestor : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFWQM_gestor(QObject *poDono);
};

class TFWQM_gestor_cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFWQM_gestor_cadastro(QObject *poDono);

    TkvTextEdit *edCodGestor;
    TkvTextEdit *edNomeGestor;
    TkvTextEdit *edCargo;
    TkvSimNaoComboBoxDB *edConsAtivo;
    TWQMEditorFoto *edFoto;

protected:
    void PreparaCampos() override;
};
