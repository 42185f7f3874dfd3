/*
 * Turns indicator titles into the SQL pieces that add one column per title to the contract list.
 * Colunas gives each title a column name and a variable name; CamposExtras and Juncoes then number
 * the columns by position, so both need the same list in the same order. The caller has to bind
 * each title to its variable.
 */
#include "kvIndicadoresContrato.h"

#include <QSet>

namespace kvIndicadoresContrato {

namespace {

// The longest start of psTexto that fits piBytes bytes of UTF-8.
QString Inicio(const QString &psTexto, int piBytes)
{
    // Stops before the character that would pass the limit: with 4 bytes, "Ação" gives "Aç" (3
    // bytes), since "ã" would make 5.
    QString LsInicio;
    int LiBytes = 0;
    for (const QChar LC : psTexto) {
        const int LiTam = int(QString(LC).toUtf8().size());
        if (LiBytes + LiTam > piBytes)
            break;
        LiBytes += LiTam;
        LsInicio += LC;
    }
    return LsInicio;
}

}  // namespace

QList<TColuna> Colunas(const QStringList &paTitulos)
{
    QStringList LslTitulos;
    for (const QString &LsTitulo : paTitulos)
        if (!LslTitulos.contains(LsTitulo))
            LslTitulos.append(LsTitulo);
    // How many titles the server would cut to the same name.
    QHash<QString, int> LaCortes;
    for (const QString &LsTitulo : LslTitulos)
        ++LaCortes[Inicio(LsTitulo, CiMaxIdentificador)];
    QList<TColuna> LaColunas;
    QSet<QString> LaUsados;
    for (int i = 0; i < LslTitulos.size(); ++i) {
        const QString &LsTitulo = LslTitulos[i];
        // The number is the title's position, and room for it is taken from the title: "~3" leaves
        // 61 of the 63 bytes.
        const QString LsNumero = QStringLiteral("~") + QString::number(i + 1);
        const QString LsCorte = Inicio(LsTitulo, CiMaxIdentificador);
        QString LsCampo = LsCorte == LsTitulo && LaCortes.value(LsCorte) == 1
                              ? LsTitulo : Inicio(LsTitulo, CiMaxIdentificador - int(LsNumero.size())) + LsNumero;
        // Names are compared without case, so "Total" followed by "TOTAL" gives Total and TOTAL~2.
        if (LaUsados.contains(LsCampo.toUpper()))
            LsCampo = Inicio(LsTitulo, CiMaxIdentificador - int(LsNumero.size())) + LsNumero;
        LaUsados.insert(LsCampo.toUpper());
        LaColunas.append({LsTitulo, LsCampo, QStringLiteral("IND_") + QString::number(i + 1)});
    }
    return LaColunas;
}

QString Identificador(const QString &psNome)
{
    QString LsNome = psNome;
    return QLatin1Char('"') + LsNome.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString CamposExtras(const QList<TColuna> &paColunas)
{
    QString LsCampos;
    for (int i = 0; i < paColunas.size(); ++i)
        LsCampos += QStringLiteral(", ind.Valor%1 AS %2").arg(i + 1).arg(Identificador(paColunas[i].sCampo));
    return LsCampos;
}

QString Juncoes(const QList<TColuna> &paColunas, const QString &psContrato)
{
    // Matches CamposExtras, which also gives nothing for an empty list; otherwise the left join
    // keeps contracts that have no indicator, with null sums.
    if (paColunas.isEmpty())
        return QString();
    // One reading of the sums, each title's in a column of its own.
    QString LsSomas;
    for (int i = 0; i < paColunas.size(); ++i)
        LsSomas += QStringLiteral(", sum(i.Valor) FILTER (WHERE i.Titulo = :%1) AS Valor%2").arg(paColunas[i].sVariavel).arg(i + 1);
    // The contract under another name: a filter on CodContrato names the list's own.
    return QStringLiteral(" LEFT JOIN (SELECT i.CodContrato AS CodContratoIndicador%1 FROM vw_ctcl_contratoindicador i"
                          " GROUP BY i.CodContrato) ind ON ind.CodContratoIndicador = %2")
        .arg(LsSomas, psContrato);
}

}  // namespace kvIndicadoresContrato
