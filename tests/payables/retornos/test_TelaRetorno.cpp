// The payables return screen driven offscreen as João (group OPERAÇÕES, company 1) on a fresh
// demo copy: lot 45 (a credit, a slip and a utility bill) closed into its remittance, answered
// by the bank through an independent script, imported from the account's return folder,
// processed; files of another company or with a bad item stay in the folder; a chosen lot is
// shown without importing.
#include "CadastroTeste.h"

#include "EncerraLote.h"
#include "FIN_Clas_CodBarras.h"
#include "Pkgfin.h"
#include "Retorno.h"
#include "Retorno_Pesquisa.h"

#include "LinhaRetornoTeste.h"

#include "KOVAControleAcesso.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

QByteArray Linha(int piTamanho, std::initializer_list<std::pair<int, QString>> paCampos)
{
    return LinhaRetorno(piTamanho, paCampos).toLatin1() + "\r\n";
}

// A small CNAB 240 return of a company: one segment A per reference, paid ("00").
QByteArray Retorno(const QString &psCNPJ, const QStringList &paReferencias)
{
    QByteArray LaBytes = Linha(240, {{1, QStringLiteral("34100000")}, {19, psCNPJ}, {143, QStringLiteral("2")}});
    for (const QString &LsReferencia : paReferencias)
        LaBytes += Linha(240, {{1, QStringLiteral("34100013")}, {14, QStringLiteral("A")}, {74, LsReferencia},
                               {231, QStringLiteral("00")}});
    return LaBytes + Linha(240, {{1, QStringLiteral("34199999")}});
}

struct TRetorno : TCadastro {
    TRetorno() : TCadastro("TdmPAGA_Retorno", "joao", 3)
    {
        QDir(FPasta.path()).mkpath(QStringLiteral("remessa"));
        QDir(FPasta.path()).mkpath(QStringLiteral("retorno"));
        // A supplier paid at Itaú; account 5 (Itaú) remits and receives in fresh folders.
        Banco("INSERT INTO gxr.glb_pessoa (codpessoa, nome, documento) VALUES (9001, 'Papelaria Central Ltda', '12.345.678/0001-95');"
              "INSERT INTO gxr.glb_fornecedor (codfornecedor, codbanco, agencianumero, contanumero, contadigito, conspagcarteira) "
              "VALUES (9001, 3, '1234', '56789', '0', 1);"
              "INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, constpfavorecido, constipopagamento) "
              "VALUES (9101, 'Boleto de fornecedor', 60, 400);"
              "UPDATE gxr.fin_conta SET paga_numeroarquivo = 7, paga_pastaremessa = '" + Remessa() + "', paga_pastaretorno = '"
              + Pasta() + "' WHERE codconta = 5");
        P.dm->kvControleAcesso->SetActive(true);
        Form()->ListaContas();
        Form()->edCodConta->SetEditValue(5);
        Form()->ActionRemoverFiltro->trigger();
    }
    // As the user does: the filter removed (the folder listed again), then "Filtrar".
    void Filtra()
    {
        if (Form()->ActionRemoverFiltro->isEnabled())
            Form()->ActionRemoverFiltro->trigger();
        Form()->ActionFiltrar->trigger();
    }
    QString Banco(const QString &psSQL) const { return Psql(psSQL).trimmed(); }
    TdmPAGA_Retorno *Modulo() const { return qobject_cast<TdmPAGA_Retorno *>(pModulo); }
    TFPAGA_Retorno *Form() const { return qobject_cast<TFPAGA_Retorno *>(pForm); }
    QString Pasta() const { return FPasta.filePath(QStringLiteral("retorno")); }
    QString Remessa() const { return FPasta.filePath(QStringLiteral("remessa")); }
    // A released title of supplier 9001 with one instalment due in three days; its key.
    QString Parcela(const QString &psNumero, const char *psValor)
    {
        return Banco(QStringLiteral(
                         "WITH t AS (INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, "
                         "dtemissaodocumento, codpessoa, consliberacao) VALUES (1, 3, 9101, '%1', current_date, 9001, 41) "
                         "RETURNING codtitulo), r AS (INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor) "
                         "SELECT codtitulo, 1, 9, %2 FROM t) INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, "
                         "dtvencimentoreal, valor) SELECT codtitulo, 1, current_date + 3, current_date + 3, %2 FROM t "
                         "RETURNING codtitulovencimento")
                         .arg(psNumero, QLatin1String(psValor)))
            .section(QLatin1Char('\n'), 0, 0);
    }
    void Grava(const QString &psNome, const QByteArray &paBytes) const
    {
        QFile LArquivo(QDir(Pasta()).filePath(psNome));
        ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write(paBytes);
    }
    QStringList NaPasta() const { return QDir(Pasta()).entryList(QDir::Files, QDir::Name); }
    QStringList Listados() const
    {
        QStringList Lsl;
        for (int i = 0; i < Form()->lbArquivos->count(); ++i)
            Lsl << Form()->lbArquivos->item(i)->text();
        return Lsl;
    }
    // The return lots of account 5: "name:situation:items".
    QString Lotes() const
    {
        return Banco("SELECT string_agg(r.nomearquivo || ':' || r.conssituacao || ':' || (SELECT count(*) FROM gxr.fin_loteretornoitem i "
                     "WHERE i.codretorno = r.codretorno), ',' ORDER BY r.codretorno) FROM gxr.fin_loteretorno r WHERE r.codconta = 5");
    }
    QTemporaryDir FPasta;
};

TEST(TelaRetorno, Lote45DaRemessaAoRetornoProcessado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRetorno T;
    ASSERT_NE(T.Form(), nullptr);
    // Lot 45: a credit at Itaú, a slip of another bank, a utility bill; closed into its file.
    const QString LsCredito = T.Parcela("CRED", "150.10");
    const QString LsBoleto = T.Parcela("BOL", "250.00");
    const QString LsConsumo = T.Parcela("LUZ", "66.78");
    T.Banco("SELECT setval('gxr.seq_fin_lotepagto', 45, false)");
    TkvOracleSession &LSessao = *T.P.dm->SessaoORCL;
    TPkgfin LFin(&LSessao);
    QVariant LvRowid, LvLote, t = 0;
    LFin.Cadlote("I", LvRowid, LvLote, 5, 127, QVariant(), "Semana");
    ASSERT_EQ(LvLote.toInt(), 45);
    LFin.Lotepagto_Addeletronicocc(LvLote, t, LsCredito, QDate::currentDate(), 3, 1234, {}, 56789, "0", "0", 5);
    const QString LsLinha = QStringLiteral("23793381286000782713695000063305810020000025000");
    t = 0;
    const TFINCodBarras L = TFINCodBarras::Create_PorRepresNumerica(LsLinha);
    LFin.Lotepagto_Addeletronicobol(LvLote, t, LsBoleto, QDate::currentDate(), L.CB_BANCO(), L.CB_MOEDA(), L.CB_DV(),
                                    L.CB_FATORVENC(), L.CB_VALOR(), L.CB_CAMPOLIVRE(), LsLinha);
    t = 0;
    LFin.Lotepagto_Addeletronicobol(LvLote, t, LsConsumo, QDate::currentDate(), {}, {}, {}, {}, {}, {},
                                    QStringLiteral("836200000005667800481000180975657313001589636081"));
    LSessao.Commit();
    const QString LsRemessa = TSPAG_EncerraLote::Encerra(LSessao, 45, T.Remessa(), QDateTime::currentDateTime());
    ASSERT_EQ(T.Banco("SELECT conssituacao FROM gxr.fin_lotepagto WHERE codlote = 45"), "91");

    // The bank's answer: paid, but the slip refused; dropped into the return folder beside
    // a file that is no return. The extension is matched whatever its case.
    QProcess LScript;
    LScript.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/retorno_pagamento/retorna.py"), LsRemessa,
                   QDir(T.Pasta()).filePath(QStringLiteral("L0000045.RET")), QStringLiteral("J=RJ")});
    ASSERT_TRUE(LScript.waitForFinished(30000));
    ASSERT_EQ(LScript.exitCode(), 0) << LScript.readAllStandardError().toStdString();
    T.Grava(QStringLiteral("leia-me.txt"), "nada");
    T.Modulo()->ListaArquivos();
    EXPECT_EQ(T.Listados(), QStringList{QStringLiteral("L0000045.RET")});
    Foto(*T.Form(), "retorno_pasta");

    T.Filtra();
    EXPECT_TRUE(T.Roteiro.Mensagens().isEmpty()) << T.Roteiro.Ultima().sTexto.toStdString();
    const QString LsRetorno = T.Banco("SELECT codretorno FROM gxr.fin_loteretorno WHERE nomearquivo = 'L0000045.RET'");
    EXPECT_EQ(T.Banco("SELECT string_agg(concat_ws(':', i.coditem, i.codtitulovencimento, i.ocorrencias, "
                      "substr(i.linha, 14, 1), i.textoretorno), ',' ORDER BY i.coditem) FROM gxr.fin_loteretornoitem i "
                      "WHERE i.codretorno = " + LsRetorno),
              QStringLiteral("1:%1:00:A:PAGAMENTO EFETUADO; ,2:%2:RJ:J:REGISTRO REJEITADO; ,3:%3:00:O:PAGAMENTO EFETUADO;")
                  .arg(LsCredito, LsBoleto, LsConsumo));
    // The file is stored in its lot and gone from the folder; the list shows the items with
    // their titles.
    QFile LRemetido(LsRemessa);
    ASSERT_TRUE(LRemetido.open(QIODevice::ReadOnly));
    EXPECT_EQ(T.Banco("SELECT length(arquivo) || ':' || consformaarquivo FROM gxr.fin_loteretorno WHERE codretorno = " + LsRetorno),
              QStringLiteral("%1:460").arg(LRemetido.size()));
    EXPECT_EQ(T.NaPasta(), QStringList{QStringLiteral("leia-me.txt")});
    EXPECT_TRUE(T.Listados().isEmpty());
    EXPECT_EQ(T.Coluna(QStringLiteral("CODTITULOVENCIMENTO")), (QStringList{LsCredito, LsBoleto, LsConsumo}));
    EXPECT_EQ(T.Coluna(QStringLiteral("CODLOTE")), (QStringList{"45", "45", "45"}));
    EXPECT_EQ(T.Coluna(QStringLiteral("NOMINAL")).value(0), QStringLiteral("Papelaria Central Ltda"));
    EXPECT_TRUE(T.Form()->mmProgresso->toPlainText().startsWith(QStringLiteral("Processando:341000")));
    EXPECT_TRUE(T.Form()->acProcessar->isEnabled());
    Foto(*T.Form(), "retorno_importado");

    // "Processar": the credit and the utility bill settled with a movement each, the slip back
    // on the due list; the lot settled; the screen's filter removed.
    T.Roteiro.Responde(mrYes);
    T.Form()->acProcessar->trigger();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("Confirma processamento do lote de retorno?"));
    const QString LsEstado = QStringLiteral(
        "SELECT string_agg(concat_ws(':', v.conssituacao, coalesce(v.codlote::text, '-'), v.documentobaixa, m.valor, m.consorigem), ',' "
        "ORDER BY v.codtitulovencimento) || '|' || (SELECT conssituacao FROM gxr.fin_lotepagto WHERE codlote = 45) || '|' || "
        "(SELECT conssituacao FROM gxr.fin_loteretorno WHERE codretorno = %1) || '|' || (SELECT count(*) FROM gxr.fin_movimentacao) "
        "FROM gxr.fin_titulovencimento v LEFT JOIN gxr.fin_movimentacao m ON m.codmovimentacao = v.codmovimentacao "
        "WHERE v.codtitulovencimento IN (%2, %3, %4)").arg(LsRetorno, LsCredito, LsBoleto, LsConsumo);
    const QString LsMovimentos = T.Banco("SELECT count(*) FROM gxr.fin_movimentacao WHERE consorigem = 72");
    const QString LsDepois = T.Banco(LsEstado);
    EXPECT_EQ(LsDepois.section(QLatin1Char('|'), 0, 2),
              "23:45:BCO000100001:-150.10:72,20:-,23:45:BCO000300001:-66.78:72|92|411");
    EXPECT_EQ(LsMovimentos, "2");
    EXPECT_EQ(T.Banco("SELECT count(*) FROM gxr.vw_fin_contasapagar WHERE codtitulovencimento = " + LsBoleto), "1");
    EXPECT_FALSE(T.pModulo->QPesquisa->Active() && !T.pModulo->QPesquisa->IsEmpty());
    // Processing it again changes nothing.
    LFin.Loteret_Processa(LsRetorno);
    LSessao.Commit();
    EXPECT_EQ(T.Banco(LsEstado), LsDepois);
}

TEST(TelaRetorno, OutraEmpresaFalhaNoTerceiroItemELoteEscolhido)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRetorno T;
    ASSERT_NE(T.Form(), nullptr);
    const QString LsA = T.Parcela("A", "10.00"), LsB = T.Parcela("B", "20.00"), LsC = T.Parcela("C", "30.00");
    // A file of company 2: told, no lot, still in the folder.
    T.Grava(QStringLiteral("OUTRA.ret"), Retorno(QStringLiteral("11444777000161"), {"GXR" + LsA}));
    T.Modulo()->ListaArquivos();
    T.Filtra();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(),
              QStringLiteral("Problema com o arquivo OUTRA.ret, ele não pertence à empresa atualmente destacada."));
    EXPECT_EQ(T.Lotes(), QString());
    EXPECT_EQ(T.Listados(), QStringList{QStringLiteral("OUTRA.ret")});
    QFile::remove(QDir(T.Pasta()).filePath(QStringLiteral("OUTRA.ret")));

    // The third item names no instalment of the account's companies: nothing of the file
    // stays, the file neither; once fixed it is imported into one lot.
    T.Grava(QStringLiteral("FALHA.RET"), Retorno(QStringLiteral("11222333000181"), {"GXR" + LsA, "GXR" + LsB, "GXR999999"}));
    T.Modulo()->ListaArquivos();
    T.Filtra();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(),
              QStringLiteral("Arquivo FALHA.RET, linha 4: O vencimento 999999 do retorno não existe nas empresas da conta. "
                             "O arquivo foi mantido na pasta e nada foi importado dele."));
    EXPECT_EQ(T.Lotes(), QString());
    EXPECT_EQ(T.NaPasta(), QStringList{QStringLiteral("FALHA.RET")});
    T.Grava(QStringLiteral("FALHA.RET"), Retorno(QStringLiteral("11222333000181"), {"GXR" + LsA, "GXR" + LsB, "GXR" + LsC}));
    T.Filtra();
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 2) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Lotes(), QStringLiteral("FALHA.RET:410:3"));
    EXPECT_TRUE(T.NaPasta().isEmpty());
    const QString LsLote = T.Banco("SELECT codretorno FROM gxr.fin_loteretorno WHERE nomearquivo = 'FALHA.RET'");

    // An unprocessed lot chosen: its items shown, the listed file left alone.
    T.Grava(QStringLiteral("NOVO.RET"), Retorno(QStringLiteral("11222333000181"), {"GXR" + LsA}));
    T.Form()->ActionRemoverFiltro->trigger();
    EXPECT_EQ(T.Listados(), QStringList{QStringLiteral("NOVO.RET")});
    T.Form()->edLote->SetEditValue(LsLote);
    T.Filtra();
    EXPECT_EQ(T.Coluna(QStringLiteral("CODTITULOVENCIMENTO")), (QStringList{LsA, LsB, LsC}));
    EXPECT_EQ(T.Lotes(), QStringLiteral("FALHA.RET:410:3"));
    EXPECT_EQ(T.NaPasta(), QStringList{QStringLiteral("NOVO.RET")});
    // The same name again, once the lot is chosen no more: skipped without a word.
    T.Form()->edLote->SetEditValue(QVariant());
    T.Grava(QStringLiteral("FALHA.RET"), Retorno(QStringLiteral("11222333000181"), {"GXR" + LsA}));
    T.Modulo()->ListaArquivos();
    T.Filtra();
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 2) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Lotes(), QStringLiteral("FALHA.RET:410:3,NOVO.RET:410:1"));
    EXPECT_EQ(T.NaPasta(), QStringList{QStringLiteral("FALHA.RET")});
}

}  // namespace
