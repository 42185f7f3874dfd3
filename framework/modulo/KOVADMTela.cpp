/*
 * Runs a module's list as a live query and wraps each write to it in a commit or a rollback.
 * AbreConsulta is the centre: it binds the variables, opens or refreshes QPesquisa, shows the
 * statistics and then calls AposAtualizar, with FbOcupado set throughout. It also notes the
 * connection in use, which VerificaConexao compares before an insert, edit or delete. The static
 * record actions build a temporary module through CriaUmaVez, narrow its filter, open it and
 * destroy it when they return.
 */
#include "KOVADMTela.h"

#include <QApplication>
#include <QLocale>

#include "FORMBaseSemPesquisa.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

T_dmGeral::T_dmGeral(QObject *AOwner)
    : T_DMBase(AOwner)
    , QPesquisa(new TkvOracleDataSet(this))
{
    QPesquisa->setObjectName(QStringLiteral("QPesquisa"));
    if (dmPrincipal)
        QPesquisa->SetSession(dmPrincipal->SessaoORCL);
    // Nothing is written behind the module's back: a module writes through its package.
    QPesquisa->SetOnApplyRecord([](TkvOracleDataSet *, QChar, bool &pbAplicado, QString &) { pbAplicado = true; });
    FoDataSetEdit = QPesquisa;
    FsInicioFiltroBase = QStringLiteral("AND");
}

void T_dmGeral::PreencheParametros()
{
    T_DMBase::PreencheParametros();
    // The dataset needs the key name for two later uses: the read-only test in PermiteEdicao and
    // the condition that AbreRegistro builds.
    QPesquisa->SetCampoChave(FsCampoChave);
    QPesquisa->SetMostraLog(FbMostraLog);
    QPesquisa->SetMostraDoc(FbMostraDoc);
    QPesquisa->SetMostraFup(FbMostraFup);
}

QString T_dmGeral::TextoTempo(qint64 piMilissegundos)
{
    // Hours wrap at 24, so whole days do not appear in the text.
    const qint64 LaPartes[] = {piMilissegundos / 3600000 % 24, piMilissegundos / 60000 % 60,
                               piMilissegundos / 1000 % 60, piMilissegundos % 1000};
    QString LsTexto;
    bool LbComecou = false;
    for (int LiParte = 0; LiParte < 4; ++LiParte) {
        // Once a part is non-zero, the later ones are written even when zero: 3600005 ms gives "1h
        // 0m 0s 005 milésimos", and 5000 ms gives "5s 000 milésimos". A duration of 0 gives an
        // empty text.
        LbComecou = LbComecou || LaPartes[LiParte] != 0;
        if (!LbComecou)
            continue;
        if (!LsTexto.isEmpty())
            LsTexto += QLatin1Char(' ');
        switch (LiParte) {
        case 0: LsTexto += QStringLiteral("%1h").arg(LaPartes[0]); break;
        case 1: LsTexto += QStringLiteral("%1m").arg(LaPartes[1]); break;
        case 2: LsTexto += QStringLiteral("%1s").arg(LaPartes[2]); break;
        default: LsTexto += QStringLiteral("%1 milésimos").arg(LaPartes[3], 3, 10, QLatin1Char('0'));
        }
    }
    return LsTexto;
}

bool T_dmGeral::GravaLinhaAtual(const std::function<void(TkvOracleDataSet &)> &pAltera)
{
    bool LbGravou = false;
    ExecutaOcupado([&] {
        try {
            QPesquisa->Edit();
            pAltera(*QPesquisa);
            QPesquisa->Post();
            QPesquisa->Commit();
            // Reached only when the commit went through, so a failure in any earlier step returns
            // false.
            LbGravou = true;
        } catch (const std::exception &E) {
            try {
                // A failure before or during Post can leave the row in edit state; it is cancelled
                // before the transaction is undone.
                if (QPesquisa->State() != dsBrowse)
                    QPesquisa->Cancel();
                QPesquisa->Rollback();
            } catch (const std::exception &) {
                // The first error is the one to show.
            }
            TrataExcecao(E);
        }
    });
    // Done outside the busy section, and after a failure too, so the list shows what the database
    // holds and not the values tried.
    Atualizar(true);
    return LbGravou;
}

bool T_dmGeral::ExecutaNoServidor(const std::function<void()> &pChamada)
{
    try {
        pChamada();
        // The commit goes through QPesquisa, so pChamada has to work on the same session for its
        // changes to be included.
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TrataExcecao(E);
        return false;
    }
    Atualizar(true);
    return true;
}

// Only variables that the module's SQL declares are given a value, so a module may leave out the
// company or the filter. CODEMPRESA gets a warning and no value; PCODEMPRESA is the one that is
// bound.
void T_dmGeral::QPesquisaBeforeOpen()
{
    IniciaEstatistica();
    TkvVariaveis &LVariaveis = QPesquisa->Variables();
    if (LVariaveis.Declarada(QStringLiteral("CODEMPRESA")))
        TFkvMensagem::Aviso(QStringLiteral("Emissão de relatórios"), QString(),
                            QStringLiteral("Não é mais permitido usar o código da empresa selecionada como "
                                           "parâmetro automático"));
    if (LVariaveis.Declarada(QStringLiteral("PCODEMPRESA")))
        QPesquisa->SetVariable(QStringLiteral("PCODEMPRESA"), FiCodEmpresa);
    if (LVariaveis.Declarada(QStringLiteral("FILTROBASE"))) {
        // A filter already composed is used as it is; otherwise it is composed now, with no extra
        // text.
        if (!FbFiltroAjustado)
            AjustaFiltroBase(QString());
        QPesquisa->SetVariable(QStringLiteral("FILTROBASE"), FsFiltroBase);
    }
}

void T_dmGeral::QPesquisaAfterOpen()
{
    auto *LpForm = qobject_cast<T_FormSemPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // Counts from FdTempoInicial, so the time covers the binding of variables as well as the
    // query. There is no separate load time, hence the empty last argument.
    const qint64 LiDecorrido = FdTempoInicial.msecsTo(QDateTime::currentDateTime());
    LpForm->MostraEstatistica(TextoTempo(LiDecorrido), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QPesquisa->RecordCount()),
                              QString());
}

void T_dmGeral::AbreConsulta()
{
    // Noted before the query runs: this is the connection that VerificaConexao will expect at the
    // next action.
    if (dmPrincipal)
        FiConexaoAtual = dmPrincipal->ConexaoAtual();
    FbOcupado = true;
    // Either this tag or FbOcupado makes VerificaConexao return at once, so no second refresh can
    // start from inside this one.
    QPesquisa->setProperty("tag", 1);
    QPesquisa->DisableControls();
    try {
        QPesquisaBeforeOpen();
        if (QPesquisa->Active())
            QPesquisa->Refresh();
        else
            QPesquisa->Open();
        QPesquisaAfterOpen();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // The catch above lets a failed query get here too; without this call the controls would stay
    // disabled.
    QPesquisa->EnableControls();
    QPesquisa->setProperty("tag", 0);
    // Busy is cleared also when the hook below raises, or record actions would stay refused.
    try {
        // The hook runs after a failed open as well, so an override cannot assume that QPesquisa
        // is active.
        AposAtualizar();
    } catch (...) {
        FbOcupado = false;
        throw;
    }
    FbOcupado = false;
}

void T_dmGeral::AbreSemErro(TkvOracleDataSet *poDataSet)
{
    try {
        poDataSet->Open();
    } catch (const std::exception &) {
    }
}

bool T_dmGeral::PermiteEdicao()
{
    if (!T_DMBase::PermiteEdicao())
        return false;
    if (QPesquisa->CampoChave().isEmpty())
        return true;
    TkvCampo *LpChave = QPesquisa->FindField(QPesquisa->CampoChave());
    if (!LpChave || QPesquisa->IsEmpty())
        return true;
    // Keys up to FiRegistroSoLe are for administrators only: with a limit of 50, key 50 is refused
    // to other users and key 51 is allowed.
    return !(FiRegistroSoLe >= LpChave->AsInteger() && !IkvAplicacao::DadosLogonAtuais().AdminKOVA);
}

void T_dmGeral::VerificaConexao()
{
    if (FbOcupado || !dmPrincipal || QPesquisa->property("tag").toInt() != 0)
        return;
    // If the list was read under connection 3 and the current one is 4, the user is told and the
    // list is read again before the action goes on.
    if (dmPrincipal->ConexaoAtual() != FiConexaoAtual) {
        TFkvMensagem::Aviso(QStringLiteral("Problema de conexão"), QString(),
                            QStringLiteral("Conexão com servidor de banco de dados refeita, dados precisam ser "
                                           "atualizados antes da próxima ação"));
        Atualizar(false);
    }
}

void T_dmGeral::Inserir()
{
    // The check comes first so that the base action works on the refreshed list; Editar and Apagar
    // keep the same order.
    VerificaConexao();
    T_DMBase::Inserir();
}

void T_dmGeral::Editar()
{
    VerificaConexao();
    T_DMBase::Editar();
}

void T_dmGeral::Apagar()
{
    VerificaConexao();
    T_DMBase::Apagar();
}

std::unique_ptr<T_dmGeral> T_dmGeral::CriaUmaVez(const QString &psClasse, const QString &psFiltro)
{
    T_DMBase *LpNovo = Executar(psClasse, true, QString(), QString());
    // The cast gives null for a module that is not a T_dmGeral. The unique_ptr then owns nothing,
    // so the object is deleted by hand through LpNovo.
    std::unique_ptr<T_dmGeral> LpModulo(qobject_cast<T_dmGeral *>(LpNovo));
    if (!LpModulo) {
        delete LpNovo;
        return nullptr;
    }
    LpModulo->MontaFiltroBase(psFiltro);
    LpModulo->AjustaFiltroBase(QString());
    // Closed so that the caller's AbreConsulta does a full Open() under the filter it has set by
    // then.
    LpModulo->QPesquisa->Close();
    return LpModulo;
}

std::unique_ptr<T_dmGeral> T_dmGeral::AbreRegistro(const QString &psClasse, qint64 piID)
{
    // Created without a filter first, because the condition needs the key name that the new module
    // supplies. With key field ID and piID 42 it becomes "ID = 42".
    std::unique_ptr<T_dmGeral> LpModulo = CriaUmaVez(psClasse, QString());
    if (!LpModulo)
        return nullptr;
    // The key field is known only once the module read its dictionary entry; the key is a
    // number the program holds.
    LpModulo->MontaFiltroBase(LpModulo->QPesquisa->CampoChave() + QStringLiteral(" = ") + QString::number(piID));
    LpModulo->AjustaFiltroBase(QString());
    LpModulo->AbreConsulta();
    return LpModulo;
}

void T_dmGeral::EditaRegistro(const QString &psClasse, qint64 piID)
{
    // The module lives only as long as this if statement, and its destructor runs once Editar
    // returns.
    if (std::unique_ptr<T_dmGeral> LpModulo = AbreRegistro(psClasse, piID))
        LpModulo->Editar();
}

void T_dmGeral::MostraRegistro(const QString &psClasse, qint64 piID,
                               const std::function<void(T_dmGeral *)> &peAjustes)
{
    std::unique_ptr<T_dmGeral> LpModulo = AbreRegistro(psClasse, piID);
    if (!LpModulo)
        return;
    // The adjustments run with the record already read and before it is shown, so they can use its
    // fields. An empty function is skipped.
    if (peAjustes)
        peAjustes(LpModulo.get());
    LpModulo->Consultar();
}

void T_dmGeral::IncluirRegistro(const QString &psClasse)
{
    // The condition 1=2 matches no row, so the list opens empty and Inserir has an open dataset
    // without reading any records.
    std::unique_ptr<T_dmGeral> LpModulo = CriaUmaVez(psClasse, QStringLiteral("1=2"));
    if (!LpModulo)
        return;
    LpModulo->AbreConsulta();
    LpModulo->Inserir();
}

void T_dmGeral::MostraRelacaoFiltro(const QString &psClasse, const QString &psFiltro)
{
    // A T_DMBase is enough here, so modules with a memory table work too. The fixed filter and the
    // modal flag are set before Apresenta, and LpModulo stays alive until MostraModal returns.
    std::unique_ptr<T_DMBase> LpModulo(Executar(psClasse, true, QString(), QString()));
    if (!LpModulo)
        return;
    LpModulo->SetFiltroFixo(psFiltro);
    LpModulo->SetFiltrarSoFixo(true);
    LpModulo->SetModal(true);
    LpModulo->Apresenta();
    LpModulo->FinalizaApresentacao(false);
    MostraModal(LpModulo->FormPesq());
}
