// The designer's property editor: one form per kind of node, whose editors write straight
// into the definition; the pages are drawn again when a property they show changes.
#include "kvRelDesenho.h"

#include "KOVATipos.h"
#include "kvRelPaleta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// The table's order is only the order shown in the combo. The enum value travels as the item's
// data, so entries can be rearranged without changing what is stored.
const std::pair<TkvRelTipoParametro, const char *> CaTiposParametro[] = {
    {TkvRelTipoParametro::Texto, "Texto"},       {TkvRelTipoParametro::Inteiro, "Inteiro"},
    {TkvRelTipoParametro::Numero, "Número"},     {TkvRelTipoParametro::Data, "Data"},
    {TkvRelTipoParametro::Variante, "Variante"}, {TkvRelTipoParametro::Desconhecido, "Desconhecido"},
};

// The company filter's sets, stored as their members' bits.
const std::pair<int, const char *> CaEscopo[] = {{eeMatriz, "Matriz"}, {eeLiberadasUsuario, "Liberadas ao usuário"}};
// The first value of a pair is a bit position, not a mask: PropriedadesControle shifts 1 by it, so
// a member worth 2 is stored as 4.
const std::pair<int, const char *> CaSituacao[] = {
    {esAtivas, "Ativas"}, {esInativas, "Inativas"}, {esEmEncerramento, "Em encerramento"}, {esBoqueada, "Bloqueada"}};

// A stored size missing from this list leaves the combo on its first entry, and the definition
// keeps its own size until another entry is chosen.
const std::pair<QPageSize::PageSizeId, const char *> CaPapeis[] = {
    {QPageSize::A4, "A4"}, {QPageSize::A3, "A3"}, {QPageSize::A5, "A5"}, {QPageSize::Letter, "Carta"}, {QPageSize::Legal, "Ofício"}};

}  // namespace

// Empties the form from the top. takeRow only detaches a row, so its widgets and layout items
// become this method's to dispose of. Silencing the editors also matters because their handlers
// hold references into the definition and must not write through them once the form is gone.
void TFkvRelDesenho::LimpaPropriedades()
{
    // The editors may be the ones whose signal rebuilt the form: they leave quietly and are
    // deleted once control is back in the event loop.
    while (FpFormulario->rowCount() > 0) {
        // Row 0 is taken on every pass because the rows below move up.
        const QFormLayout::TakeRowResult LLinha = FpFormulario->takeRow(0);
        for (QLayoutItem *LpItem : {LLinha.labelItem, LLinha.fieldItem}) {
            // A row made of one widget across both columns, such as a lone QLabel, has no label
            // item.
            if (!LpItem)
                continue;
            if (QWidget *LpWidget = LpItem->widget()) {
                LpWidget->blockSignals(true);
                // blockSignals acts on one object only, so the editors inside a container (the
                // check boxes of a set, the type combos in the parameter table) have to be
                // silenced one by one.
                for (QWidget *LpFilho : LpWidget->findChildren<QWidget *>())
                    LpFilho->blockSignals(true);
                // Hidden before it loses its parent, because a widget without a parent is a window
                // of its own.
                LpWidget->hide();
                LpWidget->setParent(nullptr);
                LpWidget->deleteLater();
            }
            // The layout item only wraps the widget. Deleting it here leaves the widget alive
            // until its deleteLater is served.
            delete LpItem;
        }
    }
}

// Rebuilds the form for the chosen node. The old form goes first, so a null item simply leaves it
// empty. Most editors built from here keep references to the structure they edit, so the form must
// not stay in use after that structure has moved or been removed.
void TFkvRelDesenho::MostraPropriedades(QTreeWidgetItem *pItem)
{
    LimpaPropriedades();
    if (!pItem)
        return;
    // For dataset, variable, band and object nodes UserRole holds an index. A control node holds a
    // path there instead, and this number is not used for it.
    const int LiIndice = pItem->data(0, Qt::UserRole).toInt();
    switch (pItem->type()) {
    case CiNoPagina: PropriedadesPagina(); break;
    case CiNoDados: PropriedadesDados(pItem, LiIndice); break;
    case CiNoVariavel: PropriedadesVariavel(pItem, LiIndice); break;
    case CiNoDialogo:
        // Brings forward the page on which the node is drawn. Page, dataset and variable nodes
        // leave the current tab as it is.
        FpAbas->setCurrentIndex(CiAbaDialogo);
        PropriedadesDialogo();
        break;
    case CiNoControle:
        FpAbas->setCurrentIndex(CiAbaDialogo);
        // The path goes down from the dialog page: {2, 0} is the first control inside the page's
        // third one.
        PropriedadesControle(pItem, pItem->data(0, Qt::UserRole).value<QList<int>>());
        break;
    case CiNoBanda:
        FpAbas->setCurrentIndex(CiAbaPagina);
        PropriedadesBanda(LiIndice);
        break;
    case CiNoObjeto:
        FpAbas->setCurrentIndex(CiAbaPagina);
        // An object needs two indices: its band in UserRole and its own place within that band in
        // UserRole + 1.
        PropriedadesObjeto(pItem, LiIndice, pItem->data(0, Qt::UserRole + 1).toInt());
        break;
    default: break;
    }
}

// Adds a line editor bound to psValor. The reference is kept after this method returns, so it must
// name a field of the definition and never a local variable. pfDepois runs after the new text is
// stored, so it can read the field itself.
void TFkvRelDesenho::CampoTexto(const QString &psRotulo, QString &psValor, const char *psNome, std::function<void()> pfDepois)
{
    // The initial text is set before the signal is connected, so opening a form neither writes to
    // the definition nor calls pfDepois.
    auto *LpEdit = new QLineEdit(psValor);
    LpEdit->setObjectName(QLatin1String(psNome));
    connect(LpEdit, &QLineEdit::textChanged, this, [&psValor, pfDepois](const QString &s) {
        psValor = s;
        if (pfDepois)
            pfDepois();
    });
    FpFormulario->addRow(psRotulo, LpEdit);
}

// Takes the value by copy and a setter instead of a reference, because the targets differ:
// integers, margins and the sides of rectangles, which have no double to bind to.
void TFkvRelDesenho::CampoNumero(const QString &psRotulo, double pnValor, const char *psNome, std::function<void(double)> pfGrava,
                                 int piDecimais)
{
    auto *LpNumero = new QDoubleSpinBox;
    LpNumero->setObjectName(QLatin1String(psNome));
    // Values outside 0 to 2000 are shown at the nearest limit. The stored value is untouched by
    // that, since the signal is connected only after setValue.
    LpNumero->setRange(0, 2000);
    // Must come before setValue, which rounds to the decimals in force: with one decimal 12.34 is
    // shown as 12.3, while the definition keeps 12.34 until the user edits it.
    LpNumero->setDecimals(piDecimais);
    LpNumero->setValue(pnValor);
    connect(LpNumero, &QDoubleSpinBox::valueChanged, this, [pfGrava](double n) { pfGrava(n); });
    FpFormulario->addRow(psRotulo, LpNumero);
}

// Same contract as CampoTexto: pbValor has to outlive the editor, and pfDepois sees the new value
// already stored.
void TFkvRelDesenho::CampoLogico(const QString &psRotulo, bool &pbValor, const char *psNome, std::function<void()> pfDepois)
{
    auto *LpCaixa = new QCheckBox;
    LpCaixa->setObjectName(QLatin1String(psNome));
    LpCaixa->setChecked(pbValor);
    connect(LpCaixa, &QCheckBox::toggled, this, [&pbValor, pfDepois](bool b) {
        pbValor = b;
        if (pfDepois)
            pfDepois();
    });
    FpFormulario->addRow(psRotulo, LpCaixa);
}

// Statements are kept without the blanks around them, as the definition reads them back.
void TFkvRelDesenho::CampoSQL(QString &psSQL, const char *psNome)
{
    auto *LpSQL = new QPlainTextEdit(psSQL);
    LpSQL->setObjectName(QLatin1String(psNome));
    LpSQL->setMinimumHeight(140);
    LpSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    // This textChanged carries no text, so the handler reads the editor. Only the stored copy is
    // trimmed; the blanks being typed stay on screen and the cursor is not disturbed.
    connect(LpSQL, &QPlainTextEdit::textChanged, this, [LpSQL, &psSQL] { psSQL = LpSQL->toPlainText().trimmed(); });
    FpFormulario->addRow(QStringLiteral("SQL:"), LpSQL);
}

void TFkvRelDesenho::PropriedadesPagina()
{
    CampoTexto(QStringLiteral("Nome:"), FDefinicao.sNome, "edNome");
    auto *LpPapel = new QComboBox;
    LpPapel->setObjectName(QStringLiteral("cbPapel"));
    for (const auto &[LeTamanho, LsNome] : CaPapeis) {
        LpPapel->addItem(QString::fromUtf8(LsNome), int(LeTamanho));
        // The current size is picked while the list is filled, before the signal is connected, so
        // showing the form does not redraw the page.
        if (LeTamanho == FDefinicao.oPagina.eTamanho)
            LpPapel->setCurrentIndex(LpPapel->count() - 1);
    }
    connect(LpPapel, &QComboBox::currentIndexChanged, this, [this, LpPapel] {
        // Reads the size id from the item's data, not from the index, which is only a place in
        // CaPapeis.
        FDefinicao.oPagina.eTamanho = QPageSize::PageSizeId(LpPapel->currentData().toInt());
        MontaPagina();
    });
    FpFormulario->addRow(QStringLiteral("Papel:"), LpPapel);
    auto *LpOrientacao = new QComboBox;
    LpOrientacao->setObjectName(QStringLiteral("cbOrientacao"));
    LpOrientacao->addItems({QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
    LpOrientacao->setCurrentIndex(FDefinicao.oPagina.eOrientacao == QPageLayout::Landscape ? 1 : 0);
    connect(LpOrientacao, &QComboBox::currentIndexChanged, this, [this](int i) {
        FDefinicao.oPagina.eOrientacao = i == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
        MontaPagina();
    });
    FpFormulario->addRow(QStringLiteral("Orientação:"), LpOrientacao);
    // m names the margins inside FDefinicao, so the setters below can keep using it after this
    // method ends. They store the margin and do not redraw the page.
    QMarginsF &m = FDefinicao.oPagina.mMargens;
    CampoNumero(QStringLiteral("Margem esquerda (mm):"), m.left(), "edMargemEsquerda", [&m](double n) { m.setLeft(n); });
    CampoNumero(QStringLiteral("Margem superior (mm):"), m.top(), "edMargemSuperior", [&m](double n) { m.setTop(n); });
    CampoNumero(QStringLiteral("Margem direita (mm):"), m.right(), "edMargemDireita", [&m](double n) { m.setRight(n); });
    CampoNumero(QStringLiteral("Margem inferior (mm):"), m.bottom(), "edMargemInferior", [&m](double n) { m.setBottom(n); });
}

// The text, SQL and master editors hold a reference to this dataset, so adding, removing or moving
// datasets calls for a new form. The buttons at the end keep the index and look the dataset up
// again when clicked.
void TFkvRelDesenho::PropriedadesDados(QTreeWidgetItem *pItem, int piDados)
{
    TkvRelDados &LDados = FDefinicao.aDados[piDados];
    // The tree node is renamed as the user types, so pItem has to live as long as this editor.
    CampoTexto(QStringLiteral("Nome:"), LDados.sNome, "edNomeDados", [pItem, &LDados] { pItem->setText(0, LDados.sNome); });
    CampoSQL(LDados.sSQL, "edSQL");

    // The master: another dataset of the report, whose current row gives the named fields.
    auto *LpMestre = new QComboBox;
    LpMestre->setObjectName(QStringLiteral("cbMestre"));
    LpMestre->addItem(QStringLiteral("(nenhum)"), QString());
    for (const TkvRelDados &LOutro : FDefinicao.aDados)
        if (&LOutro != &LDados)
            LpMestre->addItem(LOutro.sNome, LOutro.sNome);
    // findData gives -1 when the stored name matches no entry, and max turns that into 0, the
    // "(nenhum)" entry.
    LpMestre->setCurrentIndex(std::max(0, LpMestre->findData(LDados.sMestre)));
    FpFormulario->addRow(QStringLiteral("Mestre:"), LpMestre);
    auto *LpCampos = new QLineEdit(LDados.sCamposMestre);
    LpCampos->setObjectName(QStringLiteral("edCamposMestre"));
    LpCampos->setPlaceholderText(QStringLiteral("CAMPO1;CAMPO2"));
    LpCampos->setEnabled(!LDados.sMestre.isEmpty());
    connect(LpCampos, &QLineEdit::textChanged, this, [&LDados](const QString &s) { LDados.sCamposMestre = s; });
    FpFormulario->addRow(QStringLiteral("Campos do mestre:"), LpCampos);
    connect(LpMestre, &QComboBox::currentIndexChanged, this, [LpMestre, LpCampos, &LDados] {
        LDados.sMestre = LpMestre->currentData().toString();
        // Without a master the fields mean nothing and are not kept.
        LpCampos->setEnabled(!LDados.sMestre.isEmpty());
        // clear() fires the handler connected to LpCampos above, and that handler is what empties
        // sCamposMestre.
        if (LDados.sMestre.isEmpty())
            LpCampos->clear();
    });
    CampoLogico(QStringLiteral("Troca SQL:"), LDados.bTrocaSQL, "ckTrocaSQL");
    CampoLogico(QStringLiteral("Troca filtro:"), LDados.bTrocaFiltro, "ckTrocaFiltro");

    // Typed parameters: a row each, bound by name (:NOME) in the statement.
    auto *LpTabela = new QTableWidget(int(LDados.aParametros.size()), 3);
    LpTabela->setObjectName(QStringLiteral("tbParametros"));
    LpTabela->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Expressão")});
    LpTabela->horizontalHeader()->setStretchLastSection(true);
    LpTabela->verticalHeader()->hide();
    LpTabela->setMinimumHeight(120);
    // Name and expression are table items in columns 0 and 2, while the type in column 1 is a
    // combo set as a cell widget. The two kinds report changes by different signals.
    for (int p = 0; p < int(LDados.aParametros.size()); ++p) {
        TkvRelParametro &LPar = LDados.aParametros[p];
        LpTabela->setItem(p, 0, new QTableWidgetItem(LPar.sNome));
        LpTabela->setItem(p, 2, new QTableWidgetItem(LPar.sExpressao));
        auto *LpTipo = new QComboBox;
        LpTipo->setObjectName(QStringLiteral("cbTipoParametro"));
        for (const auto &[LeTipo, LsNome] : CaTiposParametro) {
            LpTipo->addItem(QString::fromUtf8(LsNome), int(LeTipo));
            if (LeTipo == LPar.eTipo)
                LpTipo->setCurrentIndex(LpTipo->count() - 1);
        }
        // LPar refers to an element of aParametros, which push_back and erase can move. That is
        // why both buttons that alter the list go on to SelecionaDados.
        connect(LpTipo, &QComboBox::currentIndexChanged, this,
                [LpTipo, &LPar] { LPar.eTipo = TkvRelTipoParametro(LpTipo->currentData().toInt()); });
        LpTabela->setCellWidget(p, 1, LpTipo);
    }
    // Connected after the cells are filled, so filling them is not taken for an edit. The
    // parameter is looked up by row at each change, and a row beyond the list is ignored. Column 1
    // has no item, so what is not column 0 is the expression.
    connect(LpTabela, &QTableWidget::itemChanged, this, [&LDados](QTableWidgetItem *pCelula) {
        if (pCelula->row() >= int(LDados.aParametros.size()))
            return;
        TkvRelParametro &LPar = LDados.aParametros[pCelula->row()];
        (pCelula->column() == 0 ? LPar.sNome : LPar.sExpressao) = pCelula->text();
    });
    FpFormulario->addRow(QStringLiteral("Parâmetros:"), LpTabela);
    auto *LpBotoes = new QWidget;
    auto *LpLinha = new QHBoxLayout(LpBotoes);
    LpLinha->setContentsMargins(0, 0, 0, 0);
    // Botao captures locals by reference, which holds because it is called only within this
    // method. The action itself is copied into the connection.
    auto Botao = [&](const char *psNome, const QString &psTexto, auto pfAcao) {
        auto *LpBotao = new QPushButton(psTexto);
        LpBotao->setObjectName(QLatin1String(psNome));
        connect(LpBotao, &QPushButton::clicked, this, pfAcao);
        LpLinha->addWidget(LpBotao);
    };
    Botao("btNovoParametro", QStringLiteral("Novo parâmetro"), [this, piDados] {
        TkvRelDados &LEste = FDefinicao.aDados[piDados];
        // The name comes from the count: with two parameters already there, the new one is P3, of
        // text type and with no expression yet.
        LEste.aParametros.push_back({QStringLiteral("P%1").arg(LEste.aParametros.size() + 1), TkvRelTipoParametro::Texto, QString()});
        SelecionaDados(piDados);
    });
    Botao("btExcluirParametro", QStringLiteral("Excluir parâmetro"), [this, piDados, LpTabela] {
        TkvRelDados &LEste = FDefinicao.aDados[piDados];
        // currentRow is -1 while no cell is chosen, and then nothing is deleted.
        const int LiLinha = LpTabela->currentRow();
        if (LiLinha < 0 || LiLinha >= int(LEste.aParametros.size()))
            return;
        LEste.aParametros.erase(LEste.aParametros.begin() + LiLinha);
        SelecionaDados(piDados);
    });
    Botao("btTestarDados", QStringLiteral("Testar"), [this, piDados] { TestaDados(piDados); });
    FpFormulario->addRow(QString(), LpBotoes);
}

// Only the name has a follow-up action, since it is the text shown in the tree; the expression is
// just stored.
void TFkvRelDesenho::PropriedadesVariavel(QTreeWidgetItem *pItem, int piVariavel)
{
    TkvRelVariavel &LVar = FDefinicao.aVariaveis[piVariavel];
    CampoTexto(QStringLiteral("Nome:"), LVar.sNome, "edNomeVariavel", [pItem, &LVar] { pItem->setText(0, LVar.sNome); });
    CampoTexto(QStringLiteral("Expressão:"), LVar.sExpressao, "edExpressao");
    FpFormulario->addRow(new QLabel(QStringLiteral("A ordem das variáveis é a da árvore (\"Para cima\", \"Para baixo\").")));
}

void TFkvRelDesenho::PropriedadesDialogo()
{
    TkvRelDialogo &LDialogo = FDefinicao.oDialogo;
    CampoLogico(QStringLiteral("Página de diálogo:"), LDialogo.bExiste, "ckDialogo", [this] { MontaDialogo(); });
    CampoTexto(QStringLiteral("Título:"), LDialogo.sTitulo, "edTituloDialogo", [this] { MontaDialogo(); });
    // Zero decimals keep the spin box to whole numbers, so the cast to int loses nothing.
    CampoNumero(QStringLiteral("Largura:"), LDialogo.iLargura, "edLarguraDialogo", [this, &LDialogo](double n) {
        LDialogo.iLargura = int(n);
        MontaDialogo();
    }, 0);
    CampoNumero(QStringLiteral("Altura:"), LDialogo.iAltura, "edAlturaDialogo", [this, &LDialogo](double n) {
        LDialogo.iAltura = int(n);
        MontaDialogo();
    }, 0);
    // Counts the page's own list, as it stood when the form was built.
    FpFormulario->addRow(new QLabel(QStringLiteral("%1 componente(s)").arg(LDialogo.aControles.size())));
}

// Common editors come first (name and geometry), then two switches on the control's type: the
// first adds its caption, the second what is particular to the type. A path that names no control
// leaves the form empty.
void TFkvRelDesenho::PropriedadesControle(QTreeWidgetItem *pItem, const QList<int> &paCaminho)
{
    TkvRelControle *LpCtl = Controle(paCaminho);
    if (!LpCtl)
        return;
    TkvRelControle &LCtl = *LpCtl;
    auto Redesenha = [this] { MontaDialogo(); };
    FpFormulario->addRow(QStringLiteral("Componente:"), new QLabel(TkvRelPaleta::Descricao(LCtl.eTipo)));
    CampoTexto(QStringLiteral("Nome:"), LCtl.sNome, "edNomeControle", [this, pItem, &LCtl] {
        pItem->setText(0, LCtl.sNome + QStringLiteral(" (") + TkvRelPaleta::Descricao(LCtl.eTipo) + QStringLiteral(")"));
        MontaDialogo();
    });
    QRect &g = LCtl.rGeometria;
    // Wraps CampoNumero for whole numbers with a redraw after each change. pfGrava is captured by
    // copy because the parameter is gone by the time the user edits.
    auto Geometria = [&](const QString &psRotulo, int piValor, const char *psNome, auto pfGrava) {
        CampoNumero(psRotulo, piValor, psNome, [this, pfGrava](double n) {
            pfGrava(int(n));
            MontaDialogo();
        }, 0);
    };
    // moveLeft shifts the whole rectangle. With x 10 and width 50, moving to 30 keeps the width at
    // 50, whereas setLeft would hold the right edge and shrink it to 30.
    Geometria(QStringLiteral("X:"), g.x(), "edXControle", [&g](int n) { g.moveLeft(n); });
    Geometria(QStringLiteral("Y:"), g.y(), "edYControle", [&g](int n) { g.moveTop(n); });
    Geometria(QStringLiteral("Largura:"), g.width(), "edLarguraControle", [&g](int n) { g.setWidth(n); });
    Geometria(QStringLiteral("Altura:"), g.height(), "edAlturaControle", [&g](int n) { g.setHeight(n); });
    switch (LCtl.eTipo) {
    case TkvRelTipoControle::Botao: {
        CampoTexto(QStringLiteral("Legenda:"), LCtl.sTexto, "edLegenda", Redesenha);
        auto *LpResultado = new QComboBox;
        LpResultado->setObjectName(QStringLiteral("cbResultado"));
        LpResultado->addItems({QStringLiteral("Nenhum"), QStringLiteral("OK (confirma)"), QStringLiteral("Cancelar")});
        // A stored result outside 0 to 2 is shown as the nearest entry; 5 appears as "Cancelar"
        // and stays 5 until another entry is chosen.
        LpResultado->setCurrentIndex(std::clamp(LCtl.iResultado, 0, 2));
        // The index is itself the stored value, so the order of the three entries is part of the
        // format: 0 none, 1 confirms, 2 cancels.
        connect(LpResultado, &QComboBox::currentIndexChanged, this, [&LCtl](int i) { LCtl.iResultado = i; });
        FpFormulario->addRow(QStringLiteral("Resultado:"), LpResultado);
        break;
    }
    case TkvRelTipoControle::Painel: break;
    case TkvRelTipoControle::Grupo: CampoTexto(QStringLiteral("Título:"), LCtl.sRotulo, "edRotulo", Redesenha); break;
    default: CampoTexto(QStringLiteral("Rótulo:"), LCtl.sRotulo, "edRotulo", Redesenha); break;
    }
    switch (LCtl.eTipo) {
    case TkvRelTipoControle::Texto: CampoTexto(QStringLiteral("Texto inicial:"), LCtl.sTexto, "edTextoControle"); break;
    case TkvRelTipoControle::Mascara:
        CampoTexto(QStringLiteral("Máscara:"), LCtl.sMascara, "edMascara");
        CampoTexto(QStringLiteral("Texto inicial:"), LCtl.sTexto, "edTextoControle");
        break;
    case TkvRelTipoControle::Data: {
        CampoTexto(QStringLiteral("Data inicial:"), LCtl.sData, "edDataInicial");
        // CampoTexto does not return its editor, so it is fetched from the last row of the form.
        // This has to follow that call directly: with another row in between, the cast would meet
        // a different widget.
        qobject_cast<QLineEdit *>(FpFormulario->itemAt(FpFormulario->rowCount() - 1, QFormLayout::FieldRole)->widget())
            ->setPlaceholderText(QStringLiteral("dd/mm/aaaa, \"hoje\" ou vazio"));
        CampoLogico(QStringLiteral("Data e hora:"), LCtl.bDataHora, "ckDataHora");
        break;
    }
    case TkvRelTipoControle::Filtro: CampoSQL(LCtl.sSQL, "edSQLControle"); break;
    case TkvRelTipoControle::Empresa: {
        // Builds one check box per set member over a shared integer. piBits refers to a field of
        // the control, so the handlers can go on using it after Bits returns.
        auto Bits = [&](const QString &psRotulo, int &piBits, const auto &paItens, const char *psPrefixo) {
            auto *LpCaixas = new QWidget;
            auto *LpLinha = new QHBoxLayout(LpCaixas);
            LpLinha->setContentsMargins(0, 0, 0, 0);
            for (const auto &[LiBit, LsNome] : paItens) {
                auto *LpCaixa = new QCheckBox(QString::fromUtf8(LsNome));
                // The object name ends in the bit position: position 2 of the situation set gives
                // "ckSituacao2".
                LpCaixa->setObjectName(QLatin1String(psPrefixo) + QString::number(LiBit));
                LpCaixa->setChecked(piBits & (1 << LiBit));
                const int LiMascara = 1 << LiBit;
                // Changes only this box's bit and keeps the others. From 5, ticking position 1
                // gives 5 | 2 = 7, and clearing position 2 gives 5 & ~4 = 1.
                connect(LpCaixa, &QCheckBox::toggled, this, [&piBits, LiMascara](bool b) { piBits = b ? piBits | LiMascara : piBits & ~LiMascara; });
                LpLinha->addWidget(LpCaixa);
            }
            FpFormulario->addRow(psRotulo, LpCaixas);
        };
        Bits(QStringLiteral("Escopo:"), LCtl.iEscopo, CaEscopo, "ckEscopo");
        Bits(QStringLiteral("Situação:"), LCtl.iSituacao, CaSituacao, "ckSituacao");
        break;
    }
    default: break;
    }
}

void TFkvRelDesenho::PropriedadesBanda(int piBanda)
{
    TkvRelBanda &LBanda = FDefinicao.aBandas[piBanda];
    auto Redesenha = [this] { MontaPagina(); };
    auto *LpTipo = new QComboBox;
    LpTipo->setObjectName(QStringLiteral("cbTipoBanda"));
    // Relies on the enum running without gaps from 0 to Sumario, so that combo index and type are
    // the same number. A type placed after Sumario would not be offered until this bound changes.
    for (int t = 0; t <= int(TkvRelTipoBanda::Sumario); ++t)
        LpTipo->addItem(QLatin1String(NomeTipoBanda(TkvRelTipoBanda(t))));
    LpTipo->setCurrentIndex(int(LBanda.eTipo));
    connect(LpTipo, &QComboBox::currentIndexChanged, this, [this, &LBanda](int t) {
        LBanda.eTipo = TkvRelTipoBanda(t);
        MontaPagina();
    });
    FpFormulario->addRow(QStringLiteral("Tipo:"), LpTipo);
    CampoNumero(QStringLiteral("Altura (mm):"), LBanda.nAltura, "edAlturaBanda", [this, &LBanda](double n) {
        LBanda.nAltura = n;
        MontaPagina();
    });
    // Dataset and group condition redraw the page on each keystroke; the new-page flag below is
    // only stored.
    CampoTexto(QStringLiteral("Dados:"), LBanda.sDados, "edDadosBanda", Redesenha);
    CampoTexto(QStringLiteral("Condição do grupo:"), LBanda.sCondicao, "edCondicao", Redesenha);
    CampoLogico(QStringLiteral("Nova página:"), LBanda.bNovaPagina, "ckNovaPagina");
}

void TFkvRelDesenho::PropriedadesObjeto(QTreeWidgetItem *pItem, int piBanda, int piObjeto)
{
    TkvRelObjeto &LObj = FDefinicao.aBandas[piBanda].aObjetos[piObjeto];
    // Keeps both views of the object in step: the tree node shows the type and the first 30
    // characters of its effective text, and the page is drawn again. It is copied into the
    // editors, so its captures have to outlive this method.
    auto Redesenha = [this, pItem, &LObj] {
        pItem->setText(0, QLatin1String(NomeTipoObjeto(LObj.eTipo)) + QStringLiteral(": ") + LObj.TextoEfetivo().left(30));
        MontaPagina();
    };
    auto *LpTipo = new QComboBox;
    LpTipo->setObjectName(QStringLiteral("cbTipoObjeto"));
    // As with bands, index and enum value must coincide, with Linha as the last type.
    for (int t = 0; t <= int(TkvRelTipoObjeto::Linha); ++t)
        LpTipo->addItem(QLatin1String(NomeTipoObjeto(TkvRelTipoObjeto(t))));
    LpTipo->setCurrentIndex(int(LObj.eTipo));
    connect(LpTipo, &QComboBox::currentIndexChanged, this, [this, piBanda, piObjeto, &LObj](int t) {
        // A picture keeps no text and a text no picture: what is not written is not kept.
        LObj.eTipo = TkvRelTipoObjeto(t);
        // Dataset and field names are left alone, so an object turned from field to text and back
        // still has them.
        if (LObj.eTipo == TkvRelTipoObjeto::Imagem)
            LObj.sTexto.clear();
        else {
            LObj.aImagem.clear();
            LObj.eImagem = TkvRelFonteImagem::Embutida;
        }
        Alterou();
        // The type decides which editors apply, so the object is selected again by its indices. If
        // the form is rebuilt from here, the combo is still emitting its signal, and the deferred
        // deletion in LimpaPropriedades keeps this handler alive until it returns.
        Seleciona(piBanda, piObjeto);
    });
    FpFormulario->addRow(QStringLiteral("Tipo:"), LpTipo);
    // Fields and texts have content to type in; the other types get only the shared editors below.
    if (LObj.eTipo == TkvRelTipoObjeto::Campo) {
        CampoTexto(QStringLiteral("Dados:"), LObj.sDados, "edDadosObjeto", Redesenha);
        CampoTexto(QStringLiteral("Campo:"), LObj.sCampo, "edCampo", Redesenha);
    } else if (LObj.eTipo == TkvRelTipoObjeto::Texto)
        CampoTexto(QStringLiteral("Texto:"), LObj.sTexto, "edTexto", Redesenha);
    CampoTexto(QStringLiteral("Formato:"), LObj.sFormato, "edFormato");
    // The counterpart of Geometria for millimetres: the value stays a double with CampoNumero's
    // default of one decimal, so 12.5 is kept as typed.
    auto Medida = [&](const QString &psRotulo, double pnValor, const char *psNome, auto pfGrava) {
        CampoNumero(psRotulo, pnValor, psNome, [this, pfGrava](double n) {
            pfGrava(n);
            MontaPagina();
        });
    };
    QRectF &r = LObj.rArea;
    Medida(QStringLiteral("X (mm):"), r.x(), "edX", [&r](double n) { r.moveLeft(n); });
    Medida(QStringLiteral("Y (mm):"), r.y(), "edY", [&r](double n) { r.moveTop(n); });
    Medida(QStringLiteral("Largura (mm):"), r.width(), "edLargura", [&r](double n) { r.setWidth(n); });
    Medida(QStringLiteral("Altura (mm):"), r.height(), "edAltura", [&r](double n) { r.setHeight(n); });
    Medida(QStringLiteral("Tamanho da fonte:"), LObj.nTamanho, "edTamanho", [&LObj](double n) { LObj.nTamanho = n; });
    CampoLogico(QStringLiteral("Negrito:"), LObj.bNegrito, "ckNegrito", [this] { MontaPagina(); });
    CampoLogico(QStringLiteral("Itálico:"), LObj.bItalico, "ckItalico");
    CampoLogico(QStringLiteral("Quebra de linha:"), LObj.bQuebra, "ckQuebra");
    CampoLogico(QStringLiteral("Borda:"), LObj.bBorda, "ckBorda");
    auto *LpAlinhamento = new QComboBox;
    LpAlinhamento->setObjectName(QStringLiteral("cbAlinhamento"));
    LpAlinhamento->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    // Tested as flags, right before centre; a value with neither is shown as left.
    LpAlinhamento->setCurrentIndex(LObj.eAlinhamento & Qt::AlignRight ? 2 : (LObj.eAlinhamento & Qt::AlignHCenter ? 1 : 0));
    connect(LpAlinhamento, &QComboBox::currentIndexChanged, this, [&LObj](int i) {
        LObj.eAlinhamento = i == 2 ? Qt::AlignRight : (i == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    });
    FpFormulario->addRow(QStringLiteral("Alinhamento:"), LpAlinhamento);
}
