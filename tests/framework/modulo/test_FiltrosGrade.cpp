// The example module's grid filtered as a user would: the column filter popups (values,
// dates as a tree, number ranges) with sorting and grouping, the find panel, the footer rows
// of the groups, and saved layouts that keep no filter. Pictures go to "capturas".
#include "ModuloTeste.h"

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "kvArquivos.h"
#include "kvCabecalhoFiltro.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvPainelProcura.h"
#include "kvPopupFiltro.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The example's search form, filtered once: its five demo rows in the grid.
struct TGradeExemplo : TModuloTeste {
    TGradeExemplo() { Abre(); }
    void Abre()
    {
        pForm = nullptr;
        pGrade = nullptr;
        T_DMBase *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("TdmExemplo"), 10, QString(), QString(), false, false);
        if (!LpModulo)
            return;
        LpModulo->FinalizaApresentacao(true);
        pForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
        if (!pForm)
            return;
        pForm->resize(1000, 460);
        pForm->ActionFiltrar->trigger();
        pGrade = pForm->Grade();
        pGrade->setColumnWidth(pGrade->Coluna(QStringLiteral("NOME")), 220);
    }
    // Codes of the rows shown, group by group.
    QStringList Codigos() const
    {
        QStringList LaCodigos;
        const int LiColuna = pGrade->Coluna(QStringLiteral("CODEXEMPLO"));
        for (int LiLinha : pGrade->Modelo()->LinhasVisiveis())
            LaCodigos.append(pGrade->DataSet()->TextoCelula(LiLinha, LiColuna));
        return LaCodigos;
    }
    // Clicks the filter button on the column's header and returns the popup that opened.
    TkvPopupFiltro *AbreFiltro(const char *psCampo)
    {
        auto *LpCabecalho = static_cast<TkvCabecalhoFiltro *>(pGrade->header());
        const QRect LBotao = LpCabecalho->RetanguloBotao(pGrade->Coluna(QString::fromLatin1(psCampo)));
        if (LBotao.isEmpty())
            return nullptr;
        QTest::mouseClick(LpCabecalho->viewport(), Qt::LeftButton, {}, LBotao.center());
        for (TkvPopupFiltro *LpPopup : pGrade->findChildren<TkvPopupFiltro *>())
            if (LpPopup->isVisible())
                return LpPopup;
        return nullptr;
    }
    T_FormPesquisa *pForm = nullptr;
    TkvGridDBTableView *pGrade = nullptr;
};

void Clica(QWidget *poPai, const char *psNome)
{
    auto *LpBotao = poPai->findChild<QAbstractButton *>(QString::fromLatin1(psNome));
    ASSERT_NE(LpBotao, nullptr) << psNome;
    QTest::mouseClick(LpBotao, Qt::LeftButton);
    QApplication::processEvents();
}

void Marca(TkvPopupFiltro *poPopup, const QString &psChave, Qt::CheckState peEstado)
{
    QTreeWidgetItem *LpItem = poPopup->ItemDoValor(psChave);
    ASSERT_NE(LpItem, nullptr) << psChave.toStdString();
    LpItem->setCheckState(0, peEstado);
}

// The form, with a popup drawn where it stands on the screen.
void Foto(QWidget *poForm, const char *psNome, QWidget *poPopup = nullptr)
{
    QApplication::processEvents();
    QPixmap LImagem = poForm->grab();
    if (poPopup) {
        QPainter LPintor(&LImagem);
        LPintor.drawPixmap(poForm->mapFromGlobal(poPopup->mapToGlobal(QPoint())), poPopup->grab());
    }
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    EXPECT_TRUE(LImagem.save(QStringLiteral(CAPTURAS_DIR "/%1.png").arg(QLatin1String(psNome))));
}

QString Info(TkvGridDBTableView *poGrade)
{
    return poGrade->Navegador()->findChild<QLabel *>(QStringLiteral("NavegadorInfo"))->text();
}

}  // namespace

TEST(FiltrosGrade, ValoresDatasEFaixaComOrdemEAgrupamento)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeExemplo T;
    ASSERT_NE(T.pGrade, nullptr);
    ASSERT_EQ(T.Codigos(), QStringList({"1", "2", "3", "4", "5"}));
    TkvModeloGrade *LpModelo = T.pGrade->Modelo();
    T.pGrade->Rodape()->DefineResumos({{QStringLiteral("VALOR"), TkvTipoResumo::Soma, QStringLiteral("Total: %1")}});

    // Company 1 only: everything unticked through "(Todos)", then that value ticked.
    TkvPopupFiltro *LpPopup = T.AbreFiltro("CODEMPRESA");
    ASSERT_NE(LpPopup, nullptr);
    QTreeWidgetItem *LpTodos = LpPopup->Valores()->topLevelItem(0);
    EXPECT_EQ(LpTodos->text(0), QStringLiteral("(Todos)"));
    EXPECT_EQ(LpPopup->Valores()->topLevelItemCount(), 3);
    LpTodos->setCheckState(0, Qt::Unchecked);
    Marca(LpPopup, QStringLiteral("1"), Qt::Checked);
    EXPECT_EQ(LpTodos->checkState(0), Qt::PartiallyChecked);
    Foto(T.pForm, "filtro-coluna-valores", LpPopup);
    Clica(LpPopup, "btAplicarFiltro");
    EXPECT_EQ(T.Codigos(), QStringList({"1", "2", "5"}));
    EXPECT_TRUE(LpModelo->headerData(T.pGrade->Coluna(QStringLiteral("CODEMPRESA")), Qt::Horizontal,
                                     CkvPapelColunaFiltrada).toBool());
    EXPECT_TRUE(Info(T.pGrade).endsWith(QStringLiteral(" de 3"))) << Info(T.pGrade).toStdString();
    EXPECT_EQ(T.pGrade->Rodape()->Texto(QStringLiteral("VALOR")), QStringLiteral("Total: 14.600,75"));

    // Sorting works on the rows kept.
    T.pGrade->sortByColumn(T.pGrade->Coluna(QStringLiteral("VALOR")), Qt::DescendingOrder);
    EXPECT_EQ(T.Codigos(), QStringList({"2", "5", "1"}));

    // Dates: a tree of years, months and days, offering only what the other filter keeps.
    LpPopup = T.AbreFiltro("DATACADASTRO");
    ASSERT_NE(LpPopup, nullptr);
    ASSERT_EQ(LpPopup->Valores()->topLevelItemCount(), 2);
    QTreeWidgetItem *LpAno = LpPopup->Valores()->topLevelItem(1);
    EXPECT_EQ(LpAno->text(0), QStringLiteral("2024"));
    ASSERT_EQ(LpAno->childCount(), 3);
    EXPECT_EQ(LpAno->child(1)->text(0), QStringLiteral("Fevereiro"));
    EXPECT_EQ(LpAno->child(1)->child(0)->text(0), QStringLiteral("15/02/2024"));
    Foto(T.pForm, "filtro-coluna-datas", LpPopup);
    LpAno->child(1)->setCheckState(0, Qt::Unchecked);    // the whole month
    EXPECT_EQ(LpAno->checkState(0), Qt::PartiallyChecked);
    Clica(LpPopup, "btAplicarFiltro");
    EXPECT_EQ(T.Codigos(), QStringList({"5", "1"}));

    // Clearing the company filter brings back company 2, February stays out.
    LpPopup = T.AbreFiltro("CODEMPRESA");
    ASSERT_NE(LpPopup, nullptr);
    Clica(LpPopup, "btLimparFiltro");
    EXPECT_EQ(T.Codigos(), QStringList({"5", "4", "1", "3"}));

    // A range of values; a text that is no number keeps the popup open with a message.
    LpPopup = T.AbreFiltro("VALOR");
    ASSERT_NE(LpPopup, nullptr);
    auto *LpDe = LpPopup->findChild<QLineEdit *>(QStringLiteral("edFaixaDe"));
    auto *LpAte = LpPopup->findChild<QLineEdit *>(QStringLiteral("edFaixaAte"));
    ASSERT_NE(LpDe, nullptr);
    QTest::keyClicks(LpDe, QStringLiteral("mil"));
    Clica(LpPopup, "btAplicarFiltro");
    EXPECT_TRUE(LpPopup->isVisible());
    EXPECT_FALSE(LpPopup->findChild<QLabel *>(QStringLiteral("lbErroFiltro"))->isHidden());
    LpDe->clear();
    QTest::keyClicks(LpDe, QStringLiteral("1.000"));
    QTest::keyClicks(LpAte, QStringLiteral("2100,00"));
    Clica(LpPopup, "btAplicarFiltro");
    EXPECT_EQ(T.Codigos(), QStringList({"4", "1"}));

    // Grouped: one group per company left, counts of the rows kept.
    T.pGrade->AgrupaPor(QStringLiteral("CODEMPRESA"));
    ASSERT_EQ(LpModelo->rowCount(), 2);
    EXPECT_EQ(LpModelo->index(0, 0).data().toString(), QStringLiteral("Empresa: 1 (1)"));
    EXPECT_EQ(LpModelo->index(1, 0).data().toString(), QStringLiteral("Empresa: 2 (1)"));

    // A refresh keeps the filters; removing them all shows every row.
    T.pGrade->BotaoNavegador(TkvGridDBTableView::CiAtualizar)->click();
    EXPECT_EQ(LpModelo->LinhasDeDados(), 2);
    T.pGrade->LimpaFiltros();
    EXPECT_EQ(LpModelo->LinhasDeDados(), 5);
    EXPECT_FALSE(LpModelo->TemFiltros());
    EXPECT_EQ(T.pGrade->Rodape()->Texto(QStringLiteral("VALOR")), QStringLiteral("Total: 17.420,75"));
}

TEST(FiltrosGrade, PainelDeProcuraFiltraGruposEFecha)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeExemplo T;
    ASSERT_NE(T.pGrade, nullptr);
    TkvPainelProcura *LpPainel = T.pGrade->PainelProcura();
    EXPECT_TRUE(LpPainel->isHidden());
    QApplication::setActiveWindow(T.pForm);
    T.pGrade->setFocus();
    QTest::keyClick(T.pGrade, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(LpPainel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), LpPainel->Campo());
    // Above the grid.
    EXPECT_LT(LpPainel->mapTo(T.pForm, QPoint()).y(), T.pGrade->mapTo(T.pForm, QPoint()).y());

    QTest::keyClicks(LpPainel->Campo(), QStringLiteral("PORTA"));
    QTest::keyClick(LpPainel->Campo(), Qt::Key_Return);
    EXPECT_EQ(T.Codigos(), QStringList({"2"}));
    EXPECT_EQ(Info(T.pGrade), QStringLiteral("1 de 1"));
    // Hidden columns are not searched.
    T.pGrade->setColumnHidden(T.pGrade->Coluna(QStringLiteral("NOME")), true);
    LpPainel->Campo()->setText(QStringLiteral("porta"));
    QTest::keyClick(LpPainel->Campo(), Qt::Key_Return);
    EXPECT_TRUE(T.Codigos().isEmpty());
    EXPECT_EQ(Info(T.pGrade), QStringLiteral("0 de 0"));
    T.pGrade->setColumnHidden(T.pGrade->Coluna(QStringLiteral("NOME")), false);
    // A pause in the typing applies by itself (typed as an input method would: the test
    // keyboard has no accented keys).
    LpPainel->Campo()->clear();
    LpPainel->Campo()->insert(QStringLiteral("ção"));
    QTRY_COMPARE(T.Codigos(), QStringList({"4", "5"}));

    // Grouped: the group's value is searched, not the column title its caption shows.
    T.pGrade->AgrupaPor(QStringLiteral("CODEMPRESA"));
    LpPainel->Campo()->setText(QStringLiteral("empresa"));
    QTest::keyClick(LpPainel->Campo(), Qt::Key_Return);
    EXPECT_TRUE(T.Codigos().isEmpty());
    LpPainel->Campo()->setText(QStringLiteral("ção"));
    QTest::keyClick(LpPainel->Campo(), Qt::Key_Return);
    EXPECT_EQ(T.Codigos(), QStringList({"5", "4"}));
    Foto(T.pForm, "procura-aberta");
    // With the form's filter panel unfolded as well.
    T.pForm->SetFiltroRecolhido(false);
    Foto(T.pForm, "procura-aberta-com-painel-de-filtro");
    T.pForm->SetFiltroRecolhido(true);

    // The close button shows every row again and hides the panel.
    Clica(LpPainel, "btFecharProcura");
    EXPECT_TRUE(LpPainel->isHidden());
    EXPECT_EQ(T.Codigos().size(), 5);
    EXPECT_TRUE(LpPainel->Campo()->text().isEmpty());
    Foto(T.pForm, "procura-fechada");
    // The navigator's button opens it as well; Esc closes it like the close button.
    Clica(T.pGrade->Navegador(), "BotaoProcurar");
    ASSERT_TRUE(LpPainel->isVisible());
    QTest::keyClicks(LpPainel->Campo(), QStringLiteral("limpeza"));
    QTest::keyClick(LpPainel->Campo(), Qt::Key_Return);
    EXPECT_EQ(T.Codigos(), QStringList({"1"}));
    QTest::keyClick(LpPainel->Campo(), Qt::Key_Escape);
    EXPECT_TRUE(LpPainel->isHidden());
    EXPECT_EQ(T.Codigos().size(), 5);
}

TEST(FiltrosGrade, RodapeDeCadaGrupoSomaSuasLinhasENaoEhRegistro)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeExemplo T;
    ASSERT_NE(T.pGrade, nullptr);
    TkvModeloGrade *LpModelo = T.pGrade->Modelo();
    QAbstractItemModelTester LTestador(LpModelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    T.pGrade->Rodape()->DefineResumos({{QStringLiteral("VALOR"), TkvTipoResumo::Soma, QStringLiteral("Total: %1")},
                                       {QStringLiteral("CODEXEMPLO"), TkvTipoResumo::Contagem, {}}});
    // Without grouping there is no footer row.
    EXPECT_EQ(LpModelo->rowCount(), 5);
    T.pGrade->AgrupaPor(QStringLiteral("CODEMPRESA"));
    const int LiValor = T.pGrade->Coluna(QStringLiteral("VALOR"));
    const int LiCodigo = T.pGrade->Coluna(QStringLiteral("CODEXEMPLO"));
    const struct {
        int iGrupo;
        int iLinhas;
        QString sTotal;
        QString sContagem;
    } LaGrupos[] = {{0, 3, QStringLiteral("Total: 14.600,75"), QStringLiteral("3")},
                    {1, 2, QStringLiteral("Total: 2.820,00"), QStringLiteral("2")}};
    for (const auto &LGrupo : LaGrupos) {
        const QModelIndex LPai = LpModelo->index(LGrupo.iGrupo, 0);
        ASSERT_EQ(LpModelo->rowCount(LPai), LGrupo.iLinhas + 1);
        const QModelIndex LRodape = LpModelo->index(LGrupo.iLinhas, LiValor, LPai);
        EXPECT_TRUE(LpModelo->LinhaDeRodape(LRodape));
        EXPECT_EQ(LpModelo->LinhaDataSet(LRodape), -1);
        EXPECT_EQ(LRodape.data().toString(), LGrupo.sTotal);
        EXPECT_EQ(LRodape.siblingAtColumn(LiCodigo).data().toString(), LGrupo.sContagem);
        EXPECT_FALSE(LpModelo->flags(LRodape) & Qt::ItemIsSelectable);
    }
    Foto(T.pForm, "grupos-com-rodape");

    // A double-click on a footer does not edit; moving onto it leaves the record where it is.
    QSignalSpy LAlterar(T.pForm->ActionAlterar, &QAction::triggered);
    const QModelIndex LRodape = LpModelo->index(3, LiValor, LpModelo->index(0, 0));
    const int LiRecNo = T.pGrade->DataSet()->RecNo();
    T.pGrade->setCurrentIndex(LRodape);
    EXPECT_EQ(T.pGrade->DataSet()->RecNo(), LiRecNo);
    EXPECT_FALSE(T.pForm->ActionApagar->isEnabled());
    QTest::mouseDClick(T.pGrade->viewport(), Qt::LeftButton, {}, T.pGrade->visualRect(LRodape).center());
    EXPECT_EQ(LAlterar.count(), 0);

    // Ticking everything selects the five records, no footer.
    T.pForm->ActionSelecaoMultipla->trigger();
    Clica(T.pGrade->header(), "MarcaTodos");
    EXPECT_EQ(T.pGrade->LinhasSelecionadas(), 5);
    EXPECT_EQ(T.pGrade->ChavesSelecionadas(QStringLiteral("CODEXEMPLO")).size(), 5);

    // A filter changes the group's figures; an edited value too.
    LpModelo->SetFiltroColuna(LiCodigo, [] {
        TkvFiltroColuna LFiltro;
        LFiltro.dAte = 2;
        return LFiltro;
    }());
    ASSERT_EQ(LpModelo->rowCount(), 1);
    EXPECT_EQ(LpModelo->index(2, LiValor, LpModelo->index(0, 0)).data().toString(), QStringLiteral("Total: 11.300,50"));
}

TEST(FiltrosGrade, LayoutGravadoNaoGuardaFiltros)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeExemplo T;
    ASSERT_NE(T.pGrade, nullptr);
    TkvPopupFiltro *LpPopup = T.AbreFiltro("NOME");
    ASSERT_NE(LpPopup, nullptr);
    // The search box narrows the list: only the values found and ticked count.
    QTest::keyClicks(LpPopup->findChild<QLineEdit *>(QStringLiteral("edProcuraValor")), QStringLiteral("jardin"));
    Clica(LpPopup, "btAplicarFiltro");
    EXPECT_EQ(T.Codigos(), QStringList({"3"}));
    // A tick given while searching stays when the search is cleared.
    LpPopup = T.AbreFiltro("NOME");
    ASSERT_NE(LpPopup, nullptr);
    auto *LpProcura = LpPopup->findChild<QLineEdit *>(QStringLiteral("edProcuraValor"));
    QTest::keyClicks(LpProcura, QStringLiteral("limp"));
    ASSERT_EQ(LpPopup->Valores()->topLevelItemCount(), 2);    // "(Todos)" and the one found
    Marca(LpPopup, QStringLiteral("Limpeza predial"), Qt::Checked);
    LpProcura->clear();
    EXPECT_EQ(LpPopup->ItemDoValor(QStringLiteral("Limpeza predial"))->checkState(0), Qt::Checked);
    EXPECT_EQ(LpPopup->ItemDoValor(QStringLiteral("Portaria 24 horas"))->checkState(0), Qt::Unchecked);
    Clica(LpPopup, "btAplicarFiltro");
    EXPECT_EQ(T.Codigos(), QStringList({"1", "3"}));
    T.pGrade->AgrupaPor(QStringLiteral("CODEMPRESA"));
    T.pForm->close();
    QApplication::processEvents();
    QFile LArquivo(kvArquivos::CaminhoTemporario() + QStringLiteral("/views/FExemplo_Pesquisa_000007_view.prp"));
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QByteArray LsConteudo = LArquivo.readAll();
    EXPECT_TRUE(LsConteudo.contains("CODEMPRESA"));    // the grouping is kept
    EXPECT_FALSE(LsConteudo.contains("Jardinagem"));
    EXPECT_FALSE(LsConteudo.contains("Filtro"));

    T.Abre();
    ASSERT_NE(T.pGrade, nullptr);
    EXPECT_EQ(T.pGrade->CampoAgrupado(), QStringLiteral("CODEMPRESA"));
    EXPECT_FALSE(T.pGrade->Modelo()->TemFiltros());
    EXPECT_EQ(T.pGrade->Modelo()->LinhasDeDados(), 5);
}
