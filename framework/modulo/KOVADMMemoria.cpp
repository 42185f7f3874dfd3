/*
 * Keeps a list of rows in memory, lets the user edit them and sends each one to the database as it
 * is posted. Opening runs from AbreConsulta to memDados->Ativar(), which calls back
 * memDadosBeforeOpenQuery just before the query is opened. Without an edit form, ApresentaEdicao
 * places the grid on the row being edited and GravaEdicao posts and commits it. PreencheParametros
 * has to run before the edit checks, because PermiteEdicao takes the key field's name from
 * memDados.
 */
#include "KOVADMMemoria.h"

#include <QLocale>

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvMemDataOracle.h"
#include "kvModeloGrade.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<T_DMMemoria> GRegistro;

T_DMMemoria::T_DMMemoria(QObject *AOwner)
    : T_DMBase(AOwner)
    , memDados(new TkvMemDataOracle(this))
{
    memDados->setObjectName(QStringLiteral("memDados"));
    if (dmPrincipal)
        memDados->SetSession(dmPrincipal->SessaoORCL);
    // The lambda goes through the virtual method, so a subclass's override is the one that runs on
    // each Ativar().
    memDados->SetBeforeOpenQuery([this](TkvOracleDataSet &poDataSet) { memDadosBeforeOpenQuery(poDataSet); });
    FoDataSetEdit = memDados;
    // With -1, no key of 0 or more falls in the read-only range tested by PermiteEdicao.
    FiRegistroSoLe = -1;
}

void T_DMMemoria::PreencheParametros()
{
    T_DMBase::PreencheParametros();
    // Were the key name not passed on, PermiteEdicao would find it empty and skip the read-only
    // range.
    memDados->SetCampoChave(FsCampoChave);
    memDados->SetMostraLog(FbMostraLog);
    memDados->SetMostraDoc(FbMostraDoc);
    memDados->SetMostraFup(FbMostraFup);
    FsTipoPesquisa.clear();
    // The generic table editor edits its rows in the grid; a memory module that wants an edit
    // form names it after this call.
    FoFormCadastro = nullptr;
    // Rows are written one by one as they are posted; reloading after each would only
    // lose the user's place.
    if (!FoFormCadastro)
        FbAtualizaRegistro = false;
}

void T_DMMemoria::memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet)
{
    IniciaEstatistica();
    poDataSet.Variables().LimpaValores();
}

void T_DMMemoria::AbreConsulta()
{
    try {
        QVariant LvChave;
        // The first column identifies the current row here, whatever CampoChave says; it has to be
        // read before Close().
        if (memDados->Active() && memDados->FieldCount() > 0 && !memDados->IsEmpty())
            LvChave = memDados->Field(0).AsVariant();
        memDados->Close();
        memDados->Ativar();
        // Ativar() ends on the first row, so the cursor stays there if the old row is gone. Cells
        // count from 0 and records from 1: a match at row 4 becomes SetRecNo(5).
        if (LvChave.isValid()) {
            for (int LiLinha = 0; LiLinha < memDados->RecordCount(); ++LiLinha)
                if (memDados->ValorCelula(LiLinha, 0) == LvChave) {
                    memDados->SetRecNo(LiLinha + 1);
                    break;
                }
        }
        if (auto *LpForm = qobject_cast<T_FormSemPesquisa *>(FoFormPesq.data()))
            LpForm->MostraEstatistica(memDados->TempoAberturaMostra(),
                                      QLocale(QLocale::Portuguese, QLocale::Brazil).toString(memDados->RecordCount()),
                                      memDados->TempoCargaMostra());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

bool T_DMMemoria::PermiteEdicao()
{
    if (!T_DMBase::PermiteEdicao())
        return false;
    if (memDados->CampoChave().isEmpty())
        return true;
    TkvCampo *LpChave = memDados->FindField(memDados->CampoChave());
    // The range test compares integers, so a key of another type leaves the row editable.
    if (!LpChave || (LpChave->DataType() != ftInteger && LpChave->DataType() != ftDecimal
                     && LpChave->DataType() != ftFloat))
        return true;
    // With FiRegistroSoLe at 100, key 101 is open to everyone who passed the base check, while key
    // 100 needs AdminKOVA.
    if (memDados->IsEmpty() || FiRegistroSoLe < LpChave->AsInteger())
        return true;
    return IkvAplicacao::DadosLogonAtuais().AdminKOVA;
}

void T_DMMemoria::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    if (FoFormCadastro) {
        T_DMBase::ApresentaEdicao(piTipoAcao);
        return;
    }
    // No edit form: the grid itself edits the row the dataset just entered.
    FiTipoAcaoAtual = piTipoAcao;
    FbFormEdicaoOK = false;
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    LpGrade->Modelo()->SetEditavel(PermiteEdicao());
    if (piTipoAcao == tacIncluir || piTipoAcao == tacEditar) {
        // Record numbers start at 1 and model rows at 0, so record 1 is row 0.
        const QModelIndex LIndice = LpGrade->Modelo()->IndiceDaLinha(memDados->RecNo() - 1, 0);
        LpGrade->setCurrentIndex(LIndice);
        LpGrade->setFocus();
    }
}

bool T_DMMemoria::GravaEdicao()
{
    // With no row in edit or insert there is nothing to write, which counts as success.
    if (memDados->State() != dsEdit && memDados->State() != dsInsert)
        return true;
    try {
        memDados->Post();
        memDados->Commit();
        return true;
    } catch (const std::exception &E) {
        TrataExcecao(E);
        return false;
    }
}
