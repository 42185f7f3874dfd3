/*
 * Makes the SQL for loading a spreadsheet: an insert with numbered parameters, a DO block that
 * reads its values from session settings, and a holding table shaped like the sheet. The functions
 * only return text and run nothing. The name lists they fill tell the caller which settings or
 * columns the text refers to.
 */
#include "dbmImporta.h"

#include "kvVariaveis.h"

#include <QRegularExpression>

#include <stdexcept>

namespace dbmImporta {

QString ComandoInsert(const QString &psTabela, const QStringList &paColunas)
{
    if (!kvSQL::Identificador(psTabela))
        throw std::invalid_argument(QStringLiteral("Nome de tabela inválido: %1").arg(psTabela).toStdString());
    QStringList LaValores;
    for (int i = 0; i < paColunas.size(); ++i) {
        if (!kvSQL::Identificador(paColunas.at(i)) || paColunas.at(i).contains(QLatin1Char('.')))
            throw std::invalid_argument(QStringLiteral("Nome de coluna inválido: %1").arg(paColunas.at(i)).toStdString());
        // Parameters are numbered from 1 in column order, so the value of paColunas.at(0) is bound
        // to P1.
        LaValores << QStringLiteral(":P%1").arg(i + 1);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(psTabela, paColunas.join(QStringLiteral(", ")), LaValores.join(QStringLiteral(", ")));
}

QString Parametro(const QString &psNome) { return QStringLiteral("kova_imp.") + psNome.toLower(); }

// Found names are added to paNomes without clearing it first. The settings named by Parametro must
// exist before the block runs, because current_setting raises an error for one that was not set.
QString BlocoScript(const QString &psScript, QStringList &paNomes)
{
    QString LsBloco;
    const int LiTamanho = int(psScript.size());
    int i = 0;
    while (i < LiTamanho) {
        const int LiFim = kvSQL::FimDoTrecho(psScript, i);
        if (LiFim > i) {
            LsBloco += psScript.mid(i, LiFim - i);
            i = LiFim;
            continue;
        }
        const QChar c = psScript.at(i);
        // The next character rules out ":=", and the look at both neighbours leaves a cast alone:
        // in "x::text" the first colon is followed by a colon and the second is preceded by one.
        const bool LbNome = c == QLatin1Char(':') && i + 1 < LiTamanho
                            && (psScript.at(i + 1).isLetter() || psScript.at(i + 1) == QLatin1Char('_'))
                            && (i == 0 || psScript.at(i - 1) != QLatin1Char(':'));
        if (!LbNome) {
            LsBloco += c;
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < LiTamanho && (psScript.at(j).isLetterOrNumber() || psScript.at(j) == QLatin1Char('_')))
            ++j;
        const QString LsNome = psScript.mid(i + 1, j - i - 1).toUpper();
        if (!paNomes.contains(LsNome))
            paNomes << LsNome;
        // An empty setting reads as NULL, so an empty cell arrives as NULL and not as an empty
        // text.
        LsBloco += QStringLiteral("NULLIF(current_setting(%1), '')").arg(kvSQL::Literal(Parametro(LsNome)));
        i = j;
    }
    // A dollar tag the administrator's text does not hold.
    QString LsMarca = QStringLiteral("$kv_importa$");
    for (int n = 1; LsBloco.contains(LsMarca); ++n)
        LsMarca = QStringLiteral("$kv_importa%1$").arg(n);
    // The line break before "end;" keeps a "--" comment on the script's last line from swallowing
    // it.
    return QStringLiteral("DO %1\n%2\nend;\n%1").arg(LsMarca, LsBloco);
}

QString ComandoTabelaProvisoria(const QStringList &paColunasPlanilha, QStringList &paNomes)
{
    static const QRegularExpression CInvalidos(QStringLiteral("[^A-Z0-9_]"));
    QStringList LaDefinicoes;
    paNomes.clear();
    for (const QString &LsColuna : paColunasPlanilha) {
        // KD form splits an accented letter into letter and mark. The marks must go before the
        // replacement, or each would turn into "_". "Descrição" becomes "DESCRICAO" and "Valor
        // (R$)" becomes "VALOR__R__".
        QString LsNome = LsColuna.normalized(QString::NormalizationForm_KD).toUpper();
        LsNome.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
        LsNome.replace(CInvalidos, QStringLiteral("_"));
        if (LsNome.isEmpty() || LsNome.at(0).isDigit())
            LsNome.prepend(QStringLiteral("C_"));
        // The cut leaves room for a suffix such as "_2" or "_99" within PostgreSQL's 63-byte limit
        // for names. Two columns "Valor" become VALOR and VALOR_2.
        LsNome = LsNome.left(60);
        const QString LsBase = LsNome;
        for (int n = 2; paNomes.contains(LsNome); ++n)
            LsNome = LsBase + QStringLiteral("_%1").arg(n);
        paNomes << LsNome;
        LaDefinicoes << LsNome + QStringLiteral(" varchar(100)");
    }
    // The table name is fixed, so the statement fails while a PROV_TAB1 already exists.
    return QStringLiteral("CREATE TABLE PROV_TAB1 (%1)").arg(LaDefinicoes.join(QStringLiteral(", ")));
}

}  // namespace dbmImporta
