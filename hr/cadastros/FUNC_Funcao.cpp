/*
 * Lists the job functions and edits one of them with its equivalent functions and required
 * courses. The data module keeps the key of the function being edited in FvFuncaoEditada, which
 * AbreDetalhes sets and the write handlers of both details put into their rows. Unlike the
 * function's own fields, a detail is saved through its own small form and then both lists are read
 * again, so the function must already exist in the database. The search form adds two filters and
 * an action that changes the commercial use of the selected rows, committed one function at a
 * time.
 */
#include "FUNC_Funcao.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgrhu.h"
#include "RHU_Controles.h"
#include "RHU_Regras.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>

static TkvRegistraClasse<TdmFUNC_Funcao> GRegistro;

// Both details take the same parameter, CODFUNCAO, though the courses view compares it with a
// column called IdFuncao. AbreDetalhes can therefore open the two in one loop.
TdmFUNC_Funcao::TdmFUNC_Funcao(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QEquiv(kvNovoDetalhe(this, "QEquiv",
                           QStringLiteral("SELECT a.* FROM vw_rhu_funcaoequivalente a WHERE a.CodFuncao = :CODFUNCAO "
                                          "ORDER BY a.DescEquivalente"),
                           QStringLiteral("CODFUNCAO")))
    , QCursos(kvNovoDetalhe(this, "QCursos",
                            QStringLiteral("SELECT a.* FROM vw_rhu_treinacursofuncao a WHERE a.IdFuncao = :CODFUNCAO "
                                           "ORDER BY a.IdTreinaCurso"),
                            QStringLiteral("CODFUNCAO")))
{
    setObjectName(QStringLiteral("dmFUNC_Funcao"));
    DefineLista(QStringLiteral("c.CODFUNCAO, c.DESCFUNCAO, c.PORCENTAGEMINSALUB, c.PORCENTAGEMPERICUL, c.HORASSEMANAIS, "
                               "c.CONSTIPOSALARIO, c.V_TIPOSALARIO, c.CODCBO, c.DESCRICAOFUNCAO, c.CONSATIVO, "
                               "c.CONSCOMERCIAL, c.CONSANALISERHSAFE, c.V_ATIVO, c.V_COMERCIAL, c.ANALISERHSAFE, "
                               "c.CODEXTERNO, c.VWROWID"),
                QStringLiteral("vw_rhu_funcao"), QStringLiteral("c.CODFuncao"), QStringLiteral("CODFUNCAO"));
    // The numeric columns carry a display format, so 20 is shown with two decimals and 44 weekly
    // hours with one. DESCRICAOFUNCAO is part of the grid but starts hidden.
    SetColunas({{"CODFUNCAO", "Código", 60},
                {"DESCFUNCAO", "Nome da Função", 220},
                {"PORCENTAGEMINSALUB", "Insalub.", 65, true, QStringLiteral("#,##0.00")},
                {"PORCENTAGEMPERICUL", "Pericul.", 65, true, QStringLiteral("#,##0.00")},
                {"HORASSEMANAIS", "Horas Semanais", 80, true, QStringLiteral("#,##0.0")},
                {"V_TIPOSALARIO", "Tipo do Salário", 100},
                {"CODCBO", "Nº CBO", 70},
                {"V_ATIVO", "Ativa", 50},
                {"V_COMERCIAL", "Comercial", 70},
                {"ANALISERHSAFE", "SAFE com Análise do RH", 120},
                {"CODEXTERNO", "ID Sistema Folha", 90},
                {"DESCRICAOFUNCAO", "Descrição", 0, false}},
               {{"DESCFUNCAO", TkvTipoResumo::Contagem, QStringLiteral("%1 função(ões)")}});
    using namespace kvRhuRegras;
    // Starting values of a new function. The code is not among them and stays empty, which is why
    // the edit form accepts an empty code.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CONSATIVO")).SetValue(1);
        Sender->FieldByName(QStringLiteral("CONSCOMERCIAL")).SetValue(1);
        Sender->FieldByName(QStringLiteral("HORASSEMANAIS")).SetValue(CnHorasSemanais);
        Sender->FieldByName(QStringLiteral("PORCENTAGEMINSALUB")).SetValue(0);
        Sender->FieldByName(QStringLiteral("PORCENTAGEMPERICUL")).SetValue(0);
        Sender->FieldByName(QStringLiteral("CONSANALISERHSAFE")).SetValue(0);
        Sender->FieldByName(QStringLiteral("CONSTIPOSALARIO")).SetValue(CiMensalista);
    });
    // Writes the function alone: no step follows for the details, which are saved from their own
    // forms.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "FUNCAOCAD")));
    // One handler serves both details. The equivalents refer to the function as CODFUNCAO and the
    // courses as IDFUNCAO, so it supplies the key under both names. The key must be set by then,
    // which EquivalenteAcao and CursoAcao check before they open a form.
    const auto LFuncao = [this](TkvLinhaSubstituida &pLinha) {
        pLinha.Substitui(QStringLiteral("CODFUNCAO"), FvFuncaoEditada);
        pLinha.Substitui(QStringLiteral("IDFUNCAO"), FvFuncaoEditada);
    };
    QEquiv->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "FUNCAOEQUIVALENTECAD"), LFuncao));
    QCursos->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "TREINACURSOFUNCAOCAD"), LFuncao));
}

TdmFUNC_Funcao::~TdmFUNC_Funcao() = default;

// The base sets its parameters first and this module's follow. The package object takes the
// session of QPesquisa, the same one that MudaSituacaoComercial commits or rolls back.
void TdmFUNC_Funcao::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFUNC_Funcao>());
    SetClasseFormCadastro(ClasseForm<TFFUNC_Funcao_Cadastro>());
    SetNomeObjeto(QStringLiteral("Função"));
    oPKG = std::make_unique<TPkgrhu>(QPesquisa->Session());
}

// Each filter builds its own condition from the column given to it in the search form's
// constructor. When the search form is absent or of another class, only the base conditions apply.
void TdmFUNC_Funcao::AdicionaFiltro()
{
    T_dmRegistroSistema::AdicionaFiltro();
    // Nothing ticked adds no condition, one an equality, several an "in" list.
    if (auto *LpForm = qobject_cast<TFFUNC_Funcao *>(FoFormPesq.data()))
        for (TkvCheckBoxCombo *LpFiltro : {LpForm->cbAtiva, LpForm->cbComercial})
            MontaFiltroBase(LpFiltro->FiltroMontado());
}

// Opens both details for a function and remembers its key; a null key gives empty lists. It serves
// the first opening and the re-read after an edit. In the second case pvFuncao refers to
// FvFuncaoEditada itself, so the member must not be cleared before the assignment.
void TdmFUNC_Funcao::AbreDetalhes(const QVariant &pvFuncao)
{
    FvFuncaoEditada = pvFuncao;
    for (TkvOracleDataSet *LpDados : {QEquiv, QCursos})
        kvAbreDetalhe(LpDados, QPesquisa, QStringLiteral("CODFUNCAO"), pvFuncao);
    // Read again under an open form: its grids lay their columns out again.
    if (auto *LpForm = qobject_cast<TFFUNC_Funcao_Cadastro *>(FoFormEdicao.data())) {
        LpForm->grEquivalentes->SetDataSet(QEquiv);
        LpForm->grCursos->SetDataSet(QCursos);
    }
}

void TdmFUNC_Funcao::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // The equivalents and courses only while the edit form is open (none for a new function).
    AbreDetalhes(piTipoAcao == tacIncluir ? QVariant() : ChaveAtual());
    // Runs when the form is done, also after an exception. Clearing the key along with closing the
    // datasets makes any later detail action return at once.
    const auto LFecha = qScopeGuard([this] {
        QEquiv->Close();
        QCursos->Close();
        FvFuncaoEditada.clear();
    });
    T_dmRegistroSistema::ApresentaEdicao(piTipoAcao);
}

// Adds, changes or removes an equivalent function. It needs an open list and a known function;
// changing and removing also need a row, while adding works on an empty list.
void TdmFUNC_Funcao::EquivalenteAcao(TkvTipoAcaoCadastro peAcao)
{
    if (!QEquiv->Active() || FvFuncaoEditada.isNull() || (peAcao != tacIncluir && QEquiv->IsEmpty()))
        return;
    auto *LpForm = qobject_cast<TFFUNC_Funcao_Cadastro *>(FoFormEdicao.data());
    // A true result leads to a new read, which brings the names from the view and puts the rows
    // back in the query's order. When the result is false the list stays as it is.
    if (kvEditaDetalhe<TFFUNC_Funcao_CadastroEquiv>(LpForm ? LpForm->grEquivalentes : nullptr, peAcao, QEquiv))
        AbreDetalhes(FvFuncaoEditada);
}

// The same rules as for the equivalents, applied to the courses. The re-read goes through
// AbreDetalhes, so it renews both lists, not just this one.
void TdmFUNC_Funcao::CursoAcao(TkvTipoAcaoCadastro peAcao)
{
    if (!QCursos->Active() || FvFuncaoEditada.isNull() || (peAcao != tacIncluir && QCursos->IsEmpty()))
        return;
    auto *LpForm = qobject_cast<TFFUNC_Funcao_Cadastro *>(FoFormEdicao.data());
    if (kvEditaDetalhe<TFFUNC_Funcao_CadastroCurso>(LpForm ? LpForm->grCursos : nullptr, peAcao, QCursos))
        AbreDetalhes(FvFuncaoEditada);
}

// Changes the commercial use of the selected functions after a confirmation. The keys are gathered
// before the question, so the loop works on a fixed list whatever happens to the selection later.
void TdmFUNC_Funcao::MudaSituacaoComercial()
{
    auto *LpForm = qobject_cast<TFFUNC_Funcao *>(FoFormPesq.data());
    if (!LpForm || !QPesquisa->Active())
        return;
    const QString LsTitulo = LpForm->windowTitle();
    const QStringList LslFuncoes = LpForm->Grade()->ChavesSelecionadas(QStringLiteral("CODFUNCAO"));
    // With no rows selected the user is told so and no confirmation is asked.
    if (LslFuncoes.isEmpty()) {
        TFkvMensagem::Aviso(LsTitulo, QString(),
                            QStringLiteral("É necessário selecionar ao menos uma função para aplicar a modificação."));
        return;
    }
    if (!TFkvMensagem::Confirmar(LsTitulo, QString(),
                                 QStringLiteral("Confirma mudança da situação comercial dos itens selecionados?")))
        return;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    // Each function is a transaction of its own. With 10, 11 and 12 selected and an error on 11,
    // the change to 10 stays committed, 11 is rolled back, 12 is not tried, and the method ends
    // there.
    for (const QString &LsFuncao : LslFuncoes) {
        try {
            // Only the code is sent; whether the use is turned on or off is not decided here. The
            // grid gives its keys as text, hence the conversion to a number.
            oPKG->Funcaomudacomercial(LsFuncao.toLongLong());
            LpSessao->Commit();
        } catch (const std::exception &E) {
            LpSessao->Rollback();
            TrataExcecao(E);
            return;
        }
    }
    // Reached only when every function went through. The list is read again first, so the new
    // values are in place when the closing message appears.
    Atualizar(false);
    TFkvMensagem::Mensagem(LsTitulo, QString(), QStringLiteral("Situação comercial atualizada."));
}

TFFUNC_Funcao::TFFUNC_Funcao(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbAtiva(new TkvCheckBoxCombo)
    , cbComercial(new TkvCheckBoxCombo)
{
    setObjectName(QStringLiteral("FFUNC_Funcao"));
    setWindowTitle(QStringLiteral("Cadastro de Funções"));
    setProperty("HelpKeyword", 52);
    // One query feeds both filters. Its descending order puts the higher code at the top.
    const QString LsSimNao = QStringLiteral(
        "SELECT CodConstante Codigo, Descricao, CodConstante as Selecao FROM glb_constante where CodGrupo=0 ORDER BY 1 DESC");
    // Ties each filter to its object name, column and label. The columns carry the prefix c, the
    // alias used by the list's query, because the conditions are added to that query.
    const struct {
        TkvCheckBoxCombo *pFiltro;
        const char *sNome, *sCampo, *sTitulo;
    } LaFiltros[] = {{cbAtiva, "cbAtiva", "c.consAtivo", "Função ativa:"},
                     {cbComercial, "cbComercial", "c.consCOMERCIAL", "Usar para comercial:"}};
    for (const auto &LFiltro : LaFiltros) {
        LFiltro.pFiltro->setObjectName(QLatin1String(LFiltro.sNome));
        LFiltro.pFiltro->SetCampoFiltro(QLatin1String(LFiltro.sCampo));
        LFiltro.pFiltro->SetSQLFixa(LsSimNao);
        LFiltro.pFiltro->setMinimumWidth(140);
        // The error is caught inside the loop, so a failure in one filter neither affects the
        // other nor keeps the window from opening.
        try {
            LFiltro.pFiltro->PreencheCombo(LsSimNao);
        } catch (const std::exception &) {
            // Without the list the filter offers nothing and lists every function.
        }
        AdicionaControleFiltro(QString::fromUtf8(LFiltro.sTitulo), LFiltro.pFiltro);
    }
    // Lets the user mark several rows with Ctrl or Shift, which is what the commercial action
    // works on.
    Grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A single action object goes into both menus, so one connection covers the two places and a
    // change of its state shows in both.
    acMudaComercial = NovaAcao(this, "acMudaComercial", QStringLiteral("Muda situação comercial"),
                               QStringLiteral("Liga ou desliga o uso comercial das funções selecionadas"));
    MenuEspeciais()->addAction(acMudaComercial);
    MenuAcoes()->addAction(acMudaComercial);
    AjustaFerramentas();
    // The module is the context object of the connection, so Qt drops the connection when the
    // module is destroyed and the captured pointer is not used after that.
    if (auto *LpModulo = qobject_cast<TdmFUNC_Funcao *>(poDono))
        connect(acMudaComercial, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->MudaSituacaoComercial(); });
}

TFFUNC_Funcao_Cadastro::TFFUNC_Funcao_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodFuncao(new TkvTextEdit)
    , edDescFuncao(new TkvEditNomeDB)
    , edPorcentagemInsalub(new QDoubleSpinBox)
    , edPorcentagemPericul(new QDoubleSpinBox)
    , edHorasSemanais(new QDoubleSpinBox)
    , edConsTipoSalario(kvRhuConstante(4, kvSessaoDoDono(poDono)))
    , edCodCBO(new TkvTextEdit)
    , edConsAtivo(new TkvCheckBox)
    , edDescricaoFuncao(new TkvMemo)
    , edConsComercial(new TkvCheckBox)
    , edConsAnaliseRHSAFE(new TkvCheckBox)
    , edCodExterno(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FFUNC_Funcao_Cadastro"));
    setWindowTitle(QStringLiteral("Edição do Cadastro de Funções"));
    // Neither code is typed here, so both fields are read-only and skipped by Tab. They must also
    // pass validation when empty, since a new function has no code yet.
    for (TkvTextEdit *LpEdit : {edCodFuncao, edCodExterno}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        LpEdit->Validador().SetPodeVazio(true);
        LpEdit->setFixedWidth(100);
    }
    edDescFuncao->setMaxLength(100);
    edDescFuncao->setMinimumWidth(320);
    // The suffix is only for show: the value read from the control is the plain number, such as 20
    // for 20 %.
    for (QDoubleSpinBox *LpPerc : {edPorcentagemInsalub, edPorcentagemPericul}) {
        LpPerc->setRange(0, 100);
        LpPerc->setSuffix(QStringLiteral(" %"));
    }
    edHorasSemanais->setDecimals(1);
    // The lower limit keeps zero hours out. The control brings values back into its range, so 0
    // becomes 0.5 and 120 becomes 99.9.
    edHorasSemanais->setRange(0.5, 99.9);
    edCodCBO->setMaxLength(10);
    // The CBO number and the description are optional, so empty text has to pass the validation.
    edCodCBO->Validador().SetPodeVazio(true);
    edDescricaoFuncao->Validador().SetPodeVazio(true);
    edDescricaoFuncao->setFixedHeight(60);
    kvAdicionaItensCadastro(
        this, NovoLayoutItens(),
        {{QStringLiteral("Código:"), edCodFuncao, "edCodFuncao", "CODFUNCAO"},
         {QStringLiteral("Nome da função:"), edDescFuncao, "edDescFuncao", "DESCFUNCAO"},
         {QStringLiteral("Insalubridade:"), edPorcentagemInsalub, "edPorcentagemInsalub", "PORCENTAGEMINSALUB"},
         {QStringLiteral("Periculosidade:"), edPorcentagemPericul, "edPorcentagemPericul", "PORCENTAGEMPERICUL"},
         {QStringLiteral("Horas por semana:"), edHorasSemanais, "edHorasSemanais", "HORASSEMANAIS"},
         {QStringLiteral("Tipo do salário:"), edConsTipoSalario, "edConsTipoSalario", "CONSTIPOSALARIO", "V_TIPOSALARIO"},
         {QStringLiteral("Nº CBO:"), edCodCBO, "edCodCBO", "CODCBO"},
         {QStringLiteral("Função ativa:"), edConsAtivo, "edConsAtivo", "CONSATIVO"},
         {QStringLiteral("Descrição:"), edDescricaoFuncao, "edDescricaoFuncao", "DESCRICAOFUNCAO"},
         {QStringLiteral("Comercial:"), edConsComercial, "edConsComercial", "CONSCOMERCIAL"},
         {QStringLiteral("SAFE com análise do RH:"), edConsAnaliseRHSAFE, "edConsAnaliseRHSAFE", "CONSANALISERHSAFE"},
         {QStringLiteral("ID Sistema Folha:"), edCodExterno, "edCodExterno", "CODEXTERNO"}});

    auto *LpModulo = qobject_cast<TdmFUNC_Funcao *>(poDono);
    // The actions of both grids pass through here, with pbCurso telling which one was used. A
    // read-only form or one showing a deletion ignores them without a message.
    const auto LAcao = [this, LpModulo](bool pbCurso, TkvTipoAcaoCadastro peAcao) {
        if (!LpModulo || SomenteLeitura() || TipoAcao() == tacExcluir)
            return;
        // A function still being added has no key to store a detail under, so the user is asked to
        // save it first. The module would return on its null key anyway, but without saying why.
        if (TipoAcao() == tacIncluir) {
            TFkvMensagem::Aviso(windowTitle(), QString(),
                                QStringLiteral("Grave a função antes de informar suas equivalências e cursos."));
            return;
        }
        pbCurso ? LpModulo->CursoAcao(peAcao) : LpModulo->EquivalenteAcao(peAcao);
    };
    // The callback holds a copy of LAcao, so it goes on working after this constructor ends. Here
    // it passes false for the equivalents; the courses grid passes true.
    grEquivalentes = new TkvGradeDetalhe(QString(), "grEquivalentes",
                                         {{QStringLiteral("DESCEQUIVALENTE"), QStringLiteral("Nome da função equivalente"), 300}},
                                         [LAcao](TkvTipoAcaoCadastro peAcao) { LAcao(false, peAcao); });
    grCursos = new TkvGradeDetalhe(QString(), "grCursos",
                                   {{QStringLiteral("CURSO"), QStringLiteral("Curso"), 240},
                                    {QStringLiteral("V_RECICLAGEM"), QStringLiteral("Com reciclagem"), 100},
                                    {QStringLiteral("MESESVALIDADE"), QStringLiteral("Validade (meses)"), 100}},
                                   [LAcao](TkvTipoAcaoCadastro peAcao) { LAcao(true, peAcao); });
    auto *LpAbas = new QTabWidget;
    LpAbas->setObjectName(QStringLiteral("tbDetalhes"));
    LpAbas->addTab(grEquivalentes, QStringLiteral("Funções Equivalentes"));
    LpAbas->addTab(grCursos, QStringLiteral("Cursos necessários"));
    LpAbas->setMinimumHeight(180);
    // Both datasets were already opened by ApresentaEdicao when the form is built for an edit.
    // Without the module the tabs appear with empty grids.
    if (LpModulo) {
        grEquivalentes->SetDataSet(LpModulo->QEquiv);
        grCursos->SetDataSet(LpModulo->QCursos);
    }
    LayoutCadastro()->addWidget(LpAbas, 1);
}

// Edits one equivalent function. The lookup is bound to the code CODEQUIVALENTE, which is what
// gets saved, and to DESCEQUIVALENTE, the text that the grid shows.
TFFUNC_Funcao_CadastroEquiv::TFFUNC_Funcao_CadastroEquiv(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodEquivalente(kvRhuFuncaoAtiva())
{
    setObjectName(QStringLiteral("FFUNC_Funcao_CadastroEquiv"));
    setWindowTitle(QStringLiteral("Função Equivalente"));
    SetNomeObjeto(QStringLiteral("Função Equivalente"));
    edCodEquivalente->setMinimumWidth(320);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Função equivalente:"), edCodEquivalente, "edCodEquivalente", "CODEQUIVALENTE",
                      "DESCEQUIVALENTE"}});
}

// Edits one required course. The lookup takes its rows from vw_rhu_treinacursoativo in order of
// description, with the course's id as the key saved in IDTREINACURSO.
TFFUNC_Funcao_CadastroCurso::TFFUNC_Funcao_CadastroCurso(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edIdTreinaCurso(kvNovoLookup(QStringLiteral("SELECT c.IdTreinaCurso AS Codigo, c.DescTreinaCurso AS \"MOST_Curso\" "
                                                  "FROM vw_rhu_treinacursoativo c ORDER BY c.DescTreinaCurso")))
    , edMesesValidade(new QSpinBox)
{
    setObjectName(QStringLiteral("FFUNC_Funcao_CadastroCurso"));
    setWindowTitle(QStringLiteral("Cursos necessários"));
    SetNomeObjeto(QStringLiteral("Curso necessário"));
    edIdTreinaCurso->setMinimumWidth(300);
    // The validity is at least one month: the control does not accept 0 and brings it up to 1. The
    // upper end leaves room for three digits.
    edMesesValidade->setRange(1, 999);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Curso:"), edIdTreinaCurso, "edIdTreinaCurso", "IDTREINACURSO", "CURSO"},
                     {QStringLiteral("Validade (meses):"), edMesesValidade, "edMesesValidade", "MESESVALIDADE"}});
}
