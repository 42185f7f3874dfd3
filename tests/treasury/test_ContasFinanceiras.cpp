// Financial accounts on the server: the account writer, its user list, the next payment-file
// number and the ledger's writer, called as João (company 1 only, holding the accounts' menu
// entry) and Maria (no grant), on a fresh copy of the demo database.
#include "ErroBancoTeste.h"
#include "KOVAOracle.h"
#include "Pkgfin.h"
#include "ServidorTeste.h"
#include "SessaoFinanceiroTeste.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

class TContasFinanceiras : public TSessaoFinanceiroTeste {
protected:
    // CONTACAD with the values a new account of the form carries; the card's secrets typed.
    void Grava(const QString &psAcao, const QVariant &pvConta, const QVariant &pvEmpresa, const QVariant &pvBanco,
               const QVariant &pvPodeCobranca, const QVariant &pvConvenio)
    {
        TPkgfin(FpSessao.get())
            .Contacad(psAcao, pvConta, pvEmpresa, pvBanco, 1, 135, QVariant(), 1234, 5, "Centro", 556677, "8",
                      "Conta de teste", "1500.00", QDate(2026, 1, 5), "Pagável em qualquer banco", "17", "99887",
                      "Não receber após 30 dias", 1, "1.5", "2", "4111 1111 1111 1234", "737", QDate(2029, 12, 31),
                      "Kova Serviços", "segredo-9931", "/srv/remessa", "/srv/retorno", QVariant(), 1, "CONV1",
                      QVariant(), "01", pvConvenio, 1, QVariant(), QVariant(), "00", "1", 10, "cobItau",
                      pvPodeCobranca, 1, 1, QVariant(), "Obs");
    }
    QVariant NovoCodigo() { return Banco("SELECT nextval('gxr.seq_fin_conta')").toLongLong(); }
};

TEST_F(TContasFinanceiras, ContaGravadaSemOsSegredosDoCartaoEComSeusUsuarios)
{
    const QVariant LvConta = NovoCodigo();
    Grava("I", LvConta, 1, 3, 1, QVariant());
    QVariant LvRowid;
    TPkgfin(FpSessao.get()).Cadusuarioconta("I", LvRowid, LvConta, 2);
    FpSessao->Commit();
    EXPECT_FALSE(LvRowid.toString().isEmpty());

    // The instructions are texts ("00", not 0); only the last four digits of the card stay,
    // and neither its security code nor its password is anywhere in the row.
    EXPECT_EQ(Banco("SELECT concat_ws('|', cobr_instrucao01, pg_typeof(cobr_instrucao01), cobr_instrucao02, cartcrednumerocartao, "
                    "cartcredtitular, limitecredito, cobranca_tipo) FROM gxr.fin_conta WHERE codconta = " + LvConta.toString()),
              "00|character varying|1|1234|KOVA SERVIÇOS|1500.00|cobItau");
    // Any column's value, as a whole number apart from other digits (the row id is random text
    // and may hold these digits by chance).
    EXPECT_EQ(Banco("SELECT string_agg(e.key || '=' || e.value, ', ') FROM gxr.fin_conta c, "
                    "jsonb_each_text(to_jsonb(c) - 'rowid') e WHERE c.codconta = " + LvConta.toString() +
                    " AND e.value ~ '(^|[^0-9])(737|9931)([^0-9]|$)|4111'"),
              "");
    EXPECT_EQ(Banco("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'gxr' AND table_name = 'fin_conta' "
                    "AND column_name ~ '(seguranca|senha)'"),
              "0");
    EXPECT_EQ(FpBanco->PsqlComo("joao", "SELECT v_nomeusuario FROM gxr.vw_glb_relusuarioconta WHERE rowid = '"
                                            + LvRowid.toString() + "'").sSaida,
              "MARIA");

    // A duplicate user is refused; removing by row id takes the row away.
    QVariant LvOutro;
    QString LsTexto;
    EXPECT_EQ(CodigoDoErro([&] { TPkgfin(FpSessao.get()).Cadusuarioconta("I", LvOutro, LvConta, 2); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "O usuário MARIA já tem acesso a esta conta.");
    FpSessao->Rollback();
    TPkgfin(FpSessao.get()).Cadusuarioconta("D", LvRowid, LvConta, 2);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_relusuarioconta WHERE codconta = " + LvConta.toString()), "0");
}

TEST_F(TContasFinanceiras, RegrasDaConta)
{
    const auto Recusa = [&](const std::function<void()> &pChamada) {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro(pChamada, &LsTexto), 20201);
        FpSessao->Rollback();
        return LsTexto.toStdString();
    };
    const std::string LsSantander = "Para utilizar a cobrança do banco Santander é obrigatório informar o Código de Transmissão "
                                    "fornecido pelo banco no campo Convênio/Código transmissão.";
    const std::string LsEmpresa2 = "Operação permitida somente nas empresas liberadas ao usuário (empresa 2).";
    // bank, collection, agreement: the Santander rule holds only for 033 with collection.
    const struct {
        int iBanco;
        int iCobranca;
        const char *sConvenio;
        std::string sErro;
    } LaCasos[] = {{4, 1, "", LsSantander}, {4, 1, "  ", LsSantander}, {4, 0, "", ""}, {4, 1, "3001013", ""}, {3, 1, "", ""}};
    for (const auto &C : LaCasos) {
        if (C.sErro.empty()) {
            Grava("I", NovoCodigo(), 1, C.iBanco, C.iCobranca, C.sConvenio);
            FpSessao->Commit();
        } else
            EXPECT_EQ(Recusa([&] { Grava("I", NovoCodigo(), 1, C.iBanco, C.iCobranca, C.sConvenio); }), C.sErro) << C.iBanco;
    }
    // Companies: an account of company 2 is neither created, changed, moved to company 1,
    // nor given users, nor asked its file number by João.
    EXPECT_EQ(Recusa([&] { Grava("I", NovoCodigo(), 2, 3, 1, QVariant()); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { Grava("U", 4, 1, 5, 1, QVariant()); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { Grava("D", 4, 2, 5, 1, QVariant()); }), LsEmpresa2);
    QVariant LvRowid;
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Cadusuarioconta("I", LvRowid, 4, 3); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Contanumarqpag(4); }), LsEmpresa2);
    // A key ahead of the sequence, an inactive bank, an account with movements.
    EXPECT_EQ(Recusa([&] { Grava("I", 999999, 1, 3, 1, QVariant()); }), "Código de conta inválido: 999999.");
    Banco("UPDATE gxr.fin_banco SET consativo = 0 WHERE codbanco = 5");
    EXPECT_EQ(Recusa([&] { Grava("I", NovoCodigo(), 1, 5, 1, QVariant()); }), "O banco escolhido está inativo.");
    Banco("SELECT gxr.fin_lancamovimento(5, '2026-03-02', 'TAR', 'Tarifa', -39.90, 70)");
    EXPECT_EQ(Recusa([&] { Grava("D", 5, 1, 3, 1, QVariant()); }),
              "A conta Itaú Movimento tem lançamentos no livro caixa e não pode ser excluída; desative-a.");
    // Joao sees his company's accounts only.
    EXPECT_EQ(FpBanco->PsqlComo("joao", "SELECT count(*) FILTER (WHERE codempresa = 2) || '|' || count(*) FILTER "
                                        "(WHERE codconta = 5) FROM gxr.vw_fin_conta").sSaida,
              "0|1");
}

TEST_F(TContasFinanceiras, MariaRecusadaEmCadaGravador)
{
    const QString LsAntes = Banco("SELECT (SELECT string_agg(row_to_json(c)::text, '') FROM gxr.fin_conta c) || "
                                  "(SELECT count(*) FROM gxr.glb_relusuarioconta)");
    for (const char *LsChamada : {"CALL pkgfin.contacad('D', 5, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                  "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                  "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                  "NULL, NULL, NULL, NULL)",
                                  "CALL pkgfin.cadusuarioconta('I', NULL, 5, 2)", "SELECT pkgfin.contanumarqpag(5)"}) {
        const auto LResultado = FpBanco->PsqlComo("maria", QString::fromUtf8(LsChamada));
        EXPECT_TRUE(LResultado.sErro.contains("Operação permitida somente a quem tem acesso ao módulo \"Contas Financeiras\"."))
            << LsChamada << ": " << LResultado.sErro.toStdString();
    }
    // Nor may anyone call the ledger's writer directly.
    EXPECT_TRUE(FpBanco->PsqlComo("joao", "SELECT gxr.fin_lancamovimento(5, now()::timestamp, NULL, 'X', 1, 70)")
                    .sErro.contains("permission denied"));
    EXPECT_EQ(Banco("SELECT (SELECT string_agg(row_to_json(c)::text, '') FROM gxr.fin_conta c) || "
                    "(SELECT count(*) FROM gxr.glb_relusuarioconta)"),
              LsAntes);
}

TEST_F(TContasFinanceiras, DuasSessoesRecebemNumerosDeArquivoSeguidos)
{
    // João's session takes the Itaú account's number (7) and keeps its transaction open; a
    // second session asking meanwhile waits for it and gets the next one.
    EXPECT_EQ(TPkgfin(FpSessao.get()).Contanumarqpag(5).toLongLong(), 7);
    auto LSegunda = std::async(std::launch::async, [&] {
        return FpBanco->PsqlComo("joao", "SELECT pkgfin.contanumarqpag(5)").sSaida.trimmed();
    });
    EXPECT_EQ(LSegunda.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    FpSessao->Commit();
    EXPECT_EQ(LSegunda.get(), "8");
    EXPECT_EQ(Banco("SELECT paga_numeroarquivo FROM gxr.fin_conta WHERE codconta = 5"), "9");
}

TEST_F(TContasFinanceiras, LivroCaixaRecebeSoLancamentosValidos)
{
    // The writer the posting members use: the key comes back, a clearing date marks the
    // movement cleared, and what cannot be booked is refused.
    EXPECT_EQ(Banco("SELECT gxr.fin_lancamovimento(5, '2026-03-02 15:20', 'NF 12', 'Recebimento', 1234.56, 71, "
                    "'2026-03-03') > 0"),
              "t");
    EXPECT_EQ(Banco("SELECT concat_ws('|', dtmovimento, valor, consorigem, conscompensado, dtcompensacao, consconciliado) "
                    "FROM gxr.fin_movimentacao WHERE codconta = 5"),
              "2026-03-02 00:00:00|1234.56|71|1|2026-03-03 00:00:00|64");
    const struct {
        const char *sChamada;
        const char *sErro;
    } LaCasos[] = {
        {"9, '2026-03-02', NULL, 'X', 1, 70", "A conta financeira BB Aplicação (encerrada) está inativa e não recebe lançamentos."},
        {"5, '2026-03-02', NULL, 'X', 0.005, 70", "O valor do lançamento deve ser informado em centavos."},
        {"5, '2026-03-02', NULL, 'X', 1, 74", "Origem de lançamento inválida: 74."},
        {"5, '2026-03-02', NULL, ' ', 1, 70", "Informe o histórico do lançamento."},
        {"77, '2026-03-02', NULL, 'X', 1, 70", "Conta financeira 77 não encontrada."},
    };
    for (const auto &C : LaCasos) {
        const auto LResultado = FpBanco->Psql(QStringLiteral("SELECT gxr.fin_lancamovimento(%1)").arg(QString::fromUtf8(C.sChamada)));
        EXPECT_TRUE(LResultado.sErro.contains(QString::fromUtf8(C.sErro))) << C.sChamada << ": " << LResultado.sErro.toStdString();
    }
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_movimentacao"), "1");
}

}  // namespace
