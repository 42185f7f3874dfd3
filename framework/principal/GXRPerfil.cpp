/*
 * Builds the user's profile dialog and lets the user mark the options that open at start. The
 * constructor lays out the controls, and CarregaOpcoes fills the tree from the database. Each row
 * keeps its menu code in Qt::UserRole and its mark in the role after it; a double click reads
 * both, saves the opposite mark and only then changes the row.
 */
#include "GXRPerfil.h"

#include "KOVAGlobal.h"
#include "KOVAOracle.h"
#include "Pkgglb.h"
#include "TkvListaImagens.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "KOVAAplicacao.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// These three values are the ones the query below returns as Marcado, so the two must change
// together. This one is for groups, sub-menus and folders, which cannot be marked.
constexpr int CiSemMarca = -1;
// Must stay exactly one below CiMarcado: the double click subtracts it to get the 0 or 1 it saves.
constexpr int CiDesmarcado = 251;
constexpr int CiMarcado = 252;

// The options a user may mark to open at start: items with a picture, of free access.
const char CSQLMenuAuto[] = R"SQL(
SELECT c.CodMenu, c.CodMenuPai, c.consTipo, c.DESCRMENU, c.Comando, c.CodRelatorio,
       c.BOOLSEMPREPEQUENO, c.BOOLINICIAGRUPO, c.IDImagemInterna, c.v_Classificacao,
       CASE WHEN c.consTipo IN (58, 69, 77) THEN -1
            WHEN coalesce((SELECT max(u.boolIniciar) FROM vw_glb_usuariomenu u
                            WHERE u.CodMenu = c.CodMenu AND u.CodUsuario = pkgkova.kvgetuser()), 0) = 1 THEN 252
            ELSE 251
       END AS Marcado
  FROM vw_glb_menu c
 WHERE c.consAtivo = 1
   AND c.consTipo NOT IN (56, 57, 59, 80)
   AND EXISTS (SELECT 1 FROM vw_glb_menuusuarioatual w
                WHERE w.CodMenu = c.CodMenu
                  AND w.CodUsuario IN (SELECT z.CodUsuario FROM vw_glb_usuarioatual z))
   AND c.boolAcessoRestrito = 0
   AND c.IDImagemInterna IS NOT NULL
 ORDER BY c.v_Classificacao
)SQL";

// A tree item draws a check box only once it has been given a check state, so rows that cannot be
// marked are left without one.
void MostraMarca(QTreeWidgetItem *poItem)
{
    const int LiMarcado = poItem->data(0, Qt::UserRole + 1).toInt();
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

    auto *LpOpcoes = new QGroupBox(QStringLiteral("Opções para serem executas ao iniciar o GXR"), this);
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
    // Keeps the double click free for marking; it must not open an editor on the text.
    gridMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(gridMenu, &QTreeWidget::itemDoubleClicked, this, &TGXRPerfil::gridMenuDblClick);
    LpOpcoesLayout->addWidget(gridMenu, 1);
    // The stretch gives the tree the spare height when the dialog grows.
    LpLayout->addWidget(LpOpcoes, 1);

    auto *LpAlertas = new QGroupBox(QStringLiteral("Aletas de pendências"), this);
    auto *LpAlertasLayout = new QFormLayout(LpAlertas);
    ckAlertasPendencias = new QCheckBox(QStringLiteral("Usar alertas de pendências"), LpAlertas);
    ckAlertasPendencias->setObjectName(QStringLiteral("ckAlertasPendencias"));
    edAlertasTempo = new QSpinBox(LpAlertas);
    edAlertasTempo->setObjectName(QStringLiteral("edAlertasTempo"));
    // From one minute to one day.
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
    // The spelling box starts unchecked and toggled is sent only on a change, so the initial state
    // has to be set by hand.
    ckAutoCorrecao->setEnabled(false);
    connect(ckCorretorOrtografico, &QCheckBox::toggled, ckAutoCorrecao, &QWidget::setEnabled);
    LpCorretorLayout->addWidget(ckCorretorOrtografico);
    LpCorretorLayout->addWidget(ckAutoCorrecao);
    LpLayout->addWidget(LpCorretor);

    auto *LpBotoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it emits rejected; it is tied to accept because
    // there is nothing to cancel, each mark having been committed at its double click.
    connect(LpBotoes, &QDialogButtonBox::rejected, this, &QDialog::accept);
    LpLayout->addWidget(LpBotoes);
}

// Fills the tree in one pass, finding parents by code in LItens, which relies on the query
// returning them before their children. Clearing first lets it be called again to reload.
void TGXRPerfil::CarregaOpcoes()
{
    gridMenu->clear();
    TkvOracleQuery QMenuAuto;
    QMenuAuto.SetSession(dmPrincipal->SessaoORCL);
    QMenuAuto.SetSQL(QString::fromLatin1(CSQLMenuAuto));
    QMenuAuto.Execute();
    QHash<int, QTreeWidgetItem *> LItens;
    for (; !QMenuAuto.Eof(); QMenuAuto.Next()) {
        const int LiCodigo = QMenuAuto.FieldAsString(QStringLiteral("CODMENU")).toInt();
        // A parent code that is not among the rows read gives nullptr, and the row goes to the top
        // level. The main menu differs here: it drops a row whose parent is absent.
        QTreeWidgetItem *LpPai = LItens.value(QMenuAuto.FieldAsString(QStringLiteral("CODMENUPAI")).toInt());
        auto *LpItem = LpPai ? new QTreeWidgetItem(LpPai) : new QTreeWidgetItem(gridMenu);
        LpItem->setText(0, QMenuAuto.FieldAsString(QStringLiteral("DESCRMENU")));
        if (dmKOVAGlobal)
            LpItem->setIcon(0, dmKOVAGlobal->iconesGrandes()->Icone(QMenuAuto.FieldAsString(QStringLiteral("IDIMAGEMINTERNA")).toInt()));
        LpItem->setData(0, Qt::UserRole, LiCodigo);
        // Stored before MostraMarca, which reads the mark from here.
        LpItem->setData(0, Qt::UserRole + 1, QMenuAuto.FieldAsString(QStringLiteral("MARCADO")).toInt());
        // Without the user-checkable flag a single click on the box changes nothing, so the mark
        // cannot move without being saved.
        LpItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        MostraMarca(LpItem);
        LItens.insert(LiCodigo, LpItem);
    }
    gridMenu->expandAll();
    gridMenu->setFocus();
}

// Flips the mark of one row in the database and then on the screen. Rows that carry no mark are
// ignored.
void TGXRPerfil::gridMenuDblClick(QTreeWidgetItem *poItem)
{
    const int LiMarcado = poItem->data(0, Qt::UserRole + 1).toInt();
    if (LiMarcado == CiSemMarca)
        return;
    const int LiNovo = LiMarcado == CiMarcado ? CiDesmarcado : CiMarcado;
    try {
        // The difference gives the flag to save: 252 - 251 = 1 to open at start, 251 - 251 = 0 not
        // to.
        dmPrincipal->oPKGGLB->Menuusuarioiniciar(poItem->data(0, Qt::UserRole).toInt(), LiNovo - CiDesmarcado);
        // Inside the try, so a failed commit is also reported and leaves the row as it was.
        dmPrincipal->SessaoORCL->Commit();
    } catch (const std::exception &E) {
        TkvAplicacao::TrataExcecao(this, E);
        return;
    }
    // Reached only after the commit, so the box does not show a mark that was not saved.
    poItem->setData(0, Qt::UserRole + 1, LiNovo);
    MostraMarca(poItem);
}
