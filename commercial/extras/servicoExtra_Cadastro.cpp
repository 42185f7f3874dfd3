/*
 * Builds the edit form of one extra service and keeps its derived parts in step with what is
 * typed. The constructor creates the controls, lays them out and binds them to columns through
 * dsEdicao, so the edited row is the state they share. A change of quantity or unit price runs
 * CalculaValorTotal, a change of service runs AplicaServico, and the address button hands the row
 * to the address dialog. PreparaCampos must give the pickers their company and customer before
 * their lists can be right. ValidaCampos adds the form's own rules to those of the base class.
 */
#include "servicoExtra_Cadastro.h"

#include "servicoExtra.h"

#include "kvServicoExtraRegras.h"

#include "gxr_edicaoEndereco.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using kvEmpresaControles::Data;
using kvEmpresaControles::Lookup;
using kvEmpresaControles::Opcao;
using kvEmpresaControles::Texto;

namespace {

// The two titles of the address group, kept as UTF-8 text; they go through QString::fromUtf8
// because a Latin-1 conversion would garble the accents.
const char *const CsTituloEndereco = "Endereço da prestação do serviço:";
const char *const CsTituloSede = "Serviço será prestado na sede da prestadora";

// Amount field that takes no negative value. QDoubleSpinBox rounds its limits to the decimals in
// force: with 4 the top stays 999999999.9999, with 2 it becomes 1000000000.00.
QDoubleSpinBox *Valor(const char *psNome, int piDecimais)
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setObjectName(QLatin1String(psNome));
    LpValor->setDecimals(piDecimais);
    LpValor->setRange(0, 999999999.9999);
    return LpValor;
}

// Multi-line text of fixed height, so that long text does not stretch the form; pbPodeVazio false
// makes the field mandatory, as for the invoice description.
TkvMemo *Memo(const char *psNome, bool pbPodeVazio, int piAltura)
{
    auto *LpMemo = new TkvMemo;
    LpMemo->setObjectName(QLatin1String(psNome));
    LpMemo->Validador().SetPodeVazio(pbPodeVazio);
    LpMemo->setFixedHeight(piAltura);
    return LpMemo;
}

}  // namespace

// The controls are created without a parent and get one when the layouts take them in. The picker
// queries alias their columns to Codigo and Descricao, and the service query also brings
// consFixarMatriz, which AplicaServico reads; dropping that column would break the choice of the
// address group. The :CodEmpresa and :CodPessoa variables are left open here and filled in
// PreparaCampos.
TFCTCL_ServicoExtra_Cadastro::TFCTCL_ServicoExtra_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodItem(Texto("edCodItem", 0, true))
    , edServico(Lookup("edServico",
                       QStringLiteral("SELECT c.CodServico AS Codigo, c.NomeServico AS Descricao, c.consFixarMatriz "
                                      "FROM vw_ctcl_servicoativo c WHERE EXISTS (SELECT 1 FROM vw_ctcl_servicoempresa cse "
                                      "WHERE cse.CodServico = c.CodServico AND cse.CodEmpresa = :CodEmpresa) "
                                      "ORDER BY Descricao")))
    , edDescricao(Memo("edDescricao", false, 48))
    , edDescrCompl(Memo("edDescrCompl", true, 40))
    , edQuantidade(Valor("edQuantidade", 4))
    , edUnidade(Texto("edUnidade", 10, true))
    , edValor(Valor("edValor", 4))
    , edValorTotal(Valor("edValorTotal", 4))
    , cbMostraUnit(Opcao("cbMostraUnit"))
    , edValorBeneficios(Valor("edValorBeneficios", 2))
    , cbForneceMaterial(Opcao("cbForneceMaterial"))
    , edFaturarEm(Data("edFaturarEm", false))
    , edReferencia(Texto("edReferencia", 7, false))
    , edTipoVenc(new TkvComboBoxLookupConstante)
    , edDtVencimento(Data("edDtVencimento", true))
    , edConta(Lookup("edConta", QStringLiteral("SELECT c.CodConta AS Codigo, c.DescricaoConta AS Descricao, c.v_ContaMostra "
                                               "FROM VW_FIN_CONTAATIVA c WHERE c.CodEmpresa = :CodEmpresa ORDER BY Descricao")))
    , edValorDesconto(Valor("edValorDesconto", 2))
    , edTextoDesconto(Texto("edTextoDesconto", 200, true))
    , edValorAcrescimo(Valor("edValorAcrescimo", 2))
    , edTextoAcrescimo(Texto("edTextoAcrescimo", 200, true))
    , edSolicitacao(Texto("edSolicitacao", 30, true))
    , edDHSolicitacao(Data("edDHSolicitacao", true))
    , edSolicitante(Texto("edSolicitante", 100, true))
    , edDHInicio(Data("edDHInicio", true))
    , edDHFinal(Data("edDHFinal", true))
    , edObservacao(Memo("edObservacao", true, 40))
    , edContato(Lookup("edContato", QStringLiteral("SELECT c.CodContato AS Codigo, c.Apelido AS Descricao, c.Depto, "
                                                   "c.Funcao, c.v_Tel AS Telefone, c.v_Email AS Email FROM vw_glb_contato c "
                                                   "WHERE c.CodPessoa = :CodPessoa ORDER BY Descricao")))
    , grEndereco(new QGroupBox(QString::fromUtf8(CsTituloEndereco)))
    , edEndereco(Memo("edEndereco", true, 40))
    , btnEndereco(new QPushButton(QStringLiteral("Alterar endereço")))
{
    setObjectName(QStringLiteral("FCTCL_ServicoExtra_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Serviços Extras"));
    TkvOracleSession *LpSessao = kvSessaoDoDono(poDono);
    edTipoVenc->setObjectName(QStringLiteral("edTipoVenc"));
    edTipoVenc->SetConstanteGrupo(51);
    edTipoVenc->SetConstanteView(QStringLiteral("vw_ctcl_constante"));
    // The casts bring the two picker classes to their common base, since a braced list needs a
    // single element type. A picker added to the form has to join this list to get its session.
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edServico),
                                             static_cast<TkvComboBoxLookupComum *>(edTipoVenc),
                                             static_cast<TkvComboBoxLookupComum *>(edConta),
                                             static_cast<TkvComboBoxLookupComum *>(edContato)}) {
        LpLookup->SetSessaoORCL(LpSessao);
        LpLookup->setMinimumWidth(200);
    }
    // An extra may be saved without a collection account and without a contact.
    edConta->Validador().SetPodeVazio(true);
    edContato->Validador().SetPodeVazio(true);
    edCodItem->setReadOnly(true);
    edCodItem->setFocusPolicy(Qt::NoFocus);
    edCodItem->setFixedWidth(80);
    // The gross value is a result, not an input: it is read-only, skipped by Tab and has no
    // arrows. Code can still set it, as CalculaValorTotal does.
    edValorTotal->setReadOnly(true);
    edValorTotal->setFocusPolicy(Qt::NoFocus);
    edValorTotal->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The address is shown as one composed text, so it cannot be typed here; it changes through
    // btnEndereco.
    edEndereco->setReadOnly(true);
    edEndereco->setFocusPolicy(Qt::NoFocus);
    btnEndereco->setObjectName(QStringLiteral("btnEndereco"));
    grEndereco->setObjectName(QStringLiteral("grEndereco"));
    // Month 01 to 12, a slash, "20" and two digits.
    edReferencia->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(0[1-9]|1[0-2])/20\\d\\d")), edReferencia));
    edReferencia->setFixedWidth(80);

    // Two columns of equal width: the service and its amounts on the left, billing, request and
    // dates on the right. The address group comes below, across the whole form.
    auto *LpColunas = new QWidget;
    auto *LpLinha = new QHBoxLayout(LpColunas);
    LpLinha->setContentsMargins(0, 0, 0, 0);
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    LpLinha->addWidget(LpEsquerda, 1);
    LpLinha->addWidget(LpDireita, 1);
    LayoutCadastro()->addWidget(LpColunas);
    QFormLayout *LpItens = NovoLayoutItens(LpEsquerda);
    AdicionaItem(LpItens, QStringLiteral("Item:"), edCodItem);
    AdicionaItem(LpItens, QStringLiteral("Serviço:"), edServico);
    AdicionaItem(LpItens, QStringLiteral("Descrição para nota fiscal:"), edDescricao);
    AdicionaItem(LpItens, QStringLiteral("Quantidade:"), edQuantidade);
    AdicionaItem(LpItens, QStringLiteral("Unidade:"), edUnidade);
    AdicionaItem(LpItens, QStringLiteral("Preço unitário:"), edValor);
    AdicionaItem(LpItens, QStringLiteral("Valor Bruto:"), edValorTotal);
    AdicionaItem(LpItens, QStringLiteral("Apresenta Unitário"), cbMostraUnit);
    AdicionaItem(LpItens, QStringLiteral("Fornecimento de benefícios:"), edValorBeneficios);
    AdicionaItem(LpItens, QStringLiteral("Fornece Materiais"), cbForneceMaterial);
    AdicionaItem(LpItens, QStringLiteral("Desconto:"), edValorDesconto);
    AdicionaItem(LpItens, QStringLiteral("Texto do desconto:"), edTextoDesconto);
    AdicionaItem(LpItens, QStringLiteral("Acréscimo:"), edValorAcrescimo);
    AdicionaItem(LpItens, QStringLiteral("Texto do acréscimo:"), edTextoAcrescimo);
    QFormLayout *LpCobranca = NovoLayoutItens(LpDireita);
    AdicionaItem(LpCobranca, QStringLiteral("Faturar em:"), edFaturarEm);
    AdicionaItem(LpCobranca, QStringLiteral("Referência:"), edReferencia);
    AdicionaItem(LpCobranca, QStringLiteral("Forma de pagamento:"), edTipoVenc);
    AdicionaItem(LpCobranca, QStringLiteral("Vencimento:"), edDtVencimento);
    AdicionaItem(LpCobranca, QStringLiteral("Conta de cobrança:"), edConta);
    AdicionaItem(LpCobranca, QStringLiteral("Solicitação:"), edSolicitacao);
    AdicionaItem(LpCobranca, QStringLiteral("Solicitado em:"), edDHSolicitacao);
    AdicionaItem(LpCobranca, QStringLiteral("Solicitante:"), edSolicitante);
    AdicionaItem(LpCobranca, QStringLiteral("Contato:"), edContato);
    AdicionaItem(LpCobranca, QStringLiteral("Início do serviço:"), edDHInicio);
    AdicionaItem(LpCobranca, QStringLiteral("Término do serviço:"), edDHFinal);
    AdicionaItem(LpCobranca, QStringLiteral("Observação:"), edObservacao);
    auto *LpEndereco = new QVBoxLayout(grEndereco);
    LpEndereco->addWidget(edEndereco);
    LpEndereco->addWidget(btnEndereco, 0, Qt::AlignLeft);
    LayoutCadastro()->addWidget(grEndereco);
    QFormLayout *LpInterno = NovoLayoutItens(nullptr, true);
    AdicionaItem(LpInterno, QStringLiteral("Descrição complementar (observação para uso interno):"), edDescrCompl);

    // Pickers are bound to two columns, the code and its text; the other controls to one. A new
    // control needs its own line here, or its content never reaches the row.
    dsEdicao->Liga(edCodItem, QStringLiteral("CODITEM"));
    dsEdicao->Liga(edServico, QStringLiteral("CODSERVICO"), QStringLiteral("NOMESERVICO"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCRICAO"));
    dsEdicao->Liga(edDescrCompl, QStringLiteral("DESCRCOMPL"));
    dsEdicao->Liga(edQuantidade, QStringLiteral("QUANTIDADE"));
    dsEdicao->Liga(edUnidade, QStringLiteral("UNIDADE"));
    dsEdicao->Liga(edValor, QStringLiteral("VALOR"));
    dsEdicao->Liga(edValorTotal, QStringLiteral("VALORTOTAL"));
    dsEdicao->Liga(cbMostraUnit, QStringLiteral("CONSMOSTRAUNIT"));
    dsEdicao->Liga(edValorBeneficios, QStringLiteral("VALORBENEFICIOS"));
    dsEdicao->Liga(cbForneceMaterial, QStringLiteral("CONSFORNECEMATERIAL"));
    dsEdicao->Liga(edFaturarEm, QStringLiteral("FATURAREM"));
    dsEdicao->Liga(edReferencia, QStringLiteral("REFERENCIA"));
    dsEdicao->Liga(edTipoVenc, QStringLiteral("CONSTIPOVENC"), QStringLiteral("FORMAPAGAMENTO"));
    dsEdicao->Liga(edDtVencimento, QStringLiteral("DTVENCIMENTO"));
    dsEdicao->Liga(edConta, QStringLiteral("CODCONTA"), QStringLiteral("CONTACOBRANCA"));
    dsEdicao->Liga(edValorDesconto, QStringLiteral("VALORDESCONTO"));
    dsEdicao->Liga(edTextoDesconto, QStringLiteral("TEXTODESCONTO"));
    dsEdicao->Liga(edValorAcrescimo, QStringLiteral("VALORACRESCIMO"));
    dsEdicao->Liga(edTextoAcrescimo, QStringLiteral("TEXTOACRESCIMO"));
    dsEdicao->Liga(edSolicitacao, QStringLiteral("SOLICITACAO"));
    dsEdicao->Liga(edDHSolicitacao, QStringLiteral("DHSOLICITACAO"));
    dsEdicao->Liga(edSolicitante, QStringLiteral("SOLICITANTE"));
    dsEdicao->Liga(edDHInicio, QStringLiteral("DHINICIO"));
    dsEdicao->Liga(edDHFinal, QStringLiteral("DHFINAL"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
    dsEdicao->Liga(edContato, QStringLiteral("CODCONTATO"), QStringLiteral("CONTATO"));
    dsEdicao->Liga(edEndereco, QStringLiteral("V_ENDERECOCOMPLETO"));

    // valueChanged also fires when code sets a value, so the total may be recalculated without the
    // user typing. edValorTotal is not in the list, so setting it does not start another round.
    for (QDoubleSpinBox *LpFator : {edQuantidade, edValor})
        connect(LpFator, &QDoubleSpinBox::valueChanged, this, [this] { CalculaValorTotal(); });
    connect(edServico, &TkvComboBoxLookupComum::ValorMudou, this, [this] { AplicaServico(); });
    // The address where the service is rendered, typed in the address dialog; the form saves.
    connect(btnEndereco, &QPushButton::clicked, this, [this] {
        // Without a row there is nothing to address, and the click is ignored.
        if (TkvOracleDataSet *LpLinha = Linha()) {
            TFgxr_edicao_endereco::Execute(LpLinha, false, true, false);
            // The dialog works on the row, not on this form's controls, so they are read again for
            // edEndereco to show the new address.
            dsEdicao->Carrega();
        }
    });
}

// Null when the form has no data module or when it is of another class; callers test it before
// use.
TdmCTCL_ServicoExtra *TFCTCL_ServicoExtra_Cadastro::Modulo() const
{
    return qobject_cast<TdmCTCL_ServicoExtra *>(Dados() ? Dados()->Objeto() : nullptr);
}

// Dataset holding the edited row, or null while no source or dataset is attached.
TkvOracleDataSet *TFCTCL_ServicoExtra_Cadastro::Linha() const
{
    return dsEdicao ? dsEdicao->DataSet() : nullptr;
}

void TFCTCL_ServicoExtra_Cadastro::PreparaCampos()
{
    // The pickers list what the contract's company and customer may take (the row's own when
    // the screen was opened without a contract).
    if (TdmCTCL_ServicoExtra *LpModulo = Modulo()) {
        // A positive number from the module wins; otherwise the row's column is used, and when
        // that is missing or null the module's number stays. With FiIDEmpresa 3 the company is 3
        // whatever the row says; with 0 and a row of company 7 it is 7; with 0 and a null column
        // it is 0.
        TkvOracleDataSet *LpLinha = Linha();
        const auto LDaLinha = [LpLinha](const char *psCampo, int piModulo) {
            const TkvCampo *LpCampo = LpLinha ? LpLinha->FindField(QLatin1String(psCampo)) : nullptr;
            return piModulo > 0 || !LpCampo || LpCampo->IsNull() ? QVariant(piModulo) : LpCampo->AsVariant();
        };
        const QVariant LvEmpresa = LDaLinha("CODEMPRESA", LpModulo->FiIDEmpresa);
        // The names must match the variables written in the constructor's queries. Service and
        // account share the company, while contacts depend on the customer.
        edServico->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), LvEmpresa);
        edConta->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), LvEmpresa);
        edContato->DataSetPesquisa()->SetVariable(QStringLiteral("CodPessoa"), LDaLinha("CODCLIENTE", LpModulo->FiCliente));
    }
    // Run even without a module, so that the address group matches the row from the start and not
    // only after the service is changed.
    AplicaServico();
}

// Multiplies quantity by unit price through the same rule that ValidaCampos uses, so the value
// shown and the value checked agree. Quantity 2.5 at 40 gives 100.
void TFCTCL_ServicoExtra_Cadastro::CalculaValorTotal()
{
    const double LrTotal = kvServicoExtraRegras::ValorTotal(edQuantidade->value(), edValor->value());
    TkvOracleDataSet *LpLinha = Linha();
    // The row is written only while it is being edited or inserted; in browse or with the dataset
    // closed only the control below is refreshed.
    if (LpLinha && LpLinha->State() != dsBrowse && LpLinha->State() != dsInactive)
        LpLinha->FieldByName(QStringLiteral("VALORTOTAL")).SetValue(LrTotal);
    edValorTotal->setValue(LrTotal);
}

// Decides whether the service is rendered at the head office, which hides the address and its
// button and changes the group's title. The chosen service's flag comes first; the row's own is
// used only while the picker is empty. The address is just hidden: what the row holds is not
// cleared.
void TFCTCL_ServicoExtra_Cadastro::AplicaServico()
{
    bool LbSede = false;
    if (!edServico->EditValue().isNull())
        LbSede = edServico->ConteudoInteger(QStringLiteral("CONSFIXARMATRIZ")) == 1;
    else if (TkvOracleDataSet *LpLinha = Linha(); LpLinha && LpLinha->Active())
        LbSede = LpLinha->FieldByName(QStringLiteral("CONSFIXARMATRIZ")).AsInteger() == 1;
    grEndereco->setTitle(QString::fromUtf8(LbSede ? CsTituloSede : CsTituloEndereco));
    edEndereco->setVisible(!LbSede);
    btnEndereco->setVisible(!LbSede);
}

// The base result is kept instead of returning at once, so the user sees the messages of every
// check together.
bool TFCTCL_ServicoExtra_Cadastro::ValidaCampos()
{
    const bool LbCampos = T_FormCadastro::ValidaCampos();
    QStringList LaErros;
    // The base class's message, if there is one, goes first; the assignment at the end would
    // otherwise overwrite it.
    if (!FsErroConsistencia.isEmpty())
        LaErros << FsErroConsistencia;
    // Both factors start at 0, so a quantity of 0 at a price of 50 gives 0 and stops the save.
    if (kvServicoExtraRegras::ValorTotal(edQuantidade->value(), edValor->value()) <= 0)
        LaErros << kvServicoExtraRegras::CsMsgValorTotal;
    // The field's validator lets unfinished text such as "07/2" stand while typing, so the
    // complete reference is checked here; ReferenciaValida is called only once the mask is met.
    const QString LsReferencia = edReferencia->text().trimmed();
    if (!kvServicoExtraRegras::ReferenciaNaMascara(LsReferencia) || !kvServicoExtraRegras::ReferenciaValida(LsReferencia))
        LaErros << kvServicoExtraRegras::CsMsgReferencia;
    // Two failures become one text split by a line break; with none the text is empty, which is
    // what lets the form pass.
    FsErroConsistencia = LaErros.join(QStringLiteral("<br>"));
    return LbCampos && FsErroConsistencia.isEmpty();
}
