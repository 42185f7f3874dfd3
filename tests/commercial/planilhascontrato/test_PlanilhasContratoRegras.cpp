// The contract sheets' screen rules without a screen: which actions the focused sheet and
// version allow (sheet 140/141/142 or the summary row, version current, older or the
// simulation), the pricing's input, and the report variables of an issued or simulated invoice.
#include "kvPlanilhasContrato.h"

#include <gtest/gtest.h>

using namespace kvPlanilhasContrato;

namespace {

// Alterar, Excluir, Aprovar, Nova versão/Reajuste/Simulação, Tornar operacional, Cancelar
// simulação, Retornar, Copiar comercial, pricing takes input, card shown.
std::string Acoes(const THabilitacao &H)
{
    std::string Ls;
    for (bool Lb : {H.bAlterar, H.bExcluir, H.bAprovar, H.bNovaVersao, H.bTornarOperacional, H.bCancelarSimulacao,
                    H.bRetornar, H.bCopiarComercial, H.bPrecificacaoEditavel, H.bDetalhesVisivel})
        Ls += Lb ? '1' : '0';
    EXPECT_EQ(H.bNovaVersao, H.bReajuste);
    EXPECT_EQ(H.bNovaVersao, H.bSimulacao);
    return Ls;
}

enum TVersao { vAtual, vAnterior, vSimulacao, vNenhuma };

TEstado Estado(qint64 piCodigo, int piSituacao, TVersao peVersao, bool pbEditar = true, bool pbDireitos = true)
{
    TEstado E;
    E.bPodeEditar = pbEditar;
    E.bListaAberta = E.bPlanilhaAberta = E.bVersoesAbertas = true;
    E.iSituacaoLista = piSituacao;
    const bool LbResumo = piSituacao == CiResumo;
    E.iCodigoPlanilha = LbResumo ? 0 : piCodigo;
    E.iSituacaoPlanilha = LbResumo ? 0 : piSituacao;
    E.bTemVersao = peVersao != vNenhuma;
    E.iVersao = peVersao == vSimulacao ? -1 : peVersao == vAnterior ? 1 : 2;
    E.bVersaoAtual = peVersao == vAtual;
    E.bAcessoExcluir = E.bAcessoRetornar = pbDireitos;
    return E;
}

}  // namespace

TEST(PlanilhasContratoRegras, AcoesPorSituacaoEVersao)
{
    const struct {
        qint64 iCodigo;
        int iSituacao;
        TVersao eVersao;
        const char *sEsperado;
    } LaCasos[] = {
        {901, CiElaborando, vAtual, "1110001111"},
        {901, CiElaborando, vAnterior, "1110001101"},
        {901, CiElaborando, vSimulacao, "1110111111"},
        {902, CiAprovada, vAtual, "1101001101"},
        {902, CiAprovada, vAnterior, "1101001101"},
        {902, CiAprovada, vSimulacao, "1101111111"},
        {903, CiCancelada, vAtual, "1100001101"},
        {903, CiCancelada, vAnterior, "1100001101"},
        {903, CiCancelada, vSimulacao, "1100111111"},
        // The summary row selects no sheet and no version: only the copy is offered.
        {CiCodigoResumo, CiResumo, vNenhuma, "0000000101"},
        // A sheet that reached the summary's code is still a sheet.
        {CiCodigoResumo, CiAprovada, vAtual, "1101001101"},
    };
    for (const auto &C : LaCasos) {
        SCOPED_TRACE(std::to_string(C.iCodigo) + "/" + std::to_string(C.iSituacao) + "/" + std::to_string(C.eVersao));
        EXPECT_EQ(Acoes(Habilita(Estado(C.iCodigo, C.iSituacao, C.eVersao))), C.sEsperado);
    }
}

TEST(PlanilhasContratoRegras, DireitosEEdicao)
{
    // Without the grants deleting and returning are neither shown nor enabled.
    const THabilitacao LSem = Habilita(Estado(902, CiAprovada, vAtual, true, false));
    EXPECT_FALSE(LSem.bExcluirVisivel || LSem.bExcluir || LSem.bRetornarVisivel || LSem.bRetornar);
    const THabilitacao LCom = Habilita(Estado(902, CiAprovada, vAtual, true, true));
    EXPECT_TRUE(LCom.bExcluirVisivel && LCom.bExcluir && LCom.bRetornarVisivel && LCom.bRetornar);
    // Where the module allows no edit, only returning (its own grant) stays, and no pricing
    // takes input, not even the simulation's.
    EXPECT_EQ(Acoes(Habilita(Estado(901, CiElaborando, vAtual, false))), "0000001001");
    EXPECT_EQ(Acoes(Habilita(Estado(902, CiAprovada, vSimulacao, false))), "0000001001");
    // Before the list opens nothing is offered.
    EXPECT_EQ(Acoes(Habilita(TEstado())), "0000000000");
}

TEST(PlanilhasContratoRegras, VariaveisDosRelatorios)
{
    TRelatorio D;
    D.vCodProposta = 902;
    D.vCodPlanilha = 17;
    D.iEmpresa = 1;
    D.vCodNota = 7;
    D.vCodNotaSimulada = QVariant();
    EXPECT_EQ(VariavelRelatorio(D, "vsCondicao").toString(), "AND CodNota = 7");
    EXPECT_EQ(VariavelRelatorio(D, "VSTABELANF").toString(), "vw_sfct_nota");
    EXPECT_EQ(VariavelRelatorio(D, "vsTabelaNFIT").toString(), "vw_sfct_notaitem");
    EXPECT_EQ(VariavelRelatorio(D, "piCodProposta").toInt(), 902);
    EXPECT_EQ(VariavelRelatorio(D, "viCodPlanilha").toInt(), 17);
    EXPECT_EQ(VariavelRelatorio(D, "viMostraDialogo").toString(), "0");
    EXPECT_EQ(VariavelRelatorio(D, "viCodEmpresa").toInt(), 1);
    EXPECT_FALSE(VariavelRelatorio(D, "outra").isValid());
    D.vCodNota = QVariant();
    D.vCodNotaSimulada = 55;
    EXPECT_EQ(VariavelRelatorio(D, "vsCondicao").toString(), "AND CodNota = 55");
    EXPECT_EQ(VariavelRelatorio(D, "vsTabelaNF").toString(), "vw_ctcl_simulanota");
    EXPECT_EQ(VariavelRelatorio(D, "vsTabelaNFIT").toString(), "vw_ctcl_simulanota");
    // Only a number reaches the condition: a text becomes NULL, never SQL.
    D.vCodNotaSimulada = QStringLiteral("1 OR 1=1");
    EXPECT_EQ(VariavelRelatorio(D, "vsCondicao").toString(), "AND CodNota = NULL");
    D.vCodNotaSimulada = QVariant();
    EXPECT_EQ(VariavelRelatorio(D, "vsCondicao").toString(), "AND CodNota = NULL");
}
