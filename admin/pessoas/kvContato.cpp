/*
 * Writes a contact and, when given, its phone and e-mail through up to three package calls on one
 * session. Execute converts the two numbers before it looks at the required texts, so a bad owner
 * code raises even when the name is empty. The row id and contact code read back from the first
 * call feed the later ones, which fixes their order.
 */
#include "kvContato.h"

#include "Pkgpessoa.h"
#include "gxr_SubEditorPessoa.h"
#include "dmPrincipal.h"
#include "kvErroBanco.h"
#include "kvOracleSession.h"

#include <QVariantList>

namespace {

// Blanks around the number are accepted, so " 12 " gives 12; empty text or "1,5" raises, with the
// text quoted as it was received.
qint64 Inteiro(const QString &psTexto, const char *psNome)
{
    bool LbOk = false;
    const qint64 LiValor = psTexto.trimmed().toLongLong(&LbOk);
    if (!LbOk)
        throw EkvErroDataSet(QStringLiteral("%1 não é um número inteiro: \"%2\"").arg(QLatin1String(psNome), psTexto));
    return LiValor;
}

}  // namespace

void TkvFormContato::Execute(const QString &ACodProprietario, const QString &AConsComercial, const QString &ANome,
                             const QString &ADepto, const QString &AFuncao, const QString &ATpTelefone,
                             const QString &ADDD, const QString &ATelefone, const QString &ARamal,
                             const QString &Email, TkvOracleSession *poSessao)
{
    const qint64 LiDono = Inteiro(ACodProprietario, "O código do proprietário");
    const qint64 LiComercial = Inteiro(AConsComercial, "O indicador de contato comercial");
    if (ANome.isEmpty() || ADepto.isEmpty() || AFuncao.isEmpty())
        return;
    TkvOracleSession *LpSessao = poSessao ? poSessao : (dmPrincipal ? dmPrincipal->SessaoORCL : nullptr);
    if (!LpSessao)
        throw EkvErroDataSet(QStringLiteral("Não há sessão com o banco de dados"));
    // The same row id passes from call to call, as each returns the ROWID of its row.
    QVariantList LaContato{QStringLiteral("I"), QVariant(), QVariant(), LiDono, LiComercial, ANome, QVariant(), ADepto,
                           AFuncao, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    TkvChamadaPacote::Executa(*LpSessao, MembroPkgpessoa("CADCONTATO"), LaContato);
    // Positions 1 and 2 went in null and are read back after the call as the row id and the
    // contact's code.
    const QVariant LvContato = LaContato[2];
    QVariant LvRowId = LaContato[1];
    if (!ATpTelefone.isEmpty() && !ADDD.isEmpty() && !ATelefone.isEmpty()) {
        QVariantList LaTelefone{QStringLiteral("I"), LvRowId, LvContato, QVariant(), ATpTelefone, 1, ARamal, ADDD, ATelefone};
        TkvChamadaPacote::Executa(*LpSessao, MembroPkgpessoa("CADCONTATOTELEFONE"), LaTelefone);
        LvRowId = LaTelefone[1];
    }
    if (!Email.isEmpty()) {
        QVariantList LaInternet{QStringLiteral("I"), LvRowId, LvContato, QVariant(), 171, 1, Email};
        TkvChamadaPacote::Executa(*LpSessao, MembroPkgpessoa("CADCONTATOINTERNET"), LaInternet);
    }
}
