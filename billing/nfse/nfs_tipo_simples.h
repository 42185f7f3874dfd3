#pragma once

#include "Funcoes_Data.h"

#include <QString>

struct _xmlNode;

// A leaf value of an NFS-e document: how it is written as an element's text and read back.
// No length or pattern limits here; the municipality's schema checks those on the whole
// document.
class TNFSTipoSimples {
public:
    virtual ~TNFSTipoSimples() = default;

    virtual void SetValor(const QString &psValor) = 0;
    virtual QString GetValor() const = 0;
    QString AsString() const { return GetValor(); }
    void SetAsString(const QString &psValor) { SetValor(psValor); }

    // Sets the value from the text of poPai's direct child element psTag (matched by local
    // name, whatever its prefix); without such a child the value stays as it was.
    void SetValorPorXMLNodePai(const _xmlNode *poPai, const QString &psTag);
};

// Text, stored with the Portuguese accents removed.
class TNFSTipoCaractere : public TNFSTipoSimples {
public:
    void SetValor(const QString &psValor) override;
    QString GetValor() const override { return FsValor; }
    // Something besides XML blanks: the schemas collapse blanks before they count a text's
    // length, so a text of blanks only is an empty one to them.
    bool Preenchido() const;

protected:
    QString FsValor;
};

// Integer; text that is not a decimal integer reads as 0.
class TNFSTipoInteiro : public TNFSTipoSimples {
public:
    void SetValor(const QString &psValor) override;
    QString GetValor() const override { return QString::number(FiValor); }
    bool Preenchido() const { return FiValor != 0; }
    qint64 AsInteger() const { return FiValor; }
    void SetAsInteger(qint64 piValor) { FiValor = piValor; }

protected:
    qint64 FiValor = 0;
};

// Real, written with two decimals and read with "." as the decimal separator, whatever the
// workstation's number format. Text that is no number throws EConvertError.
class TNFSTipoReal : public TNFSTipoSimples {
public:
    void SetValor(const QString &psValor) override;
    QString GetValor() const override;
    double AsFloat() const { return FrValor; }
    void SetAsFloat(double prValor) { FrValor = prValor; }

protected:
    // prValor with exactly piCasas decimals, "." as separator, halves rounded away from 0.
    static QString Formata(double prValor, int piCasas);
    double FrValor = 0;
};

// Date and time, "YYYY-MM-DDTHH:NN:SS"; an offset after the seconds is ignored on reading.
class TNFSTipoDateTime : public TNFSTipoSimples {
public:
    void SetValor(const QString &psValor) override;
    QString GetValor() const override;
    TDateTime AsDateTime() const { return FdValor; }
    void SetAsDateTime(TDateTime pdValor) { FdValor = pdValor; }

protected:
    TDateTime FdValor = 0;
};

// Date, "YYYY-MM-DD"; whatever follows the tenth character is ignored on reading.
class TNFSTipoDate : public TNFSTipoSimples {
public:
    void SetValor(const QString &psValor) override;
    QString GetValor() const override;
    TDateTime AsDate() const { return FdValor; }
    void SetAsDate(TDateTime pdValor) { FdValor = pdValor; }

protected:
    TDateTime FdValor = 0;
};

class TNFSNumeroNfse : public TNFSTipoInteiro {};
class TNFSCodigoVerificacao : public TNFSTipoCaractere {};
class TNFSNumeroRPS : public TNFSTipoInteiro {};
class TNFSSerieRPS : public TNFSTipoCaractere {};
class TNFSTipoRPS : public TNFSTipoInteiro {};
class TNFSValor : public TNFSTipoReal {};
class TNFSItemListaServico : public TNFSTipoCaractere {};
class TNFSCodigoCnae : public TNFSTipoInteiro {};
class TNFSCodigoTributacao : public TNFSTipoCaractere {};
class TNFSDiscriminacao : public TNFSTipoCaractere {};
class TNFSCodigoMunicipioIbge : public TNFSTipoInteiro {};
class TNFSInscricaoMunicipal : public TNFSTipoCaractere {};
class TNFSRazaoSocial : public TNFSTipoCaractere {};
class TNFSCnpj : public TNFSTipoCaractere {};
class TNFSEndereco : public TNFSTipoCaractere {};
class TNFSNumeroEndereco : public TNFSTipoCaractere {};
class TNFSComplementoEndereco : public TNFSTipoCaractere {};
class TNFSBairro : public TNFSTipoCaractere {};
class TNFSUf : public TNFSTipoCaractere {};
class TNFSEmail : public TNFSTipoCaractere {};
class TNFSTelefone : public TNFSTipoCaractere {};
class TNFSCpf : public TNFSTipoCaractere {};
class TNFSCodigoObra : public TNFSTipoCaractere {};
class TNFSArt : public TNFSTipoCaractere {};
class TNFSNumeroLote : public TNFSTipoInteiro {};
class TNFSNumeroProtocolo : public TNFSTipoInteiro {};
class TNFSCodigoMensagemAlerta : public TNFSTipoCaractere {};
class TNFSDescricaoMensagemAlerta : public TNFSTipoCaractere {};
class TNFSCodCancelamento : public TNFSTipoCaractere {};

// Aliquota: four decimals.
class TNFSAliquota : public TNFSTipoReal {
public:
    QString GetValor() const override { return Formata(FrValor, 4); }
};

// Postcode: exactly eight digits, zero-padded on the left; a longer number keeps its first
// eight.
class TNFSCep : public TNFSTipoInteiro {
public:
    QString GetValor() const override;
};
