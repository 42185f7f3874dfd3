#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class TFKOVA_Documento_Mostra;
class TkvGridDBTableView;

// The viewer beside a list: shows the list's focused document in the document viewer while
// the panel is switched on, replacing the viewer whenever the focus moves (and the list is
// not being edited). At most one viewer exists; it is freed before the next one is made and
// when the panel is switched off or goes away.
class TkvPainelVisualizador : public QWidget {
    Q_OBJECT
public:
    // The focused row's document: its code and file name in the fields named, kept in place
    // piLocal (65, 66, 84).
    TkvPainelVisualizador(TkvGridDBTableView *poGrade, const QString &psCampoCodigo, const QString &psCampoArquivo,
                          int piLocal, QWidget *poPai = nullptr);

    // Switches the panel on (showing the focused document) or off.
    void Alterna();
    void Liga();
    void Desliga();
    bool Ligado() const { return !isHidden(); }
    TFKOVA_Documento_Mostra *Visualizador() const;
    // The text shown instead of a viewer (nothing focused, a document that cannot be read).
    QString Aviso() const;

private:
    void Carrega();
    void LiberaVisualizador();

    TkvGridDBTableView *FpGrade;
    QString FsCampoCodigo;
    QString FsCampoArquivo;
    int FiLocal;
    QPointer<TFKOVA_Documento_Mostra> FpVisualizador;
    QLabel *FpAviso;
    QVBoxLayout *FpLayout;
};
