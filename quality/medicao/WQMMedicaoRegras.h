#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TPkgwqm;

// The widget-free rules of WQM's measurement screens: hours typed as "h:mm", the year of a
// reference, the check of the entry SELECT the database composes, the history SELECT, and
// the table of the four computed measurements.
namespace WQMMedicao {

// The unit code of hours (consFormaMedida), typed and shown as "h:mm".
constexpr int CiHoras = 14;

// Hours as a decimal number: the part before the first ":" is whole hours, the part after it
// minutes ("2:45" is 2.75, "1:30" 1.5); a text without ":" is whole hours ("3" is 3). An empty
// text is null ("4:" is 4). Throws EkvErroDataSet for a text that is no such value.
QVariant HorasDecimais(const QString &psTexto);
// The value a meter's cell sends to the package: hours converted for unit 14, any other
// unit's value unchanged (null stays null).
QVariant ValorMedidor(const QVariant &pvValor, int piFormaMedida);
// A reference is a month "mm/yyyy" (01 to 12) or a bare year "yyyy".
bool ReferenciaValida(const QString &psReferencia);
// The year of a reference: its last four characters.
QString AnoDaReferencia(const QString &psReferencia);
// A month "mm/yyyy" as year * 100 + month; 0 for anything else.
int PeriodoDoMes(const QString &psMes);
// Whether the text is one SELECT and nothing else: no second statement, nothing that may
// write (the database hands the entry grid's SELECT to the program as text).
bool UmSelect(const QString &psSQL);
// The history of a year (bind :ANO): per indicator and scope (a null scope is the
// indicator's total, "TOTAL " + process + " - " + indicator) with a measurement in the year,
// the code and name of the scope, the twelve months JANEIRO … DEZEMBRO, ACUMULADO (the bare
// year) and META, formatted by the indicator's unit. psIndicadores: the condition on the
// indicators "i" (fixed text with binds); pbNomeIndicador adds V_NOMEINDICADOR.
QString SQLHistorico(const QString &psIndicadores, bool pbNomeIndicador);
// The filter lists of the entry screen: the active processes with an active indicator that
// lists the session user (with pbAcessoTotal false, only a manual indicator of company
// piEmpresa); the active manual indicators of a process and company that list him (code,
// name, unit). The numbers are the program's own.
QString SQLProcessosMedicao(bool pbAcessoTotal, int piEmpresa);
QString SQLIndicadoresMedicao(qint64 piProcesso, int piEmpresa);
// The month of the computed measurements of a kind (binds :CONSMEDICAO and :PERIODO): one
// row per stored measurement with its indicator (process - indicator), scope or "TOTAL …",
// value, user and time, meters 1 and 2 (V_MEDIDOR01, V_MEDIDOR02) and the formatted value.
QString SQLMesAutomatico();
// The captions of the history's month columns, in order, by field.
QList<QPair<QString, QString>> MesesHistorico();

// A column of a computed measurement's month grid.
struct TColuna {
    QString sCampo;
    QString sTitulo;
    int iLargura = 0;
    QString sMascara;
    bool bDireita = false;
};

// One of the four computed measurements: its module and form classes, object name, kind of
// indicator, procedure of PKGWQM, calculate action and month grid.
struct TAutomatico {
    QString sClasse;
    QString sForm;
    QString sNomeObjeto;
    int iConsMedicao = 0;
    void (TPkgwqm::*pProcedimento)(const QVariant &) = nullptr;
    QString sAcao;
    // The calculate action also in the grid's "Ações" menu.
    bool bNoMenuAcoes = false;
    // Rows grouped by this field (empty: not grouped), in the month grid and the history.
    QString sAgrupa;
    QString sAgrupaHistorico;
    QList<TColuna> aColunas;
    // The history is a level of the month's grid ("Dados históricos", beneath it) rather than
    // a tab of its own.
    bool bHistoricoNoNivel = false;
};
const QList<TAutomatico> &Automaticos();
// The member of the module class psClasse; throws std::logic_error for any other.
const TAutomatico &Automatico(const QString &psClasse);

}  // namespace WQMMedicao
