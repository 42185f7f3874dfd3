// Stored reports on the demo database, run as a person would: the dialog page filled, the
// report shown, run again, two report tabs, the report button's menu per user, statements that
// may only read, and storing a definition.
#include "AmbienteRelatorio.h"

#include "KOVAControleAcesso.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_mostrarelatorio.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvFROracle.h"
#include "kvOracleQuery.h"
#include "kvRelDesenho.h"
#include "kvRelDialogo.h"
#include "kvRelMotor.h"
#include "kvRelPrevia.h"
#include "kvRoteiroMensagens.h"

#include <QDir>
#include <QTest>
#include <QTreeWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>

namespace {

// Fills "Contratos ativos"' dialog page: the date and no company.
void RespondeDialogo(const QDate &pdData)
{
    // The date is captured by value because the callback runs later, when the report opens its
    // dialog and this function has long returned. It serves each run until it is replaced.
    TFkvRelDialogo::DefineResposta([pdData](TFkvRelDialogo &pDialogo) {
        auto *LpData = pDialogo.findChild<TkvDateEdit *>(QStringLiteral("edData"));
        EXPECT_NE(LpData, nullptr);
        if (LpData)
            LpData->SetData(pdData);
        // Taken after the date is set, so the picture shows the dialog as it was answered.
        Captura(pDialogo, "dialogo");
        return true;
    });
}

// Plays the screen that opens the report: it answers the name Periodo and gives an invalid
// QVariant for other names.
class TParametros : public IFuncRelParametros {
public:
    QVariant ValorParametro(const QString &psNome) override
    {
        return psNome == QLatin1String("Periodo") ? QVariant(QStringLiteral("Período da tela")) : QVariant();
    }
};

TEST(Relatorios, ContratosAtivosComDialogoTotaisERefazer)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    RespondeDialogo(QDate(2026, 1, 10));
    TFGXR_VeRelatorio LVisualizador;
    auto LoParametros = std::make_shared<TParametros>();
    // The weak pointer has to be taken before the move below, which leaves LoParametros empty.
    // From then on it tells whether the viewer still holds the object, without keeping it alive
    // itself.
    std::weak_ptr<TParametros> LoVigia = LoParametros;
    ASSERT_TRUE(LVisualizador.BuscaRelatorio(1, std::move(LoParametros), QString(), QString()));
    EXPECT_EQ(LVisualizador.NomeRelatorio(), "Contratos ativos");
    std::unique_ptr<TFkvRelPrevia> LpPrevia(LVisualizador.MostraRelatorio());
    ASSERT_NE(LpPrevia, nullptr);
    const QString LsTexto = TextoTodo(LpPrevia->Documento());
    EXPECT_TRUE(LsTexto.contains("Cliente: Condomínio Jardim das Flores")) << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains("56.750,50")) << "three contracts of the first customer";
    EXPECT_TRUE(LsTexto.contains("95.750,75")) << "the ended contract left out";
    // Label and amount are separate pieces of text, hence the line break between them. The total
    // covers 8 contracts at the January date.
    EXPECT_TRUE(LsTexto.contains("Total geral (8 contratos):\n204.276,65")) << LsTexto.toStdString();
    EXPECT_TRUE(LsTexto.contains("Período da tela")) << "the screen answers the report's variable";
    EXPECT_FALSE(LsTexto.contains("Limpeza de vidros")) << "starts after the date";
    EXPECT_EQ(LpPrevia->findChild<QTreeWidget *>("arvoreGrupos")->topLevelItemCount(), 4);
    LpPrevia->resize(1100, 800);
    Captura(*LpPrevia, "previa");

    // Run again with another date: the viewer keeps the screen's parameters object alive.
    EXPECT_FALSE(LoVigia.expired());
    // Replaces the first answer. With 1 July the contract missing from the January run has already
    // started and must appear, with no second call to BuscaRelatorio.
    RespondeDialogo(QDate(2026, 7, 1));
    std::unique_ptr<TFkvRelPrevia> LpDeNovo(LVisualizador.MostraRelatorio());
    ASSERT_NE(LpDeNovo, nullptr);
    EXPECT_TRUE(TextoTodo(LpDeNovo->Documento()).contains("Limpeza de vidros"));
    EXPECT_TRUE(TextoTodo(LpDeNovo->Documento()).contains("Período da tela"));
}

TEST(Relatorios, DuasAbasGuardamSeuFiltro)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    RespondeDialogo(QDate(2026, 1, 10));
    TFGXR_VeRelatorio A, B;
    // "= NULL" is written on purpose: in SQL that comparison is not true for any row, so the
    // filter has to become IS NULL, as the last check shows, for the 3 contracts to be found.
    ASSERT_TRUE(A.BuscaRelatorio(1, nullptr, QString(), QStringLiteral("c.codempresa = 2 AND c.dtfim = NULL")));
    ASSERT_TRUE(B.BuscaRelatorio(1, nullptr, QString(), QStringLiteral("c.cliente = 'Shopping Vale Verde'")));
    // The runs alternate, A, B, A, B, so a filter kept in a shared place would show up as the
    // other tab's count, at the latest in the second round.
    for (int LiVez = 0; LiVez < 2; ++LiVez) {
        std::unique_ptr<TFkvRelPrevia> LpA(A.MostraRelatorio());
        std::unique_ptr<TFkvRelPrevia> LpB(B.MostraRelatorio());
        ASSERT_TRUE(LpA && LpB);
        EXPECT_TRUE(TextoTodo(LpA->Documento()).contains("Total geral (3 contratos)")) << LiVez;
        EXPECT_TRUE(TextoTodo(LpB->Documento()).contains("Total geral (1 contratos)")) << LiVez;
    }
    EXPECT_EQ(A.RelFiltro(), "c.codempresa = 2 AND c.dtfim IS NULL");
}

TEST(Relatorios, InstrucoesSoLeemEValoresSaoBinds)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    TkvRelMotor LMotor(LAmbiente.dm->SessaoORCL);
    TkvRelDefinicao LDef;
    LDef.sNome = QStringLiteral("Teste");
    // The single parameter takes its value from the text of edNome, the same name given to the
    // control below and looked up by the answer callback.
    LDef.aDados.push_back({QStringLiteral("D"), QStringLiteral("SELECT :PNOME AS nome, (SELECT count(*) FROM vw_demo_contrato) AS n"),
                           {{QStringLiteral("PNOME"), TkvRelTipoParametro::Texto, QStringLiteral("edNome.KOVAText")}}});
    LDef.oDialogo.bExiste = true;
    TkvRelControle LNome;
    LNome.eTipo = TkvRelTipoControle::Texto;
    LNome.sNome = QStringLiteral("edNome");
    LNome.rGeometria = QRect(10, 30, 200, 24);
    LDef.oDialogo.aControles.push_back(LNome);
    TkvRelBanda LDetalhe;
    LDetalhe.sDados = QStringLiteral("D");
    TkvRelObjeto LCampo;
    LCampo.sTexto = QStringLiteral("[D.NOME]|[D.N]");
    LCampo.rArea = QRectF(0, 0, 180, 6);
    LDetalhe.aObjetos.push_back(LCampo);
    LDef.aBandas.push_back(LDetalhe);
    LMotor.SetDefinicao(LDef);
    TFkvRelDialogo::DefineResposta([](TFkvRelDialogo &pDialogo) {
        // Typed key by key, as a person would. Pasted into the statement, the quote would end the
        // string; as a bind it is printed back unchanged, followed by the count of 10 contracts
        // from the same query.
        QTest::keyClicks(pDialogo.findChild<QLineEdit *>(QStringLiteral("edNome")), QStringLiteral("x'; DROP TABLE demo_contrato; --"));
        return true;
    });
    ASSERT_TRUE(LMotor.Prepara());
    EXPECT_EQ(LMotor.Documento()->TextoPagina(0), "x'; DROP TABLE demo_contrato; --|10") << "a value, not SQL";

    // A statement that writes (here through a function the administrator may call) is refused
    // by the server, in Portuguese, and nothing is written; an open transaction stays usable.
    LAmbiente.dm->SessaoORCL->ExecuteQuery(QStringLiteral("SELECT 1 FROM dual FOR UPDATE"));
    ASSERT_TRUE(LAmbiente.dm->SessaoORCL->InTransaction());
    // It begins with SELECT and writes through the function it calls, so looking at the first word
    // of the statement would not reveal it.
    LDef.aDados[0].sSQL = QStringLiteral("SELECT gxr.glb_relatoriograva(1, NULL) AS nome, 1 AS n");
    LDef.oDialogo.bExiste = false;
    LMotor.SetDefinicao(LDef);
    TkvRoteiroMensagens LRoteiro;
    EXPECT_FALSE(LMotor.Prepara());
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("Relatórios só podem ler dados")) << LRoteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(LAmbiente.dm->SessaoORCL->InTransaction());
    LAmbiente.dm->SessaoORCL->Commit();
    // The refused call passed NULL as the definition of report 1; "t" shows that the stored one is
    // still there.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT relatorio IS NOT NULL FROM gxr.glb_relatorio WHERE codrelatorio = 1")), "t");
}

TEST(Relatorios, SoOAdministradorGravaDefinicao)
{
    if (!TServidorTeste::Disponivel())
        return;
    // Each user gets an environment and session of their own, and the same statement runs in both;
    // the database decides who may store.
    for (const char *LsUsuario : {"maria", "admin"}) {
        TAmbienteRelatorio LAmbiente(QString::fromLatin1(LsUsuario));
        TkvOracleQuery LGrava;
        LGrava.SetSession(LAmbiente.dm->SessaoORCL);
        LGrava.SetSQL(QStringLiteral("SELECT gxr.glb_relatoriograva(:COD, :DEF)"));
        LGrava.SetVariable(QStringLiteral("COD"), 2);
        LGrava.SetVariable(QStringLiteral("DEF"), QByteArray("<relatorio nome=\"novo\"/>"));
        if (QLatin1String(LsUsuario) == QLatin1String("maria")) {
            EXPECT_THROW(LGrava.Execute(), EkvErroBanco);
        } else {
            LGrava.Execute();
            // The commit comes before the reading below, so what is compared is the stored
            // definition and not pending work.
            LAmbiente.dm->SessaoORCL->Commit();
            EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT convert_from(relatorio, 'UTF8') FROM gxr.glb_relatorio WHERE codrelatorio = 2")),
                      "<relatorio nome=\"novo\"/>");
        }
    }
}

TEST(Relatorios, BotaoMostraSoRelatoriosLiberadosEAtivos)
{
    if (!TServidorTeste::Disponivel())
        return;
    // Menu 40 has one report for admin and none for joao or maria, while joao does get one on menu
    // 24, so the count depends on the user and the menu together.
    const struct {
        const char *sUsuario;
        int iMenu;
        int iEsperados;
    } LaCasos[] = {{"admin", 40, 1}, {"joao", 40, 0}, {"maria", 40, 0}, {"admin", 25, 1}, {"joao", 24, 1}, {"admin", 5, 1}};
    for (const auto &LCaso : LaCasos) {
        TAmbienteRelatorio LAmbiente(QString::fromLatin1(LCaso.sUsuario));
        TkvBotaoRelatorio LBotao;
        // The menu code has to be set before PrepareMenu, which uses it to find the reports.
        LBotao.KOVAOptions.CodigoMenu = LCaso.iMenu;
        LBotao.PrepareMenu();
        EXPECT_EQ(LBotao.NumRelatorios(), LCaso.iEsperados) << LCaso.sUsuario << " " << LCaso.iMenu;
        // Visibility follows the count: a button with no report to offer is hidden.
        EXPECT_EQ(LBotao.isVisibleTo(nullptr), LCaso.iEsperados > 0);
    }
    // An inactive report disappears; running one installs the hook only while it runs.
    TAmbienteRelatorio LAmbiente;
    // Report 2 is the one admin had on menu 40, so switching it off takes the count from 1 to 0.
    LAmbiente.Psql(QStringLiteral("UPDATE gxr.glb_relatorio SET boolativo = 0 WHERE codrelatorio = 2"));
    TkvBotaoRelatorio LBotao;
    LBotao.KOVAOptions.CodigoMenu = 40;
    LBotao.PrepareMenu();
    EXPECT_EQ(LBotao.NumRelatorios(), 0);
    int LiRodado = 0;
    LBotao.OnGetValue = [](const QString &, const QVariant &) { return QVariant(1); };
    // Takes the place of the real printing and looks at the access control during the run: the
    // hook has to be set here and gone once ImprimirRelatorio returns.
    LBotao.OnImprimeRelatorio = [&](int piCodigo) {
        LiRodado = piCodigo;
        EXPECT_TRUE(bool(LAmbiente.dm->kvControleAcesso->OnGetValueParam()));
    };
    LBotao.ImprimirRelatorio(2);
    EXPECT_EQ(LiRodado, 2);
    EXPECT_EQ(LBotao.CodRelatorioAtual(), 2);
    EXPECT_FALSE(bool(LAmbiente.dm->kvControleAcesso->OnGetValueParam()));
}

TEST(Relatorios, DesenhoMoveObjetoESalva)
{
    if (!TServidorTeste::Disponivel())
        return;
    TAmbienteRelatorio LAmbiente;
    TkvRelMotor LMotor(LAmbiente.dm->SessaoORCL);
    LMotor.CarregaDefinicao(LAmbiente.Psql(QStringLiteral("SELECT convert_from(relatorio, 'UTF8') FROM gxr.glb_relatorio WHERE codrelatorio = 2")).toUtf8());
    int LiSalvos = 0;
    // Counts the saves and checks that the false given to Salva arrives here unchanged. Returning
    // true reports success without storing anything.
    TFkvRelDesenho LDesenho(LMotor, [&](bool pbComo) {
        EXPECT_FALSE(pbComo);
        ++LiSalvos;
        return true;
    });
    // Band 2, object 1, counted from zero; the check after saving reads the same two indexes.
    LDesenho.Seleciona(2, 1);
    auto *LpLargura = LDesenho.findChild<QDoubleSpinBox *>(QStringLiteral("edLargura"));
    ASSERT_NE(LpLargura, nullptr);
    LpLargura->setValue(120);
    LDesenho.Salva(false);
    EXPECT_EQ(LiSalvos, 1);
    // Read from the engine and not from the designer, so it proves that Salva handed the edited
    // definition over.
    EXPECT_EQ(LMotor.DefinicaoCarregada().aBandas[2].aObjetos[1].rArea.width(), 120.0);
    LDesenho.resize(1280, 720);
    Captura(LDesenho, "desenho");
}

}  // namespace
