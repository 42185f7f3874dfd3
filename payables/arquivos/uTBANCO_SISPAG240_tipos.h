#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <stdexcept>

// The enumerations, code tables, field forms and parties of the CNAB 240 payment file
// (SISPAG layout, with its variants for banks 1, 33, 237 and 341). Amounts are integer cents.

// A payment file that cannot be written or a field that cannot be read, in Portuguese.
class ESISPAG240 : public std::runtime_error {
public:
    explicit ESISPAG240(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()), FsMensagem(psMensagem) {}
    const QString &Mensagem() const { return FsMensagem; }

private:
    QString FsMensagem;
};

enum class tsispagCODARQUIVO { caRemessa, caRetorno };

enum class tsispagTIPOPAGAMENTO {
    tpDividendos, tpDebentures, tpFornecedores, tpTRIBUTOS, tpSalarios, tpFundosdeInvestimentos,
    tpSinistrosDeSeguros, tpDespesasViajanteemTransito, tpRepresentantesAutorizados, tpBeneficios,
    tpDiversos
};

enum class tsispagFORMAPAGAMENTO {
    fpCREDITOEMCONTA, fpCHEQUE, fpDOCC, fpCREDITOEMPOUPANCA, fpCREDITOEMCONTAMESMATITULARIDADE,
    fpDOCD, fpORDEMDEPAGAMENTOADISPOSICAO, fpORDEMDEPAGAMENTODEACERTO,
    fpPAGAMENTODECONCESSIONARIAS, fpDARFNORMAL, fpGPS, fpDARFSIMPLES, fpTRIBUTOSMUNICIPAIS, fpDARJ,
    fpGARESP, fpIPVA, fpDPVAT, fpPAGAMENTODECOBRANCAMESMOBANCO, fpPAGAMENTOCOBRANCAOUTROSBANCOS,
    fpNOTAFISCALLIQUIDACAOELETRONICA, fpFGTS, fpTEDOUTROTITULAR, fpTEDMESMOTITULAR,
    fpCARTAOSALARIO, fpTRIBUTOSCOMCODIGODEBARRAS
};

enum class tsispagFINALIDADELOTE {
    flBRANCOS, flZEROS, flFOLHAMENSAL, flFOLHAQUINZENAL, flFOLHACOMPLEMENTAR, flFOLHA13, flFOLHAPLR,
    flINFRENDIMENTO, flFERIAS, flRESCISAO, flRESCISAOCOMPLEMENTAR, flOUTROS, flDEBITOINVESTIMENTO
};

enum class tsispagTIPOMOVIMENTO {
    tmINCLUSAOPAGAMENTO, tmVERIFICACPF, tmVERIFICACNPJCOMPLETO, tmVERIFICACNPJMATRIZ,
    tmINCUSAOHOLERITE, tmALTERACAOHOLERITE, tmALTERACAOVALORPAGAMENTO, tmALTERACAODATAPAGAMENTO,
    tmEXCLUSAOHOLERITE, tmEXCLUSAOPAGAMENTO
};

// Code of an enumerator (empty outside the table) and enumerator of a code (case-blind; the
// table's first enumerator for an unknown code).
QString CodigoArquivoParaStr(tsispagCODARQUIVO pValor);
QString CodigoArquivoTexto(tsispagCODARQUIVO pValor);  // "Remessa", "Retorno"
tsispagCODARQUIVO StrParaCodigoArquivo(const QString &psCodigo);
QString TipoPagamentoParaStr(tsispagTIPOPAGAMENTO pValor);
tsispagTIPOPAGAMENTO StrParaTipoPagamento(const QString &psCodigo);
QString FormaPagamentoParaStr(tsispagFORMAPAGAMENTO pValor);
tsispagFORMAPAGAMENTO StrParaFormaPagamento(const QString &psCodigo);
QString FinalidadeLoteParaStr(tsispagFINALIDADELOTE pValor);
tsispagFINALIDADELOTE StrParaFinalidadeLote(const QString &psCodigo);
QString TipoMovimentoParaStr(tsispagTIPOMOVIMENTO pValor);
tsispagTIPOMOVIMENTO StrParaTipoMovimento(const QString &psCodigo);

// A transfer to another bank: below the threshold (cents; 1 000,00 unless the installation
// sets another) a DOC, from it on a TED, and always a TED with a threshold of 0; to the paying
// company's own account (same holder) or to another holder.
constexpr qint64 CiLimiteTEDPadrao = 100000;
tsispagFORMAPAGAMENTO FormaDOCTED(qint64 piCentavos, bool pbMesmoTitular, qint64 piLimiteTED = CiLimiteTEDPadrao);

// One line built field by field in the layout's field forms, appended in Windows-1252 to the
// file's bytes (or to bytes of its own). Numbers and amounts that do not fit their width, or
// are negative, throw ESISPAG240 naming the field; texts are cut to the width, and a letter
// Windows-1252 lacks or a control character throws.
class TSISPAG240_Linha {
public:
    TSISPAG240_Linha() : FpDestino(&FsProprio) {}
    explicit TSISPAG240_Linha(QByteArray &psDestino) : FpDestino(&psDestino), FiInicio(psDestino.size()) {}
    TSISPAG240_Linha(const TSISPAG240_Linha &) = delete;
    TSISPAG240_Linha &operator=(const TSISPAG240_Linha &) = delete;

    // Zeros on the left.
    TSISPAG240_Linha &Numero(qint64 piValor, int piTamanho, const char *psCampo);
    // Cut, blanks on the right.
    TSISPAG240_Linha &Texto(QStringView psTexto, int piTamanho);
    // Cut, zeros on the left.
    TSISPAG240_Linha &Digitos(QStringView psTexto, int piTamanho);
    // "ddmmyyyy", "00000000" for none.
    TSISPAG240_Linha &Data(const QDate &pdData);
    // "hhmmss".
    TSISPAG240_Linha &Hora(const QTime &ptHora);
    TSISPAG240_Linha &Brancos(int piTamanho);
    TSISPAG240_Linha &Zeros(int piTamanho);
    // Fixed codes and texts of a known width, as they stand.
    TSISPAG240_Linha &Literal(QStringView psTexto);

    // Checks that the line has 240 characters, then ends it with CR LF.
    void Fim();
    // What was appended so far, as text.
    QString Resultado() const;

private:
    void Acrescenta(QStringView psTexto);

    QByteArray FsProprio;
    QByteArray *FpDestino;
    qsizetype FiInicio = 0;
};

// Bank, lot and record type: positions 1 to 8 of every line.
class TSISPAG240_Controle {
public:
    TSISPAG240_Controle(int piBanco = 0, int piLote = 0, int piRegistro = 0)
        : Banco(piBanco), Lote(piLote), Registro(piRegistro) {}
    QString ParaArquivo() const;
    void ParaArquivo(TSISPAG240_Linha &paLinha) const;

    int Banco;
    int Lote;
    int Registro;
};

class TSISPAG240_Endereco {
public:
    // Street 30, number 5, complement 15, city 20, postcode 5 + 3, state 2: 80 characters.
    QString ParaEmpresa() const;
    void ParaEmpresa(TSISPAG240_Linha &paLinha) const;

    QString Logradouro;
    int Numero = 0;
    QString Complemento;
    QString Cidade;
    QString Bairro;
    int CEP = 0;
    int CEPComp = 0;
    QString Estado;
};

// A party of the file: the paying company or a payee.
class TSISPAG240_Empresa {
public:
    // 85 characters: type, taxpayer number, agreement, branch and account with their digits,
    // the further digit (a blank for banks 33 and 237), name.
    QString EmpresaParaLote() const;
    void EmpresaParaLote(TSISPAG240_Linha &paLinha) const;
    // 53 characters: bank, branch and account with their digits, the further digit, name.
    QString FavorecidoDetA() const;
    void FavorecidoDetA(TSISPAG240_Linha &paLinha) const;
    // 56 characters: type, taxpayer number in 15 digits, name in 40.
    QString FavorecidoDetJ() const;
    void FavorecidoDetJ(TSISPAG240_Linha &paLinha) const;

    int TipoInscricao = 0;  // 1 CPF, 2 CNPJ
    QString NumInscricao;
    int IE = 0;
    QString CodigoConvenio;
    int Banco = 0;
    int Agencia = 0;
    QString AgenciaDig;
    qint64 Conta = 0;
    QString ContaDig;
    QString Digito;
    QString NomeEmpresa;
    TSISPAG240_Endereco Endereco;
};

// The text of Windows-1252 bytes.
QString DeWindows1252(const QByteArray &pBytes);

// The bank's text of a return occurrence code, empty for a code outside the table; with
// pbTabelaCurta the two-row table of 400-position returns.
QString TextoOcorrencia(bool pbTabelaCurta, const QString &psCodigo);
