/*
 * Declares the process module and its two forms. The module chooses the forms by class, and the
 * edit form exposes its editors as public members that are created in its constructor and so are
 * valid from then on.
 */
#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Processos": the scorecard's processes with their administrative, responsible and
// operational managers (PKGWQM.PROCESSOCAD).
class TdmWQM_processo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_processo(QObject *AOwner = nullptr);
    ~TdmWQM_processo() override;

protected:
    void PreencheParametros() override;
};
// Set by PreencheParametros, not by the constructor, so it can still be null while a module is
// being built.
extern TdmWQM_processo *dmWQM_processo;

class TFWQM_processo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFWQM_processo(QObject *poDono);
};

class TFWQM_processo_cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFWQM_processo_cadastro(QObject *poDono);

    TkvTextEdit *edCodProcesso;
    TkvTextEdit *edNomeProcesso;
    TkvTextEdit *edApelidoProcesso;
    // The three managers are picked from the same query of active managers but are stored in
    // separate columns.
    TkvComboBoxLookup *edCodGestorAdm;
    TkvComboBoxLookup *edCodGestorResp;
    TkvComboBoxLookup *edCodGestorOper;
    TkvSimNaoComboBoxDB *edConsAtivo;
    TkvComboBoxLookupConstante *edConsTipoOPR;

protected:
    void PreparaCampos() override;
};
