/*
 * Runs the screen of financial accounts: the filtered list, the edit of one account and the
 * special-access users that belong to it. The list query takes its conditions from AdicionaFiltro.
 * Opening the edit form loads the users into a second dataset with cached updates, where additions
 * and removals wait. Saving writes the account, and its after-write step then sends the cached
 * users with the account's key, held for that moment in FvCodContaGravando. The users are closed
 * again when the edit form ends.
 */
#include "LVCX_Contas.h"

#include "LVCX_ContasRegras.h"
#include "LVCX_Contas_Cadastro.h"

#include "FORMBaseCadastro.h"
#include "KOVADBGrid.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "kvEmpresaControles.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRegistroSistema.h"
#include "kvRodapeGrade.h"

#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>

static TkvRegistraClasse<TdmLVCX_Contas> GRegistro;

TdmLVCX_Contas::TdmLVCX_Contas(QObject *AOwner)
    : T_dmGeral(AOwner)
    , Qusuarios(kvNovoDetalhe(this, "Qusuarios",
                              QStringLiteral("SELECT u.* FROM vw_glb_relusuarioconta u WHERE u.CodConta = :CODCONTA "
                                             "ORDER BY u.v_NomeUsuario"),
                              QStringLiteral("CODCONTA")))
{
    setObjectName(QStringLiteral("dmLVCX_Contas"));
    QPesquisa->SetSQL(QStringLiteral("SELECT a.*, 0 AS Editando FROM vw_fin_conta a :FiltroBase "
                                     "ORDER BY a.TitularConta, a.DescricaoConta"));
    // A substitution variable puts its text into the SQL itself, which is why a whole WHERE clause
    // can stand at this place; a bound variable could carry only a value.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_CONTA"));
    QPesquisa->SetCampoChave(QStringLiteral("CODCONTA"));
    // A new account of the company chosen in the filter (else the module's) takes its key from the database's sequence at
    // once: its user list needs it before the account is saved.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        using namespace kvContasRegras;
        // The sequence is read on the session of the list's own dataset, so no other connection is
        // needed for the new key.
        TkvOracleDataSet LSequencia;
        LSequencia.SetSession(poDados->Session());
        LSequencia.SetSQL(QStringLiteral("SELECT nextval('gxr.seq_fin_conta') AS Codigo"));
        LSequencia.Open();
        poDados->FieldByName(QStringLiteral("CODCONTA")).SetValue(LSequencia.FieldByName(QStringLiteral("CODIGO")).AsVariant());
        // With company 7 chosen in the filter the account belongs to 7; with none chosen
        // CodEmpresa() is not above 0 and the current company is used.
        poDados->FieldByName(QStringLiteral("CODEMPRESA")).SetValue(CodEmpresa() > 0 ? CodEmpresa() : EmpresaAtual());
        for (const char *LsCampo : {"CONSATIVA", "BOOLCOBCNAB400", "BOOLPODECOBRANCA", "BOOLPODEPAGAR", "BOOLPODEDEBAUTO"})
            poDados->FieldByName(QLatin1String(LsCampo)).SetValue(1);
        poDados->FieldByName(QStringLiteral("LIMITECREDITO")).SetValue(0);
        poDados->FieldByName(QStringLiteral("COBR_INSTRUCAO01")).SetValue(QLatin1String(CsInstrucao01Padrao));
        poDados->FieldByName(QStringLiteral("COBR_INSTRUCAO02")).SetValue(QLatin1String(CsInstrucao02Padrao));
        poDados->FieldByName(QStringLiteral("COBR_DIASBAIXA")).SetValue(CiDiasBaixaPadrao);
        poDados->FieldByName(QStringLiteral("CONSTIPOCONTA")).SetValue(CiTipoContaPadrao);
        poDados->FieldByName(QStringLiteral("COBRANCA_TIPO")).SetValue(QLatin1String(CsSemCobranca));
    });
    // The account first, then its cached users under its key, in the save's transaction; the
    // cache is taken as written only when both went through.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CONTACAD"), {},
                                                 [this](TkvOracleDataSet &pDados, QChar pcAcao) {
                                                     // A deletion has no users to write, and a closed
                                                     // user dataset means none were loaded, so in both
                                                     // cases the account is written alone.
                                                     if (pcAcao == QLatin1Char('D') || !Qusuarios->Active())
                                                         return;
                                                     // Set before ApplyUpdates because the handler of
                                                     // each user row reads it while that call runs.
                                                     FvCodContaGravando = pDados.FieldByName(QStringLiteral("CODCONTA")).AsVariant();
                                                     // The guard clears the key on an exception too, so a
                                                     // failed save leaves no old key behind for the next
                                                     // one.
                                                     const auto LLimpa = qScopeGuard([this] { FvCodContaGravando.clear(); });
                                                     Qusuarios->ApplyUpdates();
                                                     Qusuarios->CommitUpdates();
                                                 }));
    Qusuarios->SetCachedUpdates(true);
    Qusuarios->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CADUSUARIOCONTA"),
                                                 [this](TkvLinhaSubstituida &pLinha) {
                                                     // Each user row goes out with the key of the account
                                                     // just written, whatever its own CODCONTA holds.
                                                     pLinha.Substitui(QStringLiteral("CODCONTA"), FvCodContaGravando);
                                                 }));
}

TdmLVCX_Contas::~TdmLVCX_Contas() = default;

void TdmLVCX_Contas::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFLVCX_Contas>());
    SetClasseFormCadastro(ClasseForm<TFLVCX_Contas_Cadastro>());
    SetNomeObjeto(QStringLiteral("Conta Financeira"));
    // The query has no WHERE of its own before FiltroBase, so the filter text must bring the word
    // with it.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbUsaFiltroEmpresa = true;
    oPKG = std::make_unique<TPkgfin>(QPesquisa->Session());
}

void TdmLVCX_Contas::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // The company chosen in the filter (a number the program holds), then the active flag;
    // "Todas" adds nothing.
    if (CodEmpresa() > 0)
        MontaFiltroBase(QStringLiteral("a.CodEmpresa=%1").arg(CodEmpresa()));
    // Without this form there is no active-flag choice to read, and the list is not limited by it.
    // With "Sim" the condition is a.consAtiva=1.
    if (auto *LpForm = qobject_cast<TFLVCX_Contas *>(FoFormPesq.data()))
        MontaFiltroBase(kvContasRegras::FiltroAtiva(LpForm->FiltroAtiva()));
}

void TdmLVCX_Contas::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // Set up again on each refresh, after the base has done its part; the totals below refer to
    // these columns.
    kvEmpresaControles::Colunas(LpForm->Grade(),
                                {{"TIPOCONTA", "Tipo", 130},
                                 {"NOMEBANCO", "Banco", 120},
                                 {"AGENCIA", "Agência", 70, true, QStringLiteral("0")},
                                 {"V_CONTAMOSTRA", "Conta", 110},
                                 {"DESCRICAOCONTA", "Descrição", 200},
                                 {"LIMITECREDITO", "Limite de crédito", 120, true, QStringLiteral("#,##0.00")},
                                 {"COBRANCA_TIPO", "Tipo da cobrança", 130},
                                 {"TITULARCONTA", "Titular", 190},
                                 {"ATIVA", "Ativa", 60},
                                 {"CODCONTA", "Código", 70, false, QStringLiteral("0")}});
    LpForm->Grade()->Rodape()->DefineResumos(
        {{QStringLiteral("DESCRICAOCONTA"), TkvTipoResumo::Contagem, QStringLiteral("%1 conta(s)")},
         {QStringLiteral("LIMITECREDITO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
}

void TdmLVCX_Contas::AbreUsuarios()
{
    // With the list closed there is no row to read a key from, so an empty variant is passed
    // instead.
    kvAbreDetalhe(Qusuarios, QPesquisa, QStringLiteral("CODCONTA"),
                  QPesquisa->Active() ? QPesquisa->FieldByName(QStringLiteral("CODCONTA")).AsVariant() : QVariant());
}

void TdmLVCX_Contas::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // The users of the account while its form shows; closing drops what was not saved.
    AbreUsuarios();
    // The guard closes the users on a normal end and on an exception alike.
    const auto LFecha = qScopeGuard([this] { Qusuarios->Close(); });
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

void TdmLVCX_Contas::usuarioIncluir()
{
    if (!Qusuarios->Active())
        return;
    try {
        // The row must be in insert state before the form is created, because the form is handed
        // this dataset to edit.
        Qusuarios->Append();
        // The pointer turns null if the form is destroyed while it is shown, and the delete below
        // then does nothing.
        QPointer<T_FormCadastro> LpForm(qobject_cast<T_FormCadastro *>(ClasseForm<TFFIN_LVCX_CadastroUsuario>()(this)));
        if (!LpForm)
            return;
        LpForm->CriaCadastro(this, Qusuarios, tacIncluir, QStringLiteral("Usuários com acesso especial"));
        LpForm->Apresenta();
        delete LpForm.data();
    } catch (const std::exception &E) {
        // Only a row still being inserted is undone; one already posted stays in the cache for the
        // account's save.
        if (Qusuarios->State() == dsInsert)
            Qusuarios->Cancel();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
    }
}

void TdmLVCX_Contas::usuarioExcluir()
{
    if (!Qusuarios->Active() || Qusuarios->IsEmpty())
        return;
    const QString LsPergunta =
        QStringLiteral("Confirma retirada de acesso à conta <B>") + QPesquisa->FieldByName(QStringLiteral("DESCRICAOCONTA")).AsString()
        + QStringLiteral("</b> do usuário <b>") + Qusuarios->FieldByName(QStringLiteral("V_NOMEUSUARIO")).AsString()
        + QStringLiteral("</b>?");
    // With cached updates on, the removal waits in the cache and reaches the database with the
    // account's save.
    if (TFkvMensagem::Excluir(TituloMensagem(), QString(), LsPergunta))
        Qusuarios->Delete();
}

TFLVCX_Contas::TFLVCX_Contas(QObject *poDono) : T_FormPesquisa(poDono), edFiltroAtiva(new QComboBox)
{
    setObjectName(QStringLiteral("FLVCX_Contas"));
    setWindowTitle(QStringLiteral("Financeiro - Cadastro de Contas"));
    setProperty("HelpKeyword", CiAjudaContas);
    edFiltroAtiva->setObjectName(QStringLiteral("edFiltroAtiva"));
    QIcon LSim, LNao;
    // Without the shared image module the entries simply have no icon.
    if (dmKOVAGlobal) {
        LSim = dmKOVAGlobal->siGrid16()->Icone(4);
        LNao = dmKOVAGlobal->siGrid16()->Icone(5);
    }
    // The number stored with each entry, not its text, is what the filter uses. The first entry
    // added to an empty combo box becomes the current one, so the list opens on active accounts.
    edFiltroAtiva->addItem(LSim, QStringLiteral("Sim"), 1);
    edFiltroAtiva->addItem(LNao, QStringLiteral("Não"), 0);
    edFiltroAtiva->addItem(QStringLiteral("Todas"), kvContasRegras::CiTodas);
    AdicionaControleFiltro(QStringLiteral("Contas Ativas:"), edFiltroAtiva);
}

int TFLVCX_Contas::FiltroAtiva() const { return edFiltroAtiva->currentData().toInt(); }
