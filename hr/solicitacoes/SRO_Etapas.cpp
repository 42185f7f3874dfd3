/*
 * Holds the approval steps of the two request types, PVE and SAFE, and words the questions and
 * warnings about them. A request's status picks its step from the type's table, and the step tells
 * which status follows an approval or a refusal. Nothing is stored besides the two constant
 * tables.
 */
#include "SRO_Etapas.h"

namespace SRO_Etapas {

const QList<TEtapa> &Etapas(TTipo peTipo)
{
    // The two numbers before the closing flag are the status after approval and the one after
    // refusal. A PVE refused at the first step goes to 7, at a later one to 8.
    static const QList<TEtapa> LaPVE = {
        {1, "acControleDePostos", "Controle de Postos", 324, 2, 7, false},
        {2, "acGerente", "Libera Gerente", 323, 3, 8, false},
        {3, "acDiretor", "Libera Diretor", 322, 4, 8, false},
        {4, "acFinalizarRH", "Finaliza RH", 321, 5, 8, true}};
    static const QList<TEtapa> LaSAFE = {
        {1, "acControleDePostos", "Controle de Postos", 318, 2, 9, false},
        {2, "acGerente", "Gerente", 317, 3, 6, false},
        {3, "acDiretor", "Diretor", 316, 4, 6, false},
        {4, "acFinalizarRH", "Finalizar RH", 315, 5, 6, true}};
    return peTipo == TTipo::PVE ? LaPVE : LaSAFE;
}

// The pointer leads into a static table, so it stays valid and must not be deleted. A status
// outside the four steps, such as 5, gives null.
const TEtapa *EtapaDoStatus(TTipo peTipo, int piStatus)
{
    for (const TEtapa &LEtapa : Etapas(peTipo))
        if (LEtapa.iStatus == piStatus)
            return &LEtapa;
    return nullptr;
}

QString Sigla(TTipo peTipo) { return peTipo == TTipo::PVE ? QStringLiteral("PVE") : QStringLiteral("SAFE"); }

QString AvisoSemSelecao(const TEtapa &pEtapa)
{
    static const char *const LaFins[] = {"a liberação do controle de postos", "a liberação do gerente",
                                         "a liberação do diretor", "a finalização do RH"};
    // A status outside 1 to 4 is pulled to the nearest end, which keeps the index inside the list.
    return QStringLiteral("É necessário selecionar ao menos um lançamento para ")
           + QString::fromUtf8(LaFins[qBound(1, pEtapa.iStatus, 4) - 1]) + QLatin1Char('.');
}

QString PerguntaLiberacao(TTipo peTipo, const TEtapa &pEtapa, const QList<qint64> &paIds)
{
    const QString LsVerbo = pEtapa.bFinaliza ? QStringLiteral("Finalizar") : QStringLiteral("Liberar");
    // A single request is named by its number; otherwise the text gives the count.
    if (paIds.size() == 1)
        return LsVerbo + QLatin1Char(' ') + Sigla(peTipo) + QStringLiteral(" <b>") + QString::number(paIds.first())
               + QStringLiteral("</b> ?");
    // The PVE is masculine on the screens, the SAFE feminine.
    return peTipo == TTipo::PVE
               ? LsVerbo + QStringLiteral(" os ") + QString::number(paIds.size()) + QStringLiteral(" PVEs selecionados?")
               : LsVerbo + QStringLiteral(" as ") + QString::number(paIds.size()) + QStringLiteral(" SAFEs selecionadas?");
}

QString AvisoSemResposta(TTipo peTipo)
{
    return QStringLiteral("É necessário indicar se libera ou não a ") + Sigla(peTipo);
}

QString AvisoSemJustificativa(TTipo peTipo)
{
    return QStringLiteral("É necessário justificar a reprovação de uma ") + Sigla(peTipo);
}

QString PerguntaAnalise(TTipo peTipo, int piLiberado, qint64 piId)
{
    return QStringLiteral("Confirma <b>") + (piLiberado != 0 ? QStringLiteral("liberação") : QStringLiteral("reprovação"))
           + (peTipo == TTipo::PVE ? QStringLiteral("</b> do PVE <b>") : QStringLiteral("</b> da SAFE <b>"))
           + QString::number(piId) + QStringLiteral("</b>?");
}

// Only an answer of 1 approves. At status 2 a PVE goes to 3 if approved and to 8 if not; an
// unknown status gives 0.
int StatusDaResposta(TTipo peTipo, int piStatus, int piLiberado)
{
    const TEtapa *LpEtapa = EtapaDoStatus(peTipo, piStatus);
    if (!LpEtapa)
        return 0;
    return piLiberado == 1 ? LpEtapa->iProximo : LpEtapa->iReprovado;
}

}  // namespace SRO_Etapas
