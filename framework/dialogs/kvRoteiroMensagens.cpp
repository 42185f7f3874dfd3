/*
 * Keeps the active script in one global pointer. Each object saves the previous script and
 * restores it when destroyed, so nested scripts must end in reverse order of creation.
 */
#include "kvRoteiroMensagens.h"

namespace {
TkvRoteiroMensagens *GRoteiroAtivo = nullptr;
}  // namespace

TkvRoteiroMensagens::TkvRoteiroMensagens() : FoAnterior(GRoteiroAtivo) { GRoteiroAtivo = this; }

TkvRoteiroMensagens::~TkvRoteiroMensagens() { GRoteiroAtivo = FoAnterior; }

TkvRoteiroMensagens *TkvRoteiroMensagens::Ativo() { return GRoteiroAtivo; }

TkvRoteiroMensagens &TkvRoteiroMensagens::Responde(int piResultado, const QString &psComentario,
                                                   std::function<void(TFkvMensagem &)> pInspetor)
{
    FaRespostas.append({piResultado, psComentario, std::move(pInspetor)});
    return *this;
}
