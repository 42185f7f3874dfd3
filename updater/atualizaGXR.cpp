/*
 * Replaces the GXR program with the copy lying beside the updater and starts it again. A timer
 * drives everything: each tick checks whether the calling process has ended, then swaps the file,
 * then starts the program. Any step that cannot be done leaves FbEncerrado unset, and that makes
 * the next tick try again.
 */
#include "atualizaGXR.h"

#include "kvSubstituicaoPrograma.h"
#include "kvTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QProcess>
#include <QTimer>

namespace {

const QString CsPrograma = QStringLiteral("GXR");

QLabel *NovoRotulo(const char *psNome, QWidget *poPai, const QString &psTexto = QString())
{
    auto *LRotulo = new QLabel(psTexto, poPai);
    LRotulo->setObjectName(QLatin1String(psNome));
    return LRotulo;
}

}  // namespace

TFAtualizaGXR::TFAtualizaGXR(const QStringList &pslArgumentos, const QString &psCaminho, QWidget *poPai)
    : QWidget(poPai), FChamada(TkvChamadaAtualizador::Le(pslArgumentos))
{
    setObjectName(QStringLiteral("FAtualizaGXR"));
    setWindowTitle(QStringLiteral("Atualizando sistema GXR..."));
    // cleanPath drops a trailing slash, so exactly one is added back, and chopped(1) removes it
    // again to reach the parent folder. For /opt/gxr/novo the new file is /opt/gxr/novo/GXR and
    // the one replaced is /opt/gxr/GXR.
    FsCaminho = QDir::cleanPath(psCaminho.isEmpty() ? QCoreApplication::applicationDirPath() : psCaminho) + u'/';
    FsCaminhoGXR = QFileInfo(FsCaminho.chopped(1)).absolutePath() + u'/';
    FsDe = FsCaminho + CsPrograma;
    FsPara = FsCaminhoGXR + CsPrograma;

    lbTentativa = NovoRotulo("lbTentativa", this, QStringLiteral("1"));
    lbCopiaDe = NovoRotulo("lbCopiaDe", this);
    lbCopiaPara = NovoRotulo("lbCopiaPara", this);
    lbAcao = NovoRotulo("lbAcao", this);
    lbAcao->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    auto *LLayout = new QFormLayout(this);
    LLayout->addRow(QStringLiteral("Tentativa:"), lbTentativa);
    LLayout->addRow(NovoRotulo("lbAguarde", this, QStringLiteral("Aguarde encerramento do GXR...")));
    LLayout->addRow(lbCopiaDe);
    LLayout->addRow(lbCopiaPara);
    LLayout->addRow(lbAcao);
    // Fixed single border: the paths wrap inside a fixed width.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedWidth(520);
    for (QLabel *LRotulo : {lbCopiaDe, lbCopiaPara, lbAcao})
        LRotulo->setWordWrap(true);

    timerTentativa = new QTimer(this);
    timerTentativa->setObjectName(QStringLiteral("timerTentativa"));
    timerTentativa->setInterval(1000);
    connect(timerTentativa, &QTimer::timeout, this, &TFAtualizaGXR::timerTentativaTimer);
    timerTentativa->start();
}

void TFAtualizaGXR::timerTentativaTimer()
{
    // Stopped during the attempt, so the next one comes a full second after this one ends, however
    // long the copy takes.
    timerTentativa->stop();
    ++FiTentativa;
    lbTentativa->setText(QString::number(FiTentativa));
    Atualizando();
    if (!FbEncerrado)
        timerTentativa->start();
}

void TFAtualizaGXR::Atualizando()
{
    // Nothing is touched while the caller still runs, as its program file may be in use.
    if (kvProcessoAtivo(FChamada.iPid))
        return;
    lbCopiaDe->setText(QStringLiteral("de: ") + FsDe);
    lbCopiaPara->setText(QStringLiteral("para: ") + FsPara);
    try {
        TkvSubstituicaoPrograma(FsDe, FsPara).Substitui();
    } catch (const EInOutError &E) {
        lbAcao->setText(QStringLiteral("Não foi possível apagar versão atual do GXR"));
        lbAcao->setToolTip(QString::fromUtf8(E.what()));
        // Returning here skips the restart; the timer repeats the replacement.
        return;
    }
    ReiniciaSistema();
}

bool TFAtualizaGXR::ReiniciaSistema()
{
    // The program at its fixed place, never "the newest file whose name begins with GXR":
    // the kept copy of the old program would match that too.
    const QFileInfo LPrograma(FsPara);
    if (!LPrograma.isFile()) {
        lbAcao->setText(QStringLiteral("GXR não encontrado"));
        return false;
    }
    // As in the original, a failed start is not reported: the updater ends in any case.
    const bool LbIniciou = QProcess::startDetached(FsPara, FChamada.slRepassar, FsCaminhoGXR);
    // Must be set before control returns to timerTentativaTimer, which would otherwise start the
    // timer again on a closed window.
    FbEncerrado = true;
    timerTentativa->stop();
    close();
    return LbIniciou;
}
