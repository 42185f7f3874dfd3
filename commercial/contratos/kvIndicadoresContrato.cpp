#include "kvIndicadoresContrato.h"

#include <QSet>

namespace kvIndicadoresContrato {

namespace {

// The longest start of psTexto that fits piBytes bytes of UTF-8.
QString Inicio(const QString &psTexto, int piBytes)
{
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
        const QString LsNumero = QStringLiteral("~") + QString::number(i + 1);
        const QString LsCorte = Inicio(LsTitulo, CiMaxIdentificador);
        QString LsCampo = LsCorte == LsTitulo && LaCortes.value(LsCorte) == 1
                              ? LsTitulo : Inicio(LsTitulo, CiMaxIdentificador - int(LsNumero.size())) + LsNumero;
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
        LsCampos += QStringLiteral(", ind%1.Valor AS %2").arg(i + 1).arg(Identificador(paColunas[i].sCampo));
    return LsCampos;
}

QString Juncoes(const QList<TColuna> &paColunas, const QString &psContrato)
{
    QString LsJuncoes;
    for (int i = 0; i < paColunas.size(); ++i)
        LsJuncoes += QStringLiteral(" LEFT JOIN vw_ctcl_contratoindicador ind%1 ON ind%1.CodContrato = %2 AND ind%1.Titulo = :%3")
                         .arg(i + 1)
                         .arg(psContrato, paColunas[i].sVariavel);
    return LsJuncoes;
}

}  // namespace kvIndicadoresContrato
