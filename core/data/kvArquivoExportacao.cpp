/*
 * Writes export lines to a temporary file that takes the final name only in Fecha. Call
 * EscreveLinha once per line and then Fecha; an object destroyed without it leaves the old file as
 * it was.
 */
#include "kvArquivoExportacao.h"

#include <stdexcept>

TkvArquivoExportacao::TkvArquivoExportacao(const QString &psArquivo, bool pbSeparadorFinal)
    : FoArquivo(psArquivo), FbSeparadorFinal(pbSeparadorFinal), FoCodificador("windows-1252", QStringConverter::Flag::Default)
{
    // The encoder is checked before the file is opened, so a missing encoding leaves nothing on
    // disk.
    if (!FoCodificador.isValid())
        throw std::runtime_error("Codificação windows-1252 indisponível");
    if (!FoArquivo.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                     .arg(psArquivo, FoArquivo.errorString()).toStdString());
}

void TkvArquivoExportacao::EscreveLinha(const QStringList &pslValores, const std::vector<bool> &pabAspas)
{
    QString LsLinha;
    for (int LiI = 0; LiI < pslValores.size(); ++LiI) {
        const QString &LsValor = pslValores[LiI];
        // pabAspas may be shorter than the line: values past its end are quoted only if their
        // content requires it.
        const bool LbAspas = (size_t(LiI) < pabAspas.size() && pabAspas[size_t(LiI)])
                             || LsValor.contains(QLatin1Char(';')) || LsValor.contains(QLatin1Char('"'))
                             || LsValor.contains(QLatin1Char('\n')) || LsValor.contains(QLatin1Char('\r'));
        if (LbAspas) {
            QString LsDobrado = LsValor;
            // The value 5" tubo is written as "5"" tubo".
            LsDobrado.replace(QLatin1Char('"'), QLatin1String("\"\""));
            LsLinha += QLatin1Char('"') + LsDobrado + QLatin1Char('"');
        } else {
            LsLinha += LsValor;
        }
        if (FbSeparadorFinal || LiI + 1 < pslValores.size())
            LsLinha += QLatin1Char(';');
    }
    LsLinha += QLatin1String("\r\n");
    FoArquivo.write(FoCodificador.encode(LsLinha));
}

void TkvArquivoExportacao::Fecha()
{
    // A failed write is not tested in EscreveLinha; QSaveFile remembers it and commit then fails.
    if (!FoArquivo.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(FoArquivo.fileName(), FoArquivo.errorString()).toStdString());
}
