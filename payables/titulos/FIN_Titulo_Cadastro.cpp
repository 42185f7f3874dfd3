#include "FIN_Titulo_Cadastro.h"

#include "FIN_Titulo.h"
#include "FIN_Titulo_Detalhes.h"

#include "FIN_TituloGravacao.h"
#include "FIN_TituloRegras.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// A text of at most piTamanho characters, piLargura wide (0: it grows).
TkvTextEdit *Texto(const char *psNome, int piTamanho, int piLargura, bool pbObrigatorio = false)
{
    TkvTextEdit *LpEdit = kvEmpresaControles::Texto(psNome, piTamanho, !pbObrigatorio);
    if (piLargura > 0)
        LpEdit->setFixedWidth(piLargura);
    return LpEdit;
}

TkvDateEdit *Data(const char *psNome)
{
    TkvDateEdit *LpData = kvEmpresaControles::Data(psNome, false);
    LpData->setFixedWidth(130);
    return LpData;
}

TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL, QObject *poDono, int piLargura = 320)
{
    auto *LpLookup = Nomeia(kvNovoLookup(psSQL, kvSessaoDoDono(poDono)), psNome);
    LpLookup->setMinimumWidth(piLargura);
    return LpLookup;
}

// Puts the first row of a detail in edit (appending it when there is none).
void EditaPrimeira(TkvOracleDataSet *poDados)
{
    if (poDados->IsEmpty()) {
        poDados->Append();
        return;
    }
    poDados->First();
    poDados->Edit();
}

}  // namespace

TFFIN_Titulo_Cadastro::TFFIN_Titulo_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodigoDocumento(Texto("edCodigoDocumento", 12, 100))
    , edCodEmpresa(Lookup("edCodEmpresa", QStringLiteral("SELECT e.CodEmpresa AS Codigo, e.Apelido AS \"MOST_Empresa\" "
                                                        "FROM vw_glb_empresa e ORDER BY 2"),
                          poDono, 260))
    , edCodTipoDocumento(Lookup("edCodTipoDocumento",
                                QStringLiteral("SELECT d.CodTipoDocumento AS Codigo, d.NomeTipoDocumento AS \"MOST_Tipo de documento\", "
                                               "d.ConsTpFavorecido, d.ConsTipoPagamento, d.ConsTipoDebito "
                                               "FROM vw_fin_tipodocumento d WHERE d.ConsPermitePagamento IS DISTINCT FROM 0 "
                                               "ORDER BY 2"),
                                poDono, 260))
    , edNumeroDocumento(Texto("edNumeroDocumento", 30, 140, true))
    , edSerieDocumento(Texto("edSerieDocumento", 10, 70))
    , edDtEmissaoDocumento(Data("edDtEmissaoDocumento"))
    , edCodPessoa(Lookup("edCodPessoa", QString(), poDono))
    , edNominal(Texto("edNominal", 200, 0))
    , edObservacao(Nomeia(new TkvMemo, "edObservacao"))
    , grSimplificado(Nomeia(new QGroupBox(QStringLiteral("Cadastro simplificado")), "grSimplificado"))
    , edValorDocumento(Nomeia(new TkvCurrencyEditDB, "edValorDocumento"))
    , edVencimento(Data("edVencimento"))
    , edBoleto(Texto("edBoleto", 60, 0))
    , edCodClassificacao(Lookup("edCodClassificacao",
                                QStringLiteral("SELECT c.CodClassificacao AS Codigo, c.DescricaoMostra AS \"MOST_Classificação\" "
                                               "FROM vw_fin_classificacao c WHERE c.BoolContasAPagar = 1 ORDER BY c.Estrutura"),
                                poDono))
    , edCodCCusto(Lookup("edCodCCusto",
                         QStringLiteral("SELECT c.CodCCusto AS Codigo, c.v_Apelido || ' (' || c.CodCC || ')' AS \"MOST_Centro de custo\" "
                                        "FROM vw_cct_ccusto c ORDER BY 2"),
                         poDono))
    , pnGrades(new QWidget)
    , grValores(nullptr)
    , grVencimentos(nullptr)
    , grOutros(nullptr)
{
    setObjectName(QStringLiteral("FFIN_Titulo_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Contas a Pagar"));
    setProperty("HelpKeyword", CiAjudaTitulos);
    edCodigoDocumento->setReadOnly(true);
    edCodigoDocumento->setFocusPolicy(Qt::NoFocus);
    edCodPessoa->Validador().SetPodeVazio(true);
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(48);
    edValorDocumento->setMaximum(9999999999999.99);
    edValorDocumento->setFixedWidth(140);
    edCodCCusto->Validador().SetPodeVazio(true);
    edBoleto->setMinimumWidth(380);

    auto *LpCabecalho = new QWidget;
    auto *LpColunas = new QHBoxLayout(LpCabecalho);
    LpColunas->setContentsMargins(0, 0, 0, 0);
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    LpColunas->addWidget(LpEsquerda, 1);
    LpColunas->addWidget(LpDireita, 1);
    LayoutCadastro()->addWidget(LpCabecalho);
    QFormLayout *LpItensE = NovoLayoutItens(LpEsquerda);
    AdicionaItem(LpItensE, QStringLiteral("Documento Interno:"), edCodigoDocumento);
    AdicionaItem(LpItensE, QStringLiteral("Empresa:"), edCodEmpresa);
    AdicionaItem(LpItensE, QStringLiteral("Tipo de Documento:"), edCodTipoDocumento, true);
    AdicionaItem(LpItensE, QStringLiteral("Número do Documento:"), edNumeroDocumento);
    AdicionaItem(LpItensE, QStringLiteral("Série:"), edSerieDocumento);
    QFormLayout *LpItensD = NovoLayoutItens(LpDireita);
    AdicionaItem(LpItensD, QStringLiteral("Emissão:"), edDtEmissaoDocumento, true);
    AdicionaItem(LpItensD, QStringLiteral("Favorecido:"), edCodPessoa, true);
    AdicionaItem(LpItensD, QStringLiteral("Nominal:"), edNominal);
    AdicionaItem(LpItensD, QStringLiteral("Observação:"), edObservacao);

    QFormLayout *LpItensS = NovoLayoutItens(grSimplificado);
    AdicionaItem(LpItensS, QStringLiteral("Valor do documento:"), edValorDocumento);
    AdicionaItem(LpItensS, QStringLiteral("Vencimento:"), edVencimento, true);
    AdicionaItem(LpItensS, QStringLiteral("Boleto:"), edBoleto);
    AdicionaItem(LpItensS, QStringLiteral("Classificação:"), edCodClassificacao, true);
    AdicionaItem(LpItensS, QStringLiteral("Centro de custo:"), edCodCCusto, true);
    LayoutCadastro()->addWidget(grSimplificado);

    auto *LpModulo = qobject_cast<TdmFIN_Titulo *>(poDono);
    const auto LEdita = [this](TkvTipoAcaoCadastro peAcao) {
        return !SomenteLeitura() && TipoAcao() != tacExcluir ? peAcao : tacConsultar;
    };
    grValores = new TkvGradeDetalhe(
        QStringLiteral("Dados Contábeis"), "grValores",
        {{QStringLiteral("V_DESCRCLASSIFICACAO"), QStringLiteral("Classificação"), 220},
         {QStringLiteral("CCUSTO"), QStringLiteral("Centro de custo"), 200},
         {QStringLiteral("CONTACONTABIL"), QStringLiteral("Conta contábil"), 200},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 110, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("FORMALIBERACAO"), QStringLiteral("Liberação"), 170}},
        [this, LpModulo, LEdita](TkvTipoAcaoCadastro peAcao) {
            if (!LpModulo || !LpModulo->QValoresCTB->Active())
                return;
            if (peAcao == tacExcluir && !SomenteLeitura() && !LpModulo->QValoresCTB->IsEmpty())
                LpModulo->QValoresCTB->Delete();
            else if (peAcao != tacExcluir)
                kvEditaDetalhe<TFFIN_Titulo_CadastroValores>(grValores, LEdita(peAcao), LpModulo->QValoresCTB);
            AtualizaTotais();
        });
    grVencimentos = new TkvGradeDetalhe(
        QStringLiteral("Vencimentos / Pagamentos"), "grVencimentos",
        {{QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 60, true, QStringLiteral("0")},
         {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Vencimento"), 100},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 110, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("TOTALEXTRA"), QStringLiteral("Valor extra"), 100, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("TOTALAPAGAR"), QStringLiteral("Total a pagar"), 110, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 130},
         {QStringLiteral("DTPAGAMENTO"), QStringLiteral("Pagamento"), 100},
         {QStringLiteral("CB_CODIGO"), QStringLiteral("Boleto"), 260}},
        [this, LpModulo, LEdita](TkvTipoAcaoCadastro peAcao) {
            if (!LpModulo || !LpModulo->QVencimento->Active())
                return;
            TkvOracleDataSet *LpDados = LpModulo->QVencimento;
            // Only an open instalment is changed or removed.
            const bool LbAberto = LpDados->IsEmpty()
                                  || LpDados->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant().toInt()
                                         == FINTitulo::VencimentoAberto;
            if (peAcao == tacExcluir) {
                if (!SomenteLeitura() && !LpDados->IsEmpty() && LbAberto)
                    LpDados->Delete();
            } else {
                grVencimentos->SetDataSet(nullptr);
                TFFIN_Titulo_CadastroVencimento::DefineTipoPagamento(TipoDocumento("CONSTIPOPAGAMENTO"));
                TFkvFormCadastro::Execute<TFFIN_Titulo_CadastroVencimento>(
                    peAcao == tacEditar && !LbAberto ? tacConsultar : LEdita(peAcao), LpDados);
                grVencimentos->SetDataSet(LpDados);
            }
            AtualizaTotais();
        });
    grOutros = new TkvGradeDetalhe(
        QStringLiteral("Valores extras"), "grOutros",
        {{QStringLiteral("TIPOVALOR"), QStringLiteral("Tipo"), 140},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("FATOR"), QStringLiteral("Fator"), 50, true, QStringLiteral("0")}},
        [this, LpModulo, LEdita](TkvTipoAcaoCadastro peAcao) {
            if (!LpModulo || !LpModulo->QOutros->Active())
                return;
            if (peAcao == tacExcluir && !SomenteLeitura() && !LpModulo->QOutros->IsEmpty())
                LpModulo->QOutros->Delete();
            else if (peAcao != tacExcluir && (peAcao != tacIncluir || !LpModulo->QVencimento->IsEmpty()))
                kvEditaDetalhe<TFFIN_Titulo_CadastroVencimentoExtra>(grOutros, LEdita(peAcao), LpModulo->QOutros);
        });
    auto *LpGrades = new QVBoxLayout(pnGrades);
    LpGrades->setContentsMargins(0, 0, 0, 0);
    LpGrades->addWidget(grValores, 1);
    auto *LpVencimentos = new QHBoxLayout;
    LpVencimentos->addWidget(grVencimentos, 3);
    LpVencimentos->addWidget(grOutros, 2);
    LpGrades->addLayout(LpVencimentos, 2);
    for (TkvGradeDetalhe *LpGrade : {grValores, grVencimentos, grOutros})
        LpGrade->setMinimumHeight(150);
    LayoutCadastro()->addWidget(pnGrades, 1);
    if (LpModulo) {
        grValores->SetDataSet(LpModulo->QValoresCTB);
        grVencimentos->SetDataSet(LpModulo->QVencimento);
        grOutros->SetDataSet(LpModulo->QOutros);
    }

    dsEdicao->Liga(edCodigoDocumento, QStringLiteral("CODIGODOCUMENTO"));
    dsEdicao->Liga(edCodEmpresa, QStringLiteral("CODEMPRESA"));
    dsEdicao->Liga(edCodTipoDocumento, QStringLiteral("CODTIPODOCUMENTO"), QStringLiteral("DOCUMENTO"));
    dsEdicao->Liga(edNumeroDocumento, QStringLiteral("NUMERODOCUMENTO"));
    dsEdicao->Liga(edSerieDocumento, QStringLiteral("SERIEDOCUMENTO"));
    dsEdicao->Liga(edDtEmissaoDocumento, QStringLiteral("DTEMISSAODOCUMENTO"));
    dsEdicao->Liga(edCodPessoa, QStringLiteral("CODPESSOA"), QStringLiteral("FORNECEDOR"));
    dsEdicao->Liga(edNominal, QStringLiteral("NOMINAL"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));

    connect(edCodTipoDocumento, &TkvComboBoxLookupComum::ValorMudou, this, [this] { TipoDocumentoMudou(FbCarregando); });
    connect(edCodPessoa, &TkvComboBoxLookupComum::ValorMudou, this, [this] { FavorecidoMudou(); });
}

TdmFIN_Titulo *TFFIN_Titulo_Cadastro::Modulo() const { return qobject_cast<TdmFIN_Titulo *>(oDados ? dynamic_cast<QObject *>(oDados) : nullptr); }

int TFFIN_Titulo_Cadastro::TipoDocumento(const char *psCampo)
{
    return edCodTipoDocumento->EditValue().isNull() ? 0 : static_cast<int>(edCodTipoDocumento->ConteudoInteger(QLatin1String(psCampo)));
}

void TFFIN_Titulo_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    // A new title is entered in the simplified layout; a stored one shows its rows.
    FbSimplificado = TipoAcao() == tacIncluir;
    grSimplificado->setVisible(FbSimplificado);
    pnGrades->setVisible(!FbSimplificado);
    edVencimento->SetData(QDate::currentDate().addDays(3));
    FbCarregando = true;
    TipoDocumentoMudou(true);
    FbCarregando = false;
}

void TFFIN_Titulo_Cadastro::PreparaCampos()
{
    const bool LbEdita = !SomenteLeitura() && TipoAcao() != tacExcluir;
    for (TkvGradeDetalhe *LpGrade : {grValores, grVencimentos, grOutros})
        LpGrade->AtualizaAcoes(LbEdita);
    AtualizaTotais();
}

void TFFIN_Titulo_Cadastro::TipoDocumentoMudou(bool pbCarregando)
{
    const int LiTpFavorecido = TipoDocumento("CONSTPFAVORECIDO");
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    const bool LbEditando = LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert);
    // The field, not the control: while the record loads the control only catches up with it.
    const QVariant LvTipo = LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CODTIPODOCUMENTO")).AsVariant() : QVariant();
    if (!pbCarregando && LbEditando && LvTipo.toString() != FvTipoDocumento.toString()) {
        for (const char *LsCampo : {"CODPESSOA", "FORNECEDOR", "NOMINAL"})
            LpDados->FieldByName(QLatin1String(LsCampo)).SetValue(QVariant());
        edCodPessoa->SetEditValue(QVariant());
    }
    FvTipoDocumento = LvTipo;
    if (LiTpFavorecido == FiTpFavorecido && !edCodPessoa->SQLText().isEmpty())
        return;
    FiTpFavorecido = LiTpFavorecido;
    // The payee's list for the kind; the company is a number the program holds.
    const int LiEmpresa = LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CODEMPRESA")).AsVariant().toInt() : 0;
    QString LsSQL = FINSQLFavorecido(LiTpFavorecido);
    LsSQL.replace(QStringLiteral(":CodEmpresa"), QString::number(LiEmpresa));
    edCodPessoa->SetSQLText(LsSQL);
    edCodPessoa->ReabrirAoUsar();
}

void TFFIN_Titulo_Cadastro::FavorecidoMudou()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    if (FbCarregando || !LpDados || (LpDados->State() != dsEdit && LpDados->State() != dsInsert)
        || edCodPessoa->EditValue().isNull())
        return;
    QString LsNominal;
    switch (FINOrigemNominal(FiTpFavorecido)) {
    case EFINNominal::Pessoa:
        for (const char *LsColuna : {"DESC_Razão Social", "DESC_Nome", "DESCRICAO"})
            if (LsNominal.isEmpty())
                LsNominal = edCodPessoa->ConteudoString(QString::fromUtf8(LsColuna));
        break;
    case EFINNominal::Banco:
        LsNominal = edCodPessoa->ConteudoString(QStringLiteral("DESCRICAO"));
        break;
    case EFINNominal::Nenhum:
        break;
    }
    LpDados->FieldByName(QStringLiteral("NOMINAL")).SetValue(LsNominal.isEmpty() ? QVariant() : QVariant(LsNominal));
}

void TFFIN_Titulo_Cadastro::AtualizaTotais()
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo)
        return;
    const TkvCentavos LValores = TdmFIN_Titulo::Total(LpModulo->QValoresCTB, "VALOR");
    const TkvCentavos LVencimentos = TdmFIN_Titulo::Total(LpModulo->QVencimento, "VALOR");
    grValores->setTitle(QStringLiteral("Dados Contábeis — total %1").arg(LValores.Texto()));
    grVencimentos->setTitle(QStringLiteral("Vencimentos / Pagamentos — total %1").arg(LVencimentos.Texto()));
}

void TFFIN_Titulo_Cadastro::AplicaSimplificado()
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo)
        return;
    const QVariant LvValor = QString::number(edValorDocumento->value(), 'f', 2);
    TkvOracleDataSet *LpValores = LpModulo->QValoresCTB;
    EditaPrimeira(LpValores);
    LpValores->FieldByName(QStringLiteral("VALOR")).SetValue(LvValor);
    LpValores->FieldByName(QStringLiteral("CODCLASSIFICACAO")).SetValue(edCodClassificacao->EditValue());
    LpValores->FieldByName(QStringLiteral("CODCCUSTO")).SetValue(edCodCCusto->EditValue());
    LpValores->Post();
    TkvOracleDataSet *LpVencimentos = LpModulo->QVencimento;
    EditaPrimeira(LpVencimentos);
    LpVencimentos->FieldByName(QStringLiteral("DTVENCIMENTO")).SetValue(edVencimento->Valor());
    LpVencimentos->FieldByName(QStringLiteral("VALOR")).SetValue(LvValor);
    LpVencimentos->FieldByName(QStringLiteral("CB_CODIGO"))
        .SetValue(edBoleto->text().trimmed().isEmpty() ? QVariant() : QVariant(edBoleto->text().trimmed()));
    LpVencimentos->Post();
}

bool TFFIN_Titulo_Cadastro::ValidaCampos()
{
    bool LbValido = T_FormCadastro::ValidaCampos();
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo)
        return LbValido;
    const auto LItem = [this](const QString &psTexto) { FsErroConsistencia += QStringLiteral("<li>") + psTexto + QStringLiteral("</li>"); };
    if (FbSimplificado) {
        const TkvCentavos LValor = TkvCentavos::DeDecimal(QString::number(edValorDocumento->value(), 'f', 2)).value_or(TkvCentavos());
        if (LValor.Centavos() <= 0) {
            LItem(QStringLiteral("Informe o valor do documento."));
            return false;
        }
        const QString LsBoleto = FINErroBoleto(edBoleto->text(), TipoDocumento("CONSTIPOPAGAMENTO"), edVencimento->Data(), LValor);
        if (!LsBoleto.isEmpty()) {
            LItem(LsBoleto);
            return false;
        }
        if (!LbValido)
            return false;
        AplicaSimplificado();
    }
    if (!LbValido)
        return false;
    const QString LsErro = LpModulo->Gravacao().ErroAntesDeGravar();
    if (!LsErro.isEmpty()) {
        LItem(LsErro);
        return false;
    }
    return true;
}

void TFFIN_Titulo_Cadastro::GravaDados()
{
    TkvOracleDataSet *LpTitulo = dsEdicao->DataSet();
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo || !LpTitulo) {
        T_FormCadastro::GravaDados();
        return;
    }
    if (LpTitulo->State() == dsEdit || LpTitulo->State() == dsInsert)
        LpTitulo->Post();
    try {
        LpModulo->Gravacao().Grava();
    } catch (...) {
        // Nothing was stored: the header goes back to edit, as typed, for the next "Gravar".
        LpTitulo->Edit();
        throw;
    }
}
