/*
 * Shows a product's record without letting it be edited. The module supplies the query, the key
 * and the form class, while the form builds one line edit for each listed field. The pairs of
 * field and editor are filled in the constructor, bound to the record in PreparaCampos and
 * searched by Campo.
 */
#include "PROD_Produto.h"

#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>
#include <QLineEdit>

// Constructed during static initialisation, so the registration needs no call from elsewhere.
static TkvRegistraClasse<TdmPROD_Produto> GRegistro;

TdmPROD_Produto::TdmPROD_Produto(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmPROD_Produto"));
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT p.codproduto, p.codinterno, p.descrproduto, p.apelido, p.codlinha, p.descrlinha, p.v_unidade, "
        "p.custounitario, p.v_custounitariomkmin, p.v_custounitariomkint, p.v_custounitariomkide, p.v_preco, "
        "p.mesesdeprcomercial, p.percmanutencaocml, p.conssituacao, p.rowid "
        "FROM vw_cpro_produto p WHERE 1=1 :FiltroBase ORDER BY p.apelido"));
    // The filter is put into the SQL as text, since a bound value could not carry a condition. The
    // "WHERE 1=1" before it lets the text start with AND or be empty.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_CPRO_PRODUTO"));
}

void TdmPROD_Produto::PreencheParametros()
{
    // The key carries the alias p of the query's FROM clause, and is set before the base version
    // runs.
    FsCampoChave = QStringLiteral("p.CODPRODUTO");
    T_dmGeral::PreencheParametros();
    SetClasseFormCadastro(ClasseForm<TFPROD_Produto_Cadastro>());
    FsNomeObjeto = QStringLiteral("Produto");
    // Products are kept by the supply area: here they are only shown.
    SetBloqueiaEdicao(true);
}

TFPROD_Produto_Cadastro::TFPROD_Produto_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
{
    setObjectName(QStringLiteral("FPROD_Produto_Cadastro"));
    const std::pair<const char *, const char *> LaCampos[] = {
        {"CODPRODUTO", "Código:"},
        {"CODINTERNO", "Código interno:"},
        {"DESCRPRODUTO", "Descrição:"},
        {"APELIDO", "Apelido:"},
        {"DESCRLINHA", "Linha:"},
        {"V_UNIDADE", "Unidade:"},
        {"CUSTOUNITARIO", "Custo unitário:"},
        {"V_CUSTOUNITARIOMKMIN", "Preço com markup mínimo:"},
        {"V_CUSTOUNITARIOMKINT", "Preço com markup intermediário:"},
        {"V_CUSTOUNITARIOMKIDE", "Preço com markup ideal:"},
        {"V_PRECO", "Preço fixo:"},
        {"MESESDEPRCOMERCIAL", "Meses de depreciação comercial:"},
        {"PERCMANUTENCAOCML", "% manutenção comercial:"},
    };
    QFormLayout *LpItens = NovoLayoutItens();
    for (const auto &[LsCampo, LsTitulo] : LaCampos) {
        auto *LpValor = new QLineEdit;
        // Each editor can be found by name, such as edCODPRODUTO.
        LpValor->setObjectName(QStringLiteral("ed") + QLatin1String(LsCampo));
        LpValor->setReadOnly(true);
        LpValor->setMinimumWidth(320);
        // The captions hold accented letters in UTF-8, so they need this conversion; read as
        // Latin-1, the "ó" of "Código" would become two characters. The field names are plain
        // ASCII.
        AdicionaItem(LpItens, QString::fromUtf8(LsTitulo), LpValor);
        FaCampos.append({QLatin1String(LsCampo), LpValor});
    }
}

// Ignores case, so "codproduto" finds CODPRODUTO. A field without an editor gives null, even one
// the query reads, such as CODLINHA.
QLineEdit *TFPROD_Produto_Cadastro::Campo(const QString &psCampo) const
{
    for (const auto &[LsCampo, LpValor] : FaCampos)
        if (LsCampo.compare(psCampo, Qt::CaseInsensitive) == 0)
            return LpValor;
    return nullptr;
}

// Relies on the constructor having filled FaCampos; a field added to the table there is bound here
// without further change, provided the query returns it.
void TFPROD_Produto_Cadastro::PreparaCampos()
{
    SetSomenteLeitura(true);
    for (const auto &[LsCampo, LpValor] : FaCampos)
        dsEdicao->Liga(LpValor, LsCampo);
}
