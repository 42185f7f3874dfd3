/*
 * Translates a staffing row to and from the named cells of a calculation template. Entradas builds
 * the list of names and values to put in, going from general to specific: the function's defaults,
 * the scale's, then the row's own figures. Resultados reads the calculated template back into a
 * map keyed by column name. Some cells, such as Horario_Intervalo and Quadro_Postos, are both
 * input and result, so the template may hand back a different figure from the one it was given.
 */
#include "kvQuadroModelo.h"

#include <cmath>

namespace kvQuadroModelo {

namespace {

// Day zero of spreadsheet date serials, so a date-time on this day amounts to a bare time of day.
const QDate CdDiaHora(1899, 12, 30);

// An invalid time becomes an empty value, and its name still goes into the list.
QVariant Hora(const QTime &pHora) { return pHora.isValid() ? QVariant(QDateTime(CdDiaHora, pHora)) : QVariant(); }

// The numeric result cells and the row's columns they fill.
const std::initializer_list<std::pair<const char *, const char *>> CaResultados = {
    {"Horario_Intervalo", "INTERVALO"},
    {"Quadro_Postos", "QUANTIDADE"},
    {"Quadro_SalarioBase", "SALARIO"},
    {"Adicionais_Outros", "ADICIONAIS"},
    {"Horas_Extras_Feriados", "HORASFERIADOS"},
    {"HorasExtras_Outros", "HORAEXTRA"},
    {"Horario_HorasSemana", "HORASSEMANA"},
    {"Horario_HorasMes", "HORASMES"},
    {"Quadro_Funcionarios", "FUNCTOTAL"},
    {"Quadro_Gratificacao", "V_GRATIFICACAO"},
    {"Quadro_SalarioGrat", "V_SALGRAT"},
    {"Adicionais_Insalubridade", "V_INSALUBRIDADE"},
    {"Adicionais_Periculosidade", "V_PERICULOSIDADE"},
    {"Adicionais_RiscoVida", "V_RISCODEVIDA"},
    {"Adicionais_RiscoVidaFeriados", "V_RVFERIADOS"},
    {"Adicionais_RiscoVidaReduzida", "V_RVNONAHORA"},
    {"Adicionais_Noturno", "V_ADICIONALNOTURNO"},
    {"HorasExtras_ValorHoraReduzida", "V_NONAHORA"},
    {"HorasExtras_ValorFeriados", "V_FERIADOS"},
    {"HorasExtras_HorasIntrajornada", "HORASINTRAJORN"},
    {"HorasExtras_ValorIntrajornada", "V_INTRAJORNADA"},
    {"HorasExtras_Horas", "HORASEXTRASQT"},
    {"HorasExtras_ValorHE", "V_HORASEXTRAS"},
    {"DSR_Valor", "V_DSR"},
    {"Total_Salario", "TOTALSALARIO"},
    {"Total_Funcao", "TOTALFUNCAO"},
};

}  // namespace

TkvPlanilhaCalculo::TkvValoresNomeados Entradas(const TkvQuadro &q, const QVariantMap &pmFuncao, const QVariantMap &pmEscala,
                                                const TkvQuadroPlanilha &p)
{
    TkvPlanilhaCalculo::TkvValoresNomeados LaValores;
    // Appends without looking for an earlier entry of the same name, so the order of the calls
    // decides which value prevails.
    auto Poe = [&](const char *psNome, const QVariant &pvValor) { LaValores.append({QString::fromLatin1(psNome), pvValor}); };
    auto N = [](TkvDecimal pValor) { return QVariant(pValor.ParaDouble()); };
    if (!pmFuncao.isEmpty()) {
        auto F = [&](const char *psCampo) { return TkvDecimal::DeValor(pmFuncao.value(QString::fromLatin1(psCampo))); };
        const TkvDecimal Cem(100);
        Poe("Parametro_PisoFuncao", N(F("SALARIOBASE")));
        // The function list holds percentages and the template takes fractions: 40 goes in as 0.4.
        Poe("Parametro_PercInsalubridade", N(F("INSALUBRIDADE") / Cem));
        // PERICULOSIDADE holds one percentage for two allowances; the flag decides which of them
        // gets it. The other is sent as 0, so that both are never applied together.
        const bool LbRiscoDeVida = F("BOOLPERICULOSIDADE_RV") != TkvDecimal();
        Poe("Parametro_PercPericulosidade", N(LbRiscoDeVida ? TkvDecimal() : F("PERICULOSIDADE") / Cem));
        Poe("Parametro_PercRiscoVida", N(LbRiscoDeVida ? F("PERICULOSIDADE") / Cem : TkvDecimal()));
        Poe("Parametro_PercGratificacao", N(F("PERCGRATIFICACAO") / Cem));
        Poe("Parametro_PercHE", N(F("PERCHORAEXTRA") / Cem));
        Poe("Parametro_PercADN", N(F("ADICNOTURNO_PERC") / Cem));
        Poe("Parametro_SalarioMinimo", N(p.SalarioMinimo));
        Poe("Escala_HorasMesSindicato", N(p.HorasMesSindicato));
        // The template takes the base as a text. With another code the name is not passed at all.
        switch (p.iTipoCalcInsalub) {
        case 80: Poe("Parametro_BaseInsalubridade", QStringLiteral("Salário Mínimo")); break;
        case 81: Poe("Parametro_BaseInsalubridade", QStringLiteral("Salário Base")); break;
        case 82: Poe("Parametro_BaseInsalubridade", QStringLiteral("Piso da Função")); break;
        default: break;
        }
        // Just a default: the row's own salary, added further down under the same name, comes
        // later and replaces it.
        Poe("Quadro_SalarioBase", N(F("SALARIOBASE")));
    }
    if (!pmEscala.isEmpty()) {
        auto E = [&](const char *psCampo) { return pmEscala.value(QString::fromLatin1(psCampo)); };
        Poe("ESCALA_NOME", E("MOST_ESCALA").toString());
        Poe("ESCALA_DIASUTEIS", N(TkvDecimal::DeValor(E("DIASUTEIS"))));
        Poe("ESCALA_FOLGAS", N(TkvDecimal::DeValor(E("FOLGAS"))));
        Poe("ESCALA_TEMFOLGUISTA", TkvDecimal::DeValor(E("FOLGUISTAS")) > TkvDecimal() ? QStringLiteral("Sim") : QStringLiteral("Não"));
        Poe("ESCALA_CALCHE", E("DESC_HORAS EXTRAS").toString());
    }
    // From here on the values come from the row itself and are passed whether or not a function or
    // scale was chosen.
    Poe("Horario_Entrada", Hora(q.HrInicio));
    Poe("Horario_Saida", Hora(q.HrTermino));
    Poe("Horario_Noturno", N(q.HorasNoturnasTurno));
    Poe("Horario_Intervalo", N(q.Intervalo));
    Poe("Quadro_Postos", N(q.Quantidade));
    Poe("Quadro_SalarioBase", N(q.Salario));
    Poe("Adicionais_Outros", N(q.Adicionais));
    Poe("Horas_Extras_Feriados", N(q.HorasFeriados));
    Poe("HorasExtras_Outros", N(q.HoraExtra));
    return LaValores;
}

QVariantMap Resultados(const TkvPlanilhaCalculo &pCalculo)
{
    QVariantMap LmCampos;
    // Rounds by scaling: 12.34567 becomes 123456.7, then 123457, then 12.3457.
    for (const auto &[LsNome, LsCampo] : CaResultados)
        LmCampos.insert(QString::fromLatin1(LsCampo), std::round(pCalculo.Numero(QString::fromLatin1(LsNome)) * 10000) / 10000);
    for (const auto &[LsNome, LsCampo] : {std::pair{"Horario_Entrada", "HRINICIO"}, std::pair{"Horario_Saida", "HRTERMINO"}}) {
        const QVariant LvValor = pCalculo.Valor(QString::fromLatin1(LsNome));
        // Without the cell the key is left out of the map, which differs from a null that would
        // overwrite the row's time.
        if (!LvValor.isValid())
            continue;
        // A whole serial of a time cell: its fraction is the time of day.
        const double LnSerial = pCalculo.Numero(QString::fromLatin1(LsNome));
        // Serial 45000.75 leaves 0.75, which is 64800000 ms, or 18:00. A fraction just under 1 can
        // round up to the full 86400000, which is no valid time of day; the remainder turns it
        // into midnight.
        const qint64 LiMs = std::llround((LnSerial - std::floor(LnSerial)) * 86400000.0) % 86400000;
        LmCampos.insert(QString::fromLatin1(LsCampo), QDateTime(CdDiaHora, QTime::fromMSecsSinceStartOfDay(int(LiMs))));
    }
    return LmCampos;
}

}  // namespace kvQuadroModelo
