#pragma once

#include "FORMBasePesquisa.h"

class QLabel;
class TkvCheckBoxCombo;
class TkvControleAcessoTela;

// "Empresas Prospectadas": the representative filter (the user's own ticked; changed only by
// who holds the entry "todos os representantes") and the status filter (open kinds ticked);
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
    QLabel *lbMesclar;
    QAction *acMesclar;
    QAction *acCancelarUniao;
    QAction *acProcessarUniao;
    TkvControleAcessoTela *acRepresentantes;

    // Fills the filters once, from the module's session.
    void PreparaFiltros();
    void Mesclar();
    void CancelarUniao();
    void ProcessarUniao();

private:
    bool FbFiltrosProntos = false;
};
