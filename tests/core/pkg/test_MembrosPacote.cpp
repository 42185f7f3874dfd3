// Every member of PKGGLB, PKGFUNCOESDADOS and PKGFIN, and PKGCTCL's users' hierarchy writer,
// through its wrapper, one case each (a few cases call a second member to see the first one's
// effect). The cases run in order on one session; the last check fails when a declared member
// has no case.
#include "BancoPacotes.h"

#include "Pkgctcl.h"
#include "Pkgfin.h"
#include "Pkgfuncoesdados.h"
#include "Pkgglb.h"

#include <functional>
#include <set>

namespace {

using TMembrosPacote = TBancoPacotes;

// The table of cases is built first and nothing in it runs until the loop at the end, top to
// bottom. Each case returns a text that is compared with the expected one. The lambdas capture the
// variables by reference, so later cases see the keys and rows that earlier ones left; moving or
// removing a case can break others further down.
TEST_F(TMembrosPacote, CadaMembroFazOQueONomeDiz)
{
    // The four wrappers share one session. Its user is row 50, the code LOGONGXR returns, which is
    // why many cases read codusuario = 50 without having passed it.
    TPkgglb G(&Sessao());
    TPkgfuncoesdados F(&Sessao());
    TPkgfin Fin(&Sessao());
    TPkgctcl Ctcl(&Sessao());
    // Checks read the tables directly instead of going through the wrapper, so they see what was
    // really stored.
    auto V = [this](const QString &psSQL) { return Valor(psSQL); };
    // Turns a call's outcome into text: the error code and message, or "sem erro" when the code is
    // 0. A refusal can then be joined to the other results of a case and compared in one string.
    auto Erro = [](const std::function<void()> &pAcao) {
        QString LsTexto;
        const int LiCodigo = CodigoDoErro(pAcao, &LsTexto);
        return LiCodigo ? QStringLiteral("%1 %2").arg(LiCodigo).arg(LsTexto) : QStringLiteral("sem erro");
    };
    // USUARIOCAD also creates a database role with this login, and PostgreSQL roles belong to the
    // whole server, so the name is built from the fixture's role instead of being fixed.
    const QString LsBia = FsPapel + QStringLiteral("_bia");
    // Keys handed from case to case. For example, LvBia is set by USUARIOCAD and used by the
    // rights cases, LvTabela by TABELASISTEMACAD for the subject and text links, and LvMuda by
    // SISTEMAVERSAOMUDACAD for SISTEMANOVOITEMBAIXAADD. A failed insert therefore shows up again
    // in the cases that use its key.
    QVariant LvBia, LvTabela, LvSistema, LvVersao, LvMuda, LvItem, LvTexto, LvDicionario, LvDocumento, LvRelatorio;
    // Starts null and is filled with an item number in SISTEMAVERSAOMUDACAD.
    QVariant LvNulo;

    struct TCaso {
        // Must be spelled as in the wrapper's Membros() list, capitals included, because the last
        // check compares the two exactly.
        const char *sMembro;
        // Makes the calls and returns what they left behind as one text, often several values
        // joined without a separator.
        std::function<QString()> fChamada;
        QString sEsperado;
    };
    const std::vector<TCaso> LaCasos = {
        // users, groups, rights
        {"USUARIOCAD", [&] {
             // The insert writes the new code into LvBia, and the update finds the user by it. The
             // name comes back in capitals, the job from the update, and the role count of 1 shows
             // that the update created no second role.
             G.Usuariocad("I", LvBia, "Beatriz Souza", LsBia, 31, "Bia", "bia@exemplo.com.br", 1, "Analista", 81, 2);
             G.Usuariocad("U", LvBia, "Beatriz Souza Lima", LsBia, 31, "Bia", "bia@exemplo.com.br", 1, "Gerente", 81, 2);
             return V(QStringLiteral("SELECT nome || '/' || funcao || '/' || (SELECT count(*) FROM pg_roles"
                                     " WHERE rolname = login) FROM glb_usuario WHERE codusuario = %1").arg(LvBia.toInt()));
         }, "BEATRIZ SOUZA LIMA/Gerente/1"},
        {"USUARIOGRUPOCAD", [&] {
             // Puts the new user in group 10, which later cases on inherited rights rely on. The
             // second call passes the user's own code as the group, which is refused; that code
             // varies between runs, so it is replaced by <bia> before the comparison.
             G.Usuariogrupocad("I", 10, LvBia);
             return V(QStringLiteral("SELECT count(*)::text FROM glb_relusuariogrupo WHERE codgrupo = 10 AND codusuario = %1")
                          .arg(LvBia.toInt())) + " " +
                    Erro([&] { G.Usuariogrupocad("I", LvBia, 1); }).replace(LvBia.toString(), "<bia>");
         }, "1 20201 Grupo <bia> não encontrado."},
        {"USUARIOSENHAPADRAO", [&] {
             // The new provisional password is left in a session setting. Being random, it is
             // checked by its form, fourteen letters or digits, and the user's conssenhapadrao
             // turns 1.
             G.Usuariosenhapadrao(LvBia);
             return V("SELECT (current_setting('kova.senhaprovisoria') ~ '^[A-Za-z0-9]{14}$')::text") + " " +
                    V(QStringLiteral("SELECT conssenhapadrao::text FROM glb_usuario WHERE codusuario = %1").arg(LvBia.toInt()));
         }, "true 1"},
        {"USUARIOSENHAMUDAR", [&] {
             // Takes no user, so it acts on the session's own row, 50, and conssenhapadrao drops
             // to 0. An empty password is refused.
             G.Usuariosenhamudar("uma senha nova");
             return V("SELECT conssenhapadrao::text FROM glb_usuario WHERE codusuario = 50") + " " +
                    Erro([&] { G.Usuariosenhamudar(""); });
         }, "0 20201 Informe a nova senha."},
        {"CADEMPRESA", [&] {
             // The insert fills the rowid, and the update goes through it: the same row moves from
             // company 3 to company 4. KVACESSOMENU later counts on Bia having company 4.
             QVariant LvRowId;
             G.Cadempresa("I", LvRowId, 3, LvBia, "Matriz");
             const QString LsAntes = V("SELECT count(*)::text FROM glb_relusuarioempresa WHERE rowid = '" + LvRowId.toString() + "'");
             G.Cadempresa("U", LvRowId, 4, LvBia, "Filial");
             const QString LsDepois = V("SELECT codempresa::text FROM glb_relusuarioempresa WHERE rowid = '" + LvRowId.toString() + "'");
             return LsAntes + " " + LsDepois;
         }, "1 4"},
        {"CADLOCALESTOQUE", [&] {
             // The second delete uses the same rowid, already gone, and has to be refused instead
             // of passing silently.
             QVariant LvRowId;
             G.Cadlocalestoque("I", LvRowId, 5, LvBia, "Almoxarifado");
             G.Cadlocalestoque("D", LvRowId, 5, LvBia, "Almoxarifado");
             return V(QStringLiteral("SELECT count(*)::text FROM glb_relusuariolocalest WHERE codusuario = %1").arg(LvBia.toInt())) +
                    " " + Erro([&] { G.Cadlocalestoque("D", LvRowId, 5, LvBia, QVariant()); });
         }, "0 20201 Local de estoque do usuário não encontrado."},
        {"CADOPERACAO", [&] {
             QVariant LvRowId;
             // The row is looked up by the returned rowid, so this checks both the key that came
             // back and the stored operation.
             G.Cadoperacao("I", LvRowId, 8, LvBia, "Entrada");
             return V("SELECT codoperacao::text FROM glb_relusuariooperacao WHERE rowid = '" + LvRowId.toString() + "'");
         }, "8"},
        {"MENUCAD", [&] {
             QVariant LvMenu;
             G.Menucad("I", LvMenu, 2, 3, 55, 1, "Departamentos", QVariant(), "TdmGXR_Depto", 0, 0, 0, QVariant(), 0);
             // Changes the four columns read below: consativo 0, boolacessorestrito 1,
             // idimageminterna 4 and boolpoderepetir 1, hence "0141".
             G.Menucad("U", LvMenu, 2, 3, 55, 0, "Departamentos", QVariant(), "TdmGXR_Depto", 1, 0, 0, 4, 1);
             const QString LsLinha = V(QStringLiteral("SELECT format('%s%s%s%s', consativo, boolacessorestrito, idimageminterna, boolpoderepetir)"
                                                      " FROM glb_menu WHERE codmenu = %1").arg(LvMenu.toInt()));
             // Menu 1 has items below it, so its delete is refused. The {} arguments are empty
             // values: for this action the key is enough.
             QVariant LvPai = 1;
             return LsLinha + " " + Erro([&] { G.Menucad("D", LvPai, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}); });
         }, "0141 20201 O menu possui itens subordinados e não pode ser excluído."},
        {"MENUUSUARIODEF", [&] {
             // The last argument switches the right on or off. The result joins two counts, 1
             // after granting and 0 after withdrawing, so "10" is not ten.
             G.Menuusuariodef(LvBia, 3, 1);
             const QString LsCom = V(QStringLiteral("SELECT count(*)::text FROM glb_menuusuario WHERE codusuario = %1").arg(LvBia.toInt()));
             G.Menuusuariodef(LvBia, 3, 0);
             return LsCom + V(QStringLiteral("SELECT count(*)::text FROM glb_menuusuario WHERE codusuario = %1").arg(LvBia.toInt()));
         }, "10"},
        {"MENUUSUARIOTUDO", [&] {
             // The number of rights is compared with the size of glb_menu, not with a constant,
             // because earlier cases add menus.
             G.Menuusuariotudo(LvBia);
             return V(QStringLiteral("SELECT ((SELECT count(*) FROM glb_menuusuario WHERE codusuario = %1)"
                                     " = (SELECT count(*) FROM glb_menu))::text").arg(LvBia.toInt()));
         }, "true"},
        {"MENUUSUARIONADA", [&] {
             // Removes the user's own rights. Group rights sit in the same table under the group's
             // code, so the result is 0 for Bia followed by 15 for group 10: "015".
             G.Menuusuarionada(LvBia);
             // the rights of the user's group stay (three of GXR's menu, twelve of WQM's)
             return V(QStringLiteral("SELECT count(*)::text FROM glb_menuusuario WHERE codusuario = %1").arg(LvBia.toInt())) +
                    V("SELECT count(*)::text FROM glb_menuusuario WHERE codusuario = 10");
         }, "015"},
        {"CADMENU", [&] {
             QVariant LvMenu;
             // Sequence 21 is free in application 13 for the first call and taken for the second,
             // which is refused although its name and other values differ.
             G.Cadmenu("I", LvMenu, 101, 13, 21, 5, 55, 1, "Metas", QVariant());
             return V("SELECT descrmenu || ' ' || codsistema || ' ' || sequencia FROM glb_menu WHERE codmenu = " + LvMenu.toString())
                    + " " + Erro([&] { QVariant LvOutro; G.Cadmenu("I", LvOutro, 101, 13, 21, 6, 55, 1, "Outra", QVariant()); });
         }, "Metas 13 21 20201 A sequência 21 já existe nesta aplicação."},
        {"INDENTARNOMEMENU", [&] {
             // The indent is level times width: level 2 with width 2 gives four spaces. A null
             // level gives none.
             return "[" + G.Indentarnomemenu("Usuários", 2, 2).toString() + "][" + G.Indentarnomemenu("Raiz", QVariant(), 2).toString()
                    + "]";
         }, "[    Usuários][Raiz]"},
        {"NOMECOMPLETOMENUHINT", [&] { return G.Nomecompletomenuhint("Usuários", 2, "0001.0001.0001", 2).toString(); },
         "Administração\n  Cadastros\n    Usuários [0001.0001.0001]"},
        {"MENUUSUARIOINICIAR", [&] {
             // Sets the flag for the session's user, row 50, on menu 3; the next case starts from
             // this 1.
             G.Menuusuarioiniciar(3, 1);
             return V("SELECT booliniciar::text FROM glb_usuariomenu WHERE codusuario = 50 AND codmenu = 3");
         }, "1"},
        {"MENUUSUARIORAPIDO", [&] {
             // Both flags live in one row per user and menu. Turning booliniciar off afterwards
             // must leave boolrapido on, so the pair reads "01".
             G.Menuusuariorapido(3, 1);
             G.Menuusuarioiniciar(3, 0);
             return V("SELECT booliniciar || '' || boolrapido FROM glb_usuariomenu WHERE codusuario = 50 AND codmenu = 3");
         }, "01"},
        {"NOMECOMPLETOMENU", [&] {
             // The last argument sets the direction: 1 writes the path from the root down with
             // ">", 0 from the item up with "<".
             return G.Nomecompletomenu("Usuários", 2, 1).toString() + " | " + G.Nomecompletomenu("Usuários", 2, 0).toString();
         }, "Administração > Cadastros > Usuários | Usuários < Cadastros < Administração"},
        {"ORDEMMENU", [&] { return G.Ordemmenu(4, 2, 12).toString(); }, "0001.0001.0012"},
        {"LOGONGXR", [&] {
             // The call has sixteen output parameters; only the first two, the user's code and
             // name, are compared.
             QVariant C, N, a, b, c, d, e, f, g, h, i, j, k, l, m, n;
             G.Logongxr(C, N, a, b, c, d, e, f, g, h, i, j, k, l, m, n);
             return C.toString() + " " + N.toString();
         }, "50 ANA ADMINISTRADORA"},
        {"LOGOFFGXR", [&] {
             // Saves the user's preferences on leaving. The last three are read back joined:
             // 300000, 1 and 0 give "30000010".
             G.Logoffgxr("3;4", 1, 300000, 1, 0);
             return V("SELECT menuacessorapido || ' ' || boolpendencias || ' ' || intervalo || usacorretor || usaautocorrecao"
                      " FROM glb_usuario WHERE codusuario = 50");
         }, "3;4 1 30000010"},
        // settings, constants, departments, companies
        {"CONFIGCAD", [&] {
             // Section and key are stored as one name in capitals, so "Geral" and "Sap" become
             // GERAL_SAP. The update goes by the id that the insert returned.
             QVariant LvId;
             G.Configcad("I", LvId, "Geral", "Sap", "S");
             G.Configcad("U", LvId, "Geral", "Sap", "N");
             return V(QStringLiteral("SELECT secaochave || '=' || valorchave FROM glb_config WHERE idconfig = %1").arg(LvId.toInt()));
         }, "GERAL_SAP=N"},
        {"CONSTANTEGRUPOCAD", [&] {
             // Group 4 still has constants, so the delete is refused and the group stays; the next
             // case adds a constant to it.
             QVariant LvGrupo = 4;
             return Erro([&] { G.Constantegrupocad("D", LvGrupo, QVariant()); });
         }, "20201 O grupo possui constantes e não pode ser excluído."},
        {"CONSTANTECAD", [&] {
             QVariant LvConstante;
             G.Constantecad("I", LvConstante, 4, "DEM", "Demitido", "Desligado da empresa", 1);
             // A null explanation clears the stored one, where some other members keep the old
             // value. The query shows it as "-", hence "Desligado0-".
             G.Constantecad("U", LvConstante, 4, "DEM", "Desligado", QVariant(), 0);
             const QString LsLinha = V(QStringLiteral("SELECT descricao || boolativo || coalesce(explicacao, '-')"
                                                      " FROM glb_constante WHERE codconstante = %1").arg(LvConstante.toInt()));
             // The count after the delete is appended to the earlier reading, so one string covers
             // the update and the removal.
             G.Constantecad("D", LvConstante, {}, {}, {}, {}, {});
             return LsLinha + " " + V(QStringLiteral("SELECT count(*)::text FROM glb_constante WHERE codconstante = %1").arg(LvConstante.toInt()));
         }, "Desligado0- 0"},
        {"DEPTOCAD", [&] {
             QVariant LvDepto;
             // Inserts and deletes through the same variable, since the delete needs nothing but
             // the key.
             G.Deptocad("I", LvDepto, "Compras", "COM");
             G.Deptocad("D", LvDepto, {}, {});
             return V(QStringLiteral("SELECT count(*)::text FROM glb_depto WHERE coddepto = %1").arg(LvDepto.toInt()));
         }, "0"},
        {"EMPRESAGRUPOCAD", [&] {
             QVariant LvGrupo;
             // The code is assigned by the insert, and the query uses it to read back exactly this
             // group.
             G.Empresagrupocad("I", LvGrupo, "Grupo Sul");
             return V(QStringLiteral("SELECT descrgrupo FROM glb_empresagrupo WHERE codempresagrupo = %1").arg(LvGrupo.toInt()));
         }, "Grupo Sul"},
        {"GRUPOECONOMICOCAD", [&] {
             QVariant LvGrupo;
             G.Grupoeconomicocad("I", LvGrupo, "Holding", "controladora", 1);
             // The update changes the description and turns the last flag off, so "Holding SA" is
             // followed by 0.
             G.Grupoeconomicocad("U", LvGrupo, "Holding SA", "controladora", 0);
             return V(QStringLiteral("SELECT descricao || boolativo FROM glb_grupoeconomico WHERE codgrupoeconomico = %1").arg(LvGrupo.toInt()));
         }, "Holding SA0"},
        {"EMPRESAPARAMSROCAD", [&] {
             // Here the key is the company itself, chosen by the caller and not generated.
             QVariant LvEmpresa = 3;
             G.Empresaparamsrocad("I", LvEmpresa, 5, 2, 10, 301, 302, 77, 1.5, 99.25);
             const QString LsLinha = V("SELECT diasmpltatraso || ' ' || ftlimitemax FROM glb_empresaparamsro WHERE idempresa = 3");
             // The last two values are the minimum and maximum limits. The insert's 1.5 and 99.25
             // are in order; 9 and 1 are not, so the update is refused.
             return LsLinha + " " + Erro([&] { G.Empresaparamsrocad("U", LvEmpresa, 5, 2, 10, 301, 302, 77, 9, 1); });
         }, "5 99.2500 20201 O limite mínimo não pode ser maior que o máximo."},
        {"ESTADOCIDADECAD", [&] {
             QVariant LvCidade = 3550308;
             // There is no action letter: the call sets the tax data of the city named by the key.
             // The query casts the rate to two decimals so that 5 reads as "5.00".
             G.Estadocidadecad(LvCidade, 1, 0, 5, QDate(2024, 1, 1), "LC 116");
             return V("SELECT aliquotamaxima::numeric(5,2) || ' ' || observacaoiss FROM glb_estadocidade WHERE codestadocidade = 3550308");
         }, "5.00 LC 116"},
        // dictionary
        {"TABELASISTEMACAD", [&] {
             // The name is stored in capitals. LvTabela is used again by the subject, text and
             // KVCODTABELASISTEMA cases.
             G.Tabelasistemacad("I", LvTabela, "glb_depto");
             return V(QStringLiteral("SELECT tabela FROM glb_tabelasistema WHERE codtabelasistema = %1").arg(LvTabela.toInt()));
         }, "GLB_DEPTO"},
        {"DICIONARIOADD", [&] {
             // Creates the entry together with one item per column of the table, four in this
             // case, with ROWID last.
             G.Dicionarioadd("GLB_DEPTO", "glb_depto", "CodDepto", "DescrDepto", "Departamentos", 0, 0);
             // The call returns no key, so the entry's code is read back here for the dictionary
             // cases that follow.
             LvDicionario = V("SELECT coddicionario::text FROM glb_dicionario WHERE nometabela = 'GLB_DEPTO'");
             return V("SELECT string_agg(nomecoluna, ',' ORDER BY coditem) FROM glb_dicionariocampo"
                      " WHERE coddicionario = " + LvDicionario.toString());
         }, "CODDEPTO,DESCRDEPTO,APELIDO,ROWID"},
        {"DICIONARIOITEMCAD", [&] {
             // Only a column of the entry's table is accepted; a removed one comes back after the last.
             QVariant LvCampo = V("SELECT iddicionariocampo::text FROM glb_dicionariocampo WHERE nomecoluna = 'APELIDO'"
                                  " AND coddicionario = " + LvDicionario.toString());
             // APELIDO is removed from its third place, then added again in lower case. The last
             // item is number 4, so it returns as 5 with its name in capitals: "5APELIDO".
             G.Dicionarioitemcad("D", LvCampo, LvDicionario, {}, {}, {}, "APELIDO", {}, {}, {});
             const QString LsRecusa = Erro([&] {
                 QVariant LvNovo;
                 G.Dicionarioitemcad("I", LvNovo, LvDicionario, QVariant(), 1, "Antiga", "COLUNA_VELHA", 1, 80, QVariant());
             });
             G.Dicionarioitemcad("I", LvCampo, LvDicionario, QVariant(), 0, "Sigla", "apelido", 1, 80, QVariant());
             // Keeps the part before the first blank, the error code, so that the wording of the
             // refusal is not compared.
             return LsRecusa.section(u' ', 0, 0) + u' '
                    + V("SELECT coditem || nomecoluna FROM glb_dicionariocampo WHERE iddicionariocampo = " + LvCampo.toString());
         }, "20201 5APELIDO"},
        {"DICIONARIOITEMAJUSTA", [&] {
             // The entry already holds its four columns, so a run that added them again would give
             // more than 4.
             G.Dicionarioitemajusta(LvDicionario);    // every column of the table, once
             return V("SELECT count(*)::text FROM glb_dicionariocampo WHERE coddicionario = " + LvDicionario.toString());
         }, "4"},
        {"DICIONARIOCAD", [&] {
             // The three flags read back are consusarowid, consmostralog and booleditavel, each 1.
             // The log cases further down rely on this entry and its description.
             G.Dicionariocad("U", LvDicionario, QVariant(), 0, 0, 1, "Departamentos da empresa", "glb_depto", "coddepto",
                             "descrdepto", 1, 0, 0, 1);
             return V("SELECT descricao || consusarowid || consmostralog || booleditavel FROM glb_dicionario"
                      " WHERE coddicionario = " + LvDicionario.toString());
         }, "Departamentos da empresa111"},
        // documents and notes
        {"DOCUMENTOCAD", [&] {
             // The length is given explicitly because the content has a zero byte, where a C
             // string would end. The size goes in as null and is still stored as 6.
             G.Documentocad("I", LvDocumento, QDate(2026, 1, 1), QDate(2025, 1, 1), "Contrato", "contrato.pdf", 65,
                            QByteArray("%PDF\x00\x01", 6), QVariant());
             // An empty content with size 0 means "leave the file alone": the description changes,
             // while the six bytes and their size stay.
             G.Documentocad("U", LvDocumento, QDate(2026, 1, 1), QDate(2025, 1, 1), "Contrato assinado", "contrato.pdf", 65,
                            QByteArray(), 0);
             return V("SELECT descrdocumento || ' ' || encode(conteudo, 'hex') || ' ' || tamanhobytes FROM glb_documento"
                      " WHERE coddocumento = " + LvDocumento.toString());
         }, "Contrato assinado 255044460001 6"},
        {"DOCUMENTORELCAD", [&] {
             QVariant LvAnexo;
             G.Documentorelcad("I", LvAnexo, QVariant(), QVariant(), "Foto", "foto.png", 1001, 55, 65, QByteArray("PNG"), 3);
             // As with DOCUMENTOCAD, the update's empty content keeps the stored file, so "PNG" is
             // still there beside the new description.
             G.Documentorelcad("U", LvAnexo, QVariant(), QVariant(), "Foto da fachada", "foto.png", 1001, 55, 65, QByteArray(), 0);
             const QString LsLinha = V("SELECT descrdocumento || ' ' || convert_from(conteudo, 'UTF8') FROM glb_documento"
                                       " WHERE coddocumento = " + LvAnexo.toString());
             // The delete also gets 1001 and 55, the values the attachment was inserted with, and
             // the document row itself has to disappear.
             G.Documentorelcad("D", LvAnexo, {}, {}, {}, {}, 1001, 55, {}, {}, {});
             return LsLinha + " " + V("SELECT count(*)::text FROM glb_documento WHERE coddocumento = " + LvAnexo.toString());
         }, "Foto da fachada PNG 0"},
        {"DOCUMENTOTRANSFAWS", [&] {
             // Works on the document from DOCUMENTOCAD: conslocalgravacao becomes 66 and the
             // content is emptied, shown as "-".
             G.Documentotransfaws(LvDocumento);
             return V("SELECT conslocalgravacao || coalesce(encode(conteudo, 'hex'), '-') FROM glb_documento"
                      " WHERE coddocumento = " + LvDocumento.toString());
         }, "66-"},
        {"CADFOLLOWUP", [&] {
             QVariant LvNota;
             // No argument holds the author; the stored user 50 comes from the session. Notes
             // cannot be changed afterwards, so the update is refused.
             G.Cadfollowup("I", LvNota, 67, 12, 1001, QVariant(), 25, 55, "Sr. João", "Pediu proposta");
             return V("SELECT codusuario || ' ' || texto FROM glb_followup WHERE codfollowup = " + LvNota.toString()) + " " +
                    Erro([&] { G.Cadfollowup("U", LvNota, {}, {}, {}, {}, {}, {}, {}, "x"); });
         }, "50 Pediu proposta 20201 Anotações de acompanhamento só podem ser incluídas."},
        // holidays and working days
        {"FERIADOCAD", [&] {
             QVariant LvFeriado;
             // 21 November 2025 is a Friday, so nothing but the new holiday can make it a
             // non-working day.
             G.Feriadocad("I", LvFeriado, 0, QVariant(), "Ponte", QDate(2025, 11, 21), 0);
             return G.Diautil(QDate(2025, 11, 21), {}, {}, {}).toString();
         }, "false"},
        {"FERIADOESTADOCAD", [&] {
             QVariant LvFeriado = 10;    // the SP state holiday
             // Links the holiday to state 31, the value then passed to Diautil. 9 July 2025 is a
             // Wednesday, so the weekend plays no part.
             G.Feriadoestadocad("I", LvFeriado, 31);
             return G.Diautil(QDate(2025, 7, 9), {}, 31, {}).toString();
         }, "false"},
        {"FERIADOCIDADECAD", [&] {
             G.Feriadocidadecad("I", 11, 3509502);
             // 27 January 2025 is an ordinary Monday and counts as a working day. The holiday is
             // checked in 2027 because 25 January falls on a Monday then; in 2025 it is a
             // Saturday, which would prove nothing.
             return G.Diautil(QDate(2025, 1, 27), 3509502, {}, {}).toString() + " " +
                    G.Diautil(QDate(2027, 1, 25), 3509502, {}, {}).toString();
         }, "true false"},
        {"FERIADOADD", [&] {
             // The holiday is dated 2000 and yet holds in 2025, so it repeats yearly. State and
             // city go in by name, while the check uses the city's code. 12 December 2025 is a
             // Friday.
             G.Feriadoadd(QVariant(), "Aniversário de BH", QDate(2000, 12, 12), 1, "Minas Gerais", "Belo Horizonte");
             return G.Diautil(QDate(2025, 12, 12), 3106200, {}, {}).toString();
         }, "false"},
        {"GERARFERIADOSMOVEIS", [&] {
             // Easter 2031 falls on 13 April. From it come the Monday and Tuesday of Carnival (24
             // and 25 February), Good Friday (11 April) and Corpus Christi (12 June). The FERIADO
             // case that follows asks for that Good Friday, so it needs this one to have run.
             G.Gerarferiadosmoveis(2031);
             return V("SELECT string_agg(to_char(dhferiado, 'DD/MM'), ' ' ORDER BY dhferiado) FROM glb_feriado"
                      " WHERE consautomatico = 1 AND extract(year FROM dhferiado) = 2031");
         }, "24/02 25/02 11/04 12/06"},
        {"FERIADO", [&] { return G.Feriado(QDate(2031, 4, 11), {}, {}, {}).isNull() ? "nulo" : "feriado"; }, "feriado"},
        {"EFIMDESEMANA", [&] { return G.Efimdesemana(QDate(2025, 1, 5), {}).toString(); }, "true"},
        {"DIAUTIL", [&] { return G.Diautil(QDate(2025, 1, 2), {}, {}, {}).toString(); }, "true"},
        {"DIAUTILANTERIOR", [&] {
             // 1 January is a holiday, so the search goes back one day, to Tuesday 31 December.
             return G.Diautilanterior(QDate(2025, 1, 1), {}, {}).toDate().toString(Qt::ISODate);
         }, "2024-12-31"},
        {"DIAUTILPOSTERIOR", [&] {
             // 28 December 2024 is a Saturday; the search skips Sunday and stops on Monday the
             // 30th.
             return G.Diautilposterior(QDate(2024, 12, 28), {}, {}).toDate().toString(Qt::ISODate);
         }, "2024-12-30"},
        {"DIAUTILMAISPROXIMO", [&] {
             // A tie: 31 December and 2 January are both working days one day away from the
             // holiday, and the later one wins.
             return G.Diautilmaisproximo(QDate(2025, 1, 1), {}, {}).toDate().toString(Qt::ISODate);
         }, "2025-01-02"},
        {"ENESIMODIAUTIL", [&] {
             // The starting Friday is not counted: Monday 30 December is the first, Tuesday 31 the
             // second, 1 January is skipped, and Thursday 2 January is the third.
             return G.Enesimodiautil(3, QDate(2024, 12, 27), {}, {}, {}).toDate().toString(Qt::ISODate);
         }, "2025-01-02"},
        // letters, reports, backups
        {"MODELOCARTACAD", [&] {
             QVariant LvModelo;
             G.Modelocartacad("I", LvModelo, "Cobrança", 501, 1, "<p>Olá #nome#</p>", "<p>corpo</p>", "<p>fim</p>", "Aviso",
                              "smtp.exemplo.com.br", "cobranca", "segredo-smtp", "retorno@exemplo.com.br");
             // The update passes a null password, which keeps the stored one; a form can therefore
             // save a letter without knowing it.
             G.Modelocartacad("U", LvModelo, "Cobrança mensal", 501, 1, "<p>Olá #nome#</p>", "<p>corpo</p>", "<p>fim</p>",
                              "Aviso", "smtp.exemplo.com.br", "cobranca", QVariant(), "retorno@exemplo.com.br");
             return V("SELECT descmodelocarta || ' ' || senhasmtp FROM glb_modelocarta WHERE idmodelocarta = " + LvModelo.toString());
         }, "Cobrança mensal segredo-smtp"},
        {"RELATORIOCAD", [&] {
             // Leaves its key in LvRelatorio for the next two cases. The final 1 in the expected
             // text is boolativo.
             G.Relatoriocad("I", LvRelatorio, 1, "Vendas por mês", QDate(2025, 3, 1));
             return V("SELECT descrrelatorio || boolativo FROM glb_relatorio WHERE codrelatorio = " + LvRelatorio.toString());
         }, "Vendas por mês1"},
        {"RELATORIODUPLICA", [&] {
             // The copy gets its own code, higher than the original's, and " (cópia)" after the
             // name. Ordering by code makes the joined text predictable.
             G.Relatorioduplica(LvRelatorio);
             return V("SELECT string_agg(descrrelatorio, '|' ORDER BY codrelatorio) FROM glb_relatorio "
                      "WHERE descrrelatorio LIKE 'Vendas%'");
         }, "Vendas por mês|Vendas por mês (cópia)"},
        {"RELATORIOSITUACAO", [&] {
             // LvRelatorio still points to the original report, which is switched off here, not to
             // the copy.
             G.Relatoriosituacao(LvRelatorio, 0);
             return V("SELECT boolativo::text FROM glb_relatorio WHERE codrelatorio = " + LvRelatorio.toString());
         }, "0"},
        {"BACKUPCAD", [&] {
             // The author is not passed: codusuario 50 is filled in from the session.
             G.Backupcad("Cópia diária", "/copias/gxr_20250101.dump");
             return V("SELECT arquivo || ' ' || codusuario FROM glb_backup");
         }, "/copias/gxr_20250101.dump 50"},
        // applications, releases, planned items, texts
        {"CATEGORIASISTEMACAD", [&] {
             // Category 40 is a code chosen by the caller, so it goes in as a plain value and
             // nothing has to come back.
             G.Categoriasistemacad("I", 40, "Gestão", 7, 2);
             G.Categoriasistemacad("U", 40, "Gestão e qualidade", 7, 2);
             return V("SELECT desccategoria || ' ' || ordem FROM glb_categoriasistema WHERE codcategoria = 40");
         }, "Gestão e qualidade 2"},
        {"SISTEMACAD", [&] {
             // "sgq" is stored in capitals. LvSistema serves the next two cases, and
             // KVUSUARIOGRUPOSISTEMA finds the application by this abbreviation.
             G.Sistemacad("I", LvSistema, 1, "sgq", "Gestão da qualidade", "SGQ", "1.0.0.0");
             return V("SELECT sigla || ' ' || versaominima FROM glb_sistema WHERE codsistema = " + LvSistema.toString());
         }, "SGQ 1.0.0.0"},
        {"CADAJUDA", [&] {
             QVariant LvRowId, LvAjuda;
             // Two keys come back, the rowid and the help code. The query demands both at once, so
             // it finds nothing unless they belong to the same row.
             G.Cadajuda("I", LvRowId, LvAjuda, LvSistema, 911, "1.0", "Primeiros passos", "passos.pdf");
             return V("SELECT descrajuda || ' ' || arquivoorigem FROM glb_ajuda WHERE rowid = '" + LvRowId.toString()
                      + "' AND codajuda = " + LvAjuda.toString());
         }, "Primeiros passos passos.pdf"},
        {"SISTEMASITUACAO", [&] {
             // On, off and on again must end in a single active row, not one row per call: count 1
             // and consativo 1 give "11". This also gives group 10 the application that
             // KVUSUARIOGRUPOSISTEMA asks about.
             G.Sistemasituacao(LvSistema, 10, 1);
             G.Sistemasituacao(LvSistema, 10, 0);
             G.Sistemasituacao(LvSistema, 10, 1);
             return V("SELECT count(*) || '' || max(consativo) FROM glb_sistemagrupo WHERE codsistema = " + LvSistema.toString());
         }, "11"},
        {"BANCOCAD", [&] {
             QVariant LvBanco;
             // The logo's length is explicit and its bytes are compared in hexadecimal, since they
             // are not valid text. The bank number must have three digits, so the update with "99"
             // is refused.
             G.Bancocad("I", LvBanco, 1, "Banco do Exemplo", "EXEMPLO", "999", "9", 1, 0, 1, 0, QByteArray("\x89PNG", 4));
             return V("SELECT numero || ' ' || boolhomologadocnabcob240 || boolhomologadocnabpagto || ' ' || encode(logo, 'hex')"
                      " FROM fin_banco WHERE codbanco = " + LvBanco.toString())
                    + " " + Erro([&] { G.Bancocad("U", LvBanco, 1, "Banco do Exemplo", "EXEMPLO", "99", "9", 0, 0, 0, 0, QVariant()); });
         }, "999 11 89504e47 20201 O número do banco tem três algarismos."},
        {"CADFOLLOWUPASSUNTO", [&] {
             QVariant LvRowId, LvAssunto;
             // Creates a subject and then links it to the table from TABELASISTEMACAD. The link's
             // rowid cannot be predicted, so the case checks just that one came back.
             G.Cadfollowupassunto("I", LvRowId, LvAssunto, 0, 26, "Cobrança");
             QVariant LvRel;
             G.Cadfollowupassuntoreltabsist("I", LvRel, LvAssunto, LvTabela);
             return V("SELECT a.descrassunto || ' ' || count(r.*) FROM glb_followupassunto a LEFT JOIN glb_followupassuntoreltabsist r"
                      " USING (codfollowupassunto) WHERE a.rowid = '" + LvRowId.toString() + "' GROUP BY a.descrassunto")
                    + " " + (LvRel.toString().isEmpty() ? "sem rowid" : "com rowid");
         }, "Cobrança 1 com rowid"},
        {"CADFOLLOWUPASSUNTORELTABSIST", [&] {
             QVariant LvRowId;
             // The subject's code was local to the previous case, so the newest one is fetched
             // again. The rowid is null: the delete finds the link by subject and table.
             const QString LsAssunto = V("SELECT max(codfollowupassunto)::text FROM glb_followupassunto");
             G.Cadfollowupassuntoreltabsist("D", LvRowId, LsAssunto, LvTabela);
             return V("SELECT count(*)::text FROM glb_followupassuntoreltabsist WHERE codfollowupassunto = " + LsAssunto);
         }, "0"},
        {"CALCADCNOTURNO", [&] {
             // 20:00 to 06:00 in the night from 22 to 5: seven hours; 23:30 to 01:00 (the next day): one and a half.
             return G.Calcadcnoturno(QDateTime(QDate(2026, 3, 2), QTime(20, 0)), QDateTime(QDate(2026, 3, 3), QTime(6, 0)), 22, 5)
                        .toString() + " " +
                    G.Calcadcnoturno(QDateTime(QDate(2026, 3, 2), QTime(23, 30)), QDateTime(QDate(2026, 3, 2), QTime(1, 0)), 22, 5)
                        .toString() + " " +
                    G.Calcadcnoturno(QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QDateTime(QDate(2026, 3, 2), QTime(17, 0)), 22, 5)
                        .toString();
         }, "7 1.5 0"},
        {"SISTEMAVERSAOCAD", [&] {
             // LvVersao is the release that the next case attaches its changes to.
             G.Sistemaversaocad("I", LvVersao, 3, 14, QDateTime(QDate(2025, 2, 1), QTime(18, 30)));
             return V("SELECT versaomajor || '.' || versaominor || ' ' || to_char(dhlancamento, 'DD/MM/YYYY HH24:MI')"
                      " FROM glb_sistemaversao WHERE idsistemaversao = " + LvVersao.toString());
         }, "3.14 01/02/2025 18:30"},
        {"SISTEMAVERSAOMUDACAD", [&] {
             QVariant LvPrimeiro;
             // Both changes arrive with a null item number and are numbered in order within the
             // release, 1 and 2, hence "12". The 3000 characters show that a long explanation is
             // stored whole.
             G.Sistemaversaomudacad("I", LvPrimeiro, LvVersao, LvNulo, 3, "Nova tela", QString(3000, QLatin1Char('x')), 1, 0, 10);
             QVariant LvItemSegundo;
             // LvMuda keeps the second change for SISTEMANOVOITEMBAIXAADD, which ties a planned
             // item to it.
             G.Sistemaversaomudacad("I", LvMuda, LvVersao, LvItemSegundo, QVariant(), "Correção", "Detalhe", 0, 1, 18);
             return LvNulo.toString() + LvItemSegundo.toString() + " " +
                    V("SELECT length(explicacao)::text FROM glb_sistemaversaomuda WHERE idsistemaversaomuda = " + LvPrimeiro.toString());
         }, "12 3000"},
        {"SISTEMANOVOITEMCAD", [&] {
             // The 12.5 hours come back as "12.50", with the column's two decimals.
             G.Sistemanovoitemcad("I", LvItem, 13, "Financeiro", "Conciliação automática", 1, 1, 10, "ana@exemplo.com.br", 2,
                                  QDate(2025, 6, 30), 12.5);
             return V("SELECT modulo || ' ' || horasprevistas FROM glb_sistemanovoitem WHERE idsistemanovoitem = " + LvItem.toString());
         }, "Financeiro 12.50"},
        {"SISTEMANOVOITEMBAIXAADD", [&] {
             // Records 3.25 hours on the planned item against the change from
             // SISTEMAVERSAOMUDACAD, so it needs the keys from both earlier cases.
             G.Sistemanovoitembaixaadd(LvItem, LvMuda, 3.25);
             return V("SELECT tempo::text FROM glb_sistemanovoitembaixa WHERE idsistemanovoitem = " + LvItem.toString());
         }, "3.25"},
        {"TEXTOCAD", [&] {
             // The opening text has 16 characters and the filler 5000, so 5016. PostgreSQL's
             // length counts characters: in UTF-8 bytes, ç and ã would bring it to 5018.
             G.Textocad("I", LvTexto, "Proposta padrão", 1, 0, "Proposta", QStringLiteral("Texto longo ção ") + QString(5000, 'a'),
                        QVariant(), QVariant());
             return V("SELECT length(texto)::text FROM glb_texto WHERE idtexto = " + LvTexto.toString());
         }, "5016"},
        {"TEXTODETCAD", [&] {
             QVariant LvDetalhe;
             // The item number goes in null and becomes 1, the first of its text, read back in
             // front of the two fragments.
             G.Textodetcad("I", LvDetalhe, LvTexto, QVariant(), "Início", "compl.", "Legenda", "Fim");
             return V("SELECT item || textoinicial || textofinal FROM glb_textodet WHERE idtextodet = " + LvDetalhe.toString());
         }, "1InícioFim"},
        {"TEXTORELCAD", [&] {
             // Linking the same text and table twice must leave one row and raise no error.
             G.Textorelcad(LvTexto, LvTabela);
             G.Textorelcad(LvTexto, LvTabela);
             return V("SELECT count(*)::text FROM glb_textorel WHERE idtexto = " + LvTexto.toString());
         }, "1"},
        // PKGFUNCOESDADOS
        {"KVACESSOMENU", [&] {
             // The arguments are company, menu and user. The answers depend on earlier cases:
             // USUARIOGRUPOCAD put Bia in group 10, MENUUSUARIONADA took away her own rights, and
             // CADEMPRESA left her with company 4.
             return F.Kvacessomenu(QVariant(), 4, LvBia).toString() + F.Kvacessomenu(QVariant(), 3, LvBia).toString() +
                    F.Kvacessomenu(4, 4, LvBia).toString() + F.Kvacessomenu(99, 3, CiUsuario).toString();
         }, "1011"},    // through the group; no grant; company 4 released; administrator
        {"KVLISTAACESSOMENU", [&] { return F.Kvlistaacessomenu(QVariant(), 4, 2).toString(); }, "Admin, Ana\nBia"},
        {"KVPARTICIPANTESGRUPO", [&] { return F.Kvparticipantesgrupo(10, QVariant()).toString(); }, "Admin, Bia"},
        {"KVMESMODEPTO", [&] {
             // The same user gives 1 or 0 depending on the second argument alone.
             return F.Kvmesmodepto(CiUsuario, 1).toString() + F.Kvmesmodepto(CiUsuario, 0).toString();
         }, "10"},
        {"KVUSUARIOGRUPOSISTEMA", [&] {
             // The abbreviation is matched whatever its case. Bia has the application through
             // group 10, enabled in SISTEMASITUACAO; the session's user does not.
             return F.Kvusuariogruposistema("sgq", LvBia).toString() + F.Kvusuariogruposistema("sgq", CiUsuario).toString();
         }, "10"},
        {"KVCODTABELASISTEMA", [&] {
             // A table that is not registered gives an empty result, not an error, so nothing
             // follows the bar.
             return QString(F.Kvcodtabelasistema("glb_depto") == LvTabela ? "igual" : "diferente") + "|" +
                    F.Kvcodtabelasistema("nenhuma").toString();
         }, "igual|"},
        {"KVGETEMPRESAPARAM", [&] {
             // Parameter names ignore case. Company 3 has its own value, 465; company 4 has none
             // and gets the default passed in, 25.
             return F.Kvgetempresaparam(3, "porta.smtp", "25").toString() + " " + F.Kvgetempresaparam(4, "PORTA.SMTP", "25").toString();
         }, "465 25"},
        {"KVCADENDERECO", [&] {
             // The second call has to find the first address again, although the state and city
             // differ in case and the postal code lacks its hyphen. A postal code of three digits
             // is refused.
             const QVariant A = F.Kvcadendereco("sp", "São Paulo", "Sé", "Praça", "da Sé", "01001-000", "S");
             const QVariant B = F.Kvcadendereco("SP", "são paulo", "Sé", "Praça", "da Sé", "01001000", "N");
             return QString(A == B ? "mesmo" : "outro") + " " + Erro([&] { F.Kvcadendereco("SP", "x", {}, {}, "y", "123", {}); });
         }, "mesmo 20201 CEP inválido: 123."},
        {"KVCADTELEFONE", [&] {
             // Brackets and hyphen are dropped, so area code and number are stored as digits
             // alone.
             const QVariant A = F.Kvcadtelefone("(11)", "5555-1234", "S");
             return V("SELECT ddd || ' ' || telefone FROM glb_telefone WHERE codtelefone = " + A.toString());
         }, "11 55551234"},
        {"KVADICIONAMSGLOG", [&] {
             // The buffer grows in place. The first message into a null buffer gets no line break
             // before it; the second does.
             QVariant LvBuffer;
             F.Kvadicionamsglog(LvBuffer, "primeira");
             F.Kvadicionamsglog(LvBuffer, "segunda");
             return LvBuffer.toString();
         }, "primeira\nsegunda"},
        {"KVADICIONACAMPOLOG", [&] {
             // Appends to a buffer that already has a heading, on a new line. A null value is
             // written as "(vazio)" so that a cleared field stays visible in the log.
             QVariant LvBuffer = "Alterações:";
             F.Kvadicionacampolog(LvBuffer, "Nome", "Ana", QVariant());
             return LvBuffer.toString();
         }, "Alterações:\nNome: Ana -> (vazio)"},
        {"KVCADASTRARLOG", [&] {
             F.Kvcadastrarlog(1001, 31, 2, "ajuste manual");
             return V("SELECT codusuarioacao || ' ' || descracao FROM glb_log WHERE descracao = 'ajuste manual'");
         }, "50 ajuste manual"},
        {"KVAJUSTAITEMPADRAO", [&] {
             // Item 2 becomes the default of person 7, so item 1 loses the mark: 7:1=0 and 7:2=1.
             // Person 8 keeps its own default. A table without default items is refused by name.
             F.Kvajustaitempadrao("TST_ITEMPADRAO", 1, 7, 2);
             return V("SELECT string_agg(codpessoa || ':' || item || '=' || conspadrao, ' ' ORDER BY codpessoa, item)"
                      " FROM tst_itempadrao") + " " + Erro([&] { F.Kvajustaitempadrao("glb_depto", 1, 1, 1); });
         }, "7:1=0 7:2=1 8:1=1 20201 A tabela glb_depto não tem item padrão."},
        {"KVLOGANTES", [&] {
             Pkgfuncoesdados_Trchamalog R;
             // The caller supplies the table name and the call fills in the rest: the row's key,
             // 2, and the dictionary entry, whose description was set in DICIONARIOCAD.
             R.Nometabela = "glb_depto";
             F.Kvlogantes(V("SELECT rowid FROM glb_depto WHERE coddepto = 2"), R);
             return R.Valorpk.toString() + " " + R.Dicionario.Descricao.toString();
         }, "2 Departamentos da empresa"},
        {"KVLOGDEPOIS", [&] {
             const QString LsRowId = V("SELECT rowid FROM glb_depto WHERE coddepto = 2");
             Pkgfuncoesdados_Trchamalog R;
             R.Nometabela = "glb_depto";
             // The order matters: the first call runs before the change and the second after it,
             // with the same record and rowid. Apelido is also passed to the update but gives no
             // line in the text, since the log lists what changed.
             F.Kvlogantes(LsRowId, R);
             QVariant LvDepto = 2;
             G.Deptocad("U", LvDepto, "Operações de campo", "OPE");
             F.Kvlogdepois(LsRowId, R);
             return R.Action.toString() + " " + R.Alog.Texto.toString();
         }, "U Descrdepto: Operações -> Operações de campo"},
        // treasury and the cost-centre hierarchy
        {"BANCOCAD", [&] {
             QVariant LvBanco;
             // This is PKGFIN's own BANCOCAD. Without a short name the view shows the full one,
             // "070 - Banco Regional"; once BRB is set it shows "070 - BRB".
             Fin.Bancocad("I", LvBanco, 1, "Banco Regional", QVariant(), "070", "1", 0, 0, 0, 0, QVariant());
             const QString LsNovo = V("SELECT v_apelidocompleto FROM vw_fin_banco WHERE codbanco = " + LvBanco.toString());
             // The approval flags 0, 1, 0, 1 are the reverse of those in PKGGLB's case. Between
             // them the two cases set each of the four flags once, so swapped parameters would
             // show.
             Fin.Bancocad("U", LvBanco, 0, "Banco Regional", "BRB", "070", "1", 0, 1, 0, 1, QVariant());
             const QString LsAlterado = V("SELECT v_apelidocompleto || ' ' || consativo || boolhomologadocnabcob400"
                                          " || boolhomologadocnabholerite FROM vw_fin_banco WHERE codbanco = " + LvBanco.toString());
             // Deletes the bank; the same call is repeated below and has to be refused because the
             // row is gone.
             Fin.Bancocad("D", LvBanco, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 0, 0, 0, 0, QVariant());
             return LsNovo + " | " + LsAlterado + " | " + V("SELECT count(*)::text FROM fin_banco WHERE codbanco = " + LvBanco.toString())
                    + " | " + Erro([&] { Fin.Bancocad("D", LvBanco, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 0, 0, 0, 0, QVariant()); });
         }, "070 - Banco Regional | 070 - BRB 011 | 0 | 20201 Banco não encontrado."},
        {"ORCAMENTOPERMISSAOCAD", [&] {
             // User, company and expense group together identify a row. The update and the delete
             // act on rows of user 3 that were there before this case, so 1/1 becomes 20, 1/2 goes
             // and the new 2/3 stays.
             Fin.Orcamentopermissaocad("I", 3, 2, 3, 12.3456);
             Fin.Orcamentopermissaocad("U", 3, 1, 1, 20);
             Fin.Orcamentopermissaocad("D", 3, 1, 2, QVariant());
             // After the surviving rows come three refusals: a triple that already exists, a
             // percentage above 100, and a triple that is not there.
             return V("SELECT string_agg(codempresa || '/' || codgrupo || '=' || per_permitido, ' ' ORDER BY codempresa, codgrupo)"
                      " FROM fin_orcamentopermissao WHERE codusuario = 3")
                    + " | " + Erro([&] { Fin.Orcamentopermissaocad("I", 3, 2, 3, 5); })
                    + " | " + Erro([&] { Fin.Orcamentopermissaocad("U", 3, 2, 3, 100.5); })
                    + " | " + Erro([&] { Fin.Orcamentopermissaocad("U", 3, 2, 1, 5); });
         }, "1/1=20.0000 2/3=12.3456 | 20201 O usuário já tem alçada para esta empresa e grupo de despesas."
            " | 20201 O percentual permitido deve estar entre 0 e 100. | 20201 Alçada não encontrada."},
        {"HIERARQUIAESTRUSCAD", [&] {
             QVariant LvNo;
             // The third argument is the classification and the fourth the user; five flags
             // follow.
             Ctcl.Hierarquiaestruscad("I", LvNo, 3, 3, 1, 0, 1, 1, 0);
             QVariant LvNoRepetido;
             // Must run before the update below, while the user still holds classification 3. The
             // flags differ from the first insert's, which shows that the duplicate is judged by
             // user and classification.
             const QString LsRepetido = Erro([&] { Ctcl.Hierarquiaestruscad("I", LvNoRepetido, 3, 3, 0, 0, 0, 0, 0); });
             // Moves the row to classification 4, shown as 01.02 with flags 0, 1, 0, 0, 1. The
             // 01.01 row in the result was there before, and it is the one left after the delete.
             Ctcl.Hierarquiaestruscad("U", LvNo, 4, 3, 0, 1, 0, 0, 1);
             const QString LsDepois = V("SELECT string_agg(codclassificacao || ':' || consfinanceiro || consfinanceirolib"
                                        " || consoperacional || consoperacionallib || consrelgerencial, ' '"
                                        " ORDER BY codclassificacao) FROM vw_cct_hierarquiaestrus WHERE idusuario = 3");
             Ctcl.Hierarquiaestruscad("D", LvNo, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
             return LsDepois + " | " + LsRepetido + " | "
                    + V("SELECT count(*)::text FROM cct_hierarquiaestrus WHERE idusuario = 3");
         }, "01.01:10100 01.02:01001 | 20201 O usuário já tem esta hierarquia. | 1"},
        {"KVOBTERUNIDADEFATORUNITARIO", [&] {
             QVariant LvUnidade, LvFator;
             F.Kvobterunidadefatorunitario(1, LvUnidade, LvFator);
             // For 999 the unit passed in, 3, comes back unchanged and the null factor becomes 1,
             // so a caller can go on calculating.
             QVariant LvUnidadeNova = 3, LvFatorNovo;
             F.Kvobterunidadefatorunitario(999, LvUnidadeNova, LvFatorNovo);
             return LvUnidade.toString() + " " + LvFator.toString() + " " + LvUnidadeNova.toString() + " " + LvFatorNovo.toString();
         }, "12 5.5 3 1"},
    };

    // Names of the cases that ran, for the check at the end. A set, because BANCOCAD appears
    // twice, once for each package.
    std::set<QString> LaCobertos;
    for (const TCaso &LCaso : LaCasos) {
        QString LsObtido;
        // An exception becomes the text that is compared, so the case fails with its message and
        // the ones after it still run.
        try {
            LsObtido = LCaso.fChamada();
        } catch (const std::exception &E) {
            LsObtido = QStringLiteral("exceção: ") + QString::fromUtf8(E.what());
        }
        // EXPECT, not ASSERT, for the same reason: one mismatch must not hide the rest of the
        // table.
        EXPECT_EQ(LsObtido, LCaso.sEsperado) << LCaso.sMembro;
        // Added even when the case failed, so the check below reports members without a case and
        // not failures a second time.
        LaCobertos.insert(QString::fromLatin1(LCaso.sMembro));
    }
    // PKGCTCL's other members are the contracts' (test_PacotesComerciais.cpp), PKGFIN's the
    // treasury's (tests/treasury/test_PacoteFinanceiro.cpp).
    for (const auto &LaMembros : {TPkgglb::Membros(), TPkgfuncoesdados::Membros()})
        for (const TkvMembroPacote &LMembro : LaMembros)
            EXPECT_TRUE(LaCobertos.count(QString::fromLatin1(LMembro.sNome))) << "no case for " << LMembro.sNome;
    // These three are checked by name because the full lists of their packages are not gone
    // through here.
    for (const char *LsMembro : {"HIERARQUIAESTRUSCAD", "BANCOCAD", "ORCAMENTOPERMISSAOCAD"})
        EXPECT_TRUE(LaCobertos.count(QLatin1String(LsMembro))) << LsMembro;
}

}  // namespace
