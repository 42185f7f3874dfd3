#pragma once

#include <functional>

// The record sheet of an entry by its kind (an accounting entry's origin, consLanca, and its
// id). The layer that owns a kind registers how to show it (payables: 4 a payment lot, 8 a
// payable title; billing: 7 and 9 the service invoice); a screen of a lower layer (a contract
// sheet's references, a management report's drill-down, a supplier's balance) opens an entry by
// kind and id without knowing that layer. A kind nobody registered shows nothing.
class TGXRFichaLancamento {
public:
    static constexpr int CiLotePagamento = 4;
    static constexpr int CiNotaFiscal = 7;
    static constexpr int CiTituloPagar = 8;
    static constexpr int CiNotaFiscalServico = 9;

    using TMostra = std::function<void(int piID)>;
    // Registers (or, with an empty function, removes) how kind piTipo is shown.
    static void Registra(int piTipo, TMostra pfMostra);
    static bool Registrado(int piTipo);
    // Shows entry piID of kind piTipo: whether a sheet was opened (an id of 0 or less, or a
    // kind without a sheet, opens none).
    static bool MostraFicha(int piTipo, int piID);
};
