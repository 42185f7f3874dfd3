#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TkvOracleSession;

// What became of one return file.
struct TPAGA_RetornoResultado {
    enum TSituacao { rsImportado, rsJaImportado, rsOutraEmpresa, rsErro };
    QString sArquivo;        // the name, without the folder
    TSituacao eSituacao = rsErro;
    int iCodRetorno = 0;     // the lot made (rsImportado) or found (rsJaImportado)
    QString sMensagem;       // for the user (rsOutraEmpresa, rsErro)
};

// Imports the return files of an account's folder, each in a transaction of its own: the
// company check first (a file of another company stays in the folder, with no lot), then the
// lot, the file's bytes and its items, the commit, and only then the file removed. A failure
// undoes that file's lot and keeps the file; a name the account already imported is skipped.
class TPAGA_RetornoImportacao {
public:
    // The "*.ret" files of the folder (any case), by name.
    static QStringList Arquivos(const QString &psPasta);
    // psCNPJEmpresa: the company's CNPJ (digits); pfProgresso receives every line of an
    // imported file.
    static TPAGA_RetornoResultado Importa(TkvOracleSession &pSessao, const QVariant &pvConta, const QString &psCaminho,
                                          const QString &psCNPJEmpresa,
                                          const std::function<void(const QString &)> &pfProgresso = {});
};
