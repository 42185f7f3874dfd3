/*
 * Turns a staffing row into a TkvQuadro, computes its hours and pay, and turns it back into named
 * columns. Job function and scale defaults come first, because they supply the night period,
 * working days and percentages that CalculaHoras and CalculaRemuneracao read. CalculaHoras must
 * run before CalculaRemuneracao, which uses its shift length, daily hours and night hours. The
 * calculations change the row in place, and values they do not reach keep what they held. One
 * column table drives the reading, the writing and the list of computed columns.
 */
#include "kvCalculoQuadro.h"

#include "TCALC_AdicionalNoturno.h"

#include <algorithm>

namespace kvCalculoQuadro {

namespace {

using TkvMembro = TkvDecimal TkvQuadro::*;

// Ties a column name to a member pointer, so loops over the table can read or write a field
// without naming it. A new decimal column needs a member in TkvQuadro and one line in the table;
// the two times are handled apart because they are not decimals.
struct TkvColuna {
    const char *sNome;
    TkvMembro pMembro;
    bool bCalculado;
};

// One line a column: its name in the view, its member, whether the calculation writes it.
const TkvColuna CaColunas[] = {
    {"INTERVALO", &TkvQuadro::Intervalo, false},
    {"CARGAHORARIA", &TkvQuadro::CargaHoraria, true},
    {"V_HORAS", &TkvQuadro::V_Horas, true},
    {"CONSNOTURNO", &TkvQuadro::consNoturno, true},
    {"V_HNINI", &TkvQuadro::V_HNIni, false},
    {"V_HNFIM", &TkvQuadro::V_HNFim, false},
    {"BOOLADICNOTURNOEXTENDIDO", &TkvQuadro::boolAdicNoturnoExtendido, false},
    {"BOOLADICNOTURNOREDUZIDA", &TkvQuadro::boolAdicNoturnoReduzida, false},
    {"DIASUTEISSEMANA", &TkvQuadro::DiasUteisSemana, false},
    {"DIASUTEISMES", &TkvQuadro::DiasUteisMes, false},
    {"CONSTIPOCALC", &TkvQuadro::consTipoCalc, false},
    {"HORASADICNOTURNO", &TkvQuadro::HorasAdicNoturno, true},
    {"HORASREDUZIDAS", &TkvQuadro::HorasReduzidas, true},
    {"CARGAHORARIAMES", &TkvQuadro::CargaHorariaMes, false},
    {"QUANTIDADE", &TkvQuadro::Quantidade, false},
    {"FOLGUISTAS", &TkvQuadro::Folguistas, false},
    {"CONSARREDONDA", &TkvQuadro::consArredonda, false},
    {"FUNCTOTAL", &TkvQuadro::FuncTotal, true},
    {"SALARIOBASE", &TkvQuadro::SalarioBase, false},
    {"SALARIO", &TkvQuadro::Salario, false},
    {"V_PISO", &TkvQuadro::V_Piso, false},
    {"PERCGRATIFICACAO", &TkvQuadro::PercGratificacao, false},
    {"V_GRATIFICACAO", &TkvQuadro::V_Gratificacao, true},
    {"V_SALGRAT", &TkvQuadro::V_SalGrat, true},
    {"CONSAMBCONTAM", &TkvQuadro::consAmbContam, false},
    {"PERCINSALUBRIDADE", &TkvQuadro::PercInsalubridade, false},
    {"V_INSALUBRIDADE", &TkvQuadro::V_Insalubridade, true},
    {"PERCPERICULOSIDADE", &TkvQuadro::PercPericulosidade, false},
    {"V_PERICULOSIDADE", &TkvQuadro::V_Periculosidade, true},
    {"PERCRISCODEVIDA", &TkvQuadro::PercRiscoDeVida, false},
    {"V_RISCODEVIDA", &TkvQuadro::V_RiscoDeVida, true},
    {"PERCADCNOTURNO", &TkvQuadro::PercAdcNoturno, false},
    {"V_ADICIONALNOTURNO", &TkvQuadro::V_AdicionalNoturno, true},
    {"V_NONAHORA", &TkvQuadro::V_NonaHora, true},
    {"V_RVNONAHORA", &TkvQuadro::V_RVNonaHora, true},
    {"CONSPROVFERIADO", &TkvQuadro::consProvFeriado, false},
    {"HORASFERIADOS", &TkvQuadro::HorasFeriados, false},
    {"V_FERIADOS", &TkvQuadro::V_Feriados, true},
    {"V_RVFERIADOS", &TkvQuadro::V_RVFeriados, true},
    {"HORASINTRAJORN", &TkvQuadro::HorasIntraJorn, true},
    {"V_INTRAJORNADA", &TkvQuadro::V_IntraJornada, true},
    {"RT_MININTRAJORNADA", &TkvQuadro::rt_MinIntraJornada, true},
    {"HORASSEMANAIS", &TkvQuadro::HorasSemanais, false},
    {"PERCHORAEXTRA", &TkvQuadro::PercHoraExtra, false},
    {"HORASSEMANA", &TkvQuadro::HorasSemana, true},
    {"HORASMES", &TkvQuadro::HorasMes, true},
    {"HORASEXTRASQT", &TkvQuadro::HorasExtrasQt, true},
    {"V_HORASEXTRAS", &TkvQuadro::V_HorasExtras, true},
    {"HORAEXTRA", &TkvQuadro::HoraExtra, false},
    {"ADICIONAIS", &TkvQuadro::Adicionais, false},
    {"V_DSR", &TkvQuadro::V_DSR, true},
    {"TOTALSALARIO", &TkvQuadro::TotalSalario, true},
    {"TOTALFUNCAO", &TkvQuadro::TotalFuncao, true},
};

// Takes the time of day from a date-time, a time or text, and drops any date. Null and unreadable
// values give an invalid time, which CalculaHoras takes as not set.
QTime Hora(const QVariant &pvValor)
{
    if (pvValor.isNull() || !pvValor.isValid())
        return {};
    if (pvValor.typeId() == QMetaType::QDateTime)
        return pvValor.toDateTime().time();
    if (pvValor.typeId() == QMetaType::QTime)
        return pvValor.toTime();
    const QString s = pvValor.toString();
    // Each format is tried first as a date-time and then as a plain time; the first that fits
    // wins.
    for (const char *sFormato : {"HH:mm:ss", "HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime L = QDateTime::fromString(s, QString::fromLatin1(sFormato));
        if (L.isValid())
            return L.time();
        const QTime T = QTime::fromString(s, QString::fromLatin1(sFormato));
        if (T.isValid())
            return T;
    }
    return {};
}

TkvDecimal Arred2(TkvDecimal v) { return v.Arredonda(2); }
TkvDecimal Cem() { return TkvDecimal(100); }

bool Eh(TkvDecimal pValor, int piCodigo) { return pValor == TkvDecimal(piCodigo); }

// A list row's columns under upper-case names, whatever case the query gave them.
QVariantMap Maiusculas(const QVariantMap &pmLinha)
{
    QVariantMap L;
    // Keys that differ only in case fall together, and the last one in map order wins.
    for (auto it = pmLinha.cbegin(); it != pmLinha.cend(); ++it)
        L.insert(it.key().toUpper(), it.value());
    return L;
}

}  // namespace

TkvQuadro DeCampos(const QVariantMap &pmLinha)
{
    const QVariantMap pmCampos = Maiusculas(pmLinha);
    TkvQuadro L;
    for (const TkvColuna &C : CaColunas)
        L.*C.pMembro = TkvDecimal::DeValor(pmCampos.value(QString::fromLatin1(C.sNome)));
    L.HrInicio = Hora(pmCampos.value(QStringLiteral("HRINICIO")));
    L.HrTermino = Hora(pmCampos.value(QStringLiteral("HRTERMINO")));
    // DeValor turns both null and zero into 0, so this flag alone remembers whether the shift
    // length was set. CalculaRemuneracao does nothing without it.
    const QVariant v = pmCampos.value(QStringLiteral("CARGAHORARIA"));
    L.bTemCargaHoraria = v.isValid() && !v.isNull() && !v.toString().isEmpty();
    return L;
}

QVariantMap ParaCampos(const TkvQuadro &pQuadro)
{
    QVariantMap L;
    for (const TkvColuna &C : CaColunas)
        L.insert(QString::fromLatin1(C.sNome), (pQuadro.*C.pMembro).Texto());
    // Overwrites the "0" the loop has just inserted, so that an unset shift length goes back as
    // null and reads as unset again.
    if (!pQuadro.bTemCargaHoraria)
        L.insert(QStringLiteral("CARGAHORARIA"), QVariant());
    L.insert(QStringLiteral("HRINICIO"), pQuadro.HrInicio.isValid() ? QVariant(pQuadro.HrInicio) : QVariant());
    L.insert(QStringLiteral("HRTERMINO"), pQuadro.HrTermino.isValid() ? QVariant(pQuadro.HrTermino) : QVariant());
    return L;
}

const QStringList &CamposCalculados()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList LaCampos = [] {
        QStringList L;
        for (const TkvColuna &C : CaColunas)
            if (C.bCalculado)
                L << QString::fromLatin1(C.sNome);
        return L;
    }();
    return LaCampos;
}

// Leaves the row untouched when either time is missing, including hours computed earlier. The
// night period, its flags, Intervalo and DiasUteisMes must already be in place.
void CalculaHoras(TkvQuadro &q)
{
    if (!q.HrInicio.isValid() || !q.HrTermino.isValid())
        return;
    const qint64 LiIni = q.HrInicio.msecsSinceStartOfDay() / 1000;
    const qint64 LiFim = q.HrTermino.msecsSinceStartOfDay() / 1000;
    // An end not later than the start falls on the next day: 22:00–06:00 gives 86400 − 79200 +
    // 21600 = 28800 seconds, 8 hours. Equal times therefore count as a full 24 hours, not zero.
    const qint64 LiDuracao = LiFim > LiIni ? LiFim - LiIni : 86400 - LiIni + LiFim;
    q.CargaHoraria = TkvDecimal::Fracao(LiDuracao, 3600);
    q.bTemCargaHoraria = true;
    q.V_Horas = q.CargaHoraria - q.Intervalo;
    const int LiHora = q.HrInicio.hour();
    // Starts from 05:00 to 10:59 clear the flag and any other start sets it. It later multiplies
    // the night premium, so a shift starting in that range earns none even if it runs into the
    // night.
    q.consNoturno = (LiHora >= 5 && LiHora <= 10) ? TkvDecimal(0) : TkvDecimal(1);

    // Brings the stored hour into 0–23, so 24 becomes midnight and −2 becomes 22; a fraction of an
    // hour is dropped.
    auto Relogio = [](TkvDecimal pHora) { return QTime(int(((pHora.Inteiro() % 24) + 24) % 24), 0); };
    const auto LNoturno = TCALC_AdicNoturno::Calcular(q.HrInicio, q.HrTermino, Relogio(q.V_HNIni),
                                                      Relogio(q.V_HNFim), Eh(q.boolAdicNoturnoExtendido, 1));
    q.HorasNoturnasTurno = LNoturno.HorasExatas();
    // The night hours of one shift are kept for the row, then multiplied by the month's working
    // days: 7 hours over 22 days make 154.
    q.HorasAdicNoturno = q.HorasNoturnasTurno * q.DiasUteisMes;
    q.HorasReduzidas = Eh(q.boolAdicNoturnoReduzida, 1) ? LNoturno.NonaHoraExata() * q.DiasUteisMes : TkvDecimal();
}

// The steps depend on their order, as later ones use amounts set by earlier ones. Amounts are
// rounded to cents as they are formed, so moving a rounding changes the totals. A zero
// CargaHorariaMes makes the quotients 0 instead of failing.
void CalculaRemuneracao(TkvQuadro &q, const TkvQuadroPlanilha &p)
{
    if (!q.bTemCargaHoraria)
        return;
    const TkvDecimal CHM = q.CargaHorariaMes;
    // Percentages become factors: 50 gives 1.5 here, and 20 relief workers per hundred give 1.2
    // below.
    const TkvDecimal HE = TkvDecimal(1) + q.PercHoraExtra / Cem();
    const TkvDecimal LFolga = TkvDecimal(1) + q.Folguistas / Cem();
    const TkvDecimal LMeio = TkvDecimal::Fracao(49, 100);

    // 1. Employees, by the rounding code.
    const TkvDecimal LBase = q.Quantidade * LFolga;
    // With 2.4 employees, code 70 keeps 2.4, code 71 rounds 2.89 to 3 and code 72 rounds 1.91 to
    // 2. A whole 2 stays 2 under each code, because 0.49 is less than a half.
    if (Eh(q.consArredonda, 70))
        q.FuncTotal = LBase.Arredonda(2);
    else if (Eh(q.consArredonda, 71))
        q.FuncTotal = (LBase + LMeio).Arredonda(0);
    else if (Eh(q.consArredonda, 72))
        q.FuncTotal = (LBase - LMeio).Arredonda(0);
    else
        q.FuncTotal = LBase.Arredonda(0);

    // 2–4. Premiums on the wage.
    switch (p.iTipoCalcInsalub) {
    // The codes differ only in the base the percentage applies to. An unknown code leaves the
    // amount already in the row, which still enters the totals.
    case 80: q.V_Insalubridade = Arred2(q.PercInsalubridade * p.SalarioMinimo / Cem()); break;
    case 81: q.V_Insalubridade = Arred2(q.PercInsalubridade * q.Salario / Cem()); break;
    case 82: q.V_Insalubridade = Arred2(q.PercInsalubridade * q.V_Piso / Cem()); break;
    default: break;
    }
    q.V_Periculosidade = Arred2(q.PercPericulosidade * q.Salario / Cem());
    q.V_Gratificacao = Arred2(q.PercGratificacao * q.Salario / Cem());
    q.V_SalGrat = q.Salario + q.V_Gratificacao;
    q.V_NonaHora = Arred2(q.HorasReduzidas * q.Salario / CHM * HE);
    q.V_RiscoDeVida = Arred2(q.PercRiscoDeVida * q.Salario / Cem());

    // 5. Holidays worked.
    if (Eh(q.consProvFeriado, 1)) {
        // Twice the hourly value for the holiday load, spread over twelve months and divided by
        // the relief factor. A base of 2200 over 220 hours, 8 hours a shift and HorasFeriados 12
        // gives 10 × 2 × 8 × 12 / 12 = 160 when the factor is 1.
        auto Feriados = [&](TkvDecimal pBase) {
            return Arred2(pBase / CHM * TkvDecimal(2) * q.CargaHoraria * q.HorasFeriados / TkvDecimal(12) / LFolga);
        };
        q.V_Feriados = Feriados(q.V_SalGrat);
        q.V_RVFeriados = Feriados(q.V_RiscoDeVida);
    } else {
        q.V_Feriados = {};
        q.V_RVFeriados = {};
    }

    // 6. The rest break shorter than an hour on a long day is paid.
    TkvDecimal H = q.V_Horas;
    if (q.V_Horas >= TkvDecimal(7) && q.Intervalo < TkvDecimal(1)) {
        // Pays the part of the hour not given as break: half an hour of break over 22 days makes
        // 11 hours.
        q.rt_MinIntraJornada = q.DiasUteisMes * (TkvDecimal(1) - q.Intervalo);
        H = q.V_Horas - q.Intervalo;
    } else {
        q.rt_MinIntraJornada = {};
    }
    q.HorasIntraJorn = q.rt_MinIntraJornada;

    // 7–10.
    q.V_RVNonaHora = Arred2(q.HorasReduzidas * q.V_RiscoDeVida / CHM * HE);
    // The base includes hazard and unhealthy-work premiums, so those must be computed above.
    q.V_AdicionalNoturno = Arred2(q.HorasAdicNoturno * q.consNoturno * q.PercAdcNoturno / Cem() *
                                  (q.V_SalGrat + q.V_RiscoDeVida + q.V_Insalubridade + q.V_Periculosidade) / CHM);
    q.V_IntraJornada = Arred2(q.HorasIntraJorn * (q.Salario + q.V_RiscoDeVida) / CHM * HE);
    // One fifth of the six variable amounts already rounded. Overtime is computed later and stays
    // out of this base.
    q.V_DSR = Arred2(TkvDecimal::Fracao(2, 10) * (q.V_IntraJornada + q.V_AdicionalNoturno + q.V_RVNonaHora +
                                                  q.V_RVFeriados + q.V_NonaHora + q.V_Feriados));

    // 11–13. Overtime by the scale's kind.
    q.HorasSemana = q.DiasUteisSemana * H;
    q.HorasMes = q.DiasUteisMes * H;
    // Code 30 counts daily hours above 8: 9 hours over 22 days give 22. Code 31 turns the weekly
    // excess into a month with 4.29: 48 hours against 44 give 17.16. Code 32 compares the month
    // with the agreement's hours, and 33 pays none. Any other code leaves the quantity already in
    // the row.
    if (Eh(q.consTipoCalc, 30))
        q.HorasExtrasQt = H <= TkvDecimal(8) ? TkvDecimal() : q.DiasUteisMes * (H - TkvDecimal(8));
    else if (Eh(q.consTipoCalc, 31))
        q.HorasExtrasQt = q.HorasSemana > q.HorasSemanais
                              ? (q.HorasSemana - q.HorasSemanais) * TkvDecimal::Fracao(429, 100)
                              : TkvDecimal();
    else if (Eh(q.consTipoCalc, 32))
        q.HorasExtrasQt = q.HorasMes > p.HorasMesSindicato ? q.HorasMes - p.HorasMesSindicato : TkvDecimal();
    else if (Eh(q.consTipoCalc, 33))
        q.HorasExtrasQt = {};
    // Rounded to cents before the 1.2 factor and to four decimals after it: 17.16 hours at 10 an
    // hour and factor 1.5 give 257.40, then 308.88.
    q.V_HorasExtras =
        (Arred2(q.HorasExtrasQt * (q.V_SalGrat + q.V_RiscoDeVida) / CHM * HE) * TkvDecimal::Fracao(12, 10)).Arredonda(4);

    // 14–15.
    q.TotalSalario = q.V_SalGrat + q.V_NonaHora + q.V_Feriados + q.V_DSR + q.V_RiscoDeVida + q.V_RVNonaHora +
                     q.V_RVFeriados + q.V_AdicionalNoturno + q.V_IntraJornada + q.Adicionais + q.V_Insalubridade +
                     q.V_Periculosidade + q.HoraExtra + q.V_HorasExtras;
    q.TotalFuncao = (q.FuncTotal * q.TotalSalario).Arredonda(4);
}

// Replaces the row's inputs with those of the function; a column absent from the map becomes 0.
// Nothing is recomputed here, so the hours and pay must be calculated afterwards.
void AplicaFuncao(TkvQuadro &q, const QVariantMap &pmFuncao)
{
    const QVariantMap f = Maiusculas(pmFuncao);
    auto V = [&](const char *sNome) { return TkvDecimal::DeValor(f.value(QString::fromLatin1(sNome))); };
    q.Salario = q.SalarioBase = V("SALARIOBASE");
    // With code 1 the percentage already in the row is kept.
    if (!Eh(q.consAmbContam, 1))
        q.PercInsalubridade = V("INSALUBRIDADE");
    // The function has a single percentage, and the flag decides which of two premiums receives
    // it. The other is cleared so that the same percentage is not paid twice.
    if (V("BOOLPERICULOSIDADE_RV") != TkvDecimal()) {
        q.PercPericulosidade = {};
        q.PercRiscoDeVida = V("PERICULOSIDADE");
    } else {
        q.PercPericulosidade = V("PERICULOSIDADE");
        q.PercRiscoDeVida = {};
    }
    q.PercGratificacao = V("PERCGRATIFICACAO");
    q.HorasSemanais = V("HORASSEMANAIS");
    q.PercHoraExtra = V("PERCHORAEXTRA");
    q.V_Piso = V("PISOSALARIALPADRAO");
    q.V_HNIni = V("ADICNOTURNO_INICIO");
    q.V_HNFim = V("ADICNOTURNO_FIM");
    q.PercAdcNoturno = V("ADICNOTURNO_PERC");
    q.boolAdicNoturnoExtendido = V("BOOLADICNOTURNOEXTENDIDO");
    q.boolAdicNoturnoReduzida = V("BOOLADICNOTURNOREDUZIDA");
}

// An absent column also becomes 0 here, and zero DiasUteisMes empties the monthly hours at the
// next calculation.
void AplicaEscala(TkvQuadro &q, const QVariantMap &pmEscala)
{
    const QVariantMap e = Maiusculas(pmEscala);
    auto V = [&](const char *sNome) { return TkvDecimal::DeValor(e.value(QString::fromLatin1(sNome))); };
    q.DiasUteisSemana = V("DIASUTEISSEMANA");
    q.DiasUteisMes = V("DIASUTEISMES");
    q.consTipoCalc = V("CONSTIPOCALC");
    q.Folguistas = V("FOLGUISTAS");
    q.consProvFeriado = V("V_CONSPROVFERIADO");
}

TkvDecimal SalarioMinimoProporcional(TkvDecimal pSalarioMinimo, TkvDecimal pCargaHoraria)
{
    // Part hours are dropped and the load is capped at 8: with a minimum of 1600, 6.5 hours give
    // 1200 and 12 hours give 1600.
    const TkvDecimal LHoras(int(std::min<qint64>(8, pCargaHoraria.Inteiro())));
    return pSalarioMinimo / TkvDecimal(8) * LHoras;
}

}  // namespace kvCalculoQuadro
