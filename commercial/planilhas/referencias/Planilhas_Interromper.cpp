/*
 * Asks how a service is to be interrupted and hands the answers back to the caller, without
 * touching any data itself. The radio buttons drive the explanation through AtualizaTexto, and
 * Grava checks the justification before accepting. The caller runs the dialog and, once it is
 * accepted, reads Definitiva, Meses and Justificativa from the controls, so the dialog must still
 * exist at that point.
 */
#include "Planilhas_Interromper.h"

#include "KOVAMensagem.h"
#include "kvEditControls.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFCTCL_Planilhas_Interromper::TFCTCL_Planilhas_Interromper(QWidget *pPai)
    : QDialog(pPai)
    , rbDefinitiva(new QRadioButton(QStringLiteral("Definitiva")))
    , rbTemporaria(new QRadioButton(QStringLiteral("Temporária")))
    , lbExplicacao(new QLabel)
    , edMeses(new QSpinBox)
    , edJustificativa(new TkvMemo)
    , btnGravar(new QPushButton(QStringLiteral("Gravar")))
    , btnCancelar(new QPushButton(QStringLiteral("Cancelar")))
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_Interromper"));
    setWindowTitle(QStringLiteral("Interrupção da Prestação do Serviço"));
    rbDefinitiva->setObjectName(QStringLiteral("rbDefinitiva"));
    rbTemporaria->setObjectName(QStringLiteral("rbTemporaria"));
    lbExplicacao->setObjectName(QStringLiteral("lbExplicacao"));
    lbExplicacao->setWordWrap(true);
    // Reserves three lines of text, so switching between explanations of different length does not
    // make the controls below jump.
    lbExplicacao->setMinimumHeight(lbExplicacao->fontMetrics().height() * 3);
    edMeses->setObjectName(QStringLiteral("edMeses"));
    edMeses->setRange(1, 12);
    edMeses->setValue(1);
    edJustificativa->setObjectName(QStringLiteral("edJustificativa"));
    edJustificativa->setMinimumSize(420, 90);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // The group keeps the two choices exclusive, so exactly one is checked once the default is
    // set. It does not own the buttons; the layouts make them children of the dialog.
    auto *LpGrupo = new QButtonGroup(this);
    LpGrupo->addButton(rbDefinitiva);
    LpGrupo->addButton(rbTemporaria);
    rbDefinitiva->setChecked(true);

    auto *LpEscolha = new QHBoxLayout;
    LpEscolha->addWidget(rbDefinitiva);
    LpEscolha->addWidget(rbTemporaria);
    LpEscolha->addStretch(1);
    auto *LpItens = new QFormLayout;
    LpItens->addRow(QStringLiteral("Meses:"), edMeses);
    LpItens->addRow(QStringLiteral("Justificativa:"), edJustificativa);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch(1);
    LpBotoes->addWidget(btnGravar);
    LpBotoes->addWidget(btnCancelar);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addLayout(LpEscolha);
    LpLayout->addWidget(lbExplicacao);
    LpLayout->addLayout(LpItens);
    LpLayout->addLayout(LpBotoes);

    // One connection is enough: in an exclusive pair, picking Temporária also unchecks Definitiva
    // and so fires its toggled signal.
    connect(rbDefinitiva, &QRadioButton::toggled, this, [this] { AtualizaTexto(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { Grava(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The default was checked before the signal was connected, so the first explanation has to be
    // set by hand.
    AtualizaTexto();
}

bool TFCTCL_Planilhas_Interromper::Definitiva() const
{
    return rbDefinitiva->isChecked();
}

// Gives the spin box's number whichever kind is chosen, so after a definitive interruption it is
// still 1 to 12. The caller must weigh it together with Definitiva.
int TFCTCL_Planilhas_Interromper::Meses() const
{
    return edMeses->value();
}

// Trimmed, so a text of nothing but spaces or line breaks counts as empty in Grava, and the caller
// receives the same trimmed text.
QString TFCTCL_Planilhas_Interromper::Justificativa() const
{
    return edJustificativa->toPlainText().trimmed();
}

void TFCTCL_Planilhas_Interromper::AtualizaTexto()
{
    lbExplicacao->setText(Definitiva() ? QStringLiteral("Interrompe o faturamento do serviço e a planilha não pode mais ser reativada. "
                                                        "Se o serviço voltar deve-se elaborar outra planilha.")
                                       : QStringLiteral("Interrompe o serviço por alguns meses, voltando a faturar automaticamente "
                                                        "no tempo indicado."));
}

// On an empty justification the dialog stays open with what was typed, so the user can complete
// it. Cancelling goes straight to reject and skips this check.
void TFCTCL_Planilhas_Interromper::Grava()
{
    if (Justificativa().isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QString(), QStringLiteral("Informe a justificativa da interrupção."));
        return;
    }
    accept();
}
