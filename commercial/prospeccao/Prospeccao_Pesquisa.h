#pragma once

#include "FORMBasePesquisa.h"

class QLabel;
class TkvCheckBoxCombo;
class TkvControleAcessoTela;
class TkvFiltroDataEdit;
class TkvFiltroInteiroEdit;

// "Empresas Prospectadas": the representative filter (the user's own ticked; changed only by
// who holds the entry "todos os representantes"), the status filter (open kinds ticked), the
// registration and visit periods, the qualified service, the current supplier and the code;
// the merge of duplicated prospects: "Mesclar Empresas" turns multiple selection on,
// "Processar União" keeps the oldest selected prospect and merges the others into it,
// "Cancelar União" leaves the mode.
class TFPRSP_Prospeccao : public T_FormPesquisa {
    Q_OBJECT
public:
    static constexpr int CiCodMenuRepresentantes = 484;
    static const QString CsMsgMinimoUniao;

    explicit TFPRSP_Prospeccao(QObject *poDono);

    TkvCheckBoxCombo *cbRepresentante;
    TkvCheckBoxCombo *cbStatus;
    TkvFiltroDataEdit *edCadastro;
    TkvFiltroDataEdit *edAtendimento;
    TkvCheckBoxCombo *cbServico;
    TkvCheckBoxCombo *cbTerceira;
    TkvFiltroInteiroEdit *edCodigo;
    QLabel *lbMesclar;
    QAction *acMesclar;
    QAction *acCancelarUniao;
    QAction *acProcessarUniao;
    TkvControleAcessoTela *acRepresentantes;

    // Fills the filters once, from the module's session.
    void PreparaFiltros();
    // The conditions of the filters that impose one (typed values as literals, never SQL text).
    QStringList Condicoes() const;
    // For the reports (vsProspeccoes): over a grid filtered by its own columns or search, the
    // codes of the rows shown ("12,15", "0" for none); otherwise null. Never SQL text.
    QVariant CodigosMostrados() const;
    void Mesclar();
    void CancelarUniao();
    void ProcessarUniao();

private:
    bool FbFiltrosProntos = false;
};
