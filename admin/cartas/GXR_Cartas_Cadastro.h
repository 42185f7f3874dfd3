#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class QLineEdit;
class TkvComboBoxLookupConstante;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// A letter template: identification, the header, body line and footer as HTML source (with
// colouring) in "Composição da carta", and the sending account in "Parametrização para envio
// do email". "Senha SMTP:" is masked and always opens empty: the stored password never
// reaches the client; left empty, the stored one is kept.
class TFGXR_Cartas_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_Cartas_Cadastro(QObject *poDono);

    TkvTextEdit *edIdModeloCarta;
    TkvTextEdit *edDescModeloCarta;
    TkvComboBoxLookupConstante *edConsTpCarta;
    TkvSimNaoComboBoxDB *edConsListaNota;
    QGroupBox *grpComposicao;
    TkvMemo *edCabecalho;
    TkvMemo *edCorpo;
    TkvMemo *edRodape;
    QGroupBox *grpEnvio;
    TkvTextEdit *edAssunto;
    TkvTextEdit *edEnderecoSMTP;
    TkvTextEdit *edUsuarioSMTP;
    QLineEdit *edSenhaSMTP;
    TkvTextEdit *edEmailRetorno;

protected:
    void GravaDados() override;
};
