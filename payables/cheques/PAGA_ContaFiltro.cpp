#include "PAGA_ContaFiltro.h"

#include "KOVALookupComboBox.h"

TkvComboBoxLookup *PAGANovaContaFiltro(const char *psNome, TkvOracleSession *poSessao)
{
    auto *LpConta = new TkvComboBoxLookup;
    LpConta->setObjectName(QLatin1String(psNome));
    LpConta->SetSessaoORCL(poSessao);
    LpConta->SetPreenchimentoAutomatico(true);
    LpConta->setMinimumWidth(320);
    return LpConta;
}

void PAGAFiltraContas(TkvComboBoxLookup *poConta, int piEmpresa, bool pbSoContaCorrente)
{
    // The company is a number the program holds; 135 is the checking account. Without a
    // company, the accounts of every company released to the user (the view's rule).
    poConta->SetEditValue(QVariant());
    poConta->AplicaSQL(QStringLiteral("SELECT c.CodConta AS Codigo, c.ApelidoConta AS \"MOST_Conta\", c.PAGA_PASTADDA "
                                      "FROM vw_fin_conta c WHERE c.consAtiva = 1%1%2 ORDER BY c.ApelidoConta")
                           .arg(piEmpresa > 0 ? QStringLiteral(" AND c.CodEmpresa = %1").arg(piEmpresa) : QString())
                           .arg(pbSoContaCorrente ? QStringLiteral(" AND c.consTipoConta = 135") : QString()));
}
