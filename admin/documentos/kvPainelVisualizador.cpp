/*
 * Keeps a document viewer embedded beside a grid and in step with its focused row. The widget's
 * own hidden state serves as the on/off switch: Liga shows the panel and loads, Desliga hides it
 * and frees the viewer. Carrega does the loading, both for Liga and for the grid's focus signal,
 * and ends with either a viewer or a notice in the panel.
 */
#include "kvPainelVisualizador.h"

#include "KOVADBGrid.h"
#include "KOVA_Documento_Mostra.h"
#include "kvOracleDataSet.h"

#include <QLabel>
#include <QVBoxLayout>

TkvPainelVisualizador::TkvPainelVisualizador(TkvGridDBTableView *poGrade, const QString &psCampoCodigo,
                                             const QString &psCampoArquivo, int piLocal, QWidget *poPai)
    : QWidget(poPai)
    , FpGrade(poGrade)
    , FsCampoCodigo(psCampoCodigo)
    , FsCampoArquivo(psCampoArquivo)
    , FiLocal(piLocal)
    , FpAviso(new QLabel(this))
    , FpLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("pnVisualizador"));
    FpAviso->setObjectName(QStringLiteral("lbAvisoVisualizador"));
    FpAviso->setAlignment(Qt::AlignCenter);
    FpAviso->setWordWrap(true);
    FpLayout->setContentsMargins(0, 0, 0, 0);
    FpLayout->addWidget(FpAviso);
    setMinimumWidth(320);
    // The panel starts switched off, since Ligado reads this hidden flag.
    hide();
    connect(FpGrade, &TkvGridDBTableView::RegistroFocadoMudou, this, [this] {
        const TkvOracleDataSet *LpDados = FpGrade->DataSet();
        // Loading waits for browse state, so a record being inserted or edited does not replace
        // the viewer.
        if (Ligado() && LpDados && LpDados->State() == dsBrowse)
            Carrega();
    });
}

void TkvPainelVisualizador::Alterna()
{
    if (Ligado())
        Desliga();
    else
        Liga();
}

void TkvPainelVisualizador::Liga()
{
    show();
    Carrega();
}

void TkvPainelVisualizador::Desliga()
{
    hide();
    LiberaVisualizador();
}

TFKOVA_Documento_Mostra *TkvPainelVisualizador::Visualizador() const { return FpVisualizador.data(); }

// Tests isHidden and not isVisible, so the notice is still returned when the window around the
// panel is not on screen.
QString TkvPainelVisualizador::Aviso() const { return FpAviso->isHidden() ? QString() : FpAviso->text(); }

// FpVisualizador is a QPointer and turns null when its object dies, so calling this twice, or
// after the viewer was destroyed elsewhere, deletes null and has no effect.
void TkvPainelVisualizador::LiberaVisualizador() { delete FpVisualizador.data(); }

void TkvPainelVisualizador::Carrega()
{
    LiberaVisualizador();
    const TkvOracleDataSet *LpDados = FpGrade->DataSet();
    const bool LbFocado = LpDados && LpDados->Active() && !LpDados->IsEmpty();
    // A list that is closed or empty gives code 0, which the test below treats as no document.
    const qint64 LiCodigo = LbFocado ? LpDados->FieldByName(FsCampoCodigo).AsInteger() : 0;
    const QString LsArquivo = LbFocado ? LpDados->FieldByName(FsCampoArquivo).AsString() : QString();
    if (LiCodigo <= 0) {
        FpAviso->setText(QStringLiteral("Nenhum documento selecionado."));
        FpAviso->show();
        return;
    }
    FpAviso->hide();
    // Following the focus, a document that cannot be read is told here, not in a dialog.
    QString LsErro;
    try {
        FpVisualizador = TFKOVA_Documento_Mostra::MostraDocumento(LiCodigo, LsArquivo, FiLocal);
    } catch (const std::exception &E) {
        LsErro = QString::fromUtf8(E.what());
    }
    // Covers both failures: no viewer returned, where LsErro is empty, and an exception, whose
    // text is escaped so that it cannot be read as markup.
    if (!FpVisualizador) {
        FpAviso->setText(QStringLiteral("Não foi possível mostrar o documento.") +
                         (LsErro.isEmpty() ? QString() : QStringLiteral("<br>") + LsErro.toHtmlEscaped()));
        FpAviso->show();
        return;
    }
    // The viewer comes as a window of its own: it is placed in the panel instead.
    FpVisualizador->setParent(this, Qt::Widget);
    FpLayout->addWidget(FpVisualizador);
    // Changing a widget's parent hides it, so it has to be shown again.
    FpVisualizador->show();
}
