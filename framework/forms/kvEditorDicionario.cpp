/*
 * Turns the dictionary's editor text for a column into the settings of its edit control.
 * Interpreta drives the work: it fetches each key's line with Valor, gets the control kind from
 * TipoDoTexto or, without a Tipo, from the dataset field through TipoDoCampo, and then checks the
 * arguments against what that kind needs. Settings left out fall back to the dictionary row or to
 * a default. A failed check throws EkvEditorDicionario, so the caller gets no partly read result.
 */
#include "kvEditorDicionario.h"

#include <QRegularExpression>

namespace kvEditorDicionario {

namespace {

// Arguments between the parentheses of a Tipo value; none without parentheses.
QStringList Argumentos(const QString &psColuna, const QString &psTipo)
{
    const qsizetype LiAbre = psTipo.indexOf(QLatin1Char('('));
    if (LiAbre < 0)
        return {};
    // The outermost parentheses count, and only blanks may follow the last one: "cst(VW, 12)"
    // gives VW and 12, while "cst(VW" and "cst(VW) x" throw.
    const qsizetype LiFecha = psTipo.lastIndexOf(QLatin1Char(')'));
    if (LiFecha < LiAbre || !psTipo.mid(LiFecha + 1).trimmed().isEmpty())
        throw EkvEditorDicionario(psColuna, QStringLiteral("parênteses do Tipo \"%1\" não fecham.").arg(psTipo));
    // Splitting keeps empty items, so "cst(,12)" still has two arguments and Interpreta reports
    // the first as missing; "()" gives one empty item.
    QStringList LaArgumentos = psTipo.mid(LiAbre + 1, LiFecha - LiAbre - 1).split(QLatin1Char(','));
    for (QString &LsArgumento : LaArgumentos)
        LsArgumento = LsArgumento.trimmed();
    return LaArgumentos;
}

// Names of the arguments a kind needs (the display field, last, is optional everywhere).
QStringList ArgumentosExigidos(TkvTipoEditor peTipo)
{
    // The order matters: Interpreta matches these names by position, and their number is also the
    // index of the optional display field.
    switch (peTipo) {
    case TkvTipoEditor::Constante: return {QStringLiteral("prefixo da view"), QStringLiteral("grupo")};
    case TkvTipoEditor::Lookup:
        return {QStringLiteral("tabela"), QStringLiteral("coluna do código"), QStringLiteral("coluna da descrição")};
    case TkvTipoEditor::ConstanteHM: return {QStringLiteral("grupo")};
    default: return {};
    }
}

bool Sim(const QString &psValor)
{
    return psValor.compare(QStringLiteral("sim"), Qt::CaseInsensitive) == 0;
}

bool Nao(const QString &psValor)
{
    return psValor.compare(QStringLiteral("não"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString Valor(const QString &psEditor, const QString &psChave)
{
    const QString LsPrefixo = psChave + QLatin1Char(':');
    for (const QString &LsLinha : psEditor.split(QLatin1Char('\n'))) {
        // The colon is part of the prefix, so a key does not match a longer one that begins with
        // it. The match is case-sensitive, and the key must start the line.
        if (!LsLinha.startsWith(LsPrefixo))
            continue;
        const QString LsValor = LsLinha.mid(LsPrefixo.size()).trimmed();
        if (!LsValor.isEmpty())
            return LsValor;
    }
    return QString();
}

TkvTipoEditor TipoDoTexto(const QString &psTipo)
{
    static const struct {
        const char *sPrefixo;
        TkvTipoEditor eTipo;
    } CTipos[] = {
        {"txt", TkvTipoEditor::Texto},         {"int", TkvTipoEditor::Inteiro},
        {"val", TkvTipoEditor::Valor},         {"dat", TkvTipoEditor::Data},
        {"hor", TkvTipoEditor::Hora},          {"dth", TkvTipoEditor::DataHora},
        {"obs", TkvTipoEditor::Observacao},    {"cst", TkvTipoEditor::Constante},
        {"cmb", TkvTipoEditor::Lookup},        {"ctb", TkvTipoEditor::ContaContabil},
        {"hmcst", TkvTipoEditor::ConstanteHM}, {"usr", TkvTipoEditor::Usuario},
        {"emp", TkvTipoEditor::Empresa},       {"cct", TkvTipoEditor::CentroCusto},
        {"funcao", TkvTipoEditor::Funcao},     {"bool", TkvTipoEditor::SimNao},
    };
    // The first prefix in the table that fits wins, so a new entry must not begin with one listed
    // before it. Arguments after the prefix do not disturb the match.
    for (const auto &LTipo : CTipos)
        if (psTipo.startsWith(QLatin1String(LTipo.sPrefixo)))
            return LTipo.eTipo;
    return TkvTipoEditor::Nenhum;
}

TkvTipoEditor TipoDoCampo(TkvTipoCampo peTipo)
{
    switch (peTipo) {
    case ftString: return TkvTipoEditor::Texto;
    case ftInteger: return TkvTipoEditor::Inteiro;
    case ftFloat:
    case ftDecimal: return TkvTipoEditor::Valor;
    case ftDate: return TkvTipoEditor::Data;
    case ftDateTime: return TkvTipoEditor::DataHora;
    default: return TkvTipoEditor::Nenhum;
    }
}

bool NomeSQLValido(const QString &psNome)
{
    // One letter plus up to 62 more characters, so blanks, dots and quotes inside a name are
    // refused.
    static const QRegularExpression CNome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,62}$"));
    return CNome.match(psNome).hasMatch();
}

TkvEditorCampo Interpreta(const TkvCampoDicionario &pCampo, TkvTipoCampo peTipoCampo, bool pbCampoExiste)
{
    const QString &LsEditor = pCampo.sEditor;
    const QString &LsColuna = pCampo.sColuna;
    TkvEditorCampo LEditor;
    const QString LsTipo = Valor(LsEditor, QStringLiteral("Tipo"));
    if (LsTipo.isEmpty()) {
        if (!pbCampoExiste)
            throw EkvEditorDicionario(LsColuna, QStringLiteral("a coluna não existe na consulta e o editor não "
                                                               "informa o Tipo."));
        LEditor.eTipo = TipoDoCampo(peTipoCampo);
    } else {
        LEditor.eTipo = TipoDoTexto(LsTipo);
        LEditor.aArgumentos = Argumentos(LsColuna, LsTipo);
    }
    const QStringList LaExigidos = ArgumentosExigidos(LEditor.eTipo);
    for (qsizetype LiArgumento = 0; LiArgumento < LaExigidos.size(); ++LiArgumento)
        if (LiArgumento >= LEditor.aArgumentos.size() || LEditor.aArgumentos.at(LiArgumento).isEmpty())
            throw EkvEditorDicionario(
                LsColuna, QStringLiteral("falta o argumento \"%1\" em \"%2\".").arg(LaExigidos.at(LiArgumento), LsTipo));
    // The first argument past the needed ones is the display field: index 3 for Lookup, index 0
    // for a kind that needs none. One more than that is an error.
    if (LEditor.aArgumentos.size() > LaExigidos.size())
        LEditor.sCampoMostra = LEditor.aArgumentos.at(LaExigidos.size());
    if (LEditor.aArgumentos.size() > LaExigidos.size() + 1)
        throw EkvEditorDicionario(LsColuna, QStringLiteral("argumentos demais em \"%1\".").arg(LsTipo));
    if ((LEditor.eTipo == TkvTipoEditor::Constante || LEditor.eTipo == TkvTipoEditor::ConstanteHM)) {
        bool LbNumero = false;
        // The group is the last needed argument, index 1 for Constante and 0 for ConstanteHM. The
        // loop above guarantees that it is there, and only its conversion is tested.
        LEditor.aArgumentos.at(LaExigidos.size() - 1).toInt(&LbNumero);
        if (!LbNumero)
            throw EkvEditorDicionario(LsColuna, QStringLiteral("o grupo de constantes em \"%1\" não é um número.")
                                                    .arg(LsTipo));
    }
    if (!LEditor.sCampoMostra.isEmpty() && !NomeSQLValido(LEditor.sCampoMostra))
        throw EkvEditorDicionario(LsColuna, QStringLiteral("campo de exibição \"%1\" inválido.").arg(LEditor.sCampoMostra));

    const QString LsLargura = Valor(LsEditor, QStringLiteral("Largura"));
    // The dictionary row's width stands unless a Largura line gives another; text that is no
    // integer throws instead of falling back.
    LEditor.iLargura = pCampo.iLargura;
    if (!LsLargura.isEmpty()) {
        bool LbNumero = false;
        LEditor.iLargura = LsLargura.toInt(&LbNumero);
        if (!LbNumero)
            throw EkvEditorDicionario(LsColuna, QStringLiteral("a Largura \"%1\" não é um número.").arg(LsLargura));
    }

    const QString LsGrupo = Valor(LsEditor, QStringLiteral("NovoGrupo"));
    if (LsGrupo == QLatin1String("horizontal"))
        LEditor.eNovoGrupo = TkvNovoGrupo::Horizontal;
    else if (LsGrupo == QLatin1String("vertical"))
        LEditor.eNovoGrupo = TkvNovoGrupo::Vertical;
    else if (LsGrupo == QLatin1String("abas"))
        LEditor.eNovoGrupo = TkvNovoGrupo::Abas;
    else if (!LsGrupo.isEmpty())
        throw EkvEditorDicionario(LsColuna, QStringLiteral("NovoGrupo \"%1\" inválido (use horizontal, vertical "
                                                           "ou abas).").arg(LsGrupo));

    const QString LsVisivel = Valor(LsEditor, QStringLiteral("Visível"));
    // Once the line is present only "sim" shows the column, and a different word hides it. Without
    // the line the dictionary row decides.
    LEditor.bVisivel = LsVisivel.isEmpty() ? pCampo.bVisivel : Sim(LsVisivel);
    LEditor.bAlinhaEsquerda = Valor(LsEditor, QStringLiteral("Horizontal")) == QLatin1String("esquerda");
    LEditor.bMaiusculas = Sim(Valor(LsEditor, QStringLiteral("Maiúsculas")));
    LEditor.sRotulo = Valor(LsEditor, QStringLiteral("Rótulo"));
    const QString LsObrigatorio = Valor(LsEditor, QStringLiteral("Obrigatório"));
    // The test is reversed here: a non-empty value other than "não" makes the field required,
    // whereas bMaiusculas and bSomenteLeitura need an explicit "sim".
    LEditor.bObrigatorio = !LsObrigatorio.isEmpty() && !Nao(LsObrigatorio);
    LEditor.bSomenteLeitura = Sim(Valor(LsEditor, QStringLiteral("SomenteLeitura")));
    return LEditor;
}

}  // namespace kvEditorDicionario
