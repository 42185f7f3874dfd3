// Golden documents: each folder under rps/ holds entrada.txt (the values set, one
// "name=value" a line; "base=folder" first takes another case's values) and saida.xml, the
// bytes expected. saida.xml is kept one element group a line for reading: its line breaks
// are not part of the expected text, and the written text must hold none.

#include "nfs_tipo_complexo.h"

#include "Funcoes_Data.h"
#include "ImprimeQt.h"
#include "kvSchemaXML.h"
#include "kvXMLSeguro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

const QString CPastaCasos = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/rps");
const QString CSchemaTipos = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/tipos_v03.xsd");
const QString CNamespaceTipos = QStringLiteral("http://www.ginfes.com.br/tipos_v03.xsd");

QByteArray LeArquivo(const QString &psCaminho)
{
    QFile loArquivo(psCaminho);
    if (!loArquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(("não abre " + psCaminho).toStdString());
    return loArquivo.readAll();
}

QMap<QString, QString> LeEntrada(const QString &psCaso)
{
    QMap<QString, QString> laValores;
    const QString lsTexto = QString::fromUtf8(LeArquivo(CPastaCasos + '/' + psCaso + "/entrada.txt"));
    for (const QString &lsLinha : lsTexto.split('\n')) {
        if (lsLinha.isEmpty() || lsLinha.startsWith('#'))
            continue;
        const qsizetype liIgual = lsLinha.indexOf('=');
        const QString lsNome = lsLinha.left(liIgual), lsValor = lsLinha.mid(liIgual + 1);
        if (lsNome == QLatin1String("base"))
            laValores.insert(LeEntrada(lsValor));
        else
            laValores.insert(lsNome, lsValor);
    }
    return laValores;
}

using TSetter = std::variant<void (INFSCRPS::*)(const QString &), void (INFSCRPS::*)(int),
                             void (INFSCRPS::*)(double), void (INFSCRPS::*)(bool),
                             void (INFSCRPS::*)(quint8),
                             void (INFSCRPS::*)(TNFSRegimeEspecialTribut)>;

// The setters of the interface, by name; setDataEmissao (a TDateTime, a double) apart.
const QMap<QString, TSetter> &Setters()
{
    static const QMap<QString, TSetter> CSetters = {
        {"setNumeroRps", &INFSCRPS::setNumeroRps},
        {"setSerieRps", &INFSCRPS::setSerieRps},
        {"setTipoRps", &INFSCRPS::setTipoRps},
        {"setNaturezaOperacao", &INFSCRPS::setNaturezaOperacao},
        {"setRegimeEspecialTributacao", &INFSCRPS::setRegimeEspecialTributacao},
        {"setOptanteSimplesNacional", &INFSCRPS::setOptanteSimplesNacional},
        {"setIncentivadorCultural", &INFSCRPS::setIncentivadorCultural},
        {"setStatus", &INFSCRPS::setStatus},
        {"setValorServicos", &INFSCRPS::setValorServicos},
        {"setValorDeducoes", &INFSCRPS::setValorDeducoes},
        {"setValorPIS", &INFSCRPS::setValorPIS},
        {"setValorCOFINS", &INFSCRPS::setValorCOFINS},
        {"setValorINSS", &INFSCRPS::setValorINSS},
        {"setValorIR", &INFSCRPS::setValorIR},
        {"setISSRetido", &INFSCRPS::setISSRetido},
        {"setValorISS", &INFSCRPS::setValorISS},
        {"setValorCSLL", &INFSCRPS::setValorCSLL},
        {"setOutrasRetencoes", &INFSCRPS::setOutrasRetencoes},
        {"setBaseCalculo", &INFSCRPS::setBaseCalculo},
        {"setAliquota", &INFSCRPS::setAliquota},
        {"setValorLiquido", &INFSCRPS::setValorLiquido},
        {"setValorISSRetido", &INFSCRPS::setValorISSRetido},
        {"setDescontoCondic", &INFSCRPS::setDescontoCondic},
        {"setDescontoIncondic", &INFSCRPS::setDescontoIncondic},
        {"setDiscriminacao", &INFSCRPS::setDiscriminacao},
        {"setCodCNAE", &INFSCRPS::setCodCNAE},
        {"setCodTributacaoMunicipio", &INFSCRPS::setCodTributacaoMunicipio},
        {"setCodMunicipio", &INFSCRPS::setCodMunicipio},
        {"setItemListaServico", &INFSCRPS::setItemListaServico},
        {"setPrestadorCNPJ", &INFSCRPS::setPrestadorCNPJ},
        {"setPrestadorIM", &INFSCRPS::setPrestadorIM},
        {"setTomadorCNPJ", &INFSCRPS::setTomadorCNPJ},
        {"setTomadorCPF", &INFSCRPS::setTomadorCPF},
        {"setTomadorIM", &INFSCRPS::setTomadorIM},
        {"setTomadorRazaoSocial", &INFSCRPS::setTomadorRazaoSocial},
        {"setTomadorEndLogradouro", &INFSCRPS::setTomadorEndLogradouro},
        {"setTomadorEndNumero", &INFSCRPS::setTomadorEndNumero},
        {"setTomadorEndComplemento", &INFSCRPS::setTomadorEndComplemento},
        {"setTomadorEndBairro", &INFSCRPS::setTomadorEndBairro},
        {"setTomadorEndEstado", &INFSCRPS::setTomadorEndEstado},
        {"setTomadorEndCidade", &INFSCRPS::setTomadorEndCidade},
        {"setTomadorEndCEP", &INFSCRPS::setTomadorEndCEP},
        {"setTomadorTelefone", &INFSCRPS::setTomadorTelefone},
        {"setTomadorEmail", &INFSCRPS::setTomadorEmail},
        {"setAliquotaIR", &INFSCRPS::setAliquotaIR},
        {"setAliquotaINSS", &INFSCRPS::setAliquotaINSS},
    };
    return CSetters;
}

void Aplica(INFSCRPS &poRPS, const TSetter &pSetter, const QString &psValor)
{
    std::visit(
        [&](auto poSetter) {
            using TMetodo = decltype(poSetter);
            if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(const QString &)>)
                (poRPS.*poSetter)(psValor);
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(int)>)
                (poRPS.*poSetter)(psValor.toInt());
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(double)>)
                (poRPS.*poSetter)(psValor.toDouble());
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(bool)>)
                (poRPS.*poSetter)(psValor == QLatin1String("true"));
            else if constexpr (std::is_same_v<TMetodo, void (INFSCRPS::*)(quint8)>)
                (poRPS.*poSetter)(static_cast<quint8>(psValor.toInt()));
            else
                (poRPS.*poSetter)(static_cast<TNFSRegimeEspecialTribut>(psValor.toInt()));
        },
        pSetter);
}

// The groups the interface has no setter for, set through the RPS's own parts.
void AplicaGrupo(TNFSCRPS &poRPS, const QString &psNome, const QString &psValor)
{
    const QMap<QString, std::function<TNFSTipoSimples &()>> CCampos = {
        {"RpsSubstituido.Numero", [&]() -> TNFSTipoSimples & { return poRPS.RpsSubstituido().Numero(); }},
        {"RpsSubstituido.Serie", [&]() -> TNFSTipoSimples & { return poRPS.RpsSubstituido().Serie(); }},
        {"RpsSubstituido.Tipo", [&]() -> TNFSTipoSimples & { return poRPS.RpsSubstituido().Tipo(); }},
        {"Intermediario.RazaoSocial", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().RazaoSocial(); }},
        {"Intermediario.Cpf", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().CPFCNPJ().CPF(); }},
        {"Intermediario.Cnpj", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().CPFCNPJ().CNPJ(); }},
        {"Intermediario.InscricaoMunicipal", [&]() -> TNFSTipoSimples & { return poRPS.IntermediarioServico().InscricaoMunicipal(); }},
        {"ConstrucaoCivil.CodigoObra", [&]() -> TNFSTipoSimples & { return poRPS.ConstrucaoCivil().CodigoObra(); }},
        {"ConstrucaoCivil.Art", [&]() -> TNFSTipoSimples & { return poRPS.ConstrucaoCivil().Art(); }},
    };
    ASSERT_TRUE(CCampos.contains(psNome)) << "campo desconhecido: " << psNome.toStdString();
    CCampos.value(psNome)().SetValor(psValor);
}

QString EscreveRPS(const QMap<QString, QString> &paValores)
{
    TNFSCRPS loRPS(paValores.value("versao").toDouble());
    for (auto liValor = paValores.cbegin(); liValor != paValores.cend(); ++liValor) {
        if (liValor.key() == QLatin1String("setDataEmissao"))
            loRPS.setDataEmissao(Funcoes_Data::QDateTimeToDateTime(
                QDateTime::fromString(liValor.value(), Qt::ISODate)));
        else if (Setters().contains(liValor.key()))
            Aplica(loRPS, Setters().value(liValor.key()), liValor.value());
        else if (liValor.key().contains('.'))
            AplicaGrupo(loRPS, liValor.key(), liValor.value());
    }
    return loRPS.AsXML(paValores.value("prefixo"));
}

QString EscreveCancelamento(const QMap<QString, QString> &paValores)
{
    TNFSCPedidoCancelamento loPedido(paValores.value("versao").toDouble());
    TNFSCIdentificacaoNfse &loNfse = loPedido.InfPedidoCancelamento().IdentificacaoNfse();
    loNfse.Numero().SetValor(paValores.value("Numero"));
    loNfse.CNPJ().SetValor(paValores.value("Cnpj"));
    loNfse.InscricaoMunicipal().SetValor(paValores.value("InscricaoMunicipal"));
    loNfse.CodigoMunicipio().SetValor(paValores.value("CodigoMunicipio"));
    loPedido.InfPedidoCancelamento().CodCancelamento().SetValor(paValores.value("CodigoCancelamento"));
    return loPedido.AsXML(paValores.value("prefixo"));
}

class TCasoGolden : public testing::TestWithParam<QString> {};

TEST_P(TCasoGolden, EscreveOsBytesEsperados)
{
    const QMap<QString, QString> laValores = LeEntrada(GetParam());
    const QString lsEscrito = laValores.value("documento") == QLatin1String("cancelamento")
                                  ? EscreveCancelamento(laValores)
                                  : EscreveRPS(laValores);
    QString lsEsperado = QString::fromUtf8(LeArquivo(CPastaCasos + '/' + GetParam() + "/saida.xml"));
    lsEsperado.remove('\n');
    EXPECT_FALSE(lsEscrito.contains('\n'));
    EXPECT_EQ(lsEscrito, lsEsperado);
}

INSTANTIATE_TEST_SUITE_P(RPS, TCasoGolden,
                         testing::ValuesIn(QDir(CPastaCasos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)),
                         [](const testing::TestParamInfo<QString> &pInfo) {
                             return pInfo.param.toStdString();
                         });

// The fully filled version-3 RPS, wrapped in a test element of the schema's RPS type (one
// InfRps and an optional signature), validates against the committed types schema.
TEST(TNFSCRPS, VersaoTresCompletaValidaNoSchema)
{
    const QString lsRps = EscreveRPS(LeEntrada(QStringLiteral("v3_completo")));
    const QByteArray laDocumento =
        ("<teste:Rps xmlns:teste=\"urn:gxr:teste:rps\" xmlns:tipos=\"" + CNamespaceTipos + "\">"
         + lsRps + "</teste:Rps>")
            .toUtf8();
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(laDocumento);
    const TkvSchemaXML loSchema(QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/schemas/rps_teste.xsd"),
                                QStringLiteral(GXR_SOURCE_DIR));
    EXPECT_EQ(loSchema.Valida(loDoc.Documento()), QStringList());

    // The schema is no rubber stamp: an RPS without its municipality code is refused.
    QString lsSemMunicipio = QString::fromUtf8(laDocumento);
    lsSemMunicipio.remove(QStringLiteral("<tipos:CodigoMunicipio>3547809</tipos:CodigoMunicipio>"));
    const TkvDocumentoXML loInvalido = TkvDocumentoXML::Le(lsSemMunicipio.toUtf8());
    EXPECT_FALSE(loSchema.Valida(loInvalido.Documento()).isEmpty());
}

} // namespace
