// "Contratos com Clientes" driven offscreen as joão (company 1, group OPERAÇÕES with the list
// and its actions) on the demo contract 1 "2026/001" of Ed. Aurora: the indicator columns
// with their footer sums, the situation filter, a new contract's defaults and checks, the
// division saved with the contract, "Adicionar filiais", closing and reactivation, and the
// validation. Screenshots go to capturas/ in the build folder.
#include "ImprimeQt.h"
#include "RegistroTeste.h"

#include "contratoCliente.h"
#include "contratoCliente_Cadastro.h"
#include "contratoCliente_Pesquisa.h"
#include "contratoDivVerba.h"
#include "contratoEncerrar.h"

#include "KOVACheckComboBox.h"
#include "KOVAControleAcesso.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRodapeGrade.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QPushButton>

namespace {

class TContratos : public TRegistroTeste<TdmCTCL_Contratos, TFCTCL_Contratos> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        // Contract 1's sheets are the tests' own (the demo's work-posts sheet left out).
        Banco("DELETE FROM gxr.ctcl_planilha WHERE codcontrato = 1");
    }
    // The list as joão opens it, the screens' access control active (his own grants).
    void Abre()
    {
        AbreLista(QStringLiteral("joao"), "TdmCTCL_Contratos", 396, QSize(1400, 420));
        FpP->dm->kvControleAcesso->SetActive(true);
    }
    static void Foto(QWidget &F, const char *psNome)
    {
        if (qobject_cast<T_FormCadastro *>(&F)) {
            F.showNormal();
            F.resize(F.minimumSize());
        }
        TPessoaTeste::Foto(F, psNome);
    }
    // The extras of contract 1 billed: nothing left pending.
    void FaturaExtras() { Banco("UPDATE gxr.ctcl_contratofatextra SET codnota = 1 WHERE codcontrato = 1"); }
};

// Two titles of two models; contract 1 has an approved sheet of each and one in preparation.
// One column per title with its sum and footer; a second refresh adds none; the closed
// contract is listed only with the filter emptied.
TEST_F(TContratos, IndicadoresSituacaoEAcoes)
{
    Banco("INSERT INTO gxr.ctcl_contrato (codcontrato, numerocontrato, nomecontrato, codccusto, conscarteira, dtterminocontrato)"
          " VALUES (2, '2026/002', 'LIMPEZA ENCERRADA', 2, 1, '2026-04-30');"
          "INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES"
          " (901, 1, 9001, 46), (902, 1, 9002, 46), (903, 1, 9001, 46);"
          "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, codmodelo, codplanilha, conssituacao) VALUES"
          " (901, 'A', 1, 9001, 901, 141), (902, 'B', 1, 9002, 902, 141), (903, 'C', 1, 9001, 903, 140);"
          "INSERT INTO gxr.prop_modeloindic (idmodelo, titulo, idcelula) VALUES"
          " (9001, 'Valor d''água', 9101), (9002, 'Valor d''água', 9201), (9001, 'a b', 9102), (9002, 'a b', 9202);"
          "INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, valorcalc) VALUES"
          " (901, 9101, 1000.5), (901, 9201, 7), (901, 9102, 10), (902, 9201, 250.25), (902, 9101, 9), (902, 9202, 20),"
          " (903, 9101, 5000), (903, 9102, 5000)");
    Abre();
    TkvGridDBTableView *LpGrade = Lista->Grade();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 1) << "the closed contract is not listed at first";
    // One column per indicator title of every model: the fixture's two and the demo's.
    EXPECT_EQ(QString::number(Modulo->FaIndicadores.size()),
              Banco("SELECT count(DISTINCT titulo) FROM gxr.prop_modeloindic WHERE titulo IS NOT NULL").trimmed());
    const int LiAgua = LpGrade->Coluna(QStringLiteral("Valor d'água"));
    const int LiAB = LpGrade->Coluna(QStringLiteral("a b"));
    ASSERT_GE(LiAgua, 0);
    ASSERT_GE(LiAB, 0);
    EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("Valor d'água")).AsVariant().toDouble(), 1250.75);
    EXPECT_EQ(Modulo->QPesquisa->FieldByName(QStringLiteral("a b")).AsVariant().toDouble(), 30.0);
    EXPECT_EQ(LpGrade->model()->headerData(LiAgua, Qt::Horizontal).toString(), "Valor d'água");
    EXPECT_GE(LpGrade->columnWidth(LiAgua), 120);
    EXPECT_EQ(LpGrade->Rodape()->Texto(QStringLiteral("Valor d'água")), "1.250,75");
    EXPECT_EQ(LpGrade->Rodape()->Texto(QStringLiteral("NUMEROCONTRATO")), "1 contrato(s)");
    EXPECT_EQ(LpGrade->Rodape()->Texto(QStringLiteral("PLANILHASCRIADAS")), "3");
    EXPECT_EQ(LpGrade->Rodape()->Texto(QStringLiteral("PLANILHASATIVAS")), "2");
    const int LiColunas = LpGrade->model()->columnCount();
    const int LiExtras = Lista->ColunasIndicadores();
    Lista->ActionFiltrar->trigger();
    EXPECT_EQ(LpGrade->model()->columnCount(), LiColunas);
    EXPECT_EQ(Lista->ColunasIndicadores(), LiExtras) << "a title with a column gets no second one";
    // Actions by the focused row: active (300) closes, does not reactivate.
    Foca("CODCONTRATO", 1);
    Lista->AtualizaAcoesContrato();
    EXPECT_TRUE(Lista->acEncerrar->isEnabled());
    EXPECT_FALSE(Lista->acAtivar->isEnabled());
    EXPECT_TRUE(Lista->acPlanilhas->isVisible() || !Lista->isVisible());
    Foto(*Lista, "contratos-lista");

    // The filter emptied: every situation, the closed one too, which reactivates.
    Lista->ActionRemoverFiltro->trigger();
    for (int i = 0; i < Lista->cbSituacao->count(); ++i)
        Lista->cbSituacao->Marca(i, false);
    EXPECT_EQ(Lista->cbSituacao->TextoExibido(), "[TODOS]");
    Lista->ActionFiltrar->trigger();
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 2);
    Foca("CODCONTRATO", 2);
    Lista->AtualizaAcoesContrato();
    EXPECT_EQ(Modulo->Situacao(), TdmCTCL_Contratos::CiEncerrado);
    EXPECT_FALSE(Lista->acEncerrar->isEnabled());
    EXPECT_TRUE(Lista->acAtivar->isEnabled());
}

// The setting CONTRATO/DIAFECHAPONTO gives the time-card closing day; 15 when missing or no
// day; the other defaults of a new contract.
TEST_F(TContratos, NovoContratoPadroes)
{
    EXPECT_EQ(TdmCTCL_Contratos::DiaFechaPonto(QStringLiteral("x")), 15);
    EXPECT_EQ(TdmCTCL_Contratos::DiaFechaPonto(QStringLiteral("32")), 15);
    EXPECT_EQ(TdmCTCL_Contratos::DiaFechaPonto(QStringLiteral("0")), 15);
    EXPECT_EQ(TdmCTCL_Contratos::DiaFechaPonto(QStringLiteral(" 31 ")), 31);
    Abre();
    const struct {
        const char *sConfig;
        int iDia;
    } LaCasos[] = {{"20", 20}, {nullptr, 15}, {"x", 15}};
    for (const auto &C : LaCasos) {
        Banco("DELETE FROM gxr.glb_config WHERE secaochave = 'CONTRATO_DIAFECHAPONTO'");
        if (C.sConfig)
            Banco(QStringLiteral("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('CONTRATO_DIAFECHAPONTO', '%1')")
                      .arg(QLatin1String(C.sConfig)));
        NaForma<TFCTCL_Contratos_Cadastro>(
            [&](TFCTCL_Contratos_Cadastro &F) {
                TkvOracleDataSet &D = *Modulo->QPesquisa;
                EXPECT_EQ(D.FieldByName(QStringLiteral("RH_DIAFECHAPONTO")).AsInteger(), C.iDia) << (C.sConfig ? C.sConfig : "-");
                EXPECT_EQ(D.FieldByName(QStringLiteral("CONSTIPONOTA")).AsInteger(), 322);
                EXPECT_EQ(F.edCondPagto->EditValue().toInt(), 60);
                EXPECT_EQ(F.edDiaFixo->value(), 10.0);
                EXPECT_EQ(F.edFormaISS->EditValue().toInt(), 20);
                EXPECT_FALSE(F.cbCarteira->isChecked());
                EXPECT_TRUE(F.cbBoleto->isChecked());
                EXPECT_TRUE(F.edCCusto->isEnabled()) << "the cost centre is chosen when including";
                EXPECT_FALSE(F.cbGPS->isVisibleTo(&F));
            },
            [&] { Lista->ActionNovo->trigger(); });
    }
}

// "carteira" 0 without an account is stopped at the field; 1 saves; the division typed in
// the form is written after the contract, in the same commit.
TEST_F(TContratos, ContaParaCobrancaEDivisaoNumaTransacao)
{
    Abre();
    NaForma<TFCTCL_Contratos_Cadastro>(
        [&](TFCTCL_Contratos_Cadastro &F) {
            F.edNome->setText(QStringLiteral("RECEPÇÃO TORRE B"));
            F.edCCusto->SetEditValue(2);
            F.edInicio->setDate(QDate(2026, 7, 1));
            F.edPrevisao->setDate(QDate(2028, 6, 30));
            F.edRenovacao->setDate(QDate(2026, 7, 1));
            F.edTipoNota->SetEditValue(322);
            TPessoaTeste::NaJanela<TFCTCL_ContratoDivVerba>(
                [](TFCTCL_ContratoDivVerba &D) {
                    D.edCliente->SetEditValue(3);
                    D.edPercentual->setValue(100);
                    D.ActionGravar->trigger();
                },
                [&] { F.btnIncluirDivisao->click(); });
            EXPECT_EQ(Modulo->QDivisaoVerba->RecordCount(), 1);
            F.ActionGravar->trigger();
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains(QStringLiteral("Conta para Cobrança"))) << Roteiro.Ultima().sTexto.toStdString();
            EXPECT_TRUE(F.isVisible()) << "stopped at the field";
            F.cbCarteira->setChecked(true);
            Foto(F, "contratos-edicao");
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Banco("SELECT c.numerocontrato || '|' || c.conscarteira || '|' || d.codcliente || '|' || d.percdivisao"
                    " FROM gxr.ctcl_contrato c JOIN gxr.ctcl_contratodivverba d ON d.codcontrato = c.codcontrato"
                    " WHERE c.nomecontrato = 'RECEPÇÃO TORRE B'"),
              "2026/002|1|3|100");
}

// "Adicionar filiais" over three customers of one CNPJ root.
TEST_F(TContratos, FiliaisProporcionais)
{
    const QString LsRaiz = Banco("SELECT left(documento, 10) FROM gxr.glb_pessoa WHERE codpessoa = 3");
    Banco(QStringLiteral("INSERT INTO gxr.glb_pessoa (codpessoa, nome, documento) VALUES (801, 'ED. AURORA TORRE B', '%1/0002-00'),"
                         " (802, 'ED. AURORA TORRE C', '%1/0003-00');"
                         "INSERT INTO gxr.glb_cliente (codcliente, conssituacao) VALUES (801, 131), (802, 131)")
              .arg(LsRaiz));
    Abre();
    Foca("CODCONTRATO", 1);
    NaForma<TFCTCL_Contratos_Cadastro>(
        [&](TFCTCL_Contratos_Cadastro &F) {
            Roteiro.Responde(mrYes);
            F.btnFiliais->click();
            EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "Filiais adicionadas à divisão de verbas.");
            EXPECT_EQ(Modulo->QDivisaoVerba->RecordCount(), 3);
            EXPECT_EQ(F.grDivisao->Rodape()->Texto(QStringLiteral("PERCDIVISAO")), "100,0000");
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Banco("SELECT string_agg(percdivisao::text, '/' ORDER BY codcliente) FROM gxr.ctcl_contratodivverba"
                    " WHERE codcontrato = 1"),
              "33.3334/33.3333/33.3333");
}

// Closing with an extra pending is refused with the dialog open; with none the date is
// written and the contract closed; "Ativar contrato" brings it back.
TEST_F(TContratos, EncerrarEAtivar)
{
    Abre();
    Foca("CODCONTRATO", 1);
    NaForma<TFCTCL_Contrato_Encerrar>(
        [&](TFCTCL_Contrato_Encerrar &F) {
            EXPECT_EQ(Modulo->QFatPend->RecordCount(), 2);
            F.edTermino->setDate(QDate(2026, 12, 31));
            Foto(F, "contratos-encerramento");
            F.ActionGravar->trigger();
            EXPECT_EQ(Roteiro.Ultima().sTexto, "Só é permitido encerrar um contrato quando não houver mais faturamentos pendentes.\n\n"
                                               "Interrompa o serviços das planilhas e cancele ou fature os serviços extras antes de "
                                               "encerrar o contrato.");
            EXPECT_TRUE(F.isVisible());
        },
        [&] { Lista->acEncerrar->trigger(); });
    EXPECT_EQ(Banco("SELECT coalesce(dtterminocontrato::text, '-') FROM gxr.ctcl_contrato WHERE codcontrato = 1"), "-");
    FaturaExtras();
    Modulo->Atualizar(true);
    Foca("CODCONTRATO", 1);
    NaForma<TFCTCL_Contrato_Encerrar>(
        [&](TFCTCL_Contrato_Encerrar &F) {
            EXPECT_EQ(Modulo->QFatPend->RecordCount(), 0);
            F.edTermino->setDate(QDate(2026, 12, 31));
            F.ActionGravar->trigger();
        },
        [&] { Lista->acEncerrar->trigger(); });
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.vw_ctcl_contrato WHERE codcontrato = 1"), "302");
    Lista->ActionRemoverFiltro->trigger();
    for (int i = 0; i < Lista->cbSituacao->count(); ++i)
        Lista->cbSituacao->Marca(i, false);
    Lista->ActionFiltrar->trigger();
    Foca("CODCONTRATO", 1);
    Roteiro.Responde(mrYes);
    EXPECT_TRUE(Modulo->Ativar());
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), "Confirma a ativação do contrato 2026/001?");
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.vw_ctcl_contrato WHERE codcontrato = 1"), "301") << "no approved sheet";
}

// "Registrar Validação" asks, shows the note, and the server stores joão and its own time.
TEST_F(TContratos, RegistrarValidacao)
{
    Abre();
    Foca("CODCONTRATO", 1);
    NaForma<TFCTCL_Contratos_Cadastro>(
        [&](TFCTCL_Contratos_Cadastro &F) {
            EXPECT_TRUE(F.btnValidar->isVisibleTo(&F));
            EXPECT_EQ(F.edTipoNota->Texto(), "NFS-e de serviços");
            EXPECT_FALSE(F.edCCusto->isEnabled()) << "the cost centre stays";
            Foto(F, "contratos-alteracao");
            Roteiro.Responde(mrYes);
            F.btnValidar->click();
            EXPECT_EQ(F.edObsVerImposto->toPlainText(), "Dados validados, grave o registro para confirmar");
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(Banco("SELECT v_usuarioimp || '|' || (abs(extract(epoch FROM dhverificacao - localtimestamp)) < 120)"
                    " FROM gxr.vw_ctcl_contrato WHERE codcontrato = 1"),
              "joao|true");
    Foca("CODCONTRATO", 1);
    NaForma<TFCTCL_Contratos_Cadastro>([&](TFCTCL_Contratos_Cadastro &F) { EXPECT_FALSE(F.btnValidar->isVisibleTo(&F)); },
                                       [&] { Lista->ActionAlterar->trigger(); });
}

}  // namespace
