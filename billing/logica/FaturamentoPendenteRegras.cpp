/*
 * Decides which actions a row allows and which rows may be selected together, and builds the
 * result texts and report values. Each function works from its arguments alone and keeps no state.
 * The result texts are HTML.
 */
#include "FaturamentoPendenteRegras.h"

namespace FaturamentoPendente {

TAcoes AcoesHabilitadas(bool pbTemLinha, int piSituacao, int piConsContrato, bool pbDireitoMedicao)
{
    TAcoes LAcoes;
    if (!pbTemLinha)
        return LAcoes;
    // A contract row at 90 can be released, skipped and, with the right, measured; at 91 it can be
    // blocked, billed or skipped.
    LAcoes.bLiberar = piSituacao == CiAguardandoLiberacao;
    LAcoes.bBloquear = piSituacao >= CiLiberado;
    LAcoes.bFaturar = piSituacao >= CiLiberado;
    LAcoes.bMedicao = piSituacao == CiAguardandoLiberacao && piConsContrato == CiContrato && pbDireitoMedicao;
    LAcoes.bNaoFaturar = piConsContrato == CiContrato;
    return LAcoes;
}

bool PodeSelecionar(int piSituacaoPrimeira, int piSituacao)
{
    // Equality is required even between billable situations: 91 and 92 do not mix.
    return piSituacaoPrimeira < 0 || piSituacaoPrimeira == piSituacao;
}

QString ResultadoFaturamento(int piProcessadas, int piNaoProcessadas)
{
    // Counts of 3 and 1 give three lines; 0 and 0 give an empty text.
    QString LsTexto;
    if (piProcessadas == 1)
        LsTexto = QStringLiteral("- Foi processada <b>1</b> nota fiscal.<br>");
    else if (piProcessadas > 1)
        LsTexto = QStringLiteral("- Foram processadas <b>%1</b> notas fiscais.<br>").arg(piProcessadas);
    if (piProcessadas > 0)
        LsTexto += QStringLiteral("- Utilize a opção <i>Faturamento/Enviar NFSe</i> para enviá-las para a prefeitura.<br>");
    if (piNaoProcessadas == 1)
        LsTexto += QStringLiteral("- <b>1</b> contrato selecionado não foi processado, verifique a coluna de alerta.");
    else if (piNaoProcessadas > 1)
        LsTexto += QStringLiteral("- <b>%1</b> contratos selecionados não foram processados, verifique a coluna de alerta.")
                       .arg(piNaoProcessadas);
    return LsTexto;
}

QString ResultadoInterrompido(int piProcessadas, const QString &psMotivo)
{
    // The reason is escaped because it joins HTML: a "<" in it would otherwise be read as a tag.
    return ResultadoFaturamento(piProcessadas, 0)
           + QStringLiteral("- O faturamento foi interrompido: %1").arg(psMotivo.toHtmlEscaped());
}

QVariant VariavelRelatorio(const QString &psNome, const QVariant &pvCodProposta, const QVariant &pvCodNotaSimulada,
                           const QVariant &pvCodEmpresa)
{
    // Names match regardless of case and outer spaces, so the literals below must stay lower case.
    const QString LsNome = psNome.trimmed().toLower();
    if (LsNome == QLatin1String("picodproposta"))
        return pvCodProposta;
    if (LsNome == QLatin1String("vimostradialogo"))
        return QStringLiteral("0");
    // A key of 1234 gives "AND CodNota = 1234"; one that is not a number becomes 0.
    if (LsNome == QLatin1String("vscondicao"))
        return QStringLiteral("AND CodNota = ") + QString::number(pvCodNotaSimulada.toLongLong());
    if (LsNome == QLatin1String("vstabelanf") || LsNome == QLatin1String("vstabelanfit"))
        return QStringLiteral("vw_ctcl_simulanota");
    if (LsNome == QLatin1String("vicodempresa"))
        return pvCodEmpresa;
    return {};
}

}  // namespace FaturamentoPendente
