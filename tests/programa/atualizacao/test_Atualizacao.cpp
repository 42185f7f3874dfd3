// The update check in the running program, on the test database and a local object store:
// which rows are fetched and where they land, the refusal, the retry question on a bad
// digest, a bad signature, a missing key, package or entry, the rows the table refuses, and
// an unreadable version.
#include "GXR_Atualizacao.h"
#include "PrincipalTeste.h"
#include "PublicacaoTeste.h"
#include "kvArquivos.h"
#include "KOVAAguarde.h"
#include "KOVAMensagem.h"
#include "kvRoteiroMensagens.h"
#include "kvServicosDados.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

// An executable of the suite as the check reads it: the ELF magic and the version mark.
QByteArray Programa(const char *psVersao)
{
    return QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0') + "KOVA-VERSAO:" + psVersao + '\0'
        + QByteArray(32, '\x90');
}

class Atualizacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TServidorTeste::Disponivel())
            GTEST_SKIP();
        ASSERT_TRUE(FPublicacao.Ok());
        // An ordinary user: the view is all the check may read.
        FAmbiente = std::make_unique<TPrincipalTeste>(QStringLiteral("maria"));
        dmPrincipal = FAmbiente->dm.get();
    }
    void TearDown() override { dmPrincipal = nullptr; }

    QString P(const QString &psArquivo = QString()) const { return FPasta.path() + u'/' + psArquivo; }
    void Instala(const QString &psArquivo, const QByteArray &paDados, const char *psManifesto = nullptr)
    {
        QDir().mkpath(QFileInfo(P(psArquivo)).absolutePath());
        QFile LArquivo(P(psArquivo));
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        LArquivo.write(paDados);
        if (psManifesto) {
            QFile LManifesto(kvArquivos::ManifestoVersao(P(psArquivo)));
            ASSERT_TRUE(LManifesto.open(QIODevice::WriteOnly | QIODevice::Truncate));
            LManifesto.write(psManifesto);
        }
    }
    QByteArray Le(const QString &psArquivo) const
    {
        QFile LArquivo(P(psArquivo));
        return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray("<ausente>");
    }
    void Registra(const QString &psNome, const QString &psCaminho, const QString &psVersao, const QString &psMD5,
                  const QString &psDataHora = QString())
    {
        FAmbiente->Psql(LinhaKovaApp(1, psNome, psCaminho, psVersao, psMD5, psDataHora));
    }
    // Publishes the bytes and registers them with their digest.
    void PublicaERegistra(const QString &psNome, const QString &psCaminho, const QString &psVersao, const QByteArray &paDados)
    {
        Registra(psNome, psCaminho, psVersao, FPublicacao.Publica(paDados, psNome, psVersao));
    }
    TGXRSituacaoAtualizacao Verifica() { return TdmGXR_Atualizacao::VerificaAtualizacaoApp(QStringLiteral("GXR"), P()); }
    // Everything in the program folder, as relative paths.
    QStringList Conteudo() const
    {
        QStringList LslArquivos;
        for (QDirIterator LItens(P(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); LItens.hasNext();)
            LslArquivos << QDir(P()).relativeFilePath(LItens.next());
        LslArquivos.sort();
        return LslArquivos;
    }

    TPublicacaoTeste FPublicacao;
    std::unique_ptr<TPrincipalTeste> FAmbiente;
    QTemporaryDir FPasta;
    TkvRoteiroMensagens FRoteiro;
};

TEST_F(Atualizacao, BuscaOQueFaltaOuEstaAtrasadoEColocaCadaArquivoEmSeuLugar)
{
    // Missing companion file: fetched into the program folder with its version manifest.
    PublicaERegistra("modelo.fr3", "", "2.0.0.0", "modelo novo");
    // Companion file of a subfolder, older: replaced where it is installed.
    Instala("relatorios/nota.fr3", "nota antiga", "0.9\n");
    PublicaERegistra("nota.fr3", "relatorios", "1.0.0.0", "nota nova");
    // Up to date companion file: not fetched (nothing is published for it).
    Instala("dados.cfg", "dados", "3.0.0.0");
    Registra("dados.cfg", "", "3.0.0.0", "");
    // No published version and published before the installed copy was written: not fetched.
    Instala("leiame.txt", "leia");
    Registra("leiame.txt", "", "", "", "2001-01-01 00:00:00");
    // The updater lives in Update and is fetched there.
    Instala("Update/atualizador", Programa("1.2.0.5"));
    PublicaERegistra("atualizador", "Update", "1.2.0.7", Programa("1.2.0.7"));
    // The program: a three-part published version is read; the build stays in Update.
    Instala("GXR", Programa("1.2.0.5"));
    PublicaERegistra("GXR", "", "1.2.1", Programa("1.2.1.0"));

    // The wait windows as the user sees them: the check, then one per file fetched.
    QStringList LslJanelas;
    TFkvAguarde::DefineObservador([&LslJanelas](TFkvAguarde &poJanela) {
        const QLabel *LTitulo = poJanela.findChild<QLabel *>(QStringLiteral("dxLayoutItemMensagem"));
        LslJanelas << (LTitulo ? QTextDocumentFragment::fromHtml(LTitulo->text()).toPlainText() : QString());
        QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
        poJanela.grab().save(QStringLiteral(CAPTURAS_DIR "/verificacao_%1.png").arg(LslJanelas.size()));
    });
    EXPECT_EQ(Verifica(), gxr_tpAtualizando);
    TFkvAguarde::DefineObservador({});
    EXPECT_EQ(LslJanelas, (QStringList{"Verificando se há atualização para GXR...",
                                       "Atualizando modelo.fr3 para versão 2.0.0.0...",
                                       "Atualizando relatorios/nota.fr3 para versão 1.0.0.0...",
                                       "Atualizando Update/atualizador para versão 1.2.0.7...",
                                       "Atualizando GXR para versão 1.2.1..."}));
    EXPECT_TRUE(FRoteiro.Mensagens().isEmpty()) << FRoteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Conteudo(), (QStringList{"GXR", "Update/GXR", "Update/atualizador", "dados.cfg", "dados.cfg.versao",
                                       "leiame.txt", "modelo.fr3", "modelo.fr3.versao", "relatorios/nota.fr3",
                                       "relatorios/nota.fr3.versao"}));
    EXPECT_EQ(Le("modelo.fr3"), "modelo novo");
    EXPECT_EQ(Le("modelo.fr3.versao"), "2.0.0.0\n");
    EXPECT_EQ(Le("relatorios/nota.fr3"), "nota nova");
    EXPECT_EQ(kvArquivos::VersaoArquivo(P("Update/atualizador")), "1.2.0.7");
    EXPECT_EQ(kvArquivos::VersaoArquivo(P("Update/GXR")), "1.2.1.0");
    EXPECT_EQ(kvArquivos::VersaoArquivo(P("GXR")), "1.2.0.5") << "the running program is the updater's to replace";
    EXPECT_TRUE(QFileInfo(P("Update/GXR")).isExecutable());
    EXPECT_TRUE(QFileInfo(P("Update/atualizador")).isExecutable());

    // Once the updater installed the program, the next start fetches nothing.
    kvArquivos::SubstituiArquivo(P("Update/GXR"), P("GXR"));
    EXPECT_EQ(Verifica(), gxr_tpAtualizado);
    EXPECT_TRUE(FRoteiro.Mensagens().isEmpty());

    // A file without version published after the installed copy was written is fetched once.
    FAmbiente->Psql("DELETE FROM gxr.kova_app WHERE nomedoarquivo = 'leiame.txt'");
    Registra("leiame.txt", "", "", FPublicacao.Publica(QByteArray("leia de novo"), "leiame.txt", ""),
             QDateTime::currentDateTime().addSecs(60).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(Verifica(), gxr_tpAtualizando);
    EXPECT_EQ(Le("leiame.txt"), "leia de novo");
    FAmbiente->Psql("UPDATE gxr.kova_app SET dhatualizacao = localtimestamp(0) - interval '1 minute' "
                    "WHERE nomedoarquivo = 'leiame.txt'");
    EXPECT_EQ(Verifica(), gxr_tpAtualizado);
}

TEST_F(Atualizacao, RecusaQuandoOInstaladoEstaAFrenteEUmaBuscaPosteriorNaoADesfaz)
{
    Instala("a.cfg", "a", "3.1.0.0");
    Registra("a.cfg", "", "3.0.9.9", "");
    PublicaERegistra("b.cfg", "", "1.0.0.0", "b");
    Instala("GXR", Programa("1.3.0.0"));
    Registra("GXR", "", "1.2.100.0", "");

    EXPECT_EQ(Verifica(), gxr_tpNaoAutorizado);
    EXPECT_EQ(Le("b.cfg"), "b") << "the other rows are still handled";
    EXPECT_TRUE(FRoteiro.Mensagens().isEmpty());

    TdmGXR_Atualizacao::AvisaNaoAutorizado("gxr_producao");
    ASSERT_EQ(FRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(FRoteiro.Ultima().sTituloJanela, "Atualização do GXR");
    EXPECT_TRUE(FRoteiro.Ultima().sTexto.startsWith("Executável não compatível, acesso não autorizado.\n\nA base de dados "
                                                    "gxr_producao ainda não foi atualizada"))
        << FRoteiro.Ultima().sTexto.toStdString();
}

TEST_F(Atualizacao, DigestoDiferentePerguntaSeTentaDeNovoENaoDeixaOArquivo)
{
    FPublicacao.Publica(QByteArray("conteúdo publicado"), "c.cfg", "1.0.0.0");
    Registra("c.cfg", "", "1.0.0.0", QString(32, u'A'));
    FRoteiro.Responde(mrYes).Responde(mrNo);

    EXPECT_EQ(Verifica(), gxr_tpAtualizado);
    ASSERT_EQ(FRoteiro.Mensagens().size(), 2);
    for (const TkvMensagemRegistrada &LMensagem : FRoteiro.Mensagens()) {
        EXPECT_EQ(LMensagem.sTituloJanela, "Atualização do Sistema");
        EXPECT_TRUE(LMensagem.sTexto.startsWith("Arquivo c.cfg\n\nArquivo baixado está corrompido e não pode ser utilizado.\n"
                                                "Falha ao baixar arquivo, tentar novamente?"))
            << LMensagem.sTexto.toStdString();
        EXPECT_TRUE(LMensagem.sTexto.contains("=> Conferiu a assinatura do pacote\n=> Descompactou arquivo na pasta de UPDATE"));
    }
    EXPECT_TRUE(FRoteiro.Mensagens().at(1).sTexto.contains("=> Arquivo existe...\n=> Apagou download anterior"))
        << "Yes deleted the unpacked file and downloaded again";
    EXPECT_EQ(Conteudo(), QStringList()) << "nothing rejected is left";
}

TEST_F(Atualizacao, ArquivoQueNaoPodeSerSubstituidoEAvisadoENaoPedeAtualizacao)
{
    // A folder stands where the companion file goes: the new copy cannot take its place.
    ASSERT_TRUE(QDir().mkpath(P("ocupado.cfg/dentro")));
    PublicaERegistra("ocupado.cfg", "", "1.0.0.0", "novo");

    EXPECT_EQ(Verifica(), gxr_tpAtualizado);
    ASSERT_EQ(FRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(FRoteiro.Ultima().sTituloJanela, "Atualização do Sistema");
    EXPECT_TRUE(FRoteiro.Ultima().sTexto.startsWith("Arquivo ocupado.cfg\n\nNão foi possível colocar "))
        << FRoteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(FRoteiro.Ultima().sTexto.endsWith("Verifique se o arquivo já não está em uso e tente novamente."));
    EXPECT_TRUE(QFileInfo(P("ocupado.cfg")).isDir());
}

TEST_F(Atualizacao, FalhaDeAssinaturaChaveDownloadOuPacotePerguntaSeTentaDeNovoENadaFica)
{
    struct TCaso {
        const char *sNome;
        TPublicacaoTeste::TPacote ePacote;
        bool bChave;
        const char *sMotivo;
    };
    const TCaso CCasos[] = {
        {"adulterado.cfg", TPublicacaoTeste::Adulterado, true,
         "A assinatura do pacote adulterado.cfg.1.0.0.0.zip não confere com a chave pública da instalação"},
        {"semassinatura.cfg", TPublicacaoTeste::SemAssinatura, true, "A assinatura do pacote não pôde ser obtida"},
        {"semchave.cfg", TPublicacaoTeste::Integro, false,
         "A chave pública que confere as atualizações não está configurada (Atualizacao/ChavePublica"},
        {"ausente.cfg", TPublicacaoTeste::Ausente, true, "ausente.cfg.1.0.0.0.zip"},
        {"outraentrada.cfg", TPublicacaoTeste::OutraEntrada, true, "Não encontrei outraentrada.cfg em "},
    };
    for (const TCaso &LCaso : CCasos) {
        SCOPED_TRACE(LCaso.sNome);
        FAmbiente->Psql("DELETE FROM gxr.kova_app");
        FPublicacao.Instalacao.Define("Atualizacao/ChavePublica", LCaso.bChave ? FPublicacao.ChavePublica() : QString());
        Registra(LCaso.sNome, "", "1.0.0.0", FPublicacao.Publica(QByteArray("dados"), LCaso.sNome, "1.0.0.0", LCaso.ePacote));
        const qsizetype LiAntes = FRoteiro.Mensagens().size();

        // The user declines the retry: the program goes on as it is.
        EXPECT_EQ(Verifica(), gxr_tpAtualizado);
        ASSERT_EQ(FRoteiro.Mensagens().size(), LiAntes + 1);
        EXPECT_EQ(FRoteiro.Ultima().sTituloJanela, "Atualização do Sistema");
        EXPECT_TRUE(FRoteiro.Ultima().sTexto.contains(QString::fromUtf8(LCaso.sMotivo))) << FRoteiro.Ultima().sTexto.toStdString();
        EXPECT_TRUE(FRoteiro.Ultima().sTexto.contains("Falha ao baixar arquivo, tentar novamente?"));
        EXPECT_EQ(Conteudo(), QStringList());
    }
}

TEST_F(Atualizacao, BibliotecaSemVersaoEmbutidaEBuscadaUmaSoVez)
{
    // A companion ELF file without the version mark: the manifest the check writes tells.
    PublicaERegistra("libextra.so", "", "1.0.0.0", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0'));
    EXPECT_EQ(Verifica(), gxr_tpAtualizando);
    EXPECT_EQ(Le("libextra.so.versao"), "1.0.0.0\n");
    EXPECT_EQ(Verifica(), gxr_tpAtualizado) << "the installed copy is current";
    EXPECT_TRUE(FRoteiro.Mensagens().isEmpty());
}

TEST_F(Atualizacao, TabelaRecusaProgramaOuAtualizadorForaDaSuaPasta)
{
    // The check would look for them where they never stay and fetch them at every start.
    const QStringList CNomes[] = {{"atualizador", ""}, {"Atualizador", "bin"}, {"GXR", "Update"}};
    for (const QStringList &LCaso : CNomes) {
        const auto LResultado = FAmbiente->Banco.Psql(LinhaKovaApp(1, LCaso[0], LCaso[1], "1.0.0.0", ""));
        EXPECT_NE(LResultado.iCodigo, 0) << LCaso.join('/').toStdString();
        EXPECT_TRUE(LResultado.sErro.contains("kova_app_programas_check")) << LResultado.sErro.toStdString();
    }
    EXPECT_EQ(FAmbiente->Psql("SELECT count(*) FROM gxr.kova_app"), "0");
}

TEST_F(Atualizacao, VersaoIlegivelEncerraAVerificacaoComErro)
{
    // The table refuses such a text; a view of another database might still offer it.
    FAmbiente->Psql("ALTER TABLE gxr.kova_app DROP CONSTRAINT kova_app_versao_check");
    Instala("a.cfg", "a", "1.0.0.0");
    Registra("a.cfg", "", "1.0.x", "");
    PublicaERegistra("b.cfg", "", "1.0.0.0", "b");

    EXPECT_EQ(Verifica(), gxr_tpAtualizado);
    ASSERT_EQ(FRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(FRoteiro.Ultima().sTituloJanela, "Atualização do sistema com problema");
    EXPECT_TRUE(FRoteiro.Ultima().sTexto.contains("'1.0.x' não é um número de versão válido")) << FRoteiro.Ultima().sTexto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(P("b.cfg"))) << "the rows after it are not handled";
}

}  // namespace
