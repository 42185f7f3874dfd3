#pragma once

#include "FORMBaseCadastro.h"

#include "kvPlanilhaCalculo.h"

class QGroupBox;
class QPushButton;
class TkvCheckBox;
class TkvComboBoxLookupConstante;
class TkvMemo;
class TkvPlanilhaVisual;
class TkvTextEdit;

// "Edição de Modelo de Planilha": description, explanation, the three switches, how rate and
// profit are determined, the kind of formulas and how staffing rows are computed. The group
// "Modelo de cálculo para quadro:" is enabled only while staffing rows are computed by the
// template; a stored template is kept otherwise. What it loads (a chosen file, or the standard
// template of the maker's storage) is checked first and becomes the model's template; a
// refused file or a failed download leaves the template as it was.
class TFPROP_CelulaGRP_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_CelulaGRP_Cadastro(QObject *poDono);

    // "Carregar novo arquivo:", "Buscar Padrão GXR" and "Salvar Modelo" once their file or
    // download is known; whether they went through (a refusal is shown).
    bool CarregaArquivo(const QString &psArquivo);
    bool BuscaPadrao();
    bool SalvaModelo(const QString &psArquivo);
    // The template as the form holds it.
    const QByteArray &Modelo() const { return FModelo.Planilha(); }

    TkvTextEdit *edDescrModelo;
    TkvMemo *edExplicacao;
    TkvCheckBox *cbPermiteQuadro;
    TkvCheckBox *cbPermiteEquipto;
    TkvCheckBox *cbAtivo;
    TkvComboBoxLookupConstante *edFormaTxLc;
    TkvComboBoxLookupConstante *edTpFormula;
    TkvComboBoxLookupConstante *edFormaQuadro;
    QGroupBox *grpModeloQuadro;
    TkvPlanilhaVisual *pvModeloAtual;
    QPushButton *btCarregar;
    QPushButton *btSalvar;
    QPushButton *btBuscarPadrao;

protected:
    void PreparaCampos() override;

private:
    // Takes checked bytes as the shown template and the row's.
    bool Carrega(const QByteArray &psDados);
    void HabilitaModelo();

    TkvPlanilhaCalculo FModelo;
};
