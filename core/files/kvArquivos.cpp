/*
 * Finds folders, versions and files, starts programs and downloads over HTTP, through static
 * functions with no object behind them. Two function-local statics hold what callers can change
 * between calls: the opener that Executar hands documents to, and the time limit that Download
 * reads. Versions come from a mark inside ELF files or from a manifest beside the file, and both
 * pass through NormalizaVersao, so they compare in one form. Execute and the listings share
 * ArquivosDaMascara, which settles what counts as a match. Failures surface as an EInOutError, as
 * a false or empty result or, from Download, as a message text.
 */
#include "kvArquivos.h"

#include "Biblioteca_Utils.h"
#include "kvTypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#ifndef GXR_VERSAO_PROGRAMA
#error "GXR_VERSAO_PROGRAMA must come from the build (the project version)"
#endif

namespace {

// The version travels inside the executable, after this mark, so that another program (the
// update check, the release tool) can read it from the file.
[[gnu::used]] const char CMarcaVersao[] = "KOVA-VERSAO:" GXR_VERSAO_PROGRAMA;
// Has to equal the length of the text before the version in CMarcaVersao: VersaoAplicacao skips
// this many characters and VersaoEmbutida searches for exactly them. A changed prefix needs a
// changed number here.
constexpr qsizetype CTamanhoPrefixoMarca = 12;  // "KOVA-VERSAO:"

// The one opener of the process, created empty on the first call. Being a function-local static,
// it can be set or read at any point of start-up, whatever the order in which other globals are
// built.
kvArquivos::TAbridorArquivos &Abridor()
{
    static kvArquivos::TAbridorArquivos LAbridor;
    return LAbridor;
}

// The one time limit, in seconds, shared by all downloads: 60 until DefineTempoLimiteDownload
// changes it.
int &TempoLimite()
{
    static int LiSegundos = 60;
    return LiSegundos;
}

// Adds the final "/" only where it is missing: "/tmp" and "/tmp/" both give "/tmp/".
QString ComBarra(const QString &psPasta)
{
    return psPasta.endsWith(u'/') ? psPasta : psPasta + u'/';
}

// "1.2" and "1.2.3" become "1.2.0.0" and "1.2.3.0"; anything but up to four whole numbers
// gives an empty text.
QString NormalizaVersao(const QString &psVersao)
{
    static const QRegularExpression CFormato(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
    const QString LsVersao = psVersao.trimmed();
    if (!CFormato.match(LsVersao).hasMatch())
        return {};
    QStringList LslPartes;
    for (const QString &LsParte : LsVersao.split(u'.'))
        LslPartes << QString::number(LsParte.toULongLong());
    while (LslPartes.size() < 4)
        LslPartes << QStringLiteral("0");
    return LslPartes.join(u'.');
}

QString VersaoEmbutida(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        return {};
    const qint64 LiTamanho = LArquivo.size();
    const uchar *LpDados = LArquivo.map(0, LiTamanho);
    if (!LpDados)
        return {};
    const QByteArrayView LDados(reinterpret_cast<const char *>(LpDados), LiTamanho);
    // The prefix is taken from CMarcaVersao itself. Spelled out again as a literal, it could stand
    // in the executable a second time, with no version after it, and be the first one found.
    const QByteArrayView LPrefixo(CMarcaVersao, CTamanhoPrefixoMarca);
    QString LsVersao;
    const qsizetype LiPosicao = LDados.indexOf(LPrefixo);
    if (LiPosicao >= 0) {
        const qsizetype LiInicio = LiPosicao + LPrefixo.size();
        qsizetype LiFim = LiInicio;
        // Stops at the zero that ends the literal, at the end of the file or after 64 characters,
        // whichever comes first.
        while (LiFim < LDados.size() && LiFim - LiInicio < 64 && LDados[LiFim] != '\0')
            ++LiFim;
        LsVersao = NormalizaVersao(QString::fromLatin1(LDados.sliced(LiInicio, LiFim - LiInicio)));
    }
    // LDados looks into the mapping and must not be used from here on; LsVersao holds its own copy
    // of the text.
    LArquivo.unmap(const_cast<uchar *>(LpDados));
    return LsVersao;
}

bool EhExecutavelElf(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    // The literal is split because "E" is a hexadecimal digit: written in one piece, the escape
    // would swallow it. A file shorter than four bytes yields fewer bytes and compares unequal.
    // Shared libraries pass this test too.
    return LArquivo.open(QIODevice::ReadOnly) && LArquivo.read(4) == QByteArrayLiteral("\x7f" "ELF");
}

// Folders normally carry the execute permission as well, hence the test for a file.
bool EhPrograma(const QFileInfo &pInfo)
{
    return pInfo.isFile() && pInfo.isExecutable();
}

// An empty mask stands for all files. Names beginning with "." are taken out afterwards, so not
// even a mask such as ".*" brings them in. A folder that does not exist gives an empty list.
QFileInfoList ArquivosDaMascara(const QString &psPasta, const QString &psMascara)
{
    // Masks match without regard to case, as the programs were written for Windows.
    QFileInfoList LLista = QDir(psPasta).entryInfoList(
        {psMascara.isEmpty() ? QStringLiteral("*") : psMascara},
        QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    LLista.erase(std::remove_if(LLista.begin(), LLista.end(),
                                [](const QFileInfo &LInfo) { return LInfo.fileName().startsWith(u'.'); }),
                 LLista.end());
    return LLista;
}

// Appends to pslResultado the matches of each subfolder and then descends into it; files lying
// directly in psPasta are left to the caller. With "/a/x.txt" and "/a/b/y.txt", a call for "/a"
// adds "/a/b/y.txt" alone. Linked folders are not followed, since a link to a parent folder would
// make the recursion go round in circles.
void ListaAbaixo(const QString &psPasta, const QString &psMascara, QStringList &pslResultado)
{
    const QFileInfoList LSubpastas = QDir(psPasta).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &LSubpasta : LSubpastas) {
        if (LSubpasta.fileName().startsWith(u'.'))
            continue;
        const QString LsCaminho = psPasta + u'/' + LSubpasta.fileName();
        for (const QFileInfo &LArquivo : ArquivosDaMascara(LsCaminho, psMascara))
            pslResultado << LsCaminho + u'/' + LArquivo.fileName();
        ListaAbaixo(LsCaminho, psMascara, pslResultado);
    }
}

}  // namespace

QString kvArquivos::CaminhoTemporario()
{
    const QString LsConfigurado = tkvRegistroWindows::LerChave(QStringLiteral("KOVA"), QStringLiteral("PastaTrabalho"));
    // cleanPath drops a final "/" and doubled ones, and ComBarra puts the final one back: "
    // /tmp//k " gives "/tmp/k/".
    if (!LsConfigurado.trimmed().isEmpty())
        return ComBarra(QDir::cleanPath(LsConfigurado.trimmed()));
    return ComBarra(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) + QStringLiteral("kova_temp/");
}

void kvArquivos::CriaPastasTrabalho()
{
    const QString LsPasta = CaminhoTemporario();
    // The empty name stands for the working folder itself. mkpath also succeeds when the folder
    // already exists, so this can run at each start.
    for (const char *LsSubpasta : {"", "views", "files"})
        if (!QDir().mkpath(LsPasta + QLatin1String(LsSubpasta)))
            throw EInOutError(QStringLiteral("Não foi possível criar a pasta de trabalho %1%2.")
                                  .arg(LsPasta, QLatin1String(LsSubpasta)));
    // Temporary copies of attachments and layouts are the user's business only.
    QFile::setPermissions(LsPasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString kvArquivos::CaminhoAplicacao()
{
    // Qt knows the program's folder only once the application object exists. Before that, the link
    // /proc/self/exe is resolved to the real executable and its folder is taken.
    if (QCoreApplication::instance())
        return ComBarra(QCoreApplication::applicationDirPath());
    return ComBarra(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

QString kvArquivos::VersaoAplicacao()
{
    return NormalizaVersao(QString::fromLatin1(CMarcaVersao + CTamanhoPrefixoMarca));
}

QString kvArquivos::ManifestoVersao(const QString &psArquivo)
{
    return psArquivo + QStringLiteral(".versao");
}

QString kvArquivos::VersaoArquivo(const QString &psArquivo)
{
    // A program of the suite answers with its compiled-in version; any other file (a library
    // without the mark too) with its manifest.
    if (EhExecutavelElf(psArquivo))
        if (const QString LsEmbutida = VersaoEmbutida(psArquivo); !LsEmbutida.isEmpty())
            return LsEmbutida;
    QFile LManifesto(ManifestoVersao(psArquivo));
    // A manifest left beside a file that is gone does not count. Only its first line is read, and
    // NormalizaVersao trims the line end.
    if (!QFileInfo::exists(psArquivo) || !LManifesto.open(QIODevice::ReadOnly))
        return {};
    return NormalizaVersao(QString::fromUtf8(LManifesto.readLine()));
}

QByteArray kvArquivos::BytesArquivo(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir %1: %2").arg(psArquivo, LArquivo.errorString()));
    QByteArray LDados = LArquivo.readAll();
    // readAll returns what it has got even when reading breaks off, so only the error state tells
    // a truncated or failed read from a short or empty file.
    if (LArquivo.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Não foi possível ler %1: %2").arg(psArquivo, LArquivo.errorString()));
    return LDados;
}

void kvArquivos::SubstituiArquivo(const QString &psOrigem, const QString &psDestino)
{
    // The system's rename replaces an existing target, which QFile::rename refuses to do. Both
    // paths must lie on the same file system, otherwise it fails and the exception is thrown.
    if (std::rename(QFile::encodeName(psOrigem).constData(), QFile::encodeName(psDestino).constData()) != 0)
        throw EInOutError(QStringLiteral("Não foi possível colocar %1 no lugar de %2: %3")
                              .arg(psOrigem, psDestino, QString::fromLocal8Bit(std::strerror(errno))));
}

void kvArquivos::DefineAbridorArquivos(TAbridorArquivos paAbridor)
{
    Abridor() = std::move(paAbridor);
}

bool kvArquivos::Executar(const QString &psArquivo, const QStringList &pslParametros)
{
    const QFileInfo LInfo(psArquivo);
    if (EhPrograma(LInfo))
        return QProcess::startDetached(LInfo.absoluteFilePath(), pslParametros, LInfo.absolutePath());
    // A document is never run: the desktop decides what shows it.
    return Abridor() && Abridor()(psArquivo);
}

// Looks for names beginning with psArquivo and keeps the newest program among them. With "app_1"
// changed at 10:00 and "app_2" at 11:00, "app" starts "app_2". The program gets psPath as its
// working folder.
bool kvArquivos::Execute(const QString &psPath, const QString &psArquivo, const QStringList &pslParametros)
{
    QFileInfo LMaisNovo;
    for (const QFileInfo &LInfo : ArquivosDaMascara(psPath, psArquivo + u'*')) {
        if (!EhPrograma(LInfo))
            continue;
        // LMaisNovo starts out naming no file, so the first program found is always taken. The
        // strict comparison keeps the earlier find when dates are equal.
        if (!LMaisNovo.exists() || LInfo.lastModified() > LMaisNovo.lastModified())
            LMaisNovo = LInfo;
    }
    if (!LMaisNovo.exists())
        return false;
    return QProcess::startDetached(LMaisNovo.absoluteFilePath(), pslParametros, psPath);
}

bool kvArquivos::ExecuteModulo(const QString &psArquivo, const QStringList &pslParametros)
{
    return Execute(CaminhoAplicacao(), psArquivo, pslParametros);
}

// Blocks its caller but not the application: slots and timers run inside the loop, so the caller
// must be ready for being entered again before this returns. An exit code other than zero is
// returned, not thrown.
int kvArquivos::ExecuteEsperando(const QString &psPrograma, const QStringList &pslArgumentos)
{
    QProcess LProcesso;
    LProcesso.setProgram(psPrograma.trimmed());
    LProcesso.setArguments(pslArgumentos);
    // As an inherited console: the child's output goes where ours goes.
    LProcesso.setProcessChannelMode(QProcess::ForwardedChannels);
    LProcesso.start(QIODevice::ReadWrite);
    if (!LProcesso.waitForStarted(-1))
        throw EInOutError(QStringLiteral("Não foi possível executar %1: %2").arg(psPrograma, LProcesso.errorString()));
    // The child sees the end of its input at once, so a program that reads it does not wait
    // forever.
    LProcesso.closeWriteChannel();
    while (LProcesso.state() != QProcess::NotRunning) {
        // The result is ignored because a false here mostly means that the 10 ms ran out; the loop
        // goes by the process state.
        LProcesso.waitForFinished(10);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    if (LProcesso.exitStatus() == QProcess::CrashExit)
        throw EInOutError(QStringLiteral("O programa %1 terminou de forma anormal: %2").arg(psPrograma, LProcesso.errorString()));
    return LProcesso.exitCode();
}

// Splits psBusca at its last "/" into folder and mask. "/pasta/" has no mask and lists all files
// of the folder.
QStringList kvArquivos::Lista(const QString &psBusca)
{
    const QFileInfo LBusca(psBusca);
    QStringList LslNomes;
    for (const QFileInfo &LInfo : ArquivosDaMascara(LBusca.path(), LBusca.fileName()))
        LslNomes << LInfo.fileName();
    return LslNomes;
}

QStringList kvArquivos::ListaRecursiva(const QString &psCaminhoBusca, const QString &psPadraoBusca)
{
    QStringList LslArquivos;
    QString LsRaiz = psCaminhoBusca;
    // ListaAbaixo joins names with "/", so final ones are cut to avoid doubling them: "/a/b//"
    // becomes "/a/b". A lone "/" is kept.
    while (LsRaiz.size() > 1 && LsRaiz.endsWith(u'/'))
        LsRaiz.chop(1);
    ListaAbaixo(LsRaiz, psPadraoBusca, LslArquivos);
    return LslArquivos;
}

TkvTipoPlanilha kvArquivos::TipoPlanilha(const QString &psNomeArquivo)
{
    // Only the text after the last dot counts: "rel.v2.xlsx" is XLSX, "rel.xls.bak" is Nenhuma.
    const QString LsExtensao = QFileInfo(psNomeArquivo).suffix().toUpper();
    if (LsExtensao == QLatin1String("XLS"))
        return TkvTipoPlanilha::XLS;
    if (LsExtensao == QLatin1String("XLSX"))
        return TkvTipoPlanilha::XLSX;
    return TkvTipoPlanilha::Nenhuma;
}

int kvArquivos::TempoLimiteDownload()
{
    return TempoLimite();
}

void kvArquivos::DefineTempoLimiteDownload(int piSegundos)
{
    // Zero would not mean "at once" to curl: it switches the stall check off and brings back
    // curl's own connection limit. So 0 and -5 both become 1.
    TempoLimite() = qMax(1, piSegundos);
}

namespace {

// Called by curl for each block that arrives, with pDestino being the QByteArray set as
// CURLOPT_WRITEDATA. Returning anything but the number of bytes received makes curl abort the
// transfer.
size_t RecebeDados(char *pDados, size_t piTamanho, size_t piQuantos, void *pDestino)
{
    static_cast<QByteArray *>(pDestino)->append(pDados, qsizetype(piTamanho * piQuantos));
    return piTamanho * piQuantos;
}

// Owns one curl handle and releases it on whichever path Download returns. The library's global
// set-up runs once per process, before the first handle, even when several threads start downloads
// together.
struct TCurlFacil {
    CURL *FpCurl;
    TCurlFacil()
    {
        static std::once_flag LIniciado;
        std::call_once(LIniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        FpCurl = curl_easy_init();
    }
    ~TCurlFacil() { curl_easy_cleanup(FpCurl); }
};

}  // namespace

// Collects the whole body in memory and touches the destination only after the transfer has
// succeeded. Errors come back as text instead of being thrown.
QString kvArquivos::Download(const QString &psCaminhoOrigem, const QString &psCaminhoDestino,
                             const QString &psProxyIP, const QString &psProxyPorta,
                             const QString &psProxyUsuario, const QString &psProxySenha)
{
    TCurlFacil LCurl;
    QByteArray LDados;
    char LsErro[CURL_ERROR_SIZE] = {};
    const QByteArray LsUrl = psCaminhoOrigem.toUtf8();
    const QByteArray LsProxy = psProxyIP.toUtf8();
    const QByteArray LsProxyUsuario = psProxyUsuario.toUtf8();
    const QByteArray LsProxySenha = psProxySenha.toUtf8();
    CURL *c = LCurl.FpCurl;
    curl_easy_setopt(c, CURLOPT_URL, LsUrl.constData());
    // Other schemes that curl knows, such as file, are refused.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would disturb programs with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Without this, the page sent with a 404 would count as a success and be saved as the file.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, LsErro);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &RecebeDados);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &LDados);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(TempoLimite()));
    // A large package may take long; what is given up on is a transfer that stalls.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(TempoLimite()));
    if (!psProxyIP.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, LsProxy.constData());
        if (!psProxyPorta.isEmpty())
            curl_easy_setopt(c, CURLOPT_PROXYPORT, psProxyPorta.toLong());
        if (!psProxyUsuario.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, LsProxyUsuario.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, LsProxySenha.constData());
        }
    } else {
        curl_easy_setopt(c, CURLOPT_PROXY, "");  // no proxy from the environment either
    }

    const CURLcode LiResultado = curl_easy_perform(c);
    if (LiResultado != CURLE_OK) {
        // curl fills LsErro with the more detailed text, but not for each failure; when it is
        // still empty, the general text of the code is used.
        const QString LsMensagem = QString::fromUtf8(LsErro[0] ? LsErro : curl_easy_strerror(LiResultado));
        return QStringLiteral("Problema para fazer o download de <b>%1</b>: %2<br>").arg(psCaminhoOrigem, LsMensagem);
    }

    // The data goes to a temporary file that commit renames to the destination, so a failed write
    // leaves an earlier file there as it was.
    QSaveFile LArquivo(psCaminhoDestino);
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(LDados) != LDados.size() || !LArquivo.commit())
        return QStringLiteral("Problema para salvar o download de <b>%1</b> em <b>%2</b>:<color=clred>%3</color><br>")
            .arg(psCaminhoOrigem, psCaminhoDestino, LArquivo.errorString());
    return {};
}
