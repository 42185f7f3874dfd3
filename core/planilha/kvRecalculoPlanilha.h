#pragma once

#include <QByteArray>
#include <QString>

// Full recalculation of an XLSX workbook by a spreadsheet engine, Gnumeric's ssconvert
// ("ssconvert --recalc"), run without a shell on unique files in the private working folder,
// which are removed afterwards. The installation settings Planilha/Recalculo (the program,
// default ssconvert of the PATH) and Planilha/TempoLimite (seconds, default 30) choose the
// engine and how long it may take (docs/services.md).
class TkvRecalculoPlanilha {
public:
    // From the installation settings.
    TkvRecalculoPlanilha();
    TkvRecalculoPlanilha(QString psPrograma, int piSegundos);

    // The engine's copy of the workbook, recalculated. Throws EkvErroPlanilha ("Não foi
    // possível recalcular a planilha: …") when the program is missing, runs past the time-out
    // or fails.
    QByteArray Recalcula(const QByteArray &psPlanilha) const;

    const QString &Programa() const { return FsPrograma; }
    int Segundos() const { return FiSegundos; }
    // How many times an engine was started in this process (tests count the runs).
    static int Execucoes();

private:
    QString FsPrograma;
    int FiSegundos = 30;
};
