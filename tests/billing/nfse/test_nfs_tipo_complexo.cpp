/*
 * Checks the objects that hold an RPS, a cancellation request and the returned messages: what they
 * refuse, what they write and what their getters give back. Most tests start from PreencheMinimo,
 * the smallest RPS that AsXML accepts, and spoil or add a value, so that the result can be traced
 * to that change. AsXML reports a missing field by throwing, and MensagemDe turns the exception
 * into a text to compare, which makes the order of the checks visible when several fields are
 * missing. The last test pins the blank signature template and parses it inside a document that
 * declares its prefix.
 */
#include "nfs_assinatura.h"
#include "nfs_tipo_complexo.h"

#include "Funcoes_Data.h"
#include "ImprimeQt.h"
#include "kvErros.h"
#include "kvXMLSeguro.h"

#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString CDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// The fewest values an RPS is written with, and the codes and flags the RPS filling always
// sets; psSemCampo leaves one of these never set.
void PreencheMinimo(TNFSCRPS &poRPS, const QString &psSemCampo = {})
{
    poRPS.setNumeroRps(5);
    poRPS.setSerieRps(QStringLiteral("1"));
    poRPS.setTipoRps(QStringLiteral("1"));
    poRPS.setNaturezaOperacao(1);
    // Setting false is not the same as leaving the flag unset: false counts as an answer (2, no),
    // while an unset flag stays 0 and AsXML refuses it. That is why the omission is made here and
    // not by a later setter call, which could only store one of the two answers.
    if (psSemCampo != QLatin1String("Optante"))
        poRPS.setOptanteSimplesNacional(false);
    if (psSemCampo != QLatin1String("Incentivador"))
        poRPS.setIncentivadorCultural(false);
    poRPS.setStatus(1);
    if (psSemCampo != QLatin1String("IssRetido"))
        poRPS.setISSRetido(false);
    poRPS.setItemListaServico(QStringLiteral("7.10"));
    poRPS.setDiscriminacao(QStringLiteral("Limpeza"));
    poRPS.setCodMunicipio(3547809);
    poRPS.setPrestadorCNPJ(QStringLiteral("12345678000195"));
    // The name alone is enough for the customer group to count as present; clearing it makes AsXML
    // report TNFSCRPS:FTomador.
    poRPS.setTomadorRazaoSocial(QStringLiteral("Cliente Ltda"));
}

// Catches only the missing-field exception; one of another type leaves this function and fails the
// test that called it.
QString MensagemDe(const std::function<void()> &pEscreve)
{
    try {
        pEscreve();
    } catch (const ExceptionCampoObrigatorio &lErro) {
        return QString::fromStdString(lErro.what());
    }
    // A text no case expects, so a document written where a refusal was due shows up as a
    // mismatch.
    return QStringLiteral("(escrito sem erro)");
}

// Number 0, no series, type 0: no identification at all.
void SemIdentificacao(TNFSCRPS &poRPS)
{
    // Number, series and type are reset together so that the whole group counts as missing. With
    // number 5 and type 1 kept, an empty series is reported as a missing series instead.
    poRPS.setNumeroRps(0);
    poRPS.setSerieRps({});
    poRPS.setTipoRps(QStringLiteral("0"));
}

// Cases with two faults fix the order of the checks. Without description and municipality, the
// description is reported; without identification and customer, the identification; an RPS with
// nothing filled stops at the service item. Reordering the checks in AsXML would change these
// texts.
TEST(TNFSCRPS, CamposObrigatoriosNaOrdemDasVerificacoes)
{
    const QString CServico = QStringLiteral("Problema com Dados do Serviço: ");
    const QString CRPS = QStringLiteral("Problema com o RPS: ");
    const struct {
        const char *FsCaso;
        // False starts from an empty RPS. The cases of a flag never set need this, because they
        // call PreencheMinimo themselves with the name of the field to leave out.
        bool FbMinimo;
        std::function<void(TNFSCRPS &)> FAltera;
        // Compared whole, including the line break and the class and field name at the end.
        QString FsMensagem;
    } CCasos[] = {
        {"nada preenchido", false, [](TNFSCRPS &) {},
         CServico + "Campo Código do Serviço da Prefeitura é obrigatório.\r\n"
                    "TNFSCDadosServico:FItemListaServico"},
        {"sem item", true, [](TNFSCRPS &r) { r.setItemListaServico({}); },
         CServico + "Campo Código do Serviço da Prefeitura é obrigatório.\r\n"
                    "TNFSCDadosServico:FItemListaServico"},
        {"sem descrição", true, [](TNFSCRPS &r) { r.setDiscriminacao({}); },
         CServico + "campo Descrição é obrigatório.\r\nTNFSCDadosServico:FDiscriminacao"},
        {"sem município", true, [](TNFSCRPS &r) { r.setCodMunicipio(0); },
         CServico + "campo Código do Município é obrigatório.\r\n"
                    "TNFSCDadosServico:FCodigoMunicipio"},
        {"sem descrição nem município", true,
         [](TNFSCRPS &r) { r.setDiscriminacao({}), r.setCodMunicipio(0); },
         CServico + "campo Descrição é obrigatório.\r\nTNFSCDadosServico:FDiscriminacao"},
        {"inscrição sem CNPJ do prestador", true,
         [](TNFSCRPS &r) { r.setPrestadorCNPJ({}), r.setPrestadorIM("123"); },
         "TNFSCIdentificacaoPrestador:FCNPJ"},
        {"sem identificação", true, [](TNFSCRPS &r) { SemIdentificacao(r); },
         "TNFSCRPS:FIdentificacaoRPS"},
        {"sem tomador", true, [](TNFSCRPS &r) { r.setTomadorRazaoSocial({}); },
         "TNFSCRPS:FTomador"},
        {"sem identificação nem tomador", true,
         [](TNFSCRPS &r) { SemIdentificacao(r), r.setTomadorRazaoSocial({}); },
         "TNFSCRPS:FIdentificacaoRPS"},
        {"prestador sem nada", true, [](TNFSCRPS &r) { r.setPrestadorCNPJ({}); },
         "TNFSCIdentificacaoPrestador:FCNPJ"},
        // What the caller must set, checked after the groups and in document order, so that
        // the user reads the field's name and not the municipality's schema error.
        {"número sem série", true, [](TNFSCRPS &r) { r.setSerieRps({}); },
         CRPS + "campo Série é obrigatório.\r\nTNFSCIdentificacaoRPS:FSerie"},
        {"série só de brancos, que o schema reduz a nada", true, [](TNFSCRPS &r) { r.setSerieRps(" \t "); },
         CRPS + "campo Série é obrigatório.\r\nTNFSCIdentificacaoRPS:FSerie"},
        {"tipo nunca informado", true, [](TNFSCRPS &r) { r.setTipoRps("0"); },
         CRPS + "campo Tipo deve ser 1, 2 ou 3 (é 0).\r\nTNFSCIdentificacaoRPS:FTipo"},
        {"tipo fora da lista", true, [](TNFSCRPS &r) { r.setTipoRps("4"); },
         CRPS + "campo Tipo deve ser 1, 2 ou 3 (é 4).\r\nTNFSCIdentificacaoRPS:FTipo"},
        {"natureza nunca informada, antes do status", true,
         [](TNFSCRPS &r) { r.setNaturezaOperacao(0), r.setStatus(0); },
         CRPS + "campo Natureza da Operação deve ser de 1 a 6 (é 0).\r\nTNFSCRPS:FNaturezaOperacao"},
        {"optante nunca informado", false, [](TNFSCRPS &r) { PreencheMinimo(r, "Optante"); },
         CRPS + "campo Optante pelo Simples Nacional deve ser 1 (sim) ou 2 (não) (é 0).\r\n"
                "TNFSCRPS:FOptanteSimplesNacional"},
        {"incentivador nunca informado", false, [](TNFSCRPS &r) { PreencheMinimo(r, "Incentivador"); },
         CRPS + "campo Incentivador Cultural deve ser 1 (sim) ou 2 (não) (é 0).\r\n"
                "TNFSCRPS:FIncentivadorCultural"},
        {"status nunca informado", true, [](TNFSCRPS &r) { r.setStatus(0); },
         CRPS + "campo Status deve ser 1 ou 2 (é 0).\r\nTNFSCRPS:FStatus"},
        {"status fora da lista", true, [](TNFSCRPS &r) { r.setStatus(3); },
         CRPS + "campo Status deve ser 1 ou 2 (é 3).\r\nTNFSCRPS:FStatus"},
        {"RPS substituído sem série", true, [](TNFSCRPS &r) { r.RpsSubstituido().Numero().SetAsInteger(4); },
         "Problema com o RPS Substituído: campo Série é obrigatório.\r\nTNFSCIdentificacaoRPS:FSerie"},
        {"ISS retido nunca informado", false, [](TNFSCRPS &r) { PreencheMinimo(r, "IssRetido"); },
         CRPS + "campo ISS Retido deve ser 1 (sim) ou 2 (não) (é 0).\r\nTNFSCValores:FIssRetido"},
        {"intermediário sem nome, antes do tomador", true,
         [](TNFSCRPS &r) {
             // Two faults at once: the customer is gone and the intermediary has a CNPJ but no
             // name. The expected text names the intermediary, so that group is checked before the
             // customer.
             r.setTomadorRazaoSocial({});
             r.IntermediarioServico().CPFCNPJ().CNPJ().SetValor("11222333000181");
         },
         "TNFSCIdentifIntermServico:FRazaoSocial"},
        {"intermediário sem CPF/CNPJ", true,
         [](TNFSCRPS &r) { r.IntermediarioServico().InscricaoMunicipal().SetValor("7"); },
         "TNFSCIdentifIntermServico:FRazaoSocial"},
        {"intermediário só com nome", true,
         [](TNFSCRPS &r) { r.IntermediarioServico().RazaoSocial().SetValor("Agencia"); },
         "TNFSCIdentifIntermServico:FCPFCNPJ"},
        {"obra sem código", true, [](TNFSCRPS &r) { r.ConstrucaoCivil().Art().SetValor("A1"); },
         "TNFSCDadosContrucaoCivil:FCodigoObra"},
        {"obra sem ART", true, [](TNFSCRPS &r) { r.ConstrucaoCivil().CodigoObra().SetValor("O1"); },
         "TNFSCDadosContrucaoCivil:FArt"},
    };
    for (const auto &lCaso : CCasos) {
        // Each refusal must read the same in the three layouts; 1.0 covers a version that is
        // neither 2 nor 3.
        for (double lrVersao : {2.0, 3.0, 1.0}) {
            SCOPED_TRACE(std::string(lCaso.FsCaso) + ", versão " + std::to_string(lrVersao));
            TNFSCRPS loRPS(lrVersao);
            if (lCaso.FbMinimo)
                PreencheMinimo(loRPS);
            // Runs after the minimum is filled, so that its values replace those.
            lCaso.FAltera(loRPS);
            EXPECT_EQ(MensagemDe([&] { loRPS.AsXML(QStringLiteral("tipos:")); }), lCaso.FsMensagem);
        }
    }
    // The counterpart of the table: the minimum by itself is written without error, so the
    // refusals above come from what each case changed.
    TNFSCRPS loValido(3);
    PreencheMinimo(loValido);
    EXPECT_FALSE(loValido.AsXML({}).isEmpty());
}

// Version 2 knows the intermediary by its CNPJ alone: one known only by CPF is refused
// rather than written in a form that schema has not; the other layouts keep the CpfCnpj group.
TEST(TNFSCIdentifIntermServico, VersaoDoisSoComCNPJ)
{
    const struct {
        double FrVersao;
        QString FsCpf, FsCnpj;
        QString FsEsperado; // in the document, or the error
    } CCasos[] = {
        {2, "", "11222333000181", "<RazaoSocial>Agencia</RazaoSocial><Cnpj>11222333000181</Cnpj></IntermediarioServico>"},
        {2, "12345678909", "11222333000181",
         "<RazaoSocial>Agencia</RazaoSocial><Cnpj>11222333000181</Cnpj></IntermediarioServico>"},
        {2, "12345678909", "",
         "Problema com o Intermediário do Serviço: na versão 2 do leiaute o intermediário é identificado só "
         "pelo CNPJ, e este tem só CPF.\r\nTNFSCIdentifIntermServico:FCNPJ"},
        {3, "12345678909", "", "<RazaoSocial>Agencia</RazaoSocial><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"},
        {1, "", "11222333000181", "<RazaoSocial>Agencia</RazaoSocial><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
    };
    // With both numbers given, version 2 writes the CNPJ and drops the CPF; with the CPF alone it
    // has nothing it may write and throws. Versions 3 and 1 wrap whichever number is set in
    // CpfCnpj.
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE("versão " + std::to_string(lCaso.FrVersao) + ", CPF " + lCaso.FsCpf.toStdString());
        TNFSCRPS loRPS(lCaso.FrVersao);
        PreencheMinimo(loRPS);
        // Set with an accent but expected as Agencia, since the text loses its accents on the way
        // to the document.
        loRPS.IntermediarioServico().RazaoSocial().SetValor(QStringLiteral("Agência"));
        loRPS.IntermediarioServico().CPFCNPJ().CPF().SetValor(lCaso.FsCpf);
        loRPS.IntermediarioServico().CPFCNPJ().CNPJ().SetValor(lCaso.FsCnpj);
        QString lsEscrito;
        const QString lsErro = MensagemDe([&] { lsEscrito = loRPS.AsXML({}); });
        // When AsXML throws, the assignment never happens and lsEscrito stays empty, so the error
        // text is searched instead. One column can thus hold either a fragment of the document or
        // a message.
        EXPECT_TRUE((lsEscrito.isEmpty() ? lsErro : lsEscrito).contains(lCaso.FsEsperado))
            << (lsEscrito.isEmpty() ? lsErro : lsEscrito).toStdString();
    }
}

// A text of blanks only is empty to the schemas (they collapse blanks before counting): an
// optional one is left out, as an unset one is.
TEST(TNFSCRPS, TextoSoDeBrancosFicaDeFora)
{
    TNFSCRPS loRPS(3);
    PreencheMinimo(loRPS);
    // Gives the address one real value, so that its group is written and the missing Complemento
    // can be seen inside it.
    loRPS.setTomadorEndBairro(QStringLiteral("Centro"));
    loRPS.setTomadorEndComplemento(QStringLiteral(" \t\r\n "));
    loRPS.setTomadorEmail(QStringLiteral("  "));
    const QString lsXML = loRPS.AsXML({});
    // Bairro follows the opening tag directly, which shows that the blank complement left no empty
    // element. The municipality code is written as 0 although it was never set.
    EXPECT_TRUE(lsXML.contains(QStringLiteral("<Endereco><Bairro>Centro</Bairro><CodigoMunicipio>0</CodigoMunicipio>")))
        << lsXML.toStdString();
    EXPECT_FALSE(lsXML.contains(QStringLiteral("Complemento")));
    // The e-mail is the only contact value set, so once it counts as empty the whole group goes
    // with it.
    EXPECT_FALSE(lsXML.contains(QStringLiteral("Contato")));
}

// Each row fills one more field than the row before, and the error moves on from the number to the
// CNPJ, the municipality and the cancellation code. Zero counts as missing for the number and the
// municipality. The municipal registration is never set and never reported.
TEST(TNFSCPedidoCancelamento, CamposObrigatorios)
{
    const struct {
        qint64 FiNumero;
        QString FsCnpj;
        int FiMunicipio;
        QString FsCodigo;
        QString FsMensagem;
    } CCasos[] = {
        {0, "", 0, "", "TNFSCIdentificacaoNfse:FNumero"},
        {10, "", 0, "1", "TNFSCIdentificacaoNfse:FCNPJ"},
        {10, "12345678000195", 0, "1", "TNFSCIdentificacaoNfse:FCodigoMunicipio"},
        {10, "12345678000195", 3547809, "", "TNFSInfPedidoCancelamento:FoCodCancelamento"},
    };
    for (const auto &lCaso : CCasos) {
        TNFSCPedidoCancelamento loPedido(3);
        TNFSCIdentificacaoNfse &loNfse = loPedido.InfPedidoCancelamento().IdentificacaoNfse();
        loNfse.Numero().SetAsInteger(lCaso.FiNumero);
        loNfse.CNPJ().SetValor(lCaso.FsCnpj);
        loNfse.CodigoMunicipio().SetAsInteger(lCaso.FiMunicipio);
        loPedido.InfPedidoCancelamento().CodCancelamento().SetValor(lCaso.FsCodigo);
        EXPECT_EQ(MensagemDe([&] { loPedido.AsXML({}); }), lCaso.FsMensagem);
    }
}

// What the caller sets comes back through the interface as the Part of the system that
// reads it expects: texts as written, the CEP padded, flags as booleans.
TEST(TNFSCRPS, GettersDevolvemOQueFoiGuardado)
{
    TNFSCRPS loRPS(3);
    INFSCRPS &loInterface = loRPS;
    // A flag never set reads as false here, although AsXML refuses to write an RPS with it unset:
    // the getter cannot tell "no" from "not informed".
    EXPECT_FALSE(loInterface.getOptanteSimplesNacional());
    // The padding applies to an unset value too: an empty text becomes eight zeros.
    EXPECT_EQ(loInterface.getTomadorEndCEP(), QStringLiteral("00000000"));

    // Date and time are added into one value, 5 March 2024 at 14:07:09, which must come back
    // without loss.
    const TDateTime ldEmissao =
        Funcoes_Data::EncodeDate(2024, 3, 5) + Funcoes_Data::EncodeTime(14, 7, 9, 0);
    loInterface.setNumeroRps(17);
    loInterface.setTipoRps(QStringLiteral("2"));
    loInterface.setDataEmissao(ldEmissao);
    loInterface.setRegimeEspecialTributacao(NFSRegEspTribCooperativa);
    loInterface.setOptanteSimplesNacional(true);
    loInterface.setIncentivadorCultural(false);
    loInterface.setISSRetido(true);
    loInterface.setAliquota(0.05);
    loInterface.setTomadorRazaoSocial(QStringLiteral("Condomínio São João"));
    // Seven digits, as when a leading zero was lost: 1310100 is returned as 01310100.
    loInterface.setTomadorEndCEP(QStringLiteral("1310100"));
    loInterface.setTomadorCPF(QStringLiteral("12345678909"));
    loInterface.setAliquotaIR(1.5);
    loInterface.setAliquotaINSS(11);

    EXPECT_EQ(loInterface.getNumeroRps(), 17);
    EXPECT_EQ(loInterface.getTipoRps(), QStringLiteral("2"));
    EXPECT_EQ(loInterface.getDataEmissao(), ldEmissao);
    EXPECT_EQ(loInterface.getRegimeEspecialTributacao(), NFSRegEspTribCooperativa);
    EXPECT_TRUE(loInterface.getOptanteSimplesNacional());
    EXPECT_FALSE(loInterface.getIncentivadorCultural());
    EXPECT_TRUE(loInterface.getISSRetido());
    EXPECT_DOUBLE_EQ(loInterface.getAliquota(), 0.05);
    // The accents are already gone when the name is read back, not only in the written document.
    EXPECT_EQ(loInterface.getTomadorRazaoSocial(), QStringLiteral("Condominio Sao Joao"));
    EXPECT_EQ(loInterface.getTomadorEndCEP(), QStringLiteral("01310100"));
    EXPECT_EQ(loInterface.getTomadorCPF(), QStringLiteral("12345678909"));
    // Storing a CPF must not show up as a CNPJ.
    EXPECT_EQ(loInterface.getTomadorCNPJ(), QString());
    EXPECT_DOUBLE_EQ(loInterface.getAliquotaIR(), 1.5);
    EXPECT_DOUBLE_EQ(loInterface.getAliquotaINSS(), 11);
    // The two rates stay on the RPS: nothing of them is written.
    PreencheMinimo(loRPS);
    // PreencheMinimo replaces several values set above, which is why the getters are checked
    // before it, but it touches neither rate, so the 11 is still stored when the document is
    // written.
    EXPECT_FALSE(loRPS.AsXML({}).contains(QStringLiteral("11.00")));
}

// Texts XML gives a meaning to come back unchanged once a parser has read the document.
TEST(TNFSCRPS, TextosComCaracteresDoXMLVoltamIguais)
{
    // The final &amp; is literal text: its ampersand must be escaped again when written, or the
    // parser would give back a bare & in its place. The ]]> is there because XML does not allow
    // that sequence unescaped in text.
    const QString lsNome = QStringLiteral("A & B <Filial> \"Centro\" 'Sul' ]]> fim &amp;");
    TNFSCRPS loRPS(3);
    PreencheMinimo(loRPS);
    loRPS.setTomadorRazaoSocial(lsNome);
    loRPS.setDiscriminacao(lsNome);
    // AsXML gives a fragment that uses the tipos prefix without declaring it, so the wrapping root
    // declares it for the parser.
    const QString lsXML = QStringLiteral("<r xmlns:tipos=\"urn:tipos\">")
                          + loRPS.AsXML(QStringLiteral("tipos:")) + QStringLiteral("</r>");
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(lsXML.toUtf8());
    const _xmlNode *loInfRps = kvXML::Filho(loDoc.Raiz(), QStringLiteral("InfRps"));
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(kvXML::Filho(loInfRps, QStringLiteral("Tomador")),
                                        QStringLiteral("RazaoSocial"))),
              lsNome);
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(kvXML::Filho(loInfRps, QStringLiteral("Servico")),
                                        QStringLiteral("Discriminacao"))),
              lsNome);
}

// The list takes each message by unique pointer and becomes its owner; the local is empty after
// the move. Indexes start at 0, so with two messages 1 is the last valid one, and both 2 and -1
// throw instead of reading outside the list.
TEST(TNFSCListaMensagemRetorno, PossuiSuasMensagensEConfereOIndice)
{
    TNFSCListaMensagemRetorno loLista(3);
    for (const char *lsCodigo : {"E10", "E20"}) {
        auto loMensagem = std::make_unique<TNFSCMensagemRetorno>(3);
        loMensagem->Codigo().SetValor(QLatin1String(lsCodigo));
        loMensagem->Mensagem().SetValor(QStringLiteral("Município inválido"));
        loLista.addMensagemRetorno(std::move(loMensagem));
    }
    ASSERT_EQ(loLista.getListCount(), 2);
    EXPECT_EQ(loLista.getMensagemRetorno(1).Codigo().GetValor(), QStringLiteral("E20"));
    EXPECT_THROW(loLista.getMensagemRetorno(2), EListError);
    EXPECT_THROW(loLista.getMensagemRetorno(-1), EListError);
    // The messages come out in the order added and without an enclosing list element, their
    // accents removed.
    EXPECT_EQ(loLista.AsXML({}),
              QStringLiteral("<MensagemRetorno><Codigo>E10</Codigo><Mensagem>Municipio invalido"
                             "</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>E20</Codigo>"
                             "<Mensagem>Municipio invalido</Mensagem></MensagemRetorno>"));
}

TEST(TNFSAssinatura, ModeloVazio)
{
    // The argument goes into the Reference URI as given, so the caller supplies the '#'.
    const QString lsModelo = TNFSAssinatura::getXMLEmBranco(QStringLiteral("#L1"));
    // The default namespace declared here does not cover the elements, which all carry the dsig
    // prefix; the document receiving the template must declare that prefix. DigestValue is empty
    // and SignatureValue holds 00 until signing fills them.
    EXPECT_EQ(lsModelo,
              QStringLiteral(
                  "<dsig:Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                  "<dsig:SignedInfo><dsig:CanonicalizationMethod "
                  "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\">"
                  "</dsig:CanonicalizationMethod><dsig:SignatureMethod "
                  "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></dsig:SignatureMethod>"
                  "<dsig:Reference URI=\"#L1\"><dsig:Transforms><dsig:Transform "
                  "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\">"
                  "</dsig:Transform></dsig:Transforms><dsig:DigestMethod "
                  "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></dsig:DigestMethod>"
                  "<dsig:DigestValue></dsig:DigestValue></dsig:Reference></dsig:SignedInfo>"
                  "<dsig:SignatureValue>00</dsig:SignatureValue></dsig:Signature>"));

    // Inside a document that declares dsig it is XML Signature markup.
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(
        ("<EnviarLoteRpsEnvio xmlns:dsig=\"" + CDSig + "\">" + lsModelo + "</EnviarLoteRpsEnvio>")
            .toUtf8());
    const _xmlNode *loAssinatura = kvXML::Filho(loDoc.Raiz(), QStringLiteral("dsig:Signature"));
    ASSERT_NE(loAssinatura, nullptr);
    // libxml2 leaves ns null for a prefix it cannot resolve, so this is the check that the root's
    // declaration reached the template; the next line reads through the pointer and needs it.
    ASSERT_NE(loAssinatura->ns, nullptr);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(loAssinatura->ns->href)), CDSig);
    const _xmlNode *loReferencia = kvXML::Filho(kvXML::Filho(loAssinatura, QStringLiteral("SignedInfo")),
                                                QStringLiteral("Reference"));
    ASSERT_NE(loReferencia, nullptr);
    // xmlGetProp returns a copy that the caller must free. The check below is an EXPECT, which
    // does not leave the function on failure, so xmlFree is still reached.
    xmlChar *lsURI = xmlGetProp(loReferencia, reinterpret_cast<const xmlChar *>("URI"));
    EXPECT_STREQ(reinterpret_cast<const char *>(lsURI), "#L1");
    xmlFree(lsURI);
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loAssinatura, QStringLiteral("SignatureValue"))),
              QStringLiteral("00"));
}

} // namespace
