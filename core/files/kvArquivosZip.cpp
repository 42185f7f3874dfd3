// ZIP archives of kvArquivos, over libzip.
#include "kvArquivos.h"

#include "kvTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <zip.h>

#include <memory>

#include <sys/stat.h>

namespace {

QString ErroZip(int piCodigo)
{
    zip_error_t LErro;
    zip_error_init_with_code(&LErro, piCodigo);
    const QString LsTexto = QString::fromLocal8Bit(zip_error_strerror(&LErro));
    zip_error_fini(&LErro);
    return LsTexto;
}

struct TFechaZip {
    void operator()(zip_t *pZip) const { zip_discard(pZip); }
};
using TZip = std::unique_ptr<zip_t, TFechaZip>;

TZip AbreParaLer(const QString &FZipFile)
{
    if (!QFileInfo(FZipFile).isFile())
        throw EInOutError(QStringLiteral("Não encontrei: ") + FZipFile);
    int LiErro = 0;
    zip_t *LpZip = zip_open(QFile::encodeName(FZipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &LiErro);
    if (!LpZip)
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo compactado %1: %2").arg(FZipFile, ErroZip(LiErro)));
    return TZip(LpZip);
}

QString NomeEntrada(zip_t *pZip, zip_uint64_t piIndice)
{
    // Archives made on Windows may carry names in code page 437; libzip converts those.
    const char *LsNome = zip_get_name(pZip, piIndice, ZIP_FL_ENC_GUESS);
    return LsNome ? QString::fromUtf8(LsNome) : QString();
}

void GravaEntrada(zip_t *pZip, zip_uint64_t piIndice, const QString &FZipFile, const QString &psDestino)
{
    // A link left at the target would carry the write elsewhere; the entry replaces it.
    if (QFileInfo(psDestino).isSymLink())
        QFile::remove(psDestino);
    zip_file_t *LpEntrada = zip_fopen_index(pZip, piIndice, 0);
    if (!LpEntrada)
        throw EInOutError(QStringLiteral("Não foi possível ler %1 de %2: %3")
                              .arg(NomeEntrada(pZip, piIndice), FZipFile, QString::fromLocal8Bit(zip_strerror(pZip))));
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> LEntrada(LpEntrada, &zip_fclose);
    QSaveFile LArquivo(psDestino);
    if (!LArquivo.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(psDestino, LArquivo.errorString()));
    char LBuffer[64 * 1024];
    zip_int64_t LiLidos;
    while ((LiLidos = zip_fread(LpEntrada, LBuffer, sizeof LBuffer)) > 0)
        if (LArquivo.write(LBuffer, LiLidos) != LiLidos)
            throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(psDestino, LArquivo.errorString()));
    // A damaged entry (bad data, wrong checksum) shows up here; the target stays untouched.
    if (LiLidos < 0)
        throw EInOutError(QStringLiteral("O arquivo compactado %1 está danificado (%2): %3")
                              .arg(FZipFile, NomeEntrada(pZip, piIndice), QString::fromLocal8Bit(zip_file_strerror(LpEntrada))));
    if (!LArquivo.commit())
        throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(psDestino, LArquivo.errorString()));
}

// The entry's path below the target folder, or an empty text when it would leave it.
QString CaminhoSeguro(const QString &psEntrada)
{
    QString LsNome = psEntrada;
    LsNome.replace(u'\\', u'/');
    if (LsNome.isEmpty() || LsNome.startsWith(u'/') || (LsNome.size() > 1 && LsNome[1] == u':'))
        return {};
    const QStringList LslPartes = LsNome.split(u'/', Qt::SkipEmptyParts);
    if (LslPartes.isEmpty() || LslPartes.contains(QStringLiteral("..")))
        return {};
    return LslPartes.join(u'/');
}

// True when the entry is a symbolic link (stored with the link's mode by a Unix zip).
bool EntradaLigacao(zip_t *pZip, zip_uint64_t piIndice)
{
    zip_uint8_t LiSistema = 0;
    zip_uint32_t LiAtributos = 0;
    if (zip_file_get_external_attributes(pZip, piIndice, 0, &LiSistema, &LiAtributos) != 0)
        return false;
    return LiSistema == ZIP_OPSYS_UNIX && ((LiAtributos >> 16) & S_IFMT) == S_IFLNK;
}

// True when the deepest part of psCaminho that exists already resolves inside psRaiz: a link
// in the target folder must not lead the extraction out of it.
bool DentroDe(const QString &psRaiz, const QString &psCaminho)
{
    QString LsExistente = psCaminho;
    while (!QFileInfo::exists(LsExistente) && LsExistente.size() > psRaiz.size())
        LsExistente = QFileInfo(LsExistente).path();
    const QString LsReal = QFileInfo(LsExistente).canonicalFilePath();
    return LsReal == psRaiz || LsReal.startsWith(psRaiz + u'/');
}

}  // namespace

int kvArquivos::CriarZipFile(const QString &FZipFile, const QString &AFileName)
{
    if (!QFileInfo(AFileName).isFile())
        throw EInOutError(QStringLiteral("Não encontrei: ") + AFileName);
    int LiErro = 0;
    TZip LZip(zip_open(QFile::encodeName(FZipFile).constData(), ZIP_CREATE, &LiErro));
    if (!LZip)
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo compactado %1: %2").arg(FZipFile, ErroZip(LiErro)));
    zip_source_t *LpFonte = zip_source_file(LZip.get(), QFile::encodeName(AFileName).constData(), 0, -1);
    const QByteArray LsNome = QFileInfo(AFileName).fileName().toUtf8();
    const zip_int64_t LiIndice = LpFonte ? zip_file_add(LZip.get(), LsNome.constData(), LpFonte,
                                                        ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                                         : -1;
    if (LiIndice < 0) {
        if (LpFonte)
            zip_source_free(LpFonte);
        throw EInOutError(QStringLiteral("Não foi possível incluir %1 em %2: %3")
                              .arg(AFileName, FZipFile, QString::fromLocal8Bit(zip_strerror(LZip.get()))));
    }
    zip_set_file_compression(LZip.get(), zip_uint64_t(LiIndice), ZIP_CM_DEFLATE, 0);
    if (zip_close(LZip.get()) != 0)
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo compactado %1: %2")
                              .arg(FZipFile, QString::fromLocal8Bit(zip_strerror(LZip.get()))));
    (void)LZip.release();  // zip_close freed it
    return 1;
}

int kvArquivos::DescompactarZipFile(const QString &FZipFile, const QString &psCaminhoDestino,
                                    const QString &AARQUIVO)
{
    TZip LZip = AbreParaLer(FZipFile);
    const QByteArray LsEntrada = AARQUIVO.toUtf8();
    zip_int64_t LiIndice = zip_name_locate(LZip.get(), LsEntrada.constData(), ZIP_FL_ENC_GUESS);
    if (LiIndice < 0)
        LiIndice = zip_name_locate(LZip.get(), LsEntrada.constData(), ZIP_FL_ENC_GUESS | ZIP_FL_NOCASE);
    if (LiIndice < 0)
        throw EInOutError(QStringLiteral("Não encontrei %1 em %2").arg(AARQUIVO, FZipFile));
    // Written under the name asked for, which a case-blind match may not carry.
    const QString LsNome = QString(AARQUIVO).replace(u'\\', u'/').section(u'/', -1);
    if (LsNome.isEmpty() || LsNome == QLatin1String(".") || LsNome == QLatin1String(".."))
        throw EInOutError(QStringLiteral("A entrada \"%1\" de %2 não é um arquivo.").arg(AARQUIVO, FZipFile));
    if (!QDir().mkpath(psCaminhoDestino))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta %1.").arg(psCaminhoDestino));
    const QString LsRaiz = QFileInfo(psCaminhoDestino).canonicalFilePath();
    GravaEntrada(LZip.get(), zip_uint64_t(LiIndice), FZipFile, LsRaiz + u'/' + LsNome);
    return 1;
}

int kvArquivos::DescompactarZipPasta(const QString &FZipFile, const QString &psCaminhoDestino)
{
    TZip LZip = AbreParaLer(FZipFile);
    if (!QDir().mkpath(psCaminhoDestino))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta %1.").arg(psCaminhoDestino));
    const QString LsRaiz = QFileInfo(psCaminhoDestino).canonicalFilePath();

    // Every entry is checked before the first one is written, so a refused archive leaves
    // the folder as it was.
    struct TEntrada {
        zip_uint64_t Indice;
        QString Caminho;
        bool Pasta;
    };
    QList<TEntrada> LEntradas;
    QHash<QString, bool> LArquivos;  // path of each entry that is no folder → it is a link
    const zip_int64_t LiQuantas = zip_get_num_entries(LZip.get(), 0);
    for (zip_int64_t i = 0; i < LiQuantas; ++i) {
        const QString LsNome = NomeEntrada(LZip.get(), zip_uint64_t(i));
        const QString LsRelativo = CaminhoSeguro(LsNome);
        const QString LsCaminho = LsRaiz + u'/' + LsRelativo;
        if (LsRelativo.isEmpty() || !DentroDe(LsRaiz, LsCaminho))
            throw EInOutError(QStringLiteral("O arquivo compactado %1 foi recusado: a entrada \"%2\" seria gravada "
                                             "fora da pasta %3. Nenhum arquivo foi extraído.")
                                  .arg(FZipFile, LsNome, psCaminhoDestino));
        const bool LbPasta = LsNome.endsWith(u'/') || LsNome.endsWith(u'\\');
        LEntradas.append({zip_uint64_t(i), LsCaminho, LbPasta});
        if (!LbPasta)
            LArquivos.insert(LsCaminho, EntradaLigacao(LZip.get(), zip_uint64_t(i)));
    }
    // An entry below another that is a link or a file would be written through it (or fail
    // half-way): the archive is refused before anything is written.
    for (const TEntrada &LEntrada : LEntradas)
        for (QString LsPai = QFileInfo(LEntrada.Caminho).path(); LsPai.size() > LsRaiz.size();
             LsPai = QFileInfo(LsPai).path())
            if (LArquivos.contains(LsPai))
                throw EInOutError(QStringLiteral("O arquivo compactado %1 foi recusado: a entrada \"%2\" passaria por "
                                                 "\"%3\", que é %4 e não uma pasta. Nenhum arquivo foi extraído.")
                                      .arg(FZipFile, LEntrada.Caminho.mid(LsRaiz.size() + 1),
                                           LsPai.mid(LsRaiz.size() + 1),
                                           LArquivos.value(LsPai) ? QStringLiteral("uma ligação")
                                                                   : QStringLiteral("um arquivo")));

    for (const TEntrada &LEntrada : LEntradas) {
        const QString LsPasta = LEntrada.Pasta ? LEntrada.Caminho : QFileInfo(LEntrada.Caminho).path();
        if (!QDir().mkpath(LsPasta))
            throw EInOutError(QStringLiteral("Não foi possível criar a pasta %1.").arg(LsPasta));
        if (!LEntrada.Pasta)
            GravaEntrada(LZip.get(), LEntrada.Indice, FZipFile, LEntrada.Caminho);
    }
    return 1;
}
