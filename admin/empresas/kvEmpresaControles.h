#pragma once

class TkvDateEdit;
class TkvTextEdit;

// The edit controls the company screens make over and over, named for the tests.
namespace kvEmpresaControles {

// A text of at most piTamanho characters (0: no limit).
TkvTextEdit *Texto(const char *psNome, int piTamanho, bool pbPodeVazio);
TkvDateEdit *Data(const char *psNome, bool pbPodeVazio);

}  // namespace kvEmpresaControles
