#pragma once

#include "KOVADMTela.h"

// "Dashboard comercial": won business of a base year against the sales goals month by month,
// the sales funnel and the losses, each chart opening the projects behind a bar or slice. The
// filters (representative, state, proposed service, company) restrict the projects (alias w)
// and, through their proposals (z), the three chart datasets; the base year is bound.
class TdmGXR_dashComercial : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXR_dashComercial(QObject *AOwner = nullptr);

    // One row per month of the base year with goals: goal, won, and both accumulated.
    TkvOracleDataSet *QOportunidades;
    // One row per project status of the open projects and of those won in the base year.
    TkvOracleDataSet *QFunil;
    // One row per lost status of the base year's projects.
    TkvOracleDataSet *QPerdas;

    enum TGrafico { grGanhosMes, grAcumulado, grFunil, grPerdas };

    bool PermiteEdicao() override { return false; }
    int AnoBase() const { return FiAnoBase; }
    const QString &Filtro() const { return FsFiltro; }
    const QString &Titulo() const { return FsTitulo; }
    // The fixed filter of the projects behind a chart's label; empty when the label is not in
    // its dataset.
    QString FiltroDetalhe(TGrafico peGrafico, const QString &psRotulo) const;
    // Opens the projects behind a chart's label, modally.
    void Detalha(TGrafico peGrafico, const QString &psRotulo);

signals:
    // The chart datasets were read again (or closed).
    void GraficosMudaram();

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void AposAtualizar() override;

private:
    int FiAnoBase = 0;
    QString FsFiltro;
    QString FsTitulo;
};
