#pragma once

#include <QByteArray>

#include <optional>

class IkvMotorRelatorio;
class TkvOracleSession;

// The stored reports of glb_relatorio (and the report files kept in glb_blob) loaded into a
// report engine; what goes wrong is shown to the user under "Geração de relatório".
namespace kvRelBusca {

// The report's definition (empty when it has none), nothing when there is no such report.
// Database errors raise.
std::optional<QByteArray> Definicao(TkvOracleSession *poSessao, int piCodRelatorio);
// Clears the engine and loads the definition; an unreadable one is reported and gives false.
bool CarregaModelo(IkvMotorRelatorio &pMotor, const QByteArray &paDefinicao, int piCodRelatorio);
// Both, reporting a missing report and a database error; false after the message.
bool BuscaRelatorioKOVA(TkvOracleSession *poSessao, IkvMotorRelatorio &pMotor, int piCodRelatorio);
// The same for a report kept as a file in glb_blob, by its code; its failures are error boxes.
bool BuscaRelatorioDURN(TkvOracleSession *poSessao, IkvMotorRelatorio &pMotor, int piCodBlob);

}  // namespace kvRelBusca
