/*
 * Carries a batch in a city's own document format from writing to sending, and frames the reading
 * of the reply. Going out, the city's Documento builds the text with Totais and the element
 * helpers, GerarXML signs it on request and EnviarXML sends what FsXML holds. Coming back,
 * LerRetorno and LerListaMensagemRetorno hand over to the city's LerRecibo and LerMensagens and
 * put the failed stage in front of the text of a standard exception.
 */
#include "nfs_serv_enviaLoteRPS_proprio.h"

#include "kvXMLSeguro.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs.h"
#include "nfs_xml_assinatura.h"

#include <libxml/tree.h>

TNFSServEnviaLoteRPS_Proprio_Envio::TNFSServEnviaLoteRPS_Proprio_Envio(
    TNFSMunicipio peMunicipio, std::unique_ptr<TNFSEWebService> (*pfWebService)())
    : TNFSServEnviaLoteRPS_Envio(TNFSTipoMunicipioFact::getObjetoPorTipo(peMunicipio)), FfWebService(pfWebService)
{
}

TNFSTotaisLote TNFSServEnviaLoteRPS_Proprio_Envio::Totais() const
{
    TNFSTotaisLote lTotais;
    // front() and back() are undefined on an empty list, so the zeros of the struct are returned
    // before they are reached.
    if (ListaRPS().empty())
        return lTotais;
    lTotais.dInicio = ListaRPS().front()->getDataEmissao();
    lTotais.dFim = ListaRPS().back()->getDataEmissao();
    for (const std::unique_ptr<TNFSCRPS> &loRPS : ListaRPS()) {
        lTotais.rServicos += loRPS->getValorServicos();
        lTotais.rDeducoes += loRPS->getValorDeducoes();
    }
    return lTotais;
}

QString TNFSServEnviaLoteRPS_Proprio_Envio::GerarXML(bool pbAssinar)
{
    // The city's document has to bring its own signature template, which stays in the text when no
    // signing is asked for. Signing comes last because a later change to signed content would
    // invalidate the signature.
    const QString lsXML = Documento();
    return pbAssinar ? TNFSEAssinatura::assinarXML(lsXML) : lsXML;
}

QString TNFSServEnviaLoteRPS_Proprio_Envio::EnviarXML()
{
    // The service is created for this call and destroyed with it. FsXML must already be filled, as
    // nothing is generated here.
    const std::unique_ptr<TNFSEWebService> loWebService = FfWebService();
    return loWebService->enviarLoteRps(FsXML);
}

namespace {

// The element holding a value of the library's type TTipo, set through pfDefine.
template <class TTipo, class TValor>
QString Elemento(const QString &psNome, void (TTipo::*pfDefine)(TValor), TValor pValor)
{
    TTipo loValor;
    (loValor.*pfDefine)(pValor);
    return TNFSCComplexo::Elemento(QString(), psNome, loValor);
}

} // namespace

QString TNFSServEnviaLoteRPS_Proprio_Envio::Texto(const QString &psNome, const QString &psValor)
{
    // The template arguments are spelled out because the setter's const QString & and the QString
    // deduced from psValor would otherwise conflict.
    return Elemento<TNFSTipoCaractere, const QString &>(psNome, &TNFSTipoCaractere::SetValor, psValor);
}

QString TNFSServEnviaLoteRPS_Proprio_Envio::Valor(const QString &psNome, double prValor)
{
    return Elemento<TNFSValor, double>(psNome, &TNFSValor::SetAsFloat, prValor);
}

QString TNFSServEnviaLoteRPS_Proprio_Envio::Aliquota(const QString &psNome, double prValor)
{
    return Elemento<TNFSAliquota, double>(psNome, &TNFSAliquota::SetAsFloat, prValor);
}

QString TNFSServEnviaLoteRPS_Proprio_Envio::Data(const QString &psNome, TDateTime pdValor)
{
    return Elemento(psNome, &TNFSTipoDate::SetAsDate, pdValor);
}

QString TNFSServEnviaLoteRPS_Proprio_Envio::DataHora(const QString &psNome, TDateTime pdValor)
{
    return Elemento(psNome, &TNFSTipoDateTime::SetAsDateTime, pdValor);
}

void TNFSServEnviaLoteRPS_Proprio_Retorno::LerRetorno(_xmlDoc *poDoc)
{
    try {
        // The root is null for an empty document; a reader that starts with Obrigatorio turns that
        // into an error.
        LerRecibo(xmlDocGetRootElement(poDoc));
    } catch (const std::exception &E) {
        throw std::runtime_error(std::string("Ocorreu um erro ao capturar retorno do protocolo - ") + E.what());
    }
}

void TNFSServEnviaLoteRPS_Proprio_Retorno::LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista,
                                                                   const _xmlNode *poNo)
{
    try {
        LerMensagens(poLista, poNo);
    } catch (const std::exception &E) {
        throw std::runtime_error(std::string("Ocorreu um erro ao tentar interpretar as mensagens de retorno - ")
                                 + E.what());
    }
}

const _xmlNode *TNFSServEnviaLoteRPS_Proprio_Retorno::Obrigatorio(const _xmlNode *poPai, const QString &psNome)
{
    // A null parent is reported like a missing child. Only presence is checked, so an empty
    // element passes.
    const _xmlNode *loNo = poPai ? kvXML::Filho(poPai, psNome) : nullptr;
    if (!loNo)
        throw std::runtime_error(QStringLiteral("o retorno não tem o elemento %1").arg(psNome).toStdString());
    return loNo;
}

void TNFSServEnviaLoteRPS_Proprio_Retorno::Adiciona(TNFSCListaMensagemRetorno &poLista, const QString &psCodigo,
                                                    const QString &psMensagem, const QString &psCorrecao)
{
    auto loMensagem = std::make_unique<TNFSCMensagemRetorno>(3);
    loMensagem->Codigo().SetValor(psCodigo);
    loMensagem->Mensagem().SetValor(psMensagem);
    loMensagem->Correcao().SetValor(psCorrecao);
    // The list takes ownership; loMensagem is null afterwards.
    poLista.addMensagemRetorno(std::move(loMensagem));
}
