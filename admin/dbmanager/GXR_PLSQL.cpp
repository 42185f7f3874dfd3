/*
 * Browses the schema's PL/SQL with two grids, routines above and source below. A change of row in
 * the upper data set calls SegueProcedimento, which loads the source of that object and type if it
 * is not already there, then moves the lower data set to the line that declares the routine. The
 * two data sets share nothing but the bind variables OBJECT_NAME and TYPE.
 */
#include "GXR_PLSQL.h"

#include "KOVADBGrid.h"
#include "dbmAcao.h"
#include "kvOracleDataSet.h"

#include <QSplitter>
#include <QVBoxLayout>

TFGXR_PLSQL *TFGXR_PLSQL::Execute(TkvOracleSession *poSessao) { return new TFGXR_PLSQL(poSessao); }

TFGXR_PLSQL::TFGXR_PLSQL(TkvOracleSession *poSessao) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("FGXR_PLSQL"));
    setWindowTitle(QStringLiteral("PL-SQL"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpDivisor = new QSplitter(Qt::Vertical, this);
    auto *LpCima = new QWidget(LpDivisor);
    auto *LpLayoutCima = new QVBoxLayout(LpCima);
    LpLayoutCima->setContentsMargins(0, 0, 0, 0);
    // A routine inside a package is given the type PACKAGE BODY, so the source fetched for it is
    // the body, where its code is. The package's own row has no procedure_name and keeps PACKAGE,
    // which fetches the specification.
    gridProcedimentos = dbmCriaGrade(
        LpCima, LpLayoutCima, poSessao, QStringLiteral("Procedimentos"),
        QStringLiteral("SELECT object_id AS Id, object_name AS Objeto, procedure_name AS Elemento, subprogram_id AS SubItem,"
                       " CASE WHEN object_type = 'PACKAGE' AND procedure_name IS NOT NULL THEN 'PACKAGE BODY' ELSE object_type END AS Tipo,"
                       " deterministic AS Deterministico, aggregate AS Agregada, pipelined AS Pipelined, parallel AS Paralela,"
                       " authid AS Direitos, overload AS Sobrecarga"
                       " FROM user_procedures ORDER BY object_name, subprogram_id"),
        {{"ID", "ID Oracle", 70}, {"OBJETO", "Objeto", 200}, {"ELEMENTO", "Elemento", 220}, {"SUBITEM", "ID Sub Item", 70},
         {"TIPO", "Tipo", 110}, {"DETERMINISTICO", "Determinístico", 90}, {"AGREGADA", "Agregada", 70},
         {"PIPELINED", "Pipelined", 70}, {"PARALELA", "Paralela", 70}, {"DIREITOS", "Direitos", 100}, {"SOBRECARGA", "Sobrecarga", 70}});
    auto *LpBaixo = new QWidget(LpDivisor);
    auto *LpLayoutBaixo = new QVBoxLayout(LpBaixo);
    LpLayoutBaixo->setContentsMargins(0, 0, 0, 0);
    gridFonte = dbmCriaGrade(LpBaixo, LpLayoutBaixo, poSessao, QStringLiteral("Fonte"),
                             QStringLiteral("SELECT Name as Object_name, Type, Line, Text FROM user_source"
                                            " WHERE NAME = :OBJECT_NAME AND TYPE = :TYPE ORDER BY LINE"),
                             {{"LINE", "Linha", 60}, {"TEXT", "Conteúdo", 800}});
    LpLayout->addWidget(LpDivisor);
    qProcedimentos = gridProcedimentos->DataSet();
    qFonte = gridFonte->DataSet();
    // Declared before SegueProcedimento first reads or sets them.
    qFonte->DeclareVariable(QStringLiteral("OBJECT_NAME"));
    qFonte->DeclareVariable(QStringLiteral("TYPE"));
    connect(qProcedimentos, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { dbmProtege(this, [this] { SegueProcedimento(); }); });
    dbmAbreGrade(gridProcedimentos);
    // Called directly as well, so the first row gets its source without relying on the opening of
    // the list to emit the signal.
    SegueProcedimento();
}

void TFGXR_PLSQL::SegueProcedimento()
{
    if (qProcedimentos->IsEmpty())
        return;
    const QString LsObjeto = qProcedimentos->FieldByName(QStringLiteral("OBJETO")).AsString();
    const QString LsTipo = qProcedimentos->FieldByName(QStringLiteral("TIPO")).AsString();
    // Moving between routines of one package keeps the loaded source and just searches it again;
    // the query runs when the object or the type changes.
    if (!qFonte->Active() || qFonte->GetVariable(QStringLiteral("OBJECT_NAME")).toString() != LsObjeto
        || qFonte->GetVariable(QStringLiteral("TYPE")).toString() != LsTipo) {
        qFonte->SetVariable(QStringLiteral("OBJECT_NAME"), LsObjeto);
        qFonte->SetVariable(QStringLiteral("TYPE"), LsTipo);
        dbmAbreGrade(gridFonte);
    }
    // The line that declares the procedure: " NAME(" in capitals; none found: the last line.
    const QString LsProcedimento = qProcedimentos->FieldByName(QStringLiteral("ELEMENTO")).AsString();
    // A standalone routine or a package's own row has no element name, so there is no line to look
    // for.
    if (LsProcedimento.isEmpty())
        return;
    // For "Grava" this is " GRAVA(". The space keeps "REGRAVA(" from matching and the parenthesis
    // keeps out "GRAVA_TUDO(".
    const QString LsProcura = QLatin1Char(' ') + LsProcedimento.toUpper() + QLatin1Char('(');
    // The search moves the data set itself, so returning at the first match leaves that line
    // current.
    for (qFonte->First(); !qFonte->Eof(); qFonte->Next())
        if (qFonte->FieldByName(QStringLiteral("TEXT")).AsString().toUpper().contains(LsProcura))
            return;
    qFonte->Last();
}
