#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

// "Usuários conectados": the sessions the system's users hold on this database (v$session),
// and "Derrubar conexão", which ends the focused one.
class TdmGXR_Conectados : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_Conectados(QObject *AOwner = nullptr);

    // Asks, then ends the focused session and reads the list again; an error reaches the
    // application's handler and the list stays as it was.
    void DerrubaConexao();

protected:
    void PreencheParametros() override;
};

class TFGXR_Conectados : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_Conectados(QObject *poDono);
    QAction *acDerrubarConexao;
};
