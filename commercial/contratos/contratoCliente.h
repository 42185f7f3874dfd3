#pragma once

#include "KOVADMTela.h"
#include "kvIndicadoresContrato.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class TPkgctcl;
class TkvOracleDataSet;

// "Contrato com cliente": the contracts of the company in use, each bound to a customer at a
// cost centre, with one column per indicator title of the sheet models (its sum over the
// approved sheets). Saving is one transaction: CONTRATOCAD, its key written back, then the
// division rows edited in the form's cache; a refusal rolls all back and keeps the form and
// the pending rows.
class TdmCTCL_Contratos : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Contratos(QObject *AOwner = nullptr);
    ~TdmCTCL_Contratos() override;

    // Action codes of the screens: closing, reactivation, sheets, extras, validation.
    static constexpr int CiMenuEncerrar = 460;
    static constexpr int CiMenuAtivar = 198;
    static constexpr int CiMenuPlanilhas = 162;
    static constexpr int CiMenuExtras = 394;
    static constexpr int CiMenuValidar = 478;
    static constexpr int CiEncerrado = 302;
    static constexpr int CiAtivo = 300;

    TkvOracleDataSet *QDivisaoVerba;
    TkvOracleDataSet *QFatPend;
    std::unique_ptr<TPkgctcl> oPKG;
    QString FsIndicadores;
    QString FsJuncoes;
    QList<kvIndicadoresContrato::TColuna> FaIndicadores;

    // The time-card closing day of a new contract from the setting's text: 15 when it is no
    // day of the month.
    static int DiaFechaPonto(const QString &psConfiguracao);

    // The focused row is a contract; its situation.
    bool TemLinha() const;
    int Situacao() const;

    void Planilhas();
    void ServicosExtras();
    // "Encerrar Contrato": the closing dialog on the focused contract.
    void Encerrar();
    // "Ativar contrato": asks, then CONTRATOREATIVAR; whether it went through.
    bool Ativar();
    // "Registrar Validação" on the contract being edited.
    void ValidarImposto();
    // Division rows: include (0), change (1), delete (2) in the cache.
    void DivVerbaAcao(int piAcao);
    // "Adicionar filiais": asks, CONTRATODIVVERBAFILIAIS, the rows read again.
    bool DivVerbaFiliais();

    void AbreDivisao(const QVariant &pvCodContrato);
    void FechaDivisao();
    void ConfirmaDivisao();
    void AbrePendentes();
    void FechaPendentes();

    // The indicator titles of the sheet models, as the server lists them now.
    QStringList TitulosIndicadores() const;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void AtualizaFilhos() override;
    void ExecutaAtualizacao() override;
    void QPesquisaBeforeOpen() override;
    void AoFecharPesquisa() override;

private:
    void NovoRegistro(TkvOracleDataSet *poDados);
    void GravaContrato(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
    // The grid columns of the indicators it lacks.
    void AdicionaColunasIndicadores();
    QVariant FvChaveGravada;
};
