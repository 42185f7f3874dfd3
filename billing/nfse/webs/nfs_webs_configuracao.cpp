/*
 * Reads settings of the "NFSE" group and turns a missing mandatory one into an exception.
 */
#include "nfs_webs_configuracao.h"

#include "kvConfiguracaoInstalacao.h"

namespace NFSEConfiguracao {

QString Valor(const QString &psChave)
{
    return TkvConfiguracaoInstalacao::Valor(QStringLiteral("NFSE"), psChave).trimmed();
}

QString Obrigatorio(const QString &psChave)
{
    // Valor has already trimmed the text, so a setting of blanks alone counts as missing.
    const QString lsValor = Valor(psChave);
    if (lsValor.isEmpty())
        throw ENFSEConfiguracao(QStringLiteral("A configuração da instalação não define NFSE/%1, necessária ao "
                                               "serviço web de NFS-e.")
                                    .arg(psChave));
    return lsValor;
}

} // namespace NFSEConfiguracao
