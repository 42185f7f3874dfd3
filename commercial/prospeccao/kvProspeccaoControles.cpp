/*
 * Makes pickers and money edits with common settings, and a date-time edit that can be empty.
 * QDateTimeEdit has no empty state, so TkvDataHoraEdit reserves CDataHoraNula for it: the
 * constructor, SetValor and the Delete key set it, and Valor turns it back into null.
 */
#include "kvProspeccaoControles.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"

#include <QKeyEvent>

namespace kvProspeccaoControles {

TkvComboBoxLookup *Lista(const char *psNome, const QString &psSQL, bool pbPodeVazio, int piLargura)
{
    TkvComboBoxLookup *LpLookup = kvEmpresaControles::Lookup(psNome, psSQL);
    LpLookup->setMinimumWidth(piLargura);
    LpLookup->Validador().SetPodeVazio(pbPodeVazio);
    return LpLookup;
}

TkvCurrencyEditDB *Valor(const char *psNome)
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setObjectName(QLatin1String(psNome));
    LpValor->setRange(0, 999999999.99);
    LpValor->Validador().SetPodeVazio(true);
    return LpValor;
}

}  // namespace kvProspeccaoControles

namespace {
// The smallest value of the edit stands for "no date" and is shown blank.
const QDateTime CDataHoraNula(QDate(1752, 9, 14), QTime(0, 0));
}  // namespace

TkvDataHoraEdit::TkvDataHoraEdit(QWidget *pPai)
    : QDateTimeEdit(pPai)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    setCalendarPopup(true);
    // Qt shows the special text only at the minimum, so the minimum and the empty value must stay
    // equal. The text is a space because an empty one turns the feature off.
    setMinimumDateTime(CDataHoraNula);
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(CDataHoraNula);
}

QVariant TkvDataHoraEdit::Valor() const
{
    return dateTime() == CDataHoraNula ? QVariant() : QVariant(dateTime());
}

void TkvDataHoraEdit::SetValor(const QVariant &pvValor)
{
    const QDateTime LdValor = pvValor.isNull() ? QDateTime() : pvValor.toDateTime();
    setDateTime(LdValor.isValid() ? LdValor : CDataHoraNula);
}

void TkvDataHoraEdit::keyPressEvent(QKeyEvent *pEvento)
{
    if (pEvento->key() == Qt::Key_Delete) {
        setDateTime(CDataHoraNula);
        pEvento->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(pEvento);
}
