/*
 * Holds the rules of the measurement screens apart from the forms: it turns typed text into values
 * and periods, checks the SELECT received from the database, builds the SQL for lists, history and
 * computed months, and describes the computed screens. The functions share no changing state and
 * can be called in any order. They meet in two conventions: a month's period is the year times 100
 * plus the month, while the bare year marks the yearly figure, and the columns of the screen table
 * are aliases of the month's SELECT.
 */
#include "WQMMedicaoRegras.h"

#include "Pkgwqm.h"
#include "kvErroBanco.h"
#include "kvNaturezaSQL.h"
#include "kvVariaveis.h"

#include <QRegularExpression>

#include <stdexcept>

namespace WQMMedicao {

// Turns hours text into decimal hours: "7:30" gives 7 + 30 / 60 = 7.5, and "7" gives 7.0, as does
// "7:", whose empty minutes count as 0. Blank text is no value, not zero.
QVariant HorasDecimais(const QString &psTexto)
{
    const QString LsTexto = psTexto.trimmed();
    if (LsTexto.isEmpty())
        return QVariant();
    // At least one hour digit is required, so ":30" raises the error below. A single minute digit
    // counts as units: "7:5" is 7 hours and 5 minutes.
    static const QRegularExpression LHoras(QStringLiteral("^(\\d{1,6})(?::(\\d{0,2}))?$"));
    const QRegularExpressionMatch LPartes = LHoras.match(LsTexto);
    if (!LPartes.hasMatch())
        throw EkvErroDataSet(QStringLiteral("Horas inválidas: %1 (use h:mm).").arg(LsTexto));
    return LPartes.captured(1).toDouble() + LPartes.captured(2).toDouble() / 60.0;
}

// Null and blank text mean no value, while 0 is kept. Only hours are converted; other values pass
// through with the type they came in.
QVariant ValorMedidor(const QVariant &pvValor, int piFormaMedida)
{
    if (pvValor.isNull() || (pvValor.typeId() == QMetaType::QString && pvValor.toString().trimmed().isEmpty()))
        return QVariant();
    return piFormaMedida == CiHoras ? HorasDecimais(pvValor.toString()) : pvValor;
}

bool ReferenciaValida(const QString &psReferencia)
{
    // The alternatives are grouped inside the anchors, so the whole text must match: "2024" and
    // "03/2024" pass, "13/2024" and "3/2024" do not.
    static const QRegularExpression LReferencia(QStringLiteral("^(\\d{4}|(0[1-9]|1[0-2])/\\d{4})$"));
    return LReferencia.match(psReferencia).hasMatch();
}

// Expects a reference that ReferenciaValida accepts, since both of its forms end in the four-digit
// year.
QString AnoDaReferencia(const QString &psReferencia) { return psReferencia.right(4); }

// "03/2024" gives 2024 * 100 + 3 = 202403, the form SQLHistorico compares with m.Periodo. A bare
// year or a malformed month gives 0, which callers must take as no period.
int PeriodoDoMes(const QString &psMes)
{
    static const QRegularExpression LMes(QStringLiteral("^(0[1-9]|1[0-2])/(\\d{4})$"));
    const QRegularExpressionMatch LPartes = LMes.match(psMes);
    return LPartes.hasMatch() ? LPartes.captured(2).toInt() * 100 + LPartes.captured(1).toInt() : 0;
}

// Accepts text that starts with the word select, holds no bare semicolon and is not classed as
// able to write. A query opening with WITH, a parenthesis or a comment is refused, as is one
// closed by a trailing semicolon.
bool UmSelect(const QString &psSQL)
{
    const QString LsTexto = psSQL.trimmed();
    static const QRegularExpression LInicio(QStringLiteral("^select\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!LInicio.match(LsTexto).hasMatch())
        return false;
    // A ";" outside literals, quoted names and comments would start another statement.
    for (int LiPos = 0; LiPos < LsTexto.size();) {
        // A result past the current position means a literal, quoted name or comment starts here;
        // the scan jumps over it, so the ";" in 'a;b' does not count.
        const int LiFim = kvSQL::FimDoTrecho(LsTexto, LiPos);
        if (LiFim > LiPos) {
            LiPos = LiFim;
            continue;
        }
        if (LsTexto.at(LiPos) == QLatin1Char(';'))
            return false;
        ++LiPos;
    }
    return !TkvNaturezaSQL::DoTexto(LsTexto).bPodeEscrever;
}

// Calendar order matters: SQLHistorico takes the position plus one as the month number. The first
// name, free of accents, becomes a column alias there.
QList<QPair<QString, QString>> MesesHistorico()
{
    return {{QStringLiteral("JANEIRO"), QStringLiteral("Janeiro")},   {QStringLiteral("FEVEREIRO"), QStringLiteral("Fevereiro")},
            {QStringLiteral("MARCO"), QStringLiteral("Março")},       {QStringLiteral("ABRIL"), QStringLiteral("Abril")},
            {QStringLiteral("MAIO"), QStringLiteral("Maio")},         {QStringLiteral("JUNHO"), QStringLiteral("Junho")},
            {QStringLiteral("JULHO"), QStringLiteral("Julho")},       {QStringLiteral("AGOSTO"), QStringLiteral("Agosto")},
            {QStringLiteral("SETEMBRO"), QStringLiteral("Setembro")}, {QStringLiteral("OUTUBRO"), QStringLiteral("Outubro")},
            {QStringLiteral("NOVEMBRO"), QStringLiteral("Novembro")}, {QStringLiteral("DEZEMBRO"), QStringLiteral("Dezembro")}};
}

namespace {
// The scope's name, or the indicator's total row.
const char *CsDescricao = "coalesce(a.v_NomeAbrangencia, 'TOTAL ' || i.v_NomeProcesso || ' - ' || i.NomeIndicador)";
}  // namespace

namespace {
// Uses the alias i, so a query that includes it must give that alias to the indicator view. The
// user comes from the database session's kvgetuser, not from a parameter.
const char *CsDoUsuario = "EXISTS (SELECT 1 FROM vw_wqm_bsc_indicadorusuario u WHERE u.CodIndicador = i.CodIndicador"
                          " AND u.CodUsuario = pkgkova.kvgetuser())";
}  // namespace

QString SQLProcessosMedicao(bool pbAcessoTotal, int piEmpresa)
{
    // Either way a process must be active and have an active indicator that lists the user; full
    // access only drops the limits on consMedicao 40 and on the company.
    return QStringLiteral("SELECT p.CodProcesso AS Codigo, p.NomeProcesso AS \"DESC_Processo\" FROM vw_wqm_bsc_processo p"
                          " WHERE p.consAtivo = 1 AND EXISTS (SELECT 1 FROM vw_wqm_bsc_indicador i"
                          " WHERE i.CodProcesso = p.CodProcesso AND i.consAtivo = 1 AND %1%2) ORDER BY 2")
        .arg(QLatin1String(CsDoUsuario),
             pbAcessoTotal ? QString() : QStringLiteral(" AND i.consMedicao = 40 AND i.CodEmpresa = %1").arg(piEmpresa));
}

QString SQLIndicadoresMedicao(qint64 piProcesso, int piEmpresa)
{
    // consFormaMedida is carried along because the data module reads the unit from the chosen row.
    // The company and consMedicao limits apply here whatever the access.
    return QStringLiteral("SELECT i.CodIndicador AS Codigo, i.NomeIndicador AS \"DESC_Indicador\", i.consFormaMedida"
                          " FROM vw_wqm_bsc_indicador i WHERE i.consAtivo = 1 AND i.consMedicao = 40 AND i.CodProcesso = %1"
                          " AND i.CodEmpresa = %2 AND %3 ORDER BY 2")
        .arg(piProcesso)
        .arg(piEmpresa)
        .arg(QLatin1String(CsDoUsuario));
}

// Builds one row per indicator and scope, with the year's periods turned into columns.
// psIndicadores enters the WHERE as it stands, so it must be a complete SQL condition, with its
// values left to bind variables.
QString SQLHistorico(const QString &psIndicadores, bool pbNomeIndicador)
{
    QString LsMeses;
    const QList<QPair<QString, QString>> LaMeses = MesesHistorico();
    // With ANO = 2024 the third pass puts period 202403 into column marco. For other periods CASE
    // gives null, which max skips, so the month's value survives the grouping and a month without
    // one stays null.
    for (int LiMes = 0; LiMes < LaMeses.size(); ++LiMes)
        LsMeses += QStringLiteral(", max(CASE WHEN m.Periodo = :ANO * 100 + %1 THEN pkgwqm.formatar(m.Medicao, i.consFormaMedida) END) AS %2")
                       .arg(LiMes + 1)
                       .arg(LaMeses.at(LiMes).first.toLower());
    // The bare year, 2024, fills acumulado, while the months lie between 202401 and 202412. The
    // left join keeps rows without a scope, and the -1 in the ordering places them ahead of scope
    // codes from 0 up.
    return QStringLiteral("SELECT m.CodIndicador, m.CodAbrangencia, max(a.CodInterno) AS v_CodInterno, ")
           + QLatin1String(pbNomeIndicador ? "max(i.NomeIndicador) AS v_NomeIndicador, " : "")
           + QStringLiteral("max(%1) AS v_Descricao").arg(QLatin1String(CsDescricao)) + LsMeses
           + QStringLiteral(", max(CASE WHEN m.Periodo = :ANO THEN pkgwqm.formatar(m.Medicao, i.consFormaMedida) END) AS acumulado"
                            ", max(CASE WHEN a.AnoReferencia = :ANO THEN a.v_MetaMostra END) AS meta"
                            " FROM vw_wqm_bsc_medicao m"
                            " JOIN vw_wqm_bsc_indicador i ON i.CodIndicador = m.CodIndicador"
                            " LEFT JOIN vw_wqm_bsc_indicadorabrang a ON a.CodAbrangencia = m.CodAbrangencia"
                            " WHERE ")
           + psIndicadores
           + QStringLiteral(" AND (m.Periodo = :ANO OR m.Periodo BETWEEN :ANO * 100 + 1 AND :ANO * 100 + 12)"
                            " GROUP BY m.CodIndicador, m.CodAbrangencia"
                            " ORDER BY m.CodIndicador, coalesce(m.CodAbrangencia, -1)");
}

QString SQLMesAutomatico()
{
    // The marker occurs twice, so arg(2) gives both x.Ordem = 2 and the alias v_Medidor02. A
    // scalar subquery may find only one row, so a measurement must not have two details of the
    // same order.
    const QString LsMedidor = QStringLiteral(
        "(SELECT d.Medicao FROM vw_wqm_bsc_medicaodet d JOIN vw_wqm_bsc_indicadormed x ON x.CodMedidor = d.CodMedidor"
        " WHERE d.CodMedicao = m.CodMedicao AND x.Ordem = %1) AS v_Medidor0%1");
    return QStringLiteral("SELECT m.CodIndicador, i.v_NomeProcesso || ' - ' || i.NomeIndicador AS v_Indicador, m.CodMedicao,"
                          " m.Periodo, m.CodAbrangencia, a.CodInterno, %1 AS NomeAbrangencia, m.Medicao, m.CodUsuario,"
                          " m.v_Usuario, m.DHMedicao, %2, %3, pkgwqm.formatar(m.Medicao, i.consFormaMedida) AS v_Medicao,"
                          " i.NomeIndicador AS v_NomeIndicador"
                          " FROM vw_wqm_bsc_medicao m"
                          " JOIN vw_wqm_bsc_indicador i ON i.CodIndicador = m.CodIndicador"
                          " LEFT JOIN vw_wqm_bsc_indicadorabrang a ON a.CodAbrangencia = m.CodAbrangencia"
                          " WHERE i.consMedicao = :CONSMEDICAO AND m.Periodo = :PERIODO"
                          " ORDER BY m.CodIndicador, a.CodInterno")
        .arg(QLatin1String(CsDescricao), LsMedidor.arg(1), LsMedidor.arg(2));
}

// Entries are filled by position and must follow the member order of TAutomatico. Column names are
// the aliases of SQLMesAutomatico in upper case, so renaming one there needs the same change here.
const QList<TAutomatico> &Automaticos()
{
    const QString LsDinheiro = QStringLiteral("#,##0.00");
    static const QList<TAutomatico> LaAutomaticos{
        {QStringLiteral("TdmWQM_automaticoRO"), QStringLiteral("TFWQM_automaticoRO"),
         QStringLiteral("Medidores automáticos - GCO Real x Orçado"), 41, &TPkgwqm::Medicaorealorcado,
         QStringLiteral("Calcular/Recalcular Período"), true, QString(), QString(),
         {{QStringLiteral("V_INDICADOR"), QStringLiteral("Indicador"), 320},
          {QStringLiteral("CODINTERNO"), QStringLiteral("Código"), 70},
          {QStringLiteral("NOMEABRANGENCIA"), QStringLiteral("Descrição"), 240},
          {QStringLiteral("V_MEDIDOR01"), QStringLiteral("Realizado"), 110, LsDinheiro},
          {QStringLiteral("V_MEDIDOR02"), QStringLiteral("Orçado"), 110, LsDinheiro},
          {QStringLiteral("V_MEDICAO"), QStringLiteral("Indicador"), 90, QString(), true},
          {QStringLiteral("V_USUARIO"), QStringLiteral("Lançado por"), 110},
          {QStringLiteral("DHMEDICAO"), QStringLiteral("Lançado em"), 130}}},
        {QStringLiteral("TdmWQM_automaticoCobr"), QStringLiteral("TFWQM_automaticoCobr"),
         QStringLiteral("Medidores automáticos - Adimplência"), 42, &TPkgwqm::Medicaoadimplencia, QStringLiteral("Calcular"),
         false, QStringLiteral("V_INDICADOR"), QString(),
         {{QStringLiteral("CODINDICADOR"), QStringLiteral("Código Indicador"), 90},
          {QStringLiteral("CODMEDICAO"), QStringLiteral("Código Medição"), 90},
          {QStringLiteral("PERIODO"), QStringLiteral("Período"), 70},
          {QStringLiteral("CODABRANGENCIA"), QStringLiteral("Código Abrangência"), 100},
          {QStringLiteral("NOMEABRANGENCIA"), QStringLiteral("Gerência"), 220},
          {QStringLiteral("V_MEDIDOR01"), QStringLiteral("Pagamentos"), 120, LsDinheiro},
          {QStringLiteral("V_MEDIDOR02"), QStringLiteral("Faturamento Líquido"), 130, LsDinheiro},
          {QStringLiteral("MEDICAO"), QStringLiteral("Medição"), 90, QStringLiteral("#,##0.00 %")},
          {QStringLiteral("V_USUARIO"), QStringLiteral("Usuário"), 110},
          {QStringLiteral("DHMEDICAO"), QStringLiteral("Realizado em"), 130}},
         true},
        {QStringLiteral("TdmWQM_automaticoGCO"), QStringLiteral("TFWQM_automaticoGCO"),
         QStringLiteral("Medidores automáticos - GCO"), 43, &TPkgwqm::Medicaogco, QStringLiteral("Calcular/Recalcular Período"),
         false, QString(), QString(),
         {{QStringLiteral("CODINTERNO"), QStringLiteral("Código"), 70},
          {QStringLiteral("NOMEABRANGENCIA"), QStringLiteral("Descrição"), 300},
          {QStringLiteral("V_USUARIO"), QStringLiteral("Lançado por"), 110},
          {QStringLiteral("DHMEDICAO"), QStringLiteral("Lançado em"), 130},
          {QStringLiteral("V_MEDIDOR01"), QStringLiteral("Resultado"), 120, LsDinheiro},
          {QStringLiteral("V_MEDIDOR02"), QStringLiteral("Faturamento Líquido"), 130, LsDinheiro},
          {QStringLiteral("V_MEDICAO"), QStringLiteral("Indicador"), 90, QString(), true}}},
        {QStringLiteral("TdmWQM_automaticoTrab"), QStringLiteral("TFWQM_automaticoTrab"),
         QStringLiteral("Medidores automáticos - Causas Trabalhistas"), 44, &TPkgwqm::Medicaotrabalhista,
         QStringLiteral("Calcular/Recalcular Período"), false, QStringLiteral("V_INDICADOR"), QStringLiteral("V_NOMEINDICADOR"),
         {{QStringLiteral("CODINTERNO"), QStringLiteral("Código"), 70},
          {QStringLiteral("NOMEABRANGENCIA"), QStringLiteral("Descrição"), 300},
          {QStringLiteral("MEDICAO"), QStringLiteral("Valor"), 120, LsDinheiro},
          {QStringLiteral("V_MEDICAO"), QStringLiteral("Medição"), 120, QString(), true},
          {QStringLiteral("V_USUARIO"), QStringLiteral("Lançado por"), 110},
          {QStringLiteral("DHMEDICAO"), QStringLiteral("Lançado em"), 130}}},
    };
    return LaAutomaticos;
}

// Finds a screen by its exact class name, case included. An unknown name counts as a programming
// error, hence logic_error. The reference points into the static list and stays valid after the
// call.
const TAutomatico &Automatico(const QString &psClasse)
{
    for (const TAutomatico &LAutomatico : Automaticos())
        if (LAutomatico.sClasse == psClasse)
            return LAutomatico;
    throw std::logic_error("not a computed measurement: " + psClasse.toStdString());
}

}  // namespace WQMMedicao
