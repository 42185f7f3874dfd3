#pragma once

#include "NFSEComponente.h"

#include "kvRepositorioCertificados.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

// The engines' rules that need no window.
namespace NFSERegras {

// The test environment: asked for, or a database whose name begins with "TESTE" (any case).
TNFSEAmbiente Ambiente(bool pbHomologacao, const QString &psBanco);

// The lowest TLS version for a city's NFSE_SSLType ("TLSv1.3", "1.3", "tls13" raise it to 1.3);
// anything else, empty or lower, stays at 1.2.
QString TLSMinimo(const QString &psSSLType);

// ConfiguraWS: seconds in, milliseconds stored.
void ConfiguraEspera(TNFSEConfiguracao &poConfiguracao, int piAguarde, int piTentativas, int piIntervalo);

// The largest batch: 1 for proRLZ in the second generation, else 5.
int MaxNFEnvio(bool pbSegundaGeracao, const QString &psProvedor);

// The report of a failed registration: "[ERRO AO ENVIAR: <mensagem>]" (or "[ERRO AO ENVIAR]"
// with an empty message), then the lines Arquivo=, DtRetorno=, Protocolo=, Situacao=,
// CodVerificacao= and Numero=, each ended by CR LF.
QString RelatorioErro(const QString &psMensagem, const TNFSENota *poNota, const TNFSERespostas &poConsulta);

// The ISS rounding of the engines, by the value's shortest text in the number format: without
// a "," the value is returned unchanged; with more than two decimals it is rounded to two,
// upward when the third decimal digit is 5 or more; with one or two, to the nearest.
double Arredonda(double prValor, const QLocale &pLocale = QLocale());

// The web-service secrets of an establishment (installation group "NFSE", keys
// "Empresa<id>.Usuario", ".Senha", ".FraseSecreta", ".ChaveAcesso"): empty when unset.
struct TSegredos {
    QString sUsuario, sSenha, sFraseSecreta, sChaveAcesso;
};
TSegredos Segredos(int piIDEmpresaFat);

// The certificate choice over the installation's certificates:
// 1. with no thumbprint set, the last certificate of the CNPJ root valid now;
// 2. a thumbprint that does not load (not in the folder) is cleared;
// 3. when forced or with none set, pfEscolha offers the valid certificates and returns the
//    chosen one's thumbprint (empty: none chosen);
// 4. a certificate set must belong to the whole CNPJ.
struct TEscolhaCertificado {
    QString sThumbprint;     // empty: none
    QString sNumeroSerie;
    bool bNenhumEscolhido = false;  // the choice was offered and nothing chosen
    bool bCNPJConfere = false;
};
using TEscolhaDialogo = std::function<QString(const QList<TkvCertificado> &plCandidatos)>;
TEscolhaCertificado SelecionaCertificado(const TkvRepositorioCertificados &poRepositorio, const QString &psCNPJ,
                                         const QString &psThumbprintAtual, bool pbForcar,
                                         const TEscolhaDialogo &pfEscolha,
                                         const QDateTime &pdAgora = QDateTime::currentDateTimeUtc());

} // namespace NFSERegras
