/*
 * Signs XML with kvAssinaturaXML and verifies the result twice, with its own Verifica and with the
 * xmlsec1 program. The documents are built as text around the templates Modelo gives, Assina fills
 * them with the suite's certificate, and the signed bytes go to both verifiers. The authority and
 * the certificate are made once and shared, while each test gets its own folder for the files
 * xmlsec1 reads from disk. Other tests go the opposite way, from xmlsec1 to Verifica, or feed
 * documents that Assina has to refuse with a given error type.
 */
#include "kvAssinaturaXML.h"
#include "kvCertificado.h"

#include "AssinaturaTeste.h"
#include "CertificadosTeste.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QByteArray CDsig = "http://www.w3.org/2000/09/xmldsig#";

// The URI picks what gets signed: "#R1" covers the element whose Id is "R1". The template goes
// into the document unsigned, for Assina or xmlsec1 to fill.
QByteArray ModeloSha1(const QByteArray &paURI)
{
    return kvAssinaturaXML::Modelo(kvAssinaturaXML::TAlgoritmo::RsaSha1, QString::fromUtf8(paURI)).toUtf8();
}

// A batch with one RPS: the RPS signed over "#R1", the batch over "#L1" (two signatures),
// or the batch alone.
QByteArray Lote(bool pbAssinaRps)
{
    // The RPS template sits inside LoteRps, so the digest over "#L1" covers the finished RPS
    // signature too: the inner one has to be signed first, and it also comes first in the
    // document.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<EnviarLoteRpsEnvio xmlns=\"urn:gxr:teste:lote\">"
           "<LoteRps Id=\"L1\"><NumeroLote>1</NumeroLote><ListaRps><Rps>"
           "<InfRps Id=\"R1\"><Numero>1</Numero><Discriminacao>Limpeza &amp; conservação</Discriminacao></InfRps>"
           + (pbAssinaRps ? ModeloSha1("#R1") : QByteArray())
           + "</Rps></ListaRps></LoteRps>" + ModeloSha1("#L1") + "</EnviarLoteRpsEnvio>";
}

class TAssinaturaXML : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The authority comes first because it issues the certificate. The password given to
        // EmitePKCS12 has to match the one LePKCS12 opens the bytes with.
        SAutoridade = new TAutoridadeTeste;
        SCertificado = new TkvCertificado(TkvCertificado::LePKCS12(
            SAutoridade->EmitePKCS12({"Empresa Assinante", "11222333000181"}, "s"), "s", "assinante.p12"));
    }
    static void TearDownTestSuite()
    {
        delete SCertificado;
        delete SAutoridade;
    }
    void SetUp() override
    {
        // The file on disk belongs to another holder than SCertificado, so what xmlsec1 signs with
        // it carries a certificate that the suite's signer never used.
        SAutoridade->Grava(FPasta.filePath("ac.pem"));
        SAutoridade->GravaPKCS12(FPasta.filePath("assinante.p12"), {"Outro Assinante", "11222333000181"}, "s");
    }
    // xmlsec1 --verify, trusting the test authority, ids as our signer registers them.
    bool VerificaXmlsec1(const QByteArray &paDocumento) const
    {
        // No DTD says which attributes are ids, so xmlsec1 has to be told by namespace and element
        // name; otherwise "#L1" and "#R1" would resolve to nothing and a good signature would
        // fail.
        return TXmlsec1::Executa(FPasta,
                                 {"--verify", "--trusted-pem", FPasta.filePath("ac.pem"), "--id-attr:Id",
                                  "urn:gxr:teste:lote:LoteRps", "--id-attr:Id", "urn:gxr:teste:lote:InfRps"},
                                 paDocumento);
    }

    static inline TAutoridadeTeste *SAutoridade = nullptr;
    static inline TkvCertificado *SCertificado = nullptr;
    QTemporaryDir FPasta;
};

TEST_F(TAssinaturaXML, UmaEDuasAssinaturasConferemComXmlsec1)
{
    for (const bool lbDuas : {false, true}) {
        const QByteArray laAssinado = kvAssinaturaXML::Assina(Lote(lbDuas), *SCertificado);
        const TkvVerificacaoXML lNossa = kvAssinaturaXML::Verifica(laAssinado);
        EXPECT_TRUE(lNossa.bValida) << lNossa.sMotivo.toStdString();
        EXPECT_EQ(lNossa.iAssinaturas, lbDuas ? 2 : 1);
        EXPECT_EQ(lNossa.sThumbprint, SCertificado->Thumbprint());
        EXPECT_TRUE(VerificaXmlsec1(laAssinado)) << laAssinado.toStdString();
        // Each KeyInfo holds one X509Data with the signer's certificate only.
        EXPECT_EQ(laAssinado.count("<X509Data>"), lbDuas ? 2 : 1);
        EXPECT_EQ(laAssinado.count("<X509Certificate>"), lbDuas ? 2 : 1);
        // Sixty Base64 characters stand for the first 45 bytes of the DER. A short prefix still
        // matches if the text in the document is wrapped into lines of 64.
        EXPECT_TRUE(laAssinado.contains(SCertificado->CertificadoDER().toBase64().left(60)));
        // An empty SignatureValue would be a template that was left unfilled.
        EXPECT_FALSE(laAssinado.contains("<SignatureValue/>"));

        // One changed byte of signed content fails both.
        QByteArray laAlterado = laAssinado;
        // Numero lies in InfRps and InfRps in LoteRps, so the change breaks the digest over "#L1"
        // and, with two signatures, the one over "#R1" as well. NumeroLote does not match the
        // searched text.
        laAlterado.replace("<Numero>1</Numero>", "<Numero>2</Numero>");
        EXPECT_FALSE(kvAssinaturaXML::Verifica(laAlterado).bValida);
        EXPECT_FALSE(VerificaXmlsec1(laAlterado));
    }
}

// xmlsec1 signs the first template of a document only: the batch alone.
TEST_F(TAssinaturaXML, OQueXmlsec1AssinouConfereConosco)
{
    QByteArray laAssinado;
    ASSERT_TRUE(TXmlsec1::Executa(FPasta,
                                  {"--sign", "--pkcs12", FPasta.filePath("assinante.p12"), "--pwd", "s",
                                   "--id-attr:Id", "urn:gxr:teste:lote:LoteRps", "--id-attr:Id",
                                   "urn:gxr:teste:lote:InfRps"},
                                  Lote(false), &laAssinado));
    const TkvVerificacaoXML lNossa = kvAssinaturaXML::Verifica(laAssinado);
    EXPECT_TRUE(lNossa.bValida) << lNossa.sMotivo.toStdString();
    EXPECT_EQ(lNossa.iAssinaturas, 1);
    laAssinado.replace("Limpeza", "Limpezo");
    EXPECT_FALSE(kvAssinaturaXML::Verifica(laAssinado).bValida);
}

// REINF signs with RSA-SHA256 and the attribute "id".
TEST_F(TAssinaturaXML, EventoSha256)
{
    // The template is a sibling of evtInfo and refers to it by "#ID1". The attribute name "id" has
    // to be passed to Assina and to Verifica alike, since the calls without that argument work
    // with "Id".
    const QByteArray laEvento = "<Reinf xmlns=\"urn:gxr:teste:reinf\"><evtInfo id=\"ID1\"><nr>7</nr></evtInfo>"
                                + kvAssinaturaXML::Modelo(kvAssinaturaXML::TAlgoritmo::RsaSha256, "#ID1").toUtf8()
                                + "</Reinf>";
    const QByteArray laAssinado = kvAssinaturaXML::Assina(laEvento, *SCertificado, "id");
    EXPECT_TRUE(laAssinado.contains("xmldsig-more#rsa-sha256"));
    EXPECT_TRUE(kvAssinaturaXML::Verifica(laAssinado, "id").bValida);
    EXPECT_TRUE(TXmlsec1::Executa(FPasta, {"--verify", "--trusted-pem", FPasta.filePath("ac.pem"), "--id-attr:id",
                                           "urn:gxr:teste:reinf:evtInfo"},
                                  laAssinado));
}

TEST_F(TAssinaturaXML, Erros)
{
    struct TCaso {
        QByteArray aXML;
        EkvAssinaturaXML::TTipo eTipo;
    };
    // In the first case b is never closed, so the text does not parse. The second is well formed
    // but holds no template to fill.
    const TCaso CCasos[] = {
        {"<a><b></a>", EkvAssinaturaXML::XMLInvalido},
        {"<a Id=\"X\"><b/></a>", EkvAssinaturaXML::SemAssinatura},
        // An id given twice makes a reference ambiguous.
        {"<a><b Id=\"X\"/><c Id=\"X\"/>" + ModeloSha1("#X") + "</a>", EkvAssinaturaXML::XMLInvalido},
        // A reference to nothing cannot be signed.
        {"<a><b Id=\"X\"/>" + ModeloSha1("#Y") + "</a>", EkvAssinaturaXML::Falha},
    };
    for (const TCaso &lCaso : CCasos) {
        try {
            kvAssinaturaXML::Assina(lCaso.aXML, *SCertificado);
            // Reached only when Assina did not throw; the failure is recorded and the loop goes on
            // to the remaining cases.
            ADD_FAILURE() << "assinado: " << lCaso.aXML.toStdString();
        } catch (const EkvAssinaturaXML &E) {
            EXPECT_EQ(E.Tipo(), lCaso.eTipo) << lCaso.aXML.toStdString() << ": " << E.what();
        }
    }
    // Verifica reports an unsigned document through bValida, where Assina throws SemAssinatura.
    EXPECT_FALSE(kvAssinaturaXML::Verifica("<a/>").bValida);
}

// A reference that points outside the document is never fetched.
TEST_F(TAssinaturaXML, ReferenciaExternaRecusada)
{
    const QByteArray laXML = "<a>" + ModeloSha1("file:///etc/hostname") + "</a>";
    EXPECT_THROW(kvAssinaturaXML::Assina(laXML, *SCertificado), EkvAssinaturaXML);
}

} // namespace
