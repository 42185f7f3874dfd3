// Quotations of priceless equipment driven offscreen as joão (company 1, the screen granted
// through his group): the demo's catraca listed with its proposal's company, service, city and
// customer, another company's request neither listed nor accepted; a quotation without a value
// stays, one with a value leaves at the next refresh; maria (no module) is refused.
#include "ErroBancoTeste.h"
#include "RegistroTeste.h"

#include "precificacaoCotacao.h"
#include "precificacaoCotacao_Cadastro.h"
#include "precificacaoCotacao_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVALookupNegocio.h"
#include "Pkgprop.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QAction>

namespace {

// A proposal in development of company 2 (not joão's) with a generator without a price.
const char *const CsOutraEmpresa = R"SQL(
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codservico, codmodelo, constpformula) VALUES (871, 2, 1, 1, 46);
INSERT INTO gxr.dvcl_proposta (codproposta, codprojeto, nomeplanilha, codservico, codmodelo, codempresa, codplanilha,
                               consstatus, versaoatual, constpformula) VALUES (871, 1, 'GERADOR', 1, 1, 2, 871, 0, 1, 46);
INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha) VALUES (871, 1, 871);
INSERT INTO gxr.prop_planilhaequip (codplanilha, descricaoespecial, quantidade, valor) VALUES (871, 'GERADOR 50 KVA', 1, 0);
)SQL";

class TCotacoes : public TRegistroTeste<TdmCRMP_Cotacao, TFCRMP_Cotacao> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        FpP->Psql(QString::fromUtf8(CsOutraEmpresa));
        AbreLista(QStringLiteral("joao"), "TdmCRMP_Cotacao", 1100, QSize(1300, 420));
    }
    QString Campo(const char *psCampo) { return Modulo->QPesquisa->FieldByName(QLatin1String(psCampo)).AsString(); }
    QString Fornecedor() { return Banco("SELECT codfornecedor FROM gxr.vw_glb_fornecedor WHERE v_apelido = 'EQUIPASEG'").trimmed(); }
};

TEST_F(TCotacoes, ListaOPedidoComAPropostaEOClienteSoDaEmpresaDoUsuario)
{
    ASSERT_EQ(Modulo->QPesquisa->RecordCount(), 1) << "company 2's generator is not joão's";
    EXPECT_EQ(QStringList({Campo("NOMEEMPRESA"), Campo("NOMESERVICO"), Campo("CIDADESERVICO"), Campo("V_CLIENTE"),
                           Campo("DESCRICAOESPECIAL"), Campo("V_CONSPENDENTE")}),
              QStringList({"Kova Serviços Gerais Ltda", "VIGILÂNCIA PATRIMONIAL", "São Paulo/SP", "CONDOMÍNIO EDIFÍCIO AURORA",
                           "CATRACA ELETRÔNICA COM LEITOR", "1"}));
    EXPECT_FALSE(Lista->ActionNovo->isVisible() || Lista->ActionNovo->isEnabled());
    EXPECT_FALSE(Lista->ActionApagar->isVisible() || Lista->ActionApagar->isEnabled());
    EXPECT_EQ(Lista->Grade()->Coluna(QStringLiteral("V_USUARIO")) >= 0, true);
    // The request of company 2 exists, and joão's session neither reads nor quotes it.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_planilhaequipcota WHERE codplanilha = 871").trimmed(), "1");
    TPkgprop LPkg(&Sessao());
    QString LsErro;
    CodigoDoErro([&] { LPkg.Editacotacao(871, 1, 13, Fornecedor(), 10, QDate(2027, 1, 31)); }, &LsErro);
    EXPECT_FALSE(LsErro.isEmpty());
    Sessao().Rollback();
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.prop_planilhaequipcota WHERE codplanilha = 871 AND valorunitario IS NULL").trimmed(), "1");
    // An insert or delete through the list is refused, not marked done.
    EXPECT_THROW(Modulo->QPesquisa->Delete(), std::exception);
    TPessoaTeste::Foto(*Lista, "cotacao_lista");
}

TEST_F(TCotacoes, SemValorFicaComValorSaiNaAtualizacao)
{
    ASSERT_TRUE(Posiciona("CODPLANILHA", 2));
    const QString LsFornecedor = Fornecedor();
    NaForma<TFCRMP_Cotacao_Cadastro>(
        [&](TFCRMP_Cotacao_Cadastro &F) {
            EXPECT_EQ(F.edCliente->text(), "CONDOMÍNIO EDIFÍCIO AURORA");
            EXPECT_FALSE(F.edEmpresa->isEnabled());
            // The products of company 1's configured lines: the radio (line 2), not the shirt (line 3).
            ASSERT_TRUE(F.edProduto->Abrir(kvfaAbrir));
            QStringList LslProdutos;
            for (int i = 0; i < F.edProduto->DataSetPesquisa()->RecordCount(); ++i)
                LslProdutos << F.edProduto->DataSetPesquisa()->TextoCelula(i, 0);
            EXPECT_TRUE(LslProdutos.contains("13"));
            EXPECT_FALSE(LslProdutos.contains("14"));
            F.edProduto->SetEditValue(13);
            F.edFornecedor->SetEditValue(LsFornecedor.toInt());
            F.edValidade->SetData(QDate(2027, 3, 31));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    Lista->ActionFiltrar->trigger();
    ASSERT_TRUE(Posiciona("CODPLANILHA", 2)) << "no value: still pending";
    EXPECT_EQ(Campo("V_USUARIO"), "João Financeiro");
    EXPECT_EQ(Campo("V_FORNECEDOR"), "EQUIPASEG");
    NaForma<TFCRMP_Cotacao_Cadastro>(
        [&](TFCRMP_Cotacao_Cadastro &F) {
            EXPECT_EQ(F.edFornecedor->EditValue().toString(), LsFornecedor);
            F.edValorUnitario->setText(QStringLiteral("250,00"));
            TPessoaTeste::Foto(F, "cotacao_edicao");
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    Lista->ActionFiltrar->trigger();
    EXPECT_FALSE(Posiciona("CODPLANILHA", 2)) << "quoted: no longer listed";
    EXPECT_EQ(Banco("SELECT concat_ws(' ', codproduto, codfornecedor = " + LsFornecedor + ", valorunitario, "
                    "to_char(dtvalidade, 'DD/MM/YYYY'), codusuario, dhcotacao > localtimestamp - interval '1 hour') "
                    "FROM gxr.prop_planilhaequipcota WHERE codplanilha = 2 AND coditem = 2").trimmed(),
              "13 t 250.00 31/03/2027 3 t");
}

// The request follows its equipment row: priced, it goes; priceless again, it comes back;
// removed with the row. Only the module's users quote.
TEST(CotacaoBanco, PedidoSegueOEquipamentoESoOModuloCota)
{
    TPrincipalTeste P(QStringLiteral("maria"));
    const auto LPedidos = [&] {
        return P.Psql("SELECT count(*) FROM gxr.prop_planilhaequipcota WHERE codplanilha = 2 AND coditem = 2").trimmed();
    };
    TPkgprop LPkg(P.dm->SessaoORCL);
    QString LsErro;
    CodigoDoErro([&] { LPkg.Editacotacao(2, 2, 13, QVariant(), 10, QVariant()); }, &LsErro);
    EXPECT_TRUE(LsErro.contains("somente a quem tem acesso ao módulo")) << LsErro.toStdString();
    P.dm->SessaoORCL->Rollback();
    EXPECT_EQ(LPedidos(), "1");
    const struct {
        const char *sSQL, *sPedidos;
    } LCasos[] = {
        {"UPDATE gxr.prop_planilhaequip SET valor = 900 WHERE codplanilha = 2 AND coditem = 2", "0"},
        {"UPDATE gxr.prop_planilhaequip SET valor = 0 WHERE codplanilha = 2 AND coditem = 2", "1"},
        // A product with a unit cost is priced by the editor: no quotation.
        {"UPDATE gxr.prop_planilhaequip SET codproduto = 13 WHERE codplanilha = 2 AND coditem = 2", "0"},
        {"UPDATE gxr.prop_planilhaequip SET codproduto = NULL WHERE codplanilha = 2 AND coditem = 2", "1"},
        {"DELETE FROM gxr.prop_planilhaequip WHERE codplanilha = 2 AND coditem = 2", "0"},
    };
    for (const auto &C : LCasos) {
        P.Psql(QString::fromUtf8(C.sSQL));
        EXPECT_EQ(LPedidos(), C.sPedidos) << C.sSQL;
    }
}

}  // namespace
