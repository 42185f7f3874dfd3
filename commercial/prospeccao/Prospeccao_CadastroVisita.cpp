/*
 * Builds the edit form for one prospect visit and moves its values between the controls and the
 * row behind dsEdicao. The constructor links the controls to their columns, except the date-time
 * edit, which PreparaCampos loads and GravaDados writes back by hand. ValidaCampos adds the limit
 * date of the owning module to the checks of the base form.
 */
#include "Prospeccao_CadastroVisita.h"

#include "Prospeccao.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvProspeccaoControles.h"

#include <QDateTimeEdit>
#include <QFormLayout>

namespace {

// Shared by the pickers for who made the visit and for the sales manager, so a change here reaches
// both. ORDER BY 2 sorts by name, the second column.
const QString CsRepresentantes = QStringLiteral(
    "SELECT r.CodRepresentante AS Codigo, r.NomeRepresentante AS Descricao FROM vw_dvcl_representante r "
    "WHERE r.consAtivo = 1 ORDER BY 2");

using kvProspeccaoControles::Lista;

}  // namespace

// The owner is cast to the prospect module, and FpModulo stays null when it is something else;
// ValidaCampos then skips the limit date.
TFPRSP_Prospeccao_CadastroVisita::TFPRSP_Prospeccao_CadastroVisita(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDHContato(new QDateTimeEdit)
    , edRealizado(new TkvSimNaoComboBoxDB)
    , edTipo(Lista("edTipo", QStringLiteral("SELECT t.IdTpAtend AS Codigo, t.DescTpAtend AS Descricao FROM vw_dvcl_tpatend t "
                                            "WHERE t.consAtivo = 1 ORDER BY 2")))
    , edEfetuadoPor(Lista("edEfetuadoPor", CsRepresentantes))
    , edGestor(Lista("edGestor", CsRepresentantes))
    , edAtendidoPor(kvEmpresaControles::Texto("edAtendidoPor", 100, false))
    , edDescricao(new TkvMemo)
    , edObservacao(kvEmpresaControles::Texto("edObservacao", 200, true))
    , edCusto(new TkvCurrencyEditDB)
    , FpModulo(qobject_cast<TdmPRSP_Prospeccao *>(poDono))
{
    setObjectName(QStringLiteral("FPRSP_Prospeccao_CadastroVisita"));
    setWindowTitle(QStringLiteral("Edição de Atendimento"));
    edDHContato->setObjectName(QStringLiteral("edDHContato"));
    edDHContato->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    edDHContato->setCalendarPopup(true);
    edRealizado->setObjectName(QStringLiteral("edRealizado"));
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setFixedHeight(80);
    edCusto->setObjectName(QStringLiteral("edCusto"));
    edCusto->setRange(0, 999999999.99);
    // The range keeps typed costs between 0 and 999999999.99, while the validator still accepts a
    // visit without any cost.
    edCusto->Validador().SetPodeVazio(true);
    for (TkvComboBoxLookup *LpLookup : {edTipo, edEfetuadoPor, edGestor})
        AbreLookup(LpLookup, poDono);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Atendimento realizado em:"), edDHContato);
    AdicionaItem(LpItens, QStringLiteral("Realizado:"), edRealizado);
    AdicionaItem(LpItens, QStringLiteral("Tipo do atendimento:"), edTipo);
    AdicionaItem(LpItens, QStringLiteral("Atendimento efetuado por:"), edEfetuadoPor);
    AdicionaItem(LpItens, QStringLiteral("Gestor de venda:"), edGestor);
    AdicionaItem(LpItens, QStringLiteral("Atendido no cliente por:"), edAtendidoPor);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescricao);
    AdicionaItem(LpItens, QStringLiteral("Observação:"), edObservacao);
    AdicionaItem(LpItens, QStringLiteral("Custo do atendimento:"), edCusto);
    dsEdicao->Liga(edRealizado, QStringLiteral("CONSREALIZADO"));
    dsEdicao->Liga(edTipo, QStringLiteral("IDTPATEND"), QStringLiteral("V_TPATEND"));
    // Two similar columns sit side by side: IDREPRESENTANTECT takes who made the visit and
    // IDREPRESENTANTE the sales manager. Swapping them would raise no error, because both pickers
    // offer the same list.
    dsEdicao->Liga(edEfetuadoPor, QStringLiteral("IDREPRESENTANTECT"), QStringLiteral("V_EFETUADOPOR"));
    dsEdicao->Liga(edGestor, QStringLiteral("IDREPRESENTANTE"), QStringLiteral("V_GESTOR"));
    dsEdicao->Liga(edAtendidoPor, QStringLiteral("CONTATONOCLIENTE"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCRICAO"));
    dsEdicao->Liga(edObservacao, QStringLiteral("CONTATOPOR"));
    dsEdicao->Liga(edCusto, QStringLiteral("CUSTOCONTATO"));
}

// The stored DHCONTATO is used only when an existing row is opened. A new visit, or a row without
// a date, gets today at the current full hour: opened at 14:37, the form proposes 14:00.
void TFPRSP_Prospeccao_CadastroVisita::PreparaCampos()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    const QDateTime LdQuando = LpDados && !LpDados->IsEmpty() && TipoAcao() != tacIncluir
                                   ? LpDados->FieldByName(QStringLiteral("DHCONTATO")).AsVariant().toDateTime()
                                   : QDateTime();
    edDHContato->setDateTime(LdQuando.isValid() ? LdQuando : QDateTime(QDate::currentDate(), QTime(QTime::currentTime().hour(), 0)));
    // Set by hand because this edit is not linked to dsEdicao.
    edDHContato->setEnabled(!SomenteLeitura());
}

// The base checks run first and their result is kept, so the limit date can add its message to
// theirs. Only the day counts: with a limit of 10 May, 9 May 23:59 is refused and 10 May 00:00
// passes. An invalid limit switches the check off.
bool TFPRSP_Prospeccao_CadastroVisita::ValidaCampos()
{
    bool LbValido = T_FormCadastro::ValidaCampos();
    if (FpModulo && FpModulo->DataLimite().isValid() && edDHContato->date() < FpModulo->DataLimite()) {
        FsErroConsistencia += QStringLiteral("<li>") + FpModulo->MensagemDataLimite() + QStringLiteral("</li>");
        LbValido = false;
    }
    return LbValido;
}

void TFPRSP_Prospeccao_CadastroVisita::GravaDados()
{
    // The fields are set only while the row is in edit or insert state, and before the base method
    // runs, so that it finds them already filled.
    if (TkvOracleDataSet *LpDados = dsEdicao->DataSet())
        if (LpDados->State() == dsEdit || LpDados->State() == dsInsert) {
            LpDados->FieldByName(QStringLiteral("DHCONTATO")).SetValue(edDHContato->dateTime());
            // V_REALIZADO repeats the yes/no choice as text; any value other than 1, an empty one
            // included, becomes NÃO.
            LpDados->FieldByName(QStringLiteral("V_REALIZADO"))
                .SetValue(edRealizado->Valor().toInt() == 1 ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
        }
    T_FormCadastro::GravaDados();
}
