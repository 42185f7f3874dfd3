/*
 * Edits one cost centre and its purchase regions, with the controls bound to the row through
 * dsEdicao. Choosing a customer fills the state and the city, and the state limits the city list;
 * both handlers first compare the control with the field, so that merely showing a row does not
 * overwrite anything. PreparaCampos opens the regions and sets what may be edited, GravaDados
 * commits the transaction and then the region cache, and LiberaDados closes the regions. When the
 * owner is not a TdmCTCL_centrodecustos, FpModulo is null and the region grid and buttons stay
 * unconnected.
 */
#include "centrodecustos_Cadastro.h"

#include "centrodecustos.h"
#include "kvCentroCustoTextos.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEmpresaControles.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a lookup over one group of vw_cct_constante; the form uses group 42 for the situation, 43
// for the type and 44 for the PIS/COFINS regime. The constructor still has to open it with
// AbreLookup.
TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetConstanteView(QStringLiteral("vw_cct_constante"));
    LpLookup->SetConstanteGrupo(piGrupo);
    return LpLookup;
}

// The query names its key Codigo and its text Descricao. Further columns, such as CodEstado and
// Sigla in the customer query, are read by name through conteudoVariant.
TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetSQLText(psSQL);
    return LpLookup;
}

}  // namespace

// The customer query finds the city by its name within the state. The left joins keep a customer
// whose state or city has no match, with null keys. The centralizer list offers only cost centres
// that have no centralizer themselves, so a choice made here does not start a chain. The node list
// indents four spaces for each level below the first: a node of level 3 gets eight.
TFCTCL_centrodecusto_Cadastro::TFCTCL_centrodecusto_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodCCusto(kvEmpresaControles::Texto("edCodCCusto", 0, true))
    , edSituacao(Constante("edSituacao", 42))
    , edCodCC(kvEmpresaControles::Texto("edCodCC", 10, false))
    , edCliente(Lookup("edCliente",
                       QStringLiteral("SELECT c.CodCliente AS Codigo, c.v_apelido || ' - CNPJ: ' || c.v_documento AS Descricao,"
                                      " es.CodEstado, es.Sigla, ec.CodEstadoCidade, ec.Cidade"
                                      " FROM vw_glb_cliente c"
                                      " LEFT JOIN vw_glb_estado es ON es.Sigla = c.v_estado"
                                      " LEFT JOIN vw_glb_estadocidade ec ON ec.CodEstado = es.CodEstado AND ec.Cidade = c.v_cidade"
                                      " WHERE c.consSituacao = 131 ORDER BY 2")))
    , edComplemento(kvEmpresaControles::Texto("edComplemento", 100, false))
    , edApelido(kvEmpresaControles::Texto("edApelido", 0, true))
    , edTipo(Constante("edTipo", 43))
    , edEmpresa(new TkvDBComboBoxLookupEmpresa)
    , edRota(Lookup("edRota", QStringLiteral("SELECT r.CodRota AS Codigo, r.Descricao FROM vw_cpro_rotaativo r ORDER BY r.Descricao")))
    , edCodExterno(kvEmpresaControles::Texto("edCodExterno", 30, true))
    , edRegime(Constante("edRegime", 44))
    , edEstado(new TkvComboBoxLookupEstado)
    , edCidade(new TkvComboBoxLookupCidade)
    , edCentralizador(Lookup("edCentralizador",
                             QStringLiteral("SELECT c.CodCCusto AS Codigo, c.CodCC || ' - ' || c.v_Apelido AS Descricao"
                                            " FROM vw_cct_ccusto c WHERE c.CODCCUSTOCENTRALIZADOR IS NULL AND c.CONSSITUACAO=15"
                                            " ORDER BY c.CodCC")))
    , edNo(Lookup("edNo", QStringLiteral("SELECT h.IdHierarquiaEstr AS Codigo,"
                                         " repeat('    ', (h.IdNivel - 1)::int) || h.CodClassificacao || ' ' || h.DescHierarquiaEstr"
                                         " AS Descricao FROM vw_cct_hierarquiaestr h"
                                         " ORDER BY h.IdHierarquia DESC NULLS LAST, h.CodClassificacao")))
    , grRegioes(new TkvGridDBTableView)
    , btnIncluirRegiao(new QPushButton(QStringLiteral("Incluir")))
    , btnExcluirRegiao(new QPushButton(QStringLiteral("Excluir")))
    , FpModulo(qobject_cast<TdmCTCL_centrodecustos *>(poDono))
{
    setObjectName(QStringLiteral("FCTCL_centrodecusto_Cadastro"));
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEstado->setObjectName(QStringLiteral("edEstado"));
    edCidade->setObjectName(QStringLiteral("edCidade"));
    grRegioes->setObjectName(QStringLiteral("grRegioes"));
    btnIncluirRegiao->setObjectName(QStringLiteral("btnIncluirRegiao"));
    btnExcluirRegiao->setObjectName(QStringLiteral("btnExcluirRegiao"));
    // Both are for display only; without a focus policy the Tab key passes them by.
    for (TkvTextEdit *LpEdit : {edCodCCusto, edApelido}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
    }
    edCodCCusto->setFixedWidth(120);
    edCodCC->setFixedWidth(120);
    edApelido->setMinimumWidth(320);
    edComplemento->setMinimumWidth(300);
    // The centralizer and the node may stay empty. The rule for edCodCC depends on a setting and
    // is applied in PreparaCampos.
    for (TkvComboBoxLookupComum *LpOpcional : {static_cast<TkvComboBoxLookupComum *>(edCentralizador),
                                               static_cast<TkvComboBoxLookupComum *>(edNo)})
        LpOpcional->Validador().SetPodeVazio(true);
    // The casts give the braced list a single element type; the loop could not deduce one from the
    // different lookup classes.
    for (TkvComboBoxLookupComum *LpLookup :
         {static_cast<TkvComboBoxLookupComum *>(edSituacao), static_cast<TkvComboBoxLookupComum *>(edCliente),
          static_cast<TkvComboBoxLookupComum *>(edTipo), static_cast<TkvComboBoxLookupComum *>(edEmpresa),
          static_cast<TkvComboBoxLookupComum *>(edRota), static_cast<TkvComboBoxLookupComum *>(edRegime),
          static_cast<TkvComboBoxLookupComum *>(edEstado), static_cast<TkvComboBoxLookupComum *>(edCentralizador),
          static_cast<TkvComboBoxLookupComum *>(edNo)}) {
        AbreLookup(LpLookup, poDono);
        LpLookup->setMinimumWidth(300);
    }
    edCidade->setMinimumWidth(300);
    AbreLookup(edCidade, poDono);

    // Before the data source's handlers: the field still holds the row's value.
    connect(edCliente, &TkvComboBoxLookupComum::ValorMudou, this, &TFCTCL_centrodecusto_Cadastro::ClienteMudou);
    // Qt calls the slots of a signal in the order they were connected, so both connects must stay
    // above the Liga calls. Otherwise the field would already equal the control, MudouDoCampo
    // would return false, and neither the customer's city nor the clearing of the old one would
    // happen.
    connect(edEstado, &TkvComboBoxLookupComum::ValorMudou, this, &TFCTCL_centrodecusto_Cadastro::EstadoMudou);

    auto *LpColunas = new QWidget;
    auto *LpColunasLayout = new QHBoxLayout(LpColunas);
    LpColunasLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    // The stretch factors share the width 3 to 2: of 1000 pixels about 600 go to the left column,
    // as far as the minimum widths allow.
    LpColunasLayout->addWidget(LpEsquerda, 3);
    LpColunasLayout->addWidget(LpDireita, 2);
    LayoutCadastro()->addWidget(LpColunas);
    QFormLayout *LpItens = NovoLayoutItens(LpEsquerda);
    AdicionaItem(LpItens, QStringLiteral("Código interno:"), edCodCCusto);
    AdicionaItem(LpItens, QStringLiteral("Situação:"), edSituacao);
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodCC);
    AdicionaItem(LpItens, QStringLiteral("Cliente:"), edCliente);
    AdicionaItem(LpItens, QStringLiteral("Complemento:"), edComplemento);
    AdicionaItem(LpItens, QStringLiteral("Descrição (definida automaticamente):"), edApelido);
    AdicionaItem(LpItens, QStringLiteral("Tipo:"), edTipo, true);
    AdicionaItem(LpItens, QStringLiteral("Empresa:"), edEmpresa, true);
    QFormLayout *LpItens2 = NovoLayoutItens(LpDireita);
    AdicionaItem(LpItens2, QStringLiteral("Rota:"), edRota, true);
    AdicionaItem(LpItens2, QStringLiteral("De-para sistema folha:"), edCodExterno);
    AdicionaItem(LpItens2, QStringLiteral("Regime PIS/COFINS:"), edRegime, true);
    AdicionaItem(LpItens2, QStringLiteral("Estado:"), edEstado, true);
    AdicionaItem(LpItens2, QStringLiteral("Cidade:"), edCidade, true);
    AdicionaItem(LpItens2, QStringLiteral("Centralizador:"), edCentralizador);
    AdicionaItem(LpItens2, QStringLiteral("Nó da hierarquia:"), edNo);

    auto *LpRegioes = new QGroupBox(QStringLiteral("Regiões de compra"));
    auto *LpRegioesLayout = new QVBoxLayout(LpRegioes);
    LpRegioesLayout->addWidget(grRegioes);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addWidget(btnIncluirRegiao);
    LpBotoes->addWidget(btnExcluirRegiao);
    LpBotoes->addStretch();
    LpRegioesLayout->addLayout(LpBotoes);
    LayoutCadastro()->addWidget(LpRegioes);
    grRegioes->setMinimumHeight(120);

    dsEdicao->Liga(edCodCCusto, QStringLiteral("CODCCUSTO"));
    // Where a second field is given, it holds the text that belongs to the key, the same column
    // the search grid shows.
    dsEdicao->Liga(edSituacao, QStringLiteral("CONSSITUACAO"), QStringLiteral("SITUACAO"));
    dsEdicao->Liga(edCodCC, QStringLiteral("CODCC"));
    dsEdicao->Liga(edCliente, QStringLiteral("CODCLIENTE"), QStringLiteral("V_NOMECLIENTE"));
    dsEdicao->Liga(edComplemento, QStringLiteral("DESCRCCUSTO"));
    dsEdicao->Liga(edApelido, QStringLiteral("V_APELIDO"));
    dsEdicao->Liga(edTipo, QStringLiteral("CONSTPCCUSTO"), QStringLiteral("TPCCUSTO"));
    dsEdicao->Liga(edEmpresa, QStringLiteral("CODEMPRESA"), QStringLiteral("EMPRESA"));
    dsEdicao->Liga(edRota, QStringLiteral("CODROTA"), QStringLiteral("ROTA"));
    dsEdicao->Liga(edCodExterno, QStringLiteral("CODEXTERNO"));
    dsEdicao->Liga(edRegime, QStringLiteral("CONSREGIMEPISCOFINS"), QStringLiteral("V_REGIMEPISCOFINS"));
    // No text field is bound for the state, so ClienteMudou and EstadoMudou write CIDADEUF
    // themselves.
    dsEdicao->Liga(edEstado, QStringLiteral("CODESTADO"));
    dsEdicao->Liga(edCidade, QStringLiteral("CODESTADOCIDADE"), QStringLiteral("CIDADE"));
    dsEdicao->Liga(edCentralizador, QStringLiteral("CODCCUSTOCENTRALIZADOR"), QStringLiteral("NOMECCCENTRALIZADOR"));
    dsEdicao->Liga(edNo, QStringLiteral("IDHIERARQUIAESTR"));
    // The connections below use FpModulo without checking it again, so they are made only when it
    // exists.
    if (!FpModulo)
        return;
    grRegioes->SetDataSet(FpModulo->QRegiaoCompra);
    connect(btnIncluirRegiao, &QPushButton::clicked, this, [this] { FpModulo->regiaoAcao(0); });
    connect(btnExcluirRegiao, &QPushButton::clicked, this, [this] { FpModulo->regiaoAcao(2); });
}

// Tells a real change from a value that was only shown. One side null and the other not is a
// change, two nulls are not, and otherwise the texts are compared, so the number 12 and the string
// "12" count as equal.
bool TFCTCL_centrodecusto_Cadastro::MudouDoCampo(const QVariant &pvValor, const char *psCampo) const
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // Outside editing and inserting the row must not be written, so no value counts as a change.
    if (!LpDados || LpDados->State() == dsBrowse || LpDados->State() == dsInactive)
        return false;
    const QVariant LvCampo = LpDados->FieldByName(QLatin1String(psCampo)).AsVariant();
    return LvCampo.isNull() != pvValor.isNull() || (!pvValor.isNull() && LvCampo.toString() != pvValor.toString());
}

void TFCTCL_centrodecusto_Cadastro::ClienteMudou()
{
    // Emptying the customer leaves the state and the city as they are; only a newly chosen
    // customer replaces them.
    if (!MudouDoCampo(edCliente->EditValue(), "CODCLIENTE") || edCliente->EditValue().isNull())
        return;
    // The customer's state and city; the city list follows the state.
    const QVariant LvEstado = edCliente->conteudoVariant(QStringLiteral("CODESTADO"));
    const QVariant LvCidade = edCliente->conteudoVariant(QStringLiteral("CODESTADOCIDADE"));
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // The customer first: writing the other fields shows the row again.
    LpDados->FieldByName(QStringLiteral("CODCLIENTE")).SetValue(edCliente->EditValue());
    LpDados->FieldByName(QStringLiteral("V_NOMECLIENTE")).SetValue(edCliente->Texto());
    LpDados->FieldByName(QStringLiteral("CIDADEUF")).SetValue(edCliente->conteudoVariant(QStringLiteral("SIGLA")));
    LpDados->FieldByName(QStringLiteral("CIDADE")).SetValue(edCliente->conteudoVariant(QStringLiteral("CIDADE")));
    // The state goes into the row before edEstado receives it. The EstadoMudou this sets off then
    // finds field and control equal and returns early; in the other order it would clear the city
    // fields.
    LpDados->FieldByName(QStringLiteral("CODESTADO")).SetValue(LvEstado);
    LpDados->FieldByName(QStringLiteral("CODESTADOCIDADE")).SetValue(LvCidade);
    edEstado->SetEditValue(LvEstado);
    // The list has to belong to the customer's state before the city is selected in it; -1 stands
    // for no state.
    edCidade->SetCodEstado(LvEstado.isNull() ? -1 : LvEstado.toInt());
    edCidade->SetEditValue(LvCidade);
    edComplemento->setFocus();
}

// Limits the city list at every signal, even while a row is only being shown, but clears the city
// only when the state differs from the row's. With 5 in the row, showing 5 just sets the list;
// choosing 8 writes 8 and empties the city.
void TFCTCL_centrodecusto_Cadastro::EstadoMudou()
{
    const QVariant LvEstado = edEstado->EditValue();
    edCidade->SetCodEstado(LvEstado.isNull() ? -1 : LvEstado.toInt());
    if (!MudouDoCampo(LvEstado, "CODESTADO"))
        return;
    // Another state: the city is chosen again.
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // Written before the other fields, so that a further signal with the same state stops at the
    // check above.
    LpDados->FieldByName(QStringLiteral("CODESTADO")).SetValue(LvEstado);
    LpDados->FieldByName(QStringLiteral("CIDADEUF")).SetValue(edEstado->conteudoVariant(QStringLiteral("SIGLA")));
    LpDados->FieldByName(QStringLiteral("CODESTADOCIDADE")).SetValue(QVariant());
    LpDados->FieldByName(QStringLiteral("CIDADE")).SetValue(QVariant());
    edCidade->SetEditValue(QVariant());
}

void TFCTCL_centrodecusto_Cadastro::PreparaCampos()
{
    const TkvTipoAcaoCadastro LeAcao = TipoAcao();
    // An action other than including or editing makes the regions read-only too, whatever
    // SomenteLeitura returns.
    const bool LbSomenteLeitura = SomenteLeitura() || (LeAcao != tacIncluir && LeAcao != tacEditar);
    const kvCentroCustoTextos::TRegraCodigo LRegra =
        kvCentroCustoTextos::RegraCodigo(FpModulo ? FpModulo->ConfiguracaoCodigo() : QStringLiteral("0"));
    edCodCC->setReadOnly(!LRegra.bEditavel);
    // The focus follows the code rule, so Tab passes the code by when the setting does not let it
    // be typed.
    edCodCC->setFocusPolicy(LRegra.bEditavel ? Qt::StrongFocus : Qt::NoFocus);
    edCodCC->Validador().SetPodeVazio(LRegra.bPodeVazio);
    // The node can be chosen only while including; for an existing cost centre it is shown but
    // can't be changed here.
    edNo->setEnabled(LeAcao == tacIncluir);
    for (QPushButton *LpBotao : {btnIncluirRegiao, btnExcluirRegiao})
        LpBotao->setEnabled(!LbSomenteLeitura);
    if (!FpModulo)
        return;
    TkvOracleDataSet &LDados = *FpModulo->QPesquisa;
    // Including counts as having no row even if the data set has a current one. Otherwise a new
    // cost centre could open with the regions or the state of another.
    const bool LbTemLinha = LDados.Active() && !LDados.IsEmpty() && LeAcao != tacIncluir;
    // With -1 the regions of a new cost centre are collected in the cache, and each gets the real
    // key when the cost centre is saved.
    FpModulo->AbreRegioes(LbTemLinha ? LDados.FieldByName(QStringLiteral("CODCCUSTO")).AsVariant() : QVariant(-1));
    // The columns are defined only now, after AbreRegioes has opened the data set they refer to.
    kvEmpresaControles::Colunas(grRegioes, {{"CODREGIAOCOMPRA", "Código", 70, true, {}}, {"DESCRICAO", "Região de compra", 300, true, {}}});
    const QVariant LvEstado = LbTemLinha ? LDados.FieldByName(QStringLiteral("CODESTADO")).AsVariant() : QVariant();
    // Sets the city list straight from the row, without relying on a signal from edEstado; a new
    // row or a null state gives -1.
    edCidade->SetCodEstado(LvEstado.isNull() ? -1 : LvEstado.toInt());
    setMinimumSize(1160, 560);
}

// The commit is reached only if the inherited save returns normally, so an exception from it
// leaves the transaction uncommitted and the region cache pending.
void TFCTCL_centrodecusto_Cadastro::GravaDados()
{
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The cost centre and its regions went through together.
    FpModulo->QPesquisa->Commit();
    // Must follow Commit. If the commit raises an error this call is skipped, and the region
    // changes are still pending for another try.
    FpModulo->ConfirmaRegioes();
}

// Closes the regions so that none stay open for the previous cost centre; PreparaCampos opens them
// again for the next one.
void TFCTCL_centrodecusto_Cadastro::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    if (FpModulo)
        FpModulo->FechaRegioes();
}
