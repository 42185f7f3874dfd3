#pragma once

#include "FORMBaseImporta.h"

#include <QPointer>

class TdmFIN_Titulo;

// "Importar rateio": the accounting rows of the title being edited from a spreadsheet (cost
// centre by its code, ledger account by structure or reduced code, classification by
// structure, value). Each row is looked up as it is read; the rows join "Dados Contábeis"
// when the run is kept, and are stored with the title.
class TFSPAG_Titulo_Importa : public T_FormImporta {
    Q_OBJECT
public:
    TFSPAG_Titulo_Importa(TdmFIN_Titulo *poTitulo, QWidget *pPai = nullptr);

protected:
    void DefineCampos() override;
    void AntesProcessar() override;
    void ProcessaLinha() override;
    void FinalizaImportacao() override;

private:
    struct TLinha {
        QVariant vCodCCusto, sCCusto, vCodPlanoConta, sContaContabil, vCodClassificacao, sClassificacao, vValor;
    };
    QPointer<TdmFIN_Titulo> FoTitulo;
    QList<TLinha> FaLinhas;
};
