#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;

// A file dialog made when it is first needed: a QFileDialog reads the folder it opens in as
// it is created, which start-up must not wait for (nor depend on how full the working folder
// is). The folder the user last accepted a file in is kept in GXR's own settings under the
// dialog's name, and the dialog opens there the next time the program makes it; the first
// time, in the user's documents folder (or home).
class TkvDialogoArquivo {
public:
    // psNome: the key of the folder in the settings; pPreparo sets the dialog up once made.
    TkvDialogoArquivo(const QString &psNome, std::function<void(QFileDialog &)> pPreparo);
    ~TkvDialogoArquivo();
    TkvDialogoArquivo(const TkvDialogoArquivo &) = delete;
    TkvDialogoArquivo &operator=(const TkvDialogoArquivo &) = delete;

    QFileDialog *Dialogo();
    QFileDialog *operator->() { return Dialogo(); }
    bool Criado() const { return FpDialogo != nullptr; }

    // The folder remembered for the dialog psNome; empty when none was.
    static QString PastaLembrada(const QString &psNome);

private:
    QString FsNome;
    std::function<void(QFileDialog &)> FPreparo;
    std::unique_ptr<QFileDialog> FpDialogo;
};
