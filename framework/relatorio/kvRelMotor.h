#pragma once

#include "kvMotorRelatorio.h"
#include "kvRelDefinicao.h"
#include "kvRelDocumento.h"

#include <QPageLayout>

#include <memory>
#include <optional>

class TFkvRelPrevia;
class TkvOracleSession;

// The program's report engine behind the stored-report operations: loads a definition, lets
// the caller re-point its queries (OnBeginDoc), asks the dialog page, runs the statements
// read-only on the session, lays the pages out once and shows, prints or exports them. Each
// run starts again from the loaded definition, so a filter is never added twice.
class TkvRelMotor : public IkvMotorRelatorio {
public:
    explicit TkvRelMotor(TkvOracleSession *poSessao = nullptr);
    ~TkvRelMotor() override;

    void Limpa() override;
    void CarregaDefinicao(const QByteArray &paDefinicao) override;
    QByteArray Definicao() const override;
    void CarregaArquivo(const QString &psArquivo) override;
    void SalvaArquivo(const QString &psArquivo) override;
    QList<IkvConsultaRelatorio *> Consultas() override;
    bool Prepara() override;
    void Visualiza() override;
    void Imprime() override;
    void ExportaPDF(const QString &psArquivo, const QString &psAssunto, const QString &psTitulo) override;
    void ExportaXLS(const QString &psArquivo, const QString &psTitulo) override;
    void Edita(QWidget *poHospedeiro, std::function<bool(bool pbSalvarComo)> pfSalvar) override;

    const TkvRelDefinicao &DefinicaoCarregada() const { return FDefinicao; }
    void SetDefinicao(const TkvRelDefinicao &pDefinicao) { FDefinicao = pDefinicao; }
    // The last prepared report.
    std::shared_ptr<const TkvRelDocumento> Documento() const { return FoDocumento; }
    // A preview of the prepared report for a tab or a window of its own.
    TFkvRelPrevia *CriaPrevia(QWidget *poPai = nullptr);

private:
    class TConsulta;
    std::shared_ptr<const TkvRelDocumento> Executa(const std::optional<QPageLayout> &pPagina);

    TkvOracleSession *FpSessao;
    TkvRelDefinicao FDefinicao;
    TkvRelDefinicao FExecucao;    // the definition of the run under way, its queries re-pointed
    std::vector<std::unique_ptr<TConsulta>> FaConsultas;
    std::shared_ptr<const TkvRelDocumento> FoDocumento;
};
