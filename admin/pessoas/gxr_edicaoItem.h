#pragma once

#include "kvTypes.h"

#include <QDialog>

class QFormLayout;
class QGroupBox;
class QPushButton;
class TkvFonteDados;
class TkvOracleDataSet;

// A small modal dialog that edits the current row of the caller's dataset (a phone or an
// internet address of a contact): the row is posted or deleted on the dataset, whose apply
// handler (or cache) decides when it reaches the database. A descendant adds its controls
// to Itens() and says what its save does.
class TFgxr_edicaoItem : public QDialog {
    Q_OBJECT
public:
    bool Alterado() const { return FAlterado; }

    QPushButton *btnGravar;
    QPushButton *btnCancelar;
    QPushButton *btnExcluir;
    QAction *ActionRetornar;

protected:
    TFgxr_edicaoItem(QWidget *poPai, const QString &psTituloModelo, const QString &psTituloExcluir,
                     const QString &psTextoExcluir);
    // Runs the dialog for the action on the dataset's current row; whether the row was
    // saved or deleted.
    bool Executa(TkvTipoAcaoCadastro peAcao, TkvOracleDataSet *poDataSet);
    QFormLayout *Itens() const { return FpItens; }
    // The control that takes the focus when a row is included.
    virtual QWidget *PrimeiroControle() const = 0;
    // Completes the row before it is posted.
    virtual void PreparaGravacao() = 0;
    TkvOracleDataSet *DataSet() const { return FpDataSet; }

    TkvFonteDados *dsEdicao;
    QGroupBox *grpDados;

    void keyPressEvent(QKeyEvent *poEvento) override;

private:
    void Gravar();
    void Excluir();

    QFormLayout *FpItens;
    TkvOracleDataSet *FpDataSet = nullptr;
    QString FsTituloModelo;
    QString FsTituloExcluir;
    QString FsTextoExcluir;
    bool FAlterado = false;
};
