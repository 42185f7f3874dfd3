#include "kvDialogoItem.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void kvMontaDialogoItem(QDialog *poDialogo, const QString &psCaption, QWidget *poControle, QPushButton *poConfirmar,
                        QPushButton *poCancelar)
{
    auto *LpLayout = new QVBoxLayout(poDialogo);
    auto *LpItens = new QFormLayout;
    LpItens->addRow(psCaption, poControle);
    LpLayout->addLayout(LpItens);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    LpBotoes->addWidget(poConfirmar);
    LpBotoes->addWidget(poCancelar);
    LpLayout->addLayout(LpBotoes);
    QObject::connect(poCancelar, &QPushButton::clicked, poDialogo, &QDialog::reject);
}
