// The closed lots, the general payables report and the suppliers' balances driven offscreen
// as João (group OPERAÇÕES, company 1) on a fresh demo copy.
#include "CadastroTeste.h"

#include "GXRFichaLancamento.h"
#include "GXRFichaLancamento_TituloCP.h"
#include "EncerraLote.h"
#include "FIN_Clas_CodBarras.h"
#include "Lote.h"
#include "Pkgfin.h"
#include "geralCP.h"
#include "saldoFornecedor.h"

#include "KOVADBGrid.h"
#include "KOVAControleAcesso.h"
#include "KOVAFiltros.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvEditControls.h"
#include "kvMemDataOracle.h"
#include "kvModeloGrade.h"
#include "kvRodapeGrade.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Supplier 9001 paid at Banco do Brasil to his account, released titles of company 1 "T"+value.
struct TEncerrados : TCadastro {
    // The class name chooses the module the fixture opens: the closed lots by default, a report
    // class in the last two tests. Modulo() and Form() cast to the closed-lot types, so the report
    // tests have to cast pBase and pForm themselves.
    explicit TEncerrados(const char *psClasse = "TdmPAGA_Lote") : TCadastro(psClasse, "joao", 3)
    {
        // The supplier and document type 9101 come first because Titulo() refers to both. FPasta
        // is already usable here, since members are initialised before the constructor's body
        // runs.
        Banco("INSERT INTO gxr.glb_pessoa (codpessoa, nome, documento) VALUES (9001, 'Papelaria Central Ltda', '12.345.678/0001-95');"
              "INSERT INTO gxr.glb_fornecedor (codfornecedor, codbanco, agencianumero, contanumero, contadigito, conspagcarteira) "
              "VALUES (9001, 1, '4567', '778899', '1', 1);"
              "INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, constpfavorecido, constipopagamento) "
              "VALUES (9101, 'Boleto de fornecedor', 60, 400);"
              "UPDATE gxr.fin_conta SET paga_numeroarquivo = 7, paga_pastaremessa = '" + FPasta.path() + "' WHERE codconta = 5");
        // Each amount becomes a title with one value line in cost centre 1 and one instalment of
        // the same amount, due 2025-03-05. The number keeps the decimal point: "100.00" gives
        // title "T100.00", the name the lot helpers look up.
        for (const char *LsValor : {"100.00", "1500.00", "250.00"})
            Titulo(QStringLiteral("T") + QLatin1String(LsValor), {{QLatin1String(LsValor), "1"}}, "2025-03-01",
                   {{"2025-03-05", QLatin1String(LsValor)}});
        P.dm->kvControleAcesso->SetActive(true);
    }
    // The folder answer is static and outlives the fixture, while the lambdas the tests install
    // hold references to T and to locals. It is emptied here so that no later dialog calls one of
    // them after those objects are gone.
    ~TEncerrados() { TdmPrincipal::DefineRespostaDialogoArquivo({}); }
    QString Banco(const QString &psSQL) const { return Psql(psSQL).trimmed(); }
    // A released title of company piEmpresa: value lines (value, cost centre), emission,
    // instalments (due date, value); its key.
    QString Titulo(const QString &psNumero, const QList<std::pair<QString, QString>> &paLinhas, const QString &psEmissao,
                   const QList<std::pair<QString, QString>> &paParcelas, int piEmpresa = 1, int piSituacao = 10)
    {
        // Only the first line of the output is the key; psql can print its command tag after the
        // returned row. The title goes in already released (41), and piSituacao lets a test ask
        // for another situation, such as the cancelled title's 13.
        const QString LsTitulo = Banco(QStringLiteral(
            "INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, dtemissaodocumento, "
            "codpessoa, consliberacao, conssituacao) VALUES (%1, 3, 9101, '%2', '%3', 9001, 41, %4) RETURNING codtitulo")
                                         .arg(piEmpresa).arg(psNumero, psEmissao).arg(piSituacao))
                                     .section(QLatin1Char('\n'), 0, 0);
        // Nothing here compares the value lines with the instalments, so the caller keeps the two
        // sums equal: 60.01 + 40.00 against one instalment of 100.01.
        for (const auto &[LsValor, LsCCusto] : paLinhas)
            Banco(QStringLiteral("INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor, consliberacao) "
                                 "VALUES (%1, %2, 9, %3, 41)").arg(LsTitulo, LsCCusto, LsValor));
        // Instalments are numbered from 1 in list order, and the one date given serves as both the
        // nominal and the real due date.
        int LiParcela = 0;
        for (const auto &[LsData, LsValor] : paParcelas)
            Banco(QStringLiteral("INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor) "
                                 "VALUES (%1, %2, '%3', '%3', %4)").arg(LsTitulo).arg(++LiParcela).arg(LsData, LsValor));
        return LsTitulo;
    }
    // Meant for titles with a single instalment: with more, the text would hold several keys, one
    // per line. The key comes back as text inside the QVariant.
    QVariant Parcela(const QString &psNumero) const
    {
        return Banco("SELECT v.codtitulovencimento FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t USING (codtitulo) "
                     "WHERE t.numerodocumento = '" + psNumero + "'");
    }
    // Null when the fixture was built for one of the report classes.
    TdmPAGA_Lote *Modulo() const { return qobject_cast<TdmPAGA_Lote *>(pModulo); }
    TFPAGA_Lote *Form() const { return qobject_cast<TFPAGA_Lote *>(pForm); }
    // A cheque lot of account 5 paying T100.00, closed by João.
    QString LoteCheque()
    {
        // The calls build on each other: the cheque and the lot must exist before Addcheque ties
        // the instalment to both, and the approval comes last. LvLote starts null and is filled by
        // Cadlote for the calls after it.
        TPkgfin LFin(P.dm->SessaoORCL);
        QVariant LvRowid, LvCheque = 0, LvLote, t = 0;
        LFin.Cadcheque("I", LvRowid, LvCheque, 5, 7001, {}, {}, {}, {}, {}, {});
        LFin.Cadlote("I", LvRowid, LvLote, 5, 123, QVariant(), "Cheques");
        LFin.Lotepagto_Addcheque(LvLote, t, Parcela("T100.00"), LvCheque, QDate(2025, 3, 5));
        // For a cheque lot the approval is enough to settle it: the tests find the lot at 92 with
        // a movement of -100.00 on 2025-03-05, with no bank return simulated.
        LFin.Aprovarlote(LvLote);
        // psql works in a session of its own and sees the lot only once it is committed.
        P.dm->SessaoORCL->Commit();
        return LvLote.toString();
    }
    // A bank-file lot of account 5: a TED of 1 500,00 and a slip of 250,00, closed by João
    // into the account's folder.
    QString LoteEletronico()
    {
        TPkgfin LFin(P.dm->SessaoORCL);
        QVariant LvRowid, LvLote, t = 0;
        LFin.Cadlote("I", LvRowid, LvLote, 5, 127, QVariant(), "Arquivo");
        // Bank 1, branch 4567 and account 778899-1 repeat the supplier's own bank data from the
        // constructor.
        LFin.Lotepagto_Addeletronicocc(LvLote, t, Parcela("T1500.00"), QDate(2025, 3, 5), 1, 4567, "X", 778899, "1", {}, 5);
        // Back to 0 so that the slip opens a transaction of its own instead of joining the TED's.
        // RetornoLiquida posts one movement per transaction, hence the separate -1500.00 and
        // -250.00 expected later.
        t = 0;
        // The line's last ten digits, 0000025000, are the amount in cents: 250,00, the value of
        // instalment T250.00. Change one and the other has to follow.
        const QString LsLinha = QStringLiteral("23793381286000782713695000063305810020000025000");
        const TFINCodBarras L = TFINCodBarras::Create_PorRepresNumerica(LsLinha);
        LFin.Lotepagto_Addeletronicobol(LvLote, t, Parcela("T250.00"), QDate(2025, 3, 5), L.CB_BANCO(), L.CB_MOEDA(), L.CB_DV(),
                                        L.CB_FATORVENC(), L.CB_VALOR(), L.CB_CAMPOLIVRE(), LsLinha);
        P.dm->SessaoORCL->Commit();
        // Closing writes the remittance into FPasta with the account's number 7 and moves the
        // account on to 8; the copy test relies on both.
        TSPAG_EncerraLote::Encerra(*P.dm->SessaoORCL, LvLote.toInt(), FPasta.path());
        return LvLote.toString();
    }
    // The bank's return settles the lot (one payment movement per transaction).
    void RetornoLiquida(const QString &psLote)
    {
        // Stands in for the return file with plain SQL. Each transaction gets a movement of minus
        // the sum of its instalments, with origin 72, the one Movimentos() reads; then the
        // instalments become settled (23) and the lot 92.
        Banco("UPDATE gxr.fin_lotepagtotrans tr SET codmovimentacao = (SELECT gxr.fin_lancamovimento(5, tr.dtpagamento, 'Lote " + psLote
              + "', 'Pagamento', -sum(v.valor), 72) FROM gxr.fin_lotepagtotransit it JOIN gxr.fin_titulovencimento v "
                "USING (codtitulovencimento) WHERE it.codtransacao = tr.codtransacao) WHERE tr.codlote = " + psLote + ";"
              "UPDATE gxr.fin_titulovencimento SET conssituacao = 23, dtpagamento = '2025-03-05', codconta = 5, constipobaixa = 127 "
              "WHERE codlote = " + psLote + ";"
              "UPDATE gxr.fin_lotepagto SET conssituacao = 92 WHERE codlote = " + psLote);
    }
    QString Movimentos() const
    {
        // One "date|value" per movement in key order, for example "2025-03-05|-100.00". string_agg
        // gives null over no rows, so "-" stands for none. The filter on origin 72 leaves out
        // movements of other origins.
        return Banco("SELECT coalesce(string_agg(concat_ws('|', dtmovimento::pg_catalog.date, valor), ',' ORDER BY codmovimentacao), '-') "
                     "FROM gxr.fin_movimentacao WHERE consorigem = 72");
    }
    void FocaTransacao(const QString &psNumero)
    {
        // The position is found in the dataset and then turned into the grid's index by
        // IndiceDaLinha. A failed ASSERT_GE leaves only this helper, not the calling test. The
        // events are processed so that the new focus has taken effect before the caller triggers
        // an action.
        const int LiLinha = int(Coluna(QStringLiteral("NUMERODOCUMENTO"), Modulo()->QTransacao).indexOf(psNumero));
        ASSERT_GE(LiLinha, 0) << psNumero.toStdString();
        Form()->grTransacao->setCurrentIndex(Form()->grTransacao->Modelo()->IndiceDaLinha(LiLinha, 0));
        QApplication::processEvents();
    }
    // A folder per fixture, deleted with it, so a remittance from one test is never found by
    // another.
    QTemporaryDir FPasta;
};

QString TextoCelula(TkvGridDBTableView *poGrade, int piLinha, const char *psCampo)
{
    // Gives the text as the grid displays it, "100,00" with a decimal comma, and an empty string
    // for a blank cell. piLinha is a row of the grid's model.
    return poGrade->Modelo()->index(piLinha, poGrade->Coluna(QLatin1String(psCampo))).data().toString();
}

// Reverting a closed cheque lot: "no" changes nothing; "yes" puts it back among the open lots
// of the payables-due screen without its payment; a reconciled payment is refused and stays.
TEST(TelaLotesEncerrados, CancelarLoteEstornaALiberacao)
{
    // Without a test server the test returns here and counts as passed, with nothing checked.
    if (!TServidorTeste::Disponivel())
        return;
    TEncerrados T;
    ASSERT_NE(T.Form(), nullptr);
    // The lot is created after the screen was opened, so the list must be read again before the
    // lot can be found in it.
    const QString LsLote = T.LoteCheque();
    T.Modulo()->Atualizar(true);
    ASSERT_EQ(T.Coluna(QStringLiteral("CODLOTE")), QStringList{LsLote});
    T.Foca(QStringLiteral("CODLOTE"), LsLote);
    EXPECT_EQ(T.Modulo()->QTransacao->RecordCount(), 1);
    EXPECT_EQ(T.Form()->Grade()->Rodape()->Texto(QStringLiteral("CODLOTE")), QStringLiteral("1 lote(s)"));
    EXPECT_EQ(TextoCelula(T.Form()->Grade(), 0, "V_TOTALLOTE"), QStringLiteral("100,00"));
    // Of the usual actions, new, edit and view are hidden, and the delete action carries the
    // caption "Cancelar Lote". That is why the test cancels through ActionApagar.
    EXPECT_FALSE(T.Form()->ActionNovo->isVisible());
    EXPECT_FALSE(T.Form()->ActionAlterar->isVisible());
    EXPECT_FALSE(T.Form()->ActionConsultar->isVisible());
    EXPECT_EQ(T.Form()->ActionApagar->text(), QStringLiteral("Cancelar Lote"));
    T.Form()->resize(1300, 600);
    Foto(*T.Form(), "lotes_encerrados");
    // A cheque lot has no file to copy: no folder asked, nothing written.
    int LiPastas = 0;
    // The answer counts its calls and still returns a real folder, so an unwanted dialog would
    // show both in LiPastas and as a file in FPasta.
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &) {
        ++LiPastas;
        return T.FPasta.path();
    });
    EXPECT_TRUE(T.Modulo()->GravaCopia().isEmpty());
    EXPECT_EQ(LiPastas, 0);
    EXPECT_TRUE(QDir(T.FPasta.path()).isEmpty());

    // The reply is set before the trigger because the question is asked and answered while
    // trigger() runs.
    T.Roteiro.Responde(mrNo);
    T.Form()->ActionApagar->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma estorno da liberação do lote ") + LsLote + QLatin1Char('?')))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Banco("SELECT conssituacao FROM gxr.fin_lotepagto WHERE codlote = " + LsLote), "92");
    EXPECT_EQ(T.Movimentos(), "2025-03-05|-100.00");

    T.Roteiro.Responde(mrYes);
    T.Form()->ActionApagar->trigger();
    // The join on codlote shows that the instalment is still in the reopened lot. Expected are the
    // lot at 90, the instalment at 21 and the title at 10, the situation Titulo() gave it.
    EXPECT_EQ(T.Banco("SELECT l.conssituacao || '|' || v.conssituacao || '|' || t.conssituacao FROM gxr.fin_lotepagto l "
                      "JOIN gxr.fin_titulovencimento v ON v.codlote = l.codlote JOIN gxr.fin_titulo t USING (codtitulo) "
                      "WHERE l.codlote = " + LsLote),
              "90|21|10");
    EXPECT_EQ(T.Movimentos(), "-");
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), 0);
    // Among the open lots of the payables-due screen, with its instalment.
    EXPECT_EQ(T.P.Banco.PsqlComo("joao", "SELECT string_agg(l.codlote || ':' || t.codigodocumento, ',') FROM gxr.vw_fin_lotepagto l "
                                         "JOIN gxr.vw_fin_lotepagtotrans t USING (codlote) WHERE l.conssituacao = 90")
                  .sSaida.trimmed(),
              LsLote + QLatin1Char(':') + T.Banco("SELECT codigodocumento FROM gxr.fin_titulo WHERE numerodocumento = 'T100.00'"));

    // Closed again and its payment reconciled: refused with the server's text, nothing changes.
    TPkgfin(T.P.dm->SessaoORCL).Aprovarlote(LsLote);
    // Committed first, or the update below, made through psql, would not find the new payment
    // movement.
    T.P.dm->SessaoORCL->Commit();
    T.Banco("UPDATE gxr.fin_movimentacao SET consconciliado = 60");
    T.Modulo()->Atualizar(true);
    ASSERT_EQ(T.Modulo()->QPesquisa->RecordCount(), 1);
    T.Foca(QStringLiteral("CODLOTE"), LsLote);
    const int LiAntes = int(T.Roteiro.Mensagens().size());
    T.Roteiro.Responde(mrYes);
    T.Form()->ActionApagar->trigger();
    // Two more messages: the confirmation, answered yes, and then the server's refusal.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), LiAntes + 2);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("tem pagamento já conciliado com o extrato bancário")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Banco("SELECT conssituacao FROM gxr.fin_lotepagto WHERE codlote = " + LsLote), "92");
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), 1);
}

// A bank-file lot: its file copied with remittance number 0 (the file sent replaced only when
// the user says so); a TED returned on 10/03/2025 reopens its instalment, a slip is refused.
TEST(TelaLotesEncerrados, CopiaDoArquivoEDevolucaoDeTED)
{
    if (!TServidorTeste::Disponivel())
        return;
    TEncerrados T;
    ASSERT_NE(T.Form(), nullptr);
    const QString LsLote = T.LoteEletronico();
    T.Modulo()->Atualizar(true);
    ASSERT_EQ(T.Coluna(QStringLiteral("CODLOTE")), QStringList{LsLote});
    T.Foca(QStringLiteral("CODLOTE"), LsLote);
    // The file is named after the lot's key padded to seven digits: lot 12 gives L0000012.REM.
    const QString LsArquivo = QDir(T.FPasta.path()).filePath(QStringLiteral("L%1.REM").arg(LsLote.toInt(), 7, 10, QLatin1Char('0')));
    QFile LArquivo(LsArquivo);
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QByteArray LOriginal = LArquivo.readAll();
    LArquivo.close();
    // The nine characters from offset 157 of the header hold the remittance number, here the
    // account's 7.
    ASSERT_EQ(LOriginal.mid(157, 9), "000000007");
    // The copy goes to the folder that already holds the file sent, under the same name, which is
    // what raises the question about replacing it.
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &) { return T.FPasta.path(); });
    T.Roteiro.Responde(mrNo);
    EXPECT_TRUE(T.Modulo()->GravaCopia().isEmpty());
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("já existe")));
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(LArquivo.readAll(), LOriginal);
    LArquivo.close();
    T.Roteiro.Responde(mrYes);
    T.Form()->acGravaCopia->trigger();
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QByteArray LCopia = LArquivo.readAll();
    EXPECT_EQ(LCopia.mid(157, 9), "000000000");
    EXPECT_EQ(LCopia.size(), LOriginal.size());
    // From offset 240, past the header's data, the copy equals the file sent: only the header may
    // differ.
    EXPECT_EQ(LCopia.mid(240), LOriginal.mid(240));
    // Still 8, as the closing left it: a copy uses up no remittance number.
    EXPECT_EQ(T.Banco("SELECT paga_numeroarquivo FROM gxr.fin_conta WHERE codconta = 5"), "8");

    // Only a settled instalment can be returned, so the bank's return has to come before the
    // dialog is tried.
    T.RetornoLiquida(LsLote);
    T.Modulo()->Atualizar(true);
    ASSERT_EQ(T.Modulo()->QTransacao->RecordCount(), 2);
    T.FocaTransacao(QStringLiteral("T1500.00"));
    EXPECT_TRUE(ComJanela<TFPAGA_Lote_DevolveDOC>([&] { T.Form()->acDevolveDOC->trigger(); },
                                                  [&](TFPAGA_Lote_DevolveDOC &D) {
                                                      EXPECT_EQ(D.windowTitle(), QStringLiteral("Devolução de DOC/TED"));
                                                      // The date is required.
                                                      D.accept();
                                                      EXPECT_TRUE(D.isVisible());
                                                      Foto(D, "lotes_devolvedoc");
                                                      D.edTDtDevolve->SetData(QDate(2025, 3, 10));
                                                      // Saves through the button this time, so its
                                                      // connection to the dialog is exercised too.
                                                      D.btBotoes->button(QDialogButtonBox::Save)->click();
                                                  }));
    // The instalment is open again (20) and out of its lot. Without coalesce the null codlote
    // would turn the whole concatenated text into null.
    EXPECT_EQ(T.Banco("SELECT v.conssituacao || '|' || coalesce(v.codlote::text, '-') FROM gxr.fin_titulovencimento v "
                      "WHERE v.codtitulovencimento = " + T.Parcela("T1500.00").toString()),
              "20|-");
    // The return adds an opposite movement on its own date and leaves the payment's in place, so
    // the TED's two entries cancel out.
    EXPECT_EQ(T.Movimentos(), "2025-03-05|-1500.00,2025-03-05|-250.00,2025-03-10|1500.00");
    // The list was read again: the returned TED shows open.
    T.FocaTransacao(QStringLiteral("T1500.00"));
    // The row is still listed under the lot's transactions although the instalment itself no
    // longer points to the lot.
    EXPECT_EQ(T.Modulo()->QTransacao->FieldByName(QStringLiteral("V_SITUACAO")).AsVariant().toString(), QStringLiteral("Em Aberto"));

    T.FocaTransacao(QStringLiteral("T250.00"));
    EXPECT_TRUE(ComJanela<TFPAGA_Lote_DevolveDOC>([&] { T.Form()->acDevolveDOC->trigger(); },
                                                  [&](TFPAGA_Lote_DevolveDOC &D) {
                                                      D.edTDtDevolve->SetData(QDate(2025, 3, 10));
                                                      D.accept();
                                                  }));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Somente uma parcela liquidada por DOC/TED")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Banco("SELECT conssituacao FROM gxr.fin_titulovencimento WHERE codtitulovencimento = " + T.Parcela("T250.00").toString()),
              "23");
    EXPECT_EQ(T.Movimentos(), "2025-03-05|-1500.00,2025-03-05|-250.00,2025-03-10|1500.00");
}

// The general report: an instalment of 100,01 of a title split 60,01 / 40,00 is listed twice
// with its share rounded to cents; a cancelled title and another company's are absent; each
// period narrows the rows.
TEST(TelaLotesEncerrados, RelatorioGeralRateiaPorLinhaContabil)
{
    if (!TServidorTeste::Disponivel())
        return;
    TEncerrados T("TdmSPAG_GeralCP");
    auto *LpModulo = qobject_cast<TdmSPAG_GeralCP *>(T.pBase);
    auto *LpForm = qobject_cast<TFSPAG_GeralCP *>(T.pForm);
    ASSERT_TRUE(LpModulo && LpForm);
    // Removes the demo's own titles, so the expected lists hold nothing but the rows created by
    // this test and its fixture.
    T.Banco("DELETE FROM gxr.fin_titulo WHERE codpessoa <> 9001");
    T.Titulo(QStringLiteral("R1"), {{"60.01", "1"}, {"40.00", "2"}}, "2025-02-10", {{"2025-04-10", "100.01"}});
    T.Titulo(QStringLiteral("R2"), {{"30.00", "1"}}, "2025-03-20", {{"2025-05-10", "30.00"}});
    // Emitted and due inside the periods filtered below, as is the next one, so only the situation
    // and the company can keep them out.
    T.Titulo(QStringLiteral("CANC"), {{"10.00", "1"}}, "2025-03-20", {{"2025-04-10", "10.00"}}, 1, 13);
    T.Titulo(QStringLiteral("EMP2"), {{"20.00", "1"}}, "2025-03-20", {{"2025-04-10", "20.00"}}, 2);
    // As the user does: "Remover filtro", the periods typed, "Filtrar".
    auto Linhas = [&](const char *psEmissao, const char *psVencimento) {
        // Clearing first keeps a period from the previous call from narrowing the next one.
        LpForm->ActionRemoverFiltro->trigger();
        LpForm->edEmissao->setText(QLatin1String(psEmissao));
        LpForm->edVencimento->setText(QLatin1String(psVencimento));
        LpForm->ActionFiltrar->trigger();
        QStringList LaLinhas;
        // Each row is written as the last word of DOCUMENTO, "=" and its share. The shares have a
        // decimal comma, so a comma in the result may be a decimal sign or a separator.
        TkvMemDataOracle *M = LpModulo->memDados;
        for (int i = 0; i < M->RecordCount(); ++i)
            LaLinhas << M->TextoCelula(i, M->FieldByName(QStringLiteral("DOCUMENTO")).Index()).section(QLatin1Char(' '), -1) + QLatin1Char('=')
                            + M->TextoCelula(i, M->FieldByName(QStringLiteral("VALORRATEIO")).Index());
        return LaLinhas.join(QLatin1Char(','));
    };
    // T100.00, T1500.00 and T250.00 of the fixture: one line each.
    EXPECT_EQ(Linhas("", ""), "T100.00=100,00,T1500.00=1500,00,T250.00=250,00,R1=60,01,R1=40,00,R2=30,00");
    // 100,00 + 1500,00 + 250,00 + 60,01 + 40,00 + 30,00 = 1980,01; the footer adds the thousands
    // separator that the row texts lack.
    EXPECT_EQ(LpForm->Grade()->Rodape()->Texto(QStringLiteral("VALORRATEIO")), QStringLiteral("1.980,01"));
    // R1, emitted on 10/02, drops out. The T titles, emitted on 01/03 itself, stay, so the period
    // includes its first day.
    EXPECT_EQ(Linhas("01/03/2025:31/03/2025", ""), "T100.00=100,00,T1500.00=1500,00,T250.00=250,00,R2=30,00");
    LpForm->SetFiltroRecolhido(false);
    LpForm->resize(1300, 600);
    Foto(*LpForm, "geralcp");
    // A period with no end runs from its first day on, and both filters apply together: of the
    // March titles only R2 is due in May.
    EXPECT_EQ(Linhas("01/03/2025:31/03/2025", "01/05/2025:"), "R2=30,00");
    // A lone ":" sets no limit, and a single date means that day alone, when both lines of R1 fall
    // due.
    EXPECT_EQ(Linhas(":", "10/04/2025"), "R1=60,01,R1=40,00");
}

// The balances: the condominium's entries add up to zero (0,00, zero cells blank); "Detalhe"
// on a title entry opens the title's sheet; no supplier of another company's entries.
TEST(TelaLotesEncerrados, SaldosPorFornecedorEDetalhe)
{
    if (!TServidorTeste::Disponivel())
        return;
    TEncerrados T("TdmSPAG_SaldoFornecedor");
    auto *LpModulo = qobject_cast<TdmSPAG_SaldoFornecedor *>(T.pBase);
    ASSERT_TRUE(LpModulo && T.pForm);
    // An entry of company 2 for supplier 9001: João does not see it.
    T.Banco("INSERT INTO gxr.ctb_lancamento (codempresa, ano, mes, lote, item, codplanoconta, credito, codfornecedor) "
            "VALUES (2, 2026, 12, 1, 1, 1003, 10, 9001)");
    LpModulo->Atualizar(true);
    TkvMemDataOracle *M = LpModulo->memDados;
    QStringList LaLinhas;
    // Index i reads the dataset and the grid alike, which holds while the grid shows the records
    // in dataset order.
    for (int i = 0; i < M->RecordCount(); ++i)
        LaLinhas << M->TextoCelula(i, M->FieldByName(QStringLiteral("CODFORNECEDOR")).Index()) + QLatin1Char('=')
                        + TextoCelula(T.pForm->Grade(), i, "SALDO");
    // Sorted so that the check does not depend on the order of the list. Supplier 9001 has only
    // the other company's entry and must be missing.
    LaLinhas.sort();
    EXPECT_EQ(LaLinhas.join(QLatin1Char(',')), "2=-750,00,3=0,00");
    EXPECT_EQ(T.pForm->Grade()->Rodape()->Texto(QStringLiteral("SALDO")), QStringLiteral("-750,00"));
    T.pForm->resize(1000, 400);
    Foto(*T.pForm, "saldofornecedor");
    const int LiAurora = int(T.Coluna(QStringLiteral("CODFORNECEDOR"), M).indexOf(QStringLiteral("3")));
    T.pForm->Grade()->setCurrentIndex(T.pForm->Grade()->Modelo()->IndiceDaLinha(LiAurora, 0));
    QApplication::processEvents();
    // Set inside the window's callback and checked after it closes. A failed ASSERT in the
    // callback leaves it early, and the flag then stays false.
    bool LbFicha = false;
    EXPECT_TRUE(ComJanela<TFSPAG_SaldoFornecedor_Consulta>([&] { T.pForm->ActionConsultar->trigger(); },
        [&](TFSPAG_SaldoFornecedor_Consulta &F) {
            EXPECT_EQ(F.edNome->text(), QStringLiteral("CONDOMÍNIO EDIFÍCIO AURORA"));
            EXPECT_TRUE(LpModulo->QHistorico->Active());
            ASSERT_EQ(LpModulo->QHistorico->RecordCount(), 2);
            // Newest first: the payment (debit 240,00, no credit), then the title (credit).
            EXPECT_EQ(TextoCelula(F.grHistorico, 0, "DEBITO"), QStringLiteral("240,00"));
            EXPECT_EQ(TextoCelula(F.grHistorico, 0, "CREDITO"), QString());
            EXPECT_EQ(TextoCelula(F.grHistorico, 1, "DEBITO"), QString());
            EXPECT_EQ(TextoCelula(F.grHistorico, 1, "CREDITO"), QStringLiteral("240,00"));
            F.resize(1200, 500);
            Foto(F, "saldofornecedor_consulta");
            // "Detalhe" works on the focused entry, so the title's row is focused first; row 0 is
            // the payment.
            F.grHistorico->setCurrentIndex(F.grHistorico->Modelo()->IndiceDaLinha(1, 0));
            QApplication::processEvents();
            // The button is usable in the read-only view.
            auto *LpDetalhe = F.findChild<QToolButton *>(QStringLiteral("btDetalhe"));
            ASSERT_TRUE(LpDetalhe && LpDetalhe->isEnabled() && F.grHistorico->isEnabled());
            LbFicha = ComJanela<TFGXRFichaLancamento_TituloCP>([&] { LpDetalhe->click(); },
                                                              [&](TFGXRFichaLancamento_TituloCP &S) {
                                                                  EXPECT_EQ(S.Texto(QStringLiteral("NUMERODOCUMENTO")), QStringLiteral("5002"));
                                                              });
        }));
    EXPECT_TRUE(LbFicha);
    // Closed with its form.
    EXPECT_FALSE(LpModulo->QHistorico->Active());
    // Origins not built here show nothing.
    EXPECT_FALSE(TGXRFichaLancamento::MostraFicha(7, 1));
}

} // namespace
