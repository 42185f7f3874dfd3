#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

// The server jobs of the database: listed, created, changed, broken or resumed, run at once
// and removed; two buttons schedule the human-resources jobs. Every operation is checked by
// the server (administrators), and a job's text is only ever read as a call of an allowed
// procedure.
class TdmGXR_jobs : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_jobs(QObject *AOwner = nullptr);

    bool PermiteEdicao() override;
    void Apagar() override;
    void Quebrar();
    void Reiniciar();
    void CriaJobCobertura();
    void CriaJobPonto();

protected:
    void PreencheParametros() override;

private:
    int JobAtual() const;
    // Runs psSQL with :IDJOB bound to the current job, commits and refreshes; errors go to
    // the application's handler.
    void ExecutaNoJob(const QString &psSQL, const QVariantMap &paVariaveis = {});
};

class TFGXR_Jobs : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_Jobs(QObject *poDono);

    QAction *acJobBroken;
    QAction *acJobReiniciar;
    QAction *acCriaCobertura;
    QAction *acCriaPonto;
};
