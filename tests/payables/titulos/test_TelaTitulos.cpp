// The payable titles driven offscreen as João (group OPERAÇÕES, company 1): the list of his
// company's titles, a stored title in the grid layout, and a new one typed in the simplified
// layout and saved through the form: a refused instalment leaves nothing stored and the form
// as typed; the next "Gravar" stores one title, one accounting row and one instalment.
#include "TelaTitulosTeste.h"

#include "FIN_TituloRegras.h"
#include "kvRodapeGrade.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(F.edCodPessoa->Texto(), QStringLiteral("Kova Segurança Ltda")) << "named from the supplier list";
        EXPECT_EQ(F.edNominal->text(), QStringLiteral("Kova Segurança Ltda"));
        EXPECT_TRUE(F.grSimplificado->isHidden());
        EXPECT_FALSE(F.grValores->isHidden());
        EXPECT_EQ(T.Modulo()->QValoresCTB->RecordCount(), 1);
        EXPECT_EQ(T.Coluna(QStringLiteral("TOTALAPAGAR"), T.Modulo()->QVencimento), (QStringList{"750,00", "765,00"}));
        EXPECT_EQ(T.Modulo()->QOutros->RecordCount(), 1);
        EXPECT_EQ(F.grVencimentos->Grade()->Rodape()->Texto(QStringLiteral("TOTALAPAGAR")), QStringLiteral("1.515,00"));
        EXPECT_EQ(F.lbValorPagar->text(), QStringLiteral("1.515,00"));
        F.resize(1100, 900);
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
        EXPECT_EQ(F.edNominal->text(), QStringLiteral("KOVA SEGURANÇA LTDA"));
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
        EXPECT_TRUE(F.ErroConsistencia().contains(FINErroLinha(QStringLiteral("123"), FINTitulo::PagamentoBoleto)))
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
    EXPECT_EQ(T.Guardado().toStdString(), "1|2:KOVA SEGURANÇA LTDA:250.40:8:1:250.40:2027-01-15");
    EXPECT_TRUE(T.Coluna(QStringLiteral("NUMERODOCUMENTO")).contains(QStringLiteral("7001")));
}

}  // namespace
