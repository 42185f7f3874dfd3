#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TkvMemo;

// "Interrupção da Prestação do Serviço": definitive (at first) or temporary for 1 to 12 months,
// with its justification. Accepted only through "Gravar" with a justification typed.
class TFCTCL_Planilhas_Interromper : public QDialog {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_Interromper(QWidget *pPai = nullptr);

    bool Definitiva() const;
    int Meses() const;
    QString Justificativa() const;

    QRadioButton *rbDefinitiva;
    QRadioButton *rbTemporaria;
    QLabel *lbExplicacao;
    QSpinBox *edMeses;
    TkvMemo *edJustificativa;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

private:
    void Grava();
    void AtualizaTexto();
};
