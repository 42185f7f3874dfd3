#pragma once

#include <QDialog>
#include <QVariant>

#include <functional>

class QPushButton;
class TkvComboBoxLookup;

// "Mudança de Inspetor em lote": the inspector to replace and the one replacing him, both
// from the active inspectors; "Confirmar" only when both are chosen and differ, then the
// callback gets (old, new).
class TFCTCL_Postos_MudaInspetor : public QDialog {
    Q_OBJECT
public:
    using TProcessa = std::function<void(const QVariant &pvAntigo, const QVariant &pvNovo)>;

    explicit TFCTCL_Postos_MudaInspetor(QWidget *poPai = nullptr);

    // Shows the dialog modally (owned by the application) and frees it.
    static void SelecionaMudanca(TProcessa poFuncaoProcessa);
    // Sees each dialog as it opens (tests answer it).
    static void DefineAoAbrir(std::function<void(TFCTCL_Postos_MudaInspetor &)> pfAoAbrir);

    TkvComboBoxLookup *edAntigo;
    TkvComboBoxLookup *edNovo;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

private:
    void AtualizaConfirmar();
    TProcessa FoProcessa;
};
