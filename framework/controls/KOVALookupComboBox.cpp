/*
 * Implements a combo box whose value is a key and whose text and drop-down rows come from a SQL
 * query. Subclasses supply the query through MontaSQL, and Abrir runs it either for the full list
 * or just for the row of the current value. SetEditValue is the one path by which the value
 * changes: it fetches the row if needed, refreshes the text and emits ValorMudou. The value, the
 * open dataset and the flag FbJaAbriu must stay in step, since the text is looked up in whatever
 * rows are loaded. The application has to register its session provider before a control without
 * its own connected session can load.
 */
#include "KOVALookupComboBox.h"

#include "KOVAAguarde.h"
#include "KOVAMensagem.h"
#include "kvDataSetModel.h"
#include "kvFiltroSQL.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvVariaveis.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QIdentityProxyModel>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Holds a provider and not a session, so each opening asks for the session of that moment. Being a
// function-local static, it can be set before any control exists.
std::function<TkvOracleSession *()> &SessaoPadrao()
{
    static std::function<TkvOracleSession *()> LfSessao;
    return LfSessao;
}

std::function<qint32()> &UsuarioPadrao()
{
    static std::function<qint32()> LfUsuario;
    return LfUsuario;
}

// Most rows the list shows at once; longer results scroll.
const int CLinhasLista = 10;

}  // namespace

// The dataset's rows under the captions of the list columns.
class TkvModeloLista : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Captions by field index. A column without an entry falls back to the header of the dataset
    // model.
    QMap<int, QString> aLegendas;
    QVariant headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const override
    {
        if (peOrientacao == Qt::Horizontal && piPapel == Qt::DisplayRole && aLegendas.contains(piSecao))
            return aLegendas.value(piSecao);
        return QIdentityProxyModel::headerData(piSecao, peOrientacao, piPapel);
    }
};

TkvComboBoxLookupComum::TkvComboBoxLookupComum(QWidget *pPai)
    : QWidget(pPai),
      TkvValidacaoPropria(std::make_unique<TkvValidador>([this] { return FvValor; })),
      FoQuery(std::make_unique<TkvOracleDataSet>())
{
    FpModelo = new TkvModeloLista(this);
    // The model keeps this raw pointer, so the query object is closed and reopened but not
    // replaced during the control's life.
    FpModelo->setSourceModel(new TkvDataSetModel(FoQuery.get(), this));
    FpEdit = new QLineEdit(this);
    FpEdit->setObjectName(QStringLiteral("edTexto"));
    FpBotao = new QToolButton(this);
    FpBotao->setObjectName(QStringLiteral("btLista"));
    FpBotao->setArrowType(Qt::DownArrow);
    // Clicking the button must not take the focus from the edit, which would end the editing.
    FpBotao->setFocusPolicy(Qt::NoFocus);
    auto *LpLayout = new QHBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);
    LpLayout->addWidget(FpEdit);
    LpLayout->addWidget(FpBotao);
    setFocusProxy(FpEdit);
    setSizePolicy(FpEdit->sizePolicy());

    FpLista = new QTableView(this);
    FpLista->setObjectName(QStringLiteral("lstLookup"));
    // Still a child object, but shown as a separate window, so the form's edges do not clip it.
    FpLista->setWindowFlags(Qt::Popup);
    FpLista->setModel(FpModelo);
    FpLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    FpLista->setSelectionMode(QAbstractItemView::SingleSelection);
    FpLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FpLista->verticalHeader()->hide();
    // Fixed row heights: the list's height is known without measuring 100,000 rows.
    FpLista->verticalHeader()->setMinimumSectionSize(1);
    FpLista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FpLista->verticalHeader()->setDefaultSectionSize(FpLista->fontMetrics().height() + 6);
    FpLista->horizontalHeader()->setStretchLastSection(true);
    FpLista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FpLista->setMouseTracking(false);
    FpLista->installEventFilter(this);
    FpEdit->installEventFilter(this);

    connect(FpBotao, &QToolButton::clicked, this, [this] { ListaAberta() ? FechaLista() : MostraLista(); });
    connect(FpLista, &QTableView::clicked, this, [this](const QModelIndex &pIndice) { EscolheLinha(pIndice.row()); });
    connect(FpEdit, &QLineEdit::textEdited, this, &TkvComboBoxLookupComum::FiltraAoDigitar);
    // What was typed and not chosen gives way to the value's text.
    // Checked once the focus has settled: opening the list takes it from the edit for a moment.
    connect(FpEdit, &QLineEdit::editingFinished, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!ListaAberta() && !FpEdit->hasFocus())
                MostraTextoDoValor();
        });
    });
}

TkvComboBoxLookupComum::~TkvComboBoxLookupComum()
{
    FoQuery->Close();
}

void TkvComboBoxLookupComum::DefineSessaoPadrao(std::function<TkvOracleSession *()> pSessao)
{
    SessaoPadrao() = std::move(pSessao);
}

void TkvComboBoxLookupComum::DefineUsuarioPadrao(std::function<qint32()> pUsuario)
{
    UsuarioPadrao() = std::move(pUsuario);
}

TkvOracleSession *TkvComboBoxLookupComum::SessaoAplicacao()
{
    return SessaoPadrao() ? SessaoPadrao()() : nullptr;
}

bool TkvComboBoxLookupComum::ComUsuario()
{
    return UsuarioPadrao() && UsuarioPadrao()() > 0;
}

TkvOracleSession *TkvComboBoxLookupComum::SessaoEmUso() const
{
    // The control's own session wins while it is connected; otherwise the application's is used,
    // which may be null.
    if (FpSessaoORCL && FpSessaoORCL->Connected())
        return FpSessaoORCL;
    return SessaoAplicacao();
}

// Builds the SQL, runs it in the requested form and lays out the columns. Returns whether the
// dataset ended up open, so callers need no exception handling: failures in building or opening
// are shown as messages. A builder that throws leaves the text empty and takes the branch for a
// missing query.
bool TkvComboBoxLookupComum::Abrir(TkvLookUpFormaAbrir piForma)
{
    QString LsSQL;
    try {
        LsSQL = MontaSQL();
    } catch (const std::exception &E) {
        TFkvMensagem::Mensagem(objectName(), QStringLiteral("Problema para montar SQL"), QString::fromUtf8(E.what()));
    }
    if (!LsSQL.trimmed().isEmpty()) {
        const QString LsTitulo = FsMensagemEspera.isEmpty() ? QStringLiteral("Buscando dados no servidor...") : FsMensagemEspera;
        FoQuery->Close();
        // A value-less "selected row" would compare the key with an empty text; PostgreSQL
        // refuses that for a numeric key where Oracle finds nothing: ask for no rows instead.
        if (piForma == kvfaAbrirSelecionado && FvValor.isNull())
            piForma = kvfaNaoAbrir;
        FoQuery->SetSQL(kvLookupSQL::SQLAbertura(LsSQL, piForma, FvValor));
        // Marks just a full opening. With one row loaded, the next drop-down must query again.
        FbJaAbriu = piForma == kvfaAbrir;
        try {
            TFkvAguarde::Aguarde(LsTitulo, [this](QObject *) { AbreDados(); }, kvamBancoLendo, false);
        } catch (const std::exception &E) {
            TFkvMensagem::Mensagem(objectName(), QStringLiteral("Problema para abrir SQL"), QString::fromUtf8(E.what()));
        }
        // The state is tested because AbreDados reports its own errors and returns normally even
        // when the query did not open.
        if (FoQuery->Active()) {
            MontaColunas();
            if (FbPreenchimentoAutomatico && !FoQuery->IsEmpty())
                SelecionaPrimeira();
        } else {
            FbJaAbriu = false;
        }
    } else if (FbMostraErro) {
        TFkvMensagem::MensagemErro(objectName() + QStringLiteral("=>") + QString::fromLatin1(metaObject()->className()),
                                   QStringLiteral("Não foi possível abrir a consulta"),
                                   LsSQL + QStringLiteral("<br><i><color=\"clRed\">") + FsErro + QStringLiteral("</color></i>"));
    }
    return FoQuery->Active();
}

void TkvComboBoxLookupComum::AbreDados()
{
    TkvOracleSession *LpSessao = SessaoEmUso();
    // Without a session the dataset stays closed and no message appears, which lets forms be built
    // before the connection exists.
    if (!LpSessao)
        return;
    FbMostraErro = true;
    FoQuery->SetSession(LpSessao);
    try {
        FoQuery->Close();
        FoQuery->Open();
    } catch (const std::exception &E) {
        FsErro = QString::fromUtf8(E.what());
        TFkvMensagem::Mensagem(objectName(), QStringLiteral("Problema para abrir SQL"), FsErro);
    }
}

// Recomputes the visible columns after each successful opening, because another query may bring
// other fields. Everything is hidden first, then the columns of the layout are shown; a layout
// without columns shows just the field used for the text.
void TkvComboBoxLookupComum::MontaColunas()
{
    QList<int> LaTamanhos;
    for (int i = 0; i < FoQuery->FieldCount(); ++i)
        LaTamanhos << FoQuery->Field(i).Size();
    FLayout = kvLookupSQL::Layout(FoQuery->FieldNames(), LaTamanhos, width());
    FpModelo->aLegendas.clear();
    for (int i = 0; i < FoQuery->FieldCount(); ++i)
        FpLista->setColumnHidden(i, true);
    if (FLayout.aColunas.isEmpty()) {
        FpLista->setColumnHidden(FLayout.iCampoMostrado, false);
    } else {
        for (const TkvColunaLookup &LColuna : FLayout.aColunas) {
            FpLista->setColumnHidden(LColuna.iCampo, false);
            FpLista->setColumnWidth(LColuna.iCampo, LColuna.iLargura);
            FpModelo->aLegendas.insert(LColuna.iCampo, LColuna.sLegenda);
        }
    }
    FpLista->horizontalHeader()->setVisible(FLayout.bCabecalho);
}

void TkvComboBoxLookupComum::SelecionaPrimeira()
{
    try {
        // Disabled on purpose: SincronizaValor does nothing on a disabled control, so taking the
        // first key does not replace the loaded list with a one-row query. The catch block enables
        // it again, or an error would leave the control unusable.
        setEnabled(false);
        SetEditValue(FoQuery->ValorCelula(0, FLayout.iCampoChave));
        setEnabled(true);
        if (FpEdit->hasFocus())
            focusNextChild();
    } catch (const std::exception &E) {
        setEnabled(true);
        TFkvMensagem::Mensagem(objectName(), QStringLiteral("Problema para atribuir"), QString::fromUtf8(E.what()));
    }
}

void TkvComboBoxLookupComum::Reload()
{
    // The value is cleared before the new rows load, so listeners may hear of the empty value
    // first. If it was already empty, no signal is sent.
    SetEditValue(QVariant());
    Abrir(kvfaAbrir);
}

void TkvComboBoxLookupComum::SetEditValue(const QVariant &pvValor)
{
    const QVariant LvNovo = (pvValor.isValid() && !pvValor.isNull()) ? pvValor : QVariant();
    // Values are compared as text, so the number 5 and the text "5" count as equal and cause no
    // query or signal. The null test keeps a missing value apart from one with an empty text.
    if (LvNovo.isNull() == FvValor.isNull() && LvNovo.toString() == FvValor.toString()) {
        MostraTextoDoValor();
        return;
    }
    FvValor = LvNovo;
    // Opening the query can select the first row and come back here. The inner call just stores
    // the key; the outer one then shows the text and emits a single signal.
    if (FbOcupado)
        return;
    FbOcupado = true;
    SincronizaValor();
    FbOcupado = false;
    MostraTextoDoValor();
    AposMudarValor();
    emit ValorMudou();
}

// Makes sure the value's row is loaded. After a choice from the full list, FbJaAbriu is true and
// the rows are kept; the flag is then dropped, so the next drop-down reads fresh data. For a value
// set by code the flag is false, and just that row is fetched.
void TkvComboBoxLookupComum::SincronizaValor()
{
    if (!isEnabled())
        return;
    if (!FbJaAbriu)
        Abrir(kvfaAbrirSelecionado);
    FbJaAbriu = false;
}

// Scans the loaded rows for the key, comparing as text like SetEditValue. Gives -1 for no value, a
// closed query, a missing key field or a key not among the rows.
int TkvComboBoxLookupComum::LinhaDoValor() const
{
    if (FvValor.isNull() || !FoQuery->Active() || FLayout.iCampoChave >= FoQuery->FieldCount())
        return -1;
    const QString LsValor = FvValor.toString();
    const int LiLinhas = FoQuery->RecordCount();
    for (int i = 0; i < LiLinhas; ++i)
        if (FoQuery->ValorCelula(i, FLayout.iCampoChave).toString() == LsValor)
            return i;
    return -1;
}

void TkvComboBoxLookupComum::MostraTextoDoValor()
{
    const int LiLinha = LinhaDoValor();
    // A value whose row is not loaded leaves the box blank, although the value itself is kept.
    FpEdit->setText(LiLinha < 0 || FLayout.iCampoMostrado >= FoQuery->FieldCount()
                        ? QString()
                        : FoQuery->TextoCelula(LiLinha, FLayout.iCampoMostrado));
}

QString TkvComboBoxLookupComum::Texto() const
{
    return FpEdit->text();
}

bool TkvComboBoxLookupComum::AntesAbrirLista()
{
    if (!isEnabled())
        return false;
    if (!FbJaAbriu)
        Abrir(kvfaAbrir);
    return true;
}

bool TkvComboBoxLookupComum::ListaAberta() const
{
    return FpLista->isVisible();
}

void TkvComboBoxLookupComum::MostraLista()
{
    // The order matters: AntesAbrirLista may run a query, so it comes after the cheap tests, and
    // the dataset is tested once it has had its chance to open.
    if (SomenteLeitura() || ListaAberta() || !AntesAbrirLista() || !FoQuery->Active())
        return;
    int LiLargura = 2 * FpLista->frameWidth() + FpLista->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < FpModelo->columnCount(); ++i)
        if (!FpLista->isColumnHidden(i))
            LiLargura += FpLista->columnWidth(i);
    LiLargura = qMax(qMax(LiLargura, width()), FiLarguraLista);
    // Between 1 and 10 rows high: with 20 pixels a row, 3 rows take 60, 500 rows take 200, and an
    // empty result still takes 20, plus frame and header.
    const int LiLinhas = qMin(CLinhasLista, qMax(1, FpModelo->rowCount()));
    int LiAltura = LiLinhas * FpLista->verticalHeader()->defaultSectionSize() + 2 * FpLista->frameWidth();
    if (!FpLista->horizontalHeader()->isHidden())
        LiAltura += FpLista->horizontalHeader()->sizeHint().height();
    FpLista->resize(LiLargura, LiAltura);
    FpLista->move(mapToGlobal(QPoint(0, height())));
    // The list follows the query's current row: the value's row, else the first.
    const int LiLinha = qMax(LinhaDoValor(), 0);
    FpLista->setCurrentIndex(FpModelo->index(LiLinha, FLayout.iCampoMostrado));
    FpLista->show();
    FpLista->scrollTo(FpLista->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TkvComboBoxLookupComum::FechaLista()
{
    FpLista->hide();
}

void TkvComboBoxLookupComum::EscolheLinha(int piLinha)
{
    // Closes first, so even Enter without a current row (-1) ends the list; the value then stays
    // as it was.
    FechaLista();
    if (piLinha < 0 || !FoQuery->Active() || piLinha >= FoQuery->RecordCount())
        return;
    SetEditValue(FoQuery->ValorCelula(piLinha, FLayout.iCampoChave));
}

// Nothing is filtered out: typing opens the list if needed and moves its current row to the match.
// The value changes just when a row is chosen.
void TkvComboBoxLookupComum::FiltraAoDigitar(const QString &psTexto)
{
    if (!isEnabled())
        return;
    if (!ListaAberta() && (FpEdit->hasFocus() || !FoQuery->Active()))
        MostraLista();
    if (!FoQuery->Active())
        return;
    QList<int> LaCampos;
    // Free typing searches every column of the layout; otherwise the text is looked for in the
    // shown field alone.
    if (FLayout.bDigitacaoLivre)
        for (const TkvColunaLookup &LColuna : FLayout.aColunas)
            LaCampos << LColuna.iCampo;
    else
        LaCampos << FLayout.iCampoMostrado;
    TkvOracleDataSet *LpQuery = FoQuery.get();
    const int LiLinha = kvLookupSQL::LocalizaLinha(
        psTexto, LpQuery->RecordCount(), LaCampos, [LpQuery](int l, int c) { return LpQuery->TextoCelula(l, c); },
        [LpQuery](int c) { return LpQuery->Field(c).DataType() == ftInteger; });
    if (LiLinha >= 0) {
        FpLista->setCurrentIndex(FpModelo->index(LiLinha, FLayout.iCampoMostrado));
        FpLista->scrollTo(FpLista->currentIndex(), QAbstractItemView::PositionAtTop);
    }
}

bool TkvComboBoxLookupComum::eventFilter(QObject *pObjeto, QEvent *pEvento)
{
    if (pEvento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(pObjeto, pEvento);
    auto *LpTecla = static_cast<QKeyEvent *>(pEvento);
    if (pObjeto == FpLista) {
        switch (LpTecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EscolheLinha(FpLista->currentIndex().row());
            return true;
        case Qt::Key_Escape:
            FechaLista();
            MostraTextoDoValor();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Not consumed, so the table moves its current row by itself.
            return false;
        default:
            // The list is only looked at: what is typed goes on into the edit box.
            QApplication::sendEvent(FpEdit, pEvento);
            return true;
        }
    }
    if (pObjeto == FpEdit) {
        if ((LpTecla->key() == Qt::Key_Down && (LpTecla->modifiers() & Qt::AltModifier)) || LpTecla->key() == Qt::Key_F4) {
            MostraLista();
            return true;
        }
        // While the list is open, Enter in the edit takes the current row, which typing may have
        // moved, instead of finishing the edit.
        if (ListaAberta() && (LpTecla->key() == Qt::Key_Return || LpTecla->key() == Qt::Key_Enter)) {
            EscolheLinha(FpLista->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(pObjeto, pEvento);
}

void TkvComboBoxLookupComum::changeEvent(QEvent *pEvento)
{
    // Closes a list left open when the control is disabled, so no row can be chosen from it.
    if (pEvento->type() == QEvent::EnabledChange && !isEnabled())
        FechaLista();
    QWidget::changeEvent(pEvento);
}

bool TkvComboBoxLookupComum::SomenteLeitura() const
{
    // The edit box is where the read-only state lives; there is no second flag to keep in step.
    return FpEdit->isReadOnly();
}

void TkvComboBoxLookupComum::SetSomenteLeitura(bool pbSim)
{
    FpEdit->setReadOnly(pbSim);
    FpBotao->setEnabled(!pbSim);
}

// Prepares reading other columns of the value's row. A query that is already open is used as it
// is, even with one row loaded, because that row is the one needed.
bool TkvComboBoxLookupComum::AbreParaConteudo()
{
    if (FvValor.isNull())
        return false;
    if (!FoQuery->Active())
        Abrir(kvfaAbrir);
    return FoQuery->Active();
}

QVariant TkvComboBoxLookupComum::conteudoVariant(const QString &psCampo)
{
    if (!AbreParaConteudo())
        return QVariant();
    const int LiCampo = FoQuery->FieldByName(psCampo).Index();
    const int LiLinha = LinhaDoValor();
    return LiLinha < 0 ? QVariant() : FoQuery->ValorCelula(LiLinha, LiCampo);
}

QString TkvComboBoxLookupComum::ConteudoString(const QString &psCampo)
{
    // An unknown column is tested for here and gives an empty text, like a missing value.
    if (!AbreParaConteudo() || !FoQuery->FindField(psCampo))
        return QString();
    const int LiLinha = LinhaDoValor();
    return LiLinha < 0 ? QString() : FoQuery->TextoCelula(LiLinha, FoQuery->FindField(psCampo)->Index());
}

qint64 TkvComboBoxLookupComum::ConteudoInteger(const QString &psCampo)
{
    // A missing row gives an empty variant and so 0, which the caller cannot tell from a stored
    // zero; ConteudoValor behaves the same way.
    return conteudoVariant(psCampo).toLongLong();
}

double TkvComboBoxLookupComum::ConteudoValor(const QString &psCampo)
{
    return conteudoVariant(psCampo).toDouble();
}

QDateTime TkvComboBoxLookupComum::ConteudoData(const QString &psCampo)
{
    return conteudoVariant(psCampo).toDateTime();
}

QVariant TkvComboBoxLookupComum::BuscaChave(const QString &psCampo, const QVariant &psValor)
{
    // One row or none may come from opening just the selected value, so the full list is loaded
    // before searching. The first row whose text matches wins, and its column 0 is returned.
    if (!FoQuery->Active() || FoQuery->RecordCount() <= 1)
        Abrir(kvfaAbrir);
    if (!FoQuery->Active())
        return QVariant();
    const int LiCampo = FoQuery->FieldByName(psCampo).Index();
    const QString LsValor = psValor.toString();
    for (int i = 0; i < FoQuery->RecordCount(); ++i)
        if (FoQuery->ValorCelula(i, LiCampo).toString() == LsValor)
            return FoQuery->ValorCelula(i, 0);
    return QVariant();
}

void TkvComboBoxLookupComum::AtribuiValor(const QString &psCampo, const QVariant &psValor)
{
    // When nothing matches, the empty result clears the control's value.
    SetEditValue(BuscaChave(psCampo, psValor));
}

QString TkvComboBoxLookupComum::FiltroMontado() const
{
    // No value means no condition, so the caller can leave this filter out.
    if (FvValor.isNull())
        return QString();
    return FsCampoFiltro + QStringLiteral(" = ") + kvFiltroSQL::Literal(FvValor);
}

void TkvComboBoxLookupComum::SetGridRepeticao(TkvOracleDataSet *pGrade, const QString &psCampo)
{
    FpGridRepeticao = pGrade;
    FsCampoRepeticao = psCampo;
}

QString TkvComboBoxLookupComum::MontaFiltroRepeticao() const
{
    // The column name becomes part of the SQL text, so it must pass as an identifier; without an
    // open grid there is nothing to exclude.
    if (!FpGridRepeticao || !FpGridRepeticao->Active() || !kvSQL::Identificador(FsCampoRepeticao))
        return QString();
    const TkvCampo *LpCampo = FpGridRepeticao->FindField(FsCampoRepeticao);
    if (!LpCampo)
        return QString();
    QVariantList LaValores;
    // Reads the grid's current rows at the time the SQL is built, so later changes in the grid
    // count from the next opening on.
    for (int i = 0; i < FpGridRepeticao->RecordCount(); ++i)
        LaValores << FpGridRepeticao->ValorCelula(i, LpCampo->Index());
    return kvFiltroSQL::FiltroRepeticao(FsCampoRepeticao, LaValores);
}

// The conditions shared by the lookups: each MontaSQL below passes them to its builder.
TkvLookupComuns TkvComboBoxLookupComum::Comuns() const
{
    return {FsExpressaoLimitador, MontaFiltroRepeticao()};
}

// --- generic members ---------------------------------------------------------------------

TkvComboBoxLookup::TkvComboBoxLookup(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando dados no servidor..."));
}

void TkvComboBoxLookup::AplicaSQL(const QString &psSQL)
{
    // Replaces the query and loads it at once, even if the text is the same as before.
    FsSQLOriginal = psSQL;
    Abrir(kvfaAbrir);
}

QString TkvComboBoxLookup::MontaSQL()
{
    // The text from FsSQLText is taken over on first use; from then on FsSQLOriginal decides until
    // AplicaSQL replaces it.
    if (FsSQLOriginal.isEmpty())
        FsSQLOriginal = FsSQLText;
    return FsSQLOriginal.isEmpty() ? QString() : kvLookupSQL::Generico(FsSQLOriginal, Comuns());
}

TkvComboBoxLookupTabela::TkvComboBoxLookupTabela(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando dados no servidor..."));
}

void TkvComboBoxLookupTabela::SetViewExpressaoFiltro(const QString &ps)
{
    if (ps == FParams.sViewExpressaoFiltro)
        return;
    FParams.sViewExpressaoFiltro = ps;
    // Before the first opening the new filter is just stored and takes effect when the query is
    // built. Afterwards Reload runs, which also clears the chosen value.
    if (DataSetPesquisa()->Active())
        Reload();
}

QString TkvComboBoxLookupTabela::MontaSQL()
{
    return kvLookupSQL::Tabela(FParams, Comuns());
}

TkvComboBoxLookupConstante::TkvComboBoxLookupConstante(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando constantes disponíveis..."));
}

QString TkvComboBoxLookupConstante::MontaSQL()
{
    // The built text is stored and handed back in on the next call, so FsSQL is both input and
    // result.
    FsSQL = kvLookupSQL::Constante(FiGrupo, FsView, FsSQL, Comuns());
    return FsSQL;
}

TkvComboBoxLookupUsuario::TkvComboBoxLookupUsuario(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando usuários disponíveis..."));
    DefineValorInicial(QStringLiteral("0"));
}

QString TkvComboBoxLookupUsuario::MontaSQL()
{
    return kvLookupSQL::Usuario(FSituacao, Comuns());
}

TkvComboBoxLookupEstado::TkvComboBoxLookupEstado(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando estados disponíveis..."));
}

QString TkvComboBoxLookupEstado::MontaSQL()
{
    return kvLookupSQL::Estado(Comuns());
}

TkvComboBoxLookupCidade::TkvComboBoxLookupCidade(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando cidades disponíveis..."));
}

void TkvComboBoxLookupCidade::SetCodEstado(qint32 piCodigo)
{
    // Anything below -1 counts as -1, so going from -1 to -5 is no change and runs no query. A
    // real change loads the full city list immediately.
    piCodigo = qMax(piCodigo, -1);
    if (piCodigo == FiCodEstado)
        return;
    FiCodEstado = piCodigo;
    Abrir(kvfaAbrir);
}

QString TkvComboBoxLookupCidade::MontaSQL()
{
    return kvLookupSQL::Cidade(FiCodEstado, Comuns());
}

TkvComboBoxLookupFuncao::TkvComboBoxLookupFuncao(QWidget *pPai) : TkvComboBoxLookupComum(pPai)
{
    SetMensagemEspera(QStringLiteral("Buscando funções disponíveis..."));
}

QString TkvComboBoxLookupFuncao::MontaSQL()
{
    // There are no settings of its own; just the shared conditions vary this query.
    return kvLookupSQL::Funcao(Comuns());
}
