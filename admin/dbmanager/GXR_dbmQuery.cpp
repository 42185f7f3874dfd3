/*
 * Runs the SQL typed in the editor, or just the selected part, on a session of its own, and shows
 * either the rows in a grid or the number of rows affected. Conecta must come first, since the
 * commands, the grid's cursor and the list of stored queries all use FpSessao. Because the cursor
 * shares that session, it is closed before another statement, a commit or a rollback.
 * AtualizaTransacao then sets the commit and rollback buttons from the session's state, and
 * closing the window settles pending changes before logging off.
 */
#include "GXR_dbmQuery.h"

#include "dbmAcao.h"
#include "dbmTexto.h"
#include "dmPrincipal.h"
#include "kvArquivoExportacao.h"
#include "kvEditorSQL.h"
#include "kvErroBanco.h"
#include "kvModeloConsulta.h"
#include "kvOracleAux.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFGXR_dbmQuery::TFGXR_dbmQuery(QWidget *pPai)
    : QWidget(pPai), FpSessao(std::make_unique<TkvOracleSession>()), FpModelo(new TkvModeloConsulta(this))
{
    setObjectName(QStringLiteral("FGXR_dbmQuery"));
    setWindowTitle(QStringLiteral("Execução de SQL"));
    MontaTela();
    // Needs the actions made by MontaTela. The session is not connected yet, so both transaction
    // buttons start disabled.
    AtualizaTransacao();
}

// Members are destroyed before QWidget deletes its children, so without the explicit delete
// FpSessao would go before FpModelo. Deleting a child also takes it off its parent's list, so it
// is not deleted twice.
TFGXR_dbmQuery::~TFGXR_dbmQuery()
{
    // The model's cursor lives on the session: close it while the session is still there.
    delete FpModelo;
    FpModelo = nullptr;
}

void TFGXR_dbmQuery::MontaTela()
{
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(2);

    auto *LpBarra = new QToolBar(this);
    LpBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    acExecutar = dbmAcaoBarra(LpBarra, "acExecutar", QStringLiteral("Executar"), QStringLiteral("Executar SQL"), QStyle::SP_MediaPlay);
    acExecutar->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    acCommit = dbmAcaoBarra(LpBarra, "acCommit", QStringLiteral("Commit"), QStringLiteral("Commit das últimas modificações"),
                    QStyle::SP_DialogApplyButton);
    acRollback = dbmAcaoBarra(LpBarra, "acRollback", QStringLiteral("Rollback"), QStringLiteral("Roolback das últumas modificações"),
                      QStyle::SP_DialogCancelButton);
    acGridMode = dbmAcaoBarra(LpBarra, "acGridMode", QStringLiteral("Grid Mode"), QStringLiteral("Grid mode"), QStyle::SP_FileDialogDetailedView);
    acGridMode->setCheckable(true);
    // On by default. The state is read when a query is opened, so toggling it changes nothing on
    // the screen until the next Executar or Atualizar.
    acGridMode->setChecked(true);
    LpBarra->addSeparator();
    acAbrir = dbmAcaoBarra(LpBarra, "acAbrir", QStringLiteral("Abrir"), QStringLiteral("Abrir arquivo SQL"), QStyle::SP_DialogOpenButton);
    acGravar = dbmAcaoBarra(LpBarra, "acGravar", QStringLiteral("Gravar"), QStringLiteral("Gravar SQL"), QStyle::SP_DialogSaveButton);
    acExportarSemMostrar = dbmAcaoBarra(LpBarra, "acExportarSemMostrar", QStringLiteral("Exportar Sem Mostrar"),
                                QStringLiteral("Exportar Consulta Sem Mostrar Dados na Grid"), QStyle::SP_ArrowDown);
    LpBarra->addSeparator();
    LpBarra->addWidget(new QLabel(QStringLiteral(" Consultas importantes: "), LpBarra));
    edConsulta = new QComboBox(LpBarra);
    edConsulta->setObjectName(QStringLiteral("edConsulta"));
    edConsulta->setMinimumWidth(280);
    LpBarra->addWidget(edConsulta);
    LpLayout->addWidget(LpBarra);

    auto *LpDivisor = new QSplitter(Qt::Vertical, this);
    // The editor with the error area under it, which shows only after a failure.
    auto *LpEdicao = new QWidget(LpDivisor);
    auto *LpLayoutEdicao = new QVBoxLayout(LpEdicao);
    LpLayoutEdicao->setContentsMargins(0, 0, 0, 0);
    LpLayoutEdicao->setSpacing(2);
    MemoPesquisa = new TkvEditorSQL(LpEdicao);
    MemoPesquisa->setObjectName(QStringLiteral("MemoPesquisa"));
    // The stretch gives the editor the free height, while the error area below keeps the fixed
    // height set further down and takes no room when hidden.
    LpLayoutEdicao->addWidget(MemoPesquisa, 1);
    memoErro = new QPlainTextEdit(LpEdicao);
    LpLayoutEdicao->addWidget(memoErro);
    memoErro->setObjectName(QStringLiteral("memoErro"));
    memoErro->setReadOnly(true);
    memoErro->setFont(MemoPesquisa->font());
    memoErro->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette LPaleta = memoErro->palette();
    LPaleta.setColor(QPalette::Text, QColor(0xb0, 0x00, 0x00));
    memoErro->setPalette(LPaleta);
    // Room for five lines of text plus 12 pixels; longer messages scroll.
    memoErro->setFixedHeight(memoErro->fontMetrics().height() * 5 + 12);
    memoErro->setVisible(false);

    auto *LpGrade = new QWidget(LpDivisor);
    auto *LpLayoutGrade = new QVBoxLayout(LpGrade);
    LpLayoutGrade->setContentsMargins(0, 0, 0, 0);
    LpLayoutGrade->setSpacing(0);
    cxGrid1DBTableViewMostra = new QTableView(LpGrade);
    cxGrid1DBTableViewMostra->setObjectName(QStringLiteral("cxGrid1DBTableViewMostra"));
    cxGrid1DBTableViewMostra->setModel(FpModelo);
    cxGrid1DBTableViewMostra->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableViewMostra->setAlternatingRowColors(true);
    cxGrid1DBTableViewMostra->verticalHeader()->setDefaultSectionSize(cxGrid1DBTableViewMostra->fontMetrics().height() + 6);
    // One fixed height for the rows spares the view from measuring their contents as more of them
    // arrive.
    cxGrid1DBTableViewMostra->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Columns are sized to the rows on the screen and a few screens more, not to a thousand rows.
    cxGrid1DBTableViewMostra->horizontalHeader()->setResizeContentsPrecision(200);
    cxGrid1DBTableViewMostra->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Column hiding from the header's menu.
    connect(cxGrid1DBTableViewMostra->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pPonto) {
        QHeaderView *LpCabecalho = cxGrid1DBTableViewMostra->horizontalHeader();
        QMenu LMenu(this);
        // Past the last column this is -1, and the menu then offers only to show the columns
        // again. The index is the logical one, which is what hideSection expects.
        const int LiColuna = LpCabecalho->logicalIndexAt(pPonto);
        if (LiColuna >= 0)
            LMenu.addAction(QStringLiteral("Ocultar esta coluna"), this, [LpCabecalho, LiColuna] { LpCabecalho->hideSection(LiColuna); });
        LMenu.addAction(QStringLiteral("Mostrar todas as colunas"), this, [this, LpCabecalho] {
            for (int i = 0; i < FpModelo->columnCount(); ++i)
                LpCabecalho->showSection(i);
        });
        LMenu.exec(LpCabecalho->mapToGlobal(pPonto));
    });
    LpLayoutGrade->addWidget(cxGrid1DBTableViewMostra);
    auto *LpNavegador = new QHBoxLayout;
    btAtualizar = new QToolButton(LpGrade);
    btAtualizar->setObjectName(QStringLiteral("btAtualizar"));
    btAtualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btAtualizar->setToolTip(QStringLiteral("Atualizar"));
    btExportarDados = new QToolButton(LpGrade);
    btExportarDados->setObjectName(QStringLiteral("btExportarDados"));
    btExportarDados->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btExportarDados->setToolTip(QStringLiteral("Exportar dados"));
    LpNavegador->addWidget(btAtualizar);
    LpNavegador->addWidget(btExportarDados);
    LpNavegador->addStretch();
    LpLayoutGrade->addLayout(LpNavegador);
    // Spare height is shared 2 to 3 between the editing area and the grid.
    LpDivisor->setStretchFactor(0, 2);
    LpDivisor->setStretchFactor(1, 3);
    LpLayout->addWidget(LpDivisor, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The reference to the pointer stores each new label in FpPainel: 0 shows the query's time, 1
    // the time spent fitting the grid, 2 the row count.
    for (QLabel *&LpPainel : FpPainel) {
        LpPainel = new QLabel(StatusBar1);
        StatusBar1->addWidget(LpPainel, 1);
    }
    LpLayout->addWidget(StatusBar1);

    connect(acExecutar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Executar(); }); });
    connect(acCommit, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Commit(); }); });
    connect(acRollback, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Rollback(); }); });
    connect(acAbrir, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Abrir(); }); });
    connect(acGravar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Gravar(); }); });
    connect(acExportarSemMostrar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { ExportarSemMostrar(); }); });
    connect(btAtualizar, &QToolButton::clicked, this, [this] { dbmProtege(this, [this] { Atualizar(); }); });
    connect(btExportarDados, &QToolButton::clicked, this, [this] { dbmProtege(this, [this] { ExportarDados(); }); });
    // Rows can reach the model after the query was opened, as the grid scrolls, so the count is
    // refreshed at each arrival.
    connect(FpModelo, &QAbstractItemModel::rowsInserted, this, [this] { AtualizaContagem(); });
    // activated comes from the user's choice and not from code, so filling the list in
    // CarregaConsultas leaves the editor untouched. The blank entry carries no SQL and is ignored.
    connect(edConsulta, qOverload<int>(&QComboBox::activated), this, [this](int piIndice) {
        const QString LsSQL = edConsulta->itemData(piIndice).toString();
        if (LsSQL.isEmpty())
            return;
        MemoPesquisa->setPlainText(LsSQL);
        MemoPesquisa->setFocus();
    });
}

void TFGXR_dbmQuery::Conecta()
{
    // Logging in comes first because the stored queries are read through this session; the buttons
    // are set last, from the state the session is left in.
    dbmConectaComoUsuario(FpSessao.get());
    CarregaConsultas();
    AtualizaTransacao();
}

void TFGXR_dbmQuery::CarregaConsultas()
{
    edConsulta->clear();
    edConsulta->addItem(QString());
    try {
        // The SQL text travels as the item's data, so choosing an entry needs no further query.
        const TkvPgResultado LResultado = FpSessao->Executa(
            QStringLiteral("SELECT IDDBMCONSULTAS, Descricao, SQLText FROM glb_dbmconsultas ORDER BY IDDBMCONSULTAS"), TkvVariaveis());
        for (int i = 0; i < LResultado.Linhas(); ++i)
            edConsulta->addItem(QStringLiteral("%1 - %2").arg(QString::fromUtf8(LResultado.Valor(i, 0)),
                                                              QString::fromUtf8(LResultado.Valor(i, 1))),
                                QString::fromUtf8(LResultado.Valor(i, 2)));
    } catch (const EkvErroBanco &) {
        // A list that cannot be read stays empty.
    }
}

void TFGXR_dbmQuery::AtualizaTransacao()
{
    // Commit and rollback are offered only for a transaction that is open and that the model does
    // not report as its cursor's own, so merely reading rows does not look like pending work.
    const bool LbPendente = FpSessao->Connected() && FpSessao->InTransaction() && !FpModelo->TransacaoDoCursor();
    acCommit->setEnabled(LbPendente);
    acRollback->setEnabled(LbPendente);
}

void TFGXR_dbmQuery::AtualizaContagem()
{
    // Counts the rows read so far; while a cursor is still open the result may hold more.
    FpPainel[2]->setText(QStringLiteral("%1 registros encontrados.").arg(FpModelo->LinhasLidas()));
}

void TFGXR_dbmQuery::Executar()
{
    const dbmTexto::TTextoPreparado LTexto =
        dbmTexto::Prepara(MemoPesquisa->toPlainText(), MemoPesquisa->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
    // Leaves before touching anything, so running an empty editor keeps the open cursor and the
    // last error on the screen.
    if (LTexto.sTexto.trimmed().isEmpty())
        return;
    FbConsulta = LTexto.bConsulta;
    memoErro->clear();
    memoErro->setFixedHeight(memoErro->fontMetrics().height() * 5 + 12);
    memoErro->setVisible(false);
    // A cursor still open ends before anything else runs on the session.
    FpModelo->Fecha();
    QElapsedTimer LRelogio;
    LRelogio.start();
    try {
        if (FbConsulta) {
            FpModelo->Limpa();
            FpModelo->Abre(FpSessao.get(), LTexto.sTexto, acGridMode->isChecked());
            // Reached only when Abre did not throw, so Atualizar repeats the last query that
            // opened and not one that failed.
            FsUltimaConsulta = LTexto.sTexto;
            FpPainel[0]->setText(QStringLiteral("Query: ") + dbmTexto::Tempo(LRelogio.elapsed()));
            AtualizaContagem();
            // Restarted so that the second panel times the column fitting alone, apart from the
            // query.
            LRelogio.restart();
            // Interactive mode leaves the user free to drag the widths after the automatic fit.
            cxGrid1DBTableViewMostra->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
            cxGrid1DBTableViewMostra->resizeColumnsToContents();
            FpPainel[1]->setText(QStringLiteral("Tabela: ") + dbmTexto::Tempo(LRelogio.elapsed()));
        } else {
            // Nothing is committed here: when the command leaves a transaction open, the call at
            // the end enables the commit and rollback buttons.
            const TkvPgResultado LResultado = FpSessao->Executa(LTexto.sTexto, TkvVariaveis());
            FpPainel[0]->setText(QStringLiteral("Query: ") + dbmTexto::Tempo(LRelogio.elapsed()));
            FpPainel[1]->clear();
            FpPainel[2]->setText(QStringLiteral("%1 registros afetados.").arg(LResultado.LinhasAfetadas()));
        }
    } catch (const EkvErroBanco &E) {
        // The failure may have changed the transaction, so the buttons are set before the message
        // appears; the return below skips the call at the end.
        AtualizaTransacao();
        TFkvMensagem::Aviso(windowTitle(), E.Mensagem(), QString());
        // The console shows a refused right as the server wrote it.
        memoErro->setPlainText(dbmTexto::AreaErro(E.PermissaoNegada() ? E.MensagemTecnica() : E.Mensagem(), LTexto.sTexto,
                                                  E.Linha(), E.Posicao()));
        memoErro->setVisible(true);
        // The server counts from the text it ran: the comment lines taken off come first.
        if (!MemoPesquisa->textCursor().hasSelection() && E.Linha() > 0)
            MemoPesquisa->PosicionaCursor(E.Linha() + LTexto.iLinhasRemovidas, E.Posicao());
        return;
    }
    AtualizaTransacao();
}

void TFGXR_dbmQuery::Commit()
{
    // A PostgreSQL cursor normally ends with its transaction, so the model is closed before the
    // commit and does not go on fetching from a cursor that may be gone. Rollback keeps the same
    // order.
    FpModelo->Fecha();
    FpSessao->Commit();
    AtualizaTransacao();
}

void TFGXR_dbmQuery::Rollback()
{
    FpModelo->Fecha();
    FpSessao->Rollback();
    AtualizaTransacao();
}

// Returns true when the caller may go on: nothing was pending, or the user chose to commit or roll
// back. Any other answer returns false and leaves the transaction open.
bool TFGXR_dbmQuery::ResolvePendencias()
{
    // Closed before InTransaction() is asked, so the answer describes what remains once the cursor
    // has ended.
    FpModelo->Fecha();
    if (!FpSessao->Connected() || !FpSessao->InTransaction())
        return true;
    switch (TFkvMensagem::Decidir(windowTitle(), QStringLiteral("Há modificações pendentes nesta pasta de SQL."),
                                  QStringLiteral("Deseja gravá-las (commit) antes de continuar?<br>"
                                                 "<b>Não</b> desfaz as modificações (rollback)."))) {
    case mrYes:
        // If the commit throws, the return is not reached and the error goes to the caller.
        Commit();
        return true;
    case mrNo:
        Rollback();
        return true;
    default:
        return false;
    }
}

void TFGXR_dbmQuery::closeEvent(QCloseEvent *pEvento)
{
    bool LbFecha = true;
    dbmProtege(this, [&] { LbFecha = ResolvePendencias(); });
    if (!LbFecha) {
        // Refusing the event keeps the window and its session, with the changes still pending.
        pEvento->ignore();
        return;
    }
    // Comes after the decision, because committing or rolling back needs the session still
    // connected.
    FpSessao->LogOff();
    pEvento->accept();
}

void TFGXR_dbmQuery::Abrir()
{
    const QString LsArquivo = dmPrincipal->BuscaArquivo(QStringLiteral("Abrir arquivo SQL"), QStringLiteral("sql"));
    // An empty name means that no file was chosen, and the editor keeps its text.
    if (LsArquivo.isEmpty())
        return;
    QFile LArquivo(LsArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(LsArquivo).toStdString());
    // Replaces the whole editor text. The file is read as UTF-8, the encoding Gravar writes, so a
    // saved script comes back unchanged.
    MemoPesquisa->setPlainText(QString::fromUtf8(LArquivo.readAll()));
}

void TFGXR_dbmQuery::Gravar()
{
    const QString LsArquivo = dmPrincipal->SalvarArquivo(QStringLiteral("Gravar SQL"), QStringLiteral("sql"));
    if (LsArquivo.isEmpty())
        return;
    QFile LArquivo(LsArquivo);
    // Truncate empties an existing file first, so a shorter script leaves no tail of the old one.
    // The whole text is written, whatever is selected.
    if (!LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || LArquivo.write(MemoPesquisa->toPlainText().toUtf8()) < 0)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(LsArquivo).toStdString());
}

void TFGXR_dbmQuery::ExportarSemMostrar()
{
    const QString LsArquivo = dmPrincipal->SalvarArquivo(QStringLiteral("Exportar consulta"), QStringLiteral("txt"));
    if (LsArquivo.isEmpty())
        return;
    // Picks the text as Executar does, selection included, so both act on the same statement.
    const dbmTexto::TTextoPreparado LTexto =
        dbmTexto::Prepara(MemoPesquisa->toPlainText(), MemoPesquisa->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
    FpModelo->Fecha();
    // A separate dataset reads the rows, so they do not pass through the grid's model, and
    // FsUltimaConsulta keeps the query that Atualizar repeats.
    TkvOracleDataSet LDados;
    LDados.SetSession(FpSessao.get());
    LDados.SetSQL(LTexto.sTexto);
    LDados.Open();
    TkvOracleAux::ExportaDataSetParaTXT(LDados, LsArquivo, {});
    LDados.Close();
}

void TFGXR_dbmQuery::ExportarDados()
{
    const QString LsArquivo = dmPrincipal->SalvarArquivo(QStringLiteral("Exportar dados"), QStringLiteral("txt"));
    if (LsArquivo.isEmpty())
        return;
    // Every row of the result: a cursor still open is read to its end first.
    while (FpModelo->canFetchMore(QModelIndex()))
        FpModelo->fetchMore(QModelIndex());
    // Created after the rows have been fetched, so an error during the reading comes before the
    // export object exists. The complete result is held in the model by then, which costs memory
    // on large queries.
    TkvArquivoExportacao LArquivo(LsArquivo);
    QStringList LaValores;
    // Names and values come from the model and not from the view, so columns hidden through the
    // header's menu are exported too.
    for (int c = 0; c < FpModelo->columnCount(); ++c)
        LaValores << FpModelo->headerData(c, Qt::Horizontal).toString();
    // One flag per column, all false, shared by the heading and the data lines. The round brackets
    // matter: braces would make a list of two values instead of a count and a fill value.
    const std::vector<bool> LaAspas(size_t(FpModelo->columnCount()), false);
    LArquivo.EscreveLinha(LaValores, LaAspas);
    for (int r = 0; r < FpModelo->rowCount(); ++r) {
        LaValores.clear();
        // Takes the display text of each cell, as the grid shows it.
        for (int c = 0; c < FpModelo->columnCount(); ++c)
            LaValores << FpModelo->index(r, c).data().toString();
        LArquivo.EscreveLinha(LaValores, LaAspas);
    }
    LArquivo.Fecha();
}

void TFGXR_dbmQuery::Atualizar()
{
    // There is nothing to repeat until a query has been opened by Executar.
    if (FsUltimaConsulta.isEmpty())
        return;
    FpModelo->Fecha();
    // Repeats the stored query, not the text now in the editor, under the current Grid Mode.
    // Unlike Executar, it neither refits the columns nor updates the times, and its errors go to
    // the caller instead of the error area.
    FpModelo->Abre(FpSessao.get(), FsUltimaConsulta, acGridMode->isChecked());
    AtualizaContagem();
    AtualizaTransacao();
}
