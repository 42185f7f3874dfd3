// The menu's dispatcher and what it opens: module tabs, report tabs, the generic table
// editor, the built-in commands and the screens of other subsystems.
#include "GXRMain.h"

#include "GXRFaixa.h"
#include "GXR_AWSS3.h"
#include "GXR_LOGON_MudaSenha.h"
#include "FORMBaseSemPesquisa.h"
#include "KOVADMBase.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "gxr_mostrarelatorio.h"
#include "kvRelPrevia.h"
#include "kvRelatorioTela.h"
#include "kvAplicacao.h"
#include "kvErros.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "KOVAAplicacao.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"

#include <QAction>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Index into the large icon list of dmKOVAGlobal for the picture of a report tab; CriaRelatorio is
// where it is read.
constexpr int CiImagemRelatorio = 37;

// The report of a tab by default: a report viewer of its own, kept by its preview.
QWidget *VisualizaRelatorio(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> poParametros, const QString &psSQL,
                            const QString &psFiltro, QString &psNome)
{
    // Created without a parent, so until the preview takes it over each failing return below must
    // delete it by hand.
    auto *LpVisualizador = new TFGXR_VeRelatorio;
    if (!LpVisualizador->BuscaRelatorio(piCodRelatorio, std::move(poParametros), psSQL, psFiltro)) {
        delete LpVisualizador;
        return nullptr;
    }
    psNome = LpVisualizador->NomeRelatorio();
    QWidget *LpPrevia = LpVisualizador->MostraRelatorio();
    if (!LpPrevia) {
        delete LpVisualizador;
        return nullptr;
    }
    // Qt deletes children with their parent, so from here on closing the preview also frees the
    // viewer. Without this the viewer would outlive its tab.
    LpVisualizador->setParent(LpPrevia);
    return LpPrevia;
}

TFGXRMain::TVisualizaRelatorio &VisualizadorRelatorio()
{
    // A function-local static is built at the first call, so DefineVisualizadorRelatorio works
    // even while other files' static objects are still being initialised. It is returned by
    // reference so that the setter can replace it.
    static TFGXRMain::TVisualizaRelatorio LfVisualiza = VisualizaRelatorio;
    return LfVisualiza;
}

// Keeps a report tab's parameters object as long as the tab.
class TParametrosAba : public QObject {
public:
    TParametrosAba(std::shared_ptr<IFuncRelParametros> poParametros, QObject *AOwner)
        : QObject(AOwner), oParametros(std::move(poParametros))
    {
        // RefazRelatorio finds this object by this exact name. The class has no Q_OBJECT, so Qt
        // cannot tell it from other QObject children by type; change the string in both places or
        // in neither.
        setObjectName(QStringLiteral("ParametrosRelatorio"));
    }
    std::shared_ptr<IFuncRelParametros> oParametros;
};

// A step of the performance monitor, ended however the work ends.
class TEtapaMonitor {
public:
    // Must be held in a named local variable: a temporary would end the step at once, before the
    // work it measures.
    explicit TEtapaMonitor(const QString &psEtapa) { dmPrincipal->monitorInicia(psEtapa); }
    ~TEtapaMonitor() { dmPrincipal->monitorTermina(); }
    // A copy would call monitorTermina a second time for a single monitorInicia.
    TEtapaMonitor(const TEtapaMonitor &) = delete;
    TEtapaMonitor &operator=(const TEtapaMonitor &) = delete;
};

}  // namespace

void TFGXRMain::DefineVisualizadorRelatorio(TVisualizaRelatorio pfVisualiza)
{
    // An empty function is accepted and switches reports off: CriaRelatorio then shows a notice
    // and RefazRelatorio does nothing.
    VisualizadorRelatorio() = std::move(pfVisualiza);
}

// The action must not be null. The reason goes into the message as markup, so callers may use tags
// in it.
void TFGXRMain::AvisoMenuInvalido(QAction *poAcao, const QString &psMotivo)
{
    TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Opção de menu inválida"),
                        QStringLiteral("A opção <b>") + poAcao->text() + QStringLiteral("</b> não está parametrizada corretamente: ")
                            + psMotivo);
}

void TFGXRMain::ExecutaMenu(QAction *poAcao)
{
    // The action carries the row's position in FoListaMenu, not its menu code. A null action
    // becomes -1 and is dropped by the range check, so the code below can use poAcao freely.
    const int LiIndice = poAcao ? poAcao->data().toInt() : -1;
    if (LiIndice < 0 || LiIndice >= int(FoListaMenu.size()))
        return;
    const TGXRMenu &LMenu = *FoListaMenu[LiIndice];
    try {
        switch (LMenu.FiTipo) {
        case gxrMenuModulo: {
            if (LMenu.FsComando.isEmpty()) {
                AvisoMenuInvalido(poAcao, QStringLiteral("tipo de acesso indefinido."));
                break;
            }
            // The command is a class name, optionally followed by a semicolon and a variant:
            // "TAbc;X" gives class "TAbc" and variant "X". With no semicolon indexOf returns -1,
            // and left(-1) yields the whole string. Only the class is trimmed; spaces in the
            // variant are kept.
            const qsizetype LiSeparador = LMenu.FsComando.indexOf(QLatin1Char(';'));
            const QString LsClasse = LMenu.FsComando.left(LiSeparador).trimmed();
            const QString LsVariante = LiSeparador < 0 ? QString() : LMenu.FsComando.mid(LiSeparador + 1);
            if (TkvRegistroClasses::Registrada(LsClasse))
                AbreModulo(LMenu.FiCodMenu, LsClasse, LMenu.FbPodeRepetir, false, LsVariante, QString(), poAcao->icon());
            else
                AvisoMenuInvalido(poAcao, QStringLiteral("classe <b>") + LMenu.FsComando + QStringLiteral("</b> não inicializada."));
            break;
        }
        case gxrMenuRelatorio:
            CriaRelatorio(LMenu.FiCodRelatorio, nullptr, QString(), QString());
            break;
        case gxrMenuTabela: {
            if (LMenu.FsComando.isEmpty()) {
                AvisoMenuInvalido(poAcao, QStringLiteral("tipo de acesso indefinido."));
                break;
            }
            const qsizetype LiSeparador = LMenu.FsComando.indexOf(QLatin1Char(';'));
            const QString LsTabela = LMenu.FsComando.left(LiSeparador).trimmed();
            // The name is checked against the database before a tab is opened, so a mistyped row
            // ends in a notice that names it.
            if (!dmPrincipal->SessaoORCL->TabelaOuView(LsTabela)) {
                AvisoMenuInvalido(poAcao, QStringLiteral("<b>") + LsTabela.toHtmlEscaped()
                                              + QStringLiteral("</b> não é o nome de uma tabela ou view do banco de dados."));
                break;
            }
            // Here the semicolon itself is the switch and the text after it is ignored.
            // "CLIENTES;" opens read-only, except for a user with AdminKOVA, while "CLIENTES"
            // leaves the flag false for everybody.
            const bool LbSomenteLeitura = LiSeparador >= 0 && !IkvAplicacao::DadosLogonAtuais().AdminKOVA;
            AbreModulo(LMenu.FiCodMenu, QStringLiteral("T_DMMemoria"), LMenu.FbPodeRepetir, LbSomenteLeitura, QString(),
                       LsTabela, poAcao->icon());
            break;
        }
        case gxrMenuComando: {
            bool LbNumero = false;
            const int LiComando = LMenu.FsComando.trimmed().toInt(&LbNumero);
            // toInt gives 0 on failure, so the flag is what separates a bad command from a real
            // number: " 6 " becomes 6, while "6a" or an empty command throws and ComandoInterno is
            // not reached.
            if (!LbNumero)
                throw EConvertError(QStringLiteral("'") + LMenu.FsComando + QStringLiteral("' não é um valor inteiro válido"));
            ComandoInterno(LiComando, poAcao);
            break;
        }
        default:
            break;
        }
    } catch (const std::exception &E) {
        // Failures of all row types end here, because Qt does not support exceptions passing
        // through its event loop.
        TkvAplicacao::TrataExcecao(this, E);
    }
}

// Numbers handled in the switch return from it; the others drop through to the screen table. For
// example, 7 has no case, is found in CTelas and opens by name, whereas 9 is in neither place and
// ends without a message.
void TFGXRMain::ComandoInterno(int piComando, QAction *poAcao)
{
    const QIcon LImagem = poAcao->icon();
    // Screens of other subsystems, plugged in by name as they join the program.
    static const QHash<int, QString> CTelas = {
        {3, QStringLiteral("TFGXR_dbmanager")},      {4, QStringLiteral("TFCSVB_SAT")},
        {7, QStringLiteral("TFGXR_consContratoMapa")}, {10, QStringLiteral("TFGCO_Relatorio")},
        {11, QStringLiteral("TFDlgImpressao")},      {13, QStringLiteral("TFDlgCadRecebimento")},
    };
    switch (piComando) {
    case 1:
        TFGXR_LOGON_MudaSenha::Execute();
        return;
    case 2:
        if (TFkvMensagem::Confirmar(QStringLiteral("Configurar certificado digital"),
                                    QStringLiteral("Confirma configuração de certificado digital?"), QString()))
            TdmGXR_AWSS3::parametrizarDLLs(true);
        return;
    case 5:
        dmPrincipal->monitor();
        return;
    case 6:
        MontaMenu();
        return;
    case 8:
        AlternaMenu();
        return;
    case 12:
        SincronizaFolha(LImagem);
        return;
    default:
        break;
    }
    // The contains test comes first, so AbreTela is not called with an empty name and the notice
    // appears just for known numbers whose screen could not be opened.
    if (CTelas.contains(piComando) && !AbreTela(CTelas.value(piComando), LImagem))
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Opção não disponível"),
                            QStringLiteral("A opção <b>") + poAcao->text()
                                + QStringLiteral("</b> não está disponível nesta instalação."));
}

// The configured system name picks the route: "GI" and "RH3" open a module tab, the two Excel
// names open a registered screen. The match is exact and case-sensitive, so "gi" ends in the "não
// definido" message.
void TFGXRMain::SincronizaFolha(const QIcon &pImagem)
{
    const QString LsSistema = dmPrincipal->SessaoORCL->GetDBConfig(QStringLiteral("INTEGRACAO"), QStringLiteral("SISTEMAFOLHA"),
                                                                    QStringLiteral("GXR"));
    static const QHash<QString, QString> CModulos = {{QStringLiteral("GI"), QStringLiteral("TdmFUNC_ZEB")},
                                                     {QStringLiteral("RH3"), QStringLiteral("TdmFUNC_IntegraRH")}};
    static const QHash<QString, QString> CTelas = {{QStringLiteral("DatamaceExcel"), QStringLiteral("TFFUNC_DatamaceExcel")},
                                                   {QStringLiteral("FolhamaticExcel"), QStringLiteral("TFFUNC_FolhamaticExcel")}};
    QString LsOpcao;
    if (CModulos.contains(LsSistema)) {
        LsOpcao = CModulos.value(LsSistema);
        if (TkvRegistroClasses::Registrada(LsOpcao)) {
            // The code -1 makes AbreModulo check the user's rights. The return follows even when
            // it refuses, so a denied module is not reported as missing from the installation.
            AbreModulo(-1, LsOpcao, false, false, QString(), QString(), pImagem);
            return;
        }
    } else if (CTelas.contains(LsSistema)) {
        LsOpcao = CTelas.value(LsSistema);
        if (AbreTela(LsOpcao, pImagem))
            return;
    } else {
        TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Sincronização de dados da folha de pagamento"),
                               QStringLiteral("Módulo de sincronização de dados não definido."));
        return;
    }
    // Reached when the system name is known but its class is not registered or its screen did not
    // open.
    TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Sincronização de dados da folha de pagamento"),
                        QStringLiteral("A sincronização <b>") + LsSistema + QStringLiteral("</b> não está disponível nesta instalação."));
}

// The rights check applies to a negative menu code without a base table; a code of zero or more
// skips it. A refused call returns before the monitor step starts.
void TFGXRMain::AbreModulo(int piCodMenu, const QString &psClasse, bool pbPodeRepetir, bool pbSomenteLeitura,
                           const QString &psVariante, const QString &psTabelaBase, const QIcon &pImagem)
{
    // Called by name (an alert, a command), not from a menu entry: the user must hold the module.
    if (piCodMenu < 0 && psTabelaBase.isEmpty() && !ModuloLiberado(psClasse))
        return;
    const TEtapaMonitor LMonitor(QStringLiteral("Abrindo tela ") + psClasse);
    // The qualified name is needed: an unqualified call would recurse into this override.
    T_FFORMMain::AbreModulo(piCodMenu, psClasse, pbPodeRepetir, pbSomenteLeitura, psVariante, psTabelaBase, pImagem);
}

void TFGXRMain::AbaAtivada(int piIndice)
{
    T_FFORMMain::AbaAtivada(piIndice);
    QWidget *LpPainel = dockSitePrincipal()->widget(piIndice);
    // Tab 0 does not show the button, whatever it holds. A panel without the property reads as
    // false, so other tabs hide the button as well.
    FbtRefazRelatorio->setVisible(piIndice >= 1 && LpPainel && LpPainel->property("Relatorio").toBool());
}

void TFGXRMain::CriaRelatorio(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> poParametros, const QString &psSQL,
                              const QString &psFiltro)
{
    const TEtapaMonitor LMonitor(QStringLiteral("Preparando relatório ") + QString::number(piCodRelatorio));
    // Calling an empty std::function would throw, so the case gets its own notice.
    if (!VisualizadorRelatorio()) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Relatório não encontrado"),
                            QStringLiteral("O relatório <b>") + QString::number(piCodRelatorio)
                                + QStringLiteral("</b> não está disponível nesta instalação."));
        return;
    }
    QString LsNome;
    // The parameters are passed as a copy of the shared pointer, since the tab still needs them
    // below; they are moved only at their last use.
    QWidget *LpPrevia = VisualizadorRelatorio()(piCodRelatorio, poParametros, psSQL, psFiltro, LsNome);
    if (!LpPrevia)
        return;
    LpPrevia->setWindowTitle(QStringLiteral("Relatório: ") + LsNome);
    QWidget *LpPainel = AcoplaForm(LpPrevia, dmKOVAGlobal ? dmKOVAGlobal->iconesGrandes()->Icone(CiImagemRelatorio) : QIcon());
    // These properties and the parameters object are what RefazRelatorio reads to run the same
    // report again. A new viewer argument has to be stored here too.
    LpPainel->setProperty("Relatorio", true);
    LpPainel->setProperty("CodRelatorio", piCodRelatorio);
    LpPainel->setProperty("SQL", psSQL);
    LpPainel->setProperty("Filtro", psFiltro);
    // The panel is the parent and so the owner, which is why the pointer is not kept.
    new TParametrosAba(std::move(poParametros), LpPainel);
    // The panel is marked as a report only after docking, so an activation during AcoplaForm would
    // have seen an ordinary tab. This call works out the button's visibility again.
    AbaAtivada(dockSitePrincipal()->currentIndex());
}

void TFGXRMain::RefazRelatorio()
{
    QWidget *LpPainel = dockSitePrincipal()->currentWidget();
    if (!LpPainel || !LpPainel->property("Relatorio").toBool() || !VisualizadorRelatorio())
        return;
    QString LsNome;
    auto *LpParametros = LpPainel->findChild<TParametrosAba *>(QStringLiteral("ParametrosRelatorio"), Qt::FindDirectChildrenOnly);
    QWidget *LpPrevia = VisualizadorRelatorio()(LpPainel->property("CodRelatorio").toInt(),
                                                LpParametros ? LpParametros->oParametros : nullptr,
                                                LpPainel->property("SQL").toString(),
                                                LpPainel->property("Filtro").toString(), LsNome);
    // Nothing has been touched yet, so when no preview is produced the old one stays in the tab.
    if (!LpPrevia)
        return;
    // The new preview replaces the old one in the same tab.
    if (QWidget *LpAnterior = FormDoPainel(LpPainel)) {
        // Destroying a preview closes its panel, as the connection made below shows. The link must
        // be cut before the old preview is deleted, or the panel would go with it and take the new
        // preview along.
        QObject::disconnect(LpAnterior, &QObject::destroyed, LpPainel, nullptr);
        LpAnterior->deleteLater();
    }
    // Qt::Widget clears any window flags, so the preview is embedded instead of floating. Changing
    // the parent also hides a widget, hence the show at the end.
    LpPrevia->setParent(LpPainel, Qt::Widget);
    LpPainel->layout()->addWidget(LpPrevia);
    // Restores the closing rule for the new preview. With the panel as context, Qt drops the
    // connection if the panel is destroyed first.
    connect(LpPrevia, &QObject::destroyed, LpPainel, [LpPainel] { LpPainel->deleteLater(); });
    LpPrevia->show();
}
