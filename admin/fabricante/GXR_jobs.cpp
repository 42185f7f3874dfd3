/*
 * Lists the rows of user_jobs and turns edits and menu actions into calls of the database's job
 * functions. Breaking, running and removing share one path: JobAtual gives the focused job or
 * zero, the user confirms, and ExecutaNoJob runs the statement, commits or rolls back, and
 * refreshes the list. Inserts and changes go through the dataset's apply event instead, and the
 * two ready-made jobs through the main module. The form holds the actions and connects them to the
 * module that owns it.
 */
#include "GXR_jobs.h"

#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

static TkvRegistraClasse<TdmGXR_jobs> GRegistro;

namespace {

const QString CsTitulo = QStringLiteral("Jobs");

}  // namespace

TdmGXR_jobs::TdmGXR_jobs(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_jobs"));
    QPesquisa->SetSQL(QStringLiteral(
        "select j.job, j.last_date, j.next_date, j.this_date, j.broken, j.failures, j.what, j.interval, j.log_user, "
        "j.ultimoerro, j.rowid, 0 AS Editando from user_jobs j WHERE 1 = 1 :FiltroBase ORDER BY j.job"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("USER_JOBS"));
    // dbms_job.submit and dbms_job.change, on the main session.
    QPesquisa->SetOnApplyRecord([](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        // Set before the action is looked at, so an action other than insert or update is reported
        // as applied without running a statement here. Removal has its own path in Apagar.
        Applied = true;
        if (Action != u'I' && Action != u'U')
            return;
        // The query runs on the dataset's own session, so the call belongs to that session's
        // transaction. Nothing is committed or caught here: an error travels on to whoever is
        // applying the record.
        TkvOracleQuery LJob;
        LJob.SetSession(Sender->Session());
        LJob.SetSQL(Action == u'I'
                        ? QStringLiteral("SELECT compat.job_submetetexto(:OQUE, CAST(:QUANDO AS timestamp), :COMO)")
                        : QStringLiteral("SELECT compat.job_muda(CAST(:piJob AS integer), :OQUE, CAST(:QUANDO AS timestamp), :COMO)"));
        // Only the change statement has a piJob variable; a job being created has no number to
        // send.
        if (Action == u'U')
            LJob.SetVariable(QStringLiteral("piJob"), Sender->FieldByName(QStringLiteral("JOB")).AsVariant());
        LJob.SetVariable(QStringLiteral("OQUE"), Sender->FieldByName(QStringLiteral("WHAT")).AsVariant());
        LJob.SetVariable(QStringLiteral("QUANDO"), Sender->FieldByName(QStringLiteral("NEXT_DATE")).AsVariant());
        LJob.SetVariable(QStringLiteral("COMO"), Sender->FieldByName(QStringLiteral("INTERVAL")).AsVariant());
        LJob.Execute();
    });
}

void TdmGXR_jobs::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Jobs>());
    SetNomeObjeto(QStringLiteral("Jobs"));
    SetTituloMensagem(CsTitulo);
}

bool TdmGXR_jobs::PermiteEdicao()
{
    // The base's rule and the administrator flag must both hold. The logon data is read on each
    // call, not kept.
    return T_dmGeral::PermiteEdicao() && IkvAplicacao::DadosLogonAtuais().AdminKOVA;
}

int TdmGXR_jobs::JobAtual() const
{
    // Zero stands for no job in focus, and the callers test it as false before they ask or run
    // anything.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return 0;
    return int(QPesquisa->FieldByName(QStringLiteral("JOB")).AsInteger());
}

void TdmGXR_jobs::ExecutaNoJob(const QString &psSQL, const QVariantMap &paVariaveis)
{
    TkvOracleSession *LpSessao = QPesquisa->Session();
    try {
        TkvOracleQuery LJob;
        LJob.SetSession(LpSessao);
        LJob.SetSQL(psSQL);
        // IDJOB is bound here for each statement, so callers pass only their additional variables.
        LJob.SetVariable(QStringLiteral("IDJOB"), JobAtual());
        for (auto LIt = paVariaveis.cbegin(); LIt != paVariaveis.cend(); ++LIt)
            LJob.SetVariable(LIt.key(), LIt.value());
        LJob.Execute();
        // The commit is inside the try, so a failure while committing is rolled back and reported
        // like one in the statement.
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TrataExcecao(E);
        // Leaves without refreshing: the rollback undid the statement, so there is no new state to
        // show.
        return;
    }
    Atualizar(true);
}

void TdmGXR_jobs::Quebrar()
{
    const int LiJob = JobAtual();
    if (!LiJob)
        return;
    // One flag drives both the wording and the call. BROKEN equal to N means the job is running on
    // schedule, so the action breaks it; another value means it is reactivated.
    const bool LbQuebrar = QPesquisa->FieldByName(QStringLiteral("BROKEN")).AsString() == QLatin1String("N");
    const QString LsPalavra = LbQuebrar ? QStringLiteral("quebra de execução") : QStringLiteral("reativação");
    if (!TFkvMensagem::Confirmar(CsTitulo, QString(),
                                 QStringLiteral("Confirma %1 do job <b>%2</b>?").arg(LsPalavra).arg(LiJob)))
        return;
    ExecutaNoJob(QStringLiteral("SELECT compat.job_quebra(CAST(:IDJOB AS integer), CAST(:Quebrar AS boolean))"),
                 {{QStringLiteral("Quebrar"), LbQuebrar}});
}

void TdmGXR_jobs::Reiniciar()
{
    const int LiJob = JobAtual();
    // The job test comes first, so with an empty list the question is not even shown.
    if (LiJob && TFkvMensagem::Confirmar(CsTitulo, QString(), QStringLiteral("Confirma execução do job <b>%1</b>?").arg(LiJob)))
        ExecutaNoJob(QStringLiteral("SELECT compat.job_executa(CAST(:IDJOB AS integer))"));
}

void TdmGXR_jobs::Apagar()
{
    const int LiJob = JobAtual();
    if (LiJob && TFkvMensagem::Excluir(CsTitulo, QString(), QStringLiteral("Confirma exclusão do job <b>%1</b>?").arg(LiJob)))
        ExecutaNoJob(QStringLiteral("SELECT compat.job_remove(CAST(:IDJOB AS integer))"));
}

void TdmGXR_jobs::CriaJobCobertura()
{
    // Tomorrow at 03:36, then every day at 04:00.
    try {
        // The interval is evaluated again for each run. trunc cuts the time to midnight and 4/24
        // of a day adds four hours, so after the 03:36 run the next falls on the following day at
        // 04:00. Without trunc, the hour of each run would carry over into the next.
        dmPrincipal->job_CriaNovo(QStringLiteral("pkgrhu.pontoanalisecobertura"), {},
                                  QDateTime(QDate::currentDate().addDays(1), QTime(3, 36)),
                                  QStringLiteral("trunc(sysdate+1)+4/24"));
    } catch (const std::exception &E) {
        // The rollback is on the main module's session, since its job_CriaNovo does the work. The
        // list is refreshed afterwards whether or not the creation failed.
        dmPrincipal->SessaoORCL->Rollback();
        TrataExcecao(E);
    }
    Atualizar(true);
}

void TdmGXR_jobs::CriaJobPonto()
{
    // Tomorrow at 06:00, then every thirty days at 06:00.
    try {
        // 6/24 is a quarter of a day, thus 06:00. A run on day 1 sets the next for day 31, counted
        // from the run and not from the calendar month.
        dmPrincipal->job_CriaNovo(QStringLiteral("pkgrhu.pontodiariocriaperiodo"), {},
                                  QDateTime(QDate::currentDate().addDays(1), QTime(6, 0)),
                                  QStringLiteral("trunc(SYSDATE+30)+6/24"));
    } catch (const std::exception &E) {
        dmPrincipal->SessaoORCL->Rollback();
        TrataExcecao(E);
    }
    Atualizar(true);
}

TFGXR_Jobs::TFGXR_Jobs(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acJobBroken(new QAction(QStringLiteral("Parar/retomar agendamento"), this))
    , acJobReiniciar(new QAction(QStringLiteral("Executar agora"), this))
    , acCriaCobertura(new QAction(QStringLiteral("Criar Job de Análise Cobertura"), this))
    , acCriaPonto(new QAction(QStringLiteral("Criar Job de Atualização de Ponto"), this))
{
    setObjectName(QStringLiteral("FGXR_Jobs"));
    SetGravaLayout(false);
    acJobBroken->setObjectName(QStringLiteral("acJobBroken"));
    acJobReiniciar->setObjectName(QStringLiteral("acJobReiniciar"));
    acCriaCobertura->setObjectName(QStringLiteral("acCriaCobertura"));
    acCriaPonto->setObjectName(QStringLiteral("acCriaPonto"));
    MenuEspeciais()->addActions({acJobBroken, acJobReiniciar, acCriaCobertura, acCriaPonto});
    AjustaFerramentas();
    // The cast is not checked at run time: the base's tool group must keep a QHBoxLayout as its
    // layout.
    auto *LpFerramentas = static_cast<QHBoxLayout *>(GrupoFerramenta()->layout());
    // Buttons and menu entries share the same QAction, so a change of text or enabled state shows
    // in both places.
    for (QAction *LpAcao : {acJobBroken, acJobReiniciar, acCriaCobertura, acCriaPonto}) {
        auto *LpBotao = new QToolButton;
        LpBotao->setDefaultAction(LpAcao);
        LpFerramentas->addWidget(LpBotao);
    }
    // Without an owner of this class the actions exist but do nothing. With the module as
    // receiver, Qt drops the connections when it is destroyed.
    if (auto *LpModulo = qobject_cast<TdmGXR_jobs *>(FpDono.data())) {
        connect(acJobBroken, &QAction::triggered, LpModulo, &TdmGXR_jobs::Quebrar);
        connect(acJobReiniciar, &QAction::triggered, LpModulo, &TdmGXR_jobs::Reiniciar);
        connect(acCriaCobertura, &QAction::triggered, LpModulo, &TdmGXR_jobs::CriaJobCobertura);
        connect(acCriaPonto, &QAction::triggered, LpModulo, &TdmGXR_jobs::CriaJobPonto);
    }
}
