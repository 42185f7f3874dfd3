/*
 * Checks how XML is read, searched and validated. TkvDocumentoXML::Le turns bytes into a document
 * or throws EkvXMLInvalido, the kvXML functions walk the tree from its root, and TkvSchemaXML
 * takes the parsed document and returns the violations as a list of texts. The schema tests write
 * their .xsd files into a temporary folder, one per test, and check where an import may be read
 * from. One of them listens on a local port to see whether a connection was attempted.
 */
#include "kvSchemaXML.h"
#include "kvXMLSeguro.h"

#include "ImprimeQt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(TkvDocumentoXML, RecusaOQuePassaDoLimiteOuNaoEhXML)
{
    const QByteArray laXML = "<a>12345</a>"; // 12 bytes
    // The limit is inclusive: 12 bytes pass with a limit of 12 and fail with 11.
    EXPECT_NO_THROW(TkvDocumentoXML::Le(laXML, 12));
    EXPECT_THROW(TkvDocumentoXML::Le(laXML, 11), EkvXMLInvalido);
    // In turn: no input at all, an element left open, text without a root element, and an entity
    // that was never declared. All have to end in the same exception type and message prefix.
    for (const QByteArray &laRuim : {QByteArray(), QByteArray("<a><b></a>"),
                                     QByteArray("texto solto"), QByteArray("<a>&naodeclarada;</a>")}) {
        try {
            TkvDocumentoXML::Le(laRuim);
            ADD_FAILURE() << "aceito: " << laRuim.toStdString();
        } catch (const EkvXMLInvalido &lErro) {
            EXPECT_TRUE(QString::fromUtf8(lErro.what()).startsWith("XML inválido")) << lErro.what();
        }
    }
}

// Nested entities that would grow to gigabytes if expanded: refused or left unexpanded,
// and quickly either way.
TEST(TkvDocumentoXML, EntidadesEmCascataNaoSaoExpandidas)
{
    QByteArray laXML = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e0 \"hahahahaha\">";
    // Level 1 holds "&e0;" ten times, level 2 holds "&e1;" ten times, and so on. From the ten
    // letters of e0, e10 would grow to 10 x 10^10, a hundred billion characters, out of a document
    // of under a kilobyte.
    for (int liNivel = 1; liNivel <= 10; ++liNivel)
        laXML += QStringLiteral("<!ENTITY e%1 \"%2\">")
                     .arg(liNivel)
                     .arg(QStringLiteral("&e%1;").arg(liNivel - 1).repeated(10))
                     .toUtf8();
    laXML += "]><r><m>&e10;</m></r>";
    QElapsedTimer loTempo;
    loTempo.start();
    try {
        const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(laXML);
        // If the reader accepts the document, the reference must not have turned into text: m has
        // to read as empty.
        EXPECT_EQ(kvXML::Texto(kvXML::Filho(loDoc.Raiz(), QStringLiteral("m"))), QString());
    } catch (const EkvXMLInvalido &) {
        SUCCEED();
    }
    EXPECT_LT(loTempo.elapsed(), 2000);
}

TEST(kvXML, FilhoPeloNomeLocalOuQualificado)
{
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(
        "<r xmlns='urn:padrao' xmlns:ns2='urn:dois'><!-- c --><ns2:A>um</ns2:A>"
        "<A>dois</A><B>x<![CDATA[<y>]]><i>z</i>w</B></r>");
    const _xmlNode *loRaiz = loDoc.Raiz();
    // Both A elements have this local name, and the one in "ns2" comes first in the document, so
    // it is the one found. The comment node before it is passed over.
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loRaiz, QStringLiteral("A"))), QStringLiteral("um"));
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loRaiz, QStringLiteral("ns2:A"))), QStringLiteral("um"));
    // Goes from ns2:A to the next sibling element, the A in the default namespace.
    EXPECT_EQ(kvXML::Texto(kvXML::ProximoElemento(kvXML::Filho(loRaiz, QStringLiteral("A")))),
              QStringLiteral("dois"));
    // Own text and CDATA only; a child element's text is not the parent's.
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loRaiz, QStringLiteral("B"))), QStringLiteral("x<y>w"));
    EXPECT_EQ(kvXML::Filho(loRaiz, QStringLiteral("C")), nullptr);
    // A null parent gives null back, so lookups can be nested without a check after each step.
    EXPECT_EQ(kvXML::Filho(nullptr, QStringLiteral("A")), nullptr);
    EXPECT_EQ(kvXML::ProximoElemento(kvXML::Filho(loRaiz, QStringLiteral("B"))), nullptr);

    // A prefix the sender forgot to declare: the document is still read, by local name.
    const TkvDocumentoXML loSemDeclaracao = TkvDocumentoXML::Le("<r><ns2:A>tres</ns2:A></r>");
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loSemDeclaracao.Raiz(), QStringLiteral("A"))),
              QStringLiteral("tres"));
}

class TSchemaXML : public testing::Test {
protected:
    // Returns the full path. The file is closed, and so fully written, when the function returns,
    // before a schema reads it. A subfolder in the name has to exist already.
    QString Grava(const QString &psNome, const QByteArray &paConteudo)
    {
        QFile loArquivo(FoPasta.filePath(psNome));
        EXPECT_TRUE(loArquivo.open(QIODevice::WriteOnly));
        loArquivo.write(paConteudo);
        return loArquivo.fileName();
    }
    QTemporaryDir FoPasta;
};

TEST_F(TSchemaXML, ValidaComImportacaoLocal)
{
    // Has to lie beside doc.xsd, whose schemaLocation is relative and is resolved from the
    // importing file.
    Grava(QStringLiteral("tipos.xsd"),
          "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:t'>"
          "<xs:simpleType name='tsUf'><xs:restriction base='xs:string'><xs:length value='2'/>"
          "</xs:restriction></xs:simpleType></xs:schema>");
    const QString lsSchema = Grava(
        QStringLiteral("doc.xsd"),
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:t='urn:t'>"
        "<xs:import namespace='urn:t' schemaLocation='tipos.xsd'/>"
        "<xs:element name='Uf' type='t:tsUf'/></xs:schema>");
    const TkvSchemaXML loSchema(lsSchema);
    // An empty list means the document is valid. SPX has three characters where tsUf demands two,
    // which gives one message that starts with the line.
    EXPECT_EQ(loSchema.Valida(TkvDocumentoXML::Le("<Uf>SP</Uf>").Documento()), QStringList());
    const QStringList llErros = loSchema.Valida(TkvDocumentoXML::Le("<Uf>SPX</Uf>").Documento());
    ASSERT_EQ(llErros.size(), 1);
    EXPECT_TRUE(llErros.first().startsWith(QStringLiteral("linha 1: "))) << llErros.first().toStdString();

    // A schema file that does not exist is reported by the constructor, not later by Valida.
    EXPECT_THROW(TkvSchemaXML(FoPasta.filePath(QStringLiteral("nao-existe.xsd"))), EkvSchemaInvalido);
}

// A schema that imports from the network is refused without a connection being made.
TEST_F(TSchemaXML, ImportacaoPelaRedeNaoEhBuscada)
{
    const int liSocket = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(liSocket, 0);
    // The port stays zero, so the system picks a free one at bind; getsockname reads it back for
    // the URL below.
    sockaddr_in lEndereco{};
    lEndereco.sin_family = AF_INET;
    lEndereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(liSocket, reinterpret_cast<sockaddr *>(&lEndereco), sizeof lEndereco), 0);
    // Once listening, the kernel completes incoming connections by itself, so an attempt would
    // show up even though accept is never called.
    ASSERT_EQ(listen(liSocket, 4), 0);
    socklen_t liTamanho = sizeof lEndereco;
    getsockname(liSocket, reinterpret_cast<sockaddr *>(&lEndereco), &liTamanho);
    const QByteArray laURL = "http://127.0.0.1:" + QByteArray::number(ntohs(lEndereco.sin_port)) + "/t.xsd";

    const QString lsSchema = Grava(
        QStringLiteral("rede.xsd"),
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:t='urn:t'>"
        "<xs:import namespace='urn:t' schemaLocation='" + laURL + "'/>"
        "<xs:element name='Uf' type='t:tsUf'/></xs:schema>");
    // Uf needs the type t:tsUf, which only the import could supply. With the import refused the
    // schema cannot be built, so the constructor throws.
    EXPECT_THROW(TkvSchemaXML{lsSchema}, EkvSchemaInvalido);

    // A waiting connection makes a listening socket readable. Zero means that none turned up
    // within 200 milliseconds.
    pollfd lEspera{liSocket, POLLIN, 0};
    EXPECT_EQ(poll(&lEspera, 1, 200), 0) << "o schema foi buscado em " << laURL.toStdString();
    close(liSocket);
}

// Imports come from the schema's folder (or the one the caller names) and nowhere else.
TEST_F(TSchemaXML, ImportacaoSoDentroDaPasta)
{
    // The folder is made first because opening a file for writing does not create it. The types
    // then lie one level above the schema that imports them.
    QDir(FoPasta.path()).mkpath(QStringLiteral("municipio"));
    Grava(QStringLiteral("tipos.xsd"),
          "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:t'>"
          "<xs:simpleType name='tsUf'><xs:restriction base='xs:string'><xs:length value='2'/>"
          "</xs:restriction></xs:simpleType></xs:schema>");
    const QString lsSchema = Grava(
        QStringLiteral("municipio/envio.xsd"),
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:t='urn:t'>"
        "<xs:import namespace='urn:t' schemaLocation='../tipos.xsd'/>"
        "<xs:element name='Uf' type='t:tsUf'/></xs:schema>");
    // With no folder named, imports are limited to the schema's own, municipio, and "../tipos.xsd"
    // leads out of it.
    EXPECT_THROW(TkvSchemaXML{lsSchema}, EkvSchemaInvalido);
    // The same file loads once the caller names the parent folder as the limit.
    const TkvSchemaXML loSchema(lsSchema, FoPasta.path());
    // The one violation for SPX shows that the length rule from the imported file is in force.
    EXPECT_EQ(loSchema.Violacoes(TkvDocumentoXML::Le("<Uf>SPX</Uf>").Documento()).size(), 1);
}

} // namespace
