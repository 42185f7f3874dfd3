/*
 * Shows the sheets of a workbook in a grid with tabs and writes typed values back to it. Define
 * fills the tabs, and MostraAba rebuilds the whole grid from the workbook for the current tab;
 * changing tabs, Atualiza and finished edits lead there too. An edit reaches Editada through the
 * grid's itemChanged signal, is converted by ValorDigitado and written to the workbook, and the
 * grid is then filled again. Filling also changes items, so it runs with the grid's signals
 * blocked and FbMostrando set, which keeps it from being taken for typing.
 */
#include "kvPlanilhaVisual.h"

#include "KOVAMensagem.h"
#include "kvPlanilhaCalculo.h"

#include <QHeaderView>
#include <QLocale>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A little beyond the used range, as a spreadsheet shows it; never past what a screen can use.
constexpr int CiLinhasMinimas = 30, CiColunasMinimas = 10, CiLinhasMaximas = 5000, CiColunasMaximas = 200;

}  // namespace

TkvPlanilhaVisual::TkvPlanilhaVisual(QWidget *poPai)
    : QWidget(poPai)
    , FpGrade(new QTableWidget(this))
    , FpAbas(new QTabBar(this))
{
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);
    LpLayout->addWidget(FpGrade, 1);
    LpLayout->addWidget(FpAbas);
    FpGrade->setObjectName(QStringLiteral("grPlanilha"));
    FpAbas->setObjectName(QStringLiteral("tbAbas"));
    FpAbas->setShape(QTabBar::RoundedSouth);
    FpAbas->setExpanding(false);
    FpGrade->verticalHeader()->setDefaultSectionSize(FpGrade->fontMetrics().height() + 6);
    FpGrade->horizontalHeader()->setDefaultSectionSize(86);
    // Matches the initial FbSomenteLeitura; SetSomenteLeitura changes both together.
    FpGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(FpAbas, &QTabBar::currentChanged, this, [this] { MostraAba(); });
    connect(FpGrade, &QTableWidget::itemChanged, this, &TkvPlanilhaVisual::Editada);
}

void TkvPlanilhaVisual::Define(TkvPlanilhaCalculo *ppCalculo)
{
    // Only the pointer is kept, so the workbook must outlive this widget or be replaced by another
    // Define call first.
    FpCalculo = ppCalculo;
    const TkvPlanilha *LpValores = FpCalculo ? FpCalculo->Valores() : nullptr;
    {
        // Adding and removing tabs would emit currentChanged and redraw the grid for each step.
        // Blocked here, the grid is drawn once, by the MostraAba at the end.
        const QSignalBlocker LBloqueio(FpAbas);
        while (FpAbas->count() > 0)
            FpAbas->removeTab(0);
        if (LpValores)
            for (const QString &LsAba : LpValores->Abas())
                FpAbas->addTab(LsAba);
        // An active sheet that is not in the list gives -1, raised to 0: the first tab is shown.
        FpAbas->setCurrentIndex(LpValores ? int(std::max<qsizetype>(0, LpValores->Abas().indexOf(LpValores->AbaAtiva()))) : -1);
    }
    // The tabs keep their height however the grid is squeezed.
    FpAbas->setMinimumHeight(FpAbas->count() > 0 ? FpAbas->sizeHint().height() : 0);
    MostraAba();
}

void TkvPlanilhaVisual::Atualiza() { MostraAba(); }

void TkvPlanilhaVisual::SetSomenteLeitura(bool pbSomenteLeitura)
{
    FbSomenteLeitura = pbSomenteLeitura;
    FpGrade->setEditTriggers(pbSomenteLeitura ? QAbstractItemView::NoEditTriggers
                                              : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                    | QAbstractItemView::AnyKeyPressed);
}

QString TkvPlanilhaVisual::AbaAtual() const { return FpAbas->tabText(FpAbas->currentIndex()); }

void TkvPlanilhaVisual::MostraAba()
{
    // Cleared by hand, so each way out must reset it; left set, it would make Editada ignore all
    // later typing.
    FbMostrando = true;
    const QSignalBlocker LBloqueio(FpGrade);
    FpGrade->clearContents();
    const TkvPlanilha *LpValores = FpCalculo ? FpCalculo->Valores() : nullptr;
    if (!LpValores || FpAbas->currentIndex() < 0) {
        FpGrade->setRowCount(0);
        FpGrade->setColumnCount(0);
        FbMostrando = false;
        return;
    }
    TkvCelulasAba LaCelulas;
    try {
        LaCelulas = LpValores->Celulas(AbaAtual());
    } catch (const EkvErroPlanilha &E) {
        // LaCelulas stays empty after the error, so the code below goes on to show a blank grid of
        // the minimum size.
        TFkvMensagem::ErroSistema(window()->windowTitle(), E);
    }
    int LiLinhas = CiLinhasMinimas, LiColunas = CiColunasMinimas;
    for (auto It = LaCelulas.cbegin(); It != LaCelulas.cend(); ++It) {
        // Keys are zero-based row and column. A last used row index of 40 gives 46 rows, five of
        // them spare; a last column index of 12 gives 15 columns, two spare.
        LiLinhas = std::max(LiLinhas, It.key().first + 6);
        LiColunas = std::max(LiColunas, It.key().second + 3);
    }
    LiLinhas = std::min(LiLinhas, CiLinhasMaximas);
    LiColunas = std::min(LiColunas, CiColunasMaximas);
    FpGrade->setRowCount(LiLinhas);
    FpGrade->setColumnCount(LiColunas);
    QStringList LaLetras;
    // The address of row 0 ends in the single digit 1, so dropping one character leaves the
    // letters: column 27 gives "AB1", then "AB".
    for (int LiColuna = 0; LiColuna < LiColunas; ++LiColuna)
        LaLetras.append(kvPlanilha::TextoA1(0, LiColuna).chopped(1));
    FpGrade->setHorizontalHeaderLabels(LaLetras);
    for (auto It = LaCelulas.cbegin(); It != LaCelulas.cend(); ++It) {
        if (It.key().first >= LiLinhas || It.key().second >= LiColunas)
            continue;
        auto *LpItem = new QTableWidgetItem(kvPlanilha::TextoFormatado(It.value()));
        // Texts and booleans keep the default alignment; other types, such as numbers and dates,
        // go to the right.
        const int LiTipo = It.value().vValor.typeId();
        if (LiTipo != QMetaType::QString && LiTipo != QMetaType::Bool)
            LpItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const TkvValorCelula &LCelula = It.value();
        if (LCelula.bNegrito || LCelula.bItalico) {
            QFont LFonte = FpGrade->font();
            LFonte.setBold(LCelula.bNegrito);
            LFonte.setItalic(LCelula.bItalico);
            LpItem->setFont(LFonte);
        }
        // The stored colour has no leading "#", which QColor needs to read it as hexadecimal.
        if (!LCelula.sCorFonte.isEmpty())
            LpItem->setForeground(QColor(QLatin1Char('#') + LCelula.sCorFonte));
        if (!LCelula.sCorFundo.isEmpty())
            LpItem->setBackground(QColor(QLatin1Char('#') + LCelula.sCorFundo));
        // A formula's result is the engine's: shown, not typed over.
        if (LCelula.bFormula)
            LpItem->setFlags(LpItem->flags() & ~Qt::ItemIsEditable);
        FpGrade->setItem(It.key().first, It.key().second, LpItem);
    }
    // Columns as wide as their texts, within reason.
    FpGrade->resizeColumnsToContents();
    for (int LiColuna = 0; LiColuna < LiColunas; ++LiColuna)
        FpGrade->setColumnWidth(LiColuna, std::clamp(FpGrade->columnWidth(LiColuna), 64, 240));
    FbMostrando = false;
}

QVariant TkvPlanilhaVisual::ValorDigitado(const QString &psTexto)
{
    const QString LsTexto = psTexto.trimmed();
    if (LsTexto.isEmpty())
        return QVariant();
    const QLocale LBrasil(QLocale::Portuguese, QLocale::Brazil);
    bool LbOk = false;
    // Brazilian notation is tried first and wins when both fit: "1.234" becomes 1234. "1.5" is not
    // valid grouping there, so the plain reading gives 1.5.
    double LnValor = LBrasil.toDouble(LsTexto, &LbOk);
    if (!LbOk)
        LnValor = LsTexto.toDouble(&LbOk);
    if (LbOk)
        return LnValor;
    for (const char *LsFormato : {"HH:mm", "HH:mm:ss"})
        if (const QTime LHora = QTime::fromString(LsTexto, QLatin1String(LsFormato)); LHora.isValid())
            return QDateTime(QDate(1899, 12, 30), LHora);
    if (const QDate LData = QDate::fromString(LsTexto, QStringLiteral("dd/MM/yyyy")); LData.isValid())
        return LData;
    // Trimming serves only to recognise the value; plain text is kept as typed, with its spaces.
    return psTexto;
}

void TkvPlanilhaVisual::Editada(QTableWidgetItem *ppItem)
{
    if (FbMostrando || FbSomenteLeitura || !FpCalculo || !ppItem)
        return;
    const TkvEscritaCelula LEscrita{{AbaAtual(), ppItem->row(), ppItem->column()}, ValorDigitado(ppItem->text())};
    try {
        FpCalculo->EscreveCelulas({LEscrita});
    } catch (const EkvErroPlanilha &E) {
        TFkvMensagem::Aviso(window()->windowTitle(), QString(), QString::fromUtf8(E.what()));
        // Puts the workbook's own value back in place of the rejected text.
        MostraAba();
        return;
    }
    // Other cells may depend on the one written, so the whole sheet is shown again. This deletes
    // the old items, ppItem among them, so it must not be used from here on.
    MostraAba();
    emit Alterada();
}
