#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class QLineEdit;
class TkvCheckBoxCombo;
class TkvGridDBTableView;
class TkvOracleSession;

// The release tool: the registered programs and the files of each, published as signed
// packages to the maker's bucket for the update check; and the synchronisation of the
// customers' databases.
class TdmVIZI_aplicativo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmVIZI_aplicativo(QObject *AOwner = nullptr);
    ~TdmVIZI_aplicativo() override;

    TkvOracleDataSet *QAplicativo;
    TkvOracleSession *osRemoto;
    TkvOracleDataSet *odsLkConexao;

    // Publishes the file and registers it on the current row of the file list (inserted or
    // changed). A failed upload shows why and registers nothing; false then.
    bool CarregaArquivoApp(const QString &psCaminho);
    // Republishes every file of the current program whose version on disk differs from the
    // registered one (the updater excepted); with confirmation, asks first.
    void AtualizarArquivos(bool pbConfirma);
    void AtualizarTodos();
    // The file edit form on the file list, as insert (0), change (1) or delete (2).
    void EditaArquivo(int piTipo);
    void AtivaSistema(bool pbAtivo);
    // Opens the file list of the program in focus.
    void AbreArquivos();
    // Where the files of the programs lie: Publicacao/PastaProgramas, else this program's.
    static QString PastaProgramas();

    const QString &ErroLeitura() const { return FErroLeitura; }

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void AposAtualizar() override;

private:
    QString FErroLeitura;
    QString FsCaminhoArquivo;
    QString FsVersao;
};

class TFCSIS_aplicativo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCSIS_aplicativo(QObject *poDono);

    TkvCheckBoxCombo *cbSistemasAtivos;
    TkvGridDBTableView *cxGArquivos;
    QAction *acAplicAtivar;
    QAction *acAplicInativar;
    QAction *acAppInserir;
    QAction *acAppEditar;
    QAction *acAppExcluir;
    QAction *acAtualizarArquivo;
    QAction *acAtualizarTodos;
    QAction *acSincronizar;

    // The file list's columns and actions, after it was read.
    void AjustaArquivos();

private:
    void AtualizaAcoesAplicativo();
    TdmVIZI_aplicativo *Modulo() const;
};

// The edit form of one file of a program: its registration, and the local file to publish.
class TFCSIS_aplicativo_cadsis : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCSIS_aplicativo_cadsis(QObject *poDono);
    QLineEdit *edArquivoLocal;

protected:
    void GravaDados() override;
};
