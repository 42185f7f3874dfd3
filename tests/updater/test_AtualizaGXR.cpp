// The updater's window driven as it runs: it waits for GXR's process, replaces the program,
// starts it with the arguments it was given and closes; it keeps trying while GXR is missing
// or cannot be replaced.
#include "atualizaGXR.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A GXR that writes its name and arguments, one a line, beside itself.
QByteArray Programa(const char *psNome)
{
    // printf repeats its format for every argument, so the name and each argument get a line of
    // their own: "novo" started with "token" writes "novo" and then "token". The quoted "$@" keeps
    // an argument that holds a space on one line.
    return QByteArray("#!/bin/sh\nprintf '%s\\n' ") + psNome + " \"$@\" > \"$(dirname \"$0\")/chamada.txt\"\n";
}

// Each test has its own temporary folder laid out as the updater meets it: the program is GXR at
// the root, its replacement Update/GXR. The window is given only the Update folder and finds the
// program one level above it.
class AtualizaGXR : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Pasta("Update"))); }

    QString Pasta(const QString &psArquivo) const { return FPasta.filePath(psArquivo); }
    // The owner's execute bit is added because the updater has to start these scripts. A failed
    // ASSERT here leaves only this helper; the test itself goes on.
    void Grava(const QString &psArquivo, const QByteArray &paDados)
    {
        QFile LArquivo(Pasta(psArquivo));
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        LArquivo.write(paDados);
        LArquivo.setPermissions(LArquivo.permissions() | QFileDevice::ExeOwner);
    }
    // An empty list means that no program has written its call yet, which lets the tests poll this
    // until the started script has run.
    QStringList Chamada() const
    {
        QFile LArquivo(Pasta("chamada.txt"));
        return LArquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(LArquivo.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                  : QStringList();
    }
    // A label that is missing gives a text naming it, so the comparison fails readably instead of
    // dereferencing null.
    static QString Rotulo(const QWidget &poForm, const char *psNome)
    {
        const QLabel *LRotulo = poForm.findChild<QLabel *>(QLatin1String(psNome));
        return LRotulo ? LRotulo->text() : QStringLiteral("<sem %1>").arg(QLatin1String(psNome));
    }
    static void Captura(QWidget &poForm, const char *psNome)
    {
        QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
        poForm.grab().save(QStringLiteral(CAPTURAS_DIR "/%1.png").arg(QLatin1String(psNome)));
    }

    QTemporaryDir FPasta;
};

TEST_F(AtualizaGXR, EsperaOGXRTerminarSubstituiEReiniciaComOsMesmosArgumentos)
{
    Grava("GXR", Programa("antigo"));
    Grava("Update/GXR", Programa("novo"));
    QProcess LGXR;
    // A sleeping process stands in for the running GXR; only its pid matters to the window.
    LGXR.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(LGXR.waitForStarted());
    const QStringList LslArgumentos{"0123456789abcdef0123456789abcdef", "bl=/run/user/0/gxr logon"};

    // The pid goes last and is not part of LslArgumentos, so the final check also proves that it
    // is not passed on to the restarted program.
    TFAtualizaGXR LForm(LslArgumentos + QStringList{QStringLiteral("pid=%1").arg(LGXR.processId())}, Pasta("Update"));
    LForm.show();
    EXPECT_EQ(LForm.windowTitle(), "Atualizando sistema GXR...");
    EXPECT_EQ(Rotulo(LForm, "lbTentativa"), "1");
    QTRY_COMPARE_WITH_TIMEOUT(LForm.Tentativa(), 2, 4000);
    // GXR still runs: only the attempts are counted.
    EXPECT_EQ(Rotulo(LForm, "lbTentativa"), "2");
    EXPECT_EQ(Rotulo(LForm, "lbCopiaDe"), "");
    EXPECT_TRUE(LForm.isVisible());
    EXPECT_TRUE(Chamada().isEmpty());
    Captura(LForm, "atualizador_aguardando");

    LGXR.kill();
    LGXR.waitForFinished();
    QTRY_VERIFY_WITH_TIMEOUT(!LForm.isVisible(), 3000);
    // The program is a separate process and may write its file after the window has closed, hence
    // a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(Chamada(), QStringList{"novo"} + LslArgumentos, 5000);
    EXPECT_FALSE(QFileInfo::exists(Pasta("Update/GXR")));
    EXPECT_EQ(Rotulo(LForm, "lbCopiaDe"), "de: " + Pasta("Update/GXR"));
    EXPECT_EQ(Rotulo(LForm, "lbCopiaPara"), "para: " + Pasta("GXR"));
}

TEST_F(AtualizaGXR, SemNovaVersaoReiniciaNaPrimeiraTentativaSemTocarEmNada)
{
    Grava("GXR", Programa("antigo"));
    // No pid is given and Update holds no program, so there is nothing to wait for and the old one
    // is started.
    TFAtualizaGXR LForm({"token"}, Pasta("Update"));
    LForm.show();
    QTRY_VERIFY_WITH_TIMEOUT(!LForm.isVisible(), 3000);
    EXPECT_EQ(LForm.Tentativa(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Chamada(), (QStringList{"antigo", "token"}), 5000);
}

TEST_F(AtualizaGXR, ContinuaTentandoEnquantoNaoEncontraOuNaoConsegueSubstituir)
{
    TFAtualizaGXR LForm({"token"}, Pasta("Update"));
    LForm.show();
    QTRY_COMPARE_WITH_TIMEOUT(Rotulo(LForm, "lbAcao"), "GXR não encontrado", 3000);
    EXPECT_TRUE(LForm.isVisible());
    Captura(LForm, "atualizador_nao_encontrado");

    // A program that cannot be replaced (here a folder in its place) keeps the old one.
    ASSERT_TRUE(QDir().mkpath(Pasta("GXR/ocupado")));
    Grava("Update/GXR", Programa("novo"));
    // Two attempts beyond this one must pass, for example from 3 to 5, so the message checked next
    // has survived a repeated failure and is not left from a single try.
    const int LiTentativa = LForm.Tentativa();
    QTRY_COMPARE_WITH_TIMEOUT(Rotulo(LForm, "lbAcao"), "Não foi possível apagar versão atual do GXR", 3000);
    QTRY_VERIFY_WITH_TIMEOUT(LForm.Tentativa() >= LiTentativa + 2, 4000);
    EXPECT_EQ(Rotulo(LForm, "lbAcao"), "Não foi possível apagar versão atual do GXR");
    EXPECT_TRUE(LForm.isVisible());
    EXPECT_TRUE(QFileInfo::exists(Pasta("Update/GXR")));
    Captura(LForm, "atualizador_sem_substituir");

    // Once it can, it does.
    ASSERT_TRUE(QDir(Pasta("GXR")).removeRecursively());
    // Removing the folder leaves no GXR at all, so this also covers putting the new program into
    // an empty place.
    QTRY_VERIFY_WITH_TIMEOUT(!LForm.isVisible(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(Chamada(), (QStringList{"novo", "token"}), 5000);
}

}  // namespace
