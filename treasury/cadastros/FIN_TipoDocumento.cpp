/*
 * Lists and edits the document types of the treasury. The controller sets the query, the columns
 * and the defaults, and writes each insert, change or delete through one package call; the edit
 * form binds its controls to the same column names. The posting kind steers the form: it decides
 * whether the ledger account is shown and required. That rule runs when the form is prepared and
 * again when the kind changes.
 */
#include "FIN_TipoDocumento.h"

#include "FIN_Regras.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "Pkgfin.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmFIN_TipoDocumento> GRegistro;

TdmFIN_TipoDocumento::TdmFIN_TipoDocumento(QObject *AOwner) : T_dmRegistroFinanceiro(AOwner)
{
    setObjectName(QStringLiteral("dmFIN_TipoDocumento"));
    DefineLista(QStringLiteral("c.*"), QStringLiteral("vw_fin_tipodocumento"), QStringLiteral("c.CODTipoDocumento"),
                QStringLiteral("CODTipoDocumento"));
    // The width 0 columns hold the codes that the edit form's lookups are bound to; the table
    // shows their V_ texts instead.
    SetColunas({{"CODTIPODOCUMENTO", "Código", 60},
                {"NOMETIPODOCUMENTO", "Tipo do documento", 200},
                {"CONSPERMITERECEBIMENTO", "Usa em recebimento", 80},
                {"V_TIPODEBITO", "Tipo do débito", 170},
                {"V_ESTRUTURA", "Conta para débito", 100},
                {"V_NOMECONTA", "Nome da conta de débito", 180},
                {"V_TPFAVORECIDO", "Tipo do favorecido", 110},
                {"V_TIPOPAGAMENTO", "Tipo do pagamento", 120},
                {"V_CREDITOPISCOFINS", "Crédito de PIS/COFINS", 150},
                {"CONSATIVO", "Ativo", 55},
                {"CONSPERMITEPAGAMENTO", "Permite contas a pagar", 80},
                {"CONSLIVROFISCAL", "Livro Fiscal", 70},
                {"BOOLEXIGEANEXO", "Exige Anexo", 70},
                {"CONSTIPODEBITO", "CONSTIPODEBITO", 0, false},
                {"CODPLANOCONTA", "CODPLANOCONTA", 0, false},
                {"CONSTPFAVORECIDO", "CONSTPFAVORECIDO", 0, false},
                {"CONSTIPOPAGAMENTO", "CONSTIPOPAGAMENTO", 0, false},
                {"CONSCREDITOPISCOFINS", "CONSCREDITOPISCOFINS", 0, false}},
               {{"CODTIPODOCUMENTO", TkvTipoResumo::Contagem, QStringLiteral("%1 item(ns)")}});
    SetColunasSimNao({QStringLiteral("CONSPERMITERECEBIMENTO"), QStringLiteral("CONSATIVO"),
                      QStringLiteral("CONSPERMITEPAGAMENTO"), QStringLiteral("CONSLIVROFISCAL"), QStringLiteral("BOOLEXIGEANEXO")});
    // A new type: allowed in receipts and payables, in the fiscal book, active.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        // These flags start at 1 so that a new type is usable without further choices.
        for (const char *LsCampo : {"CONSPERMITERECEBIMENTO", "CONSPERMITEPAGAMENTO", "CONSLIVROFISCAL", "CONSATIVO"})
            Sender->FieldByName(QLatin1String(LsCampo)).SetValue(1);
        Sender->FieldByName(QStringLiteral("BOOLEXIGEANEXO")).SetValue(0);
    });
    // Called with a one-letter action. I, U and D all reach the same procedure, which gets the
    // letter as its first argument, so a delete also sends the row's other fields.
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        // Check, lock and refresh are acknowledged without a call.
        if (Action != u'I' && Action != u'U' && Action != u'D') {
            Applied = true;
            return;
        }
        // Created at the first write and kept for later ones, because the session comes from the
        // dataset that is being written.
        if (!FpPkg)
            FpPkg = std::make_unique<TPkgfin>(Sender->Session());
        const auto F = [Sender](const char *psCampo) { return Sender->FieldByName(QLatin1String(psCampo)).AsVariant(); };
        QVariant LvCodigo = F("CODTIPODOCUMENTO");
        // The arguments go by position, not by name, so a field added or moved here must follow
        // the procedure's own order.
        FpPkg->Tipodocumentocad(QString(Action), LvCodigo, F("NOMETIPODOCUMENTO"), F("CONSPERMITERECEBIMENTO"),
                                F("CONSTIPODEBITO"), F("CODPLANOCONTA"), F("CONSTPFAVORECIDO"), F("CONSTIPOPAGAMENTO"),
                                F("CONSCREDITOPISCOFINS"), F("CONSATIVO"), F("CONSPERMITEPAGAMENTO"), F("CONSLIVROFISCAL"),
                                F("BOOLEXIGEANEXO"));
        // Set only after the call returns: if it throws, the row is not reported as applied.
        Applied = true;
        NewRowId.clear();
    });
}

// Defined here and not in the class, because deleting the TPkgfin held by FpPkg needs the complete
// type that Pkgfin.h brings in.
TdmFIN_TipoDocumento::~TdmFIN_TipoDocumento() = default;

void TdmFIN_TipoDocumento::PreencheParametros()
{
    // The base goes first so that the classes and names below replace its own settings.
    T_dmRegistroFinanceiro::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFIN_TipoDocumento>());
    SetClasseFormCadastro(ClasseForm<TFFIN_TipoDocumento_Cadastro>());
    SetNomeObjeto(QStringLiteral("Tipos de Documentos"));
    FsTipoPesquisa.clear();
}

TFFIN_TipoDocumento::TFFIN_TipoDocumento(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FFIN_TipoDocumento"));
    setWindowTitle(QStringLiteral("Contabilização - Parametrização de Tipos de Documento do Financeiro"));
    SetFiltroVisivel(false);
}

// Each kvFinConstante call picks a group of vw_fin_constante by number, and the ledger lookup is
// limited to the account kinds listed. These lookups read their rows while the form is being
// built, so poDono must already be able to supply its session.
TFFIN_TipoDocumento_Cadastro::TFFIN_TipoDocumento_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodTipoDocumento(new TkvTextEdit)
    , edNomeTipoDocumento(new TkvTextEdit)
    , edConsTpFavorecido(kvFinConstante(6, poDono))
    , edConsPermiteRecebimento(new TkvSimNaoComboBoxDB)
    , edConsTipoPagamento(kvFinConstante(23, poDono))
    , edConsAtivo(new TkvSimNaoComboBoxDB)
    , edConsPermitePagamento(new TkvSimNaoComboBoxDB)
    , edConsLivroFiscal(new TkvSimNaoComboBoxDB)
    , edBoolExigeAnexo(new TkvSimNaoComboBoxDB)
    , edConsTipoDebito(kvFinConstante(78, poDono))
    , edConsCreditoPisCofins(kvFinConstante(41, poDono))
    , edCodPlanoConta(kvFinContaContabil({cctAtivo, cctPassivo, cctReceitaBruta, cctAcresimosDescontos, cctCustos,
                                          cctDespesasAdministrativas, cctReceitasDespesasFinanceiras, cctOutrasReceitasDespesas,
                                          cctCustoAdministrativo},
                                         poDono))
{
    setObjectName(QStringLiteral("FFIN_TipoDocumento_Cadastro"));
    edCodTipoDocumento->setReadOnly(true);
    edCodTipoDocumento->setFocusPolicy(Qt::NoFocus);
    // A new type has no code before it is saved, so the read-only field has to accept being empty.
    edCodTipoDocumento->Validador().SetPodeVazio(true);
    edCodTipoDocumento->setFixedWidth(100);
    edNomeTipoDocumento->setMaxLength(100);
    edNomeTipoDocumento->setMinimumWidth(360);
    // The posting kind and the tax credit may be left blank. A blank kind still calls for a ledger
    // account, as ExigeContaContabil treats it like any kind other than 122.
    edConsTipoDebito->Validador().SetPodeVazio(true);
    edConsCreditoPisCofins->Validador().SetPodeVazio(true);
    kvAdicionaItensCadastro(
        this, NovoLayoutItens(),
        {{QStringLiteral("Código:"), edCodTipoDocumento, "edCodTipoDocumento", "CODTIPODOCUMENTO"},
         {QStringLiteral("Descrição:"), edNomeTipoDocumento, "edNomeTipoDocumento", "NOMETIPODOCUMENTO"},
         {QStringLiteral("Tipo do Favorecido:"), edConsTpFavorecido, "edConsTpFavorecido", "CONSTPFAVORECIDO", "V_TPFAVORECIDO"},
         {QStringLiteral("Usa em recebimento:"), edConsPermiteRecebimento, "edConsPermiteRecebimento", "CONSPERMITERECEBIMENTO"},
         {QStringLiteral("Tipo de Pagamento:"), edConsTipoPagamento, "edConsTipoPagamento", "CONSTIPOPAGAMENTO", "V_TIPOPAGAMENTO"},
         {QStringLiteral("Ativo:"), edConsAtivo, "edConsAtivo", "CONSATIVO"},
         {QStringLiteral("Usa em contas a pagar:"), edConsPermitePagamento, "edConsPermitePagamento", "CONSPERMITEPAGAMENTO"},
         {QStringLiteral("Gera livro fiscal:"), edConsLivroFiscal, "edConsLivroFiscal", "CONSLIVROFISCAL"},
         {QStringLiteral("Exige anexo:"), edBoolExigeAnexo, "edBoolExigeAnexo", "BOOLEXIGEANEXO"},
         {QStringLiteral("Tipo da contabilização:"), edConsTipoDebito, "edConsTipoDebito", "CONSTIPODEBITO", "V_TIPODEBITO"},
         {QStringLiteral("Crédito PIS/COFINS:"), edConsCreditoPisCofins, "edConsCreditoPisCofins", "CONSCREDITOPISCOFINS",
          "V_CREDITOPISCOFINS"},
         {QStringLiteral("Conta contábil:"), edCodPlanoConta, "edCodPlanoConta", "CODPLANOCONTA", "V_NOMECONTA"}});
    // Connected after the controls have been added to the form, so AplicaTipoDebito finds the
    // account's item in place when it shows or hides it.
    connect(edConsTipoDebito, &TkvComboBoxLookupComum::ValorMudou, this, &TFFIN_TipoDocumento_Cadastro::AplicaTipoDebito);
}

void TFFIN_TipoDocumento_Cadastro::AplicaTipoDebito()
{
    // With kind 122 the posting takes the accounts of the title, so LbConta is false, the account
    // is hidden and may stay empty. With another kind, or none, it is shown and required.
    const bool LbConta = kvFinRegras::ExigeContaContabil(edConsTipoDebito->EditValue());
    kvMostraItem(edCodPlanoConta, LbConta);
    // Goes together with the visibility: a hidden field that was still required would stop the
    // user with nothing on screen to fill in.
    edCodPlanoConta->Validador().SetPodeVazio(!LbConta);
}

void TFFIN_TipoDocumento_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    // Applied once by hand because the record opened may bring no change signal. It comes after
    // the base's preparation so that its choice of visible items is the last one.
    AplicaTipoDebito();
}
