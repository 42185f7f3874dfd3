/*
 * Forms the example module out of a data module, a search form and a record form. The data module
 * owns the search query and names the two form classes; when filters are gathered it reads the
 * search form's two filter edits. The search form also starts the import, the example's sheet and
 * its list of posts. The record form binds its widgets to the columns that the data module's query
 * selects.
 */
#include "Exemplo.h"

#include "DemoFicha.h"

#include "FORMBaseImporta.h"
#include "KOVAFiltros.h"
#include "KOVAMensagem.h"
#include "kvControladorPesquisa.h"
#include "KOVALookupNegocio.h"
#include "Pkgdemo.h"
#include "kvGravacaoPacote.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvFROracle.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFormLayout>
#include <QMenu>

static TkvRegistraClasse<TdmExemplo> GRegistro;

TdmExemplo::TdmExemplo(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmExemplo"));
    // A company of -1 lifts the company condition. :FiltroBase is replaced as text rather than
    // bound as a value, because it carries whole conditions.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT e.CodExemplo, e.CodEmpresa, e.Nome, e.Valor, e.DataCadastro, e.BoolAtivo, e.ROWID, 0 AS Editando "
        "FROM vw_demo_exemplo e WHERE (:PCODEMPRESA = -1 OR e.CodEmpresa = :PCODEMPRESA) :FiltroBase "
        "ORDER BY e.CodExemplo"));
    QPesquisa->DeclareVariable(QStringLiteral("PCODEMPRESA"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_DEMO_EXEMPLO"));
    // Takes the procedure by position: the first entry of Membros() must remain the one that saves
    // an example, so reordering that list would change what is called here.
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(TPkgdemo::Membros()[0]).Evento());
}

void TdmExemplo::PreencheParametros()
{
    // The base runs first, so the settings below have the last word.
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFExemplo_Pesquisa>());
    SetClasseFormCadastro(ClasseForm<TFExemplo_Cadastro>());
    FbUsaFiltroEmpresa = true;
}

void TdmExemplo::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // The cast gives null when there is no search form or it is of another class; the base's
    // filters then stand alone.
    if (auto *LpForm = qobject_cast<TFExemplo_Pesquisa *>(FoFormPesq.data())) {
        MontaFiltroBase(LpForm->edFiltroCodigo->FiltroMontado());
        MontaFiltroBase(LpForm->edFiltroNome->FiltroMontado());
    }
}

TFExemplo_Pesquisa::TFExemplo_Pesquisa(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edFiltroCodigo(new TkvFiltroInteiroEdit)
    , edFiltroNome(new TkvFiltroTextoEdit)
{
    setObjectName(QStringLiteral("FExemplo_Pesquisa"));
    edFiltroCodigo->setObjectName(QStringLiteral("edFiltroCodigo"));
    // The filter bases use the alias e of the module's query, so a change of alias there must be
    // repeated here.
    edFiltroCodigo->SetFiltroBase(QStringLiteral("e.CodExemplo"));
    edFiltroNome->setObjectName(QStringLiteral("edFiltroNome"));
    edFiltroNome->SetFiltroBase(QStringLiteral("Upper(e.Nome)"));
    AdicionaControleFiltro(QStringLiteral("Código:"), edFiltroCodigo);
    AdicionaControleFiltro(QStringLiteral("Nome:"), edFiltroNome);
    // Rows of a spreadsheet, one call of the import procedure each; the list is read again
    // when the wizard closes.
    acImportar = NovaAcao(this, "acImportar", QStringLiteral("Importar exemplos"),
                          QStringLiteral("Inclui exemplos a partir de uma planilha Excel"));
    // Inserted before the first action; on an empty menu value(0) is null and the action is simply
    // appended.
    MenuAcoes()->insertAction(MenuAcoes()->actions().value(0), acImportar);
    // The sheet of the current example, and its work posts in the light list dialog.
    acFicha = NovaAcao(this, "acFicha", QStringLiteral("Ficha do exemplo"),
                       QStringLiteral("Mostra o exemplo selecionado com seus postos de trabalho"));
    acPostos = NovaAcao(this, "acPostos", QStringLiteral("Postos do exemplo"),
                        QStringLiteral("Lista e edita os postos de trabalho do exemplo selecionado"));
    // Position 1 is now the action that follows the import, so a menu A, B ends as import, sheet,
    // posts, A, B.
    MenuAcoes()->insertActions(MenuAcoes()->actions().value(1), {acFicha, acPostos});
    // Gives the code of the current row, or 0 when there is no data set, it is closed or it has no
    // rows. Both users of it act on positive codes alone, so the actions do nothing without a
    // selected example.
    auto CodigoAtual = [this] {
        TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
        return LpDados && LpDados->Active() && !LpDados->IsEmpty()
                   ? int(LpDados->FieldByName(QStringLiteral("CODEXEMPLO")).AsInteger()) : 0;
    };
    connect(acFicha, &QAction::triggered, this, [this, CodigoAtual] {
        if (const int LiCodigo = CodigoAtual(); LiCodigo > 0)
            T_FormFicha::MostraFicha([this] {
                auto *LpFicha = new TFDemoFicha_Exemplo;
                // The sheet's report button takes the menu code of this form's own, which ties
                // both to the same set of reports.
                LpFicha->bbrelatorio->KOVAOptions.CodigoMenu = cxbbRelatorios->KOVAOptions.CodigoMenu;
                return LpFicha;
            }, LiCodigo);
    });
    connect(acPostos, &QAction::triggered, this, [this, CodigoAtual] {
        if (const int LiCodigo = CodigoAtual(); LiCodigo > 0)
            TFkvForm::Execute([LiCodigo] { return new TFDemoPostos_Lista(LiCodigo); });
    });
    connect(acImportar, &QAction::triggered, this, [this] {
        // Caught here because an exception must not leave a slot and pass through Qt's signal
        // delivery; the user gets a message instead.
        try {
            TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
            T_FormImporta *LpImporta = T_FormImporta::Executar(QStringLiteral("PKGDEMO"), QStringLiteral("EXEMPLOIMPORTA"),
                                                               LpDados ? LpDados->Session() : nullptr);
            // With this form as context, the connection ends if the form goes first. Dados() is
            // asked again inside, since the data present at the start may be gone when the wizard
            // closes.
            connect(LpImporta, &QObject::destroyed, this, [this] {
                if (Dados())
                    Dados()->Atualizar(true);
            });
        } catch (const std::exception &E) {
            TFkvMensagem::ErroSistema(windowTitle(), E);
        }
    });
}

// Creates the fields, sets what each one accepts, then lays them out and binds them. The company
// lookup needs its session before it is opened, so those two steps keep their order.
TFExemplo_Cadastro::TFExemplo_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodExemplo(new TkvTextEdit)
    , edCodEmpresa(new TkvDBComboBoxLookupEmpresa)
    , edNome(new TkvTextEdit)
    , edValor(new TkvCurrencyEditDB)
    , edDataCadastro(new TkvTextEdit)
    , edBoolAtivo(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FExemplo_Cadastro"));
    edCodExemplo->setObjectName(QStringLiteral("edCodExemplo"));
    edCodEmpresa->setObjectName(QStringLiteral("edCodEmpresa"));
    edNome->setObjectName(QStringLiteral("edNome"));
    edValor->setObjectName(QStringLiteral("edValor"));
    edDataCadastro->setObjectName(QStringLiteral("edDataCadastro"));
    edBoolAtivo->setObjectName(QStringLiteral("edBoolAtivo"));
    // The code and the date come from the database.
    for (TkvTextEdit *LpEdit : {edCodExemplo, edDataCadastro}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        // On a new record both are still blank, and a required field the user cannot fill would
        // block saving.
        LpEdit->Validador().SetPodeVazio(true);
        LpEdit->setFixedWidth(140);
    }
    // No company and no flag are allowed: the package makes a new example active.
    edCodEmpresa->Validador().SetPodeVazio(true);
    edBoolAtivo->Validador().SetPodeVazio(true);
    edValor->setFixedWidth(140);
    edBoolAtivo->setFixedWidth(90);
    edNome->setMaxLength(100);
    edNome->setMinimumWidth(360);
    // The owner is a plain QObject pointer, so the cast checks whether it also is a search
    // controller. If it is not, or has no data set, the lookup is given no session here.
    if (auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDono); LpDados && LpDados->DataSetEdit())
        edCodEmpresa->SetSessaoORCL(LpDados->DataSetEdit()->Session());
    edCodEmpresa->Abrir(kvfaAbrir);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodExemplo);
    // The last argument is true for the fields the user can change and left out for the two
    // read-only ones.
    AdicionaItem(LpItens, QStringLiteral("Empresa:"), edCodEmpresa, true);
    AdicionaItem(LpItens, QStringLiteral("Nome:"), edNome, true);
    AdicionaItem(LpItens, QStringLiteral("Valor:"), edValor, true);
    AdicionaItem(LpItens, QStringLiteral("Cadastro:"), edDataCadastro);
    AdicionaItem(LpItens, QStringLiteral("Ativo:"), edBoolAtivo, true);
    // The names must match columns of the module's SELECT; a new field needs an entry in both
    // places.
    dsEdicao->Liga(edCodExemplo, QStringLiteral("CODEXEMPLO"));
    dsEdicao->Liga(edCodEmpresa, QStringLiteral("CODEMPRESA"));
    dsEdicao->Liga(edNome, QStringLiteral("NOME"));
    dsEdicao->Liga(edValor, QStringLiteral("VALOR"));
    dsEdicao->Liga(edDataCadastro, QStringLiteral("DATACADASTRO"));
    dsEdicao->Liga(edBoolAtivo, QStringLiteral("BOOLATIVO"));
}
