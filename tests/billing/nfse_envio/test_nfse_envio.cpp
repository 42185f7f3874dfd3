// The NFS-e engines' window driven offscreen as the demo users on a copy of the demo database:
// configuration from the issuer's views (with a recording component), the certificate choice,
// the batch consult through the library on the local TLS web service, the status texts and a
// window that closes itself. Screenshots go to capturas/.
#include "NFSEComponenteBiblioteca.h"
#include "NFSE_EscolhaCertificado.h"
#include "NFSE_Envio.h"
#include "NFSE_Envio_Status.h"

#include "CertificadosTeste.h"
#include "InstalacaoTeste.h"
#include "KOVAOracle.h"
#include "NFSEComponenteGravador.h"
#include "ServidorTeste.h"
#include "ServidoresLocais.h"
#include "kvRoteiroMensagens.h"
#include "nfs_webs_certificado.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Pending events are processed before the grab, so that layout and text changes still in the queue
// are in the picture. The result of save() is not checked: a picture that can't be written does
// not fail the test. The folder is relative to the working directory.
void Foto(QWidget &poTela, const char *psNome)
{
    QDir().mkpath(QStringLiteral("capturas"));
    QApplication::processEvents();
    poTela.grab().save(QStringLiteral("capturas/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// While it lives, every modal window that shows is handed to pResponde (once each).
class TRespondeModais {
public:
    // Dialogs run with exec() block the code under test, but their nested event loop still fires
    // timers. Polling every 10 ms is therefore how a test answers a window from inside the very
    // call that opened it. The object must exist before that call.
    explicit TRespondeModais(std::function<void(QWidget &)> pResponde) : FResponde(std::move(pResponde))
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (QWidget *loModal = QApplication::activeModalWidget(); loModal && loModal != FpUltimo) {
                // Noted before the handler runs, so a window that is still the active modal at a
                // later tick is not answered twice.
                FpUltimo = loModal;
                FResponde(*loModal);
            }
        });
        FTimer.start(10);
    }

private:
    std::function<void(QWidget &)> FResponde;
    // The guarded pointer clears itself when the dialog dies. A second dialog created at the same
    // address, as can happen with two questions in a row, is therefore seen as new and gets its
    // own answer.
    QPointer<QWidget> FpUltimo;
    // Declared last and so destroyed first: the timer can't fire once the handler and the
    // remembered window are gone.
    QTimer FTimer;
};

// Each test gets its own certificate folder, installation settings and database copy. The order
// within a test is settings and certificates first, then Entra, then Motor, because the engine
// receives the session's raw pointer and ConfiguraComponente works from what has been set up by
// then.
class TMotorNFSE : public testing::Test {
protected:
    static void SetUpTestSuite() { SAutoridade = new TAutoridadeTeste; }
    static void TearDownTestSuite()
    {
        delete SAutoridade;
        SAutoridade = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs; that is one case in
        // which it finds no engine to delete.
        ASSERT_TRUE(TServidorTeste::Disponivel());
        FpBanco = std::make_unique<TBancoTemporario>();
        // The certificate folder is this test's temporary one, so the certificates on offer are
        // those the test writes there. The password must match the "s" given to GravaPKCS12.
        FInstalacao.Define("Certificados/Pasta", FPasta.path());
        FInstalacao.Define("Certificados/Senha", "s");
    }
    // The connection and the user have to be set before LogOn. Calling this again replaces the
    // session, so no engine built on the earlier one may still be in use.
    void Entra(const char *psUsuario)
    {
        FpSessao = std::make_unique<TkvOracleSession>();
        FpSessao->SetLogonDatabase(FpBanco->Conexao());
        FpSessao->SetLogonUsername(QLatin1String(psUsuario));
        FpSessao->LogOn();
    }
    // Turns a company code into the establishment's id, which the engines take and which is part
    // of the setting names "NFSE/Empresa<id>". Output that isn't an integer, such as an empty
    // result, gives 0 and no error.
    int Estabelecimento(int piEmpresa)
    {
        return FpBanco->Psql(QStringLiteral("SELECT idempresafat FROM gxr.glb_empresafat WHERE codempresa = %1").arg(piEmpresa))
            .sSaida.toInt();
    }
    // Every row of the NFS-e batches and the establishments: what a consult must leave alone.
    QString Retrato()
    {
        // Rows are sorted by their text, so a different physical order does not change the hash.
        // The coalesce matters: string_agg over an empty table is NULL, and NULL joined to the
        // other parts would make the whole result NULL, hiding changes in the other two tables.
        return FpBanco
            ->Psql("SELECT md5(coalesce((SELECT string_agg(t::text, ',' ORDER BY t::text) FROM gxr.nfse_lote t), '')"
                   " || coalesce((SELECT string_agg(t::text, ',' ORDER BY t::text) FROM gxr.nfse_loteitem t), '')"
                   " || coalesce((SELECT string_agg(t::text, ',' ORDER BY t::text) FROM gxr.glb_empresafat t), ''))")
            .sSaida;
    }
    // The engine takes ownership of the component; a raw pointer the test kept to it is good for
    // looking inside while the engine lives. FpMotor follows the latest engine built, and that is
    // the one TearDown deletes.
    template <typename T>
    T *Motor(std::unique_ptr<INFSEComponente> poComponente)
    {
        auto *loMotor = new T(FpSessao.get(), std::move(poComponente));
        FpMotor = loMotor;
        return loMotor;
    }
    void TearDown() override
    {
        // The engine goes before the session it points to. The pointer is already null when the
        // window has freed itself or the test deleted it.
        if (FpMotor)
            delete FpMotor.data();
        // The thumbprint and the TLS 1.3 choice are set through free functions and don't belong to
        // the window, so they are put back here to keep one test from influencing the next.
        SetNFSEThumbprint(QString());
        SetNFSETLS13(false);
    }

    static inline TAutoridadeTeste *SAutoridade = nullptr;
    // Members are destroyed in reverse order: the session goes before the database copy it is
    // connected to, and the folder last, after the settings that name it.
    QTemporaryDir FPasta;
    TInstalacaoTeste FInstalacao;
    std::unique_ptr<TBancoTemporario> FpBanco;
    std::unique_ptr<TkvOracleSession> FpSessao;
    QPointer<TFNFSEEnvio_Base> FpMotor;
};

TEST_F(TMotorNFSE, ConfiguraComponenteDoEmissorComSegredosDaInstalacao)
{
    // The certificate carries the issuer's own CNPJ, so the engine can pick it without asking. The
    // returned thumbprint is compared further down with the one that reached the component.
    const QString lsThumb =
        SAutoridade->GravaPKCS12(FPasta.filePath("kova.p12"), {"Kova Servicos", "11222333000181"}, "s");
    const int liRio = Estabelecimento(1), liSaoPaulo = Estabelecimento(2);
    FInstalacao.Define(QStringLiteral("NFSE/Empresa%1.Usuario").arg(liRio), "usuario-ws");
    FInstalacao.Define(QStringLiteral("NFSE/Empresa%1.Senha").arg(liRio), "senha-ws");
    FInstalacao.Define(QStringLiteral("NFSE/Empresa%1.ChaveAcesso").arg(liRio), "chave-de-acesso-0123456789");

    Entra("joao");
    auto *loGravador = new TNFSEComponenteGravador;
    auto *loMotor = Motor<TFNFSE_Envio>(std::unique_ptr<INFSEComponente>(loGravador));
    loMotor->ConfiguraComponente(liRio);
    loMotor->ConfiguraWS(2, 8, 2);

    // A reference to the recorder's live configuration, not a snapshot: the check after
    // SetHomologacao reads the changed environment through this same name.
    const TNFSEConfiguracao &c = loGravador->Configuracao();
    EXPECT_EQ(c.sCNPJ, "11222333000181");
    EXPECT_EQ(c.sInscricaoMunicipal, "123456");
    EXPECT_EQ(c.sRazaoSocial, "Kova Serviços Gerais Ltda");
    // The CNPJ is never a credential: the secrets come from the installation.
    EXPECT_EQ(c.sUsuarioWeb, "usuario-ws");
    EXPECT_EQ(c.sSenhaWeb, "senha-ws");
    // No secret phrase was defined for this establishment, so the field must stay empty and not
    // borrow another value.
    EXPECT_EQ(c.sFraseSecreta, "");
    EXPECT_EQ(c.sChaveAcesso, "chave-de-acesso-0123456789");
    // The component counts in milliseconds: the 2 given to ConfiguraWS is expected as 2000.
    EXPECT_EQ(c.iAguardarMs, 2000);
    EXPECT_EQ(c.iIntervaloMs, 2000);
    EXPECT_EQ(c.sTLSMinimo, "1.2");
    EXPECT_EQ(c.sThumbprint, lsThumb);
    EXPECT_TRUE(loMotor->CertificadoOK());
    EXPECT_FALSE(loMotor->CertificadoNumero().isEmpty());
    EXPECT_TRUE(loMotor->TudoOKParaEnvio());
    EXPECT_EQ(loMotor->NomeProvedor(), "proRJ");
    EXPECT_EQ(loMotor->gbConfiguracoes->title(), "proRJ");
    EXPECT_EQ(loMotor->MaxNFEnvio(), 5);
    EXPECT_TRUE(c.sPastaSchemas.endsWith("Schemas/proRJ")) << c.sPastaSchemas.toStdString();
    EXPECT_FALSE(c.sPastaSalvar.startsWith(QCoreApplication::applicationDirPath()));

    // The test database's name ("t_…") is no test environment; Homologacao is.
    EXPECT_EQ(c.eAmbiente, TNFSEAmbiente::Producao);
    loMotor->SetHomologacao(true);
    EXPECT_EQ(c.eAmbiente, TNFSEAmbiente::Homologacao);

    loMotor->ConsultarLote("7", "123");
    // Checked after a consult, so the log has had the chance to pick up the access key and the
    // password.
    EXPECT_FALSE(loGravador->lLog.join('\n').contains("chave-de-acesso"));
    EXPECT_FALSE(loGravador->lLog.join('\n').contains("senha-ws"));
    EXPECT_EQ(loMotor->memoResp->toPlainText(), loGravador->sRespostaLote);

    // João may not read the other company's establishment: nothing configured, not ready.
    auto *loOutro = new TNFSEComponenteGravador;
    auto *loMotorOutro = Motor<TFNFSE_EnvioV2>(std::unique_ptr<INFSEComponente>(loOutro));
    {
        TkvRoteiroMensagens lRoteiro;
        // Configuring without a usable issuer may open a dialog, which would block the test;
        // whatever shows is rejected. The cast relies on the modal windows here being dialogs.
        TRespondeModais lFecha([](QWidget &poJanela) { static_cast<QDialog &>(poJanela).reject(); });
        loMotorOutro->ConfiguraComponente(liSaoPaulo);
    }
    // Null, and not just empty, tells that there is no issuer row behind the value.
    EXPECT_TRUE(loMotorOutro->Empresa("V_CNPJ").isNull());
    EXPECT_FALSE(loMotorOutro->TudoOKParaEnvio());
    delete loMotorOutro;
}

TEST_F(TMotorNFSE, SegundaGeracaoCidadeForaDaTabelaSemCredenciaisNemCancelamento)
{
    const int liSaoPaulo = Estabelecimento(2);
    FInstalacao.Define(QStringLiteral("NFSE/Empresa%1.Usuario").arg(liSaoPaulo), "usuario-ws");
    FInstalacao.Define(QStringLiteral("NFSE/Empresa%1.ChaveAcesso").arg(liSaoPaulo), "chave-v2");
    SAutoridade->GravaPKCS12(FPasta.filePath("seg.p12"), {"Kova Seguranca", "11444777000161"}, "s");
    Entra("admin");
    auto *loGravador = new TNFSEComponenteGravador;
    auto *loMotor = Motor<TFNFSE_EnvioV2>(std::unique_ptr<INFSEComponente>(loGravador));
    loMotor->ConfiguraComponente(liSaoPaulo);
    EXPECT_EQ(loGravador->Configuracao().sCNPJ, "11444777000161");
    EXPECT_EQ(loGravador->Configuracao().sInscricaoMunicipal, "987654");
    // A user name was defined above and still must not reach the component, while the access key
    // must. The empty value is thus the engine's decision and not a missing setting.
    EXPECT_EQ(loGravador->Configuracao().sUsuarioWeb, "");
    EXPECT_EQ(loGravador->Configuracao().sChaveAcesso, "chave-v2");
    EXPECT_TRUE(loMotor->CertificadoOK());
    // The certificate is fine at this point, so the engine is not ready for another reason: the
    // city has no provider, as the empty name below shows.
    EXPECT_FALSE(loMotor->TudoOKParaEnvio());
    EXPECT_EQ(loMotor->NomeProvedor(), "");
    EXPECT_FALSE(loMotor->btnCancelarNFSe->isEnabled());
    EXPECT_TRUE(loGravador->lChamadas.contains("DefineCidade 3550308"));
}

TEST_F(TMotorNFSE, SemCertificadoAEscolhaEOAviso)
{
    SAutoridade->GravaPKCS12(FPasta.filePath("a.p12"), {"Outra Empresa Ltda", "99888777000166"}, "s");
    // This one has the issuer's CNPJ, but its validity, from -400 to -10, lies wholly in the past.
    // It must be neither picked automatically nor listed. The third, from -1 to 30, spans the
    // present and is listed.
    SAutoridade->GravaPKCS12(FPasta.filePath("b.p12"), {"Kova Vencido", "11222333000181", false, -400, -10}, "s");
    SAutoridade->GravaPKCS12(FPasta.filePath("c.p12"), {"Terceira Servicos Ltda", "55666777000188", false, -1, 30}, "s");
    Entra("joao");
    auto *loMotor = Motor<TFNFSE_Envio>(std::make_unique<TNFSEComponenteGravador>());
    TkvRoteiroMensagens lRoteiro;
    QStringList llTitulares;
    {
        TRespondeModais lResponde([&](QWidget &poJanela) {
            auto *loEscolha = qobject_cast<TFNFSEEscolhaCertificado *>(&poJanela);
            ASSERT_NE(loEscolha, nullptr);
            auto *loGrade = poJanela.findChild<QTableWidget *>("grdCertificados");
            for (int i = 0; i < loGrade->rowCount(); ++i)
                llTitulares << loGrade->item(i, 0)->text() + " " + loGrade->item(i, 1)->text();
            // A row is selected before the dialog is rejected, so the test also shows that a
            // highlighted certificate does not count unless the choice is accepted.
            loGrade->selectRow(0);
            Foto(poJanela, "nfse_escolha_certificado");
            loEscolha->reject();
        });
        loMotor->ConfiguraComponente(Estabelecimento(1));
    }
    EXPECT_EQ(llTitulares, (QStringList{"Outra Empresa Ltda 99.888.777/0001-66", "Terceira Servicos Ltda 55.666.777/0001-88"}));
    ASSERT_EQ(lRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(lRoteiro.Ultima().sTituloJanela, "Log de Envio de RPS");
    EXPECT_TRUE(lRoteiro.Ultima().sTexto.contains("ATENÇÃO!"));
    EXPECT_TRUE(lRoteiro.Ultima().sTexto.contains("Não foi selecionado nenhum certificado válido. Com isso, não será "
                                                  "possível o envio automático das RPS, será utilizado o processo alternativo."));
    EXPECT_FALSE(loMotor->CertificadoOK());
    // Lacking a certificate does not make the engine unready: the message has just announced the
    // alternative process, which goes on without one.
    EXPECT_TRUE(loMotor->TudoOKParaEnvio());

    // Another company's certificate chosen by hand fails the CNPJ check.
    {
        TRespondeModais lResponde([](QWidget &poJanela) {
            auto *loGrade = poJanela.findChild<QTableWidget *>("grdCertificados");
            loGrade->selectRow(0);
            static_cast<QDialog &>(poJanela).accept();
        });
        // Row 0 is "Outra Empresa Ltda", CNPJ 99888777000166, against the issuer's 11222333000181.
        // Accepting it must leave CertificadoOK false and name the issuer's CNPJ in the message.
        loMotor->SelecionarCertificado(true);
    }
    EXPECT_FALSE(loMotor->CertificadoOK());
    EXPECT_TRUE(lRoteiro.Ultima().sTexto.contains("não pertence ao CNPJ 11222333000181"));
}

// "Consultar Lote" through the library's version-3 batch consult on the local web service,
// with the company's certificate; the answer is shown and kept in a private file; no row changes.
TEST_F(TMotorNFSE, ConsultarLoteNoServicoLocalSemGravarNada)
{
    TServidorSOAPLocal lServidor(*SAutoridade);
    ASSERT_TRUE(lServidor.Ok());
    // The local service is built on the same test authority, so its certificate file is what lets
    // the client verify the server. These settings must be in place before ConfiguraComponente.
    SAutoridade->Grava(FPasta.filePath("ac.pem"));
    SAutoridade->GravaPKCS12(FPasta.filePath("kova.p12"), {"Kova Servicos NFS-e", "11222333000181"}, "s");
    FInstalacao.Define("TLS/ArquivoCA", FPasta.filePath("ac.pem"));
    FInstalacao.Define("NFSE/Raiz.Provedor", "http://www.ginfes.com.br");
    FInstalacao.Define("NFSE/Raiz.ABRASF", "http://www.abrasf.org.br");
    FInstalacao.Define("NFSE/RioJaneiro.Namespace", "urn:teste:rj/");
    // Points the city's production address at the local service, so the consult stays on this
    // machine.
    FInstalacao.Define("NFSE/RioJaneiro.Producao", lServidor.Endereco("rj-consulta/producao"));
    // The city raises its TLS floor to 1.3, which the local service speaks.
    FpBanco->Psql("UPDATE gxr.glb_estadocidade SET nfse_ssltype = 'TLSv1.3' WHERE codestadocidade = 3304557");
    Entra("joao");
    auto *loMotor = Motor<TFNFSE_Envio>(std::make_unique<TNFSEComponenteBiblioteca>());
    loMotor->ConfiguraComponente(Estabelecimento(1));
    ASSERT_TRUE(loMotor->CertificadoOK());
    ASSERT_TRUE(loMotor->TudoOKParaEnvio());
    loMotor->show();
    // Taken after configuring and showing the window, so the comparison at the end covers the
    // consult alone.
    const QString lsAntes = Retrato();

    QStringList llPerguntas;
    const QStringList llRespostas{"7", "123456789012345"};
    {
        TRespondeModais lResponde([&](QWidget &poJanela) {
            auto *loPergunta = qobject_cast<QInputDialog *>(&poJanela);
            ASSERT_NE(loPergunta, nullptr);
            llPerguntas << loPergunta->windowTitle() + "/" + loPergunta->labelText();
            // The question has just been appended, so the first gives size 1 and index 0, "7", and
            // the second gives index 1, the protocol. An unexpected third question would get an
            // empty text and then fail the list comparison.
            loPergunta->setTextValue(llRespostas.value(llPerguntas.size() - 1));
            loPergunta->accept();
        });
        loMotor->btnConsultarLote->click();
    }
    EXPECT_EQ(llPerguntas, (QStringList{"Consultar Lote/Número do Lote", "Consultar Lote/Número do Protocolo"}));
    const QList<QJsonObject> llPedidos = lServidor.Pedidos();
    ASSERT_EQ(llPedidos.size(), 1);
    EXPECT_EQ(llPedidos[0]["operacao"].toString(), "ConsultarLoteRps");
    // Comes from the city's 'TLSv1.3' written to the database above, carried over by the
    // configuration.
    EXPECT_TRUE(NFSETLS13());
    // The name is the one the server reports for the client, which proves that the company's
    // certificate was presented in the connection.
    EXPECT_EQ(llPedidos[0]["certificado"].toString(), "Kova Servicos NFS-e");
    EXPECT_TRUE(llPedidos[0]["corpo"].toString().contains("123456789012345"));
    EXPECT_TRUE(loMotor->memoResp->toPlainText().contains("ConsultarLoteRpsResposta"));
    EXPECT_TRUE(loMotor->memoResp->toPlainText().contains("RJ-9"));
    ASSERT_EQ(loMotor->Componente().Notas().size(), 1);
    EXPECT_EQ(loMotor->Componente().Notas()[0].sNumeroNFSe, "202400000000017");
    EXPECT_EQ(loMotor->Componente().Notas()[0].sCodigoVerificacao, "RJ-9");

    QFile loArquivo(loMotor->ArquivoResposta());
    ASSERT_TRUE(loArquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(loArquivo.readAll()), loMotor->memoResp->toPlainText());
    // Masks out the group and other read bits and expects none to be left: the answer holds
    // invoice data and is readable by neither.
    EXPECT_EQ(loArquivo.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_NE(QFileInfo(loArquivo).absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(Retrato(), lsAntes);
    loMotor->resize(720, 520);
    Foto(*loMotor, "nfse_log_envio_rps");
}

// The first generation's cancel: the NFS-e file chosen in "Selecione a NFSe", the code asked,
// the component cancels; the database is not touched.
TEST_F(TMotorNFSE, CancelarNFSeEscolheArquivoPedeCodigoSemTocarOBanco)
{
    Entra("joao");
    auto *loGravador = new TNFSEComponenteGravador;
    auto *loMotor = Motor<TFNFSE_Envio>(std::unique_ptr<INFSEComponente>(loGravador));
    const QString lsArquivo = FPasta.filePath("202400000000101-NFSe.xml");
    {
        // The inner block closes the file, and so flushes it, before the engine opens it.
        QFile loArquivo(lsArquivo);
        ASSERT_TRUE(loArquivo.open(QIODevice::WriteOnly));
        loArquivo.write("<CompNfse><Nfse><InfNfse><Numero>202400000000101</Numero></InfNfse></Nfse></CompNfse>");
    }
    const QString lsAntes = Retrato();
    QStringList llJanelas;
    {
        TRespondeModais lResponde([&](QWidget &poJanela) {
            if (auto *loArquivos = qobject_cast<QFileDialog *>(&poJanela)) {
                llJanelas << loArquivos->windowTitle() + "|" + loArquivos->nameFilters().join(";");
                loArquivos->selectFile(lsArquivo);
                // QFileDialog makes accept() protected, so it is called through QDialog, where it
                // is public; being virtual, it still runs the file dialog's own version.
                static_cast<QDialog *>(loArquivos)->accept();
            } else if (auto *loPergunta = qobject_cast<QInputDialog *>(&poJanela)) {
                llJanelas << loPergunta->windowTitle() + "|" + loPergunta->labelText();
                loPergunta->setTextValue("2");
                loPergunta->accept();
            }
        });
        loMotor->btnCancelarNFSe->click();
    }
    EXPECT_EQ(llJanelas, (QStringList{"Selecione a NFSe|Arquivos NFSe (*-NFSe.xml);Arquivos XML (*.xml);Todos os Arquivos (*.*)",
                                      "Cancelar NFSe|Código de Cancelamento"}));
    // The order matters: the chosen file is loaded first, and the cancel with code 2 then acts on
    // the note it brought.
    EXPECT_EQ(loGravador->lChamadas.value(0), "CarregarNFSe " + lsArquivo);
    EXPECT_TRUE(loGravador->lChamadas.value(1).startsWith("CancelarNFSe 2 ")) << loGravador->lChamadas.join('\n').toStdString();
    EXPECT_TRUE(loMotor->memoDados->toPlainText().contains("Arquivo Carregado de: " + lsArquivo));
    EXPECT_TRUE(loMotor->memoDados->toPlainText().contains("Retorno do Cancelamento:\nCód. Cancelamento: 2"));
    EXPECT_TRUE(loMotor->memoResp->toPlainText().contains("202400000000101"));
    EXPECT_EQ(Retrato(), lsAntes);
}

TEST_F(TMotorNFSE, TextosDeStatusDeCadaGeracaoEJanelaQueSeFecha)
{
    Entra("joao");
    const QList<TNFSEStatus> llEstados{TNFSEStatus::Enviando,          TNFSEStatus::ConsultandoSituacao,
                                       TNFSEStatus::ConsultandoLote,   TNFSEStatus::Cancelando,
                                       TNFSEStatus::Substituindo,      TNFSEStatus::EnviandoEmail,
                                       TNFSEStatus::AguardandoProcesso, TNFSEStatus::EnviandoWebService};
    const auto lfTextos = [&](TFNFSEEnvio_Base &poMotor, TNFSEComponenteGravador &poGravador) {
        QStringList llTextos;
        // Qt calls slots in the order they were connected. This observer joins after the engine
        // was built, so it reads the status window once the engine has updated it for the same
        // signal.
        QObject::connect(&poGravador, &INFSEComponente::StatusMudou, &poMotor, [&](TNFSEStatus) {
            llTextos << (TfrmStatus::Instancia().isVisible() ? TfrmStatus::Instancia().Texto() : QStringLiteral("-"));
        });
        // The recorder plays these states back during ConsultarLote. Eight states give nine texts:
        // the last, "-", is a closing status at which the window is hidden again.
        poGravador.lStatus = llEstados;
        poMotor.ConsultarLote("1", "2");
        return llTextos;
    };
    auto *loGravador = new TNFSEComponenteGravador;
    auto *loPrimeira = Motor<TFNFSE_Envio>(std::unique_ptr<INFSEComponente>(loGravador));
    // The first generation shares texts between states: sending and consulting the situation show
    // the same one, as do cancelling and substituting, and the last three states all show
    // "Enviando Email...". The second generation below has a text for each state.
    EXPECT_EQ(lfTextos(*loPrimeira, *loGravador),
              (QStringList{"Enviando dados da NFSe...", "Enviando dados da NFSe...", "Consultando...",
                           "Enviando cancelamento de NFSe...", "Enviando cancelamento de NFSe...", "Enviando Email...",
                           "Enviando Email...", "Enviando Email...", "-"}));
    delete loPrimeira;

    auto *loGravador2 = new TNFSEComponenteGravador;
    auto *loSegunda = Motor<TFNFSE_EnvioV2>(std::unique_ptr<INFSEComponente>(loGravador2));
    // Connected before the text collector but after the engine's own handling, so the picture
    // shows "Aguardando o Processo..." while that state is current.
    QObject::connect(loGravador2, &INFSEComponente::StatusMudou, loSegunda, [&](TNFSEStatus peStatus) {
        if (peStatus == TNFSEStatus::AguardandoProcesso)
            Foto(TfrmStatus::Instancia(), "nfse_status");
    });
    EXPECT_EQ(lfTextos(*loSegunda, *loGravador2),
              (QStringList{"Enviando RPS...", "Consultando a Situação...", "Consultando...", "Cancelando NFSe...",
                           "Substituindo NFSe...", "Enviando Email...", "Aguardando o Processo...",
                           "Enviando para o WebService...", "-"}));
    EXPECT_EQ(&TfrmStatus::Instancia(), &TfrmStatus::Instancia());

    // Caption and buttons; closed, the window frees itself and its holder's pointer clears.
    EXPECT_EQ(loSegunda->windowTitle(), "Log de Envio de RPS");
    EXPECT_FALSE(loSegunda->btnImprimirDANFSe->isEnabled());
    EXPECT_FALSE(loSegunda->btnCancelarNFSe->isEnabled());
    EXPECT_FALSE(loSegunda->pgRespostas->isTabVisible(1));
    EXPECT_FALSE(loSegunda->pgRespostas->isTabVisible(2));
    loSegunda->show();
    loSegunda->close();
    // Closing posts a deferred delete, and with no event loop running here nothing would carry it
    // out. Sending it by hand frees the window now; loSegunda must not be used after this line,
    // and TearDown finds FpMotor null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FpMotor.isNull());
}

} // namespace
