#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// What the public taxpayer-number service answers about a CNPJ, as the edit forms copy it.
struct TkvDadosCNPJ {
    bool bEncontrado = false;    // an answer was read and its "status" was not "ERROR"
    QString sTipo;
    QString sRazaoSocial;
    QString sAbertura;
    QString sFantasia;
    QString sEndereco;
    QString sNumero;
    QString sComplemento;
    QString sBairro;
    QString sCidade;
    QString sUF;
    QString sCEP;               // "01310-100"
    QString sSituacao;
    QString sEmail;
    QString sTelefone;
    QString sCNAE1;             // the code of the (last) main activity
    QStringList slCNAE2;        // the codes of the secondary activities, in order
};

// A lookup that could not be done: no address configured, network failure, HTTP error,
// an answer that is no JSON object. The text is Portuguese and says what happened.
class EkvConsultaCNPJ : public std::runtime_error {
public:
    explicit EkvConsultaCNPJ(const QString &psMensagem) : std::runtime_error(psMensagem.toStdString()) {}
};

// The taxpayer-number lookup: GET <CNPJ/Endereco>/v1/cnpj/<14 digits>, answered by a JSON
// object. Installation settings: CNPJ/Endereco (scheme and host, e.g.
// "https://receitaws.com.br"; none: the lookup says so), CNPJ/TempoLimite (seconds for the
// whole request, default 15). HTTPS is verified (system authorities plus TLS/ArquivoCA).
namespace kvConsultaCNPJ {

// The 14 digits of a typed CNPJ ("11.222.333/0001-81"); empty when there are not 14.
QString Digitos(const QString &psCNPJ);
// Reads an answer. Throws EkvConsultaCNPJ when the body is no JSON object.
TkvDadosCNPJ LeResposta(const QByteArray &psCorpo);
// The body of the service's answer for 14 digits. Throws EkvConsultaCNPJ.
QByteArray Requisita(const QString &psDigitos);
// Digitos, Requisita and LeResposta; nothing is asked (not found, every field empty) for a
// number without 14 digits.
TkvDadosCNPJ Consulta(const QString &psCNPJ);

}  // namespace kvConsultaCNPJ
