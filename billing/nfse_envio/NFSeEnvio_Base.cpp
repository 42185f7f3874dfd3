/*
 * Drives one fiscal-document component from a dialog: the issuer's database row becomes the
 * component's configuration, and batch consults put their raw answer into the memos and a
 * temporary file. ConfiguraComponente has to fill the issuer map before ConfiguraGeracao runs,
 * since CNPJ, city code and TLS setting are read from that map. State changes of the component
 * come back through a signal to AoMudarStatus, which drives the shared status window. The
 * generations differ by the flag given to ConfiguraGeracao and by their overrides.
 */
#include "NFSeEnvio_Base.h"

#include "NFSE_EscolhaCertificado.h"
#include "NFSE_Envio_Status.h"

#include "KOVAMensagem.h"
#include "KOVAOracle.h"
#include "kvArquivos.h"
#include "kvConfiguracaoInstalacao.h"
#include "nfs_webs_certificado.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The issuer of an establishment, only where the establishment's company is released to the user.
const char *const CSQLEmpresa =
    "SELECT e.codempresa, e.v_cnpj, regexp_replace(coalesce(f.inscricaomunicipal, ''), '[^0-9]', '', 'g') AS v_inscmunicipal,"
    " e.v_nome, c.codestadocidade, c.codibgecidade, e.end_cidade, e.end_estado,"
    " (SELECT a.end_cep FROM vw_glb_pessoaendereco a WHERE a.codpessoa = e.codempresa"
    "   ORDER BY a.v_conspadrao DESC, a.item LIMIT 1) AS end_cep,"
    " e.v_consoptantesimples, c.fatoraliquota, c.nfse_ssltype"
    " FROM vw_glb_empresafat f"
    " JOIN vw_glb_usuarioempresa u ON u.v_codempresa = f.codempresa"
    " JOIN vw_glb_empresa e ON e.codempresa = f.codempresa"
    " JOIN vw_glb_estadocidade c ON c.codestadocidade = f.codestadocidade"
    " WHERE f.idempresafat = :IDEMPRESAFAT";
} // namespace

TFNFSEEnvio_Base::TFNFSEEnvio_Base(TkvOracleSession *poSessao, std::unique_ptr<INFSEComponente> poComponente,
                                   QWidget *poPai)
    : QDialog(poPai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      FpSessao(poSessao), FpComponente(std::move(poComponente))
{
    setObjectName(QStringLiteral("FNFSEEnvio"));
    setWindowTitle(QStringLiteral("Log de Envio de RPS"));
    // The dialog deletes itself when closed, so it has to be created with new, and its pointer
    // must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);

    gbConfiguracoes = new QGroupBox(QStringLiteral("Configurações"), this);
    auto *loBotoes = new QHBoxLayout(gbConfiguracoes);
    btnConsultarLote = new QPushButton(QStringLiteral("Consultar Lote"), gbConfiguracoes);
    btnCancelarNFSe = new QPushButton(QStringLiteral("Cancelar NFSe"), gbConfiguracoes);
    btnImprimirDANFSe = new QPushButton(QStringLiteral("Imprimir DANFSe"), gbConfiguracoes);
    btnImprimirDANFSe->setEnabled(false);
    loBotoes->addWidget(btnConsultarLote);
    loBotoes->addWidget(btnCancelarNFSe);
    loBotoes->addWidget(btnImprimirDANFSe);

    auto *loRps = new QGroupBox(QStringLiteral("Consulta RPS"), this);
    auto *loRpsLayout = new QHBoxLayout(loRps);
    loRpsLayout->addWidget(new QLabel(QStringLiteral("Número RPS"), loRps));
    edtNumeroRPS = new QLineEdit(loRps);
    edtNumeroRPS->setObjectName(QStringLiteral("edtNumeroRPS"));
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), loRps);
    loRpsLayout->addWidget(edtNumeroRPS);
    loRpsLayout->addWidget(btnConsultar);

    pgRespostas = new QTabWidget(this);
    auto *loRespostas = new QWidget(pgRespostas);
    auto *loRespLayout = new QVBoxLayout(loRespostas);
    memoResp = new QPlainTextEdit(loRespostas);
    memoResp->setObjectName(QStringLiteral("memoResp"));
    memoResp->setReadOnly(true);
    btnProcessar = new QPushButton(QStringLiteral("Processar"), loRespostas);
    loRespLayout->addWidget(memoResp);
    loRespLayout->addWidget(btnProcessar, 0, Qt::AlignRight);
    pgRespostas->addTab(loRespostas, QStringLiteral("Respostas"));
    memoRetornoWS = new QPlainTextEdit(pgRespostas);
    memoRetornoWS->setReadOnly(true);
    memoDados = new QPlainTextEdit(pgRespostas);
    memoDados->setReadOnly(true);
    pgRespostas->addTab(memoRetornoWS, QStringLiteral("Retorno Completo WS"));
    pgRespostas->addTab(memoDados, QStringLiteral("Dados"));
    // Pages are hidden by position, so the order of the addTab calls matters: 1 is the full answer
    // and 2 the data page. MostraResposta fills the full answer even while its page is hidden.
    pgRespostas->setTabVisible(1, false);
    pgRespostas->setTabVisible(2, false);

    auto *loLayout = new QVBoxLayout(this);
    loLayout->addWidget(gbConfiguracoes);
    loLayout->addWidget(loRps);
    loLayout->addWidget(pgRespostas, 1);
    resize(640, 480);

    // Only the name pattern is set here. The file comes into being at the first MostraResposta,
    // with unique characters in place of XXXXXX, and QTemporaryFile removes it when the dialog is
    // destroyed.
    FoArquivoResposta.setFileTemplate(QDir::tempPath() + QStringLiteral("/nfse-resposta-XXXXXX.xml"));

    connect(btnConsultarLote, &QPushButton::clicked, this, &TFNFSEEnvio_Base::ConsultarLoteJanela);
    connect(btnCancelarNFSe, &QPushButton::clicked, this, &TFNFSEEnvio_Base::CancelarNFSeJanela);
    connect(btnConsultar, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions leaving a slot, so a failed consult ends here as an error
        // message.
        try {
            ConsultarRPSNumero(edtNumeroRPS->text());
        } catch (const std::exception &E) {
            TFkvMensagem::ErroSistema(windowTitle(), E);
        }
    });
    connect(btnProcessar, &QPushButton::clicked, this, [this] {
        TFkvMensagem::Aviso(QStringLiteral("Consulta Lote RPS"), QStringLiteral("Resultado do lote ") + FsCodLote,
                            QString::number(FpComponente->Notas().size()) + QStringLiteral(" notas"));
    });
    connect(FpComponente.get(), &INFSEComponente::StatusMudou, this, &TFNFSEEnvio_Base::AoMudarStatus);
}

TFNFSEEnvio_Base::~TFNFSEEnvio_Base()
{
    // If the dialog goes away while the component is busy, no later idle state can reach
    // AoMudarStatus, and the shared status window would stay on screen.
    if (FpComponente && FpComponente->Status() != TNFSEStatus::Ocioso)
        TfrmStatus::Instancia().Esconde();
}

void TFNFSEEnvio_Base::SetHomologacao(bool pbValor)
{
    // The environment is worked out again at once, so a change made after the configuration
    // reaches the component without another ConfiguraComponente.
    FbHomologacao = pbValor;
    AplicaAmbiente();
}

// The serial number is cleared at the start of ConfiguraGeracao and written by
// SelecionarCertificado, so this reflects the latest selection.
bool TFNFSEEnvio_Base::CertificadoOK() const { return !FpComponente->Configuracao().sNumeroSerie.isEmpty(); }
QString TFNFSEEnvio_Base::NomeProvedor() const { return FpComponente->NomeProvedor(); }
QString TFNFSEEnvio_Base::CertificadoNumero() const { return FpComponente->Configuracao().sNumeroSerie; }
int TFNFSEEnvio_Base::MaxNFEnvio() const { return NFSERegras::MaxNFEnvio(false, NomeProvedor()); }

void TFNFSEEnvio_Base::ConsultarRPSNumero(const QString &psRPS)
{
    FpComponente->ConsultarNFSePorRps(psRPS, QStringLiteral("UNICA"), QStringLiteral("1"));
}

void TFNFSEEnvio_Base::ConfiguraComponente(int piIDEmpresaFat)
{
    FiIDEmpresaFAT = piIDEmpresaFat;
    // What belongs to the previous establishment is dropped before the query. When no row comes
    // back, because the id is unknown or the company is not released to the user, Empresa then
    // returns null values and not the former issuer's data.
    FbTudoOKParaEnvio = false;
    FaEmpresa.clear();
    TkvOracleQuery loQuery;
    loQuery.SetSession(FpSessao);
    loQuery.SetSQL(QString::fromLatin1(CSQLEmpresa));
    loQuery.DeclareVariable(QStringLiteral("IDEMPRESAFAT"));
    loQuery.SetVariable(QStringLiteral("IDEMPRESAFAT"), FiIDEmpresaFAT);
    loQuery.Execute();
    // Only the first row is taken. The names are stored in upper case because Empresa upper-cases
    // the name it looks up.
    if (!loQuery.Eof())
        for (int i = 0; i < loQuery.FieldCount(); ++i)
            FaEmpresa.insert(loQuery.FieldName(i).toUpper(), loQuery.Field(i));
}

void TFNFSEEnvio_Base::ConfiguraWS(int piAguarde, int piTentativas, int piIntervalo)
{
    NFSERegras::ConfiguraEspera(FpComponente->Configuracao(), piAguarde, piTentativas, piIntervalo);
}

void TFNFSEEnvio_Base::ConfiguraGeracao(bool pbPrimeiraGeracao)
{
    TNFSEConfiguracao &loConfiguracao = FpComponente->Configuracao();
    // With the thumbprint emptied, the selection below starts without the certificate of a
    // formerly configured issuer.
    loConfiguracao.sNumeroSerie.clear();
    loConfiguracao.sThumbprint.clear();
    loConfiguracao.sCNPJ = Empresa(QStringLiteral("V_CNPJ")).toString();
    loConfiguracao.sInscricaoMunicipal = Empresa(QStringLiteral("V_INSCMUNICIPAL")).toString();
    loConfiguracao.sRazaoSocial = Empresa(QStringLiteral("V_NOME")).toString();
    loConfiguracao.sTLSMinimo = NFSERegras::TLSMinimo(Empresa(QStringLiteral("NFSE_SSLTYPE")).toString());
    AplicaSegredos(pbPrimeiraGeracao);
    SelecionarCertificado(false);
    AplicaAmbiente();
    try {
        // The answer for the city decides TudoOKParaEnvio, and an exception here or in
        // DefinePastas counts as not ready and goes no further, so callers test the flag. The
        // certificate has no part in it; CertificadoOK tells that separately. With no issuer row
        // the city code passed is 0.
        FbTudoOKParaEnvio = FpComponente->DefineCidade(Empresa(QStringLiteral("CODIBGECIDADE")).toInt());
        // This follows the city because the per-provider schema path is built from sProvedor as it
        // stands at this moment.
        DefinePastas(pbPrimeiraGeracao);
    } catch (const std::exception &) {
        FbTudoOKParaEnvio = false;
    }
    gbConfiguracoes->setTitle(NomeProvedor());
}

void TFNFSEEnvio_Base::DefinePastas(bool pbSchemasPorProvedor)
{
    // The folder names are appended without a separator, so this path has to end with a slash.
    const QString lsTrabalho = kvArquivos::CaminhoTemporario();
    TNFSEConfiguracao &loConfiguracao = FpComponente->Configuracao();
    loConfiguracao.sPastaSalvar = lsTrabalho + QStringLiteral("RPS/");
    loConfiguracao.sPastaCancelamento = lsTrabalho + QStringLiteral("NFSE/Canc");
    loConfiguracao.sPastaNFSe = lsTrabalho + QStringLiteral("NFSE/");
    loConfiguracao.bSalvarArquivos = true;
    QString lsSchemas = TkvConfiguracaoInstalacao::Valor(QStringLiteral("NFSE"), QStringLiteral("PastaSchemas"));
    // A folder set in the installation settings wins over the one beside the application.
    if (lsSchemas.isEmpty())
        lsSchemas = kvArquivos::CaminhoAplicacao() + QStringLiteral("Schemas");
    // With /opt/app/Schemas as the base and a provider called ABC, the first generation gets
    // /opt/app/Schemas/ABC and the second just /opt/app/Schemas.
    loConfiguracao.sPastaSchemas =
        pbSchemasPorProvedor ? lsSchemas + QLatin1Char('/') + loConfiguracao.sProvedor : lsSchemas;
}

void TFNFSEEnvio_Base::AplicaAmbiente()
{
    // The database name takes part in the choice of environment together with the flag. Without a
    // session the query is skipped and the rule receives an empty name.
    QString lsBanco;
    if (FpSessao) {
        TkvOracleQuery loQuery;
        loQuery.SetSession(FpSessao);
        loQuery.SetSQL(QStringLiteral("SELECT current_database()"));
        loQuery.Execute();
        lsBanco = loQuery.FieldAsString(0);
    }
    FpComponente->Configuracao().eAmbiente = NFSERegras::Ambiente(FbHomologacao, lsBanco);
}

void TFNFSEEnvio_Base::AplicaSegredos(bool pbPrimeiraGeracao)
{
    const NFSERegras::TSegredos lSegredos = NFSERegras::Segredos(FiIDEmpresaFAT);
    TNFSEConfiguracao &loConfiguracao = FpComponente->Configuracao();
    // For the second generation these three are emptied, not left alone, so earlier values cannot
    // linger in the component.
    loConfiguracao.sUsuarioWeb = pbPrimeiraGeracao ? lSegredos.sUsuario : QString();
    loConfiguracao.sSenhaWeb = pbPrimeiraGeracao ? lSegredos.sSenha : QString();
    loConfiguracao.sFraseSecreta = pbPrimeiraGeracao ? lSegredos.sFraseSecreta : QString();
    loConfiguracao.sChaveAcesso = lSegredos.sChaveAcesso;
}

void TFNFSEEnvio_Base::SelecionarCertificado(bool pbForcar)
{
    TNFSEConfiguracao &loConfiguracao = FpComponente->Configuracao();
    // The shared pointer is held for the whole call, which keeps the repository alive while the
    // choice dialog is open.
    const std::shared_ptr<const TkvRepositorioCertificados> loRepositorio = TkvRepositorioCertificados::Instalacao();
    const NFSERegras::TEscolhaCertificado lEscolha = NFSERegras::SelecionaCertificado(
        *loRepositorio, Empresa(QStringLiteral("V_CNPJ")).toString(), loConfiguracao.sThumbprint, pbForcar,
        [this](const QList<TkvCertificado> &plCandidatos) { return TFNFSEEscolhaCertificado::Escolhe(plCandidatos, this); });
    // Both values are overwritten with whatever the selection returned, so an unsuccessful one
    // does not leave the former certificate in place.
    loConfiguracao.sThumbprint = lEscolha.sThumbprint;
    loConfiguracao.sNumeroSerie = lEscolha.sNumeroSerie;
    SetNFSEThumbprint(lEscolha.sThumbprint);
    // Neither case throws: the user gets at most one of the two warnings and the configuration
    // goes on. The mismatch is looked at only when a certificate was chosen.
    if (lEscolha.bNenhumEscolhido)
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("ATENÇÃO!"),
                            QStringLiteral("Não foi selecionado nenhum certificado válido. Com isso, não será possível o "
                                           "envio automático das RPS, será utilizado o processo alternativo."));
    else if (!lEscolha.bCNPJConfere)
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("ATENÇÃO!"),
                            QStringLiteral("O certificado escolhido não pertence ao CNPJ ")
                                + Empresa(QStringLiteral("V_CNPJ")).toString()
                                + QStringLiteral(". Será utilizado o processo alternativo."));
}

void TFNFSEEnvio_Base::ConsultarLote(const QString &psCodLote, const QString &psProtocolo)
{
    // The number is kept as the proposal for the next consult from the window. Errors of the
    // component pass on to the caller here, whereas ConsultarLoteJanela shows them itself.
    FsCodLote = psCodLote;
    // Notes of an earlier batch are dropped first, so they do not add to the count btnProcessar
    // shows.
    FpComponente->LimpaNotas();
    FpComponente->ConsultarLote(psCodLote, psProtocolo);
    MostraResposta(FpComponente->ConsultaLote().sXMLRetorno);
}

void TFNFSEEnvio_Base::ConsultarLoteJanela()
{
    bool lbOk = false;
    const QString lsLote = QInputDialog::getText(this, QStringLiteral("Consultar Lote"), QStringLiteral("Número do Lote"),
                                                 QLineEdit::Normal, FsCodLote, &lbOk);
    if (!lbOk)
        return;
    // Stored before the protocol is asked for, so a number typed here is proposed again even if
    // the second prompt is cancelled.
    FsCodLote = lsLote;
    const QString lsProtocolo = QInputDialog::getText(this, QStringLiteral("Consultar Lote"),
                                                      QStringLiteral("Número do Protocolo"), QLineEdit::Normal, QString(), &lbOk);
    if (!lbOk)
        return;
    try {
        FpComponente->LimpaNotas();
        // The component is called directly and not through the virtual ConsultarLote, so an
        // override of that method has no effect on this button.
        FpComponente->ConsultarLote(lsLote, lsProtocolo);
        MostraResposta(FpComponente->ConsultaLote().sXMLRetorno);
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
}

// The button is connected to this virtual method: TFNFSE_Envio runs its own override on a click,
// while TFNFSE_EnvioV2 keeps this empty body.
void TFNFSEEnvio_Base::CancelarNFSeJanela() {}

void TFNFSEEnvio_Base::MostraResposta(const QString &psXML)
{
    const QByteArray laUTF8 = psXML.toUtf8();
    memoResp->setPlainText(QString::fromUtf8(laUTF8));
    memoRetornoWS->setPlainText(QString::fromUtf8(laUTF8));
    // An empty name means the file was never created, so it is opened for the first time; later
    // calls reuse it and reopen it only if it was closed. When opening fails, the memos still show
    // the answer.
    if (FoArquivoResposta.fileName().isEmpty() ? FoArquivoResposta.open() : FoArquivoResposta.isOpen() || FoArquivoResposta.open()) {
        // The file stays open between answers, so it is cut to zero and rewound first; otherwise a
        // short answer would keep the tail of a longer one. The flush lets a reader of
        // ArquivoResposta see the text while the file is still open.
        FoArquivoResposta.resize(0);
        FoArquivoResposta.seek(0);
        FoArquivoResposta.write(memoResp->toPlainText().toUtf8());
        FoArquivoResposta.flush();
    }
}

void TFNFSEEnvio_Base::AoMudarStatus(TNFSEStatus peStatus)
{
    if (peStatus == TNFSEStatus::Ocioso) {
        TfrmStatus::Instancia().Esconde();
        return;
    }
    // A state without a text leaves the last message as it is, but pending events still run so
    // that the windows keep repainting.
    const QString lsTexto = TextoStatus(peStatus);
    if (!lsTexto.isEmpty())
        TfrmStatus::Instancia().Mostra(lsTexto);
    else
        QCoreApplication::processEvents();
}
