#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class QSpinBox;
class TkvComboBoxLookupConstante;
class TkvComboBoxLookupTabela;
class TkvEditNomeDB;
class TkvTextEdit;

// A user or group. The kind ("Tipo do usuário") decides what is asked: a person (81) needs
// logon name, short name, department, function and e-mail, shown in "Identificação" and
// "Detalhes"; a group needs only its name. While inserting, typing the full name proposes the
// logon name.
class TFADM_usuario_cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastro(QObject *poDono);

    TkvTextEdit *edCodUsuario;
    TkvEditNomeDB *edNome;
    QGroupBox *grpIdentificacao;
    TkvTextEdit *edNomeLogon;
    TkvTextEdit *edApelido;
    TkvComboBoxLookupConstante *edSituacao;
    TkvTextEdit *edDHCadastro;
    QGroupBox *grpDetalhes;
    TkvComboBoxLookupTabela *edDepto;
    TkvTextEdit *edFuncao;
    TkvTextEdit *edEmail;
    TkvComboBoxLookupConstante *edTipo;
    QSpinBox *edConexoes;

protected:
    void _preparaTela() override;

private:
    void AjustaTipo();
};
