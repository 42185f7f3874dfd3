/*
 * Lookup combos for companies, ledger accounts, products, cost centres and employees, each turning
 * its parameters into the SQL that the base class opens. A setter here that changes a parameter
 * also drops the selected value: the company and product combos reload at once, the employee combo
 * waits for the next drop-down. MontaSQL hands the parameters and the base's common conditions to
 * kvLookupSQL. A cost centre combo can also drive an account combo.
 */
#include "KOVALookupNegocio.h"

#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QLineEdit>

TkvComboBoxLookupEmpresa::TkvComboBoxLookupEmpresa(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando empresas disponíveis..."));
    SetLarguraLista(450);
}

void TkvComboBoxLookupEmpresa::SetCodMatriz(qint32 pi)
{
    // Setting the same code again must not reach Reload, which would empty the user's selection.
    if (pi == FParams.iCodMatriz)
        return;
    FParams.iCodMatriz = pi;
    Reload();
}

void TkvComboBoxLookupEmpresa::SetCodGrupo(qint32 pi)
{
    if (pi == FParams.iCodGrupo)
        return;
    FParams.iCodGrupo = pi;
    Reload();
}

QString TkvComboBoxLookupEmpresa::CNPJEmpresa()
{
    return ConteudoString(QStringLiteral("DOCUMENTO"));
}

QString TkvComboBoxLookupEmpresa::MontaSQL()
{
    return kvLookupSQL::Empresa(FParams, ComUsuario(), Comuns());
}

TkvComboBoxLookupCContabil::TkvComboBoxLookupCContabil(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando contas contábeis disponíveis..."));
}

QString TkvComboBoxLookupCContabil::MontaSQL()
{
    // Work on a copy, so the branch digit is derived afresh for each build and FParams keeps only
    // what was set on the control.
    TkvLookupCContabilParams LParams = FParams;
    // The company's ledger branch digit is the installation's: setting CTB_FILIALCUSTO
    // ("company=digit,...").
    if (LParams.iCodEmpresa != -1 && LParams.Tipo.Contem(cctCustos))
        if (TkvOracleSession *LpSessao = SessaoEmUso())
            LParams.iDigitoFilial = kvLookupSQL::DigitoFilialCusto(
                LpSessao->GetDBConfig(QStringLiteral("CTB"), QStringLiteral("FILIALCUSTO"), QString()), LParams.iCodEmpresa);
    return kvLookupSQL::CContabil(LParams, Comuns());
}

TkvComboBoxLookupProduto::TkvComboBoxLookupProduto(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando produtos disponíveis..."));
    SetLarguraLista(500);
}

void TkvComboBoxLookupProduto::SetCodigoFornecedor(qint32 pi)
{
    // Negative codes all become -1, so passing -5 when -1 is stored counts as no change and keeps
    // the selection.
    pi = qMax(pi, -1);
    if (pi == FParams.iCodigoFornecedor)
        return;
    FParams.iCodigoFornecedor = pi;
    Reload();
}

QString TkvComboBoxLookupProduto::MontaSQL()
{
    TkvLookupProdutoParams LParams = FParams;
    LParams.sFiltroInicial = FiltroInicial();
    return kvLookupSQL::Produto(LParams, Comuns());
}

TkvComboBoxLookupCCusto::TkvComboBoxLookupCCusto(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando centros de custos disponíveis..."));
}

QString TkvComboBoxLookupCCusto::MontaSQL()
{
    TkvLookupCCustoParams LParams = FParams;
    LParams.sFiltroInicial = FiltroInicial();
    return kvLookupSQL::CCusto(LParams, Comuns());
}

void TkvComboBoxLookupCCusto::AposMudarValor()
{
    if (!FpEditConta)
        return;
    // With no cost centre the account combo keeps its last type, but the Reload below still
    // empties its value.
    if (!EditValue().isNull())
        FpEditConta->SetTipo(kvLookupSQL::TipoContaDoCCusto(ConteudoInteger(QStringLiteral("CONSTPCCUSTO"))));
    FpEditConta->Reload();
}

TkvComboBoxLookupFuncionario::TkvComboBoxLookupFuncionario(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando funcionários disponíveis..."));
    SetLarguraLista(500);
    // Starts as the text "0", not null, so EditValue().isNull() is false before anything is
    // chosen.
    DefineValorInicial(QStringLiteral("0"));
}

void TkvComboBoxLookupFuncionario::SetCodEmpresa(qint32 pi)
{
    pi = qMax(pi, -1);
    if (pi == FParams.iCodEmpresa)
        return;
    FParams.iCodEmpresa = pi;
    // An error while clearing the value is swallowed so that the old company's list is still
    // closed and marked for rebuilding.
    try {
        SetEditValue(QVariant());
    } catch (...) {
    }
    ReabrirAoUsar();
    DataSetPesquisa()->Close();
}

QString TkvComboBoxLookupFuncionario::MontaSQL()
{
    TkvLookupFuncionarioParams LParams = FParams;
    LParams.sFiltroInicial = FiltroInicial();
    return kvLookupSQL::Funcionario(LParams, Comuns());
}

bool TkvComboBoxLookupFuncionario::AntesAbrirLista()
{
    if (!TkvComboBoxLookupComum::AntesAbrirLista())
        return false;
    // Reached only when the base allows opening, so a disabled control keeps its previous initial
    // filter.
    SetFiltroInicial(EditTexto()->text());
    return TkvComboBoxLookupComum::AntesAbrirLista();
}
