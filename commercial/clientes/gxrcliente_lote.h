#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TdmCTCL_Cliente;

// "Inclusão de clientes em lote": one CNPJ or CPF a line, each written and committed alone
// (a customer's is left as it is, a person's becomes a customer, an unknown CNPJ is read from
// the CNPJ lookup; with "Completar dados antes de gravar" the edit form opens for each new
// one). Every line gets its result; the errors are counted. "Cancelar" stops after the line
// being written.
class TFCTCL_cliente_lote : public QDialog {
    Q_OBJECT
public:
    TFCTCL_cliente_lote(TdmCTCL_Cliente *poModulo, QWidget *poPai = nullptr);

    void Execute();
    // The lines written and the errors of the last run.
    int Linhas() const { return FiLinhas; }
    int Erros() const { return FiErros; }

    QLabel *lbRelacao;
    QPlainTextEdit *mmDocumentos;
    QCheckBox *ckCompletar;
    QPushButton *btnProcessar;
    QPushButton *btnCancelar;
    QProgressBar *pbProgresso;
    QTableWidget *grResultado;

private:
    void Processar();
    void Cancelar();

    TdmCTCL_Cliente *FpModulo;
    bool FbProcessando = false;
    bool FbCancelado = false;
    int FiLinhas = 0;
    int FiErros = 0;
};
