/*
 * Fetches report definitions from the database and loads them into an engine. The functions work
 * in layers: one reads a single column by code, one loads bytes into the engine, and the two Busca
 * functions join these steps and turn every outcome they detect into a message or a true result.
 * The row is read before the engine is touched, so a missing report or a database error leaves the
 * engine's present definition in place.
 */
#include "kvRelBusca.h"

#include "KOVAMensagem.h"
#include "kvMotorRelatorio.h"
#include "kvOracleDataSet.h"

#include <stdexcept>

namespace {

const QString CsTitulo = QStringLiteral("Geração de relatório");
const QString CsCabecalho = QStringLiteral("Não foi possível gerar o relatório solicitado.");

// The one column of the row psSQL reads by :Codigo; nothing when there is no row.
std::optional<QByteArray> Coluna(TkvOracleSession *poSessao, const QString &psSQL, int piCodigo)
{
    // Thrown rather than returned, so that the Busca functions show it through the same catch as a
    // database error.
    if (!poSessao)
        throw std::runtime_error("Não há sessão com o banco de dados.");
    TkvOracleDataSet LBusca;
    LBusca.SetSession(poSessao);
    LBusca.SetSQL(psSQL);
    LBusca.SetVariable(QStringLiteral("Codigo"), piCodigo);
    LBusca.Open();
    if (LBusca.IsEmpty())
        return std::nullopt;
    // Taken by position, so the statement must select the wanted column first. An existing row
    // gives a value even if it has no bytes, which keeps it distinct from a missing row.
    return LBusca.Field(0).AsBytes();
}

}  // namespace

std::optional<QByteArray> kvRelBusca::Definicao(TkvOracleSession *poSessao, int piCodRelatorio)
{
    return Coluna(poSessao, QStringLiteral("SELECT Relatorio FROM glb_relatorio WHERE CodRelatorio=:Codigo"), piCodRelatorio);
}

bool kvRelBusca::CarregaModelo(IkvMotorRelatorio &pMotor, const QByteArray &paDefinicao, int piCodRelatorio)
{
    // Cleared first so that nothing of the previous report mixes with the new one.
    pMotor.Limpa();
    try {
        pMotor.CarregaDefinicao(paDefinicao);
        return true;
    } catch (const std::exception &) {
        // A load that failed may have filled part of the engine; clearing again leaves it empty
        // instead of half loaded.
        pMotor.Limpa();
        TFkvMensagem::MensagemErro(CsTitulo,
                                   QStringLiteral("Leitura do relatório <b>%1</b> do banco de dados").arg(piCodRelatorio),
                                   QStringLiteral("Não foi possível recuperar o relatório do banco de dados. Tente "
                                                  "novamente e caso o problema persista informe o departamento de suporte."));
        return false;
    }
}

bool kvRelBusca::BuscaRelatorioKOVA(TkvOracleSession *poSessao, IkvMotorRelatorio &pMotor, int piCodRelatorio)
{
    std::optional<QByteArray> LaDefinicao;
    try {
        LaDefinicao = Definicao(poSessao, piCodRelatorio);
    } catch (const std::exception &E) {
        // The box texts can carry markup, so characters such as < in a database error are escaped
        // to appear as written.
        TFkvMensagem::Mensagem(CsTitulo, CsCabecalho, QString::fromUtf8(E.what()).toHtmlEscaped(), -1);
        return false;
    }
    // Tests for a missing row; an existing report with an empty definition goes on to
    // CarregaModelo.
    if (!LaDefinicao) {
        TFkvMensagem::Mensagem(CsTitulo, CsCabecalho,
                               QStringLiteral("Relatório %1 não foi localizado no banco de dados.").arg(piCodRelatorio), -1);
        return false;
    }
    return CarregaModelo(pMotor, *LaDefinicao, piCodRelatorio);
}

bool kvRelBusca::BuscaRelatorioDURN(TkvOracleSession *poSessao, IkvMotorRelatorio &pMotor, int piCodBlob)
{
    std::optional<QByteArray> LaDefinicao;
    try {
        LaDefinicao = Coluna(poSessao, QStringLiteral("SELECT ConteudoBlob FROM glb_blob WHERE CodBlob=:Codigo"), piCodBlob);
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(CsTitulo, CsCabecalho, QString::fromUtf8(E.what()).toHtmlEscaped());
        return false;
    }
    // Here an empty blob counts as not found, unlike an empty definition in BuscaRelatorioKOVA.
    if (!LaDefinicao || LaDefinicao->isEmpty()) {
        TFkvMensagem::MensagemErro(CsTitulo, CsCabecalho,
                                   QStringLiteral("Relatório %1 não foi localizado no banco de dados.").arg(piCodBlob));
        return false;
    }
    return CarregaModelo(pMotor, *LaDefinicao, piCodBlob);
}
