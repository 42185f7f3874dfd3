/*
 * Gives the measurement screens a search form with two separate parts, the list's grid and a
 * history grid in a panel of its own, both placed by the descendant. LigaHistorico binds the
 * history's dataset and keeps two field names; MontaHistorico later turns those names and the
 * level flag into columns. It needs the dataset open, so it has to run after each opening. One
 * list of columns then drives the alignment and the order, and grouping comes last.
 */
#include "WQMTelaMedicao.h"

#include "WQMMedicaoRegras.h"

#include "KOVADBGrid.h"
#include "kvOracleDataSet.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
class TAlinhaDireita : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const override
    {
        // The base fills the option from the model, alignment included, so the override has to
        // come after this call or it could be replaced.
        QStyledItemDelegate::initStyleOption(pOpcao, pIndice);
        pOpcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};
}  // namespace

// The delegate is a child of the form because a view does not take ownership of its delegates; one
// instance serves all right-aligned columns. The panel starts without a parent and gets one when
// the descendant places it.
TFWQM_PesquisaMedicao::TFWQM_PesquisaMedicao(QObject *poDono)
    : T_FormPesquisa(poDono), grHistorico(new TkvGridDBTableView), FpPainelHistorico(new QWidget), FpDireita(new TAlinhaDireita(this))
{
    grHistorico->setObjectName(QStringLiteral("grHistorico"));
    grHistorico->SetSomenteLeitura(true);
    // Adding the grid and its navigator to this layout makes them children of the panel, so they
    // move and are destroyed with it.
    auto *LpLayout = new QVBoxLayout(FpPainelHistorico);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);
    LpLayout->addWidget(grHistorico);
    LpLayout->addWidget(grHistorico->Navegador());
    // Its navigator offers only the refresh.
    for (int LiBotao = 0; LiBotao <= TkvGridDBTableView::CiFollowup; ++LiBotao)
        if (QToolButton *LpBotao = grHistorico->BotaoNavegador(LiBotao))
            LpBotao->setVisible(LiBotao == TkvGridDBTableView::CiAtualizar);
    // Nothing of the measurements is included, changed or deleted from the list.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar, ActionConsultar})
        LpAcao->setVisible(false);
    // The grid holds its own pointers to these actions, apart from their visibility, so they are
    // cleared as well.
    Grade()->AcaoIncluir = Grade()->AcaoAlterar = Grade()->AcaoExcluir = Grade()->AcaoConsultar = nullptr;
    SetGravaLayout(false);
}

// Finds the grid by its object name. Leaving the layout does not change its parent, so the form
// still owns it until it is placed elsewhere.
QWidget *TFWQM_PesquisaMedicao::RetiraGrade()
{
    auto *LpGrade = findChild<QWidget *>(QStringLiteral("cxGPesq"));
    LayoutPesquisa()->removeWidget(LpGrade);
    return LpGrade;
}

void TFWQM_PesquisaMedicao::PoeNoLayout(QWidget *poConteudo) { LayoutPesquisa()->addWidget(poConteudo, 1); }

void TFWQM_PesquisaMedicao::LigaHistorico(TkvOracleDataSet *poHistorico, const QString &psIndicador, const QString &psAgrupa)
{
    grHistorico->SetDataSet(poHistorico);
    FsIndicador = psIndicador;
    FsAgrupa = psAgrupa;
}

// Does nothing without an open dataset. With twelve months the level has 3 + 12 = 15 columns;
// otherwise there are 2 + 12 + 2 = 16, or 17 with the indicator.
void TFWQM_PesquisaMedicao::MontaHistorico()
{
    if (!grHistorico->DataSet() || !grHistorico->DataSet()->Active())
        return;
    QList<TkvColunaGrade> LaColunas;
    if (FbNivel) {
        LaColunas.append({QStringLiteral("V_CODINTERNO"), QStringLiteral("Código interno"), 90, true, QStringLiteral("0")});
        LaColunas.append({QStringLiteral("CODABRANGENCIA"), QStringLiteral("Código Abrangência"), 110, true, QStringLiteral("0")});
        LaColunas.append({QStringLiteral("V_DESCRICAO"), QStringLiteral("Gerência"), 260, true, {}});
    } else {
        if (!FsIndicador.isEmpty()) {
            // The prefix decides how the indicator is shown: V_NOMEINDICADOR is text, 220 wide and
            // without a mask, while a field without "V_" is taken as a numeric code, 70 wide.
            const bool LbNome = FsIndicador.startsWith(QLatin1String("V_"));
            LaColunas.append(
                {FsIndicador, QStringLiteral("Indicador"), LbNome ? 220 : 70, true, LbNome ? QString() : QStringLiteral("0")});
        }
        LaColunas.append({QStringLiteral("V_CODINTERNO"), QStringLiteral("Código"), 70, true, QStringLiteral("0")});
        LaColunas.append({QStringLiteral("V_DESCRICAO"), QStringLiteral("Descrição"), 260, true, {}});
    }
    for (const auto &LMes : WQMMedicao::MesesHistorico())
        LaColunas.append({LMes.first, LMes.second, 90, true, {}});
    if (!FbNivel) {
        LaColunas.append({QStringLiteral("ACUMULADO"), QStringLiteral("Acumulado"), 90, true, {}});
        LaColunas.append({QStringLiteral("META"), QStringLiteral("Meta"), 110, true, {}});
    }
    // The steps below look up columns by field, so the columns have to be defined first.
    grHistorico->DefineColunas(LaColunas);
    QStringList LaCampos;
    for (const TkvColunaGrade &LColuna : LaColunas)
        LaCampos << LColuna.sCampo;
    // JANEIRO is where the values begin: index 3 on the level or with an indicator, 2 without one.
    // All fields from there on are aligned, including ACUMULADO and META when present.
    for (const QString &LsCampo : LaCampos.mid(LaCampos.indexOf(QStringLiteral("JANEIRO"))))
        AlinhaDireita(grHistorico, LsCampo);
    OrdenaColunas(grHistorico, LaCampos);
    if (!FsAgrupa.isEmpty())
        grHistorico->AgrupaPor(FsAgrupa);
}

void TFWQM_PesquisaMedicao::AlinhaDireita(TkvGridDBTableView *poGrade, const QString &psCampo)
{
    // A field the grid lacks gives a negative index and is skipped.
    if (poGrade->Coluna(psCampo) >= 0)
        poGrade->setItemDelegateForColumn(poGrade->Coluna(psCampo), FpDireita);
}

void TFWQM_PesquisaMedicao::OrdenaColunas(TkvGridDBTableView *poGrade, const QStringList &paCampos)
{
    QHeaderView *LpCabecalho = poGrade->header();
    int LiPosicao = 0;
    for (const QString &LsCampo : paCampos) {
        const int LiColuna = poGrade->Coluna(LsCampo);
        if (LiColuna < 0)
            continue;
        // moveSection works on visual positions, which earlier moves shift, so the current one is
        // read each time. With A, B, C shown and C, A requested, C goes from 2 to 0 and A is then
        // already at 1; B stays behind them. The target advances only for fields found, so missing
        // ones leave no gap.
        LpCabecalho->moveSection(LpCabecalho->visualIndex(LiColuna), LiPosicao++);
    }
}
