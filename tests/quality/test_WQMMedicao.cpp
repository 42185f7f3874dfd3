// WQM's measurements driven offscreen as a quality analyst uses them: the monthly entry grid
// whose columns follow the indicator's meters, hours typed as "h:mm", the save in one
// transaction (its calls read back from the package's log), the year's history, the lists
// narrowed without the full-access grant, and the computed measurements with "Calcular".
// Screenshots of the entry grid and of a computed module's two tabs are left for a look.
#include "PrincipalTeste.h"

#include "WQMAutomatico.h"
#include "WQMMedicao.h"
#include "WQMModulos.h"

#include "KOVAControleAcesso.h"
#include "KOVAControleAcessoTela.h"
#include "KOVAMensagem.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

// Readable failures.
void PrintTo(const QString &psTexto, std::ostream *poSaida) { *poSaida << '"' << psTexto.toStdString() << '"'; }
void PrintTo(const QStringList &paTextos, std::ostream *poSaida) { *poSaida << paTextos.join(QLatin1Char('|')).toStdString(); }

namespace {

const QString CsAno = QString::number(QDate::currentDate().year());

void Captura(QWidget &poJanela, const char *psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QApplication::processEvents();
    poJanela.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// The captions of the grid's shown columns, left to right.
QStringList Titulos(TkvGridDBTableView *poGrade)
{
    QStringList LslTitulos;
    QHeaderView *LpCabecalho = poGrade->header();
    for (int LiVisual = 0; LiVisual < LpCabecalho->count(); ++LiVisual) {
        const int LiColuna = LpCabecalho->logicalIndex(LiVisual);
        if (!poGrade->isColumnHidden(LiColuna))
            LslTitulos << poGrade->model()->headerData(LiColuna, Qt::Horizontal).toString();
    }
    return LslTitulos;
}

QString Celula(TkvGridDBTableView *poGrade, int piLinha, const char *psCampo)
{
    return poGrade->Modelo()->IndiceDaLinha(piLinha, poGrade->Coluna(QLatin1String(psCampo))).data().toString();
}

// Codes of a lookup's list, in order.
QStringList Codigos(TkvComboBoxLookup *poLista)
{
    QStringList LslCodigos;
    TkvOracleDataSet *LpDados = poLista->DataSetPesquisa();
    for (int LiLinha = 0; LpDados && LpDados->Active() && LiLinha < LpDados->RecordCount(); ++LiLinha)
        LslCodigos << LpDados->ValorCelula(LiLinha, 0).toString();
    return LslCodigos;
}

// A WQM module of class psClasse shown on company 1 for psUsuario; with pbControle the access
// control reads WQM's grants (sequence codes) first.
template <typename F>
struct TMedicaoAberta {
    TMedicaoAberta(const char *psClasse, const QString &psUsuario, const QString &psPreparo = QString()) : P(psUsuario)
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        WQMModulosBSC();
        dmPrincipal = P.dm.get();
        if (!psPreparo.isEmpty())
            P.Psql(psPreparo);
        P.dm->SetEmpresaSelecionada(1);
        P.dm->kvControleAcesso->KOVAOptions().SetCodigoSistema(13);
        P.dm->kvControleAcesso->SetActive(true);
        pModulo = qobject_cast<T_dmGeral *>(T_DMBase::ExecuteDock(QLatin1String(psClasse), 0, QString(), QString(), false, false));
        if (!pModulo)
            return;
        pForm = qobject_cast<F *>(pModulo->FormPesq());
        if (!pForm)
            return;
        pForm->resize(1100, 700);
        pForm->show();
        QApplication::processEvents();
    }
    ~TMedicaoAberta()
    {
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }
    QString Psql(const QString &psSQL) const { return P.Psql(psSQL); }

    TPrincipalTeste P;
    TkvRoteiroMensagens Roteiro;
    T_dmGeral *pModulo = nullptr;
    F *pForm = nullptr;
};

using TEntrada = TMedicaoAberta<TFWQM_medicao>;

void Filtra(TEntrada &T, int piProcesso, int piIndicador, const QString &psReferencia)
{
    if (!T.pModulo->QPesquisa->Active() && !T.pForm->ActionFiltrar->isEnabled())
        T.pForm->ActionRemoverFiltro->trigger();
    if (T.pForm->ActionRemoverFiltro->isEnabled())
        T.pForm->ActionRemoverFiltro->trigger();
    T.pForm->edFiltroProcesso->SetEditValue(piProcesso);
    T.pForm->edFiltroIndicador->SetEditValue(piIndicador);
    T.pForm->edFiltroReferencia->setText(psReferencia);
    T.pForm->ActionFiltrar->trigger();
    QApplication::processEvents();
}

// Types psTexto into the cell of a row's field and presses Enter, as a person does.
void Digita(TkvGridDBTableView *poGrade, int piLinha, const char *psCampo, const QString &psTexto)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QModelIndex LIndice = poGrade->Modelo()->IndiceDaLinha(piLinha, poGrade->Coluna(QLatin1String(psCampo)));
    ASSERT_TRUE(LIndice.isValid()) << psCampo;
    poGrade->setCurrentIndex(LIndice);
    poGrade->edit(LIndice);
    QLineEdit *LpEditor = nullptr;
    for (QLineEdit *LpCandidato : poGrade->viewport()->findChildren<QLineEdit *>(QStringLiteral("edMedidor")))
        if (LpCandidato->isVisible())
            LpEditor = LpCandidato;
    ASSERT_NE(LpEditor, nullptr) << "a célula " << psCampo << " não abriu o editor";
    LpEditor->selectAll();
    QTest::keyClick(LpEditor, Qt::Key_Delete);
    QTest::keyClicks(LpEditor, psTexto);
    QTest::keyClick(LpEditor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Grava(TEntrada &T, int piResposta = mrYes)
{
    T.Roteiro.Responde(piResposta);
    T.pForm->ActionGravar->trigger();
    QApplication::processEvents();
}

const QString CsLog = QStringLiteral("SELECT string_agg(rotina, ',' ORDER BY codlog) FROM gxr.wqm_medicaolog");

}  // namespace

TEST(WQMMedicao, GradeDeMedidoresHorasGravacaoEHistorico)
{
    if (!TServidorTeste::Disponivel())
        return;
    // Indicator 4 gets three meters; admin is added to indicator 2 (computed, process 2), and
    // his group FINANCEIRO gets the full access (sequence code 4 of WQM's menu).
    TEntrada T("TdmWQM_Medicao", QStringLiteral("admin"),
               QStringLiteral("INSERT INTO gxr.wqm_bsc_indicadormed (codindicador, ordem, titulomedidor) VALUES"
                              " (4, 2, 'Horas de treinamento'), (4, 3, 'Participantes');"
                              "INSERT INTO gxr.wqm_bsc_indicadorusuario (codindicador, codusuario) VALUES (2, 1);"
                              "INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, codsistema, sequencia)"
                              " VALUES (190, 106, 9, 55, 'Medição: acesso total', 13, 4);"
                              "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (190, 10)"));
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pModulo->NomeObjeto(), QStringLiteral("Indicadores"));
    // With the full-access grant every process with an indicator that lists him.
    EXPECT_EQ(Codigos(T.pForm->edFiltroProcesso), (QStringList{"2", "3", "1"}));
    TkvGridDBTableView *LpGrade = T.pForm->Grade();
    const QString LsDezembro = QStringLiteral("12/") + CsAno;
    const QString LsPeriodo = CsAno + QStringLiteral("12");

    // Three meters: the code, the name and one value column per meter, titled by it.
    Filtra(T, 3, 4, LsDezembro);
    ASSERT_TRUE(T.pModulo->QPesquisa->Active()) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Titulos(LpGrade), (QStringList{"Código", "Descrição", "Treinamentos realizados", "Horas de treinamento",
                                             "Participantes"}));
    ASSERT_EQ(LpGrade->DataSet()->RecordCount(), 1);
    Digita(LpGrade, 0, "MEDICAO_01", QStringLiteral("6"));
    Digita(LpGrade, 0, "MEDICAO_02", QStringLiteral("12,5"));
    Digita(LpGrade, 0, "MEDICAO_03", QStringLiteral("30"));
    T.Psql(QStringLiteral("TRUNCATE gxr.wqm_medicaolog"));
    // Declined, nothing is written; accepted, one measurement, its three meters, the adjustment.
    Grava(T, mrNo);
    EXPECT_EQ(T.Psql(CsLog), QString());
    Grava(T);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma gravação dos valores informados?")));
    EXPECT_EQ(T.Psql(CsLog), QStringLiteral("MEDICAOCAD,MEDICAODETCAD,MEDICAODETCAD,MEDICAODETCAD,AJUSTADIGITACAO"));
    const QString LsMedicao = QStringLiteral("SELECT coalesce(m.medicao::numeric(10,2)::text, '') || '/' || (SELECT count(*) FROM gxr.wqm_bsc_medicaodet d"
                                             " WHERE d.codmedicao = m.codmedicao) FROM gxr.wqm_bsc_medicao m"
                                             " WHERE m.codindicador = %1 AND m.periodo = ") + LsPeriodo;
    EXPECT_EQ(T.Psql(LsMedicao.arg(4)), QStringLiteral("6.00/3"));
    EXPECT_EQ(T.Psql("SELECT string_agg(d.medicao::numeric(10,2)::text, ',' ORDER BY x.ordem) FROM gxr.wqm_bsc_medicaodet d"
                     " JOIN gxr.wqm_bsc_indicadormed x ON x.codmedidor = d.codmedidor JOIN gxr.wqm_bsc_medicao m"
                     " ON m.codmedicao = d.codmedicao WHERE m.codindicador = 4 AND m.periodo = " + LsPeriodo),
              QStringLiteral("6.00,12.50,30.00"));
    // The filter is removed after the save; filtering again shows what was stored.
    EXPECT_FALSE(T.pModulo->QPesquisa->Active());
    EXPECT_TRUE(T.pForm->ActionFiltrar->isEnabled());

    // Clearing the first meter writes the measurement empty and no meter values.
    Filtra(T, 3, 4, LsDezembro);
    EXPECT_EQ(Celula(LpGrade, 0, "MEDICAO_02"), QStringLiteral("12,50"));
    Digita(LpGrade, 0, "MEDICAO_01", QString());
    T.Psql(QStringLiteral("TRUNCATE gxr.wqm_medicaolog"));
    Grava(T);
    EXPECT_EQ(T.Psql(CsLog), QStringLiteral("MEDICAOCAD,AJUSTADIGITACAO"));
    EXPECT_EQ(T.Psql(LsMedicao.arg(4)), QStringLiteral("/0"));

    // A value the database refuses: the whole save is undone and the edits stay in the grid.
    Filtra(T, 3, 4, LsDezembro);
    Digita(LpGrade, 0, "MEDICAO_01", QStringLiteral("7"));
    Digita(LpGrade, 0, "MEDICAO_02", QStringLiteral("999999999999999"));
    const qsizetype LiMensagens = T.Roteiro.Mensagens().size();
    Grava(T);
    EXPECT_EQ(T.Roteiro.Mensagens().size(), LiMensagens + 2) << "a pergunta e o erro";
    EXPECT_EQ(T.Psql(LsMedicao.arg(4)), QStringLiteral("/0"));
    EXPECT_TRUE(T.pModulo->QPesquisa->Active());
    EXPECT_TRUE(T.pModulo->QPesquisa->UpdatesPending());
    EXPECT_EQ(Celula(LpGrade, 0, "MEDICAO_01"), QStringLiteral("7,00"));

    // One meter in hours: one value column; "2:45" stores 2.75, a bare 3 stores 3.
    Filtra(T, 1, 3, LsDezembro);
    EXPECT_EQ(Titulos(LpGrade), (QStringList{"Código", "Descrição", "Horas de atraso"}));
    ASSERT_EQ(LpGrade->DataSet()->RecordCount(), 2);
    Digita(LpGrade, 0, "MEDICAO_01", QStringLiteral("2:45"));
    Digita(LpGrade, 1, "MEDICAO_01", QStringLiteral("3"));
    Captura(*T.pForm, "wqm_medicao_horas");
    Grava(T);
    EXPECT_EQ(T.Psql("SELECT string_agg(a.codinterno || '=' || m.medicao::numeric(10,2) || '/' || d.medicao::numeric(10,2), ','"
                     " ORDER BY a.codinterno) FROM gxr.wqm_bsc_medicao m JOIN gxr.wqm_bsc_indicadorabrang a"
                     " ON a.codabrangencia = m.codabrangencia JOIN gxr.wqm_bsc_medicaodet d ON d.codmedicao = m.codmedicao"
                     " WHERE m.codindicador = 3 AND m.periodo = " + LsPeriodo),
              QStringLiteral("101=2.75/2.75,102=3.00/3.00"));

    // The history of the year: the months as "h:mm", the year's sum and the goal.
    Filtra(T, 1, 3, LsDezembro);
    EXPECT_EQ(Celula(LpGrade, 0, "MEDICAO_01"), QStringLiteral("2:45"));
    TkvGridDBTableView *LpHistorico = T.pForm->GradeHistorico();
    ASSERT_EQ(LpHistorico->DataSet()->RecordCount(), 2);
    const QStringList LslHistorico = Titulos(LpHistorico);
    EXPECT_EQ(LslHistorico.mid(0, 3), (QStringList{"Código", "Descrição", "Janeiro"}));
    EXPECT_EQ(LslHistorico.mid(13), (QStringList{"Dezembro", "Acumulado", "Meta"}));
    EXPECT_EQ(Celula(LpHistorico, 0, "V_DESCRICAO"), QStringLiteral("Limpeza - Capital"));
    EXPECT_EQ(Celula(LpHistorico, 0, "JANEIRO"), QStringLiteral("0:45"));
    EXPECT_EQ(Celula(LpHistorico, 0, "DEZEMBRO"), QStringLiteral("2:45"));
    EXPECT_EQ(Celula(LpHistorico, 0, "ACUMULADO"), QStringLiteral("12:45"));
    EXPECT_EQ(Celula(LpHistorico, 0, "META"), QStringLiteral("0,50 a 2,00"));
    Captura(*T.pForm, "wqm_medicao_historico");

    // A bare year shows the year's value of each scope, and the history of the same year.
    Filtra(T, 1, 3, CsAno);
    EXPECT_EQ(Celula(LpGrade, 0, "MEDICAO_01"), QStringLiteral("12:45"));
    EXPECT_EQ(LpHistorico->DataSet()->RecordCount(), 2);
}

TEST(WQMMedicao, SemAcessoTotalSoOsIndicadoresDigitadosQueOListam)
{
    if (!TServidorTeste::Disponivel())
        return;
    // joão is listed by indicators 1 and 3 (typed, process 1) and here by the computed 2.
    TEntrada T("TdmWQM_Medicao", QStringLiteral("joao"),
               QStringLiteral("INSERT INTO gxr.wqm_bsc_indicadorusuario (codindicador, codusuario) VALUES (2, 3)"));
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_FALSE(T.pForm->kvacAcessoTotal->Status());
    EXPECT_EQ(Codigos(T.pForm->edFiltroProcesso), (QStringList{"1"}));
    T.pForm->edFiltroProcesso->SetEditValue(1);
    EXPECT_EQ(Codigos(T.pForm->edFiltroIndicador), (QStringList{"3", "1"}));
    T.pForm->edFiltroProcesso->SetEditValue(3);
    EXPECT_EQ(Codigos(T.pForm->edFiltroIndicador), QStringList());
}

namespace {
using TAutomaticoAberto = TMedicaoAberta<TFWQM_automatico>;

void FiltraMes(TAutomaticoAberto &T, const QString &psMes)
{
    if (T.pForm->ActionRemoverFiltro->isEnabled())
        T.pForm->ActionRemoverFiltro->trigger();
    T.pForm->edFiltroReferencia->setText(psMes);
    T.pForm->ActionFiltrar->trigger();
    QApplication::processEvents();
}
}  // namespace

TEST(WQMMedicao, MedicoesAutomaticasDoMesCalcularEHistorico)
{
    if (!TServidorTeste::Disponivel())
        return;
    const QString LsFevereiro = QStringLiteral("02/") + CsAno;
    const QString LsPeriodo = CsAno + QStringLiteral("02");
    {
        TAutomaticoAberto T("TdmWQM_automaticoRO", QStringLiteral("admin"));
        ASSERT_NE(T.pForm, nullptr);
        EXPECT_EQ(T.pModulo->NomeObjeto(), QStringLiteral("Medidores automáticos - GCO Real x Orçado"));
        EXPECT_EQ(T.pForm->objectName(), QStringLiteral("FWQM_automaticoRO"));
        EXPECT_TRUE(T.pForm->MenuAcoes()->actions().contains(T.pForm->ActionCalcular));

        // Only the month's rows of the module's kind (real x budget: indicator 5, two centres).
        FiltraMes(T, LsFevereiro);
        TkvOracleDataSet *LpMes = T.pModulo->QPesquisa;
        ASSERT_EQ(LpMes->RecordCount(), 2);
        for (int LiLinha = 0; LiLinha < 2; ++LiLinha) {
            EXPECT_EQ(LpMes->ValorCelula(LiLinha, LpMes->FieldByName(QStringLiteral("CODINDICADOR")).Index()).toInt(), 5);
            EXPECT_EQ(LpMes->ValorCelula(LiLinha, LpMes->FieldByName(QStringLiteral("PERIODO")).Index()).toString(), LsPeriodo);
        }
        TkvGridDBTableView *LpGrade = T.pForm->Grade();
        EXPECT_EQ(Titulos(LpGrade), (QStringList{"Indicador", "Código", "Descrição", "Realizado", "Orçado", "Indicador",
                                                 "Lançado por", "Lançado em"}));
        EXPECT_EQ(Celula(LpGrade, 0, "V_INDICADOR"), QStringLiteral("Gestão financeira - Custos realizados x orçados"));
        EXPECT_EQ(Celula(LpGrade, 0, "V_MEDIDOR01"), QStringLiteral("93.100,00"));
        // The history of the year on the second tab, one row per centre.
        EXPECT_EQ(T.pForm->GradeHistorico()->DataSet()->RecordCount(), 2);
        EXPECT_FALSE(Celula(T.pForm->GradeHistorico(), 0, "FEVEREIRO").isEmpty());

        // Declined: nothing is called. Accepted: the month is computed again from the source
        // and shows without filtering again.
        T.Psql("UPDATE gxr.wqm_fonteautomatica SET valor1 = 120000 WHERE consmedicao = 41 AND codinterno = 101"
               " AND periodo = " + LsPeriodo);
        T.Roteiro.Responde(mrNo);
        T.pForm->ActionCalcular->trigger();
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirmar o recálculo do período ") + LsFevereiro))
            << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(Celula(LpGrade, 0, "V_MEDIDOR01"), QStringLiteral("93.100,00"));
        EXPECT_EQ(T.Psql("SELECT d.medicao::numeric(12,2) FROM gxr.wqm_bsc_medicaodet d JOIN gxr.wqm_bsc_medicao m"
                         " ON m.codmedicao = d.codmedicao JOIN gxr.wqm_bsc_indicadormed x ON x.codmedidor = d.codmedidor"
                         " JOIN gxr.wqm_bsc_indicadorabrang a ON a.codabrangencia = m.codabrangencia"
                         " WHERE m.codindicador = 5 AND a.codinterno = 101 AND x.ordem = 1 AND m.periodo = " + LsPeriodo),
                  QStringLiteral("93100.00"));
        T.Roteiro.Responde(mrYes);
        T.pForm->ActionCalcular->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(LpMes->Active());
        EXPECT_EQ(Celula(LpGrade, 0, "V_MEDIDOR01"), QStringLiteral("120.000,00"));
        EXPECT_EQ(Celula(LpGrade, 0, "V_MEDICAO"), QStringLiteral("114,18%"));
        EXPECT_EQ(Celula(LpGrade, 0, "V_USUARIO"), QStringLiteral("ADMIN"));
        T.pForm->pcDados->setCurrentIndex(0);
        Captura(*T.pForm, "wqm_automatico_referencia");
        T.pForm->pcDados->setCurrentIndex(1);
        Captura(*T.pForm, "wqm_automatico_historico");

        // No month filtered: it says so and asks nothing.
        T.pForm->ActionRemoverFiltro->trigger();
        const qsizetype LiPerguntas = T.Roteiro.PerguntasSemResposta();
        T.pForm->ActionCalcular->trigger();
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Informe o mês de referência")));
        EXPECT_EQ(T.Roteiro.PerguntasSemResposta(), LiPerguntas);
    }
    {
        // An indicator without scopes: one total row.
        TAutomaticoAberto T("TdmWQM_automaticoGCO", QStringLiteral("admin"));
        ASSERT_NE(T.pForm, nullptr);
        FiltraMes(T, LsFevereiro);
        ASSERT_EQ(T.pModulo->QPesquisa->RecordCount(), 1);
        EXPECT_EQ(Celula(T.pForm->Grade(), 0, "NOMEABRANGENCIA"),
                  QStringLiteral("TOTAL Gestão financeira - Resultado sobre o faturamento"));
        EXPECT_EQ(Celula(T.pForm->GradeHistorico(), 0, "V_DESCRICAO"),
                  QStringLiteral("TOTAL Gestão financeira - Resultado sobre o faturamento"));
    }
    {
        // Receivables: the stored value is the column "Medição", a percentage.
        TAutomaticoAberto T("TdmWQM_automaticoCobr", QStringLiteral("admin"));
        ASSERT_NE(T.pForm, nullptr);
        FiltraMes(T, LsFevereiro);
        TkvGridDBTableView *LpGrade = T.pForm->Grade();
        const int LiMedicao = LpGrade->Coluna(QStringLiteral("MEDICAO"));
        ASSERT_GE(LiMedicao, 0);
        EXPECT_EQ(LpGrade->model()->headerData(LiMedicao, Qt::Horizontal).toString(), QStringLiteral("Medição"));
        ASSERT_GT(T.pModulo->QPesquisa->RecordCount(), 0);
        EXPECT_TRUE(Celula(LpGrade, 0, "MEDICAO").endsWith(QStringLiteral(" %"))) << Celula(LpGrade, 0, "MEDICAO").toStdString();
        // Its history is the list's level "Dados históricos", not a tab.
        auto *LpForm = qobject_cast<TFWQM_automatico *>(T.pForm);
        ASSERT_NE(LpForm, nullptr);
        EXPECT_EQ(LpForm->pcDados->count(), 1);
        auto *LpNivel = LpForm->findChild<QGroupBox *>(QStringLiteral("grpDadosHistoricos"));
        ASSERT_NE(LpNivel, nullptr);
        EXPECT_EQ(LpNivel->title(), QStringLiteral("Dados históricos"));
        EXPECT_TRUE(LpNivel->isAncestorOf(LpForm->GradeHistorico()));
        QStringList LaTitulos;
        for (const char *LsCampo : {"V_CODINTERNO", "CODABRANGENCIA", "V_DESCRICAO", "JANEIRO"})
            LaTitulos << LpForm->GradeHistorico()->model()->headerData(LpForm->GradeHistorico()->Coluna(QLatin1String(LsCampo)),
                                                                      Qt::Horizontal).toString();
        EXPECT_EQ(LaTitulos, QStringList({"Código interno", "Código Abrangência", "Gerência", "Janeiro"}));
        // The level shows the focused row's scope only, and follows the focus.
        TkvOracleDataSet *LpHistorico = LpForm->GradeHistorico()->DataSet();
        const int LiAbrangencia = LpForm->GradeHistorico()->Coluna(QStringLiteral("CODABRANGENCIA"));
        auto Visiveis = [&] {
            QStringList La;
            for (const int LiLinha : LpForm->GradeHistorico()->Modelo()->LinhasVisiveis())
                La << LpHistorico->TextoCelula(LiLinha, LiAbrangencia);
            return La;
        };
        ASSERT_GE(LpHistorico->RecordCount(), 2);
        ASSERT_GE(T.pModulo->QPesquisa->RecordCount(), 2);
        LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(0, LiMedicao));
        const QString LsPrimeira = T.pModulo->QPesquisa->FieldByName(QStringLiteral("CODABRANGENCIA")).AsString();
        EXPECT_EQ(Visiveis(), QStringList{LsPrimeira});
        LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(1, LiMedicao));
        const QString LsSegunda = T.pModulo->QPesquisa->FieldByName(QStringLiteral("CODABRANGENCIA")).AsString();
        EXPECT_NE(LsSegunda, LsPrimeira);
        EXPECT_EQ(Visiveis(), QStringList{LsSegunda});
        T.pForm->resize(1100, 640);
        Captura(*T.pForm, "wqm_automatico_adimplencia");
    }
}
