/*
 * Adjusts a sheet header's form to the service and model chosen. Each function takes the widgets
 * and the row it works on and keeps no state, so it can be run again after every change. A
 * lookup's own choice wins over the row once its list is open; until then the row's fields decide.
 */
#include "PROP_CabecalhoPlanilha.h"

#include "PROP_PastaAnexa.h"

#include "KOVALookupComboBox.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QGroupBox>

namespace kvCabecalhoPlanilha {

namespace {

// Without a row the value is invalid and converts to 0, so the tests against 1 below come out
// false.
QVariant ValorCampo(TkvOracleDataSet *poDados, const char *psCampo)
{
    return poDados ? kvPastaAnexa::Valor(*poDados, psCampo) : QVariant();
}

}  // namespace

void ParametrosModeloESindicato(TkvOracleDataSet *poLinha, TkvComboBoxLookup *poModelo, TkvComboBoxLookup *poSindicato)
{
    // An invalid value is still passed on, which replaces the one left by an earlier row.
    const QVariant LvServico = ValorCampo(poLinha, "CODSERVICO");
    poModelo->DataSetPesquisa()->SetVariable(QStringLiteral("CodServico"), LvServico);
    poSindicato->DataSetPesquisa()->SetVariable(QStringLiteral("CodServico"), LvServico);
    poSindicato->DataSetPesquisa()->SetVariable(QStringLiteral("CodEstadoCidade"), ValorCampo(poLinha, "V_CODESTADOCIDADE"));
    poSindicato->DataSetPesquisa()->SetVariable(QStringLiteral("CodEstado"), ValorCampo(poLinha, "V_CODESTADO"));
}

bool AplicaServico(TkvComboBoxLookup *poServico, TkvOracleDataSet *poLinha, QGroupBox *poGrupo, QWidget *poEndereco,
                   QWidget *poBotao)
{
    // Both conditions are needed: with a service set but its list not open, the flag is taken from
    // the row.
    const bool LbSede = !poServico->EditValue().isNull() && poServico->DataSetPesquisa()->Active()
                            ? poServico->ConteudoInteger(QStringLiteral("CONSFIXARMATRIZ")) == 1
                            : ValorCampo(poLinha, "V_CONSFIXARMATRIZ").toInt() == 1;
    poGrupo->setTitle(QString::fromUtf8(LbSede ? CsTituloSede : CsTituloEndereco));
    poEndereco->setVisible(!LbSede);
    poBotao->setVisible(!LbSede);
    return LbSede;
}

void AplicaModelo(TkvComboBoxLookup *poModelo, TkvOracleDataSet *poLinha, bool pbCopiaFormula,
                  TkvComboBoxLookup *poSindicato, QWidget *poArquivo)
{
    // Start from the row's values, which stand when no model is chosen or its list is not open.
    QVariant LvPermiteQuadro = ValorCampo(poLinha, "V_CONSPERMITEQUADRO");
    QVariant LvFormula = ValorCampo(poLinha, "CONSTPFORMULA");
    if (!poModelo->EditValue().isNull() && poModelo->DataSetPesquisa()->Active()) {
        LvPermiteQuadro = poModelo->ConteudoInteger(QStringLiteral("CONSPERMITEQUADRO"));
        LvFormula = poModelo->ConteudoInteger(QStringLiteral("CONSTPFORMULA"));
        // The sheet is priced the way its model is.
        if (pbCopiaFormula && poLinha && poLinha->FindField(QStringLiteral("CONSTPFORMULA"))
            && ValorCampo(poLinha, "CONSTPFORMULA") != LvFormula)
            poLinha->FieldByName(QStringLiteral("CONSTPFORMULA")).SetValue(LvFormula);
    }
    const bool LbQuadro = LvPermiteQuadro.toInt() == 1;
    kvMostraItem(poSindicato, LbQuadro);
    // Tied to visibility, since a required field that is hidden could not be filled in.
    poSindicato->Validador().SetPodeVazio(!LbQuadro);
    kvMostraItem(poArquivo, LvFormula.toInt() == kvPastaAnexa::CiFormulaPastaAnexa);
}

}  // namespace kvCabecalhoPlanilha
