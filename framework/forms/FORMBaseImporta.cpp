/*
 * Imports a spreadsheet through a database package procedure whose arguments become the rows of a
 * mapping table. Conectar opens the workbook and lists its sheets; Mostrar reads one sheet into
 * FAba, copies it into the local dataset behind the grid and matches its columns to the arguments.
 * FAba keeps the original cell values while the dataset holds their converted form, and the two
 * are tied by record position. The session and the procedure names must be set before the
 * arguments are loaded, and a workbook must be open before a sheet can be read.
 */
#include "FORMBaseImporta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "Biblioteca_RE.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvColunaMarcada.h"
#include "kvDescritorPacote.h"
#include "kvErroBanco.h"
#include "kvModeloGrade.h"
#include "kvModeloImportacao.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

namespace {

// Columns of the mapping table.
enum { CiCampoCTB, CiCampoPlanilha, CiValorFixo, CiExplicacao, CiNomesCampos, CiTipo, CiColunasCampos };

// Fed to the instructions box in this order, which is the order of the user's steps. The texts
// name the buttons and the position of the grid, so a change in MontaTela has to be followed here.
const char *const CaInstrucoes[] = {
    "<ol><li>Indique o <b>Caminho e nome do arquivo</b> excel a utilizar (use o botão <b>...</b> para ajudar a "
    "localizar o arquivo se preferir</li><br>",
    "<li>Clique no botão <b>Conectar</b> para o sistema carregar o arquivo</li><br>",
    "<li>Em <b>Nome da Planilha</b>, escolha a planilha do arquivo onde estão os dados a serem carregados</li><br>",
    "<li>Clique no botão <b>Mostrar</b> para que os dados sejam apresentados na tabela à esquerda da tela</li><br>",
    "<li>Confira se o sistema relacionou corretamente os nomes de colunas da sua planilha com os <b>Campos do "
    "sistema</b>, ajuste o que for necessário</li><br>",
    "<li>Clique no botão <b>Processar</b></li>",
};

// A function-local static is built at its first use, so the provider can be installed at any point
// of the start-up. It is empty until then, and calling an empty std::function throws, which is why
// Executar tests it first.
std::function<TkvOracleSession *()> &SessaoPadrao()
{
    static std::function<TkvOracleSession *()> LSessao;
    return LSessao;
}

// Both dialogs return an empty string when the user cancels, and the callers take that as "do
// nothing".
QString EscolhaPadrao(QWidget *pPai, bool pbSalvar, const QString &psAtual)
{
    return pbSalvar ? QFileDialog::getSaveFileName(pPai, QStringLiteral("Gravar Modelo"), psAtual,
                                                   QStringLiteral("Planilha Excel (*.xlsx)"))
                    : QFileDialog::getOpenFileName(pPai, QStringLiteral("Arquivo Excel a Importar"), psAtual,
                                                   QStringLiteral("Planilhas Excel (*.xls *.xlsx);;Todos os arquivos (*)"));
}

// Starts with the standard dialogs and is never left empty, so callers invoke it without a test.
T_FormImporta::TEscolheArquivo &EscolheArquivo()
{
    static T_FormImporta::TEscolheArquivo LEscolhe = EscolhaPadrao;
    return LEscolhe;
}

// "Campos da Planilha": a drop-down of the sheet's columns and "Valor Fixo", 12 rows shown.
class TDelegadoColunaPlanilha : public QStyledItemDelegate {
public:
    // Keeps a pointer to the list, not a copy: Mostrar replaces the contents and the next editor
    // opened shows the new columns. The list must therefore outlive the use of the delegate.
    TDelegadoColunaPlanilha(const QStringList *paOpcoes, QObject *pPai)
        : QStyledItemDelegate(pPai), FpOpcoes(paOpcoes) {}

    QWidget *createEditor(QWidget *pPai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *LpCombo = new QComboBox(pPai);
        LpCombo->setObjectName(QStringLiteral("cbCampoPlanilha"));
        LpCombo->addItems(*FpOpcoes);
        LpCombo->setMaxVisibleItems(12);
        return LpCombo;
    }
    void setEditorData(QWidget *pEditor, const QModelIndex &pIndice) const override
    {
        auto *LpCombo = static_cast<QComboBox *>(pEditor);
        // findText gives -1 for a text that is not among the options, for example a column of a
        // sheet shown earlier; qMax turns that into entry 0, the blank one once a sheet is loaded.
        LpCombo->setCurrentIndex(qMax(0, LpCombo->findText(pIndice.data().toString())));
    }
    void setModelData(QWidget *pEditor, QAbstractItemModel *pModelo, const QModelIndex &pIndice) const override
    {
        // Stores the column's name rather than its index, since the mapping is kept by name.
        pModelo->setData(pIndice, static_cast<QComboBox *>(pEditor)->currentText());
    }

private:
    const QStringList *FpOpcoes;
};

// Kind of a dataset column that shows the cells of a sheet column: one kind when every
// value has it, text otherwise.
TkvTipoCampo TipoDaColuna(const TkvAbaPlanilha &pAba, int piColuna)
{
    // Each flag starts true and is cleared by the first value that contradicts it. Dates mixed
    // with date-times clear LbSoDias but keep LbDatas, giving ftDateTime; a date beside a text
    // clears them all, giving ftString. Each row must have a cell for piColuna, even if blank.
    bool LbNumeros = true, LbDatas = true, LbSoDias = true, LbAlgum = false;
    for (const QVariantList &LaLinha : pAba.aLinhas) {
        const QVariant &LvValor = LaLinha[piColuna];
        // Blank cells say nothing about the kind: 10, blank, 20 is still a numeric column.
        if (!LvValor.isValid())
            continue;
        LbAlgum = true;
        const int LiTipo = LvValor.typeId();
        LbNumeros = LbNumeros && LiTipo == QMetaType::Double;
        LbDatas = LbDatas && (LiTipo == QMetaType::QDate || LiTipo == QMetaType::QDateTime);
        LbSoDias = LbSoDias && LiTipo == QMetaType::QDate;
    }
    // Without a single value the flags are all still true, and the choice below would call an
    // empty column numeric.
    if (!LbAlgum)
        return ftString;
    // LbSoDias is tested before LbDatas because a column of plain dates has both set and would
    // otherwise become ftDateTime.
    return LbNumeros ? ftFloat : LbSoDias ? ftDate : LbDatas ? ftDateTime : ftString;
}

// Turns a sheet value into the bytes of a dataset cell. peTipo must be the kind TipoDaColuna chose
// for the whole column, so that the typed cases receive values they can hold; a blank cell gives
// an empty array.
QByteArray CelulaDaColuna(TkvTipoCampo peTipo, const QVariant &pvValor)
{
    if (!pvValor.isValid())
        return QByteArray();
    switch (peTipo) {
    case ftFloat:
    case ftDate: return kvConversao::ParaColuna(peTipo, pvValor);
    case ftDateTime:
        // A date-time column may also hold plain dates; these get the start of their day so that
        // the cells share one kind.
        return kvConversao::ParaColuna(peTipo, pvValor.typeId() == QMetaType::QDate ? QVariant(pvValor.toDate().startOfDay())
                                                                                     : pvValor);
    default: break;
    }
    // a column of mixed kinds shows each value as the user sees it
    switch (pvValor.typeId()) {
    case QMetaType::Double: {
        // The shortest form that reads back as the same number: 0.1 gives "0.1" and not a long
        // tail of digits. Texto then puts it in display form.
        const QByteArray LsNumero = QByteArray::number(pvValor.toDouble(), 'g', QLocale::FloatingPointShortest);
        return kvConversao::Texto(ftFloat, LsNumero.constData(), int(LsNumero.size())).toUtf8();
    }
    case QMetaType::Bool: return pvValor.toBool() ? "Sim" : "Não";
    case QMetaType::QString: return pvValor.toString().toUtf8();
    default: return kvImportacao::ValorParaTipo(pvValor, QString()).toString().toUtf8();
    }
}

}  // namespace

T_FormImporta::T_FormImporta(QWidget *pPai)
    : T_FormBasico(pPai)
    , memCampos(new QStandardItemModel(0, CiColunasCampos, this))
    , memOrigem(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("FormImporta"));
    // Its own window even when opened from a form (not a panel drawn inside it).
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Importação de Dados de Arquivo Excel"));
    memOrigem->setObjectName(QStringLiteral("memOrigem"));
    // The loaded rows live only here: their marks and messages are kept, never written.
    memOrigem->SetOnApplyRecord([](TkvOracleDataSet *, QChar, bool &pbAplicado, QString &) { pbAplicado = true; });
    // Must come before the instructions are filled in, since it creates memInstrucoes.
    MontaTela();
    for (const char *LsItem : CaInstrucoes)
        TkvHtmlToRichText::PreencheTexto(memInstrucoes, QString::fromUtf8(LsItem));
    // Brings the box back to the first step after the text was added.
    memInstrucoes->moveCursor(QTextCursor::Start);
}

T_FormImporta::~T_FormImporta() = default;

void T_FormImporta::DefineSessaoPadrao(std::function<TkvOracleSession *()> pSessao) { SessaoPadrao() = std::move(pSessao); }

// An empty function restores the standard dialogs, which keeps EscolheArquivo() callable at all
// times.
void T_FormImporta::DefineEscolhaArquivo(TEscolheArquivo pEscolhe)
{
    EscolheArquivo() = pEscolhe ? std::move(pEscolhe) : TEscolheArquivo(EscolhaPadrao);
}

// Builds the controls and connects them. The sheet list and Mostrar start disabled until a
// workbook is open, and the log, progress bar and cancel button start hidden.
void T_FormImporta::MontaTela()
{
    resize(1180, 720);
    auto *LpDivisor = new QSplitter(Qt::Horizontal);
    auto *LpRaiz = new QHBoxLayout(this);
    LpRaiz->addWidget(LpDivisor);

    // Left: the loaded rows.
    gridExcel = new TkvGridDBTableView;
    gridExcel->setObjectName(QStringLiteral("gridExcel"));
    gridExcel->SetSomenteLeitura(true);
    // Columns 1 and 2 are PROCESSADO and VALIDADO in the order set by CarregaLinhas; moving them
    // there means moving the delegates too. The view does not own its delegates, so the grid is
    // passed as their parent to free them.
    gridExcel->setItemDelegateForColumn(1, new TkvColunaMarcada(gridExcel));
    gridExcel->setItemDelegateForColumn(2, new TkvColunaMarcada(gridExcel));
    auto *LpEsquerda = new QWidget;
    auto *LpLayoutEsquerda = new QVBoxLayout(LpEsquerda);
    LpLayoutEsquerda->setContentsMargins(0, 0, 0, 0);
    LpLayoutEsquerda->addWidget(gridExcel->PainelProcura());
    LpLayoutEsquerda->addWidget(gridExcel, 1);
    LpLayoutEsquerda->addWidget(gridExcel->Navegador());
    LpDivisor->addWidget(LpEsquerda);

    // Right: file, sheet, mapping, processing, log and instructions.
    auto *LpDireita = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpDireita);
    LpLayout->setContentsMargins(4, 0, 0, 0);

    auto *LpArquivo = new QGroupBox(QStringLiteral("Arquivo Excel a Importar"));
    auto *LpLayoutArquivo = new QVBoxLayout(LpArquivo);
    LpLayoutArquivo->addWidget(new QLabel(QStringLiteral("Caminho e nome do arquivo (padrão XLS ou XLSX):")));
    auto *LpLinhaArquivo = new QHBoxLayout;
    edCaminho = new QLineEdit(QStringLiteral("C:\\Importa.XLS"));
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btCaminho = new QToolButton;
    btCaminho->setObjectName(QStringLiteral("btCaminho"));
    btCaminho->setText(QStringLiteral("..."));
    btConectar = new QPushButton(QStringLiteral("Conectar"));
    btConectar->setObjectName(QStringLiteral("btConectar"));
    LpLinhaArquivo->addWidget(edCaminho, 1);
    LpLinhaArquivo->addWidget(btCaminho);
    LpLinhaArquivo->addWidget(btConectar);
    LpLayoutArquivo->addLayout(LpLinhaArquivo);
    LpLayout->addWidget(LpArquivo);

    auto *LpPlanilha = new QGroupBox(QStringLiteral("Planilha a ser importada"));
    auto *LpLayoutPlanilha = new QHBoxLayout(LpPlanilha);
    LpLayoutPlanilha->addWidget(new QLabel(QStringLiteral("Nome da Planilha:")));
    edPlanilha = new QComboBox;
    edPlanilha->setObjectName(QStringLiteral("edPlanilha"));
    edPlanilha->setEnabled(false);
    btMostrar = new QPushButton(QStringLiteral("Mostrar"));
    btMostrar->setObjectName(QStringLiteral("btMostrar"));
    btMostrar->setEnabled(false);
    LpLayoutPlanilha->addWidget(edPlanilha, 1);
    LpLayoutPlanilha->addWidget(btMostrar);
    LpLayout->addWidget(LpPlanilha);

    LpLayout->addWidget(new QLabel(QStringLiteral("Relacionamento entre campos do sistema e colunas da planilha:")));
    // The titles follow the order of the column enum.
    memCampos->setHorizontalHeaderLabels({QStringLiteral("Campos do sistema"), QStringLiteral("Campos da Planilha"),
                                          QStringLiteral("Valor Fixo"), QStringLiteral("Explicação"),
                                          QStringLiteral("NomesCampos"), QStringLiteral("Tipo")});
    gridConfig = new QTableView;
    gridConfig->setObjectName(QStringLiteral("gridConfig"));
    gridConfig->setModel(memCampos);
    // Passes the address of the form's option list, so Mostrar must assign to this same member for
    // the drop-down to change.
    gridConfig->setItemDelegateForColumn(CiCampoPlanilha, new TDelegadoColunaPlanilha(&FaOpcoesPlanilha, gridConfig));
    // Hidden but still in use: Campos reads the alternative names and the type back from these
    // columns.
    gridConfig->setColumnHidden(CiNomesCampos, true);
    gridConfig->setColumnHidden(CiTipo, true);
    gridConfig->verticalHeader()->hide();
    gridConfig->verticalHeader()->setDefaultSectionSize(gridConfig->fontMetrics().height() + 8);
    gridConfig->horizontalHeader()->setStretchLastSection(true);
    gridConfig->setColumnWidth(CiCampoCTB, 130);
    gridConfig->setColumnWidth(CiCampoPlanilha, 130);
    gridConfig->setColumnWidth(CiValorFixo, 90);
    gridConfig->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    LpLayout->addWidget(gridConfig, 2);

    auto *LpBotoes = new QHBoxLayout;
    btProcessar = new QPushButton(QStringLiteral("Processar"));
    btProcessar->setObjectName(QStringLiteral("btProcessar"));
    acCancelar = NovaAcao(this, "acCancelar", QStringLiteral("Cancelar"));
    btCancelar = new QPushButton(QStringLiteral("Cancelar"));
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setVisible(false);
    acModelo = NovaAcao(this, "acModelo", QStringLiteral("Gravar Modelo"));
    btModelo = new QPushButton(QStringLiteral("Gravar Modelo"));
    btModelo->setObjectName(QStringLiteral("btModelo"));
    LpBotoes->addWidget(btProcessar);
    LpBotoes->addWidget(btCancelar);
    LpBotoes->addStretch();
    LpBotoes->addWidget(btModelo);
    LpLayout->addLayout(LpBotoes);

    cxProgresso = new QProgressBar;
    cxProgresso->setObjectName(QStringLiteral("cxProgresso"));
    cxProgresso->setVisible(false);
    LpLayout->addWidget(cxProgresso);

    auto *LpContadores = new QHBoxLayout;
    edProcessados = new QLineEdit(QStringLiteral("0"));
    edProcessados->setObjectName(QStringLiteral("edProcessados"));
    edErros = new QLineEdit(QStringLiteral("0"));
    edErros->setObjectName(QStringLiteral("edErros"));
    for (QLineEdit *LpContador : {edProcessados, edErros}) {
        LpContador->setReadOnly(true);
        LpContador->setFocusPolicy(Qt::NoFocus);
        LpContador->setAlignment(Qt::AlignRight);
        LpContador->setFixedWidth(80);
    }
    LpContadores->addWidget(new QLabel(QStringLiteral("Processados:")));
    LpContadores->addWidget(edProcessados);
    LpContadores->addSpacing(12);
    LpContadores->addWidget(new QLabel(QStringLiteral("Erros:")));
    LpContadores->addWidget(edErros);
    LpContadores->addSpacing(12);
    auto *LpIgnorar = new QVBoxLayout;
    LpIgnorar->setSpacing(0);
    cbIgnorarErros = new QCheckBox(QStringLiteral("Ignorar erros"));
    cbIgnorarErros->setObjectName(QStringLiteral("cbIgnorarErros"));
    auto *LpNota = new QLabel(QStringLiteral("quando marcado, continua a processar mesmo que uma linha apresente erro"));
    QFont LFonteNota = LpNota->font();
    // A note smaller than the normal text: a 10 point font gives 8.5 points.
    LFonteNota.setPointSizeF(LFonteNota.pointSizeF() * 0.85);
    LpNota->setFont(LFonteNota);
    // A label takes no input; disabling it just draws the note greyed.
    LpNota->setEnabled(false);
    LpIgnorar->addWidget(cbIgnorarErros);
    LpIgnorar->addWidget(LpNota);
    LpContadores->addLayout(LpIgnorar);
    LpContadores->addStretch();
    LpLayout->addLayout(LpContadores);

    FpRotuloLog = new QLabel(QStringLiteral("Log processamento:"));
    memoLog = new QTextEdit;
    memoLog->setObjectName(QStringLiteral("memoLog"));
    memoLog->setReadOnly(true);
    memoLog->setVisible(false);
    FpRotuloLog->setVisible(false);
    LpLayout->addWidget(FpRotuloLog);
    LpLayout->addWidget(memoLog, 1);

    LpLayout->addWidget(new QLabel(QStringLiteral("Instruções:")));
    memInstrucoes = new QTextEdit;
    memInstrucoes->setObjectName(QStringLiteral("memInstrucoes"));
    memInstrucoes->setReadOnly(true);
    LpLayout->addWidget(memInstrucoes, 1);

    LpDivisor->addWidget(LpDireita);
    // Extra width on a resize is shared 3 to 2 between the grid and the controls. The starting
    // sizes below add up to the window's initial width, 700 + 480 = 1180.
    LpDivisor->setStretchFactor(0, 3);
    LpDivisor->setStretchFactor(1, 2);
    LpDivisor->setSizes({700, 480});

    connect(btCaminho, &QToolButton::clicked, this, &T_FormImporta::ProcuraArquivo);
    connect(btConectar, &QPushButton::clicked, this, &T_FormImporta::Conectar);
    connect(btMostrar, &QPushButton::clicked, this, &T_FormImporta::Mostrar);
    connect(btProcessar, &QPushButton::clicked, this, &T_FormImporta::Processar);
    // The button goes through the action, so other ways of triggering it take the same path.
    connect(btCancelar, &QPushButton::clicked, acCancelar, &QAction::trigger);
    // Raises a flag and nothing more; work in progress stops when the code doing it looks at the
    // flag.
    connect(acCancelar, &QAction::triggered, this, [this] { fbCancelar = true; });
    connect(btModelo, &QPushButton::clicked, acModelo, &QAction::trigger);
    connect(acModelo, &QAction::triggered, this, &T_FormImporta::GravarModelo);
}

// Returns as soon as the window is shown, without waiting for it to close. The unique_ptr frees
// the form if loading the arguments throws, and the error reaches the caller. After release() the
// window frees itself on closing, so the returned pointer must not be used beyond that.
T_FormImporta *T_FormImporta::Executar(const QString &psNomePacote, const QString &psNomeFuncao, TkvOracleSession *poSessao)
{
    auto LpForm = std::make_unique<T_FormImporta>();
    LpForm->setAttribute(Qt::WA_DeleteOnClose);
    // The caller's session comes first, then the installed default; with neither the session is
    // null and CarregaArgumentos raises an error.
    LpForm->SetSessao(poSessao ? poSessao : SessaoPadrao() ? SessaoPadrao()() : nullptr);
    LpForm->FsNomePacote = psNomePacote;
    LpForm->FsNomeFuncao = psNomeFuncao;
    // Needs the session and both names set above, and runs before the window is shown so that the
    // mapping rows exist when showEvent calls DefineCampos.
    LpForm->CarregaArgumentos();
    LpForm->setWindowModality(Qt::ApplicationModal);
    LpForm->ApresentaDados();
    return LpForm.release();
}

// show() delivers showEvent before it returns, so the first display, with its DefineCampos,
// happens inside this try.
void T_FormImporta::ApresentaDados()
{
    try {
        show();
        raise();
        activateWindow();
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
}

void T_FormImporta::showEvent(QShowEvent *pEvento)
{
    T_FormBasico::showEvent(pEvento);
    // exchange returns the old value and sets the flag in one step, so DefineCampos runs at the
    // first show and not again when the window is hidden and reshown. The flag is set before the
    // call, so a failed call is not repeated either.
    if (!std::exchange(FbCamposDefinidos, true))
        DefineCampos();
}

// Reads the procedure's arguments from Oracle's dictionary and makes one mapping row for each, in
// argument order. The left join keeps arguments that have no entry in glb_argumentos; they simply
// come without alternative names or explanation. user_arguments covers objects owned by the
// session's user.
void T_FormImporta::CarregaArgumentos()
{
    if (!FpSessao)
        throw EkvErroDataSet(QStringLiteral("A importação não tem sessão com o banco de dados"));
    FoDescritor = std::make_unique<TkvDescritorPacote>(*FpSessao, FsNomePacote, FsNomeFuncao);
    // Clears the earlier rows so that a second load does not duplicate the arguments.
    memCampos->removeRows(0, memCampos->rowCount());
    TkvOracleQuery QArgumentos;
    QArgumentos.SetSession(FpSessao);
    QArgumentos.SetSQL(QStringLiteral(
        "SELECT c.Argument_Name, c.Data_Type, d.NomesAlternativos, d.Explicacao "
        "FROM user_arguments c "
        "left join glb_argumentos d on (c.object_name=d.NomeFuncao and c.package_name=d.NomePacote "
        "and c.Argument_Name=d.NomeArgumento) "
        "WHERE c.object_name=upper(:Procedimento) "
        "AND c.package_name=upper(:Pacote) "
        "ORDER BY c.position"));
    // The names may be given in any case: the query raises them to upper case, as Oracle stores
    // unquoted names.
    QArgumentos.SetVariable(QStringLiteral("Procedimento"), FsNomeFuncao);
    QArgumentos.SetVariable(QStringLiteral("Pacote"), FsNomePacote);
    QArgumentos.Execute();
    // The fields are passed in AdicionaCampo's order, not the query's: 0 name, 2 alternative
    // names, 1 type, 3 explanation. Each row starts as a fixed value with nothing filled in, until
    // a sheet is shown and its columns are matched.
    for (; !QArgumentos.Eof(); QArgumentos.Next())
        AdicionaCampo(QArgumentos.FieldAsString(0), QArgumentos.FieldAsString(2),
                      kvTipoOracleDoServidor(QArgumentos.FieldAsString(1)), QArgumentos.FieldAsString(3),
                      kvImportacao::CsValorFixo, QString());
}

void T_FormImporta::AdicionaCampo(const QString &psCampo, const QString &psNomesAlternativos, const QString &psTipo,
                                  const QString &psExplicacao, const QString &psCampoPlanilha, const QString &psValorFixo)
{
    QList<QStandardItem *> LaItens;
    // The texts must stand in the order of the column enum, not of the parameters, because LaItens
    // is indexed by it below: psTipo is the third parameter but the last column.
    for (const QString &LsTexto : {psCampo, psCampoPlanilha, psValorFixo, psExplicacao, psNomesAlternativos, psTipo}) {
        auto *LpItem = new QStandardItem(LsTexto);
        LaItens.append(LpItem);
    }
    // Leaves the sheet column and the fixed value as the two cells the user can edit.
    for (int LiColuna : {CiCampoCTB, CiExplicacao, CiNomesCampos, CiTipo})
        LaItens[LiColuna]->setEditable(false);
    LaItens[CiExplicacao]->setToolTip(psExplicacao);
    // The model takes ownership of the items.
    memCampos->appendRow(LaItens);
}

// Takes a copy of the table, one entry per row in row order, including what the user has typed.
// Changing the copy does not touch the table. Each row must have an item in every column, as
// AdicionaCampo creates them, since item() returns null for a missing one.
QList<kvImportacao::TCampo> T_FormImporta::Campos() const
{
    QList<kvImportacao::TCampo> LaCampos;
    for (int LiLinha = 0; LiLinha < memCampos->rowCount(); ++LiLinha) {
        auto LTexto = [&](int piColuna) { return memCampos->item(LiLinha, piColuna)->text(); };
        LaCampos.append({LTexto(CiCampoCTB), LTexto(CiNomesCampos), LTexto(CiTipo), LTexto(CiExplicacao),
                         LTexto(CiCampoPlanilha), LTexto(CiValorFixo)});
    }
    return LaCampos;
}

// Writes back the sheet column alone, so fixed values typed by the user stay. Rows are matched by
// position, not by name: the list must come from Campos() with its order unchanged. If the lengths
// differ, the surplus on either side is ignored.
void T_FormImporta::DefineCampos(const QList<kvImportacao::TCampo> &paCampos)
{
    for (int LiLinha = 0; LiLinha < memCampos->rowCount() && LiLinha < paCampos.size(); ++LiLinha)
        memCampos->item(LiLinha, CiCampoPlanilha)->setText(paCampos.at(LiLinha).sPlanilha);
}

// Ignores case, returns the first match, and gives -1 when no row has the field.
int T_FormImporta::LinhaDoCampo(const QString &psCampo) const
{
    for (int LiLinha = 0; LiLinha < memCampos->rowCount(); ++LiLinha)
        if (memCampos->item(LiLinha, CiCampoCTB)->text().compare(psCampo, Qt::CaseInsensitive) == 0)
            return LiLinha;
    return -1;
}

void T_FormImporta::ProcuraArquivo()
{
    const QString LsArquivo = EscolheArquivo()(this, false, edCaminho->text());
    if (!LsArquivo.isEmpty())
        edCaminho->setText(LsArquivo);
}

bool T_FormImporta::ConectaPlanilha(const QString &psArquivo, QStringList &pslPlanilhas)
{
    try {
        // Lets go of the previous workbook before opening the next one. If Abre then throws,
        // FoPlanilha stays null and Mostrar does nothing, rather than reading the old file under
        // the new path.
        FoPlanilha.reset();
        FoPlanilha = TkvPlanilha::Abre(psArquivo);
        pslPlanilhas = FoPlanilha->Abas();
        return true;
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
        return false;
    }
}

void T_FormImporta::Conectar()
{
    QStringList LslPlanilhas;
    const bool LbOk = ConectaPlanilha(edCaminho->text().trimmed(), LslPlanilhas);
    // Runs after a failure as well: the list passed in is then still empty, so no sheet names of
    // the earlier file remain. Rows already in the grid stay until the next Mostrar.
    edPlanilha->clear();
    edPlanilha->addItems(LslPlanilhas);
    edPlanilha->setEnabled(LbOk);
    btMostrar->setEnabled(LbOk);
}

void T_FormImporta::Mostrar()
{
    if (!FoPlanilha)
        return;
    try {
        // FAba is assigned once the read has succeeded, so after an error it still matches the
        // rows in the grid.
        FAba = FoPlanilha->LeAba(edPlanilha->currentText());
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
        return;
    }
    CarregaLinhas();
    // A blank entry to leave a field unmapped, the sheet's columns, then the fixed value: columns
    // A and B give blank, A, B and CsValorFixo.
    FaOpcoesPlanilha = QStringList{QString()} + FAba.aColunas + QStringList{kvImportacao::CsValorFixo};
    RemapeiaColunas();
}

// removeRows keeps the column titles set in MontaTela, which clear() on the model would drop.
void T_FormImporta::LimpaCampos() { memCampos->removeRows(0, memCampos->rowCount()); }

// Matches the sheet's columns on a copy of the rows and writes the result back, so it replaces
// sheet columns chosen by hand. It uses FAba.aColunas and so has to follow the read of the sheet.
void T_FormImporta::RemapeiaColunas()
{
    QList<kvImportacao::TCampo> LaCampos = Campos();
    kvImportacao::MapeiaColunas(FAba.aColunas, LaCampos);
    DefineCampos(LaCampos);
    gridConfig->setCurrentIndex(memCampos->index(0, CiCampoPlanilha));
}

// Rebuilds the dataset from FAba with four control columns in front, so sheet column n is dataset
// field n + 4. Rows keep the order of FAba.aLinhas, which Celula relies on.
void T_FormImporta::CarregaLinhas()
{
    QList<TkvColunaLocal> LaColunas = {{QStringLiteral("RECNO"), ftInteger},
                                       {QStringLiteral("PROCESSADO"), ftInteger},
                                       {QStringLiteral("VALIDADO"), ftInteger},
                                       {QStringLiteral("MENSAGEMERRO"), ftString}};
    std::vector<TkvTipoCampo> LaTipos;
    for (int LiColuna = 0; LiColuna < FAba.aColunas.size(); ++LiColuna) {
        // The kind is settled from the whole column before any row is converted, because one odd
        // value further down turns the column into text.
        LaTipos.push_back(TipoDaColuna(FAba, LiColuna));
        LaColunas.append({FAba.aColunas.at(LiColuna), LaTipos.back()});
    }
    std::vector<std::vector<QByteArray>> LaLinhas;
    LaLinhas.reserve(FAba.aLinhas.size());
    for (size_t LiLinha = 0; LiLinha < FAba.aLinhas.size(); ++LiLinha) {
        // The control cells, in the order of LaColunas: a number counted from 1, both marks at
        // zero and no message. The sheet's cells must follow in the same order as their columns.
        std::vector<QByteArray> LaCelulas{QByteArray::number(qulonglong(LiLinha + 1)), "0", "0", QByteArray()};
        LaCelulas.reserve(size_t(LaColunas.size()));
        for (size_t LiColuna = 0; LiColuna < LaTipos.size(); ++LiColuna)
            LaCelulas.push_back(CelulaDaColuna(LaTipos[LiColuna], FAba.aLinhas[LiLinha][qsizetype(LiColuna)]));
        LaLinhas.push_back(std::move(LaCelulas));
    }
    memOrigem->AbreLocal(LaColunas, std::move(LaLinhas));
    // The grid is attached on the first load; later loads reopen the same dataset.
    if (gridExcel->DataSet() != memOrigem)
        gridExcel->SetDataSet(memOrigem);
    // Repeated on each load, as another sheet brings other columns; the titles and widths below
    // are set after it.
    gridExcel->MostraTodasColunas();
    gridExcel->Modelo()->SetTitulo(0, QStringLiteral("Nº"));
    gridExcel->Modelo()->SetTitulo(1, QStringLiteral("Processado"));
    gridExcel->Modelo()->SetTitulo(2, QStringLiteral("Validado"));
    gridExcel->SetCampoPrevia(QStringLiteral("MENSAGEMERRO"));
    gridExcel->setColumnWidth(0, 40);
    for (int LiColuna = 1; LiColuna <= 2; ++LiColuna)
        gridExcel->setColumnWidth(LiColuna, 86);
    // Starts at 4, the first sheet column; the control columns have fixed widths or, like the
    // message, appear as the preview.
    for (int LiColuna = 4; LiColuna < memOrigem->FieldCount(); ++LiColuna)
        gridExcel->resizeColumnToContents(LiColuna);
}

// Gives the original value of the current record, not the converted text in the grid. piColuna
// counts the sheet's columns from 0, without the control columns.
QVariant T_FormImporta::Celula(int piColuna) const
{
    // Records count from 1 and the rows of FAba from 0, so record 1 reads row 0. With no current
    // record the index falls below zero and the result is an invalid QVariant, as for a column out
    // of range.
    const int LiLinha = memOrigem->RecNo() - 1;
    if (LiLinha < 0 || size_t(LiLinha) >= FAba.aLinhas.size() || piColuna < 0 || piColuna >= FAba.aColunas.size())
        return QVariant();
    return FAba.aLinhas[size_t(LiLinha)][piColuna];
}

void T_FormImporta::GravarModelo()
{
    // Suggests the folder of the file to import: with C:/Dados/Importa.xls and a procedure named
    // X, the suggestion is C:/Dados/Modelo_X.xlsx.
    const QString LsSugestao = QFileInfo(edCaminho->text()).dir().filePath(QStringLiteral("Modelo_%1.xlsx").arg(FsNomeFuncao));
    const QString LsArquivo = EscolheArquivo()(this, true, LsSugestao);
    if (LsArquivo.isEmpty())
        return;
    QList<TkvCampoModelo> LaCampos;
    // The model takes each field's name and explanation; the current mapping and the fixed values
    // are left out, so no sheet needs to be loaded.
    for (const kvImportacao::TCampo &LCampo : Campos())
        LaCampos.append({LCampo.sCampo, LCampo.sExplicacao});
    try {
        const QString LsGravado = kvModeloImportacao::Grava(LsArquivo, LaCampos);
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Arquivo modelo gerado com sucesso"), LsGravado);
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
}
