/*
 * Lists the extra services and adds two actions to the search form, duplicating and viewing the
 * invoice, which it hands to the data module. Both depend on the focused row, so they are
 * re-evaluated when the focus moves and when the query opens. Deleting is further limited to rows
 * without an invoice.
 */
#include "servicoExtra_Pesquisa.h"

#include "servicoExtra.h"

#include "KOVADBGrid.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

TFCTCL_ServicoExtra_Pesquisa::TFCTCL_ServicoExtra_Pesquisa(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbApenasNaoFaturados(new QCheckBox(QStringLiteral("Apenas não faturados")))
    , ActionDuplicar(new QAction(QStringLiteral("Duplicar serviço"), this))
    , ActionVisualizarDocumento(new QAction(QStringLiteral("Visualizar Documento de Faturamento"), this))
{
    setObjectName(QStringLiteral("FCTCL_ServicoExtra_Pesquisa"));
    setWindowTitle(QStringLiteral("Cadastro de Serviços Extras para Faturamento"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    cbApenasNaoFaturados->setObjectName(QStringLiteral("cbApenasNaoFaturados"));
    AdicionaControleFiltro(QString(), cbApenasNaoFaturados);
    ActionDuplicar->setObjectName(QStringLiteral("ActionDuplicar"));
    ActionVisualizarDocumento->setObjectName(QStringLiteral("ActionVisualizarDocumento"));
    // The same action objects go into both menus, so enabling or disabling one takes effect in
    // both.
    MenuAcoes()->addAction(ActionDuplicar);
    MenuAcoes()->addAction(ActionVisualizarDocumento);
    MenuEspeciais()->addAction(ActionDuplicar);
    MenuEspeciais()->addAction(ActionVisualizarDocumento);
    connect(ActionDuplicar, &QAction::triggered, this, [this] {
        if (TdmCTCL_ServicoExtra *LpModulo = Modulo())
            LpModulo->Duplicar();
    });
    connect(ActionVisualizarDocumento, &QAction::triggered, this, [this] {
        if (TdmCTCL_ServicoExtra *LpModulo = Modulo())
            LpModulo->VisualizarDocumento();
    });
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { AtualizaAcoesExtras(); });
    // Opening the query may leave the list empty, which a change of focus alone might not report.
    if (TdmCTCL_ServicoExtra *LpModulo = Modulo())
        connect(LpModulo->QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { AtualizaAcoesExtras(); });
    AtualizaAcoesExtras();
    AjustaFerramentas();
}

// Null when the form has no module of this class; the actions then do nothing.
TdmCTCL_ServicoExtra *TFCTCL_ServicoExtra_Pesquisa::Modulo() const
{
    return qobject_cast<TdmCTCL_ServicoExtra *>(Dados() ? Dados()->Objeto() : nullptr);
}

bool TFCTCL_ServicoExtra_Pesquisa::PermiteApagar(const QModelIndex &pRegistro)
{
    // A billed extra is neither changed nor deleted.
    TdmCTCL_ServicoExtra *LpModulo = Modulo();
    TkvModeloGrade *LpModelo = Grade()->Modelo();
    if (!LpModulo || !LpModelo || !T_FormPesquisa::PermiteApagar(pRegistro))
        return false;
    // The grid's index is translated to the dataset's row, so the row asked about is tested, not
    // the focused one. A missing CODNOTA column refuses the deletion.
    const int LiLinha = LpModelo->LinhaDataSet(pRegistro);
    const TkvCampo *LpNota = LpModulo->QPesquisa->FindField(QStringLiteral("CODNOTA"));
    return LpNota && LpModulo->QPesquisa->ValorCelula(LiLinha, LpNota->Index()).isNull();
}

void TFCTCL_ServicoExtra_Pesquisa::AtualizaAcoesExtras()
{
    TdmCTCL_ServicoExtra *LpModulo = Modulo();
    // LbLinha is false without a module, which also keeps the calls below from using a null
    // pointer.
    const bool LbLinha = LpModulo && LpModulo->QPesquisa->Active() && !LpModulo->QPesquisa->IsEmpty();
    ActionDuplicar->setEnabled(LbLinha && !LpModulo->BloqueiaEdicao());
    ActionVisualizarDocumento->setEnabled(LbLinha && LpModulo->TemNotaFiscal());
}
