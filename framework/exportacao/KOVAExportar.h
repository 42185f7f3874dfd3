#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

enum tKOVAExportarTipo { ketTodos, ketExcel, ketHTML, ketTXT };

// Called with the full name of the file written.
using tKOVADepoisExportarEvent = std::function<void(const QString &psNomeArquivo)>;

// The one dialog through which a grid is written to a spreadsheet (XLSX), an HTML page or a
// ";"-separated text file. Each class operation creates the dialog for the call.
class TFkovaExportar : public QDialog {
    Q_OBJECT
public:
    // Any kind, the spreadsheet first.
    static void Exportar(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar = {});
    // Spreadsheet only; true when the dialog ended with OK.
    static bool ExportarExcel(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar = {});
    // HTML only, "Abrir arquivo gerado" ticked.
    static void ExportarHTML(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar = {});
    // The grid as a page "relHTML.html" in the working folder, shown in the HTML viewer.
    static void VisualizarHTML(QObject *poGrid);

    // Seams: the program folder that may not receive exports (empty: the executable's), what
    // opens a generated file (the desktop's handler), and a look at each dialog once it shows.
    static void DefinePastaSistema(const QString &psPasta);
    static void DefineAbridor(std::function<void(const QString &)> pfAbre);
    static void DefineObservador(std::function<void(TFkovaExportar &)> pfObservador);

    tKOVAExportarTipo Tipo() const { return FiTipo; }

    QLineEdit *edNomeArquivo;
    QComboBox *edTipoArquivo;
    QLabel *imTipo;
    QCheckBox *cbAbrirArquivo;
    QCheckBox *ckExpandir;
    QCheckBox *cbRetirarFormatacao;
    QPushButton *buOK;
    QPushButton *buCancelar;
    QAction *acAbrir;
    QAction *acOK;
    QAction *acCancelar;

protected:
    void showEvent(QShowEvent *pEvento) override;

private:
    TFkovaExportar(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar, QWidget *poPai);
    int Executa();
    void AtualizaTipo();
    void Abrir();
    void OK();
    // Writes the file; false after an error was reported.
    bool Grava(const QString &psArquivo);

    QObject *FoGrid;
    tKOVAExportarTipo FiTipo = ketTodos;
    tKOVADepoisExportarEvent FoDepoisExportar;
    QFileDialog *oSalvar = nullptr;
};
