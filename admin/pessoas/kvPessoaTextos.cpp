/*
 * Puts together the address, phone and company-name texts from values already trimmed or formatted
 * elsewhere, and the condition that narrows document types. The functions keep no state and call
 * no other function of the namespace, so they can run in any order; a phone's full label is made
 * by passing the result of ApelidoTelefone to ApelidoCompleto.
 */
#include "kvPessoaTextos.h"

#include "kvOracleAux.h"

namespace kvPessoaTextos {

TEnderecoComposto ComporEndereco(const QString &psTipo, const QString &psLogradouro, const QString &psNumero,
                                 const QString &psComplemento, const QString &psBairro, const QString &psCidade,
                                 const QString &psEstado, const QString &psCEP)
{
    TEnderecoComposto LEndereco;
    LEndereco.sEndereco = psTipo.trimmed() + QLatin1Char(' ') + psLogradouro.trimmed();
    // With "Rua", "das Flores", "10", "ap 2" and "Centro" the line grows to "Rua das Flores, 10 -
    // ap 2", and sEndereco1 becomes "Rua das Flores, 10 - ap 2 / Centro".
    QString LsLinha = LEndereco.sEndereco + QStringLiteral(", ") + psNumero;
    if (!psComplemento.isEmpty())
        LsLinha += QStringLiteral(" - ") + psComplemento;
    // One arg call with several values replaces the markers in a single pass, so a "%2" typed in
    // an address is not taken for a marker.
    LEndereco.sEndereco1 = QStringLiteral("%1 / %2").arg(LsLinha, psBairro);
    LEndereco.sEndereco2 = QStringLiteral("%1 / %2 / %3").arg(psCidade, psEstado, psCEP);
    LEndereco.sEnderecoCompleto = QStringLiteral("%1\r\n%2").arg(LEndereco.sEndereco1, LEndereco.sEndereco2);
    return LEndereco;
}

QString ApelidoTelefone(const QString &psDDD, const QString &psTelefone, const QString &psRamal)
{
    QString LsApelido = psDDD.isEmpty() ? psTelefone : QStringLiteral("(%1) %2").arg(psDDD, psTelefone);
    if (!psRamal.isEmpty())
        LsApelido = QStringLiteral("%1 / Ramal: %2").arg(LsApelido, psRamal);
    return LsApelido;
}

QString ApelidoCompleto(const QString &psApelido, const QString &psTipo)
{
    return QStringLiteral("%1 (%2)").arg(psApelido, psTipo);
}

QString CortaTelefone(const QString &psTelefone)
{
    return psTelefone.left(20);
}

QString FiltroTipoDocumento(bool pbEmpresa, bool pbCliente, bool pbFornecedor, bool pbFuncionario, bool pbJuridica,
                            bool pbFisica)
{
    // The neutral start keeps the condition valid when no flag is set.
    QString LsFiltro = QStringLiteral("1=1");
    const std::pair<bool, const char *> LaCondicoes[] = {
        {pbEmpresa, "boolEmpresa=1"},         {pbCliente, "boolCliente=1"},   {pbFornecedor, "boolFornecedor=1"},
        {pbFuncionario, "consFuncionario=1"}, {pbJuridica, "boolJuridica=1"}, {pbFisica, "boolFIsica=1"}};
    for (const auto &[LbAplica, LsCondicao] : LaCondicoes)
        if (LbAplica)
            TkvOracleAux::incrementaFiltro(LsFiltro, QLatin1String(LsCondicao), QStringLiteral("AND"));
    return LsFiltro;
}

QString ApelidoDaConsulta(const QString &psFantasia, const QString &psRazaoSocial)
{
    // Trimmed before the test, so "  ** " counts as missing too.
    const QString LsFantasia = psFantasia.trimmed();
    return LsFantasia.isEmpty() || LsFantasia.startsWith(QLatin1String("**")) ? psRazaoSocial.trimmed() : LsFantasia;
}

}  // namespace kvPessoaTextos
