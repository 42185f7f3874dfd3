// The grid's model and view over a real dataset: flat, sorted and grouped shapes checked by
// Qt's model tester, the navigator's buttons, and a refresh that goes through the module.
#include "DataModuloBasico.h"
#include "KOVADBGrid.h"
#include "ServidorTeste.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class TModuloContador : public T__dmBaseGeral {
public:
    int iAtualizacoes = 0;
    void Atualizar(bool) override { ++iAtualizacoes; }
};

struct TGradeTeste {
    TGradeTeste()
    {
        Sessao.SetLogonDatabase(Banco.Conexao());
        Sessao.LogOn();
        Dados = new TkvOracleDataSet(&Modulo);
        Dados->setObjectName(QStringLiteral("QPesquisa"));
        Dados->SetSession(&Sessao);
        Dados->SetSQL(QStringLiteral("SELECT codexemplo, codempresa, nome FROM vw_demo_exemplo ORDER BY codexemplo"));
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
}
