/*
 * Keeps a logo as the untouched bytes of its file and decodes them only to draw, so the picture is
 * never encoded again. Mostra puts in stored content silently, while DefineImagem and Remove
 * change it for the user and emit Mudou once the new content is in place. All three end in
 * Atualiza, which redraws the preview from FConteudo. The grid delegate is independent of the
 * editor and decodes the cell's bytes at each paint.
 */
#include "kvEditorLogo.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QStyle>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TkvEditorLogo::TkvEditorLogo(QWidget *poPai)
    : QWidget(poPai)
    , FlbImagem(new QLabel)
    , FbtCarregar(new QPushButton(QStringLiteral("Carregar...")))
    , FbtRemover(new QPushButton(QStringLiteral("Remover")))
{
    FlbImagem->setObjectName(QStringLiteral("lbLogo"));
    FbtCarregar->setObjectName(QStringLiteral("btnCarregarLogo"));
    FbtRemover->setObjectName(QStringLiteral("btnRemoverLogo"));
    FlbImagem->setFixedSize(180, 72);
    FlbImagem->setAlignment(Qt::AlignCenter);
    FlbImagem->setFrameShape(QFrame::StyledPanel);
    auto *LpLayout = new QHBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(FlbImagem);
    auto *LpBotoes = new QVBoxLayout;
    LpBotoes->addWidget(FbtCarregar);
    LpBotoes->addWidget(FbtRemover);
    LpBotoes->addStretch();
    LpLayout->addLayout(LpBotoes);
    LpLayout->addStretch();
    connect(FbtCarregar, &QPushButton::clicked, this, [this] {
        const QString LsArquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Logo"), QString(),
                                                               QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.svg)"));
        QFile LArquivo(LsArquivo);
        // A cancelled dialog gives an empty name; then, or when the file cannot be opened, the
        // logo stays as it was.
        if (!LsArquivo.isEmpty() && LArquivo.open(QIODevice::ReadOnly))
            DefineImagem(LArquivo.readAll(), QFileInfo(LsArquivo).fileName());
    });
    connect(FbtRemover, &QPushButton::clicked, this, &TkvEditorLogo::Remove);
    Atualiza();
}

void TkvEditorLogo::Mostra(const QByteArray &pConteudo)
{
    FConteudo = pConteudo;
    Atualiza();
}

bool TkvEditorLogo::DefineImagem(const QByteArray &pDados, const QString &psArquivo)
{
    // The decoder goes by the bytes and not by the file's extension. The test comes before any
    // assignment, so a refusal keeps the old logo.
    if (QImage::fromData(pDados).isNull())
        return false;
    FConteudo = pDados;
    FsArquivo = psArquivo;
    Atualiza();
    // Emitted last, because listeners read Conteudo() inside their handler and must find the new
    // bytes.
    emit Mudou();
    return true;
}

void TkvEditorLogo::Remove()
{
    // With nothing to remove there is no signal, so the owner does not record a change that did
    // not happen.
    if (FConteudo.isEmpty())
        return;
    FConteudo.clear();
    FsArquivo.clear();
    Atualiza();
    emit Mudou();
}

void TkvEditorLogo::SetSomenteLeitura(bool pb)
{
    FbtCarregar->setVisible(!pb);
    FbtRemover->setVisible(!pb);
}

void TkvEditorLogo::Atualiza()
{
    const QImage LImagem = QImage::fromData(FConteudo);
    if (LImagem.isNull()) {
        FlbImagem->setPixmap(QPixmap());
        FlbImagem->setText(QStringLiteral("(sem logo)"));
    } else {
        // The label is fixed at 180 x 72, which leaves a box of 176 x 68: a picture of 400 x 100
        // is drawn at 176 x 44.
        FlbImagem->setPixmap(QPixmap::fromImage(LImagem.scaled(FlbImagem->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
    }
    // This goes by the bytes and not by the decoded picture, so content that cannot be drawn can
    // still be removed.
    FbtRemover->setEnabled(!FConteudo.isEmpty());
}

void TkvColunaLogo::paint(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const
{
    QStyleOptionViewItem LOpcao(pOpcao);
    initStyleOption(&LOpcao, pIndice);
    // Without the text the style still draws background and selection, but not the file's bytes as
    // characters.
    LOpcao.text.clear();
    QStyle *LpEstilo = LOpcao.widget ? LOpcao.widget->style() : QApplication::style();
    LpEstilo->drawControl(QStyle::CE_ItemViewItem, &LOpcao, pPintor, LOpcao.widget);
    const QImage LImagem = QImage::fromData(pIndice.data(Qt::EditRole).toByteArray());
    if (LImagem.isNull())
        return;
    // In a cell of 100 x 24 the box is 96 x 22, so a logo of 200 x 100 becomes 44 x 22 and starts
    // 2 pixels from the left and 1 from the top.
    const QImage LReduzida = LImagem.scaled(pOpcao.rect.size() - QSize(4, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pPintor->drawImage(QPoint(pOpcao.rect.x() + 2, pOpcao.rect.y() + (pOpcao.rect.height() - LReduzida.height()) / 2), LReduzida);
}
