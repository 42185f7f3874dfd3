#include "precificacao_Visao.h"

#include "kvOracleDataSet.h"
#include "precificacao.h"

#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

TFGXR_Precificacao::TFGXR_Precificacao(QObject *poDono)
    : T__FormPrimario(nullptr)
    , pgPrincipal(new QTabWidget(this))
    , tlCelulas(new QTreeWidget)
    , FoModulo(qobject_cast<TdmGXR_Precificacao *>(poDono))
{
    setObjectName(QStringLiteral("FGXR_Precificacao"));
    setWindowTitle(QStringLiteral("Precificação"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(pgPrincipal);
    tlCelulas->setObjectName(QStringLiteral("tlCelulas"));
    tlCelulas->setHeaderLabels({QStringLiteral("Índice"), QStringLiteral("Composição"), QStringLiteral("TOTAL")});
    tlCelulas->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tlCelulas->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tlCelulas->header()->setStretchLastSection(false);
    tlCelulas->setColumnWidth(2, 140);
    tlCelulas->setAlternatingRowColors(true);
    // The composition column takes the width left: nothing to scroll sideways.
    tlCelulas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pgPrincipal->addTab(tlCelulas, QStringLiteral("Cálculo"));
}

QString TFGXR_Precificacao::TextoTotal(const QVariant &pvTotal)
{
    if (pvTotal.isNull())
        return QString();
    const double LnTotal = pvTotal.toDouble();
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    const QString LsTexto = LLocal.toString(std::abs(LnTotal), 'f', 2);
    if (LsTexto == LLocal.toString(0.0, 'f', 2))
        return QString();
    return LnTotal < 0 ? QLatin1Char('-') + LsTexto : LsTexto;
}

void TFGXR_Precificacao::PreencheCelulas()
{
    tlCelulas->clear();
    if (!FoModulo || !FoModulo->QVersaoCelulas->Active())
        return;
    TkvOracleDataSet *Q = FoModulo->QVersaoCelulas;
    const int LiChave = Q->FieldByName(QStringLiteral("CODCELULA")).Index();
    const int LiPai = Q->FieldByName(QStringLiteral("CODCELULAPAI")).Index();
    const int LiIndice = Q->FieldByName(QStringLiteral("V_CLASSIFICACAO")).Index();
    const int LiNome = Q->FieldByName(QStringLiteral("NOMECELULA")).Index();
    const int LiTotal = Q->FieldByName(QStringLiteral("TOTAL")).Index();
    const int LiDestaque = Q->FieldByName(QStringLiteral("CONSDESTAQUE")).Index();
    // Rows come in the order of their place in the tree: a parent before its children.
    QHash<qint64, QTreeWidgetItem *> LaItens;
    for (int LiLinha = 0; LiLinha < Q->RecordCount(); ++LiLinha) {
        const QVariant LvPai = Q->ValorCelula(LiLinha, LiPai);
        QTreeWidgetItem *LpPai = LvPai.isNull() ? nullptr : LaItens.value(LvPai.toLongLong());
        auto *LpItem = LpPai ? new QTreeWidgetItem(LpPai) : new QTreeWidgetItem(tlCelulas);
        LpItem->setText(0, Q->ValorCelula(LiLinha, LiIndice).toString());
        LpItem->setText(1, Q->ValorCelula(LiLinha, LiNome).toString());
        LpItem->setText(2, TextoTotal(Q->ValorCelula(LiLinha, LiTotal)));
        LpItem->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        const int LiDestaqueLinha = Q->ValorCelula(LiLinha, LiDestaque).toInt();
        if (LiDestaqueLinha == 41 || LiDestaqueLinha == 43) {
            QFont LFonte = LpItem->font(0);
            LFonte.setBold(true);
            for (int LiColuna = 0; LiColuna < 3; ++LiColuna)
                LpItem->setFont(LiColuna, LFonte);
        }
        LaItens.insert(Q->ValorCelula(LiLinha, LiChave).toLongLong(), LpItem);
    }
    tlCelulas->expandAll();
}

void TFGXR_Precificacao::AtualizaPlanilhaExcel() {}
