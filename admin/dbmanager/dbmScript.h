#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TkvOracleSession;

// Script files of the database manager: split into commands, run command by command on a
// session, each logged with its time, feedback and error; "@"path"" runs a nested file.
namespace dbmScript {

struct TComando {
    QString sTexto;      // as written, without the ";" that ends it
    int iLinha = 0;      // 1-based line where it begins
    QString sDescricao;  // its first line
};

// Commands end at ";" outside literals, quoted names, dollar quotes and comments, and at a
// line holding only "/" (which is no command itself). A line beginning with "@" is a command
// of its own. Commands holding nothing but comments are left out.
std::vector<TComando> Divide(const QString &psScript);

// The file named by an "@" command: @"path" (or @path), relative to psPastaBase; empty when
// the command names none.
QString ArquivoAninhado(const QString &psComando, const QString &psPastaBase);

// psPassoAcumulado + piPasso in four digits + ".": "0001." + 4 = "0001.0004.".
QString Passo(const QString &psPassoAcumulado, int piPasso);

// The feedback of a command, as the log shows it ("3 linha(s) atualizada(s).").
QString Retorno(const QString &psComando, int piLinhasAfetadas, int piLinhasLidas);

// A libpq connection string naming host, port and database only (no user, no password):
// each value quoted, so that a value cannot add keywords.
QString TextoConexao(const QString &psHost, int piPorta, const QString &psBanco);
// "user@host:port/database": what the screens and the log show of a connection.
QString RotuloConexao(const QString &psUsuario, const QString &psHost, int piPorta, const QString &psBanco);

}  // namespace dbmScript

// A row of the log.
struct TkvLinhaLogScript {
    QDateTime dtComando;
    QString sComando;
    QString sMensagem;
    QString sErro;
    QDateTime dtFinalizado;
    int iLinha = 0;
    QString sConexao;
    QString sArquivo;
    QString sNoAtual;
    QString sNoContem;
    // Seconds from start to end; 0 while unfinished.
    double Tempo() const { return dtFinalizado.isValid() ? dtComando.msecsTo(dtFinalizado) / 1000.0 : 0.0; }
    bool Erro() const { return !sErro.isEmpty(); }
};

// The log of a run, shared by the nested scripts of the run.
class TkvLogScript : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const std::vector<TkvLinhaLogScript> &Linhas() const { return FaLinhas; }
    int Inclui(const TkvLinhaLogScript &pLinha);
    TkvLinhaLogScript &Linha(int piIndice) { return FaLinhas[size_t(piIndice)]; }
    void Altera(int piIndice);
    void Limpa();
signals:
    void LinhaIncluida(int piIndice);
    void LinhaAlterada(int piIndice);
    void Limpo();

private:
    std::vector<TkvLinhaLogScript> FaLinhas;
};

// Runs one script file's commands on a session that is already connected, logging them
// under a step path. The files of the nesting chain are refused again (a file that names
// itself would never end).
class TkvExecutorScript {
public:
    TkvExecutorScript(TkvOracleSession *poSessao, TkvLogScript *poLog, const QString &psPassoAcumulado,
                      const QStringList &paCadeia = {});

    // Called before the first command with their count, and after each one.
    std::function<void(int)> fInicio;
    std::function<void()> fPasso;
    // A nested file that does not exist (the screen warns "Arquivo não encontrado").
    std::function<void(const QString &)> fArquivoNaoEncontrado;

    // psArquivo: the file the text came from (names the log rows; nested paths start from its
    // folder); empty for a text typed in the editor.
    void Executa(const QString &psTexto, const QString &psArquivo);
    // A row of this script's level: path FsPassoAcumulado + FiPasso.
    int Registra(const QString &psComando, int piLinha);
    int Passo() const { return FiPasso; }
    void SetPasso(int piPasso) { FiPasso = piPasso; }
    QString Conexao() const;

private:
    void ExecutaAninhado(const QString &psArquivo, int piLinhaLog);

    TkvOracleSession *FpSessao;
    TkvLogScript *FpLog;
    QString FsPassoAcumulado;
    QStringList FaCadeia;
    QString FsArquivo;
    int FiPasso = 0;
};
