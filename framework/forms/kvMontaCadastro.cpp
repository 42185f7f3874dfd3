/*
 * Turns dictionary rows into the bound controls of an edit form, in two passes. The first
 * interprets each row and checks the names it uses against the database; the second creates each
 * control, places it, binds it to its column and opens its list. The passes share two lists that
 * match the rows index by index. Placement depends on the order of the rows, because a row may
 * open a group that takes in the rows after it until another group opens.
 */
#include "kvMontaCadastro.h"

#include "FORMBaseCadastro.h"
#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvRotuloItem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

// Only the reference and pointers are kept, so the form, dataset and session must outlive the
// calls to Monta.
TkvMontaCadastro::TkvMontaCadastro(T_FormCadastro &poForm, TkvOracleDataSet *poDataSet, TkvOracleSession *poSessao)
    : FoForm(poForm), FpDataSet(poDataSet), FpSessao(poSessao)
{
}

bool TkvMontaCadastro::ExisteNoCatalogo(TkvOracleSession &poSessao, const QString &psTabela,
                                        const QStringList &paColunas)
{
    // The names travel as bind values, and upper() on both sides makes the match ignore case.
    // information_schema.columns describes views as well as tables, so one query serves both.
    // TODAS = 1 switches the column filter off, and any row found then proves that the table
    // exists.
    TkvOracleQuery LConsulta;
    LConsulta.SetSession(&poSessao);
    LConsulta.SetSQL(QStringLiteral(
        "SELECT count(DISTINCT upper(c.column_name)) AS Colunas, count(*) AS Linhas FROM information_schema.columns c "
        "WHERE c.table_schema = ANY (current_schemas(false)) AND upper(c.table_name) = upper(:TABELA) "
        "AND (:TODAS = 1 OR upper(c.column_name) = ANY (string_to_array(upper(:COLUNAS), ',')))"));
    LConsulta.DeclareVariable(QStringLiteral("TABELA"));
    LConsulta.DeclareVariable(QStringLiteral("TODAS"));
    LConsulta.DeclareVariable(QStringLiteral("COLUNAS"));
    LConsulta.SetVariable(QStringLiteral("TABELA"), psTabela);
    LConsulta.SetVariable(QStringLiteral("TODAS"), paColunas.isEmpty() ? 1 : 0);
    LConsulta.SetVariable(QStringLiteral("COLUNAS"), paColunas.join(QLatin1Char(',')));
    LConsulta.Execute();
    const int LiColunas = LConsulta.Field(QStringLiteral("Colunas")).toInt();
    const int LiLinhas = LConsulta.Field(QStringLiteral("Linhas")).toInt();
    if (paColunas.isEmpty())
        return LiLinhas > 0;
    // Repeated names are folded together to match count(DISTINCT ...) in the query. If code and
    // description are the same column, both sides count 1; comparing with the raw list size of 2
    // would refuse a valid lookup.
    QStringList LaDistintas;
    for (const QString &LsColuna : paColunas)
        if (!LaDistintas.contains(LsColuna, Qt::CaseInsensitive))
            LaDistintas.append(LsColuna);
    return LiColunas == LaDistintas.size();
}

QString TkvMontaCadastro::SQLLookup(TkvOracleSession &poSessao, const QString &psColuna, const QStringList &paArgumentos)
{
    // Expects at least three arguments: table, code column and description column, in that order.
    const QString &LsTabela = paArgumentos.at(0);
    const QString &LsCodigo = paArgumentos.at(1);
    const QString &LsDescricao = paArgumentos.at(2);
    // Identifiers cannot be bound as variables and go into the SQL as text, so each must first
    // have the form of a plain name. The catalogue check that follows then asks whether it exists.
    for (const QString &LsNome : {LsTabela, LsCodigo, LsDescricao})
        if (!kvEditorDicionario::NomeSQLValido(LsNome))
            throw EkvEditorDicionario(psColuna, QStringLiteral("\"%1\" não é um nome de tabela ou coluna.")
                                                    .arg(LsNome));
    if (!ExisteNoCatalogo(poSessao, LsTabela, {LsCodigo, LsDescricao}))
        throw EkvEditorDicionario(
            psColuna, QStringLiteral("a tabela %1 com as colunas %2 e %3 não existe no banco de dados.")
                          .arg(LsTabela, LsCodigo, LsDescricao));
    // Names the catalogue confirmed: plain identifiers of this database.
    return QStringLiteral("SELECT %1 AS Codigo, %2 AS Descricao FROM %3 ORDER BY Descricao")
        .arg(LsCodigo, LsDescricao, LsTabela);
}

void TkvMontaCadastro::Monta(const QList<TkvCampoDicionario> &paCampos)
{
    QList<TkvEditorCampo> LaEditores;
    QList<QString> LaSQL;
    for (const TkvCampoDicionario &LCampo : paCampos) {
        // A missing or closed dataset is treated like an unknown column: the editor is interpreted
        // with ftUnknown and told that the field does not exist.
        TkvCampo *LpCampo = FpDataSet && FpDataSet->Active() ? FpDataSet->FindField(LCampo.sColuna) : nullptr;
        // A row without width gets no control, but still fills a place in both lists, since the
        // second pass reads them by the row's index.
        if (LCampo.iLargura <= 0) {
            LaEditores.append(TkvEditorCampo{});
            LaSQL.append(QString());
            continue;
        }
        TkvEditorCampo LEditor = kvEditorDicionario::Interpreta(LCampo, LpCampo ? LpCampo->DataType() : ftUnknown,
                                                                LpCampo != nullptr);
        QString LsSQL;
        // These two kinds take a table or view name from the dictionary text, so they need a
        // session to check it. For a constant, the first argument is a prefix: "fin" must exist as
        // the view fin_constante.
        if (LEditor.eTipo == TkvTipoEditor::Lookup || LEditor.eTipo == TkvTipoEditor::Constante) {
            if (!FpSessao)
                throw EkvEditorDicionario(LCampo.sColuna, QStringLiteral("sem conexão para a lista."));
            if (LEditor.eTipo == TkvTipoEditor::Lookup)
                LsSQL = SQLLookup(*FpSessao, LCampo.sColuna, LEditor.aArgumentos);
            else if (const QString LsView = LEditor.aArgumentos.at(0) + QStringLiteral("_constante");
                     !kvEditorDicionario::NomeSQLValido(LsView) || !ExisteNoCatalogo(*FpSessao, LsView, {}))
                throw EkvEditorDicionario(LCampo.sColuna,
                                          QStringLiteral("a view %1 não existe no banco de dados.").arg(LsView));
        }
        LaEditores.append(LEditor);
        LaSQL.append(LsSQL);
    }

    // A second call must not go on filling the last group of the first one.
    FpGrupo = nullptr;
    FeGrupo = TkvNovoGrupo::Nenhum;
    for (qsizetype LiCampo = 0; LiCampo < paCampos.size(); ++LiCampo) {
        const TkvCampoDicionario &LCampo = paCampos.at(LiCampo);
        TkvEditorCampo &LEditor = LaEditores[LiCampo];
        if (LCampo.iLargura <= 0 || LEditor.eTipo == TkvTipoEditor::Nenhum)
            continue;
        QWidget *LpControle = CriaControle(LCampo, LEditor);
        // The SQL was built and checked in the first pass; here it is only handed over.
        if (auto *LpLookup = qobject_cast<TkvDBComboBoxLookup *>(LpControle))
            LpLookup->SetSQLText(LaSQL.at(LiCampo));
        Posiciona(LCampo, LEditor, LpControle);
        FoForm.dsEdicao->Liga(LpControle, LCampo.sColuna, LEditor.sCampoMostra);
        // The list is opened last, once it has its session, its SQL and its binding to the column.
        if (auto *LpLookup = qobject_cast<TkvComboBoxLookupComum *>(LpControle))
            LpLookup->Abrir(LEditor.eTipo == TkvTipoEditor::ConstanteHM ? kvfaAbrirSelecionado : kvfaAbrir);
    }
    // FiMaisLargo starts at 800 and grows with the widest editor placed, so an editor of 950 makes
    // the form at least 950 wide.
    FoForm.setMinimumWidth(FiMaisLargo);
    FoForm.adjustSize();
}

QWidget *TkvMontaCadastro::CriaControle(const TkvCampoDicionario &pCampo, const TkvEditorCampo &pEditor)
{
    // The control is returned without a parent; Posiciona puts it into the form. Lookups are also
    // held through their common base, so the settings they share are applied once after the
    // switch.
    QWidget *LpControle = nullptr;
    TkvComboBoxLookupComum *LpLookup = nullptr;
    switch (pEditor.eTipo) {
    case TkvTipoEditor::Constante:
    case TkvTipoEditor::ConstanteHM: {
        auto *LpConstante = new TkvDBComboBoxLookupConstante;
        const bool LbHM = pEditor.eTipo == TkvTipoEditor::ConstanteHM;
        // The "_constante" suffix must stay the same as in Monta, which checked that name. The
        // group number is the second argument here, but the first for ConstanteHM, whose view is
        // fixed; text that is not a number gives group 0.
        LpConstante->SetConstanteView(LbHM ? QStringLiteral("vw_hmglb_const")
                                           : pEditor.aArgumentos.at(0) + QStringLiteral("_constante"));
        LpConstante->SetConstanteGrupo(pEditor.aArgumentos.at(LbHM ? 0 : 1).toInt());
        LpLookup = LpConstante;
        break;
    }
    case TkvTipoEditor::Lookup: LpLookup = new TkvDBComboBoxLookup; break;
    case TkvTipoEditor::ContaContabil: LpLookup = new TkvDBComboBoxLookupCContabil; break;
    case TkvTipoEditor::Usuario: LpLookup = new TkvDBComboBoxLookupUsuario; break;
    case TkvTipoEditor::Empresa: {
        auto *LpEmpresa = new TkvDBComboBoxLookupEmpresa;
        LpEmpresa->SetSituacao({esAtivas});
        LpLookup = LpEmpresa;
        break;
    }
    case TkvTipoEditor::CentroCusto: {
        auto *LpCCusto = new TkvDBComboBoxLookupCCusto;
        LpCCusto->SetSituacao({cusAtivos});
        LpLookup = LpCCusto;
        break;
    }
    case TkvTipoEditor::Funcao: LpLookup = new TkvDBComboBoxLookupFuncao; break;
    case TkvTipoEditor::SimNao: {
        auto *LpSimNao = new TkvSimNaoComboBoxDB;
        LpSimNao->Validador().SetPodeVazio(true);
        LpSimNao->setEnabled(!pEditor.bSomenteLeitura);
        LpControle = LpSimNao;
        break;
    }
    default: {
        auto *LpEdit = new TkvTextEditDB;
        LpEdit->Validador().SetPodeVazio(!pEditor.bObrigatorio);
        LpEdit->setReadOnly(pEditor.bSomenteLeitura);
        // A read-only value is shown, not visited by Tab.
        if (pEditor.bSomenteLeitura)
            LpEdit->setFocusPolicy(Qt::NoFocus);
        // textEdited fires for the user's typing but not for setText, so the handler does not call
        // itself and values loaded by code keep their case. setText moves the cursor to the end,
        // so its place is saved and put back; otherwise typing in the middle of a word would jump.
        if (pEditor.eTipo == TkvTipoEditor::Texto && pEditor.bMaiusculas)
            QObject::connect(LpEdit, &QLineEdit::textEdited, LpEdit, [LpEdit](const QString &psTexto) {
                const int LiCursor = LpEdit->cursorPosition();
                LpEdit->setText(psTexto.toUpper());
                LpEdit->setCursorPosition(LiCursor);
            });
        LpControle = LpEdit;
    }
    }
    if (LpLookup) {
        if (FpSessao)
            LpLookup->SetSessaoORCL(FpSessao);
        LpLookup->Validador().SetPodeVazio(!pEditor.bObrigatorio);
        LpLookup->SetSomenteLeitura(pEditor.bSomenteLeitura);
        LpControle = LpLookup;
    }
    // The name follows the column: a column codigo gives edCODIGO.
    LpControle->setObjectName(QStringLiteral("ed") + pCampo.sColuna.toUpper());
    return LpControle;
}

void TkvMontaCadastro::Posiciona(const TkvCampoDicionario &pCampo, const TkvEditorCampo &pEditor, QWidget *poControle)
{
    // A new group replaces the current one as the target for this item and the following ones. It
    // is added to the form's own layout, so groups stand one after another and do not nest.
    if (pEditor.eNovoGrupo != TkvNovoGrupo::Nenhum) {
        FeGrupo = pEditor.eNovoGrupo;
        if (FeGrupo == TkvNovoGrupo::Abas) {
            auto *LpAbas = new QTabWidget;
            LpAbas->setObjectName(QStringLiteral("grupo") + pCampo.sColuna.toUpper());
            FpGrupo = LpAbas;
        } else {
            FpGrupo = new QWidget;
            FpGrupo->setObjectName(QStringLiteral("grupo") + pCampo.sColuna.toUpper());
            QBoxLayout *LpLayout = FeGrupo == TkvNovoGrupo::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(FpGrupo))
                                                                        : new QVBoxLayout(FpGrupo);
            LpLayout->setContentsMargins(0, 0, 0, 0);
            // Items side by side from the left; what is left over stays at the right.
            if (FeGrupo == TkvNovoGrupo::Horizontal)
                LpLayout->addStretch(1);
        }
        FoForm.LayoutCadastro()->addWidget(FpGrupo);
    }
    // Each item is caption over control in a form layout of its own, so that the caption
    // names the control in the validation summary.
    auto *LpItem = new QWidget;
    LpItem->setObjectName(QStringLiteral("item") + pCampo.sColuna.toUpper());
    QFormLayout *LpLayout = FoForm.NovoLayoutItens(LpItem, true);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    // The dictionary's description serves as caption when the editor text gives none.
    const QString &LsRotulo = pEditor.sRotulo.isEmpty() ? pCampo.sDescricao : pEditor.sRotulo;
    FoForm.AdicionaItem(LpLayout, LsRotulo + QLatin1Char(':'), poControle, true);
    // The range test relies on the order of TkvTipoEditor: a type added between Inteiro and
    // DataHora becomes left-aligned with a fixed width.
    const bool LbEsquerda = pEditor.bAlinhaEsquerda
                            || (pEditor.eTipo >= TkvTipoEditor::Inteiro && pEditor.eTipo <= TkvTipoEditor::DataHora)
                            || pEditor.eTipo == TkvTipoEditor::SimNao;
    if (LbEsquerda) {
        poControle->setFixedWidth(pEditor.iLargura);
        LpLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    } else {
        poControle->setMinimumWidth(pEditor.iLargura);
    }
    FiMaisLargo = qMax(FiMaisLargo, pEditor.iLargura);
    if (!FpGrupo)
        FoForm.LayoutCadastro()->addWidget(LpItem);
    else if (auto *LpAbas = qobject_cast<QTabWidget *>(FpGrupo))
        LpAbas->addTab(LpItem, LsRotulo);
    else if (auto *LpLinha = qobject_cast<QHBoxLayout *>(FpGrupo->layout()))
        LpLinha->insertWidget(LpLinha->count() - 1, LpItem);
    else
        FpGrupo->layout()->addWidget(LpItem);
    // A tab page shows only while it is the current one: setVisible would show it over it.
    if (auto *LpAbas = qobject_cast<QTabWidget *>(FpGrupo))
        LpAbas->setTabVisible(LpAbas->indexOf(LpItem), pEditor.bVisivel);
    else
        LpItem->setVisible(pEditor.bVisivel);
}
