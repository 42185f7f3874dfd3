#pragma once

#include "kvModeloPivo.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QStandardItemModel;
class QTableView;
class TkvDialogoArquivo;
class TkvListaCamposPivo;
class TkvOracleDataSet;

// A pivot grid over a dataset: the fields' areas above it, the grid (DBPivotGrid), the field
// list beside it, "Detalhar" listing the rows behind the focused cell in the table below and
// "Exportar" writing the grid to a ";"-separated file.
class TkvPivoGrade : public QWidget {
    Q_OBJECT
public:
    explicit TkvPivoGrade(QWidget *poPai = nullptr);
    ~TkvPivoGrade() override;

    QTableView *DBPivotGrid;
    QTableView *tvDetalhe;
    QLabel *lbCampos;
    QAction *acDetalhar;
    QAction *acExportar;
    TkvListaCamposPivo *ListaCampos;

    TkvModeloPivo *Modelo() const { return FpModelo; }
    void DefineCampos(const QList<TkvCampoPivo> &paCampos);
    // Builds the grid from the dataset's rows as they are now.
    void Monta(const TkvOracleDataSet *poDados);
    // Fills the drill-down table with the rows behind the focused cell.
    void Detalha();
    // The dataset's rows behind the drill-down table's rows.
    const QList<int> &LinhasDetalhe() const { return FaLinhasDetalhe; }
    // Writes the grid (headers and cells as shown) to psArquivo; throws when it cannot.
    void Exporta(const QString &psArquivo) const;
    // The file the export writes to; empty to give up. Asks with a file dialog unless set.
    void DefineArquivoExportacao(std::function<QString()> pPergunta) { FpPergunta = std::move(pPergunta); }

private:
    void MostraAreas();
    QString ArquivoExportacao();

    TkvModeloPivo *FpModelo;
    QStandardItemModel *FpDetalhe;
    QList<int> FaLinhasDetalhe;
    std::unique_ptr<TkvDialogoArquivo> FpDialogo;
    std::function<QString()> FpPergunta;
};
