#pragma once

#include <QHash>
#include <QPointer>
#include <functional>
#include <map>
#include <QTreeView>
#include <vector>

#include "kvPainelProcura.h"
#include "kvRodapeGrade.h"

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;
class TkvCabecalhoBandas;
class TkvCabecalhoFiltro;
class TkvModeloGrade;
class TkvOracleDataSet;
class TkvPopupFiltro;

// The list view of every search screen: the dataset's rows (grouped when asked), a
// navigator with the refresh button and the custom record buttons bound to the form's
// actions, the change-log / attachment / follow-up buttons offered by the dictionary, an
// incremental-search column picked by clicking a header, double-click to edit, a filter
// button on every column header and a find panel (Ctrl+F).
// A column as a module or the data dictionary declares it.
struct TkvColunaGrade {
    QString sCampo;
    QString sTitulo;
    int iLargura = 0;    // 0: as the grid sizes it
    bool bVisivel = true;
    QString sMascara;    // display mask of a numeric column (TkvModeloGrade::SetMascara)
};

class TkvGridDBTableView : public QTreeView {
    Q_OBJECT
public:
    // Navigator buttons by their index.
    enum { CiAtualizar = 12, CiIncluir = 16, CiAlterar, CiExcluir, CiConsultar, CiExportar, CiLog, CiAnexos, CiFollowup };

    explicit TkvGridDBTableView(QWidget *pPai = nullptr);
    ~TkvGridDBTableView() override;

    void SetDataSet(TkvOracleDataSet *poDataSet);
    TkvOracleDataSet *DataSet() const;
    TkvModeloGrade *Modelo() const { return FpModelo; }
    // The bar under the grid; the form places it.
    QWidget *Navegador() const { return FpNavegador; }
    // The footer row of summaries, to be placed between the grid and the navigator; it
    // shows once summaries are defined on it. Saved layouts do not carry summaries.
    TkvRodapeGrade *Rodape() const { return FpRodape; }
    // The find panel, to be placed above the grid; hidden until opened.
    TkvPainelProcura *PainelProcura() const { return FpPainelProcura; }
    QAction *AcaoProcurar() const { return FpAcaoProcurar; }
    QToolButton *BotaoNavegador(int piIndice) const;

    QAction *AcaoIncluir = nullptr;
    QAction *AcaoAlterar = nullptr;
    QAction *AcaoExcluir = nullptr;
    QAction *AcaoConsultar = nullptr;
    // When set, the export button runs it instead of the export dialog.
    QAction *AcaoExportar = nullptr;
    bool SomenteLeitura() const { return FbSomenteLeitura; }
    void SetSomenteLeitura(bool pb);
    const QString &TabelaBase() const { return FsTabelaBase; }
    const QString &CampoChave() const { return FsCampoChave; }

    // The dialogs behind the export, change-log, attachment and follow-up buttons install
    // themselves by button index; a button without one says the option is not available.
    using TDialogoGrade = std::function<void(TkvGridDBTableView &)>;
    static void DefineDialogo(int piIndice, TDialogoGrade pfDialogo);

    void AtualizaControles();
    void ValidaControles();
    void defineColunaProcuraPadrao();
    int ColunaProcura() const { return FiColunaProcura; }
    void SetColunaProcura(int piColuna);

    // Grouping by a column of the dataset (by field name); empty removes it.
    void AgrupaPor(const QString &psCampo);
    QString CampoAgrupado() const;
    int Coluna(const QString &psCampo) const;
    QString CampoDaColuna(int piColuna) const;

    // Saved layout: columns (order, width, visibility), sorting and grouping, in INI form.
    // Columns the file names but the dataset lacks stay hidden; restoring false when the
    // file does not exist.
    bool RestauraLayout(const QString &psArquivo);
    void GravaLayout(const QString &psArquivo) const;
    void MostraTodasColunas();
    // Captions, widths and visibility of the columns named; the others are hidden. Without
    // declarations every column but the row id shows under its field name.
    void DefineColunas(const QList<TkvColunaGrade> &paColunas);
    // Display mask of a numeric field ("#,##0.00", "0"; empty for the default), kept when
    // the query reopens.
    void DefineMascara(const QString &psCampo, const QString &psMascara);

    // The filter popup of a column, open under its header (null for no column).
    TkvPopupFiltro *AbreFiltroColuna(int piColuna);
    // Removes the filters of every column and closes the find panel.
    void LimpaFiltros();

    // Keys (as text) of the selected data rows, in grid order.
    QStringList ChavesSelecionadas(const QString &psCampo) const;
    int LinhasSelecionadas() const;
    // While a refill runs, the row layout waits for the first paint or question after it:
    // the header's reset, the current row and the columns would each lay out every row.
    void AdiaLayout(bool pbAdiar) { FiAdiaLayout += pbAdiar ? 1 : -1; }
    // Selection check boxes on the rows, the group rows and the header (in the first visible
    // column); a click on a box adds or removes its rows without touching the others.
    void SetCaixasSelecao(bool pb);
    bool CaixasSelecao() const { return FbCaixasSelecao; }
    // A field shown on a line of its own under each record's cells, across the row (its
    // column itself is hidden); empty for none.
    void SetCampoPrevia(const QString &psCampo);
    const QString &CampoPrevia() const { return FsCampoPrevia; }
    // Group rows and group footers, which are no records, keep the grid's own delegate
    // whatever delegate their column has.
    QAbstractItemDelegate *itemDelegateForIndex(const QModelIndex &pIndice) const override;

signals:
    void RegistroFocadoMudou();
    void BotaoNavegadorClicado(int piIndice);

protected:
    // For a descendant with a header of its own, installed before the header is set up.
    TkvGridDBTableView(QWidget *pPai, TkvCabecalhoFiltro *poCabecalho);

    void currentChanged(const QModelIndex &pAtual, const QModelIndex &pAnterior) override;
    void mouseDoubleClickEvent(QMouseEvent *pEvento) override;
    void keyboardSearch(const QString &psTexto) override;
    void doItemsLayout() override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent *pEvento) override;
    void mouseReleaseEvent(QMouseEvent *pEvento) override;
    void drawRow(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override;

    // Ways in which the banded view differs: read-only is read at the next refresh, and the
    // change-log, attachment and follow-up buttons stay enabled on an empty list.
    bool FbLeituraImediata = true;
    bool FbDicionarioSoComLinhas = true;

private:
    void CliqueNavegador(int piIndice);
    static std::map<int, TDialogoGrade> &Dialogos();
    void SincronizaLinhaAtual(int piLinha);
    void CabecalhoClicado(int piColuna);
    void AtualizaMarcacao();
    bool NaCaixaSelecao(const QPoint &pPonto, QModelIndex *pIndice) const;
    void MenuCabecalho(const QPoint &pPonto);
    void Procura(const QString &psTexto);
    // After every rebuild of the rows: group rows span the row and all groups are open.
    void AjustaGrupos();
    // Masks by field, and date and date-time columns widened once to show their whole value.
    void AjustaColunas();
    // The width that shows a whole value of the column: a date's or a date and time's; 0 for
    // the others.
    int LarguraMinima(int piColuna) const;
    // The column a row takes the focus on: the current one while shown, else the first shown.
    int ColunaFoco() const;

    TkvModeloGrade *FpModelo = nullptr;
    QWidget *FpNavegador;
    QLabel *FpInfo;
    QPointer<TkvRodapeGrade> FpRodape;    // the form that placed it may delete it first
    QPointer<TkvPainelProcura> FpPainelProcura;    // likewise
    QAction *FpAcaoProcurar;
    std::vector<QToolButton *> FaBotoes;    // by index; null for the hidden standard ones
    bool FbSomenteLeitura = false;
    QString FsTabelaBase;
    QString FsCampoChave;
    bool FbMostraLog = false;
    bool FbMostraDoc = false;
    bool FbMostraFup = false;
    int FiColunaProcura = -1;
    bool FbSincronizando = false;
    int FiAdiaLayout = 0;
    bool FbCaixasSelecao = false;
    bool FbMarcando = false;    // the press was on a box: its release is not a click on the row
    QCheckBox *FpMarcaTodos;
    QString FsCampoPrevia;
    QHash<QString, QString> FaMascaras;    // by field, upper case
    QStringList FaCamposAjustados;    // the fields of the last AjustaColunas
};

// A band over neighbouring columns, named by their fields.
struct TkvBandaGrade {
    QString sTitulo;
    QStringList aCampos;
};

// The grid view with bands: the same navigator and behaviour, a two-row header (bands over
// their columns) and automatic column widths by default.
class TkvGridDBBandedTableView : public TkvGridDBTableView {
    Q_OBJECT
public:
    explicit TkvGridDBBandedTableView(QWidget *pPai = nullptr);

    void DefineBandas(const QList<TkvBandaGrade> &paBandas);
    const QList<TkvBandaGrade> &Bandas() const { return FaBandas; }
    // Band of a field, -1 when it belongs to none.
    int BandaDoCampo(const QString &psCampo) const;
    TkvCabecalhoBandas *Cabecalho() const { return FpCabecalho; }

private:
    TkvCabecalhoBandas *FpCabecalho;
    QList<TkvBandaGrade> FaBandas;
};
