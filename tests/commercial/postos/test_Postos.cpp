// "Postos de trabalho" driven offscreen as joão (group OPERAÇÕES, company 1, the module's entry
// 1161 without action 311) on the demo posts: PORTARIA (cost centre 1) with its guards, a
// posting of kind 222 whose employee works another function, and a receptionist post made a
// PAC post (212) here; the latest posting start moved to 10/03/2025.
#include "RegistroTeste.h"

#include "kvPostosRegras.h"
#include "postos.h"
#include "postos_MudaInspetor.h"
#include "postos_Pesquisa.h"
#include "postos_cadastro.h"
#include "postos_cadastro_Escala.h"
#include "postos_cadastro_Posto.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvCabecalhoBandas.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

namespace {

class TPostos : public TRegistroTeste<TdmCTCL_Postos, TFCTCL_Postos> {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        Banco("UPDATE gxr.ctcl_postoescala SET dtinicio = '2025-03-10', dtfolgaini = '2025-03-10', dtalocacao = '2025-03-10'"
              " WHERE idpostoescala = 1163;"
              "UPDATE gxr.ctcl_postoescala SET dtinicio = '2025-02-03', dtfolgaini = '2025-02-08' WHERE idpostoescala = 1165;"
              "UPDATE gxr.ctcl_posto SET conssituacao = 212 WHERE idposto = 1162;"
              "INSERT INTO gxr.ctcl_posto (idposto, idccusto, item, idfuncao, consfrequencia, horainicio, horafinal, dtinicio, conssituacao)"
              " VALUES (1170, 3, 1, 903, 601, '2025-01-01 08:00', '2025-01-01 17:00', '2025-01-01', 210);"
              "INSERT INTO gxr.ctcl_postoescala (idpostoescala, idposto, idescala, dtinicio, dtfolgaini, idpostoinspetor)"
              " VALUES (1170, 1170, 1, '2025-01-06', '2025-01-11', 1)");
        AbreLista(QStringLiteral("joao"), "TdmCTCL_Postos", 1161, QSize(1300, 420));
    }
    // The row of a field's value in a grid's model.
    static QModelIndex Indice(TkvGridDBTableView *poGrade, const char *psCampo, qint64 piValor)
    {
        TkvOracleDataSet *LpDados = poGrade->Modelo()->DataSet();
        const int LiColuna = LpDados->FieldByName(QLatin1String(psCampo)).Index();
        for (int LiLinha = 0; LiLinha < LpDados->RecordCount(); ++LiLinha)
            if (LpDados->ValorCelula(LiLinha, LiColuna).toLongLong() == piValor)
                return poGrade->Modelo()->IndiceDaLinha(LiLinha, 0);
        ADD_FAILURE() << psCampo << " " << piValor << " not in the grid";
        return {};
    }
    static void FocaGrade(TkvGridDBTableView *poGrade, const char *psCampo, qint64 piValor)
    {
        poGrade->setCurrentIndex(Indice(poGrade, psCampo, piValor));
        QApplication::processEvents();
    }
    // Opens the editor of a cost centre.
    void NoEditor(qint64 piCCusto, const std::function<void(TFCTCL_Postos_Cadastro &)> &pNoEditor)
    {
        Foca("CODCCUSTO", piCCusto);
        NaForma<TFCTCL_Postos_Cadastro>(pNoEditor, [&] { Modulo->Consultar(); });
    }
};

// The simulation's month follows the latest posting start; each day's mark is the server's;
// a roster's posting is neither changed nor deleted; a PAC post is not deleted and its
// schedule is read-only; rows red and bold; removal needs 311.
TEST_F(TPostos, EditorSimulacaoETravas)
{
    EXPECT_FALSE(Modulo->PermiteEdicao());
    EXPECT_FALSE(Lista->ActionNovo->isEnabled()) << "the list is never edited";
    NoEditor(1, [&](TFCTCL_Postos_Cadastro &F) {
        F.showNormal();
        F.setGeometry(0, 0, 1600, 950);
        QApplication::processEvents();
        TkvOracleDataSet &LEscala = *Modulo->QEscala;
        ASSERT_TRUE(LEscala.Active());
        EXPECT_EQ(LEscala.FieldByName("DTINICIOESCALA").AsDateTime().date(), QDate(2025, 4, 1));
        EXPECT_EQ(F.TituloMes(), "abr/2025");
        ASSERT_EQ(F.grSimulacao->Bandas().size(), 1);
        EXPECT_EQ(F.grSimulacao->Bandas()[0].sTitulo, "abr/2025");
        EXPECT_EQ(F.grSimulacao->Bandas()[0].aCampos.first(), "D01");
        EXPECT_EQ(F.grSimulacao->Bandas()[0].aCampos.last(), "D31");
        ASSERT_EQ(F.grSimulacaoFixa->Bandas().size(), 1);
        EXPECT_EQ(F.grSimulacaoFixa->Bandas()[0].sTitulo, "Funcionário");
        // D01 is 01/04/2025, D31 01/05/2025: the marks as the server computes them for those days.
        for (LEscala.First(); !LEscala.Eof(); LEscala.Next()) {
            const QString LsId = LEscala.FieldByName("IDPOSTOESCALA").AsString();
            EXPECT_EQ(LEscala.FieldByName("D01").AsString(),
                      Banco("SELECT gxr.ctcl_postodiaefolga(" + LsId + ", '2025-04-01')")) << LsId.toStdString();
            EXPECT_EQ(LEscala.FieldByName("D31").AsString(),
                      Banco("SELECT gxr.ctcl_postodiaefolga(" + LsId + ", '2025-05-01')")) << LsId.toStdString();
        }
        Modulo->QEscala->First();
        EXPECT_EQ(Banco("SELECT gxr.ctcl_postodiaefolga(1160, '2025-04-01') || gxr.ctcl_postodiaefolga(1160, '2025-04-02')"), "TF");

        // Kind 222 (vacation cover): no change, no delete; kind 220: both.
        FocaGrade(F.grEscalas, "IDPOSTOESCALA", 1163);
        EXPECT_FALSE(F.btnAlterarEscala->isEnabled());
        EXPECT_FALSE(F.btnExcluirEscala->isEnabled());
        FocaGrade(F.grEscalas, "IDPOSTOESCALA", 1160);
        EXPECT_TRUE(F.btnAlterarEscala->isEnabled());
        EXPECT_TRUE(F.btnExcluirEscala->isEnabled());
        EXPECT_FALSE(F.btnRemoverFuncionario->isEnabled()) << "joão does not hold 311";

        // Red: Márcia (cleaner) on the night guards' post; bold: the focused post's postings.
        FocaGrade(F.grPostos, "IDPOSTO", 1160);
        const auto LCor = [&](qint64 piEscala) {
            return Indice(F.grEscalas, "IDPOSTOESCALA", piEscala).data(Qt::ForegroundRole).value<QColor>();
        };
        const auto LNegrito = [&](qint64 piEscala) {
            return Indice(F.grSimulacao, "IDPOSTOESCALA", piEscala).data(Qt::FontRole).value<QFont>().bold();
        };
        EXPECT_EQ(LCor(1163), QColor(Qt::red));
        EXPECT_FALSE(LCor(1160).isValid());
        EXPECT_TRUE(LNegrito(1160));
        EXPECT_TRUE(LNegrito(1161));
        EXPECT_FALSE(LNegrito(1162));
        TPessoaTeste::Foto(F, "postos-editor");
        F.pcEscala->setCurrentIndex(1);
        TPessoaTeste::Foto(F, "postos-simulacao");
        F.pcEscala->setCurrentIndex(0);

        // The PAC post: not deletable; its form keeps the schedule read-only.
        FocaGrade(F.grPostos, "IDPOSTO", 1162);
        EXPECT_TRUE(F.btnAlterarPosto->isEnabled());
        EXPECT_FALSE(F.btnExcluirPosto->isEnabled());
        NaForma<TFCTCL_Postos_Cadastro_Posto>(
            [&](TFCTCL_Postos_Cadastro_Posto &P) {
                EXPECT_TRUE(P.HorarioTravado());
                EXPECT_TRUE(P.edHoraInicio->isReadOnly());
                EXPECT_TRUE(P.edFuncao->SomenteLeitura());
                EXPECT_FALSE(P.edDescricao->isReadOnly());
                TPessoaTeste::Foto(P, "postos-posto-pac");
            },
            [&] { F.btnAlterarPosto->click(); });
        FocaGrade(F.grPostos, "IDPOSTO", 1160);
        EXPECT_TRUE(F.btnExcluirPosto->isEnabled());
        NaForma<TFCTCL_Postos_Cadastro_Posto>(
            [&](TFCTCL_Postos_Cadastro_Posto &P) {
                EXPECT_FALSE(P.edHoraInicio->isReadOnly());
                EXPECT_EQ(P.edHoraInicio->time(), QTime(7, 0));
            },
            [&] { F.btnAlterarPosto->click(); });

        // A new posting belongs to the post focused when "Incluir escala" was pressed.
        FocaGrade(F.grPostos, "IDPOSTO", 1162);
        NaForma<TFCTCL_Postos_Cadastro_Escala>(
            [&](TFCTCL_Postos_Cadastro_Escala &E) {
                E.edEscala->SetEditValue(3);
                E.edDtInicio->setDate(QDate(2025, 3, 3));
                E.edDtFolgaIni->setDate(QDate(2025, 3, 9));
                E.edInspetor->SetEditValue(2);
                E.ActionGravar->trigger();
            },
            [&] { F.btnIncluirEscala->click(); });
        EXPECT_EQ(Banco("SELECT string_agg(item || ':' || idescala || ' ' || to_char(dtinicio, 'DD/MM/YYYY') || ' ' || idpostoinspetor"
                        " || ' ' || constipoescala, ', ' ORDER BY item) FROM gxr.ctcl_postoescala WHERE idposto = 1162"),
                  "1:1 03/02/2025 2 221, 2:3 03/03/2025 2 220");

        // "Criar Postos da PAC": one more day and one more night guard 12x36, two cleaners 5x2.
        const int LiPostos = Modulo->QPostos->RecordCount();
        Roteiro.Responde(mrYes);
        F.btnCriarPostosPac->click();
        EXPECT_EQ(Roteiro.Ultima().sTituloJanela, "Postos de trabalho");
        EXPECT_TRUE(Roteiro.Ultima().sTexto.startsWith("Confirma criação dos postos de trabalho de acordo com as PACs ativas do contrato?"));
        EXPECT_EQ(Modulo->QPostos->RecordCount(), LiPostos + 4) << "the posts read again";
        EXPECT_EQ(Banco("SELECT string_agg(idfuncao || '/' || idescalapac, ' ' ORDER BY idfuncao, item) FROM gxr.ctcl_posto"
                        " WHERE idccusto = 1 AND boolautomatico = 1"),
                  "901/2 902/2 903/1 903/1");
    });
}

// With action 311 "Remover funcionário" asks, empties the posting and keeps the employee in the
// post's removed list; the postings are read again.
TEST_F(TPostos, RemoverFuncionarioCom311)
{
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (311, 3)");
    NoEditor(1, [&](TFCTCL_Postos_Cadastro &F) {
        FocaGrade(F.grEscalas, "IDPOSTOESCALA", 1160);
        ASSERT_TRUE(F.btnRemoverFuncionario->isEnabled());
        Roteiro.Responde(mrYes);
        F.btnRemoverFuncionario->click();
        EXPECT_TRUE(Roteiro.Ultima().sTexto.startsWith("Confirma a remoção do funcionário 501 do posto 101.001-01?"))
            << Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(Banco("SELECT coalesce(codfuncionario::text, 'vago') FROM gxr.ctcl_postoescala WHERE idpostoescala = 1160"), "vago");
        EXPECT_EQ(Banco("SELECT idpostoescala || ' ' || codfuncionario || ' ' || codusuario FROM gxr.ctcl_postoremovido"), "1160 501 3");
        TkvOracleDataSet &LEscala = *Modulo->QEscala;
        for (LEscala.First(); !LEscala.Eof(); LEscala.Next())
            if (LEscala.FieldByName("IDPOSTOESCALA").AsInteger() == 1160)
                EXPECT_TRUE(LEscala.FieldByName("CODFUNCIONARIO").IsNull()) << "read again";
    });
}

// The same inspector twice keeps "Confirmar" off; three selected cost centres move their
// postings from Carlos to Sandra, the others keep theirs; none selected is refused.
TEST_F(TPostos, MudaInspetorEmLote)
{
    Lista->Grade()->clearSelection();
    Lista->ActionMudaInspetor->trigger();
    EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(),
              "Mudança de Inspetores em Lote\n\nÉ necessário selecionar ou menos um contrato para efetuar esta ação.");

    Banco("INSERT INTO gxr.ctcl_postoescala (idpostoescala, idposto, idescala, dtinicio, idpostoinspetor)"
          " VALUES (1171, 1163, 1, '2025-01-06', 1)");
    QItemSelectionModel *LpSelecao = Lista->Grade()->selectionModel();
    for (qint64 LiCentro : {1, 2, 3})
        LpSelecao->select(Indice(Lista->Grade(), "CODCCUSTO", LiCentro), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(Lista->Grade()->ChavesSelecionadas("CODCCUSTO").size(), 3);
    TPessoaTeste::Foto(*Lista, "postos-lista");
    bool LbViu = false;
    TFCTCL_Postos_MudaInspetor::DefineAoAbrir([&](TFCTCL_Postos_MudaInspetor &D) {
        LbViu = true;
        EXPECT_EQ(D.windowTitle(), "Mudança de Inspetor em lote");
        EXPECT_FALSE(D.btnConfirmar->isEnabled());
        D.edAntigo->SetEditValue(1);
        D.edNovo->SetEditValue(1);
        EXPECT_FALSE(D.btnConfirmar->isEnabled()) << "the same inspector on both sides";
        D.edNovo->SetEditValue(2);
        EXPECT_TRUE(D.btnConfirmar->isEnabled());
        D.btnConfirmar->click();
    });
    Lista->ActionMudaInspetor->trigger();
    TFCTCL_Postos_MudaInspetor::DefineAoAbrir({});
    EXPECT_TRUE(LbViu);
    EXPECT_EQ(Banco("SELECT string_agg(idpostoescala || ':' || idpostoinspetor, ' ' ORDER BY idpostoescala)"
                    " FROM gxr.ctcl_postoescala WHERE idpostoescala IN (1160, 1161, 1162, 1170, 1171)"),
              "1160:2 1161:2 1162:2 1170:2 1171:2");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.ctcl_postoescala WHERE idpostoinspetor = 1"), "0");
}

// The month's caption and the enabling rules without widgets.
TEST(PostosRegras, MesETravas)
{
    EXPECT_EQ(kvPostosRegras::TituloMes(QDate(2025, 4, 1)), "abr/2025");
    EXPECT_EQ(kvPostosRegras::TituloMes(QDate(2026, 12, 31)), "dez/2026");
    EXPECT_EQ(kvPostosRegras::ColunaDia(1), "D01");
    EXPECT_EQ(kvPostosRegras::ColunaDia(31), "D31");
    EXPECT_FALSE(kvPostosRegras::PostoExcluivel(true, 212));
    EXPECT_TRUE(kvPostosRegras::PostoExcluivel(true, QVariant()));
    EXPECT_FALSE(kvPostosRegras::EscalaEditavel(true, 222));
    EXPECT_TRUE(kvPostosRegras::EscalaEditavel(true, 221));
    EXPECT_FALSE(kvPostosRegras::FuncaoDiferente(QVariant(), 901));
    EXPECT_TRUE(kvPostosRegras::FuncaoDiferente(903, 902));
}

}  // namespace
