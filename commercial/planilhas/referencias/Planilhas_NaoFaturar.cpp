/*
 * Asks for the mandatory reason a month will not be billed and binds it to TEXTONOTA; the page
 * sets the situation and empties that text before showing the form.
 */
#include "Planilhas_NaoFaturar.h"

#include "kvEditControls.h"
#include "kvFonteDados.h"

#include <QFormLayout>

TFCTCL_Planilhas_NaoFaturar::TFCTCL_Planilhas_NaoFaturar(QObject *poDono) : T_FormCadastro(poDono), edMotivo(new TkvMemo)
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_NaoFaturar"));
    setWindowTitle(QStringLiteral("Cancelamento de Faturamento de Referência"));
    edMotivo->setObjectName(QStringLiteral("edMotivo"));
    edMotivo->Validador().SetPodeVazio(false);
    edMotivo->setMinimumSize(420, 100);
    QFormLayout *LpItens = NovoLayoutItens(nullptr, true);
    AdicionaItem(LpItens, QStringLiteral("Motivo:"), edMotivo);
    dsEdicao->Liga(edMotivo, QStringLiteral("TEXTONOTA"));
}
