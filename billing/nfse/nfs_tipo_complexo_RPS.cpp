/*
 * Builds the XML of one RPS and offers callers a flat set of setters and getters over its nested
 * parts. The setters write into the part objects (identification, service, provider, taker) or
 * into plain fields held here, and AsXML later reads those same places in document order. The
 * setters do no checking of their own and do not depend on one another, so they can be called in
 * any order. AsXML is where missing or out-of-range data becomes ExceptionCampoObrigatorio. Yes/no
 * answers are held as 1 or 2, which leaves 0 to mean not yet set.
 */
#include "nfs_tipo_complexo.h"

namespace {

// False becomes 2, not 0, so a caller's explicit no passes VerificaSimNao while a flag nobody set
// still fails it.
quint8 Flag(bool pbValor)
{
    return pbValor ? 1 : 2;
}

// A code the caller sets must be one the models know; never set, it is 0 and none of them.
void VerificaCodigo(int piValor, int piMaximo, const QString &psCampo, const QString &psPermitidos,
                    const QString &psNome)
{
    // Both ends are inclusive. With piMaximo 6, the values 1 and 6 pass while 0 and 7 throw; an
    // unset Natureza da Operação is reported as having to be "de 1 a 6 (é 0)". psCampo is the name
    // the user reads, psNome the class and field it belongs to.
    if (piValor < 1 || piValor > piMaximo)
        throw ExceptionCampoObrigatorio(
            QStringLiteral("Problema com o RPS: campo %1 deve ser %2 (é %3).").arg(psCampo, psPermitidos).arg(piValor),
            psNome);
}

// The quint8 widens to int on the way into VerificaCodigo, so the message shows it as a number and
// not as a character.
void VerificaSimNao(quint8 piValor, const QString &psCampo, const QString &psNome)
{
    VerificaCodigo(piValor, 2, psCampo, QStringLiteral("1 (sim) ou 2 (não)"), psNome);
}

} // namespace

// The parts listed here get the same pVersao as the base class, so that one document does not mix
// layout versions. A new part that depends on the version has to join this list.
TNFSCRPS::TNFSCRPS(double pVersao)
    : TNFSCComplexo(pVersao), FoIdentificacaoRPS(pVersao), FoRpsSubstituido(pVersao),
      FoServico(pVersao), FoPrestador(pVersao), FoTomador(pVersao),
      FoIntermediarioServico(pVersao), FoConstrucaoCivil(pVersao)
{
}

// Assembles the whole text first and verifies afterwards, so a failed check means no text is
// returned at all. The nested AsXML calls run during assembly, and an exception from one of them
// reaches the caller before the checks at the end get their turn. In the InfRps tags p is put
// directly before the name, so a namespace prefix must bring its own colon.
QString TNFSCRPS::AsXML(const QString &p) const
{
    QString lsXML;
    // In version 3 the content sits inside InfRps, whose Id is the letter R and the RPS number:
    // number 15 gives Id="R15". The closing tag further down depends on the same Versao3() test,
    // so the two must change together or the XML is no longer well formed.
    if (Versao3())
        lsXML += QLatin1Char('<') + p + QStringLiteral("InfRps Id=\"R%1\">").arg(FoIdentificacaoRPS.Numero().AsInteger());
    // Kept in a variable because its emptiness is tested once the document is assembled; lsTomador
    // is kept for the same reason.
    const QString lsIdentificacao = FoIdentificacaoRPS.AsXML(p);
    // The order of these appends is the order of the elements in the document. A schema that fixes
    // the sequence rejects the RPS if two of them are swapped, even with correct values.
    lsXML += Elemento(p, QStringLiteral("IdentificacaoRps"), lsIdentificacao);
    lsXML += Elemento(p, QStringLiteral("DataEmissao"), FoDataEmissao);
    // The code is written as it stands, even when it is still 0; the range check below keeps such
    // a text from leaving the method.
    lsXML += Elemento(p, QStringLiteral("NaturezaOperacao"), QString::number(FiNaturezaOperacao));
    // No special regime is expressed by leaving the element out, not by writing a code for it, so
    // this field needs no check below.
    if (FRegimeEspecialTributacao != NFSRegEspTribNenhum)
        lsXML += Elemento(p, QStringLiteral("RegimeEspecialTributacao"),
                          QString::number(FRegimeEspecialTributacao));
    lsXML += Elemento(p, QStringLiteral("OptanteSimplesNacional"),
                      QString::number(FiOptanteSimplesNacional));
    lsXML += Elemento(p, QStringLiteral("IncentivadorCultural"),
                      QString::number(FiIncentivadorCultural));
    lsXML += Elemento(p, QStringLiteral("Status"), QString::number(FiStatus));
    // The replaced RPS, the intermediary and the construction data go through Opcional instead of
    // Elemento, and leaving them blank raises no error in the checks below.
    lsXML += Opcional(p, QStringLiteral("RpsSubstituido"), FoRpsSubstituido);
    lsXML += Elemento(p, QStringLiteral("Servico"), FoServico.AsXML(p));
    lsXML += Elemento(p, QStringLiteral("Prestador"), FoPrestador.AsXML(p));
    const QString lsTomador = FoTomador.AsXML(p);
    lsXML += Elemento(p, QStringLiteral("Tomador"), lsTomador);
    lsXML += Opcional(p, QStringLiteral("IntermediarioServico"), FoIntermediarioServico);
    lsXML += Opcional(p, QStringLiteral("ConstrucaoCivil"), FoConstrucaoCivil);
    if (Versao3())
        lsXML += QLatin1String("</") + p + QLatin1String("InfRps>");
    // An empty text means the part produced no XML at all. This coarse test comes first;
    // VerificaCompleta then looks at the identification itself.
    if (lsIdentificacao.isEmpty())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCRPS:FIdentificacaoRPS"));
    if (lsTomador.isEmpty())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCRPS:FTomador"));
    // What the caller must set, in document order, checked here so that the user reads which
    // field is missing rather than the municipality's schema error.
    FoIdentificacaoRPS.VerificaCompleta(QStringLiteral("RPS"));
    // The first check that fails throws, so the user learns of one missing field at a time,
    // starting with the earliest in the document.
    VerificaCodigo(FiNaturezaOperacao, 6, QStringLiteral("Natureza da Operação"), QStringLiteral("de 1 a 6"),
                   QStringLiteral("TNFSCRPS:FNaturezaOperacao"));
    VerificaSimNao(FiOptanteSimplesNacional, QStringLiteral("Optante pelo Simples Nacional"),
                   QStringLiteral("TNFSCRPS:FOptanteSimplesNacional"));
    VerificaSimNao(FiIncentivadorCultural, QStringLiteral("Incentivador Cultural"),
                   QStringLiteral("TNFSCRPS:FIncentivadorCultural"));
    VerificaCodigo(FiStatus, 2, QStringLiteral("Status"), QStringLiteral("1 ou 2"), QStringLiteral("TNFSCRPS:FStatus"));
    // Replacing another RPS is optional, so its completeness matters only once Preenchido() says
    // there is something in it.
    if (FoRpsSubstituido.Preenchido())
        FoRpsSubstituido.VerificaCompleta(QStringLiteral("RPS Substituído"));
    // The flag lives in the values of the service but is checked here with the other yes/no
    // answers, under the name of the class that holds it.
    VerificaSimNao(FoServico.Valores().IssRetido(), QStringLiteral("ISS Retido"), QStringLiteral("TNFSCValores:FIssRetido"));
    return lsXML;
}

// ---- Setters --------------------------------------------------------------------------------

void TNFSCRPS::setNumeroRps(int piValor) { FoIdentificacaoRPS.Numero().SetAsInteger(piValor); }
// The accessors hand out the part's own field, so the value lands directly in the object AsXML
// will read; no copy has to be stored back.
void TNFSCRPS::setSerieRps(const QString &psValor) { FoIdentificacaoRPS.Serie().SetValor(psValor); }
void TNFSCRPS::setTipoRps(const QString &psValor) { FoIdentificacaoRPS.Tipo().SetValor(psValor); }
void TNFSCRPS::setDataEmissao(TDateTime pdValor) { FoDataEmissao.SetAsDateTime(pdValor); }
// Stored as given: a value outside 1 to 6 can be read back through the getter and is refused when
// AsXML runs.
void TNFSCRPS::setNaturezaOperacao(quint8 piValor) { FiNaturezaOperacao = piValor; }
void TNFSCRPS::setRegimeEspecialTributacao(TNFSRegimeEspecialTribut pValor)
{
    FRegimeEspecialTributacao = pValor;
}
// Calling this with false differs from not calling it: false stores 2, which AsXML accepts, while
// the untouched 0 is refused.
void TNFSCRPS::setOptanteSimplesNacional(bool pbValor) { FiOptanteSimplesNacional = Flag(pbValor); }
void TNFSCRPS::setIncentivadorCultural(bool pbValor) { FiIncentivadorCultural = Flag(pbValor); }
// AsXML accepts 1 or 2 here. It is a code and not a yes/no answer, so it takes the number itself
// instead of going through Flag.
void TNFSCRPS::setStatus(quint8 piValor) { FiStatus = piValor; }
// No amount is derived from another in these setters. Changing the service value leaves the
// calculation base, the tax and the net value as they were, so the caller has to supply a
// consistent set.
void TNFSCRPS::setValorServicos(double prValor) { FoServico.Valores().ValorServicos().SetAsFloat(prValor); }
void TNFSCRPS::setValorDeducoes(double prValor) { FoServico.Valores().ValorDeducoes().SetAsFloat(prValor); }
void TNFSCRPS::setValorPIS(double prValor) { FoServico.Valores().ValorPis().SetAsFloat(prValor); }
void TNFSCRPS::setValorCOFINS(double prValor) { FoServico.Valores().ValorCofins().SetAsFloat(prValor); }
void TNFSCRPS::setValorINSS(double prValor) { FoServico.Valores().ValorInss().SetAsFloat(prValor); }
void TNFSCRPS::setValorIR(double prValor) { FoServico.Valores().ValorIr().SetAsFloat(prValor); }
// Sets the yes/no answer alone; the amount withheld has its own setter, setValorISSRetido, and
// neither changes the other.
void TNFSCRPS::setISSRetido(bool pbValor) { FoServico.Valores().SetIssRetido(Flag(pbValor)); }
void TNFSCRPS::setValorISS(double prValor) { FoServico.Valores().ValorIss().SetAsFloat(prValor); }
void TNFSCRPS::setValorCSLL(double prValor) { FoServico.Valores().ValorCsll().SetAsFloat(prValor); }
void TNFSCRPS::setOutrasRetencoes(double prValor) { FoServico.Valores().OutrasRetencoes().SetAsFloat(prValor); }
void TNFSCRPS::setBaseCalculo(double prValor) { FoServico.Valores().BaseCalculo().SetAsFloat(prValor); }
void TNFSCRPS::setAliquota(double prValor) { FoServico.Valores().Aliquota().SetAsFloat(prValor); }
void TNFSCRPS::setValorLiquido(double prValor) { FoServico.Valores().ValorLiquidoNfse().SetAsFloat(prValor); }
void TNFSCRPS::setValorISSRetido(double prValor) { FoServico.Valores().ValorIssRetido().SetAsFloat(prValor); }
void TNFSCRPS::setDescontoCondic(double prValor) { FoServico.Valores().DescontoCondic().SetAsFloat(prValor); }
void TNFSCRPS::setDescontoIncondic(double prValor) { FoServico.Valores().DescontoIncond().SetAsFloat(prValor); }
void TNFSCRPS::setDiscriminacao(const QString &psValor) { FoServico.Discriminacao().SetValor(psValor); }
void TNFSCRPS::setCodCNAE(int piValor) { FoServico.CodigoCNAE().SetAsInteger(piValor); }
void TNFSCRPS::setCodTributacaoMunicipio(const QString &psValor)
{
    FoServico.CodigoTributacaoMunicipio().SetValor(psValor);
}
void TNFSCRPS::setCodMunicipio(int piValor) { FoServico.CodigoMunicipio().SetAsInteger(piValor); }
void TNFSCRPS::setItemListaServico(const QString &psValor) { FoServico.ItemListaServico().SetValor(psValor); }
void TNFSCRPS::setPrestadorCNPJ(const QString &psValor) { FoPrestador.CNPJ().SetValor(psValor); }
void TNFSCRPS::setPrestadorIM(const QString &psValor) { FoPrestador.InscricaoMunicipal().SetValor(psValor); }
void TNFSCRPS::setTomadorCNPJ(const QString &psValor)
{
    // CNPJ and CPF are separate fields of the same identifier. This setter does not touch the CPF,
    // so a caller that reuses the object for another taker must deal with both.
    FoTomador.IdentificadorTomador().CPFCNPJ().CNPJ().SetValor(psValor);
}
void TNFSCRPS::setTomadorCPF(const QString &psValor)
{
    FoTomador.IdentificadorTomador().CPFCNPJ().CPF().SetValor(psValor);
}
void TNFSCRPS::setTomadorIM(const QString &psValor)
{
    FoTomador.IdentificadorTomador().InscricaoMunicipal().SetValor(psValor);
}
void TNFSCRPS::setTomadorRazaoSocial(const QString &psValor) { FoTomador.RazaoSocial().SetValor(psValor); }
void TNFSCRPS::setTomadorEndLogradouro(const QString &psValor) { FoTomador.Endereco().Endereco().SetValor(psValor); }
void TNFSCRPS::setTomadorEndNumero(const QString &psValor) { FoTomador.Endereco().Numero().SetValor(psValor); }
void TNFSCRPS::setTomadorEndComplemento(const QString &psValor)
{
    FoTomador.Endereco().Complemento().SetValor(psValor);
}
void TNFSCRPS::setTomadorEndBairro(const QString &psValor) { FoTomador.Endereco().Bairro().SetValor(psValor); }
void TNFSCRPS::setTomadorEndEstado(const QString &psValor) { FoTomador.Endereco().Estado().SetValor(psValor); }
void TNFSCRPS::setTomadorEndCidade(int piValor) { FoTomador.Endereco().Cidade().SetAsInteger(piValor); }
void TNFSCRPS::setTomadorEndCEP(const QString &psValor) { FoTomador.Endereco().CEP().SetValor(psValor); }
void TNFSCRPS::setTomadorTelefone(const QString &psValor) { FoTomador.Contato().Telefone().SetValor(psValor); }
void TNFSCRPS::setTomadorEmail(const QString &psValor) { FoTomador.Contato().Email().SetValor(psValor); }
// The IR and INSS rates stay in this object: AsXML does not write them, and getAliquotaIR and
// getAliquotaINSS read them back.
void TNFSCRPS::setAliquotaIR(double prValor) { FrAliquotaIR = prValor; }
void TNFSCRPS::setAliquotaINSS(double prValor) { FrAliquotaINSS = prValor; }

// ---- Getters --------------------------------------------------------------------------------

int TNFSCRPS::getNumeroRps() const { return static_cast<int>(FoIdentificacaoRPS.Numero().AsInteger()); }
QString TNFSCRPS::getSerieRps() const { return FoIdentificacaoRPS.Serie().GetValor(); }
QString TNFSCRPS::getTipoRps() const { return FoIdentificacaoRPS.Tipo().GetValor(); }
TDateTime TNFSCRPS::getDataEmissao() const { return FoDataEmissao.AsDateTime(); }
quint8 TNFSCRPS::getNaturezaOperacao() const { return FiNaturezaOperacao; }
TNFSRegimeEspecialTribut TNFSCRPS::getRegimeEspecialTributacao() const { return FRegimeEspecialTributacao; }
// False covers both an explicit no (2) and a flag never set (0), so this getter cannot tell
// whether the field is ready for AsXML.
bool TNFSCRPS::getOptanteSimplesNacional() const { return FiOptanteSimplesNacional == 1; }
bool TNFSCRPS::getIncentivadorCultural() const { return FiIncentivadorCultural == 1; }
quint8 TNFSCRPS::getStatus() const { return FiStatus; }
double TNFSCRPS::getValorServicos() const { return FoServico.Valores().ValorServicos().AsFloat(); }
double TNFSCRPS::getValorDeducoes() const { return FoServico.Valores().ValorDeducoes().AsFloat(); }
double TNFSCRPS::getValorPIS() const { return FoServico.Valores().ValorPis().AsFloat(); }
double TNFSCRPS::getValorCOFINS() const { return FoServico.Valores().ValorCofins().AsFloat(); }
double TNFSCRPS::getValorINSS() const { return FoServico.Valores().ValorInss().AsFloat(); }
double TNFSCRPS::getValorIR() const { return FoServico.Valores().ValorIr().AsFloat(); }
// As with the other flags, a value never set also reads as false here, although AsXML would refuse
// it.
bool TNFSCRPS::getISSRetido() const { return FoServico.Valores().IssRetido() == 1; }
double TNFSCRPS::getValorISS() const { return FoServico.Valores().ValorIss().AsFloat(); }
double TNFSCRPS::getValorCSLL() const { return FoServico.Valores().ValorCsll().AsFloat(); }
double TNFSCRPS::getOutrasRetencoes() const { return FoServico.Valores().OutrasRetencoes().AsFloat(); }
double TNFSCRPS::getBaseCalculo() const { return FoServico.Valores().BaseCalculo().AsFloat(); }
double TNFSCRPS::getAliquota() const { return FoServico.Valores().Aliquota().AsFloat(); }
double TNFSCRPS::getValorLiquido() const { return FoServico.Valores().ValorLiquidoNfse().AsFloat(); }
double TNFSCRPS::getValorISSRetido() const { return FoServico.Valores().ValorIssRetido().AsFloat(); }
double TNFSCRPS::getDescontoCondic() const { return FoServico.Valores().DescontoCondic().AsFloat(); }
double TNFSCRPS::getDescontoIncondic() const { return FoServico.Valores().DescontoIncond().AsFloat(); }
QString TNFSCRPS::getDiscriminacao() const { return FoServico.Discriminacao().GetValor(); }
// The cast narrows to int, so a number above 2147483647 would not come back intact; what came in
// through setCodCNAE is an int and fits.
int TNFSCRPS::getCodCNAE() const { return static_cast<int>(FoServico.CodigoCNAE().AsInteger()); }
QString TNFSCRPS::getCodTributacaoMunicipio() const { return FoServico.CodigoTributacaoMunicipio().GetValor(); }
int TNFSCRPS::getCodMunicipio() const { return static_cast<int>(FoServico.CodigoMunicipio().AsInteger()); }
QString TNFSCRPS::getItemListaServico() const { return FoServico.ItemListaServico().GetValor(); }
QString TNFSCRPS::getPrestadorCNPJ() const { return FoPrestador.CNPJ().GetValor(); }
QString TNFSCRPS::getPrestadorIM() const { return FoPrestador.InscricaoMunicipal().GetValor(); }
QString TNFSCRPS::getTomadorCNPJ() const { return FoTomador.IdentificadorTomador().CPFCNPJ().CNPJ().GetValor(); }
QString TNFSCRPS::getTomadorCPF() const { return FoTomador.IdentificadorTomador().CPFCNPJ().CPF().GetValor(); }
QString TNFSCRPS::getTomadorIM() const
{
    return FoTomador.IdentificadorTomador().InscricaoMunicipal().GetValor();
}
QString TNFSCRPS::getTomadorRazaoSocial() const { return FoTomador.RazaoSocial().GetValor(); }
QString TNFSCRPS::getTomadorEndLogradouro() const { return FoTomador.Endereco().Endereco().GetValor(); }
QString TNFSCRPS::getTomadorEndNumero() const { return FoTomador.Endereco().Numero().GetValor(); }
QString TNFSCRPS::getTomadorEndComplemento() const { return FoTomador.Endereco().Complemento().GetValor(); }
QString TNFSCRPS::getTomadorEndBairro() const { return FoTomador.Endereco().Bairro().GetValor(); }
QString TNFSCRPS::getTomadorEndEstado() const { return FoTomador.Endereco().Estado().GetValor(); }
int TNFSCRPS::getTomadorEndCidade() const { return static_cast<int>(FoTomador.Endereco().Cidade().AsInteger()); }
QString TNFSCRPS::getTomadorEndCEP() const { return FoTomador.Endereco().CEP().GetValor(); }
QString TNFSCRPS::getTomadorTelefone() const { return FoTomador.Contato().Telefone().GetValor(); }
QString TNFSCRPS::getTomadorEmail() const { return FoTomador.Contato().Email().GetValor(); }
double TNFSCRPS::getAliquotaIR() const { return FrAliquotaIR; }
double TNFSCRPS::getAliquotaINSS() const { return FrAliquotaINSS; }
