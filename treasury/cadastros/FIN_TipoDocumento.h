#pragma once

#include "FIN_Controles.h"
#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"

#include <memory>

class TPkgfin;
class TkvComboBoxLookupCContabil;
class TkvComboBoxLookupConstante;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Tipos de Documentos": what a payable document is, how it is posted to accounting and
// paid. Written by PKGFIN.TIPODOCUMENTOCAD through the module's own wrapper, kept for the
// module's life; nothing comes back into the row: the list is read again after a save.
class TdmFIN_TipoDocumento : public T_dmRegistroFinanceiro {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFIN_TipoDocumento(QObject *AOwner = nullptr);
    ~TdmFIN_TipoDocumento() override;

protected:
    void PreencheParametros() override;

private:
    std::unique_ptr<TPkgfin> FpPkg;
};

class TFFIN_TipoDocumento : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFFIN_TipoDocumento(QObject *poDono);
};

class TFFIN_TipoDocumento_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_TipoDocumento_Cadastro(QObject *poDono);

    TkvTextEdit *edCodTipoDocumento;
    TkvTextEdit *edNomeTipoDocumento;
    TkvComboBoxLookupConstante *edConsTpFavorecido;
    TkvSimNaoComboBoxDB *edConsPermiteRecebimento;
    TkvComboBoxLookupConstante *edConsTipoPagamento;
    TkvSimNaoComboBoxDB *edConsAtivo;
    TkvSimNaoComboBoxDB *edConsPermitePagamento;
    TkvSimNaoComboBoxDB *edConsLivroFiscal;
    TkvSimNaoComboBoxDB *edBoolExigeAnexo;
    TkvComboBoxLookupConstante *edConsTipoDebito;
    TkvComboBoxLookupConstante *edConsCreditoPisCofins;
    TkvComboBoxLookupCContabil *edCodPlanoConta;

    // "Conta contábil:" shown and required unless the posting takes the title's accounts.
    void AplicaTipoDebito();

protected:
    void _preparaTela() override;
};
