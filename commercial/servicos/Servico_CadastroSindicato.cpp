/*
 * Links a union to a service type, or shows the link to be removed. The single lookup fills both
 * the code and the name the grid displays.
 */
#include "Servico_CadastroSindicato.h"

#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvFonteDados.h"

#include <QFormLayout>

TFCTCL_Servico_CadastroSindicato::TFCTCL_Servico_CadastroSindicato(QObject *poDono)
    : T_FormCadastro(poDono)
    , edSindicato(new TkvComboBoxLookup)
{
    setObjectName(QStringLiteral("FCTCL_Servico_CadastroSindicato"));
    edSindicato->setObjectName(QStringLiteral("edSindicato"));
    edSindicato->setMinimumWidth(360);
    // In a subquery: the repetition filter follows it.
    edSindicato->SetSQLText(QStringLiteral("SELECT * FROM (SELECT s.CodSindicato AS Codigo, s.CodSindicato, s.NomeSindicato AS Descricao "
                                           "FROM vw_rhu_sindicato s ORDER BY s.NomeSindicato) x"));
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Sindicato:"), edSindicato);
    dsEdicao->Liga(edSindicato, QStringLiteral("CODSINDICATO"), QStringLiteral("V_NOMESINDICATO"));
}

void TFCTCL_Servico_CadastroSindicato::PreparaCampos()
{
    // Only an inclusion leaves out the unions already in the grid; in an exclusion the filter
    // would hide the very union being shown. It is set before AbreLookup so that the query opens
    // with it.
    if (TipoAcao() == tacIncluir)
        edSindicato->SetGridRepeticao(dsEdicao->DataSet(), QStringLiteral("CODSINDICATO"));
    AbreLookup(edSindicato, Dados() ? Dados()->Objeto() : nullptr);
}
