#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// One entry of the error log.
struct TkvEntradaLog {
    QDateTime Data;
    QString Usuario;    // "logon name [code]", at most 30 characters
    QString Log;        // "SC: server\r\nUC: database\r\n" and the error's message
};

// The program's yearly error log: one JSON object per line, appended under a lock so that
// several running instances keep every entry, never rewritten. Writing never throws: a log
// that cannot be written loses the entry, and never hides the error being shown.
class TkvLogAplicacao {
public:
    // The yearly file of the running program (ArquivoDoAno()), or another.
    TkvLogAplicacao();
    explicit TkvLogAplicacao(const QString &psArquivo);

    // <user's data folder>/LOG/<program>-<yyyy>.err, of the year of pdData.
    static QString ArquivoDoAno(const QString &psPrograma = QString(), const QDate &pdData = QDate::currentDate());
    const QString &FileName() const { return FFileName; }

    // Appends an entry of now; false when it could not be written. No password is written:
    // none is given.
    bool Registra(const QString &psNomeLogon, int piCodUsuario, const QString &psServidor,
                  const QString &psUsuarioConexao, const QString &psMensagem);
    // Every entry of the file in its order; lines that are not entries are skipped.
    static QList<TkvEntradaLog> Le(const QString &psArquivo);

    static constexpr int CiTamanhoUsuario = 30;

private:
    QString FFileName;
};
