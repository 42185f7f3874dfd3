#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TkvDateEdit;
class TkvGridDBTableView;
class TkvMemo;
class TkvOracleDataSet;
class TkvTextEdit;

// The version dialogs of the contract sheets. Each closes with OK only from its confirming
// button; closing it any other way is a cancel, and the caller then changes nothing.

// "Nova versão de Planilha": reason (upper case, required), start and note of a new version,
// and the notice that billing follows it.
class TFCTCL_Planilhas_NovaVersao : public QDialog {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_NovaVersao(QWidget *pPai = nullptr);
    // The proposed start and note.
    void Prepara(const QDate &pdInicio, const QString &psObservacao);
    QString Motivo() const;
    QDate DataInicio() const;
    QString Observacao() const;

    TkvTextEdit *edMotivo;
    TkvDateEdit *edDtInicio;
    TkvMemo *edObservacao;
    QLabel *lbAtencao;
    QPushButton *btnGravar, *btnCancelar;

private:
    void Gravar();
};

// "Aplicação de Dissídio para Reajuste": the staffing follows the unions' table; the other
// items the percentage typed (10 meaning ten percent).
class TFCTCL_Planilhas_Dissidio : public QDialog {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_Dissidio(QWidget *pPai = nullptr);
    double Percentual() const;

    QLabel *lbQuadro;
    QDoubleSpinBox *edPercentual;
    QPushButton *btnConfirmar, *btnCancelar;
};

// "Gerar Simulação de Reajuste de Proposta": confirms a simulation version.
class TFCTCL_Planilha_GerarSimulacao : public QDialog {
    Q_OBJECT
public:
    explicit TFCTCL_Planilha_GerarSimulacao(QWidget *pPai = nullptr);

    QPushButton *btnConfirmar, *btnCancelar;
};

// "Planilhas de Contrato - Cópia de Planilha": the sheets closed by the commercial area that
// may be copied into the contract; one is chosen.
class TFCTCL_Planilhas_PesquisaCopias : public QDialog {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_PesquisaCopias(TkvOracleDataSet *poCopias, QWidget *pPai = nullptr);

    TkvGridDBTableView *grCopias;
    QPushButton *btnConfirmar, *btnCancelar;

private:
    TkvOracleDataSet *FpCopias;
};
