/*
 * Binds a company, a system and a user by code, and stores a code only after its lookup has
 * succeeded. Procura does that lookup for the three kinds, taking the statement and the messages
 * from one table indexed like the codes, and fills the name as it goes. The session is fetched
 * from the owning access control at each lookup, so it must be set there before a code of zero or
 * more is given. A std::exception from a lookup is shown through MostraErro and goes no further.
 */
#include "KOVAControleAcessoOptions.h"

#include "KOVAControleAcesso.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <stdexcept>

namespace {

const QString CsTitulo = QStringLiteral("TkvControleAcessoOptions");

// Entries of CConsultas follow the indexes 0 to 2. Column 0 of each statement must be the name,
// and the user's statement must keep its two flags in columns 1 and 2.
struct TConsultaNome {
    const char *sSQL;
    const char *sNaoExiste;    // nullptr: refused without a message
    const char *sErro;
};

// Codes are bound; the user is a person of the system (kind 81), not a group.
const TConsultaNome CConsultas[] = {
    {"SELECT coalesce(v_apelido, v_nome) || ' (' || coalesce(documento, '') || ')' v_nome FROM vw_glb_empresa "
     "WHERE codempresa = :CODIGO",
     nullptr, "Erro ao tentar obter a empresa!"},
    {"SELECT v_sigladescricao FROM vw_glb_sistema WHERE codsistema = :CODIGO", "Código do sistema não existe!",
     "Erro ao tentar obter o sistema!"},
    {"SELECT nomelogon nome, consadminkova, consadminsistema FROM vw_glb_usuario WHERE consgrupo = 81 AND "
     "codusuario = :CODIGO",
     "Código do usuário não existe!", "Erro ao tentar obter o usuário!"},
};

// The upper bound is CiUsuario: a fourth kind needs this range, CConsultas and both switches
// extended together.
bool IndiceValido(int piIndice) { return piIndice >= 0 && piIndice <= 2; }

}  // namespace

int TkvControleAcessoOptions::Codigo(int piIndice) const
{
    switch (piIndice) {
    case CiEmpresa: return FCodigoEmpresa;
    case CiSistema: return FCodigoSistema;
    case CiUsuario: return FCodigoUsuario;
    default: return -1;
    }
}

QString *TkvControleAcessoOptions::CampoNome(int piIndice)
{
    switch (piIndice) {
    case CiEmpresa: return &FEmpresa;
    case CiSistema: return &FSistema;
    case CiUsuario: return &FUsuario;
    default: return nullptr;
    }
}

QString TkvControleAcessoOptions::Nome(int piIndice) const
{
    // The cast is only there to share CampoNome: the text is copied out and the object is not
    // changed.
    return IndiceValido(piIndice) ? *const_cast<TkvControleAcessoOptions *>(this)->CampoNome(piIndice) : QString();
}

void TkvControleAcessoOptions::SetNome(int piIndice, const QString &psNome)
{
    if (QString *LpNome = CampoNome(piIndice))
        *LpNome = psNome;
}

void TkvControleAcessoOptions::SetCodigo(int piIndice, int piCodigo)
{
    // The index test must come first, as Procura uses the index unchecked. With 5 stored, asking
    // for 7 leaves 5 when Procura returns false.
    if (!IndiceValido(piIndice) || Codigo(piIndice) == piCodigo || !Procura(piIndice, piCodigo))
        return;
    (piIndice == CiEmpresa ? FCodigoEmpresa : piIndice == CiSistema ? FCodigoSistema : FCodigoUsuario) = piCodigo;
}

bool TkvControleAcessoOptions::Procura(int piIndice, int piCodigo)
{
    QString &LsNome = *CampoNome(piIndice);
    // Emptied before the query, so a failed lookup does not leave the previous name behind.
    LsNome.clear();
    if (piIndice == CiUsuario)
        FbUsuarioKOVA = false;
    // A negative code means "not set": it is accepted without a query or a session.
    if (piCodigo < 0)
        return true;
    const TConsultaNome &LConsulta = CConsultas[piIndice];
    try {
        TkvOracleSession *LpSessao = FOwner ? FOwner->Session() : nullptr;
        // Thrown to reach the catch below, which adds the heading of this kind of lookup.
        if (!LpSessao)
            throw std::runtime_error("sem sessão com o banco de dados");
        TkvOracleQuery LQuery;
        LQuery.SetSession(LpSessao);
        LQuery.SetSQL(QString::fromUtf8(LConsulta.sSQL));
        LQuery.SetVariable(QStringLiteral("CODIGO"), piCodigo);
        LQuery.Execute();
        if (LQuery.Eof()) {
            if (LConsulta.sNaoExiste)
                TkvControleAcesso::MostraErro(CsTitulo, QString::fromUtf8(LConsulta.sNaoExiste), QString());
            return false;
        }
        LsNome = LQuery.FieldAsString(0);
        if (piIndice == CiUsuario) {
            FbUsuarioKOVA = LQuery.Field(1).toInt() == 1;
            FbUsuarioTI = LQuery.Field(2).toInt() == 1;
        }
        return true;
    } catch (const std::exception &E) {
        TkvControleAcesso::MostraErro(CsTitulo, QString::fromUtf8(LConsulta.sErro), QString::fromUtf8(E.what()));
        return false;
    }
}

void TkvControleAcessoOptions::SistemaSigla(const QString &psSigla)
{
    FSiglaSistema = psSigla;
    try {
        TkvOracleSession *LpSessao = FOwner ? FOwner->Session() : nullptr;
        if (!LpSessao)
            throw std::runtime_error("sem sessão com o banco de dados");
        const int LiCodigo = TkvControleAcesso::BuscaCodSistema(LpSessao, psSigla);
        // Stopped here because SetCodigo accepts a negative code and would unbind the current
        // system.
        if (LiCodigo < 0) {
            TkvControleAcesso::MostraErro(CsTitulo, QStringLiteral("Sigla do sistema não existe!"), QString());
            return;
        }
        SetCodigoSistema(LiCodigo);
    } catch (const std::exception &E) {
        TkvControleAcesso::MostraErro(CsTitulo, QStringLiteral("Erro ao tentar obter o sistema!"), QString::fromUtf8(E.what()));
    }
}

void TkvControleAcessoOptions::Assign(const TkvControleAcessoOptions &Source)
{
    if (&Source == this)
        return;
    for (int LiIndice = CiEmpresa; LiIndice <= CiUsuario; ++LiIndice)
        SetCodigo(LiIndice, Source.Codigo(LiIndice));
    // Copied last, because the lookups above write the names too, and SetNome may have given
    // Source a text that differs from the database.
    FEmpresa = Source.FEmpresa;
    FSistema = Source.FSistema;
    FUsuario = Source.FUsuario;
}
