/*
 * Sends an e-mail while a window shows its log and progress. The Mensagem operations ask for
 * confirmation first and pass on to the Execute variants, which choose the account and end in
 * Execute. That one creates the window, shows it and runs Envia within the same call, so the
 * caller waits for the result. Estagio is called back by TkvEnvioSMTP during the send and keeps
 * the window alive. After a success the window closes itself; after a failure it stays open with
 * the log.
 */
#include "KOVA_EnviaEmail.h"

#include "KOVADataModule.h"
#include "KOVAMensagem.h"
#include "KOVA_EnviaEmail_Confirma.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One observer for the process, held in a function-local static so that it exists at the first
// use.
std::function<void(TFKOVA_EnviaEmail &)> &Observador()
{
    static std::function<void(TFKOVA_EnviaEmail &)> SObservador;
    return SObservador;
}

// Log line of each stage; the stage of adding the parts logs nothing.
const char *const CEstagios[] = {
    "> Iniciando processo de envio.",
    "> Configurando o cabeçalho do e-mail.",
    nullptr,
    "> Logando no servidor de e-mail.",
    "> Iniciando os envios.",
    "> Processando lista de destinatários.",
    "> Processando lista CC.",
    "> Processando lista BCC.",
    "> Processando lista ReplyTo.",
    "> Enviando dados.",
    "> Fazendo Logout no servidor de e-mail.",
    "> Terminando e limpando.",
};

// The account's address serves three times: as logon user, as sender and as reply address.
bool ExecuteConta(const TkvContaEmail &paConta, const QString &Titulo, const QString &EndTo, const QString &EndCC,
                  const QString &EndBCC, const QString &Texto, const QString &sAnexo, bool pbMostrar,
                  QString &psErro)
{
    return TFKOVA_EnviaEmail::Execute(paConta.sHost, paConta.sEndereco, paConta.sSenha, Titulo, paConta.sEndereco,
                                      EndTo, EndCC, EndBCC, paConta.sEndereco, Texto, sAnexo, psErro,
                                      paConta.iPorta, pbMostrar);
}

using TExecute = bool (*)(const QString &, const QString &, const QString &, const QString &, const QString &,
                         const QString &, bool);

// The confirmation first; then the send with the subject, recipients and text as the user
// left them, the text's lines joined by "<br>".
bool ConfirmaEEnvia(TExecute pExecute, const QString &Titulo, const QString &EndTo, const QString &EndCC,
                    const QString &EndBCC, const QString &Texto, const QString &sAnexo, bool pbMostrar)
{
    // Working copies, which Confirma may change; the caller's strings stay as they were.
    QString LsTitulo = Titulo, LsPara = EndTo, LsTexto = Texto;
    if (!TTFKOVA_EnviaEmail_Confirma::Confirma(LsTitulo, LsPara, LsTexto))
        return false;
    // The pairs go first: replacing "\n" alone would leave a stray "\r" before each "<br>". Thus
    // "a\r\nb" becomes "a<br>b".
    LsTexto.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return pExecute(LsTitulo, LsPara, EndCC, EndBCC, LsTexto, sAnexo, pbMostrar);
}

}  // namespace

TFKOVA_EnviaEmail::TFKOVA_EnviaEmail()
{
    setObjectName(QStringLiteral("FKOVA_EnviaEmail"));
    // The window frees itself when closed, so it must be created with new and not be used once it
    // has closed and the event loop runs again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Enviando Mensagem..."));

    DisplayMemo = new QPlainTextEdit(this);
    DisplayMemo->setObjectName(QStringLiteral("DisplayMemo"));
    DisplayMemo->setReadOnly(true);
    DisplayMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    DisplayMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The oldest lines go first once the log is full.
    DisplayMemo->setMaximumBlockCount(201);
    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("progresso"));
    progresso->setRange(0, 10);
    progresso->setValue(0);
    cxButton1 = new QPushButton(QStringLiteral("Fechar"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    connect(cxButton1, &QPushButton::clicked, this, &QWidget::close);

    auto *LRodape = new QHBoxLayout;
    LRodape->addWidget(progresso, 1);
    LRodape->addWidget(cxButton1);
    auto *LRaiz = new QVBoxLayout(this);
    LRaiz->addWidget(DisplayMemo, 1);
    LRaiz->addLayout(LRodape);
    resize(560, 360);
    if (dmKOVA)
        dmKOVA->aplicaSkin(this);
}

// Replaces the observer for all later sends; an empty function removes it.
void TFKOVA_EnviaEmail::DefineObservador(std::function<void(TFKOVA_EnviaEmail &)> pfObservador)
{
    Observador() = std::move(pfObservador);
}

// Refuses to close from the start of Envia until it clears FbEnviando, also when the request comes
// from the title bar and not from the button.
void TFKOVA_EnviaEmail::closeEvent(QCloseEvent *poEvento)
{
    // The send runs inside this window's own call stack: it must not be freed under it.
    if (FbEnviando)
        poEvento->ignore();
    else
        QDialog::closeEvent(poEvento);
}

// Copies the parameters into a new window and sends from there. The window outlives this call when
// the send fails, since the user still has to read the log and close it.
bool TFKOVA_EnviaEmail::Execute(const QString &sHost, const QString &sUsuario, const QString &sSenha,
                                const QString &Titulo, const QString &EndFrom, const QString &EndTo,
                                const QString &EndCC, const QString &EndBCC, const QString &EndReply,
                                const QString &Texto, const QString &sAnexo, QString &psErro, int iPortaSMTP,
                                bool pbMostrar)
{
    Q_UNUSED(pbMostrar);
    auto *LJanela = new TFKOVA_EnviaEmail;
    LJanela->FsHost = sHost;
    LJanela->FsUsuario = sUsuario;
    LJanela->FsSenha = sSenha;
    LJanela->FsPorta = QString::number(TkvEnvioSMTP::Porta(iPortaSMTP));
    LJanela->FsFrom = EndFrom;
    LJanela->FsFromName = EndFrom;
    LJanela->FsDestino = EndTo;
    LJanela->FsComCopia = EndCC;
    LJanela->FsCopiaOculta = EndBCC;
    LJanela->FsReplyTo = EndReply;
    LJanela->FsAssunto = Titulo;
    // Called from a modal dialog (the error report), a plain window would take no input
    // until that dialog closes: "Fechar" must stay reachable.
    if (QApplication::activeModalWidget())
        LJanela->setWindowModality(Qt::ApplicationModal);
    LJanela->show();
    // Runs with the window shown and its fields filled, but before anything is sent.
    if (Observador())
        Observador()(*LJanela);
    return LJanela->Envia(Texto, sAnexo, psErro);
}

// Builds the message, checks the attachments, sends and reports. FsErro decides the outcome: empty
// means success, and it is copied to psErro either way, so psErro comes back empty after a
// success.
bool TFKOVA_EnviaEmail::Envia(const QString &psTexto, const QString &psAnexo, QString &psErro)
{
    progresso->setValue(1);
    setWindowTitle(QStringLiteral("Enviando Mensagem: ") + FsAssunto);
    // Set before the send because Estagio processes events, and a click on Fechar or the title bar
    // could otherwise close the window halfway.
    FbEnviando = true;
    cxButton1->setEnabled(false);

    TkvMensagemEmail LMensagem;
    LMensagem.sAssunto = FsAssunto;
    LMensagem.sDe = FsFrom;
    LMensagem.sNomeDe = FsFromName;
    LMensagem.slPara = kvEmail::SeparaEnderecos(FsDestino);
    LMensagem.slCC = kvEmail::SeparaEnderecos(FsComCopia);
    LMensagem.slCCO = kvEmail::SeparaEnderecos(FsCopiaOculta);
    LMensagem.slResponderPara = kvEmail::SeparaEnderecos(FsReplyTo);
    LMensagem.sCorpoHtml = psTexto;
    LMensagem.slAnexos = kvEmail::SeparaAnexos(psAnexo);

    // A missing file stops the send before the server is contacted, and says which.
    for (const QString &LsAnexo : LMensagem.slAnexos)
        if (!QFileInfo(LsAnexo).isFile()) {
            // Only the first missing file is named; the filled FsErro then skips the whole
            // connection block.
            FsErro = QStringLiteral("Anexo não encontrado: ") + LsAnexo;
            break;
        }
    if (FsErro.isEmpty()) {
        Registra(QStringLiteral("Conectando ao servidor SMTP..."));
        Registra(QStringLiteral("Conectando ao servidor..."));
        Registra(QStringLiteral("     Host:") + FsHost);
        Registra(QStringLiteral("     Usuário:") + FsUsuario);
        Registra(QStringLiteral("     Porta:") + FsPorta);
        Registra(QStringLiteral("Enviando Dados..."));
        Registra(QStringLiteral("Iniciando o envio de: ") + FsAssunto);

        TkvEnvioSMTP LEnvio({FsHost, FsUsuario, FsSenha, FsPorta.toInt()});
        // The callback uses this window, which FbEnviando keeps open for as long as LEnvio works.
        LEnvio.DefineObservador([this](TkvEstagioEnvio piEstagio) { Estagio(piEstagio); });
        FsErro = LEnvio.Envia(LMensagem);
    }
    // Must be cleared before the close() below, which closeEvent would otherwise ignore, leaving
    // the window open after a success.
    FbEnviando = false;
    cxButton1->setEnabled(true);
    psErro = FsErro;

    if (FsErro.isEmpty()) {
        Registra(QStringLiteral("Depois de Enviar o email: ") + FsAssunto);
        Registra(QStringLiteral("Dados enviados..."));
        Registra(QStringLiteral("E-mail Enviado com sucesso!"));
        // Delete-on-close frees the window later, through the event loop, so returning from this
        // method is still fine.
        close();
        return true;
    }
    Registra(QStringLiteral("*** Erro ao Enviar o email: ") + FsAssunto);
    Registra(FsErro);
    Registra(QStringLiteral("E-mail não enviado!"));
    return false;
}

void TFKOVA_EnviaEmail::Registra(const QString &psLinha)
{
    DisplayMemo->appendPlainText(psLinha);
    // Scrolls to the end so that the newest line is in view.
    DisplayMemo->verticalScrollBar()->setValue(DisplayMemo->verticalScrollBar()->maximum());
}

// Runs once per stage of the send. The stage is also the index into CEstagios, so the order of
// those texts has to match TkvEstagioEnvio.
void TFKOVA_EnviaEmail::Estagio(TkvEstagioEnvio piEstagio)
{
    // The bar ends at 10 while the table has twelve entries, 0 to 11, so stage 11 is shown as 10.
    progresso->setValue(qMin(int(piEstagio), progresso->maximum()));
    if (const char *LsLinha = CEstagios[piEstagio])
        Registra(QString::fromUtf8(LsLinha));
    // The log repaints and the main window stays alive between the stages.
    QCoreApplication::processEvents();
}

bool TFKOVA_EnviaEmail::ExecuteSistema(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                                       const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                                       bool pbMostrar)
{
    // The error text is dropped here: callers learn only true or false, while the log in the
    // window shows the reason.
    QString LsErro;
    return ExecuteConta(TkvConfiguracaoInstalacao::ContaSistema(), Titulo, EndTo, EndCC, EndBCC, Texto, sAnexo,
                        pbMostrar, LsErro);
}

bool TFKOVA_EnviaEmail::ExecuteUsuario(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                                       const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                                       bool pbMostrar)
{
    QString LsErro;
    return ExecuteConta(TkvEnvioSMTP::ContaUsuario(), Titulo, EndTo, EndCC, EndBCC, Texto, sAnexo, pbMostrar, LsErro);
}

// Short form without copies that hands the error text back to the caller.
bool TFKOVA_EnviaEmail::ExecuteUsuario(const QString &Titulo, const QString &EndTo, const QString &Texto,
                                       const QString &sAnexo, QString &psErro)
{
    return ExecuteConta(TkvEnvioSMTP::ContaUsuario(), Titulo, EndTo, QString(), QString(), Texto, sAnexo, true, psErro);
}

bool TFKOVA_EnviaEmail::MensagemSistema(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                                        const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                                        bool pbMostrar)
{
    // False can mean that the user declined the confirmation as well as that the send failed.
    return ConfirmaEEnvia(&ExecuteSistema, Titulo, EndTo, EndCC, EndBCC, Texto, sAnexo, pbMostrar);
}

bool TFKOVA_EnviaEmail::MensagemUsuario(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                                        const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                                        bool pbMostrar)
{
    // ExecuteUsuario has two overloads; the TExecute parameter type selects the one with seven
    // parameters.
    return ConfirmaEEnvia(&ExecuteUsuario, Titulo, EndTo, EndCC, EndBCC, Texto, sAnexo, pbMostrar);
}

// Connects the message dialog to this mailer. Until it has run, the dialog's "Enviar email" button
// does nothing.
void InstalaEmailSuporte()
{
    TkvContextoMensagem &LContexto = TFkvMensagem::Contexto();
    // Called at each click, so the address is read at that moment and not when the hooks are
    // installed.
    LContexto.fEnderecoSuporte = [] { return TkvConfiguracaoInstalacao::EnderecoSuporte(); };
    LContexto.fEnviaEmailSuporte = [](const QString &psAssunto, const QString &psPara, const QString &psCorpo) {
        // Goes through the confirmation and the system account, with no copies or attachment. The
        // result is not passed on; a failure is seen in the send window.
        TFKOVA_EnviaEmail::MensagemSistema(psAssunto, psPara, QString(), QString(), psCorpo, QString(), true);
    };
}
