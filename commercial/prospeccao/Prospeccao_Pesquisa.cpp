/*
 * Runs the prospect search: it fills the filters from the database, turns them into SQL
 * conditions, tells the reports which rows the grid shows and merges duplicated prospects. Filters
 * on the prospect use the alias c, those on its visits and services the alias w inside an EXISTS.
 * The data and the session belong to the owning module, reached through FpDono. Merging is a mode:
 * Mesclar enters it, ProcessarUniao does the work while it is on, and CancelarUniao leaves it,
 * also after a complete merge.
 */
#include "Prospeccao_Pesquisa.h"

#include "Prospeccao.h"

#include "KOVACheckComboBox.h"
#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "KOVAMensagem.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>

#include <algorithm>

const QString TFPRSP_Prospeccao::CsMsgMinimoUniao =
    QStringLiteral("É necessário selecionar ao menos dois registros para processar a união.");

namespace {
const QString CsTituloMesclar = QStringLiteral("Mesclar Prospecção");

// psCampo must carry the alias of the query its condition ends up in: c for the main search, w
// when Condicoes wraps it with Existe.
TkvCheckBoxCombo *Marcas(const char *psNome, const char *psCampo)
{
    auto *LpCombo = new TkvCheckBoxCombo;
    LpCombo->setObjectName(QLatin1String(psNome));
    LpCombo->SetCampoFiltro(QLatin1String(psCampo));
    LpCombo->setMinimumWidth(220);
    return LpCombo;
}

// A condition on a detail view of the prospect (w), as the visit and service filters ask.
QString Existe(const QString &psVisao, const QString &psCondicao)
{
    // An empty condition must give an empty result, or the SQL would end in "AND )". With
    // w.CodServico = 3 the text becomes EXISTS (SELECT * FROM the view w WHERE w.CodProspeccao =
    // c.CodProspeccao AND w.CodServico = 3). Both arguments go into one arg call, so a percent
    // sign inside the condition is not taken for a placeholder.
    return psCondicao.isEmpty() ? QString()
                                : QStringLiteral("EXISTS (SELECT * FROM %1 w WHERE w.CodProspeccao = c.CodProspeccao AND %2)")
                                      .arg(psVisao, psCondicao);
}

}  // namespace

TFPRSP_Prospeccao::TFPRSP_Prospeccao(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbRepresentante(Marcas("cbRepresentante", "c.IdRepresentante"))
    , cbStatus(Marcas("cbStatus", "c.CodStatus"))
    , edCadastro(kvNovoFiltro<TkvFiltroDataEdit>("edCadastro", "c.DHCadastro"))
    , edAtendimento(kvNovoFiltro<TkvFiltroDataEdit>("edAtendimento", "w.DHContato"))
    , cbServico(Marcas("cbServico", "w.CodServico"))
    , cbTerceira(Marcas("cbTerceira", "w.CodTerceira"))
    , edCodigo(kvNovoFiltro<TkvFiltroInteiroEdit>("edCodigo", "c.CodProspeccao"))
    , lbMesclar(new QLabel(QStringLiteral(
          "ATENÇÃO: ação Mesclar está ativa. Selecione os registros que deseja unir e depois clique na ação Processar União. "
          "Para cancelar, clique na ação Cancelar União.")))
    , acMesclar(NovaAcao(this, "acMesclar", QStringLiteral("Mesclar Empresas"),
                         QStringLiteral("Une as informações dos registros selecionados")))
    , acCancelarUniao(NovaAcao(this, "acCancelarUniao", QStringLiteral("Cancelar União")))
    , acProcessarUniao(NovaAcao(this, "acProcessarUniao", QStringLiteral("Processar União")))
    , acRepresentantes(new TkvControleAcessoTela(this))
{
    setObjectName(QStringLiteral("FPRSP_Prospeccao"));
    setWindowTitle(QStringLiteral("Empresas Prospectadas"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    AdicionaControleFiltro(QStringLiteral("Representante:"), cbRepresentante);
    AdicionaControleFiltro(QStringLiteral("Status a consultar:"), cbStatus);
    AdicionaControleFiltro(QStringLiteral("Cadastrados no período:"), edCadastro);
    AdicionaControleFiltro(QStringLiteral("Com histórico de atendimento no período:"), edAtendimento);
    AdicionaControleFiltro(QStringLiteral("Serviço qualificado:"), cbServico);
    AdicionaControleFiltro(QStringLiteral("Prestadora atual:"), cbTerceira);
    AdicionaControleFiltro(QStringLiteral("ID Prospecção:"), edCodigo);
    acRepresentantes->setObjectName(QStringLiteral("acRepresentantes"));
    // Ties the enabled state of the representative filter to this menu entry; PreparaFiltros calls
    // MudaStatus once the lists are filled.
    acRepresentantes->AccessControl().SetIDMenu(CiCodMenuRepresentantes);
    acRepresentantes->AccessControl().SetOperations({hoEnabled});
    acRepresentantes->SetComponent(cbRepresentante);

    lbMesclar->setObjectName(QStringLiteral("lbMesclar"));
    lbMesclar->setWordWrap(true);
    lbMesclar->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #7a4b00; padding: 6px; font-weight: bold; }"));
    lbMesclar->hide();
    // The label takes the grid's current position in the layout, which pushes the grid down and
    // leaves the warning right above it. This works only when the grid's parent has a box layout.
    if (QWidget *LpPai = Grade()->parentWidget())
        if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpPai->layout()))
            LpCaixa->insertWidget(LpCaixa->indexOf(Grade()), lbMesclar);

    MenuAcoes()->addSeparator();
    // Both menus receive the same action objects, so enabling or disabling one of them changes its
    // entry in both places.
    for (QAction *LpAcao : {acMesclar, acCancelarUniao, acProcessarUniao}) {
        MenuAcoes()->addAction(LpAcao);
        MenuEspeciais()->addAction(LpAcao);
    }
    // The screen starts outside merge mode, with only Mesclar available; Mesclar and CancelarUniao
    // swap these states.
    acCancelarUniao->setEnabled(false);
    acProcessarUniao->setEnabled(false);
    connect(acMesclar, &QAction::triggered, this, &TFPRSP_Prospeccao::Mesclar);
    connect(acCancelarUniao, &QAction::triggered, this, &TFPRSP_Prospeccao::CancelarUniao);
    connect(acProcessarUniao, &QAction::triggered, this, &TFPRSP_Prospeccao::ProcessarUniao);
    // The previous handler is copied into the lambda before it is replaced, so other names still
    // get their answer from it. Capturing it by reference would make the new handler call itself
    // without end. The name vsProspeccoes matches in any letter case.
    cxbbRelatorios->OnGetValue = [this, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome, const QVariant &pvValor) {
        if (psNome.compare(QLatin1String("vsProspeccoes"), Qt::CaseInsensitive) == 0)
            return CodigosMostrados();
        return LfBase ? LfBase(psNome, pvValor) : QVariant();
    };
    AjustaFerramentas();
}

// Without a module or a session it returns before setting the flag, so a later call can still fill
// the lists.
void TFPRSP_Prospeccao::PreparaFiltros()
{
    auto *LpModulo = qobject_cast<TdmPRSP_Prospeccao *>(FpDono.data());
    if (FbFiltrosProntos || !LpModulo || !LpModulo->QPesquisa->Session())
        return;
    // Set before the queries run: a list that fails to load stays as it is and is not tried again
    // by later calls, and no call adds the items twice.
    FbFiltrosProntos = true;
    TkvOracleSession *LpSessao = LpModulo->QPesquisa->Session();
    const auto LPreenche = [LpSessao](TkvCheckBoxCombo *poCombo, const QString &psSQL) {
        try {
            const auto LpDados = LpSessao->ExecuteQuery(psSQL, true);
            // The columns are read by position, so each query must return the code, the text and
            // the initial tick in that order; only a tick of exactly 1 starts marked.
            for (; !LpDados->Eof(); LpDados->Next())
                poCombo->AdicionaItem(LpDados->Field(0).toLongLong(), LpDados->FieldAsString(1), LpDados->Field(2).toInt() == 1);
        } catch (const std::exception &) {
            // Without its rows the filter offers nothing and adds no condition.
        }
    };
    LPreenche(cbRepresentante,
              QStringLiteral("SELECT dr.CodRepresentante AS Codigo, dr.NomeRepresentante AS Descricao,"
                             " CASE WHEN dr.CodUsuario = pkgkova.kvgetuser() THEN 1 ELSE 0 END AS Selecao"
                             " FROM vw_dvcl_representante dr WHERE dr.consAtivo = 1 ORDER BY 2"));
    // Only statuses held by at least one prospect are offered. The service and supplier lists
    // below are narrowed in the same way to values found in qualified services, but start with
    // nothing ticked.
    LPreenche(cbStatus,
              QStringLiteral("SELECT ds.CodStatus AS Codigo, ds.NomeStatus AS Descricao,"
                             " CASE WHEN ds.consTipoStatus = 10 THEN 1 ELSE 0 END AS Selecao FROM vw_dvcl_statusprospeccao ds"
                             " WHERE EXISTS (SELECT 1 FROM vw_dvcl_prospeccao dp WHERE dp.CodStatus = ds.CodStatus) ORDER BY 2"));
    LPreenche(cbServico,
              QStringLiteral("SELECT s.CodServico AS Codigo, s.NomeServico AS Descricao, 0 AS Selecao FROM vw_ctcl_servico s"
                             " WHERE EXISTS (SELECT 1 FROM vw_dvcl_prospeccaoservico w WHERE w.CodServico = s.CodServico) ORDER BY 2"));
    LPreenche(cbTerceira,
              QStringLiteral("SELECT t.Codigo, t.Descricao, 0 AS Selecao FROM vw_dvcl_terceiraativo t"
                             " WHERE EXISTS (SELECT 1 FROM vw_dvcl_prospeccaoservico w WHERE w.CodTerceira = t.Codigo) ORDER BY 2"));
    acRepresentantes->MudaStatus();
}

// Service and supplier become separate EXISTS conditions, so different rows may satisfy them. A
// prospect with service 3 from supplier 7 and service 5 from supplier 9 is found when service 3
// and supplier 9 are ticked together.
QStringList TFPRSP_Prospeccao::Condicoes() const
{
    return {cbRepresentante->FiltroMontado(),
            cbStatus->FiltroMontado(),
            edCadastro->FiltroMontado(),
            edCodigo->FiltroMontado(),
            Existe(QStringLiteral("vw_dvcl_prospeccaocontato"), edAtendimento->FiltroMontado()),
            Existe(QStringLiteral("vw_dvcl_prospeccaoservico"), cbServico->FiltroMontado()),
            Existe(QStringLiteral("vw_dvcl_prospeccaoservico"), cbTerceira->FiltroMontado())};
}

// A null result tells the report that the grid adds no restriction of its own, which is also the
// answer while the search is closed. Once a column filter or a search text exists, the result is
// always a list.
QVariant TFPRSP_Prospeccao::CodigosMostrados() const
{
    auto *LpModulo = qobject_cast<TdmPRSP_Prospeccao *>(FpDono.data());
    TkvModeloGrade *LpModelo = Grade()->Modelo();
    if (!LpModulo || !LpModulo->QPesquisa->Active() || !LpModelo ||
        (!LpModelo->TemFiltros() && LpModelo->TextoProcura().isEmpty()))
        return QVariant();
    TkvOracleDataSet *LpLista = LpModulo->QPesquisa;
    const int LiChave = LpLista->FieldByName(QStringLiteral("CODPROSPECCAO")).Index();
    QStringList LaCodigos;
    // The visible rows come as row numbers of the dataset, which ValorCelula reads without moving
    // the current record. Each code passes through a number, so the text holds nothing but numbers
    // and commas.
    for (int LiLinha : LpModelo->LinhasVisiveis())
        LaCodigos.append(QString::number(LpLista->ValorCelula(LiLinha, LiChave).toLongLong()));
    // Joining no codes would give an empty text, which cannot stand in an SQL list; 0 keeps the
    // value usable there and distinct from the null above.
    return LaCodigos.isEmpty() ? QStringLiteral("0") : LaCodigos.join(QLatin1Char(','));
}

// Only prepares the screen and changes no prospect. Refusing the question leaves everything as it
// was.
void TFPRSP_Prospeccao::Mesclar()
{
    if (!TFkvMensagem::Confirmar(CsTituloMesclar, QStringLiteral("Confirma ativação do recurso de mesclar prospecções?"),
                                 QStringLiteral("Esse recurso permitirá unir as informações de duas ou mais prospecções em uma única "
                                                "prospecção.<br>Após ativar o recurso o sistema permitirá seleção múltipla de "
                                                "registros.<br>Selecione todos os registros que deseja unir e clique na ação "
                                                "<B>Processar União</B>.<br>Caso desista da união, clique na ação <B>Cancelar "
                                                "União</B>.<br>Todos os dados relacionados à prospecção serão unificados no "
                                                "cadastro mais antigo.<br>")))
        return;
    lbMesclar->show();
    // Editing stays blocked in the module for as long as the mode lasts; CancelarUniao releases
    // it.
    if (auto *LpModulo = qobject_cast<TdmPRSP_Prospeccao *>(FpDono.data()))
        LpModulo->SetBloqueiaEdicao(true);
    acMesclar->setEnabled(false);
    acCancelarUniao->setEnabled(true);
    acProcessarUniao->setEnabled(true);
    ActionSelecaoMultipla->setChecked(true);
}

// Undoes each step of Mesclar without asking. ProcessarUniao calls it too, so any state added to
// Mesclar must also be restored here.
void TFPRSP_Prospeccao::CancelarUniao()
{
    lbMesclar->hide();
    if (auto *LpModulo = qobject_cast<TdmPRSP_Prospeccao *>(FpDono.data()))
        LpModulo->SetBloqueiaEdicao(false);
    acMesclar->setEnabled(true);
    acCancelarUniao->setEnabled(false);
    acProcessarUniao->setEnabled(false);
    ActionSelecaoMultipla->setChecked(false);
}

// Takes the selected keys, sorts their rows by registration date and merges each later one into
// the first. Refusing the question leaves the mode and the selection untouched.
void TFPRSP_Prospeccao::ProcessarUniao()
{
    auto *LpModulo = qobject_cast<TdmPRSP_Prospeccao *>(FpDono.data());
    if (!LpModulo ||
        !TFkvMensagem::Confirmar(CsTituloMesclar, QStringLiteral("Confirma ação de união das prospecções selecionadas?"), QString()))
        return;
    const QStringList LslChaves = Grade()->ChavesSelecionadas(QStringLiteral("CODPROSPECCAO"));
    // With fewer than two keys the user is told so and the mode ends; it must be activated again
    // before another try.
    if (LslChaves.size() < 2) {
        TFkvMensagem::Mensagem(CsTituloMesclar, CsMsgMinimoUniao, QString());
        CancelarUniao();
        return;
    }
    // The oldest registration stays (ties: the lower code), as the question promises.
    TkvOracleDataSet *LpLista = LpModulo->QPesquisa;
    const int LiChave = LpLista->FieldByName(QStringLiteral("CODPROSPECCAO")).Index();
    const int LiCadastro = LpLista->FieldByName(QStringLiteral("DHCADASTRO")).Index();
    // The date comes first in the pair, so the plain sort orders by date and then by code.
    // Selecting 40 of 2021 with 52 and 47 of the same moment in 2019 gives 47, 52, 40: 47 stays
    // and receives 52, then 40.
    QList<std::pair<QDateTime, int>> LaSelecionados;
    // Walks all the rows of the search, not just those the grid shows, because the selection holds
    // only codes and the date has to come from the dataset.
    for (int i = 0; i < LpLista->RecordCount(); ++i) {
        const int LiCodigo = LpLista->ValorCelula(i, LiChave).toInt();
        if (LslChaves.contains(QString::number(LiCodigo)))
            LaSelecionados.append({LpLista->ValorCelula(i, LiCadastro).toDateTime(), LiCodigo});
    }
    std::sort(LaSelecionados.begin(), LaSelecionados.end());
    try {
        // Index 0 is the prospect that stays, so the loop starts at 1. The commit inside the loop
        // makes each pair a transaction of its own, and the rollback below undoes only the pair
        // that failed.
        for (int i = 1; i < LaSelecionados.size(); ++i) {
            LpModulo->Mesclar(LaSelecionados[0].second, LaSelecionados[i].second);
            LpLista->Session()->Commit();
        }
    } catch (const std::exception &E) {
        // The pairs merged so far stay; merge mode stays on.
        LpLista->Session()->Rollback();
        TFkvMensagem::ErroSistema(CsTituloMesclar, E);
        // Reloaded after a failure too, since earlier pairs may already be committed and the list
        // would still show them as separate prospects.
        LpModulo->Atualizar(true);
        return;
    }
    LpModulo->Atualizar(true);
    CancelarUniao();
}
