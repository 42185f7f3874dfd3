#pragma once

class QDialog;
class QPushButton;
class QString;
class QWidget;

// The layout of a small dialog that asks for one item: the captioned control, then the
// confirm and cancel buttons at the right.
void kvMontaDialogoItem(QDialog *poDialogo, const QString &psCaption, QWidget *poControle, QPushButton *poConfirmar,
                        QPushButton *poCancelar);
