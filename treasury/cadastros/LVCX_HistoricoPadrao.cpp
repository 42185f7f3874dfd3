/*
 * Keeps the list of standard cash-book texts and the form that edits one of them. The module reads
 * the view, gives a new row its starting value and hands saves to the package procedure, whose
 * answers return to the row. The edit form leaves most of its fields optional, since a history may
 * preset only some of an entry's values. Its controls reach the row by column name, so the names
 * in the grid, the new-row handler and the form have to agree.
 */
#include "LVCX_HistoricoPadrao.h"

#include "FIN_Controles.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "Pkgfin.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmLVCX_HistoricoPadrao> GRegistro;

TdmLVCX_HistoricoPadrao::TdmLVCX_HistoricoPadrao(QObject *AOwner) : T_dmRegistroFinanceiro(AOwner)
{
    setObjectName(QStringLiteral("dmLVCX_HistoricoPadrao"));
    DefineLista(QStringLiteral("c.*"), QStringLiteral("vw_fin_historicopadrao"), QStringLiteral("c.CodHistorico"),
                QStringLiteral("CodHistorico"));
    // Three of the hidden code columns come with a readable V_ column under a like name, and
    // CONSCOMPESAPADRAO goes with V_COMPENSAPADRAO. The grid shows the text while the edit form
    // stores the code. Keep the spelling of CONSCOMPESAPADRAO as it is here, since the new-row
    // handler and the form look it up by that name.
    SetColunas({{"CODHISTORICO", "Código", 60},
                {"DESCRHISTORICO", "Descrição", 240},
                {"V_COMPENSAPADRAO", "Compensado", 80},
                {"DOCUMENTOPADRAO", "Documento", 90},
                {"VALORPADRAO", "Valor", 90, true, QStringLiteral("#,##0.00")},
                {"V_CLASSIFICACAO", "Classificação", 220},
                {"V_PLANOCONTA", "Plano de Contas", 220},
                {"V_CCUSTO", "Centro de Custos", 180},
                {"HISTORICOPADRAO", "Histórico", 200, false},
                {"CONSCOMPESAPADRAO", "CONSCOMPESAPADRAO", 0, false},
                {"CODCLASSIFICACAO", "CODCLASSIFICACAO", 0, false},
                {"CODPLANOCONTA", "CODPLANOCONTA", 0, false},
                {"CODCCUSTO", "CODCCUSTO", 0, false}},
               {{"CODHISTORICO", TkvTipoResumo::Contagem, QStringLiteral("%1 item(ns)")}});
    // A new history starts as not cleared (0), so this column has a value even if the user never
    // opens its combo box.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CONSCOMPESAPADRAO")).SetValue(0);
    });
    // The code and row id the procedure gives come back into the row.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CADHISTORICOPADRAO")));
}

void TdmLVCX_HistoricoPadrao::PreencheParametros()
{
    T_dmRegistroFinanceiro::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFLVCX_HistoricoPadrao>());
    SetClasseFormCadastro(ClasseForm<TFLVCX_HistoricoPadrao_Cadastro>());
    SetNomeObjeto(QStringLiteral("Histórico Padrão"));
    // Cleared after the base call, so a value the base may have put there does not survive.
    FsTipoPesquisa.clear();
    FbMaximizado = true;
}

TFLVCX_HistoricoPadrao::TFLVCX_HistoricoPadrao(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FLVCX_HistoricoPadrao"));
    setWindowTitle(QStringLiteral("Histórico Padrão"));
    SetFiltroVisivel(false);
}

TFLVCX_HistoricoPadrao_Cadastro::TFLVCX_HistoricoPadrao_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodHistorico(new TkvTextEdit)
    , edDescrHistorico(new TkvTextEdit)
    , edConsCompensaPadrao(kvNovoLookupConstante(0, kvSessaoDoDono(poDono)))
    , edDocumentoPadrao(new TkvTextEdit)
    , edHistoricoPadrao(new TkvMemo)
    , edValorPadrao(new TkvCurrencyEditDB)
    // The analytic classifications of the cash book.
    , edCodClassificacao(kvNovoLookup(QStringLiteral("SELECT c.CodClassificacao AS Codigo, c.DescricaoMostra AS \"MOST_Classificação\", "
                                                     "c.Estrutura FROM vw_fin_classificacao c "
                                                     "WHERE c.consUso > 120 AND c.boolLivroCaixa = 1 ORDER BY 3"),
                                      kvSessaoDoDono(poDono)))
    , edCodCCusto(new TkvComboBoxLookupCCusto)
    , edCodPlanoConta(kvFinContaContabil({}, poDono))
{
    setObjectName(QStringLiteral("FLVCX_HistoricoPadrao_Cadastro"));
    // The database gives the code, so the user can neither type in the field nor reach it with the
    // keyboard.
    edCodHistorico->setReadOnly(true);
    edCodHistorico->setFocusPolicy(Qt::NoFocus);
    // A new row has no code until the procedure returns one; a required field here would stop the
    // first save.
    edCodHistorico->Validador().SetPodeVazio(true);
    edCodHistorico->setFixedWidth(100);
    edDescrHistorico->setMaxLength(100);
    edDescrHistorico->setMinimumWidth(360);
    edDocumentoPadrao->setMaxLength(30);
    edDocumentoPadrao->Validador().SetPodeVazio(true);
    edHistoricoPadrao->setFixedHeight(70);
    edHistoricoPadrao->Validador().SetPodeVazio(true);
    // An empty amount is allowed and differs from zero: it means the history presets no value.
    edValorPadrao->Validador().SetPodeVazio(true);
    edCodClassificacao->setMinimumWidth(360);
    edCodClassificacao->Validador().SetPodeVazio(true);
    edCodCCusto->Validador().SetPodeVazio(true);
    edCodCCusto->setMinimumWidth(360);
    // This lookup is made with a plain new, without the session that the factory calls above
    // receive, so it gets one here. That must come before the list is opened below.
    edCodCCusto->SetSessaoORCL(kvSessaoDoDono(poDono));
    // The list is opened only when the owner or the application has a session to query with;
    // without either, the form can still be built.
    if (kvSessaoDoDono(poDono) || TkvComboBoxLookupComum::SessaoAplicacao())
        edCodCCusto->Abrir(kvfaAbrir);
    edCodPlanoConta->Validador().SetPodeVazio(true);
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Código:"), edCodHistorico, "edCodHistorico", "CODHISTORICO"},
                             {QStringLiteral("Descrição:"), edDescrHistorico, "edDescrHistorico", "DESCRHISTORICO"},
                             {QStringLiteral("Compensado:"), edConsCompensaPadrao, "edConsCompensaPadrao", "CONSCOMPESAPADRAO",
                              "V_COMPENSAPADRAO"},
                             {QStringLiteral("Documento:"), edDocumentoPadrao, "edDocumentoPadrao", "DOCUMENTOPADRAO"},
                             {QStringLiteral("Histórico:"), edHistoricoPadrao, "edHistoricoPadrao", "HISTORICOPADRAO"},
                             {QStringLiteral("Valor:"), edValorPadrao, "edValorPadrao", "VALORPADRAO"},
                             {QStringLiteral("Classificação:"), edCodClassificacao, "edCodClassificacao", "CODCLASSIFICACAO",
                              "V_CLASSIFICACAO"},
                             {QStringLiteral("Centro de Custo:"), edCodCCusto, "edCodCCusto", "CODCCUSTO", "V_CCUSTO"},
                             {QStringLiteral("Conta contábil:"), edCodPlanoConta, "edCodPlanoConta", "CODPLANOCONTA",
                              "V_PLANOCONTA"}});
}
