/*
 * Connects the scorecard's processes to their search and edit forms. The module prepares the
 * query, its key and the handler that applies changed records, and in PreencheParametros names the
 * forms and publishes itself in the global. The edit form needs its owner early: its lookups take
 * their session from the module behind poDono and are opened in the constructor, ahead of the
 * layout and the links to dsEdicao. PreparaCampos then deals with the suggested value of a new
 * record.
 */
#include "WQMProcesso.h"

#include "WQMControles.h"
#include "WQMGravacao.h"
#include "WQMLookups.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvRegistroClasses.h"
#include "WQMRelatorios.h"

#include <QFormLayout>

static TkvRegistraClasse<TdmWQM_processo> GRegistro;
// WQMModulosBSC takes the address of this pointer, which makes the linker keep this unit and with
// it the registration above.
TdmWQM_processo *dmWQM_processo = nullptr;

TdmWQM_processo::TdmWQM_processo(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmWQM_processo"));
    SetMenuRelatorios(CiMenuRelatoriosPainel);
    // The filter is put into the statement as text, not bound as a value, so it can add whole
    // conditions after WHERE 1 = 1 or nothing.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_wqm_bsc_processo c WHERE 1 = 1 :FiltroBase "
                                     "ORDER BY c.NomeProcesso"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_WQM_BSC_PROCESSO"));
    QPesquisa->SetCampoChave(QStringLiteral("CODPROCESSO"));
    QPesquisa->SetOnApplyRecord(EventoWQM("PROCESSOCAD"));
}

TdmWQM_processo::~TdmWQM_processo()
{
    // If a second module has since published itself, the global belongs to that one and must stay.
    if (dmWQM_processo == this)
        dmWQM_processo = nullptr;
}

void TdmWQM_processo::PreencheParametros()
{
    // The base runs first, so the values set below are the ones that remain.
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFWQM_processo>());
    SetClasseFormCadastro(ClasseForm<TFWQM_processo_cadastro>());
    SetNomeObjeto(QStringLiteral("Processos"));
    dmWQM_processo = this;
}

TFWQM_processo::TFWQM_processo(QObject *poDono) : T_FormPesquisa(poDono) { setObjectName(QStringLiteral("FWQM_processo")); }

// Gestores() is called once for each manager because every call returns a separate widget; one
// shared editor could not hold three different choices.
TFWQM_processo_cadastro::TFWQM_processo_cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodProcesso(new TkvTextEdit)
    , edNomeProcesso(new TkvTextEdit)
    , edApelidoProcesso(new TkvTextEdit)
    , edCodGestorAdm(WQMLookups::Gestores())
    , edCodGestorResp(WQMLookups::Gestores())
    , edCodGestorOper(WQMLookups::Gestores())
    , edConsAtivo(new TkvSimNaoComboBoxDB)
    , edConsTipoOPR(WQMLookups::Constante(5))
{
    setObjectName(QStringLiteral("FWQM_processo_cadastro"));
    edCodProcesso->setObjectName(QStringLiteral("edCodProcesso"));
    edNomeProcesso->setObjectName(QStringLiteral("edNomeProcesso"));
    edApelidoProcesso->setObjectName(QStringLiteral("edApelidoProcesso"));
    edCodGestorAdm->setObjectName(QStringLiteral("edCodGestorAdm"));
    edCodGestorResp->setObjectName(QStringLiteral("edCodGestorResp"));
    edCodGestorOper->setObjectName(QStringLiteral("edCodGestorOper"));
    edConsAtivo->setObjectName(QStringLiteral("edConsAtivo"));
    edConsTipoOPR->setObjectName(QStringLiteral("edConsTipoOPR"));
    edCodProcesso->setReadOnly(true);
    edCodProcesso->setFocusPolicy(Qt::NoFocus);
    // The code is read-only and out of the tab order, so an empty one must not stop the user from
    // saving a new process.
    edCodProcesso->Validador().SetPodeVazio(true);
    edCodProcesso->setFixedWidth(100);
    edNomeProcesso->setMaxLength(100);
    edNomeProcesso->setMinimumWidth(360);
    edApelidoProcesso->setMaxLength(30);
    // The short name may stay blank, while the full name above is given no such exemption.
    edApelidoProcesso->Validador().SetPodeVazio(true);
    edConsAtivo->setFixedWidth(90);
    edConsAtivo->Validador().SetPodeVazio(true);  // the package makes a new one active
    // The list names the base type because the editors have two different pointer types, from
    // which the compiler could not deduce a common one.
    for (TkvComboBoxLookupComum *LpLookup : std::initializer_list<TkvComboBoxLookupComum *>{
             edCodGestorAdm, edCodGestorResp, edCodGestorOper, edConsTipoOPR})
        WQMLookups::Prepara(LpLookup, poDono);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código interno:"), edCodProcesso);
    AdicionaItem(LpItens, QStringLiteral("Nome do processo:"), edNomeProcesso);
    AdicionaItem(LpItens, QStringLiteral("Apelido do processo:"), edApelidoProcesso);
    AdicionaItem(LpItens, QStringLiteral("Gestor administrativo:"), edCodGestorAdm, true);
    AdicionaItem(LpItens, QStringLiteral("Gestor responsável:"), edCodGestorResp, true);
    AdicionaItem(LpItens, QStringLiteral("Gestor operacional:"), edCodGestorOper, true);
    AdicionaItem(LpItens, QStringLiteral("Ativo:"), edConsAtivo, true);
    AdicionaItem(LpItens, QStringLiteral("Tipo do OPR:"), edConsTipoOPR, true);
    dsEdicao->Liga(edCodProcesso, QStringLiteral("CODPROCESSO"));
    dsEdicao->Liga(edNomeProcesso, QStringLiteral("NOMEPROCESSO"));
    dsEdicao->Liga(edApelidoProcesso, QStringLiteral("APELIDOPROCESSO"));
    // A lookup is linked to two columns, its code and the matching V_ column, where a plain editor
    // has just one.
    dsEdicao->Liga(edCodGestorAdm, QStringLiteral("CODGESTORADM"), QStringLiteral("V_GESTORADM"));
    dsEdicao->Liga(edCodGestorResp, QStringLiteral("CODGESTORRESP"), QStringLiteral("V_GESTORRESP"));
    dsEdicao->Liga(edCodGestorOper, QStringLiteral("CODGESTOROPER"), QStringLiteral("V_GESTOROPER"));
    dsEdicao->Liga(edConsAtivo, QStringLiteral("CONSATIVO"));
    dsEdicao->Liga(edConsTipoOPR, QStringLiteral("CONSTIPOOPR"), QStringLiteral("V_TIPOOPR"));
}

// Suggests 1, the active state, for CONSATIVO; the validator still accepts the field if the user
// blanks it.
void TFWQM_processo_cadastro::PreparaCampos() { WQMSugereNaInclusao(dsEdicao, QStringLiteral("CONSATIVO"), 1); }
