/*
 * Builds the edit form of one prospect and ties it to the data module that owns it. The
 * constructor lays out the controls, binds the fields to the edited row through dsEdicao and
 * points the four grids at the module's cached detail datasets. PreparaCampos adapts the form to
 * the action and to read-only use, and AtualizaAcoes keeps the detail buttons in step with the
 * rows. The detail buttons call the module, which works on the caches; GravaDados then runs the
 * base save, commits and confirms the caches, in that order.
 */
#include "Prospeccao_Cadastro.h"

#include "Projetos.h"
#include "Prospeccao.h"

#include "KOVAControleAcessoTela.h"
#include "kvModuloEmbutido.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_edicaoEndereco.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvProspeccaoControles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its own type, so a control can be created, named and stored in a
// single member initialiser. No parent is given here: the layout or tab that later receives the
// control takes ownership.
template <typename T>
T *Nomeado(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// Captions are read as UTF-8 because several carry accents, such as "Incluir Serviço"; the object
// name goes through Nomeado as Latin-1, so it should stay plain ASCII.
QPushButton *Botao(const char *psNome, const char *psTexto)
{
    return Nomeado(new QPushButton(QString::fromUtf8(psTexto)), psNome);
}

// Gives the six lookups of this form the same last two arguments. Their queries return Codigo and
// then Descricao, so "ORDER BY 2" sorts by description, while "ORDER BY 1", used for the origin
// type, sorts by code.
TkvComboBoxLookup *Lista(const char *psNome, const QString &psSQL)
{
    return kvProspeccaoControles::Lista(psNome, psSQL, false, 260);
}

// A list with its buttons below.
QWidget *Aba(TkvGridDBTableView *poGrade, std::initializer_list<QPushButton *> paBotoes)
{
    // The grid must stay a direct child of this widget. NovaVisita finds the visits page through
    // grVisitas->parentWidget(), and a container in between would no longer be a page of pcAbas.
    auto *LpAba = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpAba);
    // The grid takes the spare height; its footer and the buttons keep their natural size.
    LpLayout->addWidget(poGrade, 1);
    LpLayout->addWidget(poGrade->Rodape());
    auto *LpBotoes = new QHBoxLayout;
    for (QPushButton *LpBotao : paBotoes)
        LpBotoes->addWidget(LpBotao);
    // The trailing stretch keeps the buttons together at the left instead of spreading them over
    // the width.
    LpBotoes->addStretch();
    LpLayout->addLayout(LpBotoes);
    poGrade->setMinimumHeight(150);
    return LpAba;
}

}  // namespace

// The body works in a fixed order: set up the fields, open the lookups, lay everything out, bind
// the fields, and connect the lists last, because that part is skipped when the owner is not a
// TdmPRSP_Prospeccao. The controls start without a parent, so a new one must also be placed in a
// layout here or it would neither show in the form nor be freed with it.
TFPRSP_Prospeccao_Cadastro::TFPRSP_Prospeccao_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDHCadastro(kvEmpresaControles::Texto("edDHCadastro", 0, true))
    , edCodigo(kvEmpresaControles::Texto("edCodigo", 0, true))
    , edStatus(Lista("edStatus", QStringLiteral("SELECT s.Codigo, s.Descricao FROM vw_dvcl_statusprospeccaoativo s ORDER BY 2")))
    , edCNPJ(Nomeado(new TkvEditCPF_CNPJDB, "edCNPJ"))
    , edNomeEmpresa(Nomeado(new TkvEditNomeDB, "edNomeEmpresa"))
    , edApelido(Nomeado(new TkvEditNomeDB, "edApelido"))
    , grContatos(Nomeado(new TkvGridDBTableView, "grContatos"))
    , btnIncluirContato(Botao("btnIncluirContato", "Incluir Contato"))
    , btnAlterarContato(Botao("btnAlterarContato", "Alterar Contato"))
    , btnExcluirContato(Botao("btnExcluirContato", "Excluir Contato"))
    , btnConsultarContato(Botao("btnConsultarContato", "Consultar"))
    , pcAbas(Nomeado(new QTabWidget, "pcAbas"))
    , tsDadosGerais(Nomeado(new QWidget, "tsDadosGerais"))
    , edEndereco(Nomeado(new TkvMemo, "edEndereco"))
    , btnEndereco(Botao("btnEndereco", "Edita endereço principal"))
    , edRegiao(Lista("edRegiao", QStringLiteral("SELECT r.IdRegiao AS Codigo, r.DescRegiao AS Descricao FROM vw_dvcl_regiao r "
                                                "WHERE r.consAtivo = 1 ORDER BY 2")))
    , edSegmento(Lista("edSegmento", QStringLiteral("SELECT s.IdSegmento AS Codigo, s.DescSegmento AS Descricao "
                                                    "FROM vw_dvcl_segmento s WHERE s.consAtivo = 1 ORDER BY 2")))
    , edTipoOrigem(Lista("edTipoOrigem", QStringLiteral("SELECT c.CodConstante AS Codigo, c.Descricao FROM vw_glb_constante c "
                                                        "WHERE c.CodGrupo = 25 ORDER BY 1")))
    , edOrigem(Lista("edOrigem", QStringLiteral("SELECT o.IdOrigem AS Codigo, o.DescOrigem AS Descricao FROM vw_dvcl_origem o "
                                                "WHERE o.consAtivo = 1 ORDER BY 2")))
    , edRepresentante(Lista("edRepresentante",
                            QStringLiteral("SELECT r.CodRepresentante AS Codigo, r.NomeRepresentante AS Descricao "
                                           "FROM vw_dvcl_representante r WHERE r.consAtivo = 1 ORDER BY 2")))
    , edObservacao(Nomeado(new TkvMemo, "edObservacao"))
    , grServicos(Nomeado(new TkvGridDBTableView, "grServicos"))
    , btnIncluirServico(Botao("btnIncluirServico", "Incluir Serviço"))
    , btnAlterarServico(Botao("btnAlterarServico", "Alterar Serviço"))
    , btnExcluirServico(Botao("btnExcluirServico", "Excluir Serviço"))
    , grVisitas(Nomeado(new TkvGridDBTableView, "grVisitas"))
    , btnIncluirVisita(Botao("btnIncluirVisita", "Incluir Relatório de Visita"))
    , btnAlterarVisita(Botao("btnAlterarVisita", "Alterar Relatório de Visita"))
    , btnExcluirVisita(Botao("btnExcluirVisita", "Excluir Relatório de Visita"))
    , btnConsultarVisita(Botao("btnConsultarVisita", "Consultar"))
    , grMarcadores(Nomeado(new TkvGridDBTableView, "grMarcadores"))
    , btnNovoMarcador(Botao("btnNovoMarcador", "Novo Marcador"))
    , btnExcluirMarcador(Botao("btnExcluirMarcador", "Exluir Marcador"))
    , tsProjetos(Nomeado(new QWidget, "tsProjetos"))
    , acProjetos(new TkvControleAcessoTela(this))
    , FpModulo(qobject_cast<TdmPRSP_Prospeccao *>(poDono))
{
    setObjectName(QStringLiteral("FPRSP_Prospeccao_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Empresa para Prospecção"));
    // The registration time and the code are display fields: they can't be typed in, and NoFocus
    // makes the Tab key pass over them.
    for (TkvTextEdit *LpSo : {edDHCadastro, edCodigo}) {
        LpSo->setReadOnly(true);
        LpSo->setFocusPolicy(Qt::NoFocus);
        LpSo->setMaximumWidth(150);
    }
    // The document is optional, so a prospect can be recorded before its CNPJ/CPF is known.
    edCNPJ->Validador().SetPodeVazio(true);
    edNomeEmpresa->setMinimumWidth(360);
    // The address is shown as one composed text and is edited through btnEndereco, never typed
    // here.
    edEndereco->setReadOnly(true);
    edEndereco->Validador().SetPodeVazio(true);
    edEndereco->setFixedHeight(60);
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(70);
    for (TkvComboBoxLookup *LpLookup : {edStatus, edRegiao, edSegmento, edTipoOrigem, edOrigem, edRepresentante})
        AbreLookup(LpLookup, poDono);

    // The header across, the contacts at the left of the tabs.
    QFormLayout *LpCabecalho = NovoLayoutItens();
    AdicionaItem(LpCabecalho, QStringLiteral("Cadastrado em:"), edDHCadastro);
    AdicionaItem(LpCabecalho, QStringLiteral("ID:"), edCodigo);
    AdicionaItem(LpCabecalho, QStringLiteral("Situação Atual:"), edStatus);
    AdicionaItem(LpCabecalho, QStringLiteral("CNPJ/CPF:"), edCNPJ);
    AdicionaItem(LpCabecalho, QStringLiteral("Nome Completo:"), edNomeEmpresa);
    AdicionaItem(LpCabecalho, QStringLiteral("Apelido:"), edApelido);

    auto *LpGeral = new QVBoxLayout(tsDadosGerais);
    auto *LpEndereco = new QHBoxLayout;
    LpEndereco->addWidget(edEndereco, 1);
    LpEndereco->addWidget(btnEndereco, 0, Qt::AlignTop);
    LpGeral->addLayout(LpEndereco);
    auto *LpItensGerais = new QWidget;
    LpGeral->addWidget(LpItensGerais);
    // The layout is given the inner widget, so these rows land in the "Dados Gerais" tab and not
    // among the header items.
    QFormLayout *LpDados = NovoLayoutItens(LpItensGerais);
    AdicionaItem(LpDados, QStringLiteral("Região:"), edRegiao);
    AdicionaItem(LpDados, QStringLiteral("Segmento:"), edSegmento);
    AdicionaItem(LpDados, QStringLiteral("Tipo da origem:"), edTipoOrigem);
    AdicionaItem(LpDados, QStringLiteral("Origem:"), edOrigem);
    AdicionaItem(LpDados, QStringLiteral("Responsável pela captação:"), edRepresentante);
    AdicionaItem(LpDados, QStringLiteral("Observações:"), edObservacao);
    LpGeral->addStretch();

    pcAbas->addTab(tsDadosGerais, QStringLiteral("Dados Gerais"));
    pcAbas->addTab(Aba(grServicos, {btnIncluirServico, btnAlterarServico, btnExcluirServico}), QStringLiteral("Qualificação"));
    pcAbas->addTab(Aba(grVisitas, {btnIncluirVisita, btnAlterarVisita, btnExcluirVisita, btnConsultarVisita}),
                   QStringLiteral("Histórico de atendimento"));
    pcAbas->addTab(Aba(grMarcadores, {btnNovoMarcador, btnExcluirMarcador}), QStringLiteral("Marcadores"));
    pcAbas->addTab(tsProjetos, QStringLiteral("Projetos"));

    // The contacts reuse the page built by Aba but sit outside pcAbas, so they stay in view
    // whichever tab is open.
    auto *LpContatos = new QWidget;
    auto *LpColContatos = new QVBoxLayout(LpContatos);
    LpColContatos->setContentsMargins(0, 0, 0, 0);
    LpColContatos->addWidget(new QLabel(QStringLiteral("<b>Telefones / Contatos</b>")));
    LpColContatos->addWidget(Aba(grContatos, {btnIncluirContato, btnAlterarContato, btnExcluirContato, btnConsultarContato}), 1);
    lbNovaVisita = new QLabel(QStringLiteral("<a href=\"visita\">Registrar atendimento</a>"));
    lbNovaVisita->setObjectName(QStringLiteral("lbNovaVisita"));
    lbNovaVisita->setToolTip(QStringLiteral("Abre o histórico de atendimento e inclui um relatório de visita"));
    connect(lbNovaVisita, &QLabel::linkActivated, this, [this] { NovaVisita(); });
    LpColContatos->addWidget(lbNovaVisita);
    // The spare width is shared 2 to 3: of 1000 pixels to divide, the contacts get about 400 and
    // the tabs 600.
    auto *LpBaixo = new QHBoxLayout;
    LpBaixo->addWidget(LpContatos, 2);
    LpBaixo->addWidget(pcAbas, 3);
    // When the form's own layout is vertical, the lower block goes in at position 1 as a sibling
    // of the header group and takes the stretch, while the header group gets none. With another
    // kind of layout the block is added inside the header's layout instead.
    if (auto *LpRaiz = qobject_cast<QVBoxLayout *>(layout())) {
        LpRaiz->setStretchFactor(GrupoCadastro(), 0);
        LpRaiz->insertLayout(1, LpBaixo, 1);
    } else {
        LayoutCadastro()->addLayout(LpBaixo, 1);
    }

    // A lookup is bound to two fields, its code and the matching text, such as CODSTATUS with
    // NOMESTATUS; the plain editors need one. The field names must exist in the dataset of the
    // edited row.
    dsEdicao->Liga(edDHCadastro, QStringLiteral("DHCADASTRO"));
    dsEdicao->Liga(edCodigo, QStringLiteral("CODPROSPECCAO"));
    dsEdicao->Liga(edStatus, QStringLiteral("CODSTATUS"), QStringLiteral("NOMESTATUS"));
    dsEdicao->Liga(edCNPJ, QStringLiteral("CNPJCOMPLETO"));
    dsEdicao->Liga(edNomeEmpresa, QStringLiteral("NOMEEMPRESA"));
    dsEdicao->Liga(edApelido, QStringLiteral("APELIDO"));
    dsEdicao->Liga(edEndereco, QStringLiteral("V_ENDERECOCOMPLETO"));
    dsEdicao->Liga(edRegiao, QStringLiteral("IDREGIAO"), QStringLiteral("REGIAO"));
    dsEdicao->Liga(edSegmento, QStringLiteral("IDSEGMENTO"), QStringLiteral("SEGMENTO"));
    dsEdicao->Liga(edTipoOrigem, QStringLiteral("CONSTIPOORIGEM"), QStringLiteral("TIPOORIGEM"));
    dsEdicao->Liga(edOrigem, QStringLiteral("IDORIGEM"), QStringLiteral("ORIGEM"));
    dsEdicao->Liga(edRepresentante, QStringLiteral("IDREPRESENTANTE"), QStringLiteral("NOMEREPRESENTANTE"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
    // editingFinished comes when the user presses Enter or leaves the field, not at each key, so a
    // half-typed document starts no search.
    connect(edCNPJ, &QLineEdit::editingFinished, this, &TFPRSP_Prospeccao_Cadastro::DocumentoMudou);
    // The address dialog works on the edited row itself. The controls are reloaded when it reports
    // a change, since edEndereco would otherwise keep showing the former text.
    connect(btnEndereco, &QPushButton::clicked, this, [this] {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        if (LpDados && TFgxr_edicao_endereco::ExecuteUnico(LpDados))
            dsEdicao->Carrega();
    });
    acProjetos->setObjectName(QStringLiteral("acProjetos"));
    // Links the "Projetos" tab to the access rights of menu 276; PreparaCampos reads the result
    // through Status() to decide whether the tab is shown.
    acProjetos->AccessControl().SetIDMenu(CiCodMenuProjetos);
    // The projects of the prospect docked on the first visit of their tab.
    connect(pcAbas, &QTabWidget::currentChanged, this, [this](int piAba) {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        // A filled FoProjetos means the module is already docked, so later visits reuse it. As a
        // QPointer it turns null if the module is destroyed elsewhere, and the next visit then
        // docks a new one.
        if (piAba != pcAbas->indexOf(tsProjetos) || FoProjetos || !FpModulo || !LpDados)
            return;
        // The key and the read-only state are taken at this moment and not followed afterwards.
        // The key must therefore exist by now, which is why the tab is hidden while a prospect is
        // being included.
        TdmPROP_Projetos::CriaProjetos(FpModulo, tsProjetos, LpDados->FieldByName(QStringLiteral("CODPROSPECCAO")).AsInteger(),
                                       SomenteLeitura(), FoProjetos);
    });
    // Without the module there are no lists to show or actions to call: the form stands, but its
    // grids stay without data and the detail buttons without effect.
    if (!FpModulo)
        return;
    grContatos->SetDataSet(FpModulo->QTelefones);
    grServicos->SetDataSet(FpModulo->QServicos);
    grVisitas->SetDataSet(FpModulo->QRelVisitas);
    grMarcadores->SetDataSet(FpModulo->QMarcadores);
    // Pairs each button with its module call; the number is the action code, so a wrong one would
    // open the wrong dialog mode. Tags use 0 and 2 alone: a tag is added or removed, not changed.
    const std::pair<QPushButton *, std::function<void()>> LaAcoes[] = {
        {btnIncluirContato, [this] { FpModulo->ContatoAcao(0); }},
        {btnAlterarContato, [this] { FpModulo->ContatoAcao(1); }},
        {btnExcluirContato, [this] { FpModulo->ContatoAcao(2); }},
        {btnConsultarContato, [this] { FpModulo->ContatoAcao(3); }},
        {btnIncluirServico, [this] { FpModulo->ServicoAcao(0); }},
        {btnAlterarServico, [this] { FpModulo->ServicoAcao(1); }},
        {btnExcluirServico, [this] { FpModulo->ServicoAcao(2); }},
        {btnIncluirVisita, [this] { FpModulo->VisitaAcao(0); }},
        {btnAlterarVisita, [this] { FpModulo->VisitaAcao(1); }},
        {btnExcluirVisita, [this] { FpModulo->VisitaAcao(2); }},
        {btnConsultarVisita, [this] { FpModulo->VisitaAcao(3); }},
        {btnNovoMarcador, [this] { FpModulo->MarcadorAcao(0); }},
        {btnExcluirMarcador, [this] { FpModulo->MarcadorAcao(2); }}};
    // The action is copied into the slot because LaAcoes is gone once the constructor ends. The
    // buttons are refreshed after each action, since it may change whether a list has rows:
    // deleting the last contact must disable change, delete and consult.
    for (const auto &[LpBotao, LAcao] : LaAcoes)
        connect(LpBotao, &QPushButton::clicked, this, [this, LAcao] {
            LAcao();
            AtualizaAcoes();
        });
    // Moving to another row can change what is allowed, above all for visits, where the answer
    // depends on the focused one.
    for (TkvGridDBTableView *LpGrade : {grContatos, grServicos, grVisitas, grMarcadores})
        connect(LpGrade, &TkvGridDBTableView::RegistroFocadoMudou, this, &TFPRSP_Prospeccao_Cadastro::AtualizaAcoes);
}

// Frees the docked module while the tab that hosts it still exists; the child widgets are
// destroyed later, by the base destructor.
TFPRSP_Prospeccao_Cadastro::~TFPRSP_Prospeccao_Cadastro()
{
    TkvModuloEmbutido::Libera(FoProjetos);
}

// Runs the set-up that depends on the action, which the constructor does not settle.
void TFPRSP_Prospeccao_Cadastro::PreparaCampos()
{
    // Consulting or read-only use: the data and every list are shown only.
    const bool LbEdita = !SomenteLeitura();
    // Disabling the page also disables everything on it, including the address button, so those
    // controls need no separate handling.
    tsDadosGerais->setEnabled(LbEdita);
    for (TkvGridDBTableView *LpGrade : {grContatos, grServicos, grVisitas, grMarcadores})
        LpGrade->SetSomenteLeitura(!LbEdita);
    // The projects are docked once the prospect exists.
    pcAbas->setTabVisible(pcAbas->indexOf(tsProjetos), TipoAcao() != tacIncluir && acProjetos->Status());
    kvEmpresaControles::Colunas(grContatos, {{"V_TPCONTATO", "Tipo do Contato", 110, true, {}},
                                             {"NOMECONTATO", "Nome do Contato", 150, true, {}},
                                             {"DEPARTAMENTO", "Departamento", 100, true, {}},
                                             {"DDD", "DDD", 40, true, {}},
                                             {"TELEFONE", "Telefone", 90, true, {}},
                                             {"RAMAL", "Ramal", 50, true, {}},
                                             {"EMAIL", "email", 160, true, {}}});
    // One format serves the two money columns and their totals, so a sum reads like the values
    // above it.
    const QString LsValor = QStringLiteral("#,##0.00");
    kvEmpresaControles::Colunas(grServicos, {{"V_SERVICO", "Serviço", 160, true, {}},
                                             {"V_ATIVO", "Ativo", 50, true, {}},
                                             {"CONSESTRUTURA", "Estrutura Atual", 90, true, {}},
                                             {"V_TERCEIRA", "Prestadora Atual", 130, true, {}},
                                             {"QUADROATUAL", "Quadro Atual", 110, true, {}},
                                             {"EQUIPATUAL", "Equipamentos Atual", 110, true, {}},
                                             {"VALORPOTENCIAL", "Valor Potencial", 100, true, LsValor},
                                             {"VERBAPROSPECCAO", "Verba para Prospecção", 100, true, LsValor}});
    // The footer totals both columns over the listed services: potentials of 1000.00 and 250.50
    // give 1250.50.
    grServicos->Rodape()->DefineResumos({{QStringLiteral("VALORPOTENCIAL"), TkvTipoResumo::Soma, QString(), LsValor},
                                         {QStringLiteral("VERBAPROSPECCAO"), TkvTipoResumo::Soma, QString(), LsValor}});
    kvEmpresaControles::Colunas(grVisitas, {{"DHCONTATO", "Atendimento Em", 120, true, {}},
                                            {"V_TPATEND", "Tipo do Atendimento", 110, true, {}},
                                            {"V_EFETUADOPOR", "Efetuado Por", 130, true, {}},
                                            {"CONTATONOCLIENTE", "Atendido por", 120, true, {}},
                                            {"DESCRICAO", "Descrição", 220, true, {}},
                                            {"V_REALIZADO", "Realizado", 60, true, {}}});
    kvEmpresaControles::Colunas(grMarcadores, {{"V_ETIQUETA", "Etiqueta", 260, true, {}}});
    // Sets the buttons' first state here, without waiting for a focus change that an empty list
    // might not bring.
    AtualizaAcoes();
    setMinimumSize(1180, 700);
}

// Goes through the button instead of calling the module, so the link obeys the same enabling rule
// and the buttons are refreshed afterwards.
void TFPRSP_Prospeccao_Cadastro::NovaVisita()
{
    pcAbas->setCurrentWidget(grVisitas->parentWidget());
    if (btnIncluirVisita->isEnabled())
        btnIncluirVisita->click();
}

// Recomputes the state of all detail buttons from scratch, so it can be called at any time and in
// any order. Including needs an editable form, changing and deleting also need a row, and
// consulting needs just the row. A read-only prospect with two contacts and no services thus
// offers "Consultar" for contacts and no service button.
void TFPRSP_Prospeccao_Cadastro::AtualizaAcoes()
{
    if (!FpModulo)
        return;
    const bool LbEdita = !SomenteLeitura();
    // Active() is asked first, so IsEmpty() is not called on a closed dataset.
    const auto LTem = [](TkvOracleDataSet *poDados) { return poDados->Active() && !poDados->IsEmpty(); };
    btnIncluirContato->setEnabled(LbEdita);
    btnAlterarContato->setEnabled(LbEdita && LTem(FpModulo->QTelefones));
    btnExcluirContato->setEnabled(LbEdita && LTem(FpModulo->QTelefones));
    btnConsultarContato->setEnabled(LTem(FpModulo->QTelefones));
    btnIncluirServico->setEnabled(LbEdita);
    btnAlterarServico->setEnabled(LbEdita && LTem(FpModulo->QServicos));
    btnExcluirServico->setEnabled(LbEdita && LTem(FpModulo->QServicos));
    btnIncluirVisita->setEnabled(LbEdita);
    // VisitaEditavel takes the place of the plain row test here: a visit may be in the list and
    // still be closed to changes.
    btnAlterarVisita->setEnabled(LbEdita && FpModulo->VisitaEditavel());
    btnExcluirVisita->setEnabled(LbEdita && FpModulo->VisitaEditavel());
    btnConsultarVisita->setEnabled(LTem(FpModulo->QRelVisitas));
    btnNovoMarcador->setEnabled(LbEdita);
    btnExcluirMarcador->setEnabled(LbEdita && LTem(FpModulo->QMarcadores));
}

// Copies the typed document to the edited row, has the module check it and fill the row, and
// reloads the controls. Nothing happens unless the row is in edit or insert state.
void TFPRSP_Prospeccao_Cadastro::DocumentoMudou()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    if (!FpModulo || !LpDados || (LpDados->State() != dsEdit && LpDados->State() != dsInsert) || dsEdicao->Tag() != 0)
        return;
    // The row must hold the document before the call below, because PreencheDocumento takes no
    // argument and works from the edited row. An equal value is not written again, so merely
    // leaving the field does not touch the row.
    TkvCampo &LCampo = LpDados->FieldByName(QStringLiteral("CNPJCOMPLETO"));
    if (LCampo.AsString() != edCNPJ->text())
        LCampo.SetValue(edCNPJ->text());
    // The last document handled is kept in a dynamic property, so pressing Enter and then leaving
    // the field searches once. An unset property reads as empty text, so a field left empty on a
    // new form starts no search either.
    if (property("documentoVisto").toString() == edCNPJ->text())
        return;
    // Recorded before the call on purpose: a message box takes the focus, which can raise
    // editingFinished again, and the nested call must stop at the test above. It also means that a
    // failed search is not repeated until the text changes.
    setProperty("documentoVisto", edCNPJ->text());
    // An exception must not leave a slot called by Qt's event loop, so it ends here as a message
    // and the form stays open.
    try {
        const int LiResultado = FpModulo->PreencheDocumento();
        // The two refusals, -1 and -2, are reported. The results 0, 1 and 2 pass in silence: the
        // user sees either the filled fields or none.
        if (LiResultado == TdmPRSP_Prospeccao::dcInvalido)
            TFkvMensagem::Aviso(windowTitle(), TdmPRSP_Prospeccao::CsMsgDocumentoInvalido, QString());
        else if (LiResultado == TdmPRSP_Prospeccao::dcDuplicado)
            TFkvMensagem::Aviso(windowTitle(), TdmPRSP_Prospeccao::CsMsgDocumentoDuplicado, QString());
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
    // Reached after success, refusal and error alike, so the controls show whatever the row now
    // holds.
    dsEdicao->Carrega();
}

void TFPRSP_Prospeccao_Cadastro::GravaDados()
{
    // If the base save throws, the lines below are skipped: nothing is committed here and the
    // detail caches keep their pending rows.
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The prospect and its lists went through together.
    FpModulo->QPesquisa->Commit();
    // Has to follow the commit: confirming earlier would drop the pending state of rows that a
    // failed commit had not stored.
    FpModulo->ConfirmaDetalhes();
}
