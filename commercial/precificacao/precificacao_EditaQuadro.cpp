/*
 * Edits one staffing row of a pricing sheet: working hours, function, scale, and the pay that
 * follows from them. DefinePlanilha decides between two modes, one calculating the pay in
 * kvCalculoQuadro and the other taking it from a spreadsheet template shown beside the form. Edits
 * reach the bound row, whose change signal leads to Recalcula; that rebuilds a TkvQuadro from the
 * row, calculates, and writes back what differs. _preparaTela must finish before any of this
 * starts, which FbPreparado enforces. FbCalculando and FbMostrandoHora stop the form's own writes
 * from being taken for the user's.
 */
#include "precificacao_EditaQuadro.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgrhu.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvPlanilhaVisual.h"
#include "kvQuadroModelo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Gives the control its name and hands back the same typed pointer, which lets the long
// initialiser list below stay one expression per member.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// A number; a computed one is read only.
TkvCurrencyEditDB *Numero(const char *psNome, bool pbCalculado = false)
{
    auto *LpValor = Nomeia(new TkvCurrencyEditDB, psNome);
    LpValor->Validador().SetPodeVazio(true);
    LpValor->setFixedWidth(92);
    if (pbCalculado) {
        // Read only instead of disabled, and out of the tab order, so the user moves between the
        // fields that take input while the results stay legible.
        LpValor->setReadOnly(true);
        LpValor->setFocusPolicy(Qt::NoFocus);
    }
    return LpValor;
}

// Shows hours and minutes only. The editor is not bound to a field; EscreveHora and MostraHoras
// carry its value to and from the row.
QTimeEdit *Hora(const char *psNome)
{
    auto *LpHora = Nomeia(new QTimeEdit, psNome);
    LpHora->setDisplayFormat(QStringLiteral("HH:mm"));
    LpHora->setFixedWidth(70);
    return LpHora;
}

// Rows of the form side by side: caption, value, caption, value.
QWidget *Par(QWidget *poEsquerda, const QString &psCaption, QWidget *poDireita)
{
    // Created without a parent; the form layout that receives the widget adopts it, together with
    // the two controls placed inside.
    auto *LpLinha = new QWidget;
    auto *LpLayout = new QHBoxLayout(LpLinha);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(poEsquerda);
    LpLayout->addWidget(new QLabel(psCaption));
    LpLayout->addWidget(poDireita);
    LpLayout->addStretch(1);
    return LpLinha;
}

// The hour fields hold a date with a time, so a typed time needs a fixed day: 07:30 is stored as
// 1899-12-30 07:30. Comparisons elsewhere in the form look at the time alone.
const QDate CdDiaHora(1899, 12, 30);

// The values the hours calculation writes.
const QStringList CaCamposHoras = {QStringLiteral("CARGAHORARIA"), QStringLiteral("V_HORAS"), QStringLiteral("CONSNOTURNO"),
                                   QStringLiteral("HORASADICNOTURNO"), QStringLiteral("HORASREDUZIDAS")};

}  // namespace

// Creates the controls, lays them out and makes the connections once. Whatever depends on the row,
// the action or the pricing mode is left to _preparaTela, which can run again for another row.
TFPROP_Planilhas_EditaQuadro::TFPROP_Planilhas_EditaQuadro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edHrInicio(Hora("edHrInicio"))
    , edHrTermino(Hora("edHrTermino"))
    , edIntervalo(Numero("edIntervalo"))
    , edQuantidade(Numero("edQuantidade"))
    , edCodFuncao(Nomeia(kvNovoLookup(QString(), kvSessaoDoDono(poDono)), "edCodFuncao"))
    , edCodEscala(Nomeia(kvNovoLookup(QStringLiteral(
                                          "SELECT CODEscala AS Codigo, DescrEscala AS \"MOST_Escala\", DiasUteisSemana, DiasUteisMes, "
                                          "constipocalc, CASE constipocalc WHEN 30 THEN 'Dia' WHEN 31 THEN 'Semana' WHEN 32 THEN "
                                          "'Mês' ELSE 'Não' END AS \"DESC_Horas extras\", Folguistas, v_consprovFeriado, duracao, "
                                          "diasuteis, duracao-diasuteis AS folgas FROM vw_rhu_escalaativa ORDER BY 2"),
                                      kvSessaoDoDono(poDono)),
                         "edCodEscala"))
    , edHorasDia(Numero("edHorasDia", true))
    , edPadraoSind(Nomeia(new TkvSimNaoComboBoxDB, "edPadraoSind"))
    , edSalario(Numero("edSalario"))
    , edCargaHoraria(Numero("edCargaHoraria", true))
    , edCargaHorariaMes(Numero("edCargaHorariaMes"))
    , edFolguistas(Numero("edFolguistas", true))
    , edConsArredonda(Nomeia(kvNovoLookup(QStringLiteral("SELECT codconstante AS Codigo, descricao AS \"MOST_Arredondamento\" "
                                                         "FROM vw_prop_constante WHERE codgrupo = 7 ORDER BY 1"),
                                          kvSessaoDoDono(poDono)),
                             "edConsArredonda"))
    , edFuncTotal(Numero("edFuncTotal", true))
    , grRemuneracao(Nomeia(new QGroupBox(QStringLiteral("Composição da remuneração")), "grRemuneracao"))
    , edPercGratificacao(Numero("edPercGratificacao"))
    , edVGratificacao(Numero("edVGratificacao", true))
    , edVSalGrat(Numero("edVSalGrat", true))
    , edConsAmbContam(Nomeia(new TkvSimNaoComboBoxDB, "edConsAmbContam"))
    , edPercInsalubridade(Nomeia(kvNovoLookup(QStringLiteral("SELECT p AS Codigo, p::text AS \"MOST_%\" "
                                                             "FROM (VALUES (10), (20), (40)) t(p) ORDER BY 1"),
                                              kvSessaoDoDono(poDono)),
                                 "edPercInsalubridade"))
    , edVInsalubridade(Numero("edVInsalubridade", true))
    , edPercPericulosidade(Numero("edPercPericulosidade"))
    , edVPericulosidade(Numero("edVPericulosidade", true))
    , edPercRiscoDeVida(Numero("edPercRiscoDeVida"))
    , edVRiscoDeVida(Numero("edVRiscoDeVida", true))
    , edPercAdcNoturno(Numero("edPercAdcNoturno"))
    , edVAdicionalNoturno(Numero("edVAdicionalNoturno", true))
    , edHorasReduzidas(Numero("edHorasReduzidas", true))
    , edVNonaHora(Numero("edVNonaHora", true))
    , edHorasFeriados(Numero("edHorasFeriados"))
    , edVFeriados(Numero("edVFeriados", true))
    , edHorasIntraJorn(Numero("edHorasIntraJorn", true))
    , edVIntraJornada(Numero("edVIntraJornada", true))
    , edHorasExtrasQt(Numero("edHorasExtrasQt", true))
    , edVHorasExtras(Numero("edVHorasExtras", true))
    , edHoraExtra(Numero("edHoraExtra"))
    , edAdicionais(Numero("edAdicionais"))
    , edVRVNonaHora(Numero("edVRVNonaHora", true))
    , edVRVFeriados(Numero("edVRVFeriados", true))
    , edVDSR(Numero("edVDSR", true))
    , edTotalSalario(Numero("edTotalSalario", true))
    , edTotalFuncao(Numero("edTotalFuncao", true))
    , edBoolContaRefeicao(Nomeia(new TkvCheckBox, "edBoolContaRefeicao"))
    , edBoolContaTransp(Nomeia(new TkvCheckBox, "edBoolContaTransp"))
    , edObservacao(Nomeia(new TkvMemo, "edObservacao"))
    , grMemoria(Nomeia(new QGroupBox(QStringLiteral("Memória de Cálculo")), "grMemoria"))
    , edMemoria(Nomeia(new TkvPlanilhaVisual, "edMemoria"))
{
    // Kept because _preparaTela needs the session later to ask for the current minimum wage.
    FpSessao = kvSessaoDoDono(poDono);
    setObjectName(QStringLiteral("FPROP_Planilhas_EditaQuadro"));
    setWindowTitle(QStringLiteral("Edição de Quadro de Planilha"));
    // An empty choice is valid in these lists; the calculation then receives a null instead of a
    // code.
    for (TkvComboBoxLookup *LpLista : {edCodFuncao, edCodEscala, edConsArredonda, edPercInsalubridade})
        LpLista->Validador().SetPodeVazio(true);
    edCodFuncao->setMinimumWidth(150);
    edCodEscala->setMinimumWidth(150);
    edConsArredonda->setMinimumWidth(150);
    edPercInsalubridade->setFixedWidth(92);
    edPadraoSind->setFixedWidth(90);
    edConsAmbContam->setFixedWidth(90);
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(48);
    edTotalSalario->setStyleSheet(QStringLiteral("font-weight: bold"));
    edTotalFuncao->setStyleSheet(QStringLiteral("font-weight: bold"));

    auto *LpColunas = new QHBoxLayout;
    auto *LpColunaEsquerda = new QWidget;
    LpColunaEsquerda->setMaximumWidth(330);
    auto *LpEsquerda = new QVBoxLayout(LpColunaEsquerda);
    LpEsquerda->setContentsMargins(0, 0, 0, 0);
    LpColunas->addWidget(LpColunaEsquerda);
    LayoutCadastro()->addLayout(LpColunas);

    auto *LpHorario = Nomeia(new QGroupBox(QStringLiteral("Horário de Trabalho")), "grHorario");
    QFormLayout *LpItensHorario = NovoLayoutItens(LpHorario);
    AdicionaItem(LpItensHorario, QStringLiteral("Entrada:"), Par(edHrInicio, QStringLiteral("Saída:"), edHrTermino));
    AdicionaItem(LpItensHorario, QStringLiteral("Intervalo:"), Par(edIntervalo, QStringLiteral("Postos:"), edQuantidade));
    LpEsquerda->addWidget(LpHorario);

    auto *LpGeral = new QWidget;
    QFormLayout *LpItens = NovoLayoutItens(LpGeral);
    AdicionaItem(LpItens, QStringLiteral("Usar padrão do sindicato:"), edPadraoSind);
    AdicionaItem(LpItens, QStringLiteral("Função:"), edCodFuncao);
    AdicionaItem(LpItens, QStringLiteral("Escala:"), edCodEscala);
    AdicionaItem(LpItens, QStringLiteral("Horas trabalhadas:"), edHorasDia);
    AdicionaItem(LpItens, QStringLiteral("Salário base:"), edSalario);
    AdicionaItem(LpItens, QStringLiteral("Carga horária:"), edCargaHoraria);
    AdicionaItem(LpItens, QStringLiteral("Carga horária mês:"), edCargaHorariaMes);
    AdicionaItem(LpItens, QStringLiteral("% folguistas:"), edFolguistas);
    AdicionaItem(LpItens, QStringLiteral("Arredondamento:"), edConsArredonda);
    AdicionaItem(LpItens, QStringLiteral("Funcionários:"), edFuncTotal);
    LpEsquerda->addWidget(LpGeral);
    auto *LpBeneficios = new QWidget;
    QFormLayout *LpItensBen = NovoLayoutItens(LpBeneficios);
    AdicionaItem(LpItensBen, QStringLiteral("Considera para pagamento de benefícios - refeições"), edBoolContaRefeicao);
    AdicionaItem(LpItensBen, QStringLiteral("Considera para pagamento de transporte"), edBoolContaTransp);
    LpEsquerda->addWidget(LpBeneficios);
    auto *LpObs = new QWidget;
    AdicionaItem(NovoLayoutItens(LpObs, true), QStringLiteral("Observações:"), edObservacao);
    LpEsquerda->addWidget(LpObs);
    LpEsquerda->addStretch(1);

    // Percentages or hours and their values, two by two.
    auto *LpGrade = new QGridLayout(grRemuneracao);
    // Each entry fills one grid row: caption and control on the left, caption and control on the
    // right. The order here is the order on screen, so a new pair needs no row number.
    const std::initializer_list<std::tuple<const char *, QWidget *, const char *, QWidget *>> LaPares = {
        {"Gratificação:", edPercGratificacao, "Valor Gratificação:", edVGratificacao},
        {"Ambiente contaminado:", edConsAmbContam, "Salário + Gratificação:", edVSalGrat},
        {"% Insalubridade:", edPercInsalubridade, "Valor Insalubridade:", edVInsalubridade},
        {"Periculosidade:", edPercPericulosidade, "Valor periculosidade:", edVPericulosidade},
        {"Risco de vida:", edPercRiscoDeVida, "Valor risco de vida:", edVRiscoDeVida},
        {"Adicional Noturno:", edPercAdcNoturno, "Valor Adic. Noturno:", edVAdicionalNoturno},
        {"Reduzida (9ªhora):", edHorasReduzidas, "Valor nona hora", edVNonaHora},
        {"Feriados:", edHorasFeriados, "Valor Feriados", edVFeriados},
        {"Intrajornada (art. 71):", edHorasIntraJorn, "Valor Intrajornada:", edVIntraJornada},
        {"Horas Extras:", edHorasExtrasQt, "Valor Horas extras:", edVHorasExtras},
        {"Valor extras:", edHoraExtra, "Outros adicionais:", edAdicionais},
        {"Adicionais s/ 9ª hora:", edVRVNonaHora, "Adicionais s/ feriados:", edVRVFeriados},
        {"DSR:", edVDSR, "SALÁRIO TOTAL:", edTotalSalario},
        {nullptr, nullptr, "TOTAL DA FUNÇÃO:", edTotalFuncao}};
    int LiLinha = 0;
    for (const auto &[LsEsq, LpEsq, LsDir, LpDir] : LaPares) {
        // The last entry has no left half, which leaves TOTAL DA FUNÇÃO alone in the two
        // right-hand columns. The row counter still advances for it.
        if (LsEsq) {
            LpGrade->addWidget(new QLabel(QString::fromUtf8(LsEsq)), LiLinha, 0, Qt::AlignRight);
            LpGrade->addWidget(LpEsq, LiLinha, 1);
        }
        LpGrade->addWidget(new QLabel(QString::fromUtf8(LsDir)), LiLinha, 2, Qt::AlignRight);
        LpGrade->addWidget(LpDir, LiLinha, 3);
        ++LiLinha;
    }
    // After the 14 pairs the counter is 14, one past the last used row; that empty row takes the
    // spare height and keeps the pairs together at the top.
    LpGrade->setRowStretch(LiLinha, 1);
    LpColunas->addWidget(grRemuneracao, 1);

    auto *LpMemoria = new QVBoxLayout(grMemoria);
    LpMemoria->addWidget(edMemoria);
    grMemoria->setMinimumWidth(480);
    grRemuneracao->setMinimumWidth(420);
    LpColunas->addWidget(grMemoria, 1);
    // A value typed in the template: its results come back into the row.
    connect(edMemoria, &TkvPlanilhaVisual::Alterada, this, [this] {
        // The sheet can also change because CalculaModelo wrote its inputs. Recalcula has
        // FbCalculando raised at that moment and reads the results itself, so this handler leaves
        // them alone.
        if (FbCalculando || !FbPreparado || !EmEdicao())
            return;
        FbCalculando = true;
        const auto LFim = qScopeGuard([this] { FbCalculando = false; });
        LeResultadosModelo();
    });

    // Control, value field and, for lookups, the field with the text to show. The two time editors
    // and edVSalGrat are absent on purpose: they are filled by hand in MostraHoras and after each
    // calculation, so a reload of the bindings does not refresh them.
    const std::initializer_list<std::tuple<QWidget *, const char *, const char *>> LaLigacoes = {
        {edIntervalo, "INTERVALO", nullptr},
        {edQuantidade, "QUANTIDADE", nullptr},
        {edCodFuncao, "CODFUNCAO", "NOMEFUNCAO"},
        {edCodEscala, "CODESCALA", "NOMEESCALA"},
        {edHorasDia, "V_HORAS", nullptr},
        {edSalario, "SALARIO", nullptr},
        {edCargaHoraria, "CARGAHORARIA", nullptr},
        {edCargaHorariaMes, "CARGAHORARIAMES", nullptr},
        {edFolguistas, "FOLGUISTAS", nullptr},
        {edConsArredonda, "CONSARREDONDA", "V_ARREDONDA"},
        {edFuncTotal, "FUNCTOTAL", nullptr},
        {edPercGratificacao, "PERCGRATIFICACAO", nullptr},
        {edVGratificacao, "V_GRATIFICACAO", nullptr},
        {edConsAmbContam, "CONSAMBCONTAM", nullptr},
        {edPercInsalubridade, "PERCINSALUBRIDADE", nullptr},
        {edVInsalubridade, "V_INSALUBRIDADE", nullptr},
        {edPercPericulosidade, "PERCPERICULOSIDADE", nullptr},
        {edVPericulosidade, "V_PERICULOSIDADE", nullptr},
        {edPercRiscoDeVida, "PERCRISCODEVIDA", nullptr},
        {edVRiscoDeVida, "V_RISCODEVIDA", nullptr},
        {edPercAdcNoturno, "PERCADCNOTURNO", nullptr},
        {edVAdicionalNoturno, "V_ADICIONALNOTURNO", nullptr},
        {edHorasReduzidas, "HORASREDUZIDAS", nullptr},
        {edVNonaHora, "V_NONAHORA", nullptr},
        {edHorasFeriados, "HORASFERIADOS", nullptr},
        {edVFeriados, "V_FERIADOS", nullptr},
        {edHorasIntraJorn, "HORASINTRAJORN", nullptr},
        {edVIntraJornada, "V_INTRAJORNADA", nullptr},
        {edHorasExtrasQt, "HORASEXTRASQT", nullptr},
        {edVHorasExtras, "V_HORASEXTRAS", nullptr},
        {edHoraExtra, "HORAEXTRA", nullptr},
        {edAdicionais, "ADICIONAIS", nullptr},
        {edVRVNonaHora, "V_RVNONAHORA", nullptr},
        {edVRVFeriados, "V_RVFERIADOS", nullptr},
        {edVDSR, "V_DSR", nullptr},
        {edTotalSalario, "TOTALSALARIO", nullptr},
        {edTotalFuncao, "TOTALFUNCAO", nullptr},
        {edBoolContaRefeicao, "BOOLCONTAREFEICAO", nullptr},
        {edBoolContaTransp, "BOOLCONTATRANSP", nullptr},
        {edObservacao, "OBSERVACAO", nullptr}};
    for (const auto &[LpControle, LsCampo, LsMostra] : LaLigacoes)
        dsEdicao->Liga(LpControle, QLatin1String(LsCampo), LsMostra ? QLatin1String(LsMostra) : QString());

    connect(edHrInicio, &QTimeEdit::timeChanged, this, [this] { EscreveHora(edHrInicio, "HRINICIO"); });
    connect(edHrTermino, &QTimeEdit::timeChanged, this, [this] { EscreveHora(edHrTermino, "HRTERMINO"); });
    // Compares with the remembered choice, since the signal may come without a real change. The
    // new value is stored before the recalculation, so that the row handler in _preparaTela no
    // longer sees a pending choice.
    connect(edCodFuncao, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        if (edCodFuncao->EditValue() == FvFuncao)
            return;
        FvFuncao = edCodFuncao->EditValue();
        // Clearing the function recalculates without applying a list row, so the values the former
        // function brought are not replaced by those of an empty one.
        Recalcula(!FvFuncao.isNull(), false);
    });
    connect(edCodEscala, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        if (edCodEscala->EditValue() == FvEscala)
            return;
        // Same scheme as for the function, but it is the scale's values that are applied.
        FvEscala = edCodEscala->EditValue();
        Recalcula(false, !FvEscala.isNull());
    });
    // Only the agreement's standard functions, or all of them: the list is read again and the
    // chosen function cleared.
    connect(edPadraoSind, &QComboBox::currentIndexChanged, this, [this] {
        // _preparaTela sets this choice itself while FbPreparado is false; without the test,
        // opening the form would clear the function stored in the row.
        if (!FbPreparado || !EmEdicao())
            return;
        edCodFuncao->AplicaSQL(SQLFuncoes());
        edCodFuncao->SetEditValue(QVariant());
    });
    // Checked when the editor is left, not at each digit: on the way to 1500 the value passes
    // through 1, 15 and 150, and each would raise the warning.
    connect(edSalario, &QAbstractSpinBox::editingFinished, this, [this] { VerificaSalario(); });
    connect(edConsAmbContam, &QComboBox::currentIndexChanged, this, [this] { AtualizaInsalubridade(); });
}

// Hands over the sheet's data and must be called before the form is prepared. A piFormaQuadro of
// 93 makes the program calculate the pay; another value leaves the pay to the template in
// FsModelo.
void TFPROP_Planilhas_EditaQuadro::DefinePlanilha(const QVariant &pvCodSindicato, int piFormaQuadro,
                                                  const TkvQuadroPlanilha &pPlanilha)
{
    FvCodSindicato = pvCodSindicato;
    FbModoCalculado = piFormaQuadro == 93;
    FPlanilha = pPlanilha;
}

TkvOracleDataSet *TFPROP_Planilhas_EditaQuadro::Dados() const { return dsEdicao->DataSet(); }

// Requires both a dataset open for writing and an action of including or editing, so that viewing
// or deleting a row does not recalculate it.
bool TFPROP_Planilhas_EditaQuadro::EmEdicao() const
{
    TkvOracleDataSet *D = Dados();
    return D && (D->State() == dsInsert || D->State() == dsEdit)
           && (TipoAcao() == tacIncluir || TipoAcao() == tacEditar);
}

// Builds the function list for the sheet's agreement. Without an agreement the comparison is with
// NULL, which matches no row, so the list comes back empty.
QString TFPROP_Planilhas_EditaQuadro::SQLFuncoes() const
{
    // Both values are numbers of the program's own (the sheet's agreement, the yes/no choice).
    const QString LsSindicato = FvCodSindicato.isNull() ? QStringLiteral("NULL") : QString::number(FvCodSindicato.toLongLong());
    // With agreement 12 and choice 1 the condition reads CodSindicato = 12 AND (v_consSindicato =
    // 1 OR 1 = 0), the standard functions only. With choice 0 its second half becomes 0 = 0 and
    // every function of the agreement passes.
    const QString LsPadrao = FvCodSindicato.isNull() ? QStringLiteral("NULL") : QString::number(edPadraoSind->Valor().toInt());
    return QStringLiteral("SELECT CodFuncao AS Codigo, NomeFuncao AS \"MOST_Função\", SalarioBase, Insalubridade, "
                          "Periculosidade, PERCGRATIFICACAO, HorasSemanais, PercHoraExtra, PisoSalarialPadrao, "
                          "ADICNOTURNO_INICIO, ADICNOTURNO_FIM, ADICNOTURNO_PERC, boolAdicNoturnoExtendido, "
                          "boolpericulosidade_rv, boolAdicNoturnoReduzida FROM vw_rhu_sindicatofuncaoescolha "
                          "WHERE CodSindicato = %1 AND (v_consSindicato = %2 OR %2 = 0) ORDER BY 2")
        .arg(LsSindicato, LsPadrao);
}

// Returns the selected list row as a map with upper-case names, the form in which kvCalculoQuadro
// and kvQuadroModelo receive it. If the list's query is not open the map is empty, and reading a
// key from it gives a null value.
QVariantMap TFPROP_Planilhas_EditaQuadro::LinhaDaLista(TkvComboBoxLookup *poLista)
{
    QVariantMap L;
    if (TkvOracleDataSet *LpLista = poLista->DataSetPesquisa(); LpLista && LpLista->Active())
        for (const QString &LsCampo : LpLista->FieldNames())
            L.insert(LsCampo.toUpper(), poLista->conteudoVariant(LsCampo));
    return L;
}

// Prepares the form for the current row. The order matters: lists, template and minimum wage come
// first, then the base class, then the working values that are not stored in the row, and last the
// first calculation. Without a dataset it stops halfway and FbPreparado stays false, which keeps
// the handlers idle.
void TFPROP_Planilhas_EditaQuadro::_preparaTela()
{
    FbPreparado = false;
    const bool LbInclui = TipoAcao() == tacIncluir;
    // A new row starts with the standard functions. For an existing row the filter is off, since
    // its function may lie outside the standard ones and must still be found in the list.
    edPadraoSind->SetValor(LbInclui ? 1 : 0);
    edPadraoSind->setVisible(LbInclui);
    // Hiding the control leaves its caption visible, so the caption is looked up through the form
    // layout that holds both.
    if (QWidget *LpRotulo = qobject_cast<QFormLayout *>(edPadraoSind->parentWidget()->layout())
                                ? qobject_cast<QFormLayout *>(edPadraoSind->parentWidget()->layout())->labelForField(edPadraoSind)
                                : nullptr)
        LpRotulo->setVisible(LbInclui);
    edCodFuncao->AplicaSQL(SQLFuncoes());
    // The template and the pay group exclude each other as inputs: with the template the pay group
    // stays visible for its results but is disabled.
    grMemoria->setVisible(!FbModoCalculado);
    grRemuneracao->setEnabled(FbModoCalculado);
    try {
        // A template that cannot be read is replaced by an empty one after the warning. The form
        // then still opens, and Recalcula updates the hours without touching the pay.
        FCalculo.Define(FbModoCalculado ? QByteArray() : FsModelo);
    } catch (const EkvErroPlanilha &E) {
        FCalculo.Define(QByteArray());
        TFkvMensagem::Aviso(windowTitle(), QString(),
                            QStringLiteral("O modelo de cálculo do quadro não pôde ser lido: %1").arg(QString::fromUtf8(E.what())));
    }
    edMemoria->Define(&FCalculo);
    // Locked until the row's state is known; the lock is lifted further down if the row is being
    // edited.
    edMemoria->SetSomenteLeitura(true);
    try {
        // The wage goes to two uses: the check in VerificaSalario and, through FPlanilha, the pay
        // calculation or the template's inputs.
        FrSalarioMinimo = TkvDecimal::DeValor(TPkgrhu(FpSessao).Salariominimoatual());
    } catch (const std::exception &) {
        FrSalarioMinimo = TkvDecimal();  // no minimum wage: nothing is refused
    }
    FPlanilha.SalarioMinimo = FrSalarioMinimo;
    T_FormCadastro::_preparaTela();

    TkvOracleDataSet *D = Dados();
    if (!D)
        return;
    // This method can run more than once. Dropping the former connection keeps a single change
    // from being handled twice, or a former dataset from still being heard.
    disconnect(FLigacaoLinha);
    FLigacaoLinha = connect(D, &TkvOracleDataSet::LinhaMudou, this, [this] {
        MostraHoras();
        // A new function or scale is being chosen: its own handler recalculates, once.
        const auto Outro = [](const QVariant &pvA, const QVariant &pvB) {
            return pvA.isNull() != pvB.isNull() || pvA.toString() != pvB.toString();
        };
        if (Outro(edCodFuncao->EditValue(), FvFuncao) || Outro(edCodEscala->EditValue(), FvEscala))
            return;
        // Recalcula writes to the row and so can raise this same signal again; FbCalculando makes
        // the nested call return at once.
        Recalcula();
    });
    MostraHoras();
    // Remembered before handlers are released, so that the stored function and scale do not pass
    // for new choices and replace values the user had adjusted in the row.
    FvFuncao = D->FieldByName(QStringLiteral("CODFUNCAO")).Value();
    FvEscala = D->FieldByName(QStringLiteral("CODESCALA")).Value();
    // The working values the row does not store: the chosen function's weekly hours and the
    // chosen scale's days and overtime kind; then hours and pay.
    QVariantMap LmTrabalho;
    // Only the weekly hours are taken from the function. Applying its whole list row would replace
    // the salary and percentages stored with this row.
    if (!FvFuncao.isNull())
        LmTrabalho.insert(QStringLiteral("HORASSEMANAIS"), LinhaDaLista(edCodFuncao).value(QStringLiteral("HORASSEMANAIS")));
    FQuadro = kvCalculoQuadro::DeCampos(LmTrabalho);
    if (!FvEscala.isNull()) {
        const QVariantMap LmEscala = LinhaDaLista(edCodEscala);
        FQuadro.DiasUteisSemana = TkvDecimal::DeValor(LmEscala.value(QStringLiteral("DIASUTEISSEMANA")));
        FQuadro.DiasUteisMes = TkvDecimal::DeValor(LmEscala.value(QStringLiteral("DIASUTEISMES")));
        FQuadro.consTipoCalc = TkvDecimal::DeValor(LmEscala.value(QStringLiteral("CONSTIPOCALC")));
    }
    // Must come before the calls below, as Recalcula returns at once while this is false.
    FbPreparado = true;
    edMemoria->SetSomenteLeitura(!EmEdicao());
    AtualizaInsalubridade();
    Recalcula();
}

// The time editors and the agreement choice are not bound to the dataset, so their locking has to
// be done here, by action and read-only state.
void TFPROP_Planilhas_EditaQuadro::PreparaCampos()
{
    const bool LbEdita = !SomenteLeitura() && TipoAcao() != tacExcluir;
    for (QTimeEdit *LpHora : {edHrInicio, edHrTermino})
        LpHora->setReadOnly(!LbEdita);
    edPadraoSind->setEnabled(LbEdita);
}

// Carries the row's times to the two editors. The conversion goes through DeCampos so that the
// screen shows the times exactly as the calculation reads them.
void TFPROP_Planilhas_EditaQuadro::MostraHoras()
{
    TkvOracleDataSet *D = Dados();
    if (!D || !D->Active())
        return;
    const TkvQuadro L = kvCalculoQuadro::DeCampos({{QStringLiteral("HRINICIO"), D->FieldByName(QStringLiteral("HRINICIO")).Value()},
                                                   {QStringLiteral("HRTERMINO"), D->FieldByName(QStringLiteral("HRTERMINO")).Value()}});
    // Setting an editor fires timeChanged, and EscreveHora would write the shown time back. With
    // the flag raised a null hour can be shown as 00:00 while the field stays null.
    FbMostrandoHora = true;
    const auto LFim = qScopeGuard([this] { FbMostrandoHora = false; });
    if (L.HrInicio != edHrInicio->time())
        edHrInicio->setTime(L.HrInicio.isValid() ? L.HrInicio : QTime(0, 0));
    if (L.HrTermino != edHrTermino->time())
        edHrTermino->setTime(L.HrTermino.isValid() ? L.HrTermino : QTime(0, 0));
}

// The opposite way of MostraHoras: writes a time typed by the user into the row, which then
// triggers the recalculation through the row's change signal.
void TFPROP_Planilhas_EditaQuadro::EscreveHora(QTimeEdit *poEdit, const char *psCampo)
{
    if (FbMostrandoHora || !EmEdicao())
        return;
    Dados()->FieldByName(QLatin1String(psCampo)).SetValue(QDateTime(CdDiaHora, poEdit->time()));
}

// Rebuilds the calculation from the row and writes the differences back. pbFuncao and pbEscala say
// that a function or scale has just been chosen, so its list values are to be applied first; a
// plain change in the row leaves both false.
void TFPROP_Planilhas_EditaQuadro::Recalcula(bool pbFuncao, bool pbEscala)
{
    TkvOracleDataSet *D = Dados();
    if (FbCalculando || !FbPreparado || !EmEdicao())
        return;
    FbCalculando = true;
    const auto LFim = qScopeGuard([this] { FbCalculando = false; });

    // The working values stay from the last calculation; the row's own fields overlay them.
    QVariantMap LmLinha = kvCalculoQuadro::ParaCampos(FQuadro);
    // A row field overrides the working value of the same name. What the row does not have, such
    // as the scale's days, survives from FQuadro.
    for (const QString &LsCampo : D->FieldNames())
        LmLinha.insert(LsCampo.toUpper(), D->FieldByName(LsCampo).Value());
    TkvQuadro L = kvCalculoQuadro::DeCampos(LmLinha);
    if (pbFuncao)
        kvCalculoQuadro::AplicaFuncao(L, LinhaDaLista(edCodFuncao));
    if (pbEscala)
        kvCalculoQuadro::AplicaEscala(L, LinhaDaLista(edCodEscala));
    // Hours come after function and scale, which supply their inputs, and before the pay or the
    // template, which receive the finished hours in L.
    kvCalculoQuadro::CalculaHoras(L);
    if (FbModoCalculado)
        kvCalculoQuadro::CalculaRemuneracao(L, FPlanilha);
    // Priced by the template: when it cannot be recalculated nothing of the row changes.
    else if (!FCalculo.Vazia() && !CalculaModelo(L))
        return;
    // Stored only once the calculation has gone through, so a failing template leaves the previous
    // working values for the next attempt.
    FQuadro = L;

    const QVariantMap LmNovo = kvCalculoQuadro::ParaCampos(L);
    const QStringList &LaCalculados = kvCalculoQuadro::CamposCalculados();
    for (auto It = LmNovo.cbegin(); It != LmNovo.cend(); ++It) {
        // Start and end are inputs of this calculation. They are written by EscreveHora or read
        // from the template, not returned from here.
        if (It.key() == QLatin1String("HRINICIO") || It.key() == QLatin1String("HRTERMINO"))
            continue;
        // Priced by the template: the pay stays as it is; only the hours and the defaults move.
        if (!FbModoCalculado && LaCalculados.contains(It.key()) && !CaCamposHoras.contains(It.key()))
            continue;
        // Working values without a column in the row are passed over; they live on in FQuadro.
        TkvCampo *LpCampo = D->FindField(It.key());
        if (!LpCampo)
            continue;
        const QVariant LvAtual = LpCampo->Value();
        // An empty field is filled if it is a calculated one or if a function or scale was just
        // chosen, so a typed field the user left empty does not gain a value from a plain
        // recalculation. A filled field changes when the new value is null or differs as a number:
        // 1500 and 1500.00 count as equal and cause no write.
        const bool LbMuda = LvAtual.isNull() ? !It.value().isNull() && (LaCalculados.contains(It.key()) || pbFuncao || pbEscala)
                                             : It.value().isNull() || TkvDecimal::DeValor(LvAtual) != TkvDecimal::DeValor(It.value());
        if (LbMuda)
            LpCampo->SetValue(It.value());
    }
    // Salary plus gratification has no bound field, so its editor is set directly from the result.
    edVSalGrat->setValue(L.V_SalGrat.Texto().toDouble());
    // The template already holds the new inputs; its results are read after the hours were
    // written, so where both give a field the template's value stands.
    if (!FbModoCalculado && !FCalculo.Vazia())
        LeResultadosModelo();
}

// Writes the row's values and the chosen function and scale into the template's named cells. On
// failure it warns and returns false, and Recalcula then leaves the row as it was.
bool TFPROP_Planilhas_EditaQuadro::CalculaModelo(const TkvQuadro &pQuadro)
{
    // With nothing chosen an empty map is passed, so that the template does not receive whatever
    // row the list happens to stand on.
    const QVariantMap LmFuncao = edCodFuncao->EditValue().isNull() ? QVariantMap() : LinhaDaLista(edCodFuncao);
    const QVariantMap LmEscala = edCodEscala->EditValue().isNull() ? QVariantMap() : LinhaDaLista(edCodEscala);
    try {
        FCalculo.EscreveNomes(kvQuadroModelo::Entradas(pQuadro, LmFuncao, LmEscala, FPlanilha));
    } catch (const EkvErroPlanilha &E) {
        TFkvMensagem::Aviso(windowTitle(), QString(), QString::fromUtf8(E.what()));
        return false;
    }
    edMemoria->Atualiza();
    return true;
}

// Copies the template's results into the row, writing only what changed. Both callers hold
// FbCalculando raised, which is required: each write can signal a row change and would otherwise
// start another recalculation.
void TFPROP_Planilhas_EditaQuadro::LeResultadosModelo()
{
    TkvOracleDataSet *D = Dados();
    const QVariantMap LmResultados = kvQuadroModelo::Resultados(FCalculo);
    for (auto It = LmResultados.cbegin(); It != LmResultados.cend(); ++It) {
        TkvCampo *LpCampo = D->FindField(It.key());
        if (!LpCampo)
            continue;
        const QVariant LvAtual = LpCampo->Value();
        const bool LbHora = It.value().typeId() == QMetaType::QDateTime;
        // Times are compared by time of day, so a result of 07:00 equals a stored 07:00 on another
        // date and causes no write. Other values are compared as decimals, and a null field is
        // always filled.
        const bool LbMuda = LbHora ? LvAtual.toDateTime().time() != It.value().toDateTime().time() || LvAtual.isNull()
                                   : LvAtual.isNull() || TkvDecimal::DeValor(LvAtual) != TkvDecimal::DeValor(It.value());
        if (LbMuda)
            LpCampo->SetValue(It.value());
    }
    // The same unbound editor as in Recalcula, this time filled with the template's figure.
    edVSalGrat->setValue(LmResultados.value(QStringLiteral("V_SALGRAT")).toDouble());
    // The results may include start and end times, and their editors do not follow the row by
    // themselves.
    MostraHoras();
}

// Warns when the salary lies below the minimum wage in proportion to the row's workload, and
// returns the cursor to the field. The value typed stays in the row; a salary equal to the minimum
// passes.
void TFPROP_Planilhas_EditaQuadro::VerificaSalario()
{
    // A zero wage means it could not be obtained, so there is nothing to compare with.
    if (!EmEdicao() || FrSalarioMinimo == TkvDecimal())
        return;
    const TkvDecimal LMinimo = kvCalculoQuadro::SalarioMinimoProporcional(
        FrSalarioMinimo, TkvDecimal::DeValor(Dados()->FieldByName(QStringLiteral("CARGAHORARIA")).Value()));
    if (TkvDecimal::DeValor(Dados()->FieldByName(QStringLiteral("SALARIO")).Value()) < LMinimo) {
        TFkvMensagem::Aviso(windowTitle(), QString(), QString::fromUtf8(kvCalculoQuadro::CsSalarioInferior));
        edSalario->setFocus();
    }
}

// With the contaminated environment choice at 1 the percentage cannot be picked by hand; any other
// choice, or none, leaves it open. The percentage already in the row is not changed here.
void TFPROP_Planilhas_EditaQuadro::AtualizaInsalubridade()
{
    edPercInsalubridade->setEnabled(edConsAmbContam->Valor() != QVariant(1));
}
