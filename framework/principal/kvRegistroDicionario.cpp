/*
 * Reads the dictionary entry of a table, then one record of that table through a second query
 * whose table and column names come from the entry. LeEntrada must therefore run before
 * LeRegistro, which takes its names from the open entry dataset. The names become part of the SQL
 * text and are checked against the catalogue first, while the record's key travels as a bind
 * variable. Either statement can be given back with its values written in, for use in messages.
 */
#include "kvRegistroDicionario.h"

#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvVariaveis.h"

#include <QRegularExpression>

namespace {

// The statement as it would run, bind variables written as literals: what the warnings show.
QString TextoComValores(const TkvOracleDataSet &poDataSet)
{
    TkvVariaveis LVariaveis = const_cast<TkvOracleDataSet &>(poDataSet).Variables();
    // Composed first, so the loop looks for variable names in the text that results from the
    // substitutions.
    QString LsTexto = TkvSQLComposto::Compoe(poDataSet.SQL(), LVariaveis).sTexto;
    for (const QString &LsNome : kvSQL::NomesVariaveis(LsTexto)) {
        const QVariant LvValor = LVariaveis.Valor(LsNome);
        bool LbNumero = false;
        LvValor.toString().toDouble(&LbNumero);
        // The characters decide, not the type: a text "42" is written bare, "ABC" becomes a
        // literal, and null or empty becomes NULL.
        const QString LsValor = LvValor.isNull() || LvValor.toString().isEmpty() ? QStringLiteral("NULL")
                                : LbNumero ? LvValor.toString()
                                           : kvSQL::Literal(LvValor.toString());
        // The word boundary keeps :PK from also matching the start of :PKX.
        LsTexto.replace(QRegularExpression(QLatin1Char(':') + QRegularExpression::escape(LsNome) + QStringLiteral("\\b"),
                                           QRegularExpression::CaseInsensitiveOption),
                        LsValor);
    }
    return LsTexto;
}

// Gives null for a closed or empty dataset and for an unknown column, so Entrada and Registro can
// be asked without a test before.
QVariant Valor(const TkvOracleDataSet &poDataSet, const QString &psCampo)
{
    if (!poDataSet.Active() || poDataSet.IsEmpty())
        return QVariant();
    TkvCampo *LpCampo = poDataSet.FindField(psCampo);
    return LpCampo ? LpCampo->AsVariant() : QVariant();
}

}  // namespace

TkvRegistroDicionario::TkvRegistroDicionario(QObject *poDono, TkvOracleSession *poSessao, const QString &psSQLEntrada,
                                             const QString &psSQLRegistro)
    : QTabela(new TkvOracleDataSet(poDono))
    , QRegistro(new TkvOracleDataSet(poDono))
{
    QTabela->setObjectName(QStringLiteral("QTabela"));
    QTabela->SetSession(poSessao);
    QTabela->SetSQL(psSQLEntrada);
    QTabela->DeclareVariable(QStringLiteral("TABELA"));
    QRegistro->setObjectName(QStringLiteral("QRegistro"));
    QRegistro->SetSession(poSessao);
    QRegistro->SetSQL(psSQLRegistro);
    // SQL accepts no bind variable in place of a table or column name, so every variable except PK
    // is declared as a substitution.
    for (const QString &LsNome : kvSQL::NomesVariaveis(psSQLRegistro))
        QRegistro->DeclareVariable(LsNome, LsNome == QLatin1String("PK") ? TkvTipoVariavel::Bind
                                                                         : TkvTipoVariavel::Substituicao);
}

bool TkvRegistroDicionario::LeEntrada(const QString &psTabela)
{
    // Closed first so that Open runs the query again with the new name.
    QTabela->Close();
    QTabela->SetVariable(QStringLiteral("TABELA"), psTabela);
    QTabela->Open();
    return !QTabela->IsEmpty();
}

QVariant TkvRegistroDicionario::Entrada(const QString &psCampo) const { return Valor(*QTabela, psCampo); }

QString TkvRegistroDicionario::TextoEntrada() const { return TextoComValores(*QTabela); }

bool TkvRegistroDicionario::LeRegistro(const QList<QPair<QString, QString>> &paNomes, qint64 piPK)
{
    QRegistro->Close();
    bool LbConhecidos = !paNomes.isEmpty();
    QString LsTabela;
    // The first pair names the table and the later ones are checked as columns of it, so the order
    // of paNomes matters.
    for (const auto &[LsVariavel, LsColunaEntrada] : paNomes) {
        const QString LsNome = Entrada(LsColunaEntrada).toString();
        // Set even when a name proves unknown, as is PK below, so that TextoRegistro can show the
        // complete statement after a refusal.
        QRegistro->SetVariable(LsVariavel, LsNome);
        if (LsTabela.isNull()) {
            LsTabela = LsNome;
            LbConhecidos = LbConhecidos && QRegistro->Session()->TabelaOuView(LsNome);
        } else {
            LbConhecidos = LbConhecidos && QRegistro->Session()->ColunaDe(LsTabela, LsNome);
        }
    }
    QRegistro->SetVariable(QStringLiteral("PK"), piPK);
    if (!LbConhecidos)
        return false;
    try {
        QRegistro->Open();
    } catch (const std::exception &) {
        return false;
    }
    // True means the query ran. A key without a record also ends here, and Registro then gives
    // null.
    return true;
}

QList<QPair<QString, QString>> TkvRegistroDicionario::NomesRegistro()
{
    return {{QStringLiteral("TABELA"), QStringLiteral("NOMETABELA")},
            {QStringLiteral("CAMPOPK"), QStringLiteral("NOMECAMPOCHAVE")},
            {QStringLiteral("CAMPODESCRICAO"), QStringLiteral("CAMPODESCRICAO")}};
}

QVariant TkvRegistroDicionario::Registro(const QString &psCampo) const { return Valor(*QRegistro, psCampo); }

QString TkvRegistroDicionario::TextoRegistro() const { return TextoComValores(*QRegistro); }
