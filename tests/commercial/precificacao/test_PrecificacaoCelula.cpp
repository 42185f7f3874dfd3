// The cell editor and the material editor of the pricing sheet, opened from the docked view
// as joão: the input cards, the typed value by kind, the product list and its lookup, prices at
// markup with their floors, and nothing saved when the editor is left.
#include "PrecificacaoHospede.h"

#include "KOVADBGrid.h"
#include "KOVALookupNegocio.h"
#include "PROD_Produto.h"
#include "TelaTeste.h"
#include "kvCartoes.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"
#include "precificacao_EditaCelula.h"
#include "precificacao_EditaCelulaMat.h"
#include "precificacao_ModeloCelulas.h"
#include "precificacao_Visao.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {

// Lines 81 (priced at markup by the cell: 10 / 12 / 15 over a cost of 10) and 82 (at cost)
// configured for company 1 and listed by the materials cell; 83 listed but not configured; 84
// configured but not listed.
const char *const CsFixture = R"SQL(
INSERT INTO gxr.glb_menu (codmenu, constipo, descrmenu, comando) VALUES (9801, 55, 'Projetos', 'TdmPROP_Projetos');
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (9801, 3);
INSERT INTO gxr.cpro_linha (codlinha, descricao, percmkmin, percmkint, percmkide) VALUES
  (81, 'Limpeza', 0, 20, 50), (82, 'Descartáveis', 10, 20, 30), (83, 'Uniformes', 0, 0, 0), (84, 'Ferramentas', 0, 0, 0);
INSERT INTO gxr.cpro_linhaconfig (codlinha, codempresa) VALUES (81, 1), (82, 1), (84, 1);
INSERT INTO gxr.cpro_produto (codproduto, descricao, codlinha, custounitario) VALUES
  (901, 'Detergente', 81, 10), (902, 'Copo descartável', 82, 7), (903, 'Camisa', 83, 40), (904, 'Alicate', 84, 30);
INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo) VALUES (88, 'Editor');
INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, consdestaque, nomevariavel, formula) VALUES
  (881, NULL, 88, 1, 'Carga', 12, 40, 'CARGA', '[Horas=220;200;240*]'),
  (882, NULL, 88, 2, 'Materiais', 12, 40, 'MAT', '<TOTALLISTA>'),
  (883, NULL, 88, 3, 'Ajuste', 11, 40, 'AJUSTE', '10');
INSERT INTO gxr.prop_celulamaterial (codcelula, codlinha, constpuso, conspreco) VALUES
  (882, 81, NULL, 21), (882, 82, NULL, 20), (882, 83, NULL, 20);
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES (88, 1, 88, 46);
)SQL";

class TPrecificacaoCelulaTeste : public TPrecificacaoHospede {
protected:
    const char *Fixture() const override { return CsFixture; }

    TFGXR_Precificacao *Abre(bool pbSomenteLeitura = false)
    {
        TdmGXR_Precificacao *M = AbreModulo(88, pbSomenteLeitura);
        return M ? qobject_cast<TFGXR_Precificacao *>(M->FormPesq()) : nullptr;
    }
    // The cell's editor through the view's action, driven by pNaJanela.
    bool Edita(TFGXR_Precificacao &V, int piLinha, const std::function<void(TFPROP_Planilhas_EditaCelula &)> &pNaJanela)
    {
        V.tlCelulas->setCurrentIndex(V.tlCelulas->model()->index(piLinha, 0));
        return ComJanela<TFPROP_Planilhas_EditaCelula>([&] { V.actEditarCelula->trigger(); }, pNaJanela);
    }
    TdmGXR_Precificacao *Modulo(TFGXR_Precificacao *) const { return qobject_cast<TdmGXR_Precificacao *>(FoOwner.data()); }
};

TEST_F(TPrecificacaoCelulaTeste, EntradasComoCartoesVoltamParaAFormula)
{
    TFGXR_Precificacao *V = Abre();
    ASSERT_NE(V, nullptr);
    // Left without saving: nothing changes.
    EXPECT_TRUE(Edita(*V, 0, [&](TFPROP_Planilhas_EditaCelula &F) {
        EXPECT_TRUE(F.grParametros->isVisible());
        EXPECT_FALSE(F.grValor->isEnabled());  // kind 12: the formula gives the value
        EXPECT_FALSE(F.grProdutos->isVisible());
        EXPECT_FALSE(F.edFormulaAtualOper->isVisible());
        EXPECT_FALSE(F.crEntradasOper->isVisible());
        ASSERT_NE(F.crEntradas->CartaoAtual(), nullptr);
        auto *LpTitulo = F.crEntradas->CartaoAtual()->findChild<QLabel *>(QStringLiteral("vlTITULO"));
        ASSERT_NE(LpTitulo, nullptr);
        EXPECT_EQ(LpTitulo->text(), "Horas");
        auto *LpValor = qobject_cast<QDoubleSpinBox *>(F.crEntradas->Editor(QStringLiteral("VALOR")));
        ASSERT_NE(LpValor, nullptr);
        EXPECT_EQ(LpValor->text(), "220,00");
        EXPECT_TRUE(F.ActionGravar->isEnabled());
        // No cards added or removed.
        EXPECT_FALSE(F.crEntradas->Botao(TkvCartoes::nbInserir)->isVisible());
        EXPECT_FALSE(F.crEntradas->Botao(TkvCartoes::nbApagar)->isVisible());
        LpValor->setValue(230);
    }));
    const QString LsAntes = QStringLiteral("[Horas=220;200;240*] 220.00");
    const QString LsSQL = QStringLiteral("SELECT formulaatual || ' ' || valorcalc::numeric(12,2) FROM gxr.prop_planilhacelula "
                                         "WHERE codplanilha = 88 AND codcelula = 881");
    EXPECT_EQ(Banco(LsSQL), LsAntes);
    EXPECT_EQ(Modulo(V)->QVersaoCelulas->State(), dsBrowse);
    EXPECT_FALSE(Modulo(V)->dxMemFormula->Active());

    // Saved: the typed input is posted first and written back into the formula.
    EXPECT_TRUE(Edita(*V, 0, [&](TFPROP_Planilhas_EditaCelula &F) {
        qobject_cast<QDoubleSpinBox *>(F.crEntradas->Editor(QStringLiteral("VALOR")))->setValue(230);
        EXPECT_EQ(Modulo(V)->dxMemFormula->State(), dsEdit);
        EXPECT_EQ(Modulo(V)->dxMemFormula->FieldByName("VALOR").AsFloat(), 230);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible());
    }));
    // The blocking mark moves to the bounds as the write-back always writes it.
    EXPECT_EQ(Banco(LsSQL), "[Horas=230;200*;240] 230.00");
    // Back on the same cell, read again.
    EXPECT_EQ(Modulo(V)->QVersaoCelulas->FieldByName("CODCELULA").AsInteger(), 881);
    EXPECT_EQ(V->tlCelulas->model()->index(0, TkvModeloCelulas::ciTotal).data().toString(), "230,00");
}

TEST(PrecificacaoCelula, ValorDaEntradaComoOCartaoMostra)
{
    const std::pair<double, const char *> LaCasos[] = {
        {220, "220,00"}, {0.125, "0,125"}, {1234.5678, "1.234,5678"}, {-3.5, "-3,50"}, {0, "0,00"}};
    for (const auto &[LnValor, LsTexto] : LaCasos)
        EXPECT_EQ(TFPROP_Planilhas_EditaCelula::TextoEntrada(LnValor), QString::fromUtf8(LsTexto)) << LnValor;
}

TEST_F(TPrecificacaoCelulaTeste, MateriaisComPrecoPorMarkupEPisos)
{
    TFGXR_Precificacao *V = Abre();
    ASSERT_NE(V, nullptr);
    const auto LIncluiMaterial = [&](TFPROP_Planilhas_EditaCelula &F, const std::function<void(TFPROP_Planilhas_EditaCelulaMat &)> &pNaJanela) {
        return ComJanela<TFPROP_Planilhas_EditaCelulaMat>([&] { F.actIncluirProduto->trigger(); }, pNaJanela);
    };
    // Left without saving: the material in memory never reaches the database.
    EXPECT_TRUE(Edita(*V, 1, [&](TFPROP_Planilhas_EditaCelula &F) {
        EXPECT_TRUE(F.grProdutos->isVisible());
        EXPECT_TRUE(LIncluiMaterial(F, [&](TFPROP_Planilhas_EditaCelulaMat &M) {
            M.edProduto->SetEditValue(901);
            M.ActionGravar->trigger();
        }));
        EXPECT_EQ(F.grMateriais->DataSet()->RecordCount(), 1);
    }));
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_planilhacelulamat WHERE codplanilha = 88"), "0");

    EXPECT_TRUE(Edita(*V, 1, [&](TFPROP_Planilhas_EditaCelula &F) {
        EXPECT_TRUE(LIncluiMaterial(F, [&](TFPROP_Planilhas_EditaCelulaMat &M) {
            // Only the cell's lines configured for the company's head office.
            EXPECT_EQ(Chaves(*M.edProduto), QStringList({"902", "901"}));
            EXPECT_FALSE(M.btnDetalhes->isEnabled());
            // At markup (the cell prices line 81 by markup): the ideal price; else the unit cost.
            M.edProduto->SetEditValue(901);
            EXPECT_DOUBLE_EQ(M.edValorUnit->value(), 15.0);
            EXPECT_TRUE(M.btnDetalhes->isEnabled());
            // The product's record, read only.
            EXPECT_TRUE(ComJanela<TFPROD_Produto_Cadastro>([&] { M.btnDetalhes->click(); }, [&](TFPROD_Produto_Cadastro &P) {
                EXPECT_EQ(P.Campo("DESCRPRODUTO")->text(), "Detergente");
                EXPECT_EQ(P.Campo("DESCRLINHA")->text(), "Limpeza");
                EXPECT_FALSE(P.cxButtonGravar->isVisible());
                EXPECT_FALSE(P.GrupoCadastro()->isEnabled());
            }));
            M.edProduto->SetEditValue(902);
            EXPECT_DOUBLE_EQ(M.edValorUnit->value(), 7.0);
            M.edProduto->SetEditValue(901);
            M.edQuantidade->setValue(3);
            // Above the minimum (10) but below the intermediate price (12): refused.
            {
                TkvRoteiroMensagens LRoteiro;
                M.edValorUnit->setValue(11);
                M.ActionGravar->trigger();
                ASSERT_EQ(LRoteiro.Mensagens().size(), 1u);
                EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(
                    "O valor informado é inferior ao valor parametrizado, favor corrigir o valor antes de gravar."))
                    << LRoteiro.Ultima().sTexto.toStdString();
                EXPECT_TRUE(M.isVisible());
                M.edValorUnit->setValue(9);
                M.ActionGravar->trigger();
                ASSERT_EQ(LRoteiro.Mensagens().size(), 2u);
                EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("inferior ao valor mínimo parametrizado"));
            }
            M.edValorUnit->setValue(12);
            Foto(M, "material_edicao");
            M.ActionGravar->trigger();
            EXPECT_FALSE(M.isVisible());
        }));
        Foto(F, "celula_edicao");
        F.ActionGravar->trigger();
    }));
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws(' ', codproduto, quantidade::numeric(9,2), valorunit::numeric(12,2), "
                    "valormkupmi::numeric(12,2), valormkupin::numeric(12,2), valormkupid::numeric(12,2)), ',') "
                    "FROM gxr.prop_planilhacelulamat WHERE codplanilha = 88"),
              "901 3.00 12.00 10.00 12.00 15.00");
    EXPECT_EQ(V->tlCelulas->model()->index(1, TkvModeloCelulas::ciTotal).data().toString(), "36,00");
}

TEST_F(TPrecificacaoCelulaTeste, SomenteLeituraSoMostra)
{
    TFGXR_Precificacao *V = Abre(true);
    ASSERT_NE(V, nullptr);
    EXPECT_TRUE(Edita(*V, 2, [&](TFPROP_Planilhas_EditaCelula &F) {
        EXPECT_FALSE(F.ActionGravar->isEnabled());
        EXPECT_FALSE(F.actIncluirProduto->isEnabled());
        EXPECT_FALSE(F.GrupoCadastro()->isEnabled());
        EXPECT_EQ(F.crEntradas->Editor(QStringLiteral("VALOR")), nullptr);
    }));
    EXPECT_EQ(Modulo(V)->QVersaoCelulas->State(), dsBrowse);
    // Kind 11 on an editable sheet: the value may be typed.
    V = Abre(false);
    EXPECT_TRUE(Edita(*V, 2, [&](TFPROP_Planilhas_EditaCelula &F) { EXPECT_TRUE(F.grValor->isEnabled()); }));
}

}  // namespace
