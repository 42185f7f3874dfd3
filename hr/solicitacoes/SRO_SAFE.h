#pragma once

#include "SRO_Solicitacao.h"
#include "SRO_Solicitacao_Pesquisa.h"

#include <QPointer>

class TkvCustomFiltroEdit;

// "Solicitação de alteração de funcionário" (SAFE): a change of an employee's cost centre,
// function, scale, hours, salary or hazard percentages from a date, the current situation
// beside the proposed one; four stages. The report button lists the reports of entry 1324 (the
// code 960 is the HR menu's own); the analysis previews stored report 93.
class TdmSRO_SAFE : public TdmSRO_Solicitacao {
    Q_OBJECT
public:
    static constexpr int CiMenuRelatorios = 1324;
    static constexpr int CiRelatorioAnalise = 93;

    Q_INVOKABLE explicit TdmSRO_SAFE(QObject *AOwner = nullptr);

    int RelatorioAnalise() const override { return CiRelatorioAnalise; }
    QString VariavelRelatorio() const override { return QStringLiteral("viIDSAFE"); }

    // The chosen employee's current situation into both sides of the new request (the
    // employee lookup's row), then his post's scale and hours.
    void CopiaFuncionario(const QVariantMap &paLinha);
    void PreencheDados();

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void AdicionaFiltro() override;
    QString CampoStatus() const override { return QStringLiteral("IDSAFESTATUS"); }
    void AlteraStatus(const QVariant &piId, int piStatus, const QString &psMotivo) override;

private:
    void QPesquisaApplyRecord(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
};

class TFSRO_SAFE : public TFSRO_Solicitacao {
    Q_OBJECT
public:
    explicit TFSRO_SAFE(QObject *poDono);

    TkvCustomFiltroEdit *edAgendamento;
    TkvCustomFiltroEdit *edNome;
    TkvCustomFiltroEdit *edIdFuncionario;

    QStringList Condicoes() const;
};
