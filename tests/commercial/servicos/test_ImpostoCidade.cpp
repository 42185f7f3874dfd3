// "ISS por Cidade" driven offscreen as joão (group OPERAÇÕES): the three choices of "Dados a
// mostrar:" and none, a first edit's proposal, a fixed-ISS city without rates, and a rate the
// city never had saved with the city in one commit (a refused one saves neither).
#include "RegistroTeste.h"

#include "impostoCidade.h"
#include "impostoCidade_Cadastro.h"
#include "impostoCidade_Pesquisa.h"

#include "KOVADBGrid.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QScrollBar>

namespace {

class TCidadesISS : public TRegistroTeste<TdmCTCL_ImpostoCidade, TFCTCL_ImpostoCidade> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        AbreLista(QStringLiteral("joao"), "TdmCTCL_ImpostoCidade", 395, QSize(1000, 560));
    }
    // As the user does: the filter removed, the choice made, filtered again.
    void Escolhe(int piEscolha)
    {
        Lista->ActionRemoverFiltro->trigger();
        Lista->cbDadosMostrar->setCurrentIndex(piEscolha);
        Lista->ActionFiltrar->trigger();
    }
    int Cidades() const { return Modulo->QPesquisa->RecordCount(); }
};

TEST_F(TCidadesISS, DadosAMostrarENenhumaEscolhaMantemAUltima)
{
    EXPECT_EQ(Cidades(), 2) << "the configured cities at first: São Paulo and Campinas";
    // Rio configured too: three configured, two with addresses (São Paulo, Campinas), four in all.
    Banco("UPDATE gxr.glb_estadocidade SET dtrevisaolei = '2025-02-01' WHERE codestadocidade = 3304557");
    const int LiParametrizadas = 3, LiComEndereco = 2, LiTodas = 4;
    const struct {
        int iEscolha, iCidades;
    } LCasos[] = {{2, LiTodas}, {-1, LiTodas}, {1, LiComEndereco}, {-1, LiComEndereco}, {0, LiParametrizadas}, {2, LiTodas}};
    for (const auto &C : LCasos) {
        Escolhe(C.iEscolha);
        EXPECT_EQ(Cidades(), C.iCidades) << C.iEscolha;
    }
    EXPECT_FALSE(Lista->ActionNovo->isEnabled());
    EXPECT_FALSE(Lista->PermiteApagar(Lista->Grade()->currentIndex()));
}

TEST_F(TCidadesISS, PrimeiraEdicaoPropoeImpostoFixoSemAliquotas)
{
    Escolhe(2);
    Foca("CODESTADOCIDADE", 3304557);    // Rio de Janeiro, never configured
    NaForma<TFCTCL_ImpostoCidade_Cadastro>(
        [&](TFCTCL_ImpostoCidade_Cadastro &F) {
            EXPECT_EQ(F.cbImpostoFixo->Valor(), "1");
            EXPECT_EQ(F.cbDeduzISS->Valor(), "1");
            EXPECT_EQ(F.edAliquotaMaxima->value(), 5.0);
            EXPECT_FALSE(F.grpServicos->isVisibleTo(&F)) << "a fixed ISS has no rates";
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // Campinas charges a fixed ISS: no rate listed under it; São Paulo lists every item in use.
    Foca("CODESTADOCIDADE", 3509502);
    Modulo->AbreImpostos();
    EXPECT_EQ(Modulo->QPesqImpostos->RecordCount(), 0);
    Foca("CODESTADOCIDADE", 3550308);
    Modulo->AbreImpostos();
    EXPECT_EQ(Modulo->QPesqImpostos->RecordCount(), 3);
    Lista->Grade()->horizontalScrollBar()->setValue(0);
    TPessoaTeste::Foto(*Lista, "iss-cidades");
}

TEST_F(TCidadesISS, AliquotaNuncaGravadaSalvaComACidade)
{
    Foca("CODESTADOCIDADE", 3550308);
    NaForma<TFCTCL_ImpostoCidade_Cadastro>(
        [&](TFCTCL_ImpostoCidade_Cadastro &F) {
            ASSERT_TRUE(F.grpServicos->isVisibleTo(&F));
            TkvOracleDataSet &LAliquotas = *Modulo->QPesqImpostos;
            ASSERT_EQ(LAliquotas.RecordCount(), 3);
            TkvModeloGrade &LModelo = *F.grServicos->Modelo();
            const int LiColuna = F.grServicos->Coluna(QStringLiteral("ALIQUOTAISS"));
            int LiLinha = -1;
            for (int i = 0; i < LAliquotas.RecordCount(); ++i)
                if (LAliquotas.ValorCelula(i, LAliquotas.FieldByName(QStringLiteral("CODLCP116")).Index()).toInt() == 1703)
                    LiLinha = i;
            ASSERT_GE(LiLinha, 0);
            EXPECT_TRUE(LAliquotas.ValorCelula(LiLinha, LAliquotas.FieldByName(QStringLiteral("ALIQUOTAISS")).Index()).isNull());
            const QModelIndex LCelula = LModelo.IndiceDaLinha(LiLinha, LiColuna);
            EXPECT_TRUE(LModelo.flags(LCelula) & Qt::ItemIsEditable);
            F.grServicos->setCurrentIndex(LCelula);
            F.edAliquotaMaxima->setValue(4);
            // A refused rate keeps the city unsaved and the form as typed.
            ASSERT_TRUE(LModelo.setData(LCelula, 101.0, Qt::EditRole));
            F.ActionGravar->trigger();
            ASSERT_TRUE(F.isVisible());
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Alíquota de ISS inválida.")) << Roteiro.Ultima().sTexto.toStdString();
            EXPECT_EQ(Banco("SELECT aliquotamaxima::float FROM gxr.glb_estadocidade WHERE codestadocidade = 3550308").trimmed(), "5");
            EXPECT_EQ(F.edAliquotaMaxima->value(), 4.0);
            ASSERT_TRUE(LModelo.setData(LCelula, 3.5, Qt::EditRole));
            TPessoaTeste::Foto(F, "iss-cidade-edicao");
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Banco("SELECT aliquotamaxima::float || '/' || (SELECT aliquotaiss::float FROM gxr.ctcl_issporcidadelcp116 "
                    "WHERE codestadocidade = 3550308 AND codlcp116 = 1703) FROM gxr.glb_estadocidade "
                    "WHERE codestadocidade = 3550308")
                  .trimmed(),
              "4/3.5");
}

}  // namespace
