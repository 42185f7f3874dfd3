/*
 * Shows the user's views in a read-only grid and works on that list: it changes one view's
 * comment, writes a script of the comments, or exports the views with their row counts and
 * columns. The grid's dataset is the shared state: the actions read its current row or walk it
 * from first to last, so they also move the cursor the user sees. The toolbar actions run through
 * dbmProtege, which keeps exceptions out of Qt's event loop. SQL text and file writing are left to
 * dbmComentario and dbmDicionario.
 */
#include "Views.h"

#include "KOVADBGrid.h"
#include "dbmAcao.h"
#include "dbmComentario.h"
#include "dbmDicionario.h"
#include "dmPrincipal.h"
#include "kvArquivos.h"
#include "kvErroBanco.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

TFViews *TFViews::Execute(TkvOracleSession *poSessao) { return new TFViews(poSessao); }

// Reabre comes last because it needs the grid, and qViews must already point at the grid's dataset
// before an action can fire.
TFViews::TFViews(TkvOracleSession *poSessao) : QWidget(nullptr), FpSessao(poSessao)
{
    setObjectName(QStringLiteral("FViews"));
    setWindowTitle(QStringLiteral("Views"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpBarra = new QToolBar(this);
    LpBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    acComentario = dbmAcaoBarra(LpBarra, "acComentario", QStringLiteral("Comentário"), QString(), QStyle::SP_FileDialogDetailedView);
    acScript = dbmAcaoBarra(LpBarra, "acScript", QStringLiteral("Criar script Comentários"), QString(), QStyle::SP_FileIcon);
    acExportar = dbmAcaoBarra(LpBarra, "acExportar", QStringLiteral("Exportar"), QString(), QStyle::SP_DialogSaveButton);
    LpLayout->addWidget(LpBarra);
    gridViews = dbmCriaGrade(this, LpLayout, FpSessao, QStringLiteral("Views"),
                             QStringLiteral("SELECT v.view_name AS Nome, c.comments AS Texto, v.text_length AS Caracteres, v.text AS Script"
                                            " FROM user_views v LEFT JOIN user_tab_comments c ON c.table_name = v.view_name"
                                            " ORDER BY v.view_name"),
                             {{"NOME", "Nome da view", 220}, {"TEXTO", "Descrição", 300}, {"CARACTERES", "Caracteres", 80},
                              {"SCRIPT", "Script", 500}});
    qViews = gridViews->DataSet();
    connect(acComentario, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Comentario(); }); });
    connect(gridViews, &QAbstractItemView::doubleClicked, this, [this] { dbmProtege(this, [this] { Comentario(); }); });
    connect(acScript, &QAction::triggered, this, [this] {
        dbmProtege(this, [this] {
            CriaScriptComentarios(QDir(kvArquivos::CaminhoTemporario()).filePath(QStringLiteral("view_Comentarios.SQL")));
        });
    });
    connect(acExportar, &QAction::triggered, this, [this] {
        dbmProtege(this, [this] {
            // The dialog asks for a file, but just its folder is used, since Exporta has fixed
            // file names. Without dmPrincipal the name stays empty and nothing is exported, as
            // after a cancel.
            const QString LsArquivo = dmPrincipal ? dmPrincipal->SalvarArquivo(QStringLiteral("Exportação de dicionário"),
                                                                               QStringLiteral("txt"))
                                                  : QString();
            if (!LsArquivo.isEmpty())
                Exporta(QFileInfo(LsArquivo).absolutePath());
        });
    });
    Reabre();
}

void TFViews::Reabre()
{
    dbmAbreGrade(gridViews);
}

void TFViews::Comentario()
{
    // The fields below are read from the current row, so a closed or empty list has nothing to
    // comment on.
    if (!qViews->Active() || qViews->IsEmpty())
        return;
    const QString LsView = qViews->FieldByName(QStringLiteral("NOME")).AsString();
    // LsTexto carries the present comment into the prompt and the answer out of it. An answer left
    // empty is still an answer: Grava turns it into NULL, which removes the comment.
    QString LsTexto = qViews->FieldByName(QStringLiteral("TEXTO")).AsString();
    if (!dbmPergunta(this, QStringLiteral("Comentário da View"), QStringLiteral("Comentário"), LsTexto))
        return;
    dbmComentario::Grava(*FpSessao, dbmComentario::Visao, LsView, QString(), LsTexto);
    // Reopening the query loses the cursor, so the row number is kept and set again. The list is
    // ordered by name and a comment changes no name, so the number finds the same view unless
    // views were created or dropped meanwhile.
    const int LiLinha = qViews->RecNo();
    Reabre();
    qViews->SetRecNo(LiLinha);
}

// Walks the grid's own dataset and ends on its first row, so the user's selection is not kept. A
// view without a comment still gets its line, as "COMMENT ON VIEW X IS NULL;", so running the
// script also clears comments made since.
void TFViews::CriaScriptComentarios(const QString &psArquivo)
{
    QStringList LaLinhas;
    for (qViews->First(); !qViews->Eof(); qViews->Next())
        LaLinhas << dbmComentario::Comando(dbmComentario::Visao, qViews->FieldByName(QStringLiteral("NOME")).AsString(), QString(),
                                           qViews->FieldByName(QStringLiteral("TEXTO")).AsString())
                        + QLatin1Char(';');
    qViews->First();
    dbmDicionario::Grava(psArquivo, LaLinhas);
}

void TFViews::Exporta(const QString &psPasta)
{
    // The heading lines come first; the loop then adds one line per view to LaViews and one per
    // column to LaCampos.
    QStringList LaViews{dbmDicionario::CsCabecalhoViews}, LaCampos{dbmDicionario::CsCabecalhoViewsCampos};
    qViews->DisableControls();
    // A scope guard, not an owner: its deleter just calls EnableControls, so the grid is switched
    // on again even when an exception leaves the method.
    const std::unique_ptr<TkvOracleDataSet, void (*)(TkvOracleDataSet *)> LReata(qViews, [](TkvOracleDataSet *poDados) {
        poDados->EnableControls();
    });
    for (qViews->First(); !qViews->Eof(); qViews->Next()) {
        const QString LsView = qViews->FieldByName(QStringLiteral("NOME")).AsString();
        QStringList LaCamposLinha{LsView, qViews->FieldByName(QStringLiteral("TEXTO")).AsString()};
        // Only the check and the count are guarded. A view that fails here keeps its line and the
        // loop goes on, whereas an exception from LinhasColunas below ends the export before
        // either file is written.
        try {
            // The name goes into the count as plain text because an identifier can't be bound,
            // hence the check. It throws EkvErroBanco so that the catch below treats it like a
            // server error.
            if (!kvSQL::Identificador(LsView) || !FpSessao->TabelaOuView(LsView))
                throw EkvErroBanco(904, QStringLiteral("%1 não é uma view do banco de dados.").arg(LsView));
            QElapsedTimer LRelogio;
            LRelogio.start();
            const TkvPgResultado LContagem = FpSessao->Executa(QStringLiteral("SELECT Count(*) from %1").arg(LsView), TkvVariaveis());
            // Whole seconds by integer division: 2700 ms gives 2, and anything under 1000 ms gives
            // 0.
            LaCamposLinha << QString::fromUtf8(LContagem.Valor(0, 0)) << QString::number(LRelogio.elapsed() / 1000);
        } catch (const EkvErroBanco &E) {
            LaCamposLinha << E.Mensagem();
        }
        LaViews << dbmDicionario::Linha(LaCamposLinha);
        LaCampos << dbmComentario::LinhasColunas(*FpSessao, LsView);
        // Lets the window repaint during a long export. User input is held back, since a click
        // could start another action that moves the cursor this loop is walking.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    qViews->First();
    const QDir LPasta(psPasta);
    dbmDicionario::Grava(LPasta.filePath(QStringLiteral("Views.txt")), LaViews);
    dbmDicionario::Grava(LPasta.filePath(QStringLiteral("Views_Campos.txt")), LaCampos);
    TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Arquivos gerados com sucesso."),
                           QStringLiteral("Caminho: <b>") + QDir::toNativeSeparators(psPasta) + QStringLiteral("</b>"));
}
