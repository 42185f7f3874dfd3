#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QScrollArea;
class QToolButton;
class TkvFonteDados;
class TkvOracleDataSet;

// Raised by a write that stopped after telling the user why: the card stays as typed and
// nothing more is shown.
class EkvAcaoInterrompida : public std::runtime_error {
public:
    EkvAcaoInterrompida() : std::runtime_error("interrompida") {}
};

// A field of a card: its caption and, for the focused card, the control that edits it
// (none: the value is shown read-only).
struct TkvCampoCartao {
    QString sCampo;
    QString sTitulo;
    std::function<QWidget *()> fEditor;
    QString sCampoMostra;    // a lookup's shown text goes here (TkvFonteDados::Liga)
};

// The rows of a dataset as cards, one per record, under a caption such as
// "Documento [RecordIndex] de [RecordCount]", with a navigator below (first, previous, next,
// last, insert, delete, edit, post, cancel, refresh and the buttons a form adds). The focused
// card holds the editing controls, bound to the dataset; the others show their values. Its
// popup menu lays the cards out as a carousel, one record, one row, one column (the start),
// several rows or several columns. Errors of the navigator's actions go to the application's
// handler, and the dataset keeps the card as typed.
class TkvCartoes : public QWidget {
    Q_OBJECT
public:
    enum TLayout { lyCarrossel, lyRegistroUnico, lyUmaLinha, lyUmaColuna, lyVariasLinhas, lyVariasColunas };
    enum TBotao { nbPrimeiro, nbAnterior, nbProximo, nbUltimo, nbInserir, nbApagar, nbAlterar, nbGravar, nbCancelar,
                  nbAtualizar };

    explicit TkvCartoes(QWidget *pPai = nullptr);

    void SetDataSet(TkvOracleDataSet *poDataSet);
    TkvOracleDataSet *DataSet() const { return FpDataSet; }
    void DefineCampos(const QList<TkvCampoCartao> &paCampos);
    void SetTituloCartao(const QString &psModelo) { FsTituloCartao = psModelo; }
    void SetTextoVazio(const QString &psTexto);
    // Existing records only shown: the controls edit a record that is being inserted.
    void SetEditaSoInserindo(bool pb) { FbSoInserindo = pb; }
    // Whether records may be added (the form knows what a new record belongs to).
    void SetPermiteInserir(bool pb);

    TLayout Layout() const { return FeLayout; }
    void SetLayout(TLayout peLayout);
    static QStringList NomesLayouts();

    QWidget *Navegador() const { return FpNavegador; }
    QToolButton *Botao(TBotao peBotao) const { return FaBotoes[size_t(peBotao)]; }
    // A button of the form's own at the navigator's end.
    QToolButton *AdicionaBotao(const QString &psNome, const QString &psTexto, const std::function<void()> &pfAcao);

    // The cards shown, in layout order, and the focused one (nullptr on an empty list).
    QList<QGroupBox *> Cartoes() const;
    QGroupBox *CartaoAtual() const { return FpAtual; }
    QLabel *RotuloVazio() const { return FpVazio; }
    // The controls of the focused card by field.
    QWidget *Editor(const QString &psCampo) const;

    // The question before a form closes while a record is edited or inserted: Yes posts, No
    // cancels, Cancel keeps the form; whether it may close.
    bool PodeFechar(const QString &psTitulo);
    // Runs the action with the application's error handling; false when it raised.
    bool Executa(const std::function<void()> &pfAcao);

signals:
    // A record was posted or deleted.
    void Gravou();
    void CartaoFocadoMudou();

protected:
    bool eventFilter(QObject *poObjeto, QEvent *pEvento) override;
    void resizeEvent(QResizeEvent *pEvento) override;
    void contextMenuEvent(QContextMenuEvent *pEvento) override;

private:
    void AgendaMontagem();
    void Monta();
    QGroupBox *NovoCartao(int piLinha, bool pbAtual);
    void AtualizaBotoes();
    void Clique(TBotao peBotao);

    QPointer<TkvOracleDataSet> FpDataSet;
    QList<TkvCampoCartao> FaCampos;
    QString FsTituloCartao;
    TLayout FeLayout = lyUmaColuna;
    bool FbSoInserindo = false;
    bool FbPermiteInserir = true;
    bool FbAgendado = false;
    // While an action runs (a lookup may wait for its list in a nested event loop), the cards
    // are not rebuilt under the controls in use: the rebuild waits for the action's end.
    int FiOcupado = 0;
    bool FbPendente = false;
    int FiLinhaMontada = -2;
    QScrollArea *FpRolagem;
    QWidget *FpConteudo = nullptr;
    QLabel *FpVazio;
    QWidget *FpNavegador;
    std::vector<QToolButton *> FaBotoes;
    QGroupBox *FpAtual = nullptr;
    TkvFonteDados *FpFonte = nullptr;
    QList<QMetaObject::Connection> FaConexoes;
};
