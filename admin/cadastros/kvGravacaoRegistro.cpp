/*
 * Turns a dataset's apply-record event into a call to a package member, reading the row through a
 * layer where substituted values win over the row's own fields. The handler first checks the
 * session and settles the actions it skips, then lets pAjusta set values, calls the member and, if
 * that succeeds, runs pDepois.
 */
#include "kvGravacaoRegistro.h"

#include "kvErroBanco.h"

#include <stdexcept>

bool TkvLinhaSubstituida::Valor(const QString &psCampo, QVariant &pvValor) const
{
    const auto LIt = FaValores.constFind(psCampo.toUpper());
    if (LIt == FaValores.constEnd())
        return TkvLinhaDataSet::Valor(psCampo, pvValor);
    pvValor = LIt.value();
    return true;
}

const TkvMembroPacote &kvMembro(std::span<const TkvMembroPacote> paMembros, const char *psNome)
{
    for (const TkvMembroPacote &LMembro : paMembros)
        if (qstrcmp(LMembro.sNome, psNome) == 0)
            return LMembro;
    throw std::logic_error(std::string("no package member ") + psNome);
}

TkvEventoApplyRecord kvEventoGravacao(const TkvMembroPacote &pMembro, std::function<void(TkvLinhaSubstituida &)> pAjusta,
                                      std::function<void(TkvOracleDataSet &, QChar)> pDepois, const QString &psAcoes)
{
    // The handler keeps a pointer, not a copy, so the member table must outlive each dataset that
    // uses the handler.
    const TkvMembroPacote *LpMembro = &pMembro;
    return [LpMembro, pAjusta, pDepois, psAcoes](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        if (!Sender->Session())
            throw EkvErroDataSet(QStringLiteral("O conjunto de dados não tem sessão"));
        const bool LbEscreve = Action == u'I' || Action == u'U' || Action == u'D';
        // With psAcoes "IU" a "D" is reported as applied though no call is made; "C", "L" and "R"
        // do not stop here and reach Aplica.
        if (LbEscreve && !psAcoes.contains(Action)) {
            Applied = true;
            NewRowId = QStringLiteral("a");
            return;
        }
        TkvLinhaSubstituida LLinha(*Sender);
        if (pAjusta && LbEscreve)
            pAjusta(LLinha);
        Applied = TkvGravacaoPacote(*LpMembro).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        if (Applied && pDepois && LbEscreve)
            pDepois(*Sender, Action);
    };
}
