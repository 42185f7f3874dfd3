#pragma once

#include <QObject>
#include <QString>

#include <memory>

class IFuncRelParametros;
class TFkvRelPrevia;
class TkvRelMotor;

// The report of one report tab: its own engine, SQL, filter and parameters, so that several
// tabs keep theirs and "Refazer relatório" runs the same report again. It holds the screen's
// parameters object jointly, so it stays valid after the screen that gave it has closed.
class TFGXR_VeRelatorio : public QObject {
    Q_OBJECT
public:
    explicit TFGXR_VeRelatorio(QObject *AOwner = nullptr);
    ~TFGXR_VeRelatorio() override;

    // Loads the report; false (after telling the user) when there is none or it cannot be read.
    bool BuscaRelatorio(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> oFuncPar, const QString &psSQL,
                        const QString &psFiltro);
    // Runs the report; its preview (owned by the caller), or nullptr when it was not produced.
    TFkvRelPrevia *MostraRelatorio(QWidget *poPai = nullptr);
    QString NomeRelatorio() const;

    void RelatorioBeginDoc();
    void RelatorioGetValue(const QString &VarName, QVariant &Value);

    const QString &RelSQL() const { return FsRelSQL; }
    const QString &RelFiltro() const { return FsRelFiltro; }

private:
    std::unique_ptr<TkvRelMotor> Relatorio;
    QString FsRelFiltro;
    QString FsRelSQL;
    std::shared_ptr<IFuncRelParametros> FoFuncPar;
};
