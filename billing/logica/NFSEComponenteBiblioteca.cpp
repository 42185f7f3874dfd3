/*
 * Carries out the NFS-e exchanges through the TKOVA_NFSE library: the note list is turned into a
 * library request, and the reply into answers and a new note list. DefineCidade has to come first,
 * with the web credentials already in the configuration, because each exchange starts in Prepara,
 * which refuses a city without a provider. Emitir sends and then polls through ConsultarLote,
 * which overwrites the note list they share. CancelarNFSe works on the number that CarregarNFSe
 * left behind. A call that cannot go through raises an exception, while messages in the
 * municipality's reply end up in lErros.
 */
#include "NFSEComponenteBiblioteca.h"

#include "nfs_webs_certificado.h"
#include "nfs_webs_configuracao.h"
#include "kvXMLSeguro.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <libxml/tree.h>

namespace {

// Cuts the reply's message text at each ";" and each piece at its first "-", so later hyphens stay
// in the description: "E10 - NFS-e inexistente; Aguarde" gives code "E10" with "NFS-e
// inexistente", then "Aguarde" with an empty code. Empty text gives an empty list, which the
// callers take as no error.
QList<TNFSEMensagemRetorno> Mensagens(const QString &psTexto)
{
    QList<TNFSEMensagemRetorno> llMensagens;
    for (const QString &lsParte : psTexto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype liTraco = lsParte.indexOf(QLatin1Char('-'));
        if (liTraco < 0)
            llMensagens.append({QString(), lsParte.trimmed(), QString()});
        else
            llMensagens.append({lsParte.left(liTraco).trimmed(), lsParte.mid(liTraco + 1).trimmed(), QString()});
    }
    return llMensagens;
}

// Depth-first search in document order: a child is compared before its own descendants, and those
// before its next sibling. The starting node itself is not compared, and a null node gives null,
// so a document without a root needs no separate test.
const xmlNode *Procura(const xmlNode *poNo, const QString &psNome)
{
    for (const xmlNode *loFilho = poNo ? poNo->children : nullptr; loFilho; loFilho = loFilho->next) {
        if (loFilho->type != XML_ELEMENT_NODE)
            continue;
        if (kvXML::NomeLocal(loFilho) == psNome)
            return loFilho;
        if (const xmlNode *loAchado = Procura(loFilho, psNome))
            return loAchado;
    }
    return nullptr;
}

// Takes the text by value because remove() edits it in place: "01310-100" becomes "01310100".
QString SoDigitos(QString psTexto) { return psTexto.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

// Copies one note into an RPS that the library's batch already owns. Number fields kept as text go
// through toInt, which yields 0 for anything but a plain number, so sNumeroRps and sCodigoCnae
// must hold digits without punctuation.
void Preenche(INFSCRPS &poRps, const TNFSENota &poNota)
{
    poRps.setNumeroRps(poNota.sNumeroRps.toInt());
    poRps.setSerieRps(poNota.sSerieRps);
    // The note counts the types from 0 and the library receives them from "1": iTipoRps 0 is sent
    // as "1".
    poRps.setTipoRps(QString::number(poNota.iTipoRps + 1));
    // A note without a valid RPS date of its own goes out with the note's issue date.
    poRps.setDataEmissao(Funcoes_Data::QDateTimeToDateTime(poNota.dEmissaoRps.isValid() ? poNota.dEmissaoRps : poNota.dEmissao));
    poRps.setNaturezaOperacao(static_cast<quint8>(poNota.iNaturezaOperacao));
    poRps.setRegimeEspecialTributacao(static_cast<TNFSRegimeEspecialTribut>(poNota.iRegimeEspecial));
    poRps.setOptanteSimplesNacional(poNota.bOptanteSimples);
    poRps.setIncentivadorCultural(poNota.bIncentivadorCultural);
    poRps.setStatus(static_cast<quint8>(poNota.iStatusRps));
    poRps.setValorServicos(poNota.rValorServicos);
    poRps.setValorDeducoes(poNota.rValorDeducoes);
    poRps.setValorPIS(poNota.rValorPis);
    poRps.setValorCOFINS(poNota.rValorCofins);
    poRps.setValorINSS(poNota.rValorInss);
    poRps.setValorIR(poNota.rValorIr);
    poRps.setValorCSLL(poNota.rValorCsll);
    poRps.setISSRetido(poNota.bIssRetido);
    poRps.setValorISS(poNota.rValorIss);
    poRps.setValorISSRetido(poNota.rValorIssRetido);
    poRps.setOutrasRetencoes(poNota.rOutrasRetencoes);
    poRps.setBaseCalculo(poNota.rBaseCalculo);
    poRps.setAliquota(poNota.rAliquota);
    poRps.setValorLiquido(poNota.rValorLiquido);
    poRps.setDescontoCondic(poNota.rDescontoCondicionado);
    poRps.setDescontoIncondic(poNota.rDescontoIncondicionado);
    poRps.setDiscriminacao(poNota.sDiscriminacao.trimmed());
    poRps.setCodCNAE(poNota.sCodigoCnae.toInt());
    poRps.setCodTributacaoMunicipio(poNota.sCodigoTributacao);
    poRps.setCodMunicipio(poNota.iMunicipioPrestacao);
    poRps.setItemListaServico(poNota.sItemListaServico);
    poRps.setPrestadorCNPJ(SoDigitos(poNota.sPrestadorCNPJ));
    poRps.setPrestadorIM(poNota.sPrestadorIM);
    // The length is measured after the punctuation is gone: 11 digits make a CPF, and any other
    // length, an empty document included, goes to the CNPJ field.
    const QString lsDocumento = SoDigitos(poNota.sTomadorDocumento);
    if (lsDocumento.size() == 11)
        poRps.setTomadorCPF(lsDocumento);
    else
        poRps.setTomadorCNPJ(lsDocumento);
    poRps.setTomadorIM(poNota.sTomadorIM);
    poRps.setTomadorRazaoSocial(poNota.sTomadorRazao);
    poRps.setTomadorEndLogradouro(poNota.sTomadorLogradouro);
    poRps.setTomadorEndNumero(poNota.sTomadorNumero);
    poRps.setTomadorEndComplemento(poNota.sTomadorComplemento);
    poRps.setTomadorEndBairro(poNota.sTomadorBairro);
    poRps.setTomadorEndEstado(poNota.sTomadorUF);
    poRps.setTomadorEndCidade(poNota.iTomadorCidade);
    poRps.setTomadorEndCEP(SoDigitos(poNota.sTomadorCEP));
    poRps.setTomadorTelefone(poNota.sTomadorTelefone);
    poRps.setTomadorEmail(poNota.sTomadorEmail);
    poRps.setAliquotaIR(poNota.rAliquotaIr);
    poRps.setAliquotaINSS(poNota.rAliquotaInss);
}

} // namespace

// Without a match the provider name is emptied and the layout set to 0, so nothing of the previous
// city remains in the configuration and Prepara refuses the exchanges. The credentials reach the
// library only here, so a change to them takes effect at the next call.
bool TNFSEComponenteBiblioteca::DefineCidade(int piCodIBGE)
{
    FConfiguracao.iCodIBGECidade = piCodIBGE;
    FProvedor = NFSEProvedores::PorCidade(piCodIBGE);
    FConfiguracao.sProvedor = FProvedor ? QString::fromLatin1(FProvedor->sProvedor) : QString();
    FConfiguracao.iLayout = FProvedor ? FProvedor->iLayout : 0;
    if (FProvedor) {
        FoBiblioteca.setUsuario_Internet(FConfiguracao.sUsuarioWeb);
        FoBiblioteca.setSenha_Internet(FConfiguracao.sSenhaWeb);
        FoBiblioteca.SetMunicipio(FProvedor->eMunicipio);
    }
    return FProvedor.has_value();
}

// The settings name of the city, used both in messages and in the address keys that Prepara reads;
// without a provider the IBGE code stands in, which keeps the messages usable.
QString TNFSEComponenteBiblioteca::NomeCidade() const
{
    return FProvedor ? QString::fromLatin1(FProvedor->sCidadeConfig) : QString::number(FConfiguracao.iCodIBGECidade);
}

// Raises before anything is sent when the city or the environment does not fit. The callers run it
// before clearing their answers, so a refusal here leaves the previous answers and the note list
// as they were.
void TNFSEComponenteBiblioteca::Prepara(const QString &psServico)
{
    if (!FProvedor)
        throw ENFSEComponente(QStringLiteral("A cidade de código IBGE %1 não tem provedor de NFS-e configurado; o serviço "
                                             "\"%2\" não pode ser usado.")
                                  .arg(FConfiguracao.iCodIBGECidade)
                                  .arg(psServico));
    // The library takes production when the city's production address is set and no test
    // address is; a test run must never reach production.
    const QString lsCidade = NomeCidade();
    // For these four municipalities the address settings do not count: the run is taken as
    // production, so a test run is refused whatever is configured.
    const bool lbSoProducao = FProvedor->eMunicipio == nfsMuniSantoAndre || FProvedor->eMunicipio == nfsMuniSaoCaetano
                              || FProvedor->eMunicipio == nfsMuniSP_SBC || FProvedor->eMunicipio == nfsMuniDiadema;
    // For the other cities a filled Homologacao address is enough to make this false. With both
    // addresses set, a production run is therefore refused until Homologacao is emptied.
    const bool lbBibliotecaProducao =
        lbSoProducao || (!NFSEConfiguracao::Cidade(lsCidade, QStringLiteral("Producao")).isEmpty()
                         && NFSEConfiguracao::Cidade(lsCidade, QStringLiteral("Homologacao")).isEmpty());
    if (FConfiguracao.eAmbiente == TNFSEAmbiente::Homologacao && lbBibliotecaProducao)
        throw ENFSEComponente(QStringLiteral("O serviço \"%1\" de %2 só tem endereço de produção (NFSE/%2.Producao) e o "
                                             "envio está em homologação: nada foi enviado.")
                                  .arg(psServico, lsCidade));
    if (FConfiguracao.eAmbiente == TNFSEAmbiente::Producao && !lbBibliotecaProducao)
        throw ENFSEComponente(QStringLiteral("O serviço \"%1\" de %2 não tem endereço de produção (NFSE/%2.Producao, sem "
                                             "NFSE/%2.Homologacao): nada foi enviado.")
                                  .arg(psServico, lsCidade));
    // Set on each exchange, after the checks, so that a change in the configuration is picked up
    // and a refused run leaves the library's settings alone. Only the exact text "1.3" turns TLS
    // 1.3 on.
    SetNFSEThumbprint(FConfiguracao.sThumbprint);
    SetNFSETLS13(FConfiguracao.sTLSMinimo == QLatin1String("1.3"));
}

// Sends one request with all the notes given and adds its outcome to FEmissao. Emitir calls it
// once for the whole batch or once for each note, under the same batch number.
void TNFSEComponenteBiblioteca::EnviaLote(const QList<TNFSENota> &plNotas)
{
    const std::shared_ptr<INFSServEnviaLoteRPS> loEnvio = FoBiblioteca.createEnvioLoteRPS();
    if (!loEnvio)
        throw ENFSEComponente(QStringLiteral("O serviço \"Envio de lote de RPS\" não existe para %1.").arg(NomeCidade()));
    loEnvio->setVersaoXML(3);
    loEnvio->setNumeroLote(FsNumeroLote.toInt());
    loEnvio->setCNPJ(SoDigitos(FConfiguracao.sCNPJ));
    loEnvio->setInscricaoMunicipal(FConfiguracao.sInscricaoMunicipal);
    for (const TNFSENota &loNota : plNotas)
        Preenche(loEnvio->adicionaRPS(), loNota);
    MudaStatus(TNFSEStatus::EnviandoWebService);
    // The exchange is signalled on failure too, before the exception goes on, so the log also
    // holds the request that failed.
    try {
        loEnvio->enviar();
    } catch (...) {
        emit Troca(QStringLiteral("Envio de lote de RPS"), loEnvio->getXMLEnvio(), loEnvio->getXMLRetorno());
        throw;
    }
    emit Troca(QStringLiteral("Envio de lote de RPS"), loEnvio->getXMLEnvio(), loEnvio->getXMLRetorno());
    FEmissao.sXMLRetorno = loEnvio->getXMLRetorno();
    // Appended, not assigned: in unit mode this runs once per RPS, and Emitir decides on the
    // errors of all the requests together.
    FEmissao.lErros += Mensagens(loEnvio->getRetorno().getMensagemRetorno());
    FEmissao.sNumeroLote = QString::number(loEnvio->getRetorno().getNumeroLote());
    // Protocol 0 means there is nothing to consult. It is not stored, because Emitir polls on any
    // non-empty protocol and "0" would pass for one.
    if (loEnvio->getRetorno().getProtocolo() != 0)
        FEmissao.sProtocolo = QString::number(loEnvio->getRetorno().getProtocolo());
}

// Sends, waits and polls on the calling thread, which stays blocked for the whole time. With the
// default settings and no answer the sleeps alone add up to 1000 + 4 × 2000 = 9000 ms. On success
// the note list holds the municipality's notes instead of those sent.
void TNFSEComponenteBiblioteca::Emitir(const QString &psLote, TNFSEModoEnvio peModo, bool)
{
    Prepara(QStringLiteral("Envio de lote de RPS"));
    FEmissao.Limpa();
    FConsultaLote.Limpa();
    FsNumeroLote = psLote;
    MudaStatus(TNFSEStatus::Enviando);
    try {
        if (peModo == TNFSEModoEnvio::Unitario)
            for (const TNFSENota &loNota : std::as_const(FlNotas))
                EnviaLote({loNota});
        else
            EnviaLote(FlNotas);
        // Any error message, or the lack of a protocol, ends the emission here, and FConsultaLote
        // then stays empty.
        if (FEmissao.lErros.isEmpty() && !FEmissao.sProtocolo.isEmpty()) {
            MudaStatus(TNFSEStatus::AguardandoProcesso);
            QThread::msleep(static_cast<unsigned long>(qMax(0, FConfiguracao.iAguardarMs)));
            // Each ConsultarLote clears the list and refills it from the reply, so the notes sent
            // have to be kept aside before the first attempt.
            const QList<TNFSENota> llEnviadas = FlNotas;
            // At least one consultation is made, even with iTentativas at 0 or below, and the
            // interval falls between attempts, not before the first. Only situation "4" ends the
            // loop early; "2" and "3" are asked again.
            for (int i = 0; i < qMax(1, FConfiguracao.iTentativas); ++i) {
                if (i > 0)
                    QThread::msleep(static_cast<unsigned long>(qMax(0, FConfiguracao.iIntervaloMs)));
                ConsultarLote(psLote, FEmissao.sProtocolo);
                if (FConsultaLote.sSituacao == QLatin1String("4"))
                    break;
            }
            // No notes came back, so the list is empty by now; the sent notes are put back for the
            // caller to work with.
            if (FConsultaLote.sSituacao != QLatin1String("4"))
                FlNotas = llEnviadas;
        }
    } catch (...) {
        MudaStatus(TNFSEStatus::Ocioso);
        throw;
    }
    MudaStatus(TNFSEStatus::Ocioso);
}

// Turns the reply into FConsultaLote and replaces the note list. It leaves sProtocolo alone, which
// ConsultarLote has already set.
void TNFSEComponenteBiblioteca::LeConsultaLote(INFSServConsultaLoteRPS &poConsulta, const QString &psNumeroLote)
{
    FConsultaLote.sXMLRetorno = poConsulta.getXMLRetorno();
    FConsultaLote.lErros = Mensagens(poConsulta.getRetorno().getMensagemRetorno());
    FConsultaLote.sNumeroLote = psNumeroLote;
    const int liNotas = poConsulta.getRetorno().getNfseCount();
    // The situation is worked out from the reply's content: any note gives "4", even beside
    // messages; no note and no message gives "2"; messages alone give "3". Emitir depends on "4"
    // meaning that notes arrived.
    FConsultaLote.sSituacao = liNotas > 0 ? QStringLiteral("4") : FConsultaLote.lErros.isEmpty() ? QStringLiteral("2")
                                                                                                  : QStringLiteral("3");
    FlNotas.clear();
    for (int i = 0; i < liNotas; ++i) {
        const INFSCNfe &loNFSe = poConsulta.getRetorno().getNfse(i);
        // Starts from a blank note: only the fields set below are filled, so taker, values and
        // service are not carried over from the note sent.
        TNFSENota loNota;
        loNota.sNumeroRps = QString::number(loNFSe.getNumRPS());
        loNota.sNumeroNFSe = QString::number(loNFSe.getNumNfse());
        loNota.sCodigoVerificacao = loNFSe.getCodVerificacao();
        loNota.dEmissaoNFSe = Funcoes_Data::DateTimeToQDateTime(loNFSe.getDataEmissao());
        loNota.dEmissaoRps = Funcoes_Data::DateTimeToQDateTime(loNFSe.getDataEmissaoRps());
        loNota.bConfirmada = true;
        FlNotas << loNota;
    }
}

void TNFSEComponenteBiblioteca::ConsultarLote(const QString &psNumeroLote, const QString &psProtocolo)
{
    const QString lsServico = QStringLiteral("Consulta de lote de RPS");
    Prepara(lsServico);
    const std::shared_ptr<INFSServConsultaLoteRPS> loConsulta = FoBiblioteca.createConsultaLoteRps();
    if (!loConsulta)
        throw ENFSEComponente(QStringLiteral("O serviço \"%1\" não existe para %2.").arg(lsServico, NomeCidade()));
    // The library takes the protocol as a number. The check comes before Limpa, so a malformed
    // protocol leaves the last answer in place.
    bool lbNumero = false;
    const qint64 liProtocolo = psProtocolo.trimmed().toLongLong(&lbNumero);
    if (!lbNumero)
        throw ENFSEComponente(QStringLiteral("O protocolo \"%1\" não é um número.").arg(psProtocolo));
    FConsultaLote.Limpa();
    FConsultaLote.sProtocolo = psProtocolo.trimmed();
    loConsulta->setVersaoXML(3);
    loConsulta->setCNPJ(SoDigitos(FConfiguracao.sCNPJ));
    loConsulta->setInscricaoMunicipal(FConfiguracao.sInscricaoMunicipal);
    loConsulta->setNumProtocolo(liProtocolo);
    // This runs on its own or inside Emitir, where the status is AguardandoProcesso. Going back to
    // the earlier status keeps listeners from seeing Ocioso between two attempts.
    const TNFSEStatus leAntes = FeStatus;
    MudaStatus(TNFSEStatus::ConsultandoLote);
    try {
        loConsulta->enviar();
    } catch (...) {
        emit Troca(lsServico, loConsulta->getXMLEnvio(), loConsulta->getXMLRetorno());
        MudaStatus(leAntes == TNFSEStatus::Ocioso ? TNFSEStatus::Ocioso : leAntes);
        throw;
    }
    emit Troca(lsServico, loConsulta->getXMLEnvio(), loConsulta->getXMLRetorno());
    LeConsultaLote(*loConsulta, psNumeroLote);
    MudaStatus(leAntes == TNFSEStatus::Ocioso ? TNFSEStatus::Ocioso : leAntes);
}

// Ends in an exception for every city. Prepara goes first, so a missing provider or a wrong
// environment is reported ahead of the missing service.
void TNFSEComponenteBiblioteca::ConsultarNFSePorRps(const QString &, const QString &, const QString &)
{
    const QString lsServico = QStringLiteral("Consulta de NFS-e por RPS");
    Prepara(lsServico);
    throw ENFSEComponente(QStringLiteral("O serviço \"%1\" não existe para %2.").arg(lsServico, NomeCidade()));
}

void TNFSEComponenteBiblioteca::CarregarNFSe(const QString &psArquivo)
{
    QFile loArquivo(psArquivo);
    if (!loArquivo.open(QIODevice::ReadOnly))
        throw ENFSEComponente(QStringLiteral("Não foi possível ler o arquivo %1.").arg(psArquivo));
    const TkvDocumentoXML loDocumento = TkvDocumentoXML::Le(loArquivo.readAll());
    // Numero is looked up from InfNfse and not from the root, so that a Numero standing elsewhere
    // in the document is not taken for the one of the NFS-e.
    const xmlNode *loInf = Procura(loDocumento.Raiz(), QStringLiteral("InfNfse"));
    const xmlNode *loNumero = loInf ? kvXML::Filho(loInf, QStringLiteral("Numero")) : nullptr;
    bool lbNumero = false;
    // Without a Numero, or with text that is not a number, this becomes 0 and lbNumero stays
    // false. The exception follows, and CancelarNFSe then refuses to run instead of using the
    // number loaded before.
    FiNFSeCarregada = loNumero ? kvXML::Texto(loNumero).trimmed().toLongLong(&lbNumero) : 0;
    if (!lbNumero || FiNFSeCarregada <= 0)
        throw ENFSEComponente(QStringLiteral("O arquivo %1 não traz o número de uma NFS-e.").arg(psArquivo));
}

// Cancels the NFS-e last loaded by CarregarNFSe, identified by its number together with the
// issuer's CNPJ, registration and city from the configuration.
void TNFSEComponenteBiblioteca::CancelarNFSe(const QString &psCodigoCancelamento)
{
    const QString lsServico = QStringLiteral("Cancelamento de NFS-e");
    Prepara(lsServico);
    if (FiNFSeCarregada <= 0)
        throw ENFSEComponente(QStringLiteral("Nenhuma NFS-e foi carregada para o cancelamento."));
    const std::shared_ptr<INFSServCancelaNFSe> loCancela = FoBiblioteca.createCancelaNFSe();
    if (!loCancela)
        throw ENFSEComponente(QStringLiteral("O serviço \"%1\" não existe para %2.").arg(lsServico, NomeCidade()));
    loCancela->setVersaoXML(3);
    loCancela->setNumNFE(FiNFSeCarregada);
    loCancela->setCnpjPrestador(SoDigitos(FConfiguracao.sCNPJ));
    loCancela->setInscrMunicipalPrestador(FConfiguracao.sInscricaoMunicipal);
    loCancela->setCodMunicipio(QString::number(FConfiguracao.iCodIBGECidade));
    loCancela->setCodCancelamento(psCodigoCancelamento);
    FCancelamento.Limpa();
    MudaStatus(TNFSEStatus::Cancelando);
    try {
        loCancela->enviar();
    } catch (...) {
        emit Troca(lsServico, loCancela->getXMLEnvio(), loCancela->getXMLRetorno());
        MudaStatus(TNFSEStatus::Ocioso);
        throw;
    }
    emit Troca(lsServico, loCancela->getXMLEnvio(), loCancela->getXMLRetorno());
    FCancelamento.sXMLRetorno = loCancela->getXMLRetorno();
    // Messages and success are read only from this class of service; with another one just the raw
    // reply is kept.
    if (const auto *loResultado = dynamic_cast<const INFSServCancelaNfse_VS *>(loCancela.get())) {
        FCancelamento.lErros = Mensagens(loResultado->getMensagemRetorno());
        // The code stored is the caller's own, echoed only on reported success. An empty
        // sCodigoCancelamento therefore means unconfirmed, even when lErros is empty.
        if (loResultado->getSucesso())
            FCancelamento.sCodigoCancelamento = psCodigoCancelamento;
    }
    MudaStatus(TNFSEStatus::Ocioso);
}
