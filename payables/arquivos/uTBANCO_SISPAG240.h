#pragma once

#include "uTBANCO_SISPAG240_tipos.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <vector>

class TSISPAG240_Lote;

// One payment of a lot; a boleto takes two records (segments J and J-52), every other
// payment one.
class TSISPAG240_Detalhe {
public:
    TSISPAG240_Detalhe(TSISPAG240_Lote *paLote, int piBanco, int piLote);

    // Segment A (credit, DOC, TED), segments J and J-52 (boleto), segment O (utility bill);
    // each line ended by CR LF.
    QString DetalheA() const;
    QString DetalheJ() const;
    QString DetalheO030() const;
    // Appends the detail's lines (Windows-1252) by its form; other forms write nothing.
    void Escreve(QByteArray &psDestino) const;

    TSISPAG240_Lote *Lote() const { return FaLote; }
    const QString &CB_FATORVENC() const { return FsCB_FATORVENC; }
    // Also sets DtVencimento: the factor's date in the cycle around pdReferencia (the payment
    // date when null, today when that is null too).
    void SetCB_FATORVENC(const QString &psFator, const QDate &pdReferencia = {});

    TSISPAG240_Controle Controle;
    tsispagFORMAPAGAMENTO FormaPagamento = tsispagFORMAPAGAMENTO::fpCREDITOEMCONTA;
    int Registro = 0;
    tsispagTIPOMOVIMENTO TipoMov = tsispagTIPOMOVIMENTO::tmINCLUSAOPAGAMENTO;
    TSISPAG240_Empresa Favorecido;
    QString SeuNumero;
    QDate DtPagamento;
    QDate DtEmissao;
    QString TipoMoeda = QStringLiteral("009");
    qint64 ValorPagamento = 0;  // cents, like every amount below
    QString NossoNumero;
    QDate DtRealPagto;
    qint64 ValorRealPagto = 0;
    QString Informacao;
    QString CodFinDOC;
    QString CodFinTED;
    int Aviso = 0;
    QString Ocorrencias;
    QDate DtVencimento;
    qint64 ValorDocumento = 0;
    qint64 Abatimento = 0;
    qint64 Desconto = 0;
    qint64 Mora = 0;
    qint64 Multa = 0;
    QString CodDocumento;
    int Linhas = 1;
    QString ContaComplementar;
    QString CB_CODIGO;
    QString CB_CODBANCO;
    QString CB_CODMOEDA;
    QString CB_CARTEIRA;
    QString CB_DV;
    QString CB_VALOR;
    QString CB_CAMPOLIVRE;

private:
    void Inicio(TSISPAG240_Linha &paLinha, int piRegistro, char16_t pcSegmento) const;
    void EscreveA(QByteArray &psDestino) const;
    void EscreveJ(QByteArray &psDestino) const;
    void EscreveO(QByteArray &psDestino) const;

    TSISPAG240_Lote *FaLote;
    QString FsCB_FATORVENC;
};

// A lot of payments of one form, with its header and trailer.
class TSISPAG240_Lote {
public:
    TSISPAG240_Lote(int piBanco, int piLote);

    // A detail with the payee, movement "000", the lot's bank and number, and Registro the
    // lot's record count with it.
    TSISPAG240_Detalhe &AddDetalhe(const TSISPAG240_Empresa &paFavorecido);

    // Header, details and trailer; throws ESISPAG240 naming the payment whose field does not
    // fit or whose text the file cannot carry.
    QString Lote() const;
    void Escreve(QByteArray &psDestino) const;
    // Header and trailer plus the details' records.
    int Registros() const;
    qint64 ValorTotal() const;
    int NumeroLote() const { return FaHeaderCtr.Lote; }
    const std::vector<std::unique_ptr<TSISPAG240_Detalhe>> &Detalhes() const { return FaListaDetalhe; }

    int RegistroIni = 0;
    QString Operacao = QStringLiteral("C");
    tsispagTIPOPAGAMENTO TipoPagamento = tsispagTIPOPAGAMENTO::tpDividendos;
    tsispagFORMAPAGAMENTO FormaPagamento = tsispagFORMAPAGAMENTO::fpCREDITOEMCONTA;
    int VersaoLayOut = 0;
    const TSISPAG240_Empresa *Empresa = nullptr;
    QString Identificacao;
    tsispagFINALIDADELOTE FinalidadeLote = tsispagFINALIDADELOTE::flBRANCOS;
    QString Informacao;
    QString Ocorrencias;
    QString AvisoDebito;

private:
    void Header(QByteArray &psDestino) const;
    void Trailer(QByteArray &psDestino) const;

    TSISPAG240_Controle FaHeaderCtr;
    TSISPAG240_Controle FaTrailerCtr;
    std::vector<std::unique_ptr<TSISPAG240_Detalhe>> FaListaDetalhe;
};

// The CNAB 240 payment file: a remittance built payment by payment and written, or a bank's
// file read. Banks 1, 33, 237 and 341 are written.
class TSISPAG240_Arquivo {
public:
    // A new remittance of the bank, generated now.
    explicit TSISPAG240_Arquivo(int piBanco);
    // Reads a file of this layout; lines that cannot be read are skipped and reported in
    // Avisos. Throws ESISPAG240 when the file cannot be opened.
    explicit TSISPAG240_Arquivo(const QString &psArquivo);
    TSISPAG240_Arquivo(const TSISPAG240_Arquivo &) = delete;
    TSISPAG240_Arquivo &operator=(const TSISPAG240_Arquivo &) = delete;

    void AddCreditoConta(int piTipoInscricao, const QString &psNumInscricao, const QString &psNome,
                         int piAgencia, const QString &psAgenciaDig, qint64 piConta,
                         const QString &psContaDig, const QString &psDigito,
                         const QString &psCodDocumento, const QDate &pdDtPagamento, qint64 pfValor);
    void AddDOCTED(int piTipoInscricao, const QString &psNumInscricao, const QString &psNome,
                   int piCodBanco, int piAgencia, const QString &psAgenciaDig, qint64 piConta,
                   const QString &psContaDig, const QString &psDigito,
                   const QString &psCodDocumento, const QDate &pdDtPagamento, qint64 pfValor,
                   int piFinalidade);
    // A 47-character PSCB_CODIGO is a boleto, any other a utility bill.
    void AddBoleto(int piTipoInscricao, const QString &psNumInscricao, const QString &psNome,
                   const QString &psCodDocumento, const QString &psCB_CODBANCO,
                   const QString &psCB_CODMOEDA, const QString &psCB_DV,
                   const QString &psCB_FATORVENC, const QString &psCB_VALOR,
                   const QString &psCB_CAMPOLIVRE, const QString &PSCB_CODIGO,
                   const QDate &pdDtPagamento, qint64 pfValor);

    // The whole file as bytes (Windows-1252, 240 characters and CR LF a line); throws
    // ESISPAG240 before anything is written.
    QByteArray Conteudo();
    // Writes Conteudo to the path through a save file: on any error an older file stays as
    // it was, and ESISPAG240 says why.
    void Arquivo(const QString &psNomeArquivo);

    // Title and texts of what reading found wrong, for the caller to show.
    static QString TituloAvisos();
    const QStringList &Avisos() const { return FslAvisos; }

    int Banco() const { return FaHeaderCtr.Banco; }
    int VersaoLayOut() const { return FiVersaoLayout; }
    QString VersaoLayOutStr() const;
    TSISPAG240_Empresa &Empresa() { return *FaEmpresa; }
    const TSISPAG240_Empresa &Empresa() const { return *FaEmpresa; }
    const std::vector<std::unique_ptr<TSISPAG240_Lote>> &Lotes() const { return FaListaLote; }
    const QString &NomeBanco() const { return FsNomeBanco; }
    QDateTime Geracao() const { return QDateTime(FdDataGeracao, FtHoraGeracao); }
    void SetGeracao(const QDateTime &pdGeracao);
    int Densidade() const { return FiDensidade; }
    int TotalRegistros() const { return FiTotalRegistros; }
    qint64 ValorTotal() const { return FfValorTotal; }

    tsispagCODARQUIVO CodigoArquivo = tsispagCODARQUIVO::caRemessa;
    // Where AddDOCTED turns from DOC to TED (cents; 0: every transfer a TED).
    qint64 LimiteTED = CiLimiteTEDPadrao;
    int Sequencial = 0;
    qint64 NumeroArquivo = 0;

private:
    TSISPAG240_Lote &LotePara(tsispagFORMAPAGAMENTO pForma, tsispagTIPOPAGAMENTO pTipo, int piVersao);
    TSISPAG240_Detalhe &NovoDetalhe(TSISPAG240_Lote &paLote, const TSISPAG240_Empresa &paFavorecido,
                                    const QString &psCodDocumento, const QDate &pdDtPagamento,
                                    qint64 pfValor);
    void Header(QByteArray &psDestino) const;
    void Trailer(QByteArray &psDestino) const;
    void LeHeader(QStringView psLinha);
    void LeLinha(QStringView psLinha, int piIndice);

    TSISPAG240_Controle FaHeaderCtr;
    TSISPAG240_Controle FaTrailerCtr;
    std::unique_ptr<TSISPAG240_Empresa> FaEmpresa;
    QString FsNomeBanco;
    QDate FdDataGeracao;
    QTime FtHoraGeracao;
    int FiVersaoLayout = 0;
    int FiDensidade = 0;
    std::vector<std::unique_ptr<TSISPAG240_Lote>> FaListaLote;
    int FiTotalRegistros = 0;
    qint64 FfValorTotal = 0;
    QStringList FslAvisos;
    TSISPAG240_Detalhe *FaUltimoA = nullptr;
};
