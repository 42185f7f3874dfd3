#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

#include <QPointer>

class QSpinBox;
class TdmGXR_HistVersaoMuda;
class TkvDateEdit;
class TkvTextEdit;

// The releases of the system, newest first; the changes of the release in focus show below
// the list. Written only by the maker's administrators.
class TdmGXR_HistoricoVersao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_HistoricoVersao(QObject *AOwner = nullptr);
    ~TdmGXR_HistoricoVersao() override;

    bool PermiteEdicao() override;
    void AoFecharPesquisa() override;
    TdmGXR_HistVersaoMuda *Mudancas() const { return FpMudanca; }

protected:
    void PreencheParametros() override;
    void AposAtualizar() override;

private:
    // The changes of the release in focus, in the search form's lower part.
    void MostraMudancas();

    QPointer<TdmGXR_HistVersaoMuda> FpMudanca;
    bool FbMostrando = false;
};

class TFGXR_HistoricoVersao : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_HistoricoVersao(QObject *poDono);

    // Where the change list goes.
    QWidget *liMudanca;
};

class TFGXR_HistoricoVersao_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_HistoricoVersao_Cadastro(QObject *poDono);

    TkvTextEdit *edIDSistemaVersao;
    QSpinBox *edVersaoMajor;
    QSpinBox *edVersaoMinor;
    TkvDateEdit *edDHLancamento;
};
