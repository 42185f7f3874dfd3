/*
 * Lets the user enter a measured gross value and its invoice text, each bound through dsEdicao to
 * a field of the row being edited. The form adds one check to the base validation: the value must
 * be above zero.
 */
#include "fatPendente_Medicao.h"

#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"

#include <QFormLayout>

TFSFCT_Pendente_Medicao::TFSFCT_Pendente_Medicao(QObject *poDono)
    : T_FormCadastro(poDono)
    , edValorBruto(new TkvCurrencyEditDB)
    , edTextoNota(new TkvMemo)
{
    setObjectName(QStringLiteral("FSFCT_Pendente_Medicao"));
    setWindowTitle(QStringLiteral("Lançamento de medição para faturamento"));
    edValorBruto->setObjectName(QStringLiteral("edValorBruto"));
    edValorBruto->setDecimals(2);
    edValorBruto->setRange(0, 999999999.99);
    edTextoNota->setObjectName(QStringLiteral("edTextoNota"));
    edTextoNota->Validador().SetPodeVazio(false);
    edTextoNota->setFixedHeight(120);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Valor bruto:"), edValorBruto);
    AdicionaItem(LpItens, QStringLiteral("Texto para a nota fiscal:"), edTextoNota);
    dsEdicao->Liga(edValorBruto, QStringLiteral("VALORBRUTO"));
    dsEdicao->Liga(edTextoNota, QStringLiteral("TEXTONOTA"));
    setMinimumSize(520, 300);
}

bool TFSFCT_Pendente_Medicao::ValidaCampos()
{
    // A failure in the base check ends validation here, so the message about the value appears
    // only once the base has accepted the form.
    if (!T_FormCadastro::ValidaCampos())
        return false;
    // The editor's range starts at 0, so an untouched 0,00 is legal for the control and is refused
    // only here; 0,01 is the smallest value that passes.
    if (edValorBruto->value() <= 0) {
        TFkvMensagem::Validacao(windowTitle(), QString(), QStringLiteral("Informe o valor bruto da medição."));
        edValorBruto->setFocus();
        return false;
    }
    return true;
}
