// "Dicionarios": a new entry goes to DICIONARIOADD alone (its flags wait for a change), a name
// the catalogue lacks is refused, and a column saved in its dialog shows its key at once.
#include "CadastroTeste.h"

#include "GXR_Dicionarios.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

#include <gtest/gtest.h>

namespace {

// Two refused entries, an accepted one and a column added to it share one message script. The
// count reaches 2 with the refusals and must stay there, which shows that the later saves raised
// no message.
TEST(Dicionario, InclusaoSoPeloAddNomesDoCatalogoECampoComChave)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmGXR_Dicionarios");
    ASSERT_NE(T.pForm, nullptr);
    // Returns whether the form opened, not whether the entry was saved; the callers check that
    // through the messages and the database. A form left open by a refusal is cancelled by
    // ComJanela, so each call begins a new entry.
    auto Inclui = [&](const QString &psTabela, const QString &psChave) {
        return ComJanela<TFGXR_Dicionarios_Cadastro>([&] { T.pForm->ActionNovo->trigger(); },
                                                     [&](TFGXR_Dicionarios_Cadastro &F) {
                                                         // The flags of a new entry wait for a later change.
                                                         EXPECT_FALSE(F.edConsMostraLog->isEnabled());
                                                         F.edNomeTabela->setText(psTabela);
                                                         F.edNomeCampoChave->setText(psChave);
                                                         F.edDescricao->setText(QStringLiteral("Departamentos"));
                                                         F.ActionGravar->trigger();
                                                     });
    };
    // Names the catalogue lacks never reach the dictionary.
    EXPECT_TRUE(Inclui(QStringLiteral("glb_depto; drop table x"), QStringLiteral("coddepto")));
    // Here the table is a real one and only the key column is wrong, so the refusal has to come
    // from the check of the column.
    EXPECT_TRUE(Inclui(QStringLiteral("glb_depto"), QStringLiteral("codigo_errado")));
    // An assert, because the lines below index the messages and need both to exist. They stand in
    // the order of the attempts.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_TRUE(T.Roteiro.Mensagens()[0].sTexto.contains(QStringLiteral("não existe no banco de dados")))
        << T.Roteiro.Mensagens()[0].sTexto.toStdString();
    // The table appears in capitals although it was typed in small letters, while the column
    // appears as typed.
    EXPECT_TRUE(T.Roteiro.Mensagens()[1].sTexto.contains(QStringLiteral("A coluna codigo_errado não existe em GLB_DEPTO")))
        << T.Roteiro.Mensagens()[1].sTexto.toStdString();

    EXPECT_TRUE(Inclui(QStringLiteral("glb_depto"), QStringLiteral("coddepto")));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 2) << T.Roteiro.Ultima().sTexto.toStdString();
    // Joins the key, the two flags and the columns in item order into one text, so "00" is
    // consmostralog 0 followed by booleditavel 0. The test typed no columns: the four listed came
    // with the entry itself. A null in any part would make the whole text null and fail the
    // comparison.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT nomecampochave || '/' || consmostralog || booleditavel || '/' ||"
                                    " (SELECT string_agg(nomecoluna, ',' ORDER BY coditem) FROM gxr.glb_dicionariocampo c"
                                    "   WHERE c.coddicionario = d.coddicionario)"
                                    " FROM gxr.glb_dicionario d WHERE nometabela = 'GLB_DEPTO'")),
              QStringLiteral("CODDEPTO/00/CODDEPTO,DESCRDEPTO,APELIDO,ROWID"));

    // A column added in the entry's form shows its key at once.
    T.Psql(QStringLiteral("DELETE FROM gxr.glb_dicionariocampo WHERE nomecoluna = 'APELIDO'"
                          " AND coddicionario = (SELECT coddicionario FROM gxr.glb_dicionario WHERE nometabela = 'GLB_DEPTO')"));
    // The column was deleted by SQL outside the program, so the list is read again before the
    // entry is opened.
    T.pModulo->Atualizar(true);
    T.Foca(QStringLiteral("NOMETABELA"), QStringLiteral("GLB_DEPTO"));
    auto *LpModulo = qobject_cast<TdmGXR_Dicionarios *>(T.pModulo);
    // Declared outside the callbacks because it is read inside the form but used after the form
    // has closed.
    QString LsChave;
    EXPECT_TRUE(ComJanela<TFGXR_Dicionarios_Cadastro>(
        [&] { T.pForm->ActionAlterar->trigger(); },
        [&](TFGXR_Dicionarios_Cadastro &F) {
            EXPECT_TRUE(F.edConsMostraLog->isEnabled());
            // The four columns less the deleted APELIDO.
            EXPECT_EQ(LpModulo->QCampos->RecordCount(), 3);
            // One ComJanela runs inside the other's callback. The outer timer is stopped before
            // its callback starts, so it cannot pick up the entry's form a second time while this
            // dialog is open.
            EXPECT_TRUE(ComJanela<TFGXR_Dicionarios_CadastroCampo>([&] { F.grCampos->acIncluir->trigger(); },
                                                                   [&](TFGXR_Dicionarios_CadastroCampo &D) {
                                                                       EXPECT_EQ(D.windowTitle(), QStringLiteral("Inclusão de campo do dicionário"));
                                                                       D.edNomeColuna->setText(QStringLiteral("apelido"));
                                                                       D.edDescricao->setText(QStringLiteral("Sigla"));
                                                                       D.acGravar->trigger();
                                                                   }));
            // Read while the entry's form is still open, right after the dialog closes, so the key
            // must have arrived without reopening or refreshing anything.
            LsChave = LpModulo->QCampos->FieldByName(QStringLiteral("IDDICIONARIOCAMPO")).AsString();
            F.resize(900, 760);
            Foto(F, "dicionario_cadastro");
        }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 2) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_FALSE(LsChave.isEmpty());
    // An empty key is replaced by -1 to keep the statement complete, so that the failure shows in
    // the comparison and not as an SQL error. The expected item 5 follows the four original
    // columns and does not reuse the third place, which the deletion left free.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT nomecoluna || '/' || coditem FROM gxr.glb_dicionariocampo WHERE iddicionariocampo = ")
                     + (LsChave.isEmpty() ? QStringLiteral("-1") : LsChave)),
              QStringLiteral("APELIDO/5"));
}

}  // namespace
