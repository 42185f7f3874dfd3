#pragma once

#include "kvFiltroSQL.h"

#include <QDate>
#include <QLineEdit>

class QFrame;
class QPushButton;
class QTextEdit;
class TkvDateEdit;

// A filter edit of a search form: the user types a small query language (values, ranges,
// open ranges, patterns, lists, ";" between alternatives) or fills the pop-up, and
// FiltroMontado gives the SQL condition on FiltroBase with the typed values as literals.
class TkvCustomFiltroEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TkvCustomFiltroEdit(QWidget *pPai = nullptr);

    const QString &FiltroBase() const { return FsFiltroBase; }
    void SetFiltroBase(const QString &psFiltroBase) { FsFiltroBase = psFiltroBase; }
    // The condition, or empty when the control imposes nothing.
    virtual QString FiltroMontado() const;
    QString EditValue() const { return text(); }

    QFrame *Painel() const { return FpPainel; }
    void MostraPainel();

protected:
    // One typed value as a SQL literal; pbFimIntervalo only for the upper end of a range.
    virtual QString ValorSQL(const QString &psValor, bool pbFimIntervalo) const = 0;
    // Called right before the pop-up is shown.
    virtual void AntesMostrarPainel() {}
    void keyPressEvent(QKeyEvent *pEvento) override;

    QFrame *FpPainel;
    QPushButton *FbConfirma;

private:
    QString FsFiltroBase;
};

// The pop-up of the integer and text filters: an edit and the help text.
class TkvFiltroComAjudaEdit : public TkvCustomFiltroEdit {
    Q_OBJECT
public:
    TkvFiltroComAjudaEdit(const QString &psAjuda, QWidget *pPai);

protected:
    void AntesMostrarPainel() override;

private:
    QLineEdit *FpIntervalo;
    QTextEdit *FpAjuda;
    QString FsAjuda;
};

class TkvFiltroInteiroEdit : public TkvFiltroComAjudaEdit {
    Q_OBJECT
public:
    explicit TkvFiltroInteiroEdit(QWidget *pPai = nullptr);

protected:
    QString ValorSQL(const QString &psValor, bool pbFimIntervalo) const override
    {
        return kvFiltroSQL::ValorInteiro(psValor, pbFimIntervalo);
    }
};

class TkvFiltroTextoEdit : public TkvFiltroComAjudaEdit {
    Q_OBJECT
public:
    explicit TkvFiltroTextoEdit(QWidget *pPai = nullptr);

protected:
    QString ValorSQL(const QString &psValor, bool pbFimIntervalo) const override
    {
        return kvFiltroSQL::ValorTexto(psValor, pbFimIntervalo);
    }
};

// A period "start:end" picked with two date edits; ":" (both empty) imposes nothing.
class TkvFiltroDataEdit : public TkvCustomFiltroEdit {
    Q_OBJECT
public:
    explicit TkvFiltroDataEdit(QWidget *pPai = nullptr);
    QString FiltroMontado() const override;
    // Invalid when empty.
    QDate PeriodoIni() const;
    // 31/12/2999 when empty.
    QDate PeriodoFim() const;
    void DefineDataInicial(const QDate &pdDtIni);
    void DefineFiltroInicial(const QDate &pdDtIni, const QDate &pdDtFim);

protected:
    QString ValorSQL(const QString &psValor, bool pbFimIntervalo) const override
    {
        return kvFiltroSQL::ValorData(psValor, pbFimIntervalo);
    }

private:
    void AtualizaTexto();

    TkvDateEdit *FpIni;
    TkvDateEdit *FpFim;
};

// A filter edit of kind T named psNome over the column psCampo.
template <class T>
T *kvNovoFiltro(const char *psNome, const char *psCampo)
{
    auto *LpEdit = new T;
    LpEdit->setObjectName(QLatin1String(psNome));
    LpEdit->SetFiltroBase(QLatin1String(psCampo));
    return LpEdit;
}
