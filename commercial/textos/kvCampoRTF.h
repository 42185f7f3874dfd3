#pragma once

#include <QByteArray>
#include <QWidget>

class QPushButton;
class QStyledItemDelegate;
class QTextEdit;
class TkvGridDBTableView;

// A rich text field of an edit form: the text shown read only, "Editar texto..." (or a double
// click) opens it in the text editor window. The text is RTF and stays as stored until the user
// changes it; one holding pictures, objects or tables, which the editor does not keep, is
// edited only after the user agrees to lose them.
class TkvCampoRTF : public QWidget {
    Q_OBJECT
public:
    explicit TkvCampoRTF(QWidget *pPai = nullptr);

    const QByteArray &RTF() const { return FaRTF; }
    void Mostra(const QByteArray &paRTF);
    void SetSomenteLeitura(bool pbSim);
    // The editor on the text; whether the text changed.
    bool Edita();

    QTextEdit *edVisualizacao;
    QPushButton *btnEditar;

signals:
    void Alterado();

protected:
    bool eventFilter(QObject *poObjeto, QEvent *poEvento) override;

private:
    QByteArray FaRTF;
    bool FbSomenteLeitura = false;
};

// Grid columns of RTF texts shown as one line of their plain text.
void kvColunasRTF(TkvGridDBTableView *poGrade, std::initializer_list<const char *> paCampos);
