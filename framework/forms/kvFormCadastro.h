#pragma once

#include <QDialog>

#include <functional>

#include "kvTypes.h"

class QAction;
class QFormLayout;
class QPushButton;
class TkvFonteDados;
class TkvGridDBTableView;
class TkvOracleDataSet;

// A modal edit dialog for one row of its caller's dataset (or data source) that saves, deletes
// or cancels by itself. The descendant places its controls in the group liDados (LayoutDados)
// and binds them to dsTemp. A caption holding "%s" gets the action's word; a dialog that
// names the kind of row it edits (SetNomeObjeto) is captioned "Inclusão de …", "Alteração de
// …", "Exclusão de …" or "Consulta de …".
class TFkvFormCadastro : public QDialog {
    Q_OBJECT
public:
    explicit TFkvFormCadastro(QWidget *pPai = nullptr);

    // Edits the current row of poDataSet (a new one for tacIncluir); whether anything was saved
    // or deleted. A dialog that ends otherwise cancels the pending change.
    template <class T>
    static bool Execute(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet, TkvGridDBTableView *AView = nullptr)
    {
        return Executa(new T, AAcao, ADataSet, AView, false);
    }
    // The same on the dataset of a data source, Excluir left as the descendant set it.
    template <class T>
    static bool Execute(TkvTipoAcaoCadastro AAcao, TkvFonteDados *ADataSource, TkvGridDBTableView *AView = nullptr);

    bool Alterado() const { return FAlterado; }
    // The kind of row, as a name that starts with a capital ("Assunto de pendência").
    void SetNomeObjeto(const QString &psNome) { FsNomeObjeto = psNome; }
    TkvTipoAcaoCadastro Acao() const { return FAcao; }
    QFormLayout *LayoutDados() const { return FpLayoutDados; }

    QWidget *liDados;
    QPushButton *buExcluir;
    QPushButton *buGravar;
    QPushButton *buCancelar;
    QAction *acExcluir;
    QAction *acGravar;
    QAction *acCancelar;
    QAction *acRetornar;
    TkvFonteDados *dsTemp;

protected:
    virtual void AcaoCancelar() {}
    virtual void AcaoExcluir();
    virtual void AcaoGravar();
    virtual void AtribuirDataSet(TkvOracleDataSet *ADataSet);
    virtual void ProcedimentosIniciais();
    // Posts (only, in cached-update mode), or saves and commits; true closes with result 1.
    // A failed save is reported and keeps the dialog open with what was typed.
    virtual bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit);
    virtual bool VerificarValorDuplicado(const QString &ACampoFind, const QString &ACampoDisplay, QString &AMsgError);

    // Closing with pending changes asks whether to save them first.
    void done(int piResultado) override;
    void keyPressEvent(QKeyEvent *pEvento) override;

    TkvTipoAcaoCadastro FAcao = tacConsultar;
    TkvOracleDataSet *FDataSet = nullptr;
    bool FAlterado = false;
    TkvGridDBTableView *FView = nullptr;

private:
    static bool Executa(TFkvFormCadastro *poForm, TkvTipoAcaoCadastro peAcao, TkvOracleDataSet *poDataSet,
                        TkvGridDBTableView *poView, bool pbFonte);
    // The dataset the dialog works on: FDataSet, or dsTemp's.
    TkvOracleDataSet *DataSetTemp() const;

    QFormLayout *FpLayoutDados;
    QString FsNomeObjeto;
    bool FbFonte = false;
};

TkvOracleDataSet *kvDataSetDaFonte(TkvFonteDados *poFonte);

template <class T>
bool TFkvFormCadastro::Execute(TkvTipoAcaoCadastro AAcao, TkvFonteDados *ADataSource, TkvGridDBTableView *AView)
{
    return Executa(new T, AAcao, kvDataSetDaFonte(ADataSource), AView, true);
}
