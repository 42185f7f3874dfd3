/*
 * Turns imported rows into accounting rows of a title in two stages. Each row's codes are first
 * resolved against the database and the result is held in FaLinhas; the title is not touched until
 * the run is finalized, when the held rows are appended to QValoresCTB. A code that isn't found,
 * or an invalid value, throws and leaves that row out of the list. The list is emptied before a
 * run and again after its rows are handed over.
 */
#include "FIN_Titulo_ImportaRateio.h"

#include "FIN_Titulo.h"

#include "kvImportacao.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace {

// A cell as the user typed it: a whole number without its ".0".
QString Texto(const QVariant &pvValor)
{
    // A number cell holding 1234.0 must be looked up as "1234". Below 1e15 a double holds whole
    // numbers exactly and fits a qint64; fractions and larger numbers take the plain conversion.
    if (pvValor.typeId() == QMetaType::Double) {
        const double LrValor = pvValor.toDouble();
        if (std::floor(LrValor) == LrValor && std::fabs(LrValor) < 1e15)
            return QString::number(qint64(LrValor));
    }
    return pvValor.toString().trimmed();
}

// Leaves the row by exception. Being noreturn, it lets the code after each check read the query's
// result as found.
[[noreturn]] void Erro(const QString &psTexto)
{
    throw std::runtime_error(psTexto.toStdString());
}

}  // namespace

// The look-ups run in the title's own session. Without a title the form can still be created, but
// ProcessaLinha refuses every row.
TFSPAG_Titulo_Importa::TFSPAG_Titulo_Importa(TdmFIN_Titulo *poTitulo, QWidget *pPai)
    : T_FormImporta(pPai), FoTitulo(poTitulo)
{
    setObjectName(QStringLiteral("FSPAG_Titulo_Importa"));
    setWindowTitle(QStringLiteral("Importação de rateio do título"));
    if (poTitulo)
        SetSessao(poTitulo->QPesquisa->Session());
}

// The first name of each field is the key that ProcessaLinha passes to ValorCampo, so the two must
// change together. The three codes are declared as text because a structure need not be a number;
// only the value is numeric.
void TFSPAG_Titulo_Importa::DefineCampos()
{
    AdicionaCampo(QStringLiteral("CCUSTO"), QStringLiteral("#CODCC#C.Custo#Centro de Custo#"), QStringLiteral("VARCHAR2"),
                  QStringLiteral("Código do centro de custo"));
    AdicionaCampo(QStringLiteral("CCONTABIL"), QStringLiteral("#CCONTABIL#Conta Contábil#Estrutura#"),
                  QStringLiteral("VARCHAR2"), QStringLiteral("Conta contábil, podendo ser o código reduzido ou a estrutura"));
    AdicionaCampo(QStringLiteral("CLASSIFICACAO"), QStringLiteral("#CLASSIFICACAO#Classificação Financeira#"),
                  QStringLiteral("VARCHAR2"), QStringLiteral("Estrutura da classificação financeira"));
    AdicionaCampo(QStringLiteral("VALOR"), QStringLiteral("#Valor#"), QStringLiteral("NUMBER"),
                  QStringLiteral("Valor do rateio"));
}

// Rows left over from a run that was never finalized would otherwise be added to the title along
// with the new ones.
void TFSPAG_Titulo_Importa::AntesProcessar()
{
    FaLinhas.clear();
}

// Resolves one row in four steps and appends it last, so FaLinhas never holds a row with a code
// missing. The title and the session are checked for each row.
void TFSPAG_Titulo_Importa::ProcessaLinha()
{
    if (!FoTitulo || !Sessao())
        Erro(QStringLiteral("O título não está mais em edição."));
    TkvOracleSession &LSessao = *Sessao();
    const QVariant LvEmpresa = FoTitulo->QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsVariant();
    TLinha L;

    // 1. The cost centre by its code, of the title's company.
    const QString LsCCusto = Texto(ValorCampo(QStringLiteral("CCUSTO")));
    // Only one to ten digits are passed on to the numeric cast. A text such as "A12" would make
    // the cast fail in the database, and the user would not get the message below.
    static const QRegularExpression CRDigitos(QStringLiteral("^[0-9]{1,10}$"));
    TkvOracleDataSet QBuscaCCusto;
    QBuscaCCusto.SetSession(&LSessao);
    QBuscaCCusto.SetSQL(QStringLiteral("SELECT c.CodCCusto, c.v_apelido || ' (' || c.CodCC || ')' AS Apelido "
                                       "FROM vw_cct_ccusto c WHERE c.CodCC = CAST(:PICODCC AS numeric) "
                                       "AND c.CodEmpresa = CAST(:PICODEMPRESA AS numeric)"));
    QBuscaCCusto.SetVariable(QStringLiteral("PICODCC"), CRDigitos.match(LsCCusto).hasMatch() ? LsCCusto : QString());
    QBuscaCCusto.SetVariable(QStringLiteral("PICODEMPRESA"), LvEmpresa);
    QBuscaCCusto.Open();
    if (QBuscaCCusto.IsEmpty())
        Erro(QStringLiteral("Centro de custo com código ") + LsCCusto + QStringLiteral(" não encontrado no banco de dados."));
    // The key and its display text are kept together, so the new row can be shown without another
    // look-up. The account and the classification do the same.
    L.vCodCCusto = QBuscaCCusto.FieldByName(QStringLiteral("CODCCUSTO")).AsVariant();
    L.sCCusto = QBuscaCCusto.FieldByName(QStringLiteral("APELIDO")).AsString();

    // 2. The ledger account by its structure or reduced code.
    const QString LsConta = Texto(ValorCampo(QStringLiteral("CCONTABIL")));
    TkvOracleDataSet QBuscaCContabil;
    QBuscaCContabil.SetSession(&LSessao);
    // One text can be the structure of one account and the reduced code of another. True sorts
    // before false in descending order, so for "110" the account whose structure is 110 wins over
    // the one whose reduced code is 110. The reduced code is cast to text so that a structure with
    // dots can be compared with it.
    QBuscaCContabil.SetSQL(QStringLiteral("SELECT c.CodPlanoConta, c.Estrutura || ' - ' || c.DescrConta AS DescrConta "
                                          "FROM vw_ctb_planoconta c WHERE c.Estrutura = :PSCONTACONTABIL "
                                          "OR CAST(c.CodResumido AS text) = :PSCONTACONTABIL "
                                          "ORDER BY (c.Estrutura = :PSCONTACONTABIL) DESC LIMIT 1"));
    QBuscaCContabil.SetVariable(QStringLiteral("PSCONTACONTABIL"), LsConta);
    QBuscaCContabil.Open();
    if (QBuscaCContabil.IsEmpty())
        Erro(QStringLiteral("Conta contábil com estrutura ou código reduzido ") + LsConta
             + QStringLiteral(" não encontrada no banco de dados."));
    L.vCodPlanoConta = QBuscaCContabil.FieldByName(QStringLiteral("CODPLANOCONTA")).AsVariant();
    L.sContaContabil = QBuscaCContabil.FieldByName(QStringLiteral("DESCRCONTA")).AsString();

    // 3. The classification by its structure.
    const QString LsClassificacao = Texto(ValorCampo(QStringLiteral("CLASSIFICACAO")));
    TkvOracleDataSet QBuscaClassificacao;
    QBuscaClassificacao.SetSession(&LSessao);
    // The structure must match exactly. Neither this query nor the account's is limited to the
    // title's company, unlike the cost centre's.
    QBuscaClassificacao.SetSQL(QStringLiteral("SELECT c.CodClassificacao, c.DescrClassificacao FROM vw_fin_classificacao c "
                                              "WHERE c.Estrutura = :PSCLASSIFICACAO"));
    QBuscaClassificacao.SetVariable(QStringLiteral("PSCLASSIFICACAO"), LsClassificacao);
    QBuscaClassificacao.Open();
    if (QBuscaClassificacao.IsEmpty())
        Erro(QStringLiteral("Classificação financeira com estrutura  ") + LsClassificacao
             + QStringLiteral(" não encontrada no banco de dados."));
    L.vCodClassificacao = QBuscaClassificacao.FieldByName(QStringLiteral("CODCLASSIFICACAO")).AsVariant();
    L.sClassificacao = QBuscaClassificacao.FieldByName(QStringLiteral("DESCRCLASSIFICACAO")).AsString();

    L.vValor = kvImportacao::ValorParaTipo(ValorCampo(QStringLiteral("VALOR")), QStringLiteral("NUMBER"));
    bool LbNumero = false;
    if (L.vValor.isNull() || (L.vValor.toString().toDouble(&LbNumero), !LbNumero))
        Erro(QStringLiteral("Valor do rateio inválido: ") + Texto(ValorCampo(QStringLiteral("VALOR"))) + QLatin1Char('.'));
    FaLinhas.append(L);
}

void TFSPAG_Titulo_Importa::FinalizaImportacao()
{
    // 4. The run is kept: its rows join the title's accounting rows (their totals follow).
    if (FoTitulo) {
        TkvOracleDataSet *LpValores = FoTitulo->QValoresCTB;
        // Each held row becomes one append and one post, with its fields set in between. The const
        // view keeps the loop from detaching the list.
        for (const TLinha &L : std::as_const(FaLinhas)) {
            LpValores->Append();
            LpValores->FieldByName(QStringLiteral("CODCCUSTO")).SetValue(L.vCodCCusto);
            LpValores->FieldByName(QStringLiteral("CCUSTO")).SetValue(L.sCCusto);
            LpValores->FieldByName(QStringLiteral("CODPLANOCONTA")).SetValue(L.vCodPlanoConta);
            LpValores->FieldByName(QStringLiteral("CONTACONTABIL")).SetValue(L.sContaContabil);
            LpValores->FieldByName(QStringLiteral("CODCLASSIFICACAO")).SetValue(L.vCodClassificacao);
            LpValores->FieldByName(QStringLiteral("V_DESCRCLASSIFICACAO")).SetValue(L.sClassificacao);
            LpValores->FieldByName(QStringLiteral("VALOR")).SetValue(L.vValor);
            LpValores->Post();
        }
    }
    // Emptied once the rows have been handed over, so finalizing again would not add them twice.
    // The base class finishes last, when the title already has its rows.
    FaLinhas.clear();
    T_FormImporta::FinalizaImportacao();
}
