/*
 * Builds the dialog that records the customer's answer and works out what is visible and whether
 * it can be saved. The dialog writes nothing to the database: the caller sets company and
 * document, runs it, and reads the accessors once it is accepted. The connected controls lead to
 * Atualiza, which derives everything from the widgets, so no second copy of the answer has to be
 * kept in step. Hidden options keep their checks, so the accessors for cost centre and contract
 * apply the dependencies again themselves.
 */
#include "PROP_Planilha_RegistrarAceite.h"

#include "KOVAControleAcessoTela.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QGroupBox *Grupo(const char *psNome, const QString &psTitulo)
{
    auto *LpGrupo = new QGroupBox(psTitulo);
    LpGrupo->setObjectName(QLatin1String(psNome));
    return LpGrupo;
}

// The layout places the button; the group makes it exclusive among its own options and supplies
// the single buttonClicked signal that the constructor connects.
QRadioButton *Opcao(const char *psNome, const QString &psTexto, QLayout *poLayout, QButtonGroup *poGrupo)
{
    auto *LpOpcao = new QRadioButton(psTexto);
    LpOpcao->setObjectName(QLatin1String(psNome));
    poLayout->addWidget(LpOpcao);
    poGrupo->addButton(LpOpcao);
    return LpOpcao;
}

}  // namespace

// The widgets are created without a parent and get one when the layouts below take them in, which
// is also what makes the dialog own them. Neither answer is checked here, so the dialog opens with
// both answer groups hidden.
TFPROP_Planilha_Aceite::TFPROP_Planilha_Aceite(TkvOracleSession *poSessao, QWidget *pPai)
    : QDialog(pPai)
    , grAprovada(Grupo("grAprovada", QString()))
    , grReprovada(Grupo("grReprovada", QString()))
    , grCentroCusto(Grupo("grCentroCusto", QStringLiteral("Criar centro de custo automaticamente")))
    , grContrato(Grupo("grContrato", QStringLiteral("Criar contrato automaticamente")))
    , grNovaAcao(Grupo("grNovaAcao", QStringLiteral("Nova Ação")))
    , edDtImplantacao(new TkvDateEdit)
    , edDocumento(new TkvEditCPF_CNPJDB)
    , lbCCusto(new QLabel(QStringLiteral("Centro de custo:")))
    , edCCusto(new TkvComboBoxLookupCCusto)
    , edMotivo(new TkvComboBoxLookup)
    , btnGravar(new QPushButton(QStringLiteral("Gravar")))
    , btnCancelar(new QPushButton(QStringLiteral("Cancelar")))
    , acCentroCusto(new TkvControleAcessoTela(this))
{
    setObjectName(QStringLiteral("FPROP_Planilha_Aceite"));
    setWindowTitle(QStringLiteral("Registro de Aceite de Planilha"));
    auto *LpLayout = new QVBoxLayout(this);

    auto *LpResposta = new QButtonGroup(this);
    auto *LpLinhaResposta = new QHBoxLayout;
    rbAprovada = Opcao("rbAprovada", QStringLiteral("Planilha aprovada"), LpLinhaResposta, LpResposta);
    rbReprovada = Opcao("rbReprovada", QStringLiteral("Planilha reprovada"), LpLinhaResposta, LpResposta);
    LpLinhaResposta->addStretch();
    LpLayout->addLayout(LpLinhaResposta);

    // Approved: date, document, and what the database makes of them.
    edDtImplantacao->setObjectName(QStringLiteral("edDtImplantacao"));
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    auto *LpAprovada = new QFormLayout(grAprovada);
    LpAprovada->addRow(QStringLiteral("Data para implantação:"), edDtImplantacao);
    LpAprovada->addRow(QStringLiteral("CNPJ/CPF do cliente:"), edDocumento);
    auto *LpCentroCusto = new QVBoxLayout(grCentroCusto);
    auto *LpOpcoesCC = new QButtonGroup(this);
    rbCCNovo = Opcao("rbCCNovo", QStringLiteral("Criar um novo"), LpCentroCusto, LpOpcoesCC);
    rbCCExistente = Opcao("rbCCExistente", QStringLiteral("Usar um existente para o mesmo CNPJ na mesma empresa"), LpCentroCusto,
                          LpOpcoesCC);
    rbCCNenhum = Opcao("rbCCNenhum", QStringLiteral("Não criar centro de custo, será feito manualmente mais tarde"),
                       LpCentroCusto, LpOpcoesCC);
    // Starting on "none" means that an approval which leaves this group alone reports option 0.
    rbCCNenhum->setChecked(true);
    auto *LpLinhaCC = new QHBoxLayout;
    edCCusto->setObjectName(QStringLiteral("edCCusto"));
    edCCusto->SetSessaoORCL(poSessao);
    edCCusto->SetSituacao({cusAtivos});
    edCCusto->SetTipo({cutOperCliente});
    // The typed document reaches the lookup only as bound digits.
    edCCusto->DataSetPesquisa()->DeclareVariable(QStringLiteral("DOCUMENTO"));
    LpLinhaCC->addWidget(lbCCusto);
    LpLinhaCC->addWidget(edCCusto, 1);
    LpCentroCusto->addLayout(LpLinhaCC);
    auto *LpContrato = new QVBoxLayout(grContrato);
    auto *LpOpcoesContrato = new QButtonGroup(this);
    rbContratoExistente = Opcao("rbContratoExistente", QStringLiteral("Usar um existente para o centro de custo"), LpContrato,
                                LpOpcoesContrato);
    rbContratoNovo = Opcao("rbContratoNovo", QStringLiteral("Criar um novo"), LpContrato, LpOpcoesContrato);
    rbContratoNenhum = Opcao("rbContratoNenhum", QStringLiteral("Não criar contrato, será feito manualmente mais tarde"),
                             LpContrato, LpOpcoesContrato);
    rbContratoNenhum->setChecked(true);
    // The contract group sits inside the cost centre group, so hiding the outer one for lack of
    // access hides the contract options too.
    LpCentroCusto->addWidget(grContrato);
    LpAprovada->addRow(grCentroCusto);
    LpLayout->addWidget(grAprovada);

    // Rejected: the next step and the reason.
    auto *LpReprovada = new QFormLayout(grReprovada);
    auto *LpLinhaAcao = new QHBoxLayout(grNovaAcao);
    auto *LpAcoes = new QButtonGroup(this);
    rbNovaVersao = Opcao("rbNovaVersao", QStringLiteral("Gerar nova versão"), LpLinhaAcao, LpAcoes);
    rbEncerrar = Opcao("rbEncerrar", QStringLiteral("Encerrar negociação"), LpLinhaAcao, LpAcoes);
    LpReprovada->addRow(grNovaAcao);
    edMotivo->setObjectName(QStringLiteral("edMotivo"));
    edMotivo->SetSessaoORCL(poSessao);
    edMotivo->SetSQLText(QStringLiteral("SELECT CodMotivoRej AS Codigo, NomeMotivoRej AS Descricao "
                                        "FROM vw_dvcl_propostamotivorejativo ORDER BY Descricao"));
    LpReprovada->addRow(QStringLiteral("Motivo:"), edMotivo);
    LpLayout->addWidget(grReprovada);

    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    LpBotoes->addWidget(btnGravar);
    LpBotoes->addWidget(btnCancelar);
    LpLayout->addStretch();
    LpLayout->addLayout(LpBotoes);
    // Accepting runs no check of its own. The enabled state that Atualiza gives btnGravar is the
    // guard, so a new rule about completeness belongs there.
    connect(btnGravar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    acCentroCusto->setObjectName(QStringLiteral("acCentroCusto"));
    // Set before the first Atualiza, which reads the access status to decide whether grCentroCusto
    // is shown.
    acCentroCusto->AccessControl().SetIDMenu(CiCodMenuCentroCusto);

    // The state is recomputed on every choice, change and exit.
    for (QButtonGroup *LpGrupo : {LpResposta, LpOpcoesCC, LpOpcoesContrato, LpAcoes})
        connect(LpGrupo, &QButtonGroup::buttonClicked, this, [this] { Atualiza(); });
    connect(edDtImplantacao, &QDateEdit::dateChanged, this, [this] { Atualiza(); });
    connect(edDtImplantacao, &QAbstractSpinBox::editingFinished, this, [this] { Atualiza(); });
    connect(edDocumento, &QLineEdit::textChanged, this, [this] {
        // The lookup is refiltered on each change of the text, not just on leaving the field, so
        // its list matches the document as it stands.
        MudaDocumento();
        Atualiza();
    });
    connect(edDocumento, &QLineEdit::editingFinished, this, [this] { Atualiza(); });
    connect(edMotivo, &TkvComboBoxLookupComum::ValorMudou, this, [this] { Atualiza(); });
    Atualiza();
}

void TFPROP_Planilha_Aceite::SetEmpresa(int piEmpresa)
{
    edCCusto->SetCodigoFilial(piEmpresa);
    edCCusto->ReabrirAoUsar();
}

void TFPROP_Planilha_Aceite::SetDocumento(const QString &psDocumento)
{
    // When the text differs, setText raises textChanged, and the constructor's connection then
    // refilters the cost centres and recomputes the state. No direct call is needed here.
    edDocumento->setText(psDocumento);
}

bool TFPROP_Planilha_Aceite::Aprovada() const { return rbAprovada->isChecked(); }

QVariant TFPROP_Planilha_Aceite::DataImplantacao() const { return edDtImplantacao->Valor(); }

QString TFPROP_Planilha_Aceite::Documento() const { return edDocumento->text(); }

// Keeps only 0 to 9, so 12.345.678/0001-95 gives 12345678000195. Documento returns the text with
// its punctuation; this form serves the lookup filter and the test for a blank document.
QString TFPROP_Planilha_Aceite::DigitosDocumento() const
{
    return edDocumento->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

// Without access the answer is forced to 0, whatever the hidden buttons say. With access, rbCCNovo
// gives 1 and rbCCExistente gives 2.
int TFPROP_Planilha_Aceite::OpcaoCentroCusto() const
{
    if (!acCentroCusto->Status())
        return 0;
    return rbCCNovo->isChecked() ? 1 : rbCCExistente->isChecked() ? 2 : 0;
}

// The lookup keeps its value when the user moves from an existing cost centre to a new one, so the
// code is passed on only for option 2 and is null otherwise.
QVariant TFPROP_Planilha_Aceite::CodCentroCusto() const
{
    return OpcaoCentroCusto() == 2 ? edCCusto->EditValue() : QVariant();
}

// A contract depends on a cost centre. With rbCCNenhum checked and rbContratoNovo still checked
// from before, the result is 0; with rbCCNovo it is 1.
int TFPROP_Planilha_Aceite::OpcaoContrato() const
{
    if (OpcaoCentroCusto() == 0)
        return 0;
    return rbContratoExistente->isChecked() ? 2 : rbContratoNovo->isChecked() ? 1 : 0;
}

// Ending the negotiation is a real answer with value 0, so "not chosen" needs its own value, and
// Atualiza tests for >= 0.
int TFPROP_Planilha_Aceite::NovaAcao() const
{
    return rbNovaVersao->isChecked() ? 1 : rbEncerrar->isChecked() ? 0 : -1;
}

QVariant TFPROP_Planilha_Aceite::CodMotivo() const { return edMotivo->EditValue(); }

// Variable and filter are both set before Reload, so the list is reread with the new document.
// With no digits the filter is removed, instead of searching for a client whose document is empty.
void TFPROP_Planilha_Aceite::MudaDocumento()
{
    const QString LsDigitos = DigitosDocumento();
    edCCusto->DataSetPesquisa()->SetVariable(QStringLiteral("DOCUMENTO"), LsDigitos);
    edCCusto->SetFiltroInicial(LsDigitos.isEmpty() ? QString() : QStringLiteral("DOCUMENTOCLIENTE = :DOCUMENTO"));
    edCCusto->Reload();
}

// Safe to repeat, as it only reads the widgets and sets visibility and the state of Gravar.
// buttonClicked comes from clicks and not from setChecked, so code that checks an option itself
// has to call this afterwards.
void TFPROP_Planilha_Aceite::Atualiza()
{
    const bool LbAprovada = rbAprovada->isChecked();
    const bool LbReprovada = rbReprovada->isChecked();
    grAprovada->setVisible(LbAprovada);
    grReprovada->setVisible(LbReprovada);
    grCentroCusto->setVisible(acCentroCusto->Status());
    const bool LbExistente = rbCCExistente->isChecked();
    lbCCusto->setVisible(LbExistente);
    edCCusto->setVisible(LbExistente);
    grContrato->setVisible(!rbCCNenhum->isChecked());
    // The digit test comes on top of DocumentoValido, so a field holding no digits does not count
    // as complete whatever the validator says of it.
    const bool LbAprovacaoCompleta = LbAprovada && !edDtImplantacao->Valor().isNull() && !DigitosDocumento().isEmpty()
                                     && edDocumento->DocumentoValido();
    const bool LbRejeicaoCompleta = LbReprovada && NovaAcao() >= 0 && !edMotivo->EditValue().isNull();
    // Each half includes its own radio button, so leftovers in the hidden group do not count: a
    // reason picked before switching to approved does not enable Gravar.
    btnGravar->setEnabled(LbAprovacaoCompleta || LbRejeicaoCompleta);
}
