// The title form's own buttons as João uses them on the demo titles: "Cancelar baixa" of a
// settled instalment (asked, undone on the server, the rows read again, the list after the
// form; refused once his module is taken away, and while instalments are being changed),
// and "Ver documento" of a title that came from a purchase.
#include "TelaTitulosTeste.h"

#include "FIN_TituloRegras.h"
#include "FIN_Titulo_Pesquisa.h"
#include "GXR_Ficha_CREC_Receb.h"
#include "KOVACheckComboBox.h"
#include "KOVAMensagem.h"
#include "kvModeloGrade.h"
#include "kvRodapeGrade.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString CConfirma = QStringLiteral("Confirma cancelamento da liquidação do vencimento selecionado?");

// The title's situation and its instalments' "parcela:situation", as stored.
QString Estado(const TTitulos &T, const char *psNumero)
{
    return T.Psql(QStringLiteral("SELECT t.conssituacao || '|' || string_agg(v.parcela || ':' || v.conssituacao || ':' || "
                                 "coalesce(v.documentobaixa, '-'), ',' ORDER BY v.parcela) FROM gxr.fin_titulo t "
                                 "JOIN gxr.fin_titulovencimento v USING (codtitulo) WHERE t.numerodocumento = '%1' "
                                 "GROUP BY t.conssituacao")
                      .arg(QLatin1String(psNumero)));
}

// The list with every situation (the settled and cancelled titles too).
void TodasAsSituacoes(TTitulos &T)
{
    auto *LpLista = qobject_cast<TFFIN_Titulo *>(T.pForm);
    ASSERT_NE(LpLista, nullptr);
    if (LpLista->ActionRemoverFiltro->isEnabled())
        LpLista->ActionRemoverFiltro->trigger();
    for (int i = 0; i < LpLista->cbSituacao->count(); ++i)
        LpLista->cbSituacao->Marca(i, false);
    LpLista->ActionFiltrar->trigger();
}

// The navigator's button of an action (a click does nothing while it or its form is disabled).
QToolButton *Botao(TFFIN_Titulo_Cadastro &F, QAction *pAcao)
{
    for (QToolButton *LpBotao : F.findChildren<QToolButton *>())
        if (LpBotao->defaultAction() == pAcao)
            return LpBotao;
    return nullptr;
}

void FocaParcela(TFFIN_Titulo_Cadastro &F, int piLinha)
{
    F.grVencimentos->Grade()->setCurrentIndex(F.grVencimentos->Grade()->Modelo()->IndiceDaLinha(piLinha));
}

// 5001 (partly settled, released, so shown read-only): only the settled instalment offers
// "Cancelar baixa"; "no" leaves it, "yes" opens it again on the server and in the grid, and
// the list shows the title open once the form closes.
TEST(TelaTitulosBotoes, CancelarBaixaDoVencimentoLiquidado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("5001"));
    EXPECT_EQ(Estado(T, "5001"), "11|1:23:PAG 5001,2:20:-,3:20:-");
    EXPECT_FALSE(T.pForm->ActionAlterar->isEnabled()) << "released: only viewed";
    EXPECT_TRUE(T.NaForma(T.pForm->ActionConsultar, [&](TFFIN_Titulo_Cadastro &F) {
        TkvOracleDataSet *LpVencimentos = T.Modulo()->QVencimento;
        EXPECT_TRUE(F.SomenteLeitura());
        EXPECT_FALSE(F.acImportarLancamentos->isEnabled()) << "read-only: no rows imported";
        EXPECT_FALSE(F.buVerDocumento->isVisible()) << "typed in, not from a purchase";
        FocaParcela(F, 1);
        EXPECT_FALSE(F.acCancelarBaixa->isEnabled()) << "open instalment";
        FocaParcela(F, 0);
        EXPECT_TRUE(F.acCancelarBaixa->isEnabled()) << "settled instalment";
        // Read-only: the header is disabled, the rows and the button still reached.
        EXPECT_FALSE(F.edNominal->isEnabled());
        EXPECT_EQ(F.edCodPessoa->Texto(), QStringLiteral("CONDOMÍNIO EDIFÍCIO AURORA")) << "the stored payee named";
        EXPECT_TRUE(F.grVencimentos->Grade()->isEnabled());
        EXPECT_FALSE(F.grVencimentos->acAlterar->isEnabled());
        EXPECT_FALSE(F.grValores->acIncluir->isEnabled());
        F.showNormal();
        F.resize(1150, 800);
        Foto(F, "titulos_cancelar_baixa");

        T.Roteiro.Responde(mrNo);
        F.acCancelarBaixa->trigger();
        ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(CConfirma)) << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(Estado(T, "5001"), "11|1:23:PAG 5001,2:20:-,3:20:-");

        T.Roteiro.Responde(mrYes);
        QToolButton *LpBotao = Botao(F, F.acCancelarBaixa);
        ASSERT_NE(LpBotao, nullptr);
        LpBotao->click();
        ASSERT_EQ(T.Roteiro.Mensagens().size(), 2) << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(Estado(T, "5001"), "10|1:20:-,2:20:-,3:20:-");
        // The rows as the server left them, the same instalment in focus, nothing pending.
        EXPECT_EQ(T.Coluna(QStringLiteral("CONSSITUACAO"), LpVencimentos), (QStringList{"20", "20", "20"}));
        EXPECT_EQ(T.Coluna(QStringLiteral("DOCUMENTOBAIXA"), LpVencimentos), (QStringList{"", "", ""}));
        EXPECT_EQ(LpVencimentos->RecNo(), 1);
        EXPECT_FALSE(F.acCancelarBaixa->isEnabled());
        EXPECT_FALSE(LpVencimentos->UpdatesPending());
        EXPECT_EQ(F.grVencimentos->Grade()->Rodape()->Texto(QStringLiteral("VALOR")), QStringLiteral("900,00"));
    }));
    const int LiLinha = int(T.Coluna(QStringLiteral("NUMERODOCUMENTO")).indexOf(QStringLiteral("5001")));
    ASSERT_GE(LiLinha, 0);
    EXPECT_EQ(T.Coluna(QStringLiteral("SITUACAO")).at(LiLinha), QStringLiteral("Em Aberto"));
}

// Refused: by the server once João's module is taken away while the form is open (nothing
// moves, the row stays settled), and by the form while an instalment holds a typed change.
TEST(TelaTitulosBotoes, CancelarBaixaRecusada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    T.Psql("UPDATE gxr.fin_titulovencimento v SET conssituacao = 23, dtpagamento = date '2026-12-01', "
           "documentobaixa = 'PAG 5006' FROM gxr.fin_titulo t WHERE t.codtitulo = v.codtitulo "
           "AND t.numerodocumento = '5006' AND v.parcela = 1");
    TodasAsSituacoes(T);
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("5002"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionConsultar, [&](TFFIN_Titulo_Cadastro &F) {
        FocaParcela(F, 0);
        ASSERT_TRUE(F.acCancelarBaixa->isEnabled());
        T.Psql("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 861");
        T.Roteiro.Responde(mrYes);
        F.acCancelarBaixa->trigger();
        ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(
            QStringLiteral("Operação permitida somente a quem tem acesso ao módulo \"Títulos a Pagar\".")))
            << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(Estado(T, "5002"), "12|1:23:PAG 5002");
        EXPECT_EQ(T.Coluna(QStringLiteral("CONSSITUACAO"), T.Modulo()->QVencimento), QStringList{"23"});
        EXPECT_TRUE(F.acCancelarBaixa->isEnabled());
        T.Psql("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (861, 11)");
    }));
    EXPECT_EQ(T.Coluna(QStringLiteral("SITUACAO")).at(int(T.Coluna(QStringLiteral("NUMERODOCUMENTO")).indexOf("5002"))),
              QStringLiteral("Liquidado"));

    // 5006 is under renegotiation, so editable: its open instalment changed and not saved.
    const qsizetype LiAntes = T.Roteiro.Mensagens().size();
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("5006"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) {
        EXPECT_FALSE(F.SomenteLeitura());
        TkvOracleDataSet *LpVencimentos = T.Modulo()->QVencimento;
        LpVencimentos->Last();
        LpVencimentos->Edit();
        LpVencimentos->FieldByName(QStringLiteral("DTVENCIMENTO")).SetValue(QDate(2027, 2, 15));
        LpVencimentos->Post();
        FocaParcela(F, 0);
        ASSERT_TRUE(F.acCancelarBaixa->isEnabled());
        F.acCancelarBaixa->trigger();
        ASSERT_EQ(T.Roteiro.Mensagens().size(), LiAntes + 1);
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(
            QStringLiteral("Grave ou cancele as alterações dos vencimentos antes de cancelar a baixa.")));
        EXPECT_TRUE(LpVencimentos->UpdatesPending()) << "what was typed stays";
    }));
    EXPECT_EQ(Estado(T, "5006"), "16|1:23:PAG 5006,2:20:-");
}

// "Ver documento" only on the purchase title, opening its received invoice.
TEST(TelaTitulosBotoes, VerDocumentoDaCompra)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) { EXPECT_FALSE(F.buVerDocumento->isVisible()); }));
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("1234"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) {
        ASSERT_TRUE(F.buVerDocumento->isVisible());
        F.showNormal();
        F.resize(1150, 800);
        Foto(F, "titulos_compra");
        EXPECT_TRUE(ComJanela<TTFicha_CREC_Receb>([&] { F.buVerDocumento->click(); }, [&](TTFicha_CREC_Receb &N) {
            ASSERT_NE(N.tvNota->DataSet(), nullptr);
            EXPECT_EQ(N.tvNota->DataSet()->FieldByName("NUMERO").AsString(), "1234");
            EXPECT_EQ(N.tvNota->DataSet()->FieldByName("FORNECEDOR").AsString(), "Kova Segurança Ltda");
        }));
    }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

}  // namespace
