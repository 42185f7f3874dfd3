// The CNPJ lookup: answers read from recorded files, and the request against the local HTTP
// stand-in (path, headers, refusals, time-out, missing setting).
#include "kvConsultaCNPJ.h"

#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Checks a company lookup in two layers: the reading of an answer, given recorded bytes, and the
// whole request, sent to a local HTTP server. The fixture class points the installation's address
// setting at that server and publishes the complete answer under its fourteen-digit path, so a
// test has just the server's mode, the settings or the number asked for to change. Failures are
// expected as EkvConsultaCNPJ and mostly matched by a piece of their text, while an "ERROR" answer
// is a normal result with bEncontrado false.
QByteArray Fixture(const char *psNome)
{
    // FIXTURES_DIR must be a string literal set by the build, because it is joined to "/cnpj/" at
    // compile time.
    QFile LArquivo(QStringLiteral(FIXTURES_DIR "/cnpj/") + QLatin1String(psNome));
    // EXPECT and not ASSERT: a function that returns a value cannot use the fatal form. A missing
    // file is reported by name and the caller goes on with empty bytes.
    EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly)) << psNome;
    return LArquivo.readAll();
}

TEST(ConsultaCNPJ, RespostaCompleta)
{
    const TkvDadosCNPJ D = kvConsultaCNPJ::LeResposta(Fixture("completo.json"));
    EXPECT_TRUE(D.bEncontrado);
    EXPECT_EQ(D.sRazaoSocial, "LIMPEZA MODELO SERVICOS LTDA");
    EXPECT_EQ(D.sFantasia, "LIMPEZA MODELO");
    EXPECT_EQ(D.sCEP, "01310-100");    // "01.310-100" as it came
    EXPECT_EQ(D.sCidade, "SAO PAULO");
    EXPECT_EQ(D.sTelefone, "(11) 3333-4444");
    EXPECT_EQ(D.sCNAE1, "81.21-4-00");
    // The lists are compared whole, so the order of the secondary activities counts as well as
    // their number.
    EXPECT_EQ(D.slCNAE2, (QStringList{"81.11-7-00", "80.11-1-01", "81.29-0-00"}));
}

TEST(ConsultaCNPJ, CasosDaResposta)
{
    struct TCaso {
        const char *sArquivo;
        bool bEncontrado;
        const char *sFantasia, *sCEP, *sCNAE1;
        int iSecundarias;
    };
    const TCaso LaCasos[] = {
        // Empty trade name: the company name, although "nome" comes after it; bare CEP; of two
        // main activities the second stays.
        {"fantasia-vazia.json", true, "CONDOMINIO EDIFICIO AURORA", "04567-890", "68.22-6-00", 0},
        {"sem-secundarias.json", true, "VIGINORTE", "69005-010", "80.11-1-01", 0},
        // "ERROR": not found, the fields that came are filled, no activities.
        {"erro.json", false, "", "", "", 0},
    };
    for (const TCaso &C : LaCasos) {
        const TkvDadosCNPJ D = kvConsultaCNPJ::LeResposta(Fixture(C.sArquivo));
        EXPECT_EQ(D.bEncontrado, C.bEncontrado) << C.sArquivo;
        EXPECT_EQ(D.sFantasia, QString::fromUtf8(C.sFantasia)) << C.sArquivo;
        EXPECT_EQ(D.sCEP, QString::fromUtf8(C.sCEP)) << C.sArquivo;
        EXPECT_EQ(D.sCNAE1, QString::fromUtf8(C.sCNAE1)) << C.sArquivo;
        EXPECT_EQ(D.slCNAE2.size(), C.iSecundarias) << C.sArquivo;
    }
    // The table has no column for the company name, so the partial answer is read once more to
    // show that a name that came is kept although bEncontrado is false.
    EXPECT_EQ(kvConsultaCNPJ::LeResposta(Fixture("erro.json")).sRazaoSocial, "PARCIAL");
}

TEST(ConsultaCNPJ, RespostaQueNaoEObjetoJSON)
{
    // In turn an HTML page, valid JSON that is an array, an empty body and an object cut short.
    // The same message is expected for all four.
    for (const char *LsCorpo : {"<html>Too many requests</html>", "[1, 2]", "", "{\"nome\": "}) {
        try {
            kvConsultaCNPJ::LeResposta(LsCorpo);
            ADD_FAILURE() << "accepted: " << LsCorpo;
        } catch (const EkvConsultaCNPJ &E) {
            EXPECT_NE(QString::fromUtf8(E.what()).indexOf(QStringLiteral("não é um objeto JSON")), -1);
        }
    }
}

TEST(ConsultaCNPJ, Digitos)
{
    // Fourteen digits or nothing: the mask is dropped, the second text has 13 digits and gives an
    // empty string, the third has 14 once the letters go, and the last has 15 and is refused, not
    // cut.
    EXPECT_EQ(kvConsultaCNPJ::Digitos(QStringLiteral("11.222.333/0001-81")), "11222333000181");
    EXPECT_EQ(kvConsultaCNPJ::Digitos(QStringLiteral("11.222.333/0001-8_")), "");
    EXPECT_EQ(kvConsultaCNPJ::Digitos(QStringLiteral("11222333000181; DROP")), "11222333000181");
    EXPECT_EQ(kvConsultaCNPJ::Digitos(QStringLiteral("112223330001811")), "");
}

class TConsultaServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FServidor.Ok());
        // The address ends in a slash on purpose of the path check below: the request must still
        // arrive as /v1/cnpj/..., without a doubled slash.
        FInstalacao.Define(QStringLiteral("CNPJ/Endereco"), FServidor.Endereco() + QLatin1Char('/'));
        FServidor.Publica(QStringLiteral("v1/cnpj/11222333000181"), Fixture("completo.json"));
    }
    TServidorHTTPLocal FServidor;
    TInstalacaoTeste FInstalacao;
};

TEST_F(TConsultaServidor, ConsultaPeloCaminhoComQuatorzeDigitos)
{
    const TkvDadosCNPJ D = kvConsultaCNPJ::Consulta(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(D.bEncontrado);
    EXPECT_EQ(D.sFantasia, "LIMPEZA MODELO");
    const QStringList LslPedidos = FServidor.Pedidos();
    ASSERT_EQ(LslPedidos.size(), 1);
    EXPECT_EQ(LslPedidos[0], "GET /v1/cnpj/11222333000181 | Mozilla/3.0 (compatible; Indy Library) | "
                             "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    // Fewer digits: nothing is asked.
    EXPECT_FALSE(kvConsultaCNPJ::Consulta(QStringLiteral("11.222.333/0001")).bEncontrado);
    // Twelve digits were given, so the count stays at the one request of the first lookup.
    EXPECT_EQ(FServidor.Pedidos().size(), 1);
}

TEST_F(TConsultaServidor, Recusas)
{
    struct TCaso {
        QJsonObject oModo;
        const char *sTrecho;
    };
    const TCaso LaCasos[] = {
        {QJsonObject{{"status", 429}}, "excesso de pedidos"},
        {QJsonObject{{"status", 500}}, "HTTP 500"},
        {QJsonObject{{"corpo", "Servico indisponivel"}}, "não é um objeto JSON"},
    };
    for (const TCaso &C : LaCasos) {
        FServidor.Modo(C.oModo);
        try {
            kvConsultaCNPJ::Consulta(QStringLiteral("11222333000181"));
            ADD_FAILURE() << C.sTrecho;
        } catch (const EkvConsultaCNPJ &E) {
            EXPECT_NE(QString::fromUtf8(E.what()).indexOf(QString::fromUtf8(C.sTrecho)), -1) << E.what();
        }
    }
    // An unknown number: 404 from the service.
    FServidor.Modo({});
    // The number has fourteen digits, so it passes the digit rule and the request really goes out;
    // its path was not published.
    EXPECT_THROW(kvConsultaCNPJ::Consulta(QStringLiteral("99.999.999/0001-91")), EkvConsultaCNPJ);
}

TEST_F(TConsultaServidor, TempoLimite)
{
    // A limit of 1 against a delay of 5: the lookup has to give up by itself. The bound of 4000 ms
    // leaves a slow machine room and still tells a time-out from an answer that was waited for.
    FInstalacao.Define(QStringLiteral("CNPJ/TempoLimite"), QStringLiteral("1"));
    FServidor.Modo(QJsonObject{{"atraso", 5}});
    QElapsedTimer LRelogio;
    LRelogio.start();
    try {
        kvConsultaCNPJ::Consulta(QStringLiteral("11222333000181"));
        ADD_FAILURE() << "no time-out";
    } catch (const EkvConsultaCNPJ &E) {
        EXPECT_NE(QString::fromUtf8(E.what()).indexOf(QStringLiteral("não respondeu em 1 segundos")), -1) << E.what();
    }
    EXPECT_LT(LRelogio.elapsed(), 4000);
}

TEST(ConsultaCNPJ, SemEnderecoConfigurado)
{
    // No address is defined in this installation; the error must name the missing setting.
    TInstalacaoTeste LInstalacao;
    try {
        kvConsultaCNPJ::Consulta(QStringLiteral("11222333000181"));
        ADD_FAILURE() << "asked without an address";
    } catch (const EkvConsultaCNPJ &E) {
        EXPECT_NE(QString::fromUtf8(E.what()).indexOf(QStringLiteral("CNPJ/Endereco")), -1);
    }
}

}  // namespace
