/*
 * Shows a drop-down whose rows carry tick boxes and turns the ticked rows into a text for display
 * and a SQL condition. The rows live in one QStandardItemModel, with the code under a private role
 * and the tick under the check-state role, so the model is the sole record of what is selected.
 * Codigos walks that model, and the counting, listing and filter methods build on it. The fixed
 * query runs at the first show event, so SetSQLFixa has to be called before then.
 */
#include "KOVACheckComboBox.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvFiltroSQL.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace {
// Role under which a row keeps its code, apart from the text and the tick.
const int CPapelCodigo = Qt::UserRole + 1;
}

TkvCheckBoxCombo::TkvCheckBoxCombo(QWidget *pPai) : QComboBox(pPai), FpModelo(new QStandardItemModel(this))
{
    setModel(FpModelo);
    // Filters installed last run first, so this one sees the mouse release before the combo's own
    // pop-up handling does.
    view()->viewport()->installEventFilter(this);
}

void TkvCheckBoxCombo::AdicionaItem(qint64 piCodigo, const QString &psDescricao, bool pbMarcado)
{
    auto *LpItem = new QStandardItem(psDescricao);
    LpItem->setData(piCodigo, CPapelCodigo);
    // Setting the flags outright leaves out ItemIsSelectable, so a row can be ticked but does not
    // become a selection.
    LpItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    LpItem->setData(pbMarcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    FpModelo->appendRow(LpItem);
    update();
}

void TkvCheckBoxCombo::Marca(int piIndice, bool pbMarcado)
{
    if (QStandardItem *LpItem = FpModelo->item(piIndice)) {
        LpItem->setData(pbMarcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        update();
    }
}

bool TkvCheckBoxCombo::Marcado(int piIndice) const
{
    const QStandardItem *LpItem = FpModelo->item(piIndice);
    // An index outside the model gives a null item and so reads as unticked.
    return LpItem && LpItem->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TkvCheckBoxCombo::PreencheCombo(const QString &psSQL)
{
    if (psSQL.isEmpty())
        return;
    // Old rows go before the query runs, so a failed query does not bring them back; an empty SQL
    // text returns earlier and keeps them.
    FpModelo->clear();
    TkvOracleSession *LpSessao = TkvComboBoxLookupComum::SessaoAplicacao();
    try {
        if (!LpSessao)
            throw std::runtime_error("sem sessão");
        std::unique_ptr<TkvOracleDataSet> LpDados = LpSessao->ExecuteAndCreateDataSet(psSQL, true);
        const TkvCampo &LCodigo = LpDados->FieldByName(QStringLiteral("CODIGO"));
        const TkvCampo &LDescricao = LpDados->FieldByName(QStringLiteral("DESCRICAO"));
        // The third column is looked up just when the query has more than two; without it every
        // row starts unticked.
        const TkvCampo *LpSelecao = LpDados->FieldCount() > 2 ? LpDados->FindField(QStringLiteral("SELECAO")) : nullptr;
        for (int i = 0; i < LpDados->RecordCount(); ++i)
            AdicionaItem(LpDados->ValorCelula(i, LCodigo.Index()).toLongLong(), LpDados->TextoCelula(i, LDescricao.Index()),
                         LpSelecao && LpDados->ValorCelula(i, LpSelecao->Index()).toInt() == 1);
    } catch (const std::exception &) {
        TFkvMensagem::MensagemErro(QStringLiteral("TkvCheckBoxCombo"), QStringLiteral("Problema para executar a consulta."), psSQL);
    }
}

QList<qint64> TkvCheckBoxCombo::Codigos() const
{
    QList<qint64> LaCodigos;
    for (int i = 0; i < FpModelo->rowCount(); ++i)
        if (Marcado(i))
            LaCodigos << FpModelo->item(i)->data(CPapelCodigo).toLongLong();
    return LaCodigos;
}

QString TkvCheckBoxCombo::ItensMarcados() const
{
    return kvFiltroSQL::FiltroCodigos(QString(), Codigos());
}

int TkvCheckBoxCombo::ContaMarcados() const
{
    return int(Codigos().size());
}

QString TkvCheckBoxCombo::NomesSelecionados() const
{
    QStringList LslNomes;
    for (int i = 0; i < FpModelo->rowCount(); ++i)
        if (Marcado(i))
            LslNomes << FpModelo->item(i)->text();
    return LslNomes.join(QLatin1String("; "));
}

QString TkvCheckBoxCombo::FiltroMontado() const
{
    return kvFiltroSQL::FiltroCodigos(FsCampoFiltro, Codigos());
}

QString TkvCheckBoxCombo::TextoExibido() const
{
    return ContaMarcados() == 0 ? FsTextoNenhum : NomesSelecionados();
}

void TkvCheckBoxCombo::paintEvent(QPaintEvent *)
{
    QStylePainter LPintor(this);
    QStyleOptionComboBox LOpcao;
    initStyleOption(&LOpcao);
    // The style option is filled first and its text replaced afterwards, so the box shows the
    // ticked names instead of the current row.
    LOpcao.currentText = TextoExibido();
    LOpcao.currentIcon = QIcon();
    LPintor.drawComplexControl(QStyle::CC_ComboBox, LOpcao);
    LPintor.drawControl(QStyle::CE_ComboBoxLabel, LOpcao);
}

void TkvCheckBoxCombo::showEvent(QShowEvent *pEvento)
{
    if (!FbCarregou) {
        // Set before the query runs, so a show event arriving meanwhile does not load twice; a
        // failed load is not repeated on later shows either.
        FbCarregou = true;
        PreencheCombo(FsSQLFixa);
    }
    QComboBox::showEvent(pEvento);
}

bool TkvCheckBoxCombo::eventFilter(QObject *pObjeto, QEvent *pEvento)
{
    // A click ticks or unticks the item and keeps the list open.
    if (pObjeto == view()->viewport() && pEvento->type() == QEvent::MouseButtonRelease) {
        const QModelIndex LIndice = view()->indexAt(static_cast<QMouseEvent *>(pEvento)->position().toPoint());
        if (LIndice.isValid()) {
            Marca(LIndice.row(), !Marcado(LIndice.row()));
        }
        // The release is swallowed even off a row, otherwise the combo would take it as a choice
        // and close the list.
        return true;
    }
    return QComboBox::eventFilter(pObjeto, pEvento);
}

