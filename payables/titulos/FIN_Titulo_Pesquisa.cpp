/*
 * Builds the filters and actions of the payable-titles list and keeps them in step with the
 * focused title. Filter editors hold conditions on alias "a" (the title) or "w" (a detail view);
 * Condicoes gathers them, wrapping the "w" ones in EXISTS. Actions hand over to the TdmFIN_Titulo
 * module, which Modulo finds in the owner and which may be absent. AtualizaAcoesTitulo reads the
 * situation from the module's QPesquisa dataset and runs at construction and again on the
 * dataset's signals.
 */
#include "FIN_Titulo_Pesquisa.h"

#include "FIN_Titulo.h"
#include "FIN_TituloRegras.h"
#include "GXR_Ficha_CREC_Receb.h"

#include "KOVACheckComboBox.h"
#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QMenu>

namespace {

// The screen access codes of the list.
constexpr int CiLiberar = 178;
constexpr int CiCancelarLiberacao = 235;
constexpr int CiExcluirCancelado = 474;

// Uses a new access component for each question, with the menu code set before the status is read;
// no answer is stored here, so the next refresh asks again.
bool TemAcesso(int piCodMenu)
{
    TkvControleAcessoTela LAcesso;
    LAcesso.AccessControl().SetIDMenu(piCodMenu);
    return LAcesso.Status();
}

// A condition on a detail table of the title, as the apportionment and payment filters ask.
QString Existe(const QString &psVisao, const QString &psCondicao)
{
    // An unused filter must give an empty string, since "WHERE  AND ..." would be invalid SQL.
    // With "w.CodCC = 5" on vw_fin_titulovalor the result is EXISTS (SELECT * FROM
    // vw_fin_titulovalor w WHERE w.CodCC = 5 AND w.CodTitulo=a.CodTitulo). Both texts go in by one
    // arg call, so a "%1" typed inside the condition is not taken for a placeholder.
    return psCondicao.isEmpty() ? QString()
                                : QStringLiteral("EXISTS (SELECT * FROM %1 w WHERE %2 AND w.CodTitulo=a.CodTitulo)")
                                      .arg(psVisao, psCondicao);
}

// The caller names the editor type, as it can't be deduced from the arguments. The alias in
// psCampo decides where the condition fits: "a." stands directly in the list's WHERE, "w." needs
// Existe around it.
template <class T>
T *Filtro(const char *psNome, const char *psCampo)
{
    auto *LpEdit = new T;
    LpEdit->setObjectName(QLatin1String(psNome));
    LpEdit->SetFiltroBase(QLatin1String(psCampo));
    return LpEdit;
}

}  // namespace

TFFIN_Titulo::TFFIN_Titulo(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
    , edPeriodoPagamento(Filtro<TkvFiltroDataEdit>("edPeriodoPagamento", "w.DtPagamento"))
    , edCodCC(Filtro<TkvFiltroInteiroEdit>("edCodCC", "w.CodCC"))
    , edNomeCC(Filtro<TkvFiltroTextoEdit>("edNomeCC", "w.CCusto"))
    , edCadastro(Filtro<TkvFiltroDataEdit>("edCadastro", "a.DHCadastro"))
    , edEmissao(Filtro<TkvFiltroDataEdit>("edEmissao", "a.DtEmissaoDocumento"))
    , edFavorecido(Filtro<TkvFiltroTextoEdit>("edFavorecido", "a.Fornecedor"))
    , edCNPJCPF(Filtro<TkvFiltroTextoEdit>("edCNPJCPF", "a.V_CNPJCPF"))
    , edDocumentoInterno(Filtro<TkvFiltroInteiroEdit>("edDocumentoInterno", "a.CodigoDocumento"))
{
    setObjectName(QStringLiteral("FFIN_Titulo"));
    setWindowTitle(QStringLiteral("Títulos a Pagar"));
    setProperty("HelpKeyword", CiAjudaTitulos);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    cbSituacao->SetCampoFiltro(QStringLiteral("a.ConsSituacao"));
    cbSituacao->SetTextoNenhum(QStringLiteral("Mostrar Todos"));
    cbSituacao->setMinimumWidth(220);
    AdicionaControleFiltro(QStringLiteral("Situação do Título:"), cbSituacao);
    AdicionaControleFiltro(QStringLiteral("Período de pagamento:"), edPeriodoPagamento);
    AdicionaControleFiltro(QStringLiteral("Rateio contém centro de custo (código):"), edCodCC);
    AdicionaControleFiltro(QStringLiteral("Rateio contém centro de custo (nome):"), edNomeCC);
    AdicionaControleFiltro(QStringLiteral("Cadastrados no período de:"), edCadastro);
    AdicionaControleFiltro(QStringLiteral("Data de emissão do documento:"), edEmissao);
    AdicionaControleFiltro(QStringLiteral("Nome do Favorecido:"), edFavorecido);
    AdicionaControleFiltro(QStringLiteral("CNPJ/CPF Favorecido:"), edCNPJCPF);
    AdicionaControleFiltro(QStringLiteral("Documento interno:"), edDocumentoInterno);

    TdmFIN_Titulo *LpModulo = Modulo();
    // The title situations, the open ones ticked (10, 11, 15, 16).
    if (LpModulo && LpModulo->QPesquisa->Session()) {
        // A failing constants query must not stop the window from being built.
        try {
            cbSituacao->PreencheCombo(QStringLiteral(
                "SELECT CodConstante AS Codigo, Descricao, CASE WHEN CodConstante IN (10, 11, 15, 16) THEN 1 ELSE 0 END "
                "AS Selecao FROM vw_fin_constante WHERE CodGrupo = 1 ORDER BY Descricao"));
        } catch (const std::exception &) {
            // Without the list the filter offers nothing and lists every situation.
        }
    }

    acLiberar = NovaAcao(this, "acLiberar", QStringLiteral("Liberar"), QStringLiteral("Libera o título para pagamento"));
    acCancelarLiberacao = NovaAcao(this, "acCancelarLiberacao", QStringLiteral("Cancelar Liberação"),
                                   QStringLiteral("Cancela a liberação de pagamento do título"));
    acCancelarBaixa = NovaAcao(this, "acCancelarBaixa", QStringLiteral("Cancelar Baixa"),
                               QStringLiteral("Cancela baixa do título se a liquidação foi manual."));
    acRenegociar = NovaAcao(this, "acRenegociar", QStringLiteral("Renegociar Título"),
                            QStringLiteral("Coloca o título em renegociação"));
    acExcluirCancelado = NovaAcao(this, "acExcluirCancelado", QStringLiteral("Excluir Cancelado"),
                                  QStringLiteral("Exclui o título cancelado"));
    acImportarSimples = NovaAcao(this, "acImportarSimples", QStringLiteral("Importar títulos (sem rateio)"),
                                 QStringLiteral("Inclui títulos a partir de uma planilha Excel"));
    acVerDocumento = NovaAcao(this, "acVerDocumento", QStringLiteral("Ver documento"),
                              QStringLiteral("Mostra a nota fiscal recebida que originou o título"));
    // The same QAction objects go into both menus, so one setVisible or setEnabled acts on both
    // places. The import is left out because it needs no focused title.
    const QList<QAction *> LaAcoes{acLiberar, acCancelarLiberacao, acCancelarBaixa, acRenegociar, acExcluirCancelado,
                                   acVerDocumento};
    MenuAcoes()->addActions(LaAcoes);
    MenuEspeciais()->addActions(LaAcoes);
    MenuEspeciais()->addSeparator();
    MenuEspeciais()->addAction(acImportarSimples);
    AjustaFerramentas();

    // Runs before the module check so that a list without a module also starts with its title
    // actions disabled.
    AtualizaAcoesTitulo();
    if (!LpModulo)
        return;
    // The module is the context object of these connections, so they end with it and the captured
    // pointer isn't used after its destruction.
    connect(acLiberar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Liberar(); });
    connect(acCancelarLiberacao, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->CancelarLiberacao(); });
    connect(acCancelarBaixa, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->CancelarBaixa(); });
    connect(acRenegociar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Renegociar(); });
    connect(acExcluirCancelado, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->ExcluirCancelado(); });
    connect(acImportarSimples, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->ImportarSimples(); });
    connect(acVerDocumento, &QAction::triggered, this, [LpModulo] {
        // The invoice code comes from the record focused at the moment of the click; a title with
        // a null CODNF opens nothing.
        const QVariant LvNota = LpModulo->QPesquisa->FieldByName(QStringLiteral("CODNF")).AsVariant();
        if (!LvNota.isNull())
            T_FormFicha::MostraFicha<TTFicha_CREC_Receb>(LvNota.toInt());
    });
    // Visibility depends on the current record, so these signals and the two connected below all
    // lead to the same refresh; without them the menus would keep the state of the previous title.
    for (auto LpSinal : {&TkvOracleDataSet::RegistroAtualMudou, &TkvOracleDataSet::LinhaMudou})
        connect(LpModulo->QPesquisa, LpSinal, this, [this] { AtualizaAcoesTitulo(); });
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::DadosMudaram, this, [this] { AtualizaAcoesTitulo(); });
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { AtualizaAcoesTitulo(); });
    // The reports get the focused title, or the codes of the titles shown: never SQL text.
    cxbbRelatorios->OnGetValue = [this, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome, const QVariant &pvValor) {
        // The module is looked up at each request instead of being captured, and an invalid answer
        // from it passes the name on to the earlier handler.
        if (TdmFIN_Titulo *LpDono = Modulo()) {
            const QVariant LvValor = LpDono->ValorRelatorio(psNome);
            if (LvValor.isValid())
                return LvValor;
        }
        // LfBase is the handler that was in place before this assignment. Calling
        // cxbbRelatorios->OnGetValue here instead would call this same function without end.
        return LfBase ? LfBase(psNome, pvValor) : QVariant();
    };
}

// Gives null when the owner is gone or is of another class, which is why callers test the result
// before using it.
TdmFIN_Titulo *TFFIN_Titulo::Modulo() const
{
    return qobject_cast<TdmFIN_Titulo *>(FpDono.data());
}

// Unused filters stay in the list as empty strings. Cost centre code and name become two separate
// EXISTS, so one apportionment row may satisfy the code and another row of the same title the
// name: code 10 with name "Obra" also finds a title that has them on different rows.
QStringList TFFIN_Titulo::Condicoes() const
{
    return {cbSituacao->FiltroMontado(),
            Existe(QStringLiteral("vw_fin_titulovencimento"), edPeriodoPagamento->FiltroMontado()),
            Existe(QStringLiteral("vw_fin_titulovalor"), edCodCC->FiltroMontado()),
            Existe(QStringLiteral("vw_fin_titulovalor"), edNomeCC->FiltroMontado()),
            edCadastro->FiltroMontado(),
            edEmissao->FiltroMontado(),
            edFavorecido->FiltroMontado(),
            edCNPJCPF->FiltroMontado(),
            edDocumentoInterno->FiltroMontado()};
}

// Returns -1 when there is no title to act on: no module, a closed dataset or an empty list. A
// null situation converts to 0 and so still counts as a title, which matters for the ">= 0" tests
// in AtualizaAcoesTitulo.
int TFFIN_Titulo::SituacaoAtual() const
{
    TdmFIN_Titulo *LpModulo = Modulo();
    if (!LpModulo || !LpModulo->QPesquisa->Active() || LpModulo->QPesquisa->IsEmpty())
        return -1;
    return LpModulo->QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant().toInt();
}

bool TFFIN_Titulo::PermiteAlterar(const QModelIndex &pRegistro)
{
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2;
}

// Judges the record passed in, not the focused one, so the answer also holds for other rows of a
// selection. The base class may refuse first; after that the title must be in SituacaoAberto.
bool TFFIN_Titulo::PermiteApagar(const QModelIndex &pRegistro)
{
    if (!T_FormPesquisa::PermiteApagar(pRegistro))
        return false;
    TkvModeloGrade *LpModelo = Grade()->Modelo();
    TdmFIN_Titulo *LpModulo = Modulo();
    // Translates the grid index into a dataset row; -1 stands for a grid without a model, and any
    // negative row refuses the deletion.
    const int LiLinha = LpModelo ? LpModelo->LinhaDataSet(pRegistro) : -1;
    if (!LpModulo || LiLinha < 0)
        return false;
    // The column is found by name, so a change in the order of the query's fields does not break
    // the check.
    const int LiColuna = LpModulo->QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).Index();
    return LpModulo->QPesquisa->ValorCelula(LiLinha, LiColuna).toInt() == FINTitulo::SituacaoAberto;
}

// Visibility follows access rights and situation, while enabling follows the presence of a title.
// A settled title shows the cancelling of its settlement, for example, and a cancelled one shows
// its deletion if the user has the right.
void TFFIN_Titulo::AtualizaAcoesTitulo()
{
    const int LiSituacao = SituacaoAtual();
    // Release and its cancellation depend on the right alone, so over an empty list they stay in
    // view but disabled.
    acLiberar->setVisible(TemAcesso(CiLiberar));
    acCancelarLiberacao->setVisible(TemAcesso(CiCancelarLiberacao));
    acCancelarBaixa->setVisible(LiSituacao == FINTitulo::SituacaoLiquidado);
    acExcluirCancelado->setVisible(LiSituacao == FINTitulo::SituacaoCancelado && TemAcesso(CiExcluirCancelado));
    TdmFIN_Titulo *LpModulo = Modulo();
    // The situation test comes first because it proves that the dataset is open and has a record
    // before the field is read.
    acVerDocumento->setVisible(LiSituacao >= 0 && LpModulo
                               && LpModulo->QPesquisa->FieldByName(QStringLiteral("CONSFORMAINCLUSAO")).AsVariant().toInt() == 52);
    // The document action is not in this loop because it is already hidden when no title is
    // focused.
    for (QAction *LpAcao : {acLiberar, acCancelarLiberacao, acCancelarBaixa, acRenegociar, acExcluirCancelado})
        LpAcao->setEnabled(LiSituacao >= 0);
}
