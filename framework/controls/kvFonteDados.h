#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;
class TkvOracleDataSet;

// The data source of an edit form: binds edit controls to fields of a dataset's current
// row. A control shows its field whenever the row, its state or its data change, and writes
// its value into the field when the user changes it (the dataset goes into edit first when
// AutoEdit is on). A lookup may also write the text of its chosen entry into a second field
// (CampoMostra). While disabled the controls neither follow the dataset nor write to it.
//
// Controls understood: the lookups (TkvComboBoxLookupComum), the yes/no combo, the check
// box, the date edit, spin boxes, plain text edits and one-line edits (any field kind: the
// field reads and writes the regional text form).
class TkvFonteDados : public QObject {
    Q_OBJECT
public:
    explicit TkvFonteDados(QObject *poDono = nullptr);

    TkvOracleDataSet *DataSet() const { return FpDataSet; }
    void SetDataSet(TkvOracleDataSet *poDataSet);
    bool Enabled() const { return FbHabilitado; }
    // Enabling shows the current row again.
    void SetEnabled(bool pbHabilitado);
    bool AutoEdit() const { return FbAutoEdit; }
    void SetAutoEdit(bool pb) { FbAutoEdit = pb; }
    // A state code descendant forms read (see T_FormCadastro).
    int Tag() const { return FiTag; }
    void SetTag(int piTag) { FiTag = piTag; }

    // Binds a control to the field psCampo; psCampoMostra receives a lookup's shown text.
    void Liga(QWidget *poControle, const QString &psCampo, const QString &psCampoMostra = QString());
    // Field a control is bound to; empty for an unbound control.
    QString CampoDoControle(const QWidget *poControle) const;
    QString CampoMostraDoControle(const QWidget *poControle) const;
    QList<QWidget *> Controles() const;
    // Shows the current row in every bound control.
    void Carrega();
    // Controls whose text the field did not take (no number, no date): the field still holds
    // its last value. A control leaves the list when a write of it succeeds or the row is
    // shown again.
    QList<QWidget *> TextosInvalidos() const;

    // Value and display of any supported control.
    static QVariant ValorDoControle(const QWidget *poControle);
    static void MostraNoControle(QWidget *poControle, const QVariant &pvValor, const QString &psTexto);

private:
    struct TLigacao {
        QPointer<QWidget> pControle;
        QString sCampo;
        QString sCampoMostra;
    };
    void ConectaMudanca(QWidget *poControle);
    void Escreve(QWidget *poControle);
    void DataSetMudou();
    const TLigacao *Ligacao(const QWidget *poControle) const;

    QPointer<TkvOracleDataSet> FpDataSet;
    QList<TLigacao> FaLigacoes;
    QList<QMetaObject::Connection> FaConexoesDataSet;
    QList<QPointer<QWidget>> FaInvalidos;
    bool FbHabilitado = true;
    bool FbAutoEdit = true;
    bool FbCarregando = false;
    bool FbEscrevendo = false;
    int FiTag = 0;
};
