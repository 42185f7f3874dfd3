/*
 * Lets a user enter the measured values of one indicator and reference above the year's history,
 * and adds a bare import screen. Filtering copies indicator, reference and unit of measure from
 * the form into the data module; opening the entry set then asks the database for the SELECT to
 * run, and the grid columns follow from the fields it returns. Edits wait in the cached set until
 * Gravar sends the changed rows through AplicaLinha to the package and commits. The unit kept from
 * the filter governs cell editor, column format and conversion on saving alike.
 */
#include "WQMMedicao.h"

#include "WQMMedicaoRegras.h"

#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgwqm.h"
#include "WQMRelatorios.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

static TkvRegistraClasse<TdmWQM_Medicao> GRegistro;
static TkvRegistraClasse<TdmWQM_importacao> GRegistroImportacao;
TdmWQM_Medicao *dmWQM_Medicao = nullptr;
TdmWQM_importacao *dmWQM_importacao = nullptr;

namespace {

// "MEDICAO_", 3 → "MEDICAO_03".
QString CampoMedidor(const char *psPrefixo, int piNumero)
{
    return QLatin1String(psPrefixo) + QStringLiteral("%1").arg(piNumero, 2, 10, QLatin1Char('0'));
}

// The meters' cells edit as text: hours as "h:mm" (or whole hours), other values as numbers
// in the Brazilian way; an empty cell is no value. Enter moves on like Tab. Other columns
// are not edited.
class TWQMEditorMedidor : public QStyledItemDelegate {
public:
    // The grid is also the Qt parent and so deletes the delegate, since setItemDelegate does not
    // take ownership. The unit comes as a function because it changes with the filter while the
    // delegate stays.
    TWQMEditorMedidor(TkvGridDBTableView *poGrade, std::function<int()> pfFormaMedida)
        : QStyledItemDelegate(poGrade), FpGrade(poGrade), FfFormaMedida(std::move(pfFormaMedida)) {}

    QWidget *createEditor(QWidget *poPai, const QStyleOptionViewItem &, const QModelIndex &pIndice) const override
    {
        // A null editor is how Qt learns that a cell is not edited. MontaColunasMedidores makes
        // the model editable as a whole, so this test is what protects the code and description
        // columns.
        if (!FpGrade->CampoDaColuna(pIndice.column()).startsWith(QLatin1String("MEDICAO_")))
            return nullptr;
        auto *LpEditor = new QLineEdit(poPai);
        LpEditor->setObjectName(QStringLiteral("edMedidor"));
        // Hours take up to four digits and minutes whose tens stop at 5, so "7:30" can be typed
        // but "7:75" cannot. Other values take a sign, digits with grouping dots and up to four
        // decimals after a comma.
        const QString LsPadrao = FfFormaMedida() == WQMMedicao::CiHoras ? QStringLiteral("\\d{0,4}(:[0-5]?\\d?)?")
                                                                         : QStringLiteral("-?[0-9.]{0,15}(,\\d{0,4})?");
        LpEditor->setValidator(new QRegularExpressionValidator(QRegularExpression(LsPadrao), LpEditor));
        LpEditor->setAlignment(Qt::AlignRight);
        return LpEditor;
    }
    void setEditorData(QWidget *poEditor, const QModelIndex &pIndice) const override
    {
        const QVariant LvValor = pIndice.data(Qt::EditRole);
        QString LsTexto;
        // Four decimals are written and then trimmed: 1500.25 becomes "1.500,2500", loses its
        // trailing zeros, then its grouping dot, and is edited as "1500,25". The comma belongs to
        // the match, so a whole 100 ends as "100" and keeps its own zeros.
        if (!LvValor.isNull())
            LsTexto = LvValor.typeId() == QMetaType::Double
                          ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LvValor.toDouble(), 'f', 4)
                                .remove(QRegularExpression(QStringLiteral(",?0+$")))
                                .remove(QLatin1Char('.'))
                          : LvValor.toString();
        static_cast<QLineEdit *>(poEditor)->setText(LsTexto);
    }
    void setModelData(QWidget *poEditor, QAbstractItemModel *poModelo, const QModelIndex &pIndice) const override
    {
        const QString LsTexto = static_cast<QLineEdit *>(poEditor)->text().trimmed();
        // Blank text is stored as a null variant, so clearing a cell differs from typing 0:
        // ValorMedidor treats null as no value but keeps a zero.
        poModelo->setData(pIndice, LsTexto.isEmpty() ? QVariant() : QVariant(LsTexto), Qt::EditRole);
    }
    void initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const override
    {
        QStyledItemDelegate::initStyleOption(pOpcao, pIndice);
        if (FpGrade->CampoDaColuna(pIndice.column()).startsWith(QLatin1String("MEDICAO_")))
            pOpcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    bool eventFilter(QObject *poObjeto, QEvent *poEvento) override
    {
        if (poEvento->type() == QEvent::KeyPress) {
            const int LiTecla = static_cast<QKeyEvent *>(poEvento)->key();
            if (LiTecla == Qt::Key_Return || LiTecla == Qt::Key_Enter) {
                auto *LpEditor = static_cast<QWidget *>(poObjeto);
                // The text must be committed before the editor closes, since closing discards it.
                // Returning true keeps the base class from handling the key a second time.
                emit commitData(LpEditor);
                emit closeEditor(LpEditor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(poObjeto, poEvento);
    }

private:
    TkvGridDBTableView *FpGrade;
    std::function<int()> FfFormaMedida;
};

}  // namespace

TdmWQM_Medicao::TdmWQM_Medicao(QObject *AOwner)
    : T_dmGeral(AOwner), QSQLMedicao(new TkvOracleDataSet(this)), QHistorico(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmWQM_Medicao"));
    SetMenuRelatorios(CiMenuRelatoriosMedicao);
    // The entry SELECT is the text the database composes, checked before it is run.
    QPesquisa->SetSQL(QStringLiteral(":SQLMEDICAO"));
    // The variable is the whole statement, so it has to be spliced in as text and not bound;
    // QPesquisaBeforeOpen must fill it before the set opens.
    QPesquisa->DeclareVariable(QStringLiteral("SQLMEDICAO"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetCachedUpdates(true);
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        AplicaLinha(Sender, Action, Applied, NewRowId);
    });
    QSQLMedicao->setObjectName(QStringLiteral("QSQLMedicao"));
    QSQLMedicao->SetSQL(QStringLiteral("SELECT pkgwqm.SQLMedicao(:CodIndicador, :MesReferencia) AS SQLMedicao FROM dual"));
    QSQLMedicao->DeclareVariable(QStringLiteral("CodIndicador"));
    QSQLMedicao->DeclareVariable(QStringLiteral("MesReferencia"));
    QHistorico->setObjectName(QStringLiteral("QHistorico"));
    QHistorico->SetSQL(WQMMedicao::SQLHistorico(QStringLiteral("i.CodIndicador = :CODINDICADOR"), false));
    QHistorico->DeclareVariable(QStringLiteral("CODINDICADOR"));
    QHistorico->DeclareVariable(QStringLiteral("ANO"));
    // Both extra data sets and the package object work on QPesquisa's session, so Commit and
    // Rollback in Gravar also cover the package calls.
    for (TkvOracleDataSet *LpDados : {QSQLMedicao, QHistorico})
        LpDados->SetSession(QPesquisa->Session());
    oPKG = std::make_unique<TPkgwqm>(QPesquisa->Session());
}

TdmWQM_Medicao::~TdmWQM_Medicao()
{
    // A newer module may have taken over the pointer in PreencheParametros, so only the instance
    // it still names clears it.
    if (dmWQM_Medicao == this)
        dmWQM_Medicao = nullptr;
}

void TdmWQM_Medicao::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFWQM_medicao>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Indicadores"));
    dmWQM_Medicao = this;
}

void TdmWQM_Medicao::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    QSQLMedicao->Close();
    auto *LpForm = qobject_cast<TFWQM_medicao *>(FoFormPesq.data());
    // Later steps read these copies, not the controls. If the user picks another indicator without
    // filtering again, the open rows are still edited and saved in the unit they were read with.
    FvCodIndicador = LpForm ? LpForm->edFiltroIndicador->EditValue() : QVariant();
    FsReferencia = LpForm ? LpForm->edFiltroReferencia->text().trimmed() : QString();
    FsAnoReferencia = WQMMedicao::AnoDaReferencia(FsReferencia);
    QHistorico->SetVariable(QStringLiteral("ANO"), FsAnoReferencia.toInt());
    // CONSFORMAMEDIDA is a column of the list built by SQLIndicadoresMedicao and must stay in that
    // SELECT.
    FiconsFormaMedida = LpForm ? int(LpForm->edFiltroIndicador->ConteudoInteger(QStringLiteral("CONSFORMAMEDIDA"))) : 0;
}

// Opens in two steps: a first query fetches the SELECT text for the indicator and reference, then
// that text becomes the body of QPesquisa. An empty text fails UmSelect too, and the exception
// leaves before the variable is set.
void TdmWQM_Medicao::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QSQLMedicao->Close();
    QSQLMedicao->SetVariable(QStringLiteral("CodIndicador"), FvCodIndicador);
    QSQLMedicao->SetVariable(QStringLiteral("MesReferencia"), FsReferencia);
    QSQLMedicao->Open();
    const QString LsSQL = QSQLMedicao->Field(0).AsString();
    QSQLMedicao->Close();
    if (!WQMMedicao::UmSelect(LsSQL))
        throw EkvErroDataSet(QStringLiteral("A consulta de medição recebida do banco de dados não é um único SELECT; "
                                            "nada foi executado."));
    QPesquisa->SetVariable(QStringLiteral("SQLMEDICAO"), LsSQL);
}

void TdmWQM_Medicao::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    QHistorico->Close();
    if (!QPesquisa->Active())
        return;
    if (auto *LpForm = qobject_cast<TFWQM_medicao *>(FoFormPesq.data()))
        LpForm->MontaColunasMedidores(FiconsFormaMedida);
    QHistorico->SetVariable(QStringLiteral("CODINDICADOR"), FvCodIndicador);
    // The history has its own handler, so a failure there is dealt with apart from the entry rows,
    // which are already open.
    try {
        QHistorico->Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    if (auto *LpForm = qobject_cast<TFWQM_medicao *>(FoFormPesq.data()))
        LpForm->MontaHistorico();
}

void TdmWQM_Medicao::RemoverFiltro()
{
    QHistorico->Close();
    T_dmGeral::RemoverFiltro();
}

void TdmWQM_Medicao::AplicaLinha(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    // The generated SELECT has no row id: check, lock and refresh have nothing to do.
    if (Action == QLatin1Char('C') || Action == QLatin1Char('L') || Action == QLatin1Char('R')) {
        NewRowId = QStringLiteral("a");
        Applied = true;
        return;
    }
    // Only changes to existing rows are written; an insert or delete is reported as not applied.
    if (Action != QLatin1Char('U')) {
        Applied = false;
        return;
    }
    auto LValor = [&](int piNumero) {
        return WQMMedicao::ValorMedidor(Sender->FieldByName(CampoMedidor("MEDICAO_", piNumero)).AsVariant(), FiconsFormaMedida);
    };
    const QVariant LvPrimeiro = LValor(1);
    QVariant LvCodMedicao;
    // This call comes before those for the meters because they pass on LvCodMedicao. It carries
    // the first meter's value and goes out even when that is null.
    oPKG->Medicaocad(Sender->FieldByName(QStringLiteral("ACAO")).AsVariant(), LvCodMedicao,
                     Sender->FieldByName(QStringLiteral("PERIODO")).AsVariant(),
                     Sender->FieldByName(QStringLiteral("CODINDICADOR")).AsVariant(),
                     Sender->FieldByName(QStringLiteral("CODABRANGENCIA")).AsVariant(), LvPrimeiro);
    // With the first meter empty, no meter of the row is written. Otherwise the loop counts up
    // until a CODMEDIDOR_ field is missing, so the generated SELECT must number its meters from 01
    // without gaps: with 01, 02 and 04, the last is not reached.
    if (!LvPrimeiro.isNull())
        for (int LiMedidor = 1; TkvCampo *LpMedidor = Sender->FindField(CampoMedidor("CODMEDIDOR_", LiMedidor)); ++LiMedidor)
            oPKG->Medicaodetcad(LvCodMedicao, LpMedidor->AsVariant(), LValor(LiMedidor));
    Applied = true;
}

void TdmWQM_Medicao::Gravar()
{
    auto *LpForm = qobject_cast<TFWQM_medicao *>(FoFormPesq.data());
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(), QStringLiteral("Confirma gravação dos valores informados?")))
        return;
    if (LpForm)
        LpForm->ActionGravar->setEnabled(false);
    // Re-enables the action on each way out from here, including the return after a failure.
    const auto LReabilita = qScopeGuard([LpForm] {
        if (LpForm)
            LpForm->ActionGravar->setEnabled(true);
    });
    // Every row and the adjustment in one transaction: a refusal keeps the edits in the grid.
    try {
        // A row still in edit is not among the cached changes yet; posting it first brings the
        // last typed values into ApplyUpdates.
        if (QPesquisa->State() == dsEdit || QPesquisa->State() == dsInsert)
            QPesquisa->Post();
        QPesquisa->ApplyUpdates();
        // The adjustment follows the rows so that it finds the new values. Indicator and period
        // come from the current row, which can stand for the set because it was opened for one
        // indicator and one reference.
        oPKG->Ajustadigitacao(QPesquisa->FieldByName(QStringLiteral("CODINDICADOR")).AsVariant(),
                              QPesquisa->FieldByName(QStringLiteral("PERIODO")).AsVariant());
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TFkvMensagem::ErroSistema(TituloMensagem(), E);
        return;
    }
    // The cached changes are settled only after the database commit; after a rollback they stay
    // pending, so the user can correct and save again.
    QPesquisa->CommitUpdates();
    if (LpForm)
        LpForm->ActionRemoverFiltro->trigger();
}

TFWQM_medicao::TFWQM_medicao(QObject *poDono)
    : TFWQM_PesquisaMedicao(poDono)
    , edFiltroProcesso(new TkvComboBoxLookup)
    , edFiltroIndicador(new TkvComboBoxLookup)
    , edFiltroReferencia(new TkvTextEdit)
    , ActionGravar(NovaAcao(this, "ActionGravar", QStringLiteral("Gravar"), QStringLiteral("Grava os valores informados")))
    , kvacAcessoTotal(new TkvControleAcessoTela(this))
    , spHistorico(new QSplitter(Qt::Vertical))
{
    setObjectName(QStringLiteral("FWQM_medicao"));
    edFiltroProcesso->setObjectName(QStringLiteral("edFiltroProcesso"));
    edFiltroIndicador->setObjectName(QStringLiteral("edFiltroIndicador"));
    edFiltroReferencia->setObjectName(QStringLiteral("edFiltroReferencia"));
    // This pattern only shapes the typing and lets "13/2024" through; ReferenciaValida checks the
    // month in ValidarFiltro.
    edFiltroReferencia->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d\\d\\d\\d|\\d\\d/\\d\\d\\d\\d")), edFiltroReferencia));
    edFiltroReferencia->setPlaceholderText(QStringLiteral("mm/aaaa ou aaaa"));
    edFiltroReferencia->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    AdicionaControleFiltro(QStringLiteral("Processo:"), edFiltroProcesso);
    AdicionaControleFiltro(QStringLiteral("Indicador:"), edFiltroIndicador);
    AdicionaControleFiltro(QStringLiteral("Mês de referência:"), edFiltroReferencia);
    kvacAcessoTotal->setObjectName(QStringLiteral("kvacAcessoTotal"));
    kvacAcessoTotal->AccessControl().SetIDMenu(4);
    connect(edFiltroProcesso, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        edFiltroIndicador->AplicaSQL(WQMMedicao::SQLIndicadoresMedicao(edFiltroProcesso->ValorInteiro(), Empresa()));
    });

    // The entry grid over the year's history.
    auto *LpHistorico = new QGroupBox(QStringLiteral("Histórico:"));
    LpHistorico->setObjectName(QStringLiteral("grpHistorico"));
    auto *LpLayoutHistorico = new QVBoxLayout(LpHistorico);
    LpLayoutHistorico->setContentsMargins(2, 2, 2, 2);
    LpLayoutHistorico->addWidget(PainelHistorico());
    spHistorico->setObjectName(QStringLiteral("spHistorico"));
    spHistorico->addWidget(RetiraGrade());
    spHistorico->addWidget(LpHistorico);
    spHistorico->setStretchFactor(0, 3);
    spHistorico->setStretchFactor(1, 2);
    PoeNoLayout(spHistorico);
    auto *LpDados = qobject_cast<TdmWQM_Medicao *>(poDono);
    if (LpDados)
        LigaHistorico(LpDados->QHistorico, QString(), QString());

    // The unit is asked for each time an editor is created, so one delegate serves hour and number
    // indicators alike.
    Grade()->setItemDelegate(new TWQMEditorMedidor(Grade(), [LpDados] { return LpDados ? LpDados->FormaMedida() : 0; }));
    Grade()->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grade()->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A refresh would drop the values typed and not saved: the filter is the way to read again.
    if (QToolButton *LpAtualizar = Grade()->BotaoNavegador(TkvGridDBTableView::CiAtualizar))
        LpAtualizar->setVisible(false);

    MenuEspeciais()->addAction(ActionGravar);
    auto *LpGravar = new QToolButton;
    LpGravar->setObjectName(QStringLiteral("btGravar"));
    LpGravar->setDefaultAction(ActionGravar);
    LpGravar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The cast holds only while the tool group's layout is a QHBoxLayout; position 0 puts the
    // button first.
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->insertWidget(0, LpGravar);
    connect(ActionGravar, &QAction::triggered, this, [LpDados] {
        if (LpDados)
            LpDados->Gravar();
    });
}

int TFWQM_medicao::Empresa() const { return oDados ? oDados->EmpresaAtual() : -1; }

void TFWQM_medicao::showEvent(QShowEvent *poEvento)
{
    TFWQM_PesquisaMedicao::showEvent(poEvento);
    // The lists load on the first showing only. The flag is set before the load, so a query that
    // throws is not repeated at later showings.
    if (FbListasCarregadas)
        return;
    FbListasCarregadas = true;
    CarregaListas();
}

void TFWQM_medicao::CarregaListas()
{
    if (oDados && oDados->DataSetEdit()) {
        edFiltroProcesso->SetSessaoORCL(oDados->DataSetEdit()->Session());
        edFiltroIndicador->SetSessaoORCL(oDados->DataSetEdit()->Session());
    }
    edFiltroProcesso->AplicaSQL(WQMMedicao::SQLProcessosMedicao(kvacAcessoTotal->Status(), Empresa()));
    edFiltroIndicador->AplicaSQL(WQMMedicao::SQLIndicadoresMedicao(edFiltroProcesso->ValorInteiro(), Empresa()));
}

// Gathers the problems instead of stopping at the first, so the user sees them together, the base
// form's message leading. An empty result means the filter may run.
QString TFWQM_medicao::ValidarFiltro()
{
    QStringList LaErros;
    const QString LsBase = TFWQM_PesquisaMedicao::ValidarFiltro();
    if (!LsBase.isEmpty())
        LaErros << LsBase;
    if (edFiltroIndicador->EditValue().isNull())
        LaErros << QStringLiteral("Informe o indicador.");
    if (!WQMMedicao::ReferenciaValida(edFiltroReferencia->text().trimmed()))
        LaErros << QStringLiteral("Informe o mês de referência como mm/aaaa ou o ano como aaaa.");
    return LaErros.join(QStringLiteral("<br>"));
}

void TFWQM_medicao::MontaColunasMedidores(int piFormaMedida)
{
    TkvOracleDataSet *LpDados = Grade()->DataSet();
    if (!LpDados || !LpDados->Active())
        return;
    QList<TkvColunaGrade> LaColunas{{QStringLiteral("CODINTERNO"), QStringLiteral("Código"), 70, true, QStringLiteral("0")},
                                    {QStringLiteral("V_NOMEABRANGENCIA"), QStringLiteral("Descrição"), 260, true, {}}};
    // Meters are found by probing CODMEDIDOR_01, 02 and so on, as AplicaLinha does, so the grid
    // shows the same meters that are saved. Titles come from the current row and stay blank when
    // the set is empty.
    for (int LiMedidor = 1; LpDados->FindField(CampoMedidor("CODMEDIDOR_", LiMedidor)); ++LiMedidor) {
        const QString LsTitulo = LpDados->IsEmpty() ? QString()
                                                    : LpDados->FieldByName(CampoMedidor("NOMEMEDIDOR_", LiMedidor)).AsString();
        LaColunas.append({CampoMedidor("MEDICAO_", LiMedidor), LsTitulo, 90, true,
                          piFormaMedida == WQMMedicao::CiHoras ? QString() : QStringLiteral("#,##0.##")});
    }
    Grade()->DefineColunas(LaColunas);
    Grade()->Modelo()->SetEditavel(true);
}

TdmWQM_importacao::TdmWQM_importacao(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmWQM_importacao"));
    // Oracle's dual yields a single row, enough to open the base screen without reading
    // application data.
    QPesquisa->SetSQL(QStringLiteral("SELECT * FROM dual"));
}

void TdmWQM_importacao::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFWQM_importacao>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Importação de indicadores"));
    dmWQM_importacao = this;
}

TFWQM_importacao::TFWQM_importacao(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FWQM_importacao"));
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar, ActionConsultar})
        LpAcao->setVisible(false);
}
