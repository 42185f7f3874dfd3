#pragma once

#include "KOVADMTela.h"
#include "kvOutraPessoa.h"

#include <QDateTime>
#include <QPointer>
#include <QVariant>

class TdmGXR_Documentos;
class TdmGXR_Endereco;
class TdmGXR_Internet;
class TdmGXR_Observacao;
class TdmGXR_SubEditorPessoa;
class TdmGXR_telefone;
class TkvOracleDataSet;
struct TkvDadosCNPJ;

// The contact typed in the edit form of a new customer, written after the customer.
struct TkvContatoNovo {
    QString sNome, sDepto, sFuncao, sTpTelefone, sDDD, sTelefone, sRamal, sEmail;
    bool Preenchido() const { return !sNome.trimmed().isEmpty(); }
};

// "Clientes": the customers, each a person with a customer row. Saving is one transaction:
// CADCLIENTE, the person's five lists, the typed contact and the logo; a refusal rolls all
// back and every list keeps its rows. Contacts of a stored customer are written by the
// contact dialog.
class TdmCTCL_Cliente : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Cliente(QObject *AOwner = nullptr);
    ~TdmCTCL_Cliente() override;

    TkvOracleDataSet *QContato;
    TkvOracleDataSet *QFollowUp;
    TkvOracleDataSet *QHistFiscal;

    // The person lists of the customer being edited (created by the edit form).
    QPointer<TdmGXR_Endereco> FoEndereco;
    QPointer<TdmGXR_telefone> FoTelefone;
    QPointer<TdmGXR_Internet> FoInternet;
    QPointer<TdmGXR_Observacao> FoObservacao;
    QPointer<TdmGXR_Documentos> FoDocumentos;
    // The edit form's typed contact, written with the next save.
    TkvContatoNovo FContatoNovo;
    // A document the next edit form of an inclusion starts from (validated at once).
    QString FsDocumentoInicial;

    // "Ativar" / "Inativar" the current customer (asks first); whether it was written.
    bool Ativar();
    bool Desativar();
    // The spreadsheet import of customers.
    void Importar();
    // The batch of documents (modal).
    void Lote();
    // The code of the customer with that document, or of the one included now through the edit
    // form (opened with the document validated); -1 when the inclusion was cancelled.
    static int BuscaOuInclui(const QString &psCPFCNPJ);
    // One line of the batch, a formatted CPF or CNPJ, written and committed alone: what
    // happened ("Incluído: código 1002", "Já é cliente: código 3", ...). Raises with the
    // reason when the line could not be written (nothing of it stays).
    QString IncluiDoLote(const QString &psDocumento, bool pbCompletar);

    // The person who has the typed document (digits compared).
    TkvOutraPessoa LerDadosOutraPessoa(const QString &psDocumento);
    // The code of the current customer (-1 for a new one).
    QVariant CodClienteAtual() const;
    // The code written by the last save.
    int UltimoCodigoGravado() const { return FiUltimoGravado; }
    // Opens the contacts, the follow-up notes and the fiscal history of a person.
    void AbreDetalhes(const QVariant &pvCodigo);
    void FechaDetalhes();
    // The session's commit went through: the lists take their written rows.
    void ConfirmaDetalhes();
    QList<TdmGXR_SubEditorPessoa *> SubEditores() const;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;

private:
    // The address, phone and e-mail of a CNPJ lookup, as the person's first rows.
    void GravaDaConsulta(int piCodigo, const TkvDadosCNPJ &C);
    bool MudaSituacao(bool pbAtivar);
    void GravaCliente(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
    int FiUltimoGravado = -1;
};
extern TdmCTCL_Cliente *dmCTCL_Cliente;
