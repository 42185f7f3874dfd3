#pragma once

#include "kvConfiguracaoInstalacao.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// A request to the object store that failed, or a package that could not be installed;
// the text is Portuguese and never carries a key.
class EArmazenamentoNuvem : public std::runtime_error {
public:
    explicit EArmazenamentoNuvem(const QString &psMensagem) : std::runtime_error(psMensagem.toStdString()) {}
};

// The one client of the object store. Each class operation is one request with the
// installation's connection settings (TkvConfiguracaoInstalacao); no state is kept between
// them. Objects are addressed by bucket and key, the key being folder + "/" + object name.
class TdmGXR_AWSS3 {
public:
    // Where the system keeps what: folders of the customer's bucket...
    static inline const QString CPastaAnexos = QStringLiteral("anexos");
    static inline const QString CPastaDocumentos = QStringLiteral("documentos");
    static inline const QString CPastaNFSe = QStringLiteral("nfse");
    // ...and of the maker's bucket.
    static inline const QString CPastaProgramas = QStringLiteral("APP");
    static inline const QString CPastaModelos = QStringLiteral("modelos");
    static inline const QString CPastaAcessorios = QStringLiteral("acessorios");
    static inline const QString CModeloQuadroPrecos = QStringLiteral("PAC_Quadro.xlsx");
    static inline const QString CPacoteSchemas = QStringLiteral("SchemasNFSE_2024.zip");
    static inline const QString CPacoteBibliotecas = QStringLiteral("dlls_2024.zip");
    // Downloaded packages stay here; their presence marks them installed.
    static inline const QString CPastaAtualizacao = QStringLiteral("Update");

    // Stores the local file under psPastaDestino + "/" + the file-name part of
    // psNomeArquivoDestino (the local file's name when empty), with the content type of its
    // extension. "OK" on success, else what went wrong; never raises for the store's errors.
    static QString upLoadArquivo(const QString &psBucket, const QString &psPastaDestino,
                                 const QString &psNomeArquivo, const QString &psNomeArquivoDestino = {});
    // Writes the object to psCaminhoLocal, replacing a file that is there. Throws
    // EArmazenamentoNuvem when the store refuses (the local file is then left as it was) and
    // EInOutError when the file cannot be written.
    static void downloadArquivo(const QString &psBucket, const QString &psPastaremota,
                                const QString &psNomeArquivo, const QString &psCaminhoLocal);
    // The object in memory, opened for reading at its start. Throws EArmazenamentoNuvem.
    static std::unique_ptr<QIODevice> downloadStream(const QString &psBucket, const QString &psPastaremota,
                                                     const QString &psNomeArquivo);
    // Throws EArmazenamentoNuvem when the store refuses.
    static void apagadArquivo(const QString &psBucket, const QString &psPastaremota,
                              const QString &psNomeArquivo);

    // Installs the accessory packages missing from the program folder's Update folder:
    // each is downloaded from the maker's bucket to a private file, checked against the MD5
    // the installation names for it and unpacked only when it matches. Returns the packages
    // installed by this run. Throws EArmazenamentoNuvem naming the package on any failure;
    // nothing of a failed package is left in the program folder.
    // psPastaPrograma: the program folder (kvArquivos::CaminhoAplicacao() when empty).
    static QStringList parametrizarDLLs(bool pbInstalaCapiCom, const QString &psPastaPrograma = {});

    // Content-Type of an upload by the file's extension, compared case-sensitively; empty
    // (no header) for any other extension.
    static QString TipoConteudo(const QString &psArquivo);
    // psPasta + "/" + the file-name part of psNomeObjeto ("/" and "\" both separate).
    static QString ChaveObjeto(const QString &psPasta, const QString &psNomeObjeto);
    // "doc_" + the code in 20 digits + "." + the letters and digits of the extension as typed:
    // attachments, document pages. psExtensao: the extension with its dot (".PDF") or the
    // attached file's name or path ("C:\\docs\\contrato.PDF").
    static QString NomeDocumento(qint64 piCodigo, const QString &psExtensao);
    // A published build in "APP": file name + "." + version + ".zip".
    static QString NomePacotePrograma(const QString &psArquivo, const QString &psVersao);

    // The customer's bucket is a database setting (section "ANEXOS", key "BUCKET.AWS"): the
    // main data module installs the function that reads it. Empty means the database keeps
    // the attachments.
    static void DefineFonteBucketCliente(std::function<QString()> pfFonte);
    static QString BucketCliente();
    static QString BucketFabricante();

    // Status text of the last request: "OK" or the error.
    const QString &Mensagem() const { return FsMensagem; }

private:
    explicit TdmGXR_AWSS3(const QString &psBucket);
    QByteArray Busca(const QString &psPasta, const QString &psNome);
    static void InstalaPacote(const QString &psPacote, const QString &psPastaPrograma, QStringList &pslInstalados);

    TkvConexaoS3 amcAmazon;  // endpoint, region and the key pair, read when the instance is made
    QString FsBucket;
    QString FsMensagem;
};
