/*
 * Shows candidate instalments in a read-only grid and answers only accepted or rejected. It writes
 * nothing itself: the choice is the record on which the caller's dataset stands when the dialog
 * closes. Each change of the focused record compares its value with the slip's again and switches
 * the save button. The dataset is neither owned nor copied, so it must live as long as the dialog.
 */
#include "DDA_AtribuiManualmente.h"

#include "KOVADBGrid.h"
#include "kvOracleDataSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFPAGA_DDA_AtribuiManualmente::TFPAGA_DDA_AtribuiManualmente(TkvOracleDataSet *poCandidatos, const TkvCentavos &pValorItem,
                                                             QWidget *pPai)
    : QDialog(pPai)
    , tvTitulos(new TkvGridDBTableView)
    , btGravar(new QPushButton(QStringLiteral("Gravar")))
    , btCancelar(new QPushButton(QStringLiteral("Cancelar")))
    , FpCandidatos(poCandidatos)
    , FValorItem(pValorItem)
{
    setObjectName(QStringLiteral("FPAGA_DDA_AtribuiManualmente"));
    setWindowTitle(QStringLiteral("Atribui Título Manualmente à Varredura DDA"));
    tvTitulos->setObjectName(QStringLiteral("tvTitulos"));
    tvTitulos->Navegador()->setVisible(false);
    tvTitulos->SetSomenteLeitura(true);
    tvTitulos->SetDataSet(poCandidatos);
    tvTitulos->DefineColunas({{QStringLiteral("CODIGODOCUMENTO"), QStringLiteral("Código Interno"), 90, true, QStringLiteral("0")},
                              {QStringLiteral("DHCADASTRO"), QStringLiteral("Cadastrado em"), 125},
                              {QStringLiteral("USUARIO"), QStringLiteral("Cadastrado Por"), 120},
                              {QStringLiteral("DOCUMENTO"), QStringLiteral("Tipo do Documento"), 130},
                              {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("Número do Documento"), 130},
                              {QStringLiteral("DTEMISSAODOCUMENTO"), QStringLiteral("Dt.Emissão"), 90},
                              {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Dt.Vencimento"), 95},
                              {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, true, QStringLiteral("#,##0.00")}});
    btGravar->setObjectName(QStringLiteral("btGravar"));
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch(1);
    LpBotoes->addWidget(btGravar);
    LpBotoes->addWidget(btCancelar);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addWidget(tvTitulos, 1);
    LpLayout->addLayout(LpBotoes);
    connect(btGravar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvTitulos, &TkvGridDBTableView::RegistroFocadoMudou, this, &TFPAGA_DDA_AtribuiManualmente::AtualizaGravar);
    // The signal was connected after the dataset was set, so the button's first state is worked
    // out by hand. Without this call it would start enabled, even over an empty list.
    AtualizaGravar();
    resize(1280, 380);
}

// Only an instalment of the slip's very value may take it.
void TFPAGA_DDA_AtribuiManualmente::AtualizaGravar()
{
    // Stays false for a closed or empty dataset and for a value that cannot be converted, so the
    // button is enabled only on a proven match.
    bool LbIgual = false;
    if (FpCandidatos->Active() && !FpCandidatos->IsEmpty()) {
        QVariant LvValor = FpCandidatos->FieldByName(QStringLiteral("VALOR")).AsVariant();
        // A double is first written with two decimals, so 150.1 is passed on as 150.10 and binary
        // rounding noise cannot spoil the exact comparison.
        if (LvValor.typeId() == QMetaType::Double)
            LvValor = QString::number(LvValor.toDouble(), 'f', 2);
        const auto LValor = TkvCentavos::DeValor(LvValor);
        LbIgual = LValor && *LValor == FValorItem;
    }
    btGravar->setEnabled(LbIgual);
}
