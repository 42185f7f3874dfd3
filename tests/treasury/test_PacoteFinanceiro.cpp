// The treasury package called through its wrapper, as João (no administrator, holding the
// financial registers' menu entries), on a fresh copy of the demo database.
#include "ErroBancoTeste.h"
#include "KOVAOracle.h"
#include "Pkgfin.h"
#include "ServidorTeste.h"
#include "SessaoFinanceiroTeste.h"
#include "kvCentavos.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class TPacoteFinanceiro : public TSessaoFinanceiroTeste {
protected:
    // Every table of the treasury and the menu, by its row count: what a call may change.
    QString Retrato()
    {
        return Banco(QStringLiteral(
            "SELECT string_agg(c.relname || ':' || (xpath('/row/c/text()', query_to_xml(format('SELECT count(*) AS c FROM gxr.%I', "
            "c.relname), false, true, '')))[1]::text, ',' ORDER BY c.relname) FROM pg_class c "
            "WHERE c.relnamespace = 'gxr'::regnamespace AND c.relkind = 'r' AND c.relname ~ '^(fin|ctb|cct)_'"));
    }
};

TEST_F(TPacoteFinanceiro, ChamadasDevolvemChaveTextoNumeroEAsRegrasSoComSeuTexto)
{
    TPkgfin LFin(FpSessao.get());
    // A classification saved with a null key comes back with the key the database gave; its
    // structure follows its parent's (02 "Despesas", whose last child is 02.04).
    QVariant LvCodigo;
    LFin.Classificacaocad("I", LvCodigo, 4, "Impostos", 120, QVariant(), 1, 0, 1);
    ASSERT_FALSE(LvCodigo.isNull());
    EXPECT_GE(LvCodigo.toLongLong(), 1000);
    QVariant LvFilho;
    LFin.Classificacaocad("I", LvFilho, LvCodigo, "ISS retido", 122, QVariant(), 1, 0, 1);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT string_agg(estrutura, ',' ORDER BY estrutura) FROM gxr.fin_classificacao WHERE codclassificacao IN ("
                    + LvCodigo.toString() + "," + LvFilho.toString() + ")"),
              "02.05,02.05.01");

    // The readers: a text and a number.
    const QVariant LvEstrutura = LFin.Classificacaoestrutura(QVariant(), LvCodigo, QVariant());
    EXPECT_EQ(LvEstrutura.typeId(), QMetaType::QString);
    EXPECT_EQ(LvEstrutura.toString(), "02.05.02");
    EXPECT_EQ(LFin.Classificacaoordem(QVariant(), -999, 7).toString(), "07");
    const QVariant LvPai = LFin.Classificacaopai(LvFilho, 1);
    EXPECT_EQ(LvPai.typeId(), QMetaType::LongLong);
    EXPECT_EQ(LvPai.toLongLong(), 4);
    EXPECT_TRUE(LFin.Classificacaopai(LvFilho, 4).isNull());

    // A business rule reaches the caller as error 20201 with its text alone; the in/out key
    // stays as it was passed.
    QVariant LvRecusado = 77;
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { LFin.Classificacaocad("I", LvRecusado, 6, "Abaixo de analítica", 122, {}, 1, 0, 1); }, &LsTexto),
              20201);
    EXPECT_EQ(LsTexto, QStringLiteral("A conta totalizadora deve ser uma classificação de uso \"Totalizadora\"."));
    EXPECT_EQ(LvRecusado.toInt(), 77);
    FpSessao->Rollback();

    // Two calls on one instance: nothing of the first reaches the second. Money goes as
    // decimal text and is stored to the cent.
    QVariant LvRowid, LvHistorico;
    LFin.Cadhistoricopadrao("I", LvRowid, LvHistorico, "Tarifa DOC", 1, "DOC", "Tarifa de DOC",
                            TkvCentavos::DeTexto("21.474.836,48")->ParaPacote(), 10, 1006, QVariant());
    QVariant LvRowid2, LvHistorico2;
    LFin.Cadhistoricopadrao("I", LvRowid2, LvHistorico2, "Tarifa TED", 0, QVariant(), QVariant(), QVariant(), QVariant(),
                            QVariant(), QVariant());
    FpSessao->Commit();
    EXPECT_NE(LvHistorico2, LvHistorico);
    EXPECT_NE(LvRowid2, LvRowid);
    EXPECT_FALSE(LvRowid.toString().isEmpty());
    EXPECT_EQ(Banco("SELECT concat_ws('|', valorpadrao, documentopadrao, codclassificacao, codplanoconta) FROM gxr.fin_historicopadrao "
                    "WHERE codhistorico = " + LvHistorico.toString()),
              "21474836.48|DOC|10|1006");
    EXPECT_EQ(Banco("SELECT concat_ws('|', descrhistorico, coalesce(valorpadrao::text, '-'), coalesce(documentopadrao, '-'), "
                    "coalesce(codclassificacao::text, '-')) FROM gxr.fin_historicopadrao WHERE codhistorico = " + LvHistorico2.toString()),
              "Tarifa TED|-|-|-");
}

TEST_F(TPacoteFinanceiro, MembrosSemCorpoRecusamENadaMudam)
{
    // The members that write or read now; every other one refuses as not built.
    const std::set<QString> LaReais = {"BANCOCAD", "ORCAMENTOPERMISSAOCAD", "CADHISTORICOPADRAO", "CLASSIFICACAOCAD",
                                       "CADCLASSPADRAO", "TIPODOCUMENTOCAD", "CADTIPOVALOREXTRA", "CLASSIFICACAOESTRUTURA",
                                       "CLASSIFICACAOORDEM", "CLASSIFICACAOPAI", "CONTACAD", "CADUSUARIOCONTA",
                                       "CONTANUMARQPAG", "TITULOCAD", "CADTITULOVALOR", "CADTITULOVENCTO",
                                       "CADTITULOEXTRA", "TITULOVALIDADOCUMENTO", "ATUALIZAADIANTAMENTO",
                                       "LIQUIDAADIANTAMENTO",
                                       "CADCHEQUE", "CANCELACHEQUE", "REATIVACHEQUE", "LIBERATITULO", "DDA_CADLOTE",
                                       "DDA_CADDETALHE", "DDA_ATRIBUITITULO", "DDA_APLICARLOTE", "TITULOLIBERAR",
                                       "TITULODESLIBERA", "TITULORENEGOCIAR", "CANCELABAIXAMANUAL",
                                       "CANCELABAIXAMANUALVENCTO", "TITULOIMPORTASIMPLES",
                                       "CADLOTE", "LOTEPAGTO_ADDCHEQUE", "LOTEPAGTO_ADDINTERNET", "LOTEPAGTO_ADDLEGADO",
                                       "LOTEPAGTO_ADDELETRONICOCC", "LOTEPAGTO_ADDELETRONICOBOL",
                                       "LOTEPAGTO_ADDELETRONICOBOLDDA", "RETIRAITEMTRANSACAOCHEQUE", "APROVARLOTE",
                                       "DESAPROVARLOTE", "CANCELARLOTE", "PAGAMANUAL", "TITULOESTORNADOC",
                                       "RDACAD", "RDAITEMCAD", "RDACANCELA", "RDALIBERAADIANTAMENTO",
                                       "RDAFINALIZAGASTOS", "RDAAPROVAGASTOS", "RDAREPROVAGASTOS", "RDALIBFINANCEIRO",
                                       "CONTRATOCAD", "CONTRATOCADDISTR", "CONTRATOCADVALESP", "CONTRATOCADDOCTO",
                                       "CONTRATOLIBERAR", "CONTRATOBLOQUEAR", "CONTRATOREATIVAR", "CONTRATOCANCELAREF",
                                       "CONTRATODTVENCIMENTOREF", "CONTRATOCADREF", "CONTRATOCADREFLIMPAVENC",
                                       "CONTRATOCADREFCRIAVENC", "CONTRATOCADRATEIOEXCEL",
                                       "LOTERET_ADDLOTE", "LOTERET_ARQUIVO", "LOTERET_ADDITEM", "LOTERET_PROCESSA"};
    EXPECT_EQ(TPkgfin::Membros().size(), 92u);
    const QString LsAntes = Retrato();
    int LiRecusados = 0;
    for (const TkvMembroPacote &LMembro : TPkgfin::Membros()) {
        const QString LsNome = QLatin1String(LMembro.sNome);
        if (LaReais.count(LsNome))
            continue;
        QVariantList LaValores;
        for (size_t i = 0; i < LMembro.aArgumentos.size(); ++i)
            LaValores.append(QVariant());
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro([&] { TkvChamadaPacote::Executa(*FpSessao, LMembro, LaValores); }, &LsTexto), 20201) << LMembro.sNome;
        EXPECT_EQ(LsTexto, QStringLiteral("PKGFIN.") + LsNome + QStringLiteral(": não implementado"));
        FpSessao->Rollback();
        ++LiRecusados;
    }
    EXPECT_EQ(LiRecusados, 20);
    // A function among them, through its method: the result is left as it was.
    QVariant LvVinculo = 7;
    EXPECT_EQ(CodigoDoErro([&] { LvVinculo = TPkgfin(FpSessao.get()).Movbancovincula(1, 1, 0); }), 20201);
    EXPECT_EQ(LvVinculo.toInt(), 7);
    FpSessao->Commit();
    EXPECT_EQ(Retrato(), LsAntes);
}

TEST_F(TPacoteFinanceiro, RegrasDosCadastros)
{
    TPkgfin LFin(FpSessao.get());
    const auto Recusa = [&](const std::function<void()> &pChamada) {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro(pChamada, &LsTexto), 20201);
        FpSessao->Rollback();
        return LsTexto.toStdString();
    };
    QVariant LvCodigo = 0;
    // The system's classification, one still used by a history, one with children.
    EXPECT_EQ(Recusa([&] { LFin.Classificacaocad("U", LvCodigo, -999, "Outra", 122, 99, 0, 0, 1); }),
              "A classificação 0 é do sistema e não pode ser alterada.");
    LvCodigo = 10;
    EXPECT_EQ(Recusa([&] { LFin.Classificacaocad("D", LvCodigo, {}, {}, {}, {}, {}, {}, {}); }),
              "A classificação 02.04 - Despesas bancárias está em uso em históricos padrão e não pode ser excluída.");
    LvCodigo = 4;
    EXPECT_EQ(Recusa([&] { LFin.Classificacaocad("U", LvCodigo, 5, "Despesas", 120, 2, 1, 0, 1); }),
              "A conta totalizadora não pode estar abaixo da própria classificação.");
    LvCodigo = 5;
    EXPECT_EQ(Recusa([&] { LFin.Classificacaocad("U", LvCodigo, 4, "Pessoal", 120, 2, 1, 0, 1); }),
              "Já existe a classificação 02.02; escolha outra ordem.");

    // Moving a summary classification carries its subtree.
    LFin.Classificacaocad("U", LvCodigo, 1, "Pessoal", 120, 5, 1, 0, 1);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT string_agg(estrutura, ',' ORDER BY codclassificacao) FROM gxr.fin_classificacao "
                    "WHERE codclassificacao IN (5, 6, 7)"),
              "01.05,01.05.01,01.05.02");

    // One collection default at a time.
    LFin.Cadclasspadrao(1, 3);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT string_agg(codclassificacao::text, ',') FROM gxr.fin_classificacao WHERE conspadraocobranca = 1"), "3");

    // Document types: the account is required unless the posting takes the title's.
    QVariant LvTipo;
    EXPECT_EQ(Recusa([&] { LFin.Tipodocumentocad("I", LvTipo, "RPA", 1, 121, {}, 61, 232, {}, 1, 1, 1, 0); }),
              "Informe a conta contábil do tipo de documento.");
    LFin.Tipodocumentocad("I", LvTipo, "RPA", 1, 122, {}, 61, 232, {}, 1, 1, 1, 0);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT concat_ws('|', descrtipodocumento, constipodebito, coalesce(codplanoconta::text, '-')) "
                    "FROM gxr.fin_tipodocumento WHERE codtipodocumento = " + LvTipo.toString()),
              "RPA|122|-");
    // A document type a company's accounting event uses stays.
    Banco("INSERT INTO gxr.ctb_parametroevento (codempresa, consevento, codtipodocumento) VALUES (1, 701, 3)");
    LvTipo = 3;
    EXPECT_EQ(Recusa([&] { LFin.Tipodocumentocad("D", LvTipo, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}); }),
              "O tipo de documento 3 está em uso e não pode ser excluído.");

    // Extra-value types need their ledger account.
    QVariant LvRowid, LvExtra;
    EXPECT_EQ(Recusa([&] { LFin.Cadtipovalorextra("I", LvRowid, LvExtra, "Correção", {}, 1, 1); }),
              "Informe a conta contábil do tipo de valor extra.");
}

TEST_F(TPacoteFinanceiro, SemOModuloOServidorRecusaCadaCadastro)
{
    // Maria holds none of the registers' menu entries: each writer refuses her naming the
    // entry, and nothing changes.
    const QString LsAntes = Retrato();
    const struct {
        const char *sChamada;
        const char *sModulo;
    } LaCasos[] = {
        {"CALL pkgfin.cadhistoricopadrao('I', NULL, NULL, 'X', 0, NULL, NULL, NULL, NULL, NULL, NULL)", "Histórico Padrão"},
        {"CALL pkgfin.classificacaocad('I', NULL, -999, 'X', 120, NULL, 1, 1, 1)", "Classificação Financeira"},
        {"CALL pkgfin.cadclasspadrao(1, 2)", "Classificação Financeira"},
        {"CALL pkgfin.tipodocumentocad('I', NULL, 'X', 1, 122, NULL, 61, 232, NULL, 1, 1, 1, 0)", "Tipos de Documentos"},
        {"CALL pkgfin.cadtipovalorextra('I', NULL, NULL, 'X', 1007, 1, 1)", "Tipo de Valor Extra"},
    };
    for (const auto &C : LaCasos) {
        const auto LResultado = FpBanco->PsqlComo(QStringLiteral("maria"), QString::fromUtf8(C.sChamada));
        EXPECT_TRUE(LResultado.sErro.contains(QStringLiteral("Operação permitida somente a quem tem acesso ao módulo \"")
                                              + QString::fromUtf8(C.sModulo) + QStringLiteral("\".")))
            << C.sChamada << ": " << LResultado.sErro.toStdString();
    }
    EXPECT_EQ(Retrato(), LsAntes);
}

}  // namespace
