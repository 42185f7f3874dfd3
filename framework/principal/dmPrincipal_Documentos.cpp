// Documents of the main data module: attachments kept in the database (65) or in the
// customer's bucket (66), and pages of the document module (84).
#include "dmPrincipal.h"

#include "KOVA_Documento_Mostra.h"

#include "KOVAMensagem.h"
#include "GXR_AWSS3.h"
#include "Pkgglb.h"
#include "kvArquivos.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvTypes.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The file-name part of a path as the Windows programs stored it ("\" or "/"), reduced to
// characters that are safe in a file name and cannot leave the chosen folder.
QString NomeArquivoSeguro(const QString &psCaminho)
{
    // Section -1 is the text after the last separator of either kind; a name without a separator
    // comes back whole. "C:\docs\a:b.pdf" gives "a:b.pdf", which the next step turns into
    // "a_b.pdf".
    QString LsNome = psCaminho.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
    // Without the Unicode option \w matches ASCII only, so accented letters are replaced too:
    // "relatório.pdf" becomes "relat_rio.pdf".
    LsNome.replace(QRegularExpression(QStringLiteral("[^\\w .()\\-]")), QStringLiteral("_"));
    LsNome = LsNome.trimmed();
    // Runs after the trim, so a dot behind leading blanks is dropped as well. A name of only dots,
    // such as "..", ends up empty.
    while (LsNome.startsWith(QLatin1Char('.')))
        LsNome.remove(0, 1);
    // The caller appends this to a folder path, so an empty result would leave it with the folder
    // instead of a file.
    return LsNome.isEmpty() ? QStringLiteral("documento") : LsNome;
}

// ".pdf" of "C:\x\y.pdf"; empty without an extension.
QString Extensao(const QString &psCaminho)
{
    // The dot is searched in the name part alone; otherwise a folder such as "C:\x.y\arquivo"
    // would yield an extension.
    const QString LsNome = psCaminho.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
    // The last dot counts: "a.tar.gz" gives ".gz".
    const int LiPonto = int(LsNome.lastIndexOf(QLatin1Char('.')));
    return LiPonto < 0 ? QString() : LsNome.mid(LiPonto);
}

// Returned rather than thrown, because documentosCarregarArquivo shows its texts as a warning
// while documentosGravaArquivo throws it.
EkvErroTitulado ErroTamanho()
{
    return EkvErroTitulado(
        QStringLiteral("Carga de documento como anexo para o banco de dados"),
        QStringLiteral("O tamanho do anexo está limitado a 1Mbyte!"),
        QStringLiteral("Você está utilizando o armazenamento de arquivos no banco de dados. Arquivos grandes deixam "
                       "o sistema mais lento, além de consumir uma grande porcentagem do espaço disponível para o "
                       "banco de dados.<br>Verifique com o suporte as opções de armazenamento para que possa ter um "
                       "mais espaço disponível e possa carregar arquivos maiores."));
}

// What LeDocumento found. bExiste tells a missing row from a document with no content, and iLocal
// decides whether callers use aConteudo or go to the bucket.
struct TDocumento {
    bool bExiste = false;
    QString sDescricao;
    QString sArquivoOrigem;
    QByteArray aConteudo;
    int iLocal = 0;
};

// psOrigem picks the source: CPastaAnexos reads an attachment by CodDocumento, and every other
// value reads a page by idDocumentopagina. The same number can therefore mean two different
// documents, so code and origin must be passed together.
TDocumento LeDocumento(TkvOracleSession *poSessao, qint64 piCodigo, const QString &psOrigem)
{
    TkvOracleDataSet LConsulta;
    LConsulta.SetSession(poSessao);
    const bool LbAnexo = psOrigem == TdmGXR_AWSS3::CPastaAnexos;
    // Both queries give the same column names, so the reads below serve either one. The page query
    // has no Conteudo and returns a constant 84, which sends callers down the bucket branch.
    LConsulta.SetSQL(LbAnexo ? QStringLiteral("SELECT w.DescrDocumento, w.ArquivoOrigem, w.Conteudo, w.consLocalGravacao "
                                              "FROM glb_documento w where w.CodDocumento=:CODIGO")
                             : QStringLiteral("SELECT w.Descricao as DescrDocumento, w.ArquivoOrigem, "
                                              "84/*AWS S3Doc*/ as consLocalGravacao FROM vwu_doc_documentovisualiza w "
                                              "where w.idDocumentopagina=:CODIGO"));
    LConsulta.SetVariable(QStringLiteral("CODIGO"), piCodigo);
    LConsulta.Open();
    TDocumento LDocumento;
    if (LConsulta.IsEmpty())
        return LDocumento;
    LDocumento.bExiste = true;
    LDocumento.sDescricao = LConsulta.FieldByName(QStringLiteral("DESCRDOCUMENTO")).AsString();
    LDocumento.sArquivoOrigem = LConsulta.FieldByName(QStringLiteral("ARQUIVOORIGEM")).AsString();
    LDocumento.iLocal = int(LConsulta.FieldByName(QStringLiteral("CONSLOCALGRAVACAO")).AsInteger());
    // Only the attachment query selects CONTEUDO, so the field is read just for that case.
    if (LbAnexo)
        LDocumento.aConteudo = LConsulta.FieldByName(QStringLiteral("CONTEUDO")).AsBytes();
    return LDocumento;
}

}  // namespace

QString TdmPrincipal::documentosNomeBucketCliente() const
{
    // Without a connection the name is empty, which documentosUsaAWS takes as "no bucket" and
    // documentosLocalGravacao as 65.
    if (!SessaoORCL->Connected())
        return QString();
    return SessaoORCL->GetDBConfig(QStringLiteral("ANEXOS"), QStringLiteral("BUCKET.AWS"), QString());
}

bool TdmPrincipal::documentosUsaAWS() const { return !documentosNomeBucketCliente().isEmpty(); }

// Decides for new documents only. Reading follows the location stored with each row, so older
// attachments in the database still open after a bucket is configured.
int TdmPrincipal::documentosLocalGravacao() const { return documentosUsaAWS() ? CiLocalNuvem : CiLocalBanco; }

qint64 TdmPrincipal::documentosCarregarArquivo(const QString &psDescricao, const QString &psArquivo,
                                               const QString &psPastaGravacao, qint64 piIDTabela, qint64 piIDPK,
                                               const QVariant &pvDtValidade, const QVariant &pvDtRevisao)
{
    // Too large for the database: refused before anything is written.
    if (documentosLocalGravacao() == CiLocalBanco && QFileInfo(psArquivo).size() > CiLimiteBanco) {
        // The limit itself is accepted: 1,048,576 bytes pass and 1,048,577 are refused.
        const EkvErroTitulado E = ErroTamanho();
        TFkvMensagem::Aviso(E.sTituloJanela, E.sTituloMensagem, QString::fromStdString(E.what()));
        return 0;
    }
    try {
        const qint64 LiCodigo =
            documentosGravaArquivo(psDescricao, psArquivo, psPastaGravacao, piIDTabela, piIDPK, pvDtValidade, pvDtRevisao);
        // Reached only after the upload has also succeeded. It commits the whole session,
        // including earlier pending changes, so callers with their own transaction use
        // documentosGravaArquivo.
        SessaoORCL->Commit();
        return LiCodigo;
    } catch (const EkvErroTitulado &E) {
        // Undoes the record registered before a failed upload, and closes the transaction before
        // the message appears.
        SessaoORCL->Rollback();
        TFkvMensagem::MensagemErro(E.sTituloJanela, E.sTituloMensagem, QString::fromStdString(E.what()));
        return 0;
    }
}

qint64 TdmPrincipal::documentosGravaArquivo(const QString &psDescricao, const QString &psArquivo,
                                            const QString &psPastaGravacao, qint64 piIDTabela, qint64 piIDPK,
                                            const QVariant &pvDtValidade, const QVariant &pvDtRevisao)
{
    QByteArray LaConteudo = kvArquivos::BytesArquivo(psArquivo);
    // Taken before the content is cleared below, so a cloud document is still registered with its
    // real size.
    const qint64 LiTamanho = LaConteudo.size();
    const int LiLocal = documentosLocalGravacao();
    // Checked again because this method is also called directly; here the bytes actually read are
    // measured.
    if (LiLocal == CiLocalBanco && LiTamanho > CiLimiteBanco)
        throw ErroTamanho();
    if (LiLocal == CiLocalNuvem)
        LaConteudo.clear();    // the content goes to the cloud only

    QVariant LvCodigo;
    // The record comes before the upload because the code returned in LvCodigo is part of the
    // object's name in the bucket.
    oPKGGLB->Documentorelcad(QStringLiteral("I"), LvCodigo, pvDtValidade, pvDtRevisao, psDescricao, psArquivo,
                             piIDTabela, piIDPK, LiLocal, LaConteudo, LiTamanho);
    const qint64 LiCodigo = LvCodigo.toLongLong();
    // The database case yields "OK" so that one test serves both locations. Any other text is the
    // failure reason, and throwing it lets the caller roll the record back.
    const QString LsSituacao =
        LiLocal == CiLocalNuvem
            ? TdmGXR_AWSS3::upLoadArquivo(documentosNomeBucketCliente(), psPastaGravacao, psArquivo,
                                          TdmGXR_AWSS3::NomeDocumento(LiCodigo, Extensao(psArquivo)))
            : QStringLiteral("OK");
    if (LsSituacao != QLatin1String("OK"))
        throw EkvErroTitulado(QStringLiteral("Gerenciamento Eletrônico de Documentos"),
                              QStringLiteral("Carga de arquivo para nuvem"), LsSituacao);
    return LiCodigo;
}

// With pbSegundoPlano the file goes straight to the temporary folder, with no dialog and no
// closing message; otherwise that path is only the dialog's suggestion.
QString TdmPrincipal::documentoGravaBlob(qint64 piCodDocumento, bool pbSegundoPlano, const QString &psOrigem)
{
    const TDocumento LDocumento = LeDocumento(SessaoORCL, piCodDocumento, psOrigem);
    if (!LDocumento.bExiste)
        return QString();
    kvArquivos::CriaPastasTrabalho();
    QString LsArquivo = kvArquivos::CaminhoTemporario() + NomeArquivoSeguro(LDocumento.sArquivoOrigem);
    if (!pbSegundoPlano) {
        oSalvarArquivos->setDirectory(kvArquivos::CaminhoTemporario());
        oSalvarArquivos->selectFile(LsArquivo);
        oSalvarArquivos->setWindowTitle(QStringLiteral("Indique o local e nome do arquivo para gravar ")
                                        + LDocumento.sDescricao);
        LsArquivo = ExecutaDialogo(oSalvarArquivos);
        // The dialog is shared by the whole module, so its title is cleared before the cancel
        // test, and a cancelled save resets it too.
        oSalvarArquivos->setWindowTitle(QString());
        if (LsArquivo.isEmpty())
            return QString();
    }
    if (LDocumento.iLocal == CiLocalBanco) {
        // QSaveFile replaces the target only at commit, so a failed or short write leaves an
        // existing file as it was.
        QSaveFile LSaida(LsArquivo);
        if (!LSaida.open(QIODevice::WriteOnly) || LSaida.write(LDocumento.aConteudo) != LDocumento.aConteudo.size()
            || !LSaida.commit())
            throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(LsArquivo, LSaida.errorString()));
    } else {
        // Covers both 66 and 84. The object name uses the extension of the stored original name,
        // as the upload did, and not that of the name chosen in the dialog.
        TdmGXR_AWSS3::downloadArquivo(documentosNomeBucketCliente(), psOrigem,
                                      TdmGXR_AWSS3::NomeDocumento(piCodDocumento, Extensao(LDocumento.sArquivoOrigem)),
                                      LsArquivo);
    }
    if (!pbSegundoPlano)
        TFkvMensagem::Aviso(QStringLiteral("Gravação de arquivo anexo"), LDocumento.sDescricao,
                            QStringLiteral("Documento gravado em ") + LsArquivo);
    return LsArquivo;
}

std::unique_ptr<QIODevice> TdmPrincipal::documentoStreamBlob(qint64 piCodDocumento, const QString &psOrigem)
{
    const TDocumento LDocumento = LeDocumento(SessaoORCL, piCodDocumento, psOrigem);
    if (!LDocumento.bExiste)
        return nullptr;
    if (LDocumento.iLocal == CiLocalBanco) {
        // The buffer keeps its own QByteArray, so it outlives LDocumento. The data must be set
        // before opening, since setData has no effect on an open buffer.
        auto LBuffer = std::make_unique<QBuffer>();
        LBuffer->setData(LDocumento.aConteudo);
        LBuffer->open(QIODevice::ReadOnly);
        return LBuffer;
    }
    return TdmGXR_AWSS3::downloadStream(documentosNomeBucketCliente(), psOrigem,
                                        TdmGXR_AWSS3::NomeDocumento(piCodDocumento, Extensao(LDocumento.sArquivoOrigem)));
}

void TdmPrincipal::MostraAjuda(int piCodAjuda)
{
    // Shown inside the program: the file is neither written out nor handed to the system.
    TkvOracleQuery LAjuda;
    LAjuda.SetSession(SessaoORCL);
    LAjuda.SetSQL(QStringLiteral("SELECT ArquivoOrigem, PDF, INITCAP(DescrAjuda) FROM vw_glb_ajuda WHERE CodAjuda=:CodAjuda"));
    LAjuda.SetVariable(QStringLiteral("CodAjuda"), piCodAjuda);
    LAjuda.Execute();
    // No row and a row with a null PDF end in the same message. Eof is tested first so that no
    // field is read without a row.
    if (LAjuda.Eof() || LAjuda.FieldIsNull(1)) {
        TFkvMensagem::MensagemErro(QStringLiteral("Ajuda"), QStringLiteral("Não foi possível mostrar a ajuda."),
                                   QStringLiteral("Ajuda ") + QString::number(piCodAjuda)
                                       + QStringLiteral(" não encontrada no banco de dados."));
        return;
    }
    // Fields are taken by position from zero, 1 being the PDF and 2 the title, so changing the
    // column order in the SELECT means changing these indexes.
    TFKOVA_Documento_Mostra::MostraPDF(LAjuda.Field(1).toByteArray(), LAjuda.FieldAsString(2));
}
