/*
 * Builds the edit form of a financial account and the small form that grants a user access to it.
 * Most controls are tied to the account's row through dsEdicao, but the collection kind is copied
 * by hand: MostraTipoCobranca brings it from the row to the combo box and EscreveTipoCobranca
 * takes it back. FbMostrandoTipo stops the first from setting off the second. Changing the wallet
 * of a new account proposes a kind from the bank's number, and the two usage check boxes decide
 * which settings groups are visible. The user grid passes its actions to the owning module.
 */
#include "LVCX_Contas_Cadastro.h"

#include "LVCX_Contas.h"
#include "LVCX_ContasRegras.h"

#include "FIN_Controles.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "dmPrincipal.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names a control and returns it with its own type, so that creation and naming fit in one
// expression of a member initializer list.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// A text edit; optional unless pbObrigatorio; piLargura 0 lets it grow.
TkvTextEdit *Texto(const char *psNome, int piTamanho, int piLargura = 0, bool pbObrigatorio = false)
{
    auto *LpEdit = Nomeia(new TkvTextEdit, psNome);
    if (piTamanho > 0)
        LpEdit->setMaxLength(piTamanho);
    if (piLargura > 0)
        LpEdit->setFixedWidth(piLargura);
    // The parameter says required while the validator asks whether empty is allowed, hence the
    // negation: true for edDescricaoConta becomes SetPodeVazio(false).
    LpEdit->Validador().SetPodeVazio(!pbObrigatorio);
    return LpEdit;
}

TkvDateEdit *Data(const char *psNome)
{
    // Dates made here are optional, so an unknown opening or expiry date does not block the save.
    auto *LpData = Nomeia(new TkvDateEdit, psNome);
    LpData->Validador().SetPodeVazio(true);
    LpData->setFixedWidth(130);
    return LpData;
}

TkvCurrencyEditDB *Valor(const char *psNome)
{
    auto *LpValor = Nomeia(new TkvCurrencyEditDB, psNome);
    // Amounts made here may stay empty, which keeps "not informed" apart from zero.
    LpValor->Validador().SetPodeVazio(true);
    LpValor->setFixedWidth(130);
    return LpValor;
}

TkvCheckBox *Marca(const char *psNome) { return Nomeia(new TkvCheckBox, psNome); }

TkvMemo *Memo(const char *psNome, int piAltura)
{
    auto *LpMemo = Nomeia(new TkvMemo, psNome);
    LpMemo->Validador().SetPodeVazio(true);
    LpMemo->setFixedHeight(piAltura);
    return LpMemo;
}

QGroupBox *Grupo(const QString &psTitulo, const char *psNome)
{
    return Nomeia(new QGroupBox(psTitulo), psNome);
}

}  // namespace

// The initializer list creates the controls, and the body then arranges them, binds them to
// columns and connects the signals, in that order. The three folder buttons start as null and are
// created by ComPasta during the layout. The user grid also starts as null, because it needs the
// module and its texts, which are worked out in the body.
TFLVCX_Contas_Cadastro::TFLVCX_Contas_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodConta(Texto("edCodConta", 0, 100))
    // The active banks, by their number and name; the number chooses the collection kind.
    , edCodBanco(Nomeia(kvNovoLookup(QStringLiteral("SELECT b.CodBanco AS Codigo, b.v_ApelidoCompleto AS \"MOST_Banco\", "
                                                    "b.Apelido AS \"DESC_Nome reduzido\", b.DescBanco AS \"DESC_Razão social\", "
                                                    "b.Numero FROM vw_fin_banco b WHERE b.consAtivo = 1 "
                                                    "ORDER BY 2"),
                                     kvSessaoDoDono(poDono)),
                        "edCodBanco"))
    , edConsAtiva(Nomeia(new TkvSimNaoComboBoxDB, "edConsAtiva"))
    , edConsTipoConta(Nomeia(kvNovoLookupConstante(81, kvSessaoDoDono(poDono)), "edConsTipoConta"))
    , edCodPlanoConta(Nomeia(kvFinContaContabil({}, poDono), "edCodPlanoConta"))
    , edAgencia(Texto("edAgencia", 10, 90))
    , edAgenciaDig(Texto("edAgenciaDig", 2, 40))
    , edAgenciaNome(Texto("edAgenciaNome", 100))
    , edContaNumero(Texto("edContaNumero", 20, 130))
    , edContaDigito(Texto("edContaDigito", 2, 40))
    , edDescricaoConta(Texto("edDescricaoConta", 100, 0, true))
    , edLimiteCredito(Valor("edLimiteCredito"))
    , edDtAbertura(Data("edDtAbertura"))
    , edChavePix(Texto("edChavePix", 100))
    , edDtInicioConciliacaoArq(Data("edDtInicioConciliacaoArq"))
    , edBoolPodeCobranca(Marca("edBoolPodeCobranca"))
    , edBoolPodePagar(Marca("edBoolPodePagar"))
    , edBoolPodeDebAuto(Marca("edBoolPodeDebAuto"))
    , grCobranca(Grupo(QStringLiteral("Parametrização para Cobrança"), "grCobranca"))
    , edLocalPagamento(Texto("edLocalPagamento", 200))
    , edCarteira(Texto("edCarteira", 10, 70))
    , edCedente(Texto("edCedente", 30, 130))
    , edCobrancaTipo(Nomeia(new QComboBox, "edCobrancaTipo"))
    , edCobrModalidade(Texto("edCobrModalidade", 10, 70))
    , edCobrConvenio(Texto("edCobrConvenio", 30, 160))
    , edCobrOperacao(Texto("edCobrOperacao", 10, 70))
    , edProximoBoleto(Texto("edProximoBoleto", 15, 110))
    , edBoolCobCnab400(Nomeia(new TkvSimNaoComboBoxDB, "edBoolCobCnab400"))
    , edPercJurosMes(Valor("edPercJurosMes"))
    , edPercMultaMes(Valor("edPercMultaMes"))
    , edCobrInstrucao01(Texto("edCobrInstrucao01", 10, 60, true))
    , edCobrInstrucao02(Texto("edCobrInstrucao02", 10, 60, true))
    , edCobrDiasBaixa(Texto("edCobrDiasBaixa", 4, 60, true))
    , edCobrMascaraArqBol(Texto("edCobrMascaraArqBol", 60, 180))
    , edInstrucoes(Memo("edInstrucoes", 54))
    , grPagamento(Grupo(QStringLiteral("Parametrização para Pagamentos"), "grPagamento"))
    , edPagaPastaRemessa(Texto("edPagaPastaRemessa", 500))
    , edPagaPastaRetorno(Texto("edPagaPastaRetorno", 500))
    , edPagaPastaDda(Texto("edPagaPastaDda", 500))
    , btPastaRemessa(nullptr)
    , btPastaRetorno(nullptr)
    , btPastaDda(nullptr)
    , edPagaNumeroArquivo(Texto("edPagaNumeroArquivo", 10, 90))
    , edPagaCodigoConvenio(Texto("edPagaCodigoConvenio", 30, 160))
    , grCartao(Grupo(QStringLiteral("Cartão de Crédito"), "grCartao"))
    , edCartCredNumeroCartao(Texto("edCartCredNumeroCartao", 23, 180))
    , edCartCredValidade(Data("edCartCredValidade"))
    , edCartCredTitular(Texto("edCartCredTitular", 100))
    , edObservacoes(Memo("edObservacoes", 54))
    , grUsuarios(nullptr)
{
    setObjectName(QStringLiteral("FLVCX_Contas_Cadastro"));
    setWindowTitle(QStringLiteral("Financeiro - Cadastro de Contas"));
    setProperty("HelpKeyword", CiAjudaContas);
    // The key comes from a database sequence when the account is created, so the user may see it
    // but not type it or tab into it.
    edCodConta->setReadOnly(true);
    edCodConta->setFocusPolicy(Qt::NoFocus);
    // An account may have no bank, such as a cash box; NumeroBanco and the rules that use it must
    // therefore cope with an empty choice.
    edCodBanco->Validador().SetPodeVazio(true);
    edCodBanco->setMinimumWidth(300);
    edConsAtiva->setFixedWidth(90);
    edConsTipoConta->setMinimumWidth(220);
    edCodPlanoConta->Validador().SetPodeVazio(true);
    edBoolCobCnab400->setFixedWidth(90);
    edCobrancaTipo->setMinimumWidth(180);

    auto *LpColunas = new QHBoxLayout;
    auto *LpEsquerda = new QVBoxLayout;
    auto *LpDireita = new QVBoxLayout;
    // Both columns have stretch 1 and so share the width of the form equally.
    LpColunas->addLayout(LpEsquerda, 1);
    LpColunas->addLayout(LpDireita, 1);
    LayoutCadastro()->addLayout(LpColunas);

    auto *LpGeral = new QWidget;
    QFormLayout *LpItens = NovoLayoutItens(LpGeral);
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodConta);
    AdicionaItem(LpItens, QStringLiteral("Banco:"), edCodBanco, true);
    AdicionaItem(LpItens, QStringLiteral("Conta Ativa:"), edConsAtiva);
    AdicionaItem(LpItens, QStringLiteral("Tipo da Conta:"), edConsTipoConta, true);
    AdicionaItem(LpItens, QStringLiteral("Conta Contábil:"), edCodPlanoConta, true);
    LpEsquerda->addWidget(LpGeral);

    auto *LpAgenciaConta = new QHBoxLayout;
    QGroupBox *LpAgencia = Grupo(QStringLiteral("Agência"), "grAgencia");
    QFormLayout *LpItensAgencia = NovoLayoutItens(LpAgencia);
    AdicionaItem(LpItensAgencia, QStringLiteral("Número:"), edAgencia, true);
    AdicionaItem(LpItensAgencia, QStringLiteral("Dígito:"), edAgenciaDig, true);
    AdicionaItem(LpItensAgencia, QStringLiteral("Nome:"), edAgenciaNome, true);
    QGroupBox *LpConta = Grupo(QStringLiteral("Conta"), "grConta");
    QFormLayout *LpItensConta = NovoLayoutItens(LpConta);
    AdicionaItem(LpItensConta, QStringLiteral("Número:"), edContaNumero);
    AdicionaItem(LpItensConta, QStringLiteral("Dígito:"), edContaDigito);
    AdicionaItem(LpItensConta, QStringLiteral("Descrição:"), edDescricaoConta);
    LpAgenciaConta->addWidget(LpAgencia);
    LpAgenciaConta->addWidget(LpConta);
    LpEsquerda->addLayout(LpAgenciaConta);

    auto *LpValores = new QWidget;
    QFormLayout *LpItensValores = NovoLayoutItens(LpValores);
    AdicionaItem(LpItensValores, QStringLiteral("Limite de Crédito:"), edLimiteCredito);
    AdicionaItem(LpItensValores, QStringLiteral("Data da Abertura:"), edDtAbertura);
    AdicionaItem(LpItensValores, QStringLiteral("Chave PIX:"), edChavePix);
    AdicionaItem(LpItensValores, QStringLiteral("Início da conciliação por arquivo:"), edDtInicioConciliacaoArq);
    AdicionaItem(LpItensValores, QStringLiteral("Pode ser usada para cobrança"), edBoolPodeCobranca);
    AdicionaItem(LpItensValores, QStringLiteral("Pode ser usada em contas a pagar"), edBoolPodePagar);
    AdicionaItem(LpItensValores, QStringLiteral("Pode ser usada para débito automático"), edBoolPodeDebAuto);
    LpEsquerda->addWidget(LpValores);

    QFormLayout *LpItensCartao = NovoLayoutItens(grCartao);
    AdicionaItem(LpItensCartao, QStringLiteral("Número do Cartão:"), edCartCredNumeroCartao);
    AdicionaItem(LpItensCartao, QStringLiteral("Validade:"), edCartCredValidade);
    AdicionaItem(LpItensCartao, QStringLiteral("Titular:"), edCartCredTitular);
    edCartCredNumeroCartao->setToolTip(QStringLiteral("Somente os quatro últimos dígitos são guardados."));
    LpEsquerda->addWidget(grCartao);

    auto *LpObservacoes = new QWidget;
    QFormLayout *LpItensObs = NovoLayoutItens(LpObservacoes);
    AdicionaItem(LpItensObs, QStringLiteral("Observações:"), edObservacoes);
    LpEsquerda->addWidget(LpObservacoes);
    // Takes up the spare height, so the groups on the left stay together at the top when the right
    // column is taller.
    LpEsquerda->addStretch(1);

    // Collection: two columns of settings and the slip's instructions below.
    auto *LpCobranca = new QVBoxLayout(grCobranca);
    auto *LpCobrColunas = new QHBoxLayout;
    auto *LpCobrEsq = new QWidget;
    auto *LpCobrDir = new QWidget;
    LpCobrColunas->addWidget(LpCobrEsq);
    LpCobrColunas->addWidget(LpCobrDir);
    LpCobranca->addLayout(LpCobrColunas);
    QFormLayout *LpItensCobrE = NovoLayoutItens(LpCobrEsq);
    AdicionaItem(LpItensCobrE, QStringLiteral("Carteira:"), edCarteira, true);
    AdicionaItem(LpItensCobrE, QStringLiteral("Código Cedente:"), edCedente);
    AdicionaItem(LpItensCobrE, QStringLiteral("Tipo da cobrança:"), edCobrancaTipo);
    AdicionaItem(LpItensCobrE, QStringLiteral("Modalidade:"), edCobrModalidade, true);
    AdicionaItem(LpItensCobrE, QStringLiteral("Convênio/Código transmissão:"), edCobrConvenio);
    AdicionaItem(LpItensCobrE, QStringLiteral("Operação:"), edCobrOperacao, true);
    AdicionaItem(LpItensCobrE, QStringLiteral("Próximo boleto:"), edProximoBoleto);
    QFormLayout *LpItensCobrD = NovoLayoutItens(LpCobrDir);
    AdicionaItem(LpItensCobrD, QStringLiteral("Arquivo remessa CNAB 400:"), edBoolCobCnab400, true);
    AdicionaItem(LpItensCobrD, QStringLiteral("% Juros Mensais:"), edPercJurosMes, true);
    AdicionaItem(LpItensCobrD, QStringLiteral("Multa por Atraso:"), edPercMultaMes, true);
    AdicionaItem(LpItensCobrD, QStringLiteral("Instrução 01:"), edCobrInstrucao01, true);
    AdicionaItem(LpItensCobrD, QStringLiteral("Instrução 02:"), edCobrInstrucao02, true);
    AdicionaItem(LpItensCobrD, QStringLiteral("Dias para baixa:"), edCobrDiasBaixa, true);
    AdicionaItem(LpItensCobrD, QStringLiteral("Máscara para nome do arquivo:"), edCobrMascaraArqBol, true);
    auto *LpCobrBaixo = new QWidget;
    QFormLayout *LpItensCobrB = NovoLayoutItens(LpCobrBaixo);
    AdicionaItem(LpItensCobrB, QStringLiteral("Local de Pagamento:"), edLocalPagamento, true);
    AdicionaItem(LpItensCobrB, QStringLiteral("Instruções:"), edInstrucoes, true);
    LpCobranca->addWidget(LpCobrBaixo);
    LpDireita->addWidget(grCobranca);

    QFormLayout *LpItensPaga = NovoLayoutItens(grPagamento);
    // The call creates the button and stores it in the member passed by reference. PreparaCampos
    // uses these three buttons later, so each of them must be made here.
    AdicionaItem(LpItensPaga, QStringLiteral("Pasta para arquivos Remessa:"), ComPasta(edPagaPastaRemessa, btPastaRemessa, "btPastaRemessa"));
    AdicionaItem(LpItensPaga, QStringLiteral("Pasta para arquivos Retorno:"), ComPasta(edPagaPastaRetorno, btPastaRetorno, "btPastaRetorno"));
    AdicionaItem(LpItensPaga, QStringLiteral("Pasta para arquivos DDA:"), ComPasta(edPagaPastaDda, btPastaDda, "btPastaDda"));
    AdicionaItem(LpItensPaga, QStringLiteral("Próximo arquivo:"), edPagaNumeroArquivo);
    AdicionaItem(LpItensPaga, QStringLiteral("Código do convênio:"), edPagaCodigoConvenio);
    LpDireita->addWidget(grPagamento);

    TkvTextosDetalhe LTextos;
    LTextos.sIncluir = QStringLiteral("Incluir Usuário");
    LTextos.sExcluir = QStringLiteral("Excluir Usuário");
    // The result is null when the owner is not the accounts module. The form is still built, but
    // the grid then has no dataset and its actions do nothing.
    auto *LpModulo = qobject_cast<TdmLVCX_Contas *>(poDono);
    grUsuarios = new TkvGradeDetalhe(QStringLiteral("Usuários com acesso especial"), "grUsuarios",
                                     {{QStringLiteral("V_NOMEUSUARIO"), QStringLiteral("Usuário"), 140},
                                      {QStringLiteral("V_USUARIO"), QStringLiteral("Nome"), 240}},
                                     [this, LpModulo](TkvTipoAcaoCadastro peAcao) {
                                         // Checked at each click, because the same form object
                                         // serves reading, editing and deleting; access may change
                                         // only while the account itself can be edited.
                                         if (!LpModulo || SomenteLeitura() || TipoAcao() == tacExcluir)
                                             return;
                                         if (peAcao == tacIncluir)
                                             LpModulo->usuarioIncluir();
                                         else if (peAcao == tacExcluir)
                                             LpModulo->usuarioExcluir();
                                     },
                                     LTextos);
    const std::pair<int, std::pair<QString, QString>> LaBotoes[] = {
        {TkvGridDBTableView::CiIncluir, {LTextos.sIncluir, QStringLiteral("Liberar acesso a usuário")}},
        {TkvGridDBTableView::CiExcluir, {LTextos.sExcluir, QStringLiteral("Retirar acesso do usuário")}}};
    for (const auto &[LiBotao, LTexto] : LaBotoes)
        if (QToolButton *LpBotao = grUsuarios->Grade()->BotaoNavegador(LiBotao)) {
            LpBotao->setText(LTexto.first);
            LpBotao->setToolTip(LTexto.second);
        }
    grUsuarios->acIncluir->setToolTip(QStringLiteral("Liberar acesso a usuário"));
    grUsuarios->acExcluir->setToolTip(QStringLiteral("Retirar acesso do usuário"));
    // A user's access is either granted or withdrawn, so there is nothing to alter. The action is
    // hidden here and its handler removed on the next line, which closes the way through the grid
    // as well.
    grUsuarios->acAlterar->setVisible(false);
    grUsuarios->Grade()->AcaoAlterar = nullptr;
    grUsuarios->setMinimumHeight(150);
    // The grid shows the module's own user dataset, the same one that usuarioIncluir and
    // usuarioExcluir work on, so their changes appear without a copy.
    if (LpModulo)
        grUsuarios->SetDataSet(LpModulo->Qusuarios);
    // The stretch gives the grid the spare height of the right column.
    LpDireita->addWidget(grUsuarios, 1);

    dsEdicao->Liga(edCodConta, QStringLiteral("CODCONTA"));
    // Lookups name two columns, the code that is stored and the text that belongs to it. NOMEBANCO
    // is also a column of the account list, so the row in memory can show the bank chosen.
    dsEdicao->Liga(edCodBanco, QStringLiteral("CODBANCO"), QStringLiteral("NOMEBANCO"));
    dsEdicao->Liga(edConsAtiva, QStringLiteral("CONSATIVA"));
    dsEdicao->Liga(edConsTipoConta, QStringLiteral("CONSTIPOCONTA"), QStringLiteral("TIPOCONTA"));
    dsEdicao->Liga(edCodPlanoConta, QStringLiteral("CODPLANOCONTA"), QStringLiteral("CONTACONTABIL"));
    dsEdicao->Liga(edAgencia, QStringLiteral("AGENCIA"));
    dsEdicao->Liga(edAgenciaDig, QStringLiteral("AGENCIADIG"));
    dsEdicao->Liga(edAgenciaNome, QStringLiteral("AGENCIANOME"));
    dsEdicao->Liga(edContaNumero, QStringLiteral("CONTANUMERO"));
    dsEdicao->Liga(edContaDigito, QStringLiteral("CONTADIGITO"));
    dsEdicao->Liga(edDescricaoConta, QStringLiteral("DESCRICAOCONTA"));
    dsEdicao->Liga(edLimiteCredito, QStringLiteral("LIMITECREDITO"));
    dsEdicao->Liga(edDtAbertura, QStringLiteral("DTABERTURA"));
    dsEdicao->Liga(edChavePix, QStringLiteral("CHAVEPIX"));
    dsEdicao->Liga(edDtInicioConciliacaoArq, QStringLiteral("DTINICIOCONCILIACAOARQ"));
    dsEdicao->Liga(edBoolPodeCobranca, QStringLiteral("BOOLPODECOBRANCA"));
    dsEdicao->Liga(edBoolPodePagar, QStringLiteral("BOOLPODEPAGAR"));
    dsEdicao->Liga(edBoolPodeDebAuto, QStringLiteral("BOOLPODEDEBAUTO"));
    dsEdicao->Liga(edLocalPagamento, QStringLiteral("LOCALPAGAMENTO"));
    dsEdicao->Liga(edCarteira, QStringLiteral("CARTEIRA"));
    dsEdicao->Liga(edCedente, QStringLiteral("CEDENTE"));
    dsEdicao->Liga(edCobrModalidade, QStringLiteral("COBR_MODALIDADE"));
    dsEdicao->Liga(edCobrConvenio, QStringLiteral("COBR_CONVENIO"));
    dsEdicao->Liga(edCobrOperacao, QStringLiteral("COBR_OPERACAO"));
    dsEdicao->Liga(edProximoBoleto, QStringLiteral("PROXIMOBOLETO"));
    dsEdicao->Liga(edBoolCobCnab400, QStringLiteral("BOOLCOBCNAB400"));
    dsEdicao->Liga(edPercJurosMes, QStringLiteral("PERCJUROSMES"));
    dsEdicao->Liga(edPercMultaMes, QStringLiteral("PERCMULTAMES"));
    dsEdicao->Liga(edCobrInstrucao01, QStringLiteral("COBR_INSTRUCAO01"));
    dsEdicao->Liga(edCobrInstrucao02, QStringLiteral("COBR_INSTRUCAO02"));
    dsEdicao->Liga(edCobrDiasBaixa, QStringLiteral("COBR_DIASBAIXA"));
    dsEdicao->Liga(edCobrMascaraArqBol, QStringLiteral("COBR_MASCARAARQBOL"));
    dsEdicao->Liga(edInstrucoes, QStringLiteral("INSTRUCOES"));
    dsEdicao->Liga(edPagaPastaRemessa, QStringLiteral("PAGA_PASTAREMESSA"));
    dsEdicao->Liga(edPagaPastaRetorno, QStringLiteral("PAGA_PASTARETORNO"));
    dsEdicao->Liga(edPagaPastaDda, QStringLiteral("PAGA_PASTADDA"));
    dsEdicao->Liga(edPagaNumeroArquivo, QStringLiteral("PAGA_NUMEROARQUIVO"));
    dsEdicao->Liga(edPagaCodigoConvenio, QStringLiteral("PAGA_CODIGOCONVENIO"));
    dsEdicao->Liga(edCartCredNumeroCartao, QStringLiteral("CARTCREDNUMEROCARTAO"));
    dsEdicao->Liga(edCartCredValidade, QStringLiteral("CARTCREDVALIDADE"));
    dsEdicao->Liga(edCartCredTitular, QStringLiteral("CARTCREDTITULAR"));
    dsEdicao->Liga(edObservacoes, QStringLiteral("OBSERVACOES"));

    // Connected after the bindings above. The handlers still run when a row's values are loaded
    // into the controls, not only when the user acts, so they must suit both cases.
    connect(edBoolPodeCobranca, &QCheckBox::stateChanged, this, [this] { AtualizaGrupos(); });
    connect(edBoolPodePagar, &QCheckBox::stateChanged, this, [this] { AtualizaGrupos(); });
    connect(edCobrancaTipo, &QComboBox::currentTextChanged, this, [this] { EscreveTipoCobranca(); });
    connect(edCarteira, &QLineEdit::textChanged, this, [this] { CarteiraMudou(); });
}

// Puts an edit and a "..." button on one line and returns the widget that holds them. The button
// is handed back through poBotao, a reference to the caller's member, so that it can be enabled
// and disabled later.
QWidget *TFLVCX_Contas_Cadastro::ComPasta(TkvTextEdit *poEdit, QToolButton *&poBotao, const char *psNome)
{
    auto *LpLinha = new QWidget;
    auto *LpLayout = new QHBoxLayout(LpLinha);
    // Without margins the line keeps the same height and left edge as the plain edits around it.
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(poEdit, 1);
    poBotao = Nomeia(new QToolButton, psNome);
    poBotao->setText(QStringLiteral("..."));
    poBotao->setToolTip(QStringLiteral("Escolher a pasta"));
    LpLayout->addWidget(poBotao);
    connect(poBotao, &QToolButton::clicked, this, [this, poEdit] {
        // A read-only form must not change the path, and without the main module there is no
        // folder dialog to call.
        if (SomenteLeitura() || !dmPrincipal)
            return;
        // The current path is passed along with the title. An empty answer means no folder was
        // chosen, and the path in the edit is then kept.
        const QString LsPasta = dmPrincipal->BuscaPasta(QStringLiteral("Escolha a pasta"), poEdit->text());
        if (!LsPasta.isEmpty())
            poEdit->setText(LsPasta);
    });
    return LpLinha;
}

// Fills the list of kinds once the base has prepared the screen, then selects the one stored in
// the row.
void TFLVCX_Contas_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    // Clearing and filling the combo box changes its current text and fires the signal. Without
    // the flag, EscreveTipoCobranca would write the first name, "cobNenhum", over the stored kind
    // of a row in edit state.
    FbMostrandoTipo = true;
    edCobrancaTipo->clear();
    edCobrancaTipo->addItems(kvContasRegras::NomesTiposCobranca());
    FbMostrandoTipo = false;
    // Called after the flag is lowered, since it raises and lowers the flag itself.
    MostraTipoCobranca();
}

// Brings the parts that dsEdicao does not handle into line with the row and the kind of action:
// the collection kind, the visible groups, the folder buttons and the user actions. Reading and
// deleting both count as not editable.
void TFLVCX_Contas_Cadastro::PreparaCampos()
{
    MostraTipoCobranca();
    AtualizaGrupos();
    const bool LbEdita = !SomenteLeitura() && TipoAcao() != tacExcluir;
    edCobrancaTipo->setEnabled(LbEdita);
    for (QToolButton *LpBotao : {btPastaRemessa, btPastaRetorno, btPastaDda})
        LpBotao->setEnabled(LbEdita);
    grUsuarios->AtualizaAcoes(LbEdita);
}

void TFLVCX_Contas_Cadastro::MostraTipoCobranca()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // The form can be prepared before a row is open; the combo box is then left as it stands.
    if (!LpDados || !LpDados->Active())
        return;
    const QString LsTipo = LpDados->FieldByName(QStringLiteral("COBRANCA_TIPO")).AsString();
    FbMostrandoTipo = true;
    // A stored kind that is not in the table is added to the list, so that it is shown as it is
    // and not lost. An empty one selects nothing through index -1, rather than passing for
    // "cobNenhum".
    if (!LsTipo.isEmpty() && edCobrancaTipo->findText(LsTipo) < 0)
        edCobrancaTipo->addItem(LsTipo);
    edCobrancaTipo->setCurrentIndex(LsTipo.isEmpty() ? -1 : edCobrancaTipo->findText(LsTipo));
    FbMostrandoTipo = false;
}

// Copies the user's choice to the row. It does nothing while the form itself is changing the combo
// box, or when the row is not being edited or inserted, as a field may be set only in those
// states.
void TFLVCX_Contas_Cadastro::EscreveTipoCobranca()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    if (FbMostrandoTipo || !LpDados || (LpDados->State() != dsEdit && LpDados->State() != dsInsert))
        return;
    LpDados->FieldByName(QStringLiteral("COBRANCA_TIPO")).SetValue(edCobrancaTipo->currentText());
}

// Gives the clearing number of the chosen bank from the NUMERO column of the lookup's query, for
// example "341", or an empty string when no bank is chosen.
QString TFLVCX_Contas_Cadastro::NumeroBanco()
{
    return edCodBanco->EditValue().isNull() ? QString() : edCodBanco->ConteudoString(QStringLiteral("NUMERO"));
}

// Proposes the collection kind while a new account is being filled in. An existing account is left
// alone, because loading its wallet into the edit fires the same signal and would replace the kind
// already saved.
void TFLVCX_Contas_Cadastro::CarteiraMudou()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    if (TipoAcao() != tacIncluir || !LpDados || LpDados->State() != dsInsert)
        return;
    // Starts from "no collection", which is what remains if the bank's number cannot be read.
    QString LsTipo = QLatin1String(kvContasRegras::CsSemCobranca);
    try {
        LsTipo = kvContasRegras::TipoCobrancaDoBanco(NumeroBanco());
    } catch (const std::exception &) {
        // Whatever fails here leaves no kind; the edit goes on.
    }
    // With bank 341 the kind is "cobItau", at index 5 of the list. FbMostrandoTipo is not raised
    // here on purpose of the flow: the change must fire the signal so that EscreveTipoCobranca
    // stores the kind in the row.
    edCobrancaTipo->setCurrentIndex(edCobrancaTipo->findText(LsTipo));
}

// Shows each settings group only while its check box is on. Values in a hidden group are not
// cleared, so unticking and ticking again brings them back unchanged.
void TFLVCX_Contas_Cadastro::AtualizaGrupos()
{
    grCobranca->setVisible(edBoolPodeCobranca->Valor() == QLatin1String("1"));
    grPagamento->setVisible(edBoolPodePagar->Valor() == QLatin1String("1"));
}

// Adds the Santander rule to the checks of the base. The base runs first and its result is kept,
// so the message below joins any it has gathered, and the form is refused if either check fails.
bool TFLVCX_Contas_Cadastro::ValidaCampos()
{
    const bool LbValido = T_FormCadastro::ValidaCampos();
    // Bank "033" with collection ticked and only blanks in the agreement field is refused; with
    // collection off the same account passes. The check uses what the controls show now.
    if (kvContasRegras::FaltaConvenioSantander(NumeroBanco(), edBoolPodeCobranca->Valor(), edCobrConvenio->text())) {
        // Appended as a list item, so FsErroConsistencia must be shown where such markup is
        // understood.
        FsErroConsistencia += QStringLiteral("<li>") + kvContasRegras::CsMsgConvenioSantander + QStringLiteral("</li>");
        return false;
    }
    return LbValido;
}

// Edits one row of the module's user dataset. The lookup offers the user's logon as the visible
// text and carries the full name along in DESC_Nome, which the handler below needs.
TFFIN_LVCX_CadastroUsuario::TFFIN_LVCX_CadastroUsuario(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodUsuario(Nomeia(kvNovoLookup(QStringLiteral("SELECT u.CodUsuario AS Codigo, u.NomeLogon AS \"MOST_Usuário\", "
                                                      "u.Nome AS \"DESC_Nome\" FROM vw_glb_usuario u "
                                                      "WHERE u.consGrupo = 81 AND u.consSituacao = 31 ORDER BY u.NomeLogon"),
                                       kvSessaoDoDono(poDono)),
                          "edCodUsuario"))
{
    setObjectName(QStringLiteral("FFIN_LVCX_CadastroUsuario"));
    setWindowTitle(QStringLiteral("Usuários com acesso especial"));
    edCodUsuario->setMinimumWidth(280);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Usuário a ser Liberado:"), edCodUsuario);
    // The code is what the procedure receives; the logon goes into V_NOMEUSUARIO, the column that
    // the grid and the removal question show.
    dsEdicao->Liga(edCodUsuario, QStringLiteral("CODUSUARIO"), QStringLiteral("V_NOMEUSUARIO"));
    // The grid shows the user's name too.
    connect(edCodUsuario, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        // The new row waits in the cache and is not read back from the view, so its name column
        // has to be filled here. Outside insertion the row is left untouched.
        if (LpDados && LpDados->State() == dsInsert)
            LpDados->FieldByName(QStringLiteral("V_USUARIO")).SetValue(edCodUsuario->ConteudoString(QStringLiteral("DESC_Nome")));
    });
}
