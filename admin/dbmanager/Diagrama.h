#pragma once

#include <QDialog>

class QTreeWidget;
class TkvOracleSession;

// The dependency diagram of a table: the table at the root, under it each table that refers
// to it by a foreign key ("=>" name) and each table it refers to ("<=" name).
class TFDiagrama : public QDialog {
    Q_OBJECT
public:
    static TFDiagrama *Execute(TkvOracleSession *poSessao, const QString &psTabela, QWidget *poPai);
    QTreeWidget *Arvore() const { return FpArvore; }

private:
    TFDiagrama(TkvOracleSession *poSessao, const QString &psTabela, QWidget *poPai);
    QTreeWidget *FpArvore;
};
