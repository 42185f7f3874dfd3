/*
 * Puts together a pivot screen (grid, field list, drill-down table and area captions) around one
 * summary model and writes the grid out as text. Rows go from the dataset through Monta into the
 * model; Detalha then asks the model which rows lie behind the current cell and copies their texts
 * into a second model. When the model reports a changed summary, the drill-down is emptied and the
 * captions are rewritten. The export reads the model directly, so the view's column widths or
 * scrolling play no part in it.
 */
#include "kvPivoGrade.h"

#include "KOVAMensagem.h"
#include "kvArquivoExportacao.h"
#include "kvCampo.h"
#include "kvDialogoArquivo.h"
#include "kvListaCamposPivo.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TkvPivoGrade::TkvPivoGrade(QWidget *poPai)
    : QWidget(poPai)
    , DBPivotGrid(new QTableView)
    , tvDetalhe(new QTableView)
    , lbCampos(new QLabel)
    , acDetalhar(new QAction(QStringLiteral("Detalhar"), this))
    , acExportar(new QAction(QStringLiteral("Exportar"), this))
    , FpModelo(new TkvModeloPivo(this))
    , FpDetalhe(new QStandardItemModel(this))
{
    // Built here and not in the initializer list: members are initialized in the order of their
    // declaration, and ListaCampos is declared before FpModelo, so it would receive a pointer not
    // yet set.
    ListaCampos = new TkvListaCamposPivo(FpModelo);
    setObjectName(QStringLiteral("PivoGrade"));
    acDetalhar->setObjectName(QStringLiteral("acDetalhar"));
    acExportar->setObjectName(QStringLiteral("acExportar"));
    auto *LpBarra = new QHBoxLayout;
    lbCampos->setObjectName(QStringLiteral("lbCampos"));
    LpBarra->addWidget(lbCampos, 1);
    for (QAction *LpAcao : {acDetalhar, acExportar}) {
        auto *LpBotao = new QToolButton;
        // mid(2) drops the "ac" prefix, so acDetalhar gives a button named btDetalhar.
        LpBotao->setObjectName(QStringLiteral("bt") + LpAcao->objectName().mid(2));
        LpBotao->setDefaultAction(LpAcao);
        LpBarra->addWidget(LpBotao);
    }
    DBPivotGrid->setObjectName(QStringLiteral("DBPivotGrid"));
    DBPivotGrid->setModel(FpModelo);
    DBPivotGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBPivotGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBPivotGrid->horizontalHeader()->setDefaultSectionSize(110);
    DBPivotGrid->verticalHeader()->setDefaultSectionSize(DBPivotGrid->fontMetrics().height() + 6);
    tvDetalhe->setObjectName(QStringLiteral("tvDetalhe"));
    tvDetalhe->setModel(FpDetalhe);
    tvDetalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *LpPivo = new QWidget;
    auto *LpLayoutPivo = new QVBoxLayout(LpPivo);
    LpLayoutPivo->setContentsMargins(0, 0, 0, 0);
    LpLayoutPivo->addLayout(LpBarra);
    LpLayoutPivo->addWidget(DBPivotGrid, 1);
    auto *LpLado = new QSplitter(Qt::Horizontal);
    LpLado->addWidget(LpPivo);
    LpLado->addWidget(ListaCampos);
    LpLado->setStretchFactor(0, 5);
    LpLado->setStretchFactor(1, 1);
    auto *LpDivisor = new QSplitter(Qt::Vertical);
    LpDivisor->addWidget(LpLado);
    LpDivisor->addWidget(tvDetalhe);
    LpDivisor->setStretchFactor(0, 4);
    LpDivisor->setStretchFactor(1, 1);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(LpDivisor);

    connect(FpModelo, &TkvModeloPivo::ResumoMudou, this, [this] {
        FpDetalhe->clear();
        MostraAreas();
    });
    connect(acDetalhar, &QAction::triggered, this, &TkvPivoGrade::Detalha);
    // The index sent by the signal is dropped; Detalha reads the grid's current index, so the
    // action and the double click share one path.
    connect(DBPivotGrid, &QTableView::doubleClicked, this, &TkvPivoGrade::Detalha);
    connect(acExportar, &QAction::triggered, this, [this] {
        const QString LsArquivo = ArquivoExportacao();
        if (LsArquivo.isEmpty())
            return;
        // Exporta throws on failure, and an exception must not leave a slot and run through Qt's
        // event loop, so it ends here as a message.
        try {
            Exporta(LsArquivo);
        } catch (const std::exception &E) {
            TFkvMensagem::ErroSistema(window()->windowTitle(), E);
        }
    });
}

// Defined here because the header only forward-declares TkvDialogoArquivo, and unique_ptr needs
// the complete type to delete it.
TkvPivoGrade::~TkvPivoGrade() = default;

void TkvPivoGrade::DefineCampos(const QList<TkvCampoPivo> &paCampos)
{
    FpModelo->DefineCampos(paCampos);
    ListaCampos->Atualiza();
    MostraAreas();
}

void TkvPivoGrade::MostraAreas()
{
    const QString LsSeparador = QStringLiteral(", ");
    // The three texts go in by a single arg call, which replaces in one pass: a field title that
    // contains "%2" is not taken for a placeholder.
    lbCampos->setText(QStringLiteral("Linhas: <b>%1</b> &nbsp; Colunas: <b>%2</b> &nbsp; Dados: <b>%3</b>")
                          .arg(FpModelo->Titulos(TkvCampoPivo::Linha).join(LsSeparador),
                               FpModelo->Titulos(TkvCampoPivo::Coluna).join(LsSeparador),
                               FpModelo->Titulos(TkvCampoPivo::Dado).join(LsSeparador)));
}

void TkvPivoGrade::Monta(const TkvOracleDataSet *poDados)
{
    FpModelo->Monta(poDados);
    // These row numbers came from the earlier build and may not match the new rows.
    FaLinhasDetalhe.clear();
    // Room for two lines of text, since column captions can hold a line break; a font 16 pixels
    // high gives 40.
    DBPivotGrid->horizontalHeader()->setMinimumHeight(DBPivotGrid->fontMetrics().height() * 2 + 8);
}

void TkvPivoGrade::Detalha()
{
    // Emptied before the checks below, so a call without a dataset or a usable cell leaves no rows
    // of an earlier cell behind.
    FpDetalhe->clear();
    FaLinhasDetalhe.clear();
    const TkvOracleDataSet *LpDados = FpModelo->Dados();
    const QList<int> LaLinhas = FpModelo->LinhasDaCelula(DBPivotGrid->currentIndex());
    if (!LpDados || LaLinhas.isEmpty())
        return;
    // Rows are appended below in this same order, so entry i is the dataset row shown in
    // drill-down row i.
    FaLinhasDetalhe = LaLinhas;
    QStringList LslTitulos;
    QList<int> LaCampos;
    // Titles and field indexes grow together, which keeps headers over their cells; a field in the
    // Lista area or absent from the dataset adds to neither.
    for (const TkvCampoPivo &LCampo : FpModelo->Campos())
        if (LCampo.eArea != TkvCampoPivo::Lista)
            if (const TkvCampo *LpCampo = LpDados->FindField(LCampo.sCampo)) {
                LslTitulos << LCampo.sTitulo;
                LaCampos << LpCampo->Index();
            }
    FpDetalhe->setHorizontalHeaderLabels(LslTitulos);
    for (int LiLinha : LaLinhas) {
        QList<QStandardItem *> LaItens;
        for (int LiCampo : LaCampos)
            LaItens << new QStandardItem(LpDados->TextoCelula(LiLinha, LiCampo));
        FpDetalhe->appendRow(LaItens);
    }
    tvDetalhe->resizeColumnsToContents();
}

void TkvPivoGrade::Exporta(const QString &psArquivo) const
{
    TkvArquivoExportacao LArquivo(psArquivo, false);
    // The first, empty cell stands over the row captions, so a grid of 3 columns writes 4 cells on
    // each line.
    QStringList LslCabecalho{QString()};
    for (int c = 0; c < FpModelo->columnCount(); ++c)
        LslCabecalho << FpModelo->headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
    LArquivo.EscreveLinha(LslCabecalho, std::vector<bool>(size_t(LslCabecalho.size()), false));
    for (int r = 0; r < FpModelo->rowCount(); ++r) {
        QStringList LslLinha{FpModelo->headerData(r, Qt::Vertical).toString()};
        for (int c = 0; c < FpModelo->columnCount(); ++c)
            LslLinha << FpModelo->data(FpModelo->index(r, c)).toString();
        LArquivo.EscreveLinha(LslLinha, std::vector<bool>(size_t(LslLinha.size()), false));
    }
    LArquivo.Fecha();
}

QString TkvPivoGrade::ArquivoExportacao()
{
    if (FpPergunta)
        return FpPergunta();
    if (!FpDialogo)
        FpDialogo = std::make_unique<TkvDialogoArquivo>(QStringLiteral("ExportaPivo"), [](QFileDialog &pDialogo) {
            pDialogo.setAcceptMode(QFileDialog::AcceptSave);
            pDialogo.setNameFilter(QStringLiteral("Texto separado por ponto e vírgula (*.csv)"));
            pDialogo.setDefaultSuffix(QStringLiteral("csv"));
        });
    // Cancelling gives an empty name, which the export action takes as giving up; the list is
    // tested too because constFirst needs at least one element.
    if ((*FpDialogo)->exec() != QDialog::Accepted || (*FpDialogo)->selectedFiles().isEmpty())
        return QString();
    return (*FpDialogo)->selectedFiles().constFirst();
}
