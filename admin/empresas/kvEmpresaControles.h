#pragma once

#include <QList>

class TkvDateEdit;
class TkvGridDBTableView;
class TkvTextEdit;
struct TkvColunaGrade;

// The edit controls the company screens make over and over, named for the tests.
namespace kvEmpresaControles {

// A text of at most piTamanho characters (0: no limit).
TkvTextEdit *Texto(const char *psNome, int piTamanho, bool pbPodeVazio);
TkvDateEdit *Data(const char *psNome, bool pbPodeVazio);
// Declares the grid's columns and shows them in the order declared; paSimNao show "Sim"/"Não".
void Colunas(TkvGridDBTableView *poGrade, const QList<TkvColunaGrade> &paColunas,
             std::initializer_list<const char *> paSimNao = {});

}  // namespace kvEmpresaControles
