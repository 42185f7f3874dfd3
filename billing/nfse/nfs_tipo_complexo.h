/*
 * Holds the documents of an electronic service invoice (NFS-e) exchange as trees of C++ objects:
 * the receipt and the cancellation request that go out, and the invoices and messages that come
 * back. A group derives from TNFSCComplexo, keeps its leaf values as simple types and holds its
 * subgroups as members, so the outermost object owns the whole tree. The layout version enters at
 * the outermost constructor and is handed down to the subgroups. Reading goes in through
 * SetValorPorXMLNode and the virtual SetValorPorXMLNodeFilho; writing goes through AsXML, which
 * needs the required fields filled beforehand. TNFSCRPS and TNFSCCompNfse also offer their trees
 * as flat getters, and in the receipt's case setters, through INFSCRPS and INFSCNfe.
 */
#pragma once

#include "Biblioteca_Intf.h"
#include "nfs_serv_intf.h"
#include "nfs_tipo_simples.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

// The libxml2 node struct is only named here, which is enough because this header handles it
// through pointers alone. Code that looks inside a node has to include the libxml2 headers itself.
struct _xmlNode;

// A required element of a document is missing; the text names it.
class ExceptionCampoObrigatorio : public std::runtime_error {
public:
    // The text is stored as UTF-8, so whoever shows what() must decode it as UTF-8, or accented
    // Portuguese letters come out garbled.
    explicit ExceptionCampoObrigatorio(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
    // The problem for the user, then, on a line of its own (CR LF), the field's name.
    ExceptionCampoObrigatorio(const QString &psProblema, const QString &psCampo)
        : ExceptionCampoObrigatorio(psProblema + QStringLiteral("\r\n") + psCampo) {}
};

// An element group of the ABRASF model. Writes its content as XML text, each element name
// behind the namespace prefix the caller gives ("tipos:" or empty), and reads it back from
// the children of an element. Versao selects the layout: 2, 3, or any other value.
class TNFSCComplexo : public TInterfaceObjectNoRefCount {
public:
    // The version is fixed here and has no setter. There is no default constructor either, so a
    // class that contains a group must pass it a version explicitly.
    explicit TNFSCComplexo(double pVersao) : FVersao(pVersao) {}

    double Versao() const { return FVersao; }

    // Fills the fields from poNo's direct children; a missing child leaves its field alone.
    virtual void SetValorPorXMLNodeFilho(const _xmlNode *poNo);
    // The elements of the group, without whitespace; throws ExceptionCampoObrigatorio when a
    // required one is missing.
    virtual QString AsXML(const QString &psTipos) const = 0;
    // The default is true even for a group whose fields are all blank. Only the RPS
    // identification, the address and the intermediary override it; for any other group, such as
    // TNFSCContato, true says nothing about its content.
    virtual bool Preenchido() const { return true; }

    // Does nothing for a missing node.
    void SetValorPorXMLNode(const _xmlNode *poNo);

    // <p name>conteudo</p name>; conteudo is already XML.
    static QString Elemento(const QString &psTipos, const QString &psNome,
                            const QString &psConteudo);
    // The element holding the value's text, with & < > escaped.
    static QString Elemento(const QString &psTipos, const QString &psNome,
                            const TNFSTipoSimples &poValor);

protected:
    // The comparison is exact, which works because whole numbers such as 2 and 3 have an exact
    // double form. A version of 2.01 is neither 2 nor 3: both tests are false and the layout for
    // other values applies.
    bool Versao2() const { return FVersao == 2; }
    bool Versao3() const { return FVersao == 3; }

    // The same, only when the value is filled.
    static QString Opcional(const QString &psTipos, const QString &psNome,
                            const TNFSTipoCaractere &poValor);
    // The overload is picked at compile time from the declared type of the value, so changing a
    // field from a text type to an integer or real type also changes which test for "filled"
    // decides whether its element appears.
    static QString Opcional(const QString &psTipos, const QString &psNome,
                            const TNFSTipoInteiro &poValor);
    static QString Opcional(const QString &psTipos, const QString &psNome,
                            const TNFSTipoReal &poValor);
    // The element holding the group's content, only when that content is not empty.
    static QString Opcional(const QString &psTipos, const QString &psNome,
                            const TNFSCComplexo &poGrupo);

private:
    // Private, so derived groups ask through Versao(), Versao2() and Versao3() and cannot change
    // the layout halfway through a document.
    double FVersao;
};

// Number, series and type of a receipt. It serves three places: the receipt's own identification,
// the receipt it replaces, and the receipt named inside a returned invoice. The second is
// optional, which is why this group needs a Preenchido of its own.
class TNFSCIdentificacaoRPS : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;
    // Any of number, series and type.
    bool Preenchido() const override;

    // Throws when a filled identification lacks what every model wants of it: a series and
    // a type of 1 to 3. psGrupo names it to the user ("RPS", "RPS Substituído").
    void VerificaCompleta(const QString &psGrupo) const;

    // The non-const accessors return the field itself, so callers fill a group by writing through
    // the reference. The reference is good only as long as the group lives. The const versions let
    // const methods and const callers read the same field.
    TNFSNumeroRPS &Numero() { return FoNumero; }
    TNFSSerieRPS &Serie() { return FoSerie; }
    TNFSTipoRPS &Tipo() { return FoTipo; }
    const TNFSNumeroRPS &Numero() const { return FoNumero; }
    const TNFSSerieRPS &Serie() const { return FoSerie; }
    const TNFSTipoRPS &Tipo() const { return FoTipo; }

private:
    TNFSNumeroRPS FoNumero;
    TNFSSerieRPS FoSerie;
    TNFSTipoRPS FoTipo;
};

// CPF or CNPJ: a filled CPF wins.
class TNFSCCPFCNPJ : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    // The two numbers are separate fields and writing one through these accessors does not clear
    // the other. To turn a customer from a person into a company, empty the CPF as well as filling
    // the CNPJ, since a leftover CPF takes precedence.
    TNFSCpf &CPF() { return FoCPF; }
    TNFSCnpj &CNPJ() { return FoCNPJ; }
    const TNFSCpf &CPF() const { return FoCPF; }
    const TNFSCnpj &CNPJ() const { return FoCNPJ; }

private:
    TNFSCpf FoCPF;
    TNFSCnpj FoCNPJ;
};

// The provider is identified by CNPJ only, held directly, unlike the customer, whose number is a
// TNFSCCPFCNPJ and may be either kind.
class TNFSCIdentificacaoPrestador : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCnpj &CNPJ() { return FoCNPJ; }
    TNFSInscricaoMunicipal &InscricaoMunicipal() { return FoInscricaoMunicipal; }
    const TNFSCnpj &CNPJ() const { return FoCNPJ; }
    const TNFSInscricaoMunicipal &InscricaoMunicipal() const { return FoInscricaoMunicipal; }

private:
    TNFSCnpj FoCNPJ;
    TNFSInscricaoMunicipal FoInscricaoMunicipal;
};

class TNFSCIdentificacaoTomador : public TNFSCComplexo {
public:
    // The base constructor cannot simply be inherited here: FoCPFCNPJ is itself a group without a
    // default constructor, so it must be given the version by name. The other groups that contain
    // groups write their own constructor for the same reason.
    explicit TNFSCIdentificacaoTomador(double pVersao)
        : TNFSCComplexo(pVersao), FoCPFCNPJ(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCCPFCNPJ &CPFCNPJ() { return FoCPFCNPJ; }
    TNFSInscricaoMunicipal &InscricaoMunicipal() { return FoInscricaoMunicipal; }
    const TNFSCCPFCNPJ &CPFCNPJ() const { return FoCPFCNPJ; }
    const TNFSInscricaoMunicipal &InscricaoMunicipal() const { return FoInscricaoMunicipal; }

private:
    TNFSCCPFCNPJ FoCPFCNPJ;
    TNFSInscricaoMunicipal FoInscricaoMunicipal;
};

// A postal address whose parts are all separate simple values. It overrides Preenchido so that a
// blank address can be told from a filled one.
class TNFSCEndereco : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;
    bool Preenchido() const override;

    TNFSEndereco &Endereco() { return FoEndereco; }
    TNFSNumeroEndereco &Numero() { return FoNumero; }
    TNFSComplementoEndereco &Complemento() { return FoComplemento; }
    TNFSBairro &Bairro() { return FoBairro; }
    // The city is a municipality code of the IBGE, not a name; TNFSCRPS passes it as an int. The
    // state beside it is text.
    TNFSCodigoMunicipioIbge &Cidade() { return FoCidade; }
    TNFSUf &Estado() { return FoEstado; }
    TNFSCep &CEP() { return FoCEP; }
    const TNFSEndereco &Endereco() const { return FoEndereco; }
    const TNFSNumeroEndereco &Numero() const { return FoNumero; }
    const TNFSComplementoEndereco &Complemento() const { return FoComplemento; }
    const TNFSBairro &Bairro() const { return FoBairro; }
    const TNFSCodigoMunicipioIbge &Cidade() const { return FoCidade; }
    const TNFSUf &Estado() const { return FoEstado; }
    const TNFSCep &CEP() const { return FoCEP; }

private:
    TNFSEndereco FoEndereco;
    TNFSNumeroEndereco FoNumero;
    TNFSComplementoEndereco FoComplemento;
    TNFSBairro FoBairro;
    TNFSCodigoMunicipioIbge FoCidade;
    TNFSUf FoEstado;
    TNFSCep FoCEP;
};

// Telephone and e-mail. Preenchido is inherited and therefore true even when both are blank, so
// whether there is anything to write has to be judged from the content.
class TNFSCContato : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSTelefone &Telefone() { return FoTelefone; }
    TNFSEmail &Email() { return FoEmail; }
    const TNFSTelefone &Telefone() const { return FoTelefone; }
    const TNFSEmail &Email() const { return FoEmail; }

private:
    TNFSTelefone FoTelefone;
    TNFSEmail FoEmail;
};

// Everything about the customer: identification, name, address and contact. The CPF sits three
// groups down from the receipt, reached as Tomador().IdentificadorTomador().CPFCNPJ().CPF().
class TNFSCDadosTomador : public TNFSCComplexo {
public:
    // All three subgroups get the same pVersao. If one were given another number, its elements
    // would follow a different layout from the ones around them.
    explicit TNFSCDadosTomador(double pVersao)
        : TNFSCComplexo(pVersao), FoIdentificadorTomador(pVersao), FoEndereco(pVersao),
          FoContato(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCIdentificacaoTomador &IdentificadorTomador() { return FoIdentificadorTomador; }
    TNFSRazaoSocial &RazaoSocial() { return FoRazaoSocial; }
    TNFSCEndereco &Endereco() { return FoEndereco; }
    TNFSCContato &Contato() { return FoContato; }
    const TNFSCIdentificacaoTomador &IdentificadorTomador() const { return FoIdentificadorTomador; }
    const TNFSRazaoSocial &RazaoSocial() const { return FoRazaoSocial; }
    const TNFSCEndereco &Endereco() const { return FoEndereco; }
    const TNFSCContato &Contato() const { return FoContato; }

private:
    TNFSCIdentificacaoTomador FoIdentificadorTomador;
    TNFSRazaoSocial FoRazaoSocial;
    TNFSCEndereco FoEndereco;
    TNFSCContato FoContato;
};

// The intermediary keeps its name next to its CPF or CNPJ and municipal registration in one flat
// group, where the customer splits them over two. It is optional in a receipt, hence its own
// Preenchido.
class TNFSCIdentifIntermServico : public TNFSCComplexo {
public:
    explicit TNFSCIdentifIntermServico(double pVersao)
        : TNFSCComplexo(pVersao), FoCPFCNPJ(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;
    bool Preenchido() const override;

    // There are no const accessors in this group, so code holding a const reference can only ask
    // for Preenchido and AsXML.
    TNFSRazaoSocial &RazaoSocial() { return FoRazaoSocial; }
    TNFSCCPFCNPJ &CPFCNPJ() { return FoCPFCNPJ; }
    TNFSInscricaoMunicipal &InscricaoMunicipal() { return FoInscricaoMunicipal; }

private:
    TNFSRazaoSocial FoRazaoSocial;
    TNFSCCPFCNPJ FoCPFCNPJ;
    TNFSInscricaoMunicipal FoInscricaoMunicipal;
};

// The value group: a short list in version 2, the full list otherwise.
class TNFSCValores : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    // The amounts do not depend on each other, and writing one recalculates nothing. Setting
    // ValorServicos to 100 and ValorDeducoes to 20 leaves BaseCalculo as it was, not at 80; the
    // caller must supply the base, the tax and the net amount as well.
    TNFSValor &ValorServicos() { return FoValorServicos; }
    TNFSValor &ValorDeducoes() { return FoValorDeducoes; }
    TNFSValor &ValorPis() { return FoValorPis; }
    TNFSValor &ValorCofins() { return FoValorCofins; }
    TNFSValor &ValorInss() { return FoValorInss; }
    TNFSValor &ValorIr() { return FoValorIr; }
    TNFSValor &ValorCsll() { return FoValorCsll; }
    // The withholding indicator, a small code and not an amount. The withheld amount is
    // ValorIssRetido and the tax itself is ValorIss, each a field of its own.
    quint8 IssRetido() const { return FiIssRetido; }
    // Stores the code without a range check. A larger integer is cut to eight bits on the way in,
    // so 257 would be stored as 1.
    void SetIssRetido(quint8 piValor) { FiIssRetido = piValor; }
    TNFSValor &ValorIss() { return FoValorIss; }
    TNFSValor &OutrasRetencoes() { return FoOutrasRetencoes; }
    TNFSValor &BaseCalculo() { return FoBaseCalculo; }
    TNFSAliquota &Aliquota() { return FoAliquota; }
    TNFSValor &ValorLiquidoNfse() { return FoValorLiquidoNfse; }
    TNFSValor &ValorIssRetido() { return FoValorIssRetido; }
    TNFSValor &DescontoCondic() { return FoDescontoCondic; }
    TNFSValor &DescontoIncond() { return FoDescontoIncond; }
    const TNFSValor &ValorServicos() const { return FoValorServicos; }
    const TNFSValor &ValorDeducoes() const { return FoValorDeducoes; }
    const TNFSValor &ValorPis() const { return FoValorPis; }
    const TNFSValor &ValorCofins() const { return FoValorCofins; }
    const TNFSValor &ValorInss() const { return FoValorInss; }
    const TNFSValor &ValorIr() const { return FoValorIr; }
    const TNFSValor &ValorCsll() const { return FoValorCsll; }
    const TNFSValor &ValorIss() const { return FoValorIss; }
    const TNFSValor &OutrasRetencoes() const { return FoOutrasRetencoes; }
    const TNFSValor &BaseCalculo() const { return FoBaseCalculo; }
    const TNFSAliquota &Aliquota() const { return FoAliquota; }
    const TNFSValor &ValorLiquidoNfse() const { return FoValorLiquidoNfse; }
    const TNFSValor &ValorIssRetido() const { return FoValorIssRetido; }
    const TNFSValor &DescontoCondic() const { return FoDescontoCondic; }
    const TNFSValor &DescontoIncond() const { return FoDescontoIncond; }

private:
    TNFSValor FoValorServicos, FoValorDeducoes, FoValorPis, FoValorCofins, FoValorInss,
        FoValorIr, FoValorCsll;
    // A plain integer, unlike the fields around it, so it carries no mark of being filled; 0 is
    // simply what a new group holds.
    quint8 FiIssRetido = 0;
    TNFSValor FoValorIss, FoOutrasRetencoes, FoBaseCalculo;
    TNFSAliquota FoAliquota;
    TNFSValor FoValorLiquidoNfse, FoValorIssRetido, FoDescontoCondic, FoDescontoIncond;
};

// The service part of the receipt: the amounts, plus the codes and the description that classify
// the work.
class TNFSCDadosServico : public TNFSCComplexo {
public:
    explicit TNFSCDadosServico(double pVersao) : TNFSCComplexo(pVersao), FoValores(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCValores &Valores() { return FoValores; }
    TNFSItemListaServico &ItemListaServico() { return FoItemListaServico; }
    TNFSCodigoCnae &CodigoCNAE() { return FoCodigoCNAE; }
    TNFSCodigoTributacao &CodigoTributacaoMunicipio() { return FoCodigoTributacaoMunicipio; }
    TNFSDiscriminacao &Discriminacao() { return FoDiscriminacao; }
    // Belongs to the service and is separate from the city in the customer's address, although
    // both have the same type. Filling one does not fill the other.
    TNFSCodigoMunicipioIbge &CodigoMunicipio() { return FoCodigoMunicipio; }
    const TNFSCValores &Valores() const { return FoValores; }
    const TNFSItemListaServico &ItemListaServico() const { return FoItemListaServico; }
    const TNFSCodigoCnae &CodigoCNAE() const { return FoCodigoCNAE; }
    const TNFSCodigoTributacao &CodigoTributacaoMunicipio() const
    {
        return FoCodigoTributacaoMunicipio;
    }
    const TNFSDiscriminacao &Discriminacao() const { return FoDiscriminacao; }
    const TNFSCodigoMunicipioIbge &CodigoMunicipio() const { return FoCodigoMunicipio; }

private:
    TNFSCValores FoValores;
    TNFSItemListaServico FoItemListaServico;
    TNFSCodigoCnae FoCodigoCNAE;
    TNFSCodigoTributacao FoCodigoTributacaoMunicipio;
    TNFSDiscriminacao FoDiscriminacao;
    TNFSCodigoMunicipioIbge FoCodigoMunicipio;
};

// Work code and ART of a construction job. None of the flat setters of TNFSCRPS reaches this
// group; it is filled through TNFSCRPS::ConstrucaoCivil().
class TNFSCDadosContrucaoCivil : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCodigoObra &CodigoObra() { return FoCodigoObra; }
    TNFSArt &Art() { return FoArt; }

private:
    TNFSCodigoObra FoCodigoObra;
    TNFSArt FoArt;
};

// The provisional service receipt: only ever written.
class TNFSCRPS : public TNFSCComplexo, public INFSCRPS {
public:
    // Must pass the version to seven subgroups, none of which can be built without one. A new
    // group member needs its own entry in this constructor's initializer list.
    explicit TNFSCRPS(double pVersao);
    QString AsXML(const QString &psTipos) const override;

    // Direct access to the tree. The replaced receipt, the intermediary and the construction data
    // have no flat setter below, so these accessors are the way to fill them.
    TNFSCIdentificacaoRPS &IdentificacaoRPS() { return FoIdentificacaoRPS; }
    TNFSTipoDateTime &DataEmissao() { return FoDataEmissao; }
    TNFSCIdentificacaoRPS &RpsSubstituido() { return FoRpsSubstituido; }
    TNFSCDadosServico &Servico() { return FoServico; }
    TNFSCIdentificacaoPrestador &Prestador() { return FoPrestador; }
    TNFSCDadosTomador &Tomador() { return FoTomador; }
    TNFSCIdentifIntermServico &IntermediarioServico() { return FoIntermediarioServico; }
    TNFSCDadosContrucaoCivil &ConstrucaoCivil() { return FoConstrucaoCivil; }

    // From here on comes the flat view required by INFSCRPS: callers set one plain value at a time
    // and need not know the groups. The override keyword makes the compiler reject a signature
    // that drifts away from the interface.
    void setNumeroRps(int piValor) override;
    void setSerieRps(const QString &psValor) override;
    // The type crosses the interface as text, although the completeness check in
    // TNFSCIdentificacaoRPS is about the numbers 1 to 3.
    void setTipoRps(const QString &psValor) override;
    void setDataEmissao(TDateTime pdValor) override;
    void setNaturezaOperacao(quint8 piValor) override;
    void setRegimeEspecialTributacao(TNFSRegimeEspecialTribut pValor) override;
    void setOptanteSimplesNacional(bool pbValor) override;
    void setIncentivadorCultural(bool pbValor) override;
    void setStatus(quint8 piValor) override;
    void setValorServicos(double prValor) override;
    void setValorDeducoes(double prValor) override;
    void setValorPIS(double prValor) override;
    void setValorCOFINS(double prValor) override;
    void setValorINSS(double prValor) override;
    void setValorIR(double prValor) override;
    // Takes a yes or no; the amount goes to setValorISSRetido. The compiler will not catch a
    // mix-up, because a double converts silently to bool: setISSRetido(25.5) would just mean true.
    void setISSRetido(bool pbValor) override;
    void setValorISS(double prValor) override;
    void setValorCSLL(double prValor) override;
    void setOutrasRetencoes(double prValor) override;
    void setBaseCalculo(double prValor) override;
    void setAliquota(double prValor) override;
    void setValorLiquido(double prValor) override;
    void setValorISSRetido(double prValor) override;
    void setDescontoCondic(double prValor) override;
    void setDescontoIncondic(double prValor) override;
    void setDiscriminacao(const QString &psValor) override;
    // As an int the code cannot carry leading zeros: 0111-3/01 can only be passed as 111301.
    void setCodCNAE(int piValor) override;
    void setCodTributacaoMunicipio(const QString &psValor) override;
    void setCodMunicipio(int piValor) override;
    // Text and not a number, because list items such as 1.1 and 1.10 would become the same double.
    void setItemListaServico(const QString &psValor) override;
    void setPrestadorCNPJ(const QString &psValor) override;
    void setPrestadorIM(const QString &psValor) override;
    // Customer CNPJ and CPF have separate setters but end in one group where a filled CPF wins, so
    // normally only one of the two should be given a value.
    void setTomadorCNPJ(const QString &psValor) override;
    void setTomadorCPF(const QString &psValor) override;
    void setTomadorIM(const QString &psValor) override;
    void setTomadorRazaoSocial(const QString &psValor) override;
    void setTomadorEndLogradouro(const QString &psValor) override;
    void setTomadorEndNumero(const QString &psValor) override;
    void setTomadorEndComplemento(const QString &psValor) override;
    void setTomadorEndBairro(const QString &psValor) override;
    void setTomadorEndEstado(const QString &psValor) override;
    void setTomadorEndCidade(int piValor) override;
    void setTomadorEndCEP(const QString &psValor) override;
    void setTomadorTelefone(const QString &psValor) override;
    void setTomadorEmail(const QString &psValor) override;
    // The IR and INSS rates belong to the receipt object itself, in FrAliquotaIR and
    // FrAliquotaINSS; TNFSCValores has fields for the amounts of these taxes but none for their
    // rates.
    void setAliquotaIR(double prValor) override;
    void setAliquotaINSS(double prValor) override;

    // Each setter above has a getter of the same name and value type here. Keep the pairs together
    // when a field is added, so what is set can be read back.
    int getNumeroRps() const override;
    QString getSerieRps() const override;
    QString getTipoRps() const override;
    TDateTime getDataEmissao() const override;
    quint8 getNaturezaOperacao() const override;
    TNFSRegimeEspecialTribut getRegimeEspecialTributacao() const override;
    bool getOptanteSimplesNacional() const override;
    bool getIncentivadorCultural() const override;
    quint8 getStatus() const override;
    double getValorServicos() const override;
    double getValorDeducoes() const override;
    double getValorPIS() const override;
    double getValorCOFINS() const override;
    double getValorINSS() const override;
    double getValorIR() const override;
    bool getISSRetido() const override;
    double getValorISS() const override;
    double getValorCSLL() const override;
    double getOutrasRetencoes() const override;
    double getBaseCalculo() const override;
    double getAliquota() const override;
    double getValorLiquido() const override;
    double getValorISSRetido() const override;
    double getDescontoCondic() const override;
    double getDescontoIncondic() const override;
    QString getDiscriminacao() const override;
    int getCodCNAE() const override;
    QString getCodTributacaoMunicipio() const override;
    int getCodMunicipio() const override;
    QString getItemListaServico() const override;
    QString getPrestadorCNPJ() const override;
    QString getPrestadorIM() const override;
    QString getTomadorCNPJ() const override;
    QString getTomadorCPF() const override;
    QString getTomadorIM() const override;
    QString getTomadorRazaoSocial() const override;
    QString getTomadorEndLogradouro() const override;
    QString getTomadorEndNumero() const override;
    QString getTomadorEndComplemento() const override;
    QString getTomadorEndBairro() const override;
    QString getTomadorEndEstado() const override;
    int getTomadorEndCidade() const override;
    QString getTomadorEndCEP() const override;
    QString getTomadorTelefone() const override;
    QString getTomadorEmail() const override;
    double getAliquotaIR() const override;
    double getAliquotaINSS() const override;

private:
    TNFSCIdentificacaoRPS FoIdentificacaoRPS;
    // Date with time, whereas the dates in a returned invoice are of the date-only type
    // TNFSTipoDate.
    TNFSTipoDateTime FoDataEmissao;
    // The plain fields need these initial values, since a built-in type would otherwise start with
    // an undefined one. They have no filled mark, so 0 cannot be told from a value never set.
    quint8 FiNaturezaOperacao = 0;
    TNFSRegimeEspecialTribut FRegimeEspecialTributacao = NFSRegEspTribNenhum;
    // The interface treats this and the next field as bool, but a quint8 can hold more than two
    // values, among them the 0 of a new receipt.
    quint8 FiOptanteSimplesNacional = 0;
    quint8 FiIncentivadorCultural = 0;
    quint8 FiStatus = 0;
    // Always present as a member, even when the receipt replaces nothing; its Preenchido tells the
    // two cases apart.
    TNFSCIdentificacaoRPS FoRpsSubstituido;
    TNFSCDadosServico FoServico;
    TNFSCIdentificacaoPrestador FoPrestador;
    TNFSCDadosTomador FoTomador;
    TNFSCIdentifIntermServico FoIntermediarioServico;
    TNFSCDadosContrucaoCivil FoConstrucaoCivil;
    // Kept as bare doubles, so a rate of 0 and a rate never set look the same.
    double FrAliquotaINSS = 0;
    double FrAliquotaIR = 0;
};

// ---- Cancellation request ---------------------------------------------------------------

class TNFSCIdentificacaoNfse : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    // The invoice to cancel is named by four values together: its number, the CNPJ, the municipal
    // registration and the municipality code.
    TNFSNumeroNfse &Numero() { return FoNumero; }
    TNFSCnpj &CNPJ() { return FoCNPJ; }
    TNFSInscricaoMunicipal &InscricaoMunicipal() { return FoInscricaoMunicipal; }
    TNFSCodigoMunicipioIbge &CodigoMunicipio() { return FoCodigoMunicipio; }

private:
    TNFSNumeroNfse FoNumero;
    TNFSCnpj FoCNPJ;
    TNFSInscricaoMunicipal FoInscricaoMunicipal;
    TNFSCodigoMunicipioIbge FoCodigoMunicipio;
};

// Joins the invoice's identification with the code giving the cancellation reason.
class TNFSCInfPedidoCancelamento : public TNFSCComplexo {
public:
    explicit TNFSCInfPedidoCancelamento(double pVersao)
        : TNFSCComplexo(pVersao), FoIdentificacaoNfse(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCIdentificacaoNfse &IdentificacaoNfse() { return FoIdentificacaoNfse; }
    TNFSCodCancelamento &CodCancelamento() { return FoCodCancelamento; }

private:
    TNFSCIdentificacaoNfse FoIdentificacaoNfse;
    TNFSCodCancelamento FoCodCancelamento;
};

// The outer wrapper of a cancellation. To fill the invoice number, go through
// InfPedidoCancelamento().IdentificacaoNfse().Numero().
class TNFSCPedidoCancelamento : public TNFSCComplexo {
public:
    explicit TNFSCPedidoCancelamento(double pVersao)
        : TNFSCComplexo(pVersao), FoInfPedidoCancelamento(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCInfPedidoCancelamento &InfPedidoCancelamento() { return FoInfPedidoCancelamento; }

private:
    TNFSCInfPedidoCancelamento FoInfPedidoCancelamento;
};

// ---- Replies: read only, their AsXML is empty ----------------------------------------------

class TNFSCInfNfse : public TNFSCComplexo {
public:
    explicit TNFSCInfNfse(double pVersao) : TNFSCComplexo(pVersao), FoIdentificacaoRps(pVersao) {}
    // Use a new object for each invoice. A missing child leaves its field untouched, so reading a
    // second node into the same object could keep, say, the verification code of the first.
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    // The base method is pure virtual, so a read-only group must still define it or it could not
    // be created.
    QString AsXML(const QString &) const override { return {}; }

    TNFSNumeroNfse &Numero() { return FoNumero; }
    TNFSCodigoVerificacao &CodigoVerificacao() { return FoCodigoVerificacao; }
    TNFSCIdentificacaoRPS &IdentificacaoRps() { return FoIdentificacaoRps; }
    // Two dates that are easily swapped: this one is the issue date of the receipt, DataEmissao
    // that of the invoice made from it.
    TNFSTipoDate &DataEmissaoRps() { return FoDataEmissaoRps; }
    TNFSTipoDate &DataEmissao() { return FoDataEmissao; }
    const TNFSNumeroNfse &Numero() const { return FoNumero; }
    const TNFSCodigoVerificacao &CodigoVerificacao() const { return FoCodigoVerificacao; }
    const TNFSCIdentificacaoRPS &IdentificacaoRps() const { return FoIdentificacaoRps; }
    const TNFSTipoDate &DataEmissaoRps() const { return FoDataEmissaoRps; }
    const TNFSTipoDate &DataEmissao() const { return FoDataEmissao; }

private:
    TNFSNumeroNfse FoNumero;
    TNFSCodigoVerificacao FoCodigoVerificacao;
    TNFSCIdentificacaoRPS FoIdentificacaoRps;
    TNFSTipoDate FoDataEmissaoRps;
    TNFSTipoDate FoDataEmissao;
};

// Adds no data of its own; it stands for one level of nesting between TNFSCCompNfse and
// TNFSCInfNfse.
class TNFSCNfse : public TNFSCComplexo {
public:
    explicit TNFSCNfse(double pVersao) : TNFSCComplexo(pVersao), FoInfNfse(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &) const override { return {}; }

    TNFSCInfNfse &InfNfse() { return FoInfNfse; }
    // Needed by const callers: inside a const method of TNFSCCompNfse, FoNfse is const and its
    // content can be reached only through this overload.
    const TNFSCInfNfse &InfNfse() const { return FoInfNfse; }

private:
    TNFSCInfNfse FoInfNfse;
};

// One returned invoice. Callers that only want the results can use it as an INFSCNfe, whose five
// getters here spare them the walk through Nfse() and InfNfse().
class TNFSCCompNfse : public TNFSCComplexo, public INFSCNfe {
public:
    explicit TNFSCCompNfse(double pVersao) : TNFSCComplexo(pVersao), FoNfse(pVersao) {}
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &) const override { return {}; }

    TNFSCNfse &Nfse() { return FoNfse; }

    // Wider than the int that TNFSCRPS uses for the receipt number. Compare the two as qint64: cut
    // down to 32 bits, 3000000000 would turn into -1294967296.
    qint64 getNumRPS() const override;
    qint64 getNumNfse() const override;
    QString getCodVerificacao() const override;
    TDateTime getDataEmissaoRps() const override;
    TDateTime getDataEmissao() const override;

private:
    TNFSCNfse FoNfse;
};

// One message of a reply: a code, its text and the suggested correction, which has the same type
// as the text.
class TNFSCMensagemRetorno : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    TNFSCodigoMensagemAlerta &Codigo() { return FoCodigo; }
    TNFSDescricaoMensagemAlerta &Mensagem() { return FoMensagem; }
    TNFSDescricaoMensagemAlerta &Correcao() { return FoCorrecao; }
    const TNFSCodigoMensagemAlerta &Codigo() const { return FoCodigo; }
    const TNFSDescricaoMensagemAlerta &Mensagem() const { return FoMensagem; }
    const TNFSDescricaoMensagemAlerta &Correcao() const { return FoCorrecao; }

private:
    TNFSCodigoMensagemAlerta FoCodigo;
    TNFSDescricaoMensagemAlerta FoMensagem;
    TNFSDescricaoMensagemAlerta FoCorrecao;
};

// The messages of a reply, in document order; the list owns them.
class TNFSCListaMensagemRetorno : public TNFSCComplexo {
public:
    using TNFSCComplexo::TNFSCComplexo;
    // From the first child MensagemRetorno on, that element and every later sibling element
    // become one message each.
    void SetValorPorXMLNodeFilho(const _xmlNode *poNo) override;
    QString AsXML(const QString &psTipos) const override;

    // The caller gives up the message and has to use std::move for a named pointer. It should
    // point to a real object, because getMensagemRetorno hands out a reference and has no way to
    // express null.
    void addMensagemRetorno(std::unique_ptr<TNFSCMensagemRetorno> poMensagem);
    // Valid indexes run from 0 to this count minus 1: with three messages, 0 to 2 work and 3
    // throws.
    int getListCount() const { return static_cast<int>(FaMensagens.size()); }
    // 0-based; throws EListError outside the list.
    TNFSCMensagemRetorno &getMensagemRetorno(int piIndice) const;

private:
    // Holding pointers keeps each message at its address when the vector grows, so a reference
    // obtained earlier survives later additions, though not the list itself. The unique_ptr
    // elements also make the list impossible to copy.
    std::vector<std::unique_ptr<TNFSCMensagemRetorno>> FaMensagens;
};
