// The write path: a dataset's inserts, updates and deletes reach the package's …CAD
// procedure with the fields matched by name, and the key that comes back lands in the row.
#include "BancoPacotes.h"

#include "kvGravacaoPacote.h"

#include "Pkgglb.h"

namespace {

using TGravacaoPacote = TBancoPacotes;

// Finds a member by its exact, case-sensitive name. An unknown name throws with that name as the
// message, so a misspelt member fails the test at once instead of binding some other procedure.
const TkvMembroPacote &Membro(const char *psNome)
{
    for (const TkvMembroPacote &LMembro : TPkgglb::Membros())
        if (QLatin1String(LMembro.sNome) == QLatin1String(psNome))
            return LMembro;
    throw std::runtime_error(psNome);
}

TEST_F(TGravacaoPacote, InclusaoAlteracaoExclusaoPeloEventoDoDataSet)
{
    TkvOracleDataSet LDataSet;
    LDataSet.SetSession(&Sessao());
    // The column names, aliases included, are what the writer matches to the procedure's fields,
    // so renaming one here cuts it off from DEPTOCAD.
    LDataSet.SetSQL("SELECT d.rowid, d.coddepto AS CodDepto, d.descrdepto AS DescrDepto, d.apelido FROM glb_depto d"
                    " ORDER BY d.coddepto");
    // The writer object is a temporary that dies at the end of this statement, so the handler from
    // Evento() has to carry what it needs by itself.
    LDataSet.SetOnApplyRecord(TkvGravacaoPacote(Membro("DEPTOCAD")).Evento());
    LDataSet.Open();

    LDataSet.Append();
    LDataSet.FieldByName("DescrDepto").SetValue("Qualidade");
    LDataSet.FieldByName("Apelido").SetValue("QUA");
    LDataSet.Post();
    // CodDepto was never set before Post, so a value here can only have come back from the insert.
    const QVariant LvCodigo = LDataSet.FieldByName("CodDepto").AsVariant();
    ASSERT_FALSE(LvCodigo.isNull());
    EXPECT_EQ(Valor("SELECT descrdepto || ' ' || apelido FROM glb_depto WHERE coddepto = " + LvCodigo.toString()),
              "Qualidade QUA");

    // Apelido and the key are left alone, so the update has to find the row by the code that the
    // insert returned.
    LDataSet.Edit();
    LDataSet.FieldByName("DescrDepto").SetValue("Qualidade e processos");
    LDataSet.Post();
    EXPECT_EQ(LDataSet.FieldByName("CodDepto").AsVariant(), LvCodigo);
    EXPECT_EQ(Valor("SELECT descrdepto FROM glb_depto WHERE coddepto = " + LvCodigo.toString()), "Qualidade e processos");

    // A refusal of the package makes the post fail; the row stays in edit with its values.
    LDataSet.Edit();
    LDataSet.FieldByName("DescrDepto").Clear();
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LDataSet.Post(); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Informe a descrição do departamento.");
    EXPECT_EQ(LDataSet.State(), dsEdit);
    // Leaves the edit state that the refused post kept, so that Delete starts from the stored row.
    LDataSet.Cancel();

    LDataSet.Delete();
    EXPECT_EQ(Valor("SELECT count(*)::text FROM glb_depto WHERE coddepto = " + LvCodigo.toString()), "0");
}

TEST_F(TGravacaoPacote, ChavePorRowIdVoltaParaALinha)
{
    TkvOracleDataSet LDataSet;
    LDataSet.SetSession(&Sessao());
    // The constant column gives the row a field called empresa, a value CADEMPRESA takes but this
    // table is not asked for.
    LDataSet.SetSQL("SELECT e.rowid, e.codusuario, e.codempresa, 'Matriz'::text AS empresa FROM glb_relusuarioempresa e");
    LDataSet.SetOnApplyRecord(TkvGravacaoPacote(Membro("CADEMPRESA")).Evento());
    LDataSet.Open();
    LDataSet.Append();
    LDataSet.FieldByName("CodUsuario").SetValue(CiUsuario);
    LDataSet.FieldByName("CodEmpresa").SetValue(3);
    LDataSet.Post();
    const QString LsRowId = LDataSet.FieldByName("ROWID").AsString();
    // The size is asserted before the value is spliced into the next query; an empty rowid stops
    // the test here.
    ASSERT_EQ(LsRowId.size(), 32);
    EXPECT_EQ(Valor("SELECT codempresa::text FROM glb_relusuarioempresa WHERE rowid = '" + LsRowId + "'"), "3");
}

// A row of plain values: the piece works the same for any row, not only a dataset's.
class TLinhaMapa : public IkvLinhaGravacao {
public:
    QVariantMap aValores;
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        // QVariantMap looks keys up case-sensitively, hence the scan: "SIGLA" has to find "Sigla".
        for (auto LI = aValores.cbegin(); LI != aValores.cend(); ++LI)
            if (LI.key().compare(psCampo, Qt::CaseInsensitive) == 0) {
                pvValor = LI.value();
                return true;
            }
        // False means the row has no such field, and pvValor stays as the caller left it.
        return false;
    }
    // Overwrites a field the row already has. An unknown name is ignored and adds no key, so a
    // returned key needs its entry beforehand, as CodSistema has below.
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override
    {
        for (auto LI = aValores.begin(); LI != aValores.end(); ++LI)
            if (LI.key().compare(psCampo, Qt::CaseInsensitive) == 0)
                LI.value() = pvValor;
    }
};

TEST_F(TGravacaoPacote, AcoesSemChamadaECamposPorConvencao)
{
    const TkvGravacaoPacote LGravacao(Membro("SISTEMACAD"));
    TLinhaMapa LLinha;
    // CodSistema starts at -1 to show that the insert replaces it. V_ConsAtivo has to reach
    // consativo despite its prefix.
    LLinha.aValores = {{"CodSistema", -1}, {"V_ConsAtivo", 1}, {"Sigla", "atl"}, {"Descricao", "Atualizador"},
                       {"Apelido", "Atualizador"}, {"VersaoMinima", "2.0.0.0"}};
    QString LsRowId;
    const QString LsAntes = Valor("SELECT count(*)::text FROM glb_sistema");
    for (const char *LsAcao : {"C", "L", "R"})
        EXPECT_TRUE(LGravacao.Aplica(Sessao(), QLatin1Char(*LsAcao), LLinha, LsRowId)) << LsAcao;
    EXPECT_EQ(Valor("SELECT count(*)::text FROM glb_sistema"), LsAntes);    // acknowledged, nothing written
    // An unknown action letter is answered with false, unlike C, L and R, which are accepted
    // without a write.
    EXPECT_FALSE(LGravacao.Aplica(Sessao(), QLatin1Char('X'), LLinha, LsRowId));

    ASSERT_TRUE(LGravacao.Aplica(Sessao(), QLatin1Char('I'), LLinha, LsRowId));
    const QVariant LvCodigo = LLinha.aValores.value("CodSistema");
    EXPECT_GT(LvCodigo.toLongLong(), 0);
    EXPECT_EQ(Valor("SELECT sigla || consativo || versaominima FROM glb_sistema WHERE codsistema = " + LvCodigo.toString()),
              "ATL12.0.0.0");
    // The delete takes its key from the same row, where the insert wrote it.
    ASSERT_TRUE(LGravacao.Aplica(Sessao(), QLatin1Char('D'), LLinha, LsRowId));
    EXPECT_EQ(Valor("SELECT count(*)::text FROM glb_sistema WHERE codsistema = " + LvCodigo.toString()), "0");
}

}  // namespace
