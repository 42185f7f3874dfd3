/*
 * Keeps the installed wait dialog and error box in two process-wide pointers and routes the static
 * calls to them, with a plain fallback while a pointer is null.
 */
#include "kvServicosDados.h"

#include <QtGlobal>

namespace {
// Neither object is owned or deleted here, so an installed one must outlive its use or be replaced
// through Instala, which accepts null.
IkvAguarde *GpAguarde = nullptr;
IkvMensagemErro *GpMensagem = nullptr;
}  // namespace

void IkvAguarde::Instala(IkvAguarde *pAguarde) { GpAguarde = pAguarde; }
IkvAguarde *IkvAguarde::Instalado() { return GpAguarde; }

void IkvAguarde::Executa(const QString &psTitulo, const std::function<void()> &pOperacao,
                         TkvAguardeMotivo peMotivo, bool pbMostrar)
{
    if (GpAguarde)
        GpAguarde->Aguarde(psTitulo, pOperacao, peMotivo, pbMostrar);
    else
        pOperacao();
}

void IkvMensagemErro::Instala(IkvMensagemErro *pMensagem) { GpMensagem = pMensagem; }
IkvMensagemErro *IkvMensagemErro::Instalado() { return GpMensagem; }

void IkvMensagemErro::Mostra(const QString &psTituloJanela, const QString &psCabecalho, const QString &psTexto,
                             const QString &psComplemento)
{
    if (GpMensagem)
        GpMensagem->MensagemErro(psTituloJanela, psCabecalho, psTexto, psComplemento);
    else
        qWarning("%s: %s: %s", qUtf8Printable(psTituloJanela), qUtf8Printable(psCabecalho), qUtf8Printable(psTexto));
}
