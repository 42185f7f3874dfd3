/*
 * Offers the controls that can be placed on a report's dialog page and creates new ones, all from
 * a single table. Each row ties a control kind to its button text, name prefix and starting size;
 * the buttons, the published order, the descriptions and new controls all read it, so a row added
 * there reaches them all. A click only reports the kind through the given function; the control
 * itself is made by a separate call to NovoControle, which needs the names already in use.
 */
#include "kvRelPaleta.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

struct TControlePaleta {
    TkvRelTipoControle eTipo;
    const char *sDescricao;
    const char *sPrefixo;
    QSize tTamanho;
};

// Registration order: button, panel, group box, text edit, mask edit, date edit, filter
// edit, company filter.
const TControlePaleta CaPaleta[] = {
    {TkvRelTipoControle::Botao, "Dev Button", "btBotao", {75, 25}},
    {TkvRelTipoControle::Painel, "RSS Panel", "pnPainel", {185, 41}},
    {TkvRelTipoControle::Grupo, "Dev GroupBox", "gbGrupo", {185, 105}},
    {TkvRelTipoControle::Texto, "KOVA TextEdit", "edTexto", {150, 24}},
    {TkvRelTipoControle::Mascara, "KOVA MaskEdit", "edMascara", {150, 24}},
    {TkvRelTipoControle::Data, "KOVA DateEdit", "edData", {150, 24}},
    {TkvRelTipoControle::Filtro, "KOVA FiltroEdit", "edFiltro", {250, 24}},
    {TkvRelTipoControle::Empresa, "KOVA FiltroEmpresa", "edEmpresa", {250, 24}},
};

// A kind with no row gets the first one, the button's, so the result is a valid reference whatever
// the kind.
const TControlePaleta &DaPaleta(TkvRelTipoControle peTipo)
{
    for (const TControlePaleta &LItem : CaPaleta)
        if (LItem.eTipo == peTipo)
            return LItem;
    return CaPaleta[0];
}

}  // namespace

TkvRelPaleta::TkvRelPaleta(std::function<void(TkvRelTipoControle)> pfEscolhe, QWidget *pPai) : QTabWidget(pPai)
{
    setObjectName(QStringLiteral("paletaComponentes"));
    auto *LpPagina = new QWidget;
    LpPagina->setObjectName(QStringLiteral("paginaKOVAFR"));
    auto *LpLinha = new QHBoxLayout(LpPagina);
    LpLinha->setContentsMargins(2, 2, 2, 2);
    for (const TControlePaleta &LItem : CaPaleta) {
        auto *LpBotao = new QToolButton(LpPagina);
        LpBotao->setObjectName(QStringLiteral("btPaleta_") + QLatin1String(NomeTipoControle(LItem.eTipo)));
        LpBotao->setText(QLatin1String(LItem.sDescricao));
        LpBotao->setAutoRaise(true);
        const TkvRelTipoControle LeTipo = LItem.eTipo;
        connect(LpBotao, &QToolButton::clicked, this, [pfEscolhe, LeTipo] { pfEscolhe(LeTipo); });
        LpLinha->addWidget(LpBotao);
    }
    LpLinha->addStretch();
    const int LiPagina = addTab(LpPagina, QStringLiteral("KOVA FR Components"));
    setTabToolTip(LiPagina, QStringLiteral("Componentes da KOVA para construção de diálogos de impressão!"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

const std::vector<TkvRelTipoControle> &TkvRelPaleta::Ordem()
{
    static const std::vector<TkvRelTipoControle> LaOrdem = [] {
        std::vector<TkvRelTipoControle> La;
        for (const TControlePaleta &LItem : CaPaleta)
            La.push_back(LItem.eTipo);
        return La;
    }();
    return LaOrdem;
}

QString TkvRelPaleta::Descricao(TkvRelTipoControle peTipo) { return QLatin1String(DaPaleta(peTipo).sDescricao); }

TkvRelControle TkvRelPaleta::NovoControle(TkvRelTipoControle peTipo, const QStringList &paNomesUsados)
{
    const TControlePaleta &LItem = DaPaleta(peTipo);
    TkvRelControle LCtl;
    LCtl.eTipo = peTipo;
    int LiNumero = 1;
    // Counts up from 1 to the first free number, filling gaps: with btBotao1 and BTBOTAO3 in use,
    // a new button becomes btBotao2. Case is ignored, so names that differ only in case count as
    // the same.
    while (paNomesUsados.contains(QLatin1String(LItem.sPrefixo) + QString::number(LiNumero), Qt::CaseInsensitive))
        ++LiNumero;
    LCtl.sNome = QLatin1String(LItem.sPrefixo) + QString::number(LiNumero);
    // Each new control starts at the same point, so controls added in a row overlap until they are
    // moved.
    LCtl.rGeometria = QRect(QPoint(8, 24), LItem.tTamanho);
    if (peTipo == TkvRelTipoControle::Botao)
        LCtl.sTexto = QStringLiteral("OK");
    return LCtl;
}
