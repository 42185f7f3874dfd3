// "Clientes" driven offscreen as joão: the document validation (invalid, a customer's, a
// person's, unknown CNPJs from the lookup, its refusals, bare digits, a foreign document), a
// new customer saved in one transaction with its lists, contact and logo, a refused row that
// leaves nothing stored, "Inativar"/"Ativar", and BuscaOuInclui.
#include "ClientesTeste.h"

#include "KOVACheckComboBox.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_internet.h"
#include "gxr_observacao.h"
#include "gxr_telefone.h"
#include "kvContatoItem.h"
#include "kvEditorLogo.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>

namespace {

using TClientes = TClientesTeste;

QByteArray LogoPNG()
{
    QImage LLogo(48, 24, QImage::Format_RGB32);
    LLogo.fill(Qt::darkGreen);
    // The buffer has to be open for writing before save can encode into it.
    QBuffer LBytes;
    LBytes.open(QIODevice::WriteOnly);
    LLogo.save(&LBytes, "PNG");
    return LBytes.data();
}

// Each row of the table opens a new form, validates one document and leaves without saving;
// NaForma cancels the form, so the cases don't affect one another.
TEST_F(TClientes, ValidacaoDoDocumento)
{
    // Person 4 (a CPF, not a customer) gets a contact of his own.
    Banco(QStringLiteral("DO $$ DECLARE r text; c numeric; BEGIN CALL pkgpessoa.cadcontato('I', r, c, 4, 0, 'LÚCIA', NULL,"
                         " 'COMPRAS', 'GERENTE', NULL, NULL, NULL, NULL, NULL, NULL); END $$"));
    struct TCaso {
        const char *sNome;
        const char *sDocumento;         // typed (a leading "=" sets the text without the mask)
        bool bEstrangeiro;
        QJsonObject oModo;              // of the CNPJ stand-in
        const char *sMensagem;          // a part of the message shown, or "" for none
        bool bValidado;                 // the name group is enabled
        int iTipo;                      // CONSTPPESSOA
        const char *sNomeCliente, *sApelido;
        int iEnderecos, iTelefones, iInternet;
        int iPedidos;                   // requests the lookup made
    };
    // A trade name of asterisks or an empty one gives way to the company name, so edApelido
    // repeats edNome in those two rows. A refusal or a late answer of the lookup still leaves the
    // document validated, with the name empty for typing.
    const TCaso LaCasos[] = {
        {"CPF inválido", "123.456.789-00", false, {}, "Número do documento informado (123.456.789-00) não é valido.",
         false, 0, "", "", 0, 0, 0, 0},
        {"CPF de cliente", "390.533.447-05", false, {},
         "O documento informado (390.533.447-05 - JOSÉ CARLOS PEREIRA) já está cadastrado como cliente.", false, 4, "",
         "", 0, 0, 0, 0},
        {"CPF de pessoa", "529.982.247-25", false, {}, "", true, 4, "CARLOS ALBERTO MENDES", "CARLOS", 0, 0, 0, 0},
        {"CNPJ desconhecido", CsCompleto, false, {}, "", true, 5, "LIMPEZA MODELO SERVICOS LTDA", "LIMPEZA MODELO", 1, 1,
         1, 1},
        {"Fantasia com asteriscos", CsAsteriscos, false, {}, "", true, 5, "VIGIA SEGURANCA PATRIMONIAL LTDA",
         "VIGIA SEGURANCA PATRIMONIAL LTDA", 1, 0, 0, 1},
        {"Fantasia vazia", CsSemFantasia, false, {}, "", true, 5, "CONDOMINIO EDIFICIO AURORA",
         "CONDOMINIO EDIFICIO AURORA", 0, 0, 0, 1},
        {"HTTP 429", CsCompleto, false, QJsonObject{{"status", 429}}, "excesso de pedidos", true, 5, "", "", 0, 0, 0, 1},
        {"Tempo esgotado", CsCompleto, false, QJsonObject{{"atraso", 3}}, "não respondeu em 1 segundos", true, 5, "", "",
         0, 0, 0, 1},
        {"14 dígitos sem pontuação", "=12345678000195", false, {}, "não é valido", false, 0, "", "", 0, 0, 0, 0},
        {"Estrangeiro", "Estrangeiro", true, {}, "", true, 6, "", "", 0, 0, 0, 0},
    };
    // Shortens the wait for the lookup to 1, which the delay of 3 in the row "Tempo esgotado"
    // exceeds; the number returns in the message expected there.
    FInstalacao.Define(QStringLiteral("CNPJ/TempoLimite"), QStringLiteral("1"));
    for (const TCaso &C : LaCasos) {
        SCOPED_TRACE(C.sNome);
        // Set for every row, also when empty, so that the 429 or the delay of one row does not
        // last into the next.
        FServidor.Modo(C.oModo);
        const qsizetype LiPedidos = FServidor.Pedidos().size();
        const qsizetype LiMensagens = Roteiro.Mensagens().size();
        NaForma(
            [&](TFCTCL_cliente_Cadastro &F) {
                // A new form starts with the name group locked; validation is what opens it.
                EXPECT_FALSE(F.grNome->isEnabled());
                EXPECT_TRUE(F.edDocumento->isVisible());
                // The box is ticked before the document is typed, so that the validation already
                // finds the foreign case.
                F.ckEstrangeiro->setChecked(C.bEstrangeiro);
                const QString LsDocumento = QString::fromUtf8(C.sDocumento);
                // The mark is cut off and the rest set directly, past the mask that typing goes
                // through. The fourteen bare digits then reach the validation as they are, and the
                // form refuses them.
                if (LsDocumento.startsWith(QLatin1Char('='))) {
                    F.edDocumento->setText(LsDocumento.mid(1));
                    QTest::mouseClick(F.btnValidarDocumento, Qt::LeftButton);
                } else {
                    Valida(F, LsDocumento);
                }
                // Without a new message Ultima would still give that of an earlier row, so the
                // text is read just when the count has grown.
                const QString LsMensagens = Roteiro.Mensagens().size() > LiMensagens ? Roteiro.Ultima().sTexto : QString();
                if (*C.sMensagem) {
                    EXPECT_TRUE(LsMensagens.contains(QString::fromUtf8(C.sMensagem))) << LsMensagens.toStdString();
                    EXPECT_EQ(Roteiro.Ultima().sTituloJanela, F.windowTitle());
                } else {
                    EXPECT_TRUE(LsMensagens.isEmpty()) << LsMensagens.toStdString();
                }
                EXPECT_EQ(F.grNome->isEnabled(), C.bValidado);
                EXPECT_EQ(F.DocValidado(), C.bValidado);
                // A validated document is locked, so the data read for it cannot end up under
                // another one; a refused document stays open for correction.
                EXPECT_EQ(F.edDocumento->isEnabled(), !C.bValidado);
                TkvOracleDataSet &D = *Modulo->QPesquisa;
                // A type of 0 in the table means that the type is not compared, as for the invalid
                // documents. The others expect 4 for a CPF, 5 for a CNPJ and 6 for a foreign
                // document.
                if (C.iTipo) {
                    EXPECT_EQ(D.FieldByName(QStringLiteral("CONSTPPESSOA")).AsInteger(), C.iTipo);
                }
                // The document stays as typed.
                EXPECT_EQ(F.edDocumento->text(), LsDocumento.startsWith(QLatin1Char('=')) ? LsDocumento.mid(1) : LsDocumento);
                // An empty name in the table skips both comparisons; it does not demand empty
                // fields.
                if (*C.sNomeCliente) {
                    EXPECT_EQ(F.edNome->text(), QString::fromUtf8(C.sNomeCliente));
                    EXPECT_EQ(F.edApelido->text(), QString::fromUtf8(C.sApelido));
                }
                EXPECT_EQ(Modulo->FoEndereco->QPesquisa->RecordCount(), C.iEnderecos);
                EXPECT_EQ(Modulo->FoTelefone->QPesquisa->RecordCount(), C.iTelefones);
                EXPECT_EQ(Modulo->FoInternet->QPesquisa->RecordCount(), C.iInternet);
                // The type alone is not enough: the CPF of an existing customer has type 4, yet
                // its group stays hidden because the document was not accepted.
                EXPECT_EQ(F.grPessoaFisica->isVisible(), C.bValidado && C.iTipo == 4);
                EXPECT_EQ(F.grPessoaJuridica->isVisible(), C.bValidado && C.iTipo == 5);
                // The extra checks are chosen by the row's label, so this text and the sNome in
                // the table must change together.
                if (QLatin1String(C.sNome) == QLatin1String("CPF de pessoa")) {
                    // The person's code is kept; his contact is shown, none is typed in place.
                    EXPECT_EQ(F.edCodCliente->text(), "4");
                    EXPECT_TRUE(F.LidoOutraPessoa());
                    EXPECT_EQ(Modulo->QContato->RecordCount(), 1);
                    EXPECT_TRUE(F.pcDetalhes->isTabVisible(F.pcDetalhes->indexOf(F.pnContatos)));
                    EXPECT_FALSE(F.grContatoNovo->isVisible());
                    EXPECT_EQ(F.lbNome->text(), "Nome:");
                }
                if (QLatin1String(C.sNome) == QLatin1String("CNPJ desconhecido")) {
                    EXPECT_TRUE(F.grContatoNovo->isVisible());
                    Foto(F, "cliente-consulta-cnpj");
                }
                // joão lacks menu code 336: the review date is not his to change.
                EXPECT_FALSE(F.edDtRevisao->isEnabled());
            },
            [&] { Lista->ActionNovo->trigger(); });
        // A CNPJ not yet known costs one request, also when it is refused or times out, so there
        // is no second try. A CPF, a document with an error and a foreign one cost none.
        EXPECT_EQ(FServidor.Pedidos().size() - LiPedidos, C.iPedidos);
    }
    // The three customers of the demo data are still the only ones: validating alone stores
    // nothing.
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_cliente")), "3");
}

// Fills every part of the form and saves once, then reads the parts back by the code the save gave
// the customer.
TEST_F(TClientes, NovoClienteGravaTudoJuntoSobSeuCodigo)
{
    const QByteArray LLogo = LogoPNG();
    NaForma(
        [&](TFCTCL_cliente_Cadastro &F) {
            Valida(F, QString::fromLatin1(CsCompleto));
            ASSERT_TRUE(F.DocValidado());
            // A second phone, a note and a document beside what the lookup gave.
            Modulo->FoTelefone->Adicionar(QStringLiteral("11"), QStringLiteral("99876-5432"), QString());
            Modulo->FoObservacao->Adicionar(QStringLiteral("Portaria 24 horas."));
            Modulo->FoDocumentos->Adicionar(QStringLiteral("110.042.490.114"), 2, QVariant(), QVariant(), QVariant());
            // Typed in small letters on purpose: the stored contact is expected as RENATA.
            QTest::keyClicks(F.edContatoNome, QStringLiteral("renata"));
            QTest::keyClicks(F.edContatoDepto, QStringLiteral("FACILITIES"));
            QTest::keyClicks(F.edContatoFuncao, QStringLiteral("COORDENADORA"));
            // The phone type is chosen by its key, not by typing its text.
            F.edContatoTpTelefone->SetEditValue(15);
            QTest::keyClicks(F.edContatoDDD, QStringLiteral("11"));
            QTest::keyClicks(F.edContatoTelefone, QStringLiteral("97777-1212"));
            QTest::keyClicks(F.edContatoEmail, QStringLiteral("renata@limpezamodelo.com.br"));
            // Hands over the bytes and a file name directly, so no file dialog is needed.
            ASSERT_TRUE(F.edLogo->DefineImagem(LLogo, QStringLiteral("limpeza.png")));
            F.ActionGravar->trigger();
            // A form that closes is the sign of a successful save; if it stays open, the last
            // message tells why.
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The new code is not known beforehand, so it is found by the document and then compared with
    // the one the module reports.
    const QString LsCodigo = Banco(QStringLiteral("SELECT codcliente FROM gxr.vw_glb_cliente WHERE v_documento = '%1'")
                                       .arg(QLatin1String(CsCompleto)));
    ASSERT_FALSE(LsCodigo.isEmpty());
    EXPECT_EQ(LsCodigo.toInt(), Modulo->UltimoCodigoGravado());
    // Joins all the parts into one text. concat_ws leaves out NULLs, so a missing value shortens
    // the text and the comparison fails. The review date is compared with today inside the query,
    // giving t, and the phones are ordered by item: the one from the lookup comes before the one
    // added here.
    EXPECT_EQ(Banco("SELECT concat_ws('|', c.v_nome, c.v_apelido, c.v_situacao, c.v_cidade, c.v_cep, c.v_incestadual,"
                    " to_char(c.dtrevisao, 'YYYY-MM-DD') = to_char(now(), 'YYYY-MM-DD'), length(c.logotipo),"
                    " (SELECT string_agg(t.v_apelido, ',' ORDER BY t.item) FROM gxr.vw_glb_pessoatelefone t WHERE t.codpessoa = c.codcliente),"
                    " (SELECT string_agg(i.descinternet, ',') FROM gxr.glb_pessoainternet i WHERE i.codpessoa = c.codcliente),"
                    " (SELECT string_agg(o.observacao, ',') FROM gxr.glb_pessoaobs o WHERE o.codpessoa = c.codcliente),"
                    " (SELECT string_agg(concat_ws('/', k.nome, k.depto, k.funcao, k.v_email, k.v_tel), ',')"
                    "    FROM gxr.vw_glb_contato k WHERE k.codpessoa = c.codcliente))"
                    " FROM gxr.vw_glb_cliente c WHERE c.codcliente = " + LsCodigo),
              "LIMPEZA MODELO SERVICOS LTDA|LIMPEZA MODELO|Ativo|São Paulo|01310-100|110.042.490.114|t|"
                  + QString::number(LLogo.size())
                  + "|1133334444,(11) 99876-5432|contato@limpezamodelo.com.br|Portaria 24 horas."
                    "|RENATA/FACILITIES/COORDENADORA/renata@limpezamodelo.com.br/977771212");
    // The list shows it after the save.
    EXPECT_TRUE(Foca(LsCodigo.toInt()));
}

TEST_F(TClientes, LinhaRecusadaNaoDeixaNadaEMantemAsListas)
{
    // Counted before the attempt, to compare with the count after the refusal.
    const QString LsPessoas = Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_pessoa"));
    NaForma(
        [&](TFCTCL_cliente_Cadastro &F) {
            Valida(F, QString::fromLatin1(CsCompleto));
            // A phone with an area code but no number: the row that makes the save fail. It comes
            // after the phone the lookup gave.
            Modulo->FoTelefone->Adicionar(QStringLiteral("11"), QString(), QString());
            QTest::keyClicks(F.edContatoNome, QStringLiteral("RENATA"));
            QTest::keyClicks(F.edContatoDepto, QStringLiteral("FACILITIES"));
            QTest::keyClicks(F.edContatoFuncao, QStringLiteral("COORDENADORA"));
            F.ActionGravar->trigger();
            ASSERT_TRUE(F.isVisible());
            EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Informe o número do telefone.")) << Roteiro.Ultima().sTexto.toStdString();
            // Neither the person nor the contact may remain when a row of one list is refused,
            // which shows that the parts are stored together or not at all.
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_pessoa")), LsPessoas);
            EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_contato WHERE nome = 'RENATA'")), "0");
            // Every typed row is still there; without the empty phone the save goes through.
            TkvOracleDataSet &LTelefones = *Modulo->FoTelefone->QPesquisa;
            // The phone from the lookup and the empty one: the refused save must not have cleared
            // or doubled the rows.
            EXPECT_EQ(LTelefones.RecordCount(), 2);
            EXPECT_EQ(Modulo->FoEndereco->QPesquisa->RecordCount(), 1);
            EXPECT_EQ(Modulo->FoInternet->QPesquisa->RecordCount(), 1);
            EXPECT_EQ(F.edContatoNome->text(), "RENATA");
            // The empty phone was added last, so the cursor has to go there before Delete;
            // otherwise another row could be removed.
            LTelefones.Last();
            LTelefones.Delete();
            // Saves again from the same form, with the rows kept from the first attempt.
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The join gives one row for each phone, hence the DISTINCT on the customer. One customer, one
    // phone and one contact show that the second save did not repeat anything from the first.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', count(DISTINCT c.codcliente), count(DISTINCT t.item),"
                                   " (SELECT count(*) FROM gxr.glb_contato k WHERE k.nome = 'RENATA'))"
                                   " FROM gxr.vw_glb_cliente c JOIN gxr.glb_pessoatelefone t ON t.codpessoa = c.codcliente"
                                   " WHERE c.v_documento = '%1'").arg(QLatin1String(CsCompleto))),
              "1|1|1");
}

// Follows customer 3 out of the active list and back, checking the stored situation after each
// answer.
TEST_F(TClientes, InativarEAtivarPassamPeloCadastro)
{
    // The list starts filtered by the active customers, which explains why the customer disappears
    // after Desativar.
    EXPECT_EQ(Lista->cbSituacao->TextoExibido(), "Ativo");
    ASSERT_TRUE(Foca(3));
    Roteiro.Responde(mrYes);
    // Works on the list's current row, so Foca comes first and the answer is already queued.
    EXPECT_TRUE(Modulo->Desativar());
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Confirma inativação do cliente CONDOMÍNIO EDIFÍCIO AURORA?"))
        << Roteiro.Ultima().sTexto.toStdString();
    // Desativar stores 132 as the situation, and Ativar puts 131 back.
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao FROM gxr.glb_cliente WHERE codcliente = 3")), "132");
    // Only the active are listed: the customer left the list.
    EXPECT_FALSE(Foca(3));
    // Nothing ticked lists every situation.
    for (int LiItem = 0; LiItem < 2; ++LiItem)
        Lista->cbSituacao->Marca(LiItem, false);
    EXPECT_EQ(Lista->cbSituacao->TextoExibido(), "[TODOS]");
    // Changing the ticks is not enough; the list is read again here, and the inactive customer
    // reappears.
    Modulo->Filtrar();
    ASSERT_TRUE(Foca(3));
    // A "no" leaves it as it is.
    Roteiro.Responde(mrNo);
    EXPECT_FALSE(Modulo->Ativar());
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao FROM gxr.glb_cliente WHERE codcliente = 3")), "132");
    // Positions the list again, as Ativar too takes its customer from the current row.
    ASSERT_TRUE(Foca(3));
    Roteiro.Responde(mrYes);
    EXPECT_TRUE(Modulo->Ativar());
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Confirma reativação do cliente CONDOMÍNIO EDIFÍCIO AURORA?"));
    // Through CADCLIENTE: the rest of the row is kept, the review date too (no code 336).
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', conssituacao, consmarketing, codexterno, to_char(dtrevisao, 'YYYY-MM-DD'))"
                                   " FROM gxr.glb_cliente WHERE codcliente = 3")),
              "131|1|AUR-01|2026-10-01");
    Foto(*Lista, "clientes-lista");
}

// Edits customer 3 and then opens the same customer for reading; the second half needs the change
// of name saved by the first.
TEST_F(TClientes, EdicaoEConsultaDeUmCliente)
{
    ASSERT_TRUE(Foca(3));
    NaForma(
        [&](TFCTCL_cliente_Cadastro &F) {
            // No document to validate; the stored one is valid, the data may change.
            EXPECT_FALSE(F.edDocumento->isVisible());
            EXPECT_FALSE(F.btnValidarDocumento->isVisible());
            EXPECT_TRUE(F.grNome->isEnabled());
            EXPECT_TRUE(F.grPessoaJuridica->isVisible());
            EXPECT_FALSE(F.grPessoaFisica->isVisible());
            EXPECT_FALSE(F.grContatoNovo->isVisible());
            EXPECT_EQ(F.lbNome->text(), "Razão social:");
            // The contacts are the person's; notes and history only when shown.
            EXPECT_TRUE(F.pcDetalhes->isTabVisible(F.pcDetalhes->indexOf(F.pnContatos)));
            EXPECT_TRUE(F.btnContatoIncluir->isEnabled());
            EXPECT_EQ(Modulo->QContato->RecordCount(), 1);
            // The fiscal history has no tab while editing; the consultation below shows it.
            EXPECT_FALSE(F.pcDetalhes->isTabVisible(F.pcDetalhes->indexOf(F.grHistFiscal)));
            EXPECT_EQ(Modulo->FoEndereco->QPesquisa->RecordCount(), 1);
            // A contact through the contact dialog, written and committed by it.
            TPessoaTeste::NaJanela<TkvFormContatoItem>(
                [](TkvFormContatoItem &D) {
                    // Also typed in small letters; the query below finds the contact by its name
                    // in capitals.
                    QTest::keyClicks(D.edNome, QStringLiteral("ana portaria"));
                    QTest::keyClicks(D.edDepto, QStringLiteral("portaria"));
                    QTest::keyClicks(D.edFuncao, QStringLiteral("zeladora"));
                    QTest::mouseClick(D.btnGravar, Qt::LeftButton);
                },
                [&] { QTest::mouseClick(F.btnContatoIncluir, Qt::LeftButton); });
            // The contact the customer already had plus the new one.
            EXPECT_EQ(Modulo->QContato->RecordCount(), 2);
            // Read while the customer's form is still unsaved: the contact is stored by its own
            // dialog and does not wait for ActionGravar.
            EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', codpessoa, depto) FROM gxr.glb_contato WHERE nome = 'ANA PORTARIA'")),
                      "3|PORTARIA");
            // The old text is selected first, so that typing replaces it instead of adding to it.
            F.edApelido->selectAll();
            QTest::keyClicks(F.edApelido, QStringLiteral("AURORA"));
            F.edNome->selectAll();
            QTest::keyClicks(F.edNome, QStringLiteral("CONDOMÍNIO RESIDENCIAL AURORA"));
            F.pcDetalhes->setCurrentWidget(F.pnContatos);
            Foto(F, "cliente-edicao");
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible()) << Roteiro.Ultima().sTexto.toStdString();
        },
        [&] { Lista->ActionAlterar->trigger(); });
    // The names change, while the review date, the external code and the single address must come
    // through the save untouched.
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', v_nome, v_apelido, to_char(dtrevisao, 'YYYY-MM-DD'), codexterno,"
                                   " (SELECT count(*) FROM gxr.glb_pessoaendereco WHERE codpessoa = 3))"
                                   " FROM gxr.vw_glb_cliente WHERE codcliente = 3")),
              "CONDOMÍNIO RESIDENCIAL AURORA|AURORA|2026-10-01|AUR-01|1");
    ASSERT_TRUE(Foca(3));
    NaForma(
        [&](TFCTCL_cliente_Cadastro &F) {
            // Here the locked name group means reading only, not a document waiting for validation
            // as in a new form.
            EXPECT_FALSE(F.grNome->isEnabled());
            EXPECT_TRUE(F.pcDetalhes->isTabVisible(F.pcDetalhes->indexOf(F.grHistFiscal)));
            EXPECT_TRUE(F.pcDetalhes->isTabVisible(F.pcDetalhes->indexOf(F.grFollowUp)));
            // The former name stays in the fiscal history, with the address of then.
            ASSERT_EQ(Modulo->QHistFiscal->RecordCount(), 1);
            EXPECT_EQ(Modulo->QHistFiscal->FieldByName(QStringLiteral("NOME")).AsString(), "CONDOMÍNIO EDIFÍCIO AURORA");
            EXPECT_TRUE(Modulo->QHistFiscal->FieldByName(QStringLiteral("ENDERECO")).AsString().contains("AUGUSTA"));
            EXPECT_FALSE(F.btnContatoIncluir->isEnabled());
        },
        [&] { Lista->ActionConsultar->trigger(); });
}

// Covers the three ways out: the code of a customer found, -1 when the form is cancelled, and the
// new code after a save.
TEST_F(TClientes, BuscaOuIncluiAchaOuInclui)
{
    // A customer's document, with or without its punctuation: no form.
    EXPECT_EQ(TdmCTCL_Cliente::BuscaOuInclui(QStringLiteral("44.555.666/0001-81")), 3);
    // Bare digits are accepted here, although the form's own validation refuses them when set
    // without punctuation.
    EXPECT_EQ(TdmCTCL_Cliente::BuscaOuInclui(QStringLiteral("44555666000181")), 3);
    // The static call must work with the module already open and leave the global pointing to it.
    EXPECT_EQ(dmCTCL_Cliente, Modulo);
    // An unknown CPF: the form opens validated; cancelled, nothing is included.
    int LiCodigo = 0;
    // BuscaOuInclui returns after the form is closed, so its result is caught in the second
    // function while the first one handles the form.
    TPessoaTeste::NaJanela<TFCTCL_cliente_Cadastro>(
        [](TFCTCL_cliente_Cadastro &F) {
            // The test presses no button here: the form arrives with the document given in the
            // call already validated.
            EXPECT_TRUE(F.DocValidado());
            EXPECT_EQ(F.edDocumento->text(), "987.654.321-00");
            F.ActionCancelar->trigger();
        },
        [&] { LiCodigo = TdmCTCL_Cliente::BuscaOuInclui(QStringLiteral("987.654.321-00")); });
    EXPECT_EQ(LiCodigo, -1);
    // The same CPF opens the form again, since the cancelled attempt left no customer to be found.
    TPessoaTeste::NaJanela<TFCTCL_cliente_Cadastro>(
        [](TFCTCL_cliente_Cadastro &F) {
            EXPECT_TRUE(F.grPessoaFisica->isVisible());
            QTest::keyClicks(F.edNome, QStringLiteral("MARIANA COSTA"));
            F.ActionGravar->trigger();
        },
        [&] { LiCodigo = TdmCTCL_Cliente::BuscaOuInclui(QStringLiteral("987.654.321-00")); });
    // The code returned is used to read the row back, so it must be that of the customer just
    // saved.
    EXPECT_GT(LiCodigo, 0);
    EXPECT_EQ(Banco(QStringLiteral("SELECT concat_ws('|', v_nome, v_documento, conssituacao) FROM gxr.vw_glb_cliente"
                                   " WHERE codcliente = %1").arg(LiCodigo)),
              "MARIANA COSTA|987.654.321-00|131");
    EXPECT_EQ(dmCTCL_Cliente, Modulo);
}

}  // namespace
