/*
 * Lists the schema's objects whose status is not VALID and recompiles the selected one. The grid
 * owns the query, and qInvalidos is its data set, from which Recompilar reads the current row.
 * After a recompilation, whether it worked or failed, Atualiza loads the list again.
 */
#include "GXR_Invalidos.h"

#include "KOVADBGrid.h"
#include "dbmAcao.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QToolBar>
#include <QVBoxLayout>

// The window has no parent and is not shown here; both are left to the caller.
TFGXR_Invalidos *TFGXR_Invalidos::Execute(TkvOracleSession *poSessao) { return new TFGXR_Invalidos(poSessao); }

TFGXR_Invalidos::TFGXR_Invalidos(TkvOracleSession *poSessao) : QWidget(nullptr), FpSessao(poSessao)
{
    setObjectName(QStringLiteral("FGXR_Invalidos"));
    setWindowTitle(QStringLiteral("Objetos Inválidos"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpBarra = new QToolBar(this);
    LpBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    acRecompilar = dbmAcaoBarra(LpBarra, "acRecompilar", QStringLiteral("Recompilar"), QString(), QStyle::SP_BrowserReload);
    LpLayout->addWidget(LpBarra);
    gridInvalidos = dbmCriaGrade(this, LpLayout, FpSessao, QStringLiteral("Invalidos"),
                                 QStringLiteral("SELECT Object_Type, Object_Name, Created, Last_DDL_Time FROM user_objects"
                                                " WHERE STATUS <> 'VALID' ORDER BY Object_Type, Object_Name"),
                                 {{"OBJECT_TYPE", "Tipo", 140}, {"OBJECT_NAME", "Objeto", 260}, {"CREATED", "Criado em", 130},
                                  {"LAST_DDL_TIME", "Última compilação", 130}});
    // Has to follow dbmCriaGrade, which supplies the grid that this data set comes from.
    qInvalidos = gridInvalidos->DataSet();
    connect(acRecompilar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Recompilar(); }); });
    Atualiza();
}

void TFGXR_Invalidos::Atualiza()
{
    dbmAbreGrade(gridInvalidos);
}

void TFGXR_Invalidos::Recompilar()
{
    // A closed or empty list has no current row to read a name from.
    if (!qInvalidos->Active() || qInvalidos->IsEmpty())
        return;
    const QString LsNome = qInvalidos->FieldByName(QStringLiteral("OBJECT_NAME")).AsString();
    QString LsTipo = qInvalidos->FieldByName(QStringLiteral("OBJECT_TYPE")).AsString();
    if (!TFkvMensagem::Confirmar(QStringLiteral("Objetos Inválidos"),
                                 QStringLiteral("Confirma recompilação do objeto ") + LsNome + QStringLiteral("?"), QString()))
        return;
    // A package body is checked as the body of its package.
    QString LsComplemento;
    // The row "PACKAGE BODY" is sent as TIPO "PACKAGE" with COMPLEMENTO "BODY"; a "VIEW" goes as
    // it is, with an empty COMPLEMENTO.
    if (LsTipo == QLatin1String("PACKAGE BODY")) {
        LsTipo = QStringLiteral("PACKAGE");
        LsComplemento = QStringLiteral("BODY");
    }
    // The server checks the object again; type and name travel as values, never as SQL.
    TkvVariaveis LVariaveis;
    for (const auto &[LsVariavel, LsValor] : {std::pair{QStringLiteral("TIPO"), LsTipo}, std::pair{QStringLiteral("NOME"), LsNome},
                                              std::pair{QStringLiteral("COMPLEMENTO"), LsComplemento}}) {
        LVariaveis.Declara(LsVariavel);
        LVariaveis.Define(LsVariavel, LsValor);
    }
    try {
        FpSessao->Executa(QStringLiteral("CALL compat.recompila(:TIPO, :NOME, :COMPLEMENTO)"), LVariaveis, TkvNaturezaInstrucao::Leitura);
    } catch (...) {
        // The list is brought up to date on failure too; the error then goes on to the caller,
        // which for the toolbar button is dbmProtege.
        Atualiza();
        throw;
    }
    Atualiza();
}
