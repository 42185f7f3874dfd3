#pragma once

#include "KOVADMTela.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class TdmGXR_Documentos;
class TdmGXR_Endereco;
class TdmGXR_Internet;
class TdmGXR_SubEditorPessoa;
class TdmGXR_telefone;
class TkvOracleDataSet;
class TPkgrhu;

// "Funcionários": the employees of the companies released to the user, each a person (found
// by CPF) with an employment record. Saving is one transaction: FUNCIONARIOCAD, the person's
// addresses, phones, internet addresses and documents, then the cached dependants; a refusal
// rolls all back and every list keeps its rows. Benefits are written at once; leaves are only
// listed and deleted. The list's delete is "Cancelar" (situation 93); "Demitir" and
// "Reativar funcionário" follow the situation.
class TdmFUNC_Funcionario : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFUNC_Funcionario(QObject *AOwner = nullptr);
    ~TdmFUNC_Funcionario() override;

    TkvOracleDataSet *QBuscaPessoa;
    TkvOracleDataSet *QDependente;
    TkvOracleDataSet *QFoto;
    TkvOracleDataSet *QAfastamento;
    TkvOracleDataSet *QBeneficios;
    // The company a new employee starts with (none: the user chooses it).
    int FiIDEmpresa = 0;
    std::unique_ptr<TPkgrhu> oPKG;
    // The person lists of the open edit form.
    QPointer<TdmGXR_Endereco> FoEndereco;
    QPointer<TdmGXR_telefone> FoTelefone;
    QPointer<TdmGXR_Internet> FoInternet;
    QPointer<TdmGXR_Documentos> FoDocumento;

    // The person with the CPF (digits compared); its code, -1 when none. A person found fills
    // the record's CodPessoa, names and birth date.
    int BuscaPessoa(TkvOracleDataSet &pRegistro, const QString &psCPF);
    // The situation of the focused employee (-1 without one).
    int SituacaoAtual() const;
    QVariant CodFuncionarioAtual() const;

    // The list's actions (each asks first where it cannot be undone).
    void Cancelar();
    void Demitir();
    void Reativar();
    void Importar();

    // The edit form's details: opened for the employee, closed (the person's lists freed)
    // with the form.
    void AbreDetalhes();
    void FechaDetalhes();
    // After the commit: the lists and the dependants take their written rows.
    void ConfirmaDetalhes();
    QList<TdmGXR_SubEditorPessoa *> SubEditores() const;
    // The edit form's detail actions.
    void DependenteAcao(TkvTipoAcaoCadastro peAcao);
    void BeneficioAcao(TkvTipoAcaoCadastro peAcao);
    void ExcluirAfastamento();
    // Whether the user may delete leave periods.
    bool PodeExcluirAfastamento() const;

    void Apagar() override;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;

private:
    void GravaFuncionario(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId);
    QVariant FvCodGravando;
};
extern TdmFUNC_Funcionario *dmFUNC_Funcionario;
