#pragma once

#include "kvGeocodificador.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class IkvConsultaCEP;
class QWidget;
class TkvComboBoxLookup;
class TkvFonteDados;
class TkvMapa;
class TkvOracleDataSet;
class TkvTextEdit;

// The controls an address editor hands its core.
struct TkvControlesEndereco {
    TkvTextEdit *edCEP;
    TkvComboBoxLookup *edLogradouroTipo;
    TkvTextEdit *edLogradouro;
    TkvTextEdit *edNumero;
    TkvTextEdit *edComplemento;
    TkvTextEdit *edBairro;
    TkvComboBoxLookup *edUF;
    TkvComboBoxLookup *edCidade;
    QWidget *pCidade;      // the city's item (label and combo)
    QWidget *pItemMapa;    // shown or hidden with the address
    TkvMapa *pMapa;
};

// What the address edit form and the address dialog share: the lists, preparing, the postcode
// lookup that fills the address, the map drawn from stored coordinates or a geocoding search.
class TkvNucleoEndereco : public QObject {
    Q_OBJECT
public:
    enum TkvModo { kvmeCadastro, kvmeDialogo };
    TkvNucleoEndereco(TkvModo peModo, const TkvControlesEndereco &pControles, TkvFonteDados *poFonte,
                      QObject *poDono);
    ~TkvNucleoEndereco() override;

    // The display columns, as each editor builds them.
    std::function<void()> PreencheCamposCompostos;
    // True while the editor closes: the postcode lookup does nothing then.
    std::function<bool()> Fechando;

    // Selects street type, state and city from the row; the dialog reloads the cities first.
    void Prepara();
    // The postcode becomes the one the lookup compares with.
    void SetCEPInicial(const QString &psCEP) { FsCEPInicial = psCEP; }
    // When the focus leaves the postcode.
    void BuscaCEP();
    void AtualizaMapa();
    void RecarregaCidades();

    QString FUltimoEndereco;
    bool FbForcaBusca = false;
    QString FsCEPInicial;
    QList<int> FSearchPins;

protected:
    bool eventFilter(QObject *poObjeto, QEvent *poEvento) override;

private:
    TkvOracleDataSet *DataSet() const;
    QString Campo(const char *psNome) const;
    bool Suprimido() const;
    void Suprime(bool pbSim);
    // Selects the row whose column psColuna equals the value; false when none does.
    static bool Seleciona(TkvComboBoxLookup *poCombo, const QString &psColuna, const QString &psValor);
    void SelecionaCidade(const QString &psTexto, const QStringList &paColunas);
    void AdicionaPino(const QString &psTexto, double pdLatitude, double pdLongitude);
    void LimpaPinos();
    void Respondeu(int piBusca, const TkvRespostaGeo &pResposta);
    void EscreveCoordenadas(double pdLatitude, double pdLongitude);
    void DadosMudaram();
    QStringList ValoresObservados() const;

    TkvModo FeModo;
    TkvControlesEndereco C;
    TkvFonteDados *FpFonte;
    std::unique_ptr<IkvConsultaCEP> FpCEP;
    IkvGeocodificador *FpGeo;
    int FiBuscaAtual = 0;
    bool FbPendente = false;    // a watched text changed while typed: the map follows when it is left
    QStringList FaObservados;
    QMetaObject::Connection FConexao;
    QPointer<TkvOracleDataSet> FpObservado;
};

// Brazil's bounding box, where the dialog places pins and writes coordinates.
bool kvDentroDoBrasil(double pdLatitude, double pdLongitude);
