#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvCheckBoxCombo;

// "Controle Dinâmico de Pendências": the issues the user created or must resolve, grouped by
// which of the two, coloured by how far they were read. An issue's status changes only
// through its comments (PENDENCIACOMENTARIOADD); opening it for change marks it read.
class TdmGXR_CDP : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_CDP(QObject *AOwner = nullptr);

    // The comments of the issue being edited, newest first.
    TkvOracleDataSet *QPesqComent;

    // The comment dialog on the comments; once saved, the issue form is cancelled (closed) and
    // the list read again.
    void InserirComentario();
    void AbreComentarios();
    // Marks the current issue read by the user and commits it at once.
    void MarcaLida();

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;
};

class TFGXR_CDP : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_CDP(QObject *poDono);
    TkvCheckBoxCombo *cbSituacoes;
};
