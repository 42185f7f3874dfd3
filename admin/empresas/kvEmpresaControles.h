#pragma once

#include <QList>

class QString;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvDateEdit;
class TkvGridDBTableView;
class TkvTextEdit;
struct TkvColunaGrade;

// The edit controls the company screens make over and over, named for the tests.
namespace kvEmpresaControles {

// A text of at most piTamanho characters (0: no limit).
TkvTextEdit *Texto(const char *psNome, int piTamanho, bool pbPodeVazio);
TkvDateEdit *Data(const char *psNome, bool pbPodeVazio);
// A yes/no switch, and a picker over psSQL (the naming rule of the lists).
TkvCheckBox *Opcao(const char *psNome);
TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL);
// Declares the grid's columns and shows them in the order declared; paSimNao show "Sim"/"Não".
void Colunas(TkvGridDBTableView *poGrade, const QList<TkvColunaGrade> &paColunas,
             std::initializer_list<const char *> paSimNao = {});

}  // namespace kvEmpresaControles
