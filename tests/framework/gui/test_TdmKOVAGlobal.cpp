/*
 * Checks what the global module shares with the screens: file dialogs that remember their folder,
 * picture lists, image combo editors and named styles. All tests but the first use the fixture,
 * which creates the single instance and frees it; the first builds its own instances one after the
 * other, to see a folder pass from one to the next. Pictures are judged by having at least one
 * visible pixel or by matching the theme's icon exactly. The last test lays the named pictures out
 * on a sheet and saves it.
 */
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"
#include "kvIconesTema.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

class TesteGlobal : public testing::Test {
protected:
    void SetUp() override { TdmKOVAGlobal::Cria(); }
    void TearDown() override { TdmKOVAGlobal::Libera(); }
};

// Stops at the first pixel that is not fully transparent. A null pixmap becomes an image of height
// 0, so it counts as having no drawing, just like a fully transparent one.
bool TemDesenho(const QPixmap &pImagem)
{
    const QImage LImagem = pImagem.toImage();
    for (int y = 0; y < LImagem.height(); ++y)
        for (int x = 0; x < LImagem.width(); ++x)
            if (qAlpha(LImagem.pixel(x, y)) > 0)
                return true;
    return false;
}

// Goes through allWidgets, which includes widgets never shown, so a dialog is counted from the
// moment it is constructed.
int DialogosDeArquivo()
{
    int LiQuantos = 0;
    for (QWidget *LpJanela : QApplication::allWidgets())
        LiQuantos += qobject_cast<QFileDialog *>(LpJanela) != nullptr;
    return LiQuantos;
}

TEST(DialogoArquivo, FeitoNoPrimeiroUsoNaPastaQueOUsuarioEscolheuDaUltimaVez)
{
    // Declared before any instance, so both folders outlive the dialogs that point into them.
    QTemporaryDir LConfiguracao, LPasta;
    // Set before the first dialog exists, so that settings kept under this folder start empty, and
    // unset again in the last step.
    qputenv("XDG_CONFIG_HOME", LConfiguracao.path().toLocal8Bit());
    // The process may already hold file dialogs, so the checks below look at the increase and not
    // at the total.
    const int LiAntes = DialogosDeArquivo();
    {
        TdmKOVAGlobal LGlobal;
        // start-up makes none: a dialog reads its folder as it is made
        EXPECT_EQ(DialogosDeArquivo(), LiAntes);
        QFileDialog *LpAbrir = LGlobal.oAbrirArquivo();
        EXPECT_EQ(DialogosDeArquivo(), LiAntes + 1);
        // A second call returns the same dialog and makes no new one.
        EXPECT_EQ(LGlobal.oAbrirArquivo(), LpAbrir);
        // the user goes to another folder and opens a file there
        QFile LArquivo(LPasta.filePath("contrato.pdf"));
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.close();
        LpAbrir->setDirectory(LPasta.path());
        LpAbrir->selectFile(LArquivo.fileName());
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so going
        // through the base pointer still runs the file dialog's own version.
        static_cast<QDialog *>(LpAbrir)->accept();
        EXPECT_EQ(LpAbrir->result(), QDialog::Accepted);
    }
    // Read after the block has destroyed LGlobal, so the folder comes from what was stored and not
    // from a living dialog. The key joins the module's name and the dialog's.
    EXPECT_EQ(TkvDialogoArquivo::PastaLembrada("dmKOVAGlobal.oAbrirArquivo"), QDir(LPasta.path()).absolutePath());
    TdmKOVAGlobal LDeNovo;
    // A fresh instance must open its dialog in the folder accepted through the previous one.
    EXPECT_EQ(LDeNovo.oAbrirArquivo()->directory().absolutePath(), QDir(LPasta.path()).absolutePath());
    // each dialog keeps its own folder, not the one any other dialog of the process visited
    EXPECT_NE(LDeNovo.oSalvarArquivos()->directory().absolutePath(), QDir(LPasta.path()).absolutePath());
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(TesteGlobal, UmaInstanciaComOsNomesDosComponentes)
{
    TdmKOVAGlobal *LpGlobal = dmKOVAGlobal;
    ASSERT_NE(LpGlobal, nullptr);
    // Creating again while an instance exists hands back that instance.
    EXPECT_EQ(TdmKOVAGlobal::Cria(), LpGlobal);
    EXPECT_EQ(LpGlobal->oAbrirArquivo()->windowTitle(), QStringLiteral("Indique o arquivo a abrir"));
    EXPECT_EQ(LpGlobal->oAbrirArquivo()->objectName(), QStringLiteral("oAbrirArquivo"));
    EXPECT_EQ(LpGlobal->oSalvarArquivos()->acceptMode(), QFileDialog::AcceptSave);
    // Each row gives a list, its object name and the side in pixels of its square pictures.
    const struct {
        TkvListaImagens *pLista;
        const char *sNome;
        int iLado;
    } CListas[] = {{LpGlobal->siGlobal(), "siGlobal", 16},         {LpGlobal->siGrid16(), "siGrid16", 16},
                   {LpGlobal->siGrid(), "siGrid", 24},             {LpGlobal->iconesPequenos(), "iconesPequenos", 24},
                   {LpGlobal->iconesGrandes(), "iconesGrandes", 48}, {LpGlobal->ilAcoes(), "ilAcoes", 24},
                   {LpGlobal->icones24(), "icones24", 24},         {LpGlobal->icones48(), "icones48", 48}};
    for (const auto &c : CListas) {
        EXPECT_EQ(c.pLista->objectName(), QString::fromUtf8(c.sNome));
        EXPECT_EQ(c.pLista->Tamanho(), QSize(c.iLado, c.iLado)) << c.sNome;
        // Looking the list up by name must reach the same object, so the lists have to be children
        // of the global module and carry the right names.
        EXPECT_EQ(LpGlobal->findChild<TkvListaImagens *>(QString::fromUtf8(c.sNome)), c.pLista);
    }
    // TearDown calls Libera once more after this, so it has to tolerate that no instance is left.
    TdmKOVAGlobal::Libera();
    EXPECT_EQ(dmKOVAGlobal, nullptr);
}

TEST_F(TesteGlobal, CadaItemDeEditorTemSeuDesenho)
{
    for (const QString &LsEditor : dmKOVAGlobal->NomesEditores()) {
        const TkvEditorImagemCombo *LpEditor = dmKOVAGlobal->editoresGlobais(LsEditor);
        for (const TkvItemImagemCombo &LItem : LpEditor->Itens) {
            SCOPED_TRACE((LsEditor + u' ' + LItem.Valor.toString()).toStdString());
            const QPixmap LImagem = LpEditor->Imagens->Pixmap(LItem.Imagem);
            // A picture with another size than its list would sit badly in the combo, so the size
            // is checked as well as the content.
            EXPECT_EQ(LImagem.size(), LpEditor->Imagens->Tamanho());
            EXPECT_TRUE(TemDesenho(LImagem));
            // The large list is optional. Where an editor has one, the same picture index must be
            // drawn there too.
            if (LpEditor->ImagensGrandes) {
                EXPECT_TRUE(TemDesenho(LpEditor->ImagensGrandes->Pixmap(LItem.Imagem)));
            }
        }
    }
    // An unknown editor name gives null, not an empty editor, so callers must test names they are
    // unsure of.
    EXPECT_EQ(dmKOVAGlobal->editoresGlobais(QStringLiteral("edNaoExiste")), nullptr);
}

TEST_F(TesteGlobal, SimNaoELigadoDesligadoNasPosicoesDasTelas)
{
    TkvListaImagens *LpLista = dmKOVAGlobal->siGrid16();
    for (int i : {4, 5, 6, 7})
        EXPECT_TRUE(TemDesenho(LpLista->Pixmap(i))) << i;
    // Having a drawing is not enough: the two pictures of each pair must also differ, or the
    // states would look alike in a grid.
    EXPECT_NE(LpLista->Pixmap(4).toImage(), LpLista->Pixmap(5).toImage());
    EXPECT_NE(LpLista->Pixmap(6).toImage(), LpLista->Pixmap(7).toImage());
    const TkvEditorImagemCombo *LpLiga = dmKOVAGlobal->editoresGlobais(QStringLiteral("edGLBBooleanLiga"));
    EXPECT_EQ(LpLiga->ItemDoValor(1)->Imagem, 6);
    // The value is looked up here as text and above as an integer, so ItemDoValor has to match
    // across variant types.
    EXPECT_EQ(LpLiga->ItemDoValor(QStringLiteral("0"))->Descricao, QStringLiteral("Desligado"));
    EXPECT_EQ(dmKOVAGlobal->editoresGlobais(QStringLiteral("edGlbEmpresaSituacao"))->ItemDoValor(55)->Descricao,
              QStringLiteral("Em formação"));
}

// The pictures named by index come from the icon theme, each filling its list's square;
// the drawings stay where the theme has no icon.
TEST_F(TesteGlobal, IconesDoTemaNasPosicoesDasTelas)
{
    // The comparisons below mean something only with the expected theme active and installed,
    // hence the assertions that end the test at once.
    ASSERT_EQ(QIcon::themeName(), kvIconesTema::NomeTema());
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("system-users"))) << "adwaita-icon-theme installed";
    const struct {
        TkvListaImagens *pLista;
        int iIndice;
        QString sNome;
    } CCasos[] = {
        {dmKOVAGlobal->iconesGrandes(), 25, kvIconesTema::NomeMenu(25)},
        {dmKOVAGlobal->iconesPequenos(), 25, kvIconesTema::NomeMenu(25)},
        {dmKOVAGlobal->iconesGrandes(), 12, kvIconesTema::NomeMenu(12)},
        {dmKOVAGlobal->iconesGrandes(), 37, kvIconesTema::NomeMenu(37)},
        {dmKOVAGlobal->siGrid(), 0, kvIconesTema::NomeGrade(0)},
        {dmKOVAGlobal->siGrid(), 8, kvIconesTema::NomeGrade(8)},
    };
    for (const auto &c : CCasos) {
        SCOPED_TRACE((c.pLista->objectName() + u' ' + QString::number(c.iIndice) + u' ' + c.sNome).toStdString());
        ASSERT_FALSE(c.sNome.isEmpty());
        const QPixmap LImagem = c.pLista->Pixmap(c.iIndice);
        EXPECT_EQ(LImagem.size(), c.pLista->Tamanho());
        // Renders the theme icon again at the list's size and compares it pixel by pixel, which a
        // drawn substitute would not pass. The width alone serves as the side because the lists
        // are square.
        EXPECT_EQ(LImagem.toImage(), kvIconesTema::Icone(c.sNome, c.pLista->Tamanho().width()).pixmap(c.pLista->Tamanho()).toImage());
    }
    // Every name of the tables is in the installed theme.
    for (int i = 0; i <= 47; ++i) {
        // Menu positions may have no theme name and are then skipped; the grid positions 0 to 9
        // must all have one.
        if (!kvIconesTema::NomeMenu(i).isEmpty()) {
            EXPECT_TRUE(QIcon::hasThemeIcon(kvIconesTema::NomeMenu(i))) << kvIconesTema::NomeMenu(i).toStdString();
        }
    }
    for (int i = 0; i <= 9; ++i)
        EXPECT_TRUE(QIcon::hasThemeIcon(kvIconesTema::NomeGrade(i))) << i;
    // No icon shows a defect or a numbered program: those stay drawn.
    EXPECT_TRUE(kvIconesTema::NomeMenu(3).isEmpty());
    EXPECT_TRUE(TemDesenho(dmKOVAGlobal->iconesGrandes()->Pixmap(3)));
    // Position 46 exists only in the large list: it is drawn there, while the small list gives a
    // null icon.
    EXPECT_TRUE(TemDesenho(dmKOVAGlobal->iconesGrandes()->Pixmap(46)));
    EXPECT_TRUE(dmKOVAGlobal->iconesPequenos()->Icone(46).isNull());
}

TEST_F(TesteGlobal, EstilosPeloNome)
{
    const TkvEstilo *LpVermelho = dmKOVAGlobal->cxStyleRepGeral()->Estilo(QStringLiteral("cxStyleVermelho"));
    ASSERT_NE(LpVermelho, nullptr);
    EXPECT_TRUE(LpVermelho->Fonte.bold());
    EXPECT_EQ(dmKOVAGlobal->srRelatorios()->Nomes().size(), 11);
    // The style ending in N9 has a font of 9 pixels. The one ending in N7 sets no background,
    // shown by an invalid colour, and N10 does not exist, so the lookup gives null.
    EXPECT_EQ(dmKOVAGlobal->srRelatorios()->Estilo(QStringLiteral("cxStyleResumoTotalN9"))->Fonte.pixelSize(), 9);
    EXPECT_FALSE(dmKOVAGlobal->srRelatorios()->Estilo(QStringLiteral("cxStyleResumoTotalN7"))->Fundo.isValid());
    EXPECT_EQ(dmKOVAGlobal->srRelatorios()->Estilo(QStringLiteral("cxStyleResumoTotalN10")), nullptr);
}

// A sheet of the named pictures, for a person to look at.
TEST_F(TesteGlobal, FolhaDeImagensParaConferencia)
{
    const QList<QPair<TkvListaImagens *, QList<int>>> CListas = {
        {dmKOVAGlobal->siGrid16(), {0, 1, 2, 3, 4, 5, 6, 7}},
        {dmKOVAGlobal->siGrid(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {dmKOVAGlobal->siGlobal(), {29, 30, 31, 35, 76, 77, 146}},
        {dmKOVAGlobal->iconesPequenos(), {1, 2, 3, 25, 26, 27, 28, 29}},
        {dmKOVAGlobal->iconesGrandes(), {0, 1, 2, 3, 7, 25, 26, 27, 28, 29}},
        {dmKOVAGlobal->iconesGrandes(), {5, 12, 15, 16, 21, 31, 37, 39, 41, 46}}};
    // Each cell is 56 pixels wide, a 48 pixel picture with 4 on either side. The longest rows have
    // 10 pictures, giving 560 by 336 for the six rows; an eleventh picture would fall off the
    // sheet.
    QImage LFolha(10 * 56, int(CListas.size()) * 56, QImage::Format_ARGB32);
    LFolha.fill(Qt::white);
    QPainter LPintor(&LFolha);
    int LiLinha = 0;
    for (const auto &[LpLista, LIndices] : CListas) {
        int LiColuna = 0;
        for (int i : LIndices) {
            // Names the list and the index in the failure, since a blank cell on the sheet would
            // not tell which picture is absent.
            ASSERT_TRUE(TemDesenho(LpLista->Pixmap(i))) << LpLista->objectName().toStdString() << ' ' << i;
            // The column advances after its use: the third picture of a row starts at 2 * 56 + 4 =
            // 116.
            LPintor.drawPixmap(LiColuna++ * 56 + 4, LiLinha * 56 + 4, LpLista->Pixmap(i));
        }
        ++LiLinha;
    }
    // The painter is closed before the image is written out.
    LPintor.end();
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    EXPECT_TRUE(LFolha.save(QStringLiteral(CAPTURAS_DIR "/imagens_globais.png")));
}

}  // namespace
