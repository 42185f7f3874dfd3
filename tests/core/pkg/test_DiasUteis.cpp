// Working days and holidays: fixed national, state and city holidays, the movable ones from
// Easter, weekends, and searches across a year boundary.
#include "BancoPacotes.h"

#include "Pkgglb.h"

namespace {

using TDiasUteis = TBancoPacotes;

constexpr int CiSaoPaulo = 3550308;    // city with its own holiday on 25/01
constexpr int CiCampinas = 3509502;    // same state (SP, holiday on 09/07), no city holiday
constexpr int CiEstadoSP = 35;

TEST_F(TDiasUteis, DiaUtilEmFeriadosFixosMoveisEstaduaisEMunicipais)
{
    TPkgglb LPacote(&Sessao());
    // Movable holidays of a year that the demo does not hold yet: generated here.
    LPacote.Gerarferiadosmoveis(2030);    // Easter 2030: 21/04
    const struct {
        QDate dData;
        QVariant vCidade, vEstado;
        bool bUtil;
    } LaCasos[] = {
        {QDate(2024, 12, 31), {}, {}, true},                  // Tuesday
        {QDate(2025, 1, 1), {}, {}, false},                   // national, fixed
        {QDate(2025, 1, 4), {}, {}, false},                   // Saturday
        {QDate(2024, 2, 12), {}, {}, false},                  // Carnival Monday (Easter 31/03/2024)
        {QDate(2024, 2, 13), {}, {}, false},                  // Carnival Tuesday
        {QDate(2024, 2, 14), {}, {}, true},                   // Ash Wednesday
        {QDate(2024, 3, 29), {}, {}, false},                  // Good Friday
        {QDate(2024, 5, 30), {}, {}, false},                  // Corpus Christi
        {QDate(2025, 6, 19), {}, {}, false},                  // Corpus Christi (Easter 20/04/2025)
        {QDate(2030, 3, 5), {}, {}, false},                   // Carnival Tuesday 2030
        {QDate(2030, 4, 19), {}, {}, false},                  // Good Friday 2030
        {QDate(2030, 6, 20), {}, {}, false},                  // Corpus Christi 2030
        {QDate(2024, 1, 25), CiSaoPaulo, {}, false},          // city holiday
        {QDate(2024, 1, 25), CiCampinas, {}, true},           // not in the neighbour city
        {QDate(2024, 1, 25), {}, {}, true},                   // nor nationally
        {QDate(2024, 7, 9), CiCampinas, {}, false},           // state holiday, reached from the city
        {QDate(2024, 7, 9), {}, CiEstadoSP, false},
        {QDate(2024, 7, 9), {}, 33, true},                    // another state
    };
    for (const auto &LCaso : LaCasos)
        EXPECT_EQ(LPacote.Diautil(LCaso.dData, LCaso.vCidade, LCaso.vEstado, QVariant()), QVariant(LCaso.bUtil))
            << LCaso.dData.toString(Qt::ISODate).toStdString() << " " << LCaso.vCidade.toInt();
}

TEST_F(TDiasUteis, BuscasAtravessamAViradaDoAno)
{
    TPkgglb LPacote(&Sessao());
    auto D = [](int a, int m, int d, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); };
    // Wednesday 01/01/2025 is a holiday.
    EXPECT_EQ(LPacote.Diautilposterior(D(2025, 1, 1), {}, {}).toDateTime(), D(2025, 1, 2));
    EXPECT_EQ(LPacote.Diautilposterior(D(2024, 12, 31, 8), {}, {}).toDateTime(), D(2024, 12, 31, 8));
    EXPECT_EQ(LPacote.Diautilanterior(D(2025, 1, 1), {}, {}).toDateTime(), D(2024, 12, 31));
    // Sunday 28/12/2025: Monday 29 is nearer than Friday 26; Saturday 28/12/2024: Friday 27.
    EXPECT_EQ(LPacote.Diautilmaisproximo(D(2025, 12, 28), {}, {}).toDateTime(), D(2025, 12, 29));
    EXPECT_EQ(LPacote.Diautilmaisproximo(D(2024, 12, 28), {}, {}).toDateTime(), D(2024, 12, 27));
    // Two working days after Monday 30/12/2024: Tuesday 31, then (01/01 holiday) Thursday 02.
    EXPECT_EQ(LPacote.Enesimodiautil(2, D(2024, 12, 30), {}, {}, {}).toDateTime(), D(2025, 1, 2));
    EXPECT_EQ(LPacote.Enesimodiautil(-2, D(2025, 1, 2), {}, {}, {}).toDateTime(), D(2024, 12, 30));
    EXPECT_EQ(LPacote.Enesimodiautil(0, D(2025, 1, 1), {}, {}, {}).toDateTime(), D(2025, 1, 2));
    // Carnival: Friday before → the Wednesday after.
    EXPECT_EQ(LPacote.Enesimodiautil(1, D(2024, 2, 9), {}, {}, {}).toDateTime(), D(2024, 2, 14));
    // From the São Paulo holiday on a Thursday to the next working day there.
    EXPECT_EQ(LPacote.Diautilposterior(D(2024, 1, 25), CiSaoPaulo, {}).toDateTime(), D(2024, 1, 26));
    EXPECT_TRUE(LPacote.Diautilposterior(QVariant(), {}, {}).isNull());
}

TEST_F(TDiasUteis, FeriadoFimDeSemanaECadastro)
{
    TPkgglb LPacote(&Sessao());
    EXPECT_EQ(LPacote.Feriado(QDate(2025, 12, 25), {}, {}, {}), QVariant(qlonglong(9)));
    EXPECT_TRUE(LPacote.Feriado(QDate(2025, 12, 26), {}, {}, {}).isNull());
    EXPECT_EQ(LPacote.Efimdesemana(QDate(2025, 1, 4), {}), QVariant(true));
    EXPECT_EQ(LPacote.Efimdesemana(QDate(2025, 1, 3), {}), QVariant(false));

    // A calendar type that works on Saturdays, and a holiday of that calendar only.
    QVariant LvConfig;
    LPacote.Configcad("I", LvConfig, "CALENDARIO", "FIMDESEMANA.301", "7");
    EXPECT_EQ(LPacote.Efimdesemana(QDate(2025, 1, 4), 301), QVariant(false));
    QVariant LvFeriado;
    LPacote.Feriadocad("I", LvFeriado, 0, 301, "Balanço anual", QDateTime(QDate(2025, 1, 3), QTime(10, 0)), 0);
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 3), {}, {}, 301), QVariant(false));
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 3), {}, {}, {}), QVariant(true));
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 4), {}, {}, 301), QVariant(true));

    // Holidays by state and city name, and their places.
    LPacote.Feriadoadd({}, "Aniversário de Campinas", QDate(2000, 7, 14), 1, "sp", "CAMPINAS");
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 7, 14), CiCampinas, {}, {}), QVariant(false));
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 7, 14), CiSaoPaulo, {}, {}), QVariant(true));
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Feriadoadd({}, "x", QDate(2025, 1, 6), 0, "XX", {}); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Estado XX não encontrado.");

    LPacote.Feriadoestadocad("I", LvFeriado, 31);    // now only in Minas Gerais
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 3), {}, 35, 301), QVariant(true));
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 3), {}, 31, 301), QVariant(false));
    LPacote.Feriadocidadecad("I", LvFeriado, CiSaoPaulo);
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 3), CiSaoPaulo, {}, 301), QVariant(false));
    LPacote.Feriadocidadecad("D", LvFeriado, CiSaoPaulo);
    LPacote.Feriadoestadocad("D", LvFeriado, 31);
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 3), {}, 35, 301), QVariant(false));    // national again

    // Generating a year twice keeps one set of movable holidays.
    LPacote.Gerarferiadosmoveis(2024);
    EXPECT_EQ(Valor("SELECT count(*)::text FROM glb_feriado WHERE consautomatico = 1"
                    " AND extract(year FROM dhferiado) = 2024"), "4");
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Gerarferiadosmoveis(QVariant()); }), 20201);
}

}  // namespace
