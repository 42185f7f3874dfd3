// Pending-issue alerts: each alert addressed to the user runs its statement, and pops up
// when the statement returns a row.
#include "GXRMain.h"

#include "GXRAlerta.h"
#include "KOVAOracle.h"
#include "KOVAAplicacao.h"
#include "dmPrincipal.h"
#include "kvRegistroClasses.h"

#include <QTimer>

#include <algorithm>

namespace {

constexpr int CiAcaoAbreModulo = 5001;

bool AlertaVisivel(const QWidget *poPrincipal, int piIdAlerta)
{
    const QList<TGXRAlerta *> LaAlertas = poPrincipal->findChildren<TGXRAlerta *>();
    return std::any_of(LaAlertas.cbegin(), LaAlertas.cend(),
                       [piIdAlerta](const TGXRAlerta *LpAlerta) { return LpAlerta->Tag() == piIdAlerta && LpAlerta->isVisible(); });
}

}  // namespace

void TFGXRMain::VerificaPendencias()
{
    const bool LbAtivo = FtmPendencias->isActive();
    FtmPendencias->stop();
    try {
        TkvOracleQuery QAlertas;
        QAlertas.SetSession(dmPrincipal->SessaoORCL);
        QAlertas.SetSQL(QStringLiteral("SELECT *\nfrom vw_cdp_alertagxr"));
        QAlertas.Execute();
        for (; !QAlertas.Eof(); QAlertas.Next()) {
            const int LiIdAlerta = QAlertas.FieldAsString(QStringLiteral("IDALERTA")).toInt();
            // A pinned or still showing alert is not shown twice.
            if (AlertaVisivel(this, LiIdAlerta))
                continue;
            // The alert's own statement: read-only, with the user's rights, apart from pending work.
            TkvOracleQuery QAlertaConsulta;
            QAlertaConsulta.SetSession(dmPrincipal->SessaoORCL);
            QAlertaConsulta.SetSQL(QAlertas.FieldAsString(QStringLiteral("SQLALERTA")));
            QAlertaConsulta.ExecuteConsultaArmazenada();
            if (QAlertaConsulta.Eof())
                continue;
            auto *LpAlerta = new TGXRAlerta(this, QAlertas.FieldAsString(QStringLiteral("TITULO")),
                                            QAlertaConsulta.FieldAsString(QStringLiteral("MENSAGEM")),
                                            IconeGrande(QAlertas.FieldAsString(QStringLiteral("IMAGEMBOTAO")).toInt()),
                                            LiIdAlerta);
            LpAlerta->MostraBotao(true);
            connect(LpAlerta, &TGXRAlerta::Resolver, this, &TFGXRMain::AlertaResolver);
            LpAlerta->show();
        }
    } catch (const std::exception &) {
        // A failing alert ends the round silently; the next round comes all the same.
    }
    if (LbAtivo)
        FtmPendencias->start();
}

void TFGXRMain::AlertaResolver(int piIdAlerta)
{
    if (piIdAlerta <= 0)
        return;
    try {
        TkvOracleQuery LQuery;
        LQuery.SetSession(dmPrincipal->SessaoORCL);
        LQuery.SetSQL(QStringLiteral("SELECT * FROM vw_cdp_alertagxr WHERE idalerta = :IDALERTA"));
        LQuery.SetVariable(QStringLiteral("IDALERTA"), piIdAlerta);
        LQuery.Execute();
        if (LQuery.Eof() || LQuery.FieldAsString(QStringLiteral("CONSTPACAO")).toInt() != CiAcaoAbreModulo)
            return;
        const QString LsClasse = LQuery.FieldAsString(QStringLiteral("PARAMETRO"));
        if (TkvRegistroClasses::Registrada(LsClasse))
            // Not opened from a menu entry: no menu code.
            AbreModulo(-1, LsClasse, false, false, QString(), QString(),
                       IconeGrande(LQuery.FieldAsString(QStringLiteral("IMAGEMBOTAO")).toInt()));
    } catch (const std::exception &E) {
        TkvAplicacao::TrataExcecao(this, E);
    }
}
