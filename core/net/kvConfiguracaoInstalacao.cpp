/*
 * Reads the installation's settings from one INI file. The getters go through Valor, which opens
 * the file named by Arquivo on each call and returns trimmed text. ConexaoS3 and ContaSistema
 * gather several keys into one structure and fill in defaults for some of them; a missing secret
 * stays empty for the caller to detect.
 */
#include "kvConfiguracaoInstalacao.h"

#include <QSettings>
#include <QStandardPaths>

QString TkvConfiguracaoInstalacao::Arquivo()
{
    const QString LsArquivo = qEnvironmentVariable("GXR_INSTALACAO");
    if (!LsArquivo.isEmpty())
        return LsArquivo;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KOVA/instalacao.ini");
}

QString TkvConfiguracaoInstalacao::Valor(const QString &psGrupo, const QString &psChave)
{
    QSettings LArquivo(Arquivo(), QSettings::IniFormat);
    return LArquivo.value(psGrupo + QLatin1Char('/') + psChave).toString().trimmed();
}

TkvConexaoS3 TkvConfiguracaoInstalacao::ConexaoS3()
{
    TkvConexaoS3 LConexao;
    LConexao.sEndpoint = Valor("S3", "Endpoint");
    LConexao.sRegiao = Valor("S3", "Regiao");
    // The region is settled before the endpoint, whose default is built from it: a file that sets
    // only Regiao to "us-east-1" gets the endpoint of that region.
    if (LConexao.sRegiao.isEmpty())
        LConexao.sRegiao = QStringLiteral("sa-east-1");
    if (LConexao.sEndpoint.isEmpty())
        LConexao.sEndpoint = QStringLiteral("https://s3.%1.amazonaws.com").arg(LConexao.sRegiao);
    LConexao.sChaveAcesso = Valor("S3", "ChaveAcesso");
    LConexao.sChaveSecreta = Valor("S3", "ChaveSecreta");
    LConexao.sArquivoCA = ArquivoCA();
    return LConexao;
}

QString TkvConfiguracaoInstalacao::BucketFabricante()
{
    return Valor("S3", "BucketFabricante");
}

QString TkvConfiguracaoInstalacao::ResumoAcessorio(const QString &psPacote)
{
    // Upper case whatever the file holds ("9e1f" gives "9E1F"), so a digest compared with it needs
    // the same case.
    return Valor("Acessorios", psPacote).toUpper();
}

TkvContaEmail TkvConfiguracaoInstalacao::ContaSistema()
{
    TkvContaEmail LConta;
    LConta.sHost = Valor("EmailSistema", "Host");
    LConta.sEndereco = Valor("EmailSistema", "Endereco");
    LConta.sSenha = Valor("EmailSistema", "Senha");
    // 587 unless the installation names another port (a local relay, the tests' server).
    LConta.iPorta = Valor("EmailSistema", "Porta").toInt();
    // toInt gives 0 for a missing or non-numeric value, so "", "abc" and "-1" all end as 587.
    if (LConta.iPorta <= 0)
        LConta.iPorta = 587;
    return LConta;
}

QString TkvConfiguracaoInstalacao::SenhaEmailUsuario()
{
    return Valor("EmailUsuario", "Senha");
}

QString TkvConfiguracaoInstalacao::EnderecoSuporte()
{
    return Valor("Suporte", "Email");
}

QString TkvConfiguracaoInstalacao::ArquivoCA()
{
    return Valor("TLS", "ArquivoCA");
}
