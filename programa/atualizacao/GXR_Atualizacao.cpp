/*
 * Decides which registered files need fetching and reports the outcome as a single situation.
 * VerificaAtualizacaoApp builds a module on the stack and runs VerificaArquivos in a wait window;
 * that walks the query's rows, where PrecisaBuscar fills FfArquivo and BuscaArquivo then fetches
 * by it. Both read the query's current row, so they must run in that order before the cursor
 * moves. FtSituacaoRetorno gathers the result over the rows. IniciaAtualizador is a separate later
 * step, for the caller to take once a new build has been fetched.
 */
#include "GXR_Atualizacao.h"

#include "Funcoes_Data.h"
#include "GXR_AWSS3.h"
#include "KOVAAguarde.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvArquivos.h"
#include "kvBilheteLogon.h"
#include "kvComparaVersao.h"
#include "kvControleAplicacao.h"
#include "kvOracleQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString CsTituloErro = QStringLiteral("Atualização do sistema com problema");

// Folder and file names are joined by plain concatenation further on, so "/opt/gxr" has to become
// "/opt/gxr/" first.
QString ComBarra(const QString &psPasta)
{
    return psPasta.endsWith(u'/') ? psPasta : psPasta + u'/';
}

}  // namespace

TdmGXR_Atualizacao::TdmGXR_Atualizacao(TkvOracleSession *poSessao, const QString &psPastaPrograma)
    : QBuscaArquivos(new TkvOracleQuery), FsPastaPrograma(ComBarra(psPastaPrograma))
{
    QBuscaArquivos->setObjectName(QStringLiteral("QBuscaArquivos"));
    QBuscaArquivos->SetSession(poSessao);
    // The view decides which rows a database offers and in which order.
    QBuscaArquivos->SetSQL(QStringLiteral(
        "SELECT codapp, dhatualizacao, caminho, v_arquivo, v_versao, md5, nomedoarquivo FROM vw_kova_app"));
}

TdmGXR_Atualizacao::~TdmGXR_Atualizacao()
{
    delete QBuscaArquivos;
}

TGXRSituacaoAtualizacao TdmGXR_Atualizacao::VerificaAtualizacaoApp(const QString &psSigla)
{
    return VerificaAtualizacaoApp(psSigla, kvArquivos::CaminhoAplicacao());
}

TGXRSituacaoAtualizacao TdmGXR_Atualizacao::VerificaAtualizacaoApp(const QString &psSigla, const QString &psPastaPrograma)
{
    // Without dmPrincipal the session is null; VerificaArquivos reports that as an error and the
    // answer stays gxr_tpAtualizado.
    TdmGXR_Atualizacao LModulo(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr, psPastaPrograma);
    LModulo.FsSigla = psSigla;
    try {
        TFkvAguarde::Aguarde(QStringLiteral("Verificando se há atualização para [U]") + psSigla + QStringLiteral("[/U]..."),
                             [&LModulo](QObject *) { LModulo.VerificaArquivos(); }, kvamDownLoad, true);
    } catch (const std::exception &E) {
        // The wait window itself failed; the rows were guarded inside.
        TFkvMensagem::ErroSistema(CsTituloErro, E);
    }
    // Read after the wait window returns. An error alone does not change it, so gxr_tpAtualizado
    // also comes back from a check that failed before a row set anything.
    return LModulo.FtSituacaoRetorno;
}

void TdmGXR_Atualizacao::VerificaArquivos()
{
    try {
        if (!QBuscaArquivos->Session())
            throw EInOutError(QStringLiteral("A verificação de atualizações precisa da sessão do banco de dados."));
        QBuscaArquivos->Execute();
        // The result of BuscaArquivo is not looked at: a file the user gives up on does not stop
        // the rows after it, while an exception from PrecisaBuscar ends the loop.
        for (; !QBuscaArquivos->Eof(); QBuscaArquivos->Next()) {
            if (!PrecisaBuscar())
                continue;
            TFkvAguarde::Aguarde(QStringLiteral("Atualizando [U]%1[/U] para versão [U]%2[/U]...")
                                     .arg(Coluna("v_arquivo"), Coluna("v_versao")),
                                 [this](QObject *) { BuscaArquivo(); }, kvamDownLoad, true);
        }
        QBuscaArquivos->Close();
    } catch (const std::exception &E) {
        // The remaining rows are not handled; the result keeps what earlier rows set.
        TFkvMensagem::ErroSistema(CsTituloErro, E);
    }
}

// Trimmed, so a column holding only blanks counts as empty in the tests on it.
QString TdmGXR_Atualizacao::Coluna(const char *psNome) const
{
    return QBuscaArquivos->FieldAsString(QLatin1String(psNome)).trimmed();
}

bool TdmGXR_Atualizacao::PrecisaBuscar()
{
    // Paths come from the database: they must stay inside the program folder.
    const QString LsArquivo = QDir::cleanPath(QString(Coluna("v_arquivo")).replace(u'\\', u'/'));
    // Tested after the separators are unified and the path is reduced: "lib\..\..\x" has become
    // "../x" and is refused, while "a/../b" is simply "b".
    if (LsArquivo.isEmpty() || QDir::isAbsolutePath(LsArquivo) || LsArquivo == u"." || LsArquivo.startsWith(QStringLiteral("../"))
        || LsArquivo == u"..")
        throw EInOutError(QStringLiteral("Arquivo de atualização com caminho inválido: %1").arg(Coluna("v_arquivo")));
    kvTypes::PreencheInfoArquivo(FsPastaPrograma + LsArquivo, FfArquivo);
    // Only whether caminho is empty matters, not its text: empty sends the file to the download
    // folder, anything else to the installed copy's own path.
    FfArquivo.AlternateName = Coluna("caminho").isEmpty()
        ? FsPastaPrograma + TdmGXR_AWSS3::CPastaAtualizacao + u'/' + LsArquivo
        : FfArquivo.FullName;

    const QFileInfo LInstalado(FfArquivo.FullName);
    // A file that is not installed is fetched whatever its version or date.
    if (!LInstalado.exists())
        return true;
    FfArquivo.DateTime = Funcoes_Data::QDateTimeToDateTime(LInstalado.lastModified());
    const QString LsVersao = Coluna("v_versao");
    // A published version decides alone; the dates below count only when the column is empty.
    if (!LsVersao.isEmpty())
        return CompararVersao(FfArquivo.Version, LsVersao);
    // Without a published version, only a publication after the installed copy was written
    // is fetched; the fetched copy is newer than the row, so it is fetched once.
    const QDateTime LdPublicacao = QBuscaArquivos->Field(QStringLiteral("dhatualizacao")).toDateTime();
    // A copy written on 12 March is kept against a publication of 10 March. A null date never asks
    // for a fetch.
    return LdPublicacao.isValid() && LdPublicacao > LInstalado.lastModified();
}

bool TdmGXR_Atualizacao::CompararVersao(const QString &psLocal, const QString &psPublicada)
{
    switch (kvComparaVersao(psLocal, psPublicada)) {
    case TkvDecisaoVersao::Atualizar:
        return true;
    case TkvDecisaoVersao::Recusar:
        // A refusal skips this row's file but does not end the loop; later rows are still compared
        // and may be fetched.
        DefineSituacao(gxr_tpNaoAutorizado);
        return false;
    case TkvDecisaoVersao::Manter:
        break;
    }
    return false;
}

void TdmGXR_Atualizacao::DefineSituacao(TGXRSituacaoAtualizacao ptSituacao)
{
    // A refusal stands, whatever later rows fetch.
    if (FtSituacaoRetorno != gxr_tpNaoAutorizado)
        FtSituacaoRetorno = ptSituacao;
}

QString TdmGXR_Atualizacao::CaminhoAtualizador(const QString &psPastaPrograma)
{
    // CaminhoAplicacao() is joined as it comes, so it must end with "/"; a folder passed in may
    // lack it.
    const QString LsPasta = psPastaPrograma.isEmpty() ? kvArquivos::CaminhoAplicacao() : ComBarra(psPastaPrograma);
    return LsPasta + TdmGXR_AWSS3::CPastaAtualizacao + u'/' + CsNomeAtualizador;
}

bool TdmGXR_Atualizacao::IniciaAtualizador()
{
    const QFileInfo LAtualizador(CaminhoAtualizador());
    // Tested before the logon file is issued, so that none is written for an updater that is
    // missing or not executable.
    if (!LAtualizador.isFile() || !LAtualizador.isExecutable())
        return false;
    QStringList LslArgumentos;
    try {
        // The logon travels in a one-time file; the updater hands it on to the restarted GXR.
        if (kvControleAplicacao)
            LslArgumentos = kvBilheteLogon::Emite(kvControleAplicacao->DadosLogon());
    } catch (const EInOutError &) {
        return false;
    }
    LslArgumentos << QStringLiteral("pid=%1").arg(QCoreApplication::applicationPid());
    // Detached, so the updater outlives this process. True means only that it started: the caller
    // still has to close the program.
    return QProcess::startDetached(LAtualizador.absoluteFilePath(), LslArgumentos, LAtualizador.absolutePath());
}

void TdmGXR_Atualizacao::AvisaNaoAutorizado(const QString &psBanco)
{
    TFkvMensagem::Mensagem(
        QStringLiteral("Atualização do GXR"), QStringLiteral("Executável não compatível, acesso não autorizado."),
        QStringLiteral("A base de dados <b>") + psBanco
            + QStringLiteral("</b> ainda não foi atualizada com a versão mais recente do GXR, por motivos de segurança "
                             "o acesso utilizando a versão do seu executável foi bloqueada. Tente utilizar a versão "
                             "anterior do GXR."));
}
