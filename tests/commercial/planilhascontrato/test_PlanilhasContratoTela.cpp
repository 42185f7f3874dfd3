// "Planilhas do contrato" opened from the demo contract 1 "2026/001" (company 1) as joão, who
// holds the contracts and their sheets (162) but neither deleting (125) nor returning a
// version (241). The fixture gives the contract a sheet in drafting (901), an approved one
// with three versions and three billed months of references (902), and a cancelled one (903).
// Screenshots go to capturas/ in the build folder.
#include "RegistroTeste.h"

#include "Planilhas.h"
#include "Planilhas_Cadastro.h"
#include "Planilhas_Dialogos.h"
#include "Planilhas_Pesquisa.h"
#include "contratoCliente.h"
#include "contratoCliente_Pesquisa.h"
#include "precificacao.h"

#include "KOVAControleAcesso.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "KOVALookupComboBox.h"
#include "kvFROracle.h"
#include "kvRelDocumento.h"
#include "kvRelMotor.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvPgConexao.h"
#include "kvVariaveis.h"
#include "kvOracleDataSet.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QTest>

namespace {

const char *const CsFixture = R"SQL(
INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, codservico, codmodelo,
                               dtinicio, observacoes, consformacriacao, textoparanota)
VALUES (901, 'PORTARIA DIURNA', 1, 140, gxr.prop_duplica(1), 1, 1, date_trunc('month', localtimestamp(0)), 'EM ELABORAÇÃO', 120,
        'Serviço de portaria'),
       (902, 'VIGILÂNCIA NOTURNA', 1, 141, gxr.prop_duplica(1), 1, 1,
        date_trunc('month', localtimestamp(0)) - interval '2 months', 'POSTO DA GARAGEM', 121, NULL),
       (903, 'LIMPEZA', 1, 142, gxr.prop_duplica(1), 1, 1, date_trunc('month', localtimestamp(0)), NULL, 120, NULL);
INSERT INTO gxr.ctcl_planilhaversao (codproposta, codversao, codplanilha, consatual, motivo, observacoes, dhinclusao)
VALUES (902, 2, gxr.prop_duplica(1), 0, 'AUMENTO DE POSTO', 'mais um vigilante', localtimestamp(0) - interval '40 days'),
       (902, 3, gxr.prop_duplica(1), 0, 'REAJUSTE DE 5,00%', NULL, localtimestamp(0) - interval '3 days');
UPDATE gxr.ctcl_planilhaversao SET consatual = 0 WHERE codproposta = 902 AND codversao = 1;
UPDATE gxr.ctcl_planilhaversao SET consatual = 1 WHERE codproposta = 902 AND codversao = 3;
UPDATE gxr.ctcl_planilha SET observacoes = observacoes WHERE codproposta = 902;
INSERT INTO gxr.ctcl_planilharef (codproposta, dtperiodo, conssituacao, periodo, codversao)
SELECT 902, m, 90, to_char(m, 'MM/YYYY'), 3
  FROM generate_series(date_trunc('month', localtimestamp(0)) - interval '2 months', date_trunc('month', localtimestamp(0)),
                       interval '1 month') m;
)SQL";

class TPlanilhasContratoTela : public TRegistroTeste<TdmCTCL_Contratos, TFCTCL_Contratos> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        // Contract 1's sheets are the fixture's own (the demo's work-posts sheet left out).
        Banco("DELETE FROM gxr.ctcl_planilha WHERE codcontrato = 1");
    }
    // The contract list as joão, then "Planilhas" on contract 1.
    void AbrePlanilhas(bool pbFixture = true, const QString &psMais = QString())
    {
        if (pbFixture)
            Banco(QString::fromUtf8(CsFixture) + psMais);
        AbreLista(QStringLiteral("joao"), "TdmCTCL_Contratos", 396, QSize(1200, 400));
        FpP->dm->kvControleAcesso->SetActive(true);
        Foca("CODCONTRATO", 1);
        Lista->acPlanilhas->trigger();
        Planilhas = dmCTCL_Planilhas;
        ASSERT_NE(Planilhas, nullptr);
        Tela = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(Planilhas->FormPesq());
        ASSERT_NE(Tela, nullptr);
        Tela->resize(1500, 760);
        for (const TkvMensagemRegistrada &M : Roteiro.Mensagens())
            ADD_FAILURE() << M.sTituloJanela.toStdString() << ": " << M.sTexto.toStdString();
    }
    QString Codigos() const
    {
        QStringList LslCodigos;
        TkvOracleDataSet &L = *Planilhas->QPesquisa;
        for (L.First(); !L.Eof(); L.Next())
            LslCodigos << L.FieldByName(QStringLiteral("CODPROPOSTA")).AsString();
        return LslCodigos.join(' ');
    }
    // Focuses sheet piCodigo and its version piVersao (0: the first listed).
    void FocaPlanilha(qint64 piCodigo, int piVersao = 0)
    {
        TkvOracleDataSet &L = *Planilhas->QPesquisa;
        bool LbAchou = false;
        for (L.First(); !L.Eof() && !LbAchou; ) {
            if (L.FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger() == piCodigo)
                LbAchou = true;
            else
                L.Next();
        }
        ASSERT_TRUE(LbAchou) << piCodigo;
        if (piVersao == 0)
            return;
        TkvOracleDataSet &V = *Planilhas->QVersoes;
        for (V.First(); !V.Eof(); V.Next())
            if (V.FieldByName(QStringLiteral("CODVERSAO")).AsInteger() == piVersao)
                return;
        FAIL() << "version " << piVersao << " of " << piCodigo;
    }
    QString Versoes(int piCodigo)
    {
        return Banco(QStringLiteral("SELECT string_agg(codversao || ':' || consatual, ' ' ORDER BY codversao) FROM "
                                    "gxr.ctcl_planilhaversao WHERE codproposta = %1 AND boolcancelada = 0").arg(piCodigo)).trimmed();
    }
    // The docked pricing: its sheet and whether it takes input.
    QString Precificacao() const
    {
        auto *LpP = qobject_cast<TdmGXR_Precificacao *>(Planilhas->FoPrecificacao.data());
        return LpP ? QStringLiteral("%1%2").arg(LpP->FiCodPlanilha).arg(LpP->BloqueiaEdicao() ? " leitura" : " edição")
                   : QStringLiteral("nenhuma");
    }
    QString CodPlanilhaVersao(int piCodigo, int piVersao)
    {
        return Banco(QStringLiteral("SELECT codplanilha FROM gxr.ctcl_planilhaversao WHERE codproposta = %1 AND codversao = %2")
                         .arg(piCodigo).arg(piVersao)).trimmed();
    }

    TdmCTCL_Planilhas *Planilhas = nullptr;
    TFCTCL_Planilhas_Pesquisa *Tela = nullptr;
};

// A contract without sheets lists only its summary row, valued 0, on which no sheet action
// is offered and the card and versions are empty.
TEST_F(TPlanilhasContratoTela, ResumoSemPlanilhas)
{
    AbrePlanilhas(false);
    EXPECT_EQ(Tela->windowTitle(), "Planilhas do contrato 2026/001 - PORTARIA ED. AURORA");
    EXPECT_EQ(Codigos(), "999999");
    TkvOracleDataSet &L = *Planilhas->QPesquisa;
    EXPECT_EQ(L.FieldByName("NOMEPLANILHA").AsString(), "Resumo Geral");
    EXPECT_EQ(L.FieldByName("CONSSITUACAO").AsInteger(), 143);
    EXPECT_EQ(L.FieldByName("V_VALORCONTRATO").AsVariant().toDouble(), 0.0);
    EXPECT_TRUE(Planilhas->QPlanilha->IsEmpty());
    EXPECT_TRUE(Planilhas->QVersoes->IsEmpty());
    EXPECT_EQ(Tela->FaDetalhes.value("NOMEPLANILHA")->text(), "");
    for (QAction *LpAcao : {Tela->acAprovar, Tela->acNovaVersao, Tela->acReajuste, Tela->acSimulacao,
                            Tela->acTornarOperacional, Tela->acCancelarSimulacao})
        EXPECT_FALSE(LpAcao->isEnabled()) << LpAcao->text().toStdString();
    EXPECT_FALSE(Tela->ActionAlterar->isEnabled());
    EXPECT_TRUE(Tela->ActionNovo->isEnabled());
    EXPECT_EQ(Precificacao(), "nenhuma");
    EXPECT_EQ(Tela->pcDireita->tabText(0), "Histórico de Faturamento");
    EXPECT_EQ(Tela->pcDireita->tabText(1), "Precificação");
    // "Planilhas" again shows the same module, its list read anew.
    Banco(QString::fromUtf8(CsFixture));
    Lista->acPlanilhas->trigger();
    EXPECT_EQ(dmCTCL_Planilhas, Planilhas);
    EXPECT_EQ(Codigos(), "901 902 999999");
}

// Cancelled sheets only with the filter unticked; the summary row sums the others either way;
// the card and the versions follow the focused sheet, current version first.
TEST_F(TPlanilhasContratoTela, FiltroResumoCartaoEVersoes)
{
    AbrePlanilhas();
    const double LfTotal = Banco("SELECT sum(v_valorcontrato) FROM gxr.vw_ctcl_planilha WHERE codcontrato = 1 AND "
                                 "conssituacao < 142").toDouble();
    ASSERT_GT(LfTotal, 0);
    auto Resumo = [this] {
        FocaPlanilha(999999);
        return Planilhas->QPesquisa->FieldByName("V_VALORCONTRATO").AsVariant().toDouble();
    };
    EXPECT_EQ(Codigos(), "901 902 999999");
    EXPECT_DOUBLE_EQ(Resumo(), LfTotal);
    Tela->ckAtivas->setChecked(false);
    EXPECT_EQ(Codigos(), "901 902 903 999999");
    EXPECT_DOUBLE_EQ(Resumo(), LfTotal);

    FocaPlanilha(902);
    auto Cartao = [this](const char *psCampo) { return Tela->FaDetalhes.value(QLatin1String(psCampo))->text(); };
    EXPECT_EQ(Cartao("NOMEPLANILHA"), "VIGILÂNCIA NOTURNA");
    EXPECT_EQ(Cartao("VERSAOATUAL"), "3");
    EXPECT_EQ(Cartao("OBSERVACOES"), "POSTO DA GARAGEM");
    EXPECT_EQ(Cartao("FORMACRIACAO"), "Proposta aprovada");
    QStringList LslVersoes;
    for (Planilhas->QVersoes->First(); !Planilhas->QVersoes->Eof(); Planilhas->QVersoes->Next())
        LslVersoes << Planilhas->QVersoes->FieldByName("CODVERSAO").AsString();
    EXPECT_EQ(LslVersoes.join(' '), "3 2 1");
    FocaPlanilha(902, 3);
    Tela->pcPlanilha->setCurrentIndex(1);
    TPessoaTeste::Foto(*Tela, "planilhascontrato-versoes");
    Tela->pcPlanilha->setCurrentIndex(0);
    Tela->pcDireita->setCurrentIndex(1);
    TPessoaTeste::Foto(*Tela, "planilhascontrato-lista");
    FocaPlanilha(999999);
    EXPECT_EQ(Cartao("NOMEPLANILHA"), "");
}

// The actions and the pricing's input follow the focused sheet and version: a drafted sheet is
// approved and priced, an approved one takes new versions and is priced read only in any
// version, a cancelled one and the summary take none. joão is offered neither deleting nor
// returning a version.
TEST_F(TPlanilhasContratoTela, AcoesEPrecificacaoPelaPlanilhaEVersao)
{
    AbrePlanilhas();
    Tela->ckAtivas->setChecked(false);
    const QString Ls901 = CodPlanilhaVersao(901, 1), Ls902v3 = CodPlanilhaVersao(902, 3), Ls902v1 = CodPlanilhaVersao(902, 1),
                  Ls903 = CodPlanilhaVersao(903, 1);
    const struct {
        qint64 iPlanilha;
        int iVersao;
        const char *sAcoes;  // Aprovar, Nova versão, Reajuste, Simulação, Tornar operacional, Cancelar simulação, Alterar
        QString sPrecificacao;
    } LaCasos[] = {
        {901, 1, "1000001", Ls901 + " edição"},
        {902, 3, "0111001", Ls902v3 + " leitura"},
        {902, 1, "0111001", Ls902v1 + " leitura"},
        {903, 1, "0000001", Ls903 + " leitura"},
        {999999, 0, "0000000", "nenhuma"},
    };
    for (const auto &C : LaCasos) {
        SCOPED_TRACE(C.iPlanilha * 10 + C.iVersao);
        FocaPlanilha(C.iPlanilha, C.iVersao);
        QString LsAcoes;
        for (QAction *LpAcao : {Tela->acAprovar, Tela->acNovaVersao, Tela->acReajuste, Tela->acSimulacao,
                                Tela->acTornarOperacional, Tela->acCancelarSimulacao, Tela->ActionAlterar})
            LsAcoes += LpAcao->isEnabled() ? '1' : '0';
        EXPECT_EQ(LsAcoes.toStdString(), C.sAcoes);
        EXPECT_EQ(Precificacao(), C.sPrecificacao);
        EXPECT_FALSE(Tela->ActionApagar->isVisible());
        EXPECT_FALSE(Tela->acRetornar->isVisible());
    }
    // The simulation: a copy priced with input though the sheet is approved; only it is made
    // operational or cancelled.
    FocaPlanilha(902, 3);
    TPessoaTeste::NaJanela<TFCTCL_Planilha_GerarSimulacao>(
        [](TFCTCL_Planilha_GerarSimulacao &D) {
            TPessoaTeste::Foto(D, "planilhascontrato-simulacao");
            D.btnConfirmar->click();
        },
        [&] { Tela->acSimulacao->trigger(); });
    EXPECT_EQ(Versoes(902), "-1:0 1:0 2:0 3:1");
    FocaPlanilha(902, -1);
    EXPECT_TRUE(Tela->acTornarOperacional->isEnabled());
    EXPECT_TRUE(Tela->acCancelarSimulacao->isEnabled());
    EXPECT_EQ(Precificacao(), CodPlanilhaVersao(902, -1) + " edição");
    FocaPlanilha(902, 3);
    EXPECT_FALSE(Tela->acTornarOperacional->isEnabled());
    EXPECT_FALSE(Tela->acCancelarSimulacao->isEnabled());
    // Answering no keeps the simulation; yes removes it with its pricing sheet.
    FocaPlanilha(902, -1);
    const QString LsSimulacao = CodPlanilhaVersao(902, -1);
    Roteiro.Responde(mrNo);
    Tela->acCancelarSimulacao->trigger();
    EXPECT_EQ(Versoes(902), "-1:0 1:0 2:0 3:1");
    Roteiro.Responde(mrYes);
    Tela->acCancelarSimulacao->trigger();
    EXPECT_EQ(Versoes(902), "1:0 2:0 3:1");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_planilha WHERE codplanilha = " + LsSimulacao).trimmed(), "0");
}

// "Nova Versão" proposes the latest reference month and the sheet's note; cancelled, nothing
// changes; saved, the new version is current and the sheet is drafted again. "Tornar
// Operacional" proposes today; the readjustment passes 10 as 10.
TEST_F(TPlanilhasContratoTela, DialogosDeVersao)
{
    AbrePlanilhas();
    const QDate LdMes = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    FocaPlanilha(902, 3);
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_NovaVersao>(
        [&](TFCTCL_Planilhas_NovaVersao &D) {
            EXPECT_EQ(D.windowTitle(), "Nova versão de Planilha");
            EXPECT_EQ(D.DataInicio(), LdMes);
            EXPECT_EQ(D.Observacao(), "POSTO DA GARAGEM");
            D.edMotivo->setText(QStringLiteral("TROCA DE ESCALA"));
            D.btnCancelar->click();
        },
        [&] { Tela->acNovaVersao->trigger(); });
    EXPECT_EQ(Versoes(902), "1:0 2:0 3:1");
    // Without a reason the dialog stays open.
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_NovaVersao>(
        [&](TFCTCL_Planilhas_NovaVersao &D) {
            D.btnGravar->click();
            EXPECT_TRUE(D.isVisible());
            QTest::keyClicks(D.edMotivo, QStringLiteral("troca de escala"));
            TPessoaTeste::Foto(D, "planilhascontrato-novaversao");
            D.btnGravar->click();
        },
        [&] { Tela->acNovaVersao->trigger(); });
    EXPECT_EQ(Versoes(902), "1:0 2:0 3:0 4:1");
    EXPECT_EQ(Banco("SELECT motivo || '|' || observacoes || '|' || to_char(dtinicio, 'YYYY-MM-DD') FROM gxr.ctcl_planilhaversao "
                    "WHERE codproposta = 902 AND codversao = 4").trimmed(),
              "TROCA DE ESCALA|POSTO DA GARAGEM|" + LdMes.toString(Qt::ISODate));
    // The list was read again on the same sheet, now drafted.
    EXPECT_EQ(Planilhas->QPesquisa->FieldByName("CODPROPOSTA").AsInteger(), 902);
    EXPECT_EQ(Planilhas->QPesquisa->FieldByName("CONSSITUACAO").AsInteger(), 140);
    EXPECT_EQ(Tela->FaDetalhes.value("VERSAOATUAL")->text(), "4");
    EXPECT_FALSE(Tela->acNovaVersao->isEnabled());

    // Approved again (the question titled by the screen): a simulation made operational from today.
    Roteiro.Responde(mrYes);
    Tela->acAprovar->trigger();
    EXPECT_EQ(Roteiro.Ultima().sTituloJanela, Tela->windowTitle());
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Confirma aprovação da planilha VIGILÂNCIA NOTURNA?"))
        << Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.ctcl_planilha WHERE codproposta = 902").trimmed(), "141");
    TPessoaTeste::NaJanela<TFCTCL_Planilha_GerarSimulacao>([](TFCTCL_Planilha_GerarSimulacao &D) { D.btnConfirmar->click(); },
                                                          [&] { Tela->acSimulacao->trigger(); });
    FocaPlanilha(902, -1);
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_NovaVersao>(
        [&](TFCTCL_Planilhas_NovaVersao &D) {
            EXPECT_EQ(D.DataInicio(), QDate::currentDate());
            D.edMotivo->setText(QStringLiteral("SIMULAÇÃO ACEITA"));
            D.btnGravar->click();
        },
        [&] { Tela->acTornarOperacional->trigger(); });
    EXPECT_EQ(Versoes(902), "1:0 2:0 3:0 4:0 5:1");

    // The readjustment: cancelled changes nothing; confirmed with the 10 proposed.
    Roteiro.Responde(mrYes);
    Tela->acAprovar->trigger();
    FocaPlanilha(902);
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_Dissidio>([](TFCTCL_Planilhas_Dissidio &D) { D.btnCancelar->click(); },
                                                     [&] { Tela->acReajuste->trigger(); });
    EXPECT_EQ(Versoes(902), "1:0 2:0 3:0 4:0 5:1");
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_Dissidio>(
        [](TFCTCL_Planilhas_Dissidio &D) {
            EXPECT_EQ(D.Percentual(), 10.0);
            EXPECT_EQ(D.lbQuadro->text(), "Percentuais definidos na tabela de sindicatos.");
            TPessoaTeste::Foto(D, "planilhascontrato-reajuste");
            D.btnConfirmar->click();
        },
        [&] { Tela->acReajuste->trigger(); });
    EXPECT_EQ(Banco("SELECT motivo FROM gxr.ctcl_planilhaversao WHERE codproposta = 902 AND consatual = 1").trimmed(),
              "REAJUSTE DE 10,00%");
    EXPECT_EQ(Roteiro.PerguntasSemResposta(), 0);
}

// The reports: the sheet, the focused version's pricing sheet, and the focused reference's
// invoice: an issued one from the invoice views, one not yet issued from its simulation.
TEST_F(TPlanilhasContratoTela, VariaveisDosRelatorios)
{
    Banco("INSERT INTO gxr.sfct_nota (codnota, codempresa, notafiscal, codproposta, codcontrato, dtref) VALUES "
          "(7, 1, 9007, 902, 1, date_trunc('month', localtimestamp(0)) - interval '2 months')");
    AbrePlanilhas();
    FocaPlanilha(902, 2);
    auto Variavel = [this](const char *psNome) { return Tela->cxbbRelatorios->OnGetValue(QLatin1String(psNome), QVariant()).toString(); };
    EXPECT_EQ(Tela->cxbbRelatorios->KOVAOptions.CodigoMenu, 163);
    EXPECT_EQ(Variavel("piCodProposta"), "902");
    EXPECT_EQ(Variavel("VICODPLANILHA"), CodPlanilhaVersao(902, 2));
    EXPECT_EQ(Variavel("viMostraDialogo"), "0");
    EXPECT_EQ(Variavel("viCodEmpresa"), "1");
    TkvOracleDataSet &R = *Planilhas->QReferencias;
    ASSERT_EQ(R.RecordCount(), 3);
    R.Last();  // the oldest month: billed by invoice 7
    EXPECT_EQ(Variavel("vsCondicao"), "AND CodNota = 7");
    EXPECT_EQ(Variavel("vsTabelaNF"), "vw_sfct_nota");
    EXPECT_EQ(Variavel("vsTabelaNFIT"), "vw_sfct_notaitem");
    R.First();  // this month: not billed
    // Its key: the month's year and month, then the sheet in six digits.
    const QString LsReferencia = R.FieldByName("CODNOTASIMULADA").AsString();
    EXPECT_EQ(LsReferencia, QDate::currentDate().toString(QStringLiteral("yyMM")) + QStringLiteral("000902"));
    EXPECT_EQ(Variavel("vsCondicao"), "AND CodNota = " + LsReferencia);
    EXPECT_EQ(Variavel("vsTabelaNF"), "vw_ctcl_simulanota");
    EXPECT_EQ(Variavel("vsTabelaNFIT"), "vw_ctcl_simulanota");
    // The simulated invoice is there for the reports to read, as joão sees it.
    const auto LpSimulada = Sessao().ExecuteQuery(QStringLiteral("SELECT count(*) FROM vw_ctcl_simulanota WHERE codnota = ")
                                                      + LsReferencia, true);
    EXPECT_EQ(LpSimulada->FieldAsString(0), "1");

    // The demo report under the button: the invoice bound by its code from the fixed view the
    // screen chose, issued or simulated.
    TkvRelMotor LMotor(&Sessao());
    LMotor.CarregaDefinicao(Banco("SELECT convert_from(relatorio, 'UTF8') FROM gxr.glb_relatorio WHERE codrelatorio = 1120").toUtf8());
    LMotor.OnGetValue = [this](const QString &psNome, QVariant &pvValor) {
        pvValor = Tela->cxbbRelatorios->OnGetValue(psNome, pvValor);
    };
    const QString LsMes = QDate::currentDate().toString(QStringLiteral("MM/yyyy"));
    ASSERT_TRUE(LMotor.Prepara());
    const QString LsSimulada = LMotor.Documento()->TextoPagina(0);
    EXPECT_TRUE(LsSimulada.contains("Planilha 902 - VIGILÂNCIA NOTURNA")) << LsSimulada.toStdString();
    EXPECT_TRUE(LsSimulada.contains("Versão 2")) << LsSimulada.toStdString();
    EXPECT_TRUE(LsSimulada.contains("Nota simulada " + LsReferencia + " de " + LsMes)) << LsSimulada.toStdString();
    R.Last();
    ASSERT_TRUE(LMotor.Prepara());
    const QString LsEmitida = LMotor.Documento()->TextoPagina(0);
    EXPECT_TRUE(LsEmitida.contains("Nota emitida 7 de " + QDate::currentDate().addMonths(-2).toString(QStringLiteral("MM/yyyy"))))
        << LsEmitida.toStdString();
    EXPECT_FALSE(LsEmitida.contains("Nota simulada"));
}

// A sheet priced by file (47): saved with a workbook that exists, its bytes go to the current
// pricing sheet; with a path not on this computer the sheet is saved and the stored bytes stay.
TEST_F(TPlanilhasContratoTela, ArquivoDaPlanilha47)
{
    AbrePlanilhas(true, QStringLiteral("INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, "
                                       "codplanilha, codservico, codmodelo, constpformula) VALUES (904, 'CONSULTORIA', 1, 140, "
                                       "gxr.prop_duplica(1), 1, 2, 47)"));
    const QString LsPlanilha = CodPlanilhaVersao(904, 1);
    auto Md5 = [&] {
        return Banco("SELECT coalesce(md5(planilhaanexa), '-') FROM gxr.prop_planilha WHERE codplanilha = " + LsPlanilha).trimmed();
    };
    auto Grava = [&](const QString &psArquivo) {
        FocaPlanilha(904);
        TkvOracleDataSet &L = *Planilhas->QPlanilha;
        L.Edit();
        L.FieldByName("ARQUIVOPLANILHAANEXA").SetValue(psArquivo);
        L.FieldByName("OBSERVACOES").SetValue(QStringLiteral("gravada com ") + QFileInfo(psArquivo).fileName());
        const bool LbGravou = L.DSPost(true, true);
        if (!LbGravou)
            L.Cancel();
        return LbGravou;
    };
    const QString LsValida = QStringLiteral(FIXTURES_DIR "/planilhas/importa.xlsx");
    QFile LArquivo(LsValida);
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QString LsMd5 = QString::fromLatin1(QCryptographicHash::hash(LArquivo.readAll(), QCryptographicHash::Md5).toHex());
    ASSERT_EQ(Md5(), "-");
    ASSERT_TRUE(Grava(LsValida));
    EXPECT_EQ(Md5(), LsMd5);
    QTemporaryDir LPasta;
    ASSERT_TRUE(Grava(LPasta.filePath(QStringLiteral("sumiu.xlsx"))));
    EXPECT_TRUE(Roteiro.Mensagens().last().sTexto.contains("não foi encontrado"));
    EXPECT_EQ(Banco("SELECT observacoes FROM gxr.ctcl_planilha WHERE codproposta = 904").trimmed(), "gravada com sumiu.xlsx");
    EXPECT_EQ(Md5(), LsMd5);
}

// A new sheet: today's dates, drafting, made by hand, the customer's default address and first
// contact; saved, it is priced by a new pricing sheet of its model at version 1. A start more
// than 30 days back is refused with the reason.
TEST_F(TPlanilhasContratoTela, NovaPlanilhaComPadroesEInicioLimitado)
{
    AbrePlanilhas(false);
    TkvOracleDataSet &P = *Planilhas->QPlanilha;
    P.Insert();
    const QDate LdHoje = QDate::currentDate();
    EXPECT_EQ(P.FieldByName("DTINICIO").AsVariant().toDate(), LdHoje);
    EXPECT_EQ(P.FieldByName("DTPROXREAJ").AsVariant().toDate(), LdHoje.addDays(365));
    EXPECT_EQ(P.FieldByName("CONSSITUACAO").AsInteger(), 140);
    EXPECT_EQ(P.FieldByName("CONSFORMACRIACAO").AsInteger(), 120);
    EXPECT_EQ(P.FieldByName("CODCONTATO").AsString(), Banco("SELECT min(codcontato) FROM gxr.vw_glb_contato WHERE codpessoa = 3").trimmed());
    EXPECT_EQ(P.FieldByName("CONTATO").AsString().toStdString(), "MARCOS - ADMINISTRAÇÃO/SÍNDICO - (11) 988887777 - sindico@edaurora.com.br");
    EXPECT_FALSE(P.FieldByName("END_LOGRADOURO").AsString().isEmpty());
    P.FieldByName("NOMEPLANILHA").SetValue(QStringLiteral("RONDA"));
    P.FieldByName("CODSERVICO").SetValue(1);
    P.FieldByName("CODMODELO").SetValue(1);
    P.FieldByName("DTINICIO").SetValue(LdHoje.addDays(-40));
    QString LsErro;
    try {
        P.Post();
    } catch (const std::exception &E) {
        LsErro = QString::fromUtf8(E.what());
        P.Rollback();
    }
    EXPECT_TRUE(LsErro.contains("Não é permitido criar uma planilha iniciada a mais de 30 dias")) << LsErro.toStdString();
    EXPECT_EQ(P.State(), dsInsert);
    P.FieldByName("DTINICIO").SetValue(LdHoje);
    ASSERT_TRUE(P.DSPost(true, true));
    Planilhas->Atualizar(true);
    EXPECT_EQ(Banco("SELECT p.conssituacao || ' ' || p.consformacriacao || ' ' || v.codversao || ' ' || (pp.codmodelo = 1) || ' ' "
                    "|| pp.codempresa FROM gxr.ctcl_planilha p JOIN gxr.ctcl_planilhaversao v ON v.codproposta = p.codproposta "
                    "AND v.consatual = 1 JOIN gxr.prop_planilha pp ON pp.codplanilha = v.codplanilha WHERE p.nomeplanilha = 'RONDA'")
                  .trimmed(),
              "140 120 1 true 1");
}

// The edit form: the model is chosen only for a new sheet, the start only while drafted; the
// union shows for a model with staffing, the file for a model priced by file; a service at the
// provider's head office collapses the address.
TEST_F(TPlanilhasContratoTela, FormularioSegueModeloEServico)
{
    AbrePlanilhas(true, QStringLiteral("INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, "
                                       "codplanilha, codservico, codmodelo, constpformula) VALUES (904, 'CONSULTORIA', 1, 140, "
                                       "gxr.prop_duplica(1), 2, 2, 47)"));
    struct TCaso { qint64 iPlanilha; bool bSindicato, bArquivo, bSede, bInicio; };
    const TCaso LaCasos[] = {{901, true, false, false, true}, {904, false, true, true, true}, {902, true, false, false, false}};
    for (const TCaso &C : LaCasos) {
        SCOPED_TRACE(C.iPlanilha);
        FocaPlanilha(C.iPlanilha);
        ASSERT_TRUE(Tela->ActionAlterar->isEnabled());
        NaForma<TFCTCL_Planilhas_Cadastro>(
            [&](TFCTCL_Planilhas_Cadastro &F) {
                EXPECT_EQ(kvItemVisivel(F.edSindicato), C.bSindicato);
                EXPECT_EQ(kvItemVisivel(F.pnArquivo), C.bArquivo);
                EXPECT_EQ(F.grEndereco->title(), C.bSede ? "Serviço será prestado na sede da prestadora"
                                                         : "Endereço da prestação do serviço:");
                EXPECT_EQ(F.btnEndereco->isVisibleTo(&F), !C.bSede);
                EXPECT_FALSE(F.edModelo->isEnabled() && !F.edModelo->SomenteLeitura());
                EXPECT_EQ(F.edDtInicio->isEnabled(), C.bInicio);
                if (C.iPlanilha == 901) {
                    F.resize(F.sizeHint());
                    TPessoaTeste::Foto(F, "planilhascontrato-edicao");
                }
            },
            [&] { Tela->ActionAlterar->trigger(); });
    }
    // A new sheet: the model is chosen.
    NaForma<TFCTCL_Planilhas_Cadastro>([](TFCTCL_Planilhas_Cadastro &F) { EXPECT_FALSE(F.edModelo->SomenteLeitura()); },
                                       [&] { Tela->ActionNovo->trigger(); });
    EXPECT_EQ(Codigos(), "901 902 904 999999");
}

// "Copiar Proposta Comercial" lists the approved proposal sheets of the contract's customer in
// companies of its head office; cancelled nothing changes, confirmed the chosen one becomes a
// drafted sheet of the contract with a copy of its pricing.
TEST_F(TPlanilhasContratoTela, CopiaPropostaComercial)
{
    AbrePlanilhas(false);
    auto Copia = [this](bool pbConfirma, int piLinhas) {
        TPessoaTeste::NaJanela<TFCTCL_Planilhas_PesquisaCopias>(
            [&](TFCTCL_Planilhas_PesquisaCopias &D) {
                EXPECT_EQ(Planilhas->QCopias->RecordCount(), piLinhas);
                EXPECT_EQ(D.btnConfirmar->isEnabled(), piLinhas > 0);
                if (pbConfirma && piLinhas > 0)
                    TPessoaTeste::Foto(D, "planilhascontrato-copia");
                (pbConfirma && piLinhas > 0 ? D.btnConfirmar : D.btnCancelar)->click();
            },
            [&] { Tela->acCopiarComercial->trigger(); });
    };
    // The demo's approved proposal is of another taxpayer number.
    Copia(true, 0);
    Banco("UPDATE gxr.dvcl_prospeccao SET cnpjcompleto = '44.555.666/0001-81' WHERE codprospeccao = 1");
    Copia(false, 1);
    EXPECT_EQ(Codigos(), "999999");
    Copia(true, 1);
    EXPECT_EQ(Codigos().split(' ').size(), 2);
    EXPECT_EQ(Banco("SELECT p.nomeplanilha || ' ' || p.conssituacao || ' ' || p.consformacriacao || ' ' || v.codversao || ' ' "
                    "|| (v.codplanilha <> 5) FROM gxr.ctcl_planilha p JOIN gxr.ctcl_planilhaversao v ON v.codproposta = "
                    "p.codproposta AND v.consatual = 1 WHERE p.codcontrato = 1").trimmed(),
              "PORTARIA GARAGEM 140 122 1 true");
    EXPECT_FALSE(Planilhas->QCopias->Active());
}

// With deleting (125) and returning (241) granted: "Excluir" shows and removes a sheet through
// the edit form; "Retornar para Versão Anterior" cancels the current version after its question.
TEST_F(TPlanilhasContratoTela, ExcluirERetornarComOsDireitos)
{
    AbrePlanilhas(true, QStringLiteral("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (125, 3), (241, 3)"));
    FocaPlanilha(901);
    EXPECT_TRUE(Tela->ActionApagar->isVisible());
    ASSERT_TRUE(Tela->ActionApagar->isEnabled());
    Roteiro.Responde(mrYes);
    NaForma<TFCTCL_Planilhas_Cadastro>([](TFCTCL_Planilhas_Cadastro &F) { F.cxButtonExcluir->click(); },
                                       [&] { Tela->ActionApagar->trigger(); });
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.ctcl_planilha WHERE codproposta = 901").trimmed(), "0");
    EXPECT_EQ(Codigos(), "902 999999");

    FocaPlanilha(902);
    ASSERT_TRUE(Tela->acRetornar->isVisible());
    Roteiro.Responde(mrNo);
    Tela->acRetornar->trigger();
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Confirma cancelamento da versão 3, retornando para a versão anterior da "
                                                 "planilha 902?"))
        << Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Versoes(902), "1:0 2:0 3:1");
    Roteiro.Responde(mrYes);
    Tela->acRetornar->trigger();
    EXPECT_EQ(Versoes(902), "1:0 2:1");
    FocaPlanilha(902);
    EXPECT_EQ(Tela->FaDetalhes.value("VERSAOATUAL")->text(), "2");
}

}  // namespace
