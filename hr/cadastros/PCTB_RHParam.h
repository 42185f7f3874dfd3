#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvRegistroSistema.h"

class TkvComboBoxLookupCContabil;
class TkvTextEdit;

// "Parametrização da folha": the payroll events (vw_rhu_evento) with the ledger accounts of
// the operational and the administrative payroll. Only the accounts change here, through
// PKGRHU.EVENTOCTBCAD (an empty one as none); events come in by "Importar cadastro", the
// spreadsheet import on PKGRHU.EVENTOIMPORTA.
class TdmPCTB_RHParam : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPCTB_RHParam(QObject *AOwner = nullptr);

    // "Importar cadastro": the import wizard on the events' loader; the list is read again
    // when it closes.
    void Importar();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
};

class TFPCTB_RHParam : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPCTB_RHParam(QObject *poDono);
    bool PermiteIncluir() override { return false; }

    QAction *acImportar;
};

class TFPCTB_RHParam_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPCTB_RHParam_Cadastro(QObject *poDono);

    TkvTextEdit *edCodEvento;
    TkvTextEdit *edCodEventoExterno;
    TkvTextEdit *edNomeEvento;
    TkvTextEdit *edTipoEvento;
    TkvComboBoxLookupCContabil *edOpeDebId;
    TkvComboBoxLookupCContabil *edOpeCreId;
    TkvComboBoxLookupCContabil *edAdmDebId;
    TkvComboBoxLookupCContabil *edAdmCreId;
};
