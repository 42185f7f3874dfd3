// The dialogs of one record, opened from the demo modules as a user would: the attachments
// (stored in the database or in the customer's bucket, previewed, described, deleted, never
// run), the follow-up notes with the person's history, and the change log the server writes.
// Screenshots for a look by eye.
#include "ModuloAberto.h"

#include "Digitacao.h"
#include "DocumentosTeste.h"

#include "FORMBaseCadastro.h"
#include "FormEdicaoTeste.h"
#include "GXR_AWSS3.h"
#include "InstalacaoTeste.h"
#include "KOVALOGConsulta.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "KOVA_Documento.h"
#include "KOVA_Documento_Mostra.h"
#include "KOVA_FollowUp.h"
#include "ServidoresLocais.h"
#include "kvArquivos.h"
#include "kvCartoes.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Saves what the window shows as a PNG under CAPTURAS_DIR, which has to be a string literal
// because it is joined to "/" at compile time. Events run before the grab so that pending layout
// and paint work is in the picture. The result of the save is not checked, so a failed capture
// does not fail a test.
void Foto(QWidget &poJanela, const char *psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QApplication::processEvents();
    poJanela.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// Lets the cards follow the dataset (they are laid out after the event that changed it).
void Processa()
{
    // Handling one event can post others, such as a layout request after a dataset change, so the
    // loop is run several times before a test reads the cards.
    for (int LiVez = 0; LiVez < 3; ++LiVez)
        QApplication::processEvents();
}

// Runs pAcao; once a window of class T shows, pNoDialogo drives it, and a dialog left open is
// closed so that the action ends.
template <class T>
void NoDialogo(const std::function<void()> &pAcao, const std::function<void(T &)> &pNoDialogo)
{
    // Tells a dialog that was driven from an action that ended without one; it is checked at the
    // end, so a click that opens nothing fails the test.
    bool LbViu = false;
    QTimer LEspera;
    // Polling works because a modal dialog runs its own event loop: the timer still fires there
    // while pAcao is blocked waiting for the dialog to close.
    LEspera.setInterval(10);
    QObject::connect(&LEspera, &QTimer::timeout, [&] {
        T *LpDialogo = nullptr;
        // Only visible windows count, since an instance of T may exist without being shown. If
        // several are visible, the last one in the list is driven.
        for (QWidget *LpJanela : QApplication::topLevelWidgets())
            if (auto *LpTipo = qobject_cast<T *>(LpJanela); LpTipo && LpTipo->isVisible())
                LpDialogo = LpTipo;
        if (!LpDialogo)
            return;
        // Stopped before the dialog is driven: the steps below process events themselves, and a
        // timer still running would enter this handler again and drive the same dialog twice.
        LEspera.stop();
        LbViu = true;
        // pNoDialogo may close the dialog and so destroy it. The guarded pointer then turns null,
        // where a plain one would dangle in the check below.
        const QPointer<T> LpGuarda(LpDialogo);
        Processa();
        pNoDialogo(*LpDialogo);
        // An ASSERT that fails inside pNoDialogo leaves only that lambda, so control still gets
        // here and the dialog is closed. Without the reject, pAcao would never return and the test
        // would hang.
        if (LpGuarda && LpGuarda->isVisible())
            LpGuarda->reject();
    });
    LEspera.start();
    pAcao();
    LEspera.stop();
    EXPECT_TRUE(LbViu) << "o diálogo não apareceu";
}

// Clicks a button of the cards with the mouse and lets them settle. The ASSERT names the button
// that was hidden or disabled, but it ends only this helper: the calling test goes on.
void Clica(TkvCartoes &poCartoes, TkvCartoes::TBotao peBotao)
{
    QToolButton *LpBotao = poCartoes.Botao(peBotao);
    ASSERT_TRUE(LpBotao->isVisible() && LpBotao->isEnabled()) << LpBotao->objectName().toStdString();
    QTest::mouseClick(LpBotao, Qt::LeftButton);
    Processa();
}

// The counterpart of Clica for the grid's navigator. It processes no events afterwards, because
// the click may open a modal dialog and return only once that has closed; NoDialogo drives the
// dialog meanwhile.
void ClicaNoNavegador(TkvGridDBTableView *poGrade, int piBotao)
{
    QToolButton *LpBotao = poGrade->BotaoNavegador(piBotao);
    ASSERT_TRUE(LpBotao->isVisible() && LpBotao->isEnabled());
    QTest::mouseClick(LpBotao, Qt::LeftButton);
}

// Types a value over the present one. Only a line edit has its text selected first, so that typing
// replaces it; any other editor is not cleared here. A null editor, as for a field that cannot be
// edited, fails before it is used.
void Redigita(QWidget *poEditor, const QString &psTexto)
{
    ASSERT_NE(poEditor, nullptr);
    poEditor->setFocus();
    if (auto *LpLinha = qobject_cast<QLineEdit *>(poEditor))
        LpLinha->selectAll();
    Digita(poEditor, psTexto);
}

// The titles carry position and total, as in "Documento 1 de 2", so comparing this list checks the
// number of cards and their order at once.
QStringList Titulos(const TkvCartoes &poCartoes)
{
    QStringList LaTitulos;
    for (QGroupBox *LpCartao : poCartoes.Cartoes())
        LaTitulos << LpCartao->title();
    return LaTitulos;
}

// What card piCartao shows of a field: its value, or the text of its control on the focused card.
QString ValorNoCartao(const TkvCartoes &poCartoes, int piCartao, const char *psCampo)
{
    // value() gives a null pointer for an index out of range, so a missing card ends in the "<sem
    // ...>" text and a readable failure instead of a crash.
    QGroupBox *LpCartao = poCartoes.Cartoes().value(piCartao);
    // The focused card is read through its editors, whose class depends on the field. If it has no
    // editor of a known class for the field, the search falls through to the label used on the
    // other cards.
    if (LpCartao && LpCartao == poCartoes.CartaoAtual()) {
        QWidget *LpEditor = poCartoes.Editor(QLatin1String(psCampo));
        if (auto *LpLinha = qobject_cast<QLineEdit *>(LpEditor))
            return LpLinha->text();
        if (auto *LpTexto = qobject_cast<QPlainTextEdit *>(LpEditor))
            return LpTexto->toPlainText();
        // A lookup is compared by the text it displays, not by its key: CONSMEIO with key 25 reads
        // "Telefone".
        if (auto *LpLookup = qobject_cast<TkvComboBoxLookupComum *>(LpEditor))
            return LpLookup->Texto();
    }
    // Values shown without an editor are in labels named "vl" plus the field name, for example
    // "vlTEXTO".
    auto *LpValor = LpCartao ? LpCartao->findChild<QLabel *>(QStringLiteral("vl") + QLatin1String(psCampo)) : nullptr;
    return LpValor ? LpValor->text() : QStringLiteral("<sem %1>").arg(QLatin1String(psCampo));
}

// Adds a document through the cards: "Inserir", the description, the file by "buscar
// arquivo" and "Gravar".
void Anexa(TFKOVA_Documento &D, const QString &psDescricao, const QString &psArquivo)
{
    TkvCartoes &C = *D.gridDocumentosDBLayoutView1;
    Clica(C, TkvCartoes::nbInserir);
    Redigita(C.Editor(QStringLiteral("DESCRDOCUMENTO")), psDescricao);
    auto *LpArquivo = qobject_cast<QLineEdit *>(C.Editor(QStringLiteral("ARQUIVOORIGEM")));
    ASSERT_NE(LpArquivo, nullptr);
    // The file can be chosen only while the document is new; on a stored one the same editor is
    // read-only, as the first test checks.
    EXPECT_FALSE(LpArquivo->isReadOnly());
    // Stands in for the user in the file dialog, so it has to be in place before the action is
    // triggered. It captures psArquivo by reference and is therefore removed again before this
    // function ends.
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &poDialogo) {
        EXPECT_EQ(poDialogo.windowTitle(), QStringLiteral("Documento anexo"));
        return psArquivo;
    });
    LpArquivo->findChild<QAction *>(QStringLiteral("acBuscarArquivo"))->trigger();
    TdmPrincipal::DefineRespostaDialogoArquivo({});
    EXPECT_EQ(LpArquivo->text(), psArquivo);
    // Saving may be refused, as with a file that is too large. The card then stays in insert
    // state, and the caller has to cancel it before adding another.
    Clica(C, TkvCartoes::nbGravar);
}

// Records every attempt to open a file or address with the desktop or to start a program
// through the file helpers.
class TAberturas : public QObject {
    Q_OBJECT
public:
    TAberturas()
    {
        // While these handlers are set, QDesktopServices::openUrl calls the slot Abre for the
        // three schemes instead of starting a desktop program. Qt finds the slot by its name at
        // run time, so renaming it would not be caught by the compiler.
        for (const char *LsEsquema : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(LsEsquema), this, "Abre");
        kvArquivos::DefineAbridorArquivos([this](const QString &psArquivo) {
            aPedidos << psArquivo;
            return false;
        });
    }
    ~TAberturas() override
    {
        // Both registrations are global and refer to this object. They have to be undone here, or
        // a later test that opens something would call into a destroyed recorder.
        for (const char *LsEsquema : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(LsEsquema));
        kvArquivos::DefineAbridorArquivos({});
    }
    // Desktop and file helper requests go to the same list, so one check that it is empty covers
    // both routes.
    QStringList aPedidos;
public slots:
    void Abre(const QUrl &pEndereco) { aPedidos << pEndereco.toString(); }
};

TEST(Anexos, IncluiVisualizaDescreveEApagaNoBanco)
{
    // Without a test server the test returns early and counts as passed, not as skipped.
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    const QString LsPDF = GravaArquivoTeste(T.P.Pasta() + "/contrato.pdf", UmPDF());
    const QString LsPNG = GravaArquivoTeste(T.P.Pasta() + "/fachada.png", UmPNG());
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 1);
    NoDialogo<TFKOVA_Documento>([&] { ClicaNoNavegador(T.pForm->Grade(), TkvGridDBTableView::CiAnexos); },
                                [&](TFKOVA_Documento &D) {
        TkvCartoes &C = *D.gridDocumentosDBLayoutView1;
        EXPECT_EQ(D.windowTitle(), QStringLiteral("exemplo - Anexos"));
        EXPECT_EQ(D.liID->text(), QStringLiteral("Código:"));
        EXPECT_EQ(D.liDesc->text(), QStringLiteral("Nome:"));
        EXPECT_EQ(D.edID->text(), QStringLiteral("1"));
        EXPECT_EQ(D.edDesc->text(), QStringLiteral("Limpeza predial"));
        EXPECT_TRUE(C.RotuloVazio()->isVisible());
        EXPECT_EQ(C.RotuloVazio()->text(), QStringLiteral("<Não há documentos>"));

        Anexa(D, QStringLiteral("Contrato assinado"), LsPDF);
        Anexa(D, QStringLiteral("Foto da fachada"), LsPNG);
        // The text of the last message is printed on failure, so an unexpected warning explains
        // itself in the test output.
        EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(Titulos(C), QStringList({"Documento 1 de 2", "Documento 2 de 2"}));
        EXPECT_EQ(ValorNoCartao(C, 0, "DESCRDOCUMENTO"), QStringLiteral("Contrato assinado"));

        // The preview follows the focused card.
        C.Botao(TkvCartoes::nbPrimeiro)->click();
        Processa();
        D.findChild<QToolButton *>(QStringLiteral("btVisualizar"))->click();
        Processa();
        ASSERT_TRUE(D.dxLayoutGroupMostraDoc->isVisible());
        ASSERT_NE(D.Visualizador(), nullptr);
        EXPECT_EQ(D.Visualizador()->Tipo(), TFKOVA_Documento_Mostra::tdPDF);
        EXPECT_EQ(D.Visualizador()->Documento()->pageCount(), 2);
        EXPECT_TRUE(D.Visualizador()->pnMostra->isVisible());
        D.resize(1100, 700);
        QTest::qWait(300);    // the PDF view draws its pages in the background
        Foto(D, "anexos-pdf");
        Clica(C, TkvCartoes::nbProximo);
        // The viewer is asked for again after the move instead of being kept from before, so the
        // check does not depend on whether the dialog reuses the object for another kind of
        // document.
        ASSERT_NE(D.Visualizador(), nullptr);
        EXPECT_EQ(D.Visualizador()->Tipo(), TFKOVA_Documento_Mostra::tdImagem);
        EXPECT_EQ(D.Visualizador()->imgVisualizador()->pixmap().size(), QSize(40, 30));

        // A new description keeps the stored content.
        Clica(C, TkvCartoes::nbPrimeiro);
        auto *LpArquivo = qobject_cast<QLineEdit *>(C.Editor(QStringLiteral("ARQUIVOORIGEM")));
        ASSERT_NE(LpArquivo, nullptr);
        EXPECT_TRUE(LpArquivo->isReadOnly());
        Redigita(C.Editor(QStringLiteral("DESCRDOCUMENTO")), QStringLiteral("Contrato assinado em 2 vias"));
        Clica(C, TkvCartoes::nbGravar);
        // The MD5 that the database computes over the stored bytes is compared with that of the
        // file on disk, so an update that cleared or rewrote the content would show. LIKE matches
        // the end of the name, whatever path is stored before it.
        EXPECT_EQ(T.Psql("SELECT descrdocumento || '|' || md5(conteudo) FROM gxr.glb_documento WHERE arquivoorigem LIKE '%contrato.pdf'"),
                  QStringLiteral("Contrato assinado em 2 vias|")
                      + QCryptographicHash::hash(kvArquivos::BytesArquivo(LsPDF), QCryptographicHash::Md5).toHex());

        // Deleting asks first, then unties and removes the second.
        Clica(C, TkvCartoes::nbUltimo);
        // The answer is queued before the click because the question comes up, and has to be
        // answered, while the click is still being handled.
        T.Roteiro.Responde(mrYes);
        Clica(C, TkvCartoes::nbApagar);
        EXPECT_EQ(Titulos(C), QStringList({"Documento 1 de 1"}));
        C.SetLayout(TkvCartoes::lyVariasLinhas);
        Processa();
        Foto(D, "anexos-cartoes");
    });
    // string_agg puts all linked documents in one line, so a second one still tied would appear
    // after a ";". In the expected value 65 marks content kept in the database, 901 is the table's
    // code and 1 the record's key.
    EXPECT_EQ(T.Psql("SELECT string_agg(d.descrdocumento || '/' || d.conslocalgravacao || '/' || r.codtabelasistema || '/' "
                     "|| r.codpk, ';') FROM gxr.glb_documento d JOIN gxr.glb_documentorel r USING (coddocumento)"),
              QStringLiteral("Contrato assinado em 2 vias/65/901/1"));
}

TEST(Anexos, NaNuvemDoClientePeloFormularioDeEdicao)
{
    if (!TServidorTeste::Disponivel())
        return;
    // The bucket name given to this local server has to be the one written to ANEXOS_BUCKET.AWS
    // below and the one used for the download at the end.
    TServidorS3Local LServidor({QStringLiteral("cliente-docs")});
    ASSERT_TRUE(LServidor.Ok());
    TInstalacaoTeste LInstalacao;
    LServidor.DefineEm(LInstalacao);
    TModuloAberto T("TdmDemoPosto");
    ASSERT_NE(T.pForm, nullptr);
    T.Psql("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('ANEXOS_BUCKET.AWS', 'cliente-docs')");
    const QString LsPNG = GravaArquivoTeste(T.P.Pasta() + "/planta.png", UmPNG());
    FocaLinha(T.pForm, QStringLiteral("CODPOSTO"), 2);
    ComForm([&] { T.pForm->ActionAlterar->trigger(); },
            [&](T_FormCadastro &F) {
                ASSERT_TRUE(F.bbAnexos->isVisible());
                // The attachments are opened from within the edit form, so two windows are driven
                // one inside the other: ComForm handles the form while NoDialogo waits for the
                // dialog above it.
                NoDialogo<TFKOVA_Documento>([&] { QTest::mouseClick(F.bbAnexos, Qt::LeftButton); },
                                            [&](TFKOVA_Documento &D) {
                    EXPECT_EQ(D.edDesc->text(), QStringLiteral("PORTARIA PRINCIPAL"));
                    Anexa(D, QStringLiteral("Planta do posto"), LsPNG);
                    D.AlternaVisualizacao();
                    ASSERT_NE(D.Visualizador(), nullptr);
                    EXPECT_EQ(D.Visualizador()->Tipo(), TFKOVA_Documento_Mostra::tdImagem);
                });
            });
    // Location 66 with a null conteudo shows that the bytes went to the bucket and not also into
    // the table. With no such row the result is empty and the test stops before a code is read
    // from it.
    const QString LsCodigo = T.Psql("SELECT coddocumento FROM gxr.glb_documento WHERE conslocalgravacao = 66 AND conteudo IS NULL");
    ASSERT_FALSE(LsCodigo.isEmpty());
    // The object is looked up by the name that the module's own helper builds from the document
    // code and the extension, not by the name of the original file.
    std::unique_ptr<QIODevice> LObjeto = TdmGXR_AWSS3::downloadStream(
        QStringLiteral("cliente-docs"), TdmGXR_AWSS3::CPastaAnexos, TdmGXR_AWSS3::NomeDocumento(LsCodigo.toLongLong(), ".png"));
    ASSERT_TRUE(LObjeto);
    EXPECT_TRUE(LObjeto->readAll() == kvArquivos::BytesArquivo(LsPNG));
    // The link refers to the record being edited: table 902, post 2.
    EXPECT_EQ(T.Psql("SELECT codtabelasistema || '/' || codpk FROM gxr.glb_documentorel"), QStringLiteral("902/2"));
}

TEST(Anexos, AcimaDeUmMegaRecusadoEScriptNuncaExecutado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    // Created before the dialog opens and kept until the end of the test, so the upload, the
    // preview and the saving of the script are all watched.
    TAberturas LAberturas;
    // 1024 * 1024 + 1 = 1048577 bytes, a single byte over one megabyte, so the check runs right at
    // the limit.
    const QString LsGrande = GravaArquivoTeste(T.P.Pasta() + "/grande.pdf", QByteArray(1024 * 1024 + 1, 'x'));
    const QString LsMarca = T.P.Pasta() + "/executou";
    // If the script ever ran it would leave the marker file behind, which makes an execution
    // visible even when it did not go through the recorded routes.
    const QByteArray LaScript = "#!/bin/sh\ntouch '" + LsMarca.toUtf8() + "'\n";
    const QString LsScript = GravaArquivoTeste(T.P.Pasta() + "/roteiro.sh", LaScript);
    // The execute bit is set so that running the script could succeed; without it a missing marker
    // would prove nothing.
    QFile::setPermissions(LsScript, QFile::permissions(LsScript) | QFileDevice::ExeOwner);
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 2);
    NoDialogo<TFKOVA_Documento>([&] { ClicaNoNavegador(T.pForm->Grade(), TkvGridDBTableView::CiAnexos); },
                                [&](TFKOVA_Documento &D) {
        TkvCartoes &C = *D.gridDocumentosDBLayoutView1;
        Anexa(D, QStringLiteral("Grande demais"), LsGrande);
        ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
        EXPECT_TRUE(T.Roteiro.Ultima().sTexto.startsWith(QStringLiteral("O tamanho do anexo está limitado a 1Mbyte!")));
        EXPECT_EQ(D.QDocumentos->State(), dsInsert) << "the card stays as typed";
        // The refused card is still in insert state. It is cancelled here so that the next Anexa
        // starts from a clean "Inserir".
        Clica(C, TkvCartoes::nbCancelar);
        Anexa(D, QStringLiteral("Roteiro"), LsScript);
    });
    // One row only: the script was stored, and the refused file left nothing behind.
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.glb_documento"), QStringLiteral("1"));
    // A stored name that climbs out of the folder.
    const qint64 LiScript = T.Psql("UPDATE gxr.glb_documento SET arquivoorigem = '../../x.sh' RETURNING coddocumento").toLongLong();

    // Shown as text inside the program; saved only where the user says, under its bare name.
    std::unique_ptr<TFKOVA_Documento_Mostra> LpVisor(TFKOVA_Documento_Mostra::MostraDocumento(LiScript, "../../x.sh", 65));
    // MostraDocumento hands back the viewer already loaded but not shown, and the unique_ptr
    // destroys it at the end of the test.
    EXPECT_FALSE(LpVisor->isVisible());
    EXPECT_EQ(LpVisor->Tipo(), TFKOVA_Documento_Mostra::tdTexto);
    EXPECT_EQ(LpVisor->txtVisualizador()->toPlainText().toUtf8(), LaScript);
    QString LsProposto;
    // Accepts the proposed path unchanged, like a user who just confirms, and keeps it so that the
    // name and folder can be checked afterwards.
    TdmPrincipal::DefineRespostaDialogoArquivo([&](QFileDialog &poDialogo) {
        LsProposto = poDialogo.selectedFiles().value(0);
        return LsProposto;
    });
    NoDialogo<TFKOVA_Documento>([&] { ClicaNoNavegador(T.pForm->Grade(), TkvGridDBTableView::CiAnexos); },
                                [&](TFKOVA_Documento &D) { D.GravaDocumento(); });
    TdmPrincipal::DefineRespostaDialogoArquivo({});
    // Both folders are compared in canonical form, since the temporary folder may be reached
    // through a symbolic link and the same place would then have two spellings.
    const QString LsPasta = QDir(kvArquivos::CaminhoTemporario()).canonicalPath();
    EXPECT_EQ(QFileInfo(LsProposto).fileName(), QStringLiteral("x.sh"));
    EXPECT_EQ(QFileInfo(LsProposto).absoluteDir().canonicalPath(), LsPasta);
    QFile LCopia(LsProposto);
    ASSERT_TRUE(LCopia.open(QIODevice::ReadOnly));
    EXPECT_EQ(LCopia.readAll(), LaScript);
    // The source file had its execute bit set, so this shows that the permission is not carried
    // over to the saved copy.
    EXPECT_FALSE(LCopia.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeUser)) << std::hex << LCopia.permissions();
    // This is where "../../x.sh" would have landed if the stored name had been joined to the
    // folder as it is.
    EXPECT_FALSE(QFile::exists(QDir(LsPasta + "/../..").absoluteFilePath("x.sh")));
    // A started program runs on its own, so it gets a moment to create the marker before its
    // absence is taken as proof.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(LsMarca)) << "the script ran";
    EXPECT_TRUE(LAberturas.aPedidos.isEmpty()) << LAberturas.aPedidos.join(' ').toStdString();
}

TEST(FollowUp, NotaNovaNoTopoComQuemInformouEQuando)
{
    if (!TServidorTeste::Disponivel())
        return;
    // Runs as user 2, while the note inserted below belongs to user 1. The author saved with the
    // new note can therefore only be the person logged in.
    TModuloAberto T("TdmExemplo", QStringLiteral("maria"), 2);
    ASSERT_NE(T.pForm, nullptr);
    T.Psql("INSERT INTO gxr.glb_followup (consassunto, codpessoa, codtabelasistema, codusuario, consmeio, codpk, contato,"
           " texto, dhcadastro) VALUES (67, 1, 901, 1, 26, 1, 'Dona Ana', 'Enviou o contrato', '2025-05-02 10:00')");
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 1);
    NoDialogo<TFKOVA_FollowUp>([&] { ClicaNoNavegador(T.pForm->Grade(), TkvGridDBTableView::CiFollowup); },
                               [&](TFKOVA_FollowUp &D) {
        TkvCartoes &C = *D.gridFollowUpLayout;
        EXPECT_EQ(D.windowTitle(), QStringLiteral("exemplo - Followup"));
        // The example is its own person: no history of another.
        ASSERT_EQ(D.lgTipo->count(), 1);
        EXPECT_EQ(D.lgTipo->tabText(0), QStringLiteral("exemplo Limpeza predial"));
        EXPECT_FALSE(C.Botao(TkvCartoes::nbApagar)->isVisible());
        EXPECT_FALSE(C.Botao(TkvCartoes::nbAlterar)->isVisible());
        EXPECT_EQ(C.Editor(QStringLiteral("TEXTO")), nullptr) << "a stored note is not edited";

        Clica(C, TkvCartoes::nbInserir);
        auto *LpMeio = qobject_cast<TkvComboBoxLookupComum *>(C.Editor(QStringLiteral("CONSMEIO")));
        ASSERT_NE(LpMeio, nullptr);
        // Sets the key directly: 25 is what the table stores at the end, and the saved card shows
        // it as "Telefone".
        LpMeio->SetEditValue(25);
        Redigita(C.Editor(QStringLiteral("CONTATO")), QStringLiteral("Sr. Carlos"));
        Redigita(C.Editor(QStringLiteral("TEXTO")), QStringLiteral("Pediu orçamento de limpeza de vidros"));
        // The author is already filled in before saving, without the test having typed it.
        EXPECT_EQ(ValorNoCartao(C, 0, "USUARIO"), QStringLiteral("Maria"));
        Clica(C, TkvCartoes::nbGravar);
        EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
        ASSERT_EQ(Titulos(C), QStringList({"Contato 1 de 2", "Contato 2 de 2"}));
        EXPECT_EQ(C.CartaoAtual(), C.Cartoes().value(0)) << "the new note is focused, on top";
        EXPECT_EQ(ValorNoCartao(C, 0, "TEXTO"), QStringLiteral("Pediu orçamento de limpeza de vidros"));
        EXPECT_EQ(ValorNoCartao(C, 0, "USUARIO"), QStringLiteral("Maria"));
        EXPECT_EQ(ValorNoCartao(C, 0, "ASSUNTO"), QStringLiteral("Comercial"));
        EXPECT_EQ(ValorNoCartao(C, 0, "CONSMEIO"), QStringLiteral("Telefone"));
        // Only the date is compared, because the time of the save cannot be known beforehand.
        EXPECT_TRUE(ValorNoCartao(C, 0, "DHCADASTRO").startsWith(QDate::currentDate().toString("dd/MM/yyyy")))
            << ValorNoCartao(C, 0, "DHCADASTRO").toStdString();
        EXPECT_EQ(ValorNoCartao(C, 1, "TEXTO"), QStringLiteral("Enviou o contrato"));
        Foto(D, "followup-exemplo");
    });
    // The highest codfollowup is the note just saved. Person 1 and subject 67 were never entered
    // by the test, so they come from the record and the dialog.
    EXPECT_EQ(T.Psql("SELECT codusuario || '|' || consmeio || '|' || contato || '|' || codpessoa || '|' || consassunto "
                     "FROM gxr.glb_followup ORDER BY codfollowup DESC LIMIT 1"),
              QStringLiteral("2|25|Sr. Carlos|1|67"));
}

TEST(FollowUp, HistoricoDoPostoTrazAsNotasDeTodosOsPostosDoCliente)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmDemoPosto");
    ASSERT_NE(T.pForm, nullptr);
    // Posts 1 and 2 serve the condominium (person 3), post 3 another customer.
    T.Psql("INSERT INTO gxr.glb_followup (consassunto, codpessoa, codtabelasistema, codusuario, consmeio, codpk, contato,"
           " texto) VALUES (67, 3, 902, 1, 25, 1, 'Síndico', 'Nota do posto 1'), (67, 3, 902, 1, 27, 2, 'Zelador',"
           " 'Nota do posto 2'), (67, 1, 902, 1, 25, 3, 'Gerente', 'Nota do posto 3')");
    FocaLinha(T.pForm, QStringLiteral("CODPOSTO"), 1);
    NoDialogo<TFKOVA_FollowUp>([&] { ClicaNoNavegador(T.pForm->Grade(), TkvGridDBTableView::CiFollowup); },
                               [&](TFKOVA_FollowUp &D) {
        TkvCartoes &C = *D.gridFollowUpLayout;
        // Here the record and its customer are different, so a second tab appears; the example
        // record, being its own person, had just one.
        ASSERT_EQ(D.lgTipo->count(), 2);
        EXPECT_EQ(D.lgTipo->tabText(0), QStringLiteral("posto de trabalho TORRE A - TÉRREO"));
        EXPECT_EQ(D.lgTipo->tabText(1), QStringLiteral("Cliente CONDOMÍNIO EDIFÍCIO AURORA"));
        // The first tab is limited to the focused post: of the three notes inserted, only the one
        // with codpk 1 is listed.
        ASSERT_EQ(Titulos(C), QStringList({"Contato 1 de 1"}));
        EXPECT_EQ(ValorNoCartao(C, 0, "TEXTO"), QStringLiteral("Nota do posto 1"));
        D.lgTipo->setCurrentIndex(1);
        Processa();
        // The second tab goes by person: posts 1 and 2 share person 3, so both notes appear, while
        // that of post 3 belongs to person 1 and stays out.
        ASSERT_EQ(Titulos(C), QStringList({"Contato 1 de 2", "Contato 2 de 2"}));
        EXPECT_EQ(ValorNoCartao(C, 0, "TEXTO"), QStringLiteral("Nota do posto 2"));
        EXPECT_EQ(ValorNoCartao(C, 1, "TEXTO"), QStringLiteral("Nota do posto 1"));
        // On the customer's tab the notes come from several records, and CODPK tells which post
        // each belongs to.
        EXPECT_EQ(ValorNoCartao(C, 0, "CODPK"), QStringLiteral("2"));
        Foto(D, "followup-historico");
    });
}

TEST(LogConsulta, AlteracaoPeloFormularioMaisNovaNoTopo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo", QStringLiteral("admin"), 1);
    ASSERT_NE(T.pForm, nullptr);
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 2);
    ComForm([&] { T.pForm->ActionAlterar->trigger(); },
            [&](T_FormCadastro &F) {
                Redigita(F.findChild<QWidget *>(QStringLiteral("edNome")), QStringLiteral("Portaria 12 horas"));
                QTest::mouseClick(F.cxButtonGravar, Qt::LeftButton);
            });
    // The row is focused again so that the dialog opens for record 2 wherever saving the form left
    // the grid.
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 2);
    NoDialogo<TFKOVA_LogConsulta>([&] { ClicaNoNavegador(T.pForm->Grade(), TkvGridDBTableView::CiLog); },
                                  [&](TFKOVA_LogConsulta &D) {
        EXPECT_EQ(D.windowTitle(), QStringLiteral("Histórico de modificações do cadastro \"exemplo\""));
        EXPECT_EQ(D.edID->text(), QStringLiteral("2"));
        EXPECT_EQ(D.edDescricao->text(), QStringLiteral("Portaria 12 horas"));
        // A single save gives a single entry, and the fields below are read from it, since the
        // dataset stands on its first row.
        ASSERT_EQ(D.QLog->RecordCount(), 1);
        EXPECT_EQ(D.QLog->FieldByName("V_TPACAO").AsString(), QStringLiteral("Alteração"));
        EXPECT_EQ(D.QLog->FieldByName("V_USUARIOACAO").AsString(), QStringLiteral("Administrador"));
        // The entry names the field by its caption and gives the old and the new value; only the
        // changed field is listed.
        EXPECT_EQ(D.QLog->FieldByName("DESCRACAO").AsString(), QStringLiteral("Nome: Portaria 24 horas -> Portaria 12 horas"));
        EXPECT_EQ(D.tvLog->model()->headerData(D.tvLog->Coluna("V_TPACAO"), Qt::Horizontal).toString(), QStringLiteral("Ação"));
        EXPECT_TRUE(D.tvLog->isColumnHidden(D.tvLog->Coluna("CODUSUARIOACAO")));
        EXPECT_FALSE(D.tvLog->BotaoNavegador(TkvGridDBTableView::CiIncluir)->isVisible());
        EXPECT_TRUE(D.tvLog->BotaoNavegador(TkvGridDBTableView::CiExportar)->isVisible());
        Foto(D, "log-exemplo");
    });

    // Newest first, by a table name in lower case; a record without changes has an empty list.
    T.Psql("UPDATE gxr.demo_exemplo SET valor = 1 WHERE codexemplo = 2");
    {
        // Prepara loads the log without showing a window, so the dialog can be inspected here
        // without NoDialogo.
        TFKOVA_LogConsulta LLog;
        ASSERT_TRUE(LLog.Prepara(QStringLiteral("vw_demo_exemplo"), 2));
        ASSERT_EQ(LLog.QLog->RecordCount(), 2);
        // The first row is the change just made by SQL, which did not pass through the form; the
        // form's own change is now the second.
        EXPECT_EQ(LLog.QLog->FieldByName("DESCRACAO").AsString(), QStringLiteral("Valor: 9800.50 -> 1.00"));
        TFKOVA_LogConsulta LVazio;
        // A record without entries still prepares successfully and shows its description. That
        // differs from a table with no log available, which gives a warning.
        ASSERT_TRUE(LVazio.Prepara(QStringLiteral("vw_demo_exemplo"), 5));
        EXPECT_EQ(LVazio.edDescricao->text(), QStringLiteral("Manutenção elétrica"));
        EXPECT_EQ(LVazio.QLog->RecordCount(), 0);
    }
    // No message has come up so far, which makes the counts of 1 and 2 below exact: each later
    // step adds one warning.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();

    // No entry: the warning, and no window.
    TFKOVA_LogConsulta::Execute(QStringLiteral("tabela_sem_log"), 1);
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_EQ(T.Roteiro.Ultima().sTituloJanela, QStringLiteral("tabela_sem_log"));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.startsWith(QStringLiteral("Log não disponível para tabela_sem_log.")));
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("WHERE NomeTabela=Upper('tabela_sem_log')")))
        << T.Roteiro.Ultima().sTexto.toStdString();

    // A misspelt description column: the statement in the warning, then the log.
    T.Psql("UPDATE gxr.glb_dicionario SET campodescricao = 'NOMEX' WHERE nometabela = 'VW_DEMO_EXEMPLO'");
    TFKOVA_LogConsulta LErrado;
    // Failing to read the description does not stop the log: Prepara still returns true after its
    // warning.
    ASSERT_TRUE(LErrado.Prepara(QStringLiteral("VW_DEMO_EXEMPLO"), 2));
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("SELECT CODEXEMPLO AS Codigo, NOMEX AS Descricao")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    // Code and description come from the same failed statement, so the code stays empty too,
    // although the column CODEXEMPLO itself is right.
    EXPECT_TRUE(LErrado.edID->text().isEmpty());
    EXPECT_EQ(LErrado.QLog->RecordCount(), 2);
}

}  // namespace

#include "test_DialogosRegistro.moc"
