#include "FIN_Titulo_Detalhes.h"

#include "FIN_TituloRegras.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>

namespace {

TkvCurrencyEditDB *Valor()
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setMaximum(9999999999999.99);
    LpValor->setFixedWidth(140);
    return LpValor;
}

TkvCentavos Centavos(const TkvCurrencyEditDB *poValor)
{
    return TkvCentavos::DeDecimal(QString::number(poValor->value(), 'f', 2)).value_or(TkvCentavos());
}

// Writes a field of the row being edited (the dialog's own dataset).
void Define(TkvFonteDados *poFonte, const char *psCampo, const QVariant &pvValor)
{
    TkvOracleDataSet *LpDados = kvDataSetDaFonte(poFonte);
    if (LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert))
        LpDados->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
}

}  // namespace

TFFIN_Titulo_CadastroValores::TFFIN_Titulo_CadastroValores(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodClassificacao(kvNovoLookup(QStringLiteral("SELECT c.CodClassificacao AS Codigo, c.DescricaoMostra AS \"MOST_Classificação\" "
                                                     "FROM vw_fin_classificacao c WHERE c.BoolContasAPagar = 1 ORDER BY c.Estrutura")))
    , edCodCCusto(kvNovoLookup(QStringLiteral("SELECT c.CodCCusto AS Codigo, c.v_Apelido || ' (' || c.CodCC || ')' AS \"MOST_Centro de custo\" "
                                              "FROM vw_cct_ccusto c ORDER BY 2")))
    , edCodPlanoConta(kvNovoLookup(QStringLiteral("SELECT p.CodPlanoConta AS Codigo, p.Estrutura || ' - ' || p.DescrConta AS \"MOST_Conta\" "
                                                  "FROM vw_ctb_planoconta p ORDER BY p.Estrutura")))
    , edValor(Valor())
{
    setObjectName(QStringLiteral("FFIN_Titulo_CadastroValores"));
    SetNomeObjeto(QStringLiteral("Dado contábil"));
    for (TkvComboBoxLookup *LpLookup : {edCodClassificacao, edCodCCusto, edCodPlanoConta})
        LpLookup->setMinimumWidth(320);
    edCodCCusto->Validador().SetPodeVazio(true);
    edCodPlanoConta->Validador().SetPodeVazio(true);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Classificação:"), edCodClassificacao, "edCodClassificacao", "CODCLASSIFICACAO",
                      "V_DESCRCLASSIFICACAO"},
                     {QStringLiteral("Centro de custo:"), edCodCCusto, "edCodCCusto", "CODCCUSTO", "CCUSTO"},
                     {QStringLiteral("Conta contábil:"), edCodPlanoConta, "edCodPlanoConta", "CODPLANOCONTA", "CONTACONTABIL"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"}});
}

TFFIN_Titulo_CadastroVencimento::TFFIN_Titulo_CadastroVencimento(QWidget *pPai)
    : TFkvFormCadastro(pPai), edDtVencimento(new TkvDateEdit), edValor(Valor()), edCodBarras(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FFIN_Titulo_CadastroVencimento"));
    SetNomeObjeto(QStringLiteral("Vencimento"));
    edDtVencimento->setFixedWidth(130);
    edCodBarras->setMaxLength(60);
    edCodBarras->setMinimumWidth(380);
    edCodBarras->Validador().SetPodeVazio(true);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Vencimento:"), edDtVencimento, "edDtVencimento", "DTVENCIMENTO"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"},
                     {QStringLiteral("Boleto:"), edCodBarras, "edCodBarras", "CB_CODIGO"}});
}

bool TFFIN_Titulo_CadastroVencimento::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    const QString LsErro = FINErroBoleto(edCodBarras->text(), SiTipoPagamento, edDtVencimento->Data(), Centavos(edValor));
    if (!LsErro.isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Boleto"), LsErro);
        edCodBarras->setFocus();
        return false;
    }
    return TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}

TFFIN_Titulo_CadastroVencimentoExtra::TFFIN_Titulo_CadastroVencimentoExtra(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodTipoValor(kvNovoLookup(QStringLiteral("SELECT v.CodTipoValor AS Codigo, v.NomeTipoValor AS \"MOST_Tipo de valor\", "
                                                 "v.ConsDebito FROM vw_fin_tipovalorextra v WHERE v.BoolAtivo = 1 ORDER BY 2")))
    , edDescricao(new TkvTextEdit)
    , edValor(Valor())
{
    setObjectName(QStringLiteral("FFIN_Titulo_CadastroVencimentoExtra"));
    SetNomeObjeto(QStringLiteral("Valor extra"));
    edCodTipoValor->setMinimumWidth(260);
    edDescricao->setMaxLength(200);
    edDescricao->setMinimumWidth(320);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Tipo:"), edCodTipoValor, "edCodTipoValor", "CODTIPOVALOR", "TIPOVALOR"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"}});
    // The type decides whether the value adds to the debt or deducts from it, and names it.
    connect(edCodTipoValor, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        if (edCodTipoValor->EditValue().isNull())
            return;
        const QString LsDebito = edCodTipoValor->ConteudoString(QStringLiteral("CONSDEBITO"));
        Define(dsTemp, "FATOR", FINFatorExtra(LsDebito.isEmpty() ? std::optional<int>() : std::optional<int>(LsDebito.toInt())));
        if (edDescricao->text().isEmpty())
            edDescricao->setText(edCodTipoValor->ConteudoString(QStringLiteral("MOST_Tipo de valor")));
    });
}
