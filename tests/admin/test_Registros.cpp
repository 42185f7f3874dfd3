// "Relatórios do Sistema" and "Modelos de cartas" as the administrator uses them (offscreen,
// on the demo database): the lists, duplicating a report, the designer, the edit forms, the
// SMTP password that never comes back to the screen, and the server's refusal of a user
// without a grant to the module. Screenshots in capturas/ of the build folder.
#include "ModuloTeste.h"
#include "TelaTeste.h"

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "GXR_Cartas.h"
#include "GXR_Cartas_Cadastro.h"
#include "KOVADBGrid.h"
#include "Pkgglb.h"
#include "VIZI_Relatorio.h"
#include "VIZI_Relatorio_Pesquisa.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRelDesenho.h"
#include "kvRelatorioTela.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A register open on its list, read, as the administrator.
struct TRegistro : TModuloTeste {
    // Opens the module by class name and menu code and triggers its filter, so a test starts on a
    // filled list. A step that yields null ends the setup without an error, so tests check pForm,
    // or a cast of it, before they call Coluna or Foca, which dereference it unchecked.
    TRegistro(const char *psClasse, int piCodMenu)
    {
        Q_UNUSED(TdmVIZI_Relatorio::staticMetaObject);
        Q_UNUSED(TdmGXR_Cartas::staticMetaObject);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        kvRelatorioTela::InstalaMotor();
        pModulo = qobject_cast<T_dmGeral *>(
            T_DMBase::ExecuteDock(QLatin1String(psClasse), piCodMenu, QString(), QString(), false, false));
        if (!pModulo)
            return;
        pModulo->FinalizaApresentacao(true);
        pForm = qobject_cast<T_FormPesquisa *>(pModulo->FormPesq());
        if (pForm) {
            pForm->resize(1100, 420);
            pForm->ActionFiltrar->trigger();
        }
    }
    // Puts the process-wide locale back to C, whatever it was before, so later tests in the same
    // program do not inherit Brazilian formats.
    ~TRegistro() { QLocale::setDefault(QLocale::c()); }
    // Returns one text per record, in list order, so comparing the result with a literal list also
    // checks the sorting. The column number comes from the grid while the value comes from the
    // dataset, so the two must number their columns alike.
    QStringList Coluna(const QString &psCampo) const
    {
        QStringList LslValores;
        TkvOracleDataSet *LpDados = pModulo->QPesquisa;
        const int LiColuna = pForm->Grade()->Coluna(psCampo);
        for (int i = 0; i < LpDados->RecordCount(); ++i)
            LslValores << LpDados->ValorCelula(i, LiColuna).toString();
        return LslValores;
    }
    // Puts the cursor on the first row whose field has exactly this text, which is how the tests
    // choose the record for the next action. It has to return void for ASSERT_GE, and a failed
    // assertion leaves only this helper: the calling test goes on.
    void Foca(const QString &psCampo, const QString &psValor)
    {
        const int LiLinha = int(Coluna(psCampo).indexOf(psValor));
        ASSERT_GE(LiLinha, 0) << psValor.toStdString();
        pForm->Grade()->setCurrentIndex(pForm->Grade()->Modelo()->IndiceDaLinha(LiLinha, pForm->Grade()->Coluna(psCampo)));
    }
    T_dmGeral *pModulo = nullptr;
    T_FormPesquisa *pForm = nullptr;
};

TEST(Registros, RelatoriosDuplicaAbreODesenhoEGravaOCabecalho)
{
    // With no test server the test returns here and counts as passed, having checked nothing.
    if (!TServidorTeste::Disponivel())
        return;
    TRegistro T("TdmVIZI_Relatorio", 60);
    auto *LpForm = qobject_cast<TFCSIS_Relatorio *>(T.pForm);
    // qobject_cast passes a null on, so this one check covers a module that did not open, a
    // missing list form and a form of another class.
    ASSERT_NE(LpForm, nullptr);
    EXPECT_EQ(TdmVIZI_Relatorio::dmVIZI_Relatorio, T.pModulo);
    EXPECT_FALSE(LpForm->GravaLayout());
    // The demo's reports of GXR and WQM, all used by menu entries, in the order of their names.
    const QStringList LaRelatorios = {QStringLiteral("Contratos ativos"), QStringLiteral("Exemplos por empresa"),
                                      QStringLiteral("Indicadores do painel"), QStringLiteral("Levantamento técnico da visita"),
                                      QStringLiteral("Medições do ano anterior (desativado)"),
                                      QStringLiteral("Planilha de contrato"), QStringLiteral("Solicitação de alteração (SAFE)"),
                                      QStringLiteral("Solicitação de vaga (PVE)"), QStringLiteral("Títulos a pagar selecionados")};
    EXPECT_EQ(T.Coluna(QStringLiteral("DESCRRELATORIO")), LaRelatorios);
    EXPECT_EQ(T.Coluna(QStringLiteral("V_CONSMENU")), QStringList(LaRelatorios.size(), QStringLiteral("1")));
    EXPECT_TRUE(LpForm->MenuEspeciais()->actions().contains(LpForm->acDuplicarRelatorio));
    EXPECT_FALSE(LpForm->MenuAcoes()->actions().contains(LpForm->acDuplicarRelatorio));
    EXPECT_TRUE(LpForm->MenuAcoes()->actions().contains(LpForm->acExportarFR3));

    T.Foca(QStringLiteral("CODRELATORIO"), QStringLiteral("2"));
    LpForm->acDuplicarRelatorio->trigger();
    // No message box may have come up. The text after << is evaluated only when the check fails,
    // and then there is at least one message for Ultima() to return.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // The copy takes the original's name plus " (cópia)" and sorts right after it: the original is
    // at index 1, so the copy goes in at index 2, and the list must show it without a new filter.
    QStringList LaComCopia = LaRelatorios;
    LaComCopia.insert(2, QStringLiteral("Exemplos por empresa (cópia)"));
    EXPECT_EQ(T.Coluna(QStringLiteral("DESCRRELATORIO")), LaComCopia);
    // Both rows match the LIKE, the original and its copy. "1/2" means one distinct md5 over two
    // rows, so the copied report content is identical to the original's; a changed byte would give
    // "2/2".
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(DISTINCT md5(relatorio)) || '/' || count(*) FROM gxr.glb_relatorio"
                                    " WHERE descrrelatorio LIKE 'Exemplos por empresa%'")),
              QStringLiteral("1/2"));
    Foto(*LpForm, "relatorios_lista");

    // The designer opens on the focused report, in a window of its own.
    T.Foca(QStringLiteral("DESCRRELATORIO"), QStringLiteral("Exemplos por empresa (cópia)"));
    EXPECT_TRUE(ComJanela<TFkvRelDesenho>([&] { LpForm->acEditarRelatorio->trigger(); },
                                          [&](TFkvRelDesenho &D) {
                                              EXPECT_EQ(D.parentWidget(), nullptr);
                                              // The definition still carries the original's name
                                              // although the focused row is the copy: the name
                                              // inside it was copied unchanged, as the single md5
                                              // above requires.
                                              EXPECT_EQ(D.Definicao().sNome, QStringLiteral("Exemplos por empresa"));
                                              D.resize(1100, 640);
                                              Foto(D, "relatorios_desenho");
                                          }));

    // A new header through the edit form: its code comes back from the package.
    EXPECT_TRUE(ComJanela<T_FormCadastro>([&] { LpForm->ActionNovo->trigger(); },
                                          [&](T_FormCadastro &F) {
                                              auto *LpNome = F.findChild<QLineEdit *>(QStringLiteral("edDescrRelatorio"));
                                              ASSERT_NE(LpNome, nullptr);
                                              LpNome->setText(QStringLiteral("Postos por serviço"));
                                              Foto(F, "relatorios_cadastro");
                                              F.ActionGravar->trigger();
                                          }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // Code and active flag come back in one text such as "12/1", which section() splits at the
    // slash: part 0 is the code, part 1 the flag. No matching row gives an empty text, stopped by
    // the assertion below.
    const QString LsCodigo = T.Psql(QStringLiteral("SELECT codrelatorio || '/' || boolativo FROM gxr.glb_relatorio"
                                                   " WHERE descrrelatorio = 'Postos por serviço'"));
    ASSERT_FALSE(LsCodigo.isEmpty());
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODRELATORIO")).contains(LsCodigo.section(u'/', 0, 0)));
    EXPECT_EQ(LsCodigo.section(u'/', 1), QStringLiteral("1"));
}

TEST(Registros, CartasNuncaMostramASenhaEVaziaMantemAGravada)
{
    if (!TServidorTeste::Disponivel())
        return;
    TRegistro T("TdmGXR_Cartas", 61);
    ASSERT_NE(T.pForm, nullptr);
    // Stores a known password first, so the checks below can look for its text on the screen and
    // find it unchanged in the table.
    T.Psql(QStringLiteral("UPDATE gxr.glb_modelocarta SET senhasmtp = 'segredo-antigo' WHERE idmodelocarta = 1"));
    EXPECT_EQ(T.Coluna(QStringLiteral("V_TPCARTA")), QStringList({QStringLiteral("Aviso ao cliente")}));
    EXPECT_EQ(T.pModulo->QPesquisa->FindField(QStringLiteral("SENHASMTP")), nullptr);
    Foto(*T.pForm, "cartas_lista");

    // Joins the text of the line edits and memos at any depth below the form. text() returns the
    // real content even under a password echo mode, so a password loaded but masked would be found
    // as well. The line break after each text keeps a match from running across two fields.
    auto Textos = [](QWidget &poForm) {
        QString LsTudo;
        for (QLineEdit *LpEdit : poForm.findChildren<QLineEdit *>())
            LsTudo += LpEdit->text() + u'\n';
        for (QPlainTextEdit *LpMemo : poForm.findChildren<QPlainTextEdit *>())
            LsTudo += LpMemo->toPlainText() + u'\n';
        return LsTudo;
    };
    T.Foca(QStringLiteral("IDMODELOCARTA"), QStringLiteral("1"));
    EXPECT_TRUE(ComJanela<TFGXR_Cartas_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); },
                                                 [&](TFGXR_Cartas_Cadastro &F) {
                                                     EXPECT_EQ(F.edSenhaSMTP->text(), QString());
                                                     EXPECT_EQ(F.edSenhaSMTP->echoMode(), QLineEdit::Password);
                                                     EXPECT_FALSE(Textos(F).contains(QStringLiteral("segredo")));
                                                     EXPECT_EQ(F.edDescModeloCarta->text(),
                                                               QStringLiteral("Postos de trabalho do serviço"));
                                                     // The template's #variables# are coloured.
                                                     const QTextBlock LBloco = F.edCorpo->document()->firstBlock();
                                                     bool LbVariavel = false;
                                                     // A range counts when it covers exactly #CELULAS#,
                                                     // both signs included, and is bold; one that took in
                                                     // a neighbouring character would not match.
                                                     for (const QTextLayout::FormatRange &LFaixa : LBloco.layout()->formats())
                                                         LbVariavel |= LBloco.text().mid(LFaixa.start, LFaixa.length) == QStringLiteral("#CELULAS#")
                                                                       && LFaixa.format.fontWeight() == QFont::Bold;
                                                     EXPECT_TRUE(LbVariavel);
                                                     F.resize(900, 760);
                                                     Foto(F, "cartas_cadastro");
                                                     // Only the subject changes; the password field is
                                                     // left empty, which saving must take as "keep the
                                                     // stored one".
                                                     F.edAssunto->setText(QStringLiteral("Seus postos: #SERVICO#"));
                                                     F.ActionGravar->trigger();
                                                 }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT assunto || '/' || senhasmtp FROM gxr.glb_modelocarta WHERE idmodelocarta = 1")),
              QStringLiteral("Seus postos: #SERVICO#/segredo-antigo"));

    // A password typed replaces the stored one, and the form forgets it.
    T.Foca(QStringLiteral("IDMODELOCARTA"), QStringLiteral("1"));
    EXPECT_TRUE(ComJanela<TFGXR_Cartas_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); },
                                                 [&](TFGXR_Cartas_Cadastro &F) {
                                                     QTest::keyClicks(F.edSenhaSMTP, QStringLiteral("nova-senha"));
                                                     F.ActionGravar->trigger();
                                                 }));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT senhasmtp FROM gxr.glb_modelocarta WHERE idmodelocarta = 1")),
              QStringLiteral("nova-senha"));
    T.Foca(QStringLiteral("IDMODELOCARTA"), QStringLiteral("1"));
    EXPECT_TRUE(ComJanela<TFGXR_Cartas_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); },
                                                 [&](TFGXR_Cartas_Cadastro &F) {
                                                     EXPECT_EQ(F.edSenhaSMTP->text(), QString());
                                                     EXPECT_FALSE(Textos(F).contains(QStringLiteral("nova-senha")));
                                                 }));
}

TEST(Registros, OServidorRecusaQuemNaoTemAcessoAoModulo)
{
    if (!TServidorTeste::Disponivel())
        return;
    // joão (group OPERAÇÕES) reaches neither register.
    TPrincipalTeste P(QStringLiteral("joao"));
    // The calls go straight to the package over joão's session, with no form or menu in between,
    // so the refusals come from the server itself.
    TPkgglb LPacote(P.dm->SessaoORCL);
    const int LiRelatorios = P.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_relatorio")).toInt();
    // Turns the outcome of a call into a text to compare: error code, a space and the message for
    // a database error, "aceito" when nothing is thrown. An exception of another type is not
    // caught and fails the test.
    auto Texto = [](const std::function<void()> &pChamada) {
        try {
            pChamada();
        } catch (const EkvErroBanco &E) {
            return QString::number(E.ErrorCode()) + u' ' + E.Texto();
        }
        return QStringLiteral("aceito");
    };
    QVariant LvCodigo = 1;
    const QString LsRelatorios = QStringLiteral("20201 Operação permitida somente a quem tem acesso ao módulo \"Relatórios do Sistema\".");
    EXPECT_EQ(Texto([&] { LPacote.Relatorioduplica(2); }), LsRelatorios);
    EXPECT_EQ(Texto([&] { LPacote.Relatoriocad("U", LvCodigo, 1, "Outro nome", {}); }), LsRelatorios);
    EXPECT_EQ(Texto([&] {
                  LPacote.Modelocartacad("U", LvCodigo, "Outra", {}, 0, {}, {}, {}, {}, "smtp.intruso.com", "x", "y", {});
              }),
              QStringLiteral("20201 Operação permitida somente a quem tem acesso ao módulo \"Modelos de cartas\"."));
    // Ends the transaction of the refused calls before the tables are compared, so the accepted
    // copy further down starts from a fresh one.
    P.dm->SessaoORCL->Rollback();
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_relatorio")).toInt(), LiRelatorios);
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT enderecosmtp FROM gxr.glb_modelocarta WHERE idmodelocarta = 1")),
              QStringLiteral("smtp.exemplo.com.br"));

    // Granted to his group, the copy goes through.
    P.Psql(QStringLiteral("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (60, 11)"));
    // The same call in the same session, without a new logon, now passes: the server looks the
    // grant up at the time of the call. Code 11 is joão's group, not joão, so the right reaches
    // him through it.
    EXPECT_EQ(Texto([&] { LPacote.Relatorioduplica(2); }), QStringLiteral("aceito"));
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_relatorio")).toInt(), LiRelatorios + 1);
}

}  // namespace
