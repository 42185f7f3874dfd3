#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The backups taken of the database; "Executar backup" takes one with pg_dump and records it.
class TdmADM_Backup : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmADM_Backup(QObject *AOwner = nullptr);

    void ExecutarBackup();
    // Takes the backup into psArquivo and records it; false (after saying why) when it failed.
    bool Executa(const QString &psDescricao, const QString &psArquivo);

    QString FsCaminho;

protected:
    void PreencheParametros() override;
};

class TFADM_Backup : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFADM_Backup(QObject *poDono);
    QAction *acExecutar;
};

// "Executar backup": the description for the history and the file to write.
class TFADM_backup_execute : public QDialog {
    Q_OBJECT
public:
    explicit TFADM_backup_execute(QWidget *poPai = nullptr);
    QLineEdit *edDescricao;
    QLineEdit *edCaminho;
    QPushButton *btExecutar;
    QPushButton *btCancelar;
};
