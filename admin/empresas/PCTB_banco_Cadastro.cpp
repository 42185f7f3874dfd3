/*
 * Builds the edit form of one bank and ties its controls to columns of the row through dsEdicao,
 * so that typing reaches the data without code here. The logo has no such binding: _preparaTela
 * copies it from the row to the editor, and the handler of Mudou copies it back. What depends on
 * the record shown is settled in _preparaTela and not in the constructor: whether the number and
 * digit are open, and whether the logo buttons are visible.
 */
#include "PCTB_banco_Cadastro.h"

#include "PCTB_banco.h"
#include "kvEditorLogo.h"
#include "kvEmpresaControles.h"

#include "gxr_SubEditorPessoa.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>

using kvEmpresaControles::Texto;

namespace {

TkvCheckBox *Marca(const char *psNome)
{
    auto *LpMarca = new TkvCheckBox;
    LpMarca->setObjectName(QLatin1String(psNome));
    return LpMarca;
}

}  // namespace

TFPCTB_banco_Cadastro::TFPCTB_banco_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodBanco(Texto("edCodBanco", 10, true))
    , edNumero(Texto("edNumero", 3, true))
    , edDigito(Texto("edDigito", 2, true))
    , edDescBanco(Texto("edDescBanco", 100, false))
    , edApelido(Texto("edApelido", 40, true))
    , edLogo(new TkvEditorLogo)
    , ckAtivo(Marca("ckAtivo"))
    , grHomologacao(new QGroupBox(QStringLiteral("Homologação")))
    , ckCNABCOB240(Marca("ckCNABCOB240"))
    , ckCNABCOB400(Marca("ckCNABCOB400"))
    , ckCNABPagto(Marca("ckCNABPagto"))
    , ckCNABHolerite(Marca("ckCNABHolerite"))
{
    setObjectName(QStringLiteral("FPCTB_banco_Cadastro"));
    edLogo->setObjectName(QStringLiteral("edLogo"));
    grHomologacao->setObjectName(QStringLiteral("grHomologacao"));
    // The code is not the user's to give, so the field can neither be typed in nor take the focus
    // by Tab or click.
    edCodBanco->setReadOnly(true);
    edCodBanco->setFocusPolicy(Qt::NoFocus);
    edCodBanco->setFixedWidth(100);
    // The edit is the validator's parent and frees it. Together with the length limit of 3 it
    // accepts 0 to 999, so 27 passes and a letter is refused.
    edNumero->setValidator(new QIntValidator(0, 999, edNumero));
    edNumero->setFixedWidth(60);
    edDigito->setFixedWidth(40);
    edDescBanco->setMinimumWidth(360);
    kvControlesPessoa::Maiusculas(edDescBanco);
    kvControlesPessoa::Maiusculas(edApelido);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código interno:"), edCodBanco);
    AdicionaItem(LpItens, QStringLiteral("Número:"), edNumero);
    AdicionaItem(LpItens, QStringLiteral("Dígito:"), edDigito);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescBanco);
    AdicionaItem(LpItens, QStringLiteral("Apelido:"), edApelido);
    AdicionaItem(LpItens, QStringLiteral("Logo:"), edLogo);
    AdicionaItem(LpItens, QStringLiteral("Ativo:"), ckAtivo);
    LayoutCadastro()->addWidget(grHomologacao);
    QFormLayout *LpHomologacao = NovoLayoutItens(grHomologacao);
    AdicionaItem(LpHomologacao, QStringLiteral("Cobrança CNAB 240:"), ckCNABCOB240);
    AdicionaItem(LpHomologacao, QStringLiteral("Cobrança CNAB 400:"), ckCNABCOB400);
    AdicionaItem(LpHomologacao, QStringLiteral("CNAB Pagamentos:"), ckCNABPagto);
    AdicionaItem(LpHomologacao, QStringLiteral("CNAB Holerite:"), ckCNABHolerite);

    dsEdicao->Liga(edCodBanco, QStringLiteral("CODBANCO"));
    dsEdicao->Liga(edNumero, QStringLiteral("NUMERO"));
    dsEdicao->Liga(edDigito, QStringLiteral("DIGITO"));
    dsEdicao->Liga(edDescBanco, QStringLiteral("DESCBANCO"));
    dsEdicao->Liga(edApelido, QStringLiteral("APELIDO"));
    dsEdicao->Liga(ckAtivo, QStringLiteral("CONSATIVO"));
    dsEdicao->Liga(ckCNABCOB240, QStringLiteral("BOOLHOMOLOGADOCNABCOB240"));
    dsEdicao->Liga(ckCNABCOB400, QStringLiteral("BOOLHOMOLOGADOCNABCOB400"));
    dsEdicao->Liga(ckCNABPagto, QStringLiteral("BOOLHOMOLOGADOCNABPAGTO"));
    dsEdicao->Liga(ckCNABHolerite, QStringLiteral("BOOLHOMOLOGADOCNABHOLERITE"));
    // The logo goes into the row as the bytes of its file.
    connect(edLogo, &TkvEditorLogo::Mudou, this, [this] {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        // A field can only be written while the row is being edited or inserted; in another state
        // the handler leaves the row alone.
        if (!LpDados || (LpDados->State() != dsEdit && LpDados->State() != dsInsert))
            return;
        // A removed logo is written as null and not as an empty array of bytes, so the column ends
        // up without a value.
        LpDados->FieldByName(QStringLiteral("LOGO"))
            .SetValue(edLogo->Conteudo().isEmpty() ? QVariant() : QVariant(edLogo->Conteudo()));
    });
}

void TFPCTB_banco_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // With no open data set the code counts as 0, which falls under the limit below and leaves
    // both fields enabled.
    const qint64 LiCodigo = LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CODBANCO")).AsInteger() : 0;
    // The clearing number is the clearing system's banks' alone.
    edNumero->setEnabled(LiCodigo <= 999);
    // The same limit as the number: code 999 opens both fields, while 1000 and the provisional
    // 10000 of a new bank close them.
    edDigito->setEnabled(LiCodigo <= 999);
    edLogo->SetSomenteLeitura(SomenteLeitura());
    // Mostra does not emit Mudou, so showing the stored logo never writes it back to the row.
    if (LpDados && LpDados->Active())
        edLogo->Mostra(LpDados->FieldByName(QStringLiteral("LOGO")).AsBytes());
}
