/*
 * Builds the postings' query with its simulated days and answers what the posts editor asks about
 * a row. The functions depend only on their arguments, so they can be called in any order. Field
 * values arrive as QVariant, which lets a null be told apart from a zero.
 */
#include "kvPostosRegras.h"

#include <QStringList>

namespace kvPostosRegras {

QString ColunaDia(int piDia)
{
    return QStringLiteral("D%1").arg(piDia, 2, 10, QLatin1Char('0'));
}

QString SQLEscalas()
{
    QStringList LslDias;
    // Day 1 adds 0 days and becomes D01, day 31 adds 30 and becomes D31. In a shorter month the
    // last columns run into the next one: from 1 April, D31 is 1 May.
    for (int LiDia = 1; LiDia <= CiDiasSimulacao; ++LiDia)
        LslDias << QStringLiteral("pkgctcl.postoDiaEFolga(e.IDPostoEscala, m.DtInicioEscala + interval '%1 days') AS %2")
                       .arg(LiDia - 1)
                       .arg(ColunaDia(LiDia));
    // max without GROUP BY gives exactly one row, so the CROSS JOIN adds the same start to each
    // posting without multiplying them. A latest start of 17/03/2025 gives 01/04/2025.
    return QStringLiteral("SELECT e.*, m.DtInicioEscala, ") + LslDias.join(QStringLiteral(", "))
           + QStringLiteral(" FROM vw_ctcl_postoescala e"
                            " CROSS JOIN (SELECT (date_trunc('month', max(z.DtInicio)) + interval '1 month')::timestamp(0) AS DtInicioEscala"
                            "               FROM vw_ctcl_postoescala z WHERE z.idccusto = :IDCCUSTO) m"
                            " WHERE e.idccusto = :IDCCUSTO ORDER BY e.CODPOSTOESCALA");
}

QString TituloMes(const QDate &pdData)
{
    static const char *const CaMeses[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                          "jul", "ago", "set", "out", "nov", "dez"};
    // An invalid date has month 0, which would index before the array.
    if (!pdData.isValid())
        return QString();
    return QString::fromLatin1(CaMeses[pdData.month() - 1]) + QLatin1Char('/') + QString::number(pdData.year());
}

bool PostoExcluivel(bool pbLinha, const QVariant &pvSituacao)
{
    return pbLinha && !(!pvSituacao.isNull() && pvSituacao.toInt() == CiSituacaoAutomatico);
}

bool HorarioSomenteLeitura(const QVariant &pvSituacao)
{
    return !pvSituacao.isNull() && pvSituacao.toInt() == CiSituacaoAutomatico;
}

bool EscalaEditavel(bool pbLinha, const QVariant &pvTipo)
{
    // A posting with no kind counts as editable; 221 passes and 222 does not.
    return pbLinha && (pvTipo.isNull() || pvTipo.toInt() < CiTipoEscalaTravada);
}

bool FuncaoDiferente(const QVariant &pvFuncaoFuncionario, const QVariant &pvFuncaoPosto)
{
    if (pvFuncaoFuncionario.isNull() || pvFuncaoFuncionario.toString().isEmpty())
        return false;
    // Compared as text, so a number and its string form are equal. A post without a function
    // differs from an employee who has one.
    return pvFuncaoFuncionario.toString() != pvFuncaoPosto.toString();
}

}  // namespace kvPostosRegras
