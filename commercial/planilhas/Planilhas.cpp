/*
 * Lists the sheets of one contract with a summary row, and keeps the focused row's sheet,
 * versions, billing references and pricing in step with it. ExecuteContrato sets the company and
 * contract, then the list is read; opening or moving in it runs AtualizaPlanilhaSelecionada, which
 * reads the details under FbLendo and docks the pricing last. Estado gathers what the datasets and
 * the search screen show, Habilitacao turns it into permissions, and the version operations and
 * the copy test those before acting. Sheets are saved through Grava, which leaves the saved key
 * for the next refresh to focus.
 */
#include "Planilhas.h"

#include "Planilhas_Cadastro.h"
#include "Planilhas_Dialogos.h"
#include "Planilhas_Pesquisa.h"
#include "Planilhas_Referencias.h"

#include "KOVAMensagem.h"
#include "PROP_PastaAnexa.h"
#include "Pkgctcl.h"
#include "Pkgprop.h"
#include "kvAplicacao.h"
#include "kvModuloEmbutido.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvPgConexao.h"
#include "kvRegistroClasses.h"
#include "precificacao.h"


using namespace kvPlanilhasContrato;

static TkvRegistraClasse<TdmCTCL_Planilhas> GRegistro;
// Points to the module in use: PreencheParametros sets it and the destructor clears it.
TdmCTCL_Planilhas *dmCTCL_Planilhas = nullptr;

using kvPastaAnexa::Valor;

namespace {

// An active dataset can still hold no row, as QPlanilha does on the summary row, so both tests
// come before a field is read.
bool Aberto(const TkvOracleDataSet *poDados)
{
    return poDados->Active() && !poDados->IsEmpty();
}

}  // namespace

// Only the queries and handlers are set up here. The datasets get their session in
// ExecuteContrato, and as children of this object they are destroyed with it.
TdmCTCL_Planilhas::TdmCTCL_Planilhas(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QPlanilha(new TkvOracleDataSet(this))
    , QVersoes(new TkvOracleDataSet(this))
    , QReferencias(new TkvOracleDataSet(this))
    , QCopias(new TkvOracleDataSet(this))
    , QEnderecoPadrao(new TkvOracleDataSet(this))
    , QContatoPadrao(new TkvOracleDataSet(this))
{
    // In the query below, the summary half has no test on the sheets, so a contract without any
    // still gets the row, its sum turned from null into 0. Ordering by code and then situation
    // puts 999999 after the smaller codes.
    setObjectName(QStringLiteral("dmCTCL_Planilhas"));
    // The sheets of the contract, then always its summary row (situation 143) with the value
    // of the sheets that are not cancelled.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT p.codcontrato, p.codproposta, p.nomeplanilha, p.conssituacao, p.v_situacao, c.codcliente, "
        "p.v_valorcontrato, p.constpformula, p.rowid "
        "FROM vw_ctcl_planilha p JOIN vw_ctcl_contrato c ON c.codcontrato = p.codcontrato "
        "WHERE p.codcontrato = CAST(:CODCONTRATO AS numeric) AND (p.conssituacao < 142 OR CAST(:TODAS AS integer) = 1) "
        "UNION ALL "
        "SELECT CAST(:CODCONTRATO AS numeric), 999999, 'Resumo Geral', 143, 'Resumo', "
        "(SELECT c.codcliente FROM vw_ctcl_contrato c WHERE c.codcontrato = CAST(:CODCONTRATO AS numeric)), "
        "(SELECT coalesce(sum(s.v_valorcontrato), 0) FROM vw_ctcl_planilha s "
        "WHERE s.codcontrato = CAST(:CODCONTRATO AS numeric) AND s.conssituacao < 142), -1, 'RESUMO' "
        "ORDER BY 2, 4"));
    QPesquisa->DeclareVariable(QStringLiteral("CODCONTRATO"));
    // With 1 the test on the situation is bypassed and sheets from 142 up are listed too. The
    // summary's sum leaves them out either way.
    QPesquisa->DeclareVariable(QStringLiteral("TODAS"));
    // Opening the list and moving in it lead to the same refresh. One may set off the other, which
    // is why AtualizaPlanilhaSelecionada guards itself with FbLendo.
    connect(QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { AtualizaPlanilhaSelecionada(); });
    connect(QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { AtualizaPlanilhaSelecionada(); });
    // Without a list there is no focused row, so the sheet and its versions must not stay on show.
    connect(QPesquisa, &TkvOracleDataSet::Fechado, this, [this] {
        QPlanilha->Close();
        QVersoes->Close();
    });

    // The selected sheet: the edit dataset.
    QPlanilha->setObjectName(QStringLiteral("QPlanilha"));
    // On the summary row the code is null, which equals nothing in SQL, so the dataset opens with
    // no row instead of failing.
    QPlanilha->SetSQL(QStringLiteral("SELECT p.* FROM vw_ctcl_planilha p WHERE p.codproposta = CAST(:CODPROPOSTA AS numeric)"));
    QPlanilha->DeclareVariable(QStringLiteral("CODPROPOSTA"));
    QPlanilha->SetTabelaBase(QStringLiteral("CTCL_PLANILHA"));
    QPlanilha->SetCampoChave(QStringLiteral("CODPROPOSTA"));
    QPlanilha->SetMostraLog(true);
    // A new record is filled by NovaPlanilha, and the writing of a changed one goes through Grava.
    // The query reads a view, so a field added to it is saved only if Grava also passes it on.
    QPlanilha->SetOnNewRecord([this](TkvOracleDataSet *poDados) { NovaPlanilha(poDados); });
    QPlanilha->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Grava(Sender, Action, Applied, NewRowId);
    });

    QVersoes->setObjectName(QStringLiteral("QVersoes"));
    // The current version comes first and the others follow from the newest, so a fresh opening
    // stands on the current one.
    QVersoes->SetSQL(QStringLiteral(
        "SELECT v.* FROM vw_ctcl_versoes v WHERE v.codproposta = CAST(:CODPROPOSTA AS numeric) "
        "ORDER BY v.consatual DESC, v.codversao DESC"));
    QVersoes->DeclareVariable(QStringLiteral("CODPROPOSTA"));
    // Pricing and actions both depend on the focused version: Estado reads its number and whether
    // it is current. During a refresh of the whole sheet AtualizaPrecificacao returns at once,
    // because FbLendo is set.
    connect(QVersoes, &TkvOracleDataSet::RegistroAtualMudou, this, [this] {
        AtualizaPrecificacao();
        if (auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data()))
            LpForm->AtualizaAcoesPlanilha();
    });

    // The billing references: of the selected sheet, or of the whole contract on the summary
    // row; an issued invoice by its code, one to issue by its simulation's.
    QReferencias->setObjectName(QStringLiteral("QReferencias"));
    // An aggregate without grouping gives exactly one row, so a reference appears once even when
    // several invoices share its month, with the highest code shown. The left join on true keeps
    // references without an invoice, and only for those is the simulated code worked out.
    QReferencias->SetSQL(QStringLiteral(
        "SELECT r.*, n.codnota, CASE WHEN n.codnota IS NULL THEN ctcl_codnotasimulada(r.codproposta, r.dtperiodo) END"
        " AS codnotasimulada "
        "FROM vw_ctcl_planilharef r "
        "LEFT JOIN LATERAL (SELECT max(x.codnota) AS codnota FROM vw_sfct_nota x "
        "WHERE x.codproposta = r.codproposta AND x.dtref = r.dtperiodo) n ON true "
        "WHERE r.codproposta IN (SELECT s.codproposta FROM vw_ctcl_planilha s "
        "WHERE s.codcontrato = CAST(:CODCONTRATO AS numeric) "
        "AND (CAST(:RESUMO AS integer) = 1 OR s.codproposta = CAST(:CODPROPOSTA AS numeric))) "
        "ORDER BY r.dtperiodo DESC, r.codproposta"));
    for (const char *LsVariavel : {"CODCONTRATO", "RESUMO", "CODPROPOSTA"})
        QReferencias->DeclareVariable(QLatin1String(LsVariavel));
    connect(QReferencias, &TkvOracleDataSet::RegistroAtualMudou, this, [this] {
        if (auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data()))
            LpForm->AtualizaAcoesPlanilha();
    });

    QCopias->setObjectName(QStringLiteral("QCopias"));
    // Only the digits of the customer's document are compared, so 12.345/0001 is looked up as
    // 123450001. The newest closing comes first, and the id settles equal times.
    QCopias->SetSQL(QStringLiteral(
        "SELECT d.* FROM vw_ctcl_planilhacmldisp d WHERE d.codmatriz = gxr.ctcl_matrizempresa(CAST(:CODEMPRESA AS numeric)) "
        "AND d.cnpjcliente = regexp_replace(coalesce(CAST(:CNPJCLIENTE AS text), ''), '[^0-9]', '', 'g') ORDER BY d.dhfechamento DESC, d.idplanilhacml"));
    QCopias->DeclareVariable(QStringLiteral("CODEMPRESA"));
    QCopias->DeclareVariable(QStringLiteral("CNPJCLIENTE"));

    // The contract customer's default address and first contact, for a new sheet.
    QEnderecoPadrao->setObjectName(QStringLiteral("QEnderecoPadrao"));
    // Several addresses may be marked as default; the lowest item wins, so the same one is
    // proposed each time.
    QEnderecoPadrao->SetSQL(QStringLiteral(
        "SELECT e.* FROM vw_glb_pessoaendereco e JOIN vw_ctcl_contrato c ON c.codcliente = e.codpessoa "
        "WHERE c.codcontrato = CAST(:CODCONTRATO AS numeric) AND e.v_conspadrao = 1 ORDER BY e.item LIMIT 1"));
    QEnderecoPadrao->DeclareVariable(QStringLiteral("CODCONTRATO"));
    QContatoPadrao->setObjectName(QStringLiteral("QContatoPadrao"));
    // Contacts have no default mark in this query: the first by nickname is taken, and the code
    // decides between equal nicknames.
    QContatoPadrao->SetSQL(QStringLiteral(
        "SELECT k.* FROM vw_ctcl_contatocliente k JOIN vw_ctcl_contrato c ON c.codcliente = k.codpessoa "
        "WHERE c.codcontrato = CAST(:CODCONTRATO AS numeric) ORDER BY k.v_apelidocompleto, k.codcontato LIMIT 1"));
    QContatoPadrao->DeclareVariable(QStringLiteral("CODCONTRATO"));
}

TdmCTCL_Planilhas::~TdmCTCL_Planilhas()
{
    // The global is cleared only while it still points here, so that destroying an older module
    // does not wipe the pointer set by a newer one.
    TkvModuloEmbutido::Libera(FoPrecificacao);
    if (dmCTCL_Planilhas == this)
        dmCTCL_Planilhas = nullptr;
}

void TdmCTCL_Planilhas::PreencheParametros()
{
    // The shared defaults come first, because the lines below replace some of them for this
    // screen.
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODPROPOSTA");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_Planilhas_Pesquisa>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_Planilhas_Cadastro>());
    SetNomeObjeto(QStringLiteral("Planilha de contrato"));
    FsTipoPesquisa.clear();
    SetTituloMensagem(QStringLiteral("Planilha de contrato"));
    // No contract yet: ExecuteContrato must set one before the list is read.
    FiContrato = -1;
    // Editing works on QPlanilha, not on the list, whose rows carry few fields and include the
    // summary, which is no sheet.
    SetDataSetEdit(QPlanilha);
    FiCodMenu = CiCodMenu;
    SetMenuRelatorios(CiCodMenuRelatorios);
    FbMaximizado = true;
    FbPodeIncluirSemEmpresa = true;
    dmCTCL_Planilhas = this;
}

void TdmCTCL_Planilhas::ExecuteContrato(int piIDEmpresa, int piContrato, const QString &psTitulo)
{
    // Both codes are set before the screen is shown, because QPesquisaBeforeOpen, NovaPlanilha and
    // Grava take the contract from FiContrato and not from the list.
    FiIDEmpresa = piIDEmpresa;
    FiContrato = piContrato;
    // The detail datasets follow the list's session, so that they read in the same transaction as
    // it and see what has just been written there.
    for (TkvOracleDataSet *LpDados : {QPlanilha, QVersoes, QReferencias, QCopias, QEnderecoPadrao, QContatoPadrao})
        LpDados->SetSession(QPesquisa->Session());
    // Each package object is created once and kept when another contract is opened.
    if (!oPKG)
        oPKG = std::make_unique<TPkgctcl>(QPesquisa->Session());
    if (!oPKGPROP)
        oPKGPROP = std::make_unique<TPkgprop>(QPesquisa->Session());
    Apresenta();
    auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data());
    if (LpForm)
        LpForm->setWindowTitle(QStringLiteral("Planilhas do contrato ") + psTitulo);
    // The filter action reads the list; once applied it stands as "remove", and the list of
    // another contract is read directly.
    if (LpForm && LpForm->ActionFiltrar->isEnabled()) {
        LpForm->SetDeveValidarFiltro(false);
        LpForm->ActionFiltrar->trigger();
    } else {
        Filtrar();
    }
}

void TdmCTCL_Planilhas::QPesquisaBeforeOpen()
{
    // The variables are set at each opening, so a change of contract or of the check box takes
    // effect at the next reading. Without a search screen TODAS is 0 and the cancelled sheets stay
    // out.
    T_dmGeral::QPesquisaBeforeOpen();
    auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data());
    QPesquisa->SetVariable(QStringLiteral("CODCONTRATO"), FiContrato);
    // "Mostrar apenas planilhas ativas" ticked leaves the cancelled sheets out.
    QPesquisa->SetVariable(QStringLiteral("TODAS"), LpForm && !LpForm->ckAtivas->isChecked() ? 1 : 0);
}

void TdmCTCL_Planilhas::AbreConsulta()
{
    T_dmGeral::AbreConsulta();
    // The details are read for the row the list now stands on. The call does nothing if a refresh
    // is already running or a sheet is being edited.
    AtualizaPlanilhaSelecionada();
}

void TdmCTCL_Planilhas::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    LpForm->ColunasLista();
    // After a new sheet the list stands on it.
    if (FvChaveGravada.isValid()) {
        // Grava leaves the key after an update as well as after an insert. It is cleared before
        // the search, so that a later refresh does not pull the user back to this sheet.
        const qint64 LiChave = FvChaveGravada.toLongLong();
        FvChaveGravada = QVariant();
        // Records count from 1. With the rows 10, 12 and 999999 and 12 just saved, the loop stops
        // at record 2. The situation is tested too, so that the summary is not taken for a sheet
        // with the same code.
        for (int LiLinha = 1; LiLinha <= QPesquisa->RecordCount(); ++LiLinha) {
            QPesquisa->SetRecNo(LiLinha);
            if (QPesquisa->FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger() == LiChave
                && QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() != CiResumo)
                break;
        }
    }
    // The move above may have changed the focused row, so the actions are worked out after it.
    LpForm->AtualizaAcoesPlanilha();
}

void TdmCTCL_Planilhas::AoFecharPesquisa()
{
    T_dmGeral::AoFecharPesquisa();
    QPlanilha->Close();
    QVersoes->Close();
    QReferencias->Close();
    // The pricing is docked in a panel of the search screen, so it must not outlive that screen.
    TkvModuloEmbutido::Libera(FoPrecificacao);
}

bool TdmCTCL_Planilhas::ResumoFocado() const
{
    // False when the list is closed or empty, so callers need not test that first.
    return Aberto(QPesquisa) && QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() == CiResumo;
}

QVariant TdmCTCL_Planilhas::CodigoSelecionado() const
{
    // The summary's 999999 never leaves this method as a sheet code. Callers get an invalid value,
    // with which the detail queries find nothing and ExecutaVersao refuses to run.
    if (!Aberto(QPesquisa) || ResumoFocado())
        return QVariant();
    return QPesquisa->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant();
}

void TdmCTCL_Planilhas::AtualizaPlanilhaSelecionada()
{
    // Not while a sheet is being edited, nor from inside its own reading.
    if (FbLendo || !QPesquisa->Active() || QPlanilha->State() == dsEdit || QPlanilha->State() == dsInsert)
        return;
    FbLendo = true;
    // The guard clears the flag even if an opening throws; left set, it would block every later
    // refresh.
    const auto LLibera = qScopeGuard([this] { FbLendo = false; });
    const QVariant LvCodigo = CodigoSelecionado();
    for (TkvOracleDataSet *LpDados : {QPlanilha, QVersoes}) {
        LpDados->SetSession(QPesquisa->Session());
        // The variable is set before the dataset is reopened, since the query takes its value at
        // opening.
        LpDados->SetVariable(QStringLiteral("CODPROPOSTA"), LvCodigo);
        LpDados->Close();
        LpDados->Open();
    }
    // References come after the sheet and versions, and the screen after all three, so the actions
    // are judged on data of the same row.
    AtualizaReferencias();
    if (auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data())) {
        LpForm->ColunasVersoes();
        LpForm->MostraDetalhes();
        LpForm->AtualizaAcoesPlanilha();
    }
    // Cleared by hand before the guard does it, because AtualizaPrecificacao returns at once while
    // the flag is set. The pricing is thus built once per refresh, after everything else is read.
    FbLendo = false;
    AtualizaPrecificacao();
}

void TdmCTCL_Planilhas::AtualizaReferencias()
{
    QReferencias->SetSession(QPesquisa->Session());
    QReferencias->Close();
    QReferencias->SetVariable(QStringLiteral("CODCONTRATO"), FiContrato);
    QReferencias->SetVariable(QStringLiteral("RESUMO"), ResumoFocado() ? 1 : 0);
    QReferencias->SetVariable(QStringLiteral("CODPROPOSTA"), CodigoSelecionado());
    // With the list closed there is no row to follow, so the references stay closed.
    if (QPesquisa->Active())
        QReferencias->Open();
    // The billing history's page follows the focused row.
    if (auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data())) {
        TFCTCL_Planilhas_Referencias *LpHistorico = LpForm->pnHistorico;
        // This test keeps the connection from being made at every move in the list. Otherwise each
        // move would add one more, and a single change in the history would refresh the list many
        // times.
        if (LpHistorico->Sessao() != QPesquisa->Session()) {
            LpHistorico->DefineSessao(QPesquisa->Session(), this, TituloMensagem());
            connect(LpHistorico, &TFCTCL_Planilhas_Referencias::PlanilhasMudaram, this, [this] { Atualizar(false); });
        }
        LpHistorico->SetPermiteEdicao(PermiteEdicao());
        // The whole contract is asked for by a value of its own, not by the summary's code. With
        // no sheet selected the invalid code becomes 0.
        LpHistorico->DefinePlanilha(FiContrato, ResumoFocado() ? kvReferenciasRegras::CiResumoGeral
                                                                : CodigoSelecionado().toLongLong());
    }
}

void TdmCTCL_Planilhas::AtualizaPrecificacao()
{
    // Nothing is docked or freed while the module is busy or the details are half read;
    // AtualizaPlanilhaSelecionada calls again at its end.
    if (Ocupado() || FbLendo)
        return;
    auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data());
    if (!LpForm) {
        TkvModuloEmbutido::Libera(FoPrecificacao);
        return;
    }
    if (!QPesquisa->Active() || !Aberto(QVersoes) || QVersoes->FieldByName(QStringLiteral("CODPLANILHA")).IsNull()) {
        // No version focused (the summary row): nothing to price.
        TkvModuloEmbutido::Libera(FoPrecificacao);
        return;
    }
    // The version is passed by its CODPLANILHA, not by the sheet's CODPROPOSTA. The flag is the
    // opposite of bPrecificacaoEditavel, and FoPrecificacao is the same pointer that Libera takes
    // elsewhere.
    TdmGXR_Precificacao::CriaProposta(this, LpForm->pnPrecificacao,
                                      int(QVersoes->FieldByName(QStringLiteral("CODPLANILHA")).AsInteger()),
                                      !Habilitacao().bPrecificacaoEditavel, FoPrecificacao);
}

TEstado TdmCTCL_Planilhas::Estado() const
{
    TEstado E;
    // PermiteEdicao is not const, hence the cast in a method that otherwise only reads.
    E.bPodeEditar = const_cast<TdmCTCL_Planilhas *>(this)->PermiteEdicao();
    E.bListaAberta = QPesquisa->Active();
    if (Aberto(QPesquisa))
        E.iSituacaoLista = int(QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger());
    // Open and filled are told apart: on the summary row the sheet's dataset is open without a
    // record, so this is true while the code and situation keep their defaults.
    E.bPlanilhaAberta = QPlanilha->Active();
    if (Aberto(QPlanilha)) {
        E.iCodigoPlanilha = QPlanilha->FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger();
        E.iSituacaoPlanilha = int(QPlanilha->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger());
    }
    E.bVersoesAbertas = QVersoes->Active();
    E.bTemVersao = Aberto(QVersoes);
    if (E.bTemVersao) {
        E.iVersao = int(QVersoes->FieldByName(QStringLiteral("CODVERSAO")).AsInteger());
        E.bVersaoAtual = QVersoes->FieldByName(QStringLiteral("CONSATUAL")).AsInteger() != 0;
    }
    // The rights to delete and to return a version are known by the search screen; without it they
    // keep their defaults.
    if (auto *LpForm = qobject_cast<TFCTCL_Planilhas_Pesquisa *>(FoFormPesq.data())) {
        E.bAcessoExcluir = LpForm->AcessoExcluir();
        E.bAcessoRetornar = LpForm->AcessoRetornar();
    }
    return E;
}

THabilitacao TdmCTCL_Planilhas::Habilitacao() const
{
    // Worked out anew at each call, never stored, so an operation is tested against the present
    // rows and not against those of the last screen update.
    return Habilita(Estado());
}

QVariant TdmCTCL_Planilhas::VariavelRelatorio(const QString &psNome) const
{
    TRelatorio D;
    D.iEmpresa = FiIDEmpresa;
    // A dataset without a row leaves its value invalid. On the summary row there is no sheet or
    // version, yet the invoice codes still come from the focused reference.
    if (Aberto(QPlanilha))
        D.vCodProposta = QPlanilha->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant();
    if (Aberto(QVersoes))
        D.vCodPlanilha = QVersoes->FieldByName(QStringLiteral("CODPLANILHA")).AsVariant();
    if (Aberto(QReferencias)) {
        D.vCodNota = Valor(*QReferencias, "CODNOTA");
        D.vCodNotaSimulada = Valor(*QReferencias, "CODNOTASIMULADA");
    }
    // The namespace must be written out: the plain name would find this method, which hides the
    // free function.
    return kvPlanilhasContrato::VariavelRelatorio(D, psNome);
}

// ---- A sheet ----------------------------------------------------------------------------------

void TdmCTCL_Planilhas::NovaPlanilha(TkvOracleDataSet *poDados)
{
    // A field that the dataset lacks is skipped, so the lists of names below may hold more than
    // the view offers.
    auto Define = [poDados](const char *psCampo, const QVariant &pvValor) {
        if (TkvCampo *LpCampo = poDados->FindField(QLatin1String(psCampo)))
            LpCampo->SetValue(pvValor);
    };
    const QDate LdHoje = QDate::currentDate();
    Define("CODCONTRATO", FiContrato);
    Define("CODEMPRESA", FiIDEmpresa);
    Define("DTDATABASE", LdHoje);
    // This is 365 days and not a calendar year: across a leap day it falls one day before the
    // anniversary.
    Define("DTPROXREAJ", LdHoje.addDays(365));
    Define("DTINICIO", LdHoje);
    Define("CONSSITUACAO", CiElaborando);
    Define("CONSFORMACRIACAO", 120);
    Define("IDUSUARIORESP", IkvAplicacao::DadosLogonAtuais().CodUsuario);
    // The customer's default address, and then its first contact.
    QEnderecoPadrao->SetSession(QPesquisa->Session());
    QEnderecoPadrao->SetVariable(QStringLiteral("CODCONTRATO"), FiContrato);
    QEnderecoPadrao->Close();
    QEnderecoPadrao->Open();
    // Without a default address the rest of the filling is skipped, contact included.
    if (QEnderecoPadrao->IsEmpty()) {
        QEnderecoPadrao->Close();
        return;
    }
    // Both views use the same names for these fields, so one list serves for reading and writing.
    // Of them Grava sends only those starting with END_; the others serve the record on screen.
    for (const char *LsCampo : {"CODENDERECO", "END_LOGRADOURO", "END_NUMERO", "END_COMPLEMENTO", "V_CODESTADO", "END_CEP",
                                "END_TIPO", "END_BAIRRO", "V_CODESTADOCIDADE", "END_ESTADO", "END_CIDADE", "V_ENDERECO1",
                                "V_ENDERECO2", "V_ENDERECOCOMPLETO"})
        if (const TkvCampo *LpOrigem = QEnderecoPadrao->FindField(QLatin1String(LsCampo)))
            Define(LsCampo, LpOrigem->AsVariant());
    const QString LsCidade = QEnderecoPadrao->FieldByName(QStringLiteral("END_CIDADE")).AsString();
    const QString LsEstado = QEnderecoPadrao->FieldByName(QStringLiteral("END_ESTADO")).AsString();
    // City and state joined by a slash, as in Campinas/SP.
    Define("CIDADESERVICO", LsCidade + QLatin1Char('/') + LsEstado);
    QEnderecoPadrao->Close();
    QContatoPadrao->SetSession(QPesquisa->Session());
    QContatoPadrao->SetVariable(QStringLiteral("CODCONTRATO"), FiContrato);
    QContatoPadrao->Close();
    QContatoPadrao->Open();
    if (!QContatoPadrao->IsEmpty()) {
        for (const char *LsCampo : {"CODCONTATO", "NOME", "DEPTO", "FUNCAO", "V_TELEFONE", "V_EMAIL", "V_APELIDOCOMPLETO"})
            if (const TkvCampo *LpOrigem = QContatoPadrao->FindField(QLatin1String(LsCampo)))
                Define(LsCampo, LpOrigem->AsVariant());
        // The same contact goes a second time into the sheet's own fields, whose names differ.
        // Grava sends CODCONTATO, not these three.
        Define("CONTATO", QContatoPadrao->FieldByName(QStringLiteral("V_APELIDOCOMPLETO")).AsVariant());
        Define("TELEFONE", QContatoPadrao->FieldByName(QStringLiteral("V_TELEFONE")).AsVariant());
        Define("EMAIL", QContatoPadrao->FieldByName(QStringLiteral("V_EMAIL")).AsVariant());
    }
    QContatoPadrao->Close();
}

TPkgctcl &TdmCTCL_Planilhas::Pacote()
{
    // Created on first use, so saving and the version operations do not depend on ExecuteContrato
    // having made it.
    if (!oPKG)
        oPKG = std::make_unique<TPkgctcl>(QPesquisa->Session());
    return *oPKG;
}

void TdmCTCL_Planilhas::Grava(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    // Applied is true on every path, even for an action that writes nothing here.
    Applied = true;
    TkvOracleDataSet &R = *Sender;
    // These three actions write nothing; they only hand back the ROWID the record already has.
    if (Action == QLatin1Char('L') || Action == QLatin1Char('C') || Action == QLatin1Char('R')) {
        NewRowId = R.FieldByName(QStringLiteral("ROWID")).AsString();
        return;
    }
    if (Action != QLatin1Char('I') && Action != QLatin1Char('U') && Action != QLatin1Char('D'))
        return;
    // The spreadsheet of a sheet priced by file (47), read and checked before anything is
    // written; a file that is not on this computer keeps the stored one.
    bool LbArquivoAusente = false;
    const QByteArray LaArquivo = kvPastaAnexa::Le(R, Action, LbArquivoAusente);
    // The code goes in as 0 for a new sheet. The lines after the call use the same variable as the
    // sheet's key, so it must stay a variable and not become a copy.
    QVariant LvCodigo = Action == QLatin1Char('I') || R.FieldByName(QStringLiteral("CODPROPOSTA")).IsNull()
                            ? QVariant(0)
                            : QVariant(R.FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger());
    // The arguments go by position and nearly all have the same type, so two swapped ones would
    // still compile. The contract comes from FiContrato and not from the record, and the two empty
    // values hold the place of parameters that this screen does not fill.
    Pacote().Cadplanilha(QString(Action), LvCodigo, Valor(R, "NOMEPLANILHA"), FiContrato, Valor(R, "CONSFORMACRIACAO"),
                         Valor(R, "CODCONTATO"), Valor(R, "TEXTOPARANOTA"), Valor(R, "CODMODELO"), Valor(R, "CODSERVICO"),
                         Valor(R, "CODSINDICATO"), Valor(R, "DTDATABASE"), Valor(R, "CONSFORMAREAJUSTE"),
                         Valor(R, "DTPROXREAJ"), Valor(R, "DTINICIO"), QVariant(), Valor(R, "OBSERVACOES"), QVariant(),
                         Valor(R, "END_TIPO"), Valor(R, "END_LOGRADOURO"), Valor(R, "END_NUMERO"),
                         Valor(R, "END_COMPLEMENTO"), Valor(R, "END_BAIRRO"), Valor(R, "END_ESTADO"), Valor(R, "END_CIDADE"),
                         Valor(R, "END_CEP"), Valor(R, "LATITUDE"), Valor(R, "LONGITUDE"), Valor(R, "DESTINATARIONOTA"),
                         Valor(R, "CODCLIENTE"), Valor(R, "INSCRICAOMUNICIPAL"), Valor(R, "INSCRICAOESTADUAL"),
                         Valor(R, "IDUSUARIORESP"), Valor(R, "CONTATOPROPOSTA"), Valor(R, "OBJETIVOSERVICO"),
                         Valor(R, "ESCOPOSERVICO"), Valor(R, "CONDICAOPAGAMENTO"), Valor(R, "CONSTPFORMULA"),
                         Valor(R, "ARQUIVOPLANILHAANEXA"), Valor(R, "IDEMPRESAFAT"));
    // A deleted sheet has no key to focus, no ROWID to read and no file to store.
    if (Action == QLatin1Char('D'))
        return;
    R.FieldByName(QStringLiteral("CODPROPOSTA")).SetValue(LvCodigo);
    FvChaveGravada = LvCodigo;
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("CODPROPOSTA"), LvCodigo);
    // The same session is used, so the row just written is found before any commit. If the view
    // does not return it, NewRowId stays as it came.
    const TkvPgResultado LLinha = Sender->Session()->Executa(
        QStringLiteral("SELECT p.rowid FROM vw_ctcl_planilha p WHERE p.codproposta = CAST(:CODPROPOSTA AS numeric)"), LVariaveis);
    if (LLinha.Linhas() > 0)
        NewRowId = QString::fromUtf8(LLinha.Valor(0, 0));
    // The file goes after the sheet because a new sheet has its code only now. Nothing to send and
    // no missing file means that neither branch runs.
    if (!LaArquivo.isEmpty()) {
        // The current pricing sheet of the sheet takes the bytes (its writer checks the rights and the size).
        LVariaveis.Define(QStringLiteral("ARQUIVO"), LaArquivo);
        Sender->Session()->Executa(QStringLiteral("SELECT gxr.ctcl_gravaplanilhaanexa(CAST(:CODPROPOSTA AS numeric), "
                                                  "CAST(:ARQUIVO AS bytea))"),
                                   LVariaveis);
    } else if (LbArquivoAusente) {
        // The warning comes after the writing: the other fields are saved even though the file was
        // not found.
        kvPastaAnexa::AvisaAusente(TituloMensagem(), R.FieldByName(QStringLiteral("ARQUIVOPLANILHAANEXA")).AsString().trimmed());
    }
}

// ---- Version operations -----------------------------------------------------------------------

bool TdmCTCL_Planilhas::ExecutaVersao(const std::function<void(TPkgctcl &, const QVariant &)> &pChamada)
{
    // The code is taken once, before the server call. On the summary row or an empty list the
    // method returns false without reaching the server.
    const QVariant LvCodigo = CodigoSelecionado();
    if (!LvCodigo.isValid() || LvCodigo.isNull())
        return false;
    return ExecutaNoServidor([&] { pChamada(Pacote(), LvCodigo); });
}

void TdmCTCL_Planilhas::Aprovar()
{
    // The permission is tested again here, whatever the button shows, since the list may have
    // changed. It also comes before the fields of QPlanilha are read.
    if (!Habilitacao().bAprovar)
        return;
    // The question is shown as rich text, so a sheet name holding a less-than sign would be read
    // as markup if it were not escaped.
    const QString LsNome = QPlanilha->FieldByName(QStringLiteral("NOMEPLANILHA")).AsString().toHtmlEscaped();
    const QString LsTitulo = FoFormPesq ? FoFormPesq->windowTitle() : TituloMensagem();
    if (!TFkvMensagem::Confirmar(LsTitulo, QStringLiteral("Confirma aprovação da planilha <b>") + LsNome + QStringLiteral("</b>?"),
                                 QStringLiteral("(Após aprovação a planilha não poderá mais sofrer alterações até que se "
                                                "crie uma nova versão)")))
        return;
    ExecutaVersao([](TPkgctcl &P, const QVariant &pvCodigo) { P.Aprovar(pvCodigo); });
}

void TdmCTCL_Planilhas::DialogoVersao(
    const QDate &pdInicio,
    const std::function<void(TPkgctcl &, const QVariant &, const QString &, const QDate &, const QString &)> &pChamada)
{
    // The search screen is the dialog's parent; if it is gone the cast gives null and the dialog
    // opens without one.
    TFCTCL_Planilhas_NovaVersao LDialogo(qobject_cast<QWidget *>(FoFormPesq.data()));
    LDialogo.Prepara(pdInicio, QPlanilha->FieldByName(QStringLiteral("OBSERVACOES")).AsString());
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    const QString LsMotivo = LDialogo.Motivo();
    const QDate LdInicio = LDialogo.DataInicio();
    const QString LsObservacao = LDialogo.Observacao();
    // Wraps the call with five arguments into the one with two that ExecutaVersao expects, adding
    // what was typed. The values were copied out of the dialog first.
    ExecutaVersao([&](TPkgctcl &P, const QVariant &pvCodigo) { pChamada(P, pvCodigo, LsMotivo, LdInicio, LsObservacao); });
}

void TdmCTCL_Planilhas::NovaVersao()
{
    if (!Habilitacao().bNovaVersao)
        return;
    // Starting at the latest reference month leaves no month of the contract unbilled.
    const TkvCampo &LUltima = QPlanilha->FieldByName(QStringLiteral("V_ULTREF"));
    // A sheet without any reference yet proposes its own start date. The user can still change the
    // proposal in the dialog.
    const QDate LdInicio = LUltima.IsNull() ? QPlanilha->FieldByName(QStringLiteral("DTINICIO")).AsVariant().toDate()
                                            : LUltima.AsVariant().toDate();
    DialogoVersao(LdInicio, [](TPkgctcl &P, const QVariant &pvCodigo, const QString &psMotivo, const QDate &pdInicio,
                               const QString &psObs) { P.Duplicaversao(pvCodigo, psMotivo, pdInicio, psObs); });
}

void TdmCTCL_Planilhas::TornarOperacional()
{
    if (!Habilitacao().bTornarOperacional)
        return;
    // Same dialog as for a new version, but the proposed start is today and not the latest
    // reference.
    DialogoVersao(QDate::currentDate(), [](TPkgctcl &P, const QVariant &pvCodigo, const QString &psMotivo,
                                           const QDate &pdInicio, const QString &psObs) {
        P.Tornaroperacional(pvCodigo, psMotivo, pdInicio, psObs);
    });
}

void TdmCTCL_Planilhas::CancelarSimulacao()
{
    // The order matters: the question is asked only when the operation is allowed.
    if (!Habilitacao().bCancelarSimulacao
        || !TFkvMensagem::Confirmar(TituloMensagem(), QStringLiteral("Confirma cancelamento da simulação?"),
                                    QStringLiteral("Obs.: essa operação não poderá ser desfeita.")))
        return;
    ExecutaVersao([](TPkgctcl &P, const QVariant &pvCodigo) { P.Cancelasimulacao(pvCodigo); });
}

void TdmCTCL_Planilhas::GerarReajuste()
{
    if (!Habilitacao().bReajuste)
        return;
    TFCTCL_Planilhas_Dissidio LDialogo(qobject_cast<QWidget *>(FoFormPesq.data()));
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    // 10 means ten percent: the value goes as typed.
    const double LfPercentual = LDialogo.Percentual();
    ExecutaVersao([LfPercentual](TPkgctcl &P, const QVariant &pvCodigo) { P.Criaplanilhareajuste(pvCodigo, LfPercentual); });
}

void TdmCTCL_Planilhas::GerarSimulacao()
{
    if (!Habilitacao().bSimulacao)
        return;
    // The dialog only confirms; none of its values is sent, just the sheet's code.
    TFCTCL_Planilha_GerarSimulacao LDialogo(qobject_cast<QWidget *>(FoFormPesq.data()));
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    ExecutaVersao([](TPkgctcl &P, const QVariant &pvCodigo) { P.Criaplanilhasimulacao(pvCodigo); });
}

void TdmCTCL_Planilhas::retornarVersao()
{
    if (!Habilitacao().bRetornar)
        return;
    // Both texts are read before the question, so that it names the version and the sheet the user
    // is looking at.
    const QString LsVersao = QPlanilha->FieldByName(QStringLiteral("VERSAOATUAL")).AsString();
    const QString LsCodigo = QPlanilha->FieldByName(QStringLiteral("CODPROPOSTA")).AsString();
    if (!TFkvMensagem::Confirmar(TituloMensagem(),
                                 QStringLiteral("Confirma cancelamento da versão <b>%1</b>, retornando para a versão anterior "
                                                "da planilha <b>%2</b>?").arg(LsVersao, LsCodigo),
                                 QStringLiteral("Obs.: A versão atual será cancelada e não estará mais disponível para "
                                                "consulta.")))
        return;
    const QVariant LvCodigo = CodigoSelecionado();
    try {
        // Commit and rollback are done here and not through ExecutaVersao. On failure the
        // transaction is undone before the message is shown, and the list is read again only after
        // a commit.
        Pacote().Planilharetornarversao(LvCodigo);
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TrataExcecao(E);
        return;
    }
    Atualizar(false);
}

void TdmCTCL_Planilhas::CopiaComercial()
{
    if (!Habilitacao().bCopiarComercial)
        return;
    QString LsDocumento;
    // The customer's document is read from the contract at each call, because the copies on offer
    // are searched by it. A failure here ends the operation before the dialog opens.
    try {
        TkvVariaveis LVariaveis;
        LVariaveis.Define(QStringLiteral("CODCONTRATO"), FiContrato);
        const TkvPgResultado LContrato = QPesquisa->Session()->Executa(
            QStringLiteral("SELECT c.cpfcnpj FROM vw_ctcl_contrato c WHERE c.codcontrato = CAST(:CODCONTRATO AS numeric)"),
            LVariaveis);
        if (LContrato.Linhas() > 0)
            LsDocumento = QString::fromUtf8(LContrato.Valor(0, 0));
        QCopias->SetSession(QPesquisa->Session());
        QCopias->Close();
        QCopias->SetVariable(QStringLiteral("CODEMPRESA"), FiIDEmpresa);
        QCopias->SetVariable(QStringLiteral("CNPJCLIENTE"), LsDocumento);
        QCopias->Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
        return;
    }
    // Closes the list of copies on every way out from here: cancel, failure or success.
    const auto LFecha = qScopeGuard([this] { QCopias->Close(); });
    TFCTCL_Planilhas_PesquisaCopias LDialogo(QCopias, qobject_cast<QWidget *>(FoFormPesq.data()));
    // Accepting an empty list counts as a cancel, since there is no row to take an id from.
    if (LDialogo.exec() != QDialog::Accepted || !Aberto(QCopias))
        return;
    // The dialog works on QCopias itself, so the choice is the row on which it left the dataset.
    // The id is taken before the guard closes it.
    const QVariant LvCopia = QCopias->FieldByName(QStringLiteral("IDPLANILHACML")).AsVariant();
    try {
        Pacote().Copiacml(LvCopia, FiContrato);
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TrataExcecao(E);
        return;
    }
    Atualizar(true);
}
