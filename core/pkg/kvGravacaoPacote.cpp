/*
 * Applies a dataset's record change by calling a package procedure whose arguments are paired with
 * fields by name. Evento supplies the handler, which wraps the dataset in a TkvLinhaDataSet and
 * passes it to Aplica. Aplica reads the input values through that row, runs the call and writes
 * the returned values back through it.
 */
#include "kvGravacaoPacote.h"

#include "kvErroBanco.h"
#include "kvOracleSession.h"

// False means there is no such field, and pvValor is then left untouched, so the caller can try
// another name.
bool TkvLinhaDataSet::Valor(const QString &psCampo, QVariant &pvValor) const
{
    const TkvCampo *LpCampo = FDataSet.FindField(psCampo);
    if (!LpCampo)
        return false;
    pvValor = LpCampo->AsVariant();
    return true;
}

// A name without a field is ignored.
void TkvLinhaDataSet::DefineValor(const QString &psCampo, const QVariant &pvValor)
{
    if (TkvCampo *LpCampo = FDataSet.FindField(psCampo))
        LpCampo->SetValue(pvValor);
}

QStringList TkvGravacaoPacote::CamposDoArgumento(const QString &psArgumento)
{
    static const QString CsLetrasTipo = QStringLiteral("SINDBCLFR");
    const QString LsNome = psArgumento.toUpper();
    QStringList LslCampos;
    if (LsNome.size() < 2 || (LsNome[0] != QLatin1Char('P') && LsNome[0] != QLatin1Char('V')))
        return LslCampos;
    // With a type letter second, the name without it is the first candidate: "PSNOME" gives
    // "NOME", then "SNOME". "PROWID" gives "OWID", then "ROWID", as R is also in the list. The
    // length test keeps "PS" from yielding an empty name.
    if (LsNome.size() > 2 && CsLetrasTipo.contains(LsNome[1]))
        LslCampos.append(LsNome.mid(2));
    LslCampos.append(LsNome.mid(1));
    return LslCampos;
}

bool TkvGravacaoPacote::ArgumentoAcao(const QString &psArgumento)
{
    const QString LsNome = psArgumento.toUpper();
    return LsNome == QLatin1String("PSACAO") || LsNome == QLatin1String("PACAO") ||
           LsNome == QLatin1String("PACTION") || LsNome == QLatin1String("PSACTION");
}

bool TkvGravacaoPacote::Aplica(TkvOracleSession &pSessao, QChar pcAcao, IkvLinhaGravacao &pLinha,
                               QString &psNovoRowId) const
{
    const QChar LcAcao = pcAcao.toUpper();
    // These actions count as applied without a call; an unknown letter returns false, also without
    // one.
    if (LcAcao == QLatin1Char('C') || LcAcao == QLatin1Char('L') || LcAcao == QLatin1Char('R'))
        return true;
    if (LcAcao != QLatin1Char('I') && LcAcao != QLatin1Char('U') && LcAcao != QLatin1Char('D'))
        return false;

    const auto &LaArgumentos = FpMembro->aArgumentos;
    QVariantList LaValores;
    QStringList LslCampoUsado;    // the field each argument was read from (empty: none)
    for (const TkvArgumentoPacote &LArgumento : LaArgumentos) {
        const QString LsArgumento = QString::fromLatin1(LArgumento.sNome);
        QVariant LvValor;
        QString LsCampo;
        if (ArgumentoAcao(LsArgumento)) {
            LvValor = QString(LcAcao);
        } else {
            // The first candidate that exists wins. With none, the value stays a null QVariant but
            // is still appended, keeping both lists aligned with the arguments.
            for (const QString &LsCandidato : CamposDoArgumento(LsArgumento))
                if (pLinha.Valor(LsCandidato, LvValor)) {
                    LsCampo = LsCandidato;
                    break;
                }
        }
        LaValores.append(LvValor);
        LslCampoUsado.append(LsCampo);
    }

    TkvChamadaPacote::Executa(pSessao, *FpMembro, LaValores);

    // After a delete nothing is written back to the row.
    if (LcAcao == QLatin1Char('D'))
        return true;
    for (size_t LiI = 0; LiI < LaArgumentos.size(); ++LiI) {
        const TkvArgumentoPacote &LArgumento = LaArgumentos[LiI];
        if (LArgumento.eDirecao == TkvDirecaoPacote::Entrada)
            continue;
        const QVariant &LvValor = LaValores[qsizetype(LiI)];
        const QString &LsCampo = LslCampoUsado[qsizetype(LiI)];
        if (!LsCampo.isEmpty())
            pLinha.DefineValor(LsCampo, LvValor);
        // The new row id is taken even when no field matched the argument.
        if (QLatin1String(LArgumento.sNome).compare(QLatin1String("PROWID"), Qt::CaseInsensitive) == 0)
            psNovoRowId = LvValor.toString();
    }
    return true;
}

TkvEventoApplyRecord TkvGravacaoPacote::Evento() const
{
    // Capturing the member pointer instead of this lets the handler outlive this object, but the
    // TkvMembroPacote must live as long as the handler.
    const TkvMembroPacote *LpMembro = FpMembro;
    return [LpMembro](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        if (!Sender->Session())
            throw EkvErroDataSet(QStringLiteral("O conjunto de dados não tem sessão"));
        TkvLinhaDataSet LLinha(*Sender);
        Applied = TkvGravacaoPacote(*LpMembro).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    };
}
