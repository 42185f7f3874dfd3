/*
 * Draws one sample screen under two skins and compares pixels of the captures with the skins'
 * palettes, then checks a skin chosen on the command line and a skin name that has no colours. The
 * sample takes its combo items and grid pictures from dmKOVAGlobal, so it can be built only while
 * the fixture's global module exists. The skin module is made after the global one and released
 * before it. The captures are also written as PNG files to CAPTURAS_DIR.
 */
#include "Biblioteca_Utils.h"
#include "KOVADataModule.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

#include "ImprimeQt.h"

namespace {

// Copies an editor's items into the combo, keeping LItem.Valor as the user data of each entry.
// psEditor must name an existing editor: editoresGlobais gives null for an unknown name, and the
// pointer is used without a test.
void PreencheCombo(QComboBox *pCombo, const QString &psEditor)
{
    const TkvEditorImagemCombo *LpEditor = dmKOVAGlobal->editoresGlobais(psEditor);
    for (const TkvItemImagemCombo &LItem : LpEditor->Itens)
        pCombo->addItem(LpEditor->Imagens->Icone(LItem.Imagem), LItem.Descricao, LItem.Valor);
}

// A small edit screen, built as the module screens will be: a group "Detalhe do cadastro"
// with captioned fields, a grid and the two buttons.
std::unique_ptr<QWidget> CriaAmostra()
{
    // Only the form is held by the unique_ptr. The other widgets are made without a parent and
    // receive one when their layout is attached to the form, so destroying the form destroys them
    // too.
    auto LpForm = std::make_unique<QWidget>();
    LpForm->setObjectName(QStringLiteral("FAmostra_Cadastro"));
    LpForm->setWindowTitle(QStringLiteral("Empresa"));
    auto *LpLayout = new QVBoxLayout(LpForm.get());

    auto *LpGrupo = new QGroupBox(QStringLiteral("Detalhe do cadastro"));
    LpGrupo->setObjectName(QStringLiteral("lcgDetalhe"));
    auto *LpCampos = new QFormLayout(LpGrupo);
    auto *LpNome = new QLineEdit(QStringLiteral("Limpeza Modelo Ltda"));
    LpNome->setObjectName(QStringLiteral("edNome"));
    auto *LpCNPJ = new QLineEdit(QStringLiteral("11.222.333/0001-81"));
    LpCNPJ->setObjectName(QStringLiteral("edCNPJ"));
    // Disabled so that the capture has an edit whose background does not follow the skin's Base
    // colour.
    LpCNPJ->setEnabled(false);
    auto *LpSituacao = new QComboBox;
    LpSituacao->setObjectName(QStringLiteral("cbSituacao"));
    PreencheCombo(LpSituacao, QStringLiteral("edGlbEmpresaSituacao"));
    auto *LpLiga = new QComboBox;
    LpLiga->setObjectName(QStringLiteral("cbLiga"));
    PreencheCombo(LpLiga, QStringLiteral("edGLBBooleanLiga"));
    LpCampos->addRow(QStringLiteral("Nome:"), LpNome);
    LpCampos->addRow(QStringLiteral("CNPJ:"), LpCNPJ);
    LpCampos->addRow(QStringLiteral("Situação:"), LpSituacao);
    LpCampos->addRow(QStringLiteral("Integração:"), LpLiga);
    LpCampos->addRow(QString(), new QCheckBox(QStringLiteral("Matriz")));
    LpLayout->addWidget(LpGrupo);

    auto *LpGrade = new QTableWidget(3, 2);
    LpGrade->setObjectName(QStringLiteral("grdFiliais"));
    LpGrade->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Ativa")});
    LpGrade->setAlternatingRowColors(true);
    LpGrade->horizontalHeader()->setStretchLastSection(true);
    const char *const CFiliais[] = {"Natal", "Recife", "Fortaleza"};
    for (int i = 0; i < 3; ++i) {
        LpGrade->setItem(i, 0, new QTableWidgetItem(QString::fromUtf8(CFiliais[i])));
        // Row 1 (Recife) shows picture 5 and the other two rows picture 4; the cell text stays
        // empty.
        LpGrade->setItem(i, 1, new QTableWidgetItem(dmKOVAGlobal->siGrid16()->Icone(i == 1 ? 5 : 4), {}));
    }
    LpGrade->selectRow(0);
    LpLayout->addWidget(LpGrade);

    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    for (const char *LsBotao : {"Gravar", "Cancelar"})
        LpBotoes->addWidget(new QPushButton(QString::fromUtf8(LsBotao)));
    LpLayout->addLayout(LpBotoes);
    return LpForm;
}

// A point in the middle of the empty right part of an edit, in form coordinates.
QPoint FundoDoEditor(QWidget *pForm, const char *psNome)
{
    // psNome must be the object name of a line edit inside pForm, otherwise there is nothing to
    // measure.
    auto *LpEditor = pForm->findChild<QLineEdit *>(QLatin1String(psNome));
    // Eight pixels from the right edge at half height lies clear of the short, left-aligned sample
    // texts, so the pixel there is pure background. The result indexes the captured image
    // directly, which holds at a device pixel ratio of 1.
    return LpEditor->mapTo(pForm, QPoint(LpEditor->width() - 8, LpEditor->height() / 2));
}

// Gives each test a skin module built with no arguments, on top of a live global module.
class TesteSkin : public testing::Test {
protected:
    void SetUp() override
    {
        // The arguments have to be set before TdmKOVA is constructed, because the skin they name
        // is already in force when the constructor returns.
        tkvParametros::DefineArgumentos(QStringList());
        TdmKOVAGlobal::Cria();
        FpSkin = std::make_unique<TdmKOVA>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the skin module goes while the global module is still there.
        FpSkin.reset();
        TdmKOVAGlobal::Libera();
        tkvParametros::DefineArgumentos(std::nullopt);
    }
    std::unique_ptr<TdmKOVA> FpSkin;
};

TEST_F(TesteSkin, CapturaDaMesmaTelaEmDuasSkins)
{
    // With an empty argument list the skin is MoneyTwins.
    EXPECT_EQ(FpSkin->NomeSkin(), QStringLiteral("MoneyTwins"));
    auto LpForm = CriaAmostra();
    dmKOVA->aplicaSkin(LpForm.get());  // every screen on creation
    LpForm->resize(440, 360);
    LpForm->show();

    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QMap<QString, QImage> LCapturas;
    for (const QString &LsSkin : {QStringLiteral("MoneyTwins"), QStringLiteral("Black")}) {
        SCOPED_TRACE(LsSkin.toStdString());
        // The same form is reskinned while it is visible, so the loop also proves that a screen
        // already open follows the change.
        dmKOVA->MudaSkin(LsSkin, LpForm.get());
        const QImage LImagem = LpForm->grab().toImage();
        LCapturas[LsSkin] = LImagem;
        EXPECT_TRUE(LImagem.save(QStringLiteral(CAPTURAS_DIR "/skin_%1.png").arg(LsSkin)));

        const QPalette LPaleta = TdmKOVA::PaletaSkin(LsSkin);
        // Pixel (3, 3) falls in the margin the layout leaves around the group, where only the
        // window's own background is painted.
        EXPECT_EQ(QColor(LImagem.pixel(3, 3)), LPaleta.color(QPalette::Window));
        EXPECT_EQ(QColor(LImagem.pixel(FundoDoEditor(LpForm.get(), "edNome"))), LPaleta.color(QPalette::Base));
        // The disabled edit wears the shared edit style under any skin.
        EXPECT_EQ(QColor(LImagem.pixel(FundoDoEditor(LpForm.get(), "edCNPJ"))), QColor(0xFF, 0xFF, 0xC1));
        EXPECT_EQ(dmKOVA->NomeSkin(), LsSkin);
        EXPECT_TRUE(dmKOVA->pegaCor().isValid());
    }
    // Guards against a change that alters the reported name but not the screen: both the corner
    // pixel and the whole image must differ.
    EXPECT_NE(LCapturas[QStringLiteral("MoneyTwins")].pixel(3, 3), LCapturas[QStringLiteral("Black")].pixel(3, 3));
    EXPECT_NE(LCapturas[QStringLiteral("MoneyTwins")], LCapturas[QStringLiteral("Black")]);
}

TEST_F(TesteSkin, SkinDaLinhaDeComandoValeParaTelasNovas)
{
    // The old module is destroyed first; the assignment below would otherwise construct the new
    // one while the old one was still alive.
    FpSkin.reset();
    tkvParametros::DefineArgumentos(QStringList{QStringLiteral("/token"), QStringLiteral("SKIN=Caramel")});
    FpSkin = std::make_unique<TdmKOVA>();
    EXPECT_EQ(FpSkin->NomeSkin(), QStringLiteral("Caramel"));
    const QColor LJanela = TdmKOVA::PaletaSkin(QStringLiteral("Caramel")).color(QPalette::Window);
    // If Caramel shared the default skin's window colour, the next check would pass even with no
    // skin applied.
    EXPECT_NE(LJanela, TdmKOVA::PaletaSkin(QStringLiteral("MoneyTwins")).color(QPalette::Window));
    // Never passed to aplicaSkin: its colour can come only from the application's palette.
    QWidget LNova;
    EXPECT_EQ(LNova.palette().color(QPalette::Window), LJanela);
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

    // Every skin of the gallery has its own look.
    QSet<QRgb> LJanelas;
    for (const QString &LsSkin : TdmKOVA::SkinsDisponiveis())
        LJanelas.insert(TdmKOVA::PaletaSkin(LsSkin).color(QPalette::Window).rgb());
    EXPECT_GE(TdmKOVA::SkinsDisponiveis().size(), 4);
    // The set drops repeated colours, so two skins with the same window colour would leave it one
    // short of the list.
    EXPECT_EQ(LJanelas.size(), TdmKOVA::SkinsDisponiveis().size());
    EXPECT_EQ(TdmKOVA::SkinsDisponiveis().first(), QStringLiteral("MoneyTwins"));
}

TEST_F(TesteSkin, SkinDesconhecidaDeixaOFusionSemCor)
{
    dmKOVA->aplicaSkin(nullptr);  // nothing to do, and nothing breaks
    // A null form is accepted. The unknown name is kept as the current skin, but pegaCor has no
    // valid colour and the palette is the style's standard one.
    dmKOVA->MudaSkin(QStringLiteral("Office2003"), nullptr);
    EXPECT_EQ(dmKOVA->NomeSkin(), QStringLiteral("Office2003"));
    EXPECT_FALSE(dmKOVA->pegaCor().isValid());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
    // Naming a known skin afterwards is enough to get a valid colour again.
    dmKOVA->SetNomeSkin(QStringLiteral("Lilian"));
    EXPECT_TRUE(dmKOVA->pegaCor().isValid());
}

}  // namespace
