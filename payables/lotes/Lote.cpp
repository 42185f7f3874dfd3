/*
 * Shows the lots whose consSituacao is 91 or 92 above the instalments of the focused lot, and
 * offers actions to cancel a lot, record a returned DOC/TED and write a copy of the lot's
 * remittance file. A change of focus in the upper grid runs AbreTransacoes, which reopens
 * QTransacao with that lot's code and so keeps both lists in step. The actions take their key from
 * the focused record and end quietly when there is none. The form lays out the grids and connects
 * them to the module; the small dialog only asks for a date.
 */
#include "Lote.h"

#include "gravaLotePagamento.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "dmPrincipal.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

static TkvRegistraClasse<TdmPAGA_Lote> GRegistro;

namespace {
// Gives a null variant for a closed or empty dataset as well as for a null field, so a single
// isNull test tells the callers that there is nothing to act on.
QVariant Valor(TkvOracleDataSet *poDados, const char *psCampo)
{
    return poDados->Active() && !poDados->IsEmpty() ? poDados->FieldByName(QLatin1String(psCampo)).AsVariant() : QVariant();
}
}  // namespace

TdmPAGA_Lote::TdmPAGA_Lote(QObject *AOwner) : T_dmGeral(AOwner), QTransacao(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmPAGA_Lote"));
    // The lot's total is a subquery over its instalments. In SQL a sum over no rows is null, so a
    // lot without instalments has an empty total and not zero.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT l.V_ROWID, l.CodLote, l.CodConta, l.v_CodEmpresa, l.v_Empresa, l.v_TitularConta, l.v_Conta, l.v_NomeConta, "
        "l.consTipoBaixa, l.v_TipoBaixa, l.consSituacao, l.v_Situacao, l.DhSituacao, l.v_PastaRemessa, "
        "(SELECT sum(t.TotalAPagar) FROM vw_fin_lotepagtotrans t WHERE t.CodLote = l.CodLote) AS v_TotalLote, l.Observacao "
        "FROM vw_fin_lotepagto l WHERE l.consSituacao BETWEEN 91 AND 92 :FiltroBase ORDER BY l.CodLote DESC"));
    // Replaced as text inside the statement, not bound as a value. It stands right after the
    // BETWEEN condition, so a filter put there has to bring its own AND.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_LOTEPAGTO"));
    QPesquisa->SetCampoChave(QStringLiteral("CODLOTE"));
    QTransacao->setObjectName(QStringLiteral("QTransacao"));
    QTransacao->SetSQL(QStringLiteral("SELECT t.* FROM vw_fin_lotepagtotrans t WHERE t.CodLote = :CODLOTE "
                                      "ORDER BY t.CodTransacao, t.CodTituloVencimento"));
    QTransacao->DeclareVariable(QStringLiteral("CODLOTE"));
    SetTituloApagar(QStringLiteral("Cancelar Lote"));
}

void TdmPAGA_Lote::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFPAGA_Lote>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Lote de Pagamento"));
    SetTituloApagar(QStringLiteral("Cancelar Lote"));
    FsTipoPesquisa.clear();
    // The instalments are read on the same session as the lots, and it must be set before
    // AbreTransacoes first opens the query.
    QTransacao->SetSession(QPesquisa->Session());
}

// The caption for the module's messages. Without an open form it falls back to the same text that
// the form's constructor sets.
QString TdmPAGA_Lote::TituloTela() const
{
    return FoFormPesq ? FoFormPesq->windowTitle() : QStringLiteral("Lotes de Pagamentos Liberados ");
}

void TdmPAGA_Lote::ExecutaAtualizacao()
{
    // Closed before the lots are read again, so that instalments of the former lot do not stay on
    // show meanwhile; AbreTransacoes at the end opens them for the lot then in focus.
    QTransacao->Close();
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPAGA_Lote *>(FoFormPesq.data());
    if (LpForm) {
        TkvGridDBTableView *LpGrade = LpForm->Grade();
        kvEmpresaControles::Colunas(LpGrade, {{"CODLOTE", "Lote", 60, true, QStringLiteral("0")},
                                              {"V_EMPRESA", "Empresa", 200},
                                              {"V_NOMECONTA", "Conta", 170},
                                              {"V_TIPOBAIXA", "Tipo do Lote", 130},
                                              {"V_SITUACAO", "Situação", 120},
                                              {"DHSITUACAO", "Encerrado em", 130},
                                              {"V_TOTALLOTE", "Total do Lote", 110, true, QStringLiteral(",0.00;-,0.00")},
                                              {"OBSERVACAO", "Observações", 250}});
        if (TkvRodapeGrade *LpRodape = LpGrade->Rodape())
            LpRodape->DefineResumos({{QStringLiteral("CODLOTE"), TkvTipoResumo::Contagem, QStringLiteral("%1 lote(s)")},
                                     {QStringLiteral("V_TOTALLOTE"), TkvTipoResumo::Soma, QString(), QStringLiteral(",0.00")}});
    }
    // Outside the form test on purpose of order: the instalments are opened even without a form,
    // and only their columns need the grid.
    AbreTransacoes();
}

// Serves both as the last step of a refresh and as the receiver of the grid's focus signal, so it
// starts by closing whatever the previous lot left open.
void TdmPAGA_Lote::AbreTransacoes()
{
    QTransacao->Close();
    if (!QPesquisa->Active())
        return;
    const QVariant LvLote = Valor(QPesquisa, "CODLOTE");
    // An empty list of lots is queried as -1, so the dataset still opens instead of being left
    // closed.
    QTransacao->SetVariable(QStringLiteral("CODLOTE"), LvLote.isNull() ? QVariant(-1) : LvLote);
    try {
        QTransacao->Open();
    } catch (const std::exception &E) {
        // Handed over here because this method also runs as a slot, and Qt does not support
        // exceptions that leave a slot.
        TrataExcecao(E);
    }
    auto *LpForm = qobject_cast<TFPAGA_Lote *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->grTransacao;
    kvEmpresaControles::Colunas(LpGrade, {{"V_NOMETRANSACAO", "Documento", 170},
                                          {"V_SITUACAO", "Status Atual", 130},
                                          {"V_NUMCHEQUE", "Documento", 80, true, QStringLiteral("0")},
                                          {"DTVENCIMENTOREAL", "Vencimento", 90},
                                          {"TOTALAPAGAR", "Valor do Título", 105, true, QStringLiteral(",0.00;-,0.00")},
                                          {"CODIGODOCUMENTO", "Título", 65, true, QStringLiteral("0")},
                                          {"NOMINAL", "Nominal", 200},
                                          {"DOCUMENTO", "Documento Origem", 150},
                                          {"DTPAGAMENTO", "Dt.Pagamento", 95},
                                          {"V_TPPAGAMENTO", "Forma do Pagamento", 130}});
    if (TkvRodapeGrade *LpRodape = LpGrade->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("CODIGODOCUMENTO"), TkvTipoResumo::Contagem, QStringLiteral("%1 título(s)")},
                                 {QStringLiteral("TOTALAPAGAR"), TkvTipoResumo::Soma, QString(), QStringLiteral(",0.00")}});
}

// Gives the base's delete action another meaning: no row is deleted here, the lot's approval is
// undone by Desaprovarlote.
void TdmPAGA_Lote::Apagar()
{
    // Read once, before the question, so the lot named to the user is the very one passed to the
    // database.
    const QVariant LvLote = Valor(QPesquisa, "CODLOTE");
    if (LvLote.isNull())
        return;
    if (!TFkvMensagem::Confirmar(TituloTela(),
                                 QStringLiteral("Confirma estorno da liberação do lote <b>") + LvLote.toString()
                                     + QStringLiteral("</b>?"),
                                 QString()))
        return;
    // The lambda holds references to local variables, so it has to be run before this method
    // returns.
    ExecutaNoServidor([&] { TPkgfin(QPesquisa->Session()).Desaprovarlote(LvLote); });
}

void TdmPAGA_Lote::DevolveDOC()
{
    // The key comes from the lower grid: the return concerns one instalment, not the whole lot.
    const QVariant LvParcela = Valor(QTransacao, "CODTITULOVENCIMENTO");
    if (LvParcela.isNull())
        return;
    TFPAGA_Lote_DevolveDOC LDialogo(FoFormPesq);
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    // A valid date by now, since the dialog's own accept does not close without one.
    const QDate LdDevolve = LDialogo.edTDtDevolve->Data();
    ExecutaNoServidor([&] { TPkgfin(QPesquisa->Session()).Tituloestornadoc(LvParcela, LdDevolve); });
}

// Returns the path of the written file. No lot, a consTipoBaixa other than 127, no main module, no
// folder, a refused replacement or a caught error each give an empty text.
QString TdmPAGA_Lote::GravaCopia()
{
    const QVariant LvLote = Valor(QPesquisa, "CODLOTE");
    if (LvLote.isNull() || Valor(QPesquisa, "CONSTIPOBAIXA").toInt() != 127 || !dmPrincipal)
        return QString();
    const QString LsPasta =
        dmPrincipal->BuscaPasta(QStringLiteral("Pasta da cópia do arquivo de remessa"), Valor(QPesquisa, "V_PASTAREMESSA").toString());
    if (LsPasta.isEmpty())
        return QString();
    // The file sent to the bank may be in that folder: it is replaced only when the user says so.
    const QString LsNome = TdmSPAG_gravaLote::NomeArquivo(LsPasta, LvLote.toInt());
    // The check is of use only while NomeArquivo builds the same name that gravarLote writes to; a
    // change to one has to be made in the other.
    if (QFileInfo::exists(LsNome)
        && !TFkvMensagem::Confirmar(TituloTela(),
                                    QStringLiteral("O arquivo <b>%1</b> já existe.").arg(QDir::toNativeSeparators(LsNome)),
                                    QStringLiteral("Substituir pelo arquivo de cópia?")))
        return QString();
    try {
        const QString LsArquivo = TdmSPAG_gravaLote::gravarLote(*QPesquisa->Session(), LvLote.toInt(), 0, LsPasta);
        // Reports the path that gravarLote returned, not the name worked out for the check above.
        TFkvMensagem::Aviso(TituloTela(), QStringLiteral("Cópia do lote %1").arg(LvLote.toString()),
                            QStringLiteral("Arquivo gravado: %1").arg(QDir::toNativeSeparators(LsArquivo)));
        return LsArquivo;
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    return QString();
}

TFPAGA_Lote::TFPAGA_Lote(QObject *poDono)
    : T_FormPesquisa(poDono), grTransacao(new TkvGridDBTableView),
      acDevolveDOC(NovaAcao(this, "acDevolveDOC", QStringLiteral("Devolver DOC/TED"),
                            QStringLiteral("Registra a devolução do DOC/TED do título destacado pelo banco do favorecido"))),
      acGravaCopia(NovaAcao(this, "acGravaCopia", QStringLiteral("Gravar cópia do arquivo transmissão do lote"),
                            QStringLiteral("Grava novamente o arquivo de remessa do lote destacado")))
{
    setObjectName(QStringLiteral("FPAGA_Lote"));
    setWindowTitle(QStringLiteral("Lotes de Pagamentos Liberados "));
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionConsultar})
        LpAcao->setVisible(false);
    // Set before the navigator loop below, which copies this text to the button. That loop finds
    // the button by its caption "Excluir", so another caption there would leave it unchanged.
    ActionApagar->setText(QStringLiteral("Cancelar Lote"));
    ActionApagar->setToolTip(QStringLiteral("Cancela o lote selecionado, retornando para a tela de títulos a pagar"));
    // The list's navigator names its delete button as the action is named here.
    for (QToolButton *LpBotao : Grade()->Navegador()->findChildren<QToolButton *>())
        if (LpBotao->text() == QLatin1String("Excluir"))
            LpBotao->setText(ActionApagar->text());
    MenuAcoes()->addActions({acDevolveDOC, acGravaCopia});
    // The lot's copy also on the lots' context menu, the return on the instalments'.
    Grade()->setContextMenuPolicy(Qt::ActionsContextMenu);
    Grade()->addActions({ActionApagar, acGravaCopia});
    grTransacao->setObjectName(QStringLiteral("grTransacao"));
    grTransacao->SetSomenteLeitura(true);
    // Under this policy Qt builds the context menu from the widget's own actions, so adding the
    // action to the grid is all it takes.
    grTransacao->setContextMenuPolicy(Qt::ActionsContextMenu);
    grTransacao->addAction(acDevolveDOC);

    auto *LpDivisor = new QSplitter(Qt::Vertical);
    LpDivisor->setObjectName(QStringLiteral("spLote"));
    LpDivisor->setChildrenCollapsible(false);
    // The base's list is found by object name and taken out of its layout before it moves into the
    // splitter, which becomes its new parent. Should the name not be found, the splitter holds the
    // instalments alone.
    if (auto *LpLista = findChild<QWidget *>(QStringLiteral("cxGPesq"))) {
        LayoutPesquisa()->removeWidget(LpLista);
        LpDivisor->addWidget(LpLista);
    }
    // The instalments under their title, with the actions on the highlighted lot.
    auto *LpParcelas = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpParcelas);
    LpLayout->setContentsMargins(0, 2, 0, 0);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addWidget(new QLabel(QStringLiteral("<b>Títulos do lote</b>")));
    for (QAction *LpAcao : {acDevolveDOC, acGravaCopia}) {
        auto *LpBotao = new QToolButton;
        // Swaps the two-letter prefix: acDevolveDOC gives btDevolveDOC.
        LpBotao->setObjectName(QStringLiteral("bt") + LpAcao->objectName().mid(2));
        // The button takes its text, tooltip and enabled state from the action, so menu and button
        // change together.
        LpBotao->setDefaultAction(LpAcao);
        LpBotao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        LpBotoes->addWidget(LpBotao);
    }
    LpBotoes->addStretch();
    LpLayout->addLayout(LpBotoes);
    LpLayout->addWidget(grTransacao, 1);
    LpDivisor->addWidget(LpParcelas);
    // The lots weigh 3 against 2 for the instalments when the height is shared out.
    LpDivisor->setStretchFactor(0, 3);
    LpDivisor->setStretchFactor(1, 2);
    LayoutPesquisa()->addWidget(LpDivisor, 1);

    // Without a TdmPAGA_Lote as owner the window is still built, but the lower grid has no data
    // and the two actions are not connected.
    if (auto *LpModulo = qobject_cast<TdmPAGA_Lote *>(poDono)) {
        grTransacao->SetDataSet(LpModulo->QTransacao);
        connect(acDevolveDOC, &QAction::triggered, LpModulo, &TdmPAGA_Lote::DevolveDOC);
        connect(acGravaCopia, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->GravaCopia(); });
        // This link makes the lower list follow the upper one; without it the instalments would
        // change only on a refresh.
        connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, LpModulo, &TdmPAGA_Lote::AbreTransacoes);
    }
}

TFPAGA_Lote_DevolveDOC::TFPAGA_Lote_DevolveDOC(QWidget *pPai)
    : QDialog(pPai), edTDtDevolve(new TkvDateEdit),
      btBotoes(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel))
{
    setObjectName(QStringLiteral("FPAGA_Lote_DevolveDOC"));
    setWindowTitle(QStringLiteral("Devolução de DOC/TED"));
    edTDtDevolve->setObjectName(QStringLiteral("edTDtDevolve"));
    // Starts with an invalid date, which accept refuses, so the user has to enter one.
    edTDtDevolve->SetData(QDate());
    btBotoes->button(QDialogButtonBox::Save)->setText(QStringLiteral("Gravar"));
    btBotoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // accept is virtual, so the connection made through QDialog::accept still reaches the override
    // below and its date check.
    connect(btBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *LpForm = new QFormLayout(this);
    LpForm->addRow(QStringLiteral("Data da Devolução:"), edTDtDevolve);
    LpForm->addRow(btBotoes);
}

// Returning without calling the base keeps the dialog open after the notice. Code that sees
// Accepted from exec can therefore count on a valid date.
void TFPAGA_Lote_DevolveDOC::accept()
{
    if (!edTDtDevolve->Data().isValid()) {
        TFkvMensagem::Aviso(windowTitle(), QString(), QStringLiteral("Informe a data da devolução."));
        return;
    }
    QDialog::accept();
}
