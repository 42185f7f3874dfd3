/*
 * Builds the edit form of a visit request: its own fields above, the staff and equipment lists
 * below. Most fields are bound to the dataset, but the date and time travel by hand: PreparaCampos
 * loads them, ValidaCampos demands them and GravaDados writes them back. The lists show the
 * module's cached sets, and their buttons call the module's detail actions and then refresh which
 * buttons apply. Saving ends with a commit, after which the module confirms the cached rows.
 */
#include "VisitaTecnica_Cadastro.h"

#include "VisitaTecnica.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvProspeccaoControles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *Botao(const char *psNome, const char *psTexto)
{
    auto *LpBotao = new QPushButton(QString::fromUtf8(psTexto));
    LpBotao->setObjectName(QLatin1String(psNome));
    return LpBotao;
}

// An amount may be zero but not empty, which fits the 0 that the module gives both amounts of a
// new request.
TkvCurrencyEditDB *Valor(const char *psNome)
{
    TkvCurrencyEditDB *LpValor = kvProspeccaoControles::Valor(psNome);
    LpValor->Validador().SetPodeVazio(false);
    return LpValor;
}

// A list in its group, its buttons below.
QGroupBox *Grupo(const QString &psTitulo, TkvGridDBTableView *poGrade, std::initializer_list<QPushButton *> paBotoes)
{
    auto *LpGrupo = new QGroupBox(psTitulo);
    auto *LpLayout = new QVBoxLayout(LpGrupo);
    poGrade->setMinimumHeight(130);
    // The grid takes all the spare height of the group, and the buttons keep their own.
    LpLayout->addWidget(poGrade, 1);
    auto *LpBotoes = new QHBoxLayout;
    for (QPushButton *LpBotao : paBotoes)
        LpBotoes->addWidget(LpBotao);
    // The trailing stretch absorbs the spare width, keeping the buttons together on the left at
    // their natural size.
    LpBotoes->addStretch();
    LpLayout->addLayout(LpBotoes);
    return LpGrupo;
}

}  // namespace

// The owner is expected to be the visit module; with any other, the cast gives null and the lists
// stay without data. Both groups start as null because Grupo needs the grids and buttons, which
// are created in this same list, and they are built in the body.
TFPRSP_VisitaTecnica_Cadastro::TFPRSP_VisitaTecnica_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edProjeto(kvProspeccaoControles::Lista(
          "edProjeto",
          QStringLiteral("SELECT p.CodProjeto AS Codigo, p.NomeProjeto AS Descricao, p.NomeEmpresa AS \"Empresa a ser visitada\""
                         " FROM vw_dvcl_projeto p ORDER BY 2"),
          false, 320))
    , edEmpresa(new TkvComboBoxLookupEmpresa)
    , edTipo(kvProspeccaoControles::Lista(
          "edTipo", QStringLiteral("SELECT c.CodConstante AS Codigo, c.Descricao FROM vw_dvcl_constante c WHERE c.CodGrupo = 4 "
                                   "ORDER BY 1")))
    , edSolicitante(kvEmpresaControles::Texto("edSolicitante", 100, false))
    , edSolicitado(kvEmpresaControles::Texto("edSolicitado", 100, false))
    , edAgendamento(new TkvDataHoraEdit)
    , edMatConsumo(Valor("edMatConsumo"))
    , edMatAplicacao(Valor("edMatAplicacao"))
    , edObservacoes(new TkvMemo)
    , grpQuadro(nullptr)
    , grQuadro(new TkvGridDBTableView)
    , btnIncluirQuadro(Botao("btnIncluirQuadro", "Incluir Quadro"))
    , btnEditarQuadro(Botao("btnEditarQuadro", "Editar Quadro"))
    , btnExcluirQuadro(Botao("btnExcluirQuadro", "Excluir Quadro"))
    , grpEquipamentos(nullptr)
    , grEquipamentos(new TkvGridDBTableView)
    , btnIncluirEquipamento(Botao("btnIncluirEquipamento", "Incluir Equipamento"))
    , btnEditarEquipamento(Botao("btnEditarEquipamento", "Editar Equipamento"))
    , btnExcluirEquipamento(Botao("btnExcluirEquipamento", "Excluir Equipamento"))
    , FpModulo(qobject_cast<TdmPRSP_VisitaTecnica *>(poDono))
{
    setObjectName(QStringLiteral("FPRSP_VisitaTecnica_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Solicitação de Visita Técnica"));
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->SetEscopo({eeLiberadasUsuario});
    edEmpresa->SetSituacao({esAtivas});
    edEmpresa->setMinimumWidth(320);
    edAgendamento->setObjectName(QStringLiteral("edAgendamento"));
    edObservacoes->setObjectName(QStringLiteral("edObservacoes"));
    edObservacoes->setFixedHeight(54);
    grQuadro->setObjectName(QStringLiteral("grQuadro"));
    grEquipamentos->setObjectName(QStringLiteral("grEquipamentos"));
    AbreLookup(edProjeto, poDono);
    AbreLookup(edEmpresa, poDono);
    AbreLookup(edTipo, poDono);

    // The request in two columns, the notes across.
    auto *LpColunas = new QHBoxLayout;
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    LpColunas->addWidget(LpEsquerda, 1);
    LpColunas->addWidget(LpDireita, 1);
    LayoutCadastro()->addLayout(LpColunas);
    QFormLayout *LpItensE = NovoLayoutItens(LpEsquerda);
    AdicionaItem(LpItensE, QStringLiteral("Projeto:"), edProjeto);
    AdicionaItem(LpItensE, QStringLiteral("Empresa:"), edEmpresa);
    AdicionaItem(LpItensE, QStringLiteral("Tipo da Proposta:"), edTipo);
    AdicionaItem(LpItensE, QStringLiteral("Agendado para:"), edAgendamento);
    QFormLayout *LpItensD = NovoLayoutItens(LpDireita);
    AdicionaItem(LpItensD, QStringLiteral("Solicitante:"), edSolicitante);
    AdicionaItem(LpItensD, QStringLiteral("Solicitado:"), edSolicitado);
    AdicionaItem(LpItensD, QStringLiteral("Valor Material de Consumo:"), edMatConsumo);
    AdicionaItem(LpItensD, QStringLiteral("Valor Material de Aplicação:"), edMatAplicacao);
    QFormLayout *LpNotas = NovoLayoutItens();
    AdicionaItem(LpNotas, QStringLiteral("Observações:"), edObservacoes);

    grpQuadro = Grupo(QStringLiteral("Quadro"), grQuadro, {btnIncluirQuadro, btnEditarQuadro, btnExcluirQuadro});
    grpQuadro->setObjectName(QStringLiteral("grpQuadro"));
    grpEquipamentos = Grupo(QStringLiteral("Equipamentos"), grEquipamentos,
                            {btnIncluirEquipamento, btnEditarEquipamento, btnExcluirEquipamento});
    grpEquipamentos->setObjectName(QStringLiteral("grpEquipamentos"));
    // The survey below the request, outside its validated group.
    auto *LpLevantamento = new QVBoxLayout;
    // The stretches share the spare height 3 to 2: of 500 spare pixels, about 300 go to the staff
    // and 200 to the equipment, minimum sizes permitting.
    LpLevantamento->addWidget(grpQuadro, 3);
    LpLevantamento->addWidget(grpEquipamentos, 2);
    // With a vertical root layout the lists go in at position 1 and take the stretch, while the
    // request's group gets 0 and does not grow with the window. With any other layout they are
    // added at the end of the request's own layout.
    if (auto *LpRaiz = qobject_cast<QVBoxLayout *>(layout())) {
        LpRaiz->setStretchFactor(GrupoCadastro(), 0);
        LpRaiz->insertLayout(1, LpLevantamento, 1);
    } else {
        LayoutCadastro()->addLayout(LpLevantamento, 1);
    }

    // Each lookup is bound to two fields, the code and its description, so the record carries the
    // text that belongs to the chosen code. The scheduled date is absent from these bindings and
    // is handled in PreparaCampos and GravaDados.
    dsEdicao->Liga(edProjeto, QStringLiteral("CODPROJETO"), QStringLiteral("PROJETO"));
    dsEdicao->Liga(edEmpresa, QStringLiteral("CODEMPRESA"), QStringLiteral("V_EMPRESA"));
    dsEdicao->Liga(edTipo, QStringLiteral("CONSTIPO"), QStringLiteral("V_TIPO"));
    dsEdicao->Liga(edSolicitante, QStringLiteral("SOLICITANTE"));
    dsEdicao->Liga(edSolicitado, QStringLiteral("SOLICITADO"));
    dsEdicao->Liga(edMatConsumo, QStringLiteral("VLMATCONSUMO"));
    dsEdicao->Liga(edMatAplicacao, QStringLiteral("VLMATAPLICACAO"));
    dsEdicao->Liga(edObservacoes, QStringLiteral("OBSERVACOES"));
    // Everything from here on needs the module. Without it the form still opens, with empty grids
    // and buttons that are connected to nothing.
    if (!FpModulo)
        return;
    grQuadro->SetDataSet(FpModulo->QQuadro);
    grEquipamentos->SetDataSet(FpModulo->QEquipamento);
    const std::pair<QPushButton *, std::function<void()>> LaAcoes[] = {
        {btnIncluirQuadro, [this] { FpModulo->QuadroAcao(0); }},
        {btnEditarQuadro, [this] { FpModulo->QuadroAcao(1); }},
        {btnExcluirQuadro, [this] { FpModulo->QuadroAcao(2); }},
        {btnIncluirEquipamento, [this] { FpModulo->EquipamentoAcao(0); }},
        {btnEditarEquipamento, [this] { FpModulo->EquipamentoAcao(1); }},
        {btnExcluirEquipamento, [this] { FpModulo->EquipamentoAcao(2); }}};
    // The action is captured by copy because the array is local and gone once the constructor
    // returns, long before a click. The refresh after it matters when the first row is added or
    // the last one deleted, since Editar and Excluir then change state.
    for (const auto &[LpBotao, LAcao] : LaAcoes)
        connect(LpBotao, &QPushButton::clicked, this, [this, LAcao] {
            LAcao();
            AtualizaAcoes();
        });
    for (TkvGridDBTableView *LpGrade : {grQuadro, grEquipamentos})
        connect(LpGrade, &TkvGridDBTableView::RegistroFocadoMudou, this, &TFPRSP_VisitaTecnica_Cadastro::AtualizaAcoes);
}

// Runs each time the form is prepared for a record, after the base class has loaded the bound
// fields. The grids' columns are set here and not in the constructor.
void TFPRSP_VisitaTecnica_Cadastro::PreparaCampos()
{
    T_FormCadastro::PreparaCampos();
    // The date and time: the binder knows dates only.
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // An inclusion, or a dataset without rows, starts with no date, so the user has to choose one:
    // ValidaCampos refuses a null.
    edAgendamento->SetValor(LpDados && !LpDados->IsEmpty() && TipoAcao() != tacIncluir
                                ? LpDados->FieldByName(QStringLiteral("DHAGENDAMENTO")).AsVariant()
                                : QVariant());
    edAgendamento->setEnabled(!SomenteLeitura());
    const bool LbEdita = !SomenteLeitura();
    for (TkvGridDBTableView *LpGrade : {grQuadro, grEquipamentos})
        LpGrade->SetSomenteLeitura(!LbEdita);
    const QString LsValor = QStringLiteral("#,##0.00");
    QList<TkvColunaGrade> LaQuadro = {{"ITEM", "Item", 40, true, {}},
                                      {"FUNCAO", "Função", 170, true, {}},
                                      {"ESCALA", "Escala", 110, true, {}},
                                      {"QUANTIDADE", "Quantidade", 70, true, {}},
                                      {"SALARIO", "Salário", 85, true, LsValor},
                                      {"ADICIONAIS", "Adicionais", 130, true, {}},
                                      {"VLTRANSPORTE", "Vale Transporte", 90, true, LsValor},
                                      {"VLREFEICAO", "Vale Refeição", 85, true, LsValor},
                                      {"VLCESTABASICA", "Cesta Básica", 80, true, LsValor},
                                      {"VLASSMEDICA", "Assist. Médica", 85, true, LsValor}};
    // The thirteen flag columns follow the ten fixed ones, 23 in all, in the order of FlagsQuadro.
    // They show each flag's text field, not its 1 or 0, so a flag added to that table appears here
    // by itself.
    for (const TdmPRSP_VisitaTecnica::TFlagQuadro &LFlag : TdmPRSP_VisitaTecnica::FlagsQuadro())
        LaQuadro.append({QLatin1String(LFlag.sTexto), QString::fromUtf8(LFlag.sTitulo), 75, true, {}});
    kvEmpresaControles::Colunas(grQuadro, LaQuadro);
    kvEmpresaControles::Colunas(grEquipamentos, {{"ITEM", "Item", 40, true, {}},
                                                 {"V_TIPO", "Tipo do Equipamento", 170, true, {}},
                                                 {"DESCRICAO", "Descrição", 300, true, {}},
                                                 {"QUANTIDADE", "Quantidade", 70, true, {}},
                                                 {"VALOR", "Valor", 90, true, LsValor}});
    AtualizaAcoes();
    setMinimumSize(1100, 720);
}

// Including needs only an editable form, while changing and deleting also need a row in that list.
// With two staff rows and no equipment, for example, all three staff buttons are enabled but only
// Incluir Equipamento is on the other side. In a read-only form all six are disabled.
void TFPRSP_VisitaTecnica_Cadastro::AtualizaAcoes()
{
    if (!FpModulo)
        return;
    const bool LbEdita = !SomenteLeitura();
    // A closed set counts as having no rows, and the test for emptiness is made only on an open
    // one.
    const auto LTem = [](TkvOracleDataSet *poDados) { return poDados->Active() && !poDados->IsEmpty(); };
    const bool LbQuadro = LTem(FpModulo->QQuadro), LbEquipamento = LTem(FpModulo->QEquipamento);
    btnIncluirQuadro->setEnabled(LbEdita);
    btnEditarQuadro->setEnabled(LbEdita && LbQuadro);
    btnExcluirQuadro->setEnabled(LbEdita && LbQuadro);
    btnIncluirEquipamento->setEnabled(LbEdita);
    btnEditarEquipamento->setEnabled(LbEdita && LbEquipamento);
    btnExcluirEquipamento->setEnabled(LbEdita && LbEquipamento);
}

// The base class checks first and its messages are kept, so the user sees a missing date together
// with the other errors and not in a second round. A read-only form is not asked for a date.
bool TFPRSP_VisitaTecnica_Cadastro::ValidaCampos()
{
    bool LbValido = T_FormCadastro::ValidaCampos();
    if (!SomenteLeitura() && edAgendamento->Valor().isNull()) {
        // The break only separates this message from earlier ones; with no other error the text
        // starts directly with the item.
        if (!FsErroConsistencia.isEmpty())
            FsErroConsistencia += QStringLiteral("<br>");
        FsErroConsistencia += QStringLiteral("<li><b>Agendado para</b>: informe a data e a hora da visita.</li>");
        LbValido = false;
    }
    return LbValido;
}

// The date has to be in the record before the base class saves it, otherwise the row would be
// written with the old one, or with none. It is set only while the row is in edit or insert, the
// states in which a field may be changed.
void TFPRSP_VisitaTecnica_Cadastro::GravaDados()
{
    if (TkvOracleDataSet *LpDados = dsEdicao->DataSet())
        if (LpDados->State() == dsEdit || LpDados->State() == dsInsert)
            LpDados->FieldByName(QStringLiteral("DHAGENDAMENTO")).SetValue(edAgendamento->Valor());
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The request and its lists went through together.
    FpModulo->QPesquisa->Commit();
    // Must stay after the commit: if that throws, this line is not reached and the lists still
    // hold their rows as pending, ready for another attempt.
    FpModulo->ConfirmaDetalhes();
}
