// Fetching one published file: download, signature, unpacking, digest, and putting it in place.
#include "GXR_Atualizacao.h"

#include "GXR_AWSS3.h"
#include "KOVAMensagem.h"
#include "kvArquivos.h"
#include "kvAssinaturaPacote.h"
#include "kvOracleQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString CsTitulo = QStringLiteral("Atualização do Sistema");
// Where a file is unpacked and checked before it replaces anything.
const QString CsPastaConferencia = QStringLiteral(".baixando");

QString CabecalhoArquivo(const QString &psNome)
{
    return QStringLiteral("Arquivo <b>") + psNome + QStringLiteral("</b>");
}

// The program and the updater stay in the download folder for the updater to install.
bool FicaNoDownload(const QString &psNome)
{
    const QString LsNome = psNome.toUpper();
    return LsNome == TdmGXR_Atualizacao::CsNomeAtualizador.toUpper() || LsNome == TdmGXR_Atualizacao::CsNomePrograma.toUpper();
}

void CriaPasta(const QString &psPasta)
{
    if (!QDir().mkpath(psPasta))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta %1.").arg(psPasta));
}

}  // namespace

bool TdmGXR_Atualizacao::BuscaArquivo()
{
    const QString LsNome = Coluna("nomedoarquivo");
    if (LsNome.isEmpty() || LsNome.contains(u'/') || LsNome.contains(u'\\') || LsNome == u"." || LsNome == u"..")
        throw EInOutError(QStringLiteral("Arquivo de atualização com nome inválido: %1").arg(LsNome));
    CriaPasta(QFileInfo(FfArquivo.AlternateName).absolutePath());
    const QString LsPastaConferencia = FsPastaPrograma + TdmGXR_AWSS3::CPastaAtualizacao + u'/' + CsPastaConferencia;
    CriaPasta(LsPastaConferencia);
    const QString LsCopia = LsPastaConferencia + u'/' + LsNome;

    QString LsLog;
    forever {
        QString LsErro;
        if (QFileInfo::exists(LsCopia)) {
            LsLog += QStringLiteral("=> Arquivo existe...<br>");
            if (QFile::remove(LsCopia))
                LsLog += QStringLiteral("=> Apagou download anterior<br>");
            else
                LsErro += QStringLiteral("Não foi possível apagar o arquivo <b>") + LsCopia
                    + QStringLiteral("</b>, não sendo possível continuar com a atualização.<br>");
        } else
            LsLog = QStringLiteral("=> Arquivo não existe...<br>");
        if (LsErro.isEmpty() && BaixaEConfere(LsCopia, LsLog, LsErro)) {
            LsLog += QStringLiteral("=> Arquivo baixado está correto<br>");
            break;
        }
        LsErro += QStringLiteral("Arquivo baixado está corrompido e não pode ser utilizado.<br>");
        if (!TFkvMensagem::Confirmar(CsTitulo, CabecalhoArquivo(LsNome),
                                     LsErro + QStringLiteral("Falha ao baixar arquivo, tentar novamente?<br><br>Passos:<br>") + LsLog)) {
            // A rejected file is never left where it could be taken for a good one.
            QFile::remove(LsCopia);
            return false;
        }
    }
    return FinalizaArquivo(LsCopia);
}

bool TdmGXR_Atualizacao::BaixaEConfere(const QString &psCopia, QString &psLog, QString &psErro)
{
    const QString LsNome = Coluna("nomedoarquivo");
    const QString LsObjeto = TdmGXR_AWSS3::NomePacotePrograma(LsNome, Coluna("v_versao"));
    const QString LsBucket = TdmGXR_AWSS3::BucketFabricante();
    const QString LsPacote = QFileInfo(psCopia).absolutePath() + u'/' + LsObjeto;
    // A failed download, key or unpacking is one more reason for the retry question; the
    // package never stays behind.
    try {
        if (FaChavePublica.isEmpty())
            FaChavePublica = kvAssinaturaPacote::ChavePublicaInstalacao();

        TdmGXR_AWSS3::downloadArquivo(LsBucket, TdmGXR_AWSS3::CPastaProgramas, LsObjeto, LsPacote);
        psLog += QStringLiteral("=> Fez download da nova versão com sucesso<br>");
        // Downloaded code is not unpacked, let alone run, before its signature is checked.
        QByteArray LAssinatura;
        try {
            LAssinatura = TdmGXR_AWSS3::downloadStream(LsBucket, TdmGXR_AWSS3::CPastaProgramas,
                                                       LsObjeto + kvAssinaturaPacote::CSufixo)->readAll();
        } catch (const EArmazenamentoNuvem &E) {
            psErro += QStringLiteral("A assinatura do pacote não pôde ser obtida: ") + QString::fromUtf8(E.what())
                + QStringLiteral("<br>");
        }
        if (psErro.isEmpty())
            psErro += kvAssinaturaPacote::Confere(LsPacote, LAssinatura, FaChavePublica);
        if (!psErro.isEmpty()) {
            QFile::remove(LsPacote);
            return false;
        }
        psLog += QStringLiteral("=> Conferiu a assinatura do pacote<br>");

        kvArquivos::DescompactarZipFile(LsPacote, QFileInfo(psCopia).absolutePath(), LsNome);
        psLog += QStringLiteral("=> Descompactou arquivo na pasta de UPDATE<br>");
        const QString LsMD5 = Coluna("md5");
        const bool LbBom = LsMD5.isEmpty() || kvTypes::MD5Arquivo(psCopia) == LsMD5;
        QFile::remove(LsPacote);
        return LbBom;
    } catch (const std::exception &E) {
        psErro += QString::fromUtf8(E.what()).toHtmlEscaped() + QStringLiteral("<br>");
        QFile::remove(LsPacote);
        return false;
    }
}

bool TdmGXR_Atualizacao::FinalizaArquivo(const QString &psCopia)
{
    const QString LsNome = Coluna("nomedoarquivo");
    const bool LbPrograma = FicaNoDownload(LsNome);
    if (LbPrograma)
        QFile::setPermissions(psCopia, QFile::permissions(psCopia) | QFileDevice::ExeOwner | QFileDevice::ExeUser
                                           | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // The companion file's place is its installed copy's, replaced in one step (a file in use
    // is replaced too; a failure is reported and nothing is set); the program and the updater
    // stay in the download target.
    const QString LsDestino = LbPrograma ? FfArquivo.AlternateName : FfArquivo.FullName;
    try {
        CriaPasta(QFileInfo(LsDestino).absolutePath());
        kvArquivos::SubstituiArquivo(psCopia, LsDestino);
        const QString LsVersao = Coluna("v_versao");
        if (!LbPrograma && !LsVersao.isEmpty()) {
            QFile LManifesto(kvArquivos::ManifestoVersao(LsDestino));
            if (!LManifesto.open(QIODevice::WriteOnly | QIODevice::Truncate) || LManifesto.write(LsVersao.toLatin1() + '\n') < 0)
                throw EInOutError(QStringLiteral("Não foi possível gravar a versão de %1: %2").arg(LsDestino, LManifesto.errorString()));
        }
    } catch (const EInOutError &E) {
        TFkvMensagem::Aviso(CsTitulo, CabecalhoArquivo(LsNome),
                            QString::fromUtf8(E.what())
                                + QStringLiteral(".<br>Verifique se o arquivo já não está em uso e tente novamente."));
        return false;
    }
    DefineSituacao(gxr_tpAtualizando);
    return true;
}
