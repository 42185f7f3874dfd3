/*
 * Maintains holidays together with two dependent lists, the states and the cities of the focused
 * one. Moving the focus or refreshing the main list runs AbreListas, which opens both detail sets
 * for the current key and hands them to the grids. The grids' buttons lead back to the module
 * through ListaAcao, which opens a small form for the row. The detail forms don't ask for the
 * holiday: its key is put into the row when it is written, so the main list must still stand on
 * the right holiday at that moment.
 */
#include "SRO_Feriados.h"

#include "KOVALookupComboBox.h"
#include "Pkgglb.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>

// Registers the module during static initialisation.
static TkvRegistraClasse<TdmSRO_Feriados> GRegistro;

namespace {
constexpr int CiCalendarioCivil = 71;
}

// Both detail sets take the holiday through the :CODFERIADO parameter and are created before the
// main query is described. AbreListas supplies the value later.
TdmSRO_Feriados::TdmSRO_Feriados(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QEstados(kvNovoDetalhe(this, "QEstados",
                             QStringLiteral("SELECT a.* FROM vw_glb_feriadoestado a WHERE a.CodFeriado = :CODFERIADO "
                                            "ORDER BY a.V_UF"),
                             QStringLiteral("CODFERIADO")))
    , QCidades(kvNovoDetalhe(this, "QCidades",
                             QStringLiteral("SELECT a.* FROM vw_glb_feriadocidade a WHERE a.CodFeriado = :CODFERIADO "
                                            "ORDER BY a.V_UF, a.v_Cidade"),
                             QStringLiteral("CODFERIADO")))
{
    setObjectName(QStringLiteral("dmSRO_Feriados"));
    // The calendar type and the fixed-day switch come both as code and as text: the grid shows the
    // text, the edit form works on the code. CodFeriado as second sort field gives holidays with
    // the same next date a steady order.
    DefineLista(QStringLiteral("c.PROXIMOFERIADO, c.CONSAUTOMATICO, c.V_FERIADOTEXTO, c.DESCRICAO, c.CONSTPCALENDARIO, "
                               "c.V_TPCALENDARIO, c.V_CONSEMCIDADE, c.V_CONSEMESTADO, c.V_CONSFERIADOFIXO, c.V_FERIADOFIXO, "
                               "c.DHFERIADO, c.CODFERIADO"),
                QStringLiteral("vw_glb_feriado"), QStringLiteral("c.ProximoFeriado, c.CodFeriado"), QStringLiteral("CODFERIADO"));
    SetColunas({{"PROXIMOFERIADO", "Próximo feriado", 100},
                {"CONSAUTOMATICO", "Automático", 70},
                {"V_FERIADOTEXTO", "Dt.Feriado", 80},
                {"DESCRICAO", "Descrição", 260},
                {"V_TPCALENDARIO", "Tipo do calendário", 140},
                {"V_CONSEMCIDADE", "Municipal", 70},
                {"V_CONSEMESTADO", "Estadual", 70},
                {"V_FERIADOFIXO", "Dia fixo", 70}});
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "FERIADOCAD")));
    // Starting values of a new holiday. CONSAUTOMATICO has no editor on the form, so the 0 set
    // here stays; the calendar and the fixed-day switch can be changed before saving.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CONSAUTOMATICO")).SetValue(0);
        Sender->FieldByName(QStringLiteral("CONSTPCALENDARIO")).SetValue(CiCalendarioCivil);
        Sender->FieldByName(QStringLiteral("V_CONSFERIADOFIXO")).SetValue(0);
    });
    // A state or city row goes under the focused holiday.
    const auto LFeriado = [this](TkvLinhaSubstituida &pLinha) { pLinha.Substitui(QStringLiteral("CODFERIADO"), ChaveAtual()); };
    // The same substitution serves both lists. ChaveAtual is read when the row is written, not
    // when the handler is installed, so the row gets the holiday focused at that time.
    QEstados->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "FERIADOESTADOCAD"), LFeriado));
    QCidades->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "FERIADOCIDADECAD"), LFeriado));
}

void TdmSRO_Feriados::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFSRO_Feriados>());
    SetClasseFormCadastro(ClasseForm<TFSRO_Feriado_Cadastro>());
    SetNomeObjeto(QStringLiteral("Feriados"));
    // Cleared after the base call, so nothing it may have set remains.
    FsTipoPesquisa.clear();
}

// The filter is worked out anew at each call, so a list left open past midnight gets the window of
// the new day the next time its filter is built.
void TdmSRO_Feriados::AdicionaFiltro()
{
    T_dmRegistroSistema::AdicionaFiltro();
    MontaFiltroBase(kvJanelaFeriados::Filtro(kvJanelaFeriados::Hoje(FRelogio)));
}

// Reloads both detail lists for the focused holiday. It runs on each change of focus, after a
// refresh and after an included detail row.
void TdmSRO_Feriados::AbreListas()
{
    // While a holiday is being entered or changed the main set isn't in browse state, and the
    // lists are left as they are.
    if (!QPesquisa->Active() || QPesquisa->State() != dsBrowse)
        return;
    try {
        // Both openings share one try block: if the states fail, the cities are not opened for the
        // new key and the error goes to TrataExcecao.
        for (TkvOracleDataSet *LpLista : {QEstados, QCidades})
            kvAbreDetalhe(LpLista, QPesquisa, QStringLiteral("CODFERIADO"), ChaveAtual());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // Without a list form of this class the sets are still opened; only the handing over to the
    // grids is left out.
    if (auto *LpForm = qobject_cast<TFSRO_Feriados *>(FoFormPesq.data())) {
        LpForm->grEstados->SetDataSet(QEstados);
        LpForm->grCidades->SetDataSet(QCidades);
    }
}

// The dependent lists are closed before the base closes its side.
void TdmSRO_Feriados::AoFecharPesquisa()
{
    QEstados->Close();
    QCidades->Close();
    T_dmRegistroSistema::AoFecharPesquisa();
}

// Runs a button of one of the two grids on its detail set. A stored inclusion leads to a fresh
// read of both lists.
void TdmSRO_Feriados::ListaAcao(TLista peLista, TkvTipoAcaoCadastro peAcao)
{
    // Any value other than flEstados means the cities, here and in the choice of form below, so a
    // third list would need both places changed.
    TkvOracleDataSet *LpDados = peLista == flEstados ? QEstados : QCidades;
    // An inclusion needs an open list and a current holiday, but works on an empty list. For a
    // holiday without states, "Incluir estado" goes on while "Excluir Estado" returns here.
    if (!LpDados->Active() || ChaveAtual().isNull() || (peAcao != tacIncluir && LpDados->IsEmpty()))
        return;
    auto *LpForm = qobject_cast<TFSRO_Feriados *>(FoFormPesq.data());
    bool LbGravou = false;
    // LbGravou keeps its false when the edit throws, so a failed inclusion doesn't reload the
    // lists. The parent grid may be null when there is no list form.
    try {
        LbGravou = peLista == flEstados
                       ? kvEditaDetalhe<TFSRO_Feriado_CadastroEstado>(LpForm ? LpForm->grEstados : nullptr, peAcao, LpDados)
                       : kvEditaDetalhe<TFSRO_Feriado_CadastroCidade>(LpForm ? LpForm->grCidades : nullptr, peAcao, LpDados);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // An included row is read again with its names; a deleted one has left the list already.
    if (LbGravou && peAcao == tacIncluir)
        AbreListas();
}

TFSRO_Feriados::TFSRO_Feriados(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FSRO_Feriados"));
    setWindowTitle(QStringLiteral("Recursos Humanos - Feriados"));
    SetFiltroVisivel(false);
    auto *LpModulo = qobject_cast<TdmSRO_Feriados *>(poDono);
    // Builds either grid with the same behaviour. The inner callback copies the module pointer and
    // the list kind, because it is called after this constructor and its locals are gone.
    const auto LNova = [LpModulo](const QString &psTitulo, const char *psNome, const QList<TkvColunaGrade> &paColunas,
                                  TdmSRO_Feriados::TLista peLista, const TkvTextosDetalhe &pTextos) {
        auto *LpGrade = new TkvGradeDetalhe(psTitulo, psNome, paColunas,
                                            [LpModulo, peLista](TkvTipoAcaoCadastro peAcao) {
                                                if (LpModulo)
                                                    LpModulo->ListaAcao(peLista, peAcao);
                                            },
                                            pTextos);
        // A state or city row is only added or removed, so the change action is hidden and also
        // taken away from the grid itself.
        LpGrade->acAlterar->setVisible(false);
        LpGrade->Grade()->AcaoAlterar = nullptr;
        return LpGrade;
    };
    grEstados = LNova(QStringLiteral("Estados"), "grEstados", {{"V_ESTADO", "Estado", 180}, {"V_UF", "UF", 40}},
                      TdmSRO_Feriados::flEstados,
                      {QStringLiteral("Incluir estado"), QString(), QStringLiteral("Excluir Estado")});
    grCidades = LNova(QStringLiteral("Municípios"), "grCidades", {{"V_CIDADE", "Cidade", 220}, {"V_UF", "UF", 40}},
                      TdmSRO_Feriados::flCidades,
                      {QStringLiteral("Incluir Cidade"), QString(), QStringLiteral("Excluir Cidade")});
    auto *LpListas = new QWidget;
    auto *LpLado = new QHBoxLayout(LpListas);
    LpLado->setContentsMargins(0, 4, 0, 0);
    // The stretch factors 2 and 3 give the cities the larger part: of 1000 pixels, about 400 go to
    // the states and 600 to the cities.
    LpLado->addWidget(grEstados, 2);
    LpLado->addWidget(grCidades, 3);
    LpListas->setMinimumHeight(180);
    LayoutPesquisa()->addWidget(LpListas);
    // Connected last, when both grids exist, as AbreListas uses them. With the module as context
    // object, Qt drops the connection when the module is destroyed.
    if (LpModulo)
        connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, LpModulo, [LpModulo] { LpModulo->AbreListas(); });
}

TFSRO_Feriado_Cadastro::TFSRO_Feriado_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodFeriado(new TkvTextEdit)
    , edConsTpCalendario(kvNovoLookupConstante(6, kvSessaoDoDono(poDono)))
    , edDescricao(new TkvTextEdit)
    , edDhFeriado(new TkvDateEdit)
    , edConsFeriadoFixo(kvNovoLookupConstante(0, kvSessaoDoDono(poDono)))
{
    setObjectName(QStringLiteral("FSRO_Feriado_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Feriado"));
    // The code is shown but not typed. It may be empty because the starting values of a new
    // holiday don't include one.
    edCodFeriado->setReadOnly(true);
    edCodFeriado->setFocusPolicy(Qt::NoFocus);
    edCodFeriado->Validador().SetPodeVazio(true);
    edCodFeriado->setFixedWidth(100);
    // The editor stops the description at 100 characters.
    edDescricao->setMaxLength(100);
    edDescricao->setMinimumWidth(320);
    // Each of the two lookups is given its code field and the matching text field, the latter
    // being the one the list's grid shows.
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Código:"), edCodFeriado, "edCodFeriado", "CODFERIADO"},
                             {QStringLiteral("Tipo do calendário:"), edConsTpCalendario, "edConsTpCalendario",
                              "CONSTPCALENDARIO", "V_TPCALENDARIO"},
                             {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                             {QStringLiteral("Data do feriado:"), edDhFeriado, "edDhFeriado", "DHFERIADO"},
                             {QStringLiteral("Feriado fixo:"), edConsFeriadoFixo, "edConsFeriadoFixo", "V_CONSFERIADOFIXO",
                              "V_FERIADOFIXO"}});
}

// Form for one state of a holiday. It binds only the state; CODFERIADO is filled in by the
// module's write handler.
TFSRO_Feriado_CadastroEstado::TFSRO_Feriado_CadastroEstado(QWidget *pPai)
    : TFkvFormCadastro(pPai), edCodEstado(new TkvComboBoxLookupEstado)
{
    setObjectName(QStringLiteral("FSRO_Feriado_CadastroEstado"));
    setWindowTitle(QStringLiteral("Estado do feriado"));
    SetNomeObjeto(QStringLiteral("Estado do feriado"));
    edCodEstado->setMinimumWidth(240);
    edCodEstado->Abrir(kvfaAbrir);
    kvAdicionaItens(LayoutDados(), dsTemp, {{QStringLiteral("Estado:"), edCodEstado, "edCodEstado", "CODESTADO", "V_UF"}});
}

// Form for one city of a holiday, where the state serves to narrow the choice of cities.
TFSRO_Feriado_CadastroCidade::TFSRO_Feriado_CadastroCidade(QWidget *pPai)
    : TFkvFormCadastro(pPai), edCodEstado(new TkvComboBoxLookupEstado), edCodEstadoCidade(new TkvComboBoxLookupCidade)
{
    setObjectName(QStringLiteral("FSRO_Feriado_CadastroCidade"));
    setWindowTitle(QStringLiteral("Cidade do feriado"));
    SetNomeObjeto(QStringLiteral("Cidade do feriado"));
    edCodEstado->setMinimumWidth(240);
    edCodEstado->Abrir(kvfaAbrir);
    edCodEstadoCidade->setMinimumWidth(240);
    // Until a state is chosen the city list stands on -1, the same value EstadoMudou passes for a
    // cleared state.
    edCodEstadoCidade->SetCodEstado(-1);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Estado:"), edCodEstado, "edCodEstado", "V_CODESTADO"},
                     {QStringLiteral("Cidade:"), edCodEstadoCidade, "edCodEstadoCidade", "CODESTADOCIDADE", "V_CIDADE"}});
    // From here on each change of the state reaches the city lookup through EstadoMudou.
    connect(edCodEstado, &TkvComboBoxLookupComum::ValorMudou, this, &TFSRO_Feriado_CadastroCidade::EstadoMudou);
}

void TFSRO_Feriado_CadastroCidade::EstadoMudou()
{
    // The null test comes before the conversion, so a cleared state is passed on as -1 whatever
    // ValorInteiro would give for it. A chosen state with code 12 is passed as 12.
    edCodEstadoCidade->SetCodEstado(edCodEstado->EditValue().isNull() ? -1 : int(edCodEstado->ValorInteiro()));
}
