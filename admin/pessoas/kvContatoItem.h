#pragma once

#include "kvTypes.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QPushButton;
class QTableView;
class TkvComboBoxLookupConstante;
class TkvFonteDados;
class TkvOracleDataSet;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;
class TkvGuardaSavepoint;

// A contact person of a customer or supplier, edited on the caller's contacts dataset (whose
// apply handler writes CADCONTATO), with its addresses, phones and internet addresses. The
// dialog is a unit of work of its own: phones and internet addresses are written as they are
// saved, "&Gravar" commits them with the contact, cancelling undoes them.
class TkvFormContatoItem : public QDialog {
    Q_OBJECT
public:
    TkvFormContatoItem(QWidget *poPai, TkvOracleDataSet *poDataSet);
    ~TkvFormContatoItem() override;

    // Include (0), change (1), delete (2) or view (3) a contact; whether it was saved or deleted.
    static bool Execute(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet);
    bool Executa(TkvTipoAcaoCadastro AAcao);

    TkvOracleDataSet *odsEndereco;
    TkvOracleDataSet *odsTelefone;
    TkvOracleDataSet *odsInternet;

    TkvTextEdit *edNome;
    TkvTextEdit *edApelido;
    TkvTextEdit *edDepto;
    TkvTextEdit *edFuncao;
    TkvTextEdit *edAniversario;
    TkvSimNaoComboBoxDB *edComercial;
    TkvTextEdit *edEmail;
    TkvComboBoxLookupConstante *edTpTelefone;
    TkvTextEdit *edDDD;
    TkvTextEdit *edRamal;
    TkvTextEdit *edTelefone;
    QGroupBox *grpDados;
    QGroupBox *grpInclusao;
    QGroupBox *grpMeios;
    QTableView *gridEnderecos;
    QTableView *gridTelefones;
    QTableView *gridInternet;
    QPushButton *btnTelefoneIncluir;
    QPushButton *btnTelefoneEditar;
    QPushButton *btnTelefoneExcluir;
    QPushButton *btnInternetIncluir;
    QPushButton *btnInternetEditar;
    QPushButton *btnInternetExcluir;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;
    QPushButton *btnExcluir;

protected:
    void keyPressEvent(QKeyEvent *poEvento) override;

private:
    TkvOracleDataSet *Detalhe(const char *psNome, const QString &psSQL, const char *psProcedimento);
    QTableView *Grade(const char *psNome, TkvOracleDataSet *poDataSet, const QList<QPair<QString, QString>> &paColunas);
    void EditaDetalhe(QTableView *poGrade, TkvOracleDataSet *poDataSet, bool pbTelefone, TkvTipoAcaoCadastro peAcao);
    void Gravar();
    void Excluir();

    TkvOracleDataSet *FDataSet;
    TkvFonteDados *dsContato;
    std::unique_ptr<TkvGuardaSavepoint> FpUnidade;
    bool FAlterado = false;
};
