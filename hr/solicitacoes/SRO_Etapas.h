#pragma once

#include <QList>
#include <QString>

// The approval stages of the vacancy (PVE) and employee-change (SAFE) requests, without
// widgets: from a status, the action that releases it, the menu right it needs, the status a
// release leads to and the one a rejection leads to; and the texts the screens show around
// them. The server keeps the same table (rhu_solicitacaoetapa) and refuses any other move.
namespace SRO_Etapas {

enum class TTipo { PVE, SAFE };

struct TEtapa {
    int iStatus;          // the status the action releases
    const char *sNome;    // the action's object name
    const char *sTitulo;  // its caption
    int iMenu;            // the menu right that shows it
    int iProximo;         // after a release
    int iReprovado;       // after a rejection
    bool bFinaliza;       // the last stage: its questions say "Finalizar"
};

// The four stages of a kind, in their order.
const QList<TEtapa> &Etapas(TTipo peTipo);
// The stage of a status; nullptr for a status without one (a request that has ended).
const TEtapa *EtapaDoStatus(TTipo peTipo, int piStatus);

QString Sigla(TTipo peTipo);
// "É necessário selecionar ao menos um lançamento para ..." of a stage's list release.
QString AvisoSemSelecao(const TEtapa &pEtapa);
// The question of a list release of the requests paIds.
QString PerguntaLiberacao(TTipo peTipo, const TEtapa &pEtapa, const QList<qint64> &paIds);
// The analysis' warnings and question (piLiberado: 1 releases, 0 rejects).
QString AvisoSemResposta(TTipo peTipo);
QString AvisoSemJustificativa(TTipo peTipo);
QString PerguntaAnalise(TTipo peTipo, int piLiberado, qint64 piId);
// Where the analysis' answer takes the request in status piStatus; 0 when it has no stage.
int StatusDaResposta(TTipo peTipo, int piStatus, int piLiberado);

}  // namespace SRO_Etapas
