// Reports stored in the database (glb_relatorio), run through the installed report engine.
#include "dmPrincipal.h"

#include "KOVAControleAcesso.h"
#include "KOVAEmpresa.h"
#include "KOVAMensagem.h"
#include "kvArquivos.h"
#include "kvBlob.h"
#include "kvRelBusca.h"
#include "kvMotorRelatorio.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRelatorioFiltro.h"
#include "kvServicosDados.h"

#include <QFileDialog>

#include <stdexcept>

// Runs reports through an engine that is installed from outside and may be absent. The caller's
// parameters, SQL and filter are parked in kvControleAcesso, a definition is loaded from the
// database or from a .fr3 file, and Prepara must succeed before the result is shown, printed or
// exported. The engine calls back here to have the SQL and filter put into its queries and to get
// values by name. The same engine serves the editor and the export of definitions, so loading a
// report replaces what it held before.
void TdmPrincipal::DefineMotorRelatorio(std::unique_ptr<IkvMotorRelatorio> poMotor)
{
    // This object owns the engine and kvControleAcesso gets a raw pointer, which is therefore
    // renewed at each exchange, also when the new engine is null.
    FoRelatorio = std::move(poMotor);
    kvControleAcesso->SetMotorRelatorio(FoRelatorio.get());
    // A null engine means none is installed; the callbacks can't be set then, and Motor() throws
    // from here on.
    if (!FoRelatorio)
        return;
    FoRelatorio->OnBeginDoc = [this] { RelatorioBeginDoc(); };
    FoRelatorio->OnGetValue = [this](const QString &psNome, QVariant &pvValor) { RelatorioGetValue(psNome, pvValor); };
}

// Turns a missing engine into an exception with a text for the user, so callers can use the
// reference without a null test.
IkvMotorRelatorio &TdmPrincipal::Motor()
{
    if (!FoRelatorio)
        throw std::runtime_error("O gerador de relatórios não está instalado.");
    return *FoRelatorio;
}

// Stores the request for the callbacks and runs nothing. The parameters object is held by raw
// pointer, so it must live until the report has run or the pointer is replaced. Called with null
// and empty strings, it clears the request.
void TdmPrincipal::PreparaRelatorio(IFuncRelParametros *oFuncPar, const QString &psSQL, const QString &psFiltro)
{
    kvControleAcesso->RelFuncParametros = oFuncPar;
    kvControleAcesso->RelSQL = psSQL;
    kvControleAcesso->RelFiltro = psFiltro;
}

bool TdmPrincipal::BuscaRelatorioKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                      const QString &psFiltro)
{
    // Asked for first, so that a missing engine throws before the parked request of an earlier
    // report is overwritten.
    IkvMotorRelatorio &LMotor = Motor();
    PreparaRelatorio(oFuncPar, psSQL, psFiltro);
    return kvRelBusca::BuscaRelatorioKOVA(SessaoORCL, LMotor, iRelatorio);
}

void TdmPrincipal::VisualizaRelKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                    const QString &psFiltro)
{
    // Each step depends on the one before. When the load fails, kvRelBusca has already told the
    // user, so nothing more is shown here.
    if (BuscaRelatorioKOVA(iRelatorio, oFuncPar, psSQL, psFiltro) && Motor().Prepara())
        Motor().Visualiza();
    // the SQL and the filter stay until the next report
    kvControleAcesso->RelFuncParametros = nullptr;
}

// Same path as BuscaRelatorioKOVA, but the code is a key of glb_blob and not of glb_relatorio, so
// the two kinds of code can't be exchanged.
bool TdmPrincipal::BuscaRelatorioDURN(int iCodBlob, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                      const QString &psFiltro)
{
    IkvMotorRelatorio &LMotor = Motor();
    PreparaRelatorio(oFuncPar, psSQL, psFiltro);
    return kvRelBusca::BuscaRelatorioDURN(SessaoORCL, LMotor, iCodBlob);
}

void TdmPrincipal::VisualizaRelBD(int iCodBlob, IFuncRelParametros *oFuncPar, const QString &psSQL, const QString &psFiltro)
{
    if (BuscaRelatorioDURN(iCodBlob, oFuncPar, psSQL, psFiltro) && Motor().Prepara())
        Motor().Visualiza();
    // The object belongs to the caller's side; once the pointer is null, RelatorioGetValue goes
    // straight on to the general hook.
    kvControleAcesso->RelFuncParametros = nullptr;
}

void TdmPrincipal::ExportaRelatorioPDFKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                           const QString &psFiltro, const QString &psCaminho,
                                           const QString &psAssunto, const QString &psTitulo)
{
    if (BuscaRelatorioKOVA(iRelatorio, oFuncPar, psSQL, psFiltro) && Motor().Prepara())
        Motor().ExportaPDF(psCaminho, psAssunto, psTitulo);
    // Also reached when the load or Prepara gave false. Unlike the Visualiza methods, this drops
    // the SQL and filter too, so a later RelatorioBeginDoc finds nothing to insert.
    PreparaRelatorio(nullptr, QString(), QString());
}

void TdmPrincipal::ExportaRelatorioXLSKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                           const QString &psFiltro, const QString &psCaminho, const QString &psTitulo)
{
    if (BuscaRelatorioKOVA(iRelatorio, oFuncPar, psSQL, psFiltro) && Motor().Prepara())
        Motor().ExportaXLS(psCaminho, psTitulo);
    PreparaRelatorio(nullptr, QString(), QString());
}

void TdmPrincipal::ImprimeRelatorioArquivo(const QString &sRelatorio, IFuncRelParametros *oFuncPar,
                                           const QString &psSQL, const QString &psFiltro)
{
    IkvMotorRelatorio &LMotor = Motor();
    PreparaRelatorio(oFuncPar, psSQL, psFiltro);
    // An empty name skips the load and prints the definition the engine already holds. The name
    // comes without folder or extension: "Vendas" becomes Relatorios/Vendas.fr3 under the
    // application path, which must end with its separator.
    if (!sRelatorio.isEmpty())
        LMotor.CarregaArquivo(kvArquivos::CaminhoAplicacao() + QStringLiteral("Relatorios/") + sRelatorio
                              + QStringLiteral(".fr3"));
    if (LMotor.Prepara())
        LMotor.Imprime();
}

// Loads a stored definition for editing or export. False means that the report has no row, and the
// engine is then left as it was.
bool TdmPrincipal::CarregaDefinicaoEdicao(int piCodRelatorio)
{
    IkvMotorRelatorio &LMotor = Motor();
    TkvOracleDataSet QLeRelatorio;
    QLeRelatorio.SetSession(SessaoORCL);
    QLeRelatorio.SetSQL(QStringLiteral("SELECT ROWID, relatorio FROM glb_relatorio WHERE codrelatorio=:Codrelatorio"));
    QLeRelatorio.SetVariable(QStringLiteral("Codrelatorio"), piCodRelatorio);
    QLeRelatorio.Open();
    if (QLeRelatorio.IsEmpty())
        return false;
    TkvCampo &LDefinicao = QLeRelatorio.FieldByName(QStringLiteral("RELATORIO"));
    // A row without a definition is a report not drawn yet. Clearing the engine keeps the
    // previously loaded report from appearing under this code.
    if (LDefinicao.IsNull()) {
        LMotor.Limpa();
        return true;
    }
    try {
        LMotor.CarregaDefinicao(LDefinicao.AsBytes());
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(QStringLiteral("Relatórios"), QStringLiteral("Edição de relatórios"),
                                   QString::fromUtf8(E.what()));
    }
    return true;
}

void TdmPrincipal::relatorioEditar(int piCodRelatorio, QWidget *poHospedeiro)
{
    CarregaDefinicaoEdicao(piCodRelatorio);
    // The save callback receives just the "save as" flag, so the code of the row to write has to
    // be set before the editor opens.
    FiRelatorioEditado = piCodRelatorio;
    Motor().Edita(poHospedeiro, [this](bool pbSalvarComo) { return relatorioEditorSaveReport(pbSalvarComo); });
}

bool TdmPrincipal::relatorioEditorSaveReport(bool pbSalvarComo)
{
    IkvMotorRelatorio &LMotor = Motor();
    // "Save as" writes a file and leaves the database alone; an empty name means that no file was
    // chosen.
    if (pbSalvarComo) {
        const QString LsArquivo = ExecutaDialogo(oSalvarArquivos);
        if (!LsArquivo.isEmpty())
            LMotor.SalvaArquivo(LsArquivo);
        return true;
    }
    IkvAguarde::Executa(
        QStringLiteral("Gravando relatório..."),
        [&] {
            // Users never write tables: an administrator's function stores the definition.
            TkvOracleQuery LGrava;
            LGrava.SetSession(SessaoORCL);
            LGrava.SetSQL(QStringLiteral("SELECT gxr.glb_relatoriograva(:CODRELATORIO, :RELATORIO)"));
            LGrava.SetVariable(QStringLiteral("CODRELATORIO"), FiRelatorioEditado);
            // The definition is read from the engine at this moment, so the editor must have
            // handed its changes over before calling back, as TFkvRelDesenho::Salva does with
            // SetDefinicao.
            LGrava.SetVariable(QStringLiteral("RELATORIO"), LMotor.Definicao());
            LGrava.Execute();
            // The function writes within the session's transaction, so the new definition becomes
            // permanent with this commit.
            SessaoORCL->Commit();
        },
        kvamBancoGravando, true);
    return true;
}

void TdmPrincipal::relatorioExportar(int piCodRelatorio)
{
    // The file is asked for before the database is read, so a cancelled dialog leaves the engine's
    // definition untouched.
    const QString LsArquivo = ExecutaDialogo(oSalvarArquivos);
    if (LsArquivo.isEmpty())
        return;
    if (CarregaDefinicaoEdicao(piCodRelatorio))
        Motor().SalvaArquivo(LsArquivo);
}

void TdmPrincipal::RelatorioBeginDoc()
{
    const QString &LsSQL = kvControleAcesso->RelSQL;
    const QString &LsFiltro = kvControleAcesso->RelFiltro;
    // With nothing to insert, the queries keep the text of the definition.
    if (LsSQL.isEmpty() && LsFiltro.isEmpty())
        return;
    for (IkvConsultaRelatorio *LConsulta : Motor().Consultas()) {
        // The SQL is replaced before the filter goes in, because InsereFiltro works on the query's
        // current text; the other way round, the new SQL would wipe out the filter. Each query
        // decides by its own flags whether it takes either.
        if (LConsulta->TrocaSQL() && !LsSQL.isEmpty())
            LConsulta->SetSQL(LsSQL);
        if (LConsulta->TrocaFiltro() && !LsFiltro.isEmpty())
            LConsulta->SetSQL(kvRelatorioFiltro::InsereFiltro(LConsulta->SQL(), LsFiltro));
    }
}

// Answers a name from the first source that knows it: the company code, the parameters object,
// then the general hook. A null answer means "unknown" and passes the question on; if no source
// answers, Value stays as the engine gave it.
void TdmPrincipal::RelatorioGetValue(const QString &VarName, QVariant &Value)
{
    if (VarName.compare(QLatin1String("Empresa"), Qt::CaseInsensitive) == 0) {
        // Tested first, so neither the parameters object nor the hook can redefine this name.
        // Without a company the value is 0.
        Value = FoEmpresa ? FoEmpresa->CodEmpresa() : 0;
        return;
    }
    if (IFuncRelParametros *LParametros = kvControleAcesso->RelFuncParametros) {
        const QVariant LvValor = LParametros->ValorParametro(VarName);
        if (!LvValor.isNull()) {
            Value = LvValor;
            return;
        }
    }
    if (const TkvEventoValorRelatorio &LGancho = kvControleAcesso->OnGetValueParam()) {
        const QVariant LvValor = LGancho(VarName, Value);
        if (!LvValor.isNull())
            Value = LvValor;
    }
}

void TdmPrincipal::carregaLogosRelatorios()
{
    if (FbCarregado)
        return;
    // Set before the reading, so a missing or unusable logo isn't looked up again at each call.
    FbCarregado = true;
    QString LsBlob;
    // The first setting that isn't blank wins. With LOGO.PAISAGEM blank and LOGOTIPO.BLOB holding
    // "57", blob 57 is used and LOGO.RETRATO isn't read.
    for (const auto &[LsSecao, LsChave] : {std::pair{"RELATORIO", "LOGO.PAISAGEM"}, std::pair{"ABERTURA", "LOGOTIPO.BLOB"},
                                           std::pair{"RELATORIO", "LOGO.RETRATO"}}) {
        LsBlob = SessaoORCL->GetDBConfig(QLatin1String(LsSecao), QLatin1String(LsChave), QString()).trimmed();
        if (!LsBlob.isEmpty())
            break;
    }
    bool LbNumero = false;
    const qint64 LiBlob = LsBlob.toLongLong(&LbNumero);
    // Covers both no setting at all, since an empty text is no number, and a setting that isn't a
    // blob code.
    if (!LbNumero)
        return;
    const QByteArray LsImagem = ConteudoBlob(SessaoORCL, LiBlob);
    if (!LsImagem.isEmpty())
        FimgLogoRelatorioj.loadFromData(LsImagem);
}
