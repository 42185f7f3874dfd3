#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvRegistroSistema.h"

class TkvComboBoxLookup;
class TkvTextEdit;

// The payroll events each time-card event posts at the monthly closing, in three slots: REF
// (the closing's month), DIF (a difference of the month before) and EST (its reversal). The
// general mapping and those per cost centre, company and union share this module; the rows
// exist already (every event, for every owner), so only change is offered. A change sends the
// owner, the event and all three slots to the level's writer of PKGRHU; the keys it returns
// show at the next refresh.
struct TkvNivelEventoPonto {
    const char *sSufixo;         // of the classes and objects: "", "CCusto", "Empresa", "Sind"
    const char *sCampoDono;      // owner key column (null: the general mapping)
    const char *sCampoNome;      // owner name column
    const char *sTituloCodigo;   // grid captions of the owner
    const char *sTituloNome;
    const char *sRotuloDono;     // the edit form's caption of the owner
    const char *sObjeto;         // object name
    const char *sMembro;         // the writer
};

class TdmFUNC_eventoPontoBase : public T_dmRegistroSistema {
    Q_OBJECT
public:
    TdmFUNC_eventoPontoBase(const TkvNivelEventoPonto &pNivel, QObject *AOwner);
    const TkvNivelEventoPonto &Nivel() const { return FNivel; }

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;

private:
    const TkvNivelEventoPonto &FNivel;
};

class TdmFUNC_eventoPonto : public TdmFUNC_eventoPontoBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_eventoPonto(QObject *AOwner = nullptr);
};
class TdmFUNC_eventoPontoCCusto : public TdmFUNC_eventoPontoBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_eventoPontoCCusto(QObject *AOwner = nullptr);
};
class TdmFUNC_eventoPontoEmpresa : public TdmFUNC_eventoPontoBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_eventoPontoEmpresa(QObject *AOwner = nullptr);
};
class TdmFUNC_eventoPontoSind : public TdmFUNC_eventoPontoBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_eventoPontoSind(QObject *AOwner = nullptr);
};

class TFFUNC_eventoPonto : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFUNC_eventoPonto(QObject *poDono);
    bool PermiteIncluir() override { return false; }
    // The base allows a change where it allows a delete: a change here, never a delete.
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    bool PermiteApagar(const QModelIndex &) override { return false; }
};

class TFFUNC_eventoPonto_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_eventoPonto_Cadastro(QObject *poDono);

    TkvTextEdit *edConsEvento;
    TkvTextEdit *edDescricao;
    TkvTextEdit *edDono;    // null in the general mapping
    TkvComboBoxLookup *edIdEventoRef;
    TkvComboBoxLookup *edIdEventoDif;
    TkvComboBoxLookup *edIdEventoEst;
};
