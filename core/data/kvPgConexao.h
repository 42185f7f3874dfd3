#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

// One result of libpq, owned; the rows stay in libpq's own compact buffer (text format),
// so a dataset keeps them there and converts a cell only when it is read.
class TkvPgResultado {
public:
    TkvPgResultado() = default;
    explicit TkvPgResultado(pg_result *pResultado);
    ~TkvPgResultado();
    TkvPgResultado(TkvPgResultado &&pOutro) noexcept;
    TkvPgResultado &operator=(TkvPgResultado &&pOutro) noexcept;
    TkvPgResultado(const TkvPgResultado &) = delete;
    TkvPgResultado &operator=(const TkvPgResultado &) = delete;

    bool Valido() const { return FpResultado != nullptr; }
    int Linhas() const;
    int Colunas() const;
    QString NomeColuna(int piColuna) const;
    unsigned TipoColuna(int piColuna) const;        // type oid
    int ModificadorColuna(int piColuna) const;      // typmod: length, precision and scale
    bool Nulo(int piLinha, int piColuna) const;
    const char *Valor(int piLinha, int piColuna) const;
    int Tamanho(int piLinha, int piColuna) const;
    // Rows written by INSERT, UPDATE or DELETE; 0 for other commands.
    int LinhasAfetadas() const;

private:
    pg_result *FpResultado = nullptr;
};

// Parameters of a statement in libpq's text format; a null entry is SQL NULL.
struct TkvPgParametros {
    std::vector<QByteArray> aValores;
};

// One libpq connection: the only place that talks to the server.
class TkvPgConexao {
public:
    enum class TEstadoTransacao { Ociosa, EmTransacao, ComErro, Desconhecido };

    TkvPgConexao() = default;
    ~TkvPgConexao();
    TkvPgConexao(const TkvPgConexao &) = delete;
    TkvPgConexao &operator=(const TkvPgConexao &) = delete;

    // psServidor: a libpq connection string or URI, or else the name of a service of the
    // service file. User and password, when given, override those of the string. Throws
    // EkvErroBanco.
    void Conecta(const QString &psServidor, const QString &psUsuario, const QString &psSenha);
    void Desconecta();
    bool Conectada() const;
    // The server's TimeZone for this session, as it reported it on connecting.
    QByteArray FusoHorario() const;
    TEstadoTransacao EstadoTransacao() const;

    // Runs a statement with $n parameters. Throws EkvErroBanco with the mapped code;
    // psTextoOriginal/paMapa turn the server's error position into one of the text the
    // caller wrote (see TkvSQLComposto).
    TkvPgResultado Executa(const QByteArray &psSQL, const TkvPgParametros &pParametros,
                           const QString &psTextoOriginal = QString(),
                           const std::vector<std::pair<int, int>> &paMapa = {});
    // A command without parameters (several may be joined by ";").
    void ExecutaComando(const char *psComando);

    pg_conn *Handle() const { return FpConexao; }

private:
    [[noreturn]] void LancaErro(pg_result *pResultado, const QString &psTextoOriginal,
                                const std::vector<std::pair<int, int>> &paMapa, bool pbEstavaConectada);

    pg_conn *FpConexao = nullptr;
};
