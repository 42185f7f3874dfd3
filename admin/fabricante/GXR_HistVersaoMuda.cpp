/*
 * Shows the changes recorded for one system release as a list embedded in another module's screen,
 * and lets them be edited. The master calls CriaMudanca with the release id and keeps the module
 * in its own QPointer; the call creates, keeps or replaces the list as that id requires. The id,
 * held in FiIDMaster, filters the list and is given to new records. The list's widgets are taken
 * out of the search form into a panel inside the master's window, and FpPainel tracks that panel
 * so that it goes when the module goes.
 */
#include "GXR_HistVersaoMuda.h"

#include "KOVALookupComboBox.h"
#include "Pkgglb.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGravacaoPacote.h"
#include "kvMembroPacote.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>
#include <QLayout>
#include <QSpinBox>
#include <QVBoxLayout>

static TkvRegistraClasse<TdmGXR_HistVersaoMuda> GRegistro;

TdmGXR_HistVersaoMuda::TdmGXR_HistVersaoMuda(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_HistVersaoMuda"));
    QPesquisa->SetSQL(QStringLiteral(
        "select c.*, 0 AS Editando from vw_glb_sistemaversaomuda c WHERE 1 = 1 :FiltroBase order by Modulo, Item"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_SISTEMAVERSAOMUDA"));
    // Rows are read from a view, while a changed record is written through the package member
    // SISTEMAVERSAOMUDACAD.
    QPesquisa->SetOnApplyRecord(
        TkvGravacaoPacote(MembroPacote(TPkgglb::Membros(), "SISTEMAVERSAOMUDACAD")).Evento());
    // A new change: of the release shown, seen by users and IT, of the usual kind.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *Sender) {
        // FiIDMaster is read when the record is created, not when this handler is set, so it is
        // the id CriaMudanca stored. The edit form shows the field read-only.
        Sender->FieldByName(QStringLiteral("IDSISTEMAVERSAO")).SetValue(FiIDMaster);
        Sender->FieldByName(QStringLiteral("BOOLMOSTRAUSUARIO")).SetValue(1);
        Sender->FieldByName(QStringLiteral("BOOLMOSTRATI")).SetValue(1);
        Sender->FieldByName(QStringLiteral("CONSTPMUDANCA")).SetValue(10);
    });
}

TdmGXR_HistVersaoMuda::~TdmGXR_HistVersaoMuda()
{
    // The panel sits in the master's window, so it is not freed along with the search form. If
    // that window has already destroyed it, the pointer is null and the delete does nothing.
    delete FpPainel.data();
}

void TdmGXR_HistVersaoMuda::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormCadastro(ClasseForm<TFGXR_HistVersaoMuda_Cadastro>());
    SetNomeObjeto(QStringLiteral("Histórico de Mudanças"));
    SetTituloMensagem(QStringLiteral("Histórico de Mudanças"));
    FsTipoPesquisa.clear();
    FbMostrarAguarde = false;
}

bool TdmGXR_HistVersaoMuda::PermiteEdicao()
{
    // Adds the administrator flag to the inherited rule; both must hold.
    return T_dmGeral::PermiteEdicao() && IkvAplicacao::DadosLogonAtuais().AdminKOVA;
}

// poOwner is both input and output. Called with release 6 while it holds the list of release 5, it
// drops that list and makes a new one; called again with 6, it keeps the list and only updates the
// editing lock; called while empty, it creates the list.
void TdmGXR_HistVersaoMuda::CriaMudanca(T_dmGeral *poPrincipal, QWidget *poLocal,
                                        QPointer<TdmGXR_HistVersaoMuda> &poOwner, bool pbSomenteLeitura,
                                        int piIDMaster)
{
    // The list of another release leaves the layout now and is freed once the event that
    // moved the focus is done with its widgets.
    if (poOwner && poOwner->FiIDMaster != piIDMaster) {
        // Deletion comes later, so without hiding, the old panel would stand beside the new one
        // until then.
        if (poOwner->FpPainel)
            poOwner->FpPainel->hide();
        poOwner->deleteLater();
        // A QPointer clears itself only when its object is really destroyed. Without this line the
        // test below would still find the outgoing module and reuse it.
        poOwner = nullptr;
    }
    if (!poOwner)
        poOwner = T_DMBase::Executar<TdmGXR_HistVersaoMuda>(false, QString(), QString());
    if (!poOwner)
        return;
    TdmGXR_HistVersaoMuda *LpModulo = poOwner;
    // A held module that gets this far already has the requested id, so this block sets up a
    // module just made, and a kept one skips it.
    if (LpModulo->FiIDMaster != piIDMaster) {
        LpModulo->FoPrincipal = poPrincipal;
        LpModulo->QPesquisa->Close();
        LpModulo->FiIDMaster = piIDMaster;
        // Id and filter are in place before Apresenta, so the list is presented for this release
        // alone: id 12 gives "IDSistemaVersao=12".
        LpModulo->SetFiltroFixo(QStringLiteral("IDSistemaVersao=") + QString::number(piIDMaster));
        LpModulo->SetFiltrarSoFixo(true);
        LpModulo->Apresenta();
        T__FormPrimario *LpForm = LpModulo->FormPesq();
        if (!LpForm)
            return;
        LpForm->hide();
        // The form's filter, grid and buttons move into the place the master keeps for them.
        if (poLocal && !LpModulo->FpPainel) {
            auto *LpPainel = new QWidget;
            LpPainel->setObjectName(QStringLiteral("dxLCPrincipal"));
            // Qt lets a widget take over another widget's layout and moves the widgets in it
            // along, which leaves the hidden form without its contents.
            LpPainel->setLayout(LpForm->layout());
            QLayout *LpLocal = poLocal->layout();
            // A place without a layout gets one without margins; the next list put there finds
            // that layout and reuses it.
            if (!LpLocal) {
                LpLocal = new QVBoxLayout(poLocal);
                LpLocal->setContentsMargins(0, 0, 0, 0);
            }
            LpLocal->addWidget(LpPainel);
            LpModulo->FpPainel = LpPainel;
        }
        LpModulo->FinalizaApresentacao(true);
    }
    // Outside the block above, since the master may switch between read-only and editable while
    // the release stays the same.
    LpModulo->SetBloqueiaEdicao(pbSomenteLeitura);
}

TFGXR_HistVersaoMuda_Cadastro::TFGXR_HistVersaoMuda_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edAlteracao(new TkvMemo)
    , edExplicacao(new TkvMemo)
    , edBoolMostraUsuario(new TkvSimNaoComboBoxDB)
    , edBoolMostraTI(new TkvSimNaoComboBoxDB)
    , edConsTpMudanca(new QSpinBox)
    , edIDSistemaVersao(new TkvTextEdit)
    , edIDSistemaVersaoMuda(new TkvTextEdit)
    , edCodMenu(new TkvComboBoxLookup)
{
    setObjectName(QStringLiteral("FGXR_HistVersaoMuda_Cadastro"));
    edAlteracao->setObjectName(QStringLiteral("edAlteracao"));
    edExplicacao->setObjectName(QStringLiteral("edExplicacao"));
    edBoolMostraUsuario->setObjectName(QStringLiteral("edBoolMostraUsuario"));
    edBoolMostraTI->setObjectName(QStringLiteral("edBoolMostraTI"));
    edConsTpMudanca->setObjectName(QStringLiteral("edConsTpMudanca"));
    // QSpinBox stops at 99 unless told otherwise; a stored value of 250 would then be cut to 99.
    edConsTpMudanca->setRange(0, 999999);
    edIDSistemaVersao->setObjectName(QStringLiteral("edIDSistemaVersao"));
    edIDSistemaVersao->setReadOnly(true);
    edIDSistemaVersaoMuda->setObjectName(QStringLiteral("edIDSistemaVersaoMuda"));
    edIDSistemaVersaoMuda->setReadOnly(true);
    edCodMenu->setObjectName(QStringLiteral("edCodMenu"));
    // CODIGO is the value kept in CODMENU and DESCRICAO the text shown for it; the link at the end
    // pairs that value with the MENUASSOCIADO field.
    edCodMenu->SetSQLText(QStringLiteral("SELECT CODMENU AS CODIGO, APELIDOCOMPLETO AS DESCRICAO\n"
                                         "FROM vw_glb_menu \nORDER BY V_CLASSIFICACAO"));
    // Only the text of the change is required.
    edExplicacao->Validador().SetPodeVazio(true);
    // The new-record handler leaves this id unset and the field is read-only, so requiring it
    // would block a new change.
    edIDSistemaVersaoMuda->Validador().SetPodeVazio(true);
    edCodMenu->Validador().SetPodeVazio(true);
    edAlteracao->setMinimumSize(460, 70);
    edExplicacao->setMinimumSize(460, 110);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Alteração:"), edAlteracao);
    AdicionaItem(LpItens, QStringLiteral("Explicação:"), edExplicacao);
    AdicionaItem(LpItens, QStringLiteral("Apresenta ao usuário:"), edBoolMostraUsuario);
    AdicionaItem(LpItens, QStringLiteral("Apresenta para TI:"), edBoolMostraTI);
    AdicionaItem(LpItens, QStringLiteral("Tipo da mudança:"), edConsTpMudanca);
    AdicionaItem(LpItens, QStringLiteral("ID Versão:"), edIDSistemaVersao);
    AdicionaItem(LpItens, QStringLiteral("ID Mudança:"), edIDSistemaVersaoMuda);
    AdicionaItem(LpItens, QStringLiteral("Menu Associado:"), edCodMenu);
    dsEdicao->Liga(edAlteracao, QStringLiteral("ALTERACAO"));
    dsEdicao->Liga(edExplicacao, QStringLiteral("EXPLICACAO"));
    dsEdicao->Liga(edBoolMostraUsuario, QStringLiteral("BOOLMOSTRAUSUARIO"));
    dsEdicao->Liga(edBoolMostraTI, QStringLiteral("BOOLMOSTRATI"));
    dsEdicao->Liga(edConsTpMudanca, QStringLiteral("CONSTPMUDANCA"));
    dsEdicao->Liga(edIDSistemaVersao, QStringLiteral("IDSISTEMAVERSAO"));
    dsEdicao->Liga(edIDSistemaVersaoMuda, QStringLiteral("IDSISTEMAVERSAOMUDA"));
    dsEdicao->Liga(edCodMenu, QStringLiteral("CODMENU"), QStringLiteral("MENUASSOCIADO"));
}
