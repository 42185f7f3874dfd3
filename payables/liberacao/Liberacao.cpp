/*
 * Lists the titles that wait for release and releases the selected ones in a single transaction.
 * The data module holds the query and the actions, while the form only sets up the window and
 * routes its action to LiberarPagamento. The module names its form class in PreencheParametros and
 * later reaches the open form through FoFormPesq, which may be empty and is therefore tested
 * before use. Once a confirmed release has been committed or rolled back, the list is refreshed.
 */
#include "Liberacao.h"

#include "GXRFichaLancamento_TituloCP.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "kvEmpresaControles.h"
#include "kvErroBanco.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

static TkvRegistraClasse<TdmFIN_Liberacao> GRegistro;

TdmFIN_Liberacao::TdmFIN_Liberacao(QObject *AOwner) : T_dmGeral(AOwner)
{
    // In the query below trunc cuts towards zero: a date 12.7 days ahead gives 12 and "A vencer em
    // 12 dias". A date half a day past gives 0 but already reads "Vencido", because the wording
    // compares the timestamps and not the day count.
    setObjectName(QStringLiteral("dmFIN_Liberacao"));
    // Days to the first open due date, and how the list words it. The company first: the
    // grid draws a group's caption in its first column.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT a.*, "
        "trunc(extract(epoch FROM a.v_DtVencimentoInicial - localtimestamp) / 86400)::integer AS DiasVencimento, "
        "CASE WHEN a.v_DtVencimentoInicial < localtimestamp THEN 'Vencido' "
        "WHEN a.v_DtVencimentoInicial - localtimestamp < interval '10 days' THEN 'Próximo do vencimento' "
        "ELSE 'A vencer em ' || trunc(extract(epoch FROM a.v_DtVencimentoInicial - localtimestamp) / 86400)::integer "
        "|| ' dias' END AS ModoVencimento, "
        "CASE a.BoolCadAtrasado WHEN 1 THEN 'Atrasado' ELSE 'No prazo' END AS v_Cadastro, a.vwROWID AS aROWID "
        "FROM vw_fin_liberacaopag a ORDER BY a.CodEmpresa, a.CodTitulo"));
    // The rows come from vw_fin_liberacaopag, while the table and key named here are the title's;
    // Consultar opens the sheet with the same CODTITULO.
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_TITULO"));
    QPesquisa->SetCampoChave(QStringLiteral("CODTITULO"));
}

void TdmFIN_Liberacao::PreencheParametros()
{
    // The base goes first, so that nothing it sets can overwrite the values below.
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFIN_Liberacao>());
    // No form for editing a title from here, in step with the new, alter and delete actions that
    // the list form hides.
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Liberação de Pagamento"));
    FbMaximizado = true;
}

void TdmFIN_Liberacao::ExecutaAtualizacao()
{
    // The base does its refresh first; the rest only dresses the grid and is skipped when no list
    // form is open.
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    kvEmpresaControles::Colunas(LpGrade, {{"EMPRESA", "Empresa", 120},
                                          {"V_CADASTRO", "Cadastro realizado", 110},
                                          {"CODIGODOCUMENTO", "Título", 70, true, QStringLiteral("0")},
                                          {"FORNECEDOR", "Favorecido", 220},
                                          {"V_DOCUMENTO", "Documento", 160},
                                          {"DTEMISSAODOCUMENTO", "Dt.Emissão", 90},
                                          {"V_DTVENCIMENTOINICIAL", "Dt.Vencimnento", 100},
                                          {"DIASVENCIMENTO", "Vencimento", 80, true, QStringLiteral("0")},
                                          {"V_PARCELAS", "Parcelas", 70, true, QStringLiteral("0")},
                                          {"VALOR", "Valor a Liberar", 110, true, QStringLiteral("#,##0.00")},
                                          {"CCUSTO", "Centro de Custo", 160},
                                          {"CONTACONTABIL", "Conta Contábil", 180},
                                          {"V_DESCRCLASSIFICACAO", "Classificação financeira", 180},
                                          {"V_SOLICITANTE", "Solicitado por", 140},
                                          {"VALORTITULO", "Total do título Original", 130, true, QStringLiteral("#,##0.00")},
                                          {"VALORPAGTO", "Total a pagar", 110, true, QStringLiteral("#,##0.00")},
                                          {"DESCJUROS", "Total descontos / juros", 130, true, QStringLiteral("#,##0.00")},
                                          {"MODOVENCIMENTO", "Sobre vencimento", 160}});
    // Applied only while the grid has no grouping, so one already in place survives a refresh.
    if (LpGrade->CampoAgrupado().isEmpty())
        LpGrade->AgrupaPor(QStringLiteral("EMPRESA"));
    if (TkvRodapeGrade *LpRodape = LpGrade->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("FORNECEDOR"), TkvTipoResumo::Contagem, QStringLiteral("%1 título(s)")},
                                 {QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
}

// Passes only the title's code: the sheet reads the title anew, so it can show newer data than the
// list row. A closed or empty list is ignored.
void TdmFIN_Liberacao::Consultar()
{
    if (QPesquisa->Active() && !QPesquisa->IsEmpty())
        T_FormFicha::MostraFicha<TFGXRFichaLancamento_TituloCP>(QPesquisa->FieldByName(QStringLiteral("CODTITULO")).AsInteger());
}

// Every selected record counts in the question (group rows too); the data rows are released
// together: a refused title names itself and leaves every title as it was.
void TdmFIN_Liberacao::LiberarPagamento()
{
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm || !QPesquisa->Active())
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    // A group whose box is ticked (all its titles selected) counts as a selected record.
    int LiSelecionados = LpGrade->LinhasSelecionadas();
    // Adds the ticked groups to the number in the question only: 5 selected rows and 2 ticked
    // groups ask about 7, while the release below goes by the row ids. A partly ticked group adds
    // nothing, as only Qt::Checked counts.
    if (TkvModeloGrade *LpModelo = LpGrade->Modelo())
        for (int LiLinha = 0; LiLinha < LpModelo->rowCount(); ++LiLinha) {
            // The box sits in the first visible column.
            int LiVisual = 0;
            // Columns can be moved and hidden, so the search goes by visual position and
            // translates each one to its logical index. It stops at the last column at the latest,
            // even if all are hidden.
            while (LiVisual < LpModelo->columnCount() - 1 && LpGrade->isColumnHidden(LpGrade->header()->logicalIndex(LiVisual)))
                ++LiVisual;
            const int LiColuna = LpGrade->header()->logicalIndex(LiVisual);
            const QModelIndex LIndice = LpModelo->index(LiLinha, LiColuna);
            if (LpModelo->LinhaDeGrupo(LIndice) && LIndice.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                ++LiSelecionados;
        }
    const QString LsTitulo = LpForm->windowTitle();
    if (!TFkvMensagem::Confirmar(LsTitulo, QStringLiteral("Confirma liberação do(s) %1 pagamento(s) selecionado(s)?").arg(LiSelecionados),
                                 QString()))
        return;
    // Both lists are read from the same selection and used by position: the error text relies on
    // entry n of LaTitulos being the title of entry n of LaRowids.
    const QStringList LaRowids = LpGrade->ChavesSelecionadas(QStringLiteral("VWROWID"));
    const QStringList LaTitulos = LpGrade->ChavesSelecionadas(QStringLiteral("CODIGODOCUMENTO"));
    TkvOracleSession *LpSessao = QPesquisa->Session();
    // Declared outside the try so that the handler knows where the loop stopped. If the second of
    // three titles is refused it is 1, and LaTitulos.value(1) names that title. If the commit
    // itself fails it is 3, and value() gives an empty text instead of reading past the end.
    qsizetype LiAtual = 0;
    try {
        // One call per title with no commit in between, so the releases stay pending until the
        // whole loop has passed.
        for (; LiAtual < LaRowids.size(); ++LiAtual)
            TPkgfin(LpSessao).Liberatitulo(LaRowids[LiAtual]);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        // Takes back the titles already released in this loop; the message that none was released
        // depends on it, so it comes first.
        LpSessao->Rollback();
        // A database error supplies its text through Texto(), any other exception through what().
        TFkvMensagem::MensagemErro(LsTitulo, QStringLiteral("Nenhum título foi liberado."),
                                   QStringLiteral("Título ") + LaTitulos.value(LiAtual) + QStringLiteral(": ")
                                       + (dynamic_cast<const EkvErroBanco *>(&E) ? static_cast<const EkvErroBanco &>(E).Texto()
                                                                                  : QString::fromUtf8(E.what())));
        Atualizar(true);
        return;
    }
    Atualizar(true);
}

TFFIN_Liberacao::TFFIN_Liberacao(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acLiberarPagamento(NovaAcao(this, "acLiberarPagamento", QStringLiteral("Liberar Pagamento"),
                                  QStringLiteral("Libera para pagamento os títulos selecionados")))
{
    setObjectName(QStringLiteral("FFIN_Liberacao"));
    setWindowTitle(QStringLiteral("Liberação de Títulos para Pagamento"));
    // The filter panel starts hidden.
    SetFiltroVisivel(false);
    // Titles are released in batches: the rows carry their selection boxes.
    ActionSelecaoMultipla->setChecked(true);
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar})
        LpAcao->setVisible(false);
    MenuAcoes()->addAction(acLiberarPagamento);
    // The action is linked only when the owner is this module. With the module as receiver, Qt
    // drops the connection when either object is destroyed.
    if (auto *LpModulo = qobject_cast<TdmFIN_Liberacao *>(poDono))
        connect(acLiberarPagamento, &QAction::triggered, LpModulo, &TdmFIN_Liberacao::LiberarPagamento);
}
