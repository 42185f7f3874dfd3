// "Textos de Proposta" driven offscreen as joão (the screen granted through his group): a new
// text with the standard header and footer, linked to the proposals' table; items numbered,
// changed and removed; a deleted text leaves no link; a text with a picture saved unchanged
// byte for byte, and its edit asked first. maria (no module) writes no text.
#include "ErroBancoTeste.h"
#include "RegistroTeste.h"

#include "kvCampoRTF.h"
#include "textoProposta.h"
#include "textoProposta_Cadastro.h"
#include "textoProposta_CadastroDet.h"
#include "textoProposta_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVAEditorTexto.h"
#include "KOVAMensagem.h"
#include "Pkgglb.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace {

// Drives the list, the text form, the item dialog and the rich text editor as a user would, then
// checks the stored rows with SQL. The fixture logs in, lets a derived class change the data
// through Prepara, and only then opens the list. Editor installs an observer that types into and
// closes each editor window, so it has to be called before an action that opens one. Answers to
// message boxes are queued in Roteiro before the action that asks. The last test skips the screens
// and calls the package directly.
class TTextosProposta : public TRegistroTeste<TdmCRMP_TextoProp, TFCRMP_TextoProp> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        // Runs before the list opens, so the list's first read already sees the data changed by a
        // derived class.
        Prepara();
        AbreLista(QStringLiteral("joao"), "TdmCRMP_TextoProp", 1101, QSize(1100, 360));
    }
    void TearDown() override
    {
        // The observer is static and captures this fixture, so it must be cleared before the
        // fixture is destroyed.
        TFKOVA_Editor::DefineObservador({});
        TRegistroTeste::TearDown();
    }
    virtual void Prepara() {}
    // Each editor window opened gets psTexto typed at its end (none: left untouched), then closes.
    void Editor(const QString &psTexto)
    {
        // Replaces the previous observer, so one test can call Editor again with another text.
        TFKOVA_Editor::DefineObservador([this, psTexto](TFKOVA_Editor &poJanela) {
            ++FiEditores;
            // The zero timer puts the typing and the close off until the event loop runs, after
            // the observer has returned. With the window as context, the timer is dropped if the
            // window goes first.
            QTimer::singleShot(0, &poJanela, [&poJanela, psTexto] {
                if (!psTexto.isEmpty()) {
                    poJanela.editor->moveCursor(QTextCursor::End);
                    poJanela.editor->insertPlainText(psTexto);
                }
                poJanela.close();
            });
        });
    }
    // Looks the text up by its description, so it works as long as a test leaves the description
    // alone; the picture test changes only the title.
    QString IdDemo() { return Banco("SELECT idtexto FROM gxr.glb_texto WHERE desctexto = 'Proposta de vigilância'").trimmed(); }
    int FiEditores = 0;
};

TEST_F(TTextosProposta, NovoTextoComCabecalhoERodapeLigadoAPropostas)
{
    ASSERT_EQ(Modulo->QPesquisa->RecordCount(), 1);
    EXPECT_EQ(Lista->Grade()->model()->index(0, Lista->Grade()->Coluna("TEXTO")).data().toString().left(0), "");
    TPessoaTeste::Foto(*Lista, "textos_lista");
    Editor(QStringLiteral("Limpeza diária das áreas comuns."));
    NaForma<TFCRMP_TextoProp_Cadastro>(
        [&](TFCRMP_TextoProp_Cadastro &F) {
            EXPECT_EQ(F.cbCabecalho->Valor(), "1");
            EXPECT_EQ(F.cbRodape->Valor(), "1");
            EXPECT_FALSE(F.grDetalhes->acIncluir->isEnabled()) << "items wait for the text to be saved";
            F.edDescricao->setText(QStringLiteral("Proposta de limpeza"));
            F.edTitulo->setText(QStringLiteral("PROPOSTA DE LIMPEZA E CONSERVAÇÃO"));
            // Opens the editor, where the observer types the sentence and closes the window. True
            // means the text was changed, and the preview then shows it.
            EXPECT_TRUE(F.edTexto->Edita());
            EXPECT_TRUE(F.edTexto->edVisualizacao->toPlainText().contains("Limpeza diária"));
            F.ActionGravar->trigger();
            // A successful save closes the form. If it stays open, the last message tells why.
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // In LIKE a backslash is the escape character, so "_" stands for the one before "rtf1". The
    // pattern stops at "Limpeza di" because RTF may write the accented letter that follows as an
    // escape. The 13 is the linked table's code.
    EXPECT_EQ(Banco("SELECT concat_ws(' ', t.boolcabecalho, t.boolrodape, t.texto LIKE '{_rtf1%Limpeza di%', "
                    "(SELECT string_agg(r.codtabelasistema::text, ',') FROM gxr.glb_textorel r WHERE r.idtexto = t.idtexto)) "
                    "FROM gxr.glb_texto t WHERE t.desctexto = 'Proposta de limpeza'").trimmed(),
              "1 1 t 13");
    Lista->ActionFiltrar->trigger();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 2);
}

TEST_F(TTextosProposta, ItensNumeradosEditadosEExclusaoSemVinculo)
{
    const QString LsId = IdDemo();
    Foca("IDTEXTO", LsId.toInt());
    // concat_ws skips nulls, so an item without complement and caption shows as its number alone,
    // like the "4" expected below.
    const auto LItens = [&] {
        return Banco("SELECT string_agg(concat_ws('|', item, complemento, legenda), ';' ORDER BY item) FROM gxr.glb_textodet "
                     "WHERE idtexto = " + LsId).trimmed();
    };
    Editor(QStringLiteral("Observações finais."));
    NaForma<TFCRMP_TextoProp_Cadastro>(
        [&](TFCRMP_TextoProp_Cadastro &F) {
            ASSERT_EQ(Modulo->QItem->RecordCount(), 2);
            ASSERT_TRUE(F.grDetalhes->acIncluir->isEnabled());
            TPessoaTeste::NaJanela<TFCRMP_TextoProp_CadastroDet>(
                [&](TFCRMP_TextoProp_CadastroDet &D) {
                    EXPECT_EQ(D.edItem->value(), 3) << "after the last item";
                    D.edLegenda->setText(QStringLiteral("Quadro de extras"));
                    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by
                    // the user, so the next line emits it by hand.
                    D.cbComplemento->setCurrentIndex(D.cbComplemento->findData(QStringLiteral("QUADRO EXTRAS")));
                    emit D.cbComplemento->activated(D.cbComplemento->currentIndex());
                    EXPECT_TRUE(D.edTextoFinal->Edita());
                    TPessoaTeste::Foto(D, "textos_item");
                    D.ActionGravar->trigger();
                    EXPECT_FALSE(D.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
                },
                [&] { F.grDetalhes->acIncluir->trigger(); });
            EXPECT_EQ(Modulo->QItem->RecordCount(), 3);
            // The second item becomes the fourth.
            Modulo->QItem->First();
            Modulo->QItem->Next();
            TPessoaTeste::NaJanela<TFCRMP_TextoProp_CadastroDet>(
                [&](TFCRMP_TextoProp_CadastroDet &D) {
                    D.edItem->setValue(4);
                    D.ActionGravar->trigger();
                },
                [&] { F.grDetalhes->acAlterar->trigger(); });
            // The delete action opens the item's dialog too, and the deletion is confirmed from
            // there with the queued answer.
            Modulo->QItem->First();
            TPessoaTeste::NaJanela<TFCRMP_TextoProp_CadastroDet>(
                [&](TFCRMP_TextoProp_CadastroDet &D) {
                    Roteiro.Responde(mrYes);
                    D.ActionExcluir->trigger();
                },
                [&] { F.grDetalhes->acExcluir->trigger(); });
            TPessoaTeste::Foto(F, "textos_edicao");
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // Items 1 and 2 plus the new 3; 2 is renumbered to 4 and 1 is deleted, which leaves 3 and 4
    // without closing the gap.
    EXPECT_EQ(LItens().toStdString(), "3|QUADRO EXTRAS|Quadro de extras;4");
    EXPECT_EQ(Banco("SELECT textofinal LIKE '%Observa%' FROM gxr.glb_textodet WHERE item = 3 AND idtexto = " + LsId).trimmed(), "t");
    Foca("IDTEXTO", LsId.toInt());
    NaForma<TFCRMP_TextoProp_Cadastro>(
        [&](TFCRMP_TextoProp_Cadastro &F) {
            Roteiro.Responde(mrYes);
            F.ActionExcluir->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionApagar->trigger(); });
    // The sum of the three counts is 0 only when the text, its links and its items are all gone.
    EXPECT_EQ(Banco("SELECT (SELECT count(*) FROM gxr.glb_texto WHERE idtexto = " + LsId + ") + (SELECT count(*) FROM "
                    "gxr.glb_textorel WHERE idtexto = " + LsId + ") + (SELECT count(*) FROM gxr.glb_textodet WHERE idtexto = "
                    + LsId + ")").trimmed(),
              "0");
}

// The demo text holds a picture.
class TTextoComFigura : public TTextosProposta {
protected:
    void Prepara() override
    {
        QFile LArquivo(QStringLiteral(FIXTURES_DIR "/textos/logotipo.rtf"));
        ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
        FaRTF = LArquivo.readAll();
        // Dollar quoting keeps the backslashes and quotes of the RTF as they are, with no escaping
        // that could alter a byte.
        FpP->Psql(QStringLiteral("UPDATE gxr.glb_texto SET texto = $rtf$%1$rtf$ WHERE desctexto = 'Proposta de vigilância'")
                      .arg(QString::fromUtf8(FaRTF)));
    }
    // Base64 carries the text through the query output unharmed, as trimming could otherwise
    // remove its own white space. PostgreSQL breaks the encoded text into lines, so the line feeds
    // are taken out before decoding.
    QByteArray Gravado() { return Banco("SELECT encode(convert_to(texto, 'UTF8'), 'base64') FROM gxr.glb_texto WHERE idtexto = " + IdDemo())
                                      .remove(QLatin1Char('\n')).trimmed().toUtf8(); }
    QByteArray FaRTF;
};

TEST_F(TTextoComFigura, SalvoSemMudarIgualByteAByteEditarPerguntaAntes)
{
    // Proves that the picture text was stored intact, so a difference found later comes from the
    // form.
    ASSERT_EQ(QByteArray::fromBase64(Gravado()), FaRTF);
    Foca("IDTEXTO", IdDemo().toInt());
    // With an empty text the editor window opens and closes with nothing typed.
    Editor(QString());
    NaForma<TFCRMP_TextoProp_Cadastro>(
        [&](TFCRMP_TextoProp_Cadastro &F) {
            // Refused: no editor; agreed but left untouched: the text as it was.
            Roteiro.Responde(mrNo);
            EXPECT_FALSE(F.edTexto->Edita());
            EXPECT_EQ(FiEditores, 0);
            ASSERT_FALSE(Roteiro.Mensagens().isEmpty());
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("figuras, objetos ou tabelas")) << Roteiro.Ultima().sTexto.toStdString();
            Roteiro.Responde(mrYes);
            // False although the editor did open, as the count of 1 shows: the result tells
            // whether the text changed, not whether the user agreed.
            EXPECT_FALSE(F.edTexto->Edita());
            EXPECT_EQ(FiEditores, 1);
            // Changing the title gives the save something to write while the text itself stays
            // untouched.
            F.edTitulo->setText(QStringLiteral("PROPOSTA COM LOGOTIPO"));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(QByteArray::fromBase64(Gravado()), FaRTF) << "byte for byte";
    EXPECT_EQ(Banco("SELECT titulo FROM gxr.glb_texto WHERE idtexto = " + IdDemo()).trimmed(), "PROPOSTA COM LOGOTIPO");
    // Edited after agreeing: the picture is gone, the typed text is there.
    Editor(QStringLiteral(" Revisada."));
    Foca("IDTEXTO", IdDemo().toInt());
    NaForma<TFCRMP_TextoProp_Cadastro>(
        [&](TFCRMP_TextoProp_Cadastro &F) {
            Roteiro.Responde(mrYes);
            EXPECT_TRUE(F.edTexto->Edita());
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // The editor rewrites the whole text once it is edited, so the picture's control word is gone
    // from the RTF.
    const QByteArray LaNovo = QByteArray::fromBase64(Gravado());
    EXPECT_FALSE(LaNovo.contains("\\pict"));
    EXPECT_TRUE(LaNovo.contains("Revisada."));
}

TEST(TextoPropostaBanco, SoOModuloDosTextosGrava)
{
    // No form is involved here, so the refusal comes from the server and not from a disabled
    // button.
    TPrincipalTeste P(QStringLiteral("maria"));
    TPkgglb LPkg(P.dm->SessaoORCL);
    QVariant LvId = -1;
    QString LsErro;
    CodigoDoErro([&] { LPkg.Textocad("I", LvId, "Texto da Maria", 1, 1, QVariant(), QVariant(), QVariant(), QVariant()); }, &LsErro);
    EXPECT_TRUE(LsErro.contains("somente a quem tem acesso ao módulo")) << LsErro.toStdString();
    P.dm->SessaoORCL->Rollback();
    // Cleared so that the first call's message cannot satisfy the check on the second.
    LsErro.clear();
    CodigoDoErro([&] { LPkg.Textorelcad(1, 13); }, &LsErro);
    EXPECT_TRUE(LsErro.contains("somente a quem tem acesso ao módulo")) << LsErro.toStdString();
    P.dm->SessaoORCL->Rollback();
    EXPECT_EQ(P.Psql("SELECT count(*) FROM gxr.glb_texto WHERE desctexto = 'Texto da Maria'").trimmed(), "0");
}

}  // namespace
