/*
 * Reads the municipality's replies into objects and writes the cancellation request. Reading
 * descends one level at a time: a container finds its child node by tag and hands it on, until the
 * innermost class fills its simple fields. Writing goes the same way in reverse, with the inner
 * AsXML text wrapped by the outer element, and missing mandatory data throws on the way. The
 * message list owns its messages and grows with every reading.
 */
#include "nfs_tipo_complexo.h"

#include "kvErros.h"
#include "kvXMLSeguro.h"

// ---- Cancellation request -----------------------------------------------------------------

void TNFSCIdentificacaoNfse::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    // Children are found by tag name, so their order in the reply does not matter. A field whose
    // tag is missing is not assigned, so reading into an object already used can leave its earlier
    // value.
    FoNumero.SetValorPorXMLNodePai(poNo, QStringLiteral("Numero"));
    FoCNPJ.SetValorPorXMLNodePai(poNo, QStringLiteral("Cnpj"));
    FoInscricaoMunicipal.SetValorPorXMLNodePai(poNo, QStringLiteral("InscricaoMunicipal"));
    FoCodigoMunicipio.SetValorPorXMLNodePai(poNo, QStringLiteral("CodigoMunicipio"));
}

QString TNFSCIdentificacaoNfse::AsXML(const QString &psTipos) const
{
    const QString lsXML =
        Elemento(psTipos, QStringLiteral("Numero"), FoNumero)
        + Elemento(psTipos, QStringLiteral("Cnpj"), FoCNPJ)
        + Elemento(psTipos, QStringLiteral("InscricaoMunicipal"), FoInscricaoMunicipal)
        + Elemento(psTipos, QStringLiteral("CodigoMunicipio"), FoCodigoMunicipio);
    // Number, CNPJ and municipality code are mandatory. InscricaoMunicipal is written above but
    // may be blank without an error.
    if (!FoNumero.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCIdentificacaoNfse:FNumero"));
    if (!FoCNPJ.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCIdentificacaoNfse:FCNPJ"));
    if (!FoCodigoMunicipio.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCIdentificacaoNfse:FCodigoMunicipio"));
    return lsXML;
}

void TNFSCInfPedidoCancelamento::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoIdentificacaoNfse.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("IdentificacaoNfse")));
    FoCodCancelamento.SetValorPorXMLNodePai(poNo, QStringLiteral("CodigoCancelamento"));
}

QString TNFSCInfPedidoCancelamento::AsXML(const QString &psTipos) const
{
    const QString lsXML =
        Elemento(psTipos, QStringLiteral("IdentificacaoNfse"), FoIdentificacaoNfse.AsXML(psTipos))
        + Elemento(psTipos, QStringLiteral("CodigoCancelamento"), FoCodCancelamento);
    // The identification has already checked its own fields while the text was built, so with both
    // missing its exception comes first and this one is not reached.
    if (!FoCodCancelamento.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSInfPedidoCancelamento:FoCodCancelamento"));
    return lsXML;
}

void TNFSCPedidoCancelamento::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoInfPedidoCancelamento.SetValorPorXMLNode(
        kvXML::Filho(poNo, QStringLiteral("InfPedidoCancelamento")));
}

QString TNFSCPedidoCancelamento::AsXML(const QString &psTipos) const
{
    return Elemento(psTipos, QStringLiteral("InfPedidoCancelamento"),
                    FoInfPedidoCancelamento.AsXML(psTipos));
}

// ---- Issued NFS-e -------------------------------------------------------------------------

void TNFSCInfNfse::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoNumero.SetValorPorXMLNodePai(poNo, QStringLiteral("Numero"));
    FoCodigoVerificacao.SetValorPorXMLNodePai(poNo, QStringLiteral("CodigoVerificacao"));
    // The RPS identification is a nested object with its own reader, so it gets the child node
    // itself rather than this node and a tag name.
    FoIdentificacaoRps.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("IdentificacaoRps")));
    // Dates: a date-time counts with its first ten characters.
    FoDataEmissaoRps.SetValorPorXMLNodePai(poNo, QStringLiteral("DataEmissaoRps"));
    FoDataEmissao.SetValorPorXMLNodePai(poNo, QStringLiteral("DataEmissao"));
}

void TNFSCNfse::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoInfNfse.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("InfNfse")));
}

void TNFSCCompNfse::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoNfse.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("Nfse")));
}

// Ties the issued note back to the RPS it came from: the number is read through Nfse, InfNfse and
// IdentificacaoRps. getNumNfse stops one level earlier and gives the number of the note.
qint64 TNFSCCompNfse::getNumRPS() const
{
    return FoNfse.InfNfse().IdentificacaoRps().Numero().AsInteger();
}

qint64 TNFSCCompNfse::getNumNfse() const
{
    return FoNfse.InfNfse().Numero().AsInteger();
}

QString TNFSCCompNfse::getCodVerificacao() const
{
    return FoNfse.InfNfse().CodigoVerificacao().GetValor();
}

TDateTime TNFSCCompNfse::getDataEmissaoRps() const
{
    return FoNfse.InfNfse().DataEmissaoRps().AsDate();
}

TDateTime TNFSCCompNfse::getDataEmissao() const
{
    return FoNfse.InfNfse().DataEmissao().AsDate();
}

// ---- Returned messages --------------------------------------------------------------------

void TNFSCMensagemRetorno::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoCodigo.SetValorPorXMLNodePai(poNo, QStringLiteral("Codigo"));
    FoMensagem.SetValorPorXMLNodePai(poNo, QStringLiteral("Mensagem"));
    FoCorrecao.SetValorPorXMLNodePai(poNo, QStringLiteral("Correcao"));
}

QString TNFSCMensagemRetorno::AsXML(const QString &psTipos) const
{
    return Elemento(psTipos, QStringLiteral("Codigo"), FoCodigo)
           + Elemento(psTipos, QStringLiteral("Mensagem"), FoMensagem)
           + Opcional(psTipos, QStringLiteral("Correcao"), FoCorrecao);
}

// Appends to what the list already holds and does not clear it, so reading a reply with 2 messages
// into a list of 3 leaves 5.
void TNFSCListaMensagemRetorno::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    for (const _xmlNode *loNo = kvXML::Filho(poNo, QStringLiteral("MensagemRetorno")); loNo;
         loNo = kvXML::ProximoElemento(loNo)) {
        // The message takes the version of the list, so both follow the same layout.
        auto loMensagem = std::make_unique<TNFSCMensagemRetorno>(Versao());
        loMensagem->SetValorPorXMLNode(loNo);
        addMensagemRetorno(std::move(loMensagem));
    }
}

QString TNFSCListaMensagemRetorno::AsXML(const QString &psTipos) const
{
    QString lsXML;
    for (const auto &loMensagem : FaMensagens)
        lsXML += Elemento(psTipos, QStringLiteral("MensagemRetorno"), loMensagem->AsXML(psTipos));
    return lsXML;
}

// The list takes ownership. The pointer must not be null, because AsXML and getMensagemRetorno
// dereference it without a test.
void TNFSCListaMensagemRetorno::addMensagemRetorno(std::unique_ptr<TNFSCMensagemRetorno> poMensagem)
{
    FaMensagens.push_back(std::move(poMensagem));
}

// Indexes start at 0: in a list of 2, index 1 is the last and index 2 throws "(2 de 2)". The
// reference belongs to the list and stays valid when messages are added, since the container moves
// its pointers and not the messages.
TNFSCMensagemRetorno &TNFSCListaMensagemRetorno::getMensagemRetorno(int piIndice) const
{
    if (piIndice < 0 || piIndice >= getListCount())
        throw EListError(QStringLiteral("Índice de mensagem fora da lista (%1 de %2)")
                             .arg(piIndice)
                             .arg(getListCount()));
    return *FaMensagens[static_cast<size_t>(piIndice)];
}
