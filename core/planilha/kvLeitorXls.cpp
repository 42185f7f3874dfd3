// Reader of BIFF workbooks (.xls) through libfreexl. The library reads the file in a child
// process of its own, with limits on memory and time: a damaged file that makes it fault,
// loop or leak ends only that process, and the user gets a Portuguese message.
// docs/importacao.md tells why.
#include "kvLeitoresPlanilha.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Set when the address sanitizer is built in: GCC defines __SANITIZE_ADDRESS__, Clang answers
// through __has_feature. Filho then clears the sanitizer's death callback and leaves out the
// address-space limit.
#define KV_SANITIZADOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_SANITIZADOR 1
#endif
#endif
#ifdef KV_SANITIZADOR
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Gives a lower-case fragment for the parentheses of a longer message. A code with no text of its
// own keeps its number. On a sheet, -1 means the cell limit, and LeAba handles it before calling
// this.
QString TextoDoErro(int piErro)
{
    switch (piErro) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("arquivo não encontrado");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("memória insuficiente");
    case FREEXL_CRAFTED_FILE: return QStringLiteral("estrutura adulterada");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return QStringLiteral("codificação de caracteres não suportada");
    default: return QStringLiteral("estrutura inválida, código %1").arg(piErro);
    }
}

// What the child writes to the pipe: a tag byte, then its fields (native byte order, the
// same program on both ends).
enum TEtiqueta : char {
    CeErroArquivo = 'E',    // int32: libfreexl's error opening the file
    CeSenha = 'P',          // protected by a password
    CeAba = 'A',            // text: a sheet's name, in workbook order
    CeInicioAba = 'S',      // uint32: the sheet whose cells follow
    CeErroAba = 'X',        // int32: libfreexl's error on that sheet (-1: over the cell limit)
    CeCelula = 'C',         // uint32 row, uint16 column, uint8 kind, value
    CeFim = 'F',
};
// Numbering starts at 1, so the 0 that LcTipo starts from is no kind. A double follows CtNumero, a
// text follows the others; LeValor must read just what LeNoFilho writes, or the next tag would be
// taken from the middle of a value.
enum TTipoCelula : char { CtNumero = 1, CtTexto, CtData, CtDataHora, CtHora };

// The child's side: buffered writes to the pipe with nothing but write(2).
class TSaida {
public:
    explicit TSaida(int piDescritor) : FiDescritor(piDescritor) {}
    // Sends the last partial buffer, so the object must be destroyed before _exit, which runs no
    // destructors.
    ~TSaida() { Descarrega(); }
    void Bytes(const void *pDados, std::size_t piTamanho)
    {
        const char *p = static_cast<const char *>(pDados);
        // Fills the buffer piece by piece and flushes it when full: with 65500 bytes used, a piece
        // of 100 puts in 36, flushes, then puts in the other 64.
        while (piTamanho > 0) {
            const std::size_t n = std::min(piTamanho, sizeof(FaBuffer) - FiUsado);
            std::memcpy(FaBuffer + FiUsado, p, n);
            FiUsado += n;
            p += n;
            piTamanho -= n;
            if (FiUsado == sizeof(FaBuffer))
                Descarrega();
        }
    }
    // Writes the raw bytes of the type it is given, so callers cast to fixed widths and
    // TEntrada::Valor must ask for the same type. A tag takes one byte because TEtiqueta is based
    // on char.
    template <typename T> void Valor(T pValor) { Bytes(&pValor, sizeof pValor); }
    void Texto(const char *ps)
    {
        // A null pointer goes out as length 0, and Bytes then copies nothing.
        const quint32 n = ps ? quint32(std::strlen(ps)) : 0;
        Valor(n);
        Bytes(ps, n);
    }
    void Descarrega()
    {
        std::size_t LiFeito = 0;
        while (LiFeito < FiUsado) {
            // write may take only part of the data or be interrupted by a signal, so the loop goes
            // on from LiFeito.
            const ssize_t n = ::write(FiDescritor, FaBuffer + LiFeito, FiUsado - LiFeito);
            if (n < 0 && errno == EINTR)
                continue;
            // With the pipe unusable, the exit status is the one report left; the parent accepts
            // only 0.
            if (n <= 0)
                _exit(3);
            LiFeito += std::size_t(n);
        }
        FiUsado = 0;
    }

private:
    int FiDescritor;
    char FaBuffer[65536];
    std::size_t FiUsado = 0;
};

// Runs in the child: the whole workbook, sheet by sheet, cells present only.
void LeNoFilho(const char *psArquivo, qint64 piCelulas, TSaida &pSaida)
{
    const void *LpArquivo = nullptr;
    const int LiErro = freexl_open(psArquivo, &LpArquivo);
    // An opening error or a password ends the stream without CeFim. The parent needs none there,
    // as it throws on either tag.
    if (LiErro != FREEXL_OK) {
        pSaida.Valor(CeErroArquivo);
        pSaida.Valor(qint32(LiErro));
        return;
    }
    unsigned int LiInfo = 0;
    if (freexl_get_info(LpArquivo, FREEXL_BIFF_PASSWORD, &LiInfo) == FREEXL_OK && LiInfo == FREEXL_BIFF_OBFUSCATED) {
        pSaida.Valor(CeSenha);
        return;
    }
    unsigned int LiAbas = 0;
    freexl_get_info(LpArquivo, FREEXL_BIFF_SHEET_COUNT, &LiAbas);
    // The position in this list is the sheet number used in the stream. A sheet whose name cannot
    // be read is skipped: with names for sheets 0 and 2 only, the list is {0, 2}, and stream index
    // 1 selects sheet 2, which is the second name the parent holds.
    std::vector<unsigned short> LaAbas;
    for (unsigned int LiAba = 0; LiAba < LiAbas && LiAba < 65535; ++LiAba) {
        const char *LsNome = nullptr;
        if (freexl_get_worksheet_name(LpArquivo, static_cast<unsigned short>(LiAba), &LsNome) == FREEXL_OK) {
            pSaida.Valor(CeAba);
            pSaida.Texto(LsNome);
            LaAbas.push_back(static_cast<unsigned short>(LiAba));
        }
    }
    for (quint32 LiIndice = 0; LiIndice < LaAbas.size(); ++LiIndice) {
        // Sent before the sheet is selected, so that a CeErroAba that follows has a sheet to
        // belong to.
        pSaida.Valor(CeInicioAba);
        pSaida.Valor(LiIndice);
        unsigned int LiLinhas = 0;
        unsigned short LiColunas = 0;
        int LiErroAba = freexl_select_active_worksheet(LpArquivo, LaAbas[LiIndice]);
        if (LiErroAba == FREEXL_OK)
            LiErroAba = freexl_worksheet_dimensions(LpArquivo, &LiLinhas, &LiColunas);
        // The limit is on the declared area, not on the filled cells: 65536 rows by 256 columns
        // count as 16777216 even when nearly all are blank. The product is taken in 64 bits
        // because a damaged header may declare sizes that overflow 32.
        if (LiErroAba == FREEXL_OK && qint64(LiLinhas) * LiColunas > piCelulas)
            LiErroAba = -1;
        // The error is in both loop conditions, so a cell that fails ends this sheet alone and the
        // next one is still read.
        for (unsigned int LiLinha = 0; LiErroAba == FREEXL_OK && LiLinha < LiLinhas; ++LiLinha)
            for (unsigned short LiColuna = 0; LiErroAba == FREEXL_OK && LiColuna < LiColunas; ++LiColuna) {
                FreeXL_CellValue LCelula;
                LiErroAba = freexl_get_cell_value(LpArquivo, LiLinha, LiColuna, &LCelula);
                if (LiErroAba != FREEXL_OK)
                    break;
                char LcTipo = 0;
                switch (LCelula.type) {
                case FREEXL_CELL_INT:
                case FREEXL_CELL_DOUBLE: LcTipo = CtNumero; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: LcTipo = CtTexto; break;
                case FREEXL_CELL_DATE: LcTipo = CtData; break;
                case FREEXL_CELL_DATETIME: LcTipo = CtDataHora; break;
                case FREEXL_CELL_TIME: LcTipo = CtHora; break;
                // Goes on to the next column: an empty cell, or a kind not listed, is not sent.
                // The row and column sent with each cell show the gaps.
                default: continue;
                }
                pSaida.Valor(CeCelula);
                pSaida.Valor(quint32(LiLinha));
                pSaida.Valor(quint16(LiColuna));
                pSaida.Valor(LcTipo);
                // Integers travel as double, so the parent has one number form to read. Dates and
                // times go as the library's text.
                if (LCelula.type == FREEXL_CELL_INT)
                    pSaida.Valor(double(LCelula.value.int_value));
                else if (LCelula.type == FREEXL_CELL_DOUBLE)
                    pSaida.Valor(LCelula.value.double_value);
                else
                    pSaida.Texto(LCelula.value.text_value);
            }
        // Comes after any cells already sent; on this tag the parent drops those rows.
        if (LiErroAba != FREEXL_OK) {
            pSaida.Valor(CeErroAba);
            pSaida.Valor(qint32(LiErroAba));
        }
    }
    freexl_close(LpArquivo);
    // The sign that the whole workbook went through; a child that dies earlier leaves the parent
    // without it.
    pSaida.Valor(CeFim);
}

// The parent's side: reads what the child wrote, within the time and size limits.
class TEntrada {
public:
    // The clock starts here and covers the whole read, not each block; piBytes bounds the total
    // taken from the pipe.
    TEntrada(int piDescritor, qint64 piMilissegundos, qint64 piBytes)
        : FiDescritor(piDescritor), FiPrazo(piMilissegundos), FiBytes(piBytes)
    {
        FRelogio.start();
    }
    // False at the end of the pipe; throws when the time or the size is over.
    bool Bytes(void *pDestino, std::size_t piTamanho)
    {
        char *p = static_cast<char *>(pDestino);
        while (piTamanho > 0) {
            // A value may straddle two blocks, so the copy goes on across refills. If the pipe
            // ends partway, the destination is left partly filled.
            if (FiPos == FaBuffer.size() && !Enche())
                return false;
            const std::size_t n = std::min<std::size_t>(piTamanho, std::size_t(FaBuffer.size() - FiPos));
            std::memcpy(p, FaBuffer.constData() + FiPos, n);
            FiPos += qsizetype(n);
            p += n;
            piTamanho -= n;
        }
        return true;
    }
    template <typename T> T Valor()
    {
        T LValor{};
        // The end of the pipe is normal only before a tag. Inside a field it means the child
        // stopped midway.
        if (!Bytes(&LValor, sizeof LValor))
            throw Interrompido();
        return LValor;
    }
    QByteArray Texto()
    {
        const quint32 n = Valor<quint32>();
        // Checked before the allocation: a length of 4000000000 beyond the bytes left is refused
        // instead of reserved.
        if (qint64(n) > FiBytes - FiLidos)
            throw Excesso();
        QByteArray LsTexto(qsizetype(n), Qt::Uninitialized);
        if (!Bytes(LsTexto.data(), n))
            throw Interrompido();
        return LsTexto;
    }

    // Recebe turns these into an outcome: Excesso and Prazo become messages, while Interrompido is
    // swallowed and leaves FbCompleto false for the constructor to report.
    struct Interrompido {};
    struct Excesso {};
    struct Prazo {};

private:
    bool Enche()
    {
        FaBuffer.resize(65536);
        FiPos = 0;
        for (;;) {
            const qint64 LiResta = FiPrazo - FRelogio.elapsed();
            if (LiResta <= 0)
                throw Prazo();
            pollfd LPoll{FiDescritor, POLLIN, 0};
            // Waits a second at most, and less near the deadline: with 250 ms left it waits 250.
            // Silence leads back to the top of the loop, where the deadline is tested, so a stuck
            // child cannot hold the parent.
            const int r = ::poll(&LPoll, 1, int(std::min<qint64>(LiResta, 1000)));
            if (r < 0 && errno == EINTR)
                continue;
            if (r == 0)
                continue;
            const ssize_t n = ::read(FiDescritor, FaBuffer.data(), std::size_t(FaBuffer.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // Leaves FiPos and the size both at 0, so a later call to Bytes finds no old data
                // to copy.
                FaBuffer.clear();
                return false;
            }
            // Trimmed to what arrived, since Bytes takes the size as the end of the valid data.
            FaBuffer.resize(n);
            FiLidos += n;
            if (FiLidos > FiBytes)
                throw Excesso();
            return true;
        }
    }

    int FiDescritor;
    qint64 FiPrazo, FiBytes, FiLidos = 0;
    QElapsedTimer FRelogio;
    QByteArray FaBuffer;
    qsizetype FiPos = 0;
};

// The constructor does all the reading: it forks the child, drains the pipe and reaps the process.
// From then on the object answers from FaAbas and FaDados without touching the file. If the read
// as a whole fails, no object comes to exist.
class TPlanilhaXls : public TkvPlanilha {
public:
    TPlanilhaXls(const QString &psArquivo, const TkvLimitesPlanilha &pLimites) : FLimites(pLimites)
    {
        const QString LsNome = QFileInfo(psArquivo).fileName();
        const QByteArray LsCaminho = QFile::encodeName(psArquivo);
        // The child starts as a copy of this process: its memory limit is what it already
        // maps plus what it may take for the workbook.
        const qint64 LiLimiteMemoria = MemoriaVirtual() + FLimites.iBytesMemoriaXls;
        int LaTubo[2];
        if (::pipe2(LaTubo, O_CLOEXEC) != 0)
            throw EkvErroPlanilha(QStringLiteral("Não foi possível ler a planilha %1: %2.").arg(LsNome, QString::fromLocal8Bit(std::strerror(errno))));
        const pid_t LiFilho = ::fork();
        if (LiFilho < 0) {
            ::close(LaTubo[0]);
            ::close(LaTubo[1]);
            throw EkvErroPlanilha(QStringLiteral("Não foi possível ler a planilha %1: %2.").arg(LsNome, QString::fromLocal8Bit(std::strerror(errno))));
        }
        // Each side closes the pipe end it does not use. If the parent kept its write end, read
        // would not see the end of the pipe after the child dies. Filho does not return, so the
        // child never reaches the code below.
        if (LiFilho == 0) {
            ::close(LaTubo[0]);
            Filho(LsCaminho.constData(), LaTubo[1], LiLimiteMemoria);
        }
        ::close(LaTubo[1]);
        QString LsErro;
        // The error is held as text until the pipe is closed and the child reaped; throwing at
        // once would leave a zombie process and an open descriptor.
        try {
            Recebe(LaTubo[0], LsNome);
        } catch (const EkvErroPlanilha &E) {
            LsErro = QString::fromUtf8(E.what());
        }
        ::close(LaTubo[0]);
        // A child still working or stuck could keep waitpid from returning, so it is killed first.
        if (!LsErro.isEmpty())
            ::kill(LiFilho, SIGKILL);
        int LiEstado = 0;
        while (::waitpid(LiFilho, &LiEstado, 0) < 0 && errno == EINTR) {
        }
        if (!LsErro.isEmpty())
            throw EkvErroPlanilha(LsErro);
        // Covers a stream that ended without CeFim, a child ended by a signal (a fault, or the
        // processor limit) and one that exited with an error.
        if (!FbCompleto || !WIFEXITED(LiEstado) || WEXITSTATUS(LiEstado) != 0)
            throw EkvErroPlanilha(QStringLiteral("A planilha %1 está danificada: a leitura foi interrompida.").arg(LsNome));
    }

    QStringList Abas() const override { return FaAbas; }

    TkvAbaPlanilha LeAba(const QString &psNome) const override
    {
        const qsizetype LiAba = FaAbas.indexOf(psNome);
        if (LiAba < 0)
            throw EkvErroPlanilha(QStringLiteral("A planilha não tem a aba %1.").arg(psNome));
        // FaDados has one entry for each name in FaAbas, at the same position. A damaged or
        // oversized sheet fails only here, so the others stay readable.
        const TAba &LAba = FaDados[std::size_t(LiAba)];
        if (LAba.iErro == -1)
            throw EkvErroPlanilha(QStringLiteral("A aba %1 passa de %2 células.").arg(psNome).arg(FLimites.iCelulas));
        if (LAba.iErro != FREEXL_OK)
            throw EkvErroPlanilha(QStringLiteral("A aba %1 está danificada (%2).").arg(psNome, TextoDoErro(LAba.iErro)));
        // A copy, because the rows are moved into MontaAba and LeAba may be called again for the
        // same sheet.
        std::vector<kvPlanilha::TkvLinhaLida> LaLinhas = LAba.aLinhas;
        return kvPlanilha::MontaAba(psNome, std::move(LaLinhas), FLimites.iCelulas);
    }

private:
    struct TAba {
        std::vector<kvPlanilha::TkvLinhaLida> aLinhas;
        int iErro = FREEXL_OK;
    };

    // The address space this process maps now, in bytes (0 when unknown).
    static qint64 MemoriaVirtual()
    {
        QFile LStatm(QStringLiteral("/proc/self/statm"));
        if (!LStatm.open(QIODevice::ReadOnly))
            return 0;
        // The first field is in pages: 25000 pages of 4096 bytes make 102400000 bytes.
        return LStatm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
    }

    [[noreturn]] void Filho(const char *psCaminho, int piTubo, qint64 piLimiteMemoria) const
    {
        // A fault in the library ends this process quietly: no handler of the parent's
        // (a crash reporter, a sanitizer, a fuzzer) speaks for it, and no core is left.
        for (int LiSinal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM, SIGXCPU, SIGTERM})
            std::signal(LiSinal, SIG_DFL);
        // Whatever the library prints goes to /dev/null and not into the parent's output.
        const int LiNulo = ::open("/dev/null", O_RDWR);
        if (LiNulo >= 0) {
            ::dup2(LiNulo, STDOUT_FILENO);
            ::dup2(LiNulo, STDERR_FILENO);
        }
#ifdef KV_SANITIZADOR
        __sanitizer_set_death_callback(nullptr);
#endif
        const rlimit LSemCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &LSemCore);
        // Processor time: at the first limit the kernel sends SIGXCPU, which ends the process, and
        // a second later SIGKILL. A child that only waits uses no processor time; the clock in
        // TEntrada covers that case.
        const rlimit LTempo{rlim_t(FLimites.iSegundosXls), rlim_t(FLimites.iSegundosXls + 1)};
        ::setrlimit(RLIMIT_CPU, &LTempo);
#ifndef KV_SANITIZADOR
        // (A sanitizer reserves terabytes of address space up front: no such limit there.)
        const rlimit LMemoria{rlim_t(piLimiteMemoria), rlim_t(piLimiteMemoria)};
        ::setrlimit(RLIMIT_AS, &LMemoria);
#endif
        {
            // The inner block destroys LSaida, and so flushes it, before _exit.
            TSaida LSaida(piTubo);
            LeNoFilho(psCaminho, FLimites.iCelulas, LSaida);
        }
        // Unlike exit, this runs none of the exit handlers or static destructors copied from the
        // parent.
        _exit(0);
    }

    void Recebe(int piTubo, const QString &psNome)
    {
        // The byte limit is eight times the file limit, itself taken as at least 1 MiB: a file
        // limit of 500000 bytes gives 8388608.
        TEntrada LEntrada(piTubo, qint64(FLimites.iSegundosXls) * 1000,
                          std::max<qint64>(FLimites.iBytesArquivo, 1 << 20) * 8);
        qint64 LiCelulas = 0, LiUltimaLinha = -1;
        TAba *LpAba = nullptr;
        try {
            char LcEtiqueta = 0;
            while (LEntrada.Bytes(&LcEtiqueta, 1)) {
                switch (LcEtiqueta) {
                case CeErroArquivo:
                    throw EkvErroPlanilha(QStringLiteral("A planilha %1 está danificada (%2).")
                                              .arg(psNome, TextoDoErro(LEntrada.Valor<qint32>())));
                case CeSenha:
                    throw EkvErroPlanilha(QStringLiteral("A planilha %1 é protegida por senha.").arg(psNome));
                case CeAba:
                    FaAbas.append(QString::fromUtf8(LEntrada.Texto()));
                    FaDados.emplace_back();
                    break;
                case CeInicioAba: {
                    const quint32 LiAba = LEntrada.Valor<quint32>();
                    // The number comes from the child, so it is checked against the names received
                    // before it is used as an index.
                    if (LiAba >= FaDados.size())
                        throw TEntrada::Interrompido();
                    LpAba = &FaDados[LiAba];
                    LiCelulas = 0;
                    LiUltimaLinha = -1;
                    break;
                }
                case CeErroAba:
                    if (!LpAba)
                        throw TEntrada::Interrompido();
                    LpAba->iErro = LEntrada.Valor<qint32>();
                    LpAba->aLinhas.clear();
                    break;
                case CeCelula: {
                    const quint32 LiLinha = LEntrada.Valor<quint32>();
                    const quint16 LiColuna = LEntrada.Valor<quint16>();
                    const char LcTipo = LEntrada.Valor<char>();
                    if (!LpAba)
                        throw TEntrada::Interrompido();
                    // Read even when the cell will be dropped, so that the next byte in the stream
                    // is a tag again.
                    const QVariant LvValor = LeValor(LEntrada, LcTipo);
                    if (LcTipo == CtNumero && !std::isfinite(LvValor.toDouble()))
                        throw EkvErroPlanilha(QStringLiteral("A planilha %1 está danificada (número inválido).").arg(psNome));
                    // An empty text comes as an invalid QVariant and is left out. Cells of a sheet
                    // already in error are read and dropped.
                    if (!LvValor.isValid() || LpAba->iErro != FREEXL_OK)
                        break;
                    // Counts the values received; past the limit the sheet is marked -1 and its
                    // rows are freed, while the stream goes on to the next sheets.
                    if (++LiCelulas > FLimites.iCelulas) {
                        LpAba->iErro = -1;
                        LpAba->aLinhas.clear();
                        break;
                    }
                    // Rows come in order; blank rows are left out anyway, so only rows with
                    // a value are kept.
                    if (qint64(LiLinha) != LiUltimaLinha) {
                        LpAba->aLinhas.emplace_back();
                        LiUltimaLinha = LiLinha;
                    }
                    LpAba->aLinhas.back().emplace_back(int(LiColuna), LvValor);
                    break;
                }
                case CeFim:
                    FbCompleto = true;
                    return;
                default:
                    throw TEntrada::Interrompido();
                }
            }
        } catch (const TEntrada::Interrompido &) {
        } catch (const TEntrada::Excesso &) {
            throw EkvErroPlanilha(QStringLiteral("A planilha %1 passa dos limites de leitura.").arg(psNome));
        } catch (const TEntrada::Prazo &) {
            throw EkvErroPlanilha(QStringLiteral("A leitura da planilha %1 passou de %2 segundos e foi interrompida.")
                                      .arg(psNome)
                                      .arg(FLimites.iSegundosXls));
        }
    }

    // freexl gives dates and times as ISO text, already in the workbook's date system.
    static QVariant LeValor(TEntrada &pEntrada, char pcTipo)
    {
        if (pcTipo == CtNumero)
            return pEntrada.Valor<double>();
        const QByteArray LsTexto = pEntrada.Texto();
        switch (pcTipo) {
        case CtTexto: return LsTexto.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(LsTexto));
        case CtData: return QDate::fromString(QString::fromLatin1(LsTexto), Qt::ISODate);
        case CtDataHora: return QDateTime::fromString(QString::fromLatin1(LsTexto), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case CtHora: return QTime::fromString(QString::fromLatin1(LsTexto), QStringLiteral("HH:mm:ss"));
        default: throw TEntrada::Interrompido();
        }
    }

    TkvLimitesPlanilha FLimites;
    QStringList FaAbas;
    std::vector<TAba> FaDados;
    bool FbCompleto = false;
};

}  // namespace

std::unique_ptr<TkvPlanilha> kvAbreXls(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
{
    // Returns only after the child has ended. Errors of the file as a whole are thrown here, those
    // of a single sheet by LeAba.
    return std::make_unique<TPlanilhaXls>(psArquivo, pLimites);
}
