/*
 * Sets up live lists and their dependent detail datasets for register controllers. DefineLista
 * writes the query and records the key that ChaveAtual later reads from the focused row;
 * kvNovoDetalhe prepares a detail dataset once, and kvAbreDetalhe reopens it for a given master
 * key. Declared grid columns and summaries are laid out again after each refresh.
 */
#include "kvRegistroSistema.h"

#include "FORMBasePesquisa.h"
#include "kvOracleDataSet.h"

T_dmRegistroSistema::T_dmRegistroSistema(QObject *AOwner) : T_dmGeral(AOwner) {}

void T_dmRegistroSistema::DefineLista(const QString &psCampos, const QString &psView, const QString &psOrdem,
                                      const QString &psChave)
{
    // WHERE 1=1 keeps the statement valid when the filter put in at :FiltroBase is empty.
    QPesquisa->SetSQL(QStringLiteral("SELECT %1, c.ROWID, 0 AS Editando FROM %2 c WHERE 1=1 :FiltroBase ORDER BY %3")
                          .arg(psCampos, psView, psOrdem));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(psView.toUpper());
    QPesquisa->SetCampoChave(psChave.toUpper());
    FsChaveLista = psChave.toUpper();
}

void T_dmRegistroSistema::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    // Without a search form of this type, or without declared columns, the grid stays as the base
    // refresh left it.
    if (!LpForm || FaColunas.isEmpty())
        return;
    LpForm->Grade()->DefineColunas(FaColunas);
    if (!FaResumos.isEmpty())
        LpForm->Grade()->Rodape()->DefineResumos(FaResumos);
}

QVariant T_dmRegistroSistema::ChaveAtual() const
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty() || FsChaveLista.isEmpty())
        return {};
    return QPesquisa->FieldByName(FsChaveLista).AsVariant();
}

void kvAbreDetalhe(TkvOracleDataSet *poDetalhe, TkvOracleDataSet *poMestre, const QString &psVariavel,
                   const QVariant &pvChave)
{
    poDetalhe->Close();
    poDetalhe->SetSession(poMestre->Session());
    // A missing key is bound as -1, so the detail still opens, for instance when ChaveAtual finds
    // an empty list.
    poDetalhe->SetVariable(psVariavel, pvChave.isNull() ? QVariant(-1) : pvChave);
    poDetalhe->Open();
}

TkvOracleDataSet *kvNovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL, const QString &psVariavel)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(psVariavel);
    return LpDados;
}
