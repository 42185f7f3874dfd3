/*
 * Builds the "Posto de trabalho" form: it creates the editors, lays them out in rows and ties them
 * to the columns of the dataset behind dsEdicao. Most editors are bound through Liga, but the two
 * time editors are carried by hand: LeHoras copies the columns into them and EscreveHora puts each
 * change back. FbLendo keeps the two directions apart, so that loading a time is not taken for
 * typing one. AtualizaTravas sets the read-only state when the fields are prepared and again when
 * the dataset signals a change of data or row.
 */
#include "postos_cadastro_Posto.h"

#include "kvPostosRegras.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvControladorPesquisa.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QTimeEdit>

namespace {

// Times are kept on the day the schedule fields use.
const QDate CdDiaHora(2000, 1, 1);

QTimeEdit *Hora(const char *psNome)
{
    auto *LpHora = new QTimeEdit;
    LpHora->setObjectName(QLatin1String(psNome));
    LpHora->setDisplayFormat(QStringLiteral("HH:mm"));
    LpHora->setFixedWidth(70);
    return LpHora;
}

// Lookups made here read the same view; the group number is what tells their lists apart.
TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetConstanteView(QStringLiteral("vw_ctcl_constante"));
    LpLookup->SetConstanteGrupo(piGrupo);
    LpLookup->setMinimumWidth(220);
    return LpLookup;
}

}  // namespace

TFCTCL_Postos_Cadastro_Posto::TFCTCL_Postos_Cadastro_Posto(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodPosto(kvEmpresaControles::Texto("edCodPosto", 0, true))
    , edFuncao(kvEmpresaControles::Lookup("edFuncao", QStringLiteral("SELECT f.CodFuncao, f.DescFuncao FROM vw_rhu_funcao f "
                                                                     "WHERE f.ConsAtivo = 1 ORDER BY f.DescFuncao")))
    , edFrequencia(Constante("edFrequencia", 60))
    , edHoraInicio(Hora("edHoraInicio"))
    , edHoraFinal(Hora("edHoraFinal"))
    , edDtInicio(kvEmpresaControles::Data("edDtInicio", false))
    , edDtFinal(kvEmpresaControles::Data("edDtFinal", true))
    , edIntAlmoco(new TkvCurrencyEditDB)
    , cbIntRemunerado(kvEmpresaControles::Opcao("cbIntRemunerado"))
    , edCobreFerias(Constante("edCobreFerias", 63))
    , edSituacao(Constante("edSituacao", 21))
    , edDescricao(new TkvMemo)
{
    setObjectName(QStringLiteral("FCTCL_Postos_Cadastro_Posto"));
    setWindowTitle(QStringLiteral("Posto de trabalho"));
    edCodPosto->setReadOnly(true);
    edIntAlmoco->setObjectName(QStringLiteral("edIntAlmoco"));
    edIntAlmoco->setRange(0, 12);
    edIntAlmoco->setMaximumWidth(90);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->Validador().SetPodeVazio(true);
    edDescricao->setFixedHeight(60);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Posto:"), edCodPosto);
    AdicionaItem(LpItens, QStringLiteral("Função:"), edFuncao);
    AdicionaItem(LpItens, QStringLiteral("Frequência:"), edFrequencia);
    AdicionaItem(LpItens, QStringLiteral("das:"), edHoraInicio);
    AdicionaItem(LpItens, QStringLiteral("às:"), edHoraFinal);
    AdicionaItem(LpItens, QStringLiteral("Iniciado em:"), edDtInicio);
    AdicionaItem(LpItens, QStringLiteral("Finalizado em:"), edDtFinal);
    AdicionaItem(LpItens, QStringLiteral("Intervalo (horas):"), edIntAlmoco);
    AdicionaItem(LpItens, QStringLiteral("Intervalo remunerado:"), cbIntRemunerado);
    AdicionaItem(LpItens, QStringLiteral("Cobertura de férias:"), edCobreFerias);
    AdicionaItem(LpItens, QStringLiteral("Situação:"), edSituacao);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescricao);
    // Lookups are bound to a pair of columns, a code and its text, the other editors to a single
    // one. HORAINICIO and HORAFINAL are absent because the time editors go through EscreveHora.
    dsEdicao->Liga(edCodPosto, QStringLiteral("CODPOSTO"));
    dsEdicao->Liga(edFuncao, QStringLiteral("IDFUNCAO"), QStringLiteral("NOMEFUNCAO"));
    dsEdicao->Liga(edFrequencia, QStringLiteral("CONSFREQUENCIA"), QStringLiteral("NOMEFREQUENCIA"));
    dsEdicao->Liga(edDtInicio, QStringLiteral("DTINICIO"));
    dsEdicao->Liga(edDtFinal, QStringLiteral("DTFINAL"));
    dsEdicao->Liga(edIntAlmoco, QStringLiteral("INTALMOCO"));
    dsEdicao->Liga(cbIntRemunerado, QStringLiteral("INTREMUNERADO"));
    dsEdicao->Liga(edCobreFerias, QStringLiteral("CONSCOBREFERIAS"), QStringLiteral("COBREFERIAS"));
    dsEdicao->Liga(edSituacao, QStringLiteral("CONSSITUACAO"), QStringLiteral("SITUACAO"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCRICAOCOMPLEMENTAR"));
    // The column name travels with the signal, so one method serves both editors.
    connect(edHoraInicio, &QTimeEdit::timeChanged, this, [this](const QTime &ptHora) { EscreveHora("HORAINICIO", ptHora); });
    connect(edHoraFinal, &QTimeEdit::timeChanged, this, [this](const QTime &ptHora) { EscreveHora("HORAFINAL", ptHora); });
}

void TFCTCL_Postos_Cadastro_Posto::PreparaCampos()
{
    QObject *LpDono = Dados() ? Dados()->Objeto() : nullptr;
    for (TkvComboBoxLookupComum *LpLookup : std::initializer_list<TkvComboBoxLookupComum *>{edFuncao, edFrequencia, edCobreFerias, edSituacao})
        AbreLookup(LpLookup, LpDono);
    // The times are loaded before the first AtualizaTravas, and FbLendo keeps this load from
    // writing to the row.
    LeHoras();
    if (TkvOracleDataSet *LpDados = dsEdicao->DataSet()) {
        connect(LpDados, &TkvOracleDataSet::DadosMudaram, this, [this] { AtualizaTravas(); });
        connect(LpDados, &TkvOracleDataSet::LinhaMudou, this, [this] { AtualizaTravas(); });
    }
    AtualizaTravas();
}

void TFCTCL_Postos_Cadastro_Posto::LeHoras()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    if (!LpDados)
        return;
    // setTime emits timeChanged at once when the value differs, which runs EscreveHora before
    // setTime returns. Without the flag, showing a row already in edit would write the same times
    // back into it.
    FbLendo = true;
    edHoraInicio->setTime(LpDados->FieldByName(QStringLiteral("HORAINICIO")).AsDateTime().time());
    edHoraFinal->setTime(LpDados->FieldByName(QStringLiteral("HORAFINAL")).AsDateTime().time());
    FbLendo = false;
}

// Stores a typed time as a full date-time on the fixed day: 08:30 becomes 2000-01-01 08:30. The
// change is dropped while LeHoras is loading, without a dataset, or when the row is in neither
// edit nor insert state.
void TFCTCL_Postos_Cadastro_Posto::EscreveHora(const char *psCampo, const QTime &ptHora)
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    if (FbLendo || !LpDados || (LpDados->State() != dsEdit && LpDados->State() != dsInsert))
        return;
    LpDados->FieldByName(QLatin1String(psCampo)).SetValue(QDateTime(CdDiaHora, ptHora));
}

// Judges by the situation code held in the dataset, not by what the combo box shows. Without a
// dataset it answers false, and only the form's own read-only state then counts.
bool TFCTCL_Postos_Cadastro_Posto::HorarioTravado() const
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    return LpDados && kvPostosRegras::HorarioSomenteLeitura(LpDados->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant());
}

void TFCTCL_Postos_Cadastro_Posto::AtualizaTravas()
{
    // Either reason is enough to lock. Both are evaluated afresh on each call, so the same pass
    // that locks the fields also releases them when neither reason holds any more.
    const bool LbTravado = SomenteLeitura() || HorarioTravado();
    edFuncao->SetSomenteLeitura(LbTravado);
    edFrequencia->SetSomenteLeitura(LbTravado);
    edHoraInicio->setReadOnly(LbTravado);
    edHoraFinal->setReadOnly(LbTravado);
    edDtInicio->setReadOnly(LbTravado);
    edIntAlmoco->setReadOnly(LbTravado);
    // The check box is disabled where the others turn read-only. The end date, vacation coverage,
    // situation and description are left out on purpose of this lock: a post with a locked
    // schedule can still be closed or change situation.
    cbIntRemunerado->setEnabled(!LbTravado);
}
