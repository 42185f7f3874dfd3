#include "FRGERBase.h"

#include "GXRFichaLancamento.h"
#include "KOVAMensagem.h"
#include "kvArquivoExportacao.h"
#include "kvControladorPesquisa.h"
#include "kvDialogoArquivo.h"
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

T_FRGER_Base::T_FRGER_Base(QObject *poDono)
    : T_FormSemPesquisa(poDono)
    , DBPivotGrid(new QTableView)
    , tvDetalhe(new QTableView)
    , lbCampos(new QLabel)
    , acDetalhar(new QAction(QStringLiteral("Detalhar"), this))
    , acExportar(new QAction(QStringLiteral("Exportar"), this))
    , FpModelo(new TkvModeloPivo(this))
    , FpDetalhe(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("FRGER_Base"));
    acDetalhar->setObjectName(QStringLiteral("acDetalhar"));
    acExportar->setObjectName(QStringLiteral("acExportar"));
    auto *LpBarra = new QHBoxLayout;
    lbCampos->setObjectName(QStringLiteral("lbCampos"));
    LpBarra->addWidget(lbCampos, 1);
    for (QAction *LpAcao : {acDetalhar, acExportar}) {
        auto *LpBotao = new QToolButton;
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
    auto *LpDivisor = new QSplitter(Qt::Vertical);
    auto *LpPivo = new QWidget;
    auto *LpLayoutPivo = new QVBoxLayout(LpPivo);
    LpLayoutPivo->setContentsMargins(0, 0, 0, 0);
    LpLayoutPivo->addLayout(LpBarra);
    LpLayoutPivo->addWidget(DBPivotGrid, 1);
    LpDivisor->addWidget(LpPivo);
    LpDivisor->addWidget(tvDetalhe);
    LpDivisor->setStretchFactor(0, 4);
    LpDivisor->setStretchFactor(1, 1);
    LayoutPesquisa()->addWidget(LpDivisor, 1);

    connect(acDetalhar, &QAction::triggered, this, &T_FRGER_Base::Detalha);
    connect(DBPivotGrid, &QTableView::doubleClicked, this, &T_FRGER_Base::Detalha);
    connect(tvDetalhe, &QTableView::doubleClicked, this, [this] { PreparaDetalhe(); });
    connect(acExportar, &QAction::triggered, this, [this] {
        const QString LsArquivo = ArquivoExportacao();
        if (LsArquivo.isEmpty())
            return;
        try {
            Exporta(LsArquivo);
        } catch (const std::exception &E) {
            TFkvMensagem::ErroSistema(windowTitle(), E);
        }
    });
    if (oDados && oDados->DataSetEdit()) {
        TkvOracleDataSet *LpDados = oDados->DataSetEdit();
        connect(LpDados, &TkvOracleDataSet::Aberto, this, &T_FRGER_Base::Monta);
        connect(LpDados, &TkvOracleDataSet::DadosMudaram, this, &T_FRGER_Base::Monta);
        connect(LpDados, &TkvOracleDataSet::Fechado, this, &T_FRGER_Base::Monta);
    }
}

T_FRGER_Base::~T_FRGER_Base() = default;

void T_FRGER_Base::DefineCampos(const QList<TkvCampoPivo> &paCampos)
{
    FpModelo->DefineCampos(paCampos);
    QStringList LslLinhas, LslColunas, LslDados;
    for (const TkvCampoPivo &LCampo : paCampos)
        (LCampo.eArea == TkvCampoPivo::Linha ? LslLinhas : LCampo.eArea == TkvCampoPivo::Coluna ? LslColunas : LslDados)
            << LCampo.sTitulo;
    lbCampos->setText(QStringLiteral("Linhas: <b>%1</b> &nbsp; Colunas: <b>%2</b> &nbsp; Dados: <b>%3</b>")
                          .arg(LslLinhas.join(QStringLiteral(", ")), LslColunas.join(QStringLiteral(", ")),
                               LslDados.join(QStringLiteral(", "))));
}

void T_FRGER_Base::Monta()
{
    FpModelo->Monta(oDados ? oDados->DataSetEdit() : nullptr);
    FpDetalhe->clear();
    FaLinhasDetalhe.clear();
    DBPivotGrid->horizontalHeader()->setMinimumHeight(DBPivotGrid->fontMetrics().height() * 2 + 8);
}

void T_FRGER_Base::Detalha()
{
    FpDetalhe->clear();
    FaLinhasDetalhe.clear();
    const TkvOracleDataSet *LpDados = FpModelo->Dados();
    const QList<int> LaLinhas = FpModelo->LinhasDaCelula(DBPivotGrid->currentIndex());
    if (!LpDados || LaLinhas.isEmpty())
        return;
    FaLinhasDetalhe = LaLinhas;
    QStringList LslTitulos;
    QList<int> LaCampos;
    for (const TkvCampoPivo &LCampo : FpModelo->Campos())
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

void T_FRGER_Base::PreparaDetalhe()
{
    FiconsTipo = 0;
    FiIDLanc = 0;
    const TkvOracleDataSet *LpDados = FpModelo->Dados();
    const int LiLinha = tvDetalhe->currentIndex().row();
    if (!LpDados || LiLinha < 0 || LiLinha >= FaLinhasDetalhe.size())
        return;
    const TkvCampo *LpTipo = LpDados->FindField(QStringLiteral("CONSTIPO"));
    const TkvCampo *LpID = LpDados->FindField(QStringLiteral("IDLANC"));
    if (!LpTipo || !LpID)
        return;
    FiconsTipo = LpDados->ValorCelula(FaLinhasDetalhe.at(LiLinha), LpTipo->Index()).toInt();
    FiIDLanc = LpDados->ValorCelula(FaLinhasDetalhe.at(LiLinha), LpID->Index()).toInt();
    TGXRFichaLancamento::MostraFicha(FiconsTipo, FiIDLanc);
}

void T_FRGER_Base::Exporta(const QString &psArquivo) const
{
    TkvArquivoExportacao LArquivo(psArquivo, false);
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

QString T_FRGER_Base::ArquivoExportacao()
{
    if (!FpDialogo)
        FpDialogo = std::make_unique<TkvDialogoArquivo>(QStringLiteral("ExportaPivo"), [](QFileDialog &pDialogo) {
            pDialogo.setAcceptMode(QFileDialog::AcceptSave);
            pDialogo.setNameFilter(QStringLiteral("Texto separado por ponto e vírgula (*.csv)"));
            pDialogo.setDefaultSuffix(QStringLiteral("csv"));
        });
    if ((*FpDialogo)->exec() != QDialog::Accepted || (*FpDialogo)->selectedFiles().isEmpty())
        return QString();
    return (*FpDialogo)->selectedFiles().constFirst();
}
