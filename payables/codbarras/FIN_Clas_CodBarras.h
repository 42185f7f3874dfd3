#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

// An error of a bar code or typed line, with the text the editors show at the field.
class EFINCodBarras : public std::runtime_error {
public:
    explicit EFINCodBarras(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()), FsMensagem(psMensagem) {}
    const QString &Mensagem() const { return FsMensagem; }

private:
    QString FsMensagem;
};

// The 25-digit free field of a bank slip, and its parts in one bank's layout.
class TFINCodBarras_CampoLivre {
public:
    const QString &CampoLivre() const { return FsCampoLivre; }
    void SetCampoLivre(const QString &psCampoLivre) { FsCampoLivre = psCampoLivre; }

    QString getBrdAgencia() const;        // 1-4
    QString getBrdCarteira() const;       // 5-6
    QString getBrdNossoNumero() const;    // 7-17
    QString getBrdContaCorrente() const;  // 18-24
    QString getBrdDigAgencia() const;
    QString getBrdDigContaCorrente() const;

private:
    QString FsCampoLivre;
};

// Reads and checks a bank slip's 44-digit bar code or 47-digit typed line, or a utility or
// tax bill's 48-digit line; gives its fields, due date and value, and rebuilds the codes.
// Input is reduced to its digits first. Values are in cents.
class TFINCodBarras {
public:
    TFINCodBarras() = default;

    // The readers throw EFINCodBarras. A bank slip's due date is placed in the factor's cycle
    // around pdReferencia (today when null).
    static TFINCodBarras Create(const QString &PsCodigo, const QDate &pdReferencia = {});
    static TFINCodBarras Create_PorRepresNumerica(const QString &PsRepresNum,
                                                  const QDate &pdReferencia = {});
    static TFINCodBarras CreateConcessionaria(const QString &psRepresNum);

    // The 44-digit bar code (or utility code) and the 47-digit typed line (or 48-digit utility
    // line) built from the fields, check digits computed.
    QString calcCodigoBarras() const;
    QString calcRepresNumerica() const;

    // Whether pdDtVencimento is the line's due date: true when the line carries none, false
    // for a line of any length but 47 and 48. Errors of the reader propagate.
    static bool validaDtVencimento(const QString &PsRepresNum, const QDate &pdDtVencimento);

    int CodBanco() const { return FiCodBanco; }
    void SetCodBanco(int piCodBanco) { FiCodBanco = piCodBanco; }
    int CodMoeda() const { return FiCodMoeda; }
    void SetCodMoeda(int piCodMoeda) { FiCodMoeda = piCodMoeda; }
    int DV() const { return FiDV; }
    void SetDV(int piDV) { FiDV = piDV; }
    // Null when there is none.
    QDate DataVencimento() const { return FdDataVencimento; }
    void SetDataVencimento(const QDate &pdData) { FdDataVencimento = pdData; }
    qint64 ValorTitulo() const { return FiValorTitulo; }
    void SetValorTitulo(qint64 piCentavos) { FiValorTitulo = piCentavos; }
    // For display; converts back to the same cents.
    double ValorTituloReais() const { return double(FiValorTitulo) / 100.0; }
    TFINCodBarras_CampoLivre &CampoLivre() { return FoCampoLivre; }
    const TFINCodBarras_CampoLivre &CampoLivre() const { return FoCampoLivre; }

    int FatorVencimento() const;
    bool TemDtVencimento() const;

    QString CB_BANCO() const;
    QString CB_MOEDA() const { return QString::number(FiCodMoeda); }
    QString CB_DV() const { return QString::number(FiDV); }
    const QString &CB_FATORVENC() const { return FsFATORVENC; }
    const QString &CB_VALOR() const { return FsVALOR; }
    QString CB_CAMPOLIVRE() const { return FoCampoLivre.CampoLivre(); }

    int Produto() const { return FiProduto; }
    int Segmento() const { return FiSegmento; }
    int TipoValor() const { return FiTipoValor; }
    int Empresa() const { return FiEmpresa; }
    bool Concessionaria() const { return FbConcessionaria; }

private:
    bool LeBoleto(const QString &psCodigo, const QDate &pdReferencia);
    QString CodigoSemDV() const;

    int FiProduto = 0;
    int FiSegmento = 0;
    int FiTipoValor = 0;
    int FiEmpresa = 0;
    QString FsFATORVENC;
    QString FsVALOR;
    int FiCodBanco = 0;
    int FiCodMoeda = 0;
    int FiDV = 0;
    QDate FdDataVencimento;
    qint64 FiValorTitulo = 0;
    TFINCodBarras_CampoLivre FoCampoLivre;
    bool FbConcessionaria = false;
};

// Check digits of bar codes, typed lines and bank numbers.
// Modulo 10: weights 2, 1, 2, ... from the right, digits of each product added; 10 minus the
// sum's remainder, 0 for a remainder of 0.
int Modulo10(const QString &psTexto);
// Modulo 11: weights 2 up to piPesoMaximo from the right, then 2 again; r = sum mod 11. By
// pcModo: '0' gives 0 for r 0 or 1; '1' and '5' give 1 for r 0, 1 or 10; '2' gives 0 for r 0
// and "P" for r 1; '3' gives 1 for r 0 and 0 for r 1; otherwise 11 - r. '4' gives
// (sum × 10 mod 11) mod 10.
QString Modulo11(const QString &psTexto, QChar pcModo, int piPesoMaximo);
