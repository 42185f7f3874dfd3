// The return lots on the server, written through the finance package as João (company 1, the
// returns' module through his group): items numbered by the server, the processing that
// settles a payment, leaves a scheduled one waiting and frees a refused one, once; the
// refusals to Maria (no grant) and to João on company 2's account.
#include "PAGA_RetornoArquivo.h"
#include "Pkgfin.h"
#include "PagamentosTeste.h"

#include "LinhaRetornoTeste.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

using L = QLatin1String;

// A CNAB 240 detail line of a segment: the reference, the bank's number and the codes.
QString Detalhe(const char *psSegmento, int piReferencia, const QString &psReferencia, int piBanco, const char *psBanco,
                const char *psOcorrencias)
{
    return LinhaRetorno(240, {{1, L("34100013")}, {14, L(psSegmento)}, {15, L("0")}, {piReferencia, psReferencia},
                              {piBanco, L(psBanco)}, {231, L(psOcorrencias)}});
}

class TRetornoPacote : public TPagamentosTeste {
protected:
    // A released title (release 41) with its instalments; the instalments' keys.
    QStringList Liberado(int piEmpresa, const QString &psNumero, const QList<std::pair<QString, QString>> &paParcelas)
    {
        const QString LsTitulo = Titulo(piEmpresa, psNumero, paParcelas);
        Banco("UPDATE gxr.fin_titulo SET consliberacao = 41 WHERE codtitulo = " + LsTitulo);
        return Banco("SELECT string_agg(codtitulovencimento::text, ',' ORDER BY parcela) FROM gxr.fin_titulovencimento "
                     "WHERE codtitulo = " + LsTitulo).split(QLatin1Char(','));
    }
    // A return lot of account 5 with its detail lines, each item as the reader gives it; the
    // lot's code and the items' numbers.
    QVariant Retorno(const QString &psNome, const QStringList &paLinhas, QStringList *paItens = nullptr)
    {
        TPkgfin LFin(FpSessao.get());
        const QByteArray LaBytes = paLinhas.join(QStringLiteral("\r\n")).toLatin1();
        const QVariant LvRetorno = LFin.Loteret_Addlote(5, psNome, 460);
        LFin.Loteret_Arquivo(LvRetorno, LaBytes);
        const TPAGA_RetornoArquivo LArquivo = TPAGA_RetornoArquivo::Le(LaBytes);
        for (const TPAGA_RetornoItem &I : LArquivo.Itens()) {
            QVariant LvItem;
            LFin.Loteret_Additem(LvRetorno, LvItem, I.sLinha, I.sOcorrencias, I.sTextoRetorno,
                                 I.iCodTituloVencimento ? QVariant(*I.iCodTituloVencimento) : QVariant());
            if (paItens)
                *paItens << LvItem.toString();
        }
        FpSessao->Commit();
        return LvRetorno;
    }
    // "situation:lot:document:movement value:origin" of each instalment, by key.
    QString Parcelas(const QStringList &paChaves)
    {
        return Banco("SELECT string_agg(concat_ws(':', v.conssituacao, coalesce(v.codlote::text, '-'), v.documentobaixa, m.valor, "
                     "m.consorigem), ',' ORDER BY v.codtitulovencimento) FROM gxr.fin_titulovencimento v "
                     "LEFT JOIN gxr.fin_movimentacao m ON m.codmovimentacao = v.codmovimentacao WHERE v.codtitulovencimento IN ("
                     + paChaves.join(QLatin1Char(',')) + ")");
    }
    QString Situacao(const char *psTabela, const char *psChave, const QVariant &pvCodigo)
    {
        return Banco(QStringLiteral("SELECT conssituacao FROM gxr.%1 WHERE %2 = %3").arg(L(psTabela), L(psChave), pvCodigo.toString()));
    }
};

TEST_F(TRetornoPacote, LiquidaOPagoAguardaOAgendadoELiberaORecusado)
{
    Banco("UPDATE gxr.glb_fornecedor SET codbanco = 3, agencianumero = '1234', contanumero = '56789', contadigito = '0', "
          "conspagcarteira = 1 WHERE codfornecedor = 9001");
    // One credit of two instalments, a slip, a utility bill; sent to the bank.
    const QStringList LaCredito = Liberado(1, "601", {{"2026-12-20", "100.00"}, {"2027-01-20", "50.10"}});
    const QStringList LaBoleto = Liberado(1, "602", {{"2026-12-22", "75.00"}});
    const QStringList LaConsumo = Liberado(1, "603", {{"2026-12-23", "30.00"}});
    TPkgfin LFin(FpSessao.get());
    QVariant LvRowid, LvLote, t = 0;
    LFin.Cadlote("I", LvRowid, LvLote, 5, 127, QVariant(), QVariant());
    for (const QString &LsParcela : LaCredito)
        LFin.Lotepagto_Addeletronicocc(LvLote, t, LsParcela, QDate(2026, 12, 18), 3, 1234, {}, 56789, "0", "0", 5);
    const QString LsLinha = QStringLiteral("34191790010104351004791020150008291070026000");
    t = 0;
    LFin.Lotepagto_Addeletronicobol(LvLote, t, LaBoleto[0], QDate(2026, 12, 19), "341", "9", "1", "7900", "0000007500",
                                    LsLinha.mid(19), LsLinha);
    t = 0;
    LFin.Lotepagto_Addeletronicobol(LvLote, t, LaConsumo[0], QDate(2026, 12, 21), {}, {}, {}, {}, {}, {},
                                    QStringLiteral("836200000005667800481000180975657313001589636081"));
    LFin.Aprovarlote(LvLote);
    FpSessao->Commit();

    // The credit answered through its second instalment ("00AE": paid), the slip scheduled,
    // the bill refused, a payment of another system; numbered 1 to 4.
    QStringList LaItens;
    const QVariant LvRetorno = Retorno("R1.RET", {Detalhe("A", 74, "GXR" + LaCredito[1], 135, "BANCO-A1", "00AE"),
                                                  Detalhe("J", 183, "GXR" + LaBoleto[0], 203, "BANCO-J1", "BD"),
                                                  Detalhe("O", 175, "GXR" + LaConsumo[0], 216, "BANCO-O1", "RJ"),
                                                  Detalhe("A", 74, "NF 123", 135, "BANCO-A2", "00")},
                                       &LaItens);
    EXPECT_EQ(LaItens, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(Situacao("fin_loteretorno", "codretorno", LvRetorno), "410");
    LFin.Loteret_Processa(LvRetorno);
    FpSessao->Commit();
    const QString LsLote = LvLote.toString();
    const QString LsEsperado = QStringLiteral("23:%1:BANCO-A1:-150.10:72,23:%1:BANCO-A1:-150.10:72,22:%1,20:-").arg(LsLote);
    EXPECT_EQ(Parcelas(LaCredito + LaBoleto + LaConsumo), LsEsperado);
    EXPECT_EQ(Banco("SELECT count(*) || ':' || sum(valor) FROM gxr.fin_movimentacao WHERE consorigem = 72"), "1:-150.10");
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.fin_titulo WHERE numerodocumento IN ('601', '603') ORDER BY numerodocumento"),
              "12\n10");
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_contasapagar WHERE codtitulovencimento = " + LaConsumo[0]), "1");
    EXPECT_EQ(Situacao("fin_lotepagto", "codlote", LvLote), "91") << "the slip is still awaited";
    EXPECT_EQ(Situacao("fin_loteretorno", "codretorno", LvRetorno), "411");
    // Processed again: nothing changes; a processed lot takes no more items.
    LFin.Loteret_Processa(LvRetorno);
    FpSessao->Commit();
    EXPECT_EQ(Parcelas(LaCredito + LaBoleto + LaConsumo), LsEsperado);
    EXPECT_EQ(Recusa([&] {
                  QVariant LvItem;
                  LFin.Loteret_Additem(LvRetorno, LvItem, "x", {}, {}, {});
              }),
              "O lote de retorno " + LvRetorno.toString().toStdString() + " já foi processado.");

    // The next return pays the slip (no bank number: the return names it) and answers the
    // freed bill again, which no lot awaits any more: the lot is settled.
    const QVariant LvSegundo = Retorno("R2.RET", {Detalhe("J", 183, "GXR" + LaBoleto[0], 203, "", "00"),
                                                  Detalhe("O", 175, "GXR" + LaConsumo[0], 216, "BANCO-O2", "00")});
    LFin.Loteret_Processa(LvSegundo);
    FpSessao->Commit();
    EXPECT_EQ(Parcelas(LaBoleto + LaConsumo), QStringLiteral("23:%1:Retorno %2:-75.00:72,20:-").arg(LsLote, LvSegundo.toString()));
    EXPECT_EQ(Situacao("fin_lotepagto", "codlote", LvLote), "92");
}

TEST_F(TRetornoPacote, RecusasANomeRepetidoAMariaEAOutraEmpresa)
{
    const QStringList LaParcelas = Liberado(1, "701", {{"2026-12-20", "80.00"}});
    const QStringList LaOutra = Liberado(2, "702", {{"2026-12-20", "80.00"}});
    TPkgfin LFin(FpSessao.get());
    const QVariant LvRetorno = Retorno("R1.RET", {Detalhe("A", 74, "GXR" + LaParcelas[0], 135, "B1", "00")});
    // The same name for the account: minus its lot, nothing new; the file once.
    EXPECT_EQ(LFin.Loteret_Addlote(5, "R1.RET", 460).toInt(), -LvRetorno.toInt());
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_loteretorno"), "1");
    const struct {
        std::function<void()> fChamada;
        std::string sRecusa;
    } CCasos[] = {
        {[&] { LFin.Loteret_Arquivo(LvRetorno, QByteArray("outro")); }, "O arquivo do lote de retorno "
                                                                         + LvRetorno.toString().toStdString() + " já foi gravado."},
        {[&] { LFin.Loteret_Addlote(2, "R2.RET", 460); }, "A conta Santander Cobrança não pode ser usada para pagamentos."},
        {[&] { LFin.Loteret_Addlote(5, "../R2.RET", 460); }, "Informe o nome do arquivo de retorno, sem a pasta."},
        {[&] { LFin.Loteret_Addlote(5, "R2.RET", 462); }, "Formato de arquivo de retorno inválido: 462."},
        {[&] {
             QVariant LvItem;
             LFin.Loteret_Additem(LvRetorno, LvItem, "linha", {}, {}, LaOutra[0]);
         },
         "Operação permitida somente nas empresas liberadas ao usuário (empresa 2)."},
        {[&] {
             QVariant LvItem;
             LFin.Loteret_Additem(LvRetorno, LvItem, "linha", {}, {}, 999999);
         },
         "O vencimento 999999 do retorno não existe nas empresas da conta."},
        // Company 2's account (Bradesco Segurança) is not João's.
        {[&] { LFin.Loteret_Addlote(4, "R3.RET", 460); }, "Operação permitida somente nas empresas liberadas ao usuário (empresa 2)."},
    };
    for (const auto &LCaso : CCasos)
        EXPECT_EQ(Recusa(LCaso.fChamada), LCaso.sRecusa);
    const QString LsOutro = Banco("INSERT INTO gxr.fin_loteretorno (codconta, nomearquivo, consformaarquivo, codusuario) "
                                  "VALUES (4, 'B.RET', 460, 1) RETURNING codretorno").section(QLatin1Char('\n'), 0, 0);
    const std::string LsEmpresa = "Operação permitida somente nas empresas liberadas ao usuário (empresa 2).";
    EXPECT_EQ(Recusa([&] { LFin.Loteret_Processa(LsOutro); }), LsEmpresa);
    EXPECT_EQ(Recusa([&] { LFin.Loteret_Arquivo(LsOutro, QByteArray("x")); }), LsEmpresa);
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_loteretorno WHERE codretorno = " + LsOutro), "0");

    // Maria holds no grant: every writer refuses her, nothing changes.
    auto LpMaria = Maria();
    TPkgfin LMaria(LpMaria.get());
    const std::string LsModulo = "Operação permitida somente a quem tem acesso ao módulo \"Retorno do Banco\".";
    QVariant LvItem;
    for (const auto &LChamada : std::vector<std::function<void()>>{
             [&] { LMaria.Loteret_Addlote(5, "M.RET", 460); },
             [&] { LMaria.Loteret_Arquivo(LvRetorno, QByteArray("x")); },
             [&] { LMaria.Loteret_Additem(LvRetorno, LvItem, "linha", {}, {}, {}); },
             [&] { LMaria.Loteret_Processa(LvRetorno); }})
        EXPECT_EQ(Recusa(LChamada, LpMaria.get()), LsModulo);
    EXPECT_EQ(Banco("SELECT count(*) || ':' || (SELECT count(*) FROM gxr.fin_loteretornoitem) || ':' || min(conssituacao) "
                    "FROM gxr.fin_loteretorno WHERE codconta = 5"),
              "1:1:410");
}

}  // namespace
