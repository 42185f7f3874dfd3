// The engines' rules without a window: the environment, the certificate choice over real
// PKCS#12 files, the provider table and the library component's refusals, the batch size, the
// waits and the error report.
#include "NFSEComponenteBiblioteca.h"
#include "NFSERegras.h"

#include "CertificadosTeste.h"
#include "InstalacaoTeste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Either condition alone is enough for homologation: the flag, or a database name that starts with
// "teste" in upper or lower case. The last row, "gxr_teste" without the flag, stays in production,
// which pins the test on the start of the name and not on the word appearing somewhere in it.
TEST(NFSERegras, AmbienteDeTesteSoPorHomologacaoOuBancoTESTE)
{
    const struct {
        bool bHomologacao;
        const char *sBanco;
        TNFSEAmbiente eEsperado;
    } CCasos[] = {
        {false, "gxr", TNFSEAmbiente::Producao},         {true, "gxr", TNFSEAmbiente::Homologacao},
        {false, "teste_a", TNFSEAmbiente::Homologacao},  {true, "teste_a", TNFSEAmbiente::Homologacao},
        {false, "TESTEgxr", TNFSEAmbiente::Homologacao}, {true, "TESTEgxr", TNFSEAmbiente::Homologacao},
        {false, "gxr_teste", TNFSEAmbiente::Producao},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(NFSERegras::Ambiente(lCaso.bHomologacao, lCaso.sBanco), lCaso.eEsperado)
            << lCaso.sBanco << " " << lCaso.bHomologacao;
}

TEST(NFSERegras, TLSNuncaAbaixoDe12EEsperaEmMilissegundos)
{
    // Both spellings of 1.3 give the bare number. The loop below covers the fallback: older
    // protocols, an empty setting and plain rubbish give "1.2", so a bad setting cannot lower the
    // minimum.
    EXPECT_EQ(NFSERegras::TLSMinimo("TLSv1.3"), "1.3");
    EXPECT_EQ(NFSERegras::TLSMinimo("1.3"), "1.3");
    for (const char *lsTipo : {"", "TLSv1.0", "SSLv3", "1.1", "TLSv1.2", "lixo"})
        EXPECT_EQ(NFSERegras::TLSMinimo(lsTipo), "1.2") << lsTipo;

    // The two waits go in as seconds and are stored in milliseconds, 2 becoming 2000 and 3
    // becoming 3000, while the 8 between them is a number of attempts and is stored as it is.
    TNFSEConfiguracao lConfiguracao;
    NFSERegras::ConfiguraEspera(lConfiguracao, 2, 8, 3);
    EXPECT_EQ(lConfiguracao.iAguardarMs, 2000);
    EXPECT_EQ(lConfiguracao.iTentativas, 8);
    EXPECT_EQ(lConfiguracao.iIntervaloMs, 3000);

    // The batch drops to one note when the flag and the provider proRLZ come together. Changing
    // either one alone brings back the 5, as the next two lines show.
    EXPECT_EQ(NFSERegras::MaxNFEnvio(true, "proRLZ"), 1);
    EXPECT_EQ(NFSERegras::MaxNFEnvio(false, "proRLZ"), 5);
    EXPECT_EQ(NFSERegras::MaxNFEnvio(true, "proGINFES"), 5);
}

TEST(NFSERegras, ArredondamentoSoComVirgulaDecimal)
{
    // With the Brazilian locale values go to two decimals and halves move away from zero, so
    // -2.345 gives -2.35. The row 12.3449 guards against rounding in two steps, which would pass
    // through 12.345 and end at 12.35 instead of 12.34.
    const QLocale lBrasil(QLocale::Portuguese, QLocale::Brazil);
    const struct {
        double rValor, rEsperado;
    } CCasos[] = {{12.345, 12.35}, {12.344, 12.34}, {12.3, 12.30}, {12.3449, 12.34}, {1234.565, 1234.57},
                  {-2.345, -2.35},  {24.6914, 24.69}, {7, 7}};
    for (const auto &lCaso : CCasos)
        EXPECT_DOUBLE_EQ(NFSERegras::Arredonda(lCaso.rValor, lBrasil), lCaso.rEsperado) << lCaso.rValor;
    // With a decimal point the value must come back untouched, hence the exact EXPECT_EQ here
    // where the rounded cases allow the tiny tolerance of EXPECT_DOUBLE_EQ.
    const QLocale lEUA(QLocale::English, QLocale::UnitedStates);
    for (double lrValor : {12.345, 12.344, 1234.5678})
        EXPECT_EQ(NFSERegras::Arredonda(lrValor, lEUA), lrValor);
}

TEST(NFSERegras, RelatorioDeErroLinhaALinhaComCRLF)
{
    // The report draws on two sources: file, return date, verification code and number come from
    // the note, protocol and situation from the query's answer.
    TNFSENota lNota;
    lNota.sArquivo = "123-nfse.xml";
    lNota.sNumeroNFSe = "77";
    lNota.sCodigoVerificacao = "AB-1";
    lNota.dEmissaoNFSe = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    TNFSERespostas lConsulta;
    lConsulta.sProtocolo = "999";
    lConsulta.sSituacao = "4";
    EXPECT_EQ(NFSERegras::RelatorioErro("falhou", &lNota, lConsulta),
              "[ERRO AO ENVIAR: falhou]\r\nArquivo=123-nfse.xml\r\nDtRetorno=05/03/2024 10:20:30\r\nProtocolo=999\r\n"
              "Situacao=4\r\nCodVerificacao=AB-1\r\nNumero=77\r\n");
    // Without a note and without a message the report keeps its seven lines. The values are empty,
    // the invalid date prints nothing, and the colon after the heading goes away with the message.
    EXPECT_EQ(NFSERegras::RelatorioErro(QString(), nullptr, TNFSERespostas()),
              "[ERRO AO ENVIAR]\r\nArquivo=\r\nDtRetorno=\r\nProtocolo=\r\nSituacao=\r\nCodVerificacao=\r\nNumero=\r\n");
}

// The installation's certificate folder: files read in name order, one password for all but
// "ruim.p12", whose password the installation gives wrong.
class TEscolhaCertificado : public testing::Test {
protected:
    // The default password is the one Repositorio answers for whatever file it is asked about, so
    // a test makes a file unreadable by passing another one here. The tests use the returned text
    // as the certificate's thumbprint.
    QString Grava(const char *psArquivo, const TDadosCertificadoTeste &pDados, const char *psSenha = "s")
    {
        return FAutoridade.GravaPKCS12(FPasta.filePath(psArquivo), pDados, psSenha);
    }
    TkvRepositorioCertificados Repositorio() const
    {
        return TkvRepositorioCertificados(FPasta.path(), [](const QString &) { return QStringLiteral("s"); });
    }
    // Runs one choice with a fake dialog that records what it was offered and answers psEscolha;
    // the empty default stands for a user who picks nothing. The records are cleared first, so the
    // checks after a call speak of that call alone.
    NFSERegras::TEscolhaCertificado Escolhe(const QString &psAtual, bool pbForcar, const QString &psEscolha = QString())
    {
        FlOferecidos.clear();
        FiDialogos = 0;
        return NFSERegras::SelecionaCertificado(Repositorio(), CCNPJ, psAtual, pbForcar,
                                                [&](const QList<TkvCertificado> &plCandidatos) {
                                                    ++FiDialogos;
                                                    for (const TkvCertificado &lCertificado : plCandidatos)
                                                        FlOferecidos << lCertificado.Titular();
                                                    return psEscolha;
                                                });
    }

    // Written with punctuation while the test certificates carry bare digits, so a match also
    // proves that the comparison ignores the punctuation. The root is 11222333; 0001 and 0002
    // after it tell the head office from the branch.
    const QString CCNPJ = QStringLiteral("11.222.333/0001-81");
    TAutoridadeTeste FAutoridade;
    QTemporaryDir FPasta;
    QStringList FlOferecidos;
    int FiDialogos = 0;
};

TEST_F(TEscolhaCertificado, UltimoValidoDaRaizVencidoPuladoSenhaErradaNaoCarrega)
{
    // Four files in name order: a valid one, the branch's, one whose validity ended in the past,
    // and one under another password. The two after b.p12 would win by position if they were not
    // passed over.
    Grava("a.p12", {"Kova A", "11222333000181"});
    const QString lsB = Grava("b.p12", {"Kova Filial", "11222333000262"});
    Grava("c.p12", {"Kova Vencido", "11222333000181", false, -400, -10});
    const QString lsRuim = Grava("d.p12", {"Kova Senha", "11222333000181"}, "outra");

    // The later of the two valid ones of the root wins, though it belongs to the branch: the
    // whole-CNPJ check then refuses it.
    NFSERegras::TEscolhaCertificado lEscolha = Escolhe(QString(), false);
    // An automatic choice that fails the CNPJ check does not fall back to the dialog or to a.p12;
    // it comes back with an empty thumbprint.
    EXPECT_EQ(FiDialogos, 0);
    EXPECT_FALSE(lEscolha.bCNPJConfere);
    EXPECT_TRUE(lEscolha.sThumbprint.isEmpty());

    // Forced: the dialog lists the valid ones only (no expired, not the unreadable one).
    lEscolha = Escolhe(lsB, true, lsB);
    // Candidates are filtered by root, so the branch is offered too, but picking it by hand does
    // not get round the check on the whole CNPJ.
    EXPECT_EQ(FlOferecidos, (QStringList{"Kova A", "Kova Filial"}));
    EXPECT_FALSE(lEscolha.bCNPJConfere);

    // A certificate whose password is wrong does not load: cleared, then the choice is offered.
    lEscolha = Escolhe(lsRuim, false);
    // Unlike the first call, which had no current certificate and chose by itself, a current one
    // that cannot be loaded opens the dialog. The fake answers with an empty text, which is
    // reported as nothing chosen.
    EXPECT_EQ(FiDialogos, 1);
    EXPECT_TRUE(lEscolha.bNenhumEscolhido);
    EXPECT_TRUE(lEscolha.sThumbprint.isEmpty());
}

TEST_F(TEscolhaCertificado, DoisValidosDaMesmaEmpresaOUltimoComSeuNumeroDeSerie)
{
    Grava("a.p12", {"Kova 2025", "11222333000181"});
    const QString lsB = Grava("b.p12", {"Kova 2026", "11222333000181"});
    // Last by name but of another root, so the automatic choice must stop at b.p12.
    Grava("z.p12", {"Outra Empresa", "99888777000166"});
    const NFSERegras::TEscolhaCertificado lEscolha = Escolhe(QString(), false);
    EXPECT_EQ(FiDialogos, 0);
    EXPECT_TRUE(lEscolha.bCNPJConfere);
    EXPECT_EQ(lEscolha.sThumbprint, lsB);
    EXPECT_EQ(lEscolha.sNumeroSerie, Repositorio().PorThumbprint(lsB)->Serie());
    EXPECT_FALSE(lEscolha.sNumeroSerie.isEmpty());

    // Another company's certificate chosen by hand fails the check.
    const NFSERegras::TEscolhaCertificado lOutra =
        Escolhe(QString(), true, Repositorio().Certificados().constLast().Thumbprint());
    // The last certificate in the repository is z.p12, with root 99888777. Forcing the dialog lets
    // it be picked, and the check then empties the thumbprint.
    EXPECT_FALSE(lOutra.bCNPJConfere);
    EXPECT_TRUE(lOutra.sThumbprint.isEmpty());
}

TEST(NFSEComponenteBiblioteca, CidadeForaDaTabelaEServicoAusenteRecusadosPeloNome)
{
    TInstalacaoTeste lInstalacao;
    TNFSEComponenteBiblioteca lComponente;
    EXPECT_FALSE(lComponente.DefineCidade(3550308));  // São Paulo: not in the table
    EXPECT_TRUE(lComponente.NomeProvedor().isEmpty());
    // ADD_FAILURE marks the case where the call returns without throwing. An exception of another
    // type is not caught here and fails the test as well.
    try {
        lComponente.ConsultarLote("1", "123");
        ADD_FAILURE() << "consultou";
    } catch (const ENFSEComponente &E) {
        EXPECT_NE(QString::fromUtf8(E.what()).indexOf("Consulta de lote de RPS"), -1) << E.what();
    }

    // An ASSERT, because the checks that follow mean nothing if the city was not accepted.
    ASSERT_TRUE(lComponente.DefineCidade(3106200));  // Belo Horizonte: no batch consult in the library
    EXPECT_EQ(lComponente.NomeProvedor(), "proBHISS");
    // An address is configured so that the refusal below can be put down to the missing service
    // and not to a missing address.
    lInstalacao.Define("NFSE/BeloHorizonte.Producao", "https://127.0.0.1:1/bh");
    try {
        lComponente.ConsultarLote("1", "123");
        ADD_FAILURE() << "consultou";
    } catch (const ENFSEComponente &E) {
        EXPECT_EQ(QString::fromUtf8(E.what()), "O serviço \"Consulta de lote de RPS\" não existe para BeloHorizonte.");
    }

    // A test run never reaches a city that has only a production address.
    ASSERT_TRUE(lComponente.DefineCidade(3547809));
    // The city was accepted just above, so the refusal has to come from ConsultarLote, once the
    // environment is homologation.
    lComponente.Configuracao().eAmbiente = TNFSEAmbiente::Homologacao;
    try {
        lComponente.ConsultarLote("1", "123");
        ADD_FAILURE() << "consultou";
    } catch (const ENFSEComponente &E) {
        EXPECT_NE(QString::fromUtf8(E.what()).indexOf("homologação"), -1) << E.what();
    }
}

} // namespace
