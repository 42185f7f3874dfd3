#include "kvFROracle.h"

#include "KOVAControleAcesso.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <memory>

namespace {

// A report code itself: one entry, when granted to the user (the view shows administrators
// every entry).
const char CsRelatorio[] =
    "SELECT c.codmenu, -1 AS codmenupai, c.ordem AS sequencia, c.descrmenu, c.codrelatorio, "
    "       COALESCE((SELECT w.v_consativo FROM vw_glb_relatorio w WHERE w.codrelatorio = c.codrelatorio), 0) AS consativo "
    "  FROM vw_glb_menu c WHERE c.codmenu = :CODMENU "
    "   AND EXISTS (SELECT 1 FROM vw_glb_menuusuarioatual w WHERE w.codmenu = c.codmenu)";
// Otherwise every entry below the code granted to the user, parents before children.
const char CsSubMenu[] =
    "SELECT c.codmenu, CASE WHEN c.codmenupai = :CODMENU THEN -1 ELSE c.codmenupai END AS codmenupai, "
    "       c.ordem AS sequencia, c.descrmenu, COALESCE(c.codrelatorio, -1) AS codrelatorio, "
    "       CASE WHEN c.codrelatorio IS NULL THEN 1 "
    "            ELSE (SELECT count(*) FROM vw_glb_relatorio w WHERE w.boolativo = 1 AND w.codrelatorio = c.codrelatorio) END "
    "         AS consativo "
    "  FROM vw_glb_menu c "
    " WHERE c.v_classificacao LIKE (SELECT w.v_classificacao || '.%' FROM vw_glb_menu w WHERE w.codmenu = :CODMENU) "
    "   AND EXISTS (SELECT 1 FROM vw_glb_menuusuarioatual w WHERE w.codmenu = c.codmenu) "
    " ORDER BY c.v_classificacao, c.ordem";

TkvReportButtonMenuItem *Procura(const QList<QAction *> &paAcoes, int piCodigoMenu)
{
    for (QAction *LpAcao : paAcoes) {
        auto *LpItem = qobject_cast<TkvReportButtonMenuItem *>(LpAcao);
        if (!LpItem)
            continue;
        if (LpItem->CodigoMenu == piCodigoMenu)
            return LpItem;
        if (LpItem->menu())
            if (TkvReportButtonMenuItem *LpAchado = Procura(LpItem->menu()->actions(), piCodigoMenu))
                return LpAchado;
    }
    return nullptr;
}

}  // namespace

TkvBotaoRelatorio::TkvBotaoRelatorio(QWidget *pPai) : QToolButton(pPai), FMenu(new QMenu(this))
{
    setText(QStringLiteral("Relatórios"));
    setToolTip(QStringLiteral("Relatórios do sistema"));
    setMenu(FMenu);
    setPopupMode(QToolButton::InstantPopup);
}

int TkvBotaoRelatorio::NumRelatorios() const { return int(FMenu->actions().size()); }

void TkvBotaoRelatorio::PrepareMenu()
{
    FMenu->clear();
    TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    if (!LpAcesso || !LpAcesso->Session()) {
        setVisible(false);
        return;
    }
    auto Abre = [&](const char *psSQL) {
        auto LpDados = std::make_unique<TkvOracleDataSet>();
        LpDados->SetSession(LpAcesso->Session());
        LpDados->SetSQL(QString::fromLatin1(psSQL));
        LpDados->SetVariable(QStringLiteral("CODMENU"), KOVAOptions.CodigoMenu);
        LpDados->Open();
        return LpDados;
    };
    auto LpDados = Abre(CsRelatorio);
    if (LpDados->IsEmpty() || LpDados->FieldByName(QStringLiteral("CODRELATORIO")).IsNull())
        LpDados = Abre(CsSubMenu);
    for (LpDados->First(); !LpDados->Eof(); LpDados->Next()) {
        if (LpDados->FieldByName(QStringLiteral("CONSATIVO")).AsInteger() != 1)
            continue;
        auto *LpItem = new TkvReportButtonMenuItem(LpDados->FieldByName(QStringLiteral("DESCRMENU")).AsString(), this);
        LpItem->Sequencia = int(LpDados->FieldByName(QStringLiteral("SEQUENCIA")).AsInteger());
        LpItem->CodigoMenu = int(LpDados->FieldByName(QStringLiteral("CODMENU")).AsInteger());
        LpItem->CodigoRelatorio = int(LpDados->FieldByName(QStringLiteral("CODRELATORIO")).AsInteger());
        if (LpItem->CodigoRelatorio == -1)
            LpItem->setMenu(new QMenu(this));
        else
            connect(LpItem, &QAction::triggered, this, [this, LpItem] {
                FiCodMenuSelecionado = LpItem->CodigoMenu;
                ImprimirRelatorio(LpItem->CodigoRelatorio);
            });
        const int LiPai = int(LpDados->FieldByName(QStringLiteral("CODMENUPAI")).AsInteger());
        TkvReportButtonMenuItem *LpPai = Procura(FMenu->actions(), LiPai);
        (LpPai && LpPai->menu() ? LpPai->menu() : FMenu)->addAction(LpItem);
    }
    // Empty sub-menus at the top level go; deeper ones stay.
    for (QAction *LpAcao : FMenu->actions()) {
        auto *LpItem = qobject_cast<TkvReportButtonMenuItem *>(LpAcao);
        if (LpItem && LpItem->CodigoRelatorio == -1 && LpItem->menu() && LpItem->menu()->actions().isEmpty()) {
            FMenu->removeAction(LpItem);
            LpItem->deleteLater();
        }
    }
    setVisible(NumRelatorios() > 0);
}

void TkvBotaoRelatorio::ImprimirRelatorio(int ACodRelatorio)
{
    bool LbAborta = false;
    if (OnBeforeReport)
        OnBeforeReport(ACodRelatorio, LbAborta);
    if (!LbAborta) {
        FiCodRelatorioAtual = ACodRelatorio;
        TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
        if (LpAcesso && OnGetValue)
            LpAcesso->SetOnGetValueParam(OnGetValue);
        // The hook goes however the run ends.
        struct TLimpa {
            TkvControleAcesso *p;
            ~TLimpa()
            {
                if (p)
                    p->SetOnGetValueParam({});
            }
        } LLimpa{LpAcesso};
        if (OnImprimeRelatorio)
            OnImprimeRelatorio(ACodRelatorio);
        if (OnAfterReport)
            OnAfterReport(this);
    }
}
