// The standard calculation template as "Buscar Padrão GXR" gets it: published in the maker's
// bucket of a local S3 server, fetched into memory and checked as a template; a file that is
// no workbook in its place is refused.
#include "GXR_AWSS3.h"
#include "ServidoresLocais.h"
#include "kvReferenciaPlanilha.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PlanilhaModelo, ModeloPadraoBuscadoNaNuvem)
{
    TArmazenamentoFabricante LArmazenamento;
    ASSERT_TRUE(LArmazenamento.Ok());
    const QString LsBucket = TdmGXR_AWSS3::BucketFabricante();
    const auto Busca = [&] {
        return TdmGXR_AWSS3::downloadStream(LsBucket, QStringLiteral("modelos"), QStringLiteral("PAC_Quadro.xlsx"))->readAll();
    };

    ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo(LsBucket, QStringLiteral("modelos"),
                                          QStringLiteral(GXR_SOURCE_DIR "/db/prop/modelos/PAC_Quadro.xlsx")),
              QStringLiteral("OK"));
    const QByteArray LsModelo = Busca();
    EXPECT_NO_THROW(kvReferenciaPlanilha::VerificaModelo(LsModelo));
    EXPECT_TRUE(TkvPlanilha::AbreDados(LsModelo)->Nome(QStringLiteral("Total_Funcao")).has_value());

    QTemporaryDir LPasta;
    QFile LTexto(LPasta.filePath(QStringLiteral("PAC_Quadro.xlsx")));
    ASSERT_TRUE(LTexto.open(QIODevice::WriteOnly));
    LTexto.write("isto não é uma planilha\n");
    LTexto.close();
    ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo(LsBucket, QStringLiteral("modelos"), LTexto.fileName()), QStringLiteral("OK"));
    try {
        kvReferenciaPlanilha::VerificaModelo(Busca());
        ADD_FAILURE() << "aceitou um texto como modelo";
    } catch (const EkvErroPlanilha &E) {
        EXPECT_EQ(QString::fromUtf8(E.what()),
                  QStringLiteral("O arquivo não foi aceito como modelo de cálculo: O arquivo não é uma planilha Excel XLSX."));
    }
}
