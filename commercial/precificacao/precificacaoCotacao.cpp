/*
 * Lists the quotation requests whose unit value is still null and saves a typed quotation through
 * the package. The constructor fixes the query and the save handler; PreencheParametros then names
 * the key, the list form and the edit form, and ExecutaAtualizacao lays out the grid columns after
 * the base refresh. The query and the grid are tied by column names alone, so an alias changed in
 * one has to change in the other.
 */
#include "precificacaoCotacao.h"

#include "precificacaoCotacao_Cadastro.h"
#include "precificacaoCotacao_Pesquisa.h"

#include "KOVADBGrid.h"
#include "Pkgprop.h"
#include "kvEmpresaControles.h"
#include "kvErroBanco.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmCRMP_Cotacao> GRegistro;

TdmCRMP_Cotacao::TdmCRMP_Cotacao(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmCRMP_Cotacao"));
    // Views only: the sheets, proposals and requests of the companies released to the user.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT pv.CodEmpresa, pv.NomeEmpresa, pv.NomeServico, pv.CIDADESERVICO, "
        "(SELECT w.NomeEmpresa FROM vw_dvcl_projeto w WHERE w.CodProjeto = pv.CodProjeto) AS v_Cliente, "
        "pe.v_Descricao AS DescricaoEspecial, pc.* "
        "FROM vw_prop_planilhaequipcota pc "
        "JOIN vw_prop_planilhaequip pe ON pc.CodPlanilha = pe.CodPlanilha AND pc.CodItem = pe.CodItem "
        "JOIN vw_dvcl_propostaversao v ON v.CodPlanilha = pc.CodPlanilha "
        "JOIN vw_dvcl_proposta pv ON pv.CodProposta = v.CodProposta "
        "WHERE pc.ValorUnitario IS NULL :FiltroBase ORDER BY pv.NomeEmpresa, pc.CodPlanilha, pc.CodItem"));
    // Substitution text, not a bound value: it lands right after "IS NULL", so when not empty it
    // has to open with a connective. PreencheParametros supplies that by setting the filter's
    // start to "AND".
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("PROP_PLANILHAEQUIPCOTA"));
    // A change is the quotation; lock, check and refresh keep the row as it is (its own row
    // id). Requests come and go with the equipment rows: an insert or delete is refused.
    const TkvEventoApplyRecord LGrava = kvEventoGravacao(kvMembro(TPkgprop::Membros(), "EDITACOTACAO"), {}, {}, QStringLiteral("U"));
    // LGrava is captured by copy because the handler runs long after the constructor's local is
    // gone.
    QPesquisa->SetOnApplyRecord([LGrava](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        // Thrown before LGrava is called, so a refused action never reaches the package and
        // Applied is left untouched.
        if (Action == QLatin1Char('I') || Action == QLatin1Char('D'))
            throw EkvErroDataSet(QStringLiteral("Cotações são criadas e removidas com os equipamentos da planilha."));
        LGrava(Sender, Action, Applied, NewRowId);
    });
}

void TdmCRMP_Cotacao::PreencheParametros()
{
    // The base goes first, so the values set below are the last ones written.
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("IDCOTACAO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCRMP_Cotacao>());
    SetClasseFormCadastro(ClasseForm<TFCRMP_Cotacao_Cadastro>());
    SetNomeObjeto(QStringLiteral("Cotação de produto para proposta"));
    FsInicioFiltroBase = QStringLiteral("AND");
    // The query's views already restrict the rows by company, so the module adds no company filter
    // of its own.
    FbFiltraEmpresa = false;
}

void TdmCRMP_Cotacao::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // With no list form, or one of another class, the cast gives null and the column setup is
    // skipped; the data is refreshed all the same.
    if (auto *LpForm = qobject_cast<TFCRMP_Cotacao *>(FoFormPesq.data())) {
        kvEmpresaControles::Colunas(LpForm->Grade(), {{"V_CONSPENDENTE", "Pendente", 70, true, {}},
                                                      {"NOMEEMPRESA", "Empresa", 180, true, {}},
                                                      {"NOMESERVICO", "Serviço", 170, true, {}},
                                                      {"CIDADESERVICO", "Local do serviço", 130, true, {}},
                                                      {"V_CLIENTE", "Cliente", 190, true, {}},
                                                      {"DESCRICAOESPECIAL", "Descrição do Produto", 230, true, {}},
                                                      {"V_PRODUTO", "Produto cotado", 160, true, {}},
                                                      {"V_FORNECEDOR", "Fornecedor", 150, true, {}},
                                                      {"VALORUNITARIO", "Valor cotado", 100, true, QStringLiteral("#,##0.00")},
                                                      {"DHCOTACAO", "Cotado em", 130, true, {}},
                                                      {"DTVALIDADE", "Validade", 90, true, {}},
                                                      {"V_USUARIO", "Cotado por", 130, true, {}}},
                                    {"V_CONSPENDENTE"});
    }
}
