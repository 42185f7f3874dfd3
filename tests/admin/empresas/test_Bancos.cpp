// "Bancos" driven offscreen on the demo database: a bank typed with blanks around its names is
// stored trimmed, and edited before any refresh it is that bank that changes; the clearing
// system's banks (code up to 999) are the maker's, on screen and on the server.
#include "RegistroTeste.h"

#include "KOVACheckComboBox.h"
#include "PCTB_banco.h"
#include "PCTB_banco_Cadastro.h"
#include "Pkgfin.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvOracleDataSet.h"

#include <QTest>

namespace {

class TBancos : public TRegistroTeste<TdmPCTB_banco, TFPCTB_Banco> {
protected:
    void Entra(const QString &psLogin = QString()) { Abre("TdmPCTB_banco", 67, psLogin); }
    void NaForma(const std::function<void(TFPCTB_banco_Cadastro &)> &pNaForma, QAction *poAcao)
    {
        TRegistroTeste::NaForma<TFPCTB_banco_Cadastro>(pNaForma, [poAcao] { poAcao->trigger(); });
    }
    void Foca(int piCodigo) { TRegistroTeste::Foca("CODBANCO", piCodigo); }
};

TEST_F(TBancos, NovoGravadoSemBrancosEEditadoSemAtualizar)
{
    Entra();
    // Only the active banks are listed at first.
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 6);
    TPessoaTeste::Foto(*Lista, "bancos-lista");
    NaForma(
        [&](TFPCTB_banco_Cadastro &F) {
            EXPECT_EQ(F.edCodBanco->text(), "10000");
            EXPECT_FALSE(F.edNumero->isEnabled());
            EXPECT_FALSE(F.edDigito->isEnabled());
            QTest::keyClicks(F.edDescBanco, QStringLiteral("  banco x  "));
            QTest::keyClicks(F.edApelido, QStringLiteral(" bx "));
            F.ckCNABPagto->click();
            TPessoaTeste::Foto(F, "banco-novo");
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        Lista->ActionNovo);
    const QString LsCodigo = Banco(QStringLiteral("SELECT codbanco FROM gxr.fin_banco WHERE descbanco = 'BANCO X'"));
    ASSERT_FALSE(LsCodigo.isEmpty());
    EXPECT_EQ(Banco("SELECT concat_ws('|', apelido, boolhomologadocnabpagto, coalesce(numero, '-')) FROM gxr.fin_banco "
                    "WHERE codbanco = " + LsCodigo),
              "BX|1|-");
    // A bank inserted and then changed before any refresh: its row holds the code the
    // procedure gave, so the change goes to that bank.
    TkvOracleDataSet &LDados = *Modulo->QPesquisa;
    LDados.Append();
    EXPECT_EQ(LDados.FieldByName(QStringLiteral("CODBANCO")).AsInteger(), 10000);
    LDados.FieldByName(QStringLiteral("DESCBANCO")).SetValue(QStringLiteral("  BANCO Y  "));
    LDados.Post();
    LDados.Commit();
    const QString LsNovo = LDados.FieldByName(QStringLiteral("CODBANCO")).AsString();
    EXPECT_EQ(Banco("SELECT descbanco FROM gxr.fin_banco WHERE codbanco = " + LsNovo), "BANCO Y");
    LDados.Edit();
    LDados.FieldByName(QStringLiteral("APELIDO")).SetValue(QStringLiteral("BY"));
    LDados.Post();
    LDados.Commit();
    EXPECT_EQ(Banco("SELECT apelido FROM gxr.fin_banco WHERE codbanco = " + LsNovo), "BY");
    // The same through the edit form.
    Foca(LsCodigo.toInt());
    NaForma(
        [&](TFPCTB_banco_Cadastro &F) {
            EXPECT_EQ(F.edCodBanco->text(), LsCodigo);
            EXPECT_FALSE(F.edNumero->isEnabled());
            F.edApelido->clear();
            QTest::keyClicks(F.edApelido, QStringLiteral("BANCO X SP"));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        Lista->ActionAlterar);
    EXPECT_EQ(Banco("SELECT apelido FROM gxr.fin_banco WHERE codbanco = " + LsCodigo), "BANCO X SP");
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.fin_banco")), "8");
    // A clearing-system bank: its number is editable for the maker's administrators.
    Foca(1);
    NaForma([](TFPCTB_banco_Cadastro &F) { EXPECT_TRUE(F.edNumero->isEnabled()); }, Lista->ActionAlterar);
}

TEST_F(TBancos, BancoDaCompensacaoSoDoFabricante)
{
    Entra(QStringLiteral("joao"));
    Foca(3);
    EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("NUMERO")).AsString(), "341");
    EXPECT_FALSE(Modulo->PermiteEdicao());
    EXPECT_FALSE(Lista->ActionAlterar->isEnabled());
    TPkgfin LFin(dmPrincipal->SessaoORCL);
    QVariant LvBanco = 3;
    try {
        LFin.Bancocad("U", LvBanco, 1, "Itaú Unibanco S.A.", "ITAÚ", "341", "7", 0, 0, 0, 0, QVariant());
        ADD_FAILURE() << "bank 341 changed";
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.ErrorCode(), 20201);
    }
    dmPrincipal->SessaoORCL->Rollback();
    // A bank of the system's own is an administrator's.
    QVariant LvNovo;
    LFin.Bancocad("I", LvNovo, 1, "  Banco Interno  ", QVariant(), QVariant(), QVariant(), 0, 0, 0, 0, QVariant());
    LFin.Bancocad("U", LvNovo, 0, "Banco Interno", "INTERNO", QVariant(), QVariant(), 0, 0, 0, 0, QVariant());
    dmPrincipal->SessaoORCL->Commit();
    EXPECT_EQ(Banco("SELECT concat_ws('|', descbanco, apelido, consativo) FROM gxr.fin_banco WHERE codbanco = "
                    + LvNovo.toString()),
              "Banco Interno|INTERNO|0");
    // The list shows the active banks unless the deactivated are asked for too.
    auto Listados = [this] {
        Lista->ActionRemoverFiltro->trigger();
        Lista->ActionFiltrar->trigger();
        return Modulo->QPesquisa->RecordCount();
    };
    EXPECT_EQ(Listados(), 6);
    Lista->edFiltroSituacao->Marca(1, true);
    EXPECT_EQ(Listados(), 7);
}

}  // namespace
