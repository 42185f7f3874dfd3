// WQM started as its program body starts it: the logon dialog (with the skin of the database)
// or the one-time logon file, WQM's own system check, then its main window with the user's
// grants within WQM.
#include "BancoLogon.h"

#include "Aux_IniciaAplicacao.h"
#include "GXR_HistoricoVersao.h"
#include "GXR_LOGON.h"
#include "KOVAAplicacao.h"
#include "KOVAControleAcesso.h"
#include "kvLogAplicacao.h"
#include "KOVADMBase.h"
#include "KOVADataModule.h"
#include "KOVAEmpresa.h"
#include "KOVAGlobal.h"
#include "KOVALookupNegocio.h"
#include "KOVA_Documento_Mostra.h"
#include "WQMMain.h"
#include "WQMPrograma.h"
#include "dmPrincipal.h"
#include "kvBilheteLogon.h"
#include "kvRoteiroMensagens.h"

#include <QComboBox>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfView>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

class TWQM : public TBancoLogon {
protected:
    void SetUp() override
    {
        TBancoLogon::SetUp();
        if (HasFatalFailure())
            return;
        // Ana may use WQM through the group OPERAÇÕES, which holds WQM's "Parametrização"; both
        // demo companies are released to her.
        ASSERT_EQ(FpBanco->Psql("INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (11, 61);"
                                "INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (61, 1), (61, 2);")
                      .iCodigo, 0);
        PreparaWQM();
    }
    void TearDown() override
    {
        TFAux_IniciaAplicacao::EncerraAplicacao();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QTimer *LpRelogio : qApp->findChildren<QTimer *>())
            LpRelogio->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TdmKOVAGlobal::Libera();
        TkvControleAplicacao::DefineOpcoes({});
        TBancoLogon::TearDown();
    }

    // WQM started with the one-time logon file of a user, once its first activation ran.
    TFWQMMain *Entra(const char *psPapel, const QStringList &paParametros = {})
    {
        tkvParametros::DefineArgumentos(kvBilheteLogon::Emite(Dados(Papel(psPapel), Senha(psPapel))) + paParametros);
        TFWQMMain *LpJanela = IniciaWQM();
        // The first activation runs once the window is on the screen.
        for (int LiVez = 0; LpJanela && LiVez < 500 && !(TkvControleAcesso::Instancia() && TkvControleAcesso::Instancia()->Active());
             ++LiVez)
            QTest::qWait(20);
        QCoreApplication::processEvents();
        return LpJanela;
    }

    // The entries of the bar's menus a person sees.
    static QStringList Visiveis(TFWQMMain *poJanela)
    {
        QStringList LslVisiveis;
        for (QAction *LpAcao : {poJanela->acParam, poJanela->acMedicao})
            if (LpAcao->isVisible()) {
                LslVisiveis << LpAcao->text();
                for (QAction *LpItem : LpAcao->menu()->actions())
                    if (LpItem->isVisible() && !LpItem->isSeparator())
                        LslVisiveis << QStringLiteral("  ") + LpItem->text();
            }
        return LslVisiveis;
    }

    static QTabWidget *Abas(TFWQMMain *poJanela) { return poJanela->dockSitePrincipal(); }

    // The window at the size of a common office screen, for a person to look at.
    static void CapturaJanela(TFWQMMain *poJanela, const QString &psNome)
    {
        poJanela->setWindowState(Qt::WindowNoState);
        poJanela->resize(1280, 760);
        QTest::qWait(100);
        Captura(poJanela, psNome);
    }

    // What a logged-on WQM shows: its caption, system, user and grants.
    void ConfereJanela(TFWQMMain *poJanela)
    {
        ASSERT_NE(poJanela, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(TkvControleAcesso::Instancia() && TkvControleAcesso::Instancia()->Active(), 10000);
        EXPECT_TRUE(poJanela->isVisible());
        EXPECT_TRUE(poJanela->windowTitle().startsWith("WQM - Gestão da Qualidade (Versão: "));
        EXPECT_TRUE(poJanela->windowTitle().endsWith("[ Usuário: " + Papel("ana") + " / Servidor: " + FpBanco->Nome() + "@127.0.0.1 ]"))
            << poJanela->windowTitle().toStdString();
        EXPECT_EQ(poJanela->findChild<QLabel *>("lbSistema")->text(), QString::fromUtf8("WQM - GESTÃO DA QUALIDADE"));
        EXPECT_EQ(poJanela->findChild<QLabel *>("lbUsuario")->text(), "ANA OPERADORA");
        TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
        ASSERT_NE(LpAcesso, nullptr);
        EXPECT_TRUE(LpAcesso->Active());
        EXPECT_EQ(LpAcesso->CodigosLiberados(), (QStringList{"0", "7", "8", "9", "10"}));
        EXPECT_EQ(LpAcesso->KOVAOptions().CodigoUsuario(), 61);
        EXPECT_EQ(TFAux_IniciaAplicacao::SessaoORCL()->SchemaKOVA(), "gxr");
    }
};

TEST_F(TWQM, DialogoDeAcessoComEstiloEntraNaJanelaPrincipal)
{
    // The skin kept for this database is proposed; a test database would get "Pumpkin".
    tkvRegistroWindows::GravaChave(TFGXR_LOGON::ChaveSkin(), FpBanco->Nome().toUpper(), "Caramel");
    QString LsSkinProposto;
    bool LbEstiloVisivel = false;
    QuandoAparecer<TFGXR_LOGON>([&](TFGXR_LOGON *poDialogo) {
        QTRY_VERIFY_WITH_TIMEOUT(!poDialogo->findChild<QLabel *>("liNomeBanco")->text().isEmpty(), 10000);
        // The settings open, as a person opens them to choose the skin.
        poDialogo->findChild<QGroupBox *>("lcLogonGrupoConfig")->setChecked(true);
        poDialogo->layout()->activate();
        QCoreApplication::processEvents();
        auto *LpSkin = poDialogo->findChild<QComboBox *>("edSkin");
        LbEstiloVisivel = LpSkin->isVisibleTo(poDialogo);
        LsSkinProposto = LpSkin->currentText();
        LpSkin->setCurrentText("Basic");
        QTest::keyClicks(poDialogo->findChild<QLineEdit *>("edtUsuario"), Papel("ana"));
        QTest::keyClicks(poDialogo->findChild<QLineEdit *>("edtSenha"), Senha("ana"));
        Captura(poDialogo, "wqm-logon");
        QTest::mouseClick(poDialogo->findChild<QPushButton *>("btAcessar"), Qt::LeftButton);
    });
    TkvRoteiroMensagens LRoteiro;
    TFWQMMain *LpJanela = IniciaWQM();
    EXPECT_TRUE(LbEstiloVisivel);
    EXPECT_EQ(LsSkinProposto, "Caramel");
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
    ConfereJanela(LpJanela);
    // The skin chosen is kept for the database.
    EXPECT_EQ(TFGXR_LOGON::SkinDoBanco(FpBanco->Nome()), "Basic");
    EXPECT_EQ(dmKOVA->NomeSkin(), "Basic");
    if (LpJanela)
        Captura(LpJanela, "wqm-principal");
}

TEST_F(TWQM, ArquivoDeChamadaEntraSemDialogoEQuemNaoPodeNaoEntra)
{
    tkvParametros::DefineArgumentos(kvBilheteLogon::Emite(Dados(Papel("ana"), Senha("ana"))));
    bool LbDialogo = false;
    QuandoAparecer<TFGXR_LOGON>([&](TFGXR_LOGON *poDialogo) {
        LbDialogo = true;
        poDialogo->reject();
    });
    ConfereJanela(IniciaWQM());
    EXPECT_FALSE(LbDialogo);
    TFAux_IniciaAplicacao::EncerraAplicacao();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Adm administers GXR's users but belongs to no group that may use WQM: refused, then
    // the dialog, cancelled, and no main window.
    tkvParametros::DefineArgumentos(kvBilheteLogon::Emite(Dados(Papel("adm"), Senha("adm"))));
    TkvRoteiroMensagens LRoteiro;
    EXPECT_EQ(IniciaWQM(), nullptr);
    EXPECT_TRUE(LbDialogo);
    ASSERT_FALSE(LRoteiro.Mensagens().isEmpty());
    EXPECT_TRUE(LRoteiro.Mensagens()[0].sTexto.contains("Você não tem permissão para usar este aplicativo!"))
        << LRoteiro.Mensagens()[0].sTexto.toStdString();
}


TEST_F(TWQM, MenusDeCadaUmPeloSeuAcesso)
{
    // Adm in FINANCEIRO holds every entry; Ana, in OPERAÇÕES, "Parametrização" only; Ina,
    // made active in a group that may use WQM and holds nothing, none.
    ASSERT_EQ(FpBanco->Psql(R"SQL(
INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (10, 60);
UPDATE gxr.glb_usuario SET conssituacao = 31 WHERE codusuario = 62;
INSERT INTO gxr.glb_usuario (codusuario, login, nome, consgrupo) VALUES (12, 'grupo.12', 'QUALIDADE', 83);
INSERT INTO gxr.glb_sistemagrupo (codsistema, codgrupo, consativo) VALUES (13, 12, 1);
INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (12, 62);
INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (60, 1), (62, 1);
)SQL").iCodigo, 0);
    const QStringList LslParametrizacao{"Parametrização", "  Gestores", "  Processos", "  Perspectivas", "  Indicadores"};
    const QStringList LslMedicao{"Medição", "  Alimentação", "  Importação", "  Automático GCO (Real x Previsto)",
                                 "  Automático Adimplência", "  Automático GCO", "  Automático Causa Trabalhista"};
    struct TCaso {
        const char *sPapel;
        QStringList slVisiveis;
    } const LaCasos[] = {{"adm", LslParametrizacao + LslMedicao}, {"ana", LslParametrizacao}, {"ina", {}}};
    for (const TCaso &LCaso : LaCasos) {
        TFWQMMain *LpJanela = Entra(LCaso.sPapel);
        ASSERT_NE(LpJanela, nullptr) << LCaso.sPapel;
        EXPECT_EQ(Visiveis(LpJanela), LCaso.slVisiveis) << LCaso.sPapel;
        // The rest of the bar is everyone's, the company selector never empty.
        EXPECT_TRUE(LpJanela->dxBarManager1Bar1->isVisible());
        EXPECT_TRUE(LpJanela->acHistoricoVersoes->isVisible());
        EXPECT_TRUE(LpJanela->ActionSair->isVisible());
        EXPECT_TRUE(LpJanela->edEmpresaEscolhe->isVisible());
        EXPECT_EQ(LpJanela->edEmpresaEscolhe->ValorInteiro(), 1) << LCaso.sPapel;
        EXPECT_EQ(dmPrincipal->Empresa()->CodEmpresa(), 1);
        CapturaJanela(LpJanela, QStringLiteral("wqm-menus-") + QLatin1String(LCaso.sPapel));
        TFAux_IniciaAplicacao::EncerraAplicacao();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An entry whose module this installation does not have says so, in a whole sentence.
TEST_F(TWQM, OpcaoSemModuloDizQueNaoEstaDisponivel)
{
    TkvRoteiroMensagens LRoteiro;
    TFWQMMain *LpJanela = Entra("ana");
    ASSERT_NE(LpJanela, nullptr);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 0) << LRoteiro.Ultima().sTexto.toStdString();
    const int LiAbas = Abas(LpJanela)->count();
    LpJanela->AbreModuloMenu(LpJanela->acMedicao_Importacao, QStringLiteral("TdmWQM_NaoInstalado"));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("A opção Importação não está disponível nesta instalação.")))
        << LRoteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Abas(LpJanela)->count(), LiAbas);
}

TEST_F(TWQM, HistoricoUmaAbaEmpresaChegaAsDuasListasESairFechaTudo)
{
    TFWQMMain *LpJanela = Entra("ana");
    ASSERT_NE(LpJanela, nullptr);
    // "Gestores" opens the managers' register in a tab of its own; closing it leaves "Principal".
    {
        TkvRoteiroMensagens LRoteiro;
        LpJanela->acParam_Gestor->trigger();
        EXPECT_EQ(LRoteiro.Mensagens().size(), 0);
        ASSERT_EQ(Abas(LpJanela)->count(), 2);
        Abas(LpJanela)->setCurrentIndex(1);
        LpJanela->findChild<QToolButton *>("btFechaAba")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Abas(LpJanela)->count(), 1);
    }
    // "Histórico de versões" twice: one tab. Ana sees the notes meant for users, not the
    // support's (boolmostrati 0) nor those kept from users, newest release first.
    LpJanela->acHistoricoVersoes->trigger();
    LpJanela->acHistoricoVersoes->trigger();
    ASSERT_EQ(Abas(LpJanela)->count(), 2);
    auto *LpHistorico = qobject_cast<TFGXR_HistoricoVersao *>(LpJanela->FormDaAba(1));
    ASSERT_NE(LpHistorico, nullptr);
    EXPECT_EQ(Abas(LpJanela)->tabText(1), "Histórico de Versões dos Aplicativos");
    QTreeWidget *LpGrade = LpHistorico->cxGPesq();
    QTRY_COMPARE(LpGrade->topLevelItemCount(), 2);
    EXPECT_EQ(LpGrade->topLevelItem(0)->text(0), "Versão: 1.1 - 20/11/2026");
    EXPECT_EQ(LpGrade->topLevelItem(1)->text(0), "Versão: 1.0 - 01/09/2026");
    QTreeWidgetItem *LpAplicativo = LpGrade->topLevelItem(0)->child(0);
    EXPECT_EQ(LpAplicativo->text(0), "Aplicativo: WQM");
    ASSERT_EQ(LpAplicativo->childCount(), 2);
    EXPECT_EQ(LpAplicativo->child(0)->text(0), "Módulo: Medição");
    EXPECT_EQ(LpAplicativo->child(0)->childCount(), 2);
    EXPECT_EQ(LpAplicativo->child(1)->text(0), "Módulo: Parametrização");
    EXPECT_EQ(LpAplicativo->child(1)->child(0)->text(0), "Correção");
    EXPECT_TRUE(LpAplicativo->child(0)->isExpanded());
    EXPECT_TRUE(LpGrade->isHeaderHidden());

    // A second search tab: the example register.
    LpJanela->AbreModulo("TdmExemplo", QString(), QString());
    ASSERT_EQ(Abas(LpJanela)->count(), 3);
    auto *LpExemplo = qobject_cast<T_FormSemPesquisa *>(LpJanela->FormDaAba(2));
    ASSERT_NE(LpExemplo, nullptr);
    LpJanela->AbreModulo("TdmGXR_HistoricoVersao", QString(), QString());
    EXPECT_EQ(Abas(LpJanela)->currentIndex(), 1);
    EXPECT_EQ(Abas(LpJanela)->count(), 3);
    CapturaJanela(LpJanela, "wqm-duas-abas-basic");
    dmKOVA->MudaSkin("Caramel", LpJanela);
    Abas(LpJanela)->setCurrentIndex(2);
    LpExemplo->ActionFiltrar->trigger();
    CapturaJanela(LpJanela, "wqm-duas-abas-caramel");
    dmKOVA->MudaSkin("Basic", LpJanela);

    // Company 2: the access control, the current company, the session context and both lists.
    ASSERT_EQ(FpBanco->Psql("INSERT INTO gxr.glb_sistemaversaomuda (idsistemaversao, item, modulo, alteracao, boolmostrausuario,"
                            " boolmostrati) VALUES (2, 9, 'Medição', 'Nova nota', 1, 1)").iCodigo, 0);
    LpJanela->edEmpresaEscolhe->SetEditValue(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(TkvControleAcesso::Instancia()->KOVAOptions().CodigoEmpresa(), 2);
    EXPECT_EQ(dmPrincipal->Empresa()->CodEmpresa(), 2);
    const auto LContexto = dmPrincipal->SessaoORCL->ExecuteQuery(
        "SELECT current_setting('kova.codempresa') || '|' || current_setting('kova.empresa')", true);
    EXPECT_EQ(LContexto->FieldAsString(0), "2|Kova Segurança Ltda");
    for (QWidget *LpForm : {static_cast<QWidget *>(LpHistorico), static_cast<QWidget *>(LpExemplo)}) {
        auto *LpModulo = qobject_cast<T_DMBase *>(qobject_cast<T_FormSemPesquisa *>(LpForm)->Dados()->Objeto());
        ASSERT_NE(LpModulo, nullptr);
        EXPECT_EQ(LpModulo->EmpresaTrocada(), 2) << LpModulo->metaObject()->className();
    }
    // The history was read again: the new note is there.
    EXPECT_EQ(LpGrade->topLevelItem(0)->child(0)->child(0)->childCount(), 3);

    // A form that refuses keeps its tab; "Sair" closes every tab with its form.
    LpHistorico->SetPodeFechar(false);
    Abas(LpJanela)->setCurrentIndex(1);
    LpJanela->findChild<QToolButton *>("btFechaAba")->click();
    EXPECT_EQ(Abas(LpJanela)->count(), 3);
    QPointer<QWidget> LpHistoricoVivo = LpHistorico, LpExemploVivo = LpExemplo;
    QPointer<TFWQMMain> LpJanelaViva = LpJanela;
    LpJanela->ActionSair->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(LpJanelaViva.isNull() || !LpJanelaViva->isVisible());
    EXPECT_TRUE(LpHistoricoVivo.isNull());
    EXPECT_TRUE(LpExemploVivo.isNull());
}

TEST_F(TWQM, AdministradorDoFabricanteVeTambemAsNotasInternas)
{
    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE codusuario = 61").iCodigo, 0);
    TFWQMMain *LpJanela = Entra("ana");
    ASSERT_NE(LpJanela, nullptr);
    LpJanela->acHistoricoVersoes->trigger();
    auto *LpHistorico = qobject_cast<TFGXR_HistoricoVersao *>(LpJanela->FormDaAba(1));
    ASSERT_NE(LpHistorico, nullptr);
    QTreeWidget *LpGrade = LpHistorico->cxGPesq();
    QTRY_COMPARE(LpGrade->topLevelItemCount(), 2);
    // Medição of 1.1: the two users' notes and the support's one; the note kept from users
    // stays out (the fixed filter).
    QTreeWidgetItem *LpMedicao = LpGrade->topLevelItem(0)->child(0)->child(0);
    EXPECT_EQ(LpMedicao->text(0), "Módulo: Medição");
    EXPECT_EQ(LpMedicao->childCount(), 3);
}

TEST_F(TWQM, MenuDeTabelasDeParametrosAbreOEditorDeTabela)
{
    // WQM's bar does not show it, but the menu is built and opens the table editor.
    ASSERT_EQ(FpBanco->Psql("INSERT INTO gxr.glb_sistemamenuparam (idsistema, iddicionario, ordem, boolbegingroup)"
                            " SELECT 13, coddicionario, 1, 1 FROM gxr.glb_dicionario WHERE nometabela = 'VW_DEMO_EXEMPLO'")
                  .iCodigo, 0);
    TFWQMMain *LpJanela = Entra("ana");
    ASSERT_NE(LpJanela, nullptr);
    QList<QAction *> LaItens = LpJanela->_MenuParametros->actions();
    ASSERT_EQ(LaItens.size(), 2);
    EXPECT_TRUE(LaItens[0]->isSeparator());
    EXPECT_EQ(LaItens[1]->toolTip(), "VW_DEMO_EXEMPLO");
    LaItens[1]->trigger();
    ASSERT_EQ(Abas(LpJanela)->count(), 2);
    auto *LpForm = qobject_cast<T_FormSemPesquisa *>(LpJanela->FormDaAba(1));
    ASSERT_NE(LpForm, nullptr);
    EXPECT_EQ(LpForm->Dados()->TabelaBase(), "VW_DEMO_EXEMPLO");
    EXPECT_EQ(QString::fromLatin1(LpForm->Dados()->Objeto()->metaObject()->className()), "T_DMMemoria");
    // Asked again, the same tab.
    LaItens[1]->trigger();
    EXPECT_EQ(Abas(LpJanela)->count(), 2);

    // From the first activation on, the application's errors are the window's: the system
    // error box titled with the application's title.
    TkvRoteiroMensagens LRoteiro;
    TkvAplicacao::TrataExcecao(LpForm, std::runtime_error("Falha de teste"));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, IkvAplicacao::Titulo());
    EXPECT_TRUE(IkvAplicacao::Titulo().startsWith("WQM (Versão "));
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Falha de teste")) << LRoteiro.Ultima().sTexto.toStdString();
    // The controller's handler, which wrote its errors to the log, is no longer the one.
    EXPECT_TRUE(TkvLogAplicacao::Le(TkvLogAplicacao::ArquivoDoAno()).isEmpty());
}

TEST_F(TWQM, AjudaMostraOPDFDentroESemLinhasNaoHaAjuda)
{
    TFWQMMain *LpJanela = Entra("ana");
    ASSERT_NE(LpJanela, nullptr);
    EXPECT_TRUE(LpJanela->acAjuda->isVisible());
    ASSERT_EQ(LpJanela->bbAjuda->actions().size(), 1);
    QAction *LpManual = LpJanela->bbAjuda->actions().constFirst();
    EXPECT_EQ(LpManual->text(), "Manual Do Wqm");
    EXPECT_EQ(LpManual->toolTip(), "Atualizada em 20/11/26");
    LpManual->trigger();
    TFKOVA_Documento_Mostra *LpVisor = LpJanela->findChild<TFKOVA_Documento_Mostra *>();
    ASSERT_NE(LpVisor, nullptr);
    EXPECT_TRUE(LpVisor->isVisible());
    EXPECT_TRUE(LpVisor->pdfVisualizador()->isVisible());
    EXPECT_EQ(LpVisor->Documento()->pageCount(), 1);
    EXPECT_EQ(LpVisor->windowTitle(), "Manual Do Wqm");
    LpVisor->resize(900, 700);
    // The viewer draws its pages in the background: the manual's text appears on the page.
    auto LTinta = [LpVisor] {
        const QImage LImagem = LpVisor->grab().toImage();
        int LiEscuros = 0;
        for (int LiY = 0; LiY < LImagem.height(); LiY += 2)
            for (int LiX = 0; LiX < LImagem.width(); LiX += 2)
                LiEscuros += qGray(LImagem.pixel(LiX, LiY)) < 60 ? 1 : 0;
        return LiEscuros;
    };
    QTRY_VERIFY_WITH_TIMEOUT(LTinta() > 200, 10000);
    Captura(LpVisor, "wqm-ajuda");
    TFAux_IniciaAplicacao::EncerraAplicacao();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(FpBanco->Psql("DELETE FROM gxr.glb_ajuda").iCodigo, 0);
    LpJanela = Entra("ana");
    ASSERT_NE(LpJanela, nullptr);
    EXPECT_FALSE(LpJanela->acAjuda->isVisible());
    EXPECT_TRUE(LpJanela->bbAjuda->isEmpty());
}

TEST_F(TWQM, ModuloEEmpresaPelaLinhaDeComando)
{
    // Company 12, released to Ana; company 13 is not.
    ASSERT_EQ(FpBanco->Psql(R"SQL(
INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento) VALUES
  (12, 'Kova Facilities Ltda', 'KOVA FAC', '11555999000100'), (13, 'Outra Empresa Ltda', 'OUTRA', '22333444000155');
INSERT INTO gxr.glb_empresa (codempresa, codmatriz, conssituacao) VALUES (12, 12, 54), (13, 13, 51);
INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (61, 12);
)SQL").iCodigo, 0);
    TFWQMMain *LpJanela = Entra("ana", {"md=5", "e=3", "e=12"});
    ASSERT_NE(LpJanela, nullptr);
    EXPECT_TRUE(dmPrincipal->ExecutandoComParametro());
    EXPECT_EQ(dmPrincipal->ModuloPorParametro(), 5);
    EXPECT_FALSE(LpJanela->dxBarManager1Bar1->isVisible());
    EXPECT_FALSE(LpJanela->edEmpresaEscolhe->isVisible());
    EXPECT_EQ(TkvControleAcesso::Instancia()->KOVAOptions().CodigoEmpresa(), 12);
    EXPECT_EQ(dmPrincipal->Empresa()->CodEmpresa(), 12);
    EXPECT_TRUE(dmPrincipal->Empresa()->Bloqueada());
    EXPECT_EQ(Abas(LpJanela)->count(), 1);
    TFAux_IniciaAplicacao::EncerraAplicacao();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A company not released to the user is refused; the selector keeps to hers.
    TkvRoteiroMensagens LRoteiro;
    LpJanela = Entra("ana", {"e=13"});
    ASSERT_NE(LpJanela, nullptr);
    ASSERT_FALSE(LRoteiro.Mensagens().isEmpty());
    EXPECT_TRUE(LRoteiro.Mensagens()[0].sTexto.contains("A empresa 13 não está liberada para o seu usuário."))
        << LRoteiro.Mensagens()[0].sTexto.toStdString();
    EXPECT_NE(TkvControleAcesso::Instancia()->KOVAOptions().CodigoEmpresa(), 13);
    EXPECT_EQ(LpJanela->edEmpresaEscolhe->ValorInteiro(), 1);
}

}  // namespace
