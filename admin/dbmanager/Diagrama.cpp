/*
 * Shows the foreign keys around one table as a tree of two levels. Execute opens the window, and
 * the constructor runs one dictionary query and fills the tree from it.
 */
#include "Diagrama.h"

#include "kvOracleSession.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

TFDiagrama *TFDiagrama::Execute(TkvOracleSession *poSessao, const QString &psTabela, QWidget *poPai)
{
    auto *LpDiagrama = new TFDiagrama(poSessao, psTabela, poPai);
    // The window is not modal and deletes itself when closed, so the returned pointer is good
    // until then.
    LpDiagrama->setAttribute(Qt::WA_DeleteOnClose);
    LpDiagrama->show();
    return LpDiagrama;
}

TFDiagrama::TFDiagrama(TkvOracleSession *poSessao, const QString &psTabela, QWidget *poPai)
    : QDialog(poPai), FpArvore(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("FDiagrama"));
    setWindowTitle(QStringLiteral("Diagrama de Dependência de Tabelas"));
    resize(520, 480);
    auto *LpLayout = new QVBoxLayout(this);
    FpArvore->setObjectName(QStringLiteral("tvDiagrama"));
    FpArvore->header()->hide();
    LpLayout->addWidget(FpArvore);

    TkvVariaveis LVariaveis;
    LVariaveis.Declara(QStringLiteral("TABELA"));
    // Oracle stores unquoted names in capitals, so the name is raised to match.
    LVariaveis.Define(QStringLiteral("TABELA"), psTabela.toUpper());
    // In both halves k is the foreign key and r the primary or unique key it points to. The first
    // half fixes r and lists the tables that refer to this one; the second fixes k and lists those
    // it refers to. DISTINCT folds several keys between the same two tables into one line, and a
    // table that refers to itself appears under both marks.
    const TkvPgResultado LLigacoes = poSessao->Executa(
        QStringLiteral("SELECT DISTINCT '=>' || lower(k.table_name) AS nome FROM user_constraints k"
                       " JOIN user_constraints r ON r.constraint_name = k.r_constraint_name AND r.constraint_type IN ('P', 'U')"
                       " WHERE k.constraint_type = 'R' AND r.table_name = :TABELA"
                       " UNION ALL"
                       " SELECT DISTINCT '<=' || lower(r.table_name) FROM user_constraints k"
                       " JOIN user_constraints r ON r.constraint_name = k.r_constraint_name AND r.constraint_type IN ('P', 'U')"
                       " WHERE k.constraint_type = 'R' AND k.table_name = :TABELA ORDER BY 1"),
        LVariaveis);
    auto *LpRaiz = new QTreeWidgetItem(FpArvore, {psTabela.toLower()});
    QFont LFonte = LpRaiz->font(0);
    LFonte.setBold(true);
    LpRaiz->setFont(0, LFonte);
    for (int i = 0; i < LLigacoes.Linhas(); ++i)
        new QTreeWidgetItem(LpRaiz, {QString::fromUtf8(LLigacoes.Valor(i, 0))});
    FpArvore->expandAll();
}
