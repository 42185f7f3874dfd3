/*
 * Registers programs and the files each one is made of, and publishes new builds of those files.
 * QPesquisa holds the programs and QAplicativo the files of the one in focus; a focus move or
 * refresh reopens the second through AbreArquivos, which then has the form adjust its columns and
 * buttons. Both the edit form and the bulk updates load a file through CarregaArquivoApp, which
 * writes into whatever row QAplicativo stands on, so callers position or insert that row first. It
 * publishes the file before it registers the version, so a failed upload leaves the register as it
 * was.
 */
#include "VIZI_aplicativo.h"

#include "DlgAplicativoSincronizar.h"
#include "KOVAAguarde.h"
#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgglb.h"
#include "Pkgkova.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvArquivos.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGravacaoPacote.h"
#include "kvMembroPacote.h"
#include "kvOracleSession.h"
#include "kvPublicacaoApp.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"
#include "kvTypes.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

static TkvRegistraClasse<TdmVIZI_aplicativo> GRegistro;

namespace {

const QString CsTitulo = QStringLiteral("Aplicativos");

}  // namespace

TdmVIZI_aplicativo::TdmVIZI_aplicativo(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QAplicativo(new TkvOracleDataSet(this))
    , osRemoto(new TkvOracleSession(this))
    , odsLkConexao(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmVIZI_aplicativo"));
    // The subquery gives the date of the program's newest file, or null when it has none. The
    // alias c is also used by the active/inactive filter, so it must not be renamed alone.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT c.*, (SELECT Max(w.DHAtualizacao) FROM vw_kova_app w WHERE w.CodSistema = c.CodSistema) AS v_UltimaAtualizacao, "
        "0 AS Editando FROM vw_glb_sistema c WHERE 1 = 1 :FiltroBase ORDER BY c.Sigla"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_SISTEMA"));
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(MembroPacote(TPkgglb::Membros(), "SISTEMACAD")).Evento());

    QAplicativo->setObjectName(QStringLiteral("QAplicativo"));
    // ROWID is selected because AtualizarArquivos finds its rows again by it. NULLS FIRST puts
    // files without a subfolder at the top.
    QAplicativo->SetSQL(QStringLiteral(
        "SELECT ROWID, idapp, codapp, codsistema, dhatualizacao, nomedoarquivo, caminho, versaomajor, versaominor, "
        "versaorelease, versaobuild, v_versao, md5 FROM vw_kova_app WHERE codsistema = :CODSISTEMA "
        "ORDER BY caminho NULLS FIRST, nomedoarquivo"));
    // A bound value, unlike FiltroBase: AbreArquivos sets it to the focused program before each
    // opening.
    QAplicativo->DeclareVariable(QStringLiteral("CODSISTEMA"));
    QAplicativo->SetTabelaBase(QStringLiteral("VW_KOVA_APP"));
    QAplicativo->SetOnApplyRecord(TkvGravacaoPacote(MembroPacote(TPkgkova::Membros(), "APPCAD")).Evento());

    osRemoto->setObjectName(QStringLiteral("osRemoto"));
    odsLkConexao->setObjectName(QStringLiteral("odsLkConexao"));
    // Only active connections are offered, grouped by client through the ordering.
    odsLkConexao->SetSQL(QStringLiteral(
        "SELECT c.codcliente, c.codconexao, c.v_cliente, c.nomeconexao, c.nomeusuario, c.tablespaceidx, c.v_conexao, "
        "c.porta, c.nomebanco FROM vw_kova_conexao c WHERE boolAtivo = 1 ORDER BY c.v_cliente, c.nomeconexao, c.nomeusuario"));
    // The module can be built without the main module; these two datasets are then given no
    // session here.
    if (dmPrincipal) {
        QAplicativo->SetSession(dmPrincipal->SessaoORCL);
        odsLkConexao->SetSession(dmPrincipal->SessaoORCL);
    }
}

// The datasets and the session were created with this module as parent, so QObject frees them.
TdmVIZI_aplicativo::~TdmVIZI_aplicativo() = default;

void TdmVIZI_aplicativo::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFCSIS_aplicativo>());
    SetNomeObjeto(QStringLiteral("Aplicativos"));
    SetTituloMensagem(CsTitulo);
    FbMaximizado = true;
    // The programs belong to no company: the maker's administrators register them.
    FbPodeIncluirSemEmpresa = IkvAplicacao::DadosLogonAtuais().AdminKOVA
                              || IkvAplicacao::DadosLogonAtuais().Nomelogon.toUpper() == QLatin1String("KOVAINFO");
}

void TdmVIZI_aplicativo::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // The status filter lives in the search form. Without a form of this class, only the base's
    // filter applies.
    if (auto *LpForm = qobject_cast<TFCSIS_aplicativo *>(FoFormPesq.data()))
        MontaFiltroBase(LpForm->cbSistemasAtivos->FiltroMontado());
}

void TdmVIZI_aplicativo::AposAtualizar() { AbreArquivos(); }

void TdmVIZI_aplicativo::AbreArquivos()
{
    // The files of the program in focus; an error leaves the list closed.
    QAplicativo->Close();
    // With no program in focus the list stays closed, so the files of the previous program do not
    // linger on screen.
    if (QPesquisa->Active() && !QPesquisa->IsEmpty()) {
        QAplicativo->SetVariable(QStringLiteral("CODSISTEMA"), QPesquisa->FieldByName(QStringLiteral("CODSISTEMA")).AsVariant());
        T_dmGeral::AbreSemErro(QAplicativo);
    }
    // Called even when the list stayed closed, because the buttons must then be disabled.
    if (auto *LpForm = qobject_cast<TFCSIS_aplicativo *>(FoFormPesq.data()))
        LpForm->AjustaArquivos();
}

QString TdmVIZI_aplicativo::PastaProgramas()
{
    // An installation may name its own programs folder; when the setting is empty, the
    // application's folder is used.
    const QString LsPasta = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Publicacao"), QStringLiteral("PastaProgramas"));
    return LsPasta.isEmpty() ? kvArquivos::CaminhoAplicacao() : LsPasta;
}

bool TdmVIZI_aplicativo::CarregaArquivoApp(const QString &psCaminho)
{
    // Path, version and error are members because the function run under the wait dialog works
    // with them. The error is cleared first, or the text of an earlier failure would make this
    // load look failed.
    FsCaminhoArquivo = psCaminho;
    FErroLeitura.clear();
    // A row already being inserted or edited is kept as it is. Only a row at rest is put into edit
    // here, as happens in the bulk update.
    if (QAplicativo->State() == dsBrowse)
        QAplicativo->Edit();
    // The version is read once and serves the publication, the version fields and the minimum
    // version, so the three cannot disagree.
    FsVersao = kvArquivos::VersaoArquivo(psCaminho);
    // Exceptions do not leave this function: their text is kept in FErroLeitura, and the test
    // after the wait dialog turns it into a cancelled edit and a message.
    TFkvAguarde::Aguarde(QStringLiteral("Carregando o arquivo! Aguarde..."), [this](QObject *) {
        try {
            TkvPublicacaoApp::Publica(FsCaminhoArquivo, FsVersao);
        } catch (const std::exception &E) {
            FErroLeitura = QString::fromUtf8(E.what());
        }
    }, kvamUpLoad, true);
    if (!FErroLeitura.isEmpty()) {
        // Nothing is registered for a build the workstations could not download.
        QAplicativo->Cancel();
        TFkvMensagem::MensagemErro(CsTitulo, QStringLiteral("Problema para carregar o arquivo ") + psCaminho, FErroLeitura,
                                   FErroLeitura);
        return false;
    }
    // Gives a reference to the field, so the values below go straight into the record being
    // edited.
    auto LCampo = [this](const char *psNome) -> TkvCampo & { return QAplicativo->FieldByName(QString::fromLatin1(psNome)); };
    // Name and folder are stored apart. AtualizarArquivos later joins programs folder, CAMINHO and
    // NOMEDOARQUIVO again to find the file.
    LCampo("NOMEDOARQUIVO").SetValue(QFileInfo(psCaminho).fileName());
    // Taken from the local file itself, after the publication succeeded.
    LCampo("MD5").SetValue(kvTypes::MD5Arquivo(psCaminho));
    LCampo("CAMINHO").SetValue(TkvPublicacaoApp::Caminho(PastaProgramas(), psCaminho));
    LCampo("CODSISTEMA").SetValue(QPesquisa->FieldByName(QStringLiteral("CODSISTEMA")).AsVariant());
    const QVariantList LaPartes = TkvPublicacaoApp::PartesVersao(FsVersao);
    const char *const CPartes[] = {"VERSAOMAJOR", "VERSAOMINOR", "VERSAORELEASE", "VERSAOBUILD"};
    // PartesVersao must give at least four parts, in the order of the names above, since at() does
    // not accept an index past the end.
    for (int i = 0; i < 4; ++i)
        LCampo(CPartes[i]).SetValue(LaPartes.at(i));
    LCampo("DHATUALIZACAO").SetValue(QDateTime::currentDateTime());
    // The minimum version and the file's row go through the same session, so one commit keeps both
    // and one rollback drops both.
    TkvOracleSession *LpSessao = QAplicativo->Session();
    try {
        // A program of the suite (its version compiled in, no manifest beside it) sets the
        // lowest version the database accepts.
        if (!FsVersao.isEmpty() && !QFileInfo::exists(kvArquivos::ManifestoVersao(psCaminho)))
            TPkgkova(LpSessao).Versaominimacad(QPesquisa->FieldByName(QStringLiteral("CODSISTEMA")).AsVariant(), FsVersao);
        // Post sends the row to the package through the apply event; the commit has to come after
        // it.
        QAplicativo->Post();
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        // A failed Post can leave the row in edit or insert. Cancelling brings the dataset back to
        // browse, which the next load and the edit form count on.
        if (QAplicativo->State() != dsBrowse)
            QAplicativo->Cancel();
        TFkvMensagem::ErroSistema(CsTitulo, E);
        return false;
    }
    return true;
}

void TdmVIZI_aplicativo::AtualizarArquivos(bool pbConfirma)
{
    // The walk below needs a program in focus, with its files already open in QAplicativo.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    const QString LsSigla = QPesquisa->FieldByName(QStringLiteral("SIGLA")).AsString();
    // With pbConfirma false, as AtualizarTodos calls it, neither this question nor the notices for
    // files already up to date appear.
    if (pbConfirma && !TFkvMensagem::Confirmar(QStringLiteral("Atualização de arquivos do módulo ") + LsSigla, QString(),
                                               QStringLiteral("Confirma atualização dos arquivos do aplicativo <b>") + LsSigla
                                                   + QStringLiteral("</b>?")))
        return;
    // The files first: loading one refreshes the list.
    struct TArquivo {
        QString sRowId, sCaminho;
    };
    QList<TArquivo> LaArquivos;
    const QString LsPasta = PastaProgramas();
    // Record numbers start at 1 and the counter at 0, hence the i + 1.
    for (int i = 0; i < QAplicativo->RecordCount(); ++i) {
        QAplicativo->SetRecNo(i + 1);
        const QString LsNome = QAplicativo->FieldByName(QStringLiteral("NOMEDOARQUIVO")).AsString();
        // The updater is left out of the bulk update by its exact name; it can still be loaded
        // through the edit form.
        if (LsNome == QLatin1String("atualizador"))
            continue;
        const QString LsCaminho = QAplicativo->FieldByName(QStringLiteral("CAMINHO")).AsString();
        // With folder /prog, CAMINHO lib and name x.so this gives /prog/lib/x.so; with an empty
        // CAMINHO it gives /prog/x.so, with no stray slash. An absolute CAMINHO would be taken as
        // it is.
        const QString LsArquivo = QDir(LsPasta).filePath(LsCaminho.isEmpty() ? LsNome : LsCaminho + u'/' + LsNome);
        // The versions are compared as text and for equality, so a lower local version also counts
        // as a difference and is loaded.
        if (kvArquivos::VersaoArquivo(LsArquivo) != QAplicativo->FieldByName(QStringLiteral("V_VERSAO")).AsString())
            LaArquivos.append({QAplicativo->FieldByName(QStringLiteral("ROWID")).AsString(), LsArquivo});
        else if (pbConfirma)
            TFkvMensagem::Aviso(QStringLiteral("Atualiza arquivo"), LsArquivo, QStringLiteral("Está atualizado"));
    }
    for (const TArquivo &LArquivo : LaArquivos) {
        // The row is sought by ROWID and not by its former position, which may have shifted after
        // the previous load.
        for (int i = 0; i < QAplicativo->RecordCount(); ++i) {
            QAplicativo->SetRecNo(i + 1);
            if (QAplicativo->FieldByName(QStringLiteral("ROWID")).AsString() == LArquivo.sRowId)
                break;
        }
        // The result is not needed: a load that fails shows its own message, and the next files
        // are still tried.
        CarregaArquivoApp(LArquivo.sCaminho);
    }
    // Reads the list again to show the new versions; when nothing was loaded, it is already right.
    if (!LaArquivos.isEmpty())
        AbreArquivos();
}

void TdmVIZI_aplicativo::AtualizarTodos()
{
    if (!TFkvMensagem::Confirmar(CsTitulo, QStringLiteral("Deseja atualizar todos os APPs?"),
                                 QStringLiteral("ATENÇÃO! Esta operação pode demorar vários minutos")))
        return;
    for (int i = 0; i < QPesquisa->RecordCount(); ++i) {
        // AbreArquivos takes its program from the current row, so moving here, opening the files
        // and updating them must keep this order.
        QPesquisa->SetRecNo(i + 1);
        AbreArquivos();
        AtualizarArquivos(false);
        // Lets the window repaint and answer between programs during a long run.
        QApplication::processEvents();
    }
    // The walk left the focus on the last program, so it returns to the first and shows its files.
    if (QPesquisa->RecordCount() > 0) {
        QPesquisa->First();
        AbreArquivos();
    }
}

// piTipo is 0 to insert, 1 to edit and 2 to delete.
void TdmVIZI_aplicativo::EditaArquivo(int piTipo)
{
    // Inserting needs only a program in focus; editing and deleting also need a file.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty() || (piTipo > 0 && (!QAplicativo->Active() || QAplicativo->IsEmpty())))
        return;
    // The list may have stayed closed after an error, and a record can be inserted only into an
    // open dataset.
    if (!QAplicativo->Active())
        T_dmGeral::AbreSemErro(QAplicativo);
    const TkvTipoAcaoCadastro LeAcao = piTipo == 0 ? tacIncluir : piTipo == 1 ? tacEditar : tacExcluir;
    // The dataset enters insert or edit before the form is tied to it. For a deletion the record
    // stays in browse and LeAcao tells the form what to do.
    if (piTipo == 0)
        QAplicativo->Insert();
    else if (piTipo == 1)
        T_FormCadastro::EditaRegistro(*QAplicativo);
    auto *LpForm = new TFCSIS_aplicativo_cadsis(this);
    LpForm->CriaCadastro(this, QAplicativo, LeAcao, QStringLiteral("Componente de aplicativo"));
    LpForm->setWindowTitle(QStringLiteral("Componente de aplicativo"));
    // If the form is destroyed while it is shown, the guard turns null and the delete below does
    // nothing, instead of freeing it twice.
    const QPointer<TFCSIS_aplicativo_cadsis> LpGuarda(LpForm);
    LpForm->Apresenta();
    delete LpGuarda.data();
    // A form closed without saving leaves the row in insert or edit; the pending change is dropped
    // before the refresh.
    if (QAplicativo->State() != dsBrowse)
        QAplicativo->Cancel();
    Atualizar(true);
}

void TdmVIZI_aplicativo::AtivaSistema(bool pbAtivo)
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // The package call and its commit or rollback use the same session. The list is refreshed only
    // after success, which also brings the Ativar and Inativar buttons up to date.
    TkvOracleSession *LpSessao = QPesquisa->Session();
    try {
        TPkgglb(LpSessao).Sistemasituacao(QPesquisa->FieldByName(QStringLiteral("CODSISTEMA")).AsVariant(),
                                          QPesquisa->FieldByName(QStringLiteral("CODGRUPOSISTEMA")).AsVariant(),
                                          pbAtivo ? 1 : 0);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TFkvMensagem::ErroSistema(CsTitulo, E);
        return;
    }
    Atualizar(true);
}

TFCSIS_aplicativo::TFCSIS_aplicativo(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSistemasAtivos(new TkvCheckBoxCombo)
    , cxGArquivos(new TkvGridDBTableView)
    , acAplicAtivar(new QAction(QStringLiteral("Ativar"), this))
    , acAplicInativar(new QAction(QStringLiteral("Inativar"), this))
    , acAppInserir(new QAction(QStringLiteral("Inserir"), this))
    , acAppEditar(new QAction(QStringLiteral("Editar"), this))
    , acAppExcluir(new QAction(QStringLiteral("Excluir"), this))
    , acAtualizarArquivo(new QAction(QStringLiteral("Atualizar Arquivos"), this))
    , acAtualizarTodos(new QAction(QStringLiteral("Atualizar Todos"), this))
    , acSincronizar(new QAction(QStringLiteral("Sincronizar"), this))
{
    setObjectName(QStringLiteral("FCSIS_aplicativo"));
    const std::pair<QAction *, const char *> CAcoes[] = {
        {acAplicAtivar, "acAplicAtivar"},       {acAplicInativar, "acAplicInativar"}, {acAppInserir, "acAppInserir"},
        {acAppEditar, "acAppEditar"},           {acAppExcluir, "acAppExcluir"},       {acAtualizarArquivo, "acAtualizarArquivo"},
        {acAtualizarTodos, "acAtualizarTodos"}, {acSincronizar, "acSincronizar"}};
    // The object names also serve further down, where each button is named after its action.
    for (const auto &[LpAcao, LsNome] : CAcoes)
        LpAcao->setObjectName(QString::fromLatin1(LsNome));
    cbSistemasAtivos->setObjectName(QStringLiteral("cbSistemasAtivos"));
    // The field name carries the alias c of the program query, because AdicionaFiltro places this
    // condition inside that SQL. The values 1 and 0 are the same ones AtualizaAcoesAplicativo
    // compares.
    cbSistemasAtivos->SetCampoFiltro(QStringLiteral("c.v_consAtivo"));
    cbSistemasAtivos->AdicionaItem(1, QStringLiteral("Ativo"));
    cbSistemasAtivos->AdicionaItem(0, QStringLiteral("Inativo"));
    AdicionaControleFiltro(QStringLiteral("Sistemas ativos:"), cbSistemasAtivos);
    MenuEspeciais()->addActions({acAplicAtivar, acAplicInativar, acAtualizarArquivo, acAtualizarTodos, acSincronizar});
    AjustaFerramentas();

    // The files of the program in focus, with their own actions.
    auto *LpArquivos = new QWidget;
    LpArquivos->setObjectName(QStringLiteral("grArquivos"));
    auto *LpLayout = new QVBoxLayout(LpArquivos);
    LpLayout->setContentsMargins(0, 4, 0, 0);
    auto *LpBotoes = new QHBoxLayout;
    auto *LpTitulo = new QLabel(QStringLiteral("<b>Arquivos do aplicativo</b>"));
    LpBotoes->addWidget(LpTitulo);
    LpBotoes->addStretch();
    // Inserting, editing and deleting a file appear only here, while the update and synchronise
    // actions are in the special menu too. Sharing the QAction keeps both places enabled or
    // disabled together.
    for (QAction *LpAcao : {acAppInserir, acAppEditar, acAppExcluir, acAtualizarArquivo, acAtualizarTodos, acSincronizar}) {
        auto *LpBotao = new QToolButton;
        LpBotao->setDefaultAction(LpAcao);
        // The action's full name is kept, so acAppInserir gives btacAppInserir.
        LpBotao->setObjectName(QStringLiteral("bt") + LpAcao->objectName());
        LpBotoes->addWidget(LpBotao);
    }
    LpLayout->addLayout(LpBotoes);
    cxGArquivos->setObjectName(QStringLiteral("cxGArquivos"));
    LpLayout->addWidget(cxGArquivos);
    LayoutPesquisa()->addWidget(LpArquivos, 1);

    // Without an owner of this class the form is built, but its actions stay unconnected. The
    // functions below keep a plain pointer to the module, so it must outlive the form's use of
    // them.
    if (TdmVIZI_aplicativo *LpModulo = Modulo()) {
        cxGArquivos->SetDataSet(LpModulo->QAplicativo);
        // The file grid only displays; changes go through EditaArquivo or a load.
        cxGArquivos->SetSomenteLeitura(true);
        // This link makes the lower list follow the upper one: each focus move reopens the files
        // for the new program.
        connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [LpModulo] { LpModulo->AbreArquivos(); });
        connect(acAplicAtivar, &QAction::triggered, this, [LpModulo] { LpModulo->AtivaSistema(true); });
        connect(acAplicInativar, &QAction::triggered, this, [LpModulo] { LpModulo->AtivaSistema(false); });
        connect(acAppInserir, &QAction::triggered, this, [LpModulo] { LpModulo->EditaArquivo(0); });
        connect(acAppEditar, &QAction::triggered, this, [LpModulo] { LpModulo->EditaArquivo(1); });
        connect(acAppExcluir, &QAction::triggered, this, [LpModulo] { LpModulo->EditaArquivo(2); });
        connect(acAtualizarArquivo, &QAction::triggered, this, [LpModulo] { LpModulo->AtualizarArquivos(true); });
        connect(acAtualizarTodos, &QAction::triggered, this, [LpModulo] { LpModulo->AtualizarTodos(); });
        connect(acSincronizar, &QAction::triggered, this, [this, LpModulo] {
            // The dialog lives on the stack and exec waits until it closes, so it is gone when the
            // handler ends even though it has a parent.
            TFDlgAplicativoSincronizar LDialogo(LpModulo, this);
            LDialogo.exec();
        });
    }
}

void TFCSIS_aplicativo::AjustaArquivos()
{
    // The columns are set at each opening of the list, and the buttons follow, since both depend
    // on the dataset just opened or closed.
    cxGArquivos->DefineColunas({{"CODAPP", "Código APP", 80},
                                {"NOMEDOARQUIVO", "Arquivo", 200},
                                {"CAMINHO", "Caminho", 110},
                                {"V_VERSAO", "Versão", 90},
                                {"DHATUALIZACAO", "Atualizado em", 150},
                                {"MD5", "MD5", 280}});
    AtualizaAcoesAplicativo();
}

// Null when the form has no owner or one of another class; callers test for it.
TdmVIZI_aplicativo *TFCSIS_aplicativo::Modulo() const { return qobject_cast<TdmVIZI_aplicativo *>(FpDono.data()); }

void TFCSIS_aplicativo::AtualizaAcoesAplicativo()
{
    TdmVIZI_aplicativo *LpModulo = Modulo();
    const bool LbPrograma = LpModulo && LpModulo->QPesquisa->Active() && !LpModulo->QPesquisa->IsEmpty();
    // With no program in focus the value is -1, which equals neither 0 nor 1, so both Ativar and
    // Inativar are disabled. A program with 1 can only be made inactive, one with 0 only active.
    const int LiAtivo = LbPrograma ? int(LpModulo->QPesquisa->FieldByName(QStringLiteral("V_CONSATIVO")).AsInteger()) : -1;
    acAplicAtivar->setEnabled(LiAtivo == 0);
    acAplicInativar->setEnabled(LiAtivo == 1);
    // LbPrograma comes first because it also proves LpModulo is not null before QAplicativo is
    // read.
    const bool LbArquivo = LbPrograma && LpModulo->QAplicativo->Active() && !LpModulo->QAplicativo->IsEmpty();
    acAppInserir->setEnabled(LbPrograma);
    acAppEditar->setEnabled(LbArquivo);
    acAppExcluir->setEnabled(LbArquivo);
    // Updating every program and synchronising do not depend on the focused file, so their actions
    // are not touched here.
    acAtualizarArquivo->setEnabled(LbArquivo);
}

TFCSIS_aplicativo_cadsis::TFCSIS_aplicativo_cadsis(QObject *poDono)
    : T_FormCadastro(poDono)
    , edArquivoLocal(new QLineEdit)
{
    setObjectName(QStringLiteral("FCSIS_aplicativo_cadsis"));
    struct TItem {
        const char *sNome, *sCampo, *sCaption;
        bool bLeitura;
    };
    // The order of this table is the order on the form. The first three entries are for reading
    // only; the rest can be typed or are filled from a chosen file.
    const TItem CItens[] = {{"edCodApp", "CODAPP", "Código APP", true},
                            {"edVersaoAtual", "V_VERSAO", "Versão atual:", true},
                            {"edDataAtualizacao", "DHATUALIZACAO", "Data última atualização:", true},
                            {"edCaminho", "CAMINHO", "Caminho para instalação a partir da pasta do GXR:", false},
                            {"edNomeArquivo", "NOMEDOARQUIVO", "Nome do arquivo:", false},
                            {"edVersaoMajor", "VERSAOMAJOR", "Versão:", false},
                            {"edVersaoMinor", "VERSAOMINOR", "Subversão:", false},
                            {"edVersaoRelease", "VERSAORELEASE", "Release:", false},
                            {"edVersaoBuild", "VERSAOBUILD", "Compilação:", false}};
    QFormLayout *LpItens = NovoLayoutItens();
    for (const TItem &LItem : CItens) {
        auto *LpEdit = new TkvTextEdit;
        LpEdit->setObjectName(QString::fromLatin1(LItem.sNome));
        LpEdit->setReadOnly(LItem.bLeitura);
        // Filled by the load when a file is chosen.
        LpEdit->Validador().SetPodeVazio(true);
        AdicionaItem(LpItens, QString::fromUtf8(LItem.sCaption), LpEdit);
        // Ties the control to its field in the edited record, so the table above is the one place
        // that pairs them.
        dsEdicao->Liga(LpEdit, QString::fromLatin1(LItem.sCampo));
        // The check is made after the version row is added, so the program's name lands right
        // below it, as the third line of the form.
        if (QLatin1String(LItem.sCampo) == QLatin1String("V_VERSAO")) {
            // The program the file belongs to: the one chosen in the list above.
            auto *LpSistema = new QLineEdit;
            LpSistema->setObjectName(QStringLiteral("edSistema"));
            LpSistema->setReadOnly(true);
            // Blank parts are removed before joining, so a program with SIGLA ABC and no
            // description shows ABC and not ABC followed by a loose dash. The box is not tied to a
            // field: it is text for the user and is not saved.
            if (auto *LpModulo = qobject_cast<TdmVIZI_aplicativo *>(poDono); LpModulo && LpModulo->QPesquisa->Active()
                                                                               && !LpModulo->QPesquisa->IsEmpty())
                LpSistema->setText(QStringList({LpModulo->QPesquisa->FieldByName(QStringLiteral("SIGLA")).AsString(),
                                                LpModulo->QPesquisa->FieldByName(QStringLiteral("DESCRICAO")).AsString()})
                                       .filter(QRegularExpression(QStringLiteral("\\S")))
                                       .join(QStringLiteral(" - ")));
            AdicionaItem(LpItens, QStringLiteral("Sistema:"), LpSistema);
        }
    }
    auto *LpCarregar = new QWidget;
    LpCarregar->setObjectName(QStringLiteral("grCarregarArquivo"));
    // Path and search button share one widget, so the form layout can treat them as a single item.
    auto *LpLinha = new QHBoxLayout(LpCarregar);
    LpLinha->setContentsMargins(0, 0, 0, 0);
    edArquivoLocal->setObjectName(QStringLiteral("edArquivoLocal"));
    edArquivoLocal->setMinimumWidth(320);
    auto *LpBusca = new QToolButton;
    LpBusca->setObjectName(QStringLiteral("btBuscaArquivo"));
    LpBusca->setText(QStringLiteral("..."));
    LpLinha->addWidget(edArquivoLocal, 1);
    LpLinha->addWidget(LpBusca);
    auto *LpCaixa = new QGroupBox(QStringLiteral("Carregar Arquivo"));
    LpCaixa->setObjectName(QStringLiteral("gbCarregarArquivo"));
    LayoutCadastro()->addWidget(LpCaixa);
    AdicionaItem(NovoLayoutItens(LpCaixa), QStringLiteral("Camiho local do arquivo para carregar:"), LpCarregar);
    connect(LpBusca, &QToolButton::clicked, this, [this] {
        // The file dialog belongs to the main module, so without it the button does nothing.
        if (!dmPrincipal)
            return;
        const QString LsArquivo = dmPrincipal->BuscaArquivo(QStringLiteral("Selecione o arquivo a carregar"), QString());
        // An empty answer means no file was chosen, and the path already typed is kept.
        if (!LsArquivo.isEmpty())
            edArquivoLocal->setText(LsArquivo);
    });
}

void TFCSIS_aplicativo_cadsis::GravaDados()
{
    // Surrounding spaces are cut, so a path of blanks counts as no file.
    const QString LsArquivo = edArquivoLocal->text().trimmed();
    auto *LpModulo = qobject_cast<TdmVIZI_aplicativo *>(parent());
    // With no file chosen only the typed fields are saved, through the base's path. With a file,
    // the base is not called, because CarregaArquivoApp posts and commits the row itself and
    // overwrites name, path and version from the file.
    if (LsArquivo.isEmpty() || !LpModulo) {
        T_FormCadastro::GravaDados();
        return;
    }
    // The load registers the row and says why when it could not; the form closes either way.
    LpModulo->CarregaArquivoApp(LsArquivo);
}
