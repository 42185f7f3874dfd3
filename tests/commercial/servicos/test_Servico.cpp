// "Serviços" driven offscreen as the demo users: a new type shows its defaults and the
// reduction texts' rule; a type saved with its companies, municipality code, ledger accounts
// and union in one transaction; a refusal keeps none of it and the form and its lists as
// they were; a cancelled form's union link is never written; deletes refused or written.
// Screenshots go to capturas/ in the build folder.
#include "RegistroTeste.h"

#include "Servico.h"
#include "Servico_Cadastro.h"
#include "Servico_CadastroDetalhe.h"
#include "Servico_CadastroEmpresa.h"
#include "Servico_CadastroSindicato.h"
#include "Servico_Pesquisa.h"

#include "FORMBaseCadastro.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class TTiposServico : public TRegistroTeste<TdmCTCL_Servico, TFCTCL_Servico> {
protected:
    void AbreComo(const char *psLogin)
    {
        FpP = std::make_unique<TPrincipalTeste>(QLatin1String(psLogin), false);
        AbreLista(QLatin1String(psLogin), "TdmCTCL_Servico", 393, QSize(1100, 400));
    }
    // Runs pNaForma in the main form that pAcao opens (left open: cancelled).
    void NoTipo(const std::function<void(TFCTCL_Servico_Cadastro &)> &pNaForma, const std::function<void()> &pAcao)
    {
        NaForma<TFCTCL_Servico_Cadastro>(pNaForma, pAcao);
    }
    // The keys a lookup offers.
    static QStringList Codigos(TkvComboBoxLookupComum &pLookup)
    {
        pLookup.Abrir(kvfaAbrir);
        QStringList LslCodigos;
        TkvOracleDataSet *LpDados = pLookup.DataSetPesquisa();
        for (LpDados->First(); !LpDados->Eof(); LpDados->Next())
            LslCodigos << LpDados->FieldByName(QStringLiteral("CODIGO")).AsString();
        return LslCodigos;
    }
    // The account of the billing event on row piLinha of the accounts' grid.
    void Conta(TFCTCL_Servico_Cadastro &F, int piLinha, int piConta)
    {
        Modulo->QCtbServ->SetRecNo(piLinha);
        Detalhe<TFCTCL_Servico_CadastroConta>(F.btnAlterarConta, [&](TFCTCL_Servico_CadastroConta &C) {
            C.edConta->SetEditValue(piConta);
        });
    }
    void Sindicato(TFCTCL_Servico_Cadastro &F)
    {
        Detalhe<TFCTCL_Servico_CadastroSindicato>(F.btnIncluirSindicato, [](TFCTCL_Servico_CadastroSindicato &S) {
            S.edSindicato->SetEditValue(1);
        });
    }
    static void Descreve(TFCTCL_Servico_Cadastro &F, const QString &psNome)
    {
        QTest::keyClicks(F.edNomeServico, psNome);
        F.edTextoNota->setText(QStringLiteral("Serviços de ") + psNome.toLower());
        F.edCodLCP116->SetEditValue(710);
        F.edServicoReinf->SetEditValue(1);
        F.edTextoReducaoBaseINSS->setPlainText(QStringLiteral("Base reduzida pelos materiais fornecidos"));
        F.edTextoReducaoBeneficios->setPlainText(QStringLiteral("Base reduzida pelos benefícios fornecidos"));
    }
    // The details stored for the type of the condition on s: companies, municipality codes, ledger
    // accounts and unions.
    std::string Gravado(const QString &psCondicao)
    {
        return Banco(QStringLiteral(
                         "SELECT concat_ws(' / ', (SELECT string_agg(e.codempresa || ':' || coalesce(e.percretencao::text, ''), ','"
                         " ORDER BY e.codempresa) FROM gxr.ctcl_servicoempresa e WHERE e.codservico = s.codservico),"
                         " (SELECT string_agg(concat_ws('|', m.codestadocidade, m.itemlista, m.codcnae, m.codtributacao), ',')"
                         "   FROM gxr.ctcl_servicomunicipio m WHERE m.codservico = s.codservico),"
                         " (SELECT string_agg(c.constipoctb || ':' || c.codplanoconta, ',' ORDER BY c.constipoctb)"
                         "   FROM gxr.ctcl_servicoctb c WHERE c.codservico = s.codservico),"
                         " (SELECT string_agg(u.codsindicato::text, ',') FROM gxr.rhu_sindicatoservico u"
                         "   WHERE u.codservico = s.codservico))"
                         " FROM gxr.ctcl_servico s WHERE %1")
                         .arg(psCondicao))
            .trimmed()
            .toStdString();
    }
    // The main form at its own size (the offscreen screen is smaller).
    static void Foto(QWidget &F, const char *psNome)
    {
        if (qobject_cast<TFCTCL_Servico_Cadastro *>(&F)) {
            F.showNormal();
            F.resize(F.minimumSize());
        }
        TPessoaTeste::Foto(F, psNome);
    }
    QString Ultima() const { return QString(Roteiro.Ultima().sTexto).replace(QLatin1Char('\n'), QLatin1Char('|')); }
};

// The defaults of a new type; with INSS withheld both reduction texts are asked for, with
// rate 0 none is.
TEST_F(TTiposServico, NovoTipoComPadroesETextosDeReducao)
{
    AbreComo("joao");
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            const QPointer<TFCTCL_Servico_Cadastro> LpForm(&F);
            EXPECT_EQ(F.edCodServico->text(), "-1");
            EXPECT_EQ(F.edPercINSS->value(), 11.0);
            EXPECT_EQ(F.edPercIRRF->value(), 1.0);
            EXPECT_EQ(F.edBaseIR->EditValue().toInt(), 1);
            EXPECT_EQ(F.cbCalcSocial->Valor(), "1");
            EXPECT_EQ(F.cbLiberadoOS->Valor(), "1");
            EXPECT_EQ(F.cbFixarMatriz->Valor(), "0");
            EXPECT_EQ(F.cbISSSemDeducao->Valor(), "0");
            EXPECT_EQ(F.edCSTPIS->EditValue().toInt(), 300);
            EXPECT_EQ(F.edCSTCOFINS->EditValue().toInt(), 300);
            EXPECT_TRUE(F.edCSTPIS->Texto().startsWith("01 - ")) << F.edCSTPIS->Texto().toStdString();
            EXPECT_EQ(Modulo->QCtbServ->RecordCount(), 12) << "one row per billing event";
            // Only list items that are no group are offered.
            EXPECT_EQ(Codigos(*F.edCodLCP116), (QStringList{"710", "1102", "1703"}));
            QTest::keyClicks(F.edNomeServico, QStringLiteral("JARDINAGEM"));
            F.edTextoNota->setText(QStringLiteral("Serviços de jardinagem"));
            F.edCodLCP116->SetEditValue(710);
            F.edServicoReinf->SetEditValue(1);
            Foto(F, "servico-inclusao");
            F.ActionGravar->trigger();
            ASSERT_TRUE(LpForm && LpForm->isVisible());
            EXPECT_TRUE(Ultima().contains(TFCTCL_Servico_Cadastro::CsMsgReducaoMateriais)) << Ultima().toStdString();
            EXPECT_TRUE(Ultima().contains(TFCTCL_Servico_Cadastro::CsMsgReducaoBeneficios)) << Ultima().toStdString();
            F.edTextoReducaoBaseINSS->setPlainText(QStringLiteral("Base reduzida pelos materiais"));
            F.ActionGravar->trigger();
            ASSERT_TRUE(LpForm && LpForm->isVisible());
            EXPECT_FALSE(Ultima().contains(TFCTCL_Servico_Cadastro::CsMsgReducaoMateriais)) << Ultima().toStdString();
            EXPECT_TRUE(Ultima().contains(TFCTCL_Servico_Cadastro::CsMsgReducaoBeneficios)) << Ultima().toStdString();
            // Nothing withheld: nothing to reduce.
            F.edPercINSS->setValue(0);
            F.ActionGravar->trigger();
            EXPECT_TRUE(!LpForm || LpForm->Gravou() || !LpForm->isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', nomeservico, percinss, percirrf, conscstpis, consliberadoos, codlcp116,"
                                   " idservicoreinf, consbaseir) FROM gxr.ctcl_servico WHERE codservico > 100"))
                  .trimmed(),
              "JARDINAGEM|0|1|300|1|710|1|1");
}

// Two companies (the second picker no longer offers the first), a municipality code, three
// ledger accounts and a union, all written with the type in one save.
TEST_F(TTiposServico, NovoTipoComDetalhesNumaGravacao)
{
    AbreComo("admin");
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            Descreve(F, QStringLiteral("FACILITIES"));
            Detalhe<TFCTCL_Servico_CadastroEmpresa>(F.btnIncluirEmpresa, [&](TFCTCL_Servico_CadastroEmpresa &E) {
                EXPECT_EQ(Codigos(*E.edEmpresa), (QStringList{"1", "2"}));
                E.edEmpresa->SetEditValue(1);
                E.edPercRetencao->setValue(2.5);
            });
            Detalhe<TFCTCL_Servico_CadastroEmpresa>(F.btnIncluirEmpresa, [&](TFCTCL_Servico_CadastroEmpresa &E) {
                EXPECT_EQ(Codigos(*E.edEmpresa), QStringList{"2"}) << "a company already in the grid is refused";
                E.edEmpresa->SetEditValue(2);
                Foto(E, "servico-empresa");
            });
            Detalhe<TFCTCL_Servico_CadastroMunicipio>(F.btnIncluirMunicipio, [](TFCTCL_Servico_CadastroMunicipio &M) {
                M.edCidade->SetEditValue(3550308);
                M.edItemLista->setText(QStringLiteral("7.10"));
                M.edCodCNAE->setText(QStringLiteral("8121400"));
                M.edCodTributacao->setText(QStringLiteral("712"));
                M.edTextoServicoNota->setText(QStringLiteral("Limpeza e conservação predial"));
            });
            Conta(F, 1, 1004);
            Conta(F, 2, 1001);
            Conta(F, 7, 1006);
            Sindicato(F);
            EXPECT_EQ(Modulo->QServCidade->FieldByName(QStringLiteral("MUNICIPIO")).AsString(), "São Paulo - SP");
            EXPECT_EQ(Modulo->QCtbServ->FieldByName(QStringLiteral("V_DESCRCONTA")).AsString(), "Despesas administrativas");
            F.pcDetalhes->setCurrentIndex(2);
            Foto(F, "servico-detalhes");
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Gravado(QStringLiteral("s.nomeservico = 'FACILITIES'")), "1:2.5,2: / 3550308|7.10|8121400|712 / 4501:1004,4502:1001,4507:1006 / 1");
}

// An account the server refuses: none of the type is stored, the form keeps what was typed
// (a new type still), its lists keep their rows; corrected, the same save goes through once.
TEST_F(TTiposServico, RecusaNaoGravaNadaEMantemOFormulario)
{
    AbreComo("joao");
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            const QPointer<TFCTCL_Servico_Cadastro> LpForm(&F);
            Descreve(F, QStringLiteral("ZELADORIA"));
            Detalhe<TFCTCL_Servico_CadastroEmpresa>(F.btnIncluirEmpresa, [](TFCTCL_Servico_CadastroEmpresa &E) {
                E.edEmpresa->SetEditValue(1);
            });
            Sindicato(F);
            Conta(F, 1, 1004);
            // Meanwhile the account lost its short code.
            Banco(QStringLiteral("UPDATE gxr.ctb_planoconta SET codresumido = NULL WHERE codplanoconta = 1004"));
            F.ActionGravar->trigger();
            ASSERT_TRUE(LpForm && LpForm->isVisible());
            EXPECT_TRUE(Ultima().contains("não tem código reduzido")) << Ultima().toStdString();
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.ctcl_servico WHERE codservico > 100")), "0");
            EXPECT_EQ(Banco(QStringLiteral("SELECT (SELECT count(*) FROM gxr.ctcl_servicoempresa WHERE codservico > 100)"
                                           " + (SELECT count(*) FROM gxr.rhu_sindicatoservico WHERE codservico > 100)"
                                           " + (SELECT count(*) FROM gxr.ctcl_servicoctb WHERE codservico > 100)")),
                      "0");
            EXPECT_EQ(F.edNomeServico->text(), "ZELADORIA");
            EXPECT_EQ(F.edCodServico->text(), "-1");
            EXPECT_EQ(Modulo->QEmpresas->RecordCount(), 1);
            EXPECT_EQ(Modulo->QSindicatos->RecordCount(), 1);
            EXPECT_TRUE(Modulo->QCtbServ->UpdatesPending());
            Banco(QStringLiteral("UPDATE gxr.ctb_planoconta SET codresumido = 31 WHERE codplanoconta = 1004"));
            F.ActionGravar->trigger();
            EXPECT_TRUE(!LpForm || LpForm->Gravou() || !LpForm->isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.ctcl_servico WHERE codservico > 100")), "1");
    EXPECT_EQ(Gravado(QStringLiteral("s.nomeservico = 'ZELADORIA'")), "1: / 4501:1004 / 1");
}

// A union linked in a form that is then cancelled is not written, not even by the next save
// of another type on the same session.
TEST_F(TTiposServico, SindicatoDeFormularioCanceladoNaoEGravado)
{
    AbreComo("joao");
    Foca("CODSERVICO", 2);
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            Sindicato(F);
            EXPECT_EQ(Modulo->QSindicatos->RecordCount(), 1);
            F.ActionCancelar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    Foca("CODSERVICO", 1);
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            EXPECT_EQ(Modulo->QSindicatos->RecordCount(), 1) << "type 1's own union";
            F.edTextoNota->setText(QStringLiteral("Vigilância patrimonial armada"));
            F.edTextoReducaoBaseINSS->setPlainText(QStringLiteral("Materiais"));
            F.edTextoReducaoBeneficios->setPlainText(QStringLiteral("Benefícios"));
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT textonota FROM gxr.ctcl_servico WHERE codservico = 1")), "Vigilância patrimonial armada");
    EXPECT_EQ(Banco(QStringLiteral("SELECT string_agg(codsindicato || ':' || codservico, ',' ORDER BY codservico)"
                                   " FROM gxr.rhu_sindicatoservico")),
              "1:1");
}

// A company and a union removed in their forms go with the type's save.
TEST_F(TTiposServico, EmpresaESindicatoExcluidosNaGravacao)
{
    AbreComo("joao");
    Foca("CODSERVICO", 1);
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            Roteiro.Responde(mrYes).Responde(mrYes);
            TPessoaTeste::NaJanela<TFCTCL_Servico_CadastroEmpresa>(
                [](TFCTCL_Servico_CadastroEmpresa &D) { D.ActionExcluir->trigger(); }, [&] { F.btnExcluirEmpresa->click(); });
            TPessoaTeste::NaJanela<TFCTCL_Servico_CadastroSindicato>(
                [](TFCTCL_Servico_CadastroSindicato &D) { D.ActionExcluir->trigger(); }, [&] { F.btnExcluirSindicato->click(); });
            EXPECT_EQ(Modulo->QEmpresas->RecordCount(), 0);
            EXPECT_EQ(Modulo->QSindicatos->RecordCount(), 0);
            EXPECT_EQ(Gravado(QStringLiteral("s.codservico = 1")), "1: / 4501:1001 / 1") << "nothing written before the save";
            F.edTextoReducaoBaseINSS->setPlainText(QStringLiteral("Materiais"));
            F.edTextoReducaoBeneficios->setPlainText(QStringLiteral("Benefícios"));
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Gravado(QStringLiteral("s.codservico = 1")), "4501:1001");
}

// The delete form shows the type read only; a type in use is refused in Portuguese and kept,
// an unused one is deleted.
TEST_F(TTiposServico, ExclusaoRecusadaEmUsoEGravadaSemUso)
{
    AbreComo("joao");
    Foca("CODSERVICO", 1);
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            EXPECT_FALSE(F.grpFiscal->isEnabled());
            EXPECT_FALSE(F.grpINSS->isEnabled());
            EXPECT_FALSE(F.btnIncluirEmpresa->isEnabled());
            EXPECT_TRUE(F.grEmpresas->SomenteLeitura());
            EXPECT_TRUE(F.pcDetalhes->isEnabled()) << "the tabs may be browsed";
            EXPECT_EQ(Modulo->QEmpresas->RecordCount(), 1);
            Foto(F, "servico-exclusao");
            Roteiro.Responde(mrYes);
            F.ActionExcluir->trigger();
            EXPECT_TRUE(F.isVisible());
            EXPECT_TRUE(Ultima().contains("está em uso")) << Ultima().toStdString();
        },
        [&] { Lista->ActionApagar->trigger(); });
    Foca("CODSERVICO", 3);
    NoTipo(
        [&](TFCTCL_Servico_Cadastro &F) {
            Roteiro.Responde(mrYes);
            F.ActionExcluir->trigger();
        },
        [&] { Lista->ActionApagar->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT string_agg(codservico::text, ',' ORDER BY codservico) FROM gxr.ctcl_servico")), "1,2");
}

}  // namespace
