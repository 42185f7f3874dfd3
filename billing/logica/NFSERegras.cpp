/*
 * Holds the rules the NFS-e engines apply around an exchange: environment, TLS floor, waiting
 * times, batch size, ISS rounding, error report, secrets and choice of certificate. The functions
 * keep no state and work on their arguments, except Segredos, which reads the installation
 * settings. Ambiente, TLSMinimo and ConfiguraEspera produce values in the form TNFSEConfiguracao
 * stores.
 */
#include "NFSERegras.h"

#include "kvConfiguracaoInstalacao.h"

#include <QRegularExpression>

#include <cmath>

namespace NFSERegras {

TNFSEAmbiente Ambiente(bool pbHomologacao, const QString &psBanco)
{
    // Either condition is enough, so a database named "teste_loja" stays in the test environment
    // even when production was asked for.
    if (pbHomologacao || psBanco.toUpper().startsWith(QLatin1String("TESTE")))
        return TNFSEAmbiente::Homologacao;
    return TNFSEAmbiente::Producao;
}

QString TLSMinimo(const QString &psSSLType)
{
    QString lsTipo = psSSLType.trimmed().toLower();
    // "tlsv" has to go before "tls", or the "v" would remain: "TLSv1.3" becomes "1.3" and then
    // "13", while "TLSv1.2" ends as "12" and gives "1.2".
    lsTipo.remove(QLatin1String("tlsv")).remove(QLatin1String("tls")).remove(QLatin1Char('_')).remove(QLatin1Char('.'));
    return lsTipo == QLatin1String("13") ? QStringLiteral("1.3") : QStringLiteral("1.2");
}

void ConfiguraEspera(TNFSEConfiguracao &poConfiguracao, int piAguarde, int piTentativas, int piIntervalo)
{
    // 2 seconds are stored as 2000 ms. The values are not limited here; Emitir raises negative
    // waits to 0 and the attempts to at least 1.
    poConfiguracao.iAguardarMs = piAguarde * 1000;
    poConfiguracao.iTentativas = piTentativas;
    poConfiguracao.iIntervaloMs = piIntervalo * 1000;
}

int MaxNFEnvio(bool pbSegundaGeracao, const QString &psProvedor)
{
    return pbSegundaGeracao && psProvedor.compare(QLatin1String("proRLZ"), Qt::CaseInsensitive) == 0 ? 1 : 5;
}

double Arredonda(double prValor, const QLocale &pLocale)
{
    QLocale lFormato = pLocale;
    lFormato.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest text shows the decimals as a person would write them. 1.005 is held in binary
    // slightly below that value, so plain rounding would give 1.00, whereas its text "1,005" shows
    // the 5 and leads to 1.01.
    const QString lsTexto = lFormato.toString(prValor, 'f', QLocale::FloatingPointShortest);
    const qsizetype liVirgula = lsTexto.indexOf(QLatin1Char(','));
    if (liVirgula < 0)
        return prValor;
    const QString lsDecimais = lsTexto.mid(liVirgula + 1);
    if (lsDecimais.size() > 2 && lsDecimais.at(2).digitValue() >= 5) {
        // The first two decimals as written, plus one cent away from zero.
        const double lrBase = (lsTexto.left(liVirgula) + QLatin1Char('.') + lsDecimais.left(2)).toDouble();
        // The direction comes from prValor and not from lrBase, which is zero for -0.005 and would
        // lose the sign. 2.345 gives 2.34 + 0.01 = 2.35, and the final rounding removes the binary
        // residue of the sum.
        return std::round((lrBase + (prValor < 0 ? -0.01 : 0.01)) * 100) / 100;
    }
    return std::round(prValor * 100) / 100;
}

QString RelatorioErro(const QString &psMensagem, const TNFSENota *poNota, const TNFSERespostas &poConsulta)
{
    const QString lsFim = QStringLiteral("\r\n");
    QString lsTexto = psMensagem.isEmpty() ? QStringLiteral("[ERRO AO ENVIAR]")
                                           : QStringLiteral("[ERRO AO ENVIAR: ") + psMensagem + QLatin1Char(']');
    lsTexto += lsFim;
    // A null note still yields its lines, with nothing after the "=", so the report has the same
    // lines in every case.
    lsTexto += QStringLiteral("Arquivo=") + (poNota ? poNota->sArquivo : QString()) + lsFim;
    lsTexto += QStringLiteral("DtRetorno=")
               + (poNota && poNota->dEmissaoNFSe.isValid() ? poNota->dEmissaoNFSe.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                                           : QString())
               + lsFim;
    lsTexto += QStringLiteral("Protocolo=") + poConsulta.sProtocolo + lsFim;
    lsTexto += QStringLiteral("Situacao=") + poConsulta.sSituacao + lsFim;
    lsTexto += QStringLiteral("CodVerificacao=") + (poNota ? poNota->sCodigoVerificacao : QString()) + lsFim;
    lsTexto += QStringLiteral("Numero=") + (poNota ? poNota->sNumeroNFSe : QString()) + lsFim;
    return lsTexto;
}

TSegredos Segredos(int piIDEmpresaFat)
{
    const QString lsPrefixo = QStringLiteral("Empresa%1.").arg(piIDEmpresaFat);
    const auto lfValor = [&](const char *psItem) {
        return TkvConfiguracaoInstalacao::Valor(QStringLiteral("NFSE"), lsPrefixo + QLatin1String(psItem)).trimmed();
    };
    // The order must follow the fields of TSegredos, since the values are assigned by position.
    return {lfValor("Usuario"), lfValor("Senha"), lfValor("FraseSecreta"), lfValor("ChaveAcesso")};
}

TEscolhaCertificado SelecionaCertificado(const TkvRepositorioCertificados &poRepositorio, const QString &psCNPJ,
                                         const QString &psThumbprintAtual, bool pbForcar,
                                         const TEscolhaDialogo &pfEscolha, const QDateTime &pdAgora)
{
    TEscolhaCertificado lResultado;
    QString lsThumbprint = psThumbprintAtual;
    // The automatic choice goes by CNPJ root only, so it can pick another establishment's
    // certificate; the full comparison further down then rejects it.
    if (lsThumbprint.isEmpty())
        if (const TkvCertificado *loCertificado = poRepositorio.PorRaizCNPJ(psCNPJ, pdAgora))
            lsThumbprint = loCertificado->Thumbprint();
    if (!lsThumbprint.isEmpty() && !poRepositorio.PorThumbprint(lsThumbprint))
        lsThumbprint.clear();
    if (pbForcar || lsThumbprint.isEmpty()) {
        QList<TkvCertificado> llCandidatos;
        for (const TkvCertificado &loCertificado : poRepositorio.Certificados())
            if (!loCertificado.Vencido(pdAgora))
                llCandidatos << loCertificado;
        // A missing dialog function counts as nothing chosen. In a forced choice the empty answer
        // also drops the thumbprint that was set before.
        lsThumbprint = pfEscolha ? pfEscolha(llCandidatos) : QString();
        if (!lsThumbprint.isEmpty() && !poRepositorio.PorThumbprint(lsThumbprint))
            lsThumbprint.clear();
        lResultado.bNenhumEscolhido = lsThumbprint.isEmpty();
    }
    if (lsThumbprint.isEmpty())
        return lResultado;
    // Not null here: every route to a non-empty thumbprint has already looked it up in the
    // repository.
    const TkvCertificado *loCertificado = poRepositorio.PorThumbprint(lsThumbprint);
    QString lsCNPJ = psCNPJ;
    lsCNPJ.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // An empty CNPJ never matches. On a mismatch the thumbprint stays empty and both flags are
    // false, which tells this case apart from a declined choice.
    lResultado.bCNPJConfere = !lsCNPJ.isEmpty() && loCertificado->CNPJ() == lsCNPJ;
    if (lResultado.bCNPJConfere) {
        lResultado.sThumbprint = loCertificado->Thumbprint();
        lResultado.sNumeroSerie = loCertificado->Serie();
    }
    return lResultado;
}

} // namespace NFSERegras
