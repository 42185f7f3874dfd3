/*
 * Lets the user spread a pivot's fields over four lists, one for each area, by dragging or by a
 * context menu. The model owns the layout and the lists are a copy that Atualiza refills. A drop
 * changes the lists first, and Sincroniza then carries them over to the model; the menu goes the
 * other way, through Move to the model and back. FbAtualizando and FbSincronizar keep these two
 * directions from setting each other off.
 */
#include "kvListaCamposPivo.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

namespace {

// Indexed by TArea, so the order must follow that enum; the lists are shown in the order of
// LaOrdem instead.
const char *const CaTitulos[] = {"Linhas", "Colunas", "Dados", "Campos disponíveis"};

}  // namespace

TkvListaCamposPivo::TkvListaCamposPivo(TkvModeloPivo *poModelo, QWidget *poPai) : QWidget(poPai), FpModelo(poModelo)
{
    setObjectName(QStringLiteral("ListaCamposPivo"));
    auto *LpGrade = new QGridLayout(this);
    LpGrade->setContentsMargins(0, 0, 0, 0);
    const TkvCampoPivo::TArea LaOrdem[] = {TkvCampoPivo::Lista, TkvCampoPivo::Linha, TkvCampoPivo::Coluna,
                                           TkvCampoPivo::Dado};
    int LiLinha = 0;
    for (TkvCampoPivo::TArea LeArea : LaOrdem) {
        auto *LpLista = new QListWidget;
        LpLista->setObjectName(QStringLiteral("lsCampos%1").arg(int(LeArea)));
        LpLista->setDragDropMode(QAbstractItemView::DragDrop);
        LpLista->setDefaultDropAction(Qt::MoveAction);
        LpLista->setContextMenuPolicy(Qt::CustomContextMenu);
        LpLista->setMaximumHeight(LeArea == TkvCampoPivo::Lista ? 16777215 : 90);
        FaListas[LeArea] = LpLista;
        LpGrade->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(CaTitulos[LeArea]))), LiLinha++, 0);
        LpGrade->addWidget(LpLista, LiLinha++, 0);
        // A drop changes two lists: the pivot follows once both are done.
        connect(LpLista->model(), &QAbstractItemModel::rowsInserted, this, [this] {
            // Refilling the lists inserts rows too and must not count as a drop. Once a run is
            // scheduled, further inserts join it.
            if (FbAtualizando || FbSincronizar)
                return;
            FbSincronizar = true;
            QTimer::singleShot(0, this, &TkvListaCamposPivo::Sincroniza);
        });
        connect(LpLista, &QListWidget::customContextMenuRequested, this,
                [this, LeArea](const QPoint &pPosicao) { MenuDe(LeArea, pPosicao); });
    }
    // Row 0 is the first label and row 1 the list of available fields, which therefore takes the
    // spare height; the other lists stop at 90 pixels.
    LpGrade->setRowStretch(1, 1);
    Atualiza();
}

void TkvListaCamposPivo::Atualiza()
{
    FbAtualizando = true;
    for (QListWidget *LpLista : FaListas)
        LpLista->clear();
    for (const TkvCampoPivo &LCampo : FpModelo->Campos()) {
        auto *LpItem = new QListWidgetItem(LCampo.sTitulo, FaListas[LCampo.eArea]);
        // The title is only for display. Sincroniza and MenuDe identify the field by the name
        // stored here.
        LpItem->setData(Qt::UserRole, LCampo.sCampo);
    }
    FbAtualizando = false;
}

bool TkvListaCamposPivo::Move(const QString &psCampo, TkvCampoPivo::TArea peArea, int piPosicao)
{
    const bool LbMoveu = FpModelo->MoveCampo(psCampo, peArea, piPosicao);
    // Refills even when the move was refused, so the lists show what the model holds.
    Atualiza();
    return LbMoveu;
}

void TkvListaCamposPivo::Sincroniza()
{
    FbSincronizar = false;
    // The lists as the drop left them: each field in its list's area and order.
    QList<TkvCampoPivo> LaCampos;
    // Goes area by area, so the new field order is grouped by area. Each field is copied from the
    // model with its other settings and only its area is changed.
    for (int LiArea = 0; LiArea < 4; ++LiArea)
        for (int i = 0; i < FaListas[LiArea]->count(); ++i) {
            const QString LsCampo = FaListas[LiArea]->item(i)->data(Qt::UserRole).toString();
            for (const TkvCampoPivo &LCampo : FpModelo->Campos())
                if (LCampo.sCampo == LsCampo) {
                    LaCampos << LCampo;
                    LaCampos.last().eArea = TkvCampoPivo::TArea(LiArea);
                }
        }
    // A field missing or present twice means that the lists do not match the model; the drop is
    // discarded and the model's layout shown again.
    if (LaCampos.size() != FpModelo->Campos().size()) {
        Atualiza();
        return;
    }
    FpModelo->DefineCampos(LaCampos);
    // The summary is computed again from the same data, now with the new layout.
    FpModelo->Monta(FpModelo->Dados());
    Atualiza();
}

void TkvListaCamposPivo::MenuDe(TkvCampoPivo::TArea peArea, const QPoint &pPosicao)
{
    // A click on the blank part of a list opens no menu.
    QListWidgetItem *LpItem = FaListas[peArea]->itemAt(pPosicao);
    if (!LpItem)
        return;
    const QString LsCampo = LpItem->data(Qt::UserRole).toString();
    QMenu LMenu;
    for (int LiArea = 0; LiArea < 4; ++LiArea)
        if (LiArea != peArea)
            LMenu.addAction(QStringLiteral("Mover para %1").arg(QString::fromUtf8(CaTitulos[LiArea])), this,
                            [this, LsCampo, LiArea] { Move(LsCampo, TkvCampoPivo::TArea(LiArea)); });
    // The position arrives in viewport coordinates, so the viewport maps it to the screen.
    LMenu.exec(FaListas[peArea]->viewport()->mapToGlobal(pPosicao));
}
