/*
 * Lists, edits and saves the extra value types of a payment. The module sets up the query, its
 * columns and its write handler, then names the two forms that show the rows. Rows are read from a
 * view but written through a package procedure, so the two sides meet only in the column names.
 * The edit form binds its controls by those same names, and a renamed column must change in both
 * places.
 */
#include "FIN_TipoExtra.h"

#include "KOVALookupNegocio.h"
#include "Pkgfin.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmFIN_TipoExtra> GRegistro;

TdmFIN_TipoExtra::TdmFIN_TipoExtra(QObject *AOwner) : T_dmRegistroFinanceiro(AOwner)
{
    setObjectName(QStringLiteral("dmFIN_TipoExtra"));
    DefineLista(QStringLiteral("c.*"), QStringLiteral("vw_fin_tipovalorextra"), QStringLiteral("c.CODTipoValor"),
                QStringLiteral("CODTipoValor"));
    // CODPLANOCONTA has no width because the user reads the account as V_PLANOCONTA; the code is
    // still what the edit form binds.
    SetColunas({{"CODTIPOVALOR", "Código", 60},
                {"NOMETIPOVALOR", "Descrição", 220},
                {"V_PLANOCONTA", "Conta Contábil", 260},
                {"CONSDEBITO", "Débito", 70},
                {"BOOLATIVO", "Ativo", 60},
                {"CODPLANOCONTA", "CODPLANOCONTA", 0, false}},
               {{"CODTIPOVALOR", TkvTipoResumo::Contagem, QStringLiteral("%1 item(ns)")}});
    SetColunasSimNao({QStringLiteral("CONSDEBITO"), QStringLiteral("BOOLATIVO")});
    // Both flags start at 1, so a type saved without touching them counts as a debit and is
    // active.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CONSDEBITO")).SetValue(1);
        Sender->FieldByName(QStringLiteral("BOOLATIVO")).SetValue(1);
    });
    // Found by its key: the row id goes empty and nothing comes back into the row.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CADTIPOVALOREXTRA"), [](TkvLinhaSubstituida &pLinha) {
        pLinha.Substitui(QStringLiteral("ROWID"), QString());
    }));
}

void TdmFIN_TipoExtra::PreencheParametros()
{
    // The base runs first so that the values set below are the ones that stand.
    T_dmRegistroFinanceiro::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFIN_TipoExtra>());
    SetClasseFormCadastro(ClasseForm<TFFIN_TipoExtra_Cadastro>());
    SetNomeObjeto(QStringLiteral("Tipo de Valor Extra"));
    FsTipoPesquisa.clear();
}

TFFIN_TipoExtra::TFFIN_TipoExtra(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FFIN_TipoExtra"));
    setWindowTitle(QStringLiteral("Tipos de Valores Extras para Pagamento"));
    SetFiltroVisivel(false);
}

TFFIN_TipoExtra_Cadastro::TFFIN_TipoExtra_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edNomeTipoValor(new TkvTextEdit)
    , edCodPlanoConta(kvFinContaContabil({}, poDono))
    , edConsDebito(new TkvSimNaoComboBoxDB)
    , edBoolAtivo(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FFIN_TipoExtra_Cadastro"));
    edNomeTipoValor->setMaxLength(100);
    edNomeTipoValor->setMinimumWidth(360);
    // The account entry names a second column, V_PLANOCONTA, the readable text that goes with its
    // code.
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Descrição:"), edNomeTipoValor, "edNomeTipoValor", "NOMETIPOVALOR"},
                             {QStringLiteral("Conta Contábil:"), edCodPlanoConta, "edCodPlanoConta", "CODPLANOCONTA", "V_PLANOCONTA"},
                             {QStringLiteral("Compõe Débito:"), edConsDebito, "edConsDebito", "CONSDEBITO"},
                             {QStringLiteral("Ativo:"), edBoolAtivo, "edBoolAtivo", "BOOLATIVO"}});
}
