/*
 * Shows the events of the duty roster map in a list and opens one at a time for editing. The
 * module defines the query, the grid and the writer, and PreencheParametros ties the two forms to
 * it. The limits on editing are kept at several levels: the list form hides actions and answers
 * the permission questions, the edit form locks most editors, and the write handler accepts only
 * the change action. Loosening one of them alone doesn't open the others.
 */
#include "SRO_Evento.h"

#include "Pkgrhu.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFormLayout>

// Registers the module during static initialisation.
static TkvRegistraClasse<TdmSRO_Evento> GRegistro;

TdmSRO_Evento::TdmSRO_Evento(QObject *AOwner) : T_dmRegistroSistema(AOwner)
{
    setObjectName(QStringLiteral("dmSRO_Evento"));
    // CONSHORARIO and CONSPOSTO are read along with HORARIO and POSTO, but the grid and the edit
    // form show only the latter two.
    DefineLista(QStringLiteral("c.IDMPLTEVENTO, c.CONSGRUPO, c.DESCEVENTO, c.EXPLICACAO, c.CONSSEGUNDORE, c.CONSNOVAESCALA, "
                               "c.CONSATIVO, c.DIASAPOSCANC, c.CONSHORARIO, c.HORARIO, c.CONSPOSTO, c.POSTO, c.CONSEFETIVAFUNC, "
                               "c.CONSOPERACIONAL, c.CONSPODEALOCAR, c.CONSPOSTOLIVRE, c.CONSDATAAUX, c.NOMEDATAAUX, "
                               "c.CONSPERMITEFT, c.CONSPODEFERIAS, c.CONSFILTRAEMPRESA"),
                QStringLiteral("vw_RHU_MPLTEVENTO"), QStringLiteral("c.IDMPLTEVENTO"), QStringLiteral("IDMPLTEVENTO"));
    // Each field named here is also in the select list above, so a new column has to be added in
    // both places. CONSEFETIVAFUNC appears in this grid but has no editor in the form.
    SetColunas({{"IDMPLTEVENTO", "ID", 45},
                {"DESCEVENTO", "Descrição", 150},
                {"EXPLICACAO", "Explicação", 240},
                {"CONSSEGUNDORE", "Pede cobertura", 70},
                {"CONSNOVAESCALA", "Pede nova escala", 70},
                {"CONSATIVO", "Ativo", 50},
                {"DIASAPOSCANC", "Cancela após dias", 70},
                {"HORARIO", "Pede horário", 90},
                {"POSTO", "Definição do Posto", 100},
                {"CONSEFETIVAFUNC", "Efetiva funcionário", 70},
                {"CONSOPERACIONAL", "Usar posto operacional", 70},
                {"CONSPODEALOCAR", "Alocar funcionário", 70},
                {"CONSPOSTOLIVRE", "Escolha livre de posto", 70},
                {"CONSDATAAUX", "Usa data auxiliar", 70},
                {"NOMEDATAAUX", "Descrição data auxiliar", 120},
                {"CONSPERMITEFT", "Permite FT", 60},
                {"CONSPODEFERIAS", "Permite férias", 60},
                {"CONSFILTRAEMPRESA", "Filtra empresa", 60}});
    // Only a change writes, and only the two switches the form lets change.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "MPLTEVENTOCAD"), {}, {}, QStringLiteral("U")));
}

// FsTipoPesquisa is cleared after the base call, so nothing that call may have put there remains.
void TdmSRO_Evento::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFSRO_Evento>());
    SetClasseFormCadastro(ClasseForm<TFSRO_Pesquisa_Cadastro>());
    SetNomeObjeto(QStringLiteral("Eventos do Mapa do plantão"));
    FsTipoPesquisa.clear();
}

TFSRO_Evento::TFSRO_Evento(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FSRO_Evento"));
    setWindowTitle(QStringLiteral("Eventos do mapa do plantão"));
    SetFiltroVisivel(false);
    // Viewing is removed along with new and delete, which leaves the change as the way into the
    // edit form. Disabling the actions also keeps shortcuts from triggering them.
    for (QAction *LpAcao : {ActionNovo, ActionApagar, ActionConsultar}) {
        LpAcao->setVisible(false);
        LpAcao->setEnabled(false);
    }
}

// Asks the base's delete permission by qualified name, because the override in this class returns
// false and would refuse every change. The selection may hold one row at most, as the form edits a
// single event.
bool TFSRO_Evento::PermiteAlterar(const QModelIndex &pRegistro)
{
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2;
}

TFSRO_Pesquisa_Cadastro::TFSRO_Pesquisa_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDescEvento(new TkvTextEdit)
    , edIdMpltEvento(new TkvTextEdit)
    , edExplicacao(new TkvTextEdit)
    , edDiasAposCanc(new TkvTextEdit)
    , edHorario(new TkvTextEdit)
    , edPosto(new TkvTextEdit)
    , edNomeDataAux(new TkvTextEdit)
    , edConsPermiteFT(new TkvSimNaoComboBoxDB)
    , edConsFiltraEmpresa(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FSRO_Pesquisa_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Eventos do Mapa do plantão"));
    // These texts are for reading only: they can't be typed in or reached by focus, and an empty
    // one is accepted since the user couldn't fill it. edDiasAposCanc is among them, so the number
    // of days is shown but not edited.
    for (TkvTextEdit *LpEdit : {edDescEvento, edIdMpltEvento, edExplicacao, edDiasAposCanc, edHorario, edPosto, edNomeDataAux}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        LpEdit->Validador().SetPodeVazio(true);
    }
    edExplicacao->setMinimumWidth(380);
    // Creates the eight locked yes/no boxes. The count must match the highest index used in the
    // item list below, L[7]; a further locked switch needs the loop limit raised first, or the
    // index would run past the end of the list.
    for (int i = 0; i < 8; ++i) {
        auto *LpFlag = new TkvSimNaoComboBoxDB;
        LpFlag->setEnabled(false);
        // A locked box may be empty for the same reason as the texts. The two boxes that can be
        // changed are not given this permission here.
        LpFlag->Validador().SetPodeVazio(true);
        aSomenteLeitura << LpFlag;
    }
    // The const reference is taken once the list is full. Reading through it uses the const index
    // operator, which doesn't detach the list.
    const QList<TkvSimNaoComboBoxDB *> &L = aSomenteLeitura;
    QFormLayout *LpLayout = NovoLayoutItens();
    // The order of the entries is the order on the form, while the index into L follows only the
    // locked boxes. So L[7], "Permite Férias", is the 16th item and stands between the two
    // editable ones, the 15th and the 17th; moving an entry must not change its index, name or
    // field separately.
    kvAdicionaItensCadastro(this, LpLayout,
                            {{QStringLiteral("Descrição:"), edDescEvento, "edDescEvento", "DESCEVENTO"},
                             {QStringLiteral("ID:"), edIdMpltEvento, "edIdMpltEvento", "IDMPLTEVENTO"},
                             {QStringLiteral("Explicação:"), edExplicacao, "edExplicacao", "EXPLICACAO"},
                             {QStringLiteral("Pede cobertura:"), L[0], "edConsSegundoRE", "CONSSEGUNDORE"},
                             {QStringLiteral("Pede nova escala:"), L[1], "edConsNovaEscala", "CONSNOVAESCALA"},
                             {QStringLiteral("Ativo:"), L[2], "edConsAtivo", "CONSATIVO"},
                             {QStringLiteral("Cancela após dias:"), edDiasAposCanc, "edDiasAposCanc", "DIASAPOSCANC"},
                             {QStringLiteral("Pede horário:"), edHorario, "edHorario", "HORARIO"},
                             {QStringLiteral("Definição do Posto:"), edPosto, "edPosto", "POSTO"},
                             {QStringLiteral("Usar posto operacional:"), L[3], "edConsOperacional", "CONSOPERACIONAL"},
                             {QStringLiteral("Alocar funcionário:"), L[4], "edConsPodeAlocar", "CONSPODEALOCAR"},
                             {QStringLiteral("Escolha livre do posto:"), L[5], "edConsPostoLivre", "CONSPOSTOLIVRE"},
                             {QStringLiteral("Usa data auxiliar:"), L[6], "edConsDataAux", "CONSDATAAUX"},
                             {QStringLiteral("Descrição data auxiliar:"), edNomeDataAux, "edNomeDataAux", "NOMEDATAAUX"},
                             {QStringLiteral("Permite FT:"), edConsPermiteFT, "edConsPermiteFT", "CONSPERMITEFT"},
                             {QStringLiteral("Permite Férias:"), L[7], "edConsPodeFerias", "CONSPODEFERIAS"},
                             {QStringLiteral("Filtra empresa:"), edConsFiltraEmpresa, "edConsFiltraEmpresa",
                              "CONSFILTRAEMPRESA"}});
}
