// The batch of documents as joão: one line a customer, each committed alone; a failure
// counted and shown on its line, undoing no other line.
#include "ClientesTeste.h"

#include "gxrcliente_lote.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QTimer>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

using TClientesLote = TClientesTeste;

// Runs the batch over the lines; pAntes may set the dialog up.
void Processa(const QString &psLinhas, const std::function<void(TFCTCL_cliente_lote &)> &pDepois,
              const std::function<void(TFCTCL_cliente_lote &)> &pAntes = {})
{
    // The opener goes through dmCTCL_Cliente->Lote(), and the first lambda gets the dialog it
    // shows. Everything is captured by reference, so the texts and callbacks of the calling test
    // have to outlive this call.
    TPessoaTeste::NaJanela<TFCTCL_cliente_lote>(
        [&](TFCTCL_cliente_lote &D) {
            EXPECT_EQ(D.windowTitle(), "Inclusão de clientes em lote");
            D.mmDocumentos->setPlainText(psLinhas);
            if (pAntes)
                pAntes(D);
            // The whole batch has to run inside this click, because pDepois reads the finished
            // rows right after it. Anything that must happen during processing is therefore armed
            // in pAntes.
            QTest::mouseClick(D.btnProcessar, Qt::LeftButton);
            pDepois(D);
            // The dialog stays open on its results, so it is closed here, even when an ASSERT in
            // pDepois has returned early from that lambda.
            D.reject();
        },
        [] { dmCTCL_Cliente->Lote(); });
}

// Joins document and outcome of each row, in table order. Both cells need an item, even in a row
// not processed yet, since item() gives null for an unset cell.
QStringList Resultados(const TFCTCL_cliente_lote &D)
{
    QStringList LslLinhas;
    for (int LiLinha = 0; LiLinha < D.grResultado->rowCount(); ++LiLinha)
        LslLinhas << D.grResultado->item(LiLinha, 0)->text() + QStringLiteral(" → ") + D.grResultado->item(LiLinha, 1)->text();
    return LslLinhas;
}

TEST_F(TClientesLote, CincoLinhas)
{
    // Splitting this text at each line break would give six pieces, but five rows are expected:
    // the last break only ends the blank fifth line. The first document is typed without
    // punctuation and comes back formatted.
    Processa(QStringLiteral("12345678000195\n44.555.666/0001-81\n529.982.247-25\n123\n\n"),
             [&](TFCTCL_cliente_lote &D) {
                 const QStringList LslResultados = Resultados(D);
                 ASSERT_EQ(LslResultados.size(), 5);
                 // Only the start is compared, as the code given to a new customer is not fixed
                 // here.
                 EXPECT_TRUE(LslResultados[0].startsWith("12.345.678/0001-95 → Incluído pela consulta do CNPJ: código "))
                     << LslResultados[0].toStdString();
                 EXPECT_EQ(LslResultados[1], "44.555.666/0001-81 → Já é cliente: código 3");
                 EXPECT_EQ(LslResultados[2], "529.982.247-25 → Pessoa já cadastrada incluída como cliente: código 4");
                 EXPECT_EQ(LslResultados[3], "123 → Erro: Documento inválido");
                 EXPECT_EQ(LslResultados[4], " → Linha em branco");
                 // Only "123" is an error. The blank line and the existing customer are not,
                 // though both count in the total of 5.
                 EXPECT_EQ(D.Erros(), 1);
                 EXPECT_TRUE(D.grResultado->isVisible());
                 EXPECT_FALSE(D.mmDocumentos->isVisible());
                 EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Processo de inclusão finalizado."));
                 EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Total de linhas informadas:5"));
                 EXPECT_TRUE(Roteiro.Ultima().sTexto.contains("Erros:1")) << Roteiro.Ultima().sTexto.toStdString();
                 Foto(D, "clientes-lote");
             });
    // Section 1 onwards drops the first customer, whose code varies. The city is missing from the
    // second because concat_ws skips a NULL.
    EXPECT_EQ(Banco(QStringLiteral("SELECT string_agg(concat_ws('/', c.codcliente, c.v_nome, c.v_apelido, c.v_cidade,"
                                   " (SELECT count(*) FROM gxr.glb_pessoatelefone t WHERE t.codpessoa = c.codcliente)), ','"
                                   " ORDER BY c.v_documento) FROM gxr.vw_glb_cliente c"
                                   " WHERE c.v_documento IN ('12.345.678/0001-95', '529.982.247-25')"))
                  .section(QLatin1Char(','), 1),
              "4/CARLOS ALBERTO MENDES/CARLOS/0");
    EXPECT_TRUE(Banco(QStringLiteral("SELECT concat_ws('/', v_nome, v_apelido, v_cidade) FROM gxr.vw_glb_cliente"
                                     " WHERE v_documento = '12.345.678/0001-95'"))
                    == "LIMPEZA MODELO SERVICOS LTDA/LIMPEZA MODELO/São Paulo");
}

TEST_F(TClientesLote, FalhasPorLinha)
{
    // The lookup refuses; a CPF of nobody without completion; completing one cancelled.
    FServidor.Modo(QJsonObject{{"status", 429}});
    Processa(QStringLiteral("12.345.678/0001-95\n987.654.321-00\n"), [&](TFCTCL_cliente_lote &D) {
        const QStringList LslResultados = Resultados(D);
        ASSERT_EQ(LslResultados.size(), 2);
        EXPECT_TRUE(LslResultados[0].contains("excesso de pedidos")) << LslResultados[0].toStdString();
        // The refused lookup on the first line does not stop the second, which fails for its own
        // reason, hence two errors.
        EXPECT_EQ(LslResultados[1], "987.654.321-00 → Erro: Nome não informado");
        EXPECT_EQ(D.Erros(), 2);
    });
    Processa(
        QStringLiteral("987.654.321-00"),
        [&](TFCTCL_cliente_lote &D) { EXPECT_EQ(Resultados(D).value(0), "987.654.321-00 → Erro: Cancelado"); },
        [](TFCTCL_cliente_lote &D) {
            D.ckCompletar->setChecked(true);
            // The edit form opens with the document validated; the user cancels it.
            auto *LpEspera = new QTimer(&D);
            // The edit form opens while the click is still being handled, so only a timer can
            // reach it. It polls every 20 ms, passing over other modal windows.
            LpEspera->setInterval(20);
            QObject::connect(LpEspera, &QTimer::timeout, LpEspera, [LpEspera] {
                auto *LpForm = qobject_cast<TFCTCL_cliente_Cadastro *>(QApplication::activeModalWidget());
                if (!LpForm)
                    return;
                // Stopped before the form is cancelled, so that no later tick acts on it again.
                LpEspera->stop();
                EXPECT_TRUE(LpForm->DocValidado());
                LpForm->ActionCancelar->trigger();
            });
            LpEspera->start();
        });
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_cliente")), "3");
    // "Cancelar" while processing stops after the line being written.
    Processa(
        QStringLiteral("44.555.666/0001-81\n529.982.247-25"),
        [&](TFCTCL_cliente_lote &D) {
            EXPECT_EQ(Resultados(D), QStringList({"44.555.666/0001-81 → Já é cliente: código 3", "529.982.247-25 → "}));
            EXPECT_EQ(D.Erros(), 0);
        },
        [](TFCTCL_cliente_lote &D) {
            // Queued before the batch starts, this fires when processing first lets events
            // through. By then the first line has its result and the second is still blank.
            QTimer::singleShot(0, &D, [&D] { QTest::mouseClick(D.btnCancelar, Qt::LeftButton); });
        });
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.glb_cliente WHERE codcliente = 4")), "0");
}

}  // namespace
