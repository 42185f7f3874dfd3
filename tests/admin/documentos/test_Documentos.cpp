// The document module as its users work with it (offscreen, on the demo database, with the
// local object store): pages stored under their key in "documentos", a description changed
// without touching the file, a refused upload that keeps nothing, the module read-only
// without a bucket, and the owner and sharing rules that the server enforces.
#include "PrincipalTeste.h"

#include "FormEdicaoTeste.h"
#include "JanelaTeste.h"

#include "GXRDocumento.h"
#include "GXRDocumento_Cadastro.h"
#include "GXRTabelas.h"
#include "GXR_gerenciaAnexos.h"
#include "GXR_AWSS3.h"
#include "InstalacaoTeste.h"
#include "KOVADBGrid.h"
#include "KOVADMBase.h"
#include "KOVAMensagem.h"
#include "KOVA_Documento_Mostra.h"
#include "ServidoresLocais.h"
#include "gxrVeDoc.h"
#include "kvClienteS3.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvPainelVisualizador.h"
#include "kvRodapeGrade.h"
#include "kvRoteiroMensagens.h"
#include "kvArquivos.h"
#include "kvEditControls.h"
#include "kvMemDataOracle.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The local store is started with this bucket, the configuration row names it and Objeto reads
// from it, so the three must agree.
const QString CsBalde = QStringLiteral("cliente-docs");

// The folder is created first because saving a picture does not create it. Pending events are run
// before the grab so that the picture shows the finished layout.
void Foto(QWidget &poTela, const char *psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QApplication::processEvents();
    poTela.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// Gives a one-page PDF as bytes. Tests compare these bytes with the stored object and expect a
// page count of 1 in the viewer.
QByteArray PDF(const QString &psTexto)
{
    QByteArray LaPDF;
    QBuffer LSaida(&LaPDF);
    LSaida.open(QIODevice::WriteOnly);
    QPdfWriter LEscritor(&LSaida);
    QPainter LPintor(&LEscritor);
    LPintor.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
    LPintor.drawText(QRect(0, 0, 8000, 2000), Qt::AlignLeft, psTexto);
    // Ending the painter completes the PDF in the buffer; the bytes must not be used before that.
    LPintor.end();
    return LaPDF;
}

// A user of the demo logged on to a fresh copy of the demo database, the local object store
// as the installation's, its bucket set for documents (unless asked otherwise) and every
// message answered by script.
struct TDocumentos {
    // The constructor makes the user current, points the global dmPrincipal at this fixture's
    // module and sets the locale; the destructor undoes the two global settings. With pbBucket
    // false the configuration row is left out, and the document module must then be read-only.
    explicit TDocumentos(const char *psUsuario, int piCodUsuario, bool pbBucket = true) : P(QLatin1String(psUsuario))
    {
        P.Aplicacao.FDados.CodUsuario = piCodUsuario;
        dmPrincipal = P.dm.get();
        // Abre names its module classes by text; these lines refer to the four classes directly.
        Q_UNUSED(TdmGXRDocumento::staticMetaObject);
        Q_UNUSED(TdmgxrVeDoc::staticMetaObject);
        Q_UNUSED(TdmGXR_gerenciaAnexos::staticMetaObject);
        Q_UNUSED(TdmGXRTabelas::staticMetaObject);
        // Expected sizes such as "1,5 Kbytes" need the Brazilian decimal comma. The default locale
        // belongs to the whole process, so the destructor sets it back.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        if (pbBucket)
            P.Psql(QStringLiteral("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('ANEXOS_BUCKET.AWS', '%1')")
                       .arg(CsBalde));
    }
    // The body of a destructor runs before the members are destroyed, so the modules are deleted
    // while P and its connection still exist. dmPrincipal is cleared after them, so a module being
    // deleted can still reach it.
    ~TDocumentos()
    {
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
        QLocale::setDefault(QLocale::c());
    }
    // Writes the store's address and keys into the installation settings and returns the same
    // object, which lets it run as a member initialiser. A test that has spoiled a key calls it
    // again to restore the right ones.
    static TInstalacaoTeste &Instala(TInstalacaoTeste &pInstalacao, const TServidorS3Local &pS3)
    {
        pInstalacao.Define("S3/Endpoint", pS3.Endpoint());
        pInstalacao.Define("S3/ChaveAcesso", pS3.ChaveAcesso());
        pInstalacao.Define("S3/ChaveSecreta", pS3.ChaveSecreta());
        return pInstalacao;
    }
    // Opens a module by class name and menu code and completes its presentation. The result is
    // nullptr when nothing was created or it is of another class, so callers assert on it.
    // psClasse must name the same class as T.
    template <typename T>
    T *Abre(const char *psClasse, int piCodMenu)
    {
        auto *LpModulo = qobject_cast<T *>(T_DMBase::ExecuteDock(QLatin1String(psClasse), piCodMenu, {}, {}, false, false));
        if (!LpModulo)
            return nullptr;
        LpModulo->FinalizaApresentacao(true);
        LpModulo->FormPesq()->resize(1100, 460);
        return LpModulo;
    }
    // Writes the bytes into the test's own folder and returns the full path. Using a name again
    // truncates and replaces the file, which tests rely on to change a file behind the module's
    // back.
    QString Arquivo(const QString &psNome, const QByteArray &paConteudo) const
    {
        const QString LsCaminho = P.Pasta() + QLatin1Char('/') + psNome;
        QFile LArquivo(LsCaminho);
        EXPECT_TRUE(LArquivo.open(QIODevice::WriteOnly));
        LArquivo.write(paConteudo);
        return LsCaminho;
    }
    // Reads the store directly, past the module under test. psChave is the whole key, folder
    // included, and the client is built from the settings in force at the call, so the right keys
    // must be in place. bOk is false when the object is not there.
    TkvRespostaS3 Objeto(const QString &psChave) const
    {
        return TkvClienteS3(TkvConfiguracaoInstalacao::ConexaoS3()).Busca(CsBalde, psChave);
    }

    // Members are initialised in the order declared: the store starts, the settings object is
    // made, Ligacao fills it, and then P is built with the store already configured. Moving P up
    // would build it before those settings exist.
    TServidorS3Local S3{{CsBalde}};
    TInstalacaoTeste Instalacao;
    // Present for its initialiser, which runs Instala between the construction of Instalacao and
    // that of P.
    TInstalacaoTeste &Ligacao = Instala(Instalacao, S3);
    TPrincipalTeste P;
    TkvRoteiroMensagens Roteiro;
};

// Opens the document's edit form, and in it the page dialog of the action; pNoDialogo fills
// it and saves. A dialog left open (a refused save) is cancelled.
void ComPagina(TdmGXRDocumento &poModulo, TkvTipoAcaoCadastro peAcao,
               const std::function<void(TFGXRDocumento_CadastroPagina &)> &pNoDialogo,
               const std::function<void(TFGXRDocumento_Cadastro &)> &pDepois = {})
{
    // The work is nested: Editar opens the form, the callback triggers the page action, and
    // QuandoAbrir handles the dialog that this action opens.
    ComForm([&] { poModulo.Editar(); }, [&](T_FormCadastro &pForm) {
        auto *LpForm = qobject_cast<TFGXRDocumento_Cadastro *>(&pForm);
        // A failed assertion returns from this callback alone, not from the test.
        ASSERT_NE(LpForm, nullptr);
        bool LbViu = false;
        // Registered before the action is triggered, so that the handler is already waiting when
        // the dialog appears.
        QuandoAbrir<TFGXRDocumento_CadastroPagina>([&](TFGXRDocumento_CadastroPagina &pDialogo) {
            LbViu = true;
            pNoDialogo(pDialogo);
            pDialogo.ActionGravar->trigger();
            // A save that went through has closed the dialog. One that was refused leaves it open,
            // and it is cancelled so that the action can return.
            if (pDialogo.isVisible())
                pDialogo.ActionCancelar->trigger();
        });
        QAction *LpAcao = peAcao == tacIncluir ? LpForm->grPaginas->AcaoIncluir : LpForm->grPaginas->AcaoAlterar;
        LpAcao->trigger();
        // The checks in pNoDialogo run inside the handler, so if the dialog never opened they
        // would be skipped without a failure. This flag makes that visible.
        EXPECT_TRUE(LbViu) << "a página não abriu";
        // Runs with the page dialog closed and the edit form still open, which lets the caller
        // look at the grid and the viewer.
        if (pDepois)
            pDepois(*LpForm);
    });
}

}  // namespace

TEST(GestaoDocumentos, PaginaGuardadaSobSuaChaveEAlteradaSemTrocarOArquivo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TDocumentos T("joao", 3);
    ASSERT_TRUE(T.S3.Ok());
    // Called as joao, who thereby owns the document and may edit its pages.
    ASSERT_EQ(T.P.Banco.PsqlComo("joao", "CALL pkgdoc.documentocad('I', NULL, 'Contrato de limpeza', 1, NULL, NULL, 'A')")
                  .iCodigo, 0);
    // The next value of the sequence is 42, which fixes the new page's id and so the name of its
    // object, doc_...42.
    T.P.Psql(QStringLiteral("SELECT setval('gxr.seq_doc_documentopaginas', 41)"));
    auto *LpModulo = T.Abre<TdmGXRDocumento>("TdmGXRDocumento", 1160);
    ASSERT_NE(LpModulo, nullptr);
    LpModulo->FormPesq()->show();
    ASSERT_EQ(LpModulo->QPesquisa->RecordCount(), 1);

    // A new page takes its file: its size, then the object under the page's key, with the
    // extension as typed.
    const QByteArray LaContrato = PDF(QStringLiteral("Contrato de limpeza"));
    // The upper-case extension is deliberate test data: the key must end in ".PDF", as typed.
    const QString LsContrato = T.Arquivo(QStringLiteral("contrato.PDF"), LaContrato);
    ComPagina(*LpModulo, tacIncluir, [&](TFGXRDocumento_CadastroPagina &pDialogo) {
        EXPECT_FALSE(pDialogo.edBoolSubstituirArquivo->isVisible()) << "a new page always takes a file";
        EXPECT_TRUE(pDialogo.edArquivoOrigem->isEnabled());
        QTest::keyClicks(pDialogo.edDescricao, QStringLiteral("Folha de rosto"));
        // Stands in for the file dialog and returns the path at once. It is cleared right after
        // use so that no later dialog gets this answer.
        TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &) { return LsContrato; });
        pDialogo.acProcurarArquivo->trigger();
        TdmPrincipal::DefineRespostaDialogoArquivo({});
        EXPECT_EQ(pDialogo.edArquivoOrigem->text(), LsContrato);
    }, [&](TFGXRDocumento_Cadastro &pForm) {
        // The viewer beside the pages shows the focused page, read from "documentos"...
        pForm.acVisualizar->trigger();
        ASSERT_TRUE(pForm.pnVisualizador->Ligado());
        ASSERT_NE(pForm.pnVisualizador->Visualizador(), nullptr) << pForm.pnVisualizador->Aviso().toStdString();
        EXPECT_EQ(pForm.pnVisualizador->Visualizador()->Documento()->pageCount(), 1);
        QTest::qWait(300);  // the viewer renders its pages in the background
        Foto(pForm, "documento-visualizador");
        // ...and the page dialog never opens over it.
        QuandoAbrir<TFGXRDocumento_CadastroPagina>([](TFGXRDocumento_CadastroPagina &pDialogo) { pDialogo.ActionCancelar->trigger(); });
        // Opening the page dialog switches the viewer off, and it stays off after the dialog is
        // cancelled.
        pForm.grPaginas->AcaoAlterar->trigger();
        EXPECT_FALSE(pForm.pnVisualizador->Ligado());
        EXPECT_EQ(pForm.pnVisualizador->Visualizador(), nullptr);
    });
    // The size in the table must be that of the bytes written, and the id the 42 prepared through
    // the sequence.
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT iddocumentopagina || '|' || descricao || '|' || tamanhobytes "
                                      "FROM gxr.doc_documentopaginas")),
              QStringLiteral("42|Folha de rosto|%1").arg(LaContrato.size()));
    const TkvRespostaS3 LObjeto = T.Objeto(QStringLiteral("documentos/doc_00000000000000000042.PDF"));
    ASSERT_TRUE(LObjeto.bOk) << LObjeto.sMensagem.toStdString();
    EXPECT_EQ(LObjeto.Corpo, LaContrato);

    // A new description without "Sim": nothing uploaded, the size kept, though the local
    // file changed meanwhile.
    TdmGXR_AWSS3::apagadArquivo(CsBalde, TdmGXR_AWSS3::CPastaDocumentos, QStringLiteral("doc_00000000000000000042.PDF"));
    // The object has been deleted and the local file now has 5000 other bytes. Had the save
    // uploaded again, the object would be back; had it measured the file again, the size would be
    // 5000.
    T.Arquivo(QStringLiteral("contrato.PDF"), QByteArray(5000, 'x'));
    ComPagina(*LpModulo, tacEditar, [&](TFGXRDocumento_CadastroPagina &pDialogo) {
        EXPECT_TRUE(pDialogo.edBoolSubstituirArquivo->isVisible());
        EXPECT_FALSE(pDialogo.edArquivoOrigem->isEnabled()) << "the file is kept unless replaced";
        // The field holds the old description, and typed keys would be added to it.
        pDialogo.edDescricao->clear();
        QTest::keyClicks(pDialogo.edDescricao, QStringLiteral("Capa"));
    }, [&](TFGXRDocumento_Cadastro &pForm) {
        // Sizes in the grid and its footer as the user reads them.
        const int LiColuna = pForm.grPaginas->Coluna(QStringLiteral("TAMANHOBYTES"));
        // The grid shows the size through the byte mask, not the raw number from the table.
        EXPECT_EQ(pForm.grPaginas->Modelo()->index(0, LiColuna).data().toString(),
                  kvFormataNumero(LaContrato.size(), CkvMascaraBytes));
        // With a single page, the footer's sum equals that page's size.
        EXPECT_EQ(pForm.grPaginas->Rodape()->Texto(QStringLiteral("TAMANHOBYTES")), kvFormataNumero(LaContrato.size(), CkvMascaraBytes));
        EXPECT_TRUE(pForm.grPaginas->Rodape()->isVisible());
        // A rectangle that is not empty shows that the footer really gives the total a place to be
        // drawn.
        EXPECT_FALSE(pForm.grPaginas->Rodape()->RetanguloCampo(QStringLiteral("TAMANHOBYTES")).isEmpty());
    });
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT descricao || '|' || tamanhobytes FROM gxr.doc_documentopaginas")),
              QStringLiteral("Capa|%1").arg(LaContrato.size()));
    EXPECT_FALSE(T.Objeto(QStringLiteral("documentos/doc_00000000000000000042.PDF")).bOk) << "nothing was uploaded";

    // A refused upload keeps no page and shows the store's answer.
    T.Instalacao.Define("S3/ChaveSecreta", QStringLiteral("chave-errada-0123456789012345678901234"));
    // Position of the first message that the next step will add. The upload error is read from
    // there and not from the end, since other messages may follow it.
    const int LiAntes = int(T.Roteiro.Mensagens().size());
    ComPagina(*LpModulo, tacIncluir, [&](TFGXRDocumento_CadastroPagina &pDialogo) {
        QTest::keyClicks(pDialogo.edArquivoOrigem, LsContrato);
    });
    // Asserted because reading at LiAntes needs at least one new message.
    ASSERT_GT(T.Roteiro.Mensagens().size(), LiAntes);
    const TkvMensagemRegistrada &LErro = T.Roteiro.Mensagens().at(LiAntes);
    EXPECT_EQ(LErro.sTituloJanela, "Gerenciamento Eletrônico de Documentos");
    EXPECT_TRUE(LErro.sTexto.startsWith("Carga de arquivo para nuvem")) << LErro.sTexto.toStdString();
    // The one page is the earlier one, so the refused upload left no row behind.
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT count(*) FROM gxr.doc_documentopaginas")), "1");

    // A file that cannot be read saves nothing either.
    T.Instala(T.Instalacao, T.S3);
    // The right keys are back in place, so the failure can come only from the file that does not
    // exist.
    ComPagina(*LpModulo, tacIncluir, [&](TFGXRDocumento_CadastroPagina &pDialogo) {
        QTest::keyClicks(pDialogo.edArquivoOrigem, T.P.Pasta() + QStringLiteral("/nao-existe.pdf"));
    });
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QLatin1String("nao-existe.pdf"))) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT count(*) FROM gxr.doc_documentopaginas")), "1");
}

TEST(GestaoDocumentos, SemBalde_AvisaACadaAtivacaoESoMostra)
{
    if (!TServidorTeste::Disponivel())
        return;
    // The last argument leaves the bucket out of the configuration.
    TDocumentos T("joao", 3, false);
    auto *LpModulo = T.Abre<TdmGXRDocumento>("TdmGXRDocumento", 1160);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    // Show, hide and show again make two activations, and the warning must come at both, hence the
    // count of 2 below.
    LpForm->show();
    LpForm->hide();
    LpForm->show();
    QStringList LslAvisos;
    for (const TkvMensagemRegistrada &LMensagem : T.Roteiro.Mensagens())
        if (LMensagem.sTexto.contains(TdmGXRDocumento::CsSemBucket))
            LslAvisos << LMensagem.sTexto;
    EXPECT_EQ(LslAvisos.size(), 2);
    // value(0) gives an empty string when the list is empty, so this check fails and does not
    // crash.
    EXPECT_TRUE(LslAvisos.value(0).contains(TdmGXRDocumento::CsSemBucketTexto));
    // The block is checked in three places: the module's own answer, the disabled "new" action and
    // the refusal to insert.
    EXPECT_TRUE(LpModulo->BloqueiaEdicao());
    EXPECT_FALSE(LpForm->ActionNovo->isEnabled());
    EXPECT_FALSE(LpModulo->PermiteInclusao());
}

TEST(GestaoDocumentos, CompartilhadoAparaNaVisualizacaoDoOutroENaoEmSeusDocumentos)
{
    if (!TServidorTeste::Disponivel())
        return;
    // No window is opened here. The rules are exercised in the database itself, with the SQL run
    // under each user's role.
    TBancoTemporario LBanco;
    auto Como = [&](const char *psPapel, const QString &psSQL) { return LBanco.PsqlComo(QLatin1String(psPapel), psSQL); };
    // maria's document with one page, shared with joão; admin's shared with the group OPERAÇÕES.
    ASSERT_EQ(Como("maria", "CALL pkgdoc.documentocad('I', NULL, 'Procedimento de portaria', 2, NULL, NULL, NULL);"
                            "CALL pkgdoc.documentopaginascad('I', NULL, 1, 'C:\\docs\\portaria.pdf', 'Única', 10);"
                            "CALL pkgdoc.documentocompartcad('I', NULL, 1, 3, 701);").iCodigo, 0);
    ASSERT_EQ(Como("admin", "CALL pkgdoc.documentocad('I', NULL, 'Manual do posto', 2, NULL, NULL, NULL);"
                            "CALL pkgdoc.documentopaginascad('I', NULL, 2, 'manual.pdf', NULL, 20);"
                            "CALL pkgdoc.documentocompartcad('I', NULL, 2, 11, NULL);").iCodigo, 0);
    // For each role, the titles in the viewing list and the titles in its own document list. joao
    // sees two shared documents and owns none; pedro sees nothing.
    const struct {
        const char *sPapel;
        const char *sVisiveis;
        const char *sProprios;
    } CCasos[] = {{"joao", "Manual do posto,Procedimento de portaria", ""},
                  {"maria", "Procedimento de portaria", "Procedimento de portaria"},
                  {"pedro", "", ""}};
    for (const auto &LCaso : CCasos) {
        SCOPED_TRACE(LCaso.sPapel);
        // string_agg over no rows gives NULL, which is printed as empty text and so matches the ""
        // of the table.
        EXPECT_EQ(Como(LCaso.sPapel, "SELECT string_agg(titulo, ',' ORDER BY titulo) FROM vwu_doc_documentovisualiza").sSaida,
                  LCaso.sVisiveis);
        EXPECT_EQ(Como(LCaso.sPapel, "SELECT string_agg(titulo, ',') FROM vw_doc_documento").sSaida, LCaso.sProprios);
        // The sharing of document 1 is shown to its owner alone. An empty sProprios starts with
        // the terminating zero, so the expected count is then 0.
        EXPECT_EQ(Como(LCaso.sPapel, "SELECT count(*) FROM vw_doc_documentocompart WHERE iddocumento = 1").sSaida,
                  LCaso.sProprios[0] ? "1" : "0");
    }

    // Only the owner changes a document, its pages and its sharing; nobody reads the tables.
    const char *CRecusadas[] = {
        "CALL pkgdoc.documentocad('U', 1, 'Meu agora', 2, NULL, NULL, NULL)",
        "CALL pkgdoc.documentocad('D', 1, NULL, NULL, NULL, NULL, NULL)",
        "CALL pkgdoc.documentopaginascad('I', NULL, 1, 'x.pdf', NULL, 1)",
        "CALL pkgdoc.documentopaginascad('D', 1, 1, NULL, NULL, NULL)",
        "CALL pkgdoc.documentocompartcad('I', NULL, 1, 3, NULL)",
    };
    // joao can view document 1, yet changing or deleting it, adding or deleting a page and sharing
    // it further must all fail with the owner message.
    for (const char *LsChamada : CRecusadas) {
        const auto LResultado = Como("joao", QLatin1String(LsChamada));
        EXPECT_NE(LResultado.iCodigo, 0) << LsChamada;
        EXPECT_TRUE(LResultado.sErro.contains("Somente o proprietário")) << LResultado.sErro.toStdString();
    }
    // The roles work through the views and the procedures; the table itself refuses them.
    EXPECT_TRUE(Como("joao", "SELECT count(*) FROM gxr.doc_documento").sErro.contains("permission denied"));
    // The title is unchanged, and the two pages are maria's and admin's, so none of the refused
    // calls left a trace.
    EXPECT_EQ(LBanco.Psql("SELECT titulo || '|' || (SELECT count(*) FROM gxr.doc_documentopaginas) FROM gxr.doc_documento "
                          "WHERE iddocumento = 1").sSaida,
              "Procedimento de portaria|2");
}

namespace {

// An attachment written straight into the table: place, origin file, content, and the
// records that use it (table code, key).
void Anexo(const TPrincipalTeste &P, int piCodigo, int piLocal, const QString &psArquivo, const QByteArray &paConteudo,
           const QList<QPair<int, int>> &paUsos = {})
{
    // The content is written, as hex, for place 65 alone; with another place the column is NULL
    // and just the size is recorded, so the caller has to put the object in the store. The file
    // name goes between quotes as it is and must hold no apostrophe. The inner decode text has its
    // own %1, filled in before it is inserted.
    P.Psql(QStringLiteral("INSERT INTO gxr.glb_documento (coddocumento, descrdocumento, arquivoorigem, conslocalgravacao, "
                          "conteudo, tamanhobytes) VALUES (%1, 'Anexo %1', '%2', %3, %4, %5)")
               .arg(piCodigo)
               .arg(psArquivo, QString::number(piLocal),
                    piLocal == 65 ? QStringLiteral("decode('%1', 'hex')").arg(QString::fromLatin1(paConteudo.toHex()))
                                  : QStringLiteral("NULL"))
               .arg(paConteudo.size()));
    // One relation row per use; with none, the attachment may be deleted.
    for (const auto &[LiTabela, LiChave] : paUsos)
        P.Psql(QStringLiteral("INSERT INTO gxr.glb_documentorel (coddocumento, codtabelasistema, codpk) VALUES (%1, %2, %3)")
                   .arg(piCodigo)
                   .arg(LiTabela)
                   .arg(LiChave));
}

// Switches on multiple selection, drops whatever was selected and then adds the given grid rows.
// The Rows flag selects the whole line from the index of its first column.
void Seleciona(T_FormPesquisa &pForm, const QList<int> &paLinhas)
{
    pForm.ActionSelecaoMultipla->trigger();
    TkvGridDBTableView *LpGrade = pForm.Grade();
    LpGrade->selectionModel()->clearSelection();
    for (int LiLinha : paLinhas)
        LpGrade->selectionModel()->select(LpGrade->Modelo()->IndiceDaLinha(LiLinha, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

TEST(GerenciaAnexos, ApagaSoOQueNinguemUsaETransfereOsDoBancoParaANuvem)
{
    if (!TServidorTeste::Disponivel())
        return;
    TDocumentos T("admin", 1);
    ASSERT_TRUE(T.S3.Ok());
    const QByteArray LaRelatorio = PDF(QStringLiteral("Relatório mensal"));
    Anexo(T.P, 42, 65, QStringLiteral("C:\\docs\\relatorio.pdf"), LaRelatorio);
    Anexo(T.P, 43, 65, QStringLiteral("foto.PNG"), QByteArray(300, 'f'));
    Anexo(T.P, 44, 66, QStringLiteral("planta.png"), QByteArray(2000, 'p'));
    // The two uses make this the attachment that must not be deleted, and 1536 bytes are exactly
    // 1,5 Kbytes.
    Anexo(T.P, 45, 65, QStringLiteral("contrato.pdf"), QByteArray(1536, 'c'), {{1, 1001}, {2, 7}});
    // Anexo has written only the row of 44, so its file is put in the store here under the name
    // the module expects.
    ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo(CsBalde, TdmGXR_AWSS3::CPastaAnexos,
                                          T.Arquivo(QStringLiteral("planta.png"), QByteArray(2000, 'p')),
                                          TdmGXR_AWSS3::NomeDocumento(44, QStringLiteral("planta.png"))),
              "OK");
    auto *LpModulo = T.Abre<TdmGXR_gerenciaAnexos>("TdmGXR_gerenciaAnexos", 313);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpForm = qobject_cast<TFGXR_gerenciaAnexos *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    // The filter action fills the list; the row numbers used below follow the document codes, 0
    // for 42 up to 3 for 45.
    LpForm->ActionFiltrar->trigger();
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    ASSERT_EQ(LpModulo->memDados->RecordCount(), 4);
    // Reads a cell as the user sees it, formatted, with the column found by field name.
    auto Celula = [&](int piLinha, const char *psCampo) {
        return LpGrade->Modelo()->index(piLinha, LpGrade->Coluna(QLatin1String(psCampo))).data().toString();
    };
    EXPECT_EQ(Celula(3, "RELACIONAMENTOS"), "2");
    EXPECT_EQ(Celula(3, "TAMANHOBYTES"), "1,5 Kbytes");
    // Below 1024 the size stays in bytes.
    EXPECT_EQ(Celula(1, "TAMANHOBYTES"), "300 bytes");
    EXPECT_EQ(Celula(2, "LOCALGRAVACAO"), "AWS S3");
    EXPECT_EQ(Celula(0, "LOCALGRAVACAO"), "Banco de dados");
    Foto(*LpForm, "gerencia-anexos");

    // Used by two records: not deleted here.
    LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(3, 0));
    LpForm->ActionApagar->trigger();
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains("Não é possível apagar o documento 45, pois ele está relacionado"))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_documento")), "4");

    // Three selected, one already in the cloud: the other two move, each under its key.
    Seleciona(*LpForm, {0, 1, 2});
    // Answers the confirmation that the transfer will ask for.
    T.Roteiro.Responde(mrYes);
    LpForm->acTransferir->trigger();
    // 42 and 43 are now in place 66 with their content cleared, 44 was there already, and 45 was
    // not selected and keeps its content.
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT string_agg(coddocumento || ':' || conslocalgravacao || ':' || "
                                      "(conteudo IS NULL), ',' ORDER BY coddocumento) FROM gxr.glb_documento")),
              "42:66:true,43:66:true,44:66:true,45:65:false");
    // The key takes its number from the document code and its extension from the origin file, not
    // the rest of its name.
    const TkvRespostaS3 LObjeto = T.Objeto(QStringLiteral("anexos/doc_00000000000000000042.pdf"));
    ASSERT_TRUE(LObjeto.bOk) << LObjeto.sMensagem.toStdString();
    EXPECT_EQ(LObjeto.Corpo, LaRelatorio);
    EXPECT_EQ(LObjeto.sTipoConteudo, "application/pdf");
    EXPECT_TRUE(T.Objeto(QStringLiteral("anexos/doc_00000000000000000043.PNG")).bOk);
    EXPECT_FALSE(QFile::exists(kvArquivos::CaminhoTemporario() + QStringLiteral("relatorio.pdf"))) << "local copy removed";

    // The moved attachment is shown from the cloud by the list's view action.
    LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(0, 0));
    // Confirms that the dataset follows the grid's focus before the view action relies on it.
    ASSERT_EQ(LpModulo->memDados->FieldByName(QStringLiteral("CODDOCUMENTO")).AsInteger(), 42);
    bool LbViu = false;
    // Registered before the trigger. The page count proves that the bytes from the store open as
    // the PDF written above, and closing the viewer lets the action finish.
    QuandoAbrir<TFKOVA_Documento_Mostra>([&](TFKOVA_Documento_Mostra &pVisualizador) {
        LbViu = pVisualizador.Documento()->pageCount() == 1;
        pVisualizador.close();
    });
    LpForm->ActionConsultar->trigger();
    // False when the viewer never opened or when it showed something other than one page.
    EXPECT_TRUE(LbViu);

    // Deleting one that no record uses removes its cloud object too.
    LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(1, 0));
    T.Roteiro.Responde(mrYes);
    LpForm->ActionApagar->trigger();
    // The confirmation is the last message, so the deletion raised no error after it.
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains("Confirma exclusão do documento 43?")) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.P.Psql(QStringLiteral("SELECT string_agg(coddocumento::text, ',' ORDER BY coddocumento) FROM gxr.glb_documento")), "42,44,45");
    EXPECT_FALSE(T.Objeto(QStringLiteral("anexos/doc_00000000000000000043.PNG")).bOk);
    EXPECT_EQ(LpModulo->memDados->RecordCount(), 3);
}

TEST(GerenciaAnexos, SoAdministradoresApagamETransferemNoServidor)
{
    if (!TServidorTeste::Disponivel())
        return;
    TBancoTemporario LBanco;
    // Document 50 is held in the database and unused; 51 is in the cloud and in use. Between them
    // they give a case for each refusal.
    LBanco.Psql("INSERT INTO gxr.glb_documento (coddocumento, arquivoorigem, conslocalgravacao, conteudo) "
                "VALUES (50, 'a.pdf', 65, 'x'), (51, 'b.pdf', 66, NULL);"
                "INSERT INTO gxr.glb_documentorel (coddocumento, codtabelasistema, codpk) VALUES (51, 1, 1)");
    // The order matters, since the cases share one database. maria's refused calls leave 50 as it
    // was, the first two of admin are refused for 51, and then 50 is transferred and finally
    // deleted.
    const struct {
        const char *sPapel;
        const char *sChamada;
        const char *sErro;  // empty: goes through
    } CCasos[] = {
        {"maria", "CALL pkgglb.documentorelcad('D', 50, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)", "somente a administradores"},
        {"maria", "CALL pkgglb.documentotransfaws(50)", "somente a administradores"},
        {"admin", "CALL pkgglb.documentotransfaws(51)", "não encontrado no banco de dados"},
        {"admin", "CALL pkgglb.documentorelcad('D', 51, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)", "relacionado a outros itens"},
        {"admin", "CALL pkgglb.documentotransfaws(50)", ""},
        {"admin", "CALL pkgglb.documentorelcad('D', 50, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)", ""},
    };
    for (const auto &LCaso : CCasos) {
        SCOPED_TRACE(LCaso.sChamada);
        const auto LResultado = LBanco.PsqlComo(QLatin1String(LCaso.sPapel), QLatin1String(LCaso.sChamada));
        // The call must succeed exactly when no error text is expected.
        EXPECT_EQ(LResultado.iCodigo == 0, !*LCaso.sErro) << LResultado.sErro.toStdString();
        // Any text contains the empty string, so for the cases that go through this adds nothing
        // to the check above.
        EXPECT_TRUE(LResultado.sErro.contains(QString::fromUtf8(LCaso.sErro))) << LResultado.sErro.toStdString();
    }
    EXPECT_EQ(LBanco.Psql("SELECT string_agg(coddocumento::text, ',') FROM gxr.glb_documento").sSaida, "51");

    // The document keeps count of the records that use it as they come and go.
    const QString LsUsos = QStringLiteral("SELECT relacionamentos || '|' || coalesce(descrelacionamentos, '-') "
                                          "FROM vw_glb_documento WHERE coddocumento = 51");
    // The insert and the query go in one call, and the view must already count the new use and
    // describe both.
    EXPECT_EQ(LBanco.Psql(QStringLiteral("INSERT INTO gxr.glb_documentorel (coddocumento, codtabelasistema, codpk) "
                                         "VALUES (51, 1, 3); ") + LsUsos).sSaida,
              "2|Tabela 1 1; Tabela 1 3");
    // Given a table and a key, the 'D' action removes just that use and keeps the document; in the
    // cases above, where both are NULL, it deletes the document itself.
    ASSERT_EQ(LBanco.PsqlComo("admin", "CALL pkgglb.documentorelcad('D', 51, NULL, NULL, NULL, NULL, 1, 1, NULL, NULL, 0)")
                  .iCodigo, 0);
    EXPECT_EQ(LBanco.Psql(LsUsos).sSaida, "1|Tabela 1 3");
}

TEST(TabelasDoSistema, EspacoDosDadosIndicesEAnexosSomadoNoRodape)
{
    if (!TServidorTeste::Disponivel())
        return;
    TDocumentos T("admin", 1, false);
    // 3 MB that do not compress: the attachments' large objects.
    T.P.Psql(QStringLiteral("INSERT INTO gxr.glb_documento (coddocumento, arquivoorigem, conteudo) SELECT 1, 'grande.bin', "
                            "decode(string_agg(lpad(to_hex((random() * 255)::int), 2, '0'), ''), 'hex') "
                            "FROM generate_series(1, 3 * 1024 * 1024); ANALYZE gxr.glb_documento"));
    auto *LpModulo = T.Abre<TdmGXRTabelas>("TdmGXRTabelas", 314);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
    // The list is filled by the filter action, not by opening the module.
    LpForm->ActionFiltrar->trigger();
    TkvOracleDataSet *LpDados = LpModulo->memDados;
    ASSERT_GT(LpDados->RecordCount(), 5);
    LpDados->First();
    EXPECT_EQ(LpDados->FieldByName(QStringLiteral("TABELA")).AsString(), "GLB_DOCUMENTO") << "largest first";
    EXPECT_EQ(LpDados->FieldByName(QStringLiteral("LINHAS")).AsInteger(), 1);
    // The bound is a little under the 3 MB of random bytes inserted.
    EXPECT_GE(LpDados->FieldByName(QStringLiteral("LOB_MB")).AsFloat(), 2.9);
    double LdSoma = 0;
    for (LpDados->First(); !LpDados->Eof(); LpDados->Next()) {
        const double LdTotal = LpDados->FieldByName(QStringLiteral("TOTAL_MB")).AsFloat();
        // The total must be data plus indexes plus large objects, row by row, with a difference of
        // about 0.01 allowed.
        EXPECT_NEAR(LdTotal,
                    LpDados->FieldByName(QStringLiteral("DADOS_MB")).AsFloat() + LpDados->FieldByName(QStringLiteral("INDX_MB")).AsFloat()
                        + LpDados->FieldByName(QStringLiteral("LOB_MB")).AsFloat(),
                    0.011)
            << LpDados->FieldByName(QStringLiteral("TABELA")).AsString().toStdString();
        // Adds the totals independently of the grid, to compare with the footer's own sum.
        LdSoma += LdTotal;
    }
    // Compared as formatted text, so the footer must agree in value and in its two decimals.
    EXPECT_EQ(LpForm->Grade()->Rodape()->Texto(QStringLiteral("TOTAL_MB")), kvFormataNumero(LdSoma, QStringLiteral(",0.00")));
    EXPECT_EQ(LpForm->Grade()->Modelo()->index(0, LpForm->Grade()->Coluna(QStringLiteral("TEXTO"))).data().toString(),
              QString());
    Foto(*LpForm, "tabelas-do-sistema");
}

TEST(GestaoDocumentos, VisualizacaoMostraAPaginaFocadaAoLadoDaLista)
{
    if (!TServidorTeste::Disponivel())
        return;
    TDocumentos T("joao", 3);
    ASSERT_TRUE(T.S3.Ok());
    // maria's two pages shared with joão, their files already in the bucket.
    ASSERT_EQ(T.P.Banco.PsqlComo("maria", "CALL pkgdoc.documentocad('I', NULL, 'Plantas', 1, NULL, NULL, NULL);"
                                          "CALL pkgdoc.documentopaginascad('I', NULL, 1, 'C:\\p\\terreo.pdf', 'Térreo', 1500);"
                                          "CALL pkgdoc.documentopaginascad('I', NULL, 1, 'superior.pdf', 'Superior', 900);"
                                          "CALL pkgdoc.documentocompartcad('I', NULL, 1, 3, 701)").iCodigo, 0);
    // The two pages have ids 1 and 2. The same local p.pdf is rewritten for each, which works
    // because its upload has finished before the next round. NomeDocumento needs just the
    // extension here, so ".pdf" is enough as a name.
    for (const auto &[LiPagina, LsTexto] : {std::pair{1, "Térreo"}, std::pair{2, "Superior"}})
        ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo(CsBalde, TdmGXR_AWSS3::CPastaDocumentos,
                                              T.Arquivo(QStringLiteral("p.pdf"), PDF(QString::fromUtf8(LsTexto))),
                                              TdmGXR_AWSS3::NomeDocumento(LiPagina, QStringLiteral(".pdf"))),
                  "OK");
    auto *LpModulo = T.Abre<TdmgxrVeDoc>("TdmgxrVeDoc", 312);
    ASSERT_NE(LpModulo, nullptr);
    auto *LpForm = qobject_cast<TFgxrVeDoc *>(LpModulo->FormPesq());
    ASSERT_NE(LpForm, nullptr);
    LpForm->show();
    LpForm->ActionFiltrar->trigger();
    ASSERT_EQ(LpModulo->memDados->RecordCount(), 2);
    EXPECT_FALSE(LpForm->GravaLayout());
    // This list is for viewing, so nothing can be added from it even though a bucket is
    // configured.
    EXPECT_FALSE(LpForm->ActionNovo->isEnabled());
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    // The size comes from the 1500 registered with the page, not from the uploaded PDF: 1500 /
    // 1024 is 1.46, shown as "1,5".
    EXPECT_EQ(LpGrade->Modelo()->index(0, LpGrade->Coluna(QStringLiteral("TAMANHOBYTES"))).data().toString(), "1,5 Kbytes");

    // The detail action shows the focused page; moving the focus replaces it.
    LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(0, 0));
    LpForm->ActionConsultar->trigger();
    ASSERT_TRUE(LpForm->pnVisualizador->Ligado());
    // A QPointer becomes null when its object is deleted, which is how the test sees later that
    // the first viewer is gone.
    QPointer<TFKOVA_Documento_Mostra> LpPrimeiro = LpForm->pnVisualizador->Visualizador();
    ASSERT_TRUE(LpPrimeiro) << LpForm->pnVisualizador->Aviso().toStdString();
    EXPECT_EQ(LpPrimeiro->windowTitle(), "Visualizando documento ID 1");
    LpGrade->setCurrentIndex(LpGrade->Modelo()->IndiceDaLinha(1, 0));
    // Lets the events that follow the change of focus run before the old viewer is checked.
    QApplication::processEvents();
    EXPECT_TRUE(LpPrimeiro.isNull()) << "the previous viewer is freed";
    ASSERT_NE(LpForm->pnVisualizador->Visualizador(), nullptr);
    // The title carries the id of the page now focused, so the viewer was replaced and not just
    // closed.
    EXPECT_EQ(LpForm->pnVisualizador->Visualizador()->windowTitle(), "Visualizando documento ID 2");
    // Gives the viewer time to draw the page before the picture is taken.
    QTest::qWait(300);
    Foto(*LpForm, "visualizacao-documentos");
    // The same action works as a switch: the second trigger turns the viewer off and releases it.
    LpForm->ActionConsultar->trigger();
    EXPECT_FALSE(LpForm->pnVisualizador->Ligado());
    EXPECT_EQ(LpForm->pnVisualizador->Visualizador(), nullptr);
}
