// The equipment editor opened from the docked view's equipment tab as joão: the equipment
// offered, prices and amortisation from the product chosen, clearing it, and the stored row
// with its item number and its monthly amortisation in the grid.
#include "PrecificacaoHospede.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "PROD_Produto.h"
#include "TelaTeste.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"
#include "precificacao_EditaEqpto.h"
#include "precificacao_Visao.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Lines 71 (priced at ideal markup by the model) and 72 (at cost) are the model's equipment
// lines configured for company 1; 73 is configured but not the model's; 701 is inactive.
const char *const CsFixture = R"SQL(
INSERT INTO gxr.glb_menu (codmenu, constipo, descrmenu, comando) VALUES (9801, 55, 'Projetos', 'TdmPROP_Projetos');
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (9801, 3);
INSERT INTO gxr.cpro_linha (codlinha, descricao, percmkmin, percmkint, percmkide) VALUES
  (71, 'Andaimes', 10, 20, 50), (72, 'Máquinas', 10, 20, 50), (73, 'Ferramentas', 0, 0, 0);
INSERT INTO gxr.cpro_linhaconfig (codlinha, codempresa) VALUES (71, 1), (72, 1), (73, 1);
INSERT INTO gxr.cpro_produto (codproduto, descricao, codinterno, codlinha, custounitario, preco, mesesdeprcomercial,
    percmanutencaocml, conssituacao) VALUES
  (701, 'Andaime antigo', 'A0', 71, 90, NULL, 12, 1, 257),
  (702, 'Andaime tubular', 'A1', 71, 100, NULL, 24, 2.5, 256),
  (703, 'Betoneira', 'B1', 72, 80, 1500, 7, 3, 256),
  (704, 'Alicate', 'F1', 73, 30, NULL, 12, 0, 256);
INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo, conspermiteequipto) VALUES (87, 'Equipamentos', 1);
INSERT INTO gxr.prop_modeloequipto (codmodelo, codlinha, constpuso, conspreco) VALUES (87, 71, NULL, 21), (87, 72, NULL, 20);
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES (87, 1, 87, 46);
)SQL";

class TPrecificacaoEquipamentoTeste : public TPrecificacaoHospede {
protected:
    const char *Fixture() const override { return CsFixture; }

};

TEST_F(TPrecificacaoEquipamentoTeste, IncluiPelaAbaComPrecoEAmortizacao)
{
    TdmGXR_Precificacao *M = AbreModulo(87, false);
    ASSERT_NE(M, nullptr);
    auto *V = qobject_cast<TFGXR_Precificacao *>(M->FormPesq());
    ASSERT_NE(V, nullptr);
    V->lgPrecificacao->setCurrentWidget(V->tabEquipamento);
    const auto LValores = [](TFPROP_Planilhas_EditaEquip &E) {
        return QList<double>({E.edValor->value(), E.edValorMkUpMi->value(), E.edValorMkUpIn->value(), E.edValorMkUpId->value(),
                              E.edMesesDepreciacao->value(), E.edAmortizacao->value(), E.edPercManutencao->value()});
    };
    EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaEquip>([&] { V->actEqptoIncluir->trigger(); }, [&](TFPROP_Planilhas_EditaEquip &E) {
        // Active products of the model's lines configured for the company, by name.
        EXPECT_EQ(Chaves(*E.edEquipamento), QStringList({"702", "703"}));
        EXPECT_FALSE(E.edDescricaoEspecial->isVisible());
        EXPECT_FALSE(E.btnDetalhes->isEnabled());
        // A fixed price is the value and all three prices.
        E.edEquipamento->SetEditValue(703);
        EXPECT_EQ(LValores(E), QList<double>({1500, 1500, 1500, 1500, 7, 14.2857, 3}));
        // Line 71 priced at ideal markup: 100 + 50 %.
        E.edEquipamento->SetEditValue(702);
        EXPECT_EQ(LValores(E), QList<double>({150, 110, 120, 150, 24, 4.1667, 2.5}));
        E.edAlimentacao->SetEditValue(2);
        E.edValorAlimentacao->setValue(30);
        // Cleared: no prices, no amortisation; months, maintenance and feeding stay.
        E.edEquipamento->SetEditValue(QVariant());
        EXPECT_EQ(LValores(E), QList<double>({0, 0, 0, 0, 24, 0, 2.5}));
        EXPECT_EQ(E.edAlimentacao->EditValue().toInt(), 2);
        EXPECT_DOUBLE_EQ(E.edValorAlimentacao->value(), 30.0);
        EXPECT_FALSE(E.btnDetalhes->isEnabled());
        E.edEquipamento->SetEditValue(702);
        // The months move the amortisation.
        E.edMesesDepreciacao->setValue(0);
        EXPECT_DOUBLE_EQ(E.edAmortizacao->value(), 0.0);
        E.edMesesDepreciacao->setValue(24);
        EXPECT_DOUBLE_EQ(E.edAmortizacao->value(), 4.1667);
        EXPECT_TRUE(E.btnDetalhes->isEnabled());
        EXPECT_TRUE(ComJanela<TFPROD_Produto_Cadastro>([&] { E.btnDetalhes->click(); }, [&](TFPROD_Produto_Cadastro &P) {
            EXPECT_EQ(P.Campo("DESCRPRODUTO")->text(), "Andaime tubular");
            EXPECT_FALSE(P.cxButtonGravar->isVisible());
        }));
        E.edQuantidade->setValue(2);
        Foto(E, "equipamento_edicao");
        E.ActionGravar->trigger();
        EXPECT_FALSE(E.isVisible());
    }));
    EXPECT_TRUE(ComJanela<TFPROP_Planilhas_EditaEquip>([&] { V->actEqptoIncluir->trigger(); }, [&](TFPROP_Planilhas_EditaEquip &E) {
        E.edEquipamento->SetEditValue(703);
        E.edQuantidade->setValue(1);
        E.ActionGravar->trigger();
    }));
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws(' ', coditem, codproduto, quantidade::numeric(9,2), valor::numeric(12,2), "
                    "valormkupmi::numeric(12,2), valormkupid::numeric(12,2), mesesdepreciacao, percmanutencao::numeric(9,2), "
                    "consalimentacao, valoralimentacao::numeric(12,2)), ',' ORDER BY coditem) "
                    "FROM gxr.prop_planilhaequip WHERE codplanilha = 87"),
              "1 702 2.00 150.00 110.00 150.00 24 2.50 2 30.00,2 703 1.00 1500.00 1500.00 1500.00 7 3.00");
    // 2 × 150 × 4,1667 % = 12,50; 1 × 1.500 × 14,2857 % = 214,29.
    ASSERT_EQ(M->QVersaoEquip->RecordCount(), 2);
    M->QVersaoEquip->First();
    EXPECT_EQ(M->QVersaoEquip->FieldByName("VALORAMORTIZACAO").AsString(), "12,50");
    EXPECT_EQ(M->QVersaoEquip->FieldByName("ALIMENTACAO").AsString(), "COMBUSTÍVEL");
    EXPECT_EQ(V->grEqpto->Rodape()->Texto(QStringLiteral("VALORAMORTIZACAO")), "226,79");
    // Read again after each save, the grid keeps its columns: the feeding by name, the row's
    // other fields hidden.
    const auto LOculta = [V](const char *psCampo) { return V->grEqpto->isColumnHidden(V->grEqpto->Coluna(QLatin1String(psCampo))); };
    EXPECT_FALSE(LOculta("ALIMENTACAO"));
    for (const char *LsCampo : {"CONSALIMENTACAO", "CODPLANILHA", "DESCRICAOESPECIAL", "CODITEM"})
        EXPECT_TRUE(LOculta(LsCampo)) << LsCampo;
    FpHost->resize(1100, 420);
    Foto(*FpHost, "equipamento_aba");
}

}  // namespace
