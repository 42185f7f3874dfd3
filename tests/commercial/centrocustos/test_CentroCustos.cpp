// "Centros de Custos" driven offscreen as joão (company 1, group OPERAÇÕES): "Inativar" with
// its question, a new cost centre whose customer brings state and city, with a purchase
// region stored under its new key, the centraliser list, and the code rule of the setting.
// Screenshots go to capturas/ in the build folder.
#include "PessoaTeste.h"

#include "centrodecustos.h"
#include "centrodecustos_Cadastro.h"
#include "centrodecustos_Pesquisa.h"
#include "centrodecustos_Regiao.h"

#include "FORMBaseCadastro.h"
#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives the list, the entry form and the region form through their own actions, then checks with
// SQL what was stored. SetUp logs on, opens the module and keeps plain pointers to it and to its
// list. A test puts the list's cursor on a record with Foca and triggers an action that works on
// that record. NaForma pairs the action that opens the entry form with a callback that fills or
// checks it, and leaves the form afterwards. Roteiro must be given the answer to a question before
// the action that asks it.
class TCentroCustos : public ::testing::Test {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        // The user's key is looked up by login, so the test depends on no fixed number.
        FpP->Aplicacao.FDados.CodUsuario =
            FpP->Psql(QStringLiteral("SELECT codusuario FROM gxr.glb_usuario WHERE login = 'joao'")).toInt();
        FpP->dm->SessaoORCL->LogOn();
        dmPrincipal = FpP->dm.get();
        // The module is created by class name and comes back as its base type. If the cast gives
        // null, the assertion ends SetUp and GoogleTest skips the test body, so the tests use
        // Modulo and Lista without checking them.
        Modulo = qobject_cast<TdmCTCL_centrodecustos *>(
            T_DMBase::ExecuteDock(QStringLiteral("TdmCTCL_centrodecustos"), 69, QString(), QString(), false, false));
        ASSERT_NE(Modulo, nullptr);
        Modulo->FinalizaApresentacao(true);
        Lista = qobject_cast<TFCTCL_centrodecustos *>(Modulo->FormPesq());
        ASSERT_NE(Lista, nullptr);
        Lista->resize(1300, 420);
        // Fills the list with the filter as the form opens it; Foca searches these rows.
        Lista->ActionFiltrar->trigger();
    }
    void TearDown() override
    {
        // The modules go first, while the main module and its session still exist. Modulo and
        // Lista are not valid after this loop.
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }
    QString Banco(const QString &psSQL) const { return FpP->Psql(psSQL); }
    void NaForma(const std::function<void(TFCTCL_centrodecusto_Cadastro &)> &pNaForma, const std::function<void()> &pAcao)
    {
        TPessoaTeste::NaJanela<TFCTCL_centrodecusto_Cadastro>(
            [&](TFCTCL_centrodecusto_Cadastro &F) {
                // The callback may save and so close the form. QPointer turns null when the form
                // is destroyed, so each later step can check it before use.
                const QPointer<TFCTCL_centrodecusto_Cadastro> LpForm(&F);
                pNaForma(F);
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionCancelar->trigger();
                // Cancelling may itself close the form, so the check is repeated.
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionRetornar->trigger();
            },
            pAcao);
    }
    static void Foto(QWidget &F, const char *psNome)
    {
        // Entry forms are photographed at their minimum size, the tightest layout they allow;
        // other windows keep the size they have.
        if (qobject_cast<T_FormCadastro *>(&F)) {
            F.showNormal();
            F.resize(F.minimumSize());
        }
        TPessoaTeste::Foto(F, psNome);
    }
    // Looks for the code the user sees (codcc), not the key codccusto, and leaves the cursor on
    // the row found for the action that follows. When the code is not listed, it returns false
    // with the cursor at the end.
    bool Foca(qint64 piCodCC)
    {
        TkvOracleDataSet &LDados = *Modulo->QPesquisa;
        for (LDados.First(); !LDados.Eof(); LDados.Next())
            if (LDados.FieldByName(QStringLiteral("CODCC")).AsInteger() == piCodCC)
                return true;
        return false;
    }
    // The texts of a lookup's list, in order.
    static QStringList Itens(TkvComboBoxLookupComum &pLookup)
    {
        // The lookup is opened first so that its dataset holds the rows to read.
        pLookup.Abrir(kvfaAbrir);
        QStringList LslItens;
        TkvOracleDataSet *LpDados = pLookup.DataSetPesquisa();
        for (LpDados->First(); !LpDados->Eof(); LpDados->Next())
            LslItens << LpDados->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return LslItens;
    }

    std::unique_ptr<TPrincipalTeste> FpP;
    TkvRoteiroMensagens Roteiro;
    TdmCTCL_centrodecustos *Modulo = nullptr;
    TFCTCL_centrodecustos *Lista = nullptr;
};

TEST_F(TCentroCustos, InativarPerguntaESaiDaListaDosAtivos)
{
    EXPECT_EQ(Lista->cbSituacao->TextoExibido(), "ATIVO");
    Foto(*Lista, "centrocustos-lista");
    EXPECT_FALSE(Foca(103)) << "an inactive cost centre is not listed";
    EXPECT_FALSE(Foca(201)) << "another company's";
    ASSERT_TRUE(Foca(101));
    Roteiro.Responde(mrYes);
    EXPECT_TRUE(Modulo->Inativar());
    EXPECT_EQ(Roteiro.Ultima().sTexto, "INATIVAR CENTRO DE CUSTO\n\nConfirma inativação do centro de custo 101 - ED. AURORA - PORTARIA?");
    // Situation 17 no longer matches the ATIVO filter, so the row leaves the list and the next
    // Foca fails.
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao FROM gxr.cct_ccusto WHERE codcc = 101")), "17");
    EXPECT_FALSE(Foca(101));
    // Answered no, nothing changes.
    ASSERT_TRUE(Foca(104));
    Roteiro.Responde(mrNo);
    EXPECT_FALSE(Modulo->Inativar());
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao FROM gxr.cct_ccusto WHERE codcc = 104")), "15");
}

// The customer fills state and city and the cursor moves to the complement; another state
// clears the city; a region picked in the region form is stored under the new key.
TEST_F(TCentroCustos, NovoCentroDeCustoComClienteERegiao)
{
    NaForma(
        [&](TFCTCL_centrodecusto_Cadastro &F) {
            EXPECT_FALSE(F.edCodCC->isReadOnly()) << "setting 0: the code is typed";
            EXPECT_TRUE(F.edNo->isEnabled());
            EXPECT_EQ(F.edSituacao->Texto(), "ATIVO");
            F.edCliente->SetEditValue(3);
            EXPECT_EQ(F.edEstado->EditValue().toInt(), 35);
            EXPECT_EQ(F.edCidade->EditValue().toInt(), 3550308);
            EXPECT_EQ(F.edCidade->Texto(), "São Paulo");
            F.edEstado->SetEditValue(33);
            EXPECT_TRUE(F.edCidade->EditValue().isNull()) << "another state clears the city";
            // State before city: a change of state clears the city, so the reverse order would
            // lose 3509502.
            F.edEstado->SetEditValue(35);
            F.edCidade->SetEditValue(3509502);
            F.edCodCC->setText(QStringLiteral("650"));
            QTest::keyClicks(F.edComplemento, QStringLiteral("RECEPÇÃO"));
            F.edEmpresa->SetEditValue(1);
            F.edRota->SetEditValue(2);
            // the centraliser: active cost centres without one of their own, of joão's company
            EXPECT_EQ(Itens(*F.edCentralizador), (QStringList{"101 - ED. AURORA - PORTARIA", "104 - SEDE"}));
            // The region form opens on top of the entry form, so this call is nested inside the
            // outer form's callback.
            TPessoaTeste::NaJanela<TFCTCL_centrosdeCustos_Regiao>(
                [](TFCTCL_centrosdeCustos_Regiao &R) {
                    R.edRegiao->SetEditValue(3);
                    R.btnConfirmar->click();
                },
                [&] { F.btnIncluirRegiao->click(); });
            // The region waits in the dataset, because the new cost centre has no key before the
            // save.
            EXPECT_EQ(Modulo->QRegiaoCompra->RecordCount(), 1);
            Foto(F, "centrocustos-inclusao");
            F.ActionGravar->trigger();
            // A form that is gone from the screen counts as saved too. On failure the last message
            // is printed on one line, with bars for its line breaks.
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << QString(Roteiro.Ultima().sTexto).replace(QLatin1Char('\n'), QLatin1Char('|')).toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // concat_ws skips nulls, so a missing value would shorten the text and fail the comparison.
    // The city is 3509502, chosen by hand, not the customer's 3550308.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', c.descrccusto, c.codcliente, c.codestadocidade, c.codrota,"
                                   " (SELECT string_agg(r.codregiaocompra::text, ',') FROM gxr.cpro_regiaocompraccusto r"
                                   "   WHERE r.codccusto = c.codccusto)) FROM gxr.cct_ccusto c WHERE c.codcc = 650")),
              "RECEPÇÃO|3|3509502|2|3");
}

// CCUSTO/CODCC.AUTOMATICO: "1" read-only and may stay empty (the database numbers it); any
// other value but "0" read-only and required.
TEST_F(TCentroCustos, CodigoConformeAConfiguracao)
{
    const struct {
        const char *sValor;
        bool bSomenteLeitura, bPodeVazio;
    } LaCasos[] = {{"1", true, true}, {"2", true, false}};
    // The setting is changed before each form opens, so the form has to read it anew every time.
    // The value "0" is covered by the test above.
    for (const auto &C : LaCasos) {
        Banco(QStringLiteral("UPDATE gxr.glb_config SET valorchave = '%1' WHERE secaochave = 'CCUSTO_CODCC.AUTOMATICO'")
                  .arg(QLatin1String(C.sValor)));
        NaForma(
            [&](TFCTCL_centrodecusto_Cadastro &F) {
                EXPECT_EQ(F.edCodCC->isReadOnly(), C.bSomenteLeitura) << C.sValor;
                EXPECT_EQ(F.edCodCC->Validador().PodeVazio(), C.bPodeVazio) << C.sValor;
            },
            [&] { Lista->ActionNovo->trigger(); });
    }
    // With "1" a new cost centre saves without a code and gets the next one.
    Banco(QStringLiteral("UPDATE gxr.glb_config SET valorchave = '1' WHERE secaochave = 'CCUSTO_CODCC.AUTOMATICO'"));
    NaForma(
        [&](TFCTCL_centrodecusto_Cadastro &F) {
            F.edCliente->SetEditValue(3);
            QTest::keyClicks(F.edComplemento, QStringLiteral("DEPÓSITO"));
            F.edEmpresa->SetEditValue(1);
            F.edRota->SetEditValue(1);
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The demo's highest code is 202, of another company, so the next one is 203: the numbering
    // runs across companies. The city was not set here; it came with customer 3.
    EXPECT_EQ(Banco(QStringLiteral("SELECT codcc || '|' || codestadocidade FROM gxr.cct_ccusto WHERE descrccusto = 'DEPÓSITO'")),
              "203|3550308");
    // A change opens with its data, the node picker closed.
    ASSERT_TRUE(Foca(102));
    NaForma(
        [&](TFCTCL_centrodecusto_Cadastro &F) {
            EXPECT_FALSE(F.edNo->isEnabled());
            // Only the end of the text is compared, the node's classification and name.
            EXPECT_TRUE(F.edNo->Texto().endsWith("01.01.01 Zona Sul")) << F.edNo->Texto().toStdString();
            // The centraliser is held by its key: 1 is the cost centre with code 101.
            EXPECT_EQ(F.edCentralizador->EditValue().toInt(), 1);
            EXPECT_EQ(F.edCidade->Texto(), "São Paulo");
            // The region already stored for this cost centre is loaded with it.
            EXPECT_EQ(Modulo->QRegiaoCompra->RecordCount(), 1);
            Foto(F, "centrocustos-edicao");
        },
        [&] { Lista->ActionAlterar->trigger(); });
}

}  // namespace
