#pragma once

#include "FORMBasePesquisa.h"

class QCheckBox;
class TdmCTCL_ServicoExtra;

// "Cadastro de Serviços Extras para Faturamento": the extras of a contract; rows without an
// ISS rate in light red. A billed one ("Alterar" and "Excluir" off) is viewed, duplicated and
// its invoice shown.
class TFCTCL_ServicoExtra_Pesquisa : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_ServicoExtra_Pesquisa(QObject *poDono);

    bool PermiteApagar(const QModelIndex &pRegistro) override;

    QCheckBox *cbApenasNaoFaturados;
    QAction *ActionDuplicar;
    QAction *ActionVisualizarDocumento;

private:
    TdmCTCL_ServicoExtra *Modulo() const;
    void AtualizaAcoesExtras();
};
