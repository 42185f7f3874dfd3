/*
 * Moves requests from stage to stage for the modules that derive from this one. The user's menu
 * rights are read once into FaDireitos and, combined with the focused row's status, decide which
 * actions are enabled. A request moves either in bulk through LiberaSelecionados or singly through
 * Liberar, which the edit form calls with the analysis' answer. Both end in the subclass's
 * AlteraStatus and then commit, or roll back on an exception. AbreEdicao sets the mode that
 * AjustaFormEdicao hands to the form.
 */
#include "SRO_Solicitacao.h"

#include "SRO_Solicitacao_Cadastro.h"

#include "KOVAMensagem.h"
#include "Pkgrhu.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QScopeGuard>

using namespace SRO_Etapas;

TdmSRO_Solicitacao::TdmSRO_Solicitacao(TTipo peTipo, QObject *AOwner) : T_dmGeral(AOwner), FeTipo(peTipo) {}

// Defined here because the header only forward-declares TPkgrhu, and the unique_ptr needs the
// complete type to delete it.
TdmSRO_Solicitacao::~TdmSRO_Solicitacao() = default;

void TdmSRO_Solicitacao::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetNomeObjeto(Sigla(FeTipo));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
    // Uses the session of QPesquisa, the same one on which the moves are later committed or rolled
    // back.
    oPKG = std::make_unique<TPkgrhu>(QPesquisa->Session());
    LeDireitos();
}

// Asks about all the menus in one query, which returns just the codes the user may access: if 10
// and 11 are asked and only 10 is granted, the set holds 10. Clearing first means that a missing
// session leaves no old rights behind.
void TdmSRO_Solicitacao::LeDireitos()
{
    FaDireitos.clear();
    TkvOracleSession *LpSessao = QPesquisa->Session();
    if (!LpSessao)
        return;
    QStringList LaMenus;
    for (const TEtapa &LEtapa : Etapas(FeTipo))
        LaMenus.append(QString::number(LEtapa.iMenu));
    for (const int LiMenu : OutrosDireitos())
        LaMenus.append(QString::number(LiMenu));
    try {
        const auto LpDados = LpSessao->ExecuteQuery(
            QStringLiteral("SELECT m.c FROM unnest(ARRAY[%1]::numeric[]) m(c) "
                           "WHERE pkgfuncoesdados.kvacessomenu(NULL, m.c, pkgkova.kvgetuser()) = 1")
                .arg(LaMenus.join(QLatin1Char(','))),
            true);
        for (; !LpDados->Eof(); LpDados->Next())
            FaDireitos.insert(LpDados->Field(0).toInt());
    } catch (const std::exception &) {
        // Without them no action shows; the server refuses the moves anyway.
    }
}

QVariant TdmSRO_Solicitacao::IdFocado() const
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return {};
    return QPesquisa->FieldByName(FsCampoChave).AsVariant();
}

QVariant TdmSRO_Solicitacao::StatusFocado() const
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return {};
    return QPesquisa->FieldByName(CampoStatus()).AsVariant();
}

bool TdmSRO_Solicitacao::EtapaHabilitada(const TEtapa &pEtapa) const
{
    const QVariant LvStatus = StatusFocado();
    // The null test matters because toInt() turns a null status into 0, which would then be
    // compared as if it were a real one.
    return TemDireito(pEtapa.iMenu) && !LvStatus.isNull() && LvStatus.toInt() == pEtapa.iStatus;
}

bool TdmSRO_Solicitacao::PodeAnalisar() const
{
    for (const TEtapa &LEtapa : Etapas(FeTipo))
        if (EtapaHabilitada(LEtapa))
            return true;
    return false;
}

// Leaves the transaction open: whoever calls this, or one of the processar methods, has to commit.
// A status that belongs to no stage changes nothing and raises no error.
void TdmSRO_Solicitacao::Processa(int piStatusEtapa, const QVariant &piId, const QString &psMotivo)
{
    if (const TEtapa *LpEtapa = EtapaDoStatus(FeTipo, piStatusEtapa))
        AlteraStatus(piId, LpEtapa->iProximo, psMotivo);
}

void TdmSRO_Solicitacao::LiberaSelecionados(const TEtapa &pEtapa, const QStringList &paChaves)
{
    if (FbOcupado)
        return;
    if (paChaves.isEmpty()) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(), AvisoSemSelecao(pEtapa));
        return;
    }
    QList<qint64> LaIds;
    for (const QString &LsChave : paChaves)
        LaIds.append(LsChave.toLongLong());
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(), PerguntaLiberacao(FeTipo, pEtapa, LaIds)))
        return;
    // Each row's status as the list shows it.
    QHash<qint64, int> LaStatus;
    // The column positions are looked up once, outside the loop over the rows.
    const int LiChave = QPesquisa->FieldByName(FsCampoChave).Index();
    const int LiStatus = QPesquisa->FieldByName(CampoStatus()).Index();
    for (int LiLinha = 0; LiLinha < QPesquisa->RecordCount(); ++LiLinha)
        LaStatus.insert(QPesquisa->ValorCelula(LiLinha, LiChave).toLongLong(), QPesquisa->ValorCelula(LiLinha, LiStatus).toInt());
    ExecutaOcupado([&] {
        for (const qint64 LiId : LaIds) {
            // A key that isn't in the list gets -1 and is skipped like a row in another stage.
            if (LaStatus.value(LiId, -1) != pEtapa.iStatus)
                continue;
            try {
                Processa(pEtapa.iStatus, LiId, QString());
                // Committing row by row keeps what already succeeded. If the second of three is
                // refused, the first stays moved, the second is rolled back and the third isn't
                // tried.
                QPesquisa->Commit();
            } catch (const std::exception &E) {
                QPesquisa->Rollback();
                TrataExcecao(E);
                break;
            }
        }
    });
    // Also needed after a refusal, since earlier rows may have moved.
    Atualizar(true);
}

void TdmSRO_Solicitacao::AbreEdicao(TModo peModo, TkvTipoAcaoCadastro peAcao)
{
    if (FbOcupado || !QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    FeModo = peModo;
    // Restores the normal mode on every way out, exceptions included, so the next ordinary opening
    // doesn't start as an analysis.
    const auto LVolta = qScopeGuard([this] { FeModo = TModo::Normal; });
    if (peAcao == tacEditar) {
        Editar();
        return;
    }
    ExecutaOcupado([&] {
        ApresentaEdicao(peAcao);
        // An answered analysis moved the request.
        if (FbEdicaoGravou || peModo == TModo::Analise)
            Atualizar(true);
    });
}

// Opens as a consultation because the answer is written by Liberar, not by saving the record.
void TdmSRO_Solicitacao::Analisar()
{
    if (PodeAnalisar())
        AbreEdicao(TModo::Analise, tacConsultar);
}

void TdmSRO_Solicitacao::AjustaFormEdicao()
{
    T_dmGeral::AjustaFormEdicao();
    if (auto *LpForm = qobject_cast<TFSRO_Solicitacao_Cadastro *>(FoFormEdicao.data()))
        LpForm->DefineModo(FeModo);
}

// A zero from StatusDaResposta means there is no move to make, and the method returns false
// without a message. A server refusal is shown and also returns false, which keeps the analysis
// form open.
bool TdmSRO_Solicitacao::Liberar(int piconsLiberado, const QString &psMotivo)
{
    const QVariant LvId = IdFocado();
    const int LiPara = StatusDaResposta(FeTipo, StatusFocado().toInt(), piconsLiberado == 1 ? 1 : 0);
    if (LvId.isNull() || LiPara == 0)
        return false;
    try {
        AlteraStatus(LvId, LiPara, psMotivo);
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TrataExcecao(E);
        return false;
    }
    return true;
}
