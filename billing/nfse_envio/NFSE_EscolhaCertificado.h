#pragma once

#include "kvCertificado.h"

#include <QDialog>
#include <QList>

class QTableWidget;

// The certificate choice: holder, CNPJ, validity and serial number of each certificate
// offered; returns the chosen one's thumbprint, empty when none was chosen.
class TFNFSEEscolhaCertificado : public QDialog {
    Q_OBJECT
public:
    TFNFSEEscolhaCertificado(const QList<TkvCertificado> &plCertificados, QWidget *poPai = nullptr);
    QString Escolhido() const;

    static QString Escolhe(const QList<TkvCertificado> &plCertificados, QWidget *poPai);

private:
    QList<TkvCertificado> FlCertificados;
    QTableWidget *FpGrade;
};
