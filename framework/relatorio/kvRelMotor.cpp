/*
 * Runs a report definition and keeps the prepared document for preview, printing and export. Two
 * copies of the definition are held: FDefinicao is what is loaded and saved, FExecucao is what a
 * run may change, and each run starts by copying the first over the second. Prepara has to succeed
 * before CriaPrevia, Visualiza, Imprime or the exports have anything to work on; without a
 * document they do nothing. Generation errors travel as exceptions up to Prepara or the preview's
 * redo, which show them, while files and exports throw to their caller.
 */
#include "kvRelMotor.h"

#include "kvServicosDados.h"
#include "KOVAControleAcesso.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvRelDesenho.h"
#include "kvRelDialogo.h"
#include "kvRelExecucao.h"
#include "kvRelFonteSessao.h"
#include "kvRelPlanilha.h"
#include "kvRelPrevia.h"
#include "kvOracleSession.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace {

const QString CsTituloErro = QStringLiteral("Geração de relatório");

// Empty when there is no access control instance.
QString NomeUsuario()
{
    if (TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia())
        return LpAcesso->DadosUsuario().Nome;
    return QString();
}

}  // namespace

// A dataset of the run under way, as the main data module re-points it.
class TkvRelMotor::TConsulta : public IkvConsultaRelatorio {
public:
    // Keeps an index and not a pointer to the dataset, because FExecucao is assigned anew on each
    // run and its elements may move.
    TConsulta(TkvRelMotor &pMotor, int piIndice) : FMotor(pMotor), FiIndice(piIndice) {}
    QString Nome() const override { return Dados().sNome; }
    bool TrocaSQL() const override { return Dados().bTrocaSQL; }
    bool TrocaFiltro() const override { return Dados().bTrocaFiltro; }
    QString SQL() const override { return Dados().sSQL; }
    // Reaches the run's copy only: the saved definition keeps its own SQL, and the next run starts
    // from that again.
    void SetSQL(const QString &psSQL) override { FMotor.FExecucao.aDados[FiIndice].sSQL = psSQL; }

private:
    const TkvRelDados &Dados() const { return FMotor.FExecucao.aDados[FiIndice]; }
    TkvRelMotor &FMotor;
    int FiIndice;
};

TkvRelMotor::TkvRelMotor(TkvOracleSession *poSessao) : FpSessao(poSessao) {}

TkvRelMotor::~TkvRelMotor() = default;

void TkvRelMotor::Limpa()
{
    FDefinicao = TkvRelDefinicao();
    FExecucao = FDefinicao;
    FaConsultas.clear();
    FoDocumento.reset();
}

void TkvRelMotor::CarregaDefinicao(const QByteArray &paDefinicao)
{
    FDefinicao = TkvRelDefinicao::Le(paDefinicao);
    // Filled at load already, so that Consultas lists the datasets before the first run.
    FExecucao = FDefinicao;
}

QByteArray TkvRelMotor::Definicao() const { return FDefinicao.Grava(); }

void TkvRelMotor::CarregaArquivo(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o relatório %1: %2")
                                     .arg(psArquivo, LArquivo.errorString())
                                     .toStdString());
    CarregaDefinicao(LArquivo.readAll());
}

void TkvRelMotor::SalvaArquivo(const QString &psArquivo)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure at any
    // of these steps leaves an existing report as it was.
    QSaveFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(Definicao()) < 0 || !LArquivo.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o relatório %1: %2")
                                     .arg(psArquivo, LArquivo.errorString())
                                     .toStdString());
}

QList<IkvConsultaRelatorio *> TkvRelMotor::Consultas()
{
    // The wrappers are rebuilt only when the number of datasets changes; otherwise the same
    // pointers stay good across runs. The engine owns them, and Limpa or a rebuild invalidates
    // those already handed out.
    if (FaConsultas.size() != FExecucao.aDados.size()) {
        FaConsultas.clear();
        for (int i = 0; i < int(FExecucao.aDados.size()); ++i)
            FaConsultas.push_back(std::make_unique<TConsulta>(*this, i));
    }
    QList<IkvConsultaRelatorio *> LaConsultas;
    for (const auto &LpConsulta : FaConsultas)
        LaConsultas.append(LpConsulta.get());
    return LaConsultas;
}

std::shared_ptr<const TkvRelDocumento> TkvRelMotor::Executa(const std::optional<QPageLayout> &pPagina)
{
    FExecucao = FDefinicao;
    // A page chosen in the preview replaces the size, orientation and margins for this run alone;
    // FDefinicao keeps its own.
    if (pPagina) {
        const QSizeF LTamanho = pPagina->pageSize().size(QPageSize::Millimeter);
        FExecucao.oPagina.eTamanho = pPagina->pageSize().id();
        FExecucao.oPagina.eOrientacao = pPagina->orientation();
        FExecucao.oPagina.mMargens = pPagina->margins(QPageLayout::Millimeter);
        Q_UNUSED(LTamanho);
    }
    // Called after the copy, since SQL set through Consultas any earlier would be overwritten, and
    // before the dialog and the datasets are used.
    if (OnBeginDoc)
        OnBeginDoc();
    std::unique_ptr<TFkvRelDialogo> LpDialogo;
    if (FExecucao.oDialogo.bExiste) {
        LpDialogo = std::make_unique<TFkvRelDialogo>(FExecucao.oDialogo);
        // Cancelling is not an error: the null result makes Prepara return false without a
        // message.
        if (!LpDialogo->Executa())
            return nullptr;
    }
    // The session given to the constructor takes precedence over the main data module's.
    TkvRelFonteSessao LFonte(FpSessao ? FpSessao : (dmPrincipal ? dmPrincipal->SessaoORCL : nullptr));
    TkvRelExecucao LExecucao(FExecucao, LFonte);
    // OnGetValue is looked up at each call, and without a handler the value stays as it was passed
    // in.
    LExecucao.fValorVariavel = [this](const QString &psNome, QVariant &pvValor) {
        if (OnGetValue)
            OnGetValue(psNome, pvValor);
    };
    LExecucao.fParametroVariante = OnGetParams;
    // The values are read from the widgets while the report runs, so the closed dialog has to stay
    // alive until this method ends.
    if (LpDialogo)
        LExecucao.fValorControle = [&LpDialogo](const QString &psNome, QVariant &pvValor) {
            return LpDialogo->Valor(psNome, pvValor);
        };
    if (dmPrincipal) {
        dmPrincipal->carregaLogosRelatorios();
        LExecucao.oLogo = dmPrincipal->imgLogoRelatorio();
    }
    std::shared_ptr<const TkvRelDocumento> LoDocumento;
    IkvAguarde::Executa(
        QStringLiteral("Preparando relatório..."),
        [&] { LoDocumento = std::make_shared<const TkvRelDocumento>(LExecucao.Executa()); }, kvamBancoLendo, true);
    return LoDocumento;
}

bool TkvRelMotor::Prepara()
{
    try {
        FoDocumento = Executa(std::nullopt);
    } catch (const std::exception &E) {
        // Drops the pages of an earlier run, so a failure can't leave old output to be printed or
        // exported.
        FoDocumento.reset();
        // Escaped because database messages may contain characters such as < that would be taken
        // for markup.
        TFkvMensagem::MensagemErro(CsTituloErro, QStringLiteral("Não foi possível gerar o relatório solicitado."),
                                   QString::fromUtf8(E.what()).toHtmlEscaped());
    }
    return FoDocumento != nullptr;
}

TFkvRelPrevia *TkvRelMotor::CriaPrevia(QWidget *poPai)
{
    if (!FoDocumento)
        return nullptr;
    auto *LpPrevia = new TFkvRelPrevia(FoDocumento, poPai);
    LpPrevia->SetDadosPDF(FDefinicao.sNome, FDefinicao.sNome, NomeUsuario());
    // A page change repeats the whole run, OnBeginDoc and the parameter dialog included. If it
    // throws, the assignment never happens and FoDocumento keeps the previous pages.
    LpPrevia->fRefaz = [this](const QPageLayout &pPagina) -> std::shared_ptr<const TkvRelDocumento> {
        try {
            return FoDocumento = Executa(pPagina);
        } catch (const std::exception &E) {
            TFkvMensagem::MensagemErro(CsTituloErro, QStringLiteral("Não foi possível gerar o relatório solicitado."),
                                       QString::fromUtf8(E.what()).toHtmlEscaped());
            return nullptr;
        }
    };
    return LpPrevia;
}

void TkvRelMotor::Visualiza()
{
    TFkvRelPrevia *LpPrevia = CriaPrevia();
    if (!LpPrevia)
        return;
    // Not modal: the preview lives on its own and keeps its prepared pages.
    LpPrevia->fRefaz = nullptr;
    // Nobody keeps the pointer after this method, so the window has to delete itself when closed.
    LpPrevia->setAttribute(Qt::WA_DeleteOnClose);
    LpPrevia->setWindowFlag(Qt::Window);
    LpPrevia->show();
}

void TkvRelMotor::Imprime()
{
    if (FoDocumento) {
        // A preview that is never shown serves just to reach its print routine.
        TFkvRelPrevia LPrevia(FoDocumento);
        LPrevia.Imprime();
    }
}

void TkvRelMotor::ExportaPDF(const QString &psArquivo, const QString &psAssunto, const QString &psTitulo)
{
    QString LsErro;
    // With no document the condition stops at its first test: no file is written and nothing is
    // thrown.
    if (FoDocumento && !FoDocumento->ExportaPDF(psArquivo, psTitulo, psAssunto, NomeUsuario(), LsErro))
        throw std::runtime_error(LsErro.toStdString());
}

void TkvRelMotor::ExportaXLS(const QString &psArquivo, const QString &psTitulo)
{
    QString LsErro;
    if (FoDocumento && !kvRelExportaPlanilha(*FoDocumento, psArquivo, psTitulo, LsErro))
        throw std::runtime_error(LsErro.toStdString());
}

void TkvRelMotor::Edita(QWidget *poHospedeiro, std::function<bool(bool pbSalvarComo)> pfSalvar)
{
    auto *LpDesenho = new TFkvRelDesenho(*this, std::move(pfSalvar), poHospedeiro);
    // Inside a host the designer is only shown and the call returns at once; without one it runs
    // through its own Executa and is deleted on closing. It works on this engine by reference, so
    // the engine must outlive it.
    if (poHospedeiro) {
        LpDesenho->show();
        return;
    }
    LpDesenho->setAttribute(Qt::WA_DeleteOnClose);
    LpDesenho->Executa();
}
