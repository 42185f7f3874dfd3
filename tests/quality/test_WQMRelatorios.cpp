// WQM's report button on the demo database: its menu over fixture menus, the preview, the PDF
// export, the e-mail through a local SMTP server, parameters bound by type, the main data
// module's report lookups, and the button on the indicators' screen as a user meets it.
// Screenshots of the menu and of a preview go to CAPTURAS_DIR.
#include "PrincipalTeste.h"

#include "GXR_HistoricoVersao.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"
#include "WQMIndicador.h"
#include "WQMModulos.h"
#include "WQMRelatorios.h"

#include "FORMBasePesquisa.h"
#include "KOVADMBase.h"
#include "KOVAControleAcesso.h"
#include "KOVA_EnviaEmail.h"
#include "kvArquivos.h"
#include "kvEnvioSMTP.h"
#include "kvFROracle.h"
#include "kvMotorRelatorio.h"
#include "kvRelPrevia.h"
#include "kvRelatorioTela.h"
#include "kvRoteiroMensagens.h"

#include "kvRelDefinicao.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Pending events run before the grab so that layout and painting are up to date in the image.
// CAPTURAS_DIR must be a string literal, because it is joined to "/" at compile time.
void Captura(QWidget &poJanela, const char *psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QApplication::processEvents();
    poJanela.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// The administrator on a fresh copy of the demo database, company 1 selected, the program's
// report engine installed and the buttons in WQM's mode.
struct TAmbiente {
    // P is already built when this body runs, since members are initialised first, so its data
    // module can be published in the global dmPrincipal. The default mode has to be set before a
    // test creates its buttons. Fixing the default locale to Brazilian Portuguese keeps formatting
    // that relies on it independent of the machine.
    TAmbiente()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        dmPrincipal = P.dm.get();
        P.dm->kvControleAcesso->SetSession(P.dm->SessaoORCL);
        P.dm->SetEmpresaSelecionada(1);
        kvRelatorioTela::InstalaMotor();
        TkvBotaoRelatorio::DefineModoPadrao(TkvModoBotaoRelatorio::Proprio);
    }
    // This body runs before P is destroyed, so the previews go while the database module still
    // exists. They are collected first and deleted afterwards, and held by QPointer: if deleting
    // one takes another with it, that entry becomes null and its delete does nothing. The default
    // mode and dmPrincipal outlive the object, so they are put back for the next test.
    ~TAmbiente()
    {
        QList<QPointer<QWidget>> LaPrevias;
        for (QWidget *LpJanela : QApplication::topLevelWidgets())
            if (qobject_cast<TFkvRelPrevia *>(LpJanela))
                LaPrevias << LpJanela;
        qDeleteAll(LaPrevias);
        TkvBotaoRelatorio::DefineModoPadrao(TkvModoBotaoRelatorio::Tela);
        dmPrincipal = nullptr;
    }
    // The engine belongs to the access control object. Tests load templates straight into it, and
    // the button then shows what it finds there.
    IkvMotorRelatorio &Motor() { return *P.dm->kvControleAcesso->MotorRelatorio(); }

    TPrincipalTeste P{QStringLiteral("admin")};
};

// The previews the button opened, newest last.
QList<TFkvRelPrevia *> Previas()
{
    QList<TFkvRelPrevia *> LaPrevias;
    // Only visible windows count, so a preview closed but not yet deleted is left out here; the
    // destructor of TAmbiente looks for hidden ones as well.
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpPrevia = qobject_cast<TFkvRelPrevia *>(LpJanela); LpPrevia && LpPrevia->isVisible())
            LaPrevias << LpPrevia;
    return LaPrevias;
}

// Pages are joined by a line break. A one-page report therefore gives exactly its page text, which
// lets tests compare the whole string.
QString TextoTodo(const TkvRelDocumento &pDoc)
{
    QStringList LaPaginas;
    for (int p = 0; p < pDoc.Paginas(); ++p)
        LaPaginas << pDoc.TextoPagina(p);
    return LaPaginas.join(u'\n');
}

// The menu as text: items separated by "|", a sub-menu's items in braces.
QString Estrutura(const QMenu *poMenu)
{
    // Recurses into each sub-menu, so an empty heading shows as its title followed by "{}". Order
    // and nesting are both part of the string, and one comparison covers the whole menu.
    QStringList LaItens;
    for (QAction *LpAcao : poMenu->actions())
        LaItens << (LpAcao->menu() ? LpAcao->text() + '{' + Estrutura(LpAcao->menu()) + '}' : LpAcao->text());
    return LaItens.join(u'|');
}

// A report without datasets, titled psTitulo.
QByteArray Modelo(const QString &psTitulo)
{
    // One arg call fills both places of %1, the report's name and its only text. The title goes in
    // unescaped, so it must not contain XML markup characters.
    return QStringLiteral("<relatorio nome=\"%1\"><pagina papel=\"A4\"/><banda tipo=\"titulo\" altura=\"10\">"
                          "<objeto tipo=\"texto\" x=\"0\" y=\"0\" largura=\"150\" altura=\"8\">%1</objeto></banda>"
                          "</relatorio>")
        .arg(psTitulo)
        .toUtf8();
}

// Opens the button's menu with a click, saves the screen with the menu over it, and picks the
// first entry.
void AbreMenuEEscolhe(QWidget &poTela, TkvBotaoRelatorio &poBotao, const char *psCaptura)
{
    // The timer is armed before the click because an open menu can hold the click in its own event
    // loop, and the callback runs inside that loop. It captures by reference, so it has to run
    // before this function returns.
    QTimer::singleShot(150, [&] {
        QMenu *LpMenu = poBotao.Menu();
        if (LpMenu->isVisible()) {
            // Grabbing the screen leaves out the menu, which is a window of its own, so the menu
            // is grabbed separately and painted at its position translated to the screen's
            // coordinates.
            QPixmap LTela = poTela.grab();
            QPainter LPintor(&LTela);
            LPintor.drawPixmap(poTela.mapFromGlobal(LpMenu->pos()), LpMenu->grab());
            // The painter must let go of the pixmap before it is saved.
            LPintor.end();
            QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
            LTela.save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psCaptura) + QStringLiteral(".png"));
        }
        // Triggering an action from code does not close the menu, hence the explicit close that
        // ends its event loop.
        LpMenu->actions().first()->trigger();
        LpMenu->close();
    });
    QTest::mouseClick(&poBotao, Qt::LeftButton);
}

}  // namespace

TEST(WQMRelatorios, MenuDasEntradasAtivasAbaixoDoCodigo)
{
    // Without a database server the test returns early and counts as passed; the other tests here
    // do the same.
    if (!TServidorTeste::Disponivel())
        return;
    TAmbiente A;
    // 900: a sub-menu with empty headings before, between and after its reports, an inactive
    // branch and an inactive report; 910: headings only; 920: an entry with its own report.
    A.P.Psql(QStringLiteral(
        "INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, consativo, descrmenu, codrelatorio, codsistema) VALUES "
        "(900, NULL, 1, 59, 1, 'Raiz', NULL, 13), "
        "(901, 900, 1, 80, 1, 'Vazio antes', NULL, 13), "
        "(902, 900, 2, 56, 1, 'Ativo', 20, 13), "
        "(903, 900, 3, 80, 1, 'Grupo', NULL, 13), "
        "(904, 903, 2, 56, 1, 'No grupo', 20, 13), "
        "(905, 903, 1, 80, 1, 'Vazio no grupo', NULL, 13), "
        "(906, 900, 4, 80, 0, 'Ramo inativo', NULL, 13), "
        "(907, 906, 1, 56, 1, 'Sob ramo inativo', 20, 13), "
        "(908, 900, 5, 56, 1, 'Relatório inativo', 21, 13), "
        "(909, 900, 6, 80, 1, 'Vazio no meio', NULL, 13), "
        "(911, 900, 7, 56, 0, 'Entrada inativa', 20, 13), "
        "(912, 900, 8, 80, 1, 'Vazio por último', NULL, 13), "
        "(910, NULL, 2, 59, 1, 'Só títulos', NULL, 13), "
        "(913, 910, 1, 80, 1, 'Título A', NULL, 13), "
        "(914, 910, 2, 80, 1, 'Título B', NULL, 13), "
        "(920, NULL, 3, 56, 1, 'Com relatório próprio', 20, 13)"));
    // In menu 900 the empty headings 901 and 909 disappear, while 912 stays as the last entry and
    // 905 stays inside its group. The inactive branch 906 takes its active child 907 with it, and
    // 908 drops out because report 21 is inactive.
    const struct {
        int iMenu;
        const char *sEstrutura;
    } LaCasos[] = {
        {900, "Ativo|Grupo{Vazio no grupo{}|No grupo}|Vazio por último{}"},
        {910, "Título B{}"},  // headings only: the last one stays, and the button with it
        {920, "Com relatório próprio"},
        {902, "Ativo"},
        {908, ""},            // its own report inactive
        {911, ""},            // the entry itself inactive
        {CiMenuRelatoriosMedicao, "Indicadores do painel|Gráficos{}"},
        {4242, ""},
    };
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.iMenu);
        TkvBotaoRelatorio LBotao;
        LBotao.KOVAOptions.CodigoMenu = LCaso.iMenu;
        LBotao.PrepareMenu();
        EXPECT_EQ(Estrutura(LBotao.Menu()), QString::fromUtf8(LCaso.sEstrutura));
        // With a null ancestor isVisibleTo equals isVisible. The test never calls show, so the
        // parentless button is expected to be on screen exactly when its menu has entries.
        EXPECT_EQ(LBotao.isVisibleTo(nullptr), *LCaso.sEstrutura != 0);
    }
    // The items carry their codes; a click remembers them and shows the report.
    TkvBotaoRelatorio LBotao;
    LBotao.KOVAOptions.CodigoMenu = 900;
    LBotao.PrepareMenu();
    // value(0) gives null on an empty list, and the cast keeps it null, so a missing item ends at
    // the assertion below instead of crashing.
    auto *LpItem = qobject_cast<TkvReportButtonMenuItem *>(LBotao.Menu()->actions().value(0));
    ASSERT_NE(LpItem, nullptr);
    EXPECT_EQ(LpItem->CodigoMenu, 902);
    EXPECT_EQ(LpItem->CodigoRelatorio, 20);
    LpItem->trigger();
    // The selection is read from the button after the click, so both the menu entry and its report
    // must have been stored there, not just kept in the item.
    EXPECT_EQ(LBotao.CodMenuSelecionado(), 902);
    EXPECT_EQ(LBotao.CodRelatorioAtual(), 20);
    ASSERT_EQ(Previas().size(), 1);
    EXPECT_TRUE(TextoTodo(Previas()[0]->Documento()).contains("Postos cobertos no mês"));

    // Without the database the menu stays empty and nothing is raised (GXR's mode raises).
    A.P.dm->SessaoORCL->LogOff();
    // The same button had a filled menu before the session closed; preparing it again has to clear
    // those entries and hide it, not leave the old ones.
    EXPECT_NO_THROW(LBotao.PrepareMenu());
    EXPECT_EQ(LBotao.NumRelatorios(), 0);
    EXPECT_FALSE(LBotao.isVisibleTo(nullptr));
    // Only the mode changes here, so the different outcome with the session still closed comes
    // from the mode alone.
    LBotao.SetModo(TkvModoBotaoRelatorio::Tela);
    EXPECT_ANY_THROW(LBotao.PrepareMenu());
}

TEST(WQMRelatorios, ExportaPDFRelatorioAusenteEModeloDoMotor)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbiente A;
    // Collects the message boxes raised during the test, so that their number, titles and texts
    // can be checked afterwards.
    TkvRoteiroMensagens LRoteiro;
    TkvBotaoRelatorio LBotao;
    const QString LsPasta = A.P.Pasta();

    // A name without extension gets ".PDF"; the file holds the report's pages and title.
    int LiDepois = 0;
    // Counts the calls across the whole test: it must still be 0 after the exports and becomes 1
    // with the one preview shown near the end.
    LBotao.OnAfterReport = [&](TkvBotaoRelatorio *) { ++LiDepois; };
    ASSERT_TRUE(LBotao.ExportToPDF(20, QStringLiteral("Painel da qualidade"), LsPasta + "/relatorio"));
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
    EXPECT_FALSE(QFile::exists(LsPasta + "/relatorio"));
    QPdfDocument LPdf;
    // The extension is appended in capitals, which matters for finding the file where names are
    // case sensitive.
    ASSERT_EQ(LPdf.load(LsPasta + "/relatorio.PDF"), QPdfDocument::Error::None);
    ASSERT_GE(LPdf.pageCount(), 1);
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Title).toString(), "Painel da qualidade");
    EXPECT_EQ(LPdf.metaData(QPdfDocument::MetaDataField::Subject).toString(), "Painel da qualidade");
    const QString LsTexto = LPdf.getAllText(0).text();
    EXPECT_TRUE(LsTexto.contains("Indicadores do painel")) << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains("Postos cobertos no mês")) << "company 1's indicators";
    EXPECT_TRUE(LsTexto.contains("Empresa 1")) << "the report asked the data module for the company";
    EXPECT_EQ(LiDepois, 0) << "only the preview reports back";
    LPdf.close();

    // ".pdf" in any case stays as it is.
    EXPECT_TRUE(LBotao.ExportToPDF(20, "x", LsPasta + "/minusculo.pdf"));
    // Appending without looking at the case would have produced "minusculo.pdf.PDF" instead.
    EXPECT_TRUE(QFile::exists(LsPasta + "/minusculo.pdf"));

    // A missing report: the database error box, and no file, not even an older one.
    QFile LVelho(LsPasta + "/ausente.PDF");
    ASSERT_TRUE(LVelho.open(QIODevice::WriteOnly));
    LVelho.close();
    ASSERT_FALSE(LBotao.ExportToPDF(4242, "x", LsPasta + "/novo"));
    EXPECT_FALSE(QFile::exists(LsPasta + "/novo.PDF"));
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Servidor de banco de dados Oracle não acessível");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Erro reportado pelo sistema!"));
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Relatório código 4242 não encontrado!"));
    // The requested code is remembered even though the report was not found.
    EXPECT_EQ(LBotao.CodRelatorioAtual(), 4242);
    LBotao.ImprimirRelatorio(4242);
    // Printing the missing report adds a second message, and no preview window opens for it.
    EXPECT_EQ(LRoteiro.Mensagens().size(), 2);
    EXPECT_TRUE(Previas().isEmpty());

    // OnBeforeReport aborting: the engine's own template is shown and nothing is read (4242
    // would be reported missing).
    LBotao.OnBeforeReport = [&](int piCodigo, bool &pbAborta) {
        EXPECT_EQ(piCodigo, 4242);
        // The engine is emptied before the new definition is loaded, so nothing from an earlier
        // report remains. Setting pbAborta then makes the button skip its own lookup and use what
        // the engine holds.
        A.Motor().Limpa();
        A.Motor().CarregaDefinicao(Modelo(QStringLiteral("Modelo preparado pela tela")));
        pbAborta = true;
    };
    LBotao.ImprimirRelatorio(4242);
    // The count stays at 2: a lookup of 4242 would have added a third message.
    EXPECT_EQ(LRoteiro.Mensagens().size(), 2);
    ASSERT_EQ(Previas().size(), 1);
    EXPECT_EQ(TextoTodo(Previas()[0]->Documento()), "Modelo preparado pela tela");
    EXPECT_EQ(LiDepois, 1);
    // OnBeforeReport is still set, so the export also uses the prepared template and succeeds for
    // a code that does not exist.
    EXPECT_TRUE(LBotao.ExportToPDF(4242, "x", LsPasta + "/abortado.PDF"));
}

TEST(WQMRelatorios, ParametrosVaoComoValoresDoSeuTipo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbiente A;
    TkvRoteiroMensagens LRoteiro;
    // A date compared with dates, and texts of no declared type that read like SQL: the rows
    // come back only when the date arrived as a date, and the texts as they were written.
    const QByteArray LaModelo = QByteArrayLiteral(R"(<relatorio nome="Parâmetros">
  <dados nome="D">
    <sql>SELECT to_char(v.d, 'dd/mm/yyyy') AS d, :PSQL AS sqltexto, :PCONTA AS conta, :PTELA AS tela,
       (SELECT count(*) FROM gxr.glb_relatorio) AS relatorios
  FROM (VALUES (date '2026-12-16'), (date '2026-12-17')) v(d) WHERE v.d = :PDATA</sql>
    <parametro nome="PDATA" tipo="data" expressao="DataReferencia"/>
    <parametro nome="PSQL" tipo="desconhecido" expressao="'(SELECT count(*) FROM glb_relatorio)'"/>
    <parametro nome="PCONTA" tipo="desconhecido" expressao="2.5 * 2"/>
    <parametro nome="PTELA" tipo="variante" expressao="x"/>
  </dados>
  <banda tipo="detalhe" altura="6" dados="D">
    <objeto tipo="texto" x="0" y="0" largura="190" altura="6">[D.D]|[D.SQLTEXTO]|[D.CONTA]|[D.TELA]</objeto>
  </banda>
</relatorio>)");
    // The query offers two dates and keeps the one equal to PDATA. PSQL must print as the text of
    // a SELECT, not as a count, while PCONTA is calculated before it is bound: 2.5 * 2 prints as
    // 5.
    TkvBotaoRelatorio LBotao;
    // Answers the name used in PDATA's expression with a real QDate, not formatted text. For other
    // names it returns an invalid QVariant, meaning it has no answer.
    LBotao.OnGetValue = [](const QString &psNome, const QVariant &) {
        return psNome == QLatin1String("DataReferencia") ? QVariant(QDate(2026, 12, 17)) : QVariant();
    };
    LBotao.OnBeforeReport = [&](int, bool &pbAborta) {
        A.Motor().Limpa();
        A.Motor().CarregaDefinicao(LaModelo);
        pbAborta = true;
    };
    // PTELA's value is supplied here, in place of what its declared expression would give; the
    // other parameters are left untouched.
    LBotao.OnGetParams = [](const QString &psNome, QVariant &pvValor) {
        if (psNome == QLatin1String("PTELA"))
            pvValor = QStringLiteral("da tela");
    };
    QStringList LaConjuntos;
    LBotao.OnBeforeOpenDataSet = [&](const QString &psNome, IkvConsultaRelatorio &pConsulta) {
        LaConjuntos << psNome;
        // The marker is still in the SQL just before opening, so the date travels as a bound value
        // and is not written into the statement.
        EXPECT_TRUE(pConsulta.SQL().contains(":PDATA"));
    };
    LBotao.ImprimirRelatorio(1);
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(LaConjuntos, QStringList{"D"});
    ASSERT_EQ(Previas().size(), 1);
    // Comparing the whole text also proves that exactly one row came back, the one for 17
    // December.
    EXPECT_EQ(TextoTodo(Previas()[0]->Documento()),
              "17/12/2026|(SELECT count(*) FROM glb_relatorio)|5|da tela");
    EXPECT_FALSE(A.P.dm->kvControleAcesso->OnGetValueParam()) << "the button's answers go with the run";
}

TEST(WQMRelatorios, EnviaEmailComOPDFPelaContaDoUsuario)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbiente A;
    // A random password cannot turn up in a log or message by coincidence, so finding it there
    // later would mean that the code wrote it.
    const QString LsSenha = TextoAleatorio(18);
    // The server demands this account and refuses the one recipient listed last, which is used
    // further down for the failure case.
    TServidorSMTPLocal LServidor{TServidorSMTPLocal::StartTLS, "qualidade@kova.com.br", LsSenha,
                                 {"inexistente@exemplo.com.br"}};
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    // Gives the program the local server's CA file, so that the StartTLS connection can be
    // verified against it.
    LInstalacao.Define("TLS/ArquivoCA", LServidor.ArquivoCA());
    // The source is a static setting whose lambda refers to the local password and server; it has
    // to be replaced before they go out of scope, as the last line does.
    TkvEnvioSMTP::DefineFonteContaUsuario(
        [&] { return TkvContaEmail{"127.0.0.1", "qualidade@kova.com.br", LsSenha, LServidor.Porta()}; });
    QString LsLog;
    // Adds the whole memo to the log at each change. Text that is later cleared or replaced is
    // therefore still there when the password is searched for.
    TFKOVA_EnviaEmail::DefineObservador([&](TFKOVA_EnviaEmail &poJanela) {
        auto *LpMemo = poJanela.findChild<QPlainTextEdit *>("DisplayMemo");
        QObject::connect(LpMemo, &QPlainTextEdit::textChanged, LpMemo, [&, LpMemo] { LsLog += LpMemo->toPlainText(); });
    });
    TkvRoteiroMensagens LRoteiro;
    TkvBotaoRelatorio LBotao;

    // Starts with text so that the empty result below proves that a successful sending clears it.
    QString LsErros = "não mexido";
    ASSERT_TRUE(LBotao.EnviarEmail(20, "Indicadores de dezembro", "diretoria@exemplo.com.br",
                                   "<p>Segue o painel.</p>", LsErros))
        << LsErros.toStdString();
    EXPECT_EQ(LsErros, "");
    ASSERT_EQ(LServidor.Mensagens().size(), 1);
    const QJsonObject LMensagem = LServidor.Mensagens().at(0);
    EXPECT_TRUE(LMensagem["tls"].toBool() && LMensagem["autenticado"].toBool());
    EXPECT_EQ(LMensagem["de"].toString(), "qualidade@kova.com.br");
    EXPECT_EQ(LMensagem["para"].toString(), "diretoria@exemplo.com.br");
    EXPECT_EQ(LMensagem["assunto"].toString(), "Indicadores de dezembro");
    const QJsonArray LAnexos = LMensagem["anexos"].toArray();
    ASSERT_EQ(LAnexos.size(), 1);
    EXPECT_EQ(LAnexos[0]["nome"].toString(), "anexo.pdf");
    // The attachment arrives in base64; "%PDF" is the signature that opens a PDF file, so a file
    // of another kind would fail here.
    EXPECT_TRUE(QByteArray::fromBase64(LAnexos[0]["conteudo"].toString().toLatin1()).startsWith("%PDF"));

    // Through the user's dialog: subject and recipients shown to confirm; "Cancelar" sends nothing.
    for (const char *LsBotao : {"btCancelar", "btEnviar"}) {
        QString LsVisto;
        QTimer LEspera;
        // The confirmation dialog blocks the call that opens it, so a timer polls from within its
        // event loop. Until a modal window with the expected name is active, each tick simply
        // returns.
        QObject::connect(&LEspera, &QTimer::timeout, [&] {
            auto *LpDialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!LpDialogo || LpDialogo->objectName() != "TFKOVA_EnviaEmail_Confirma")
                return;
            // Stopped before the click so that a later tick cannot act on the dialog a second
            // time.
            LEspera.stop();
            LsVisto = LpDialogo->findChild<QLineEdit *>("edAssunto")->text() + " > "
                      + LpDialogo->findChild<QLineEdit *>("edDestinatarios")->text();
            QTest::mouseClick(LpDialogo->findChild<QPushButton *>(LsBotao), Qt::LeftButton);
        });
        LEspera.start(10);
        const bool LbEnviado = LBotao.EnviarEmailUsuario(20, "Painel", "gerencia@exemplo.com.br", "Veja o anexo.");
        EXPECT_EQ(LbEnviado, QLatin1String(LsBotao) == QLatin1String("btEnviar"));
        EXPECT_EQ(LsVisto, "Painel > gerencia@exemplo.com.br");
    }
    // One message from the direct sending and one from "btEnviar"; the cancelled round must not
    // have reached the server.
    ASSERT_EQ(LServidor.Mensagens().size(), 2);
    EXPECT_EQ(LServidor.Mensagens().at(1)["para"].toString(), "gerencia@exemplo.com.br");
    EXPECT_EQ(LServidor.Mensagens().at(1)["anexos"].toArray().size(), 1);

    // A refused recipient comes back in the errors; the password is nowhere.
    EXPECT_FALSE(LBotao.EnviarEmail(20, "Outro", "inexistente@exemplo.com.br", "x", LsErros));
    // 550 is the SMTP reply for a mailbox that is refused, so the server's own answer must reach
    // the caller.
    EXPECT_TRUE(LsErros.contains("550")) << LsErros.toStdString();
    for (const QString &LsVisto : {LsErros, LsLog})
        EXPECT_FALSE(LsVisto.contains(LsSenha));
    for (const TkvMensagemRegistrada &LVista : LRoteiro.Mensagens())
        EXPECT_FALSE(LVista.sTexto.contains(LsSenha));
    // The sending windows stay open after the work is done, so they are found by object name and
    // closed.
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (LpJanela->objectName() == "FKOVA_EnviaEmail")
            LpJanela->close();

    // A missing report sends nothing; the attachments' private folders are gone.
    EXPECT_FALSE(LBotao.EnviarEmail(4242, "x", "diretoria@exemplo.com.br", "x", LsErros));
    EXPECT_EQ(LServidor.Mensagens().size(), 2);
    EXPECT_TRUE(QDir(kvArquivos::CaminhoTemporario()).entryList({"anexo-*"}, QDir::Dirs).isEmpty());
    // Both hooks are static and capture locals of this test by reference; left in place, they
    // would refer to destroyed objects in later tests.
    TFKOVA_EnviaEmail::DefineObservador({});
    TkvEnvioSMTP::DefineFonteContaUsuario({});
}

TEST(WQMRelatorios, BuscaDoModuloPrincipalFalhaComAvisos)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbiente A;
    // The definition stops in the middle of a tag, so the report is found in the table but cannot
    // be parsed. That separates the reading error from the one for a missing code.
    A.P.Psql(QStringLiteral("INSERT INTO gxr.glb_relatorio (codrelatorio, descrrelatorio, relatorio) "
                            "VALUES (30, 'Estragado', convert_to('<relatorio><banda tipo=', 'UTF8'))"));
    TkvRoteiroMensagens LRoteiro;
    const struct {
        int iRelatorio;
        bool bLogado;
        const char *sCabecalho;
        const char *sTexto;
    } LaCasos[] = {
        {4242, true, "Não foi possível gerar o relatório solicitado.", "Relatório 4242 não foi localizado no banco de dados."},
        {30, true, "Leitura do relatório 30 do banco de dados", "Não foi possível recuperar o relatório do banco de dados."},
        {20, false, "Não foi possível gerar o relatório solicitado.", ""},
    };
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.iRelatorio);
        // Nothing in the loop logs on again, so the case without a connection has to be the last
        // one.
        if (!LCaso.bLogado)
            A.P.dm->SessaoORCL->LogOff();
        // Messages accumulate over the cases; counting from here shows that each failure raises
        // exactly one box, not one per layer it passes through.
        const qsizetype LiAntes = LRoteiro.Mensagens().size();
        EXPECT_FALSE(A.P.dm->BuscaRelatorioKOVA(LCaso.iRelatorio, nullptr, QString(), QString()));
        ASSERT_EQ(LRoteiro.Mensagens().size(), LiAntes + 1);
        EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Geração de relatório");
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QString::fromUtf8(LCaso.sCabecalho))) << LRoteiro.Ultima().sTexto.toStdString();
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QString::fromUtf8(LCaso.sTexto)));
    }
    // Report files kept in glb_blob: found, missing, unreadable, and no connection, each in an
    // error box under the same title.
    A.P.dm->SessaoORCL->LogOn();
    // Blob 71 is a copy of report 1's definition, which gives the lookup a readable file to load;
    // 72 is cut off in the same way as report 30.
    A.P.Psql(QStringLiteral("INSERT INTO gxr.glb_blob (codblob, descricao, conteudoblob) VALUES "
                            "(71, 'Relatório em arquivo', (SELECT relatorio FROM gxr.glb_relatorio WHERE codrelatorio = 1)),"
                            " (72, 'Estragado', convert_to('<relatorio><banda tipo=', 'UTF8'))"));
    const struct {
        int iBlob;
        bool bLogado;
        const char *sTexto;  // empty: found and loaded
    } LaBlobs[] = {
        {71, true, ""},
        {4343, true, "Relatório 4343 não foi localizado no banco de dados."},
        {72, true, "Leitura do relatório 72 do banco de dados"},
        {71, false, "Não foi possível gerar o relatório solicitado."},
    };
    for (const auto &LCaso : LaBlobs) {
        SCOPED_TRACE(LCaso.iBlob);
        if (!LCaso.bLogado)
            A.P.dm->SessaoORCL->LogOff();
        const qsizetype LiAntes = LRoteiro.Mensagens().size();
        const bool LbAchou = A.P.dm->BuscaRelatorioDURN(LCaso.iBlob, nullptr, QString(), QString());
        // The return value must agree with the table: true just for the case with no expected
        // message.
        EXPECT_EQ(LbAchou, !*LCaso.sTexto);
        if (!*LCaso.sTexto) {
            EXPECT_EQ(LRoteiro.Mensagens().size(), LiAntes);
            // Reads the definition back from the engine, so success means that the file was really
            // loaded there and not merely located.
            EXPECT_EQ(TkvRelDefinicao::Le(A.Motor().Definicao()).sNome, "Contratos ativos");
            continue;
        }
        ASSERT_EQ(LRoteiro.Mensagens().size(), LiAntes + 1);
        EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "Geração de relatório");
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QString::fromUtf8(LCaso.sTexto))) << LRoteiro.Ultima().sTexto.toStdString();
    }
    // The button says the same of an unreadable template.
    A.P.dm->SessaoORCL->LogOn();
    // Depends on the LogOn just above, since the last blob case closed the session; without it the
    // export would fail for lack of a connection and not because of the template.
    TkvBotaoRelatorio LBotao;
    EXPECT_FALSE(LBotao.ExportToPDF(30, "x", A.P.Pasta() + "/estragado"));
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Leitura do relatório 30 do banco de dados"));
}

TEST(WQMRelatorios, BotaoDaTelaDeIndicadores)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbiente A;
    TkvRoteiroMensagens LRoteiro;
    // Comes before ExecuteDock, which opens the screen from a class name given as text.
    WQMModulosBSC();
    auto *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("TdmWQM_indicador"), 0, QString(), QString(), false, false);
    ASSERT_NE(qobject_cast<TdmWQM_indicador *>(LpModulo), nullptr);
    LpModulo->FinalizaApresentacao(true);
    auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    LpForm->ActionFiltrar->trigger();
    TkvBotaoRelatorio *LpBotao = LpForm->cxbbRelatorios;
    EXPECT_EQ(LpBotao->KOVAOptions.CodigoMenu, CiMenuRelatoriosIndicador);
    EXPECT_EQ(LpBotao->Modo(), TkvModoBotaoRelatorio::Proprio);
    ASSERT_EQ(Estrutura(LpBotao->Menu()), "Indicadores do painel");
    // A fixed size keeps the captured images comparable from one run to the next.
    LpForm->resize(1000, 520);
    LpForm->show();
    // Showing a window is asynchronous, so the test waits until it is exposed before checking the
    // button and grabbing the screen.
    QTest::qWaitForWindowExposed(LpForm);
    ASSERT_TRUE(LpBotao->isVisible());

    // The user opens the menu and picks the report; the preview opens beside the screen.
    AbreMenuEEscolhe(*LpForm, *LpBotao, "wqm_relatorios_menu");
    // Keeps processing events until the preview appears, instead of assuming that it is open as
    // soon as the click returns.
    QTRY_COMPARE(Previas().size(), 1);
    TFkvRelPrevia *LpPrevia = Previas()[0];
    EXPECT_TRUE(TextoTodo(LpPrevia->Documento()).contains("Processo: Prestação de serviços de limpeza"));
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
    LpPrevia->resize(1400, 760);
    Captura(*LpPrevia, "wqm_relatorios_previa");

    // The measurement screen's menu, on a bar of its own: the inactive report left out, the
    // heading-only sub-menu kept as the last entry.
    QWidget LBarra;
    // The bar owns the button and is destroyed before A, so the button is gone while the database
    // module still exists.
    auto *LpMedicao = new TkvBotaoRelatorio(&LBarra);
    LpMedicao->KOVAOptions.CodigoMenu = CiMenuRelatoriosMedicao;
    LpMedicao->PrepareMenu();
    EXPECT_EQ(Estrutura(LpMedicao->Menu()), "Indicadores do painel|Gráficos{}");
    LBarra.resize(420, 160);
    LBarra.show();
    QTest::qWaitForWindowExposed(&LBarra);
    AbreMenuEEscolhe(LBarra, *LpMedicao, "wqm_relatorios_menu_medicao");
    // The first preview is still open, so the second report brings the count to 2.
    QTRY_COMPARE(Previas().size(), 2);
    // The screens are deleted here, while dmPrincipal and the session are still valid; the
    // destructor of A resets them only after this.
    for (T_DMBase *LpAberto : T_DMBase::ModulosAbertos())
        delete LpAberto;
}

TEST(WQMRelatorios, HistoricoDeVersoesDoWQMOfereceOsSeus)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbiente A;
    // The new entry hangs from menu 793 and belongs to system 13, so it can only appear when the
    // program runs as that system.
    A.P.Psql(QStringLiteral("INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, codrelatorio, codsistema) "
                            "VALUES (930, 793, 1, 56, 'Mudanças por versão', 20, 13)"));
    // Bound to WQM the screen offers WQM's history reports; unbound (GXR) it has no entry.
    for (const int LiSistema : {13, -1}) {
        SCOPED_TRACE(LiSistema);
        // The system is set before the screen is opened, because the screen prepares its report
        // menu while it is being presented.
        A.P.dm->kvControleAcesso->KOVAOptions().SetCodigoSistema(LiSistema);
        T_DMBase *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("TdmGXR_HistoricoVersao"), 0, QString(), QString(), false, true);
        ASSERT_NE(qobject_cast<TdmGXR_HistoricoVersao *>(LpModulo), nullptr);
        LpModulo->FinalizaApresentacao(true);
        auto *LpForm = qobject_cast<TFGXR_HistoricoVersao *>(LpModulo->FormPesq());
        ASSERT_NE(LpForm, nullptr);
        // With -1 the same database row is present but must not be offered, so the menu is empty
        // and the button hidden.
        EXPECT_EQ(Estrutura(LpForm->cxbbRelatorios()->Menu()), LiSistema == 13 ? "Mudanças por versão" : "");
        EXPECT_EQ(LpForm->cxbbRelatorios()->isVisibleTo(LpForm), LiSistema == 13);
        // Deleted in each round so that the next one starts without the previous history screen
        // and its already prepared menu.
        delete LpModulo;
    }
}
