#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A payables return file as the bank delivers it: a CNAB 240 return (first line of exactly
// 240 characters, format 460) or a 400-position one (format 461). Each detail line that
// answers for a payment becomes an item with its occurrence codes, their texts and the
// instalment of this system its reference names. Widget-free, no database.
struct TPAGA_RetornoItem {
    int iLinha = 0;          // the line's number in the file, from 1
    QString sLinha;          // as read
    QString sOcorrencias;    // the occurrence field, trimmed
    QString sTextoRetorno;   // each code's text followed by "; "
    QString sReferencia;     // the reference of the payment, trimmed
    std::optional<qint64> iCodTituloVencimento;
};

class TPAGA_RetornoArquivo {
public:
    static constexpr int CiFormato240 = 460;
    static constexpr int CiFormato400 = 461;
    static inline const QString CsNaoProcessado = QStringLiteral("DOCUMENTO NÃO PROCESSADO PELO GXR; ");

    // Reads the file's bytes (Windows-1252, lines ended by CR LF or LF).
    static TPAGA_RetornoArquivo Le(const QByteArray &paBytes);

    int Formato() const { return FiFormato; }
    // The paying company's CNPJ from the first line (digits as written).
    const QString &CNPJ() const { return FsCNPJ; }
    const QStringList &Linhas() const { return FaLinhas; }
    const std::vector<TPAGA_RetornoItem> &Itens() const { return FaItens; }

    // The texts of an occurrence field read two characters at a time (the short table of the
    // 400-position returns when pbCurta), each followed by "; ".
    static QString TextoOcorrencias(const QString &psOcorrencias, bool pbCurta);
    // The instalment a reference names: "GXR" followed by digits only; none otherwise.
    static std::optional<qint64> Vencimento(const QString &psReferencia);

private:
    int FiFormato = CiFormato400;
    QString FsCNPJ;
    QStringList FaLinhas;
    std::vector<TPAGA_RetornoItem> FaItens;
};
