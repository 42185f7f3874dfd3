#pragma once

#include "FORMBase.h"

#include <functional>

class QHBoxLayout;
class TkvBotaoRelatorio;

// Base of the read-only record sheets: a modal window that shows everything about one record,
// with a report button for its printed forms. Each sheet is a descendant that loads its data
// for the record's id (CarregaFicha) and places it in the group GrupoCadastro().
class T_FormFicha : public T_FormBasico {
    Q_OBJECT
public:
    explicit T_FormFicha(QWidget *pPai = nullptr);

    // Shows the sheet of record piID: created from the class, loaded under the wait dialog
    // ("Preparando visualização da ficha"), then shown modally until closed; it frees itself.
    // A load that raises reaches the application's error handler and shows no sheet.
    template <class T>
    static void MostraFicha(int piID)
    {
        MostraFicha([] { return new T; }, piID);
    }
    static void MostraFicha(const std::function<T_FormFicha *()> &pfCria, int piID);

    int ID() const { return FiID; }
    QWidget *GrupoCadastro() const { return dxLayoutControlCadastroGroupCadastro; }
    QHBoxLayout *LayoutCadastro() const { return FpLayoutCadastro; }

    // How a report chosen on a sheet is shown (the main data module installs its viewer; only
    // the owner that installed it removes it).
    using TVisualizaRelatorio = std::function<void(int piCodRelatorio)>;
    static void DefineVisualizaRelatorio(const void *pDono, TVisualizaRelatorio pfVisualiza);
    static void RemoveVisualizaRelatorio(const void *pDono);

    TkvBotaoRelatorio *const bbrelatorio;

protected:
    // Loads the record FiID into the sheet; empty here.
    virtual void CarregaFicha() {}
    void showEvent(QShowEvent *pEvento) override;

    int FiID = 0;

private:
    QWidget *dxLayoutControlCadastroGroupCadastro;
    QHBoxLayout *FpLayoutCadastro;
};
