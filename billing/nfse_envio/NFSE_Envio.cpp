/*
 * Provides two variants of the NFS-e sending window over a common base, and the factory that picks
 * one. They differ in how they configure generation, which status texts they show and how they
 * cancel: the first lets the user choose a note's file and type a cancellation code, while the
 * second starts with its cancel button disabled and takes its batch limit from NFSERegras. The
 * component that does the actual work is owned by the window and reached through FpComponente.
 */
#include "NFSE_Envio.h"

#include "KOVAMensagem.h"

#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>

void TFNFSE_Envio::ConfiguraComponente(int piIDEmpresaFat)
{
    TFNFSEEnvio_Base::ConfiguraComponente(piIDEmpresaFat);
    ConfiguraGeracao(true);
}

QString TFNFSE_Envio::TextoStatus(TNFSEStatus peStatus) const
{
    // Statuses without a text here, such as ConsultandoSituacao or Substituindo, give an empty
    // string.
    switch (peStatus) {
    case TNFSEStatus::Enviando: return QStringLiteral("Enviando dados da NFSe...");
    case TNFSEStatus::ConsultandoLote: return QStringLiteral("Consultando...");
    case TNFSEStatus::Cancelando: return QStringLiteral("Enviando cancelamento de NFSe...");
    case TNFSEStatus::EnviandoEmail: return QStringLiteral("Enviando Email...");
    default: return QString();
    }
}

void TFNFSE_Envio::CancelarNFSeJanela()
{
    QFileDialog loDialogo(this, QStringLiteral("Selecione a NFSe"), FpComponente->Configuracao().sPastaSalvar,
                          QStringLiteral("Arquivos NFSe (*-NFSe.xml);;Arquivos XML (*.xml);;Todos os Arquivos (*.*)"));
    loDialogo.setObjectName(QStringLiteral("dlgSelecioneNFSe"));
    // Uses Qt's own dialog in place of the platform's.
    loDialogo.setOption(QFileDialog::DontUseNativeDialog);
    loDialogo.setFileMode(QFileDialog::ExistingFile);
    loDialogo.setDefaultSuffix(QStringLiteral("xml"));
    if (loDialogo.exec() != QDialog::Accepted || loDialogo.selectedFiles().isEmpty())
        return;
    const QString lsArquivo = loDialogo.selectedFiles().constFirst();
    try {
        // The note is loaded before the code is asked for, so an unreadable file that makes the
        // load throw ends the operation without a prompt.
        FpComponente->CarregarNFSe(lsArquivo);
        bool lbOk = false;
        const QString lsCodigo = QInputDialog::getText(this, QStringLiteral("Cancelar NFSe"),
                                                       QStringLiteral("Código de Cancelamento"), QLineEdit::Normal,
                                                       QString(), &lbOk);
        // lbOk tells a dismissed prompt from an accepted empty code: the former stops here, the
        // latter is still passed to CancelarNFSe.
        if (!lbOk)
            return;
        // Runs before the memos are touched: if it throws, control goes to the handler and none of
        // the lines below are written.
        FpComponente->CancelarNFSe(lsCodigo);
        memoDados->appendPlainText(QStringLiteral("Arquivo Carregado de: ") + lsArquivo);
        QFile loArquivo(lsArquivo);
        if (loArquivo.open(QIODevice::ReadOnly))
            memoResp->setPlainText(QString::fromUtf8(loArquivo.readAll()));
        memoDados->appendPlainText(QStringLiteral("Retorno do Cancelamento:"));
        memoDados->appendPlainText(QStringLiteral("Cód. Cancelamento: ") + FpComponente->Cancelamento().sCodigoCancelamento);
        MostraResposta(memoResp->toPlainText());
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
}

TFNFSE_EnvioV2::TFNFSE_EnvioV2(TkvOracleSession *poSessao, std::unique_ptr<INFSEComponente> poComponente, QWidget *poPai)
    : TFNFSEEnvio_Base(poSessao, std::move(poComponente), poPai)
{
    // Runs after the base constructor, which has to have created the button.
    btnCancelarNFSe->setEnabled(false);
}

void TFNFSE_EnvioV2::ConfiguraComponente(int piIDEmpresaFat)
{
    TFNFSEEnvio_Base::ConfiguraComponente(piIDEmpresaFat);
    ConfiguraGeracao(false);
}

int TFNFSE_EnvioV2::MaxNFEnvio() const { return NFSERegras::MaxNFEnvio(true, NomeProvedor()); }

QString TFNFSE_EnvioV2::TextoStatus(TNFSEStatus peStatus) const
{
    switch (peStatus) {
    case TNFSEStatus::Enviando: return QStringLiteral("Enviando RPS...");
    case TNFSEStatus::ConsultandoSituacao: return QStringLiteral("Consultando a Situação...");
    case TNFSEStatus::ConsultandoLote: return QStringLiteral("Consultando...");
    case TNFSEStatus::Cancelando: return QStringLiteral("Cancelando NFSe...");
    case TNFSEStatus::Substituindo: return QStringLiteral("Substituindo NFSe...");
    case TNFSEStatus::EnviandoEmail: return QStringLiteral("Enviando Email...");
    case TNFSEStatus::AguardandoProcesso: return QStringLiteral("Aguardando o Processo...");
    case TNFSEStatus::EnviandoWebService: return QStringLiteral("Enviando para o WebService...");
    // Statuses not listed above show no text.
    default: return QString();
    }
}

TFNFSEEnvio_Base *CriaMotorNFSE(int piVersaoEnvio, TkvOracleSession *poSessao, std::unique_ptr<INFSEComponente> poComponente,
                                QWidget *poPai)
{
    // Only version 1 selects the first variant; any other number, zero and negatives included,
    // gives the second. The component moves into the new window, leaving the caller's pointer
    // empty.
    if (piVersaoEnvio == 1)
        return new TFNFSE_Envio(poSessao, std::move(poComponente), poPai);
    return new TFNFSE_EnvioV2(poSessao, std::move(poComponente), poPai);
}
