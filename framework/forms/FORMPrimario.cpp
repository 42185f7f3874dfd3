#include "FORMPrimario.h"

#include "kvJanelaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QShowEvent>

#include "KOVAExportar.h"

namespace {

struct TVerificacao {
    const void *pDono = nullptr;
    T__FormPrimario::TVerificaMensagem Verifica;
};

TVerificacao &Verificacao()
{
    static TVerificacao LVerificacao;
    return LVerificacao;
}

}  // namespace

T__FormPrimario::T__FormPrimario(QWidget *pPai)
    : QWidget(pPai)
    , ActionSair(new QAction(QStringLiteral("Fechar"), this))
    , ActionAjuda(new QAction(QStringLiteral("Ajuda"), this))
    , ActionExportar(new QAction(QStringLiteral("Exportar"), this))
    , ActionImprimir(new QAction(QStringLiteral("Imprimir"), this))
    , acBasico_Sair(new QAction(QStringLiteral("Sair"), this))
{
    ActionSair->setObjectName(QStringLiteral("ActionSair"));
    ActionAjuda->setObjectName(QStringLiteral("ActionAjuda"));
    ActionExportar->setObjectName(QStringLiteral("ActionExportar"));
    ActionImprimir->setObjectName(QStringLiteral("ActionImprimir"));
    acBasico_Sair->setObjectName(QStringLiteral("acBasico_Sair"));
    QFont LFonte(QStringLiteral("Tahoma"));
    LFonte.setPointSize(8);
    setFont(LFonte);
    connect(ActionSair, &QAction::triggered, this, [this] { Fechar(); });
    connect(acBasico_Sair, &QAction::triggered, this, [this] { Fechar(); });
    connect(ActionExportar, &QAction::triggered, this, [this] {
        if (cxgPesqAux)
            TFkovaExportar::ExportarExcel(cxgPesqAux);
    });
    connect(ActionImprimir, &QAction::triggered, this, [this] {
        if (cxgPesqAux)
            TFkovaExportar::VisualizarHTML(cxgPesqAux);
    });
}

QAction *T__FormPrimario::NovaAcao(QObject *poDono, const char *psNome, const QString &psCaption,
                                   const QString &psDica, const QKeySequence &pAtalho)
{
    auto *LpAcao = new QAction(psCaption, poDono);
    LpAcao->setObjectName(QLatin1String(psNome));
    LpAcao->setToolTip(psDica.isEmpty() ? psCaption : psDica);
    LpAcao->setShortcut(pAtalho);
    LpAcao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return LpAcao;
}

void T__FormPrimario::Fechar()
{
    // Started for one module ("md="), a screen inside the main window closes the program,
    // unless the main window is closing already (and is closing this screen).
    QMainWindow *LpPrincipal = kvJanelaPrincipal::Atual();
    if (ModoModulo() && LpPrincipal && window() == LpPrincipal && !kvJanelaPrincipal::Encerrando()) {
        LpPrincipal->close();
        return;
    }
    close();
}

namespace {
bool GbModoModulo = false;
}

void T__FormPrimario::DefineModoModulo(bool pb) { GbModoModulo = pb; }

bool T__FormPrimario::ModoModulo() { return GbModoModulo; }

void T__FormPrimario::keyPressEvent(QKeyEvent *pEvento)
{
    // Enter moves on as Tab does, except where it has a meaning of its own (the grid, a
    // memo, a SQL editor).
    QWidget *LpFoco = QApplication::focusWidget();
    if ((pEvento->key() == Qt::Key_Return || pEvento->key() == Qt::Key_Enter) && LpFoco && bEnterAtivo
        && !LpFoco->inherits("QAbstractItemView") && !LpFoco->inherits("QTextEdit")
        && !LpFoco->inherits("QPlainTextEdit")) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(pEvento);
}

void T__FormPrimario::DefineVerificaMensagem(const void *pDono, TVerificaMensagem pVerifica)
{
    Verificacao() = TVerificacao{pDono, std::move(pVerifica)};
}

void T__FormPrimario::RemoveVerificaMensagem(const void *pDono)
{
    if (Verificacao().pDono == pDono)
        Verificacao() = TVerificacao{};
}

void T__FormPrimario::showEvent(QShowEvent *pEvento)
{
    QWidget::showEvent(pEvento);
    // A copy: the check shows a dialog, during which the owner may go away.
    const TVerificaMensagem LVerifica = Verificacao().Verifica;
    if (pEvento->spontaneous() || !LVerifica)
        return;
    // A failed check must not keep the screen from showing; the message waits for the next show.
    try {
        LVerifica(QString::fromLatin1(metaObject()->className()));
    } catch (const std::exception &E) {
        qWarning("Verificação de mensagens: %s", E.what());
    }
}
