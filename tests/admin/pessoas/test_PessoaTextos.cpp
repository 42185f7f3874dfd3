// The texts of the person lists and the document-type condition, as tables of cases.
#include "kvPessoaTextos.h"

#include <gtest/gtest.h>

namespace {

// The street line is type, street, number, then " - " and the complement, then " / " and the
// district; the full text adds city, state and postcode on a second line.
TEST(PessoaTextos, EnderecoComposto)
{
    struct TCaso {
        const char *sTipo, *sLogradouro, *sNumero, *sComplemento, *sBairro, *sCidade, *sUF, *sCEP;
        const char *sEndereco1, *sCompleto;
    };
    const TCaso LaCasos[] = {
        {"AVENIDA", "PAULISTA", "1000", "CONJ 52", "BELA VISTA", "São Paulo", "SP", "01310-100",
         "AVENIDA PAULISTA, 1000 - CONJ 52 / BELA VISTA", "AVENIDA PAULISTA, 1000 - CONJ 52 / BELA VISTA\r\nSão Paulo / SP / 01310-100"},
        // As the CNPJ lookup adds it: no street type, no complement.
        {"", "AV PAULISTA", "1000", "", "BELA VISTA", "SAO PAULO", "SP", "01310-100",
         " AV PAULISTA, 1000 / BELA VISTA", " AV PAULISTA, 1000 / BELA VISTA\r\nSAO PAULO / SP / 01310-100"},
        {" RUA ", " DAS FLORES ", "S/N", "", "CENTRO", "Campinas", "SP", "",
         "RUA DAS FLORES, S/N / CENTRO", "RUA DAS FLORES, S/N / CENTRO\r\nCampinas / SP / "},
    };
    for (const TCaso &C : LaCasos) {
        // Traced for the third row: " RUA " and " DAS FLORES " are trimmed and joined as "RUA DAS
        // FLORES", and the empty complement drops its " - ". An empty street type still leaves its
        // separating space in front, and an empty postcode still leaves the last " / ".
        const auto LEndereco = kvPessoaTextos::ComporEndereco(C.sTipo, C.sLogradouro, C.sNumero, C.sComplemento,
                                                              C.sBairro, C.sCidade, C.sUF, C.sCEP);
        EXPECT_EQ(LEndereco.sEndereco1, QString::fromUtf8(C.sEndereco1));
        EXPECT_EQ(LEndereco.sEnderecoCompleto, QString::fromUtf8(C.sCompleto));
        // The list cell has two lines, so exactly one line break may occur, whichever parts are
        // empty.
        EXPECT_EQ(LEndereco.sEnderecoCompleto.count(QStringLiteral("\r\n")), 1);
    }
}

TEST(PessoaTextos, Telefone)
{
    struct TCaso {
        const char *sDDD, *sTelefone, *sRamal, *sTipo, *sApelido, *sCompleto;
    };
    const TCaso LaCasos[] = {
        {"11", "3333-4444", "21", "COMERCIAL", "(11) 3333-4444 / Ramal: 21", "(11) 3333-4444 / Ramal: 21 (COMERCIAL)"},
        {"", "3333-4444", "", "COMERCIAL", "3333-4444", "3333-4444 (COMERCIAL)"},
        {"", "3333-4444", "7", "FAX", "3333-4444 / Ramal: 7", "3333-4444 / Ramal: 7 (FAX)"},
        {"21", "98888-7777", "", "CELULAR", "(21) 98888-7777", "(21) 98888-7777 (CELULAR)"},
    };
    for (const TCaso &C : LaCasos) {
        // An empty area code drops its parentheses and an empty extension drops the " / Ramal: "
        // part.
        const QString LsApelido = kvPessoaTextos::ApelidoTelefone(C.sDDD, C.sTelefone, C.sRamal);
        EXPECT_EQ(LsApelido, QString::fromUtf8(C.sApelido));
        // The full form is built on the short one just returned, with the type added in
        // parentheses, so an error in the first shows up in both checks.
        EXPECT_EQ(kvPessoaTextos::ApelidoCompleto(LsApelido, C.sTipo), QString::fromUtf8(C.sCompleto));
    }
    // Twenty-five digits go in and the first twenty come out: the text is cut at the end, without
    // an error.
    EXPECT_EQ(kvPessoaTextos::CortaTelefone(QStringLiteral("1234567890123456789012345")), QStringLiteral("12345678901234567890"));
}

TEST(PessoaTextos, FiltroTipoPorDono)
{
    // sDono only labels a failing row in the output; the filter is built from the six flags.
    struct TCaso {
        const char *sDono;
        bool bEmpresa, bCliente, bFornecedor, bFuncionario, bJuridica, bFisica;
        const char *sFiltro;
    };
    const TCaso LaCasos[] = {
        {"empresa", true, false, false, false, true, false, "1=1 AND (boolEmpresa=1) AND (boolJuridica=1)"},
        {"cliente", false, true, false, false, false, false, "1=1 AND (boolCliente=1)"},
        {"fornecedor", false, false, true, false, false, false, "1=1 AND (boolFornecedor=1)"},
        {"funcionário", false, false, false, true, false, true, "1=1 AND (consFuncionario=1) AND (boolFIsica=1)"},
        {"responsável", false, false, false, false, false, true, "1=1 AND (boolFIsica=1)"},
        {"nenhum", false, false, false, false, false, false, "1=1"},
    };
    // Starting from "1=1" lets each flag that is set append its own " AND (...)" without knowing
    // whether it is the first, and keeps the condition valid when no flag is set. The text is
    // compared exactly, so the order of the conditions and the spelling of the column names count
    // too.
    for (const TCaso &C : LaCasos)
        EXPECT_EQ(kvPessoaTextos::FiltroTipoDocumento(C.bEmpresa, C.bCliente, C.bFornecedor, C.bFuncionario,
                                                      C.bJuridica, C.bFisica),
                  QLatin1String(C.sFiltro))
            << C.sDono;
}

}  // namespace
