#pragma once

#include <QWidget>

class QAction;
class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvOracleSession;

// The view browser: the schema's views with their comment, length and text; the comment of a
// view, the script of every comment, and the export of every view with its row count.
class TFViews : public QWidget {
    Q_OBJECT
public:
    static TFViews *Execute(TkvOracleSession *poSessao);

    // Writes Views.txt and Views_Campos.txt into the folder; a view whose count fails gets the
    // error text in place of the count and its time.
    void Exporta(const QString &psPasta);
    // One "COMMENT ON VIEW ... IS '...';" line per view.
    void CriaScriptComentarios(const QString &psArquivo);
    void Comentario();
    void Reabre();

    TkvGridDBTableView *gridViews;
    QAction *acComentario;
    QAction *acScript;
    QAction *acExportar;

private:
    explicit TFViews(TkvOracleSession *poSessao);

    TkvOracleSession *FpSessao;
    TkvOracleDataSet *qViews;
};
