/*
 * Runs the module of prospects: the list with its filters, the edit form, and four detail sets for
 * phones, services, visits and markers. ApresentaEdicao opens the details for the chosen prospect,
 * the ...Acao methods edit their rows, and saving the prospect in QPesquisa sends master and
 * details to the database package through FDetalhes. PreencheParametros reads the user's
 * representative, used as default in new prospects, and the closing date, which locks old visits.
 * PreencheDocumento fills the current row from a document number, first from the clients and then
 * from an outside lookup.
 */
#include "Prospeccao.h"

#include "Prospeccao_Cadastro.h"
#include "Prospeccao_CadastroDetalhe.h"
#include "Prospeccao_CadastroVisita.h"
#include "Prospeccao_Pesquisa.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "Pkgdvcl.h"
#include "gxr_BuscaCNPJ.h"
#include "gxr_SubEditorPessoa.h"
#include "kvDetalhesCache.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QScopeGuard>

// A static object whose constructor runs at program start, so the class is registered without a
// call from elsewhere.
static TkvRegistraClasse<TdmPRSP_Prospeccao> GRegistro;

const QString TdmPRSP_Prospeccao::CsMsgDocumentoInvalido =
    QStringLiteral("O CNPJ/CPF informado não é válido: confira os dígitos verificadores.");
const QString TdmPRSP_Prospeccao::CsMsgDocumentoDuplicado =
    QStringLiteral("O CNPJ/CPF informado já está cadastrado em outra prospecção.");

namespace {

// One name serves as the key column of the prospect and as the variable :CODPROSPECCAO in the
// detail queries. The two must stay the same.
const QString CsChave = QStringLiteral("CODPROSPECCAO");

TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL)
{
    return TkvDetalhesCache::Novo(poDono, psNome, psSQL, CsChave);
}

}  // namespace

TdmPRSP_Prospeccao::TdmPRSP_Prospeccao(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QTelefones(NovoDetalhe(this, "QTelefones",
                             QStringLiteral("SELECT a.* FROM vw_dvcl_prospeccaofone a WHERE a.CodProspeccao = :CODPROSPECCAO")))
    , QServicos(NovoDetalhe(this, "QServicos",
                            QStringLiteral("SELECT a.* FROM vw_dvcl_prospeccaoservico a WHERE a.CodProspeccao = :CODPROSPECCAO")))
    , QRelVisitas(NovoDetalhe(this, "QRelVisitas",
                              QStringLiteral("SELECT a.* FROM vw_dvcl_prospeccaocontato a WHERE a.CodProspeccao = :CODPROSPECCAO "
                                             "ORDER BY a.DHContato DESC")))
    , QMarcadores(NovoDetalhe(this, "QMarcadores",
                              QStringLiteral("SELECT c.* FROM vw_dvcl_prospeccaoetiqueta c WHERE c.CodProspeccao = :CODPROSPECCAO "
                                             "ORDER BY c.IdProspeccaoEtiqueta")))
{
    setObjectName(QStringLiteral("dmPRSP_Prospeccao"));
    // The order in which they are written.
    for (TkvOracleDataSet *LpDados : {QTelefones, QServicos, QRelVisitas, QMarcadores})
        FDetalhes.Adiciona(LpDados);
    QBuscaCliente = new TkvOracleDataSet(this);
    QBuscaCliente->setObjectName(QStringLiteral("QBuscaCliente"));
    // Both documents are reduced to their digits before they are compared, so 12.345/6 matches
    // 123456. The join leaves out clients without an address. A client with several addresses
    // gives one row: the highest v_ConsPadrao first, then the lowest item.
    QBuscaCliente->SetSQL(QStringLiteral(
        "SELECT cl.v_Apelido, cl.v_Nome, pe.End_Tipo, pe.End_Logradouro, pe.End_Numero, pe.End_Complemento, pe.End_Bairro,"
        " pe.End_CEP, pe.End_Cidade, pe.End_Estado, pe.v_Endereco1, pe.v_Endereco2, pe.v_EnderecoCompleto"
        " FROM vw_glb_cliente cl JOIN vw_glb_pessoaendereco pe ON pe.CodPessoa = cl.CodCliente"
        " WHERE regexp_replace(cl.v_Documento, '[^0-9]', '', 'g') = regexp_replace(:PSCNPJ, '[^0-9]', '', 'g')"
        " ORDER BY pe.v_ConsPadrao DESC, pe.Item LIMIT 1"));
    QBuscaCliente->DeclareVariable(QStringLiteral("PSCNPJ"));
    // The filter is a whole piece of SQL, not a value, so FiltroBase is a substitution variable.
    // Conditions can refer to the view by its alias c.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_dvcl_prospeccao c :FiltroBase ORDER BY c.NomeEmpresa"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("DVCL_PROSPECCAO"));
    // One call saves the prospect and its details. Its result becomes Applied, so a failure in it
    // is reported for the prospect as a whole.
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = FDetalhes.Grava(*Sender, Action, TkvChamadaPacote::Membro(TPkgdvcl::Membros(), "PROSPECCAOCAD"), CsChave,
                                  NewRowId);
    });
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        // -1 stands in for the key until the prospect is saved. ApresentaEdicao opens the details
        // of a new prospect with the same value.
        poDados->FieldByName(QStringLiteral("CODPROSPECCAO")).SetValue(-1);
        // Null when the user is not a representative; the field is then left for him to fill.
        if (!FvRepresentante.isNull())
            poDados->FieldByName(QStringLiteral("IDREPRESENTANTE")).SetValue(FvRepresentante);
    });
    QServicos->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        // The flag and its text are both set because the text comes from the view, which an
        // unsaved row has not been through. With the code alone, the row would show no text until
        // read again.
        poDados->FieldByName(QStringLiteral("CONSATIVO")).SetValue(1);
        poDados->FieldByName(QStringLiteral("V_ATIVO")).SetValue(QStringLiteral("SIM"));
    });
    QRelVisitas->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        // Read when the visit is created, so it follows the representative the prospect has at
        // that moment, even one changed but not yet saved. It goes into both representative
        // columns of the visit, and a later change of the prospect's does not alter them.
        const QVariant LvRepresentante = QPesquisa->FieldByName(QStringLiteral("IDREPRESENTANTE")).AsVariant();
        poDados->FieldByName(QStringLiteral("CONSREALIZADO")).SetValue(0);
        poDados->FieldByName(QStringLiteral("V_REALIZADO")).SetValue(QStringLiteral("NÃO"));
        poDados->FieldByName(QStringLiteral("IDREPRESENTANTE")).SetValue(LvRepresentante);
        poDados->FieldByName(QStringLiteral("IDREPRESENTANTECT")).SetValue(LvRepresentante);
    });

    // Each detail row through its own writer, under the key of the prospect being saved.
    const auto LLiga = [this](TkvOracleDataSet *poDados, const char *psMembro) {
        // Looked up once, and its address is kept by the callback, so the table behind Membros()
        // must live as long as the data set.
        const TkvMembroPacote *LpMembro = &TkvChamadaPacote::Membro(TPkgdvcl::Membros(), psMembro);
        poDados->SetOnApplyRecord([this, LpMembro](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
            // Actions other than insert, update and delete write nothing and count as done.
            Applied = true;
            if (Action != QLatin1Char('I') && Action != QLatin1Char('U') && Action != QLatin1Char('D'))
                return;
            // The key is asked for at the moment of writing, not taken from when the row was
            // typed. Details of a new prospect are entered before it has its final key, so their
            // own value could not be used.
            TkvLinhaComOrigens LLinha(*Sender, {{"CODPROSPECCAO", nullptr, FDetalhes.ChaveGravando()}});
            Applied = TkvGravacaoPacote(*LpMembro).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        });
    };
    // A detail set without its line here would have no writer of its own. The writer must fit the
    // set, as the package member expects that row's columns.
    LLiga(QTelefones, "CADPROSPECCAOFONE");
    LLiga(QServicos, "CADPROSPECCAOSERVICO");
    LLiga(QRelVisitas, "CADPROSPECCAOVISITA");
    LLiga(QMarcadores, "CADPROSPECCAOETIQUETA");
}

void TdmPRSP_Prospeccao::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODPROSPECCAO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPRSP_Prospeccao>());
    SetClasseFormCadastro(ClasseForm<TFPRSP_Prospeccao_Cadastro>());
    SetNomeObjeto(QStringLiteral("Empresa para Prospecção"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    // Both values are cleared first, so without a session, or when a query finds nothing, none is
    // left from an earlier call.
    FvRepresentante.clear();
    FdDataLimite = QDate();
    if (!LpSessao)
        return;
    // A user linked to several representatives gets the one with the lowest code, as only the
    // first row is read.
    std::unique_ptr<TkvOracleDataSet> LpRep = LpSessao->ExecuteAndCreateDataSet(
        QStringLiteral("SELECT r.CodRepresentante FROM vw_dvcl_representante r WHERE r.CodUsuario = pkgkova.kvgetuser() "
                       "ORDER BY r.CodRepresentante"),
        true);
    if (!LpRep->IsEmpty())
        FvRepresentante = LpRep->FieldByName(QStringLiteral("CODREPRESENTANTE")).AsVariant();
    // The closing date is that of module 14 in the company with the lowest code, and it applies to
    // all prospects. No row or a null date leaves FdDataLimite invalid, which VisitaEditavel takes
    // as no limit.
    std::unique_ptr<TkvOracleDataSet> LpLimite = LpSessao->ExecuteAndCreateDataSet(
        QStringLiteral("SELECT f.DtFechamento FROM vw_ctb_fechamentoatual f WHERE f.consModulo = 14 "
                       "AND f.CodEmpresa = (SELECT min(e.CodEmpresa) FROM vw_glb_empresa e)"),
        true);
    if (!LpLimite->IsEmpty())
        FdDataLimite = LpLimite->FieldByName(QStringLiteral("DTFECHAMENTO")).AsVariant().toDateTime().date();
}

void TdmPRSP_Prospeccao::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    auto *LpForm = qobject_cast<TFPRSP_Prospeccao *>(FoFormPesq.data());
    // Without this list form there are no filter controls to read, and only the base class's
    // filter applies.
    if (!LpForm)
        return;
    // The controls are prepared before Condicoes reads them. Each condition is then added on its
    // own, and AjustaFiltroBase is called once, after the last.
    LpForm->PreparaFiltros();
    for (const QString &LsCondicao : LpForm->Condicoes())
        MontaFiltroBase(LsCondicao);
    AjustaFiltroBase(QString());
}

void TdmPRSP_Prospeccao::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPRSP_Prospeccao *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // The names must match columns of the view behind QPesquisa; a column added here has to exist
    // there.
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"V_MARCACAO", "Marcação", 110, true, {}},
                                                  {"CODPROSPECCAO", "Código Interno", 70, true, {}},
                                                  {"DHCADASTRO", "Cadastrado Em", 110, true, {}},
                                                  {"NOMESTATUS", "Status Atual", 110, true, {}},
                                                  {"NOMEEMPRESA", "Empresa", 240, true, {}},
                                                  {"APELIDO", "Apelido", 130, true, {}},
                                                  {"V_CNPJCOMPLETO", "CNPJ", 130, true, {}},
                                                  {"SEGMENTO", "Segmento", 110, true, {}},
                                                  {"ORIGEM", "Origem", 100, true, {}},
                                                  {"REGIAO", "Região", 100, true, {}},
                                                  {"V_ENDERECO1", "Endereço", 220, true, {}},
                                                  {"END_BAIRRO", "Bairro", 110, true, {}},
                                                  {"END_CEP", "CEP", 80, true, {}},
                                                  {"END_CIDADE", "Cidade", 120, true, {}},
                                                  {"END_ESTADO", "UF", 40, true, {}},
                                                  {"OBSERVACAO", "Observação", 160, false, {}},
                                                  {"V_QTCONTATO", "Contatos Efetuados", 90, true, {}},
                                                  {"V_CUSTOPROSPECCAO", "Custo de Prospecção", 100, true, {}},
                                                  {"V_QTPOTENCIAL", "Serviços Potenciais", 90, true, {}},
                                                  {"V_VALORPOTENCIAL", "Valor Potencial", 100, true, {}},
                                                  {"V_VERBAPROSPECCAO", "Verba para Prospecção", 100, true, {}},
                                                  {"NOMEREPRESENTANTE", "Representante", 140, true, {}},
                                                  {"QTDEPROJETOS", "Projetos criados", 80, true, {}},
                                                  {"QTDEPROJANDA", "Projetos em andamento", 80, true, {}},
                                                  {"TIPOORIGEM", "Tipo da origem", 110, true, {}}});
    // The footer is optional. It counts the prospects by their key and adds up contacts and
    // potential services, so three prospects with 2, 0 and 5 contacts show 3 items and 7 contacts.
    if (TkvRodapeGrade *LpRodape = LpForm->Grade()->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("CODPROSPECCAO"), TkvTipoResumo::Contagem, QStringLiteral("%1 item(ns)")},
                                 {QStringLiteral("V_QTCONTATO"), TkvTipoResumo::Soma, QString()},
                                 {QStringLiteral("V_QTPOTENCIAL"), TkvTipoResumo::Soma, QString()}});
}

void TdmPRSP_Prospeccao::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    const bool LbTemLinha = piTipoAcao != tacIncluir && QPesquisa->Active() && !QPesquisa->IsEmpty();
    // Inclusion, a closed list and an empty list all open the details under -1; otherwise they get
    // the key of the focused prospect. This must come before the base call, which shows the form
    // that uses them.
    FDetalhes.Abre(QPesquisa->Session(), LbTemLinha ? QPesquisa->FieldByName(CsChave).AsVariant() : QVariant(-1));
    // Closing drops whatever the form left unsaved: a cancelled form writes nothing later.
    const auto LFecha = qScopeGuard([this] { FDetalhes.Fecha(); });
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

// Tells whether the focused visit may be changed or deleted; with no visit there the answer is
// false. Without a closing date every visit may be changed. Otherwise only the day counts, not the
// time: with a limit on the 10th, a visit on the 10th at 08:00 passes and one on the 9th at 23:00
// does not. A visit without a date is refused, as an invalid date sorts before a valid one.
bool TdmPRSP_Prospeccao::VisitaEditavel() const
{
    if (!QRelVisitas->Active() || QRelVisitas->IsEmpty())
        return !FdDataLimite.isValid() && QRelVisitas->Active() && !QRelVisitas->IsEmpty();
    if (!FdDataLimite.isValid())
        return true;
    return QRelVisitas->FieldByName(QStringLiteral("DHCONTATO")).AsVariant().toDateTime().date() >= FdDataLimite;
}

QString TdmPRSP_Prospeccao::MensagemDataLimite() const
{
    return QStringLiteral("A data da visita deve ser posterior a <b>") + FdDataLimite.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("</b>, período anterior já fechado.");
}

TkvTipoAcaoCadastro TdmPRSP_Prospeccao::Acao(int piAcao)
{
    // The forms pass plain numbers: 0 adds, 1 edits, 2 deletes, and any other number only views.
    return piAcao == 0 ? tacIncluir : piAcao == 1 ? tacEditar : piAcao == 2 ? tacExcluir : tacConsultar;
}

void TdmPRSP_Prospeccao::ContatoAcao(int piAcao)
{
    EditaDetalhe(QTelefones, Acao(piAcao), ClasseForm<TFPRSP_Prospeccao_CadastroContato>(), QStringLiteral("Telefone/Contato"));
}

void TdmPRSP_Prospeccao::ServicoAcao(int piAcao)
{
    EditaDetalhe(QServicos, Acao(piAcao), ClasseForm<TFPRSP_Prospeccao_CadastroServico>(), QStringLiteral("Qualificação"));
}

void TdmPRSP_Prospeccao::VisitaAcao(int piAcao)
{
    // Only editing and deleting are checked against the closing date; adding and viewing go
    // straight on. The refusal is silent here, so a message has to come from the caller, with
    // MensagemDataLimite for its text.
    if ((piAcao == 1 || piAcao == 2) && !VisitaEditavel())
        return;
    EditaDetalhe(QRelVisitas, Acao(piAcao), ClasseForm<TFPRSP_Prospeccao_CadastroVisita>(), QStringLiteral("Atendimento"));
}

void TdmPRSP_Prospeccao::MarcadorAcao(int piAcao)
{
    EditaDetalhe(QMarcadores, Acao(piAcao), ClasseForm<TFPRSP_Prospeccao_CadastroEtiqueta>(), QStringLiteral("Marcador"));
}

void TdmPRSP_Prospeccao::Mesclar(int piCodFica, int piCodSai)
{
    // The package does the whole merge in one call, and the order of the two codes matters. The
    // list is not read again here, so it still shows the state before the merge.
    TPkgdvcl LPacote(QPesquisa->Session());
    LPacote.Mesclarprospeccao(piCodFica, piCodSai);
}

// Checks the document of the current row and, if it can, fills in name and address. A negative
// result is the package's own refusal code, handed on as it is; the other results tell where the
// data came from, or that none was found. The fields are written straight into QPesquisa, so its
// row must already be in edit or insert state.
int TdmPRSP_Prospeccao::PreencheDocumento()
{
    TkvOracleDataSet *D = QPesquisa;
    const QString LsDocumento = D->FieldByName(QStringLiteral("CNPJCOMPLETO")).AsString();
    TPkgdvcl LPacote(D->Session());
    // The prospect's own code goes along with the document, -1 for a new one. Zero ends here
    // without a search, and only a positive answer goes on to the lookups.
    const int LiValido =
        LPacote.Validarcnpj(D->FieldByName(QStringLiteral("CODPROSPECCAO")).AsVariant(), LsDocumento).toInt();
    if (LiValido < 0)
        return LiValido;
    if (LiValido == 0)
        return dcNaoEncontrado;
    const auto LDefine = [D](const char *psCampo, const QVariant &pvValor) {
        D->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
    };
    // The set may still be open from an earlier search; it is closed before session and document
    // change, so that Open runs the query again.
    if (QBuscaCliente->Active())
        QBuscaCliente->Close();
    QBuscaCliente->SetSession(D->Session());
    QBuscaCliente->SetVariable(QStringLiteral("PSCNPJ"), LsDocumento);
    QBuscaCliente->Open();
    if (!QBuscaCliente->IsEmpty()) {
        // Pairs of target and source column; only the first two differ in name. Each value is
        // copied even when null, so a client without a complement clears the one typed before.
        const std::pair<const char *, const char *> LaCampos[] = {
            {"APELIDO", "V_APELIDO"},          {"NOMEEMPRESA", "V_NOME"},         {"END_TIPO", "END_TIPO"},
            {"END_LOGRADOURO", "END_LOGRADOURO"}, {"END_NUMERO", "END_NUMERO"},   {"END_COMPLEMENTO", "END_COMPLEMENTO"},
            {"END_BAIRRO", "END_BAIRRO"},      {"END_CEP", "END_CEP"},            {"END_CIDADE", "END_CIDADE"},
            {"END_ESTADO", "END_ESTADO"},      {"V_ENDERECO1", "V_ENDERECO1"},    {"V_ENDERECO2", "V_ENDERECO2"},
            {"V_ENDERECOCOMPLETO", "V_ENDERECOCOMPLETO"}};
        for (const auto &[LsDestino, LsOrigem] : LaCampos)
            LDefine(LsDestino, QBuscaCliente->FieldByName(QLatin1String(LsOrigem)).AsVariant());
        QBuscaCliente->Close();
        return dcCliente;
    }
    QBuscaCliente->Close();
    // Reached only when no client has this document. The pointer owns the lookup's result, and C
    // below refers into it, so it must live until the last field is set. When nothing is found,
    // the row stays unchanged.
    std::unique_ptr<TFGXR_BuscaCNPJ> LpBusca(TFGXR_BuscaCNPJ::Execute(LsDocumento));
    if (!LpBusca || !LpBusca->Encontrado())
        return dcNaoEncontrado;
    const TkvDadosCNPJ &C = LpBusca->Dados();
    LDefine("NOMEEMPRESA", C.sRazaoSocial);
    // A trade name with an asterisk is taken as masked and replaced by the company name: "*****"
    // gives the company name, while "PADARIA SOL" is kept.
    LDefine("APELIDO", C.sFantasia.contains(QLatin1Char('*')) ? C.sRazaoSocial : C.sFantasia);
    // The first word becomes the street type and the rest the street: "RUA DAS FLORES" gives "RUA"
    // and "DAS FLORES". A single word goes whole into the street and leaves the type empty.
    // Without the trim, a leading blank would count as the separator and give an empty type.
    const QString LsRua = C.sEndereco.trimmed();
    const int LiBranco = LsRua.indexOf(QLatin1Char(' '));
    LDefine("END_TIPO", LiBranco < 0 ? QString() : LsRua.left(LiBranco));
    LDefine("END_LOGRADOURO", LiBranco < 0 ? LsRua : LsRua.mid(LiBranco + 1));
    LDefine("END_NUMERO", C.sNumero);
    LDefine("END_COMPLEMENTO", C.sComplemento);
    LDefine("END_BAIRRO", C.sBairro);
    LDefine("END_CEP", C.sCEP);
    LDefine("END_CIDADE", C.sCidade);
    LDefine("END_ESTADO", C.sUF);
    // The composed address columns are filled by hand, as the view is not read again here. "RUA
    // A", "10" and "SALA 2" give "RUA A, 10 SALA 2".
    const QString LsLinha1 = C.sEndereco + QStringLiteral(", ") + C.sNumero + QLatin1Char(' ') + C.sComplemento;
    LDefine("V_ENDERECO1", LsLinha1);
    LDefine("V_ENDERECO2", C.sCidade + QLatin1Char('/') + C.sUF);
    // The full address is the first line and the district, a carriage return, then city, state and
    // CEP.
    LDefine("V_ENDERECOCOMPLETO", LsLinha1 + QStringLiteral(" / ") + C.sBairro + QLatin1Char('\r') + C.sCidade +
                                      QStringLiteral(" / ") + C.sUF + QStringLiteral(" / CEP ") + C.sCEP);
    return dcConsulta;
}
