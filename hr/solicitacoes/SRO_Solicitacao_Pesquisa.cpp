/*
 * Builds the list window both kinds of request share. The constructor turns the stages of the
 * owning data module into menu actions, and each action hands the keys of the selected rows back
 * to the module. AtualizaAcoesEtapa then follows the focused row and the dataset's signals to show
 * or enable those actions. The module is watched through a QPointer, so handlers test it before
 * use and do nothing once it is gone.
 */
#include "SRO_Solicitacao_Pesquisa.h"

#include "KOVADBGrid.h"
#include "kvFROracle.h"
#include "kvOracleDataSet.h"

#include <QMenu>

using namespace SRO_Etapas;

TFSRO_Solicitacao::TFSRO_Solicitacao(QObject *poDono, const QString &psTitulo, const QString &psVariavel)
    : T_FormPesquisa(poDono)
    , acAnalisar(NovaAcao(this, "acAnalisar", QStringLiteral("Analisar")))
    , FpModulo(qobject_cast<TdmSRO_Solicitacao *>(poDono))
{
    setWindowTitle(psTitulo);
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    ActionAlterar->setVisible(false);
    ActionApagar->setVisible(false);
    ActionSelecaoMultipla->setChecked(true);
    MenuAcoes()->addSeparator();
    if (FpModulo) {
        for (const TEtapa &LEtapa : Etapas(FpModulo->Tipo())) {
            QAction *LpAcao = NovaAcao(this, LEtapa.sNome, QString::fromUtf8(LEtapa.sTitulo));
            // Appended in the order of Etapas, because AtualizaAcoesEtapa pairs actions and stages
            // by index.
            FaAcoesEtapa.append(LpAcao);
            AdicionaAcao(LpAcao);
            // The lambda keeps only the status number and looks the stage up again on each click,
            // so it holds no reference to the loop's element.
            const int LiStatus = LEtapa.iStatus;
            connect(LpAcao, &QAction::triggered, this, [this, LiStatus] {
                if (FpModulo)
                    if (const TEtapa *LpEtapa = EtapaDoStatus(FpModulo->Tipo(), LiStatus))
                        FpModulo->LiberaSelecionados(*LpEtapa, Grade()->ChavesSelecionadas(FpModulo->CampoChave()));
            });
        }
    }
    AdicionaAcao(acAnalisar);
    connect(acAnalisar, &QAction::triggered, this, [this] {
        if (FpModulo)
            FpModulo->Analisar();
    });
    // The reports on a request take the focused one.
    cxbbRelatorios->OnGetValue = [this, psVariavel, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome,
                                                                                         const QVariant &pvValor) {
        // Only psVariavel is answered here, in any letter case. Other names go on to the handler
        // that was installed before, captured as LfBase before this one replaces it.
        if (psNome.compare(psVariavel, Qt::CaseInsensitive) == 0)
            return FpModulo ? FpModulo->IdFocado() : QVariant();
        return LfBase ? LfBase(psNome, pvValor) : QVariant();
    };
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFSRO_Solicitacao::AtualizaAcoesEtapa);
    if (FpModulo) {
        connect(FpModulo->QPesquisa, &TkvOracleDataSet::Aberto, this, &TFSRO_Solicitacao::AtualizaAcoesEtapa);
        connect(FpModulo->QPesquisa, &TkvOracleDataSet::DadosMudaram, this, &TFSRO_Solicitacao::AtualizaAcoesEtapa);
        connect(FpModulo->QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, &TFSRO_Solicitacao::AtualizaAcoesEtapa);
    }
}

void TFSRO_Solicitacao::AdicionaAcao(QAction *poAcao)
{
    MenuAcoes()->addAction(poAcao);
    MenuEspeciais()->addAction(poAcao);
}

void TFSRO_Solicitacao::AtualizaAcoesEtapa()
{
    if (!FpModulo)
        return;
    const QList<TEtapa> &LaEtapas = Etapas(FpModulo->Tipo());
    // Bounded by both lists, so an action without a stage, or a stage without an action, is
    // skipped.
    for (qsizetype i = 0; i < FaAcoesEtapa.size() && i < LaEtapas.size(); ++i) {
        FaAcoesEtapa[i]->setVisible(FpModulo->TemDireito(LaEtapas[i].iMenu));
        FaAcoesEtapa[i]->setEnabled(FpModulo->EtapaHabilitada(LaEtapas[i]));
    }
    acAnalisar->setEnabled(FpModulo->PodeAnalisar());
    AjustaFerramentas();
}
