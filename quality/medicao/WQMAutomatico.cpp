/*
 * Shows the stored values of a computed measurement for one month, with its history, and
 * recalculates that month on request. One base module and one base form do the work; the four
 * subclasses add only a class name, a form class and a global, and the differences come from the
 * configuration table. Filtering copies the month from the form into FsMesReferencia, which then
 * feeds the query, the history's year and Calcular. After a refresh the module tells the form to
 * rebuild its columns first and its history afterwards.
 */
#include "WQMAutomatico.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgwqm.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QDate>
#include <QGroupBox>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

// All four registrations share this unit, so the single reference to dmWQM_automaticoRO in
// WQMModulosBSC is enough to link them all.
static TkvRegistraClasse<TdmWQM_automaticoRO> GRegistroRO;
static TkvRegistraClasse<TdmWQM_automaticoCobr> GRegistroCobr;
static TkvRegistraClasse<TdmWQM_automaticoGCO> GRegistroGCO;
static TkvRegistraClasse<TdmWQM_automaticoTrab> GRegistroTrab;
TdmWQM_automatico *dmWQM_automaticoRO = nullptr;
TdmWQM_automatico *dmWQM_automaticoCobr = nullptr;
TdmWQM_automatico *dmWQM_automaticoGCO = nullptr;
TdmWQM_automatico *dmWQM_automaticoTrab = nullptr;


// psClasse is the key into the configuration table, so it must match an entry there. The entry is
// kept by reference and has to outlive the module, as does the global that ppGlobal points to.
TdmWQM_automatico::TdmWQM_automatico(QObject *AOwner, const QString &psClasse, TkvClasseForm poForm,
                                     TdmWQM_automatico **ppGlobal)
    : T_dmGeral(AOwner)
    , QHistorico(new TkvOracleDataSet(this))
    , FConfiguracao(WQMMedicao::Automatico(psClasse))
    , FoForm(std::move(poForm))
    , FppGlobal(ppGlobal)
{
    // Drops the leading T: TdmWQM_automaticoRO becomes dmWQM_automaticoRO.
    setObjectName(psClasse.mid(1));
    QPesquisa->SetSQL(WQMMedicao::SQLMesAutomatico());
    QPesquisa->DeclareVariable(QStringLiteral("CONSMEDICAO"));
    QPesquisa->DeclareVariable(QStringLiteral("PERIODO"));
    QHistorico->setObjectName(QStringLiteral("QHistorico"));
    QHistorico->SetSQL(WQMMedicao::SQLHistorico(QStringLiteral("i.consMedicao = :CONSMEDICAO"), true));
    QHistorico->DeclareVariable(QStringLiteral("CONSMEDICAO"));
    QHistorico->DeclareVariable(QStringLiteral("ANO"));
    // The measurement kind is fixed for the module's life, so it is set once; the year changes
    // with the filter and is set in AdicionaFiltro.
    QHistorico->SetVariable(QStringLiteral("CONSMEDICAO"), FConfiguracao.iConsMedicao);
    QHistorico->SetSession(QPesquisa->Session());
}

TdmWQM_automatico::~TdmWQM_automatico()
{
    // Only the instance that the global still points to may clear it.
    if (*FppGlobal == this)
        *FppGlobal = nullptr;
}

void TdmWQM_automatico::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(FoForm);
    // There is no edit form: these values are changed by calculation.
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(FConfiguracao.sNomeObjeto);
    *FppGlobal = this;
}

void TdmWQM_automatico::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    auto *LpForm = qobject_cast<TFWQM_automatico *>(FoFormPesq.data());
    FsMesReferencia = LpForm ? LpForm->edFiltroReferencia->text() : QString();
    // From "03/2024" this takes "2024"; with no form the month is empty and the year becomes 0.
    QHistorico->SetVariable(QStringLiteral("ANO"), FsMesReferencia.mid(3, 4).toInt());
}

void TdmWQM_automatico::LimpaFiltroBase()
{
    T_dmGeral::LimpaFiltroBase();
    // With the month cleared, Calcular refuses to run until a new filter is applied.
    FsMesReferencia.clear();
}

void TdmWQM_automatico::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QPesquisa->SetVariable(QStringLiteral("CONSMEDICAO"), FConfiguracao.iConsMedicao);
    // Uses the month stored by the filter, not the text now in the edit, so the list and Calcular
    // refer to the same month.
    QPesquisa->SetVariable(QStringLiteral("PERIODO"), WQMMedicao::PeriodoDoMes(FsMesReferencia));
}

void TdmWQM_automatico::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // The history is closed even when the month's query did not open, so rows of an earlier filter
    // don't stay behind.
    QHistorico->Close();
    if (!QPesquisa->Active())
        return;
    if (auto *LpForm = qobject_cast<TFWQM_automatico *>(FoFormPesq.data()))
        LpForm->MontaColunas();
    try {
        QHistorico->Open();
    } catch (const std::exception &E) {
        // A failing history is reported but doesn't undo the month's list; FiltraNivelHistorico
        // below returns by itself when the history is not open.
        TrataExcecao(E);
    }
    if (auto *LpForm = qobject_cast<TFWQM_automatico *>(FoFormPesq.data())) {
        LpForm->MontaHistorico();
        LpForm->FiltraNivelHistorico();
    }
}

void TdmWQM_automatico::RemoverFiltro()
{
    QHistorico->Close();
    T_dmGeral::RemoverFiltro();
}

void TdmWQM_automatico::Calcular()
{
    // Tests the filtered month, not the edit, because typing a month without filtering must not
    // recalculate it.
    if (FsMesReferencia.isEmpty()) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(),
                            QStringLiteral("Informe o mês de referência e filtre antes de calcular."));
        return;
    }
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(),
                                 QStringLiteral("Confirmar o recálculo do período <b>") + FsMesReferencia + QStringLiteral("</b>")))
        return;
    // The procedure is a member pointer from the configuration, called with the month as
    // "mm/yyyy". The commit is inside the try, so a failure in either step is rolled back and
    // shown, and the return leaves the list without a refresh.
    try {
        TPkgwqm LPacote(QPesquisa->Session());
        (LPacote.*FConfiguracao.pProcedimento)(FsMesReferencia);
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
        return;
    }
    Atualizar(false);
}

TdmWQM_automaticoRO::TdmWQM_automaticoRO(QObject *AOwner)
    : TdmWQM_automatico(AOwner, QStringLiteral("TdmWQM_automaticoRO"), ClasseForm<TFWQM_automaticoRO>(), &dmWQM_automaticoRO)
{
}
TdmWQM_automaticoCobr::TdmWQM_automaticoCobr(QObject *AOwner)
    : TdmWQM_automatico(AOwner, QStringLiteral("TdmWQM_automaticoCobr"), ClasseForm<TFWQM_automaticoCobr>(),
                        &dmWQM_automaticoCobr)
{
}
TdmWQM_automaticoGCO::TdmWQM_automaticoGCO(QObject *AOwner)
    : TdmWQM_automatico(AOwner, QStringLiteral("TdmWQM_automaticoGCO"), ClasseForm<TFWQM_automaticoGCO>(), &dmWQM_automaticoGCO)
{
}
TdmWQM_automaticoTrab::TdmWQM_automaticoTrab(QObject *AOwner)
    : TdmWQM_automatico(AOwner, QStringLiteral("TdmWQM_automaticoTrab"), ClasseForm<TFWQM_automaticoTrab>(),
                        &dmWQM_automaticoTrab)
{
}

// Builds the screen around the grid and history panel of the base form, which are moved into
// pcDados. The module may be null here, and then the form falls back to default texts and separate
// tabs.
TFWQM_automatico::TFWQM_automatico(QObject *poDono)
    : TFWQM_PesquisaMedicao(poDono), edFiltroReferencia(new TkvTextEdit), pcDados(new QTabWidget), ActionCalcular(nullptr)
{
    TdmWQM_automatico *LpModulo = Modulo();
    const WQMMedicao::TAutomatico *LpConfiguracao = LpModulo ? &LpModulo->Configuracao() : nullptr;
    if (LpConfiguracao)
        setObjectName(LpConfiguracao->sForm.mid(1));
    edFiltroReferencia->setObjectName(QStringLiteral("edFiltroReferencia"));
    edFiltroReferencia->setInputMask(QStringLiteral("99/9999"));
    // Proposes the previous month; in January 2025 that is "12/2024".
    edFiltroReferencia->setText(QDate::currentDate().addMonths(-1).toString(QStringLiteral("MM/yyyy")));
    AdicionaControleFiltro(QStringLiteral("Mês de Referência:"), edFiltroReferencia);

    pcDados->setObjectName(QStringLiteral("pcDados"));
    if (LpConfiguracao && LpConfiguracao->bHistoricoNoNivel) {
        // The history beneath the month's list, as its level "Dados históricos".
        SetHistoricoNoNivel(true);
        auto *LpNiveis = new QSplitter(Qt::Vertical);
        LpNiveis->addWidget(RetiraGrade());
        auto *LpNivel = new QGroupBox(QStringLiteral("Dados históricos"));
        LpNivel->setObjectName(QStringLiteral("grpDadosHistoricos"));
        (new QVBoxLayout(LpNivel))->addWidget(PainelHistorico());
        LpNiveis->addWidget(LpNivel);
        pcDados->addTab(LpNiveis, QStringLiteral("Dados da Referência"));
        // In this layout the history follows the focused row, so each change of focus filters it
        // again.
        connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFWQM_automatico::FiltraNivelHistorico);
    } else {
        pcDados->addTab(RetiraGrade(), QStringLiteral("Dados da Referência"));
        pcDados->addTab(PainelHistorico(), QStringLiteral("Dados Históricos"));
    }
    PoeNoLayout(pcDados);

    ActionCalcular = NovaAcao(this, "ActionCalcular", LpConfiguracao ? LpConfiguracao->sAcao : QStringLiteral("Calcular"),
                              QStringLiteral("Calcula de novo as medições do mês de referência filtrado"));
    MenuEspeciais()->addAction(ActionCalcular);
    // The same action object goes into both menus, so they share its state and one handler.
    if (LpConfiguracao && LpConfiguracao->bNoMenuAcoes)
        MenuAcoes()->addAction(ActionCalcular);
    connect(ActionCalcular, &QAction::triggered, this, [this] {
        if (TdmWQM_automatico *LpDados = Modulo())
            LpDados->Calcular();
    });
    if (LpModulo) {
        // LpConfiguracao needs no test of its own, since it is set whenever LpModulo is.
        LigaHistorico(LpModulo->QHistorico, QStringLiteral("V_NOMEINDICADOR"), LpConfiguracao->sAgrupaHistorico);
    }
}

// Narrows the open history on the client, without a new query, by excluding the values that differ
// from the focused row. It does nothing in the tabbed layout, or while either query is closed or
// the month is empty.
void TFWQM_automatico::FiltraNivelHistorico()
{
    TdmWQM_automatico *LpModulo = Modulo();
    TkvModeloGrade *LpModelo = GradeHistorico()->Modelo();
    if (!LpModulo || !LpModulo->Configuracao().bHistoricoNoNivel || !LpModelo || !LpModulo->QHistorico->Active()
        || !LpModulo->QPesquisa->Active() || LpModulo->QPesquisa->IsEmpty())
        return;
    TkvOracleDataSet *LpHistorico = LpModulo->QHistorico;
    for (const QString &LsCampo : {QStringLiteral("CODINDICADOR"), QStringLiteral("CODABRANGENCIA")}) {
        const int LiColuna = GradeHistorico()->Coluna(LsCampo);
        // A column that the history grid lacks is skipped, and the other one still filters.
        if (LiColuna < 0)
            continue;
        const QString LsFocado = LpModulo->QPesquisa->FieldByName(LsCampo).AsString();
        TkvFiltroColuna LFiltro;
        // With indicator 7 focused and history rows of 7 and 9, only the key of 9 is excluded. A
        // fresh filter for each column replaces the one left by the previous focus.
        for (int LiLinha = 0; LiLinha < LpHistorico->RecordCount(); ++LiLinha)
            if (LpHistorico->TextoCelula(LiLinha, LiColuna) != LsFocado)
                LFiltro.aExcluidos.insert(LpModelo->ChaveFiltro(LiLinha, LiColuna));
        LpModelo->SetFiltroColuna(LiColuna, LFiltro);
    }
}

TdmWQM_automatico *TFWQM_automatico::Modulo() const { return qobject_cast<TdmWQM_automatico *>(FpDono.data()); }

QString TFWQM_automatico::ValidarFiltro()
{
    QString LsErros = TFWQM_PesquisaMedicao::ValidarFiltro();
    // An untouched mask still returns its slash, so an empty test would not do; a period of 0
    // marks a month that can't be read. The message is joined to those of the base with a line
    // break.
    if (WQMMedicao::PeriodoDoMes(edFiltroReferencia->text()) == 0)
        LsErros += (LsErros.isEmpty() ? QString() : QStringLiteral("<br>")) + QStringLiteral("Informe o mês de referência como mm/aaaa.");
    return LsErros;
}

// Applies the configured columns to the grid in steps that build on each other: define them, put
// them in the table's order, align the ones marked bDireita, then group. It runs after the month's
// query has opened.
void TFWQM_automatico::MontaColunas()
{
    TdmWQM_automatico *LpModulo = Modulo();
    if (!LpModulo)
        return;
    QList<TkvColunaGrade> LaColunas;
    for (const WQMMedicao::TColuna &LColuna : LpModulo->Configuracao().aColunas)
        LaColunas.append({LColuna.sCampo, LColuna.sTitulo, LColuna.iLargura, true, LColuna.sMascara});
    Grade()->DefineColunas(LaColunas);
    QStringList LaCampos;
    for (const TkvColunaGrade &LColuna : LaColunas)
        LaCampos << LColuna.sCampo;
    OrdenaColunas(Grade(), LaCampos);
    for (const WQMMedicao::TColuna &LColuna : LpModulo->Configuracao().aColunas)
        if (LColuna.bDireita)
            AlinhaDireita(Grade(), LColuna.sCampo);
    // An empty sAgrupa means the list stays ungrouped.
    if (!LpModulo->Configuracao().sAgrupa.isEmpty())
        Grade()->AgrupaPor(LpModulo->Configuracao().sAgrupa);
}
