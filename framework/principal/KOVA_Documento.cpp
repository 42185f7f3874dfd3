/*
 * Lists the documents attached to one record as cards and lets the user add, describe, delete,
 * preview and save them. Prepara stores the table code and key that tie documents to the record,
 * so it must run before anything is inserted. Saves from the cards arrive at AplicaDocumento
 * through the data set's hook: an insert uploads a file, while an update or deletion goes to the
 * database package. The preview borrows the panel of a viewer window that is itself kept unshown,
 * and swaps it as the focused card changes.
 */
#include "KOVA_Documento.h"

#include "GXR_AWSS3.h"
#include "KOVAMensagem.h"
#include "KOVA_Documento_Mostra.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvCartoes.h"
#include "kvEditControls.h"
#include "kvJanelaPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroDicionario.h"

#include <QMainWindow>
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

// dmPrincipal must exist before the dialog is built, since its session is used here at once. The
// widgets made without a parent get one when they enter the splitter and the layouts below.
TFKOVA_Documento::TFKOVA_Documento(QWidget *poPai)
    : QDialog(poPai)
    , QDocumentos(new TkvOracleDataSet(this))
    , gridDocumentosDBLayoutView1(new TkvCartoes)
    , dxLayoutGroupMostraDoc(new QWidget)
    , liID(new QLabel)
    , liDesc(new QLabel)
    , edID(new QLineEdit)
    , edDesc(new QLineEdit)
    , FpDicionario(new TkvRegistroDicionario(
          this, dmPrincipal->SessaoORCL,
          QStringLiteral("SELECT CodDicionario, CodTabelaSistema, Descricao, NomeCampoChave, CampoDescricao, NomeTabela "
                         "FROM GLB_DICIONARIO WHERE NomeTabela=Upper(:Tabela) ORDER BY CodDicionario"),
          QStringLiteral("SELECT :CampoPK AS Codigo, :CampoDescricao AS Descricao FROM :Tabela WHERE :CampoPK=:PK")))
    , FpDivisor(new QSplitter)
{
    setObjectName(QStringLiteral("FKOVA_Documento"));
    QDocumentos->setObjectName(QStringLiteral("QDocumentos"));
    QDocumentos->SetSession(dmPrincipal->SessaoORCL);
    // EXISTS keeps a document to one card even if several link rows tie it to the same record,
    // which a join would repeat.
    QDocumentos->SetSQL(QStringLiteral(
        "SELECT c.coddocumento, c.descrdocumento, c.dhcadastro, c.dtvalidade, c.dtrevisao, c.consLocalGravacao, "
        "c.arquivoorigem FROM vw_glb_documento c WHERE EXISTS (SELECT * FROM GLB_DOCUMENTOREL w WHERE "
        "w.CodDocumento=c.CodDocumento AND w.CodTabelaSistema=:CodTabelaSistema AND w.CODPK=:CodPK) order by CodDocumento"));
    QDocumentos->DeclareVariable(QStringLiteral("CODTABELASISTEMA"));
    QDocumentos->DeclareVariable(QStringLiteral("CODPK"));
    // The rows come from a view, so saving is handed to AplicaDocumento, which reports the record
    // as applied.
    QDocumentos->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pAcao, bool &pbAplicado, QString &) {
        AplicaDocumento(pAcao, pbAplicado);
    });

    for (QLineEdit *LpEdit : {edID, edDesc})
        LpEdit->setReadOnly(true);
    liID->setObjectName(QStringLiteral("liID"));
    liDesc->setObjectName(QStringLiteral("liDesc"));
    edID->setObjectName(QStringLiteral("edID"));
    edDesc->setObjectName(QStringLiteral("edDesc"));
    edID->setFixedWidth(110);
    auto *LpRegistro = new QHBoxLayout;
    LpRegistro->addWidget(liID);
    LpRegistro->addWidget(edID);
    LpRegistro->addWidget(liDesc);
    LpRegistro->addWidget(edDesc, 1);

    TkvCartoes &LCartoes = *gridDocumentosDBLayoutView1;
    LCartoes.setObjectName(QStringLiteral("gridDocumentosDBLayoutView1"));
    LCartoes.SetTituloCartao(QStringLiteral("Documento [RecordIndex] de [RecordCount]"));
    LCartoes.SetTextoVazio(QStringLiteral("<Não há documentos>"));
    auto LData = [] { return new TkvDateEdit; };
    // The document's code and its registration time get no editor factory: the code is filled in
    // by the save itself, and AplicaDocumento does not send the time.
    LCartoes.DefineCampos({
        {QStringLiteral("CODDOCUMENTO"), QStringLiteral("ID documento"), {}, {}},
        {QStringLiteral("DHCADASTRO"), QStringLiteral("Cadastrado em"), {}, {}},
        {QStringLiteral("DESCRDOCUMENTO"), QStringLiteral("Descrição"), [] { return new QLineEdit; }, {}},
        {QStringLiteral("ARQUIVOORIGEM"), QStringLiteral("Arquivo origem (PDF, PNG ou JPG)"), [this] { return EditorArquivo(); }, {}},
        {QStringLiteral("DTVALIDADE"), QStringLiteral("Dt.Validade"), LData, {}},
        {QStringLiteral("DTREVISAO"), QStringLiteral("Dt.Revisão"), LData, {}},
    });
    LCartoes.SetDataSet(QDocumentos);
    LCartoes.AdicionaBotao(QStringLiteral("btVisualizar"), QStringLiteral("Visualizar documento"), [this] { AlternaVisualizacao(); });
    LCartoes.AdicionaBotao(QStringLiteral("btGravarDocumento"), QStringLiteral("Gravar documento"), [this] { GravaDocumento(); });
    // Reading again after a save brings in columns that AplicaDocumento does not fill, such as
    // DHCADASTRO.
    connect(&LCartoes, &TkvCartoes::Gravou, this, [this] { QDocumentos->Refresh(); });
    connect(&LCartoes, &TkvCartoes::CartaoFocadoMudou, this, &TFKOVA_Documento::AtualizaVisualizacao);

    dxLayoutGroupMostraDoc->setObjectName(QStringLiteral("dxLayoutGroupMostraDoc"));
    dxLayoutGroupMostraDoc->setLayout(new QVBoxLayout);
    dxLayoutGroupMostraDoc->layout()->setContentsMargins(0, 0, 0, 0);
    // While this area is hidden AtualizaVisualizacao returns at once, so no document content is
    // fetched until the user asks for the preview.
    dxLayoutGroupMostraDoc->hide();
    FpDivisor->addWidget(gridDocumentosDBLayoutView1);
    FpDivisor->addWidget(dxLayoutGroupMostraDoc);
    FpDivisor->setStretchFactor(1, 1);

    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addLayout(LpRegistro);
    LpRaiz->addWidget(FpDivisor, 1);
    resize(900, 560);
}

// The viewer must go while its panel still exists, because its destructor detaches the PDF view
// that lives in that panel. The panel itself is destroyed later with the dialog's other children.
// Deleting an empty FoMostra does nothing.
TFKOVA_Documento::~TFKOVA_Documento()
{
    // The viewer's panel lives in the preview area; the viewer itself is a window of its own.
    delete FoMostra;
    delete FpDicionario;
}

// Makes the editor of the file name, with a button that looks for the file. Whether it can be
// typed in is settled when the editor is made, from the data set's state at that moment.
QWidget *TFKOVA_Documento::EditorArquivo()
{
    auto *LpEdit = new QLineEdit;
    // The stored file is never replaced: the name is chosen only for a new document.
    LpEdit->setReadOnly(QDocumentos->State() != dsInsert);
    QAction *LpBuscar = LpEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    LpBuscar->setObjectName(QStringLiteral("acBuscarArquivo"));
    LpBuscar->setToolTip(QStringLiteral("buscar arquivo"));
    connect(LpBuscar, &QAction::triggered, this, [this] {
        // Tested again at the click, because the data set may have left insertion since the editor
        // was made.
        if (QDocumentos->State() != dsInsert)
            return;
        const QString LsArquivo = dmPrincipal->BuscaArquivo(QStringLiteral("Documento anexo"), QString());
        // The path goes into the field, where AplicaDocumento reads it on insertion. An empty name
        // leaves the field as it was.
        if (!LsArquivo.isEmpty())
            QDocumentos->FieldByName(QStringLiteral("ARQUIVOORIGEM")).SetValue(LsArquivo);
    });
    return LpEdit;
}

// Fills the window for one record. A missing dictionary entry or an unreadable record is only
// warned about, and the remaining steps still run, so the dialog opens in either case.
void TFKOVA_Documento::Prepara(const QString &psTabela, qint64 piPK)
{
    FiPK = piPK;
    if (!FpDicionario->LeEntrada(psTabela))
        TFkvMensagem::Aviso(psTabela, QStringLiteral("Anexos não disponíveis para ") + psTabela + QLatin1Char('.'),
                            FpDicionario->TextoEntrada());
    setWindowTitle(FpDicionario->Entrada(QStringLiteral("DESCRICAO")).toString() + QStringLiteral(" - Anexos"));
    // toLongLong gives 0 for a value that is no number, and 0 switches insertion off below.
    FiCodTabelaSistema = FpDicionario->Entrada(QStringLiteral("CODTABELASISTEMA")).toLongLong();
    // Without the table's code a new document would belong to no record.
    gridDocumentosDBLayoutView1->SetPermiteInserir(FiCodTabelaSistema > 0);
    if (FpDicionario->LeRegistro(TkvRegistroDicionario::NomesRegistro(), piPK)) {
        edID->setText(FpDicionario->Registro(QStringLiteral("CODIGO")).toString());
        edDesc->setText(FpDicionario->Registro(QStringLiteral("DESCRICAO")).toString());
    } else {
        TFkvMensagem::Aviso(psTabela, QStringLiteral("Não foi possível ler o registro."), FpDicionario->TextoRegistro());
    }
    // The captions are the dictionary's titles for the key and description columns, looked up in
    // upper case: a key column written CodCliente is sought as CODCLIENTE, and a colon is added to
    // the title found.
    const int LiDicionario = FpDicionario->Entrada(QStringLiteral("CODDICIONARIO")).toInt();
    liID->setText(dmPrincipal->dicionarioTituloCampo(
                      LiDicionario, FpDicionario->Entrada(QStringLiteral("NOMECAMPOCHAVE")).toString().toUpper())
                  + QLatin1Char(':'));
    liDesc->setText(dmPrincipal->dicionarioTituloCampo(
                        LiDicionario, FpDicionario->Entrada(QStringLiteral("CAMPODESCRICAO")).toString().toUpper())
                    + QLatin1Char(':'));
    // Both variables must be set before Open, as they pick the record whose documents are listed.
    QDocumentos->SetVariable(QStringLiteral("CODTABELASISTEMA"), FiCodTabelaSistema);
    QDocumentos->SetVariable(QStringLiteral("CODPK"), piPK);
    QDocumentos->Open();
}

void TFKOVA_Documento::Execute(const QString &psTabela, qint64 piPK)
{
    std::unique_ptr<TFKOVA_Documento> LpForm(new TFKOVA_Documento(kvJanelaPrincipal::Atual()));
    LpForm->Prepara(psTabela, piPK);
    LpForm->exec();
}

void TFKOVA_Documento::AplicaDocumento(QChar pAcao, bool &pbAplicado)
{
    pbAplicado = true;
    auto LCampo = [this](const char *psNome) { return QDocumentos->FieldByName(QLatin1String(psNome)).AsVariant(); };
    if (pAcao == QLatin1Char('I')) {
        if (LCampo("ARQUIVOORIGEM").toString().isEmpty()) {
            TFkvMensagem::Validacao(windowTitle(), QStringLiteral("Informe o arquivo do documento."),
                                    QStringLiteral("Use o botão do campo <b>Arquivo origem</b> para escolher o arquivo."));
            throw EkvAcaoInterrompida();
        }
        const qint64 LiCodigo = dmPrincipal->documentosCarregarArquivo(
            LCampo("DESCRDOCUMENTO").toString(), LCampo("ARQUIVOORIGEM").toString(), TdmGXR_AWSS3::CPastaAnexos,
            FiCodTabelaSistema, FiPK, LCampo("DTVALIDADE"), LCampo("DTREVISAO"));
        if (LiCodigo == 0)
            throw EkvAcaoInterrompida();    // refused or failed; the user was told
        // The new code goes back into the record, since the preview and GravaDocumento identify
        // the document by it.
        QDocumentos->FieldByName(QStringLiteral("CODDOCUMENTO")).SetValue(LiCodigo);
    } else if (pAcao == QLatin1Char('U') || pAcao == QLatin1Char('D')) {
        // Description and dates only: the stored content is never touched here.
        QVariant LvCodigo = LCampo("CODDOCUMENTO");
        dmPrincipal->oPKGGLB->Documentorelcad(QString(pAcao), LvCodigo, LCampo("DTVALIDADE"), LCampo("DTREVISAO"),
                                              LCampo("DESCRDOCUMENTO"), LCampo("ARQUIVOORIGEM"), FiCodTabelaSistema, FiPK,
                                              dmPrincipal->documentosLocalGravacao(), QByteArray(), 0);
        // Committed card by card, so closing the dialog later does not undo an update or a
        // deletion.
        dmPrincipal->SessaoORCL->Commit();
    }
}

void TFKOVA_Documento::AlternaVisualizacao()
{
    dxLayoutGroupMostraDoc->setVisible(!dxLayoutGroupMostraDoc->isVisible());
    // The splitter may hold the area at zero width even when it is shown. The sizes 360 and 540
    // split the initial 900 pixels 40 to 60.
    if (dxLayoutGroupMostraDoc->isVisible() && FpDivisor->sizes().value(1) == 0)
        FpDivisor->setSizes({360, 540});
    AtualizaVisualizacao();
}

// Brings the preview in line with the focused card. With document 15 shown, a move to 18 drops the
// old viewer and loads 18, while another call for 15 changes nothing.
void TFKOVA_Documento::AtualizaVisualizacao()
{
    // During insertion or editing the preview stays as it is; a new document has no stored content
    // to show yet.
    if (dxLayoutGroupMostraDoc->isHidden() || QDocumentos->State() != dsBrowse)
        return;
    // An empty list counts as code 0: the old viewer is removed below and no new one is made.
    const qint64 LiCodigo = QDocumentos->IsEmpty() ? 0 : QDocumentos->FieldByName(QStringLiteral("CODDOCUMENTO")).AsInteger();
    if (FoMostra && FoMostra->CodDocumento() == LiCodigo)
        return;
    if (FoMostra) {
        // The panel was moved into this dialog, so deleting the viewer does not delete it. Its
        // address is taken first, and the viewer goes before the panel because its destructor
        // still uses the PDF view inside.
        QWidget *LpPainel = FoMostra->pnMostra;
        delete FoMostra;
        delete LpPainel;
    }
    if (LiCodigo <= 0)
        return;
    // If loading throws, FoMostra stays empty, so the next change of card tries again.
    gridDocumentosDBLayoutView1->Executa([this, LiCodigo] {
        FoMostra = TFKOVA_Documento_Mostra::MostraDocumento(
            LiCodigo, QDocumentos->FieldByName(QStringLiteral("ARQUIVOORIGEM")).AsString(),
            int(QDocumentos->FieldByName(QStringLiteral("CONSLOCALGRAVACAO")).AsInteger()));
        // Adding the panel to this layout takes it out of the viewer's window, which is not shown
        // here.
        dxLayoutGroupMostraDoc->layout()->addWidget(FoMostra->pnMostra);
    });
}

void TFKOVA_Documento::GravaDocumento()
{
    // The folder is the same one AplicaDocumento uses when it stores a new attachment.
    if (QDocumentos->Active() && !QDocumentos->IsEmpty())
        dmPrincipal->documentoGravaBlob(QDocumentos->FieldByName(QStringLiteral("CODDOCUMENTO")).AsInteger(), false,
                                        TdmGXR_AWSS3::CPastaAnexos);
}

// QDialog sends accepting, rejecting and closing the window through done, so this one test covers
// them all. When PodeFechar refuses, the dialog stays open.
void TFKOVA_Documento::done(int piResultado)
{
    if (gridDocumentosDBLayoutView1->PodeFechar(windowTitle()))
        QDialog::done(piResultado);
}
