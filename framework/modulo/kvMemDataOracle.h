#pragma once

#include "kvOracleDataSet.h"

#include <QStringList>
#include <functional>
#include <memory>

class TkvDescritorPacote;

// A list read from the database in one pass and then kept, sorted and edited in memory;
// each posted or deleted row is written back through the writing procedure of the table's
// package, found by naming convention (PKG + area, name + CAD; arguments from
// user_arguments: PSACAO gets the action, every other argument the field named like it
// without "P" and the type letter). The rows stay in the dataset's own buffer: libpq hands
// them over in one result, so there is no second copy to make.
class TkvMemDataOracle : public TkvOracleDataSet {
    Q_OBJECT
public:
    explicit TkvMemDataOracle(QObject *AOwner = nullptr);
    ~TkvMemDataOracle() override;

    // Loads the table: the SQL when there is one, else every row of TabelaBase by its
    // first column. A failing query raises with the table closed.
    void Ativar();
    bool Ativo() const { return FbAtivo; }
    void SetAtivo(bool pbAtivo);

    // Called with the dataset right before the load query runs (to set its variables).
    void SetBeforeOpenQuery(std::function<void(TkvOracleDataSet &)> pEvento) { FoBeforeOpenQuery = std::move(pEvento); }

    // Explicit name of the writing procedure, in place of the name + "CAD" convention.
    const QString &ProcedureCad() const { return FsProcedureCad; }
    void SetProcedureCad(const QString &psNome) { FsProcedureCad = psNome; }

    bool CarregandoDados() const { return FbCarregandoDados; }

    // Durations of the last load in milliseconds: running the query and reading its rows,
    // then setting the table up on them.
    qint64 TempoAbertura() const { return FiTempoAbertura; }
    qint64 TempoCarga() const { return FiTempoCarga; }
    QString TempoAberturaMostra() const { return TextoDuracao(FiTempoAbertura); }
    QString TempoCargaMostra() const { return TextoDuracao(FiTempoCarga); }
    // "1h 5s ", "2m ", "1s 234 milésimos": every part that is not zero (whole days dropped).
    static QString TextoDuracao(qint64 piMilissegundos);

    // Package and procedure that write rows of a table or view: GLB_CONSTANTE →
    // PKGGLB/CONSTANTECAD, vw_glb_documento → PKGGLB/DOCUMENTOCAD.
    static void NomesGravacao(const QString &psTabelaBase, const QString &psProcedureCad, QString &psPacote,
                              QString &psProcedimento);

private:
    void Grava(QChar pcAcao);
    void PreparaGravacao();

    bool FbAtivo = false;
    bool FbCarregandoDados = false;
    qint64 FiTempoAbertura = 0;
    qint64 FiTempoCarga = 0;
    QString FsProcedureCad;
    std::function<void(TkvOracleDataSet &)> FoBeforeOpenQuery;
    std::unique_ptr<TkvDescritorPacote> FoGravacao;
};
