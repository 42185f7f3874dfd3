#pragma once

#include <QString>

// The texts the person lists show and the SQL fragment of the document-type lookup; pure
// functions of the values (no widgets, no database).
namespace kvPessoaTextos {

// The display columns of an address: v_endereco, v_endereco1, v_endereco2 and the two lines
// of v_enderecocompleto (CR LF between them).
struct TEnderecoComposto {
    QString sEndereco;
    QString sEndereco1;
    QString sEndereco2;
    QString sEnderecoCompleto;
};
TEnderecoComposto ComporEndereco(const QString &psTipo, const QString &psLogradouro, const QString &psNumero,
                                 const QString &psComplemento, const QString &psBairro, const QString &psCidade,
                                 const QString &psEstado, const QString &psCEP);

// "(11) 3333-4444 / Ramal: 21"; the bare number without DDD, no " / Ramal" without extension.
QString ApelidoTelefone(const QString &psDDD, const QString &psTelefone, const QString &psRamal);
// "(11) 3333-4444 / Ramal: 21 (COMERCIAL)".
QString ApelidoCompleto(const QString &psApelido, const QString &psTipo);
// A phone number is kept to its first 20 characters.
QString CortaTelefone(const QString &psTelefone);
// The radio type: DDI in place of DDD, no extension.
constexpr int CiTipoRadio = 16;

// The short name of a company found by the CNPJ lookup: its trade name, or its company name
// when the trade name is missing or starts with "**" (the service's "no trade name").
QString ApelidoDaConsulta(const QString &psFantasia, const QString &psRazaoSocial);

// Condition of the document types offered to an owner of these kinds, from fixed fragments
// only: "1=1", then " AND (boolEmpresa=1)" and so on, in the order of the arguments.
QString FiltroTipoDocumento(bool pbEmpresa, bool pbCliente, bool pbFornecedor, bool pbFuncionario, bool pbJuridica,
                            bool pbFisica);

}  // namespace kvPessoaTextos
