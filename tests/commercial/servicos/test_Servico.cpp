// "Serviços" driven offscreen as joão (group OPERAÇÕES): a new type shows its defaults and is
// saved through SERVICOCAD (deletes: test_ServicoBanco).
#include "RegistroTeste.h"

#include "Servico.h"
#include "Servico_Cadastro.h"
#include "Servico_Pesquisa.h"

#include "FORMBaseCadastro.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

class TTiposServico : public TRegistroTeste<TdmCTCL_Servico, TFCTCL_Servico> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        AbreLista(QStringLiteral("joao"), "TdmCTCL_Servico", 393, QSize(1100, 400));
    }
};

TEST_F(TTiposServico, NovoTipoComPadroesGravado)
{
    TPessoaTeste::NaJanela<TFCTCL_Servico_Cadastro>(
        [&](TFCTCL_Servico_Cadastro &F) {
            EXPECT_EQ(F.edCodServico->text(), "-1");
            EXPECT_EQ(F.edPercINSS->value(), 11.0);
            EXPECT_EQ(F.edPercIRRF->value(), 1.0);
            EXPECT_EQ(F.cbCalcSocial->Valor(), "1");
            EXPECT_EQ(F.cbLiberadoOS->Valor(), "1");
            EXPECT_EQ(F.cbFixarMatriz->Valor(), "0");
            EXPECT_EQ(F.edCSTPIS->text(), "300");
            EXPECT_EQ(F.edCSTCOFINS->text(), "300");
            QTest::keyClicks(F.edNomeServico, QStringLiteral("JARDINAGEM"));
            F.edTextoNota->setText(QStringLiteral("Serviços de jardinagem"));
            TPessoaTeste::Foto(F, "servico-inclusao");
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', nomeservico, percinss, percirrf, conscstpis, consliberadoos) "
                                   "FROM gxr.ctcl_servico WHERE codservico > 100"))
                  .trimmed(),
              "JARDINAGEM|11|1|300|1");
}

}  // namespace
