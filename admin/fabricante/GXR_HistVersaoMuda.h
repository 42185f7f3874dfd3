#pragma once

#include "FORMBaseCadastro.h"
#include "KOVADMTela.h"

#include <QPointer>

class QSpinBox;
class TkvComboBoxLookup;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The changes a release brought, with who should see each one; shown inside the release
// history, below the release in focus. Written only by the maker's administrators.
class TdmGXR_HistVersaoMuda : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_HistVersaoMuda(QObject *AOwner = nullptr);
    ~TdmGXR_HistVersaoMuda() override;

    // Shows the changes of release piIDMaster inside poLocal (a widget of poPrincipal's search
    // form), in the module poOwner holds: a module of another release is freed first; the
    // same release keeps its list as it is.
    static void CriaMudanca(T_dmGeral *poPrincipal, QWidget *poLocal, QPointer<TdmGXR_HistVersaoMuda> &poOwner,
                            bool pbSomenteLeitura, int piIDMaster);

    bool PermiteEdicao() override;
    // The search form's filter, grid and buttons, as placed in the master's form.
    QWidget *Painel() const { return FpPainel; }

protected:
    void PreencheParametros() override;

private:
    QPointer<QWidget> FpPainel;
};

class TFGXR_HistVersaoMuda_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_HistVersaoMuda_Cadastro(QObject *poDono);

    TkvMemo *edAlteracao;
    TkvMemo *edExplicacao;
    TkvSimNaoComboBoxDB *edBoolMostraUsuario;
    TkvSimNaoComboBoxDB *edBoolMostraTI;
    QSpinBox *edConsTpMudanca;
    TkvTextEdit *edIDSistemaVersao;
    TkvTextEdit *edIDSistemaVersaoMuda;
    TkvComboBoxLookup *edCodMenu;
};
