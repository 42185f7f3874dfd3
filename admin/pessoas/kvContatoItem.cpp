/*
 * Dialog that adds, changes, deletes or shows one contact of the caller's dataset, with its
 * addresses, phones and internet entries in grids. Execute builds it and Executa opens a
 * savepoint, puts the dataset into the state the action needs, shows the matching groups and runs
 * the dialog. Gravar and Excluir confirm the savepoint, commit and accept; any other ending
 * cancels the pending edit and undoes the savepoint. The detail datasets share the caller's
 * session and save under the contact code of the caller's row. The result tells whether the
 * contact was saved or deleted.
 */
#include "kvContatoItem.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_SubEditorPessoa.h"
#include "gxr_edicaoInternet.h"
#include "gxr_edicaoTelefone.h"
#include "kvAplicacao.h"
#include "kvDataSetModel.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvGuardaSavepoint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The dataset's columns under the captions of the contact's grids.
class TTitulos : public QIdentityProxyModel {
public:
    TTitulos(QObject *poPai, QHash<QString, QString> paTitulos) : QIdentityProxyModel(poPai), FaTitulos(std::move(paTitulos)) {}
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const override
    {
        // The column name is asked for with the display role whatever role the view wants, as it
        // is the key of the caption map. It is looked up in capitals, so the map's keys must be in
        // capitals; "descinternet" finds "DESCINTERNET" and shows "Endereço". A column without an
        // entry keeps its own name.
        const QVariant LvNome = QIdentityProxyModel::headerData(piSecao, peOrientacao, Qt::DisplayRole);
        if (peOrientacao == Qt::Horizontal && piPapel == Qt::DisplayRole)
            return FaTitulos.value(LvNome.toString().toUpper(), LvNome.toString());
        return QIdentityProxyModel::headerData(piSecao, peOrientacao, piPapel);
    }

private:
    QHash<QString, QString> FaTitulos;
};

QPushButton *Botao(const char *psNome, const QString &psTexto)
{
    auto *LpBotao = new QPushButton(psTexto);
    LpBotao->setObjectName(QLatin1String(psNome));
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a field could then click
    // one of them; keyPressEvent offers that key to EnterComoTab instead.
    LpBotao->setAutoDefault(false);
    return LpBotao;
}

}  // namespace

// The dataset must not be null, since its session is already needed for edTpTelefone in the
// initializer list and again by Detalhe. The window flags leave a title bar without a close
// button, so the user leaves through the buttons or Escape.
TkvFormContatoItem::TkvFormContatoItem(QWidget *poPai, TkvOracleDataSet *poDataSet)
    : QDialog(poPai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , edNome(new TkvTextEdit)
    , edApelido(new TkvTextEdit)
    , edDepto(new TkvTextEdit)
    , edFuncao(new TkvTextEdit)
    , edAniversario(new TkvTextEdit)
    , edComercial(new TkvSimNaoComboBoxDB)
    , edEmail(new TkvTextEdit)
    , edTpTelefone(kvControlesPessoa::Constante("edTpTelefone", 2, poDataSet->Session()))
    , edDDD(new TkvTextEdit)
    , edRamal(new TkvTextEdit)
    , edTelefone(new TkvTextEdit)
    , grpDados(new QGroupBox(QStringLiteral("Dados do contato")))
    , grpInclusao(new QGroupBox)
    , grpMeios(new QGroupBox(QStringLiteral("Meios de contato")))
    , btnGravar(Botao("btnGravar", QStringLiteral("&Gravar")))
    , btnCancelar(Botao("btnCancelar", QStringLiteral("&Cancelar")))
    , btnExcluir(Botao("btnExcluir", QStringLiteral("E&xcluir")))
    , FDataSet(poDataSet)
    , dsContato(new TkvFonteDados(this))
{
    setObjectName(QStringLiteral("kvFormContatoItem"));
    // The three detail queries bind :codcontato, which gets its value only in Executa, once the
    // action is known. The descending first sort key puts the rows with the higher V_CONSPADRAO on
    // top, the same value the grids show under "X".
    odsEndereco = Detalhe("odsEndereco",
                          QStringLiteral("SELECT ROWID, codcontato, item, constpendereco, numero, complemento, v_tpendereco, "
                                         "v_logradourotipo, v_logradouro, v_bairro, v_cidade, v_codestado, v_uf, "
                                         "v_cepcompleto, v_endereco, v_endereco1, v_endereco2, v_enderecocompleto, "
                                         "v_conspadrao FROM vw_glb_contatoendereco WHERE codcontato = :codcontato "
                                         "ORDER BY v_conspadrao DESC, constpendereco"),
                          "CADCONTATOENDERECO");
    odsTelefone = Detalhe("odsTelefone",
                          QStringLiteral("SELECT ROWID, codcontato, item, constptelefone, ramal, v_ddd, v_telefone, "
                                         "v_tptelefone, v_apelido, v_apelidocompleto, v_conspadrao "
                                         "FROM vw_glb_contatotelefone WHERE codcontato = :codcontato "
                                         "ORDER BY v_conspadrao DESC, constptelefone"),
                          "CADCONTATOTELEFONE");
    odsInternet = Detalhe("odsInternet",
                          QStringLiteral("SELECT ROWID, codcontato, item, constpinternet, descinternet, v_tpinternet, "
                                         "v_conspadrao FROM vw_glb_contatointernet WHERE codcontato = :codcontato "
                                         "ORDER BY v_conspadrao DESC, constpinternet, descinternet"),
                          "CADCONTATOINTERNET");

    const std::pair<TkvTextEdit *, const char *> LaEdits[] = {
        {edNome, "edNome"}, {edApelido, "edApelido"}, {edDepto, "edDepto"}, {edFuncao, "edFuncao"},
        {edAniversario, "edAniversario"}, {edEmail, "edEmail"}, {edDDD, "edDDD"}, {edRamal, "edRamal"},
        {edTelefone, "edTelefone"}};
    for (const auto &[LpEdit, LsNome] : LaEdits)
        LpEdit->setObjectName(QLatin1String(LsNome));
    // Only these four fields are set up for capitals; the e-mail is left out of the list.
    for (TkvTextEdit *LpEdit : {edNome, edApelido, edDepto, edFuncao})
        kvControlesPessoa::Maiusculas(LpEdit);
    // The mask guides the typing of day and month; any text is accepted.
    edAniversario->setInputMask(QStringLiteral("00/00;_"));
    edAniversario->Validador().SetPodeVazio(true);
    edAniversario->setFixedWidth(70);
    edComercial->setObjectName(QStringLiteral("edComercial"));
    edNome->setMinimumWidth(300);

    auto *LpDados = new QFormLayout(grpDados);
    grpDados->setObjectName(QStringLiteral("grpDados"));
    LpDados->addRow(QStringLiteral("Nome:"), edNome);
    LpDados->addRow(QStringLiteral("Apelido:"), edApelido);
    LpDados->addRow(QStringLiteral("Departamento:"), edDepto);
    LpDados->addRow(QStringLiteral("Função:"), edFuncao);
    LpDados->addRow(QStringLiteral("Aniversário:"), edAniversario);
    LpDados->addRow(QStringLiteral("Contato comercial:"), edComercial);
    grpInclusao->setObjectName(QStringLiteral("grpInclusao"));
    auto *LpInclusao = new QFormLayout(grpInclusao);
    LpInclusao->addRow(QStringLiteral("e-mail:"), edEmail);
    LpInclusao->addRow(QStringLiteral("Tipo Telefone:"), edTpTelefone);
    LpInclusao->addRow(QStringLiteral("DDD:"), edDDD);
    LpInclusao->addRow(QStringLiteral("Ramal:"), edRamal);
    LpInclusao->addRow(QStringLiteral("Telefone:"), edTelefone);

    grpMeios->setObjectName(QStringLiteral("grpMeios"));
    auto *LpMeios = new QVBoxLayout(grpMeios);
    // The pairs give both the captions and the left-to-right order of the visible columns. Fields
    // of the query that are not listed, such as CODCONTATO and ITEM, stay in the dataset but are
    // hidden by Grade.
    gridEnderecos = Grade("gridEnderecos", odsEndereco,
                          {{QStringLiteral("V_CONSPADRAO"), QStringLiteral("X")}, {QStringLiteral("V_TPENDERECO"), QStringLiteral("Tipo")},
                           {QStringLiteral("V_ENDERECO1"), QStringLiteral("Rua / Bairro")},
                           {QStringLiteral("V_ENDERECO2"), QStringLiteral("Cidade / Estado / CEP")}});
    gridTelefones = Grade("gridTelefones", odsTelefone,
                          {{QStringLiteral("V_CONSPADRAO"), QStringLiteral("X")},
                           {QStringLiteral("V_APELIDOCOMPLETO"), QStringLiteral("Telefone")}});
    gridInternet = Grade("gridInternet", odsInternet,
                         {{QStringLiteral("V_CONSPADRAO"), QStringLiteral("X")}, {QStringLiteral("V_TPINTERNET"), QStringLiteral("Tipo")},
                          {QStringLiteral("DESCINTERNET"), QStringLiteral("Endereço")}});
    btnTelefoneIncluir = Botao("btnTelefoneIncluir", QStringLiteral("Incluir"));
    btnTelefoneEditar = Botao("btnTelefoneEditar", QStringLiteral("Editar"));
    btnTelefoneExcluir = Botao("btnTelefoneExcluir", QStringLiteral("Excluir"));
    btnInternetIncluir = Botao("btnInternetIncluir", QStringLiteral("Incluir"));
    btnInternetEditar = Botao("btnInternetEditar", QStringLiteral("Editar"));
    btnInternetExcluir = Botao("btnInternetExcluir", QStringLiteral("Excluir"));
    // The addresses of a contact are only listed here.
    QPushButton *LaEndereco[] = {Botao("btnEnderecoIncluir", QStringLiteral("Incluir")),
                                 Botao("btnEnderecoEditar", QStringLiteral("Editar")),
                                 Botao("btnEnderecoExcluir", QStringLiteral("Excluir"))};
    // Each row makes one group box with its grid on the left and its buttons in a column on the
    // right. The grids and buttons were created without a parent; the layouts hand them to the
    // group box, and so they are freed with the dialog.
    const std::tuple<QString, QTableView *, QList<QPushButton *>> LaGrupos[] = {
        {QStringLiteral("Endereços"), gridEnderecos, {LaEndereco[0], LaEndereco[1], LaEndereco[2]}},
        {QStringLiteral("Telefones"), gridTelefones, {btnTelefoneIncluir, btnTelefoneEditar, btnTelefoneExcluir}},
        {QStringLiteral("Internet"), gridInternet, {btnInternetIncluir, btnInternetEditar, btnInternetExcluir}}};
    for (const auto &[LsTitulo, LpGrade, LaBotoes] : LaGrupos) {
        auto *LpGrupo = new QGroupBox(LsTitulo);
        auto *LpLinha = new QHBoxLayout(LpGrupo);
        LpLinha->addWidget(LpGrade, 1);
        auto *LpColuna = new QVBoxLayout;
        for (QPushButton *LpBotao : LaBotoes)
            LpColuna->addWidget(LpBotao);
        LpColuna->addStretch();
        LpLinha->addLayout(LpColuna);
        LpMeios->addWidget(LpGrupo);
    }
    // Executa switches only the phone and internet buttons, so these three stay disabled for every
    // action.
    for (QPushButton *LpBotao : LaEndereco)
        LpBotao->setEnabled(false);

    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addWidget(grpDados);
    LpRaiz->addWidget(grpInclusao);
    LpRaiz->addWidget(grpMeios, 1);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    for (QPushButton *LpBotao : {btnExcluir, btnGravar, btnCancelar}) {
        LpBotao->setFixedWidth(90);
        LpBotoes->addWidget(LpBotao);
    }
    btnGravar->setToolTip(QStringLiteral("Grava os dados e retorna"));
    btnCancelar->setToolTip(QStringLiteral("Cancela e retorna"));
    btnExcluir->setToolTip(QStringLiteral("Excluir contato"));
    LpRaiz->addLayout(LpBotoes);

    // The caller's dataset has to offer all the field names bound here, besides CODCONTATO, which
    // Executa and the detail saves read. The first phone and e-mail of a new contact are fields of
    // the contact's own row, so they are saved with it and not through odsTelefone or odsInternet.
    dsContato->SetDataSet(FDataSet);
    dsContato->Liga(edNome, QStringLiteral("NOME"));
    dsContato->Liga(edApelido, QStringLiteral("APELIDO"));
    dsContato->Liga(edDepto, QStringLiteral("DEPTO"));
    dsContato->Liga(edFuncao, QStringLiteral("FUNCAO"));
    dsContato->Liga(edAniversario, QStringLiteral("V_ANIVERSARIO"));
    dsContato->Liga(edComercial, QStringLiteral("CONSCOMERCIAL"));
    dsContato->Liga(edEmail, QStringLiteral("V_EMAIL"));
    dsContato->Liga(edTpTelefone, QStringLiteral("V_CONSTPTEL"));
    dsContato->Liga(edDDD, QStringLiteral("V_DDD"));
    dsContato->Liga(edRamal, QStringLiteral("V_RAMAL"));
    dsContato->Liga(edTelefone, QStringLiteral("V_TEL"));

    connect(btnGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    // Cancelling only ends the dialog's loop; the undoing is done by Executa after exec returns.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The flag picks the editor in EditaDetalhe: true opens the phone editor, false the internet
    // one. It must agree with the grid and dataset of the same row.
    const std::tuple<QPushButton *, QTableView *, TkvOracleDataSet *, bool, TkvTipoAcaoCadastro> LaAcoes[] = {
        {btnTelefoneIncluir, gridTelefones, odsTelefone, true, tacIncluir},
        {btnTelefoneEditar, gridTelefones, odsTelefone, true, tacEditar},
        {btnTelefoneExcluir, gridTelefones, odsTelefone, true, tacExcluir},
        {btnInternetIncluir, gridInternet, odsInternet, false, tacIncluir},
        {btnInternetEditar, gridInternet, odsInternet, false, tacEditar},
        {btnInternetExcluir, gridInternet, odsInternet, false, tacExcluir}};
    // The lambda copies the pointers, flag and action of its row, because LaAcoes is gone when the
    // constructor ends and the clicks come later.
    for (const auto &[LpBotao, LpGrade, LpDataSet, LbTelefone, LeAcao] : LaAcoes)
        connect(LpBotao, &QPushButton::clicked, this, [this, LpGrade, LpDataSet, LbTelefone, LeAcao] {
            EditaDetalhe(LpGrade, LpDataSet, LbTelefone, LeAcao);
        });
}

// Destroying a std::unique_ptr needs the complete type, and TkvGuardaSavepoint is complete here
// through its include.
TkvFormContatoItem::~TkvFormContatoItem() = default;

// Builds a detail dataset as a child of the dialog. It runs on the caller's session, so that the
// savepoint opened in Executa also covers what is written through it; a session of its own would
// escape the undo on cancel.
TkvOracleDataSet *TkvFormContatoItem::Detalhe(const char *psNome, const QString &psSQL, const char *psProcedimento)
{
    auto *LpDataSet = new TkvOracleDataSet(this);
    LpDataSet->setObjectName(QLatin1String(psNome));
    LpDataSet->SetSession(FDataSet->Session());
    LpDataSet->SetSQL(psSQL);
    LpDataSet->DeclareVariable(QStringLiteral("codcontato"));
    // The apply handler keeps this address for later saves, so the member that MembroPkgpessoa
    // refers to has to live as long as the dataset.
    const TkvMembroPacote *LpMembro = &MembroPkgpessoa(psProcedimento);
    // The handler reads CODCONTATO at each save and not when the dataset is built, so it follows
    // the row on which the caller's dataset stands at that moment.
    LpDataSet->SetOnApplyRecord([this, LpMembro](TkvOracleDataSet *poDataSet, QChar pcAcao, bool &pbAplicado,
                                                 QString &psRowId) {
        // The contact's code is the caller's row's, whatever the detail row holds.
        TkvLinhaComOrigens LLinha(*poDataSet, {{"CODCONTATO", nullptr, FDataSet->FieldByName(QStringLiteral("CODCONTATO")).AsVariant()}});
        pbAplicado = TkvGravacaoPacote(*LpMembro).Aplica(*poDataSet->Session(), pcAcao, LLinha, psRowId);
    });
    return LpDataSet;
}

QTableView *TkvFormContatoItem::Grade(const char *psNome, TkvOracleDataSet *poDataSet,
                                      const QList<QPair<QString, QString>> &paColunas)
{
    auto *LpGrade = new QTableView;
    LpGrade->setObjectName(QLatin1String(psNome));
    QHash<QString, QString> LaTitulos;
    for (const auto &[LsCampo, LsTitulo] : paColunas)
        LaTitulos.insert(LsCampo, LsTitulo);
    // The data passes from the dataset through TkvDataSetModel and then TTitulos to the grid. Both
    // models are children of the grid and are freed with it.
    auto *LpModelo = new TTitulos(LpGrade, LaTitulos);
    LpModelo->setSourceModel(new TkvDataSetModel(poDataSet, LpGrade));
    LpGrade->setModel(LpModelo);
    LpGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    LpGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be changed in place; changes go through the editors that EditaDetalhe opens.
    LpGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LpGrade->verticalHeader()->hide();
    LpGrade->horizontalHeader()->setStretchLastSection(true);
    LpGrade->setMinimumHeight(90);
    LpGrade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only the listed columns show, in their order, whenever the rows are read again.
    connect(LpModelo, &QAbstractItemModel::modelReset, LpGrade, [LpGrade, poDataSet, paColunas] {
        const QStringList LslCampos = poDataSet->FieldNames();
        // Everything is hidden first, so that a column shows only if the loop below finds it among
        // the listed ones.
        for (int LiColuna = 0; LiColuna < LslCampos.size(); ++LiColuna)
            LpGrade->setColumnHidden(LiColuna, true);
        for (int LiPosicao = 0; LiPosicao < paColunas.size(); ++LiPosicao) {
            // The search is case-sensitive, so the listed names must be spelled as FieldNames
            // gives them; a name not found is skipped and the other columns still show.
            const int LiColuna = int(LslCampos.indexOf(paColunas[LiPosicao].first));
            if (LiColuna < 0)
                continue;
            LpGrade->setColumnHidden(LiColuna, false);
            // moveSection works on visual positions, which shift with every move, hence the fresh
            // visualIndex. In the phone grid V_CONSPADRAO is column 10 and moves from 10 to 0;
            // that pushes V_APELIDOCOMPLETO, column 9, to visual position 10, from where it moves
            // to 1.
            LpGrade->horizontalHeader()->moveSection(LpGrade->horizontalHeader()->visualIndex(LiColuna), LiPosicao);
        }
    });
    return LpGrade;
}

bool TkvFormContatoItem::Execute(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet)
{
    TkvFormContatoItem LDialogo(QApplication::activeWindow(), ADataSet);
    return LDialogo.Executa(AAcao);
}

// Runs the dialog for one action and returns FAlterado, which Gravar and Excluir set once their
// commit has gone through. Phones or internet entries changed before a cancel do not count, as
// they are undone with the savepoint.
bool TkvFormContatoItem::Executa(TkvTipoAcaoCadastro AAcao)
{
    if (FDataSet->CachedUpdates()) {
        btnGravar->setText(QStringLiteral("Confirmar"));
        // The longer caption needs more than the 90 pixels set in the constructor.
        btnGravar->setFixedWidth(110);
    }
    // The savepoint has to exist before the first write made from this dialog, as Desfaz can only
    // go back to this point.
    FpUnidade = std::make_unique<TkvGuardaSavepoint>(*FDataSet->Session());
    QString LsAcao;
    switch (AAcao) {
    case tacIncluir:
        LsAcao = QStringLiteral("Incluindo");
        FDataSet->Append();
        break;
    case tacEditar:
        LsAcao = QStringLiteral("Alterando");
        FDataSet->Edit();
        break;
    // The dataset is not touched yet; the row goes only when the user presses the delete button
    // and confirms in Excluir.
    case tacExcluir: LsAcao = QStringLiteral("Excluir"); break;
    // Any other action is a plain consultation: nothing can be edited, and the cancel button
    // becomes a return button.
    default:
        LsAcao = QStringLiteral("Consultando");
        btnCancelar->setText(QStringLiteral("R&etornar"));
        btnCancelar->setToolTip(QStringLiteral("Fecha e retorna"));
        break;
    }
    setWindowTitle(QStringLiteral("%1 contato").arg(LsAcao));
    // A new contact has no saved row to hang details on, so the grids give way to the fields for
    // one e-mail and one phone.
    grpInclusao->setVisible(AAcao == tacIncluir);
    grpMeios->setVisible(AAcao != tacIncluir);
    const bool LbEdita = AAcao == tacIncluir || AAcao == tacEditar;
    grpDados->setEnabled(LbEdita);
    grpInclusao->setEnabled(LbEdita);
    // Details can be changed only while editing; when deleting or consulting, the grids just show
    // them.
    for (QPushButton *LpBotao : {btnTelefoneIncluir, btnTelefoneEditar, btnTelefoneExcluir, btnInternetIncluir,
                                 btnInternetEditar, btnInternetExcluir})
        LpBotao->setEnabled(AAcao == tacEditar);
    btnExcluir->setVisible(AAcao == tacExcluir);
    btnGravar->setVisible(LbEdita);
    dsContato->SetAutoEdit(LbEdita);
    const qint64 LiCodContato = FDataSet->FieldByName(QStringLiteral("CODCONTATO")).AsInteger();
    // When adding, the detail queries get -1 in place of whatever CODCONTATO the appended row
    // holds.
    for (TkvOracleDataSet *LpDetalhe : {odsEndereco, odsTelefone, odsInternet})
        LpDetalhe->DSSetVariable(QStringLiteral("codcontato"), AAcao == tacIncluir ? -1 : LiCodContato);

    const int LiResultado = exec();
    // Only Gravar and Excluir accept, so the cancel button and Escape both come through here.
    if (LiResultado != QDialog::Accepted) {
        // When deleting or consulting, the dataset was never put into edit or insert state, so
        // there is nothing to cancel.
        if (FDataSet->State() == dsEdit || FDataSet->State() == dsInsert)
            FDataSet->Cancel();
        // Phones and addresses written meanwhile go with the cancelled contact.
        FpUnidade->Desfaz();
    }
    for (TkvOracleDataSet *LpDetalhe : {odsEndereco, odsTelefone, odsInternet})
        LpDetalhe->Close();
    // The unit ends here, after it was either confirmed or undone, and not only when the dialog is
    // destroyed.
    FpUnidade.reset();
    return FAlterado;
}

// Opens the phone or internet editor for one detail row and reads the list again if something
// changed. Adding needs no row, while editing and deleting work on the grid's current row and do
// nothing, without a message, when there is none.
void TkvFormContatoItem::EditaDetalhe(QTableView *poGrade, TkvOracleDataSet *poDataSet, bool pbTelefone,
                                      TkvTipoAcaoCadastro peAcao)
{
    if (peAcao != tacIncluir) {
        const QModelIndex LAtual = poGrade->currentIndex();
        if (!LAtual.isValid() || poDataSet->IsEmpty())
            return;
        // Grid rows count from 0 and records from 1, so the third line, row 2, becomes record 3.
        // The editor works on the dataset's current record, which the grid's selection alone does
        // not move.
        poDataSet->SetRecNo(LAtual.row() + 1);
    }
    const bool LbMudou = pbTelefone ? TFCTFO_fornecedor_edicao_telefone::Execute(peAcao, poDataSet)
                                    : TFgxr_edicaoInternet::Execute(peAcao, poDataSet);
    if (LbMudou) {
        // The editor's change is already made at this point, so a failed reread is only reported
        // and does not undo it.
        try {
            poDataSet->DSRefresh();
        } catch (const std::exception &E) {
            // TrataExcecao gets the error first; the system error message appears only when it
            // returns false. Gravar and Excluir do the same.
            if (!IkvAplicacao::TrataExcecao(this, E))
                TFkvMensagem::ErroSistema(windowTitle(), E);
        }
    }
}

void TkvFormContatoItem::Gravar()
{
    // The caller's apply handler writes the contact; a refusal is shown and undone alone,
    // and the dialog stays open with what was typed.
    if (!FDataSet->DSPost(false, false))
        return;
    try {
        // The savepoint is confirmed before the commit, because a commit in Oracle ends the
        // transaction and its savepoints with it. Phones and internet entries written meanwhile on
        // this session are committed together with the contact.
        FpUnidade->Confirma();
        FDataSet->Commit();
    } catch (const std::exception &E) {
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(windowTitle(), E);
        return;
    }
    FAlterado = true;
    // The contact is already committed, so a failed reread is shown but changes nothing in the
    // outcome: FAlterado stays true and the dialog closes.
    try {
        FDataSet->DSRefresh();
    } catch (const std::exception &E) {
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(windowTitle(), E);
    }
    accept();
}

void TkvFormContatoItem::Excluir()
{
    if (!TFkvMensagem::Confirmar(QStringLiteral("Excluir contato"), QStringLiteral("Confirma a exclusão deste contato?"), QString()))
        return;
    // Delete, confirmation and commit share one try, so a failure in any of them shows the error,
    // leaves FAlterado as it was and keeps the dialog open. There is no reread as in Gravar.
    try {
        FDataSet->Delete();
        FpUnidade->Confirma();
        FDataSet->Commit();
    } catch (const std::exception &E) {
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(windowTitle(), E);
        return;
    }
    FAlterado = true;
    accept();
}

void TkvFormContatoItem::keyPressEvent(QKeyEvent *poEvento)
{
    // EnterComoTab sees each key first, and a true result ends the handling. The rest goes to
    // QDialog, where Escape rejects the dialog and so leads to the undo in Executa.
    if (kvControlesPessoa::EnterComoTab(this, poEvento))
        return;
    QDialog::keyPressEvent(poEvento);
}
