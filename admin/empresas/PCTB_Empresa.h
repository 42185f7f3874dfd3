#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvTypes.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <memory>

class QCheckBox;
class TPkgpessoa;
class TdmGXR_SubEditorPessoa;
class TdmGXR_Documentos;
class TdmGXR_telefone;
class TkvOracleDataSet;

// "Empresas": the companies of the group, each a person whose code is the company code, with
// the person's lists (sub-editors) and the company's own details. Saving a company is one
// transaction: EMPRESACAD, the person's lists, then the cached details (parameters, billing
// types, regime, taxes, issuers, logo); when any part is refused all is rolled back and every
// list keeps its rows. The shareholder structure, its partners, the accounting events and the
// responsible persons of a stored company are written (and committed) by their own dialogs.
class TdmPCTB_Empresa : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPCTB_Empresa(QObject *AOwner = nullptr);
    ~TdmPCTB_Empresa() override;

    TkvOracleDataSet *QLogo;
    TkvOracleDataSet *QResponsavel;
    TkvOracleDataSet *QQuadro;
    TkvOracleDataSet *QSocio;
    TkvOracleDataSet *QNF;
    TkvOracleDataSet *QRegime;
    TkvOracleDataSet *QImposto;
    TkvOracleDataSet *QEvento;
    TkvOracleDataSet *QParametro;
    TkvOracleDataSet *QEmissor;
    TkvOracleDataSet *QHistFiscal;

    // The person lists of the company being edited (created by its edit form) and of the
    // responsible person being edited (created by the responsible dialog); applied with the
    // record they belong to.
    QList<QPointer<TdmGXR_SubEditorPessoa>> FaSubEditores;
    QPointer<TdmGXR_telefone> FpTelefoneResponsavel;
    QPointer<TdmGXR_Documentos> FpDocumentosResponsavel;

    // Whether a company's person has the document (digits compared).
    bool EmpresaExiste(const QString &ADocumento);
    // Fills the new company from the person with that document, or else from the CNPJ lookup
    // (name, trade name, one commercial address, the main activity as document 16).
    void LerDadosOutraPessoa(const QString &psCNPJ);

    void ParametroEditar(TkvTipoAcaoCadastro peAcao);
    void NFEditar(TkvTipoAcaoCadastro peAcao);
    void RegimeEditar(TkvTipoAcaoCadastro peAcao);
    void SociosAcao(TkvTipoAcaoCadastro peAcao);
    void ImpostoEditar();
    void EventoCtbEditar();
    void QuadroIncluir();
    void QuadroExcluir();
    void EmissorEditar(TkvTipoAcaoCadastro peAcao);
    void ResponsavelEditar(TkvTipoAcaoCadastro peAcao);
    // Replaces (or, with empty bytes, removes) the cached logo.
    void DefineLogo(const QByteArray &pLogo, const QString &psArquivo);

    // The details of the current company (the partners follow the focused structure).
    void AbreDetalhes();
    void AbreSocios();
    void FechaDetalhes();
    // The current company's code (-1 for a new one).
    QVariant CodEmpresaAtual() const;
    // The session's commit went through: the cached details take their written rows.
    void ConfirmaDetalhes();
    TPkgpessoa &Pacote() { return *FpPacote; }

protected:
    void PreencheParametros() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;
    void AjustaFormEdicao() override;

private:
    void GravaEmpresa(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
    QList<TkvOracleDataSet *> DetalhesEmCache() const;

    std::unique_ptr<TPkgpessoa> FpPacote;
    // The code of the company whose cached details are being written.
    QVariant FvCodGravando;
};
extern TdmPCTB_Empresa *dmPCTB_Empresa;

// The list of companies; "Carregar Logos" adds each logo to the list.
class TFPCTB_Empresa : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPCTB_Empresa(QObject *poDono);
    QCheckBox *ckCarregaLogo;

protected:
    bool PermiteIncluir() override;
};
