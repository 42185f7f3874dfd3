/*
 * Turns what a form shows into printable sections and opens printouts in the preview window.
 * SecoesFicha walks the layouts of a widget tree through TColeta, which pairs captions with
 * controls and takes each value from TextoControle. Visualiza builds a document with a caller's
 * function, shows it and leaves that function with the preview, so that a new page setup can
 * rebuild the document. The two halves do not call each other: a caller puts the collected
 * sections into the document its function returns.
 */
#include "kvImpressao.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include "KOVAControleAcesso.h"
#include "kvRelPrevia.h"

namespace {

// A style that follows a page setup chosen in the preview.
TkvEstiloImpressao ComPagina(const QPageLayout &pPagina)
{
    // Starts from the portrait style so that everything except paper size, orientation and margins
    // stays as in the first build.
    TkvEstiloImpressao LEstilo = TkvEstiloImpressao::Retrato();
    LEstilo.oPagina.eTamanho = pPagina.pageSize().id();
    LEstilo.oPagina.eOrientacao = pPagina.orientation();
    LEstilo.oPagina.mMargens = pPagina.margins(QPageLayout::Millimeter);
    return LEstilo;
}

QString Rotulo(QWidget *poRotulo)
{
    // Anything but a label gives an empty caption. The shortcut mark is dropped, so "&Nome" prints
    // as "Nome".
    auto *LpRotulo = qobject_cast<QLabel *>(poRotulo);
    QString LsTexto = LpRotulo ? LpRotulo->text() : QString();
    LsTexto.remove(QLatin1Char('&'));
    return LsTexto.trimmed();
}

// Collects the sections by recursion: Secao opens one, Layout walks its items and Controle decides
// whether a widget is a field, a container or a new section.
class TColeta {
public:
    std::vector<TkvSecaoFicha> aSecoes;

    void Secao(const QString &psTitulo, QWidget *poRaiz)
    {
        aSecoes.push_back({psTitulo, {}});
        // An index and not a reference, because nested sections are pushed to the same vector and
        // may move its contents.
        const size_t LiSecao = aSecoes.size() - 1;
        if (poRaiz->layout())
            Layout(LiSecao, poRaiz->layout());
        // A section without fields of its own (only sub-sections) is left out.
        if (aSecoes[LiSecao].aCampos.empty())
            aSecoes.erase(aSecoes.begin() + std::ptrdiff_t(LiSecao));
    }

private:
    void Layout(size_t piSecao, QLayout *poLayout)
    {
        // A form layout is read row by row, since only there a caption can be paired with its
        // field.
        if (auto *LpForm = qobject_cast<QFormLayout *>(poLayout)) {
            for (int r = 0; r < LpForm->rowCount(); ++r) {
                QLayoutItem *LpRotulo = LpForm->itemAt(r, QFormLayout::LabelRole);
                QLayoutItem *LpCampo = LpForm->itemAt(r, QFormLayout::FieldRole);
                if (!LpCampo)
                    LpCampo = LpForm->itemAt(r, QFormLayout::SpanningRole);
                // A field made of a layout is walked without the row's caption; its controls are
                // collected as uncaptioned ones.
                if (LpCampo && LpCampo->layout() && !LpCampo->widget()) {
                    Layout(piSecao, LpCampo->layout());
                    continue;
                }
                QWidget *LpControle = LpCampo ? LpCampo->widget() : nullptr;
                // isHidden looks at the control itself and not at its parents, so fields on a tab
                // page that is not in front are still collected.
                if (!LpControle || LpControle->isHidden())
                    continue;
                Controle(piSecao, LpRotulo && LpRotulo->widget() ? Rotulo(LpRotulo->widget()) : QString(), LpControle);
            }
            return;
        }
        for (int i = 0; i < poLayout->count(); ++i) {
            QLayoutItem *LpItem = poLayout->itemAt(i);
            if (LpItem->layout())
                Layout(piSecao, LpItem->layout());
            else if (QWidget *LpControle = LpItem->widget(); LpControle && !LpControle->isHidden())
                Controle(piSecao, QString(), LpControle);
        }
    }

    void Controle(size_t piSecao, const QString &psRotulo, QWidget *poControle)
    {
        if (auto *LpAbas = qobject_cast<QTabWidget *>(poControle)) {
            // Every page, shown or not: the sheet prints the tabs one after another.
            for (int p = 0; p < LpAbas->count(); ++p)
                Secao(LpAbas->tabText(p).remove(QLatin1Char('&')), LpAbas->widget(p));
            return;
        }
        // A group box without a title does not open a section; it is handled like any other
        // container further down.
        if (auto *LpGrupo = qobject_cast<QGroupBox *>(poControle); LpGrupo && !LpGrupo->title().isEmpty()) {
            Secao(LpGrupo->title(), LpGrupo);
            return;
        }
        if (qobject_cast<QLabel *>(poControle))
            return;    // a caption or a note, not a value
        const bool LbCampo = qobject_cast<QLineEdit *>(poControle) || qobject_cast<QComboBox *>(poControle)
                             || qobject_cast<QAbstractSpinBox *>(poControle) || qobject_cast<QCheckBox *>(poControle)
                             || qobject_cast<QTextEdit *>(poControle) || qobject_cast<QPlainTextEdit *>(poControle);
        // A captioned widget with a line edit inside counts as one composite field. Without one it
        // is a container, such as a row of check boxes, and its controls are collected one by one.
        if (!LbCampo && !psRotulo.isEmpty() && poControle->findChild<QLineEdit *>() == nullptr && poControle->layout()) {
            Layout(piSecao, poControle->layout());
            return;
        }
        // Without a caption even a composite is opened and its inner controls are collected
        // separately; a widget with no layout adds nothing.
        if (!LbCampo && psRotulo.isEmpty()) {
            if (poControle->layout())
                Layout(piSecao, poControle->layout());
            return;
        }
        QString LsRotulo = psRotulo;
        if (LsRotulo.isEmpty())
            if (auto *LpCaixa = qobject_cast<QCheckBox *>(poControle))
                LsRotulo = LpCaixa->text().remove(QLatin1Char('&'));
        aSecoes[piSecao].aCampos.emplace_back(LsRotulo, kvImpressao::TextoControle(poControle));
    }
};

}  // namespace

namespace kvImpressao {

TFkvRelPrevia *Visualiza(const TMontaDocumento &pfMonta, const QString &psTitulo, const QString &psAssunto, QWidget *poPai)
{
    // The first document is built before the window exists, always in portrait; later ones come
    // from fRefaz.
    auto LoDocumento = std::make_shared<const TkvRelDocumento>(pfMonta(TkvEstiloImpressao::Retrato()));
    auto *LpPrevia = new TFkvRelPrevia(LoDocumento, poPai);
    LpPrevia->setWindowFlag(Qt::Window);
    // The window frees itself on closing, so the returned pointer must not be used after that.
    // show does not block: the caller goes on at once although the window is modal.
    LpPrevia->setAttribute(Qt::WA_DeleteOnClose);
    LpPrevia->setWindowModality(Qt::ApplicationModal);
    LpPrevia->setWindowTitle(QStringLiteral("Visualização da impressão"));
    LpPrevia->SetDadosPDF(psTitulo, psAssunto, NomeUsuario());
    // Holds a copy of pfMonta that may run long after this function has returned, so whatever it
    // captured must live as long as the preview.
    LpPrevia->fRefaz = [pfMonta](const QPageLayout &pPagina) {
        return std::make_shared<const TkvRelDocumento>(pfMonta(ComPagina(pPagina)));
    };
    LpPrevia->resize(1000, 700);
    LpPrevia->show();
    return LpPrevia;
}

QString NomeUsuario()
{
    TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    return LpAcesso ? LpAcesso->DadosUsuario().Nome : QString();
}

std::vector<TkvSecaoFicha> SecoesFicha(QWidget *poRaiz, const QString &psTitulo)
{
    TColeta LColeta;
    if (poRaiz)
        LColeta.Secao(psTitulo, poRaiz);
    return LColeta.aSecoes;
}

QString TextoControle(QWidget *poControle)
{
    // A line edit that masks its input gives no text, so a typed password is not printed from it.
    if (auto *LpEdit = qobject_cast<QLineEdit *>(poControle))
        return LpEdit->echoMode() == QLineEdit::Normal ? LpEdit->text() : QString();
    if (auto *LpLista = qobject_cast<QComboBox *>(poControle))
        return LpLista->currentText();
    // The text as displayed, with any prefix or suffix of the spin box.
    if (auto *LpNumero = qobject_cast<QAbstractSpinBox *>(poControle))
        return LpNumero->text();
    // A partly checked box is neither yes nor no and stays empty.
    if (auto *LpCaixa = qobject_cast<QCheckBox *>(poControle))
        return LpCaixa->checkState() == Qt::PartiallyChecked ? QString() : LpCaixa->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não");
    if (auto *LpTexto = qobject_cast<QTextEdit *>(poControle))
        return LpTexto->toPlainText();
    if (auto *LpTexto = qobject_cast<QPlainTextEdit *>(poControle))
        return LpTexto->toPlainText();
    // A control of the system made of parts (a lookup, a date edit): the text of its edit.
    if (auto *LpEdit = poControle->findChild<QLineEdit *>())
        return LpEdit->text();
    // Tried only when no line edit was found inside; an editable combo has one and is already
    // answered above.
    if (auto *LpLista = poControle->findChild<QComboBox *>())
        return LpLista->currentText();
    return QString();
}

}  // namespace kvImpressao
