#pragma once

#include <QObject>

// Root of every module's data module: one refresh operation, true when the user asked.
class T__dmBaseGeral : public QObject {
    Q_OBJECT
public:
    explicit T__dmBaseGeral(QObject *AOwner = nullptr) : QObject(AOwner) {}
    virtual void Atualizar(bool pbAtualizaManual) = 0;
};
