#pragma once

#include "SRO_Solicitacao.h"
#include "SRO_Solicitacao_Pesquisa.h"

#include <QPointer>

class TkvCustomFiltroEdit;

// "Solicitação de vaga" (PVE): a hire for a work post, replacing an employee (his post's data
// copied) or for a post described by hand; four stages, then the person hired recorded once
// ("Informar Contratação", right 320). The report button lists the reports of entry 959; the
// analysis previews stored report 92.
class TdmSRO_PVE : public TdmSRO_Solicitacao {
    Q_OBJECT
public:
    static constexpr int CiMenuRelatorios = 959;
    static constexpr int CiRelatorioAnalise = 92;
    static constexpr int CiDireitoContratacao = 320;

    Q_INVOKABLE explicit TdmSRO_PVE(QObject *AOwner = nullptr);

    static TdmSRO_PVE *Atual();

    int RelatorioAnalise() const override { return CiRelatorioAnalise; }
    QString VariavelRelatorio() const override { return QStringLiteral("viIDPVE"); }

    // "Informar Contratação": a finished request without a hire, for a user holding 320.
    bool PodeInformarContratacao() const;
    void InformarContratacao();
    // The replaced employee's post data into the request being included, when he is active.
    void PreencheFuncionario();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void AdicionaFiltro() override;
    QString CampoStatus() const override { return QStringLiteral("IDPVESTATUS"); }
    void AlteraStatus(const QVariant &piId, int piStatus, const QString &psMotivo) override;
    QList<int> OutrosDireitos() const override { return {CiDireitoContratacao}; }

private:
    void QPesquisaApplyRecord(TkvOracleDataSet *Sender, QChar Action, bool &Applied);
    static QPointer<TdmSRO_PVE> FoAtual;
};

class TFSRO_PVE : public TFSRO_Solicitacao {
    Q_OBJECT
public:
    explicit TFSRO_PVE(QObject *poDono);

    TkvCustomFiltroEdit *edPeriodo;
    TkvCustomFiltroEdit *edNomeContratado;
    TkvCustomFiltroEdit *edIdContratado;
    QAction *acInformarContratacao;

    QStringList Condicoes() const;
    void AtualizaAcoesEtapa() override;
};
