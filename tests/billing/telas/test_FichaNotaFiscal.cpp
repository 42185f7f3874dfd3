// The read-only sheet of a service invoice as joão (company 1) sees it: opened by kind through
// the record sheets by kind (7 and 9 are the invoice's, other kinds open nothing) and from the
// drill-down of a management report. The fixture is invoice 4711 of contract 1 with two items,
// two instalments (one received) and two addresses it was sent to.
#include "ImprimeQt.h"
#include "PessoaTeste.h"

#include "FRGERBase.h"
#include "GXRFichaLancamento.h"
#include "GXRFichaLancamento_NotaFiscal.h"
#include "KOVADMTela.h"
#include "KOVADBGrid.h"
#include "kvOracleDataSet.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

// Opens the read-only sheet of an invoice by its kind and key, and again from the detail row of a
// pivot report. SetUp inserts the invoice and keeps its generated key in FiNota, which ties the
// item and instalment rows to it and is the key both tests expect the sheet to show. The sheet is
// modal, so its checks run in a callback handed to NaJanela together with the action that opens
// the window. The callback closes the sheet and sets a flag, which shows afterwards that the
// checks really ran.
class TFichaNotaFiscal : public ::testing::Test {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"));
        // The global only borrows the module; FpP owns it.
        dmPrincipal = FpP->dm.get();
        // The key is the first line of the output, and whatever follows it is cut off. toInt gives
        // 0 when that line is no number, which the ASSERT_GT in FichaPorTipo catches.
        FiNota = FpP->Psql(
                        "INSERT INTO gxr.sfct_nota (codempresa, notafiscal, codcliente, codcontrato, dtemissao, dtref, numrps, numnfse,"
                        " codverificacao, emailenvio) VALUES (1, 4711, (SELECT codcliente FROM gxr.cct_ccusto WHERE codccusto ="
                        " (SELECT codccusto FROM gxr.ctcl_contrato WHERE codcontrato = 1)), 1, '2026-11-05', '2026-10-01', 88, 1234,"
                        " 'AB12CD', 'financeiro@cliente.com.br; compras@cliente.com.br') RETURNING codnota")
                     .section(QLatin1Char('\n'), 0, 0)
                     .trimmed()
                     .toInt();
        // One arg call replaces every %1, so all four rows hang on the same invoice.
        FpP->Psql(QStringLiteral("INSERT INTO gxr.sfct_notaitem (codnota, coditem, texto, valorbruto, deducoes, valoriss, perciss)"
                                 " VALUES (%1, 1, 'Portaria 10/2026', 10000, 1100, 500, 5), (%1, 2, 'Horas extras', 500.5, 0, 25.03, 5);"
                                 "INSERT INTO gxr.sfct_cobranca (codnota, parcela, dtvencimento, valor, codconta, nossonumero,"
                                 " dtrecebimento, valorrecebido) VALUES (%1, 1, '2026-11-20', 4700.25, (SELECT min(codconta) FROM"
                                 " gxr.fin_conta WHERE codempresa = 1), '000123', '2026-11-19', 4700.25),"
                                 " (%1, 2, '2026-12-20', 4700.25, NULL, '000124', NULL, NULL)")
                      .arg(FiNota));
    }
    // TearDown runs before the fixture's members are destroyed, so the global is cleared while FpP
    // still holds the module.
    void TearDown() override { dmPrincipal = nullptr; }

    std::unique_ptr<TPrincipalTeste> FpP;
    int FiNota = 0;
};

// Kind 7 opens the invoice's sheet read-only with its header, items, instalments and e-mails.
TEST_F(TFichaNotaFiscal, FichaPorTipo)
{
    ASSERT_GT(FiNota, 0);
    EXPECT_TRUE(TGXRFichaLancamento::Registrado(TGXRFichaLancamento::CiNotaFiscal));
    EXPECT_TRUE(TGXRFichaLancamento::Registrado(TGXRFichaLancamento::CiNotaFiscalServico));
    bool LbMostrou = false;
    TPessoaTeste::NaJanela<TFGXRFichaLancamento_NotaFiscal>(
        [&](TFGXRFichaLancamento_NotaFiscal &F) {
            EXPECT_EQ(F.ID(), FiNota);
            EXPECT_EQ(F.Texto(QStringLiteral("NOTAFISCAL")), "4711");
            EXPECT_EQ(F.Texto(QStringLiteral("DTEMISSAO")), "05/11/2026");
            // The reference month comes from dtref (2026-10-01), not from the issue date in
            // November.
            EXPECT_EQ(F.Texto(QStringLiteral("V_REFERENCIA")), "10/2026");
            EXPECT_EQ(F.Texto(QStringLiteral("V_SITUACAO")), "NFS-E EMITIDA");
            // Sum of the two items: 10000 + 500.50.
            EXPECT_EQ(F.Texto(QStringLiteral("V_VALORBRUTO")), "10.500,50");
            EXPECT_EQ(F.Texto(QStringLiteral("V_DEDUCOES")), "1.100,00");
            // Gross less deductions, 10500.50 - 1100 = 9400.50; the ISS of the items is not taken
            // off. The two instalments of 4700.25 add up to the same amount.
            EXPECT_EQ(F.Texto(QStringLiteral("V_VALORLIQUIDO")), "9.400,50");
            EXPECT_FALSE(F.Texto(QStringLiteral("V_CLIENTE")).isEmpty());
            EXPECT_EQ(F.QItens->RecordCount(), 2);
            EXPECT_EQ(F.QCobranca->RecordCount(), 2);
            // The current row is the first instalment, the received one; the second has no
            // received amount.
            EXPECT_EQ(F.QCobranca->FieldByName(QStringLiteral("VALORRECEBIDO")).AsString(), "4700,25");
            EXPECT_EQ(F.QEmails->RecordCount(), 2);
            // The stored text names the other address first, so the rows do not keep the order in
            // which the addresses were typed.
            EXPECT_EQ(F.QEmails->FieldByName(QStringLiteral("EMAIL")).AsString(), "compras@cliente.com.br");
            EXPECT_TRUE(F.isModal());
            F.pcDetalhes->setCurrentIndex(1);
            TPessoaTeste::Foto(F, "ficha-notafiscal");
            LbMostrou = true;
            // MostraFicha returns only after the modal sheet is closed, so the callback has to
            // close it.
            F.close();
        },
        [&] { EXPECT_TRUE(TGXRFichaLancamento::MostraFicha(TGXRFichaLancamento::CiNotaFiscal, FiNota)); });
    EXPECT_TRUE(LbMostrou);

    // Other kinds, and no invoice, open nothing.
    EXPECT_FALSE(TGXRFichaLancamento::MostraFicha(3, FiNota));
    EXPECT_FALSE(TGXRFichaLancamento::MostraFicha(TGXRFichaLancamento::CiNotaFiscal, 0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A management report's drill-down: a row of kind 7 opens its invoice, a row of kind 3 nothing.
// The report is a bare one of a plain module, fed the rows of the fixture.
class TRelatorioTeste : public T_FRGER_Base {
public:
    explicit TRelatorioTeste(QObject *poModulo) : T_FRGER_Base(poModulo) {}
    // The base keeps the kind and key of the detail row last handled by PreparaDetalhe; these two
    // getters open them to the test.
    int Tipo() const { return FiconsTipo; }
    int Lancamento() const { return FiIDLanc; }
};

TEST_F(TFichaNotaFiscal, DetalheDoRelatorioGerencial)
{
    TkvOracleDataSet LDados;
    LDados.SetSession(FpP->dm->SessaoORCL);
    // constipo and idlanc are not pivot fields, but the drill-down takes the kind and the key of
    // the sheet from them.
    LDados.SetSQL(QStringLiteral("SELECT * FROM (VALUES ('NOTA', '10/2026', 7, %1, 10.5), ('TITULO', '10/2026', 3, 99, 2.0)) v(grupo, mes, constipo, idlanc, valor)")
                      .arg(FiNota));
    LDados.Open();
    T_dmGeral LModulo;
    TRelatorioTeste LRelatorio(&LModulo);
    LRelatorio.DefineCampos({{QStringLiteral("GRUPO"), QStringLiteral("Grupo"), TkvCampoPivo::Linha},
                             {QStringLiteral("MES"), QStringLiteral("Mês"), TkvCampoPivo::Coluna},
                             {QStringLiteral("VALOR"), QStringLiteral("Valor"), TkvCampoPivo::Dado}});
    LRelatorio.Modelo()->Monta(&LDados);
    // Detalha fills the detail grid from the current pivot row, so the pivot cursor is set before
    // it and the detail cursor after it. PreparaDetalhe takes no argument and depends on both
    // steps.
    const auto Detalha = [&](int piLinha) {
        LRelatorio.DBPivotGrid->setCurrentIndex(LRelatorio.Modelo()->index(piLinha, 0));
        LRelatorio.Detalha();
        LRelatorio.tvDetalhe->setCurrentIndex(LRelatorio.tvDetalhe->model()->index(0, 0));
    };
    ASSERT_EQ(LRelatorio.Modelo()->rowCount(), 2);
    Detalha(0);  // "NOTA" sorts first
    ASSERT_EQ(LRelatorio.tvDetalhe->model()->rowCount(), 1);
    ASSERT_TRUE(LRelatorio.tvDetalhe->currentIndex().isValid());
    bool LbMostrou = false;
    TPessoaTeste::NaJanela<TFGXRFichaLancamento_NotaFiscal>(
        [&](TFGXRFichaLancamento_NotaFiscal &F) {
            EXPECT_EQ(F.ID(), FiNota);
            LbMostrou = true;
            F.close();
        },
        [&] { LRelatorio.PreparaDetalhe(); });
    EXPECT_TRUE(LbMostrou);
    EXPECT_EQ(LRelatorio.Tipo(), 7);
    EXPECT_EQ(LRelatorio.Lancamento(), FiNota);

    Detalha(1);
    // A sheet would show modally; this closes it and fails.
    QObject LVigia;
    // If PreparaDetalhe opened a sheet it would block in the modal loop, so the timer has to be
    // set before the call. The test runs no event loop of its own here. When nothing opens, the
    // timer is dropped with LVigia at the end of the test.
    QTimer::singleShot(300, &LVigia, [] {
        if (QWidget *LpJanela = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a window opened for kind 3: " << LpJanela->metaObject()->className();
            LpJanela->close();
        }
    });
    LRelatorio.PreparaDetalhe();
    // The kind and key are taken over even when no sheet opens for them.
    EXPECT_EQ(LRelatorio.Tipo(), 3);
    EXPECT_EQ(LRelatorio.Lancamento(), 99);
}

}  // namespace
