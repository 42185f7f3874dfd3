#include "Biblioteca_Utils.h"
#include "kvErros.h"
#include "kvTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

struct TCasoDocumento {
    const char *sTexto;
    bool bFlag;
    bool bValido;
};

void PrintTo(const TCasoDocumento &c, std::ostream *os) { *os << c.sTexto << (c.bFlag ? " com flag" : ""); }

class TesteCPF : public testing::TestWithParam<TCasoDocumento> {};

TEST_P(TesteCPF, DigitosVerificadores)
{
    const TCasoDocumento &c = GetParam();
    EXPECT_EQ(Biblioteca_Utils::ValidaCPF(QString::fromUtf8(c.sTexto), c.bFlag), c.bValido);
}

INSTANTIATE_TEST_SUITE_P(Casos, TesteCPF, testing::Values(
    TCasoDocumento{"52998224725", false, true},
    TCasoDocumento{"529.982.247-25", true, true},
    TCasoDocumento{"529-982/247.25", true, true},      // whatever sits at the mask's places
    TCasoDocumento{"529.982.247-25", false, false},    // formatted, flag not set
    TCasoDocumento{"52998224725", true, false},        // plain digits read through the mask
    TCasoDocumento{"52998224735", false, false},       // first check digit wrong
    TCasoDocumento{"52998224724", false, false},       // second check digit wrong
    TCasoDocumento{"00000000000", false, false},
    TCasoDocumento{"000.000.000-00", true, false},
    TCasoDocumento{"11111111111", false, true},        // repeated digits pass when they fit
    TCasoDocumento{"5299822472a", false, false},       // a letter is rejected, not thrown
    TCasoDocumento{"5299822472", false, false},
    TCasoDocumento{"", true, false}));

class TesteCNPJ : public testing::TestWithParam<TCasoDocumento> {};

TEST_P(TesteCNPJ, DigitosVerificadores)
{
    const TCasoDocumento &c = GetParam();
    EXPECT_EQ(Biblioteca_Utils::ValidaCNPJ(QString::fromUtf8(c.sTexto), c.bFlag), c.bValido);
}

INSTANTIATE_TEST_SUITE_P(Casos, TesteCNPJ, testing::Values(
    TCasoDocumento{"11222333000181", false, true},
    TCasoDocumento{"11.222.333/0001-81", true, true},
    TCasoDocumento{"11.222.333/0001-81", false, false},  // 18 characters without the flag
    TCasoDocumento{"11222333000191", false, false},      // first check digit wrong
    TCasoDocumento{"11222333000182", false, false},      // second check digit wrong
    TCasoDocumento{"00000000000000", false, true},       // fourteen zeros pass
    TCasoDocumento{"1122233300018", false, false}));

TEST(TesteCNPJ, LetraEmTextoDeQuatorzeEhErroDeConversao)
{
    EXPECT_THROW(Biblioteca_Utils::ValidaCNPJ(QStringLiteral("1122233300018a"), false), EConvertError);
    EXPECT_FALSE(Biblioteca_Utils::ValidaCNPJ(QStringLiteral("11.222.333/0001-8a"), true));  // cleaned to 13
}

// Arguments of a launch: token first, then switches in any case.
const QStringList CArgumentos = {
    QStringLiteral("/a1b2c3d4"), QStringLiteral("DC=servidor1"), QStringLiteral("dc=servidor2"),
    QStringLiteral("SKIN=Caramel"), QStringLiteral("uc"), QStringLiteral("MD=12"),
    QStringLiteral("orclx=local")};

TEST(tkvParametros, CasamentoDeNomes)
{
    struct {
        const char *sNome;
        bool bExiste;
        const char *sValor;
    } const CCasos[] = {
        {"dc", true, "servidor1"},    // case-blind, and the first of two wins
        {"skin", true, "Caramel"},    // the value keeps its case
        {"uc", true, ""},             // a bare name: empty text, not the default
        {"oh", false, "padrao"},
        {"orcl", true, "=local"},     // a name matches an argument that merely begins with it
        {"md=", true, "2"},           // "=" in the name: compared up to it; the value starts
                                      // one past "name=", so such names go to Existe only
        {"skinx", false, "padrao"},
    };
    for (const auto &c : CCasos) {
        SCOPED_TRACE(c.sNome);
        EXPECT_EQ(tkvParametros::Existe(QString::fromUtf8(c.sNome), CArgumentos), c.bExiste);
        EXPECT_EQ(tkvParametros::Valor(QString::fromUtf8(c.sNome), QStringLiteral("padrao"), CArgumentos),
                  QString::fromUtf8(c.sValor));
    }
}

TEST(tkvParametros, LinhaDeComandoDoProcessoOuDefinida)
{
    int argc = 3;
    char a0[] = "GXR", a1[] = "lg=ana@x", a2[] = "Skin=Lilian";
    char *argv[] = {a0, a1, a2, nullptr};
    QCoreApplication LApp(argc, argv);
    tkvParametros::DefineArgumentos(std::nullopt);
    EXPECT_EQ(tkvParametros::Valor(QStringLiteral("skin"), QStringLiteral("MoneyTwins")), QStringLiteral("Lilian"));
    EXPECT_FALSE(tkvParametros::Existe(QStringLiteral("GXR")));  // the program name is no argument

    tkvParametros::DefineArgumentos(QStringList{QStringLiteral("skin=Black")});
    EXPECT_EQ(tkvParametros::Valor(QStringLiteral("skin"), QStringLiteral("MoneyTwins")), QStringLiteral("Black"));
    EXPECT_FALSE(tkvParametros::Existe(QStringLiteral("lg")));
    tkvParametros::DefineArgumentos(std::nullopt);
}

// Each case gets a configuration folder of its own, so parallel runs do not meet.
class TesteRegistro : public testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", FConfiguracao.path().toLocal8Bit()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
    QTemporaryDir FConfiguracao;
};

TEST_F(TesteRegistro, GravaELeChaves)
{
    const QString LsChave = QStringLiteral("Software\\KOVA\\Crachas");
    EXPECT_EQ(tkvRegistroWindows::LerChave(LsChave, QStringLiteral("Impressora")), QString());

    tkvRegistroWindows::GravaChave(LsChave, QStringLiteral("Impressora"), QStringLiteral("Zebra Cartão 2"));
    tkvRegistroWindows::GravaChave(LsChave, QStringLiteral("Verso"), QStringLiteral("HP"));
    tkvRegistroWindows::GravaChave(QStringLiteral("Software\\Outro"), QStringLiteral("Impressora"), QStringLiteral("X"));

    EXPECT_EQ(tkvRegistroWindows::ArquivoRegistro(), FConfiguracao.filePath(QStringLiteral("KOVA/registro.ini")));
    EXPECT_TRUE(QFile::exists(tkvRegistroWindows::ArquivoRegistro()));
    EXPECT_EQ(tkvRegistroWindows::LerChave(LsChave, QStringLiteral("Impressora")), QStringLiteral("Zebra Cartão 2"));
    EXPECT_EQ(tkvRegistroWindows::LerChave(LsChave, QStringLiteral("Verso")), QStringLiteral("HP"));
    EXPECT_EQ(tkvRegistroWindows::LerChave(QStringLiteral("Software\\Outro"), QStringLiteral("Impressora")), QStringLiteral("X"));
    EXPECT_EQ(tkvRegistroWindows::LerChave(QStringLiteral("Software\\KOVA"), QStringLiteral("Impressora")), QString());
}

TEST_F(TesteRegistro, FalhaAoGravarEhInformada)
{
    // A folder where the file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(tkvRegistroWindows::ArquivoRegistro()));
    EXPECT_THROW(tkvRegistroWindows::GravaChave(QStringLiteral("Software\\KOVA"), QStringLiteral("A"), QStringLiteral("B")),
                 EInOutError);
}

}  // namespace
