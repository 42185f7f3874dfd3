// "Histórico de Faturamento" in the contract sheets' screen, opened from the demo contract 1 as
// joão: the page follows the focused sheet (and the summary row), a month is edited from it,
// and an interruption reads the sheets' list again. Sheet 910 "PORTARIA" is approved with its
// three months; sheet 911 "LIMPEZA" with this month, billed. Screenshots go to capturas/.
#include "RegistroTeste.h"

#include "Planilhas.h"
#include "Planilhas_EditaReferencia.h"
#include "Planilhas_Interromper.h"
#include "Planilhas_Pesquisa.h"
#include "Planilhas_Referencias.h"
#include "contratoCliente.h"
#include "contratoCliente_Pesquisa.h"

#include "KOVADBGrid.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class TReferenciasTela : public TRegistroTeste<TdmCTCL_Contratos, TFCTCL_Contratos> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        Banco("INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, dtinicio) VALUES"
              " (910, 'PORTARIA', 1, 141, gxr.prop_duplica(1), date_trunc('month', localtimestamp(0)) - interval '2 months'),"
              " (911, 'LIMPEZA', 1, 141, gxr.prop_duplica(1), date_trunc('month', localtimestamp(0)));"
              "SELECT gxr.ctcl_gerareferencias(p, localtimestamp(0)) FROM unnest(ARRAY[910, 911]) p;"
              "UPDATE gxr.ctcl_planilharef SET valorbruto = 8000 WHERE codproposta IN (910, 911);"
              "INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref, notafiscal)"
              " VALUES (1, 1, 911, date_trunc('month', localtimestamp(0)), 5150)");
        AbreLista(QStringLiteral("joao"), "TdmCTCL_Contratos", 396, QSize(1200, 400));
        Foca("CODCONTRATO", 1);
        Lista->acPlanilhas->trigger();
        Planilhas = dmCTCL_Planilhas;
        ASSERT_NE(Planilhas, nullptr);
        Tela = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(Planilhas->FormPesq());
        ASSERT_NE(Tela, nullptr);
        Tela->resize(1500, 760);
        Historico = Tela->pnHistorico;
    }
    void FocaPlanilha(qint64 piCodigo)
    {
        TkvOracleDataSet &L = *Planilhas->QPesquisa;
        for (L.First(); !L.Eof(); L.Next())
            if (L.FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger() == piCodigo
                && L.FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() != 143)
                return;
        ADD_FAILURE() << "sheet " << piCodigo << " not listed";
    }
    void FocaResumo()
    {
        TkvOracleDataSet &L = *Planilhas->QPesquisa;
        for (L.First(); !L.Eof(); L.Next())
            if (L.FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() == 143)
                return;
        ADD_FAILURE() << "no summary row";
    }

    TdmCTCL_Planilhas *Planilhas = nullptr;
    TFCTCL_Planilhas_Pesquisa *Tela = nullptr;
    TFCTCL_Planilhas_Referencias *Historico = nullptr;
};

TEST_F(TReferenciasTela, HistoricoNaTelaDasPlanilhas)
{
    EXPECT_EQ(Tela->pcDireita->tabText(0), QStringLiteral("Histórico de Faturamento"));
    EXPECT_EQ(Historico->parentWidget(), Tela->tsFaturamento);

    FocaPlanilha(910);
    EXPECT_EQ(Historico->CodProposta(), 910);
    EXPECT_EQ(Historico->QReferencias->RecordCount(), 3);
    EXPECT_TRUE(Historico->acAlterar->isEnabled());
    FocaPlanilha(911);
    EXPECT_EQ(Historico->QReferencias->RecordCount(), 1);
    EXPECT_EQ(Historico->QReferencias->FieldByName(QStringLiteral("SITUACAO")).AsString(), "FATURADO");
    // The summary row: every month of the contract's sheets.
    FocaResumo();
    EXPECT_TRUE(Historico->Resumo());
    EXPECT_EQ(Historico->grReferencias->DataSet(), Historico->QReferenciasContrato);
    EXPECT_EQ(Historico->QReferenciasContrato->RecordCount(), 4);
    EXPECT_FALSE(Historico->acAlterar->isEnabled());

    // A month of sheet 910 edited from the screen, written through the server.
    FocaPlanilha(910);
    Historico->QReferencias->First();
    Historico->QReferencias->Next();
    Tela->pcDireita->setCurrentIndex(0);
    TPessoaTeste::Foto(*Tela, "planilhas-historico");
    NaForma<TFCTCL_Planilhas_EditaReferencia>(
        [&](TFCTCL_Planilhas_EditaReferencia &F) {
            F.edBeneficios->setValue(250);
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible());
        },
        [&] { Historico->acAlterar->trigger(); });
    EXPECT_EQ(Banco("SELECT valorbeneficios FROM gxr.ctcl_planilharef WHERE codproposta = 910"
                    " AND dtperiodo = date_trunc('month', localtimestamp(0)) - interval '1 month'").trimmed(),
              "250");

    // Interrupted for good: the list read again, the sheet no longer among the active ones.
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_Interromper>(
        [&](TFCTCL_Planilhas_Interromper &D) {
            D.edJustificativa->setPlainText(QStringLiteral("contrato encerrado"));
            D.btnGravar->click();
        },
        [&] { Historico->acInterromper->trigger(); });
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.ctcl_planilha WHERE codproposta = 910").trimmed(), "142");
    // Listed cancelled, or hidden among the active ones: never still approved.
    bool LbAprovada = false;
    for (Planilhas->QPesquisa->First(); !Planilhas->QPesquisa->Eof(); Planilhas->QPesquisa->Next())
        if (Planilhas->QPesquisa->FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger() == 910)
            LbAprovada = Planilhas->QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() == 141;
    EXPECT_FALSE(LbAprovada) << "the sheets' list was read again";
}

}  // namespace
