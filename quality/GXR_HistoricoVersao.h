#pragma once

#include "FORMBaseSemPesquisa.h"
#include "KOVADMTela.h"

class QTreeWidget;
class TkvBotaoRelatorio;

// The version history of the program's own releases: every change note of its system that
// users may see, newest release first. Read-only; the filter area is hidden and the list
// opens with the module.
class TdmGXR_HistoricoVersao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_HistoricoVersao(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
    void AtualizaFilhos() override;
};

// The history as a grid grouped by "Versão" (newest first), "Aplicativo" and "Módulo", all
// groups open, with the kind of change and its two rich-text columns.
class TFGXR_HistoricoVersao : public T_FormSemPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_HistoricoVersao(QObject *poDono);

    QTreeWidget *cxGPesq() const { return FcxGPesq; }
    TkvBotaoRelatorio *cxbbRelatorios() const { return FcxbbRelatorios; }
    // Fills the grid from the module's list.
    void MontaGrade();

private:
    QTreeWidget *FcxGPesq;
    TkvBotaoRelatorio *FcxbbRelatorios;
};
