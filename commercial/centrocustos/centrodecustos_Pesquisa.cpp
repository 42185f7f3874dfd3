#include "centrodecustos_Pesquisa.h"

#include "centrodecustos.h"
#include "kvCentroCustoTextos.h"

#include "KOVACheckComboBox.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QMenu>

TFCTCL_centrodecustos::TFCTCL_centrodecustos(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
{
    setObjectName(QStringLiteral("FCTCL_centrodecustos"));
    SetGravaLayout(false);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    cbSituacao->SetCampoFiltro(QStringLiteral("c.consSituacao"));
    cbSituacao->setMinimumWidth(150);
    AdicionaControleFiltro(QStringLiteral("Situação:"), cbSituacao);
    SetEmpresaFiltroVisivel(false);

    TdmCTCL_centrodecustos *LpModulo = Modulo();
    // The situations of cost centres (group 42), "ATIVO" ticked; none ticked lists them all.
    if (LpModulo && LpModulo->QPesquisa->Session()) {
        try {
            const auto LpSituacoes = LpModulo->QPesquisa->Session()->ExecuteQuery(
                QStringLiteral("SELECT codconstante, descricao FROM vw_cct_constante WHERE codgrupo = 42 ORDER BY codconstante"),
                true);
            for (; !LpSituacoes->Eof(); LpSituacoes->Next()) {
                const qint64 LiCodigo = LpSituacoes->Field(0).toLongLong();
                cbSituacao->AdicionaItem(LiCodigo, LpSituacoes->FieldAsString(1), LiCodigo == kvCentroCustoTextos::CiAtivo);
            }
        } catch (const std::exception &) {
            // Without the list the filter offers nothing and lists every situation.
        }
    }

    acAtivar = NovaAcao(this, "acAtivar", QStringLiteral("Ativar"), QStringLiteral("Ativa o centro de custo selecionado"));
    acInativar = NovaAcao(this, "acInativar", QStringLiteral("Inativar"), QStringLiteral("Inativa o centro de custo selecionado"));
    MenuAcoes()->addActions({acAtivar, acInativar});
    MenuEspeciais()->addActions({acAtivar, acInativar});
    AjustaFerramentas();
    if (!LpModulo)
        return;
    connect(acAtivar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Ativar(); });
    connect(acInativar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Inativar(); });
}

TdmCTCL_centrodecustos *TFCTCL_centrodecustos::Modulo() const
{
    return qobject_cast<TdmCTCL_centrodecustos *>(FpDono.data());
}
