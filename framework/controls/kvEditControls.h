#pragma once

#include "kvDocumento.h"
#include "kvValidador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

#include <memory>

// The system's edit controls: the same defaults and the same validation on every screen.
// A validating control owns its TkvValidador and answers IkvValidaEditor through it.

// A one-line text edit.
class TkvTextEdit : public QLineEdit, public TkvValidacaoPropria {
    Q_OBJECT
public:
    explicit TkvTextEdit(QWidget *pPai = nullptr);
};
using TkvTextEditDB = TkvTextEdit;
using TkvMaskEditDB = TkvTextEdit;    // the mask is a QValidator or input mask of the form
using TkvMaskEdit = QLineEdit;
using TkvButtonEdit = QLineEdit;
using TkvComboBox = QComboBox;
using TkvRadioButton = QRadioButton;
using TkvTimeEditDB = QTimeEdit;

// Upper case; the keys of punctuation that a name never holds are dropped when typed
// (pasted or assigned text is not filtered).
class TkvEditNomeDB : public TkvTextEdit {
    Q_OBJECT
public:
    explicit TkvEditNomeDB(QWidget *pPai = nullptr);

protected:
    void keyPressEvent(QKeyEvent *pEvento) override;
};

// A multi-line text edit.
class TkvMemo : public QPlainTextEdit, public TkvValidacaoPropria {
    Q_OBJECT
public:
    explicit TkvMemo(QWidget *pPai = nullptr);
};
using TkvMemoDB = TkvMemo;

// A date that may be empty, with a calendar; the minimum and maximum are checked by the
// validator (the user may type any date).
class TkvDateEdit : public QDateEdit, public TkvValidacaoPropria {
    Q_OBJECT
public:
    explicit TkvDateEdit(QWidget *pPai = nullptr);

    // Null when empty.
    QVariant Valor() const;
    // An invalid date empties the edit.
    void SetData(const QDate &pdData);
    QDate Data() const { return Valor().toDate(); }
    void SetDataMinima(const QDate &pdData) { FdMinima = pdData; }
    void SetDataMaxima(const QDate &pdData) { FdMaxima = pdData; }

protected:
    void keyPressEvent(QKeyEvent *pEvento) override;

private:
    QDate FdMinima, FdMaxima;
};
using TkvDateEditDB = TkvDateEdit;

// Money with two decimals in the regional format.
class TkvCurrencyEditDB : public QDoubleSpinBox, public TkvValidacaoPropria {
    Q_OBJECT
public:
    explicit TkvCurrencyEditDB(QWidget *pPai = nullptr);
};
using TkvCurrencyEdit = TkvCurrencyEditDB;
using TkvCalcEdit = QDoubleSpinBox;

// "Sim" (1, picture 4) and "Não" (0, picture 5).
class TkvSimNaoComboBoxDB : public QComboBox, public TkvValidacaoPropria {
    Q_OBJECT
public:
    explicit TkvSimNaoComboBoxDB(QWidget *pPai = nullptr);
    // 1, 0 or null.
    QVariant Valor() const;
    void SetValor(const QVariant &pvValor);
};

// Captions "Sim", "Não" and "-.-" (grayed); stored values "1" and "0".
class TkvCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TkvCheckBox(QWidget *pPai = nullptr);
    // "1", "0", or empty when grayed.
    QString Valor() const;
    void SetValor(const QString &psValor);

protected:
    // A click goes between "Sim" and "Não"; only the program sets "-.-".
    void nextCheckState() override;
};
using TkvCheckBoxDB = TkvCheckBox;

// CPF/CNPJ edit, plain form: masks per kind, formatting of pasted numbers, copy menu; it
// never reports an error.
class TkvEditCPF_CNPJ : public QLineEdit {
    Q_OBJECT
public:
    explicit TkvEditCPF_CNPJ(QWidget *pPai = nullptr);
    TkvCPF_CNPJTipoEdicao TipoEdicao() const { return FTipoEdicao; }
    void SetTipoEdicao(TkvCPF_CNPJTipoEdicao peTipo);
    bool PessoaFisica() const { return kvDocumento::PessoaFisica(FTipoEdicao, text()); }
    bool PessoaJuridica() const { return kvDocumento::PessoaJuridica(FTipoEdicao, text()); }
    bool PessoaEstrangeira() const { return kvDocumento::PessoaEstrangeira(FTipoEdicao, text()); }
    virtual bool DocumentoValido() const;

public slots:
    void CopiarFormatado();
    void CopiarSemFormato();
    void Colar();

protected:
    void keyPressEvent(QKeyEvent *pEvento) override;
    void contextMenuEvent(QContextMenuEvent *pEvento) override;
    void AplicaMascara();
    // Whether changing the kind clears the text (the plain form does).
    virtual bool LimpaAoMudarTipo() const { return true; }

private:
    TkvCPF_CNPJTipoEdicao FTipoEdicao = eteCPF_CNPJ;
};

// The validating form: an invalid document is the control's error, named by its caption.
class TkvEditCPF_CNPJDB : public TkvEditCPF_CNPJ, public TkvValidacaoPropria {
    Q_OBJECT
public:
    explicit TkvEditCPF_CNPJDB(QWidget *pPai = nullptr);
    bool DocumentoValido() const override { return kvDocumento::DocumentoValido(TipoEdicao(), text()); }

protected:
    bool LimpaAoMudarTipo() const override { return false; }

private:
    // The validation handler: empty when the document passes.
    QString ErroDocumento() const;
    // The error icon beside the text, after the user leaves the edit.
    void AtualizaIconeErro();

    QAction *FpIconeErro = nullptr;
};

// Rich text; a double-click opens the text editor on its content, which then replaces it.
class TkvRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TkvRichEdit(QWidget *pPai = nullptr);

signals:
    // The form's own double-click handler, run after the editor.
    void DuploClique();

protected:
    void mouseDoubleClickEvent(QMouseEvent *pEvento) override;
};
using TkvRichEditDB = TkvRichEdit;

namespace kvEditControls {
// Caption of the form-layout row that holds the control, without a final ":"; empty when
// the control sits in no form layout.
QString LegendaDoControle(const QWidget *pControle);
}
