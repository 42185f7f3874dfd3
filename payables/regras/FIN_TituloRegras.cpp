/*
 * Holds the title's rules as functions over plain values, with no dataset or database access; only
 * the running total keeps state between calls. Checks answer with the text to show, and an empty
 * text means the check passed. FINErroBoleto chains the three checks of a bill's line and stops at
 * the first message, whereas FINItensValidacao gathers everything that is missing. Amounts are
 * compared and divided in whole cents.
 */
#include "FIN_TituloRegras.h"

#include "FIN_Clas_CodBarras.h"

// The old amounts leave the total here so that AposPostar can add the new ones. With a total of
// 100.00 and a row of 30.00, editing lowers it to 70.00; posting 45.00 makes 115.00, and
// cancelling brings back 100.00.
void TFINSomaLinhas::AntesEditar(const Valores &paLinha)
{
    FaAntes = FaTotal;
    FbEditando = true;
    for (size_t i = 0; i < FaTotal.size(); ++i)
        FaTotal[i] -= paLinha[i];
}

// No snapshot is taken, so AoCancelar cannot bring back a deleted row's amounts.
void TFINSomaLinhas::AntesExcluir(const Valores &paLinha)
{
    for (size_t i = 0; i < FaTotal.size(); ++i)
        FaTotal[i] -= paLinha[i];
}

// Serves inserts and edits alike: an inserted row had nothing subtracted before, so adding it is
// enough.
void TFINSomaLinhas::AposPostar(const Valores &paLinha)
{
    for (size_t i = 0; i < FaTotal.size(); ++i)
        FaTotal[i] += paLinha[i];
    FbEditando = false;
}

void TFINSomaLinhas::AoCancelar()
{
    // The flag tells an edit from an insert. Without it, cancelling an insert would restore the
    // snapshot of some earlier edit and lose what was posted since.
    if (FbEditando)
        FaTotal = FaAntes;
    FbEditando = false;
}

TkvCentavos FINTotalExtra(const std::vector<TFINValorExtra> &paExtras)
{
    TkvCentavos LTotal;
    // A factor works by its sign alone: below zero subtracts the value, zero or more adds it.
    for (const auto &E : paExtras)
        LTotal += E.Fator < 0 ? -E.Valor : E.Valor;
    return LTotal;
}

// An empty optional does not equal 1, so a type without this setting subtracts.
int FINFatorExtra(const std::optional<int> &piConsDebito)
{
    return piConsDebito == 1 ? 1 : -1;
}

std::vector<TFINParcela> FINParcelar(TkvCentavos prTotal, const QDate &pdInicio, int piParcelas,
                                     EFINIntervalo peIntervalo, int piIntervalo)
{
    std::vector<TFINParcela> LaParcelas;
    if (piParcelas < 1)
        return LaParcelas;
    // total / n to the cent, half a cent (and more) up, for either sign.
    const qint64 LiTotal = prTotal.Centavos();
    // Adding n before dividing by 2n rounds half a cent up in integers. For 100.00 in 3, (20000 +
    // 3) / 6 gives 3333, so the parts are 33.33, 33.33 and 33.34. Working on the magnitude and
    // restoring the sign afterwards makes a negative total split the same way.
    const qint64 LiModulo = (2 * (LiTotal < 0 ? -LiTotal : LiTotal) + piParcelas) / (2 * piParcelas);
    const TkvCentavos LParte(LiTotal < 0 ? -LiModulo : LiModulo);
    TkvCentavos LResto = prTotal;
    for (int i = 0; i < piParcelas; ++i) {
        // Each date is counted from the start and not from the previous one, so a short month does
        // not shift the later ones: 31 January, 28 February, 31 March. The first instalment falls
        // on the start date itself.
        const QDate LData = peIntervalo == EFINIntervalo::Dias ? pdInicio.addDays(qint64(i) * piIntervalo)
                                                               : pdInicio.addMonths(i * piIntervalo);
        const bool LbUltima = i == piParcelas - 1;
        // Taking what remains, and not another rounded part, makes the instalments add up to the
        // total exactly.
        LaParcelas.push_back({LData, LbUltima ? LResto : LParte});
        LResto -= LParte;
    }
    return LaParcelas;
}

// A title of 1000.00 with instalments of 700.00 proposes 300.00. The number comes from the count
// of instalments, not from the highest number in use.
TFINNovoVencimento FINNovoVencimento(TkvCentavos prValorTitulo, TkvCentavos prValorOriginal, int piParcelas,
                                     const QDate &pdHoje)
{
    TFINNovoVencimento LNovo;
    LNovo.dtVencimento = pdHoje.addDays(3);
    LNovo.Valor = prValorTitulo - prValorOriginal;
    LNovo.iParcela = piParcelas + 1;
    return LNovo;
}

TkvCentavos FINValorAoPostar(TkvCentavos prValor, TkvCentavos prValorTitulo, TkvCentavos prValorOriginal,
                             int piParcelas)
{
    // With two or more instalments a typed zero is kept, because the missing value could belong to
    // any of them.
    if (prValor.Centavos() == 0 && piParcelas <= 1)
        return prValorTitulo - prValorOriginal;
    return prValor;
}

// The line is read only to see whether the reader throws; the object built is discarded. Every
// type other than a slip goes through the utility bill reader.
QString FINErroLinha(const QString &psLinha, int piTipoPagamento)
{
    try {
        if (piTipoPagamento == FINTitulo::PagamentoBoleto)
            TFINCodBarras::Create_PorRepresNumerica(psLinha);
        else
            TFINCodBarras::CreateConcessionaria(psLinha);
    } catch (const EFINCodBarras &E) {
        return E.Mensagem();
    }
    return {};
}

QString FINErroDataLinha(const QString &psLinha, const QDate &pdVencimento)
{
    bool LbCompativel = false;
    try {
        LbCompativel = TFINCodBarras::validaDtVencimento(psLinha, pdVencimento);
    } catch (const EFINCodBarras &) {
        // An unreadable line counts as incompatible and gets the same message as a wrong date.
        LbCompativel = false;
    }
    return LbCompativel ? QString()
                        : QStringLiteral("Data de vencimento informada não é compatível com a data informada no "
                                         "código de barras do boleto");
}

QString FINErroValorLinha(const QString &psLinha, int piTipoPagamento, TkvCentavos prValor)
{
    if (piTipoPagamento != FINTitulo::PagamentoBoleto && piTipoPagamento != FINTitulo::PagamentoConcessionaria)
        return {};
    qint64 LiLinha = 0;
    try {
        LiLinha = piTipoPagamento == FINTitulo::PagamentoBoleto
                      ? TFINCodBarras::Create_PorRepresNumerica(psLinha).ValorTitulo()
                      : TFINCodBarras::CreateConcessionaria(psLinha).ValorTitulo();
    } catch (const EFINCodBarras &) {
        return {};
    }
    // With 100.50 in the line, a typed 100.49 or 100.51 passes and 100.48 does not.
    const qint64 LiDiferenca = LiLinha - prValor.Centavos();
    if (LiDiferenca >= -1 && LiDiferenca <= 1)
        return {};
    return QStringLiteral("Valor Original informado não é compatível com o valor informado no código de barras do boleto");
}

QString FINErroDiferenca(TkvCentavos prDiferenca, int piSituacao)
{
    if (prDiferenca.Centavos() == 0 || piSituacao == FINTitulo::SituacaoPrestacaoContas)
        return {};
    return QStringLiteral("O valor total do título <b>(Dados Contábeis)</b> deve ser igual ao valor total a pagar "
                          "<b>(Vencimentos/Pagamento)</b>.");
}

// The items are HTML and can overlap: one accounting row of 100.00 without instalments, when they
// are detailed, yields both the empty list and the difference. An advance awaiting its report is
// excused from these two, but not from the accounting rows or the attachment.
QStringList FINItensValidacao(const TFINValidacao &poDados)
{
    QStringList LaItens;
    const bool LbAdiantamento = poDados.iSituacao == FINTitulo::SituacaoPrestacaoContas;
    if (poDados.bRateio && poDados.iValores == 0)
        LaItens << QStringLiteral("<li><b>Dados contábeis</b> está vazio.</li>");
    if (poDados.bParcelamentoDetalhado && poDados.iVencimentos == 0 && !LbAdiantamento)
        LaItens << QStringLiteral("<li><b>Vencimentos/Pagamentos</b> está vazio.</li>");
    if (poDados.bParcelamentoDetalhado && poDados.Diferenca.Centavos() != 0 && !LbAdiantamento)
        LaItens << QStringLiteral("<li>O valor total do título <b>(Dados Contábeis)</b> deve ser igual ao valor total "
                                  "a pagar <b>(Vencimentos/Pagamento)</b></li>.");
    // A name of blanks counts as no attachment. The document type is escaped because it is placed
    // inside markup.
    if (poDados.bAnexoVisivel && poDados.sAnexo.trimmed().isEmpty())
        LaItens << QStringLiteral("<li><b>Documento anexo</b> é obrigatório para o tipo de documento <b>%1</b></li>.")
                       .arg(poDados.sTipoDocumento.toHtmlEscaped());
    if (!poDados.sErroDocumento.isEmpty())
        LaItens << poDados.sErroDocumento;
    return LaItens;
}

// Each query returns the key as its first column, codigo. Kinds 62, 63 and 65 contain the
// :CodEmpresa parameter and 60, 61 and 64 do not, so binding depends on the kind.
QString FINSQLFavorecido(int piTpFavorecido)
{
    switch (piTpFavorecido) {
    case 60:
        return QStringLiteral("select codfornecedor codigo, v_apelido \"DESC_Apelido\", v_Nome AS \"DESC_Razão Social\", "
                              "v_documento AS \"DESC_CNPJ\" from vw_glb_fornecedor order by v_Apelido");
    case 61:
        return QStringLiteral("SELECT codempresa codigo, apelido as descricao FROM vw_glb_empresa ORDER BY descricao");
    // Both kinds list employees from the same view; 62 keeps only those in situation 90, while 65
    // lists them whatever their situation.
    case 62:
    case 65:
        return QStringLiteral("SELECT CodPessoa AS Codigo, Registro AS \"DESC_Registro\", v_Nome AS \"DESC_Nome\", "
                              "v_CPFCompleto AS \"DESC_CPF\", v_Situacao AS \"Situação\" FROM vw_rhu_funcionario WHERE ")
               + (piTpFavorecido == 62 ? QStringLiteral("consSituacao=90 and ") : QString())
               + QStringLiteral("v_CodMatriz = :CodEmpresa ORDER BY 2");
    case 63:
        return QStringLiteral("SELECT CodConta AS Codigo, ApelidoConta AS Descricao FROM VW_FIN_CONTAATIVA "
                              "WHERE CodEmpresa = :CodEmpresa ORDER BY Descricao");
    case 64:
        return QStringLiteral("SELECT CodPessoa AS Codigo, v_Nome||' ('||v_CPFCompleto||')' AS Descricao "
                              "FROM vw_rhu_dependente ORDER BY Descricao");
    default:
        return {};
    }
}

// Kinds 64 and 65 have a lookup but no nominal of their own, so they answer Nenhum.
EFINNominal FINOrigemNominal(int piTpFavorecido)
{
    if (piTpFavorecido >= 60 && piTpFavorecido <= 62)
        return EFINNominal::Pessoa;
    if (piTpFavorecido == FINTitulo::FavorecidoConta)
        return EFINNominal::Banco;
    return EFINNominal::Nenhum;
}

// The masks hold 47 and 48 digit places, the lengths of the two kinds of line.
QString FINMascaraLinha(int piTipoPagamento)
{
    if (piTipoPagamento == FINTitulo::PagamentoBoleto)
        return QStringLiteral("00000.00000 00000.000000 00000.000000 0 00000000000000;1;_");
    if (piTipoPagamento == FINTitulo::PagamentoConcessionaria)
        return QStringLiteral("00000000000-0 00000000000-0 00000000000-0 00000000000-0;1;_");
    return {};
}

// The middle part is dropped, since a Qt input mask takes only the mask and its blank character:
// "99.9;1;_" becomes "99.9;_". With fewer than three parts the blank is "_".
QString FINMascaraEdicao(const QString &psMascara)
{
    if (psMascara.isEmpty())
        return {};
    const QStringList LaPartes = psMascara.split(QLatin1Char(';'));
    return LaPartes.first() + QLatin1Char(';') + (LaPartes.size() > 2 ? LaPartes.at(2) : QStringLiteral("_"));
}

QString FINDigitos(const QString &psLinha)
{
    QString LsDigitos;
    for (const QChar C : psLinha)
        if (C.isDigit())
            LsDigitos += C;
    return LsDigitos;
}

bool FINContabiliza(int piTipoDebito)
{
    return piTipoDebito == 120 || piTipoDebito == 122;
}

// The line should arrive as digits, as FINDigitos gives them, because a mask's dots and hyphens
// alone do not count as empty here.
QString FINErroBoleto(const QString &psLinha, int piTipoPagamento, const QDate &pdVencimento, TkvCentavos prValor)
{
    if (psLinha.trimmed().isEmpty())
        return {};
    // All three checks run before the loop looks at the results. An unreadable line also fails the
    // date check, so the reading error must stay first for the user to see the real cause.
    for (const QString &LsErro : {FINErroLinha(psLinha, piTipoPagamento), FINErroDataLinha(psLinha, pdVencimento),
                                  FINErroValorLinha(psLinha, piTipoPagamento, prValor)})
        if (!LsErro.isEmpty())
            return LsErro;
    return {};
}
