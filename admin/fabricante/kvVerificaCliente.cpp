/*
 * Logs a session on to one database, reads a few figures from it and returns them as a JSON
 * object. Verifica runs its queries one by one through Le, which adds what it finds to the shared
 * object, so one failing query does not stop the next. After logging off, it adds a formatted text
 * beside each byte figure that was found.
 */
#include "kvVerificaCliente.h"

#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvTamanhoBytes.h"

namespace {

// Runs the query and copies its first row's columns into the figures, as numbers (or text
// for VERSAOGXR); any failure leaves them out.
void Le(TkvOracleSession &pSessao, const QString &psSQL, const QList<std::pair<const char *, const char *>> &paColunas,
        QJsonObject &pFiguras)
{
    try {
        const std::unique_ptr<TkvOracleQuery> LpConsulta = pSessao.ExecuteQuery(psSQL, true);
        // No result and no row are treated alike: the figures stay absent.
        if (!LpConsulta || LpConsulta->Eof())
            return;
        // Each pair is the query's column and the name its figure gets. Values are inserted as
        // they are read, so an exception at a later column keeps the earlier ones.
        for (const auto &[LsColuna, LsFigura] : paColunas) {
            const QVariant LvValor = LpConsulta->Field(QString::fromLatin1(LsColuna));
            // A null column is left out, which lets the reader tell an unknown figure from a real
            // 0.
            if (LvValor.isNull())
                continue;
            const QString LsNome = QString::fromLatin1(LsFigura);
            if (LsNome == QLatin1String("VERSAOGXR"))
                pFiguras.insert(LsNome, LvValor.toString().left(20));
            else
                pFiguras.insert(LsNome, LvValor.toDouble());
        }
    } catch (const std::exception &) {
        // a step that fails leaves its figures empty
    }
}

}  // namespace

QJsonObject TkvVerificaCliente::Verifica(TkvOracleSession &pSessao, const QString &psConexao, bool pbNuvem)
{
    QJsonObject LFiguras;
    // Just the database is set here; the caller must have given the session its user and password
    // beforehand.
    pSessao.LogOff();
    pSessao.SetLogonDatabase(psConexao);
    try {
        pSessao.LogOn();
    } catch (const std::exception &) {
        return LFiguras;
    }
    if (!pbNuvem)
        Le(pSessao,
           QStringLiteral("SELECT Pkgkova.tamanhoDisco(d.size) AS total, Pkgkova.tamanhoDisco(d.used) AS usado, "
                          "Pkgkova.tamanhoDisco(d.avail) AS livre, Pkgkova.KVONLYDIGITS(d.pcent) AS perc "
                          "FROM GLB_ESPACOEMDISCO d ORDER BY d.rowid LIMIT 1"),
           {{"TOTAL", "TAMANHOTOTAL"}, {"USADO", "TAMANHOUSADO"}, {"LIVRE", "ESPACOLIVRE"}, {"PERC", "PERCUSADO"}},
           LFiguras);
    Le(pSessao, QStringLiteral("SELECT * FROM SYS.VW_KOVA_ESPACOBD"),
       {{"TOTALBD", "BDTOTAL"}, {"BDATUAL", "BDATUAL"}, {"PERCATUAL", "BDPERCATUAL"}, {"NAOALOCADO", "BDNAOALOCADO"},
        {"BDUSADO", "BDUSADO"}, {"PERCUSADO", "BDPERCUSADO"}, {"BDLIVRE", "BDLIVRE"}, {"DISPONIVEL", "BDDISPONIVEL"},
        {"PERCDISPONIVEL", "BDPERCDISPONIVEL"}},
       LFiguras);
    // The main program's row of the published files.
    Le(pSessao, QStringLiteral("SELECT c.v_Versao FROM vw_kova_app c WHERE upper(c.nomedoarquivo) = 'GXR'"),
       {{"V_VERSAO", "VERSAOGXR"}}, LFiguras);
    // The figures are already copied, so the connection is not held during the formatting.
    pSessao.LogOff();
    // These are the byte figures; the percentages and the version get no text form. TAMANHOTOTAL
    // keeps its number and gains V_TAMANHOTOTAL.
    for (const char *LsBytes : {"TAMANHOTOTAL", "TAMANHOUSADO", "ESPACOLIVRE", "BDTOTAL", "BDATUAL", "BDNAOALOCADO",
                                "BDUSADO", "BDLIVRE", "BDDISPONIVEL"}) {
        const QString LsNome = QString::fromLatin1(LsBytes);
        // Without this test a missing figure would read as 0 and be shown as a size, for example
        // the disk figures of the cloud connection.
        if (LFiguras.contains(LsNome))
            LFiguras.insert(QStringLiteral("V_") + LsNome, kvTamanhoBytes::Formata(LFiguras.value(LsNome).toDouble()));
    }
    return LFiguras;
}
