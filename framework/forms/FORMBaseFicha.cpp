/*
 * Runs a record sheet from creation to closing: the factory makes it, its data is loaded under the
 * wait dialog, and a local event loop holds the caller until the window is destroyed. Showing the
 * sheet also builds the report button's menu. Reports chosen there go to one viewer shared by the
 * sheets, which has to be installed beforehand for a choice to have an effect.
 */
#include "FORMBaseFicha.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

#include "KOVAAguarde.h"
#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvFROracle.h"

namespace {

struct TVisualizacao {
    const void *pDono = nullptr;
    T_FormFicha::TVisualizaRelatorio fVisualiza;
};

TVisualizacao &Visualizacao()
{
    static TVisualizacao LVisualizacao;
    return LVisualizacao;
}

}  // namespace

T_FormFicha::T_FormFicha(QWidget *pPai)
    : T_FormBasico(pPai)
    , bbrelatorio(new TkvBotaoRelatorio)
    , dxLayoutControlCadastroGroupCadastro(new QWidget)
    , FpLayoutCadastro(new QHBoxLayout(dxLayoutControlCadastroGroupCadastro))
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    bbrelatorio->setObjectName(QStringLiteral("bbrelatorio"));
    bbrelatorio->setText(QStringLiteral("Relatórios"));
    bbrelatorio->setToolTip(QStringLiteral("Relatórios do sistema"));
    bbrelatorio->setVisible(false);
    // The viewer is looked up at the click, so one installed after the sheet was created is still
    // used. The local copy stays valid even if the viewer is replaced while it runs.
    bbrelatorio->OnImprimeRelatorio = [](int piCodRelatorio) {
        if (const TVisualizaRelatorio LfVisualiza = Visualizacao().fVisualiza)
            LfVisualiza(piCodRelatorio);
    };
    dxLayoutControlCadastroGroupCadastro->setObjectName(QStringLiteral("dxLayoutControlCadastroGroupCadastro"));
    FpLayoutCadastro->setContentsMargins(0, 0, 0, 0);

    auto *LpTopo = new QHBoxLayout;
    LpTopo->setObjectName(QStringLiteral("dxLayoutControlCadastroGroup1"));
    LpTopo->addWidget(bbrelatorio);
    LpTopo->addStretch();
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setObjectName(QStringLiteral("dxLayoutGroup1"));
    LpLayout->addLayout(LpTopo);
    LpLayout->addWidget(dxLayoutControlCadastroGroupCadastro, 1);
}

void T_FormFicha::MostraFicha(const std::function<T_FormFicha *()> &pfCria, int piID)
{
    QPointer<T_FormFicha> LpFicha = pfCria();
    LpFicha->FiID = piID;
    try {
        TFkvAguarde::Aguarde(QStringLiteral("Preparando visualização da ficha"), [&LpFicha](QObject *) { LpFicha->CarregaFicha(); },
                             kvamBancoLendo, true);
    } catch (const std::exception &E) {
        // The sheet was never shown, so no close would free it.
        delete LpFicha;
        if (!IkvAplicacao::TrataExcecao(nullptr, E))
            TFkvMensagem::ErroSistema(QStringLiteral("T_FormFicha"), E);
        return;
    }
    LpFicha->setWindowModality(Qt::ApplicationModal);
    QEventLoop LLaco;
    connect(LpFicha, &QObject::destroyed, &LLaco, &QEventLoop::quit);
    LpFicha->show();
    // quit() before exec() has no effect: if the sheet were already destroyed here, the loop would
    // never end.
    if (LpFicha)
        LLaco.exec();
}

void T_FormFicha::showEvent(QShowEvent *pEvento)
{
    T_FormBasico::showEvent(pEvento);
    // Spontaneous events come from the window system, such as a restore after minimising, and must
    // not rebuild the menu.
    if (pEvento->spontaneous())
        return;
    // The menu of the records' reports, built as the sheet shows.
    if (bbrelatorio->KOVAOptions.CodigoMenu > 0) {
        try {
            bbrelatorio->PrepareMenu();
        } catch (const std::exception &E) {
            TFkvMensagem::ErroSistema(windowTitle(), E);
        }
    }
}

void T_FormFicha::DefineVisualizaRelatorio(const void *pDono, TVisualizaRelatorio pfVisualiza)
{
    Visualizacao() = TVisualizacao{pDono, std::move(pfVisualiza)};
}

void T_FormFicha::RemoveVisualizaRelatorio(const void *pDono)
{
    // An owner already replaced by a later one leaves the newer viewer in place.
    if (Visualizacao().pDono == pDono)
        Visualizacao() = TVisualizacao{};
}
