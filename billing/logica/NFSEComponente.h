#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// The fiscal-document component the NFS-e engines drive: what they set on it, the NFS-e list
// they fill and read, the four exchanges and the answers they read back. Widget-free; the
// library's implementation is TNFSEComponenteBiblioteca.

enum class TNFSEAmbiente { Producao, Homologacao };

// How a batch goes out: the whole batch in one asynchronous request, or one RPS per request.
enum class TNFSEModoEnvio { LoteAssincrono, Unitario };

// What the component is doing; each change is signalled.
enum class TNFSEStatus {
    Ocioso,
    Enviando,
    ConsultandoSituacao,
    ConsultandoLote,
    Cancelando,
    Substituindo,
    EnviandoEmail,
    AguardandoProcesso,
    EnviandoWebService,
};

// Set by the engine for one issuing establishment. The web-service credentials and the access
// key are installation secrets: kept in memory only, never logged.
struct TNFSEConfiguracao {
    // City and what the provider table found for it.
    int iCodIBGECidade = 0;
    QString sProvedor;
    int iLayout = 0;
    TNFSEAmbiente eAmbiente = TNFSEAmbiente::Producao;
    // The lowest TLS version accepted ("1.2" or "1.3"); never below 1.2.
    QString sTLSMinimo = QStringLiteral("1.2");
    int iAguardarMs = 1000;   // wait before consulting the return
    int iTentativas = 5;
    int iIntervaloMs = 2000;  // between attempts
    int iTimeoutMs = 10000;
    // The certificate: thumbprint (signs and connects) and serial number.
    QString sThumbprint;
    QString sNumeroSerie;
    // Issuer.
    QString sCNPJ, sInscricaoMunicipal, sRazaoSocial;
    // Web-service credentials and access key (empty when the installation sets none).
    QString sUsuarioWeb, sSenhaWeb, sFraseSecreta, sChaveAcesso;
    // Folders: the exchanged files, the NFS-e, the cancels and the schemas.
    QString sPastaSalvar, sPastaNFSe, sPastaCancelamento, sPastaSchemas;
    bool bSalvarArquivos = true;
};

struct TNFSEItemServico {
    QString sDescricao, sItemListaServico;
    double rQuantidade = 1, rValorUnitario = 0, rValorTotal = 0;
};

// One NFS-e of the list: the RPS fields the engines fill (both generations), and the
// municipality's answer for it.
struct TNFSENota {
    // RPS.
    QString sNumeroRps, sSerieRps = QStringLiteral("UNICA");
    int iTipoRps = 0;
    QString sNumeroNFSeInformado;
    QDateTime dEmissao, dEmissaoRps;
    QString sCompetencia;  // first generation: "yyyy-mm-dd"
    QDate dCompetencia;    // second generation
    int iRegimeEspecial = 0;
    bool bIncentivadorCultural = false;
    int iStatusRps = 1;
    int iNaturezaOperacao = 1;
    bool bTributavel = true;
    bool bOptanteSimples = false;
    bool bProducao = true;
    bool bExigivel = true;
    int iMunicipioIncidencia = 0;
    int iCodigoPais = 1058;
    // Provider (issuer).
    QString sPrestadorCNPJ, sPrestadorIM, sPrestadorRazao, sPrestadorCEP;
    int iPrestadorUF = 35;
    // Taker.
    QString sTomadorDocumento, sTomadorIM, sTomadorRazao, sTomadorLogradouro, sTomadorNumero,
        sTomadorComplemento, sTomadorBairro, sTomadorUF, sTomadorCEP, sTomadorTelefone, sTomadorEmail,
        sTomadorCidadeNome;
    int iTomadorCidade = 0;
    // Values.
    double rValorServicos = 0, rValorDeducoes = 0, rValorPis = 0, rValorCofins = 0, rValorCsll = 0,
           rValorIr = 0, rValorInss = 0, rOutrasRetencoes = 0, rDescontoIncondicionado = 0,
           rDescontoCondicionado = 0, rBaseCalculo = 0, rAliquota = 0, rValorIss = 0, rValorIssRetido = 0,
           rValorLiquido = 0, rAliquotaPis = 0, rAliquotaCofins = 0, rAliquotaCsll = 0, rAliquotaIr = 0,
           rAliquotaInss = 0, rPercentualTributos = 0, rValorTributos = 0;
    bool bIssRetido = false;
    int iMunicipioPrestacao = 0;
    QString sItemListaServico, sCodigoCnae, sCodigoTributacao, sDiscriminacao, sOutrasInformacoes;
    QList<TNFSEItemServico> lItens;

    // Answer.
    QString sNumeroNFSe, sCodigoVerificacao, sLink, sAlertas, sArquivo;
    QDateTime dEmissaoNFSe;
    bool bConfirmada = false;
    QString sXMLNFSe, sXMLRps;
};

struct TNFSEMensagemRetorno {
    QString sCodigo, sDescricao, sCorrecao;
};

// The last answer of one exchange.
struct TNFSERespostas {
    QList<TNFSEMensagemRetorno> lErros, lAlertas;
    QString sNumeroLote, sProtocolo, sSituacao;
    // Emit: the NFS-e number and code when the answer carries one; cancel: the code returned.
    QString sNumeroNota, sCodigoVerificacao, sCodigoCancelamento;
    QString sXMLRetorno;  // the raw reply
    void Limpa() { *this = TNFSERespostas(); }
};

class INFSEComponente : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    TNFSEConfiguracao &Configuracao() { return FConfiguracao; }
    const TNFSEConfiguracao &Configuracao() const { return FConfiguracao; }

    // Looks the city up in the provider table; false (and no provider) when it is not there.
    virtual bool DefineCidade(int piCodIBGE) = 0;
    QString NomeProvedor() const { return FConfiguracao.sProvedor; }

    QList<TNFSENota> &Notas() { return FlNotas; }
    const QList<TNFSENota> &Notas() const { return FlNotas; }
    QString &NumeroLote() { return FsNumeroLote; }
    void LimpaNotas() { FlNotas.clear(); }

    // The exchanges; each fills its answers and the list, or raises the component's error.
    virtual void Emitir(const QString &psLote, TNFSEModoEnvio peModo, bool pbImprimir) = 0;
    virtual void ConsultarLote(const QString &psNumeroLote, const QString &psProtocolo) = 0;
    virtual void ConsultarNFSePorRps(const QString &psNumero, const QString &psSerie, const QString &psTipo) = 0;
    // Loads an issued NFS-e's XML (for the cancel).
    virtual void CarregarNFSe(const QString &psArquivo) = 0;
    virtual void CancelarNFSe(const QString &psCodigoCancelamento) = 0;

    const TNFSERespostas &Emissao() const { return FEmissao; }
    const TNFSERespostas &ConsultaLote() const { return FConsultaLote; }
    const TNFSERespostas &ConsultaRps() const { return FConsultaRps; }
    const TNFSERespostas &Cancelamento() const { return FCancelamento; }
    TNFSEStatus Status() const { return FeStatus; }

signals:
    void StatusMudou(TNFSEStatus peStatus);
    // One exchange: its operation, the request and the reply, for the exchange log.
    void Troca(const QString &psOperacao, const QString &psPedido, const QString &psResposta);

protected:
    void MudaStatus(TNFSEStatus peStatus)
    {
        FeStatus = peStatus;
        emit StatusMudou(peStatus);
    }

    TNFSEConfiguracao FConfiguracao;
    QList<TNFSENota> FlNotas;
    QString FsNumeroLote;
    TNFSERespostas FEmissao, FConsultaLote, FConsultaRps, FCancelamento;
    TNFSEStatus FeStatus = TNFSEStatus::Ocioso;
};
