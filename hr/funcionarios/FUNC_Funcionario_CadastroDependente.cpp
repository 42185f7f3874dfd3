/*
 * Builds three small edit forms whose controls are tied to dataset columns through dsTemp: a
 * dependant, a benefit and a dismissal date. The two latter are finished once constructed. The
 * dependant's form also has states: ProcedimentosIniciais sets which groups are open from FAcao
 * and the CPF, and on an inclusion ValidarCPF then opens the rest and shuts the CPF. Both steps
 * decide on the pension group by the same test, whether the CPF field holds any digit, so a change
 * to that test belongs in both.
 */
#include "FUNC_Funcionario_CadastroDependente.h"

#include "FUNC_Funcionario.h"

#include "KOVALookupComboBox.h"
#include "RHU_Controles.h"
#include "gxr_SubEditorPessoa.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using kvEmpresaControles::Data;
using kvEmpresaControles::Texto;

namespace {

// Limits the list to rows with consAtivo = 1, so a stored account at a bank that has since been
// switched off finds no matching row here.
QString BancosAtivos()
{
    return QStringLiteral("SELECT c.CodBanco AS Codigo, c.v_ApelidoCompleto AS \"MOST_Banco\" FROM vw_fin_banco c "
                          "WHERE c.consAtivo = 1 ORDER BY c.v_ApelidoCompleto");
}

}  // namespace

// The controls are created without a parent and get one when the layouts below take them in. The
// constructor leaves the enabled states alone; those depend on the action, which
// ProcedimentosIniciais looks at.
TFFUNC_Funcionario_CadastroDependente::TFFUNC_Funcionario_CadastroDependente(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , grIdentidade(new QGroupBox(QStringLiteral("Identificação")))
    , edNome(Texto("edNome", 200, false))
    , edApelido(Texto("edApelido", 100, false))
    , edCPF(new TkvEditCPF_CNPJDB)
    , btnValidarCPF(new QPushButton(QStringLiteral("Validar CPF")))
    , grDados(new QGroupBox(QStringLiteral("Dados do dependente")))
    , edSexo(kvNovoLookupConstante(1))
    , edUFNascimento(kvEmpresaControles::Lookup("edUFNascimento", QStringLiteral("SELECT c.CodEstado AS Codigo, c.v_SiglaEstado AS "
                                                                                  "\"MOST_Estado\" FROM vw_glb_estado c "
                                                                                  "ORDER BY c.v_SiglaEstado")))
    , edDtNascimento(Data("edDtNascimento", false))
    , edParentesco(kvRhuConstante(11))
    , grPensao(new QGroupBox(QStringLiteral("Dados para pagamento de Pensão")))
    , edBanco(kvEmpresaControles::Lookup("edBanco", BancosAtivos()))
    , edAgencia(Texto("edAgencia", 10, true))
    , edAgenciaDigito(Texto("edAgenciaDigito", 2, true))
    , edConta(Texto("edConta", 20, true))
    , edContaDigito(Texto("edContaDigito", 2, true))
    , edTipoConta(kvNovoLookupConstante(19))
{
    setObjectName(QStringLiteral("FFUNC_Funcionario_CadastroDependente"));
    setWindowTitle(QStringLiteral("Edição de Dependente"));
    // These two lists come from SQL passed to the lookup and are opened here; the constant lookups
    // get no such call.
    for (TkvComboBoxLookup *LpLookup : {edUFNascimento, edBanco})
        LpLookup->Abrir(kvfaAbrir);
    edSexo->setObjectName(QStringLiteral("edSexo"));
    edParentesco->setObjectName(QStringLiteral("edParentesco"));
    edTipoConta->setObjectName(QStringLiteral("edTipoConta"));
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edCPF->SetTipoEdicao(eteCPF);
    // An empty CPF has to pass, since ValidarCPF lets a dependant without one go on.
    edCPF->Validador().SetPodeVazio(true);
    btnValidarCPF->setObjectName(QStringLiteral("btnValidarCPF"));
    // Bank and account type may stay empty: without a CPF the pension group is hidden, and a
    // required field in it would ask for a value the user cannot reach.
    edBanco->Validador().SetPodeVazio(true);
    edTipoConta->Validador().SetPodeVazio(true);
    kvControlesPessoa::Maiusculas(edNome);
    kvControlesPessoa::Maiusculas(edApelido);
    grIdentidade->setObjectName(QStringLiteral("grIdentidade"));
    grDados->setObjectName(QStringLiteral("grDados"));
    grPensao->setObjectName(QStringLiteral("grPensao"));

    auto *LpItensId = new QFormLayout(grIdentidade);
    kvAdicionaItens(LpItensId, dsTemp,
                    {{QStringLiteral("Nome:"), edNome, "edNome", "V_NOME"},
                     {QStringLiteral("Apelido:"), edApelido, "edApelido", "V_APELIDO"},
                     {QStringLiteral("CPF:"), edCPF, "edCPF", "V_CPFCOMPLETO"}});
    // The empty label puts the button in the field column, right under the CPF it checks.
    LpItensId->addRow(QString(), btnValidarCPF);
    kvAdicionaItens(new QFormLayout(grDados), dsTemp,
                    {{QStringLiteral("Sexo:"), edSexo, "edSexo", "V_CONSSEXO", "V_SEXO"},
                     {QStringLiteral("Estado de Nascimento:"), edUFNascimento, "edUFNascimento", "V_CODUFNASCIMENTO"},
                     {QStringLiteral("Dt.Nascimento:"), edDtNascimento, "edDtNascimento", "V_DTNASCIMENTO"},
                     {QStringLiteral("Grau de Parentesco:"), edParentesco, "edParentesco", "CONSPARENTESCO", "V_PARENTESCO"}});
    kvAdicionaItens(new QFormLayout(grPensao), dsTemp,
                    {{QStringLiteral("Banco:"), edBanco, "edBanco", "CODBANCO", "V_BANCO"},
                     {QStringLiteral("Agência:"), edAgencia, "edAgencia", "AGENCIANUMERO"},
                     {QStringLiteral("Dígito:"), edAgenciaDigito, "edAgenciaDigito", "AGENCIADIGITO"},
                     {QStringLiteral("Conta:"), edConta, "edConta", "CONTANUMERO"},
                     {QStringLiteral("Dígito:"), edContaDigito, "edContaDigito", "CONTADIGITO"},
                     {QStringLiteral("Tipo da Conta:"), edTipoConta, "edTipoConta", "CONSTPCONTA", "V_TIPOCONTA"}});
    // A group added without a label spans both columns of the form's layout, in the order
    // identity, data, pension.
    for (QGroupBox *LpGrupo : {grIdentidade, grDados, grPensao})
        LayoutDados()->addRow(LpGrupo);
    // The form is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards.
    connect(btnValidarCPF, &QPushButton::clicked, this, [this] { ValidarCPF(); });
}

// Sets the starting state for the action. Including leaves the CPF and its button open and the
// rest shut; editing opens the data and pension groups and keeps the identity shut; any other
// action leaves all three groups disabled.
void TFFUNC_Funcionario_CadastroDependente::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    // Including starts from the CPF; a stored dependant keeps his identity.
    const bool LbIncluindo = FAcao == tacIncluir;
    // In Qt a child of a disabled group stays disabled whatever its own flag says, so the group
    // must be open on an inclusion for the CPF and button to respond. Name and nickname are
    // therefore shut one by one.
    grIdentidade->setEnabled(LbIncluindo);
    edNome->setEnabled(false);
    edApelido->setEnabled(false);
    edCPF->setEnabled(LbIncluindo);
    btnValidarCPF->setVisible(LbIncluindo);
    grDados->setEnabled(!LbIncluindo && FAcao == tacEditar);
    // The birth date sits in the data group but is treated as identity: it stays shut on an edit,
    // when the rest of the group is open.
    edDtNascimento->setEnabled(false);
    // Strips all but digits, so a mask without a number counts as empty: "..-" gives "", while
    // "123.456.789-09" gives "12345678909". It reads the control, which must already show the
    // record by now.
    const bool LbComCPF = !edCPF->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty();
    grPensao->setVisible(!LbIncluindo && LbComCPF);
    grPensao->setEnabled(FAcao == tacEditar);
}

// Moves an inclusion from its first state to the second. With a CPF the person is looked up and
// the pension group appears; with an empty one the lookup is skipped, the user types the identity
// by hand and the pension group stays hidden.
void TFFUNC_Funcionario_CadastroDependente::ValidarCPF()
{
    // Taken once, before the lookup, so the later choices rest on what the user typed and not on
    // anything BuscaPessoa puts in the record.
    const bool LbComCPF = !edCPF->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty();
    // An invalid CPF does nothing.
    if (LbComCPF && !edCPF->DocumentoValido())
        return;
    FbValidado = true;
    edNome->setEnabled(true);
    edApelido->setEnabled(true);
    grDados->setEnabled(true);
    edDtNascimento->setEnabled(true);
    // Comes after the name is enabled, because a disabled control cannot take focus, and before
    // the CPF and button are shut, so focus is not left on them.
    edNome->setFocus();
    // The lookup needs both the shared module and a dataset to write into; if either is null it is
    // skipped and the fields still open for typing.
    if (LbComCPF && dmFUNC_Funcionario && FDataSet)
        dmFUNC_Funcionario->BuscaPessoa(*FDataSet, edCPF->text());
    // Locked after the lookup so the CPF cannot drift from the person copied for it. With the
    // button hidden too, a different CPF means starting the inclusion again.
    edCPF->setEnabled(false);
    btnValidarCPF->hide();
    grPensao->setVisible(LbComCPF);
    grPensao->setEnabled(LbComCPF);
}

// Offers products whose ConsSituacao is 256; the list is opened here, once per form.
TFFUNC_Funcionario_CadastroBeneficios::TFFUNC_Funcionario_CadastroBeneficios(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edProduto(kvEmpresaControles::Lookup("edProduto", QStringLiteral("SELECT c.IdProduto AS Codigo, c.Produto AS \"MOST_Benefício\" "
                                                                        "FROM vw_rhu_produtobeneficio c WHERE c.ConsSituacao = 256 "
                                                                        "ORDER BY c.Produto")))
    , edQuantidade(new QDoubleSpinBox)
{
    setObjectName(QStringLiteral("FFUNC_Funcionario_CadastroBeneficios"));
    SetNomeObjeto(QStringLiteral("Benefícios"));
    edProduto->Abrir(kvfaAbrir);
    edProduto->setMinimumWidth(280);
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    edQuantidade->setDecimals(2);
    // The spin box holds values within these bounds, both included: setting 120000 gives 99999 and
    // a negative value gives 0.
    edQuantidade->setRange(0, 99999);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Benefício:"), edProduto, "edProduto", "IDPRODUTO", "PRODUTO"},
                     {QStringLiteral("Quantidade:"), edQuantidade, "edQuantidade", "QUANTIDADE"}});
}

// Edits DTDEMISSAO and nothing else; the form itself does not touch the employee's situation.
TFFUNC_Funcionario_CadastroDemissao::TFFUNC_Funcionario_CadastroDemissao(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edDtDemissao(Data("edDtDemissao", false))
{
    setObjectName(QStringLiteral("FFUNC_Funcionario_CadastroDemissao"));
    setWindowTitle(QStringLiteral("Demissão de Funcionário"));
    kvAdicionaItens(LayoutDados(), dsTemp, {{QStringLiteral("Data de Demissão:"), edDtDemissao, "edDtDemissao", "DTDEMISSAO"}});
}
