/*
 * Holds what the program's screens share: the database session, access control, file dialogs,
 * dictionary queries and lookups of names. CriaDataModuloPrincipal builds the object and publishes
 * it in the global dmPrincipal. The constructor also installs hooks through which forms, grids and
 * database errors call back into it, and the destructor withdraws hooks before the session goes. A
 * logon restarts the connection counter and leads to VerificaConexao, which tests the session,
 * reconnects it or asks the user. File choices pass through ExecutaDialogo, where a replacement
 * answer can take the place of the dialog.
 */
#include "dmPrincipal.h"

#include "KOVAControleAcesso.h"
#include "KOVAEmpresa.h"
#include "KOVAMensagem.h"
#include "KOVA_Monitor.h"
#include "Biblioteca_STR.h"
#include "FORMBaseCadastro.h"
#include "FORMBaseFicha.h"
#include "KOVADBGrid.h"
#include "KOVALOGConsulta.h"
#include "KOVA_Documento.h"
#include "KOVA_FollowUp.h"
#include "FORMPrimario.h"
#include "Biblioteca_Utils.h"
#include "GXR_AWSS3.h"
#include "Pkgglb.h"
#include "kvAplicacao.h"
#include "kvArquivos.h"
#include "kvErroBanco.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvCorretorOrtografico.h"
#include "kvMonitor.h"
#include "kvMotorRelatorio.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRelPrevia.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QFileDialog>

// Stays null until CriaDataModuloPrincipal has finished the constructor, so code that runs during
// construction must not use it.
TdmPrincipal *dmPrincipal = nullptr;

namespace {
// While this holds a function, ExecutaDialogo asks it for the path instead of showing the dialog.
std::function<QString(QFileDialog &)> GRespostaDialogo;

// A dialog of the focused record of a grid (its base table and key), errors to the
// application's handler.
template <class TDialogo>
TkvGridDBTableView::TDialogoGrade DialogoDoRegistro()
{
    // The grid arrives as a parameter and nothing is captured, so one function per dialog type can
    // serve different grids.
    return [](TkvGridDBTableView &poGrade) {
        TkvOracleDataSet *LpDados = poGrade.DataSet();
        // An empty or closed data set has no focused record, and so no key to open the dialog
        // with.
        if (!LpDados || !LpDados->Active() || LpDados->IsEmpty())
            return;
        try {
            TDialogo::Execute(poGrade.TabelaBase(), LpDados->FieldByName(poGrade.CampoChave()).AsInteger());
        } catch (const std::exception &E) {
            // The installed application handler is offered the error first; the system error
            // message appears only when it returns false.
            if (!IkvAplicacao::TrataExcecao(&poGrade, E))
                TFkvMensagem::ErroSistema(poGrade.window()->windowTitle(), E);
        }
    };
}

// Where the main data module stands: the working folder and its subfolders.
QString PastaTrabalho() { return kvArquivos::CaminhoTemporario(); }
}  // namespace

TdmPrincipal::TdmPrincipal(QObject *AOwner)
    : QObject(AOwner)
    , SessaoORCL(new TkvOracleSession(this))
    , oPKGGLB(nullptr)
    , kvControleAcesso(new TkvControleAcesso(this))
    , memMonitor(new TkvMonitorAcoes(this))
    , dxSpellChecker1(new TkvCorretorOrtografico)
    , oAbrirArquivo(QStringLiteral("dmPrincipal.oAbrirArquivo"),
                    [](QFileDialog &poDialogo) {
                        poDialogo.setObjectName(QStringLiteral("oAbrirArquivo"));
                        poDialogo.setAcceptMode(QFileDialog::AcceptOpen);
                        poDialogo.setFileMode(QFileDialog::ExistingFile);
                        poDialogo.setOption(QFileDialog::ReadOnly, false);
                    })
    , oSalvarArquivos(QStringLiteral("dmPrincipal.oSalvarArquivos"),
                      [](QFileDialog &poDialogo) {
                          poDialogo.setObjectName(QStringLiteral("oSalvarArquivos"));
                          poDialogo.setAcceptMode(QFileDialog::AcceptSave);
                          // The designer's "save as" and the document copies may name new files.
                          poDialogo.setFileMode(QFileDialog::AnyFile);
                      })
    , oShellBorwser(QStringLiteral("dmPrincipal.oShellBorwser"),
                    [](QFileDialog &poDialogo) {
                        poDialogo.setObjectName(QStringLiteral("oShellBorwser"));
                        poDialogo.setFileMode(QFileDialog::Directory);
                        poDialogo.setOption(QFileDialog::ShowDirsOnly, true);
                    })
    , QDicionario(new TkvOracleQuery(this))
    , QDicionarioCampos(new TkvOracleQuery(this))
    , QAjuda(new TkvOracleDataSet(this))
    , QMenuParam(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmPrincipal"));
    SessaoORCL->setObjectName(QStringLiteral("SessaoORCL"));
    kvControleAcesso->setObjectName(QStringLiteral("kvControleAcesso"));
    kvControleAcesso->SetSession(SessaoORCL);
    // Connected in the constructor, before anyone can log on through this session, so the first
    // logon is handled too.
    connect(SessaoORCL, &TkvOracleSession::AfterLogOn, this, &TdmPrincipal::SessaoORCLAfterLogOn);

    QDicionario->setObjectName(QStringLiteral("QDicionario"));
    QDicionario->SetSession(SessaoORCL);
    // Upper is applied to the variable by the server, so the table name may be given in either
    // case as long as the dictionary stores it in upper case.
    QDicionario->SetSQL(QStringLiteral(
        "SELECT CodDicionario, NomeCampoChave, Descricao, consMostraLog, consMostraDOC, "
        "consMostraFUP, boolEditavel FROM glb_dicionario c WHERE nomeTabela=Upper(:NomeTabela) ORDER By CodDicionario"));
    QDicionario->DeclareVariable(QStringLiteral("NomeTabela"));
    QDicionarioCampos->setObjectName(QStringLiteral("QDicionarioCampos"));
    QDicionarioCampos->SetSession(SessaoORCL);
    QDicionarioCampos->SetSQL(QStringLiteral(
        "SELECT c.CodItem, c.NomeColuna, c.Descricao, consVisivel, Largura, Editor "
        "FROM GLB_DICIONARIOCAMPO c WHERE coddicionario=:CodDicionario AND c.NomeColuna not in ('AROWID','VWROWID') "
        "ORDER BY Coditem"));
    QDicionarioCampos->DeclareVariable(QStringLiteral("CodDicionario"));
    QAjuda->setObjectName(QStringLiteral("QAjuda"));
    QAjuda->SetSession(SessaoORCL);
    QAjuda->SetSQL(QStringLiteral(
        "SELECT CodAjuda, INITCAP(DescrAjuda) AS DescrAjuda, INITCAP(v_Situacao)||' em '||TO_CHAR(DHAtualizacao,'dd/mm/yy') "
        "AS v_Hint FROM vw_glb_ajuda WHERE CodSistema=:CodSistema ORDER BY CodAjuda"));
    QAjuda->DeclareVariable(QStringLiteral("CodSistema"));
    QMenuParam->setObjectName(QStringLiteral("QMenuParam"));
    QMenuParam->SetSession(SessaoORCL);
    QMenuParam->SetSQL(QStringLiteral(
        "SELECT dic.NomeTabela, dic.Descricao, boolBeginGroup FROM glb_sistemamenuparam c "
        "JOIN GLB_DICIONARIO dic ON (c.iddicionario=dic.CODDicionario) WHERE IDSistema=:IDSistema ORDER BY Ordem"));
    QMenuParam->DeclareVariable(QStringLiteral("IDSistema"));

    kvArquivos::CriaPastasTrabalho();
    // Built on the session, which therefore has to exist first and must outlive it.
    oPKGGLB = new TPkgglb(SessaoORCL);
    // The customer's bucket is a database setting, read when a request needs it.
    TdmGXR_AWSS3::DefineFonteBucketCliente([this] { return documentosNomeBucketCliente(); });
    // These two handlers capture nothing of this object, so they remain valid after it is
    // destroyed.
    TkvControleAcesso::DefineAvisoErro([](const QString &psTitulo, const QString &psCabecalho, const QString &psTexto) {
        TFkvMensagem::Mensagem(psTitulo, psCabecalho, psTexto, -1);
    });
    TkvControleAcesso::DefineMensagemErro([](const QString &psTitulo, const QString &psCabecalho, const QString &psTexto) {
        TFkvMensagem::MensagemErro(psTitulo, psCabecalho, psTexto);
    });
    // Before logon (and in tests without a server) there is nothing to ask.
    T__FormPrimario::DefineVerificaMensagem(this, [this](const QString &psNomeClasse) {
        if (SessaoORCL->Connected())
            VerificaMensagem(psNomeClasse);
    });
    T_FormFicha::DefineVisualizaRelatorio(this, [this](int piCodRelatorio) {
        VisualizaRelKOVA(piCodRelatorio, nullptr, QString(), QString());
    });
    TFkvRelPrevia::DefineEscolhaArquivo(this, [this](const QString &psTitulo, const QString &psExtensao) {
        return SalvarArquivo(psTitulo, psExtensao);
    });
    // The change log, attachments and follow-up notes of a record, for every grid and edit form.
    TkvGridDBTableView::DefineDialogo(TkvGridDBTableView::CiLog, DialogoDoRegistro<TFKOVA_LogConsulta>());
    TkvGridDBTableView::DefineDialogo(TkvGridDBTableView::CiAnexos, DialogoDoRegistro<TFKOVA_Documento>());
    TkvGridDBTableView::DefineDialogo(TkvGridDBTableView::CiFollowup, DialogoDoRegistro<TFKOVA_FollowUp>());
    T_FormCadastro::DefineAbreAnexos(&TFKOVA_Documento::Execute);
    EkvErroBanco::DefineNomeObjeto([this](const QString &psObjeto) { return NomeObjeto(psObjeto); });
}

TdmPrincipal::~TdmPrincipal()
{
    // The hooks installed with this object as owner are removed by that owner; the others are
    // replaced by empty functions. Those that captured this object would otherwise call into freed
    // memory when a form or a request used them later.
    T__FormPrimario::RemoveVerificaMensagem(this);
    TFkvRelPrevia::RemoveEscolhaArquivo(this);
    T_FormFicha::RemoveVisualizaRelatorio(this);
    for (int LiBotao : {TkvGridDBTableView::CiLog, TkvGridDBTableView::CiAnexos, TkvGridDBTableView::CiFollowup})
        TkvGridDBTableView::DefineDialogo(LiBotao, {});
    T_FormCadastro::DefineAbreAnexos({});
    TdmGXR_AWSS3::DefineFonteBucketCliente({});
    if (dmPrincipal == this)
        EkvErroBanco::DefineNomeObjeto({});
    // Logging off comes after the hooks are withdrawn, so none of those can ask for a query on a
    // closed session.
    SessaoORCL->LogOff();
    // The package object and the spell checker have no Qt parent and are freed by hand. The
    // session is a child of this object, so it is still there now and goes with the base class.
    delete oPKGGLB;
    delete dxSpellChecker1;
    // The global is cleared only if it still points here, so a module created later keeps its
    // place.
    if (dmPrincipal == this)
        dmPrincipal = nullptr;
}

TdmPrincipal *TdmPrincipal::CriaDataModuloPrincipal(const QString &psBanco, QObject *AOwner)
{
    // Without an owner the application object becomes the parent and frees the module when it is
    // destroyed itself.
    dmPrincipal = new TdmPrincipal(AOwner ? AOwner : QCoreApplication::instance());
    dmPrincipal->FBanco = psBanco;
    return dmPrincipal;
}

// --- Connection ---------------------------------------------------------------------------

void TdmPrincipal::SessaoORCLAfterLogOn()
{
    if (SessaoORCL->Connected()) {
        // The territory is read from the server's session parameters; only the exact value BRAZIL
        // sets the flag.
        const QString LsTerritorio = ConsultaTexto(
            QStringLiteral("SELECT value AS Territorio FROM V$NLS_PARAMETERS WHERE parameter = :PARAMETRO"),
            QStringLiteral("PARAMETRO"), QStringLiteral("NLS_TERRITORY"));
        FiOraclePortugues = LsTerritorio == QLatin1String("BRAZIL");
        LeNomesObjetos();
    }
    // A logon starts a new count. VerificaConexao then finds the session alive and writes the text
    // " - conectado (1)".
    FiConexaoAtual = 1;
    VerificaConexao();
}

void TdmPrincipal::LeNomesObjetos()
{
    // Emptied first, so names from an earlier logon do not remain. If the reading fails part of
    // the way, the names read so far are kept.
    FNomesObjetos.clear();
    try {
        TkvOracleDataSet LDicionario;
        LDicionario.SetSession(SessaoORCL);
        LDicionario.SetSQL(QStringLiteral("SELECT lower(d.nometabela) AS tabela, d.descricao FROM glb_dicionario d "
                                          "WHERE d.descricao IS NOT NULL"));
        LDicionario.Open();
        for (LDicionario.First(); !LDicionario.Eof(); LDicionario.Next())
            FNomesObjetos.insert(LDicionario.FieldByName(QStringLiteral("TABELA")).AsString(),
                                 LDicionario.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    } catch (const std::exception &) {
        // Without the names a refused right names the object itself.
    }
}

QString TdmPrincipal::NomeObjeto(const QString &psObjeto) const
{
    // A view is named as its table when it has no entry of its own (vw_x, vwu_x: x).
    static const QRegularExpression CPrefixoView(QStringLiteral("^vwu?_"));
    // The keys were stored in lower case, so the object is looked up in lower case too. For
    // VW_GLB_EMPRESA the whole name vw_glb_empresa is tried first, then glb_empresa; when neither
    // is known the result is an empty text.
    const QString LsObjeto = psObjeto.toLower();
    return FNomesObjetos.value(LsObjeto, FNomesObjetos.value(QString(LsObjeto).remove(CPrefixoView)));
}

void TdmPrincipal::VerificaConexao()
{
    // The user decides how often to retry.
    for (;;) {
        // Called with false this only tests the session, which is the usual way out. The attempt
        // to reconnect, with true, comes after that test has failed.
        if (SessaoORCL->CheckConnection(false) == ccOK) {
            FsSituacaoConexao = QStringLiteral(" - conectado (%1)").arg(FiConexaoAtual);
            return;
        }
        if (SessaoORCL->CheckConnection(true) == ccReconnected) {
            // The text is built before the counter goes up: the first reconnection shows " -
            // reconectado (1)", and ConexaoAtual returns 2 from then on.
            FsSituacaoConexao = QStringLiteral(" - reconectado (%1)").arg(FiConexaoAtual);
            ++FiConexaoAtual;
            // A reconnection gives a new database session, so the application has to register it
            // again. Without an installed application there is nothing to tell.
            if (IkvAplicacao *LAplicacao = IkvAplicacao::Instalada())
                LAplicacao->RegistraSessaoOrcl();
            return;
        }
        if (!TFkvMensagem::Confirmar(QStringLiteral("Conexão com o banco de dados"),
                                     QStringLiteral("A conexão com o banco de dados foi perdida e não foi possível "
                                                    "reestabelecê-la. Tentar novamente?"),
                                     QString())) {
            // Declining ends the loop with a normal return; callers are not stopped, and the
            // counter keeps its last value.
            FsSituacaoConexao = QStringLiteral(" - desconectado");
            return;
        }
    }
}

int TdmPrincipal::ConexaoAtual()
{
    // The check comes first, so a reconnection made during this call is already counted in the
    // result. A caller that kept an earlier number can tell by the difference that the session has
    // changed.
    VerificaConexao();
    return FiConexaoAtual;
}

QString TdmPrincipal::NomeConexao() const
{
    QString LsServidor = SessaoORCL->LogonDatabase();
    // A descriptor in brackets is cut down to its host. In "(HOST=db1)" HOST= is found at 1 and
    // the closing bracket at 9, so 9 - 1 - 5 = 3 characters are taken from position 6: "db1".
    // Without a closing bracket the rest of the text is taken.
    if (LsServidor.startsWith(QLatin1Char('('))) {
        const int LiHost = int(LsServidor.toUpper().indexOf(QLatin1String("HOST=")));
        if (LiHost >= 0) {
            const int LiFim = int(LsServidor.indexOf(QLatin1Char(')'), LiHost));
            LsServidor = LsServidor.mid(LiHost + 5, LiFim < 0 ? -1 : LiFim - LiHost - 5);
        }
    } else if (LsServidor.contains(QLatin1Char('='))) {
        // A libpq connection string: only where it points, never its other keywords.
        QString LsHost, LsBanco;
        // "host=db1 dbname=vendas user=ana" gives "db1/vendas". Without a host only the database
        // name is left.
        for (const QString &LsPar : LsServidor.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (LsPar.startsWith(QLatin1String("host="), Qt::CaseInsensitive))
                LsHost = LsPar.mid(5);
            else if (LsPar.startsWith(QLatin1String("dbname="), Qt::CaseInsensitive))
                LsBanco = LsPar.mid(7);
        }
        LsServidor = LsHost.isEmpty() ? LsBanco : LsHost + QLatin1Char('/') + LsBanco;
    }
    const QString LsPrefixoNuvem = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Banco"), QStringLiteral("PrefixoNuvem"));
    // Every text starts with an empty prefix, so without the first test an unset prefix would
    // replace any server name by the alias.
    if (!LsPrefixoNuvem.isEmpty() && LsServidor.startsWith(LsPrefixoNuvem, Qt::CaseInsensitive))
        LsServidor = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Banco"), QStringLiteral("AliasNuvem"));
    return SessaoORCL->LogonUsername() + QLatin1Char('@') + LsServidor + FsSituacaoConexao;
}

// --- Start ----------------------------------------------------------------------------------

void TdmPrincipal::VerificaParametros()
{
    // Code -1 without a session stands for no company chosen yet, so FoEmpresa is not null
    // afterwards.
    if (!FoEmpresa)
        FoEmpresa = std::make_unique<TkovaEmpresa>(-1, nullptr);
    QString LsEmpresa;
    // "e=12" selects company 12 and "md=7" selects module 7. When an argument is repeated, the
    // last one counts.
    for (const QString &LsArgumento : tkvParametros::Argumentos()) {
        if (LsArgumento.startsWith(QLatin1String("e=")))
            LsEmpresa = LsArgumento.mid(2);
        if (!LsArgumento.startsWith(QLatin1String("md=")))
            continue;
        FBComParametro = true;
        FiCodModuloParametro = Biblioteca_STR::StrParaInteiro(LsArgumento.mid(3));
    }
    // Called before the early return below, so the forms learn the mode even when no company was
    // given.
    T__FormPrimario::DefineModoModulo(FBComParametro);
    // Null means that no argument began with "e="; it is not the same as an empty value after the
    // sign.
    if (LsEmpresa.isNull())
        return;
    const int LiEmpresa = Biblioteca_STR::StrParaInteiro(LsEmpresa);
    // Only a company released to the user (or one of his groups).
    const QString LsLiberada = ConsultaTexto(
        QStringLiteral("SELECT c.CodEmpresa FROM vw_glb_empresa c WHERE c.CodEmpresa=:CODEMPRESA "
                       "AND EXISTS (SELECT * FROM vw_glb_usuarioempresa w WHERE w.v_CodEmpresa=c.CodEmpresa)"),
        QStringLiteral("CODEMPRESA"), LiEmpresa);
    if (LsLiberada.isEmpty()) {
        TFkvMensagem::MensagemErro(QStringLiteral("Controle de acesso"), QStringLiteral("Empresa não liberada"),
                                   QStringLiteral("A empresa <b>") + QString::number(LiEmpresa)
                                       + QStringLiteral("</b> não está liberada para o seu usuário."));
        // The company code in the access control options is left as it was.
        return;
    }
    kvControleAcesso->KOVAOptions().SetCodigoEmpresa(LiEmpresa);
}

void TdmPrincipal::SetEmpresaSelecionada(int piCodEmpresa)
{
    // The same code keeps the object already loaded, which avoids reading the company again. A
    // different code replaces and destroys the old object, so pointers to it must not be kept
    // across this call.
    if (FoEmpresa && FoEmpresa->CodEmpresa() == piCodEmpresa)
        return;
    FoEmpresa = std::make_unique<TkovaEmpresa>(piCodEmpresa, SessaoORCL);
}

// --- Others ---------------------------------------------------------------------------------

QString TdmPrincipal::ConsultaTexto(const QString &psSQL, const QString &psVariavel, const QVariant &pvValor)
{
    // Only the first column of the first row is used, and no row gives a null text. A caller that
    // tests for empty treats a missing row and an empty value alike.
    TkvOracleQuery LConsulta;
    LConsulta.SetSession(SessaoORCL);
    LConsulta.SetSQL(psSQL);
    LConsulta.SetVariable(psVariavel, pvValor);
    LConsulta.Execute();
    return LConsulta.Eof() ? QString() : LConsulta.FieldAsString(0);
}

void TdmPrincipal::VerificaMensagem(const QString &psNomeClasse)
{
    VerificaConexao();
    TkvOracleDataSet LMensagem;
    LMensagem.SetSession(SessaoORCL);
    LMensagem.SetSQL(QStringLiteral(
        "SELECT * FROM msg_mensagem msg WHERE NOT EXISTS (SELECT * FROM msg_usuarioleu w WHERE "
        "w.CodMensagem=msg.CodMensagem AND w.CodUsuario=pkgkova.kvGetUser()) AND EXISTS (SELECT * FROM "
        "msg_ondemostrar w WHERE w.CodMensagem=msg.CodMensagem AND w.NomeClasse=:NomeClasse) AND consAtiva=1 "
        "ORDER BY msg.CodMensagem"));
    // The class name is sent in upper case, so the stored names have to be in upper case to match.
    LMensagem.SetVariable(QStringLiteral("NomeClasse"), psNomeClasse.toUpper());
    LMensagem.Open();
    // At most one message is shown per call, the one with the lowest code. Others waiting for the
    // same screen come on later calls, once this one is marked as read.
    if (LMensagem.IsEmpty())
        return;
    // A false result leaves the message unread, so it will be shown again.
    if (!TFkvMensagem::MensagemAoUsuario(LMensagem.FieldByName(QStringLiteral("TEXTOMENSAGEM")).AsString().toUtf8()))
        return;
    TkvOracleQuery LLida;
    LLida.SetSession(SessaoORCL);
    // A second screen that showed the same message meanwhile has marked it already.
    LLida.SetSQL(QStringLiteral("insert into msg_usuarioleu (CodMensagem, CodUsuario, DHLeitura) VALUES "
                                "(:CodMensagem, pkgkova.kvGetUser(), SYSTIMESTAMP()) ON CONFLICT DO NOTHING"));
    LLida.SetVariable(QStringLiteral("CodMensagem"), LMensagem.FieldByName(QStringLiteral("CODMENSAGEM")).AsInteger());
    LLida.Execute();
    SessaoORCL->Commit();
}

int TdmPrincipal::job_CriaNovo(const QString &psProcedimento, const QStringList &paArgumentos,
                               const QDateTime &pdQuando, const QString &psIntervalo)
{
    TkvOracleQuery LJob;
    LJob.setObjectName(QStringLiteral("QJOBCriaNovo"));
    LJob.SetSession(SessaoORCL);
    // Each argument is a value: the job runner passes it as a literal, never as code.
    QString LsArgumentos = QStringLiteral("ARRAY[");
    // Two arguments give "ARRAY[:ARG0::text, :ARG1::text]::text[]". With an empty list the final
    // cast is what gives the array its type, since PostgreSQL cannot work one out from ARRAY[]
    // alone. An empty argument is sent as null, not as an empty text.
    for (int i = 0; i < paArgumentos.size(); ++i) {
        const QString LsNome = QStringLiteral("ARG%1").arg(i);
        LsArgumentos += (i ? QStringLiteral(", :") : QStringLiteral(":")) + LsNome + QStringLiteral("::text");
        LJob.SetVariable(LsNome, paArgumentos[i].isEmpty() ? QVariant() : QVariant(paArgumentos[i]));
    }
    LsArgumentos += QStringLiteral("]::text[]");
    LJob.SetSQL(QStringLiteral("SELECT compat.job_submete(:OQUE, %1, CAST(:Quando AS timestamp), :REPETIR)").arg(LsArgumentos));
    LJob.SetVariable(QStringLiteral("OQUE"), psProcedimento);
    LJob.SetVariable(QStringLiteral("Quando"), pdQuando);
    LJob.SetVariable(QStringLiteral("REPETIR"), psIntervalo);
    LJob.Execute();
    // The job number is read before the commit. That commit works on the shared session, so it
    // also confirms other changes pending there.
    const int LiJob = LJob.Field(0).toInt();
    SessaoORCL->Commit();
    return LiJob;
}

QString TdmPrincipal::dicionarioTituloCampo(int piCodDicionario, const QString &psNomeColuna)
{
    TkvOracleQuery LConsulta;
    LConsulta.setObjectName(QStringLiteral("QDicionarioTituloCampo"));
    LConsulta.SetSession(SessaoORCL);
    // The column name is compared exactly as given; the follow-up window, for one, passes it in
    // upper case. An unknown column gives a null text.
    LConsulta.SetSQL(QStringLiteral("select Descricao from glb_dicionariocampo where CodDicionario=:CodDicionario "
                                    "and nomecoluna=:NomeColuna"));
    LConsulta.SetVariable(QStringLiteral("CodDicionario"), piCodDicionario);
    LConsulta.SetVariable(QStringLiteral("NomeColuna"), psNomeColuna);
    LConsulta.Execute();
    return LConsulta.Eof() ? QString() : LConsulta.FieldAsString(0);
}

QString TdmPrincipal::GetNomeCCusto(int piCodCC)
{
    const QString LsNome = ConsultaTexto(QStringLiteral("SELECT v_Apelido from vw_cct_ccusto c where c.CodCC=:CODCC"),
                                         QStringLiteral("CODCC"), piCodCC);
    // Both a missing cost centre and one without a name give this text, so the result can be shown
    // directly but does not tell the two apart.
    return LsNome.isEmpty() ? QStringLiteral("CENTRO DE CUSTO NÃO ENCONTRADO") : LsNome;
}

QString TdmPrincipal::GetNomeConta(int piCodResumido)
{
    const QString LsNome = ConsultaTexto(
        QStringLiteral("SELECT v_ApelidoCompleto from VW_GLB_PLANOCONTA c where c.CodResumido=:CODRESUMIDO"),
        QStringLiteral("CODRESUMIDO"), piCodResumido);
    // As with the cost centre, an empty name is answered like a missing account.
    return LsNome.isEmpty() ? QStringLiteral("CONTA CONTÁBIL NÃO ENCONTRADA") : LsNome;
}

void TdmPrincipal::DefineRespostaDialogoArquivo(std::function<QString(QFileDialog &)> pfResposta)
{
    // Setting an empty function brings the real dialogs back.
    GRespostaDialogo = std::move(pfResposta);
}

QString TdmPrincipal::ExecutaDialogo(TkvDialogoArquivo &poDialogo)
{
    QFileDialog *LpDialogo = poDialogo.Dialogo();
    // The function receives the dialog already prepared, with its title, folder and suffix, and
    // the text it returns counts as the chosen path.
    if (GRespostaDialogo)
        return GRespostaDialogo(*LpDialogo);
    // Cancelling gives a null text, which callers have to take as no choice made.
    if (LpDialogo->exec() != QDialog::Accepted || LpDialogo->selectedFiles().isEmpty())
        return QString();
    return LpDialogo->selectedFiles().constFirst();
}

QString TdmPrincipal::BuscaArquivo(const QString &psTitulo, const QString &psExtensaoPrincipal, const QString &psPasta)
{
    // This dialog is shared between calls, so the title, folder and suffix are set for each use
    // and cleared afterwards, so that one caller's settings do not reach the next.
    oAbrirArquivo->setDirectory(psPasta.isEmpty() ? PastaTrabalho() : psPasta);
    oAbrirArquivo->setWindowTitle(psTitulo);
    oAbrirArquivo->setDefaultSuffix(psExtensaoPrincipal);
    const QString LsArquivo = ExecutaDialogo(oAbrirArquivo);
    oAbrirArquivo->setDirectory(QString());
    oAbrirArquivo->setWindowTitle(QString());
    oAbrirArquivo->setDefaultSuffix(QString());
    return LsArquivo;
}

QString TdmPrincipal::BuscaPasta(const QString &psTitulo, const QString &psInicial)
{
    // This dialog is a local one. Its setup captures the parameters by reference, which holds
    // because it does not outlive the call.
    TkvDialogoArquivo LDialogo(QStringLiteral("BuscaPasta"), [&](QFileDialog &pDialogo) {
        pDialogo.setFileMode(QFileDialog::Directory);
        pDialogo.setOption(QFileDialog::ShowDirsOnly);
        pDialogo.setWindowTitle(psTitulo);
        pDialogo.setDirectory(psInicial.isEmpty() ? PastaTrabalho() : psInicial);
    });
    return ExecutaDialogo(LDialogo);
}

QString TdmPrincipal::SalvarArquivo(const QString &psTitulo, const QString &psExtensaoPrincipal)
{
    // The same cycle as in BuscaArquivo, but starting in the working folder, since the caller
    // cannot name another.
    oSalvarArquivos->setDirectory(PastaTrabalho());
    oSalvarArquivos->setWindowTitle(psTitulo);
    oSalvarArquivos->setDefaultSuffix(psExtensaoPrincipal);
    const QString LsArquivo = ExecutaDialogo(oSalvarArquivos);
    oSalvarArquivos->setDirectory(QString());
    oSalvarArquivos->setWindowTitle(QString());
    oSalvarArquivos->setDefaultSuffix(QString());
    return LsArquivo;
}

void TdmPrincipal::monitorInicia(const QString &psDescricao) { memMonitor->Inicia(psDescricao); }

void TdmPrincipal::monitorTermina() { memMonitor->Termina(); }

void TdmPrincipal::monitor()
{
    // The window deletes itself when it closes, so LJanela must not be used after exec. The rows
    // belong to memMonitor, which stays.
    auto *LJanela = new TFKOVA_Monitor(memMonitor);
    LJanela->exec();
}

void TdmPrincipal::AtivaVerificacaoOrtogratica()
{
    // A missing dictionary leaves the checker off, without a message.
    dxSpellChecker1->Ativa();
}

void TdmPrincipal::DesativaVerificacaoOrtografica() { dxSpellChecker1->Desativa(); }
