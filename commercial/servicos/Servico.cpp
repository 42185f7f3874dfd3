/*
 * Runs the service module: the search, the edit form with its four detail lists, and the saving of
 * it all through package procedures. ApresentaEdicao opens the details for the current service,
 * the action methods change them in their caches, and applying the QPesquisa record hands the
 * service and its details to FDetalhes. The handlers that write each row are set up in the
 * constructor, while PreencheParametros names the key and the forms.
 */
#include "Servico.h"

#include "Servico_Cadastro.h"
#include "Servico_CadastroDetalhe.h"
#include "Servico_CadastroEmpresa.h"
#include "Servico_CadastroSindicato.h"
#include "Servico_Pesquisa.h"

#include "KOVADBGrid.h"
#include "Pkgctcl.h"
#include "Pkgrhu.h"
#include "gxr_SubEditorPessoa.h"
#include "kvDetalhesCache.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QScopeGuard>

// A static object, so the module registers itself when the program or its library loads, with no
// call needed.
static TkvRegistraClasse<TdmCTCL_Servico> GRegistro;

namespace {

bool AcaoDeEscrita(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

// The datasets are keyed by CODSERVICO, so each query passed here must use the :CODSERVICO
// variable.
TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL)
{
    return TkvDetalhesCache::Novo(poDono, psNome, psSQL, QStringLiteral("CODSERVICO"));
}

}  // namespace

// Three details list rows that exist, but QCtbServ starts from the constants and joins the
// accounts to them. Each entry kind of the group therefore appears even without an account, with
// CodPlanoConta and ROWID null. The service condition belongs in the join: in the WHERE it would
// remove those rows.
TdmCTCL_Servico::TdmCTCL_Servico(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QEmpresas(NovoDetalhe(this, "QEmpresas",
                            QStringLiteral("SELECT e.IdServicoEmpresa, e.CodServico, e.CodEmpresa, e.v_Empresa, e.PercRetencao, e.ROWID "
                                           "FROM vw_ctcl_servicoempresa e WHERE e.CodServico = :CODSERVICO ORDER BY e.v_Empresa")))
    , QServCidade(NovoDetalhe(this, "QServCidade",
                              QStringLiteral("SELECT m.* FROM vw_ctcl_servicomunicipio m WHERE m.CodServico = :CODSERVICO "
                                             "ORDER BY m.Municipio")))
    , QCtbServ(NovoDetalhe(this, "QCtbServ",
                           QStringLiteral("SELECT k.CodConstante AS consTipoCTB, k.Descricao AS NomeTipoCTB, c.CodPlanoConta,"
                                          " p.CodResumido AS v_CodResumido, p.DescrConta AS v_DescrConta, c.ROWID"
                                          " FROM vw_ctcl_constante k"
                                          " LEFT JOIN vw_ctcl_servicoctb c ON c.consTipoCTB = k.CodConstante AND c.CodServico = :CODSERVICO"
                                          " LEFT JOIN vw_ctb_planoconta p ON p.CodPlanoConta = c.CodPlanoConta"
                                          " WHERE k.CodGrupo = 45 ORDER BY k.CodConstante")))
    , QSindicatos(NovoDetalhe(this, "QSindicatos",
                              QStringLiteral("SELECT s.CodSindicato, s.v_NomeSindicato, s.CodServico, s.ROWID "
                                             "FROM vw_rhu_sindicatoservico s WHERE s.CodServico = :CODSERVICO "
                                             "ORDER BY s.v_NomeSindicato")))
{
    setObjectName(QStringLiteral("dmCTCL_Servico"));
    // The order in which they are written.
    for (TkvOracleDataSet *LpDados : {QEmpresas, QServCidade, QCtbServ, QSindicatos})
        FDetalhes.Adiciona(LpDados);
    QPesquisa->SetSQL(QStringLiteral("SELECT s.*, 0 AS Editando FROM vw_ctcl_servico s :FiltroBase ORDER BY s.codservico"));
    // Replaced as text inside the SQL instead of bound as a value, because it stands for a whole
    // clause.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("CTCL_SERVICO"));
    // The service is not written on its own: FDetalhes.Grava receives the action and the procedure
    // for the service along with the caches added above, and its result decides whether the record
    // counts as applied.
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = FDetalhes.Grava(*Sender, Action, TkvChamadaPacote::Membro(TPkgctcl::Membros(), "SERVICOCAD"),
                                  QStringLiteral("CODSERVICO"), NewRowId);
    });
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        // The code -1 marks a service not saved yet and is the same key ApresentaEdicao opens the
        // details with on inclusion; the two must stay equal.
        const std::pair<const char *, int> LaPadroes[] = {{"CODSERVICO", -1},      {"PERCINSS", 11},        {"PERCIRRF", 1},
                                                          {"CONSBASEIR", 1},       {"CONSISSSEMDEDUCAO", 0}, {"CONSFIXARMATRIZ", 0},
                                                          {"CONSCALCSOCIAL", 1},   {"CONSLIBERADOOS", 1},   {"CONSPODEREDUZIRBASEINSS", 0},
                                                          {"PERCREDUZBASEMATERIAL", 0}, {"CONSCSTPIS", 300}, {"CONSCSTCOFINS", 300}};
        for (const auto &[LpCampo, LiValor] : LaPadroes)
            poDados->FieldByName(QLatin1String(LpCampo)).SetValue(LiValor);
    });

    // Each detail row through its own writer, under the code of the type being saved. The
    // ledger accounts go without a row id: the writer finds the event's account itself.
    const auto LLiga = [this](TkvOracleDataSet *poDados, const TkvMembroPacote &pMembro, bool pbSemRowId) {
        // The handler keeps a pointer to the procedure description, not a copy, so what is passed
        // here must outlive the dataset.
        const TkvMembroPacote *LpMembro = &pMembro;
        poDados->SetOnApplyRecord([this, LpMembro, pbSemRowId](TkvOracleDataSet *Sender, QChar Action, bool &Applied,
                                                                QString &NewRowId) {
            // Actions other than insert, update and delete count as applied without any call to
            // the database.
            Applied = true;
            if (!AcaoDeEscrita(Action))
                return;
            // The key is asked for when the row is written, not when it was edited. The details of
            // a new service were opened under -1 and must go out with the code of the service
            // being saved.
            std::vector<TkvOrigemArgumento> LaOrigens{{"CODSERVICO", nullptr, FDetalhes.ChaveGravando()}};
            if (pbSemRowId)
                LaOrigens.push_back({"ROWID", nullptr, QVariant()});
            TkvLinhaComOrigens LLinha(*Sender, std::move(LaOrigens));
            Applied = TkvGravacaoPacote(*LpMembro).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        });
    };
    LLiga(QEmpresas, TkvChamadaPacote::Membro(TPkgctcl::Membros(), "SERVICOEMPRESACAD"), false);
    LLiga(QServCidade, TkvChamadaPacote::Membro(TPkgctcl::Membros(), "CADSERVICOMUNICIPIO"), false);
    LLiga(QCtbServ, TkvChamadaPacote::Membro(TPkgctcl::Membros(), "CADSERVICOCTB"), true);
    LLiga(QSindicatos, TkvChamadaPacote::Membro(TPkgrhu::Membros(), "CADSINDICATOSERVICO"), false);
}

// The base method runs first, so the values set here are the ones that remain.
void TdmCTCL_Servico::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODSERVICO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_Servico>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_Servico_Cadastro>());
    SetNomeObjeto(QStringLiteral("Serviços"));
    // The search SQL has no WHERE of its own, so the base filter has to bring the word with it.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
}

void TdmCTCL_Servico::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // The search form may not exist, or may be of another class; the columns are then left alone.
    if (auto *LpForm = qobject_cast<TFCTCL_Servico *>(FoFormPesq.data()))
        kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODSERVICO", "Código", 60, true, {}},
                                                      {"NOMESERVICO", "Descrição", 260, true, {}},
                                                      {"PERCINSS", "% INSS", 60, true, {}},
                                                      {"PERCIRRF", "% IRRF", 60, true, {}},
                                                      {"V_CODIGOLCP116", "LC 116", 60, true, {}},
                                                      {"V_CODIGOREINF", "REINF", 90, true, {}},
                                                      {"CTB_FATD_RESUMIDO", "Faturamento (D)", 100, true, {}},
                                                      {"CTB_FATC_RESUMIDO", "Faturamento (C)", 100, true, {}},
                                                      {"CTB_ISSD_RESUMIDO", "ISS (D)", 80, false, {}},
                                                      {"CTB_ISSC_RESUMIDO", "ISS (C)", 80, false, {}}});
}

// The details must be open before the base method shows the form that edits them. On inclusion, or
// without a current row, they open under -1.
void TdmCTCL_Servico::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    const bool LbTemLinha = piTipoAcao != tacIncluir && QPesquisa->Active() && !QPesquisa->IsEmpty();
    FDetalhes.Abre(QPesquisa->Session(), LbTemLinha ? QPesquisa->FieldByName(QStringLiteral("CODSERVICO")).AsVariant() : QVariant(-1));
    // Closing drops whatever the form left unsaved: a cancelled form writes nothing later.
    const auto LFecha = qScopeGuard([this] { FDetalhes.Fecha(); });
    // The guard closes the details as soon as this call returns or throws, so it must not return
    // before the user is done with the form.
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

// 0 includes and 1 edits, but any other number deletes: 2 does, and so would 7 or -1. Callers must
// pass nothing outside 0 to 2.
TkvTipoAcaoCadastro TdmCTCL_Servico::Acao(int piAcao)
{
    return piAcao == 0 ? tacIncluir : piAcao == 1 ? tacEditar : tacExcluir;
}

// The change stays in the QEmpresas cache and is written when the service itself is applied. The
// union and municipality methods below follow the same path with their own dataset and form.
void TdmCTCL_Servico::EmpresaAcao(int piAcao)
{
    EditaDetalhe(QEmpresas, Acao(piAcao), ClasseForm<TFCTCL_Servico_CadastroEmpresa>(), QStringLiteral("Empresas"));
}

void TdmCTCL_Servico::SindicatoAcao(int piAcao)
{
    EditaDetalhe(QSindicatos, Acao(piAcao), ClasseForm<TFCTCL_Servico_CadastroSindicato>(), QStringLiteral("Sindicatos"));
}

void TdmCTCL_Servico::MunicipioAcao(int piAcao)
{
    EditaDetalhe(QServCidade, Acao(piAcao), ClasseForm<TFCTCL_Servico_CadastroMunicipio>(),
                 QStringLiteral("Código de atividade por município"));
}

// Offers editing only, because the rows come from the constants: an account is filled in on an
// existing row, and there is no row for the user to add.
void TdmCTCL_Servico::ContaAcao()
{
    EditaDetalhe(QCtbServ, tacEditar, ClasseForm<TFCTCL_Servico_CadastroConta>(), QStringLiteral("Parametrização contábil"));
}
