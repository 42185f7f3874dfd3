/*
 * Builds the lookup controls that HR forms share and fits grid columns with a yes/no display; the
 * lookups use the session they are given.
 */
#include "RHU_Controles.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvValidador.h"
#include "kvColunaSimNao.h"
#include "kvGradeDetalhe.h"

TkvComboBoxLookupConstante *kvRhuConstante(int piGrupo, TkvOracleSession *poSessao)
{
    return kvNovoLookupConstante(piGrupo, poSessao, QStringLiteral("vw_rhu_constante"));
}

TkvComboBoxLookup *kvRhuFuncaoAtiva(TkvOracleSession *poSessao)
{
    return kvNovoLookup(QStringLiteral("SELECT f.CodFuncao AS Codigo, f.DescFuncao || ' Código (' || f.CodFuncao || ')' "
                                       "AS \"MOST_Função\" FROM vw_rhu_funcao f WHERE f.consAtivo = 1 ORDER BY 2"),
                        poSessao);
}

TkvComboBoxLookupCContabil *kvRhuContaContabil(const TkvContaContabilTipo &pTipos, TkvOracleSession *poSessao)
{
    auto *LpConta = new TkvComboBoxLookupCContabil;
    LpConta->SetTipo(pTipos);
    LpConta->SetSituacao(ccsAtiva);
    LpConta->setMinimumWidth(380);
    LpConta->Validador().SetPodeVazio(true);
    LpConta->SetSessaoORCL(poSessao);
    // The kinds, the situation and the session are set before opening, so the first read already
    // uses them. With neither a given nor an application session, the picker is returned unopened.
    if (poSessao || TkvComboBoxLookupComum::SessaoAplicacao())
        LpConta->Abrir(kvfaAbrir);
    return LpConta;
}

void kvRhuColunasSimNao(TkvGridDBTableView *poGrade, std::initializer_list<const char *> paCampos)
{
    // Absent columns and those that already have a delegate are skipped, so a repeated call adds
    // nothing. The view does not own its delegates, hence the grid passed to each.
    for (const char *LsCampo : paCampos)
        if (const int LiColuna = poGrade->Coluna(QLatin1String(LsCampo)); LiColuna >= 0 && !poGrade->itemDelegateForColumn(LiColuna))
            poGrade->setItemDelegateForColumn(LiColuna, new TkvColunaSimNao(poGrade));
}
