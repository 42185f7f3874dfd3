/*
 * Runs the export dialog for a grid: the static operations build one dialog per call, preset the
 * file kind where it is fixed, and let the user confirm. The combo index sets FiTipo through
 * AtualizaTipo, and FiTipo then picks the extension and the writer. OK settles the file name,
 * refuses the program folder and has Grava write the file; after that come the caller's event, the
 * opening of the file and the end of the dialog. The hooks in Seams are shared by the whole
 * process.
 */
#include "KOVAExportar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "KOVAGlobal.h"
#include "KOVAMensagem.h"
#include "KOVArelhtml.h"
#include "kvAplicacao.h"
#include "kvArquivos.h"
#include "kvGradeExportacao.h"

namespace {

const QString CsTitulo = QStringLiteral("Exportação de dados");

struct TSeams {
    QString sPastaSistema;
    std::function<void(const QString &)> fAbre;
    std::function<void(TFkovaExportar &)> fObservador;
};

// A function-local static is built on first use, so a hook can be set before any dialog exists and
// holds until the next Define call replaces it.
TSeams &Seams()
{
    static TSeams LSeams;
    return LSeams;
}

QString PastaSistema()
{
    return Seams().sPastaSistema.isEmpty() ? kvExportacao::PastaDoSistema(QCoreApplication::applicationDirPath())
                                           : Seams().sPastaSistema;
}

// Suffix without its dot. ketTodos leaves the switch and gives an empty string, which is why OK
// settles the type before asking for one.
const char *Extensao(tKOVAExportarTipo peTipo)
{
    switch (peTipo) {
    case ketExcel: return "xlsx";
    case ketHTML: return "html";
    case ketTXT: return "txt";
    case ketTodos: break;
    }
    return "";
}

// A file name from a caption: letters, digits, blanks and a few signs; nothing that names a folder.
QString NomeSeguro(const QString &psTitulo)
{
    QString LsNome;
    // Separators and colons become '_', so "Vendas/Sul: 1" gives "Vendas_Sul_ 1". A caption of
    // blanks alone is emptied by simplified() and takes the fixed name.
    for (const QChar c : psTitulo)
        LsNome += (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') ? c : QChar(u'_');
    LsNome = LsNome.simplified();
    return LsNome.isEmpty() ? QStringLiteral("exportacao") : LsNome;
}

QString TituloGrade(QObject *poGrid)
{
    auto *LpVista = qobject_cast<QWidget *>(poGrid);
    return LpVista && LpVista->window() ? LpVista->window()->windowTitle() : QString();
}

}  // namespace

// Widgets made without a parent pass to the dialog once the layouts holding them are attached to
// it; the actions have it as parent from the start. poGrid is kept as a plain pointer, neither
// owned nor watched, so it must outlive the dialog.
TFkovaExportar::TFkovaExportar(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar, QWidget *poPai)
    : QDialog(poPai)
    , edNomeArquivo(new QLineEdit)
    , edTipoArquivo(new QComboBox)
    , imTipo(new QLabel)
    , cbAbrirArquivo(new QCheckBox(QStringLiteral("Abrir arquivo gerado")))
    , ckExpandir(new QCheckBox(QStringLiteral("Expandir os grupos antes de exportar os dados")))
    , cbRetirarFormatacao(new QCheckBox(QStringLiteral("Retirar formatacao")))
    , buOK(new QPushButton)
    , buCancelar(new QPushButton)
    , acAbrir(new QAction(QStringLiteral("..."), this))
    , acOK(new QAction(QStringLiteral("OK"), this))
    , acCancelar(new QAction(QStringLiteral("Cancelar"), this))
    , FoGrid(poGrid)
    , FoDepoisExportar(std::move(poDepoisExportar))
{
    setObjectName(QStringLiteral("FkovaExportar"));
    setWindowTitle(QStringLiteral("Exportação de dados..."));
    edNomeArquivo->setObjectName(QStringLiteral("edNomeArquivo"));
    edTipoArquivo->setObjectName(QStringLiteral("edTipoArquivo"));
    imTipo->setObjectName(QStringLiteral("imTipo"));
    cbAbrirArquivo->setObjectName(QStringLiteral("cbAbrirArquivo"));
    ckExpandir->setObjectName(QStringLiteral("ckExpandir"));
    cbRetirarFormatacao->setObjectName(QStringLiteral("cbRetirarFormatacao"));
    buOK->setObjectName(QStringLiteral("buOK"));
    buCancelar->setObjectName(QStringLiteral("buCancelar"));
    acAbrir->setObjectName(QStringLiteral("acAbrir"));
    acOK->setObjectName(QStringLiteral("acOK"));
    acCancelar->setObjectName(QStringLiteral("acCancelar"));
    acAbrir->setToolTip(QStringLiteral("Escolher o arquivo"));
    acAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    // The order of the items is a contract: AtualizaTipo reads index + 1 as tKOVAExportarTipo, and
    // the static operations select by 0 or 1. Moving an item means changing the enum and those
    // calls too.
    edTipoArquivo->addItem(QStringLiteral("Planilha de cálculo (excel/xlsx)"), 0);
    edTipoArquivo->addItem(QStringLiteral("Página web (HTML)"), 1);
    edTipoArquivo->addItem(QStringLiteral("Arquivo texto"), 2);
    ckExpandir->setChecked(true);
    imTipo->setFixedSize(48, 48);
    imTipo->setAlignment(Qt::AlignCenter);

    auto *LpBotaoAbrir = new QToolButton;
    LpBotaoAbrir->setObjectName(QStringLiteral("buAbrir"));
    LpBotaoAbrir->setDefaultAction(acAbrir);
    auto *LpNome = new QHBoxLayout;
    LpNome->addWidget(edNomeArquivo, 1);
    LpNome->addWidget(LpBotaoAbrir);

    auto *LpCampos = new QVBoxLayout;
    auto *LpRotuloTipo = new QLabel(QStringLiteral("Tipo do arquivo a ser gerado:"));
    LpRotuloTipo->setBuddy(edTipoArquivo);
    auto *LpRotuloNome = new QLabel(QStringLiteral("Nome completo do arquivo a ser gerado:"));
    LpRotuloNome->setBuddy(edNomeArquivo);
    LpCampos->addWidget(LpRotuloTipo);
    LpCampos->addWidget(edTipoArquivo);
    LpCampos->addWidget(LpRotuloNome);
    LpCampos->addLayout(LpNome);
    LpCampos->addWidget(cbAbrirArquivo);
    LpCampos->addWidget(ckExpandir);
    LpCampos->addWidget(cbRetirarFormatacao);

    auto *LpCorpo = new QHBoxLayout;
    LpCorpo->addWidget(imTipo, 0, Qt::AlignTop);
    LpCorpo->addLayout(LpCampos, 1);

    buOK->setText(acOK->text());
    buOK->setDefault(true);
    buCancelar->setText(acCancelar->text());
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    LpBotoes->addWidget(buOK);
    LpBotoes->addWidget(buCancelar);

    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addLayout(LpCorpo);
    LpLayout->addSpacing(8);
    LpLayout->addLayout(LpBotoes);
    setMinimumWidth(520);

    connect(buOK, &QPushButton::clicked, acOK, &QAction::trigger);
    connect(buCancelar, &QPushButton::clicked, acCancelar, &QAction::trigger);
    connect(acOK, &QAction::triggered, this, [this] { OK(); });
    connect(acCancelar, &QAction::triggered, this, &QDialog::reject);
    connect(acAbrir, &QAction::triggered, this, [this] { Abrir(); });
    // Connected after the items were added, so the jump from -1 to 0 made by the first addItem
    // goes unheard and FiTipo stays ketTodos until AtualizaTipo first runs.
    connect(edTipoArquivo, &QComboBox::currentIndexChanged, this, [this](int piIndice) {
        if (piIndice >= 0)
            AtualizaTipo();
    });

    const QString LsPasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    edNomeArquivo->setText(QDir(LsPasta.isEmpty() ? QDir::homePath() : LsPasta).filePath(NomeSeguro(TituloGrade(poGrid))));
}

void TFkovaExportar::AtualizaTipo()
{
    // Index 0 gives ketExcel (1), 2 gives ketTXT (3). Both tables below are indexed by the same
    // value, so they need an entry for ketTodos (0) and one for each kind after it.
    FiTipo = tKOVAExportarTipo(edTipoArquivo->currentIndex() + 1);
    static const char *const CaTitulos[] = {"Exportar dados para arquivo...", "Exportar dados para arquivo excel...",
                                            "Exportar dados para arquivo html...", "Exportar dados para arquivo texto..."};
    static const QStyle::StandardPixmap CaImagens[] = {QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
                                                       QStyle::SP_DriveNetIcon, QStyle::SP_FileIcon};
    setWindowTitle(QString::fromUtf8(CaTitulos[FiTipo]));
    imTipo->setPixmap(style()->standardIcon(CaImagens[FiTipo]).pixmap(40, 40));
}

// Needed besides the combo's signal: selecting index 0 when it is already current, as
// ExportarExcel does, emits nothing, and the title and picture would stay unset.
void TFkovaExportar::showEvent(QShowEvent *pEvento)
{
    QDialog::showEvent(pEvento);
    AtualizaTipo();
}

void TFkovaExportar::Abrir()
{
    // Created on the first click and reused; as a child of this dialog it is destroyed with it.
    if (!oSalvar) {
        oSalvar = new QFileDialog(this, CsTitulo);
        oSalvar->setObjectName(QStringLiteral("oSalvar"));
        oSalvar->setAcceptMode(QFileDialog::AcceptSave);
    }
    // Set on each click, since the type may have changed since the last one.
    oSalvar->setDefaultSuffix(QLatin1String(Extensao(FiTipo)));
    oSalvar->selectFile(edNomeArquivo->text());
    if (oSalvar->exec() == QDialog::Accepted && !oSalvar->selectedFiles().isEmpty())
        edNomeArquivo->setText(oSalvar->selectedFiles().constFirst());
}

// Each early return leaves the dialog open with its result unchanged; only the last line accepts
// it. VisualizarHTML depends on that.
void TFkovaExportar::OK()
{
    if (FiTipo == ketTodos)
        AtualizaTipo();
    QString LsNome = edNomeArquivo->text().trimmed();
    if (LsNome.isEmpty()) {
        edNomeArquivo->setFocus();
        return;
    }
    // A bare name would otherwise land in the process's current folder, wherever that is.
    if (QFileInfo(LsNome).isRelative()) {
        const QString LsPasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        LsNome = QDir(LsPasta.isEmpty() ? QDir::homePath() : LsPasta).filePath(LsNome);
    }
    // Done before the folder test so that the name tested is the name written, and put back in the
    // field, where VisualizarHTML reads it.
    const QString LsArquivo = kvExportacao::NomeComExtensao(LsNome, QLatin1String(Extensao(FiTipo)));
    edNomeArquivo->setText(LsArquivo);
    if (kvExportacao::DentroDaPasta(LsArquivo, PastaSistema())) {
        TFkvMensagem::Mensagem(QStringLiteral("Exportação de arquivo"), QString(),
                               QStringLiteral("Não é permitido exportar arquivo para a mesma pasta do sistema."));
        return;
    }
    if (!Grava(LsArquivo))
        return;
    // Runs before the file is opened, so whatever the event does to the file is done by the time
    // the opener gets it.
    if (FoDepoisExportar)
        FoDepoisExportar(LsArquivo);
    if (cbAbrirArquivo->isChecked()) {
        if (Seams().fAbre)
            Seams().fAbre(LsArquivo);
        else
            kvAbreComDesktop(LsArquivo);
    }
    accept();
}

bool TFkovaExportar::Grava(const QString &psArquivo)
{
    auto *LpVista = qobject_cast<QAbstractItemView *>(FoGrid);
    if (!LpVista)
        return true;    // a control that cannot be written: nothing is
    TkvOpcoesExportacao LOpcoes;
    LOpcoes.bExpandir = ckExpandir->isChecked();
    LOpcoes.bSemFormatacao = cbRetirarFormatacao->isChecked();
    try {
        // Override cursors stack, so this one needs a restore on both paths. In the handler it
        // comes first, or the error box would appear under the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TkvFonteGrade LFonte(*LpVista, TituloGrade(FoGrid));
        switch (FiTipo) {
        case ketExcel: kvExportacao::GravaXLSX(LFonte, psArquivo, LOpcoes); break;
        case ketHTML: kvExportacao::GravaHTML(LFonte, psArquivo, LOpcoes); break;
        case ketTXT: kvExportacao::GravaTexto(LFonte, psArquivo, LOpcoes); break;
        case ketTodos: break;
        }
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &E) {
        QApplication::restoreOverrideCursor();
        // The application is offered the exception first; the general error box appears only when
        // it declines. Both ways end in false, and OK keeps the dialog open.
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(CsTitulo, E);
        return false;
    }
    return true;
}

int TFkovaExportar::Executa()
{
    // exec() blocks, so the observer is queued beforehand and runs inside exec()'s event loop. The
    // hook is tested again when the timer fires because it may have been cleared in between.
    if (Seams().fObservador)
        QTimer::singleShot(0, this, [this] {
            if (Seams().fObservador)
                Seams().fObservador(*this);
        });
    return exec();
}

void TFkovaExportar::Exportar(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar)
{
    TFkovaExportar LDialogo(poGrid, std::move(poDepoisExportar), QApplication::activeWindow());
    LDialogo.Executa();
}

bool TFkovaExportar::ExportarExcel(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar)
{
    TFkovaExportar LDialogo(poGrid, std::move(poDepoisExportar), QApplication::activeWindow());
    LDialogo.edTipoArquivo->setCurrentIndex(0);
    LDialogo.edTipoArquivo->setEnabled(false);
    return LDialogo.Executa() == QDialog::Accepted;
}

void TFkovaExportar::ExportarHTML(QObject *poGrid, tKOVADepoisExportarEvent poDepoisExportar)
{
    TFkovaExportar LDialogo(poGrid, std::move(poDepoisExportar), QApplication::activeWindow());
    LDialogo.edTipoArquivo->setCurrentIndex(1);
    LDialogo.edTipoArquivo->setEnabled(false);
    LDialogo.cbAbrirArquivo->setChecked(true);
    LDialogo.Executa();
}

void TFkovaExportar::VisualizarHTML(QObject *poGrid)
{
    // This dialog only carries the options and is never shown, so showEvent does not run and OK is
    // called directly. ckExpandir keeps its ticked default.
    TFkovaExportar LDialogo(poGrid, {}, QApplication::activeWindow());
    LDialogo.edTipoArquivo->setCurrentIndex(1);
    LDialogo.AtualizaTipo();
    const QString LsPasta = kvArquivos::CaminhoTemporario();
    QDir().mkpath(LsPasta);
    LDialogo.edNomeArquivo->setText(QDir(LsPasta).filePath(QStringLiteral("relHTML.html")));
    LDialogo.cbRetirarFormatacao->setChecked(false);
    // The viewer below shows the page; ticked, the box would have it opened a second time.
    LDialogo.cbAbrirArquivo->setChecked(false);
    LDialogo.OK();
    // result() is Rejected until accept() runs, so a refused folder or a failed write shows no
    // page.
    if (LDialogo.result() == QDialog::Accepted)
        TFkvrelHTML::ApresentaRelatorio(QStringLiteral("Visualização de relatório"), LDialogo.edNomeArquivo->text(), false);
}

void TFkovaExportar::DefinePastaSistema(const QString &psPasta)
{
    Seams().sPastaSistema = psPasta;
}

void TFkovaExportar::DefineAbridor(std::function<void(const QString &)> pfAbre)
{
    Seams().fAbre = std::move(pfAbre);
}

void TFkovaExportar::DefineObservador(std::function<void(TFkovaExportar &)> pfObservador)
{
    Seams().fObservador = std::move(pfObservador);
}
