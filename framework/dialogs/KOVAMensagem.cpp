/*
 * Builds the application's message dialog and runs it for the static operations. Each operation
 * creates a dialog on the stack, has its text and picture set by PreparaMensagem or directly,
 * picks the buttons and calls Executa, which either opens the window or hands the dialog to the
 * active TkvRoteiroMensagens. Buttons do no work of their own: LigaBotao ties each to an action,
 * and the action ends the dialog with a TkvResultadoModal value. What is hidden or shown doubles
 * as state, so visibility has to be settled before Executa reads it. Contexto holds the hooks
 * shared by all dialogs.
 */
#include "KOVAMensagem.h"

#include "Biblioteca_RE.h"
#include "kvErroBanco.h"
#include "kvImagensDialogo.h"
#include "kvRTF.h"
#include "kvRoteiroMensagens.h"
#include "kvAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// Indexed by the CiImagem constants below, so the order here and their values change together. A
// piImagem outside 0 to 3, such as the default -1, means no picture.
const char *const CImagensMensagem[] = {"mensagem-excluir", "mensagem-erro", "mensagem-aviso",
                                        "mensagem-validacao"};
constexpr int CiImagemExcluir = 0;
constexpr int CiImagemErro = 1;
constexpr int CiImagemAviso = 2;
constexpr int CiImagemValidacao = 3;
constexpr int CiLarguraPadrao = 575;

// An empty std::function throws when called, so an unset hook is turned into an empty string here.
QString Chama(const std::function<QString()> &pFuncao) { return pFuncao ? pFuncao() : QString(); }

// The owner matters beyond memory: LigaBotao finds the actions through findChildren, so an action
// created without the dialog as parent would keep its old ties to a button.
QAction *NovaAcao(QObject *poDono, const char *psNome, const QString &psTexto, bool pbAtiva)
{
    auto *LAcao = new QAction(psTexto, poDono);
    LAcao->setObjectName(QLatin1String(psNome));
    LAcao->setEnabled(pbAtiva);
    LAcao->setVisible(pbAtiva);
    return LAcao;
}

}  // namespace

// One instance for the whole process, created at the first call. It is returned by reference so
// that start-up code can fill the hooks in place.
TkvContextoMensagem &TFkvMensagem::Contexto()
{
    static TkvContextoMensagem SContexto;
    return SContexto;
}

TFkvMensagem::TFkvMensagem(QWidget *poPai) : QDialog(poPai)
{
    setObjectName(QStringLiteral("FkvMensagem"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    imImagem = new QLabel(this);
    imImagem->setObjectName(QStringLiteral("imImagem"));
    imImagem->setFixedWidth(130);
    imImagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Hidden explicitly because later steps ask isHidden(), not isVisible(). The children of a
    // window that is not open yet are all invisible, but only those hidden by a call count as
    // hidden; this also works in scripted runs, where the window does not open.
    imImagem->hide();

    reMensagem = new QTextEdit(this);
    reMensagem->setObjectName(QStringLiteral("reMensagem"));
    reMensagem->setFont(QFont(QStringLiteral("Verdana"), 8));
    reMensagem->setFrameShape(QFrame::NoFrame);
    reMensagem->setAcceptRichText(true);

    edComentario = new QPlainTextEdit(this);
    edComentario->setObjectName(QStringLiteral("edComentario"));
    edComentario->setFixedHeight(93);
    edComentario->hide();

    // Text and picture blend with the window, whatever the skin.
    QPalette LPaleta = reMensagem->palette();
    LPaleta.setColor(QPalette::Base, palette().color(QPalette::Window));
    reMensagem->setPalette(LPaleta);

    bbCopiarClipboard = new QPushButton(this);
    bbCopiarClipboard->setObjectName(QStringLiteral("bbCopiarClipboard"));
    bbEmail = new QPushButton(this);
    bbEmail->setObjectName(QStringLiteral("bbEmail"));
    bb1 = new QPushButton(this);
    bb1->setObjectName(QStringLiteral("bb1"));
    bb2 = new QPushButton(this);
    bb2->setObjectName(QStringLiteral("bb2"));
    bb3 = new QPushButton(this);
    bb3->setObjectName(QStringLiteral("bb3"));
    for (QPushButton *LBotao : {bb1, bb2, bb3})
        LBotao->setFixedWidth(75);

    // The flag sets both enabled and visible. Sim, Não and Cancelar start off and are switched on
    // by MostraBotoesSimNao.
    acOK = NovaAcao(this, "acOK", QStringLiteral("OK"), true);
    acSim = NovaAcao(this, "acSim", QStringLiteral("Sim"), false);
    acNao = NovaAcao(this, "acNao", QStringLiteral("Não"), false);
    acCancelar = NovaAcao(this, "acCancelar", QStringLiteral("Cancelar"), false);
    acEntendi = NovaAcao(this, "acEntendi", QStringLiteral("OK, entendi"), true);
    acFechar = NovaAcao(this, "acFechar", QStringLiteral("Fechar"), true);
    acCopiarClipboard = NovaAcao(this, "acCopiarClipboard", QStringLiteral("Copiar"), true);
    acEnviarEmail = NovaAcao(this, "acEnviarEmail", QStringLiteral("Enviar email"), true);

    // Only OK and Sim pass through the comment check. Refusing or cancelling ends the dialog even
    // when the comment is blank.
    connect(acOK, &QAction::triggered, this, [this] { ConfirmaComComentario(mrOk); });
    connect(acSim, &QAction::triggered, this, [this] { ConfirmaComComentario(mrYes); });
    connect(acNao, &QAction::triggered, this, [this] { done(mrNo); });
    connect(acCancelar, &QAction::triggered, this, [this] { done(mrCancel); });
    connect(acEntendi, &QAction::triggered, this, [this] { done(mrOk); });
    connect(acFechar, &QAction::triggered, this, [this] { done(mrClose); });
    connect(acCopiarClipboard, &QAction::triggered, this, [this] {
        QClipboard *LClipboard = QApplication::clipboard();
        LClipboard->clear();
        LClipboard->setText(MontaTextoSuporte());
    });
    // Without an fEnviaEmailSuporte hook the button does nothing. The dialog stays open after
    // copying or mailing, as neither action calls done().
    connect(acEnviarEmail, &QAction::triggered, this, [this] {
        const TkvContextoMensagem &LContexto = Contexto();
        if (LContexto.fEnviaEmailSuporte)
            LContexto.fEnviaEmailSuporte(windowTitle(), Chama(LContexto.fEnderecoSuporte), MontaTextoSuporte());
    });

    // Default wiring: a dialog that changes nothing further has a single OK button. The operations
    // that ask something rebind bb1 and show the others.
    LigaBotao(bbCopiarClipboard, acCopiarClipboard);
    LigaBotao(bbEmail, acEnviarEmail);
    LigaBotao(bb1, acOK);
    bbCopiarClipboard->hide();
    bbEmail->hide();
    bb2->hide();
    bb3->hide();

    auto *LTexto = new QVBoxLayout;
    LTexto->addWidget(reMensagem);
    LTexto->addWidget(edComentario);
    auto *LMensagem = new QHBoxLayout;
    LMensagem->addWidget(imImagem);
    LMensagem->addLayout(LTexto, 1);
    auto *LFuncoes = new QHBoxLayout;
    LFuncoes->addWidget(bbCopiarClipboard);
    LFuncoes->addWidget(bbEmail);
    LFuncoes->addStretch(1);
    // bb1 is added last and so stands rightmost, with bb2 and bb3 to its left.
    LFuncoes->addWidget(bb3);
    LFuncoes->addWidget(bb2);
    LFuncoes->addWidget(bb1);
    auto *LRaiz = new QVBoxLayout(this);
    LRaiz->addLayout(LMensagem, 1);
    LRaiz->addLayout(LFuncoes);
    setMinimumWidth(CiLarguraPadrao);
}

// Rebinds a button to an action, copying the action's text and enabled state now and again at each
// change. Visibility is not copied, so the caller shows or hides the button itself. The old ties
// must go first: otherwise bb1, moved from acOK to acSim, would still trigger acOK on a click.
void TFkvMensagem::LigaBotao(QPushButton *pbBotao, QAction *poAcao)
{
    // A button serves one action at a time.
    disconnect(pbBotao, &QPushButton::clicked, nullptr, nullptr);
    // The previous action is not remembered, so the changed signal of each action is cut from this
    // button.
    for (QAction *LAcao : findChildren<QAction *>())
        disconnect(LAcao, &QAction::changed, pbBotao, nullptr);
    // Captures the pointers by value because the connection below keeps a copy of this lambda
    // after the method has returned.
    const auto LSincroniza = [pbBotao, poAcao] {
        pbBotao->setText(poAcao->text());
        pbBotao->setEnabled(poAcao->isEnabled());
    };
    LSincroniza();
    connect(poAcao, &QAction::changed, pbBotao, LSincroniza);
    connect(pbBotao, &QPushButton::clicked, poAcao, &QAction::trigger);
}

// Ends the dialog unless a comment is being asked for and holds nothing but blanks; then a warning
// opens on top and the dialog stays as it was. With edComentario hidden, as in most messages, the
// check is skipped. Roteiriza does not come through here, so a scripted Yes is accepted without a
// comment unless an inspector triggers the action.
void TFkvMensagem::ConfirmaComComentario(int piResultado)
{
    if (!edComentario->isHidden() && edComentario->toPlainText().trimmed().isEmpty()) {
        Aviso(QStringLiteral("Justificativa"),
              QStringLiteral("Por favor, informe um comentário antes de continuar."), QString());
        return;
    }
    done(piResultado);
}

// QDialog would answer Esc with reject(), closing the dialog with result 0. The key is accepted
// here so that it goes no further.
void TFkvMensagem::keyPressEvent(QKeyEvent *poEvento)
{
    // No button is the cancel button: Esc does nothing.
    if (poEvento->key() == Qt::Key_Escape) {
        poEvento->accept();
        return;
    }
    // Other keys keep their QDialog meaning: Enter, for instance, clicks the default button.
    QDialog::keyPressEvent(poEvento);
}

// Closing from the title bar counts as mrCancel (2) instead of QDialog's own Rejected (0), so
// callers see one value for both ways of cancelling.
void TFkvMensagem::closeEvent(QCloseEvent *poEvento)
{
    poEvento->accept();
    done(mrCancel);
}

// Fills title, text, picture and the support buttons. It reads whether bbCopiarClipboard is
// already shown, so a caller wanting that button for a plain message must show it before this
// call.
void TFkvMensagem::PreparaMensagem(const QString &psTituloJanela, const QString &psTituloMensagem,
                                   const QString &psMensagem, int piImagem)
{
    setWindowTitle(psTituloJanela);
    reMensagem->clear();
    // With nothing selected, QTextEdit applies the current format to text inserted afterwards, so
    // each format is set before its text goes in. Without a heading this block is skipped, and the
    // body keeps the format the edit had after clear().
    QTextCharFormat LFormato = reMensagem->currentCharFormat();
    if (!psTituloMensagem.isEmpty()) {
        LFormato.setForeground(TkvHtmlToRichText::CorDoTexto(QStringLiteral("clHotLight")));
        LFormato.setFontPointSize(12);
        reMensagem->setCurrentCharFormat(LFormato);
        TkvHtmlToRichText::PreencheTexto(reMensagem, psTituloMensagem);
        // Back to the smaller size and the body colour; otherwise the body would carry on in the
        // 12-point heading format.
        LFormato = reMensagem->currentCharFormat();
        LFormato.setFontPointSize(10);
        LFormato.setForeground(TkvHtmlToRichText::CorDoTexto(QStringLiteral("clInfoText")));
        reMensagem->setCurrentCharFormat(LFormato);
        TkvHtmlToRichText::PreencheTexto(reMensagem, QStringLiteral("<br>"));
    }
    // An empty line between the heading (or the top) and the body.
    TkvHtmlToRichText::PreencheTexto(reMensagem, QStringLiteral("<br>"));
    TkvHtmlToRichText::PreencheTexto(reMensagem, psMensagem);

    // Errors (1) and validations (3) offer copying and mailing; for warnings, deletions and plain
    // messages both buttons stay hidden unless the caller showed the copy button earlier.
    const bool LbCopiar = !bbCopiarClipboard->isHidden() || piImagem == CiImagemErro ||
                          piImagem == CiImagemValidacao;
    bbCopiarClipboard->setVisible(LbCopiar);
    bbEmail->setVisible(LbCopiar);
    // The range check lets -1 through without reading the table. The label then stays hidden,
    // which Executa takes as more width for the text.
    if (piImagem >= 0 && piImagem < int(std::size(CImagensMensagem))) {
        imImagem->setPixmap(ImagemDialogo(QLatin1String(CImagensMensagem[piImagem]), 128));
        imImagem->show();
    }
}

// Turns the default OK dialog into a Yes/No question, with Cancel as a third button if asked for.
void TFkvMensagem::MostraBotoesSimNao(bool pbCancelar)
{
    LigaBotao(bb1, acSim);
    LigaBotao(bb2, acNao);
    // acSim and acNao were disabled when bound just above; enabling them emits changed, and that
    // signal is what enables bb1 and bb2.
    for (QAction *LAcao : {acSim, acNao}) {
        LAcao->setEnabled(true);
        LAcao->setVisible(true);
    }
    acOK->setEnabled(false);
    acOK->setVisible(false);
    // Set before the binding below, so bb3 takes over the enabled state at once.
    acCancelar->setEnabled(pbCancelar);
    acCancelar->setVisible(pbCancelar);
    bb2->show();
    if (pbCancelar) {
        LigaBotao(bb3, acCancelar);
        bb3->show();
    }
}

// Last step of each operation: fixes the height, sets the focus and returns the answer. Text,
// picture, comment field and buttons must be ready, since the size and the focus depend on them.
int TFkvMensagem::Executa()
{
    // A fixed-size message takes the height of its text, within reason; the resizable ones
    // (notices, instructions) keep the size they were given.
    if (!FbTamanhoLivre) {
        // Measured on a copy: the edit lays its own document out at its current width.
        std::unique_ptr<QTextDocument> LMedida(reMensagem->document()->clone());
        // With no picture the text gets 575 - 30 = 545 pixels; with one, 575 - 170 = 405, as the
        // label alone takes 130.
        LMedida->setTextWidth(CiLarguraPadrao - (imImagem->isHidden() ? 30 : 170));
        const int LiAltura = int(LMedida->size().height()) + 8;
        // Bounds the height to 60..420, or 128..420 beside a picture, which is 128 high. A text
        // 300 high gives 308; one 20 high gives 28 and is raised to 60 or 128; one 500 high gives
        // 508, is cut to 420 and scrolls.
        reMensagem->setFixedHeight(qBound(imImagem->isHidden() ? 60 : 128, LiAltura, 420));
        adjustSize();
    }
    bb1->setDefault(true);
    bb1->setFocus();
    // Comes after the focus on bb1 so that the comment field wins when it is shown.
    if (!edComentario->isHidden())
        edComentario->setFocus();

    // Checked only now, so a scripted dialog has gone through the same preparation as one that
    // opens.
    if (TkvRoteiroMensagens *LRoteiro = TkvRoteiroMensagens::Ativo())
        return Roteiriza(*LRoteiro);
    return exec();
}

// Stands in for exec(): records what the dialog shows, takes the answer and returns it as the
// result.
int TFkvMensagem::Roteiriza(TkvRoteiroMensagens &poRoteiro)
{
    TkvMensagemRegistrada LMensagem;
    LMensagem.sTituloJanela = windowTitle();
    LMensagem.sTexto = reMensagem->toPlainText();
    // Taken before the inspector runs, so the record keeps the buttons as they were first offered.
    for (QPushButton *LBotao : {bb1, bb2, bb3})
        if (!LBotao->isHidden())
            LMensagem.slBotoes << LBotao->text();
    LMensagem.bImagem = !imImagem->isHidden();
    LMensagem.bCopiar = !bbCopiarClipboard->isHidden();

    int LiResultado = mrOk;
    if (!poRoteiro.FaRespostas.isEmpty()) {
        // Removed from the list before the inspector is called. If the inspector triggers an
        // action that opens another message, that one takes the next answer, and its record is
        // appended ahead of this one.
        const TkvRoteiroMensagens::TResposta LResposta = poRoteiro.FaRespostas.takeFirst();
        if (!LResposta.sComentario.isEmpty())
            edComentario->setPlainText(LResposta.sComentario);
        if (LResposta.fInspetor)
            LResposta.fInspetor(*this);
        // The scripted result stands even if the inspector has ended the dialog with another one
        // through done().
        LiResultado = LResposta.iResultado;
    } else if (LMensagem.slBotoes.size() > 1) {
        ++poRoteiro.FiSemResposta;
        LiResultado = mrCancel;
    }
    LMensagem.iResposta = LiResultado;
    poRoteiro.FaMensagens.append(LMensagem);
    setResult(LiResultado);
    return LiResultado;
}

// Builds the report as HTML from the hooks and the text now in the edit. FsComplementoOculto
// appears here and not in the dialog, so it can carry detail that the user is not shown on screen.
QString TFkvMensagem::MontaTextoSuporte() const
{
    const TkvContextoMensagem &LContexto = Contexto();
    return QStringLiteral("<html><hr><p>Sistema: <b>") + IkvAplicacao::Titulo() +
           QStringLiteral("</b></p><p>Data/Hora: <b>") +
           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
           QStringLiteral("</b></p><p>Usuário logado: <b>") + Chama(LContexto.fNomeLogon) +
           QStringLiteral("</b></p><p>Banco de Dados conectado: <b>") + Chama(LContexto.fBancoConectado) +
           QStringLiteral("</b></p><hr><p>Mensagem de erro: </p>") + reMensagem->toPlainText() +
           QStringLiteral("<hr>") + FsComplementoOculto + QStringLiteral("</html>");
}

void TFkvMensagem::Mensagem(const QString &psTituloJanela, const QString &psTituloMensagem,
                            const QString &psMensagem, int piImagem, const QString &psComplementoOculto)
{
    // The active window becomes the parent; with none active the pointer is null and the dialog
    // has no parent. Being on the stack, the dialog is freed on return, together with its child
    // widgets and actions.
    TFkvMensagem LDialogo(QApplication::activeWindow());
    LDialogo.FsComplementoOculto = psComplementoOculto;
    LDialogo.PreparaMensagem(psTituloJanela, psTituloMensagem, psMensagem, piImagem);
    LDialogo.Executa();
}

// The result is false whatever the user does, so a failed check can end with "return Aviso(...)".
// Validacao, MensagemErro and ErroSistema follow the same rule.
bool TFkvMensagem::Aviso(const QString &psTituloJanela, const QString &psTituloMensagem,
                         const QString &psMensagem)
{
    Mensagem(psTituloJanela, psTituloMensagem, psMensagem, CiImagemAviso);
    return false;
}

bool TFkvMensagem::Validacao(const QString &psTituloJanela, const QString &psTituloMensagem,
                             const QString &psMensagem)
{
    Mensagem(psTituloJanela, psTituloMensagem, psMensagem, CiImagemValidacao);
    return false;
}

bool TFkvMensagem::MensagemErro(const QString &psTituloJanela, const QString &psTituloMensagem,
                                const QString &psMensagem, const QString &psComplementoOculto)
{
    Mensagem(psTituloJanela, psTituloMensagem, psMensagem, CiImagemErro, psComplementoOculto);
    return false;
}

// Chooses text and picture by kind of error. Anything but an EkvErroBanco gives its plain text
// with the error picture. Oracle's ORA-02292 (child records exist) and ORA-00001 (duplicate key)
// are explained in words, with the original message beneath, and take the validation picture.
// Other database errors keep their own text. piImagem is set on each path.
QString TFkvMensagem::TextoErroSistema(const QString &psTituloJanela, const std::exception &E, int &piImagem)
{
    const QString LsMensagem = QString::fromUtf8(E.what());
    piImagem = CiImagemErro;
    if (!dynamic_cast<const EkvErroBanco *>(&E))
        return LsMensagem;

    QStringList LslLinhas;
    const QStringList LslOriginal = {QStringLiteral("Mensagem original:<br><i><color=\"clRed\">"), LsMensagem,
                                     QStringLiteral("</i></color>")};
    if (LsMensagem.contains(QLatin1String("ORA-02292"))) {
        LslLinhas << QStringLiteral("O registro atual está sendo utilizado como base de informações em "
                                    "outros módulos do sistema e não poderá ser apagado.<br>")
                  << LslOriginal;
        piImagem = CiImagemValidacao;
    } else if (LsMensagem.contains(QLatin1String("ORA-00001"))) {
        // The window title names what was being entered: with "Clientes" the sentence says that
        // the information typed for Clientes is already in the database.
        LslLinhas << QStringLiteral("A informação que digitou para <b>") + psTituloJanela +
                         QStringLiteral("</b> já está presente no banco de dados e não pode se repetir.<br>")
                  << LslOriginal;
        piImagem = CiImagemValidacao;
    } else {
        LslLinhas << LsMensagem;
    }
    // Reached by database errors only, and left out when the hook is unset or returns nothing.
    const QString LsSQL = Chama(Contexto().fUltimoSQL);
    if (!LsSQL.isEmpty())
        LslLinhas << QStringLiteral("SQL:") << LsSQL;
    return LslLinhas.join('\n');
}

// EkvErroTitulado is tested first because it brings its own window title and heading;
// psTituloJanela is then ignored. Other exceptions go through TextoErroSistema and are shown
// without a heading.
bool TFkvMensagem::ErroSistema(const QString &psTituloJanela, const std::exception &E)
{
    if (const auto *LpTitulado = dynamic_cast<const EkvErroTitulado *>(&E)) {
        MensagemErro(LpTitulado->sTituloJanela, LpTitulado->sTituloMensagem, QString::fromUtf8(E.what()));
        return false;
    }
    int LiImagem = CiImagemErro;
    const QString LsTexto = TextoErroSistema(psTituloJanela, E, LiImagem);
    Mensagem(psTituloJanela, QString(), LsTexto, LiImagem);
    return false;
}

bool TFkvMensagem::Confirmar(const QString &psTituloJanela, const QString &psTituloMensagem,
                             const QString &psMensagem)
{
    TFkvMensagem LDialogo(QApplication::activeWindow());
    LDialogo.PreparaMensagem(psTituloJanela, psTituloMensagem, psMensagem, -1);
    LDialogo.MostraBotoesSimNao(false);
    // Only Sim gives true; Não and closing the window both count as a refusal.
    return LDialogo.Executa() == mrYes;
}

bool TFkvMensagem::Excluir(const QString &psTituloJanela, const QString &psTituloMensagem,
                           const QString &psMensagem)
{
    TFkvMensagem LDialogo(QApplication::activeWindow());
    LDialogo.PreparaMensagem(psTituloJanela, psTituloMensagem, psMensagem, CiImagemExcluir);
    LDialogo.MostraBotoesSimNao(false);
    return LDialogo.Executa() == mrYes;
}

// Yes/No question with a comment field. Sim is refused while the comment is blank, but psResposta
// is filled on any answer, so after a No it may be empty or hold unfinished text.
bool TFkvMensagem::ConfirmarComJustificativa(const QString &psTituloJanela, const QString &psTituloMensagem,
                                             const QString &psMensagem, QString &psResposta)
{
    TFkvMensagem LDialogo(QApplication::activeWindow());
    LDialogo.PreparaMensagem(psTituloJanela, psTituloMensagem, psMensagem, -1);
    LDialogo.MostraBotoesSimNao(false);
    LDialogo.reMensagem->setReadOnly(true);
    // Shown before Executa, which gives it the focus; its being visible is also what switches on
    // the check in ConfirmaComComentario.
    LDialogo.edComentario->show();
    const int LiResultado = LDialogo.Executa();
    psResposta = LDialogo.edComentario->toPlainText();
    return LiResultado == mrYes;
}

int TFkvMensagem::Decidir(const QString &psTituloJanela, const QString &psTituloMensagem,
                          const QString &psMensagem)
{
    TFkvMensagem LDialogo(QApplication::activeWindow());
    LDialogo.PreparaMensagem(psTituloJanela, psTituloMensagem, psMensagem, -1);
    LDialogo.MostraBotoesSimNao(true);
    const int LiResultado = LDialogo.Executa();
    // Callers get mrYes, mrNo or mrCancel and nothing else; a scripted mrOk, for example, becomes
    // mrCancel.
    return LiResultado == mrYes || LiResultado == mrNo ? LiResultado : int(mrCancel);
}

// Sets the content directly instead of through PreparaMensagem, so there is no heading, picture or
// support button. True means "OK, entendi" was chosen; Fechar (mrClose) and the title bar
// (mrCancel) give false.
bool TFkvMensagem::MensagemAoUsuario(const QByteArray &psConteudoRTF)
{
    TFkvMensagem LDialogo(QApplication::activeWindow());
    LDialogo.setWindowTitle(QStringLiteral("ATENÇÃO!"));
    LDialogo.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Without this flag Executa would fix the height of the text and shrink the window, undoing
    // the resize below.
    LDialogo.FbTamanhoLivre = true;
    LDialogo.reMensagem->setHtml(kvRTF::ParaHtml(psConteudoRTF));
    LDialogo.reMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LDialogo.LigaBotao(LDialogo.bb1, LDialogo.acEntendi);
    LDialogo.LigaBotao(LDialogo.bb2, LDialogo.acFechar);
    LDialogo.bb2->show();
    LDialogo.resize(700, 400);
    return LDialogo.Executa() == mrOk;
}

void TFkvMensagem::InstruirUsuario(const QString &psTituloJanela, const QString &psTituloMensagem,
                                   const QString &psMensagem, int piLargura, int piAltura)
{
    TFkvMensagem LDialogo(QApplication::activeWindow());
    LDialogo.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    LDialogo.FbTamanhoLivre = true;
    // Must precede PreparaMensagem, which sees the button shown, keeps it and adds the e-mail
    // button.
    LDialogo.bbCopiarClipboard->show();
    LDialogo.PreparaMensagem(psTituloJanela, psTituloMensagem, psMensagem, -1);
    // The minimum width from the constructor still holds: a piLargura of 400 gives at least 575.
    LDialogo.resize(piLargura, piAltura);
    LDialogo.Executa();
}
