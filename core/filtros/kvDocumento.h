#pragma once

#include <QChar>
#include <QString>

// The document kind of a taxpayer-number edit.
enum TkvCPF_CNPJTipoEdicao { eteCPF_CNPJ, eteCPF, eteCNPJ, eteEstrangeiro };

// Taxpayer numbers (CPF, CNPJ) as the edits show, check and paste them.
namespace kvDocumento {

// Input mask of a kind, as a regular expression with literal punctuation; empty for a
// foreign person (whose data-aware edit takes only the word "Estrangeiro").
QString Mascara(TkvCPF_CNPJTipoEdicao peTipo);
// "ddd.ddd.ddd-dd" with a CPF kind, "dd.ddd.ddd/dddd-dd" with a CNPJ kind.
bool PessoaFisica(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto);
bool PessoaJuridica(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto);
bool PessoaEstrangeira(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto);
// Empty is valid; a formatted CPF or CNPJ needs its check digits; anything else is valid only
// when it begins with "E" (a foreign person).
bool DocumentoValido(TkvCPF_CNPJTipoEdicao peTipo, const QString &psTexto);
// The CNPJ check of an edit's text: a text whose cleaning leaves a non-digit ("000,81" pasted)
// is no valid CNPJ, where the check itself raises the conversion error.
bool CNPJValido(const QString &psTexto, bool pbSomenteNumeros);
// A pasted text without "." is formatted: up to 11 characters as a CPF, longer as a CNPJ;
// a text with punctuation stays as pasted.
QString FormataColado(const QString &psTexto);
// The error of the data-aware edit: "<caption> informado (<b>value</b>) não é válido. ...".
QString MensagemInvalido(const QString &psLegenda, const QString &psValor);

// Keys the upper-case name edit refuses.
bool TeclaRecusadaNome(QChar pCaractere);

}  // namespace kvDocumento
