#include "RDA_Cadastro.h"

#include "RDA.h"
#include "RDA_Regras.h"

#include "FIN_Controles.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Moeda(const QVariant &pvValor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pvValor.toDouble(), 'f', 2);
}

}  // namespace

TFSPAG_RDA_Cadastro::TFSPAG_RDA_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodRDA(new TkvTextEdit)
    , edConsTipo(kvFinConstante(30, poDono))
    , edIdFuncionario(kvNovoLookup(QStringLiteral("SELECT f.CodFuncionario AS Codigo, f.v_Nome AS \"MOST_Funcionário\", "
                                                  "f.v_RE AS \"MOST_RE\", f.v_Situacao AS \"MOST_Situação\" "
                                                  "FROM vwu_rhu_funcionario f WHERE f.ConsSituacao BETWEEN 90 AND 94 ORDER BY 2"),
                                   kvSessaoDoDono(poDono)))
    , edReferenteA(new TkvTextEdit)
    , edValorAdiantamento(new TkvCurrencyEditDB)
    , edDtVencimento(new TkvDateEdit)
    , edObservacao(new TkvMemo)
{
    setObjectName(QStringLiteral("FSPAG_RDA_Cadastro"));
    edCodRDA->setReadOnly(true);
    edCodRDA->setFocusPolicy(Qt::NoFocus);
    edCodRDA->Validador().SetPodeVazio(true);
    edCodRDA->setFixedWidth(100);
    edIdFuncionario->setMinimumWidth(360);
    edReferenteA->setMaxLength(200);
    edReferenteA->setMinimumWidth(360);
    edValorAdiantamento->setMaximum(9999999999999.99);
    edValorAdiantamento->setFixedWidth(140);
    edDtVencimento->setFixedWidth(130);
    edObservacao->setFixedHeight(80);
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("RDA:"), edCodRDA, "edCodRDA", "CODRDA"},
                             {QStringLiteral("Tipo da RDA:"), edConsTipo, "edConsTipo", "CONSTIPO", "TIPO"},
                             {QStringLiteral("Funcionário:"), edIdFuncionario, "edIdFuncionario", "IDFUNCIONARIO", "FUNCIONARIO"},
                             {QStringLiteral("Referente a:"), edReferenteA, "edReferenteA", "REFERENTEA"},
                             {QStringLiteral("Valor:"), edValorAdiantamento, "edValorAdiantamento", "VALORADIANTAMENTO"},
                             {QStringLiteral("Data de vencimento:"), edDtVencimento, "edDtVencimento", "DTVENCIMENTO"},
                             {QStringLiteral("Observação:"), edObservacao, "edObservacao", "OBSERVACAO"}});
    connect(edConsTipo, &TkvComboBoxLookupComum::ValorMudou, this, &TFSPAG_RDA_Cadastro::AplicaTipo);
}

int TFSPAG_RDA_Cadastro::Estado() const
{
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    return LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CONSSTATUS")).AsVariant().toInt() : 480;
}

void TFSPAG_RDA_Cadastro::AplicaTipo()
{
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    const QVariant LvTipo = edConsTipo->EditValue().isNull() && LpDados && LpDados->Active()
                                ? LpDados->FieldByName(QStringLiteral("CONSTIPO")).AsVariant()
                                : edConsTipo->EditValue();
    const bool LbAdiantamento = LvTipo.toInt() == kvRDARegras::TipoAdiantamento;
    for (QWidget *LpCampo : std::initializer_list<QWidget *>{edValorAdiantamento, edDtVencimento})
        kvMostraItem(LpCampo, LbAdiantamento);
    edValorAdiantamento->Validador().SetPodeVazio(!LbAdiantamento);
    edDtVencimento->Validador().SetPodeVazio(!LbAdiantamento);
    if (!LbAdiantamento && Dados() && Dados()->DataSetEdit() && Dados()->DataSetEdit()->State() != dsBrowse) {
        Dados()->DataSetEdit()->FieldByName(QStringLiteral("VALORADIANTAMENTO")).SetValue(QVariant());
        Dados()->DataSetEdit()->FieldByName(QStringLiteral("DTVENCIMENTO")).SetValue(QVariant());
    }
}

void TFSPAG_RDA_Cadastro::PreparaCampos()
{
    const int LiEstado = Estado();
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    const int LiTipo = LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CONSTIPO")).AsVariant().toInt() : 0;
    edConsTipo->setEnabled(TipoAcao() == tacIncluir);
    const bool LbFuncionario = kvRDARegras::FuncionarioSomenteLeitura(LiEstado, LiTipo);
    edIdFuncionario->setEnabled(!LbFuncionario);
    edReferenteA->setReadOnly(LbFuncionario);
    const bool LbAdiantamento = kvRDARegras::AdiantamentoSomenteLeitura(LiEstado);
    edValorAdiantamento->setReadOnly(LbAdiantamento);
    edDtVencimento->setReadOnly(LbAdiantamento);
    AplicaTipo();
}

TFSPAG_RDA_LibFin::TFSPAG_RDA_LibFin(TdmSPAG_RDA &pModulo, QWidget *pPai)
    : QDialog(pPai)
    , edCodConta(kvNovoLookup(QStringLiteral("SELECT c.CodConta AS Codigo, c.DescricaoConta AS \"MOST_Conta\" FROM vw_fin_conta c "
                                             "WHERE c.consAtiva = 1 AND c.CodEmpresa = %1 ORDER BY 2")
                                  .arg(pModulo.Campo("IDEMPRESA").toLongLong()),
                              pModulo.QPesquisa->Session()))
    , edDtVencimento(new TkvDateEdit)
    , edObservacao(new TkvMemo)
    , lbTroco(new QLabel(Moeda(pModulo.Campo("TROCO"))))
    , lbReembolso(new QLabel(Moeda(pModulo.Campo("REEMBOLSO"))))
    , gbTroco(new QGroupBox(QStringLiteral("Acerto")))
    , FbTemTroco(pModulo.Campo("TROCO").toDouble() > 0)
{
    setObjectName(QStringLiteral("FSPAG_RDA_LibFin"));
    setWindowTitle(QStringLiteral("Liberação financeira de RDA"));
    edCodConta->setObjectName(QStringLiteral("edCodConta"));
    edCodConta->setMinimumWidth(300);
    edDtVencimento->setObjectName(QStringLiteral("edDtVencimento"));
    edDtVencimento->setDate(QDate::currentDate());
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setFixedHeight(70);
    auto *LpForma = new QFormLayout;
    LpForma->addRow(QStringLiteral("RDA:"), new QLabel(pModulo.Campo("CODRDA").toString()));
    LpForma->addRow(QStringLiteral("Valor do adiantamento:"), new QLabel(Moeda(pModulo.Campo("VALORADIANTAMENTO"))));
    LpForma->addRow(QStringLiteral("Valor da prestação de contas:"), new QLabel(Moeda(pModulo.Campo("TOTAL"))));
    auto *LpAcerto = new QFormLayout(gbTroco);
    LpAcerto->addRow(QStringLiteral("Valor do troco:"), lbTroco);
    LpAcerto->addRow(QStringLiteral("Valor do Reembolso:"), lbReembolso);
    LpAcerto->addRow(QStringLiteral("Conta para depósito do troco:"), edCodConta);
    const bool LbReembolso = pModulo.Campo("REEMBOLSO").toDouble() > 0;
    LpAcerto->setRowVisible(lbTroco, FbTemTroco);
    LpAcerto->setRowVisible(edCodConta, FbTemTroco);
    LpAcerto->setRowVisible(lbReembolso, LbReembolso);
    gbTroco->setVisible(FbTemTroco || LbReembolso);
    auto *LpFim = new QFormLayout;
    LpFim->addRow(QStringLiteral("Dt.Vencimento:"), edDtVencimento);
    LpFim->addRow(QStringLiteral("Observações:"), edObservacao);
    auto *LpBotoes = new QDialogButtonBox;
    QPushButton *LpGravar = LpBotoes->addButton(QStringLiteral("Gravar"), QDialogButtonBox::AcceptRole);
    LpGravar->setObjectName(QStringLiteral("cxButtonGravar"));
    QPushButton *LpCancelar = LpBotoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    LpCancelar->setObjectName(QStringLiteral("cxButtonCancelar"));
    connect(LpGravar, &QPushButton::clicked, this, &TFSPAG_RDA_LibFin::Gravar);
    connect(LpCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addLayout(LpForma);
    LpLayout->addWidget(gbTroco);
    LpLayout->addLayout(LpFim);
    LpLayout->addWidget(LpBotoes);
}

QStringList TFSPAG_RDA_LibFin::Erros() const
{
    QStringList LslErros;
    if (FbTemTroco && edCodConta->EditValue().isNull())
        LslErros << QStringLiteral("Conta para depósito do troco: informe um valor.");
    if (!edDtVencimento->date().isValid())
        LslErros << QStringLiteral("Dt.Vencimento: informe um valor.");
    return LslErros;
}

void TFSPAG_RDA_LibFin::Gravar()
{
    const QStringList LslErros = Erros();
    if (LslErros.isEmpty()) {
        accept();
        return;
    }
    TFkvMensagem::Validacao(QStringLiteral("Validação de campos para gravação de ") + windowTitle(),
                            QStringLiteral("Antes de gravar, corrigir os campos abaixo:"), LslErros.join(QStringLiteral("<br>")));
}

bool TFSPAG_RDA_LibFin::Pergunta(TdmSPAG_RDA &pModulo, QVariant &pvConta, QVariant &pvData, QString &psObservacao)
{
    TFSPAG_RDA_LibFin LForm(pModulo, QApplication::activeWindow());
    if (LForm.exec() != QDialog::Accepted)
        return false;
    pvConta = LForm.FbTemTroco ? LForm.edCodConta->EditValue() : QVariant();
    pvData = LForm.edDtVencimento->date();
    psObservacao = LForm.edObservacao->toPlainText();
    return true;
}
