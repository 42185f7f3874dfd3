/*
 * Shows 1/0 columns as yes or no in a financial register's list and builds two lookups for the
 * edit forms. ExecutaAtualizacao lets the base refresh first and then fits the grid. Each kvFin
 * function sets the filter, then the session, and opens the list last, as the reading depends on
 * both.
 */
#include "FIN_Controles.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "kvColunaSimNao.h"
#include "kvGradeDetalhe.h"

void T_dmRegistroFinanceiro::ExecutaAtualizacao()
{
    T_dmRegistroSistema::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    // A column the grid lacks is skipped, and one that already has a delegate keeps it, so
    // repeated refreshes do not pile up new ones.
    for (const QString &LsCampo : FslSimNao)
        if (const int LiColuna = LpGrade->Coluna(LsCampo); LiColuna >= 0 && !LpGrade->itemDelegateForColumn(LiColuna))
            LpGrade->setItemDelegateForColumn(LiColuna, new TkvColunaSimNao(LpGrade));
}

TkvComboBoxLookupConstante *kvFinConstante(int piGrupo, QObject *poDono)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->SetConstanteView(QStringLiteral("vw_fin_constante"));
    LpLookup->SetConstanteGrupo(piGrupo);
    LpLookup->SetMensagemEspera(QStringLiteral("Buscando constantes disponíveis..."));
    LpLookup->setMinimumWidth(260);
    TkvOracleSession *LpSessao = kvSessaoDoDono(poDono);
    LpLookup->SetSessaoORCL(LpSessao);
    // With neither a form nor an application session, the lookup is returned unopened.
    if (LpSessao || TkvComboBoxLookupComum::SessaoAplicacao())
        LpLookup->Abrir(kvfaAbrir);
    return LpLookup;
}

TkvComboBoxLookupCContabil *kvFinContaContabil(const TkvContaContabilTipo &pTipos, QObject *poDono)
{
    auto *LpLookup = new TkvComboBoxLookupCContabil;
    LpLookup->SetTipo(pTipos);
    LpLookup->SetSituacao(ccsAtiva);
    LpLookup->setMinimumWidth(360);
    TkvOracleSession *LpSessao = kvSessaoDoDono(poDono);
    LpLookup->SetSessaoORCL(LpSessao);
    if (LpSessao || TkvComboBoxLookupComum::SessaoAplicacao())
        LpLookup->Abrir(kvfaAbrir);
    return LpLookup;
}
