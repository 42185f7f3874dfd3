// The dataset on the real database: fields, navigation, the write path through the
// apply-record event, posting, refreshing, variables, and the grid model over it.
#include "BancoDados.h"

#include "kvDataSetModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Message box and wait dialog that record what they were asked.
struct TMensagemGravada : IkvMensagemErro {
    // Each entry is the heading and the text joined by a bar, so a test can compare both at once;
    // the other two arguments are dropped.
    QStringList slMensagens;
    void MensagemErro(const QString &, const QString &psCabecalho, const QString &psTexto, const QString &) override
    {
        slMensagens.append(psCabecalho + "|" + psTexto);
    }
};

struct TAguardeGravado : IkvAguarde {
    QStringList slTitulos;
    void Aguarde(const QString &psTitulo, const std::function<void()> &pOperacao, TkvAguardeMotivo peMotivo, bool) override
    {
        slTitulos.append(psTitulo + "|" + QString::number(peMotivo));
        // The operation has to run here, before returning: the dataset hands its reopening over to
        // the dialog, and without this call no data would be read. An exception passes straight
        // through to the caller.
        pOperacao();
    }
};

// Puts an items dataset on top of the base session and routes its writes to the procedure
// tst_itemcad, as a module would. The handler notes each action letter in FsAcoes, and the two
// recorders take the place of the dialogs, so a test can check what was asked of the user without
// any window.
class TDataSet : public TBancoDados {
protected:
    void SetUp() override
    {
        TBancoDados::SetUp();
        // A skip or failed assertion in the base SetUp returns only from that function. Without
        // this check Sessao() would dereference a null pointer.
        if (IsSkipped() || HasFatalFailure())
            return;
        FoItens.SetSession(&Sessao());
        FoItens.SetSQL("select coditem, nome, valor, dtcad, obs, rowid from tst_item order by coditem");
        // The module's write path: the row's values go to the package procedure, the key
        // comes back into the row.
        FoItens.SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
            FsAcoes += Action;
            // Set before the filter below, so the letters that write nothing are also reported as
            // handled; only I, U and D go on to the procedure.
            Applied = true;
            if (Action != 'I' && Action != 'U' && Action != 'D')
                return;
            // The key goes in and comes out, because an insert takes it from the sequence. The
            // amount is passed as decimal text, so it does not go through a double on its way to
            // the numeric parameter.
            QList<TkvArgumentoRotina> LArgumentos{
                {"psacao", TkvDirecaoArgumento::Entrada, QString(Action)},
                {"picoditem", TkvDirecaoArgumento::EntradaSaida, Sender->FieldByName("CODITEM").AsVariant()},
                {"psnome", TkvDirecaoArgumento::Entrada, Sender->FieldByName("NOME").AsVariant()},
                {"pnvalor", TkvDirecaoArgumento::Entrada, Sender->FieldByName("VALOR").AsDecimalText()}};
            Sessao().ExecutaRotina("gxr", "tst_itemcad", LArgumentos);
            if (Action == 'I') {
                // Index 1 is picoditem, whose value the call has replaced with the new key.
                Sender->FieldByName("CODITEM").SetValue(LArgumentos[1].vValor);
                // A made-up text that the database would not produce, so a test can tell that the
                // dataset took its ROWID from the handler.
                NewRowId = "rowid-novo";
            }
        });
        IkvMensagemErro::Instala(&FoMensagens);
        IkvAguarde::Instala(&FoAguarde);
    }

    void TearDown() override
    {
        // The installed pointers lead to members of this fixture, so they are removed before the
        // object is destroyed.
        IkvMensagemErro::Instala(nullptr);
        IkvAguarde::Instala(nullptr);
    }

    // Declared in the derived class, so it is destroyed before the base's session that it points
    // to.
    TkvOracleDataSet FoItens;
    QString FsAcoes;
    TMensagemGravada FoMensagens;
    TAguardeGravado FoAguarde;
};

TEST_F(TDataSet, CamposTiposEValoresExatos)
{
    FoItens.Open();
    // The query is written in lower case, but field names come out in capitals, and FieldByName
    // finds them in either form.
    ASSERT_EQ(FoItens.FieldNames(), (QStringList{"CODITEM", "NOME", "VALOR", "DTCAD", "OBS", "ROWID"}));
    EXPECT_EQ(FoItens.FieldByName("coditem").DataType(), ftInteger);
    EXPECT_EQ(FoItens.FieldByName("nome").DataType(), ftString);
    EXPECT_EQ(FoItens.FieldByName("nome").Size(), 60);
    EXPECT_EQ(FoItens.FieldByName("valor").DataType(), ftDecimal);
    EXPECT_EQ(FoItens.FieldByName("valor").Scale(), 2);
    EXPECT_EQ(FoItens.FieldByName("dtcad").DataType(), ftDateTime);

    EXPECT_EQ(FoItens.FieldByName("CODITEM").AsVariant().typeId(), QMetaType::LongLong);
    // AsString follows the regional format, with a comma here, while AsDecimalText keeps the
    // server's digits with a dot.
    EXPECT_EQ(FoItens.FieldByName("VALOR").AsString(), "1234,56");
    EXPECT_EQ(FoItens.FieldByName("DTCAD").AsString(), "01/03/2024 08:30:00");
    EXPECT_EQ(FoItens.FieldByName("DTCAD").AsDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    FoItens.Last();
    // beyond what a double holds exactly: the digits stay the server's
    EXPECT_EQ(FoItens.FieldByName("VALOR").AsDecimalText(), "99999999999.99");
    EXPECT_EQ(FoItens.FieldByName("NOME").AsString(), "Açúcar €");
    EXPECT_TRUE(FoItens.FieldByName("DTCAD").IsNull());
    EXPECT_FALSE(FoItens.FieldByName("DTCAD").AsVariant().isValid());
    FoItens.Prior();
    // A time of midnight is left out of the text; the first row, at 08:30, shows it in full.
    EXPECT_EQ(FoItens.FieldByName("DTCAD").AsString(), "02/03/2024");
    EXPECT_EQ(FoItens.FieldByName("VALOR").AsDecimalText(), "0.10");

    // A missing name is an error for FieldByName and a null pointer for FindField, so the second
    // is the one to use for an optional field.
    EXPECT_THROW(FoItens.FieldByName("NAOEXISTE"), EkvErroDataSet);
    EXPECT_EQ(FoItens.FindField("NAOEXISTE"), nullptr);
}

TEST_F(TDataSet, RecordCardPreencheComOsCamposDaLinhaAtual)
{
    FoItens.SetRecordCard("Item #NOME# (código #CODITEM#)");
    // With the dataset still closed the card is empty and no error is raised. Once it is open, an
    // unknown field name in the template throws.
    EXPECT_EQ(FoItens.RecordCardPreenchido(), "");
    FoItens.Open();
    EXPECT_EQ(FoItens.RecordCardPreenchido(),
              "Item " + FoItens.FieldByName("NOME").AsString() + " (código " + FoItens.FieldByName("CODITEM").AsString() + ")");
    FoItens.Next();
    EXPECT_TRUE(FoItens.RecordCardPreenchido().endsWith("(código " + FoItens.FieldByName("CODITEM").AsString() + ")"));
    FoItens.SetRecordCard("#INEXISTENTE#");
    EXPECT_THROW(FoItens.RecordCardPreenchido(), EkvErroDataSet);
}

TEST_F(TDataSet, Navegacao)
{
    FoItens.Open();
    EXPECT_EQ(FoItens.RecordCount(), 3);
    EXPECT_TRUE(FoItens.Bof());
    QList<qint64> LaCodigos;
    for (FoItens.First(); !FoItens.Eof(); FoItens.Next())
        LaCodigos.append(FoItens.FieldByName("CODITEM").AsInteger());
    EXPECT_EQ(LaCodigos, (QList<qint64>{1, 2, 3}));
    // Next past the last row sets Eof but leaves the cursor on row 3.
    EXPECT_EQ(FoItens.RecNo(), 3);
    FoItens.SetRecNo(2);
    EXPECT_EQ(FoItens.FieldByName("CODITEM").AsInteger(), 2);
    // Five rows back from row 2 would be out of range; the move stops at the first row and sets
    // Bof.
    FoItens.MoveBy(-5);
    EXPECT_TRUE(FoItens.Bof());
    EXPECT_EQ(FoItens.RecNo(), 1);

    FoItens.Close();
    // Reading a field of a closed dataset is an error, whereas in an open one with no rows it is
    // null, as the end of this test checks.
    EXPECT_THROW(FoItens.FieldByName("CODITEM").AsString(), EkvErroDataSet);
    FoItens.SetSQL("select * from tst_item where coditem < 0");
    FoItens.Open();
    EXPECT_TRUE(FoItens.IsEmpty());
    EXPECT_TRUE(FoItens.Eof() && FoItens.Bof());
    EXPECT_TRUE(FoItens.FieldByName("CODITEM").IsNull());
}

TEST_F(TDataSet, GravacaoPeloEventoComAsLetrasDasAcoes)
{
    FoItens.Open();
    FoItens.Edit();
    EXPECT_EQ(FoItens.State(), dsEdit);
    FoItens.FieldByName("NOME").SetAsString("Caneta azul");
    // Text typed by the user is read in the Brazilian format, where the dot groups thousands and
    // the comma starts the decimals, so the value is 1500.75.
    FoItens.FieldByName("VALOR").SetAsString("1.500,75");
    FoItens.Post();
    EXPECT_EQ(FoItens.State(), dsBrowse);
    EXPECT_EQ(FoItens.FieldByName("VALOR").AsDecimalText(), "1500.75");

    FoItens.Append();
    EXPECT_EQ(FoItens.State(), dsInsert);
    EXPECT_EQ(FoItens.RecordCount(), 4);
    FoItens.FieldByName("NOME").SetAsString("Lápis");
    FoItens.FieldByName("VALOR").SetValue(2.5);
    FoItens.Post();
    // The sequence starts at 100, so this value can only have come back through the in-out
    // argument of the procedure.
    EXPECT_EQ(FoItens.FieldByName("CODITEM").AsInteger(), 100);
    EXPECT_EQ(FoItens.FieldByName("ROWID").AsString(), "rowid-novo");

    FoItens.First();
    FoItens.Next();
    FoItens.Delete();
    EXPECT_EQ(FoItens.RecordCount(), 3);
    // After row 2 is removed the cursor rests on the row that followed it.
    EXPECT_EQ(FoItens.FieldByName("CODITEM").AsInteger(), 3);

    // Reads as LCUR for the edit, IR for the insert and LD for the deletion: the event is also
    // raised for steps around the write itself, and their order is part of what is checked.
    EXPECT_EQ(FsAcoes, "LCURIRLD");
    // The writes belong to the session's transaction, so they are committed before Psql looks from
    // outside.
    FoItens.Commit();
    EXPECT_EQ(Psql("select string_agg(coditem || '=' || nome || '=' || valor, ',' order by coditem) from tst_item"),
              "1=Caneta azul=1500.75,3=Açúcar €=99999999999.99,100=Lápis=2.50");
}

// With no handler there is nowhere to write to, so Post and Delete throw and change nothing: the
// row stays in edit until Cancel brings back "Caneta", and the record count stays at 3.
TEST_F(TDataSet, SemRotinaDeGravacaoNadaFingeSucesso)
{
    FoItens.SetOnApplyRecord(nullptr);
    FoItens.Open();
    FoItens.Edit();
    FoItens.FieldByName("NOME").SetAsString("x");
    EXPECT_THROW(FoItens.Post(), EkvErroDataSet);
    EXPECT_EQ(FoItens.State(), dsEdit);
    FoItens.Cancel();
    EXPECT_EQ(FoItens.FieldByName("NOME").AsString(), "Caneta");
    FoItens.Insert();
    EXPECT_EQ(FoItens.RecordCount(), 4);
    FoItens.Cancel();
    EXPECT_EQ(FoItens.RecordCount(), 3);
    EXPECT_THROW(FoItens.Delete(), EkvErroDataSet);
    EXPECT_EQ(FoItens.RecordCount(), 3);
    EXPECT_THROW(FoItens.FieldByName("NOME").SetAsString("fora de edição"), EkvErroDataSet);
    EXPECT_THROW(FoItens.FieldByName("VALOR").SetAsString("abc"), EkvErroDataSet);
}

TEST_F(TDataSet, DSPostSemNadaEmEdicaoAindaConfirma)
{
    FoItens.Open();
    // The row is added through the session without the dataset knowing, so it can only join the
    // loaded rows through a refresh. The first argument of DSPost asks for that refresh and the
    // second for the commit, which is why the count is still 3 after the first call and 4 after
    // the second.
    Sessao().ExecuteQuery("insert into tst_item (coditem, nome) values (50, 'pendente')", true);
    EXPECT_TRUE(FoItens.DSPost(false, true));
    EXPECT_EQ(FsAcoes, "");
    EXPECT_EQ(Psql("select nome from tst_item where coditem = 50"), "pendente");
    EXPECT_EQ(FoItens.RecordCount(), 3);    // no refresh asked
    EXPECT_TRUE(FoItens.DSPost(true, false));
    EXPECT_EQ(FoItens.RecordCount(), 4);
}

TEST_F(TDataSet, DSPostQueFalhaMostraOErroEMantemOEstado)
{
    FoItens.Open();
    FoItens.Edit();
    // This name makes the test procedure raise its business error. Post would let it through as an
    // exception; DSPost shows it in the message box and returns false, leaving the typed text in
    // place.
    FoItens.FieldByName("NOME").SetAsString("proibido");
    EXPECT_FALSE(FoItens.DSPost(true, true));
    ASSERT_EQ(FoMensagens.slMensagens.size(), 1);
    EXPECT_EQ(FoMensagens.slMensagens[0],
              "Houve um problema na gravação dos dados solicitada|ORA-20201: Nome não permitido para o item.");
    EXPECT_EQ(FoItens.State(), dsEdit);
    EXPECT_EQ(FoItens.FieldByName("NOME").AsString(), "proibido");

    // the session is still usable: correct the value and save
    FoItens.FieldByName("NOME").SetAsString("permitido");
    // PostgreSQL refuses further statements in a transaction after an error, so this second save
    // works only if the failed one was undone first.
    EXPECT_TRUE(FoItens.DSPost(true, true));
    EXPECT_EQ(FoItens.State(), dsBrowse);
    EXPECT_EQ(Psql("select nome from tst_item where coditem = 1"), "permitido");
}

TEST_F(TDataSet, DsSetVariableComTresNomesReabreUmaVez)
{
    FoItens.SetSQL("select coditem from tst_item where coditem in (:A, :B, :C) order by coditem");
    FoItens.DeclareVariable("A");
    FoItens.DeclareVariable("B");
    FoItens.DeclareVariable("C");
    FoItens.Open();
    // The declared variables have no value yet, and a comparison with NULL matches no row, so the
    // dataset opens empty instead of failing.
    EXPECT_TRUE(FoItens.IsEmpty());
    // Created after the first Open, so it counts only the reopening: three values set in one call
    // must cause one query, not three.
    QSignalSpy LAberturas(&FoItens, &TkvOracleDataSet::Aberto);
    FoItens.DsSetVariable(QStringList{"A", "B", "C"}, QVariantList{1, 2, 3}, true);
    EXPECT_EQ(LAberturas.count(), 1);
    EXPECT_EQ(FoItens.RecordCount(), 3);

    // the variable keeps its declaration when its value is cleared
    FoItens.DSClearVariables();
    EXPECT_FALSE(FoItens.Active());
    FoItens.Open();
    EXPECT_TRUE(FoItens.IsEmpty());
}

TEST_F(TDataSet, OperacoesDaSessaoSobreVariosDataSets)
{
    TkvOracleDataSet LOutro;
    LOutro.SetSession(&Sessao());
    LOutro.SetSQL("select nome from tst_item where coditem = :COD");
    FoItens.SetSQL("select coditem from tst_item where coditem >= :COD");
    FoItens.SetVariable("COD", 1);
    FoItens.Open();
    LOutro.SetVariable("COD", 1);

    // The last argument says whether to reopen. With false the new value waits, so the open
    // dataset keeps its three rows until the refresh below brings it to two.
    TkvOracleSession::DsSetVariable({&FoItens, &LOutro}, "COD", "2", false);
    EXPECT_EQ(FoItens.RecordCount(), 3);    // not reopened
    EXPECT_FALSE(LOutro.Active());
    TkvOracleSession::DSRefresh({&FoItens, &LOutro}, false);
    EXPECT_EQ(FoItens.RecordCount(), 2);
    EXPECT_FALSE(LOutro.Active());
    // The flag decides what happens to closed datasets: with false they stay closed, with true
    // they are opened as well.
    TkvOracleSession::DSRefresh({&FoItens, &LOutro}, true);
    ASSERT_TRUE(LOutro.Active());
    EXPECT_EQ(LOutro.FieldByName("NOME").AsString(), "O'Brien; \"Ltda\"");

    TkvOracleSession::DSClearVariables({&FoItens, &LOutro});
    // Unlike the dataset's own DSClearVariables, the list form leaves an open dataset open with
    // its old rows until the next Refresh.
    EXPECT_TRUE(LOutro.Active());
    LOutro.Refresh();
    EXPECT_TRUE(LOutro.IsEmpty());
}

TEST_F(TDataSet, DSRefreshVoltaAoMesmoNumeroDeLinhaSobOAguarde)
{
    FoItens.Open();
    FoItens.SetRecNo(3);
    Sessao().ExecuteQuery("delete from tst_item where coditem = 1", true);
    FoItens.DSRefresh();
    EXPECT_EQ(FoAguarde.slTitulos, QStringList{"Aguarde, obtendo dados.|" + QString::number(kvamBancoLendo)});
    EXPECT_EQ(FoItens.RecordCount(), 2);
    // The position is kept as a row number, not as a key. Row 3 no longer exists after the
    // deletion, so the cursor goes to the last row, 2.
    EXPECT_EQ(FoItens.RecNo(), 2);
    EXPECT_FALSE(FoItens.ControlsDisabled());

    // the controls come back also when the reopen fails, and the error reaches the caller
    FoItens.SetSQL("select naoexiste from tst_item");
    EXPECT_THROW(FoItens.DSRefresh(), EkvErroBanco);
    EXPECT_FALSE(FoItens.ControlsDisabled());

    IkvAguarde::Instala(nullptr);    // with no dialog the operation simply runs
    FoItens.SetSQL("select * from tst_item");
    FoItens.DSRefresh();
    EXPECT_EQ(FoItens.RecordCount(), 2);
}

TEST_F(TDataSet, PreencheCampo)
{
    // The argument is also changed: it is left with what follows the last filled marker, or whole
    // when there was none. "Item #NOME# custa #valor#." returns the filled sentence and leaves
    // only the final dot. The lone # in "Pedido #12" has no partner, so it is plain text.
    FoItens.Open();
    const struct { const char *sTexto; const char *sResultado; const char *sResto; } LCasos[] = {
        {"sem marcas", "sem marcas", "sem marcas"},
        {"Item #NOME# custa #valor#.", "Item Caneta custa 1234,56.", "."},
        {"#CODITEM##OBS#", "1azul", ""},
        {"Pedido #12", "Pedido #12", "Pedido #12"},
    };
    for (const auto &LCaso : LCasos) {
        QString LsTexto = QString::fromUtf8(LCaso.sTexto);
        EXPECT_EQ(FoItens.PreencheCampo(LsTexto), QString::fromUtf8(LCaso.sResultado)) << LCaso.sTexto;
        EXPECT_EQ(LsTexto, QString::fromUtf8(LCaso.sResto)) << LCaso.sTexto;
    }
    QString LsTexto = "#NAOEXISTE#";
    EXPECT_THROW(FoItens.PreencheCampo(LsTexto), EkvErroDataSet);
}

TEST_F(TDataSet, ModeloDaGradeAcompanhaODataSet)
{
    TkvDataSetModel LModelo(&FoItens);
    // Checks the model's signals and indexes as they change. In this mode it logs a problem as a
    // warning and does not stop the test.
    QAbstractItemModelTester LVerificador(&LModelo, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(LModelo.rowCount(), 0);
    FoItens.Open();
    ASSERT_EQ(LModelo.rowCount(), 3);
    ASSERT_EQ(LModelo.columnCount(), 6);
    EXPECT_EQ(LModelo.headerData(2, Qt::Horizontal).toString(), "VALOR");
    EXPECT_EQ(LModelo.data(LModelo.index(0, 2)).toString(), "1234,56");
    EXPECT_EQ(LModelo.data(LModelo.index(1, 1), Qt::EditRole).toString(), "O'Brien; \"Ltda\"");

    QSignalSpy LInseridas(&LModelo, &QAbstractItemModel::rowsInserted);
    QSignalSpy LRemovidas(&LModelo, &QAbstractItemModel::rowsRemoved);
    FoItens.Append();
    FoItens.FieldByName("NOME").SetAsString("Novo");
    EXPECT_EQ(LModelo.rowCount(), 4);
    EXPECT_EQ(LModelo.data(LModelo.index(3, 1)).toString(), "Novo");
    FoItens.Cancel();
    // One signal each way shows that the append and its cancellation reach a view as single row
    // changes, besides giving the right row counts.
    EXPECT_EQ(LInseridas.count(), 1);
    EXPECT_EQ(LRemovidas.count(), 1);
    EXPECT_EQ(LModelo.rowCount(), 3);

    FoItens.Close();
    EXPECT_EQ(LModelo.rowCount(), 0);
}

}  // namespace
