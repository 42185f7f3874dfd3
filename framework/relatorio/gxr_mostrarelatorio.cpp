#include "gxr_mostrarelatorio.h"

#include "KOVAControleAcesso.h"
#include "KOVAEmpresa.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvRelMotor.h"
#include "kvRelPrevia.h"
#include "kvRelatorioFiltro.h"

TFGXR_VeRelatorio::TFGXR_VeRelatorio(QObject *AOwner) : QObject(AOwner), Relatorio(std::make_unique<TkvRelMotor>())
{
    Relatorio->OnBeginDoc = [this] { RelatorioBeginDoc(); };
    Relatorio->OnGetValue = [this](const QString &psNome, QVariant &pvValor) { RelatorioGetValue(psNome, pvValor); };
}

TFGXR_VeRelatorio::~TFGXR_VeRelatorio() = default;

bool TFGXR_VeRelatorio::BuscaRelatorio(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> oFuncPar,
                                       const QString &psSQL, const QString &psFiltro)
{
    FoFuncPar = std::move(oFuncPar);
    FsRelSQL = psSQL;
    FsRelFiltro = psFiltro;
    const QString LsTitulo = QStringLiteral("Geração de relatório");
    const QString LsCabecalho = QStringLiteral("Não foi possível gerar o relatório solicitado.");
    try {
        if (!dmPrincipal)
            throw std::runtime_error("O módulo principal não foi criado.");
        TkvOracleDataSet QBuscaRelKOVA;
        QBuscaRelKOVA.SetSession(dmPrincipal->SessaoORCL);
        QBuscaRelKOVA.SetSQL(QStringLiteral("SELECT Relatorio FROM glb_relatorio WHERE CodRelatorio=:CodRelatorio"));
        QBuscaRelKOVA.SetVariable(QStringLiteral("CodRelatorio"), piCodRelatorio);
        QBuscaRelKOVA.Open();
        if (QBuscaRelKOVA.IsEmpty()) {
            TFkvMensagem::Mensagem(LsTitulo, LsCabecalho,
                                   QStringLiteral("Relatório %1 não foi localizado no banco de dados.").arg(piCodRelatorio), -1);
            return false;
        }
        const QByteArray LDefinicao = QBuscaRelKOVA.FieldByName(QStringLiteral("RELATORIO")).AsBytes();
        Relatorio->Limpa();
        Relatorio->CarregaDefinicao(LDefinicao);
        return true;
    } catch (const std::exception &E) {
        TFkvMensagem::Mensagem(LsTitulo, LsCabecalho, QString::fromUtf8(E.what()).toHtmlEscaped(), -1);
        return false;
    }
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
    FsRelFiltro = kvRelatorioFiltro::TrocaNulos(FsRelFiltro);
    for (IkvConsultaRelatorio *LConsulta : Relatorio->Consultas()) {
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
