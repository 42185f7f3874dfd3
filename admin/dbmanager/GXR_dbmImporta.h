#pragma once

#include "FORMBaseImporta.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QSpinBox;
class TkvEditorSQL;

// The database manager's spreadsheet loader: the import wizard writing each row into a table
// (committing every N rows), through a package procedure, through the administrator's block,
// or into a new table PROV_TAB1 made from the sheet's columns. Each row is written on its own
// under the wizard's savepoint, so an error lands on its own row; values are always bound.
class TFGXR_dbmImporta : public T_FormImporta {
    Q_OBJECT
public:
    enum TForma { fgTabela = 0, fgProcedimento = 1, fgScript = 2, fgNovaTabela = 3 };

    static TFGXR_dbmImporta *Execute(TkvOracleSession *poSessao);

    TForma Forma() const;
    void SetForma(TForma peForma);
    // Rows of the run kept by a commit (the last ones are committed at the end).
    int Confirmadas() const { return FiConfirmadas; }

    QGroupBox *rgFormaGravacao;
    QButtonGroup *FpFormas;
    QComboBox *edTabelas;
    QSpinBox *edPeriodicidade;
    QComboBox *edPacotes;
    QComboBox *edProcedimentos;
    TkvEditorSQL *edScriptAtualizacao;

protected:
    void DefineCampos() override;
    void AntesProcessar() override;
    void ProcessaLinha() override;
    void FinalizaImportacao() override;

private:
    explicit TFGXR_dbmImporta(TkvOracleSession *poSessao);
    void MontaOpcoes();
    void MostraOpcoes();
    void EscolheTabela();
    void EscolhePacote();
    void EscolheProcedimento();
    void CamposDaTabela(const QString &psTabela);
    void GravaNaTabela();
    void GravaPeloScript();
    QStringList Objetos(const QString &psTipo);

    QStringList FaColunas;       // target columns of the INSERT, in the mapping's order
    QStringList FaTipos;         // and their kinds (DATE, NUMBER, text)
    QString FsInsert;
    QString FsErroPreparo;
    int FiPendentes = 0;
    int FiConfirmadas = 0;
};
