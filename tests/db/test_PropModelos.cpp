// Pricing models on the server as the demo users reach them: the module rule of every model
// writer and of the copy, the copy of a whole model, the rules that keep a model's tree whole,
// and a model in use kept.
//
// Demo: model 1 "Vigilância 12x36" (cells 1..8, 3..5 under 2; service 1, equipment line 92,
// purchase region 1, cell 4's product line 91, indicator on cell 8) with a sheet laid out from
// it; entry 420 (TdmPROP_Modelo) held by the administrator only.
#include "ServidorTeste.h"

#include <gtest/gtest.h>

namespace {

class PropModelos : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TServidorTeste::Disponivel()) GTEST_SKIP();
    }
    // A model as text, by the cells' places in the tree rather than their keys: cells with
    // their parent's place and fields, services, lines, regions, indicators, cell lines.
    QString Modelo(const QString &psCodigo) const
    {
        return FBanco.Psql(
            "WITH c AS (SELECT v.*, coalesce(p.v_classificacao, '-') AS pai FROM gxr.vw_prop_celula v"
            "  LEFT JOIN gxr.vw_prop_celula p ON p.codcelula = v.codcelulapai WHERE v.codmodelo = " + psCodigo + ")"
            " SELECT concat_ws(E'\\n',"
            "  (SELECT concat_ws('|', descrmodelo, conspermitequadro, conspermiteequipto, consativo, explicacao, consformatxlc,"
            "          constpformula, consformaquadro, md5(modeloquadro)) FROM gxr.prop_modelo WHERE codmodelo = " + psCodigo + "),"
            "  (SELECT string_agg(concat_ws('|', v_classificacao, pai, nomecelula, nomevariavel, formula, consformula, consdestaque,"
            "          consimprimir), ';' ORDER BY v_classificacao) FROM c),"
            "  (SELECT string_agg(codservico::text, ',' ORDER BY codservico) FROM gxr.prop_modeloservico WHERE codmodelo = " + psCodigo + "),"
            "  (SELECT string_agg(codlinha || '/' || constpuso || '/' || conspreco, ',') FROM gxr.prop_modeloequipto WHERE codmodelo = " + psCodigo + "),"
            "  (SELECT string_agg(codregiaocompra::text, ',') FROM gxr.prop_modeloregiao WHERE codmodelo = " + psCodigo + "),"
            "  (SELECT string_agg(i.titulo || '@' || c.v_classificacao, ',') FROM gxr.prop_modeloindic i JOIN c ON c.codcelula = i.idcelula"
            "    WHERE i.idmodelo = " + psCodigo + "),"
            "  (SELECT string_agg(c.v_classificacao || ':' || m.codlinha || '/' || m.constpuso || '/' || m.conspreco, ',')"
            "     FROM gxr.prop_celulamaterial m JOIN c ON c.codcelula = m.codcelula))").sSaida;
    }
    // Every row of the models' tables, as one digest.
    QString Retrato() const
    {
        return FBanco.Retrato({"prop_modelo", "prop_celula", "prop_modeloservico", "prop_modeloequipto", "prop_modeloregiao",
                               "prop_modeloindic", "prop_celulamaterial"});
    }
    TBancoTemporario FBanco;
};

// The model writers and the copy are open to whoever holds the models' entry.
TEST_F(PropModelos, EscritoresEDuplicacaoExigemOModulo)
{
    const char *const LaChamadas[] = {
        "CALL pkgprop.modelocad('I', -1, 'NOVO', 1, 1, 1, NULL, 90, 46, 93, NULL)",
        "CALL pkgprop.modeloservicocad('I', 0, 1, 2)",
        "CALL pkgprop.modeloequiptocad('I', 1, 91, 50, 20)",
        "CALL pkgprop.cadmodeloregiao('I', NULL, 1, 2)",
        "CALL pkgprop.modeloindiccad('I', 0, 1, 'Tributos', 7)",
        "CALL pkgprop.celulacad('I', -1, 2, 1, 9, 'Nova', 80, 12, 40, NULL, '1', 1, NULL, 60, 0)",
        "CALL pkgprop.cadcelulamaterial('I', NULL, 4, 93, 50, 20)",
        "CALL pkgprop.modeloduplica(1)",
    };
    const QString LsAntes = Retrato();
    for (const char *LsChamada : LaChamadas) {
        SCOPED_TRACE(LsChamada);
        const auto LR = FBanco.PsqlComo("maria", QString::fromUtf8(LsChamada));
        EXPECT_TRUE(LR.sErro.contains("Operação permitida somente a quem tem acesso ao módulo \"Modelos de Planilha\""))
            << LR.sErro.toStdString();
    }
    EXPECT_EQ(Retrato().toStdString(), LsAntes.toStdString());
    // Users write no table of them.
    EXPECT_NE(FBanco.PsqlComo("joao", "UPDATE gxr.prop_modelo SET descrmodelo = 'X'").iCodigo, 0);

    // joão, given the entry, passes every one.
    ASSERT_EQ(FBanco.Psql("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (420, 11)").iCodigo, 0);
    for (const char *LsChamada : LaChamadas) {
        SCOPED_TRACE(LsChamada);
        const auto LR = FBanco.PsqlComo("joao", QString::fromUtf8(LsChamada));
        EXPECT_EQ(LR.iCodigo, 0) << LR.sErro.toStdString();
    }
    EXPECT_EQ(FBanco.Psql("SELECT count(*) FROM gxr.prop_modelo").sSaida, "5");
}

// A copy is the same tree with the same formulas and details, on keys of its own.
TEST_F(PropModelos, DuplicacaoCopiaArvoreEDetalhesSemApontarParaOOriginal)
{
    ASSERT_EQ(FBanco.Psql("UPDATE gxr.prop_modelo SET modeloquadro = '\\x504b0304ff00'::bytea WHERE codmodelo = 1").iCodigo, 0);
    const QString LsOriginal = Modelo("1");
    ASSERT_EQ(FBanco.PsqlComo("admin", "CALL pkgprop.modeloduplica(1)").iCodigo, 0);
    const QString LsNovo = FBanco.Psql("SELECT max(codmodelo) FROM gxr.prop_modelo").sSaida;
    ASSERT_GT(LsNovo.toInt(), 100);
    EXPECT_EQ(Modelo(LsNovo).toStdString(), LsOriginal.toStdString());
    EXPECT_EQ(Modelo("1").toStdString(), LsOriginal.toStdString()) << "the original is untouched";
    EXPECT_EQ(LsOriginal.count(u'\n'), 6);
    EXPECT_TRUE(LsOriginal.contains("Preço mensal@005")) << LsOriginal.toStdString();
    // Nothing of the copy points back at the original's cells.
    EXPECT_EQ(FBanco.Psql("SELECT (SELECT count(*) FROM gxr.prop_celula c JOIN gxr.prop_celula p ON p.codcelula = c.codcelulapai"
                          "         WHERE c.codmodelo = " + LsNovo + " AND p.codmodelo <> c.codmodelo)"
                          " + (SELECT count(*) FROM gxr.prop_modeloindic i JOIN gxr.prop_celula c ON c.codcelula = i.idcelula"
                          "     WHERE i.idmodelo = " + LsNovo + " AND c.codmodelo <> i.idmodelo)"
                          " + (SELECT count(*) FROM gxr.prop_celula c WHERE c.codmodelo = " + LsNovo + " AND c.codcelula <= 100)").sSaida,
              "0");
    EXPECT_TRUE(FBanco.PsqlComo("admin", "CALL pkgprop.modeloduplica(999)").sErro.contains("modelo 999 não encontrado"));
}

// The tree stays whole: no cell under itself or under a cell of another model, no cell with
// cells under it or read by an indicator removed, no model a sheet was laid out from removed.
TEST_F(PropModelos, ArvoreEModeloEmUsoSaoProtegidos)
{
    ASSERT_EQ(FBanco.PsqlComo("admin", "CALL pkgprop.modeloduplica(1)").iCodigo, 0);
    const QString LsCopia = FBanco.Psql("SELECT max(codmodelo) FROM gxr.prop_modelo").sSaida;
    const QString LsDaCopia = FBanco.Psql("SELECT min(codcelula) FROM gxr.prop_celula WHERE codmodelo = " + LsCopia).sSaida;
    // Cell 2 "Insumos" with 3..5 under it, as its editor would write it with another parent.
    const QString LsInsumos = QStringLiteral("CALL pkgprop.celulacad('U', 2, %1, 1, 2, 'Insumos', 80, 12, 41, 'INSUMOS',"
                                             " '{BENEFICIOS} + {MATERIAIS} + {EQUIPAMENTOS}', 1, NULL, 60, 0)");
    struct TCaso { QString sSQL; const char *sErro; };
    const TCaso LaCasos[] = {
        {LsInsumos.arg(2), "Uma célula não pode ser o nível superior dela mesma."},
        {LsInsumos.arg(4), "A célula de nível superior não pode estar abaixo da própria célula."},
        {LsInsumos.arg(LsDaCopia), "não é deste modelo."},
        {"CALL pkgprop.celulacad('D', 2, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
         "A célula \"Insumos\" tem células abaixo dela"},
        {"CALL pkgprop.celulacad('D', 8, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
         "A célula \"Preço mensal\" é usada por um indicador do modelo"},
        {"CALL pkgprop.modelocad('D', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
         "O modelo \"Vigilância 12x36\" não pode ser excluído: há planilhas feitas a partir dele."},
    };
    const QString LsAntes = Retrato();
    for (const TCaso &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sSQL.toStdString());
        const auto LR = FBanco.PsqlComo("admin", LCaso.sSQL);
        EXPECT_TRUE(LR.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LR.sErro.toStdString();
    }
    EXPECT_EQ(Retrato().toStdString(), LsAntes.toStdString());

    // Moving it to the root, then under cell 1, passes; a leaf goes.
    EXPECT_EQ(FBanco.PsqlComo("admin", LsInsumos.arg("NULL")).iCodigo, 0);
    EXPECT_EQ(FBanco.PsqlComo("admin", LsInsumos.arg(1)).iCodigo, 0);
    EXPECT_EQ(FBanco.PsqlComo("admin", "CALL pkgprop.celulacad('D', 3, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                       " NULL, NULL, NULL, NULL)").iCodigo, 0);
    // A copy no sheet uses is removed with all it holds.
    const auto LR = FBanco.PsqlComo("admin", "CALL pkgprop.modelocad('D', " + LsCopia + ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    EXPECT_EQ(LR.iCodigo, 0) << LR.sErro.toStdString();
    EXPECT_EQ(FBanco.Psql("SELECT (SELECT count(*) FROM gxr.prop_modelo WHERE codmodelo = " + LsCopia + ")"
                          " + (SELECT count(*) FROM gxr.prop_celula WHERE codmodelo = " + LsCopia + ")"
                          " + (SELECT count(*) FROM gxr.prop_modeloindic WHERE idmodelo = " + LsCopia + ")"
                          " + (SELECT count(*) FROM gxr.prop_modeloservico WHERE codmodelo = " + LsCopia + ")").sSaida, "0");
}

}  // namespace
