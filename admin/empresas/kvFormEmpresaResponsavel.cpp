/*
 * Runs the dialog for one responsible person over the current row of QResponsavel, which belongs
 * to the company's data module. The constructor binds the controls and, depending on the action,
 * appends a row or puts the current one in edit; the first show then creates the phone and
 * document lists. While inserting, ValidarDocumento may turn the row into a person already
 * registered, and TrocarDocumento starts over. Gravar and Excluir commit and set FbAlterou, which
 * Execute returns. Closing goes through done, which cancels a pending row and frees the lists.
 */
#include "kvFormEmpresaResponsavel.h"

#include "PCTB_Empresa.h"
#include "kvEmpresaControles.h"

#include "FORMBaseCadastro.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_documentos.h"
#include "gxr_telefone.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using kvEmpresaControles::Data;
using kvEmpresaControles::Texto;

namespace {

// An empty place in the layout, filled by a sub-editor only at the first show; the minimum height
// keeps its room until then.
QWidget *Local(const char *psNome)
{
    auto *LpLocal = new QWidget;
    LpLocal->setObjectName(QLatin1String(psNome));
    LpLocal->setMinimumHeight(110);
    return LpLocal;
}

}  // namespace

// The initializer list already reads poDados for the session, so it and its QResponsavel must
// exist. They must also outlive the dialog, whose destructor reaches the lists through it.
TkvFormEmpresaResponsavel::TkvFormEmpresaResponsavel(TdmPCTB_Empresa *poDados, TkvTipoAcaoCadastro peAcao, QWidget *poPai)
    : QDialog(poPai)
    , edCPF(new TkvEditCPF_CNPJDB)
    , edNome(Texto("edNome", 200, false))
    , edApelido(Texto("edApelido", 100, true))
    , liDados(new QGroupBox(QStringLiteral("Dados pessoais")))
    , edConsTpResponsab(kvControlesPessoa::Constante("edConsTpResponsab", 18, poDados->QResponsavel->Session()))
    , edEmail(Texto("edEmail", 200, true))
    , edDtInicio(Data("edDtInicio", true))
    , edDtTermino(Data("edDtTermino", true))
    , liTelefones(Local("liTelefones"))
    , liDocumentos(Local("liDocumentos"))
    , btnGravar(new QPushButton(QStringLiteral("Gravar")))
    , btnCancelar(new QPushButton(QStringLiteral("Cancelar")))
    , btnExcluir(new QPushButton(QStringLiteral("Excluir")))
    , btnValidarDocumento(new QPushButton(QStringLiteral("Validar documento")))
    , FpDados(poDados)
    , FeAcao(peAcao)
    , dsDados(new TkvFonteDados(this))
{
    setObjectName(QStringLiteral("kvFormEmpresaResponsavel"));
    setModal(true);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edCPF->SetTipoEdicao(eteCPF);
    liDados->setObjectName(QStringLiteral("liDados"));
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnValidarDocumento->setObjectName(QStringLiteral("btnValidarDocumento"));
    edConsTpResponsab->Abrir(kvfaAbrir);
    edNome->setMinimumWidth(360);

    auto *LpRaiz = new QVBoxLayout(this);
    auto *LpDocumento = new QHBoxLayout;
    auto *LpItensTopo = new QFormLayout;
    LpItensTopo->addRow(QStringLiteral("CPF:"), edCPF);
    LpDocumento->addLayout(LpItensTopo);
    LpDocumento->addWidget(btnValidarDocumento);
    LpDocumento->addStretch();
    LpRaiz->addLayout(LpDocumento);
    auto *LpItens = new QFormLayout;
    LpItens->addRow(QStringLiteral("Nome completo:"), edNome);
    LpItens->addRow(QStringLiteral("Nome para tratamento:"), edApelido);
    LpRaiz->addLayout(LpItens);
    auto *LpDados = new QFormLayout(liDados);
    LpDados->addRow(QStringLiteral("Tipo:"), edConsTpResponsab);
    LpDados->addRow(QStringLiteral("email:"), edEmail);
    LpDados->addRow(QStringLiteral("Dt.Início:"), edDtInicio);
    LpDados->addRow(QStringLiteral("Dt.Término:"), edDtTermino);
    LpDados->addRow(QStringLiteral("Telefones:"), liTelefones);
    LpDados->addRow(QStringLiteral("Documentos:"), liDocumentos);
    LpRaiz->addWidget(liDados);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    for (QPushButton *LpBotao : {btnExcluir, btnGravar, btnCancelar}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them instead of serving as Tab in keyPressEvent.
        LpBotao->setAutoDefault(false);
        LpBotoes->addWidget(LpBotao);
    }
    btnValidarDocumento->setAutoDefault(false);
    LpRaiz->addLayout(LpBotoes);

    dsDados->SetDataSet(FpDados->QResponsavel);
    dsDados->Liga(edCPF, QStringLiteral("V_CPFCOMPLETO"));
    dsDados->Liga(edNome, QStringLiteral("V_NOME"));
    dsDados->Liga(edApelido, QStringLiteral("V_APELIDO"));
    dsDados->Liga(edConsTpResponsab, QStringLiteral("CONSTPRESPONSAB"), QStringLiteral("V_TPRESPONSABILIDADE"));
    dsDados->Liga(edEmail, QStringLiteral("EMAIL"));
    dsDados->Liga(edDtInicio, QStringLiteral("DTINICIO"));
    dsDados->Liga(edDtTermino, QStringLiteral("DTTERMINO"));

    // The action's number is the index, so the order here must follow TkvTipoAcaoCadastro. qBound
    // holds a value outside 0 to 4 to the nearest end: 7 would give "Imprimir".
    static const char *const LaVerbos[] = {"Incluindo", "Alterando", "Excluir", "Consultando", "Imprimir"};
    setWindowTitle(QStringLiteral("%1 responsável").arg(QLatin1String(LaVerbos[qBound(0, int(FeAcao), 4)])));
    const bool LbGrava = FeAcao == tacIncluir || FeAcao == tacEditar;
    // Only these two actions make the row writable; the others show it as it stands.
    if (FeAcao == tacIncluir) {
        FpDados->QResponsavel->Append();
    } else if (FeAcao == tacEditar) {
        T_FormCadastro::EditaRegistro(*FpDados->QResponsavel);
        FpDados->QResponsavel->FieldByName(QStringLiteral("EDITANDO")).SetValue(1);
    }
    dsDados->SetAutoEdit(LbGrava);
    // Loading comes after Append or the edit, so the controls show the row being worked on and not
    // the one that was current before.
    dsDados->Carrega();
    if (FeAcao == tacConsultar)
        btnCancelar->setText(QStringLiteral("Retornar"));
    btnExcluir->setVisible(FeAcao == tacExcluir);
    btnGravar->setVisible(LbGrava);
    // The CPF decides which person the row stands for, so it and the button that looks it up are
    // open only while inserting.
    edCPF->setEnabled(FeAcao == tacIncluir);
    btnValidarDocumento->setEnabled(FeAcao == tacIncluir);
    for (QWidget *LpEdit : std::initializer_list<QWidget *>{edNome, edApelido})
        LpEdit->setEnabled(LbGrava);

    // One button plays two parts, and FbValidado tells which: look the CPF up, or give it up and
    // start again.
    connect(btnValidarDocumento, &QPushButton::clicked, this, [this] {
        if (FbValidado)
            TrocarDocumento();
        else
            ValidarDocumento();
    });
    connect(btnGravar, &QPushButton::clicked, this, &TkvFormEmpresaResponsavel::Gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &TkvFormEmpresaResponsavel::Excluir);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Covers a dialog destroyed without passing through done. After a normal close the lists are
// already gone and this second call finds nothing to free.
TkvFormEmpresaResponsavel::~TkvFormEmpresaResponsavel() { LiberaSubEditores(); }

bool TkvFormEmpresaResponsavel::Execute(TdmPCTB_Empresa *poDados, TkvTipoAcaoCadastro AAcao)
{
    // The dialog lives only for this call. exec returns after it closes, and the flag is read
    // before the object is destroyed.
    TkvFormEmpresaResponsavel LForm(poDados, AAcao, QApplication::activeWindow());
    LForm.exec();
    return LForm.FbAlterou;
}

void TkvFormEmpresaResponsavel::showEvent(QShowEvent *pEvento)
{
    QDialog::showEvent(pEvento);
    // A dialog can receive more than one show event. Without this guard a second pair of lists
    // would be created and replace the pointers to the first.
    if (FbAtivado)
        return;
    FbAtivado = true;
    const bool LbSomenteLeitura = FeAcao != tacIncluir && FeAcao != tacEditar;
    // Disabling the group also disables what is inside it, including the places that hold the two
    // lists.
    liDados->setEnabled(!LbSomenteLeitura);
    edCPF->setFocus();
    // A new person has no code yet, so the lists start with 0 until ValidarDocumento finds one.
    const int LiCodigo = FeAcao == tacIncluir ? 0 : int(FpDados->QResponsavel->FieldByName(QStringLiteral("CODRESPONSAVEL")).AsInteger());
    FpDados->FpTelefoneResponsavel = TdmGXR_telefone::CriaTelefone(liTelefones, LiCodigo, LbSomenteLeitura);
    FpDados->FpDocumentosResponsavel =
        TdmGXR_Documentos::CriaDocumentos(liDocumentos, LiCodigo, false, false, false, false, false, true, LbSomenteLeitura);
}

void TkvFormEmpresaResponsavel::ValidarDocumento()
{
    // An invalid CPF ends here, with the field still open and FbValidado unchanged.
    if (!edCPF->DocumentoValido())
        return;
    TkvOracleDataSet &LDados = *FpDados->QResponsavel;
    TkvOracleQuery LConsulta;
    LConsulta.SetSession(LDados.Session());
    // Typed and stored documents pass through the same function, so both are compared in the same
    // form. If several people share the document, the one with the lowest CodPessoa is used, since
    // only the first row is read. The inner query gives a single address: highest v_consPadrao
    // first, then lowest Item.
    LConsulta.SetSQL(QStringLiteral(
        "SELECT p.CodPessoa, p.Nome, p.Apelido, (SELECT i.DescInternet FROM vw_glb_pessoainternet i "
        "WHERE i.CodPessoa = p.CodPessoa AND i.consTpInternet = 171 ORDER BY i.v_consPadrao DESC, i.Item LIMIT 1) "
        "FROM glb_pessoa p WHERE pkgkova.kvonlydigits(p.Documento) = pkgkova.kvonlydigits(:DOCUMENTO) "
        "ORDER BY p.CodPessoa"));
    LConsulta.SetVariable(QStringLiteral("DOCUMENTO"), edCPF->text());
    LConsulta.Execute();
    if (!LConsulta.Eof()) {
        // The responsible is that person, with his phones and documents.
        const int LiCodigo = int(LConsulta.Field(0).toLongLong());
        // The fields are set before Carrega, which brings them to the controls, so the registered
        // name, form of address and email replace what was typed. Without a match this block is
        // skipped and the typed data stays, as for a new person.
        LDados.FieldByName(QStringLiteral("CODRESPONSAVEL")).SetValue(LiCodigo);
        LDados.FieldByName(QStringLiteral("V_NOME")).SetValue(LConsulta.Field(1));
        LDados.FieldByName(QStringLiteral("V_APELIDO")).SetValue(LConsulta.Field(2));
        LDados.FieldByName(QStringLiteral("EMAIL")).SetValue(LConsulta.Field(3));
        dsDados->Carrega();
        if (FpDados->FpTelefoneResponsavel)
            FpDados->FpTelefoneResponsavel->AtualizaPessoa(LiCodigo);
        if (FpDados->FpDocumentosResponsavel)
            FpDados->FpDocumentosResponsavel->AtualizaPessoa(LiCodigo);
    }
    // The CPF is locked whether or not a person was found, so it cannot drift away from the person
    // the row now stands for.
    edCPF->setEnabled(false);
    btnValidarDocumento->setText(QStringLiteral("Trocar documento"));
    FbValidado = true;
    edNome->setFocus();
}

void TkvFormEmpresaResponsavel::TrocarDocumento()
{
    TkvOracleDataSet &LDados = *FpDados->QResponsavel;
    // Cancelling drops the whole pending row, including the code and names copied from a known
    // person. The fresh row starts without them, and so do the controls after Carrega.
    LDados.Cancel();
    LDados.Append();
    dsDados->Carrega();
    // The casts give both pointers the common base type that the braced list needs. Code 0 puts
    // the lists back as they were for a new person.
    for (TdmGXR_SubEditorPessoa *LpSub : {static_cast<TdmGXR_SubEditorPessoa *>(FpDados->FpTelefoneResponsavel.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FpDados->FpDocumentosResponsavel.data())})
        if (LpSub)
            LpSub->AtualizaPessoa(0);
    edCPF->setEnabled(true);
    btnValidarDocumento->setText(QStringLiteral("Validar documento"));
    FbValidado = false;
    edCPF->setFocus();
}

void TkvFormEmpresaResponsavel::Gravar()
{
    TkvOracleDataSet &LDados = *FpDados->QResponsavel;
    // The name is trimmed before the test, so one made only of spaces counts as missing. Nothing
    // has been sent yet, and the dialog stays open.
    if (!edConsTpResponsab->Validador().Valido() || edNome->text().trimmed().isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Antes de gravar, corrigir os campos abaixo:"),
                            QStringLiteral("<ul><li>Informe o nome completo e o tipo do responsável.</li></ul>"));
        return;
    }
    try {
        // Post and Commit share one try block, so a refusal by either is rolled back and reported,
        // and the dialog stays open for another attempt.
        LDados.Post();
        LDados.Commit();
    } catch (const std::exception &E) {
        LDados.Rollback();
        TFkvMensagem::ErroSistema(windowTitle(), E);
        return;
    }
    // The lists are confirmed only once the row has been committed. A refusal returns above
    // without touching their pending changes, which wait for the next attempt.
    for (TdmGXR_SubEditorPessoa *LpSub : {static_cast<TdmGXR_SubEditorPessoa *>(FpDados->FpTelefoneResponsavel.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FpDados->FpDocumentosResponsavel.data())})
        if (LpSub)
            LpSub->ConfirmaMudancas();
    // Set before accept, which closes the dialog. done then sees Accepted and does not cancel the
    // row.
    FbAlterou = true;
    accept();
}

void TkvFormEmpresaResponsavel::Excluir()
{
    if (!TFkvMensagem::Excluir(QStringLiteral("Excluir responsável"), QStringLiteral("Confirma a exclusão deste responsavel?"),
                               QString()))
        return;
    TkvOracleDataSet &LDados = *FpDados->QResponsavel;
    try {
        // The deletion counts only after the commit. On failure it is rolled back, FbAlterou stays
        // as it was and the dialog remains open.
        LDados.Delete();
        LDados.Commit();
    } catch (const std::exception &E) {
        LDados.Rollback();
        TFkvMensagem::ErroSistema(windowTitle(), E);
        return;
    }
    FbAlterou = true;
    accept();
}

void TkvFormEmpresaResponsavel::keyPressEvent(QKeyEvent *pEvento)
{
    if (pEvento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // A key that EnterComoTab reports as handled must not reach QDialog, which would give Enter
    // its own meaning.
    if (!kvControlesPessoa::EnterComoTab(this, pEvento))
        QDialog::keyPressEvent(pEvento);
}

void TkvFormEmpresaResponsavel::done(int piResultado)
{
    TkvOracleDataSet &LDados = *FpDados->QResponsavel;
    // Leaving without saving must not leave the shared data set in the middle of an edit or
    // insert, since the data module goes on using it.
    if (piResultado != QDialog::Accepted && (LDados.State() == dsEdit || LDados.State() == dsInsert))
        LDados.Cancel();
    LiberaSubEditores();
    QDialog::done(piResultado);
}

void TkvFormEmpresaResponsavel::LiberaSubEditores()
{
    // The lists were built inside this dialog, but the pointers to them live in the data module.
    // Running twice relies on those pointers becoming null when the objects die.
    delete FpDados->FpTelefoneResponsavel.data();
    delete FpDados->FpDocumentosResponsavel.data();
}
