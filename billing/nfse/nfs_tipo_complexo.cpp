/*
 * Each group of an invoice document is read from a libxml2 node and written back as XML text by a
 * pair of methods. Reading starts at SetValorPorXMLNode, which skips absent nodes and hands
 * present ones to the group's SetValorPorXMLNodeFilho; nested groups repeat the same path. Writing
 * goes from the outer AsXML inwards, with Elemento for tags that must appear and Opcional for
 * those that may be left out. An empty string from AsXML means the group has nothing to write, and
 * Opcional relies on that. Versao2() and Versao3() choose tag names and order, and some groups
 * throw ExceptionCampoObrigatorio when a required field is unfilled.
 */
#include "nfs_tipo_complexo.h"

#include "Biblioteca_STR.h"
#include "kvXMLSeguro.h"

namespace {

// Separates the readable message from the class and field name in the errors of TNFSCDadosServico.
const QString CRLF = QStringLiteral("\r\n");

// Quotes are left alone because the result is used as element text, not inside an attribute. "A&B
// <x>" becomes "A&amp;B &lt;x&gt;".
QString EscapaXML(const QString &psTexto)
{
    // & first, so that the entities written next are not escaped again.
    QString lsTexto = tkvString::TrocaStr(psTexto, QStringLiteral("&"), QStringLiteral("&amp;"));
    lsTexto = tkvString::TrocaStr(lsTexto, QStringLiteral("<"), QStringLiteral("&lt;"));
    return tkvString::TrocaStr(lsTexto, QStringLiteral(">"), QStringLiteral("&gt;"));
}

} // namespace

// ---- Base ---------------------------------------------------------------------------------

void TNFSCComplexo::SetValorPorXMLNodeFilho(const _xmlNode *) {}

// The null test lets callers pass the result of kvXML::Filho directly: when a group is absent, its
// fields keep the values they had.
void TNFSCComplexo::SetValorPorXMLNode(const _xmlNode *poNo)
{
    if (poNo)
        SetValorPorXMLNodeFilho(poNo);
}

// The prefix is joined to the name as given, so it must bring its own colon: "t:", "Numero" and
// "5" give <t:Numero>5</t:Numero>, and an empty prefix gives plain tags. The content is not
// escaped here, because it may be the markup of nested elements; plain text must be escaped before
// it arrives.
QString TNFSCComplexo::Elemento(const QString &psTipos, const QString &psNome,
                                const QString &psConteudo)
{
    return QLatin1Char('<') + psTipos + psNome + QLatin1Char('>') + psConteudo
           + QLatin1String("</") + psTipos + psNome + QLatin1Char('>');
}

// Simple values are escaped here, on their way into the document. An unfilled value still gets its
// pair of tags, which is what separates this from Opcional.
QString TNFSCComplexo::Elemento(const QString &psTipos, const QString &psNome,
                                const TNFSTipoSimples &poValor)
{
    return Elemento(psTipos, psNome, EscapaXML(poValor.GetValor()));
}

// Whether the tag appears depends on Preenchido(), not on the text that would be written.
QString TNFSCComplexo::Opcional(const QString &psTipos, const QString &psNome,
                                const TNFSTipoCaractere &poValor)
{
    return poValor.Preenchido() ? Elemento(psTipos, psNome, poValor) : QString();
}

QString TNFSCComplexo::Opcional(const QString &psTipos, const QString &psNome,
                                const TNFSTipoInteiro &poValor)
{
    return poValor.Preenchido() ? Elemento(psTipos, psNome, poValor) : QString();
}

// Reals are tested by value, so a zero is left out even if it was set on purpose: 12.5 is written,
// 0 is not. Use Elemento where the layout needs an explicit zero.
QString TNFSCComplexo::Opcional(const QString &psTipos, const QString &psNome,
                                const TNFSTipoReal &poValor)
{
    return poValor.AsFloat() != 0 ? Elemento(psTipos, psNome, poValor) : QString();
}

// The group is rendered first and wrapped only if something came out, so no empty wrapper tag is
// written. An exception thrown by the inner AsXML passes through to the caller.
QString TNFSCComplexo::Opcional(const QString &psTipos, const QString &psNome,
                                const TNFSCComplexo &poGrupo)
{
    const QString lsConteudo = poGrupo.AsXML(psTipos);
    return lsConteudo.isEmpty() ? QString() : Elemento(psTipos, psNome, lsConteudo);
}

// ---- Identifications ----------------------------------------------------------------------

void TNFSCIdentificacaoRPS::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    // These fields take the parent node and the child's name, while nested groups elsewhere take
    // the child node itself.
    FoNumero.SetValorPorXMLNodePai(poNo, QStringLiteral("Numero"));
    FoSerie.SetValorPorXMLNodePai(poNo, QStringLiteral("Serie"));
    FoTipo.SetValorPorXMLNodePai(poNo, QStringLiteral("Tipo"));
}

// One filled field is enough for the group to count as present.
bool TNFSCIdentificacaoRPS::Preenchido() const
{
    return FoNumero.Preenchido() || FoSerie.Preenchido() || FoTipo.Preenchido();
}

// All or nothing: once one of the three is filled, the tags of all three are written, in this
// order. Missing fields are not reported here; that is the work of VerificaCompleta.
QString TNFSCIdentificacaoRPS::AsXML(const QString &psTipos) const
{
    if (!Preenchido())
        return {};
    return Elemento(psTipos, QStringLiteral("Numero"), FoNumero)
           + Elemento(psTipos, QStringLiteral("Serie"), FoSerie)
           + Elemento(psTipos, QStringLiteral("Tipo"), FoTipo);
}

// AsXML does not call this, so whoever needs a complete identification must call it separately.
// psGrupo only names the group in the message. The series is tested first, so with both fields
// wrong the error is about the series.
void TNFSCIdentificacaoRPS::VerificaCompleta(const QString &psGrupo) const
{
    if (!FoSerie.Preenchido())
        throw ExceptionCampoObrigatorio(
            QStringLiteral("Problema com o %1: campo Série é obrigatório.").arg(psGrupo),
            QStringLiteral("TNFSCIdentificacaoRPS:FSerie"));
    // The range is closed at both ends: 0 and 4 are refused, while 1 and 3 pass.
    if (FoTipo.AsInteger() < 1 || FoTipo.AsInteger() > 3)
        throw ExceptionCampoObrigatorio(
            QStringLiteral("Problema com o %1: campo Tipo deve ser 1, 2 ou 3 (é %2).")
                .arg(psGrupo, FoTipo.GetValor()),
            QStringLiteral("TNFSCIdentificacaoRPS:FTipo"));
}

void TNFSCCPFCNPJ::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoCPF.SetValorPorXMLNodePai(poNo, QStringLiteral("Cpf"));
    FoCNPJ.SetValorPorXMLNodePai(poNo, QStringLiteral("Cnpj"));
}

// Only one document is written, and the CPF wins if both are filled. With neither, the result is
// empty and an enclosing Opcional drops the whole CpfCnpj group.
QString TNFSCCPFCNPJ::AsXML(const QString &psTipos) const
{
    if (FoCPF.Preenchido())
        return Elemento(psTipos, QStringLiteral("Cpf"), FoCPF);
    return Opcional(psTipos, QStringLiteral("Cnpj"), FoCNPJ);
}

void TNFSCIdentificacaoPrestador::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoCNPJ.SetValorPorXMLNodePai(poNo, QStringLiteral("Cnpj"));
    FoInscricaoMunicipal.SetValorPorXMLNodePai(poNo, QStringLiteral("InscricaoMunicipal"));
}

// Unlike the groups that return an empty string when unfilled, this one throws, so it can't be
// rendered for a provider without a CNPJ.
QString TNFSCIdentificacaoPrestador::AsXML(const QString &psTipos) const
{
    const QString lsXML =
        Elemento(psTipos, QStringLiteral("Cnpj"), FoCNPJ)
        + Opcional(psTipos, QStringLiteral("InscricaoMunicipal"), FoInscricaoMunicipal);
    // Every model wants the provider's CNPJ, with or without a municipal registration.
    if (!FoCNPJ.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCIdentificacaoPrestador:FCNPJ"));
    return lsXML;
}

void TNFSCIdentificacaoTomador::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    // The CPF or CNPJ sits one level deeper, inside its own CpfCnpj element, so that child is
    // looked up first.
    FoCPFCNPJ.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("CpfCnpj")));
    FoInscricaoMunicipal.SetValorPorXMLNodePai(poNo, QStringLiteral("InscricaoMunicipal"));
}

// Both parts are optional, so a taker without any identification gives an empty string and its
// wrapper disappears.
QString TNFSCIdentificacaoTomador::AsXML(const QString &psTipos) const
{
    return Opcional(psTipos, QStringLiteral("CpfCnpj"), FoCPFCNPJ)
           + Opcional(psTipos, QStringLiteral("InscricaoMunicipal"), FoInscricaoMunicipal);
}

// ---- Taker --------------------------------------------------------------------------------

void TNFSCEndereco::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoEndereco.SetValorPorXMLNodePai(poNo, QStringLiteral("Endereco"));
    FoNumero.SetValorPorXMLNodePai(poNo, QStringLiteral("Numero"));
    FoComplemento.SetValorPorXMLNodePai(poNo, QStringLiteral("Complemento"));
    FoBairro.SetValorPorXMLNodePai(poNo, QStringLiteral("Bairro"));
    FoCidade.SetValorPorXMLNodePai(poNo, QStringLiteral("Cidade"));
    FoEstado.SetValorPorXMLNodePai(poNo, QStringLiteral("Estado"));
    FoCEP.SetValorPorXMLNodePai(poNo, QStringLiteral("Cep"));
}

// Decides between no address at all and an address with its fixed tags; a field added to the group
// must be added here too, or an address holding only that field would be lost.
bool TNFSCEndereco::Preenchido() const
{
    return FoEndereco.Preenchido() || FoNumero.Preenchido() || FoComplemento.Preenchido()
           || FoBairro.Preenchido() || FoCidade.Preenchido() || FoEstado.Preenchido()
           || FoCEP.Preenchido();
}

QString TNFSCEndereco::AsXML(const QString &psTipos) const
{
    if (!Preenchido())
        return {};
    // Once any part is filled, the city and the Cep are written even if they are unfilled, while
    // the other parts appear only when filled. With only a district, outside version 2, the tags
    // are Bairro, CodigoMunicipio and Cep.
    return Opcional(psTipos, QStringLiteral("Endereco"), FoEndereco)
           + Opcional(psTipos, QStringLiteral("Numero"), FoNumero)
           + Opcional(psTipos, QStringLiteral("Complemento"), FoComplemento)
           + Opcional(psTipos, QStringLiteral("Bairro"), FoBairro)
           + Elemento(psTipos, Versao2() ? QStringLiteral("Cidade") : QStringLiteral("CodigoMunicipio"),
                      FoCidade)
           + Opcional(psTipos, Versao2() ? QStringLiteral("Estado") : QStringLiteral("Uf"), FoEstado)
           + Elemento(psTipos, QStringLiteral("Cep"), FoCEP);
}

void TNFSCContato::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoTelefone.SetValorPorXMLNodePai(poNo, QStringLiteral("Telefone"));
    FoEmail.SetValorPorXMLNodePai(poNo, QStringLiteral("Email"));
}

// Without a telephone and an e-mail this is empty, so the taker is written without a Contato
// element.
QString TNFSCContato::AsXML(const QString &psTipos) const
{
    return Opcional(psTipos, QStringLiteral("Telefone"), FoTelefone)
           + Opcional(psTipos, QStringLiteral("Email"), FoEmail);
}

void TNFSCDadosTomador::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoIdentificadorTomador.SetValorPorXMLNode(
        kvXML::Filho(poNo, QStringLiteral("IdentificacaoTomador")));
    FoRazaoSocial.SetValorPorXMLNodePai(poNo, QStringLiteral("RazaoSocial"));
    // This Endereco is the group; inside it, TNFSCEndereco reads a text child of the same name.
    FoEndereco.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("Endereco")));
    FoContato.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("Contato")));
}

// The four parts are independent and nothing is required: an entirely unfilled taker gives an
// empty string instead of an error.
QString TNFSCDadosTomador::AsXML(const QString &psTipos) const
{
    return Opcional(psTipos, QStringLiteral("IdentificacaoTomador"), FoIdentificadorTomador)
           + Opcional(psTipos, QStringLiteral("RazaoSocial"), FoRazaoSocial)
           + Opcional(psTipos, QStringLiteral("Endereco"), FoEndereco)
           + Opcional(psTipos, QStringLiteral("Contato"), FoContato);
}

// ---- Intermediary and civil construction --------------------------------------------------

void TNFSCIdentifIntermServico::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoRazaoSocial.SetValorPorXMLNodePai(poNo, QStringLiteral("RazaoSocial"));
    FoCPFCNPJ.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("CpfCnpj")));
    FoInscricaoMunicipal.SetValorPorXMLNodePai(poNo, QStringLiteral("InscricaoMunicipal"));
}

// The CPF/CNPJ pair is rendered with an empty prefix only to learn whether either is filled; the
// text itself is thrown away.
bool TNFSCIdentifIntermServico::Preenchido() const
{
    return FoRazaoSocial.Preenchido() || !FoCPFCNPJ.AsXML({}).isEmpty()
           || FoInscricaoMunicipal.Preenchido();
}

QString TNFSCIdentifIntermServico::AsXML(const QString &psTipos) const
{
    if (!Preenchido())
        return {};
    // Rendered in every version, because the check further down uses it to detect that both CPF
    // and CNPJ are missing, even when version 2 writes only the CNPJ.
    const QString lsCPFCNPJ = FoCPFCNPJ.AsXML(psTipos);
    // Version 2 knows the intermediary by its CNPJ only, written without the CpfCnpj group.
    const QString lsIdentificacao =
        Versao2() ? Opcional(psTipos, QStringLiteral("Cnpj"), FoCPFCNPJ.CNPJ())
                  : Elemento(psTipos, QStringLiteral("CpfCnpj"), lsCPFCNPJ);
    const QString lsXML =
        Elemento(psTipos, QStringLiteral("RazaoSocial"), FoRazaoSocial) + lsIdentificacao
        + Opcional(psTipos, QStringLiteral("InscricaoMunicipal"), FoInscricaoMunicipal);
    // An intermediary is optional as a whole, but once any part is filled it needs a name and a
    // document. A municipal registration alone therefore ends here with an exception.
    if (!FoRazaoSocial.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCIdentifIntermServico:FRazaoSocial"));
    if (lsCPFCNPJ.isEmpty())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCIdentifIntermServico:FCPFCNPJ"));
    // The previous check has ruled out having no document, so reaching this with no CNPJ means
    // there is only a CPF. When both are filled, version 2 passes and writes the CNPJ, whereas
    // other versions write the CPF.
    if (Versao2() && !FoCPFCNPJ.CNPJ().Preenchido())
        throw ExceptionCampoObrigatorio(
            QStringLiteral("Problema com o Intermediário do Serviço: na versão 2 do leiaute o "
                           "intermediário é identificado só pelo CNPJ, e este tem só CPF."),
            QStringLiteral("TNFSCIdentifIntermServico:FCNPJ"));
    return lsXML;
}

void TNFSCDadosContrucaoCivil::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    FoCodigoObra.SetValorPorXMLNodePai(poNo, QStringLiteral("CodigoObra"));
    FoArt.SetValorPorXMLNodePai(poNo, QStringLiteral("Art"));
}

// The work code and the Art go together: with neither, the group is left out; with only one, the
// exception names the missing field.
QString TNFSCDadosContrucaoCivil::AsXML(const QString &psTipos) const
{
    if (!FoCodigoObra.Preenchido() && !FoArt.Preenchido())
        return {};
    const QString lsXML = Elemento(psTipos, QStringLiteral("CodigoObra"), FoCodigoObra)
                          + Elemento(psTipos, QStringLiteral("Art"), FoArt);
    if (!FoCodigoObra.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCDadosContrucaoCivil:FCodigoObra"));
    if (!FoArt.Preenchido())
        throw ExceptionCampoObrigatorio(QStringLiteral("TNFSCDadosContrucaoCivil:FArt"));
    return lsXML;
}

// ---- Service and its values ---------------------------------------------------------------

void TNFSCValores::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    // Pairs each tag with the member that receives it. The pointers refer to this object and live
    // only for the call. A new amount needs a row here and a place in both lists of AsXML.
    const struct {
        const char *FsNome;
        TNFSTipoReal *FoValor;
    } CValores[] = {
        {"ValorServicos", &FoValorServicos},   {"ValorDeducoes", &FoValorDeducoes},
        {"ValorPis", &FoValorPis},             {"ValorCofins", &FoValorCofins},
        {"ValorInss", &FoValorInss},           {"ValorIr", &FoValorIr},
        {"ValorCsll", &FoValorCsll},           {"ValorIss", &FoValorIss},
        {"OutrasRetencoes", &FoOutrasRetencoes}, {"BaseCalculo", &FoBaseCalculo},
        {"Aliquota", &FoAliquota},             {"ValorLiquidoNfse", &FoValorLiquidoNfse},
        {"ValorIssRetido", &FoValorIssRetido}, {"DescontoCondicionado", &FoDescontoCondic},
        {"DescontoIncondicionado", &FoDescontoIncond},
    };
    for (const auto &lValor : CValores)
        lValor.FoValor->SetValorPorXMLNodePai(poNo, QLatin1String(lValor.FsNome));
    // Read apart from the table because it is an integer flag, not a real. An absent tag keeps the
    // present value, but a tag whose text is not a number sets 0.
    if (const _xmlNode *loIssRetido = kvXML::Filho(poNo, QStringLiteral("IssRetido")))
        FiIssRetido = static_cast<quint8>(kvXML::Texto(loIssRetido).toInt());
}

// Amounts written with Elemento appear even at zero; only the withheld ISS and the two discounts
// vanish then. Order matters as much as content here, which is why the two layouts are spelled out
// in full instead of sharing a list.
QString TNFSCValores::AsXML(const QString &p) const
{
    // Digits need no escaping, so the plain-text overload is used. The flag is always written,
    // whatever its value, between ValorCsll and ValorIss in both layouts.
    const QString lsIssRetido =
        Elemento(p, QStringLiteral("IssRetido"), QString::number(FiIssRetido));
    // The short list keeps its own order: the withheld ISS and both discounts at the end.
    if (Versao2())
        return Elemento(p, QStringLiteral("ValorServicos"), FoValorServicos)
               + Elemento(p, QStringLiteral("ValorDeducoes"), FoValorDeducoes)
               + Elemento(p, QStringLiteral("ValorPis"), FoValorPis)
               + Elemento(p, QStringLiteral("ValorCofins"), FoValorCofins)
               + Elemento(p, QStringLiteral("ValorInss"), FoValorInss)
               + Elemento(p, QStringLiteral("ValorIr"), FoValorIr)
               + Elemento(p, QStringLiteral("ValorCsll"), FoValorCsll) + lsIssRetido
               + Elemento(p, QStringLiteral("ValorIss"), FoValorIss)
               + Elemento(p, QStringLiteral("OutrasRetencoes"), FoOutrasRetencoes)
               + Elemento(p, QStringLiteral("BaseCalculo"), FoBaseCalculo)
               + Elemento(p, QStringLiteral("Aliquota"), FoAliquota)
               + Elemento(p, QStringLiteral("ValorLiquidoNfse"), FoValorLiquidoNfse)
               + Opcional(p, QStringLiteral("ValorIssRetido"), FoValorIssRetido)
               + Opcional(p, QStringLiteral("DescontoCondicionado"), FoDescontoCondic)
               + Opcional(p, QStringLiteral("DescontoIncondicionado"), FoDescontoIncond);
    // The full list names the two discounts the other way round.
    return Elemento(p, QStringLiteral("ValorServicos"), FoValorServicos)
           + Elemento(p, QStringLiteral("ValorDeducoes"), FoValorDeducoes)
           + Elemento(p, QStringLiteral("ValorPis"), FoValorPis)
           + Elemento(p, QStringLiteral("ValorCofins"), FoValorCofins)
           + Elemento(p, QStringLiteral("ValorInss"), FoValorInss)
           + Elemento(p, QStringLiteral("ValorIr"), FoValorIr)
           + Elemento(p, QStringLiteral("ValorCsll"), FoValorCsll) + lsIssRetido
           + Elemento(p, QStringLiteral("ValorIss"), FoValorIss)
           + Opcional(p, QStringLiteral("ValorIssRetido"), FoValorIssRetido)
           + Elemento(p, QStringLiteral("OutrasRetencoes"), FoOutrasRetencoes)
           + Elemento(p, QStringLiteral("BaseCalculo"), FoBaseCalculo)
           + Elemento(p, QStringLiteral("Aliquota"), FoAliquota)
           + Elemento(p, QStringLiteral("ValorLiquidoNfse"), FoValorLiquidoNfse)
           + Opcional(p, QStringLiteral("DescontoIncondicionado"), FoDescontoIncond)
           + Opcional(p, QStringLiteral("DescontoCondicionado"), FoDescontoCondic);
}

void TNFSCDadosServico::SetValorPorXMLNodeFilho(const _xmlNode *poNo)
{
    // The amounts are a nested group, so this needs the Valores node itself; without that node
    // they all keep their values.
    FoValores.SetValorPorXMLNode(kvXML::Filho(poNo, QStringLiteral("Valores")));
    FoItemListaServico.SetValorPorXMLNodePai(poNo, QStringLiteral("ItemListaServico"));
    FoCodigoCNAE.SetValorPorXMLNodePai(poNo, QStringLiteral("CodigoCnae"));
    FoCodigoTributacaoMunicipio.SetValorPorXMLNodePai(poNo,
                                                      QStringLiteral("CodigoTributacaoMunicipio"));
    FoDiscriminacao.SetValorPorXMLNodePai(poNo, QStringLiteral("Discriminacao"));
    FoCodigoMunicipio.SetValorPorXMLNodePai(poNo, QStringLiteral("MunicipioPrestacaoServico"));
}

// Valores is wrapped with Elemento because its fixed tags mean it is never empty. Only the CNAE
// and the municipal taxation code may be left out. The municipality's tag is CodigoMunicipio in
// version 3 and MunicipioPrestacaoServico in the others.
QString TNFSCDadosServico::AsXML(const QString &psTipos) const
{
    const QString lsXML =
        Elemento(psTipos, QStringLiteral("Valores"), FoValores.AsXML(psTipos))
        + Elemento(psTipos, QStringLiteral("ItemListaServico"), FoItemListaServico)
        + Opcional(psTipos, QStringLiteral("CodigoCnae"), FoCodigoCNAE)
        + Opcional(psTipos, QStringLiteral("CodigoTributacaoMunicipio"),
                   FoCodigoTributacaoMunicipio)
        + Elemento(psTipos, QStringLiteral("Discriminacao"), FoDiscriminacao)
        + Elemento(psTipos,
                   Versao3() ? QStringLiteral("CodigoMunicipio")
                             : QStringLiteral("MunicipioPrestacaoServico"),
                   FoCodigoMunicipio);
    // The three required fields are tested in tag order and the first unfilled one ends the call,
    // so a caller with several gaps learns of them one at a time. Message and field name travel in
    // a single string here, split by CRLF.
    if (!FoItemListaServico.Preenchido())
        throw ExceptionCampoObrigatorio(
            QStringLiteral("Problema com Dados do Serviço: Campo Código do Serviço da Prefeitura é "
                           "obrigatório.")
            + CRLF + QStringLiteral("TNFSCDadosServico:FItemListaServico"));
    if (!FoDiscriminacao.Preenchido())
        throw ExceptionCampoObrigatorio(
            QStringLiteral("Problema com Dados do Serviço: campo Descrição é obrigatório.") + CRLF
            + QStringLiteral("TNFSCDadosServico:FDiscriminacao"));
    if (!FoCodigoMunicipio.Preenchido())
        throw ExceptionCampoObrigatorio(
            QStringLiteral("Problema com Dados do Serviço: campo Código do Município é obrigatório.")
            + CRLF + QStringLiteral("TNFSCDadosServico:FCodigoMunicipio"));
    // Reached only with the service item, description and municipality all filled, so a caller
    // never receives a partial service group.
    return lsXML;
}
