// The batch composer without a server: #variables# (the template's rules, escaped values that
// are never expanded again), the cells, the issue date, the whole message against a golden
// file, and a send that stops before the server for want of a recipient.
#include "InstalacaoTeste.h"
#include "kovaEmailLote.h"
#include "mailBase.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the batch e-mail composer up to the point where a server would be needed: placeholder
// replacement, table cells, the complete message and the refusal to send without a recipient.
// Modelo() supplies the template that the composers are built from. A message starts with
// NovaMensagem, grows by one template row at each IncluiLinha, which uses the CELULAS value set
// just before it, and gets its footer from Enviar. Its final form is therefore read only after
// Enviar has run, even though that call returns false.
TkovaModeloCarta Modelo()
{
    TkovaModeloCarta LModelo;
    // The log line checked in the last test names the subject by this code, as "Assunto 7".
    LModelo.iCodigo = 7;
    // The table opened here is closed by sRodape, so a message is balanced only once the footer
    // has been added.
    LModelo.sCabecalho = QStringLiteral("<p>Olá #NOME#, posição de #DATAEMISSAO#</p><table>");
    LModelo.sCorpo = QStringLiteral("<TR class=\"tablinhas\">#CELULAS#</TR>");
    LModelo.sRodape = QStringLiteral("</table><p class=\"rodape\">Não responda.</p>");
    LModelo.sAssunto = QStringLiteral("Postos de #NOME#");
    LModelo.sEnderecoSMTP = QStringLiteral("smtp.exemplo.com.br");
    LModelo.sUsuarioSMTP = QStringLiteral("avisos@exemplo.com.br");
    LModelo.sSenhaSMTP = QStringLiteral("segredo");
    return LModelo;
}

TEST(EmailLote, SubstituiVariaveis)
{
    TkovaEmailLote LEmail(Modelo(), QDate(2024, 3, 5));
    LEmail.AddVariavel(QStringLiteral("NOME"), QStringLiteral("Ana"));
    // Names are case-sensitive: this adds a second variable beside NOME and does not replace
    // "Ana".
    LEmail.AddVariavel(QStringLiteral("nome"), QStringLiteral("minúsculo"));
    LEmail.AddVariavel(QStringLiteral("TOTAL"), QStringLiteral("5"));
    LEmail.AddVariavel(QStringLiteral("ATAQUE"), QStringLiteral("<script>alert('#NOME#')</script> & \"x\""));
    LEmail.AddVariavel(QStringLiteral("CERQUILHA"), QStringLiteral("nº # 12"));
    // AddVariavelHtml puts the value in as it stands, without escaping. Its #NOME# still stays as
    // text, because inserted values are not scanned again.
    LEmail.AddVariavelHtml(QStringLiteral("CELULA"), QStringLiteral("<td>#NOME#</td>"));
    // Unknown names keep their markers. In "Total: 5# e #NOME#" the "#" after the 5 pairs with the
    // next one, so " e " is taken as the name; the remaining NOME# has no opening marker, and the
    // whole text stays unchanged.
    const struct {
        const char *sBase;
        const char *sEsperado;
    } LCasos[] = {
        {"Olá #NOME#, ref. #REFERENCIA#", "Olá Ana, ref. #REFERENCIA#"},
        {"Total: 5# e #NOME#", "Total: 5# e #NOME#"},
        {"sem marcadores", "sem marcadores"},
        {"#NOME##TOTAL#", "Ana5"},
        {"#nome# e #NOME#", "minúsculo e Ana"},
        {"aberto #NOME", "aberto #NOME"},
        // A value is escaped and never scanned again: its markers and a lone "#" stay text,
        // and the markers after it are still replaced.
        {"[#ATAQUE#] #NOME#", "[&lt;script&gt;alert('#NOME#')&lt;/script&gt; &amp; &quot;x&quot;] Ana"},
        {"#CERQUILHA# - #NOME#", "nº # 12 - Ana"},
        {"#CELULA#", "<td>#NOME#</td>"},
        {"Emitido em #DATAEMISSAO#", "Emitido em 05 de março de 2024."},
    };
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(LEmail.substituiVariaveis(QString::fromUtf8(LCaso.sBase)).toStdString(), LCaso.sEsperado)
            << LCaso.sBase;
    // The plain form, for a subject: the value as given.
    EXPECT_EQ(LEmail.substituiVariaveisTexto(QStringLiteral("Aviso: #ATAQUE#")).toStdString(),
              "Aviso: <script>alert('#NOME#')</script> & \"x\"");
    // Only the end is compared, leaving the start of the logo's address free. LOGO was never added
    // by this test: the composer defines it itself.
    EXPECT_TRUE(LEmail.substituiVariaveis(QStringLiteral("#LOGO#")).endsWith(QStringLiteral("/imagens/logoemail.jpg")));
}

TEST(EmailLote, AddVariavelSubstituiPeloNomeExato)
{
    TkovaEmailLote LEmail(Modelo(), QDate(2024, 12, 25));
    // Counted before anything is added, so the check below does not depend on how many variables
    // the composer starts with.
    const int LiIniciais = int(LEmail.Variaveis().size());   // DATAEMISSAO and LOGO
    LEmail.AddVariavel(QStringLiteral("NOME"), QStringLiteral("Ana"));
    LEmail.AddVariavel(QStringLiteral("NOME"), QStringLiteral("Bia"));
    LEmail.AddVariavel(QStringLiteral("Nome"), QStringLiteral("Caio"));
    // Three calls add two entries: the second NOME overwrites "Ana" with "Bia", while "Nome"
    // differs in case and is a variable of its own.
    ASSERT_EQ(LEmail.Variaveis().size(), LiIniciais + 2);
    EXPECT_EQ(LEmail.substituiVariaveis(QStringLiteral("#NOME#/#Nome#")), QStringLiteral("Bia/Caio"));
    EXPECT_EQ(LEmail.substituiVariaveis(QStringLiteral("#DATAEMISSAO#")), QStringLiteral("25 de dezembro de 2024."));
}

TEST(EmailLote, Celulas)
{
    const QDateTime LdData(QDate(2024, 3, 5), QTime(14, 30));
    // A colspan of 0 and an empty alignment leave their attributes out, and a null value gives an
    // empty cell, not a missing one. Text is escaped, dates lose their time, and values are
    // right-aligned and rounded to two decimals with Brazilian separators: 1234567.891 becomes
    // 1.234.567,89.
    const struct {
        QString sCelula;
        const char *sEsperado;
    } LCasos[] = {
        {mailBase::CelulaTexto(QStringLiteral("Portaria"), 0, QString()), "<td>Portaria</td>"},
        {mailBase::CelulaTexto(42, 3, QStringLiteral("center")), "<td colspan=\"3\" align=\"center\">42</td>"},
        {mailBase::CelulaTexto(QStringLiteral("<b>R&D</b>"), 0, QString()), "<td>&lt;b&gt;R&amp;D&lt;/b&gt;</td>"},
        {mailBase::CelulaTexto(QVariant(), 2, QString()), "<td colspan=\"2\"></td>"},
        {mailBase::CelulaData(LdData, 0, QStringLiteral("right")), "<td align=\"right\">05/03/2024</td>"},
        {mailBase::CelulaData(QDate(2023, 12, 31), 2, QString()), "<td colspan=\"2\">31/12/2023</td>"},
        {mailBase::CelulaData(QVariant(), 0, QString()), "<td></td>"},
        {mailBase::CelulaValor(1234567.891, 0), "<td align=\"right\">1.234.567,89</td>"},
        {mailBase::CelulaValor(0, 2), "<td colspan=\"2\" align=\"right\">0,00</td>"},
        {mailBase::CelulaValor(-7.5, 0), "<td align=\"right\">-7,50</td>"},
    };
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(LCaso.sCelula.toStdString(), LCaso.sEsperado);
}

TEST(EmailLote, MensagemInteiraComoNoArquivo)
{
    TInstalacaoTeste LInstalacao;
    // These settings are in place before the composer is built, because the whole message, title
    // and author included, has to match the stored file.
    LInstalacao.Define(QStringLiteral("EmailLote/Titulo"), QStringLiteral("GXR Serviços & Cia"));
    LInstalacao.Define(QStringLiteral("EmailLote/Autor"), QStringLiteral("KOVA Sistemas"));
    TkovaEmailLote LEmail(Modelo(), QDate(2024, 3, 5));
    LEmail.AddVariavel(QStringLiteral("NOME"), QStringLiteral("Ana & Bia"));
    LEmail.NovaMensagem();
    // The cells are markup already and CelulaTexto has escaped "Posto <A>" itself. Passing them
    // through AddVariavel would escape the td tags as well.
    LEmail.AddVariavelHtml(QStringLiteral("CELULAS"),
                           mailBase::CelulaTexto(QStringLiteral("Posto <A>")) + mailBase::CelulaValor(1234.56));
    LEmail.IncluiLinha();
    // Replaces the first row's cells, which IncluiLinha has already used. The #B# in the text is
    // no variable and has to reach the message unchanged.
    LEmail.AddVariavelHtml(QStringLiteral("CELULAS"),
                           mailBase::CelulaTexto(QStringLiteral("Posto #B#")) + mailBase::CelulaValor(-7.5));
    LEmail.IncluiLinha();
    // Adds a ready-made row directly, without the template's sCorpo and its class.
    LEmail.IncluiMensagem(QStringLiteral("<tr><td colspan=\"2\">Total conferido</td></tr>"));
    EXPECT_FALSE(LEmail.Enviar());   // no recipient: the footer is added, nothing is sent

    QFile LEsperado(QStringLiteral(FIXTURES_DIR "/mensagem.html"));
    ASSERT_TRUE(LEsperado.open(QIODevice::ReadOnly));
    // Compares every character, so any change of template, spacing or line ends in the output
    // calls for a matching change in the stored file.
    EXPECT_EQ(LEmail.MontaMensagem().toUtf8().toStdString(), LEsperado.readAll().toStdString());
}

TEST(EmailLote, SemDestinatarioNaoEnviaEOFooterSeRepete)
{
    TkovaEmailLote LEmail(Modelo(), QDate(2024, 3, 5));
    int LiErros = 0, LiEnvios = 0;
    // The handler receives the composer that failed, so one handler could serve several of them.
    LEmail.OnError = [&](TkovaEmailLote *poEmail) {
        ++LiErros;
        EXPECT_EQ(poEmail, &LEmail);
    };
    LEmail.OnSend = [&](TkovaEmailLote *) { ++LiEnvios; };
    LEmail.NovaMensagem();
    EXPECT_FALSE(LEmail.Enviar());
    EXPECT_FALSE(LEmail.Enviar());
    EXPECT_EQ(LEmail.ErroEnvio, QStringLiteral("Destinatário não definido"));
    // Each refused send reports its own error, and OnSend is not called for either.
    EXPECT_EQ(LiErros, 2);
    EXPECT_EQ(LiEnvios, 0);
    EXPECT_TRUE(LEmail.MensagemEnviada.isEmpty());
    // Enviar adds the footer before it gives up for want of a recipient, so calling it twice
    // leaves two footers. A caller that tries again with the same message must expect this.
    EXPECT_EQ(LEmail.Mensagem().count(QStringLiteral("</table><p class=\"rodape\">Não responda.</p>")), 2);

    // Setting a recipient does not clear ErroEnvio: LogErro below still gives the reason of the
    // last refused send, now beside the new address.
    LEmail.Destino = QStringLiteral("ana@exemplo.com.br");
    EXPECT_EQ(LEmail.LogEnvio(), QStringLiteral("=>>> \"Assunto 7 para ana@exemplo.com.br\""));
    EXPECT_EQ(LEmail.LogErro(), QStringLiteral("Problema para enviar email para ana@exemplo.com.br\r\n"
                                               "Destinatário não definido\r\nHost:smtp.exemplo.com.br\r\n"
                                               "Enviado por:avisos@exemplo.com.br"));
    // The error log names the host and the sending user, but the SMTP password must not appear in
    // it.
    EXPECT_FALSE(LEmail.LogErro().contains(QStringLiteral("segredo")));
}

}  // namespace
