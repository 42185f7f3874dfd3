#pragma once

#include <QString>

#include <stdexcept>

// A setting the NFS-e library needs is missing from the installation; the text names it.
class ENFSEConfiguracao : public std::runtime_error {
public:
    explicit ENFSEConfiguracao(const QString &psMensagem) : std::runtime_error(psMensagem.toStdString()) {}
};

// The NFS-e settings of the installation (group "NFSE", docs/fiscal.md), read afresh on each
// call: the namespace roots of the documents ("Raiz.ABRASF", "Raiz.Provedor", "Raiz.Recife",
// "Raiz.Sorocaba") and, per city ("BeloHorizonte", "Recife", "RioJaneiro", "Sorocaba",
// "SantoAndre", "Diadema", "SaoCaetano", "SaoBernardo"), the service's namespace
// ("<Cidade>.Namespace") and addresses ("<Cidade>.Producao", "<Cidade>.Homologacao").
namespace NFSEConfiguracao {

// The value, trimmed; empty when missing.
QString Valor(const QString &psChave);
// The value; a missing or empty one raises ENFSEConfiguracao naming "NFSE/<chave>".
QString Obrigatorio(const QString &psChave);

inline QString Raiz(const QString &psNome) { return Obrigatorio(QStringLiteral("Raiz.") + psNome); }
inline QString Cidade(const QString &psCidade, const QString &psItem)
{
    return Valor(psCidade + QLatin1Char('.') + psItem);
}

} // namespace NFSEConfiguracao
