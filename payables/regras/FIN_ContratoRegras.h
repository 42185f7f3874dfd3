#pragma once
// The rules of a supplier contract's received document that need no screen: its retentions
// and net value, the check of the typed instalments against the net, and the apportionment
// spreadsheet (first sheet, columns CODCC, CONTA and VALOR) with each row's validation.
#include "kvCentavos.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace FINContrato {
constexpr int SituacaoAguardando = 140;
constexpr int SituacaoAtivo = 141;
constexpr int SituacaoEncerrado = 142;
constexpr int HistoricoTituloAberto = 10;
constexpr int RateioPlanilha = 451;
constexpr int TabelaAnexoTitulo = 214;
}  // namespace FINContrato

// IRRF, INSS, ISS, PIS, COFINS and CSLL, in that order.
using TFINRetencoes = std::array<TkvCentavos, 6>;

struct TFINValoresDocumento {
    TFINRetencoes aRetencoes;
    TkvCentavos Liquido;
};

// The contract's six parameters are amounts when pbFixo (each the amount, to the cent),
// percentages otherwise (each the value times the percentage, rounded to the cent); the net
// value is the value minus the retentions plus the special values.
TFINValoresDocumento FINValoresDocumento(TkvCentavos pValor, const std::array<QVariant, 6> &paParametros, bool pbFixo,
                                         TkvCentavos pEspeciais);

// A money value of a field or cell: decimal text or a number, rounded to the cent; none is 0.
TkvCentavos FINDinheiro(const QVariant &pvValor);

// Whether the instalments add up to the net value, compared in whole cents.
bool FINParcelasConferem(TkvCentavos pSomaParcelas, TkvCentavos pLiquido);

// Whether the name of an apportionment file is accepted: its extension begins with ".XLS".
bool FINArquivoRateioAceito(const QString &psArquivo);

// One row of the apportionment spreadsheet as read and checked.
struct TFINLinhaRateio {
    QVariant CodCC;
    QVariant Conta;
    TkvCentavos Valor;
    QString NomeCC;
    QString NomeConta;
    QString Validacao;
};

struct TFINRateioLido {
    QList<TFINLinhaRateio> aLinhas;
    int iErros = 0;
    TkvCentavos Total;
};

// Names a cost centre by its user code or an account by its short code; a name holding
// "NÃO ENCONTR" is the not-found text.
using TFINNomeia = std::function<QString(int)>;

// The validation text of a row: the account's not-found text, the cost centre's, and
// "VALOR NÃO PODE SER ZERO", each followed by ";"; the names found stay, the others are blanked.
void FINValidaLinhaRateio(TFINLinhaRateio &pLinha);

// Reads the first sheet of psArquivo (XLSX or XLS, by content): the columns CODCC, CONTA and
// VALOR, found whatever their case. Throws EkvErroPlanilha when the file cannot be read or a
// column is missing; the rows read until then are in *poLidas when given.
TFINRateioLido FINLeRateio(const QString &psArquivo, const TFINNomeia &pNomeCC, const TFINNomeia &pNomeConta,
                           TFINRateioLido *poLidas = nullptr);
