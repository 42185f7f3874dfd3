#pragma once

#include <QString>
#include <QStringList>

// The table browser's module headings and the "|"-separated dictionary files it and the view
// browser write.
namespace dbmDicionario {

// The part of a table's name before the first "_" (the whole name without one).
QString Prefixo(const QString &psTabela);
// The heading of a table's module from its prefix; "Indefinido" for an unknown one.
QString Modulo(const QString &psTabela);

// The same rule in SQL over a column holding a table's name (for the browser's list).
QString ExpressaoModulo(const QString &psColuna);

// Texts of the table browser's files.
inline const QString CsCabecalhoTabelas = QStringLiteral("Módulo DURN|Tabela|Descrição|Linhas|");
inline const QString CsCabecalhoCampos = QStringLiteral("Tabela|Item|NomeCampo|TipoDado|Tamanho|Precisão|Nulo|Descrição|");
inline const QString CsCabecalhoRelacionamentos = QStringLiteral("TabelaPrincipal|TabelaOrigem|Posição|NomeCampo");
inline const QString CsCabecalhoViews = QStringLiteral("View|Descrição|Linhas|");
inline const QString CsCabecalhoViewsCampos = QStringLiteral("View|Item|NomeCampo|TipoDado|Tamanho|Precisão|Nulo|Descrição|");

// One data line: every field followed by "|".
QString Linha(const QStringList &paCampos);

// The lines, each ended by CR LF, in Windows-1252, through QSaveFile: a failed write leaves
// the old file. Throws std::runtime_error with the file's name.
void Grava(const QString &psArquivo, const QStringList &paLinhas);

}  // namespace dbmDicionario
