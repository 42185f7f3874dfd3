#pragma once

#include "KOVATipos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Filter kinds of the business lookups that belong with the edit controls.
enum TkvCCustoSituacaoItem { cusAtivos, cusAtivosApenasAnalise, cusInativos };
using TkvCCustoSituacao = TkvConjunto<TkvCCustoSituacaoItem>;
enum TkvCCustoTipoItem {
    cutOperCliente,
    cutOperProjecaoClientes,
    cutOperFolguistaArea,
    cutOperAfastados,
    cutOperImprodutivos,
    cutOperGerencia,
    cutAdminOperacional,
    cutAdminAlocacaoDireta,
    cutAdministrativo,
    cutNaoAplicavel,
    cutCorporativo
};
using TkvCCustoTipo = TkvConjunto<TkvCCustoTipoItem>;
enum TkvContaContabilSituacao { ccsAtiva, ccsInativa, ccsTudo };
enum TkvContaContabilEscopoItem { cceAnalitica, cceSintetica };
using TkvContaContabilEscopo = TkvConjunto<TkvContaContabilEscopoItem>;
enum TkvProdutoEscopoItem { peComFornecedor, peProduto, peKit, peDiluido, peGrid };
using TkvProdutoEscopo = TkvConjunto<TkvProdutoEscopoItem>;
enum TkvProdutoTipoItem {
    ptProduto,
    ptUniformesEPI,
    ptMaquinasEquipamentosMoveis,
    ptPecasInsumosManutencao,
    ptCombustivel,
    ptServicos,
    ptEquipamentosVendaLocacao,
    ptProdutoVendaUtilizacao,
    ptBeneficios
};
using TkvProdutoTipo = TkvConjunto<TkvProdutoTipoItem>;
enum TkvEmpresaEmissaoNFItem { enFormulario, enEletronica, enWebService };
using TkvEmpresaEmissaoNF = TkvConjunto<TkvEmpresaEmissaoNFItem>;

// The two conditions every lookup adds to its own: the screen's limiting expression and the
// filter that keeps values already used in a grid out of the list.
struct TkvLookupComuns {
    QString sExpressaoLimitador;
    QString sFiltroRepeticao;
};

struct TkvLookupTabelaParams {
    QString sViewFonte, sViewCampoCodigo, sViewCampoDescricao, sViewExpressaoCampos;
    QString sViewExpressaoFiltroFixo, sViewExpressaoFiltro;
};

struct TkvLookupEmpresaParams {
    TkvEmpresaEscopo Escopo;
    TkvEmpresaSituacao Situacao;
    qint32 iCodMatriz = -1;
    qint32 iCodGrupo = -1;
};

struct TkvLookupCContabilParams {
    TkvContaContabilTipo Tipo{cctAtivo, cctPassivo, cctReceitaBruta, cctAcresimosDescontos, cctCustos,
                              cctDespesasAdministrativas, cctReceitasDespesasFinanceiras, cctOutrasReceitasDespesas,
                              cctSintetica};
    TkvContaContabilEscopo Escopo{cceAnalitica};
    TkvContaContabilSituacao eSituacao = ccsAtiva;
    qint32 iCodigoFornecedor = -1;
    qint32 iCodEmpresa = -1;
    // Ledger branch digit of CodEmpresa (the installation's table, see DigitoFilialCusto).
    int iDigitoFilial = 1;
};

struct TkvLookupProdutoParams {
    qint32 iCodigoEmpresa = -1, iCodigoOperacao = -1, iCodigoFornecedor = -1, iCodProdutoSimilar = -1;
    qint32 iCodCCusto = -1, iCodFuncao = -1;
    TkvProdutoSituacao Situacao{psAtivos};
    TkvProdutoEscopo Escopo;
    TkvProdutoTipo Tipo;
    TkvProdutoEstoque Estoque;
    bool bLimitar = false;
    QString sFiltroInicial;
};

struct TkvLookupCCustoParams {
    qint32 iCodigoEmpresa = -1, iCodigoFilial = -1;
    TkvCCustoSituacao Situacao{cusAtivos, cusAtivosApenasAnalise, cusInativos};
    TkvCCustoTipo Tipo{cutOperCliente, cutOperProjecaoClientes, cutOperFolguistaArea, cutOperAfastados,
                       cutOperImprodutivos, cutOperGerencia, cutAdminOperacional, cutAdminAlocacaoDireta,
                       cutAdministrativo, cutCorporativo};
    TkvCCustoChave eChave = cucCodCCusto;
    bool bLimitaUsuario = false;
    QString sFiltroInicial;
};

struct TkvLookupFuncionarioParams {
    qint32 iCodEmpresa = -1, iCodMatriz = -1;
    TkvFuncionarioSituacao Situacao{kvfsAtivo};
    TkvFuncionarioBase eBase = kvfbDURN;
    bool bLimitaUsEmp = false;
    // Typed text: a LIKE pattern that enters the SQL as a quoted literal.
    QString sFiltroInicial;
};

// How a lookup shows the fields of its query (the naming rule of the lists): fields named
// with "_" as the fifth character ("DESC_Razão Social") are the columns, captioned from the
// sixth character on; a column named "MOST..." is the one shown in the edit box.
struct TkvColunaLookup {
    int iCampo = 0;
    QString sLegenda;
    int iLargura = 80;
};
struct TkvLayoutLookup {
    int iCampoChave = 0;
    int iCampoMostrado = 0;    // field whose text the edit box shows
    QList<TkvColunaLookup> aColunas;
    bool bCabecalho = false;
    bool bDigitacaoLivre = false;    // two or more columns: free typing that seeks a row
};

// SQL text of the lookups, built only from the program's own names and numbers (typed text
// only as quoted literals). Lines are joined with "\n".
namespace kvLookupSQL {

QString Generico(const QString &psSQLOriginal, const TkvLookupComuns &pComuns);
// Empty when the view, its key or its description is not named.
QString Tabela(const TkvLookupTabelaParams &pParams, const TkvLookupComuns &pComuns);
// psSQLAtual comes back unchanged when no view is named.
QString Constante(qint32 piGrupo, const QString &psView, const QString &psSQLAtual, const TkvLookupComuns &pComuns);
QString Usuario(TkvUsuarioSituacao pSituacao, const TkvLookupComuns &pComuns);
QString Estado(const TkvLookupComuns &pComuns);
QString Cidade(qint32 piCodEstado, const TkvLookupComuns &pComuns);
QString Funcao(const TkvLookupComuns &pComuns);
// pbLiberadasUsuario: whether a logged-on user exists to restrict the companies by.
QString Empresa(const TkvLookupEmpresaParams &pParams, bool pbComUsuario, const TkvLookupComuns &pComuns);
QString CContabil(const TkvLookupCContabilParams &pParams, const TkvLookupComuns &pComuns);
QString Produto(const TkvLookupProdutoParams &pParams, const TkvLookupComuns &pComuns);
QString CCusto(const TkvLookupCCustoParams &pParams, const TkvLookupComuns &pComuns);
QString Funcionario(const TkvLookupFuncionarioParams &pParams, const TkvLookupComuns &pComuns);

// The account kinds a cost centre of kind piTipoCCusto allows.
TkvContaContabilTipo TipoContaDoCCusto(qint64 piTipoCCusto);

// Ledger branch digit of a company from the installation's table "company=digit,..."
// (setting CTB_FILIALCUSTO); 1 for a company not listed.
int DigitoFilialCusto(const QString &psTabela, qint32 piCodEmpresa);

// The query a lookup opens: the full list, no rows, or only the row whose key is pvValor.
QString SQLAbertura(const QString &psSQL, TkvLookUpFormaAbrir peForma, const QVariant &pvValor);

// psNomes: the query's field names; paTamanhos: their sizes (0 when unlimited).
TkvLayoutLookup Layout(const QStringList &psNomes, const QList<int> &paTamanhos, int piLarguraControle);

// The row that typing psTexto selects: column by column, the first row whose text begins
// with the text (integer columns must match whole); -1 when none does.
int LocalizaLinha(const QString &psTexto, int piLinhas, const QList<int> &paCampos,
                  const std::function<QString(int piLinha, int piCampo)> &pTexto,
                  const std::function<bool(int piCampo)> &pInteiro);

}  // namespace kvLookupSQL
