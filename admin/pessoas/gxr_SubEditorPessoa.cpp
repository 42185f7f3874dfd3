/*
 * Keeps one of a person's lists in the cache of QPesquisa while a host form edits the owning
 * record, and writes it through a PKGPESSOA procedure when the host asks. Instala opens the list
 * and moves its grid panel into a container of the host. AplicarMudancas starts ApplyUpdates,
 * which hands the pending rows to AplicaLinha, where TkvLinhaComOrigens resolves the procedure's
 * arguments. DeclaraLista must have named the procedure before that, and ConfirmaMudancas belongs
 * after the host's commit. The functions at the end are helpers for edit controls.
 */
#include "gxr_SubEditorPessoa.h"

#include "Pkgpessoa.h"
#include "kvColunaSimNao.h"
#include "kvErroBanco.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"

#include <QTextEdit>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QApplication>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QLayout>
#include <QVBoxLayout>

#include <cstring>

// Names match without regard to case and the first matching origin wins. With {"CODPESSOA",
// nullptr, 42}, asking for "codpessoa" gives 42 even if the row itself holds 7.
bool TkvLinhaComOrigens::Valor(const QString &psCampo, QVariant &pvValor) const
{
    for (const TkvOrigemArgumento &LOrigem : FaOrigens)
        if (psCampo.compare(QLatin1String(LOrigem.sCampo), Qt::CaseInsensitive) == 0) {
            // A fixed value counts as found even when it is a null variant.
            if (!LOrigem.sOrigem) {
                pvValor = LOrigem.vValor;
                return true;
            }
            // The replacement name is read from the row itself, not looked up in FaOrigens again,
            // so origins do not chain.
            return FLinha.Valor(QLatin1String(LOrigem.sOrigem), pvValor);
        }
    return FLinha.Valor(psCampo, pvValor);
}

// The comparison is case-sensitive, and an unknown name throws, so a sub-editor that declares a
// wrong procedure fails in its constructor. DeclaraLista keeps the address of the result, so the
// member table must outlive the sub-editor.
const TkvMembroPacote &MembroPkgpessoa(const char *psNome)
{
    for (const TkvMembroPacote &LMembro : TPkgpessoa::Membros())
        if (std::strcmp(LMembro.sNome, psNome) == 0)
            return LMembro;
    throw EkvErroDataSet(QStringLiteral("PKGPESSOA não declara %1").arg(QLatin1String(psNome)));
}

TFGXR_ListaPessoa::TFGXR_ListaPessoa(QObject *poDono, QList<TkvColunaGrade> paColunas, QStringList pslSimNao,
                                     QString psProcura)
    : T_FormPesquisa(poDono)
    , FaColunas(std::move(paColunas))
    , FslSimNao(std::move(pslSimNao))
    , FsProcura(std::move(psProcura))
{
    SetGravaLayout(false);
    SetFocoGridAuto(false);
    SetEmpresaFiltroVisivel(false);
}

QWidget *TFGXR_ListaPessoa::PainelGrade() const
{
    return findChild<QWidget *>(QStringLiteral("cxGPesq"));
}

void TFGXR_ListaPessoa::AjustaColunas()
{
    TkvGridDBTableView *LpGrade = Grade();
    LpGrade->DefineColunas(FaColunas);
    // Working from left to right leaves the positions already filled undisturbed. With A, B
    // declared and X, B, A on screen, A moves from 2 to 0 (A, X, B), then B from 2 to 1 (A, B, X).
    // The visual index is read afresh for each column because earlier moves shift it.
    for (int LiPosicao = 0; LiPosicao < FaColunas.size(); ++LiPosicao) {
        const int LiColuna = LpGrade->Coluna(FaColunas[LiPosicao].sCampo);
        if (LiColuna >= 0)
            LpGrade->header()->moveSection(LpGrade->header()->visualIndex(LiColuna), LiPosicao);
    }
    // This runs after every refresh, so a column that already has a delegate is left alone; Qt
    // does not delete a delegate that is replaced, and they would pile up.
    for (const QString &LsCampo : FslSimNao)
        if (const int LiColuna = LpGrade->Coluna(LsCampo); LiColuna >= 0 && !LpGrade->itemDelegateForColumn(LiColuna))
            LpGrade->setItemDelegateForColumn(LiColuna, new TkvColunaSimNao(LpGrade));
    if (!FsProcura.isEmpty())
        if (const int LiColuna = LpGrade->Coluna(FsProcura); LiColuna >= 0)
            LpGrade->SetColunaProcura(LiColuna);
}

TdmGXR_SubEditorPessoa::TdmGXR_SubEditorPessoa(QObject *AOwner) : T_dmGeral(AOwner)
{
    QPesquisa->SetCachedUpdates(true);
    QPesquisa->DeclareVariable(QStringLiteral("codpessoa"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *poDataSet, QChar pcAcao, bool &pbAplicado, QString &psRowId) {
        AplicaLinha(poDataSet, pcAcao, pbAplicado, psRowId);
    });
    // The lambda calls NovoRegistro when a row is created, not now, so the override of the derived
    // class runs although the handler is set in the base constructor.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *) { NovoRegistro(); });
}

// If the host's container was destroyed first, it took the panel with it and the QPointer is null,
// which makes the delete a no-op.
TdmGXR_SubEditorPessoa::~TdmGXR_SubEditorPessoa()
{
    // The grid lives in the host's container but belongs to the hidden list form.
    delete FpPainel.data();
}

void TdmGXR_SubEditorPessoa::DeclaraLista(const QString &psSQL, const char *psProcedimento,
                                          std::vector<TkvOrigemArgumento> paOrigens)
{
    QPesquisa->SetSQL(psSQL);
    FpMembro = &MembroPkgpessoa(psProcedimento);
    FaOrigens = std::move(paOrigens);
}

void TdmGXR_SubEditorPessoa::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FbModal = true;
    FsTipoPesquisa.clear();
    FbMostrarAguarde = false;
    // The list is the cache: an edit form's save must not read it again from the database.
    FbAtualizaRegistro = false;
}

// The code is bound at each open, so pointing the list at another person takes just a new
// FiCodPessoa and a reopen.
void TdmGXR_SubEditorPessoa::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QPesquisa->SetVariable(QStringLiteral("codpessoa"), FiCodPessoa);
}

void TdmGXR_SubEditorPessoa::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    if (TFGXR_ListaPessoa *LpForm = FormLista())
        LpForm->AjustaColunas();
}

TFGXR_ListaPessoa *TdmGXR_SubEditorPessoa::FormLista() const
{
    return qobject_cast<TFGXR_ListaPessoa *>(FoFormPesq.data());
}

TkvGridDBTableView *TdmGXR_SubEditorPessoa::Grade() const
{
    TFGXR_ListaPessoa *LpForm = FormLista();
    return LpForm ? LpForm->Grade() : nullptr;
}

void TdmGXR_SubEditorPessoa::Instala(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura)
{
    // Both values are stored before Apresenta, so they are in place by the time the list opens.
    FiCodPessoa = piCodPessoa;
    FbBloqueiaEdicao = pbSomenteLeitura;
    Apresenta();
    TFGXR_ListaPessoa *LpForm = FormLista();
    if (!LpForm)
        return;
    LpForm->hide();
    FpPainel = LpForm->PainelGrade();
    if (poLocal && FpPainel) {
        QLayout *LpLayout = poLocal->layout();
        if (!LpLayout) {
            LpLayout = new QVBoxLayout(poLocal);
            LpLayout->setContentsMargins(0, 0, 0, 0);
        }
        // Adding the panel to the layout reparents it to the host's container. PainelGrade can no
        // longer find it under the form after that, which is why FpPainel keeps it.
        LpLayout->addWidget(FpPainel);
    }
    FinalizaApresentacao(true);
}

void TdmGXR_SubEditorPessoa::AtualizaPessoa(int piCodPessoa)
{
    FiCodPessoa = piCodPessoa;
    QPesquisa->Close();
    Atualizar(true);
}

// The code is taken again here because it may not have existed when the list was installed: a list
// opened with 0 and applied with 57 writes its rows for person 57.
void TdmGXR_SubEditorPessoa::AplicarMudancas(int piCodPessoa)
{
    FiCodPessoa = piCodPessoa;
    QPesquisa->ApplyUpdates();
}

void TdmGXR_SubEditorPessoa::ConfirmaMudancas()
{
    QPesquisa->CommitUpdates();
}

void TdmGXR_SubEditorPessoa::AplicaLinha(TkvOracleDataSet *poDataSet, QChar pcAcao, bool &pbAplicado,
                                         QString &psNovoRowId)
{
    pbAplicado = true;
    // Any other action is reported as applied without a write.
    if (pcAcao != QLatin1Char('I') && pcAcao != QLatin1Char('U') && pcAcao != QLatin1Char('D'))
        return;
    if (!FpMembro || !poDataSet->Session())
        throw EkvErroDataSet(QStringLiteral("O conjunto de dados não tem sessão"));
    // The owner is the host's record, whatever code the row was read with.
    std::vector<TkvOrigemArgumento> LaOrigens = FaOrigens;
    // The owner goes into a copy, so FaOrigens does not grow with each row. It is added last, and
    // since the first match wins, a CODPESSOA origin declared by the member would take precedence.
    LaOrigens.push_back({"CODPESSOA", nullptr, FiCodPessoa});
    TkvLinhaComOrigens LLinha(*poDataSet, LaOrigens);
    pbAplicado = TkvGravacaoPacote(*FpMembro).Aplica(*poDataSet->Session(), pcAcao, LLinha, psNovoRowId);
}

// Acts when the current row carries the flag and clears it in the others. With flags 1, 0, 1 and
// the cursor on row 3, row 1 becomes 0, row 2 is not touched and so gains no pending change, and
// row 3 keeps its 1.
void TdmGXR_SubEditorPessoa::PadraoUnico()
{
    const QString LsCampo = CampoPadrao();
    TkvCampo *LpPadrao = LsCampo.isEmpty() ? nullptr : QPesquisa->FindField(LsCampo);
    if (!LpPadrao || QPesquisa->IsEmpty() || LpPadrao->AsInteger() != 1)
        return;
    const int LiAtual = QPesquisa->RecNo();
    // Bound controls stay still while the cursor walks the list; it is back on its row before they
    // are enabled again.
    QPesquisa->DisableControls();
    for (int LiLinha = 1; LiLinha <= QPesquisa->RecordCount(); ++LiLinha) {
        if (LiLinha == LiAtual)
            continue;
        QPesquisa->SetRecNo(LiLinha);
        if (LpPadrao->AsInteger() != 0) {
            QPesquisa->Edit();
            LpPadrao->SetValue(0);
            QPesquisa->Post();
        }
    }
    QPesquisa->SetRecNo(LiAtual);
    QPesquisa->EnableControls();
}

void TdmGXR_SubEditorPessoa::Inserir()
{
    T_dmGeral::Inserir();
    // Browse state means the edit has ended. With a row still open, PadraoUnico would move the
    // cursor away from it.
    if (QPesquisa->State() == dsBrowse)
        PadraoUnico();
}

void TdmGXR_SubEditorPessoa::Editar()
{
    T_dmGeral::Editar();
    if (QPesquisa->State() == dsBrowse)
        PadraoUnico();
}

namespace kvControlesPessoa {

// textEdited is emitted for user input but not for setText, so the handler does not trigger
// itself. setText sends the cursor to the end, hence the restore: typing b between A and C leaves
// the cursor at 2, not 3.
void Maiusculas(QLineEdit *poEdit)
{
    QObject::connect(poEdit, &QLineEdit::textEdited, poEdit, [poEdit](const QString &psTexto) {
        if (psTexto != psTexto.toUpper()) {
            const int LiCursor = poEdit->cursorPosition();
            poEdit->setText(psTexto.toUpper());
            poEdit->setCursorPosition(LiCursor);
        }
    });
}

void Minusculas(QLineEdit *poEdit)
{
    QObject::connect(poEdit, &QLineEdit::textEdited, poEdit, [poEdit](const QString &psTexto) {
        if (psTexto != psTexto.toLower()) {
            const int LiCursor = poEdit->cursorPosition();
            poEdit->setText(psTexto.toLower());
            poEdit->setCursorPosition(LiCursor);
        }
    });
}

// The lookup is created without a parent; the caller must place it in a layout or otherwise own
// it.
TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo, TkvOracleSession *poSessao)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetConstanteGrupo(piGrupo);
    LpLookup->SetConstanteView(QStringLiteral("GLB_CONSTANTE"));
    LpLookup->SetSessaoORCL(poSessao);
    return LpLookup;
}

// Gives null when the owner is not a search controller or has no edit dataset, so callers must
// allow for a missing session.
TkvOracleSession *SessaoDoDono(QObject *poDono)
{
    auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDono);
    return LpDados && LpDados->DataSetEdit() ? LpDados->DataSetEdit()->Session() : nullptr;
}

}  // namespace kvControlesPessoa

bool kvControlesPessoa::EnterComoTab(QWidget *poJanela, QKeyEvent *poEvento)
{
    if (poEvento->key() != Qt::Key_Return && poEvento->key() != Qt::Key_Enter)
        return false;
    QWidget *LpFoco = QApplication::focusWidget();
    if (qobject_cast<QAbstractItemView *>(LpFoco) || qobject_cast<QPlainTextEdit *>(LpFoco)
        || qobject_cast<QTextEdit *>(LpFoco))
        return false;
    // QWidget handles a Tab key press by moving the focus to the next child, so sending one to the
    // window reuses its tab order. sendEvent is synchronous, which lets the event live on the
    // stack.
    QKeyEvent LTab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(poJanela, &LTab);
    return true;
}
