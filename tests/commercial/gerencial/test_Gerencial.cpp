// The commercial monitoring screens driven offscreen as joão: the dashboard's datasets on a
// year of our own (goals, won, open and lost projects of a representative of our own), its
// title and drill-down; the agenda's week; the prospecting report's pivot and chart.
// Screenshots go to capturas/ in the build folder.
#include "RegistroTeste.h"

#include "Gerencial.h"
#include "Gerencial_Pesquisa.h"
#include "Projetos_Pesquisa.h"
#include "Prospeccao_Cadastro.h"
#include "agendaVisita.h"
#include "agendaVisita_Pesquisa.h"
#include "dashboardComercial.h"
#include "dashboardComercial_Pesquisa.h"

#include "KOVAFiltros.h"
#include "KOVALookupComboBox.h"
#include "kvAgendaSemana.h"
#include "kvEditControls.h"
#include "kvFunil.h"
#include "kvGraficoPivo.h"
#include "kvListaCamposPivo.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvPivoGrade.h"

#include <QBarSet>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// The rows of a dataset as "field=value|field=value" per row, for the fields asked.
std::vector<std::string> Linhas(const TkvOracleDataSet *poDados, std::initializer_list<const char *> paCampos)
{
    std::vector<std::string> LaLinhas;
    for (int i = 0; i < poDados->RecordCount(); ++i) {
        QStringList LslCampos;
        for (const char *LpCampo : paCampos)
            LslCampos << poDados->TextoCelula(i, poDados->FieldByName(QLatin1String(LpCampo)).Index());
        LaLinhas.push_back(LslCampos.join(QLatin1Char('|')).toStdString());
    }
    return LaLinhas;
}

// The projects the modal list shows, by code.
std::vector<qint64> Projetos(TFPROP_Projetos &F)
{
    std::vector<qint64> LaCodigos;
    const TkvOracleDataSet *LpDados = F.Dados()->DataSetEdit();
    for (int i = 0; i < LpDados->RecordCount(); ++i)
        LaCodigos.push_back(LpDados->ValorCelula(i, LpDados->FieldByName(QStringLiteral("CODPROJETO")).Index()).toLongLong());
    std::sort(LaCodigos.begin(), LaCodigos.end());
    return LaCodigos;
}

class TDashboard : public TRegistroTeste<TdmGXR_dashComercial, TFGXR_dashComercial> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        // Representative 9 (maria) with the goals of 2024 and projects of 2024 (and one lost
        // in 2023): A won in January (300, one month), B in February (200, three months),
        // three open, three lost.
        Banco(QStringLiteral(
            "INSERT INTO gxr.dvcl_representante (codrepresentante, codusuario, consativo) OVERRIDING SYSTEM VALUE VALUES (9, 2, 1);"
            "INSERT INTO gxr.dvcl_representantemeta (codrepresentante, anoreferencia, meta01, meta02, meta03)"
            " VALUES (9, 2024, 100, 100, 100);"
            "INSERT INTO gxr.dvcl_projeto (codprojeto, codprospeccao, nomeprojeto, anoreferencia, codstatusproj, idrepresentante,"
            " dtimplantacao, dhcriacao) VALUES"
            " (901, 1, 'A', 2024, 2, 9, '2024-01-10', '2023-11-01'), (902, 1, 'B', 2024, 2, 9, '2024-02-05', '2023-11-01'),"
            " (903, 1, 'ABERTO 1', 2024, 1, 9, NULL, '2024-02-10'), (904, 1, 'ABERTO 2', 2024, 4, 9, NULL, '2024-05-01'),"
            " (905, 1, 'ABERTO 3', 2024, 4, 9, NULL, '2024-05-02'), (906, 1, 'PERDA 1', 2024, 3, 9, NULL, '2024-03-01'),"
            " (907, 1, 'PERDA 2', 2024, 3, 9, NULL, '2024-03-01'), (908, 1, 'PERDA 3', 2024, 5, 9, NULL, '2024-03-01'),"
            " (909, 1, 'PERDA 2023', 2023, 3, 9, NULL, '2023-03-01');"
            "INSERT INTO gxr.dvcl_proposta (codprojeto, nomeplanilha, codservico, codmodelo, codempresa, mesesduracao, consstatus,"
            " versaoatual, valorconsenso) SELECT p, 'P' || p, 1, 1, 1, m, 0, 1, v FROM (VALUES (901, 1, 300), (902, 3, 200),"
            " (903, 12, 1000000), (904, 12, 200000), (905, 12, 34067.89), (906, 12, 1000.50), (907, 12, 500), (908, 12, 250),"
            " (909, 12, 80)) x(p, m, v)"));
        AbreLista(QStringLiteral("joao"), "TdmGXR_dashComercial", 1202, QSize(1400, 900));
    }
    void Filtra(int piAno, bool pbRepresentante)
    {
        Lista->ActionRemoverFiltro->trigger();
        Lista->edAnoBase->setValue(piAno);
        Lista->cbRepresentante->SetEditValue(pbRepresentante ? QVariant(9) : QVariant());
        Lista->ActionFiltrar->trigger();
    }
    QBarSet *Ganhos() const
    {
        auto *LpSerie = qobject_cast<QHorizontalBarSeries *>(Lista->chGanhos->chart()->series().value(0));
        return LpSerie ? LpSerie->barSets().value(0) : nullptr;
    }
};

// The Done-when table: a base year's goals, won and accumulated, the funnel with its texts and
// the losses of representative 9; the value text is Brazilian under the server's C locale.
TEST_F(TDashboard, DadosDoAnoBase)
{
    Sessao().ExecuteQuery(QStringLiteral("SET lc_numeric = 'C'"), true);
    Filtra(2024, true);
    EXPECT_EQ(Linhas(Modulo->QOportunidades, {"REFERENCIAVENDA", "NOMEREFERENCIAVENDA", "META", "GANHOS", "METAACUMULADA",
                                              "GANHOSACUMULADOS"}),
              (std::vector<std::string>{"202401|jan/24|100|300,00|100|0", "202402|fev/24|100|200,00|300|600,00",
                                        "202403|mar/24|100|0|600|900,00"}));
    EXPECT_EQ(Linhas(Modulo->QFunil, {"NOMESTATUSPROJ", "PROPOSTAS", "TOTAL"}),
              (std::vector<std::string>{"EM NEGOCIAÇÃO|1|1000000,00", "PROPOSTA ENVIADA|2|234067,89", "GANHO|2|500,00"}));
    EXPECT_EQ(Modulo->QFunil->FieldByName(QStringLiteral("TEXTOVALOR")).AsString(), "1.234.567,89");
    EXPECT_EQ(Modulo->QFunil->FieldByName(QStringLiteral("TEXTOPROPOSTAS")).AsString(),
              "em 5 propostas, sendo 2 (40. %) aprovadas");
    EXPECT_EQ(Linhas(Modulo->QPerdas, {"NOMESTATUSPROJ", "PROPOSTAS", "TOTAL", "TEXTOVALOR"}).size(), 2u);
    EXPECT_EQ(Modulo->QPerdas->FieldByName(QStringLiteral("TEXTOVALOR")).AsString(), "1.750,50");
    // What the screen shows of it.
    EXPECT_EQ(Lista->lbTextoValor->text(), "R$ 1.234.567,89");
    EXPECT_EQ(Lista->chFunil->Pontos().size(), 3);
    ASSERT_NE(Ganhos(), nullptr);
    EXPECT_EQ(Ganhos()->count(), 3);
    EXPECT_DOUBLE_EQ(Ganhos()->at(0), 300);
    EXPECT_EQ(Lista->lbTitulo->text(), "Filtro atual: 2024 - Representante: " + Lista->cbRepresentante->Texto());

    // A year without goals: no month, the funnel still counts the open projects.
    Filtra(2023, true);
    EXPECT_EQ(Modulo->QOportunidades->RecordCount(), 0);
    EXPECT_EQ(Linhas(Modulo->QFunil, {"NOMESTATUSPROJ", "PROPOSTAS"}),
              (std::vector<std::string>{"EM NEGOCIAÇÃO|1", "PROPOSTA ENVIADA|2"}));
    EXPECT_EQ(Linhas(Modulo->QPerdas, {"NOMESTATUSPROJ", "PROPOSTAS", "TEXTOVALOR"}),
              (std::vector<std::string>{"PERDIDO|1|80,00"}));
    EXPECT_EQ(Ganhos()->count(), 0);
}

// A service no proposal of ours offers leaves nothing; the state of the prospect (SP) keeps
// all; the title names the parts set, in order.
TEST_F(TDashboard, FiltrosDeServicoEEstado)
{
    Lista->ActionRemoverFiltro->trigger();
    Lista->cbServico->SetEditValue(2);
    Filtra(2024, true);
    EXPECT_EQ(Modulo->QFunil->RecordCount(), 0);
    EXPECT_EQ(Modulo->QOportunidades->FieldByName(QStringLiteral("GANHOS")).AsFloat(), 0);
    EXPECT_TRUE(Modulo->Filtro().contains("EXISTS (SELECT * FROM vw_dvcl_proposta z where z.CodProjeto=w.CodProjeto AND "))
        << Modulo->Filtro().toStdString();
    Lista->ActionRemoverFiltro->trigger();
    Lista->cbServico->SetEditValue(QVariant());
    Lista->cbEstado->SetEditValue(35);
    Filtra(2024, true);
    EXPECT_EQ(Modulo->QFunil->FieldByName(QStringLiteral("QTDEPROPOSTAS")).AsInteger(), 5);
    EXPECT_TRUE(Modulo->Filtro().startsWith(" AND ")) << Modulo->Filtro().toStdString();
    EXPECT_EQ(Lista->lbTitulo->text(), "Filtro atual: 2024 - Representante: " + Lista->cbRepresentante->Texto()
                                           + " - Estado: " + Lista->cbEstado->Texto());
}

// Clicking February's bar lists exactly February's won projects (not the open one created in
// February); the won funnel status the
// base year's won ones; an open status all its projects. The title without filters is the year.
TEST_F(TDashboard, DetalhamentoAbreOsProjetos)
{
    Filtra(2024, false);
    EXPECT_EQ(Lista->lbTitulo->text(), "Filtro atual: 2024");
    TPessoaTeste::Foto(*Lista, "dashboard-comercial-2024");
    std::vector<qint64> LaVistos;
    const auto LVe = [&](const std::function<void()> &pClique) {
        LaVistos.clear();
        TPessoaTeste::NaJanela<TFPROP_Projetos>(
            [&](TFPROP_Projetos &F) {
                LaVistos = Projetos(F);
                F.close();
            },
            pClique);
        return LaVistos;
    };
    ASSERT_NE(Ganhos(), nullptr);
    EXPECT_EQ(LVe([&] { emit Ganhos()->clicked(1); }), (std::vector<qint64>{902}));
    // The funnel's "GANHO" segment, clicked where it is painted.
    Lista->pcFunil->setCurrentIndex(0);
    QApplication::processEvents();
    int LiGanho = -1;
    for (int i = 0; i < Lista->chFunil->Pontos().size(); ++i)
        if (Lista->chFunil->Pontos()[i].sRotulo == "GANHO")
            LiGanho = i;
    ASSERT_GE(LiGanho, 0);
    EXPECT_EQ(LVe([&] {
                  QTest::mouseClick(Lista->chFunil, Qt::LeftButton, {},
                                    Lista->chFunil->Segmento(LiGanho).boundingRect().center().toPoint());
              }),
              (std::vector<qint64>{901, 902}));
    const std::vector<qint64> LaEnviadas = LVe([&] { Modulo->Detalha(TdmGXR_dashComercial::grFunil, "PROPOSTA ENVIADA"); });
    EXPECT_EQ(LaEnviadas.size(), size_t(Banco(QStringLiteral("SELECT count(*) FROM gxr.dvcl_projeto WHERE codstatusproj = 4")).toInt()));
    EXPECT_TRUE(std::find(LaEnviadas.begin(), LaEnviadas.end(), 904) != LaEnviadas.end());
    // A label not in the chart's dataset opens nothing.
    EXPECT_TRUE(Modulo->FiltroDetalhe(TdmGXR_dashComercial::grGanhosMes, "dez/99").isEmpty());
    EXPECT_EQ(Modulo->FiltroDetalhe(TdmGXR_dashComercial::grAcumulado, "mar/24"),
              "REFERENCIAVENDA<=202403 AND ReferenciaVenda between 2024*100 AND 2024*100 + 12 AND v_consTipoStatus=11");
}

// The demo as a sales manager sees it, this year.
TEST_F(TDashboard, DemoDoAnoCorrente)
{
    EXPECT_EQ(Lista->edAnoBase->value(), QDate::currentDate().year());
    EXPECT_EQ(Modulo->QOportunidades->RecordCount(), 12);
    EXPECT_GT(Modulo->QPerdas->RecordCount(), 0);
    Lista->pcPerdas->setCurrentIndex(1);
    TPessoaTeste::Foto(*Lista, "dashboard-comercial");
}

class TAgenda : public TRegistroTeste<TdmGXR_AgendaVisita, TFGXR_AgendaVisita> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        // A Wednesday three weeks ahead, beyond the demo's appointments.
        FdDia = TkvAgendaSemana::Domingo(QDate::currentDate()).addDays(24);
        Banco(QStringLiteral("INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, idtpatend, idrepresentante,"
                             " idrepresentantect, contatonocliente, descricao, consrealizado) VALUES"
                             " (1, '%1 14:00', 1, 1, 1, 'Sr. Vidal', 'Visita técnica', 0)")
                  .arg(FdDia.toString(Qt::ISODate)));
        AbreLista(QStringLiteral("joao"), "TdmGXR_AgendaVisita", 1200, QSize(1200, 800));
        Lista->Agenda->MostraSemana(FdDia);
    }
    QDate FdDia;
};

// A visit at 14:00 fills 14:00 to 15:00 of its day; done, it leaves at the next refresh.
TEST_F(TAgenda, VisitaDeUmaHoraSaiQuandoRealizada)
{
    EXPECT_EQ(Lista->Agenda->Semana(), FdDia.addDays(-3)) << "weeks start on Sunday";
    TkvGradeSemana *G = Lista->Agenda->Grade();
    const QRect LArea = G->RetanguloEvento(1000);
    ASSERT_FALSE(LArea.isEmpty());
    EXPECT_EQ(LArea.left(), TkvGradeSemana::FiMargem + 3 * ((G->width() - TkvGradeSemana::FiMargem) / 7) + 2) << "Wednesday";
    EXPECT_NEAR(LArea.top(), G->Topo(QTime(14, 0)), 2);
    EXPECT_NEAR(LArea.bottom(), G->Topo(QTime(15, 0)), 3);
    EXPECT_EQ(G->EventoEm(LArea.center()), 1000);
    const auto LEvento = std::find_if(Lista->Agenda->Eventos().begin(), Lista->Agenda->Eventos().end(),
                                      [](const TkvEventoAgenda &E) { return E.iID == 1000; });
    ASSERT_NE(LEvento, Lista->Agenda->Eventos().end());
    EXPECT_EQ(LEvento->sTitulo, "Atendimento Agendado com " + Banco("SELECT apelido FROM gxr.dvcl_prospeccao WHERE codprospeccao = 1").trimmed() + " (Sr. Vidal)");
    // Half-hour rows: the same hours, twice the rows.
    Lista->cbIntervalo->setCurrentIndex(1);
    EXPECT_EQ(Lista->Agenda->Intervalo(), 30);
    EXPECT_NEAR(G->RetanguloEvento(1000).height(), 2 * LArea.height(), 4);
    EXPECT_FALSE(Lista->ActionNovo->isVisible());
    Banco(QStringLiteral("UPDATE gxr.dvcl_prospeccaovisita SET consrealizado = 1 WHERE codprospeccao = 1"));
    Modulo->Atualizar(true);
    EXPECT_TRUE(G->RetanguloEvento(1000).isEmpty());
}

// A double click on the event shows its prospect, read only.
TEST_F(TAgenda, DuploCliqueMostraAProspeccao)
{
    // The demo's appointments of the coming days.
    Lista->Agenda->MostraSemana(QDate::currentDate().addDays(3));
    TPessoaTeste::Foto(*Lista, "agenda-contatos");
    Lista->Agenda->MostraSemana(FdDia);
    TkvGradeSemana *G = Lista->Agenda->Grade();
    Lista->Agenda->findChild<QScrollArea *>()->ensureVisible(0, G->RetanguloEvento(1000).center().y());
    bool LbViu = false;
    TPessoaTeste::NaJanela<TFPRSP_Prospeccao_Cadastro>(
        [&](TFPRSP_Prospeccao_Cadastro &F) {
            LbViu = true;
            EXPECT_EQ(F.edCodigo->text(), "1");
            EXPECT_TRUE(F.SomenteLeitura());
            F.ActionRetornar->trigger();
            if (F.isVisible())
                F.close();
        },
        [&] { QTest::mouseDClick(G, Qt::LeftButton, {}, G->RetanguloEvento(1000).center()); });
    EXPECT_TRUE(LbViu);
}

class TRelatorio : public TRegistroTeste<TdmPRSP_Gerencial, TFPRSP_Gerencial> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        // 2023: a visit in January by the administrator, a call and a visit in February by joão.
        Banco(QStringLiteral("INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, idtpatend, idrepresentante,"
                             " idrepresentantect, contatonocliente, descricao, custocontato, consrealizado) VALUES"
                             " (1, '2023-01-10 10:00', 1, 1, 1, 'A', 'x', 10, 1), (1, '2023-02-10 10:00', 2, 1, 2, 'B', 'y', 0, 1),"
                             " (1, '2023-02-20 16:00', 1, 1, 2, 'C', 'z', 25.5, 1), (1, '2022-12-30 09:00', 1, 1, 1, 'D', 'w', 0, 1)"));
        AbreLista(QStringLiteral("joao"), "TdmPRSP_Gerencial", 1201, QSize(1200, 700));
        Lista->ActionRemoverFiltro->trigger();
        Lista->edPeriodo->DefineFiltroInicial(QDate(2023, 1, 1), QDate(2023, 12, 31));
        Lista->ActionFiltrar->trigger();
    }
};

// The period keeps the year's three visits; the pivot counts them by who and kind; moving
// "Dt.Contato" to the rows (and who out) groups them by month, and the chart follows.
TEST_F(TRelatorio, PivoPorMesEGraficoAcompanha)
{
    ASSERT_EQ(Modulo->QPesquisa->RecordCount(), 3);
    TkvModeloPivo *M = Lista->Pivo->Modelo();
    ASSERT_EQ(M->rowCount(), 2);
    ASSERT_EQ(M->columnCount(), 2);
    EXPECT_EQ(M->headerData(0, Qt::Horizontal).toString(), "LIGAÇÃO\nID");
    const int LiJoao = M->headerData(0, Qt::Vertical).toString().startsWith("Jo") ? 0 : 1;
    EXPECT_EQ(M->data(M->index(LiJoao, 0)).toString(), "1");
    EXPECT_EQ(M->data(M->index(LiJoao, 1)).toString(), "1");
    EXPECT_EQ(M->data(M->index(1 - LiJoao, 1)).toString(), "1");
    EXPECT_EQ(Lista->Grafico->Categorias().size(), 2);
    const int LiAntes = Lista->Grafico->Reconstrucoes();
    Lista->Pivo->ListaCampos->Move(QStringLiteral("V_DTCONTATO"), TkvCampoPivo::Linha, 0);
    Lista->Pivo->ListaCampos->Move(QStringLiteral("CONTATOPOR"), TkvCampoPivo::Lista);
    EXPECT_EQ(Lista->Grafico->Reconstrucoes(), LiAntes + 2) << "one rebuild per change";
    EXPECT_EQ(Lista->Grafico->Categorias(), (QStringList{"jan/2023", "fev/2023"}));
    EXPECT_EQ(Lista->Grafico->Series(), (QStringList{"LIGAÇÃO - ID", "VISITA - ID"}));
    EXPECT_EQ(M->data(M->index(1, 1)).toString(), "1");
    EXPECT_DOUBLE_EQ(M->Valor(0, 1), 1);
    EXPECT_EQ(Lista->Pivo->lbCampos->text().contains("Dt.Contato"), true);
    Lista->pcPrincipal->setCurrentIndex(2);
    Lista->Grafico->SetTipo(TkvGraficoPivo::Linhas);
    EXPECT_EQ(Lista->Grafico->Series().size(), 2);
    Lista->Grafico->SetTipo(TkvGraficoPivo::Colunas);
    TPessoaTeste::Foto(*Lista, "gerencial-prospeccao-grafico");
    Lista->pcPrincipal->setCurrentIndex(1);
    TPessoaTeste::Foto(*Lista, "gerencial-prospeccao-pivo");
}

// The demo's half year, as a sales manager opens it (the list with the period's visits).
TEST_F(TRelatorio, DemoNoPeriodo)
{
    Lista->ActionRemoverFiltro->trigger();
    Lista->edPeriodo->DefineFiltroInicial(QDate::currentDate().addMonths(-6), QDate::currentDate());
    Lista->ActionFiltrar->trigger();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(),
              Banco(QStringLiteral("SELECT count(*) FROM gxr.dvcl_prospeccaovisita WHERE dhcontato::date BETWEEN current_date"
                                   " - interval '6 months' AND current_date"))
                  .toInt());
    Lista->pcPrincipal->setCurrentIndex(0);
    TPessoaTeste::Foto(*Lista, "gerencial-prospeccao-lista");
    Lista->pcPrincipal->setCurrentIndex(2);
    TPessoaTeste::Foto(*Lista, "gerencial-prospeccao-demo");
}

}  // namespace
