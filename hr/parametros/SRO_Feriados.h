#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "SRO_JanelaFeriados.h"
#include "kvFormCadastro.h"
#include "kvRegistroSistema.h"

class TkvComboBoxLookupCidade;
class TkvComboBoxLookupConstante;
class TkvComboBoxLookupEstado;
class TkvDateEdit;
class TkvGradeDetalhe;
class TkvTextEdit;

// "Feriados": the holidays with the states and cities where each holds (none: national). The
// list shows the fixed holidays and the others of the window of kvJanelaFeriados, next one
// first. Holidays, states and cities are written through PKGGLB (FERIADOCAD,
// FERIADOESTADOCAD, FERIADOCIDADECAD); a new holiday is entered by hand (ConsAutomatico 0)
// in the civil calendar (71) unless changed.
class TdmSRO_Feriados : public T_dmRegistroSistema {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSRO_Feriados(QObject *AOwner = nullptr);

    enum TLista { flEstados, flCidades };
    TkvOracleDataSet *QEstados;
    TkvOracleDataSet *QCidades;
    // The day the list's window is counted from (today unless a test sets it).
    void SetRelogio(kvJanelaFeriados::TRelogio pRelogio) { FRelogio = std::move(pRelogio); }

    // "Incluir estado"/"Incluir Cidade" (the list read again after) and "Excluir Estado"/
    // "Excluir Cidade" (the focused row, after the confirmation).
    void ListaAcao(TLista peLista, TkvTipoAcaoCadastro peAcao);
    // The states and cities of the focused holiday.
    void AbreListas();
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void AposAtualizar() override { AbreListas(); }

private:
    kvJanelaFeriados::TRelogio FRelogio;
};

class TFSRO_Feriados : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSRO_Feriados(QObject *poDono);

    TkvGradeDetalhe *grEstados;
    TkvGradeDetalhe *grCidades;
};

class TFSRO_Feriado_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFSRO_Feriado_Cadastro(QObject *poDono);

    TkvTextEdit *edCodFeriado;
    TkvComboBoxLookupConstante *edConsTpCalendario;
    TkvTextEdit *edDescricao;
    TkvDateEdit *edDhFeriado;
    TkvComboBoxLookupConstante *edConsFeriadoFixo;
};

class TFSRO_Feriado_CadastroEstado : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFSRO_Feriado_CadastroEstado(QWidget *pPai = nullptr);
    TkvComboBoxLookupEstado *edCodEstado;
};

// The city list follows the state chosen in the form (-1, none, when it is cleared).
class TFSRO_Feriado_CadastroCidade : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFSRO_Feriado_CadastroCidade(QWidget *pPai = nullptr);
    TkvComboBoxLookupEstado *edCodEstado;
    TkvComboBoxLookupCidade *edCodEstadoCidade;

private:
    void EstadoMudou();
};
