// The generated wrappers against the database: IN OUT and OUT values, errors, booleans,
// LOBs, function results, the record argument and the transaction.
#include "BancoPacotes.h"

#include "Pkgfuncoesdados.h"
#include "Pkgglb.h"
#include "Pkgteste.h"

namespace {

using TChamadaPacote = TBancoPacotes;

// Follows an IN OUT key through a call that works and one that fails: the insert replaces the -1
// with the new key, while the refused update must leave the caller's variable alone.
TEST_F(TChamadaPacote, ChaveInOutVoltaNaInclusaoEFicaComoEstavaAposErro)
{
    TPkgglb LPacote(&Sessao());
    QVariant LvCodigo = -1;
    LPacote.Constantegrupocad("I", LvCodigo, "Tipos de contrato");
    // The -1 that went in must be gone before the key is used in the query below.
    ASSERT_GE(LvCodigo.toLongLong(), 10000);
    EXPECT_EQ(Valor(QStringLiteral("SELECT descricao FROM glb_constantegrupo WHERE codgrupo = %1").arg(LvCodigo.toLongLong())),
              "Tipos de contrato");

    // A refusal of the package: the key passed in stays, the message is the package's.
    QVariant LvChave = 424242;
    // CodigoDoErro runs the call, returns the code of its error and leaves the message in this
    // string.
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Constantegrupocad("U", LvChave, "Outro"); }, &LsTexto), 20201);
    EXPECT_EQ(LvChave, QVariant(424242));
    EXPECT_EQ(LsTexto, "Grupo de constantes 424242 não encontrado.");

    // The session goes on after the error: the first insert is still there.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*)::text FROM glb_constantegrupo WHERE codgrupo = %1")
                        .arg(LvCodigo.toLongLong())), "1");
}

// After a failed call a pure OUT argument is emptied, while IN OUT arguments keep what the caller
// passed. The same variables then go into a good call, which shows that their values were still
// usable.
TEST_F(TChamadaPacote, SaidasFicamVaziasAposErro)
{
    TPkgteste LPacote(&Sessao());
    QVariant LvVolta = true, LvConteudo = QByteArray("ab"), LvTexto = "x";
    QVariant LvData = QDateTime(QDate(2024, 12, 31), QTime(23, 0));
    QVariant LvRecebido = "sobra de antes";
    // timestamp out of range: the server refuses the call
    QVariant LvDataRuim = "31/02/2024";
    // Only the date differs from the good call further down, so the refusal can come from nothing
    // else. The 31st of February does not exist.
    EXPECT_NE(CodigoDoErro([&] { LPacote.Tipos(true, LvVolta, LvConteudo, LvTexto, LvDataRuim, LvRecebido); }), 0);
    // The old text must not survive, or the caller could take it for an answer of this call.
    EXPECT_FALSE(LvRecebido.isValid());
    EXPECT_EQ(LvVolta, QVariant(true));
    EXPECT_EQ(LvConteudo, QVariant(QByteArray("ab")));
    EXPECT_EQ(LvDataRuim, QVariant("31/02/2024"));

    // Each expected value depends on what went in: true comes back negated, x gains an exclamation
    // mark, and 31/12/2024 23:00 moves 26 hours on to 02/01/2025 01:00, across the year.
    LPacote.Tipos(true, LvVolta, LvConteudo, LvTexto, LvData, LvRecebido);
    EXPECT_EQ(LvRecebido, QVariant("verdadeiro"));
    EXPECT_EQ(LvVolta, QVariant(false));
    // The length is given because the literal holds a zero byte, where a constructor without it
    // would stop. The zero and the 0xff show that binary content crosses both ways uncut.
    EXPECT_EQ(LvConteudo.toByteArray(), QByteArray("ab\x00\xff", 4));
    EXPECT_EQ(LvTexto, QVariant("x!"));
    EXPECT_EQ(LvData.toDateTime(), QDateTime(QDate(2025, 1, 2), QTime(1, 0)));
}

// A boolean has three states here: null must reach the server as null and must not turn into false
// on the way back. The integers 0 and 1 are accepted as false and true.
TEST_F(TChamadaPacote, BooleanoNuloChegaNuloEFuncaoBooleanaVoltaBooleana)
{
    TPkgteste LPacote(&Sessao());
    const struct {
        QVariant vEntrada;
        const char *sRecebido;
    } LaCasos[] = {{QVariant(), "nulo"}, {QVariant(false), "falso"}, {QVariant(true), "verdadeiro"},
                   {QVariant(0), "falso"}, {QVariant(1), "verdadeiro"}};
    for (const auto &LCaso : LaCasos) {
        // New variables in each pass, so the IN OUT arguments go in null every time and LvRecebido
        // cannot show the answer of the case before.
        QVariant LvVolta, LvConteudo, LvTexto, LvData, LvRecebido;
        LPacote.Tipos(LCaso.vEntrada, LvVolta, LvConteudo, LvTexto, LvData, LvRecebido);
        EXPECT_EQ(LvRecebido.toString(), LCaso.sRecebido) << LCaso.vEntrada.toString().toStdString();
        EXPECT_TRUE(LvVolta.isNull());    // NOT null is null, and comes back so
    }
    // The type is checked apart from the value, because QVariant can find a boolean and a number
    // equal.
    EXPECT_EQ(LPacote.Nega(true).typeId(), QMetaType::Bool);
    EXPECT_EQ(LPacote.Nega(true), QVariant(false));
    EXPECT_TRUE(LPacote.Nega(QVariant()).isNull());
}

TEST_F(TChamadaPacote, DiautilDevolveBooleanoENuloFicaNulo)
{
    TPkgglb LPacote(&Sessao());
    // The three empty values are city, state and calendar type; without them only the date
    // decides.
    const QVariant LvUtil = LPacote.Diautil(QDate(2024, 12, 31), QVariant(), QVariant(), QVariant());
    EXPECT_EQ(LvUtil.typeId(), QMetaType::Bool);
    EXPECT_TRUE(LvUtil.toBool());
    EXPECT_EQ(LPacote.Diautil(QDate(2025, 1, 1), QVariant(), QVariant(), QVariant()), QVariant(false));
    // A null QVariant gives false from toBool, which would read as a day off, so a caller has to
    // test isNull first when the date may be missing.
    EXPECT_TRUE(LPacote.Diautil(QVariant(), QVariant(), QVariant(), QVariant()).isNull());
}

// One wrapper object serves several calls, so each call must send its own arguments only. The
// later calls pass a null where a leftover such as "valor 1" would become visible in the table.
TEST_F(TChamadaPacote, DuasChamadasNoMesmoObjetoNaoSeVeem)
{
    TPkgglb LPacote(&Sessao());
    QVariant LvConfig;
    LPacote.Configcad("I", LvConfig, "Teste", "Chave", "valor 1");
    // A different member right after: none of the first call's values may reach it.
    QVariant LvDepto;
    LPacote.Deptocad("I", LvDepto, "Jurídico", QVariant());
    // The marker makes a null column readable as text and keeps it apart from an empty string.
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(apelido, '<null>') FROM glb_depto WHERE coddepto = %1")
                        .arg(LvDepto.toLongLong())), "<null>");
    // The same member again with other values.
    QVariant LvConfig2;
    LPacote.Configcad("I", LvConfig2, "Teste", "Outra", QVariant());
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(valorchave, '<null>') FROM glb_config WHERE idconfig = %1")
                        .arg(LvConfig2.toLongLong())), "<null>");
}

TEST_F(TChamadaPacote, LogongxrDevolveOsDezesseisValoresDeUmaVez)
{
    TPkgglb LPacote(&Sessao());
    QVariant LvCodigo = 1, LvNome;    // the code passed in is not trusted: the session's user answers
    // These fourteen are OUT only: they go to the server as NULL and are filled by the reply
    // alone. Just the code and the name above are sent.
    QVariant LvTelefone, LvEmail, LvEmailSenha, LvSetor, LvPlano, LvEquivalente, LvMostraPend, LvLimitaFilial,
        LvEmpresa, LvSigla, LvCodSol, LvHost, LvSuporte, LvPorta;
    LPacote.Logongxr(LvCodigo, LvNome, LvTelefone, LvEmail, LvEmailSenha, LvSetor, LvPlano, LvEquivalente,
                     LvMostraPend, LvLimitaFilial, LvEmpresa, LvSigla, LvCodSol, LvHost, LvSuporte, LvPorta);
    // Numbers without decimals come back as 64-bit integers, hence the qlonglong in the expected
    // values.
    EXPECT_EQ(LvCodigo, QVariant(qlonglong(CiUsuario)));
    EXPECT_EQ(LvNome, QVariant("ANA ADMINISTRADORA"));
    EXPECT_EQ(LvTelefone, QVariant("11 5555-0000"));
    EXPECT_EQ(LvEmail, QVariant("ana@exemplo.com.br"));
    EXPECT_TRUE(LvEmailSenha.isNull());    // a secret never sent to a client
    EXPECT_EQ(LvSetor, QVariant("TI"));
    EXPECT_EQ(LvPlano, QVariant("PA1"));
    EXPECT_EQ(LvEquivalente, QVariant(qlonglong(7)));
    EXPECT_EQ(LvMostraPend, QVariant("T"));
    EXPECT_EQ(LvLimitaFilial, QVariant("N"));
    EXPECT_EQ(LvEmpresa, QVariant(qlonglong(3)));
    EXPECT_EQ(LvSigla, QVariant("SPA"));
    EXPECT_EQ(LvCodSol, QVariant(qlonglong(9)));
    EXPECT_EQ(LvHost, QVariant("smtp.exemplo.com.br"));
    EXPECT_EQ(LvSuporte, QVariant(qlonglong(1)));
    EXPECT_EQ(LvPorta, QVariant("587"));

    // An inactive user is refused with -1 and no profile.
    ASSERT_EQ(FpBanco->Psql("UPDATE glb_usuario SET conssituacao = 32 WHERE codusuario = 50").iCodigo, 0);
    // A second session logs on after the status has changed. It is declared before its wrapper, so
    // the wrapper, which is given its address, is destroyed first.
    TkvOracleSession LOutra;
    LOutra.SetLogonDatabase(FpBanco->Conexao());
    LOutra.SetLogonUsername(FsPapel);
    LOutra.LogOn();
    TPkgglb LPacoteOutro(&LOutra);
    LPacoteOutro.Logongxr(LvCodigo, LvNome, LvTelefone, LvEmail, LvEmailSenha, LvSetor, LvPlano, LvEquivalente,
                          LvMostraPend, LvLimitaFilial, LvEmpresa, LvSigla, LvCodSol, LvHost, LvSuporte, LvPorta);
    // The variables still hold the first user's profile, so the -1 and the null e-mail also prove
    // that the refusal overwrites old values.
    EXPECT_EQ(LvCodigo, QVariant(qlonglong(-1)));
    EXPECT_TRUE(LvEmail.isNull());
}

// Runs the two log calls around a change as a client does: Kvlogantes fills the record with the
// row's state before it, Constantecad changes the row, and Kvlogdepois receives the record and
// writes the log. The same row identifier goes to both calls.
TEST_F(TChamadaPacote, RegistroEntraEVoltaPreenchido)
{
    ASSERT_EQ(Valor("SELECT rowid FROM glb_constante WHERE codconstante = 31").size(), 32);
    const QString LsRowId = Valor("SELECT rowid FROM glb_constante WHERE codconstante = 31");
    // The client's log calls write for a table that the server's trigger does not log.
    ASSERT_EQ(FpBanco->Psql("UPDATE gxr.glb_dicionario SET consmostralog = 0 WHERE nometabela = 'VW_GLB_CONSTANTE';"
                            "DROP TRIGGER glb_log_auditoria ON gxr.glb_constante").iCodigo, 0);
    TPkgglb LGlb(&Sessao());
    // The quotes, comma and parentheses in the description all have a meaning in a record literal,
    // so they test the quoting of a nested field when the record comes back.
    LGlb.Dicionarioadd("GLB_CONSTANTE", "glb_constante", "CodConstante", "Descricao", "Constantes \"gerais\", (todas)",
                       0, 0);
    LGlb.Dicionarioitemajusta(Valor("SELECT coddicionario::text FROM glb_dicionario WHERE nometabela = 'GLB_CONSTANTE'"));

    TPkgfuncoesdados LPacote(&Sessao());
    Pkgfuncoesdados_Trchamalog LRegistro;    // every nested field null, as a new record is
    LRegistro.Nometabela = "glb_constante";
    LRegistro.Asql = "texto com \"aspas\", vírgula e \\ barra";
    // The record is IN OUT: the table name comes back in upper case, and the key 31 and the
    // dictionary entry are filled in from the server.
    LPacote.Kvlogantes(LsRowId, LRegistro);
    EXPECT_EQ(LRegistro.Nometabela, QVariant("GLB_CONSTANTE"));
    EXPECT_EQ(LRegistro.Arowid, QVariant(LsRowId));
    EXPECT_EQ(LRegistro.Valorpk, QVariant(qlonglong(31)));
    EXPECT_EQ(LRegistro.Dicionario.Descricao, QVariant("Constantes \"gerais\", (todas)"));
    EXPECT_EQ(LRegistro.Dicionario.Nomecampochave, QVariant("CODCONSTANTE"));
    EXPECT_EQ(LRegistro.Dicionario.Consmostralog, QVariant(qlonglong(0)));
    EXPECT_TRUE(LRegistro.Alog.Antes.toString().contains("\"descricao\": \"Ativo\""))
        << LRegistro.Alog.Antes.toString().toStdString();
    EXPECT_TRUE(LRegistro.Alog.Depois.isNull());

    QVariant LvConstante = 31;
    // The change must fall between the two log calls, because the log text is the difference:
    // "Ativo" before and "Em atividade" after.
    LGlb.Constantecad("U", LvConstante, 4, QVariant(), "Em atividade", QVariant(), 1);
    Pkgfuncoesdados_Trchamalog LDepois;
    // Working on a copy leaves LRegistro as Kvlogantes filled it, so the state before the change
    // can be compared further down.
    LDepois.Assign(LRegistro);
    LPacote.Kvlogdepois(LsRowId, LDepois);
    EXPECT_EQ(LDepois.Action, QVariant("U"));
    EXPECT_EQ(LDepois.Alog.Texto, QVariant("Descricao: Ativo -> Em atividade"));
    EXPECT_EQ(LDepois.Alog.Antes, LRegistro.Alog.Antes);
    // The log's key is needed for the query that follows; an invalid one would search for 0.
    ASSERT_TRUE(LDepois.Codlog.isValid());
    EXPECT_EQ(Valor(QStringLiteral("SELECT codpk::text || ' ' || constpacao || ' ' || codusuarioacao FROM glb_log"
                                   " WHERE codlog = %1").arg(LDepois.Codlog.toLongLong())), "31 2 50");

    // A refusal leaves the record as it was.
    Pkgfuncoesdados_Trchamalog LRuim;
    LRuim.Nometabela = "tabela_que_nao_existe";
    LRuim.Valorpk = 5;
    EXPECT_EQ(CodigoDoErro([&] { LPacote.Kvlogantes(LsRowId, LRuim); }), 20201);
    EXPECT_EQ(LRuim.Nometabela, QVariant("tabela_que_nao_existe"));
    EXPECT_EQ(LRuim.Valorpk, QVariant(5));
}

// The calls run inside the session's transaction and leave the commit to the caller. The session
// therefore sees its own row, the other connection counts 0, and Rollback takes back the work of
// both calls.
TEST_F(TChamadaPacote, RollbackDepoisDasChamadasNaoDeixaLinhas)
{
    TPkgglb LPacote(&Sessao());
    QVariant LvDepto, LvFollowup;
    LPacote.Deptocad("I", LvDepto, "Temporário", "TMP");
    LPacote.Cadfollowup("I", LvFollowup, 67, 1, 1, CiUsuario, 25, 10, "Fulano", "ligou");
    EXPECT_EQ(Valor("SELECT count(*)::text FROM glb_followup"), "1");
    // Another connection sees nothing: the wrapper did not commit.
    EXPECT_EQ(FpBanco->Psql("SELECT count(*) FROM glb_followup").sSaida, "0");
    Sessao().Rollback();
    // Rollback undoes rows, not variables: LvDepto still holds the key it was given, which is why
    // it can be searched for here.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*)::text FROM glb_depto WHERE coddepto = %1").arg(LvDepto.toLongLong())), "0");
    EXPECT_EQ(Valor("SELECT count(*)::text FROM glb_followup"), "0");
}

// The missing session is noticed before any argument is touched, and the exception is the client's
// own, not a server error.
TEST_F(TChamadaPacote, SemSessaoRecusaSemTocarNosValores)
{
    TPkgglb LPacote;
    QVariant LvChave = 7;
    EXPECT_THROW(LPacote.Deptocad("I", LvChave, "x", QVariant()), EkvErroDataSet);
    EXPECT_EQ(LvChave, QVariant(7));
    // The object is not spoiled by the refusal and can be given a session afterwards. It hands
    // back the same pointer, so the session must outlive its use.
    LPacote.SetSession(&Sessao());
    EXPECT_EQ(LPacote.Session(), &Sessao());
}

}  // namespace
