/*
 * Shows an RTF text as a preview, hands it to the editor window, and lets grid columns show such
 * texts in plain form. FaRTF keeps the bytes as given and the preview only gets an HTML rendering
 * of them, so what RTF() returns never passes through the preview. Mostra sets both without a
 * signal; Edita calls it with the new text and then emits Alterado, which tells the owner to store
 * it.
 */
#include "kvCampoRTF.h"

#include "KOVADBGrid.h"
#include "KOVAEditorTexto.h"
#include "KOVAMensagem.h"
#include "kvRTF.h"
#include "kvTextoProposta.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString TextoSimples(const QByteArray &paRTF)
{
    // simplified() turns line breaks and runs of spaces into single spaces, so two paragraphs
    // "Prazo" and "30 dias" become "Prazo 30 dias".
    return QTextDocumentFragment::fromHtml(kvRTF::ParaHtml(paRTF)).toPlainText().simplified();
}

class TColunaRTF : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &pvValor, const QLocale &) const override
    {
        return TextoSimples(pvValor.toString().toUtf8());
    }
};

}  // namespace

TkvCampoRTF::TkvCampoRTF(QWidget *pPai)
    : QWidget(pPai)
    , edVisualizacao(new QTextEdit)
    , btnEditar(new QPushButton(QStringLiteral("Editar texto...")))
{
    edVisualizacao->setObjectName(QStringLiteral("edVisualizacao"));
    edVisualizacao->setReadOnly(true);
    edVisualizacao->setMinimumHeight(90);
    // A text edit receives its mouse events on the viewport, so the filter must sit there to see a
    // double click.
    edVisualizacao->viewport()->installEventFilter(this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(edVisualizacao, 1);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    LpBotoes->addWidget(btnEditar);
    LpLayout->addLayout(LpBotoes);
    connect(btnEditar, &QPushButton::clicked, this, &TkvCampoRTF::Edita);
}

void TkvCampoRTF::Mostra(const QByteArray &paRTF)
{
    FaRTF = paRTF;
    edVisualizacao->setHtml(kvRTF::ParaHtml(paRTF));
}

void TkvCampoRTF::SetSomenteLeitura(bool pbSim)
{
    FbSomenteLeitura = pbSim;
    btnEditar->setEnabled(!pbSim);
}

bool TkvCampoRTF::Edita()
{
    // Tested here as well because a double click gets this far even with the button disabled.
    if (FbSomenteLeitura)
        return false;
    if (kvTextoProposta::TemConteudoNaoEditavel(FaRTF)
        && !TFkvMensagem::Confirmar(QStringLiteral("Editar texto"), QStringLiteral("Conteúdo que o editor não mantém"),
                                    QStringLiteral("O texto tem figuras, objetos ou tabelas que o editor não mantém: ao "
                                                   "editá-lo, eles se perdem. Editar assim mesmo?")))
        return false;
    const QByteArray LaNovo = TFKOVA_Editor::Editar(FaRTF);
    // Equal bytes count as no change, so the owner is not told to alter its record.
    if (LaNovo == FaRTF)
        return false;
    Mostra(LaNovo);
    emit Alterado();
    return true;
}

bool TkvCampoRTF::eventFilter(QObject *poObjeto, QEvent *poEvento)
{
    if (poObjeto == edVisualizacao->viewport() && poEvento->type() == QEvent::MouseButtonDblClick) {
        Edita();
        return true;
    }
    return QWidget::eventFilter(poObjeto, poEvento);
}

void kvColunasRTF(TkvGridDBTableView *poGrade, std::initializer_list<const char *> paCampos)
{
    // Absent columns and those that already have a delegate are skipped, so repeated calls do not
    // pile up delegates.
    for (const char *LsCampo : paCampos)
        if (const int LiColuna = poGrade->Coluna(QLatin1String(LsCampo)); LiColuna >= 0 && !poGrade->itemDelegateForColumn(LiColuna))
            poGrade->setItemDelegateForColumn(LiColuna, new TColunaRTF(poGrade));
}
