/*
 * Text steps around one run of a statement: preparing what is sent, then wording the elapsed time
 * or the error that comes back. The functions share no state. AreaErro looks its line up in the
 * very text it receives, so a position counted in sTexto must be paired with sTexto, not with the
 * whole editor text.
 */
#include "dbmTexto.h"

#include <QStringList>

namespace dbmTexto {

TTextoPreparado Prepara(const QString &psEditor, const QString &psSelecao)
{
    TTextoPreparado LResultado;
    QStringList LaLinhas = (psSelecao.isEmpty() ? psEditor : psSelecao).split(QLatin1Char('\n'));
    // A text made up of nothing but such lines empties the list, hence the isEmpty tests here and
    // below; sTexto is then empty and bConsulta false.
    while (!LaLinhas.isEmpty() && LaLinhas.constFirst().trimmed().startsWith(QLatin1String("--"))) {
        LaLinhas.removeFirst();
        ++LResultado.iLinhasRemovidas;
    }
    for (QString &LsLinha : LaLinhas)
        if (LsLinha.endsWith(QLatin1Char('\r')))
            LsLinha.chop(1);
    QString LsTexto = LaLinhas.join(QLatin1Char('\n'));
    // The server runs one statement; a closing ";" (as typed in other tools) is not a second.
    qsizetype LiFim = LsTexto.size();
    while (LiFim > 0 && LsTexto.at(LiFim - 1).isSpace())
        --LiFim;
    // The blanks after the ";" go with it; without a ";" they stay.
    if (LiFim > 0 && LsTexto.at(LiFim - 1) == QLatin1Char(';'))
        LsTexto.truncate(LiFim - 1);
    LResultado.sTexto = LsTexto;

    QString LsPrimeira = LaLinhas.isEmpty() ? QString() : LaLinhas.constFirst().trimmed().toUpper();
    qsizetype LiLetra = 0;
    // "(select 1)" is cut to "SELECT 1)" here and so counts as a query.
    while (LiLetra < LsPrimeira.size() && !(LsPrimeira.at(LiLetra) >= QLatin1Char('A') && LsPrimeira.at(LiLetra) <= QLatin1Char('Z')))
        ++LiLetra;
    LsPrimeira = LsPrimeira.mid(LiLetra);
    LResultado.bConsulta = LsPrimeira.startsWith(QLatin1String("SELECT")) || LsPrimeira.startsWith(QLatin1String("WITH"));
    return LResultado;
}

QString Tempo(qint64 piMilissegundos)
{
    // 3,725,140 ms gives 1 h 2 min 5 seg 140; the hours do not wrap at 24.
    const qint64 LiHoras = piMilissegundos / 3600000;
    const qint64 LiMinutos = piMilissegundos / 60000 % 60;
    const qint64 LiSegundos = piMilissegundos / 1000 % 60;
    return QStringLiteral("%1 h %2 min %3 seg %4  milessegundos  ")
        .arg(LiHoras)
        .arg(LiMinutos)
        .arg(LiSegundos)
        .arg(piMilissegundos % 1000);
}

QString AreaErro(const QString &psMensagem, const QString &psTexto, int piLinha, int piColuna)
{
    QString LsArea = QStringLiteral("Erro : ") + psMensagem;
    const QStringList LaLinhas = psTexto.split(QLatin1Char('\n'));
    // A line outside the text, such as 0, leaves just the message.
    if (piLinha >= 1 && piLinha <= LaLinhas.size()) {
        LsArea += QLatin1Char('\n') + LaLinhas.at(piLinha - 1);
        LsArea += QLatin1Char('\n') + QString(qMax(0, piColuna - 1), QLatin1Char(' ')) + QLatin1Char('^');
    }
    return LsArea;
}

}  // namespace dbmTexto
