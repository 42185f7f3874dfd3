#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvTypes.h"

class TkvOracleDataSet;

// "Gestão de Documentos": the logged-on user's documents (vw_doc_documento) with their pages
// (QPaginas: each a file in the customer's bucket, folder "documentos") and with whom they
// are shared (QCompart). Writes go through PKGDOC; a page's file is uploaded after its row
// and the row is undone when the store refuses it. Without a document bucket the module
// only lists and shows.
class TdmGXRDocumento : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXRDocumento(QObject *AOwner = nullptr);

    TkvOracleDataSet *QPaginas;
    TkvOracleDataSet *QCompart;

    // Warns and makes the module read-only when no document bucket is configured; run at
    // every activation of the search form.
    void VerificaConfiguracao();
    // The page or sharing dialog for the action (insert, change, delete), then the list
    // read again.
    void PaginasAcao(TkvTipoAcaoCadastro piAcao);
    void CompartAcao(TkvTipoAcaoCadastro piAcao);
    // The details of the document being edited; closing drops them.
    void AbreDetalhes();
    void FechaDetalhes();
    // The focused page's file saved where the user chooses.
    void ExportaPagina();
    // The focused document's key, or 0 for a document not yet saved.
    qint64 DocumentoAtual() const;

    // The warning's texts.
    static const QString CsSemBucket;
    static const QString CsSemBucketTexto;

protected:
    void PreencheParametros() override;
    QList<TkvCampoDicionario> CamposPadrao() const override;

private:
    void GravaPagina(TkvOracleDataSet &poPaginas, QChar pcAcao);
    void AcaoDetalhe(TkvOracleDataSet *poDados, TkvTipoAcaoCadastro piAcao);
};

// The list of documents; every activation checks the module's configuration.
class TFGXRDocumento : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXRDocumento(QObject *poDono);

protected:
    void showEvent(QShowEvent *pEvento) override;
};
