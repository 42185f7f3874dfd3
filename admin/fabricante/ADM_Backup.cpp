/*
 * Lists the backups already made and runs new ones. The search form's action calls ExecutarBackup,
 * whose dialog only gathers a description and a path; Executa then makes the copy, records it in
 * the history, commits and reloads the list. The order matters: the record is written after the
 * copy has ended without an exception, so a failed copy does not enter the history.
 */
#include "ADM_Backup.h"

#include "KOVAAguarde.h"
#include "KOVAMensagem.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvArquivos.h"
#include "kvCopiaSeguranca.h"
#include "kvOracleSession.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// A static object, so the data module is registered while the program starts, without a call from
// elsewhere.
static TkvRegistraClasse<TdmADM_Backup> GRegistro;

namespace {

const QString CsTitulo = QStringLiteral("Backup");

}  // namespace

TdmADM_Backup::TdmADM_Backup(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmADM_Backup"));
    // FiltroBase is a substitution variable: its text becomes part of the SQL. The condition 1 = 1
    // lets that text begin with AND, and also be empty. The highest idbackup comes first.
    QPesquisa->SetSQL(QStringLiteral("SELECT b.*, 0 AS Editando FROM vw_glb_backup b WHERE 1 = 1 :FiltroBase "
                                     "ORDER BY b.idbackup DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_BACKUP"));
}

void TdmADM_Backup::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFADM_Backup>());
    // There is no edit form, because a record here comes from running a backup and not from
    // typing.
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Backup"));
    SetTituloMensagem(CsTitulo);
}

void TdmADM_Backup::ExecutarBackup()
{
    // If the search form no longer exists the cast gives null, and the dialog opens without a
    // parent.
    TFADM_backup_execute LDialogo(qobject_cast<QWidget *>(FoFormPesq.data()));
    if (LDialogo.exec() == QDialog::Accepted)
        Executa(LDialogo.edDescricao->text(), LDialogo.edCaminho->text().trimmed());
}

bool TdmADM_Backup::Executa(const QString &psDescricao, const QString &psArquivo)
{
    // The copy and the history record both use this one value, so the path recorded is the path
    // written to.
    FsCaminho = psArquivo;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    try {
        // The lambda captures by reference, so this relies on Aguarde returning only after the
        // work has ended, and on its exceptions reaching the catch below.
        TFkvAguarde::Aguarde(QStringLiteral("Executando cópia de segurança..."),
                             [&](QObject *) { TkvCopiaSeguranca::Executa(*LpSessao, FsCaminho); }, kvamDownLoad, true);
        TPkgglb(LpSessao).Backupcad(psDescricao, FsCaminho);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        // Undoes a history record not yet committed, for instance when Backupcad succeeds and
        // Commit fails.
        LpSessao->Rollback();
        TFkvMensagem::MensagemErro(CsTitulo, QStringLiteral("A cópia de segurança não foi feita"),
                                   QString::fromUtf8(E.what()));
        return false;
    }
    Atualizar(true);
    return true;
}

TFADM_Backup::TFADM_Backup(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acExecutar(new QAction(QStringLiteral("Executar backup"), this))
{
    setObjectName(QStringLiteral("FADM_Backup"));
    acExecutar->setObjectName(QStringLiteral("acExecutar"));
    MenuEspeciais()->addAction(acExecutar);
    AjustaFerramentas();
    // The button and the menu share one QAction, so its text, its enabled state and its effect
    // stay the same in both.
    auto *LpBotao = new QToolButton;
    LpBotao->setDefaultAction(acExecutar);
    // The cast is unchecked and relies on the tool group having a horizontal layout.
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->addWidget(LpBotao);
    // With an owner of another class the action is shown but left unconnected.
    if (auto *LpModulo = qobject_cast<TdmADM_Backup *>(FpDono.data()))
        connect(acExecutar, &QAction::triggered, LpModulo, &TdmADM_Backup::ExecutarBackup);
}

TFADM_backup_execute::TFADM_backup_execute(QWidget *poPai)
    : QDialog(poPai)
    , edDescricao(new QLineEdit)
    , edCaminho(new QLineEdit)
    , btExecutar(new QPushButton(QStringLiteral("Executar")))
    , btCancelar(new QPushButton(QStringLiteral("Cancelar")))
{
    setObjectName(QStringLiteral("FADM_backup_execute"));
    setWindowTitle(QStringLiteral("Executar backup"));
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btExecutar->setObjectName(QStringLiteral("btExecutar"));
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    // The clock is read once so that description and file name agree: a dialog opened at 14:07:09
    // proposes a name ending in 140709.dmp. The folder is joined without a separator, so
    // CaminhoTemporario must already end in one.
    const QDateTime LAgora = QDateTime::currentDateTime();
    edDescricao->setText(QStringLiteral("Cópia de Segurança de ") + LAgora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    edCaminho->setText(kvArquivos::CaminhoTemporario() + QStringLiteral("GXR_")
                       + LAgora.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".dmp"));
    edCaminho->setMinimumWidth(420);
    auto *LpBusca = new QToolButton;
    LpBusca->setText(QStringLiteral("..."));
    auto *LpCaminho = new QHBoxLayout;
    LpCaminho->addWidget(edCaminho, 1);
    LpCaminho->addWidget(LpBusca);
    auto *LpLayout = new QFormLayout(this);
    LpLayout->addRow(QStringLiteral("Descrição para histórico:"), edDescricao);
    LpLayout->addRow(QStringLiteral("Caminho de gravação do arquivo de backup:"), LpCaminho);
    auto *LpBotoes = new QDialogButtonBox;
    LpBotoes->addButton(btExecutar, QDialogButtonBox::AcceptRole);
    LpBotoes->addButton(btCancelar, QDialogButtonBox::RejectRole);
    LpLayout->addRow(LpBotoes);
    connect(LpBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(LpBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LpBusca, &QToolButton::clicked, this, [this] {
        if (!dmPrincipal)
            return;
        const QString LsArquivo = dmPrincipal->SalvarArquivo(QStringLiteral("Arquivo da cópia de segurança"), QStringLiteral("dmp"));
        // An empty result means no file was chosen, and the path already in the field is kept.
        if (!LsArquivo.isEmpty())
            edCaminho->setText(LsArquivo);
    });
}
