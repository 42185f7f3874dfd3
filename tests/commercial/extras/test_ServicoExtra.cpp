// "serviço extra" driven offscreen as joão (group OPERAÇÕES, company 1) on the demo contract 1
// of Ed. Aurora: a billed extra only viewed and duplicated, rows without ISS in light red, the
// new extra's defaults, total and checks, a customer without default address, and the list
// docked in a host (CriaExtras).
#include "RegistroTeste.h"

#include "servicoExtra.h"
#include "servicoExtra_Cadastro.h"
#include "servicoExtra_Pesquisa.h"

#include "gxr_edicaoEndereco.h"
#include "kvConsultaCEP.h"
#include "kvGeocodificador.h"
#include "kvServicoExtraRegras.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace {

// Postcodes and places answered without the network.
struct TCEPLocal : IkvConsultaCEP {
    // Gives the same address whatever postcode is asked for, so a test that types 13010000 must
    // expect Avenida Brasil, Centro, Campinas, SP.
    QList<TkvEnderecoCEP> BuscarPorCEP(const QString &) override
    {
        return {{QStringLiteral("Avenida"), QStringLiteral("Brasil"), QString(), QStringLiteral("Centro"),
                 QStringLiteral("Campinas"), QStringLiteral("SP"), QStringLiteral("3509502")}};
    }
};
struct TGeoMudo : IkvGeocodificador {
    using IkvGeocodificador::IkvGeocodificador;
    // Hands back the number from ProximaBusca and does nothing more here, so a form that asks for
    // a place gets a search number but no answer from this class.
    int Busca(const QString &) override { return ProximaBusca(); }
};

// The fixture logs in as joão with fake address services. A test first opens the list, through
// AbreContrato or by its own steps, which sets Modulo and Lista; FocaItem and Fundo rely on both
// and on an open QPesquisa.
class TExtras : public TRegistroTeste<TdmCTCL_ServicoExtra, TFCTCL_ServicoExtra_Pesquisa> {
protected:
    // Does its own login instead of calling the base's SetUp. The user's key is written to FDados
    // before LogOn, and dmPrincipal is set last.
    void SetUp() override
    {
        // Both factories are in place before any form exists, so whichever form asks first already
        // gets the fakes.
        kvConsultaCEP::DefineFabrica([] { return std::make_unique<TCEPLocal>(); });
        kvGeocodificador::DefineFabrica([](QObject *poDono) { return new TGeoMudo(poDono); });
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        FpP->Aplicacao.FDados.CodUsuario = 3;
        FpP->dm->SessaoORCL->LogOn();
        // dmPrincipal only borrows the object that FpP owns, so it is good no longer than FpP is.
        dmPrincipal = FpP->dm.get();
    }
    // The base's teardown runs while the fakes are still installed. The empty factories then take
    // them out, because they are set through static calls and would otherwise outlive this test in
    // the process.
    void TearDown() override
    {
        TRegistroTeste::TearDown();
        kvConsultaCEP::DefineFabrica({});
        kvGeocodificador::DefineFabrica({});
    }
    // The contract's extras as the contract screen opens them.
    void AbreContrato()
    {
        Modulo = TdmCTCL_ServicoExtra::ExecuteContrato(1, 3, 1);
        ASSERT_NE(Modulo, nullptr);
        Lista = qobject_cast<TFCTCL_ServicoExtra_Pesquisa *>(Modulo->FormPesq());
        ASSERT_NE(Lista, nullptr);
        Lista->resize(1200, 420);
        ASSERT_TRUE(Modulo->QPesquisa->Active());
    }
    // Moves the dataset first and then the grid's current cell, since the row is worked out from
    // where the dataset ended up. RecNo counts from 1 and the model's rows from 0: record 3 is row
    // 2.
    void FocaItem(int piItem)
    {
        Foca("CODITEM", piItem);
        Lista->Grade()->setCurrentIndex(Lista->Grade()->Modelo()->IndiceDaLinha(Modulo->QPesquisa->RecNo() - 1, 0));
    }
    // Reads the colour the grid's model gives for the first column of the item's row. A row with
    // no colour of its own yields an invalid QColor, which is how the test tells a plain row from
    // a red one.
    QColor Fundo(int piItem)
    {
        Foca("CODITEM", piItem);
        return Lista->Grade()->Modelo()->IndiceDaLinha(Modulo->QPesquisa->RecNo() - 1, 0).data(Qt::BackgroundRole).value<QColor>();
    }
};

TEST_F(TExtras, FaturadoSoSeVeEDuplicaSemISSEmVermelho)
{
    AbreContrato();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 3);
    EXPECT_EQ(Fundo(3), QColor(255, 215, 215)) << "Campinas charges no rate for the item";
    EXPECT_FALSE(Fundo(2).isValid());
    // Item 1 is billed: no change or deletion, but a document to view. Item 2 is not billed: the
    // reverse. Duplicating is open to both, so it has no column here.
    const struct {
        int iItem;
        bool bAltera, bDocumento;
    } LCasos[] = {{1, false, true}, {2, true, false}};
    for (const auto &C : LCasos) {
        // The actions follow the focused row, so the focus has to move before they are read.
        FocaItem(C.iItem);
        EXPECT_EQ(Lista->ActionAlterar->isEnabled(), C.bAltera) << C.iItem;
        EXPECT_EQ(Lista->ActionApagar->isEnabled(), C.bAltera) << C.iItem;
        EXPECT_TRUE(Lista->ActionDuplicar->isEnabled()) << C.iItem;
        EXPECT_EQ(Lista->ActionVisualizarDocumento->isEnabled(), C.bDocumento) << C.iItem;
    }
    TPessoaTeste::Foto(*Lista, "extras-lista");

    // The billed one: its invoice sheet belongs to billing; a copy without invoice, next item.
    FocaItem(1);
    Lista->ActionVisualizarDocumento->trigger();
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "A ficha da nota fiscal não está disponível nesta instalação.");
    // The answer is queued before the trigger, because the confirmation comes up while the action
    // is still running.
    Roteiro.Responde(mrYes);
    Lista->ActionDuplicar->trigger();
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "Será criada uma cópia do serviço extra Vigilância adicional no salão de festas. Confirma?");
    // The highest item number is the copy just made: 4 follows the three demo items, "-" stands
    // for the null invoice, and 1850 is the total.
    EXPECT_EQ(Banco("SELECT coditem || '/' || coalesce(codnota::text, '-') || '/' || valortotal FROM gxr.ctcl_contratofatextra "
                    "WHERE codcontrato = 1 ORDER BY coditem DESC LIMIT 1")
                  .trimmed(),
              "4/-/1850");
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 4) << "the list read again";

    // "Apenas não faturados" keeps the rows without invoice.
    Lista->ActionRemoverFiltro->trigger();
    Lista->cbApenasNaoFaturados->setChecked(true);
    Lista->ActionFiltrar->trigger();
    // Of the four rows only item 1 has an invoice, so items 2 and 3 and the copy, 4, remain.
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 3);
}

TEST_F(TExtras, NovoExtraComTotalReferenciaEEndereco)
{
    AbreContrato();
    // The second function opens the form and the first one works on it while it is open, so the
    // steps run in the opposite order to how they are written.
    NaForma<TFCTCL_ServicoExtra_Cadastro>(
        [&](TFCTCL_ServicoExtra_Cadastro &F) {
            EXPECT_EQ(F.edQuantidade->value(), 1.0);
            EXPECT_EQ(F.edReferencia->text(), QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
            EXPECT_TRUE(F.edEndereco->toPlainText().contains(QStringLiteral("São Paulo"))) << "the customer's default address";
            // The number is blank until the extra is saved; the row read at the end of the test
            // has 4, the next after the three demo items.
            EXPECT_TRUE(F.edCodItem->text().isEmpty());
            // A type taxed at the head office needs no address.
            F.edServico->SetEditValue(2);
            EXPECT_EQ(F.grEndereco->title(), "Serviço será prestado na sede da prestadora");
            EXPECT_FALSE(F.btnEndereco->isVisibleTo(&F));
            // Back to type 1, to see the address group return and because the saved row is
            // expected to carry this type.
            F.edServico->SetEditValue(1);
            EXPECT_EQ(F.grEndereco->title(), "Endereço da prestação do serviço:");
            EXPECT_TRUE(F.btnEndereco->isVisibleTo(&F));
            F.edDescricao->setPlainText(QStringLiteral("Limpeza de vidros"));
            F.edTipoVenc->SetEditValue(5101);
            F.edFaturarEm->SetData(QDate(2031, 2, 10));
            // 0 × 5 and month 13 refused.
            F.edQuantidade->setValue(0);
            // The price alone is valid; it is the total, 0 × 5 = 0, that fails the check.
            F.edValor->setValue(5);
            F.edReferencia->clear();
            // Typed key by key so that the input mask judges each character. The field is left
            // without a valid month, which gives the second complaint in the same message.
            QTest::keyClicks(F.edReferencia, QStringLiteral("13/2024"));
            EXPECT_NE(F.edReferencia->text(), "13/2024") << "the mask takes no month 13";
            F.ActionGravar->trigger();
            // Fatal, because the steps below go on using the form and make sense only if the
            // refusal kept it open.
            ASSERT_TRUE(F.isVisible());
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Valor total do serviço prestado deve ser maior que zero"))
                << Roteiro.Ultima().sTexto.toStdString();
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Mês de referência não é válido.")) << Roteiro.Ultima().sTexto.toStdString();
            // 3 × 10.005 and 02/2031 go.
            F.edQuantidade->setValue(3);
            F.edValor->setValue(10.005);
            // The third decimal is kept, not rounded to cents: 3 × 10.005 = 30.015, and the saved
            // row must show the same figure.
            EXPECT_DOUBLE_EQ(F.edValorTotal->value(), 30.015);
            F.edReferencia->clear();
            QTest::keyClicks(F.edReferencia, QStringLiteral("02/2031"));
            TPessoaTeste::Foto(F, "extras-edicao");
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // concat_ws leaves nulls out, so a column that was not saved shortens the text and fails the
    // comparison. São Paulo comes from the customer's default address, which the test never edits.
    EXPECT_EQ(Banco("SELECT concat_ws('|', coditem, valortotal, referencia, endcidade, codservico) FROM gxr.ctcl_contratofatextra "
                    "WHERE codcontrato = 1 AND descricao = 'Limpeza de vidros'")
                  .trimmed(),
              "4|30.015|02/2031|São Paulo|1");
}

TEST_F(TExtras, ClienteSemEnderecoPadraoAvisaEGravaComODialogo)
{
    // Done before the list opens, so that the new extra finds no default address for customer 3.
    Banco("UPDATE gxr.glb_pessoaendereco SET conspadrao = 0 WHERE codpessoa = 3");
    AbreContrato();
    NaForma<TFCTCL_ServicoExtra_Cadastro>(
        [&](TFCTCL_ServicoExtra_Cadastro &F) {
            EXPECT_TRUE(F.edEndereco->toPlainText().trimmed().isEmpty());
            F.edServico->SetEditValue(1);
            F.edDescricao->setPlainText(QStringLiteral("Vigilância em inventário"));
            F.edTipoVenc->SetEditValue(5101);
            F.edFaturarEm->SetData(QDate(2031, 2, 10));
            // The quantity stays at its default of 1, so the total is 200 and passes the check for
            // a total above zero.
            F.edValor->setValue(200);
            // The same pattern nested: the click opens the address dialog, and the first function
            // fills it in while the extra's form waits behind it.
            TPessoaTeste::NaJanela<TFgxr_edicao_endereco>(
                [&](TFgxr_edicao_endereco &D) {
                    // The postcode is looked up when its field loses focus, which only an
                    // active window reports.
                    QApplication::setActiveWindow(&D);
                    D.edCEP->setFocus();
                    QTest::keyClicks(D.edCEP, QStringLiteral("13010000"));
                    // Moving to the number takes the focus off the postcode, which starts the
                    // lookup that TCEPLocal answers.
                    D.edNumero->setFocus();
                    QTest::keyClicks(D.edNumero, QStringLiteral("900"));
                    // Takes the focus off the number as well, and the pending events are then
                    // handled before the save button is clicked.
                    D.edLogradouro->setFocus();
                    QApplication::processEvents();
                    D.btnGravar->click();
                },
                [&] { F.btnEndereco->click(); });
            EXPECT_TRUE(F.edEndereco->toPlainText().contains(QStringLiteral("Campinas"))) << F.edEndereco->toPlainText().toStdString();
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // Fatal, since first() may not be called on an empty list. The warning is looked for in the
    // first message, as later steps may add others.
    ASSERT_FALSE(Roteiro.Mensagens().isEmpty());
    EXPECT_TRUE(Roteiro.Mensagens().first().sTexto.trimmed().startsWith(kvServicoExtraRegras::CsTituloSemEndereco))
        << Roteiro.Mensagens().first().sTexto.toStdString();
    // The street is stored in capitals and without its type, "BRASIL" from "Avenida" and "Brasil",
    // while the city keeps its spelling.
    EXPECT_EQ(Banco("SELECT concat_ws('|', endlogradouro, numero, endcidade, endestado) FROM gxr.ctcl_contratofatextra "
                    "WHERE descricao = 'Vigilância em inventário'")
                  .trimmed(),
              "BRASIL|900|Campinas|SP");
}

// From the menu, without a contract: the extras of joão's companies, none included; a row's
// pickers follow its own contract's company.
TEST_F(TExtras, PeloMenuSemContrato)
{
    // An extra under a contract of another company, there only to be left out: the count below
    // must stay at joão's three.
    Banco("INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto) VALUES (91, 5);"
          "INSERT INTO gxr.ctcl_contratofatextra (codcontrato, codservico, descricao, quantidade, valor) "
          "VALUES (91, 1, 'Extra da empresa dois', 1, 1)");
    // The module is created by its class name and comes back as the base type; the cast gives null
    // if it is of another class, which the assertion catches.
    Modulo = qobject_cast<TdmCTCL_ServicoExtra *>(
        T_DMBase::ExecuteDock(QStringLiteral("TdmCTCL_ServicoExtra"), 394, QString(), QString(), false, false));
    ASSERT_NE(Modulo, nullptr);
    Modulo->FinalizaApresentacao(true);
    Lista = qobject_cast<TFCTCL_ServicoExtra_Pesquisa *>(Modulo->FormPesq());
    ASSERT_NE(Lista, nullptr);
    Lista->ActionFiltrar->trigger();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 3) << "company 2's extra is not joão's";
    // No contract is chosen here for a new extra to belong to.
    EXPECT_FALSE(Lista->ActionNovo->isEnabled());
    // Item 2 is not billed, so it can be opened for change; item 1 would have the action disabled.
    FocaItem(2);
    NaForma<TFCTCL_ServicoExtra_Cadastro>(
        [&](TFCTCL_ServicoExtra_Cadastro &F) {
            ASSERT_TRUE(F.edServico->Abrir(kvfaAbrir));
            EXPECT_EQ(F.edServico->DataSetPesquisa()->RecordCount(), 2) << "the types of company 1";
        },
        [&] { Lista->ActionAlterar->trigger(); });
}

// The service-order screen docks the list: the same filter keeps the module and its list, only
// the read-only flag follows; another filter replaces it; each new row goes to the host's handler.
TEST_F(TExtras, EmbutidoNoAnfitriao)
{
    QWidget LLocal;
    LLocal.resize(1000, 400);
    // Carries the current module from one CriaExtras call to the next: the first call fills it,
    // and later calls receive it along with the filter they want.
    QPointer<T_dmGeral> LpDono;
    int LiNovos = 0;
    // Stands in for the host's handler: it counts its calls and writes to the new row, so the test
    // can see both that it ran and that it got the right dataset.
    const auto LNovo = [&LiNovos](TkvOracleDataSet *poDados) {
        ++LiNovos;
        poDados->FieldByName(QStringLiteral("SOLICITACAO")).SetValue(QStringLiteral("OS 77"));
    };
    TdmCTCL_ServicoExtra *LpPrimeiro =
        TdmCTCL_ServicoExtra::CriaExtras(nullptr, LNovo, &LLocal, QStringLiteral("CODContrato = 1"), false, 77, LpDono);
    ASSERT_NE(LpPrimeiro, nullptr);
    EXPECT_EQ(LpDono.data(), LpPrimeiro);
    EXPECT_EQ(LpPrimeiro->QPesquisa->RecordCount(), 3);
    EXPECT_TRUE(LpPrimeiro->FormPesq()->isVisibleTo(&LLocal));
    EXPECT_TRUE(qobject_cast<T_FormSemPesquisa *>(LpPrimeiro->FormPesq())->FiltroRecolhido());
    EXPECT_FALSE(LpPrimeiro->BloqueiaEdicao());
    // Leaves the first row on purpose, so that RecNo 3 after the next call shows the list was not
    // read again from the top.
    LpPrimeiro->QPesquisa->Last();
    EXPECT_EQ(TdmCTCL_ServicoExtra::CriaExtras(nullptr, LNovo, &LLocal, QStringLiteral("CODContrato = 1"), true, 77, LpDono),
              LpPrimeiro);
    EXPECT_TRUE(LpPrimeiro->BloqueiaEdicao());
    EXPECT_EQ(LpPrimeiro->QPesquisa->RecNo(), 3) << "the same list, where it was";
    LpPrimeiro->QPesquisa->Append();
    EXPECT_EQ(LiNovos, 1);
    EXPECT_EQ(LpPrimeiro->QPesquisa->FieldByName(QStringLiteral("SOLICITACAO")).AsString(), "OS 77");
    // Drops the row before the next call replaces the module, so no unsaved row is pending.
    LpPrimeiro->QPesquisa->Cancel();

    // A QPointer turns null when its object is deleted. Comparing addresses would prove nothing,
    // as the new module could be placed where the old one was.
    const QPointer<TdmCTCL_ServicoExtra> LpAntigo(LpPrimeiro);
    TdmCTCL_ServicoExtra *LpSegundo =
        TdmCTCL_ServicoExtra::CriaExtras(nullptr, LNovo, &LLocal, QStringLiteral("CODContrato = 2"), false, 78, LpDono);
    EXPECT_TRUE(LpAntigo.isNull()) << "another filter frees the module";
    ASSERT_NE(LpSegundo, nullptr);
    EXPECT_EQ(LpSegundo->QPesquisa->RecordCount(), 0);
    EXPECT_FALSE(LpSegundo->BloqueiaEdicao());
    // The new module holds the 78 of its own call, not the 77 given to the one before.
    EXPECT_EQ(LpSegundo->FvIDOS, QVariant(78));
}

}  // namespace
