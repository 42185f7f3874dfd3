/*
 * Functions that bring an external workbook into the save of a sheet: the path is chosen into the
 * row, the bytes are read and checked before the write, and a missing file is reported afterwards.
 * They keep no state; everything travels through the row and the pbAusente flag. A caller runs Le
 * before its database write and AvisaAusente after it, because the message says the sheet was
 * saved.
 */
#include "PROP_PastaAnexa.h"

#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvPlanilha.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace kvPastaAnexa {

QByteArray Le(const TkvOracleDataSet &poLinha, QChar pcAcao, bool &pbAusente)
{
    pbAusente = false;
    const QString LsArquivo = poLinha.FieldByName(QStringLiteral("ARQUIVOPLANILHAANEXA")).AsString().trimmed();
    // A delete leaves here before the disk is touched, so a missing or damaged file cannot hold it
    // up.
    if (pcAcao == QLatin1Char('D') || LsArquivo.isEmpty()
        || poLinha.FieldByName(QStringLiteral("CONSTPFORMULA")).AsInteger() != CiFormulaPastaAnexa)
        return QByteArray();
    QFile LArquivo(LsArquivo);
    if (!QFileInfo(LsArquivo).isFile() || !LArquivo.open(QIODevice::ReadOnly)) {
        pbAusente = true;
        return QByteArray();
    }
    try {
        // The result is dropped: the call only tests the file, and its failure becomes a
        // runtime_error that names the file.
        TkvPlanilha::Abre(LsArquivo);
    } catch (const EkvErroPlanilha &) {
        throw std::runtime_error(QStringLiteral("O arquivo %1 não é uma pasta de trabalho do Excel: a planilha não foi gravada.")
                                     .arg(QFileInfo(LsArquivo).fileName())
                                     .toStdString());
    }
    return LArquivo.readAll();
}

void AvisaAusente(const QString &psTitulo, const QString &psArquivo)
{
    TFkvMensagem::Aviso(psTitulo, QString(),
                        QStringLiteral("O arquivo %1 não foi encontrado: a planilha foi gravada e mantém a pasta de "
                                       "trabalho anexada antes.").arg(psArquivo));
}

void Escolhe(TkvOracleDataSet *poLinha)
{
    const QString LsArquivo =
        dmPrincipal ? dmPrincipal->BuscaArquivo(QStringLiteral("Arquivo com planilha da proposta"), QStringLiteral("xlsx"))
                    : QString();
    if (LsArquivo.isEmpty() || !poLinha)
        return;
    // A row already being inserted or edited keeps its state.
    if (poLinha->State() == dsBrowse)
        poLinha->Edit();
    poLinha->FieldByName(QStringLiteral("ARQUIVOPLANILHAANEXA")).SetValue(LsArquivo);
}

QVariant Valor(const TkvOracleDataSet &poLinha, const char *psCampo)
{
    const TkvCampo *LpCampo = poLinha.FindField(QLatin1String(psCampo));
    if (!LpCampo || LpCampo->IsNull())
        return QVariant();
    const QVariant LvValor = LpCampo->AsVariant();
    if (LvValor.typeId() == QMetaType::QString && LvValor.toString().isEmpty())
        return QVariant();
    return LvValor;
}

}  // namespace kvPastaAnexa
