#pragma once
// The steps of a reimbursement or advance request (RDA): which one the list offers for a
// request's state and type, the access code each needs, and what the edit form leaves open.
// The server checks the same again; these only decide what is shown.
#include <QString>

namespace kvRDARegras {

constexpr int TipoAdiantamento = 470;
constexpr int TipoReembolso = 471;

enum class TPasso { Cancelar, LiberarAdiantamento, FinalizarPrestConta, AprovarGastos, ReprovarGastos, LiberarFinanceiro };

// The access code (menu entry) the step needs; 0 when it needs none but the module's.
int Acesso(TPasso pPasso);
// The step is offered for a request in piEstado of type piTipo.
bool Habilitado(TPasso pPasso, int piEstado, int piTipo);

// The edit form: employee and "Referente a" are read-only above 482, or above 480 for a
// reimbursement; the advance's value and due date from 482 on; the items are shown from 482
// and written only in 482 (never when viewing).
bool FuncionarioSomenteLeitura(int piEstado, int piTipo);
bool AdiantamentoSomenteLeitura(int piEstado);
bool ItensVisiveis(int piEstado);
bool ItensSomenteLeitura(int piEstado, bool pbConsultando);

}  // namespace kvRDARegras
