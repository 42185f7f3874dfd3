#pragma once

class QKeyEvent;

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "KOVADBGrid.h"
#include "kvGravacaoPacote.h"

#include <QPointer>
#include <QVariant>

#include <vector>

struct TkvMembroPacote;

// What a sub-editor's write procedure takes for an argument whose field the list does not
// have under the argument's name: another field of the row (sOrigem) or a fixed value.
struct TkvOrigemArgumento {
    const char *sCampo;     // the field name the write path derives from the argument
    const char *sOrigem;    // a field of the list; nullptr for vValor
    QVariant vValor;
};

// A dataset's row as a write procedure reads it, with other sources for some arguments.
class TkvLinhaComOrigens : public IkvLinhaGravacao {
public:
    TkvLinhaComOrigens(TkvOracleDataSet &pDataSet, std::vector<TkvOrigemArgumento> paOrigens)
        : FLinha(pDataSet), FaOrigens(std::move(paOrigens)) {}
    bool Valor(const QString &psCampo, QVariant &pvValor) const override;
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override { FLinha.DefineValor(psCampo, pvValor); }

private:
    TkvLinhaDataSet FLinha;
    std::vector<TkvOrigemArgumento> FaOrigens;
};

// The list form of a sub-editor: its grid is shown inside the host form; the form itself
// stays hidden. A member declares its visible columns (in order) and the yes/no ones.
class TFGXR_ListaPessoa : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_ListaPessoa(QObject *poDono, QList<TkvColunaGrade> paColunas, QStringList pslSimNao = {},
                               QString psProcura = QString());

    // The grid with its navigator, as the host shows it.
    QWidget *PainelGrade() const;
    // Applies the declared columns to the grid (after each open).
    void AjustaColunas();

private:
    QList<TkvColunaGrade> FaColunas;
    QStringList FslSimNao;
    QString FsProcura;
};

// A list of a person (addresses, phones, internet addresses, notes, documents) edited inside
// the edit form of whatever record stands on that person. Every change stays in the cache of
// the list until the host, having written its own record, calls AplicarMudancas with the
// person's code; after the host's commit, ConfirmaMudancas makes the cache the stored state.
class TdmGXR_SubEditorPessoa : public T_dmGeral {
    Q_OBJECT
public:
    explicit TdmGXR_SubEditorPessoa(QObject *AOwner = nullptr);
    ~TdmGXR_SubEditorPessoa() override;

    int CodPessoa() const { return FiCodPessoa; }
    // Sends the cached inserts, changes and deletes through the person package with the
    // owner's code. Raises at the first refused row; the cache keeps every row.
    void AplicarMudancas(int piCodPessoa);
    // After the host's commit: the applied rows (with their new row ids) become the list's.
    void ConfirmaMudancas();
    // Points the list at another person (reopened).
    void AtualizaPessoa(int piCodPessoa);
    TkvGridDBTableView *Grade() const;
    TFGXR_ListaPessoa *FormLista() const;

    void Inserir() override;
    void Editar() override;

protected:
    // Creates the sub-editor of class T through the framework, points it at the person and
    // puts its list into poLocal (a container widget of the host), opened.
    template <typename T>
    static T *Cria(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura)
    {
        T *LpModulo = T_DMBase::Executar<T>(true, QString(), QString());
        if (LpModulo)
            LpModulo->Instala(poLocal, piCodPessoa, pbSomenteLeitura);
        return LpModulo;
    }
    void Instala(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura);

    // A member's declaration, set in its constructor: the list SQL (with :codpessoa), the
    // write procedure and the arguments that take another field or a fixed value.
    void DeclaraLista(const QString &psSQL, const char *psProcedimento, std::vector<TkvOrigemArgumento> paOrigens);
    void PreencheParametros() override;
    void QPesquisaBeforeOpen() override;
    void ExecutaAtualizacao() override;
    // Defaults of a new row (the rows of Adicionar pass through it first).
    virtual void NovoRegistro() {}
    // The default flag of the list (empty: the list has none); a row stored as default
    // clears the flag of the others.
    virtual QString CampoPadrao() const { return QStringLiteral("V_CONSPADRAO"); }
    void PadraoUnico();

    int FiCodPessoa = 0;

private:
    void AplicaLinha(TkvOracleDataSet *poDataSet, QChar pcAcao, bool &pbAplicado, QString &psNovoRowId);

    const TkvMembroPacote *FpMembro = nullptr;
    std::vector<TkvOrigemArgumento> FaOrigens;
    QPointer<QWidget> FpPainel;
};

// The member of PKGPESSOA of that name (upper case).
const TkvMembroPacote &MembroPkgpessoa(const char *psNome);

class QLineEdit;
class TkvComboBoxLookupConstante;
class TkvOracleSession;

// Controls the person forms share.
namespace kvControlesPessoa {
// Typed text turns to upper (or lower) case.
void Maiusculas(QLineEdit *poEdit);
void Minusculas(QLineEdit *poEdit);
// A lookup of the constants of a group (glb_constante) on the session.
TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo, TkvOracleSession *poSessao);
// The session of the controller that owns an edit form.
TkvOracleSession *SessaoDoDono(QObject *poDono);
// Enter moves to the next control as Tab does, except in lists and multi-line texts;
// whether the key was taken.
bool EnterComoTab(QWidget *poJanela, QKeyEvent *poEvento);
}  // namespace kvControlesPessoa
