// The cheque book, the payment release and the DDA import driven offscreen as João (group
// OPERAÇÕES, company 1) on a fresh demo copy: what each action asks, calls and stores, read
// back with psql; captures of the screens, the assignment dialog and the title sheet.
#include "CadastroTeste.h"

#include "Cheque.h"
#include "Cheque_Cadastro.h"
#include "DDA.h"
#include "DDA_Arquivo.h"
#include "DDA_AtribuiManualmente.h"
#include "GXRFichaLancamento_TituloCP.h"
#include "Liberacao.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Ends in a slash because fixture names are appended to it directly.
const QString CsDDA = QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/dda/");

// Adds to TCadastro what the three screens share: SQL read back as plain text, a capture and a row
// focus. The session is joao with code 3, the same 3 that the release test later reads from
// codusuarioliberou.
struct TTela : TCadastro {
    explicit TTela(const char *psClasse) : TCadastro(psClasse, "joao", 3) {}
    // Trims the output so that results compare directly with a literal. It runs whatever SQL it
    // gets, so the tests also prepare and alter their data through it, past the screen's own
    // dataset.
    QString Banco(const QString &psSQL) const { return Psql(psSQL).trimmed(); }
    // The list as its user first sees it: scrolled to its first column.
    void FotoLista(const char *psNome)
    {
        // Moving the focus or selecting rows can leave the grid scrolled sideways, which would
        // change the capture.
        pForm->Grade()->horizontalScrollBar()->setValue(0);
        Foto(*pForm, psNome);
    }
    // Focuses the grid's row of the dataset row piLinha.
    void FocaLinha(int piLinha)
    {
        // The position comes from the grid's model, not from a row number on screen, because a
        // grouped grid also has rows that are no dataset record. The events are processed
        // afterwards so that whatever follows from the new current row has run before a test looks
        // at the actions.
        pForm->Grade()->setCurrentIndex(pForm->Grade()->Modelo()->IndiceDaLinha(piLinha, 0));
        QApplication::processEvents();
    }
};

// ---- Cheques -------------------------------------------------------------------------

QString Cheques(const TTela &T)
{
    // Every cheque as number:situation in number order, such as "1001:80,1002:82". string_agg
    // gives null on an empty table, and coalesce turns that into "-".
    return T.Banco("SELECT coalesce(string_agg(numcheque || ':' || conssituacao, ',' ORDER BY numcheque), '-') FROM gxr.fin_cheque");
}

// Asks for a run of cheque numbers as the user would: the new action opens the dialog, the
// callback fills in both ends and saves while it is open. It checks only that the dialog came up;
// what was stored or refused is left to the caller, which is why it also serves for ranges that
// must add nothing.
void Sequencia(TTela &T, const char *psInicial, const char *psFinal)
{
    EXPECT_TRUE(ComJanela<TFPAGA_Cheque_NovaNumeracao>([&] { T.pForm->ActionNovo->trigger(); },
                                                       [&](TFPAGA_Cheque_NovaNumeracao &F) {
                                                           // Either wording of the title is accepted, hence one
                                                           // boolean check that prints the real title when it
                                                           // fails.
                                                           EXPECT_EQ(F.windowTitle().contains(QStringLiteral("Sequência de cheques")) ||
                                                                         F.windowTitle().contains(QStringLiteral("Inclusão")),
                                                                     true)
                                                               << F.windowTitle().toStdString();
                                                           F.edNumeroInicial->setText(QLatin1String(psInicial));
                                                           F.edNumeroFinal->setText(QLatin1String(psFinal));
                                                           F.ActionGravar->trigger();
                                                       }));
}

TEST(TelasPagamentos, ChequesEmSequenciaCanceladoEReativadoSoAvisam)
{
    // Without the test server the test ends here, before any screen is opened.
    if (!TServidorTeste::Disponivel())
        return;
    TTela T("TdmSPAG_Cheque");
    ASSERT_NE(T.pForm, nullptr);
    auto *LpModulo = qobject_cast<TdmSPAG_Cheque *>(T.pModulo);
    auto *LpForm = qobject_cast<TFSPAG_Cheque *>(T.pForm);
    EXPECT_EQ(LpForm->windowTitle(), QStringLiteral("Cadastro de Cheques"));
    // The first checking account of the company is chosen; cash boxes and cards are not offered.
    EXPECT_EQ(LpModulo->FaCodConta.toInt(), 1);
    EXPECT_EQ(LpForm->edCodConta->DataSetPesquisa()->RecordCount(), 4);

    // Both ends are included: 1001 to 1003 makes three cheques, each in situation 80, not used
    // yet.
    Sequencia(T, "1001", "1003");
    EXPECT_EQ(Cheques(T), "1001:80,1002:80,1003:80");
    // The list shows the number padded to six digits, 1001 as 001001, while the table keeps it
    // plain.
    EXPECT_EQ(T.Coluna(QStringLiteral("V_CHEQUE")), (QStringList{"001001", "001002", "001003"}));
    // A range whose end comes before its start adds nothing and raises no message either.
    Sequencia(T, "1003", "1001");
    EXPECT_EQ(Cheques(T), "1001:80,1002:80,1003:80");
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // 1000 is free but 1001 is taken. The message names the first number in conflict and 1000 must
    // not remain, so a range is stored whole or not at all.
    Sequencia(T, "1000", "1003");
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("O cheque 1001 já está cadastrado na conta BB Movimento.")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Cheques(T), "1001:80,1002:80,1003:80");

    // A cancelled cheque is not cancelled again, a blank one not reactivated: a warning, no call.
    T.Banco("UPDATE gxr.fin_cheque SET conssituacao = 82 WHERE numcheque = 1002");
    // The update went straight to the database, so the list is read again; otherwise the screen
    // would still hold 1002 as blank and would not give the warning under test.
    LpModulo->Atualizar(true);
    T.Foca(QStringLiteral("NUMCHEQUE"), QStringLiteral("1002"));
    LpForm->acCancelarCheque->trigger();
    // The script keeps every message of the test, so these counts only grow: one from the
    // duplicate range, the second here. Asserting the count first proves that the last message is
    // a new one and not a leftover.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("O cheque 1002 já está cancelado."));
    T.Foca(QStringLiteral("NUMCHEQUE"), QStringLiteral("1001"));
    LpForm->acReativarCheque->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 3);
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("O cheque 1001 não está cancelado."));
    EXPECT_EQ(Cheques(T), "1001:80,1002:82,1003:80");

    // A blank cheque: the question of its situation, then cancelled; a used one can't be edited.
    T.Roteiro.Responde(mrYes);
    // The focus is still on 1001 from the refused reactivation, and the yes queued above answers
    // the question.
    LpForm->acCancelarCheque->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 4);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.trimmed().startsWith(
        QStringLiteral("O cheque 1001 ainda não foi utilizado, confirma cancelamento desse cheque?")));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Não se esqueça de cancelar o cheque fisicamente também.")));
    EXPECT_EQ(Cheques(T), "1001:82,1002:82,1003:80");
    T.Foca(QStringLiteral("NUMCHEQUE"), QStringLiteral("1003"));
    // Situation 81 means used. Opening a blank cheque for editing already puts 81 in the dataset,
    // while the box still reads "Não utilizado"; saving is what stores it, as the query after the
    // dialog shows.
    EXPECT_TRUE(ComJanela<TFPAGA_Cheque_Cadastro>([&] { LpForm->ActionAlterar->trigger(); }, [&](TFPAGA_Cheque_Cadastro &F) {
        EXPECT_EQ(F.edSituacao->text(), QStringLiteral("Não utilizado"));
        EXPECT_EQ(LpModulo->QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger(), 81);
        EXPECT_FALSE(F.edNominal->isEnabled());
        F.edDtEmissao->SetData(QDate(2026, 12, 10));
        F.edValor->setValue(320.40);
        F.resize(520, 300);
        Foto(F, "cheque_edicao");
        F.ActionGravar->trigger();
    }));
    // concat_ws leaves nulls out, so a date or value that was not stored would shorten the text
    // and fail the comparison.
    EXPECT_EQ(T.Banco("SELECT concat_ws('|', conssituacao, to_char(dtemissao, 'DD/MM/YYYY'), valor) FROM gxr.fin_cheque "
                      "WHERE numcheque = 1003"),
              "81|10/12/2026|320.40");
    // The same cheque is now used, so the edit action answers with a message instead of the form.
    // This message has the padded number, 001003, unlike the cancelling ones, which say 1001 or
    // 1002.
    T.Foca(QStringLiteral("NUMCHEQUE"), QStringLiteral("1003"));
    LpForm->ActionAlterar->trigger();
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("O cheque 001003 está Utilizado e não pode ser editado manualmente."));
    T.FotoLista("cheques_lista");
}

// ---- Release -------------------------------------------------------------------------

TEST(TelasPagamentos, LiberacaoPerguntaPeloSelecionadoELiberaOsTitulos)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTela T("TdmFIN_Liberacao");
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Liberação de Títulos para Pagamento"));
    EXPECT_EQ(T.pForm->Grade()->CampoAgrupado(), QStringLiteral("EMPRESA"));
    // The demo's three titles awaiting release that João may see (Maria's stays in her department).
    EXPECT_EQ(T.Coluna(QStringLiteral("V_DOCUMENTO"), T.pModulo->QPesquisa).size(), 3);
    T.pForm->resize(1400, 500);
    T.FotoLista("liberacao_lista");
    // The three titles, and with them their company's group box.
    T.pForm->Grade()->selectAll();
    QApplication::processEvents();
    // Counts the title rows alone, without the group row that selectAll also takes.
    EXPECT_EQ(T.pForm->Grade()->LinhasSelecionadas(), 3);
    T.Roteiro.Responde(mrYes);
    qobject_cast<TFFIN_Liberacao *>(T.pForm)->acLiberarPagamento->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    // The question counts the group row too: three titles and one company make 4, although three
    // titles are released.
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("Confirma liberação do(s) 4 pagamento(s) selecionado(s)?"));
    // For each title, its own release situation, that of its value row and the user who released
    // it. Release must change both tables, so 41/41/3 is expected three times.
    EXPECT_EQ(T.Banco("SELECT string_agg(t.consliberacao || '/' || r.consliberacao || '/' || r.codusuarioliberou, ',' "
                      "ORDER BY t.codtitulo) FROM gxr.fin_titulo t JOIN gxr.fin_titulovalor r USING (codtitulo) "
                      "WHERE t.numerodocumento IN ('4512', '88123', '1234')"),
              "41/41/3,41/41/3,41/41/3");
    // The released titles no longer await release, so the list must have been read again and be
    // empty.
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 0);
}

TEST(TelasPagamentos, LiberacaoRecusadaNaoLiberaNenhum)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTela T("TdmFIN_Liberacao");
    ASSERT_NE(T.pForm, nullptr);
    // Makes the database refuse one title of the three. The trigger runs before each row's update
    // and raises the business error for 88123 only; RETURN NEW lets the others through, since a
    // null from such a trigger would silently skip their update.
    T.Banco("CREATE FUNCTION gxr.teste_recusa_titulo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.numerodocumento = '88123' THEN PERFORM compat.erro_negocio('Liberação recusada pela regra de teste.'); END IF; "
            "RETURN NEW; END $$;"
            "CREATE TRIGGER teste_recusa_titulo BEFORE UPDATE ON gxr.fin_titulo FOR EACH ROW "
            "EXECUTE FUNCTION gxr.teste_recusa_titulo()");
    // The refusal names the title by its codigodocumento, not by the number the trigger tests, so
    // that code is read from the database.
    const QString LsDocumento = T.Banco("SELECT codigodocumento FROM gxr.fin_titulo WHERE numerodocumento = '88123'");
    T.pForm->Grade()->selectAll();
    QApplication::processEvents();
    T.Roteiro.Responde(mrYes);
    qobject_cast<TFFIN_Liberacao *>(T.pForm)->acLiberarPagamento->trigger();
    // Two messages: the confirmation, answered yes, and then the refusal.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Nenhum título foi liberado.")));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Título ") + LsDocumento
                                                   + QStringLiteral(": Liberação recusada pela regra de teste.")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    // All three stay at 42, including the two that the trigger would have let pass: one refusal
    // undoes the whole release. The equal values make an ORDER BY unnecessary.
    EXPECT_EQ(T.Banco("SELECT string_agg(r.consliberacao::text, ',') FROM gxr.fin_titulovalor r JOIN gxr.fin_titulo t "
                      "USING (codtitulo) WHERE t.numerodocumento IN ('4512', '88123', '1234')"),
              "42,42,42");
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 3);
}

// ---- DDA -----------------------------------------------------------------------------

struct TDDA : TTela {
    // Prepares what the import is matched against before any file is read: supplier 9001 with
    // title 4512, one instalment of 320.40, and title 4610 with instalments of 150.01 and 150.00.
    // The cent between those two is what the manual assignment test depends on.
    TDDA() : TTela("TdmPAGA_DDA")
    {
        Banco("INSERT INTO gxr.glb_pessoa (codpessoa, nome, documento) VALUES (9001, 'Papelaria Central Ltda', '12.345.678/0001-95')");
        // Each pass fills %1 with the document number and %2 with the instalment rows. The first
        // statement stores the title and its instalments; the second adds up the stored
        // instalments for the value row, 150.01 + 150.00 = 300.01 for 4610.
        for (const auto &[LsNumero, LsParcelas] :
             {std::pair<const char *, const char *>{"4512", "(1, '2027-01-20', 320.40)"},
              {"4610", "(1, '2027-02-10', 150.01), (2, '2027-02-12', 150.00)"}})
            Banco(QStringLiteral("WITH t AS (INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, "
                                 "dtemissaodocumento, codpessoa) VALUES (1, 3, 1, '%1', '2026-12-20', 9001) RETURNING codtitulo) "
                                 "INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor) "
                                 "SELECT t.codtitulo, p.n, p.d::timestamp, p.d::timestamp, p.v FROM t, (VALUES %2) p(n, d, v);"
                                 "INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor) "
                                 "SELECT t.codtitulo, 1, 8, sum(v.valor) FROM gxr.fin_titulo t JOIN gxr.fin_titulovencimento v "
                                 "USING (codtitulo) WHERE t.numerodocumento = '%1' GROUP BY t.codtitulo")
                      .arg(QLatin1String(LsNumero), QLatin1String(LsParcelas)));
        Form()->edCodConta->SetEditValue(5);
    }
    TFPAGA_DDA *Form() const { return qobject_cast<TFPAGA_DDA *>(pForm); }
    TdmPAGA_DDA *Modulo() const { return qobject_cast<TdmPAGA_DDA *>(pModulo); }
    // A copy of a fixture in a folder of the test's own, under the bank's name for it.
    QString Copia(const char *psFixture)
    {
        const QString LsDestino = FPasta.filePath(QStringLiteral("DDA341_0501.txt"));
        // QFile::copy never overwrites, so the previous copy has to go first. Each fixture thus
        // arrives under the same name, and only its content can tell two files apart.
        QFile::remove(LsDestino);
        EXPECT_TRUE(QFile::copy(CsDDA + QLatin1String(psFixture), LsDestino));
        return LsDestino;
    }
    // Filtering by a file's path is what imports it, so this is the way into the import. A filter
    // still in force is removed first, and the path is typed after that.
    void Filtra(const QString &psArquivo)
    {
        if (pForm->ActionRemoverFiltro->isEnabled())
            pForm->ActionRemoverFiltro->trigger();
        Form()->edArquivo->setText(psArquivo);
        pForm->ActionFiltrar->trigger();
        QApplication::processEvents();
    }
    // Deletes the folder and the copied file when the screen object goes out of scope.
    QTemporaryDir FPasta;
};

TEST(TelasPagamentos, ArquivoDDADeOitoLinhasDoisItensEUmLotePorArquivo)
{
    if (!TServidorTeste::Disponivel())
        return;
    // The reader alone: lines 3-4 and 5-6 of eight, never 2, 7 or 8.
    QStringList LaLinhas;
    // Each line holds its own number, so the pairs returned show directly which lines were taken.
    for (int i = 1; i <= 8; ++i)
        LaLinhas << QString::number(i);
    // The first two and last two lines are not items, and the rest go in pairs: (8 - 4) / 2 = 2
    // items. Files of one to four lines therefore give none, as the loop below checks.
    EXPECT_EQ(DDAItens(LaLinhas), (QList<QPair<QString, QString>>{{"3", "4"}, {"5", "6"}}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(DDAItens(LaLinhas.mid(0, n)).isEmpty()) << n;

    TDDA T;
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Varredura DDA"));
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), 0);
    const QString LsArquivo = T.Copia("dois_itens.txt");
    T.Filtra(LsArquivo);
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Coluna(QStringLiteral("CODITEM")), (QStringList{"1", "2"}));
    // Characters 9 to 13 of each stored line are its sequence number and character 14 its letter.
    // Item 1 must hold 00001G with 00002H and item 2 the next pair, which proves that the lines
    // were neither shifted nor mixed between items.
    EXPECT_EQ(T.Banco("SELECT string_agg(coditem || ':' || substr(linhag, 9, 5) || substr(linhag, 14, 1) || '/' "
                      "|| substr(linhah, 9, 5) || substr(linhah, 14, 1), ',' ORDER BY coditem) FROM gxr.fin_ddaloteitem"),
              "1:00001G/00002H,2:00003G/00004H");
    // The same file again shows its lot; a changed file makes a new one.
    T.Filtra(LsArquivo);
    // Still one lot after the second reading, and it keeps the file's name without its folder.
    EXPECT_EQ(T.Banco("SELECT count(*) || '|' || string_agg(nomearquivo, ',') FROM gxr.fin_ddalote"), "1|DDA341_0501.txt");
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), 2);
    // The name and path are the same as before but the content is not, and a second lot appears: a
    // lot is recognised by more than its file name.
    T.Filtra(T.Copia("tres_itens.txt"));
    EXPECT_EQ(T.Banco("SELECT count(*) FROM gxr.fin_ddalote"), "2");
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), 3);

    // A missing file fails before any call.
    T.Filtra(T.FPasta.filePath(QStringLiteral("nao_existe.txt")));
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Arquivo DDA não encontrado")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Banco("SELECT count(*) FROM gxr.fin_ddalote"), "2");
}

TEST(TelasPagamentos, DDAAtribuidoManualmenteEAplicadoUmaVez)
{
    if (!TServidorTeste::Disponivel())
        return;
    TDDA T;
    ASSERT_NE(T.pForm, nullptr);
    T.Filtra(T.Copia("tres_itens.txt"));
    ASSERT_EQ(T.Modulo()->QPesquisa->RecordCount(), 3);
    // The three items cover the three outcomes, and the rest of the test relies on this order:
    // matched, supplier known but no title matched, supplier unknown.
    EXPECT_EQ(T.Coluna(QStringLiteral("V_SITUACAOITEM")),
              (QStringList{"Título localizado", "Título não localizado", "Fornecedor não cadastrado"}));
    T.pForm->resize(1500, 520);
    T.FotoLista("dda_lista");

    // Item 1 was matched by the database: its title's sheet.
    T.FocaLinha(0);
    // A matched item can be consulted but no longer assigned by hand; the unmatched item 2 below
    // is the reverse case for assignment.
    EXPECT_TRUE(T.pForm->ActionConsultar->isEnabled());
    EXPECT_FALSE(T.Form()->acAtribuirManualmente->isEnabled());
    EXPECT_TRUE(ComJanela<TFGXRFichaLancamento_TituloCP>([&] { T.pForm->ActionConsultar->trigger(); },
                                                         [&](TFGXRFichaLancamento_TituloCP &F) {
                                                             EXPECT_EQ(F.Texto(QStringLiteral("NUMERODOCUMENTO")), "4512");
                                                             EXPECT_EQ(F.Texto(QStringLiteral("FORNECEDOR")),
                                                                       "Papelaria Central Ltda");
                                                             EXPECT_EQ(F.tvVencimentos->model()->rowCount(), 1);
                                                             Foto(F, "titulo_ficha");
                                                         }));
    // Item 3: no supplier, nothing to match.
    T.FocaLinha(2);
    EXPECT_FALSE(T.Form()->acAtribuirManualmente->isEnabled());
    // Item 2, a new slip of 150,00: "Gravar" only on the candidate of that value.
    T.FocaLinha(1);
    ASSERT_TRUE(T.Form()->acAtribuirManualmente->isEnabled());
    EXPECT_TRUE(ComJanela<TFPAGA_DDA_AtribuiManualmente>([&] { T.Form()->acAtribuirManualmente->trigger(); },
                                                         [&](TFPAGA_DDA_AtribuiManualmente &D) {
                                                             // 320,40 on 20/01, 150,01 on 10/02, 150,00 on 12/02.
                                                             ASSERT_EQ(D.tvTitulos->model()->rowCount(), 3);
                                                             // Row 1 is the instalment of 150.01. One cent of
                                                             // difference is enough to keep the button disabled,
                                                             // so there is no tolerance between slip and
                                                             // instalment.
                                                             D.tvTitulos->setCurrentIndex(D.tvTitulos->model()->index(1, 0));
                                                             QApplication::processEvents();
                                                             EXPECT_FALSE(D.btGravar->isEnabled()) << "150,01 against 150,00";
                                                             D.tvTitulos->setCurrentIndex(D.tvTitulos->model()->index(2, 0));
                                                             QApplication::processEvents();
                                                             EXPECT_TRUE(D.btGravar->isEnabled());
                                                             Foto(D, "dda_atribuicao");
                                                             D.btGravar->click();
                                                         }));
    // Joins through the instalment that the item now points to, which proves that the 150.00 of
    // 12/02 was linked and not its neighbour of 150.01.
    EXPECT_EQ(T.Banco("SELECT i.conssituacaoitem || '|' || v.valor || '|' || to_char(v.dtvencimento, 'DD/MM') FROM gxr.fin_ddaloteitem i "
                      "JOIN gxr.fin_titulovencimento v USING (codtitulovencimento) WHERE i.coditem = 2"),
              "181|150.00|12/02");

    // Applied: the two bar codes on their instalments, the list cleared; the same file shows
    // its lot again, which is not applied twice.
    const QStringList LaLinhas = QString::fromLatin1([&] {
                                     // Reads the fixture itself, so the expected bar codes come
                                     // from the file and not from the screen. Latin-1 turns each
                                     // byte into one character, which keeps the fixed positions
                                     // used below valid.
                                     QFile F(CsDDA + QStringLiteral("tres_itens.txt"));
                                     F.open(QIODevice::ReadOnly);
                                     return F.readAll();
                                 }())
                                     .split(QStringLiteral("\r\n"));
    T.Roteiro.Responde(mrYes);
    T.Form()->acAplicarLote->trigger();
    // The question is still the last message, so applying the lot raised no other after it.
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.trimmed().startsWith(QStringLiteral("Confirma aplicação de lote DDA?")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Banco("SELECT string_agg(v.cb_barra || ':' || v.booldda, ',' ORDER BY v.dtvencimento) FROM gxr.fin_titulovencimento v "
                      "WHERE v.cb_barra IS NOT NULL"),
              LaLinhas[2].mid(17, 44) + ":1," + LaLinhas[4].mid(17, 44) + ":1");
    // The list may be cleared by closing the dataset or by emptying it; Active is tested first so
    // that a closed one is not asked for its count.
    EXPECT_FALSE(T.Modulo()->QPesquisa->Active() && T.Modulo()->QPesquisa->RecordCount() > 0);
    // The later check is relative to this count, so it does not depend on how many messages came
    // before.
    const qsizetype LiAntes = T.Roteiro.Mensagens().size();
    // The path is taken from the box as a copy before Filtra removes the filter, so it holds
    // whatever happens to the box meanwhile.
    T.Filtra(T.Form()->edArquivo->text());
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), 3);
    T.Roteiro.Responde(mrYes);
    T.Form()->acAplicarLote->trigger();
    // Two more messages, the question and the refusal: the lot is asked about again before it is
    // turned down as already applied.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), LiAntes + 2);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("já foi aplicado"))) << T.Roteiro.Ultima().sTexto.toStdString();
}

}  // namespace
