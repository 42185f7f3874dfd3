/*
 * Implements the register of managers: a data module with its query and saving rule, a search form
 * and an edit form. The module names both form classes in PreencheParametros and saves each row
 * through the GESTORCAD event, with GravaFoto as the extra step for the photo. Ordinary fields
 * reach the row through dsEdicao. The photo is carried by hand: PreparaCampos shows it, and the
 * Mudou handler copies it back into the row.
 */
#include "WQMGestor.h"

#include "WQMControles.h"
#include "WQMGravacao.h"

#include "kvControladorPesquisa.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "WQMRelatorios.h"

#include <QFormLayout>

static TkvRegistraClasse<TdmWQM_gestor> GRegistro;
// Points to the module that last ran PreencheParametros, and is null before the first one and
// after that one is destroyed.
TdmWQM_gestor *dmWQM_gestor = nullptr;

namespace {
// The photo of the row just written (an empty one removes it).
void GravaFoto(TkvOracleDataSet &pDados, QChar pcAcao)
{
    // A deleted row has no photo left to store.
    if (pcAcao == QLatin1Char('D'))
        return;
    // The photo goes in a statement of its own, keyed by CODGESTOR, so the row must already hold
    // its code at this point, a new row included.
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("CODGESTOR"), pDados.FieldByName(QStringLiteral("CODGESTOR")).AsVariant());
    LVariaveis.Define(QStringLiteral("FOTO"), pDados.FieldByName(QStringLiteral("FOTO")).AsBytes());
    // The casts fix the parameter types, so an empty value still reaches the function as numeric
    // or bytea.
    pDados.Session()->Executa(QStringLiteral("SELECT gxr.wqm_gestorfotograva(CAST(:CODGESTOR AS numeric), CAST(:FOTO AS bytea))"),
                              LVariaveis);
}
}  // namespace

TdmWQM_gestor::TdmWQM_gestor(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmWQM_gestor"));
    SetMenuRelatorios(CiMenuRelatoriosPainel);
    // The condition 1 = 1 is there so that a filter starting with AND can follow it, or nothing at
    // all.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_wqm_bsc_gestor c WHERE 1 = 1 :FiltroBase "
                                     "ORDER BY c.NomeGestor"));
    // Declared as a substitution, the filter becomes part of the SQL text itself; a bound value
    // could not carry conditions.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_WQM_BSC_GESTOR"));
    QPesquisa->SetCampoChave(QStringLiteral("CODGESTOR"));
    QPesquisa->SetOnApplyRecord(EventoWQM("GESTORCAD", {}, GravaFoto));
}

// Clears the global pointer only if it still refers to this object, so destroying an older module
// does not cut off a newer one.
TdmWQM_gestor::~TdmWQM_gestor()
{
    if (dmWQM_gestor == this)
        dmWQM_gestor = nullptr;
}

void TdmWQM_gestor::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFWQM_gestor>());
    SetClasseFormCadastro(ClasseForm<TFWQM_gestor_cadastro>());
    SetNomeObjeto(QStringLiteral("Gestores"));
    dmWQM_gestor = this;
}

TFWQM_gestor::TFWQM_gestor(QObject *poDono) : T_FormPesquisa(poDono) { setObjectName(QStringLiteral("FWQM_gestor")); }

TFWQM_gestor_cadastro::TFWQM_gestor_cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodGestor(new TkvTextEdit)
    , edNomeGestor(new TkvTextEdit)
    , edCargo(new TkvTextEdit)
    , edConsAtivo(new TkvSimNaoComboBoxDB)
    , edFoto(new TWQMEditorFoto)
{
    setObjectName(QStringLiteral("FWQM_gestor_cadastro"));
    edCodGestor->setObjectName(QStringLiteral("edCodGestor"));
    edNomeGestor->setObjectName(QStringLiteral("edNomeGestor"));
    edCargo->setObjectName(QStringLiteral("edCargo"));
    edConsAtivo->setObjectName(QStringLiteral("edConsAtivo"));
    edFoto->setObjectName(QStringLiteral("edFoto"));
    // The code is displayed but never typed or focused. It may be empty, otherwise a new manager
    // without a code would fail validation.
    edCodGestor->setReadOnly(true);
    edCodGestor->setFocusPolicy(Qt::NoFocus);
    edCodGestor->Validador().SetPodeVazio(true);
    edCodGestor->setFixedWidth(100);
    edNomeGestor->setMaxLength(100);
    edNomeGestor->setMinimumWidth(360);
    edCargo->setMaxLength(100);
    edCargo->Validador().SetPodeVazio(true);
    edConsAtivo->setFixedWidth(90);
    edConsAtivo->Validador().SetPodeVazio(true);  // the package makes a new one active

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código interno:"), edCodGestor);
    AdicionaItem(LpItens, QStringLiteral("Nome do gestor:"), edNomeGestor);
    AdicionaItem(LpItens, QStringLiteral("Cargo/Posição:"), edCargo, true);
    AdicionaItem(LpItens, QStringLiteral("Ativo na sistema:"), edConsAtivo, true);
    AdicionaItem(LpItens, QStringLiteral("Foto:"), edFoto);
    dsEdicao->Liga(edCodGestor, QStringLiteral("CODGESTOR"));
    dsEdicao->Liga(edNomeGestor, QStringLiteral("NOMEGESTOR"));
    dsEdicao->Liga(edCargo, QStringLiteral("CARGO"));
    dsEdicao->Liga(edConsAtivo, QStringLiteral("CONSATIVO"));
    // The picture is no field a data source knows: it goes into the row by hand.
    connect(edFoto, &TWQMEditorFoto::Mudou, this, [this] {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        // Runs only for changes made by the user, since Mostra does not emit the signal. Without
        // an open data set there is no row to receive the picture.
        if (!LpDados || !LpDados->Active())
            return;
        // A row that is only being browsed is put into edit before the field is set; one already
        // being inserted or edited goes straight to the assignment.
        if (LpDados->State() == dsBrowse)
            EditaRegistro(*LpDados);
        LpDados->FieldByName(QStringLiteral("FOTO")).SetValue(edFoto->Conteudo());
    });
}

// Prepares the form for the current row: a new one is suggested as active, with value 1, and
// starts without a photo, while an existing one shows its stored bytes.
void TFWQM_gestor_cadastro::PreparaCampos()
{
    WQMSugereNaInclusao(dsEdicao, QStringLiteral("CONSATIVO"), 1);
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    edFoto->Mostra(LpDados && LpDados->Active() && LpDados->State() != dsInsert
                       ? LpDados->FieldByName(QStringLiteral("FOTO")).AsBytes()
                       : QByteArray());
    // Comes after Mostra because the state of the remove button depends on whether there is a
    // picture. A row opened for deletion is locked just like a read-only one.
    edFoto->SetSomenteLeitura(SomenteLeitura() || TipoAcao() == tacExcluir);
}
