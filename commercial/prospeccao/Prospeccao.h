#pragma once

#include "KOVADMTela.h"
#include "kvDetalhesCache.h"

#include <QDateTime>
#include <QVariant>

class TkvOracleDataSet;

// "Empresas Prospectadas": companies the sales team works on before they are customers. A
// prospect is saved in one transaction: PROSPECCAOCAD, its key written back, then the contacts,
// services, visits and tags edited in the form's caches, in that order, each under that key;
// a refusal rolls all back and every list keeps its pending rows. Tags are cached too (a new
// prospect has no key before its save). Visits on or before the closing of module 14 are
// history: they are neither changed nor deleted (the server refuses as well).
class TdmPRSP_Prospeccao : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmPRSP_Prospeccao(QObject *AOwner = nullptr);

    // The details of the prospect being edited (cached updates), open while its form shows.
    TkvOracleDataSet *QTelefones;
    TkvOracleDataSet *QServicos;
    TkvOracleDataSet *QRelVisitas;
    TkvOracleDataSet *QMarcadores;

    // The detail dialogs on the focused row: 0 include, 1 change, 2 delete, 3 consult.
    void ContatoAcao(int piAcao);
    void ServicoAcao(int piAcao);
    void VisitaAcao(int piAcao);
    void MarcadorAcao(int piAcao);
    // After the commit: the details take their written rows.
    void ConfirmaDetalhes() { FDetalhes.Confirma(); }

    // The closing date of module 14 of the lowest company (invalid: none).
    QDate DataLimite() const { return FdDataLimite; }
    // Whether the focused visit may still be changed or deleted.
    bool VisitaEditavel() const;
    // The message refusing a visit dated before the closing.
    QString MensagemDataLimite() const;
    // The logged-on user's representative (null: none).
    QVariant Representante() const { return FvRepresentante; }

    // The fill-in of the edited row from its CNPJ/CPF: the server's check first (-1 bad check
    // digits, -2 another prospect holds it: nothing is filled); then a customer with that
    // document (1), else the public lookup (2); 0 when neither knows it.
    enum { dcInvalido = -1, dcDuplicado = -2, dcNaoEncontrado = 0, dcCliente = 1, dcConsulta = 2 };
    int PreencheDocumento();
    static const QString CsMsgDocumentoInvalido;
    static const QString CsMsgDocumentoDuplicado;

    // Merges prospect piCodSai into piCodFica (the server moves its details and projects).
    void Mesclar(int piCodFica, int piCodSai);

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void AdicionaFiltro() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    static TkvTipoAcaoCadastro Acao(int piAcao);
    TkvDetalhesCache FDetalhes{QStringLiteral("CODPROSPECCAO")};
    TkvOracleDataSet *QBuscaCliente;
    QVariant FvRepresentante;
    QDate FdDataLimite;
};
