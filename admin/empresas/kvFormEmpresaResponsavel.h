#pragma once

#include "kvTypes.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class TdmPCTB_Empresa;
class TkvComboBoxLookupConstante;
class TkvDateEdit;
class TkvEditCPF_CNPJDB;
class TkvFonteDados;
class TkvTextEdit;

// A responsible person of the company being edited, with his phones and documents: a unit of
// work of its own. "Gravar" writes the row and the lists and commits; a refusal rolls back and
// the dialog stays with what was typed. A CPF of a known person makes him the responsible.
class TkvFormEmpresaResponsavel : public QDialog {
    Q_OBJECT
public:
    TkvFormEmpresaResponsavel(TdmPCTB_Empresa *poDados, TkvTipoAcaoCadastro peAcao, QWidget *poPai);
    ~TkvFormEmpresaResponsavel() override;

    // Whether a change was saved.
    static bool Execute(TdmPCTB_Empresa *poDados, TkvTipoAcaoCadastro AAcao);

    TkvEditCPF_CNPJDB *edCPF;
    TkvTextEdit *edNome;
    TkvTextEdit *edApelido;
    QGroupBox *liDados;
    TkvComboBoxLookupConstante *edConsTpResponsab;
    TkvTextEdit *edEmail;
    TkvDateEdit *edDtInicio;
    TkvDateEdit *edDtTermino;
    QWidget *liTelefones;
    QWidget *liDocumentos;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;
    QPushButton *btnExcluir;
    QPushButton *btnValidarDocumento;
    bool Alterou() const { return FbAlterou; }

    void ValidarDocumento();
    void Gravar();
    void Excluir();

protected:
    void showEvent(QShowEvent *pEvento) override;
    void keyPressEvent(QKeyEvent *pEvento) override;
    void done(int piResultado) override;

private:
    void TrocarDocumento();
    void LiberaSubEditores();

    TdmPCTB_Empresa *FpDados;
    TkvTipoAcaoCadastro FeAcao;
    TkvFonteDados *dsDados;
    bool FbAtivado = false;
    bool FbAlterou = false;
    bool FbValidado = false;
};
