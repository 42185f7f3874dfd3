// The title's form as João types into it: the slip's line checked at its fields, the payee's
// kind (a bank account's full name, the service's retentions), an instalment in 23 left alone,
// a cancelled instalment edit, a split with an extra value in lot, an advance closed when
// confirmed, and an attachment whose upload fails undoing the whole save.
#include "TelaTitulosTeste.h"

#include "FIN_TituloRegras.h"
#include "FIN_Titulo_Detalhes.h"
#include "InstalacaoTeste.h"
#include "KOVAMensagem.h"
#include "ServidoresLocais.h"
#include "kvModeloGrade.h"
#include "kvRodapeGrade.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// These two constants are fragments matched with contains() against the text the form collects in
// ErroConsistencia(), so wording and accents must stay the same as in the form's own messages.
const QString CValor = QStringLiteral("Valor Original informado não é compatível com o valor informado no código de barras do boleto");
const QString CData = QStringLiteral("Data de vencimento informada não é compatível com a data informada no código de barras do boleto");

// The rows a grid shows.
int Visiveis(TkvGradeDetalhe *poGrade)
{
    // Counts through the view, not the model: rowCount() includes rows the grid has hidden, and
    // only isRowHidden() shows the effect of narrowing the extras to the focused instalment. An
    // empty model gives 0.
    int LiVisiveis = 0;
    QAbstractItemModel *LpModelo = poGrade->Grade()->model();
    for (int i = 0; i < LpModelo->rowCount(); ++i)
        LiVisiveis += poGrade->Grade()->isRowHidden(i, QModelIndex()) ? 0 : 1;
    return LiVisiveis;
}

// A slip typed in the simplified layout: value, due date and line.
void Boleto(TFFIN_Titulo_Cadastro &F, const char *psValor, const QDate &pdVencimento, const QString &psLinha)
{
    F.edValorDocumento->setValue(QString::fromLatin1(psValor).toDouble());
    F.edVencimento->SetData(pdVencimento);
    F.edCodClassificacao->SetEditValue(8);
    F.edBoleto->setText(psLinha);
}

// One slip line is held fixed while value, date and document number vary around it. The header is
// filled in once and the same form is reused, so each outcome comes from the field that was just
// changed.
TEST(TelaTitulosEdicao, LinhaDoBoletoConferidaEmCadaCampo)
{
    // Without a test server the test returns early and counts as passed, not as skipped.
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    // The amount is given in cents, so the line stands for 250,41 due on 15/01/2027.
    const QString LLinha = LinhaBoleto(QDate(2027, 1, 15), 25041);
    // Refused, each at its field, with nothing written.
    struct TCaso {
        const char *sValor;
        QDate dVencimento;
        QString sCampo;
        QString sErro;
    };
    // The line says 250,41. 250.39 and 250.43 are each two cents away, one below and one above, so
    // both sides of the tolerance are tried with the date right. The third case has the exact
    // value and a date one day late, so only the date can be at fault.
    const TCaso LaRecusas[] = {{"250.39", QDate(2027, 1, 15), QStringLiteral("Valor do documento"), CValor},
                               {"250.43", QDate(2027, 1, 15), QStringLiteral("Valor do documento"), CValor},
                               {"250.41", QDate(2027, 1, 16), QStringLiteral("Dt.Vencimento"), CData}};
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFFIN_Titulo_Cadastro &F) {
        TTitulos::CabecalhoBoleto(F, QStringLiteral("7001"));
        // The slip's mask keeps the digits typed.
        F.edBoleto->setText(LLinha);
        // The field's text may carry the mask's separators, so only the digits are compared with
        // the line.
        EXPECT_EQ(FINDigitos(F.edBoleto->text()), LLinha);
        for (const TCaso &C : LaRecusas) {
            Boleto(F, C.sValor, C.dVencimento, LLinha);
            // The count is taken before each attempt because messages accumulate over the whole
            // test; exactly one more means the save stopped at one warning and asked nothing else.
            const qsizetype LiAntes = T.Roteiro.Mensagens().size();
            F.ActionGravar->trigger();
            EXPECT_EQ(T.Roteiro.Mensagens().size(), LiAntes + 1) << C.sValor;
            // The field's label and the reason must both appear, so a right message attached to
            // the wrong field still fails.
            EXPECT_TRUE(F.ErroConsistencia().contains(C.sCampo) && F.ErroConsistencia().contains(C.sErro))
                << C.sValor << " " << F.ErroConsistencia().toStdString();
            EXPECT_EQ(T.Modulo()->QVencimento->RecordCount(), 0) << "nothing made before the fields pass";
        }
        // Off by one cent the line passes; a number this payee's slips already have does not.
        Boleto(F, "250.40", QDate(2027, 1, 15), LLinha);
        // 88123 is the number of a title already in the demo list. Value, date and line are valid
        // by now, so the refusal can only come from the repeated number, and putting 7001 back is
        // enough for the same form to save.
        F.edNumeroDocumento->setText(QStringLiteral("88123"));
        F.ActionGravar->trigger();
        EXPECT_TRUE(F.ErroConsistencia().contains(QStringLiteral("já foi lançado"))) << F.ErroConsistencia().toStdString();
        EXPECT_TRUE(F.isVisible());
        F.edNumeroDocumento->setText(QStringLiteral("7001"));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Roteiro.Ultima().sTexto.toStdString();
    }));
    // Guardado() gives the number of titles, then for each instalment the payee, nominal,
    // accounting value, classification, instalment number, instalment value and due date. The
    // value stored is the 250.40 typed, not the 250.41 of the line.
    EXPECT_EQ(T.Guardado(), QStringLiteral("1|2:KOVA SEGURANÇA LTDA:250.40:8:1:250.40:2027-01-15"));
    // Separators are stripped in the query too, so the check holds whether or not the column keeps
    // the mask's punctuation.
    EXPECT_EQ(T.Psql("SELECT regexp_replace(cb_codigo, '[^0-9]', '', 'g') FROM gxr.fin_titulovencimento v "
                     "JOIN gxr.fin_titulo t USING (codtitulo) WHERE t.numerodocumento = '7001'"),
              LLinha);

    // Factor 1000 of the new cycle: due on 22/02/2025.
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFFIN_Titulo_Cadastro &F) {
        // The due date factor of a slip reached 9999 on 21/02/2025 and restarted at 1000 the next
        // day. Counted from the old base date, 1000 would mean 03/07/2000 and the form would
        // refuse the date typed here, so the save going through shows the new cycle is understood.
        TTitulos::CabecalhoBoleto(F, QStringLiteral("7002"));
        Boleto(F, "50.00", QDate(2025, 2, 22), LinhaBoleto(QDate(2025, 2, 22), 5000));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << F.ErroConsistencia().toStdString();
    }));
    EXPECT_EQ(T.Guardado(QStringLiteral("7002")), QStringLiteral("1|2:KOVA SEGURANÇA LTDA:50.00:8:1:50.00:2025-02-22"));
}

// One form goes through three document types in a row, and each change has to rearrange fields the
// previous type had shown, hidden or filled in. Nothing is saved; the rules are read from the
// controls themselves.
TEST(TelaTitulosEdicao, RegrasDoTipoContaBancariaContabilizacaoEServico)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    // The demo data is extended before the form opens: a type whose payee kind is 63, and a
    // service of supplier 2 with two percentages and a NULL, so the missing percentage is covered
    // as well.
    T.Psql("INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, constpfavorecido, conspermiterecebimento) "
           "VALUES (9103, 'TARIFA BANCÁRIA', 63, 0);"
           "INSERT INTO gxr.glb_fornecedorservico (codfornecedor, codlcp116, per_retinss, per_retir, per_retiss) "
           "VALUES (2, 1102, 11, 1.5, NULL)");
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFFIN_Titulo_Cadastro &F) {
        // Kind 63: the company's accounts, the bank's full name as nominal; no number asked.
        F.edCodTipoDocumento->SetEditValue(9103);
        EXPECT_FALSE(kvItemVisivel(F.edNumeroDocumento));
        EXPECT_TRUE(F.grServico->isHidden());
        // The payee's code is looked up in the list chosen by the type, so the type has to be set
        // first. A type set afterwards clears the payee, which is why the nominal is empty again
        // further down.
        F.edCodPessoa->SetEditValue(5);
        EXPECT_EQ(F.edNominal->text(), QStringLiteral("ITAÚ UNIBANCO S.A."));
        // Posted to accounting (122): cost centre and ledger account asked; a utility bill's mask.
        EXPECT_FALSE(kvItemVisivel(F.edCodCCusto));
        F.edCodTipoDocumento->SetEditValue(2);
        EXPECT_TRUE(kvItemVisivel(F.edCodCCusto) && kvItemVisivel(F.edCodPlanoConta));
        // Being visible is not enough: the validator must also refuse an empty cost centre,
        // otherwise the title could be saved without one.
        EXPECT_FALSE(F.edCodCCusto->Validador().PodeVazio());
        // Four blocks of eleven digits and a check digit, 48 in all, as utility bills print them.
        // In a Qt mask "0" allows a digit without requiring it, so the field may also stay empty.
        EXPECT_EQ(F.edBoleto->inputMask(), QStringLiteral("00000000000-0 00000000000-0 00000000000-0 00000000000-0;_"));
        // A service document: the supplier's own services, their percentages copied.
        F.edCodTipoDocumento->SetEditValue(3);
        EXPECT_TRUE(F.edNominal->text().isEmpty());
        EXPECT_FALSE(F.grServico->isHidden());
        F.edCodPessoa->SetEditValue(2);
        EXPECT_EQ(F.edCodPessoa->Texto(), QStringLiteral("Kova Segurança Ltda")) << "from the suppliers' list";
        F.edCodLCP116->SetEditValue(1102);
        EXPECT_EQ(F.edCodLCP116->Texto(), QStringLiteral("11.02 - Vigilância, segurança ou monitoramento de bens e pessoas"));
        // The array follows the order of the inserted columns: per_retinss 11, per_retir 1.5,
        // per_retiss NULL.
        EXPECT_EQ(F.edRetencaoPer[0]->value(), 11.0);
        EXPECT_EQ(F.edRetencaoPer[1]->value(), 1.5);
        EXPECT_EQ(F.edRetencaoPer[2]->value(), 0.0) << "none counts as 0";
        F.resize(1000, 760);
        Foto(F, "titulos_servico");
    }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

TEST(TelaTitulosEdicao, VencimentoLiquidadoIntocadoEEdicaoCanceladaRestauraRodape)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    // Written straight to the database, behind the list's back, so the list's query is refreshed
    // before the title is focused and opened.
    T.Psql("UPDATE gxr.fin_titulovencimento v SET conssituacao = 23, dtpagamento = date '2026-12-21' FROM gxr.fin_titulo t "
           "WHERE t.codtitulo = v.codtitulo AND t.numerodocumento = '4512' AND v.parcela = 1");
    T.pModulo->QPesquisa->Refresh();
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("4512"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) {
        TkvOracleDataSet *LpVencimentos = T.Modulo()->QVencimento;
        TkvRodapeGrade *LpRodape = F.grVencimentos->Grade()->Rodape();
        F.grVencimentos->Grade()->setCurrentIndex(F.grVencimentos->Grade()->Modelo()->IndiceDaLinha(0));
        EXPECT_FALSE(F.grVencimentos->acAlterar->isEnabled());
        // The title has a single extra value, 15,00 on the second instalment. With the first one
        // focused that row is still in the dataset but hidden, so 0 rows show here and 1 once the
        // focus moves.
        EXPECT_EQ(Visiveis(F.grOutros), 0) << "the extras of the focused instalment only";
        // Settled: only the message, no editor.
        EXPECT_FALSE(ComJanela<TFFIN_Titulo_CadastroVencimento>([&] { F.VencimentoAcao(tacEditar); },
                                                                [](TFFIN_Titulo_CadastroVencimento &) {}));
        // VencimentoAcao() is called directly because a disabled action ignores trigger(). This
        // reaches the form's own guard behind the button, which must refuse with one message and
        // open no editor.
        ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(
            QStringLiteral("Esse vencimento não pode ser modificado, pois seu pagamento já foi providenciado.")));

        // The open one changed in its editor and cancelled: the footers as before.
        F.grVencimentos->Grade()->setCurrentIndex(F.grVencimentos->Grade()->Modelo()->IndiceDaLinha(1));
        EXPECT_EQ(Visiveis(F.grOutros), 1);
        EXPECT_TRUE(F.grVencimentos->acAlterar->isEnabled());
        EXPECT_EQ(LpRodape->Texto(QStringLiteral("VALOR")), QStringLiteral("1.500,00"));
        // The answer is queued before the editor opens, since a question raised by cancelling a
        // changed value comes up while ComJanela is still running.
        T.Roteiro.Responde(mrNo);
        EXPECT_TRUE(ComJanela<TFFIN_Titulo_CadastroVencimento>([&] { F.VencimentoAcao(tacEditar); },
                                                               [](TFFIN_Titulo_CadastroVencimento &V) {
                                                                   V.edValor->setValue(999);
                                                                   V.acCancelar->trigger();
                                                               }));
        // The 999 must leave no trace: 750,00 + 750,00 gives 1.500,00, and the extra 15,00 makes
        // 1.515,00. The dataset must have nothing pending either, or the dropped edit would still
        // count as an unsaved change.
        EXPECT_EQ(LpRodape->Texto(QStringLiteral("VALOR")), QStringLiteral("1.500,00"));
        EXPECT_EQ(LpRodape->Texto(QStringLiteral("TOTALAPAGAR")), QStringLiteral("1.515,00"));
        EXPECT_EQ(LpRodape->Texto(QStringLiteral("DTVENCIMENTO")), QStringLiteral("2 parcela(s)"));
        EXPECT_FALSE(LpVencimentos->UpdatesPending());
    }));
}

TEST(TelaTitulosEdicao, ParcelamentoComValorExtraEmLoteGravaTudo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFFIN_Titulo_Cadastro &F) {
        TTitulos::CabecalhoBoleto(F, QStringLiteral("7003"));
        F.edValorDocumento->setValue(300);
        F.edCodClassificacao->SetEditValue(8);
        // The two halves of the layout switch separately: this option replaces the single due date
        // with the instalment grid, while value and classification are still taken from the
        // simplified fields.
        F.rbParcelamento->setChecked(true);
        EXPECT_TRUE(F.grVencimentoSimples->isHidden());
        EXPECT_FALSE(F.grVencimentos->isHidden());
        EXPECT_TRUE(F.grValores->isHidden()) << "the accounting stays simplified";
        // One instalment of 300,00 split in three months from 31/03/2027.
        EXPECT_TRUE(ComJanela<TFFIN_Titulo_CadastroVencimento>([&] { F.VencimentoAcao(tacIncluir); },
                                                               [](TFFIN_Titulo_CadastroVencimento &V) {
                                                                   EXPECT_FALSE(V.grParcelar->isHidden());
                                                                   V.edDtVencimento->SetData(QDate(2027, 3, 31));
                                                                   V.edValor->setValue(300);
                                                                   V.grParcelar->setChecked(true);
                                                                   V.edParcelas->setValue(3);
                                                                   V.acGravar->trigger();
                                                               }));
        TkvOracleDataSet *LpVencimentos = T.Modulo()->QVencimento;
        // A failed ASSERT inside the lambda leaves only the lambda; the checks after NaForma still
        // run.
        ASSERT_EQ(LpVencimentos->RecordCount(), 3);
        // Each date is counted from the first one, not from the one before. 31/03 plus one month
        // is cut to 30/04, yet plus two months is 31/05 again; chaining from 30/04 would give
        // 30/05.
        EXPECT_EQ(T.Coluna(QStringLiteral("DTVENCIMENTO"), LpVencimentos), (QStringList{"31/03/2027", "30/04/2027", "31/05/2027"}));

        // Without a selection the lot asks for one.
        F.grVencimentos->Grade()->clearSelection();
        // The lot works on selected rows, and the focused row does not stand in for a selection,
        // so clearing it must end in the message.
        F.acValorExtraLote->trigger();
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("É necessário selecionar um vencimento para aplicar um valor extra.")));
        F.grVencimentos->Grade()->selectAll();
        EXPECT_TRUE(ComJanela<TFFIN_Titulo_CadastroVencimentoExtra>([&] { F.acValorExtraLote->trigger(); },
                                                                    [](TFFIN_Titulo_CadastroVencimentoExtra &E) {
                                                                        E.edCodTipoValor->SetEditValue(2);
                                                                        E.edValor->setValue(5);
                                                                        E.acGravar->trigger();
                                                                    }));
        // The editor is filled in once and its value goes to each selected instalment: three rows
        // of 5,00, not 5,00 shared among them. Each instalment then pays 100,00 + 5,00, and the
        // footer and the form's total both show 315,00.
        EXPECT_EQ(T.Modulo()->QOutros->RecordCount(), 3);
        EXPECT_EQ(T.Coluna(QStringLiteral("TOTALAPAGAR"), LpVencimentos), (QStringList{"105,00", "105,00", "105,00"}));
        EXPECT_EQ(F.grVencimentos->Grade()->Rodape()->Texto(QStringLiteral("TOTALAPAGAR")), QStringLiteral("315,00"));
        EXPECT_EQ(F.lbValorPagar->text(), QStringLiteral("315,00"));
        F.resize(1100, 760);
        Foto(F, "titulos_parcelamento");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << F.ErroConsistencia().toStdString() << T.Roteiro.Ultima().sTexto.toStdString();
    }));
    // The extras raise what is to be paid, not the title: the accounting value stays 300.00 and
    // each instalment keeps 100.00.
    EXPECT_EQ(T.Guardado(QStringLiteral("7003")),
              QStringLiteral("1|2:KOVA SEGURANÇA LTDA:300.00:8:1:100.00:2027-03-31,2:KOVA SEGURANÇA LTDA:300.00:8:2:100.00:"
                             "2027-04-30,2:KOVA SEGURANÇA LTDA:300.00:8:3:100.00:2027-05-31"));
    // Value times factor gives the signed effect, so a fine that lowered the amount would fail
    // here. The join also proves that each extra was stored under the key of its own instalment.
    EXPECT_EQ(T.Psql("SELECT string_agg(v.parcela || ':' || x.descricao || ':' || x.valor * x.fator, ',' ORDER BY v.parcela) "
                     "FROM gxr.fin_titulovencvlextra x JOIN gxr.fin_titulovencimento v USING (codtitulovencimento) "
                     "JOIN gxr.fin_titulo t USING (codtitulo) WHERE t.numerodocumento = '7003'"),
              QStringLiteral("1:Multa:5.00,2:Multa:5.00,3:Multa:5.00"));
}

TEST(TelaTitulosEdicao, RateioEParcelaDeixadaEmZeroLevaOQueFalta)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFFIN_Titulo_Cadastro &F) {
        TTitulos::CabecalhoBoleto(F, QStringLiteral("7005"));
        F.rbRateio->setChecked(true);
        F.rbParcelamento->setChecked(true);
        // The group is found by its object name, so renaming it in the form makes findChild()
        // return null and this line crash.
        EXPECT_TRUE(F.grSimplificado->findChild<QGroupBox *>(QStringLiteral("grContabil"))->isHidden());
        EXPECT_FALSE(F.grValores->isHidden());
        EXPECT_TRUE(ComJanela<TFFIN_Titulo_CadastroValores>([&] { F.grValores->acIncluir->trigger(); },
                                                            [](TFFIN_Titulo_CadastroValores &V) {
                                                                EXPECT_FALSE(kvItemVisivel(V.edCodCCusto)) << "not posted";
                                                                V.edCodClassificacao->SetEditValue(8);
                                                                V.edValor->setValue(120);
                                                                V.acGravar->trigger();
                                                            }));
        // No document value was typed: with the apportionment on, the total comes from the
        // accounting rows. The row therefore has to exist before the instalment, whose suggested
        // value is what remains of the total, 120 less nothing.
        EXPECT_EQ(F.lbValorTotal->text(), QStringLiteral("120,00"));
        // The new instalment offers the whole value; left at 0 it takes it.
        EXPECT_TRUE(ComJanela<TFFIN_Titulo_CadastroVencimento>([&] { F.VencimentoAcao(tacIncluir); },
                                                               [](TFFIN_Titulo_CadastroVencimento &V) {
                                                                   EXPECT_EQ(V.edValor->value(), 120.0);
                                                                   V.edValor->setValue(0);
                                                                   V.edDtVencimento->SetData(QDate(2027, 6, 10));
                                                                   V.acGravar->trigger();
                                                               }));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << F.ErroConsistencia().toStdString() << T.Roteiro.Ultima().sTexto.toStdString();
    }));
    EXPECT_EQ(T.Guardado(QStringLiteral("7005")), QStringLiteral("1|2:KOVA SEGURANÇA LTDA:120.00:8:1:120.00:2027-06-10"));
}

TEST(TelaTitulosEdicao, LiberacaoAndamentoTravaCabecalho)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    // Awaiting approval (43): an open title is shown read-only; an advance awaiting its report
    // keeps its document and accounting rows open, not its payee.
    for (const auto &[LsSituacao, LbAdiantamento] : {std::pair{"10", false}, std::pair{"15", true}}) {
        T.Psql(QStringLiteral("UPDATE gxr.fin_titulo SET consliberacao = 43, conssituacao = %1 WHERE numerodocumento = '88123'")
                   .arg(QLatin1String(LsSituacao)));
        T.pModulo->QPesquisa->Refresh();
        T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("88123"));
        // The list still offers "Alterar" while approval is pending, so the locking checked here
        // is done by the form.
        EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) {
            EXPECT_EQ(F.SomenteLeitura(), !LbAdiantamento) << LsSituacao;
            EXPECT_EQ(F.ActionGravar->isEnabled(), LbAdiantamento) << LsSituacao;
            // Payee and instalment deletion are locked in both rounds; the checks that compare
            // with LbAdiantamento are the ones that open up for situation 15.
            EXPECT_FALSE(F.edCodPessoa->isEnabled()) << LsSituacao;
            EXPECT_EQ(F.edNumeroDocumento->isEnabled(), LbAdiantamento) << LsSituacao;
            EXPECT_EQ(F.grValores->acIncluir->isEnabled(), LbAdiantamento) << LsSituacao;
            EXPECT_FALSE(F.grVencimentos->acExcluir->isEnabled()) << LsSituacao;
        }));
    }
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

TEST(TelaTitulosEdicao, AdiantamentoSemAjusteEncerradoQuandoConfirmado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    // One statement creates the title, an accounting row of 80 and an instalment of 80. PostgreSQL
    // runs the insert named r although nothing reads it. The title gets no document number, so the
    // list finds it by the description of its type.
    T.Psql("INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, constipodebito, constpfavorecido, "
           "conspermiterecebimento) VALUES (9102, 'ADIANTAMENTO', 119, 60, 0);"
           "WITH t AS (INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, codpessoa, nominal, conssituacao, "
           "dtemissaodocumento) VALUES (1, 3, 9102, 2, 'KOVA', 15, date '2026-12-01') RETURNING codtitulo), "
           "r AS (INSERT INTO gxr.fin_titulovalor (codtitulo, codclassificacao, valor) SELECT codtitulo, 8, 80 FROM t) "
           "INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor) "
           "SELECT codtitulo, 1, date '2027-01-10', date '2027-01-11', 80 FROM t");
    T.pModulo->QPesquisa->Refresh();
    const QString LsSituacao = QStringLiteral("SELECT conssituacao FROM gxr.fin_titulo WHERE codtipodocumento = 9102");
    // The expenses came to 100,00: the difference becomes an open instalment.
    T.Foca(QStringLiteral("DOCUMENTO"), QStringLiteral("ADIANTAMENTO"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) {
        EXPECT_TRUE(F.grValores->acAlterar->isEnabled());
        EXPECT_TRUE(ComJanela<TFFIN_Titulo_CadastroValores>([&] { F.grValores->acAlterar->trigger(); },
                                                            [](TFFIN_Titulo_CadastroValores &V) {
                                                                V.edValor->setValue(100);
                                                                V.acGravar->trigger();
                                                            }));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Roteiro.Ultima().sTexto.toStdString();
    }));
    // Each pair is value and situation: the stored 80.00 and a new instalment of 100 - 80 = 20.00,
    // both in situation 20. Accounting and instalments now add up to 100 each, which is what makes
    // the next saves ask the question.
    EXPECT_EQ(T.Psql("SELECT string_agg(v.valor || ':' || v.conssituacao, ',' ORDER BY v.parcela) FROM gxr.fin_titulovencimento v "
                     "JOIN gxr.fin_titulo t USING (codtitulo) WHERE t.codtipodocumento = 9102"),
              QStringLiteral("80.00:20,20.00:20"));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << "no question while the values differ";
    // Not confirmed: it goes on waiting; confirmed: settled.
    for (const auto &[LiResposta, LsEsperada] : {std::pair{mrNo, "15"}, std::pair{mrYes, "12"}}) {
        T.Foca(QStringLiteral("DOCUMENTO"), QStringLiteral("ADIANTAMENTO"));
        EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFFIN_Titulo_Cadastro &F) {
            // "No" has to come first: it saves and closes the form but leaves situation 15, so the
            // same title can be asked again. "Yes" moves it to 12 and ends the sequence.
            T.Roteiro.Responde(LiResposta);
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << T.Roteiro.Ultima().sTexto.toStdString();
        }));
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("O valor ajustado é igual ao valor adiantado.")));
        EXPECT_EQ(T.Psql(LsSituacao), QString::fromLatin1(LsEsperada));
    }
}

TEST(TelaTitulosEdicao, AnexoQueNaoSobeDesfazTudoENovaTentativaGravaUm)
{
    if (!TServidorTeste::Disponivel())
        return;
    // Held in an optional so that the store can be stopped and started in mid-test: reset()
    // destroys it and emplace() builds another. The installation is declared before TTitulos and
    // so outlives it.
    auto LServidor = std::make_optional<TServidorS3Local>(QStringList{QStringLiteral("cliente-docs")});
    ASSERT_TRUE(LServidor->Ok());
    TInstalacaoTeste LInstalacao;
    LServidor->DefineEm(LInstalacao);
    TTitulos T;
    ASSERT_NE(T.pForm, nullptr);
    T.Psql("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('ANEXOS_BUCKET.AWS', 'cliente-docs');"
           "UPDATE gxr.fin_tipodocumento SET boolexigeanexo = 1 WHERE codtipodocumento = 1");
    QTemporaryDir LPasta;
    const QString LsArquivo = LPasta.filePath(QStringLiteral("boleto.pdf"));
    QFile LArquivo(LsArquivo);
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write("%PDF-1.4 boleto de teste");
    // Closing flushes the buffered bytes, so the upload reads the complete file.
    LArquivo.close();
    const QString LsAnexos = QStringLiteral("SELECT count(*) FROM gxr.glb_documentorel WHERE codtabelasistema = 214");
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFFIN_Titulo_Cadastro &F) {
        TTitulos::CabecalhoBoleto(F, QStringLiteral("7004"));
        // The slip's line is left empty, which is accepted; the only thing missing on the first
        // attempt is the attachment.
        Boleto(F, "90.00", QDate(2027, 2, 1), QString());
        // Required for the type.
        ASSERT_TRUE(kvItemVisivel(F.edAnexo->parentWidget()));
        F.ActionGravar->trigger();
        EXPECT_TRUE(F.ErroConsistencia().contains(QStringLiteral("<b>Documento anexo</b> é obrigatório")));
        F.edAnexo->setText(LsArquivo);

        // The store is down: the text shows, nothing is stored, the rows stay.
        LServidor.reset();
        F.ActionGravar->trigger();
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(T.Roteiro.Ultima().sTituloJanela, QStringLiteral("Gerenciamento Eletrônico de Documentos"));
        // The failed upload must take the title back with it: "0|-" means no title and no rows,
        // and no document link may remain either.
        EXPECT_EQ(T.Guardado(QStringLiteral("7004")), QStringLiteral("0|-"));
        EXPECT_EQ(T.Psql(LsAnexos), QStringLiteral("0"));
        // The rows undone on the server are still in the form's datasets, exactly one of each. The
        // retry has to reuse them; a second pair would show up as repeated entries in the final
        // Guardado().
        EXPECT_EQ(T.Modulo()->QValoresCTB->RecordCount(), 1);
        EXPECT_EQ(T.Modulo()->QVencimento->RecordCount(), 1);

        // Back up: the same "Gravar" stores one title with its document.
        LServidor.emplace(QStringList{QStringLiteral("cliente-docs")});
        ASSERT_TRUE(LServidor->Ok());
        // The installation was given the settings of the destroyed server, so those of the new one
        // are set again before retrying.
        LServidor->DefineEm(LInstalacao);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Roteiro.Ultima().sTexto.toStdString();
    }));
    EXPECT_EQ(T.Guardado(QStringLiteral("7004")), QStringLiteral("1|2:KOVA SEGURANÇA LTDA:90.00:8:1:90.00:2027-02-01"));
    // The link is compared in the select list, not in the join, so a document tied to another
    // title would print "f" and a second document a second line; both would fail.
    EXPECT_EQ(T.Psql("SELECT r.codpk = t.codtitulo FROM gxr.glb_documentorel r JOIN gxr.fin_titulo t ON t.numerodocumento = '7004' "
                     "WHERE r.codtabelasistema = 214"),
              QStringLiteral("t"));
}

}  // namespace
