#pragma once
// The rules of a payable title that need no screen: the running totals the edit form keeps
// while rows are entered, the split of a value into instalments, the checks of a slip's or
// utility bill's line against the typed due date and value, the list of what is missing
// before a save, and the document type's payee, nominal and mask rules.
#include "kvCentavos.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// Codes of the title's life (fin_constante).
namespace FINTitulo {
constexpr int SituacaoAberto = 10;
constexpr int SituacaoLiquidado = 12;
constexpr int SituacaoCancelado = 13;
constexpr int SituacaoPrestacaoContas = 15;
constexpr int SituacaoRenegociando = 16;
constexpr int LiberacaoBloqueado = 42;
constexpr int VencimentoAberto = 20;
constexpr int VencimentoLiquidado = 23;
constexpr int FormaInclusaoManual = 50;
constexpr int DebitoAdiantamento = 119;
constexpr int PagamentoBoleto = 400;
constexpr int PagamentoConcessionaria = 401;
constexpr int CreditoServico = 8;
constexpr int FavorecidoConta = 63;
// The table code of a title in the attachments.
constexpr int TabelaTitulo = 214;
}

// One running total over the rows of a dataset, kept by its events: after a post the row's
// amounts are added; before an edit or a delete they are subtracted; cancelling an edit
// restores the totals from before it; cancelling an insert changes nothing. Two amounts per
// row: an instalment's value and its total to pay (an accounting row uses the first only).
class TFINSomaLinhas {
public:
    using Valores = std::array<TkvCentavos, 2>;

    const Valores &Total() const { return FaTotal; }
    void Define(const Valores &paTotal) { FaTotal = paTotal; FbEditando = false; }
    void AntesEditar(const Valores &paLinha);
    void AntesExcluir(const Valores &paLinha);
    void AposPostar(const Valores &paLinha);
    void AoCancelar();

private:
    Valores FaTotal{};
    Valores FaAntes{};
    bool FbEditando = false;
};

// An instalment's total to pay: its value plus its extra values (value × factor).
struct TFINValorExtra {
    TkvCentavos Valor;
    int Fator = 1;
};
TkvCentavos FINTotalExtra(const std::vector<TFINValorExtra> &paExtras);
// The factor of an extra value of a type: +1 when it adds to the debt (consDebito 1), else -1.
int FINFatorExtra(const std::optional<int> &piConsDebito);

// Splitting a value into instalments: each part is total / n to the cent (half a cent up),
// the last takes the rest; dates from the start, by days or by months (a month's end when
// the day does not exist in it). No instalment for n below 1.
enum class EFINIntervalo { Meses = 0, Dias = 1 };
struct TFINParcela {
    QDate DtVencimento;
    TkvCentavos Valor;
};
std::vector<TFINParcela> FINParcelar(TkvCentavos prTotal, const QDate &pdInicio, int piParcelas,
                                     EFINIntervalo peIntervalo, int piIntervalo);

// A new instalment's defaults: open, due today + 3, the value still missing, the next number.
struct TFINNovoVencimento {
    int iSituacao = FINTitulo::VencimentoAberto;
    QDate dtVencimento;
    TkvCentavos Valor;
    int iParcela = 1;
};
TFINNovoVencimento FINNovoVencimento(TkvCentavos prValorTitulo, TkvCentavos prValorOriginal, int piParcelas,
                                     const QDate &pdHoje);
// Before an instalment is posted: left at 0 on a title of at most one instalment, it takes
// what is missing.
TkvCentavos FINValorAoPostar(TkvCentavos prValor, TkvCentavos prValorTitulo, TkvCentavos prValorOriginal,
                             int piParcelas);

// The line of a slip (type 400: 47 digits) or of any other bill (48 digits): empty when it
// reads, else the reader's message.
QString FINErroLinha(const QString &psLinha, int piTipoPagamento);
// Empty when the typed due date is the line's (or the line has none), else the message.
QString FINErroDataLinha(const QString &psLinha, const QDate &pdVencimento);
// Empty when the line's value is within one cent of the typed value (types 400 and 401),
// else the message. A line that does not read is left to FINErroLinha.
QString FINErroValorLinha(const QString &psLinha, int piTipoPagamento, TkvCentavos prValor);

// The three checks of an instalment's line in order (an empty line passes): the first
// message, or empty.
QString FINErroBoleto(const QString &psLinha, int piTipoPagamento, const QDate &pdVencimento, TkvCentavos prValor);

// The save's own check: accounting rows and instalments must add up, unless the title is an
// advance awaiting its expense report. Empty when it may be saved.
QString FINErroDiferenca(TkvCentavos prDiferenca, int piSituacao);

// What ValidaCampos lists, as the items the user is shown.
struct TFINValidacao {
    bool bRateio = false;                 // "Forma dos dados contábeis": "Rateio"
    int iValores = 0;                     // accounting rows
    bool bParcelamentoDetalhado = false;  // "Forma dos vencimentos": "Parcelamento detalhado"
    int iVencimentos = 0;
    int iSituacao = FINTitulo::SituacaoAberto;
    TkvCentavos Diferenca;
    bool bAnexoVisivel = false;
    QString sAnexo;
    QString sTipoDocumento;
    QString sErroDocumento;               // TITULOVALIDADOCUMENTO's answer
};
QStringList FINItensValidacao(const TFINValidacao &poDados);

// The document type's rules for the screen.
// The payee lookup's SQL for a payee kind (60-65); the company is bound as :CodEmpresa.
// Empty for any other kind.
QString FINSQLFavorecido(int piTpFavorecido);
// Where the nominal comes from: the person's name (60-62), the bank's full name (63), none.
enum class EFINNominal { Nenhum, Pessoa, Banco };
EFINNominal FINOrigemNominal(int piTpFavorecido);
// The mask of the "Boleto:" field for a payment type; empty when the field is hidden.
QString FINMascaraLinha(int piTipoPagamento);
// That mask as a line edit takes it ("99.9;1;_" keeps its literals and blanks with "_").
QString FINMascaraEdicao(const QString &psMascara);
// The digits of a typed line (a masked field's literals alone are no line).
QString FINDigitos(const QString &psLinha);
// A title is posted to accounting (cost centre and ledger account required).
bool FINContabiliza(int piTipoDebito);
