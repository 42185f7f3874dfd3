// The edit controls as a person uses them: typing, pasting, and what the validation summary
// then says.
#include "kvEditControls.h"
#include "kvResumoValidacao.h"
#include "Digitacao.h"
#include "Biblioteca_Utils.h"
#include "kvErros.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the edit controls with key, mouse and clipboard events and checks the text they end up
// with, their validity and their messages. Cola replaces the application's clipboard and sends
// Ctrl+V, so the text passes through the control's own paste handling, which setText would bypass.
// TForm places three edits in a shown form layout, whose row labels supply the field names used in
// messages. Valido() is called before MensagemErro() is read, since the message tells the outcome
// of that check.
void Cola(QWidget *pControle, const QString &psTexto)
{
    QApplication::clipboard()->setText(psTexto);
    QTest::keyClick(pControle, Qt::Key_V, Qt::ControlModifier);
}

// oJanela must stay declared before pLayout, because members are initialised in that order and the
// layout takes its address. The edits need no delete: addRow makes them children of oJanela, which
// destroys them.
struct TForm {
    QWidget oJanela;
    QFormLayout *pLayout = new QFormLayout(&oJanela);
    TkvEditCPF_CNPJDB *pCNPJ = new TkvEditCPF_CNPJDB;
    TkvEditCPF_CNPJ *pSimples = new TkvEditCPF_CNPJ;
    TkvEditNomeDB *pNome = new TkvEditNomeDB;
    TForm()
    {
        pCNPJ->setObjectName("edCNPJ");
        pSimples->setObjectName("edDocumento");
        pNome->setObjectName("edNome");
        pLayout->addRow("CNPJ:", pCNPJ);
        pLayout->addRow("Documento", pSimples);
        pLayout->addRow("Nome:", pNome);
        oJanela.show();
    }
};

TEST(EditCPF_CNPJ, ColarFormataOuMantem)
{
    TForm F;
    struct {
        const char *sColado;
        const char *sEsperado;
    } LaCasos[] = {{"11222333000181", "11.222.333/0001-81"},
                   {"11.222.333/0001-81", "11.222.333/0001-81"},
                   {"52998224725", "529.982.247-25"},
                   {" 52998224725\n", "529.982.247-25"}};
    // The kind is worked out from the pasted number: 14 digits get the CNPJ punctuation and 11 the
    // CPF one, with blanks and line ends around them dropped. TipoEdicao still reads eteCPF_CNPJ
    // afterwards, so the next paste may be of the other kind.
    for (auto C : LaCasos) {
        F.pCNPJ->clear();
        Cola(F.pCNPJ, C.sColado);
        EXPECT_EQ(F.pCNPJ->text(), C.sEsperado) << C.sColado;
        EXPECT_EQ(F.pCNPJ->TipoEdicao(), eteCPF_CNPJ);
    }
    // the plain form keeps the pasted number too, also when it had another kind
    F.pSimples->SetTipoEdicao(eteCPF);
    // The edit was set to CPF, which has 11 digits, yet all 14 must survive the paste instead of
    // being cut to the old mask.
    Cola(F.pSimples, "11222333000181");
    EXPECT_EQ(F.pSimples->text(), "11.222.333/0001-81");
    EXPECT_TRUE(F.pSimples->PessoaJuridica());
    EXPECT_TRUE(F.pSimples->DocumentoValido());
}

// A pasted number whose cleaning leaves a non-digit (the check of such a text raises) is an
// invalid document for the field, not an error of the system.
TEST(EditCPF_CNPJ, ColadoComVirgulaEDocumentoInvalido)
{
    TForm F;
    for (const char *LsColado : {"11222333000,81", "1122233300018,"}) {
        SCOPED_TRACE(LsColado);
        F.pCNPJ->clear();
        Cola(F.pCNPJ, LsColado);
        // Both texts are 14 characters long with the comma, the length of a bare CNPJ, and the
        // field treats them as one.
        EXPECT_TRUE(F.pCNPJ->PessoaJuridica()) << F.pCNPJ->text().toStdString();
        // Starts as true so that a Valido() that throws, and so assigns nothing, cannot pass the
        // EXPECT_FALSE below.
        bool LbValido = true;
        EXPECT_NO_THROW(LbValido = F.pCNPJ->Valido());
        EXPECT_FALSE(LbValido);
        EXPECT_EQ(F.pCNPJ->MensagemErro(), "CNPJ informado (<b>" + F.pCNPJ->text()
                                               + "</b>) não é válido. Corrija ou apague a informação antes de continuar.");
        F.pSimples->clear();
        Cola(F.pSimples, LsColado);
        EXPECT_NO_THROW(LbValido = F.pSimples->DocumentoValido());
        EXPECT_FALSE(LbValido);
    }
    // the check itself still raises on such a text
    EXPECT_THROW(Biblioteca_Utils::ValidaCNPJ("11222333000,81", false), EConvertError);
}

TEST(EditCPF_CNPJ, DigitarPoeAPontuacaoDaMascara)
{
    TForm F;
    F.pCNPJ->SetTipoEdicao(eteCNPJ);
    F.pCNPJ->setFocus();
    // Only digits are typed; the dots, slash and hyphen come from the mask of the CNPJ kind set
    // above.
    Digita(F.pCNPJ, "11222333000181");
    EXPECT_EQ(F.pCNPJ->text(), "11.222.333/0001-81");
    F.pCNPJ->clear();
    Digita(F.pCNPJ, "11a222");    // the mask refuses the letter
    EXPECT_EQ(F.pCNPJ->text(), "11.222");
}

TEST(EditCPF_CNPJ, DocumentoInvalidoDeixaOValidadorFalso)
{
    TForm F;
    F.pNome->setText("ACME");
    // Wrong only in the last digit. For 1122233300018 the weighted sum is 120, 120 mod 11 is 10,
    // and 11 - 10 gives 1, not 2.
    Cola(F.pCNPJ, "11222333000182");
    EXPECT_FALSE(F.pCNPJ->DocumentoValido());
    EXPECT_FALSE(F.pCNPJ->Valido());
    EXPECT_EQ(F.pCNPJ->MensagemErro(), "CNPJ informado (<b>11.222.333/0001-82</b>) não é válido. Corrija ou apague a "
                                       "informação antes de continuar.");
    const QString LsResumo = kvTypes::MontaResumoValidacao({F.pCNPJ, F.pSimples, F.pNome});
    // The row label is "CNPJ:", and the summary shows it without the colon.
    EXPECT_TRUE(LsResumo.contains("<b>CNPJ</b>")) << LsResumo.toStdString();
    EXPECT_FALSE(LsResumo.contains("Documento<")) << "the plain edit never reports";
    // finishing the edit shows the error icon; a valid number takes it away
    QTest::keyClick(F.pCNPJ, Qt::Key_Return);
    // The error icon is an action of the line edit, so counting actions tells whether it is shown.
    // One means it was not added twice.
    EXPECT_EQ(F.pCNPJ->actions().size(), 1);
    F.pCNPJ->clear();
    Cola(F.pCNPJ, "11222333000181");
    EXPECT_TRUE(F.pCNPJ->Valido());
    EXPECT_TRUE(F.pCNPJ->actions().isEmpty());
    // empty: only the required check, unless the form allows it
    F.pCNPJ->clear();
    // The comma operator runs Valido() first and then yields the message, so the comparison sees
    // the result of this very check.
    EXPECT_EQ((F.pCNPJ->Valido(), F.pCNPJ->MensagemErro()), "não pode ficar sem preenchimento");
    F.pCNPJ->Validador().SetPodeVazio(true);
    EXPECT_TRUE(F.pCNPJ->Valido());
    // outside a form layout the control is the "Documento"
    TkvEditCPF_CNPJDB LSolto;
    LSolto.setText("123.456.789-00");
    EXPECT_FALSE(LSolto.Valido());
    EXPECT_TRUE(LSolto.MensagemErro().startsWith("Documento informado (<b>123.456.789-00</b>)"));
}

TEST(EditCPF_CNPJ, EstrangeiroEMenuDeCopia)
{
    TkvEditCPF_CNPJDB LEdit;
    LEdit.SetTipoEdicao(eteEstrangeiro);
    Digita(&LEdit, "Estrangeirox");
    // The final x does not get into the text, which stays the fixed word, and the field is valid
    // without any number.
    EXPECT_EQ(LEdit.text(), "Estrangeiro");
    EXPECT_TRUE(LEdit.PessoaEstrangeira());
    EXPECT_TRUE(LEdit.Valido());

    TkvEditCPF_CNPJ LSimples;
    LSimples.setText("529.982.247-25");
    LSimples.CopiarSemFormato();
    EXPECT_EQ(QApplication::clipboard()->text(), "52998224725");
    LSimples.CopiarFormatado();
    EXPECT_EQ(QApplication::clipboard()->text(), "529.982.247-25");
    // Copying without format changes only the clipboard; the edit keeps its punctuation.
    EXPECT_EQ(LSimples.text(), "529.982.247-25");
}

TEST(EditNome, MaiusculasERecusaPontuacaoDigitada)
{
    TForm F;
    Digita(F.pNome, "joão; d'ávila & cia.");
    // Typed letters become capitals, while the semicolon and the apostrophe are dropped one by one
    // without stopping the rest. The ampersand and the full stop are allowed.
    EXPECT_EQ(F.pNome->text(), QStringLiteral("JOÃO DÁVILA & CIA."));
    F.pNome->clear();
    Cola(F.pNome, "x;y");
    // A paste is put in capitals too but keeps the semicolon, as the refusal applies to typed
    // keys.
    EXPECT_EQ(F.pNome->text(), "X;Y");
}

TEST(OutrosControles, DataMemoSimNaoCheckBox)
{
    TkvDateEdit LData;
    LData.SetDataMinima(QDate(2024, 1, 10));
    EXPECT_TRUE(LData.Valor().isNull());
    EXPECT_EQ((LData.Valido(), LData.MensagemErro()), "não pode ficar sem preenchimento");
    // SetData accepts a date below the minimum; it is Valido() that reports it.
    LData.SetData(QDate(2024, 1, 2));
    EXPECT_EQ((LData.Valido(), LData.MensagemErro()), " data não pode ser anterior a 10/01/2024");
    QTest::keyClick(&LData, Qt::Key_Delete);
    EXPECT_TRUE(LData.Valor().isNull());

    TkvMemo LMemo;
    EXPECT_FALSE(LMemo.Valido());
    LMemo.setPlainText("x");
    EXPECT_TRUE(LMemo.Valido());

    TkvSimNaoComboBoxDB LSimNao;
    EXPECT_TRUE(LSimNao.Valor().isNull());
    EXPECT_FALSE(LSimNao.Valido());
    // Index 1 is "Não" with value 0, so a null Valor() means unanswered and must not be read as
    // "Não".
    LSimNao.setCurrentIndex(1);
    EXPECT_EQ(LSimNao.currentText(), "Não");
    EXPECT_EQ(LSimNao.Valor(), 0);
    LSimNao.SetValor(1);
    EXPECT_EQ(LSimNao.currentText(), "Sim");

    TkvCheckBox LCheck;
    EXPECT_EQ(LCheck.text(), "Não");
    EXPECT_EQ(LCheck.Valor(), "0");
    // Clicks 5 pixels from the left edge at mid height, where the box is drawn, as a click on the
    // empty part of the widget might not toggle it.
    QTest::mouseClick(&LCheck, Qt::LeftButton, {}, QPoint(5, LCheck.height() / 2));
    EXPECT_EQ(LCheck.text(), "Sim");
    EXPECT_EQ(LCheck.Valor(), "1");
    // An empty value is a third state, shown as "-.-", apart from "0" and "1".
    LCheck.SetValor("");
    EXPECT_EQ(LCheck.text(), "-.-");
}

}  // namespace
