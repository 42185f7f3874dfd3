#include "nfs_serv_retornoLoteRPS_v2.h"

#include "kvErros.h"
#include "kvXMLSeguro.h"

#include <libxml/tree.h>

namespace {

const _xmlNode *PrimeiroElemento(const _xmlNode *poPai)
{
    for (const _xmlNode *loNo = poPai ? poPai->children : nullptr; loNo; loNo = loNo->next)
        if (loNo->type == XML_ELEMENT_NODE)
            return loNo;
    return nullptr;
}

// A decimal integer, blanks around it allowed as the schemas' integer types allow them.
// Unlike the simple types, anything else is an error: a note must not be recorded under a
// number that was never in the file.
qint64 Inteiro(const QString &psTexto)
{
    bool lbOk = false;
    const qint64 liValor = psTexto.trimmed().toLongLong(&lbOk, 10);
    if (!lbOk)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(psTexto));
    return liValor;
}

// The integer of poPai's child psNome, 0 without that child; piUltimos > 0 keeps only the
// text's last characters.
qint64 InteiroDoFilho(const _xmlNode *poPai, const QString &psNome, int piUltimos = 0)
{
    const _xmlNode *loFilho = kvXML::Filho(poPai, psNome);
    if (!loFilho)
        return 0;
    const QString lsTexto = kvXML::Texto(loFilho).trimmed();
    return Inteiro(piUltimos > 0 ? lsTexto.right(piUltimos) : lsTexto);
}

QString TextoDoFilho(const _xmlNode *poPai, const QString &psNome)
{
    return kvXML::Texto(kvXML::Filho(poPai, psNome));
}

// The namespace the root binds to psPrefixo; empty when it binds none.
QString NamespaceDoPrefixo(const _xmlNode *poRaiz, const char *psPrefixo)
{
    const xmlNs *loNs = xmlSearchNs(poRaiz->doc, const_cast<_xmlNode *>(poRaiz),
                                    reinterpret_cast<const xmlChar *>(psPrefixo));
    return loNs && loNs->href ? QString::fromUtf8(reinterpret_cast<const char *>(loNs->href))
                              : QString();
}

// First child element with that local name in that namespace (empty: no namespace).
const _xmlNode *FilhoNoNamespace(const _xmlNode *poPai, const QString &psNome,
                                 const QString &psNamespace)
{
    for (const _xmlNode *loNo = PrimeiroElemento(poPai); loNo; loNo = kvXML::ProximoElemento(loNo)) {
        const QString lsNamespace =
            loNo->ns && loNo->ns->href
                ? QString::fromUtf8(reinterpret_cast<const char *>(loNo->ns->href))
                : QString();
        if (kvXML::NomeLocal(loNo) == psNome && lsNamespace == psNamespace)
            return loNo;
    }
    return nullptr;
}

// The provider's CNPJ: its group is looked for under the note's first child, then under
// the identification element, where some providers put it; empty when none is found.
QString CNPJPrestador(const _xmlNode *poPrimeiroFilho, const _xmlNode *poIdentificacao)
{
    const _xmlNode *loPrestador = kvXML::Filho(poPrimeiroFilho, QStringLiteral("PrestadorServico"));
    if (!loPrestador)
        loPrestador = kvXML::Filho(poIdentificacao, QStringLiteral("PrestadorServico"));
    if (!loPrestador)
        loPrestador = kvXML::Filho(poIdentificacao, QStringLiteral("Prestador"));
    const _xmlNode *loGrupo = kvXML::Filho(loPrestador, QStringLiteral("IdentificacaoPrestador"));
    if (!loGrupo)
        loGrupo = kvXML::Filho(loPrestador, QStringLiteral("CpfCnpj"));
    return TextoDoFilho(loGrupo, QStringLiteral("Cnpj"));
}

// The dates count with their first ten characters; a missing one stays 0.
void LeDatas(const _xmlNode *poInformacao, TNFSTipoDate &poDataRPS, TNFSTipoDate &poDataNFSE)
{
    poDataRPS.SetValorPorXMLNodePai(poInformacao, QStringLiteral("DataEmissaoRps"));
    poDataNFSE.SetValorPorXMLNodePai(poInformacao, QStringLiteral("DataEmissao"));
}

} // namespace

void TNFSServLoteRPSV2_Retorno::SetXML(const TkvDocumentoXML &poDocumento)
{
    FaNotas.clear();
    FaErros.clear();
    const _xmlNode *loRaiz = poDocumento.Raiz();
    if (!loRaiz)
        return;

    QString lsCNPJArquivo;
    LeNotas(kvXML::Filho(loRaiz, QStringLiteral("ListaNfse")), lsCNPJArquivo);
    if (!FaNotas.empty() && lsCNPJArquivo != FsCNPJ)
        throw ENFSArquivoOutraEmpresa(
            QStringLiteral("CNPJ do arquivo (%1) é diferente do CNPJ atualmente selecionado (%2).")
                .arg(lsCNPJArquivo, FsCNPJ));
    LeErros(loRaiz);
}

// Layout A: ListaNfse holds Nfse elements whose first child carries the note, with the
// NFS-e and the RPS identified in groups of their own. Layout B: ListaNfse holds CompNfse
// elements with the note in Nfse/InfNfse.
void TNFSServLoteRPSV2_Retorno::LeNotas(const _xmlNode *poListaNfse, QString &psCNPJArquivo)
{
    const _xmlNode *loNota = kvXML::Filho(poListaNfse, QStringLiteral("Nfse"));
    const bool lbLayoutA = loNota != nullptr;
    if (!lbLayoutA)
        loNota = kvXML::Filho(poListaNfse, QStringLiteral("CompNfse"));

    for (; loNota; loNota = kvXML::ProximoElemento(loNota)) {
        TNFSServV2_NFSE loLida;
        const _xmlNode *loPrimeiroFilho = PrimeiroElemento(loNota);
        const _xmlNode *loIdentificacao = nullptr;
        if (lbLayoutA) {
            const _xmlNode *loInformacao = loPrimeiroFilho;
            loIdentificacao = kvXML::Filho(loInformacao, QStringLiteral("IdentificacaoNfse"));
            const _xmlNode *loRps = kvXML::Filho(loInformacao, QStringLiteral("IdentificacaoRps"));
            loLida.FiNumeroNFSe = InteiroDoFilho(loIdentificacao, QStringLiteral("Numero"));
            loLida.FsCodigoVerificacao =
                TextoDoFilho(loIdentificacao, QStringLiteral("CodigoVerificacao"));
            loLida.FiNumeroRPS = kvXML::Filho(loRps, QStringLiteral("NumeroRPS"))
                                     ? InteiroDoFilho(loRps, QStringLiteral("NumeroRPS"))
                                     : InteiroDoFilho(loRps, QStringLiteral("Numero"));
            LeDatas(loInformacao, loLida.FoDataEmissaoRPS, loLida.FoDataEmissaoNFSE);
        } else {
            loIdentificacao = kvXML::Filho(loPrimeiroFilho, QStringLiteral("InfNfse"));
            // The number carries the year in front: the NFS-e number is its last ten digits.
            loLida.FiNumeroNFSe = InteiroDoFilho(loIdentificacao, QStringLiteral("Numero"), 10);
            loLida.FsCodigoVerificacao =
                TextoDoFilho(loIdentificacao, QStringLiteral("CodigoVerificacao"));
            loLida.FiNumeroRPS = InteiroDoFilho(
                kvXML::Filho(loIdentificacao, QStringLiteral("IdentificacaoRps")),
                QStringLiteral("Numero"));
            LeDatas(loIdentificacao, loLida.FoDataEmissaoRPS, loLida.FoDataEmissaoNFSE);
        }
        psCNPJArquivo = CNPJPrestador(loPrimeiroFilho, loIdentificacao);
        FaNotas.push_back(std::move(loLida));
    }
}

// The refused RPS: the list and its messages' code and text are found by namespace, the
// ones the root binds to ns2 and ns3, not by local name alone.
void TNFSServLoteRPSV2_Retorno::LeErros(const _xmlNode *poRaiz)
{
    const QString lsNs2 = NamespaceDoPrefixo(poRaiz, "ns2");
    const QString lsNs3 = NamespaceDoPrefixo(poRaiz, "ns3");
    const _xmlNode *loLista = FilhoNoNamespace(poRaiz, QStringLiteral("ListaMensagemRetorno"), lsNs2);
    if (!loLista)
        loLista = FilhoNoNamespace(poRaiz, QStringLiteral("ListaMensagemRetornoLote"), lsNs2);

    for (const _xmlNode *loMensagem = kvXML::Filho(loLista, QStringLiteral("MensagemRetorno"));
         loMensagem; loMensagem = kvXML::ProximoElemento(loMensagem)) {
        TNFSServV2_NFSEErro loErro;
        loErro.FiNumeroRPS = InteiroDoFilho(PrimeiroElemento(loMensagem), QStringLiteral("Numero"));
        loErro.FsCodigoErro = kvXML::Texto(FilhoNoNamespace(loMensagem, QStringLiteral("Codigo"), lsNs3));
        loErro.FsMensagemErro =
            kvXML::Texto(FilhoNoNamespace(loMensagem, QStringLiteral("Mensagem"), lsNs3));
        FaErros.push_back(std::move(loErro));
    }
}
