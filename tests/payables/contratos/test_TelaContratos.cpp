// The supplier contracts driven offscreen as João (group OPERAÇÕES, company 1; not the right
// to see every contract) on a fresh demo copy: the list and its actions, the edit form saving
// a contract with its rows, and a reference's document received into a payable title, read
// back with psql; captures of the list, the edit form and the receiving form.
#include "CadastroTeste.h"
#include "Contrato.h"
#include "Contrato_Cadastro.h"
#include "Contrato_RecebeDocumento.h"
#include "InstalacaoTeste.h"
#include "KOVACheckComboBox.h"
#include "KOVAControleAcesso.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "PastaXlsxTeste.h"
#include "ServidoresLocais.h"
#include "TelaTeste.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvModeloGrade.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "ImprimeQt.h"

namespace {

// Harness that opens the contracts module as João (user 3) with its list. Modulo() gives the
// datasets and Lista() the actions, while Psql reads what the server really stored. Each test
// builds its own, so none sees another's changes.
struct TContratos : TCadastro {
    TContratos() : TCadastro("TdmSPAG_Contrato", "joao", 3)
    {
        P.dm->SetEmpresaSelecionada(1);
        // The grants as the logon reads them.
        P.dm->kvControleAcesso->SetActive(true);
        // The first load waits until the company and the grants are set, because the rows and the
        // enabled actions depend on them. A missing form is left for the tests to report with
        // their ASSERT.
        if (pForm)
            Atualiza();
    }
    TdmSPAG_Contrato *Modulo() const { return qobject_cast<TdmSPAG_Contrato *>(pModulo); }
    TFSPAG_Contrato *Lista() const { return qobject_cast<TFSPAG_Contrato *>(pForm); }
    void Atualiza()
    {
        // The events are processed at once so that what the reload queued has taken effect before
        // a test looks at the form.
        pModulo->Atualizar(true);
        QApplication::processEvents();
    }
    QString Situacao(int piContrato) const
    {
        return Psql(QStringLiteral("SELECT conssituacao FROM gxr.fin_contrato WHERE codcontrato = %1").arg(piContrato));
    }
    // The contract's titles: "count|instalments (value:due date)|rows (cost centre:value)".
    QString Titulos(int piContrato = 1) const
    {
        // Titles are found through the contract's references, so one whose receipt was cancelled
        // no longer counts. Without references the text is "0|-". Ordering by instalment and by
        // value keeps it stable.
        return Psql(QStringLiteral(
                        "SELECT count(*) || '|' || coalesce(string_agg((SELECT string_agg(v.valor || ':' || "
                        "to_char(v.dtvencimento, 'YYYY-MM-DD'), ',' ORDER BY v.parcela) FROM gxr.fin_titulovencimento v "
                        "WHERE v.codtitulo = r.codtitulo) || '|' || (SELECT string_agg(coalesce(x.codccusto::text, '-') || ':' || "
                        "x.valor, ',' ORDER BY x.valor DESC, x.codccusto) FROM gxr.fin_titulovalor x WHERE x.codtitulo = r.codtitulo), "
                        "';'), '-') FROM gxr.fin_contratoref r WHERE r.codcontrato = %1")
                        .arg(piContrato));
    }
    // Opens "Receber Documento" on the demo's cleaning contract and drives the form.
    bool Recebe(const std::function<void(TFFIN_Contrato_RecebeDocumento &)> &pNaForma)
    {
        // The action works on the focused row, so contract 1 is focused before its state is read.
        // The callback runs while the receiving form is open, and the caller checks the returned
        // flag.
        Foca(QStringLiteral("CODCONTRATO"), QStringLiteral("1"));
        EXPECT_TRUE(Lista()->acReceber->isEnabled());
        return ComJanela<TFFIN_Contrato_RecebeDocumento>([this] { Lista()->acReceber->trigger(); }, pNaForma);
    }
    // The instalments typed: the rows of memVencimentos replaced by these (due date, value).
    void Parcelas(const QList<std::pair<QDate, const char *>> &paParcelas)
    {
        TkvOracleDataSet *LpVenc = Modulo()->memVencimentos;
        // Deleting changes which row is current, so the loop returns to the first row each time
        // until none is left.
        while (!LpVenc->IsEmpty()) {
            LpVenc->First();
            LpVenc->Delete();
        }
        // Values are handed over as text with a decimal point, such as "500.00".
        for (const auto &[LdData, LsValor] : paParcelas) {
            LpVenc->Append();
            LpVenc->FieldByName(QStringLiteral("DTVENCIMENTO")).SetValue(LdData);
            LpVenc->FieldByName(QStringLiteral("VALOR")).SetValue(QString::fromLatin1(LsValor));
            LpVenc->Post();
        }
    }
    // Every mandatory document gets a file that exists.
    void Anexa(const QTemporaryDir &pPasta)
    {
        TkvOracleDataSet *LpDocs = Modulo()->memDocumentos;
        // Edit and Post touch the current row only, so the walk goes on from the same place.
        for (LpDocs->First(); !LpDocs->Eof(); LpDocs->Next()) {
            // The item number keeps the names apart: item 2 becomes doc2.pdf.
            const QString LsArquivo = pPasta.filePath(QStringLiteral("doc%1.pdf").arg(LpDocs->FieldByName(QStringLiteral("ITEM")).AsInteger()));
            // The file object ends with each pass, which closes the file; its content is on disk
            // before the form saves.
            QFile LArquivo(LsArquivo);
            EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
            LArquivo.write("%PDF-1.4 documento do fornecedor");
            LpDocs->Edit();
            LpDocs->FieldByName(QStringLiteral("CAMINHOARQUIVO")).SetValue(LsArquivo);
            LpDocs->Post();
        }
    }
};

// Writes a small spreadsheet for the distribution and returns its path. The file lives in the
// caller's temporary folder, which must outlast the import.
QString Planilha(const QTemporaryDir &pPasta, const char *psNome, const QList<std::array<double, 3>> &paLinhas)
{
    const QString LsArquivo = pPasta.filePath(QLatin1String(psNome));
    QFile LArquivo(LsArquivo);
    EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write(PastaXlsx([&](lxw_workbook *poPasta) {
        lxw_worksheet *LpAba = workbook_add_worksheet(poPasta, "Rateio");
        const char *LaCabecalho[] = {"CODCC", "Conta", "valor"};
        for (int c = 0; c < 3; ++c)
            worksheet_write_string(LpAba, 0, c, LaCabecalho[c], nullptr);
        // Row 0 holds the headings, so the data start at row 1. Codes and values are all written
        // as numeric cells.
        for (int l = 0; l < paLinhas.size(); ++l)
            for (int c = 0; c < 3; ++c)
                worksheet_write_number(LpAba, l + 1, c, paLinhas[l][c], nullptr);
    }));
    return LsArquivo;
}

// Follows contract 1 through the list's actions, with contract 3 beside it as the inconsistent
// case. After each action the state is read from the server, because the list might still show the
// old one.
TEST(TelaContratos, ListaSoDoResponsavelVermelhoEAcoesMovemASituacao)
{
    // The harness needs the local test server, so the test ends here before it builds any window.
    if (!TServidorTeste::Disponivel())
        return;
    TContratos T;
    ASSERT_NE(T.pForm, nullptr);
    // A third contract of João's, released, without its distribution: inconsistent.
    T.Psql("INSERT INTO gxr.fin_contrato (codcontrato, codempresa, codfornecedor, descricao, dtinicio, valor, codtipodocumento, "
           "diavencimento, codusuarioresp, conssituacao, codusuario) "
           "VALUES (3, 1, 2, 'Jardinagem', '2026-12-01', 300, 1, 10, 3, 141, 3)");
    // The row was inserted directly in the database, so the list shows it only after a reload.
    T.Atualiza();
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Contratos com Fornecedores"));
    // The list starts with 140 and 141 ticked. State 142 is not, so a deactivated contract drops
    // out until the filter is widened below.
    EXPECT_EQ(T.Lista()->cbSituacao->TextoExibido(), QStringLiteral("AGUARDANDO LIBERAÇÃO; ATIVO E LIBERADO"));
    // The administrator's contract 2 is not João's: neither the view nor the list shows it.
    EXPECT_EQ(T.Coluna(QStringLiteral("CODCONTRATO")), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // Row 1 is contract 3, without shares and therefore red; row 0 is contract 1, which is
    // consistent.
    EXPECT_EQ(T.pForm->Grade()->Modelo()->data(T.pForm->Grade()->Modelo()->IndiceDaLinha(1, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_NE(T.pForm->Grade()->Modelo()->data(T.pForm->Grade()->Modelo()->IndiceDaLinha(0, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    // Released but inconsistent: no receipt.
    T.Foca(QStringLiteral("CODCONTRATO"), QStringLiteral("3"));
    // Receiving needs a contract that is both released and consistent, while renegotiating needs
    // no consistency: it is the way back to 140, where the shares can be completed.
    EXPECT_FALSE(T.Lista()->acReceber->isEnabled());
    EXPECT_TRUE(T.Lista()->acRenegociar->isEnabled());
    T.Foca(QStringLiteral("CODCONTRATO"), QStringLiteral("1"));
    EXPECT_TRUE(T.Lista()->acReceber->isEnabled());
    // Contract 1 is at 141, so neither release (from 140) nor reactivation (from 142) applies.
    EXPECT_FALSE(T.Lista()->acLiberar->isEnabled());
    EXPECT_FALSE(T.Lista()->acReativar->isEnabled());
    Foto(*T.pForm, "contratos_lista");

    // Outside 140 the form does not open.
    T.Modulo()->Editar();
    // The module answers with a message and opens no form, so the last recorded text is all there
    // is to check.
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("O contrato selecionado não pode ser alterado por estar ATIVO E LIBERADO."));

    // Renegotiate (141 → 140), release again (→ 141), deactivate (→ 142), reactivate (→ 141).
    T.Roteiro.Responde(mrYes);
    // The reply was queued beforehand: the question appears inside trigger(), which returns only
    // after it has been answered.
    T.Lista()->acRenegociar->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma bloqueio do contrato 1 para renegociação?")));
    EXPECT_EQ(T.Situacao(1), QStringLiteral("140"));
    // The row is focused again after each change of state, because the enabled actions follow the
    // current row.
    T.Foca(QStringLiteral("CODCONTRATO"), QStringLiteral("1"));
    EXPECT_TRUE(T.Lista()->acLiberar->isEnabled());
    EXPECT_FALSE(T.Lista()->acReceber->isEnabled());
    T.Roteiro.Responde(mrYes);
    T.Lista()->acLiberar->trigger();
    EXPECT_EQ(T.Situacao(1), QStringLiteral("141"));
    T.Foca(QStringLiteral("CODCONTRATO"), QStringLiteral("1"));
    // The list's delete action opens the contract's own form in its "Desativar" mode. The
    // deactivation happens on that form's button, after one more confirmation.
    EXPECT_TRUE(ComJanela<TFCTFO_Contrato_Cadastro>([&] { T.pForm->ActionApagar->trigger(); }, [&](TFCTFO_Contrato_Cadastro &F) {
        EXPECT_TRUE(F.windowTitle().contains(QStringLiteral("Desativar"))) << F.windowTitle().toStdString();
        T.Roteiro.Responde(mrYes);
        F.cxButtonExcluir->click();
    }));
    EXPECT_EQ(T.Situacao(1), QStringLiteral("142"));
    // Closed contracts show when their state is ticked.
    T.Lista()->cbSituacao->Marca(0, true);
    // With the third state ticked too, the contract now at 142 can come back into the list.
    T.Lista()->cbSituacao->Marca(1, true);
    T.Lista()->cbSituacao->Marca(2, true);
    // In Qt, trigger() does nothing on a disabled action, so it is enabled first; otherwise the
    // filter might silently not run.
    T.pForm->ActionFiltrar->setEnabled(true);
    T.pForm->ActionFiltrar->trigger();
    T.Foca(QStringLiteral("CODCONTRATO"), QStringLiteral("1"));
    EXPECT_TRUE(T.Lista()->acReativar->isEnabled());
    T.Roteiro.Responde(mrYes);
    T.Lista()->acReativar->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirmar reativação do contrato 1?")));
    // Reactivation goes directly to 141; the contract does not wait for release again.
    EXPECT_EQ(T.Situacao(1), QStringLiteral("141"));
}

// Fills the form twice with the same data except for one cost centre. The first round must leave
// nothing on the server and the second exactly one contract with its rows.
TEST(TelaContratos, EdicaoGravaContratoELinhasTudoOuNada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TContratos T;
    ASSERT_NE(T.pForm, nullptr);
    // Adds one row to a detail dataset of the module. The rows are sent together with the contract
    // when the form saves.
    const auto LLinha = [](TkvOracleDataSet *poDados, const QList<std::pair<const char *, QVariant>> &paValores) {
        poDados->Append();
        for (const auto &[LsCampo, LvValor] : paValores)
            poDados->FieldByName(QLatin1String(LsCampo)).SetValue(LvValor);
        poDados->Post();
    };
    // Puts the contract, its shares and its documents into one text, so one comparison covers the
    // three tables. "0|-" means that no such contract exists.
    const QString LsGuardado = QStringLiteral(
        "SELECT count(*) || '|' || coalesce(string_agg(c.descricao || ':' || c.conssituacao || ':' || c.valor || ':' || "
        "(SELECT string_agg(d.codccusto || '=' || d.percentual, ',' ORDER BY d.codccusto) FROM gxr.fin_contratodistr d "
        "WHERE d.codcontrato = c.codcontrato) || ':' || (SELECT string_agg(o.coditem || '=' || o.descricao, ',') "
        "FROM gxr.fin_contratodocto o WHERE o.codcontrato = c.codcontrato), ';'), '-') "
        "FROM gxr.fin_contrato c WHERE c.descricao LIKE 'Portaria%'");
    // The refused round comes first, in the same open module, so the good round also proves that
    // the failure left nothing that hinders or doubles a later save.
    for (const bool LbErrado : {true, false}) {
        EXPECT_TRUE(ComJanela<TFCTFO_Contrato_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFCTFO_Contrato_Cadastro &F) {
            EXPECT_TRUE(F.windowTitle().contains(QStringLiteral("ontrato com fornecedor"), Qt::CaseInsensitive)) << F.windowTitle().toStdString();
            F.edCodFornecedor->SetEditValue(2);
            F.edDescricao->setText(QStringLiteral("Portaria noturna"));
            F.edDtBase->SetData(QDate(2026, 12, 1));
            F.edDtRenovacao->SetData(QDate(2027, 12, 1));
            F.edConsIndiceRenov->SetEditValue(151);
            F.edConsTpValor->SetEditValue(160);
            F.edValor->setValue(2500);
            F.edValorLimite->setValue(30000);
            F.edConsFormaRef->SetEditValue(170);
            F.edConsPeriodicidade->SetEditValue(250);
            F.edIntervalo->setValue(1);
            F.edCodTipoDocumento->SetEditValue(1);
            F.edCodClassificacao->SetEditValue(8);
            F.edCodUsuarioResp->SetEditValue(3);
            F.edDiaFechamento->setValue(25);
            F.edDiaVencimento->setValue(5);
            F.edConsTpDiaVencto->SetEditValue(260);
            F.edConsFormaRateio->SetEditValue(450);
            // Retentions as percentages until "Valor fixo" is Sim; the debit account only with debit.
            EXPECT_EQ(F.edRetencao[0]->suffix(), QStringLiteral(" %"));
            // The switch goes to fixed and back before the value is typed, so that 1.5 is entered
            // as a percentage.
            F.edConsRetencaoFixo->SetValor(1);
            EXPECT_EQ(F.edRetencao[0]->decimals(), 2);
            F.edConsRetencaoFixo->SetValor(0);
            F.edRetencao[0]->setValue(1.5);
            // isVisibleTo asks whether the field would show within the form, so the answer does
            // not depend on the form itself being on screen.
            EXPECT_FALSE(F.edCodConta->isVisibleTo(&F));
            F.edConsDebitoAutomatico->SetValor(1);
            EXPECT_TRUE(F.edCodConta->isVisibleTo(&F));
            // Back to no debit, so the contract is saved without an account.
            F.edConsDebitoAutomatico->SetValor(0);
            // The shares add to 100 in both rounds (60 + 40), so the cost centre is the only thing
            // left to refuse.
            LLinha(T.Modulo()->QDistribuicao, {{"CODCCUSTO", 1}, {"CODPLANOCONTA", 1006}, {"PERCENTUAL", 60}});
            // A cost centre of the other company: the server refuses the row, and the contract with it.
            LLinha(T.Modulo()->QDistribuicao, {{"CODCCUSTO", LbErrado ? 5 : 2}, {"CODPLANOCONTA", 1006}, {"PERCENTUAL", 40}});
            LLinha(T.Modulo()->QDocObrig, {{"CONSTPDOCTO", 270}, {"DESCRICAO", QStringLiteral("Nota fiscal")}});
            F.pcAbas->setCurrentIndex(1);
            if (!LbErrado) {
                F.resize(1280, 820);
                Foto(F, "contratos_edicao");
            }
            F.ActionGravar->trigger();
            // The form closes after a successful save and stays open after a refusal, so its
            // visibility must equal LbErrado.
            EXPECT_EQ(F.isVisible(), LbErrado) << T.Roteiro.Ultima().sTexto.toStdString();
        }));
        if (LbErrado) {
            EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Informe um centro de custo da empresa do contrato.")))
                << T.Roteiro.Ultima().sTexto.toStdString();
            // The contract itself was valid, yet it is not there either: header and rows are
            // stored together or not at all.
            EXPECT_EQ(T.Psql(LsGuardado), QStringLiteral("0|-"));
        }
    }
    // A count of 1 shows that the first round added nothing. The new contract waits at 140, with
    // its shares kept to four decimals.
    EXPECT_EQ(T.Psql(LsGuardado), QStringLiteral("1|Portaria noturna:140:2500.00:1=60.0000,2=40.0000:1=Nota fiscal"));
}

// Receives one reference from the proposed values to the stored title, passing the refusals for
// documents and instalments on the way, and then cancels it.
TEST(TelaContratos, RecebimentoConfereParcelasEGravaUmTitulo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TContratos T;
    ASSERT_NE(T.pForm, nullptr);
    // Declared outside the callback so that the attached files still exist when the form saves.
    QTemporaryDir LPasta;
    EXPECT_TRUE(T.Recebe([&](TFFIN_Contrato_RecebeDocumento &F) {
        // 1.000,00 with IRRF 1,5 % and INSS 11 % and 50,00 of special values for 12/2026.
        EXPECT_EQ(F.edRetencao[0]->value(), 15.0);
        EXPECT_EQ(F.edRetencao[1]->value(), 110.0);
        EXPECT_EQ(F.edOutros->value(), 50.0);
        // 1000 + 50 - 15 - 110 = 925.
        EXPECT_EQ(F.edValorLiquido->value(), 925.0);
        // The form proposes the next reference to receive, as the first day of its month.
        EXPECT_EQ(F.edDtReferencia->Data(), QDate(2026, 12, 1));
        // A single instalment over the whole net value is proposed; the text has a comma because
        // it is read as the grid shows it.
        EXPECT_EQ(T.Coluna(QStringLiteral("VALOR"), T.Modulo()->memVencimentos), QStringList{QStringLiteral("925,00")});
        EXPECT_EQ(T.Coluna(QStringLiteral("DESCRICAO"), T.Modulo()->memDocumentos),
                  (QStringList{QStringLiteral("Nota fiscal de serviço"), QStringLiteral("GPS do mês")}));
        // The distribution grid belongs to contracts divided by spreadsheet (form 451, set in the
        // next test).
        EXPECT_FALSE(F.grRateio->isVisibleTo(&F));
        F.edNumeroDocumento->setText(QStringLiteral("4711"));
        // A mandatory document cannot be removed, and is required.
        F.grDocumentos->acExcluir->trigger();
        EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("O documento Nota fiscal de serviço é obrigatório para esse contrato."));
        F.acGravar->trigger();
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("O documento GPS do mês deve ser anexado.")));
        T.Anexa(LPasta);
        // 500 + 400 = 900 is 25 short of the net 925, so saving must stop and leave the form open
        // for correction.
        T.Parcelas({{QDate(2027, 1, 10), "500.00"}, {QDate(2027, 2, 10), "400.00"}});
        F.acGravar->trigger();
        EXPECT_TRUE(F.isVisible());
        // Only the message's first line is compared; the rest of its text is left free.
        EXPECT_EQ(T.Roteiro.Ultima().sTexto.section(QLatin1Char('\n'), 0, 0).trimmed(),
                  QStringLiteral("Valor das parcelas deve ser o mesmo do valor líquido do documento"));
        // Parcelas replaces the earlier rows, so the sum is now 500 + 425 = 925.
        T.Parcelas({{QDate(2027, 1, 10), "500.00"}, {QDate(2027, 2, 10), "425.00"}});
        Foto(F, "contratos_recebimento");
        F.acGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Roteiro.Ultima().sTexto.toStdString();
    }));
    // One title with two instalments, and rows that add to 1050: the gross value and the special
    // 50. The retentions of 125 lower the instalments, not the rows.
    EXPECT_EQ(T.Titulos(), QStringLiteral("1|500.00:2027-01-10,425.00:2027-02-10|1:500.00,2:500.00,2:50.00"));
    // Both attachments must be linked to the new title through its code.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.glb_documentorel r JOIN gxr.fin_contratoref c ON c.codtitulo = r.codpk "
                     "WHERE r.codtabelasistema = 214"),
              QStringLiteral("2"));
    // The history shows it; cancelling the receipt while the title is open.
    T.Foca(QStringLiteral("CODCONTRATO"), QStringLiteral("1"));
    EXPECT_EQ(T.Coluna(QStringLiteral("REFERENCIA"), T.Modulo()->QDocumentos), QStringList{QStringLiteral("12/2026")});
    EXPECT_TRUE(T.Lista()->acCancelaRecebimento->isEnabled());
    T.Roteiro.Responde(mrYes);
    T.Lista()->acCancelaRecebimento->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma cancalamento do recebimento do documento 4711 para o contrato 1?")));
    // The reference is gone, and with it the title from this query, which starts from the
    // references.
    EXPECT_EQ(T.Titulos(), QStringLiteral("0|-"));
}

// Covers the contract whose distribution comes from a spreadsheet: wrong files, rows with errors,
// a good file, and then the single instalment that automatic debit imposes.
TEST(TelaContratos, RateioPorPlanilhaValidaLinhasEDebitoAutomaticoMantemParcela)
{
    if (!TServidorTeste::Disponivel())
        return;
    TContratos T;
    ASSERT_NE(T.pForm, nullptr);
    // Changes the contract directly: form 451 brings up the distribution grid, and automatic debit
    // fixes the instalment. The mandatory documents are removed so that saving does not stop for
    // attachments.
    T.Psql("UPDATE gxr.fin_contrato SET consformarateio = 451, consdebitoautomatico = 1, codconta = 5 WHERE codcontrato = 1;"
           "DELETE FROM gxr.fin_contratodocto");
    T.Atualiza();
    QTemporaryDir LPasta;
    EXPECT_TRUE(T.Recebe([&](TFFIN_Contrato_RecebeDocumento &F) {
        EXPECT_TRUE(F.grRateio->isVisibleTo(&F));
        F.edNumeroDocumento->setText(QStringLiteral("4712"));
        // This file was never created, yet the complaint is about its format: the extension is
        // checked before the file is looked for.
        F.DefineArquivoRateio(LPasta.filePath(QStringLiteral("rateio.csv")));
        EXPECT_EQ(T.Roteiro.Ultima().sTexto.section(QLatin1Char('\n'), 0, 0).trimmed(), QStringLiteral("Formato de arquivo inválido"));
        // With the right extension, the missing file itself is reported.
        F.DefineArquivoRateio(LPasta.filePath(QStringLiteral("falta.xlsx")));
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("não existe!")));
        // Value 0 and an account that does not exist.
        F.DefineArquivoRateio(Planilha(LPasta, "ruim.xlsx", {{101, 51, 600}, {102, 999, 0}}));
        // Each row carries its own findings, joined by semicolons; an empty text means that the
        // row is accepted.
        EXPECT_EQ(T.Coluna(QStringLiteral("VALIDACAO"), T.Modulo()->memRateio),
                  (QStringList{QString(), QStringLiteral("CONTA CONTÁBIL NÃO ENCONTRADA;VALOR NÃO PODE SER ZERO;")}));
        // The document's value is the sum of the imported rows: 600 + 0.
        EXPECT_EQ(F.edValor->value(), 600.0);
        F.acGravar->trigger();
        // One row with a finding is enough to keep the whole document from being saved.
        EXPECT_EQ(T.Roteiro.Ultima().sTexto.section(QLatin1Char('\n'), 0, 0).trimmed(), QStringLiteral("Reteio importado é inválido"));
        // A new import replaces the earlier rows: 600.50 + 399.50 = 1000, where adding to them
        // would give 1600.
        F.DefineArquivoRateio(Planilha(LPasta, "rateio.xlsx", {{101, 51, 600.5}, {102, 51, 399.5}}));
        EXPECT_EQ(F.edValor->value(), 1000.0);
        // The net value follows the new total: 1000 + 50 - 15 - 110.
        EXPECT_EQ(F.edValorLiquido->value(), 925.0);
        // Typed instalments are not written for automatic debit.
        T.Parcelas({{QDate(2027, 1, 10), "500.00"}, {QDate(2027, 2, 10), "425.00"}});
        F.acGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Roteiro.Ultima().sTexto.toStdString();
    }));
    // The two typed instalments were ignored in favour of one of 925.00 on the contract's due
    // date. The sheet's codes 101 and 102 became cost centres 1 and 2, and the special 50 is still
    // a row of its own.
    EXPECT_EQ(T.Titulos(), QStringLiteral("1|925.00:2027-01-10|1:600.50,2:399.50,2:50.00"));
}

// Stops the storage server just before saving, to prove that a failed upload leaves neither a
// title nor a used reference.
TEST(TelaContratos, AnexoQueNaoSobeNaoDeixaTituloEAReferenciaContinuaAReceber)
{
    if (!TServidorTeste::Disponivel())
        return;
    // Held in an optional so that the server can be shut down in the middle of the test by
    // reset().
    auto LServidor = std::make_optional<TServidorS3Local>(QStringList{QStringLiteral("cliente-docs")});
    ASSERT_TRUE(LServidor->Ok());
    TInstalacaoTeste LInstalacao;
    // The installation points to the local server before the module is opened.
    LServidor->DefineEm(LInstalacao);
    TContratos T;
    ASSERT_NE(T.pForm, nullptr);
    // The bucket's name must be the one created in the local server above.
    T.Psql("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('ANEXOS_BUCKET.AWS', 'cliente-docs')");
    QTemporaryDir LPasta;
    EXPECT_TRUE(T.Recebe([&](TFFIN_Contrato_RecebeDocumento &F) {
        F.edNumeroDocumento->setText(QStringLiteral("4713"));
        T.Anexa(LPasta);
        // The files are attached while the server runs, so the failure can only come from the
        // upload during saving.
        LServidor.reset();
        // Counting the messages beforehand shows that saving itself reported the failure, whatever
        // its wording.
        const qsizetype LiAntes = T.Roteiro.Mensagens().size();
        F.acGravar->trigger();
        EXPECT_TRUE(F.isVisible());
        EXPECT_GT(T.Roteiro.Mensagens().size(), LiAntes);
        // Leaving without saving.
        T.Roteiro.Responde(mrNo);
        // The queued "no" answers the question about saving, so closing the form does not start
        // another attempt.
        F.reject();
    }));
    EXPECT_EQ(T.Titulos(), QStringLiteral("0|-"));
    // Titulos reaches titles through references only, so a title left behind without one is looked
    // for by its document number.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.fin_titulo WHERE numerodocumento = '4713'"), QStringLiteral("0"));
    // 12/2026 is still the next reference, so the same document can be received again.
    EXPECT_EQ(T.Psql("SELECT to_char(v_proxref, 'MM/YYYY') FROM gxr.vw_fin_contrato WHERE codcontrato = 1"),
              QStringLiteral("12/2026"));
}

}  // namespace
