/*
 * Edit form of a customer: it builds the controls, binds them to the fields of the module's main
 * dataset and decides which are shown and enabled for the current action. A new customer passes
 * through a gate: the document must be validated first, which settles the person type, finds a
 * person already stored and may fill data from a CNPJ lookup. The outcome is kept in a few flags
 * and the dataset, from which one layout routine derives the state of the screen. Five person
 * lists are created when the fields are prepared, handed to the module so that saving can reach
 * them, and destroyed when the data is released. On saving, the typed contact goes to the module
 * before the base class writes, and the lists are confirmed after the commit.
 */
#include "gxrcliente_Cadastro.h"

#include "gxrcliente.h"
#include "kvClienteTextos.h"

#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_BuscaCNPJ.h"
#include "gxr_SubEditorPessoa.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_internet.h"
#include "gxr_observacao.h"
#include "gxr_telefone.h"
#include "kvContatoItem.h"
#include "kvDocumento.h"
#include "kvEditControls.h"
#include "kvEditorLogo.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvPessoaTextos.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using kvEmpresaControles::Texto;

namespace {

// Adds an empty widget to the row with stretch 1, so columns made here share the width equally. It
// has no layout of its own yet; the callers give it one through NovoLayoutItens.
QWidget *Coluna(QHBoxLayout *poLinha)
{
    auto *LpColuna = new QWidget;
    poLinha->addWidget(LpColuna, 1);
    return LpColuna;
}

}  // namespace

// Builds the screen once; whatever depends on the action or the row waits for PreparaCampos and
// AtualizaLayout. When the owner is not a TdmCTCL_Cliente, FpModulo stays null, which is why the
// methods below test it before touching a dataset.
TFCTCL_cliente_Cadastro::TFCTCL_cliente_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodCliente(Texto("edCodCliente", 10, true))
    , ckEstrangeiro(new QCheckBox(QStringLiteral("Estrangeiro")))
    , edDocumento(new TkvEditCPF_CNPJDB)
    , btnValidarDocumento(new QPushButton(QStringLiteral("&Validar documento")))
    , grNome(new QGroupBox(QStringLiteral("Dados do cliente")))
    , lbNome(nullptr)
    , edNome(Texto("edNome", 200, false))
    , edApelido(Texto("edApelido", 100, true))
    , edSituacao(Texto("edSituacao", 20, true))
    , edGrupoEconomico(new TkvComboBoxLookup)
    , edTipoOrigem(kvControlesPessoa::Constante("edTipoOrigem", 25, kvControlesPessoa::SessaoDoDono(poDono)))
    , edCodExterno(Texto("edCodExterno", 60, true))
    , edClassificacao(Texto("edClassificacao", 10, true))
    , ckMarketing(new TkvCheckBox)
    , edDtRevisao(kvEmpresaControles::Data("edDtRevisao", true))
    , edDhCadastro(Texto("edDhCadastro", 20, true))
    , edLogo(new TkvEditorLogo)
    , grPessoaFisica(new QGroupBox(QStringLiteral("Pessoa física")))
    , edDtNascimento(kvEmpresaControles::Data("edDtNascimento", true))
    , grPessoaJuridica(new QGroupBox(QStringLiteral("Pessoa jurídica")))
    , edOptanteSimples(kvControlesPessoa::Constante("edOptanteSimples", 12, kvControlesPessoa::SessaoDoDono(poDono)))
    , pcDetalhes(new QTabWidget)
    , grContatoNovo(new QGroupBox(QStringLiteral("Contato")))
    , edContatoNome(Texto("edContatoNome", 100, true))
    , edContatoDepto(Texto("edContatoDepto", 60, true))
    , edContatoFuncao(Texto("edContatoFuncao", 60, true))
    , edContatoTpTelefone(kvControlesPessoa::Constante("edContatoTpTelefone", 2, kvControlesPessoa::SessaoDoDono(poDono)))
    , edContatoDDD(Texto("edContatoDDD", 2, true))
    , edContatoTelefone(Texto("edContatoTelefone", 20, true))
    , edContatoRamal(Texto("edContatoRamal", 15, true))
    , edContatoEmail(Texto("edContatoEmail", 200, true))
    , pnContatos(new QWidget)
    , grContatos(new TkvGridDBTableView)
    , btnContatoIncluir(new QPushButton(QStringLiteral("Incluir Contato")))
    , btnContatoEditar(new QPushButton(QStringLiteral("Editar Contato")))
    , btnContatoExcluir(new QPushButton(QStringLiteral("Excluir Contato")))
    , btnContatoConsultar(new QPushButton(QStringLiteral("Conusltar contato")))
    , grFollowUp(new TkvGridDBTableView)
    , grHistFiscal(new TkvGridDBTableView)
{
    setObjectName(QStringLiteral("FCTCL_cliente_Cadastro"));
    FpModulo = qobject_cast<TdmCTCL_Cliente *>(poDono);
    TkvOracleSession *LpSessao = kvControlesPessoa::SessaoDoDono(poDono);
    ckEstrangeiro->setObjectName(QStringLiteral("ckEstrangeiro"));
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    btnValidarDocumento->setObjectName(QStringLiteral("btnValidarDocumento"));
    btnValidarDocumento->setToolTip(QStringLiteral("Validar o CPF ou CNPJ"));
    grNome->setObjectName(QStringLiteral("grNome"));
    grPessoaFisica->setObjectName(QStringLiteral("grPessoaFisica"));
    grPessoaJuridica->setObjectName(QStringLiteral("grPessoaJuridica"));
    grContatoNovo->setObjectName(QStringLiteral("grContatoNovo"));
    ckMarketing->setObjectName(QStringLiteral("ckMarketing"));
    edLogo->setObjectName(QStringLiteral("edLogo"));
    edGrupoEconomico->setObjectName(QStringLiteral("edGrupoEconomico"));
    // Groups with boolativo = 1 are the ones offered, sorted by description.
    edGrupoEconomico->SetSQLText(QStringLiteral("SELECT g.CodGrupoEconomico AS Codigo, g.Descricao AS \"DESC_Grupo econômico\" "
                                                "FROM vw_glb_grupoeconomico g WHERE g.boolativo = 1 ORDER BY g.Descricao"));
    // The casts give the four lookups one common type, which the braced list needs for its
    // elements. The session is set before Abrir because opening runs against it.
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edGrupoEconomico),
                                             static_cast<TkvComboBoxLookupComum *>(edTipoOrigem),
                                             static_cast<TkvComboBoxLookupComum *>(edOptanteSimples),
                                             static_cast<TkvComboBoxLookupComum *>(edContatoTpTelefone)}) {
        LpLookup->Validador().SetPodeVazio(true);
        LpLookup->SetSessaoORCL(LpSessao);
        LpLookup->Abrir(kvfaAbrir);
    }
    // These three are filled by the program, so they refuse typing and are also skipped by the Tab
    // key.
    for (TkvTextEdit *LpEdit : {edCodCliente, edSituacao, edDhCadastro}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        LpEdit->setFixedWidth(140);
    }
    edNome->setMinimumWidth(300);
    kvControlesPessoa::Maiusculas(edNome);
    kvControlesPessoa::Maiusculas(edApelido);
    kvControlesPessoa::Maiusculas(edContatoNome);
    kvControlesPessoa::Minusculas(edContatoEmail);

    // The code and the document stay above the customer's data: a new customer starts there.
    auto *LpTopo = new QWidget;
    auto *LpTopoLayout = new QHBoxLayout(LpTopo);
    LpTopoLayout->setContentsMargins(0, 0, 0, 0);
    AdicionaItem(NovoLayoutItens(Coluna(LpTopoLayout)), QStringLiteral("Código:"), edCodCliente);
    // The column is kept as a member so that PreparaCampos can hide the caption together with the
    // edit.
    pnDocumento = Coluna(LpTopoLayout);
    AdicionaItem(NovoLayoutItens(pnDocumento), QStringLiteral("CNPJ/CPF:"), edDocumento);
    LpTopoLayout->addWidget(ckEstrangeiro);
    LpTopoLayout->addWidget(btnValidarDocumento);
    LpTopoLayout->addStretch(2);
    LayoutCadastro()->addWidget(LpTopo);

    auto *LpColunas = new QHBoxLayout(grNome);
    QFormLayout *LpEsquerda = NovoLayoutItens(Coluna(LpColunas));
    AdicionaItem(LpEsquerda, QStringLiteral("Razão social:"), edNome);
    // The caption is created by AdicionaItem, so it can be fetched only after the row exists. It
    // is kept because its text changes with the person type; the cast may give null, hence the
    // tests before each use.
    lbNome = qobject_cast<QLabel *>(LpEsquerda->labelForField(edNome));
    AdicionaItem(LpEsquerda, QStringLiteral("Apelido:"), edApelido);
    AdicionaItem(LpEsquerda, QStringLiteral("Grupo econômico:"), edGrupoEconomico);
    AdicionaItem(LpEsquerda, QStringLiteral("Tipo da origem:"), edTipoOrigem);
    AdicionaItem(LpEsquerda, QStringLiteral("Código externo:"), edCodExterno);
    QFormLayout *LpMeio = NovoLayoutItens(Coluna(LpColunas));
    AdicionaItem(LpMeio, QStringLiteral("Situação:"), edSituacao);
    AdicionaItem(LpMeio, QStringLiteral("Classificação:"), edClassificacao);
    AdicionaItem(LpMeio, QStringLiteral("Revisado em:"), edDtRevisao);
    AdicionaItem(LpMeio, QStringLiteral("Cadastrado em:"), edDhCadastro);
    AdicionaItem(LpMeio, QStringLiteral("Principais Clientes:"), ckMarketing);
    AdicionaItem(NovoLayoutItens(Coluna(LpColunas)), QStringLiteral("Logo:"), edLogo);
    LayoutCadastro()->addWidget(grNome);

    auto *LpTipos = new QWidget;
    auto *LpTiposLayout = new QHBoxLayout(LpTipos);
    LpTiposLayout->setContentsMargins(0, 0, 0, 0);
    AdicionaItem(NovoLayoutItens(grPessoaFisica), QStringLiteral("Data de nascimento:"), edDtNascimento);
    AdicionaItem(NovoLayoutItens(grPessoaJuridica), QStringLiteral("Optante simples:"), edOptanteSimples);
    LpTiposLayout->addWidget(grPessoaFisica);
    LpTiposLayout->addWidget(grPessoaJuridica);
    LpTiposLayout->addStretch();
    LayoutCadastro()->addWidget(LpTipos);

    // A new customer's contact, typed in place.
    auto *LpContatoColunas = new QHBoxLayout(grContatoNovo);
    QFormLayout *LpContato1 = NovoLayoutItens(Coluna(LpContatoColunas));
    AdicionaItem(LpContato1, QStringLiteral("Nome:"), edContatoNome);
    AdicionaItem(LpContato1, QStringLiteral("Departamento:"), edContatoDepto);
    AdicionaItem(LpContato1, QStringLiteral("Função:"), edContatoFuncao);
    QFormLayout *LpContato2 = NovoLayoutItens(Coluna(LpContatoColunas));
    AdicionaItem(LpContato2, QStringLiteral("Tipo do telefone:"), edContatoTpTelefone);
    AdicionaItem(LpContato2, QStringLiteral("DDD:"), edContatoDDD);
    AdicionaItem(LpContato2, QStringLiteral("Telefone:"), edContatoTelefone);
    QFormLayout *LpContato3 = NovoLayoutItens(Coluna(LpContatoColunas));
    AdicionaItem(LpContato3, QStringLiteral("Ramal:"), edContatoRamal);
    AdicionaItem(LpContato3, QStringLiteral("E-mail:"), edContatoEmail);
    LayoutCadastro()->addWidget(grContatoNovo);

    // The five lists of the person, then contacts, notes and history, a tab each.
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pcDetalhes->setMinimumHeight(230);
    // Titles and object names run in parallel with FaLocais, and PreparaCampos relies on the same
    // order when it puts the lists in places 0 to 4: place 1, for instance, is "Telefones" and
    // receives the phone list. Reordering one of them means reordering the others. The titles have
    // accents and are read as UTF-8; the object names are plain ASCII.
    const char *LaTitulos[] = {"Endereços", "Telefones", "Internet", "Observações", "Documentos"};
    const char *LaNomes[] = {"liEnderecos", "liTelefones", "liInternet", "liObservacoes", "liDocumentos"};
    for (int LiI = 0; LiI < 5; ++LiI) {
        FaLocais[LiI] = new QWidget;
        FaLocais[LiI]->setObjectName(QLatin1String(LaNomes[LiI]));
        pcDetalhes->addTab(FaLocais[LiI], QString::fromUtf8(LaTitulos[LiI]));
    }
    pnContatos->setObjectName(QStringLiteral("pnContatos"));
    auto *LpContatos = new QVBoxLayout(pnContatos);
    LpContatos->setContentsMargins(2, 2, 2, 2);
    grContatos->setObjectName(QStringLiteral("grContatos"));
    LpContatos->addWidget(grContatos);
    auto *LpBotoes = new QHBoxLayout;
    for (QPushButton *LpBotao : {btnContatoIncluir, btnContatoEditar, btnContatoExcluir, btnContatoConsultar})
        LpBotoes->addWidget(LpBotao);
    LpBotoes->addStretch();
    LpContatos->addLayout(LpBotoes);
    // The index is stored because tabs are shown and hidden by index. Hiding a tab does not shift
    // the others, so the three stored values hold as long as no tab is inserted or removed.
    FiAbaContatos = pcDetalhes->addTab(pnContatos, QStringLiteral("Contatos"));
    grFollowUp->setObjectName(QStringLiteral("grFollowUp"));
    FiAbaFollowUp = pcDetalhes->addTab(grFollowUp, QStringLiteral("Follow-up"));
    grHistFiscal->setObjectName(QStringLiteral("grHistFiscal"));
    FiAbaHistorico = pcDetalhes->addTab(grHistFiscal, QStringLiteral("Histórico fiscal"));
    LayoutCadastro()->addWidget(pcDetalhes, 1);
    if (FpModulo) {
        grContatos->SetDataSet(FpModulo->QContato);
        grFollowUp->SetDataSet(FpModulo->QFollowUp);
        grHistFiscal->SetDataSet(FpModulo->QHistFiscal);
    }
    // The action travels in each button's "tag" property, so one handler serves the four buttons:
    // the click reads the number back and passes it to ContatoAcao.
    btnContatoIncluir->setProperty("tag", int(tacIncluir));
    btnContatoEditar->setProperty("tag", int(tacEditar));
    btnContatoExcluir->setProperty("tag", int(tacExcluir));
    btnContatoConsultar->setProperty("tag", int(tacConsultar));
    for (QPushButton *LpBotao : {btnContatoIncluir, btnContatoEditar, btnContatoExcluir, btnContatoConsultar})
        connect(LpBotao, &QPushButton::clicked, this,
                [this, LpBotao] { ContatoAcao(TkvTipoAcaoCadastro(LpBotao->property("tag").toInt())); });

    // Edits tied to a field of the dataset. A lookup names two fields, its code and the companion
    // V_ column. The logo, the foreign check box and the new contact's edits are not bound here:
    // the logo is copied by its own signal, the check box just steers the document edit, and the
    // contact is collected in GravaDados.
    dsEdicao->Liga(edCodCliente, QStringLiteral("CODCLIENTE"));
    dsEdicao->Liga(edDocumento, QStringLiteral("V_DOCUMENTO"));
    dsEdicao->Liga(edNome, QStringLiteral("V_NOME"));
    dsEdicao->Liga(edApelido, QStringLiteral("V_APELIDO"));
    dsEdicao->Liga(edSituacao, QStringLiteral("V_SITUACAO"));
    dsEdicao->Liga(edGrupoEconomico, QStringLiteral("CODGRUPOECONOMICO"), QStringLiteral("V_GRUPOECONOMICO"));
    dsEdicao->Liga(edTipoOrigem, QStringLiteral("CONSTIPOORIGEM"), QStringLiteral("V_TIPOORIGEM"));
    dsEdicao->Liga(edCodExterno, QStringLiteral("CODEXTERNO"));
    dsEdicao->Liga(edClassificacao, QStringLiteral("CLASSIFICACAO"));
    dsEdicao->Liga(ckMarketing, QStringLiteral("CONSMARKETING"));
    dsEdicao->Liga(edDtRevisao, QStringLiteral("DTREVISAO"));
    dsEdicao->Liga(edDhCadastro, QStringLiteral("V_DHCADASTRO"));
    dsEdicao->Liga(edDtNascimento, QStringLiteral("V_DTNASCIMENTO"));
    dsEdicao->Liga(edOptanteSimples, QStringLiteral("V_CONSOPTANTESIMPLES"), QStringLiteral("V_OPTANTESIMPLES"));
    connect(btnValidarDocumento, &QPushButton::clicked, this, &TFCTCL_cliente_Cadastro::ValidarDocumento);
    // The check box decides by which rules the document edit judges its text. PreparaCampos sets
    // the box from the row, and toggled fires only when the value really changes.
    connect(ckEstrangeiro, &QCheckBox::toggled, this,
            [this](bool pbEstrangeiro) { edDocumento->SetTipoEdicao(pbEstrangeiro ? eteEstrangeiro : eteCPF_CNPJ); });
    // The logo reaches the row while the dataset is being edited or inserted; in other states
    // there is no open record to receive it, so the change is ignored.
    connect(edLogo, &TkvEditorLogo::Mudou, this, [this] {
        if (FpModulo && (FpModulo->QPesquisa->State() == dsEdit || FpModulo->QPesquisa->State() == dsInsert))
            FpModulo->QPesquisa->FieldByName(QStringLiteral("LOGOTIPO")).SetValue(edLogo->Conteudo());
    });
    // The review date: menu code 336.
    TkvControleAcessoTela LRevisao;
    LRevisao.AccessControl().SetIDMenu(336);
    // The permission is read once, when the form is built, and AtualizaLayout combines it with the
    // state of the record.
    FbPodeRevisar = LRevisao.Status();
    setMinimumSize(1100, 820);
}

bool TFCTCL_cliente_Cadastro::Incluindo() const
{
    return TipoAcao() == tacIncluir;
}

// Read-only wins over the action: an edit form opened as read-only answers false here, and the
// data groups stay disabled.
bool TFCTCL_cliente_Cadastro::IncluindoOuEditando() const
{
    return !SomenteLeitura() && (TipoAcao() == tacIncluir || TipoAcao() == tacEditar);
}

// Read from the row at each call, not cached, so the type ValidarDocumento writes is seen by the
// next AtualizaLayout. Without a module the answer is 0.
int TFCTCL_cliente_Cadastro::TipoPessoa() const
{
    return FpModulo ? int(FpModulo->QPesquisa->FieldByName(QStringLiteral("CONSTPPESSOA")).AsInteger()) : 0;
}

void TFCTCL_cliente_Cadastro::DefineColunas()
{
    kvEmpresaControles::Colunas(grContatos, {{"NOME", "Nome", 200, true, {}}, {"APELIDO", "Apelido", 110, true, {}}, {"DEPTO", "Departamento", 130, true, {}},
                                             {"FUNCAO", "Função", 130, true, {}}, {"V_EMAIL", "E-mail", 200, true, {}},
                                             {"CONSCOMERCIAL", "Comercial", 70, true, {}}, {"V_ANIVERSARIO", "Aniversário", 80, true, {}}},
                                {"CONSCOMERCIAL"});
    kvEmpresaControles::Colunas(grFollowUp, {{"DHCADASTRO", "Data/hora", 120, true, {}}, {"MEIO", "Meio", 90, true, {}}, {"ASSUNTO", "Assunto", 120, true, {}},
                                             {"CONTATO", "Contato", 120, true, {}}, {"TEXTO", "Texto", 300, true, {}}, {"USUARIO", "Usuário", 100, true, {}}});
    kvEmpresaControles::Colunas(grHistFiscal, {{"DHALTERACAO", "Alteração", 120, true, {}}, {"NOME", "Nome", 200, true, {}},
                                               {"DOCUMENTO", "CNPJ/CPF", 120, true, {}}, {"INCESTADUAL", "Inscr. estadual", 100, true, {}},
                                               {"INCMUNICIPAL", "Inscr. municipal", 100, true, {}}, {"ENDERECO", "Endereço", 300, true, {}}});
}

// Brings the form to the state of the current action and row: creates the person lists, opens the
// details, clears what is not bound to the dataset and resets the validation flags. _preparaTela
// calls AtualizaLayout later, which reads those flags.
void TFCTCL_cliente_Cadastro::PreparaCampos()
{
    const TkvTipoAcaoCadastro LeAcao = TipoAcao();
    const bool LbSomenteLeitura = SomenteLeitura() || (LeAcao != tacIncluir && LeAcao != tacEditar);
    // An inclusion has no code yet, so the lists are created with 0 while the details are opened
    // with -1. For stored customer 1002 both receive 1002.
    const int LiCodigo = LeAcao == tacIncluir || !FpModulo ? 0 : FpModulo->CodClienteAtual().toInt();
    if (FpModulo) {
        // The lists live in the module's pointers because the save, which is done there, must
        // reach them. LiberaDados is the counterpart that deletes them.
        FpModulo->FoEndereco = TdmGXR_Endereco::CriaEndereco(FaLocais[0], LiCodigo, LbSomenteLeitura);
        FpModulo->FoTelefone = TdmGXR_telefone::CriaTelefone(FaLocais[1], LiCodigo, LbSomenteLeitura);
        FpModulo->FoInternet = TdmGXR_Internet::CriaInternet(FaLocais[2], LiCodigo, LbSomenteLeitura);
        FpModulo->FoObservacao = TdmGXR_Observacao::CriaObservacao(FaLocais[3], LiCodigo, LbSomenteLeitura);
        FpModulo->FoDocumentos = TdmGXR_Documentos::CriaDocumentos(FaLocais[4], LiCodigo, false, true, false, false, false,
                                                                   false, LbSomenteLeitura);
        FpModulo->FContatoNovo = {};
        FpModulo->AbreDetalhes(LiCodigo > 0 ? QVariant(LiCodigo) : QVariant(-1));
    }
    // A new customer is saved and closed: its lists do not carry to the next one.
    _ckContinuarInserindo->hide();
    // Notes and fiscal history are shown when the customer is deleted, viewed or printed, and
    // hidden while including or editing.
    const bool LbMostraHistorico = LeAcao == tacExcluir || LeAcao == tacConsultar || LeAcao == tacImprimir;
    pcDetalhes->setTabVisible(FiAbaFollowUp, LbMostraHistorico);
    pcDetalhes->setTabVisible(FiAbaHistorico, LbMostraHistorico);
    btnValidarDocumento->setVisible(LeAcao == tacIncluir);
    pnDocumento->setVisible(LeAcao == tacIncluir);
    ckEstrangeiro->setVisible(LeAcao == tacIncluir);
    // These edits are not bound to the dataset, so nothing else would empty them; text left from
    // an earlier customer would otherwise be saved as the next one's contact.
    for (TkvTextEdit *LpEdit : {edContatoNome, edContatoDepto, edContatoFuncao, edContatoDDD, edContatoTelefone,
                                edContatoRamal, edContatoEmail})
        LpEdit->clear();
    edContatoTpTelefone->SetEditValue(QVariant());
    const bool LbFisica = TipoPessoa() == kvClienteTextos::CiPessoaFisica;
    if (lbNome)
        lbNome->setText(LbFisica ? QStringLiteral("Nome:") : QStringLiteral("Razão social:"));
    ckEstrangeiro->setChecked(TipoPessoa() == kvClienteTextos::CiEstrangeiro);
    edLogo->SetSomenteLeitura(LbSomenteLeitura);
    if (FpModulo)
        edLogo->Mostra(FpModulo->QPesquisa->FieldByName(QStringLiteral("LOGOTIPO")).AsBytes());
    // The row's document as stored (the edit shows it only while including).
    const QString LsDocumento = FpModulo ? FpModulo->QPesquisa->FieldByName(QStringLiteral("V_DOCUMENTO")).AsString().trimmed()
                                         : QString();
    // A stored row with a valid document opens as already validated, so its data can be edited at
    // once. An empty document gives false, which keeps a new customer's groups closed until
    // ValidarDocumento succeeds. The foreign type has to be told apart here because its documents
    // follow other rules.
    FbDocValidado = !LsDocumento.isEmpty()
                    && kvDocumento::DocumentoValido(TipoPessoa() == kvClienteTextos::CiEstrangeiro ? eteEstrangeiro : eteCPF_CNPJ,
                                                    LsDocumento);
    FbLidoOutraPessoa = false;
    FbContatosExistentes = false;
    DefineColunas();
}

// The base class prepares first, since what it does to the group is then overridden: children of a
// disabled widget stay disabled whatever their own setting, so the group must be enabled before
// AtualizaLayout can decide on its parts.
void TFCTCL_cliente_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    // The group stays usable (lists and tabs can be browsed); the groups follow the layout.
    GrupoCadastro()->setEnabled(true);
    AtualizaLayout();
    if (Incluindo()) {
        edDocumento->setFocus();
        // A document given by the caller is validated at once.
        if (FpModulo && !FpModulo->FsDocumentoInicial.isEmpty()) {
            edDocumento->setText(FpModulo->FsDocumentoInicial);
            // The initial document is used once: it is cleared before validating, so the next
            // inclusion starts blank even if this one is refused.
            FpModulo->FsDocumentoInicial.clear();
            ValidarDocumento();
        }
    }
}

// Derives visibility and enabling from the action, FbDocValidado, FbContatosExistentes, the person
// type and the contacts dataset. It changes no data, so it can be called again after anything that
// alters one of them.
void TFCTCL_cliente_Cadastro::AtualizaLayout()
{
    const bool LbDetalhes = FbDocValidado && IncluindoOuEditando();
    grNome->setEnabled(LbDetalhes);
    const int LiTipo = TipoPessoa();
    grPessoaFisica->setVisible(FbDocValidado && LiTipo == kvClienteTextos::CiPessoaFisica);
    // isVisibleTo(this) asks whether the group would show once the form does. isVisible would
    // answer false while the form is not on the screen yet, and the group would open disabled. A
    // foreign customer sees neither this group nor the company one.
    grPessoaFisica->setEnabled(grPessoaFisica->isVisibleTo(this) && IncluindoOuEditando());
    grPessoaJuridica->setVisible(FbDocValidado && LiTipo == kvClienteTextos::CiPessoaJuridica);
    grPessoaJuridica->setEnabled(grPessoaJuridica->isVisibleTo(this) && IncluindoOuEditando());
    // The typed contact and the contacts tab are alternatives while including. With a person
    // nobody has stored, the box is shown; with a stored person who has 2 contacts,
    // FbContatosExistentes hides the box and shows the tab below. GravaDados relies on this
    // visibility to know whether the typed contact counts.
    grContatoNovo->setVisible(Incluindo() && LbDetalhes && !FbContatosExistentes);
    const bool LbContatos = FpModulo && FpModulo->QContato->Active() && !FpModulo->QContato->IsEmpty();
    pcDetalhes->setTabVisible(FiAbaContatos, (LbDetalhes && !Incluindo()) || FbContatosExistentes || LbContatos);
    // Contacts of a stored customer only; none are changed while deleting, viewing or printing.
    const bool LbContatosLeitura = !IncluindoOuEditando() || Incluindo();
    // The three buttons that change contacts are enabled in one case, editing a customer that is
    // not read-only: during an inclusion the customer row does not exist yet. The view button is
    // not touched.
    for (QPushButton *LpBotao : {btnContatoIncluir, btnContatoEditar, btnContatoExcluir})
        LpBotao->setEnabled(!LbContatosLeitura);
    grContatos->SetSomenteLeitura(LbContatosLeitura);
    // Two conditions must hold: the user has the access right and the record is open for changes.
    edDtRevisao->setEnabled(FbPodeRevisar && LbDetalhes);
    if (lbNome)
        lbNome->setText(LiTipo == kvClienteTextos::CiPessoaFisica ? QStringLiteral("Nome:") : QStringLiteral("Razão social:"));
}

// The gate of an inclusion: checks the document, writes it and the person type to the row, looks
// for its owner and then opens the rest of the form. A refusal leaves the document edit enabled,
// so the user can correct it and try again.
void TFCTCL_cliente_Cadastro::ValidarDocumento()
{
    if (!FpModulo || !Incluindo())
        return;
    FbLidoOutraPessoa = false;
    const QString LsDocumento = edDocumento->text().trimmed();
    FbDocValidado = !LsDocumento.isEmpty() && edDocumento->DocumentoValido();
    if (!FbDocValidado) {
        TFkvMensagem::Validacao(windowTitle(), QStringLiteral("Validação de CNPJ/CPF"),
                                kvClienteTextos::TextoDocumentoInvalido(edDocumento->text()));
        AtualizaLayout();
        return;
    }
    TkvOracleDataSet &D = *FpModulo->QPesquisa;
    D.FieldByName(QStringLiteral("V_DOCUMENTO")).SetValue(LsDocumento);
    // Whatever the edit recognises neither as a CNPJ nor as a CPF is taken as foreign. The type
    // goes to the row before LeOutraPessoa and AtualizaLayout, since the layout chooses the groups
    // by it.
    const int LiTipo = edDocumento->PessoaJuridica() ? kvClienteTextos::CiPessoaJuridica
                       : edDocumento->PessoaFisica() ? kvClienteTextos::CiPessoaFisica
                                                      : kvClienteTextos::CiEstrangeiro;
    D.FieldByName(QStringLiteral("CONSTPPESSOA")).SetValue(LiTipo);
    // A foreign document skips the search for a stored person and the CNPJ lookup. When
    // LeOutraPessoa returns false it has already shown the message and updated the layout, so
    // nothing more is done here.
    if (LiTipo != kvClienteTextos::CiEstrangeiro && !LeOutraPessoa(LsDocumento))
        return;
    D.FieldByName(QStringLiteral("V_DHCADASTRO")).SetValue(QDateTime::currentDateTime());
    // Carrega must follow all the field writes, those above and those of LeOutraPessoa: it brings
    // the row's new values to the bound edits.
    dsEdicao->Carrega();
    // From here the document is fixed. Name, lists and contacts may already belong to the person
    // found for it, and another document typed now would no longer match them.
    edDocumento->setEnabled(false);
    ckEstrangeiro->setEnabled(false);
    btnValidarDocumento->setEnabled(false);
    AtualizaLayout();
    edNome->setFocus();
}

// Returns false in one case, when the document already belongs to a customer. Otherwise the row is
// filled from the stored person, or from the CNPJ lookup when nobody has the document, and the
// inclusion goes on; a lookup that finds nothing does not stop it.
bool TFCTCL_cliente_Cadastro::LeOutraPessoa(const QString &psDocumento)
{
    TkvOracleDataSet &D = *FpModulo->QPesquisa;
    auto LCampo = [&D](const char *psNome) -> TkvCampo & { return D.FieldByName(QLatin1String(psNome)); };
    const TkvOutraPessoa LPessoa = FpModulo->LerDadosOutraPessoa(psDocumento);
    // Code -1 means that nobody has the document. A stored person need not be a customer, which is
    // why bCliente is tested separately.
    FbLidoOutraPessoa = LPessoa.iCodigo != -1;
    FbContatosExistentes = LPessoa.iContatos > 0;
    if (LPessoa.bCliente) {
        // The document itself is valid, but withdrawing the flag keeps the data groups closed for
        // a customer that already exists.
        FbDocValidado = false;
        TFkvMensagem::Validacao(windowTitle(), QStringLiteral("Verificação de CNPJ/CPF"),
                                kvClienteTextos::TextoJaCliente(psDocumento, LPessoa.sNome));
        AtualizaLayout();
        return false;
    }
    if (FbLidoOutraPessoa) {
        // The new customer is that person: its lists and contacts are the person's.
        LCampo("CODCLIENTE").SetValue(LPessoa.iCodigo);
        LCampo("V_NOME").SetValue(LPessoa.sNome);
        LCampo("V_APELIDO").SetValue(LPessoa.sApelido);
        LCampo("V_DTNASCIMENTO").SetValue(LPessoa.vDtNascimento);
        LCampo("V_CONSOPTANTESIMPLES").SetValue(LPessoa.vConsOptanteSimples);
        // The lists were created with code 0, so they must be moved to the person found; without
        // this, they would not show that person's addresses, phones and other rows.
        for (TdmGXR_SubEditorPessoa *LpSub : FpModulo->SubEditores())
            LpSub->AtualizaPessoa(LPessoa.iCodigo);
        // Reopened with the person's code, replacing the empty details of -1, so that the contacts
        // tab shows what the person already has.
        FpModulo->AbreDetalhes(LPessoa.iCodigo);
    } else if (psDocumento.length() == 18) {
        // The length test picks a formatted CNPJ: 14 digits plus two dots, a slash and a hyphen
        // make 18 characters, while a formatted CPF has 14 in all. Only a failure of the lookup
        // itself is caught; other exceptions reach the caller.
        try {
            // The lookup object belongs to this block and may be null. C below refers to data
            // inside it, so it must not be used after the block ends.
            std::unique_ptr<TFGXR_BuscaCNPJ> LpBusca(TFGXR_BuscaCNPJ::Execute(psDocumento));
            if (LpBusca && LpBusca->Encontrado() && !LpBusca->Dados().sRazaoSocial.trimmed().isEmpty()) {
                const TkvDadosCNPJ &C = LpBusca->Dados();
                LCampo("V_NOME").SetValue(C.sRazaoSocial.trimmed());
                LCampo("V_APELIDO").SetValue(kvPessoaTextos::ApelidoDaConsulta(C.sFantasia, C.sRazaoSocial));
                // The lookup's address, phone and e-mail become new rows in the lists and are
                // written with the customer, not now. Blank values add no row.
                if (FpModulo->FoEndereco && !C.sEndereco.trimmed().isEmpty())
                    FpModulo->FoEndereco->Adicionar(C.sEndereco, C.sNumero, C.sComplemento, C.sBairro, C.sUF, C.sCidade,
                                                    C.sCEP);
                if (FpModulo->FoTelefone && !C.sTelefone.trimmed().isEmpty())
                    FpModulo->FoTelefone->Adicionar(QString(), C.sTelefone.trimmed(), QString());
                if (FpModulo->FoInternet && !C.sEmail.trimmed().isEmpty())
                    FpModulo->FoInternet->Adicionar(C.sEmail.trimmed());
            }
        } catch (const EkvConsultaCNPJ &E) {
            // Without the lookup the user types the customer's data.
            TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Consulta do CNPJ"), QString::fromUtf8(E.what()));
        }
    }
    AtualizaLayout();
    return true;
}

// Including works on an empty list; the other actions need a current contact. Errors of the dialog
// are shown here instead of leaving a slot called by Qt's event loop, where an exception must not
// escape.
void TFCTCL_cliente_Cadastro::ContatoAcao(TkvTipoAcaoCadastro peAcao)
{
    if (!FpModulo || !FpModulo->QContato->Active())
        return;
    if (peAcao != tacIncluir && FpModulo->QContato->IsEmpty())
        return;
    try {
        TkvFormContatoItem::Execute(peAcao, FpModulo->QContato);
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
    // The dialog may have added the first contact or removed the last, and the visibility of the
    // tab depends on whether there are contacts.
    AtualizaLayout();
}

// Saves in a fixed order: hand the typed contact to the module, let the base class write, commit,
// confirm the lists. An incomplete contact raises before the base class is called, so nothing has
// been written by then.
void TFCTCL_cliente_Cadastro::GravaDados()
{
    if (FpModulo) {
        TkvContatoNovo &C = FpModulo->FContatoNovo;
        // Emptied first, so a contact left by an attempt that failed does not go along when the
        // box is now hidden or the name was erased. C is a reference, so the assignments below
        // fill the module's own copy.
        C = {};
        // The name decides whether there is a contact: with it blank, the other fields are
        // ignored, even if a phone was typed. With a name, a missing department or function stops
        // the save.
        if (grContatoNovo->isVisibleTo(this) && !edContatoNome->text().trimmed().isEmpty()) {
            // The contact is written only whole: name, department and function.
            if (edContatoDepto->text().trimmed().isEmpty() || edContatoFuncao->text().trimmed().isEmpty())
                throw std::runtime_error("Informe o nome, o departamento e a função do contato.");
            C.sNome = edContatoNome->text().trimmed();
            C.sDepto = edContatoDepto->text().trimmed();
            C.sFuncao = edContatoFuncao->text().trimmed();
            C.sTpTelefone = edContatoTpTelefone->EditValue().toString();
            C.sDDD = edContatoDDD->text().trimmed();
            C.sTelefone = edContatoTelefone->text().trimmed();
            C.sRamal = edContatoRamal->text().trimmed();
            C.sEmail = edContatoEmail->text().trimmed();
        }
    }
    // If the base class raises, neither the commit nor the confirmation below runs, and the lists
    // keep their rows as pending for another try.
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The customer, its lists, its contact and its logo went through together; after the
    // commit the lists take the written rows as theirs.
    FpModulo->QPesquisa->Commit();
    // Confirming earlier would mark rows as written that a refused commit could still undo.
    FpModulo->ConfirmaDetalhes();
}

// Undoes what PreparaCampos set up in the module: closes the details, drops the lists and forgets
// the typed contact, which a later save through the module would otherwise write.
void TFCTCL_cliente_Cadastro::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    if (!FpModulo)
        return;
    FpModulo->FechaDetalhes();
    // The objects are collected while the module still points to them, then the pointers are
    // cleared and the deletion comes last. Cleared first, the pointers would leave nothing to
    // delete by; cleared before the deletion, they let no code reach a list that is being
    // destroyed.
    const QList<TdmGXR_SubEditorPessoa *> LaSubs = FpModulo->SubEditores();
    FpModulo->FoEndereco.clear();
    FpModulo->FoTelefone.clear();
    FpModulo->FoInternet.clear();
    FpModulo->FoObservacao.clear();
    FpModulo->FoDocumentos.clear();
    FpModulo->FContatoNovo = {};
    qDeleteAll(LaSubs);
}
