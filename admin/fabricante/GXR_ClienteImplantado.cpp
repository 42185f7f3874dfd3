/*
 * Fills a list of customer connections with storage and database figures measured while the list
 * loads. AbreConsulta runs the checks one after another on sessaoAvalia and keeps the results as
 * JSON text in FsFiguras before it calls the inherited load. memDadosBeforeOpenQuery binds that
 * text to the query, where the server joins it to the connections by codconexao. The figures must
 * therefore be complete before the query opens. ExecutaAtualizacao then sets the grid's columns.
 */
#include "GXR_ClienteImplantado.h"

#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "kvConexaoCliente.h"
#include "kvMemDataOracle.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"
#include "kvVerificaCliente.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

static TkvRegistraClasse<TdmGXR_ClienteImplantado> GRegistro;

// The checks get a session of their own, since each one logs on to a customer's database with that
// customer's user; the session of memDados stays on the main database. As a child of this module,
// sessaoAvalia is deleted with it.
TdmGXR_ClienteImplantado::TdmGXR_ClienteImplantado(QObject *AOwner)
    : T_DMMemoria(AOwner)
    , sessaoAvalia(new TkvOracleSession(this))
{
    setObjectName(QStringLiteral("dmGXR_ClienteImplantado"));
    sessaoAvalia->setObjectName(QStringLiteral("sessaoAvalia"));
    // The checks' figures arrive as one bound JSON value, joined to the rows by the server.
    memDados->SetSQL(QStringLiteral(
        "SELECT c.codconexao, c.codcliente, c.v_cliente, c.nomeconexao, c.nomeusuario, c.tablespaceidx, c.v_conexao, "
        "c.boolativo, c.porta, c.nomebanco, f.versaogxr, "
        "f.v_tamanhototal, f.v_tamanhousado, f.v_espacolivre, coalesce(f.percusado, 0.0) AS percusado, "
        "f.v_bdtotal, f.v_bdatual, coalesce(f.bdpercatual, 0.0) AS bdpercatual, f.v_bdnaoalocado, f.v_bdusado, "
        "coalesce(f.bdpercusado, 0.0) AS bdpercusado, f.v_bdlivre, f.v_bddisponivel, "
        "coalesce(f.bdpercdisponivel, 0.0) AS bdpercdisponivel, "
        "coalesce(f.tamanhototal, 0.0) AS tamanhototal, coalesce(f.tamanhousado, 0.0) AS tamanhousado, "
        "coalesce(f.espacolivre, 0.0) AS espacolivre, coalesce(f.bdtotal, 0.0) AS bdtotal, "
        "coalesce(f.bdatual, 0.0) AS bdatual, coalesce(f.bdnaoalocado, 0.0) AS bdnaoalocado, "
        "coalesce(f.bdusado, 0.0) AS bdusado, coalesce(f.bdlivre, 0.0) AS bdlivre, "
        "coalesce(f.bddisponivel, 0.0) AS bddisponivel, c.ROWID "
        "FROM vw_kova_conexao c LEFT JOIN json_to_recordset(CAST(:FIGURAS AS json)) AS f("
        "codconexao numeric, versaogxr varchar(20), tamanhototal numeric, tamanhousado numeric, espacolivre numeric, "
        "percusado numeric, bdtotal numeric, bdatual numeric, bdpercatual numeric, bdnaoalocado numeric, bdusado numeric, "
        "bdpercusado numeric, bdlivre numeric, bddisponivel numeric, bdpercdisponivel numeric, v_tamanhototal text, "
        "v_tamanhousado text, v_espacolivre text, v_bdtotal text, v_bdatual text, v_bdnaoalocado text, v_bdusado text, "
        "v_bdlivre text, v_bddisponivel text) ON f.codconexao = c.codconexao "
        "WHERE c.conssituacao = 131 ORDER BY c.v_cliente, c.nomeconexao, c.nomeusuario"));
    // FIGURAS holds all the figures as one JSON array. The LEFT JOIN keeps connections that have
    // no entry in it: their numbers show as 0 through coalesce, while their texts, such as
    // versaogxr, stay null.
    memDados->DeclareVariable(QStringLiteral("FIGURAS"));
    memDados->SetTabelaBase(QStringLiteral("KOVA_CONEXAO"));
    SetTabelaBase(QStringLiteral("KOVA_CONEXAO"));
}

void TdmGXR_ClienteImplantado::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetNomeObjeto(QStringLiteral("Clientes GXR"));
    SetTituloMensagem(QStringLiteral("Clientes GXR"));
}

void TdmGXR_ClienteImplantado::AbreConsulta()
{
    // Each active customer's database in turn, the window repainted between them.
    QJsonArray LaFiguras;
    // Without a main session no check is made, and the inherited load below runs with an empty set
    // of figures.
    if (TkvOracleSession *LpPrincipal = memDados->Session()) {
        try {
            // Same situation filter as the list, narrowed to active connections. An inactive one
            // is still listed, but is never contacted and gets no figures.
            const auto LpConexoes = LpPrincipal->ExecuteQuery(QStringLiteral(
                "SELECT codconexao, nomeconexao, nomeusuario, porta, nomebanco FROM vw_kova_conexao "
                "WHERE conssituacao = 131 AND boolativo = 1"), true);
            for (; LpConexoes && !LpConexoes->Eof(); LpConexoes->Next()) {
                const QString LsConexao = LpConexoes->FieldAsString(QStringLiteral("NOMECONEXAO"));
                const QString LsUsuario = LpConexoes->FieldAsString(QStringLiteral("NOMEUSUARIO"));
                const bool LbNuvem = LsConexao.compare(TkvConexaoCliente::CNuvem, Qt::CaseInsensitive) == 0;
                // User and password are placed on the session beforehand, because Verifica is
                // given only the session, the connect string and the cloud flag.
                sessaoAvalia->SetLogonUsername(LsUsuario);
                sessaoAvalia->SetLogonPassword(TkvConexaoCliente::Senha(LsConexao, LsUsuario));
                QJsonObject LFiguras = TkvVerificaCliente::Verifica(
                    *sessaoAvalia,
                    TkvConexaoCliente::StringConexao(TkvConexaoCliente::Host(LsConexao, QStringLiteral("HostMonitor")),
                                                     LpConexoes->Field(QStringLiteral("PORTA")).toInt(),
                                                     LpConexoes->FieldAsString(QStringLiteral("NOMEBANCO"))),
                    LbNuvem);
                // The join key, added here because the query matches figures to rows by it. It
                // goes in as a number, as the recset's column list declares codconexao numeric.
                LFiguras.insert(QStringLiteral("codconexao"), LpConexoes->Field(QStringLiteral("CODCONEXAO")).toDouble());
                QJsonObject LMinusculas;
                // PostgreSQL matches JSON keys to column names by exact case, and the unquoted
                // names in the query are folded to lower case. A key such as VERSAOGXR would leave
                // the versaogxr column null.
                for (auto LIt = LFiguras.begin(); LIt != LFiguras.end(); ++LIt)
                    LMinusculas.insert(LIt.key().toLower(), LIt.value());
                LaFiguras.append(LMinusculas);
                QApplication::processEvents();
            }
        } catch (const std::exception &E) {
            // The try surrounds the whole loop, so an exception ends the checks. If it comes at
            // the third of five customers and control returns from here, the first two keep their
            // figures and the others are listed without.
            TrataExcecao(E);
        }
    }
    // With nothing collected this is "[]", which is still valid JSON for the cast in the query and
    // simply joins to no row.
    FsFiguras = QString::fromUtf8(QJsonDocument(LaFiguras).toJson(QJsonDocument::Compact));
    // Has to follow the assignment above, as the query opened by the load reads FsFiguras.
    T_DMMemoria::AbreConsulta();
}

void TdmGXR_ClienteImplantado::ExecutaAtualizacao()
{
    T_DMMemoria::ExecutaAtualizacao();
    // The figures as the bands "Cliente", "Armazenamento" and "Banco de Dados" group them;
    // byte counts in their readable form.
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    // Without a search form of this type there is no grid to lay out.
    if (!LpForm)
        return;
    // Each entry is a field of the query, its caption and its width. Sizes are shown through their
    // V_ text fields; the plain numbers such as TAMANHOTOTAL are selected too but get no column
    // here.
    LpForm->Grade()->DefineColunas({{"V_CLIENTE", "Apelido Cliente", 120},
                                    {"NOMECONEXAO", "Nome conexão (TNS)", 130},
                                    {"NOMEUSUARIO", "Usuário conexão", 100},
                                    {"VERSAOGXR", "Versão GXR", 80},
                                    {"V_TAMANHOTOTAL", "Espaço total", 95},
                                    {"V_TAMANHOUSADO", "Usado", 95},
                                    {"V_ESPACOLIVRE", "Livre", 95},
                                    {"PERCUSADO", "% Usado", 60},
                                    {"V_BDTOTAL", "BD: Máximo", 95},
                                    {"V_BDATUAL", "BD: Atual", 95},
                                    {"BDPERCATUAL", "% Tamanho", 70},
                                    {"V_BDNAOALOCADO", "Não alocado", 95},
                                    {"V_BDUSADO", "BD: Usado", 95},
                                    {"BDPERCUSADO", "BD: % Usado", 75},
                                    {"V_BDLIVRE", "BD: Livre", 95},
                                    {"V_BDDISPONIVEL", "Disponível", 95},
                                    {"BDPERCDISPONIVEL", "% Disponível", 80}});
}

void TdmGXR_ClienteImplantado::memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet)
{
    T_DMMemoria::memDadosBeforeOpenQuery(poDataSet);
    // Binds whatever AbreConsulta stored last, so the text and the rows it is joined to belong to
    // the same load.
    poDataSet.SetVariable(QStringLiteral("FIGURAS"), FsFiguras);
}
