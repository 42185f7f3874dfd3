// The edit form's document-type rules: the payee's list and nominal, the fields the type asks
// for, the service's retentions, and the slip's line checked at each of its fields.
#include "FIN_Titulo_Cadastro.h"

#include "FIN_Titulo.h"
#include "FIN_Titulo_CadastroApoio.h"
#include "FIN_Titulo_Consultas.h"

#include "FIN_TituloRegras.h"

#include "KOVALookupComboBox.h"
#include "Pkgglb.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"

#include <QGroupBox>

using namespace FINCadastro;

int TFFIN_Titulo_Cadastro::TipoDocumento(const char *psCampo) const
{
    return edCodTipoDocumento->EditValue().isNull() ? 0 : static_cast<int>(edCodTipoDocumento->ConteudoInteger(QLatin1String(psCampo)));
}

QString TFFIN_Titulo_Cadastro::LinhaBoleto() const
{
    // The mask's literals alone are no line.
    return FINDigitos(edBoleto->text()).isEmpty() ? QString() : edBoleto->text();
}

void TFFIN_Titulo_Cadastro::TipoDocumentoMudou(bool pbCarregando)
{
    TkvOracleDataSet *LpDados = Titulo();
    const bool LbEditando = Editando();
    // The field, not the control: while the record loads the control only catches up with it.
    const QVariant LvTipo = LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CODTIPODOCUMENTO")).AsVariant() : QVariant();
    const bool LbMudou = LvTipo.toString() != FvTipoDocumento.toString();
    FvTipoDocumento = LvTipo;
    const int LiTpFavorecido = TipoDocumento("CONSTPFAVORECIDO");
    const int LiTipoDebito = TipoDocumento("CONSTIPODEBITO");
    const int LiTipoPagamento = TipoDocumento("CONSTIPOPAGAMENTO");
    const int LiCredito = TipoDocumento("CONSCREDITOPISCOFINS");
    if (LbEditando && !edCodTipoDocumento->EditValue().isNull()) {
        Define(LpDados, "CONSTPFAVORECIDO", LiTpFavorecido);
        Define(LpDados, "V_CONSTIPODEBITO", LiTipoDebito);
        Define(LpDados, "CONSTIPOPAGAMENTO", LiTipoPagamento);
        Define(LpDados, "CONSCREDITOPISCOFINS", LiCredito);
        Define(LpDados, "BOOLEXIGEANEXO", TipoDocumento("BOOLEXIGEANEXO"));
        if (!pbCarregando && LpDados->State() == dsInsert)
            Define(LpDados, "CONSSITUACAO",
                   LiTipoDebito == FINTitulo::DebitoAdiantamento ? FINTitulo::SituacaoPrestacaoContas : FINTitulo::SituacaoAberto);
    }
    // The number only where the type takes one; the service group for service documents;
    // the attachment of a new title where the type requires it.
    kvMostraItem(edNumeroDocumento, edCodTipoDocumento->EditValue().isNull() || TipoDocumento("CONSPERMITERECEBIMENTO") == 1);
    grServico->setVisible(LiCredito == FINTitulo::CreditoServico);
    edCodLCP116->Validador().SetPodeVazio(LiCredito != FINTitulo::CreditoServico);
    kvMostraItem(edAnexo->parentWidget(), TipoDocumento("BOOLEXIGEANEXO") == 1 && TipoAcao() == tacIncluir);
    // A type the user changed clears the payee.
    if (!pbCarregando && LbEditando && LbMudou) {
        for (const char *LsCampo : {"CODPESSOA", "FORNECEDOR", "NOMINAL"})
            Define(LpDados, LsCampo, QVariant());
        edCodPessoa->SetEditValue(QVariant());
    }
    // Posted to accounting: cost centre and ledger account shown and required.
    const bool LbContabiliza = FINContabiliza(LiTipoDebito);
    for (TkvComboBoxLookup *LpLookup : {edCodCCusto, edCodPlanoConta}) {
        kvMostraItem(LpLookup, LbContabiliza);
        LpLookup->Validador().SetPodeVazio(!LbContabiliza);
    }
    // The slip's line: its mask by the payment type, hidden for the others.
    const QString LsMascara = FINMascaraLinha(LiTipoPagamento);
    if (edBoleto->inputMask() != FINMascaraEdicao(LsMascara)) {
        edBoleto->setInputMask(FINMascaraEdicao(LsMascara));
        edBoleto->clear();
    }
    kvMostraItem(edBoleto, !LsMascara.isEmpty());

    // The payee's list for the kind, the company bound; a payee loaded before the list was
    // known is named from it.
    const int LiEmpresa = Campo(LpDados, "CODEMPRESA").toInt();
    Vincula(edCodPessoa, "CodEmpresa", LiEmpresa);
    Vincula(edCodCCusto, "CodEmpresa", LiEmpresa);
    if (LiTpFavorecido != FiTpFavorecido) {
        FiTpFavorecido = LiTpFavorecido;
        edCodPessoa->SetSQLText(FINSQLFavorecido(LiTpFavorecido));
        edCodPessoa->AplicaSQL(edCodPessoa->SQLText());
        edCodPessoa->SetEditValue(edCodPessoa->EditValue());
    }
    FavorecidoMudou();
}

void TFFIN_Titulo_Cadastro::FavorecidoMudou()
{
    TkvOracleDataSet *LpDados = Titulo();
    // The lists that follow the payee: classification, service, ledger account (a supplier's).
    const QVariant LvPessoa = FiTpFavorecido == 60 ? edCodPessoa->EditValue() : QVariant();
    for (TkvComboBoxLookup *LpLookup : {edCodClassificacao, edCodLCP116, edCodPlanoConta})
        Vincula(LpLookup, "CodFornecedor", LvPessoa.isNull() ? QVariant() : QVariant(LvPessoa.toLongLong()));
    if (FbCarregando || !Editando())
        return;
    if (edCodPessoa->EditValue().isNull()) {
        Define(LpDados, "NOMINAL", QVariant());
        return;
    }
    const QString LsNominal = FINNominalFavorecido(LpDados->Session(), FiTpFavorecido, edCodPessoa->EditValue()).toUpper();
    Define(LpDados, "NOMINAL", LsNominal.isEmpty() ? QVariant() : QVariant(LsNominal));
}

void TFFIN_Titulo_Cadastro::ServicoMudou()
{
    TkvOracleDataSet *LpDados = Titulo();
    if (FbCarregando || !Editando() || edCodLCP116->EditValue().isNull())
        return;
    // The supplier's percentages for the service (none counts as 0).
    for (size_t i = 0; i < CaRetencoes.size(); ++i) {
        const double LrPer = edCodLCP116->ConteudoValor(QLatin1String(CaRetencoes[i].sServico));
        Define(LpDados, CaRetencoes[i].sPer, QString::number(LrPer, 'f', 4));
        edRetencaoPer[i]->setValue(LrPer);
    }
}

void TFFIN_Titulo_Cadastro::AtualizaPagarEm()
{
    // The next working day from the due date, as the database counts it.
    TkvOracleDataSet *LpDados = Titulo();
    if (!LpDados || !LpDados->Session() || edVencimento->Valor().isNull()) {
        edPagarEm->SetData(QDate());
        return;
    }
    try {
        edPagarEm->SetData(TPkgglb(LpDados->Session()).Diautilposterior(edVencimento->Valor(), {}, {}).toDate());
    } catch (const std::exception &) {
        edPagarEm->SetData(edVencimento->Data());
    }
}

QString TFFIN_Titulo_Cadastro::ErroBoleto() const
{
    const QString LsLinha = LinhaBoleto();
    if (LsLinha.isEmpty())
        return {};
    const int LiTipo = TipoDocumento("CONSTIPOPAGAMENTO");
    QString LsErro = FINErroLinha(LsLinha, LiTipo);
    // With the accounting in rows the line's value is checked against their sum here.
    if (LsErro.isEmpty() && Rateio())
        if (TdmFIN_Titulo *LpModulo = Modulo())
            LsErro = FINErroValorLinha(LsLinha, LiTipo, TdmFIN_Titulo::Total(LpModulo->QValoresCTB, "VALOR"));
    return LsErro;
}

QString TFFIN_Titulo_Cadastro::ErroVencimento() const
{
    const QString LsLinha = LinhaBoleto();
    if (LsLinha.isEmpty() || !ErroBoleto().isEmpty())
        return {};
    return FINErroDataLinha(LsLinha, edVencimento->Data());
}

QString TFFIN_Titulo_Cadastro::ErroValorDocumento() const
{
    const TkvCentavos LValor = TkvCentavos::DeDecimal(QString::number(edValorDocumento->value(), 'f', 2)).value_or(TkvCentavos());
    if (LValor.Centavos() <= 0)
        return QStringLiteral("informe o valor do documento");
    const QString LsLinha = LinhaBoleto();
    if (LsLinha.isEmpty() || !edBoleto->isVisibleTo(grSimplificado) || ParcelamentoDetalhado())
        return {};
    return FINErroValorLinha(LsLinha, TipoDocumento("CONSTIPOPAGAMENTO"), LValor);
}
