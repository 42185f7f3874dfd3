// Widget-free rules of the module controllers: timing texts and the write-back names.
#include "KOVADMTela.h"
#include "kvMemDataOracle.h"

#include <gtest/gtest.h>

// Runs both formatters over the same durations. For 3605000 ms, the memory text skips each zero
// part and gives "1h 5s ", while the query text keeps zeros once a part has appeared and gives "1h
// 0m 5s 000 milésimos".
TEST(TextoDuracao, CadaParteNaoNulaNaOrdem)
{
    // The trailing space in "2m " is part of the expected text. Whole days are dropped: 24 hours
    // and 7 ms read as 007.
    const struct {
        qint64 iMs;
        const char *sMemoria;    // memory table: every non-zero part
        const char *sConsulta;   // live query: only leading zero parts dropped
    } LaCasos[] = {
        {0, "", ""},
        {65, "065 milésimos", "065 milésimos"},
        {1234, "1s 234 milésimos", "1s 234 milésimos"},
        {120000, "2m ", "2m 0s 000 milésimos"},
        {3605000, "1h 5s ", "1h 0m 5s 000 milésimos"},
        {125030, "2m 5s 030 milésimos", "2m 5s 030 milésimos"},
        {24LL * 3600000 + 7, "007 milésimos", "007 milésimos"},
    };
    for (const auto &LCaso : LaCasos) {
        EXPECT_EQ(TkvMemDataOracle::TextoDuracao(LCaso.iMs), QString::fromUtf8(LCaso.sMemoria)) << LCaso.iMs;
        EXPECT_EQ(T_dmGeral::TextoTempo(LCaso.iMs), QString::fromUtf8(LCaso.sConsulta)) << LCaso.iMs;
    }
}

TEST(NomesGravacao, PacotePelaAreaProcedimentoPeloNome)
{
    // VW_ is ignored, the next part names the package and the rest plus CAD names the procedure. A
    // given procedure name replaces that and is put in upper case.
    const struct {
        const char *sTabela, *sProcedureCad, *sPacote, *sProcedimento;
    } LaCasos[] = {
        {"GLB_CONSTANTE", "", "PKGGLB", "CONSTANTECAD"},
        {"vw_glb_documento", "", "PKGGLB", "DOCUMENTOCAD"},
        {"VW_CTB_REINF", "", "PKGCTB", "REINFCAD"},
        {"VW_DEMO_EXEMPLO", "exemploGrava", "PKGDEMO", "EXEMPLOGRAVA"},
    };
    for (const auto &LCaso : LaCasos) {
        QString LsPacote, LsProcedimento;
        TkvMemDataOracle::NomesGravacao(QString::fromLatin1(LCaso.sTabela), QString::fromLatin1(LCaso.sProcedureCad),
                                        LsPacote, LsProcedimento);
        EXPECT_EQ(LsPacote, QLatin1String(LCaso.sPacote)) << LCaso.sTabela;
        EXPECT_EQ(LsProcedimento, QLatin1String(LCaso.sProcedimento)) << LCaso.sTabela;
    }
}
