/*
 * Shows the logged actions of one user, keeping a single module for all calls. ExecuteUsuario
 * creates or reuses it and stores the user's code, which QPesquisaBeforeOpen binds at each
 * opening, while AdicionaFiltro adds the period chosen in the form.
 */
#include "GXR_LogAcoes.h"

#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "kvOracleDataSet.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointer>

namespace {

// Being a QPointer, it turns null when the module is destroyed, so the next call creates a new
// one.
QPointer<TdmGXR_logAcoes> GpInstancia;

}  // namespace

TdmGXR_logAcoes::TdmGXR_logAcoes(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_logAcoes"));
    QPesquisa->SetSQL(QStringLiteral("SELECT c.* FROM vw_glb_log c WHERE c.codusuarioacao = :CODUSUARIO :FiltroBase "
                                     "ORDER BY c.dhacao DESC, c.codlog DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("CODUSUARIO"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_LOG"));
}

TdmGXR_logAcoes::~TdmGXR_logAcoes()
{
    // Cleared already here, so Instancia() does not return the module while its base classes are
    // being destroyed.
    if (GpInstancia == this)
        GpInstancia = nullptr;
}

TdmGXR_logAcoes *TdmGXR_logAcoes::Instancia() { return GpInstancia.data(); }

void TdmGXR_logAcoes::ExecuteUsuario(int piCodUsuario)
{
    // Kept before the pointer is filled, since afterwards a new module could not be told from a
    // reused one.
    const bool LbNovo = !GpInstancia;
    if (LbNovo)
        GpInstancia = static_cast<TdmGXR_logAcoes *>(
            T_DMBase::Executar(new TdmGXR_logAcoes(qApp), true, QString(), QString()));
    // The code is stored before the module is presented, so that an opening from there on binds
    // the right user.
    GpInstancia->FiCodUsuario = piCodUsuario;
    GpInstancia->Apresenta();
    // A module already on screen shows the new user's actions at once.
    if (!LbNovo && GpInstancia->QPesquisa->Active())
        GpInstancia->Atualizar(true);
}

void TdmGXR_logAcoes::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_LogAcoes>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Log de ações do usuário"));
    FsTipoPesquisa.clear();
}

void TdmGXR_logAcoes::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFGXR_LogAcoes *>(FoFormPesq.data()))
        MontaFiltroBase(LpForm->edPeriodo->FiltroMontado());
}

void TdmGXR_logAcoes::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QPesquisa->SetVariable(QStringLiteral("CODUSUARIO"), FiCodUsuario);
}

TFGXR_LogAcoes::TFGXR_LogAcoes(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edPeriodo(new TkvFiltroDataEdit)
{
    setObjectName(QStringLiteral("FGXR_LogAcoes"));
    edPeriodo->setObjectName(QStringLiteral("edPeriodo"));
    // The alias "c" is that of vw_glb_log in the module's query; the two must change together.
    edPeriodo->SetFiltroBase(QStringLiteral("c.DHACAO"));
    AdicionaControleFiltro(QStringLiteral("Período:"), edPeriodo);
    // From today on.
    edPeriodo->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(':'));
}
