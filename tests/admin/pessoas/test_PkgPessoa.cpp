// The person package against the database, as an ordinary user: names resolved to codes,
// items numbered, one default per list, refusals in Portuguese; stored queries read-only.
#include "PessoaTeste.h"

#include "kvErroBanco.h"
#include "kvOracleQuery.h"

namespace {

using TPkgPessoa = TPessoaTeste;

// Builds the arguments of an address insert. They are positional: index 1 is the row id, which the
// tests read back from the list that Chama returns, and index 3 is the item, left null to have one
// assigned.
QVariantList Endereco(const QVariant &pvRowId, int piPessoa, const QVariant &pvItem, int piPadrao, const char *psTipo,
                      const char *psCidade, const char *psUF)
{
    return {QStringLiteral("I"), pvRowId, piPessoa, pvItem, 21, piPadrao, QStringLiteral("10"), QVariant(),
            QString::fromUtf8(psTipo), QStringLiteral("DAS FLORES"), QStringLiteral("CENTRO"), QString::fromUtf8(psCidade),
            QString::fromUtf8(psUF), QStringLiteral("13010-000"), QVariant(), QVariant(), 0, 1};
}

TEST_F(TPkgPessoa, EnderecoPorNomes)
{
    const QVariantList LaVolta = Chama("CADPESSOAENDERECO", Endereco(QVariant(), 1, QVariant(), 0, "Rua", "campinas", "sp"));
    // The row id returned by the insert selects the row below, so an empty one ends the test here.
    ASSERT_FALSE(LaVolta[1].toString().isEmpty());
    Sessao().Commit();
    // Person 1 already has an address, so the null item becomes 2. "Rua", "campinas" and "sp" come
    // back as RUA, Campinas and SP, with the city's code found from the names.
    EXPECT_EQ(Banco("SELECT concat_ws('|', item, end_tipo, v_codestadocidade, end_cidade, end_estado, end_cep, v_conspadrao)"
                    " FROM gxr.vw_glb_pessoaendereco WHERE rowid = '" + LaVolta[1].toString() + "'"),
              "2|RUA|3509502|Campinas|SP|13010-000|0");
    struct TCaso {
        const char *sTipo, *sCidade, *sUF, *sTexto;
    };
    // The third case pairs an existing city with the wrong state: a city is looked up together
    // with its state, not by name alone. The messages repeat the values as they were passed.
    const TCaso LaRecusas[] = {{"BECO", "Campinas", "SP", "Tipo de logradouro desconhecido: BECO."},
                               {"RUA", "Gotham", "SP", "Cidade não encontrada: Gotham / SP."},
                               {"RUA", "Campinas", "RJ", "Cidade não encontrada: Campinas / RJ."}};
    // There is no rollback between the cases, so a refused call must leave the session able to run
    // the next one and report that one's own text.
    for (const TCaso &C : LaRecusas) {
        try {
            Chama("CADPESSOAENDERECO", Endereco(QVariant(), 1, QVariant(), 0, C.sTipo, C.sCidade, C.sUF));
            ADD_FAILURE() << C.sTexto;
        } catch (const EkvErroBanco &E) {
            // The refusals share one error code, so only the text tells them apart.
            EXPECT_EQ(E.ErrorCode(), 20201);
            EXPECT_EQ(E.Texto(), QString::fromUtf8(C.sTexto));
        }
    }
}

TEST_F(TPkgPessoa, ItensEPadraoUnico)
{
    // Person 1 has phone item 1 as its default; an insert with item 1 taken gets 2 and, as the
    // new default, clears the other; an empty item gets the next number.
    QVariantList LaFone{QStringLiteral("I"), QVariant(), 1, 1, 15, 1, QVariant(), QStringLiteral("11"),
                        QStringLiteral("97777-6666"), 1};
    // The row id is kept for the delete and the update at the end. In this list index 3 is the
    // item, 5 the default flag and 8 the number.
    const QString LsRowId = Chama("CADPESSOATELEFONE", LaFone)[1].toString();
    LaFone[3] = QVariant();
    LaFone[5] = 0;
    LaFone[8] = QStringLiteral("5555-1234");
    Chama("CADPESSOATELEFONE", LaFone);
    Sessao().Commit();
    // Traced: the stored item 1 loses its default (1:0); the first insert asked for item 1, got 2
    // and holds the default (2:1); the second, with a null item and flag 0, got 3 and leaves the
    // default alone (3:0).
    EXPECT_EQ(Banco("SELECT string_agg(concat(item, ':', v_conspadrao, ':', v_apelido), ',' ORDER BY item)"
                    " FROM gxr.vw_glb_pessoatelefone WHERE codpessoa = 1"),
              "1:0:(11) 3333-4444 / Ramal: 21,2:1:(11) 97777-6666,3:0:(11) 5555-1234");
    // Update and delete by row id.
    Chama("CADPESSOATELEFONE", {QStringLiteral("D"), LsRowId, 1, 2, 15, 1, QVariant(), QStringLiteral("11"),
                                QStringLiteral("97777-6666"), 1});
    // The row is gone, so updating it by its old row id must be refused, not pass quietly with
    // nothing changed.
    try {
        Chama("CADPESSOATELEFONE", {QStringLiteral("U"), LsRowId, 1, 2, 15, 1, QVariant(), QStringLiteral("11"),
                                    QStringLiteral("97777-6666"), 1});
        ADD_FAILURE() << "updated a deleted row";
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.ErrorCode(), 20201);
    }
}

TEST_F(TPkgPessoa, EmpresaSoAdministrador)
{
    // Stays null: the call must fail before a company receives a code.
    QVariant LvCodigo;
    try {
        Chama("EMPRESACAD", {QStringLiteral("I"), LvCodigo, 51, QVariant(), QVariant(), QVariant(),
                             QStringLiteral("NOVA EMPRESA"), QVariant(), QVariant(), QVariant(), QVariant()});
        ADD_FAILURE() << "an ordinary user wrote a company";
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.ErrorCode(), 20201);
    }
}

TEST_F(TPkgPessoa, ConsultaArmazenadaSoLe)
{
    TkvOracleQuery LConsulta;
    LConsulta.SetSession(&Sessao());
    LConsulta.SetSQL(QStringLiteral("SELECT v.sigla FROM (VALUES ('CRA'), ('OAB')) v(sigla)"));
    // A plain SELECT has to work first, otherwise the refusals below would prove nothing.
    LConsulta.ExecuteConsultaArmazenada();
    EXPECT_EQ(LConsulta.RowCount(), 2);
    // With pending work of the caller and without: nothing stored changes, the work survives.
    Chama("CADPESSOAOBS", {QStringLiteral("I"), QVariant(), 2, QVariant(), 114, QStringLiteral("pendente")});
    // The first pass runs with the observation above still uncommitted; the commit at its end
    // makes the second pass start with no transaction open.
    for (bool LbComTrabalho : {true, false}) {
        // Each text tries another way round a check of the first word: a delete inside WITH, a
        // second statement after the semicolon, a bare delete, a sequence that would advance, the
        // end of the caller's transaction, and row locks.
        const char *LaEscritas[] = {
            "WITH d AS (DELETE FROM glb_pessoadoc RETURNING nrdocumento) SELECT nrdocumento FROM d",
            "SELECT 1; DELETE FROM glb_pessoadoc",
            "DELETE FROM glb_pessoadoc",
            "SELECT nextval('gxr.seq_glb_contato')",
            "COMMIT",
            "SELECT * FROM glb_pessoadoc FOR UPDATE",
        };
        for (const char *LsSQL : LaEscritas) {
            LConsulta.SetSQL(QString::fromUtf8(LsSQL));
            EXPECT_THROW(LConsulta.ExecuteConsultaArmazenada(), EkvErroBanco) << LsSQL;
        }
        // The refusals must neither end the caller's transaction in the first pass nor leave one
        // open in the second.
        EXPECT_EQ(Sessao().InTransaction(), LbComTrabalho);
        if (LbComTrabalho) {
            Sessao().Commit();
            // The observation can be committed only if the six failures, COMMIT among them, left
            // the pending work intact.
            EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoaobs WHERE codpessoa = 2"), "1");
        }
    }
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoadoc"), "1");
}

}  // namespace
