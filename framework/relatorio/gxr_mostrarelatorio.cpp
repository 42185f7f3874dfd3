/*
 * Runs one report with an engine and request data that belong to this object, apart from the
 * shared ones of TdmPrincipal. BuscaRelatorio comes first: it stores the request and loads the
 * definition. MostraRelatorio then prepares the report and creates the preview, while the engine's
 * callbacks read the stored fields. These fields stay set afterwards, so the same request can be
 * run again.
 */
#include "gxr_mostrarelatorio.h"

#include "KOVAControleAcesso.h"
#include "KOVAEmpresa.h"
#include "dmPrincipal.h"
#include "kvRelBusca.h"
#include "kvRelMotor.h"
#include "kvRelPrevia.h"
#include "kvRelatorioFiltro.h"

TFGXR_VeRelatorio::TFGXR_VeRelatorio(QObject *AOwner) : QObject(AOwner), Relatorio(std::make_unique<TkvRelMotor>())
{
    Relatorio->OnBeginDoc = [this] { RelatorioBeginDoc(); };
    Relatorio->OnGetValue = [this](const QString &psNome, QVariant &pvValor) { RelatorioGetValue(psNome, pvValor); };
}

// Defined here because the header only declares TkvRelMotor, and unique_ptr needs the complete
// type to delete it.
TFGXR_VeRelatorio::~TFGXR_VeRelatorio() = default;

bool TFGXR_VeRelatorio::BuscaRelatorio(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> oFuncPar,
                                       const QString &psSQL, const QString &psFiltro)
{
    FoFuncPar = std::move(oFuncPar);
    FsRelSQL = psSQL;
    FsRelFiltro = psFiltro;
    // Without dmPrincipal a null session goes in; kvRelBusca reports that to the user and gives
    // false.
    return kvRelBusca::BuscaRelatorioKOVA(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr, *Relatorio, piCodRelatorio);
}

QString TFGXR_VeRelatorio::NomeRelatorio() const { return Relatorio->DefinicaoCarregada().sNome; }

TFkvRelPrevia *TFGXR_VeRelatorio::MostraRelatorio(QWidget *poPai)
{
    if (!Relatorio->Prepara())
        return nullptr;
    return Relatorio->CriaPrevia(poPai);
}

void TFGXR_VeRelatorio::RelatorioBeginDoc()
{
    if (FsRelFiltro.isEmpty() && FsRelSQL.isEmpty())
        return;
    // The result replaces the field, so RelFiltro() gives this text once the report has begun.
    FsRelFiltro = kvRelatorioFiltro::TrocaNulos(FsRelFiltro);
    for (IkvConsultaRelatorio *LConsulta : Relatorio->Consultas()) {
        // SQL before filter: InsereFiltro extends the text the query holds at that moment.
        if (LConsulta->TrocaSQL() && !FsRelSQL.isEmpty())
            LConsulta->SetSQL(FsRelSQL);
        if (LConsulta->TrocaFiltro() && !FsRelFiltro.isEmpty())
            LConsulta->SetSQL(kvRelatorioFiltro::InsereFiltro(LConsulta->SQL(), FsRelFiltro));
    }
}

void TFGXR_VeRelatorio::RelatorioGetValue(const QString &VarName, QVariant &Value)
{
    if (VarName.compare(QLatin1String("Empresa"), Qt::CaseInsensitive) == 0) {
        Value = dmPrincipal && dmPrincipal->Empresa() ? dmPrincipal->Empresa()->CodEmpresa() : 0;
        return;
    }
    if (FoFuncPar) {
        const QVariant LvValor = FoFuncPar->ValorParametro(VarName);
        if (!LvValor.isNull())
            Value = LvValor;
        // A parameters object of its own shuts out the shared sources: a name it doesn't know
        // keeps the engine's value. The code below serves requests made without such an object.
        return;
    }
    TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    if (!LpAcesso)
        return;
    if (IFuncRelParametros *LpParametros = LpAcesso->RelFuncParametros) {
        const QVariant LvValor = LpParametros->ValorParametro(VarName);
        if (!LvValor.isNull()) {
            Value = LvValor;
            return;
        }
    }
    if (const TkvEventoValorRelatorio &LGancho = LpAcesso->OnGetValueParam()) {
        const QVariant LvValor = LGancho(VarName, QVariant(Value));
        if (!LvValor.isNull())
            Value = LvValor;
    }
}
