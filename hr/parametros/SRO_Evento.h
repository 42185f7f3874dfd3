#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "kvRegistroSistema.h"

class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Eventos do Mapa do plantão": the kinds of entry of the duty roster map with their switches
// (vw_RHU_MPLTEVENTO). Only "Permite FT" and "Filtra empresa" change here, stored through
// PKGRHU.MPLTEVENTOCAD; events are neither included nor deleted.
class TdmSRO_Evento : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSRO_Evento(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
};

class TFSRO_Evento : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSRO_Evento(QObject *poDono);
    bool PermiteIncluir() override { return false; }
    // The base allows a change where it allows a delete: a change here, never a delete.
    bool PermiteAlterar(const QModelIndex &pRegistro) override;
    bool PermiteApagar(const QModelIndex &) override { return false; }
};

class TFSRO_Pesquisa_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFSRO_Pesquisa_Cadastro(QObject *poDono);

    TkvTextEdit *edDescEvento;
    TkvTextEdit *edIdMpltEvento;
    TkvTextEdit *edExplicacao;
    TkvTextEdit *edDiasAposCanc;
    TkvTextEdit *edHorario;
    TkvTextEdit *edPosto;
    TkvTextEdit *edNomeDataAux;
    // Shown only, but for the two last.
    QList<TkvSimNaoComboBoxDB *> aSomenteLeitura;
    TkvSimNaoComboBoxDB *edConsPermiteFT;
    TkvSimNaoComboBoxDB *edConsFiltraEmpresa;
};
