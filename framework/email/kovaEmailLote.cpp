/*
 * Turns a letter template into one HTML message and sends it through TFKOVA_EnviaEmail. The
 * template comes from the database or from the caller, and both ways end in Inicia, which sets up
 * the envelope, the texts, the account and two standard variables. A message then grows in
 * FaMensagem: NovaMensagem starts it with the header, IncluiLinha or IncluiMensagem add lines, and
 * Enviar adds the footer, wraps everything and sends. Variables are replaced at the moment each
 * part is added, so their values must be set before that call. They survive from one message to
 * the next until redefined.
 */
#include "kovaEmailLote.h"

#include "KOVA_EnviaEmail.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvErroBanco.h"
#include "kvOracleQuery.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

const QString CsCRLF = QStringLiteral("\r\n");

// Gives the default for an empty setting; psPadrao is read as UTF-8.
QString Ou(const QString &psValor, const char *psPadrao)
{
    return psValor.isEmpty() ? QString::fromUtf8(psPadrao) : psValor;
}

// The template's columns, read on the session through the view (no password there).
TkovaModeloCarta LeModelo(TkvOracleSession *poSessao, int piCarta)
{
    TkvOracleQuery LModelo;
    LModelo.SetSession(poSessao);
    LModelo.SetSQL(QStringLiteral("SELECT * FROM vw_glb_modelocarta WHERE idmodelocarta = :IDMODELOCARTA"));
    LModelo.DeclareVariable(QStringLiteral("IDMODELOCARTA"));
    LModelo.SetVariable(QStringLiteral("IDMODELOCARTA"), piCarta);
    LModelo.Execute();
    // Checked before the password is requested, so a wrong template number is reported as such and
    // not as a refusal.
    if (LModelo.Eof())
        throw EkvErroBanco(EkvErroBanco::CiRegraNegocio,
                           QStringLiteral("Modelo de carta %1 não encontrado.").arg(piCarta));
    TkovaModeloCarta LCarta;
    LCarta.iCodigo = piCarta;
    LCarta.sCabecalho = LModelo.FieldAsString(QStringLiteral("CABECALHO"));
    LCarta.sCorpo = LModelo.FieldAsString(QStringLiteral("CORPO"));
    LCarta.sRodape = LModelo.FieldAsString(QStringLiteral("RODAPE"));
    LCarta.sAssunto = LModelo.FieldAsString(QStringLiteral("ASSUNTO"));
    LCarta.sEnderecoSMTP = LModelo.FieldAsString(QStringLiteral("ENDERECOSMTP"));
    LCarta.sUsuarioSMTP = LModelo.FieldAsString(QStringLiteral("USUARIOSMTP"));
    LCarta.sEmailRetorno = LModelo.FieldAsString(QStringLiteral("EMAILRETORNO"));

    // Only the mail role receives the password; the server refuses anyone else.
    TkvOracleQuery LSenha;
    LSenha.SetSession(poSessao);
    LSenha.SetSQL(QStringLiteral("SELECT gxr.glb_modelocartasenha(:IDMODELOCARTA) AS SENHA"));
    LSenha.DeclareVariable(QStringLiteral("IDMODELOCARTA"));
    LSenha.SetVariable(QStringLiteral("IDMODELOCARTA"), piCarta);
    try {
        LSenha.Execute();
    } catch (const EkvErroBanco &E) {
        // 42501 is the SQLSTATE for insufficient privilege. Only that refusal gets the friendlier
        // text, and it keeps its SqlState; a lost connection or another database error goes on
        // unchanged.
        if (E.SqlState() != QLatin1String("42501"))
            throw;
        throw EkvErroBanco(EkvErroBanco::CiRegraNegocio,
                           QStringLiteral("O usuário não pertence ao grupo de envio de e-mails (gxr_envioemail): "
                                          "a senha SMTP do modelo de carta não lhe é entregue."),
                           E.SqlState());
    }
    LCarta.sSenhaSMTP = LSenha.FieldAsString(0);
    return LCarta;
}

}  // namespace

TkovaEmailLote::TkovaEmailLote(TkvOracleSession *oSessao, int piCarta)
{
    // An exception from LeModelo leaves the constructor, so no composer exists without its
    // template and password.
    Inicia(LeModelo(oSessao, piCarta), QDate::currentDate());
}

TkovaEmailLote::TkovaEmailLote(const TkovaModeloCarta &pModelo, const QDate &pdHoje)
{
    Inicia(pModelo, pdHoje);
}

void TkovaEmailLote::Inicia(const TkovaModeloCarta &pModelo, const QDate &pdHoje)
{
    FoEMailBruto = Envelope();
    // The search compares whole lines, so this text, its ten leading spaces included, must equal
    // the line in Envelope. With -1 MontaMensagem would return the envelope without the message.
    FiPosicaoTexto = int(FoEMailBruto.indexOf(QStringLiteral("          #texto#")));
    CodCarta = pModelo.iCodigo;
    CabecalhoBruto = pModelo.sCabecalho;
    CorpoBruto = pModelo.sCorpo;
    RodapeBruto = pModelo.sRodape;
    Assunto = pModelo.sAssunto;
    SMTPEndereco = pModelo.sEnderecoSMTP;
    SMTPUsuario = pModelo.sUsuarioSMTP;
    SMTPSenha = pModelo.sSenhaSMTP;
    FsEmailRetorno = pModelo.sEmailRetorno;
    DestinoCopia.clear();
    // The locale is fixed so that the month is in Portuguese whatever the machine's language: 5
    // March begins "05 de março de".
    AddVariavel(QStringLiteral("DATAEMISSAO"),
                QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pdHoje, QStringLiteral("dd 'de' MMMM 'de' yyyy.")));
    AddVariavel(QStringLiteral("LOGO"), QCoreApplication::applicationDirPath() + QStringLiteral("/imagens/logoemail.jpg"));
}

// The three settings are read again on each call, and escaped because they go into markup: a title
// "A & B" becomes "A &amp; B".
QStringList TkovaEmailLote::Envelope()
{
    const QString LsTitulo = Ou(TkvConfiguracaoInstalacao::Valor(QStringLiteral("EmailLote"), QStringLiteral("Titulo")), "GXR");
    const QString LsAutor = Ou(TkvConfiguracaoInstalacao::Valor(QStringLiteral("EmailLote"), QStringLiteral("Autor")), "KOVA");
    const QString LsGerador = Ou(TkvConfiguracaoInstalacao::Valor(QStringLiteral("EmailLote"), QStringLiteral("Gerador")), "GXR");
    return {
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \""),
        QStringLiteral("http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral("<head>"),
        QStringLiteral("  <title>%1</title>").arg(LsTitulo.toHtmlEscaped()),
        QStringLiteral("  <meta name=\"author\" content=\"%1\">").arg(LsAutor.toHtmlEscaped()),
        QStringLiteral("  <meta name=\"generator\" content=\"%1\">").arg(LsGerador.toHtmlEscaped()),
        // The sender sends UTF-8: the envelope says so.
        QStringLiteral("  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
        QStringLiteral("  <style type=\"text/css\">"),
        QStringLiteral("    .msg {font-family: Verdana, Geneva, sans-serif; font-size: 11px; padding: 5px;}"),
        QStringLiteral("    .rodape {font-family: Verdana, Geneva, sans-serif; font-size: 9px; padding: 5px;}"),
        QStringLiteral("    .mailcorpo {width: 80%; background-color: #F5F5F5; border-spacing: 5px; "
                       "border-radius: 5px 5px 0px 0px; border-collapse: separate; table-layout: fixed; "
                       "text-align: left; font-size: 13px; font-weight: bold; color: black;}"),
        QStringLiteral("    .tabtitulo {background-color: #444444; color: white;}"),
        QStringLiteral("    .tablinhas {background-color: white; color: black;}"),
        QStringLiteral("  </style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<div style=\"padding: 10px\">"),
        QStringLiteral("  <table class=\"mailcorpo\">"),
        QStringLiteral("    <tr>"),
        QStringLiteral("      <td class=\"msg\">"),
        QStringLiteral("          #texto#"),
        QStringLiteral("      </td>"),
        QStringLiteral("    </tr>"),
        QStringLiteral("  </table>"),
        QStringLiteral("</div>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
}

// Replacing in place keeps one entry per name, so a caller can set the same variable again for
// each row without the list growing.
void TkovaEmailLote::Define(const TkovaEmailVariavel &pVariavel)
{
    for (TkovaEmailVariavel &LVariavel : FoVariaveis)
        if (LVariavel.Chave == pVariavel.Chave) {
            LVariavel = pVariavel;
            return;
        }
    FoVariaveis.append(pVariavel);
}

// Keeps both forms: "A & B" enters the HTML as "A &amp; B" but stays "A & B" in a subject line.
void TkovaEmailLote::AddVariavel(const QString &psChave, const QString &psConteudo)
{
    Define({psChave, psConteudo.toHtmlEscaped(), psConteudo});
}

// The markup is stored for both uses, so its tags would also appear in a subject; the caller must
// escape any data inside it.
void TkovaEmailLote::AddVariavelHtml(const QString &psChave, const QString &psHtml)
{
    Define({psChave, psHtml, psHtml});
}

// With NOME holding "A#B", "Sr. #NOME#" has its marks at 4 and 9; those 6 characters give way to 3
// and the search resumes at 7, past the "#" inside the value.
QString TkovaEmailLote::Substitui(const QString &psBase, bool pbHtml) const
{
    QString LsTexto = psBase;
    qsizetype LiDe = 0;
    for (;;) {
        const qsizetype LiAbre = LsTexto.indexOf(QLatin1Char('#'), LiDe);
        if (LiAbre < 0)
            break;
        const qsizetype LiFecha = LsTexto.indexOf(QLatin1Char('#'), LiAbre + 1);
        if (LiFecha < 0)
            break;
        const QString LsNome = LsTexto.mid(LiAbre + 1, LiFecha - LiAbre - 1);
        const auto LIt = std::find_if(FoVariaveis.cbegin(), FoVariaveis.cend(),
                                      [&](const TkovaEmailVariavel &LVariavel) { return LVariavel.Chave == LsNome; });
        // A literal "#" pairs with the next one and gives an unknown name, which ends the work. In
        // a template it must therefore come after the last marker, or the markers behind it stay
        // unreplaced.
        if (LIt == FoVariaveis.cend())
            break;
        const QString &LsValor = pbHtml ? LIt->Conteudo : LIt->Texto;
        LsTexto.replace(LiAbre, LiFecha - LiAbre + 1, LsValor);
        // Go on after the value: what it holds is text, never another marker.
        LiDe = LiAbre + LsValor.size();
    }
    return LsTexto;
}

QString TkovaEmailLote::substituiVariaveis(const QString &vsBase) const { return Substitui(vsBase, true); }

QString TkovaEmailLote::substituiVariaveisTexto(const QString &vsBase) const { return Substitui(vsBase, false); }

// Drops the previous message's lines, footer included. Recipients, attachment and variables are
// kept, so the caller must change those that differ.
void TkovaEmailLote::NovaMensagem()
{
    FaMensagem.clear();
    FaMensagem << substituiVariaveis(CabecalhoBruto);
    MensagemEnviada.clear();
}

// Uses the values of this moment; changing a variable later does not alter lines already added.
void TkovaEmailLote::IncluiLinha() { FaMensagem << substituiVariaveis(CorpoBruto); }

// Goes in as it stands, with no marker replaced and nothing escaped, so the text must be finished
// HTML.
void TkovaEmailLote::IncluiMensagem(const QString &psTexto) { FaMensagem << psTexto; }

QString TkovaEmailLote::MontaMensagem() const
{
    // Works on a copy, so the envelope keeps its "#texto#" line for the next message.
    QStringList LaLinhas = FoEMailBruto;
    if (FiPosicaoTexto >= 0)
        LaLinhas[FiPosicaoTexto] = FaMensagem.join(CsCRLF);
    return LaLinhas.join(CsCRLF);
}

bool TkovaEmailLote::Enviar()
{
    // Each call adds a footer, even when the send then fails; begin again with NovaMensagem before
    // another Enviar.
    FaMensagem << substituiVariaveis(RodapeBruto);
    ErroEnvio.clear();
    if (Destino.trimmed().isEmpty()) {
        ErroEnvio = QStringLiteral("Destinatário não definido");
    } else {
        MensagemEnviada = MontaMensagem();
        // The template's server may name its port ("host:port"); otherwise 587.
        QString LsHost = SMTPEndereco.trimmed();
        int LiPorta = 587;
        const qsizetype LiDoisPontos = LsHost.lastIndexOf(QLatin1Char(':'));
        // "mail:465" gives host "mail" and port 465. With "mail:abc" or "mail:70000" the suffix is
        // no valid port, so the whole string stays the host and 587 is used. A colon in first
        // place is not split off, as no host would remain.
        if (LiDoisPontos > 0) {
            bool LbNumero = false;
            const int LiLida = LsHost.mid(LiDoisPontos + 1).toInt(&LbNumero);
            if (LbNumero && LiLida > 0 && LiLida < 65536) {
                LiPorta = LiLida;
                LsHost.truncate(LiDoisPontos);
            }
        }
        // The outcome is read from ErroEnvio, which Execute leaves empty on success. SMTPUsuario
        // serves as both login and sender address. Assunto goes out as it stands, so a caller that
        // wants variables in it must first apply substituiVariaveisTexto.
        TFKOVA_EnviaEmail::Execute(LsHost, SMTPUsuario, SMTPSenha, Assunto, SMTPUsuario, Destino, DestinoCopia,
                                   DestinoCopiaOculta, FsEmailRetorno, MensagemEnviada, Anexo, ErroEnvio, LiPorta);
        if (ErroEnvio.isEmpty() && OnSend)
            OnSend(this);
    }
    // Also reached when there is no recipient. ErroEnvio is tested again after OnSend, so a
    // handler that fills it turns the result into a failure.
    if (!ErroEnvio.isEmpty() && OnError)
        OnError(this);
    return ErroEnvio.isEmpty();
}

QString TkovaEmailLote::LogEnvio() const
{
    // The number after "Assunto" is the template's code, not the subject. Destino is inserted
    // last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("=>>> \"Assunto %1 para %2\"").arg(CodCarta).arg(Destino);
}

QString TkovaEmailLote::LogErro() const
{
    // Names the host and the account to help diagnosis, but leaves the password out.
    return QStringLiteral("Problema para enviar email para ") + Destino + CsCRLF + ErroEnvio + CsCRLF +
           QStringLiteral("Host:") + SMTPEndereco + CsCRLF + QStringLiteral("Enviado por:") + SMTPUsuario;
}
