// "Projetos de Propostas para Clientes" driven offscreen: a new project's defaults (docked in a
// prospect: that prospect), empty dates stored as null; docking another prospect frees the
// module, the same keeps it; the sheets' action only with their entry; what the edit form
// shows for each status kind and modality.
#include "RegistroTeste.h"

#include "Projetos.h"
#include "Projetos_Cadastro.h"
#include "Projetos_Pesquisa.h"

#include "KOVAControleAcesso.h"
#include "KOVALookupComboBox.h"
#include "KOVADBGrid.h"
#include "kvEditControls.h"
#include "kvModuloEmbutido.h"
#include "kvProspeccaoControles.h"
#include "kvOracleDataSet.h"

#include <QDate>
#include <QGroupBox>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

class TProjetos : public TRegistroTeste<TdmPROP_Projetos, TFPROP_Projetos> {
protected:
    void AbreComo(const char *psLogin)
    {
        FpP = std::make_unique<TPrincipalTeste>(QLatin1String(psLogin), false);
        AbreLista(QLatin1String(psLogin), "TdmPROP_Projetos", 275, QSize(1100, 400));
        Concede();
    }
    // As the program does after logon: the user's grants are read once.
    void Concede()
    {
        FpP->dm->kvControleAcesso->SetActive(true);
        Modulo->Atualizar(true);
    }
    QString Ultima() const { return QString(Roteiro.Ultima().sTexto).replace(QLatin1Char('\n'), QLatin1Char('|')); }
};

// A new project: this year, modality 530, no tender flags; saved with empty dates and values,
// they are stored as null (no zero date, no code 0).
TEST_F(TProjetos, NovoProjetoPadroesENulos)
{
    AbreComo("joao");
    NaForma<TFPROP_Projetos_Cadastro>(
        [&](TFPROP_Projetos_Cadastro &F) {
            EXPECT_EQ(F.edAnoReferencia->text(), QString::number(QDate::currentDate().year()));
            EXPECT_EQ(F.edModalidade->EditValue().toInt(), 530);
            EXPECT_EQ(F.cbVistoria->Valor(), "0");
            EXPECT_EQ(F.cbRegAverb->Valor(), "0");
            EXPECT_FALSE(F.grpLicitacao->isVisibleTo(&F)) << "hidden as the form opens";
            EXPECT_TRUE(F.RetomarVisivel());
            EXPECT_TRUE(F.ImplantacaoVisivel());
            QTest::keyClicks(F.edNomeProjeto, QStringLiteral("VIGILÂNCIA BOREAL"));
            F.edEmpresa->SetEditValue(1);
            EXPECT_EQ(F.edRepresentante->EditValue().toInt(), 1) << "the prospect's representative";
            F.edStatus->SetEditValue(1);
            F.ActionGravar->trigger();
            EXPECT_TRUE(F.Gravou() || !F.isVisible()) << Ultima().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', codprospeccao, idrepresentante, consmodalidade, anoreferencia,"
                                   " coalesce(dtretomar::text, 'NULL'), coalesce(dtimplantacao::text, 'NULL'),"
                                   " coalesce(qtdepostos::text, 'NULL'), coalesce(valorestimado::text, 'NULL'))"
                                   " FROM gxr.dvcl_projeto WHERE nomeprojeto = 'VIGILÂNCIA BOREAL'"))
                  .trimmed()
                  .toStdString(),
              QStringLiteral("1|1|530|%1|NULL|NULL|NULL|NULL").arg(QDate::currentDate().year()).toStdString());
}

// Status kind 13 shows only "Retomar em:", 11 only "Dt.Implantação:", 10 neither; modality 531
// shows the tender's details.
TEST_F(TProjetos, VisibilidadePorStatusEModalidade)
{
    AbreComo("joao");
    NaForma<TFPROP_Projetos_Cadastro>(
        [&](TFPROP_Projetos_Cadastro &F) {
            const std::tuple<int, bool, bool> LaStatus[] = {{3, true, false}, {2, false, true}, {1, false, false}};
            for (const auto &[LiStatus, LbRetomar, LbImplantacao] : LaStatus) {
                F.edStatus->SetEditValue(LiStatus);
                EXPECT_EQ(F.RetomarVisivel(), LbRetomar) << LiStatus;
                EXPECT_EQ(F.ImplantacaoVisivel(), LbImplantacao) << LiStatus;
            }
            F.edModalidade->SetEditValue(531);
            EXPECT_TRUE(F.grpLicitacao->isVisibleTo(&F));
            TPessoaTeste::Foto(F, "projeto-licitacao");
            F.edModalidade->SetEditValue(530);
            EXPECT_FALSE(F.grpLicitacao->isVisibleTo(&F));
        },
        [&] { Lista->ActionNovo->trigger(); });
}

// The bid's date and time are stored with the minutes; Delete empties the edit and the column.
TEST_F(TProjetos, DataEHoraDoLance)
{
    AbreComo("joao");
    // The footer: the projects counted, their sheets summed.
    Banco(QStringLiteral("INSERT INTO gxr.dvcl_projeto (codprospeccao, nomeprojeto, anoreferencia, codstatusproj) VALUES (1, 'P2', 2027, 1)"));
    Modulo->Atualizar(true);
    // The open projects: the demo's and the new one.
    const int LiAbertos = Banco(QStringLiteral("SELECT count(*) FROM gxr.vw_dvcl_projeto WHERE v_constipostatus = 10")).toInt();
    ASSERT_EQ(Modulo->QPesquisa->RecordCount(), LiAbertos);
    EXPECT_EQ(Lista->Grade()->Rodape()->Texto(QStringLiteral("CODPROJETO")), QStringLiteral("%1 projeto(s)").arg(LiAbertos));
    TkvOracleDataSet *D = Modulo->QPesquisa;
    const int LiPlanilhas = D->FieldByName(QStringLiteral("V_PLANILHAS")).Index();
    int LiSoma = 0;
    for (int i = 0; i < D->RecordCount(); ++i)
        LiSoma += D->ValorCelula(i, LiPlanilhas).toInt();
    EXPECT_EQ(Lista->Grade()->Rodape()->Texto(QStringLiteral("V_PLANILHAS")), QString::number(LiSoma));
    Foca("CODPROJETO", 1);
    const QDateTime LdLance(QDate(2026, 3, 5), QTime(14, 30));
    const auto LLance = [this] {
        return Banco(QStringLiteral("SELECT coalesce(to_char(dhlance, 'DD/MM/YYYY HH24:MI'), 'NULL') FROM gxr.dvcl_projeto WHERE codprojeto = 1"))
            .trimmed()
            .toStdString();
    };
    NaForma<TFPROP_Projetos_Cadastro>(
        [&](TFPROP_Projetos_Cadastro &F) {
            F.edModalidade->SetEditValue(531);
            F.edDHLance->SetValor(LdLance);
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(LLance(), "05/03/2026 14:30");
    NaForma<TFPROP_Projetos_Cadastro>(
        [&](TFPROP_Projetos_Cadastro &F) {
            EXPECT_EQ(F.edDHLance->Valor().toDateTime(), LdLance);
            F.edDHLance->setFocus();
            QTest::keyClick(F.edDHLance, Qt::Key_Delete);
            EXPECT_TRUE(F.edDHLance->Valor().isNull());
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    EXPECT_EQ(LLance(), "NULL");
}

// Docked in a host: a new project starts with the prospect; another prospect frees the module
// and makes a new one, the same keeps it and only changes its read-only flag.
TEST_F(TProjetos, EmbutidoNoProspectoTrocaOuMantem)
{
    AbreComo("joao");
    Banco(QStringLiteral("INSERT INTO gxr.dvcl_prospeccao (codprospeccao, nomeempresa, apelido) VALUES (2, 'OUTRA', 'O')"));
    QWidget LHost;
    QPointer<T_dmGeral> LpDono;
    TdmPROP_Projetos *LpPrimeiro = TdmPROP_Projetos::CriaProjetos(Modulo, &LHost, 1, false, LpDono);
    ASSERT_NE(LpPrimeiro, nullptr);
    const QPointer<TdmPROP_Projetos> LpVigia(LpPrimeiro);
    EXPECT_EQ(LpPrimeiro->QPesquisa->RecordCount(), 1);
    EXPECT_EQ(TdmPROP_Projetos::CriaProjetos(Modulo, &LHost, 1, true, LpDono), LpPrimeiro);
    EXPECT_TRUE(LpPrimeiro->BloqueiaEdicao());
    TdmPROP_Projetos *LpSegundo = TdmPROP_Projetos::CriaProjetos(Modulo, &LHost, 2, false, LpDono);
    EXPECT_TRUE(LpVigia.isNull()) << "the first prospect's module is freed";
    ASSERT_NE(LpSegundo, nullptr);
    EXPECT_EQ(LpSegundo->IDMaster(), 2);
    EXPECT_EQ(LpSegundo->QPesquisa->RecordCount(), 0);
    LpSegundo->QPesquisa->Append();
    EXPECT_EQ(LpSegundo->QPesquisa->FieldByName(QStringLiteral("CODPROSPECCAO")).AsInteger(), 2);
    LpSegundo->QPesquisa->Cancel();
    TkvModuloEmbutido::Libera(LpDono);
}

// Without the sheets' entry (277) the action is hidden and the button says why; with it, an
// empty list does nothing.
TEST_F(TProjetos, PlanilhasSoComAcesso)
{
    FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("maria"), false);
    Banco(QStringLiteral("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (275, 2)"));
    AbreLista(QStringLiteral("maria"), "TdmPROP_Projetos", 275, QSize(1100, 400));
    Concede();
    EXPECT_FALSE(Lista->acPlanilhas->isVisible());
    EXPECT_FALSE(Lista->acPlanilhas->isEnabled());
    Lista->btnPlanilhas->click();
    EXPECT_TRUE(Ultima().contains(TFPROP_Projetos::CsMsgSemAcesso)) << Ultima().toStdString();
}

TEST_F(TProjetos, PlanilhasComListaVaziaNadaFaz)
{
    AbreComo("joao");
    EXPECT_TRUE(Lista->acPlanilhas->isEnabled());
    Banco(QStringLiteral("UPDATE gxr.dvcl_projeto SET codstatusproj = 3"));
    Modulo->Atualizar(true);
    ASSERT_EQ(Modulo->QPesquisa->RecordCount(), 0) << "the lost project is filtered out";
    const qsizetype LiModulos = T_DMBase::ModulosAbertos().size();
    Lista->btnPlanilhas->click();
    EXPECT_EQ(T_DMBase::ModulosAbertos().size(), LiModulos);
}

}  // namespace
