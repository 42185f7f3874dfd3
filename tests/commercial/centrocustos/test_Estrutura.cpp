// The hierarchies and the structure of one, driven offscreen as the demo administrator (the
// hierarchy's writers are the administrators'): the structure from the menu (no hierarchy),
// from the list of hierarchies, "Incluir" under the selected node, a change of parent, the
// allocation of the cost centres outside the tree, the search of a code, and the chart both
// ways with its image. Screenshots go to capturas/ in the build folder.
#include "PessoaTeste.h"

#include "ImprimeQt.h"

#include "Estrutura.h"
#include "Estrutura_Cadastro.h"
#include "Estrutura_Pesquisa.h"
#include "hierarquia.h"
#include "hierarquia_Pesquisa.h"
#include "kvOrganograma.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvArquivos.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QItemSelectionModel>

#include <memory>

namespace {

// Drives the structure screen on the demo database and compares three views of the same nodes: the
// tree widget, the module's datasets and the stored rows. AbreEstrutura goes through the list of
// hierarchies and fills Modulo and Tela, which the tree helpers read, so it runs before them.
// Answers to message boxes are queued in Roteiro before the step that shows the box, and Banco
// reads the outcome without going through the screen. The expected codes and counts rest on the
// demo rows, so a change there changes these tests too.
class TEstrutura : public ::testing::Test {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("admin"), false);
        // The flag and the user code are filled in before LogOn; the code is looked up by login
        // through Psql, which already works while the session is not logged on.
        FpP->Aplicacao.FDados.AdminSistema = true;
        FpP->Aplicacao.FDados.CodUsuario =
            FpP->Psql(QStringLiteral("SELECT codusuario FROM gxr.glb_usuario WHERE login = 'admin'")).toInt();
        FpP->dm->SessaoORCL->LogOn();
        // Borrowed: FpP owns the data module, and TearDown clears this global before FpP goes with
        // the fixture.
        dmPrincipal = FpP->dm.get();
    }
    void TearDown() override
    {
        // The modules go first, while dmPrincipal and the session behind it still exist; FpP is
        // destroyed later, with the fixture.
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }
    QString Banco(const QString &psSQL) const { return FpP->Psql(psSQL); }
    // The structure of "Regionalização 2026", opened from the list of hierarchies.
    void AbreEstrutura()
    {
        // The cast also gives null for a module of another class, so the ASSERT covers a failed
        // opening and a wrong one.
        auto *LpLista = qobject_cast<TdmCTCL_Hierarquia *>(
            T_DMBase::ExecuteDock(QStringLiteral("TdmCTCL_Hierarquia"), 70, QString(), QString(), false, false));
        ASSERT_NE(LpLista, nullptr);
        LpLista->FinalizaApresentacao(true);
        auto *LpForm = qobject_cast<TFCTCL_Hierarquia *>(LpLista->FormPesq());
        ASSERT_NE(LpForm, nullptr);
        LpForm->ActionFiltrar->trigger();
        // newest first
        EXPECT_EQ(LpLista->QPesquisa->FieldByName(QStringLiteral("DESCHIERARQUIA")).AsString(), "Regionalização 2026");
        // The action opens the structure of the list's current record, which is why the first row
        // is checked just before.
        LpForm->acEstrutura->trigger();
        Modulo = TdmCTCL_Estrutura::Atual();
        ASSERT_NE(Modulo, nullptr);
        Tela = qobject_cast<TFCTCL_Estrutura *>(Modulo->FormPesq());
        ASSERT_NE(Tela, nullptr);
        Tela->resize(1300, 900);
    }
    // Column 3 holds the level, counted from 1, and gives two spaces for each level below the
    // first: Zona Sul, at level 3, is indented by 4. The iterator puts a parent before its
    // children and takes collapsed nodes too, so the text does not depend on what is expanded.
    QString Arvore()
    {
        QStringList LslNos;
        for (QTreeWidgetItemIterator LItem(Tela->treeNos); *LItem; ++LItem)
            LslNos << QString(QLatin1Char(' ')).repeated(2 * ((*LItem)->text(3).toInt() - 1)) + (*LItem)->text(0) + QLatin1Char(' ')
                          + (*LItem)->text(1);
        return LslNos.join(QLatin1Char('\n'));
    }
    // Selects the first node with exactly this description. The module's dataset follows the
    // tree's current item, so NoAtual and the actions then work on that node. A missing node
    // counts as a failure, but the test goes on.
    void FocaNo(const QString &psDescricao)
    {
        for (QTreeWidgetItemIterator LItem(Tela->treeNos); *LItem; ++LItem)
            if ((*LItem)->text(1) == psDescricao) {
                Tela->treeNos->setCurrentItem(*LItem);
                return;
            }
        ADD_FAILURE() << psDescricao.toStdString() << " not in the tree";
    }
    // Column 5 holds the key by which the chart's Caixa finds a node. An unknown description gives
    // a null string and no failure.
    QString Chave(const QString &psDescricao)
    {
        for (QTreeWidgetItemIterator LItem(Tela->treeNos); *LItem; ++LItem)
            if ((*LItem)->text(1) == psDescricao)
                return (*LItem)->text(5);
        return QString();
    }
    QString NoAtual() { return Modulo->QPesquisa->FieldByName(QStringLiteral("DESCHIERARQUIAESTR")).AsString(); }
    void NaForma(const std::function<void(TFCTCL_Estrutura_Cadastro &)> &pNaForma, QAction *pAcao)
    {
        TPessoaTeste::NaJanela<TFCTCL_Estrutura_Cadastro>(
            [&](TFCTCL_Estrutura_Cadastro &F) {
                // pNaForma may save and so close the form, perhaps destroying it. The QPointer
                // turns null in that case, and Cancelar is triggered just for a form that is still
                // open.
                const QPointer<TFCTCL_Estrutura_Cadastro> LpForm(&F);
                pNaForma(F);
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionCancelar->trigger();
            },
            [pAcao] { pAcao->trigger(); });
    }
    // Reads the choices from the lookup's own dataset, in its order, and leaves the cursor past
    // the last row.
    static QStringList Itens(TkvComboBoxLookupComum &pLookup)
    {
        QStringList LslItens;
        TkvOracleDataSet *LpDados = pLookup.DataSetPesquisa();
        for (LpDados->First(); !LpDados->Eof(); LpDados->Next())
            LslItens << LpDados->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return LslItens;
    }

    // Declared first, so it is destroyed last among the members.
    std::unique_ptr<TPrincipalTeste> FpP;
    TkvRoteiroMensagens Roteiro;
    // Borrowed, like Tela: set by AbreEstrutura and not to be used once TearDown has deleted the
    // modules.
    TdmCTCL_Estrutura *Modulo = nullptr;
    TFCTCL_Estrutura *Tela = nullptr;
};

// Opened without the list, the module has no hierarchy to take: its id stays 0, and the filter
// gives an empty tree instead of a message.
TEST_F(TEstrutura, DoMenuSemHierarquia)
{
    auto *LpModulo = qobject_cast<TdmCTCL_Estrutura *>(
        T_DMBase::ExecuteDock(QStringLiteral("TdmCTCL_Estrutura"), 71, QString(), QString(), false, false));
    ASSERT_NE(LpModulo, nullptr);
    LpModulo->FinalizaApresentacao(true);
    auto *LpTela = qobject_cast<TFCTCL_Estrutura *>(LpModulo->FormPesq());
    ASSERT_NE(LpTela, nullptr);
    LpTela->ActionFiltrar->trigger();
    EXPECT_EQ(LpModulo->IDHierarquia(), 0);
    EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), 0);
    EXPECT_EQ(LpTela->treeNos->topLevelItemCount(), 0);
    EXPECT_TRUE(Roteiro.Mensagens().isEmpty());
}

// "Incluir" adds under the selected node; a new parent moves the node with its subtree and
// allocations; the node itself and those below it are not offered as its parent.
TEST_F(TEstrutura, IncluirEMudarOPai)
{
    AbreEstrutura();
    EXPECT_EQ(Arvore(), "01 Operações\n  01.01 Regional São Paulo\n    01.01.01 Zona Sul\n  01.02 Regional Campinas\n"
                        "02 Administrativo");
    FocaNo(QStringLiteral("Regional Campinas"));
    // The focused node becomes the parent, so the first child of 01.02 gets the code 01.02.01.
    NaForma(
        [](TFCTCL_Estrutura_Cadastro &F) {
            QTest::keyClicks(F.edDescricao, QStringLiteral("Centro"));
            F.ActionGravar->trigger();
        },
        Tela->ActionNovo);
    EXPECT_EQ(Arvore(), "01 Operações\n  01.01 Regional São Paulo\n    01.01.01 Zona Sul\n  01.02 Regional Campinas\n"
                        "    01.02.01 Centro\n02 Administrativo");
    FocaNo(QStringLiteral("Regional Campinas"));
    NaForma(
        [](TFCTCL_Estrutura_Cadastro &F) {
            EXPECT_EQ(Itens(*F.edPai), (QStringList{"01 Operações", "01.01 Regional São Paulo", "01.01.01 Zona Sul",
                                                    "02 Administrativo"}))
                << "neither the node nor its child";
            // SetEditValue takes a key, so BuscaChave first finds it by the text shown.
            F.edPai->SetEditValue(F.edPai->BuscaChave(QStringLiteral("DESCRICAO"), QStringLiteral("01.01 Regional São Paulo")));
            F.ActionGravar->trigger();
        },
        Tela->ActionAlterar);
    // 01.01 already has the child 01.01.01, so the moved node becomes 01.01.02, and Centro below
    // it goes from 01.02.01 to 01.01.02.01.
    EXPECT_EQ(Arvore(), "01 Operações\n  01.01 Regional São Paulo\n    01.01.01 Zona Sul\n    01.01.02 Regional Campinas\n"
                        "      01.01.02.01 Centro\n02 Administrativo");
    // Cost centre 201 sits in Regional Campinas and must now be found under the node's new code,
    // in the database and not just on the screen.
    EXPECT_EQ(Banco(QStringLiteral("SELECT codclassificacao FROM gxr.cct_hierarquiaestrcc a JOIN gxr.cct_ccusto c"
                                   " ON c.codccusto = a.idccusto WHERE c.codcc = 201")),
              "01.01.02");
    Tela->treeNos->expandAll();
    TPessoaTeste::Foto(*Tela, "estrutura-mover");
}

// The cost centres outside every hierarchy go to the selected node together; the search of
// a code focuses node and allocation; a text that is no code moves nothing; the selected
// allocations leave together.
TEST_F(TEstrutura, AlocarForaELocalizar)
{
    AbreEstrutura();
    Tela->grFora->setChecked(true);
    ASSERT_TRUE(Modulo->QCCFora->Active());
    EXPECT_EQ(Modulo->QCCFora->RecordCount(), 2);   // 103 and 202
    // Forces an empty selection, so that the click must end in the request to select something.
    Tela->grCCFora->clearSelection();
    // The answer is queued before the click because the box is shown during it.
    Roteiro.Responde(mrOk);
    Tela->btnAdicionar->click();
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "É necessário selecionar ao menos um centro de custo para adicionar à árvore.");
    FocaNo(QStringLiteral("Zona Sul"));
    Tela->grCCFora->selectAll();
    Roteiro.Responde(mrYes);
    Tela->btnAdicionar->click();
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "Confirma alocação dos 2 centros de custos selecionados no nó Zona Sul ?");
    EXPECT_EQ(Modulo->QCCFora->RecordCount(), 0);
    // Zona Sul held 101 and 102; with 103 and 202 it has 4. The 201 of Regional Campinas is not
    // counted, as the dataset shows the allocations of the focused node.
    EXPECT_EQ(Modulo->QCCHierarquia->RecordCount(), 4);
    // Looks for cost centres with no allocation in any hierarchy; string_agg over no rows is NULL,
    // which is read here as an empty text.
    EXPECT_EQ(Banco(QStringLiteral("SELECT string_agg(c.codcc::text, ',' ORDER BY c.codcc) FROM gxr.cct_ccusto c WHERE NOT EXISTS"
                                   " (SELECT 1 FROM gxr.cct_hierarquiaestrcc a WHERE a.idccusto = c.codccusto)")),
              "");

    FocaNo(QStringLiteral("Operações"));
    // Digits with a letter, an SQL condition and a plain number that finds nothing: the focus must
    // stay on Operações for all three.
    for (const char *LsTexto : {"12a", "1 or 1=1", "999"}) {
        Tela->edLocalizar->setText(QString::fromUtf8(LsTexto));
        QTest::keyClick(Tela->edLocalizar, Qt::Key_Return);
        EXPECT_EQ(NoAtual(), "Operações") << LsTexto;
    }
    Tela->edLocalizar->setText(QStringLiteral("201"));
    QTest::keyClick(Tela->edLocalizar, Qt::Key_Return);
    EXPECT_EQ(NoAtual(), "Regional Campinas");
    EXPECT_EQ(Modulo->QCCHierarquia->FieldByName(QStringLiteral("CODCC")).AsInteger(), 201);
    // Dataset and tree are checked separately, since the search has to move both.
    EXPECT_EQ(Tela->treeNos->currentItem()->text(1), "Regional Campinas");

    // "Exclui CCusto": the selected allocations leave the hierarchy together.
    FocaNo(QStringLiteral("Zona Sul"));
    QAbstractItemModel *LpModelo = Tela->grCCustos->model();
    // Selects from the first cell to the last, rows 0 to 3, and drops any earlier selection.
    Tela->grCCustos->selectionModel()->select(
        QItemSelection(LpModelo->index(0, 0), LpModelo->index(LpModelo->rowCount() - 1, LpModelo->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(Tela->grCCustos->LinhasSelecionadas(), 4);
    Roteiro.Responde(mrYes);
    Tela->btnExcluiCCusto->click();
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "Confirma remoção dos centros de custos selecionados da hierarquia atual?");
    EXPECT_EQ(Modulo->QCCHierarquia->RecordCount(), 0);
    // The 2 that began outside come back together with 101 and 102; 201 keeps its node.
    EXPECT_EQ(Modulo->QCCFora->RecordCount(), 4);   // 101, 102, 103 and 202
}

// The chart is bound when its group first opens, turns and collapses, and its whole picture
// is saved as a PNG only its user reads.
TEST_F(TEstrutura, OrganogramaEImagem)
{
    AbreEstrutura();
    EXPECT_EQ(Tela->orgNos->Quantidade(), 0) << "bound only when expanded";
    Tela->grArvore->setChecked(true);
    // One box for each node of the tree, which has 5 at the start.
    EXPECT_EQ(Tela->orgNos->Quantidade(), 5);
    const QString LsRaiz = Chave(QStringLiteral("Operações")), LsFilho = Chave(QStringLiteral("Regional São Paulo"));
    // y grows downwards, so a top greater than the parent's bottom puts the child wholly below it.
    EXPECT_GT(Tela->orgNos->Caixa(LsFilho).top(), Tela->orgNos->Caixa(LsRaiz).bottom()) << "a child under its parent";
    TPessoaTeste::Foto(*Tela, "estrutura-organograma-vertical");
    Tela->btnGirar->click();
    EXPECT_TRUE(Tela->orgNos->Horizontal());
    EXPECT_GT(Tela->orgNos->Caixa(LsFilho).left(), Tela->orgNos->Caixa(LsRaiz).right()) << "turned: beside it";
    TPessoaTeste::Foto(*Tela, "estrutura-organograma-horizontal");
    Tela->btnGirar->click();

    FocaNo(QStringLiteral("Regional São Paulo"));
    // Acts on the focused node: hiding its one child leaves 4 of the 5.
    Tela->btnRecolher->click();
    EXPECT_EQ(Tela->orgNos->Visiveis().size(), 4) << "Zona Sul hidden";
    Tela->btnExpandir->click();
    EXPECT_EQ(Tela->orgNos->Visiveis().size(), 5);

    Roteiro.Responde(mrOk);
    const QString LsArquivo = Tela->SalvarImagem();
    ASSERT_FALSE(LsArquivo.isEmpty());
    EXPECT_TRUE(LsArquivo.startsWith(kvArquivos::CaminhoTemporario()));
    EXPECT_TRUE(LsArquivo.endsWith(".png"));
    EXPECT_EQ(Roteiro.Ultima().sTexto, "Imagem da hierarquia gerada com sucesso.\n\n" + LsArquivo);
    const QImage LImagem(LsArquivo, "PNG");
    // The image has the chart's natural size, whatever part of it the screen shows.
    EXPECT_EQ(LImagem.size(), Tela->orgNos->TamanhoNatural());
    // Keeps the read and write bits of group and others and expects none of them set; the owner's
    // bits are left out of the comparison.
    EXPECT_EQ(QFile(LsArquivo).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A second save does not overwrite the first.
    Roteiro.Responde(mrOk);
    const QString LsSegundo = Tela->SalvarImagem();
    EXPECT_NE(LsSegundo, LsArquivo);
    EXPECT_TRUE(QFile::exists(LsArquivo));
    QFile::remove(LsArquivo);
    QFile::remove(LsSegundo);
}

}  // namespace
