// The small forms of the lawsuit's lists: claimant, settlement, hearing, phase, witness,
// co-liable cost centre and report answer.
#include "JTR_Processo.h"

#include "JTR_Regras.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace {

// Builds a text field that turns what the user types into capitals. The handler hangs on
// textEdited, which Qt raises for typing but not for setText, so the setText inside it does not
// call it again. For the same reason a value put in by the program is not converted here: code
// that needs capitals must convert it before setting it.
TkvTextEdit *Maiusculas(const char *psNome, int piTamanho, bool pbPodeVazio = true)
{
    TkvTextEdit *LpTexto = kvEmpresaControles::Texto(psNome, piTamanho, pbPodeVazio);
    QObject::connect(LpTexto, &QLineEdit::textEdited, LpTexto, [LpTexto](const QString &psTexto) {
        // setText sends the cursor to the end of the text. The position is kept and put back so
        // that a letter typed in the middle of a word does not throw the user to the end of the
        // field.
        const int LiCursor = LpTexto->cursorPosition();
        LpTexto->setText(psTexto.toUpper());
        LpTexto->setCursorPosition(LiCursor);
    });
    return LpTexto;
}

// A list read at once on the lawsuit module's connection (the application's without one).
TkvComboBoxLookup *Lista(const char *psNome, const QString &psSQL)
{
    // The queries passed in name their columns Codigo, the value kept, and Descricao, the text
    // shown. Further columns take an alias starting with DESC_ and can be read for the chosen row
    // through ConteudoString.
    TdmJTR_Processo *LpModulo = TdmJTR_Processo::Atual();
    TkvComboBoxLookup *LpLista = kvNovoLookup(psSQL, LpModulo ? LpModulo->QPesquisa->Session() : nullptr);
    LpLista->setObjectName(QLatin1String(psNome));
    LpLista->setMinimumWidth(260);
    return LpLista;
}

// A null dataset counts as inactive, so the tests for edit or insert below simply fail and nothing
// is written.
TkvEstadoDataSet Estado(TkvOracleDataSet *poDados) { return poDados ? poDados->State() : dsInactive; }

}  // namespace

// Builds the claimant form in two parts: the item number and the employee list at the top, and the
// claimant's own data in a group box. The separate box lets ProcedimentosIniciais open or close
// all those fields with one call, while the employee list stays outside it.
TFJRD_Trab_Reclamante::TFJRD_Trab_Reclamante(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edItem(kvEmpresaControles::Texto("edItem", 0, true))
    // The system's own employees: active, on leave, dismissed and in dismissal.
    , edFuncionario(Lista("edFuncionario", QStringLiteral("SELECT f.CodFuncionario AS Codigo, f.V_Nome AS Descricao, "
                                                          "f.V_RE AS \"DESC_RE\", f.V_Funcao AS \"DESC_Função\" "
                                                          "FROM vw_rhu_funcionario f WHERE f.ConsSituacao IN (90, 91, 92, 94) "
                                                          "ORDER BY 2")))
    , grpDados(new QGroupBox(QStringLiteral("Dados do reclamante")))
    , edRE(kvEmpresaControles::Texto("edRE", 20, true))
    , edNome(Maiusculas("edNome", 200, false))
    , edFuncao(Maiusculas("edFuncao", 100))
    , edMotivo(Maiusculas("edMotivo", 200))
    , edDtAdmissao(kvEmpresaControles::Data("edDtAdmissao", true))
    , edDtBaixa(kvEmpresaControles::Data("edDtBaixa", true))
    , edDtNascimento(kvEmpresaControles::Data("edDtNascimento", true))
    , edSalario(new TkvCurrencyEditDB)
    , edSexo(Lista("edSexo", QStringLiteral("SELECT 1 AS Codigo, 'Masculino' AS Descricao UNION ALL "
                                            "SELECT 2, 'Feminino' ORDER BY 1")))
    , edVinculo(Lista("edVinculo", QStringLiteral("SELECT 1 AS Codigo, 'Pessoa Física' AS Descricao UNION ALL "
                                                  "SELECT 0, 'Pessoa Jurídica' ORDER BY 1 DESC")))
    , edIdade(kvEmpresaControles::Texto("edIdade", 0, true))
{
    setObjectName(QStringLiteral("FJRD_Trab_Reclamante"));
    setWindowTitle(QStringLiteral("Detalhes do Reclamante"));
    SetNomeObjeto(QStringLiteral("Reclamante"));
    edItem->setReadOnly(true);
    edIdade->setReadOnly(true);
    edSalario->setObjectName(QStringLiteral("edSalario"));
    edSalario->setRange(0, 9999999.99);
    // Each entry gives the caption, the control, its object name and the field it is bound to;
    // lookups add a second field for the text that goes with the code. For the employee list that
    // second field is NOME, the same one edNome is bound to further down.
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Item:"), edItem, "edItem", "NUMRECLAMANTE"},
                     {QStringLiteral("Funcionário:"), edFuncionario, "edFuncionario", "CODFUNCIONARIO", "NOME"}});
    LayoutDados()->addRow(grpDados);
    kvAdicionaItens(new QFormLayout(grpDados), dsTemp,
                    {{QStringLiteral("RE:"), edRE, "edRE", "RE"},
                     {QStringLiteral("Nome:"), edNome, "edNome", "NOME"},
                     {QStringLiteral("Dt.Admissão:"), edDtAdmissao, "edDtAdmissao", "DTADMISSAO"},
                     {QStringLiteral("Dt.Baixa:"), edDtBaixa, "edDtBaixa", "DTBAIXA"},
                     {QStringLiteral("Função:"), edFuncao, "edFuncao", "FUNCAO"},
                     {QStringLiteral("Salário:"), edSalario, "edSalario", "SALARIO"},
                     {QStringLiteral("Sexo"), edSexo, "edSexo", "CONSSEXO", "SEXO"},
                     {QStringLiteral("Vínculo"), edVinculo, "edVinculo", "CONSPESSOAFISICA", "PESSOAFISICA"},
                     {QStringLiteral("Dt.Nascimento:"), edDtNascimento, "edDtNascimento", "DTNASCIMENTO"},
                     {QStringLiteral("Idade:"), edIdade, "edIdade", "V_IDADE"},
                     {QStringLiteral("Motivo do Desligamento:"), edMotivo, "edMotivo", "MOTIVOBAIXA"}});
    // Linked last, when the fields that the handler fills have been built and bound.
    connect(edFuncionario, &TkvComboBoxLookupComum::ValorMudou, this, &TFJRD_Trab_Reclamante::FuncionarioMudou);
}

// The group is open only while the record has no employee code; without a dataset it is closed as
// well. The choice is made once, when the form starts: picking an employee afterwards fills fields
// through FuncionarioMudou but does not close the group.
void TFJRD_Trab_Reclamante::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    // A claimant taken from the employees keeps the employment record's data.
    grpDados->setEnabled(FDataSet && FDataSet->FieldByName(QStringLiteral("CODFUNCIONARIO")).IsNull());
}

// Copies the number, name and job of the chosen employee over whatever those three fields held.
// Dates, salary and the other fields are left as they are.
void TFJRD_Trab_Reclamante::FuncionarioMudou()
{
    // Clearing the employee keeps the data already filled in, and a record shown for deletion must
    // not have its fields changed.
    if (edFuncionario->EditValue().isNull() || Acao() == tacExcluir)
        return;
    edRE->setText(edFuncionario->ConteudoString(QStringLiteral("DESC_RE")));
    // The name comes from the text the list shows, the Descricao column; the number and the job
    // come from its extra columns.
    edNome->setText(edFuncionario->Texto());
    // The column name must match the alias in the constructor's query, accents included. Changing
    // one means changing the other.
    edFuncao->setText(edFuncionario->ConteudoString(QStringLiteral("DESC_Função")));
}

// Builds the settlement form in two blocks. Type, dates, amounts, supplier and payee go inside
// grpPrincipal, which ProcedimentosIniciais locks once a payable title exists; the bank details
// and the return date go straight into the form's own layout and are not touched by that lock.
TFJRD_Trab_CadastroIncluiQuitacao::TFJRD_Trab_CadastroIncluiQuitacao(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , grpPrincipal(new QWidget)
    , edTipo(Lista("edTipo", QStringLiteral("SELECT CodQuitacao AS Codigo, NomeQuitacao AS Descricao "
                                            "FROM vw_jrt_tipoquitacao ORDER BY Descricao")))
    , edDtPagamento(kvEmpresaControles::Data("edDtPagamento", false))
    , edParcelas(new QSpinBox)
    , edIntervalo(new QSpinBox)
    , edTrabalhista(new TkvCurrencyEditDB)
    , edRescisorio(new TkvCurrencyEditDB)
    , edDescricao(Maiusculas("edDescricao", 200))
    , edNominal(Maiusculas("edNominal", 200))
    , edCNPJ(kvEmpresaControles::Texto("edCNPJ", 20, true))
    , edBanco(kvEmpresaControles::Texto("edBanco", 5, true))
    , edAgencia(kvEmpresaControles::Texto("edAgencia", 5, true))
    , edAgenciaDig(kvEmpresaControles::Texto("edAgenciaDig", 2, true))
    , edConta(kvEmpresaControles::Texto("edConta", 15, true))
    , edContaDig(kvEmpresaControles::Texto("edContaDig", 2, true))
    , edFornecedor(Lista("edFornecedor", QStringLiteral("SELECT c.CodFornecedor AS Codigo, c.V_Nome AS Descricao "
                                                        "FROM vw_glb_fornecedor c ORDER BY V_Nome")))
    , edTipoConta(Lista("edTipoConta", QStringLiteral("SELECT 1 AS Codigo, 'Conta Corrente' AS Descricao UNION ALL "
                                                      "SELECT 2, 'Poupança' ORDER BY 1")))
    , edObservacao(new TkvMemo)
    , edDevolucao(kvEmpresaControles::Data("edDevolucao", true))
{
    setObjectName(QStringLiteral("FJRD_Trab_CadastroIncluiQuitacao"));
    setWindowTitle(QStringLiteral("Inclusão de Quitação de Processo"));
    SetNomeObjeto(QStringLiteral("Quitação"));
    edParcelas->setObjectName(QStringLiteral("edParcelas"));
    // The spin box itself keeps the count between 1 and 99, so zero instalments cannot be entered.
    // The interval is held between 1 and 45 in the same way, which leaves room for the usual 30.
    edParcelas->setRange(1, 99);
    edIntervalo->setObjectName(QStringLiteral("edIntervalo"));
    edIntervalo->setRange(1, 45);
    edTrabalhista->setObjectName(QStringLiteral("edTrabalhista"));
    edRescisorio->setObjectName(QStringLiteral("edRescisorio"));
    for (TkvCurrencyEditDB *LpValor : {edTrabalhista, edRescisorio})
        LpValor->setRange(0, 999999999.99);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setFixedHeight(54);
    // The inner form has its own layout with no margins, so that its rows do not stand further in
    // than the ones added below it.
    auto *LpPrincipal = new QFormLayout(grpPrincipal);
    LpPrincipal->setContentsMargins(0, 0, 0, 0);
    kvAdicionaItens(LpPrincipal, dsTemp,
                    {{QStringLiteral("Tipo da quitação:"), edTipo, "edTipo", "CODQUITACAO", "V_NOMEQUITACAO"},
                     {QStringLiteral("Dt. Primeiro Vencimento:"), edDtPagamento, "edDtPagamento", "DTPAGAMENTO"},
                     {QStringLiteral("Parcelas:"), edParcelas, "edParcelas", "V_PARCELAS"},
                     {QStringLiteral("Intervalo:"), edIntervalo, "edIntervalo", "V_INTERVALO"},
                     {QStringLiteral("Valor Trabalhista:"), edTrabalhista, "edTrabalhista", "VALORTRABALHISTA"},
                     {QStringLiteral("Valor Rescisório:"), edRescisorio, "edRescisorio", "VALORRESCISORIO"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Fornecedor:"), edFornecedor, "edFornecedor", "CODFORNECEDOR", "V_FORNECEDOR"},
                     {QStringLiteral("Nominal:"), edNominal, "edNominal", "NOMINAL"},
                     {QStringLiteral("Observação:"), edObservacao, "edObservacao", "OBSERVACAO"}});
    LayoutDados()->addRow(grpPrincipal);
    // These rows must stay out of grpPrincipal: a disabled parent disables all its children, and
    // the deposit data would then be locked together with the title's.
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("CNPJ:"), edCNPJ, "edCNPJ", "CNPJCPF"},
                     {QStringLiteral("Banco:"), edBanco, "edBanco", "DEPBANCO"},
                     {QStringLiteral("Agência:"), edAgencia, "edAgencia", "DEPAGENCIA"},
                     {QStringLiteral("Dígito:"), edAgenciaDig, "edAgenciaDig", "DEPAGENCIADIG"},
                     {QStringLiteral("Número da Conta:"), edConta, "edConta", "DEPCONTACORRENTE"},
                     {QStringLiteral("Dígito:"), edContaDig, "edContaDig", "DEPCONTADIG"},
                     {QStringLiteral("Tipo da Conta:"), edTipoConta, "edTipoConta", "DEPTIPOCONTA", "V_TIPOCONTA"},
                     {QStringLiteral("Devolução em:"), edDevolucao, "edDevolucao", "DTDEVDEPOSITO"}});
    // The interval makes sense only between instalments: with 1 the field is closed, with 2 or
    // more it opens. The signal comes only when the number changes, so ProcedimentosIniciais sets
    // the starting state itself.
    connect(edParcelas, &QSpinBox::valueChanged, this,
            [this](int piParcelas) { edIntervalo->setEnabled(kvJtrRegras::IntervaloHabilitado(piParcelas)); });
    // The supplier's payment data fill the payee's.
    connect(edFornecedor, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        // Only the supplier's name is copied, and only into an empty payee, so a name already
        // there survives a change of supplier. It is put in capitals here because setText does not
        // raise the signal that Maiusculas relies on.
        if (!edFornecedor->EditValue().isNull() && edNominal->text().isEmpty())
            edNominal->setText(edFornecedor->Texto().toUpper());
    });
}

// Decides what can be changed for the action in hand: a new settlement is fully open, an existing
// one only while CODTITULO is null. Without a dataset, anything but an inclusion is locked.
void TFJRD_Trab_CadastroIncluiQuitacao::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    const bool LbInclui = Acao() == tacIncluir;
    // Once a payable title exists, its substance is the title's. Disabled once the values
    // are shown: a disabled lookup would not read the text of its value.
    const bool LbLivre = LbInclui || (FDataSet && FDataSet->FieldByName(QStringLiteral("CODTITULO")).IsNull());
    // Opened first in every case, so that the lookups inside are enabled while their values are
    // being shown, even if an earlier run had locked the group.
    grpPrincipal->setEnabled(true);
    // The queued call waits until control is back in the event loop, after the work under way has
    // finished. LbLivre is captured by value because this method has returned by then, and passing
    // the form as context drops the call if the form is destroyed first.
    QMetaObject::invokeMethod(this, [this, LbLivre] { grpPrincipal->setEnabled(LbLivre); }, Qt::QueuedConnection);
    // The number of instalments and the interval are asked only when a settlement is included; on
    // the other actions both rows are hidden.
    kvMostraItem(edParcelas, LbInclui);
    kvMostraItem(edIntervalo, LbInclui);
    // Needed even when the count did not change, since the spin box then gives no signal. A count
    // of 1 leaves the interval closed from the start.
    edIntervalo->setEnabled(kvJtrRegras::IntervaloHabilitado(edParcelas->value()));
    // The return date belongs to a settlement that already exists, so its row is shown in editing
    // only.
    kvMostraItem(edDevolucao, Acao() == tacEditar);
}

// The interval is set before the base method runs, so that it is already in the record when that
// method saves. With 1 instalment V_INTERVALO receives 30; with 3 nothing is set here. An existing
// settlement is not touched either, as the state must be insert.
bool TFJRD_Trab_CadastroIncluiQuitacao::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    // With one instalment the interval asked is the usual one.
    if (FDataSet && Estado(FDataSet) == dsInsert && edParcelas->value() <= 1)
        FDataSet->FieldByName(QStringLiteral("V_INTERVALO")).SetValue(kvJtrRegras::CiIntervaloPadrao);
    return TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}

// Builds the hearing form. The date and time control is added to the layout by hand instead of
// through kvAdicionaItens, so it is bound to no field: ProcedimentosIniciais brings its value in
// and GravaDataSet takes it out. The other three fields go through the binding.
TFJRD_Trab_CadastroPrazo::TFJRD_Trab_CadastroPrazo(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edDhAudiencia(new QDateTimeEdit)
    , edAssunto(Lista("edAssunto", QStringLiteral("SELECT CodTipoAudiencia AS Codigo, NomeTipoAudiencia AS Descricao "
                                                  "FROM vw_jrt_tipoaudiencia ORDER BY Descricao")))
    , edDescricao(Maiusculas("edDescricao", 2000))
    , edStatus(Lista("edStatus", QStringLiteral("SELECT CodStatus AS Codigo, NomeStatus AS Descricao FROM vw_jrt_status "
                                                "ORDER BY Descricao")))
{
    setObjectName(QStringLiteral("FJRD_Trab_CadastroPrazo"));
    setWindowTitle(QStringLiteral("Edição de Prazo do Processo"));
    SetNomeObjeto(QStringLiteral("Prazos"));
    edDhAudiencia->setObjectName(QStringLiteral("edDhAudiencia"));
    edDhAudiencia->setCalendarPopup(true);
    edDhAudiencia->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    LayoutDados()->addRow(QStringLiteral("Data e Hora da Audiência:"), edDhAudiencia);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Assunto:"), edAssunto, "edAssunto", "CODTIPOAUDIENCIA", "NOMETIPOAUDIENCIA"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Status:"), edStatus, "edStatus", "CODSTATUS", "NOMESTATUS"}});
}

void TFJRD_Trab_CadastroPrazo::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    const QDateTime LdHora = FDataSet ? FDataSet->FieldByName(QStringLiteral("DHAUDIENCIA")).AsDateTime() : QDateTime();
    // Without a dataset or a valid stored time the form proposes today at 09:00. That proposal is
    // what gets saved if the user leaves it alone.
    edDhAudiencia->setDateTime(LdHora.isValid() ? LdHora : QDateTime(QDate::currentDate(), QTime(9, 0)));
    // The control is outside the bound list, so its lock for a deletion is set here.
    edDhAudiencia->setEnabled(Acao() != tacExcluir);
}

// The value is copied before the base method saves, and only while the record is being edited or
// inserted. On a deletion the field is left alone.
bool TFJRD_Trab_CadastroPrazo::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    // The date and time: the binder knows dates only.
    if (FDataSet && (Estado(FDataSet) == dsEdit || Estado(FDataSet) == dsInsert))
        FDataSet->FieldByName(QStringLiteral("DHAUDIENCIA")).SetValue(edDhAudiencia->dateTime());
    return TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}

// Builds the phase form from two bound fields. The description must be filled in here, unlike the
// one of a hearing, which may stay empty.
TFJRD_Trab_CadastroFase::TFJRD_Trab_CadastroFase(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edData(kvEmpresaControles::Data("edData", false))
    , edDescricao(Maiusculas("edDescricao", 2000, false))
{
    setObjectName(QStringLiteral("FJRD_Trab_CadastroFase"));
    setWindowTitle(QStringLiteral("Edição de Fase do Processo"));
    SetNomeObjeto(QStringLiteral("Fase do processo"));
    edDescricao->setMinimumWidth(360);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Data:"), edData, "edData", "DTFASE"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"}});
}

// Builds the witness form. The name is required and takes up to 200 characters; the remark may
// stay empty and takes up to 2000. Both are typed in capitals.
TFJRD_Trab_CadastroTestemunha::TFJRD_Trab_CadastroTestemunha(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edNome(Maiusculas("edNome", 200, false))
    , edObservacao(Maiusculas("edObservacao", 2000))
{
    setObjectName(QStringLiteral("FJRD_Trab_CadastroTestemunha"));
    setWindowTitle(QStringLiteral("Edição de Testemunho no Processo"));
    SetNomeObjeto(QStringLiteral("Testemunha"));
    edNome->setMinimumWidth(320);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Nome:"), edNome, "edNome", "NOME"},
                     {QStringLiteral("Observação:"), edObservacao, "edObservacao", "OBSERVACAO"}});
}

// Builds the form for one co-liable cost centre. The list is the ready-made cost centre lookup,
// not one made by Lista, so no query or connection is given to it here.
TFJRD_Trab_CadastroLitis::TFJRD_Trab_CadastroLitis(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCCusto(new TkvComboBoxLookupCCusto)
{
    setObjectName(QStringLiteral("FJRD_Trab_CadastroLitis"));
    setWindowTitle(QStringLiteral("Edição de Centro de Custo de Processo"));
    SetNomeObjeto(QStringLiteral("Listis consórcio"));
    edCCusto->setObjectName(QStringLiteral("edCCusto"));
    edCCusto->setMinimumWidth(320);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Centro de Custo:"), edCCusto, "edCCusto", "CODCCUSTO", "NOMECCUSTO"}});
}

// Builds both ways of answering, a free text and a list of choices; ProcedimentosIniciais then
// shows the one that suits the question. Only the free text is bound to RESPOSTA. The list has no
// binding, so GravaDataSet writes its choice.
TFJRD_Trab_CadastroRelatorio::TFJRD_Trab_CadastroRelatorio(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , lbTitulo(new QLabel)
    , edResposta(kvEmpresaControles::Texto("edResposta", 4000, true))
    , cbOpcoes(new QComboBox)
{
    setObjectName(QStringLiteral("FJRD_Trab_CadastroRelatorio"));
    setWindowTitle(QStringLiteral("Resposta do Relatório"));
    SetNomeObjeto(QStringLiteral("Resposta do relatório"));
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setWordWrap(true);
    cbOpcoes->setObjectName(QStringLiteral("cbOpcoes"));
    edResposta->setMinimumWidth(360);
    LayoutDados()->addRow(QStringLiteral("Campo:"), lbTitulo);
    kvAdicionaItens(LayoutDados(), dsTemp, {{QStringLiteral("Resposta:"), edResposta, "edResposta", "RESPOSTA"}});
    LayoutDados()->addRow(QStringLiteral("Opções:"), cbOpcoes);
}

void TFJRD_Trab_CadastroRelatorio::ProcedimentosIniciais()
{
    TFkvFormCadastro::ProcedimentosIniciais();
    if (!FDataSet)
        return;
    lbTitulo->setText(FDataSet->FieldByName(QStringLiteral("TITULO")).AsString());
    // The choices come in one text, parted by semicolons. "Sim;Não;" gives two, because the empty
    // piece after the last semicolon is dropped, and an empty text gives none, which makes the
    // question a free one. Spaces around a choice are kept as part of it.
    const QStringList LaOpcoes =
        FDataSet->FieldByName(QStringLiteral("OPCOES")).AsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Emptied first, or the choices of an earlier run would stay in the list and also mislead
    // GravaDataSet, which goes by their count.
    cbOpcoes->clear();
    cbOpcoes->addItems(LaOpcoes);
    // A question with choices is answered by one of them.
    kvMostraItem(cbOpcoes, !LaOpcoes.isEmpty());
    kvMostraItem(edResposta, LaOpcoes.isEmpty());
    // The stored answer must equal a choice exactly, capitals included. If it does not, indexOf
    // gives -1 and the list shows nothing selected, instead of the first choice that addItems
    // would have left selected.
    const int LiAtual = LaOpcoes.indexOf(FDataSet->FieldByName(QStringLiteral("RESPOSTA")).AsString());
    cbOpcoes->setCurrentIndex(LiAtual);
}

bool TFJRD_Trab_CadastroRelatorio::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    // A filled list is the sign that the question has choices. Its text then goes into RESPOSTA
    // before the base method saves; with an empty list the bound text field supplies the answer.
    if (FDataSet && cbOpcoes->count() > 0 && (Estado(FDataSet) == dsEdit || Estado(FDataSet) == dsInsert))
        FDataSet->FieldByName(QStringLiteral("RESPOSTA")).SetValue(cbOpcoes->currentText());
    return TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}
