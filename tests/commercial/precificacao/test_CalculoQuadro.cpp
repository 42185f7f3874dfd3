// The hours and pay of a staffing row: shift length and night flag, employees by rounding
// code, and whole rows (weekly and daily overtime, paid rest break, a night shift with every
// premium) checked to the cent; the least wage for a daily load.
#include "kvCalculoQuadro.h"

#include <gtest/gtest.h>

namespace {

using namespace kvCalculoQuadro;

// Parses from text rather than from a double, so an amount such as 1058.99 reaches the tests as an
// exact decimal.
TkvDecimal D(const char *s) { return TkvDecimal::DeTexto(QString::fromLatin1(s)); }
QTime H(const char *s) { return QTime::fromString(QString::fromLatin1(s), "HH:mm"); }

// A row with the defaults the tables share: HE 50 %, CHM 220, night 22 to 5, no relief staff.
TkvQuadro Quadro(const char *sIni, const char *sFim, const char *sIntervalo)
{
    // Salary, working days and relief percentage stay at the row's own defaults, so each pay test
    // must set what its figures depend on. Calculation type 33 is a starting value that the
    // overtime and premium tests replace with 30 (daily) or 31 (weekly).
    TkvQuadro q;
    q.HrInicio = H(sIni);
    q.HrTermino = H(sFim);
    q.Intervalo = D(sIntervalo);
    q.PercHoraExtra = 50;
    q.CargaHorariaMes = 220;
    q.V_HNIni = 22;
    q.V_HNFim = 5;
    q.Quantidade = 1;
    q.consTipoCalc = 33;
    return q;
}

TEST(CalculoQuadro, HorasDoTurno)
{
    // The load is end minus start, wrapping past midnight, and the hours are the load less the
    // interval: 22:00 to 06:00 gives 8, then 7. Equal times count as a full 24 hours, not an empty
    // shift. 04:59 to 13:00 is 8 h 01 min, kept as 8.016666667, and its one minute before 05:00 is
    // enough to set the night flag.
    const struct {
        const char *sIni, *sFim, *sIntervalo, *sCarga, *sHoras;
        int iNoturno;
    } LaCasos[] = {
        {"08:00", "17:00", "1", "9", "8", 0},
        {"22:00", "06:00", "1", "8", "7", 1},
        {"07:30", "07:30", "1", "24", "23", 0},
        {"11:00", "19:00", "1", "8", "7", 1},
        {"05:00", "13:00", "0", "8", "8", 0},
        {"04:59", "13:00", "0", "8.016666667", "8.016666667", 1},
    };
    for (const auto &C : LaCasos) {
        TkvQuadro q = Quadro(C.sIni, C.sFim, C.sIntervalo);
        CalculaHoras(q);
        EXPECT_TRUE(q.bTemCargaHoraria);
        EXPECT_EQ(q.CargaHoraria.Texto(), C.sCarga) << C.sIni << "-" << C.sFim;
        EXPECT_EQ(q.V_Horas.Texto(), C.sHoras) << C.sIni << "-" << C.sFim;
        EXPECT_EQ(q.consNoturno, TkvDecimal(C.iNoturno)) << C.sIni << "-" << C.sFim;
    }
    // Without an end nothing is computed, and the pay then leaves the row alone.
    TkvQuadro q = Quadro("08:00", "17:00", "1");
    q.HrTermino = QTime();
    // The 123 is a marker: it survives only if the pay step stops before writing its totals.
    q.TotalSalario = 123;
    CalculaHoras(q);
    CalculaRemuneracao(q, {});
    EXPECT_FALSE(q.bTemCargaHoraria);
    EXPECT_EQ(q.TotalSalario, TkvDecimal(123));
}

TEST(CalculoQuadro, FuncionariosPorArredondamento)
{
    // The total is 10 posts plus the relief percentage, so 15 gives 11.5 and 12.5 gives 11.25.
    // Code 70 keeps the fraction, 71 rounds up and 72 rounds down. The other codes tried, 0 and
    // 99, round to the nearest: 11.5 becomes 12 and 11.25 becomes 11.
    const struct {
        const char *sFolguistas;
        int iCodigo;
        const char *sEsperado;
    } LaCasos[] = {
        {"20", 70, "12"}, {"20", 71, "12"},   {"20", 72, "12"}, {"20", 0, "12"},
        {"15", 70, "11.5"}, {"15", 71, "12"}, {"15", 72, "11"}, {"15", 99, "12"},
        {"12.5", 70, "11.25"}, {"12.5", 71, "12"}, {"12.5", 72, "11"}, {"12.5", 0, "11"},
    };
    for (const auto &C : LaCasos) {
        TkvQuadro q = Quadro("08:00", "17:00", "1");
        q.Quantidade = 10;
        q.Folguistas = D(C.sFolguistas);
        q.consArredonda = C.iCodigo;
        // The hours come first because the pay step reads the load they store and leaves a row
        // without one untouched.
        CalculaHoras(q);
        CalculaRemuneracao(q, {});
        EXPECT_EQ(q.FuncTotal.Texto(), C.sEsperado) << C.sFolguistas << " % code " << C.iCodigo;
    }
}

TEST(CalculoQuadro, HorasExtrasSemanais)
{
    TkvQuadro q = Quadro("08:00", "18:00", "1");
    q.consTipoCalc = 31;
    q.DiasUteisSemana = 5;
    q.DiasUteisMes = 22;
    q.HorasSemanais = 44;
    q.Salario = 2200;
    q.Quantidade = 2;
    CalculaHoras(q);
    CalculaRemuneracao(q, {});
    EXPECT_EQ(q.HorasSemana.Texto(), "45");
    // Nine hours over five days make 45, one above the 44 allowed. That weekly hour becomes 4.29 a
    // month, in line with 30 / 7 = 4.2857 rounded.
    EXPECT_EQ(q.HorasExtrasQt.Texto(), "4.29");
    // The rounded hours are what is priced: 2200 / 220 = 10 an hour, 4.29 × 10 × 1.5 = 64.35, ×
    // 1.2 = 77.22. Unrounded hours would give 77.14.
    EXPECT_EQ(q.V_HorasExtras.Texto(), "77.22");
    EXPECT_EQ(q.TotalSalario.Texto(), "2277.22");
    EXPECT_EQ(q.TotalFuncao.Texto(), "4554.44");
    EXPECT_EQ(q.HorasIntraJorn, TkvDecimal());
}

TEST(CalculoQuadro, IntervaloCurtoPagoNoDia)
{
    TkvQuadro q = Quadro("08:00", "17:00", "0.5");
    q.consTipoCalc = 30;
    q.DiasUteisSemana = 5;
    q.DiasUteisMes = 22;
    q.Salario = 1500;
    CalculaHoras(q);
    CalculaRemuneracao(q, {});
    EXPECT_EQ(q.V_Horas.Texto(), "8.5");
    EXPECT_EQ(q.rt_MinIntraJornada.Texto(), "11");
    // Half an hour of missing rest over 22 days is 11 hours. They are paid as rest only, so the
    // 8.5 hour day yields no overtime below.
    EXPECT_EQ(q.HorasIntraJorn.Texto(), "11");
    EXPECT_EQ(q.HorasMes.Texto(), "176");  // H = 8.0
    // 1500 / 220 × 11 × 1.5 = 112.5; the weekly rest adds a fifth of it, 22.5, and the salary
    // brings the total to 1635.
    EXPECT_EQ(q.V_IntraJornada.Texto(), "112.5");
    EXPECT_EQ(q.V_DSR.Texto(), "22.5");
    EXPECT_EQ(q.HorasExtrasQt, TkvDecimal());
    EXPECT_EQ(q.TotalSalario.Texto(), "1635");

    // A longer day: the hours beyond eight are overtime at 1.5, the value × 1.2.
    q = Quadro("08:00", "18:00", "1");
    q.consTipoCalc = 30;
    q.DiasUteisMes = 22;
    q.Salario = 2200;
    CalculaHoras(q);
    CalculaRemuneracao(q, {});
    EXPECT_EQ(q.HorasExtrasQt.Texto(), "22");
    EXPECT_EQ(q.V_HorasExtras.Texto(), "396");  // 22 × 10 × 1.5 = 330, × 1.2
}

TEST(CalculoQuadro, TurnoNoturnoComAdicionais)
{
    TkvQuadro q = Quadro("22:00", "06:00", "1");
    q.consTipoCalc = 30;
    q.DiasUteisSemana = 5;
    q.DiasUteisMes = 22;
    q.boolAdicNoturnoReduzida = 1;
    q.PercAdcNoturno = 20;
    q.Salario = 2000;
    q.PercInsalubridade = 20;
    q.consProvFeriado = 1;
    q.HorasFeriados = 12;
    q.Quantidade = 3;
    CalculaHoras(q);
    CalculaRemuneracao(q, {80, 220, D("1412.00")});
    // Seven of the shift's hours fall between 22:00 and 05:00, so 22 days give 154. The reduced
    // night hour adds a seventh of that, 22.
    EXPECT_EQ(q.HorasAdicNoturno.Texto(), "154");
    EXPECT_EQ(q.HorasReduzidas.Texto(), "22");
    EXPECT_EQ(q.V_Insalubridade.Texto(), "282.4");
    // Priced on the bare salary: 2000 / 220 × 22 × 1.5 = 300.
    EXPECT_EQ(q.V_NonaHora.Texto(), "300");
    EXPECT_EQ(q.V_Feriados.Texto(), "145.45");
    // Unlike the reduced hours, this premium is taken on salary plus insalubrity: 2282.40 / 220 ×
    // 154 × 20 % = 319.54.
    EXPECT_EQ(q.V_AdicionalNoturno.Texto(), "319.54");
    // A fifth of the reduced hours, holidays and night premium together: 764.99 × 0.2, rounded to
    // 153.
    EXPECT_EQ(q.V_DSR.Texto(), "153");
    EXPECT_EQ(q.TotalSalario.Texto(), "3200.39");
    EXPECT_EQ(q.TotalFuncao.Texto(), "9601.17");

    // Holidays not paid and an unknown insalubrity base: holidays 0, insalubrity kept.
    q.consProvFeriado = 0;
    q.V_Insalubridade = D("10.5");
    CalculaRemuneracao(q, {99, 220, D("1412")});
    EXPECT_EQ(q.V_Feriados, TkvDecimal());
    EXPECT_EQ(q.V_Insalubridade.Texto(), "10.5");
}

TEST(CalculoQuadro, PadroesDaFuncaoEDaEscala)
{
    TkvQuadro q;
    q.consAmbContam = 1;
    q.PercInsalubridade = 40;
    // The risk-of-life flag sends the 30 % to PercRiscoDeVida and leaves PercPericulosidade at
    // zero, so the two are not both paid.
    AplicaFuncao(q, {{"salariobase", "1800.5"}, {"insalubridade", 20}, {"periculosidade", 30},
                     {"boolpericulosidade_rv", 1}, {"horassemanais", 44}, {"adicnoturno_inicio", 22}});
    EXPECT_EQ(q.Salario.Texto(), "1800.5");
    EXPECT_EQ(q.SalarioBase.Texto(), "1800.5");
    EXPECT_EQ(q.PercInsalubridade, TkvDecimal(40));  // contaminated: kept
    EXPECT_EQ(q.PercPericulosidade, TkvDecimal());
    EXPECT_EQ(q.PercRiscoDeVida, TkvDecimal(30));
    EXPECT_EQ(q.V_HNIni, TkvDecimal(22));

    q.consAmbContam = 0;
    // Upper-case names are read like lower-case ones. Without the flag the 30 % moves back and the
    // earlier risk-of-life value is cleared, so a reused row keeps nothing from its previous
    // function.
    AplicaFuncao(q, {{"SALARIOBASE", 1500}, {"INSALUBRIDADE", 20}, {"PERICULOSIDADE", 30}});
    EXPECT_EQ(q.PercInsalubridade, TkvDecimal(20));
    EXPECT_EQ(q.PercPericulosidade, TkvDecimal(30));
    EXPECT_EQ(q.PercRiscoDeVida, TkvDecimal());

    AplicaEscala(q, {{"diasuteissemana", 6}, {"diasuteismes", 26}, {"constipocalc", 31}, {"folguistas", "12.5"},
                     {"v_consprovferiado", 1}});
    EXPECT_EQ(q.DiasUteisMes, TkvDecimal(26));
    EXPECT_EQ(q.Folguistas.Texto(), "12.5");
    EXPECT_EQ(q.consProvFeriado, TkvDecimal(1));
}

TEST(CalculoQuadro, SalarioMinimoProporcional)
{
    // The wage is scaled by the daily load over eight hours: 1412 × 6 / 8 = 1059. A load above
    // eight, such as 12, is capped at the full wage.
    const TkvDecimal LMinimo = SalarioMinimoProporcional(D("1412.00"), 6);
    EXPECT_EQ(LMinimo.Texto(), "1059");
    EXPECT_LT(D("1058.99"), LMinimo);
    EXPECT_GE(D("1059.00"), LMinimo);
    EXPECT_EQ(SalarioMinimoProporcional(D("1412"), 12).Texto(), "1412");
    EXPECT_EQ(SalarioMinimoProporcional(D("1412"), D("7.9")).Texto(), "1235.5");  // whole hours: 7
    EXPECT_EQ(SalarioMinimoProporcional(TkvDecimal(), 8), TkvDecimal());  // failed lookup: nothing refused
}

TEST(CalculoQuadro, CamposDaLinhaNosDoisSentidos)
{
    // Names match in either case, and a time may arrive as a QTime or as text. The null load must
    // stay distinct from zero: it clears the flag here and goes back out as null.
    const TkvQuadro q = DeCampos({{"hrinicio", QTime(22, 0)}, {"HRTERMINO", "06:00:00"}, {"INTERVALO", "1"},
                                  {"SALARIO", 2000.1}, {"CARGAHORARIA", QVariant()}});
    EXPECT_EQ(q.HrInicio, QTime(22, 0));
    EXPECT_EQ(q.HrTermino, QTime(6, 0));
    EXPECT_FALSE(q.bTemCargaHoraria);
    EXPECT_EQ(q.Salario.Texto(), "2000.1");
    const QVariantMap m = ParaCampos(q);
    EXPECT_EQ(m.value("SALARIO").toString(), "2000.1");
    EXPECT_TRUE(m.value("CARGAHORARIA").isNull());
    // The list holds results only; an input such as the salary must stay out of it.
    EXPECT_TRUE(CamposCalculados().contains("TOTALFUNCAO"));
    EXPECT_FALSE(CamposCalculados().contains("SALARIO"));
}

}  // namespace
