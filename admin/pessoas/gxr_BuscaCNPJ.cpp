/*
 * Looks up a company by its CNPJ and keeps the answer both as data and as the text of read-only
 * fields. Execute creates the widget, stores the number and calls Busca, which sends the request
 * under the wait dialog, reads the reply and fills the fields. Errors of the request and of the
 * reading leave through Execute as exceptions, so a returned object means that neither failed,
 * though the number may not have been found. The caller owns that object.
 */
#include "gxr_BuscaCNPJ.h"

#include "KOVAAguarde.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <memory>

TFGXR_BuscaCNPJ::TFGXR_BuscaCNPJ(QWidget *poPai) : QWidget(poPai)
{
    setObjectName(QStringLiteral("FGXR_BuscaCNPJ"));
    setWindowTitle(QStringLiteral("Consulta de CNPJ"));
    auto *LpGrupo = new QGroupBox(QStringLiteral("Dados da Receita Federal"));
    auto *LpItens = new QFormLayout(LpGrupo);
    // Adds one read-only field to the first group and returns it for its member; the order of the
    // calls is the order of the rows.
    auto Edit = [LpItens](const char *psNome, const QString &psCaption) {
        auto *LpEdit = new QLineEdit;
        LpEdit->setObjectName(QLatin1String(psNome));
        LpEdit->setReadOnly(true);
        LpItens->addRow(psCaption, LpEdit);
        return LpEdit;
    };
    EditCNPJ = Edit("EditCNPJ", QStringLiteral("CNPJ:"));
    // The mask groups the 14 digits as 2, 3, 3, 4 and 2, with "_" shown for each empty place.
    EditCNPJ->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    EditTipo = Edit("EditTipo", QStringLiteral("Tipo de empresa:"));
    EditRazaoSocial = Edit("EditRazaoSocial", QStringLiteral("Razão social:"));
    EditAbertura = Edit("EditAbertura", QStringLiteral("Abertura:"));
    EditFantasia = Edit("EditFantasia", QStringLiteral("Nome fantasia:"));
    EditEndereco = Edit("EditEndereco", QStringLiteral("Endereço:"));
    EditNumero = Edit("EditNumero", QStringLiteral("Número:"));
    EditComplemento = Edit("EditComplemento", QStringLiteral("Complemento:"));
    EditBairro = Edit("EditBairro", QStringLiteral("Bairro:"));
    EditCidade = Edit("EditCidade", QStringLiteral("Cidade:"));
    EditUF = Edit("EditUF", QStringLiteral("UF:"));
    EditCEP = Edit("EditCEP", QStringLiteral("CEP:"));
    EditSituacao = Edit("EditSituacao", QStringLiteral("Situação:"));
    editEmail = Edit("editEmail", QStringLiteral("EMail:"));
    EditTelefone = Edit("EditTelefone", QStringLiteral("Telefone:"));
    auto *LpCNAE = new QGroupBox(QStringLiteral("CNAE"));
    auto *LpItensCNAE = new QFormLayout(LpCNAE);
    // Built by hand because Edit adds its rows to the layout of the other group.
    EditCNAE1 = new QLineEdit;
    EditCNAE1->setObjectName(QStringLiteral("EditCNAE1"));
    EditCNAE1->setReadOnly(true);
    ListCNAE2 = new QPlainTextEdit;
    ListCNAE2->setObjectName(QStringLiteral("ListCNAE2"));
    ListCNAE2->setReadOnly(true);
    LpItensCNAE->addRow(QStringLiteral("Principal:"), EditCNAE1);
    LpItensCNAE->addRow(QStringLiteral("Secundário(s):"), ListCNAE2);
    // The layout makes both groups children of this widget, so freeing the object frees the fields
    // too; their pointers must not be used after that.
    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addWidget(LpGrupo);
    LpRaiz->addWidget(LpCNAE);
}

TFGXR_BuscaCNPJ *TFGXR_BuscaCNPJ::Execute(const QString &psCNPJ)
{
    // The object has no parent, so the smart pointer is what frees it when Busca throws. On
    // success, release hands it to the caller.
    auto LpBusca = std::make_unique<TFGXR_BuscaCNPJ>();
    LpBusca->EditCNPJ->setText(psCNPJ);
    // The field keeps the number as passed in, while the request uses the result of Digitos.
    LpBusca->FsCNPJ = kvConsultaCNPJ::Digitos(psCNPJ);
    LpBusca->Busca();
    return LpBusca.release();
}

void TFGXR_BuscaCNPJ::Busca()
{
    // The earlier result is cleared before the early return, so a number that is not asked for
    // reads as not found.
    FbEncontrado = false;
    FDados = TkvDadosCNPJ();
    if (FsCNPJ.isEmpty())
        return;
    // The exception is stored inside the task and thrown again once Aguarde has returned, so it
    // does not pass through the wait dialog. An exception_ptr keeps the original type for the
    // caller's handlers.
    std::exception_ptr LErro;
    QByteArray LCorpo;
    TFkvAguarde::Aguarde(
        QStringLiteral("Consultando o CNPJ na Receita Federal..."),
        [&](QObject *) {
            try {
                LCorpo = kvConsultaCNPJ::Requisita(FsCNPJ);
            } catch (...) {
                LErro = std::current_exception();
            }
        },
        kvamDownLoad, true);
    if (LErro)
        std::rethrow_exception(LErro);
    // The reply is read after the wait, and an error in it goes straight to the caller before any
    // field is filled.
    FDados = kvConsultaCNPJ::LeResposta(LCorpo);
    FbEncontrado = FDados.bEncontrado;
    // Pairs each field with its member of FDados. The fields are filled even when nothing was
    // found, so callers must check Encontrado before copying. EditCNPJ is not in the table and
    // keeps the text set by Execute.
    const std::pair<QLineEdit *, const QString *> LaCampos[] = {
        {EditTipo, &FDados.sTipo},         {EditRazaoSocial, &FDados.sRazaoSocial}, {EditAbertura, &FDados.sAbertura},
        {EditFantasia, &FDados.sFantasia}, {EditEndereco, &FDados.sEndereco},       {EditNumero, &FDados.sNumero},
        {EditComplemento, &FDados.sComplemento}, {EditBairro, &FDados.sBairro},     {EditCidade, &FDados.sCidade},
        {EditUF, &FDados.sUF},             {EditCEP, &FDados.sCEP},                 {EditSituacao, &FDados.sSituacao},
        {editEmail, &FDados.sEmail},       {EditTelefone, &FDados.sTelefone},       {EditCNAE1, &FDados.sCNAE1}};
    for (const auto &[LpEdit, LpValor] : LaCampos)
        LpEdit->setText(*LpValor);
    // One secondary activity per line; an empty list clears the box.
    ListCNAE2->setPlainText(FDados.slCNAE2.join(QLatin1Char('\n')));
}
