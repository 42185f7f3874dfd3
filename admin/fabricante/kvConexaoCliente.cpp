/*
 * Reads from the installation settings how a customer's database is reached and logs a session on
 * with it. Host, Tentativas and Senha each look up their own setting on every call, and their
 * results are the arguments of Conecta. Conecta walks the list of tries in order, builds a
 * connection string for each with StringConexao and stops at the first logon that succeeds.
 */
#include "kvConexaoCliente.h"

#include "kvConfiguracaoInstalacao.h"
#include "kvOracleSession.h"

namespace {

QString Definicao(const QString &psChave) { return TkvConfiguracaoInstalacao::Valor(QStringLiteral("Clientes"), psChave); }

// A value of a libpq connection string, in apostrophes.
QString Valor(const QString &psValor)
{
    // Backslashes are doubled first; in the other order the ones added before apostrophes would be
    // doubled too. The value a'b\c becomes 'a\'b\\c'.
    return u'\'' + QString(psValor).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\'';
}

}  // namespace

QString TkvConexaoCliente::Host(const QString &psNomeConexao, const QString &psChaveNuvem)
{
    if (psNomeConexao.compare(CNuvem, Qt::CaseInsensitive) == 0)
        return Definicao(psChaveNuvem);
    // The suffix is appended as it stands, so the setting must bring its own leading dot if one is
    // needed.
    return psNomeConexao + Definicao(QStringLiteral("SufixoHost"));
}

QList<TkvTentativaConexao> TkvConexaoCliente::Tentativas()
{
    QString LsTexto = Definicao(QStringLiteral("Tentativas"));
    if (LsTexto.isEmpty())
        LsTexto = QStringLiteral("1539/bdkova;1539/xe;1521/xe");
    QList<TkvTentativaConexao> LaTentativas;
    for (const QString &LsPar : LsTexto.split(u';', Qt::SkipEmptyParts)) {
        // "1539/bdkova" gives port 1539 and database bdkova. Text that is no number converts to 0,
        // so an entry such as "abc/xe" is dropped, as is one without a database.
        const int LiPorta = LsPar.section(u'/', 0, 0).trimmed().toInt();
        const QString LsBanco = LsPar.section(u'/', 1).trimmed();
        if (LiPorta > 0 && !LsBanco.isEmpty())
            LaTentativas.append({LiPorta, LsBanco});
    }
    return LaTentativas;
}

QString TkvConexaoCliente::Senha(const QString &psNomeConexao, const QString &psUsuario)
{
    return Definicao(QStringLiteral("Senha.%1.%2").arg(psNomeConexao.toUpper(), psUsuario.toUpper()));
}

QString TkvConexaoCliente::StringConexao(const QString &psHost, int piPorta, const QString &psBanco)
{
    // An unset or non-numeric setting converts to 0 and so falls to the 10 seconds below.
    const int LiTempo = Definicao(QStringLiteral("TempoLimite")).toInt();
    return QStringLiteral("host=%1 port=%2 dbname=%3 connect_timeout=%4")
        .arg(Valor(psHost))
        .arg(piPorta)
        .arg(Valor(psBanco))
        .arg(LiTempo > 0 ? LiTempo : 10);
}

int TkvConexaoCliente::Conecta(TkvOracleSession &pSessao, const QString &psHost, const QString &psUsuario,
                               const QString &psSenha, const QList<TkvTentativaConexao> &paTentativas)
{
    for (qsizetype i = 0; i < paTentativas.size(); ++i) {
        pSessao.LogOff();
        pSessao.SetLogonDatabase(StringConexao(psHost, paTentativas.at(i).iPorta, paTentativas.at(i).sBanco));
        pSessao.SetLogonUsername(psUsuario);
        pSessao.SetLogonPassword(psSenha);
        try {
            pSessao.LogOn();
            return int(i);
        } catch (const std::exception &) {
            // the next try
        }
    }
    // The session keeps the logon data of the last try; an empty list also ends here.
    return -1;
}
