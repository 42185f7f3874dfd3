/*
 * Reads one number from a workbook through a short cell reference, and checks that bytes can serve
 * as a template. The first reports problems in its result type, the second by throwing.
 */
#include "kvReferenciaPlanilha.h"

#include <QRegularExpression>

namespace kvReferenciaPlanilha {

TkvLeituraA1 LeA1(const TkvPlanilha &pPlanilha, const QString &psFormula)
{
    static const QRegularExpression CrReferencia(QStringLiteral("^([A-Za-z])([0-9]{1,7})$"));
    const QRegularExpressionMatch LAchado = CrReferencia.match(psFormula.trimmed());
    TkvLeituraA1 LLeitura;
    // Text that does not match becomes row 0 and is refused with "B0" by the range test; seven
    // digits fit an int, and 1048576 is the last row of an XLSX sheet.
    const int LiLinha = LAchado.hasMatch() ? LAchado.captured(2).toInt() : 0;
    if (LiLinha < 1 || LiLinha > 1048576) {
        LLeitura.eTipo = TkvLeituraA1::tlIlegivel;
        return LLeitura;
    }
    // Row and column count from 0 here: "c7" reads row 6, column 2.
    const int LiColuna = LAchado.captured(1).toUpper().at(0).unicode() - 'A';
    const QVariant LvValor = pPlanilha.Celula({pPlanilha.AbaAtiva(), LiLinha - 1, LiColuna});
    bool LbOk = true;
    switch (LvValor.typeId()) {
    case QMetaType::UnknownType: return LLeitura;
    case QMetaType::Double: LLeitura.nValor = LvValor.toDouble(); break;
    case QMetaType::Bool: LLeitura.nValor = LvValor.toBool() ? 1 : 0; break;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: LLeitura.nValor = kvPlanilha::SerialDaData(LvValor); break;
    // An error text such as "#DIV/0!" fails this parse and ends as tlIlegivel.
    default: LLeitura.nValor = LvValor.toString().trimmed().toDouble(&LbOk);
    }
    LLeitura.eTipo = LbOk ? TkvLeituraA1::tlValor : TkvLeituraA1::tlIlegivel;
    return LLeitura;
}

void VerificaModelo(const QByteArray &psDados)
{
    try {
        const std::unique_ptr<TkvPlanilha> LpPlanilha = TkvPlanilha::AbreDados(psDados);
        if (LpPlanilha->Abas().isEmpty())
            throw EkvErroPlanilha(QStringLiteral("a planilha não tem abas."));
        // Called only to force the active sheet to be read; a sheet that cannot be read throws
        // here.
        LpPlanilha->Celulas(LpPlanilha->AbaAtiva());
    } catch (const EkvErroPlanilha &E) {
        throw EkvErroPlanilha(QStringLiteral("O arquivo não foi aceito como modelo de cálculo: %1").arg(QString::fromUtf8(E.what())));
    }
}

}  // namespace kvReferenciaPlanilha
