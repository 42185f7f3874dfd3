#pragma once

#include "kvModeloPivo.h"

#include <QWidget>

class QListWidget;

// The field list of a pivot: the waiting fields and the row, column and data areas, one list
// each. A field is dragged from one list to another (or moved with its context menu); the
// pivot is rebuilt at once.
class TkvListaCamposPivo : public QWidget {
    Q_OBJECT
public:
    explicit TkvListaCamposPivo(TkvModeloPivo *poModelo, QWidget *poPai = nullptr);

    // The list of an area.
    QListWidget *Lista(TkvCampoPivo::TArea peArea) const { return FaListas[peArea]; }
    // Moves a field as the user does; false for an unknown one.
    bool Move(const QString &psCampo, TkvCampoPivo::TArea peArea, int piPosicao = -1);
    // Shows the model's fields again.
    void Atualiza();

private:
    void Sincroniza();
    void MenuDe(TkvCampoPivo::TArea peArea, const QPoint &pPosicao);

    TkvModeloPivo *FpModelo;
    QListWidget *FaListas[4];
    bool FbAtualizando = false;
    bool FbSincronizar = false;
};
