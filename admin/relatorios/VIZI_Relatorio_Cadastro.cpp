/*
 * Lays out the edit form of a report's header and ties its four editors to the dataset. The
 * constructor does it in three steps: it names and limits the editors, adds them to the form in
 * the order the user sees, then links each to its field through dsEdicao.
 */
#include "VIZI_Relatorio_Cadastro.h"

#include "kvEditControls.h"
#include "kvFonteDados.h"

#include <QFormLayout>

TFCSIS_relatorio_Cadastro::TFCSIS_relatorio_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodRelatorio(new TkvTextEdit)
    , edDescrRelatorio(new TkvTextEdit)
    , edBoolAtivo(new TkvSimNaoComboBoxDB)
    , edDtRevisao(new TkvDateEdit)
{
    setObjectName(QStringLiteral("FCSIS_relatorio_Cadastro"));
    edCodRelatorio->setObjectName(QStringLiteral("edCodRelatorio"));
    edDescrRelatorio->setObjectName(QStringLiteral("edDescrRelatorio"));
    edBoolAtivo->setObjectName(QStringLiteral("edBoolAtivo"));
    edDtRevisao->setObjectName(QStringLiteral("edDtRevisao"));
    // The code comes from the database.
    edCodRelatorio->setReadOnly(true);
    // Keeps the Tab key from stopping at a field that cannot be typed in.
    edCodRelatorio->setFocusPolicy(Qt::NoFocus);
    // A new report has no code yet, so an empty one must pass validation.
    edCodRelatorio->Validador().SetPodeVazio(true);
    edCodRelatorio->setFixedWidth(110);
    edDescrRelatorio->setMaxLength(200);
    edDescrRelatorio->setMinimumWidth(420);
    // No flag: the package makes a new report active.
    edBoolAtivo->Validador().SetPodeVazio(true);
    edBoolAtivo->setFixedWidth(90);
    edDtRevisao->Validador().SetPodeVazio(true);
    edDtRevisao->setFixedWidth(130);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodRelatorio);
    AdicionaItem(LpItens, QStringLiteral("Nome do relatório:"), edDescrRelatorio);
    AdicionaItem(LpItens, QStringLiteral("Ativo:"), edBoolAtivo);
    AdicionaItem(LpItens, QStringLiteral("Dt.Revisão:"), edDtRevisao);
    // These names must match columns of the module's list query.
    dsEdicao->Liga(edCodRelatorio, QStringLiteral("CODRELATORIO"));
    dsEdicao->Liga(edDescrRelatorio, QStringLiteral("DESCRRELATORIO"));
    dsEdicao->Liga(edBoolAtivo, QStringLiteral("BOOLATIVO"));
    dsEdicao->Liga(edDtRevisao, QStringLiteral("DTREVISAO"));
}
