#pragma once

#include "FORMBaseCadastro.h"

#include <functional>

class QAction;
class QSplitter;
class TdmGXRDocumento;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvComboBoxLookupUsuario;
class TkvDateEdit;
class TkvGridDBTableView;
class TkvPainelVisualizador;
class TkvRotuloItem;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// A document: its fields, with whom it is shared, and its pages with the sum of their sizes
// and the viewer beside them ("Visualizar página"); the pages' export button saves the
// focused page's file.
class TFGXRDocumento_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXRDocumento_Cadastro(QObject *poDono);

    TkvTextEdit *edIdDocumento;
    TkvTextEdit *edTitulo;
    TkvTextEdit *edDhCadastro;
    TkvTextEdit *edUsuario;
    TkvComboBoxLookup *edIdCategoria;
    TkvDateEdit *edDtValidade;
    TkvDateEdit *edDtRevisao;
    TkvTextEdit *edNumeroRevisao;
    TkvGridDBTableView *grCompart;
    TkvGridDBTableView *grPaginas;
    QSplitter *spPaginas;
    TkvPainelVisualizador *pnVisualizador;
    QAction *acVisualizar;
    QAction *acExportarPagina;

protected:
    void PreparaCampos() override;
    void LiberaDados() override;

private:
    TkvGridDBTableView *NovaGrade(const char *psNome, const std::function<void(int)> &pfAcao);
    void DefineColunas();
    TdmGXRDocumento *FpModulo = nullptr;
};

// A page: description, the local file ("Procurar arquivo") and, while an existing page is
// changed, whether its file is replaced ("Substitui arquivo:"); the file can be chosen only
// when it is.
class TFGXRDocumento_CadastroPagina : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXRDocumento_CadastroPagina(QObject *poDono);

    TkvTextEdit *edDescricao;
    TkvTextEdit *edArquivoOrigem;
    QAction *acProcurarArquivo;
    TkvSimNaoComboBoxDB *edBoolSubstituirArquivo;
    TkvRotuloItem *lbBoolSubstituirArquivo;

protected:
    void PreparaCampos() override;

private:
    void AtualizaArquivo();
};

// With whom (an active user or group) and why the document is shared.
class TFGXRDocumento_CadastroCompart : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXRDocumento_CadastroCompart(QObject *poDono);

    TkvComboBoxLookupUsuario *edCodUsuario;
    TkvComboBoxLookupConstante *edConsTpCompart;
};
