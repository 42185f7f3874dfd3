#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <vector>

// A ";"-separated text file as the exports write it: Windows-1252, CR LF, every value followed
// by ";" (or, without pbSeparadorFinal, ";" only between values). Written to a temporary file
// that replaces the old one only when complete.
class TkvArquivoExportacao {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit TkvArquivoExportacao(const QString &psArquivo, bool pbSeparadorFinal = true);
    // pabAspas[i]: enclose value i in double quotes. A value with ";", a double quote or a
    // line break is always enclosed, its quotes doubled, so that it cannot break the line
    // into other columns.
    void EscreveLinha(const QStringList &pslValores, const std::vector<bool> &pabAspas);
    // Throws std::runtime_error when the file could not be written.
    void Fecha();

private:
    QSaveFile FoArquivo;
    bool FbSeparadorFinal;
    QStringEncoder FoCodificador;
};
