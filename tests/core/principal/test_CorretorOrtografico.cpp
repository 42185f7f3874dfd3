// The spelling checker switch over Hunspell's Brazilian Portuguese dictionary.
#include "kvCorretorOrtografico.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CorretorOrtografico, DesligadoAceitaTudoLigadoUsaODicionario)
{
    // A new checker starts switched off, and while off Verifica answers true for whatever it is
    // given, so even the misspelt "excessão" passes.
    TkvCorretorOrtografico LCorretor;
    EXPECT_FALSE(LCorretor.Ativo());
    EXPECT_TRUE(LCorretor.Verifica(QStringLiteral("excessão")));

    // switching on (at start-up) does not read the dictionary; the first word checked does
    ASSERT_TRUE(LCorretor.Ativa());
    EXPECT_TRUE(LCorretor.Ativo());
    EXPECT_FALSE(LCorretor.Carregado());
    EXPECT_TRUE(LCorretor.Verifica(QStringLiteral("exceção")));
    EXPECT_TRUE(LCorretor.Carregado());
    EXPECT_TRUE(LCorretor.Verifica(QStringLiteral("cobrança")));
    // The same word that passed while off is now refused, which shows the answer comes from the
    // dictionary.
    EXPECT_FALSE(LCorretor.Verifica(QStringLiteral("excessão")));
    EXPECT_TRUE(LCorretor.Sugestoes(QStringLiteral("cobranca")).contains(QStringLiteral("cobrança")));

    // Desativa brings back the accept-all answer and also releases the dictionary, so Carregado
    // returns to false.
    LCorretor.Desativa();
    EXPECT_TRUE(LCorretor.Verifica(QStringLiteral("excessão")));
    EXPECT_FALSE(LCorretor.Carregado());
}

TEST(CorretorOrtografico, SemDicionarioFicaDesligado)
{
    // With an empty folder Ativa returns false and the checker stays off, so "xyzw" is still
    // accepted.
    QTemporaryDir LVazia;
    TkvCorretorOrtografico LCorretor;
    LCorretor.DefinePasta(LVazia.path());
    EXPECT_FALSE(LCorretor.Ativa());
    EXPECT_FALSE(LCorretor.Ativo());
    EXPECT_TRUE(LCorretor.Verifica(QStringLiteral("xyzw")));
}

}  // namespace
