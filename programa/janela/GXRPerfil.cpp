/*
 * Shows the user's profile and lets a double click choose which menu options open at start. The
 * constructor builds the form with an empty tree; CarregaOpcoes fills it from the same LinhasMenu
 * rows as the main menu. Each tree item carries its menu code and its mark in two data roles,
 * which the double click reads back to store the change. The check box is only a picture of that
 * mark, drawn by MostraMarca, so the two must be updated together.
 */
#include "GXRPerfil.h"

#include "GXRMenu.h"
#include "KOVAOracle.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "KOVAAplicacao.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// For rows that only hold others: they get no check box and a double click on them does nothing.
// It must differ from the two marks below.
constexpr int CiSemMarca = -1;
constexpr int CiDesmarcado = 251;
// Has to stay one above CiDesmarcado: gridMenuDblClick subtracts the two to get the 1 or 0 it
// stores.
constexpr int CiMarcado = 252;

// The options a user may mark to open at start, among the rows the menu is built from:
// entries with a picture, of free access, that are not stored reports.
bool Listada(const TGXRLinhaMenu &pLinha)
{
    // The restricted test is needed here because LinhasMenu does return restricted rows to
    // administrators.
    return pLinha.iImagem >= 0 && !pLinha.bAcessoRestrito && pLinha.iTipo != gxrMenuRelatorio
           && pLinha.iTipo != gxrMenuSubMenuRelatorio;
}

// Report sub-menus are not tested, as Listada has already dropped them.
int Marca(const TGXRLinhaMenu &pLinha)
{
    if (pLinha.iTipo == gxrMenuGrupo || pLinha.iTipo == gxrMenuSubMenu || pLinha.iTipo == gxrMenuPasta)
        return CiSemMarca;
    return pLinha.bIniciar ? CiMarcado : CiDesmarcado;
}

void MostraMarca(QTreeWidgetItem *poItem)
{
    const int LiMarcado = poItem->data(0, Qt::UserRole + 1).toInt();
    // A tree item shows a check box only once a check state is set, so leaving it unset is what
    // keeps containers without one.
    if (LiMarcado != CiSemMarca)
        poItem->setCheckState(0, LiMarcado == CiMarcado ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

TGXRPerfil::TGXRPerfil(QWidget *poPai) : QDialog(poPai)
{
    setObjectName(QStringLiteral("backstageAplicacao"));
    setWindowTitle(QStringLiteral("Perfil do usuário"));
    resize(640, 680);
    auto *LpLayout = new QVBoxLayout(this);

    auto *LpAcesso = new QGroupBox(QStringLiteral("Acesso ao Sistema"), this);
    auto *LpForm = new QFormLayout(LpAcesso);
    edIDUsuario = new QLineEdit(LpAcesso);
    edIDUsuario->setObjectName(QStringLiteral("edIDUsuario"));
    edIDUsuario->setReadOnly(true);
    edNomeLogon = new QLineEdit(LpAcesso);
    edNomeLogon->setObjectName(QStringLiteral("edNomeLogon"));
    edNomeLogon->setReadOnly(true);
    LpForm->addRow(QStringLiteral("ID:"), edIDUsuario);
    LpForm->addRow(QStringLiteral("Nome de logon:"), edNomeLogon);
    LpLayout->addWidget(LpAcesso);

    auto *LpOpcoes = new QGroupBox(QStringLiteral("Opções para serem executadas ao iniciar o GXR"), this);
    auto *LpOpcoesLayout = new QVBoxLayout(LpOpcoes);
    auto *LpNota = new QLabel(QStringLiteral("Dê um duplo-clique na linha para marcá-la ou desmarcá-la.\nEscolha com cuidado, "
                                             "pois quanto mais linhas selecionadas, mais demorará para abrir todas as telas ao "
                                             "iniciar o sistema."),
                              LpOpcoes);
    LpNota->setWordWrap(true);
    LpOpcoesLayout->addWidget(LpNota);
    gridMenu = new QTreeWidget(LpOpcoes);
    gridMenu->setObjectName(QStringLiteral("gridMenu"));
    gridMenu->setHeaderLabels({QStringLiteral("Descrição")});
    gridMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(gridMenu, &QTreeWidget::itemDoubleClicked, this, &TGXRPerfil::gridMenuDblClick);
    LpOpcoesLayout->addWidget(gridMenu, 1);
    LpLayout->addWidget(LpOpcoes, 1);

    auto *LpAlertas = new QGroupBox(QStringLiteral("Alertas de pendências"), this);
    auto *LpAlertasLayout = new QFormLayout(LpAlertas);
    ckAlertasPendencias = new QCheckBox(QStringLiteral("Usar alertas de pendências"), LpAlertas);
    ckAlertasPendencias->setObjectName(QStringLiteral("ckAlertasPendencias"));
    edAlertasTempo = new QSpinBox(LpAlertas);
    edAlertasTempo->setObjectName(QStringLiteral("edAlertasTempo"));
    // From one minute to a day (24 x 60 = 1440). The lower limit is the same one that CarregaMenu
    // applies to the stored value.
    edAlertasTempo->setRange(1, 1440);
    LpAlertasLayout->addRow(ckAlertasPendencias);
    LpAlertasLayout->addRow(QStringLiteral("Tempo entre alertas (em minutos):"), edAlertasTempo);
    LpLayout->addWidget(LpAlertas);

    auto *LpCorretor = new QGroupBox(QStringLiteral("Corretor ortográfico"), this);
    auto *LpCorretorLayout = new QVBoxLayout(LpCorretor);
    ckCorretorOrtografico = new QCheckBox(QStringLiteral("Utilizar corretor ortográfico"), LpCorretor);
    ckCorretorOrtografico->setObjectName(QStringLiteral("ckCorretorOrtografico"));
    ckAutoCorrecao = new QCheckBox(QStringLiteral("Utilizar autocorreção"), LpCorretor);
    ckAutoCorrecao->setObjectName(QStringLiteral("ckAutoCorrecao"));
    // The spelling box starts unchecked and toggled fires only on a change, so the starting state
    // has to be set by hand.
    ckAutoCorrecao->setEnabled(false);
    connect(ckCorretorOrtografico, &QCheckBox::toggled, ckAutoCorrecao, &QWidget::setEnabled);
    LpCorretorLayout->addWidget(ckCorretorOrtografico);
    LpCorretorLayout->addWidget(ckAutoCorrecao);
    LpLayout->addWidget(LpCorretor);

    auto *LpBotoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The system's own caption, whether or not Qt's translations are installed.
    LpBotoes->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    // The Close button has the reject role and emits rejected; joined to accept, it makes the
    // dialog end as accepted.
    connect(LpBotoes, &QDialogButtonBox::rejected, this, &QDialog::accept);
    LpLayout->addWidget(LpBotoes);
}

// Can be called again: the tree is emptied and the rows are read anew, so it shows the marks as
// stored.
void TGXRPerfil::CarregaOpcoes()
{
    gridMenu->clear();
    const QList<TGXRLinhaMenu> LaLinhas = LinhasMenu(dmPrincipal->SessaoORCL);
    // The item of each listed row; a row goes under its nearest listed ancestor.
    QList<QTreeWidgetItem *> LaItens(LaLinhas.size(), nullptr);
    for (qsizetype LiLinha = 0; LiLinha < LaLinhas.size(); ++LiLinha) {
        const TGXRLinhaMenu &LLinha = LaLinhas[LiLinha];
        if (!Listada(LLinha))
            continue;
        QTreeWidgetItem *LpPai = nullptr;
        // Climbs past ancestors that are not listed. An option in a folder without a picture goes
        // under the group above that folder, or to the top level if no ancestor is listed. Parents
        // come earlier in the list, so their slots are already settled.
        for (int LiPai = LLinha.iIndicePai; LiPai >= 0 && !LpPai; LiPai = LaLinhas[LiPai].iIndicePai)
            LpPai = LaItens[LiPai];
        auto *LpItem = LpPai ? new QTreeWidgetItem(LpPai) : new QTreeWidgetItem(gridMenu);
        LpItem->setText(0, LLinha.sDescricao);
        LpItem->setIcon(0, IconeGrande(LLinha.iImagem));
        LpItem->setData(0, Qt::UserRole, LLinha.iCodMenu);
        LpItem->setData(0, Qt::UserRole + 1, Marca(LLinha));
        // Without the user-checkable flag a single click on the box changes nothing; the mark
        // changes only through the double click, which also stores it.
        LpItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        MostraMarca(LpItem);
        LaItens[LiLinha] = LpItem;
    }
    gridMenu->expandAll();
    gridMenu->setFocus();
}

// Stores first and changes the screen after, so that when the call or the commit fails the row
// still shows its former mark.
void TGXRPerfil::gridMenuDblClick(QTreeWidgetItem *poItem)
{
    const int LiMarcado = poItem->data(0, Qt::UserRole + 1).toInt();
    if (LiMarcado == CiSemMarca)
        return;
    const int LiNovo = LiMarcado == CiMarcado ? CiDesmarcado : CiMarcado;
    try {
        // The subtraction turns the new mark into the stored flag: 252 - 251 = 1 to open at start,
        // 251 - 251 = 0 not to.
        dmPrincipal->oPKGGLB->Menuusuarioiniciar(poItem->data(0, Qt::UserRole).toInt(), LiNovo - CiDesmarcado);
        dmPrincipal->SessaoORCL->Commit();
    } catch (const std::exception &E) {
        TkvAplicacao::TrataExcecao(this, E);
        return;
    }
    // The mark is written before MostraMarca, which reads it from the item.
    poItem->setData(0, Qt::UserRole + 1, LiNovo);
    MostraMarca(poItem);
}
