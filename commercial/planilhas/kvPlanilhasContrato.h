#pragma once

#include <QString>
#include <QVariant>

// The rules of the contract sheets' screen that need no widget: which action the focused
// sheet and version allow, whether the pricing takes input, and what the reports receive.
namespace kvPlanilhasContrato {

// Situations of a sheet; 143 marks the list's summary row, whatever its code.
constexpr int CiElaborando = 140;
constexpr int CiAprovada = 141;
constexpr int CiCancelada = 142;
constexpr int CiResumo = 143;
// The code of the summary row and of the simulation version.
constexpr qint64 CiCodigoResumo = 999999;
constexpr int CiVersaoSimulacao = -1;

// What the screen stands on when its actions are evaluated.
struct TEstado {
    bool bPodeEditar = false;      // the module lets the user edit
    bool bListaAberta = false;
    int iSituacaoLista = 0;        // situation of the focused list row (0 without one)
    bool bPlanilhaAberta = false;  // the selected sheet is read
    qint64 iCodigoPlanilha = 0;    // its code; 0 on the summary row (no sheet)
    int iSituacaoPlanilha = 0;
    bool bVersoesAbertas = false;
    bool bTemVersao = false;       // a version is focused
    int iVersao = 0;
    bool bVersaoAtual = false;
    bool bAcessoExcluir = false;   // grant of deleting a sheet
    bool bAcessoRetornar = false;  // grant of returning to the previous version
};

struct THabilitacao {
    bool bAlterar = false;
    bool bExcluirVisivel = false, bExcluir = false;
    bool bAprovar = false;
    bool bNovaVersao = false, bReajuste = false, bSimulacao = false;
    bool bTornarOperacional = false, bCancelarSimulacao = false;
    bool bRetornarVisivel = false, bRetornar = false;
    bool bCopiarComercial = false;
    bool bPrecificacaoEditavel = false;
    bool bDetalhesVisivel = false;
};

THabilitacao Habilita(const TEstado &pEstado);

// The variables the reports ask of the screen (case-blind); an invalid value for any other.
struct TRelatorio {
    QVariant vCodProposta, vCodPlanilha, vCodNota, vCodNotaSimulada;
    int iEmpresa = -1;
};
QVariant VariavelRelatorio(const TRelatorio &pDados, const QString &psNome);

}  // namespace kvPlanilhasContrato
