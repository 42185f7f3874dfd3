/*
 * Builds the small edit dialogs for a company's details: parameters, invoice types, tax regime,
 * taxes, accounting events, shareholder structures, partners and issuers. Each constructor creates
 * its controls through the local helpers, which fix the name, limits and whether empty is allowed,
 * then hands them to Item, which places them and ties them to a field of the record being edited.
 * Lookups are given their query and the owner's database session before they are opened, so the
 * owner passed to a dialog also decides where its lists are read from. No dialog here moves values
 * or saves by itself; that is left to the T_FormCadastro base and the bound data source.
 */
#include "PCTB_EmpresaDetalhes.h"
#include "kvEmpresaControles.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "gxr_SubEditorPessoa.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>

using kvEmpresaControles::Data;

namespace {

// Texts as the dialogs declare them: name, then whether empty is allowed, then the length.
TkvTextEdit *Texto(const char *psNome, bool pbPodeVazio = false, int piTamanho = 0)
{
    // The shared helper takes the length before the empty flag, the reverse of this wrapper. Both
    // convert silently between int and bool, so swapping them would still compile.
    return kvEmpresaControles::Texto(psNome, piTamanho, pbPodeVazio);
}

// Whole number between piMinimo and piMaximo. The validator lets unfinished input stand while
// typing: with 1900 to 2999, "19" can be typed but is not yet acceptable. Whether the field may
// stay empty is a separate rule, set by pbPodeVazio.
TkvTextEdit *Inteiro(const char *psNome, int piMinimo, int piMaximo, bool pbPodeVazio)
{
    TkvTextEdit *LpEdit = Texto(psNome, pbPodeVazio);
    // The edit is the validator's parent, so the validator is freed together with it.
    LpEdit->setValidator(new QIntValidator(piMinimo, piMaximo, LpEdit));
    LpEdit->setFixedWidth(90);
    return LpEdit;
}

// Shows a value the user can neither change nor reach with Tab. Empty is allowed because a
// required field that cannot be typed into would leave the user no way to satisfy it.
TkvTextEdit *TextoFixo(const char *psNome)
{
    TkvTextEdit *LpEdit = Texto(psNome, true);
    LpEdit->setReadOnly(true);
    LpEdit->setFocusPolicy(Qt::NoFocus);
    return LpEdit;
}

// A rate in percent, up to four decimals.
TkvCurrencyEditDB *Percentual(const char *psNome)
{
    auto *LpEdit = new TkvCurrencyEditDB;
    LpEdit->setObjectName(QLatin1String(psNome));
    LpEdit->setDecimals(4);
    // The number is the percentage itself: 1.65% is entered as 1.65, not 0.0165. The upper limit
    // of 100 relies on that.
    LpEdit->setRange(0, 100);
    LpEdit->setFixedWidth(120);
    // Empty is accepted, so a rate can be left unset instead of being forced to zero.
    LpEdit->Validador().SetPodeVazio(true);
    return LpEdit;
}

// Lookup filled by a query. The callers' queries alias the stored key as Codigo and the readable
// text with a DESC_ prefix; keep to that pattern when adding one.
TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL, QObject *poDono, bool pbPodeVazio)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetSQLText(psSQL);
    LpLookup->SetSessaoORCL(kvControlesPessoa::SessaoDoDono(poDono));
    LpLookup->Validador().SetPodeVazio(pbPodeVazio);
    // Opening comes last: the query and the session must already be in place when the list is
    // read.
    LpLookup->Abrir(kvfaAbrir);
    return LpLookup;
}

// Lookup over one group of constants, chosen by piGrupo. It is opened here, so callers get a list
// ready for binding.
TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo, QObject *poDono)
{
    TkvComboBoxLookupConstante *LpLookup = kvControlesPessoa::Constante(psNome, piGrupo, kvControlesPessoa::SessaoDoDono(poDono));
    LpLookup->Abrir(kvfaAbrir);
    return LpLookup;
}

// Places a captioned control and binds it to psCampo (psMostra: a lookup's shown text).
void Item(T_FormCadastro &pForm, QFormLayout *poLayout, const QString &psCaption, QWidget *poControle,
          const char *psCampo, const char *psMostra = nullptr)
{
    // The helpers create controls without a parent, so one that is never passed through here would
    // be neither shown nor bound. Without psMostra an empty display field is passed, which suits
    // plain edits; lookups name two fields, such as CONSREGIME for the code and V_REGIME for its
    // text.
    pForm.AdicionaItem(poLayout, psCaption, poControle);
    pForm.dsEdicao->Liga(poControle, QLatin1String(psCampo), psMostra ? QLatin1String(psMostra) : QString());
}

}  // namespace

// The name is required, up to 100 characters; the value may be empty and takes up to 4000.
TFGXR_Empresa_CadParam::TFGXR_Empresa_CadParam(QObject *poDono)
    : T_FormCadastro(poDono)
    , edParamNome(Texto("edParamNome", false, 100))
    , edParamValor(Texto("edParamValor", true, 4000))
    , edConsPublico(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FGXR_Empresa_CadParam"));
    edConsPublico->setObjectName(QStringLiteral("edConsPublico"));
    edParamNome->setMinimumWidth(300);
    // Whether a parameter is public is the maker's decision.
    edConsPublico->setEnabled(IkvAplicacao::DadosLogonAtuais().AdminKOVA);
    QFormLayout *LpItens = NovoLayoutItens();
    Item(*this, LpItens, QStringLiteral("Parâmetro:"), edParamNome, "PARAMNOME");
    Item(*this, LpItens, QStringLiteral("Valor:"), edParamValor, "PARAMVALOR");
    Item(*this, LpItens, QStringLiteral("Público:"), edConsPublico, "CONSPUBLICO");
}

// Both types come from constant groups, 21 for the invoice and 22 for the emission. Series, model
// and start date may be left empty.
TFGXR_Empresa_CadNF::TFGXR_Empresa_CadNF(QObject *poDono)
    : T_FormCadastro(poDono)
    , edConsTpNF(Constante("edConsTpNF", 21, poDono))
    , edConsTpEmissao(Constante("edConsTpEmissao", 22, poDono))
    , edSerie(Texto("edSerie", true, 10))
    , edModelo(Texto("edModelo", true, 10))
    , edDtImplantacao(Data("edDtImplantacao", true))
{
    setObjectName(QStringLiteral("FGXR_Empresa_CadNF"));
    QFormLayout *LpItens = NovoLayoutItens();
    Item(*this, LpItens, QStringLiteral("Tipo da nota fiscal:"), edConsTpNF, "CONSTPNF", "V_TPNF");
    Item(*this, LpItens, QStringLiteral("Tipo da emissão:"), edConsTpEmissao, "CONSTPEMISSAO", "V_TPEMISSAO");
    Item(*this, LpItens, QStringLiteral("Série:"), edSerie, "SERIE");
    Item(*this, LpItens, QStringLiteral("Modelo:"), edModelo, "MODELO");
    Item(*this, LpItens, QStringLiteral("Data de implantação:"), edDtImplantacao, "DTIMPLANTACAO");
}

// The year is required and must lie between 1900 and 2999. Regime and incidence are picked from
// constant groups 29 and 131.
TFPCTB_EmpresaCadRegime::TFPCTB_EmpresaCadRegime(QObject *poDono)
    : T_FormCadastro(poDono)
    , edAnoReferencia(Inteiro("edAnoReferencia", 1900, 2999, false))
    , edConsRegime(Constante("edConsRegime", 29, poDono))
    , edConsIncidTrib(Constante("edConsIncidTrib", 131, poDono))
{
    setObjectName(QStringLiteral("FPCTB_EmpresaCadRegime"));
    QFormLayout *LpItens = NovoLayoutItens();
    Item(*this, LpItens, QStringLiteral("Ano:"), edAnoReferencia, "ANOREFERENCIA");
    Item(*this, LpItens, QStringLiteral("Regime:"), edConsRegime, "CONSREGIME", "V_REGIME");
    Item(*this, LpItens, QStringLiteral("Incide Tributação:"), edConsIncidTrib, "CONSINCIDTRIB", "V_INCIDTRIB");
}

// Only the two rates can be edited; the tax name is there to show which row is open.
TFGXR_Empresa_CadImposto::TFGXR_Empresa_CadImposto(QObject *poDono)
    : T_FormCadastro(poDono)
    , edImposto(TextoFixo("edImposto"))
    , edAliquotaRet(Percentual("edAliquotaRet"))
    , edAliquotaPag(Percentual("edAliquotaPag"))
{
    setObjectName(QStringLiteral("FGXR_Empresa_CadImposto"));
    QFormLayout *LpItens = NovoLayoutItens();
    Item(*this, LpItens, QStringLiteral("Imposto:"), edImposto, "IMPOSTO");
    Item(*this, LpItens, QStringLiteral("Alíquota de Retenção:"), edAliquotaRet, "ALIQUOTARET");
    Item(*this, LpItens, QStringLiteral("Alíquota pagamento:"), edAliquotaPag, "ALIQUOTAPAG");
}

// The event itself is fixed; the user picks its account and, optionally, the data for the
// withholding payment. The supplier list holds only rows whose consSituacao is 151, sorted by
// V_Apelido.
TFGXR_Empresa_CadEventoCtb::TFGXR_Empresa_CadEventoCtb(QObject *poDono)
    : T_FormCadastro(poDono)
    , edEvento(TextoFixo("edEvento"))
    , edCodPlanoConta(new TkvComboBoxLookupCContabil)
    , edCodFornecedor(Lookup("edCodFornecedor",
                             QStringLiteral("SELECT f.CodFornecedor AS Codigo, f.V_Apelido AS \"DESC_Fornecedor\", "
                                            "f.V_Nome AS \"MOST_Nome\" FROM vw_glb_fornecedor f WHERE f.consSituacao = 151 "
                                            "ORDER BY f.V_Apelido"),
                             poDono, true))
    , edDiaVencimento(Inteiro("edDiaVencimento", 1, 31, true))
    , edCodTipoDocumento(Lookup("edCodTipoDocumento",
                                QStringLiteral("SELECT t.CodTipoDocumento AS Codigo, t.DescrTipoDocumento AS "
                                               "\"DESC_Tipo do documento\" FROM vw_fin_tipodocumentoativo t "
                                               "ORDER BY t.DescrTipoDocumento"),
                                poDono, true))
{
    setObjectName(QStringLiteral("FGXR_Empresa_CadEventoCtb"));
    edCodPlanoConta->setObjectName(QStringLiteral("edCodPlanoConta"));
    // This control is not made by Lookup, so its name, session, empty rule and opening are set by
    // hand. The account types must be set before Abrir, like the session.
    edCodPlanoConta->SetTipo({cctContasResultado, cctAtivo, cctPassivo, cctReceitaBruta, cctAcresimosDescontos, cctCustos,
                              cctDespesasAdministrativas, cctReceitasDespesasFinanceiras, cctOutrasReceitasDespesas,
                              cctCustoAdministrativo});
    edCodPlanoConta->SetSessaoORCL(kvControlesPessoa::SessaoDoDono(poDono));
    edCodPlanoConta->Validador().SetPodeVazio(true);
    edCodPlanoConta->setMinimumWidth(360);
    edCodPlanoConta->Abrir(kvfaAbrir);
    QFormLayout *LpItens = NovoLayoutItens();
    Item(*this, LpItens, QStringLiteral("Evento:"), edEvento, "EVENTO");
    Item(*this, LpItens, QStringLiteral("Conta contábil:"), edCodPlanoConta, "CODPLANOCONTA", "CONTACONTABIL");
    auto *LpGrupo = new QGroupBox(QStringLiteral("Criação de pagamento de retenção"));
    LpGrupo->setObjectName(QStringLiteral("grPagamentoRetencao"));
    LayoutCadastro()->addWidget(LpGrupo);
    // Passing the group box puts these rows inside it instead of in the dialog's main list. None
    // of the three is required, so an event can have an account without payment data.
    QFormLayout *LpRetencao = NovoLayoutItens(LpGrupo);
    Item(*this, LpRetencao, QStringLiteral("Fornecedor:"), edCodFornecedor, "CODFORNECEDOR", "NOMEFORNECEDOR");
    Item(*this, LpRetencao, QStringLiteral("Dia vencimento:"), edDiaVencimento, "DIAVENCIMENTO");
    Item(*this, LpRetencao, QStringLiteral("Tipo do documento:"), edCodTipoDocumento, "CODTIPODOCUMENTO", "TIPODOCUMENTO");
}

// Asks only for the date of the change, which is required; the partners of the structure have
// their own dialog.
TFPCTB_empresa_cadastroQuadroSocio::TFPCTB_empresa_cadastroQuadroSocio(QObject *poDono)
    : T_FormCadastro(poDono), edDtAlteracao(Data("edDtAlteracao", false))
{
    setObjectName(QStringLiteral("FPCTB_empresa_cadastroQuadroSocio"));
    Item(*this, NovoLayoutItens(), QStringLiteral("Data da alteração:"), edDtAlteracao, "DTALTERACAO");
}

// The partner is required and is picked from all persons in vw_glb_pessoa, sorted by name; the
// list is not narrowed to the current company. The other fields may stay empty. The country code
// starts at 1, while the ECF qualification accepts 0 as a real value, distinct from empty.
TFPCTB_empresa_cadastroSocio::TFPCTB_empresa_cadastroSocio(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodSocio(Lookup("edCodSocio",
                        QStringLiteral("SELECT p.CodPessoa AS Codigo, p.Nome AS \"DESC_Nome\", p.Documento AS "
                                       "\"MOST_CPF/CNPJ\" FROM vw_glb_pessoa p ORDER BY p.Nome"),
                        poDono, false))
    , edDtSaida(Data("edDtSaida", true))
    , edCodPais(Inteiro("edCodPais", 1, 9999, true))
    , edQualifECF(Inteiro("edQualifECF", 0, 99, true))
    , edPercCapital(Percentual("edPercCapital"))
{
    setObjectName(QStringLiteral("FPCTB_empresa_cadastroSocio"));
    edCodSocio->setMinimumWidth(360);
    QFormLayout *LpItens = NovoLayoutItens();
    Item(*this, LpItens, QStringLiteral("Sócio:"), edCodSocio, "CODSOCIO", "NOME");
    Item(*this, LpItens, QStringLiteral("Data de saída:"), edDtSaida, "DTSAIDA");
    Item(*this, LpItens, QStringLiteral("País (código):"), edCodPais, "CODPAIS");
    Item(*this, LpItens, QStringLiteral("Qualificação ECF:"), edQualifECF, "QUALIFECF");
    Item(*this, LpItens, QStringLiteral("% Capital:"), edPercCapital, "PERCCAPITAL");
}

// The city is required and shown as "city / state", so towns sharing a name in two states can be
// told apart. ORDER BY 2 sorts by that combined text, the second column, so changing the column
// order would change the sorting. The inner join leaves out cities whose state has no row in
// vw_glb_estado.
TFGXR_Empresa_CadEmissor::TFGXR_Empresa_CadEmissor(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodEstadoCidade(Lookup("edCodEstadoCidade",
                               QStringLiteral("SELECT c.CodEstadoCidade AS Codigo, c.Cidade || ' / ' || e.Sigla AS "
                                              "\"DESC_Município\" FROM vw_glb_estadocidade c JOIN vw_glb_estado e "
                                              "ON e.CodEstado = c.CodEstado ORDER BY 2"),
                               poDono, false))
    , edInscricaoMunicipal(Texto("edInscricaoMunicipal", true, 30))
    , edVersaoEnvio(Inteiro("edVersaoEnvio", 1, 99999, true))
{
    setObjectName(QStringLiteral("FGXR_Empresa_CadEmissor"));
    QFormLayout *LpItens = NovoLayoutItens();
    Item(*this, LpItens, QStringLiteral("Município:"), edCodEstadoCidade, "CODESTADOCIDADE", "MUNICIPIO");
    Item(*this, LpItens, QStringLiteral("Inscrição municipal:"), edInscricaoMunicipal, "INSCRICAOMUNICIPAL");
    Item(*this, LpItens, QStringLiteral("Versão biblioteca:"), edVersaoEnvio, "VERSAOENVIO");
}
