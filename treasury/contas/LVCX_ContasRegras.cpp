/*
 * Holds the bank table and the small decisions the account screens share: which collection kind a
 * bank has, whether Santander's code is missing, and which condition the active filter adds. The
 * functions keep no state and depend only on their arguments and the constant table.
 */
#include "LVCX_ContasRegras.h"

namespace kvContasRegras {

namespace {
constexpr TTipoCobranca CaTipos[] = {
    {"cobNenhum", ""},           {"cobBancoDoBrasil", "001"}, {"cobSantander", "033"}, {"cobCaixaEconomica", "104"},
    {"cobBradesco", "237"},      {"cobItau", "341"},          {"cobBancoob", "756"},
};
}  // namespace

const QString CsMsgConvenioSantander = QStringLiteral(
    "Para utilizar a cobrança do banco Santander é obrigatório informar o Código de Transmissão fornecido pelo banco no "
    "campo Convênio/Código transmissão.");

std::span<const TTipoCobranca> TiposCobranca() { return CaTipos; }

QStringList NomesTiposCobranca()
{
    QStringList LslNomes;
    for (const TTipoCobranca &LTipo : CaTipos)
        LslNomes << QLatin1String(LTipo.sNome);
    return LslNomes;
}

QString TipoCobrancaDoBanco(const QString &psNumeroBanco)
{
    // Spaces around the number are ignored, so " 237 " gives "cobBradesco". An empty number must
    // not match the first entry, whose number is empty too.
    const QString LsNumero = psNumeroBanco.trimmed();
    for (const TTipoCobranca &LTipo : CaTipos)
        if (!LsNumero.isEmpty() && LsNumero == QLatin1String(LTipo.sNumeroBanco))
            return QLatin1String(LTipo.sNome);
    return QLatin1String(CsSemCobranca);
}

bool FaltaConvenioSantander(const QString &psNumeroBanco, const QVariant &pvPodeCobranca, const QString &psConvenio)
{
    return psNumeroBanco.trimmed() == QLatin1String(CsNumeroSantander) && pvPodeCobranca.toInt() == 1
           && psConvenio.trimmed().isEmpty();
}

QString FiltroAtiva(int piValor)
{
    // 1 gives "a.consAtiva=1"; a value other than 0 or 1, such as CiTodas, gives an empty string.
    return piValor == 0 || piValor == 1 ? QStringLiteral("a.consAtiva=%1").arg(piValor) : QString();
}

}  // namespace kvContasRegras
