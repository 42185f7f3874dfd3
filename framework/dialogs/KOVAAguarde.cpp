/*
 * Runs a long operation synchronously on the calling thread while a small window tells the user to
 * wait. The shorter static Aguarde calls lead to the last one, which builds the window, prepares
 * its text, lets the observer see it, runs the operation and closes it. The operation receives the
 * window as its argument and can report progress on it; each report processes pending events,
 * which is what repaints the screen meanwhile. Two adapters at the top offer this window and the
 * message dialog through the data layer's interfaces, once InstalaDialogosDoSistema has run.
 */
#include "KOVAAguarde.h"

#include "Biblioteca_RE.h"
#include "KOVAMensagem.h"
#include "KOVA_EnviaEmail.h"
#include "kvImagensDialogo.h"
#include "kvIndicadorAtividade.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

struct TMotivo {
    const char *sTexto;
    const char *sImagem;  // empty: no picture
};

// Indexed directly by the TkvAguardeMotivo value, so the entries must follow the order of that
// enumeration, and a new reason needs its entry here.
const TMotivo CMotivos[] = {
    {"O processo solicitado está em execução.", ""},
    {"Aguardando cálculo sendo efetuado no servidor de banco de dados.", "aguarde-banco-espera"},
    {"Validando dados de logon informados.", "aguarde-logon"},
    {"Localizando dados no servidor de banco de dados.", "aguarde-banco-lendo"},
    {"Gravando dados no servidor de banco de dados.", "aguarde-banco-gravando"},
    {"Construindo ambiente do GXR.", "aguarde-gxr"},
    {"Copiando arquivo do servidor para o seu computador.", "aguarde-download"},
    {"Copiando arquivo do seu computador para o servidor.", "aguarde-upload"},
};

std::function<void(TFkvAguarde &)> &Observador()
{
    // Created at the first call and empty until DefineObservador sets it; returning a reference
    // lets that method replace it in place.
    static std::function<void(TFkvAguarde &)> SObservador;
    return SObservador;
}

class TAguardeDoSistema : public IkvAguarde {
public:
    void Aguarde(const QString &psTitulo, const std::function<void()> &pOperacao, TkvAguardeMotivo peMotivo,
                 bool pbMostrar) override
    {
        // Wraps an operation without parameters as one that takes the window and ignores it.
        // Capturing by reference is enough because Aguarde returns only after the operation has
        // ended.
        TFkvAguarde::Aguarde(psTitulo, [&pOperacao](QObject *) { pOperacao(); }, peMotivo, pbMostrar);
    }
};

class TMensagemErroDoSistema : public IkvMensagemErro {
public:
    void MensagemErro(const QString &psTituloJanela, const QString &psCabecalho, const QString &psTexto,
                      const QString &psComplemento) override
    {
        TFkvMensagem::MensagemErro(psTituloJanela, psCabecalho, psTexto, psComplemento);
    }
};

}  // namespace

TFkvAguarde::TFkvAguarde(QWidget *poPai) : QDialog(poPai)
{
    setObjectName(QStringLiteral("FkvAguarde"));
    setWindowTitle(QStringLiteral("Processamento em andamento..."));
    // With CustomizeWindowHint only the listed decorations are asked for, so the title bar has no
    // close button while the operation runs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    dxLayoutItemMensagem = new QLabel(this);
    dxLayoutItemMensagem->setObjectName(QStringLiteral("dxLayoutItemMensagem"));
    dxLayoutItemMensagem->setTextFormat(Qt::RichText);
    aiAtividade = new TkvIndicadorAtividade(this);
    aiAtividade->setObjectName(QStringLiteral("aiAtividade"));
    pbAguarde = new QProgressBar(this);
    pbAguarde->setObjectName(QStringLiteral("pbAguarde"));
    pbAguarde->setTextVisible(false);
    // Stays hidden until the operation announces a number of steps in progressoDefineMaximo.
    pbAguarde->hide();
    imAguarde = new QLabel(this);
    imAguarde->setObjectName(QStringLiteral("imAguarde"));
    imAguarde->setFixedSize(65, 65);
    imAguarde->hide();
    memoMensagem = new QTextEdit(this);
    memoMensagem->setObjectName(QStringLiteral("memoMensagem"));
    memoMensagem->setReadOnly(true);
    // Tall enough for the whole message at the system's small font.
    memoMensagem->setFont(QFont(QStringLiteral("Verdana"), 8));
    memoMensagem->setFixedHeight(96);
    memoMensagem->setFrameShape(QFrame::NoFrame);
    memoMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette LPaleta = memoMensagem->palette();
    // Gives the text box the window's own background, so that it looks like a label rather than a
    // field.
    LPaleta.setColor(QPalette::Base, palette().color(QPalette::Window));
    memoMensagem->setPalette(LPaleta);

    auto *LMensagem = new QHBoxLayout;
    LMensagem->addWidget(imAguarde);
    LMensagem->addWidget(memoMensagem, 1);
    auto *LRaiz = new QVBoxLayout(this);
    // The dialog always takes the size its layout asks for, so it grows when the picture or the
    // progress bar is shown, and the user cannot resize it.
    LRaiz->setSizeConstraint(QLayout::SetFixedSize);
    LRaiz->addWidget(dxLayoutItemMensagem);
    LRaiz->addWidget(aiAtividade);
    LRaiz->addWidget(pbAguarde);
    LRaiz->addLayout(LMensagem);
    memoMensagem->setFixedWidth(420);
    aiAtividade->Inicia();
}

QString TFkvAguarde::TextoMotivo(TkvAguardeMotivo piMotivo)
{
    return QString::fromUtf8(CMotivos[piMotivo].sTexto);
}

void TFkvAguarde::Prepara(const QString &psTitulo, TkvAguardeMotivo piMotivo)
{
    memoMensagem->clear();
    const TMotivo &LMotivo = CMotivos[piMotivo];
    // For kvamNenhum the picture stays hidden, as the constructor left it, and the text takes the
    // room.
    if (piMotivo != kvamNenhum) {
        imAguarde->setPixmap(ImagemDialogo(QLatin1String(LMotivo.sImagem), 64));
        imAguarde->show();
    }
    dxLayoutItemMensagem->setText(TkvHtmlToRichText::ColchetesParaHtml(psTitulo));
    TkvHtmlToRichText::PreencheTexto(
        memoMensagem,
        QStringLiteral("<color=\"clBlue\">") + QString::fromUtf8(LMotivo.sTexto) +
            QStringLiteral("</color><br><br>Durante o processamento o sistema não responderá às ações por "
                           "estar ocupado.<br>Se receber o aviso \"<b>O sistema não está respondendo</b>\", "
                           "não interrompa o sistema, pois ele está trabalhando."));
    // Leaves the view at the top of the text; with the scroll bar off, the user has no bar to
    // bring it back.
    memoMensagem->moveCursor(QTextCursor::Start);
}

void TFkvAguarde::Aguarde(const TkvEventoNotifica &poProcesso, TkvAguardeMotivo piMotivo, bool pbMostrar)
{
    Aguarde(QStringLiteral("Aguarde, sistema processando informações"), poProcesso, piMotivo, pbMostrar);
}

void TFkvAguarde::Aguarde(const QString &psTitulo, const TkvEventoNotifica &poProcesso,
                          TkvAguardeMotivo piMotivo, bool pbMostrar)
{
    // The caller did not ask for the window, so its address is dropped here; the operation still
    // gets it as its argument.
    TFkvAguarde *LJanela = nullptr;
    Aguarde(psTitulo, poProcesso, piMotivo, pbMostrar, LJanela);
}

void TFkvAguarde::Aguarde(const QString &psTitulo, const TkvEventoNotifica &poProcesso,
                          TkvAguardeMotivo piMotivo, bool pbMostrar, TFkvAguarde *&poProgressoAguarde)
{
    // The window lives on the stack: whatever the operation raises, it is gone on return.
    TFkvAguarde LJanela(QApplication::activeWindow());
    // Set before the operation starts, so that the operation can use the caller's pointer. It must
    // not be used after the return, when the window no longer exists.
    poProgressoAguarde = &LJanela;
    LJanela.FoProcesso = poProcesso;
    LJanela.Prepara(psTitulo, piMotivo);
    if (pbMostrar)
        LJanela.show();
    // Called even when pbMostrar is false and the window is not visible.
    if (Observador())
        Observador()(LJanela);
    // Lets the window paint itself now, since the operation then holds the thread until it reports
    // progress.
    QApplication::processEvents();
    LJanela.pbAguarde->setValue(0);
    // A range from 0 to 0 puts the bar in its busy state until progressoDefineMaximo gives it a
    // real one.
    LJanela.pbAguarde->setMaximum(0);
    // An empty operation is accepted: the window is just prepared and closed.
    if (LJanela.FoProcesso) {
        LJanela.FoProcesso(&LJanela);
        QApplication::processEvents();
    }
    LJanela.close();
}

void TFkvAguarde::progressoDefineMaximo(int piMaximo)
{
    pbAguarde->setMaximum(piMaximo);
    // Starts again from zero, so an operation with several phases can call this once for each.
    // With a maximum of 4, four calls of progressoPasso fill the bar.
    pbAguarde->setValue(0);
    pbAguarde->show();
    QApplication::processEvents();
}

void TFkvAguarde::progressoPasso()
{
    // QProgressBar ignores a value above its maximum, so extra steps leave the bar full.
    pbAguarde->setValue(pbAguarde->value() + 1);
    aiAtividade->Avanca();
    // Delivers whatever is pending, user input included, so other handlers may run in the middle
    // of the operation at this point.
    QApplication::processEvents();
}

void TFkvAguarde::DefineObservador(std::function<void(TFkvAguarde &)> pObservador)
{
    // An empty function removes the observer, as Aguarde tests it before the call.
    Observador() = std::move(pObservador);
}

void InstalaDialogosDoSistema()
{
    // Static, so the addresses handed over below stay valid until the program ends, and a second
    // call passes the same objects again.
    static TAguardeDoSistema SAguarde;
    static TMensagemErroDoSistema SMensagem;
    IkvAguarde::Instala(&SAguarde);
    IkvMensagemErro::Instala(&SMensagem);
    InstalaEmailSuporte();
}
