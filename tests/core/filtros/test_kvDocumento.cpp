/*
 * Fixes the rules for CPF and CNPJ documents and the behaviour of the validators. The document
 * functions are plain calls that depend on the edit's type and its text. The validators instead
 * fetch the value and the caller's own error through callbacks, so changing a captured variable
 * changes the next result. Valido does the work and MensagemErro reports on that last run, so they
 * must be called in this order.
 */
#include "kvDocumento.h"
#include "kvValidador.h"

#include <gtest/gtest.h>

namespace {

TEST(Documento, FormataOQueSeColaSemPontuacao)
{
    // The number of digits picks the mask: 11 give a CPF, 14 a CNPJ. Text already formatted comes
    // back unchanged.
    EXPECT_EQ(kvDocumento::FormataColado("52998224725"), "529.982.247-25");
    EXPECT_EQ(kvDocumento::FormataColado("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(kvDocumento::FormataColado("11.222.333/0001-81"), "11.222.333/0001-81");
}

TEST(Documento, ConfereConformeOTipo)
{
    // Empty text counts as valid here; the required check belongs to the validator.
    EXPECT_TRUE(kvDocumento::DocumentoValido(eteCPF_CNPJ, ""));
    EXPECT_TRUE(kvDocumento::DocumentoValido(eteCPF_CNPJ, "529.982.247-25"));
    // Only the last check digit differs from the valid number above.
    EXPECT_FALSE(kvDocumento::DocumentoValido(eteCPF_CNPJ, "529.982.247-26"));
    EXPECT_TRUE(kvDocumento::DocumentoValido(eteCNPJ, "11.222.333/0001-81"));
    EXPECT_FALSE(kvDocumento::DocumentoValido(eteCNPJ, "11.222.333/0001-82"));
    // a CPF in a CNPJ-only edit is neither kind: valid only as a foreign person's "E..."
    EXPECT_FALSE(kvDocumento::DocumentoValido(eteCNPJ, "529.982.247-25"));
    EXPECT_TRUE(kvDocumento::DocumentoValido(eteEstrangeiro, "Estrangeiro"));
    EXPECT_TRUE(kvDocumento::PessoaEstrangeira(eteEstrangeiro, "Estrangeiro"));
    EXPECT_FALSE(kvDocumento::PessoaEstrangeira(eteCPF_CNPJ, "Estrangeiro"));
    EXPECT_TRUE(kvDocumento::PessoaFisica(eteCPF, "529.982.247-25"));
    EXPECT_FALSE(kvDocumento::PessoaJuridica(eteCPF, "11.222.333/0001-81"));
}

TEST(Documento, TeclasDoNome)
{
    for (QChar C : QString("¨\"#$%*+:;<=>?@[\\]^`{|}~,'"))
        EXPECT_TRUE(kvDocumento::TeclaRecusadaNome(C)) << QString(C).toStdString();
    for (QChar C : QString("aZ9 ÃçÉ!&()-./_"))
        EXPECT_FALSE(kvDocumento::TeclaRecusadaNome(C)) << QString(C).toStdString();
}

TEST(Validador, VazioErroProprioEDatas)
{
    QVariant LvValor = QString();
    QString LsErro;
    TkvValidador LValidador([&] { return LvValor; }, [&] { return LsErro; });
    EXPECT_FALSE(LValidador.Valido());
    EXPECT_EQ(LValidador.MensagemErro(), "não pode ficar sem preenchimento");
    LsErro = "inválido";
    EXPECT_FALSE(LValidador.Valido());
    // Messages accumulate, joined by ";", with the required check first.
    EXPECT_EQ(LValidador.MensagemErro(), "não pode ficar sem preenchimento;inválido");
    TkvValidador LOutro([] { return QVariant(); });
    LOutro.SetPodeVazio(true);
    // Assign brings over the permission to be empty but keeps the target's own error callback:
    // "inválido" is still reported below, though LOutro has no such callback.
    LValidador.Assign(&LOutro);
    EXPECT_FALSE(LValidador.Valido());
    EXPECT_EQ(LValidador.MensagemErro(), "inválido");
    LsErro.clear();
    EXPECT_TRUE(LValidador.Valido());
    EXPECT_EQ(LValidador.MensagemErro(), "");

    QVariant LvData;
    TkvValidadorDate LData([&] { return LvData; }, {},
                           [] { return std::pair{QDate(2024, 1, 10), QDate(2024, 1, 20)}; });
    EXPECT_FALSE(LData.Valido());    // empty with a minimum: only the required check
    EXPECT_EQ(LData.MensagemErro(), "não pode ficar sem preenchimento");
    LvData = QDate(2024, 1, 5);
    EXPECT_FALSE(LData.Valido());
    EXPECT_EQ(LData.MensagemErro(), " data não pode ser anterior a 10/01/2024");
    LvData = QDate(2024, 1, 25);
    // The comma operator runs Valido first, discards its result and then compares the message it
    // left.
    EXPECT_EQ((LData.Valido(), LData.MensagemErro()), " data não pode ser posterior a 20/01/2024");
    LvData = QDate(2024, 1, 15);
    EXPECT_TRUE(LData.Valido());
}

}  // namespace
