/*
 * Shows the tables of the session's user in an upper grid and the details of the selected one in
 * tabs below. Moving to another row or changing tab leads to SegueTabela, which binds the table
 * name to the four catalogue queries and reads the table's own rows only when their tab is in
 * front. Comment edits are written through dbmComentario and then read back from the database.
 * Exporta walks the same dataset as the upper grid and writes the marked tables to three text
 * files. The session belongs to the caller and must outlive this widget.
 */
#include "Tabelas.h"

#include "Diagrama.h"
#include "KOVADBGrid.h"
#include "dbmAcao.h"
#include "dbmComentario.h"
#include "dbmDicionario.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QApplication>
#include <memory>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The %1 receives the module expression in the constructor. The left join keeps tables without a
// comment, and Tipo is the part of the name before the first underscore: CAD_CLIENTE gives CAD,
// and a name without one gives the whole name.
const QString CsTabelas = QStringLiteral(
    "SELECT %1 AS Modulo, t.table_name AS Tabela, t.num_rows AS Registros, c.comments AS Texto,"
    " split_part(t.table_name, '_', 1) AS Tipo"
    " FROM user_all_tables t LEFT JOIN user_tab_comments c ON c.table_name = t.table_name"
    " WHERE t.table_name <> 'PLAN_TABLE' ORDER BY t.table_name");
// The comment join needs both table and column name, since the same column name can occur in many
// tables. Columns come in the order of the table's definition.
const QString CsCampos = QStringLiteral(
    "SELECT c.column_id AS Item, c.column_name AS Coluna, c.data_type AS Tipo, c.data_length AS Tamanho,"
    " c.data_precision AS Precisao, c.data_scale AS Escala, c.nullable AS Nulo, c.data_default AS Padrao,"
    " m.comments AS Comentario"
    " FROM user_tab_columns c LEFT JOIN user_col_comments m ON m.table_name = c.table_name AND m.column_name = c.column_name"
    " WHERE c.table_name = :TABLE_NAME ORDER BY c.column_id");
// Gives one row per indexed column, not per index: an index on two columns appears twice, with
// positions 1 and 2. Unico is T or F here, unlike the Sim and Não of the two queries that follow.
const QString CsIndices = QStringLiteral(
    "SELECT i.index_name AS Indice, ic.descend AS Direcao, CASE WHEN i.uniqueness = 'UNIQUE' THEN 'T' ELSE 'F' END AS Unico,"
    " ic.column_position AS Posicao, substr(ic.column_name, 1, 255) AS Campo"
    " FROM user_indexes i JOIN user_ind_columns ic ON ic.index_name = i.index_name AND ic.table_name = i.table_name"
    " WHERE i.table_type = 'TABLE' AND i.table_name = :TABLE_NAME ORDER BY i.table_name, i.index_name, ic.column_position");
// Type C selects check constraints only; foreign keys have their own query below.
const QString CsRestricoes = QStringLiteral(
    "SELECT constraint_name AS Restricao, search_condition AS Condicao,"
    " CASE WHEN status = 'ENABLED' THEN 'Sim' ELSE 'Não' END AS Situacao,"
    " CASE WHEN validated = 'VALIDATED' THEN 'Sim' ELSE 'Não' END AS Valido, last_change AS Modificacao"
    " FROM user_constraints WHERE constraint_type = 'C' AND table_name = :TABLE_NAME ORDER BY constraint_name");
// Here k is the foreign key of the selected table and r the primary or unique key it points to,
// which supplies the related table's name. Joining cc gives one row per column of the key, so a
// key of two columns yields two rows that differ in position and column.
const QString CsRelacionamentos = QStringLiteral(
    "SELECT k.constraint_name AS Relacionamento, r.table_name AS TabelaRelacionada, k.r_constraint_name AS Destino,"
    " cc.position AS Posicao, cc.column_name AS Coluna, k.delete_rule AS RegraExclusao,"
    " CASE WHEN k.status = 'ENABLED' THEN 'Sim' ELSE 'Não' END AS Situacao,"
    " CASE WHEN k.validated = 'VALIDATED' THEN 'Sim' ELSE 'Não' END AS Valido, k.last_change AS Modificacao"
    " FROM user_constraints k"
    " JOIN user_constraints r ON r.constraint_name = k.r_constraint_name AND r.constraint_type IN ('P', 'U')"
    " JOIN user_cons_columns cc ON cc.constraint_name = k.constraint_name AND cc.table_name = k.table_name"
    " WHERE k.constraint_type = 'R' AND k.table_name = :TABLE_NAME ORDER BY k.table_name, k.constraint_name, cc.position");

}  // namespace

// The widget comes without a parent; the caller has to place it in a container or delete it.
TFTabelas *TFTabelas::Execute(TkvOracleSession *poSessao) { return new TFTabelas(poSessao); }

// Creates the grids first, then the connections, and calls Reabre last, because the slots use all
// the grids. The catalogue is therefore read during construction, and a failure there reaches the
// caller of Execute.
TFTabelas::TFTabelas(TkvOracleSession *poSessao) : QWidget(nullptr), FpSessao(poSessao)
{
    setObjectName(QStringLiteral("FTabelas"));
    setWindowTitle(QStringLiteral("Tabelas"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpBarra = new QToolBar(this);
    LpBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    acComentario = dbmAcaoBarra(LpBarra, "acComentario", QStringLiteral("Comentário"), QString(), QStyle::SP_FileDialogDetailedView);
    acComentarioCampo = dbmAcaoBarra(LpBarra, "acComentarioCampo", QStringLiteral("Comentário do campo"), QString(), QStyle::SP_FileDialogInfoView);
    acDiagrama = dbmAcaoBarra(LpBarra, "acDiagrama", QStringLiteral("Diagrama"), QString(), QStyle::SP_FileDialogListView);
    acExportar = dbmAcaoBarra(LpBarra, "acExportar", QStringLiteral("Exportar"), QString(), QStyle::SP_DialogSaveButton);
    LpLayout->addWidget(LpBarra);

    auto *LpSuperior = new QWidget(this);
    auto *LpLayoutSuperior = new QVBoxLayout(LpSuperior);
    LpLayoutSuperior->setContentsMargins(0, 0, 0, 0);
    gridTabelas = dbmCriaGrade(this, LpLayoutSuperior, FpSessao, QStringLiteral("Tabelas"),
                               CsTabelas.arg(dbmDicionario::ExpressaoModulo(QStringLiteral("t.table_name"))),
                               {{"MODULO", "Modulo", 190}, {"TABELA", "Tabela", 220}, {"REGISTROS", "Registros", 80},
                                {"TEXTO", "Descrição", 360}});
    // The dataset of the upper grid, kept under a name of its own because the selection, the
    // comments and the export all work from its current row.
    qTabelas = gridTabelas->DataSet();
    gridTabelas->PainelProcura()->show();
    LpLayout->addWidget(LpSuperior, 3);

    pcDetalhes = new QTabWidget(this);
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    // Builds one detail page: a grid alone on its page, with TABLE_NAME declared so that
    // SegueTabela can bind it later. Nothing is opened here. SegueTabela compares the current page
    // with the grid's parent, so the grid must remain a direct child of its page.
    auto Aba = [this](const QString &psTitulo, const QString &psNome, const QString &psSQL, const QList<TkvColunaGrade> &paColunas) {
        auto *LpPagina = new QWidget(pcDetalhes);
        auto *LpLayoutPagina = new QVBoxLayout(LpPagina);
        LpLayoutPagina->setContentsMargins(0, 0, 0, 0);
        TkvGridDBTableView *LpGrade = dbmCriaGrade(LpPagina, LpLayoutPagina, FpSessao, psNome, psSQL, paColunas);
        LpGrade->DataSet()->DeclareVariable(QStringLiteral("TABLE_NAME"));
        pcDetalhes->addTab(LpPagina, psTitulo);
        return LpGrade;
    };
    gridCampos = Aba(QStringLiteral("Campos"), QStringLiteral("Campos"), CsCampos,
                     {{"ITEM", "Item", 45}, {"COLUNA", "Nome da coluna", 180}, {"TIPO", "Tipo do dado", 100}, {"TAMANHO", "Tamanho", 65},
                      {"PRECISAO", "Precisão", 65}, {"ESCALA", "Escala", 55}, {"NULO", "Null?", 45}, {"PADRAO", "Valor padrão", 150},
                      {"COMENTARIO", "Comentários", 300}});
    gridIndices = Aba(QStringLiteral("Índices"), QStringLiteral("Indices"), CsIndices,
                      {{"INDICE", "Nome do índice", 220}, {"DIRECAO", "Direção", 60}, {"UNICO", "Único", 50},
                       {"POSICAO", "Posição", 60}, {"CAMPO", "Campo", 200}});
    gridRestricoes = Aba(QStringLiteral("Restrições"), QStringLiteral("Restricoes"), CsRestricoes,
                         {{"RESTRICAO", "Nome da restrição", 220}, {"CONDICAO", "Condição", 300}, {"SITUACAO", "Situação", 70},
                          {"VALIDO", "Válido", 60}, {"MODIFICACAO", "Última modificação", 130}});
    gridRelacionamentos = Aba(QStringLiteral("Relacionamentos"), QStringLiteral("Relacionamentos"), CsRelacionamentos,
                              {{"RELACIONAMENTO", "Nome do relacionamento", 220}, {"TABELARELACIONADA", "Tabela relacionada", 180},
                               {"DESTINO", "Nome do relacionamento destino", 200}, {"POSICAO", "Posição", 60},
                               {"COLUNA", "Coluna", 150}, {"REGRAEXCLUSAO", "Regra de exclusão", 110},
                               {"SITUACAO", "Situação", 70}, {"VALIDO", "Válido", 60}, {"MODIFICACAO", "Última modificação", 130}});
    gridDados = Aba(QStringLiteral("Dados"), QStringLiteral("Dados"), QString(), {});
    // The rows' query carries the table name in its text and has no bind variable, so the
    // TABLE_NAME that Aba declared is dropped again.
    gridDados->DataSet()->Variables() = TkvVariaveis();
    LpLayout->addWidget(pcDetalhes, 2);

    pbExportacao = new QProgressBar(this);
    pbExportacao->setObjectName(QStringLiteral("pbExportacao"));
    pbExportacao->setVisible(false);
    lbExportacao = new QLabel(this);
    lbExportacao->setVisible(false);
    LpLayout->addWidget(lbExportacao);
    LpLayout->addWidget(pbExportacao);

    // Row and tab changes share one slot, which works out by itself what has to be read again.
    connect(qTabelas, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { dbmProtege(this, [this] { SegueTabela(); }); });
    connect(pcDetalhes, &QTabWidget::currentChanged, this, [this] { dbmProtege(this, [this] { SegueTabela(); }); });
    connect(acComentario, &QAction::triggered, this, [this] { dbmProtege(this, [this] { ComentarioTabela(); }); });
    connect(acComentarioCampo, &QAction::triggered, this, [this] { dbmProtege(this, [this] { ComentarioCampo(); }); });
    connect(acDiagrama, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Diagrama(); }); });
    connect(acExportar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Exportar(); }); });
    connect(gridTabelas, &QAbstractItemView::doubleClicked, this, [this] { dbmProtege(this, [this] { ComentarioTabela(); }); });
    connect(gridCampos, &QAbstractItemView::doubleClicked, this, [this] { dbmProtege(this, [this] { ComentarioCampo(); }); });
    Reabre();
}

// Returns an empty string while the list is closed or has no rows; the callers take that as no
// table selected.
QString TFTabelas::TabelaAtual() const
{
    return qTabelas->Active() && !qTabelas->IsEmpty() ? qTabelas->FieldByName(QStringLiteral("TABELA")).AsString() : QString();
}

void TFTabelas::Reabre()
{
    // Taken before the list is reopened, since reopening loses the current row. On the first call
    // the list is still closed and the name is empty.
    const QString LsTabela = TabelaAtual();
    dbmAbreGrade(gridTabelas);
    // Back to the table that was selected.
    for (qTabelas->First(); !qTabelas->Eof(); qTabelas->Next())
        if (qTabelas->FieldByName(QStringLiteral("TABELA")).AsString() == LsTabela)
            break;
    // The loop ran to the end without finding the name, either because the table is gone or
    // because none was selected, so the first row is taken.
    if (qTabelas->Eof())
        qTabelas->First();
    // Called directly so that the details match the final row, whatever row changes were signalled
    // on the way. Grids already showing this table are skipped there.
    SegueTabela();
}

// Brings the detail grids into line with the selected table. It can be called repeatedly at little
// cost, because whatever already shows that table is not read again. An empty name is bound like
// any other, which leaves the four catalogue grids without rows.
void TFTabelas::SegueTabela()
{
    const QString LsTabela = TabelaAtual();
    for (TkvGridDBTableView *LpGrade : {gridCampos, gridIndices, gridRestricoes, gridRelacionamentos}) {
        TkvOracleDataSet *LpDados = LpGrade->DataSet();
        // Merely changing tab stops here for all four grids. It also means that a changed column
        // comment does not show up through this method, which is why ComentarioCampo refreshes its
        // grid itself.
        if (LpDados->Active() && LpDados->GetVariable(QStringLiteral("TABLE_NAME")).toString() == LsTabela)
            continue;
        LpDados->SetVariable(QStringLiteral("TABLE_NAME"), LsTabela);
        dbmAbreGrade(LpGrade);
    }
    // The rows are read only while their tab is shown, and only of a table the catalogue has.
    TkvOracleDataSet *LpDados = gridDados->DataSet();
    // The query text tells which table was loaded last. The spaces on both sides make the match a
    // whole word: "SELECT * FROM CLIENTES order by 1" does not contain " CLIENTE ", so going from
    // CLIENTES to CLIENTE does load the new rows.
    if (pcDetalhes->currentWidget() != gridDados->parentWidget() || LsTabela.isEmpty() || LpDados->SQL().contains(QLatin1Char(' ') + LsTabela + QLatin1Char(' ')))
        return;
    // Closed before the name is checked, so that a refused name does not leave another table's
    // rows under the current selection.
    LpDados->Close();
    // A table name cannot be bound as a variable and has to go into the SQL text, so it must first
    // pass as an identifier and be known to the session as a table or view.
    if (!kvSQL::Identificador(LsTabela) || !FpSessao->TabelaOuView(LsTabela))
        return;
    // Sorts by the first column of the table, whatever it is.
    LpDados->SetSQL(QStringLiteral("SELECT * FROM %1 order by 1").arg(LsTabela));
    dbmAbreGrade(gridDados);
}

// The dialog starts from the text in the grid and changes LsTexto in place; cancelling writes
// nothing. Reabre then reads the list again and returns to the same table.
void TFTabelas::ComentarioTabela()
{
    const QString LsTabela = TabelaAtual();
    if (LsTabela.isEmpty())
        return;
    QString LsTexto = qTabelas->FieldByName(QStringLiteral("TEXTO")).AsString();
    if (!dbmPergunta(this, QStringLiteral("Comentário da Tabela ") + LsTabela, QStringLiteral("Comentário"), LsTexto))
        return;
    dbmComentario::Grava(*FpSessao, dbmComentario::Tabela, LsTabela, QString(), LsTexto);
    Reabre();
}

// Needs both a selected table and a current row in the columns grid, as the comment is stored
// under table and column name.
void TFTabelas::ComentarioCampo()
{
    const QString LsTabela = TabelaAtual();
    TkvOracleDataSet *LpCampos = gridCampos->DataSet();
    if (LsTabela.isEmpty() || !LpCampos->Active() || LpCampos->IsEmpty())
        return;
    const QString LsColuna = LpCampos->FieldByName(QStringLiteral("COLUNA")).AsString();
    QString LsTexto = LpCampos->FieldByName(QStringLiteral("COMENTARIO")).AsString();
    if (!dbmPergunta(this, QStringLiteral("Comentário do Campo ") + LsTabela + QLatin1Char('.') + LsColuna,
                     QStringLiteral("Comentário"), LsTexto))
        return;
    dbmComentario::Grava(*FpSessao, dbmComentario::Coluna, LsTabela, LsColuna, LsTexto);
    // Refreshing loses the position in the grid. The row number is enough to return to it, because
    // a new comment does not alter the order by column_id.
    const int LiLinha = LpCampos->RecNo();
    LpCampos->Refresh();
    LpCampos->SetRecNo(LiLinha);
}

void TFTabelas::Diagrama()
{
    const QString LsTabela = TabelaAtual();
    if (!LsTabela.isEmpty())
        TFDiagrama::Execute(FpSessao, LsTabela, this);
}

// The dialog asks for a file, but only its folder is used: choosing dic.txt in a folder writes the
// three files with fixed names there, and no dic.txt. A cancelled dialog gives an empty name and
// ends the export.
void TFTabelas::Exportar()
{
    if (!dmPrincipal)
        return;
    const QString LsArquivo = dmPrincipal->SalvarArquivo(QStringLiteral("Exportação de dicionário"), QStringLiteral("txt"));
    if (LsArquivo.isEmpty())
        return;
    Exporta(QFileInfo(LsArquivo).absolutePath());
}

// Collects all the lines in memory and writes the files only after the last table, so an exception
// during the walk leaves no file written. Each list starts with its heading line.
void TFTabelas::Exporta(const QString &psPasta)
{
    QStringList LaTabelas{dbmDicionario::CsCabecalhoTabelas}, LaCampos{dbmDicionario::CsCabecalhoCampos},
        LaRelacionamentos{dbmDicionario::CsCabecalhoRelacionamentos};
    // Counts every table in the list, marked or not, to match the step made at the end of each
    // pass.
    pbExportacao->setMaximum(qTabelas->RecordCount());
    pbExportacao->setValue(0);
    pbExportacao->setVisible(true);
    lbExportacao->setVisible(true);
    qTabelas->DisableControls();
    // The walk below moves the same dataset that the user sees, so the selected row is remembered
    // for the end.
    const int LiLinhaAntes = qTabelas->RecNo();
    // The grid comes back also when a count or a file fails (the progress stays to show where).
    const std::unique_ptr<TkvOracleDataSet, void (*)(TkvOracleDataSet *)> LReata(qTabelas, [](TkvOracleDataSet *poDados) {
        poDados->EnableControls();
    });
    for (qTabelas->First(); !qTabelas->Eof(); qTabelas->Next()) {
        const QString LsTabela = qTabelas->FieldByName(QStringLiteral("TABELA")).AsString();
        const QString LsTexto = qTabelas->FieldByName(QStringLiteral("TEXTO")).AsString();
        lbExportacao->setText(LsTabela);
        // An asterisk anywhere in the comment marks a table for export: "Clientes *" goes out,
        // "Clientes" does not. The text is written with its asterisk.
        if (LsTexto.contains(QLatin1Char('*'))) {
            // The name goes into the SQL text of the count, so it gets the same check as in
            // SegueTabela. Here a refused name ends the whole export instead of being passed over,
            // so that the files never lack a marked table unnoticed.
            if (!kvSQL::Identificador(LsTabela) || !FpSessao->TabelaOuView(LsTabela))
                throw std::runtime_error(QStringLiteral("%1 não é uma tabela do banco de dados.").arg(LsTabela).toStdString());
            // Counts the rows now instead of using the num_rows shown in the grid. Count(*)
            // without grouping always returns one row, so Valor(0, 0) exists even for an empty
            // table.
            const TkvPgResultado LContagem = FpSessao->Executa(QStringLiteral("SELECT Count(*) from %1").arg(LsTabela), TkvVariaveis());
            LaTabelas << dbmDicionario::Linha({qTabelas->FieldByName(QStringLiteral("MODULO")).AsString(), LsTabela, LsTexto,
                                               QString::fromUtf8(LContagem.Valor(0, 0))});
            LaCampos << dbmComentario::LinhasColunas(*FpSessao, LsTabela);
            TkvVariaveis LVariaveis;
            LVariaveis.Declara(QStringLiteral("TABLE_NAME"));
            LVariaveis.Define(QStringLiteral("TABLE_NAME"), LsTabela);
            // The joins of CsRelacionamentos with only the four columns the file needs, in the
            // order table, related table, position, column. They are read by index below, so the
            // select list and the loop must change together.
            const TkvPgResultado LChaves = FpSessao->Executa(
                QStringLiteral("SELECT k.table_name, r.table_name, cc.position, cc.column_name FROM user_constraints k"
                               " JOIN user_constraints r ON r.constraint_name = k.r_constraint_name AND r.constraint_type IN ('P', 'U')"
                               " JOIN user_cons_columns cc ON cc.constraint_name = k.constraint_name AND cc.table_name = k.table_name"
                               " WHERE k.constraint_type = 'R' AND k.table_name = :TABLE_NAME"
                               " ORDER BY k.constraint_name, cc.position"),
                LVariaveis);
            // Writes one line per key column; a table without foreign keys adds nothing.
            for (int i = 0; i < LChaves.Linhas(); ++i)
                LaRelacionamentos << dbmDicionario::Linha({QString::fromUtf8(LChaves.Valor(i, 0)), QString::fromUtf8(LChaves.Valor(i, 1)),
                                                           QString::fromUtf8(LChaves.Valor(i, 2)),
                                                           QString::fromUtf8(LChaves.Valor(i, 3))});
        }
        pbExportacao->setValue(pbExportacao->value() + 1);
        // Lets the label and the bar repaint during the long loop. User input is held back until
        // later, so a click cannot move the dataset or start a second export halfway through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    qTabelas->SetRecNo(LiLinhaAntes);
    const QDir LPasta(psPasta);
    dbmDicionario::Grava(LPasta.filePath(QStringLiteral("Tabelas.txt")), LaTabelas);
    dbmDicionario::Grava(LPasta.filePath(QStringLiteral("Tabelas_Campos.txt")), LaCampos);
    dbmDicionario::Grava(LPasta.filePath(QStringLiteral("Tabelas_Relacionamento.txt")), LaRelacionamentos);
    pbExportacao->setVisible(false);
    lbExportacao->setVisible(false);
    TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Arquivos gerados com sucesso."),
                           QStringLiteral("Caminho: <b>") + QDir::toNativeSeparators(psPasta) + QStringLiteral("</b>"));
}
