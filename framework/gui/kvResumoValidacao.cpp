#include "kvResumoValidacao.h"

#include "kvTypes.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char *const CMarcaErro = "kvErroValidacao";

bool EhEditor(QWidget *pControle)
{
    return dynamic_cast<IkvValidaEditor *>(pControle) || qobject_cast<QLineEdit *>(pControle)
           || qobject_cast<QAbstractSpinBox *>(pControle) || qobject_cast<QComboBox *>(pControle)
           || qobject_cast<QTextEdit *>(pControle) || qobject_cast<QPlainTextEdit *>(pControle);
}

QFormLayout *LayoutQueContem(QWidget *pControle)
{
    QWidget *LpPai = pControle->parentWidget();
    if (!LpPai)
        return nullptr;
    for (QFormLayout *LpLayout : LpPai->findChildren<QFormLayout *>())
        if (LpLayout->indexOf(pControle) >= 0)
            return LpLayout;
    return nullptr;
}

// A text the control's field did not take.
class TValorInvalido : public IkvValidaEditor {
public:
    bool Valido() const override { return false; }
    QString MensagemErro() const override { return QStringLiteral("valor inválido"); }
};

class TEditorTela : public IkvEditorResumo {
public:
    TEditorTela(QWidget *paControle, bool pbTextoInvalido)
        : FpControle(paControle), FpLayout(LayoutQueContem(paControle)), FbTextoInvalido(pbTextoInvalido)
    {
    }

    // Visible on the screen means its layout's widget is visible too; a row hidden in a
    // shown layout (QFormLayout::setRowVisible) is out of use as well. A text the field did
    // not take counts even on a page not shown: the save would lose it.
    bool EmUso() const override { return FbTextoInvalido || (FpControle->isEnabled() && FpControle->isVisible()); }

    QString Legenda() const override
    {
        if (FpLayout)
            if (auto *LpRotulo = qobject_cast<QLabel *>(FpLayout->labelForField(FpControle))) {
                QString LsLegenda = LpRotulo->text();
                if (LsLegenda.endsWith(u':'))
                    LsLegenda.chop(1);
                return LsLegenda;
            }
        return FpControle->objectName();
    }

    const IkvValidaEditor *Validacao() const override
    {
        static const TValorInvalido CInvalido;
        return FbTextoInvalido ? &CInvalido : dynamic_cast<const IkvValidaEditor *>(FpControle);
    }

    void MarcaErro(bool pbErro) override
    {
        if (pbErro) {
            QPalette LPaleta = FpControle->palette();
            LPaleta.setColor(QPalette::Base, QColor::fromRgb(kvTypes::CCorErroValidacao));
            FpControle->setPalette(LPaleta);
            FpControle->setProperty(CMarcaErro, true);
        } else if (FpControle->property(CMarcaErro).toBool()) {
            // An empty palette hands the control back to its window's (and the skin's) colours.
            FpControle->setPalette(QPalette());
            FpControle->setProperty(CMarcaErro, false);
        }
    }

private:
    QWidget *FpControle;
    QFormLayout *FpLayout;
    bool FbTextoInvalido;
};

}  // namespace

namespace kvTypes {

QString MontaResumoValidacao(const QList<QWidget *> &paControles, const QList<QWidget *> &paTextosInvalidos)
{
    std::vector<TEditorTela> LEditores;
    LEditores.reserve(paControles.size());
    for (QWidget *LpControle : paControles)
        if (LpControle && EhEditor(LpControle))
            LEditores.emplace_back(LpControle, paTextosInvalidos.contains(LpControle));
    QList<IkvEditorResumo *> LpEditores;
    for (TEditorTela &LEditor : LEditores)
        LpEditores << &LEditor;
    return MontaResumoValidacao(LpEditores);
}

}  // namespace kvTypes
