/*
 * Gives the SISPAG tests their inputs and expected bytes from the fixture folders. Casos() lists
 * the folders, Le() parses the payments of one, Remessa() turns that JSON into a filled
 * TSISPAG240_Arquivo and Esperado() returns the golden file to compare with. The JSON stays
 * separate from the building step, so a test can alter it in between. A file that cannot be opened
 * gives an empty result, not an error, so the tests have to notice that themselves.
 */
#include "CasosSISPAG240.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "FIN_Clas_CodBarras.h"

namespace CasosSISPAG240 {

// GXR_SOURCE_DIR must be defined as a string literal, because it is joined to the rest of the path
// at compile time.
QString Pasta() {
    return QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/sispag240");
}

QStringList Casos() {
    QStringList LCasos;
    // A folder without pagamentos.json is not a case and is skipped, so it can hold other
    // fixtures.
    for (const QString &LNome : QDir(Pasta()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(Pasta() + u'/' + LNome + QStringLiteral("/pagamentos.json")))
            LCasos << LNome;
    return LCasos;
}

static QByteArray Bytes(const QString &psCaminho) {
    QFile LArquivo(psCaminho);
    if (!LArquivo.open(QIODevice::ReadOnly))
        return {};
    // Opened without the Text flag, so CR LF pairs arrive untouched on every platform.
    return LArquivo.readAll();
}

QJsonObject Le(const QString &psCaso) {
    // A missing or malformed file ends as an empty object, whose keys then read as 0 and empty
    // strings.
    return QJsonDocument::fromJson(Bytes(Pasta() + u'/' + psCaso + QStringLiteral("/pagamentos.json"))).object();
}

QByteArray Esperado(const QString &psCaso) {
    return Bytes(Pasta() + u'/' + psCaso + QStringLiteral("/esperado.rem"));
}

std::unique_ptr<TSISPAG240_Arquivo> Remessa(const QJsonObject &pCaso) {
    auto LArquivo = std::make_unique<TSISPAG240_Arquivo>(pCaso[u"banco"].toInt());
    LArquivo->SetGeracao(QDateTime::fromString(pCaso[u"geracao"].toString(), Qt::ISODate));
    LArquivo->NumeroArquivo = pCaso[u"numeroArquivo"].toInteger();
    const QJsonObject e = pCaso[u"empresa"].toObject();
    TSISPAG240_Empresa &LEmpresa = LArquivo->Empresa();
    LEmpresa.TipoInscricao = e[u"tipoInscricao"].toInt();
    LEmpresa.NumInscricao = e[u"numInscricao"].toString();
    LEmpresa.CodigoConvenio = e[u"convenio"].toString();
    LEmpresa.Agencia = e[u"agencia"].toInt();
    LEmpresa.AgenciaDig = e[u"agenciaDig"].toString();
    LEmpresa.Conta = e[u"conta"].toInteger();
    LEmpresa.ContaDig = e[u"contaDig"].toString();
    LEmpresa.Digito = e[u"digito"].toString();
    LEmpresa.NomeEmpresa = e[u"nome"].toString();
    const QJsonObject d = e[u"endereco"].toObject();
    LEmpresa.Endereco.Logradouro = d[u"logradouro"].toString();
    LEmpresa.Endereco.Numero = d[u"numero"].toInt();
    LEmpresa.Endereco.Complemento = d[u"complemento"].toString();
    LEmpresa.Endereco.Cidade = d[u"cidade"].toString();
    LEmpresa.Endereco.Bairro = d[u"bairro"].toString();
    LEmpresa.Endereco.CEP = d[u"cep"].toInt();
    LEmpresa.Endereco.CEPComp = d[u"cepComp"].toInt();
    LEmpresa.Endereco.Estado = d[u"estado"].toString();

    for (const QJsonValue &v : pCaso[u"pagamentos"].toArray()) {
        const QJsonObject p = v.toObject();
        const QString LTipo = p[u"tipo"].toString();
        const QDate LPagamento = QDate::fromString(p[u"dtPagamento"].toString(), Qt::ISODate);
        const int LInscricao = p[u"tipoInscricao"].toInt();
        const QString LNumero = p[u"numInscricao"].toString(), LNome = p[u"nome"].toString(),
                      LSeu = p[u"seuNumero"].toString();
        // Cents, read in 64 bits: toInt() would give 0 for 2147483648, which does not fit an int.
        const qint64 LValor = p[u"valor"].toInteger();
        if (LTipo == u"credito") {
            // No bank code is passed here, unlike in AddDOCTED below.
            LArquivo->AddCreditoConta(LInscricao, LNumero, LNome, p[u"agencia"].toInt(),
                                      p[u"agenciaDig"].toString(), p[u"conta"].toInteger(),
                                      p[u"contaDig"].toString(), p[u"digito"].toString(), LSeu,
                                      LPagamento, LValor);
        } else if (LTipo == u"docted") {
            LArquivo->AddDOCTED(LInscricao, LNumero, LNome, p[u"banco"].toInt(), p[u"agencia"].toInt(),
                                p[u"agenciaDig"].toString(), p[u"conta"].toInteger(),
                                p[u"contaDig"].toString(), p[u"digito"].toString(), LSeu,
                                LPagamento, LValor, p[u"finalidade"].toInt());
        } else {
            // The bar-code parts as the payment lot stores them from the reader.
            const QString LCodigo = p[u"codigo"].toString();
            // 47 digits are the typed line of a bank slip; any other length is taken as a utility
            // bill. The payment date goes along because the four-digit due factor repeats over the
            // years.
            const TFINCodBarras LCB = LCodigo.size() == 47
                                          ? TFINCodBarras::Create_PorRepresNumerica(LCodigo, LPagamento)
                                          : TFINCodBarras::CreateConcessionaria(LCodigo);
            LArquivo->AddBoleto(LInscricao, LNumero, LNome, LSeu, LCB.CB_BANCO(), LCB.CB_MOEDA(),
                                LCB.CB_DV(), LCB.CB_FATORVENC(), LCB.CB_VALOR(), LCB.CB_CAMPOLIVRE(),
                                LCodigo, LPagamento, LValor);
        }
    }
    // The caller owns the file object and may still change it before writing.
    return LArquivo;
}

} // namespace CasosSISPAG240
