/*
 * Builds the apply handlers that carry a dataset's row to a package member. EventoWQM finds the
 * member by name, and each apply wraps the row in a TWQMLinha, lets pAjusta override values and
 * passes it to TkvGravacaoPacote. TWQMLinha::Valor answers with an override first and falls back
 * to the dataset's field.
 */
#include "WQMGravacao.h"

#include "Pkgwqm.h"
#include "kvErroBanco.h"

#include <stdexcept>

bool TWQMLinha::Valor(const QString &psCampo, QVariant &pvValor) const
{
    const auto LIt = FaValores.constFind(psCampo.toUpper());
    if (LIt == FaValores.constEnd())
        return TkvLinhaDataSet::Valor(psCampo, pvValor);
    pvValor = LIt.value();
    return true;
}

const TkvMembroPacote &MembroWQM(const char *psNome)
{
    for (const TkvMembroPacote &LMembro : TPkgwqm::Membros())
        if (qstrcmp(LMembro.sNome, psNome) == 0)
            return LMembro;
    throw std::logic_error(std::string("PKGWQM has no member ") + psNome);
}

TkvEventoApplyRecord EventoWQM(const char *psMembro, std::function<void(TWQMLinha &)> pAjusta,
                               std::function<void(TkvOracleDataSet &, QChar)> pDepois)
{
    // Looked up when the handler is built, so a misspelt member throws while the module is
    // constructed, not at the first save.
    const TkvMembroPacote *LpMembro = &MembroWQM(psMembro);
    return [LpMembro, pAjusta, pDepois](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        if (!Sender->Session())
            throw EkvErroDataSet(QStringLiteral("O conjunto de dados não tem sessão"));
        TWQMLinha LLinha(*Sender);
        if (pAjusta)
            pAjusta(LLinha);
        Applied = TkvGravacaoPacote(*LpMembro).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        if (Applied && pDepois && (Action == QLatin1Char('I') || Action == QLatin1Char('U') || Action == QLatin1Char('D')))
            pDepois(*Sender, Action);
    };
}

