/*
 * Lists, in one read-only grid, two kinds of pending item drawn from unrelated views. A single
 * UNION ALL query brings both to the same five columns and loads them into the memory table of the
 * data module. The module names the search form to open, and the form groups the rows by kind once
 * they are shown.
 */
#include "ContratoPendencias.h"

#include "KOVADBGrid.h"
#include "kvMemDataOracle.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

static TkvRegistraClasse<TdmGXR_ContratoPendencias> GRegistro;

TdmGXR_ContratoPendencias::TdmGXR_ContratoPendencias(QObject *AOwner) : T_DMMemoria(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_ContratoPendencias"));
    // The first SELECT names the columns for both halves, and the casts to text make the code
    // columns agree in type. Ordering by columns 1 and 5 puts each kind together, oldest first.
    memDados->SetSQL(QStringLiteral(
        "SELECT 'Centro de custo fora da hierarquia' AS TipoPendencia, c.CodCCusto AS IDPendencia,"
        " c.CodCC::text AS CodigoPendencia, c.V_Apelido AS Descricao, c.DHCadastro AS DHPendencia"
        " FROM vw_cct_ccusto c WHERE c.consSituacao = 15"
        " AND NOT EXISTS (SELECT 1 FROM vw_cct_hierarquiaestrcc h WHERE h.IDCCusto = c.CodCCusto)"
        " UNION ALL "
        "SELECT 'Planilha comercial aprovada não vinculada a contrato', p.IDPLANILHACML, p.CodEmpresa::text,"
        " p.Cliente || ' (' || p.CNPJCliente || ') - Planilha ' || p.NomePlanilha || ', serviço ' || p.NomeServico"
        " || ' - Projeto ' || p.NomeProjeto, p.DHFechamento"
        " FROM vw_ctcl_planilhacmldisp p ORDER BY 1, 5"));
}

// The base runs first so that these settings replace its defaults.
void TdmGXR_ContratoPendencias::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_ContratoPendencias>());
    SetClasseFormCadastro({});
    SetNomeObjeto(QStringLiteral("Pendências de contratos"));
    SetTituloMensagem(QStringLiteral("Pendências de contratos"));
    FsTipoPesquisa.clear();
    SetBloqueiaEdicao(true);
}

// The names must match the query's aliases; IDPENDENCIA is left out of this list.
QList<TkvCampoDicionario> TdmGXR_ContratoPendencias::CamposPadrao() const
{
    return {{QStringLiteral("TIPOPENDENCIA"), QStringLiteral("Pendência"), 260, true, {}},
            {QStringLiteral("CODIGOPENDENCIA"), QStringLiteral("Código"), 90, true, {}},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 520, true, {}},
            {QStringLiteral("DHPENDENCIA"), QStringLiteral("Pendente desde"), 130, true, {}}};
}

TFGXR_ContratoPendencias::TFGXR_ContratoPendencias(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXR_ContratoPendencias"));
    Grade()->Rodape()->DefineResumos({{QStringLiteral("DESCRICAO"), TkvTipoResumo::Contagem, QStringLiteral("%1 pendência(s)"), QString()}});
}

void TFGXR_ContratoPendencias::ApresentaDados()
{
    T_FormPesquisa::ApresentaDados();
    // Grouping comes after the base call, which presents the data.
    Grade()->AgrupaPor(QStringLiteral("TIPOPENDENCIA"));
}
