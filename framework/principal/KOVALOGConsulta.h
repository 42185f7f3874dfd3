#pragma once

#include <QDialog>

class QLineEdit;
class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvRegistroDicionario;

// The change log of one record: its key and description on top and, below, every logged
// operation on it, newest first (the server writes the log; see vw_glb_log). The table's
// dictionary entry names the record's table, key and description columns.
class TFKOVA_LogConsulta : public QDialog {
    Q_OBJECT
public:
    explicit TFKOVA_LogConsulta(QWidget *poPai = nullptr);
    ~TFKOVA_LogConsulta() override;

    // Shows the log of the record piPK of psTabela modally. A table without a dictionary
    // entry gets a warning and no window; an error reading the log reaches the caller.
    static void Execute(const QString &psTabela, qint64 piPK);
    // The steps of Execute before the window shows; false after the warning of a table
    // without an entry.
    bool Prepara(const QString &psTabela, qint64 piPK);

    TkvOracleDataSet *QLog;
    TkvGridDBTableView *tvLog;
    QLineEdit *edID;
    QLineEdit *edDescricao;

private:
    TkvRegistroDicionario *FpDicionario;
};
