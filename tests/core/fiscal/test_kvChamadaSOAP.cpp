/*
 * Runs TkvChamadaSOAP::Resposta over a table of returned Bodies and checks the text it takes out
 * of each. The test body asks for the same names, enviarResponse and outputXML, in each case, so
 * the cases differ only in the Body, the SOAP style and the expected text.
 */
#include "kvChamadaSOAP.h"

#include <gtest/gtest.h>

namespace {

// sNome also becomes part of the test's name, so it must be unique and hold only letters and
// digits.
struct TCasoResposta {
    const char *sNome;
    const char *sCorpo;
    TkvEstiloSOAP eEstilo;
    const char *sEsperado;
};

// GoogleTest finds this by argument type; without it, a failing case would be shown as raw bytes.
void PrintTo(const TCasoResposta &pCaso, std::ostream *poSaida)
{
    *poSaida << pCaso.sNome;
}

class TRespostaSOAP : public testing::TestWithParam<TCasoResposta> {};

// The reply text of a returned Body: the reply element's child (document) or its first child
// (RPC, whatever its name); what is missing reads empty; what is not XML comes back as it is.
TEST_P(TRespostaSOAP, TextoDaResposta)
{
    const TCasoResposta &lCaso = GetParam();
    EXPECT_EQ(TkvChamadaSOAP::Resposta(lCaso.sCorpo, lCaso.eEstilo, QStringLiteral("enviarResponse"),
                                       QStringLiteral("outputXML")),
              QString::fromUtf8(lCaso.sEsperado));
}

// "Documento" shows the prefix ignored and the escaped text unescaped once: &lt;Ok/&gt; becomes
// <Ok/>. "OutroElemento" has the right child under the wrong reply element and so reads empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, TRespostaSOAP,
    testing::Values(
        TCasoResposta{"Documento",
                      "<n:enviarResponse xmlns:n=\"urn:x\"><n:outro>a</n:outro><n:outputXML>&lt;Ok/&gt; ç</n:outputXML>"
                      "</n:enviarResponse>",
                      TkvEstiloSOAP::Documento, "<Ok/> ç"},
        TCasoResposta{"DocumentoSemFilho", "<enviarResponse><outro>a</outro></enviarResponse>",
                      TkvEstiloSOAP::Documento, ""},
        TCasoResposta{"OutroElemento", "<consultarResponse><outputXML>a</outputXML></consultarResponse>",
                      TkvEstiloSOAP::Documento, ""},
        TCasoResposta{"RPC", "<n:enviarResponse xmlns:n=\"urn:x\"><enviarReturn>&lt;Ok/&gt;</enviarReturn></n:enviarResponse>",
                      TkvEstiloSOAP::RPCCodificado, "<Ok/>"},
        TCasoResposta{"RPCSemValor", "<enviarResponse/>", TkvEstiloSOAP::RPCLiteral, ""},
        TCasoResposta{"NaoXML", "Servico em manutencao", TkvEstiloSOAP::RPCCodificado, "Servico em manutencao"}),
    [](const testing::TestParamInfo<TCasoResposta> &pInfo) { return std::string(pInfo.param.sNome); });

} // namespace
