// "Faturamento Pendente" driven offscreen as joão (group OPERAÇÕES, company 1, the measuring
// right 156) on the demo contract 1: sheets 900 (with a contact) and 901 (without one) with a
// released reference of 1.000,00 in November 2026 (due to bill on 5 December), sheet 902 with
// an October reference waiting for release, and the contract's extras: 2 (São Paulo) and 3
// (Campinas, no ISS rate: a problem row).
#include "ImprimeQt.h"
#include "RegistroTeste.h"

#include "fatPendente.h"
#include "fatPendente_Medicao.h"
#include "fatPendente_Pesquisa.h"

#include "KOVAControleAcesso.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>

namespace {

const char *const CsFixture =
    "UPDATE gxr.ctcl_contrato SET pisoretencaofederal = 0, numparcelas = 1, conscondpagto = 61, intervaloparcela = 30,"
    " diafaturamento = 5, consformamesref = 30 WHERE codcontrato = 1;"
    "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codservico, endcidade, endestado,"
    " textoparanota, codcontato) VALUES"
    " (900, 'PORTARIA', 1, 141, 1, 'São Paulo', 'SP', 'Vigilância patrimonial - portaria', 1),"
    " (901, 'RONDA', 1, 141, 1, 'São Paulo', 'SP', 'Vigilância patrimonial - ronda', NULL),"
    " (902, 'GUARITA', 1, 141, 1, 'São Paulo', 'SP', 'Vigilância patrimonial - guarita', 1);"
    "INSERT INTO gxr.ctcl_planilharef (codproposta, dtperiodo, valorbruto, conssituacao, periodo) VALUES"
    " (900, '2026-11-01', 1000, 91, '11/2026'), (901, '2026-11-01', 1000, 91, '11/2026'),"
    " (902, '2026-10-01', 800, 90, '10/2026')";

class TFaturamentoPendente : public TRegistroTeste<TdmSFCT_Pendente, TFSFCT_Pendente> {
protected:
    void SetUp() override
    {
        TkvComboBoxLookupComum::DefineSessaoPadrao([] { return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr; });
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        FpP->Psql(QString::fromUtf8(CsFixture));
        AbreLista(QStringLiteral("joao"), "TdmSFCT_Pendente", 1281, QSize(1800, 420));
        FpP->dm->kvControleAcesso->SetActive(true);
        EXPECT_TRUE(Roteiro.Mensagens().isEmpty()) << Roteiro.Ultima().sTexto.toStdString();
        ASSERT_TRUE(Modulo->QPesquisa->Active());
        Lista->Grade()->selectionModel()->clearSelection();
    }
    void TearDown() override
    {
        TRegistroTeste::TearDown();
        TkvComboBoxLookupComum::DefineSessaoPadrao({});
    }
    // The list as "sheet or x+extra:situation:problem".
    QString Linhas()
    {
        QStringList LslLinhas;
        TkvOracleDataSet &L = *Modulo->QPesquisa;
        for (L.First(); !L.Eof(); L.Next())
            LslLinhas << (L.FieldByName("CONSCONTRATO").AsInteger() == 1 ? L.FieldByName("CODPROPOSTA").AsString()
                                                                           : QStringLiteral("x") + L.FieldByName("VERSAOATUAL").AsString())
                             + ':' + L.FieldByName("CONSSITUACAO").AsString() + ':' + L.FieldByName("V_CONSPROBLEMA").AsString();
        LslLinhas.sort();
        return LslLinhas.join(' ');
    }
    int Linha(const char *psCampo, qint64 piValor, int piContrato = 1)
    {
        TkvOracleDataSet &L = *Modulo->QPesquisa;
        for (L.First(); !L.Eof(); L.Next())
            if (L.FieldByName(psCampo).AsInteger() == piValor && L.FieldByName("CONSCONTRATO").AsInteger() == piContrato)
                return L.RecNo() - 1;
        ADD_FAILURE() << psCampo << " " << piValor << " not listed";
        return -1;
    }
    // Selects the rows one after another, as ctrl-clicks would.
    void Selecao(std::initializer_list<int> paLinhas)
    {
        Lista->Grade()->selectionModel()->clearSelection();
        for (const int LiLinha : paLinhas)
            Lista->Grade()->selectionModel()->select(Lista->Grade()->Modelo()->IndiceDaLinha(LiLinha, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void FocaLinha(int piLinha)
    {
        Lista->Grade()->setCurrentIndex(Lista->Grade()->Modelo()->IndiceDaLinha(piLinha, 0));
        Lista->Grade()->selectionModel()->clearSelection();
    }
    QString Notas()
    {
        return Banco("SELECT string_agg(coalesce(n.codproposta::text, 'x') || ':' || i.valorbruto || ':' || c.valor, ' '"
                     " ORDER BY n.notafiscal) FROM gxr.sfct_nota n JOIN gxr.sfct_notaitem i ON i.codnota = n.codnota"
                     " JOIN gxr.sfct_cobranca c ON c.codnota = n.codnota WHERE n.codnota > 1").trimmed();
    }
};

// The list: today's limit, the problem column and its alert, the footer; billing three rows
// of which one has a problem bills two; the extra service goes by its item.
TEST_F(TFaturamentoPendente, FaturaDuasDeTresEOExtraPeloItem)
{
    EXPECT_EQ(Lista->edDataLimite->Data(), QDate::currentDate());
    EXPECT_EQ(Linhas(), "900:91:0 901:91:0 902:90:2 x2:91:0 x3:91:1");
    const int Li901 = Linha("CODPROPOSTA", 901);
    EXPECT_EQ(Modulo->QPesquisa->FieldByName("V_MENSAGEMERRO").AsString(),
              "Favor informar um contato para envio da nota no cadastro da planilha do contrato.");
    EXPECT_EQ(Modulo->QPesquisa->FieldByName("V_VERIFICACAO").AsString(), "Pode faturar") << "no contact: billed all the same";
    EXPECT_EQ(Modulo->QPesquisa->FieldByName("CODNOTASIMULADA").AsString(), "2611000901");
    const int Li3 = Linha("VERSAOATUAL", 3, 0);
    EXPECT_EQ(Modulo->QPesquisa->FieldByName("V_VERIFICACAO").AsString(), "Problema nos dados");
    EXPECT_TRUE(Modulo->QPesquisa->FieldByName("V_MENSAGEMERRO").AsString().startsWith("Percentual de ISS"));
    TPessoaTeste::Foto(*Lista, "faturamento-pendente");

    Selecao({Linha("CODPROPOSTA", 900), Li901, Li3});
    ASSERT_EQ(Lista->LinhasNaOrdem().size(), 3);
    Roteiro.Responde(mrYes);
    Lista->ActionFaturar->trigger();
    ASSERT_GE(Roteiro.Mensagens().size(), 2);
    EXPECT_EQ(Roteiro.Mensagens()[0].sTexto.trimmed(), "Confirma faturamento de 3 contrato(s)?");
    EXPECT_EQ(Roteiro.Ultima().sTexto.simplified(),
              "Faturar - Foram processadas 2 notas fiscais. - Utilize a opção Faturamento/Enviar NFSe para enviá-las para a "
              "prefeitura. - 1 contrato selecionado não foi processado, verifique a coluna de alerta.");
    EXPECT_EQ(Linhas(), "902:90:2 x2:91:0 x3:91:1") << "both billed rows left the list";
    EXPECT_EQ(Notas(), "900:1000.00:813.50 901:1000.00:813.50");
    EXPECT_EQ(Banco("SELECT max(notafiscal) - min(notafiscal) FROM gxr.sfct_nota WHERE codnota > 1").trimmed(), "1");

    // The extra: billed by its contract and item.
    Selecao({Linha("VERSAOATUAL", 2, 0)});
    Roteiro.Responde(mrYes);
    Lista->ActionFaturar->trigger();
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Foi processada 1 nota fiscal.")) << Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Banco("SELECT e.codnota = n.codnota FROM gxr.ctcl_contratofatextra e, gxr.sfct_nota n"
                    " WHERE e.codcontrato = 1 AND e.coditem = 2 AND n.codproposta IS NULL AND n.codnota > 1").trimmed(), "t");
}

// The third of three rows refused by the database: the two before it are kept whole, the
// third leaves nothing, and the database's reason is shown with the count done.
TEST_F(TFaturamentoPendente, TerceiraRecusadaGuardaAsDuasPrimeiras)
{
    const int Li900 = Linha("CODPROPOSTA", 900), Li901 = Linha("CODPROPOSTA", 901), Li2 = Linha("VERSAOATUAL", 2, 0);
    Banco("UPDATE gxr.ctcl_contratofatextra SET valor = 0, valortotal = 0 WHERE codcontrato = 1 AND coditem = 2");
    Selecao({Li900, Li901, Li2});
    Roteiro.Responde(mrYes);
    Lista->ActionFaturar->trigger();
    EXPECT_EQ(Roteiro.Ultima().sTexto.simplified(),
              "Faturar - Foram processadas 2 notas fiscais. - Utilize a opção Faturamento/Enviar NFSe para enviá-las para a "
              "prefeitura. - O faturamento foi interrompido: Valor para faturamento está inválido. Faça a correção através "
              "da medição ou corrija o valor da planilha ou faturamento extra.");
    EXPECT_EQ(Notas(), "900:1000.00:813.50 901:1000.00:813.50");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.sfct_nota WHERE codproposta IS NULL AND codnota > 1").trimmed(), "0");
    EXPECT_EQ(Linhas(), "902:90:2 x2:91:1 x3:91:1");
}

// A selection keeps to the first row's situation; the actions follow the focused row.
TEST_F(TFaturamentoPendente, SelecaoEAcoesPorSituacao)
{
    const int Li900 = Linha("CODPROPOSTA", 900), Li902 = Linha("CODPROPOSTA", 902), Li2 = Linha("VERSAOATUAL", 2, 0);
    Selecao({Li900, Li902});
    EXPECT_EQ(Lista->LinhasNaOrdem(), QList<int>({Li900})) << "a row waiting for release refused beside a released one";
    EXPECT_FALSE(Lista->Grade()->selectionModel()->isRowSelected(Lista->Grade()->Modelo()->IndiceDaLinha(Li902, 0).row()));

    const struct {
        int iLinha;
        const char *sEsperado;    // Liberar Bloquear Faturar Medição NãoFaturar
    } LaCasos[] = {{Li900, "01101"}, {Li902, "10011"}, {Li2, "01100"}};
    for (const auto &C : LaCasos) {
        FocaLinha(C.iLinha);
        QString LsEstado;
        for (QAction *LpAcao : {Lista->ActionLiberar, Lista->ActionBloquear, Lista->ActionFaturar, Lista->acMedicao, Lista->acNaoFaturar})
            LsEstado += LpAcao->isEnabled() ? '1' : '0';
        EXPECT_EQ(LsEstado, C.sEsperado) << C.iLinha;
    }
}

// Blocking a selection of a reference and an extra blocks the reference and warns once about
// the extra; skipping interrupts the sheet for a month with the justification typed, the extra
// again left out; releasing puts a waiting reference up for billing.
TEST_F(TFaturamentoPendente, BloqueiaPulaELiberaDeixandoOsExtras)
{
    Selecao({Linha("CODPROPOSTA", 900), Linha("VERSAOATUAL", 2, 0)});
    Roteiro.Responde(mrYes);
    Lista->ActionBloquear->trigger();
    ASSERT_EQ(Roteiro.Mensagens().size(), 2);
    EXPECT_EQ(Roteiro.Mensagens()[0].sTexto.trimmed(), "Confirma bloqueio do faturamento de 2 contrato(s)?");
    EXPECT_EQ(Roteiro.Ultima().sTexto.simplified(),
              "Itens referentes a serviço extra não podem ser bloqueados. Para adiar o faturamento altere as informações no "
              "contrato. Obs.: os demais itens selecionados foram bloqueados.");
    EXPECT_EQ(Linhas(), "900:90:2 901:91:0 902:90:2 x2:91:0 x3:91:1");

    // The extra first, so that the focus (the last row looked up) is the contract's.
    Selecao({Linha("VERSAOATUAL", 2, 0), Linha("CODPROPOSTA", 901)});
    Roteiro.Responde(mrYes, QStringLiteral("Cliente em férias coletivas"));
    Lista->acNaoFaturar->trigger();
    ASSERT_EQ(Roteiro.Mensagens().size(), 4);
    EXPECT_EQ(Roteiro.Mensagens()[2].sTexto.trimmed(), "Confirma interrupção do faturamento de 2 contrato(s)?");
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("serviço extra não podem ser bloqueados"));
    EXPECT_EQ(Banco("SELECT motivointerrupcao || ' ' || consinterrupcao || ' ' || to_char(dtinterrupcaofim - dtinterrupcaoinicio,"
                    " 'FMDD') FROM gxr.ctcl_planilha WHERE codproposta = 901").trimmed(),
              "Cliente em férias coletivas 0 31");

    Selecao({Linha("CODPROPOSTA", 900), Linha("CODPROPOSTA", 902)});
    Roteiro.Responde(mrYes);
    Lista->ActionLiberar->trigger();
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "Confirma liberação do faturamento de 2 contrato(s)?");
    EXPECT_EQ(Linhas(), "900:91:0 901:91:0 902:91:0 x2:91:0 x3:91:1");
}

// The measurement form requires both fields; saving registers it and the reference becomes
// billable with its new value.
TEST_F(TFaturamentoPendente, MedicaoRegistraEFaturaComONovoValor)
{
    FocaLinha(Linha("CODPROPOSTA", 902));
    NaForma<TFSFCT_Pendente_Medicao>(
        [&](TFSFCT_Pendente_Medicao &F) {
            EXPECT_EQ(F.windowTitle(), "Editando Medição...");
            F.edValorBruto->setValue(0);
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.isVisible()) << "a value is required";
            F.edValorBruto->setValue(1234.56);
            F.edTextoNota->setPlainText(QString());
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.isVisible()) << "a text is required";
            F.edTextoNota->setPlainText(QStringLiteral("Medição de outubro"));
            TPessoaTeste::Foto(F, "faturamento-medicao");
            F.ActionGravar->trigger();
        },
        [&] { Lista->acMedicao->trigger(); });
    EXPECT_EQ(Banco("SELECT valorbruto || ' ' || conssituacao || ' ' || textonota FROM gxr.ctcl_planilharef"
                    " WHERE codproposta = 902").trimmed(),
              "1234.56 91 Medição de outubro");
    EXPECT_EQ(Linhas(), "900:91:0 901:91:0 902:91:0 x2:91:0 x3:91:1");
}

// A cleared limit lists nothing; the report variables print the focused row's simulated invoice.
TEST_F(TFaturamentoPendente, LimiteVazioERelatorio)
{
    Linha("CODPROPOSTA", 900);
    const auto LValor = [&](const char *psNome) { return Lista->cxbbRelatorios->OnGetValue(QLatin1String(psNome), QVariant()); };
    EXPECT_EQ(LValor("vsCondicao").toString(), "AND CodNota = 2611000900");
    EXPECT_EQ(LValor("vsTabelaNF").toString(), "vw_ctcl_simulanota");
    EXPECT_EQ(LValor("vsTabelaNFIT").toString(), "vw_ctcl_simulanota");
    EXPECT_EQ(LValor("viCodEmpresa").toInt(), 1);
    EXPECT_EQ(LValor("piCodProposta").toInt(), 900);
    EXPECT_EQ(LValor("viMostraDialogo").toString(), "0");

    Lista->ActionRemoverFiltro->trigger();
    Modulo->Atualizar(true);
    EXPECT_TRUE(Modulo->QPesquisa->IsEmpty()) << "the limit cleared";
    Lista->edDataLimite->SetData(QDate());
    Lista->ActionFiltrar->trigger();
    EXPECT_TRUE(Modulo->QPesquisa->IsEmpty());
    Lista->ActionRemoverFiltro->trigger();
    Lista->edDataLimite->SetData(QDate(2026, 12, 31));
    Lista->ActionFiltrar->trigger();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 5);
}

}  // namespace
