/*
 * Checks an edit control's value on demand and keeps the reasons for a refusal as text; no text
 * means the value is valid. The value, the control's own check and the date limits are fetched
 * through functions given to the constructors. Each check rewrites the text that MensagemErro
 * returns, so Valido has to run first.
 */
#include "kvValidador.h"

TkvValidador::TkvValidador(std::function<QVariant()> pValor, std::function<QString()> pErroProprio)
    : FfValor(std::move(pValor)), FfErroProprio(std::move(pErroProprio))
{
}

void TkvValidador::Assign(const TkvValidador *pOrigem)
{
    // A null source leaves the current setting as it is.
    if (pOrigem)
        FbPodeVazio = pOrigem->FbPodeVazio;
}

bool TkvValidador::GetValido() const
{
    FsMensagemErro.clear();
    const QVariant LvValor = Valor();
    // The text test also catches values that are not null but hold an empty string.
    if (!FbPodeVazio && (LvValor.isNull() || !LvValor.isValid() || LvValor.toString().isEmpty()))
        TkvStrAux::concatena(FsMensagemErro, QStringLiteral("não pode ficar sem preenchimento"), QStringLiteral(";"));
    if (FfErroProprio)
        TkvStrAux::concatena(FsMensagemErro, FfErroProprio(), QStringLiteral(";"));
    return FsMensagemErro.isEmpty();
}

TkvValidadorDate::TkvValidadorDate(std::function<QVariant()> pValor, std::function<QString()> pErroProprio,
                                   std::function<std::pair<QDate, QDate>()> pLimites)
    : TkvValidador(std::move(pValor), std::move(pErroProprio)), FfLimites(std::move(pLimites))
{
}

bool TkvValidadorDate::GetValido() const
{
    // The result is dropped on purpose: the call clears the old message and leaves the general
    // reasons in FsMensagemErro, to which the limits are added.
    TkvValidador::GetValido();
    const QVariant LvValor = Valor();
    if (!LvValor.isNull() && LvValor.isValid() && FfLimites) {
        const QDate LdData = LvValor.toDate();
        const auto [LdMinima, LdMaxima] = FfLimites();
        const QString CFormato = QStringLiteral("dd/MM/yyyy");
        // Limits are inclusive: with a minimum of 01/03/2024, that day passes and 29/02/2024 is
        // refused. A value that does not convert to a date skips both comparisons.
        if (LdData.isValid() && LdMinima.isValid() && LdData < LdMinima)
            TkvStrAux::concatena(FsMensagemErro, QStringLiteral(" data não pode ser anterior a ") + LdMinima.toString(CFormato),
                                 QStringLiteral(","));
        if (LdData.isValid() && LdMaxima.isValid() && LdData > LdMaxima)
            TkvStrAux::concatena(FsMensagemErro, QStringLiteral(" data não pode ser posterior a ") + LdMaxima.toString(CFormato),
                                 QStringLiteral(","));
    }
    return FsMensagemErro.isEmpty();
}
