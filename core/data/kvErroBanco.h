#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// Error of the database, carrying the Oracle-style code that the application's handlers test
// (1 unique key, 904 invalid name, 2291/2292 foreign keys, 3113/3114 lost connection,
// 12170 connect time-out, 20201 business rule, 20001 message with a heading) and the server's text. Mensagem() reads "ORA-nnnnn: text",
// a refused right (1031) only the Portuguese text.
class EkvErroBanco : public std::runtime_error {
public:
    EkvErroBanco(int piCodigo, const QString &psTexto, const QString &psSqlState = QString(),
                 int piLinha = 0, int piPosicao = 0);

    int ErrorCode() const { return FiCodigo; }
    // The server's text without the "ORA-nnnnn: " prefix.
    const QString &Texto() const { return FsTexto; }
    QString Mensagem() const;
    const QString &SqlState() const { return FsSqlState; }
    // Where the server pointed in the statement text (LastSQL), 1-based; 0 when it did not.
    int Linha() const { return FiLinha; }
    int Posicao() const { return FiPosicao; }

    // Oracle code for a SQLSTATE; pbConexaoPerdida when the connection broke on the way.
    // A foreign-key violation has one SQLSTATE for a missing parent key (2291) and a row
    // still referenced (2292): the server's text names the child table (psTabela) first in
    // the former and the parent table first in the latter, in every message language.
    static int CodigoDoSqlState(const QString &psSqlState, const QString &psMensagem,
                                const QString &psTabela, bool pbConexaoPerdida);
    // The user reads the server's text: the violations a screen meets every day come in
    // Portuguese, built from the error's fields (the constraint, column and table it names);
    // any other text stays as the server wrote it.
    static QString TextoParaUsuario(const QString &psSqlState, const QString &psTexto, const QString &psRestricao,
                                    const QString &psColuna, const QString &psTabela);
    // A right the server refused (SQLSTATE 42501) reads as Portuguese text naming what was
    // refused ("Você não tem permissão para consultar grupos econômicos."); the server's text
    // goes to the error log only. psTexto: the server's text.
    static QString TextoPermissaoNegada(const QString &psTexto);
    // Names a table, view or function for the user (the data dictionary's description of it);
    // empty when it knows none, and the name is shown as it is.
    static void DefineNomeObjeto(std::function<QString(const QString &psObjeto)> pfNome);
    // Receives the technical text ("ORA-01031: permission denied for …") of every refused
    // right: the program's error log.
    static void DefineRegistroTecnico(std::function<void(const QString &psTexto)> pfRegistra);
    // A refused right: its technical text is handed to the error log.
    static void RegistraTecnico(const EkvErroBanco &poErro);
    bool PermissaoNegada() const;
    // The server's own text (Texto() is the user's when it was translated).
    const QString &TextoTecnico() const { return FsTextoTecnico; }
    void DefineTextoTecnico(const QString &psTexto) { FsTextoTecnico = psTexto; }
    // "ORA-nnnnn: " and the server's own text (the SQL console shows it as it came).
    QString MensagemTecnica() const;

    // Line and column (1-based) of the character piOffset (1-based) of psTexto.
    static void LinhaEPosicao(const QString &psTexto, int piOffset, int &piLinha, int &piPosicao);

    static constexpr int CiNaoMapeado = 604;
    static constexpr int CiConexaoPerdida = 3113;
    static constexpr int CiNaoConectado = 3114;
    static constexpr int CiTempoEsgotadoConexao = 12170;
    static constexpr int CiRegraNegocio = 20201;
    static constexpr int CiMensagemComTitulo = 20001;
    static constexpr int CiVariavelNaoVinculada = 1008;

private:
    int FiCodigo;
    QString FsTexto;
    QString FsTextoTecnico;
    QString FsSqlState;
    int FiLinha;
    int FiPosicao;
};

// Misuse of a dataset or query: a field that does not exist, a closed dataset, a wrong state.
class EkvErroDataSet : public std::runtime_error {
public:
    explicit EkvErroDataSet(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
};
