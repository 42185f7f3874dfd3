/*
 * Builds the customer list window: the filter controls, each tied to a column of the list query,
 * and the actions that work on customers. Everything is set up in the constructor, which reads the
 * situation choices from the database and then connects the actions. The window holds no customer
 * logic of its own: a triggered action goes straight to the module that owns the window, found
 * through Modulo().
 */
#include "gxrcliente_Pesquisa.h"

#include "gxrcliente.h"
#include "kvClienteTextos.h"

#include "KOVACheckComboBox.h"
#include "KOVAFiltros.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QMenu>

TFCTCL_cliente::TFCTCL_cliente(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
    , edFiltroNome(new TkvFiltroTextoEdit)
    , edFiltroApelido(new TkvFiltroTextoEdit)
    , edFiltroDocumento(new TkvFiltroTextoEdit)
{
    setObjectName(QStringLiteral("FCTCL_cliente"));
    SetGravaLayout(false);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    // The filter columns carry the alias c, so the module's list query has to name its customer
    // source c.
    cbSituacao->SetCampoFiltro(QStringLiteral("c.conssituacao"));
    cbSituacao->setMinimumWidth(150);
    edFiltroNome->setObjectName(QStringLiteral("edFiltroNome"));
    edFiltroNome->SetFiltroBase(QStringLiteral("c.v_nome"));
    edFiltroApelido->setObjectName(QStringLiteral("edFiltroApelido"));
    edFiltroApelido->SetFiltroBase(QStringLiteral("c.v_apelido"));
    edFiltroDocumento->setObjectName(QStringLiteral("edFiltroDocumento"));
    edFiltroDocumento->SetFiltroBase(QStringLiteral("c.v_documento"));
    AdicionaControleFiltro(QStringLiteral("Situação:"), cbSituacao);
    AdicionaControleFiltro(QStringLiteral("Nome:"), edFiltroNome);
    AdicionaControleFiltro(QStringLiteral("Apelido:"), edFiltroApelido);
    AdicionaControleFiltro(QStringLiteral("CNPJ/CPF:"), edFiltroDocumento);
    SetEmpresaFiltroVisivel(false);

    TdmCTCL_Cliente *LpModulo = Modulo();
    // The situations of customers (group 9), "Ativo" ticked; none ticked lists them all.
    if (LpModulo && LpModulo->QPesquisa->Session()) {
        // The choices are read while the window is being constructed, so an exception that got out
        // here would stop the whole list from opening.
        try {
            const auto LpSituacoes = LpModulo->QPesquisa->Session()->ExecuteQuery(
                QStringLiteral("SELECT codconstante, descricao FROM vw_glb_constante WHERE codgrupo = 9 ORDER BY codconstante"),
                true);
            for (; !LpSituacoes->Eof(); LpSituacoes->Next()) {
                const qint64 LiCodigo = LpSituacoes->Field(0).toLongLong();
                // The constant's code is the item's key, and the comparison decides the initial
                // tick: code 131 starts ticked, 132 does not.
                cbSituacao->AdicionaItem(LiCodigo, LpSituacoes->FieldAsString(1), LiCodigo == kvClienteTextos::CiAtivo);
            }
        } catch (const std::exception &) {
            // Without the list the filter offers nothing and lists every situation.
        }
    }

    acAtivar = NovaAcao(this, "acAtivar", QStringLiteral("Ativar"), QStringLiteral("Reativa o cliente selecionado"));
    acInativar = NovaAcao(this, "acInativar", QStringLiteral("Inativar"), QStringLiteral("Inativa o cliente selecionado"));
    acLote = NovaAcao(this, "acLote", QStringLiteral("Incluir Lote de Clientes"),
                      QStringLiteral("Inclui clientes a partir de uma relação de CNPJ ou CPF"));
    acImportar = NovaAcao(this, "acImportar", QStringLiteral("Importar dados de clientes"),
                          QStringLiteral("Inclui ou atualiza clientes a partir de uma planilha Excel"));
    // Both menus receive the same QAction objects, so one connection per action serves both and a
    // change of its enabled state shows in both.
    MenuAcoes()->addActions({acAtivar, acInativar, acLote, acImportar});
    MenuEspeciais()->addActions({acAtivar, acInativar, acLote, acImportar});
    AjustaFerramentas();
    if (!LpModulo)
        return;
    // The module is also the context object of the connections, so Qt drops them when it is
    // destroyed and the captured pointer is not used afterwards.
    connect(acAtivar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Ativar(); });
    connect(acInativar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Desativar(); });
    connect(acLote, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Lote(); });
    connect(acImportar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Importar(); });
}

TdmCTCL_Cliente *TFCTCL_cliente::Modulo() const
{
    // Gives null when there is no owner or the owner is of another class, so callers test the
    // result before using it.
    return qobject_cast<TdmCTCL_Cliente *>(FpDono.data());
}
