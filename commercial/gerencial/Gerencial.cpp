/*
 * Runs one fixed query that joins prospect contacts to their prospects, narrowed by the period
 * chosen on the form. AdicionaFiltro turns that period into the filter text in FsFiltroBase, and
 * QPesquisaBeforeOpen puts the text into the SQL just before the dataset opens. After each refresh
 * ExecutaAtualizacao lays out the grid's columns again. The form is reached through FoFormPesq and
 * may be absent, so its uses sit behind a checked cast.
 */
#include "Gerencial.h"

#include "Gerencial_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmPRSP_Gerencial> GRegistro;

// The text stops right after the join, with no WHERE, so that a filter can follow it. The alias pc
// must stay, because the form's period filter names pc.DHCONTATO. The column aliases are the names
// by which the grid and the pivot find their fields.
const QString TdmPRSP_Gerencial::CsSQL = QStringLiteral(
    "SELECT pc.CODPROSPECCAO, date_trunc('day', pc.DHCONTATO)::date AS v_DtContato, pc.IDTPATEND CONSTIPO,"
    " pc.v_tpatend AS V_TIPO, pc.v_efetuadopor AS CONTATOPOR, pc.CONTATONOCLIENTE, pc.DESCRICAO, pc.CUSTOCONTATO,"
    " pp.CODSTATUS, pp.NomeStatus, pp.DHCADASTRO, pp.NOMEEMPRESA, pp.APELIDO, pp.CNPJ, pp.IDSEGMENTO AS CODSEGMENTO,"
    " pp.Segmento AS NomeSegmento, pp.IDORIGEM AS CONSPRIMCONTATO, pp.Origem AS PrimeiroContato, pp.IDRegiao,"
    " pp.Regiao AS NomeRegiao, pp.END_BAIRRO, pp.END_CEP, pp.END_CIDADE, pp.END_ESTADO,"
    " pp.NomeRepresentante AS v_Representante"
    " FROM VW_DVCL_PROSPECCAOCONTATO pc JOIN VW_DVCL_PROSPECCAO pp ON (pc.CodProspeccao=pp.CodProspeccao)");

TdmPRSP_Gerencial::TdmPRSP_Gerencial(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmPRSP_Gerencial"));
    // The filter's place lies between the join and ORDER BY, so its text must be a whole WHERE
    // clause or empty. Rows are sorted by day alone: two contacts of the same day have no fixed
    // order between them.
    QPesquisa->SetSQL(CsSQL + QStringLiteral(" :FILTRO ORDER BY date_trunc('day', pc.DHCONTATO) DESC"));
    // Declared as a substitution because it carries a piece of SQL, which a bound value could not.
    QPesquisa->DeclareVariable(QStringLiteral("FILTRO"), TkvTipoVariavel::Substituicao);
}

void TdmPRSP_Gerencial::PreencheParametros()
{
    // The base runs first, so the values below are the last ones written.
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODPROSPECCAO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPRSP_Gerencial>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Gerencial de Prospecção"));
    FsTipoPesquisa = QStringLiteral("Relatório");
    // The query has no condition of its own, so the filter has to open the clause itself.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbMaximizado = true;
}

void TdmPRSP_Gerencial::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // With no form, or one of another type, the cast gives null and no period condition is added.
    if (auto *LpForm = qobject_cast<TFPRSP_Gerencial *>(FoFormPesq.data()))
        MontaFiltroBase(LpForm->edPeriodo->FiltroMontado());
    AjustaFiltroBase(QStringLiteral("WHERE"));
}

void TdmPRSP_Gerencial::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    // Covers an opening for which the filter has not been adjusted yet; when the flag is already
    // set, the text is used as it is.
    if (!FbFiltroAjustado)
        AjustaFiltroBase(QStringLiteral("WHERE"));
    // Only the program's own text: the period's condition with its dates as literals.
    QPesquisa->SetVariable(QStringLiteral("FILTRO"), FsFiltroBase);
}

void TdmPRSP_Gerencial::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPRSP_Gerencial *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // Names are the query's aliases in upper case. The codes behind the shown names (CONSTIPO,
    // CODSTATUS, CODSEGMENTO, CONSPRIMCONTATO, IDREGIAO) are read but get no column here.
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODPROSPECCAO", "Código Interno", 70, true, {}},
                                                  {"V_DTCONTATO", "Dt.Contato", 80, true, {}},
                                                  {"V_TIPO", "Tipo do Contato", 90, true, {}},
                                                  {"CONTATOPOR", "Efetuado Por", 130, true, {}},
                                                  {"CONTATONOCLIENTE", "Contato com", 130, true, {}},
                                                  {"DESCRICAO", "Descrição", 200, true, {}},
                                                  {"CUSTOCONTATO", "Custo", 70, true, QStringLiteral("#,##0.00")},
                                                  {"NOMESTATUS", "Situação da Prospecção", 120, true, {}},
                                                  {"DHCADASTRO", "Empresa Cadastrada em", 110, true, {}},
                                                  {"NOMEEMPRESA", "Empresa", 200, true, {}},
                                                  {"APELIDO", "Apelido da Empresa", 110, true, {}},
                                                  {"CNPJ", "CNPJ", 110, true, {}},
                                                  {"NOMESEGMENTO", "Segmento", 100, true, {}},
                                                  {"PRIMEIROCONTATO", "Primeiro Contato", 100, true, {}},
                                                  {"NOMEREGIAO", "Região", 90, true, {}},
                                                  {"END_BAIRRO", "Bairro", 110, true, {}},
                                                  {"END_CEP", "CEP", 80, true, {}},
                                                  {"END_CIDADE", "Cidade", 110, true, {}},
                                                  {"END_ESTADO", "Estado", 50, true, {}},
                                                  {"V_REPRESENTANTE", "Representante", 130, true, {}}});
}
