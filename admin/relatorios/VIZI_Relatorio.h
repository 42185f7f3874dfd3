#pragma once

#include "KOVADMTela.h"

#include <functional>

// "Relatórios do Sistema": the header rows of the stored reports (vw_glb_relatorio), written
// by PKGGLB.RELATORIOCAD; the focused report's definition is edited in the report designer,
// exported to a file or duplicated with it. The open module is reachable as
// dmVIZI_Relatorio.
class TdmVIZI_Relatorio : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmVIZI_Relatorio(QObject *AOwner = nullptr);
    ~TdmVIZI_Relatorio() override;

    // The focused report's code, 0 on an empty list.
    int RelatorioFocado() const;
    // The designer, in a window of its own.
    void EditarRelatorio();
    // The definition, to a file the user chooses.
    void ExportarFR();
    // A copy of the focused report (PKGGLB.RELATORIODUPLICA), then the list read again.
    void Duplicar();

    static TdmVIZI_Relatorio *dmVIZI_Relatorio;

protected:
    void PreencheParametros() override;

private:
    // Runs pAcao with the focused report; an error is shown as the application shows it.
    void ComRelatorio(const std::function<void(int piRelatorio)> &pAcao);
};
