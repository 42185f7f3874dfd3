// The contact dialog as a customer form uses it, and the direct insert of a supplier form:
// phones written inside the dialog's own unit of work, undone when it is cancelled.
#include "PessoaTeste.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_edicaoInternet.h"
#include "gxr_edicaoTelefone.h"
#include "kvContato.h"
#include "kvContatoItem.h"
#include "kvEditControls.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Drives the contact dialog over a one-row list of person 3's contacts, whose apply handler passes
// a changed row to the CADCONTATO package member. NaJanela takes two functions: the second opens a
// window and the first works in it while it shows, so the phone dialog is nested inside the
// contact dialog. After the dialog closes, a test commits or rolls back the shared session and
// then reads the tables, which shows whether the dialog had already ended its own unit of work.
// Two further tests use the phone dialog on a cached dataset and the insert without a dialog.
class TContato : public TPessoaTeste {
protected:
    // The contacts of person 3 as the customer form lists them; its handler writes CADCONTATO.
    void SetUp() override
    {
        Contatos.SetSession(&Sessao());
        Contatos.SetSQL(QStringLiteral("SELECT ROWID, c.* FROM vw_glb_contato c WHERE c.codpessoa = 3 ORDER BY c.nome"));
        // The handler below keeps this pointer, not a copy, so the member it points to must
        // outlive the dataset's last apply.
        const TkvMembroPacote *LpMembro = &MembroPkgpessoa("CADCONTATO");
        Contatos.SetOnApplyRecord([LpMembro](TkvOracleDataSet *poDados, QChar pcAcao, bool &pbAplicado, QString &psRowId) {
            // The view names these columns with a V_ prefix, while the package member is given
            // them as EMAIL, CONSTPTEL, DDD, TELEFONE and RAMAL; each entry pairs the two names.
            TkvLinhaComOrigens LLinha(*poDados, {{"EMAIL", "V_EMAIL", {}}, {"CONSTPTEL", "V_CONSTPTEL", {}},
                                                 {"DDD", "V_DDD", {}}, {"TELEFONE", "V_TEL", {}}, {"RAMAL", "V_RAMAL", {}}});
            // Both results go back through references: whether the row was applied, and its ROWID.
            pbAplicado = TkvGravacaoPacote(*LpMembro).Aplica(*poDados->Session(), pcAcao, LLinha, psRowId);
        });
        Contatos.SetOnNewRecord([](TkvOracleDataSet *poDados) {
            poDados->FieldByName(QStringLiteral("CODCONTATO")).SetValue(-1);
            // Must match the person in the query's WHERE, or an added contact would not belong to
            // this list.
            poDados->FieldByName(QStringLiteral("CODPESSOA")).SetValue(3);
        });
        Contatos.Open();
        // The tests edit and delete the current row without searching for it, so they depend on
        // the list holding exactly this one contact.
        ASSERT_EQ(Contatos.RecordCount(), 1);
    }

    // In the open contact dialog: adds a phone through the phone dialog.
    void IncluiTelefone(TkvFormContatoItem &D, const QString &psNumero)
    {
        NaJanela<TFCTFO_fornecedor_edicao_telefone>(
            [&](TFCTFO_fornecedor_edicao_telefone &T) {
                EXPECT_EQ(T.windowTitle(), "Incluindo telefone...");
                // Type 13 is the one that the grid text later shows as COMERCIAL.
                T.edConsTpTelefone->SetEditValue(13);
                QTest::keyClicks(T.edDDD, QStringLiteral("11"));
                QTest::keyClicks(T.edTelefone, psNumero);
                QTest::keyClicks(T.edRamal, QStringLiteral("21"));
                QTest::mouseClick(T.btnGravar, Qt::LeftButton);
            },
            [&] { QTest::mouseClick(D.btnTelefoneIncluir, Qt::LeftButton); });
    }

    // The demo contact starts with one phone, so "1" means nothing was added or removed and "2"
    // means the new phone was stored.
    QString TelefonesGravados() { return Banco("SELECT count(*) FROM gxr.glb_contatotelefone WHERE codcontato = 1"); }

    TkvOracleDataSet Contatos;
};

TEST_F(TContato, TelefoneIncluidoECanceladoSome)
{
    // Starts at the opposite of the expected result, so the check after the dialog cannot pass on
    // the initial value.
    bool LbAlterou = true;
    NaJanela<TkvFormContatoItem>(
        [&](TkvFormContatoItem &D) {
            EXPECT_EQ(D.windowTitle(), "Alterando contato");
            EXPECT_FALSE(D.grpInclusao->isVisible());
            IncluiTelefone(D, QStringLiteral("3333-4444"));
            // Written at once, default first, as the grid shows it.
            ASSERT_EQ(D.odsTelefone->RecordCount(), 2);
            D.odsTelefone->First();
            EXPECT_EQ(D.odsTelefone->FieldByName(QStringLiteral("V_APELIDOCOMPLETO")).AsString(),
                      "(11) 98888-7777 (CELULAR)");
            D.odsTelefone->Last();
            EXPECT_EQ(D.odsTelefone->FieldByName(QStringLiteral("V_APELIDOCOMPLETO")).AsString(),
                      "(11) 3333-4444 / Ramal: 21 (COMERCIAL)");
            Foto(D, "contato-alterando");
            QTest::mouseClick(D.btnCancelar, Qt::LeftButton);
        },
        [&] { LbAlterou = TkvFormContatoItem::Execute(tacEditar, &Contatos); });
    EXPECT_FALSE(LbAlterou);
    // A later commit of the session by any screen stores nothing of it.
    Sessao().Commit();
    // Had the cancel left the phone's insert pending, the commit just above would have stored it
    // and the count would be 2.
    EXPECT_EQ(TelefonesGravados(), "1");
}

TEST_F(TContato, GravarConfirmaContatoETelefone)
{
    bool LbAlterou = false;
    NaJanela<TkvFormContatoItem>(
        [&](TkvFormContatoItem &D) {
            IncluiTelefone(D, QStringLiteral("3333-4444"));
            // Selecting first makes the typed text replace the old nickname instead of joining it.
            // It is typed in small letters and expected in capitals in the table.
            D.edApelido->selectAll();
            QTest::keyClicks(D.edApelido, QStringLiteral("marcao"));
            QTest::mouseClick(D.btnGravar, Qt::LeftButton);
        },
        [&] { LbAlterou = TkvFormContatoItem::Execute(tacEditar, &Contatos); });
    EXPECT_TRUE(LbAlterou);
    // Committed by the dialog: a later rollback of the session takes nothing away.
    Sessao().Rollback();
    EXPECT_EQ(TelefonesGravados(), "2");
    EXPECT_EQ(Banco("SELECT apelido FROM gxr.glb_contato WHERE codcontato = 1"), "MARCAO");
}

TEST_F(TContato, IncluirMostraOsMeiosDoNovoContato)
{
    bool LbAlterou = false;
    NaJanela<TkvFormContatoItem>(
        [&](TkvFormContatoItem &D) {
            EXPECT_EQ(D.windowTitle(), "Incluindo contato");
            EXPECT_TRUE(D.grpInclusao->isVisible());
            // A new contact has its first e-mail and phone typed in grpInclusao, in place of the
            // lists in grpMeios; when editing, grpInclusao is the hidden one.
            EXPECT_FALSE(D.grpMeios->isVisible());
            QTest::keyClicks(D.edNome, QStringLiteral("ana portaria"));
            QTest::keyClicks(D.edDepto, QStringLiteral("portaria"));
            QTest::keyClicks(D.edFuncao, QStringLiteral("zeladora"));
            QTest::keyClicks(D.edEmail, QStringLiteral("ana@edaurora.com.br"));
            D.edTpTelefone->SetEditValue(15);
            QTest::keyClicks(D.edDDD, QStringLiteral("11"));
            QTest::keyClicks(D.edTelefone, QStringLiteral("91234-5678"));
            Foto(D, "contato-incluindo");
            QTest::mouseClick(D.btnGravar, Qt::LeftButton);
        },
        [&] { LbAlterou = TkvFormContatoItem::Execute(tacIncluir, &Contatos); });
    EXPECT_TRUE(LbAlterou);
    // Names are stored in capitals, the e-mail as typed and the phone without its hyphen.
    // concat_ws skips nulls, so a missing value would shorten the text and fail the comparison.
    EXPECT_EQ(Banco("SELECT concat_ws('|', c.nome, c.depto, v_email, v_ddd, v_tel) FROM gxr.vw_glb_contato c"
                    " WHERE c.nome = 'ANA PORTARIA'"),
              "ANA PORTARIA|PORTARIA|ana@edaurora.com.br|11|912345678");
}

TEST_F(TContato, ExcluirContatoEExclusaoDeTelefoneVolta)
{
    // Deleting a phone in the phone dialog returns true (the row is gone).
    NaJanela<TkvFormContatoItem>(
        [&](TkvFormContatoItem &D) {
            // The delete button works on the grid's current row, so one must be chosen first.
            D.gridTelefones->setCurrentIndex(D.gridTelefones->model()->index(0, 0));
            // The answer has to be queued before the click, because the question comes up while
            // the click is still being handled.
            Roteiro.Responde(mrYes);
            NaJanela<TFCTFO_fornecedor_edicao_telefone>(
                [&](TFCTFO_fornecedor_edicao_telefone &T) {
                    EXPECT_EQ(T.windowTitle(), "Excluir telefone...");
                    EXPECT_FALSE(T.btnGravar->isVisible());
                    QTest::mouseClick(T.btnExcluir, Qt::LeftButton);
                },
                [&] { QTest::mouseClick(D.btnTelefoneExcluir, Qt::LeftButton); });
            // Gone from the dialog's list, yet the cancel that follows must bring it back in the
            // table, even after the session's commit.
            EXPECT_EQ(D.odsTelefone->RecordCount(), 0);
            QTest::mouseClick(D.btnCancelar, Qt::LeftButton);
        },
        [&] { TkvFormContatoItem::Execute(tacEditar, &Contatos); });
    Sessao().Commit();
    EXPECT_EQ(TelefonesGravados(), "1");

    // The earlier answer was for the phone; deleting the contact asks again and needs its own.
    Roteiro.Responde(mrYes);
    bool LbAlterou = false;
    NaJanela<TkvFormContatoItem>([&](TkvFormContatoItem &D) { QTest::mouseClick(D.btnExcluir, Qt::LeftButton); },
                                 [&] { LbAlterou = TkvFormContatoItem::Execute(tacExcluir, &Contatos); });
    EXPECT_TRUE(LbAlterou);
    EXPECT_EQ(Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma a exclusão deste contato?")), true);
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_contato WHERE codcontato = 1"), "0");
}

TEST_F(TContato, TelefoneDeRadioETamanho)
{
    TkvOracleDataSet LFones;
    LFones.SetSession(&Sessao());
    LFones.SetSQL(QStringLiteral("SELECT ROWID, t.* FROM vw_glb_contatotelefone t WHERE t.codcontato = 1"));
    // With cached updates a posted row stays in memory, which lets the test tell confirming a
    // phone from writing it.
    LFones.SetCachedUpdates(true);
    LFones.Open();
    TFCTFO_fornecedor_edicao_telefone LDialogo(nullptr, &LFones);
    NaJanela<TFCTFO_fornecedor_edicao_telefone>(
        [&](TFCTFO_fornecedor_edicao_telefone &T) {
            EXPECT_EQ(T.btnGravar->text(), "Confirmar");
            // Area code and extension are typed before the type is chosen, so that there is
            // something for the change to radio to clear.
            QTest::keyClicks(T.edDDD, QStringLiteral("55"));
            QTest::keyClicks(T.edRamal, QStringLiteral("9"));
            T.edConsTpTelefone->SetEditValue(16);
            EXPECT_EQ(T.lbDDD->text(), "DDI:");
            EXPECT_EQ(T.lbTelefone->text(), "Nº do rádio:");
            EXPECT_FALSE(T.edRamal->isEnabled());
            EXPECT_TRUE(T.edDDD->text().isEmpty());
            EXPECT_TRUE(T.edRamal->text().isEmpty());
            QTest::keyClicks(T.edTelefone, QStringLiteral("1234567890123456789012345"));
            QTest::mouseClick(T.btnGravar, Qt::LeftButton);
        },
        [&] { EXPECT_TRUE(LDialogo.Executa(tacIncluir, &LFones)); });
    // Of the 25 digits typed, the first 20 remain.
    EXPECT_EQ(LFones.FieldByName(QStringLiteral("V_TELEFONE")).AsString(), "12345678901234567890");
    EXPECT_EQ(LFones.FieldByName(QStringLiteral("V_CONSPADRAO")).AsInteger(), 0);
    // Kept in the cache: nothing was written.
    EXPECT_TRUE(LFones.UpdatesPending());
    EXPECT_EQ(TelefonesGravados(), "1");
}

TEST_F(TContato, InsercaoDireta)
{
    TkvFormContato::Execute(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("JOSÉ COMPRAS"),
                            QStringLiteral("COMPRAS"), QStringLiteral("COMPRADOR"), QStringLiteral("13"),
                            QStringLiteral("11"), QStringLiteral("2222-3333"), QString(), QString(), &Sessao());
    // Without department nothing is written; an owner code that is no number raises.
    TkvFormContato::Execute(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("SEM DEPTO"), QString(),
                            QStringLiteral("X"), QString(), QString(), QString(), QString(), QString(), &Sessao());
    // "2a" must raise and not be read as 2.
    EXPECT_THROW(TkvFormContato::Execute(QStringLiteral("2a"), QStringLiteral("1"), QStringLiteral("A"),
                                         QStringLiteral("B"), QStringLiteral("C"), QString(), QString(), QString(),
                                         QString(), QString(), &Sessao()),
                 std::exception);
    // Committing before the reads would also make permanent anything that the call without
    // department had left pending.
    Sessao().Commit();
    // The expected text reads: commercial contact, default phone, the phone as displayed, and no
    // internet entries, since no e-mail was given.
    EXPECT_EQ(Banco("SELECT concat_ws('|', c.conscomercial, t.v_conspadrao, t.v_apelidocompleto,"
                    " (SELECT count(*) FROM gxr.glb_contatointernet i WHERE i.codcontato = c.codcontato))"
                    " FROM gxr.glb_contato c JOIN gxr.vw_glb_contatotelefone t ON t.codcontato = c.codcontato"
                    " WHERE c.nome = 'JOSÉ COMPRAS'"),
              "1|1|(11) 2222-3333 (COMERCIAL)|0");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_contato WHERE nome = 'SEM DEPTO'"), "0");
}

}  // namespace
