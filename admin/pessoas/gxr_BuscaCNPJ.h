#pragma once

#include "kvConsultaCNPJ.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// The taxpayer-number lookup as the edit forms use it: Execute asks the public service
// (under the wait dialog) and hands back an object whose fields hold the answer; the caller
// copies what it needs and frees it. The form is not shown.
class TFGXR_BuscaCNPJ : public QWidget {
    Q_OBJECT
public:
    explicit TFGXR_BuscaCNPJ(QWidget *poPai = nullptr);

    // psCNPJ as typed ("11.222.333/0001-81"). Raises EkvConsultaCNPJ when the service cannot
    // be asked or its answer read; nothing is asked for a number without 14 digits.
    static TFGXR_BuscaCNPJ *Execute(const QString &psCNPJ);

    bool Encontrado() const { return FbEncontrado; }
    const QString &CNPJ() const { return FsCNPJ; }
    const TkvDadosCNPJ &Dados() const { return FDados; }

    QLineEdit *EditCNPJ;
    QLineEdit *EditTipo;
    QLineEdit *EditRazaoSocial;
    QLineEdit *EditAbertura;
    QLineEdit *EditFantasia;
    QLineEdit *EditEndereco;
    QLineEdit *EditNumero;
    QLineEdit *EditComplemento;
    QLineEdit *EditBairro;
    QLineEdit *EditCidade;
    QLineEdit *EditUF;
    QLineEdit *EditCEP;
    QLineEdit *EditSituacao;
    QLineEdit *editEmail;
    QLineEdit *EditTelefone;
    QLineEdit *EditCNAE1;
    QPlainTextEdit *ListCNAE2;

private:
    void Busca();

    QString FsCNPJ;
    bool FbEncontrado = false;
    TkvDadosCNPJ FDados;
};
