#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The indicator columns of the contract list: per indicator title of the sheet models, the
// sum of the values of the cells that each approved sheet's model names for that title. The
// title travels as a bound value; the column's name is the title when the server can keep
// it (at most 63 bytes, unique), otherwise its first bytes and a number.
namespace kvIndicadoresContrato {

constexpr int CiMaxIdentificador = 63;   // bytes of a name the server keeps

struct TColuna {
    QString sTitulo;      // caption
    QString sCampo;       // the column's (field's) name
    QString sVariavel;    // the bound variable that carries the title: IND_1, IND_2, ...
};

// The columns of the titles, in their order; duplicates once.
QList<TColuna> Colunas(const QStringList &paTitulos);
// A name as a quoted identifier ("" for a quote inside).
QString Identificador(const QString &psNome);
// The select columns (each led by ", ") that the list query takes in place of :CamposExtras,
// and the one join of their sums (vw_ctcl_contratoindicador, a column per title) after its FROM;
// psContrato is the list's contract column.
QString CamposExtras(const QList<TColuna> &paColunas);
QString Juncoes(const QList<TColuna> &paColunas, const QString &psContrato);

}  // namespace kvIndicadoresContrato
