// The report designer used as an administrator would: a report composed from an empty
// definition (dataset with a typed parameter, variable, dialog page, bands and fields), saved,
// opened again and run; what it writes reads back equal; what it refuses to save.
#include "AmbienteRelatorio.h"

#include "KOVALookupNegocio.h"
#include "gxr_mostrarelatorio.h"
#include "kvEditControls.h"
#include "kvRelDesenho.h"
#include "kvRelMotor.h"
#include "kvRelPaleta.h"
#include "kvRelPrevia.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Finds a child by its object name and returns it typed. A missing child is recorded as a failure
// through EXPECT, because ASSERT needs a void function, and null comes back. Callers here use the
// pointer at once, so the name has to exist in the screen. T has to be given for a QAction, which
// is not a QWidget.
template <typename T = QWidget>
T *Filho(QWidget &pTela, const char *psNome)
{
    T *LpFilho = pTela.findChild<T *>(QLatin1String(psNome));
    EXPECT_NE(LpFilho, nullptr) << psNome;
    return LpFilho;
}

void Aciona(QWidget &pTela, const char *psAcao) { Filho<QAction>(pTela, psAcao)->trigger(); }
// setText emits textChanged but neither textEdited nor editingFinished, and no focus change
// follows. The tests read the definition straight afterwards, so they expect the designer to take
// a value as soon as the text changes.
void Escreve(QWidget &pTela, const char *psCampo, const QString &psTexto) { Filho<QLineEdit>(pTela, psCampo)->setText(psTexto); }

// The report, as one writes it by hand in the definition format.
const char CsEscritoAMao[] = R"xml(<relatorio nome="Contratos da empresa">
  <pagina papel="A4" orientacao="retrato"/>
  <dados nome="Contratos">
    <sql>SELECT c.codcontrato, c.cliente, c.descricao, c.valormensal FROM vw_demo_contrato c
 WHERE CAST(:PEMPRESA AS numeric) IS NULL OR c.codempresa = CAST(:PEMPRESA AS numeric) ORDER BY c.cliente, c.codcontrato</sql>
    <parametro nome="PEMPRESA" tipo="inteiro" expressao="edEmpresa.KOVAGetCodigo"/>
  </dados>
  <variavel nome="Posicao" expressao="'Posição em ' + FormatDateTime('dd/mm/yyyy', edData.KOVADate)"/>
  <dialogo titulo="Contratos da empresa" largura="300" altura="160">
    <controle tipo="data" nome="edData" x="8" y="24" largura="150" altura="24" rotulo="Data:"/>
    <controle tipo="empresa" nome="edEmpresa" x="8" y="72" largura="250" altura="24" rotulo="Empresa:"/>
  </dialogo>
  <banda tipo="cabecalhoPagina" altura="6"><objeto tipo="texto" x="0" y="0" largura="40" altura="5">[Posicao]</objeto></banda>
  <banda tipo="cabecalhoGrupo" altura="6" condicao="Contratos.CLIENTE"><objeto tipo="texto" x="0" y="0" largura="40" altura="5">Cliente: [Contratos.CLIENTE]</objeto></banda>
  <banda tipo="detalhe" altura="6" dados="Contratos">
    <objeto tipo="campo" dados="Contratos" campo="CODCONTRATO" x="0" y="0" largura="40" altura="5"/>
    <objeto tipo="campo" dados="Contratos" campo="DESCRICAO" x="40" y="0" largura="40" altura="5"/>
    <objeto tipo="campo" dados="Contratos" campo="VALORMENSAL" x="80" y="0" largura="40" altura="5" formato="#.##0,00"/>
  </banda>
</relatorio>)xml";

// Answers the dialog page: a date and company 2.
void Responde()
{
    // Installs the callback that stands in for the person at the dialog. It stays installed after
    // this function returns, until another one replaces it or the environment's destructor clears
    // it, so it has to be set before the report runs.
    TFkvRelDialogo::DefineResposta([](TFkvRelDialogo &pDialogo) {
        auto *LpData = pDialogo.findChild<TkvDateEdit *>(QStringLiteral("edData"));
        auto *LpEmpresa = pDialogo.findChild<TkvComboBoxLookupEmpresa *>(QStringLiteral("edEmpresa"));
        // A lambda returning bool cannot use ASSERT, so a missing control is recorded here and the
        // check below returns false before either pointer is used.
        EXPECT_TRUE(LpData && LpEmpresa);
        if (!LpData || !LpEmpresa)
            return false;
        // This date ends up in the page header through the Posicao variable, as "Posição em
        // 10/01/2026"; the 2 below becomes PEMPRESA through edEmpresa.KOVAGetCodigo.
        LpData->SetData(QDate(2026, 1, 10));
        LpEmpresa->SetEditValue(2);
        return true;
    });
}

QStringList Paginas(const TkvRelDocumento &pDoc)
{
    // Keeps one entry per page instead of joining the text, so comparing two documents also
    // catches a page break that falls in a different place.
    QStringList La;
    for (int p = 0; p < pDoc.Paginas(); ++p)
        La << pDoc.TextoPagina(p);
    return La;
}

// Composes the report above from nothing, as a person would with the tool bar, the palette
// and the property editor.
void Compoe(TFkvRelDesenho &D)
{
    // The steps depend on their order: each "new" action leaves the new item chosen, and the
    // Escreve calls after it fill in that item's editors. Moving a write past the next action
    // would change another item.
    Escreve(D, "edNome", QStringLiteral("Contratos da empresa"));

    Aciona(D, "acNovosDados");
    Escreve(D, "edNomeDados", QStringLiteral("Contratos"));
    // The two line breaks at the end are deliberate: the test later checks that the definition
    // holds the SQL without them. A null PEMPRESA makes the first condition true and lets all
    // companies through, while 2 keeps that company's contracts.
    Filho<QPlainTextEdit>(D, "edSQL")->setPlainText(
        QStringLiteral("SELECT c.codcontrato, c.cliente, c.descricao, c.valormensal FROM vw_demo_contrato c\n"
                       " WHERE CAST(:PEMPRESA AS numeric) IS NULL OR c.codempresa = CAST(:PEMPRESA AS numeric) "
                       "ORDER BY c.cliente, c.codcontrato\n\n"));
    Filho<QPushButton>(D, "btNovoParametro")->click();
    auto *LpParametros = Filho<QTableWidget>(D, "tbParametros");
    // ASSERT leaves Compoe alone, not the test that called it, which is why the caller checks
    // HasFatalFailure afterwards.
    ASSERT_EQ(LpParametros->rowCount(), 1);
    LpParametros->item(0, 0)->setText(QStringLiteral("PEMPRESA"));
    // Column 1 holds a combo box as a cell widget and not a table item, so it is reached through
    // cellWidget; name and expression, in columns 0 and 2, are plain items.
    qobject_cast<QComboBox *>(LpParametros->cellWidget(0, 1))->setCurrentText(QStringLiteral("Inteiro"));
    LpParametros->item(0, 2)->setText(QStringLiteral("edEmpresa.KOVAGetCodigo"));

    Aciona(D, "acNovaVariavel");
    Escreve(D, "edNomeVariavel", QStringLiteral("Posicao"));
    // Names edData before that control exists. Controls are added further down, and the test asks
    // for Problema once the whole report is in place.
    Escreve(D, "edExpressao", QStringLiteral("'Posição em ' + FormatDateTime('dd/mm/yyyy', edData.KOVADate)"));

    // The dialog page has to be chosen before the palette is used, so that the new controls and
    // their name and caption editors belong to it.
    D.SelecionaDialogo();
    Filho<QToolButton>(D, "btPaleta_data")->click();
    Escreve(D, "edNomeControle", QStringLiteral("edData"));
    Escreve(D, "edRotulo", QStringLiteral("Data:"));
    Filho<QToolButton>(D, "btPaleta_empresa")->click();
    Escreve(D, "edNomeControle", QStringLiteral("edEmpresa"));
    Escreve(D, "edRotulo", QStringLiteral("Empresa:"));
    // The company control is still chosen at this point; going back to the page itself brings up
    // the editor of the dialog's title.
    D.SelecionaDialogo();
    Escreve(D, "edTituloDialogo", QStringLiteral("Contratos da empresa"));

    Aciona(D, "acNovaBanda");
    Filho<QComboBox>(D, "cbTipoBanda")->setCurrentText(QStringLiteral("cabecalhoPagina"));
    // Clears the dataset of the page header, and the same is done for the group header below: in
    // the hand-written report the detail band is the one that has "dados".
    Escreve(D, "edDadosBanda", QString());
    Aciona(D, "acNovoTexto");
    Escreve(D, "edTexto", QStringLiteral("[Posicao]"));
    Aciona(D, "acNovaBanda");
    Filho<QComboBox>(D, "cbTipoBanda")->setCurrentText(QStringLiteral("cabecalhoGrupo"));
    Escreve(D, "edDadosBanda", QString());
    Escreve(D, "edCondicao", QStringLiteral("Contratos.CLIENTE"));
    Aciona(D, "acNovoTexto");
    Escreve(D, "edTexto", QStringLiteral("Cliente: [Contratos.CLIENTE]"));
    // Type and dataset are left as the new band brings them. The comparison with the hand-written
    // report relies on that being a detail band on Contratos.
    Aciona(D, "acNovaBanda");
    // No position is written for the fields. The designer has to lay them out itself, and the test
    // expects the third at 80, after two fields 40 wide.
    for (const char *LsCampo : {"CODCONTRATO", "DESCRICAO", "VALORMENSAL"}) {
        Aciona(D, "acNovoCampo");
        Escreve(D, "edCampo", QLatin1String(LsCampo));
    }
    // The last field added is still chosen, so the format goes to VALORMENSAL and not to the other
    // two.
    Escreve(D, "edFormato", QStringLiteral("#.##0,00"));
}

TEST(RelDesenho, RelatorioFeitoDoZeroSalvoReabertoERodado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    // The row is inserted without a definition, so the designer has to cope with an empty one; the
    // equality check on D.Definicao() below confirms that starting point.
    LAmbiente.Psql(QStringLiteral("INSERT INTO gxr.glb_relatorio (codrelatorio, boolativo, descrrelatorio) VALUES (200, 1, 'Novo')"));
    LAmbiente.dm->DefineMotorRelatorio(std::make_unique<TkvRelMotor>(LAmbiente.dm->SessaoORCL));
    QWidget LHospedeiro;
    // The designer is created inside the host widget, which is why it is looked up among the
    // host's children instead of being returned.
    LAmbiente.dm->relatorioEditar(200, &LHospedeiro);
    auto *LpDesenho = LHospedeiro.findChild<TFkvRelDesenho *>();
    ASSERT_NE(LpDesenho, nullptr);
    TFkvRelDesenho &D = *LpDesenho;
    EXPECT_TRUE(D.Definicao() == TkvRelDefinicao()) << "an empty definition to start from";
    Compoe(D);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(D.Problema(), QString());
    // A reference to the designer's own definition, not a copy, so the checks after saving compare
    // with its state at that moment.
    const TkvRelDefinicao &LDef = D.Definicao();
    ASSERT_EQ(LDef.aDados.size(), 1u);
    EXPECT_EQ(LDef.aDados[0].aParametros[0].eTipo, TkvRelTipoParametro::Inteiro);
    EXPECT_FALSE(LDef.aDados[0].sSQL.endsWith(u'\n')) << "kept as the definition reads it back";
    ASSERT_EQ(LDef.oDialogo.aControles.size(), 2u);
    EXPECT_TRUE(LDef.oDialogo.bExiste);
    EXPECT_EQ(LDef.oDialogo.aControles[1].eTipo, TkvRelTipoControle::Empresa);
    // The 16 leaves space for the caption drawn above a control. In the hand-written report the
    // date edit ends at 24 + 24 - 1 = 47 and the company starts at 72, which is more than 47 + 16
    // = 63.
    EXPECT_GT(LDef.oDialogo.aControles[1].rGeometria.top(), LDef.oDialogo.aControles[0].rGeometria.bottom() + 16)
        << "placed below the date edit with room for its caption";
    ASSERT_EQ(LDef.aBandas.size(), 3u);
    EXPECT_EQ(LDef.aBandas[2].aObjetos[2].rArea.left(), 80.0) << "fields side by side";

    D.SelecionaDialogo();
    LHospedeiro.resize(1280, 720);
    Captura(LHospedeiro, "desenho-dialogo");
    EXPECT_EQ(Filho<QTabWidget>(D, "abasDesenho")->currentIndex(), 1);
    // items() also returns child items, so the total is 3 for the window frame plus 2 controls
    // times 3 parts, 9 in all.
    EXPECT_EQ(Filho<QGraphicsView>(D, "paginaDialogo")->scene()->items().size(), 3u + 2 * 3u)
        << "title bar, its text, client area; a box, a description and a caption per control";

    Aciona(D, "acSalvar");
    const QByteArray LaGravado =
        LAmbiente.Psql(QStringLiteral("SELECT convert_from(relatorio, 'UTF8') FROM gxr.glb_relatorio WHERE codrelatorio = 200")).toUtf8();
    // The stored text is parsed and compared as a definition, so what counts is its content and
    // not how the XML is laid out.
    EXPECT_TRUE(TkvRelDefinicao::Le(LaGravado) == LDef) << LaGravado.toStdString();

    // Opened again as any report is, its dialog answered: company 2's contracts only.
    Responde();
    TFGXR_VeRelatorio LVisualizador;
    ASSERT_TRUE(LVisualizador.BuscaRelatorio(200, nullptr, QString(), QString()));
    std::unique_ptr<TFkvRelPrevia> LpPrevia(LVisualizador.MostraRelatorio());
    ASSERT_NE(LpPrevia, nullptr);
    QTemporaryDir LPasta;
    QString LsErro;
    const QString LsPDF = LPasta.filePath(QStringLiteral("r.pdf"));
    // The report is exported and read back with QPdfDocument, so the texts below are looked for in
    // the finished PDF and not in the prepared document.
    ASSERT_TRUE(LpPrevia->Documento().ExportaPDF(LsPDF, QStringLiteral("r"), QString(), QString(), LsErro)) << LsErro.toStdString();
    QPdfDocument LPdf;
    ASSERT_EQ(LPdf.load(LsPDF), QPdfDocument::Error::None);
    QString LsTexto;
    for (int p = 0; p < LPdf.pageCount(); ++p)
        LsTexto += LPdf.getAllText(p).text();
    // The amount also proves the field's format: dots between thousands and a comma before the
    // decimals, as "#.##0,00" asks.
    for (const char *LsDela : {"Posição em 10/01/2026", "Vigilância noturna", "Segurança patrimonial", "Brigada de incêndio", "31.540,00"})
        EXPECT_TRUE(LsTexto.contains(QString::fromUtf8(LsDela))) << LsDela << "\n" << LsTexto.toStdString();
    // Contracts that the PEMPRESA condition has to leave out when the dialog answers company 2.
    for (const char *LsDeOutra : {"Portaria 24 horas", "Limpeza industrial"})
        EXPECT_FALSE(LsTexto.contains(QString::fromUtf8(LsDeOutra))) << LsDeOutra;

    // The same pages as the report written by hand.
    TkvRelMotor LMaoMotor(LAmbiente.dm->SessaoORCL);
    LMaoMotor.CarregaDefinicao(QByteArray(CsEscritoAMao));
    // Both runs need the same answer, since the date is printed in the header and the company
    // filters the rows; another answer would make the pages differ for no fault of the designer.
    Responde();
    ASSERT_TRUE(LMaoMotor.Prepara());
    // Compares the text of the pages, so differences in geometry count only where they change that
    // text or its page.
    EXPECT_EQ(Paginas(LpPrevia->Documento()), Paginas(*LMaoMotor.Documento()));
}

// Every stored report of the demo reads back equal from what it writes, and the designer
// opens and saves it unchanged.
TEST(RelDesenho, RelatoriosDaDemonstracaoVoltamIguais)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    // Psql gives one code per line, and SkipEmptyParts drops an empty piece left by a final line
    // break, which would otherwise become a query with no code.
    const QStringList LaCodigos =
        LAmbiente.Psql(QStringLiteral("SELECT codrelatorio FROM gxr.glb_relatorio WHERE relatorio IS NOT NULL ORDER BY 1")).split(u'\n', Qt::SkipEmptyParts);
    // Guards the loop: with an empty list the test would pass without having compared anything.
    EXPECT_GE(LaCodigos.size(), 4);
    for (const QString &LsCodigo : LaCodigos) {
        const QByteArray LaXML = LAmbiente.Psql(QStringLiteral("SELECT convert_from(relatorio, 'UTF8') FROM gxr.glb_relatorio WHERE codrelatorio = ")
                                                + LsCodigo).toUtf8();
        const TkvRelDefinicao LDef = TkvRelDefinicao::Le(LaXML);
        EXPECT_FALSE(LDef.aBandas.empty()) << LsCodigo.toStdString();
        // Writes and reads again, then compares definitions. The original XML is not compared as
        // text, since the same definition can be written with other spacing.
        EXPECT_TRUE(TkvRelDefinicao::Le(LDef.Grava()) == LDef) << LsCodigo.toStdString() << "\n" << LDef.Grava().toStdString();
        TkvRelMotor LMotor(LAmbiente.dm->SessaoORCL);
        LMotor.SetDefinicao(LDef);
        // The save callback just reports success, so this loop does not write to the database
        // through it; the result is read from the engine.
        TFkvRelDesenho D(LMotor, [](bool) { return true; });
        D.SelecionaDialogo();
        // Choosing the dialog page and then the first object of the first band fills the property
        // editors. Filling them must not write anything back, or the comparison after Salva fails.
        D.Seleciona(0, 0);
        D.Salva(false);
        EXPECT_TRUE(LMotor.DefinicaoCarregada() == LDef) << LsCodigo.toStdString();
    }
}

// What is not a definition the engine can run is not saved: the designer says why.
TEST(RelDesenho, RecusaGravarDefinicaoIncoerente)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    // Each case holds a label for the failure text, a change that spoils a coherent definition,
    // and a fragment of the message expected for it.
    const struct {
        const char *sCaso;
        std::function<void(TkvRelDefinicao &)> fEstraga;
        const char *sMensagem;
    } LaCasos[] = {
        {"dados sem nome", [](TkvRelDefinicao &d) { d.aDados[0].sNome.clear(); }, "conjunto de dados sem nome"},
        {"dados repetidos", [](TkvRelDefinicao &d) { d.aDados[1].sNome = QStringLiteral("dados1"); }, "dois conjuntos de dados chamados"},
        {"mestre de si mesmo", [](TkvRelDefinicao &d) { d.aDados[1].sMestre = d.aDados[1].sNome; }, "deve ser outro conjunto"},
        {"mestre inexistente", [](TkvRelDefinicao &d) { d.aDados[1].sMestre = QStringLiteral("Outro"); }, "deve ser outro conjunto"},
        {"parâmetro sem nome", [](TkvRelDefinicao &d) { d.aDados[0].aParametros.push_back({}); }, "parâmetro sem nome"},
        {"variável sem nome", [](TkvRelDefinicao &d) { d.aVariaveis.push_back({}); }, "variável sem nome"},
        {"componentes com o mesmo nome", [](TkvRelDefinicao &d) { d.oDialogo.aControles[1].aFilhos[0].sNome = QStringLiteral("EDTEXTO1"); },
         "dois componentes do diálogo chamados"},
    };
    for (const auto &LCaso : LaCasos) {
        // Engine, designer and counter are new in each case, so one spoiled definition does not
        // reach the next.
        TkvRelMotor LMotor(LAmbiente.dm->SessaoORCL);
        int LiSalvos = 0;
        TFkvRelDesenho D(LMotor, [&](bool) { return ++LiSalvos > 0; });
        Aciona(D, "acNovosDados");
        Aciona(D, "acNovosDados");
        // The second dataset is the chosen one after the two actions, so Dados1 becomes its master
        // and the cases have a link to break.
        Filho<QComboBox>(D, "cbMestre")->setCurrentText(QStringLiteral("Dados1"));
        Escreve(D, "edCamposMestre", QStringLiteral("CODIGO"));
        D.SelecionaDialogo();
        D.NovoControle(TkvRelTipoControle::Texto);
        D.NovoControle(TkvRelTipoControle::Grupo);
        D.NovoControle(TkvRelTipoControle::Texto);    // inside the group box, now chosen
        ASSERT_EQ(D.Definicao().oDialogo.aControles[1].aFilhos.size(), 1u) << LCaso.sCaso;
        EXPECT_EQ(D.Definicao().aDados[1].sMestre, "Dados1");
        // The definition has to be coherent before it is spoiled; otherwise the refusal could come
        // from something else than the case under test.
        EXPECT_EQ(D.Problema(), QString()) << LCaso.sCaso;
        // Changes the live definition directly, past the editors, so that Salva itself has to find
        // the problem.
        LCaso.fEstraga(D.Definicao());
        // Has to exist before Salva, to receive the message, and lives for one case, so the count
        // of 1 below covers this refusal alone.
        TkvRoteiroMensagens LRoteiro;
        D.Salva(false);
        EXPECT_EQ(LiSalvos, 0) << LCaso.sCaso;
        ASSERT_EQ(LRoteiro.Mensagens().size(), 1) << LCaso.sCaso;
        EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QString::fromUtf8(LCaso.sMensagem))) << LRoteiro.Ultima().sTexto.toStdString();
    }
}

// Controls of the dialog page are moved on its canvas like band objects; one inside a group
// box keeps its place relative to the box, and the order of variables is the tree's.
TEST(RelDesenho, PaginaDeDialogoArrastaEOrdena)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    TkvRelMotor LMotor(LAmbiente.dm->SessaoORCL);
    TFkvRelDesenho D(LMotor, {});
    D.resize(1280, 760);
    // The screen is shown so that the canvas has its real size and position; the drag below works
    // in viewport coordinates.
    D.show();
    auto *LpPaleta = Filho<QTabWidget>(D, "paletaComponentes");
    EXPECT_EQ(LpPaleta->tabText(0), "KOVA FR Components");
    EXPECT_EQ(LpPaleta->tabToolTip(0), "Componentes da KOVA para construção de diálogos de impressão!");
    QStringList LaBotoes;
    // The search also finds tool buttons Qt creates for its own use, such as the scroll arrows of
    // a tab bar; the name prefix keeps the palette's.
    for (QToolButton *LpBotao : LpPaleta->findChildren<QToolButton *>(Qt::FindChildrenRecursively))
        if (LpBotao->objectName().startsWith(QLatin1String("btPaleta_")))
            LaBotoes << LpBotao->text();
    EXPECT_EQ(LaBotoes, QStringList({"Dev Button", "RSS Panel", "Dev GroupBox", "KOVA TextEdit", "KOVA MaskEdit", "KOVA DateEdit",
                                     "KOVA FiltroEdit", "KOVA FiltroEmpresa"}));

    D.NovoControle(TkvRelTipoControle::Grupo);
    D.NovoControle(TkvRelTipoControle::Mascara);
    // A copy of the rectangle, taken before the drag, since the definition it comes from is about
    // to change.
    const QRect LAntes = D.Definicao().oDialogo.aControles[0].aFilhos[0].rGeometria;
    auto *LpVista = Filho<QGraphicsView>(D, "paginaDialogo");
    QTest::qWait(20);
    // Drag the edit inside the group box 30 pixels right and 10 down.
    QGraphicsItem *LpCaixa = nullptr;
    // The group's own rectangle has no parent item, while the edit inside it does; the type test
    // leaves out the text items.
    for (QGraphicsItem *LpItem : LpVista->scene()->items())
        if (LpItem->parentItem() && LpItem->type() == QGraphicsRectItem::Type)
            LpCaixa = LpItem;
    ASSERT_NE(LpCaixa, nullptr);
    const QPoint LInicio = LpVista->mapFromScene(LpCaixa->sceneBoundingRect().center());
    QTest::mousePress(LpVista->viewport(), Qt::LeftButton, {}, LInicio);
    // Three steps, with integer division for y: (10, 3), (20, 6) and (30, 10). The last one
    // matches the release point, so the whole distance is covered before the button goes up.
    for (int i = 1; i <= 3; ++i) {
        // The moved event carries no button of its own, but the left one has to be listed as held,
        // or the view would take it for hovering and not dragging.
        QMouseEvent LMove(QEvent::MouseMove, LInicio + QPoint(10 * i, 10 * i / 3), LpVista->viewport()->mapToGlobal(LInicio + QPoint(10 * i, 10 * i / 3)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(LpVista->viewport(), &LMove);
    }
    QTest::mouseRelease(LpVista->viewport(), Qt::LeftButton, {}, LInicio + QPoint(30, 10));
    // The rectangle is relative to the group box, so it moves by exactly the drag, which also
    // means one canvas pixel stands for one dialog pixel.
    EXPECT_EQ(D.Definicao().oDialogo.aControles[0].aFilhos[0].rGeometria, LAntes.translated(30, 10));
    EXPECT_EQ(Filho<QLineEdit>(D, "edNomeControle")->text(), "edMascara1") << "the dragged control is chosen";

    D.NovaVariavel();
    D.NovaVariavel();
    // The second variable is the chosen one, so the expression goes to Variavel2; moving it up
    // must carry the expression along to index 0.
    Escreve(D, "edExpressao", QStringLiteral("2"));
    Aciona(D, "acAcima");
    ASSERT_EQ(D.Definicao().aVariaveis.size(), 2u);
    EXPECT_EQ(D.Definicao().aVariaveis[0].sNome, "Variavel2");
    EXPECT_EQ(D.Definicao().aVariaveis[0].sExpressao, "2");
    EXPECT_EQ(Filho<QLineEdit>(D, "edNomeVariavel")->text(), "Variavel2") << "stays chosen";
}

}  // namespace
