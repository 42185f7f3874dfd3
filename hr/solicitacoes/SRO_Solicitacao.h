#pragma once

#include "KOVADMTela.h"
#include "SRO_Etapas.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

#include <memory>

class TPkgrhu;

// What the vacancy (PVE) and employee-change (SAFE) modules share: the stage actions (shown by
// the user's menu rights, read once when the module opens; enabled by the focused request's
// status), the release of the selected rows, the analysis of the focused request in its edit
// form and the answer that releases or rejects it. Every write goes through PKGRHU; the server
// checks the same rights again.
class TdmSRO_Solicitacao : public T_dmGeral {
    Q_OBJECT
public:
    // How the edit form opens: a new request, the analysis, recording the hire.
    enum class TModo { Normal, Analise, Contratacao };

    TdmSRO_Solicitacao(SRO_Etapas::TTipo peTipo, QObject *AOwner);
    ~TdmSRO_Solicitacao() override;

    SRO_Etapas::TTipo Tipo() const { return FeTipo; }
    TModo Modo() const { return FeModo; }
    std::unique_ptr<TPkgrhu> oPKG;

    // Whether the user holds menu right piMenu (a stage's, or another action's).
    bool TemDireito(int piMenu) const { return FaDireitos.contains(piMenu); }
    // The focused request's key and status (null without one).
    QVariant IdFocado() const;
    QVariant StatusFocado() const;
    // A stage action is enabled on the focused request; "Analisar" when one shown is.
    bool EtapaHabilitada(const SRO_Etapas::TEtapa &pEtapa) const;
    bool PodeAnalisar() const;

    // A stage action on the rows psChaves (keys as the grid gives them, in its order): the
    // warning without rows, the question, then each row in the stage's status moved, the
    // others skipped; a refusal stops there. The list is read again.
    void LiberaSelecionados(const SRO_Etapas::TEtapa &pEtapa, const QStringList &paChaves);
    // The focused request in its edit form for the analysis.
    void Analisar();
    // The analysis' answer on the focused request (1 releases, anything else rejects);
    // whether the server took it.
    bool Liberar(int piconsLiberado, const QString &psMotivo);

    // The four stage moves of a request, with the justification as its observation.
    void processarControledePostos(const QVariant &piId, const QString &psMotivo) { Processa(1, piId, psMotivo); }
    void processarGerente(const QVariant &piId, const QString &psMotivo) { Processa(2, piId, psMotivo); }
    void processarDiretor(const QVariant &piId, const QString &psMotivo) { Processa(3, piId, psMotivo); }
    void processarFinalizarRH(const QVariant &piId, const QString &psMotivo) { Processa(4, piId, psMotivo); }

    // The stored report of the analysis and the variable that takes the request's key.
    virtual int RelatorioAnalise() const = 0;
    virtual QString VariavelRelatorio() const = 0;

protected:
    void PreencheParametros() override;
    void AjustaFormEdicao() override;
    // Opens the edit form in peModo (the action the framework knows it by).
    void AbreEdicao(TModo peModo, TkvTipoAcaoCadastro peAcao);
    virtual QString CampoStatus() const = 0;
    virtual void AlteraStatus(const QVariant &piId, int piStatus, const QString &psMotivo) = 0;
    // The menu rights the module reads besides the stages'.
    virtual QList<int> OutrosDireitos() const { return {}; }

private:
    void Processa(int piStatusEtapa, const QVariant &piId, const QString &psMotivo);
    void LeDireitos();

    SRO_Etapas::TTipo FeTipo;
    TModo FeModo = TModo::Normal;
    QSet<int> FaDireitos;
};
