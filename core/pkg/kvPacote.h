#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <span>

class TkvOracleSession;

// Type of an argument, a result or a record field, as the package declarations write it:
// t text, n number, d date-time, c CLOB (text), b BLOB (bytes), boolean, rec:NAME record.
enum class TkvTipoPacote { Texto, Numero, Data, Clob, Blob, Booleano, Registro, Nenhum };
enum class TkvDirecaoPacote { Entrada, EntradaSaida, Saida };

struct TkvRegistroPacote;

struct TkvCampoRegistro {
    const char *sNome;                       // upper case, as declared
    TkvTipoPacote eTipo;
    const TkvRegistroPacote *pRegistro;      // for a nested record
};

// A record type of a package; in the database a composite type named sTipo ("schema.type").
struct TkvRegistroPacote {
    const char *sNome;
    const char *sTipo;
    std::span<const TkvCampoRegistro> aCampos;
};

struct TkvArgumentoPacote {
    const char *sNome;
    TkvTipoPacote eTipo;
    TkvDirecaoPacote eDirecao;
    const TkvRegistroPacote *pRegistro;
    // An input the database has a default for: left out of the call when not given.
    bool bOpcional = false;
};

// One procedure or function of a package, as its declaration file gives it.
struct TkvMembroPacote {
    const char *sPacote;
    const char *sNome;
    bool bFuncao;
    std::span<const TkvArgumentoPacote> aArgumentos;
    TkvTipoPacote eResultado;                // Nenhum for a procedure
};

// The one call of every package wrapper: composes "CALL pkg.proc(ARG => :ARG, ...)" or
// "SELECT pkg.func(...)" from the declaration, binds one value per argument (an optional
// argument whose value is not given, an invalid QVariant, is left out, so the database's
// default applies), runs it on the
// session (inside its open transaction, never committing) and, only when it succeeds,
// replaces the IN OUT and OUT entries of paValores with what the database returned.
// A record argument travels as a QVariantList of its fields (nested records as nested lists).
// Errors of the database reach the caller as EkvErroBanco.
namespace TkvChamadaPacote {

QVariant Executa(TkvOracleSession &pSessao, const TkvMembroPacote &pMembro, QVariantList &paValores);
// The member named psNome of a package's list (the generated list is alphabetical, so a new
// procedure shifts the positions); throws std::logic_error when the package has none.
const TkvMembroPacote &Membro(std::span<const TkvMembroPacote> paMembros, const char *psNome);
// The statement that Executa runs for the member, binds as :NAME; the arguments marked in
// paOmitidos (by position) are left out.
QString Comando(const TkvMembroPacote &pMembro, const QList<bool> &paOmitidos = {});
// A record's value as the text of a composite literal, and back.
QString LiteralRegistro(const TkvRegistroPacote &pRegistro, const QVariant &pvValor);
QVariant LeRegistro(const TkvRegistroPacote &pRegistro, const QByteArray &psTexto);
// Name of the SQL type of a declared type.
QString TipoSQL(TkvTipoPacote peTipo, const TkvRegistroPacote *pRegistro);

}  // namespace TkvChamadaPacote

// Base of the generated wrappers (TPkgglb, ...): holds the session the calls run on. An
// object keeps nothing between calls.
class TkvPacote {
public:
    explicit TkvPacote(TkvOracleSession *pSessao = nullptr) : FpSessao(pSessao) {}
    virtual ~TkvPacote() = default;

    TkvOracleSession *Session() const { return FpSessao; }
    void SetSession(TkvOracleSession *pSessao) { FpSessao = pSessao; }

protected:
    // Throws EkvErroDataSet when no session was given.
    QVariant Chama(const TkvMembroPacote &pMembro, QVariantList &paValores) const;

private:
    TkvOracleSession *FpSessao;
};
