#pragma once

#include "kvTypes.h"

#include <QString>

class TkvOracleQuery;
class TkvOracleSession;

// The update check's answer to the main window.
enum TGXRSituacaoAtualizacao {
    gxr_tpAtualizado,      // nothing fetched: the program goes on
    gxr_tpAtualizar,       // part of the type; the check never answers it
    gxr_tpAtualizando,     // a new build was fetched and verified: start the updater and close
    gxr_tpNaoAutorizado,   // the installed build is ahead of the database's: refuse to run
};

// Compares the files the database registers for the program (vw_kova_app) with the installed
// copies, fetches what is newer from the maker's bucket, checks each package's signature
// before unpacking it and the file's MD5 after, puts companion files in place and leaves the
// program and the updater in the "Update" folder for the updater. Lives for one check.
class TdmGXR_Atualizacao {
public:
    // Blocks while it works; shows its own wait window and messages and raises nothing.
    static TGXRSituacaoAtualizacao VerificaAtualizacaoApp(const QString &psSigla);
    // The same for the program folder psPastaPrograma (with or without its trailing "/").
    static TGXRSituacaoAtualizacao VerificaAtualizacaoApp(const QString &psSigla, const QString &psPastaPrograma);

    // Starts the updater of the "Update" folder for the running program, which it waits for;
    // false when it could not be started.
    static bool IniciaAtualizador();
    // The one updater started: program folder + "Update/atualizador".
    static QString CaminhoAtualizador(const QString &psPastaPrograma = QString());
    // The refusal the main window shows for gxr_tpNaoAutorizado; psBanco names the database.
    static void AvisaNaoAutorizado(const QString &psBanco);

    static inline const QString CsNomeAtualizador = QStringLiteral("atualizador");
    static inline const QString CsNomePrograma = QStringLiteral("GXR");

private:
    TdmGXR_Atualizacao(TkvOracleSession *poSessao, const QString &psPastaPrograma);
    ~TdmGXR_Atualizacao();

    void VerificaArquivos();
    // The installed copy, the download target and whether the row asks for a fetch.
    bool PrecisaBuscar();
    bool CompararVersao(const QString &psLocal, const QString &psPublicada);
    // Fetches the current row's file; false when nothing was put in place.
    bool BuscaArquivo();
    bool BaixaEConfere(const QString &psCopia, QString &psLog, QString &psErro);
    bool FinalizaArquivo(const QString &psCopia);
    void DefineSituacao(TGXRSituacaoAtualizacao ptSituacao);
    QString Coluna(const char *psNome) const;

    TkvOracleQuery *QBuscaArquivos;
    TGXRSituacaoAtualizacao FtSituacaoRetorno = gxr_tpAtualizado;
    TFILEINF FfArquivo;
    QString FsSigla;
    QString FsPastaPrograma;
    QByteArray FaChavePublica;
};
