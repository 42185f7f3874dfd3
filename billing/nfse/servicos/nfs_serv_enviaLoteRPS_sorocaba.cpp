/*
 * Writes Sorocaba's batch document and reads the city's reply. Documento writes the root and a
 * header with the totals, gathers the RPS elements in one Lote and ends with a signature template
 * that refers to that Lote by its Id. In the reply, NoErros decides which way it is read: an Erros
 * element holding at least one Erro goes to Mensagens, and without one the receipt is taken from
 * Cabecalho by LerRecibo. The elements these two readers use are required, and a missing one
 * raises an error that names it.
 */
#include "nfs_serv_enviaLoteRPS_sorocaba.h"

#include "Biblioteca_STR.h"
#include "kvXMLSeguro.h"
#include "nfs_assinatura.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs_configuracao.h"
#include "nfs_webs_municipios.h"

#include <libxml/tree.h>

namespace {

// The city's code and name are written in several elements of the header and of each RPS, so these
// constants keep them equal throughout the document.
const QString CCidade = QStringLiteral("1219");
const QString CNomeCidade = QStringLiteral("SOROCABA");
// Used twice in Documento: as the Id of Lote and, after a "#", as the reference of the signature.
// The two must stay equal, or the signature would point to no element.
const QString CIdLote = QStringLiteral("lote:1ABCDZ");

// The base class keeps this function as a pointer and runs it in EnviarXML, once for each sending.
std::unique_ptr<TNFSEWebService> WebService()
{
    return std::make_unique<TNFSEWebService_Sorocaba>();
}

} // namespace

TNFSServEnviaLoteRPSSorocaba_Envio::TNFSServEnviaLoteRPSSorocaba_Envio()
    : TNFSServEnviaLoteRPS_Proprio_Envio(nfsMuniSorocaba, WebService)
{
}

QString TNFSServEnviaLoteRPSSorocaba_Envio::RPS(const INFSCRPS &poRPS)
{
    // A retention's rate is written only where the retention is.
    auto lfRetencao = [](const QString &psNome, double prValor, double prAliquota) {
        // With a ValorPIS of 6.50 the rate 0.65 goes out as 0.6500; with a ValorPIS of 0 it goes
        // out as 0.0000. The element itself is written in both cases.
        return Aliquota(psNome, prValor != 0 ? prAliquota : 0);
    };
    // The registration is filled with zeros to 9 characters. The issue date carries its time here,
    // unlike dtInicio and dtFim in the header, which are dates alone. The elements about a
    // replaced RPS or NFS-e have fixed values, whatever the RPS holds.
    QString lsRPS =
        Texto(QStringLiteral("InscricaoMunicipalPrestador"),
              tkvString::Preenche(poRPS.getPrestadorIM(), QStringLiteral("0"), 9, true))
        + Texto(QStringLiteral("RazaoSocialPrestador"), QStringLiteral("RAZAO")) + Texto(QStringLiteral("TipoRPS"), QStringLiteral("RPS"))
        + Texto(QStringLiteral("SerieRPS"), QStringLiteral("NF")) + Texto(QStringLiteral("NumeroRPS"), QString::number(poRPS.getNumeroRps()))
        + DataHora(QStringLiteral("DataEmissaoRPS"), poRPS.getDataEmissao()) + Texto(QStringLiteral("SituacaoRPS"), QStringLiteral("N"))
        + Texto(QStringLiteral("SerieRPSSubstituido"), QString()) + Texto(QStringLiteral("NumeroRPSSubstituido"), QStringLiteral("0"))
        + Texto(QStringLiteral("NumeroNFSeSubstituida"), QStringLiteral("0"))
        + Texto(QStringLiteral("DataEmissaoNFSeSubstituida"), QStringLiteral("1900-01-01"))
        + Texto(QStringLiteral("SeriePrestacao"), QStringLiteral("99"));
    // A blank registration leaves the element out, and the text is split at this point so that the
    // element keeps its place when present. EmailTomador is handled alike.
    if (Preenchido(poRPS.getTomadorIM()))
        lsRPS += Texto(QStringLiteral("InscricaoMunicipalTomador"), poRPS.getTomadorIM());
    // One element takes either document: the CPF when it is filled, otherwise the CNPJ. Nothing is
    // checked here, so with both blank the element is written from a blank CNPJ.
    lsRPS += Texto(QStringLiteral("CPFCNPJTomador"),
                   Preenchido(poRPS.getTomadorCPF()) ? poRPS.getTomadorCPF() : poRPS.getTomadorCNPJ())
             + Texto(QStringLiteral("RazaoSocialTomador"), poRPS.getTomadorRazaoSocial())
             + Texto(QStringLiteral("TipoLogradouroTomador"), QString())
             + Texto(QStringLiteral("LogradouroTomador"), poRPS.getTomadorEndLogradouro())
             + Texto(QStringLiteral("NumeroEnderecoTomador"), poRPS.getTomadorEndNumero())
             + Texto(QStringLiteral("ComplementoEnderecoTomador"), poRPS.getTomadorEndComplemento())
             + Texto(QStringLiteral("TipoBairroTomador"), QStringLiteral("Bairro"))
             + Texto(QStringLiteral("BairroTomador"), poRPS.getTomadorEndBairro()) + Texto(QStringLiteral("CidadeTomador"), CCidade)
             + Texto(QStringLiteral("CidadeTomadorDescricao"), CNomeCidade)
             + Texto(QStringLiteral("CEPTomador"), poRPS.getTomadorEndCEP());
    if (Preenchido(poRPS.getTomadorEmail()))
        lsRPS += Texto(QStringLiteral("EmailTomador"), poRPS.getTomadorEmail());
    // The rate of the activity is multiplied by 100, so 0.05 goes out as 5.00. TipoRecolhimento is
    // R when the ISS is withheld and A when it is not. The rates for PIS, COFINS, INSS and CSLL
    // are fixed here and depend on their amounts, while AliquotaIR is taken from the RPS as it is,
    // even when ValorIR is 0.
    lsRPS += Texto(QStringLiteral("CodigoAtividade"),
                   tkvString::Preenche(QString::number(poRPS.getCodCNAE()), QStringLiteral("0"), 9, true))
             + Valor(QStringLiteral("AliquotaAtividade"), poRPS.getAliquota() * 100)
             + Texto(QStringLiteral("TipoRecolhimento"), poRPS.getISSRetido() ? QStringLiteral("R") : QStringLiteral("A"))
             + Texto(QStringLiteral("MunicipioPrestacao"), CCidade) + Texto(QStringLiteral("MunicipioPrestacaoDescricao"), CNomeCidade)
             + Texto(QStringLiteral("Operacao"), QStringLiteral("A")) + Texto(QStringLiteral("Tributacao"), QStringLiteral("T"))
             + Valor(QStringLiteral("ValorPIS"), poRPS.getValorPIS()) + Valor(QStringLiteral("ValorCOFINS"), poRPS.getValorCOFINS())
             + Valor(QStringLiteral("ValorINSS"), poRPS.getValorINSS()) + Valor(QStringLiteral("ValorIR"), poRPS.getValorIR())
             + Valor(QStringLiteral("ValorCSLL"), poRPS.getValorCSLL())
             + lfRetencao(QStringLiteral("AliquotaPIS"), poRPS.getValorPIS(), 0.65)
             + lfRetencao(QStringLiteral("AliquotaCOFINS"), poRPS.getValorCOFINS(), 3)
             + lfRetencao(QStringLiteral("AliquotaINSS"), poRPS.getValorINSS(), 3)
             + Aliquota(QStringLiteral("AliquotaIR"), poRPS.getAliquotaIR())
             + lfRetencao(QStringLiteral("AliquotaCSLL"), poRPS.getValorCSLL(), 1)
             + Texto(QStringLiteral("DescricaoRPS"), poRPS.getDiscriminacao());
    // These elements are written with an empty value for every RPS.
    for (const char *lsVazio : {"DDDPrestador", "TelefonePrestador", "DDDTomador", "TelefoneTomador", "MotCancelamento",
                                "CPFCNPJIntermediario", "Deducoes"})
        lsRPS += Texto(QLatin1String(lsVazio), QString());
    // The whole RPS becomes a single item with quantity 1, which is why the unit value and the
    // total are both the value of the services: for 250.00, both are 250.00. The description
    // repeats DescricaoRPS.
    const QString lsItem = Texto(QStringLiteral("DiscriminacaoServico"), poRPS.getDiscriminacao())
                           + Texto(QStringLiteral("Quantidade"), QStringLiteral("1"))
                           + Valor(QStringLiteral("ValorUnitario"), poRPS.getValorServicos())
                           + Valor(QStringLiteral("ValorTotal"), poRPS.getValorServicos())
                           + Texto(QStringLiteral("Tributavel"), QStringLiteral("S"));
    lsRPS += TNFSCComplexo::Elemento(QString(), QStringLiteral("Itens"),
                                     TNFSCComplexo::Elemento(QString(), QStringLiteral("Item"), lsItem));
    // The Id is built from the RPS number, so number 25 gives rps:25. Ids have to be unique within
    // an XML document, which here relies on no number occurring twice in the batch.
    return QStringLiteral("<RPS Id=\"rps:%1\">").arg(poRPS.getNumeroRps()) + lsRPS + QStringLiteral("</RPS>");
}

QString TNFSServEnviaLoteRPSSorocaba_Envio::Documento() const
{
    // Escaped once here, because the root goes into several attribute values below; arg() replaces
    // every %1 in the text with it.
    const QString lsRaiz = NFSEConfiguracao::Raiz(QStringLiteral("Sorocaba")).toHtmlEscaped();
    const TNFSTotaisLote lTotais = Totais();
    // The root has the prefix ns1 and declares no default namespace, so the unprefixed elements
    // inside it belong to no namespace and need no empty xmlns of their own.
    QString lsXML =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns1:ReqEnvioLoteRPS xmlns:ns1=\"%1/WsNFe2/lote\" "
                       "xmlns:tipos=\"%1/WsNFe2/tp\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:schemaLocation=\"%1/WsNFe2/lote %1/WsNFe2/xsd/ReqEnvioLoteRPS.xsd\">")
            .arg(lsRaiz);
    // The totals and QtdRPS are taken from the list that fills Lote below, so header and content
    // agree. The sender's company name comes from the configuration, not from the RPS.
    const QString lsCabecalho =
        Texto(QStringLiteral("CodCidade"), CCidade) + Texto(QStringLiteral("CPFCNPJRemetente"), CNPJ().GetValor())
        + Texto(QStringLiteral("RazaoSocialRemetente"), NFSEConfiguracao::Valor(QStringLiteral("Sorocaba.RazaoSocialRemetente")))
        + Texto(QStringLiteral("transacao"), QString()) + Data(QStringLiteral("dtInicio"), lTotais.dInicio)
        + Data(QStringLiteral("dtFim"), lTotais.dFim) + Texto(QStringLiteral("QtdRPS"), QString::number(ListaRPS().size()))
        + Valor(QStringLiteral("ValorTotalServicos"), lTotais.rServicos)
        + Valor(QStringLiteral("ValorTotalDeducoes"), lTotais.rDeducoes) + Texto(QStringLiteral("Versao"), QStringLiteral("1"))
        + Texto(QStringLiteral("MetodoEnvio"), QStringLiteral("WS"));
    lsXML += TNFSCComplexo::Elemento(QString(), QStringLiteral("Cabecalho"), lsCabecalho);
    QString lsLote;
    for (const std::unique_ptr<TNFSCRPS> &loRPS : ListaRPS())
        lsLote += RPS(*loRPS);
    lsXML += QStringLiteral("<Lote Id=\"%1\">").arg(CIdLote) + lsLote + QStringLiteral("</Lote>");
    // The template stands after Lote, as its sibling, and so lies outside the element it refers
    // to.
    return lsXML + TNFSAssinatura::getXMLEmBrancoSemPrefixo(QLatin1Char('#') + CIdLote, QString())
           + QStringLiteral("</ns1:ReqEnvioLoteRPS>");
}

const _xmlNode *TNFSServEnviaLoteRPSSorocaba_Retorno::NoErros(const _xmlNode *poRaiz)
{
    const _xmlNode *loErros = kvXML::Filho(poRaiz, QStringLiteral("Erros"));
    // An Erros element without an Erro counts as no errors and gives null, so a reply that carries
    // it empty is still read as a receipt.
    return loErros && kvXML::Filho(loErros, QStringLiteral("Erro")) ? loErros : nullptr;
}

const _xmlNode *TNFSServEnviaLoteRPSSorocaba_Retorno::getNodeListaMensagemRetorno(_xmlDoc *poDoc) const
{
    // An empty document gives a null root, which is passed on to NoErros as it is.
    return NoErros(xmlDocGetRootElement(poDoc));
}

void TNFSServEnviaLoteRPSSorocaba_Retorno::LerRecibo(const _xmlNode *poRaiz)
{
    // Here the receipt lies directly in Cabecalho. The batch number is set before the date is
    // looked up, so a missing DataEnvioLote raises with the number already set and the protocol
    // not.
    const _xmlNode *loCabecalho = Obrigatorio(poRaiz, QStringLiteral("Cabecalho"));
    const QString lsNumero = kvXML::Texto(Obrigatorio(loCabecalho, QStringLiteral("NumeroLote")));
    setNumeroLote(lsNumero);
    setDataRecebimento(kvXML::Texto(Obrigatorio(loCabecalho, QStringLiteral("DataEnvioLote"))));
    // The reply's one number serves as both batch number and protocol.
    setProtocolo(lsNumero);
}

void TNFSServEnviaLoteRPSSorocaba_Retorno::LerMensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poErros)
{
    Mensagens(poLista, poErros);
}

void TNFSServEnviaLoteRPSSorocaba_Retorno::Mensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poErros)
{
    // The names of the siblings after the first Erro are not checked, so each of them is read as
    // an Erro and has to have its children.
    for (const _xmlNode *loErro = kvXML::Filho(poErros, QStringLiteral("Erro")); loErro;
         loErro = kvXML::ProximoElemento(loErro)) {
        // The RPS number is read before the message is added, so an Erro without ChaveRPS or
        // NumeroRPS adds nothing, while the messages before it stay in the list. Codigo and
        // Descricao are just as required. For RPS 25 the correction text is "Analisar a RPS 25".
        const QString lsRPS = kvXML::Texto(Obrigatorio(Obrigatorio(loErro, QStringLiteral("ChaveRPS")), QStringLiteral("NumeroRPS")));
        Adiciona(poLista, kvXML::Texto(Obrigatorio(loErro, QStringLiteral("Codigo"))),
                 kvXML::Texto(Obrigatorio(loErro, QStringLiteral("Descricao"))), QStringLiteral("Analisar a RPS ") + lsRPS);
    }
}

// The sender, the municipality object and the reader have to be of one city; the base class
// receives ownership of the sender and the reader.
TNFSServEnviaLoteRPSSorocaba::TNFSServEnviaLoteRPSSorocaba()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPSSorocaba_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSorocaba),
                           std::make_unique<TNFSServEnviaLoteRPSSorocaba_Retorno>())
{
}
