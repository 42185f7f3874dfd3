#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// Kind of a variable of a statement: a bind variable travels as a parameter; a substitution
// variable is replaced in the text before the statement is prepared and holds only text the
// program composed (a filter with quoted literals, a fixed name), never typed text.
enum class TkvTipoVariavel { Bind, Substituicao };

// The variables of a statement, by name (case-blind, without the colon).
class TkvVariaveis {
public:
    void Declara(const QString &psNome, TkvTipoVariavel peTipo = TkvTipoVariavel::Bind);
    // Declares the name as a bind variable when it is new.
    void Define(const QString &psNome, const QVariant &pvValor);
    QVariant Valor(const QString &psNome) const;
    bool Declarada(const QString &psNome) const;
    TkvTipoVariavel Tipo(const QString &psNome) const;
    // Values become null; the declarations stay.
    void LimpaValores();
    void Remove();
    int Quantidade() const { return int(FaItens.size()); }

private:
    struct TItem {
        QString sNome;    // upper case
        TkvTipoVariavel eTipo;
        QVariant vValor;
    };
    const TItem *Procura(const QString &psNome) const;
    std::vector<TItem> FaItens;
};

// A statement made ready for libpq: substitution variables replaced, each bind variable
// turned into $n (one number per name) with its value in libpq's text format.
struct TkvSQLComposto {
    QString sTexto;                         // as the caller wrote it, substitutions made
    QByteArray sEnviado;                    // what the server receives
    std::vector<QByteArray> aParametros;    // null entry: SQL NULL
    // (offset in sEnviado, offset in sTexto) where the two run alike again after a bind
    std::vector<std::pair<int, int>> aMapa;

    // Throws EkvErroBanco 1008 for a :NAME that was never declared.
    static TkvSQLComposto Compoe(const QString &psSQL, const TkvVariaveis &pVariaveis);
};

namespace kvSQL {

// Where the literal, quoted name, comment or dollar-quoted text starting at piPos ends;
// piPos itself when none starts there.
int FimDoTrecho(const QString &psSQL, int piPos);

// Names of the :NAME variables of a text, upper case, in order of first appearance;
// literals, quoted names, comments, casts (::) and assignments (:=) are skipped.
QStringList NomesVariaveis(const QString &psSQL);
// A value in libpq's text format. Oracle has no empty text: an empty text, an empty byte
// array and a null or invalid variant all give SQL NULL (a null QByteArray).
QByteArray ValorParaTexto(const QVariant &pvValor);
// Text enclosed in apostrophes with each inner apostrophe doubled.
QString Literal(const QString &psTexto);
// A plain or schema-qualified name: letters, digits, "_" and "$", not starting with a digit.
bool Identificador(const QString &psNome);

}  // namespace kvSQL
