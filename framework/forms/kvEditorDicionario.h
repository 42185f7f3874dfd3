#pragma once

#include "kvCampo.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// The editor text of a data-dictionary column: lines "Key: value" that choose the control of
// a dictionary-built edit form (Tipo, with a lookup's arguments in parentheses), its width,
// its caption, the group it starts, its visibility, alignment and rules.

enum class TkvTipoEditor {
    Nenhum, Texto, Inteiro, Valor, Data, Hora, DataHora, Observacao, Constante, Lookup, ContaContabil,
    ConstanteHM, Usuario, Empresa, CentroCusto, Funcao, SimNao
};

enum class TkvNovoGrupo { Nenhum, Horizontal, Vertical, Abas };

// A column's row of the dictionary.
struct TkvCampoDicionario {
    QString sColuna;
    QString sDescricao;
    int iLargura = 0;
    bool bVisivel = true;
    QString sEditor;
};

// What the editor text asks of the column's control.
struct TkvEditorCampo {
    TkvTipoEditor eTipo = TkvTipoEditor::Nenhum;
    // The lookup's arguments, as written between the parentheses.
    QStringList aArgumentos;
    int iLargura = 0;
    TkvNovoGrupo eNovoGrupo = TkvNovoGrupo::Nenhum;
    bool bVisivel = true;
    bool bAlinhaEsquerda = false;
    bool bMaiusculas = false;
    bool bObrigatorio = false;
    bool bSomenteLeitura = false;
    // The field that receives a lookup's shown text; empty for none.
    QString sCampoMostra;
    // The edit form's caption when it differs from the grid's ("Rótulo:"); empty for the
    // column's description.
    QString sRotulo;
};

// A column's editor text that cannot be understood; the message names the column.
class EkvEditorDicionario : public std::runtime_error {
public:
    EkvEditorDicionario(const QString &psColuna, const QString &psTexto)
        : std::runtime_error(QStringLiteral("Editor da coluna %1 no dicionário de dados: %2").arg(psColuna, psTexto).toStdString())
    {
    }
};

namespace kvEditorDicionario {

// The value of the first line "psChave:" with a non-empty value; empty when none.
QString Valor(const QString &psEditor, const QString &psChave);
// The kind named by a Tipo value (its first letters), Nenhum for any other.
TkvTipoEditor TipoDoTexto(const QString &psTipo);
// The kind of a dataset column when the editor names none.
TkvTipoEditor TipoDoCampo(TkvTipoCampo peTipo);
// Reads a column's editor text. peTipoCampo is the dataset column's kind (ftUnknown when the
// dataset has no such column). Throws EkvEditorDicionario for a text it cannot use.
TkvEditorCampo Interpreta(const TkvCampoDicionario &pCampo, TkvTipoCampo peTipoCampo, bool pbCampoExiste);
// A plain SQL name (letters, digits, "_", "$", "#"; a letter first).
bool NomeSQLValido(const QString &psNome);

}  // namespace kvEditorDicionario
