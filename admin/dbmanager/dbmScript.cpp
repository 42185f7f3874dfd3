/*
 * Splits a SQL script into commands, runs them in order and logs a row for each, following "@file"
 * lines into other scripts. TkvExecutorScript::Executa gets the commands from Divide, enters a log
 * row before running each one, then completes the row with the result or the error. A nested file
 * gets its own executor, which shares the session and the log but carries a longer step prefix and
 * a copy of the chain of open files. A database error is recorded in its row and the next command
 * still runs.
 */
#include "dbmScript.h"

#include "kvErroBanco.h"
#include "kvOracleSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace dbmScript {

namespace {

// The tag of a dollar quote starting at piPos ("$$" or "$tag$"), empty when there is none.
QString MarcaDolar(const QString &psTexto, qsizetype piPos)
{
    // "\\G" ties the match to piPos; without it the search would find a tag further on. In "$1"
    // there is no second "$" after a valid tag, so it does not open a quote.
    static const QRegularExpression CMarca(QStringLiteral("\\G\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
    const QRegularExpressionMatch LAchado = CMarca.match(psTexto, piPos);
    return LAchado.hasMatch() ? LAchado.captured(0) : QString();
}

}  // namespace

// One pass over the text, taking either a whole comment, literal or quoted piece or a single
// character. For "-- x", a line break and "SELECT 1;" the comment is skipped, the command is
// "SELECT 1" and its line is 2.
std::vector<TComando> Divide(const QString &psScript)
{
    std::vector<TComando> LaComandos;
    // Line counting and the tests for a line start look at "\n" alone, so "\r" is taken out first.
    const QString LsTexto = QString(psScript).remove(QLatin1Char('\r'));
    QString LsAtual;
    // LiLinha is the line being read, LiInicio the line where the current command began.
    int LiLinha = 1, LiInicio = 0;
    // True once the current command holds something other than spaces and comments.
    bool LbConteudo = false;
    // Closes the current command and resets the state. Without content nothing is stored, so ";;"
    // or a "/" after a ";" makes no empty command.
    auto Termina = [&] {
        if (LbConteudo) {
            TComando LComando;
            LComando.sTexto = LsAtual.trimmed();
            LComando.iLinha = LiInicio;
            // The first line that is not a comment names it.
            for (const QString &LsLinha : LComando.sTexto.split(QLatin1Char('\n'))) {
                if (!LsLinha.trimmed().isEmpty() && !LsLinha.trimmed().startsWith(QLatin1String("--"))) {
                    LComando.sDescricao = LsLinha.trimmed();
                    break;
                }
            }
            LaComandos.push_back(LComando);
        }
        LsAtual.clear();
        LbConteudo = false;
    };
    const qsizetype LiTamanho = LsTexto.size();
    qsizetype i = 0;
    while (i < LiTamanho) {
        const QChar c = LsTexto.at(i);
        const bool LbInicioLinha = i == 0 || LsTexto.at(i - 1) == QLatin1Char('\n');
        // "@" counts only where no command is open, so a line inside a longer statement may begin
        // with it.
        if (LbInicioLinha && !LbConteudo) {
            // "/" alone on a line ends a block; "@" starts a command of one line.
            qsizetype LiFimLinha = LsTexto.indexOf(QLatin1Char('\n'), i);
            if (LiFimLinha < 0)
                LiFimLinha = LiTamanho;
            const QString LsLinha = LsTexto.mid(i, LiFimLinha - i).trimmed();
            if (LsLinha == QLatin1String("/") || LsLinha.startsWith(QLatin1Char('@'))) {
                if (LsLinha.startsWith(QLatin1Char('@'))) {
                    LsAtual = LsLinha;
                    LbConteudo = true;
                    LiInicio = LiLinha;
                    Termina();
                }
                // Stops on the line break and not after it, so that the branch for "\n" below
                // counts the line.
                i = LiFimLinha;
                continue;
            }
        } else if (LbInicioLinha && LsTexto.mid(i).section(QLatin1Char('\n'), 0, 0).trimmed() == QLatin1String("/")) {
            // A "/" line also ends a command that has no ";" of its own. The "/" is not copied.
            Termina();
            i = LsTexto.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (c == QLatin1Char('\n')) {
            ++LiLinha;
            LsAtual += c;
            ++i;
            continue;
        }
        // The ";" is not part of the stored text. A body with its own ";" stays in one piece only
        // inside a dollar quote.
        if (c == QLatin1Char(';')) {
            Termina();
            ++i;
            continue;
        }
        // Comments, literals and quoted names are copied whole; a ";" inside them ends nothing.
        qsizetype LiFim = -1;
        bool LbComentario = false;
        if (c == QLatin1Char('-') && i + 1 < LiTamanho && LsTexto.at(i + 1) == QLatin1Char('-')) {
            LiFim = LsTexto.indexOf(QLatin1Char('\n'), i);
            if (LiFim < 0)
                LiFim = LiTamanho;
            LbComentario = true;
        } else if (c == QLatin1Char('/') && i + 1 < LiTamanho && LsTexto.at(i + 1) == QLatin1Char('*')) {
            int LiNivel = 0;
            qsizetype j = i;
            while (j < LiTamanho) {
                if (LsTexto.mid(j, 2) == QLatin1String("/*")) {
                    ++LiNivel;
                    j += 2;
                } else if (LsTexto.mid(j, 2) == QLatin1String("*/")) {
                    j += 2;
                    if (--LiNivel == 0)
                        break;
                } else {
                    ++j;
                }
            }
            LiFim = j;
            LbComentario = true;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < LiTamanho) {
                if (LsTexto.at(j) == c) {
                    // A doubled quote is part of the text, so 'it''s' is one literal.
                    if (j + 1 < LiTamanho && LsTexto.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // With no closing quote j already equals the length, and the limit keeps the piece
            // within the text.
            LiFim = qMin(j + 1, LiTamanho);
        } else if (c == QLatin1Char('$')) {
            const QString LsMarca = MarcaDolar(LsTexto, i);
            if (!LsMarca.isEmpty()) {
                // Only the same tag closes the quote, so a body in "$a$" may hold "$$". Left open,
                // it takes the rest of the script.
                const qsizetype LiFecha = LsTexto.indexOf(LsMarca, i + LsMarca.size());
                LiFim = LiFecha < 0 ? LiTamanho : LiFecha + LsMarca.size();
            }
        }
        // LiFim is still -1 when no such piece starts here; a lone "-", "/" or "$" is then handled
        // as an ordinary character below.
        if (LiFim > i) {
            const QString LsTrecho = LsTexto.mid(i, LiFim - i);
            if (!LbComentario && !LbConteudo) {
                LbConteudo = true;
                LiInicio = LiLinha;
            }
            // Comments before a command are not part of it.
            if (LbConteudo)
                LsAtual += LsTrecho;
            // Copied pieces bypass the "\n" branch, so their line breaks are counted here;
            // otherwise later commands would be logged with too low a line.
            LiLinha += int(LsTrecho.count(QLatin1Char('\n')));
            i = LiFim;
            continue;
        }
        if (!c.isSpace() && !LbConteudo) {
            LbConteudo = true;
            LiInicio = LiLinha;
        }
        LsAtual += c;
        ++i;
    }
    // The last command needs no ";" or "/" after it.
    Termina();
    return LaComandos;
}

// Without quotes the name ends at the first white space, so a path with spaces needs double
// quotes; if the closing one is absent, the rest of the line is taken. A relative name starts from
// psPastaBase: "@../b.sql" in "/s/a" gives "/s/b.sql". An absolute one stays where it points.
QString ArquivoAninhado(const QString &psComando, const QString &psPastaBase)
{
    QString LsResto = psComando.trimmed();
    if (!LsResto.startsWith(QLatin1Char('@')))
        return QString();
    LsResto = LsResto.mid(1).trimmed();
    QString LsArquivo;
    if (LsResto.startsWith(QLatin1Char('"'))) {
        const qsizetype LiFecha = LsResto.indexOf(QLatin1Char('"'), 1);
        LsArquivo = LsResto.mid(1, LiFecha < 0 ? -1 : LiFecha - 1);
    } else {
        LsArquivo = LsResto.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
    }
    if (LsArquivo.isEmpty())
        return QString();
    return QDir::cleanPath(QDir(psPastaBase).absoluteFilePath(LsArquivo));
}

// Passo("0002.", 3) gives "0002.0003.". The zeros make sorting by text follow the order of
// execution up to step 9999.
QString Passo(const QString &psPassoAcumulado, int piPasso)
{
    return psPassoAcumulado + QStringLiteral("%1.").arg(piPasso, 4, 10, QLatin1Char('0'));
}

QString Retorno(const QString &psComando, int piLinhasAfetadas, int piLinhasLidas)
{
    // The second word is the kind of object. "OR REPLACE" and "UNIQUE" are skipped to reach it, so
    // "CREATE OR REPLACE VIEW X" reports "view" and "CREATE UNIQUE INDEX X" reports "index".
    static const QRegularExpression CPalavras(QStringLiteral("^\\s*(\\w+)(?:\\s+(?:OR\\s+REPLACE\\s+|UNIQUE\\s+)?(\\w+))?"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch LAchado = CPalavras.match(psComando);
    const QString LsVerbo = LAchado.captured(1).toUpper();
    const QString LsObjeto = LAchado.captured(2).toLower();
    // Queries report the rows read; the data-changing verbs below report the rows affected.
    if (LsVerbo == QLatin1String("SELECT") || LsVerbo == QLatin1String("WITH"))
        return QStringLiteral("%1 linha(s) selecionada(s).").arg(piLinhasLidas);
    if (LsVerbo == QLatin1String("INSERT"))
        return QStringLiteral("%1 linha(s) criada(s).").arg(piLinhasAfetadas);
    if (LsVerbo == QLatin1String("UPDATE") || LsVerbo == QLatin1String("MERGE"))
        return QStringLiteral("%1 linha(s) atualizada(s).").arg(piLinhasAfetadas);
    if (LsVerbo == QLatin1String("DELETE"))
        return QStringLiteral("%1 linha(s) excluída(s).").arg(piLinhasAfetadas);
    if (LsVerbo == QLatin1String("CREATE"))
        return QStringLiteral("Objeto %1 criado.").arg(LsObjeto);
    if (LsVerbo == QLatin1String("DROP"))
        return QStringLiteral("Objeto %1 eliminado.").arg(LsObjeto);
    if (LsVerbo == QLatin1String("ALTER"))
        return QStringLiteral("Objeto %1 alterado.").arg(LsObjeto);
    if (LsVerbo == QLatin1String("COMMIT"))
        return QStringLiteral("Commit concluído.");
    if (LsVerbo == QLatin1String("ROLLBACK"))
        return QStringLiteral("Rollback concluído.");
    return QStringLiteral("Comando executado.");
}

QString TextoConexao(const QString &psHost, int piPorta, const QString &psBanco)
{
    auto Valor = [](QString psValor) {
        // Backslashes must be doubled first; the other way round, the one put before an apostrophe
        // would be doubled too. The value o'b becomes 'o\'b'.
        psValor.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + psValor + QLatin1Char('\'');
    };
    QString LsTexto = QStringLiteral("host=") + Valor(psHost);
    // Port and database are left out when not given, which leaves the choice to the connection's
    // defaults; RotuloConexao shows 5432, PostgreSQL's default port, in that case.
    if (piPorta > 0)
        LsTexto += QStringLiteral(" port=") + Valor(QString::number(piPorta));
    if (!psBanco.isEmpty())
        LsTexto += QStringLiteral(" dbname=") + Valor(psBanco);
    return LsTexto;
}

QString RotuloConexao(const QString &psUsuario, const QString &psHost, int piPorta, const QString &psBanco)
{
    return QStringLiteral("%1@%2:%3/%4").arg(psUsuario, psHost, piPorta > 0 ? QString::number(piPorta) : QStringLiteral("5432"), psBanco);
}

}  // namespace dbmScript

// The row is stored before the signal goes out, so a listener can already read it. The returned
// index is how callers reach the row later.
int TkvLogScript::Inclui(const TkvLinhaLogScript &pLinha)
{
    FaLinhas.push_back(pLinha);
    emit LinhaIncluida(int(FaLinhas.size()) - 1);
    return int(FaLinhas.size()) - 1;
}

// Changes no data: callers edit the row through Linha and then call this to let listeners know.
void TkvLogScript::Altera(int piIndice) { emit LinhaAlterada(piIndice); }

void TkvLogScript::Limpa()
{
    FaLinhas.clear();
    emit Limpo();
}

TkvExecutorScript::TkvExecutorScript(TkvOracleSession *poSessao, TkvLogScript *poLog, const QString &psPassoAcumulado,
                                     const QStringList &paCadeia)
    : FpSessao(poSessao), FpLog(poLog), FsPassoAcumulado(psPassoAcumulado), FaCadeia(paCadeia)
{
}

QString TkvExecutorScript::Conexao() const
{
    // The user name only: nothing that could carry a password reaches the log.
    return FpSessao ? FpSessao->LogonUsername().section(QLatin1Char('/'), 0, 0) : QString();
}

// Called before the command runs, so a long command is visible in the log while it works.
// sNoContem is the step of the enclosing script and sNoAtual this command's own step, which
// together form a tree.
int TkvExecutorScript::Registra(const QString &psComando, int piLinha)
{
    TkvLinhaLogScript LLinha;
    LLinha.sConexao = Conexao();
    LLinha.sArquivo = FsArquivo;
    LLinha.dtComando = QDateTime::currentDateTime();
    LLinha.sNoContem = FsPassoAcumulado;
    LLinha.sNoAtual = dbmScript::Passo(FsPassoAcumulado, FiPasso);
    if (piLinha > 0)
        LLinha.iLinha = piLinha;
    LLinha.sComando = psComando;
    return FpLog->Inclui(LLinha);
}

void TkvExecutorScript::Executa(const QString &psTexto, const QString &psArquivo)
{
    FsArquivo = psArquivo;
    // The script enters its own path in the chain before running anything, so that a nested file
    // that calls it back is recognised.
    if (!psArquivo.isEmpty())
        FaCadeia << QFileInfo(psArquivo).absoluteFilePath();
    const std::vector<dbmScript::TComando> LaComandos = dbmScript::Divide(psTexto);
    if (fInicio)
        fInicio(int(LaComandos.size()));
    // Nested names are resolved from the folder of the script that holds them, or from the working
    // directory when the text came from no file.
    const QString LsPasta = psArquivo.isEmpty() ? QDir::currentPath() : QFileInfo(psArquivo).absolutePath();
    for (const dbmScript::TComando &LComando : LaComandos) {
        // Raised before Registra, so the first step is 1. Nested calls use a step number too, and
        // it becomes the prefix of their own rows.
        ++FiPasso;
        const int LiLinhaLog = Registra(LComando.sDescricao, LComando.iLinha);
        if (LComando.sTexto.startsWith(QLatin1Char('@'))) {
            ExecutaAninhado(dbmScript::ArquivoAninhado(LComando.sTexto, LsPasta), LiLinhaLog);
        } else {
            TkvLinhaLogScript &LLinha = FpLog->Linha(LiLinhaLog);
            try {
                const TkvPgResultado LResultado = FpSessao->Executa(LComando.sTexto, TkvVariaveis());
                const QString LsRetorno = dbmScript::Retorno(LComando.sTexto, LResultado.LinhasAfetadas(), LResultado.Linhas());
                // A message already in the row is kept in front of the result, parted by ";".
                LLinha.sMensagem = LLinha.sMensagem.isEmpty() ? LsRetorno : LLinha.sMensagem + QLatin1Char(';') + LsRetorno;
            } catch (const EkvErroBanco &E) {
                LLinha.sErro = E.Mensagem();
            }
            FpLog->Linha(LiLinhaLog).dtFinalizado = QDateTime::currentDateTime();
            FpLog->Altera(LiLinhaLog);
        }
        // Called once per command of this script, whether it worked or failed, to match the total
        // given to fInicio.
        if (fPasso)
            fPasso();
    }
}

// Failures here end up in the row of the "@" command and stop only that file; the calling script
// goes on with its next command.
void TkvExecutorScript::ExecutaAninhado(const QString &psArquivo, int piLinhaLog)
{
    TkvLinhaLogScript &LLinha = FpLog->Linha(piLinhaLog);
    if (psArquivo.isEmpty() || !QFileInfo::exists(psArquivo)) {
        LLinha.sErro = QStringLiteral("Arquivo não encontrado: ") + psArquivo;
        FpLog->Altera(piLinhaLog);
        if (fArquivoNaoEncontrado)
            fArquivoNaoEncontrado(psArquivo);
        return;
    }
    // Stops endless recursion, as when A calls B and B calls A. The chain holds just the files
    // still being run, so a script may call the same file twice in a row.
    if (FaCadeia.contains(QFileInfo(psArquivo).absoluteFilePath())) {
        LLinha.sErro = QStringLiteral("O arquivo já está em execução nesta cadeia de scripts: ") + psArquivo;
        FpLog->Altera(piLinhaLog);
        return;
    }
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly)) {
        LLinha.sErro = QStringLiteral("Não foi possível ler o arquivo: ") + psArquivo;
        FpLog->Altera(piLinhaLog);
        return;
    }
    // The calling row's own step is the prefix: a call at step "0002." gets rows "0002.0001.",
    // "0002.0002." and so on. The chain is handed over as a copy, so the nested file's path does
    // not stay in this executor's list.
    TkvExecutorScript LAninhado(FpSessao, FpLog, dbmScript::Passo(FsPassoAcumulado, FiPasso), FaCadeia);
    // fInicio and fPasso are not handed on, so progress counts the outer script's commands and a
    // nested file does not restart it.
    LAninhado.fArquivoNaoEncontrado = fArquivoNaoEncontrado;
    // The content is read as UTF-8. Passing the path makes the nested script's own "@" names start
    // from its folder.
    LAninhado.Executa(QString::fromUtf8(LArquivo.readAll()), psArquivo);
}
