/*
 * Decides from the situation number alone which action an employee allows, and builds the texts
 * that the data module shows before acting.
 */
#include "FUNC_FuncionarioRegras.h"

namespace kvFuncionarioRegras {

bool PodeCancelar(int piSituacao)
{
    return piSituacao == CiAtivo;
}

bool PodeDemitir(int piSituacao)
{
    return piSituacao == CiAtivo || piSituacao == CiEmDemissao;
}

// Accepts any number other than 90, even the -1 that means no employee, so the caller must exclude
// that case.
bool PodeReativar(int piSituacao)
{
    return piSituacao != CiAtivo;
}

QString PerguntaCancelar(const QString &psApelido, qint64 piCodigo)
{
    // The text carries bold tags, so the nickname is escaped to be shown literally and not read as
    // markup.
    return QStringLiteral("Confirma cancelamento do registro do funcionário <b>%1</b>, ID <b>%2</b>?")
        .arg(psApelido.toHtmlEscaped())
        .arg(piCodigo);
}

QString AvisoCancelar()
{
    return QStringLiteral("<b>Atenção: essa operação não pode ser desfeita.</b>");
}

QString PerguntaReativar(const QString &psApelido)
{
    return QStringLiteral("Confirma reativação do registro do funcionário %1?").arg(psApelido.toHtmlEscaped());
}

QString AvisoReativar()
{
    return QStringLiteral("<b>Atenção: essa operação não pode ser desfeita e se já tiver outro cadastro com as mesmas "
                          "informações poderá gerar duplicidade.</b>");
}

}  // namespace kvFuncionarioRegras
