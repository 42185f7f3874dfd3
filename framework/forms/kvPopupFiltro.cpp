#include "kvPopupFiltro.h"

#include <QCollator>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <numeric>

#include "kvCampo.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

namespace {

const int CiPapelChave = Qt::UserRole + 1;

const QLocale &LocalBR()
{
    static const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    return LLocal;
}

// A typed number in pt-BR form (or with a point); empty gives none.
bool LeNumero(const QString &psTexto, std::optional<double> &pdValor)
{
    const QString LsTexto = psTexto.trimmed();
    // Cleared first, so a text that fails to parse leaves no limit behind.
    pdValor.reset();
    if (LsTexto.isEmpty())
        return true;
    bool LbOk = false;
    // The pt-BR reading must come first: "1.500" is 1500 there, while the C locale would make it
    // 1.5. A text such as "1500.50", with a misplaced group separator, fails here and is read by
    // the C locale as 1500.5.
    double LdValor = LocalBR().toDouble(LsTexto, &LbOk);
    if (!LbOk)
        LdValor = QLocale::c().toDouble(LsTexto, &LbOk);
    if (LbOk)
        pdValor = LdValor;
    return LbOk;
}

QString TextoNumero(const std::optional<double> &pdValor)
{
    // The shortest form that still reads back as the same double: 1500.5 shows as "1.500,5", which
    // LeNumero accepts again.
    return pdValor ? LocalBR().toString(*pdValor, 'f', QLocale::FloatingPointShortest) : QString();
}

}  // namespace

TkvPopupFiltro::TkvPopupFiltro(TkvModeloGrade *poModelo, int piColuna, QWidget *pPai)
    : QFrame(pPai, Qt::Popup)
    , FpModelo(poModelo)
    , FiColuna(piColuna)
    , tabFiltro(new QTabWidget)
    , edProcuraValor(new QLineEdit)
    , lvValores(new QTreeWidget)
    , lbErro(new QLabel)
{
    setObjectName(QStringLiteral("PopupFiltro"));
    // close() disposes of the popup, so nobody may keep a pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    const TkvTipoCampo LeTipo = poModelo->DataSet()->Field(piColuna).DataType();
    // Both flags must be set before the pages are built and PreencheValores runs: they decide the
    // range page, the sort order and whether the list is a tree.
    FbNumero = LeTipo == ftInteger || LeTipo == ftFloat || LeTipo == ftDecimal;
    FbData = LeTipo == ftDate || LeTipo == ftDateTime;
    const TkvFiltroColuna LAtual = poModelo->FiltroColuna(piColuna);

    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(6, 6, 6, 6);
    auto *LpTitulo = new QLabel(QStringLiteral("Filtrar \"%1\"")
                                    .arg(poModelo->headerData(piColuna, Qt::Horizontal).toString()));
    LpTitulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    LpLayout->addWidget(LpTitulo);
    tabFiltro->setObjectName(QStringLiteral("tabFiltro"));
    LpLayout->addWidget(tabFiltro);

    auto *LpPaginaValores = new QWidget;
    auto *LpValores = new QVBoxLayout(LpPaginaValores);
    edProcuraValor->setObjectName(QStringLiteral("edProcuraValor"));
    edProcuraValor->setPlaceholderText(QStringLiteral("Procurar valor..."));
    edProcuraValor->setClearButtonEnabled(true);
    lvValores->setObjectName(QStringLiteral("lvValores"));
    lvValores->setHeaderHidden(true);
    lvValores->setRootIsDecorated(FbData);
    // Spares the view from measuring each row, which counts on long lists.
    lvValores->setUniformRowHeights(true);
    LpValores->addWidget(edProcuraValor);
    LpValores->addWidget(lvValores);
    tabFiltro->addTab(LpPaginaValores, QStringLiteral("Valores"));

    // For other column types edFaixaDe and edFaixaAte stay null, and Filtro relies on that to skip
    // the range.
    if (FbNumero) {
        auto *LpPaginaFaixa = new QWidget;
        auto *LpFaixa = new QFormLayout(LpPaginaFaixa);
        edFaixaDe = new QLineEdit(TextoNumero(LAtual.dDe));
        edFaixaDe->setObjectName(QStringLiteral("edFaixaDe"));
        edFaixaAte = new QLineEdit(TextoNumero(LAtual.dAte));
        edFaixaAte->setObjectName(QStringLiteral("edFaixaAte"));
        LpFaixa->addRow(QStringLiteral("De:"), edFaixaDe);
        LpFaixa->addRow(QStringLiteral("Até:"), edFaixaAte);
        auto *LpDica = new QLabel(QStringLiteral("Deixe em branco o limite que não quiser usar."));
        LpDica->setWordWrap(true);
        LpFaixa->addRow(LpDica);
        tabFiltro->addTab(LpPaginaFaixa, QStringLiteral("Faixa"));
        // Opens on the range when the current filter is a range alone; if values are excluded as
        // well, the value list stays in front.
        if ((LAtual.dDe || LAtual.dAte) && LAtual.aExcluidos.isEmpty())
            tabFiltro->setCurrentIndex(1);
    }
    lbErro->setObjectName(QStringLiteral("lbErroFiltro"));
    lbErro->setStyleSheet(QStringLiteral("color: #b00020"));
    lbErro->hide();
    LpLayout->addWidget(lbErro);

    auto *LpBotoes = new QHBoxLayout;
    auto *LpLimpar = new QPushButton(QStringLiteral("Limpar filtro"));
    LpLimpar->setObjectName(QStringLiteral("btLimparFiltro"));
    LpLimpar->setEnabled(LAtual.Ativo());
    auto *LpAplicar = new QPushButton(QStringLiteral("Aplicar"));
    LpAplicar->setObjectName(QStringLiteral("btAplicarFiltro"));
    LpAplicar->setDefault(true);
    auto *LpCancelar = new QPushButton(QStringLiteral("Cancelar"));
    LpCancelar->setObjectName(QStringLiteral("btCancelarFiltro"));
    LpBotoes->addWidget(LpLimpar);
    LpBotoes->addStretch();
    LpBotoes->addWidget(LpAplicar);
    LpBotoes->addWidget(LpCancelar);
    LpLayout->addLayout(LpBotoes);

    PreencheValores();
    connect(lvValores, &QTreeWidget::itemChanged, this, &TkvPopupFiltro::ItemMudou);
    connect(edProcuraValor, &QLineEdit::textChanged, this, &TkvPopupFiltro::MontaLista);
    connect(LpAplicar, &QPushButton::clicked, this, &TkvPopupFiltro::Aplica);
    connect(LpCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(LpLimpar, &QPushButton::clicked, this, [this] {
        // A default filter carries nothing over, not even the excluded keys that Filtro would keep
        // because other filters hide their rows.
        emit Aplicado(TkvFiltroColuna());
        close();
    });
    resize(300, 380);
}

void TkvPopupFiltro::PreencheValores()
{
    // Distinct keys, each with its value and the text to show.
    std::vector<QVariant> LaDados;
    QSet<QString> LaVistos;
    TkvOracleDataSet *LpDataSet = FpModelo->DataSet();
    for (int LiLinha : FpModelo->LinhasFiltradas(FiColuna)) {
        QString LsChave = FpModelo->ChaveFiltro(LiLinha, FiColuna);
        // The first row with a given key supplies the text and the value for all rows that share
        // it.
        if (LaVistos.contains(LsChave))
            continue;
        LaVistos.insert(LsChave);
        // A date's text is made from its key, not from the cell: 2024-03-05 shows as 05/03/2024.
        QString LsTexto = LsChave.isEmpty() ? QStringLiteral("(Vazios)")
                          : FbData         ? QDate::fromString(LsChave, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"))
                                           : LpDataSet->TextoCelula(LiLinha, FiColuna);
        FaValores.push_back({std::move(LsChave), std::move(LsTexto)});
        // Kept parallel to FaValores: entry i of both describes the same value until the sort is
        // done.
        LaDados.push_back(LpDataSet->ValorCelula(LiLinha, FiColuna));
    }
    // "(Vazios)" first; then dates in the order of their keys (yyyy-MM-dd), numbers by value,
    // texts as a dictionary orders them (sort keys made once: there may be 100,000 values).
    std::vector<int> LaOrdem(FaValores.size());
    // Positions are sorted rather than the values, because the comparisons look up LaDados and
    // LaChaves by the original position. Moving values during the sort would break that match.
    std::iota(LaOrdem.begin(), LaOrdem.end(), 0);
    const auto LVazio = [&](int piValor) { return FaValores[size_t(piValor)].sChave.isEmpty(); };
    std::function<bool(int, int)> LMenor;
    // Declared outside the branch that fills it, since LMenor holds a reference to it and runs
    // later, in the sort.
    std::vector<QCollatorSortKey> LaChaves;
    if (FbNumero) {
        // Compared as numbers, so 9 comes before 10, which text order would reverse.
        LMenor = [&](int piA, int piB) { return LaDados[size_t(piA)].toDouble() < LaDados[size_t(piB)].toDouble(); };
    } else if (FbData) {
        LMenor = [&](int piA, int piB) { return FaValores[size_t(piA)].sChave < FaValores[size_t(piB)].sChave; };
    } else {
        QCollator LOrdem(LocalBR());
        LOrdem.setCaseSensitivity(Qt::CaseInsensitive);
        LaChaves.reserve(FaValores.size());
        for (const TValor &LValor : FaValores)
            LaChaves.push_back(LOrdem.sortKey(LValor.sTexto));
        LMenor = [&](int piA, int piB) { return LaChaves[size_t(piA)].compare(LaChaves[size_t(piB)]) < 0; };
    }
    std::sort(LaOrdem.begin(), LaOrdem.end(), [&](int piA, int piB) {
        // Keys are distinct, so at most one value is blank; it wins against any other without
        // reaching LMenor.
        return LVazio(piA) != LVazio(piB) ? LVazio(piA) : LMenor(piA, piB);
    });
    std::vector<TValor> LaOrdenados;
    LaOrdenados.reserve(FaValores.size());
    // Each position occurs once in LaOrdem, so no value is moved from twice.
    for (int LiValor : LaOrdem)
        LaOrdenados.push_back(std::move(FaValores[size_t(LiValor)]));
    FaValores = std::move(LaOrdenados);
    // Only excluded keys that are listed here become unticked; the rest stay in the model's
    // filter, from which Filtro picks them up.
    for (const QString &LsChave : FpModelo->FiltroColuna(FiColuna).aExcluidos)
        if (LaVistos.contains(LsChave))
            FaDesmarcados.insert(LsChave);
    MontaLista(QString());
}

void TkvPopupFiltro::MontaLista(const QString &psProcura)
{
    // The list is made anew for each search: hiding items one by one costs a search of the
    // list for each.
    FbAjustando = true;
    // Deletes the previous items, FpTodos among them, so a new one is made at once and item
    // pointers taken before a search are no longer valid.
    lvValores->clear();
    FpTodos = new QTreeWidgetItem(QStringList(QStringLiteral("(Todos)")));
    FpTodos->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    FpTodos->setCheckState(0, Qt::Checked);
    lvValores->addTopLevelItem(FpTodos);
    QHash<QString, QTreeWidgetItem *> LaNos;    // years and months of a date column
    const auto LNo = [&](const QString &psCaminho, const QString &psTexto, QTreeWidgetItem *poPai) {
        // The reference points into the hash, so filling it below also stores the node; nothing
        // else may be inserted into LaNos before it is used.
        QTreeWidgetItem *&LpNo = LaNos[psCaminho];
        if (!LpNo) {
            LpNo = new QTreeWidgetItem(QStringList(psTexto));
            // With auto tristate, Qt derives a year's or month's tick from its children and passes
            // a click on it down to them.
            LpNo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            poPai ? poPai->addChild(LpNo) : lvValores->addTopLevelItem(LpNo);
        }
        return LpNo;
    };
    QList<QTreeWidgetItem *> LaItens;    // plain values, added at once
    for (const TValor &LValor : FaValores) {
        // The search looks at the text shown, so "03/2024" finds the days of March 2024. Filtro
        // repeats this test and must stay in step with it, or the filter would differ from the
        // list.
        if (!psProcura.isEmpty() && !LValor.sTexto.contains(psProcura, Qt::CaseInsensitive))
            continue;
        auto *LpItem = new QTreeWidgetItem(QStringList(LValor.sTexto));
        LpItem->setData(0, CiPapelChave, LValor.sChave);
        LpItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        LpItem->setCheckState(0, FaDesmarcados.contains(LValor.sChave) ? Qt::Unchecked : Qt::Checked);
        const QDate LData = FbData ? QDate::fromString(LValor.sChave, Qt::ISODate) : QDate();
        if (LData.isValid()) {
            // Paths tell nodes apart: "2024" for the year and "2024-03" for the month, so March of
            // two years gives two nodes. As the keys are sorted, nodes also appear in date order.
            QTreeWidgetItem *LpAno = LNo(QString::number(LData.year()), QString::number(LData.year()), nullptr);
            QString LsMes = LocalBR().standaloneMonthName(LData.month());
            // Portuguese month names come in lower case: "março" becomes "Março".
            LsMes[0] = LsMes[0].toUpper();
            LNo(LValor.sChave.left(7), LsMes, LpAno)->addChild(LpItem);
        } else if (LValor.sChave.isEmpty()) {
            lvValores->addTopLevelItem(LpItem);    // right under "(Todos)"
        } else {
            LaItens.append(LpItem);
        }
    }
    lvValores->addTopLevelItems(LaItens);
    // The years open on their months; a search opens everything it found.
    if (FbData && !psProcura.isEmpty())
        lvValores->expandAll();
    for (int LiItem = 1; FbData && psProcura.isEmpty() && LiItem < lvValores->topLevelItemCount(); ++LiItem)
        lvValores->topLevelItem(LiItem)->setExpanded(true);
    FbAjustando = false;
    AtualizaTodos();
}

void TkvPopupFiltro::Folhas(QTreeWidgetItem *poItem, const std::function<void(QTreeWidgetItem *)> &pFaz) const
{
    if (poItem->childCount() == 0) {
        if (poItem != FpTodos)
            pFaz(poItem);
        return;
    }
    for (int LiFilho = 0; LiFilho < poItem->childCount(); ++LiFilho)
        Folhas(poItem->child(LiFilho), pFaz);
}

QTreeWidgetItem *TkvPopupFiltro::ItemDoValor(const QString &psChave) const
{
    QTreeWidgetItem *LpAchado = nullptr;
    // The walk goes on after a match, which is harmless as keys are distinct. A value the search
    // left out has no item and gives null.
    Folhas(lvValores->invisibleRootItem(), [&](QTreeWidgetItem *poItem) {
        if (poItem->data(0, CiPapelChave).toString() == psChave)
            LpAchado = poItem;
    });
    return LpAchado;
}

void TkvPopupFiltro::Guarda(QTreeWidgetItem *poFolha)
{
    const QString LsChave = poFolha->data(0, CiPapelChave).toString();
    // Leaves are not tristate, so whatever is not checked counts as unticked.
    if (poFolha->checkState(0) == Qt::Checked)
        FaDesmarcados.remove(LsChave);
    else
        FaDesmarcados.insert(LsChave);
}

void TkvPopupFiltro::ItemMudou(QTreeWidgetItem *poItem)
{
    if (FbAjustando || !poItem)
        return;
    FbAjustando = true;
    if (poItem == FpTodos) {
        // The partial state comes from AtualizaTodos and is no order to the leaves. With a search
        // typed only the listed leaves change; the others keep their stored ticks.
        if (FpTodos->checkState(0) != Qt::PartiallyChecked) {
            // One repaint for all: the list would seek each changed item, 100,000 seeks on a long one.
            const QSignalBlocker LBloqueio(lvValores->model());
            const Qt::CheckState LeEstado = FpTodos->checkState(0);
            Folhas(lvValores->invisibleRootItem(), [&](QTreeWidgetItem *poFolha) {
                poFolha->setCheckState(0, LeEstado);
                Guarda(poFolha);
            });
        }
        // The blocked model told the view nothing, so the repaint has to be requested by hand.
        lvValores->viewport()->update();
    } else {
        // A year or a month passed its state to its days.
        Folhas(poItem, [this](QTreeWidgetItem *poFolha) { Guarda(poFolha); });
    }
    FbAjustando = false;
    AtualizaTodos();
}

void TkvPopupFiltro::AtualizaTodos()
{
    int LiTotal = 0, LiMarcadas = 0;
    Folhas(lvValores->invisibleRootItem(), [&](QTreeWidgetItem *poFolha) {
        ++LiTotal;
        LiMarcadas += poFolha->checkState(0) == Qt::Checked ? 1 : 0;
    });
    FbAjustando = true;
    // Zero is tested first, so a search that finds nothing leaves the box unticked, although 0 of
    // 0 would also equal the total. With 3 of 5 ticked it becomes partial.
    FpTodos->setCheckState(0, LiMarcadas == 0 ? Qt::Unchecked
                              : LiMarcadas == LiTotal ? Qt::Checked
                                                      : Qt::PartiallyChecked);
    FbAjustando = false;
}

bool TkvPopupFiltro::Filtro(TkvFiltroColuna &pFiltro) const
{
    pFiltro = TkvFiltroColuna();
    // The two fields are created together, so testing one covers both. On false pFiltro may be
    // half filled and must not be used.
    if (edFaixaDe && (!LeNumero(edFaixaDe->text(), pFiltro.dDe) || !LeNumero(edFaixaAte->text(), pFiltro.dAte)))
        return false;
    // Keys left out before and not listed now (other filters hide their rows) stay out; of
    // those listed, the unticked ones and, with a search typed, those it did not find.
    pFiltro.aExcluidos = FpModelo->FiltroColuna(FiColuna).aExcluidos;
    const QString LsProcura = edProcuraValor->text();
    // With "ana" typed and both Ana and Bruno ticked, Bruno joins the excluded keys and Ana is
    // taken out of them. The removal matters because the set starts from the filter in force,
    // where Ana may still be excluded.
    for (const TValor &LValor : FaValores) {
        if (FaDesmarcados.contains(LValor.sChave)
            || (!LsProcura.isEmpty() && !LValor.sTexto.contains(LsProcura, Qt::CaseInsensitive)))
            pFiltro.aExcluidos.insert(LValor.sChave);
        else
            pFiltro.aExcluidos.remove(LValor.sChave);
    }
    return true;
}

void TkvPopupFiltro::Aplica()
{
    TkvFiltroColuna LFiltro;
    if (!Filtro(LFiltro)) {
        lbErro->setText(QStringLiteral("Informe números na faixa (por exemplo 1.500,00)."));
        lbErro->show();
        // Page 1 exists here, since Filtro can fail only when the range fields were created.
        tabFiltro->setCurrentIndex(1);
        return;
    }
    emit Aplicado(LFiltro);
    close();
}
