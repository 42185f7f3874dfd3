#pragma once

#include "KOVADBGrid.h"
#include "kvFormCadastro.h"
#include "kvTypes.h"

#include <QGroupBox>

#include <functional>

class QAction;
class QFormLayout;
class TkvFonteDados;
class T_FormCadastro;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvOracleSession;
class T_FormPesquisa;
class QTabWidget;

// The captions of a detail grid's three actions.
struct TkvTextosDetalhe {
    QString sIncluir = QStringLiteral("Incluir");
    QString sAlterar = QStringLiteral("Alterar");
    QString sExcluir = QStringLiteral("Excluir");
};

// A captioned grid of detail rows under a register's list, with its own Incluir, Alterar and
// Excluir (named by the caller) on the grid's navigator; each runs pAcao with its action.
class TkvGradeDetalhe : public QGroupBox {
    Q_OBJECT
public:
    TkvGradeDetalhe(const QString &psTitulo, const char *psNome, const QList<TkvColunaGrade> &paColunas,
                    std::function<void(TkvTipoAcaoCadastro)> pAcao, const TkvTextosDetalhe &pTextos = TkvTextosDetalhe());

    TkvGridDBTableView *Grade() const { return FpGrade; }
    // Binds the rows (null unbinds) and lays the columns out again.
    void SetDataSet(TkvOracleDataSet *poDados);
    // Alterar and Excluir only while a row is focused (and pbPermite).
    void AtualizaAcoes(bool pbPermite = true);

    QAction *acIncluir;
    QAction *acAlterar;
    QAction *acExcluir;

private:
    TkvGridDBTableView *FpGrade;
    QList<TkvColunaGrade> FaColunas;
};

// One captioned control of an edit form or dialog, bound to a field (and, for a lookup, its
// display field).
struct TkvItemCadastro {
    QString sTitulo;
    QWidget *pControle;
    const char *sNome;
    const char *sCampo;
    const char *sCampoMostra = "";
};
// Adds the items to the layout as captioned rows and binds them to the data source.
void kvAdicionaItens(QFormLayout *poLayout, TkvFonteDados *poFonte, std::initializer_list<TkvItemCadastro> paItens);
// The same on an edit form: captions that take part in its validation summary.
void kvAdicionaItensCadastro(T_FormCadastro *poForm, QFormLayout *poLayout, std::initializer_list<TkvItemCadastro> paItens);

// A lookup over psSQL (the naming rule of the lists) and one over the constants of a group (of
// the system's table, or of an area's constants view psView),
// on poSessao (the application's when null), their lists read at once.
TkvComboBoxLookup *kvNovoLookup(const QString &psSQL, TkvOracleSession *poSessao = nullptr);
TkvComboBoxLookupConstante *kvNovoLookupConstante(int piGrupo, TkvOracleSession *poSessao = nullptr,
                                                  const QString &psView = QStringLiteral("GLB_CONSTANTE"));
// The session of a form's controller (poDono implements IkvControladorPesquisa), or null.
TkvOracleSession *kvSessaoDoDono(QObject *poDono);
// Moves a search form's list into the tab psTitulo (at piPosicao) of a new tab widget that
// takes its place.
QTabWidget *kvListaEmAbas(T_FormPesquisa *poForm, const QString &psTitulo, int piPosicao);
// A record action from a view of the list other than its grid (a tree's navigator): Incluir
// when the controller allows it; Alterar and Excluir on the focused row (pbFoco), shown read
// only where the row may not be edited.
class IkvControladorPesquisa;
void kvAcaoRegistro(IkvControladorPesquisa *poDados, bool pbFoco, TkvTipoAcaoCadastro peAcao);
// Shows or hides the form row (caption and all) that holds poControle; whether it is shown.
void kvMostraItem(QWidget *poControle, bool pbMostra);
bool kvItemVisivel(QWidget *poControle);

// Edits a row of poDados in the dialog T; the grid lets go of the rows meanwhile (it would
// paint them while the dialog changes them) and shows them again after. Whether it saved.
template <class T>
bool kvEditaDetalhe(TkvGradeDetalhe *poGrade, TkvTipoAcaoCadastro peAcao, TkvOracleDataSet *poDados)
{
    if (poGrade)
        poGrade->SetDataSet(nullptr);
    const bool LbGravou = TFkvFormCadastro::Execute<T>(peAcao, poDados);
    if (poGrade)
        poGrade->SetDataSet(poDados);
    return LbGravou;
}
