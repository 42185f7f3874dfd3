/*
 * Builds the form for one phone over the shared item dialog. Picking the type switches the form
 * between phone and radio through TipoMudou, and the base calls PreparaGravacao before posting, to
 * shorten the number and build the display texts from the final values.
 */
#include "gxr_edicaoTelefone.h"

#include "KOVALookupComboBox.h"
#include "gxr_SubEditorPessoa.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvPessoaTextos.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

TFCTFO_fornecedor_edicao_telefone::TFCTFO_fornecedor_edicao_telefone(QWidget *poPai, TkvOracleDataSet *poDataSet)
    : TFgxr_edicaoItem(poPai, QStringLiteral("%1 telefone..."), QStringLiteral("Excluir telefone"),
                       QStringLiteral("Confirma a exclusão deste telefone?"))
    , edConsTpTelefone(kvControlesPessoa::Constante("edConsTpTelefone", 2, poDataSet->Session()))
    , edDDD(new TkvTextEdit)
    , edTelefone(new TkvTextEdit)
    , edRamal(new TkvTextEdit)
    , edPadrao(kvControlesPessoa::Constante("edPadrao", 0, poDataSet->Session()))
    , lbDDD(new QLabel(QStringLiteral("DDD:")))
    , lbTelefone(new QLabel(QStringLiteral("Nº do telefone:")))
{
    setObjectName(QStringLiteral("FCTFO_fornecedor_edicao_telefone"));
    edDDD->setObjectName(QStringLiteral("edDDD"));
    // One or two digits: 11 is accepted, while a third digit, as in 011, is refused during typing.
    edDDD->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,2}")), edDDD));
    edDDD->setFixedWidth(50);
    edTelefone->setObjectName(QStringLiteral("edTelefone"));
    edRamal->setObjectName(QStringLiteral("edRamal"));
    edRamal->setFixedWidth(80);
    for (TkvTextEdit *LpEdit : {edDDD, edTelefone, edRamal})
        kvControlesPessoa::Maiusculas(LpEdit);
    Itens()->addRow(QStringLiteral("Tipo do telefone:"), edConsTpTelefone);
    Itens()->addRow(lbDDD, edDDD);
    Itens()->addRow(lbTelefone, edTelefone);
    Itens()->addRow(QStringLiteral("Ramal:"), edRamal);
    Itens()->addRow(QStringLiteral("Usar como padrão:"), edPadrao);
    dsEdicao->Liga(edConsTpTelefone, QStringLiteral("CONSTPTELEFONE"), QStringLiteral("V_TPTELEFONE"));
    dsEdicao->Liga(edDDD, QStringLiteral("V_DDD"));
    dsEdicao->Liga(edTelefone, QStringLiteral("V_TELEFONE"));
    dsEdicao->Liga(edRamal, QStringLiteral("RAMAL"));
    dsEdicao->Liga(edPadrao, QStringLiteral("V_CONSPADRAO"));
    // Connected in the constructor, before Executa hands over the dataset, so TipoMudou has to
    // cope with a null DataSet().
    connect(edConsTpTelefone, &TkvComboBoxLookupComum::ValorMudou, this, [this] { TipoMudou(); });
}

bool TFCTFO_fornecedor_edicao_telefone::Execute(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet)
{
    TFCTFO_fornecedor_edicao_telefone LDialogo(QApplication::activeWindow(), ADataSet);
    return LDialogo.Executa(AAcao, ADataSet);
}

QWidget *TFCTFO_fornecedor_edicao_telefone::PrimeiroControle() const
{
    return edConsTpTelefone;
}

void TFCTFO_fornecedor_edicao_telefone::TipoMudou()
{
    const bool LbRadio = edConsTpTelefone->ValorInteiro() == kvPessoaTextos::CiTipoRadio;
    lbDDD->setText(LbRadio ? QStringLiteral("DDI:") : QStringLiteral("DDD:"));
    lbTelefone->setText(LbRadio ? QStringLiteral("Nº do rádio:") : QStringLiteral("Nº do telefone:"));
    edRamal->setEnabled(!LbRadio);
    // Going to radio clears V_DDD and the extension, as values typed for a phone would otherwise
    // be posted with it. A browsing row is left alone, so viewing a radio changes nothing.
    // Returning to a phone type doesn't bring the values back.
    if (LbRadio && DataSet() && DataSet()->State() != dsBrowse) {
        DataSet()->FieldByName(QStringLiteral("V_DDD")).SetValue(QVariant());
        DataSet()->FieldByName(QStringLiteral("RAMAL")).SetValue(QVariant());
    }
}

// The order matters: the number is cut first, so the display texts built afterwards hold the same
// number that is posted.
void TFCTFO_fornecedor_edicao_telefone::PreparaGravacao()
{
    TkvOracleDataSet &LDados = *DataSet();
    TkvCampo &LPadrao = LDados.FieldByName(QStringLiteral("V_CONSPADRAO"));
    if (LPadrao.IsNull())
        LPadrao.SetValue(0);
    TkvCampo &LTelefone = LDados.FieldByName(QStringLiteral("V_TELEFONE"));
    // Twenty characters pass unchanged; only from 21 on does the number go through CortaTelefone.
    if (LTelefone.AsString().size() > 20)
        LTelefone.SetValue(kvPessoaTextos::CortaTelefone(LTelefone.AsString()));
    const QString LsApelido = kvPessoaTextos::ApelidoTelefone(LDados.FieldByName(QStringLiteral("V_DDD")).AsString(),
                                                             LTelefone.AsString(),
                                                             LDados.FieldByName(QStringLiteral("RAMAL")).AsString());
    LDados.FieldByName(QStringLiteral("V_APELIDO")).SetValue(LsApelido);
    // The type's name comes from the combo's text, not from the row, so the combo must already
    // show the row's type.
    LDados.FieldByName(QStringLiteral("V_APELIDOCOMPLETO")).SetValue(kvPessoaTextos::ApelidoCompleto(LsApelido, edConsTpTelefone->Texto()));
}
