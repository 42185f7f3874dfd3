/*
 * Builds one SQL statement from a package member's declaration, runs it on a session and reads the
 * text the server returns back into QVariants. Executa drives the path: it marks the arguments to
 * leave out, converts inputs with ValorDoBind, lets Comando write the statement from the same
 * marks, then reads the first row through ValorDoTexto. Records recurse, since LiteralRegistro and
 * LeRegistro use those two converters for their fields and the converters call them back for
 * records. The caller's value list is replaced only after every output has been read, so an
 * exception leaves it as it was.
 */
#include "kvPacote.h"

#include "kvCampo.h"
#include "kvErroBanco.h"
#include "kvOracleSession.h"
#include "kvVariaveis.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>
#include <string>

namespace {

// Names composed into the statement come only from the declarations; still, nothing but a
// plain identifier (or schema.identifier for a type) ever reaches the SQL text.
const QString &Identificador(const QString &psNome, bool pbQualificado = false)
{
    // The two patterns do not overlap: a type name needs its one dot (schema.type passes, type
    // alone is refused), while any other name with a dot is refused.
    static const QRegularExpression LSimples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression LQualificado(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$"));
    if (!(pbQualificado ? LQualificado : LSimples).match(psNome).hasMatch())
        throw EkvErroDataSet(QStringLiteral("Nome inválido na declaração do pacote: ") + psNome);
    // Returns the caller's own string by reference, so a temporary passed in must be copied or
    // used up within the same expression; LsNome in Comando is such a copy.
    return psNome;
}

// A value in the form its bind expects: booleans as booleans, BLOBs as bytes, records as
// the text of a composite literal; null and empty stay null.
QVariant ValorDoBind(const TkvArgumentoPacote &pArgumento, const QVariant &pvValor)
{
    // A null record stops here and travels as NULL as a whole, not as a composite with empty
    // fields.
    if (!pvValor.isValid() || pvValor.isNull())
        return QVariant();
    switch (pArgumento.eTipo) {
    case TkvTipoPacote::Booleano:
        return QVariant(pvValor.toBool());
    case TkvTipoPacote::Blob:
        // Bytes pass untouched; any other value gives the UTF-8 bytes of its string form.
        return pvValor.typeId() == QMetaType::QByteArray ? pvValor : QVariant(pvValor.toString().toUtf8());
    case TkvTipoPacote::Texto:
    case TkvTipoPacote::Clob:
        return pvValor.typeId() == QMetaType::QByteArray ? QVariant(QString::fromUtf8(pvValor.toByteArray()))
                                                         : QVariant(pvValor.toString());
    case TkvTipoPacote::Registro:
        return TkvChamadaPacote::LiteralRegistro(*pArgumento.pRegistro, pvValor);
    case TkvTipoPacote::Numero:
    case TkvTipoPacote::Data:
        // An empty edit holds "": the argument is not given (NULL), not zero or an error.
        if (pvValor.typeId() == QMetaType::QString && pvValor.toString().trimmed().isEmpty())
            return QVariant();
        return pvValor;
    default:
        return pvValor;
    }
}

// Whole numbers go through qlonglong so that long keys keep every digit: 9007199254740993 stays
// exact, where a double would round it. Text with a point or exponent, or an integer too large for
// 64 bits, falls to double, and text that is no number comes back as a string instead of being
// lost.
QVariant Numero(const QByteArray &psTexto)
{
    bool LbOk = false;
    if (!psTexto.contains('.') && !psTexto.contains('e') && !psTexto.contains('E')) {
        const qlonglong LiValor = psTexto.toLongLong(&LbOk);
        if (LbOk)
            return LiValor;
    }
    const double LnValor = psTexto.toDouble(&LbOk);
    return LbOk ? QVariant(LnValor) : QVariant(QString::fromLatin1(psTexto));
}

// A value sent by the server in text format, read as the declaration types it.
QVariant ValorDoTexto(TkvTipoPacote peTipo, const TkvRegistroPacote *pRegistro, const QByteArray &psTexto)
{
    switch (peTipo) {
    case TkvTipoPacote::Numero: return Numero(psTexto);
    case TkvTipoPacote::Data: return kvConversao::DataHora(psTexto.constData(), int(psTexto.size()));
    // Whatever is not one of these three spellings reads as false; SQL NULL does not get this far,
    // because the callers turn it into an invalid QVariant first.
    case TkvTipoPacote::Booleano: return QVariant(psTexto == "t" || psTexto == "true" || psTexto == "1");
    case TkvTipoPacote::Blob: return kvConversao::Variant(ftBlob, psTexto.constData(), int(psTexto.size()));
    case TkvTipoPacote::Registro: return TkvChamadaPacote::LeRegistro(*pRegistro, psTexto);
    default: return QString::fromUtf8(psTexto);
    }
}

}  // namespace

namespace TkvChamadaPacote {

// The text returned here lands inside CAST(... AS ...), so the record branch, the only one that
// takes a name from the declaration, passes it through Identificador. pRegistro must be set for
// Registro and is ignored for the other types.
QString TipoSQL(TkvTipoPacote peTipo, const TkvRegistroPacote *pRegistro)
{
    switch (peTipo) {
    case TkvTipoPacote::Texto:
    case TkvTipoPacote::Clob: return QStringLiteral("text");
    case TkvTipoPacote::Numero: return QStringLiteral("numeric");
    case TkvTipoPacote::Data: return QStringLiteral("timestamp(0)");
    case TkvTipoPacote::Blob: return QStringLiteral("bytea");
    case TkvTipoPacote::Booleano: return QStringLiteral("boolean");
    case TkvTipoPacote::Registro:
        return Identificador(QString::fromLatin1(pRegistro->sTipo), true).toLower();
    case TkvTipoPacote::Nenhum: break;
    }
    return QString();
}

// Arguments go by name, which is what allows one in the middle to be left out. A text input PSNOME
// of procedure PKG.GRAVA gives "CALL pkg.grava(psnome => CAST(:PSNOME AS text))". The cast fixes
// the type even when the bound value is NULL. A pure output has no bind and only holds its place
// with NULL.
QString Comando(const TkvMembroPacote &pMembro, const QList<bool> &paOmitidos)
{
    QStringList LslArgumentos;
    for (size_t LiI = 0; LiI < pMembro.aArgumentos.size(); ++LiI) {
        const TkvArgumentoPacote &LArgumento = pMembro.aArgumentos[LiI];
        // QList::value gives false past the end of the list, so the default empty list omits
        // nothing.
        if (paOmitidos.value(qsizetype(LiI)))
            continue;
        const QString LsNome = Identificador(QString::fromLatin1(LArgumento.sNome));
        if (LArgumento.eDirecao == TkvDirecaoPacote::Saida)
            LslArgumentos.append(LsNome.toLower() + QStringLiteral(" => NULL"));
        else
            LslArgumentos.append(QStringLiteral("%1 => CAST(:%2 AS %3)")
                                     .arg(LsNome.toLower(), LsNome.toUpper(),
                                          TipoSQL(LArgumento.eTipo, LArgumento.pRegistro)));
    }
    return QStringLiteral("%1 %2.%3(%4)")
        .arg(pMembro.bFuncao ? QStringLiteral("SELECT") : QStringLiteral("CALL"),
             Identificador(QString::fromLatin1(pMembro.sPacote)).toLower(),
             Identificador(QString::fromLatin1(pMembro.sNome)).toLower(), LslArgumentos.join(QStringLiteral(", ")));
}

// Positions tie everything together: entry N of paValores belongs to argument N of the
// declaration, outputs included, hence the size check before anything runs.
QVariant Executa(TkvOracleSession &pSessao, const TkvMembroPacote &pMembro, QVariantList &paValores)
{
    const auto &LaArgumentos = pMembro.aArgumentos;
    if (paValores.size() != qsizetype(LaArgumentos.size()))
        throw EkvErroDataSet(QStringLiteral("%1.%2: %3 valores para %4 argumentos")
                                 .arg(QString::fromLatin1(pMembro.sPacote), QString::fromLatin1(pMembro.sNome))
                                 .arg(paValores.size())
                                 .arg(LaArgumentos.size()));
    // Fresh variables each call: nothing of an earlier call can leak into this one.
    TkvVariaveis LVariaveis;
    QList<bool> LaOmitidos(qsizetype(LaArgumentos.size()), false);
    for (size_t LiI = 0; LiI < LaArgumentos.size(); ++LiI) {
        // Only an invalid QVariant counts as not given. A valid but null one keeps its argument in
        // the call and is bound as null, so the caller can still override a database default with
        // NULL.
        LaOmitidos[qsizetype(LiI)] = LaArgumentos[LiI].bOpcional && !paValores[qsizetype(LiI)].isValid();
        if (LaArgumentos[LiI].eDirecao != TkvDirecaoPacote::Saida && !LaOmitidos[qsizetype(LiI)])
            LVariaveis.Define(QString::fromLatin1(LaArgumentos[LiI].sNome),
                              ValorDoBind(LaArgumentos[LiI], paValores[qsizetype(LiI)]));
    }

    // Must receive the same marks the loop above used for the binds; otherwise the text would name
    // a bind that was never defined.
    const TkvPgResultado LResultado = pSessao.Executa(Comando(pMembro, LaOmitidos), LVariaveis);

    // No row, no column and SQL NULL all read as an invalid QVariant. The bytes are copied with
    // their explicit length before being converted.
    auto LValor = [&LResultado](int piColuna, TkvTipoPacote peTipo, const TkvRegistroPacote *pRegistro) {
        if (LResultado.Linhas() == 0 || piColuna < 0 || LResultado.Nulo(0, piColuna))
            return QVariant();
        return ValorDoTexto(peTipo, pRegistro,
                            QByteArray(LResultado.Valor(0, piColuna), LResultado.Tamanho(0, piColuna)));
    };
    // A function's value is in the first column; it returns here, so paValores stays as the caller
    // gave it.
    if (pMembro.bFuncao)
        return LValor(0, pMembro.eResultado, nullptr);

    // Outputs are collected in a copy: if the second of two is missing from the result, the
    // exception leaves the caller's first one unchanged as well.
    QVariantList LaSaida = paValores;
    for (size_t LiI = 0; LiI < LaArgumentos.size(); ++LiI) {
        const TkvArgumentoPacote &LArgumento = LaArgumentos[LiI];
        if (LArgumento.eDirecao == TkvDirecaoPacote::Entrada)
            continue;
        int LiColuna = -1;
        // Matched by name ignoring case, because the call writes names in lower case while the
        // declaration holds them in upper case. The order of the columns therefore does not
        // matter.
        for (int LiC = 0; LiC < LResultado.Colunas(); ++LiC)
            if (LResultado.NomeColuna(LiC).compare(QLatin1String(LArgumento.sNome), Qt::CaseInsensitive) == 0)
                LiColuna = LiC;
        // A missing column means that declaration and database disagree, which is an error; a
        // column that is present but null is a normal answer.
        if (LiColuna < 0)
            throw EkvErroDataSet(QStringLiteral("%1.%2 não devolveu %3")
                                     .arg(QString::fromLatin1(pMembro.sPacote), QString::fromLatin1(pMembro.sNome),
                                          QString::fromLatin1(LArgumento.sNome)));
        LaSaida[qsizetype(LiI)] = LValor(LiColuna, LArgumento.eTipo, LArgumento.pRegistro);
    }
    paValores = LaSaida;
    return QVariant();
}

// Fields pair with the list by position: a short list leaves the remaining fields null and extra
// entries are ignored. The values a, null and x"y give ("a",,"x\"y").
QString LiteralRegistro(const TkvRegistroPacote &pRegistro, const QVariant &pvValor)
{
    const QVariantList LaCampos = pvValor.toList();
    QStringList LslCampos;
    for (size_t LiI = 0; LiI < pRegistro.aCampos.size(); ++LiI) {
        const TkvCampoRegistro &LCampo = pRegistro.aCampos[LiI];
        const QVariant LvValor = qsizetype(LiI) < LaCampos.size() ? LaCampos[qsizetype(LiI)] : QVariant();
        QString LsTexto;
        bool LbNulo = false;
        if (LCampo.eTipo == TkvTipoPacote::Registro) {
            // A nested record is never written as null: without a value, its own fields all come
            // out empty, as in "(,)" for two fields.
            LsTexto = LiteralRegistro(*LCampo.pRegistro, LvValor);
        } else {
            // The null record pointer is fine here, since the branch above has already taken every
            // Registro field.
            const TkvArgumentoPacote LComoArgumento{LCampo.sNome, LCampo.eTipo, TkvDirecaoPacote::Entrada, nullptr};
            const QByteArray LsValor = kvSQL::ValorParaTexto(ValorDoBind(LComoArgumento, LvValor));
            LbNulo = LsValor.isNull();
            LsTexto = QString::fromUtf8(LsValor);
        }
        if (LbNulo) {
            LslCampos.append(QString());
            continue;
        }
        // Backslashes must be doubled before quotes are escaped; in the other order the backslash
        // put before a quote would itself be doubled and the quote would end the field early.
        LsTexto.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        LsTexto.replace(QLatin1Char('"'), QLatin1String("\\\""));
        // Every non-null field is quoted, so an empty string ("") stays distinct from null
        // (nothing at all), and commas or parentheses inside a value do not split it.
        LslCampos.append(QLatin1Char('"') + LsTexto + QLatin1Char('"'));
    }
    return QLatin1Char('(') + LslCampos.join(QLatin1Char(',')) + QLatin1Char(')');
}

QVariant LeRegistro(const TkvRegistroPacote &pRegistro, const QByteArray &psTexto)
{
    // The server's composite output: "(a,"b c",,"x""y")"; an empty field is null, a quoted
    // one may hold doubled quotes and backslash escapes.
    QVariantList LaCampos;
    qsizetype LiPos = psTexto.startsWith('(') ? 1 : 0;
    // Driven by the declaration, not by the text: if the text ends early the remaining fields
    // become null. LiPos may then run past the end, which is why each read checks it against the
    // size first.
    for (size_t LiCampo = 0; LiCampo < pRegistro.aCampos.size(); ++LiCampo) {
        QByteArray LsValor;
        bool LbNulo = true;
        if (LiPos < psTexto.size() && psTexto[LiPos] == '"') {
            LbNulo = false;
            ++LiPos;
            while (LiPos < psTexto.size()) {
                const char LcLetra = psTexto[LiPos];
                if (LcLetra == '\\' && LiPos + 1 < psTexto.size()) {
                    LsValor.append(psTexto[LiPos + 1]);
                    LiPos += 2;
                } else if (LcLetra == '"' && LiPos + 1 < psTexto.size() && psTexto[LiPos + 1] == '"') {
                    LsValor.append('"');
                    LiPos += 2;
                } else if (LcLetra == '"') {
                    ++LiPos;
                    break;
                } else {
                    LsValor.append(LcLetra);
                    ++LiPos;
                }
            }
        }
        // Reads an unquoted field up to its delimiter. After a quoted field it normally stops at
        // once, already standing on the comma or parenthesis.
        while (LiPos < psTexto.size() && psTexto[LiPos] != ',' && psTexto[LiPos] != ')') {
            LbNulo = false;
            if (psTexto[LiPos] == '\\' && LiPos + 1 < psTexto.size())
                ++LiPos;
            LsValor.append(psTexto[LiPos++]);
        }
        ++LiPos;    // the comma or the closing parenthesis
        const TkvCampoRegistro &LCampo = pRegistro.aCampos[LiCampo];
        // One level of quoting is gone by now, so a nested record can be parsed by the same
        // function: from (1,"(2,""b c"")") the second field arrives as (2,"b c").
        LaCampos.append(LbNulo ? QVariant() : ValorDoTexto(LCampo.eTipo, LCampo.pRegistro, LsValor));
    }
    return LaCampos;
}

}  // namespace TkvChamadaPacote

QVariant TkvPacote::Chama(const TkvMembroPacote &pMembro, QVariantList &paValores) const
{
    if (!FpSessao)
        throw EkvErroDataSet(QStringLiteral("O pacote %1 não tem sessão").arg(QString::fromLatin1(pMembro.sPacote)));
    return TkvChamadaPacote::Executa(*FpSessao, pMembro, paValores);
}

// Compares the name exactly, case included, and returns a reference into the caller's array, which
// must outlive its use. An unknown name is a mistake in the program, hence logic_error and not a
// dataset error.
const TkvMembroPacote &TkvChamadaPacote::Membro(std::span<const TkvMembroPacote> paMembros, const char *psNome)
{
    for (const TkvMembroPacote &LMembro : paMembros)
        if (qstrcmp(LMembro.sNome, psNome) == 0)
            return LMembro;
    throw std::logic_error(std::string("no package member ") + psNome);
}
