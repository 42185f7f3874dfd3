/*
 * Builds the form for one month of billing and divides its work between two sources of data. The
 * month's own fields are bound through dsEdicao, while the two grids and their buttons work on the
 * datasets and methods of the page that owns the form. The constructor creates, lays out and binds
 * the widgets; PreparaCampos sets the grid columns, totals and button states; ValidaCampos refuses
 * a month that is not well formed. The owner passed in must therefore be that page for the grids
 * to have rows and the buttons to act.
 */
#include "Planilhas_EditaReferencia.h"

#include "Planilhas_Referencias.h"
#include "kvReferenciasRegras.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvRodapeGrade.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The button has no parent yet; it gets one when Grupo lays it out. Without psDica the caption
// doubles as the hint, as happens with the three split buttons.
QPushButton *Botao(const char *psNome, const QString &psTexto, const QString &psDica = QString())
{
    auto *LpBotao = new QPushButton(psTexto);
    LpBotao->setObjectName(QLatin1String(psNome));
    LpBotao->setToolTip(psDica.isEmpty() ? psTexto : psDica);
    return LpBotao;
}

TkvCurrencyEditDB *Valor(const char *psNome, bool pbSomenteLeitura)
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setObjectName(QLatin1String(psNome));
    // The range is symmetric, so negative amounts fit as well as positive ones, up to 1e12 either
    // way.
    LpValor->setRange(-1e12, 1e12);
    LpValor->setDecimals(2);
    LpValor->setMaximumWidth(160);
    LpValor->setReadOnly(pbSomenteLeitura);
    return LpValor;
}

// A grid with its footer and its three buttons, in a group box.
QGroupBox *Grupo(const QString &psTitulo, TkvGridDBTableView *poGrade, std::initializer_list<QPushButton *> paBotoes)
{
    // Adding the grid, its footer and the buttons to layouts installed on the group box makes the
    // box their parent, so they are destroyed with it.
    auto *LpGrupo = new QGroupBox(psTitulo);
    auto *LpLayout = new QVBoxLayout(LpGrupo);
    poGrade->setMinimumHeight(120);
    LpLayout->addWidget(poGrade);
    LpLayout->addWidget(poGrade->Rodape());
    auto *LpBotoes = new QHBoxLayout;
    for (QPushButton *LpBotao : paBotoes)
        LpBotoes->addWidget(LpBotao);
    // The stretch takes the spare width, which keeps the buttons together on the left at their
    // natural size.
    LpBotoes->addStretch(1);
    LpLayout->addLayout(LpBotoes);
    return LpGrupo;
}

}  // namespace

// FpPagina is null when the owner is not a TFCTCL_Planilhas_Referencias. The form is still built
// then, but its grids get no dataset and its six buttons no handler. Members are initialised in
// the order the header declares them, whatever the order written here, so keep both lists in step.
TFCTCL_Planilhas_EditaReferencia::TFCTCL_Planilhas_EditaReferencia(QObject *poDono)
    : T_FormCadastro(poDono)
    , edSituacao(kvEmpresaControles::Texto("edSituacao", 0, true))
    , edModificado(kvEmpresaControles::Texto("edModificado", 0, true))
    , edLiberado(kvEmpresaControles::Texto("edLiberado", 0, true))
    , edLiberadoPor(kvEmpresaControles::Texto("edLiberadoPor", 0, true))
    , edReferencia(kvEmpresaControles::Texto("edReferencia", 7, false))
    , edValorBruto(Valor("edValorBruto", true))
    , edBeneficios(Valor("edBeneficios", false))
    , ckMateriais(kvEmpresaControles::Opcao("ckMateriais"))
    , grAcDc(new TkvGridDBTableView)
    , btnIncluirAcDc(Botao("btnIncluirAcDc", QStringLiteral("Incluir"), QStringLiteral("Incluir Acréscimo/Desconto")))
    , btnAlterarAcDc(Botao("btnAlterarAcDc", QStringLiteral("Alterar"), QStringLiteral("Alterar Acréscimo/Desconto")))
    , btnExcluirAcDc(Botao("btnExcluirAcDc", QStringLiteral("Excluir"), QStringLiteral("Excluir Acréscimo/Desconto")))
    , edDesconto(Valor("edDesconto", true))
    , edTextoNota(new TkvMemo)
    , edVencimento(kvEmpresaControles::Data("edVencimento", true))
    , grRateio(new TkvGridDBTableView)
    , btnIncluirRateio(Botao("btnIncluirRateio", QStringLiteral("Incluir")))
    , btnAlterarRateio(Botao("btnAlterarRateio", QStringLiteral("Alterar")))
    , btnExcluirRateio(Botao("btnExcluirRateio", QStringLiteral("Excluir")))
    , FpPagina(qobject_cast<TFCTCL_Planilhas_Referencias *>(poDono))
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_EditaReferencia"));
    setWindowTitle(QStringLiteral("Edição de Referência para Faturamento Especial"));
    // These four only report the month's situation, so they are greyed out and skipped by the Tab
    // key.
    for (QWidget *LpSoLeitura : {static_cast<QWidget *>(edSituacao), static_cast<QWidget *>(edModificado),
                                 static_cast<QWidget *>(edLiberado), static_cast<QWidget *>(edLiberadoPor)}) {
        LpSoLeitura->setEnabled(false);
        LpSoLeitura->setFocusPolicy(Qt::NoFocus);
    }
    // Both are created read only; without focus the Tab key goes past them to the fields that take
    // input, while their figures stay undimmed.
    for (QWidget *LpValor : {static_cast<QWidget *>(edValorBruto), static_cast<QWidget *>(edDesconto)})
        LpValor->setFocusPolicy(Qt::NoFocus);
    // The pattern has to let half-typed text through, so every part of it is optional: "03/2026"
    // passes, but so do "032026", "99/1" and an empty field. It limits the characters only; the
    // month itself is checked in ValidaCampos.
    edReferencia->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}/?[0-9]{0,4}")), edReferencia));
    edReferencia->setPlaceholderText(QStringLiteral("mm/20aa"));
    edReferencia->setMaximumWidth(90);
    edTextoNota->setObjectName(QStringLiteral("edTextoNota"));
    // Blank is a meaningful answer here: it selects the sheet's standard text, as the label above
    // the memo tells the user.
    edTextoNota->Validador().SetPodeVazio(true);
    edTextoNota->setMinimumHeight(90);
    edTextoNota->setMaximumHeight(140);
    grAcDc->setObjectName(QStringLiteral("grAcDc"));
    grRateio->setObjectName(QStringLiteral("grRateio"));
    // Rows are not edited in the grids; changes go through the buttons below each one, which call
    // the page.
    for (TkvGridDBTableView *LpGrade : {grAcDc, grRateio}) {
        LpGrade->SetSomenteLeitura(true);
        LpGrade->Navegador()->setVisible(false);
    }

    // Left: the month and its figures; right: its extra values and its split.
    auto *LpEsquerda = new QWidget;
    auto *LpEsquerdaLayout = new QVBoxLayout(LpEsquerda);
    LpEsquerdaLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpSituacao = new QWidget;
    QFormLayout *LpSituacaoItens = NovoLayoutItens(LpSituacao);
    AdicionaItem(LpSituacaoItens, QStringLiteral("Situação Atual:"), edSituacao);
    AdicionaItem(LpSituacaoItens, QStringLiteral("Modificado em:"), edModificado);
    AdicionaItem(LpSituacaoItens, QStringLiteral("Liberado em:"), edLiberado);
    AdicionaItem(LpSituacaoItens, QStringLiteral("Liberado Por:"), edLiberadoPor);
    AdicionaItem(LpSituacaoItens, QStringLiteral("Referência:"), edReferencia);
    LpEsquerdaLayout->addWidget(LpSituacao);
    auto *LpDetalhes = new QGroupBox(QStringLiteral("Detalhes do Faturamento"));
    auto *LpDetalhesLayout = new QVBoxLayout(LpDetalhes);
    auto *LpValores = new QWidget;
    QFormLayout *LpItens = NovoLayoutItens(LpValores);
    AdicionaItem(LpItens, QStringLiteral("Valor Bruto:"), edValorBruto);
    AdicionaItem(LpItens, QStringLiteral("Fornecimento de Benefícios:"), edBeneficios);
    AdicionaItem(LpItens, QStringLiteral("Fornece Materiais:"), ckMateriais);
    AdicionaItem(LpItens, QStringLiteral("Desconto:"), edDesconto);
    AdicionaItem(LpItens, QStringLiteral("Data do Vencimento:"), edVencimento);
    LpDetalhesLayout->addWidget(LpValores);
    auto *LpTexto = new QLabel(QStringLiteral("Texto para Nota Fiscal (deixe em branco para utilizar o padrão da planilha). Não é "
                                              "cumulativo, substituirá o texto padrão."));
    // Without wrapping, this long sentence would set the minimum width of the whole left column.
    LpTexto->setWordWrap(true);
    LpDetalhesLayout->addWidget(LpTexto);
    LpDetalhesLayout->addWidget(edTextoNota);
    // The memo stops growing at 140, so this stretch absorbs the height left over in the group.
    LpDetalhesLayout->addStretch(1);
    LpEsquerdaLayout->addWidget(LpDetalhes, 1);
    auto *LpDireita = new QWidget;
    auto *LpDireitaLayout = new QVBoxLayout(LpDireita);
    LpDireitaLayout->setContentsMargins(0, 0, 0, 0);
    // Both groups carry the same stretch of 1, so the extra values and the split share the height
    // of the right side evenly.
    LpDireitaLayout->addWidget(Grupo(QStringLiteral("Acréscimos/Descontos"), grAcDc, {btnIncluirAcDc, btnAlterarAcDc, btnExcluirAcDc}), 1);
    LpDireitaLayout->addWidget(Grupo(QStringLiteral("Rateio da receita:"), grRateio, {btnIncluirRateio, btnAlterarRateio, btnExcluirRateio}), 1);
    auto *LpColunas = new QHBoxLayout;
    LpColunas->addWidget(LpEsquerda, 2);
    LpColunas->addWidget(LpDireita, 3);
    LayoutCadastro()->addLayout(LpColunas, 1);

    // Widgets and columns are tied by name. The names are plain strings, so a misspelt one is not
    // caught when compiling.
    dsEdicao->Liga(edSituacao, QStringLiteral("SITUACAO"));
    dsEdicao->Liga(edModificado, QStringLiteral("DHSITUACAO"));
    dsEdicao->Liga(edLiberado, QStringLiteral("DHSITUACAO"));
    dsEdicao->Liga(edLiberadoPor, QStringLiteral("USUARIO"));
    dsEdicao->Liga(edReferencia, QStringLiteral("PERIODO"));
    dsEdicao->Liga(edValorBruto, QStringLiteral("VALORBRUTO"));
    dsEdicao->Liga(edBeneficios, QStringLiteral("VALORBENEFICIOS"));
    dsEdicao->Liga(ckMateriais, QStringLiteral("CONSCOMMATERIAL"));
    dsEdicao->Liga(edDesconto, QStringLiteral("VALORDESCONTO"));
    dsEdicao->Liga(edTextoNota, QStringLiteral("TEXTONOTA"));
    dsEdicao->Liga(edVencimento, QStringLiteral("DTVENCIMENTONOVO"));
    // The grids are pointed at the page's own datasets, so what its methods change there is what
    // this form lists. Those methods, not this form, carry out the inclusion, change and exclusion
    // of rows.
    if (FpPagina) {
        grAcDc->SetDataSet(FpPagina->QRefOutros);
        grRateio->SetDataSet(FpPagina->QRefRateio);
        connect(btnIncluirAcDc, &QPushButton::clicked, FpPagina, &TFCTCL_Planilhas_Referencias::InsereAcDc);
        connect(btnAlterarAcDc, &QPushButton::clicked, FpPagina, &TFCTCL_Planilhas_Referencias::EditaAcDc);
        connect(btnExcluirAcDc, &QPushButton::clicked, FpPagina, &TFCTCL_Planilhas_Referencias::ExcluiAcDc);
        // One method serves the three split buttons, told apart by 0 to include, 1 to change and 2
        // to exclude. The lambda supplies that number, which the clicked signal does not carry.
        // With FpPagina as context, the connection ends if the page is destroyed first.
        connect(btnIncluirRateio, &QPushButton::clicked, FpPagina, [this] { FpPagina->rateioAcao(0); });
        connect(btnAlterarRateio, &QPushButton::clicked, FpPagina, [this] { FpPagina->rateioAcao(1); });
        connect(btnExcluirRateio, &QPushButton::clicked, FpPagina, [this] { FpPagina->rateioAcao(2); });
    }
}

void TFCTCL_Planilhas_EditaReferencia::PreparaCampos()
{
    const QString LsValor = QStringLiteral("#,##0.00");
    // Each entry gives the column's field, title, width and display format. The field names must
    // match those of the page's dataset bound in the constructor.
    kvEmpresaControles::Colunas(grAcDc, {{"V_OUTROS", "Tipo do Valor", 200, true, {}},
                                         {"VALOR", "Valor", 100, true, LsValor},
                                         {"OBSERVACAO", "Observação / Motivo", 240, true, {}},
                                         {"CONSREPETIR", "Repetir", 60, true, {}}},
                                {"CONSREPETIR"});
    // The footer sums VALOR with the column's own format, so the total reads like the amounts
    // above it.
    grAcDc->Rodape()->DefineResumos({{QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), LsValor}});
    kvEmpresaControles::Colunas(grRateio, {{"CODCC", "Código", 70, true, QStringLiteral("0")},
                                           {"CCUSTO", "Centro de custo", 200, true, {}},
                                           {"DESCRICAO", "Descrição", 200, true, {}},
                                           {"VALOR", "Valor", 100, true, LsValor},
                                           {"NOTAFISCAL", "Nota fiscal", 80, true, QStringLiteral("0")},
                                           {"DTEMISSAO", "Dt.Emissão", 90, true, {}}});
    grRateio->Rodape()->DefineResumos({{QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), LsValor}});
    // Covers the split buttons too, because their rows are written at once and would otherwise
    // change a month open only for reading. The grids themselves stay read only in either case.
    for (QPushButton *LpBotao : {btnIncluirAcDc, btnAlterarAcDc, btnExcluirAcDc, btnIncluirRateio, btnAlterarRateio, btnExcluirRateio})
        LpBotao->setEnabled(!SomenteLeitura());
    // The right side has 3 of the 5 stretch parts, roughly 672 of 1120 before margins. That holds
    // the 600 of the extra values' columns; the split's columns add up to 740 and need a wider
    // window to show whole.
    setMinimumSize(1120, 560);
}

// The base class checks first, and its refusal ends the validation, so the warning about the month
// appears only once those checks have passed. Returning false is what reports the refusal to the
// caller.
bool TFCTCL_Planilhas_EditaReferencia::ValidaCampos()
{
    if (!T_FormCadastro::ValidaCampos())
        return false;
    // Reads the text in the widget, since the input pattern alone accepts incomplete months such
    // as "03/".
    if (!kvReferenciasRegras::PeriodoValido(edReferencia->text())) {
        TFkvMensagem::Aviso(windowTitle(), QString(),
                            QStringLiteral("Referência: informe o mês e o ano da referência, como 03/2026."));
        return false;
    }
    return true;
}
