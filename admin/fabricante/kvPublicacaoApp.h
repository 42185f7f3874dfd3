#pragma once

#include <QString>
#include <QVariantList>

// Publishing a build of a program's file: where it installs, the parts of its version and the
// signed package in the maker's bucket that the update check downloads.
class TkvPublicacaoApp {
public:
    TkvPublicacaoApp() = delete;

    // The install folder of psArquivo relative to the program folder, without a trailing
    // separator: "" for the program folder itself, "Update" for its subfolder; the file's
    // whole folder when it lies outside.
    static QString Caminho(const QString &psPastaPrograma, const QString &psArquivo);
    // The four parts "major.minor.release.build" as numbers; a missing part (and every one
    // after it) is null, so is every part of a text that is no version.
    static QVariantList PartesVersao(const QString &psVersao);
    // Builds the package "<name>.<version>.zip" of the file in a private temporary folder,
    // signs it with the maker's key (Publicacao/ChavePrivada) and uploads the package and its
    // signature to the folder "APP" of the maker's bucket. The key is read first: without it
    // nothing is uploaded. Throws EInOutError naming what failed.
    static void Publica(const QString &psArquivo, const QString &psVersao);
};
