#pragma once

#include "FORMBase.h"
#include "kvRelEstiloImpressao.h"
#include "kvOracleDataSet.h"
#include "kvTypes.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <functional>

class IkvControladorPesquisa;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TFkvRelPrevia;
class TkvComboBoxLookupComum;
class TkvFonteDados;
class TkvRotuloItem;

// Base of every record edit form (include, change, delete, view). A descendant places its
// controls in the group "Detalhe do cadastro" (AdicionaItem) and binds them to dsEdicao; the
// controller binds the form to its dataset and action (CriaCadastro) and shows it
// (Apresenta). Gravar validates the controls, posts the row under the wait dialog (the
// dataset's apply event calls the module's package) and commits; a refused row is rolled
// back and stays on screen as typed.
class T_FormCadastro : public T_FormBasico {
    Q_OBJECT
public:
    // Modal results of Apresenta.
    enum { mrGravou = 1, mrCancelou = 2, mrRetornou = 8 };

    explicit T_FormCadastro(QObject *poDono = nullptr);
    ~T_FormCadastro() override;

    void CriaCadastro(IkvControladorPesquisa *poDados, TkvOracleDataSet *poDataSet, TkvTipoAcaoCadastro poTipoAcao,
                      const QString &psNomeObjeto);
    // Prepares the form for its action and shows it modally until it closes; the result
    // (1 saved or deleted, 2 cancelled, 8 returned). The form frees itself afterwards.
    int Apresenta();

    bool Gravou() const { return FbGravou; }
    bool GravouAlgum() const { return FbGravouAlgum; }
    bool Apagou() const { return FbApagou; }
    // A save or delete went through but its commit failed: the dataset holds what the
    // rollback undid, and the list must be read again.
    bool ListaDesatualizada() const { return FbListaDesatualizada; }
    TkvTipoAcaoCadastro TipoAcao() const { return FiTipoAcao; }
    void SetTipoAcao(TkvTipoAcaoCadastro pe) { FiTipoAcao = pe; }
    bool SomenteLeitura() const { return FbSomenteLeitura; }
    void SetSomenteLeitura(bool pb) { FbSomenteLeitura = pb; }
    const QString &NomeObjeto() const { return FsNomeObjeto; }
    const QString &ErroConsistencia() const { return FsErroConsistencia; }
    int ResultadoModal() const { return FiResultado; }
    IkvControladorPesquisa *Dados() const { return oDados; }

    // The group "Detalhe do cadastro" and its layout, where the controls go.
    QGroupBox *GrupoCadastro() const { return dxLayoutControlCadastroGroupCadastro; }
    QVBoxLayout *LayoutCadastro() const { return FpLayoutCadastro; }
    // Whether the group holds no item yet (the dictionary then builds the controls).
    bool GrupoCadastroVazio() const;
    // A captioned item: psCaption beside (or, with pbCaptionEmCima, above) poControle in
    // poLayout. With pbPodeManter the caption may be clicked to carry the value to the next
    // record while "Continuar inserindo" is ticked.
    TkvRotuloItem *AdicionaItem(QFormLayout *poLayout, const QString &psCaption, QWidget *poControle,
                                bool pbPodeManter = false);
    // A new form layout in the group (or in poPai), for AdicionaItem.
    QFormLayout *NovoLayoutItens(QWidget *poPai = nullptr, bool pbCaptionEmCima = false);

    // Puts the current row into edit and counts the edit in its EDITANDO column, if any.
    static void EditaRegistro(TkvOracleDataSet &poDataSet);
    // Opens a lookup of a form on the session of the form's controller poDono.
    static void AbreLookup(TkvComboBoxLookupComum *poLookup, QObject *poDono);

    // The attachments dialog of a record (table, key) behind ActionAnexos, installed from
    // above; without one the action stays hidden.
    using TAbreAnexos = std::function<void(const QString &psTabela, qint64 piPK)>;
    static void DefineAbreAnexos(TAbreAnexos pfAbre);

    // Imprimir: the sheet of the record in a print style: the group "Detalhe do cadastro"
    // with every tab page and group, captions and texts as the controls show them.
    TkvRelDocumento DocumentoFicha(const TkvEstiloImpressao &pEstilo);
    // Opens its preview (freed when closed).
    TFkvRelPrevia *ImprimirFicha();

    TkvFonteDados *dsEdicao;
    QLabel *lbMensagemApagar;
    QPushButton *bbImprimir;
    QCheckBox *_ckContinuarInserindo;
    QCheckBox *_ckContinuarInserindoAtualizar;
    QPushButton *bbAnexos;
    QPushButton *cxButtonExcluir;
    QPushButton *cxButtonGravar;
    QPushButton *cxButtonRetornar;
    QPushButton *cxButtonCancelar;

    QAction *ActionGravar;
    QAction *ActionCancelar;
    QAction *ActionExcluir;
    QAction *ActionRetornar;
    QAction *ActionAnexos;
    QAction *ActionImprimeCadastro;

signals:
    void Fechou();

protected:
    // Validates the form's edit controls; the summary goes to FsErroConsistencia.
    virtual bool ValidaCampos();
    // Decides Gravar for tacOutros.
    virtual bool PodeGravar() { return true; }
    // Called while the form is prepared, after the read-only decision.
    virtual void PreparaCampos() {}
    // Disables the data sources of the form when it closes.
    virtual void LiberaDados();
    virtual void _preparaTela();
    // Posts the edited dataset (the apply event writes it).
    virtual void GravaDados();

    void closeEvent(QCloseEvent *pEvento) override;
    // Closes with a modal result.
    void FechaCom(int piResultado);

    IkvControladorPesquisa *oDados = nullptr;
    QString FsErroConsistencia;
    QWidget *FoControleInicial = nullptr;
    QSet<TkvEstadoDataSet> FaStatusFechar;

private:
    TkvOracleDataSet *DataSet() const;
    // Runs pAcao under the wait dialog and commits; an error is rolled back and shown.
    // Whether it went through.
    bool ExecutaNoBanco(const QString &psAguarde, const std::function<void()> &pAcao);
    // Gravar without closing: whether the row was saved; pbFecha tells whether the form
    // should close now. Without pbPodeContinuar "Continuar inserindo" is not followed.
    bool Grava(bool &pbFecha, bool pbPodeContinuar = true);
    // Cancelar without closing: whether the form should close.
    bool Cancela();
    void ExecutaGravar();
    void ExecutaCancelar();
    void ExecutaExcluir();
    void ExecutaImprimir();
    void AtualizaAcoes();
    void MarcaItensMantidos(bool pbContinuar);
    QList<QPair<QString, QVariant>> ValoresMantidos() const;
    void ContinuaInserindo(const QList<QPair<QString, QVariant>> &paMantidos);
    void Finaliza();

    QVBoxLayout *FpLayoutCadastro;
    QGroupBox *dxLayoutControlCadastroGroupCadastro;
    QList<QPointer<TkvRotuloItem>> FaRotulos;
    bool FbGravou = false;
    bool FbGravouAlgum = false;
    bool FbApagou = false;
    bool FbListaDesatualizada = false;
    TkvTipoAcaoCadastro FiTipoAcao = tacConsultar;
    bool FbSomenteLeitura = false;
    QString FsNomeObjeto;
    int FiResultado = 0;
    bool FbFechando = false;
    bool FbFinalizado = false;
};
