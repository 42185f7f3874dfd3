#include "kvRelDesenho.h"

#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvRelFonteSessao.h"
#include "kvRelMotor.h"
#include "kvRelPrevia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr double CnEscala = 3.5;    // pixels per millimetre on the design page
constexpr double CnCabecalho = 18;  // height of a band's caption strip, pixels
enum { CiNoPagina = 1, CiNoDados, CiNoVariavel, CiNoDialogo, CiNoBanda, CiNoObjeto };

// An object on the design page: moved by dragging, resized by its lower right corner.
class TItemObjeto : public QGraphicsRectItem {
public:
    TItemObjeto(TFkvRelDesenho &pDesenho, int piBanda, int piObjeto, const QRectF &pArea, double pnTopo)
        : QGraphicsRectItem(pArea.x() * CnEscala, pnTopo + pArea.y() * CnEscala, pArea.width() * CnEscala,
                            pArea.height() * CnEscala),
          FDesenho(pDesenho), FiBanda(piBanda), FiObjeto(piObjeto), FnTopo(pnTopo)
    {
        setFlags(ItemIsSelectable | ItemIsMovable | ItemClipsChildrenToShape);
        setPen(QPen(QColor(90, 120, 200), 1, Qt::DashLine));
        setBrush(QColor(220, 230, 255, 120));
    }
    int iBanda() const { return FiBanda; }
    int iObjeto() const { return FiObjeto; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *pEvento) override
    {
        const QRectF LArea = mapRectToScene(rect());
        FbRedimensiona = (LArea.bottomRight() - pEvento->scenePos()).manhattanLength() < 10;
        FDesenho.Seleciona(FiBanda, FiObjeto);
        QGraphicsRectItem::mousePressEvent(pEvento);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *pEvento) override
    {
        if (!FbRedimensiona)
            return QGraphicsRectItem::mouseMoveEvent(pEvento);
        const QPointF LCanto = mapFromScene(pEvento->scenePos());
        setRect(QRectF(rect().topLeft(), QPointF(std::max(LCanto.x(), rect().left() + 8), std::max(LCanto.y(), rect().top() + 8))));
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *pEvento) override
    {
        QGraphicsRectItem::mouseReleaseEvent(pEvento);
        const QRectF LArea = mapRectToScene(rect());
        TkvRelObjeto &LObj = FDesenho.Definicao().aBandas[FiBanda].aObjetos[FiObjeto];
        LObj.rArea = QRectF(std::max(0.0, qRound(LArea.x() / CnEscala * 2) / 2.0),
                            std::max(0.0, qRound((LArea.y() - FnTopo) / CnEscala * 2) / 2.0),
                            qRound(LArea.width() / CnEscala * 2) / 2.0, qRound(LArea.height() / CnEscala * 2) / 2.0);
        FDesenho.Seleciona(FiBanda, FiObjeto);
    }

private:
    TFkvRelDesenho &FDesenho;
    int FiBanda, FiObjeto;
    double FnTopo;
    bool FbRedimensiona = false;
};

QString TextoDoObjeto(const TkvRelObjeto &pObj)
{
    switch (pObj.eTipo) {
    case TkvRelTipoObjeto::Linha: return QString();
    case TkvRelTipoObjeto::Imagem: return QStringLiteral("[imagem]");
    default: return pObj.TextoEfetivo();
    }
}

}  // namespace

TFkvRelDesenho::TFkvRelDesenho(TkvRelMotor &pMotor, std::function<bool(bool)> pfSalvar, QWidget *pPai)
    : QDialog(pPai), FMotor(pMotor), FfSalvar(std::move(pfSalvar)), FDefinicao(pMotor.DefinicaoCarregada())
{
    setObjectName(QStringLiteral("TFkvRelDesenho"));
    setWindowTitle(QStringLiteral("Edição de relatório: ") + FDefinicao.sNome);
    if (pPai)
        setWindowFlags(Qt::Widget);
    auto *LpBarra = new QToolBar(this);
    auto Acao = [&](const char *psNome, const QString &psTexto, auto pfAcao) {
        LpBarra->addAction(psTexto, this, pfAcao)->setObjectName(QLatin1String(psNome));
    };
    Acao("acSalvar", QStringLiteral("Salvar"), [this] { Salva(false); });
    Acao("acSalvarComo", QStringLiteral("Salvar como"), [this] { Salva(true); });
    Acao("acVisualizar", QStringLiteral("Visualizar"), [this] { Visualiza(); });
    LpBarra->addSeparator();
    Acao("acNovaBanda", QStringLiteral("Nova banda"), [this] {
        FDefinicao.aBandas.push_back({TkvRelTipoBanda::Detalhe, QString(), 6,
                                      FDefinicao.aDados.empty() ? QString() : FDefinicao.aDados[0].sNome, QString(), false, {}});
        Alterou();
        Seleciona(int(FDefinicao.aBandas.size()) - 1, -1);
    });
    Acao("acNovoTexto", QStringLiteral("Novo texto"), [this] {
        QTreeWidgetItem *LpItem = FpArvore->currentItem();
        if (!LpItem || (LpItem->type() != CiNoBanda && LpItem->type() != CiNoObjeto))
            return;
        const int LiBanda = LpItem->data(0, Qt::UserRole).toInt();
        TkvRelObjeto LObj;
        LObj.rArea = QRectF(0, 0, 40, 5);
        LObj.sTexto = QStringLiteral("Texto");
        FDefinicao.aBandas[LiBanda].aObjetos.push_back(LObj);
        Alterou();
        Seleciona(LiBanda, int(FDefinicao.aBandas[LiBanda].aObjetos.size()) - 1);
    });
    Acao("acExcluir", QStringLiteral("Excluir"), [this] {
        QTreeWidgetItem *LpItem = FpArvore->currentItem();
        if (!LpItem)
            return;
        const int LiBanda = LpItem->data(0, Qt::UserRole).toInt();
        if (LpItem->type() == CiNoObjeto)
            FDefinicao.aBandas[LiBanda].aObjetos.erase(FDefinicao.aBandas[LiBanda].aObjetos.begin()
                                                       + LpItem->data(0, Qt::UserRole + 1).toInt());
        else if (LpItem->type() == CiNoBanda)
            FDefinicao.aBandas.erase(FDefinicao.aBandas.begin() + LiBanda);
        else
            return;
        Alterou();
    });

    FpArvore = new QTreeWidget(this);
    FpArvore->setObjectName(QStringLiteral("arvoreDefinicao"));
    FpArvore->setHeaderLabel(QStringLiteral("Relatório"));
    connect(FpArvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *pItem) {
        if (!FbMontando)
            MostraPropriedades(pItem);
    });
    FpCena = new QGraphicsScene(this);
    FpPagina = new QGraphicsView(FpCena, this);
    FpPagina->setObjectName(QStringLiteral("paginaDesenho"));
    FpPagina->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FpPropriedades = new QWidget;
    FpPropriedades->setObjectName(QStringLiteral("propriedades"));
    FpFormulario = new QFormLayout(FpPropriedades);
    auto *LpRolagem = new QScrollArea(this);
    LpRolagem->setWidget(FpPropriedades);
    LpRolagem->setWidgetResizable(true);
    auto *LpDivisao = new QSplitter(this);
    LpDivisao->addWidget(FpArvore);
    LpDivisao->addWidget(FpPagina);
    LpDivisao->addWidget(LpRolagem);
    LpDivisao->setSizes({220, 700, 300});
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(LpBarra);
    LpLayout->addWidget(LpDivisao);
    resize(1280, 760);
    MontaArvore();
    MontaPagina();
}

void TFkvRelDesenho::Alterou()
{
    MontaArvore();
    MontaPagina();
}

void TFkvRelDesenho::MontaArvore()
{
    FbMontando = true;
    FpArvore->clear();
    auto *LpPagina = new QTreeWidgetItem(FpArvore, {QStringLiteral("Página")}, CiNoPagina);
    auto *LpDados = new QTreeWidgetItem(FpArvore, {QStringLiteral("Dados")});
    for (int i = 0; i < int(FDefinicao.aDados.size()); ++i)
        (new QTreeWidgetItem(LpDados, {FDefinicao.aDados[i].sNome}, CiNoDados))->setData(0, Qt::UserRole, i);
    auto *LpVariaveis = new QTreeWidgetItem(FpArvore, {QStringLiteral("Variáveis")});
    for (int i = 0; i < int(FDefinicao.aVariaveis.size()); ++i)
        (new QTreeWidgetItem(LpVariaveis, {FDefinicao.aVariaveis[i].sNome}, CiNoVariavel))->setData(0, Qt::UserRole, i);
    new QTreeWidgetItem(FpArvore, {QStringLiteral("Diálogo")}, CiNoDialogo);
    auto *LpBandas = new QTreeWidgetItem(FpArvore, {QStringLiteral("Bandas")});
    for (int b = 0; b < int(FDefinicao.aBandas.size()); ++b) {
        const TkvRelBanda &LBanda = FDefinicao.aBandas[b];
        auto *LpBanda = new QTreeWidgetItem(LpBandas, {QLatin1String(NomeTipoBanda(LBanda.eTipo))}, CiNoBanda);
        LpBanda->setData(0, Qt::UserRole, b);
        for (int o = 0; o < int(LBanda.aObjetos.size()); ++o) {
            const TkvRelObjeto &LObj = LBanda.aObjetos[o];
            auto *LpObj = new QTreeWidgetItem(LpBanda, {QLatin1String(NomeTipoObjeto(LObj.eTipo)) + QStringLiteral(": ")
                                                        + TextoDoObjeto(LObj).left(30)},
                                              CiNoObjeto);
            LpObj->setData(0, Qt::UserRole, b);
            LpObj->setData(0, Qt::UserRole + 1, o);
        }
    }
    FpArvore->expandAll();
    FpArvore->setCurrentItem(LpPagina);
    FbMontando = false;
    MostraPropriedades(LpPagina);
}

void TFkvRelDesenho::MontaPagina()
{
    FpCena->clear();
    const double LnLargura = FDefinicao.oPagina.TamanhoMm().width() * CnEscala;
    double LnY = 0;
    for (int b = 0; b < int(FDefinicao.aBandas.size()); ++b) {
        const TkvRelBanda &LBanda = FDefinicao.aBandas[b];
        auto *LpFaixa = FpCena->addRect(0, LnY, LnLargura, CnCabecalho, QPen(Qt::NoPen), QColor(200, 210, 225));
        auto *LpNome = FpCena->addSimpleText(QLatin1String(NomeTipoBanda(LBanda.eTipo))
                                             + (LBanda.sDados.isEmpty() ? QString() : QStringLiteral(": ") + LBanda.sDados)
                                             + (LBanda.sCondicao.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(LBanda.sCondicao)));
        LpNome->setPos(4, LnY + 2);
        Q_UNUSED(LpFaixa);
        LnY += CnCabecalho;
        FpCena->addRect(0, LnY, LnLargura, LBanda.nAltura * CnEscala, QPen(Qt::lightGray), Qt::white);
        for (int o = 0; o < int(LBanda.aObjetos.size()); ++o) {
            const TkvRelObjeto &LObj = LBanda.aObjetos[o];
            auto *LpItem = new TItemObjeto(*this, b, o, LObj.rArea, LnY);
            FpCena->addItem(LpItem);
            auto *LpTexto = new QGraphicsSimpleTextItem(TextoDoObjeto(LObj), LpItem);
            QFont LFonte(LObj.sFonte);
            LFonte.setPixelSize(std::max(6, int(LObj.nTamanho * 0.3528 * CnEscala)));
            LFonte.setBold(LObj.bNegrito);
            LpTexto->setFont(LFonte);
            LpTexto->setPos(LpItem->rect().topLeft() + QPointF(1, 0));
        }
        LnY += LBanda.nAltura * CnEscala;
    }
    FpCena->setSceneRect(0, 0, LnLargura, std::max(LnY, 200.0));
}

void TFkvRelDesenho::Seleciona(int piBanda, int piObjeto)
{
    for (QTreeWidgetItemIterator LIt(FpArvore); *LIt; ++LIt) {
        QTreeWidgetItem *LpItem = *LIt;
        const bool LbBanda = LpItem->type() == CiNoBanda && piObjeto < 0;
        const bool LbObjeto = LpItem->type() == CiNoObjeto && LpItem->data(0, Qt::UserRole + 1).toInt() == piObjeto;
        if ((LbBanda || LbObjeto) && LpItem->data(0, Qt::UserRole).toInt() == piBanda) {
            FpArvore->setCurrentItem(LpItem);
            MostraPropriedades(LpItem);
            return;
        }
    }
}

void TFkvRelDesenho::MostraPropriedades(QTreeWidgetItem *pItem)
{
    while (FpFormulario->rowCount() > 0)
        FpFormulario->removeRow(0);
    if (!pItem)
        return;
    // Editors write straight into the definition; the page follows when one is left.
    auto Texto = [&](const QString &psRotulo, QString &psValor, const char *psNome, bool pbRedesenha = true) {
        auto *LpEdit = new QLineEdit(psValor);
        LpEdit->setObjectName(QLatin1String(psNome));
        connect(LpEdit, &QLineEdit::textEdited, this, [&psValor](const QString &s) { psValor = s; });
        if (pbRedesenha)
            connect(LpEdit, &QLineEdit::editingFinished, this, [this] { MontaPagina(); });
        FpFormulario->addRow(psRotulo, LpEdit);
    };
    auto Numero = [&](const QString &psRotulo, double pnValor, const char *psNome, std::function<void(double)> pfGrava) {
        auto *LpNumero = new QDoubleSpinBox;
        LpNumero->setObjectName(QLatin1String(psNome));
        LpNumero->setRange(0, 2000);
        LpNumero->setDecimals(1);
        LpNumero->setValue(pnValor);
        connect(LpNumero, &QDoubleSpinBox::valueChanged, this, [this, pfGrava](double n) {
            pfGrava(n);
            MontaPagina();
        });
        FpFormulario->addRow(psRotulo, LpNumero);
    };
    auto Logico = [&](const QString &psRotulo, bool &pbValor, const char *psNome) {
        auto *LpCaixa = new QCheckBox;
        LpCaixa->setObjectName(QLatin1String(psNome));
        LpCaixa->setChecked(pbValor);
        connect(LpCaixa, &QCheckBox::toggled, this, [&pbValor](bool b) { pbValor = b; });
        FpFormulario->addRow(psRotulo, LpCaixa);
    };
    const int LiIndice = pItem->data(0, Qt::UserRole).toInt();
    switch (pItem->type()) {
    case CiNoPagina: {
        Texto(QStringLiteral("Nome:"), FDefinicao.sNome, "edNome", false);
        auto *LpOrientacao = new QComboBox;
        LpOrientacao->setObjectName(QStringLiteral("cbOrientacao"));
        LpOrientacao->addItems({QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
        LpOrientacao->setCurrentIndex(FDefinicao.oPagina.eOrientacao == QPageLayout::Landscape ? 1 : 0);
        connect(LpOrientacao, &QComboBox::currentIndexChanged, this, [this](int i) {
            FDefinicao.oPagina.eOrientacao = i == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
            MontaPagina();
        });
        FpFormulario->addRow(QStringLiteral("Orientação:"), LpOrientacao);
        QMarginsF &m = FDefinicao.oPagina.mMargens;
        Numero(QStringLiteral("Margem esquerda (mm):"), m.left(), "edMargemEsquerda", [&m](double n) { m.setLeft(n); });
        Numero(QStringLiteral("Margem superior (mm):"), m.top(), "edMargemSuperior", [&m](double n) { m.setTop(n); });
        Numero(QStringLiteral("Margem direita (mm):"), m.right(), "edMargemDireita", [&m](double n) { m.setRight(n); });
        Numero(QStringLiteral("Margem inferior (mm):"), m.bottom(), "edMargemInferior", [&m](double n) { m.setBottom(n); });
        break;
    }
    case CiNoDados: {
        TkvRelDados &LDados = FDefinicao.aDados[LiIndice];
        Texto(QStringLiteral("Nome:"), LDados.sNome, "edNomeDados", false);
        auto *LpSQL = new QPlainTextEdit(LDados.sSQL);
        LpSQL->setObjectName(QStringLiteral("edSQL"));
        LpSQL->setMinimumHeight(140);
        connect(LpSQL, &QPlainTextEdit::textChanged, this, [LpSQL, &LDados] { LDados.sSQL = LpSQL->toPlainText(); });
        FpFormulario->addRow(QStringLiteral("SQL:"), LpSQL);
        Texto(QStringLiteral("Mestre:"), LDados.sMestre, "edMestre", false);
        Texto(QStringLiteral("Campos do mestre:"), LDados.sCamposMestre, "edCamposMestre", false);
        Logico(QStringLiteral("Troca SQL:"), LDados.bTrocaSQL, "ckTrocaSQL");
        Logico(QStringLiteral("Troca filtro:"), LDados.bTrocaFiltro, "ckTrocaFiltro");
        for (TkvRelParametro &LPar : LDados.aParametros)
            Texto(QStringLiteral(":%1 (%2):").arg(LPar.sNome, QLatin1String(NomeTipoParametro(LPar.eTipo))), LPar.sExpressao,
                  "edParametro", false);
        auto *LpTestar = new QPushButton(QStringLiteral("Testar"));
        LpTestar->setObjectName(QStringLiteral("btTestarDados"));
        connect(LpTestar, &QPushButton::clicked, this, [this, LiIndice] { TestaDados(LiIndice); });
        FpFormulario->addRow(QString(), LpTestar);
        break;
    }
    case CiNoVariavel: {
        TkvRelVariavel &LVar = FDefinicao.aVariaveis[LiIndice];
        Texto(QStringLiteral("Nome:"), LVar.sNome, "edNomeVariavel", false);
        Texto(QStringLiteral("Expressão:"), LVar.sExpressao, "edExpressao", false);
        break;
    }
    case CiNoDialogo:
        Texto(QStringLiteral("Título:"), FDefinicao.oDialogo.sTitulo, "edTituloDialogo", false);
        FpFormulario->addRow(new QLabel(QStringLiteral("%1 controle(s)").arg(FDefinicao.oDialogo.aControles.size())));
        break;
    case CiNoBanda: {
        TkvRelBanda &LBanda = FDefinicao.aBandas[LiIndice];
        auto *LpTipo = new QComboBox;
        LpTipo->setObjectName(QStringLiteral("cbTipoBanda"));
        for (int t = 0; t <= int(TkvRelTipoBanda::Sumario); ++t)
            LpTipo->addItem(QLatin1String(NomeTipoBanda(TkvRelTipoBanda(t))));
        LpTipo->setCurrentIndex(int(LBanda.eTipo));
        connect(LpTipo, &QComboBox::currentIndexChanged, this, [this, &LBanda](int t) {
            LBanda.eTipo = TkvRelTipoBanda(t);
            MontaPagina();
        });
        FpFormulario->addRow(QStringLiteral("Tipo:"), LpTipo);
        Numero(QStringLiteral("Altura (mm):"), LBanda.nAltura, "edAlturaBanda", [&LBanda](double n) { LBanda.nAltura = n; });
        Texto(QStringLiteral("Dados:"), LBanda.sDados, "edDadosBanda");
        Texto(QStringLiteral("Condição do grupo:"), LBanda.sCondicao, "edCondicao");
        Logico(QStringLiteral("Nova página:"), LBanda.bNovaPagina, "ckNovaPagina");
        break;
    }
    case CiNoObjeto: {
        TkvRelObjeto &LObj = FDefinicao.aBandas[LiIndice].aObjetos[pItem->data(0, Qt::UserRole + 1).toInt()];
        Texto(QStringLiteral("Texto:"), LObj.sTexto, "edTexto");
        Texto(QStringLiteral("Dados:"), LObj.sDados, "edDadosObjeto");
        Texto(QStringLiteral("Campo:"), LObj.sCampo, "edCampo");
        Texto(QStringLiteral("Formato:"), LObj.sFormato, "edFormato", false);
        Numero(QStringLiteral("X (mm):"), LObj.rArea.x(), "edX", [&LObj](double n) { LObj.rArea.moveLeft(n); });
        Numero(QStringLiteral("Y (mm):"), LObj.rArea.y(), "edY", [&LObj](double n) { LObj.rArea.moveTop(n); });
        Numero(QStringLiteral("Largura (mm):"), LObj.rArea.width(), "edLargura", [&LObj](double n) { LObj.rArea.setWidth(n); });
        Numero(QStringLiteral("Altura (mm):"), LObj.rArea.height(), "edAltura", [&LObj](double n) { LObj.rArea.setHeight(n); });
        Numero(QStringLiteral("Tamanho da fonte:"), LObj.nTamanho, "edTamanho", [&LObj](double n) { LObj.nTamanho = n; });
        Logico(QStringLiteral("Negrito:"), LObj.bNegrito, "ckNegrito");
        Logico(QStringLiteral("Quebra de linha:"), LObj.bQuebra, "ckQuebra");
        auto *LpAlinhamento = new QComboBox;
        LpAlinhamento->setObjectName(QStringLiteral("cbAlinhamento"));
        LpAlinhamento->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
        LpAlinhamento->setCurrentIndex(LObj.eAlinhamento & Qt::AlignRight ? 2 : (LObj.eAlinhamento & Qt::AlignHCenter ? 1 : 0));
        connect(LpAlinhamento, &QComboBox::currentIndexChanged, this, [&LObj](int i) {
            LObj.eAlinhamento = i == 2 ? Qt::AlignRight : (i == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
        });
        FpFormulario->addRow(QStringLiteral("Alinhamento:"), LpAlinhamento);
        break;
    }
    default:
        break;
    }
}

void TFkvRelDesenho::Salva(bool pbSalvarComo)
{
    FMotor.SetDefinicao(FDefinicao);
    try {
        if (FfSalvar)
            FfSalvar(pbSalvarComo);
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(QStringLiteral("Relatórios"), QStringLiteral("Gravação do relatório"),
                                   QString::fromUtf8(E.what()).toHtmlEscaped());
    }
}

void TFkvRelDesenho::Visualiza()
{
    TkvRelMotor LMotor;
    LMotor.SetDefinicao(FDefinicao);
    LMotor.OnGetValue = FMotor.OnGetValue;
    if (!LMotor.Prepara())
        return;
    TFkvRelPrevia *LpPrevia = LMotor.CriaPrevia(this);
    LpPrevia->fRefaz = nullptr;
    LpPrevia->setWindowFlag(Qt::Window);
    LpPrevia->setAttribute(Qt::WA_DeleteOnClose);
    LpPrevia->show();
}

void TFkvRelDesenho::TestaDados(int piDados)
{
    const TkvRelDados &LDados = FDefinicao.aDados[piDados];
    try {
        TkvRelBinds LaBinds;
        for (const TkvRelParametro &LPar : LDados.aParametros)
            LaBinds.emplace_back(LPar.sNome, QVariant());
        const TkvRelTabela LTabela = TkvRelFonteSessao(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr).Consulta(LDados.sSQL, LaBinds);
        TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Teste de %1").arg(LDados.sNome),
                               QStringLiteral("%1 linha(s); colunas: %2").arg(LTabela.aLinhas.size()).arg(LTabela.aColunas.join(QStringLiteral(", "))),
                               -1);
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Teste de %1").arg(LDados.sNome),
                                   QString::fromUtf8(E.what()).toHtmlEscaped());
    }
}
