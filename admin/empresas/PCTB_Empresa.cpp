/*
 * Maintains companies together with their logo, responsible people, partners, invoices, tax data,
 * parameters and other details. Opening the edit form loads the details for the current company;
 * some keep changes in cache and others write at once. Saving runs GravaEmpresa, which writes the
 * company, then the person's lists and the cached details under the resulting code, and
 * ConfirmaDetalhes clears the pending changes after the commit. FvCodGravando carries the code to
 * the apply handlers during that save. The list form supplies the check box that decides whether
 * logos are read.
 */
#include "PCTB_Empresa.h"

#include "PCTB_EmpresaDetalhes.h"
#include "PCTB_Empresa_Cadastro.h"
#include "kvEditorLogo.h"
#include "kvEmpresaControles.h"
#include "kvEmpresaTextos.h"
#include "kvFormEmpresaResponsavel.h"

#include "FORMBaseCadastro.h"
#include "KOVAControleAcessoTela.h"
#include "kvAplicacao.h"
#include "KOVAMensagem.h"
#include "KOVADBGrid.h"
#include "Pkgctb.h"
#include "Pkgpessoa.h"
#include "gxr_BuscaCNPJ.h"
#include "gxr_SubEditorPessoa.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_telefone.h"
#include "kvGravacaoPacote.h"
#include "kvOutraPessoa.h"
#include "kvPessoaTextos.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QScopeGuard>

static TkvRegistraClasse<TdmPCTB_Empresa> GRegistro;
// Points to the module whose PreencheParametros ran last, and is null when there is none or that
// module was destroyed.
TdmPCTB_Empresa *dmPCTB_Empresa = nullptr;

namespace {

// Builds one detail dataset with its key variable declared but without value or session;
// AbreDetalhes and AbreSocios supply both before opening. pbCache decides whether edits wait for
// ApplyUpdates.
TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL, const char *psChave,
                              bool pbCache)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(QLatin1String(psChave));
    LpDados->SetCachedUpdates(pbCache);
    return LpDados;
}

// Apply handler of a detail: the member of the package with the row, whose CODEMPRESA is
// pCodigo() (the company being saved, or the current one).
TkvEventoApplyRecord EventoDetalhe(const TkvMembroPacote &pMembro, std::function<QVariant()> pCodigo)
{
    // The handler keeps the address, not a copy, so the package member must live as long as the
    // dataset does.
    const TkvMembroPacote *LpMembro = &pMembro;
    return [LpMembro, pCodigo](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        // The code is asked for when the row is written, not when the handler is made, and it
        // replaces the row's own CODEMPRESA. A detail entered for a new company therefore goes out
        // under the real code instead of -1.
        TkvLinhaComOrigens LLinha(*Sender, {{"CODEMPRESA", nullptr, pCodigo()}});
        Applied = TkvGravacaoPacote(*LpMembro).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    };
}

// Apply handlers are also called with actions other than insert, update and delete; callers use
// this to let those pass without writing.
bool AcaoDeEscrita(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

}  // namespace

// The last argument of each detail must agree with DetalhesEmCache: a dataset created with true
// and left out of that list would never be written by GravaEmpresa. QSocio hangs on the partner
// board's CODQUADRO, the other details on the company.
TdmPCTB_Empresa::TdmPCTB_Empresa(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QLogo(NovoDetalhe(this, "QLogo",
                        QStringLiteral("SELECT l.CodEmpresa, l.ArquivoOrigem, l.Logo, l.ROWID FROM vw_glb_empresalogo l "
                                       "WHERE l.CodEmpresa = :CODEMPRESA"),
                        "CODEMPRESA", true))
    , QResponsavel(NovoDetalhe(this, "QResponsavel",
                               QStringLiteral("SELECT r.*, 0 AS Editando FROM vw_glb_empresarespons r "
                                              "WHERE r.CodEmpresa = :CODEMPRESA ORDER BY r.v_Nome"),
                               "CODEMPRESA", false))
    , QQuadro(NovoDetalhe(this, "QQuadro",
                          QStringLiteral("SELECT q.* FROM vw_glb_empresaquadro q WHERE q.CodEmpresa = :CODEMPRESA "
                                         "ORDER BY q.DtAlteracao DESC, q.CodQuadro DESC"),
                          "CODEMPRESA", false))
    , QSocio(NovoDetalhe(this, "QSocio",
                         QStringLiteral("SELECT s.* FROM vw_glb_empresaquadrosocio s WHERE s.CodQuadro = :CODQUADRO "
                                        "ORDER BY s.IDQuadroSocio"),
                         "CODQUADRO", false))
    , QNF(NovoDetalhe(this, "QNF",
                      QStringLiteral("SELECT n.* FROM vw_glb_empresanf n WHERE n.CodEmpresa = :CODEMPRESA "
                                     "ORDER BY n.DtImplantacao"),
                      "CODEMPRESA", true))
    , QRegime(NovoDetalhe(this, "QRegime",
                          QStringLiteral("SELECT r.* FROM vw_glb_empresaregime r WHERE r.CodEmpresa = :CODEMPRESA "
                                         "ORDER BY r.AnoReferencia"),
                          "CODEMPRESA", true))
    , QImposto(NovoDetalhe(this, "QImposto",
                           QStringLiteral("SELECT i.* FROM vw_ctb_parametroimposto i WHERE i.CodEmpresa = :CODEMPRESA "
                                          "ORDER BY i.Imposto"),
                           "CODEMPRESA", true))
    , QEvento(NovoDetalhe(this, "QEvento",
                          QStringLiteral("SELECT e.* FROM vw_ctb_parametroevento e WHERE e.CodEmpresa = :CODEMPRESA "
                                         "ORDER BY e.Evento"),
                          "CODEMPRESA", false))
    , QParametro(NovoDetalhe(this, "QParametro",
                             QStringLiteral("SELECT p.* FROM vw_glb_empresaparam p WHERE p.CodEmpresa = :CODEMPRESA "
                                            "ORDER BY p.ROWID"),
                             "CODEMPRESA", true))
    , QEmissor(NovoDetalhe(this, "QEmissor",
                           QStringLiteral("SELECT f.* FROM vw_glb_empresafat f WHERE f.CodEmpresa = :CODEMPRESA "
                                          "ORDER BY f.Municipio"),
                           "CODEMPRESA", true))
    , QHistFiscal(NovoDetalhe(this, "QHistFiscal",
                              QStringLiteral("SELECT h.* FROM vw_glb_pessoahistfiscal h WHERE h.CodPessoa = :CODEMPRESA "
                                             "ORDER BY h.DhAlteracao DESC"),
                              "CODEMPRESA", false))
{
    setObjectName(QStringLiteral("dmPCTB_Empresa"));
    // The logo subquery returns a row only when CARREGALOGO is 1; otherwise the column is null and
    // the images are not fetched with the list.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT c.*, (SELECT l.Logo FROM vw_glb_empresalogo l WHERE l.CodEmpresa = c.CodEmpresa AND :CARREGALOGO = 1) "
        "AS Logotipo, 0 AS Editando FROM vw_glb_empresa c WHERE 1 = 1 :FiltroBase ORDER BY c.Nome, c.Documento"));
    QPesquisa->DeclareVariable(QStringLiteral("CARREGALOGO"));
    // A substitution variable is pasted into the SQL text and not bound as a value, which lets it
    // carry whole conditions after WHERE 1 = 1.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_EMPRESA"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        GravaEmpresa(Sender, Action, Applied, NewRowId);
    });
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        auto LCampo = [poDados](const char *psNome) -> TkvCampo & { return poDados->FieldByName(QLatin1String(psNome)); };
        // The code -1 stands for a company not yet saved. GravaEmpresa reads the field again after
        // the write to get the one to use for the details.
        LCampo("CODEMPRESA").SetValue(-1);
        LCampo("CONSSITUACAO").SetValue(51);
        // The situation's text is filled beside its code so that a new record shows it before
        // being read from the database.
        LCampo("SITUACAO").SetValue(QStringLiteral("Ativa"));
        LCampo("CONSOPTANTESIMPLES").SetValue(190);
        LCampo("DHCADASTRO").SetValue(QDateTime::currentDateTime());
        LCampo("CODEMPRESAGRUPO").SetValue(0);
    });

    // During a save this is the code just written; at other times FvCodGravando is invalid and the
    // current company's code is used.
    auto LSalvando = [this] { return FvCodGravando.isValid() ? FvCodGravando : CodEmpresaAtual(); };
    QParametro->SetOnApplyRecord(EventoDetalhe(MembroPkgpessoa("CADEMPRESAPARAMETRO"), LSalvando));
    QNF->SetOnApplyRecord(EventoDetalhe(MembroPkgpessoa("CADEMPRESANF"), LSalvando));
    QRegime->SetOnApplyRecord(EventoDetalhe(MembroPkgpessoa("CADEMPRESAREGIME"), LSalvando));
    QEmissor->SetOnApplyRecord(EventoDetalhe(MembroPkgpessoa("EMPRESAFATCAD"), LSalvando));
    QQuadro->SetOnApplyRecord(EventoDetalhe(MembroPkgpessoa("CADEMPRESAQUADROSOCIO"), LSalvando));
    // A partner is written under the partner board focused at that moment, read from QQuadro and
    // not from the partner's own row. With no board the code passed is null.
    QSocio->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        const QVariant LvQuadro = QQuadro->Active() && !QQuadro->IsEmpty()
                                      ? QQuadro->FieldByName(QStringLiteral("CODQUADRO")).AsVariant()
                                      : QVariant();
        TkvLinhaComOrigens LLinha(*Sender, {{"CODQUADRO", nullptr, LvQuadro}});
        Applied = TkvGravacaoPacote(MembroPkgpessoa("CADEMPRESASOCIO")).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });
    // The taxes and the logo have no writer in a package: their rows go to functions that
    // check the caller's rights.
    QImposto->SetOnApplyRecord([](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        // Taxes can only be updated. Other actions are reported as applied without touching the
        // database, so they do not stop the save.
        Applied = true;
        if (Action != QLatin1Char('U'))
            return;
        TkvVariaveis LVariaveis;
        // The row is identified by its ROWID, and the two rates are the only values sent.
        LVariaveis.Define(QStringLiteral("PROWID"), Sender->FieldByName(QStringLiteral("ROWID")).AsVariant());
        LVariaveis.Define(QStringLiteral("RET"), Sender->FieldByName(QStringLiteral("ALIQUOTARET")).AsVariant());
        LVariaveis.Define(QStringLiteral("PAG"), Sender->FieldByName(QStringLiteral("ALIQUOTAPAG")).AsVariant());
        Sender->Session()->Executa(QStringLiteral("SELECT gxr.ctb_parametroimpostograva(CAST(:PROWID AS text), "
                                                  "CAST(:RET AS numeric), CAST(:PAG AS numeric))"),
                                   LVariaveis);
    });
    QLogo->SetOnApplyRecord([LSalvando](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        Applied = true;
        if (!AcaoDeEscrita(Action))
            return;
        // One function serves all three actions: a deletion sends null for both the file name and
        // the image, an insert or update sends the row's values.
        const bool LbApaga = Action == QLatin1Char('D');
        TkvVariaveis LVariaveis;
        LVariaveis.Define(QStringLiteral("CODEMPRESA"), LSalvando());
        LVariaveis.Define(QStringLiteral("ARQUIVO"), LbApaga ? QVariant() : Sender->FieldByName(QStringLiteral("ARQUIVOORIGEM")).AsVariant());
        LVariaveis.Define(QStringLiteral("LOGO"), LbApaga ? QVariant() : QVariant(Sender->FieldByName(QStringLiteral("LOGO")).AsBytes()));
        Sender->Session()->Executa(QStringLiteral("SELECT gxr.glb_empresalogograva(CAST(:CODEMPRESA AS numeric), "
                                                  "CAST(:ARQUIVO AS text), CAST(:LOGO AS bytea))"),
                                  LVariaveis);
    });
    QEvento->SetOnApplyRecord([](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        Applied = true;
        // As with the taxes, an event can only be updated; other actions count as applied.
        if (Action != QLatin1Char('U'))
            return;
        auto LValor = [Sender](const char *psCampo) { return Sender->FieldByName(QLatin1String(psCampo)).AsVariant(); };
        TPkgctb(Sender->Session())
            .Parametroeventoaltera(LValor("CODEMPRESA"), LValor("CONSEVENTO"), LValor("CODPLANOCONTA"),
                                   LValor("CODFORNECEDOR"), LValor("CODTIPODOCUMENTO"), LValor("DIAVENCIMENTO"));
    });
    // A responsible person is a person of his own: his phones and documents follow him.
    QResponsavel->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        // No origin is replaced here, as the row already carries its CODEMPRESA from
        // SetOnNewRecord or from the query.
        TkvLinhaComOrigens LLinha(*Sender, {});
        Applied = TkvGravacaoPacote(MembroPkgpessoa("CADEMPRESARESPONSAVEL")).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        // After a deletion there are no phones or documents left to write for this person.
        if (!Applied || (Action != QLatin1Char('I') && Action != QLatin1Char('U')))
            return;
        // Read after the write, because a new row starts with code -1 and the phones and documents
        // need the code of the saved person.
        const int LiCodigo = int(Sender->FieldByName(QStringLiteral("CODRESPONSAVEL")).AsInteger());
        // The two editors may be absent, so each is tested by itself before use.
        if (FpTelefoneResponsavel)
            FpTelefoneResponsavel->AplicarMudancas(LiCodigo);
        if (FpDocumentosResponsavel)
            FpDocumentosResponsavel->AplicarMudancas(LiCodigo);
    });
    QResponsavel->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODRESPONSAVEL")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("CODEMPRESA")).SetValue(CodEmpresaAtual());
    });
    QQuadro->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODEMPRESA")).SetValue(CodEmpresaAtual());
        // A date with an invalid time gives midnight in Qt, so the field holds today's date
        // without a time of day.
        poDados->FieldByName(QStringLiteral("DTALTERACAO")).SetValue(QDateTime(QDate::currentDate(), QTime()));
    });
    QParametro->SetOnNewRecord([](TkvOracleDataSet *poDados) { poDados->FieldByName(QStringLiteral("CONSPUBLICO")).SetValue(1); });
    QEmissor->SetOnNewRecord([](TkvOracleDataSet *poDados) { poDados->FieldByName(QStringLiteral("VERSAOENVIO")).SetValue(1); });
}

TdmPCTB_Empresa::~TdmPCTB_Empresa()
{
    // Another instance may have taken the global since; it is cleared only while it still points
    // to this one.
    if (dmPCTB_Empresa == this)
        dmPCTB_Empresa = nullptr;
}

void TdmPCTB_Empresa::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODEMPRESA");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPCTB_Empresa>());
    SetClasseFormCadastro(ClasseForm<TFPCTB_empresa_cadastro>());
    SetNomeObjeto(QStringLiteral("Empresas"));
    FbPodeIncluirSemEmpresa = true;
    // Published here and not in the constructor, so the global does not point to an instance that
    // has not been configured.
    dmPCTB_Empresa = this;
    // Created once: a second call to this method keeps the package object already there.
    if (!FpPacote)
        FpPacote = std::make_unique<TPkgpessoa>(QPesquisa->Session());
}

// The base refresh runs first and the columns are defined on its result. With no list form there
// are no columns to set, and the method ends.
void TdmPCTB_Empresa::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPCTB_Empresa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // The columns are defined again on each refresh, so LOGOTIPO appears or disappears with the
    // check box at the next one.
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODEMPRESA", "Código", 60},
                                    {"SITUACAO", "Situação", 80},
                                    {"NOME", "Razão social", 240},
                                    {"APELIDO", "Apelido", 110},
                                    {"DOCUMENTO", "CNPJ/CPF", 125},
                                    {"INCESTADUAL", "Incr.Estadual", 100},
                                    {"INCMUNICIPAL", "Inscr.Municipal", 100},
                                    {"BOOLCCUSTONAOAPLICAVEL", "C.Custo Não Aplicável", 60},
                                    {"END_CIDADE", "Cidade", 120},
                                    {"END_ESTADO", "UF", 35},
                                    {"V_GRUPO", "Grupo", 100},
                                    {"V_TIPOPESSOA", "Tipo de pessoa", 80},
                                    {"CODIBGECIDADE", "Cod.IBGE Cidade", 80},
                                    {"V_OPTANTESIMPLES", "Optante simples", 100},
                                    {"COMPLEMENTOCCUSTO", "Complemento C.Custo", 100},
                                    {"LOGOTIPO", "Logotipo", 80, LpForm->ckCarregaLogo->isChecked(), {}}},
                                {"BOOLCCUSTONAOAPLICAVEL"});
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    // The delegate that draws the logo is set when the column has none, so repeated refreshes do
    // not pile up delegates. The grid is its parent and frees it.
    if (const int LiColuna = LpGrade->Coluna(QStringLiteral("LOGOTIPO")); LiColuna >= 0 && !LpGrade->itemDelegateForColumn(LiColuna))
        LpGrade->setItemDelegateForColumn(LiColuna, new TkvColunaLogo(LpGrade));
}

void TdmPCTB_Empresa::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    auto *LpForm = qobject_cast<TFPCTB_Empresa *>(FoFormPesq.data());
    // Set just before each opening, so the query follows the check box as it stands. Without a
    // list form the logos are not read.
    QPesquisa->SetVariable(QStringLiteral("CARREGALOGO"), LpForm && LpForm->ckCarregaLogo->isChecked() ? 1 : 0);
}

// Gives -1 when the list is closed or empty, the same value a new record carries, so callers need
// no separate test for null.
QVariant TdmPCTB_Empresa::CodEmpresaAtual() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty() ? QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsVariant()
                                                         : QVariant(-1);
}

// The details created with cached updates. GravaEmpresa applies and ConfirmaDetalhes confirms
// exactly this list, so a new cached detail has to be added here.
QList<TkvOracleDataSet *> TdmPCTB_Empresa::DetalhesEmCache() const
{
    return {QParametro, QNF, QRegime, QImposto, QEmissor, QLogo};
}

// Apply handler of the main dataset. The company goes first, because a new one has no code for its
// lists and details until the procedure has run.
void TdmPCTB_Empresa::GravaEmpresa(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    Applied = true;
    if (!AcaoDeEscrita(Action))
        return;
    // Two values differ from the row: the procedure's DOCUMENTO is taken from the field
    // DOCUMENTOCOMPLETO, and CONSCORRECAO is sent as 0.
    TkvLinhaComOrigens LLinha(*Sender, {{"DOCUMENTO", "DOCUMENTOCOMPLETO", {}}, {"CONSCORRECAO", nullptr, 0}});
    Applied = TkvGravacaoPacote(MembroPkgpessoa("EMPRESACAD")).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    // A row that was refused has no code to go on with, and after a deletion there is nothing left
    // to write for the company.
    if (!Applied || Action == QLatin1Char('D'))
        return;
    // The person's lists, then the cached details, under the code the procedure gave back; the
    // caller commits and then confirms them all.
    FvCodGravando = Sender->FieldByName(QStringLiteral("CODEMPRESA")).AsVariant();
    // The code is cleared on every way out, exceptions included. Left set, it would make LSalvando
    // send later detail writes to this company even after the user moved to another.
    const auto LLimpa = qScopeGuard([this] { FvCodGravando.clear(); });
    // An entry can be null, so each is tested; the same test is repeated wherever the list is
    // walked.
    for (TdmGXR_SubEditorPessoa *LpSub : std::as_const(FaSubEditores))
        if (LpSub)
            LpSub->AplicarMudancas(FvCodGravando.toInt());
    // A detail that could not be opened holds no changes, and is skipped.
    for (TkvOracleDataSet *LpDetalhe : DetalhesEmCache())
        if (LpDetalhe->Active())
            LpDetalhe->ApplyUpdates();
}

// To be called after the commit. Until then the changes stay pending in the editors and caches, so
// a rolled back save does not lose what the user typed.
void TdmPCTB_Empresa::ConfirmaDetalhes()
{
    for (TdmGXR_SubEditorPessoa *LpSub : std::as_const(FaSubEditores))
        if (LpSub)
            LpSub->ConfirmaMudancas();
    for (TkvOracleDataSet *LpDetalhe : DetalhesEmCache())
        if (LpDetalhe->Active())
            LpDetalhe->CommitUpdates();
}

void TdmPCTB_Empresa::AjustaFormEdicao()
{
    AbreDetalhes();
}

// Reloads the details for the company about to be edited. The order matters at the end: the
// partners depend on the board that QQuadro is positioned on once it is open.
void TdmPCTB_Empresa::AbreDetalhes()
{
    // Closing first discards changes left from an earlier edit, so they cannot be saved under the
    // company opened now.
    FechaDetalhes();
    // While a company is being inserted the details are opened with -1, which gives empty but
    // active datasets that accept new rows.
    const QVariant LvCodigo = FiTipoAcaoAtual == tacIncluir ? QVariant(-1) : CodEmpresaAtual();
    // QSocio is left out because its query has no CODEMPRESA variable; AbreSocios opens it below.
    for (TkvOracleDataSet *LpDados : {QLogo, QResponsavel, QQuadro, QNF, QRegime, QImposto, QEvento, QParametro,
                                      QEmissor, QHistFiscal}) {
        // The details share the list's session, so their writes belong to the same transaction as
        // the company's.
        LpDados->SetSession(QPesquisa->Session());
        LpDados->SetVariable(QStringLiteral("CODEMPRESA"), LvCodigo);
        // A detail that cannot be read leaves its grid empty.
        AbreSemErro(LpDados);
    }
    AbreSocios();
}

// Reads the partners of the focused board again; it has to run whenever the board may have
// changed. With no board the key is -1 and the list comes out empty.
void TdmPCTB_Empresa::AbreSocios()
{
    QSocio->Close();
    QSocio->SetSession(QPesquisa->Session());
    QSocio->SetVariable(QStringLiteral("CODQUADRO"), QQuadro->Active() && !QQuadro->IsEmpty()
                                                         ? QQuadro->FieldByName(QStringLiteral("CODQUADRO")).AsVariant()
                                                         : QVariant(-1));
    AbreSemErro(QSocio);
}

// Unlike the list in AbreDetalhes, this one includes QSocio.
void TdmPCTB_Empresa::FechaDetalhes()
{
    // Closing drops the cached changes not saved.
    for (TkvOracleDataSet *LpDados : {QLogo, QResponsavel, QQuadro, QSocio, QNF, QRegime, QImposto, QEvento, QParametro,
                                      QEmissor, QHistFiscal})
        LpDados->Close();
}

// Compares digits only on both sides, so "12.345.678/0001-90" matches a stored "12345678000190".
bool TdmPCTB_Empresa::EmpresaExiste(const QString &ADocumento)
{
    TkvOracleQuery LConsulta;
    LConsulta.SetSession(QPesquisa->Session());
    LConsulta.SetSQL(QStringLiteral("SELECT 1 FROM vw_glb_empresa e "
                                    "WHERE pkgkova.kvonlydigits(e.Documento) = pkgkova.kvonlydigits(:DOCUMENTO)"));
    LConsulta.SetVariable(QStringLiteral("DOCUMENTO"), ADocumento);
    LConsulta.Execute();
    // Right after Execute, being at the end means that no row was found.
    return !LConsulta.Eof();
}

// Fills the record being edited from a document number. A person already in the database is used
// first; only when there is none is the CNPJ looked up outside. The values go into the fields and
// the person's lists, and nothing is written until the user saves.
void TdmPCTB_Empresa::LerDadosOutraPessoa(const QString &psCNPJ)
{
    auto LCampo = [this](const char *psNome) -> TkvCampo & { return QPesquisa->FieldByName(QLatin1String(psNome)); };
    if (const TkvOutraPessoa LPessoa = TkvOutraPessoa::Le(*QPesquisa->Session(), psCNPJ); LPessoa.iCodigo != -1) {
        // The company becomes that person: its lists are the person's.
        LCampo("CODEMPRESA").SetValue(LPessoa.iCodigo);
        LCampo("NOME").SetValue(LPessoa.sNome);
        LCampo("APELIDO").SetValue(LPessoa.sApelido);
        // A person without this information leaves the value already in the record.
        if (!LPessoa.vConsOptanteSimples.isNull())
            LCampo("CONSOPTANTESIMPLES").SetValue(LPessoa.vConsOptanteSimples);
        // The lists are loaded again under the person's code, so they show that person's existing
        // entries.
        for (TdmGXR_SubEditorPessoa *LpSub : std::as_const(FaSubEditores))
            if (LpSub)
                LpSub->AtualizaPessoa(LPessoa.iCodigo);
        return;
    }
    // A formatted CNPJ has 14 digits, two dots, a slash and a hyphen, 18 characters in all. A
    // formatted CPF has 14, so it ends here without a lookup.
    if (psCNPJ.length() != 18)
        return;
    std::unique_ptr<TFGXR_BuscaCNPJ> LpBusca(TFGXR_BuscaCNPJ::Execute(psCNPJ));
    // A result without a company name is treated as not found, so the fields are not overwritten
    // with blanks.
    if (!LpBusca || !LpBusca->Encontrado() || LpBusca->Dados().sRazaoSocial.trimmed().isEmpty())
        return;
    const TkvDadosCNPJ &D = LpBusca->Dados();
    LCampo("NOME").SetValue(D.sRazaoSocial);
    LCampo("APELIDO").SetValue(kvPessoaTextos::ApelidoDaConsulta(D.sFantasia, D.sRazaoSocial));
    // Each list is recognised by its class: the address editor gets the address, and the documents
    // editor gets the main activity code when there is one. Other lists are left alone.
    for (TdmGXR_SubEditorPessoa *LpSub : std::as_const(FaSubEditores)) {
        if (auto *LpEndereco = qobject_cast<TdmGXR_Endereco *>(LpSub))
            LpEndereco->Adicionar(D.sEndereco, D.sNumero, D.sComplemento, D.sBairro, D.sUF, D.sCidade, D.sCEP);
        else if (auto *LpDocumentos = qobject_cast<TdmGXR_Documentos *>(LpSub); LpDocumentos && !D.sCNAE1.isEmpty())
            LpDocumentos->Adicionar(D.sCNAE1, kvEmpresaTextos::CiDocumentoCNAE, QVariant(), QVariant(), QVariant());
    }
}

// Opens the edit form for a parameter, turning the requested action into a plain view when the
// user may not change it. Inserting is not limited here.
void TdmPCTB_Empresa::ParametroEditar(TkvTipoAcaoCadastro peAcao)
{
    // A parameter that is not public is the maker's: anyone else only sees it.
    if (peAcao != tacIncluir && QParametro->Active() && !QParametro->IsEmpty() && !IkvAplicacao::DadosLogonAtuais().AdminKOVA
        && QParametro->FieldByName(QStringLiteral("CONSPUBLICO")).AsString() != QLatin1String("1"))
        peAcao = tacConsultar;
    EditaDetalhe(QParametro, peAcao, ClasseForm<TFGXR_Empresa_CadParam>(), QStringLiteral("Parâmetros da empresa"));
}

void TdmPCTB_Empresa::NFEditar(TkvTipoAcaoCadastro peAcao)
{
    EditaDetalhe(QNF, peAcao, ClasseForm<TFGXR_Empresa_CadNF>(), QStringLiteral("Tipo de Nota Fiscal"));
}

void TdmPCTB_Empresa::RegimeEditar(TkvTipoAcaoCadastro peAcao)
{
    EditaDetalhe(QRegime, peAcao, ClasseForm<TFPCTB_EmpresaCadRegime>(), QStringLiteral("Regime de tributação"));
}

// A partner must belong to a board, so with none focused the action ends without opening the form.
void TdmPCTB_Empresa::SociosAcao(TkvTipoAcaoCadastro peAcao)
{
    if (!QQuadro->Active() || QQuadro->IsEmpty())
        return;
    EditaDetalhe(QSocio, peAcao, ClasseForm<TFPCTB_empresa_cadastroSocio>(), QStringLiteral("Sócio da empresa"));
}

// Only editing is offered, in line with the apply handler, which writes updates and nothing else.
void TdmPCTB_Empresa::ImpostoEditar()
{
    EditaDetalhe(QImposto, tacEditar, ClasseForm<TFGXR_Empresa_CadImposto>(), QStringLiteral("Imposto da empresa"));
}

void TdmPCTB_Empresa::EventoCtbEditar()
{
    EditaDetalhe(QEvento, tacEditar, ClasseForm<TFGXR_Empresa_CadEventoCtb>(), QStringLiteral("Evento contábil"));
}

void TdmPCTB_Empresa::QuadroIncluir()
{
    EditaDetalhe(QQuadro, tacIncluir, ClasseForm<TFPCTB_empresa_cadastroQuadroSocio>(), QStringLiteral("Quadro Societário"));
    // The new board may now be the focused one, and its partners have to replace those of the
    // board shown before.
    AbreSocios();
}

void TdmPCTB_Empresa::QuadroExcluir()
{
    EditaDetalhe(QQuadro, tacExcluir, ClasseForm<TFPCTB_empresa_cadastroQuadroSocio>(), QStringLiteral("Quadro Societário"));
    // Once a board is gone the focus is on another one or on none, so the partners are read again.
    AbreSocios();
}

void TdmPCTB_Empresa::EmissorEditar(TkvTipoAcaoCadastro peAcao)
{
    EditaDetalhe(QEmissor, peAcao, ClasseForm<TFGXR_Empresa_CadEmissor>(), QStringLiteral("Emissor de NFSe"));
}

// Uses a form of its own instead of EditaDetalhe, because this person's phones and documents are
// edited along with the row. Inserting is allowed on an empty list; the other actions need a row.
void TdmPCTB_Empresa::ResponsavelEditar(TkvTipoAcaoCadastro peAcao)
{
    if (!QResponsavel->Active() || (peAcao != tacIncluir && QResponsavel->IsEmpty()))
        return;
    TkvFormEmpresaResponsavel::Execute(this, peAcao);
}

// Puts a logo in the cached detail, or removes it when the image is empty. The database is changed
// later, when GravaEmpresa applies the cache, so cancelling the edit drops the new logo.
void TdmPCTB_Empresa::DefineLogo(const QByteArray &pLogo, const QString &psArquivo)
{
    if (!QLogo->Active())
        return;
    if (pLogo.isEmpty()) {
        // Removing a logo that does not exist is no error; there is just nothing to delete.
        if (!QLogo->IsEmpty())
            QLogo->Delete();
        return;
    }
    // A company is kept to one logo row: the first image appends it, later ones change the same
    // row.
    if (QLogo->IsEmpty())
        QLogo->Append();
    else
        QLogo->Edit();
    // For a new company this is still -1; the apply handler sends the code being saved instead of
    // this field.
    QLogo->FieldByName(QStringLiteral("CODEMPRESA")).SetValue(CodEmpresaAtual());
    QLogo->FieldByName(QStringLiteral("ARQUIVOORIGEM")).SetValue(psArquivo);
    QLogo->FieldByName(QStringLiteral("LOGO")).SetValue(pLogo);
    QLogo->Post();
}

TFPCTB_Empresa::TFPCTB_Empresa(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FPCTB_Empresa"));
    SetGravaLayout(false);
    // The module reads this box in QPesquisaBeforeOpen for the query and in ExecutaAtualizacao for
    // the column, so both follow the same choice.
    ckCarregaLogo = new QCheckBox(QStringLiteral("Carregar Logos"));
    ckCarregaLogo->setObjectName(QStringLiteral("ckCarregaLogo"));
    AdicionaControleFiltro(QString(), ckCarregaLogo);
    SetEmpresaFiltroVisivel(false);
}

// Both tests must pass, the base form's own rule and the access control set up here; the second is
// not consulted when the first refuses.
bool TFPCTB_Empresa::PermiteIncluir()
{
    // A new company: the maker's administrators, or a user granted menu code 0.
    TkvControleAcessoTela LControle;
    LControle.AccessControl().SetNiveis({hoKOVA});
    LControle.AccessControl().SetIDMenu(0);
    return T_FormPesquisa::PermiteIncluir() && LControle.Status();
}
