/*
 * Reads reply XML into the complex NFS-e types and checks the values they then hold. Each test
 * parses a document, finds the node of a group and hands it to SetValorPorXMLNode, after which the
 * getters are compared. The replies come from files in the respostas folder or are built in the
 * test, and the taker group is also written with AsXML and read back. The nodes belong to the
 * parsed document, so it has to stay alive while they are used.
 */
#include "nfs_tipo_complexo.h"

#include "ArquivosTeste.h"
#include "Funcoes_Data.h"
#include "ImprimeQt.h"
#include "kvXMLSeguro.h"

#include <QFile>

#include <libxml/tree.h>

#include <gtest/gtest.h>

namespace {

const QString CPastaRespostas = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/respostas/");

// Uses EXPECT because ASSERT does not compile in a function that returns a value. When the file
// does not open, the failure is recorded and the parser still gets an empty array.
TkvDocumentoXML LeResposta(const QString &psArquivo)
{
    QFile loArquivo(CPastaRespostas + psArquivo);
    EXPECT_TRUE(loArquivo.open(QIODevice::ReadOnly)) << psArquivo.toStdString();
    return TkvDocumentoXML::Le(loArquivo.readAll());
}

TEST(TNFSCCompNfse, DatasHoraLidasComoDatas)
{
    const TkvDocumentoXML loDoc = LeResposta(QStringLiteral("consulta_lote.xml"));
    const _xmlNode *loComp = kvXML::Filho(kvXML::Filho(loDoc.Raiz(), QStringLiteral("ListaNfse")),
                                          QStringLiteral("CompNfse"));
    ASSERT_NE(loComp, nullptr);
    TNFSCCompNfse loNfse(3);
    loNfse.SetValorPorXMLNode(loComp);
    // A reference to the same object, not a copy, so the check after the later reads sees whatever
    // those reads changed.
    const INFSCNfe &loLida = loNfse;
    // The number does not fit in 32 bits, so it also guards the width of the type that carries it.
    EXPECT_EQ(loLida.getNumNfse(), 201700000000123);
    EXPECT_EQ(loLida.getNumRPS(), 17);
    EXPECT_EQ(loLida.getCodVerificacao(), QStringLiteral("AB12CD34"));
    // The expected values are whole days from EncodeDate, so a time of day left in the value read
    // would make them differ.
    EXPECT_EQ(loLida.getDataEmissao(), Funcoes_Data::EncodeDate(2024, 3, 6));
    EXPECT_EQ(loLida.getDataEmissaoRps(), Funcoes_Data::EncodeDate(2024, 3, 5));
    // This group is only read: even when filled, it writes no XML.
    EXPECT_EQ(loNfse.AsXML(QStringLiteral("tipos:")), QString());

    // A missing node reads nothing and keeps what was there.
    loNfse.SetValorPorXMLNode(nullptr);
    // The root is a real node of the wrong level, with CompNfse two steps below it; reading it
    // must not clear the number either.
    loNfse.SetValorPorXMLNode(loDoc.Raiz());
    EXPECT_EQ(loLida.getNumNfse(), 201700000000123);
}

// Both files are held to one table, so a namespace prefix on the elements must change neither the
// count, the order nor the texts.
TEST(TNFSCListaMensagemRetorno, IrmaosViramMensagensEmOrdemComOuSemPrefixo)
{
    for (const QString &lsArquivo :
         {QStringLiteral("mensagens.xml"), QStringLiteral("mensagens_prefixadas.xml")}) {
        SCOPED_TRACE(lsArquivo.toStdString());
        const TkvDocumentoXML loDoc = LeResposta(lsArquivo);
        TNFSCListaMensagemRetorno loLista(3);
        loLista.SetValorPorXMLNode(kvXML::Filho(loDoc.Raiz(), QStringLiteral("ListaMensagemRetorno")));
        ASSERT_EQ(loLista.getListCount(), 3);
        // Texts as they stand after parsing: "&" and "<1>" appear here as plain characters, though
        // XML text cannot hold them bare. An empty correction matches both an empty and a null
        // QString.
        const struct {
            QString FsCodigo, FsMensagem, FsCorrecao;
        } CEsperadas[] = {
            {"E160", "Arquivo em desacordo com o XML Schema.", "Confira o lote & reenvie."},
            {"E10", "RPS ja informado.", ""},
            {"L2", "Lote <1> recebido", ""},
        };
        for (int liIndice = 0; liIndice < 3; ++liIndice) {
            const TNFSCMensagemRetorno &loMensagem = loLista.getMensagemRetorno(liIndice);
            EXPECT_EQ(loMensagem.Codigo().GetValor(), CEsperadas[liIndice].FsCodigo);
            EXPECT_EQ(loMensagem.Mensagem().GetValor(), CEsperadas[liIndice].FsMensagem);
            EXPECT_EQ(loMensagem.Correcao().GetValor(), CEsperadas[liIndice].FsCorrecao);
        }
    }
}

// A reply naming an outside DTD and an external entity is read, and neither is fetched
// nor expanded: what they would bring in is not in the values read.
TEST(TNFSCListaMensagemRetorno, RespostaComDTDEEntidadeExternaNaoBuscaNada)
{
    // The DTD offers two things that would leave a trace if it were loaded: an entity with text
    // and a default attribute for MensagemRetorno.
    const TEntidadesExternasTeste loExternas("<!ENTITY dadosdtd \"VEIO-DO-DTD\">"
                                             "<!ATTLIST MensagemRetorno Origem CDATA \"DTD\">");
    const QByteArray laResposta =
        "<?xml version=\"1.0\"?>\n" + loExternas.Doctype("ListaMensagemRetorno")
        + "\n<ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo>"
          "<Mensagem>Erro: &xxe;</Mensagem><Correcao>Ver &dadosdtd;</Correcao>"
          "</MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem>Outro</Mensagem>"
          "</MensagemRetorno></ListaMensagemRetorno>";

    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(laResposta);
    TNFSCListaMensagemRetorno loLista(3);
    loLista.SetValorPorXMLNode(loDoc.Raiz());
    ASSERT_EQ(loLista.getListCount(), 2);
    // The text before the reference is kept, with its final space, and the reference itself adds
    // nothing.
    EXPECT_EQ(loLista.getMensagemRetorno(0).Mensagem().GetValor(), QStringLiteral("Erro: "));
    EXPECT_EQ(loLista.getMensagemRetorno(0).Correcao().GetValor(), QStringLiteral("Ver "));
    EXPECT_EQ(loLista.getMensagemRetorno(1).Mensagem().GetValor(), QStringLiteral("Outro"));
    // In libxml2 properties is the head of the attribute list. The reply writes no attribute on
    // this element, so anything but null would be the default Origem.
    const _xmlNode *loPrimeira = kvXML::Filho(loDoc.Raiz(), QStringLiteral("MensagemRetorno"));
    EXPECT_EQ(loPrimeira->properties, nullptr) << "o atributo padrão do DTD foi aplicado";
}

// What version 2 writes of a taker reads back into the same group, by the same names.
TEST(TNFSCDadosTomador, LeOQueAVersaoDoisEscreve)
{
    TNFSCDadosTomador loEscrito(2);
    loEscrito.IdentificadorTomador().CPFCNPJ().CNPJ().SetValor(QStringLiteral("98765432000198"));
    loEscrito.IdentificadorTomador().InscricaoMunicipal().SetValor(QStringLiteral("654321"));
    loEscrito.RazaoSocial().SetValor(QStringLiteral("Cliente & Filhos"));
    loEscrito.Endereco().Endereco().SetValor(QStringLiteral("Rua A"));
    loEscrito.Endereco().Cidade().SetAsInteger(3550308);
    loEscrito.Endereco().Estado().SetValor(QStringLiteral("SP"));
    // As an integer the CEP has lost its leading zero: 1310100 must come out as the eight digits
    // 01310100.
    loEscrito.Endereco().CEP().SetAsInteger(1310100);
    loEscrito.Contato().Email().SetValor(QStringLiteral("a@b.com.br"));
    const QString lsXML = loEscrito.AsXML(QStringLiteral("ns2:"));

    // The wrapper gives the written text a single root and declares the ns2 prefix it uses;
    // without them it would not be a document the parser can resolve.
    const TkvDocumentoXML loDoc =
        TkvDocumentoXML::Le(("<ns2:Tomador xmlns:ns2=\"urn:t\">" + lsXML + "</ns2:Tomador>").toUtf8());
    TNFSCDadosTomador loLido(2);
    loLido.SetValorPorXMLNode(loDoc.Raiz());
    // Comparing the whole text written again covers all the fields set above at once, including
    // the "&" in the name, which has to be escaped and restored.
    EXPECT_EQ(loLido.AsXML(QStringLiteral("ns2:")), lsXML);
    EXPECT_EQ(loLido.Endereco().CEP().GetValor(), QStringLiteral("01310100"));
}

} // namespace
