#pragma once

#include "KOVADMTela.h"

#include <QPointer>
#include <QVariant>

#include <functional>

class QWidget;

// "serviço extra": one-off services billed beside a contract's monthly value, kept per
// contract (ExecuteContrato) or per service order when docked in another screen
// (CriaExtras). A new one takes the customer's default address (the ISS follows the city
// where the service is rendered) and then the host's handler; EXTRACAD derives the gross
// value and the item; a billed one is only viewed and duplicated.
class TdmCTCL_ServicoExtra : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_ServicoExtra(QObject *AOwner = nullptr);

    using TEventoNovoRegistro = std::function<void(TkvOracleDataSet *)>;

    // Opens the extras of a contract (its customer and company) in a screen of their own.
    static TdmCTCL_ServicoExtra *ExecuteContrato(int piContrato, int piCliente, int piIDEmpresa);
    // Docks the list in poLocal of the host's edit form: the module in poOwner is kept while
    // psFiltro stays the same (only the read-only flag follows pbSomenteLeitura), and freed
    // and created anew for another filter.
    static TdmCTCL_ServicoExtra *CriaExtras(T_dmGeral *poPrincipal, TEventoNovoRegistro peNewRecord, QWidget *poLocal,
                                            const QString &psFiltro, bool pbSomenteLeitura, const QVariant &pvIDOS,
                                            QPointer<T_dmGeral> &poOwner);

    // "Duplicar serviço": asks, copies the focused extra (EXTRADUPLICAR) and reads the list
    // again. Whether it was copied.
    bool Duplicar();
    // "Visualizar Documento de Faturamento": the invoice sheet of the focused extra.
    void VisualizarDocumento();
    // Whether the focused row carries an invoice (number).
    bool Faturado() const;
    bool TemNotaFiscal() const;

    bool PermiteInclusao() override;

    int FiContrato = 0;
    int FiCliente = 0;
    int FiIDEmpresa = 0;
    QString FsFiltroMaster;
    QVariant FvIDOS;
    TEventoNovoRegistro FeNewRecord;

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;

private:
    void NovoRegistro(TkvOracleDataSet *poDados);
    // The customer's default address into the row; false when he has none.
    bool CopiaEnderecoPadrao(TkvOracleDataSet *poDados);
};
