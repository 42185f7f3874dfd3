/*
 * Supplies the dashboard's figures from three datasets that share a base year and one piece of
 * filter text. AdicionaFiltro reads the form into FiAnoBase, FsFiltro and FsTitulo; AposAtualizar
 * then passes the first two to the datasets, opens them and emits GraficosMudaram, on which the
 * form redraws. QPesquisa returns one constant row, and its refresh and closing drive the other
 * three. A click on a chart comes back through Detalha, which turns the clicked label into a
 * filter for the project list.
 */
#include "dashboardComercial.h"

#include "dashboardComercial_Pesquisa.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvOracleAux.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QDate>
#include <QSpinBox>

static TkvRegistraClasse<TdmGXR_dashComercial> GRegistro;

namespace {

TkvOracleDataSet *Grafico(QObject *poDono, const char *psNome, const QString &psSQL)
{
    // The owner becomes the dataset's parent and deletes it. Both variables are declared for each
    // dataset, so the SQL passed in has to use AnoBase as a value and Filtro as a piece of text.
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(QStringLiteral("AnoBase"));
    LpDados->DeclareVariable(QStringLiteral("Filtro"), TkvTipoVariavel::Substituicao);
    return LpDados;
}

// The grouping of the projects by status, with the totals over all rows and their texts (the
// value written the Brazilian way whatever the server's locale).
QString PorStatus(const QString &psCondicao, const QString &psOrdem)
{
    // Works from the inside out: s groups by status, f adds window sums that repeat the grand
    // totals on every row, and the outer SELECT writes the texts. With 5 open and 3 won projects,
    // both rows carry QtdePropostas 8 and QtdeAprovadas 3. The parentheses around the condition
    // matter: the funnel's contains OR, and without them the filter's AND would bind to its last
    // part alone.
    return QStringLiteral(
               "SELECT f.*, gxr.dvcl_textovalor(f.TotalGeral) AS TextoValor,"
               " 'em '||f.QtdePropostas||' propostas, sendo '||f.QtdeAprovadas||' ('"
               "||to_char(pkgkova.kvdiv(f.QtdeAprovadas, f.QtdePropostas)*100, 'fm990.99')||' %) aprovadas' AS TextoPropostas"
               " FROM (SELECT s.*, sum(CASE WHEN s.v_consTipoStatus = 11 THEN s.Propostas ELSE 0 END) OVER () AS QtdeAprovadas,"
               " sum(s.Propostas) OVER () AS QtdePropostas, sum(s.Total) OVER () AS TotalGeral"
               " FROM (SELECT w.CodStatusProj, w.NomeStatusProj, w.OrdemStatus, w.v_consTipoStatus,"
               " count(*) AS Propostas, sum(w.V_TotalProjeto) AS Total"
               " FROM vw_dvcl_projeto w WHERE (%1) :Filtro"
               " GROUP BY w.CodStatusProj, w.NomeStatusProj, w.OrdemStatus, w.v_consTipoStatus) s) f%2")
        .arg(psCondicao, psOrdem);
}

// A number the program holds, never typed text.
QString Inteiro(const QVariant &pvValor) { return QString::number(pvValor.toLongLong()); }

}  // namespace

// ReferenciaVenda is year times 100 plus month, so within a year a subtraction counts months:
// 202403 - 202401 + 1 = 3. MetaAcumulada weighs each goal by the months from its own to the row's:
// 100 in January and 50 in February add 100*3 + 50*2 = 400 to March, plus March's own goal.
// GanhosAcumulados uses the same weights, but takes a sale only once the month computed from its
// MesesDuracao has been reached. Rows come from the goals, so a month without a goal has no row,
// even with sales.
TdmGXR_dashComercial::TdmGXR_dashComercial(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QOportunidades(Grafico(
          this, "QOportunidades",
          QStringLiteral(
              "WITH c AS (SELECT m.ReferenciaVenda, sum(m.Meta) AS Meta FROM vw_dvcl_representantemetames m"
              " WHERE m.AnoReferencia = CAST(:AnoBase AS integer) GROUP BY m.ReferenciaVenda),"
              " g AS (SELECT w.ReferenciaVenda, w.MesesDuracao, w.v_TotalProjeto FROM vw_dvcl_projeto w"
              " WHERE w.v_consTipoStatus = 11 :Filtro)"
              " SELECT c.ReferenciaVenda, gxr.dvcl_nomereferencia(c.ReferenciaVenda) AS NomeReferenciaVenda, c.Meta,"
              " coalesce((SELECT sum(g.v_TotalProjeto) FROM g WHERE g.ReferenciaVenda = c.ReferenciaVenda), 0) AS Ganhos,"
              " coalesce((SELECT sum(w.Meta*(c.ReferenciaVenda-w.ReferenciaVenda+1)) FROM c w"
              " WHERE w.ReferenciaVenda <= c.ReferenciaVenda), 0) AS MetaAcumulada,"
              " coalesce((SELECT sum(g.v_TotalProjeto*(c.ReferenciaVenda-g.ReferenciaVenda+1)) FROM g"
              " WHERE g.ReferenciaVenda BETWEEN div(c.ReferenciaVenda, 100)*100+1 AND c.ReferenciaVenda"
              " AND gxr.dvcl_referenciamais(g.ReferenciaVenda, g.MesesDuracao) <= c.ReferenciaVenda), 0) AS GanhosAcumulados"
              " FROM c ORDER BY c.ReferenciaVenda")))
    , QFunil(Grafico(this, "QFunil",
                     PorStatus(QStringLiteral("w.v_consTipoStatus = 10 OR (w.v_consTipoStatus = 11 AND w.ReferenciaVenda"
                                              " BETWEEN CAST(:AnoBase AS integer)*100 AND CAST(:AnoBase AS integer)*100+12)"),
                               QStringLiteral(" ORDER BY f.OrdemStatus"))))
    , QPerdas(Grafico(this, "QPerdas",
                      PorStatus(QStringLiteral("w.v_consTipoStatus = 13 AND w.AnoReferencia = CAST(:AnoBase AS integer)"),
                                QString())))
{
    setObjectName(QStringLiteral("dmGXR_dashComercial"));
    // One constant row is enough for the base's refresh cycle and its key field; the real figures
    // come from the other datasets.
    QPesquisa->SetSQL(QStringLiteral("SELECT 1 AS ID"));
    FiAnoBase = QDate::currentDate().year();
    // Closing the main query closes the charts' data too. The signal comes after the loop, so its
    // receivers find all three closed.
    connect(QPesquisa, &TkvOracleDataSet::Fechado, this, [this] {
        for (TkvOracleDataSet *LpDados : {QOportunidades, QFunil, QPerdas})
            LpDados->Close();
        emit GraficosMudaram();
    });
}

void TdmGXR_dashComercial::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("ID");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFGXR_dashComercial>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Dashboard comercial"));
    FsTipoPesquisa.clear();
    FbMaximizado = true;
}

void TdmGXR_dashComercial::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    auto *LpForm = qobject_cast<TFGXR_dashComercial *>(FoFormPesq.data());
    // Without the form, the year, filter and title keep their last values.
    if (!LpForm)
        return;
    FiAnoBase = LpForm->edAnoBase->value();
    // Conditions on projects (w) and on proposals (z) are gathered apart, because z exists only
    // inside the EXISTS below.
    QString LsProjeto, LsProposta;
    FsTitulo = QStringLiteral("Filtro atual: ") + QString::number(FiAnoBase);
    const struct {
        TkvComboBoxLookupComum *pFiltro;
        const char *sCampo;
        bool bProjeto;
        const char *sTitulo;
    } LaFiltros[] = {{LpForm->cbRepresentante, "w.idRepresentante", true, " - Representante: "},
                     {LpForm->cbEstado, "w.v_CodEstado", true, " - Estado: "},
                     {LpForm->cbServico, "z.CodServico", false, " - Serviço: "},
                     {LpForm->cbEmpresa, "z.CodEmpresa", false, " - Empresa: "}};
    for (const auto &LFiltro : LaFiltros) {
        // An empty choice means no restriction and adds nothing to the title either.
        if (LFiltro.pFiltro->EditValue().isNull())
            continue;
        TkvOracleAux::incrementaFiltro(LFiltro.bProjeto ? LsProjeto : LsProposta,
                                       QLatin1String(LFiltro.sCampo) + QStringLiteral(" = ") + Inteiro(LFiltro.pFiltro->EditValue()),
                                       QStringLiteral("AND"));
        FsTitulo += QLatin1String(LFiltro.sTitulo) + LFiltro.pFiltro->Texto();
    }
    // Service and company go into the same EXISTS, so one proposal must meet both. A project with
    // service 4 in one proposal and company 2 in another is not found by choosing 4 and 2.
    if (!LsProposta.isEmpty())
        TkvOracleAux::incrementaFiltro(
            LsProjeto,
            QStringLiteral("EXISTS (SELECT * FROM vw_dvcl_proposta z where z.CodProjeto=w.CodProjeto AND ") + LsProposta
                + QLatin1Char(')'),
            QStringLiteral("AND"));
    // Each query places the filter after an existing condition, so the text has to begin with AND
    // or be empty. Representative 7 alone gives " AND w.idRepresentante = 7".
    FsFiltro = LsProjeto.isEmpty() ? QString() : QStringLiteral(" AND ") + LsProjeto;
    LpForm->lbTitulo->setText(FsTitulo);
}

void TdmGXR_dashComercial::AposAtualizar()
{
    for (TkvOracleDataSet *LpDados : {QOportunidades, QFunil, QPerdas}) {
        // Closed first, so that the new year and filter take effect on a fresh opening. The
        // session is taken from QPesquisa, so the charts read through the same connection as the
        // main query.
        LpDados->Close();
        LpDados->SetSession(QPesquisa->Session());
        LpDados->SetVariable(QStringLiteral("AnoBase"), FiAnoBase);
        LpDados->SetVariable(QStringLiteral("Filtro"), FsFiltro);
        LpDados->Open();
    }
    // Emitted once, after the last dataset is open, since the form redraws from all three at a
    // time.
    emit GraficosMudaram();
}

QString TdmGXR_dashComercial::FiltroDetalhe(TGrafico peGrafico, const QString &psRotulo) const
{
    // Both monthly charts share one dataset and are labelled by month; the other two are labelled
    // by status.
    const bool LbMes = peGrafico == grGanhosMes || peGrafico == grAcumulado;
    TkvOracleDataSet *LpDados = LbMes ? QOportunidades : peGrafico == grFunil ? QFunil : QPerdas;
    if (!LpDados->Active())
        return QString();
    const QString LsAno = QString::number(FiAnoBase);
    // The single argument fills both places: for 2024 the range is 202400 to 202412.
    const QString LsNoAno = QStringLiteral(" AND ReferenciaVenda between %1*100 AND %1*100 + 12").arg(LsAno);
    const int LiRotulo = LpDados->FieldByName(LbMes ? QStringLiteral("NOMEREFERENCIAVENDA") : QStringLiteral("NOMESTATUSPROJ")).Index();
    // Charts hand back only their label, so the row is found by comparing text, and the first
    // match decides. For March 2024 the monthly chart gives REFERENCIAVENDA=202403 and the
    // accumulated one REFERENCIAVENDA<=202403, which the year's range limits to January to March.
    for (int i = 0; i < LpDados->RecordCount(); ++i) {
        if (LpDados->TextoCelula(i, LiRotulo) != psRotulo)
            continue;
        // The month's won projects: an open project's month is that of its creation, and it
        // is not among the sales the bar shows.
        if (LbMes)
            return (peGrafico == grGanhosMes ? QStringLiteral("REFERENCIAVENDA=") : QStringLiteral("REFERENCIAVENDA<="))
                   + Inteiro(LpDados->ValorCelula(i, LpDados->FieldByName(QStringLiteral("REFERENCIAVENDA")).Index())) + LsNoAno
                   + QStringLiteral(" AND v_consTipoStatus=11");
        // The code goes into the filter instead of the name that was clicked.
        QString LsFiltro = QStringLiteral("CodStatusProj=")
                           + Inteiro(LpDados->ValorCelula(i, LpDados->FieldByName(QStringLiteral("CODSTATUSPROJ")).Index()));
        // Follows the funnel's own condition: won projects (type 11) count for the base year only,
        // while open ones count whatever their year.
        if (peGrafico == grFunil
            && LpDados->ValorCelula(i, LpDados->FieldByName(QStringLiteral("V_CONSTIPOSTATUS")).Index()).toInt() == 11)
            LsFiltro += LsNoAno;
        return LsFiltro;
    }
    return QString();
}

void TdmGXR_dashComercial::Detalha(TGrafico peGrafico, const QString &psRotulo)
{
    const QString LsFiltro = FiltroDetalhe(peGrafico, psRotulo);
    // An empty filter means the label was not found or the dataset is closed; without this check
    // the project list would open unrestricted.
    if (!LsFiltro.isEmpty())
        T_dmGeral::MostraRelacaoFiltro(QStringLiteral("TdmPROP_Projetos"), LsFiltro);
}
