/*
 * Supplies the pieces the browser windows share: grids bound to a dataset, toolbar actions, a text
 * prompt and a new logon as the program's user. dbmCriaGrade builds a grid and remembers its
 * column layout in GColunas; dbmAbreGrade must follow to load the rows and apply that layout. Both
 * GColunas and GRespostaPergunta are state of the whole process, not of one window.
 */
#include "dbmAcao.h"

#include "KOVADBGrid.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvPainelProcura.h"

#include <QBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QToolBar>

namespace {
// While this is empty, dbmPergunta shows the dialog; once set, it answers every prompt instead.
std::function<bool(const QString &, QString &)> GRespostaPergunta;
// The columns each browser grid declared, applied again after every opening.
QHash<const TkvGridDBTableView *, QList<TkvColunaGrade>> GColunas;
}

// Closing first makes Open run the query again, which is how changed data reaches the screen. A
// grid that declared no columns has no entry in GColunas and gets an empty list.
void dbmAbreGrade(TkvGridDBTableView *poGrade)
{
    TkvOracleDataSet *LpDados = poGrade->DataSet();
    LpDados->Close();
    LpDados->Open();
    poGrade->AtualizaControles();
    // Captions, widths and hidden columns after the grid has sized the new result.
    poGrade->DefineColunas(GColunas.value(poGrade));
}

TkvGridDBTableView *dbmCriaGrade(QWidget *poPai, QBoxLayout *poLayout, TkvOracleSession *poSessao, const QString &psNome,
                                 const QString &psSQL, const QList<TkvColunaGrade> &paColunas)
{
    // The dataset and the grid are children of poPai, which deletes them. The dataset is not
    // opened here.
    auto *LpDados = new TkvOracleDataSet(poPai);
    LpDados->setObjectName(psNome);
    LpDados->SetSession(poSessao);
    LpDados->SetSQL(psSQL);
    auto *LpGrade = new TkvGridDBTableView(poPai);
    LpGrade->setObjectName(QStringLiteral("grid") + psNome);
    LpGrade->SetSomenteLeitura(true);
    LpGrade->SetDataSet(LpDados);
    if (!paColunas.isEmpty()) {
        GColunas.insert(LpGrade, paColunas);
        // The pointer serves as a key only and is not dereferenced, as the grid is already being
        // destroyed. Without the removal, a later grid at the same address could inherit these
        // columns.
        QObject::connect(LpGrade, &QObject::destroyed, [LpGrade] { GColunas.remove(LpGrade); });
    }
    poLayout->addWidget(LpGrade->PainelProcura());
    poLayout->addWidget(LpGrade, 1);
    poLayout->addWidget(LpGrade->Navegador());
    return LpGrade;
}

bool dbmPergunta(QWidget *poPai, const QString &psTitulo, const QString &psCampo, QString &psValor)
{
    if (GRespostaPergunta)
        return GRespostaPergunta(psTitulo, psValor);
    bool LbOk = false;
    const QString LsValor = QInputDialog::getText(poPai, psTitulo, psCampo, QLineEdit::Normal, psValor, &LbOk);
    // On cancel psValor keeps what the caller passed in.
    if (LbOk)
        psValor = LsValor;
    return LbOk;
}

void dbmDefineRespostaPergunta(std::function<bool(const QString &, QString &)> pfResposta)
{
    GRespostaPergunta = std::move(pfResposta);
}

void dbmConectaComoUsuario(TkvOracleSession *poSessao)
{
    const TDadosLogon LDados = IkvAplicacao::DadosLogonAtuais();
    poSessao->LogOff();
    poSessao->SetLogonDatabase(LDados.Servidor);
    poSessao->SetLogonUsername(LDados.Nomelogon.toLower());
    poSessao->SetLogonPassword(LDados.SenhaDigitada);
    try {
        poSessao->LogOn();
    } catch (...) {
        // Cleared here as well as after a good logon, because the rethrow skips the last line.
        poSessao->SetLogonPassword(QString());
        throw;
    }
    poSessao->SetLogonPassword(QString());
}

QAction *dbmAcaoBarra(QToolBar *poBarra, const char *psNome, const QString &psTexto, const QString &psDica,
                      QStyle::StandardPixmap peIcone)
{
    QAction *LpAcao = poBarra->addAction(poBarra->style()->standardIcon(peIcone), psTexto);
    LpAcao->setObjectName(QString::fromLatin1(psNome));
    LpAcao->setToolTip(psDica.isEmpty() ? psTexto : psDica);
    return LpAcao;
}
