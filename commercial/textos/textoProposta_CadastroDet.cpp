/*
 * Edits one item of a proposal text. The number and caption are handed over with their field
 * names, while the two rich texts and the complement are carried by hand: PreparaCampos loads them
 * from the current row, and each change the user makes goes back through Escreve. Nothing is
 * collected at saving time, so the record must already hold every edit by then.
 */
#include "textoProposta_CadastroDet.h"

#include "kvCampoRTF.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvTextoProposta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

TFCRMP_TextoProp_CadastroDet::TFCRMP_TextoProp_CadastroDet(QObject *poDono)
    : T_FormCadastro(poDono)
    , edItem(new QSpinBox)
    , edLegenda(kvEmpresaControles::Texto("edLegenda", 400, true))
    , edTextoInicial(new TkvCampoRTF)
    , edTextoFinal(new TkvCampoRTF)
    , cbComplemento(new QComboBox)
{
    setObjectName(QStringLiteral("FCRMP_TextoProp_CadastroDet"));
    setWindowTitle(QStringLiteral("Item de proposta"));
    resize(720, 560);
    edItem->setRange(1, 99999);
    edItem->setFixedWidth(90);
    cbComplemento->setObjectName(QStringLiteral("cbComplemento"));
    // An empty complement is listed as "(nenhum)" but keeps the empty string as its data, so the
    // label itself never reaches the record.
    for (const QString &LsComplemento : kvTextoProposta::Complementos())
        cbComplemento->addItem(LsComplemento.isEmpty() ? QStringLiteral("(nenhum)") : LsComplemento, LsComplemento);
    edTextoInicial->setObjectName(QStringLiteral("edTextoInicial"));
    edTextoInicial->setMinimumWidth(520);
    edTextoFinal->setObjectName(QStringLiteral("edTextoFinal"));
    QFormLayout *LpItens = NovoLayoutItens();
    kvAdicionaItensCadastro(this, LpItens,
                            {{QStringLiteral("Item:"), edItem, "edItem", "ITEM"},
                             {QStringLiteral("Legenda:"), edLegenda, "edLegenda", "LEGENDA"}});
    AdicionaItem(LpItens, QStringLiteral("Texto inicial:"), edTextoInicial);
    AdicionaItem(LpItens, QStringLiteral("Texto final:"), edTextoFinal);
    AdicionaItem(LpItens, QStringLiteral("Complemento:"), cbComplemento);
    connect(edTextoInicial, &TkvCampoRTF::Alterado, this,
            [this] { Escreve("TEXTOINICIAL", QString::fromUtf8(edTextoInicial->RTF())); });
    connect(edTextoFinal, &TkvCampoRTF::Alterado, this, [this] { Escreve("TEXTOFINAL", QString::fromUtf8(edTextoFinal->RTF())); });
    // The activated signal answers only to the user's choice, so the setCurrentIndex in
    // PreparaCampos does not write to the record.
    connect(cbComplemento, &QComboBox::activated, this, [this] { Escreve("COMPLEMENTO", cbComplemento->currentData()); });
}

void TFCRMP_TextoProp_CadastroDet::Escreve(const char *psCampo, const QVariant &pvValor)
{
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    if (!Q)
        return;
    // A row being browsed must enter editing before a field can be set; one already in edit or
    // insert is left as it is.
    if (Q->State() == dsBrowse)
        EditaRegistro(*Q);
    Q->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
}

void TFCRMP_TextoProp_CadastroDet::PreparaCampos()
{
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    // A row being inserted counts even if the dataset still reports itself empty. Without a row,
    // all three controls are loaded with empty text.
    const bool LbLinha = Q && Q->Active() && (Q->State() == dsInsert || !Q->IsEmpty());
    const auto LTexto = [&](const char *psCampo) { return LbLinha ? Q->FieldByName(QLatin1String(psCampo)).AsString() : QString(); };
    edTextoInicial->Mostra(LTexto("TEXTOINICIAL").toUtf8());
    edTextoFinal->Mostra(LTexto("TEXTOFINAL").toUtf8());
    // An unknown complement is kept as stored until another is chosen.
    const QString LsComplemento = LTexto("COMPLEMENTO").toUpper();
    // Adding the missing value first means the next search finds it: "xyz" is looked up as "XYZ",
    // appended and selected, where an index of -1 would blank the box.
    if (cbComplemento->findData(LsComplemento) < 0)
        cbComplemento->addItem(LsComplemento, LsComplemento);
    cbComplemento->setCurrentIndex(cbComplemento->findData(LsComplemento));
    const bool LbLeitura = SomenteLeitura() || TipoAcao() == tacExcluir || TipoAcao() == tacConsultar;
    edTextoInicial->SetSomenteLeitura(LbLeitura);
    edTextoFinal->SetSomenteLeitura(LbLeitura);
    cbComplemento->setEnabled(!LbLeitura);
}
