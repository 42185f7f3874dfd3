/*
 * Builds the two cheque forms from edit fields alone. Numero makes the number fields of the batch
 * form, Leitura the display fields of the manual one, where just the date and the value can be
 * typed. Each constructor then hands its fields to kvAdicionaItensCadastro with their captions and
 * data field names.
 */
#include "Cheque_Cadastro.h"

#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

#include <QIntValidator>

namespace {

TkvTextEdit *Numero()
{
    auto *LpEdit = new TkvTextEdit;
    // Whole numbers from 1 to 999999999, which fit in an int; an empty text or 0 is not acceptable
    // to the validator. The edit is passed as parent because setValidator does not take ownership.
    LpEdit->setValidator(new QIntValidator(1, 999999999, LpEdit));
    LpEdit->setFixedWidth(120);
    return LpEdit;
}

TkvTextEdit *Leitura(int piLargura)
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setReadOnly(true);
    LpEdit->setFocusPolicy(Qt::NoFocus);
    // The user cannot type here, so empty must be allowed: a required field could not be filled
    // in.
    LpEdit->Validador().SetPodeVazio(true);
    LpEdit->setFixedWidth(piLargura);
    return LpEdit;
}

}  // namespace

TFPAGA_Cheque_NovaNumeracao::TFPAGA_Cheque_NovaNumeracao(QObject *poDono)
    : T_FormCadastro(poDono), edNumeroInicial(Numero()), edNumeroFinal(Numero())
{
    setObjectName(QStringLiteral("FPAGA_Cheque_NovaNumeracao"));
    setWindowTitle(QStringLiteral("Inclusão de Lote de Cheques"));
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Número Inicial:"), edNumeroInicial, "edNumeroInicial", "NUMCHEQUE"},
                             {QStringLiteral("Número Final:"), edNumeroFinal, "edNumeroFinal", "CODCHEQUE"}});
}

TFPAGA_Cheque_Cadastro::TFPAGA_Cheque_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCheque(Leitura(100))
    , edDtEmissao(new TkvDateEdit)
    , edSituacao(Leitura(160))
    , edValor(new TkvCurrencyEditDB)
    , edNominal(Leitura(320))
{
    setObjectName(QStringLiteral("FPAGA_Cheque_Cadastro"));
    setWindowTitle(QStringLiteral("Edição Manual de Cheque"));
    edDtEmissao->setFixedWidth(130);
    edValor->setMaximum(9999999999999.99);
    edValor->setFixedWidth(140);
    edNominal->setEnabled(false);
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Cheque:"), edCheque, "edCheque", "V_CHEQUE"},
                             {QStringLiteral("Data de Emissão:"), edDtEmissao, "edDtEmissao", "DTEMISSAO"},
                             {QStringLiteral("Sitaução Atual:"), edSituacao, "edSituacao", "SITUACAO"},
                             {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"},
                             {QStringLiteral("Nominal:"), edNominal, "edNominal", "NOMINAL"}});
}
