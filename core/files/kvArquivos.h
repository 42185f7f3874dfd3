#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What a spreadsheet file is, judged by its extension (case-blind).
enum class TkvTipoPlanilha { Nenhuma, XLS, XLSX };

// The local file system and the operating system's process services: program and working
// folders, file versions, ZIP archives, starting programs, listings and plain HTTP downloads;
// never instantiated. Folder paths returned end with "/". Failures that the caller must see
// are thrown as EInOutError (kvTypes.h) with a Portuguese text.
class kvArquivos {
public:
    kvArquivos() = delete;

    // The working folder: the setting "PastaTrabalho" of the key "KOVA" (tkvRegistroWindows)
    // when set, else "kova_temp" in the user's cache folder.
    static QString CaminhoTemporario();
    // Creates the working folder, readable by its user only, and its "views" and "files".
    static void CriaPastasTrabalho();
    static QString CaminhoAplicacao();

    // The running program's version, compiled in: "major.minor.release.build".
    static QString VersaoAplicacao();
    // A program of the suite carries its version inside the executable; any other file (an
    // ELF file without the mark too) has it in the manifest beside it (ManifestoVersao).
    // Empty when there is none.
    static QString VersaoArquivo(const QString &psArquivo);
    // psArquivo + ".versao": one line holding the version.
    static QString ManifestoVersao(const QString &psArquivo);

    static QByteArray BytesArquivo(const QString &psArquivo);
    // Puts psOrigem in place of psDestino in one step (a rename within one file system), so
    // that psDestino is at every moment the old file or the new one. Throws EInOutError.
    static void SubstituiArquivo(const QString &psOrigem, const QString &psDestino);

    // Adds (or replaces) AFileName as a deflated entry named by its file name alone; the
    // archive is created when missing. Returns 1.
    static int CriarZipFile(const QString &FZipFile, const QString &AFileName);
    // Extracts the entry AARQUIVO (of that name, else of that name in another case) straight
    // into the folder, as the file name of AARQUIVO without its folder part. Returns 1.
    static int DescompactarZipFile(const QString &FZipFile, const QString &psCaminhoDestino,
                                   const QString &AARQUIVO);
    // Extracts every entry with its folders, overwriting existing files. An archive holding
    // an entry that would land outside the folder (absolute, "..", through a link) is refused
    // before anything is written. Returns 1.
    static int DescompactarZipPasta(const QString &FZipFile, const QString &psCaminhoDestino);

    // A program is started with the arguments, in its own folder, without waiting; any other
    // file (or an address) goes to the desktop's handler, without arguments. True when the
    // program or the handler was started.
    static bool Executar(const QString &psArquivo, const QStringList &pslParametros = {});
    // Starts the newest executable file of psPath whose name begins with psArquivo (by file
    // date; of equal dates the first found). False when none matches or it did not start.
    static bool Execute(const QString &psPath, const QString &psArquivo, const QStringList &pslParametros);
    // Execute in the program folder.
    static bool ExecuteModulo(const QString &psArquivo, const QStringList &pslParametros);
    // Runs the program with the arguments (no shell), keeping the event loop going every
    // 10 ms until it ends, and returns its exit code. Throws when it cannot start or crashes.
    static int ExecuteEsperando(const QString &psPrograma, const QStringList &pslArgumentos);

    // Names of the files matching the mask of psBusca ("/pasta/*.txt"), in the order the
    // file system gives them, without folders and names beginning with ".".
    static QStringList Lista(const QString &psBusca);
    // Full paths of the matching files in every folder below psCaminhoBusca (not in it), a
    // folder's own files before those of its subfolders.
    static QStringList ListaRecursiva(const QString &psCaminhoBusca, const QString &psPadraoBusca);

    // HTTP(S) GET saved to psCaminhoDestino; empty on success, else the error texts (tag
    // language). Nothing is left behind on failure. Gives up when no byte arrives for
    // TempoLimiteDownload() seconds.
    static QString Download(const QString &psCaminhoOrigem, const QString &psCaminhoDestino,
                            const QString &psProxyIP = {}, const QString &psProxyPorta = {},
                            const QString &psProxyUsuario = {}, const QString &psProxySenha = {});
    static int TempoLimiteDownload();
    static void DefineTempoLimiteDownload(int piSegundos);

    static TkvTipoPlanilha TipoPlanilha(const QString &psNomeArquivo);

    // Opens a document or an address with the desktop's handler. The screen layer installs
    // it at start-up (it needs Qt Gui); without one, Executar of a document returns false.
    using TAbridorArquivos = std::function<bool(const QString &)>;
    static void DefineAbridorArquivos(TAbridorArquivos paAbridor);
};
