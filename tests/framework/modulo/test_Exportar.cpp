// The export dialog on the example module's grouped grid, as a user drives it: the three kinds
// read back, a group closed on the screen, the program folder refused, the name given the
// kind's extension, Cancelar; the HTML viewer and its print dialogs; "Imprimir" of the form.
#include "ModuloTeste.h"
#include "JanelaTeste.h"
#include "LerPlanilha.h"

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVAExportar.h"
#include "KOVArelhtml.h"
#include "kvArquivos.h"
#include "kvModeloGrade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The example list with one row more whose name holds markup, ";" and quotes, grouped by
// company, the second company's group closed.
struct TGradeAgrupada : TModuloTeste {
    TGradeAgrupada()
    {
        Psql("INSERT INTO gxr.demo_exemplo (codexemplo, codempresa, nome, valor, datacadastro, boolativo) "
             "VALUES (6, 2, '<b>x</b> a;\"b\"', 1234.5, '2024-05-06 00:00', 1)");
        LpModulo = T_DMBase::ExecuteDock(QStringLiteral("TdmExemplo"), 10, QString(), QString(), false, false);
        LpModulo->FinalizaApresentacao(true);
        pForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
        pForm->resize(1000, 460);
        pForm->ActionFiltrar->trigger();
        pGrade = pForm->Grade();
        pGrade->AgrupaPor(QStringLiteral("CODEMPRESA"));
        pGrade->collapse(pGrade->model()->index(1, 0));
        TFkovaExportar::DefinePastaSistema(FSistema.path());
        TFkovaExportar::DefineAbridor([this](const QString &psArquivo) { aAbertos << psArquivo; });
    }
    ~TGradeAgrupada()
    {
        TFkovaExportar::DefineObservador({});
        TFkovaExportar::DefineAbridor({});
        TFkovaExportar::DefinePastaSistema(QString());
    }
    // Runs pfAbre with the dialog answered: kind, name, "Expandir"; then OK.
    void Exporta(const std::function<void()> &pfAbre, int piTipo, const QString &psArquivo, bool pbExpandir)
    {
        TFkovaExportar::DefineObservador([=](TFkovaExportar &D) {
            if (D.edTipoArquivo->isEnabled())
                D.edTipoArquivo->setCurrentIndex(piTipo);
            D.edNomeArquivo->setText(psArquivo);
            D.ckExpandir->setChecked(pbExpandir);
            FotoJanela(D, "exportar-dialogo");
            D.buOK->click();
            if (D.isVisible())
                D.buCancelar->click();
        });
        pfAbre();
    }
    QString Arquivo(const char *psNome) const { return FPasta.filePath(QLatin1String(psNome)); }

    T_DMBase *LpModulo = nullptr;
    T_FormPesquisa *pForm = nullptr;
    TkvGridDBTableView *pGrade = nullptr;
    QStringList aAbertos;
    QTemporaryDir FPasta, FSistema;
};

QByteArray Conteudo(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray();
}

}  // namespace

TEST(Exportar, GradeAgrupadaEmPlanilhaPaginaETexto)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeAgrupada T;
    ASSERT_EQ(T.pGrade->model()->rowCount(), 2);
    ASSERT_FALSE(T.pGrade->isExpanded(T.pGrade->model()->index(1, 0)));

    // The navigator's "Exportar dados": the spreadsheet, groups as they are on the screen.
    QStringList LaDepois;
    T.Exporta([&] { T.pGrade->BotaoNavegador(TkvGridDBTableView::CiExportar)->click(); }, 0, T.Arquivo("lista"), false);
    const QString LsPlanilha = T.Arquivo("lista.xlsx");
    ASSERT_TRUE(QFile::exists(LsPlanilha));
    const auto LaCelulas = LerPlanilha(LsPlanilha);
    const auto LaLinhas = LerLinhasPlanilha(LsPlanilha);
    // Row 1 the captions, row 2 the first company's group (open), its three rows, then the
    // second company's group (closed) with its three rows hidden.
    EXPECT_EQ(LaCelulas.value("A2").second, QStringLiteral("Empresa: 1 (3)"));
    EXPECT_FALSE(LaLinhas.value(2).bRecolhida);
    EXPECT_EQ(LaLinhas.value(3).iNivel, 1);
    EXPECT_FALSE(LaLinhas.value(3).bOculta);
    EXPECT_EQ(LaCelulas.value("A6").second, QStringLiteral("Empresa: 2 (3)"));
    EXPECT_TRUE(LaLinhas.value(6).bRecolhida);
    for (int r : {7, 8, 9})
        EXPECT_TRUE(LaLinhas.value(r).bOculta) << r;
    // Typed cells: codes and values are numbers, names texts, the name with markup as written.
    QStringList LaTipos;
    for (auto LCelula = LaCelulas.begin(); LCelula != LaCelulas.end(); ++LCelula)
        if (LCelula.value().second == QStringLiteral("<b>x</b> a;\"b\""))
            LaTipos << LCelula.key() + QLatin1Char('=') + LCelula.value().first;
    EXPECT_EQ(LaTipos.size(), 1);
    EXPECT_TRUE(std::any_of(LaCelulas.begin(), LaCelulas.end(),
                            [](const QPair<QString, QString> &C) { return C == qMakePair(QStringLiteral("n"), QStringLiteral("1234.5")); }));

    // The same grid as text, every group open: byte for byte.
    T.Exporta([&] { TFkovaExportar::Exportar(T.pGrade, [&](const QString &s) { LaDepois << s; }); }, 2,
              T.Arquivo("lista.csv"), true);
    ASSERT_EQ(LaDepois, QStringList({T.Arquivo("lista.txt")}));
    const QByteArray LTexto = Conteudo(T.Arquivo("lista.txt"));
    EXPECT_TRUE(LTexto.contains("\"<b>x</b> a;\"\"b\"\"\";")) << LTexto.constData();
    EXPECT_TRUE(LTexto.startsWith("\"C\xF3" "digo\";")) << LTexto.constData();
    EXPECT_TRUE(LTexto.contains("\"Empresa: 2 (3)\"\r\n")) << LTexto.constData();
    EXPECT_EQ(LTexto.count("\r\n"), 9);    // captions, 2 groups, 6 rows
    if (!qEnvironmentVariableIsEmpty("GXR_TEST_FOTOS"))
        QFile::copy(T.Arquivo("lista.txt"), qEnvironmentVariable("GXR_TEST_FOTOS") + QStringLiteral("/lista.txt"));

    // HTML: "Abrir arquivo gerado" ticked; the markup shows as text; the closed group's rows
    // are left out when "Expandir" is unticked.
    T.Exporta([&] { TFkovaExportar::ExportarHTML(T.pGrade); }, 1, T.Arquivo("pagina.txt"), false);
    const QString LsPagina = QString::fromUtf8(Conteudo(T.Arquivo("pagina.html")));
    EXPECT_EQ(T.aAbertos, QStringList({T.Arquivo("pagina.html")}));
    EXPECT_FALSE(LsPagina.contains(QStringLiteral("PROTEGIDO")));
    EXPECT_TRUE(LsPagina.contains(QStringLiteral("Limpeza predial")));
    T.Exporta([&] { TFkovaExportar::ExportarHTML(T.pGrade); }, 1, T.Arquivo("pagina"), true);
    const QString LsAberta = QString::fromUtf8(Conteudo(T.Arquivo("pagina.html")));
    EXPECT_TRUE(LsAberta.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; a;&quot;b&quot;")));
    EXPECT_FALSE(LsAberta.contains(QStringLiteral("<b>x</b>")));
    EXPECT_TRUE(LsAberta.contains(QStringLiteral("PROTEGIDO")));
}

TEST(Exportar, PastaDoSistemaRecusadaENomeComAExtensaoDoTipo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeAgrupada T;
    QDir().mkpath(T.FSistema.filePath(QStringLiteral("Modulos")));
    QDir().mkpath(T.FSistema.path() + QStringLiteral("2"));
    const QString LsSistema = T.FSistema.path();
    const struct {
        QString sAlvo;
        bool bRecusa;
    } LaCasos[] = {
        {LsSistema + QStringLiteral("/lista"), true},
        {LsSistema + QStringLiteral("/Modulos/sub/lista"), true},
        {LsSistema + QStringLiteral("2/lista"), false},
        {LsSistema + QStringLiteral("/../lista-fora"), false},
    };
    for (const auto &LCaso : LaCasos) {
        const QString LsArquivo = LCaso.sAlvo + QStringLiteral(".xlsx");
        QFile::remove(LsArquivo);
        bool LbAbertoDepois = false;
        TFkovaExportar::DefineObservador([&](TFkovaExportar &D) {
            D.edNomeArquivo->setText(LCaso.sAlvo);
            D.buOK->click();
            LbAbertoDepois = D.isVisible();
            if (D.isVisible())
                D.buCancelar->click();
        });
        const int LiMensagens = T.Roteiro.Mensagens().size();
        const bool LbOk = TFkovaExportar::ExportarExcel(T.pGrade);
        EXPECT_EQ(LbOk, !LCaso.bRecusa) << LCaso.sAlvo.toStdString();
        EXPECT_EQ(LbAbertoDepois, LCaso.bRecusa) << LCaso.sAlvo.toStdString();
        EXPECT_EQ(QFile::exists(LsArquivo), !LCaso.bRecusa) << LCaso.sAlvo.toStdString();
        EXPECT_EQ(T.Roteiro.Mensagens().size(), LiMensagens + (LCaso.bRecusa ? 1 : 0));
        if (LCaso.bRecusa) {
            EXPECT_EQ(T.Roteiro.Ultima().sTituloJanela, QStringLiteral("Exportação de arquivo"));
            EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Não é permitido exportar arquivo para a mesma pasta do sistema.")));
        }
        QFile::remove(LsArquivo);
    }

    // A ".txt" name exported as spreadsheet becomes ".xlsx"; the kind cannot be changed.
    bool LbTipoFixo = false;
    TFkovaExportar::DefineObservador([&](TFkovaExportar &D) {
        LbTipoFixo = !D.edTipoArquivo->isEnabled();
        EXPECT_EQ(D.windowTitle(), QStringLiteral("Exportar dados para arquivo excel..."));
        D.edNomeArquivo->setText(T.Arquivo("consulta.txt"));
        D.buOK->click();
    });
    EXPECT_TRUE(TFkovaExportar::ExportarExcel(T.pGrade));
    EXPECT_TRUE(LbTipoFixo);
    EXPECT_TRUE(QFile::exists(T.Arquivo("consulta.xlsx")));
    EXPECT_FALSE(QFile::exists(T.Arquivo("consulta.txt")));

    // Cancelar: false, nothing written.
    TFkovaExportar::DefineObservador([&](TFkovaExportar &D) {
        D.edNomeArquivo->setText(T.Arquivo("cancelado"));
        D.buCancelar->click();
    });
    EXPECT_FALSE(TFkovaExportar::ExportarExcel(T.pGrade));
    EXPECT_FALSE(QFile::exists(T.Arquivo("cancelado.xlsx")));
}

TEST(Exportar, ImprimirMostraOVisualizadorComOsDialogosDeImpressao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeAgrupada T;
    // The base form's Imprimir: the grid as a page in the working folder, shown in the viewer.
    T.pForm->ActionImprimir->trigger();
    TFkvrelHTML *LpVisualizador = nullptr;
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpHtml = qobject_cast<TFkvrelHTML *>(LpJanela); LpHtml && LpHtml->isVisible())
            LpVisualizador = LpHtml;
    ASSERT_NE(LpVisualizador, nullptr);
    EXPECT_EQ(LpVisualizador->windowTitle(), QStringLiteral("Visualização de relatório"));
    EXPECT_EQ(LpVisualizador->Caminho(), QDir(kvArquivos::CaminhoTemporario()).filePath(QStringLiteral("relHTML.html")));
    const QString LsTexto = LpVisualizador->Navegador()->toPlainText();
    EXPECT_TRUE(LsTexto.contains(QStringLiteral("<b>x</b> a;\"b\""))) << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains(QStringLiteral("PROTEGIDO Recepção")));    // groups expanded
    LpVisualizador->resize(900, 420);
    FotoJanela(*LpVisualizador, "visualizador-html");

    // Its toolbar, in order, and each button's dialog.
    QStringList LaBotoes;
    for (QAction *LpAcao : LpVisualizador->findChild<QToolBar *>(QStringLiteral("Utilitarios"))->actions())
        LaBotoes << LpAcao->text();
    EXPECT_EQ(LaBotoes, QStringList({"Previsualizar", "Configurar Impressora", "Imprimir", "Fechar"}));
    QStringList LaDialogos;
    auto Fecha = [&](QDialog &D) {
        LaDialogos << QString::fromLatin1(D.metaObject()->className());
        D.reject();
    };
    QuandoAbrir<QPrintPreviewDialog>(Fecha);
    LpVisualizador->findChild<QAction *>(QStringLiteral("acPrevisualizar"))->trigger();
    QuandoAbrir<QPageSetupDialog>(Fecha);
    LpVisualizador->findChild<QAction *>(QStringLiteral("acConfigurarImpressora"))->trigger();
    QuandoAbrir<QPrintDialog>(Fecha);
    LpVisualizador->findChild<QAction *>(QStringLiteral("acImprimir"))->trigger();
    EXPECT_EQ(LaDialogos, QStringList({"QPrintPreviewDialog", "QPageSetupDialog", "QPrintDialog"}));
    QPointer<TFkvrelHTML> LpFechado(LpVisualizador);
    LpVisualizador->findChild<QAction *>(QStringLiteral("acFechar"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(LpFechado);
}
