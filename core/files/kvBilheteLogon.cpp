/*
 * Passes logon data from one process to another through a short-lived file in the user's runtime
 * folder. Emite writes the fields as "key=value" lines and returns the two texts the receiver
 * needs: a random token and the file's path after "bl=". Resgata takes that token and the path,
 * reads and deletes the file, and hands the data back only if place, owner, permissions, token and
 * age all fit. Both sides rely on Pasta for the folder and on the same field names, so a change to
 * one needs the same change in the other.
 */
#include "kvBilheteLogon.h"

#include "kvTypes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Ends each refusal in Resgata; as it does not return, the code after a call can count on the
// condition having been ruled out.
[[noreturn]] void Recusa(const QString &psMotivo)
{
    throw EInOutError(QStringLiteral("Dados de acesso recusados: %1").arg(psMotivo));
}

// Four random 32-bit numbers become 32 hexadecimal digits. Each is padded to eight, 0x1a giving
// "0000001a"; unpadded, the token could come out shorter than PareceToken accepts.
QString NovoToken()
{
    quint32 LaBits[4];
    QRandomGenerator::system()->fillRange(LaBits);
    QString LsToken;
    for (quint32 LiParte : LaBits)
        LsToken += QStringLiteral("%1").arg(LiParte, 8, 16, QLatin1Char('0'));
    return LsToken;
}

}  // namespace

// Can be empty when the system offers no such folder; Emite and Resgata both check for that.
QString kvBilheteLogon::Pasta()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// Capitals are refused, as NovoToken writes lowercase digits.
bool kvBilheteLogon::PareceToken(const QString &psTexto)
{
    static const QRegularExpression CToken(QStringLiteral("^[0-9a-f]{32}$"));
    return CToken.match(psTexto).hasMatch();
}

QStringList kvBilheteLogon::Emite(const TDadosLogon &poDados)
{
    const QString LsToken = NovoToken();
    const QList<std::pair<QString, QString>> LaCampos = {
        {QStringLiteral("token"), LsToken},
        {QStringLiteral("criado"), QString::number(QDateTime::currentSecsSinceEpoch())},
        {QStringLiteral("dc"), poDados.Servidor},
        {QStringLiteral("uc"), poDados.UsuarioConexao},
        {QStringLiteral("lg"), poDados.Nomelogon},
        // A logon taken from a ticket holds its password as Senha: handed on again (to the
        // updater, then to the restarted program) it keeps it.
        {QStringLiteral("senha"), poDados.SenhaDigitada.isEmpty() ? poDados.Senha : poDados.SenhaDigitada},
    };
    QByteArray LsConteudo;
    for (const auto &[LsChave, LsValor] : LaCampos) {
        // A line break inside a value would start a new line and could pass for another field. An
        // "=" does no harm, because Resgata splits at the first one: "senha=a=b" gives "a=b".
        if (LsValor.contains(QLatin1Char('\n')) || LsValor.contains(QLatin1Char('\r')))
            throw EInOutError(QStringLiteral("Dados de acesso com quebra de linha não podem ser repassados."));
        LsConteudo += (LsChave + QLatin1Char('=') + LsValor + QLatin1Char('\n')).toUtf8();
    }
    const QString LsPasta = Pasta();
    if (LsPasta.isEmpty() || !QDir().mkpath(LsPasta))
        throw EInOutError(QStringLiteral("Pasta de execução do usuário indisponível."));
    const QString LsArquivo = LsPasta + QStringLiteral("/gxr-logon-") + LsToken;
    QFile LArquivo(LsArquivo);
    // Created new with the owner's rights only: no moment in which others may read it.
    if (!LArquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || LArquivo.write(LsConteudo) != LsConteudo.size() || !LArquivo.flush()) {
        // A half-written file may already hold the password, so it does not stay behind.
        LArquivo.remove();
        throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(LsArquivo, LArquivo.errorString()));
    }
    return {LsToken, QStringLiteral("bl=") + LsArquivo};
}

// The order matters: place and owner are checked before the file is touched, so a path that fails
// there is not deleted. From the reading on the file is used up, even if a later check refuses it.
TDadosLogon kvBilheteLogon::Resgata(const QString &psToken, const QString &psArquivo)
{
    const QFileInfo LInfo(psArquivo);
    // Both folders are compared with their links resolved. The file must lie directly in the
    // folder; one in a subfolder is refused.
    const QString LsPasta = QFileInfo(Pasta()).canonicalFilePath();
    if (psArquivo.isEmpty() || LsPasta.isEmpty() || LInfo.isSymLink() || !LInfo.isFile()
        || QFileInfo(LInfo.absolutePath()).canonicalFilePath() != LsPasta)
        Recusa(QStringLiteral("arquivo inexistente ou fora da pasta do usuário."));
    if (LInfo.ownerId() != ::getuid())
        Recusa(QStringLiteral("o arquivo não pertence ao usuário."));

    // Taken while the file still exists and judged after its removal, so a file with too open
    // permissions is deleted as well.
    const auto LePermissoes = LInfo.permissions();
    QFile LArquivo(psArquivo);
    const bool LbAberto = LArquivo.open(QIODevice::ReadOnly);
    const QByteArray LsConteudo = LbAberto ? LArquivo.read(64 * 1024) : QByteArray();
    LArquivo.close();
    // Used once, whatever follows.
    QFile::remove(psArquivo);
    if (!LbAberto)
        Recusa(LArquivo.errorString());
    if (LePermissoes & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        Recusa(QStringLiteral("o arquivo pode ser lido por outros usuários."));

    QHash<QString, QString> LaCampos;
    for (const QByteArray &LsLinha : LsConteudo.split('\n')) {
        const int LiIgual = LsLinha.indexOf('=');
        // Skips lines without a key, such as the empty piece after the last line break. If a key
        // appears twice, the later line wins.
        if (LiIgual > 0)
            LaCampos.insert(QString::fromUtf8(LsLinha.left(LiIgual)), QString::fromUtf8(LsLinha.mid(LiIgual + 1)));
    }
    // The form is checked first because a missing field reads as an empty text, which would equal
    // an empty psToken.
    if (!PareceToken(psToken) || LaCampos.value(QStringLiteral("token")) != psToken)
        Recusa(QStringLiteral("o arquivo não foi emitido para esta chamada."));
    bool LbOk = false;
    const qint64 LiCriado = LaCampos.value(QStringLiteral("criado")).toLongLong(&LbOk);
    const qint64 LiIdade = QDateTime::currentSecsSinceEpoch() - LiCriado;
    // Up to five seconds in the future are tolerated, for a clock set back in between: created at
    // 1000 and read at 996 gives -4 and passes, read at 994 gives -6 and is refused.
    if (!LbOk || LiIdade > CiValidadeSegundos || LiIdade < -5)
        Recusa(QStringLiteral("o arquivo expirou."));

    TDadosLogon LDados;
    LDados.Servidor = LaCampos.value(QStringLiteral("dc"));
    LDados.UsuarioConexao = LaCampos.value(QStringLiteral("uc"));
    LDados.Nomelogon = LaCampos.value(QStringLiteral("lg"));
    LDados.Senha = LaCampos.value(QStringLiteral("senha"));
    // The file carries no user code, so none is claimed here.
    LDados.CodUsuario = -1;
    if (LDados.Servidor.isEmpty() || LDados.Nomelogon.isEmpty())
        Recusa(QStringLiteral("servidor ou nome de logon ausente."));
    return LDados;
}
