/*
 * Runs a SQL script against the ticked connections, one after another, and shows the log as a tree
 * and as a table. CarregaConexoes has to fill the connection list first. Executar then logs the
 * single SessaoScript on to each ticked database and calls Iniciar, which runs the editor's text
 * and logs off. Progress is written to memProcessamento; its signals drive MostraNaArvore, while
 * the table reads the same log through a model. A logon that fails with a database error becomes a
 * log row, and the run goes on to the next connection.
 */
#include "GXR_Scripts.h"

#include "KOVAAguarde.h"
#include "KOVACheckComboBox.h"
#include "dbmAcao.h"
#include "dbmScript.h"
#include "dmPrincipal.h"
#include "kvArquivos.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvEditorSQL.h"
#include "kvErroBanco.h"
#include "kvModeloLogScript.h"
#include "kvOracleSession.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TFGXR_Scripts *TFGXR_Scripts::Execute() { return new TFGXR_Scripts; }

// SessaoScript is a session of the window's own, so logging it on and off leaves the session
// passed to CarregaConexoes alone.
TFGXR_Scripts::TFGXR_Scripts()
    : QWidget(nullptr), memProcessamento(new TkvLogScript(this)), SessaoScript(std::make_unique<TkvOracleSession>())
{
    setObjectName(QStringLiteral("FGXR_Scripts"));
    setWindowTitle(QStringLiteral("Scripts"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpBarra = new QToolBar(this);
    LpBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    acAbrir = dbmAcaoBarra(LpBarra, "acAbrir", QStringLiteral("Abrir"), QString(), QStyle::SP_DialogOpenButton);
    acGravar = dbmAcaoBarra(LpBarra, "acGravar", QStringLiteral("Gravar"), QString(), QStyle::SP_DialogSaveButton);
    acExecutar = dbmAcaoBarra(LpBarra, "acExecutar", QStringLiteral("Executar"), QString(), QStyle::SP_MediaPlay);
    LpBarra->addSeparator();
    LpBarra->addWidget(new QLabel(QStringLiteral(" Conexões: "), LpBarra));
    edConexaoCliente = new TkvCheckBoxCombo(LpBarra);
    edConexaoCliente->setObjectName(QStringLiteral("edConexaoCliente"));
    edConexaoCliente->setMinimumWidth(360);
    // Here no tick means no connection, not all of them.
    edConexaoCliente->SetTextoNenhum(QStringLiteral("[NENHUM]"));
    LpBarra->addWidget(edConexaoCliente);
    LpLayout->addWidget(LpBarra);

    FpDivisor = new QSplitter(Qt::Vertical, this);
    memoScript = new TkvEditorSQL(FpDivisor);
    memoScript->setObjectName(QStringLiteral("memoScript"));
    auto *LpLog = new QTabWidget(FpDivisor);
    tvHistorico = new QTreeWidget(LpLog);
    tvHistorico->setObjectName(QStringLiteral("tvHistorico"));
    // The order of these six columns is the one MostraNaArvore writes by number, 0 to 5.
    tvHistorico->setHeaderLabels({QStringLiteral("Passo"), QStringLiteral("Comando"), QStringLiteral("Mensagem"),
                                  QStringLiteral("Mensagem de Erro"), QStringLiteral("Tempo (segundos)"), QStringLiteral("Conexão")});
    tvHistorico->header()->resizeSection(0, 230);
    tvHistorico->header()->resizeSection(1, 360);
    tvHistorico->header()->resizeSection(2, 220);
    tvHistorico->header()->resizeSection(3, 280);
    LpLog->addTab(tvHistorico, QStringLiteral("Histórico"));
    vwProcessamento = new QTableView(LpLog);
    vwProcessamento->setObjectName(QStringLiteral("vwProcessamento"));
    vwProcessamento->setModel(new TkvModeloLogScript(memProcessamento, vwProcessamento));
    vwProcessamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LpLog->addTab(vwProcessamento, QStringLiteral("Processamento"));
    LpLayout->addWidget(FpDivisor, 1);

    // New and changed rows share one slot, which creates the tree item the first time and
    // refreshes it afterwards.
    connect(memProcessamento, &TkvLogScript::LinhaIncluida, this, &TFGXR_Scripts::MostraNaArvore);
    connect(memProcessamento, &TkvLogScript::LinhaAlterada, this, &TFGXR_Scripts::MostraNaArvore);
    connect(memProcessamento, &TkvLogScript::Limpo, this, [this] {
        tvHistorico->clear();
        // clear() has just deleted the items, so the pointers kept here must go with them.
        FaNos.clear();
    });
    connect(acAbrir, &QAction::triggered, this, [this] {
        dbmProtege(this, [this] {
            // An empty name, from the dialog or for want of dmPrincipal, leaves the editor as it
            // is.
            const QString LsArquivo = dmPrincipal ? dmPrincipal->BuscaArquivo(QStringLiteral("Abrir script"), QStringLiteral("sql")) : QString();
            if (!LsArquivo.isEmpty())
                AbrirScript(LsArquivo);
        });
    });
    connect(acGravar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Gravar(); }); });
    connect(acExecutar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Executar(); }); });
}

// Defined where kvOracleSession.h is included, because unique_ptr needs the complete type to
// delete the session.
TFGXR_Scripts::~TFGXR_Scripts() = default;

// Reloads the active connections. The combo and FaOrdem are filled in step, so item i of the combo
// is the connection whose code is FaOrdem[i]; Executar depends on that to turn ticks into
// connections. FaConexoes holds the label, server text and user by code, and no password.
void TFGXR_Scripts::CarregaConexoes(TkvOracleSession *poSessao)
{
    edConexaoCliente->clear();
    FaConexoes.clear();
    FaOrdem.clear();
    const TkvPgResultado LConexoes = poSessao->Executa(
        QStringLiteral("SELECT c.codconexao, c.nomeusuario, c.nomeconexao, c.porta, c.nomebanco FROM vw_kova_conexao c"
                       " WHERE c.boolativo = 1"),
        TkvVariaveis());
    std::vector<std::pair<QString, qint64>> LaOrdem;
    for (int i = 0; i < LConexoes.Linhas(); ++i) {
        const qint64 LiCodigo = QByteArray(LConexoes.Valor(i, 0)).toLongLong();
        const QString LsUsuario = QString::fromUtf8(LConexoes.Valor(i, 1)), LsHost = QString::fromUtf8(LConexoes.Valor(i, 2)),
                      LsBanco = QString::fromUtf8(LConexoes.Valor(i, 4));
        const int LiPorta = QByteArray(LConexoes.Valor(i, 3)).toInt();
        FaConexoes[LiCodigo] = {dbmScript::RotuloConexao(LsUsuario, LsHost, LiPorta, LsBanco),
                                dbmScript::TextoConexao(LsHost, LiPorta, LsBanco), LsUsuario};
        LaOrdem.emplace_back(FaConexoes[LiCodigo].sRotulo, LiCodigo);
    }
    // Pairs compare by label first and by code for equal labels, which gives a fixed order.
    std::sort(LaOrdem.begin(), LaOrdem.end());
    for (const auto &[LsRotulo, LiCodigo] : LaOrdem) {
        edConexaoCliente->AdicionaItem(LiCodigo, LsRotulo);
        FaOrdem.push_back(LiCodigo);
    }
}

void TFGXR_Scripts::AbrirScript(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    // Fails before the editor or FsArquivo is touched, so the script already open stays.
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(psArquivo).toStdString());
    memoScript->setPlainText(QString::fromUtf8(LArquivo.readAll()));
    // Kept as an absolute path, so a later change of working directory does not affect saving or
    // running.
    FsArquivo = QFileInfo(psArquivo).absoluteFilePath();
}

void TFGXR_Scripts::Gravar()
{
    // A script that was never opened from disk goes to temp.sql in the temporary folder. FsArquivo
    // stays empty, so the next save goes there too.
    const QString LsArquivo =
        FsArquivo.isEmpty() ? QDir(kvArquivos::CaminhoTemporario()).filePath(QStringLiteral("temp.sql")) : FsArquivo;
    QFile LArquivo(LsArquivo);
    // Truncate drops the old content; otherwise a shorter script would leave the old tail behind
    // it.
    if (!LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || LArquivo.write(memoScript->toPlainText().toUtf8()) < 0)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(LsArquivo).toStdString());
}

void TFGXR_Scripts::Executar()
{
    if (edConexaoCliente->ContaMarcados() == 0) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Nenhuma conexão marcada"),
                            QStringLiteral("Marque em <b>Conexões</b> os bancos de dados em que o script deve ser executado."));
        return;
    }
    // Gives the log about four fifths of the height for the run.
    FpDivisor->setSizes({height() / 5, int(height() * 0.8)});
    // Also empties the tree, through the Limpo signal.
    memProcessamento->Limpa();
    int LiConexao = 0;
    for (size_t i = 0; i < FaOrdem.size(); ++i) {
        // i counts all the connections and LiConexao the ticked ones: with items 0 and 2 ticked,
        // they run as 1 and 2.
        if (!edConexaoCliente->Marcado(int(i)))
            continue;
        const qint64 LiCodigo = FaOrdem[i];
        const auto LConexao = FaConexoes.find(LiCodigo);
        if (LConexao == FaConexoes.end())
            continue;
        // The one session serves all the connections, so any earlier logon is closed before the
        // server and user change.
        SessaoScript->LogOff();
        SessaoScript->SetLogonDatabase(LConexao->second.sServidor);
        SessaoScript->SetLogonUsername(LConexao->second.sUsuario);
        // Each connection has paths of its own, "000n.", so the tree keeps them apart.
        ++LiConexao;
        // Two executors write to the same log: LRaiz adds the connection's label at the top level,
        // and LExecutor logs beneath it, starting with the logon as step 1.
        TkvExecutorScript LRaiz(SessaoScript.get(), memProcessamento, QString());
        LRaiz.SetPasso(LiConexao);
        LRaiz.Registra(LConexao->second.sRotulo, 0);
        TkvExecutorScript LExecutor(SessaoScript.get(), memProcessamento, dbmScript::Passo(QString(), LiConexao));
        LExecutor.SetPasso(1);
        const int LiLinha = LExecutor.Registra(QStringLiteral("Conectando ao banco de dados ") + LConexao->second.sRotulo, 0);
        // Read at the moment of use, by the connection's code, and blanked in the session after
        // the attempt, whether it succeeded or ended in a database error.
        SessaoScript->SetLogonPassword(TkvConfiguracaoInstalacao::Valor(QStringLiteral("ConexoesClientes"), QString::number(LiCodigo)));
        try {
            SessaoScript->LogOn();
            memProcessamento->Linha(LiLinha).sMensagem += QStringLiteral("Conectado");
        } catch (const EkvErroBanco &E) {
            // The failure is kept in the log row instead of being thrown, so the remaining
            // connections still get their turn; Iniciar finds the session disconnected and runs
            // nothing.
            memProcessamento->Linha(LiLinha).sErro = QStringLiteral("-->>> ") + E.Mensagem();
        }
        SessaoScript->SetLogonPassword(QString());
        // The logon row gets its finishing time after a failure as well.
        memProcessamento->Linha(LiLinha).dtFinalizado = QDateTime::currentDateTime();
        memProcessamento->Altera(LiLinha);
        Iniciar(LExecutor);
    }
}

void TFGXR_Scripts::Iniciar(TkvExecutorScript &poExecutor)
{
    if (SessaoScript->Connected()) {
        TFkvAguarde *LpAguarde = nullptr;
        // LpAguarde is captured by reference because it is still null here; Aguarde receives it as
        // its last argument further down. The handlers refer to a local variable, so the executor
        // must not call them once this method has returned.
        poExecutor.fInicio = [&LpAguarde](int piTotal) {
            if (LpAguarde)
                LpAguarde->progressoDefineMaximo(piTotal);
        };
        poExecutor.fPasso = [&LpAguarde] {
            if (LpAguarde)
                LpAguarde->progressoPasso();
        };
        poExecutor.fArquivoNaoEncontrado = [this](const QString &psArquivo) {
            TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Arquivo não encontrado"), psArquivo);
        };
        TFkvAguarde::Aguarde(
            QStringLiteral("Processando script ") + FsArquivo,
            [&](QObject *) {
                // Runs what is in the editor, including changes not yet saved; FsArquivo goes
                // along as the script's path.
                poExecutor.Executa(memoScript->toPlainText(), FsArquivo);
                // As the session's end does on the original server: what the script did is kept.
                if (SessaoScript->InTransaction())
                    SessaoScript->Commit();
            },
            kvamBancoEspera, true, LpAguarde);
    }
    // Reached without a connection too, so the session is logged off before the next connection is
    // tried.
    SessaoScript->LogOff();
}

// Creates or refreshes the tree item of one log row. piLinha is the row's index in the log and
// must be valid, since it is used unchecked.
void TFGXR_Scripts::MostraNaArvore(int piLinha)
{
    const TkvLinhaLogScript &LLinha = memProcessamento->Linhas()[size_t(piLinha)];
    // Several rows can carry the same path, so the index is part of the key: row 7 with path
    // "0001." is kept under "0001.#7". A key seen for the first time yields a null pointer, and
    // the reference lets the new item be stored straight into the map.
    QTreeWidgetItem *&LpItem = FaNos[LLinha.sNoAtual + QLatin1Char('#') + QString::number(piLinha)];
    if (!LpItem) {
        // The parent is the last row logged with the path this row lies under.
        QTreeWidgetItem *LpPai = nullptr;
        // Searched backwards, so the nearest earlier row wins when a path repeats. A row with no
        // containing path skips the search and goes to the top level.
        for (int i = piLinha - 1; i >= 0 && !LLinha.sNoContem.isEmpty(); --i)
            if (memProcessamento->Linhas()[size_t(i)].sNoAtual == LLinha.sNoContem) {
                LpPai = FaNos[LLinha.sNoContem + QLatin1Char('#') + QString::number(i)];
                break;
            }
        LpItem = LpPai ? new QTreeWidgetItem(LpPai) : new QTreeWidgetItem(tvHistorico);
        // A parent is opened when it gains a child, so new steps are visible while the script
        // runs.
        if (LpPai)
            LpPai->setExpanded(true);
    }
    LpItem->setText(0, LLinha.sNoAtual);
    LpItem->setText(1, LLinha.sComando);
    LpItem->setText(2, LLinha.sMensagem);
    LpItem->setText(3, LLinha.sErro);
    // Brazilian format with two decimals: 1.5 seconds shows as "1,50".
    LpItem->setText(4, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LLinha.Tempo(), 'f', 2));
    LpItem->setText(5, LLinha.sConexao);
    LpItem->setIcon(0, style()->standardIcon(LLinha.Erro() ? QStyle::SP_MessageBoxCritical : QStyle::SP_DialogApplyButton));
    // Set in both cases, because a row can be shown first without an error and updated with one;
    // the empty brush restores the default colour.
    for (int c = 0; c < tvHistorico->columnCount(); ++c)
        LpItem->setForeground(c, LLinha.Erro() ? QBrush(QColor(0xb0, 0x00, 0x00)) : QBrush());
    // Keeps the latest row in view during the run.
    tvHistorico->scrollToItem(LpItem);
}
