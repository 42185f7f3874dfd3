// The widget-free rules of WQM's measurements: hours typed as "h:mm", the year of a
// reference, the check of the entry SELECT the database hands over, and the table of the four
// computed measurements.
#include "WQMMedicaoRegras.h"

#include "Pkgwqm.h"
#include "kvErroBanco.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace WQMMedicao;

// Minutes count as sixtieths of an hour, so "2:45" gives 2 + 45/60 = 2.75. Text without a colon is
// whole hours, outer blanks are ignored, and "4:" with nothing after the colon means 4.
TEST(WQMMedicaoRegras, HorasComoDecimais)
{
    struct TCaso {
        const char *sTexto;
        double dHoras;
    };
    // Every element names TCaso because a braced list in a range-for needs one deducible element
    // type; bare inner braces would not compile.
    for (const TCaso &LCaso : {TCaso{"2:45", 2.75}, TCaso{"1:30", 1.5}, TCaso{"3", 3}, TCaso{"0:05", 5.0 / 60},
                               TCaso{"12:00", 12}, TCaso{" 7:15 ", 7.25}, TCaso{"4:", 4}}) {
        const QVariant LvHoras = HorasDecimais(QString::fromLatin1(LCaso.sTexto));
        // Compared with a tolerance, since fractions such as 5/60 have no exact binary form.
        EXPECT_NEAR(LvHoras.toDouble(), LCaso.dHoras, 1e-9) << LCaso.sTexto;
    }
    // Null and blank text give a null value instead of 0, so a meter left empty stays distinct
    // from zero hours typed.
    EXPECT_TRUE(HorasDecimais(QString()).isNull());
    EXPECT_TRUE(HorasDecimais(QStringLiteral("  ")).isNull());
    // Each text breaks one rule: a decimal comma, letters, a second colon, a minus sign, and
    // minutes without hours. Rejection is an exception, so no partial number comes back.
    for (const char *LsInvalido : {"2,5", "abc", "1:2:3", "-1:00", ":30"})
        EXPECT_THROW(HorasDecimais(QString::fromLatin1(LsInvalido)), EkvErroDataSet) << LsInvalido;
    // Only unit 14 converts; a null stays null, another unit's value passes unchanged.
    EXPECT_DOUBLE_EQ(ValorMedidor(QStringLiteral("2:45"), CiHoras).toDouble(), 2.75);
    // The result is still the text with its comma; under CiHoras a text of this form is refused,
    // as "2,5" is above.
    EXPECT_EQ(ValorMedidor(QStringLiteral("2,75"), 11), QVariant(QStringLiteral("2,75")));
    EXPECT_TRUE(ValorMedidor(QVariant(), CiHoras).isNull());
    EXPECT_TRUE(ValorMedidor(QString(), 11).isNull());
}

TEST(WQMMedicaoRegras, ReferenciaMesOuAno)
{
    struct TCaso {
        const char *sReferencia;
        bool bValida;
        const char *sAno;
        int iPeriodo;
    };
    // The period is year * 100 + month, so "03/2024" gives 202403. A year alone is valid but has
    // no month, hence 0. Months outside 01 to 12, or written with one digit, make the reference
    // invalid and the period 0.
    for (const TCaso &LCaso : {TCaso{"03/2024", true, "2024", 202403}, TCaso{"2024", true, "2024", 0},
                               TCaso{"12/2025", true, "2025", 202512}, TCaso{"13/2024", false, "2024", 0},
                               TCaso{"00/2024", false, "2024", 0}, TCaso{"3/2024", false, "2024", 0},
                               TCaso{"03/2024'; --", false, "; --", 0}}) {
        const QString LsReferencia = QString::fromLatin1(LCaso.sReferencia);
        EXPECT_EQ(ReferenciaValida(LsReferencia), LCaso.bValida) << LCaso.sReferencia;
        // The year is the last four characters, taken without any check: the last case yields ";
        // --". A caller has to ask ReferenciaValida before using it.
        EXPECT_EQ(AnoDaReferencia(LsReferencia), QString::fromLatin1(LCaso.sAno)) << LCaso.sReferencia;
        EXPECT_EQ(PeriodoDoMes(LsReferencia), LCaso.iPeriodo) << LCaso.sReferencia;
    }
}

TEST(WQMMedicaoRegras, SoUmSelectDoBancoEExecutado)
{
    struct TCaso {
        const char *sSQL;
        bool bAceito;
    };
    for (const TCaso &LCaso : {
             // A semicolon inside a literal or a comment does not count as a separator. Outside
             // them even a trailing one is refused, and so are a WITH that deletes, FOR UPDATE and
             // INTO, though their text contains a SELECT.
             TCaso{"SELECT a.codinterno, 'x;y' AS t FROM vw_wqm_bsc_indicadorabrang a WHERE a.codindicador = 3", true},
             TCaso{"  select 1 /* ; */ -- ;\n FROM dual", true},
             TCaso{"SELECT 1; DELETE FROM gxr.wqm_bsc_medicao", false},
             TCaso{"SELECT 1;", false},
             TCaso{"DELETE FROM gxr.wqm_bsc_medicao", false},
             TCaso{"WITH x AS (DELETE FROM gxr.wqm_bsc_medicao RETURNING 1) SELECT * FROM x", false},
             TCaso{"SELECT * FROM gxr.wqm_bsc_medicao FOR UPDATE", false},
             TCaso{"SELECT * INTO copia FROM gxr.wqm_bsc_medicao", false},
             TCaso{"", false},
         })
        EXPECT_EQ(UmSelect(QString::fromLatin1(LCaso.sSQL)), LCaso.bAceito) << LCaso.sSQL;
}

TEST(WQMMedicaoRegras, OsQuatroCalculosAutomaticos)
{
    struct TCaso {
        const char *sClasse, *sForm, *sObjeto;
        int iConsMedicao;
        // A pointer to a member function lets the table name the expected package procedure
        // without calling it or needing a database.
        void (TPkgwqm::*pProcedimento)(const QVariant &);
        const char *sAcao;
    };
    const TCaso LaCasos[] = {
        {"TdmWQM_automaticoRO", "TFWQM_automaticoRO", "Medidores automáticos - GCO Real x Orçado", 41,
         &TPkgwqm::Medicaorealorcado, "Calcular/Recalcular Período"},
        {"TdmWQM_automaticoCobr", "TFWQM_automaticoCobr", "Medidores automáticos - Adimplência", 42,
         &TPkgwqm::Medicaoadimplencia, "Calcular"},
        {"TdmWQM_automaticoGCO", "TFWQM_automaticoGCO", "Medidores automáticos - GCO", 43, &TPkgwqm::Medicaogco,
         "Calcular/Recalcular Período"},
        {"TdmWQM_automaticoTrab", "TFWQM_automaticoTrab", "Medidores automáticos - Causas Trabalhistas", 44,
         &TPkgwqm::Medicaotrabalhista, "Calcular/Recalcular Período"},
    };
    // The size check catches an entry added to the program's table but not to this one, which the
    // loop below would miss.
    ASSERT_EQ(Automaticos().size(), 4);
    for (const TCaso &LCaso : LaCasos) {
        const TAutomatico &LAutomatico = Automatico(QString::fromLatin1(LCaso.sClasse));
        EXPECT_EQ(LAutomatico.sForm, QString::fromLatin1(LCaso.sForm));
        // The expected texts hold accents in UTF-8; fromLatin1 would turn each accented letter
        // into two characters.
        EXPECT_EQ(LAutomatico.sNomeObjeto, QString::fromUtf8(LCaso.sObjeto));
        EXPECT_EQ(LAutomatico.iConsMedicao, LCaso.iConsMedicao) << LCaso.sClasse;
        EXPECT_TRUE(LAutomatico.pProcedimento == LCaso.pProcedimento) << LCaso.sClasse;
        EXPECT_EQ(LAutomatico.sAcao, QString::fromUtf8(LCaso.sAcao));
    }
    // Meters 1 and 2 of the month grid, by module.
    auto LTitulo = [](const char *psClasse, const char *psCampo) {
        for (const TColuna &LColuna : Automatico(QString::fromLatin1(psClasse)).aColunas)
            if (LColuna.sCampo == QLatin1String(psCampo))
                return LColuna.sTitulo;
        // A marker of this test for a meter with no column in the module's list; it is not a title
        // the program shows.
        return QStringLiteral("(oculta)");
    };
    EXPECT_EQ(LTitulo("TdmWQM_automaticoRO", "V_MEDIDOR01"), QStringLiteral("Realizado"));
    EXPECT_EQ(LTitulo("TdmWQM_automaticoRO", "V_MEDIDOR02"), QStringLiteral("Orçado"));
    EXPECT_EQ(LTitulo("TdmWQM_automaticoCobr", "V_MEDIDOR01"), QStringLiteral("Pagamentos"));
    EXPECT_EQ(LTitulo("TdmWQM_automaticoGCO", "V_MEDIDOR01"), QStringLiteral("Resultado"));
    EXPECT_EQ(LTitulo("TdmWQM_automaticoTrab", "V_MEDIDOR01"), QStringLiteral("(oculta)"));
    // The manual measurement's module is not in the table, and looking it up throws instead of
    // returning a default entry.
    EXPECT_THROW(Automatico(QStringLiteral("TdmWQM_Medicao")), std::logic_error);
}
