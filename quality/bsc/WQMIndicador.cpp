/*
 * Runs the indicator module: one dataset lists the company's indicators, and three details hold
 * the scopes, users and meters of the current one. The edit form calls AbreDetalhes to open the
 * details under that indicator's code and FechaDetalhes to close them. Scope and user changes stay
 * cached; applying the indicator calls the package, puts its key in FvCodIndicadorGravando and
 * flushes both caches, whose own handlers take the key from there. Meters are not cached and use
 * the current row's code. Code outside the class can reach the module through dmWQM_indicador,
 * which PreencheParametros sets.
 */
#include "WQMIndicador.h"

#include "WQMGravacao.h"
#include "WQMIndicadorCadastro.h"

#include "FORMBaseCadastro.h"
#include "KOVAMensagem.h"
#include "Pkgwqm.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "WQMRelatorios.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>

static TkvRegistraClasse<TdmWQM_indicador> GRegistro;
TdmWQM_indicador *dmWQM_indicador = nullptr;

namespace {
// psSQL has to use :CODINDICADOR, the one variable declared here; AbreDetalhes gives it a value
// before each open.
TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(QStringLiteral("CODINDICADOR"));
    return LpDados;
}
}  // namespace

TdmWQM_indicador::TdmWQM_indicador(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QAbrangencia(NovoDetalhe(this, "QAbrangencia",
                               QStringLiteral("SELECT c.* FROM vw_wqm_bsc_indicadorabrang c WHERE c.CodIndicador = :CODINDICADOR "
                                              "ORDER BY c.AnoReferencia DESC, c.v_NomeAbrangencia")))
    , QUsuario(NovoDetalhe(this, "QUsuario",
                           QStringLiteral("SELECT c.* FROM vw_wqm_bsc_indicadorusuario c WHERE c.CodIndicador = :CODINDICADOR "
                                          "ORDER BY c.v_NomeUsuario")))
    , QMedidor(NovoDetalhe(this, "QMedidor",
                           QStringLiteral("SELECT c.* FROM vw_wqm_bsc_indicadormed c WHERE c.CodIndicador = :CODINDICADOR "
                                          "ORDER BY c.Ordem")))
{
    setObjectName(QStringLiteral("dmWQM_indicador"));
    SetMenuRelatorios(CiMenuRelatoriosIndicador);
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_wqm_bsc_indicador c WHERE c.CodEmpresa = :PEMPRESA "
                                     ":FiltroBase ORDER BY c.NomeIndicador"));
    QPesquisa->DeclareVariable(QStringLiteral("PEMPRESA"));
    // A substitution puts its text into the statement itself, which a bound value cannot do. The
    // filter therefore has to read as a continuation of the WHERE clause, ahead of ORDER BY.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_WQM_BSC_INDICADOR"));
    QPesquisa->SetCampoChave(QStringLiteral("CODINDICADOR"));
    QAbrangencia->SetTabelaBase(QStringLiteral("WQM_BSC_INDICADORABRANG"));
    QUsuario->SetTabelaBase(QStringLiteral("WQM_BSC_INDICADORUSUARIO"));

    // The list and a new indicator belong to the company selected in the main data module.
    // The indicator first (its key comes back), then its cached scopes and users under that
    // key, in the same transaction; the caches are taken as written only when both went
    // through, so a refusal leaves them to be corrected and saved again.
    const TkvMembroPacote *LpIndicador = &MembroWQM("INDICADORCAD");
    QPesquisa->SetOnApplyRecord([this, LpIndicador](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        TWQMLinha LLinha(*Sender);
        // A delete passes the company stored in the row; the other actions pass the company
        // selected now, so the form has no company field to fill.
        LLinha.Substitui(QStringLiteral("CODEMPRESA"), Action == QLatin1Char('D')
                                                          ? Sender->FieldByName(QStringLiteral("CODEMPRESA")).AsVariant()
                                                          : QVariant(EmpresaAtual()));
        Applied = TkvGravacaoPacote(*LpIndicador).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        if (!Applied || (Action != QLatin1Char('I') && Action != QLatin1Char('U')))
            return;
        // Read only after the package call, because a new indicator has no code until then.
        FvCodIndicadorGravando = Sender->FieldByName(QStringLiteral("CODINDICADOR")).AsVariant();
        // The guard clears the key on every way out, an exception from a detail's write included.
        // A key left behind would be given to the next meter saved, even under another indicator.
        const auto LLimpa = qScopeGuard([this] { FvCodIndicadorGravando.clear(); });
        // A detail that is not open has no cached rows to write, as when the indicator is saved
        // without its edit form.
        for (TkvOracleDataSet *LpDetalhe : {QAbrangencia, QUsuario})
            if (LpDetalhe->Active())
                LpDetalhe->ApplyUpdates();
        for (TkvOracleDataSet *LpDetalhe : {QAbrangencia, QUsuario})
            if (LpDetalhe->Active())
                LpDetalhe->CommitUpdates();
    });
    // The details always carry the indicator's code; a scope passes its element's name.
    auto LIndicador = [this](TWQMLinha &pLinha) {
        // If a new indicator comes back with code 57, its cached scopes and users are written with
        // 57. A meter saved on its own finds the member empty and takes the code of the current
        // row.
        pLinha.Substitui(QStringLiteral("CODINDICADOR"),
                         FvCodIndicadorGravando.isValid() ? FvCodIndicadorGravando : CodIndicadorAtual());
    };
    QAbrangencia->SetCachedUpdates(true);
    QUsuario->SetCachedUpdates(true);
    // The view's V_NOMEABRANGENCIA is what the scope form fills, while the package is given
    // NOMEABRANGENCIA, so the text is copied from one name to the other just before the call.
    QAbrangencia->SetOnApplyRecord(EventoWQM("INDICADORABRANGCAD", [LIndicador](TWQMLinha &pLinha) {
        LIndicador(pLinha);
        QVariant LvNome;
        pLinha.Valor(QStringLiteral("V_NOMEABRANGENCIA"), LvNome);
        pLinha.Substitui(QStringLiteral("NOMEABRANGENCIA"), LvNome);
    }));
    QUsuario->SetOnApplyRecord(EventoWQM("INDICADORUSERCAD", LIndicador));
    QMedidor->SetOnApplyRecord(EventoWQM("INDICADORMEDCAD", LIndicador));
}

TdmWQM_indicador::~TdmWQM_indicador()
{
    // Clears the global only if it still points here; destroying an older module must not unset
    // the pointer to a newer one.
    if (dmWQM_indicador == this)
        dmWQM_indicador = nullptr;
}

void TdmWQM_indicador::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFWQM_indicador>());
    SetClasseFormCadastro(ClasseForm<TFWQM_indicador_Cadastro>());
    SetNomeObjeto(QStringLiteral("Indicadores"));
    dmWQM_indicador = this;
}

void TdmWQM_indicador::AbreConsulta()
{
    // Set at each opening and before the base runs the query, so the list follows a change of
    // company the next time it opens.
    QPesquisa->SetVariable(QStringLiteral("PEMPRESA"), EmpresaAtual());
    T_dmGeral::AbreConsulta();
}

QVariant TdmWQM_indicador::CodIndicadorAtual() const
{
    return QPesquisa->Active() ? QPesquisa->FieldByName(QStringLiteral("CODINDICADOR")).AsVariant() : QVariant();
}

void TdmWQM_indicador::AbreDetalhes()
{
    FechaDetalhes();
    const QVariant LvCodigo = CodIndicadorAtual();
    for (TkvOracleDataSet *LpDados : {QAbrangencia, QUsuario, QMedidor}) {
        LpDados->SetSession(QPesquisa->Session());
        // A new indicator has no code, so -1 is bound instead of null. The details still open and
        // can take cached rows, which the save then writes under the real key.
        LpDados->SetVariable(QStringLiteral("CODINDICADOR"), LvCodigo.isNull() ? QVariant(-1) : LvCodigo);
        LpDados->Open();
    }
}

void TdmWQM_indicador::FechaDetalhes()
{
    // Closing drops the cached changes.
    for (TkvOracleDataSet *LpDados : {QAbrangencia, QUsuario, QMedidor})
        LpDados->Close();
}

void TdmWQM_indicador::EditaDetalhe(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro peAcao)
{
    if (poDados == QAbrangencia)
        T_DMBase::EditaDetalhe(poDados, peAcao, ClasseForm<TFWQM_indicador_CadastroAbrangencia>(),
                               QStringLiteral("Abrangência de indicador"));
    else if (poDados == QUsuario)
        T_DMBase::EditaDetalhe(poDados, peAcao, ClasseForm<TFWQM_indicador_CadastroUsuario>(),
                               QStringLiteral("Usuários do indicador"));
    else
        T_DMBase::EditaDetalhe(poDados, peAcao, ClasseForm<TFWQM_indicador_CadastroMedidor>(),
                               QStringLiteral("Medidor de indicador"));
}

void TdmWQM_indicador::indicadorDuplicar()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(), QStringLiteral("Confirma duplicação do indicador selecionado?")))
        return;
    // Only the code is passed, so the package copies what is stored; changes still in the caches
    // are not part of the copy.
    ExecutaNoServidor([this] { TPkgwqm(QPesquisa->Session()).Indicadorduplicar(CodIndicadorAtual()); });
}

TFWQM_indicador::TFWQM_indicador(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FWQM_indicador"));
    acDuplicar = NovaAcao(this, "acDuplicar", QStringLiteral("Duplicar"),
                          QStringLiteral("Cria uma cópia do indicador selecionado com abrangências, medidores e usuários"));
    MenuEspeciais()->addAction(acDuplicar);
    connect(acDuplicar, &QAction::triggered, this, [this] {
        // The cast gives null when there is no module or it is of another class, and the action
        // then does nothing.
        if (auto *LpDados = qobject_cast<TdmWQM_indicador *>(Dados() ? Dados()->Objeto() : nullptr))
            LpDados->indicadorDuplicar();
    });
}
