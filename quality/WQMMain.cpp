#include "WQMMain.h"

#include "WQMModulos.h"

#include "KOVAControleAcesso.h"
#include "KOVADataModule.h"

#include <QLabel>
#include <QStatusBar>

TFWQMMain::TFWQMMain(QWidget *poPai)
    : QMainWindow(poPai), FlbSistema(new QLabel(this)), FlbUsuario(new QLabel(this))
{
    setObjectName(QStringLiteral("FWQMMain"));
    WQMModulosBSC();
    setWindowTitle(QStringLiteral("WQM"));
    auto *LpCentro = new QLabel(QStringLiteral("Gestão da Qualidade"), this);
    LpCentro->setObjectName(QStringLiteral("lbTitulo"));
    LpCentro->setAlignment(Qt::AlignCenter);
    QFont LFonte = LpCentro->font();
    LFonte.setBold(true);
    if (LFonte.pixelSize() > 0)
        LFonte.setPixelSize(LFonte.pixelSize() * 2);
    else
        LFonte.setPointSizeF(LFonte.pointSizeF() * 2);
    LpCentro->setFont(LFonte);
    setCentralWidget(LpCentro);
    FlbSistema->setObjectName(QStringLiteral("lbSistema"));
    FlbUsuario->setObjectName(QStringLiteral("lbUsuario"));
    statusBar()->addWidget(FlbSistema);
    statusBar()->addPermanentWidget(FlbUsuario);
    resize(800, 520);
    if (dmKOVA)
        dmKOVA->aplicaSkin(this);
    MostraSituacao();
}

void TFWQMMain::showEvent(QShowEvent *poEvento)
{
    QMainWindow::showEvent(poEvento);
    if (FbAtivado)
        return;
    FbAtivado = true;
    if (TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia())
        LpAcesso->SetActive(true);
}

void TFWQMMain::MostraSituacao()
{
    const TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    if (!LpAcesso)
        return;
    FlbSistema->setText(LpAcesso->KOVAOptions().Sistema());
    FlbUsuario->setText(LpAcesso->DadosUsuario().Nome);
}
