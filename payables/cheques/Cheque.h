#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

#include <QVariant>

#include <functional>
#include <memory>

class TPkgfin;
class TkvComboBoxLookup;

// "Cadastro de Cheques": the cheques of one checking account of the company (vw_fin_cheque),
// created in sequences ("Inclusão de Lote de Cheques"), filled by hand while blank, cancelled
// and reactivated through PKGFIN.
class TdmSPAG_Cheque : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmSPAG_Cheque(QObject *AOwner = nullptr);
    ~TdmSPAG_Cheque() override;

    // The account whose cheques the list shows (null until a filter).
    QVariant FaCodConta;
    std::unique_ptr<TPkgfin> oPKG;

    void Inserir() override;
    void Editar() override;
    void CancelarCheque();
    void ReativarCheque();

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    void Aplica(QChar pcAcao, bool &pbAplicado, QString &psRowid);
    QVariant Campo(const char *psCampo) const;
    QString TituloMensagemTela() const;
    bool FbSequencia = false;
};

class TFSPAG_Cheque : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFSPAG_Cheque(QObject *poDono);
    void AplicaFiltroEmpresa() override;
    QString ValidarFiltro() override;

    TkvComboBoxLookup *edCodConta;
    QAction *acCancelarCheque;
    QAction *acReativarCheque;
};
