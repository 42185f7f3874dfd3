#include "Servico_Cadastro.h"

#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"

#include <QFormLayout>

namespace {

TkvCheckBox *Opcao(const char *psNome)
{
    auto *LpOpcao = new TkvCheckBox;
    LpOpcao->setObjectName(QLatin1String(psNome));
    return LpOpcao;
}

}  // namespace

TFCTCL_Servico_Cadastro::TFCTCL_Servico_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodServico(kvEmpresaControles::Texto("edCodServico", 0, true))
    , edNomeServico(kvEmpresaControles::Texto("edNomeServico", 100, false))
    , edTextoNota(kvEmpresaControles::Texto("edTextoNota", 2000, false))
    , edPercINSS(new TkvCurrencyEditDB)
    , edPercIRRF(new TkvCurrencyEditDB)
    , cbCalcSocial(Opcao("cbCalcSocial"))
    , cbLiberadoOS(Opcao("cbLiberadoOS"))
    , cbFixarMatriz(Opcao("cbFixarMatriz"))
    , edCodLCP116(kvEmpresaControles::Texto("edCodLCP116", 10, true))
    , edCSTPIS(kvEmpresaControles::Texto("edCSTPIS", 10, false))
    , edCSTCOFINS(kvEmpresaControles::Texto("edCSTCOFINS", 10, false))
{
    setObjectName(QStringLiteral("FCTCL_Servico_Cadastro"));
    setWindowTitle(QStringLiteral("Contratos - Edição de Tipos de Serviço"));
    edPercINSS->setObjectName(QStringLiteral("edPercINSS"));
    edPercIRRF->setObjectName(QStringLiteral("edPercIRRF"));
    edCodServico->setReadOnly(true);
    edCodServico->setFocusPolicy(Qt::NoFocus);
    edNomeServico->setMinimumWidth(360);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodServico);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edNomeServico);
    AdicionaItem(LpItens, QStringLiteral("Texto para nota:"), edTextoNota);
    AdicionaItem(LpItens, QStringLiteral("% Retenção:"), edPercINSS);
    AdicionaItem(LpItens, QStringLiteral("% IRRF:"), edPercIRRF);
    AdicionaItem(LpItens, QStringLiteral("Calcular PIS, COFINS e CSLL"), cbCalcSocial);
    AdicionaItem(LpItens, QStringLiteral("Pode ser usado em ordem de serviço"), cbLiberadoOS);
    AdicionaItem(LpItens, QStringLiteral("Cálculo do ISS é sempre pela Matriz"), cbFixarMatriz);
    AdicionaItem(LpItens, QStringLiteral("Item LC 116:"), edCodLCP116);
    AdicionaItem(LpItens, QStringLiteral("CST PIS:"), edCSTPIS);
    AdicionaItem(LpItens, QStringLiteral("CST COFINS:"), edCSTCOFINS);
    dsEdicao->Liga(edCodServico, QStringLiteral("CODSERVICO"));
    dsEdicao->Liga(edNomeServico, QStringLiteral("NOMESERVICO"));
    dsEdicao->Liga(edTextoNota, QStringLiteral("TEXTONOTA"));
    dsEdicao->Liga(edPercINSS, QStringLiteral("PERCINSS"));
    dsEdicao->Liga(edPercIRRF, QStringLiteral("PERCIRRF"));
    dsEdicao->Liga(cbCalcSocial, QStringLiteral("CONSCALCSOCIAL"));
    dsEdicao->Liga(cbLiberadoOS, QStringLiteral("CONSLIBERADOOS"));
    dsEdicao->Liga(cbFixarMatriz, QStringLiteral("CONSFIXARMATRIZ"));
    dsEdicao->Liga(edCodLCP116, QStringLiteral("CODLCP116"));
    dsEdicao->Liga(edCSTPIS, QStringLiteral("CONSCSTPIS"));
    dsEdicao->Liga(edCSTCOFINS, QStringLiteral("CONSCSTCOFINS"));
}
