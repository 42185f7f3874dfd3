#pragma once

#include <QLabel>

// Caption of an edit form's item. An item whose value may be carried to the next record
// shows a marker before its text while "Continuar inserindo" is ticked: hollow when the value
// is not kept, filled when it is; a click on the caption toggles it.
class TkvRotuloItem : public QLabel {
    Q_OBJECT
public:
    enum TMarca { rmNenhuma, rmNaoMantido, rmMantido };

    explicit TkvRotuloItem(const QString &psTexto, QWidget *pPai = nullptr);

    bool PodeManter() const { return FbPodeManter; }
    void SetPodeManter(bool pb) { FbPodeManter = pb; }
    TMarca Marca() const { return FeMarca; }
    void SetMarca(TMarca pe);

protected:
    void mousePressEvent(QMouseEvent *pEvento) override;
    void paintEvent(QPaintEvent *pEvento) override;

private:
    bool FbPodeManter = false;
    TMarca FeMarca = rmNenhuma;
};
