#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvMemo;
class TkvTextEdit;

// The database links of the system: created, re-created and dropped from the screen, and
// tested. The server checks names, users, passwords and connect strings, and lets only the
// maker's administrators change links; passwords are never read back.
class TdmGXR_DBLinks : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_DBLinks(QObject *AOwner = nullptr);

    bool PermiteEdicao() override;
    // "Testar conexão": asks the remote database for a row through the link in focus.
    void TestarConexao();

protected:
    void PreencheParametros() override;
};

class TFGXR_DBLinks : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_DBLinks(QObject *poDono);

    QAction *acTestarConexao;
};

class TFGXR_DBLinks_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_DBLinks_Cadastro(QObject *poDono);

    TkvTextEdit *edDBLink;
    TkvTextEdit *edUsername;
    TkvTextEdit *edSenha;
    TkvMemo *edHost;

protected:
    void PreparaCampos() override;
};
