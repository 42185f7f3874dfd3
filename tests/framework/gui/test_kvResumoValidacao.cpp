/*
 * Checks the HTML list of validation errors and the background colour given to faulty edits. The
 * fixture shows a form whose fields are valid, invalid, disabled, hidden or without validation,
 * and Resumo passes them to MontaResumoValidacao in a fixed order. The tests change the fields and
 * call it again, since both the text and the colours are brought up to date only by that call.
 */
#include "kvResumoValidacao.h"
#include "kvTypes.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// A validating edit as the edit controls will be: it answers for its own value.
class TEditValidado : public QLineEdit, public IkvValidaEditor {
public:
    TEditValidado(const QString &psNome, const QString &psMensagem) : FsMensagem(psMensagem)
    {
        setObjectName(psNome);
    }
    // Any text at all is valid, so the tests switch the state with setText alone; the message
    // stays the same.
    bool Valido() const override { return !text().isEmpty(); }
    QString MensagemErro() const override { return FsMensagem; }

private:
    QString FsMensagem;
};

class TesteResumo : public testing::Test {
protected:
    void SetUp() override
    {
        // The layouts hand the widgets to FForm, which deletes them; the fixture's pointers only
        // refer to them.
        auto *LpLayout = new QVBoxLayout(&FForm);
        auto *LpGrupo = new QGroupBox(QStringLiteral("Detalhe do cadastro"));
        auto *LpCampos = new QFormLayout(LpGrupo);
        LpCampos->addRow(QStringLiteral("Nome:"), FpNome = new TEditValidado(QStringLiteral("edNome"), QStringLiteral("Informe o nome")));
        LpCampos->addRow(QStringLiteral("E-mail"), FpEmail = new TEditValidado(QStringLiteral("edEmail"), QStringLiteral("Informe o e-mail")));
        LpCampos->addRow(QStringLiteral("CPF:"), FpCPF = new TEditValidado(QStringLiteral("edCPF"), QStringLiteral("CPF inválido")));
        LpCampos->addRow(QStringLiteral("Código:"), FpCodigo = new TEditValidado(QStringLiteral("edCodigo"), QStringLiteral("x")));
        LpCampos->addRow(QStringLiteral("Livre:"), FpLivre = new QLineEdit);
        LpLayout->addWidget(LpGrupo);

        auto *LpOculto = new QGroupBox(QStringLiteral("Outros"));
        auto *LpOcultos = new QFormLayout(LpOculto);
        LpOcultos->addRow(QStringLiteral("Oculto:"), FpOculto = new TEditValidado(QStringLiteral("edOculto"), QStringLiteral("x")));
        LpLayout->addWidget(LpOculto);
        // Hides the group and not the edit itself, so edOculto is out of sight only through its
        // parent.
        LpOculto->hide();

        // Placed outside any form layout, so it has no caption and the summary must fall back on
        // its object name.
        LpLayout->addWidget(FpSolto = new TEditValidado(QStringLiteral("edSolto"), QStringLiteral("Valor inválido")));
        LpLayout->addWidget(FpRotulo = new QLabel(QStringLiteral("só um rótulo")));

        FpCPF->setText(QStringLiteral("52998224725"));
        FpCodigo->setEnabled(false);
        // Qt reports children as not visible until their window is shown, so without this the
        // hidden edit could not be told from the others.
        FForm.show();
    }

    QString Resumo()
    {
        // FpLivre and FpRotulo do not implement IkvValidaEditor and must be passed over.
        return kvTypes::MontaResumoValidacao({FpNome, FpEmail, FpCPF, FpCodigo, FpLivre, FpOculto, FpSolto, FpRotulo});
    }
    static QColor Fundo(QWidget *pEditor) { return pEditor->palette().color(QPalette::Active, QPalette::Base); }

    QWidget FForm;
    TEditValidado *FpNome, *FpEmail, *FpCPF, *FpCodigo, *FpOculto, *FpSolto;
    QLineEdit *FpLivre;
    QLabel *FpRotulo;
    const QColor FErro = QColor::fromRgb(kvTypes::CCorErroValidacao);
};

TEST_F(TesteResumo, ListaOsEditoresEmUsoComErroPelaLegenda)
{
    // Errors follow the order of the list passed in. The caption loses its final colon, the
    // message gains a full stop, and the break stands between items but not after the last.
    EXPECT_EQ(Resumo(), QStringLiteral("<li><b>Nome</b>: Informe o nome.</li><br>"
                                       "<li><b>E-mail</b>: Informe o e-mail.</li><br>"
                                       "<li><b>edSolto</b>: Valor inválido.</li>"));
    for (QWidget *LpErro : QList<QWidget *>{FpNome, FpEmail, FpSolto})
        EXPECT_EQ(Fundo(LpErro), FErro) << LpErro->objectName().toStdString();
    // Four different reasons to stay unmarked: edCPF is filled in, edCodigo disabled, edOculto
    // hidden, and the plain edit has no validation.
    for (QWidget *LpCerto : QList<QWidget *>{FpCPF, FpCodigo, FpOculto, FpLivre})
        EXPECT_EQ(Fundo(LpCerto), QApplication::palette().color(QPalette::Active, QPalette::Base)) << LpCerto->objectName().toStdString();
}

TEST_F(TesteResumo, CorrigidoVoltaACorDaJanela)
{
    // Marks the three faulty edits first, so that the next call has colours to take away.
    Resumo();
    FpNome->setText(QStringLiteral("Ana"));
    FpEmail->setText(QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(Resumo(), QStringLiteral("<li><b>edSolto</b>: Valor inválido.</li>"));
    EXPECT_EQ(Fundo(FpNome), QApplication::palette().color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(Fundo(FpSolto), FErro);

    FpSolto->setText(QStringLiteral("1"));
    // No errors gives an empty string, with no leftover markup.
    EXPECT_EQ(Resumo(), QString());
    EXPECT_EQ(Fundo(FpSolto), QApplication::palette().color(QPalette::Active, QPalette::Base));
}

TEST_F(TesteResumo, EditorEscondidoOuDesabilitadoNaoConta)
{
    // Keeps edCodigo invalid, so that only its disabled state leaves it out of the summary;
    // enabling it below brings the error back.
    FpCodigo->setText(QString());
    FpNome->setText(QStringLiteral("Ana"));
    FpEmail->setText(QStringLiteral("a@b"));
    FpSolto->hide();
    EXPECT_EQ(Resumo(), QString());
    FpCodigo->setEnabled(true);
    EXPECT_EQ(Resumo(), QStringLiteral("<li><b>Código</b>: x.</li>"));
}

}  // namespace
