// The union's edit form (its rules and its events) and the dialogs of the union's lists.
#include "FUNC_Sindicato.h"

#include "KOVALookupComboBox.h"
#include "RHU_Controles.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Spin box for any non-negative decimal, not just percentages: the monthly hours use it with a
// limit of 744 and the event value with four decimals. The default limit lets percentages above
// 100 be entered. Qt rounds the limits to the number of decimals, so the two arguments belong
// together: 9999999.9999 needs four decimals, and with two it would become 10000000.00.
QDoubleSpinBox *NovoPercentual(int piDecimais = 2, double pnMaximo = 999.99)
{
    auto *LpPerc = new QDoubleSpinBox;
    LpPerc->setDecimals(piDecimais);
    LpPerc->setRange(0, pnMaximo);
    return LpPerc;
}
// Takes whole hours only, with midnight as 0 and not 24. The suffix is just displayed; the value
// stays a number.
QSpinBox *NovaHora()
{
    auto *LpHora = new QSpinBox;
    LpHora->setRange(0, 23);
    LpHora->setSuffix(QStringLiteral(" h"));
    return LpHora;
}
}  // namespace

// Edits one union, with its events in a grid below the fields. The lookups take their session from
// the owner, which is why poDono is already used in the initialiser list. The aliases in the
// supplier query are part of the code: FornecedorMudou reads DESC_Nome and MOST_Apelido by name,
// so renaming either one breaks the filling of the union's names.
TFFUNC_Sindicato_Cadastro::TFFUNC_Sindicato_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDescrSindicato(new TkvEditNomeDB)
    , edApelido(new TkvEditNomeDB)
    // Active suppliers that are legal persons and supply no goods.
    , edCodFornecedor(kvNovoLookup(QStringLiteral("SELECT f.CodFornecedor AS Codigo, f.V_Apelido AS \"MOST_Apelido\", "
                                                  "f.V_Nome AS \"DESC_Nome\", f.V_Documento AS \"DESC_CNPJ\" "
                                                  "FROM vw_glb_fornecedor f WHERE f.consSituacao = 151 "
                                                  "AND coalesce(f.consForneceProdutos, 0) = 0 AND f.v_consJuridica = 5 "
                                                  "ORDER BY f.V_Nome"),
                                   kvSessaoDoDono(poDono)))
    , edMesDissidio(new QSpinBox)
    , edPisoSalarialPadrao(new TkvCurrencyEditDB)
    , edHorasMes(NovoPercentual(2, 744))
    , edPercHoraExtra(NovoPercentual())
    , edAdicNoturnoInicio(NovaHora())
    , edAdicNoturnoFim(NovaHora())
    , edBoolAdicNoturnoExtendido(new TkvCheckBox)
    , edAdicNoturnoPerc(NovoPercentual())
    , edBoolAdicNoturnoReduzida(new TkvCheckBox)
    , edConsTipoCalcInsalub(kvRhuConstante(8, kvSessaoDoDono(poDono)))
    , edPerInsalubAmbContam(NovoPercentual())
    , edBoolPericulosidadeRV(new TkvCheckBox)
{
    setObjectName(QStringLiteral("FFUNC_Sindicato_Cadastro"));
    setWindowTitle(QStringLiteral("Edição do Cadastro de Sindicatos"));
    edDescrSindicato->setMaxLength(100);
    edDescrSindicato->setMinimumWidth(420);
    // The same limit of 30 is applied by FornecedorMudou when it cuts the supplier's short name;
    // change the two together.
    edApelido->setMaxLength(30);
    edCodFornecedor->setMinimumWidth(420);
    // A spin box has no empty state, so the month always shows a number from 1 to 12; a new union
    // starts at 1 through the module's new-record handler.
    edMesDissidio->setRange(1, 12);
    edPisoSalarialPadrao->setRange(0, 999999.99);
    // Each entry ties a control to the field it edits. Controls that store a code can also name
    // the column with its text, as CODFORNECEDOR does with APELIDOSINDICATO; both columns have to
    // be in the module's DefineLista.
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Nome completo do sindicato:"), edDescrSindicato, "edDescrSindicato", "DESCRSINDICATO"},
                             {QStringLiteral("Nome reduzido:"), edApelido, "edApelido", "APELIDO"},
                             {QStringLiteral("Fornecedor relacionado:"), edCodFornecedor, "edCodFornecedor", "CODFORNECEDOR",
                              "APELIDOSINDICATO"},
                             {QStringLiteral("Mês do dissídio:"), edMesDissidio, "edMesDissidio", "MESDISSIDIO"},
                             {QStringLiteral("Piso salarial padrão:"), edPisoSalarialPadrao, "edPisoSalarialPadrao",
                              "PISOSALARIALPADRAO"},
                             {QStringLiteral("Horas por mês:"), edHorasMes, "edHorasMes", "HORASMES"},
                             {QStringLiteral("% Horas extras:"), edPercHoraExtra, "edPercHoraExtra", "PERCHORAEXTRA"}});
    auto *LpGrupos = new QHBoxLayout;
    auto *LpNoturno = new QGroupBox(QStringLiteral("Adicional noturno"));
    // The two hours are independent fields, and the range from start to end may cross midnight, as
    // the default of 22 to 5 does. A check that the end is greater than the start would reject
    // that default.
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpNoturno),
                            {{QStringLiteral("Início:"), edAdicNoturnoInicio, "edAdicNoturnoInicio", "ADICNOTURNO_INICIO"},
                             {QStringLiteral("Final:"), edAdicNoturnoFim, "edAdicNoturnoFim", "ADICNOTURNO_FIM"},
                             {QStringLiteral("Extende horário:"), edBoolAdicNoturnoExtendido, "edBoolAdicNoturnoExtendido",
                              "BOOLADICNOTURNOEXTENDIDO"},
                             {QStringLiteral("% Adic.Noturno:"), edAdicNoturnoPerc, "edAdicNoturnoPerc", "ADICNOTURNO_PERC"},
                             {QStringLiteral("Calcula hora reduzida:"), edBoolAdicNoturnoReduzida, "edBoolAdicNoturnoReduzida",
                              "BOOLADICNOTURNOREDUZIDA"}});
    auto *LpInsalub = new QGroupBox(QStringLiteral("Insalubridade"));
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpInsalub),
                            {{QStringLiteral("Forma de cálculo:"), edConsTipoCalcInsalub, "edConsTipoCalcInsalub",
                              "CONSTIPOCALCINSALUB", "V_TIPOCALCINSALUB"},
                             {QStringLiteral("% Ambiente Contaminado:"), edPerInsalubAmbContam, "edPerInsalubAmbContam",
                              "PERINSALUBAMBCONTAM"}});
    auto *LpPericul = new QGroupBox(QStringLiteral("Periculosidade"));
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpPericul),
                            {{QStringLiteral("Com risco de vida:"), edBoolPericulosidadeRV, "edBoolPericulosidadeRV",
                              "BOOLPERICULOSIDADE_RV"}});
    // The two short groups are stacked on the right, so that together with the night group on the
    // left they take a single row of the form.
    auto *LpDireita = new QVBoxLayout;
    LpDireita->addWidget(LpInsalub);
    LpDireita->addWidget(LpPericul);
    LpGrupos->addWidget(LpNoturno);
    LpGrupos->addLayout(LpDireita);
    LayoutCadastro()->addLayout(LpGrupos);

    // Null when the form's owner is not the union module; the events grid is then shown without
    // data and its actions do nothing.
    auto *LpModulo = qobject_cast<TdmFUNC_Sindicato *>(poDono);
    grEventos = new TkvGradeDetalhe(QStringLiteral("Eventos"), "grEventos",
                                    {{QStringLiteral("V_EVENTO"), QStringLiteral("Evento"), 220},
                                     {QStringLiteral("V_TPVALOR"), QStringLiteral("Tipo"), 110},
                                     {QStringLiteral("DETALHE"), QStringLiteral("Detalhe"), 180},
                                     {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, true, QStringLiteral("#,##0.0000")},
                                     {QStringLiteral("V_FORMACUSTO"), QStringLiteral("Compõe custo"), 90}},
                                    [this, LpModulo](TkvTipoAcaoCadastro peAcao) {
                                        // Events can be touched only while an existing union is
                                        // being edited. During inclusion the union has no code of
                                        // its own yet, only the provisional -1, so an event would
                                        // have nothing to belong to; in read-only mode the grid
                                        // just shows the rows.
                                        if (!LpModulo || SomenteLeitura() || TipoAcao() != tacEditar)
                                            return;
                                        // The module opens the event dialog and has the row
                                        // written by its own writer, so an event does not wait for
                                        // the union's record to be saved.
                                        LpModulo->ListaAcao(TdmFUNC_Sindicato::slEventos, peAcao);
                                    },
                                    {QStringLiteral("Incluir Evento"), QStringLiteral("Editar Evento"), QStringLiteral("Excluir Evento")});
    grEventos->setMinimumHeight(170);
    // The form runs no query for the events: QEventos belongs to the module, which opens it in
    // AbreListas for the focused union.
    if (LpModulo)
        grEventos->SetDataSet(LpModulo->QEventos);
    LayoutCadastro()->addWidget(grEventos, 1);
    connect(edCodFornecedor, &TkvComboBoxLookupComum::ValorMudou, this, &TFFUNC_Sindicato_Cadastro::FornecedorMudou);
}

// Copies the chosen supplier's names into the union, in upper case, replacing whatever was typed
// there before. Choosing another supplier replaces them again.
void TFFUNC_Sindicato_Cadastro::FornecedorMudou()
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // Clearing the supplier keeps the names already filled in. The state test matters because the
    // field values may be set only while the record is being inserted or edited, and the lookup's
    // value can also change outside those states.
    if (!LpDados || edCodFornecedor->EditValue().isNull() || (LpDados->State() != dsInsert && LpDados->State() != dsEdit))
        return;
    edDescrSindicato->setText(edCodFornecedor->ConteudoString(QStringLiteral("DESC_Nome")).toUpper());
    // The cut comes after the upper-casing because that can lengthen a text, as when ß becomes SS.
    // A short name of 42 letters keeps its first 30.
    edApelido->setText(edCodFornecedor->ConteudoString(QStringLiteral("MOST_Apelido")).toUpper().left(30));
    // The fields are filled from the controls' own text, so the record and the screen hold the
    // same string, including any limit the control applied.
    LpDados->FieldByName(QStringLiteral("DESCRSINDICATO")).SetValue(edDescrSindicato->text());
    LpDados->FieldByName(QStringLiteral("APELIDO")).SetValue(edApelido->text());
}

// Edits one function of the union with its salary floor and percentages. The union's code is not
// among the items: the module puts CODSINDICATO in when the row is written. The same holds for the
// other list dialogs below.
TFFUNC_Sindicato_EditaFuncao::TFFUNC_Sindicato_EditaFuncao(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodFuncao(kvRhuFuncaoAtiva())
    , edSalarioBase(new TkvCurrencyEditDB)
    , edInsalubridade(NovoPercentual())
    , edPericulosidade(NovoPercentual())
    , edPercGratificacao(NovoPercentual())
{
    setObjectName(QStringLiteral("FFUNC_Sindicato_EditaFuncao"));
    setWindowTitle(QStringLiteral("Edição de função para sindicato"));
    SetNomeObjeto(QStringLiteral("Função de sindicato"));
    edCodFuncao->setMinimumWidth(320);
    // Same limits as the default floor on the union's form, so an amount accepted there can be
    // entered here too.
    edSalarioBase->setRange(0, 999999.99);
    // On a new row the three percentages already hold 0 from the new-record handler of
    // QSindFuncoes; the function and the salary are left to the user.
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Função:"), edCodFuncao, "edCodFuncao", "CODFUNCAO", "NOMEFUNCAO"},
                     {QStringLiteral("Salário base:"), edSalarioBase, "edSalarioBase", "SALARIOBASE"},
                     {QStringLiteral("% Insalubridade:"), edInsalubridade, "edInsalubridade", "INSALUBRIDADE"},
                     {QStringLiteral("% Periculosidade:"), edPericulosidade, "edPericulosidade", "PERICULOSIDADE"},
                     {QStringLiteral("% Gratificação:"), edPercGratificacao, "edPercGratificacao", "PERCGRATIFICACAO"}});
}

// Adds a service type to the union. The constructor receives no dataset, so here the lookup only
// gets its SQL; it is opened in ProcedimentosIniciais, where the list to compare with is at hand.
TFFUNC_Sindicato_EditaServico::TFFUNC_Sindicato_EditaServico(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodServico(new TkvComboBoxLookup)
{
    setObjectName(QStringLiteral("FFUNC_Sindicato_EditaServico"));
    setWindowTitle(QStringLiteral("Inclusão de Serviço para Sindicato"));
    SetNomeObjeto(QStringLiteral("Serviço de Sindicato"));
    // The lookup's conditions follow the query: the ordered list inside; CodServico again
    // under its own name, which the repetition filter names.
    edCodServico->SetSQLText(QStringLiteral("SELECT * FROM (SELECT s.CodServico AS Codigo, s.NomeServico AS \"MOST_Serviço\", "
                                            "s.CodServico FROM vw_ctcl_servico s ORDER BY s.NomeServico) x"));
    edCodServico->setMinimumWidth(320);
    // CODSERVICO is the value stored, V_NOMESERVICO the text that goes with it and the column the
    // search form's grid displays.
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Serviço:"), edCodServico, "edCodServico", "CODSERVICO", "V_NOMESERVICO"}});
}

// Ties the lookup to the list being edited before the dialog starts. If the union already has
// services 3 and 7, those two are left out of the choices; with an empty list nothing is left out.
// The grid offers no change action for services, so there is no current row whose own service
// would have to stay selectable.
void TFFUNC_Sindicato_EditaServico::ProcedimentosIniciais()
{
    // The union's own list leaves its services out of the lookup; the list is read now.
    edCodServico->SetGridRepeticao(FDataSet, QStringLiteral("CODSERVICO"));
    // Opened only after the repetition filter is set, so that the query runs with it, and before
    // the base method, so that the lookup is ready when the rest of the dialog starts.
    edCodServico->Abrir(kvfaAbrir);
    TFkvFormCadastro::ProcedimentosIniciais();
}

// Adds a state to the union. The query takes no conditions, so unlike the service and city lookups
// it needs no outer SELECT around the ordered one.
TFFUNC_Sindicato_EditaEstado::TFFUNC_Sindicato_EditaEstado(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodEstado(kvNovoLookup(QStringLiteral("SELECT e.CodEstado AS Codigo, e.Sigla AS \"MOST_UF\", e.Descricao AS "
                                              "\"DESC_Estado\" FROM vw_glb_estado e ORDER BY e.Sigla")))
{
    setObjectName(QStringLiteral("FFUNC_Sindicato_EditaEstado"));
    setWindowTitle(QStringLiteral("Inclusão de Estado para Sindicato"));
    SetNomeObjeto(QStringLiteral("Estado do sindicato"));
    // The code goes to CODESTADO; SIGLA supplies the text and is also the column by which the
    // module sorts the list.
    kvAdicionaItens(LayoutDados(), dsTemp, {{QStringLiteral("Estado:"), edCodEstado, "edCodEstado", "CODESTADO", "SIGLA"}});
}

// Adds a city in two steps: the state narrows the city lookup, and the city is the value the list
// displays. EstadoMudou keeps the second control in line with the first.
TFFUNC_Sindicato_EditaCidade::TFFUNC_Sindicato_EditaCidade(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodEstado(kvNovoLookup(QStringLiteral("SELECT e.CodEstado AS Codigo, e.Sigla AS \"MOST_UF\", e.Descricao AS "
                                              "\"DESC_Estado\" FROM vw_glb_estado e ORDER BY e.Sigla")))
    , edCodEstadoCidade(new TkvComboBoxLookup)
{
    setObjectName(QStringLiteral("FFUNC_Sindicato_EditaCidade"));
    setWindowTitle(QStringLiteral("Inclusão de Cidade para Sindicato"));
    SetNomeObjeto(QStringLiteral("Cidade do Sindicato"));
    // The inner query must keep CodEstado under its own name, because the condition set in
    // EstadoMudou is applied to the outer SELECT and refers to that column.
    edCodEstadoCidade->SetSQLText(QStringLiteral("SELECT * FROM (SELECT c.CodEstadoCidade AS Codigo, c.Cidade AS \"MOST_Cidade\", "
                                                 "c.CodEstado FROM vw_glb_estadocidade c ORDER BY c.Cidade) x"));
    edCodEstadoCidade->setMinimumWidth(280);
    // Starts disabled because without a state no limit applies and the lookup would range over the
    // cities of all states.
    edCodEstadoCidade->setEnabled(false);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Estado:"), edCodEstado, "edCodEstado", "CODESTADO"},
                     {QStringLiteral("Cidade:"), edCodEstadoCidade, "edCodEstadoCidade", "CODESTADOCIDADE", "V_NOMECIDADE"}});
    connect(edCodEstado, &TkvComboBoxLookupComum::ValorMudou, this, &TFFUNC_Sindicato_EditaCidade::EstadoMudou);
}

// Enables, limits and reloads the city lookup each time the state changes.
void TFFUNC_Sindicato_EditaCidade::EstadoMudou()
{
    // The state's code is a number of its own list, never typed text.
    const QVariant LvEstado = edCodEstado->EditValue();
    edCodEstadoCidade->setEnabled(!LvEstado.isNull());
    // State 12 gives the condition CodEstado = 12. With the state cleared the condition is empty,
    // which lifts the limit, but the city control has just been disabled, so the full list cannot
    // be chosen from.
    edCodEstadoCidade->SetExpressaoLimitador(
        LvEstado.isNull() ? QString() : QStringLiteral("CodEstado = %1").arg(edCodEstado->ValorInteiro()));
    // Comes last so that the rows are read with the new condition; before it, the lookup would
    // still offer the previous state's cities.
    edCodEstadoCidade->Reload();
}

// Edits one salary range of a year's raise. A year with different percentages by salary takes
// several rows, one for each range, which the module sorts by their starting amount within the
// year.
TFFUNC_Sindicato_EditaDissidio::TFFUNC_Sindicato_EditaDissidio(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edAnoDissidio(new QSpinBox)
    , edFaixaInicial(new TkvCurrencyEditDB)
    , edFaixaFinal(new TkvCurrencyEditDB)
    , edPercentual(NovoPercentual())
{
    setObjectName(QStringLiteral("FFUNC_Sindicato_EditaDissidio"));
    setWindowTitle(QStringLiteral("Edição de Faixa Salarial de Dissídio"));
    SetNomeObjeto(QStringLiteral("Dissídio de sindicato"));
    // The control keeps the year within four digits. A new row arrives with the current year from
    // the module's new-record handler.
    edAnoDissidio->setRange(1900, 2999);
    // Both ends of the range get the same limits, so an amount valid as the end of one range is
    // also valid as the start of the next.
    for (TkvCurrencyEditDB *LpFaixa : {edFaixaInicial, edFaixaFinal})
        LpFaixa->setRange(0, 99999999.99);
    kvAdicionaItens(LayoutDados(), dsTemp, {{QStringLiteral("Ano do Dissídio:"), edAnoDissidio, "edAnoDissidio", "ANODISSIDIO"}});
    auto *LpFaixa = new QGroupBox(QStringLiteral("Faixa Salarial"));
    auto *LpItensFaixa = new QFormLayout(LpFaixa);
    // The items go into the group's own layout but are bound to dsTemp like the year, so the
    // grouping is visual only and the three parts belong to one record.
    kvAdicionaItens(LpItensFaixa, dsTemp,
                    {{QStringLiteral("Início:"), edFaixaInicial, "edFaixaInicial", "FAIXAINICIAL"},
                     {QStringLiteral("Término:"), edFaixaFinal, "edFaixaFinal", "FAIXAFINAL"}});
    auto *LpRegra = new QGroupBox(QStringLiteral("Regra"));
    kvAdicionaItens(new QFormLayout(LpRegra), dsTemp,
                    {{QStringLiteral("Percentual:"), edPercentual, "edPercentual", "PERCENTUAL"}});
    // Added after the year so that the groups appear below it; addRow with a single widget makes
    // it span the label and field columns.
    LayoutDados()->addRow(LpFaixa);
    LayoutDados()->addRow(LpRegra);
}

// Edits one event of a union, opened from the grid on the union's edit form rather than from the
// search form. The event types come from their own table, rhu_sindicatotipoevento, so a new type
// is a matter of data and not of code.
TFRHU_Sindicato_CadastroEvento::TFRHU_Sindicato_CadastroEvento(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodEvento(kvNovoLookup(QStringLiteral("SELECT t.CodTipoEvento AS Codigo, t.DescrEvento AS \"MOST_Evento\" "
                                              "FROM rhu_sindicatotipoevento t ORDER BY t.DescrEvento")))
    , edConsTpValor(kvRhuConstante(7))
    , edDetalhe(new TkvTextEdit)
    , edValor(NovoPercentual(4, 9999999.9999))
    , edConsFormaCusto(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FRHU_Sindicato_CadastroEvento"));
    setWindowTitle(QStringLiteral("Evento de sindicato"));
    SetNomeObjeto(QStringLiteral("Evento de sindicato"));
    edCodEvento->setMinimumWidth(300);
    // Limits what can be typed as the event's free text to 100 characters.
    edDetalhe->setMaxLength(100);
    // VALOR is a plain number whose kind is given by CONSTPVALOR, so the two are read together;
    // its four decimals match the format of the events grid. The type and the cost flag already
    // have values on a new row, set by the new-record handler of QEventos.
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Evento:"), edCodEvento, "edCodEvento", "CODEVENTO", "V_EVENTO"},
                     {QStringLiteral("Tipo do Valor:"), edConsTpValor, "edConsTpValor", "CONSTPVALOR", "V_TPVALOR"},
                     {QStringLiteral("Detalhe:"), edDetalhe, "edDetalhe", "DETALHE"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"},
                     {QStringLiteral("Compõe custo:"), edConsFormaCusto, "edConsFormaCusto", "CONSFORMACUSTO"}});
}
