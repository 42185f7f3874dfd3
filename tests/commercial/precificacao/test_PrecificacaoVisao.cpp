// The pricing sheet's view docked in a host screen, as the demo user joão: the tabs each
// model allows, the cells' styles, the total typed in place on kind-11 cells only, what a
// read-only sheet still offers, and the totals pulled from the attached workbook of a sheet of
// formula kind 47.
#include "PrecificacaoHospede.h"

#include "KOVADBGrid.h"
#include "PastaXlsxTeste.h"
#include "kvOracleDataSet.h"
#include "kvPlanilhaVisual.h"
#include "kvRoteiroMensagens.h"
#include "precificacao.h"
#include "precificacao_ModeloCelulas.h"
#include "precificacao_Visao.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Models 81-84 with every combination of staffing and equipment; model 85 takes totals from the
// attached workbook (kind 47). Sheets of company 1 numbered as their models; sheet 86 is laid
// out from model 85 but priced by formulas (46) with a workbook attached all the same.
const char *const CsFixture = R"SQL(
INSERT INTO gxr.glb_menu (codmenu, constipo, descrmenu, comando) VALUES (9801, 55, 'Projetos', 'TdmPROP_Projetos');
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (9801, 3);
INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo, conspermitequadro, conspermiteequipto) VALUES
  (81, 'Nenhum', 0, 0), (82, 'Quadro', 1, 0), (83, 'Equipamentos', 0, 1), (84, 'Ambos', 1, 1), (85, 'Planilha', 0, 0);
INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, consdestaque, nomevariavel, formula) VALUES
  (811, NULL, 81, 1, 'Valor', 11, 40, 'V81', '1'), (821, NULL, 82, 1, 'Valor', 11, 40, 'V82', '1'),
  (831, NULL, 83, 1, 'Valor', 11, 40, 'V83', '1'), (841, NULL, 84, 1, 'Valor', 11, 40, 'V84', '1'),
  (851, NULL, 85, 1, 'Da planilha', 12, 40, 'PLAN', 'b3'),
  (852, NULL, 85, 2, 'Linha vazia', 12, 40, 'VAZIA', 'C9'),
  (853, NULL, 85, 3, 'Dobro', 12, 43, 'DOBRO', '{PLAN} * 2');
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES
  (81, 1, 81, 46), (82, 1, 82, 46), (83, 1, 83, 46), (84, 1, 84, 46), (85, 1, 85, 47), (86, 1, 85, 47), (87, 1, 81, 47);
UPDATE gxr.prop_planilhacelula SET valorcalc = 5 WHERE codplanilha IN (85, 86) AND codcelula = 852;
UPDATE gxr.prop_planilha SET constpformula = 46 WHERE codplanilha = 86;
)SQL";

class TPrecificacaoVisaoTeste : public TPrecificacaoHospede {
protected:
    const char *Fixture() const override { return CsFixture; }
    void Prepara() override
    {
        // The workbook: B3 holds 123.45, row 9 is empty.
        const QByteArray LsPasta = PastaXlsx([](lxw_workbook *poPasta) {
            lxw_worksheet *LpFolha = workbook_add_worksheet(poPasta, "Preço");
            worksheet_write_string(LpFolha, 0, 0, "Planilha do cliente", nullptr);
            worksheet_write_number(LpFolha, 2, 1, 123.45, nullptr);
            worksheet_write_number(LpFolha, 3, 1, 7, nullptr);
        });
        FpP->Psql(QStringLiteral("UPDATE gxr.prop_planilha SET planilhaanexa = decode('%1', 'hex') WHERE codplanilha IN (85, 86)")
                      .arg(QString::fromLatin1(LsPasta.toHex())));
    }

    TFGXR_Precificacao *Abre(int piPlanilha, bool pbSomenteLeitura = false)
    {
        TdmGXR_Precificacao *LpModulo = AbreModulo(piPlanilha, pbSomenteLeitura);
        return LpModulo ? qobject_cast<TFGXR_Precificacao *>(LpModulo->FormPesq()) : nullptr;
    }
    TdmGXR_Precificacao *Modulo() const { return qobject_cast<TdmGXR_Precificacao *>(FoOwner.data()); }
    static QStringList Abas(const TFGXR_Precificacao &V)
    {
        QStringList LaAbas;
        for (int i = 0; i < V.lgPrecificacao->count(); ++i)
            if (V.lgPrecificacao->isTabVisible(i))
                LaAbas << V.lgPrecificacao->tabText(i);
        return LaAbas;
    }
    // The tree's top-level cell whose index text ends with psNome, in column piColuna.
    static QModelIndex Celula(const TFGXR_Precificacao &V, const QString &psNome, int piColuna = 0)
    {
        QAbstractItemModel *M = V.tlCelulas->model();
        for (int i = 0; i < M->rowCount(); ++i)
            if (M->index(i, 0).data().toString().endsWith(psNome))
                return M->index(i, piColuna);
        ADD_FAILURE() << "célula " << psNome.toStdString();
        return {};
    }
    void Captura(const char *psNome)
    {
        FpHost->show();
        QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
        FpHost->grab().save(QStringLiteral(CAPTURAS_DIR "/%1.png").arg(QLatin1String(psNome)));
    }
};

TEST_F(TPrecificacaoVisaoTeste, AbasPelaPermissaoDoModelo)
{
    const struct {
        int iPlanilha;
        QStringList aAbas;
    } LaCasos[] = {
        {81, {"Cálculo"}},
        {82, {"Cálculo", "Postos de Trabalho (Quadro)"}},
        {83, {"Cálculo", "Equipamentos"}},
        {84, {"Cálculo", "Postos de Trabalho (Quadro)", "Equipamentos"}},
        {87, {"Cálculo", "Planilha da proposta"}},
        {1, {"Cálculo", "Postos de Trabalho (Quadro)", "Equipamentos"}},
    };
    for (const auto &C : LaCasos) {
        TFGXR_Precificacao *V = Abre(C.iPlanilha);
        ASSERT_NE(V, nullptr) << C.iPlanilha;
        EXPECT_EQ(Abas(*V), C.aAbas) << C.iPlanilha;
    }
}

TEST_F(TPrecificacaoVisaoTeste, EstilosPeloDestaqueDoModelo)
{
    TFGXR_Precificacao *V = Abre(1);
    ASSERT_NE(V, nullptr);
    const QFont LPadrao = QApplication::font();
    // 41 italic, 42 bold on light grey, 43 bold white on grey one size larger, 40 as it is.
    const QModelIndex LMaoDeObra = Celula(*V, "Mão de obra"), LTaxa = Celula(*V, "Taxa administrativa");
    const QModelIndex LPreco = Celula(*V, "Preço mensal"), LTributos = Celula(*V, "Tributos");
    EXPECT_TRUE(LMaoDeObra.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(LMaoDeObra.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(LTaxa.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(LTaxa.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(235, 235, 235));
    const QFont LFontePreco = LPreco.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(LFontePreco.bold());
    EXPECT_DOUBLE_EQ(LFontePreco.pointSizeF(), LPadrao.pointSizeF() + 1);
    EXPECT_EQ(LPreco.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_FALSE(LTributos.data(Qt::FontRole).isValid());
    EXPECT_FALSE(LTributos.data(Qt::BackgroundRole).isValid());
    // The total of the kind-11 cell bold navy on near-white over its emphasis.
    const QModelIndex LTotalTaxa = LTaxa.siblingAtColumn(TkvModeloCelulas::ciTotal);
    EXPECT_TRUE(LTotalTaxa.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(LTotalTaxa.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 128));
    EXPECT_EQ(LTotalTaxa.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(250, 250, 250));
    EXPECT_EQ(LTotalTaxa.data().toString(), "8,00");

    // The formulas as a line under each cell: rows grow, and shrink back.
    const int LiAltura = V->tlCelulas->sizeHintForRow(0);
    V->actMostrarFormulas->trigger();
    EXPECT_TRUE(V->MostraFormulas());
    EXPECT_GT(V->tlCelulas->sizeHintForRow(0), LiAltura);
    Captura("precificacao_formulas");
    V->actMostrarFormulas->trigger();
    EXPECT_EQ(V->tlCelulas->sizeHintForRow(0), LiAltura);
}

TEST_F(TPrecificacaoVisaoTeste, SoOTipo11EditaNoLugarEGrava)
{
    TFGXR_Precificacao *V = Abre(1);
    ASSERT_NE(V, nullptr);
    QAbstractItemModel *M = V->tlCelulas->model();
    const QString LsPrecoAntes = Celula(*V, "Preço mensal", TkvModeloCelulas::ciTotal).data().toString();
    for (const char *LsCelula : {"Mão de obra", "Tributos", "Preço mensal"})
        EXPECT_FALSE(M->flags(Celula(*V, LsCelula, TkvModeloCelulas::ciTotal)) & Qt::ItemIsEditable) << LsCelula;
    EXPECT_FALSE(M->flags(Celula(*V, "Taxa administrativa", TkvModeloCelulas::ciIndice)) & Qt::ItemIsEditable);
    const QModelIndex LTaxa = Celula(*V, "Taxa administrativa", TkvModeloCelulas::ciTotal);
    ASSERT_TRUE(M->flags(LTaxa) & Qt::ItemIsEditable);
    // Not a number: nothing is saved.
    EXPECT_FALSE(M->setData(LTaxa, "abc"));

    // Typed in the tree's own editor and confirmed with Enter.
    FpHost->show();
    V->lgPrecificacao->setCurrentWidget(V->tabCalculo);
    V->tlCelulas->setCurrentIndex(LTaxa);
    V->tlCelulas->edit(LTaxa);
    auto *LpEditor = V->tlCelulas->findChild<QLineEdit *>();
    ASSERT_NE(LpEditor, nullptr);
    LpEditor->setText(QStringLiteral("1.234,56"));
    QTest::keyClick(LpEditor, Qt::Key_Return);
    QApplication::processEvents();

    // Saved through the cell's write path and the sheet recomputed; the tree read again.
    EXPECT_EQ(Banco("SELECT valorcalc FROM gxr.prop_planilhacelula WHERE codplanilha = 1 AND codcelula = 6"), "1234.56");
    EXPECT_EQ(Celula(*V, "Taxa administrativa", TkvModeloCelulas::ciTotal).data().toString(), "1.234,56");
    EXPECT_NE(Celula(*V, "Preço mensal", TkvModeloCelulas::ciTotal).data().toString(), LsPrecoAntes);
    EXPECT_EQ(Modulo()->QVersaoCelulas->State(), dsBrowse);
    // It survives a refresh of the whole sheet.
    Modulo()->Atualizar(false);
    EXPECT_EQ(Celula(*V, "Taxa administrativa", TkvModeloCelulas::ciTotal).data().toString(), "1.234,56");
}

TEST_F(TPrecificacaoVisaoTeste, SomenteLeituraMantemSoConsultar)
{
    const auto LHabilitadas = [](const TFGXR_Precificacao &V) {
        QStringList LaNomes;
        for (QAction *A : {V.actForcarTotal, V.actAjustarModelo, V.actQuadroIncluir, V.actQuadroAlterar, V.actQuadroExcluir,
                           V.actQuadroConsultar, V.actEqptoIncluir, V.actEqptoAlterar, V.actEqptoExcluir, V.actEqptoConsultar})
            if (A->isEnabled())
                LaNomes << A->objectName();
        return LaNomes;
    };
    TFGXR_Precificacao *V = Abre(1);
    ASSERT_NE(V, nullptr);
    EXPECT_EQ(LHabilitadas(*V), QStringList({"actForcarTotal", "actAjustarModelo", "actQuadroIncluir", "actQuadroAlterar",
                                             "actQuadroExcluir", "actQuadroConsultar", "actEqptoIncluir", "actEqptoAlterar",
                                             "actEqptoExcluir", "actEqptoConsultar"}));
    EXPECT_TRUE(V->btnForcarTotal->isEnabled());
    // The staffing grid's columns as listed, from the left.
    EXPECT_EQ(V->grQuadro->header()->visualIndex(V->grQuadro->Coluna("NOMEFUNCAO")), 0);
    EXPECT_EQ(V->grQuadro->header()->visualIndex(V->grQuadro->Coluna("NOMEESCALA")), 1);
    EXPECT_EQ(V->grEqpto->header()->visualIndex(V->grEqpto->Coluna("CODPRODUTO")), 0);
    // Each action carries its kind in its tag.
    EXPECT_EQ(V->actQuadroAlterar->property("tag").toInt(), int(tacEditar));
    EXPECT_EQ(V->actEqptoConsultar->property("tag").toInt(), int(tacConsultar));

    V = Abre(1, true);
    ASSERT_NE(V, nullptr);
    EXPECT_EQ(LHabilitadas(*V), QStringList({"actQuadroConsultar", "actEqptoConsultar"}));
    EXPECT_FALSE(V->btnForcarTotal->isEnabled());
    EXPECT_FALSE(V->btnAjustarModelo->isEnabled());
    // The grids' record buttons follow: only "Consultar" may be pressed.
    for (TkvGridDBTableView *G : {V->grQuadro, V->grEqpto}) {
        EXPECT_TRUE(G->BotaoNavegador(TkvGridDBTableView::CiConsultar)->isEnabled()) << G->objectName().toStdString();
        for (int B : {TkvGridDBTableView::CiIncluir, TkvGridDBTableView::CiAlterar, TkvGridDBTableView::CiExcluir})
            EXPECT_FALSE(G->BotaoNavegador(B)->isEnabled()) << G->objectName().toStdString() << B;
    }
    // Nor is the kind-11 total typed in place.
    EXPECT_FALSE(V->tlCelulas->model()->flags(Celula(*V, "Taxa administrativa", TkvModeloCelulas::ciTotal)) & Qt::ItemIsEditable);
    Captura("precificacao_somente_leitura");
}

TEST_F(TPrecificacaoVisaoTeste, TotaisPuxadosDaPlanilhaAnexa)
{
    TFGXR_Precificacao *V = Abre(85);
    ASSERT_NE(V, nullptr);
    EXPECT_EQ(Abas(*V), QStringList({"Cálculo", "Planilha da proposta"}));
    // B3 (lower case in the formula) pulled and saved; the cell reading it recomputed; an
    // empty row keeps its total.
    EXPECT_EQ(Celula(*V, "Da planilha", TkvModeloCelulas::ciTotal).data().toString(), "123,45");
    EXPECT_EQ(Celula(*V, "Dobro", TkvModeloCelulas::ciTotal).data().toString(), "246,90");
    EXPECT_EQ(Celula(*V, "Linha vazia", TkvModeloCelulas::ciTotal).data().toString(), "5,00");
    EXPECT_EQ(Banco("SELECT valorcalc FROM gxr.prop_planilhacelula WHERE codplanilha = 85 AND codcelula = 851"), "123.45");
    EXPECT_EQ(Modulo()->QVersaoCelulas->property("tag").toInt(), 0);
    EXPECT_FALSE(Modulo()->QPlanilhaExcel->Active());
    // The workbook shown read only.
    EXPECT_TRUE(V->ssPlanilhaProposta->SomenteLeitura());
    EXPECT_EQ(V->ssPlanilhaProposta->AbaAtual(), "Preço");
    ASSERT_NE(V->ssPlanilhaProposta->Grade()->item(2, 1), nullptr);
    EXPECT_EQ(V->ssPlanilhaProposta->Grade()->item(2, 1)->text(), "123,45");
    V->lgPrecificacao->setCurrentWidget(V->tabPlanilha);
    Captura("precificacao_planilha_anexa");

    // Another formula kind: no tab, nothing pulled, though a workbook is attached.
    V = Abre(86);
    ASSERT_NE(V, nullptr);
    EXPECT_EQ(Abas(*V), QStringList({"Cálculo"}));
    EXPECT_EQ(Celula(*V, "Da planilha", TkvModeloCelulas::ciTotal).data().toString(), "");
    EXPECT_EQ(Banco("SELECT coalesce(valorcalc::text, 'nulo') FROM gxr.prop_planilhacelula WHERE codplanilha = 86 AND codcelula = 851"),
              "nulo");
}

}  // namespace
