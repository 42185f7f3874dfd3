#pragma once

#include "FORMBaseCadastro.h"

#include <QList>

class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvTextEdit;

// The survey's rows of a technical visit, each edited into its cache; every field required,
// the item given by the server when the request is saved.

// "Edição de Quadro de Visita Técnica": a function of the staff table with its shift,
// quantity, pay and benefits, and the thirteen flags of protective equipment ("EPIs") and
// individual tools ("Ferramental Individual").
class TFPRSP_VisitaTecnica_CadastroQuadro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPRSP_VisitaTecnica_CadastroQuadro(QObject *poDono);
    TkvTextEdit *edItem;
    TkvTextEdit *edFuncao;
    TkvTextEdit *edEscala;
    TkvTextEdit *edQuantidade;
    TkvCurrencyEditDB *edSalario;
    TkvTextEdit *edAdicionais;
    TkvCurrencyEditDB *edRefeicao;
    TkvCurrencyEditDB *edTransporte;
    TkvCurrencyEditDB *edCestaBasica;
    TkvCurrencyEditDB *edAssMedica;
    // The flags, in the module's order (TdmPRSP_VisitaTecnica::FlagsQuadro).
    QList<TkvComboBoxLookup *> edFlags;
};

// "Edição de Equipamento de Visita Técnica": a machine or tool the site needs.
class TFPRSP_VisitaTecnica_CadastroEquipto : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPRSP_VisitaTecnica_CadastroEquipto(QObject *poDono);
    TkvTextEdit *edItem;
    TkvComboBoxLookup *edTipo;
    TkvTextEdit *edDescricao;
    TkvTextEdit *edQuantidade;
    TkvCurrencyEditDB *edValor;
};
