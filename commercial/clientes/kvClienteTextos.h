#pragma once

#include <QString>

// What the customers' screens decide without widgets: the kind of person of a document, the
// document a line of the batch stands for, and the texts of the validation and the batch.
namespace kvClienteTextos {

// Situations of a customer (constant group 9) and kinds of person.
constexpr int CiAtivo = 131;
constexpr int CiInativo = 132;
constexpr int CiPessoaFisica = 4;
constexpr int CiPessoaJuridica = 5;
constexpr int CiEstrangeiro = 6;

// A line of the batch as a document: blanks around it removed; 11 digits (with or without
// punctuation) formatted as a CPF, 14 as a CNPJ; anything else as typed. Empty for a blank line.
QString DocumentoDaLinha(const QString &psLinha);
// Whether a formatted CPF or CNPJ has its check digits.
bool DocumentoValido(const QString &psDocumento);

// "Número do documento informado (<b>…</b>) não é valido."
QString TextoDocumentoInvalido(const QString &psDocumento);
// "O documento informado (<b>…</b> - <b>name</b>) já está cadastrado como cliente."
QString TextoJaCliente(const QString &psDocumento, const QString &psNome);
// The question of "Ativar" and "Inativar".
QString TextoConfirmaSituacao(bool pbAtivar, const QString &psNome);
// "Total de linhas informadas:<b>n</b><br>Erros:<b>m</b>"
QString TextoResumoLote(int piLinhas, int piErros);

}  // namespace kvClienteTextos
