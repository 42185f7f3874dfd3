// The financial registers driven offscreen as João (no administrator; the registers' menu
// entries come from his group): include, change and delete through the edit forms, the
// classification's table and tree, the system's classification shown only, a document type
// without ledger account, and a classification in use kept by the server.
#include "CadastroTeste.h"

#include "FIN_Classificacao.h"
#include "FIN_TipoDocumento.h"
#include "FIN_TipoExtra.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "LVCX_HistoricoPadrao.h"
#include "kvArvoreDados.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvRodapeGrade.h"

#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Drives four register screens from start to finish as user joao. A test opens the screen through
// TCadastro, picks a row and triggers an action; NaForma hands the edit form that opens to a
// callback, which fills it and saves or deletes. Psql then reads the gxr tables, so the stored row
// is checked as well as the screen. Steps within a test depend on their order, because the record
// included first is the one changed and deleted later. The literal codes and row counts expect
// certain rows to be in the database beforehand.
struct TFinanceiro : TCadastro {
    explicit TFinanceiro(const char *psClasse) : TCadastro(psClasse, "joao", 3) {}
    // Runs the list's action pAcao and drives the edit form T that it opens.
    template <typename T>
    bool NaForma(QAction *pAcao, const std::function<void(T &)> &pNaForma)
    {
        // The trigger goes in as a closure because calling it here would open the form before
        // ComJanela had the callback that drives it.
        return ComJanela<T>([pAcao] { pAcao->trigger(); }, pNaForma);
    }
    // Why a form stayed open: its validation or the last message.
    std::string Mensagem(const T_FormCadastro &F) const
    {
        // The two texts are joined by '|', so an empty left part means that validation had nothing
        // to say. The isEmpty() test keeps Ultima() from being asked for a message when none was
        // shown.
        return (F.ErroConsistencia() + QLatin1Char('|') + (Roteiro.Mensagens().isEmpty() ? QString() : Roteiro.Ultima().sTexto))
            .toStdString();
    }
    // Dereferences pForm, so a test must assert that the form exists before it asks for a footer.
    QString Rodape(const char *psCampo) const { return pForm->Grade()->Rodape()->Texto(QLatin1String(psCampo)); }
};

// Gives an invalid index when the text is not in the tree; the classification test relies on this
// to show that a deleted node is gone.
QModelIndex NaArvore(QTreeView *poArvore, const QString &psTexto)
{
    // The match has to be exact, or "02" could stop at "02.01", and recursive, or nodes below the
    // top level would not be found. The search stops at the first hit, and value(0) on an empty
    // result yields the invalid index.
    return poArvore->model()
        ->match(poArvore->model()->index(0, 0), Qt::DisplayRole, psTexto, 1, Qt::MatchExactly | Qt::MatchRecursive)
        .value(0);
}

TEST(CadastrosFinanceiros, HistoricoPadraoMostraSeuCodigoAoIncluir)
{
    // Without the test server the test ends here and is reported as passed, not as skipped.
    if (!TServidorTeste::Disponivel())
        return;
    TFinanceiro T("TdmLVCX_HistoricoPadrao");
    // An ASSERT, not an EXPECT: the next lines dereference the form, so the test has to stop if it
    // did not open.
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Histórico Padrão"));
    EXPECT_EQ(T.Rodape("CODHISTORICO"), QStringLiteral("3 item(ns)"));
    EXPECT_EQ(T.Coluna(QStringLiteral("V_COMPENSAPADRAO")), (QStringList{"SIM", "NÃO", "SIM"}));
    QString LsNovo;
    EXPECT_TRUE(T.NaForma<TFLVCX_HistoricoPadrao_Cadastro>(T.pForm->ActionNovo, [&](TFLVCX_HistoricoPadrao_Cadastro &F) {
        F.edDescrHistorico->setText(QStringLiteral("Tarifa de PIX"));
        F.edConsCompensaPadrao->SetEditValue(1);
        F.edDocumentoPadrao->setText(QStringLiteral("PIX"));
        F.edValorPadrao->setValue(1.99);
        F.edCodClassificacao->SetEditValue(10);
        F.edCodPlanoConta->SetEditValue(1006);
        F.resize(620, 520);
        // The picture is taken before the save, because a successful save hides the form.
        Foto(F, "historico_cadastro");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible());
    }));
    // The streamed text is evaluated only when the check fails, that is when there is at least one
    // message, so Ultima() is not reached with an empty list.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // The form was given no code, so the new row is found by its description, which must therefore
    // be unique in the table.
    LsNovo = T.Psql(QStringLiteral("SELECT codhistorico FROM gxr.fin_historicopadrao WHERE descrhistorico = 'Tarifa de PIX'"));
    // An empty code would leave the statements below ending in "codhistorico = ", which is not
    // valid SQL.
    ASSERT_FALSE(LsNovo.isEmpty());
    // concat_ws skips nulls, so a column left unsaved would shorten the text and fail the
    // comparison.
    EXPECT_EQ(T.Psql("SELECT concat_ws('|', descrhistorico, conscompesapadrao, valorpadrao, codclassificacao, codplanoconta) "
                     "FROM gxr.fin_historicopadrao WHERE codhistorico = " + LsNovo),
              QStringLiteral("Tarifa de PIX|1|1.99|10|1006"));
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODHISTORICO")).contains(LsNovo));
    Foto(*T.pForm, "historico_lista");

    T.Foca(QStringLiteral("CODHISTORICO"), LsNovo);
    EXPECT_TRUE(T.NaForma<TFLVCX_HistoricoPadrao_Cadastro>(T.pForm->ActionAlterar, [&](TFLVCX_HistoricoPadrao_Cadastro &F) {
        // Confirms that the form opened on the focused row before anything in it is changed.
        EXPECT_EQ(F.edCodHistorico->text(), LsNovo);
        F.edDescrHistorico->setText(QStringLiteral("Tarifa de PIX agendado"));
        // An invalid QVariant empties the lookup, and the column is expected to become null, not
        // 0.
        F.edCodClassificacao->SetEditValue(QVariant());
        F.ActionGravar->trigger();
    }));
    // Joining with || gives null as soon as one part is null, so coalesce writes '-' for the
    // emptied classification.
    EXPECT_EQ(T.Psql("SELECT descrhistorico || '|' || coalesce(codclassificacao::text, '-') FROM gxr.fin_historicopadrao "
                     "WHERE codhistorico = " + LsNovo),
              QStringLiteral("Tarifa de PIX agendado|-"));

    // Saved from the list's row, the code the database gives is in the row at once, before
    // any refresh.
    TkvOracleDataSet &LDados = *T.pModulo->QPesquisa;
    // This goes round the edit form and sets the description alone, so the code read after the
    // commit cannot come from the test.
    LDados.Append();
    LDados.FieldByName(QStringLiteral("DESCRHISTORICO")).SetValue(QStringLiteral("Estorno de tarifa"));
    LDados.Post();
    LDados.Commit();
    const QString LsDireto = LDados.FieldByName(QStringLiteral("CODHISTORICO")).AsString();
    // Looking the row up by the code just read proves that it is the stored one; a wrong or empty
    // code would not lead to this description.
    EXPECT_EQ(T.Psql("SELECT descrhistorico FROM gxr.fin_historicopadrao WHERE codhistorico = " + LsDireto),
              QStringLiteral("Estorno de tarifa"));

    // The data set still stands on the row appended above, so without this the delete form would
    // open on "Estorno de tarifa".
    T.Foca(QStringLiteral("CODHISTORICO"), LsNovo);
    // The answer has to be in place before the delete, because the question comes up while
    // ActionExcluir is still running.
    T.Roteiro.Responde(mrYes);
    EXPECT_TRUE(T.NaForma<TFLVCX_HistoricoPadrao_Cadastro>(T.pForm->ActionApagar,
                                                           [](TFLVCX_HistoricoPadrao_Cadastro &F) { F.ActionExcluir->trigger(); }));
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.fin_historicopadrao WHERE codhistorico = " + LsNovo), QStringLiteral("0"));
    EXPECT_FALSE(T.Coluna(QStringLiteral("CODHISTORICO")).contains(LsNovo));
}

TEST(CadastrosFinanceiros, ClassificacaoTabelaEstruturaEFilhoSobOPai)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFinanceiro T("TdmFIN_Classificacao");
    // The cast gives null both for a form that did not open and for one of another class, so the
    // one ASSERT below covers both.
    auto *LpForm = qobject_cast<TFFIN_Classificacao *>(T.pForm);
    ASSERT_NE(LpForm, nullptr);
    TkvOracleDataSet *LpDados = T.pModulo->QPesquisa;
    // The table first, the only view bound; "Tabela/Estrutura" moves the data to the tree.
    EXPECT_FALSE(LpForm->MostrandoArvore());
    EXPECT_EQ(LpForm->Grade()->DataSet(), LpDados);
    EXPECT_EQ(LpForm->FpArvore->DataSet(), nullptr);
    // The first four rows are enough to show the order: a parent comes directly before its
    // children, and "02" follows the last child of "01".
    EXPECT_EQ(T.Coluna(QStringLiteral("ESTRUTURA")).mid(0, 4), (QStringList{"01", "01.01", "01.02", "02"}));
    EXPECT_EQ(T.Rodape("ESTRUTURA"), QStringLiteral("11 item(ns)"));
    Foto(*LpForm, "classificacao_tabela");
    LpForm->acTabelaEstrutura->trigger();
    ASSERT_TRUE(LpForm->MostrandoArvore());
    EXPECT_EQ(LpForm->FpArvore->DataSet(), LpDados);
    EXPECT_EQ(LpForm->Grade()->DataSet(), nullptr);
    const QModelIndex LSalarios = NaArvore(LpForm->tlClassificacao, QStringLiteral("02.01.01"));
    ASSERT_TRUE(LSalarios.isValid());
    EXPECT_EQ(LSalarios.parent().data().toString(), QStringLiteral("02.01"));
    EXPECT_EQ(LSalarios.parent().parent().data().toString(), QStringLiteral("02"));
    // The icon of the use: summary and expense classifications differ.
    EXPECT_FALSE(LSalarios.data(Qt::DecorationRole).isNull());
    // QIcon has no equality operator. Copies of one icon share their cacheKey, so different keys
    // mean that the two nodes were given different icons.
    EXPECT_NE(LSalarios.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              LSalarios.parent().data(Qt::DecorationRole).value<QIcon>().cacheKey());

    // A child of "02 - Despesas" from the tree's navigator: the database gives it the next
    // order under its parent.
    LpForm->tlClassificacao->setCurrentIndex(NaArvore(LpForm->tlClassificacao, QStringLiteral("02")));
    EXPECT_TRUE(LpForm->acArvoreAlterar->isEnabled());
    EXPECT_TRUE(T.NaForma<TFFIN_Classificacao_Cadastro>(LpForm->acArvoreIncluir, [&](TFFIN_Classificacao_Cadastro &F) {
        // The focused node is not taken over as the parent: the form opens with -999, and the test
        // itself chooses 4, the code of "02".
        EXPECT_EQ(F.edCodClassificacaoPai->EditValue().toInt(), -999);
        EXPECT_EQ(F.edConsUso->EditValue().toInt(), 120);
        EXPECT_FALSE(kvItemVisivel(F.edOrdem));
        F.edCodClassificacaoPai->SetEditValue(4);
        F.edDescrClassificacao->setText(QStringLiteral("Seguros"));
        F.edConsUso->SetEditValue(122);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // The last child of "02" so far is 02.04, so the new one gets order 5 and the structure 02.05.
    const QModelIndex LSeguros = NaArvore(LpForm->tlClassificacao, QStringLiteral("02.05"));
    ASSERT_TRUE(LSeguros.isValid());
    EXPECT_EQ(LSeguros.siblingAtColumn(1).data().toString(), QStringLiteral("Seguros"));
    EXPECT_EQ(LSeguros.parent().data().toString(), QStringLiteral("02"));
    // Selecting the node also moves the data set, which is why the code can be read from LpDados
    // below.
    LpForm->tlClassificacao->setCurrentIndex(LSeguros);
    LpForm->resize(1000, 560);
    Foto(*LpForm, "classificacao_arvore");
    // Kept for the end of the test, where the deleted row can no longer be reached through the
    // tree.
    const QString LsSeguros = LpDados->FieldByName(QStringLiteral("CODCLASSIFICACAO")).AsString();
    EXPECT_EQ(T.Psql("SELECT estrutura FROM gxr.fin_classificacao WHERE codclassificacao = " + LsSeguros), QStringLiteral("02.05"));

    // A change shows the order; the collection default moves to the changed classification.
    LpForm->tlClassificacao->setCurrentIndex(NaArvore(LpForm->tlClassificacao, QStringLiteral("02.03")));
    EXPECT_TRUE(T.NaForma<TFFIN_Classificacao_Cadastro>(LpForm->acArvoreAlterar, [&](TFFIN_Classificacao_Cadastro &F) {
        EXPECT_TRUE(kvItemVisivel(F.edOrdem));
        EXPECT_TRUE(F.edOrdem->isEnabled());
        EXPECT_EQ(F.edEstrutura->text(), QStringLiteral("02.03"));
        // The order is the last part of the structure, so 7 turns 02.03 into 02.07. Number 06
        // stays unused, so orders need not be consecutive.
        F.edOrdem->setText(QStringLiteral("7"));
        F.ckPadraoCobranca->setChecked(true);
        F.resize(620, 460);
        Foto(F, "classificacao_cadastro");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // Code 2 is 01.01, which has lost the collection default, and code 9 is the changed
    // classification, which now holds it. The ORDER BY inside string_agg fixes the sequence of the
    // two.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT string_agg(estrutura || ':' || conspadraocobranca, ',' ORDER BY codclassificacao) "
                                    "FROM gxr.fin_classificacao WHERE codclassificacao IN (2, 9)")),
              QStringLiteral("01.01:0,02.07:1"));

    // The system's classification (code 0) opens with every field disabled.
    LpForm->tlClassificacao->setCurrentIndex(NaArvore(LpForm->tlClassificacao, QStringLiteral("99")));
    // Checks that the selection really moved the data set to code 0; otherwise the disabled fields
    // below would be tested on another record.
    EXPECT_EQ(LpDados->FieldByName(QStringLiteral("CODCLASSIFICACAO")).AsInteger(), 0);
    EXPECT_TRUE(T.NaForma<TFFIN_Classificacao_Cadastro>(LpForm->acArvoreAlterar, [](TFFIN_Classificacao_Cadastro &F) {
        // The list's type is spelled out because the controls are of different classes, and from
        // bare braces the compiler could not deduce a common pointer type.
        for (QWidget *LpControle : std::initializer_list<QWidget *>{F.edCodClassificacaoPai, F.edDescrClassificacao, F.edConsUso,
                                                                   F.edBoolContasAPagar, F.edBoolLivroCaixa, F.ckPadraoCobranca})
            EXPECT_FALSE(LpControle->isEnabled()) << LpControle->objectName().toStdString();
        EXPECT_FALSE(F.ActionGravar->isEnabled());
    }));

    // Deleting a classification in use: the server's text, the form stays; nothing else runs
    // after the refusal. One not in use goes (its collection default is not asked for).
    LpForm->tlClassificacao->setCurrentIndex(NaArvore(LpForm->tlClassificacao, QStringLiteral("02.04")));
    T.Roteiro.Responde(mrYes);
    EXPECT_TRUE(T.NaForma<TFFIN_Classificacao_Cadastro>(LpForm->acArvoreExcluir, [&](TFFIN_Classificacao_Cadastro &F) {
        F.ActionExcluir->trigger();
        EXPECT_TRUE(F.isVisible());
    }));
    // The two messages are the confirmation and the refusal. The list covers the whole test, so a
    // step added above that shows a message would change this count.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(
        QStringLiteral("A classificação 02.04 - Despesas bancárias está em uso em históricos padrão e não pode ser excluída.")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    // Code 10 is 02.04, the classification whose deletion was just refused.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.fin_classificacao WHERE codclassificacao = 10")), QStringLiteral("1"));
    LpForm->tlClassificacao->setCurrentIndex(NaArvore(LpForm->tlClassificacao, QStringLiteral("02.05")));
    T.Roteiro.Responde(mrYes);
    EXPECT_TRUE(T.NaForma<TFFIN_Classificacao_Cadastro>(LpForm->acArvoreExcluir, [&](TFFIN_Classificacao_Cadastro &F) {
        F.ActionExcluir->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.fin_classificacao WHERE codclassificacao = " + LsSeguros), QStringLiteral("0"));
    EXPECT_FALSE(NaArvore(LpForm->tlClassificacao, QStringLiteral("02.05")).isValid());
}

TEST(CadastrosFinanceiros, TipoDocumentoSemContaNaContabilizacaoPeloTitulo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFinanceiro T("TdmFIN_TipoDocumento");
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Contabilização - Parametrização de Tipos de Documento do Financeiro"));
    // The expected count is read from the table instead of being written here, so added document
    // types do not break the test.
    EXPECT_EQ(T.Rodape("CODTIPODOCUMENTO"),
              QStringLiteral("%1 item(ns)").arg(T.Psql("SELECT count(*) FROM gxr.fin_tipodocumento").trimmed()));
    T.pForm->resize(1400, 400);
    Foto(*T.pForm, "tipodocumento_lista");
    EXPECT_TRUE(T.NaForma<TFFIN_TipoDocumento_Cadastro>(T.pForm->ActionNovo, [&](TFFIN_TipoDocumento_Cadastro &F) {
        // A new type: in receipts, in payables, in the fiscal book, active.
        for (TkvSimNaoComboBoxDB *LpFlag : {F.edConsPermiteRecebimento, F.edConsPermitePagamento, F.edConsLivroFiscal, F.edConsAtivo})
            EXPECT_EQ(LpFlag->currentText(), QStringLiteral("Sim")) << LpFlag->objectName().toStdString();
        EXPECT_TRUE(kvItemVisivel(F.edCodPlanoConta));
        F.edNomeTipoDocumento->setText(QStringLiteral("RECIBO DE AUTÔNOMO"));
        F.edConsTpFavorecido->SetEditValue(61);
        F.edConsTipoPagamento->SetEditValue(232);
        F.edConsCreditoPisCofins->SetEditValue(410);
        F.edConsTipoDebito->SetEditValue(122);
        // Called after the new kind is set, so that the account's visibility checked next belongs
        // to 122 and not to the kind before it.
        F.AplicaTipoDebito();
        EXPECT_FALSE(kvItemVisivel(F.edCodPlanoConta));
        F.resize(620, 560);
        Foto(F, "tipodocumento_cadastro");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // Together with the closed form this shows that a type of kind 122 is saved without an account
    // and without any message.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    const QString LsNovo = T.Psql(QStringLiteral("SELECT codtipodocumento FROM gxr.fin_tipodocumento "
                                                 "WHERE descrtipodocumento = 'RECIBO DE AUTÔNOMO'"));
    ASSERT_FALSE(LsNovo.isEmpty());
    // The coalesce keeps the account's place: concat_ws would drop a null, and the texts after it
    // would move one position to the left.
    EXPECT_EQ(T.Psql("SELECT concat_ws('|', constipodebito, coalesce(codplanoconta::text, '-'), constpfavorecido, constipopagamento, "
                     "conspermiterecebimento, conspermitepagamento, conslivrofiscal, consativo, boolexigeanexo) "
                     "FROM gxr.fin_tipodocumento WHERE codtipodocumento = " + LsNovo),
              QStringLiteral("122|-|61|232|1|1|1|1|0"));
    // The list read again shows its code.
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODTIPODOCUMENTO")).contains(LsNovo));

    // Another posting kind asks for the account again.
    T.Foca(QStringLiteral("CODTIPODOCUMENTO"), LsNovo);
    EXPECT_TRUE(T.NaForma<TFFIN_TipoDocumento_Cadastro>(T.pForm->ActionAlterar, [&](TFFIN_TipoDocumento_Cadastro &F) {
        // AplicaTipoDebito has not been called in this form yet, so the field is hidden on the
        // strength of the stored kind 122 alone.
        EXPECT_FALSE(kvItemVisivel(F.edCodPlanoConta));
        F.edConsTipoDebito->SetEditValue(121);
        F.AplicaTipoDebito();
        EXPECT_TRUE(kvItemVisivel(F.edCodPlanoConta));
        F.ActionGravar->trigger();
        // Kind 121 without an account is refused and the form stays open, so the same form can be
        // completed with 1006 and saved again.
        EXPECT_TRUE(F.isVisible());
        F.edCodPlanoConta->SetEditValue(1006);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // No coalesce here: a null account would make the whole text null and fail the check.
    EXPECT_EQ(T.Psql("SELECT constipodebito || '|' || codplanoconta FROM gxr.fin_tipodocumento WHERE codtipodocumento = " + LsNovo),
              QStringLiteral("121|1006"));

    T.Foca(QStringLiteral("CODTIPODOCUMENTO"), LsNovo);
    T.Roteiro.Responde(mrYes);
    EXPECT_TRUE(T.NaForma<TFFIN_TipoDocumento_Cadastro>(T.pForm->ActionApagar,
                                                        [](TFFIN_TipoDocumento_Cadastro &F) { F.ActionExcluir->trigger(); }));
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.fin_tipodocumento WHERE codtipodocumento = " + LsNovo), QStringLiteral("0"));
}

TEST(CadastrosFinanceiros, TipoValorExtraIncluiAlteraExclui)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFinanceiro T("TdmFIN_TipoExtra");
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_EQ(T.Rodape("CODTIPOVALOR"), QStringLiteral("3 item(ns)"));
    EXPECT_TRUE(T.NaForma<TFFIN_TipoExtra_Cadastro>(T.pForm->ActionNovo, [&](TFFIN_TipoExtra_Cadastro &F) {
        EXPECT_EQ(F.edConsDebito->currentText(), QStringLiteral("Sim"));
        F.edNomeTipoValor->setText(QStringLiteral("Correção monetária"));
        // The ledger account is required.
        F.ActionGravar->trigger();
        // The refused save leaves the form open with what was typed, so adding the account is
        // enough for the second attempt.
        EXPECT_TRUE(F.isVisible());
        F.edCodPlanoConta->SetEditValue(1007);
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    const QString LsNovo = T.Psql(QStringLiteral("SELECT codtipovalor FROM gxr.fin_tipovalorextra WHERE nometipovalor = 'Correção monetária'"));
    ASSERT_FALSE(LsNovo.isEmpty());
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODTIPOVALOR")).contains(LsNovo));
    T.Foca(QStringLiteral("CODTIPOVALOR"), LsNovo);
    EXPECT_TRUE(T.NaForma<TFFIN_TipoExtra_Cadastro>(T.pForm->ActionAlterar, [&](TFFIN_TipoExtra_Cadastro &F) {
        F.edConsDebito->SetValor(0);
        F.ActionGravar->trigger();
    }));
    // The change touched the debit flag alone, so 1007 also shows that saving did not lose the
    // account.
    EXPECT_EQ(T.Psql("SELECT consdebito || '|' || codplanoconta FROM gxr.fin_tipovalorextra WHERE codtipovalor = " + LsNovo),
              QStringLiteral("0|1007"));
    // The record is focused again after the change, so that the delete form opens on it.
    T.Foca(QStringLiteral("CODTIPOVALOR"), LsNovo);
    T.Roteiro.Responde(mrYes);
    EXPECT_TRUE(T.NaForma<TFFIN_TipoExtra_Cadastro>(T.pForm->ActionApagar,
                                                    [](TFFIN_TipoExtra_Cadastro &F) { F.ActionExcluir->trigger(); }));
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.fin_tipovalorextra WHERE codtipovalor = " + LsNovo), QStringLiteral("0"));
}

}  // namespace
