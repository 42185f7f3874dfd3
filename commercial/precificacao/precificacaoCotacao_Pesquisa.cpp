/*
 * Sets up the request list with the filters and the new and delete actions hidden.
 */
#include "precificacaoCotacao_Pesquisa.h"

#include "KOVADBGrid.h"

#include <QAction>

TFCRMP_Cotacao::TFCRMP_Cotacao(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FCRMP_Cotacao"));
    setWindowTitle(QStringLiteral("Cotação de produtos para propostas"));
    SetFiltroVisivel(false);
    SetEmpresaFiltroVisivel(false);
    for (QAction *LpAcao : {ActionNovo, ActionApagar}) {
        LpAcao->setVisible(false);
        LpAcao->setEnabled(false);
    }
    AjustaFerramentas();
}

bool TFCRMP_Cotacao::PermiteAlterar(const QModelIndex &pRegistro)
{
    // Called by its qualified name because this class's own PermiteApagar answers false; two or
    // more selected rows are refused.
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2;
}
