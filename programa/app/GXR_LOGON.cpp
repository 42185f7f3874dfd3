/*
 * Lets the user pick a database, finds a server that answers for it, and hands the logon data to
 * the controller, which performs the logon. The first show loads the command line and the kept
 * values, then _atualizaServidor works out host or service, probes the ports and calls
 * ConectaBanco, which fills FoUsuario and sets FbPodeLogar. That flag, with a name and a password
 * typed, enables ActionAcessar; Acessar then asks the controller to connect and accepts the
 * dialog. FbMudo silences the change handlers while the code fills the fields itself, and done
 * writes the values back however the dialog ends.
 */
#include "GXR_LOGON.h"
#include "ui_GXR_LOGON.h"

#include "Biblioteca_Utils.h"
#include "GXR_LOGON_MudaSenha.h"
#include "KOVADataModule.h"
#include "KOVAMensagem.h"
#include "KOVAOracle.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvControleAplicacao.h"
#include "kvServidorBanco.h"
#include "kvTypes.h"
#include "kvAplicacao.h"
#include "kvDesenhos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>

namespace {

// Handed to PortaResponde for each port tried. ProcuraListener tries up to four ports in a row on
// the interface thread, so raising this can multiply the time the dialog stands still.
constexpr int CiEsperaServidor = 1000;
// Upper limit for the logo's height; MostraLogo shrinks taller pictures to it and leaves smaller
// ones as they are.
constexpr int CiAlturaLogo = 140;

// Reads one value of the installation's Logon section. An empty value counts as not set and gives
// way to psPadrao, so an empty entry cannot be used to override a default.
QString Instalacao(const QString &psChave, const QString &psPadrao)
{
    const QString LsValor = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Logon"), psChave);
    return LsValor.isEmpty() ? psPadrao : LsValor;
}

QString TituloAplicacao() { return IkvAplicacao::Titulo(); }

void MostraImagem(QLabel *poLabel, bool pbSucesso, const QString &psDica = QString())
{
    // A green tick or a red sign, whole at 16 pixels in every style.
    poLabel->setPixmap(kvDesenha(pbSucesso ? TkvDesenho::Validado : TkvDesenho::Menos, 16).pixmap(16, 16));
    poLabel->setMinimumSize(18, 18);
    poLabel->setAlignment(Qt::AlignCenter);
    // The outcome is also kept as a dynamic property, 10 for success and 11 for failure, so it can
    // be read from the label without comparing pictures. LimpaImagem takes it away again.
    poLabel->setProperty("imagem", pbSucesso ? 10 : 11);
    poLabel->setToolTip(psDica);
}

void LimpaImagem(QLabel *poLabel)
{
    poLabel->clear();
    // Setting an invalid QVariant removes the dynamic property instead of storing an empty value,
    // so a cleared label carries no outcome at all.
    poLabel->setProperty("imagem", QVariant());
    poLabel->setToolTip(QString());
}

}  // namespace

// Builds the dialog and its connections without looking for a server: command line, kept values
// and the first check wait for showEvent. Both buttons and keyboard go through the actions, so the
// enabled state of ActionAcessar is the one gate to Acessar.
TFGXR_LOGON::TFGXR_LOGON(QWidget *poPai) : QDialog(poPai), FpUi(std::make_unique<Ui::TFGXR_LOGON>())
{
    FpUi->setupUi(this);
    setObjectName(QStringLiteral("FGXR_LOGON"));
    // With CustomizeWindowHint and only the title hint the window has no close button of its own;
    // the user leaves by Fechar or Escape, and both end in reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FpUi->cxLogoTipo->hide();
    // The toggled signal comes only with a change, so the state the form starts with has to be
    // applied by hand once.
    MostraConfiguracoes(FpUi->lcLogonGrupoConfig->isChecked());
    FpUi->edHost->setText(Instalacao(QStringLiteral("HostInicial"), QStringLiteral("localhost")));
    FpUi->edtSenha->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition)
        ->setObjectName(QStringLiteral("acMostraSenha"));
    // The action just added is the last of the field's list. Each click on it switches between
    // hidden and readable text.
    connect(FpUi->edtSenha->actions().constLast(), &QAction::triggered, this, [this] {
        FpUi->edtSenha->setEchoMode(FpUi->edtSenha->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                                       : QLineEdit::Password);
    });

    ActionAcessar = new QAction(QStringLiteral("Acessar"), this);
    ActionAcessar->setObjectName(QStringLiteral("ActionAcessar"));
    ActionAcessar->setToolTip(QStringLiteral("Acessar o sistema"));
    ActionAcessar->setEnabled(false);
    ActionFechar = new QAction(QStringLiteral("Fechar"), this);
    ActionFechar->setObjectName(QStringLiteral("ActionFechar"));
    ActionFechar->setToolTip(QStringLiteral("Encerrar a aplicação"));
    ActionCriarAtalho = new QAction(QStringLiteral("Criar atalho"), this);
    ActionCriarAtalho->setObjectName(QStringLiteral("ActionCriarAtalho"));
    connect(ActionAcessar, &QAction::triggered, this, &TFGXR_LOGON::Acessar);
    connect(ActionFechar, &QAction::triggered, this, &QDialog::reject);
    connect(ActionCriarAtalho, &QAction::triggered, this, &TFGXR_LOGON::CriarAtalho);
    connect(ActionAcessar, &QAction::enabledChanged, FpUi->btAcessar, &QPushButton::setEnabled);
    connect(FpUi->btAcessar, &QPushButton::clicked, ActionAcessar, &QAction::trigger);
    connect(FpUi->cxButton2, &QPushButton::clicked, ActionFechar, &QAction::trigger);
    connect(FpUi->cxButton1, &QPushButton::clicked, ActionCriarAtalho, &QAction::trigger);

    // Typing a name or password only re-evaluates the button. It starts no server check, which
    // would block the dialog at every key.
    connect(FpUi->edtUsuario, &QLineEdit::textChanged, this, &TFGXR_LOGON::AtualizaAcoes);
    connect(FpUi->edtSenha, &QLineEdit::textChanged, this, &TFGXR_LOGON::AtualizaAcoes);
    // Collapsed, the group is only its title.
    connect(FpUi->lcLogonGrupoConfig, &QGroupBox::toggled, this, &TFGXR_LOGON::MostraConfiguracoes);
    connect(FpUi->edServidorDados, &QComboBox::currentTextChanged, this, &TFGXR_LOGON::AlteraServidorDados);
    // Runs when editing of the database or port field ends, by Enter or by losing the focus. It
    // returns at once under FbMudo, since _atualizaServidor may write these fields and show
    // messages that take the focus from them.
    auto LReavalia = [this] {
        if (FbMudo)
            return;
        // Each database remembers its own port.
        QSettings LRegistro(tkvRegistroWindows::ArquivoRegistro(), QSettings::IniFormat);
        LRegistro.beginGroup(ChaveRegistro());
        const QString LsPorta = LRegistro.value(FpUi->edBancoDados->text() + QStringLiteral(" - Porta")).toString();
        // A remembered port replaces the field only when the database field was the one edited.
        // For database GXR the key is "GXR - Porta"; without the sender test, a port just typed
        // would be overwritten by the remembered one.
        if (!LsPorta.isEmpty() && sender() == FpUi->edBancoDados)
            FpUi->edPorta->setText(LsPorta);
        _atualizaServidor();
    };
    connect(FpUi->edBancoDados, &QLineEdit::editingFinished, this, LReavalia);
    connect(FpUi->edPorta, &QLineEdit::editingFinished, this, LReavalia);

    // The skin choice is an option of the program (WQM's, not GXR's).
    const bool LbEstilo = TkvControleAplicacao::Opcoes().bEstiloNoLogon;
    FpUi->lcLogonFormBanco->setRowVisible(FpUi->edSkin, LbEstilo);
    if (LbEstilo) {
        // The list is filled before the handler is connected, so the first item becoming current
        // does not apply a skin.
        FpUi->edSkin->addItems(TdmKOVA::SkinsDisponiveis());
        connect(FpUi->edSkin, &QComboBox::currentTextChanged, this, [this](const QString &psSkin) {
            if (!FbMudo)
                AplicaSkin(psSkin);
        });
    }

    // The shortcut is offered only while its file does not yet exist on the desktop.
    FpUi->cxButton1->setVisible(!QFileInfo::exists(ArquivoAtalho()));
    ActionCriarAtalho->setVisible(FpUi->cxButton1->isVisible());
    if (dmKOVA)
        dmKOVA->aplicaSkin(this);
}

TFGXR_LOGON::~TFGXR_LOGON() = default;

QString TFGXR_LOGON::ChaveRegistro() { return QStringLiteral("Software/KOVA/GXR/DialogLogon"); }

QString TFGXR_LOGON::ChaveSkin() { return QStringLiteral("Software/KOVA/GXR/Skin"); }

// Keys are the database names in capitals, so "gxr" and "GXR" share one skin. The test for TESTE
// comes first and wins over a kept value: "vendas_teste" gives Pumpkin whatever was stored for it.
QString TFGXR_LOGON::SkinDoBanco(const QString &psBanco)
{
    const QString LsBanco = psBanco.toUpper();
    if (LsBanco.contains(QLatin1String("TESTE")))
        return QStringLiteral("Pumpkin");
    QString LsSkin;
    if (!LsBanco.isEmpty()) {
        QSettings LRegistro(tkvRegistroWindows::ArquivoRegistro(), QSettings::IniFormat);
        LRegistro.beginGroup(ChaveSkin());
        LsSkin = LRegistro.value(LsBanco).toString();
    }
    return LsSkin.isEmpty() ? QStringLiteral("Basic") : LsSkin;
}

void TFGXR_LOGON::AplicaSkin(const QString &psSkin)
{
    if (dmKOVA)
        dmKOVA->MudaSkin(psSkin, this);
}

// Runs the dialog on the stack over the active window. Acessar is what accepts it, after the
// controller has connected the user; Fechar, Escape and an unreadable service file give false.
bool TFGXR_LOGON::PedirSenha()
{
    TFGXR_LOGON LDialogo(QApplication::activeWindow());
    return LDialogo.exec() == QDialog::Accepted;
}

QString TFGXR_LOGON::TagsParaHtml(const QString &psTexto)
{
    // Escaping comes first, so markup inside a host name or an error text shows as plain
    // characters, while the tags inserted below stay real: "[B]a<b[/B]" becomes "<b>a&lt;b</b>".
    // Done last, it would escape the new tags too.
    QString LsHtml = psTexto.toHtmlEscaped();
    // Only a colour of exactly six hexadecimal digits matches; another form stays visible as text.
    static const QRegularExpression CCor(QStringLiteral("\\[COLOR=(#[0-9A-Fa-f]{6})\\]"), QRegularExpression::CaseInsensitiveOption);
    LsHtml.replace(CCor, QStringLiteral("<span style=\"color:\\1\">"));
    for (const char *LsTag : {"B", "U", "I"}) {
        const QString LsNome = QLatin1String(LsTag);
        LsHtml.replace(QLatin1Char('[') + LsNome + QLatin1Char(']'), QLatin1Char('<') + LsNome.toLower() + QLatin1Char('>'),
                       Qt::CaseInsensitive);
        LsHtml.replace(QStringLiteral("[/") + LsNome + QLatin1Char(']'), QStringLiteral("</") + LsNome.toLower() + QLatin1Char('>'),
                       Qt::CaseInsensitive);
    }
    LsHtml.replace(QStringLiteral("[/COLOR]"), QStringLiteral("</span>"), Qt::CaseInsensitive);
    // The pair goes first. Replacing the single characters before it would turn one Windows line
    // end into two breaks.
    LsHtml.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\r'), QStringLiteral("<br>"))
        .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return LsHtml;
}

// Prepares the dialog once, on its first show; FbAtivado keeps a later show from reloading the
// fields over what the user typed. The zero timer puts the work off until the event loop runs, so
// the window can appear before the slow server search and reject can end a running exec.
void TFGXR_LOGON::showEvent(QShowEvent *poEvento)
{
    QDialog::showEvent(poEvento);
    if (FbAtivado)
        return;
    FbAtivado = true;
    QTimer::singleShot(0, this, [this] {
        // While the kept values are filled in, a change of service would otherwise run
        // AlteraServidorDados and propose another database over the one being restored.
        FbMudo = true;
        PreparaDialogo();
        FbMudo = false;
        // Set by PreparaDialogo when the service file cannot be read; the user has already seen
        // the message, so no server is searched.
        if (FbFechar) {
            reject();
            return;
        }
        _atualizaServidor();
    });
}

// Enter walks through the fields like Tab and logs on only from the password field. The key is
// used up here even when ActionAcessar is disabled, so QDialog does not press its default button
// for it.
void TFGXR_LOGON::keyPressEvent(QKeyEvent *poEvento)
{
    if (poEvento->key() == Qt::Key_Return || poEvento->key() == Qt::Key_Enter) {
        if (focusWidget() == FpUi->edtSenha) {
            if (ActionAcessar->isEnabled())
                ActionAcessar->trigger();
        } else {
            focusNextChild();
        }
        return;
    }
    QDialog::keyPressEvent(poEvento);
}

// Both accept and reject pass through here, so database, port and user name are remembered even
// after a logon that was given up. The password is not among the values written.
void TFGXR_LOGON::done(int piResultado)
{
    GravaRegistro();
    QDialog::done(piResultado);
}

// Decides between the two ways of naming a server, a service file or host and port, and fills the
// fields in rising priority: form, kept values, then the command line. Must run under FbMudo.
void TFGXR_LOGON::PreparaDialogo()
{
    FsForcaConexao = tkvParametros::Valor(QStringLiteral("dc"), QString());
    FsForcaUsuario = tkvParametros::Valor(QStringLiteral("uc"), QString());
    // The value "local" makes the dialog ignore the service file, which leads to the host and port
    // fields.
    FbFORCAOCIGXR = tkvParametros::Valor(QStringLiteral("orcl"), QStringLiteral("padrao")) == QLatin1String("local");

    const QString LsServicos = FbFORCAOCIGXR ? QString() : kvServidorBanco::ArquivoServicos();
    FbExisteTNS = !LsServicos.isEmpty();
    if (FbExisteTNS) {
        try {
            // Filling an empty list can make its first item current, so the text from before is
            // put back. LeRegistro may then replace it with the kept service.
            const QString LsAtual = FpUi->edServidorDados->currentText();
            FpUi->edServidorDados->addItems(kvServidorBanco::Servicos(LsServicos).keys());
            FpUi->edServidorDados->setCurrentText(LsAtual);
        } catch (const EInOutError &E) {
            FbFechar = true;
            TFkvMensagem::MensagemErro(TituloAplicacao(), QStringLiteral("Conexão com Banco de Dados"),
                                       QStringLiteral("Não foi possível conectar ao banco de dados.<BR><B>Arquivo de "
                                                      "serviços do banco de dados ilegível!</B><BR>")
                                           + QString::fromUtf8(E.what()));
            return;
        }
    }
    LeRegistro();
    // The server forced on the command line: a host, or host and port.
    if (FsForcaConexao.contains(QLatin1Char('='))) {
        // Only the port is taken here; HostDoUsuario reads the host from the same text. It comes
        // after LeRegistro so that the forced port wins over the kept one.
        const QString LsPorta = kvServidorBanco::ValorConexao(FsForcaConexao, QStringLiteral("port"));
        if (!LsPorta.isEmpty())
            FpUi->edPorta->setText(LsPorta);
    }
    FpUi->lcLogonGrupoServidor->setVisible(!FbExisteTNS);
    FpUi->lcLogonItemTNS->setVisible(FbExisteTNS);
    // With no database known the settings are opened, since the user has to fill one in before any
    // logon.
    if (FpUi->edBancoDados->text().isEmpty())
        FpUi->lcLogonGrupoConfig->setChecked(true);
}

void TFGXR_LOGON::LeRegistro()
{
    QSettings LRegistro(tkvRegistroWindows::ArquivoRegistro(), QSettings::IniFormat);
    LRegistro.beginGroup(ChaveRegistro());
    // With nothing kept yet the form's own values stay; the defaults below serve only a partly
    // filled group.
    if (LRegistro.childKeys().isEmpty())
        return;
    if (LRegistro.contains(QStringLiteral("User")))
        FpUi->edtUsuario->setText(LRegistro.value(QStringLiteral("User")).toString());
    FpUi->edServidorDados->setCurrentText(LRegistro.value(QStringLiteral("ServidorDados"), QStringLiteral("orclGXR")).toString());
    FpUi->edBancoDados->setText(LRegistro.value(QStringLiteral("BancoDados"), QStringLiteral("GXR")).toString());
    // The port's key is built from the database field, so this has to follow the line that fills
    // it. For database GXR the key is "GXR - Porta", and 5432 stands in when it is absent.
    FpUi->edPorta->setText(
        LRegistro.value(FpUi->edBancoDados->text() + QStringLiteral(" - Porta"), QStringLiteral("5432")).toString());
}

void TFGXR_LOGON::GravaRegistro()
{
    const QString LsChave = ChaveRegistro();
    try {
        tkvRegistroWindows::GravaChave(LsChave, QStringLiteral("User"), FpUi->edtUsuario->text());
        tkvRegistroWindows::GravaChave(LsChave, QStringLiteral("ServidorDados"), FpUi->edServidorDados->currentText());
        tkvRegistroWindows::GravaChave(LsChave, QStringLiteral("BancoDados"), FpUi->edBancoDados->text());
        tkvRegistroWindows::GravaChave(LsChave, FpUi->edBancoDados->text() + QStringLiteral(" - Porta"),
                                       FpUi->edPorta->text());
        // The skin goes to the database it was proposed for, FsBancoSkin, which may differ from
        // the field when a database is forced on the command line. Before any check that name is
        // empty and the field is used.
        if (TkvControleAplicacao::Opcoes().bEstiloNoLogon)
            tkvRegistroWindows::GravaChave(ChaveSkin(), FsBancoSkin.isEmpty() ? FpUi->edBancoDados->text().toUpper() : FsBancoSkin,
                                           FpUi->edSkin->currentText());
    } catch (const EInOutError &) {
        // Not writable: the values are simply not kept.
    }
}

// An unreadable service file is not reported here; LsBanco stays empty and the service's name is
// proposed instead.
void TFGXR_LOGON::AlteraServidorDados()
{
    if (FbMudo || !FbExisteTNS)
        return;
    // A service naming its database proposes it; otherwise the service's own name.
    const QString LsServico = FpUi->edServidorDados->currentText();
    QString LsBanco;
    try {
        LsBanco = kvServidorBanco::Servicos(kvServidorBanco::ArquivoServicos()).value(LsServico);
    } catch (const EInOutError &) {
    }
    FpUi->edBancoDados->setText(LsBanco.isEmpty() ? LsServico : LsBanco);
}

// Finds the host for a database when no service file is used: the installation's table, the
// command line, the name plus domain suffix, and HostInicial if no suffix is set. With suffix
// ".rede", "testevendas" loses its first five letters and gives "vendas.rede", so a test database
// is sought on the host of its main one.
QString TFGXR_LOGON::HostDoUsuario(const QString &psUsuario) const
{
    // The installation's table of databases and their hosts comes first.
    const QString LsTabela = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Logon"), QStringLiteral("Host.") + psUsuario.toLower());
    if (!LsTabela.isEmpty())
        return LsTabela;
    if (!FsForcaConexao.isEmpty()) {
        const QString LsHost = kvServidorBanco::ValorConexao(FsForcaConexao, QStringLiteral("host"));
        // A text with "=" is a list of settings and gives its host; without "=" the whole text is
        // the host.
        return FsForcaConexao.contains(QLatin1Char('=')) ? LsHost : FsForcaConexao;
    }
    const QString LsSufixo = Instalacao(QStringLiteral("SufixoDominio"), QString());
    if (LsSufixo.isEmpty())
        return Instalacao(QStringLiteral("HostInicial"), QStringLiteral("localhost"));
    QString LsNome = psUsuario.toLower();
    if (LsNome.startsWith(QLatin1String("teste")))
        LsNome = LsNome.mid(5);
    return LsNome + LsSufixo;
}

void TFGXR_LOGON::MostraConfiguracoes(bool pbAberto)
{
    FpUi->pnConfig->setVisible(pbAberto);
    // Collapsed, the group is only its title.
    FpUi->lcLogonGrupoConfig->setFlat(!pbAberto);
    // Closed, the height is held to one line of text plus a small margin; QWIDGETSIZE_MAX lifts
    // that limit again.
    FpUi->lcLogonGrupoConfig->setMaximumHeight(pbAberto ? QWIDGETSIZE_MAX : FpUi->lcLogonGrupoConfig->fontMetrics().height() + 6);
}

void TFGXR_LOGON::MostraAcao(const QString &psTexto)
{
    FpUi->liAcao->setText(TagsParaHtml(psTexto));
    // The dialog keeps its width: a long text wraps and the dialog grows to show all its lines.
    if (FpUi->liAcao->width() > 0)
        FpUi->liAcao->setMinimumHeight(FpUi->liAcao->heightForWidth(FpUi->liAcao->width()));
    if (layout())
        layout()->activate();
    // The searches that follow block the event loop, so the text must be painted now. An ordinary
    // update would show it only after the search it announces.
    FpUi->liAcao->repaint();
}

// Checks the server for the current fields and leaves FoUsuario, the labels and FbPodeLogar in
// agreement. The flag drops to false first and only ConectaBanco raises it, so a failed check
// cannot leave an earlier permission standing.
void TFGXR_LOGON::_atualizaServidor()
{
    LimpaImagem(FpUi->edHostImagem);
    LimpaImagem(FpUi->liNomeBancoImagem);
    FpUi->liNomeBanco->clear();
    FpUi->cxLogoTipo->hide();
    FbPodeLogar = false;
    // The earlier value is restored at the end rather than set to false, so a caller that had
    // silenced the handlers stays silenced.
    const bool LbMudo = FbMudo;
    FbMudo = true;

    // A user forced on the command line takes the place of the database field. The lower-case name
    // serves as both connection user and database name.
    FoUsuario.UsuarioConexao = (FsForcaUsuario.isEmpty() ? FpUi->edBancoDados->text() : FsForcaUsuario).toLower();
    bool LbEncontrado = false;
    QString LsNomeServidor;
    if (FbExisteTNS) {
        LsNomeServidor = FpUi->edServidorDados->currentText();
        FoUsuario.Servidor = kvServidorBanco::ComporConexao(
            {{QStringLiteral("service"), LsNomeServidor}, {QStringLiteral("dbname"), FoUsuario.UsuarioConexao}});
        // A service counts as found without a probe; whether it answers shows only at the logon.
        LbEncontrado = true;
    } else {
        const QString LsHost = HostDoUsuario(FoUsuario.UsuarioConexao);
        FpUi->edHost->setText(LsHost);
        LsNomeServidor = LsHost;
        MostraAcao(QStringLiteral("Localizando host de banco de dados..."));
        QString LsErro;
        if (kvServidorBanco::HostExiste(LsHost, LsErro)) {
            MostraImagem(FpUi->edHostImagem, true, QStringLiteral("Servidor verificado!"));
            FoUsuario.Servidor = ProcuraListener(LsHost);
            LbEncontrado = true;
            // Without bListenerPorPorta the search still counts as found here, and ConectaBanco
            // reports the empty connection as not available. Both ways end with FbPodeLogar false.
            if (FoUsuario.Servidor.isEmpty() && TkvControleAplicacao::Opcoes().bListenerPorPorta) {
                // The host is known but answers on none of the ports: said as such, and no
                // logon is offered.
                MostraImagem(FpUi->edHostImagem, false);
                LbEncontrado = false;
                MostraAcao(QStringLiteral("Host do banco de dados [B]") + LsHost
                           + QStringLiteral("[/B] foi localizado, mas não está respondendo. Caso não consiga utilizar o "
                                            "sistema, entre em contato com o suporte."));
            }
        } else {
            MostraImagem(FpUi->edHostImagem, false);
            MostraAcao(QStringLiteral("Host de banco de dados [B]") + LsHost
                       + QStringLiteral("[/B] não está disponível. Caso não consiga utilizar o sistema, entre em contato "
                                        "com o suporte.\rErro apresentado: [COLOR=#FF0000]")
                       + LsErro + QStringLiteral("[/COLOR]"));
        }
    }
    // Each database proposes its skin; a check of the same database keeps the one chosen.
    if (TkvControleAplicacao::Opcoes().bEstiloNoLogon && FsBancoSkin != FoUsuario.UsuarioConexao.toUpper()) {
        FsBancoSkin = FoUsuario.UsuarioConexao.toUpper();
        const QString LsSkin = SkinDoBanco(FsBancoSkin);
        FpUi->edSkin->setCurrentText(LsSkin);
        // FbMudo is on, so the line above does not reach the handler of the skin list; the skin
        // has to be applied explicitly.
        AplicaSkin(LsSkin);
    }
    QString LsNomeBanco = QStringLiteral("[B]") + (FoUsuario.UsuarioConexao + QLatin1Char('@') + LsNomeServidor).toLower()
                          + QStringLiteral("[/B]");
    if (LbEncontrado)
        ConectaBanco();
    else
        LsNomeBanco = QStringLiteral("[COLOR=#FF0000]") + LsNomeBanco + QStringLiteral("[/COLOR]");
    FpUi->liNomeBanco->setText(TagsParaHtml(LsNomeBanco));
    FbMudo = LbMudo;
    // FbPodeLogar changes without a signal, so the button has to be brought up to date here.
    AtualizaAcoes();
}

// Returns the connection text of the first port that answers, or an empty one after warning with
// every port's error. With 5433 in the field and the default list, the order is 5433, 5432, 5434:
// duplicates are dropped.
QString TFGXR_LOGON::ProcuraListener(const QString &psHost)
{
    // The port of the field first, then the installation's usual ports: four tries at most.
    QStringList LaPortas{FpUi->edPorta->text().trimmed()};
    for (const QString &LsPorta : Instalacao(QStringLiteral("PortasAlternativas"), QStringLiteral("5432 5433 5434"))
                                      .split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts))
        if (!LaPortas.contains(LsPorta) && LaPortas.size() < 4)
            LaPortas << LsPorta;
    // WQM names each try by its port, GXR by the whole connection.
    const bool LbPorPorta = TkvControleAplicacao::Opcoes().bListenerPorPorta;
    QString LsErros, LsDescritor;
    for (const QString &LsPorta : LaPortas) {
        LsDescritor = kvServidorBanco::ComporConexao({{QStringLiteral("host"), psHost},
                                                      {QStringLiteral("port"), LsPorta},
                                                      {QStringLiteral("dbname"), FoUsuario.UsuarioConexao}});
        MostraAcao(LbPorPorta ? QStringLiteral("Localizando listenner do banco de dados na porta [B]") + LsPorta + QStringLiteral("[/B]...")
                              : QStringLiteral("Localizando listenner do banco de dados [B]") + LsDescritor + QStringLiteral("[/B]..."));
        QString LsErro;
        if (kvServidorBanco::PortaResponde(psHost, LsPorta.toInt(), CiEsperaServidor, LsErro)) {
            // The port that answered replaces the one in the field, so done keeps it for this
            // database.
            FpUi->edPorta->setText(LsPorta);
            return LsDescritor;
        }
        LsErros += (LbPorPorta ? QStringLiteral("<br>Porta ") + LsPorta : QStringLiteral("<br>Conexão ") + LsDescritor)
                   + QStringLiteral(": ") + LsErro;
    }
    TFkvMensagem::Aviso(QStringLiteral("Conexão do banco de dados"),
                        LbPorPorta ? QStringLiteral("Não foi possível conectar ao banco de dados de <b>") + LsDescritor.toHtmlEscaped()
                                         + QStringLiteral("</b>")
                                   : QStringLiteral("Não foi possível conectar ao banco de dados"),
                        LsErros);
    return {};
}

// Opens no connection: it copies the typed name and password into FoUsuario, hands that to the
// controller and sets FbPodeLogar by whether a server was found. _atualizaServidor calls it after
// a search, and Acessar again because the password may have been typed since.
void TFGXR_LOGON::ConectaBanco()
{
    FoUsuario.Nomelogon = FpUi->edtUsuario->text().trimmed();
    FoUsuario.Senha = FpUi->edtSenha->text();
    FoUsuario.SenhaDigitada.clear();
    // The earlier user's code and new password are dropped, so nothing of a previous attempt goes
    // along with this one.
    FoUsuario.CodUsuario = -1;
    if (kvControleAplicacao)
        kvControleAplicacao->SetDadosLogon(FoUsuario);
    MostraAcao(QStringLiteral("Conectando a [B]") + FoUsuario.UsuarioConexao + QStringLiteral("[/B]..."));
    // The server was found; whether this user may enter is the logon's answer, since the
    // server checks the user's own password.
    if (FoUsuario.Servidor.isEmpty()) {
        MostraImagem(FpUi->liNomeBancoImagem, false);
        MostraAcao(QStringLiteral("Banco de dados localizado, mas não está disponível para conexão. Entre em contato com o suporte."));
        FbPodeLogar = false;
        return;
    }
    MostraImagem(FpUi->liNomeBancoImagem, true);
    FpUi->liAcao->clear();
    FpUi->cxLogoTipo->hide();
    FbPodeLogar = true;
    // Comes after the hiding above, so a database without a usable logo shows none instead of the
    // previous one.
    MostraLogo(kvServidorBanco::LogoGuardado(FoUsuario.Servidor));
}

void TFGXR_LOGON::MostraLogo(const QByteArray &psImagem)
{
    QPixmap LImagem;
    if (psImagem.isEmpty() || !LImagem.loadFromData(psImagem))
        return;
    // The width follows in proportion: a picture of 300 by 280 becomes 150 by 140.
    if (LImagem.height() > CiAlturaLogo)
        LImagem = LImagem.scaledToHeight(CiAlturaLogo, Qt::SmoothTransformation);
    FpUi->cxLogoTipo->setPixmap(LImagem);
    FpUi->cxLogoTipo->show();
}

// Spaces alone do not count as a name, but they do count in a password, which is passed on exactly
// as typed.
void TFGXR_LOGON::AtualizaAcoes()
{
    ActionAcessar->setEnabled(!FpUi->edtUsuario->text().trimmed().isEmpty() && !FpUi->edtSenha->text().isEmpty()
                              && FbPodeLogar);
}

void TFGXR_LOGON::Acessar()
{
    // Moving the focus ends the editing of the field that had it, so a database or port just
    // changed is checked before the logon.
    FpUi->btAcessar->setFocus();
    ConectaBanco();
    // After a refused logon the dialog stays open for another try.
    if (!kvControleAplicacao || !kvControleAplicacao->ConectarUsuarioPrograma(false))
        return;
    // A password given by a reset serves this one logon: the user chooses his own now.
    if (kvControleAplicacao->DetalheUsuario(QStringLiteral("conssenhapadrao"), 0).toInt() != 1) {
        accept();
        return;
    }
    const QString LsNova = TFGXR_LOGON_MudaSenha::Execute();
    // Giving up the change leaves the logon dialog open, without accepting it.
    if (LsNova.isEmpty())
        return;
    // Starts from the controller's data, not from FoUsuario, so what the controller holds beyond
    // the dialog's copy is kept. SenhaDigitada carries the new password; Senha remains the one
    // used for this logon.
    TDadosLogon LDados = kvControleAplicacao->DadosLogon();
    LDados.SenhaDigitada = LsNova;
    kvControleAplicacao->SetDadosLogon(LDados);
    accept();
}

// The file is named after the program's Sigla, or GXR when there is no controller or its Sigla is
// empty. The constructor's test and CriarAtalho both use this path, so they agree on which file
// counts.
QString TFGXR_LOGON::ArquivoAtalho()
{
    const QString LsSigla = kvControleAplicacao && !kvControleAplicacao->Sigla().isEmpty() ? kvControleAplicacao->Sigla()
                                                                                          : QStringLiteral("GXR");
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/') + LsSigla
           + QStringLiteral(".desktop");
}

void TFGXR_LOGON::CriarAtalho()
{
    if (!TFkvMensagem::Confirmar(windowTitle(), QStringLiteral("Confirma criação de atalho para a aplicação na área de trabalho?"),
                                 QString()))
        return;
    // A desktop entry quotes its command; these characters need a backslash inside quotes.
    QString LsPrograma = QCoreApplication::applicationFilePath();
    static const QRegularExpression CEspecial(QStringLiteral("([\"`$\\\\])"));
    LsPrograma.replace(CEspecial, QStringLiteral("\\\\1"));
    const QString LsSigla = QFileInfo(ArquivoAtalho()).completeBaseName();
    // The three values go in with one arg call, so a percent sign in a path is not taken for a
    // placeholder of the next value.
    const QByteArray LsEntrada = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%1\nExec=\"%2\"\nPath=%3\n"
                                                "Terminal=false\n")
                                     .arg(LsSigla, LsPrograma, QCoreApplication::applicationDirPath())
                                     .toUtf8();
    QDir().mkpath(QFileInfo(ArquivoAtalho()).absolutePath());
    QFile LArquivo(ArquivoAtalho());
    // A short write counts as a failure too, not only a file that cannot be opened.
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(LsEntrada) != LsEntrada.size()) {
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Atalho não criado"), LArquivo.errorString());
        return;
    }
    LArquivo.close();
    // Many Linux desktops start an entry from the desktop only when it is marked executable.
    LArquivo.setPermissions(LArquivo.permissions() | QFileDevice::ExeOwner);
    TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Atalho criado"), QString());
    ActionCriarAtalho->setVisible(false);
    FpUi->cxButton1->hide();
}
