/*
 * Lists the work scales and edits one of them together with the days of its cycle. The data module
 * owns both datasets: QPesquisa for the scales and QDias for the days, which it opens just before
 * the edit form shows and closes after it. The day grid sends its actions back to the module,
 * which picks the day and opens a small form on QDias, where the change waits in the cache until
 * the scale is saved. Two members carry values between these steps and must be set first:
 * FiCodDiaProx before a day is inserted, FvCodEscalaGravando before the days are applied.
 */
#include "FUNC_Escala.h"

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
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <tuple>

static TkvRegistraClasse<TdmFUNC_Escala> GRegistro;

namespace {
constexpr int CiAjudaEscala = 51;
// The day form stores an hour as a date and time on this day. Only the time part is read back, so
// the date merely completes the value.
const QDate CdDiaDasHoras(2000, 1, 1);
}  // namespace

TdmFUNC_Escala::TdmFUNC_Escala(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QDias(kvNovoDetalhe(this, "QDias", QStringLiteral("SELECT a.* FROM vw_rhu_escaladia a WHERE a.CodEscala = :CODESCALA "
                                                        "ORDER BY a.CodDia"),
                          QStringLiteral("CODESCALA")))
{
    setObjectName(QStringLiteral("dmFUNC_Escala"));
    // In the grid's order: the scale's data, then its first eight days.
    DefineLista(QStringLiteral("c.CODESCALA, c.DESCRESCALA, c.CONSTEMCOBERTURA, c.FOLGAEMFERIADO, c.CONSATIVO, c.TIPOCALC, "
                               "c.PAGAFERIADO, c.DIASUTEISMES, c.CONSTIPOCALC, c.CONSPAGAFERIADO, c.CONSFOLGAEMFERIADO, "
                               "c.CONSPODEALOCAR, c.NOMEDIA1 AS DIA1, c.NOMEDIA2 AS DIA2, c.NOMEDIA3 AS DIA3, "
                               "c.NOMEDIA4 AS DIA4, c.NOMEDIA5 AS DIA5, c.NOMEDIA6 AS DIA6, c.NOMEDIA7 AS DIA7, "
                               "c.NOMEDIA8 AS DIA8"),
                QStringLiteral("vw_rhu_escalacompleta"), QStringLiteral("c.CODEscala"), QStringLiteral("CODESCALA"));
    QList<TkvColunaGrade> LaColunas = {{"CODESCALA", "Código", 50},
                                       {"DESCRESCALA", "Nome da Escala", 170},
                                       {"CONSTEMCOBERTURA", "Cobertura de Folga", 70},
                                       {"FOLGAEMFERIADO", "Folga em Feriados", 110},
                                       {"CONSATIVO", "Ativo", 45},
                                       {"TIPOCALC", "Tipo do Cálculo", 100},
                                       {"PAGAFERIADO", "Paga Feriado 100%", 70},
                                       {"DIASUTEISMES", "Dias úteis Mês", 60}};
    // Adds DIA1 to DIA8, titled 1º to 8º. The names must match the aliases that DefineLista gives
    // to NOMEDIA1 to NOMEDIA8, and the second band in ExecutaAtualizacao lists them again.
    for (int LiDia = 1; LiDia <= 8; ++LiDia)
        LaColunas.append({QStringLiteral("DIA%1").arg(LiDia), QStringLiteral("%1º").arg(LiDia), 62});
    SetColunas(LaColunas, {{"DESCRESCALA", TkvTipoResumo::Contagem, QStringLiteral("%1 escala(s)")}});

    using namespace kvRhuRegras;
    // A new scale starts with code -1, a placeholder until the save returns the real one, and with
    // its four check boxes ticked.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CODESCALA")).SetValue(-1);
        for (const char *LsCampo : {"CONSPAGAFERIADO", "CONSATIVO", "CONSPODEALOCAR", "CONSTEMCOBERTURA"})
            Sender->FieldByName(QLatin1String(LsCampo)).SetValue(1);
        Sender->FieldByName(QStringLiteral("CONSFOLGAEMFERIADO")).SetValue(CiNaoFolgaFeriado);
    });
    // The scale first (a new one gets its code back), then its cached days under that code,
    // in the save's transaction: a refused day undoes the scale and keeps the days cached.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "ESCALACAD"), {},
                                                 [this](TkvOracleDataSet &pDados, QChar pcAcao) {
                                                     // A deleted scale writes no days from here. Nor does
                                                     // a scale saved while the days are closed, since
                                                     // they are open only during ApresentaEdicao.
                                                     if (pcAcao == QLatin1Char('D') || !QDias->Active())
                                                         return;
                                                     // By now the record holds the code the procedure
                                                     // returned. If a new scale went in as -1 and came
                                                     // back as 37, then 37 is kept here and the QDias
                                                     // handler puts it into each day it writes.
                                                     FvCodEscalaGravando = pDados.FieldByName(QStringLiteral("CODESCALA")).AsVariant();
                                                     // Clears the code on every way out, an exception
                                                     // from ApplyUpdates included, so that no later write
                                                     // can use the code of a previous scale.
                                                     const auto LLimpa = qScopeGuard([this] { FvCodEscalaGravando.clear(); });
                                                     QDias->ApplyUpdates();
                                                     // Reached only when ApplyUpdates did not throw.
                                                     // Calling it earlier would treat days as saved that
                                                     // the database may still refuse.
                                                     QDias->CommitUpdates();
                                                 }));
    // The days have to wait in memory because a new scale has no code to write them under until
    // its own row is saved.
    QDias->SetCachedUpdates(true);
    // Takes the number that DiaIncluir has just worked out. The type is filled in twice, as the
    // code CONSTIPO and as the text TIPODIA, because the grid shows the text and a cached row has
    // not been read back from the view.
    QDias->SetOnNewRecord([this](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CODDIA")).SetValue(FiCodDiaProx);
        Sender->FieldByName(QStringLiteral("CONSTIPO")).SetValue(CiDiaNormal);
        Sender->FieldByName(QStringLiteral("TIPODIA")).SetValue(QStringLiteral("Normal"));
        Sender->FieldByName(QStringLiteral("REDUCAO")).SetValue(0);
    });
    QDias->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "CADESCALADIA"), [this](TkvLinhaSubstituida &pLinha) {
        // Replaces the row's own CODESCALA, which cannot be right for a new scale: its days were
        // opened with a null key.
        pLinha.Substitui(QStringLiteral("CODESCALA"), FvCodEscalaGravando);
    }));
}

TdmFUNC_Escala::~TdmFUNC_Escala() = default;

void TdmFUNC_Escala::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFUNC_Escala>());
    SetClasseFormCadastro(ClasseForm<TFFUNC_Escala_Cadastro>());
    SetNomeObjeto(QStringLiteral("Escala de Trabalho"));
    // The package object uses the session of QPesquisa, so its calls take part in the same
    // transaction as the dataset.
    oPKG = std::make_unique<TPkgrhu>(QPesquisa->Session());
}

// Lets the base refresh first and then dresses the grid: yes/no columns, bands and, the first
// time, the filter. Without a search form there is no grid, and only the base part happens.
void TdmFUNC_Escala::ExecutaAtualizacao()
{
    T_dmRegistroSistema::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    kvRhuColunasSimNao(LpGrade, {"CONSTEMCOBERTURA", "CONSATIVO"});
    // The cast succeeds with the banded view that TFFUNC_Escala hands to its base; a plain grid
    // would go without bands. The names listed must be those given to SetColunas.
    if (auto *LpBandas = qobject_cast<TkvGridDBBandedTableView *>(LpGrade))
        LpBandas->DefineBandas({{QStringLiteral("Dados da Escala"),
                                 {"CODESCALA", "DESCRESCALA", "CONSTEMCOBERTURA", "FOLGAEMFERIADO", "CONSATIVO", "TIPOCALC",
                                  "PAGAFERIADO", "DIASUTEISMES"}},
                                {QStringLiteral("Horário nos Dias da Escala"),
                                 {"DIA1", "DIA2", "DIA3", "DIA4", "DIA5", "DIA6", "DIA7", "DIA8"}}});
    // Only the active scales when the list first shows; the user may clear the column's filter.
    if (FbFiltroInicial) {
        // When the column is not found the index is negative and the flag stays true, so the next
        // refresh tries again. Once the filter is set the flag drops, and later refreshes leave
        // the user's choice alone.
        if (const int LiAtivo = LpGrade->Coluna(QStringLiteral("CONSATIVO")); LiAtivo >= 0) {
            TkvFiltroColuna LFiltro;
            // A range from 1 to 1 lets through only the rows whose CONSATIVO is 1.
            LFiltro.dDe = 1;
            LFiltro.dAte = 1;
            LpGrade->Modelo()->SetFiltroColuna(LiAtivo, LFiltro);
            FbFiltroInicial = false;
        }
    }
}

void TdmFUNC_Escala::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // The days of the scale while its form shows (none for a new one); closing drops what
    // was not saved.
    kvAbreDetalhe(QDias, QPesquisa, QStringLiteral("CODESCALA"), piTipoAcao == tacIncluir ? QVariant() : ChaveAtual());
    // Armed before the form is shown, so that the days are closed even if the base call throws.
    const auto LFecha = qScopeGuard([this] { QDias->Close(); });
    T_dmRegistroSistema::ApresentaEdicao(piTipoAcao);
}

// Opens the day form for adding and for changing. Errors are handed to TrataExcecao here, so they
// do not travel up into the grid callback that started the action.
void TdmFUNC_Escala::EditaDia(TkvTipoAcaoCadastro peAcao)
{
    auto *LpForm = qobject_cast<TFFUNC_Escala_Cadastro *>(FoFormEdicao.data());
    try {
        kvEditaDetalhe<TFFUNC_Escala_CadastroDia>(LpForm ? LpForm->grDias : nullptr, peAcao, QDias);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmFUNC_Escala::DiaIncluir()
{
    if (!QDias->Active())
        return;
    // Collects the day numbers by row index. With days 1, 2 and 3 the next one is 4, left in
    // FiCodDiaProx for the new-record handler of QDias.
    QList<int> LaDias;
    const int LiCampo = QDias->FieldByName(QStringLiteral("CODDIA")).Index();
    for (int LiLinha = 0; LiLinha < QDias->RecordCount(); ++LiLinha)
        LaDias << QDias->ValorCelula(LiLinha, LiCampo).toInt();
    FiCodDiaProx = kvRhuRegras::ProximoDia(LaDias);
    // Tested before the insert, so at the limit no row is started and the user just gets the
    // notice.
    if (FiCodDiaProx > kvRhuRegras::CiMaxDias) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(),
                            QStringLiteral("A escala já tem %1 dias, o máximo do ciclo.").arg(kvRhuRegras::CiMaxDias));
        return;
    }
    // The query orders by CodDia, so the last row is the end of the cycle, and the new day is
    // started from there.
    QDias->Last();
    EditaDia(tacIncluir);
}

void TdmFUNC_Escala::DiaAlterar()
{
    if (QDias->Active() && !QDias->IsEmpty())
        EditaDia(tacEditar);
}

// Taking days off the end keeps the numbering free of gaps: from days 1 to 5, day 5 goes and the
// next inclusion gives 5 again, while removing day 3 would leave a hole. The deletion stays cached
// until the scale is saved.
void TdmFUNC_Escala::DiaExcluir()
{
    if (!QDias->Active() || QDias->IsEmpty())
        return;
    QDias->Last();
    // Read after Last(), so that the question names the day that will really go.
    const int LiDia = QDias->FieldByName(QStringLiteral("CODDIA")).AsVariant().toInt();
    if (TFkvMensagem::Confirmar(TituloMensagem(), QString(), kvRhuRegras::PerguntaExclusaoDia(LiDia)))
        QDias->Delete();
}

// The banded view is passed to the base here because ExecutaAtualizacao groups the columns under
// two headings, which a plain view cannot do.
TFFUNC_Escala::TFFUNC_Escala(QObject *poDono) : T_FormPesquisa(poDono, new TkvGridDBBandedTableView)
{
    setObjectName(QStringLiteral("FFUNC_Escala"));
    setWindowTitle(QStringLiteral("Recursos Humanos - Escalas de Trabalho"));
    setProperty("HelpKeyword", CiAjudaEscala);
    SetFiltroVisivel(false);
    Grade()->header()->setSectionResizeMode(QHeaderView::Interactive);
}

TFFUNC_Escala_Cadastro::TFFUNC_Escala_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodEscala(new TkvTextEdit)
    , edDescrEscala(new TkvEditNomeDB)
    , edConsPagaFeriado(new TkvCheckBox)
    , edConsAtivo(new TkvCheckBox)
    , edConsTemCobertura(new TkvCheckBox)
    , edConsPodeAlocar(new TkvCheckBox)
    , edConsFolgaEmFeriado(kvRhuConstante(2, kvSessaoDoDono(poDono)))
    , edConsTipoCalc(kvRhuConstante(3, kvSessaoDoDono(poDono)))
    , edDiasUteisMes(new QDoubleSpinBox)
{
    setObjectName(QStringLiteral("FFUNC_Escala_Cadastro"));
    setWindowTitle(QStringLiteral("Recursos Humanos - Edição de Escalas de Trabalho"));
    // The code is given by the save, so the field shows it but takes neither typing nor focus.
    edCodEscala->setReadOnly(true);
    edCodEscala->setFocusPolicy(Qt::NoFocus);
    edCodEscala->setFixedWidth(90);
    edDescrEscala->setMaxLength(100);
    edDescrEscala->setMinimumWidth(320);
    edDiasUteisMes->setDecimals(2);
    // No month has more than 31 days; the two decimals allow an average such as 25.50.
    edDiasUteisMes->setRange(0, 31);
    edDiasUteisMes->setFixedWidth(90);

    QFormLayout *LpItens = NovoLayoutItens();
    kvAdicionaItensCadastro(this, LpItens,
                            {{QStringLiteral("Código:"), edCodEscala, "edCodEscala", "CODESCALA"},
                             {QStringLiteral("Nome da escala:"), edDescrEscala, "edDescrEscala", "DESCRESCALA"},
                             {QStringLiteral("Paga feriados 100%:"), edConsPagaFeriado, "edConsPagaFeriado", "CONSPAGAFERIADO"},
                             {QStringLiteral("Ativo:"), edConsAtivo, "edConsAtivo", "CONSATIVO"},
                             {QStringLiteral("Tem cobertura de folga:"), edConsTemCobertura, "edConsTemCobertura", "CONSTEMCOBERTURA"},
                             {QStringLiteral("Pode alocar funcionários:"), edConsPodeAlocar, "edConsPodeAlocar", "CONSPODEALOCAR"},
                             {QStringLiteral("Folga em feriados:"), edConsFolgaEmFeriado, "edConsFolgaEmFeriado",
                              "CONSFOLGAEMFERIADO", "FOLGAEMFERIADO"}});
    auto *LpExtras = new QGroupBox(QStringLiteral("Parâmetros para Horas Extras"));
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpExtras),
                            {{QStringLiteral("Método de cálculo:"), edConsTipoCalc, "edConsTipoCalc", "CONSTIPOCALC", "TIPOCALC"},
                             {QStringLiteral("Dias úteis mês:"), edDiasUteisMes, "edDiasUteisMes", "DIASUTEISMES"}});
    LayoutCadastro()->addWidget(LpExtras);

    // With another kind of owner this is null: the form is still built, but the day grid gets no
    // data and its actions do nothing.
    auto *LpModulo = qobject_cast<TdmFUNC_Escala *>(poDono);
    grDias = new TkvGradeDetalhe(QStringLiteral("Comportamento da escala"), "grDias",
                                 {{QStringLiteral("CODDIA"), QStringLiteral("Dia"), 50},
                                  {QStringLiteral("TIPODIA"), QStringLiteral("Tipo do horário"), 140},
                                  {QStringLiteral("REDUCAO"), QStringLiteral("Reduzir em"), 80},
                                  {QStringLiteral("V_HORAINICIO"), QStringLiteral("Início"), 70},
                                  {QStringLiteral("V_HORAFINAL"), QStringLiteral("Final"), 70}},
                                 [this, LpModulo](TkvTipoAcaoCadastro peAcao) {
                                     // The days follow the state of the scale: while the form is
                                     // read-only or shows a scale about to be deleted, they cannot
                                     // be changed either.
                                     if (!LpModulo || SomenteLeitura() || TipoAcao() == tacExcluir)
                                         return;
                                     if (peAcao == tacIncluir)
                                         LpModulo->DiaIncluir();
                                     else if (peAcao == tacEditar)
                                         LpModulo->DiaAlterar();
                                     else if (peAcao == tacExcluir)
                                         LpModulo->DiaExcluir();
                                 },
                                 {QStringLiteral("Incluir Dia"), QStringLiteral("Alterar Dia"), QStringLiteral("Excluir Dia")});
    grDias->setMinimumHeight(220);
    if (LpModulo)
        grDias->SetDataSet(LpModulo->QDias);
    LayoutCadastro()->addWidget(grDias, 1);
}

TFFUNC_Escala_CadastroDia::TFFUNC_Escala_CadastroDia(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodDia(new QSpinBox)
    , edConsTipo(kvRhuConstante(6))
    , edReducao(new QDoubleSpinBox)
    , edEspecialInicio(new QTimeEdit)
    , edEspecialFinal(new QTimeEdit)
{
    setObjectName(QStringLiteral("FFUNC_Escala_CadastroDia"));
    setWindowTitle(QStringLiteral("Item de escala"));
    SetNomeObjeto(QStringLiteral("Dia da escala"));
    edCodDia->setRange(1, kvRhuRegras::CiMaxDias);
    // The number comes from DiaIncluir and is not typed, since a change here could repeat a day or
    // leave a gap in the cycle.
    edCodDia->setReadOnly(true);
    edCodDia->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edReducao->setDecimals(2);
    edReducao->setRange(0, 24);
    // Qt shows the special text when the value equals the minimum, so 00:00 stands for "no time"
    // in both fields. Loading and saving rely on this same minimum.
    for (QTimeEdit *LpHora : {edEspecialInicio, edEspecialFinal}) {
        LpHora->setDisplayFormat(QStringLiteral("HH:mm"));
        LpHora->setSpecialValueText(QStringLiteral("--:--"));
        LpHora->setMinimumTime(QTime(0, 0));
    }
    edEspecialInicio->setObjectName(QStringLiteral("edEspecialInicio"));
    edEspecialFinal->setObjectName(QStringLiteral("edEspecialFinal"));
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Dia:"), edCodDia, "edCodDia", "CODDIA"},
                     {QStringLiteral("Tipo do horário:"), edConsTipo, "edConsTipo", "CONSTIPO", "TIPODIA"},
                     {QStringLiteral("Reduzir em:"), edReducao, "edReducao", "REDUCAO"}});
    // These two rows are added without a field name because a blank time has to be turned into
    // null and back. ProcedimentosIniciais loads them and AcaoGravar stores them.
    LayoutDados()->addRow(QStringLiteral("Início:"), edEspecialInicio);
    LayoutDados()->addRow(QStringLiteral("Final:"), edEspecialFinal);
}

void TFFUNC_Escala_CadastroDia::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    // The special hours are kept as times of a fixed day; an empty one shows "--:--".
    for (const auto &[LpHora, LsCampo] : {std::pair{edEspecialInicio, "ESPECIAL_INICIO"}, std::pair{edEspecialFinal, "ESPECIAL_FINAL"}}) {
        // A missing dataset or a null field leads to the minimum time, shown as blank. A stored
        // 2000-01-01 07:30 gives 07:30.
        const QVariant LvHora = FDataSet ? FDataSet->FieldByName(QLatin1String(LsCampo)).AsVariant() : QVariant();
        LpHora->setTime(LvHora.isNull() ? LpHora->minimumTime() : LvHora.toDateTime().time());
    }
}

void TFFUNC_Escala_CadastroDia::AcaoGravar()
{
    // Fills the record before the base saves it. A deletion needs no values, so it goes straight
    // to the base.
    if (FDataSet && FAcao != tacExcluir)
        for (const auto &[LpHora, LsCampo, LsTexto] : {std::tuple{edEspecialInicio, "ESPECIAL_INICIO", "V_HORAINICIO"},
                                                       std::tuple{edEspecialFinal, "ESPECIAL_FINAL", "V_HORAFINAL"}}) {
            const bool LbVazia = LpHora->time() == LpHora->minimumTime();
            // With 07:30 entered, ESPECIAL_INICIO gets 2000-01-01 07:30 and V_HORAINICIO the text
            // 07:30; a blank time sets both to null. The text is written too because the day grid
            // shows it and the cached row is not read again from the view.
            FDataSet->FieldByName(QLatin1String(LsCampo)).SetValue(LbVazia ? QVariant() : QVariant(QDateTime(CdDiaDasHoras, LpHora->time())));
            FDataSet->FieldByName(QLatin1String(LsTexto)).SetValue(LbVazia ? QVariant() : QVariant(LpHora->time().toString(QStringLiteral("HH:mm"))));
        }
    // Must come last: values set after the base has saved would miss the record.
    TFkvFormCadastro::AcaoGravar();
}
