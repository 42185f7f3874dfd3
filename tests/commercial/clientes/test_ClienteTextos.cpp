// The document a line of the batch stands for, and which documents the batch takes.
#include "kvClienteTextos.h"

#include <gtest/gtest.h>

namespace {

// Passes typed lines through DocumentoDaLinha and its result on to DocumentoValido, then checks
// the HTML texts built around such documents.
TEST(ClienteTextos, DocumentoDaLinha)
{
    // Eleven digits take the shape of a CPF and fourteen that of a CNPJ. A wrong check digit, as
    // in 390.533.447-06, keeps the shape but is not valid; 13 digits or letters come back as
    // typed.
    const struct {
        const char *sLinha, *sDocumento;
        bool bValido;
    } LaCasos[] = {
        {"  12345678000195 ", "12.345.678/0001-95", true},
        {"12.345.678/0001-95", "12.345.678/0001-95", true},
        {"39053344705", "390.533.447-05", true},
        {"390 533 447 05", "390.533.447-05", true},
        {"390.533.447-06", "390.533.447-06", false},
        {"123", "123", false},
        {"1234567800019", "1234567800019", false},
        {"EX-4471", "EX-4471", false},
        {"   ", "", false},
    };
    for (const auto &C : LaCasos) {
        const QString LsDocumento = kvClienteTextos::DocumentoDaLinha(QString::fromUtf8(C.sLinha));
        EXPECT_EQ(LsDocumento, QString::fromUtf8(C.sDocumento)) << C.sLinha;
        EXPECT_EQ(kvClienteTextos::DocumentoValido(LsDocumento), C.bValido) << C.sLinha;
    }
}

TEST(ClienteTextos, TextosEscapamONome)
{
    // The name's own signs are escaped, while the bold tags of the message stay markup.
    EXPECT_EQ(kvClienteTextos::TextoJaCliente(QStringLiteral("390.533.447-05"), QStringLiteral("A <B> & C")),
              "O documento informado (<b>390.533.447-05</b> - <b>A &lt;B&gt; &amp; C</b>) já está cadastrado como cliente.");
    EXPECT_EQ(kvClienteTextos::TextoResumoLote(5, 1), "Total de linhas informadas:<b>5</b><br>Erros:<b>1</b>");
}

}  // namespace
