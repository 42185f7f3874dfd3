// Reimbursement and advance requests on screen, offscreen, on a fresh demo copy: which step
// each state and type offers, the list as João (group OPERAÇÕES: every step's code but the
// financial release) with its confirmations and refusals, the release form through its action
// and the release history with its titles' sheets as the administrator; captures of the list,
// the edit form, the release form and the history.
#include "CadastroTeste.h"

#include "RDA.h"
#include "RDA_Cadastro.h"
#include "RDA_Regras.h"

#include "GXRFichaLancamento_TituloCP.h"

#include "KOVAControleAcesso.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using kvRDARegras::TPasso;

TEST(RegrasRDA, CadaPassoPorSituacaoETipo)
{
    // For each step: the states (480..486) that offer it, for an advance and a reimbursement.
    const struct {
        TPasso ePasso;
        int iAcesso;
        const char *sAdiantamento, *sReembolso;
    } LaCasos[] = {
        {TPasso::Cancelar, 0, "480", "480,482"},
        {TPasso::LiberarAdiantamento, 242, "480", "480"},
        {TPasso::FinalizarPrestConta, 236, "482", "482"},
        {TPasso::AprovarGastos, 195, "483", "483"},
        {TPasso::ReprovarGastos, 194, "483,484,486", "483,484,486"},
        {TPasso::LiberarFinanceiro, 193, "484", "484"},
    };
    for (const auto &LCaso : LaCasos) {
        EXPECT_EQ(kvRDARegras::Acesso(LCaso.ePasso), LCaso.iAcesso);
        for (const int LiTipo : {470, 471}) {
            QStringList LslEstados;
            for (int LiEstado = 480; LiEstado <= 486; ++LiEstado)
                if (kvRDARegras::Habilitado(LCaso.ePasso, LiEstado, LiTipo))
                    LslEstados << QString::number(LiEstado);
            EXPECT_EQ(LslEstados.join(QLatin1Char(',')).toStdString(), LiTipo == 470 ? LCaso.sAdiantamento : LCaso.sReembolso)
                << kvRDARegras::Acesso(LCaso.ePasso) << " " << LiTipo;
        }
    }
    // The edit form: employee from 483 (from 482 for a reimbursement), advance from 482.
    EXPECT_FALSE(kvRDARegras::FuncionarioSomenteLeitura(482, 470));
    EXPECT_TRUE(kvRDARegras::FuncionarioSomenteLeitura(483, 470));
    EXPECT_TRUE(kvRDARegras::FuncionarioSomenteLeitura(482, 471));
    EXPECT_FALSE(kvRDARegras::FuncionarioSomenteLeitura(480, 471));
    EXPECT_FALSE(kvRDARegras::AdiantamentoSomenteLeitura(480));
    EXPECT_TRUE(kvRDARegras::AdiantamentoSomenteLeitura(482));
    EXPECT_TRUE(kvRDARegras::ItensSomenteLeitura(482, true));
    EXPECT_FALSE(kvRDARegras::ItensSomenteLeitura(482, false));
    EXPECT_TRUE(kvRDARegras::ItensSomenteLeitura(483, false));
}

// Requests of company 1 in several states: 9001 an advance of 500,00 (480) and 9002 a
// reimbursement with one expense (482), both João's; 9003 an advance of 500,00 with 350,00 of
// expenses (484), 9004 a reimbursement of 200,00 (484) and 9005 an advance spent exactly
// (484), the administrator's.
const char *const CsRequisicoes = R"SQL(
INSERT INTO gxr.fin_rda (idrda, constipo, consstatus, dhrda, idusuario, idempresa, idfuncionario, referentea,
                         valoradiantamento, dtvencimento, observacao) VALUES
  (9001, 470, 480, '2026-12-01 09:10', 3, 1, 501, 'Visita técnica ao posto de Campinas', 500, '2026-12-05', 'Hospedagem e combustível.'),
  (9002, 471, 482, '2026-12-03 14:20', 3, 1, 502, 'Material de limpeza emergencial', NULL, NULL, 'Compra no mercado ao lado.'),
  (9003, 470, 484, '2026-11-20 08:00', 1, 1, 501, 'Treinamento de vigilantes em Santos', 500, '2026-11-22', 'Equipe de instrutores.'),
  (9004, 471, 484, '2026-11-21 08:00', 1, 1, 502, 'Táxis da auditoria', NULL, NULL, 'Três corridas.'),
  (9005, 470, 484, '2026-11-22 08:00', 1, 1, 501, 'Pedágios da rota litoral', 80, '2026-11-23', 'Valor exato.');
INSERT INTO gxr.fin_rdaitem (idrda, iditem, dtgasto, descricao, valor, idccusto, idccontabil, codclassificacao) VALUES
  (9002, 1, '2026-12-03', 'Desinfetante e panos', 86.40, 4, 1006, 9),
  (9003, 1, '2026-11-22', 'Hotel (2 diárias)', 220.00, 1, 1006, 9),
  (9003, 2, '2026-11-23', 'Alimentação', 130.00, 1, 1006, 7),
  (9004, 1, '2026-11-21', 'Táxi', 200.00, 4, 1006, 7),
  (9005, 1, '2026-11-22', 'Pedágios', 80.00, 1, 1006, 7);
)SQL";

struct TTela : TCadastro {
    explicit TTela(const char *psUsuario, int piCodigo) : TCadastro("TdmSPAG_RDA", psUsuario, piCodigo)
    {
        Banco(QString::fromUtf8(CsRequisicoes));
        // The access codes read as the program reads them after logon.
        P.dm->kvControleAcesso->SetActive(true);
        if (!pForm)
            return;
        Filtra();
    }
    // The filter applied again (its panel reopened first), so that the rights are read anew.
    void Filtra()
    {
        if (pForm->ActionRemoverFiltro->isEnabled())
            pForm->ActionRemoverFiltro->trigger();
        pForm->ActionFiltrar->trigger();
        Lista()->AtualizaAcoesRDA();
    }
    QString Banco(const QString &psSQL) const { return Psql(psSQL).trimmed(); }
    TFSPAG_RDA *Lista() const { return qobject_cast<TFSPAG_RDA *>(pForm); }
    TdmSPAG_RDA *Modulo() const { return qobject_cast<TdmSPAG_RDA *>(pModulo); }
    // The enabled steps, by their captions, for the focused request.
    QStringList Habilitadas() const
    {
        QStringList LslNomes;
        for (const auto &LAcao : Lista()->Acoes())
            if (LAcao.second->isVisible() && LAcao.second->isEnabled())
                LslNomes << LAcao.second->text();
        return LslNomes;
    }
    void FotoLista(const char *psNome)
    {
        pForm->Grade()->horizontalScrollBar()->setValue(0);
        Foto(*pForm, psNome);
    }
};

TEST(TelaReembolsos, ListaOfereceOPassoDaSituacaoConfirmaEAtualizaSoQuandoPassa)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTela T("joao", 3);
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Reembolso de Despesas / Adiantamento"));
    EXPECT_FALSE(T.pForm->ActionApagar->isVisible());
    EXPECT_EQ(T.Coluna(QStringLiteral("IDRDA")), (QStringList{"9005", "9004", "9003", "9002", "9001"}));
    // Without 193 the financial release is not shown at all.
    EXPECT_FALSE(T.Lista()->acLiberarFinanceiro->isVisible());
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9001"));
    EXPECT_EQ(T.Habilitadas(), (QStringList{"Cancelar", "Liberar Adiantamento"}));
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9002"));
    EXPECT_EQ(T.Habilitadas(), (QStringList{"Cancelar", "Finalizar Prestação de Contas"}));
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9003"));
    EXPECT_EQ(T.Habilitadas(), (QStringList{"Retornar para prestação de contas"}));
    T.FotoLista("rda_lista");

    // A refused confirmation calls nothing.
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9001"));
    T.Roteiro.Responde(mrCancel);
    T.Lista()->acRDALiberarAdiantamento->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma Liberação de Adiantamento da RDA")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Banco("SELECT consstatus FROM gxr.fin_rda WHERE idrda = 9001"), "480");
    // Confirmed with its justification: the advance's title, the step in the history, the
    // list read again.
    T.Roteiro.Responde(mrYes, QStringLiteral("Viagem autorizada"));
    T.Lista()->acRDALiberarAdiantamento->trigger();
    EXPECT_EQ(T.Banco("SELECT concat_ws('|', r.consstatus, l.observacao, t.conssituacao, v.valor) FROM gxr.fin_rda r"
                      " JOIN gxr.fin_rdalib l ON l.idrda = r.idrda JOIN gxr.fin_titulo t ON t.codtitulo = l.codtitulo"
                      " JOIN gxr.fin_titulovencimento v ON v.codtitulo = t.codtitulo WHERE r.idrda = 9001"),
              "482|Viagem autorizada|15|500.00");
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9001"));
    EXPECT_EQ(T.Modulo()->Campo("CONSSTATUS").toInt(), 482);
    EXPECT_EQ(T.Habilitadas(), (QStringList{"Finalizar Prestação de Contas"}));

    // Refused by the server (the request moved meanwhile): the text shown, the list kept.
    T.Banco("UPDATE gxr.fin_rda SET consstatus = 483 WHERE idrda = 9002");
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9002"));
    const int LiAntes = int(T.Roteiro.Mensagens().size());
    T.Roteiro.Responde(mrYes);
    T.Lista()->acFinalizarPrestConta->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), LiAntes + 2);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("não pode ter a prestação de contas finalizada")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Modulo()->Campo("CONSSTATUS").toInt(), 482);

    // Without any approval code joão reads only his own requests: the server decides.
    T.Banco("DELETE FROM gxr.glb_menuusuario WHERE codmenu IN (242, 195, 194, 193)");
    T.Filtra();
    EXPECT_EQ(T.Coluna(QStringLiteral("IDRDA")), (QStringList{"9002", "9001"}));
}

TEST(TelaReembolsos, EdicaoMostraOAdiantamentoSoDoTipoAdiantamento)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTela T("joao", 3);
    ASSERT_NE(T.pForm, nullptr);
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9003"));
    EXPECT_TRUE(ComJanela<TFSPAG_RDA_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFSPAG_RDA_Cadastro &F) {
        EXPECT_FALSE(F.edConsTipo->isEnabled());
        EXPECT_FALSE(F.edIdFuncionario->isEnabled());
        EXPECT_TRUE(F.edValorAdiantamento->isReadOnly());
        EXPECT_TRUE(kvItemVisivel(F.edValorAdiantamento));
        Foto(F, "rda_edicao");
        F.ActionCancelar->trigger();
    }));
    // A reimbursement in accounting: no advance, employee fixed, its expenses open. A new
    // expense from a standard history takes its accounts and value; one without a value
    // empties the value typed. Saved with the request.
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9002"));
    EXPECT_TRUE(ComJanela<TFSPAG_RDA_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFSPAG_RDA_Cadastro &F) {
        EXPECT_FALSE(kvItemVisivel(F.edValorAdiantamento));
        EXPECT_FALSE(kvItemVisivel(F.edDtVencimento));
        EXPECT_FALSE(F.edIdFuncionario->isEnabled());
        EXPECT_TRUE(kvItemVisivel(F.grItens));
        EXPECT_TRUE(F.grItens->acIncluir->isEnabled());
        EXPECT_TRUE(ComJanela<TFSPAG_RDA_CadItem>([&] { F.grItens->acIncluir->trigger(); }, [&](TFSPAG_RDA_CadItem &I) {
            EXPECT_EQ(I.windowTitle().toStdString(), "Inclusão de item de prestação de conta");
            I.edValor->setValue(55.5);
            I.edIdHistPadrao->SetEditValue(2);
            EXPECT_EQ(I.edValor->text().trimmed(), QString());
            I.edIdHistPadrao->SetEditValue(1);
            EXPECT_EQ(I.edIdCContabil->EditValue().toInt(), 1006);
            EXPECT_EQ(I.edCodClassificacao->EditValue().toInt(), 10);
            EXPECT_EQ(I.edValor->value(), 39.90);
            EXPECT_EQ(I.edDescricao->text(), QStringLiteral("Tarifa de manutenção de conta"));
            I.edDtGasto->SetData(QDate(2026, 12, 4));
            I.edIdCCusto->SetEditValue(4);
            I.acGravar->trigger();
        }));
        Foto(F, "rda_edicao_itens");
        F.ActionGravar->trigger();
    }));
    EXPECT_EQ(T.Banco("SELECT string_agg(concat_ws(':', iditem, valor, codclassificacao, idhistpadrao), ',' ORDER BY iditem)"
                      " FROM gxr.fin_rdaitem WHERE idrda = 9002").toStdString(),
              "1:86.40:9,2:39.90:10:1");
    // A new request of the company chosen (1): type open, the advance asked only once the
    // type is 470.
    T.Modulo()->SetCodEmpresa(1);
    EXPECT_TRUE(ComJanela<TFSPAG_RDA_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFSPAG_RDA_Cadastro &F) {
        EXPECT_TRUE(F.edConsTipo->isEnabled());
        EXPECT_FALSE(kvItemVisivel(F.edValorAdiantamento));
        F.edConsTipo->SetEditValue(470);
        EXPECT_TRUE(kvItemVisivel(F.edValorAdiantamento));
        F.edIdFuncionario->SetEditValue(501);
        F.edReferenteA->setText(QStringLiteral("Visita ao cliente de Jundiaí"));
        F.edValorAdiantamento->setValue(250);
        F.edDtVencimento->SetData(QDate(2026, 12, 28));
        F.edObservacao->setPlainText(QStringLiteral("Combustível e almoço."));
        F.ActionGravar->trigger();
        for (const auto &LMensagem : T.Roteiro.Mensagens())
            ADD_FAILURE() << LMensagem.sTexto.toStdString();
    }));
    EXPECT_EQ(T.Banco("SELECT concat_ws('|', constipo, consstatus, idusuario, idfuncionario, valoradiantamento, dtvencimento::pg_catalog.date)"
                      " FROM gxr.fin_rda WHERE idrda < 9000"),
              "470|480|3|501|250.00|2026-12-28");
}

// The release form of the module's focused request, shown without its modal loop.
void NaLiberacao(TTela &T, const std::function<void(TFSPAG_RDA_LibFin &)> &pNaJanela)
{
    TFSPAG_RDA_LibFin LForm(*T.Modulo());
    LForm.show();
    QApplication::processEvents();
    pNaJanela(LForm);
}

TEST(TelaReembolsos, LiberacaoFinanceiraPedeContaSoComTroco)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTela T("admin", 1);
    ASSERT_NE(T.pForm, nullptr);
    // Change of 150,00, through the list's action: the account is asked for; without it, the
    // validation box; with it, the release is called and the list read again.
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9003"));
    EXPECT_TRUE(T.Lista()->acLiberarFinanceiro->isVisible() && T.Lista()->acLiberarFinanceiro->isEnabled());
    EXPECT_TRUE(ComJanela<TFSPAG_RDA_LibFin>([&] { T.Lista()->acLiberarFinanceiro->trigger(); }, [&](TFSPAG_RDA_LibFin &F) {
        EXPECT_TRUE(F.gbTroco->isVisible());
        EXPECT_TRUE(F.lbTroco->isVisible());
        EXPECT_FALSE(F.lbReembolso->isVisible());
        EXPECT_EQ(F.lbTroco->text(), QStringLiteral("150,00"));
        EXPECT_EQ(F.edDtVencimento->date(), QDate::currentDate());
        F.findChild<QPushButton *>(QStringLiteral("cxButtonGravar"))->click();
        EXPECT_TRUE(F.isVisible());
        F.edCodConta->SetEditValue(1);
        F.edDtVencimento->SetData(QDate(2026, 12, 18));
        Foto(F, "rda_liberacao");
        F.edObservacao->setPlainText(QStringLiteral("Troco devolvido no caixa"));
        F.findChild<QPushButton *>(QStringLiteral("cxButtonGravar"))->click();
    }));
    ASSERT_GE(T.Roteiro.Mensagens().size(), 1);
    EXPECT_EQ(T.Roteiro.Mensagens().first().sTituloJanela, QStringLiteral("Validação de campos para gravação de Liberação financeira de RDA"));
    EXPECT_TRUE(T.Roteiro.Mensagens().first().sTexto.contains(QStringLiteral("Conta para depósito do troco")));
    EXPECT_EQ(T.Banco("SELECT concat_ws('|', r.consstatus, m.valor, m.consorigem, m.dtmovimento::pg_catalog.date) FROM gxr.fin_rda r"
                      " JOIN gxr.fin_rdalib l ON l.idrda = r.idrda JOIN gxr.fin_movimentacao m ON m.codmovimentacao = l.codmovimentacao"
                      " WHERE r.idrda = 9003"),
              "485|150.00|73|2026-12-18");
    EXPECT_EQ(T.Modulo()->Campo("IDRDA").toInt(), 9003);
    EXPECT_EQ(T.Modulo()->Campo("CONSSTATUS").toInt(), 485);
    EXPECT_FALSE(T.Lista()->acLiberarFinanceiro->isEnabled());
    // Cancelled from the action's form: nothing is called.
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9005"));
    EXPECT_TRUE(ComJanela<TFSPAG_RDA_LibFin>([&] { T.Lista()->acLiberarFinanceiro->trigger(); }, [&](TFSPAG_RDA_LibFin &F) {
        F.findChild<QPushButton *>(QStringLiteral("cxButtonCancelar"))->click();
    }));
    EXPECT_EQ(T.Banco("SELECT concat_ws('|', consstatus, (SELECT count(*) FROM gxr.fin_rdalib l WHERE l.idrda = r.idrda))"
                      " FROM gxr.fin_rda r WHERE idrda = 9005"),
              "484|0");

    // A reimbursement: its value, no account.
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9004"));
    NaLiberacao(T, [&](TFSPAG_RDA_LibFin &F) {
        EXPECT_TRUE(F.lbReembolso->isVisible());
        EXPECT_FALSE(F.lbTroco->isVisible());
        EXPECT_FALSE(F.edCodConta->isVisible());
        EXPECT_EQ(F.lbReembolso->text(), QStringLiteral("200,00"));
        F.findChild<QPushButton *>(QStringLiteral("cxButtonCancelar"))->click();
    });
    EXPECT_EQ(T.Banco("SELECT consstatus FROM gxr.fin_rda WHERE idrda = 9004"), "484");
    // Spent exactly: neither change nor reimbursement, the whole group hidden.
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9005"));
    NaLiberacao(T, [&](TFSPAG_RDA_LibFin &F) {
        EXPECT_FALSE(F.gbTroco->isVisible());
        F.findChild<QPushButton *>(QStringLiteral("cxButtonCancelar"))->click();
    });
}

TEST(TelaReembolsos, HistoricoDeLiberacoesConsultaOTituloGerado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTela T("admin", 1);
    ASSERT_NE(T.pForm, nullptr);
    // 9004 approved, then released: its reimbursement title of 200,00 is in the history.
    T.Banco("INSERT INTO gxr.fin_rdalib (idrda, constplib, dhliberacao, idusuario, observacao)"
            " VALUES (9004, 492, '2026-11-25 10:00', 1, 'Notas conferidas')");
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9004"));
    EXPECT_TRUE(ComJanela<TFSPAG_RDA_LibFin>([&] { T.Lista()->acLiberarFinanceiro->trigger(); }, [&](TFSPAG_RDA_LibFin &F) {
        F.edDtVencimento->SetData(QDate(2026, 12, 21));
        F.findChild<QPushButton *>(QStringLiteral("cxButtonGravar"))->click();
    }));
    const QString LsTitulo = T.Banco("SELECT t.codigodocumento FROM gxr.fin_rdalib l JOIN gxr.fin_titulo t ON t.codtitulo = l.codtitulo"
                                     " WHERE l.idrda = 9004");
    ASSERT_FALSE(LsTitulo.isEmpty());
    T.Foca(QStringLiteral("IDRDA"), QStringLiteral("9004"));
    EXPECT_TRUE(ComJanela<TFSPAG_RDA_Cadastro>([&] { T.pForm->ActionConsultar->trigger(); }, [&](TFSPAG_RDA_Cadastro &F) {
        ASSERT_TRUE(kvItemVisivel(F.grLiberacoes));
        EXPECT_FALSE(F.grLiberacoes->acIncluir->isVisible());
        EXPECT_FALSE(F.grLiberacoes->acExcluir->isVisible());
        // Newest first: the financial release with its title, then the approval without one.
        EXPECT_EQ(T.Coluna(QStringLiteral("TPLIB"), T.Modulo()->QLib),
                  (QStringList{"Liberação financeira", "Aprovação dos gastos"}));
        TkvGridDBTableView *LpGrade = F.grLiberacoes->Grade();
        LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(1, 0));
        QApplication::processEvents();
        EXPECT_FALSE(F.grLiberacoes->acAlterar->isEnabled());
        LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(0, 0));
        QApplication::processEvents();
        ASSERT_TRUE(F.grLiberacoes->acAlterar->isEnabled());
        EXPECT_EQ(F.grLiberacoes->acAlterar->text(), QStringLiteral("Consultar"));
        Foto(F, "rda_historico");
        EXPECT_TRUE(ComJanela<TFGXRFichaLancamento_TituloCP>([&] { F.grLiberacoes->acAlterar->trigger(); },
                                                             [&](TFGXRFichaLancamento_TituloCP &S) {
                                                                 EXPECT_EQ(S.Texto(QStringLiteral("CODIGODOCUMENTO")), LsTitulo);
                                                                 EXPECT_EQ(S.Texto(QStringLiteral("VALORTITULO")), QStringLiteral("200,00"));
                                                             }));
    }));
}

}  // namespace
