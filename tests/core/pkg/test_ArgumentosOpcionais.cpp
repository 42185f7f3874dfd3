// The arguments one of the programs does not pass: declared optional, defaulted in the
// database, left out of the call when not given. Each row calls a member without and with
// them and reads what the database kept.
#include "BancoPacotes.h"

#include "Pkgglb.h"

#include <functional>

namespace {

using TArgumentosOpcionais = TBancoPacotes;

// Runs a table of package calls with and without their optional arguments and compares what the
// database holds after each. Every row has a call, a query that reads the result back and the
// expected text. The rows run in order on one session and share the keys filled in by earlier
// inserts, so moving or removing a row changes what later ones find. The recurring rule is that an
// update which leaves an argument out keeps the stored value.
TEST_F(TArgumentosOpcionais, ChamadasComESemOsOpcionais)
{
    TPkgglb G(&Sessao());
    // These start null. An insert row fills in the new key, and the later updates and queries use
    // it.
    QVariant LvSistema, LvVersao, LvMuda, LvItem, LvNovo, LvDicionario;
    struct TCaso {
        const char *sChamada;
        // The call and the reading are stored as functions, so a key is read when its row runs and
        // not while the table is being built.
        std::function<void()> fChamada;
        std::function<QString()> fLeitura;
        // Evaluated while the table is built, before any row runs, so it can depend only on values
        // known by then.
        QString sEsperado;
    };
    // Gives two counts for user 50: all menu entries granted, then those of system 13.
    const QString LsMenus = QStringLiteral("SELECT count(*) || '/' || count(*) FILTER (WHERE m.codsistema = 13) FROM glb_menuusuario w"
                                           " JOIN glb_menu m USING (codmenu) WHERE w.codusuario = 50");
    // WQM's entries: its menu's and its report sub-menus'.
    const int LiWQM = Valor(QStringLiteral("SELECT count(*) FROM glb_menu WHERE codsistema = 13")).toInt();
    // Both places take the same number, because arg replaces every occurrence of %1. After
    // granting only system 13 the two counts must agree, which holds only if the user starts with
    // no entries.
    const QString LsWQM = QStringLiteral("%1/%1").arg(LiWQM);
    // With 100 entries in all and 20 of system 13 this is "100/20". Removing system 13 from the
    // user must then leave "80/0", and removing without a system "0/0".
    const QString LsTodos = Valor(QStringLiteral("SELECT count(*) FROM glb_menu")) + '/' + QString::number(LiWQM);
    // Captures by reference, since LvSistema gets its value only when the first SISTEMACAD row
    // runs. A dash stands for a null category or order.
    auto LSistema = [&] { return Valor("SELECT sigla || ' ' || coalesce(codcategoria::text, '-') || ' ' || coalesce(ordemsistema::text, '-')"
                                       " FROM glb_sistema WHERE codsistema = " + LvSistema.toString()); };
    // Category 3 must exist before the table runs, because a later SISTEMACAD row assigns it to
    // the system.
    G.Categoriasistemacad("I", 3, "Gestão", QVariant(), 1);
    // The system rows show the chain: the insert leaves "SGQ - -", the update with 3 and 5 gives
    // "SGQ 3 5", and the next update without them changes only the code, giving "SGQ2 3 5". The
    // version and change rows then build on that system, which is why the view later shows SGQ2.
    const std::vector<TCaso> LaCasos = {
        {"MENUUSUARIOTUDO(u, 13)", [&] { G.Menuusuariotudo(50, 13); }, [&] { return Valor(LsMenus); }, LsWQM},
        {"MENUUSUARIOTUDO(u)", [&] { G.Menuusuariotudo(50); }, [&] { return Valor(LsMenus); }, LsTodos},
        {"MENUUSUARIONADA(u, 13)", [&] { G.Menuusuarionada(50, 13); }, [&] { return Valor(LsMenus); },
         QString::number(LsTodos.section('/', 0, 0).toInt() - LiWQM) + "/0"},
        {"MENUUSUARIONADA(u)", [&] { G.Menuusuarionada(50); }, [&] { return Valor(LsMenus); }, "0/0"},
        {"SISTEMACAD sem categoria e ordem",
         [&] { G.Sistemacad("I", LvSistema, 1, "sgq", "Gestão da qualidade", "SGQ", "1.0"); }, LSistema, "SGQ - -"},
        {"SISTEMACAD com categoria e ordem",
         [&] { G.Sistemacad("U", LvSistema, 1, "sgq", "Gestão da qualidade", "SGQ", "1.0", 3, 5, 12); }, LSistema, "SGQ 3 5"},
        {"SISTEMACAD sem eles mantém",
         [&] { G.Sistemacad("U", LvSistema, 1, "sgq2", "Gestão da qualidade", "SGQ", "1.0"); }, LSistema, "SGQ2 3 5"},
        {"SISTEMAVERSAOCAD com sistema",
         [&] { G.Sistemaversaocad("I", LvVersao, 2, 0, QDateTime(QDate(2026, 5, 4), QTime(8, 0)), LvSistema); },
         [&] { return Valor("SELECT (codsistema = " + LvSistema.toString() + ")::text FROM glb_sistemaversao"
                            " WHERE idsistemaversao = " + LvVersao.toString()); }, "true"},
        {"SISTEMAVERSAOCAD sem sistema mantém",
         [&] { G.Sistemaversaocad("U", LvVersao, 2, 1, QDateTime(QDate(2026, 5, 4), QTime(8, 0))); },
         [&] { return Valor("SELECT versaominor || ' ' || (codsistema = " + LvSistema.toString() + ")::text FROM glb_sistemaversao"
                            " WHERE idsistemaversao = " + LvVersao.toString()); }, "1 true"},
        {"SISTEMAVERSAOMUDACAD com módulo",
         [&] { G.Sistemaversaomudacad("I", LvMuda, LvVersao, LvItem, QVariant(), "Metas", "Anuais", 1, 1, QVariant(), "Medição"); },
         [&] { return Valor("SELECT sigla || ' ' || modulo || ' ' || item FROM vw_glb_sistemaversaomuda"
                            " WHERE idsistemaversaomuda = " + LvMuda.toString()); }, "SGQ2 Medição 1"},
        {"SISTEMAVERSAOMUDACAD sem módulo mantém",
         [&] { G.Sistemaversaomudacad("U", LvMuda, LvVersao, LvItem, QVariant(), "Metas anuais", "Anuais", 1, 1, QVariant()); },
         [&] { return Valor("SELECT alteracao || ' ' || modulo FROM vw_glb_sistemaversaomuda"
                            " WHERE idsistemaversaomuda = " + LvMuda.toString()); }, "Metas anuais Medição"},
        {"SISTEMAVERSAOMUDACAD sem menu, pelos nomes, como o WQM chama",
         [&] {
             // Written as SQL because the call names its arguments and leaves out the menu. Its
             // returned values are discarded, so the query finds the row by version and text. It
             // gets item 2, as the earlier change already holds item 1 of that version.
             Valor("CALL pkgglb.sistemaversaomudacad(psacao => 'I', piidsistemaversaomuda => NULL, piidsistemaversao => "
                   + LvVersao.toString() + ", piitem => NULL, psmodulo => 'Gestores', psalteracao => 'Fotos',"
                   " psexplicacao => 'Nos relatórios', piboolmostrausuario => 1, piboolmostrati => 0, piconstpmudanca => NULL)");
         },
         [&] { return Valor("SELECT item || ' ' || modulo || ' ' || coalesce(codmenu::text, '-') FROM vw_glb_sistemaversaomuda"
                            " WHERE idsistemaversao = " + LvVersao.toString() + " AND alteracao = 'Fotos'"); }, "2 Gestores -"},
        {"CADFOLLOWUP sem e com PROWID",
         [&] {
             // Both calls pass action "I" with the same variable, and the reading must find two
             // separate rows. They show the same table and key whether or not the last argument is
             // given.
             QVariant LvNota;
             G.Cadfollowup("I", LvNota, 67, 12, 1001, QVariant(), 25, 77, "Sr. João", "Sem rowid");
             G.Cadfollowup("I", LvNota, 67, 12, 1001, QVariant(), 25, 77, "Sr. João", "Com rowid", "AAAxyz");
         },
         [&] { return Valor("SELECT string_agg(texto || ' ' || codtabelasistema || '/' || codpk, ', ' ORDER BY codfollowup)"
                            " FROM glb_followup WHERE codpk = 77"); }, "Sem rowid 1001/77, Com rowid 1001/77"},
        {"SISTEMANOVOITEMCAD sem e com sistema",
         [&] {
             // Inserts without a system and then updates with 13. The query runs only after both,
             // so it shows the updated state.
             G.Sistemanovoitemcad("I", LvNovo, 1, "Medição", "Gráfico", 1, 1, QVariant(), QVariant(), 1, QVariant(), 4);
             G.Sistemanovoitemcad("U", LvNovo, 1, "Medição", "Gráfico anual", 1, 1, QVariant(), QVariant(), 1, QVariant(), 4, 13);
         },
         [&] { return Valor("SELECT descricao || ' ' || codsistema FROM glb_sistemanovoitem WHERE idsistemanovoitem = "
                            + LvNovo.toString()); }, "Gráfico anual 13"},
        {"DICIONARIOCAD com e sem editável",
         [&] {
             // The insert sets the last argument to 1 and the update omits it; the final 1 in the
             // expected text shows that the stored value was kept.
             G.Dicionariocad("I", LvDicionario, QVariant(), 0, 0, 0, "Bancos", "fin_banco", "codbanco", "descbanco", 0, 0, 0, 1);
             G.Dicionariocad("U", LvDicionario, QVariant(), 0, 0, 0, "Bancos do sistema", "fin_banco", "codbanco", "descbanco",
                             0, 0, 0);
         },
         [&] { return Valor("SELECT descricao || ' ' || booleditavel FROM glb_dicionario WHERE coddicionario = "
                            + LvDicionario.toString()); }, "Bancos do sistema 1"},
    };
    for (const TCaso &LCaso : LaCasos) {
        QString LsObtido;
        try {
            LCaso.fChamada();
            LsObtido = LCaso.fLeitura();
        } catch (const std::exception &E) {
            // An exception becomes the obtained text, so it is reported as a mismatch under that
            // row's name and the loop goes on to the next row.
            LsObtido = QStringLiteral("exceção: ") + QString::fromUtf8(E.what());
        }
        EXPECT_EQ(LsObtido, LCaso.sEsperado) << LCaso.sChamada;
    }
}

}  // namespace
