#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TkvOracleSession;

// A letter template as the composer uses it: its texts and the account that sends it.
struct TkovaModeloCarta {
    int iCodigo = 0;
    QString sCabecalho;
    QString sCorpo;
    QString sRodape;
    QString sAssunto;
    QString sEnderecoSMTP;   // "host" or "host:port" (no port: 587)
    QString sUsuarioSMTP;
    QString sSenhaSMTP;      // never logged, shown or put in a message
    QString sEmailRetorno;
};

// One #variable# of a composer: its value as it enters the HTML (Conteudo) and as plain text
// (Texto, for the subject).
struct TkovaEmailVariavel {
    QString Chave;
    QString Conteudo;
    QString Texto;
};

// Composes one HTML message from a letter template whose header, body line and footer hold
// #variables#, wraps it in the e-mail envelope and sends it with the template's account
// through TFKOVA_EnviaEmail. Values are HTML-escaped when they are added (AddVariavel);
// markup that the program builds (table cells) enters through AddVariavelHtml. An inserted
// value is never scanned again.
class TkovaEmailLote {
public:
    using TEvento = std::function<void(TkovaEmailLote *)>;

    // Reads the template piCarta and its SMTP password (members of gxr_envioemail only: anyone
    // else gets a Portuguese refusal here, before any send); defines DATAEMISSAO and LOGO.
    TkovaEmailLote(TkvOracleSession *oSessao, int piCarta);
    // The same from a template at hand; pdHoje dates DATAEMISSAO.
    explicit TkovaEmailLote(const TkovaModeloCarta &pModelo, const QDate &pdHoje = QDate::currentDate());

    // Adds the variable or replaces the value of the one with exactly that name (case counts).
    void AddVariavel(const QString &psChave, const QString &psConteudo);
    void AddVariavelHtml(const QString &psChave, const QString &psHtml);
    const QList<TkovaEmailVariavel> &Variaveis() const { return FoVariaveis; }

    // Replaces the #name# markers from the left; stops at a "#" without a closing one or at a
    // name that is no variable, leaving the rest as it stands.
    QString substituiVariaveis(const QString &vsBase) const;
    // The same with the plain values (a subject line).
    QString substituiVariaveisTexto(const QString &vsBase) const;

    void NovaMensagem();
    void IncluiLinha();
    void IncluiMensagem(const QString &psTexto);
    // Adds the footer and sends: false with "Destinatário não definido" (no server contacted)
    // when there is no recipient, or with the sender's error text.
    bool Enviar();
    // The envelope with the message lines in place of "#texto#", lines joined by CR LF.
    QString MontaMensagem() const;
    const QStringList &Mensagem() const { return FaMensagem; }

    QString LogEnvio() const;
    QString LogErro() const;

    // The envelope's lines; its title and meta texts come from the installation's settings.
    static QStringList Envelope();

    QString CabecalhoBruto;
    QString CorpoBruto;
    QString RodapeBruto;
    QString SMTPEndereco;
    QString SMTPUsuario;
    QString SMTPSenha;
    QString Destino;
    QString DestinoCopia;
    QString DestinoCopiaOculta;
    QString Assunto;
    QString Anexo;
    QString MensagemEnviada;
    QString ErroEnvio;
    int CodCarta = 0;
    TEvento OnError;
    TEvento OnSend;

private:
    void Inicia(const TkovaModeloCarta &pModelo, const QDate &pdHoje);
    void Define(const TkovaEmailVariavel &pVariavel);
    QString Substitui(const QString &psBase, bool pbHtml) const;

    QStringList FoEMailBruto;
    int FiPosicaoTexto = -1;
    QList<TkovaEmailVariavel> FoVariaveis;
    QString FsEmailRetorno;
    QStringList FaMensagem;
};
