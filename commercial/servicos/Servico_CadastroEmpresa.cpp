/*
 * Edits one company of a service type: which company it is and its withholding rate. The
 * constructor binds both to the row through dsEdicao, and PreparaCampos decides whether the
 * company can be chosen before opening its lookup. The company's short name is copied into the row
 * as well, for the type's grid to show.
 */
#include "Servico_CadastroEmpresa.h"

#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvControladorPesquisa.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QLabel>

TFCTCL_Servico_CadastroEmpresa::TFCTCL_Servico_CadastroEmpresa(QObject *poDono)
    : T_FormCadastro(poDono)
    , edEmpresa(new TkvDBComboBoxLookupEmpresa)
    , edPercRetencao(new TkvCurrencyEditDB)
{
    setObjectName(QStringLiteral("FCTCL_Servico_CadastroEmpresa"));
    setWindowTitle(QStringLiteral("Inclusão de Empresa para Serviço"));
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setMinimumWidth(320);
    edPercRetencao->setObjectName(QStringLiteral("edPercRetencao"));
    edPercRetencao->setRange(0, 100);
    // Blank is accepted and is not the same as 0: it leaves the company without a rate of its own
    // here.
    edPercRetencao->Validador().SetPodeVazio(true);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Empresa:"), edEmpresa);
    AdicionaItem(LpItens, QStringLiteral("% Retenção:"), edPercRetencao);
    auto *LpNota = new QLabel(QStringLiteral("<small>(quando empresa no Simples Nacional)</small>"));
    LpNota->setObjectName(QStringLiteral("lbPercRetencao"));
    LpItens->addRow(QString(), LpNota);
    dsEdicao->Liga(edEmpresa, QStringLiteral("CODEMPRESA"));
    dsEdicao->Liga(edPercRetencao, QStringLiteral("PERCRETENCAO"));
    // The grid shows the company's short name.
    connect(edEmpresa, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        // Only a row being inserted can change company, as PreparaCampos locks the field
        // otherwise. The test also keeps value changes in other states from altering the row.
        if (LpDados && LpDados->State() == dsInsert)
            LpDados->FieldByName(QStringLiteral("V_EMPRESA")).SetValue(edEmpresa->ConteudoString(QStringLiteral("APELIDO")));
    });
}

void TFCTCL_Servico_CadastroEmpresa::PreparaCampos()
{
    // A new company: one not yet in the type's grid; otherwise the company stays.
    if (TipoAcao() == tacIncluir)
        edEmpresa->SetGridRepeticao(dsEdicao->DataSet(), QStringLiteral("CODEMPRESA"));
    else
        edEmpresa->SetSomenteLeitura(true);
    // Comes after the choice above, so that the filter against repeated companies is in place when
    // the lookup opens.
    AbreLookup(edEmpresa, Dados() ? Dados()->Objeto() : nullptr);
}
