#pragma once

#include "nfs_serv_enviaLoteRPS.h"

class TNFSEWebService;

// What a batch's header sums up over its RPS, in list order: the first and the last RPS's
// issue dates (by position: the first may be the later one) and the service and deduction
// totals. An empty list gives 0 everywhere.
struct TNFSTotaisLote {
    TDateTime dInicio = 0;
    TDateTime dFim = 0;
    double rServicos = 0;
    double rDeducoes = 0;
};

// The batch of a municipality that takes a whole document of its own format instead of the
// ABRASF batch: it writes the document itself (no body part, no required-data check: an
// empty CNPJ goes out empty), signs it when asked and sends it through the municipality's
// web service.
class TNFSServEnviaLoteRPS_Proprio_Envio : public TNFSServEnviaLoteRPS_Envio {
public:
    TNFSTotaisLote Totais() const;

protected:
    TNFSServEnviaLoteRPS_Proprio_Envio(TNFSMunicipio peMunicipio, std::unique_ptr<TNFSEWebService> (*pfWebService)());

    // The whole document, unsigned.
    virtual QString Documento() const = 0;

    void GerarCorpo(QString &, QString &) override {}
    QString GerarXML(bool pbAssinar) override;
    QString EnviarXML() override;

    // Elements without prefix: the text escaped (& < >), the value with "." and two (or four)
    // decimals, the date as YYYY-MM-DD, the date and time as YYYY-MM-DDTHH:NN:SS.
    static QString Texto(const QString &psNome, const QString &psValor);
    static QString Valor(const QString &psNome, double prValor);
    static QString Aliquota(const QString &psNome, double prValor);
    static QString Data(const QString &psNome, TDateTime pdValor);
    static QString DataHora(const QString &psNome, TDateTime pdValor);
    // Something besides blanks.
    static bool Preenchido(const QString &psValor) { return !psValor.trimmed().isEmpty(); }

private:
    std::unique_ptr<TNFSEWebService> (*FfWebService)();
};

// The reply reader of such a municipality. A failure while reading the receipt is raised as
// "Ocorreu um erro ao capturar retorno do protocolo - " and the cause; one while reading the
// messages as "Ocorreu um erro ao tentar interpretar as mensagens de retorno - " and the
// cause, the messages read before it staying in the list.
class TNFSServEnviaLoteRPS_Proprio_Retorno : public TNFSServEnviaLoteRPS_Retorno {
public:
    // The child element; raises naming it when missing.
    static const _xmlNode *Obrigatorio(const _xmlNode *poPai, const QString &psNome);
    static void Adiciona(TNFSCListaMensagemRetorno &poLista, const QString &psCodigo, const QString &psMensagem,
                         const QString &psCorrecao);

protected:
    virtual void LerRecibo(const _xmlNode *poRaiz) = 0;
    virtual void LerMensagens(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poNo) = 0;

    void LerRetorno(_xmlDoc *poDoc) final;
    void LerListaMensagemRetorno(TNFSCListaMensagemRetorno &poLista, const _xmlNode *poNo) final;
};
