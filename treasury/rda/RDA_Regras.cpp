/*
 * Holds the rules as plain functions of state and type, with no stored data, so the list and the
 * edit form get the same answer for the same request.
 */
#include "RDA_Regras.h"

namespace kvRDARegras {

int Acesso(TPasso pPasso)
{
    switch (pPasso) {
    case TPasso::Cancelar: return 0;
    case TPasso::LiberarAdiantamento: return 242;
    case TPasso::FinalizarPrestConta: return 236;
    case TPasso::AprovarGastos: return 195;
    case TPasso::ReprovarGastos: return 194;
    case TPasso::LiberarFinanceiro: return 193;
    }
    // Reached only by a value outside the enum; -1 keeps it apart from 0, which means that no
    // extra code is needed.
    return -1;
}

bool Habilitado(TPasso pPasso, int piEstado, int piTipo)
{
    switch (pPasso) {
    case TPasso::Cancelar: return piEstado == 480 || (piEstado == 482 && piTipo == TipoReembolso);
    case TPasso::LiberarAdiantamento: return piEstado == 480;
    case TPasso::FinalizarPrestConta: return piEstado == 482;
    case TPasso::AprovarGastos: return piEstado == 483;
    case TPasso::ReprovarGastos: return piEstado == 483 || piEstado == 484 || piEstado == 486;
    case TPasso::LiberarFinanceiro: return piEstado == 484;
    }
    return false;
}

bool FuncionarioSomenteLeitura(int piEstado, int piTipo)
{
    // In state 481, type 471 is locked and type 470 is still open.
    return piEstado > 482 || (piEstado > 480 && piTipo > TipoAdiantamento);
}

bool AdiantamentoSomenteLeitura(int piEstado) { return piEstado >= 482; }

bool ItensVisiveis(int piEstado) { return piEstado >= 482; }

// The lower bound is not tested here: below 482, ItensVisiveis hides the items.
bool ItensSomenteLeitura(int piEstado, bool pbConsultando) { return pbConsultando || piEstado > 482; }

}  // namespace kvRDARegras
