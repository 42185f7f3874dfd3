/*
 * Maintains the dictionary of tables: a list of entries, each with its flags and its columns. The
 * data module writes a new entry through one package procedure and changes or deletions through
 * another, then reads back the key of a new row. The edit form shows the columns as a detail and
 * keeps them and five of the flags locked until the entry exists. Column actions go from its grid
 * to camposAcao, which opens the column dialog on the same data set. Closing the form detaches the
 * grid and reopens the columns.
 */
#include "GXR_Dicionarios.h"

#include "KOVALookupComboBox.h"
#include "Pkgglb.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleQuery.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>

static TkvRegistraClasse<TdmGXR_Dicionarios> GRegistro;

TdmGXR_Dicionarios::TdmGXR_Dicionarios(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QCampos(kvNovoDetalhe(this, "QCampos",
                            QStringLiteral("SELECT c.* FROM vw_glb_dicionariocampo c WHERE c.CodDicionario = :CODDICIONARIO "
                                           "ORDER BY c.CodItem"),
                            QStringLiteral("CODDICIONARIO")))
{
    setObjectName(QStringLiteral("dmGXR_Dicionarios"));
    // The system table is read both as code and as name: the code serves the combo of the edit
    // form, and the name serves the list and the insert handler below.
    DefineLista(QStringLiteral("c.CodDicionario, c.NomeTabela, c.NomeCampoChave, c.CodTabelaSistema, c.TabelaSistema, "
                               "c.CampoDescricao, c.Descricao, c.ConsPossuiFilha, c.ConsPossuiPai, c.ConsUsaRowID, "
                               "c.ConsMostraLog, c.ConsMostraDoc, c.ConsMostraFup, c.BoolEditavel"),
                QStringLiteral("vw_glb_dicionario"), QStringLiteral("c.NomeTabela"), QStringLiteral("CodDicionario"));
    SetColunas({{"CODDICIONARIO", "ID", 60},           {"NOMETABELA", "Tabela do dicionário", 190},
                {"NOMECAMPOCHAVE", "Campo chave", 130}, {"CODTABELASISTEMA", "ID Tabela", 70},
                {"TABELASISTEMA", "Tabela base do histórico", 170}, {"CAMPODESCRICAO", "Campo descrição", 130},
                {"DESCRICAO", "Descrição", 220},        {"CONSPOSSUIFILHA", "Tem Filha", 65},
                {"CONSPOSSUIPAI", "Tem Pai", 65},       {"CONSUSAROWID", "Usa RowID", 70},
                {"CONSMOSTRALOG", "Mostra Log", 75},    {"CONSMOSTRADOC", "Usa Anexos", 75},
                {"CONSMOSTRAFUP", "Usa Followup", 85},  {"BOOLEDITAVEL", "Editável", 65}});
    // A new entry only through DICIONARIOADD (named by the system table and the table's
    // names); its key is read back by its table's name. Changes and deletes: DICIONARIOCAD.
    const TkvMembroPacote *LpAdd = &kvMembro(TPkgglb::Membros(), "DICIONARIOADD");
    const TkvEventoApplyRecord LCad = kvEventoGravacao(kvMembro(TPkgglb::Membros(), "DICIONARIOCAD"));
    // The handler runs long after the constructor has returned, so it captures by value. LpAdd is
    // copied as a bare pointer, which requires the package's member table to live as long as this
    // module.
    QPesquisa->SetOnApplyRecord([LpAdd, LCad](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        // Whatever is not an insert goes straight to DICIONARIOCAD, which takes the row under its
        // own field names.
        if (Action != u'I') {
            LCad(Sender, Action, Applied, NewRowId);
            return;
        }
        // DICIONARIOADD names some parameters differently from the fields of the row, so the
        // values are supplied again under its names. A table typed into NOMETABELA, for example,
        // is passed as NOMETABELADICIONARIO.
        TkvLinhaSubstituida LLinha(*Sender);
        const auto LCampo = [Sender](const char *psCampo) { return Sender->FieldByName(QLatin1String(psCampo)).AsVariant(); };
        // The procedure takes the system table by name, so the text field is passed and not the
        // code chosen in the combo.
        LLinha.Substitui(QStringLiteral("NOMETABELASISTEMA"), LCampo("TABELASISTEMA"));
        LLinha.Substitui(QStringLiteral("NOMETABELADICIONARIO"), LCampo("NOMETABELA"));
        LLinha.Substitui(QStringLiteral("NOMECAMPODESCRICAO"), LCampo("CAMPODESCRICAO"));
        LLinha.Substitui(QStringLiteral("POSSUIFILHA"), LCampo("CONSPOSSUIFILHA"));
        LLinha.Substitui(QStringLiteral("POSSUIPAI"), LCampo("CONSPOSSUIPAI"));
        // The row has to be written before the query below can find its key.
        Applied = TkvGravacaoPacote(*LpAdd).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        TkvOracleQuery LChave;
        // Oracle shows uncommitted rows to the session that wrote them and to no other, so the key
        // must be read in the same session as the insert.
        LChave.SetSession(Sender->Session());
        // The typed name is compared in upper case: entering pedido finds the row stored as
        // PEDIDO. The table's name identifies the entry here, as its key is not known yet.
        LChave.SetSQL(QStringLiteral("SELECT CodDicionario, ROWID FROM vw_glb_dicionario WHERE NomeTabela = upper(:TABELA)"));
        LChave.SetVariable(QStringLiteral("TABELA"), LCampo("NOMETABELA"));
        LChave.Execute();
        // Gives the data set the key and the ROWID of the stored row, so that the record on screen
        // stands for it from now on. If no row is found, both keep the values they had.
        if (!LChave.Eof()) {
            Sender->FieldByName(QStringLiteral("CODDICIONARIO")).SetValue(LChave.Field(QStringLiteral("CODDICIONARIO")));
            NewRowId = LChave.FieldAsString(QStringLiteral("ROWID"));
        }
    });
    // The flags start at 0 instead of null. The first two are passed to DICIONARIOADD, and the
    // other five can't be edited on a new entry, so this is the value the user sees there.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        for (const char *LsCampo : {"CONSPOSSUIFILHA", "CONSPOSSUIPAI", "CONSUSAROWID", "CONSMOSTRALOG", "CONSMOSTRADOC",
                                    "CONSMOSTRAFUP", "BOOLEDITAVEL"})
            Sender->FieldByName(QLatin1String(LsCampo)).SetValue(0);
    });
    // The query reads a view, so the table behind it and its key column are named here.
    QCampos->SetTabelaBase(QStringLiteral("GLB_DICIONARIOCAMPO"));
    QCampos->SetCampoChave(QStringLiteral("IDDICIONARIOCAMPO"));
    // The column dialog has no field for the entry, so its key is added to the row when it is
    // written.
    QCampos->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "DICIONARIOITEMCAD"), [this](TkvLinhaSubstituida &pLinha) {
        pLinha.Substitui(QStringLiteral("CODDICIONARIO"), ChaveAtual());
    }));
    // A new column starts visible in grids and without logging; the dialog lets the user change
    // both.
    QCampos->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CONSLOGAR")).SetValue(0);
        Sender->FieldByName(QStringLiteral("CONSVISIVEL")).SetValue(1);
    });
}

void TdmGXR_Dicionarios::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Dicionarios>());
    SetClasseFormCadastro(ClasseForm<TFGXR_Dicionarios_Cadastro>());
    SetNomeObjeto(QStringLiteral("Dicionarios"));
}

// Reads the columns of the current entry again. The edit form calls it when it is prepared and
// once more when it closes.
void TdmGXR_Dicionarios::AbreCampos()
{
    kvAbreDetalhe(QCampos, QPesquisa, QStringLiteral("CODDICIONARIO"), ChaveAtual());
}

void TdmGXR_Dicionarios::camposAcao(TkvTipoAcaoCadastro piAcao)
{
    // The columns take their CODDICIONARIO from ChaveAtual(), so an entry without a key can't
    // receive any. Including works on an empty list, while changing and deleting need a row.
    if (!QCampos->Active() || ChaveAtual().isNull() || (piAcao != tacIncluir && QCampos->IsEmpty()))
        return;
    // The columns grid sits in the edit form, not in the list, so that is the form looked up;
    // without it the dialog gets no grid.
    auto *LpForm = qobject_cast<TFGXR_Dicionarios_Cadastro *>(FoFormEdicao.data());
    kvEditaDetalhe<TFGXR_Dicionarios_CadastroCampo>(LpForm ? LpForm->grCampos : nullptr, piAcao, QCampos);
}

TFGXR_Dicionarios::TFGXR_Dicionarios(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXR_Dicionarios"));
}

namespace {
TkvSimNaoComboBoxDB *SimNao()
{
    auto *LpCombo = new TkvSimNaoComboBoxDB;
    LpCombo->setFixedWidth(90);
    return LpCombo;
}
// piTamanho limits the number of characters and pbVazio says whether the field may stay empty:
// Texto(100, false) gives a field of up to 100 characters that has to be filled.
TkvTextEdit *Texto(int piTamanho, bool pbVazio)
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setMaxLength(piTamanho);
    LpEdit->Validador().SetPodeVazio(pbVazio);
    return LpEdit;
}
}  // namespace

TFGXR_Dicionarios_Cadastro::TFGXR_Dicionarios_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodDicionario(Texto(10, true))
    , edNomeTabela(Texto(100, false))
    , edNomeCampoChave(Texto(100, true))
    , edCodTabelaSistema(new TkvComboBoxLookup)
    , edCampoDescricao(Texto(100, true))
    , edDescricao(Texto(200, true))
    , edConsPossuiFilha(SimNao())
    , edConsPossuiPai(SimNao())
    , edConsUsaRowID(SimNao())
    , edConsMostraLog(SimNao())
    , edConsMostraDoc(SimNao())
    , edConsMostraFup(SimNao())
    , edBoolEditavel(SimNao())
    , grCampos(new TkvGradeDetalhe(QStringLiteral("Campos:"), "grCampos",
                                   {{"IDDICIONARIOCAMPO", "ID", 60}, {"CODITEM", "Item", 50},
                                    {"NOMECOLUNA", "Coluna", 150}, {"DESCRICAO", "Descrição", 180},
                                    {"CONSLOGAR", "Gerar Log", 70}, {"CONSVISIVEL", "Visível em grid", 95},
                                    {"LARGURA", "Largura em grid", 95}, {"EDITOR", "Editor", 200}},
                                   [this](TkvTipoAcaoCadastro peAcao) {
                                       // The module is looked up at the click and not kept, so
                                       // without one the action does nothing.
                                       if (auto *LpDados = qobject_cast<TdmGXR_Dicionarios *>(Dados() ? Dados()->Objeto() : nullptr))
                                           LpDados->camposAcao(peAcao);
                                   }))
{
    setObjectName(QStringLiteral("FGXR_Dicionarios_Cadastro"));
    // The user can't type the key: on a new entry the insert handler fills it in after the row is
    // written.
    edCodDicionario->setReadOnly(true);
    edCodDicionario->setFocusPolicy(Qt::NoFocus);
    edCodDicionario->setFixedWidth(100);
    edNomeTabela->setMinimumWidth(280);
    edDescricao->setMinimumWidth(380);
    edCodTabelaSistema->AplicaSQL(QStringLiteral(
        "SELECT t.CodTabelaSistema AS Codigo, t.Tabela AS \"MOST_Tabela\" FROM vw_glb_tabelasistema t ORDER BY t.Tabela"));
    edCodTabelaSistema->Validador().SetPodeVazio(true);
    // The owner may not be a search controller, or may have no data set under edit yet. The combo
    // gets the session of the edited record when there is one and otherwise keeps the session it
    // has.
    if (auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDono); LpDados && LpDados->DataSetEdit())
        edCodTabelaSistema->SetSessaoORCL(LpDados->DataSetEdit()->Session());
    // These are the five flags locked on a new entry, so they may be empty. The flags for child
    // and parent table are left out, as the insert passes them on.
    for (TkvSimNaoComboBoxDB *LpCombo : {edConsUsaRowID, edConsMostraLog, edConsMostraDoc, edConsMostraFup, edBoolEditavel})
        LpCombo->Validador().SetPodeVazio(true);
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("ID:"), edCodDicionario, "edCodDicionario", "CODDICIONARIO"},
                             {QStringLiteral("Nome da tabela Base:"), edNomeTabela, "edNomeTabela", "NOMETABELA"},
                             {QStringLiteral("Nome do campo chave:"), edNomeCampoChave, "edNomeCampoChave", "NOMECAMPOCHAVE"},
                             {QStringLiteral("Tabela do Sistema:"), edCodTabelaSistema, "edCodTabelaSistema",
                              "CODTABELASISTEMA", "TABELASISTEMA"},
                             {QStringLiteral("Campo Descrição:"), edCampoDescricao, "edCampoDescricao", "CAMPODESCRICAO"},
                             {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                             {QStringLiteral("Possui tabela filha:"), edConsPossuiFilha, "edConsPossuiFilha", "CONSPOSSUIFILHA"},
                             {QStringLiteral("Possui tabela mãe:"), edConsPossuiPai, "edConsPossuiPai", "CONSPOSSUIPAI"},
                             {QStringLiteral("Usa RowID:"), edConsUsaRowID, "edConsUsaRowID", "CONSUSAROWID"},
                             {QStringLiteral("Mostra log de ações:"), edConsMostraLog, "edConsMostraLog", "CONSMOSTRALOG"},
                             {QStringLiteral("Permite anexos:"), edConsMostraDoc, "edConsMostraDoc", "CONSMOSTRADOC"},
                             {QStringLiteral("Usa followup:"), edConsMostraFup, "edConsMostraFup", "CONSMOSTRAFUP"},
                             {QStringLiteral("Editável:"), edBoolEditavel, "edBoolEditavel", "BOOLEDITAVEL"}});
    grCampos->setMinimumHeight(220);
    LayoutCadastro()->addWidget(grCampos, 1);
}

void TFGXR_Dicionarios_Cadastro::_preparaTela()
{
    // The base prepares the form first, so the locks set below are not undone by it.
    T_FormCadastro::_preparaTela();
    if (auto *LpDados = qobject_cast<TdmGXR_Dicionarios *>(Dados() ? Dados()->Objeto() : nullptr)) {
        // Opening the columns before binding them makes the grid start with those of this entry
        // and not of one seen earlier.
        LpDados->AbreCampos();
        grCampos->SetDataSet(LpDados->QCampos);
        // The flags of a new entry are set by a later change (DICIONARIOADD takes none of them).
        for (QWidget *LpControle : std::initializer_list<QWidget *>{edConsUsaRowID, edConsMostraLog, edConsMostraDoc,
                                                                     edConsMostraFup, edBoolEditavel})
            LpControle->setEnabled(TipoAcao() != tacIncluir);
        // A column needs the key of its entry, so the grid is locked until the entry has been
        // saved and is opened for change.
        grCampos->setEnabled(TipoAcao() != tacIncluir);
    }
}

void TFGXR_Dicionarios_Cadastro::closeEvent(QCloseEvent *pEvento)
{
    // The base handles the closing first; the module is then looked up and tested, since the form
    // may have no data at this point.
    T_FormCadastro::closeEvent(pEvento);
    // The columns stay open for the list.
    if (auto *LpDados = qobject_cast<TdmGXR_Dicionarios *>(Dados() ? Dados()->Objeto() : nullptr)) {
        // The grid lets go of the data set before it is reopened, so the new query does not
        // refresh a form that is closing.
        grCampos->SetDataSet(nullptr);
        LpDados->AbreCampos();
    }
}

// Edits one column of an entry. Of the text fields just the column's name is required; item,
// description, width and editor may be empty. The width takes at most five characters, so 99999 is
// the largest whole number that fits. The two flags are not marked as optional, but a new row
// brings values for both.
TFGXR_Dicionarios_CadastroCampo::TFGXR_Dicionarios_CadastroCampo(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edIDDicionarioCampo(Texto(10, true))
    , edCodItem(Texto(5, true))
    , edNomeColuna(Texto(100, false))
    , edDescricao(Texto(200, true))
    , edConsLogar(SimNao())
    , edConsVisivel(SimNao())
    , edLargura(Texto(5, true))
    , edEditor(new TkvMemo)
{
    setObjectName(QStringLiteral("FGXR_Dicionarios_CadastroCampo"));
    SetNomeObjeto(QStringLiteral("Campo do dicionário"));
    // The key is shown but can't be typed or reached with the keyboard, and may be empty while the
    // column is new.
    edIDDicionarioCampo->setReadOnly(true);
    edIDDicionarioCampo->setFocusPolicy(Qt::NoFocus);
    edNomeColuna->setMinimumWidth(260);
    edEditor->Validador().SetPodeVazio(true);
    edEditor->setFixedHeight(90);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("ID:"), edIDDicionarioCampo, "edIDDicionarioCampo", "IDDICIONARIOCAMPO"},
                     {QStringLiteral("Item:"), edCodItem, "edCodItem", "CODITEM"},
                     {QStringLiteral("Nome da coluna:"), edNomeColuna, "edNomeColuna", "NOMECOLUNA"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Registrar log:"), edConsLogar, "edConsLogar", "CONSLOGAR"},
                     {QStringLiteral("Visiível na grid:"), edConsVisivel, "edConsVisivel", "CONSVISIVEL"},
                     {QStringLiteral("Largura na grid:"), edLargura, "edLargura", "LARGURA"},
                     {QStringLiteral("Editor:"), edEditor, "edEditor", "EDITOR"}});
}
