// The grid's model and view over a real dataset: flat, sorted and grouped shapes checked by
// Qt's model tester, the navigator's buttons, a refresh that goes through the module, the
// footer summaries and the banded view.
#include "DataModuloBasico.h"
#include "KOVADBGrid.h"
#include "KOVAExportar.h"
#include "ServidorTeste.h"
#include "UsuarioDemo.h"
#include "kvCabecalhoBandas.h"
#include "kvModeloGrade.h"
#include "kvRodapeGrade.h"
#include "kvRoteiroMensagens.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QCheckBox>
#include <QStyle>
#include <QTest>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class TModuloContador : public T__dmBaseGeral {
public:
    int iAtualizacoes = 0;
    void Atualizar(bool) override { ++iAtualizacoes; }
};

struct TGradeTeste {
    explicit TGradeTeste(const QString &psSQL = QStringLiteral("SELECT codexemplo, codempresa, nome FROM vw_demo_exemplo ORDER BY codexemplo"))
    {
        TUsuarioDemo::Logon(Sessao, Banco.Nome());
        Dados = new TkvOracleDataSet(&Modulo);
        Dados->setObjectName(QStringLiteral("QPesquisa"));
        Dados->SetSession(&Sessao);
        Dados->SetSQL(psSQL);
        Dados->SetMostraLog(true);
        Dados->Open();
        Grade.SetDataSet(Dados);
    }
    TBancoTemporario Banco;
    TkvOracleSession Sessao;
    TModuloContador Modulo;
    TkvOracleDataSet *Dados;
    TkvGridDBTableView Grade;
};

QStringList Nomes(const QAbstractItemModel &pModelo, const QModelIndex &pPai = QModelIndex())
{
    QStringList LaNomes;
    for (int LiLinha = 0; LiLinha < pModelo.rowCount(pPai); ++LiLinha)
        LaNomes.append(pModelo.index(LiLinha, 0, pPai).data().toString());
    return LaNomes;
}

}  // namespace

TEST(ModeloGrade, PlanaOrdenadaEAgrupada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T;
    TkvModeloGrade *LpModelo = T.Grade.Modelo();
    QAbstractItemModelTester LTestador(LpModelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(Nomes(*LpModelo), QStringList({"1", "2", "3", "4", "5"}));

    LpModelo->sort(1, Qt::DescendingOrder);
    EXPECT_EQ(Nomes(*LpModelo), QStringList({"3", "4", "1", "2", "5"}));
    EXPECT_EQ(LpModelo->LinhaDataSet(LpModelo->index(0, 0)), 2);

    T.Grade.AgrupaPor(QStringLiteral("CODEMPRESA"));
    ASSERT_EQ(LpModelo->rowCount(), 2);
    EXPECT_TRUE(LpModelo->LinhaDeGrupo(LpModelo->index(0, 0)));
    EXPECT_EQ(LpModelo->LinhaDataSet(LpModelo->index(0, 0)), -1);
    // Inside a group the chosen order holds.
    EXPECT_EQ(Nomes(*LpModelo, LpModelo->index(0, 0)), QStringList({"1", "2", "5"}));
    EXPECT_EQ(LpModelo->IndiceDaLinha(3).parent().row(), 1);

    // A row deleted from the dataset leaves its group; the model stays consistent.
    T.Dados->SetOnApplyRecord([](TkvOracleDataSet *, QChar, bool &pbAplicado, QString &) { pbAplicado = true; });
    T.Dados->SetRecNo(3);
    T.Dados->Delete();
    EXPECT_EQ(Nomes(*LpModelo, LpModelo->index(1, 0)), QStringList({"4"}));
    T.Grade.AgrupaPor(QString());
    EXPECT_EQ(LpModelo->rowCount(), 4);
}

// One number format for the cells and the footers: amounts with their thousands, whole
// numbers (codes) plain, a mask where the module or the dictionary gives one.
TEST(ModeloGrade, TextoDeNumeros)
{
    const struct {
        const char *sTexto, *sMascara, *sEsperado;
    } CCasos[] = {
        {"9800,50", "", "9.800,50"},          {"-1234567,891", "", "-1.234.567,891"},
        {"720,00", "", "720,00"},             {"100", "", "100"},
        {"-100,5", "", "-100,5"},             {"", "", ""},
        {"9800,5", "#,##0.00", "9.800,50"},   {"1234567", "0", "1234567"},
        {"9800,556", "0.00", "9800,56"},      {"1234,5", "#,##0", "1.235"},
        // Sections: positive; negative (its own sign); zero ("#" leaves it blank).
        {"1500", ",0.00;-,0.00;#", "1.500,00"}, {"-750,5", ",0.00;-,0.00;#", "-750,50"},
        {"0", ",0.00;-,0.00;#", ""},          {"0,00", ",0.00;-,0.00", "0,00"},
        {"-2", "0.0;(0.0)", "(2,0)"},         {"0", "0;0;zero", "zero"},
    };
    for (const auto &c : CCasos)
        EXPECT_EQ(kvTextoNumero(c.sTexto, c.sMascara), c.sEsperado) << c.sTexto << " " << c.sMascara;
}

// In the grid: amounts grouped, codes plain, a module's mask kept over a reopening; a date and
// time column wide enough for its whole value.
TEST(ModeloGrade, CelulasDeValoresEDatas)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T(QStringLiteral("SELECT codexemplo, valor, datacadastro FROM vw_demo_exemplo ORDER BY codexemplo"));
    T.Grade.show();
    TkvModeloGrade *LpModelo = T.Grade.Modelo();
    EXPECT_EQ(LpModelo->index(1, 1).data().toString(), "9.800,50");
    EXPECT_EQ(LpModelo->index(1, 0).data().toString(), "2");
    const QString LsData = LpModelo->index(0, 2).data().toString();
    EXPECT_EQ(LsData, "10/01/2024 08:00:00");
    EXPECT_GE(T.Grade.columnWidth(2), T.Grade.fontMetrics().horizontalAdvance(LsData));
    T.Grade.DefineMascara(QStringLiteral("VALOR"), QStringLiteral("0.0"));
    EXPECT_EQ(LpModelo->index(1, 1).data().toString(), "9800,5");
    T.Dados->Close();
    T.Dados->Open();
    EXPECT_EQ(T.Grade.Modelo()->index(1, 1).data().toString(), "9800,5");
}

TEST(ModeloGrade, LinhaEmInclusaoFicaVisivelEAtualSobFiltroEProcura)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T;
    TkvRoteiroMensagens LRoteiro;
    TkvModeloGrade *LpModelo = T.Grade.Modelo();
    LpModelo->SetFiltroColuna(0, TkvFiltroColuna{{}, 2.0, {}});
    LpModelo->SetProcura(QStringLiteral("porta"), {2});
    ASSERT_EQ(LpModelo->LinhasVisiveis(), std::vector<int>({1}));
    // The empty new row passes neither; leaving it would post it.
    T.Dados->Append();
    EXPECT_EQ(T.Dados->State(), dsInsert);
    EXPECT_EQ(LpModelo->LinhasVisiveis(), std::vector<int>({1, 5}));
    EXPECT_EQ(LpModelo->LinhaDataSet(T.Grade.currentIndex()), 5);
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
    T.Dados->Cancel();
    EXPECT_EQ(LpModelo->LinhasVisiveis(), std::vector<int>({1}));
}

TEST(ModeloGrade, NavegadorSegueAcoesLeituraEDicionario)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T;
    QAction LIncluir(QStringLiteral("Incluir")), LAlterar(QStringLiteral("Alterar"));
    LAlterar.setEnabled(false);
    T.Grade.AcaoIncluir = &LIncluir;
    T.Grade.AcaoAlterar = &LAlterar;
    T.Grade.AtualizaControles();
    auto Visivel = [&](int piBotao) { return !T.Grade.BotaoNavegador(piBotao)->isHidden(); };
    EXPECT_TRUE(Visivel(TkvGridDBTableView::CiIncluir));
    EXPECT_TRUE(T.Grade.BotaoNavegador(TkvGridDBTableView::CiIncluir)->isEnabled());
    EXPECT_FALSE(T.Grade.BotaoNavegador(TkvGridDBTableView::CiAlterar)->isEnabled());
    EXPECT_FALSE(Visivel(TkvGridDBTableView::CiExcluir));    // no action bound
    EXPECT_TRUE(Visivel(TkvGridDBTableView::CiLog));
    EXPECT_FALSE(Visivel(TkvGridDBTableView::CiAnexos));

    T.Grade.SetSomenteLeitura(true);
    for (int LiBotao : {TkvGridDBTableView::CiIncluir, TkvGridDBTableView::CiAlterar, TkvGridDBTableView::CiExcluir,
                        TkvGridDBTableView::CiConsultar})
        EXPECT_FALSE(Visivel(LiBotao)) << LiBotao;
    EXPECT_TRUE(Visivel(TkvGridDBTableView::CiExportar));

    // Refresh of a module's list goes through the module.
    T.Grade.BotaoNavegador(TkvGridDBTableView::CiAtualizar)->click();
    EXPECT_EQ(T.Modulo.iAtualizacoes, 1);

    // Export opens the export dialog on this grid; the dictionary's dialogs: the one installed
    // runs, a missing one is announced.
    QObject *LpExportada = nullptr;
    TFkovaExportar::DefineObservador([&](TFkovaExportar &D) {
        LpExportada = &T.Grade;
        EXPECT_EQ(D.edTipoArquivo->currentIndex(), 0);
        D.buCancelar->click();
    });
    T.Grade.BotaoNavegador(TkvGridDBTableView::CiExportar)->click();
    TFkovaExportar::DefineObservador({});
    EXPECT_EQ(LpExportada, &T.Grade);
    TkvRoteiroMensagens LRoteiro;
    T.Grade.BotaoNavegador(TkvGridDBTableView::CiLog)->click();
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains(QStringLiteral("não está disponível nesta instalação.")))
        << LRoteiro.Ultima().sTexto.toStdString();
    TkvGridDBTableView *LpChamada = nullptr;
    TkvGridDBTableView::DefineDialogo(TkvGridDBTableView::CiExportar, [&](TkvGridDBTableView &poGrade) { LpChamada = &poGrade; });
    T.Grade.BotaoNavegador(TkvGridDBTableView::CiExportar)->click();
    TkvGridDBTableView::DefineDialogo(TkvGridDBTableView::CiExportar, nullptr);
    EXPECT_EQ(LpChamada, &T.Grade);
    EXPECT_EQ(LRoteiro.Mensagens().size(), 1);
}

TEST(ModeloGrade, RodapeResumeTodasAsLinhasSobSuaColuna)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T(QStringLiteral("SELECT codexemplo, nome, valor FROM vw_demo_exemplo ORDER BY codexemplo"));
    QWidget LTela;
    auto *LpLayout = new QVBoxLayout(&LTela);
    LpLayout->addWidget(&T.Grade);
    LpLayout->addWidget(T.Grade.Rodape());
    LTela.resize(600, 300);
    LTela.show();
    TkvRodapeGrade *LpRodape = T.Grade.Rodape();
    EXPECT_TRUE(LpRodape->isHidden());    // no summaries, no empty row
    LpRodape->DefineResumos({{QStringLiteral("VALOR"), TkvTipoResumo::Soma, QStringLiteral("Total: %1")},
                             {QStringLiteral("codexemplo"), TkvTipoResumo::Maximo, {}},
                             {QStringLiteral("NOME"), TkvTipoResumo::Minimo, {}}});
    EXPECT_FALSE(LpRodape->isHidden());
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("VALOR")), QStringLiteral("Total: 17.420,75"));
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("CODEXEMPLO")), QStringLiteral("5"));
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("NOME")), QStringLiteral("Jardinagem"));

    // A column too narrow for the caption keeps the value.
    const QFontMetrics LMetricas(LpRodape->font());
    const QString LsTotal = QStringLiteral("Total: 17.420,75"), LsValor = QStringLiteral("17.420,75");
    EXPECT_EQ(kvTextoResumoQueCabe(LsTotal, LsValor, LMetricas, LMetricas.horizontalAdvance(LsTotal)), LsTotal);
    EXPECT_EQ(kvTextoResumoQueCabe(LsTotal, LsValor, LMetricas, LMetricas.horizontalAdvance(LsValor)), LsValor);

    // Every kind over the same columns.
    const struct {
        const char *sCampo;
        TkvTipoResumo eTipo;
        QString sEsperado;
    } LaCasos[] = {
        {"CODEXEMPLO", TkvTipoResumo::Soma, QStringLiteral("15")},    // integer: no decimals
        {"VALOR", TkvTipoResumo::Media, QStringLiteral("3.484,15")},
        {"NOME", TkvTipoResumo::Contagem, QStringLiteral("5")},
        {"VALOR", TkvTipoResumo::Maximo, T.Grade.Modelo()->IndiceDaLinha(1, 2).data().toString()},
    };
    for (const auto &LCaso : LaCasos) {
        LpRodape->DefineResumos({{QString::fromUtf8(LCaso.sCampo), LCaso.eTipo, {}}});
        EXPECT_EQ(LpRodape->Texto(QString::fromUtf8(LCaso.sCampo)), LCaso.sEsperado) << LCaso.sCampo;
    }

    // A deleted row leaves the totals.
    LpRodape->DefineResumos({{QStringLiteral("VALOR"), TkvTipoResumo::Soma, {}}, {QStringLiteral("NOME"), TkvTipoResumo::Contagem, {}}});
    T.Dados->SetOnApplyRecord([](TkvOracleDataSet *, QChar, bool &pbAplicado, QString &) { pbAplicado = true; });
    T.Dados->SetRecNo(2);
    T.Dados->Delete();
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("VALOR")), QStringLiteral("7.620,25"));
    EXPECT_EQ(LpRodape->Texto(QStringLiteral("NOME")), QStringLiteral("4"));

    // The summary stays under its column when columns move, and goes when it is hidden.
    QHeaderView *LpCab = T.Grade.header();
    LpCab->moveSection(LpCab->visualIndex(2), 0);
    const QRect LRet = LpRodape->RetanguloCampo(QStringLiteral("VALOR"));
    EXPECT_EQ(LRet.width(), LpCab->sectionSize(2));
    EXPECT_EQ(LpRodape->mapTo(&LTela, LRet.topLeft()).x(),
              T.Grade.viewport()->mapTo(&LTela, QPoint(LpCab->sectionViewportPosition(2), 0)).x());
    T.Grade.setColumnHidden(2, true);
    EXPECT_TRUE(LpRodape->RetanguloCampo(QStringLiteral("VALOR")).isEmpty());

    // Saved layouts carry no summaries, and restoring one keeps those the code set.
    QTemporaryDir LPasta;
    const QString LsArquivo = LPasta.filePath(QStringLiteral("grade_view.prp"));
    T.Grade.GravaLayout(LsArquivo);
    QFile LLido(LsArquivo);
    ASSERT_TRUE(LLido.open(QIODevice::ReadOnly));
    EXPECT_FALSE(LLido.readAll().contains("7620"));
    // Nor does a layout without grouping rebuild the rows (100,000 of them on a big list).
    QSignalSpy LReconstrucoes(T.Grade.Modelo(), &QAbstractItemModel::modelReset);
    ASSERT_TRUE(T.Grade.RestauraLayout(LsArquivo));
    EXPECT_EQ(LpRodape->Resumos().size(), 2);
    EXPECT_EQ(LReconstrucoes.count(), 0);
    T.Grade.setParent(nullptr);    // the fixture owns the view
}

TEST(ModeloGrade, BandasSobreSuasColunas)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T(QStringLiteral("SELECT codexemplo, codempresa, nome, valor FROM vw_demo_exemplo ORDER BY codexemplo"));
    TkvGridDBBandedTableView LGrade;
    LGrade.SetDataSet(T.Dados);
    LGrade.resize(600, 300);
    LGrade.show();
    TkvCabecalhoBandas *LpCab = LGrade.Cabecalho();
    const int LiAlturaSimples = LpCab->sizeHint().height();
    LGrade.DefineBandas({{QStringLiteral("Registro"), {QStringLiteral("CODEXEMPLO"), QStringLiteral("codempresa")}},
                         {QStringLiteral("Dados"), {QStringLiteral("NOME"), QStringLiteral("VALOR")}}});
    EXPECT_EQ(LpCab->sizeHint().height(), 2 * LiAlturaSimples);
    QApplication::processEvents();
    auto Secao = [&](int piColuna) { return QRect(LpCab->sectionViewportPosition(piColuna), 0, LpCab->sectionSize(piColuna), LpCab->height() / 2); };
    EXPECT_EQ(LpCab->RetanguloBanda(0), Secao(0).united(Secao(1)));
    EXPECT_EQ(LpCab->RetanguloBanda(1), Secao(2).united(Secao(3)));
    // Each column's filter button sits in the captions' row, at the column's right end; a
    // click there opens the filter instead of sorting.
    const QRect LBotao = LpCab->RetanguloBotao(2);
    EXPECT_GE(LBotao.top(), LpCab->height() / 2);
    EXPECT_EQ(LBotao.right(), Secao(2).right());
    QSignalSpy LPedidos(LpCab, &TkvCabecalhoFiltro::FiltroPedido);
    QTest::mouseClick(LpCab->viewport(), Qt::LeftButton, {}, LBotao.center());
    ASSERT_EQ(LPedidos.count(), 1);
    EXPECT_EQ(LPedidos.at(0).at(0).toInt(), 2);
    EXPECT_EQ(LpCab->sortIndicatorSection(), -1);
    QTest::mouseClick(LpCab->viewport(), Qt::LeftButton, {}, QPoint(LBotao.center().x(), LpCab->height() / 4));
    EXPECT_EQ(LPedidos.count(), 1);    // over the band: no filter

    // A column moved into another band splits its own band in two runs; hidden ones leave it.
    LpCab->moveSection(LpCab->visualIndex(0), 3);
    EXPECT_EQ(LpCab->RetanguloBanda(0), Secao(1).united(Secao(0)));
    EXPECT_TRUE(LpCab->RetanguloBanda(1).intersects(LpCab->RetanguloBanda(0)));
    LGrade.setColumnHidden(2, true);
    LGrade.setColumnHidden(3, true);
    EXPECT_TRUE(LpCab->RetanguloBanda(1).isEmpty());
    EXPECT_EQ(LGrade.BandaDoCampo(QStringLiteral("NOME")), 1);
    EXPECT_EQ(LGrade.BandaDoCampo(QStringLiteral("OUTRO")), -1);

    // Clicking a header still picks the search column (the header was replaced).
    emit LpCab->sectionClicked(2);
    EXPECT_EQ(LGrade.ColunaProcura(), 2);
}

// Where the two views differ: when read-only takes effect, and the dictionary buttons on an
// empty list.
TEST(ModeloGrade, VisaoComBandasLeSomenteLeituraNaProximaAtualizacao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T(QStringLiteral("SELECT codexemplo, nome FROM vw_demo_exemplo WHERE 1 = 0"));
    TkvGridDBBandedTableView LBandas;
    LBandas.SetDataSet(T.Dados);
    QAction LIncluir(QStringLiteral("Incluir"));
    const struct {
        TkvGridDBTableView *pGrade;
        bool bLeituraImediata;
        bool bLogNaListaVazia;
    } LaCasos[] = {{&T.Grade, true, false}, {&LBandas, false, true}};
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.pGrade->metaObject()->className());
        LCaso.pGrade->AcaoIncluir = &LIncluir;
        LCaso.pGrade->AtualizaControles();
        QToolButton *LpIncluir = LCaso.pGrade->BotaoNavegador(TkvGridDBTableView::CiIncluir);
        ASSERT_FALSE(LpIncluir->isHidden());
        EXPECT_EQ(LCaso.pGrade->BotaoNavegador(TkvGridDBTableView::CiLog)->isEnabled(), LCaso.bLogNaListaVazia);
        LCaso.pGrade->SetSomenteLeitura(true);
        EXPECT_EQ(LpIncluir->isHidden(), LCaso.bLeituraImediata);
        LCaso.pGrade->AtualizaControles();
        EXPECT_TRUE(LpIncluir->isHidden());
    }
}

// With the boxes on, a click on a row's box adds or removes that row and keeps the others (no
// Ctrl needed), a click beside the box still picks the row alone, a group's box covers its rows
// and the header's box takes all or none. The boxes follow the first visible column.
TEST(ModeloGrade, CaixasDeSelecaoMarcamLinhasGruposETodas)
{
    if (!TServidorTeste::Disponivel())
        return;
    TGradeTeste T;
    TkvGridDBTableView &G = T.Grade;
    G.setSelectionMode(QAbstractItemView::ExtendedSelection);
    G.resize(600, 400);
    G.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&G));
    TkvModeloGrade *LpModelo = G.Modelo();
    EXPECT_FALSE(LpModelo->index(0, 0).data(Qt::CheckStateRole).isValid()) << "no boxes while off";
    G.SetCaixasSelecao(true);
    QAbstractItemModelTester LTestador(LpModelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto *LpTodos = G.header()->viewport()->findChild<QCheckBox *>(QStringLiteral("MarcaTodos"));
    ASSERT_TRUE(LpTodos);
    EXPECT_TRUE(LpTodos->isVisible());
    auto LClica = [&G](const QModelIndex &pIndice, bool pbNaCaixa) {
        const QRect LCelula = G.visualRect(pIndice);
        const int LiX = pbNaCaixa ? LCelula.left() + G.style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 3
                                  : LCelula.right() - 2;
        QTest::mouseClick(G.viewport(), Qt::LeftButton, {}, QPoint(LiX, LCelula.center().y()));
    };
    auto LEstado = [LpModelo](int piLinha, const QModelIndex &pPai = QModelIndex()) {
        return LpModelo->index(piLinha, LpModelo->ColunaMarcacao(), pPai).data(Qt::CheckStateRole).toInt();
    };

    LClica(LpModelo->index(0, 0), true);
    LClica(LpModelo->index(2, 0), true);
    EXPECT_EQ(G.LinhasSelecionadas(), 2);
    EXPECT_EQ(LEstado(0), Qt::Checked);
    EXPECT_EQ(LEstado(1), Qt::Unchecked);
    EXPECT_EQ(LpTodos->checkState(), Qt::PartiallyChecked);
    LClica(LpModelo->index(0, 0), true);
    EXPECT_EQ(G.ChavesSelecionadas(QStringLiteral("CODEXEMPLO")), QStringList({"3"}));
    LClica(LpModelo->index(3, 1), false);
    EXPECT_EQ(G.ChavesSelecionadas(QStringLiteral("CODEXEMPLO")), QStringList({"4"}));
    LpTodos->click();
    EXPECT_EQ(G.LinhasSelecionadas(), 5);
    EXPECT_EQ(LpTodos->checkState(), Qt::Checked);
    LpTodos->click();
    EXPECT_EQ(G.LinhasSelecionadas(), 0);

    G.AgrupaPor(QStringLiteral("CODEMPRESA"));
    const QModelIndex LGrupo = LpModelo->index(0, 0);
    ASSERT_EQ(LpModelo->rowCount(LGrupo), 3);
    G.clearSelection();    // the reload selected the current row again
    LClica(LGrupo, true);
    EXPECT_EQ(G.LinhasSelecionadas(), 3);
    EXPECT_EQ(LEstado(0), Qt::Checked);
    EXPECT_EQ(LEstado(1), Qt::Unchecked);
    EXPECT_EQ(LpTodos->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(LpModelo->setData(LpModelo->index(1, 0, LGrupo), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(LEstado(0), Qt::PartiallyChecked);
    EXPECT_EQ(LEstado(1, LGrupo), Qt::Unchecked);

    G.setColumnHidden(0, true);
    QTRY_COMPARE(LpModelo->ColunaMarcacao(), 1);
    G.SetCaixasSelecao(false);
    EXPECT_FALSE(LpModelo->index(0, 1).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(LpTodos->isVisible());
}
