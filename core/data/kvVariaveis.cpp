/*
 * Keeps a statement's variables by name and turns its text into what libpq takes: text with $n
 * markers and a list of values. Compoe walks the text twice through Percorre, first to put the
 * substitution texts in, then to number the bind variables. At each step Percorre asks
 * kvSQL::FimDoTrecho whether a literal, quoted name or comment starts there and jumps over it, so
 * colons inside are left alone. NomesVariaveis uses the same walk and so recognises names by the
 * same rules as Compoe.
 */
#include "kvVariaveis.h"

#include "kvErroBanco.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <functional>

// Declaring a known name changes its kind and keeps its value, so this may come before or after
// Define.
void TkvVariaveis::Declara(const QString &psNome, TkvTipoVariavel peTipo)
{
    const QString LsNome = psNome.toUpper();
    for (TItem &LItem : FaItens) {
        if (LItem.sNome == LsNome) {
            LItem.eTipo = peTipo;
            return;
        }
    }
    FaItens.push_back({LsNome, peTipo, QVariant()});
}

// Leaves the kind of a known name alone: one declared as Substituicao stays so when its value is
// set.
void TkvVariaveis::Define(const QString &psNome, const QVariant &pvValor)
{
    const QString LsNome = psNome.toUpper();
    for (TItem &LItem : FaItens) {
        if (LItem.sNome == LsNome) {
            LItem.vValor = pvValor;
            return;
        }
    }
    FaItens.push_back({LsNome, TkvTipoVariavel::Bind, pvValor});
}

// The pointer goes into FaItens, so it holds only until a Declara or Define adds a name or Remove
// runs.
const TkvVariaveis::TItem *TkvVariaveis::Procura(const QString &psNome) const
{
    for (const TItem &LItem : FaItens)
        if (LItem.sNome.compare(psNome, Qt::CaseInsensitive) == 0)
            return &LItem;
    return nullptr;
}

// An undeclared name and one without a value both give an invalid QVariant; Declarada tells them
// apart.
QVariant TkvVariaveis::Valor(const QString &psNome) const
{
    const TItem *LpItem = Procura(psNome);
    return LpItem ? LpItem->vValor : QVariant();
}

bool TkvVariaveis::Declarada(const QString &psNome) const { return Procura(psNome) != nullptr; }

TkvTipoVariavel TkvVariaveis::Tipo(const QString &psNome) const
{
    const TItem *LpItem = Procura(psNome);
    return LpItem ? LpItem->eTipo : TkvTipoVariavel::Bind;
}

void TkvVariaveis::LimpaValores()
{
    for (TItem &LItem : FaItens)
        LItem.vValor = QVariant();
}

void TkvVariaveis::Remove() { FaItens.clear(); }

namespace {

bool InicioNome(QChar pC) { return pC.isLetter() || pC == QLatin1Char('_'); }
bool ParteNome(QChar pC) { return pC.isLetterOrNumber() || pC == QLatin1Char('_') || pC == QLatin1Char('$') || pC == QLatin1Char('#'); }

// Walks psSQL and calls pVariavel(start, end) for each :NAME outside literals, quoted
// names and comments (start at the colon, end past the name).
void Percorre(const QString &psSQL, const std::function<void(int, int)> &pVariavel)
{
    const int LiTam = int(psSQL.size());
    int LiI = 0;
    // Past the end this gives a null character, which fits none of the tests below, so a colon
    // that ends the text needs no check of its own.
    auto LEm = [&](int piPos) { return piPos < LiTam ? psSQL.at(piPos) : QChar(); };
    while (LiI < LiTam) {
        const int LiDepois = kvSQL::FimDoTrecho(psSQL, LiI);
        if (LiDepois != LiI) {
            LiI = LiDepois;
        } else if (psSQL.at(LiI) == QLatin1Char(':')) {
            const QChar LProx = LEm(LiI + 1);
            if (LProx == QLatin1Char(':') || LProx == QLatin1Char('=')) {
                // Both characters are passed at once; otherwise the second colon of x::text would
                // start a variable named text.
                LiI += 2;
            } else if (InicioNome(LProx)) {
                int LiFim = LiI + 2;
                while (LiFim < LiTam && ParteNome(psSQL.at(LiFim)))
                    ++LiFim;
                pVariavel(LiI, LiFim);
                LiI = LiFim;
            } else {
                ++LiI;
            }
        } else {
            ++LiI;
        }
    }
}

}  // namespace

TkvSQLComposto TkvSQLComposto::Compoe(const QString &psSQL, const TkvVariaveis &pVariaveis)
{
    TkvSQLComposto LComposto;
    // Substitutions first: their text may itself hold bind variables.
    QString LsTexto;
    int LiCopiado = 0;
    // An undeclared name stays in the text here; the second pass throws for it.
    Percorre(psSQL, [&](int piInicio, int piFim) {
        const QString LsNome = psSQL.mid(piInicio + 1, piFim - piInicio - 1);
        if (pVariaveis.Declarada(LsNome) && pVariaveis.Tipo(LsNome) == TkvTipoVariavel::Substituicao) {
            LsTexto += QStringView(psSQL).mid(LiCopiado, piInicio - LiCopiado);
            LsTexto += pVariaveis.Valor(LsNome).toString();
            LiCopiado = piFim;
        }
    });
    LsTexto += QStringView(psSQL).mid(LiCopiado);
    LComposto.sTexto = LsTexto;

    QString LsEnviado;
    QStringList LslNomes;
    LiCopiado = 0;
    // Runs over the text with the substitutions made, so variables they brought in are bound too.
    // "select :a, :b, :A" becomes "select $1, $2, $1" with two parameters.
    Percorre(LsTexto, [&](int piInicio, int piFim) {
        const QString LsNome = LsTexto.mid(piInicio + 1, piFim - piInicio - 1).toUpper();
        if (!pVariaveis.Declarada(LsNome))
            throw EkvErroBanco(EkvErroBanco::CiVariavelNaoVinculada,
                               QStringLiteral("nem todas as variáveis estão vinculadas (%1)").arg(LsNome));
        // The place in LslNomes is also the place in aParametros, so the two must grow together.
        // The marker is one higher because libpq counts parameters from 1.
        int LiNumero = int(LslNomes.indexOf(LsNome));
        if (LiNumero < 0) {
            LslNomes.append(LsNome);
            LComposto.aParametros.push_back(kvSQL::ValorParaTexto(pVariaveis.Valor(LsNome)));
            LiNumero = int(LslNomes.size()) - 1;
        }
        LsEnviado += QStringView(LsTexto).mid(LiCopiado, piInicio - LiCopiado);
        LsEnviado += QLatin1Char('$') + QString::number(LiNumero + 1);
        LiCopiado = piFim;
        // For ":NOME = 1", sent as "$1 = 1", the entry is (2, 5): from there both read " = 1".
        LComposto.aMapa.emplace_back(int(LsEnviado.size()), piFim);
    });
    LsEnviado += QStringView(LsTexto).mid(LiCopiado);
    LComposto.sEnviado = LsEnviado.toUtf8();
    return LComposto;
}

namespace kvSQL {

// An unclosed piece runs to the end of the text. Starting at 0 in 'a''b' x, the doubled apostrophe
// at 2 is stepped over, the one at 5 closes the literal and the result is 6.
int FimDoTrecho(const QString &psSQL, int piPos)
{
    const int LiTam = int(psSQL.size());
    auto LEm = [&](int piI) { return piI < LiTam ? psSQL.at(piI) : QChar(); };
    const QChar LC = LEm(piPos);
    int LiI = piPos;
    if (LC == QLatin1Char('\'')) {
        // E'...' strings also escape with a backslash
        const bool LbEscape = LiI > 0 && (LEm(LiI - 1) == QLatin1Char('E') || LEm(LiI - 1) == QLatin1Char('e'));
        ++LiI;
        while (LiI < LiTam) {
            if (LbEscape && psSQL.at(LiI) == QLatin1Char('\\')) {
                LiI += 2;
                continue;
            }
            if (psSQL.at(LiI) == QLatin1Char('\'')) {
                if (LEm(LiI + 1) == QLatin1Char('\'')) {
                    LiI += 2;
                    continue;
                }
                break;
            }
            ++LiI;
        }
        // The two-character step over a backslash can go past the end, hence the limit.
        return qMin(LiI + 1, LiTam);
    }
    if (LC == QLatin1Char('"')) {
        // A name with a doubled quote, "a""b", comes out as two adjacent pieces: the next call
        // starts at the second quote, so the caller still skips all of it.
        const int LiFim = int(psSQL.indexOf(QLatin1Char('"'), LiI + 1));
        return LiFim < 0 ? LiTam : LiFim + 1;
    }
    if (LC == QLatin1Char('-') && LEm(LiI + 1) == QLatin1Char('-')) {
        const int LiFim = int(psSQL.indexOf(QLatin1Char('\n'), LiI));
        return LiFim < 0 ? LiTam : LiFim + 1;
    }
    if (LC == QLatin1Char('/') && LEm(LiI + 1) == QLatin1Char('*')) {
        const int LiFim = int(psSQL.indexOf(QLatin1String("*/"), LiI + 2));
        return LiFim < 0 ? LiTam : LiFim + 2;
    }
    // A $ that follows a name character belongs to the name, as in a$b$c, and opens no quoting.
    if (LC == QLatin1Char('$') && (LiI == 0 || !ParteNome(psSQL.at(LiI - 1)))) {
        // dollar quoting: $$...$$ or $tag$...$tag$
        int LiFimTag = LiI + 1;
        // A digit may not come first in the tag, which keeps a marker such as $1 from being taken
        // for one.
        while (LiFimTag < LiTam && (InicioNome(psSQL.at(LiFimTag)) || (LiFimTag > LiI + 1 && psSQL.at(LiFimTag).isDigit())))
            ++LiFimTag;
        if (LEm(LiFimTag) == QLatin1Char('$')) {
            const QString LsTag = psSQL.mid(LiI, LiFimTag - LiI + 1);
            const int LiFim = int(psSQL.indexOf(LsTag, LiFimTag + 1));
            return LiFim < 0 ? LiTam : LiFim + int(LsTag.size());
        }
    }
    return piPos;
}

// Kinds are unknown here, so substitution variables are listed with the bind ones.
QStringList NomesVariaveis(const QString &psSQL)
{
    QStringList LslNomes;
    Percorre(psSQL, [&](int piInicio, int piFim) {
        const QString LsNome = psSQL.mid(piInicio + 1, piFim - piInicio - 1).toUpper();
        if (!LslNomes.contains(LsNome))
            LslNomes.append(LsNome);
    });
    return LslNomes;
}

QByteArray ValorParaTexto(const QVariant &pvValor)
{
    if (!pvValor.isValid() || pvValor.isNull())
        return QByteArray();
    switch (pvValor.typeId()) {
    case QMetaType::QString: {
        const QString LsTexto = pvValor.toString();
        // toUtf8 of an empty text could give an empty but non-null array, which would travel as ''
        // and not as NULL.
        return LsTexto.isEmpty() ? QByteArray() : LsTexto.toUtf8();
    }
    case QMetaType::Bool:
        // "1"/"0" are read both by boolean and by numeric columns (Oracle's flags)
        return pvValor.toBool() ? QByteArray("1") : QByteArray("0");
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest digits that read back as the same number: 0.1 goes as "0.1", with a point
        // whatever the locale.
        return QByteArray::number(pvValor.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return pvValor.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime: {
        const QDateTime LDataHora = pvValor.toDateTime();
        const QString LsFormato = LDataHora.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                          : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        return LDataHora.toString(LsFormato).toLatin1();
    }
    case QMetaType::QTime:
        return pvValor.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QByteArray: {
        const QByteArray LDados = pvValor.toByteArray();
        // The hex form of bytea: the bytes 01 AB become \x01ab.
        return LDados.isEmpty() ? QByteArray() : QByteArray("\\x") + LDados.toHex();
    }
    default: {
        const QString LsTexto = pvValor.toString();
        return LsTexto.isEmpty() ? QByteArray() : LsTexto.toUtf8();
    }
    }
}

// d'água becomes 'd''água'. Backslashes stay as they are, so the result is a plain literal, not
// one to put after an E.
QString Literal(const QString &psTexto)
{
    QString LsTexto = psTexto;
    LsTexto.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + LsTexto + QLatin1Char('\'');
}

// Takes one dot at most: a.b passes, a.b.c does not. Only ASCII letters count, so an accented name
// is refused although Percorre would accept it as a variable.
bool Identificador(const QString &psNome)
{
    static const QRegularExpression CNome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    return CNome.match(psNome).hasMatch();
}

}  // namespace kvSQL
