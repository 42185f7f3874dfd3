// The payables-due screen driven offscreen as João (group OPERAÇÕES, company 1) on a fresh
// demo copy: the lot it needs before adding, the purpose the bank-file dialog asks by the
// payment's total, one addition as one payment, and the closing that writes the remittance
// with the approval (a cancelled folder dialog leaves the lot open and the number unused).
#include "CadastroTeste.h"

#include "Pendente.h"
#include "Pendente_Dialogos.h"
#include "FIN_Titulo_Cadastro.h"

#include "InstalacaoTeste.h"
#include "KOVAControleAcesso.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"

#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TLotes : TCadastro {
    TLotes() : TCadastro("TdmPAGA_Pendente", "joao", 3)
    {
        // A supplier paid at Banco do Brasil, to be paid to his account; released titles due
        // in three days; account 5 (Itaú) remits to a fresh folder, its next number 7.
        Banco("INSERT INTO gxr.glb_pessoa (codpessoa, nome, documento) VALUES (9001, 'Papelaria Central Ltda', '12.345.678/0001-95');"
              "INSERT INTO gxr.glb_fornecedor (codfornecedor, codbanco, agencianumero, contanumero, contadigito, conspagcarteira) "
              "VALUES (9001, 1, '4567', '778899', '1', 1);"
              "INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, constpfavorecido, constipopagamento) "
              "VALUES (9101, 'Boleto de fornecedor', 60, 400);"
              "UPDATE gxr.fin_conta SET paga_numeroarquivo = 7, paga_pastaremessa = '" + FPasta.path() + "' WHERE codconta = 5");
        for (const char *LsValor : {"9.99", "999.99", "1000.00", "10.00", "20.00", "30.00", "40.00"}) {
            const QString LsTitulo = Banco(QStringLiteral(
                "INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, dtemissaodocumento, "
                "codpessoa) VALUES (1, 3, 9101, 'T%1', current_date, 9001) RETURNING codtitulo").arg(QLatin1String(LsValor)))
                                         .section(QLatin1Char('\n'), 0, 0);
            Banco(QStringLiteral("INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor) VALUES (%1, 1, 9, %2);"
                                 "INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor) "
                                 "VALUES (%1, 1, current_date + 3, current_date + 3, %2);"
                                 "UPDATE gxr.fin_titulo SET consliberacao = 41 WHERE codtitulo = %1")
                      .arg(LsTitulo, QLatin1String(LsValor)));
        }
        // The screen's access codes, as at logon.
        P.dm->kvControleAcesso->SetActive(true);
        Modulo()->Atualizar(true);
    }
    ~TLotes() { TdmPrincipal::DefineRespostaDialogoArquivo({}); }
    QString Banco(const QString &psSQL) const { return Psql(psSQL).trimmed(); }
    TdmPAGA_Pendente *Modulo() const { return qobject_cast<TdmPAGA_Pendente *>(pModulo); }
    TFPAGA_Pendente *Form() const { return qobject_cast<TFPAGA_Pendente *>(pForm); }
    QString NovoLote(int piTipo)
    {
        const QString LsLote = Banco(QStringLiteral("INSERT INTO gxr.fin_lotepagto (codconta, constipobaixa, codusuario) "
                                                    "VALUES (5, %1, 3) RETURNING codlote").arg(piTipo))
                                   .section(QLatin1Char('\n'), 0, 0);
        Modulo()->AtualizarLote();
        return LsLote;
    }
    // Focuses the instalment of title "T" + psValor and ticks nothing.
    void FocaValor(const char *psValor) { Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("T") + QLatin1String(psValor)); }
    // Lot situation | account's next number | files in the folder.
    QString Estado(const QString &psLote) const
    {
        return Banco("SELECT conssituacao || '|' || (SELECT paga_numeroarquivo FROM gxr.fin_conta WHERE codconta = 5) "
                     "FROM gxr.fin_lotepagto WHERE codlote = " + psLote)
               + QLatin1Char('|') + QDir(FPasta.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(','));
    }
    QTemporaryDir FPasta;
};

TEST(TelaLotes, SemLoteAvisaENadaAdiciona)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLotes T;
    ASSERT_NE(T.Form(), nullptr);
    EXPECT_EQ(T.Form()->edDtLimite->date(), QDate::currentDate().addDays(15));
    ASSERT_EQ(T.Modulo()->QLotes->RecordCount(), 0);
    T.FocaValor("10.00");
    T.Form()->acAdicionar->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("É necessário criar um lote primeiro.")));
    EXPECT_EQ(T.Banco("SELECT count(*) FROM gxr.fin_lotepagtotransit"), "0");
}

// The purpose asked follows what the remittance writes: a DOC below 1 000,00, a TED from it.
TEST(TelaLotes, FinalidadePeloValorDoPagamento)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLotes T;
    ASSERT_NE(T.Form(), nullptr);
    const QString LsLote = T.NovoLote(127);
    const struct {
        const char *sValor;
        const char *sFinalidade;
    } CCasos[] = {{"9.99", "Finalidade do DOC"}, {"999.99", "Finalidade do DOC"}, {"1000.00", "Finalidade da TED"}};
    for (const auto &LCaso : CCasos) {
        T.FocaValor(LCaso.sValor);
        const bool LbUltimo = &LCaso == &CCasos[2];
        EXPECT_TRUE(ComJanela<TFPAGA_Pendente_LoteEletronico>([&] { T.Form()->acAdicionar->trigger(); },
                                                              [&](TFPAGA_Pendente_LoteEletronico &D) {
                                                                  // Paid to his account: the type is fixed.
                                                                  EXPECT_EQ(D.edTpPagamento->currentData().toInt(), 232);
                                                                  EXPECT_FALSE(D.edTpPagamento->isEnabled());
                                                                  EXPECT_TRUE(D.gbFinalidade->isVisible());
                                                                  EXPECT_EQ(D.gbFinalidade->title(), QLatin1String(LCaso.sFinalidade))
                                                                      << LCaso.sValor;
                                                                  if (LbUltimo) {
                                                                      Foto(D, "lotes_eletronico");
                                                                      // The purpose is required.
                                                                      D.accept();
                                                                      EXPECT_TRUE(D.isVisible());
                                                                      D.edFinalidade->setCurrentIndex(1);
                                                                      D.accept();
                                                                  } else
                                                                      D.reject();
                                                              }))
            << LCaso.sValor;
    }
    // With the installation's threshold at 0 (every transfer a TED) 9,99 asks a TED purpose.
    TInstalacaoTeste LInstalacao;
    LInstalacao.Define(QStringLiteral("Pagamentos/LimiteTED"), QStringLiteral("0"));
    T.FocaValor("9.99");
    EXPECT_TRUE(ComJanela<TFPAGA_Pendente_LoteEletronico>([&] { T.Form()->acAdicionar->trigger(); },
                                                          [&](TFPAGA_Pendente_LoteEletronico &D) {
                                                              EXPECT_EQ(D.gbFinalidade->title(), QStringLiteral("Finalidade da TED"));
                                                              D.reject();
                                                          }));
    // The cancelled ones added nothing; the last one is a transfer with its purpose.
    EXPECT_EQ(T.Banco("SELECT string_agg(concat_ws('|', tr.constppagamento, tr.codbanco, tr.conta, tr.codfinalidade, v.valor), ',') "
                      "FROM gxr.fin_lotepagtotrans tr JOIN gxr.fin_lotepagtotransit it USING (codtransacao) "
                      "JOIN gxr.fin_titulovencimento v USING (codtitulovencimento) WHERE tr.codlote = " + LsLote),
              "232|1|778899|5|1000.00");
    EXPECT_EQ(T.Modulo()->QTransacao->RecordCount(), 1);
}

TEST(TelaLotes, CincoTitulosUmPagamentoEEncerramentoGravaArquivo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLotes T;
    ASSERT_NE(T.Form(), nullptr);
    const QString LsLote = T.NovoLote(127);
    // Five ticked instalments, one set of parameters.
    QApplication::processEvents();
    T.FocaValor("10.00");
    T.Form()->Grade()->clearSelection();
    for (const char *LsValor : {"10.00", "20.00", "30.00", "40.00", "999.99"}) {
        const int LiLinha = int(T.Coluna(QStringLiteral("NUMERODOCUMENTO")).indexOf(QStringLiteral("T") + QLatin1String(LsValor)));
        ASSERT_GE(LiLinha, 0);
        T.Form()->Grade()->selectionModel()->select(T.Form()->Grade()->Modelo()->IndiceDaLinha(LiLinha, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QApplication::processEvents();
    ASSERT_EQ(T.Form()->Grade()->LinhasSelecionadas(), 5);
    EXPECT_TRUE(ComJanela<TFPAGA_Pendente_LoteEletronico>([&] { T.Form()->acAdicionar->trigger(); },
                                                          [&](TFPAGA_Pendente_LoteEletronico &D) {
                                                              // 1 099,99 in all: a TED.
                                                              EXPECT_EQ(D.gbFinalidade->title(), QStringLiteral("Finalidade da TED"));
                                                              D.edFinalidade->setCurrentIndex(0);
                                                              D.accept();
                                                          }));
    EXPECT_EQ(T.Banco("SELECT count(DISTINCT codtransacao) || '/' || count(*) FROM gxr.fin_lotepagtotrans tr "
                      "JOIN gxr.fin_lotepagtotransit USING (codtransacao) WHERE tr.codlote = " + LsLote),
              "1/5");
    EXPECT_EQ(T.Modulo()->QTransacao->RecordCount(), 5);
    EXPECT_EQ(T.Modulo()->QLotes->FieldByName(QStringLiteral("CODLOTE")).AsVariant().toString(), LsLote);
    // Reports get the highlighted lot and the focused title through the report button.
    const auto &LGetValue = T.Form()->cxbbRelatorios->OnGetValue;
    EXPECT_EQ(LGetValue(QStringLiteral("CODLOTE"), QVariant()).toString(), LsLote);
    T.FocaValor("9.99");
    EXPECT_EQ(LGetValue(QStringLiteral("viCodTitulo"), QVariant()).toString(),
              T.Banco("SELECT codtitulo FROM gxr.fin_titulo WHERE numerodocumento = 'T9.99'"));
    // The lot grids' context menus carry their panels' actions.
    EXPECT_TRUE(T.Form()->grLotes->actions().contains(T.Form()->acEncerrar));
    EXPECT_TRUE(T.Form()->grTransacao->actions().contains(T.Form()->acRetirar));
    T.Form()->resize(1500, 650);
    Foto(*T.Form(), "lotes_tela");

    // The folder dialog cancelled: the lot stays open, the number unused, no file.
    TdmPrincipal::DefineRespostaDialogoArquivo([](QFileDialog &) { return QString(); });
    T.Form()->acEncerrar->trigger();
    EXPECT_EQ(T.Estado(LsLote), "90|7|");
    EXPECT_EQ(T.Modulo()->QLotes->RecordCount(), 1);
    // The folder chosen: number 7 written with the approval, the lot leaves the screen.
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &) { return T.FPasta.path(); });
    T.Form()->acEncerrar->trigger();
    const QString LsArquivo = QStringLiteral("L%1.REM").arg(LsLote.toInt(), 7, 10, QLatin1Char('0'));
    EXPECT_EQ(T.Estado(LsLote), "91|8|" + LsArquivo);
    EXPECT_EQ(T.Modulo()->QLotes->RecordCount(), 0);
    QFile LArquivo(QDir(T.FPasta.path()).filePath(LsArquivo));
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QList<QByteArray> LaLinhas = LArquivo.readAll().split('\n');
    // Header, lot header, one segment A, lot trailer, trailer (and the last line's end).
    EXPECT_EQ(LaLinhas.size(), 6) << LaLinhas.size();
    EXPECT_EQ(LaLinhas.value(2).mid(119, 15), "000000000109999") << LaLinhas.value(2).toStdString();
}

TEST(TelaLotes, RetirarECancelarLoteLiberamOsTitulos)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLotes T;
    ASSERT_NE(T.Form(), nullptr);
    const QString LsLote = T.NovoLote(129);
    T.FocaValor("20.00");
    const int LiAntes = T.Modulo()->QPesquisa->RecordCount();
    T.Form()->acAdicionar->trigger();
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), LiAntes - 1);
    EXPECT_EQ(T.Modulo()->QTransacao->RecordCount(), 1);
    // Taken out, the instalment is due again; added back, the lot is cancelled.
    T.Form()->acRetirar->trigger();
    EXPECT_EQ(T.Modulo()->QTransacao->RecordCount(), 0);
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), LiAntes);
    T.FocaValor("20.00");
    T.Form()->acAdicionar->trigger();
    EXPECT_EQ(T.Modulo()->QTransacao->RecordCount(), 1);
    T.Roteiro.Responde(mrYes);
    T.Form()->acCancelarLote->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("Confirma cancelamento do lote selecionado?"));
    EXPECT_EQ(T.Banco("SELECT conssituacao FROM gxr.fin_lotepagto WHERE codlote = " + LsLote), "93");
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), LiAntes);
    EXPECT_EQ(T.Modulo()->QLotes->RecordCount(), 0);
}

// A manual settlement of the focused instalment: settled from the account chosen, out of the list.
TEST(TelaLotes, BaixaManualLiquidaOTitulo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLotes T;
    ASSERT_NE(T.Form(), nullptr);
    T.FocaValor("9.99");
    const int LiAntes = T.Modulo()->QPesquisa->RecordCount();
    QVariant LvConta;
    EXPECT_TRUE(ComJanela<TFPAGA_Pendente_BaixaManual>([&] { T.Form()->acBaixaManual->trigger(); },
                                                       [&](TFPAGA_Pendente_BaixaManual &D) {
                                                           // Account and document are required.
                                                           D.accept();
                                                           EXPECT_TRUE(D.isVisible());
                                                           ASSERT_GT(D.edCodConta->count(), 0);
                                                           D.edCodConta->setCurrentIndex(0);
                                                           LvConta = D.edCodConta->currentData();
                                                           D.edDocumento->setText(QStringLiteral("PIX 123"));
                                                           D.accept();
                                                       }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_EQ(T.Banco("SELECT concat_ws('|', v.conssituacao, v.codconta, v.documentobaixa) FROM gxr.fin_titulovencimento v "
                      "JOIN gxr.fin_titulo t USING (codtitulo) WHERE t.numerodocumento = 'T9.99'"),
              "23|" + LvConta.toString() + "|PIX 123");
    EXPECT_EQ(T.Modulo()->QPesquisa->RecordCount(), LiAntes - 1);
}

// "Alterar" (access 154): the title is under renegotiation while its form is open and released
// again by João after it was saved; without the access the server refuses and nothing changes.
TEST(TelaLotes, AlterarRenegociaEDepoisLibera)
{
    if (!TServidorTeste::Disponivel())
        return;
    TLotes T;
    ASSERT_NE(T.Form(), nullptr);
    ASSERT_TRUE(T.Form()->ActionAlterar->isVisible());
    const QString LsEstado = QStringLiteral(
        "SELECT concat_ws('|', t.numerodocumento, t.conssituacao, t.consliberacao, string_agg(DISTINCT r.codusuarioliberou::text, ',')) "
        "FROM gxr.fin_titulo t JOIN gxr.fin_titulovalor r USING (codtitulo) WHERE t.numerodocumento LIKE '500%' AND t.observacao LIKE 'Jardinagem%' "
        "GROUP BY t.codtitulo");
    // The demo's released title 5007, valid in the title's form.
    T.Foca(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("5007"));
    T.Roteiro.Responde(mrYes);
    QString LsDurante;
    EXPECT_TRUE(ComJanela<TFFIN_Titulo_Cadastro>([&] { T.Form()->ActionAlterar->trigger(); }, [&](TFFIN_Titulo_Cadastro &F) {
        LsDurante = T.Banco(LsEstado);
        F.edNumeroDocumento->setText(QStringLiteral("5009"));
        F.ActionGravar->trigger();
    }));
    ASSERT_GE(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Mensagens().first().sTexto.contains(QStringLiteral("Confirma edição do título")));
    EXPECT_EQ(LsDurante, "5007|16|44|3");
    EXPECT_EQ(T.Banco(LsEstado), "5009|10|41|3");
    EXPECT_TRUE(T.Coluna(QStringLiteral("NUMERODOCUMENTO")).contains(QStringLiteral("5009")));

    // Without access 154 the server refuses the renegotiation.
    T.Banco("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 154");
    T.Roteiro.Responde(mrYes);
    T.FocaValor("30.00");
    const int LiAntes = T.Roteiro.Mensagens().size();
    T.Modulo()->Editar();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), LiAntes + 2);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Títulos a pagar: alterar título")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Banco("SELECT conssituacao || '|' || consliberacao FROM gxr.fin_titulo WHERE numerodocumento = 'T30.00'"), "10|41");
}

}  // namespace
