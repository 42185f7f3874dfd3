/*
 * Writes Recife's batch document and reads the city's reply. Documento puts the totals header
 * first, then one RPS element per list entry, then the signature template; each RPS also builds
 * the text that TextoAssinaturaRPS lays out in fixed widths and passes it to AssinaRPS. In the
 * reply, getNodeListaMensagemRetorno decides by Sucesso between the messages, read by Mensagens,
 * and the receipt, read by LerRecibo. Required elements go through Obrigatorio, so their absence
 * raises an error instead of giving an empty value.
 */
#include "nfs_serv_enviaLoteRPS_recife.h"

#include "Biblioteca_STR.h"
#include "kvXMLSeguro.h"
#include "nfs_assinatura.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs_configuracao.h"
#include "nfs_webs_municipios.h"

#include <libxml/tree.h>

#include <cmath>

namespace {

// The IBGE code of Recife: a taker there is taxed in the city.
constexpr int CCodigoRecife = 2611606;

// Passed as a pointer to the base constructor and called in EnviarXML, so building a batch creates
// no web service.
std::unique_ptr<TNFSEWebService> WebService()
{
    return std::make_unique<TNFSEWebService_Recife>();
}

// The city compared is the one in the taker's address. The signature text and the TributacaoRPS
// element both take their letter from here, so they cannot disagree.
QString Tributacao(const INFSCRPS &poRPS)
{
    return poRPS.getTomadorEndCidade() == CCodigoRecife ? QStringLiteral("T") : QStringLiteral("F");
}

QString Zeros(const QString &psTexto, int piTamanho)
{
    return tkvString::Preenche(psTexto, QStringLiteral("0"), piTamanho, true);
}

// Cents, rounded to the nearest: 0.29 is 29, never 28.
QString Centavos(double prValor)
{
    // The product is rounded, not cut, because 0.29 * 100 is slightly below 29 in a double. 0.29
    // thus becomes 29, filled with zeros to 15 characters.
    return Zeros(QString::number(std::llround(prValor * 100)), 15);
}

QString AnoMesDia(TDateTime pdData)
{
    // TNFSTipoDate gives the date with dashes, which are then removed: 1900-01-01 becomes
    // 19000101, the 8 characters the signature text reserves.
    TNFSTipoDate loData;
    loData.SetAsDate(pdData);
    return loData.GetValor().remove(QLatin1Char('-'));
}

// The RPS a message is about: the key's text, or, where the key is the published group of
// registration, series and number, its number.
QString ChaveRPS(const _xmlNode *poChave)
{
    // Trimming makes a key that holds nothing but blanks count as empty, so that NumeroRPS is
    // used. With neither text nor NumeroRPS the result is empty.
    const QString lsTexto = kvXML::Texto(poChave).trimmed();
    const _xmlNode *loNumero = kvXML::Filho(poChave, QStringLiteral("NumeroRPS"));
    return lsTexto.isEmpty() && loNumero ? kvXML::Texto(loNumero) : lsTexto;
}

} // namespace

TNFSServEnviaLoteRPSRecife_Envio::TNFSServEnviaLoteRPSRecife_Envio()
    : TNFSServEnviaLoteRPS_Proprio_Envio(nfsMuniRecife, WebService)
{
}

QString TNFSServEnviaLoteRPSRecife_Envio::TextoAssinaturaRPS(const INFSCRPS &poRPS)
{
    // The leading digit tells which document follows: 1 for a CPF, 2 for a CNPJ. A filled CPF wins
    // over the CNPJ, the same choice RPS makes for CPFCNPJTomador.
    const QString lsTomador = Preenchido(poRPS.getTomadorCPF()) ? QStringLiteral("1") + Zeros(poRPS.getTomadorCPF(), 14)
                                                                 : QStringLiteral("2") + Zeros(poRPS.getTomadorCNPJ(), 14);
    // The widths add up in order: 15 registration, 5 series, 15 number, 8 date, 3 letters, 15 net
    // value, 15 deductions, 8 service code and 1 + 14 taker, 99 in all. With services of 100.00
    // and deductions of 10.00 the two amounts are 9000 and 1000 cents before filling. A change of
    // one width shifts everything after it.
    return Zeros(poRPS.getPrestadorIM(), 15) + tkvString::Preenche(QStringLiteral("1"), QStringLiteral(" "), 5, false)
           + Zeros(QString::number(poRPS.getNumeroRps()), 15)
           + AnoMesDia(poRPS.getDataEmissao())
           + Tributacao(poRPS) + QStringLiteral("N") + (poRPS.getISSRetido() ? QStringLiteral("S") : QStringLiteral("N"))
           + Centavos(poRPS.getValorServicos() - poRPS.getValorDeducoes()) + Centavos(poRPS.getValorDeducoes())
           + Zeros(QString::number(poRPS.getCodCNAE() / 100), 8) + lsTomador;
}

QString TNFSServEnviaLoteRPSRecife_Envio::AssinaRPS(const QString &) const
{
    return QString();
}

QString TNFSServEnviaLoteRPSRecife_Envio::RPS(const INFSCRPS &poRPS) const
{
    // The series, the number and the registration repeat what the signature text holds, but the
    // registration is filled to 9 characters here and to 15 there.
    const QString lsChave = Texto(QStringLiteral("InscricaoPrestador"), Zeros(poRPS.getPrestadorIM(), 9))
                            + Texto(QStringLiteral("SerieRPS"), QStringLiteral("1"))
                            + Texto(QStringLiteral("NumeroRPS"), QString::number(poRPS.getNumeroRps()));
    const QString lsTomador = Preenchido(poRPS.getTomadorCPF()) ? Texto(QStringLiteral("CPF"), poRPS.getTomadorCPF())
                                                                 : Texto(QStringLiteral("CNPJ"), poRPS.getTomadorCNPJ());
    // The city code is cut to its first six digits, so 2611606 goes out as 261160. Tributacao
    // compares the uncut code.
    const QString lsEndereco =
        Texto(QStringLiteral("TipoLogradouro"), QString()) + Texto(QStringLiteral("Logradouro"), poRPS.getTomadorEndLogradouro())
        + Texto(QStringLiteral("NumeroEndereco"), poRPS.getTomadorEndNumero())
        + Texto(QStringLiteral("ComplementoEndereco"), poRPS.getTomadorEndComplemento())
        + Texto(QStringLiteral("Bairro"), poRPS.getTomadorEndBairro())
        + Texto(QStringLiteral("Cidade"), QString::number(poRPS.getTomadorEndCidade()).left(6))
        + Texto(QStringLiteral("UF"), poRPS.getTomadorEndEstado()) + Texto(QStringLiteral("CEP"), poRPS.getTomadorEndCEP());

    // TributacaoRPS, StatusRPS, ISSRetido and CodigoServico state the same facts as the signature
    // text, partly in another form: withholding is true or false here and S or N there. A change
    // to one of them has to be made in both places. ValorServicos is the gross value, while the
    // signature text carries it net of deductions.
    QString lsRPS = Texto(QStringLiteral("Assinatura"), AssinaRPS(TextoAssinaturaRPS(poRPS)))
                    + TNFSCComplexo::Elemento(QString(), QStringLiteral("ChaveRPS"), lsChave)
                    + Texto(QStringLiteral("TipoRPS"), QStringLiteral("RPS")) + Data(QStringLiteral("DataEmissao"), poRPS.getDataEmissao())
                    + Texto(QStringLiteral("StatusRPS"), QStringLiteral("N")) + Texto(QStringLiteral("TributacaoRPS"), Tributacao(poRPS))
                    + Valor(QStringLiteral("ValorServicos"), poRPS.getValorServicos())
                    + Valor(QStringLiteral("ValorDeducoes"), poRPS.getValorDeducoes())
                    + Valor(QStringLiteral("ValorPIS"), poRPS.getValorPIS()) + Valor(QStringLiteral("ValorCOFINS"), poRPS.getValorCOFINS())
                    + Valor(QStringLiteral("ValorINSS"), poRPS.getValorINSS()) + Valor(QStringLiteral("ValorIR"), poRPS.getValorIR())
                    + Valor(QStringLiteral("ValorCSLL"), poRPS.getValorCSLL())
                    + Texto(QStringLiteral("CodigoServico"), QString::number(poRPS.getCodCNAE() / 100))
                    + Valor(QStringLiteral("AliquotaServicos"), poRPS.getAliquota())
                    + Texto(QStringLiteral("ISSRetido"), poRPS.getISSRetido() ? QStringLiteral("true") : QStringLiteral("false"))
                    + TNFSCComplexo::Elemento(QString(), QStringLiteral("CPFCNPJTomador"), lsTomador);
    // The text is built in pieces so that an optional element keeps its place in the sequence; a
    // blank registration, like a blank e-mail below, leaves its element out altogether.
    if (Preenchido(poRPS.getTomadorIM()))
        lsRPS += Texto(QStringLiteral("InscricaoMunicipalTomador"), poRPS.getTomadorIM());
    lsRPS += Texto(QStringLiteral("RazaoSocialTomador"), poRPS.getTomadorRazaoSocial())
             + TNFSCComplexo::Elemento(QString(), QStringLiteral("EnderecoTomador"), lsEndereco);
    if (Preenchido(poRPS.getTomadorEmail()))
        lsRPS += Texto(QStringLiteral("EmailTomador"), poRPS.getTomadorEmail());
    lsRPS += Texto(QStringLiteral("Discriminacao"), poRPS.getDiscriminacao());
    // The empty xmlns cancels the default namespace of the root. Without it the RPS and its
    // unprefixed children would belong to the city's namespace.
    return QStringLiteral("<RPS xmlns=\"\">") + lsRPS + QStringLiteral("</RPS>");
}

QString TNFSServEnviaLoteRPSRecife_Envio::Documento() const
{
    // The totals and QtdRPS come from the same list as the RPS elements below, so the header
    // matches what follows it.
    const TNFSTotaisLote lTotais = Totais();
    const QString lsCabecalho =
        TNFSCComplexo::Elemento(QString(), QStringLiteral("CPFCNPJRemetente"), Texto(QStringLiteral("CNPJ"), CNPJ().GetValor()))
        + Texto(QStringLiteral("transacao"), QStringLiteral("false")) + Data(QStringLiteral("dtInicio"), lTotais.dInicio)
        + Data(QStringLiteral("dtFim"), lTotais.dFim) + Texto(QStringLiteral("QtdRPS"), QString::number(ListaRPS().size()))
        + Valor(QStringLiteral("ValorTotalServicos"), lTotais.rServicos)
        + Valor(QStringLiteral("ValorTotalDeducoes"), lTotais.rDeducoes);
    // The configured root is escaped because it lands inside an attribute value, where a quote or
    // an ampersand would break the XML. Cabecalho leaves the root's namespace in the same way as
    // each RPS.
    QString lsXML = QStringLiteral("<PedidoEnvioLoteRPS xmlns=\"%1\"><Cabecalho xmlns=\"\" Versao=\"2\">")
                        .arg(NFSEConfiguracao::Raiz(QStringLiteral("Recife")).toHtmlEscaped() + QStringLiteral("/nfe"))
                    + lsCabecalho + QStringLiteral("</Cabecalho>");
    for (const std::unique_ptr<TNFSCRPS> &loRPS : ListaRPS())
        lsXML += RPS(*loRPS);
    // The signature template is the last child of the root, after the RPS elements.
    return lsXML + TNFSAssinatura::getXMLEmBrancoSemPrefixo(QString()) + QStringLiteral("</PedidoEnvioLoteRPS>");
}

const _xmlNode *TNFSServEnviaLoteRPSRecife_Retorno::getNodeListaMensagemRetorno(_xmlDoc *poDoc) const
{
    const _xmlNode *loRaiz = xmlDocGetRootElement(poDoc);
    // A reply without Cabecalho or Sucesso raises here, outside the two wrappers of the base
    // class, so the error carries neither of their prefixes.
    const _xmlNode *loSucesso = Obrigatorio(Obrigatorio(loRaiz, QStringLiteral("Cabecalho")), QStringLiteral("Sucesso"));
    // Only the exact text "false" selects the messages, and the root is returned because Alerta
    // and Erro are its direct children. Any other text gives null, which stands for no messages.
    return kvXML::Texto(loSucesso) == QLatin1String("false") ? loRaiz : nullptr;
}

void TNFSServEnviaLoteRPSRecife_Retorno::LerRecibo(const _xmlNode *poRaiz)
{
    const _xmlNode *loLote =
        Obrigatorio(Obrigatorio(poRaiz, QStringLiteral("Cabecalho")), QStringLiteral("InformacoesLote"));
    // A missing NumeroLote raises before anything is set; a missing DataEnvioLote raises with the
    // batch number set and the protocol not.
    const QString lsNumero = kvXML::Texto(Obrigatorio(loLote, QStringLiteral("NumeroLote")));
    setNumeroLote(lsNumero);
    setDataRecebimento(kvXML::Texto(Obrigatorio(loLote, QStringLiteral("DataEnvioLote"))));
    setProtocolo(lsNumero);
}

void TNFSServEnviaLoteRPSRecife_Retorno::LerMensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poRaiz)
{
    Mensagens(poLista, poRaiz);
}

void TNFSServEnviaLoteRPSRecife_Retorno::Mensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poRaiz)
{
    const _xmlNode *loNo = kvXML::Filho(poRaiz, QStringLiteral("Alerta"));
    if (!loNo)
        loNo = kvXML::Filho(poRaiz, QStringLiteral("Erro"));
    // The first sibling with another name ends the list, so messages that come after such an
    // element are not read.
    for (; loNo; loNo = kvXML::ProximoElemento(loNo)) {
        const QString lsNome = kvXML::NomeLocal(loNo);
        if (lsNome != QLatin1String("Alerta") && lsNome != QLatin1String("Erro"))
            break;
        // The letter keeps the two kinds apart in one list: code 10 becomes A10 from an Alerta and
        // E10 from an Erro. Codigo is required, whereas a missing Descricao or ChaveRPS just
        // leaves its text empty.
        const QString lsCodigo = lsNome.left(1) + kvXML::Texto(Obrigatorio(loNo, QStringLiteral("Codigo")));
        const _xmlNode *loDescricao = kvXML::Filho(loNo, QStringLiteral("Descricao"));
        const _xmlNode *loChave = kvXML::Filho(loNo, QStringLiteral("ChaveRPS"));
        Adiciona(poLista, lsCodigo, loDescricao ? kvXML::Texto(loDescricao) : QString(),
                 loChave ? QStringLiteral("Analisar a RPS ") + ChaveRPS(loChave) : QString());
    }
}

// The sender, the municipality object and the reply reader must belong to the same city. The
// sender's constructor looks up nfsMuniRecife for itself, so the constant appears in both places.
TNFSServEnviaLoteRPSRecife::TNFSServEnviaLoteRPSRecife()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPSRecife_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRecife),
                           std::make_unique<TNFSServEnviaLoteRPSRecife_Retorno>())
{
}
