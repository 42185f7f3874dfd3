/*
 * Asks for the closing date of a contract and shows below it the billing that still stands in the
 * way. The other contract fields are there for reading only. The pending rows live in the module's
 * QFatPend, which PreparaCampos opens and LiberaDados closes; between the two, ValidaCampos
 * refuses the save while that dataset holds a row.
 */
#include "contratoEncerrar.h"

#include "contratoCliente.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvRodapeGrade.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

// FpModulo is null when the owner is not a TdmCTCL_Contratos. The form can still be built then,
// but it lists no pending billing and ValidaCampos has only the base checks, so every use of the
// pointer is guarded.
TFCTCL_Contrato_Encerrar::TFCTCL_Contrato_Encerrar(QObject *poDono)
    : T_FormCadastro(poDono)
    , edNumero(kvEmpresaControles::Texto("edNumero", 0, true))
    , edNome(kvEmpresaControles::Texto("edNome", 0, true))
    , edCCusto(kvEmpresaControles::Texto("edCCusto", 0, true))
    , edInicio(kvEmpresaControles::Data("edInicio", true))
    , edTermino(kvEmpresaControles::Data("edTermino", false))
    , grPendentes(new TkvGridDBTableView)
    , FpModulo(qobject_cast<TdmCTCL_Contratos *>(poDono))
{
    setObjectName(QStringLiteral("FCTCL_Contrato_Encerrar"));
    setWindowTitle(QStringLiteral("Encerramento de Contrato"));
    for (QWidget *LpSoLeitura : {static_cast<QWidget *>(edNumero), static_cast<QWidget *>(edNome),
                                 static_cast<QWidget *>(edCCusto), static_cast<QWidget *>(edInicio)}) {
        // Disabled and without focus, these fields leave the closing date as the one contract
        // field the user can reach.
        LpSoLeitura->setEnabled(false);
        LpSoLeitura->setFocusPolicy(Qt::NoFocus);
    }
    grPendentes->setObjectName(QStringLiteral("grPendentes"));
    grPendentes->setMinimumHeight(160);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Contrato:"), edNumero);
    AdicionaItem(LpItens, QStringLiteral("Nome do Contrato:"), edNome);
    AdicionaItem(LpItens, QStringLiteral("Centro de Custo:"), edCCusto);
    AdicionaItem(LpItens, QStringLiteral("Data de Início:"), edInicio);
    AdicionaItem(LpItens, QStringLiteral("Dt.Encerramento:"), edTermino);
    auto *LpPendentes = new QGroupBox(QStringLiteral("Faturamentos Pendentes:"));
    auto *LpPendentesLayout = new QVBoxLayout(LpPendentes);
    LpPendentesLayout->addWidget(grPendentes);
    // The footer is a widget apart from the grid, so it needs its own place in the layout for the
    // total to appear below the rows.
    LpPendentesLayout->addWidget(grPendentes->Rodape());
    LayoutCadastro()->addWidget(LpPendentes);
    dsEdicao->Liga(edNumero, QStringLiteral("NUMEROCONTRATO"));
    dsEdicao->Liga(edNome, QStringLiteral("NOMECONTRATO"));
    dsEdicao->Liga(edCCusto, QStringLiteral("NOMECCUSTO"));
    dsEdicao->Liga(edInicio, QStringLiteral("DTINICIOCONTRATO"));
    dsEdicao->Liga(edTermino, QStringLiteral("DTTERMINOCONTRATO"));
    if (FpModulo)
        grPendentes->SetDataSet(FpModulo->QFatPend);
}

// Opens the pending billing before the columns that show it are defined. ValidaCampos counts on
// this having run, since it tests the rows opened here.
void TFCTCL_Contrato_Encerrar::PreparaCampos()
{
    if (!FpModulo)
        return;
    FpModulo->AbrePendentes();
    kvEmpresaControles::Colunas(grPendentes, {{"NOMEPLANILHA", "Planilha/Extra", 220, true, {}},
                                              {"VERSAOATUAL", "Versão", 60, true, QStringLiteral("0")},
                                              {"NOMESERVICO", "Serviço", 160, true, {}},
                                              {"SITUACAO", "Situação", 120, true, {}},
                                              {"PERIODO", "Período", 80, true, {}},
                                              {"VALORBRUTO", "Valor Bruto", 110, true, QStringLiteral("#,##0.00")}});
    // Sums the gross value over the pending rows, so rows of 1000 and 250.50 give 1250.50. The
    // field name must match the column defined above.
    grPendentes->Rodape()->DefineResumos({{QStringLiteral("VALORBRUTO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
    setMinimumSize(900, 480);
}

// The pending dataset is the module's and not the form's, so it has to be closed here explicitly,
// after the base has released its own data.
void TFCTCL_Contrato_Encerrar::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    if (FpModulo)
        FpModulo->FechaPendentes();
}

// The base checks come first, so a failure there is reported without the pending billing message.
// After that a single pending row is enough to refuse; Active is tested before IsEmpty because
// QFatPend is open only between PreparaCampos and LiberaDados.
bool TFCTCL_Contrato_Encerrar::ValidaCampos()
{
    if (!T_FormCadastro::ValidaCampos())
        return false;
    if (FpModulo && FpModulo->QFatPend->Active() && !FpModulo->QFatPend->IsEmpty()) {
        TFkvMensagem::Aviso(windowTitle(),
                            QStringLiteral("Só é permitido encerrar um contrato quando <b>não</b> houver mais faturamentos "
                                           "pendentes."),
                            QStringLiteral("Interrompa o serviços das planilhas e cancele ou fature os serviços extras antes "
                                           "de encerrar o contrato."));
        return false;
    }
    return true;
}
