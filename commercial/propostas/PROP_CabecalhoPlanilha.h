#pragma once

class QGroupBox;
class QWidget;
class TkvComboBoxLookup;
class TkvOracleDataSet;

// The rules a sheet header's edit form applies as its service and model change, proposal and
// contract sheets alike: the service rendered at the provider's head office collapses the
// address group, a model without staffing hides the union, and only a model priced by an
// attached workbook shows the file's item.
namespace kvCabecalhoPlanilha {

constexpr const char *CsTituloEndereco = "Endereço da prestação do serviço:";
constexpr const char *CsTituloSede = "Serviço será prestado na sede da prestadora";

// The models and unions offered follow the row's service, and the unions its city and state.
void ParametrosModeloESindicato(TkvOracleDataSet *poLinha, TkvComboBoxLookup *poModelo, TkvComboBoxLookup *poSindicato);
// The service's place, from the service chosen (or, before its list is read, the row's
// V_CONSFIXARMATRIZ); whether it is the head office.
bool AplicaServico(TkvComboBoxLookup *poServico, TkvOracleDataSet *poLinha, QGroupBox *poGrupo, QWidget *poEndereco,
                   QWidget *poBotao);
// The model's staffing and formula kind, from the model chosen (or the row's); with
// pbCopiaFormula the row takes the model's formula kind. The union is required only when shown.
void AplicaModelo(TkvComboBoxLookup *poModelo, TkvOracleDataSet *poLinha, bool pbCopiaFormula,
                  TkvComboBoxLookup *poSindicato, QWidget *poArquivo);

}  // namespace kvCabecalhoPlanilha
