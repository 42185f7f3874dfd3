/*
 * Connects the scorecard's perspectives to their search and edit forms. The module sets up the
 * search query and the handler that applies changed records, then names its form classes in
 * PreencheParametros, where it also publishes itself in the global pointer. The edit form creates
 * its editors, lays them out and links each to a column of dsEdicao, so the column names here must
 * match those of the view.
 */
#include "WQMPerspectiva.h"

#include "WQMControles.h"
#include "WQMGravacao.h"

#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvRegistroClasses.h"
#include "WQMRelatorios.h"

#include <QFormLayout>

// Registers the class during static initialisation, before any code asks for the module by its
// class name.
static TkvRegistraClasse<TdmWQM_perspectiva> GRegistro;
TdmWQM_perspectiva *dmWQM_perspectiva = nullptr;

TdmWQM_perspectiva::TdmWQM_perspectiva(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmWQM_perspectiva"));
    SetMenuRelatorios(CiMenuRelatoriosPainel);
    // FiltroBase is replaced as text inside the statement; WHERE 1 = 1 lets it be empty or start
    // with AND.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_wqm_bsc_perspectiva c WHERE 1 = 1 "
                                     ":FiltroBase ORDER BY c.NomePerspectiva"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_WQM_BSC_PERSPECTIVA"));
    QPesquisa->SetCampoChave(QStringLiteral("CODPERSPECTIVA"));
    QPesquisa->SetOnApplyRecord(EventoWQM("PERSPECTIVACAD"));
}

TdmWQM_perspectiva::~TdmWQM_perspectiva()
{
    // A later instance may have taken over the global, so only the current holder clears it.
    if (dmWQM_perspectiva == this)
        dmWQM_perspectiva = nullptr;
}

void TdmWQM_perspectiva::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFWQM_perspectiva>());
    SetClasseFormCadastro(ClasseForm<TFWQM_perspectiva_cadastro>());
    SetNomeObjeto(QStringLiteral("Perspectiva"));
    dmWQM_perspectiva = this;
}

TFWQM_perspectiva::TFWQM_perspectiva(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FWQM_perspectiva"));
}

TFWQM_perspectiva_cadastro::TFWQM_perspectiva_cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodPerspectiva(new TkvTextEdit)
    , edNomePerspectiva(new TkvTextEdit)
    , edCodigoCor(new TWQMEditorCor)
{
    setObjectName(QStringLiteral("FWQM_perspectiva_cadastro"));
    edCodPerspectiva->setObjectName(QStringLiteral("edCodPerspectiva"));
    edNomePerspectiva->setObjectName(QStringLiteral("edNomePerspectiva"));
    edCodigoCor->setObjectName(QStringLiteral("edCodigoCor"));
    edCodPerspectiva->setReadOnly(true);
    edCodPerspectiva->setFocusPolicy(Qt::NoFocus);
    // The user can't type in this field, so validation has to accept it empty when a perspective
    // has no code yet.
    edCodPerspectiva->Validador().SetPodeVazio(true);
    edCodPerspectiva->setFixedWidth(100);
    edNomePerspectiva->setMaxLength(100);
    edNomePerspectiva->setMinimumWidth(360);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código interno:"), edCodPerspectiva);
    AdicionaItem(LpItens, QStringLiteral("Nome da perspectiva:"), edNomePerspectiva);
    AdicionaItem(LpItens, QStringLiteral("Cor:"), edCodigoCor, true);
    dsEdicao->Liga(edCodPerspectiva, QStringLiteral("CODPERSPECTIVA"));
    dsEdicao->Liga(edNomePerspectiva, QStringLiteral("NOMEPERSPECTIVA"));
    dsEdicao->Liga(edCodigoCor, QStringLiteral("CODIGOCOR"));
}
