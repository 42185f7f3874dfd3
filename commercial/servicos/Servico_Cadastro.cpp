/*
 * Builds and runs the edit form of a service type. The constructor creates and names the controls,
 * opens the lookups, lays everything out, binds each field to a column through dsEdicao and
 * attaches the four detail grids to the module's datasets. PreparaCampos then enables or locks the
 * details according to the action, ValidaCampos adds the rule for the reduction texts, and
 * GravaDados commits and lets the caches settle. The detail buttons change nothing themselves:
 * they call the module, which works on the same datasets the grids show.
 */
#include "Servico_Cadastro.h"

#include "Servico.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// ValidaCampos puts these messages inside an HTML list item, so a character such as < or & in them
// would have to be escaped.
const QString TFCTCL_Servico_Cadastro::CsMsgReducaoMateriais = QStringLiteral(
    "Informe um texto para a descrição da nota fiscal a ser utilizado quando houver redução da base de cálculo da "
    "retenção do INSS por fornecimento de materiais.");
const QString TFCTCL_Servico_Cadastro::CsMsgReducaoBeneficios = QStringLiteral(
    "Informe um texto para a descrição da nota fiscal a ser utilizado quando houver redução da base de cálculo da "
    "retenção do INSS por fornecimento de benefícios.");

namespace {

// The box gets no caption here; its text is the label passed to AdicionaItem. It is created
// without a parent, like the other controls of these helpers, and finds its place when the
// constructor lays it out.
TkvCheckBox *Opcao(const char *psNome)
{
    auto *LpOpcao = new TkvCheckBox;
    LpOpcao->setObjectName(QLatin1String(psNome));
    return LpOpcao;
}

// The query is only stored here; the constructor opens it later through AbreLookup. The queries
// given to it name their columns Codigo and Descricao, the stored value and the text shown, and a
// new one should keep those aliases.
TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL, bool pbPodeVazio)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetSQLText(psSQL);
    LpLookup->Validador().SetPodeVazio(pbPodeVazio);
    LpLookup->setMinimumWidth(300);
    return LpLookup;
}

// Takes its rows from a constants view and group instead of a query of its own. PIS and COFINS use
// the same group, so both lists offer the same situations. It sets no rule on emptiness, unlike
// Lookup.
TkvComboBoxLookupConstante *CST(const char *psNome)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetConstanteView(QStringLiteral("vw_sped_constante"));
    LpLookup->SetConstanteGrupo(26);
    LpLookup->setMinimumWidth(300);
    return LpLookup;
}

// Returns the pointer with its own type, because setObjectName returns nothing: a control can so
// be created, named and stored in one member initializer.
template <typename T>
T *Nomeado(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// Limits the rate to 0 to 100. Whether it may be left empty is decided in the constructor, not
// here.
TkvCurrencyEditDB *Percentual(const char *psNome)
{
    auto *LpEdit = Nomeado(new TkvCurrencyEditDB, psNome);
    LpEdit->setRange(0, 100);
    LpEdit->setMaximumWidth(110);
    return LpEdit;
}

// Emptiness is allowed at this level because the text is required only under a condition;
// ValidaCampos checks that condition against the INSS rate.
TkvMemo *Memo(const char *psNome)
{
    auto *LpMemo = Nomeado(new TkvMemo, psNome);
    LpMemo->Validador().SetPodeVazio(true);
    LpMemo->setFixedHeight(60);
    return LpMemo;
}

// A tab of the details: its grid above its buttons.
QWidget *Aba(TkvGridDBTableView *poGrade, std::initializer_list<QPushButton *> paBotoes)
{
    auto *LpAba = new QWidget;
    // Constructed on the tab, the layout belongs to it, and the grid and buttons added below
    // become the tab's children. Disabling the tab therefore disables them all.
    auto *LpLayout = new QVBoxLayout(LpAba);
    LpLayout->addWidget(poGrade);
    auto *LpBotoes = new QHBoxLayout;
    for (QPushButton *LpBotao : paBotoes)
        LpBotoes->addWidget(LpBotao);
    // The stretch takes the spare width, which keeps the buttons together at the left.
    LpBotoes->addStretch();
    LpLayout->addLayout(LpBotoes);
    poGrade->setMinimumHeight(130);
    return LpAba;
}

}  // namespace

// The owner is expected to be the service type's module; with any other owner, or none, FpModulo
// is null and the form is built without its details' data. itContabil is not in the initializer
// list: it gets its value in the body, when its tab is made, and must not be used before that.
TFCTCL_Servico_Cadastro::TFCTCL_Servico_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodServico(kvEmpresaControles::Texto("edCodServico", 0, true))
    , edNomeServico(kvEmpresaControles::Texto("edNomeServico", 100, false))
    , edTextoNota(kvEmpresaControles::Texto("edTextoNota", 2000, false))
    , edCodLCP116(Lookup("edCodLCP116",
                         QStringLiteral("SELECT l.CodLCP116 AS Codigo, l.CodigoLCP116 || ' - ' || l.DescrLCP116 AS Descricao"
                                        " FROM vw_ctcl_servicolcp116 l WHERE l.consSintetico = 0 ORDER BY l.CodLCP116"),
                         true))
    , edServicoReinf(Lookup("edServicoReinf",
                            QStringLiteral("SELECT r.IdServicoReinf AS Codigo, r.Codigo || ' - ' || r.Descricao AS Descricao"
                                           " FROM vw_ctcl_servicoreinf r ORDER BY r.Codigo"),
                            true))
    , cbCalcSocial(Opcao("cbCalcSocial"))
    , cbLiberadoOS(Opcao("cbLiberadoOS"))
    , grpFiscal(Nomeado(new QGroupBox(QStringLiteral("Configuração fiscal")), "grpFiscal"))
    , edPercIRRF(Percentual("edPercIRRF"))
    , edBaseIR(Lookup("edBaseIR",
                      QStringLiteral("SELECT v.Codigo, v.Descricao FROM (VALUES (1, 'Valor bruto da nota'),"
                                     " (2, 'Valor líquido da nota')) v (Codigo, Descricao) ORDER BY v.Codigo"),
                      true))
    , cbISSSemDeducao(Opcao("cbISSSemDeducao"))
    , cbFixarMatriz(Opcao("cbFixarMatriz"))
    , edCSTPIS(CST("edCSTPIS"))
    , edCSTCOFINS(CST("edCSTCOFINS"))
    , grpINSS(Nomeado(new QGroupBox(QStringLiteral("INSS")), "grpINSS"))
    , edPercINSS(Percentual("edPercINSS"))
    , cbPodeReduzirBaseINSS(Opcao("cbPodeReduzirBaseINSS"))
    , edPercReduzBaseMaterial(Percentual("edPercReduzBaseMaterial"))
    , edTextoReducaoBaseINSS(Memo("edTextoReducaoBaseINSS"))
    , edTextoReducaoBeneficios(Memo("edTextoReducaoBeneficios"))
    , edCompTxtNFMateriais(kvEmpresaControles::Texto("edCompTxtNFMateriais", 500, true))
    , edCompTxtNFBeneficios(kvEmpresaControles::Texto("edCompTxtNFBeneficios", 500, true))
    , pcDetalhes(Nomeado(new QTabWidget, "pcDetalhes"))
    , grEmpresas(Nomeado(new TkvGridDBTableView, "grEmpresas"))
    , btnIncluirEmpresa(Nomeado(new QPushButton(QStringLiteral("Incluir Empresa")), "btnIncluirEmpresa"))
    , btnAlterarEmpresa(Nomeado(new QPushButton(QStringLiteral("Alterar")), "btnAlterarEmpresa"))
    , btnExcluirEmpresa(Nomeado(new QPushButton(QStringLiteral("Excluir Empresa")), "btnExcluirEmpresa"))
    , grMunicipios(Nomeado(new TkvGridDBTableView, "grMunicipios"))
    , btnIncluirMunicipio(Nomeado(new QPushButton(QStringLiteral("Incluir")), "btnIncluirMunicipio"))
    , btnAlterarMunicipio(Nomeado(new QPushButton(QStringLiteral("Alterar")), "btnAlterarMunicipio"))
    , btnExcluirMunicipio(Nomeado(new QPushButton(QStringLiteral("Excluir")), "btnExcluirMunicipio"))
    , grContas(Nomeado(new TkvGridDBTableView, "grContas"))
    , btnAlterarConta(Nomeado(new QPushButton(QStringLiteral("Alterar conta")), "btnAlterarConta"))
    , grSindicatos(Nomeado(new TkvGridDBTableView, "grSindicatos"))
    , btnIncluirSindicato(Nomeado(new QPushButton(QStringLiteral("Incluir")), "btnIncluirSindicato"))
    , btnExcluirSindicato(Nomeado(new QPushButton(QStringLiteral("Excluir")), "btnExcluirSindicato"))
    , FpModulo(qobject_cast<TdmCTCL_Servico *>(poDono))
{
    setObjectName(QStringLiteral("FCTCL_Servico_Cadastro"));
    setWindowTitle(QStringLiteral("Contratos - Edição de Tipos de Serviço"));
    // The code comes from the save, so it is shown and never typed. Without a focus policy the Tab
    // key skips it and typing starts at the description.
    edCodServico->setReadOnly(true);
    edCodServico->setFocusPolicy(Qt::NoFocus);
    edCodServico->setMaximumWidth(110);
    edNomeServico->setMinimumWidth(360);
    // The three rates must be filled in: a type without withholding is stated with an explicit 0,
    // the value ValidaCampos looks for in the INSS rate.
    edPercINSS->Validador().SetPodeVazio(false);
    edPercIRRF->Validador().SetPodeVazio(false);
    edPercReduzBaseMaterial->Validador().SetPodeVazio(false);
    // The casts give the braced list a single element type, since plain lookups and constant
    // lookups are different classes; without them the loop does not compile.
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edCodLCP116),
                                             static_cast<TkvComboBoxLookupComum *>(edServicoReinf),
                                             static_cast<TkvComboBoxLookupComum *>(edBaseIR),
                                             static_cast<TkvComboBoxLookupComum *>(edCSTPIS),
                                             static_cast<TkvComboBoxLookupComum *>(edCSTCOFINS)})
        AbreLookup(LpLookup, poDono);

    // Main data and the fiscal group at the left, the INSS group at the right, the details
    // below.
    auto *LpColunas = new QHBoxLayout;
    // Both columns get stretch 1 and share the width equally. The stretches at their ends keep the
    // groups at the top when one column is shorter than the other.
    auto *LpEsquerda = new QVBoxLayout;
    auto *LpPrincipal = new QWidget;
    auto *LpGrupos = new QVBoxLayout;
    LpEsquerda->addWidget(LpPrincipal);
    LpEsquerda->addWidget(grpFiscal);
    LpEsquerda->addStretch();
    LpColunas->addLayout(LpEsquerda, 1);
    LpColunas->addLayout(LpGrupos, 1);
    LayoutCadastro()->addLayout(LpColunas);
    QFormLayout *LpItens = NovoLayoutItens(LpPrincipal);
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodServico);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edNomeServico);
    AdicionaItem(LpItens, QStringLiteral("Texto para nota:"), edTextoNota);
    AdicionaItem(LpItens, QStringLiteral("Item LC 116:"), edCodLCP116);
    AdicionaItem(LpItens, QStringLiteral("Serviço REINF:"), edServicoReinf);
    AdicionaItem(LpItens, QStringLiteral("Calcular PIS, COFINS e CSLL"), cbCalcSocial);
    AdicionaItem(LpItens, QStringLiteral("Pode ser usado em ordem de serviço"), cbLiberadoOS);

    QFormLayout *LpFiscal = NovoLayoutItens(grpFiscal);
    AdicionaItem(LpFiscal, QStringLiteral("% IRRF:"), edPercIRRF);
    AdicionaItem(LpFiscal, QStringLiteral("Forma base de cálculo:"), edBaseIR);
    AdicionaItem(LpFiscal, QStringLiteral("Sem dedução de ISS"), cbISSSemDeducao);
    AdicionaItem(LpFiscal, QStringLiteral("Cálculo do ISS é sempre pela Matriz"), cbFixarMatriz);
    AdicionaItem(LpFiscal, QStringLiteral("CST PIS:"), edCSTPIS);
    AdicionaItem(LpFiscal, QStringLiteral("CST COFINS:"), edCSTCOFINS);

    QFormLayout *LpINSS = NovoLayoutItens(grpINSS);
    AdicionaItem(LpINSS, QStringLiteral("% Retenção:"), edPercINSS);
    AdicionaItem(LpINSS, QStringLiteral("Permite redução da base de cálculo"), cbPodeReduzirBaseINSS);
    AdicionaItem(LpINSS, QStringLiteral("% de redução da BC para materiais:"), edPercReduzBaseMaterial);
    AdicionaItem(LpINSS, QStringLiteral("Texto da nota (redução por materiais):"), edTextoReducaoBaseINSS);
    AdicionaItem(LpINSS, QStringLiteral("Texto da nota (redução por benefícios):"), edTextoReducaoBeneficios);
    AdicionaItem(LpINSS, QStringLiteral("Complemento da descrição (materiais):"), edCompTxtNFMateriais);
    AdicionaItem(LpINSS, QStringLiteral("Complemento da descrição (benefícios):"), edCompTxtNFBeneficios);
    LpGrupos->addWidget(grpINSS);
    LpGrupos->addStretch();

    // This tab is kept in a member, unlike the other three, because PreparaCampos enables or
    // disables it as a whole.
    itContabil = Aba(grContas, {btnAlterarConta});
    pcDetalhes->addTab(Aba(grEmpresas, {btnIncluirEmpresa, btnAlterarEmpresa, btnExcluirEmpresa}), QStringLiteral("Empresas"));
    pcDetalhes->addTab(Aba(grMunicipios, {btnIncluirMunicipio, btnAlterarMunicipio, btnExcluirMunicipio}),
                       QStringLiteral("Código de atividade por município"));
    pcDetalhes->addTab(itContabil, QStringLiteral("Parametrização contábil"));
    pcDetalhes->addTab(Aba(grSindicatos, {btnIncluirSindicato, btnExcluirSindicato}), QStringLiteral("Sindicatos vinculados"));
    // Under the main group, not in it: for delete and view the tabs may still be browsed
    // while the group is disabled.
    if (auto *LpRaiz = qobject_cast<QVBoxLayout *>(layout())) {
        // Stretch 0 here and 1 for the tabs sends the extra height of a larger window to the
        // detail grids, not to the main fields.
        LpRaiz->setStretchFactor(GrupoCadastro(), 0);
        // Index 1 places the tabs right after the first item of the root layout, ahead of whatever
        // followed it.
        LpRaiz->insertWidget(1, pcDetalhes, 1);
    } else {
        // With a root layout of another kind there is no such position to insert at, so the tabs
        // go to the end of the registration layout.
        LayoutCadastro()->addWidget(pcDetalhes, 1);
    }

    // Each control is tied to one column of the edited record. A new field needs all three steps:
    // the control created, its AdicionaItem row and its Liga line; without the last it would show
    // but carry no data.
    dsEdicao->Liga(edCodServico, QStringLiteral("CODSERVICO"));
    dsEdicao->Liga(edNomeServico, QStringLiteral("NOMESERVICO"));
    dsEdicao->Liga(edTextoNota, QStringLiteral("TEXTONOTA"));
    dsEdicao->Liga(edCodLCP116, QStringLiteral("CODLCP116"));
    dsEdicao->Liga(edServicoReinf, QStringLiteral("IDSERVICOREINF"));
    dsEdicao->Liga(cbCalcSocial, QStringLiteral("CONSCALCSOCIAL"));
    dsEdicao->Liga(cbLiberadoOS, QStringLiteral("CONSLIBERADOOS"));
    dsEdicao->Liga(edPercIRRF, QStringLiteral("PERCIRRF"));
    dsEdicao->Liga(edBaseIR, QStringLiteral("CONSBASEIR"));
    dsEdicao->Liga(cbISSSemDeducao, QStringLiteral("CONSISSSEMDEDUCAO"));
    dsEdicao->Liga(cbFixarMatriz, QStringLiteral("CONSFIXARMATRIZ"));
    dsEdicao->Liga(edCSTPIS, QStringLiteral("CONSCSTPIS"));
    dsEdicao->Liga(edCSTCOFINS, QStringLiteral("CONSCSTCOFINS"));
    dsEdicao->Liga(edPercINSS, QStringLiteral("PERCINSS"));
    dsEdicao->Liga(cbPodeReduzirBaseINSS, QStringLiteral("CONSPODEREDUZIRBASEINSS"));
    dsEdicao->Liga(edPercReduzBaseMaterial, QStringLiteral("PERCREDUZBASEMATERIAL"));
    dsEdicao->Liga(edTextoReducaoBaseINSS, QStringLiteral("TEXTOREDUCAOBASEINSS"));
    dsEdicao->Liga(edTextoReducaoBeneficios, QStringLiteral("TEXTOREDUCAOBENEFICIOS"));
    dsEdicao->Liga(edCompTxtNFMateriais, QStringLiteral("COMPTXTNFMATERIAIS"));
    dsEdicao->Liga(edCompTxtNFBeneficios, QStringLiteral("COMPTXTNFBENEFICIOS"));
    // Everything below uses FpModulo, and the click handlers do so without testing it. Leaving
    // here keeps them unconnected when there is no module, so the buttons then do nothing.
    if (!FpModulo)
        return;
    // The grids show the module's own datasets, not copies, so what a detail form changes there is
    // what the save of the type later writes.
    grEmpresas->SetDataSet(FpModulo->QEmpresas);
    grMunicipios->SetDataSet(FpModulo->QServCidade);
    grContas->SetDataSet(FpModulo->QCtbServ);
    grSindicatos->SetDataSet(FpModulo->QSindicatos);
    connect(btnIncluirEmpresa, &QPushButton::clicked, this, [this] { FpModulo->EmpresaAcao(0); });
    connect(btnAlterarEmpresa, &QPushButton::clicked, this, [this] { FpModulo->EmpresaAcao(1); });
    connect(btnExcluirEmpresa, &QPushButton::clicked, this, [this] { FpModulo->EmpresaAcao(2); });
    connect(btnIncluirMunicipio, &QPushButton::clicked, this, [this] { FpModulo->MunicipioAcao(0); });
    connect(btnAlterarMunicipio, &QPushButton::clicked, this, [this] { FpModulo->MunicipioAcao(1); });
    connect(btnExcluirMunicipio, &QPushButton::clicked, this, [this] { FpModulo->MunicipioAcao(2); });
    connect(btnAlterarConta, &QPushButton::clicked, this, [this] { FpModulo->ContaAcao(); });
    // A union link has no data of its own to change, so there are only inclusion and exclusion;
    // replacing a union means doing both.
    connect(btnIncluirSindicato, &QPushButton::clicked, this, [this] { FpModulo->SindicatoAcao(0); });
    connect(btnExcluirSindicato, &QPushButton::clicked, this, [this] { FpModulo->SindicatoAcao(2); });
}

// Applies the form's mode to the details. LbEdita is computed once and given to groups, grids and
// buttons alike, so a new detail control has to join one of these lists or it would stay usable
// when the type is only viewed or deleted.
void TFCTCL_Servico_Cadastro::PreparaCampos()
{
    // The groups and the ledger accounts follow the main group; for delete and view the
    // details are shown only.
    const bool LbEdita = !SomenteLeitura();
    // Only the ledger tab is disabled whole. The other three stay enabled so that their rows can
    // still be scrolled and selected.
    for (QWidget *LpItem : {static_cast<QWidget *>(grpFiscal), static_cast<QWidget *>(grpINSS), itContabil})
        LpItem->setEnabled(LbEdita);
    // Being read-only is set apart from being enabled: a grid that can be browsed must still
    // refuse changes.
    for (TkvGridDBTableView *LpGrade : {grEmpresas, grMunicipios, grContas, grSindicatos})
        LpGrade->SetSomenteLeitura(!LbEdita);
    for (QPushButton *LpBotao : {btnIncluirEmpresa, btnAlterarEmpresa, btnExcluirEmpresa, btnIncluirMunicipio,
                                 btnAlterarMunicipio, btnExcluirMunicipio, btnAlterarConta, btnIncluirSindicato,
                                 btnExcluirSindicato})
        LpBotao->setEnabled(LbEdita);
    // The columns name fields of the datasets attached in the constructor. Those starting with V_
    // are texts to display; the detail forms fill some of them, so that a pending row reads
    // correctly before it is saved.
    kvEmpresaControles::Colunas(grEmpresas, {{"CODEMPRESA", "Empresa", 60, true, {}},
                                             {"V_EMPRESA", "Nome", 220, true, {}},
                                             {"PERCRETENCAO", "% Retenção (Simples Nacional)", 170, true, {}}});
    kvEmpresaControles::Colunas(grMunicipios, {{"MUNICIPIO", "Município", 180, true, {}},
                                               {"ITEMLISTA", "Item Lista", 80, true, {}},
                                               {"CODCNAE", "CNAE", 90, true, {}},
                                               {"CODTRIBUTACAO", "Cód. tributação", 100, true, {}},
                                               {"TEXTOSERVICONOTA", "Texto para Nota", 260, true, {}}});
    kvEmpresaControles::Colunas(grContas, {{"NOMETIPOCTB", "Evento", 220, true, {}},
                                           {"V_CODRESUMIDO", "Conta", 70, true, {}},
                                           {"V_DESCRCONTA", "Descrição da conta", 260, true, {}}});
    kvEmpresaControles::Colunas(grSindicatos, {{"CODSINDICATO", "Código", 60, true, {}},
                                               {"V_NOMESINDICATO", "Sindicato", 360, true, {}}});
    setMinimumSize(1180, 720);
}

// Runs the base checks first and keeps their result, so the user sees all errors together.
// Example: INSS 11 with both texts blank adds two items and returns false; INSS 0 returns the base
// result unchanged, whatever the texts hold.
bool TFCTCL_Servico_Cadastro::ValidaCampos()
{
    bool LbValido = T_FormCadastro::ValidaCampos();
    // Without INSS withholding there is nothing to reduce.
    if (edPercINSS->value() == 0)
        return LbValido;
    for (const auto &[LpTexto, LsMensagem] : {std::pair{edTextoReducaoBaseINSS, CsMsgReducaoMateriais},
                                              std::pair{edTextoReducaoBeneficios, CsMsgReducaoBeneficios}})
        if (LpTexto->toPlainText().trimmed().isEmpty()) {
            // Appended to the errors the base may have gathered, never assigned, or those would be
            // lost. The text is trimmed before the test, so one made only of spaces or line breaks
            // counts as empty.
            FsErroConsistencia += QStringLiteral("<li>") + LsMensagem + QStringLiteral("</li>");
            LbValido = false;
        }
    return LbValido;
}

// Ends the save in three ordered steps: the base write, the commit, then the caches' confirmation.
// If the write or the commit throws, the confirmation is not reached and the details remain
// pending for another attempt.
void TFCTCL_Servico_Cadastro::GravaDados()
{
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The type and its details went through together.
    FpModulo->QPesquisa->Commit();
    // Must stay after the commit: confirming earlier would drop the pending state of rows that a
    // failed commit leaves unwritten.
    FpModulo->ConfirmaDetalhes();
}
