#pragma once

#include <QDateTimeEdit>
#include <QString>

class TkvComboBoxLookup;
class TkvCurrencyEditDB;

// The edit controls the prospect and project screens make over and over, named for the tests.
namespace kvProspeccaoControles {

// A picker over psSQL (Codigo, Descricao, …), required unless pbPodeVazio.
TkvComboBoxLookup *Lista(const char *psNome, const QString &psSQL, bool pbPodeVazio = false, int piLargura = 280);
// An optional money value.
TkvCurrencyEditDB *Valor(const char *psNome);

}  // namespace kvProspeccaoControles

// A date and time that may be empty (shown blank; Delete empties it), with a calendar.
class TkvDataHoraEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TkvDataHoraEdit(QWidget *pPai = nullptr);
    // Null when empty.
    QVariant Valor() const;
    // An invalid or null value empties the edit.
    void SetValor(const QVariant &pvValor);

protected:
    void keyPressEvent(QKeyEvent *pEvento) override;
};
