/*
 * Lets the operator tick customer connections in a grid and runs one chosen kind of merge on each
 * ticked database in turn. The constructor fills the grid from the module's odsLkConexao dataset,
 * and Sincronizar later returns to that dataset by row position, so both must keep the same rows
 * in the same order. Each ticked row is one round on the module's osRemoto session: log on, call
 * the package, commit or roll back, log off. A refused connection or a failed merge is reported,
 * and the loop moves on to the next row.
 */
#include "DlgAplicativoSincronizar.h"

#include "KOVAMensagem.h"
#include "Pkgkovamerge.h"
#include "VIZI_aplicativo.h"
#include "kvConexaoCliente.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString CsTitulo = QStringLiteral("Sincronização de aplicativos");
// Column positions in grConexoes. Their order must match the header labels and the CCampos list in
// the constructor, which fills the cells by index.
enum { CiCliente, CiConexao, CiUsuario, CiTablespace };

}  // namespace

// The widgets are created without a parent; the layouts built at the end hand them to this dialog,
// which then owns and deletes them.
TFDlgAplicativoSincronizar::TFDlgAplicativoSincronizar(TdmVIZI_aplicativo *poModulo, QWidget *poPai)
    : QDialog(poPai)
    , grConexoes(new QTableWidget(0, 4))
    , cbTipo(new QComboBox)
    , btSincronizar(new QPushButton(QStringLiteral("Sincronizar")))
    , grAndamento(new QGroupBox(QStringLiteral("Andamento da sincronização")))
    , lbAndamento(new QLabel(QStringLiteral("Aguarde o término da sincronização")))
    , pbAndamento(new QProgressBar)
    , FpModulo(poModulo)
{
    setObjectName(QStringLiteral("FDlgAplicativoSincronizar"));
    setWindowTitle(CsTitulo);
    grConexoes->setObjectName(QStringLiteral("grConexoes"));
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    btSincronizar->setObjectName(QStringLiteral("btSincronizar"));
    grAndamento->setObjectName(QStringLiteral("grAndamento"));
    pbAndamento->setObjectName(QStringLiteral("pbAndamento"));
    grConexoes->setHorizontalHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Conexão"),
                                           QStringLiteral("Esquema de aplicativos"), QStringLiteral("TABLESPACE de índices")});
    grConexoes->horizontalHeader()->setStretchLastSection(true);
    grConexoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells cannot be typed in, yet the check boxes still toggle, because Qt handles those apart
    // from the edit triggers.
    grConexoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sincronizar picks the merge by position in this list, not by text: 0 is "Apps", 1
    // "Relatórios", 2 "Sistemas", and 3, "Completo", falls into its default case. Reordering the
    // entries means reordering that switch.
    for (const QString &LsTipo : {QStringLiteral("Apps"), QStringLiteral("Relatórios"), QStringLiteral("Sistemas"),
                                  QStringLiteral("Completo")})
        cbTipo->addItem(LsTipo);
    cbTipo->setCurrentIndex(1);

    TkvOracleDataSet *LpConexoes = FpModulo->odsLkConexao;
    // Closed first so that the connections are read afresh even when the module already had the
    // dataset open.
    LpConexoes->Close();
    try {
        LpConexoes->Open();
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(CsTitulo, E);
    }
    // After a failed Open the dialog still appears, with an empty grid; Sincronizar then finds
    // nothing ticked and says so.
    if (LpConexoes->Active()) {
        grConexoes->setRowCount(LpConexoes->RecordCount());
        for (int LiLinha = 0; LiLinha < LpConexoes->RecordCount(); ++LiLinha) {
            const char *const CCampos[] = {"V_CLIENTE", "NOMECONEXAO", "NOMEUSUARIO", "TABLESPACEIDX"};
            // The fields are found by name, so the column order of the query does not matter, only
            // these four names.
            const int LiColunas[] = {LpConexoes->FieldByName(QString::fromLatin1(CCampos[0])).Index(),
                                     LpConexoes->FieldByName(QString::fromLatin1(CCampos[1])).Index(),
                                     LpConexoes->FieldByName(QString::fromLatin1(CCampos[2])).Index(),
                                     LpConexoes->FieldByName(QString::fromLatin1(CCampos[3])).Index()};
            for (int LiColuna = 0; LiColuna < 4; ++LiColuna) {
                auto *LpItem = new QTableWidgetItem(LpConexoes->TextoCelula(LiLinha, LiColunas[LiColuna]));
                // Only the customer column carries a check box, and it starts unticked, so no
                // database is touched without a choice.
                if (LiColuna == CiCliente) {
                    LpItem->setFlags(LpItem->flags() | Qt::ItemIsUserCheckable);
                    LpItem->setCheckState(Qt::Unchecked);
                }
                grConexoes->setItem(LiLinha, LiColuna, LpItem);
            }
        }
        grConexoes->resizeColumnsToContents();
    }

    auto *LpAndamento = new QVBoxLayout(grAndamento);
    LpAndamento->addWidget(lbAndamento);
    LpAndamento->addWidget(pbAndamento);
    grAndamento->hide();
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addWidget(grConexoes, 1);
    auto *LpTipo = new QFormLayout;
    LpTipo->addRow(QStringLiteral("Tipo da sincronização:"), cbTipo);
    LpLayout->addLayout(LpTipo);
    LpLayout->addWidget(grAndamento);
    LpLayout->addWidget(btSincronizar, 0, Qt::AlignRight);
    connect(btSincronizar, &QPushButton::clicked, this, &TFDlgAplicativoSincronizar::Sincronizar);
    resize(760, 420);
}

// Gathers the ticked rows first, so the bar's range is known before the first connection is tried.
void TFDlgAplicativoSincronizar::Sincronizar()
{
    QList<int> LaMarcadas;
    for (int LiLinha = 0; LiLinha < grConexoes->rowCount(); ++LiLinha)
        if (grConexoes->item(LiLinha, CiCliente)->checkState() == Qt::Checked)
            LaMarcadas.append(LiLinha);
    if (LaMarcadas.isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QString(), QStringLiteral("Nenhum cliente foi selecionado!"));
        return;
    }
    grAndamento->show();
    // One step per ticked row: three ticked rows give 0 to 3. The empty selection has already
    // returned, so the range cannot be 0 to 0, which Qt draws as a busy bar.
    pbAndamento->setRange(0, int(LaMarcadas.size()));
    pbAndamento->setValue(0);
    TkvOracleSession &LSessao = *FpModulo->osRemoto;
    TkvOracleDataSet *LpConexoes = FpModulo->odsLkConexao;
    const QList<TkvTentativaConexao> LaConfiguradas = TkvConexaoCliente::Tentativas();
    for (int LiLinha : LaMarcadas) {
        // Grid rows count from 0 and records from 1, so row 4 is record 5. The field reads below
        // depend on this being the current record.
        LpConexoes->SetRecNo(LiLinha + 1);
        const QString LsConexao = LpConexoes->FieldByName(QStringLiteral("NOMECONEXAO")).AsString();
        const QString LsUsuario = LpConexoes->FieldByName(QStringLiteral("NOMEUSUARIO")).AsString();
        // "*" in a try stands for the connection's own port or database.
        QList<TkvTentativaConexao> LaTentativas;
        // The loop variable is a copy: filling in this customer's database leaves LaConfiguradas
        // untouched, with its "*" ready for the next customer.
        for (TkvTentativaConexao LTentativa : LaConfiguradas) {
            if (LTentativa.sBanco == QLatin1String("*"))
                LTentativa.sBanco = LpConexoes->FieldByName(QStringLiteral("NOMEBANCO")).AsString();
            LaTentativas.append(LTentativa);
        }
        const QString LsHost = TkvConexaoCliente::Host(LsConexao, QStringLiteral("HostSincronizacao"));
        // The answer is the position in LaTentativas of the try that connected, or negative when
        // none did. The progress text uses it on the same list: 1 shows the port and database of
        // the second try.
        const int LiTentativa = TkvConexaoCliente::Conecta(LSessao, LsHost, LsUsuario,
                                                           TkvConexaoCliente::Senha(LsConexao, LsUsuario), LaTentativas);
        if (LiTentativa < 0) {
            TFkvMensagem::Aviso(QStringLiteral("Conexão do banco de dados"), QString(),
                                QStringLiteral("Não foi possível conectar ao banco de dados"));
        } else {
            lbAndamento->setText(QStringLiteral("Sincronizando cliente %1@%2...")
                                     .arg(LsUsuario, LsHost + u':' + QString::number(LaTentativas.at(LiTentativa).iPorta)
                                                         + u'/' + LaTentativas.at(LiTentativa).sBanco));
            // The merge below blocks this thread, so the new text has to be painted now.
            QApplication::processEvents();
            try {
                TPkgkovamerge LMerge(&LSessao);
                switch (cbTipo->currentIndex()) {
                case 0: LMerge.Mergeapp(1); break;
                case 1: LMerge.Mergerelatorio(1); break;
                case 2: LMerge.Mergesistema(1); break;
                default: LMerge.Atualizarsistema(1); break;
                }
                // Commit stands inside the try, so a failure in it is rolled back like a failure
                // in the merge. Customers done earlier keep their own commits.
                LSessao.Commit();
            } catch (const std::exception &E) {
                LSessao.Rollback();
                TFkvMensagem::ErroSistema(CsTitulo, E);
            }
            // Reached after success and failure alike, as the next round logs the same session on
            // to another database.
            LSessao.LogOff();
        }
        // Counts customers handled, not customers merged, so the bar also advances after a refused
        // connection.
        pbAndamento->setValue(pbAndamento->value() + 1);
        QApplication::processEvents();
    }
    grAndamento->hide();
}
