#include "GXR_Atualizacao.h"

// Until the check is built, every installation is up to date.
TGXRSituacaoAtualizacao TdmGXR_Atualizacao::VerificaAtualizacaoApp(const QString &) { return gxr_tpAtualizado; }

bool TdmGXR_Atualizacao::IniciaAtualizador() { return false; }
