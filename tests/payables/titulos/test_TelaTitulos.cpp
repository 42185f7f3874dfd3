// The payable titles driven offscreen as João (group OPERAÇÕES, company 1): the list of his
// company's titles, a stored title in the grid layout, and a new one typed in the simplified
// layout and saved through the form: a refused instalment leaves nothing stored and the form
// as typed; the next "Gravar" stores one title, one accounting row and one instalment.
#include "CadastroTeste.h"

#include "FIN_Titulo.h"
#include "FIN_TituloRegras.h"
#include "FIN_Titulo_Cadastro.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

struct TTitulos : TCadastro {
    TTitulos() : TCadastro("TdmFIN_Titulo", "joao", 3) { P.dm->SetEmpresaSelecionada(1); }
    TdmFIN_Titulo *Modulo() const { return qobject_cast<TdmFIN_Titulo *>(pModulo); }
    bool NaForma(QAction *pAcao, const std::function<void(TFFIN_Titulo_Cadastro &)> &pNaForma)
    {
        return ComJanela<TFFIN_Titulo_Cadastro>([pAcao] { pAcao->trigger(); }, pNaForma);
    }
    QString Guardado() const
    {
        return Psql("SELECT (SELECT count(*) FROM gxr.fin_titulo WHERE numerodocumento = '7001') || '|' || "
                    "coalesce((SELECT string_agg(concat_ws(':', t.codpessoa, t.nominal, r.valor, r.codclassificacao, "
                    "r.codccusto, v.parcela, v.valor, to_char(v.dtvencimento, 'YYYY-MM-DD')), ',') FROM gxr.fin_titulo t "
                    "JOIN gxr.fin_titulovalor r USING (codtitulo) JOIN gxr.fin_titulovencimento v USING (codtitulo) "
                    "WHERE t.numerodocumento = '7001'), '-')");
    }
};

TEST(TelaTitulos, ListaDaEmpresaETituloGuardadoEmGrades)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Títulos a Pagar"));
    EXPECT_EQ(T.Coluna(QStringLiteral("NUMERODOCUMENTO")), (QStringList{"5007", "5006", "", "4512", "88123", "5001", "1234"}));
    Foto(*T.pForm, "titulos_lista");
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) {
        EXPECT_FALSE(F.Simplificado());
        // Loading the type keeps the stored payee.
        EXPECT_EQ(F.edCodPessoa->EditValue().toInt(), 2);
        EXPECT_EQ(F.edNominal->text(), QStringLiteral("Kova Segurança Ltda"));
        EXPECT_TRUE(F.grSimplificado->isHidden());
        EXPECT_FALSE(F.grValores->isHidden());
        EXPECT_EQ(T.Modulo()->QValoresCTB->RecordCount(), 1);
        EXPECT_EQ(T.Coluna(QStringLiteral("TOTALAPAGAR"), T.Modulo()->QVencimento), (QStringList{"750,00", "765,00"}));
        EXPECT_EQ(T.Modulo()->QOutros->RecordCount(), 1);
        EXPECT_TRUE(F.grVencimentos->title().endsWith(QStringLiteral("1.500,00")));
        F.resize(1100, 700);
        Foto(F, "titulos_grades");
    }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

TEST(TelaTitulos, NovoTituloSimplificadoGravaTudoOuNada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    T.Psql("CREATE FUNCTION gxr.teste_recusa_parcela() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
           "PERFORM compat.erro_negocio('Parcela recusada pela regra de teste.'); RETURN NEW; END $$;"
           "CREATE TRIGGER teste_recusa_parcela BEFORE INSERT ON gxr.fin_titulovencimento FOR EACH ROW "
           "EXECUTE FUNCTION gxr.teste_recusa_parcela()");
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFFIN_Titulo_Cadastro &F) {
        EXPECT_TRUE(F.Simplificado());
        EXPECT_FALSE(F.grSimplificado->isHidden());
        EXPECT_TRUE(F.pnGrades->isHidden());
        // A type changed after the payee was chosen clears it.
        F.edCodTipoDocumento->SetEditValue(3);
        F.edCodPessoa->SetEditValue(2);
        EXPECT_EQ(F.edNominal->text(), QStringLiteral("KOVA SEG"));
        F.edCodTipoDocumento->SetEditValue(1);
        EXPECT_TRUE(F.edCodPessoa->EditValue().isNull());
        EXPECT_TRUE(F.edNominal->text().isEmpty());
        F.edCodPessoa->SetEditValue(2);
        F.edNumeroDocumento->setText(QStringLiteral("7001"));
        F.edValorDocumento->setValue(250.40);
        F.edVencimento->SetData(QDate(2027, 1, 15));
        F.edCodClassificacao->SetEditValue(8);
        F.edCodCCusto->SetEditValue(2);
        F.resize(1000, 520);
        Foto(F, "titulos_simplificado");

        // A line that does not read is refused before anything is written.
        F.edBoleto->setText(QStringLiteral("123"));
        F.ActionGravar->trigger();
        ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
        EXPECT_TRUE(F.ErroConsistencia().contains(FINErroLinha(QStringLiteral("123"), 0)))
            << F.ErroConsistencia().toStdString();
        EXPECT_EQ(T.Modulo()->QVencimento->RecordCount(), 0);
        F.edBoleto->clear();

        F.ActionGravar->trigger();
        ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Parcela recusada pela regra de teste.")))
            << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(T.Guardado(), QStringLiteral("0|-"));
        ASSERT_TRUE(F.isVisible());
        EXPECT_EQ(T.Modulo()->QValoresCTB->RecordCount(), 1);
        EXPECT_EQ(T.Modulo()->QVencimento->RecordCount(), 1);

        T.Psql("DROP TRIGGER teste_recusa_parcela ON gxr.fin_titulovencimento");
        F.ActionGravar->trigger();
        EXPECT_EQ(T.Roteiro.Mensagens().size(), 2) << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_FALSE(F.isVisible());
    }));
    EXPECT_EQ(T.Guardado().toStdString(), "1|2:KOVA SEG:250.40:8:2:1:250.40:2027-01-15");
    EXPECT_TRUE(T.Coluna(QStringLiteral("NUMERODOCUMENTO")).contains(QStringLiteral("7001")));
}

}  // namespace
