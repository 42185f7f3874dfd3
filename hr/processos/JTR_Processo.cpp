/*
 * Holds the data side of the lawsuit screens: the list query and its tabs, the cached detail lists
 * and the writes through the package. ApresentaEdicao opens the details of the current row, runs
 * the base's edit screen and closes them on the way out. Meanwhile ListaAcao edits the cached
 * lists, whereas QuitacaoAcao and GravaListaObjetos write at once and so need a saved lawsuit.
 * AdicionaFiltro builds the filter that the tabs share with the main list, and AbreAba reads a
 * closed tab with it. A lawsuit key of -1 stands for one not saved yet.
 */
#include "JTR_Processo.h"

#include "JTR_Regras.h"

#include "KOVAFiltros.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "Pkgjrt.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRegistroSistema.h"

#include <QScopeGuard>

static TkvRegistraClasse<TdmJTR_Processo> GRegistro;

QPointer<TdmJTR_Processo> TdmJTR_Processo::FoAtual;

namespace {

// Serves both as the column name and as the name of the :CODPROCESSO variable in the statements,
// so the two must stay the same.
const QString CsChave = QStringLiteral("CODPROCESSO");

// Called from the initialiser list, when FDetalhes does not exist yet because it is declared after
// the datasets. It must therefore not touch that member; the lists join FDetalhes in the
// constructor body.
TkvOracleDataSet *Lista(QObject *poDono, const char *psNome, const QString &psSQL)
{
    return TkvDetalhesCache::Novo(poDono, psNome, psSQL, CsChave);
}

// A tab of the list screen: its statement takes the base filter for :Filtro.
TkvOracleDataSet *Aba(QObject *poDono, const char *psNome, const QString &psSQL)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    // A substitution variable is pasted into the statement as text, which is what lets :Filtro
    // hold a whole WHERE clause or nothing. A bound value could do neither.
    LpDados->DeclareVariable(QStringLiteral("Filtro"), TkvTipoVariavel::Substituicao);
    return LpDados;
}

// Any value other than 0 and 1, not just 2, means delete.
TkvTipoAcaoCadastro Acao(int piAcao)
{
    return piAcao == 0 ? tacIncluir : piAcao == 1 ? tacEditar : tacExcluir;
}

}  // namespace

// The datasets get their statements here and their sessions later, so nothing is read yet. The
// tabs' statements name the lawsuit source jp because the shared filter is written against that
// alias. QListaObj tests CODPROCESSO in the ON clause of its join: an active type that the lawsuit
// lacks still comes back, with a null CODPROCESSOOBJETO and Escolhido 0. In the WHERE clause, that
// test would drop those types.
TdmJTR_Processo::TdmJTR_Processo(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QValores(Lista(this, "QValores",
                     QStringLiteral("SELECT a.ROWID, a.CODPROCESSOVALOR, a.CodProcesso, a.consTipoValor, a.TipoCalculo, "
                                    "a.Trabalhista, a.Rescisorio, a.Trabalhista + a.Rescisorio AS Total "
                                    "FROM vw_jrt_processovalor a WHERE a.CodProcesso = :CODPROCESSO ORDER BY a.Abrev")))
    , QReclamantes(Lista(this, "QReclamantes",
                         QStringLiteral("SELECT a.* FROM vw_jrt_processorecl a WHERE a.codprocesso = :CODPROCESSO "
                                        "ORDER BY a.NumReclamante")))
    , QPrazos(Lista(this, "QPrazos",
                    QStringLiteral("SELECT a.* FROM vw_jrt_processoaudiencia a WHERE a.codprocesso = :CODPROCESSO "
                                   "ORDER BY a.DhAudiencia")))
    , QObjetos(Lista(this, "QObjetos",
                     QStringLiteral("SELECT a.* FROM vw_jrt_processoobjeto a WHERE a.codprocesso = :CODPROCESSO "
                                    "ORDER BY a.NomeTipoObjeto")))
    , QFases(Lista(this, "QFases",
                   QStringLiteral("SELECT a.* FROM vw_jrt_processofase a WHERE a.codprocesso = :CODPROCESSO ORDER BY a.Item")))
    , QTestemunhas(Lista(this, "QTestemunhas",
                         QStringLiteral("SELECT a.* FROM vw_jrt_processotestemunha a WHERE a.codprocesso = :CODPROCESSO "
                                        "ORDER BY a.Item")))
    , QLitis(Lista(this, "QLitis",
                   QStringLiteral("SELECT a.*, 0 AS Editavel FROM vw_jrt_processolitis a WHERE a.CodProcesso = :CODPROCESSO")))
    , QRelInterno(Lista(this, "QRelInterno",
                        QStringLiteral("SELECT a.* FROM vw_jrt_processorelatorio a WHERE a.codprocesso = :CODPROCESSO "
                                       "ORDER BY a.Ordem")))
    , QQuitacoes(kvNovoDetalhe(this, "QQuitacoes",
                               QStringLiteral("SELECT quit.* FROM vw_jrt_processoreclquita quit "
                                              "WHERE quit.CodProcessoRecl = :CODPROCESSORECL ORDER BY quit.Item"),
                               QStringLiteral("CODPROCESSORECL")))
    , QAgenda(Aba(this, "QAgenda", QStringLiteral("SELECT * FROM vw_jrt_processosagenda jp :Filtro ORDER BY jp.DhAudiencia")))
    , QPagamentos(Aba(this, "QPagamentos",
                      QStringLiteral("SELECT jp.* FROM vw_jrt_processospagto jp :Filtro ORDER BY jp.DtPagamento")))
    , QGrafico(Aba(this, "QGrafico",
                   QStringLiteral("SELECT jp.NomeCCusto AS NomeRegiao, jp.CodCC || ' - ' || jp.NomeCCusto AS NomeCC, "
                                  "obj.NomeTipoObjeto, COUNT(obj.CodTipoObjeto) AS QuantMot FROM vw_jrt_processo jp "
                                  "JOIN vw_jrt_processoobjeto obj ON (jp.CodProcesso = obj.CodProcesso) :Filtro "
                                  "GROUP BY jp.NomeCCusto, jp.CodCC || ' - ' || jp.NomeCCusto, obj.NomeTipoObjeto "
                                  "ORDER BY NomeRegiao, NomeCC, NomeTipoObjeto")))
    , QPesqTestemunhas(Aba(this, "QPesqTestemunhas",
                           QStringLiteral("SELECT jp.*, T.Item, T.Nome, T.Observacao FROM vw_jrt_processo jp "
                                          "JOIN vw_jrt_processotestemunha T ON (jp.CodProcesso = T.CodProcesso) :Filtro "
                                          "ORDER BY T.Nome")))
    , QListaObj(kvNovoDetalhe(this, "QListaObj",
                              QStringLiteral("SELECT t.CodTipoObjeto, t.NomeTipoObjeto, o.CodProcessoObjeto, "
                                             "CASE WHEN o.CodProcessoObjeto IS NULL THEN 0 ELSE 1 END AS Escolhido "
                                             "FROM vw_jrt_tipoobjeto t LEFT JOIN vw_jrt_processoobjeto o "
                                             "ON (o.CodTipoObjeto = t.CodTipoObjeto AND o.CodProcesso = :CODPROCESSO) "
                                             "WHERE t.consAtivo = 1 ORDER BY Escolhido DESC, t.NomeTipoObjeto"),
                              CsChave))
{
    setObjectName(QStringLiteral("dmJTR_Processo"));
    const auto LMembro = [](const char *psNome) -> const TkvMembroPacote & { return kvMembro(TPkgjrt::Membros(), psNome); };
    // The order in which they are written.
    FDetalhes.AdicionaComGravador(QValores, LMembro("PROCESSOVALORCAD"));
    FDetalhes.AdicionaComGravador(QReclamantes, LMembro("PROCESSORECLCAD"));
    FDetalhes.AdicionaComGravador(QPrazos, LMembro("PROCESSOAUDIENCIACAD"));
    // Has no writer, unlike the other lists: its rows are written by GravaListaObjetos, and it
    // joins the group to be opened and closed with it.
    FDetalhes.Adiciona(QObjetos);
    FDetalhes.AdicionaComGravador(QFases, LMembro("PROCESSOFASECAD"));
    FDetalhes.AdicionaComGravador(QTestemunhas, LMembro("PROCESSOTESTEMUNHACAD"));
    FDetalhes.AdicionaComGravador(QLitis, LMembro("PROCESSOLITISCAD"));
    FDetalhes.AdicionaComGravador(QRelInterno, LMembro("PROCESSORELATORIOCAD"));

    // Oracle sorts nulls first in descending order, so lawsuits without a distribution date lead
    // the list. The key settles the order between equal dates.
    QPesquisa->SetSQL(QStringLiteral("SELECT jp.*, 0 AS Editando FROM vw_jrt_processo jp :FiltroBase "
                                     "ORDER BY jp.DtDistribuicao DESC, jp.CodProcesso DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("JRT_PROCESSO"));
    // LMembro is captured by copy because the handler runs after the constructor's local variable
    // is gone.
    QPesquisa->SetOnApplyRecord([this, LMembro](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = FDetalhes.Grava(*Sender, Action, LMembro("PROCESSOCAD"), CsChave, NewRowId);
    });
    // The key must start at zero or below, because the checks for an unsaved lawsuit test for
    // that.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) { poDados->FieldByName(CsChave).SetValue(-1); });
    QLitis->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        // The dialog of this list offers just the cost centre, so the type is filled in here. Its
        // text is set along with its code because a cached row has not been read from the view,
        // which would otherwise supply it.
        poDados->FieldByName(QStringLiteral("CONSTIPOLITIS")).SetValue(kvJtrRegras::CiLitisconsorcio);
        poDados->FieldByName(QStringLiteral("TIPOLITIS")).SetValue(QStringLiteral("LITISCONSÓRCIO"));
    });
    for (TkvOracleDataSet *LpDados : {QFases, QTestemunhas})
        LpDados->SetOnNewRecord([](TkvOracleDataSet *poDados) { poDados->FieldByName(QStringLiteral("ITEM")).SetValue(0); });
    QReclamantes->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("NUMRECLAMANTE")).SetValue(0);
        poDados->FieldByName(QStringLiteral("CONSPESSOAFISICA")).SetValue(1);
    });
    // A settlement is written (and committed by its dialog) at once, under the saved claimant
    // and lawsuit; the instalments asked travel with it.
    QQuitacoes->SetOnApplyRecord(kvEventoGravacao(LMembro("PROCESSORECLQUITACAD"), [this](TkvLinhaSubstituida &pLinha) {
        pLinha.Substitui(QStringLiteral("CODPROCESSORECL"), CodReclamanteGravado());
        pLinha.Substitui(CsChave, CodProcesso());
        // The settlement row holds these two under V_ names, while the write expects NUMPARCELAS
        // and INTERVALO, so they are handed over by name.
        pLinha.Substitui(QStringLiteral("NUMPARCELAS"), QQuitacoes->FieldByName(QStringLiteral("V_PARCELAS")).AsVariant());
        pLinha.Substitui(QStringLiteral("INTERVALO"), QQuitacoes->FieldByName(QStringLiteral("V_INTERVALO")).AsVariant());
    }));
    QQuitacoes->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        // QuitacaoAcao relies on this zero to recognise a settlement that was just included.
        poDados->FieldByName(QStringLiteral("ITEM")).SetValue(0);
        poDados->FieldByName(QStringLiteral("V_PARCELAS")).SetValue(kvJtrRegras::CiParcelasPadrao);
        poDados->FieldByName(QStringLiteral("V_INTERVALO")).SetValue(kvJtrRegras::CiIntervaloPadrao);
        poDados->FieldByName(QStringLiteral("VALORTRABALHISTA")).SetValue(0);
        poDados->FieldByName(QStringLiteral("VALORRESCISORIO")).SetValue(0);
    });
}

// Defined here because the header only declares TPkgjrt, and unique_ptr needs the complete type to
// destroy it.
TdmJTR_Processo::~TdmJTR_Processo() = default;

TdmJTR_Processo *TdmJTR_Processo::Atual() { return FoAtual.data(); }

void TdmJTR_Processo::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = CsChave;
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFJTR_Processo>());
    SetClasseFormCadastro(ClasseForm<TFJTR_Processo_Cadastro>());
    SetNomeObjeto(QStringLiteral("Processos trabalhistas"));
    FsTipoPesquisa.clear();
    // The list statement has no WHERE of its own, so the filter text has to start one.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
    // The package object and the tabs work on the same session as the list. The tabs need it
    // before AbreAba can open them.
    oPKG = std::make_unique<TPkgjrt>(QPesquisa->Session());
    for (TkvOracleDataSet *LpDados : {QAgenda, QPagamentos, QGrafico, QPesqTestemunhas})
        LpDados->SetSession(QPesquisa->Session());
    // The module prepared last is the one that Atual returns. The QPointer turns null by itself
    // when that module is destroyed, so callers must be ready for null.
    FoAtual = this;
}

void TdmJTR_Processo::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // The tabs read again, with the new filter, when next shown.
    for (TkvOracleDataSet *LpDados : {QAgenda, QPagamentos, QGrafico, QPesqTestemunhas})
        LpDados->Close();
    // Without this form, the filter stays as the base built it; the tabs have been closed by then
    // in either case.
    auto *LpForm = qobject_cast<TFJTR_Processo *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // Codes only: the company and the choice are numbers, the period the filter's own text.
    const qint64 LiEmpresa = LpForm->edEmpresa->ValorInteiro();
    // With no company chosen, the condition becomes jp.CodEmpresa = -1. Leaving it out instead
    // would open the list to the lawsuits of every company.
    MontaFiltroBase(QStringLiteral("jp.CodEmpresa = %1").arg(LiEmpresa > 0 ? LiEmpresa : -1));
    // An empty choice adds no condition, so the state of the lawsuit does not limit the list.
    if (!LpForm->edAtivos->EditValue().isNull())
        MontaFiltroBase(QStringLiteral("jp.v_consProcAtivo = %1").arg(LpForm->edAtivos->ValorInteiro()));
    MontaFiltroBase(LpForm->edPeriodo->FiltroMontado());
}

void TdmJTR_Processo::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // AdicionaFiltro closes the tabs' datasets, and the tab in view would stay empty because its
    // index has not changed. The signal is emitted by hand since setCurrentIndex with the same
    // index sends none. Page 0 is left out.
    if (auto *LpForm = qobject_cast<TFJTR_Processo *>(FoFormPesq.data()))
        if (LpForm->pgAbas->currentIndex() > 0)
            emit LpForm->pgAbas->currentChanged(LpForm->pgAbas->currentIndex());
}

void TdmJTR_Processo::AbreAba(TkvOracleDataSet *poDados)
{
    // An open dataset still matches the filter, because AdicionaFiltro closes the tabs whenever it
    // rebuilds the filter.
    if (poDados->Active())
        return;
    // A filter such as "jp.CodEmpresa = 5" becomes "WHERE jp.CodEmpresa = 5". One that already
    // starts with WHERE is kept, and an empty one stays empty, so the tab's statement remains
    // valid in each case.
    QString LsFiltro = FsFiltroBase.trimmed();
    if (!LsFiltro.isEmpty() && !LsFiltro.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive))
        LsFiltro = QStringLiteral("WHERE ") + LsFiltro;
    try {
        poDados->SetVariable(QStringLiteral("Filtro"), LsFiltro);
        poDados->Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

// No row and a new row both give -1, so callers test for zero or below and need not tell the two
// apart.
QVariant TdmJTR_Processo::CodProcesso() const
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return -1;
    return QPesquisa->FieldByName(CsChave).AsVariant();
}

QVariant TdmJTR_Processo::CodReclamanteGravado() const
{
    if (!QReclamantes->Active() || QReclamantes->IsEmpty())
        return {};
    return QReclamantes->FieldByName(QStringLiteral("CODPROCESSORECL")).AsVariant();
}

// The checks run from the outside in. The last one is not covered by the first: a claimant added
// to a saved lawsuit sits in the cache with a null key until the lawsuit is saved again.
QString TdmJTR_Processo::MotivoSemQuitacao() const
{
    if (CodProcesso().toLongLong() <= 0)
        return QStringLiteral("Grave o processo antes de incluir parcelamentos.");
    if (!QReclamantes->Active() || QReclamantes->IsEmpty())
        return QStringLiteral("Inclua um reclamante para registrar parcelamentos.");
    if (CodReclamanteGravado().isNull())
        return QStringLiteral("Grave o processo para registrar parcelamentos do novo reclamante.");
    return {};
}

QString TdmJTR_Processo::MotivoSemListaObjetos() const
{
    if (CodProcesso().toLongLong() <= 0)
        return QStringLiteral("Grave o processo antes de editar a lista de objetos.");
    return {};
}

void TdmJTR_Processo::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // When including, the list may still stand on another lawsuit, whose details must not show up.
    // The key -1 opens the lists without them.
    const bool LbTemLinha = piTipoAcao != tacIncluir && QPesquisa->Active() && !QPesquisa->IsEmpty();
    FDetalhes.Abre(QPesquisa->Session(), LbTemLinha ? QPesquisa->FieldByName(CsChave).AsVariant() : QVariant(-1));
    // A new lawsuit gets its three value rows, posted into the cache.
    if (piTipoAcao == tacIncluir) {
        const std::pair<int, const char *> LaTipos[] = {{kvJtrRegras::CiOnusEstimado, "Ônus Estimado"},
                                                        {kvJtrRegras::CiValorFinal, "Valor Final"},
                                                        {kvJtrRegras::CiLimiteComposicao, "Limite para Composição"}};
        for (const auto &[LiTipo, LsNome] : LaTipos) {
            QValores->Append();
            QValores->FieldByName(QStringLiteral("CONSTIPOVALOR")).SetValue(LiTipo);
            QValores->FieldByName(QStringLiteral("TIPOCALCULO")).SetValue(QString::fromUtf8(LsNome));
            // TOTAL is calculated by the SELECT, so a row that exists just in the cache needs it
            // set by hand.
            for (const char *LsCampo : {"TRABALHISTA", "RESCISORIO", "TOTAL"})
                QValores->FieldByName(QLatin1String(LsCampo)).SetValue(0);
            QValores->Post();
        }
        QValores->First();
    }
    // Has to come after the details are opened, since the claimant is taken from QReclamantes.
    LeQuitacoes();
    // Runs when the base call below returns or throws, so the lists must be in use only for the
    // length of that call. QQuitacoes is closed separately because it does not belong to
    // FDetalhes.
    const auto LFecha = qScopeGuard([this] {
        QQuitacoes->Close();
        memEditaLista.clear();
        FDetalhes.Fecha();
    });
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

void TdmJTR_Processo::LeQuitacoes(const QVariant &pvFocoItem)
{
    try {
        QQuitacoes->Close();
        QQuitacoes->SetSession(QPesquisa->Session());
        const QVariant LvReclamante = CodReclamanteGravado();
        // An unsaved claimant has no key; -1 takes its place so that the dataset still opens, with
        // no settlements to show. QuitacaoAcao refuses to work on a closed one.
        QQuitacoes->SetVariable(QStringLiteral("CODPROCESSORECL"), LvReclamante.isNull() ? QVariant(-1) : LvReclamante);
        QQuitacoes->Open();
        // Returning from inside the loop leaves the cursor on the item found. With no match, or no
        // item asked for, it goes to the first row.
        if (pvFocoItem.isValid())
            for (QQuitacoes->First(); !QQuitacoes->Eof(); QQuitacoes->Next())
                if (QQuitacoes->FieldByName(QStringLiteral("ITEM")).AsInteger() == pvFocoItem.toLongLong())
                    return;
        QQuitacoes->First();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmJTR_Processo::ListaAcao(TLista peLista, int piAcao)
{
    // Indexed by TLista, so the order here must follow that enum exactly.
    TkvOracleDataSet *const LaDados[] = {QReclamantes, QPrazos, QFases, QTestemunhas, QLitis, QRelInterno};
    TkvOracleDataSet *LpDados = LaDados[peLista];
    const TkvTipoAcaoCadastro LeAcao = Acao(piAcao);
    // Including needs just an open list, while changing and deleting also need a current row.
    if (!LpDados->Active() || (LeAcao != tacIncluir && LpDados->IsEmpty()))
        return;
    try {
        switch (peLista) {
        case slReclamantes:
            TFkvFormCadastro::Execute<TFJRD_Trab_Reclamante>(LeAcao, LpDados);
            // The dialog may have added, removed or changed the current claimant, so the
            // settlements are read again for whichever row is current now.
            LeQuitacoes();
            break;
        case slPrazos:
            TFkvFormCadastro::Execute<TFJRD_Trab_CadastroPrazo>(LeAcao, LpDados);
            break;
        case slFases:
            TFkvFormCadastro::Execute<TFJRD_Trab_CadastroFase>(LeAcao, LpDados);
            break;
        case slTestemunhas:
            TFkvFormCadastro::Execute<TFJRD_Trab_CadastroTestemunha>(LeAcao, LpDados);
            break;
        case slLitis:
            TFkvFormCadastro::Execute<TFJRD_Trab_CadastroLitis>(LeAcao, LpDados);
            break;
        case slRelatorio:
            // The action passed in is ignored here: the dialog opens for editing, whatever button
            // was used.
            TFkvFormCadastro::Execute<TFJRD_Trab_CadastroRelatorio>(tacEditar, LpDados);
            break;
        }
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}
void TdmJTR_Processo::QuitacaoAcao(int piAcao)
{
    const QString LsMotivo = MotivoSemQuitacao();
    if (!LsMotivo.isEmpty()) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(), LsMotivo);
        return;
    }
    const TkvTipoAcaoCadastro LeAcao = Acao(piAcao);
    if (!QQuitacoes->Active() || (LeAcao != tacIncluir && QQuitacoes->IsEmpty()))
        return;
    // Stays invalid after a cancelled dialog, a deletion or an error.
    QVariant LvItem;
    try {
        if (TFkvFormCadastro::Execute<TFJRD_Trab_CadastroIncluiQuitacao>(LeAcao, QQuitacoes) && LeAcao != tacExcluir)
            LvItem = QQuitacoes->FieldByName(QStringLiteral("ITEM")).AsVariant();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // The package numbers the item and may have created the title: read again, same row.
    if (LvItem.isValid() && LvItem.toLongLong() <= 0 && QQuitacoes->Active()) {
        // Must be read before LeQuitacoes, which closes the dataset. The item cannot identify the
        // row, as it is still 0 here while the row read back carries its real number, so the
        // search goes by key.
        const QVariant LvChave = QQuitacoes->FieldByName(QStringLiteral("CODPROCESSORECLQUITA")).AsVariant();
        LeQuitacoes();
        for (QQuitacoes->First(); !QQuitacoes->Eof(); QQuitacoes->Next())
            if (QQuitacoes->FieldByName(QStringLiteral("CODPROCESSORECLQUITA")).AsVariant() == LvChave)
                return;
        QQuitacoes->First();
        return;
    }
    // A changed settlement is found again by its item, for example 3. An invalid LvItem also ends
    // here, and the cursor then goes to the first row.
    LeQuitacoes(LvItem);
}

void TdmJTR_Processo::EditaListaObjetos()
{
    // Cleared before the check, so a refusal leaves an empty list and not the rows of an earlier
    // edit.
    memEditaLista.clear();
    if (!MotivoSemListaObjetos().isEmpty())
        return;
    try {
        kvAbreDetalhe(QListaObj, QPesquisa, CsChave, CodProcesso());
        for (QListaObj->First(); !QListaObj->Eof(); QListaObj->Next()) {
            const bool LbEscolhido = QListaObj->FieldByName(QStringLiteral("ESCOLHIDO")).AsInteger() == 1;
            // The tick is stored twice: bEscolhido follows the user's changes, while bPadrao keeps
            // the state read from the database for GravaListaObjetos to compare with.
            memEditaLista.append({QListaObj->FieldByName(QStringLiteral("CODPROCESSOOBJETO")).AsVariant(),
                                  int(QListaObj->FieldByName(QStringLiteral("CODTIPOOBJETO")).AsInteger()),
                                  QListaObj->FieldByName(QStringLiteral("NOMETIPOOBJETO")).AsString(), LbEscolhido,
                                  LbEscolhido});
        }
        QListaObj->Close();
    } catch (const std::exception &E) {
        QListaObj->Close();
        TrataExcecao(E);
    }
}

int TdmJTR_Processo::GravaListaObjetos()
{
    int LiGravados = 0;
    const QVariant LvProcesso = CodProcesso();
    TkvOracleSession *LpSessao = QPesquisa->Session();
    try {
        for (const TItemLista &LItem : std::as_const(memEditaLista)) {
            // If the user unticks one type and ticks another, those two rows are written, one "D"
            // and one "I", and the result is 2. A type ticked and unticked again is skipped.
            if (LItem.bEscolhido == LItem.bPadrao)
                continue;
            // An inclusion has no key yet and passes null; a deletion passes the key read with the
            // list.
            QVariant LvChave = LItem.bEscolhido ? QVariant() : LItem.vCodProcessoObjeto;
            oPKG->Processoobjetocad(LItem.bEscolhido ? QStringLiteral("I") : QStringLiteral("D"), LvChave, LvProcesso,
                                    LItem.iCodTipoObjeto);
            ++LiGravados;
        }
        // Its own commit: a later refused lawsuit save must not undo the list.
        if (LiGravados > 0)
            LpSessao->Commit();
    } catch (const std::exception &E) {
        // One failed row undoes the whole batch. The lawsuit's cached lists have not been sent to
        // the database at this point, so the rollback does not cost them their pending rows.
        LpSessao->Rollback();
        TrataExcecao(E);
        // Sets a failure apart from 0, which means that no tick had changed.
        LiGravados = -1;
    }
    // Cleared after a failure too, so a new attempt has to begin with EditaListaObjetos.
    memEditaLista.clear();
    try {
        // Read again whatever the outcome, so that the list shows what the database holds. The
        // separate try keeps a failed reading from altering the result of the write.
        QObjetos->Close();
        kvAbreDetalhe(QObjetos, QPesquisa, CsChave, LvProcesso);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    return LiGravados;
}
