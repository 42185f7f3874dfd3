#pragma once

#include "KOVAMensagem.h"
#include "kvAplicacao.h"

#include <QObject>
#include <QStyle>

#include <exception>

// Runs a tool's action; an error goes to the application's handler (or, without one, to the
// error box) instead of leaving the event loop.
template <typename F>
void dbmProtege(QObject *poOrigem, F &&pfAcao)
{
    try {
        pfAcao();
    } catch (const std::exception &E) {
        if (!IkvAplicacao::TrataExcecao(poOrigem, E))
            TFkvMensagem::ErroSistema(QStringLiteral("Gerenciador do banco de dados"), E);
    }
}

#include <functional>

class QAction;
class QBoxLayout;
class QToolBar;
class QString;
class QWidget;
class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvOracleSession;
struct TkvColunaGrade;

// A read-only grid of the browsers on a new dataset of the session: find panel above, grid,
// navigator under it, added to the layout.
TkvGridDBTableView *dbmCriaGrade(QWidget *poPai, QBoxLayout *poLayout, TkvOracleSession *poSessao, const QString &psNome,
                                 const QString &psSQL, const QList<TkvColunaGrade> &paColunas);

// (Re)opens the grid's dataset and lays the grid out with its declared columns.
void dbmAbreGrade(TkvGridDBTableView *poGrade);

// The prompt of the comment actions: a text asked under a title with a field caption;
// false when cancelled. Tests answer it through DefineRespostaPergunta.
bool dbmPergunta(QWidget *poPai, const QString &psTitulo, const QString &psCampo, QString &psValor);
void dbmDefineRespostaPergunta(std::function<bool(const QString &psTitulo, QString &psValor)> pfResposta);

// Logs the session on again as the program's user (his server, logon name and typed password);
// the password is not kept in the session afterwards, whether or not the logon worked.
void dbmConectaComoUsuario(TkvOracleSession *poSessao);

// A toolbar action named for the tests, with its hint (the caption when empty) and picture.
QAction *dbmAcaoBarra(QToolBar *poBarra, const char *psNome, const QString &psTexto, const QString &psDica,
                      QStyle::StandardPixmap peIcone);
