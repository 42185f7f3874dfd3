/*
 * Provides the line edits of a search form that turn typed text into a SQL condition on a base
 * column. The common edit owns a pop-up panel and an OK button, and each kind of filter lays them
 * out and supplies the SQL form of one value. Edits in the panel go straight into the line edit,
 * whose text is what FiltroMontado reads. Derived constructors rely on the panel and the button
 * already made by the base constructor.
 */
#include "KOVAFiltros.h"

#include "Biblioteca_RE.h"
#include "kvEditControls.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Written in the markup that TkvHtmlToRichText reads, not in plain HTML. The constructors decode
// both help texts as UTF-8, so the source must keep that encoding.
const char *const CAjudaInteiro =
    "<color=\"clBlue\"><b>Opções para filtro numérico:</b></color><br><ol><size=\"10\"><b>Busca direta</b>: apenas "
    "informe o valor que deseja procurar;</size><br><size=\"10\"><b>Intervalo</b>: informe o valor inicial, "
    "\"<b>:</b>\" e o valor final.</size><size=\"8\">Ex.: <b>158000:158999</b></size>;<br><size=\"10\"><b>Lista</b>: "
    "informe a lista de valores a procurar, separados por \"<b>,</b>\".</size><size=\"8\">Ex.: "
    "<b>150,3448,158999</b></size>;<br><size=\"10\"><b>Vários intervalos</b>: utilize uma combinação das opções "
    "acima para uma busca mais completa, separando-as por \"<b>;</b>\".</size><size=\"8\">Ex.: "
    "<b>1:100;150,3448,158999</b></size>;<br></ol>";

const char *const CAjudaTexto =
    "<color=\"clBlue\"><b>Opções para filtro alfanumérico:</b></color><br><ol><size=\"10\"><b>Busca direta</b>: "
    "apenas informe o valor que deseja procurar;</size><br><size=\"10\"><b>Busca parcial</b>: use os coringas "
    "\"<b>%</b>\" e \"<b>_</b>\" antes e/ou depois de parte do que deseja procurar.</size> <size=\"8\">Ex.: "
    "<b>CARRO%</b> para começando por carro ou <b>%CARRO%</B> para carro em qualquer posição;</size><br><size=\"10\">"
    "<b>Intervalo</b>: informe o valor inicial, \"<b>:</b>\" e o valor final.</size><size=\"8\">Ex.: "
    "<b>158000:158999</b></size>;<br><size=\"10\"><b>Lista</b>: informe a lista de valores a procurar, separados por "
    "\"<b>,</b>\".</size><size=\"8\">Ex.: <b>000150,A3448,158999</b></size>;<br><size=\"10\"><b>Vários "
    "intervalos</b>: utilize uma combinação das opções acima para uma busca mais completa, separando-as por "
    "\"<b>;</b>\".</size><size=\"8\">Ex.: <b>001-0001/;UNI%;000150,A3448,158999</b></size>;<br></ol>";

}  // namespace

TkvCustomFiltroEdit::TkvCustomFiltroEdit(QWidget *pPai) : QLineEdit(pPai)
{
    // The popup flag makes the child frame a window of its own, which closes on a click outside
    // it.
    FpPainel = new QFrame(this, Qt::Popup);
    FpPainel->setObjectName(QStringLiteral("FpPainel"));
    FpPainel->setFrameShape(QFrame::StyledPanel);
    FpPainel->resize(300, 66);
    FbConfirma = new QPushButton(QStringLiteral("OK"), FpPainel);
    FbConfirma->setObjectName(QStringLiteral("FbConfirma"));
    // OK just hides the panel: there is nothing to apply, because the panel's fields have already
    // written to the edit.
    connect(FbConfirma, &QPushButton::clicked, FpPainel, &QWidget::hide);
    QAction *LpAbrir = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    LpAbrir->setObjectName(QStringLiteral("acAbrirPainel"));
    connect(LpAbrir, &QAction::triggered, this, &TkvCustomFiltroEdit::MostraPainel);
}

QString TkvCustomFiltroEdit::FiltroMontado() const
{
    // The parser splits the text and calls back for each value, so the subclass decides on quoting
    // and conversion through ValorSQL.
    return kvFiltroSQL::MontaFiltro(text(), FsFiltroBase,
                                    [this](const QString &psValor, bool pbFim) { return ValorSQL(psValor, pbFim); });
}

void TkvCustomFiltroEdit::MostraPainel()
{
    // Runs first so that the subclass can bring the panel up to date before it appears.
    AntesMostrarPainel();
    // The panel grows to the width of the edit but does not shrink: a 300 wide panel under a 450
    // wide edit becomes 450 and stays so.
    FpPainel->resize(qMax(FpPainel->width(), width()), FpPainel->height());
    FpPainel->move(mapToGlobal(QPoint(0, height())));
    FpPainel->show();
}

void TkvCustomFiltroEdit::keyPressEvent(QKeyEvent *pEvento)
{
    if ((pEvento->key() == Qt::Key_Down && (pEvento->modifiers() & Qt::AltModifier)) || pEvento->key() == Qt::Key_F4) {
        MostraPainel();
        return;
    }
    QLineEdit::keyPressEvent(pEvento);
}

TkvFiltroComAjudaEdit::TkvFiltroComAjudaEdit(const QString &psAjuda, QWidget *pPai)
    : TkvCustomFiltroEdit(pPai), FsAjuda(psAjuda)
{
    FpPainel->setMinimumWidth(300);
    FpPainel->resize(300, 166);
    FpIntervalo = new QLineEdit(FpPainel);
    FpIntervalo->setObjectName(QStringLiteral("edIntervalo"));
    FpAjuda = new QTextEdit(FpPainel);
    FpAjuda->setObjectName(QStringLiteral("edAjuda"));
    FpAjuda->setReadOnly(true);
    FpAjuda->setFixedHeight(100);
    FpAjuda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *LpLayout = new QVBoxLayout(FpPainel);
    LpLayout->setContentsMargins(4, 4, 4, 4);
    LpLayout->addWidget(FpIntervalo);
    LpLayout->addWidget(FpAjuda);
    LpLayout->addWidget(FbConfirma, 0, Qt::AlignRight);
    // The link goes one way, from the panel to the edit. The opposite direction happens once per
    // opening, in AntesMostrarPainel, so the two edits cannot call each other in a loop.
    connect(FpIntervalo, &QLineEdit::textChanged, this, &QLineEdit::setText);
    connect(FpIntervalo, &QLineEdit::returnPressed, FpPainel, &QWidget::hide);
}

void TkvFiltroComAjudaEdit::AntesMostrarPainel()
{
    // The help is converted on the first opening and kept, so forms with many filters do not pay
    // for it when they are built.
    if (FpAjuda->document()->isEmpty())
        TkvHtmlToRichText::PreencheTexto(FpAjuda, FsAjuda);
    FpIntervalo->setText(text());
    FpIntervalo->setFocus();
}

TkvFiltroInteiroEdit::TkvFiltroInteiroEdit(QWidget *pPai) : TkvFiltroComAjudaEdit(QString::fromUtf8(CAjudaInteiro), pPai) {}

TkvFiltroTextoEdit::TkvFiltroTextoEdit(QWidget *pPai) : TkvFiltroComAjudaEdit(QString::fromUtf8(CAjudaTexto), pPai) {}

TkvFiltroDataEdit::TkvFiltroDataEdit(QWidget *pPai) : TkvCustomFiltroEdit(pPai)
{
    FpIni = new TkvDateEdit(FpPainel);
    FpIni->setObjectName(QStringLiteral("edPeriodoIni"));
    FpFim = new TkvDateEdit(FpPainel);
    FpFim->setObjectName(QStringLiteral("edPeriodoFim"));
    auto *LpLayout = new QHBoxLayout(FpPainel);
    LpLayout->setContentsMargins(4, 4, 4, 4);
    LpLayout->setSpacing(4);
    LpLayout->addWidget(FpIni);
    LpLayout->addWidget(FpFim);
    LpLayout->addWidget(FbConfirma);
    FpPainel->setMinimumWidth(FpIni->sizeHint().width() + FpFim->sizeHint().width() + 14);
    // Changing either date rewrites the whole text from both. Nothing here carries text typed in
    // the edit back to the date edits.
    connect(FpIni, &QDateEdit::dateChanged, this, &TkvFiltroDataEdit::AtualizaTexto);
    connect(FpFim, &QDateEdit::dateChanged, this, &TkvFiltroDataEdit::AtualizaTexto);
}

void TkvFiltroDataEdit::AtualizaTexto()
{
    setText(kvFiltroSQL::TextoPeriodo(FpIni->Data(), FpFim->Data()));
}

// Dates have their own builder, so this override does not go through ValorSQL.
QString TkvFiltroDataEdit::FiltroMontado() const
{
    return kvFiltroSQL::MontaFiltroData(text(), FiltroBase());
}

QDate TkvFiltroDataEdit::PeriodoIni() const
{
    return FpIni->Data();
}

QDate TkvFiltroDataEdit::PeriodoFim() const
{
    // An open end becomes a far date, giving callers a valid upper limit to compare with; the
    // start has no such substitute and may be invalid.
    return FpFim->Data().isValid() ? FpFim->Data() : QDate(2999, 12, 31);
}

void TkvFiltroDataEdit::DefineDataInicial(const QDate &pdDtIni)
{
    FpIni->SetData(pdDtIni);
}

// Sets the two date edits; the text is not written here but follows from their dateChanged
// signals.
void TkvFiltroDataEdit::DefineFiltroInicial(const QDate &pdDtIni, const QDate &pdDtFim)
{
    FpIni->SetData(pdDtIni);
    FpFim->SetData(pdDtFim);
}
