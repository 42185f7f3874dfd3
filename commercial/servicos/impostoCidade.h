#pragma once

#include "KOVADMTela.h"

// "ISS por Cidade": each city's ISS settings (fixed ISS, ISS deduction, maximum rate, the date
// its law was last reviewed) and, while it charges no fixed ISS, the rate of every LC 116 item
// the service types use. "Dados a mostrar:" picks the cities: configured, with customers or
// all; no choice keeps the last condition. Cities are neither included nor deleted here: a
// save writes the city (ESTADOCIDADECAD) and its changed rates (CADISSPORCIDADESERV, which
// stores a rate the city never had) in one commit.
class TdmCTCL_ImpostoCidade : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_ImpostoCidade(QObject *AOwner = nullptr);

    // The rates of the focused city (none while it charges a fixed ISS).
    TkvOracleDataSet *QPesqImpostos;

    // The condition of each choice of "Dados a mostrar:" (empty for all cities).
    static QString CondicaoCidades(int piEscolha);
    const QString &FiltroCidades() const { return FsFiltroCidades; }
    // Reads the focused city's rates again; piImpostoFixo is the city's fixed-ISS switch as
    // the screen holds it (null: the stored one).
    void AbreImpostos(const QVariant &pvImpostoFixo = QVariant());
    bool PermiteInclusao() override { return false; }
    void AoFecharPesquisa() override;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;
    void AposAtualizar() override { AbreImpostos(); }

private:
    QString FsFiltroCidades = CondicaoCidades(0);
};
