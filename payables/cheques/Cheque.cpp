/*
 * Lists the cheques of one bank account and lets the user add, edit, cancel and reactivate them,
 * through a data module and its search form. The account goes from the form's combo to FaCodConta
 * in AdicionaFiltro, and from there into the query each time it opens. Changes are written by
 * calls on oPKG: Aplica makes them for saved rows, and the cancel and reactivate methods make
 * their own. The state in CONSSITUACAO decides which of these a cheque allows.
 */
#include "Cheque.h"

#include "Cheque_Cadastro.h"
#include "PAGA_ContaFiltro.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include <QAction>
#include <QMenu>

static TkvRegistraClasse<TdmSPAG_Cheque> GRegistro;

namespace {
// Values of CONSSITUACAO, which must match those stored in the database. A new cheque starts at 80
// and a hand edit takes it to 81; editing needs 80, cancelling 80 or 81, reactivating 82.
constexpr int CiNaoUtilizado = 80;
constexpr int CiUtilizado = 81;
constexpr int CiCancelado = 82;
}  // namespace

TdmSPAG_Cheque::TdmSPAG_Cheque(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmSPAG_Cheque"));
    QPesquisa->SetSQL(QStringLiteral("SELECT a.* FROM vw_fin_cheque a WHERE a.CodConta = :CODCONTA ORDER BY a.NumCheque"));
    QPesquisa->DeclareVariable(QStringLiteral("CODCONTA"));
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_CHEQUE"));
    QPesquisa->SetCampoChave(QStringLiteral("CODCHEQUE"));
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODCONTA")).SetValue(FaCodConta);
        poDados->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(CiNaoUtilizado);
    });
    // Aplica reads its values from QPesquisa itself, so the dataset argument is ignored. oPKG must
    // exist by then; PreencheParametros creates it.
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &psRowid) {
        Aplica(pcAcao, pbAplicado, psRowid);
    });
}

TdmSPAG_Cheque::~TdmSPAG_Cheque() = default;

void TdmSPAG_Cheque::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFSPAG_Cheque>());
    SetClasseFormCadastro(ClasseForm<TFPAGA_Cheque_Cadastro>());
    SetNomeObjeto(QStringLiteral("Cheques"));
    FbUsaFiltroEmpresa = true;
    // No account is chosen until a filter is applied, and Inserir refuses to run while this is
    // null.
    FaCodConta = QVariant();
    oPKG = std::make_unique<TPkgfin>(QPesquisa->Session());
}

QVariant TdmSPAG_Cheque::Campo(const char *psCampo) const
{
    return QPesquisa->FieldByName(QLatin1String(psCampo)).AsVariant();
}

QString TdmSPAG_Cheque::TituloMensagemTela() const
{
    return FoFormPesq ? FoFormPesq->windowTitle() : QStringLiteral("Cadastro de Cheques");
}

void TdmSPAG_Cheque::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // Without a form, or with one of another class, the account chosen before is kept.
    if (auto *LpForm = qobject_cast<TFSPAG_Cheque *>(FoFormPesq.data()))
        FaCodConta = LpForm->edCodConta->EditValue();
}

void TdmSPAG_Cheque::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    // Bound at each opening, so the query follows FaCodConta; -1 takes the place of a missing
    // account.
    QPesquisa->SetVariable(QStringLiteral("CODCONTA"), FaCodConta.isNull() ? QVariant(-1) : FaCodConta);
}

void TdmSPAG_Cheque::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"V_CHEQUE", "Cheque", 80},
                                                  {"DTEMISSAO", "Dt.Emissão", 90},
                                                  {"NOMINAL", "Nominal", 220},
                                                  {"VALOR", "Valor", 100, true, QStringLiteral("#,##0.00")},
                                                  {"DTCANCELA", "Dt.Cancelado", 90},
                                                  {"SITUACAO", "Situação Atual", 120},
                                                  {"CODLOTE", "Lote", 60, true, QStringLiteral("0")},
                                                  {"NOMEBANCO", "Banco", 90},
                                                  {"AGENCIA", "Agência", 70},
                                                  {"NUMCONTA", "Conta", 90},
                                                  {"NOMECONTA", "Nome da conta", 180}});
    if (TkvRodapeGrade *LpRodape = LpForm->Grade()->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("V_CHEQUE"), TkvTipoResumo::Contagem, QStringLiteral("%1 cheque(s)")},
                                 {QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
}

// "I": one cheque for each number of the sequence, the first in NUMCHEQUE and the last in
// CODCHEQUE (none when the last is below the first); a taken number refuses the whole save.
// "U" and "D" write the row.
void TdmSPAG_Cheque::Aplica(QChar pcAcao, bool &pbAplicado, QString &psRowid)
{
    pbAplicado = true;
    if (pcAcao == QLatin1Char('I')) {
        // With 101 in NUMCHEQUE and 105 in CODCHEQUE the loop makes five calls, one for each
        // number from 101 to 105.
        const qint64 LiInicial = Campo("NUMCHEQUE").toLongLong();
        const qint64 LiFinal = Campo("CODCHEQUE").toLongLong();
        // Declared outside the loop: psRowid gets what it holds after the last number, or empty
        // text when the loop does not run.
        QVariant LvRowid;
        for (qint64 n = LiInicial; n <= LiFinal; ++n) {
            // Set again for each number, so whatever a call may put in it does not reach the next
            // one.
            QVariant LvCodigo = LiFinal;
            oPKG->Cadcheque(QStringLiteral("I"), LvRowid, LvCodigo, FaCodConta, n, QVariant(), QVariant(), QVariant(),
                            QVariant(), QVariant(), QVariant());
        }
        psRowid = LvRowid.toString();
        return;
    }
    if (pcAcao != QLatin1Char('U') && pcAcao != QLatin1Char('D'))
        return;
    // Row address and key come from the current row; the account is that of the filter, by which
    // the listed rows were selected.
    QVariant LvRowid = Campo("ROWID");
    QVariant LvCodigo = Campo("CODCHEQUE");
    oPKG->Cadcheque(QString(pcAcao), LvRowid, LvCodigo, FaCodConta, Campo("NUMCHEQUE"), Campo("DTEMISSAO"),
                    Campo("DTCANCELA"), Campo("NOMINAL"), Campo("VALOR"), Campo("CONSSITUACAO"), QVariant());
    psRowid = LvRowid.toString();
}

void TdmSPAG_Cheque::Inserir()
{
    // The cheques are created for FaCodConta, so an account picked in the combo counts only after
    // the filter has been applied.
    if (FaCodConta.isNull()) {
        TFkvMensagem::Aviso(TituloMensagemTela(), QStringLiteral("Conta"),
                            QStringLiteral("Escolha a conta e filtre antes de incluir cheques."));
        return;
    }
    // The sequence has a form and a name of its own.
    const QString LsNome = FsNomeObjeto;
    // Name, entry form and FbSequencia are changed just for the base call and put back after it,
    // so that Editar opens the single-cheque form again. Whatever depends on them must happen
    // before T_dmGeral::Inserir returns.
    SetNomeObjeto(QStringLiteral("Sequência de cheques"));
    SetClasseFormCadastro(ClasseForm<TFPAGA_Cheque_NovaNumeracao>());
    FbSequencia = true;
    T_dmGeral::Inserir();
    FbSequencia = false;
    SetClasseFormCadastro(ClasseForm<TFPAGA_Cheque_Cadastro>());
    SetNomeObjeto(LsNome);
    Atualizar(true);
}

void TdmSPAG_Cheque::Editar()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // Used and cancelled cheques are refused here; the message takes the state in words from
    // SITUACAO.
    if (Campo("CONSSITUACAO").toInt() != CiNaoUtilizado) {
        TFkvMensagem::Aviso(TituloMensagemTela(), QString(),
                            QStringLiteral("O cheque <B>") + Campo("V_CHEQUE").toString() + QStringLiteral("</b> está <b>")
                                + Campo("SITUACAO").toString() + QStringLiteral("</b> e não pode ser editado manualmente."));
        return;
    }
    T_dmGeral::Editar();
}

void TdmSPAG_Cheque::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // A blank cheque filled by hand is used from then on.
    if (piTipoAcao == tacEditar && QPesquisa->State() == dsEdit)
        QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(CiUtilizado);
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

// The state picks the question: a cancelled cheque gets just a notice, and for a used one the user
// is warned that the titles it paid become open again. Nothing is sent before the user confirms.
void TdmSPAG_Cheque::CancelarCheque()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    const QString LsNumero = Campo("NUMCHEQUE").toString();
    const int LiSituacao = Campo("CONSSITUACAO").toInt();
    QString LsPergunta, LsDetalhe;
    if (LiSituacao == CiCancelado) {
        TFkvMensagem::Aviso(TituloMensagemTela(), QString(), QStringLiteral("O cheque ") + LsNumero + QStringLiteral(" já está cancelado."));
        return;
    }
    if (LiSituacao == CiNaoUtilizado) {
        LsPergunta = QStringLiteral("O cheque ") + LsNumero + QStringLiteral(" ainda não foi utilizado, confirma cancelamento desse cheque?");
        LsDetalhe = QStringLiteral("Obs.: Não se esqueça de cancelar o cheque fisicamente também.");
    } else if (LiSituacao == CiUtilizado) {
        LsPergunta = QStringLiteral("O cheque ") + LsNumero + QStringLiteral(" foi utilizado, confirma cancelamento desse cheque?");
        LsDetalhe = QStringLiteral("Obs.: Ao cancelar o cheque, os títulos liquidados por ele voltarão a ficar em aberto.");
    } else {
        // Any state other than the three known ones ends here without a message.
        return;
    }
    // The number is shown to the user, but the call takes the key CODCHEQUE. It is read when the
    // lambda runs, so the same row must still be current then.
    if (TFkvMensagem::Confirmar(TituloMensagemTela(), LsPergunta, LsDetalhe))
        ExecutaNoServidor([this] { oPKG->Cancelacheque(Campo("CODCHEQUE")); });
}

void TdmSPAG_Cheque::ReativarCheque()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    const QString LsNumero = Campo("NUMCHEQUE").toString();
    // Reactivation is open only to cheques at 82. The call below passes just the key, so the state
    // the cheque returns to is not chosen here.
    if (Campo("CONSSITUACAO").toInt() != CiCancelado) {
        TFkvMensagem::Aviso(TituloMensagemTela(), QString(), QStringLiteral("O cheque ") + LsNumero + QStringLiteral(" não está cancelado."));
        return;
    }
    if (TFkvMensagem::Confirmar(TituloMensagemTela(), QStringLiteral("Confirma reativação do cheque ") + LsNumero + QLatin1Char('?'),
                                QString()))
        ExecutaNoServidor([this] { oPKG->Reativacheque(Campo("CODCHEQUE")); });
}

// The combo gets the session of the data module's dataset, or none when either is missing. Dados()
// can be called in the initialiser list because the base class is constructed first.
TFSPAG_Cheque::TFSPAG_Cheque(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edCodConta(PAGANovaContaFiltro("edCodConta", Dados() && Dados()->DataSetEdit() ? Dados()->DataSetEdit()->Session() : nullptr))
    , acCancelarCheque(NovaAcao(this, "acCancelarCheque", QStringLiteral("Cancelar Cheque"),
                                QStringLiteral("Cancela o cheque selecionado")))
    , acReativarCheque(NovaAcao(this, "acReativarCheque", QStringLiteral("Reativar Cheque"),
                                QStringLiteral("Reativa o cheque cancelado selecionado")))
{
    setObjectName(QStringLiteral("FSPAG_Cheque"));
    setWindowTitle(QStringLiteral("Cadastro de Cheques"));
    AdicionaControleFiltro(QStringLiteral("Conta:"), edCodConta);
    MenuAcoes()->addAction(acCancelarCheque);
    MenuAcoes()->addAction(acReativarCheque);
    // With an owner of another class the two actions still appear in the menu, but this
    // constructor connects them to nothing.
    if (auto *LpModulo = qobject_cast<TdmSPAG_Cheque *>(poDono)) {
        connect(acCancelarCheque, &QAction::triggered, LpModulo, &TdmSPAG_Cheque::CancelarCheque);
        connect(acReativarCheque, &QAction::triggered, LpModulo, &TdmSPAG_Cheque::ReativarCheque);
    }
    // The accounts are loaded only when there is a session to read them with, the combo's own or
    // the application's.
    if (edCodConta->SessaoORCL() || TkvComboBoxLookupComum::SessaoAplicacao())
        PAGAFiltraContas(edCodConta, EmpresaFiltro(), true);
}

void TFSPAG_Cheque::AplicaFiltroEmpresa()
{
    T_FormPesquisa::AplicaFiltroEmpresa();
    // Loads the accounts again for the company now in the filter, under the same session condition
    // as in the constructor.
    if (edCodConta->SessaoORCL() || TkvComboBoxLookupComum::SessaoAplicacao())
        PAGAFiltraContas(edCodConta, EmpresaFiltro(), true);
}

// The account list follows the company chosen last (or none yet): read again when empty.
QString TFSPAG_Cheque::ValidarFiltro()
{
    // An account already chosen is left alone. The verdict is the base class's, asked for after
    // the list has been loaded again.
    if (edCodConta->EditValue().isNull() && (edCodConta->SessaoORCL() || TkvComboBoxLookupComum::SessaoAplicacao()))
        PAGAFiltraContas(edCodConta, EmpresaFiltro(), true);
    return T_FormPesquisa::ValidarFiltro();
}
