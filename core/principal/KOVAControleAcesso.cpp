/*
 * Holds the menu codes granted to the current user and answers access checks from memory.
 * Activation reads the codes from the database, sets the active flag and then calls the reapply
 * hook. The first object created serves as the process-wide instance, through which configuration
 * values are also read. The hooks are global, so they apply whichever object is in use.
 */
#include "KOVAControleAcesso.h"

#include "kvOracleAux.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QDebug>

#include <stdexcept>

namespace {
TkvControleAcesso *GInstancia = nullptr;
// The hooks are empty until their Define function is called, so each use tests them first; calling
// an empty std::function would throw.
std::function<void()> GReaplica;
std::function<void(const QString &, const QString &, const QString &)> GAvisoErro;
std::function<void(const QString &, const QString &, const QString &)> GMensagemErro;
}  // namespace

TkvControleAcesso::TkvControleAcesso(QObject *AOwner)
{
    if (AOwner) {
        // Searched before setParent, while this object is not yet among the owner's children. Only
        // direct children are looked at, and without an owner nothing is checked.
        for (QObject *LFilho : AOwner->children())
            if (qobject_cast<TkvControleAcesso *>(LFilho))
                throw std::runtime_error("Somente pode existir um componente TkvControleAcesso!");
        setParent(AOwner);
    }
    // Later objects do not replace the first one.
    if (!GInstancia)
        GInstancia = this;
}

TkvControleAcesso::~TkvControleAcesso()
{
    // Only the registered object clears the pointer. Others still alive are not promoted, so
    // Instancia() is null until a new one is constructed.
    if (GInstancia == this)
        GInstancia = nullptr;
}

TkvControleAcesso *TkvControleAcesso::Instancia() { return GInstancia; }

void TkvControleAcesso::DefineReaplicacao(std::function<void()> pfReaplica) { GReaplica = std::move(pfReaplica); }

void TkvControleAcesso::DefineAvisoErro(std::function<void(const QString &, const QString &, const QString &)> pfAviso)
{
    GAvisoErro = std::move(pfAviso);
}

void TkvControleAcesso::DefineMensagemErro(std::function<void(const QString &, const QString &, const QString &)> pfMensagem)
{
    GMensagemErro = std::move(pfMensagem);
}

void TkvControleAcesso::MostraErro(const QString &psTitulo, const QString &psCabecalho, const QString &psTexto)
{
    if (GMensagemErro)
        GMensagemErro(psTitulo, psCabecalho, psTexto);
    else
        qWarning().noquote() << psTitulo << psCabecalho << psTexto;
}

// Returns -1 when no system has this code. Only the argument is put in upper case, so "abc" finds
// a row stored as "ABC" but not one stored as "abc".
int TkvControleAcesso::BuscaCodSistema(TkvOracleSession *poSessao, const QString &ASiglaSistema)
{
    if (!poSessao)
        throw std::runtime_error("sem sessão com o banco de dados");
    TkvOracleQuery LQuery;
    LQuery.SetSession(poSessao);
    LQuery.SetSQL(TkvOracleAux::SubstituiSchema(
        QStringLiteral("SELECT codsistema FROM #schema#vw_glb_sistema WHERE sigla = upper(:SIGLA)"), poSessao->SchemaKOVA()));
    LQuery.SetVariable(QStringLiteral("SIGLA"), ASiglaSistema);
    LQuery.Execute();
    return LQuery.Eof() ? -1 : LQuery.Field(0).toInt();
}

// The default is also the answer when there is no instance or it has no session, so callers need
// not check for either.
QString TkvControleAcesso::Config_pegaValor(const QString &ASessao, const QString &AChave, const QString &AValorPadrao)
{
    TkvControleAcesso *LpInstancia = Instancia();
    if (!LpInstancia || !LpInstancia->Session())
        return AValorPadrao;
    return LpInstancia->Session()->GetDBConfig(ASessao, AChave, AValorPadrao);
}

void TkvControleAcesso::ReaplicaTodos()
{
    if (GReaplica)
        GReaplica();
}

// Setting the current state again does nothing, not even the reapply. Deactivating keeps the codes
// already read.
void TkvControleAcesso::SetActive(bool pbAtivo)
{
    if (pbAtivo == FActive)
        return;
    if (pbAtivo)
        ReadGrantedAccess();
    // Set before the hook runs, so that code called from it sees the new state.
    FActive = pbAtivo;
    ReaplicaTodos();
}

void TkvControleAcesso::ReadGrantedAccess()
{
    // Rights do not change during a run: a second activation reads nothing.
    if (!FSeq.isEmpty())
        return;
    // A missing session and a failed query end in the same handler, which reports and does not
    // rethrow; SetActive then carries on.
    try {
        if (!FpSessao)
            throw std::runtime_error("sem sessão com o banco de dados");
        // The view holds only the grants of the logged-on user and of his groups. Bound to
        // a system, the grants are the sequence codes of that system's menu entries.
        const int LiSistema = FOptions.CodigoSistema();
        TkvOracleQuery LConsulta;
        LConsulta.SetSession(FpSessao);
        // The branches load different codes, sequence numbers of one system or CodMenu values, so
        // what IsGranted must be given depends on this choice. System 0 counts as a system; only a
        // negative code means none.
        if (LiSistema >= 0) {
            // Null sequences are left out because they would convert to 0 and enter the list as
            // code 0.
            LConsulta.SetSQL(QStringLiteral("SELECT DISTINCT w.sequencia FROM vw_glb_menuusuarioatual w "
                                            " WHERE w.codsistema = :CODSISTEMA AND w.sequencia IS NOT NULL "
                                            " ORDER BY 1"));
            LConsulta.SetVariable(QStringLiteral("CODSISTEMA"), LiSistema);
        } else {
            LConsulta.SetSQL(QStringLiteral("SELECT DISTINCT w.CodMenu FROM vw_glb_menuusuarioatual w "
                                            " WHERE w.CodUsuario IN (SELECT z.CodUsuario FROM vw_glb_usuarioatual z) "
                                            " ORDER BY CodMenu"));
        }
        // Codes are kept as decimal text, the form IsGranted builds from its argument: 120 is
        // stored and sought as "120".
        for (LConsulta.Execute(); !LConsulta.Eof(); LConsulta.Next())
            FSeq.append(QString::number(LConsulta.Field(0).toLongLong()));
    } catch (const std::exception &E) {
        const QString LsTexto = QString::fromUtf8(E.what());
        if (GAvisoErro)
            GAvisoErro(QStringLiteral("TkvControleAcessoOptions"), QStringLiteral("Método ReadGrantedAccess"), LsTexto);
        else
            qWarning().noquote() << "ReadGrantedAccess:" << LsTexto;
    }
}

// Looks only at the codes read, not at the active flag; before a successful read the list is empty
// and the answer is false.
bool TkvControleAcesso::IsGranted(int ASeqCode) const { return FSeq.contains(QString::number(ASeqCode)); }
