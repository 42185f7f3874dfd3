/*
 * Calculates the retentions and net value of a document, compares instalments with that net, and
 * reads an apportionment spreadsheet into checked lines. Amounts are held as whole centavos, and
 * fractions are rounded as each amount is formed. The functions share no state; FINLeRateio runs
 * FINValidaLinhaRateio on each row it reads.
 */
#include "FIN_ContratoRegras.h"

#include "kvPlanilha.h"

#include <QFileInfo>

#include <cmath>

namespace {

// A parameter of the contract (decimal text, number or null) as a long double.
long double Numero(const QVariant &pvValor)
{
    if (pvValor.isNull() || !pvValor.isValid())
        return 0;
    bool LbOk = false;
    // A decimal comma is accepted: "1,5" gives 1.5. Text that does not parse counts as zero, like
    // null.
    const long double LnValor = pvValor.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&LbOk);
    return LbOk ? LnValor : 0;
}

// Halves round away from zero: 12.5 gives 13 and -12.5 gives -13.
TkvCentavos Arredonda(long double pnCentavos)
{
    return TkvCentavos(static_cast<qint64>(std::llround(pnCentavos)));
}

}  // namespace

TFINValoresDocumento FINValoresDocumento(TkvCentavos pValor, const std::array<QVariant, 6> &paParametros, bool pbFixo,
                                         TkvCentavos pEspeciais)
{
    TFINValoresDocumento LValores;
    LValores.Liquido = pValor + pEspeciais;
    for (size_t i = 0; i < paParametros.size(); ++i) {
        const long double LnParametro = Numero(paParametros[i]);
        // For 1000.00 and a parameter of 1.5, a percentage retains 100000 * 1.5 / 100 = 1500
        // centavos (15.00), a fixed value 1.50. pEspeciais raises the net but not the base of the
        // percentage.
        LValores.aRetencoes[i] = pbFixo ? Arredonda(LnParametro * 100) : Arredonda(pValor.Centavos() * LnParametro / 100);
        LValores.Liquido -= LValores.aRetencoes[i];
    }
    return LValores;
}

TkvCentavos FINDinheiro(const QVariant &pvValor)
{
    if (pvValor.typeId() == QMetaType::Double || pvValor.typeId() == QMetaType::Float)
        return Arredonda(static_cast<long double>(pvValor.toDouble()) * 100);
    return TkvCentavos::DeValor(pvValor).value_or(TkvCentavos());
}

bool FINParcelasConferem(TkvCentavos pSomaParcelas, TkvCentavos pLiquido)
{
    // No tolerance: three instalments of 33.33 do not match 100.00.
    return pSomaParcelas.Centavos() == pLiquido.Centavos();
}

bool FINArquivoRateioAceito(const QString &psArquivo)
{
    // Dropping the folders first keeps a dot in a folder name from counting. "a.xlsx" passes,
    // "a.xls.pdf" does not.
    const QString LsNome = QFileInfo(psArquivo).fileName();
    const qsizetype LiPonto = LsNome.lastIndexOf(QLatin1Char('.'));
    return LiPonto >= 0 && LsNome.mid(LiPonto).toUpper().startsWith(QLatin1String(".XLS"));
}

void FINValidaLinhaRateio(TFINLinhaRateio &pLinha)
{
    // The stem matches both ENCONTRADO and ENCONTRADA. A marked name moves to Validacao and is
    // cleared, so names must be filled in again before another call.
    static const QString CsNaoEncontrado = QStringLiteral("NÃO ENCONTR");
    pLinha.Validacao.clear();
    if (pLinha.NomeConta.contains(CsNaoEncontrado)) {
        pLinha.Validacao += pLinha.NomeConta + QLatin1Char(';');
        pLinha.NomeConta.clear();
    }
    if (pLinha.NomeCC.contains(CsNaoEncontrado)) {
        pLinha.Validacao += pLinha.NomeCC + QLatin1Char(';');
        pLinha.NomeCC.clear();
    }
    if (pLinha.Valor.Centavos() == 0)
        pLinha.Validacao += QStringLiteral("VALOR NÃO PODE SER ZERO;");
}

TFINRateioLido FINLeRateio(const QString &psArquivo, const TFINNomeia &pNomeCC, const TFINNomeia &pNomeConta,
                           TFINRateioLido *poLidas)
{
    TFINRateioLido LLido;
    const auto LpPlanilha = TkvPlanilha::Abre(psArquivo);
    const QStringList LslAbas = LpPlanilha->Abas();
    if (LslAbas.isEmpty())
        throw EkvErroPlanilha(QStringLiteral("A planilha não tem abas."));
    const TkvAbaPlanilha LAba = LpPlanilha->LeAba(LslAbas.first());
    const auto LColuna = [&LAba](const char *psNome) {
        for (int i = 0; i < LAba.aColunas.size(); ++i)
            if (LAba.aColunas.at(i).trimmed().compare(QLatin1String(psNome), Qt::CaseInsensitive) == 0)
                return i;
        throw EkvErroPlanilha(QStringLiteral("A planilha não tem a coluna %1.").arg(QLatin1String(psNome)));
    };
    // All three columns are resolved before any row is read, so a missing one throws with no lines
    // delivered.
    const int LiCC = LColuna("CODCC");
    const int LiConta = LColuna("CONTA");
    const int LiValor = LColuna("VALOR");
    const auto LInteiro = [](const QVariant &pvCelula) {
        bool LbOk = false;
        const double LnValor = pvCelula.toString().trimmed().toDouble(&LbOk);
        // "12.0" gives 12; "12.5", text or an empty cell gives null, which skips the name lookup
        // below.
        return LbOk && LnValor == std::floor(LnValor) ? QVariant(static_cast<qint64>(LnValor)) : QVariant();
    };
    for (const QVariantList &LLinhaPlanilha : LAba.aLinhas) {
        TFINLinhaRateio LLinha;
        LLinha.CodCC = LInteiro(LLinhaPlanilha.value(LiCC));
        LLinha.Conta = LInteiro(LLinhaPlanilha.value(LiConta));
        LLinha.NomeCC = LLinha.CodCC.isNull() ? QStringLiteral("CENTRO DE CUSTO NÃO ENCONTRADO") : pNomeCC(LLinha.CodCC.toInt());
        LLinha.NomeConta = LLinha.Conta.isNull() ? QStringLiteral("CONTA CONTÁBIL NÃO ENCONTRADA") : pNomeConta(LLinha.Conta.toInt());
        const QVariant LvValor = LLinhaPlanilha.value(LiValor);
        LLinha.Valor = LvValor.typeId() == QMetaType::Double ? Arredonda(static_cast<long double>(LvValor.toDouble()) * 100)
                                                             : TkvCentavos::DeTexto(LvValor.toString()).value_or(TkvCentavos());
        FINValidaLinhaRateio(LLinha);
        // Counts lines, not messages: a row with two problems adds one. Its value still enters the
        // total.
        if (!LLinha.Validacao.isEmpty())
            ++LLido.iErros;
        LLido.Total += LLinha.Valor;
        LLido.aLinhas << LLinha;
        // Updated after each row, so if a later lookup throws, the caller keeps the rows already
        // read.
        if (poLidas)
            *poLidas = LLido;
    }
    return LLido;
}
