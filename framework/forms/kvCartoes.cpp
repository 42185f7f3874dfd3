/*
 * Shows a dataset's records as cards, with editors on the current one, and drives the dataset from
 * a button bar. Dataset signals go to AgendaMontagem, which queues one call of Monta; Monta throws
 * the old cards away and builds new ones through NovoCartao. User actions run inside Executa,
 * which catches errors and, through FiOcupado and FbPendente, holds a rebuild back until the
 * action ends. FiLinhaMontada remembers the row the cards were built for, so that a move to that
 * same row builds nothing.
 */
#include "kvCartoes.h"

#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvCampo.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"

namespace {

struct TBotaoPadrao {
    const char *sNome;
    const char *sTexto;
    QStyle::StandardPixmap eIcone;
};

// The order must be that of TBotao, whose values index this table in the constructor and FaBotoes
// in Botao().
const TBotaoPadrao CBotoes[] = {
    {"btPrimeiro", "Primeiro", QStyle::SP_MediaSkipBackward},
    {"btAnterior", "Anterior", QStyle::SP_MediaSeekBackward},
    {"btProximo", "Próximo", QStyle::SP_MediaSeekForward},
    {"btUltimo", "Último", QStyle::SP_MediaSkipForward},
    {"btInserir", "Inserir", QStyle::SP_FileDialogNewFolder},
    {"btApagar", "Apagar", QStyle::SP_TrashIcon},
    {"btAlterar", "Alterar", QStyle::SP_FileDialogDetailedView},
    {"btGravar", "Gravar", QStyle::SP_DialogSaveButton},
    {"btCancelar", "Cancelar", QStyle::SP_DialogCancelButton},
    {"btAtualizar", "Atualizar", QStyle::SP_BrowserReload},
};

// In the order of TLayout: contextMenuEvent casts a name's position to a layout.
const char *const CLayouts[] = {"Carrossel", "Registro único", "Uma linha", "Uma coluna", "Várias linhas",
                                "Várias colunas"};

constexpr int CiLarguraCartao = 460;

}  // namespace

TkvCartoes::TkvCartoes(QWidget *pPai)
    : QWidget(pPai)
    , FpRolagem(new QScrollArea)
    , FpVazio(new QLabel)
    , FpNavegador(new QWidget)
{
    FpRolagem->setObjectName(QStringLiteral("rolagemCartoes"));
    FpRolagem->setWidgetResizable(true);
    FpVazio->setObjectName(QStringLiteral("lbVazio"));
    FpVazio->setAlignment(Qt::AlignCenter);
    FpVazio->setEnabled(false);
    FpNavegador->setObjectName(QStringLiteral("navegador"));
    auto *LpBarra = new QHBoxLayout(FpNavegador);
    LpBarra->setContentsMargins(0, 0, 0, 0);
    LpBarra->setSpacing(1);
    for (int LiBotao = nbPrimeiro; LiBotao <= nbAtualizar; ++LiBotao) {
        const TBotaoPadrao &LBotao = CBotoes[LiBotao];
        auto *LpBotao = new QToolButton;
        LpBotao->setObjectName(QLatin1String(LBotao.sNome));
        LpBotao->setToolTip(QString::fromUtf8(LBotao.sTexto));
        LpBotao->setIcon(style()->standardIcon(LBotao.eIcone));
        LpBotao->setAutoRaise(true);
        connect(LpBotao, &QToolButton::clicked, this, [this, LiBotao] { Clique(TBotao(LiBotao)); });
        LpBarra->addWidget(LpBotao);
        FaBotoes.push_back(LpBotao);
    }
    // AdicionaBotao counts on this stretch being the last item of the bar.
    LpBarra->addStretch();
    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->setContentsMargins(0, 0, 0, 0);
    LpRaiz->addWidget(FpRolagem, 1);
    LpRaiz->addWidget(FpNavegador);
    // Queued, so that setters called right after construction are gathered into the first build.
    AgendaMontagem();
}

QStringList TkvCartoes::NomesLayouts()
{
    QStringList LaNomes;
    for (const char *LsNome : CLayouts)
        LaNomes << QString::fromUtf8(LsNome);
    return LaNomes;
}

void TkvCartoes::SetDataSet(TkvOracleDataSet *poDataSet)
{
    for (const QMetaObject::Connection &LConexao : std::as_const(FaConexoes))
        disconnect(LConexao);
    FaConexoes.clear();
    FpDataSet = poDataSet;
    if (poDataSet) {
        for (auto LSinal : {&TkvOracleDataSet::Aberto, &TkvOracleDataSet::Fechado, &TkvOracleDataSet::DadosMudaram})
            FaConexoes << connect(poDataSet, LSinal, this, &TkvCartoes::AgendaMontagem);
        FaConexoes << connect(poDataSet, &TkvOracleDataSet::LinhaInserida, this, &TkvCartoes::AgendaMontagem);
        FaConexoes << connect(poDataSet, &TkvOracleDataSet::LinhaRemovida, this, &TkvCartoes::AgendaMontagem);
        // Skips the rebuild, which would replace the editors in use, when the cards already show
        // this row as current; FiLinhaMontada counts from zero.
        FaConexoes << connect(poDataSet, &TkvOracleDataSet::RegistroAtualMudou, this, [this](int piLinha) {
            if (piLinha != FiLinhaMontada)
                AgendaMontagem();
        });
        // Typing puts the record into edit: the card being typed in stays.
        FaConexoes << connect(poDataSet, &TkvOracleDataSet::EstadoMudou, this, [this](TkvEstadoDataSet peEstado) {
            // Leaving edit or entering insert needs other controls or fresh values. The buttons
            // are updated here in any case, since no rebuild does it for dsEdit.
            if (peEstado != dsEdit)
                AgendaMontagem();
            AtualizaBotoes();
        });
        FaConexoes << connect(poDataSet, &TkvOracleDataSet::LinhaMudou, this, [this] {
            // While a record is edited or inserted, a rebuild would destroy the control being
            // typed in.
            if (FpDataSet && FpDataSet->State() == dsBrowse)
                AgendaMontagem();
        });
    }
    AgendaMontagem();
}

void TkvCartoes::DefineCampos(const QList<TkvCampoCartao> &paCampos)
{
    FaCampos = paCampos;
    AgendaMontagem();
}

void TkvCartoes::SetPermiteInserir(bool pb)
{
    FbPermiteInserir = pb;
    AtualizaBotoes();
}

void TkvCartoes::SetTextoVazio(const QString &psTexto) { FpVazio->setText(psTexto); }

void TkvCartoes::SetLayout(TLayout peLayout)
{
    FeLayout = peLayout;
    Monta();
}

QToolButton *TkvCartoes::AdicionaBotao(const QString &psNome, const QString &psTexto, const std::function<void()> &pfAcao)
{
    auto *LpBotao = new QToolButton;
    LpBotao->setObjectName(psNome);
    LpBotao->setText(psTexto);
    LpBotao->setToolTip(psTexto);
    LpBotao->setAutoRaise(true);
    connect(LpBotao, &QToolButton::clicked, this, [this, pfAcao] { Executa(pfAcao); });
    auto *LpBarra = static_cast<QHBoxLayout *>(FpNavegador->layout());
    // One before the end, ahead of the stretch, so added buttons stay next to the others in the
    // order they were added.
    LpBarra->insertWidget(LpBarra->count() - 1, LpBotao);
    return LpBotao;
}

QList<QGroupBox *> TkvCartoes::Cartoes() const
{
    // Cards are created in layout order as direct children of FpConteudo; the search stays at that
    // level so that a group box inside an editor is not taken for a card.
    return FpConteudo ? FpConteudo->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly) : QList<QGroupBox *>();
}

QWidget *TkvCartoes::Editor(const QString &psCampo) const
{
    if (!FpFonte)
        return nullptr;
    // Read-only values are not bound to FpFonte, so a field shown as a label yields nullptr, as
    // does an empty list, where FpFonte is null.
    for (QWidget *LpControle : FpFonte->Controles())
        if (FpFonte->CampoDoControle(LpControle).compare(psCampo, Qt::CaseInsensitive) == 0)
            return LpControle;
    return nullptr;
}

void TkvCartoes::AgendaMontagem()
{
    // Several signals in a row lead to one rebuild, as the queued call runs when control returns
    // to the event loop.
    if (FbAgendado)
        return;
    FbAgendado = true;
    QMetaObject::invokeMethod(this, &TkvCartoes::Monta, Qt::QueuedConnection);
}

void TkvCartoes::Monta()
{
    // Cleared first, so that a signal raised during the build can queue another.
    FbAgendado = false;
    // Executa queues the rebuild again when the outermost action ends.
    if (FiOcupado > 0) {
        FbPendente = true;
        return;
    }
    const int LiRolagemH = FpRolagem->horizontalScrollBar()->value();
    const int LiRolagemV = FpRolagem->verticalScrollBar()->value();
    FpVazio->setParent(this);    // kept when the old cards go
    FpVazio->hide();
    // Takes the old cards with it, so the pointers into them are cleared before anything can read
    // them.
    delete FpRolagem->takeWidget();
    FpAtual = nullptr;
    FpFonte = nullptr;
    FpConteudo = new QWidget;
    FpConteudo->setObjectName(QStringLiteral("cartoes"));
    auto *LpGrade = new QGridLayout(FpConteudo);
    // One card across: it takes the width; several: each keeps its own.
    LpGrade->setAlignment(FeLayout == lyUmaColuna || FeLayout == lyRegistroUnico ? Qt::AlignTop
                                                                                 : Qt::AlignTop | Qt::AlignLeft);
    const bool LbAberto = FpDataSet && FpDataSet->Active();
    const int LiTotal = LbAberto ? FpDataSet->RecordCount() : 0;
    const int LiAtual = LbAberto ? FpDataSet->RecNo() - 1 : -1;
    FiLinhaMontada = LiAtual;
    if (LiTotal == 0) {
        LpGrade->addWidget(FpVazio, 0, 0, Qt::AlignCenter);
        LpGrade->setAlignment(Qt::AlignCenter);
        FpVazio->show();
    } else {
        FpFonte = new TkvFonteDados(FpConteudo);
        FpFonte->SetDataSet(FpDataSet);
        int LiDe = 0, LiAte = LiTotal - 1;
        // One record narrows the range to the current row, the carousel to it and its neighbours:
        // with 10 rows, row 0 gives 0 to 1, row 4 gives 3 to 5 and row 9 gives 8 to 9.
        if (FeLayout == lyRegistroUnico)
            LiDe = LiAte = LiAtual;
        else if (FeLayout == lyCarrossel)
            LiDe = qMax(0, LiAtual - 1), LiAte = qMin(LiTotal - 1, LiAtual + 1);
        // A viewport 1000 wide gives 988 / 466 = 2 columns, and position 3 lands in row 1, column
        // 1. The minimum of 1 serves a viewport narrower than a card and keeps the divisions below
        // from dividing by zero.
        const int LiColunas = qMax(1, (FpRolagem->viewport()->width() - 12) / (CiLarguraCartao + 6));
        int LiLinhas = 1;
        for (int LiLinha = LiDe, LiPosicao = 0; LiLinha <= LiAte; ++LiLinha, ++LiPosicao) {
            QGroupBox *LpCartao = NovoCartao(LiLinha, LiLinha == LiAtual);
            // The height is known only once a card exists, so the first one is measured: a
            // viewport 600 high and a card of 190 give 588 / 196 = 3 rows, filled downwards, with
            // position 4 in row 1, column 1.
            if (LiPosicao == 0 && FeLayout == lyVariasColunas)
                LiLinhas = qMax(1, (FpRolagem->viewport()->height() - 12) / (LpCartao->sizeHint().height() + 6));
            switch (FeLayout) {
            case lyUmaColuna:
            case lyRegistroUnico:
                LpGrade->addWidget(LpCartao, LiPosicao, 0);
                break;
            case lyVariasLinhas:
                LpGrade->addWidget(LpCartao, LiPosicao / LiColunas, LiPosicao % LiColunas);
                break;
            case lyVariasColunas:
                LpGrade->addWidget(LpCartao, LiPosicao % LiLinhas, LiPosicao / LiLinhas);
                break;
            default:
                LpGrade->addWidget(LpCartao, 0, LiPosicao);
                break;
            }
        }
    }
    FpRolagem->setWidget(FpConteudo);
    // The old position goes back first; ensureWidgetVisible then scrolls only if the current card
    // would be out of sight.
    FpRolagem->horizontalScrollBar()->setValue(LiRolagemH);
    FpRolagem->verticalScrollBar()->setValue(LiRolagemV);
    if (FpAtual)
        FpRolagem->ensureWidgetVisible(FpAtual);
    AtualizaBotoes();
    emit CartaoFocadoMudou();
}

QGroupBox *TkvCartoes::NovoCartao(int piLinha, bool pbAtual)
{
    QString LsTitulo = FsTituloCartao;
    LsTitulo.replace(QLatin1String("[RecordIndex]"), QString::number(piLinha + 1))
        .replace(QLatin1String("[RecordCount]"), QString::number(FpDataSet->RecordCount()));
    auto *LpCartao = new QGroupBox(LsTitulo, FpConteudo);
    // This name does two jobs: eventFilter reads the record number back from it, and the style
    // sheet below uses it to mark this card alone.
    LpCartao->setObjectName(QStringLiteral("cartao%1").arg(piLinha + 1));
    if (FeLayout == lyUmaColuna || FeLayout == lyRegistroUnico)
        LpCartao->setMinimumWidth(CiLarguraCartao);
    else
        LpCartao->setFixedWidth(CiLarguraCartao);
    LpCartao->installEventFilter(this);
    if (pbAtual) {
        FpAtual = LpCartao;
        LpCartao->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; border: 2px solid palette(highlight); "
                                               "border-radius: 3px; margin-top: 1.2em; }"
                                               "QGroupBox#%1::title { subcontrol-origin: margin; left: 8px; }"
                                               "QGroupBox#%1 * { font-weight: normal; }")
                                    .arg(LpCartao->objectName()));
    }
    auto *LpItens = new QFormLayout(LpCartao);
    LpItens->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // With FbSoInserindo set, even the current card shows labels until the dataset is in dsInsert;
    // a field without fEditor is a label in either case.
    const bool LbEditavel = pbAtual && (!FbSoInserindo || FpDataSet->State() == dsInsert);
    const QStringList LaCampos = FpDataSet->FieldNames();
    for (const TkvCampoCartao &LCampo : std::as_const(FaCampos)) {
        QWidget *LpControle = nullptr;
        if (LbEditavel && LCampo.fEditor) {
            LpControle = LCampo.fEditor();
            FpFonte->Liga(LpControle, LCampo.sCampo, LCampo.sCampoMostra);
        } else {
            // A lookup's value is shown by its text.
            const QString &LsMostra = LCampo.sCampoMostra.isEmpty() ? LCampo.sCampo : LCampo.sCampoMostra;
            QString LsTexto;
            // The current record is read through its field, other rows by cell; there the name is
            // looked up in upper case among FieldNames.
            if (pbAtual) {
                if (TkvCampo *LpCampo = FpDataSet->FindField(LsMostra))
                    LsTexto = LpCampo->AsString();
            } else {
                LsTexto = FpDataSet->TextoCelula(piLinha, int(LaCampos.indexOf(LsMostra.toUpper())));
            }
            auto *LpValor = new QLabel(LsTexto);
            LpValor->setObjectName(QStringLiteral("vl") + LCampo.sCampo.toUpper());
            LpValor->setWordWrap(true);
            LpValor->setTextInteractionFlags(Qt::TextSelectableByMouse);
            LpControle = LpValor;
        }
        LpItens->addRow(LCampo.sTitulo, LpControle);
    }
    FpFonte->Carrega();
    return LpCartao;
}

void TkvCartoes::AtualizaBotoes()
{
    const bool LbAberto = FpDataSet && FpDataSet->Active();
    // A missing or closed dataset counts as dsInactive with zero rows, which disables the whole
    // standard bar.
    const TkvEstadoDataSet LeEstado = LbAberto ? FpDataSet->State() : dsInactive;
    const bool LbNavega = LeEstado == dsBrowse;
    const bool LbEditando = LeEstado == dsEdit || LeEstado == dsInsert;
    const bool LbTemLinhas = LbAberto && !FpDataSet->IsEmpty();
    const int LiAtual = LbAberto ? FpDataSet->RecNo() : 0;
    const int LiTotal = LbAberto ? FpDataSet->RecordCount() : 0;
    // RecNo counts from 1, so the first of 3 records leaves only next and last enabled, the third
    // only first and previous. These four depend on rows and position, not on the state, so they
    // stay enabled during an edit.
    Botao(nbPrimeiro)->setEnabled(LbTemLinhas && LiAtual > 1);
    Botao(nbAnterior)->setEnabled(LbTemLinhas && LiAtual > 1);
    Botao(nbProximo)->setEnabled(LbTemLinhas && LiAtual < LiTotal);
    Botao(nbUltimo)->setEnabled(LbTemLinhas && LiAtual < LiTotal);
    Botao(nbInserir)->setEnabled(LbNavega && FbPermiteInserir);
    Botao(nbApagar)->setEnabled(LbNavega && LbTemLinhas);
    Botao(nbAlterar)->setEnabled(LbNavega && LbTemLinhas);
    Botao(nbGravar)->setEnabled(LbEditando);
    Botao(nbCancelar)->setEnabled(LbEditando);
    Botao(nbAtualizar)->setEnabled(LbNavega);
}

bool TkvCartoes::Executa(const std::function<void()> &pfAcao)
{
    bool LbFeito = false;
    // A counter, not a flag, because another action may start before this one ends; only the
    // outermost one lets the rebuild through.
    ++FiOcupado;
    // EkvAcaoInterrompida is caught before its base std::exception: the user has been told
    // already, so it just gives false. Other errors go to TrataExcecao and, if that returns false,
    // to a message.
    try {
        pfAcao();
        LbFeito = true;
    } catch (const EkvAcaoInterrompida &) {
    } catch (const std::exception &E) {
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(window()->windowTitle(), E);
    }
    if (--FiOcupado == 0 && FbPendente) {
        FbPendente = false;
        AgendaMontagem();
    }
    AtualizaBotoes();
    return LbFeito;
}

void TkvCartoes::Clique(TBotao peBotao)
{
    if (!FpDataSet || !FpDataSet->Active())
        return;
    Executa([this, peBotao] {
        TkvOracleDataSet &LDados = *FpDataSet;
        switch (peBotao) {
        case nbPrimeiro: LDados.First(); break;
        case nbAnterior: LDados.Prior(); break;
        case nbProximo: LDados.Next(); break;
        case nbUltimo: LDados.Last(); break;
        case nbInserir: LDados.Insert(); break;
        case nbAlterar: LDados.Edit(); break;
        case nbCancelar: LDados.Cancel(); break;
        case nbAtualizar: LDados.Refresh(); break;
        case nbGravar:
            // A Post that raises skips the signal, so Gravou is emitted only after the write
            // returned; the delete below works the same way.
            LDados.Post();
            emit Gravou();
            break;
        case nbApagar:
            if (TFkvMensagem::Excluir(window()->windowTitle(), QStringLiteral("Apagar o registro selecionado?"),
                                      QString())) {
                LDados.Delete();
                emit Gravou();
            }
            break;
        }
    });
}

bool TkvCartoes::PodeFechar(const QString &psTitulo)
{
    if (!FpDataSet || (FpDataSet->State() != dsEdit && FpDataSet->State() != dsInsert))
        return true;
    switch (TFkvMensagem::Decidir(psTitulo, QStringLiteral("Deseja gravar os dados antes de sair?"),
                                  QStringLiteral("Os dados da tela atual foram alterados e ainda não foram gravados."))) {
    // The answer hangs on the result of Executa: when Post raises, it is false and the form stays
    // open.
    case mrYes:
        return Executa([this] {
            FpDataSet->Post();
            emit Gravou();
        });
    case mrNo:
        return Executa([this] { FpDataSet->Cancel(); });
    default:
        return false;
    }
}

bool TkvCartoes::eventFilter(QObject *poObjeto, QEvent *pEvento)
{
    auto *LpCartao = qobject_cast<QGroupBox *>(poObjeto);
    if (LpCartao && pEvento->type() == QEvent::MouseButtonPress && LpCartao != FpAtual && FpDataSet
        && FpDataSet->Active()) {
        // "cartao" is six letters long: "cartao12" gives 12, already counted from 1 as SetRecNo
        // takes it.
        const int LiLinha = LpCartao->objectName().mid(6).toInt();
        // The rebuild this leads to is queued, so the pressed card is not deleted in the middle of
        // its own mouse event.
        Executa([this, LiLinha] { FpDataSet->SetRecNo(LiLinha); });
    }
    return QWidget::eventFilter(poObjeto, pEvento);
}

void TkvCartoes::resizeEvent(QResizeEvent *pEvento)
{
    QWidget::resizeEvent(pEvento);
    // Only these two layouts derive their grid from the viewport's size.
    if (FeLayout == lyVariasLinhas || FeLayout == lyVariasColunas)
        AgendaMontagem();
}

void TkvCartoes::contextMenuEvent(QContextMenuEvent *pEvento)
{
    QMenu LMenu(this);
    const QStringList LaNomes = NomesLayouts();
    for (int LiLayout = 0; LiLayout < LaNomes.size(); ++LiLayout) {
        QAction *LpAcao = LMenu.addAction(LaNomes[LiLayout], this, [this, LiLayout] { SetLayout(TLayout(LiLayout)); });
        LpAcao->setCheckable(true);
        LpAcao->setChecked(LiLayout == FeLayout);
    }
    LMenu.exec(pEvento->globalPos());
}
