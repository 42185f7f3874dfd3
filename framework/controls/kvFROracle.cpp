/*
 * Builds a tool button's menu of stored reports from the database and runs the chosen one.
 * PrepareMenu calls MontaMenu, which turns query rows into actions; triggering a report action
 * records its menu code and enters ImprimirRelatorio. There the mode decides: Tela leaves the work
 * to the screen's callbacks, while Proprio goes through CarregaRelatorio and Prepara to the
 * engine's preview. ExportToPDF takes the same load and prepare path in either mode, and both mail
 * methods build on it. The access control singleton supplies the session and the engine.
 */
#include "kvFROracle.h"

#include "KOVAControleAcesso.h"
#include "KOVAMensagem.h"
#include "KOVA_EnviaEmail.h"
#include "kvArquivos.h"
#include "kvMostraErroOracle.h"
#include "kvMotorRelatorio.h"
#include "kvOracleDataSet.h"
#include "kvRelBusca.h"
#include "kvOracleSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

TkvModoBotaoRelatorio GeModoPadrao = TkvModoBotaoRelatorio::Tela;

// GXR's menu. A report code itself: one entry, when granted to the user (the view shows
// administrators every entry).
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

// Any program's menu (WQM's entries are not in GXR's view): the active entries.
const char CsRelatorioProprio[] =
    "SELECT c.codmenu, -1 AS codmenupai, c.sequencia, c.descrmenu, c.codrelatorio, "
    "       COALESCE((SELECT w.v_consativo FROM vw_glb_relatorio w WHERE w.codrelatorio = c.codrelatorio), 0) AS consativo "
    "  FROM glb_menu c WHERE c.codmenu = :CODMENU AND c.consativo = 1";
// Every active entry below the code, through active parents, in tree order (each level by
// ordem, then code); the direct children are the top level.
const char CsSubMenuProprio[] =
    "WITH RECURSIVE m AS ("
    "  SELECT c.codmenu, c.codmenupai, c.sequencia, c.descrmenu, c.codrelatorio, "
    "         row_number() OVER (PARTITION BY c.codmenupai ORDER BY c.ordem, c.codmenu) AS posicao "
    "    FROM glb_menu c WHERE c.consativo = 1), "
    "arvore AS ("
    "  SELECT m.*, lpad(m.posicao::text, 6, '0') AS caminho FROM m WHERE m.codmenupai = :CODMENU "
    "  UNION ALL "
    "  SELECT m.*, a.caminho || '.' || lpad(m.posicao::text, 6, '0') FROM arvore a JOIN m ON m.codmenupai = a.codmenu) "
    "SELECT a.codmenu, CASE WHEN a.codmenupai = :CODMENU THEN -1 ELSE a.codmenupai END AS codmenupai, "
    "       a.sequencia, a.descrmenu, COALESCE(a.codrelatorio, -1) AS codrelatorio, "
    "       CASE WHEN a.codrelatorio IS NULL THEN 1 "
    "            ELSE (SELECT count(*) FROM vw_glb_relatorio w WHERE w.boolativo = 1 AND w.codrelatorio = a.codrelatorio) END "
    "         AS consativo "
    "  FROM arvore a ORDER BY a.caminho";

// Depth-first search through the actions and their sub-menus; nullptr means that no entry built so
// far has the code.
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

bool SubMenuVazio(QAction *poAcao)
{
    auto *LpItem = qobject_cast<TkvReportButtonMenuItem *>(poAcao);
    return LpItem && LpItem->CodigoRelatorio == -1 && LpItem->menu() && LpItem->menu()->actions().isEmpty();
}

// The button's answer to the report's variables, installed on the access control while one
// of its reports runs and taken away however the run ends.
class TGanchoValor {
public:
    // An empty event installs nothing. The destructor leaves an empty hook rather than an earlier
    // one, so two of these objects should not overlap in time.
    explicit TGanchoValor(const TkvEventoValorRelatorio &pfEvento) : FpAcesso(TkvControleAcesso::Instancia())
    {
        if (FpAcesso && pfEvento)
            FpAcesso->SetOnGetValueParam(pfEvento);
    }
    ~TGanchoValor()
    {
        if (FpAcesso)
            FpAcesso->SetOnGetValueParam({});
    }
    TGanchoValor(const TGanchoValor &) = delete;
    TGanchoValor &operator=(const TGanchoValor &) = delete;

private:
    TkvControleAcesso *FpAcesso;
};

}  // namespace

TkvBotaoRelatorio::TkvBotaoRelatorio(QWidget *pPai) : QToolButton(pPai), FMenu(new QMenu(this)), FeModo(GeModoPadrao)
{
    setText(QStringLiteral("Relatórios"));
    setToolTip(QStringLiteral("Relatórios do sistema"));
    setMenu(FMenu);
    setPopupMode(QToolButton::InstantPopup);
}

void TkvBotaoRelatorio::DefineModoPadrao(TkvModoBotaoRelatorio peModo) { GeModoPadrao = peModo; }

int TkvBotaoRelatorio::NumRelatorios() const { return int(FMenu->actions().size()); }

// In mode Tela an exception from MontaMenu leaves before setVisible, so the button keeps its
// former visibility; in the other mode the count of entries built before the failure decides.
void TkvBotaoRelatorio::PrepareMenu()
{
    FMenu->clear();
    if (FeModo == TkvModoBotaoRelatorio::Tela) {
        MontaMenu();
    } else {
        try {
            MontaMenu();
        } catch (const std::exception &) {
            // What was built stays; the screen goes on without the rest.
        }
    }
    setVisible(NumRelatorios() > 0);
}

// Runs at most two queries: the first asks whether the code is itself a report, and only if not
// does the second fetch the tree below it. All the queries return the same columns, so one loop
// serves both modes. Without an access control or session the menu stays empty.
void TkvBotaoRelatorio::MontaMenu()
{
    TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    if (!LpAcesso || !LpAcesso->Session())
        return;
    const bool LbProprio = FeModo == TkvModoBotaoRelatorio::Proprio;
    auto Abre = [&](const char *psSQL) {
        auto LpDados = std::make_unique<TkvOracleDataSet>();
        LpDados->SetSession(LpAcesso->Session());
        LpDados->SetSQL(QString::fromLatin1(psSQL));
        LpDados->SetVariable(QStringLiteral("CODMENU"), KOVAOptions.CodigoMenu);
        LpDados->Open();
        return LpDados;
    };
    auto LpDados = Abre(LbProprio ? CsRelatorioProprio : CsRelatorio);
    // The first query leaves CODRELATORIO null for a code that is a mere sub-menu. For example,
    // code 40 without a report gives one row with null, and the rows below 40 are then fetched.
    if (LpDados->IsEmpty() || LpDados->FieldByName(QStringLiteral("CODRELATORIO")).IsNull())
        LpDados = Abre(LbProprio ? CsSubMenuProprio : CsSubMenu);
    for (LpDados->First(); !LpDados->Eof(); LpDados->Next()) {
        // The second query gives every sub-menu row a 1 here, while a report row carries the state
        // of its report, so inactive reports drop out.
        if (LpDados->FieldByName(QStringLiteral("CONSATIVO")).AsInteger() != 1)
            continue;
        auto *LpItem = new TkvReportButtonMenuItem(LpDados->FieldByName(QStringLiteral("DESCRMENU")).AsString(), this);
        LpItem->Sequencia = int(LpDados->FieldByName(QStringLiteral("SEQUENCIA")).AsInteger());
        LpItem->CodigoMenu = int(LpDados->FieldByName(QStringLiteral("CODMENU")).AsInteger());
        LpItem->CodigoRelatorio = int(LpDados->FieldByName(QStringLiteral("CODRELATORIO")).AsInteger());
        // -1 stands for a null report code: such an entry gets a menu for its children and no
        // triggered handler.
        if (LpItem->CodigoRelatorio == -1)
            LpItem->setMenu(new QMenu(this));
        else
            connect(LpItem, &QAction::triggered, this, [this, LpItem] {
                FiCodMenuSelecionado = LpItem->CodigoMenu;
                ImprimirRelatorio(LpItem->CodigoRelatorio);
            });
        // Rows come parents first, so a parent's action exists before its children look for it.
        // With base code 40, entry 41 directly below it has parent -1, which is not found, and
        // goes to the top level; entry 42 below 41 lands in 41's menu. An entry whose parent was
        // skipped goes to the top level too.
        const int LiPai = int(LpDados->FieldByName(QStringLiteral("CODMENUPAI")).AsInteger());
        TkvReportButtonMenuItem *LpPai = Procura(FMenu->actions(), LiPai);
        (LpPai && LpPai->menu() ? LpPai->menu() : FMenu)->addAction(LpItem);
    }
    // Empty sub-menus at the top level go (in mode Proprio all but the last); deeper ones stay.
    const QList<QAction *> LaAcoes = FMenu->actions();
    for (qsizetype i = 0; i < LaAcoes.size() - (LbProprio ? 1 : 0); ++i)
        if (SubMenuVazio(LaAcoes[i])) {
            FMenu->removeAction(LaAcoes[i]);
            // removeAction only detaches the entry; its owner is the button, so it has to be
            // deleted separately.
            LaAcoes[i]->deleteLater();
        }
}

IkvMotorRelatorio *TkvBotaoRelatorio::Motor() const
{
    TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    return LpAcesso ? LpAcesso->MotorRelatorio() : nullptr;
}

// The order matters: the Rel fields are emptied before OnBeforeReport, so whatever the callback
// puts there survives, and the engine and session are checked before anything uses them. The
// current report code is set first and stays set even when loading fails.
bool TkvBotaoRelatorio::CarregaRelatorio(int ACodRelatorio)
{
    FiCodRelatorioAtual = ACodRelatorio;
    TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    IkvMotorRelatorio *LpMotor = Motor();
    if (!LpMotor || !LpAcesso->Session()) {
        TFkvMensagem::MensagemErro(QStringLiteral("Geração de relatório"),
                                   QStringLiteral("Não foi possível gerar o relatório solicitado."),
                                   QStringLiteral("O gerador de relatórios não está instalado."));
        return false;
    }
    // The statement and filter that another screen handed over are not this report's.
    LpAcesso->RelFuncParametros = nullptr;
    LpAcesso->RelSQL.clear();
    LpAcesso->RelFiltro.clear();
    bool LbAborta = false;
    if (OnBeforeReport)
        OnBeforeReport(ACodRelatorio, LbAborta);
    if (LbAborta)
        return true;
    std::optional<QByteArray> LaDefinicao;
    try {
        LaDefinicao = kvRelBusca::Definicao(LpAcesso->Session(), ACodRelatorio);
    } catch (const std::exception &E) {
        MostraErroOracle(QString::fromUtf8(E.what()));
        return false;
    }
    if (!LaDefinicao || LaDefinicao->isEmpty()) {
        MostraErroOracle(QStringLiteral("Relatório código <b>%1</b> não encontrado!").arg(ACodRelatorio));
        return false;
    }
    return kvRelBusca::CarregaModelo(*LpMotor, *LaDefinicao, ACodRelatorio);
}

// Requires a successful CarregaRelatorio, which has checked that the engine exists. Replaces the
// engine's two handlers for this one preparation.
bool TkvBotaoRelatorio::Prepara()
{
    IkvMotorRelatorio &LMotor = *Motor();
    // The screen sees each dataset after the main data module has re-pointed it, and answers
    // the parameters of kind "variante"; the engine gets its own handlers back afterwards.
    const std::function<void()> LfInicio = LMotor.OnBeginDoc;
    const auto LfParametros = LMotor.OnGetParams;
    // The lambda captures locals by reference, so it must not stay in the engine after this method
    // returns; LRestaura sees to that.
    LMotor.OnBeginDoc = [&] {
        if (LfInicio)
            LfInicio();
        if (OnBeforeOpenDataSet)
            for (IkvConsultaRelatorio *LpConsulta : LMotor.Consultas())
                OnBeforeOpenDataSet(LpConsulta->Nome(), *LpConsulta);
    };
    // Without a screen callback the engine keeps its own handler. The callback works on a copy of
    // the current value, which goes back unchanged if it sets nothing.
    if (OnGetParams)
        LMotor.OnGetParams = [this](const QString &psNome, const QVariant &pvAtual) {
            QVariant LvValor = pvAtual;
            OnGetParams(psNome, LvValor);
            return LvValor;
        };
    // Restores through a destructor so that an exception from Prepara undoes the swap as well. It
    // holds references to the saved handlers and is declared after them, so it is destroyed while
    // they still exist.
    struct TRestaura {
        IkvMotorRelatorio &m;
        const std::function<void()> &fInicio;
        const decltype(LfParametros) &fParametros;
        ~TRestaura()
        {
            m.OnBeginDoc = fInicio;
            m.OnGetParams = fParametros;
        }
    } LRestaura{LMotor, LfInicio, LfParametros};
    return LMotor.Prepara();
}

// OnBeforeReport fires once in either mode: from CarregaRelatorio in Proprio, directly below in
// Tela. In Proprio a failed load ends without OnAfterReport, but a Prepara that returns false
// still reaches it; in Tela an abort skips both remaining callbacks and leaves the current report
// code as it was.
void TkvBotaoRelatorio::ImprimirRelatorio(int ACodRelatorio)
{
    TGanchoValor LGancho(OnGetValue);
    if (FeModo == TkvModoBotaoRelatorio::Proprio) {
        if (!CarregaRelatorio(ACodRelatorio))
            return;
        if (Prepara())
            Motor()->Visualiza();
        if (OnAfterReport)
            OnAfterReport(this);
        return;
    }
    bool LbAborta = false;
    if (OnBeforeReport)
        OnBeforeReport(ACodRelatorio, LbAborta);
    if (LbAborta)
        return;
    FiCodRelatorioAtual = ACodRelatorio;
    if (OnImprimeRelatorio)
        OnImprimeRelatorio(ACodRelatorio);
    if (OnAfterReport)
        OnAfterReport(this);
}

bool TkvBotaoRelatorio::ExportToPDF(int ACodRelatorio, const QString &ATitle, const QString &AFileName)
{
    TGanchoValor LGancho(OnGetValue);
    if (!CarregaRelatorio(ACodRelatorio))
        return false;
    QString LsArquivo = AFileName;
    // The comparison ignores case: "saldo.pdf" stays as it is, "saldo" becomes "saldo.PDF" and
    // "saldo.v2" becomes "saldo.v2.PDF".
    if (QFileInfo(LsArquivo).suffix().toUpper() != QLatin1String("PDF"))
        LsArquivo += QStringLiteral(".PDF");
    // The answer is the file's existence: an older file of that name must not count.
    QFile::remove(LsArquivo);
    try {
        if (Prepara())
            Motor()->ExportaPDF(LsArquivo, ATitle, ATitle);
    } catch (const std::exception &) {
        // judged by the file alone
    }
    return QFile::exists(LsArquivo);
}

namespace {

// A private folder of its own in the working folder, for one attachment; removed with it.
std::unique_ptr<QTemporaryDir> PastaAnexo()
{
    kvArquivos::CriaPastasTrabalho();
    auto LpPasta = std::make_unique<QTemporaryDir>(QDir(kvArquivos::CaminhoTemporario()).filePath(QStringLiteral("anexo-XXXXXX")));
    return LpPasta->isValid() ? std::move(LpPasta) : nullptr;
}

}  // namespace

// False may mean no folder, no PDF or the dialog's own result. LpPasta is a local, so the PDF
// lasts until MensagemUsuario has returned.
bool TkvBotaoRelatorio::EnviarEmailUsuario(int piCodRelatorio, const QString &psTitulo, const QString &psDestino,
                                           const QString &psTexto)
{
    const std::unique_ptr<QTemporaryDir> LpPasta = PastaAnexo();
    if (!LpPasta)
        return false;
    const QString LsAnexo = LpPasta->filePath(QStringLiteral("anexo.pdf"));
    if (!ExportToPDF(piCodRelatorio, psTitulo, LsAnexo))
        return false;
    return TFKOVA_EnviaEmail::MensagemUsuario(psTitulo, psDestino, QString(), QString(), psTexto, LsAnexo);
}

// psErros is emptied first so that text from an earlier call cannot pass for a new failure; each
// early return fills it, and otherwise ExecuteUsuario receives it.
bool TkvBotaoRelatorio::EnviarEmail(int piCodRelatorio, const QString &psTitulo, const QString &psDestino,
                                    const QString &psTexto, QString &psErros)
{
    psErros.clear();
    const std::unique_ptr<QTemporaryDir> LpPasta = PastaAnexo();
    if (!LpPasta) {
        psErros = QStringLiteral("Não foi possível criar a pasta do anexo em %1.").arg(kvArquivos::CaminhoTemporario());
        return false;
    }
    const QString LsAnexo = LpPasta->filePath(QStringLiteral("anexo.pdf"));
    if (!ExportToPDF(piCodRelatorio, psTitulo, LsAnexo)) {
        psErros = QStringLiteral("O relatório %1 não pôde ser gerado.").arg(piCodRelatorio);
        return false;
    }
    return TFKOVA_EnviaEmail::ExecuteUsuario(psTitulo, psDestino, psTexto, LsAnexo, psErros);
}
