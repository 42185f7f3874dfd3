#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;
class QPushButton;

// A logo kept as the bytes of its file (PNG, JPEG, SVG...): shown scaled, loaded from a file or
// removed. Whoever owns the record writes Conteudo() when Mudou() fires.
class TkvEditorLogo : public QWidget {
    Q_OBJECT
public:
    explicit TkvEditorLogo(QWidget *poPai = nullptr);
    const QByteArray &Conteudo() const { return FConteudo; }
    const QString &Arquivo() const { return FsArquivo; }
    // Shows the stored bytes without telling anyone.
    void Mostra(const QByteArray &pConteudo);
    // Takes a file's bytes as the user does; false (nothing changed) when they are no picture.
    bool DefineImagem(const QByteArray &pDados, const QString &psArquivo);
    void Remove();
    void SetSomenteLeitura(bool pb);

signals:
    void Mudou();

private:
    void Atualiza();
    QByteArray FConteudo;
    QString FsArquivo;
    QLabel *FlbImagem;
    QPushButton *FbtCarregar;
    QPushButton *FbtRemover;
};

#include <QStyledItemDelegate>

// A grid column of logos (the bytes of their files), each drawn to the cell's height.
class TkvColunaLogo : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override;
};
