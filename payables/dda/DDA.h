#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

#include <memory>

class QLineEdit;
class QToolButton;
class TPkgfin;
class TkvComboBoxLookup;

// "Varredura DDA": a DDA file of the bank read into a lot of the chosen account (each file
// once per account: the same file again shows its lot), its slips matched to open instalments
// by the database or by hand, and the lot applied.
class TdmPAGA_DDA : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPAGA_DDA(QObject *AOwner = nullptr);
    ~TdmPAGA_DDA() override;

    // The lot the list shows (-1: none).
    int FiCodLote = -1;
    std::unique_ptr<TPkgfin> oPKG;
    // Open instalments of open titles of one supplier in the module's company.
    TkvOracleDataSet *QBuscaTitulo;

    // Reads the file into a lot of the account, or finds the lot it was read into; the lot's
    // code. Raises before any call when the file cannot be read.
    int ImportaArquivo(const QString &psArquivo, const QVariant &pvConta);
    void Consultar() override;
    void AtribuirManualmente();
    void AplicarLote();
    // Whether the focused item may be looked at / matched by hand.
    bool PodeConsultar() const;
    bool PodeAtribuir() const;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;

private:
    QVariant Campo(const char *psCampo) const;
    QString TituloTela() const;
};

class TFPAGA_DDA : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPAGA_DDA(QObject *poDono);
    void AplicaFiltroEmpresa() override;
    QString ValidarFiltro() override;
    void AtualizaAcoesDDA();

    QLineEdit *edArquivo;
    QToolButton *btArquivo;
    TkvComboBoxLookup *edCodConta;
    QAction *acAtribuirManualmente;
    QAction *acAplicarLote;

private:
    void BuscaArquivo();
};
