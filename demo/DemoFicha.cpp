/*
 * Builds three windows on work posts: a read-only sheet of one example, a filtered list, and the
 * editor of one row. The sheet loads its example through a short-lived data set and its posts
 * through a member one that feeds the grid. The list owns the data set that the editor works on,
 * so the columns in the list's query decide which fields the editor can bind. Queries take the
 * session of the main data module.
 */
#include "DemoFicha.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DemoPosto.h"
#include "KOVADBGrid.h"
#include "dmPrincipal.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <stdexcept>

namespace {

// Makes a read-only field that has no parent yet; it gets one when its form layout is placed in a
// group box.
QLineEdit *Leitura(const char *psNome)
{
    auto *LpEdit = new QLineEdit;
    LpEdit->setObjectName(QLatin1String(psNome));
    LpEdit->setReadOnly(true);
    LpEdit->setMinimumWidth(240);
    return LpEdit;
}

// Gives a null session when the main data module does not exist. It is asked for at each use, so
// no copy of the pointer is kept here.
TkvOracleSession *Sessao()
{
    return dmPrincipal ? dmPrincipal->SessaoORCL : nullptr;
}

}  // namespace

// Lays out the widgets and prepares the posts query, but neither gives it a session nor opens it;
// that waits for CarregaFicha(), when the code is known.
TFDemoFicha_Exemplo::TFDemoFicha_Exemplo(QWidget *pPai)
    : T_FormFicha(pPai)
    , edCodigo(Leitura("edCodigo"))
    , edNome(Leitura("edNome"))
    , edEmpresa(Leitura("edEmpresa"))
    , edValor(Leitura("edValor"))
    , edAtivo(Leitura("edAtivo"))
    , tvPostos(new TkvGridDBTableView)
    , QPostos(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("FDemoFicha_Exemplo"));
    auto *LpDados = new QGroupBox(QStringLiteral("Serviço"));
    LpDados->setObjectName(QStringLiteral("gbServico"));
    auto *LpCampos = new QFormLayout(LpDados);
    LpCampos->addRow(QStringLiteral("Código:"), edCodigo);
    LpCampos->addRow(QStringLiteral("Nome:"), edNome);
    LpCampos->addRow(QStringLiteral("Empresa:"), edEmpresa);
    LpCampos->addRow(QStringLiteral("Valor:"), edValor);
    LpCampos->addRow(QStringLiteral("Ativo:"), edAtivo);
    auto *LpPostos = new QGroupBox(QStringLiteral("Postos de trabalho"));
    LpPostos->setObjectName(QStringLiteral("gbPostos"));
    auto *LpLista = new QVBoxLayout(LpPostos);
    tvPostos->setObjectName(QStringLiteral("tvPostos"));
    // The sheet is for viewing: the navigator is hidden and the grid refuses edits.
    tvPostos->Navegador()->setVisible(false);
    tvPostos->SetSomenteLeitura(true);
    LpLista->addWidget(tvPostos);
    LayoutCadastro()->addWidget(LpDados);
    // The stretch of 1 gives spare height to the posts, while the data box keeps its own.
    LayoutCadastro()->addWidget(LpPostos, 1);

    QPostos->setObjectName(QStringLiteral("QPostos"));
    QPostos->SetSQL(QStringLiteral("SELECT p.CodPosto, p.Nome, p.Quantidade, p.DataInicio FROM vw_demo_posto p "
                                   "WHERE p.CodExemplo = :CODEXEMPLO ORDER BY p.Nome"));
    QPostos->DeclareVariable(QStringLiteral("CODEXEMPLO"));
    resize(860, 380);
}

// Fills the sheet for the code in FiID. The example is read first, and a missing one raises before
// any field or the grid is touched. Its data set is local and gone on return, which is why the
// values are copied into the edits as text.
void TFDemoFicha_Exemplo::CarregaFicha()
{
    TkvOracleDataSet LExemplo;
    LExemplo.SetSession(Sessao());
    // The left join keeps an example without a company in the result; an inner join would drop its
    // row and make it look like a code that does not exist.
    LExemplo.SetSQL(QStringLiteral("SELECT e.CodExemplo, e.Nome, e.Valor, e.BoolAtivo, m.Nome AS Empresa "
                                   "FROM vw_demo_exemplo e LEFT JOIN vw_glb_empresa m ON m.CodEmpresa = e.CodEmpresa "
                                   "WHERE e.CodExemplo = :CODEXEMPLO"));
    LExemplo.SetVariable(QStringLiteral("CODEXEMPLO"), FiID);
    LExemplo.Open();
    if (LExemplo.IsEmpty())
        throw std::runtime_error(QStringLiteral("Exemplo %1 não encontrado.").arg(FiID).toStdString());
    edCodigo->setText(LExemplo.FieldByName(QStringLiteral("CODEXEMPLO")).AsString());
    edNome->setText(LExemplo.FieldByName(QStringLiteral("NOME")).AsString());
    edEmpresa->setText(LExemplo.FieldByName(QStringLiteral("EMPRESA")).AsString());
    edValor->setText(LExemplo.FieldByName(QStringLiteral("VALOR")).AsString());
    // Of the numbers the flag may hold, 1 alone reads as "Sim".
    edAtivo->setText(LExemplo.FieldByName(QStringLiteral("BOOLATIVO")).AsInteger() == 1 ? QStringLiteral("Sim")
                                                                                        : QStringLiteral("Não"));
    setWindowTitle(QStringLiteral("Ficha do exemplo ") + edNome->text());
    // Session and example code must be in place before Open(), which runs the query with them.
    QPostos->SetSession(Sessao());
    QPostos->SetVariable(QStringLiteral("CODEXEMPLO"), FiID);
    QPostos->Open();
    tvPostos->SetDataSet(QPostos);
    tvPostos->DefineColunas({{QStringLiteral("CODPOSTO"), QStringLiteral("Código"), 60},
                             {QStringLiteral("NOME"), QStringLiteral("Posto"), 240},
                             {QStringLiteral("QUANTIDADE"), QStringLiteral("Vagas"), 60},
                             {QStringLiteral("DATAINICIO"), QStringLiteral("Início"), 140}});
}

// Prepares the query, the write event and the actions. The data set is not opened here, and the
// example's code goes into the query later, in AtribuirDataSet().
TFDemoPostos_Lista::TFDemoPostos_Lista(int piCodExemplo, QWidget *pPai)
    : TFkvForm(pPai)
    , edFiltroNome(new QLineEdit)
    , QPostos(new TkvOracleDataSet(this))
    , FiCodExemplo(piCodExemplo)
{
    setObjectName(QStringLiteral("FDemoPostos_Lista"));
    setWindowTitle(QStringLiteral("Postos de trabalho"));
    MostrarFiltro = true;
    lgFiltro->setVisible(true);
    edFiltroNome->setObjectName(QStringLiteral("edFiltroNome"));
    auto *LpNome = new QFormLayout;
    LpNome->addRow(QStringLiteral("Nome:"), edFiltroNome);
    // The cast is unchecked: it relies on lgFiltroDados having a QVBoxLayout, so a different
    // layout there would make this line undefined behaviour.
    static_cast<QVBoxLayout *>(lgFiltroDados->layout())->addLayout(LpNome);

    QPostos->setObjectName(QStringLiteral("QPostos"));
    QPostos->SetSession(Sessao());
    // A code of zero or less makes the first condition true for each row and so lists all posts.
    // The name is matched anywhere and without regard to case: "ana" gives LIKE '%ANA%'. A null
    // name becomes '' and the pattern '%%', which lets any non-null name through. The casts tell
    // the database the type of the two parameters.
    QPostos->SetSQL(QStringLiteral(
        "SELECT p.CodPosto, p.CodExemplo, p.V_Exemplo, p.Nome, p.Quantidade, p.DataInicio, p.BoolNoturno, p.Observacao, "
        "p.ROWID FROM vw_demo_posto p WHERE (CAST(:CODEXEMPLO AS numeric) <= 0 OR p.CodExemplo = :CODEXEMPLO) "
        "AND upper(p.Nome) LIKE '%' || upper(coalesce(CAST(:NOME AS text), '')) || '%' ORDER BY p.Nome"));
    QPostos->DeclareVariable(QStringLiteral("CODEXEMPLO"));
    QPostos->DeclareVariable(QStringLiteral("NOME"));
    // The same write event as the posts module uses, so a post saved from this list goes through
    // the same package procedure.
    QPostos->SetOnApplyRecord(TdmDemoPosto::EventoGravacao());
    // A new post belongs to the list's example.
    connect(QPostos, &TkvOracleDataSet::EstadoMudou, this, [this](TkvEstadoDataSet peEstado) {
        if (peEstado == dsInsert && FiCodExemplo > 0)
            QPostos->FieldByName(QStringLiteral("CODEXEMPLO")).SetValue(FiCodExemplo);
    });
    // Without a positive code there is no example to give a new post, so including is turned off.
    acIncluir->setEnabled(FiCodExemplo > 0);
    connect(acIncluir, &QAction::triggered, this, [this] { Edita(tacIncluir); });
    connect(acEditar, &QAction::triggered, this, [this] { Edita(tacEditar); });
    connect(acExcluir, &QAction::triggered, this, [this] { Edita(tacExcluir); });
    connect(acConsultar, &QAction::triggered, this, [this] { Edita(tacConsultar); });
}

void TFDemoPostos_Lista::AtribuirDataSet()
{
    // The code is set before the data set is handed over in FDataSet, so whoever opens it from
    // there finds the parameter filled.
    QPostos->SetVariable(QStringLiteral("CODEXEMPLO"), FiCodExemplo);
    FDataSet = QPostos;
}

void TFDemoPostos_Lista::DefineColunas()
{
    tvCadastro->DefineColunas({{QStringLiteral("CODPOSTO"), QStringLiteral("Código"), 60},
                               {QStringLiteral("NOME"), QStringLiteral("Posto"), 220},
                               {QStringLiteral("V_EXEMPLO"), QStringLiteral("Serviço"), 160, FiCodExemplo <= 0},
                               {QStringLiteral("QUANTIDADE"), QStringLiteral("Vagas"), 60},
                               {QStringLiteral("DATAINICIO"), QStringLiteral("Início"), 90},
                               {QStringLiteral("BOOLNOTURNO"), QStringLiteral("Noturno"), 70}});
}

// Applies the typed name. The query is run again if it is already open, even with an empty name,
// because clearing the text must widen the list. If it is closed and no name was typed, nothing is
// done to it here and the base method goes on alone.
void TFDemoPostos_Lista::AcaoFiltroOn()
{
    if (QPostos->Active() || !edFiltroNome->text().isEmpty()) {
        QPostos->SetVariable(QStringLiteral("NOME"), edFiltroNome->text());
        // A changed variable has no effect on rows already fetched, hence the closing and opening.
        QPostos->Close();
        QPostos->Open();
    }
    DefineColunas();
    TFkvForm::AcaoFiltroOn();
}

// Undoes the filter: the base method runs first, then the edit and the variable are emptied and
// the query is run again, so the list shows each post of its example. The reopening is
// unconditional, unlike in AcaoFiltroOn().
void TFDemoPostos_Lista::AcaoFiltroOff()
{
    TFkvForm::AcaoFiltroOff();
    edFiltroNome->clear();
    QPostos->SetVariable(QStringLiteral("NOME"), QString());
    QPostos->Close();
    QPostos->Open();
    DefineColunas();
}

void TFDemoPostos_Lista::Edita(TkvTipoAcaoCadastro peAcao)
{
    // An empty list still accepts an inclusion, but editing, excluding and consulting need a
    // current row. A closed data set stops all four.
    if ((peAcao != tacIncluir && QPostos->IsEmpty()) || !QPostos->Active())
        return;
    // FAlterado is raised when the editor returns true and is not lowered here, so a later
    // cancelled edit does not hide an earlier change.
    if (TFkvFormCadastro::Execute<TFDemoPosto_Edicao>(peAcao, QPostos, tvCadastro))
        FAlterado = true;
}

// Builds the fields and ties each to a column of the row being edited. A new field needs three
// things together: the widget, its Liga() call, and the column in the SELECT of the data set that
// the caller passes to Execute().
TFDemoPosto_Edicao::TFDemoPosto_Edicao(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edNome(new TkvTextEdit)
    , edQuantidade(new TkvTextEdit)
    , edDataInicio(new TkvDateEdit)
    , edNoturno(new TkvSimNaoComboBoxDB)
    , edObservacao(new TkvMemo)
{
    setWindowTitle(QStringLiteral("%s posto de trabalho"));
    edNome->setObjectName(QStringLiteral("edNome"));
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    edDataInicio->setObjectName(QStringLiteral("edDataInicio"));
    edNoturno->setObjectName(QStringLiteral("edNoturno"));
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edNome->setMinimumWidth(320);
    edObservacao->setFixedHeight(70);
    LayoutDados()->addRow(QStringLiteral("Nome:"), edNome);
    LayoutDados()->addRow(QStringLiteral("Vagas:"), edQuantidade);
    LayoutDados()->addRow(QStringLiteral("Início:"), edDataInicio);
    LayoutDados()->addRow(QStringLiteral("Noturno:"), edNoturno);
    LayoutDados()->addRow(QStringLiteral("Observação:"), edObservacao);
    dsTemp->Liga(edNome, QStringLiteral("NOME"));
    dsTemp->Liga(edQuantidade, QStringLiteral("QUANTIDADE"));
    dsTemp->Liga(edDataInicio, QStringLiteral("DATAINICIO"));
    dsTemp->Liga(edNoturno, QStringLiteral("BOOLNOTURNO"));
    dsTemp->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
}
