// Outside XML and the NFS-e reply groups: any text parses safely or is refused; the groups
// of a reply (the issued NFS-e, the return messages, an RPS with its values, a cancellation
// request) read from the root and from each of its children. Exceptions of the library are
// its answer to bad values; the property: a real value read is always finite.
#include "comum.h"
#include "kvXMLSeguro.h"
#include "nfs_tipo_complexo.h"

#include <libxml/tree.h>

#include <cmath>
#include <stdexcept>

namespace {

void Le(const _xmlNode *pNo, double pnVersao)
{
    try {
        TNFSCCompNfse LComp(pnVersao);
        LComp.SetValorPorXMLNode(pNo);
        (void)LComp.getNumNfse();
        (void)LComp.getDataEmissao();
    } catch (const std::exception &) {
    }
    try {
        TNFSCListaMensagemRetorno LLista(pnVersao);
        LLista.SetValorPorXMLNode(pNo);
        (void)LLista.AsXML(QStringLiteral("tipos:"));
    } catch (const std::exception &) {
    }
    try {
        TNFSCPedidoCancelamento LPedido(pnVersao);
        LPedido.SetValorPorXMLNode(pNo);
        (void)LPedido.AsXML(QString());
    } catch (const std::exception &) {
    }
    TNFSCValores LValores(pnVersao);
    try {
        LValores.SetValorPorXMLNode(pNo);
    } catch (const std::exception &) {
    }
    const TNFSTipoReal *LaReais[] = {&LValores.ValorServicos(), &LValores.ValorIss(), &LValores.BaseCalculo(),
                                     &LValores.Aliquota(), &LValores.ValorLiquidoNfse(), &LValores.DescontoIncond()};
    for (const TNFSTipoReal *LpValor : LaReais)
        if (!std::isfinite(LpValor->AsFloat()))
            fuzz::Falha("valor não finito aceito");
    try {
        (void)LValores.AsXML(QStringLiteral("tipos:"));
    } catch (const std::exception &) {
    }
    try {
        TNFSCRPS LRps(pnVersao);
        LRps.SetValorPorXMLNode(pNo);
        (void)LRps.AsXML(QStringLiteral("tipos:"));
    } catch (const std::exception &) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pDados, size_t piTamanho)
{
    if (piTamanho > 200000)
        return -1;
    const QByteArray LsXML(reinterpret_cast<const char *>(pDados), qsizetype(piTamanho));
    try {
        const TkvDocumentoXML LDoc = TkvDocumentoXML::Le(LsXML);
        const _xmlNode *LpRaiz = LDoc.Raiz();
        if (!LpRaiz)
            return 0;
        for (const double LnVersao : {1.0, 2.0, 3.0}) {
            Le(LpRaiz, LnVersao);
            for (_xmlNode *LpFilho = LpRaiz->children; LpFilho; LpFilho = LpFilho->next)
                if (LpFilho->type == XML_ELEMENT_NODE)
                    Le(LpFilho, LnVersao);
        }
    } catch (const EkvXMLInvalido &) {
    }
    return 0;
}
