// The business lookups over the stand-in views: their filters reach the database as the
// screens expect.
#include "Digitacao.h"
#include "KOVAFiltros.h"
#include "KOVALookupNegocio.h"
#include "LookupTeste.h"
#include "kvEditControls.h"

#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTest>

namespace {

// Opens the company, account, cost centre, employee and product lookups on tables reseeded before
// each test, and checks which rows their filters let through. Chaves opens a lookup and returns
// its first column in row order, so comparing key lists checks both the selection and the sorting.
// The expected lists follow from the rows SetUp inserts, so changing a seed row means revisiting
// the expectations. Each test asks Pronto() again, because a return from SetUp does not by itself
// end the test. The last test only draws a form into a picture.
class LookupNegocio : public TLookupBanco {
protected:
    void SetUp() override
    {
        TLookupBanco::SetUp();
        if (!Pronto())
            return;
        // The tables are emptied because the tests expect exact key lists, which leftover rows
        // would break. People are not deleted but overwritten on conflict, so codes 1, 2 and 15
        // may already exist. The doubled quote in D''Ávila is SQL's escape for the single
        // apostrophe that the employee test later types.
        Psql(R"(
DELETE FROM gxr.glb_relusuarioempresa; DELETE FROM gxr.fin_contrato; DELETE FROM gxr.fin_titulo; DELETE FROM gxr.fin_conta; DELETE FROM gxr.glb_empresa;
-- The lookups' own cost centres in place of the demo's.
DELETE FROM gxr.cct_hierarquiaestrcc; DELETE FROM gxr.jrt_processo; DELETE FROM gxr.cct_ccusto;
INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento) VALUES
  (1, 'Limpa Tudo Serviços Ltda', 'LIMPA TUDO', '11.222.333/0001-81'),
  (2, 'Limpa Tudo Campinas', 'LT CAMPINAS', '11.222.333/0002-62'),
  (15, 'Vigia Segurança S.A.', 'VIGIA', '45.723.174/0001-10')
  ON CONFLICT (codpessoa) DO UPDATE SET nome = excluded.nome, apelido = excluded.apelido, documento = excluded.documento;
INSERT INTO gxr.glb_empresa (codempresa, codmatriz, conssituacao, boolmatriz) VALUES
  (1, 1, 51, 1), (2, 1, 51, 0), (15, 15, 52, 1);
INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('CTB_FILIALCUSTO', '6=2,19=2,15=3,13=4');
-- The lookups' own chart of accounts in place of the demo's (and what the treasury's demo
-- registers post to).
DELETE FROM gxr.fin_historicopadrao; DELETE FROM gxr.fin_tipovalorextra;
UPDATE gxr.fin_tipodocumento SET codplanoconta = NULL; UPDATE gxr.jrt_tipoquitacao SET codplanoconta = NULL;
DELETE FROM gxr.ctb_planoconta;
INSERT INTO gxr.ctb_planoconta (codplanoconta, codresumido, descrconta, estrutura, constipoestrutura, consativo) VALUES
  (1, 101, 'Caixa', '1.1.1.01.001', 311, 1),
  (2, 301, 'Receita de serviços', '3.1.1.01.001', 313, 1),
  (3, 321, 'Custo pessoal matriz', '3.2.1.01.001', 315, 1),
  (4, 323, 'Custo pessoal Vigia', '3.2.3.01.001', 315, 1),
  (5, 401, 'Despesas administrativas', '4.1.1.01.001', 316, 1),
  (6, 102, 'Conta inativa', '1.1.1.01.002', 311, 0);
INSERT INTO gxr.cct_ccusto (codccusto, codcentrocusto, apelido, codcc, constpccusto, conssituacao, codempresa) VALUES
  (10, '0001', 'POSTO CLIENTE A', 900, 30, 15, 2),
  (11, '0002', 'ADMINISTRAÇÃO', 901, 38, 15, 1),
  (12, '0003', 'ENCERRADO', 902, 30, 17, 15);
INSERT INTO gxr.rhu_func_funcionario (codfuncionario, re, nomefuncionario, codempresa, conssituacao) VALUES
  (500, '1001', 'Ana D''Ávila', 1, 70), (501, '1002', 'Bruno Dias', 2, 70), (502, '2001', 'Carla Dantas', 15, 72);
-- The lookups' own products in place of the demo's (and of the demo employees' benefits).
DELETE FROM gxr.rhu_funcionarioben;
DELETE FROM gxr.cpro_produto;
INSERT INTO gxr.cpro_produto (codproduto, descricao, apelido, conssituacao) VALUES
  (1, 'Detergente neutro 5 l', 'DETERGENTE', 256), (2, 'Luva nitrílica', 'LUVA', 255), (3, 'Vassoura', 'VASSOURA', 257);
)");
    }

    // Relies on the key being column 0 of the search dataset. An Abrir that returns false gives
    // the same empty list as a query without rows.
    static QList<qint64> Chaves(TkvComboBoxLookupComum &pLookup)
    {
        QList<qint64> LaChaves;
        if (!pLookup.Abrir(kvfaAbrir))
            return LaChaves;
        for (int i = 0; i < pLookup.DataSetPesquisa()->RecordCount(); ++i)
            LaChaves << pLookup.DataSetPesquisa()->ValorCelula(i, 0).toLongLong();
        return LaChaves;
    }
};

TEST_F(LookupNegocio, EmpresaPorMatrizEGrupo)
{
    if (!Pronto())
        return;
    TkvComboBoxLookupEmpresa LEmpresa;
    EXPECT_EQ(Chaves(LEmpresa), (QList<qint64>{1, 2, 15}));
    LEmpresa.SetCodMatriz(0);    // only codes above 0 restrict
    EXPECT_EQ(Chaves(LEmpresa), (QList<qint64>{1, 2, 15}));
    LEmpresa.SetCodMatriz(1);
    // Read from the dataset without calling Chaves, so the count can only come from the setter's
    // own reload. Companies 1 and 2 both have codmatriz 1.
    EXPECT_EQ(LEmpresa.DataSetPesquisa()->RecordCount(), 2) << "the setter reloads at once";
    LEmpresa.SetSituacao({esAtivas});
    LEmpresa.SetEscopo({eeMatriz});
    // With -1 the head office no longer restricts, so the other two filters decide: company 2
    // falls out for boolmatriz 0 and company 15 for its situation 52, which leaves 1.
    LEmpresa.SetCodMatriz(-1);
    EXPECT_EQ(Chaves(LEmpresa), (QList<qint64>{1}));
    // A loaded list is not a chosen company: the CNPJ stays empty until SetEditValue picks one,
    // and then comes from the documento of the person with the same code.
    EXPECT_EQ(LEmpresa.CNPJEmpresa(), "");
    LEmpresa.SetEditValue(1);
    EXPECT_EQ(LEmpresa.CNPJEmpresa(), "11.222.333/0001-81");
    EXPECT_EQ(LEmpresa.Texto(), "LIMPA TUDO");
    // the user's released companies (none released to the superuser of the test)
    TkvComboBoxLookupComum::DefineUsuarioPadrao([] { return 1; });
    // SetUp emptied gxr.glb_relusuarioempresa, so user 1 has no company in this scope.
    LEmpresa.SetEscopo({eeLiberadasUsuario});
    EXPECT_EQ(Chaves(LEmpresa), QList<qint64>{});
}

TEST_F(LookupNegocio, ContaDeCustoPelaFilialECentroDeCustoQueAGuia)
{
    if (!Pronto())
        return;
    TkvComboBoxLookupCContabil LConta;
    // Account 6 is missing because its consativo is 0.
    EXPECT_EQ(Chaves(LConta), (QList<qint64>{1, 2, 3, 4, 5}));
    LConta.SetCodEmpresa(15);
    LConta.SetTipo({cctCustos});
    // The setting '6=2,19=2,15=3,13=4' pairs a company with the digit that follows 3.2 in the cost
    // accounts. Company 15 has digit 3, so only 3.2.3.01.001, account 4, remains.
    EXPECT_EQ(Chaves(LConta), QList<qint64>{4}) << "3.2.3 for company 15, from the setting";
    LConta.SetCodEmpresa(2);
    // Company 2 occurs in the setting only as a value (6=2, 19=2), never as a key, so the default
    // digit 1 applies and 3.2.1.01.001, account 3, is found.
    EXPECT_EQ(Chaves(LConta), QList<qint64>{3}) << "a company not listed has digit 1";

    TkvComboBoxLookupCCusto LCusto;
    // LConta is declared before LCusto and so destroyed after it, which keeps the pointer given
    // here valid for the whole life of LCusto.
    LCusto.SetEditConta(&LConta);
    LCusto.SetSituacao({cusAtivos});
    EXPECT_EQ(Chaves(LCusto), (QList<qint64>{10, 11}));
    // Lifts the company limit left from above. With company 2 still set, account 4 would be
    // missing from the count of 3 below.
    LConta.SetCodEmpresa(-1);
    LCusto.SetEditValue(10);    // kind 30: revenue and cost accounts
    EXPECT_EQ(LConta.Tipo(), (TkvContaContabilTipo{cctReceitaBruta, cctAcresimosDescontos, cctCustos}));
    EXPECT_TRUE(LConta.DataSetPesquisa()->Active()) << "reloaded";
    // Accounts 2 (type 313), 3 and 4 (both type 315).
    EXPECT_EQ(LConta.DataSetPesquisa()->RecordCount(), 3);
    LCusto.SetEditValue(11);    // any other kind: administrative
    EXPECT_EQ(LConta.Tipo(), (TkvContaContabilTipo{cctDespesasAdministrativas, cctCustoAdministrativo}));
    // Only account 5, of type 316, is administrative.
    EXPECT_EQ(LConta.DataSetPesquisa()->RecordCount(), 1);
    LCusto.SetCodigoEmpresa(15);
    LCusto.SetSituacao({cusAtivos, cusAtivosApenasAnalise, cusInativos});
    // Cost centre 12 is the only one of company 15 and has situation 17, so it appears only
    // because the inactive ones were added to the filter.
    EXPECT_EQ(Chaves(LCusto), QList<qint64>{12});
}

TEST_F(LookupNegocio, FuncionarioPeloTextoDigitado)
{
    if (!Pronto())
        return;
    QWidget LForm;
    auto *LpFunc = new TkvComboBoxLookupFuncionario(&LForm);
    LForm.show();
    // Without a chosen employee the value reads as "0", not as an empty string.
    EXPECT_EQ(LpFunc->ValorString(), "0");
    QLineEdit *LpEdit = LForm.findChild<QLineEdit *>("edTexto");
    LpEdit->setFocus();
    Digita(LpEdit, "Ana D'Á");
    ASSERT_TRUE(LpFunc->ListaAberta());
    EXPECT_EQ(LpFunc->DataSetPesquisa()->RecordCount(), 2) << "active ones; the typed text narrows the next build";
    QCoreApplication::processEvents();
    LpFunc->FechaLista();
    // Marks the list to be built again. Without this the rows loaded before the text was complete
    // could be shown once more, and the count of 1 below depends on a fresh query.
    LpFunc->ReabrirAoUsar();
    LpFunc->MostraLista();
    EXPECT_EQ(LpEdit->text(), QStringLiteral("Ana D'Á")) << "opening the list keeps what was typed";
    ASSERT_EQ(LpFunc->DataSetPesquisa()->RecordCount(), 1);
    // Return takes the one row left, and the edit then shows the name with the registration number
    // in brackets instead of the typed text.
    QTest::keyClick(LpEdit, Qt::Key_Return);
    EXPECT_EQ(LpFunc->ValorInteiro(), 500);
    EXPECT_EQ(LpFunc->Texto(), QStringLiteral("Ana D'Ávila (1001)"));

    // a number is a registration number or a code
    TkvComboBoxLookupFuncionario LPorRE;
    // Carla Dantas has situation 72, so she is found only with kvfsDemitido in the set.
    LPorRE.SetSituacao({kvfsAtivo, kvfsDemitido});
    LPorRE.SetFiltroInicial("200");
    // Matches the registration number 2001; no employee code contains 200.
    EXPECT_EQ(Chaves(LPorRE), QList<qint64>{502});
    LPorRE.SetFiltroInicial("50");
    // Matches the codes 500, 501 and 502, though no registration number contains 50.
    EXPECT_EQ(Chaves(LPorRE).size(), 3);
    LPorRE.SetFiltroInicial("");
    LPorRE.SetEditValue(501);
    // Changing the company drops the chosen value and closes the dataset, unlike SetCodMatriz of
    // the company lookup, which reloads at once. The rows come back at the next opening.
    LPorRE.SetCodEmpresa(15);
    EXPECT_TRUE(LPorRE.EditValue().isNull());
    EXPECT_FALSE(LPorRE.DataSetPesquisa()->Active());
    EXPECT_EQ(Chaves(LPorRE), QList<qint64>{502});
}

TEST_F(LookupNegocio, ProdutoPorSituacao)
{
    if (!Pronto())
        return;
    TkvComboBoxLookupProduto LProduto;
    // By default only situation 256 is listed. Adding psInativos below brings in product 2 with
    // 255, while product 3 with 257 stays out.
    EXPECT_EQ(Chaves(LProduto), QList<qint64>{1});
    LProduto.SetSituacao({psAtivos, psInativos});
    EXPECT_EQ(Chaves(LProduto), (QList<qint64>{1, 2}));
    LProduto.SetCodCCusto(-5);
    LProduto.SetCodigoEmpresa(-9);
    // Any negative code given here is stored as -1: both -5 and -9 end up the same.
    EXPECT_EQ(LProduto.Parametros().iCodCCusto, -1);
    EXPECT_EQ(LProduto.Parametros().iCodigoEmpresa, -1);
    LProduto.SetLimitar(true);
    LProduto.SetCodFuncao(4);
    LProduto.SetEscopo({peComFornecedor});
    EXPECT_EQ(Chaves(LProduto), QList<qint64>{}) << "no product has a supplier";
}

// A small form with the edits and an open lookup, saved as a picture when
// GXR_CAPTURA_CONTROLES names a file.
TEST_F(LookupNegocio, CapturaDoFormulario)
{
    const QString LsArquivo = qEnvironmentVariable("GXR_CAPTURA_CONTROLES");
    if (!Pronto() || LsArquivo.isEmpty())
        return;
    QWidget LForm;
    LForm.setWindowTitle("Cadastro");
    auto *LpLayout = new QFormLayout(&LForm);
    auto *LpCNPJ = new TkvEditCPF_CNPJDB;
    // The check digits for this number are 81, so the 82 makes it invalid and the Return sent
    // below finishes the edit on a wrong document.
    LpCNPJ->setText("11.222.333/0001-82");
    auto *LpNome = new TkvEditNomeDB;
    LpNome->setText("LIMPA TUDO SERVIÇOS");
    auto *LpData = new TkvDateEdit;
    LpData->SetData(QDate(2024, 2, 29));
    auto *LpFiltro = new TkvFiltroInteiroEdit;
    LpFiltro->setText("1:100;150,3448");
    auto *LpEmpresa = new TkvComboBoxLookupEmpresa;
    LpLayout->addRow("CNPJ:", LpCNPJ);
    LpLayout->addRow("Nome:", LpNome);
    LpLayout->addRow("Fundação:", LpData);
    LpLayout->addRow("Código:", LpFiltro);
    LpLayout->addRow("Empresa:", LpEmpresa);
    LForm.resize(420, 190);
    LForm.show();
    LpCNPJ->setFocus();
    QTest::keyClick(LpCNPJ, Qt::Key_Return);
    LpEmpresa->SetEditValue(2);
    LpEmpresa->MostraLista();
    ASSERT_TRUE(LpEmpresa->ListaAberta());
    QTableView *LpLista = LpEmpresa->Lista();
    // The list is placed apart from the form, so subtracting the form's position turns its own
    // into an offset inside the picture.
    const QPoint LPos = LpLista->pos() - LForm.pos();
    // The picture must hold both widgets, as the list may reach past the form. For a 420 x 190
    // form and a 300 x 150 list at (80, 180), it is max(420, 380) + 10 = 430 wide and max(190,
    // 330) + 10 = 340 high.
    QPixmap LImagem(qMax(LForm.width(), LPos.x() + LpLista->width()) + 10, qMax(LForm.height(), LPos.y() + LpLista->height()) + 10);
    LImagem.fill(Qt::white);
    QPainter LPintor(&LImagem);
    LPintor.drawPixmap(0, 0, LForm.grab());
    // Drawn after the form so that the list covers it where they overlap.
    LPintor.drawPixmap(LPos, LpLista->grab());
    // The painter has to let go of the pixmap before it is saved.
    LPintor.end();
    EXPECT_TRUE(LImagem.save(LsArquivo));
}

}  // namespace
