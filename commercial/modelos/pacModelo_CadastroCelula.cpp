/*
 * Builds the dialog that edits one cell of a proposal model, binds its widgets to the row's
 * columns and has the formula checked by the database before the row may be stored. The
 * constructor does what is the same for each row: layout, bindings through dsEdicao and the
 * lookups whose queries take no variable. PreparaCampos then does what depends on the row: the
 * parent list, the line buttons, the formula words and the visibility of the product lines.
 * ValidaCampos runs last and can refuse the row. Session, product lines and line actions come from
 * the model module, so each use of it first tests that it is there.
 */
#include "pacModelo_CadastroCelula.h"

#include "pacModelo.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "kvControlesModelo.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "Pkgprop.h"
#include "kvEditorFormula.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvRotuloItem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using kvControlesModelo::Botao;
using kvControlesModelo::Constante;

// The same constant decides when the product lines are shown and is offered as a word in the
// formula editor, so the word a user picks from the list is the one that brings up the grid.
const char *const CsTotalLista = "<TOTALLISTA>";

// Gives null when the form has no data module or one of another type. Callers test for that and
// then skip the work that needs the module.
TdmPROP_Modelo *Modulo(const T_FormCadastro &poForm) { return dynamic_cast<TdmPROP_Modelo *>(poForm.Dados()); }

}  // namespace

// The parent query takes two variables, the model and the cell being edited, which it leaves out
// of its own list of parents. Neither is known while the form is being built, so that lookup is
// created here but first opened in PreparaCampos.
TFPROP_Modelo_CadastroCelula::TFPROP_Modelo_CadastroCelula(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodCelula(kvEmpresaControles::Texto("edCodCelula", 0, true))
    , edCelulaPai(kvEmpresaControles::Lookup(
          "edCelulaPai", QStringLiteral("SELECT c.CodCelula AS Codigo, c.DescCelula AS Descricao FROM vw_prop_celula c "
                                        "WHERE c.CodModelo = :CodModelo AND c.CodCelula <> :CodCelula ORDER BY c.v_Classificacao")))
    , edOrdem(new QSpinBox)
    , edNomeCelula(kvEmpresaControles::Texto("edNomeCelula", 100, false))
    , cbImprimir(kvEmpresaControles::Opcao("cbImprimir"))
    , cbMostraInvertido(kvEmpresaControles::Opcao("cbMostraInvertido"))
    , edDeduzINSS(Constante("edDeduzINSS", 8))
    , edFormaReajuste(Constante("edFormaReajuste", 6))
    , edDestaque(Constante("edDestaque", 4))
    , edFormaCalculo(Constante("edFormaCalculo", 1))
    , edFormula(new TkvEditorFormula)
    , edNomeVariavel(kvEmpresaControles::Texto("edNomeVariavel", 30, true))
    , edPlanoConta(new TkvComboBoxLookupCContabil)
    , grpLinhas(new QGroupBox(QStringLiteral("Linhas de produtos a utilizar:")))
    , grLinhas(new TkvGridDBTableView)
    , btIncluirLinha(Botao("btIncluirLinha", QStringLiteral("Incluir")))
    , btAlterarLinha(Botao("btAlterarLinha", QStringLiteral("Alterar")))
    , btExcluirLinha(Botao("btExcluirLinha", QStringLiteral("Excluir")))
{
    setObjectName(QStringLiteral("FPROP_Modelo_CadastroCelula"));
    setWindowTitle(QStringLiteral("Edição de célula de modelo"));
    edCodCelula->setReadOnly(true);
    edCodCelula->setEnabled(false);
    edOrdem->setObjectName(QStringLiteral("edOrdem"));
    // A QSpinBox stops at 99 by default and would clamp a stored order of 150 to 99, so the range
    // is widened to 999 before the field is bound to the row.
    edOrdem->setRange(0, 999);
    // These lookups and the formula may stay empty: a cell without a parent, without an INSS
    // deduction or without an account is a valid row.
    edCelulaPai->Validador().SetPodeVazio(true);
    edDeduzINSS->Validador().SetPodeVazio(true);
    edFormaReajuste->Validador().SetPodeVazio(true);
    edPlanoConta->setObjectName(QStringLiteral("edPlanoConta"));
    edPlanoConta->Validador().SetPodeVazio(true);
    edFormula->setObjectName(QStringLiteral("edFormula"));
    edFormula->Validador().SetPodeVazio(true);
    edFormula->setMinimumSize(560, 90);
    edNomeCelula->setMinimumWidth(360);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("ID Célula:"), edCodCelula);
    AdicionaItem(LpItens, QStringLiteral("Célula nível superior:"), edCelulaPai);
    AdicionaItem(LpItens, QStringLiteral("Ordem no nível:"), edOrdem);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edNomeCelula);

    auto *LpCalculo = new QGroupBox(QStringLiteral("Parametrização do cálculo"));
    auto *LpCorpoCalculo = new QVBoxLayout(LpCalculo);
    // Each call adds one more form layout below the former ones in the calculation group. Wrapping
    // is a setting of a whole QFormLayout, not of a single row, so the formula, whose long caption
    // goes above it, needs a layout of its own between two ordinary ones. The order of the calls
    // is the order on screen.
    const auto LNovoLayout = [LpCorpoCalculo](bool pbCaptionEmCima) {
        auto *LpLayout = new QFormLayout;
        LpLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LpLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        if (pbCaptionEmCima)
            LpLayout->setRowWrapPolicy(QFormLayout::WrapAllRows);
        LpCorpoCalculo->addLayout(LpLayout);
        return LpLayout;
    };
    QFormLayout *LpItensCalculo = LNovoLayout(false);
    // The caption is kept because hiding only the editor would leave its text behind; MostraINSS
    // switches the two together.
    FpRotuloINSS = AdicionaItem(LpItensCalculo, QStringLiteral("Dedução da base de cálculo da retenção do INSS:"), edDeduzINSS);
    AdicionaItem(LpItensCalculo, QStringLiteral("Forma do cálculo:"), edFormaCalculo);
    AdicionaItem(LNovoLayout(true), QStringLiteral("Fórmula (CTRL+Espaço para ver lista de variáveis disponíveis):"), edFormula);
    QFormLayout *LpItensVariavel = LNovoLayout(false);
    AdicionaItem(LpItensVariavel, QStringLiteral("Nome para utilização como variável em fórmulas:"), edNomeVariavel);
    auto *LpLinhas = new QVBoxLayout(grpLinhas);
    grpLinhas->setObjectName(QStringLiteral("grpLinhas"));
    grLinhas->setObjectName(QStringLiteral("grLinhas"));
    // The grid only displays the lines. Changes go through the three buttons, which hand the
    // action to the module.
    grLinhas->SetSomenteLeitura(true);
    grLinhas->Navegador()->hide();
    grLinhas->setMinimumHeight(90);
    LpLinhas->addWidget(grLinhas);
    auto *LpBotoes = new QHBoxLayout;
    for (QPushButton *LpBotao : {btIncluirLinha, btAlterarLinha, btExcluirLinha})
        LpBotoes->addWidget(LpBotao);
    LpBotoes->addStretch();
    LpLinhas->addLayout(LpBotoes);
    // Added as a row without a caption, so the group spans both columns of the layout.
    LpItensVariavel->addRow(grpLinhas);
    LayoutCadastro()->addWidget(LpCalculo);

    auto *LpVisualizacao = new QGroupBox(QStringLiteral("Visualização"));
    QFormLayout *LpItensVisual = NovoLayoutItens(LpVisualizacao);
    AdicionaItem(LpItensVisual, QStringLiteral("Imprimir em proposta"), cbImprimir);
    AdicionaItem(LpItensVisual, QStringLiteral("Mostrar em \"Visualização invertida\""), cbMostraInvertido);
    AdicionaItem(LpItensVisual, QStringLiteral("Destaque na exibição:"), edDestaque);
    LayoutCadastro()->addWidget(LpVisualizacao);

    auto *LpOutros = new QGroupBox(QStringLiteral("Comportamento em outros módulos"));
    QFormLayout *LpItensOutros = NovoLayoutItens(LpOutros);
    AdicionaItem(LpItensOutros, QStringLiteral("Foma de aplicar reajuste:"), edFormaReajuste);
    AdicionaItem(LpItensOutros, QStringLiteral("Conta contábil:"), edPlanoConta);
    LayoutCadastro()->addWidget(LpOutros);

    // From here on the widgets edit the row under dsEdicao. Lookups on constants are bound to two
    // columns, the stored code and the V_ column, as CONSDESTAQUE with V_DESTAQUE; the parent cell
    // and the account are bound to their code alone.
    dsEdicao->Liga(edCodCelula, QStringLiteral("CODCELULA"));
    dsEdicao->Liga(edCelulaPai, QStringLiteral("CODCELULAPAI"));
    dsEdicao->Liga(edOrdem, QStringLiteral("ORDEM"));
    dsEdicao->Liga(edNomeCelula, QStringLiteral("NOMECELULA"));
    dsEdicao->Liga(cbImprimir, QStringLiteral("CONSIMPRIMIR"));
    dsEdicao->Liga(cbMostraInvertido, QStringLiteral("CONSMOSTRAINVERTIDO"));
    dsEdicao->Liga(edDeduzINSS, QStringLiteral("CONSDEDUZINSS"), QStringLiteral("V_DEDUZINSS"));
    dsEdicao->Liga(edFormaReajuste, QStringLiteral("CONSFORMAREAJUSTE"), QStringLiteral("V_FORMAREAJUSTE"));
    dsEdicao->Liga(edDestaque, QStringLiteral("CONSDESTAQUE"), QStringLiteral("V_DESTAQUE"));
    dsEdicao->Liga(edFormaCalculo, QStringLiteral("CONSFORMULA"), QStringLiteral("V_FORMACALCULO"));
    dsEdicao->Liga(edFormula, QStringLiteral("FORMULA"));
    dsEdicao->Liga(edNomeVariavel, QStringLiteral("NOMEVARIAVEL"));
    dsEdicao->Liga(edPlanoConta, QStringLiteral("CODPLANOCONTA"));
    // The casts give the different lookup classes one common pointer type, which the braced list
    // needs. edCelulaPai is left out on purpose: its query still lacks its variables at this
    // point.
    for (TkvComboBoxLookupComum *LpLookup :
         {static_cast<TkvComboBoxLookupComum *>(edDeduzINSS), static_cast<TkvComboBoxLookupComum *>(edFormaReajuste),
          static_cast<TkvComboBoxLookupComum *>(edDestaque), static_cast<TkvComboBoxLookupComum *>(edFormaCalculo),
          static_cast<TkvComboBoxLookupComum *>(edPlanoConta)})
        T_FormCadastro::AbreLookup(LpLookup, poDono);

    // Typing or deleting the list word shows or hides the product lines at once, without waiting
    // for the row to be stored.
    connect(edFormula, &QPlainTextEdit::textChanged, this, &TFPROP_Modelo_CadastroCelula::MostraLinhas);
    // The module is looked up at each click and not captured, so the buttons do nothing when the
    // form has none.
    const auto LLinha = [this](TkvTipoAcaoCadastro peAcao) {
        if (TdmPROP_Modelo *LpModulo = Modulo(*this))
            LpModulo->LinhaCelulaAcao(peAcao);
    };
    connect(btIncluirLinha, &QPushButton::clicked, this, [LLinha] { LLinha(tacIncluir); });
    connect(btAlterarLinha, &QPushButton::clicked, this, [LLinha] { LLinha(tacEditar); });
    connect(btExcluirLinha, &QPushButton::clicked, this, [LLinha] { LLinha(tacExcluir); });
}

// Yields 0 when there is no dataset, no CODMODELO field or no value in it, so the parent list, the
// formula words and the formula check get a number in place of a null.
QVariant TFPROP_Modelo_CadastroCelula::CodModelo() const
{
    const TkvOracleDataSet *LpLinha = dsEdicao->DataSet();
    const TkvCampo *LpCampo = LpLinha ? LpLinha->FindField(QStringLiteral("CODMODELO")) : nullptr;
    return LpCampo && !LpCampo->IsNull() ? LpCampo->AsVariant() : QVariant(0);
}

void TFPROP_Modelo_CadastroCelula::MostraINSS(bool pbMostra)
{
    edDeduzINSS->setVisible(pbMostra);
    if (FpRotuloINSS)
        FpRotuloINSS->setVisible(pbMostra);
}

// The test ignores case and looks anywhere in the text: "2 * <TotalLista>" shows the group, while
// "TOTALLISTA" without the angle brackets hides it.
void TFPROP_Modelo_CadastroCelula::MostraLinhas()
{
    grpLinhas->setVisible(edFormula->toPlainText().contains(QLatin1String(CsTotalLista), Qt::CaseInsensitive));
}

void TFPROP_Modelo_CadastroCelula::PreparaCampos()
{
    // The parent list: the model's other cells.
    const TkvOracleDataSet *LpLinha = dsEdicao->DataSet();
    // A new cell may have no code yet. It is then passed as 0, because in SQL a comparison such as
    // CodCelula <> NULL is true for no row and would empty the parent list.
    const TkvCampo *LpCelula = LpLinha ? LpLinha->FindField(QStringLiteral("CODCELULA")) : nullptr;
    edCelulaPai->DataSetPesquisa()->SetVariable(QStringLiteral("CodModelo"), CodModelo());
    edCelulaPai->DataSetPesquisa()->SetVariable(QStringLiteral("CodCelula"),
                                                LpCelula && !LpCelula->IsNull() ? LpCelula->AsVariant() : QVariant(0));
    // Both variables have to be set before this point, since the list opened below is filtered by
    // them.
    edCelulaPai->ReabrirAoUsar();
    if (Dados())
        T_FormCadastro::AbreLookup(edCelulaPai, dynamic_cast<QObject *>(Dados()));
    // Lines belong to a stored cell.
    const bool LbLinhas = TipoAcao() == tacEditar && !SomenteLeitura();
    // The buttons work only while a stored cell is being edited. During an insertion, a deletion
    // or a read-only view they stay disabled.
    for (QPushButton *LpBotao : {btIncluirLinha, btAlterarLinha, btExcluirLinha})
        LpBotao->setEnabled(LbLinhas);
    // Read again for each row because the third group of words depends on the row's model.
    CarregaTermos();
    // Called directly as well as on textChanged, so the group is right even when loading the row
    // leaves the text as it was, for example empty before and after.
    MostraLinhas();
}

void TFPROP_Modelo_CadastroCelula::CarregaTermos()
{
    // Without the module there is no session to read with, and the editor's words are left
    // untouched.
    TdmPROP_Modelo *LpModulo = Modulo(*this);
    if (!LpModulo)
        return;
    QList<TkvTermoFormula> LaTermos;
    // A dataset of its own on the module's session, so that reading the words does not move or
    // close any dataset the module has bound to a grid.
    TkvOracleDataSet LConsulta;
    LConsulta.SetSession(LpModulo->QPesquisa->Session());
    // Appends one word per row. Columns are read by position: 0 is the name, 1 the group and 2 the
    // explanation. A group given by the caller replaces column 1, which is why two of the queries
    // select NULL there to keep the positions. The caller also gives the delimiters: a model
    // variable named TOTAL becomes "{TOTAL}", a global one "<TOTAL>".
    const auto LLe = [&](const QString &psSQL, const QString &psAbre, const QString &psFecha, const QString &psGrupo) {
        LConsulta.Close();
        LConsulta.SetSQL(psSQL);
        // Only the query on the model's cells has this variable; the other two are run without it.
        if (psSQL.contains(QLatin1String(":CodModelo")))
            LConsulta.SetVariable(QStringLiteral("CodModelo"), CodModelo());
        LConsulta.Open();
        for (LConsulta.First(); !LConsulta.Eof(); LConsulta.Next())
            LaTermos.append({psAbre + LConsulta.Field(0).AsString() + psFecha,
                             psGrupo.isEmpty() ? LConsulta.Field(1).AsString() : psGrupo, LConsulta.Field(2).AsString()});
        LConsulta.Close();
    };
    // The three reads share one try, so a failure skips those that follow. Words already collected
    // are kept: if the third query fails, the global and agreement words are still offered after
    // the message.
    try {
        LLe(QStringLiteral("SELECT NomeVariavel, Grupo, Explicacao FROM vw_prop_variavel ORDER BY Grupo, NomeVariavel"),
            QStringLiteral("<"), QStringLiteral(">"), QString());
        LLe(QStringLiteral("SELECT NomeVariavel, NULL, DescrEvento FROM vw_prop_sindicatotipoevento D ORDER BY NomeVariavel"),
            QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("Sindicato"));
        LLe(QStringLiteral("SELECT NomeVariavel, NULL, DescCelula FROM vw_prop_celula WHERE codmodelo = :CodModelo "
                           "AND nomevariavel IS NOT NULL ORDER BY NomeVariavel"),
            QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("Modelo"));
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
    // Added outside the try, so the list word is offered even when no query succeeded.
    LaTermos.append({QLatin1String(CsTotalLista), QStringLiteral("Lista"), QStringLiteral("Total da lista de produtos da célula")});
    edFormula->DefineTermos(LaTermos);
}

// Runs the base checks first and asks the database only when they pass, which avoids a round trip
// for a row that is already refused.
bool TFPROP_Modelo_CadastroCelula::ValidaCampos()
{
    if (!T_FormCadastro::ValidaCampos())
        return false;
    TdmPROP_Modelo *LpModulo = Modulo(*this);
    // A deletion does not depend on the formula, so a cell whose formula is no longer accepted can
    // still be removed. Without the module there is no session for the check and the base result
    // stands.
    if (!LpModulo || TipoAcao() == tacExcluir)
        return true;
    QString LsErro;
    // An empty answer means the formula is accepted; otherwise the answer is the text of the
    // refusal. An exception is turned into such a text too, so a check that could not run blocks
    // storing instead of letting the formula through.
    try {
        LsErro = TPkgprop(LpModulo->QPesquisa->Session())
                     .Validaformula(CodModelo(), QVariant(), edFormula->toPlainText())
                     .toString();
    } catch (const std::exception &E) {
        LsErro = QString::fromUtf8(E.what());
    }
    if (LsErro.isEmpty())
        return true;
    // The refusal is shown here with its own heading, so the base form's consistency text is left
    // empty when false is returned.
    FsErroConsistencia.clear();
    TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Erro na indicação da fórmula"), LsErro);
    return false;
}
