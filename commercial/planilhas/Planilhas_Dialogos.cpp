/*
 * Holds the four dialogs asked before a contract sheet gets a new version, an adjusted version, a
 * simulation or a copy. They write nothing to the database: each collects or confirms, closes with
 * accept() or reject(), and leaves the caller to read the answer afterwards. Botoes() builds the
 * common foot and wires cancelling, while each constructor wires its own confirming button,
 * because the new version checks its fields before it accepts.
 */
#include "Planilhas_Dialogos.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dialog's confirming and cancelling buttons at its foot, right-aligned.
void Botoes(QDialog *poDialogo, QVBoxLayout *poLayout, QPushButton *&pbConfirma, const QString &psConfirma,
            QPushButton *&pbCancela)
{
    // Both buttons are returned through the reference parameters, so the dialog's members are
    // valid only after this call and must be connected after it. Confirming is left unconnected
    // here on purpose of the caller's own handler.
    pbConfirma = new QPushButton(psConfirma);
    // The object name derives from the caption without its shortcut mark: "Gravar" and "&Gravar"
    // both give "btnGravar". remove() changes the string it is called on, hence the copy.
    pbConfirma->setObjectName(QStringLiteral("btn") + QString(psConfirma).remove(QLatin1Char('&')));
    pbCancela = new QPushButton(QStringLiteral("Cancelar"));
    pbCancela->setObjectName(QStringLiteral("btnCancelar"));
    // As the default button it also answers the Enter key.
    pbConfirma->setDefault(true);
    auto *LpLinha = new QHBoxLayout;
    LpLinha->addStretch();
    LpLinha->addWidget(pbConfirma);
    LpLinha->addWidget(pbCancela);
    poLayout->addLayout(LpLinha);
    QObject::connect(pbCancela, &QPushButton::clicked, poDialogo, &QDialog::reject);
}

}  // namespace

// ---- Nova versão ------------------------------------------------------------------------------

TFCTCL_Planilhas_NovaVersao::TFCTCL_Planilhas_NovaVersao(QWidget *pPai)
    : QDialog(pPai)
    , edMotivo(kvEmpresaControles::Texto("edMotivo", 200, false))
    , edDtInicio(kvEmpresaControles::Data("edDtInicio", false))
    , edObservacao(new TkvMemo)
    , lbAtencao(new QLabel(QStringLiteral(
          "ATENÇÃO: O faturamento será baseado na nova versão e a versão anterior não poderá ser modificada. A data de "
          "início sugerida é para não interromper nenhum mês do contrato, ao altera-la poderá deixar de faturar algum mês "
          "do contrato.")))
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_NovaVersao"));
    setWindowTitle(QStringLiteral("Nova versão de Planilha"));
    setAccessibleName(QStringLiteral("Nova versão de planilha"));
    auto *LpLayout = new QVBoxLayout(this);
    auto *LpItens = new QFormLayout;
    edMotivo->setMinimumWidth(360);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setFixedHeight(72);
    // The note is optional; Gravar() likewise asks only for the reason and the start.
    edObservacao->Validador().SetPodeVazio(true);
    LpItens->addRow(QStringLiteral("Motivo:"), edMotivo);
    LpItens->addRow(QStringLiteral("Data de Início:"), edDtInicio);
    LpItens->addRow(QStringLiteral("Observação:"), edObservacao);
    LpLayout->addLayout(LpItens);
    lbAtencao->setObjectName(QStringLiteral("lbAtencao"));
    lbAtencao->setWordWrap(true);
    lbAtencao->setMaximumWidth(480);
    lbAtencao->setStyleSheet(QStringLiteral("color: #a00000;"));
    LpLayout->addWidget(lbAtencao);
    // Called after the content has been added, which puts the buttons at the foot, and before
    // btnGravar is connected below.
    Botoes(this, LpLayout, btnGravar, QStringLiteral("Gravar"), btnCancelar);
    // The reason is written in capitals as it is typed.
    connect(edMotivo, &QLineEdit::textEdited, this, [this](const QString &psTexto) {
        // textEdited is emitted for the user's typing but not for setText(), so the replacement
        // does not call this handler again. setText() also moves the cursor to the end, so it is
        // put back: typing "a" before "BC" gives "ABC" with the cursor still after the first
        // letter.
        if (psTexto != psTexto.toUpper()) {
            const int LiPosicao = edMotivo->cursorPosition();
            edMotivo->setText(psTexto.toUpper());
            edMotivo->setCursorPosition(LiPosicao);
        }
    });
    // Goes through Gravar() instead of straight to accept(), so the dialog cannot be confirmed
    // with a required field missing.
    connect(btnGravar, &QPushButton::clicked, this, &TFCTCL_Planilhas_NovaVersao::Gravar);
}

// Meant to run before the dialog is shown, since it replaces whatever both fields hold. The reason
// is left alone and has to be typed.
void TFCTCL_Planilhas_NovaVersao::Prepara(const QDate &pdInicio, const QString &psObservacao)
{
    edDtInicio->SetData(pdInicio);
    edObservacao->setPlainText(psObservacao);
}

QString TFCTCL_Planilhas_NovaVersao::Motivo() const
{
    // Trimming makes a reason of blanks count as empty in Gravar(). The capitals are applied again
    // because text set by code does not pass through the typing handler: "  reajuste anual " comes
    // out as "REAJUSTE ANUAL".
    return edMotivo->text().trimmed().toUpper();
}

QDate TFCTCL_Planilhas_NovaVersao::DataInicio() const
{
    return edDtInicio->Data();
}

QString TFCTCL_Planilhas_NovaVersao::Observacao() const
{
    // Returned exactly as typed, neither trimmed nor put in capitals, and possibly empty.
    return edObservacao->toPlainText();
}

// Collects the missing fields before warning, so the user sees them together and not one per
// attempt. With both empty the list has two items; the dialog then stays open with what was typed,
// and accept() is reached only when nothing is missing.
void TFCTCL_Planilhas_NovaVersao::Gravar()
{
    QStringList LslFaltam;
    if (Motivo().isEmpty())
        LslFaltam << QStringLiteral("<li>Motivo</li>");
    if (!DataInicio().isValid())
        LslFaltam << QStringLiteral("<li>Data de Início</li>");
    if (!LslFaltam.isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Antes de gravar, corrigir os campos abaixo:"),
                            QStringLiteral("<ul>") + LslFaltam.join(QString()) + QStringLiteral("</ul>"));
        return;
    }
    accept();
}

// ---- Dissídio ---------------------------------------------------------------------------------

TFCTCL_Planilhas_Dissidio::TFCTCL_Planilhas_Dissidio(QWidget *pPai)
    : QDialog(pPai)
    , lbQuadro(new QLabel(QStringLiteral("Percentuais definidos na tabela de sindicatos.")))
    , edPercentual(new QDoubleSpinBox)
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_Dissidio"));
    setWindowTitle(QStringLiteral("Aplicação de Dissídio para Reajuste"));
    auto *LpLayout = new QVBoxLayout(this);
    auto *LpQuadro = new QFormLayout;
    lbQuadro->setObjectName(QStringLiteral("lbQuadro"));
    // Only a fixed text: the staffing percentages are not entered in this dialog, and Percentual()
    // does not cover them.
    LpQuadro->addRow(QStringLiteral("Quadro de funcionários:"), lbQuadro);
    LpLayout->addLayout(LpQuadro);
    auto *LpDemais = new QGroupBox(QStringLiteral("Reajuste dos Demais Itens:"));
    LpDemais->setObjectName(QStringLiteral("grDemais"));
    auto *LpItens = new QFormLayout(LpDemais);
    edPercentual->setObjectName(QStringLiteral("edPercentual"));
    // The Brazilian locale makes the comma the decimal separator, so the initial value reads
    // "10,00%".
    edPercentual->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The spin box rounds its limits and its value to this number of decimals, and the lower limit
    // below needs both places.
    edPercentual->setDecimals(2);
    // Negative values allow a reduction. The lower limit stops just short of -100, so a price of
    // 100,00 would still keep 0,01 and never fall to zero.
    edPercentual->setRange(-99.99, 1000);
    edPercentual->setSuffix(QStringLiteral("%"));
    edPercentual->setValue(10);
    edPercentual->setAlignment(Qt::AlignRight);
    LpItens->addRow(QStringLiteral("Reajuste para o Preço do Contrato:"), edPercentual);
    LpLayout->addWidget(LpDemais);
    Botoes(this, LpLayout, btnConfirmar, QStringLiteral("Confirmar"), btnCancelar);
    btnConfirmar->setToolTip(QStringLiteral("Confirmar índices de gerar nova planilha"));
    btnCancelar->setToolTip(QStringLiteral("Cancela operação, não gera nova planilha"));
    // No check is needed before accepting, because the spin box keeps its value within the range
    // by itself.
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

double TFCTCL_Planilhas_Dissidio::Percentual() const
{
    // A percentage, not a factor: ten percent is returned as 10, so the caller has to divide by
    // 100 before multiplying.
    return edPercentual->value();
}

// ---- Simulação --------------------------------------------------------------------------------

TFCTCL_Planilha_GerarSimulacao::TFCTCL_Planilha_GerarSimulacao(QWidget *pPai)
    : QDialog(pPai)
{
    // There is nothing to fill in; the way the dialog closes is its whole answer.
    setObjectName(QStringLiteral("FCTCL_Planilha_GerarSimulacao"));
    setWindowTitle(QStringLiteral("Gerar Simulação de Reajuste de Proposta"));
    auto *LpLayout = new QVBoxLayout(this);
    auto *LpTexto = new QLabel(QStringLiteral(
        "Será criada uma versão de simulação (-1) com uma cópia da precificação atual. Ajuste os preços na aba "
        "\"Precificação\" e depois torne a simulação operacional ou cancele-a."));
    LpTexto->setWordWrap(true);
    // A wrapped label would otherwise settle for a narrow, tall shape.
    LpTexto->setMinimumWidth(420);
    LpLayout->addWidget(LpTexto);
    Botoes(this, LpLayout, btnConfirmar, QStringLiteral("Confirmar"), btnCancelar);
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

// ---- Cópia de planilha comercial --------------------------------------------------------------

TFCTCL_Planilhas_PesquisaCopias::TFCTCL_Planilhas_PesquisaCopias(TkvOracleDataSet *poCopias, QWidget *pPai)
    : QDialog(pPai)
    , grCopias(new TkvGridDBTableView)
    , FpCopias(poCopias)
{
    // The data set belongs to the caller and has to outlive the dialog, which keeps just the
    // pointer. The dialog has no method returning the choice.
    setObjectName(QStringLiteral("FCTCL_Planilhas_PesquisaCopias"));
    setWindowTitle(QStringLiteral("Planilhas de Contrato - Cópia de Planilha"));
    resize(820, 380);
    auto *LpLayout = new QVBoxLayout(this);
    auto *LpGrupo = new QGroupBox(QStringLiteral("Planilhas Disponíveis Fechadas pelo Comercial"));
    LpGrupo->setObjectName(QStringLiteral("grCopiasGrupo"));
    auto *LpGrade = new QVBoxLayout(LpGrupo);
    grCopias->setObjectName(QStringLiteral("grCopias"));
    LpGrade->addWidget(grCopias);
    LpLayout->addWidget(LpGrupo, 1);
    grCopias->SetDataSet(poCopias);
    kvEmpresaControles::Colunas(grCopias, {{"CLIENTE", "Cliente", 190, true, {}},
                                           {"NOMEPROJETO", "Projeto", 150, true, {}},
                                           {"DHFECHAMENTO", "Fechado em", 90, true, {}},
                                           {"NOMEPLANILHA", "Planilha", 160, true, {}},
                                           {"NOMESERVICO", "Serviço", 160, true, {}}});
    Botoes(this, LpLayout, btnConfirmar, QStringLiteral("Confirmar"), btnCancelar);
    // Evaluated once, right here, so poCopias has to be opened before the dialog is built. A
    // closed or empty data set leaves the confirming button disabled.
    const auto LAtualiza = [this] { btnConfirmar->setEnabled(FpCopias && FpCopias->Active() && !FpCopias->IsEmpty()); };
    LAtualiza();
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    // A double click confirms as the button does, and under the same condition: with nothing to
    // copy it is ignored.
    connect(grCopias, &QTreeView::doubleClicked, this, [this] {
        if (btnConfirmar->isEnabled())
            accept();
    });
}
