/*
 * Builds the list of database tables with their row counts and sizes in megabytes. The module's
 * constructor sets one query over the dictionary views, PreencheParametros ties it to the search
 * form and blocks editing, and CamposPadrao gives the columns their titles and widths. The form
 * adds number masks and footer sums to the grid. The parts meet through field names, so a column
 * renamed in the query has to be renamed in CamposPadrao and in the form too.
 */
#include "GXRTabelas.h"

#include "KOVADBGrid.h"
#include "kvMemDataOracle.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmGXRTabelas> GRegistro;

namespace {
// These columns share one mask and each gets a footer sum. The names are the query's aliases in
// upper case, the same spelling CamposPadrao uses.
const char *const CColunasMb[] = {"DADOS_MB", "INDX_MB", "LOB_MB", "TOTAL_MB"};
const QString CsMascaraMb = QStringLiteral(",0.00");
}  // namespace

TdmGXRTabelas::TdmGXRTabelas(QObject *AOwner) : T_DMMemoria(AOwner)
{
    setObjectName(QStringLiteral("dmGXRTabelas"));
    // A table is listed when it owns a data segment; its indexes' and large objects' come
    // beside it, a missing part counting 0 in the total. The segments are measured once
    // (each size opens its relation), whatever plan the joins take.
    memDados->SetSQL(QStringLiteral(
        "WITH s AS MATERIALIZED (SELECT segment_name, segment_type, bytes FROM user_segments) "
        "SELECT t.table_name AS Tabela, c.comments AS Texto, nvl(t.num_rows, 0) AS Linhas, "
        "round(d.bytes / 1024 / 1024, 2) AS dados_mb, round(nvl(i.bytes, 0) / 1024 / 1024, 2) AS indx_mb, "
        "round(nvl(l.bytes, 0) / 1024 / 1024, 2) AS lob_mb, "
        "round((d.bytes + nvl(i.bytes, 0) + nvl(l.bytes, 0)) / 1024 / 1024, 2) AS total_mb "
        "FROM user_tables t "
        "JOIN (SELECT s.segment_name, sum(s.bytes) AS bytes FROM s WHERE s.segment_type = 'TABLE' "
        "GROUP BY s.segment_name) d ON d.segment_name = t.table_name "
        "LEFT JOIN (SELECT x.table_name, sum(s.bytes) AS bytes FROM user_indexes x "
        "JOIN s ON s.segment_name = x.index_name GROUP BY x.table_name) i ON i.table_name = t.table_name "
        "LEFT JOIN (SELECT b.table_name, sum(s.bytes) AS bytes FROM user_lobs b "
        "JOIN s ON s.segment_name IN (b.segment_name, b.index_name) GROUP BY b.table_name) l "
        "ON l.table_name = t.table_name "
        "LEFT JOIN user_tab_comments c ON c.table_name = t.table_name "
        "ORDER BY total_mb DESC, t.table_name"));
}

void TdmGXRTabelas::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXRTabelas>());
    SetNomeObjeto(QStringLiteral("Tabelas do Sistema"));
    SetTituloMensagem(QStringLiteral("Tabelas do Sistema"));
    // The rows come from dictionary views and there is nothing to save, so editing is blocked for
    // the whole module.
    SetBloqueiaEdicao(true);
}

QList<TkvCampoDicionario> TdmGXRTabelas::CamposPadrao() const
{
    return {{QStringLiteral("TABELA"), QStringLiteral("Tabela"), 200, true, {}},
            {QStringLiteral("TEXTO"), QStringLiteral("Descrição"), 300, true, {}},
            {QStringLiteral("LINHAS"), QStringLiteral("Registros"), 90, true, {}},
            {QStringLiteral("DADOS_MB"), QStringLiteral("Dados (Mb)"), 90, true, {}},
            {QStringLiteral("INDX_MB"), QStringLiteral("Índices (Mb)"), 90, true, {}},
            {QStringLiteral("LOB_MB"), QStringLiteral("Anexos (Mb)"), 90, true, {}},
            {QStringLiteral("TOTAL_MB"), QStringLiteral("Total (Mb)"), 90, true, {}}};
}

TFGXRTabelas::TFGXRTabelas(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXRTabelas"));
    QList<TkvResumoGrade> LaResumos;
    for (const char *LsCampo : CColunasMb) {
        Grade()->DefineMascara(QLatin1String(LsCampo), CsMascaraMb);
        LaResumos.append({QLatin1String(LsCampo), TkvTipoResumo::Soma, QString(), CsMascaraMb});
    }
    // A row count has no decimals, so it takes its own mask and is added outside the loop.
    Grade()->DefineMascara(QStringLiteral("LINHAS"), QStringLiteral("#,##0"));
    LaResumos.append({QStringLiteral("LINHAS"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0")});
    // The footer receives the whole list in one call, after both the size columns and the row
    // count have been appended.
    Grade()->Rodape()->DefineResumos(LaResumos);
}
