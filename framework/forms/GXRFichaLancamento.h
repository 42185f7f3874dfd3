#pragma once

#include <functional>

// The record sheet of an entry by its kind. The layer that owns a kind registers how to show
// it (billing: the service invoice, kinds 7 and 9); a screen of a lower layer (a contract
// sheet's references, a management report's drill-down) opens an entry by kind and id
// without knowing that layer. A kind nobody registered shows nothing.
class TGXRFichaLancamento {
public:
    static constexpr int CiNotaFiscal = 7;
    static constexpr int CiNotaFiscalServico = 9;

    using TMostra = std::function<void(int piID)>;
    // Registers (or, with an empty function, removes) how kind piTipo is shown.
    static void Registra(int piTipo, TMostra pfMostra);
    static bool Registrado(int piTipo);
    // Shows entry piID of kind piTipo: whether a sheet was opened (an id of 0 or less, or a
    // kind without a sheet, opens none).
    static bool MostraFicha(int piTipo, int piID);
};
