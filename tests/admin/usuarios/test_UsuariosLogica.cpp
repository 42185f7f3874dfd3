// The logon name proposed from a full name.
#include "kvNomeLogon.h"

#include <gtest/gtest.h>

namespace {

TEST(NomeLogon, PrimeiraEUltimaPalavraSemAcentos)
{
    // One word serves as both first and last name, words in between are dropped, and letter case
    // is kept. Input without any letter gives an empty string, not a lone dot.
    const struct {
        const char *sNome, *sEsperado;
    } LCasos[] = {
        {"JOSE PEREIRA LIMA", "JOSE.LIMA"},
        {"MARIA", "MARIA.MARIA"},
        {"JOÃO DA CONCEIÇÃO", "JOAO.CONCEICAO"},
        {"  ANA   D'ÁVILA  ", "ANA.DAVILA"},
        {"Müller Núñez", "Muller.Nunez"},
        {"", ""},
        {"   ", ""},
        {"— —", ""},
    };
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(TkvNomeLogon::Propoe(QString::fromUtf8(LCaso.sNome)).toStdString(), LCaso.sEsperado) << LCaso.sNome;
}

}  // namespace
