/*
 * Builds the filter form of the return lots: an account lookup, the files of its folder, a lookup
 * of unprocessed lots and, under the item grid, a read-only box for the import's lines. It imports
 * nothing itself; its signals go to TdmPAGA_Retorno, which fills the file box and the lot lookup
 * when the account changes. ListaContas reloads the accounts for the filter's company and then has
 * the module list the files again.
 */
#include "Retorno_Pesquisa.h"

#include "Retorno.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// The module reads PastaRetorno and Documento by name from the chosen account, so both must stay
// in the query. A null :CodEmpresa makes the coalesce compare c.CodEmpresa with itself, which lets
// accounts of any company through; a value of 7 keeps those of company 7.
TFPAGA_Retorno::TFPAGA_Retorno(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edCodConta(kvEmpresaControles::Lookup(
          "edCodConta", QStringLiteral("SELECT c.CodConta AS Codigo, c.ApelidoConta AS Descricao, c.PAGA_PASTARETORNO AS PastaRetorno, "
                                       "c.NumeroBanco, c.Documento FROM vw_fin_contaativa c WHERE c.boolPodePagar = 1 "
                                       "AND c.PAGA_PASTARETORNO IS NOT NULL AND c.CodEmpresa = coalesce(CAST(:CodEmpresa AS numeric), c.CodEmpresa) "
                                       "ORDER BY Descricao")))
    , lbArquivos(new QListWidget)
    , edLote(kvEmpresaControles::Lookup(
          "edLote", QStringLiteral("SELECT CodRetorno AS Codigo, CodRetorno || ' - ' || NomeArquivo AS Descricao "
                                   "FROM vw_fin_loteretorno WHERE consSituacao = 410 AND CodConta = :CodConta ORDER BY CodRetorno")))
    , mmProgresso(new QPlainTextEdit)
    , btProcessar(new QToolButton)
    , acProcessar(NovaAcao(this, "acProcessar", QStringLiteral("Processar"),
                           QStringLiteral("Baixa os títulos do lote de retorno destacado")))
{
    setObjectName(QStringLiteral("FPAGA_Retorno"));
    setWindowTitle(QStringLiteral("Retorno de Pagamento Eletrônico"));
    TkvOracleSession *LpSessao = Dados() && Dados()->DataSetEdit() ? Dados()->DataSetEdit()->Session() : nullptr;
    edCodConta->SetSessaoORCL(LpSessao);
    edCodConta->SetPreenchimentoAutomatico(true);
    edLote->SetSessaoORCL(LpSessao);
    // An empty lot is a valid answer here: it is what makes the module import the files instead of
    // showing a stored lot.
    edLote->Validador().SetPodeVazio(true);
    // Gives the query a value before an account is chosen; ListaArquivos uses the same -1 when
    // there is none.
    edLote->DataSetPesquisa()->SetVariable(QStringLiteral("CodConta"), -1);
    lbArquivos->setObjectName(QStringLiteral("lbArquivos"));
    lbArquivos->setMinimumHeight(140);
    // The import takes the whole list, so a selection would have no effect.
    lbArquivos->setSelectionMode(QAbstractItemView::NoSelection);
    // "Processar" beside the list's tools (the filter panel is locked while a list is shown).
    btProcessar->setObjectName(QStringLiteral("btProcessar"));
    // The button takes its text and enabled state from the action, so enabling acProcessar is
    // enough for the button and both menus.
    btProcessar->setDefaultAction(acProcessar);
    btProcessar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The cast is unchecked and relies on the tool group having a horizontal layout; index 0 puts
    // the button first.
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->insertWidget(0, btProcessar);
    AdicionaControleFiltro(QStringLiteral("Conta Corrente:"), edCodConta);
    AdicionaControleFiltro(QStringLiteral("Arquivos Disponíveis:"), lbArquivos);
    AdicionaControleFiltro(QStringLiteral("Lotes não Processados:"), edLote);
    // The module has no edit form, so the actions that would need one are hidden.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar, ActionConsultar})
        LpAcao->setVisible(false);
    MenuAcoes()->addAction(acProcessar);
    MenuEspeciais()->addAction(acProcessar);

    // The items above, the lines of the files imported below, in a fixed-pitch font.
    mmProgresso->setObjectName(QStringLiteral("mmProgresso"));
    mmProgresso->setReadOnly(true);
    mmProgresso->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmProgresso->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *LpDivisor = new QSplitter(Qt::Vertical);
    LpDivisor->setObjectName(QStringLiteral("spRetorno"));
    LpDivisor->setChildrenCollapsible(false);
    // The list's box is found by its object name. It leaves the old layout before the splitter
    // takes it over; if the name is not found, the splitter holds the progress box alone.
    if (auto *LpLista = findChild<QWidget *>(QStringLiteral("cxGPesq"))) {
        LayoutPesquisa()->removeWidget(LpLista);
        LpDivisor->addWidget(LpLista);
    }
    LpDivisor->addWidget(mmProgresso);
    // Spare height is shared 3 to 1, so of 400 extra pixels about 300 go to the items.
    LpDivisor->setStretchFactor(0, 3);
    LpDivisor->setStretchFactor(1, 1);
    LayoutPesquisa()->addWidget(LpDivisor, 1);

    // With an owner of another class nothing is connected and Processar stays disabled.
    if (auto *LpModulo = qobject_cast<TdmPAGA_Retorno *>(poDono)) {
        connect(acProcessar, &QAction::triggered, LpModulo, &TdmPAGA_Retorno::Processar);
        connect(edCodConta, &TkvComboBoxLookupComum::ValorMudou, LpModulo, &TdmPAGA_Retorno::ListaArquivos);
    }
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFPAGA_Retorno::AtualizaAcoesRetorno);
    ListaContas();
    AtualizaAcoesRetorno();
}

void TFPAGA_Retorno::ListaContas()
{
    // Without a session of its own or of the application the lookup has nothing to read from, so
    // it is left unloaded.
    if (!edCodConta->SessaoORCL() && !TkvComboBoxLookupComum::SessaoAplicacao())
        return;
    // Without a company, the accounts of every company the user sees.
    edCodConta->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), EmpresaFiltro() > 0 ? QVariant(EmpresaFiltro())
                                                                                                   : QVariant());
    edCodConta->Reload();
    // Called outright, so the files are listed again even when the reload leaves the account
    // unchanged.
    if (auto *LpModulo = qobject_cast<TdmPAGA_Retorno *>(FpDono.data()))
        LpModulo->ListaArquivos();
}

void TFPAGA_Retorno::AplicaFiltroEmpresa()
{
    T_FormPesquisa::AplicaFiltroEmpresa();
    ListaContas();
}

void TFPAGA_Retorno::AtualizaAcoesRetorno()
{
    auto *LpModulo = qobject_cast<TdmPAGA_Retorno *>(FpDono.data());
    const bool LbPode = LpModulo && LpModulo->PodeProcessar();
    acProcessar->setEnabled(LbPode);
}
