/*
 * Lists the releases from a view, writes them back through a package call, and keeps a second
 * module with the changes of the focused release in the lower part of the search form. Focus moves
 * and refreshes both end in MostraMudancas, which compares the focused id with the one the change
 * module was opened for and asks for another only when they differ. That module shows itself
 * inside the search form, so it is freed before the form is closed, and the destructor covers the
 * case where no closing came first.
 */
#include "GXR_HistoricoVersao.h"

#include "GXR_HistVersaoMuda.h"
#include "Pkgglb.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGravacaoPacote.h"
#include "kvMembroPacote.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

static TkvRegistraClasse<TdmGXR_HistoricoVersao> GRegistro;

TdmGXR_HistoricoVersao::TdmGXR_HistoricoVersao(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_HistoricoVersao"));
    // FiltroBase is substituted as text, not bound as a value. The 1 = 1 keeps the WHERE valid
    // when the filter is empty.
    QPesquisa->SetSQL(QStringLiteral(
        "select c.*, 0 AS Editando from vw_glb_sistemaversao c WHERE 1 = 1 :FiltroBase order by idsistemaversao desc"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_SISTEMAVERSAO"));
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(MembroPacote(TPkgglb::Membros(), "SISTEMAVERSAOCAD")).Evento());
    // A new release: this year and month, launched today.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        // The date is read once, so year, month and launch agree even when midnight passes in
        // between. The month goes in as a plain number: March gives sub-version 3.
        const QDate LdHoje = QDate::currentDate();
        Sender->FieldByName(QStringLiteral("VERSAOMAJOR")).SetValue(LdHoje.year());
        Sender->FieldByName(QStringLiteral("VERSAOMINOR")).SetValue(LdHoje.month());
        Sender->FieldByName(QStringLiteral("DHLANCAMENTO")).SetValue(LdHoje.startOfDay());
    });
    connect(QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, &TdmGXR_HistoricoVersao::MostraMudancas);
}

TdmGXR_HistoricoVersao::~TdmGXR_HistoricoVersao()
{
    // FpMudanca empties itself when the module is destroyed, so after AoFecharPesquisa this
    // deletes null, which does nothing.
    delete FpMudanca.data();
}

void TdmGXR_HistoricoVersao::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_HistoricoVersao>());
    SetClasseFormCadastro(ClasseForm<TFGXR_HistoricoVersao_Cadastro>());
    SetNomeObjeto(QStringLiteral("Histórico de Versões"));
    SetTituloMensagem(QStringLiteral("Histórico de Versões"));
    FbMaximizado = true;
    FbPodeIncluirSemEmpresa = true;
}

bool TdmGXR_HistoricoVersao::PermiteEdicao()
{
    return T_dmGeral::PermiteEdicao() && IkvAplicacao::DadosLogonAtuais().AdminKOVA;
}

// A refresh can leave another release in focus. When it is the same one, the id test in
// MostraMudancas ends the call without rebuilding.
void TdmGXR_HistoricoVersao::AposAtualizar() { MostraMudancas(); }

void TdmGXR_HistoricoVersao::MostraMudancas()
{
    // Opening the change list lets events run (the wait dialog): a focus that moves
    // meanwhile is followed once the list in hand is done, never by a nested one.
    if (FbMostrando)
        return;
    // Every way out of the loop below is a break, so the flag is always lowered at the end. A
    // return in there would block later calls.
    FbMostrando = true;
    for (;;) {
        // Form and dataset are looked up again on each pass, since the events run by the last
        // opening may have closed either one. A record being edited or inserted also leaves the
        // present list alone.
        auto *LpForm = qobject_cast<TFGXR_HistoricoVersao *>(FoFormPesq.data());
        if (!LpForm || !QPesquisa->Active() || QPesquisa->IsEmpty() || QPesquisa->State() != dsBrowse)
            break;
        const int LiVersao = int(QPesquisa->FieldByName(QStringLiteral("IDSISTEMAVERSAO")).AsInteger());
        // The normal end of the loop. If release 12 is opening and focus moves to 15, the second
        // pass finds 12 against 15 and opens 15, and the third finds them equal and stops.
        if (FpMudanca && FpMudanca->FiIDMaster == LiVersao)
            break;
        TdmGXR_HistVersaoMuda::CriaMudanca(this, LpForm->liMudanca, FpMudanca, false, LiVersao);
        // No module came back. Another pass would ask for the same release again without end.
        if (!FpMudanca)
            break;
    }
    FbMostrando = false;
}

void TdmGXR_HistoricoVersao::AoFecharPesquisa()
{
    // Goes before the base's closing because the module's panel sits inside the form.
    delete FpMudanca.data();
    T_dmGeral::AoFecharPesquisa();
}

TFGXR_HistoricoVersao::TFGXR_HistoricoVersao(QObject *poDono)
    : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXR_HistoricoVersao"));
    SetGravaLayout(false);
    auto *LpGrupo = new QGroupBox(QStringLiteral("Mudanças"));
    LpGrupo->setObjectName(QStringLiteral("liMudanca"));
    auto *LpLayout = new QVBoxLayout(LpGrupo);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    liMudanca = LpGrupo;
    LayoutPesquisa()->addWidget(LpGrupo, 1);
}

TFGXR_HistoricoVersao_Cadastro::TFGXR_HistoricoVersao_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edIDSistemaVersao(new TkvTextEdit)
    , edVersaoMajor(new QSpinBox)
    , edVersaoMinor(new QSpinBox)
    , edDHLancamento(new TkvDateEdit)
{
    setObjectName(QStringLiteral("FGXR_HistoricoVersao_Cadastro"));
    edIDSistemaVersao->setObjectName(QStringLiteral("edIDSistemaVersao"));
    edIDSistemaVersao->setReadOnly(true);
    // The user cannot type the id and a new release does not have one yet, so an empty value has
    // to pass validation.
    edIDSistemaVersao->Validador().SetPodeVazio(true);
    edVersaoMajor->setObjectName(QStringLiteral("edVersaoMajor"));
    // A QSpinBox stops at 99 by default, which would cut a year used as main version down to 99.
    edVersaoMajor->setRange(0, 99999);
    edVersaoMinor->setObjectName(QStringLiteral("edVersaoMinor"));
    edVersaoMinor->setRange(0, 99999);
    edDHLancamento->setObjectName(QStringLiteral("edDHLancamento"));
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("ID:"), edIDSistemaVersao);
    AdicionaItem(LpItens, QStringLiteral("Versão Principal:"), edVersaoMajor);
    AdicionaItem(LpItens, QStringLiteral("Sub Versão:"), edVersaoMinor);
    AdicionaItem(LpItens, QStringLiteral("Dt.Lançamento:"), edDHLancamento);
    dsEdicao->Liga(edIDSistemaVersao, QStringLiteral("IDSISTEMAVERSAO"));
    dsEdicao->Liga(edVersaoMajor, QStringLiteral("VERSAOMAJOR"));
    dsEdicao->Liga(edVersaoMinor, QStringLiteral("VERSAOMINOR"));
    dsEdicao->Liga(edDHLancamento, QStringLiteral("DHLANCAMENTO"));
}
